// A flat panel that paints its own colour, caption and picture and reports clicks,
// hover and mouse drags through plain handler fields, so that one panel can hand its
// handler to another (an entry and its icon act alike). Used for the shell's header,
// window buttons, side-menu entries and the busy bar.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <functional>

class QPainter;

class ClickPanel : public QFrame {
    Q_OBJECT
public:
    explicit ClickPanel(QWidget *parent = nullptr, const QString &name = {});

    using Handler = std::function<void(ClickPanel *sender)>;
    using MouseHandler = std::function<void(ClickPanel *sender, QMouseEvent *event)>;
    using PaintHandler = std::function<void(ClickPanel *sender, QPainter &painter)>;

    Handler on_click, on_dbl_click, on_enter, on_leave;
    MouseHandler on_mouse_down, on_mouse_move, on_mouse_up;
    // Drawn after the colour, picture and caption.
    PaintHandler on_paint;

    int tag = 0;
    // Free text the owner keeps with the panel (the side menu keeps an entry's caption here).
    QString hint;

    QColor colour() const { return colour_; }
    void set_colour(const QColor &c);
    QString text() const { return text_; }
    void setText(const QString &t);
    void set_text_colour(const QColor &c);
    // Until one is set, the caption takes the font colour of the panel it sits on,
    // as a panel's parent font does.
    QColor text_colour() const { return text_colour_.isValid() ? text_colour_ : palette().color(QPalette::WindowText); }
    void set_text_alignment(Qt::Alignment a);
    Qt::Alignment text_alignment() const { return alignment_; }
    void set_bold(bool bold);
    // A caption longer than the panel is wide goes on to further lines.
    void set_word_wrap(bool on) {
        word_wrap_ = on;
        update();
    }
    bool word_wrap() const { return word_wrap_; }
    // An invalid colour leaves the panel transparent.
    void set_picture(const QPixmap &p, bool stretch);
    QPixmap picture() const { return picture_; }
    // A black rectangle of one pixel around the whole panel.
    void set_frame_line(bool on);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    QColor colour_;
    QColor text_colour_;
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    QPixmap picture_;
    bool stretch_ = false;
    bool frame_line_ = false;
    bool word_wrap_ = false;
    bool pressed_ = false;
};
