// Controls that show again what the application's style drew for them while
// nothing that changes the drawing has changed. The raster engine spends far
// more on a tall scroll bar's gradients, or on a line edit's antialiased
// rounded frame, than on copying the finished picture, and the sales form draws
// its grid's bars and its line edits again with every repaint (each scan,
// greying and enabling at each save).
#pragma once

#include <QImage>
#include <QPalette>
#include <QProxyStyle>
#include <array>
#include <vector>

class QAbstractScrollArea;

class PictureCacheStyle : public QProxyStyle {
    Q_OBJECT
public:
    // base: a style of the same kind as the application's, owned by this one.
    // capacity: how many pictures are kept, the most recently shown ones.
    PictureCacheStyle(QStyle *base, size_t capacity);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    enum class Kind { ScrollBar, LineEditPanel };
    // What decides a picture: what every drawing reads, and what the kind reads
    // besides (a bar's range, position and parts; a frame's line widths and
    // shape).
    struct Key {
        Kind kind = Kind::ScrollBar;
        QSize size;
        qreal dpr = 1;
        int state = 0, direction = 0;
        qint64 palette = 0;
        int colour_group = 0;
        std::array<int, 10> shape{};
        bool operator==(const Key &) const = default;
    };

private:
    // Only a copy at whole pixels, at full opacity and laid over what is there
    // lands exactly as the drawing would.
    static bool copy_is_exact(const QPainter *painter, const QRect &rect);
    static Key key_of(Kind kind, const QStyleOption &option, const QPainter *painter, const std::array<int, 10> &shape);
    // Shows the kept picture for key at rect, drawing it first with draw (a
    // painter on a transparent picture, the control at the origin) when none is
    // kept.
    template <class Draw>
    void show(const Key &key, const QRect &rect, QPainter *painter, Draw &&draw) const;

    struct Entry {
        Key key;
        QImage image;
    };
    // Most recent first.
    mutable std::vector<Entry> cache_;
    size_t capacity_;
    static constexpr int kRowsPerBand = 32;
};

// Gives the area's scroll bars a kept drawing, when the application's style
// draws them from their state alone (Fusion; a style that animates its bars is
// left as it is).
void cache_scroll_bars(QAbstractScrollArea *area);

// Gives the framed line edits under root (root's own, not those inside spin
// boxes or combo boxes) a kept drawing of their panel, under the same
// condition. A line edit styled by a style sheet (its own or an ancestor's) is
// drawn by the style-sheet style and left as it is.
void cache_line_edit_panels(QWidget *root);
