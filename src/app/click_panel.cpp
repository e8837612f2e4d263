/*
 * Paints a panel from stored state and turns Qt's mouse and hover events into calls of the owner's
 * handlers. Setters of colour, caption and picture store their value and ask for a repaint;
 * paintEvent draws the layers in a fixed order, the frame line last. A press sets pressed_, which
 * the release reads and clears to decide on a click. Unset handlers are skipped.
 */
#include "app/click_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

ClickPanel::ClickPanel(QWidget *parent, const QString &name) : QFrame(parent) {
    if (!name.isEmpty()) setObjectName(name);
    setFrameShape(QFrame::NoFrame);
}

void ClickPanel::set_colour(const QColor &c) {
    if (c == colour_) return;
    colour_ = c;
    update();
}

void ClickPanel::setText(const QString &t) {
    if (t == text_) return;
    text_ = t;
    update();
}

void ClickPanel::set_text_colour(const QColor &c) {
    text_colour_ = c;
    update();
}

void ClickPanel::set_text_alignment(Qt::Alignment a) {
    alignment_ = a;
    update();
}

void ClickPanel::set_bold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void ClickPanel::set_picture(const QPixmap &p, bool stretch) {
    picture_ = p;
    stretch_ = stretch;
    update();
}

void ClickPanel::set_frame_line(bool on) {
    frame_line_ = on;
    update();
}

void ClickPanel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    if (colour_.isValid()) p.fillRect(rect(), colour_);
    if (!picture_.isNull()) {
        if (stretch_)
            p.drawPixmap(rect(), picture_);
        else
            p.drawPixmap(0, 0, picture_);
    }
    if (!text_.isEmpty()) {
        p.setPen(text_colour());
        // Inside the panel's border, as its children are.
        p.drawText(contentsRect(), int(alignment_) | (word_wrap_ ? Qt::TextWordWrap : Qt::TextSingleLine), text_);
    }
    if (on_paint) on_paint(this, p);
    if (frame_line_) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel past the given width and height, so a 100 x 40 panel
        // passes 99 x 39 to keep its right and bottom lines visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ClickPanel::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton) pressed_ = true;
    if (on_mouse_down) on_mouse_down(this, e);
}

void ClickPanel::mouseMoveEvent(QMouseEvent *e) {
    if (on_mouse_move) on_mouse_move(this, e);
}

void ClickPanel::mouseReleaseEvent(QMouseEvent *e) {
    // A handler may free this panel (a page's close button): keep a guard.
    QPointer<ClickPanel> self(this);
    // Worked out before any handler runs; a left press released outside the panel is no click.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (on_mouse_up) on_mouse_up(this, e);
    if (self && click && on_click) on_click(this);
}

// Qt sends this in place of the second press, so pressed_ is set again: a double click calls
// on_click, on_dbl_click, then on_click.
void ClickPanel::mouseDoubleClickEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton) pressed_ = true;
    if (on_dbl_click) on_dbl_click(this);
}

void ClickPanel::enterEvent(QEnterEvent *) {
    if (on_enter) on_enter(this);
}

void ClickPanel::leaveEvent(QEvent *) {
    if (on_leave) on_leave(this);
}
