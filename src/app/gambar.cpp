/*
 * Draws icons with QPainter and hands them out by name or by list index. Each drawing goes through
 * painted_pixmap, which prepares the canvas and calls a drawing function on it. Named pictures are
 * made by badge from a colour and a symbol, anew at each request. The image lists are filled once,
 * at their first use, and then shared by reference; their index numbers come from the order of the
 * add calls, so that order must stay.
 */
#include "app/gambar.h"

#include "base/bgr_color.h"

#include <QPainter>
#include <QPainterPath>

// The fill comes first because a new QPixmap's content is undefined. draw runs before this
// returns, so the callers' lambdas may capture their locals by reference.
QPixmap painted_pixmap(int w, int h, const std::function<void(QPainter &)> &draw) {
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pm;
}

namespace {

// A filled disc with a white symbol drawn over it.
QPixmap badge(int size, const QColor &fill, const std::function<void(QPainter &, qreal)> &symbol) {
    // The disc is inset by one pixel to keep its smoothed edge within the picture: at size 48 it
    // spans 1 to 47. The pen is set before symbol runs, so the symbols inherit its white colour
    // and, at that size, a width of about 5.3.
    return painted_pixmap(size, size, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
        QPen pen(Qt::white, size / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        symbol(p, size);
    });
}

// Symbol points are fractions of the side, so one shape serves all badge sizes: at 42 the tick's
// lowest point is at about (18.5, 28.6).
void tick(QPainter &p, qreal s) {
    p.drawPolyline(QPolygonF({{s * 0.28, s * 0.52}, {s * 0.44, s * 0.68}, {s * 0.72, s * 0.34}}));
}

void cross(QPainter &p, qreal s) {
    p.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
    p.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
}

void question(QPainter &p, qreal s) {
    QFont f;
    f.setBold(true);
    // Sized in pixels, not points, so that the mark keeps its share of the disc at any screen
    // resolution: 28 for a 48-pixel badge.
    f.setPixelSize(int(s * 0.6));
    p.setFont(f);
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, "?");
}

// Window buttons and menu marks on a transparent square.
QPixmap window_button(int size, int kind, bool hover) {
    // kind 0 is a low line, 1 a square, any other a cross. Without hover there is no fill and the
    // lines are dark; with it they turn white over a filled square, which has a colour of its own
    // for kind 2. At size 28 the centre is 14 and r about 5, so the square spans roughly 9 to 19.
    return painted_pixmap(size, size, [&](QPainter &p) {
        if (hover) p.fillRect(QRect(0, 0, size, size), kind == 2 ? bgr_color(0x2311E8) : bgr_color(0x5A5A5A));
        p.setPen(QPen(hover ? Qt::white : bgr_color(0x272727), 1.2));
        const qreal c = size / 2.0, r = size * 0.18;
        switch (kind) {
        case 0: p.drawLine(QPointF(c - r, c + r * 0.5), QPointF(c + r, c + r * 0.5)); break;
        case 1: p.drawRect(QRectF(c - r, c - r, 2 * r, 2 * r)); break;
        default:
            p.drawLine(QPointF(c - r, c - r), QPointF(c + r, c + r));
            p.drawLine(QPointF(c + r, c - r), QPointF(c - r, c + r));
        }
    });
}

ImageList small_list(int size) {
    ImageList list(size);
    // 0: the arrow of a group, 1: the bullet of a sub-item.
    list.add(painted_pixmap(size, size, [&](QPainter &p) {
        p.setPen(QPen(bgr_color(0xBBBBBB), 2));
        const qreal c = size / 2.0;
        // Offsets are in pixels and do not grow with size: at 28 the arrow runs (9, 12), (14, 17),
        // (19, 12).
        p.drawPolyline(QPolygonF({{c - 5, c - 2}, {c, c + 3}, {c + 5, c - 2}}));
    }));
    list.add(painted_pixmap(size, size, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(bgr_color(0xBBBBBB));
        p.drawEllipse(QPointF(size / 2.0, size / 2.0), 3, 3);
    }));
    // Follows the two entries above, so a kind's normal picture is at 2 + 2 * kind and its hover
    // picture one further: kind 2 has 6 and 7.
    for (int kind = 0; kind < 3; ++kind) {
        list.add(window_button(size, kind, false));
        list.add(window_button(size, kind, true));
    }
    return list;
}

