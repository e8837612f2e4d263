// The till's large display: its text in a large bold font, which steps down only as
// far as a long text needs to stand whole in the panel ("Kembali Rp 18,800" in a
// window of the size the program opens with).
#pragma once

#include <QLabel>

class QFontMetrics;

class LayarBesar : public QLabel {
public:
    LayarBesar(int pixel_size, QWidget *parent);
    // Sets the text and the font it fits with.
    void setText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void pas();
    int besar_;
};

// The width label l needs to show the one-line text whole in the font fm measures:
// the text, the label's frame (a style sheet's padding counts as one), its margins,
// and the indent a framed label without an indent of its own keeps beside an aligned
// text (half an "x").
int lebar_label_perlu(const QLabel *l, const QFontMetrics &fm, const QString &text);
