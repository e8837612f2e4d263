#include "pos/layar_besar.h"

#include <QFontMetrics>

namespace {
// Below this a display seen from the customer's side is no longer read.
constexpr int kTerkecil = 12;
}  // namespace

LayarBesar::LayarBesar(int pixel_size, QWidget *parent) : QLabel(parent), besar_(pixel_size) {
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(besar_);
    QLabel::setFont(f);
}

void LayarBesar::setText(const QString &text) {
    QLabel::setText(text);
    pas();
}

void LayarBesar::resizeEvent(QResizeEvent *e) {
    QLabel::resizeEvent(e);
    pas();
}

void LayarBesar::pas() {
    const int ruang = contentsRect().width() - 2 * margin();
    QFont f = font();
    int px = besar_;
    for (; px > kTerkecil; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(text()) <= ruang) break;
    }
    f.setPixelSize(px);
    if (f != font()) QLabel::setFont(f);
}
