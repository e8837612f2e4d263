// Scroll bars that show again what the application's style drew for them while
// nothing that changes the drawing has changed. The raster engine spends far more on
// a tall scroll bar's gradients than on copying the finished picture, and the bars
// of the sales grid and of the log list are drawn again with every repaint.
#pragma once

#include <QImage>
#include <QPalette>
#include <QProxyStyle>
#include <vector>

class QAbstractScrollArea;

class ScrollBarCacheStyle : public QProxyStyle {
    Q_OBJECT
public:
    // base: a style of the same kind as the application's, owned by this one.
    explicit ScrollBarCacheStyle(QStyle *base);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

    // What decides a scroll bar's drawing.
    struct Key {
        QSize size;
        qreal dpr = 1;
        int state = 0, sub_controls = 0, active_sub_controls = 0;
        int minimum = 0, maximum = 0, position = 0, value = 0, single_step = 0, page_step = 0;
        int orientation = 0, direction = 0;
        bool upside_down = false;
        qint64 palette = 0;
        int colour_group = 0;
        bool operator==(const Key &) const = default;
    };

private:
    struct Entry {
        Key key;
        QImage image;
    };
    // Most recent first: a few states (enabled, greyed, scrolled, hovered) at a time.
    mutable std::vector<Entry> cache_;
    static constexpr size_t kMaxEntries = 8;
    static constexpr int kRowsPerBand = 32;
};

// Gives the area's scroll bars a kept drawing, when the application's style draws them
// from their state alone (Fusion; a style that animates its bars is left as it is).
void cache_scroll_bars(QAbstractScrollArea *area);