// One side-menu symbol in the given colour on a 38-px square.
QPixmap menu_icon(int which, const QColor &c) {
    // The coordinates below are pixels of this 38-pixel square, so another size would need them
    // scaled.
    return painted_pixmap(38, 38, [&](QPainter &p) {
        p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        switch (which) {
        case 0:  // master data: a stack of boxes
            p.drawRect(QRectF(10, 20, 18, 10));
            p.drawRect(QRectF(13, 10, 12, 10));
            break;
        case 1:  // buying and receiving: a document with an arrow
            p.drawRect(QRectF(11, 8, 16, 22));
            p.drawLine(QPointF(15, 19), QPointF(23, 19));
            p.drawPolyline(QPolygonF({{20, 16}, {23, 19}, {20, 22}}));
            break;
        case 2:  // selling: a cart
            p.drawPolyline(QPolygonF({{7, 10}, {11, 10}, {14, 24}, {28, 24}, {30, 14}, {12, 14}}));
            p.drawEllipse(QPointF(16, 29), 2, 2);
            p.drawEllipse(QPointF(26, 29), 2, 2);
            break;
        case 3:  // expenses: a banknote
            p.drawRect(QRectF(7, 12, 24, 14));
            p.drawEllipse(QPointF(19, 19), 3.5, 3.5);
            break;
        case 4:  // cash transfer: two arrows
            p.drawLine(QPointF(9, 14), QPointF(29, 14));
            p.drawPolyline(QPolygonF({{25, 10}, {29, 14}, {25, 18}}));
            p.drawLine(QPointF(29, 24), QPointF(9, 24));
            p.drawPolyline(QPolygonF({{13, 20}, {9, 24}, {13, 28}}));
            break;
        case 5:  // sales reports: bars
            p.drawLine(QPointF(11, 29), QPointF(11, 20));
            p.drawLine(QPointF(19, 29), QPointF(19, 12));
            p.drawLine(QPointF(27, 29), QPointF(27, 16));
            break;
        case 6:  // finance reports: a line chart
            p.drawPolyline(QPolygonF({{8, 28}, {15, 19}, {21, 23}, {30, 11}}));
            p.drawLine(QPointF(8, 30), QPointF(30, 30));
            break;
        default:  // connection: a plug
            p.drawRect(QRectF(13, 14, 12, 10));
            p.drawLine(QPointF(16, 8), QPointF(16, 14));
            p.drawLine(QPointF(22, 8), QPointF(22, 14));
            p.drawLine(QPointF(19, 24), QPointF(19, 31));
        }
    });
}

}  // namespace

QPixmap ImageList::get(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : QPixmap();
}

QPixmap gambar_resource(const QString &name) {
    // Names are compared with case: Img_Confirm and Img_confirm2 differ in their capital as well
    // as their number.
    if (name == "Img_error") return badge(32, bgr_color(0x2311E8), cross);
    if (name == "Img_sukses2") return badge(42, bgr_color(0x3C9A1E), tick);
    if (name == "Img_sukses") return badge(48, bgr_color(0x3C9A1E), tick);
    if (name == "Img_confirm2") return badge(48, bgr_color(0xD77800), question);
    if (name == "Img_Confirm") return badge(42, bgr_color(0xD77800), question);
    return {};
}

const ImageList &ImageList_28() {
    // Built at the first call, not at program start, because a QPixmap needs the application
    // object to exist already.
    static const ImageList list = small_list(28);
    return list;
}

const ImageList &ImageList_32() {
    static const ImageList list = small_list(32);
    return list;
}

const ImageList &ImageList_38() {
    static const ImageList list = [] {
        ImageList l(38);
        // Entries 2 and 4 of the menu share the pair 2, 3 (buying and receiving).
        for (int which = 0; which < 8; ++which) {
            l.add(menu_icon(which, bgr_color(0xBBBBBB)));
            l.add(menu_icon(which, bgr_color(0xFFFFFF)));
        }
        return l;
    }();
    return list;
}
