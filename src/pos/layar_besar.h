// The till's large display: its text in a large bold font, which steps down only as
// far as a long text needs to stand whole in the panel ("Kembali Rp 18,800" in a
// window of the size the program opens with).
#pragma once

#include <QLabel>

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
