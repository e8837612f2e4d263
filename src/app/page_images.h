// Pictures of the page toolbars and a picture that swaps while the pointer is over it.
#pragma once

#include <QLabel>
#include <QList>
#include <QPixmap>

// 24-px pictures: 1/2 column set-up, 3/4 line chart, 5/6 bar chart, 7/8 save, 9/10 category
// filter (normal / under the pointer).
const QList<QPixmap> &image_list_24();
// 28-px pictures: 0/1 previous, 2/3 first, 4/5 next, 6/7 last page.
const QList<QPixmap> &image_list_28();

class ImageButton : public QLabel {
    Q_OBJECT
public:
    // Sized to its picture.
    ImageButton(QWidget *parent, const QList<QPixmap> &list, int normal, int hover);

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void show_picture(int index);
    const QList<QPixmap> &list_;
    int normal_, hover_;
};
