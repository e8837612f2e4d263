/*
 * Fits a label's text to its width by stepping the font down one pixel at a time. A new text and a
 * resize both start the search again.
 */
#include "pos/layar_besar.h"

#include <QFontMetrics>
#include <algorithm>

namespace {
// Below this a display seen from the customer's side is no longer read.
constexpr int kTerkecil = 12;
}  // namespace

int lebar_label_perlu(const QLabel *l, const QFontMetrics &fm, const QString &text) {
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0) indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
    const Qt::Alignment a = l->alignment();
    // Centred text has no side, so the indent adds nothing to it.
    const int sisi = (a & Qt::AlignLeft ? 1 : 0) + (a & Qt::AlignRight ? 1 : 0);
    return fm.horizontalAdvance(text) + (l->width() - l->contentsRect().width()) + 2 * l->margin() +
           sisi * std::max(0, indent);
}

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
    QFont f = font();
    int px = besar_;
    // Starting from besar_ each time lets the font grow back after a shorter text. At kTerkecil
    // the search ends without measuring, so a still longer text is cut.
    for (; px > kTerkecil; --px) {
        f.setPixelSize(px);
        if (lebar_label_perlu(this, QFontMetrics(f), text()) <= width()) break;
    }
    f.setPixelSize(px);
    if (f != font()) QLabel::setFont(f);
}
