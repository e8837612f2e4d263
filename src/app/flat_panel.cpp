#include "app/flat_panel.h"

#include "base/bgr_color.h"

#include <QMouseEvent>
#include <QPainter>

FlatPanel::FlatPanel(QWidget *parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
}

void FlatPanel::set_colour(quint32 bgr) {
    colour_ = bgr;
    QPalette p = palette();
    p.setColor(QPalette::Window, bgr_color(bgr));
    setPalette(p);
    setAutoFillBackground(true);
    update();
}

void FlatPanel::set_font_colour(quint32 bgr) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, bgr_color(bgr));
    setPalette(p);
    update();
}

void FlatPanel::set_caption(const QString &text) {
    caption_ = text;
    update();
}

void FlatPanel::paintEvent(QPaintEvent *e) {
    QFrame::paintEvent(e);
    if (caption_.isEmpty()) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, caption_);
}

FlatButton::FlatButton(QWidget *parent, bool coloured) : FlatPanel(parent) {
    if (coloured) set_colour(kNormal);
}

void FlatButton::enterEvent(QEnterEvent *e) {
    FlatPanel::enterEvent(e);
    if (toolTip() != kKeepColourHint) set_colour(kHover);
}

void FlatButton::leaveEvent(QEvent *e) {
    FlatPanel::leaveEvent(e);
    if (toolTip() != kKeepColourHint) set_colour(kNormal);
}

void FlatButton::mousePressEvent(QMouseEvent *e) {
    pressed_ = e->button() == Qt::LeftButton;
    FlatPanel::mousePressEvent(e);
}

void FlatButton::mouseReleaseEvent(QMouseEvent *e) {
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    FlatPanel::mouseReleaseEvent(e);
    if (click) emit clicked();
}
