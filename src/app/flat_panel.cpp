/*
 * Keeps each colour twice, in the palette for child widgets and in ClickPanel for painting, and
 * builds the hover button on that. FlatButton follows the press in a field of its own, since
 * ClickPanel's is private, and offers clicked() beside the on_click handler.
 */
#include "app/flat_panel.h"

#include "base/bgr_color.h"

#include <QMouseEvent>
#include <QPointer>

void FlatPanel::set_colour(quint32 bgr) {
    colour_ = bgr;
    QPalette p = palette();
    p.setColor(QPalette::Window, bgr_color(bgr));
    setPalette(p);
    ClickPanel::set_colour(bgr_color(bgr));
}

void FlatPanel::set_font_colour(quint32 bgr) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, bgr_color(bgr));
    setPalette(p);
    set_text_colour(bgr_color(bgr));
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
    // A click may close the page that holds this button.
    QPointer<FlatButton> self(this);
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    // on_mouse_up and on_click run in here, before clicked(); if one of them frees the button,
    // self is null and nothing is emitted.
    FlatPanel::mouseReleaseEvent(e);
    if (self && click) emit clicked();
}
