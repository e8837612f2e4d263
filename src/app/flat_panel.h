// Panels of the pages, in $BBGGRR colours, and the flat buttons of the screens:
// panels that light up while the pointer is over them.
#pragma once

#include "app/click_panel.h"

#include <optional>

class FlatPanel : public ClickPanel {
    Q_OBJECT
public:
    explicit FlatPanel(QWidget *parent = nullptr) : ClickPanel(parent) {}

    // A panel without a colour of its own shows its parent. The colours also go into
    // the palette, so that labels and edits on the panel inherit them.
    void set_colour(quint32 bgr);
    std::optional<quint32> colour() const { return colour_; }
    void set_font_colour(quint32 bgr);
    void set_caption(const QString &text) { setText(text); }
    QString caption() const { return text(); }
    // Inner room kept free around the children that are docked to its edges.
    void set_border_width(int px) { setContentsMargins(px, px, px, px); }

private:
    std::optional<quint32> colour_;
};

class FlatButton : public FlatPanel {
    Q_OBJECT
public:
    static constexpr quint32 kNormal = 0x181818;
    static constexpr quint32 kHover = 0xFF0000;
    // A button with this hint keeps its colour under the pointer.
    static inline const QString kKeepColourHint = QStringLiteral("[jng_ubah_warna]");

    explicit FlatButton(QWidget *parent = nullptr, bool coloured = true);

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool pressed_ = false;
};
