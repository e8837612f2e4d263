/*
 * Paints the toolbar pictures with QPainter instead of loading them, and shows them on a label
 * that reacts to the pointer. The drawing functions work mostly in fractions of the size they are
 * given, and two lists collect the results in a normal and a hover colour, built once on the first
 * call and then shared. ImageButton keeps a reference to such a list with two indexes into it. The
 * first call for a list needs an existing QGuiApplication, because pixmaps cannot be made before
 * it.
 */
#include "app/page_images.h"

#include "app/gambar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap blank(int size) {
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    return p;
}

// A triangle pointing left or right; the first/last page pictures have a bar ahead of it.
QPixmap arrow(int size, bool right, bool bar, const QColor &c) {
    return painted_pixmap(size, size, [&](QPainter &g) {
        g.setPen(Qt::NoPen);
        g.setBrush(c);
        // At size 28 the margin m is 7 and h is 14, so the right-pointing triangle has its corners
        // at (7,7), (21,14) and (7,21). Its bar starts at x 21, while the bar of the left-pointing
        // one spans 4 to 7.
        const qreal m = size * 0.25, h = size - 2 * m;
        QPainterPath t;
        if (right) {
            t.moveTo(m, m);
            t.lineTo(size - m, size / 2.0);
            t.lineTo(m, m + h);
        } else {
            t.moveTo(size - m, m);
            t.lineTo(m, size / 2.0);
            t.lineTo(size - m, m + h);
        }
        t.closeSubpath();
        g.drawPath(t);
        if (bar) g.drawRect(QRectF(right ? size - m : m - 3, m, 3, h));
    });
}

QPixmap gear(int size, const QColor &c) {
    return painted_pixmap(size, size, [&](QPainter &g) {
        g.setPen(QPen(c, 2));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QRectF(size * 0.3, size * 0.3, size * 0.4, size * 0.4));
        for (int i = 0; i < 8; ++i) {
            // Translation and rotation add up on the painter, so each spoke starts again from the
            // saved state. At size 24 a spoke runs from 4.8 to 9.6 pixels from the centre, outward
            // from the circle's edge.
            g.save();
            g.translate(size / 2.0, size / 2.0);
            g.rotate(i * 45);
            g.drawLine(QPointF(0, -size * 0.2), QPointF(0, -size * 0.4));
            g.restore();
        }
    });
}

QPixmap funnel(int size, const QColor &c) {
    return painted_pixmap(size, size, [&](QPainter &g) {
        g.setPen(Qt::NoPen);
        g.setBrush(c);
        QPainterPath f;
        f.moveTo(size * 0.15, size * 0.2);
        f.lineTo(size * 0.85, size * 0.2);
        f.lineTo(size * 0.58, size * 0.55);
        f.lineTo(size * 0.58, size * 0.85);
        f.lineTo(size * 0.42, size * 0.75);
        f.lineTo(size * 0.42, size * 0.55);
        f.closeSubpath();
        g.drawPath(f);
    });
}

// Chart pictures: a rising line with its points, three bars, a floppy disk.
QPixmap line_chart(int size, const QColor &c) {
    return painted_pixmap(size, size, [&](QPainter &g) {
        g.setPen(QPen(c, 2));
        const QPointF pts[] = {{size * 0.15, size * 0.75}, {size * 0.4, size * 0.45}, {size * 0.6, size * 0.6},
                               {size * 0.85, size * 0.2}};
        g.drawPolyline(pts, 4);
        g.setBrush(c);
        for (const QPointF &p : pts) g.drawEllipse(p, 1.5, 1.5);
    });
}

QPixmap bar_chart(int size, const QColor &c) {
    return painted_pixmap(size, size, [&](QPainter &g) {
        g.setPen(Qt::NoPen);
        g.setBrush(c);
        // The bars stand on a common base and y grows downwards, so a bar's top is the base minus
        // its height: at size 24 the base is 20.4 and the middle bar, 14.4 high, starts at y 6.
        const qreal w = size * 0.18, base = size * 0.85;
        const qreal heights[] = {0.35, 0.6, 0.45};
        for (int i = 0; i < 3; ++i)
            g.drawRect(QRectF(size * 0.15 + i * (w + size * 0.08), base - size * heights[i], w, size * heights[i]));
    });
}

QPixmap disk(int size, const QColor &c) {
    return painted_pixmap(size, size, [&](QPainter &g) {
        g.setPen(QPen(c, 2));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(size * 0.2, size * 0.2, size * 0.6, size * 0.6));
        g.setBrush(c);
        g.drawRect(QRectF(size * 0.32, size * 0.2, size * 0.36, size * 0.2));
    });
}

const QColor kNormal(0xD7, 0xD7, 0xD7);
const QColor kHover(0x00, 0x99, 0xFF);

}  // namespace

const QList<QPixmap> &image_list_24() {
    static const QList<QPixmap> list = [] {
        QList<QPixmap> l;
        // Index 0 stays transparent, which puts the normal pictures at odd indexes and each hover
        // picture right after its own.
        for (int i = 0; i < 11; ++i) l << blank(24);
        l[1] = gear(24, kNormal);
        l[2] = gear(24, kHover);
        l[3] = line_chart(24, kNormal);
        l[4] = line_chart(24, kHover);
        l[5] = bar_chart(24, kNormal);
        l[6] = bar_chart(24, kHover);
        l[7] = disk(24, kNormal);
        l[8] = disk(24, kHover);
        l[9] = funnel(24, kNormal);
        l[10] = funnel(24, kHover);
        return l;
    }();
    return list;
}

const QList<QPixmap> &image_list_28() {
    static const QList<QPixmap> list = [] {
        QList<QPixmap> l;
        l << arrow(28, false, false, kNormal) << arrow(28, false, false, kHover)
          << arrow(28, false, true, kNormal) << arrow(28, false, true, kHover)
          << arrow(28, true, false, kNormal) << arrow(28, true, false, kHover)
          << arrow(28, true, true, kNormal) << arrow(28, true, true, kHover);
        return l;
    }();
    return list;
}

// The list is held by reference and must outlive the button, as the function statics above do. The
// size comes from the normal picture alone, so the hover picture needs the same size to fit.
ImageButton::ImageButton(QWidget *parent, const QList<QPixmap> &list, int normal, int hover)
    : QLabel(parent), list_(list), normal_(normal), hover_(hover) {
    show_picture(normal_);
    resize(list_.value(normal_).size());
}

void ImageButton::show_picture(int index) {
    // value() gives a null pixmap for an index outside the list, so the label then shows no
    // picture.
    setPixmap(list_.value(index));
}

void ImageButton::enterEvent(QEnterEvent *e) {
    QLabel::enterEvent(e);
    show_picture(hover_);
}

void ImageButton::leaveEvent(QEvent *e) {
    QLabel::leaveEvent(e);
    show_picture(normal_);
}

void ImageButton::mouseReleaseEvent(QMouseEvent *e) {
    QLabel::mouseReleaseEvent(e);
    // Letting go outside the label cancels the click; position() is relative to the label, as
    // rect() is.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}
