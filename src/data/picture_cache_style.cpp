#include "data/picture_cache_style.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>

namespace {

// A bar's states at a time: enabled, greyed, scrolled, hovered.
constexpr size_t kScrollBarPictures = 8;
// A form's line edits: a few sizes, each enabled, greyed, focused or hovered.
constexpr size_t kLineEditPictures = 32;

// The device pixel ratio a painter draws at when it lands on whole pixels of
// its device and only the device scales it; 0 when not. The transform is the
// one to the device, so that a painter redirected into another (a widget
// rendered scaled) counts as well.
qreal whole_pixel_ratio(const QPainter *painter) {
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 0;
    const QTransform t = painter->deviceTransform();
    const bool exact = dpr >= 1 && dpr == std::floor(dpr) && t.type() <= QTransform::TxScale && t.m11() == dpr &&
                       t.m22() == dpr && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
    return exact ? dpr : 0;
}

// A picture-keeping style for owner's controls; none unless the application's
// style is Fusion, which draws a scroll bar or a line edit's panel from its
// option and palette alone (it neither animates nor fades them); other styles
// may keep state of their own between drawings.
PictureCacheStyle *picture_cache_style(QObject *owner, size_t capacity) {
    const QString name = QApplication::style()->name();
    if (name.compare("fusion", Qt::CaseInsensitive) != 0) return nullptr;
    QStyle *base = QStyleFactory::create(name);
    if (!base) return nullptr;
    auto *style = new PictureCacheStyle(base, capacity);
    style->setParent(owner);
    return style;
}

bool styled_by_sheet(const QWidget *w) {
    if (!qApp->styleSheet().isEmpty() || w->testAttribute(Qt::WA_StyleSheet)) return true;
    for (; w; w = w->parentWidget())
        if (!w->styleSheet().isEmpty()) return true;
    return false;
}

}  // namespace

PictureCacheStyle::PictureCacheStyle(QStyle *base, size_t capacity) : QProxyStyle(base), capacity_(capacity) {}

bool PictureCacheStyle::copy_is_exact(const QPainter *painter, const QRect &rect) {
    return !rect.isEmpty() && whole_pixel_ratio(painter) > 0 && painter->opacity() == 1.0 &&
           painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

PictureCacheStyle::Key PictureCacheStyle::key_of(Kind kind, const QStyleOption &option, const QPainter *painter,
                                                 const std::array<int, 10> &shape) {
    return {kind,
            option.rect.size(),
            whole_pixel_ratio(painter),
            int(option.state),
            int(option.direction),
            option.palette.cacheKey(),
            int(option.palette.currentColorGroup()),
            shape};
}

template <class Draw>
void PictureCacheStyle::show(const Key &key, const QRect &rect, QPainter *painter, Draw &&draw) const {
    auto it = std::find_if(cache_.begin(), cache_.end(), [&](const Entry &e) { return e.key == key; });
    if (it == cache_.end()) {
        QImage image(rect.size() * int(key.dpr), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(key.dpr);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            draw(&p);
        }
        if (cache_.size() >= capacity_) cache_.pop_back();
        cache_.insert(cache_.begin(), Entry{key, std::move(image)});
    } else if (it != cache_.begin()) {
        std::rotate(cache_.begin(), it, it + 1);
    }
    // In bands: the raster engine hands a copy of more than ~96 rows onto a
    // window to its thread pool and waits for it, which costs far more than the
    // copy itself.
    const QImage &image = cache_.front().image;
    const int d = int(key.dpr);
    for (int y = 0; y < rect.height(); y += kRowsPerBand) {
        const int rows = std::min(kRowsPerBand, rect.height() - y);
        painter->drawImage(rect.topLeft() + QPoint(0, y), image, QRect(0, y * d, image.width(), rows * d));
    }
}

void PictureCacheStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                           const QWidget *widget) const {
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar || !copy_is_exact(painter, option->rect) ||
        proxy()->styleHint(SH_ScrollBar_Transient, option, widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const Key key =
        key_of(Kind::ScrollBar, *bar, painter,
               {int(bar->subControls), int(bar->activeSubControls), bar->minimum, bar->maximum, bar->sliderPosition,
                bar->sliderValue, bar->singleStep, bar->pageStep, int(bar->orientation), int(bar->upsideDown)});
    QStyleOptionSlider at_origin(*bar);
    at_origin.rect.moveTopLeft({0, 0});
    show(key, option->rect, painter,
         [&](QPainter *p) { QProxyStyle::drawComplexControl(control, &at_origin, p, widget); });
}

void PictureCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const {
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    // The panel is its base filled inside the frame, then the frame's antialiased
    // lines. A pixel outside the base takes one stroke only, and one stroke laid
    // on a transparent picture that is then laid over the window gives the bytes
    // it gives laid over the window; a pixel of the base is opaque before the
    // lines fall on it. Over a base of another kind (a gradient, a texture, a
    // see-through colour) lines would be laid on lines: it is drawn as before.
    const QBrush *base = frame ? &frame->palette.brush(QPalette::Base) : nullptr;
    if (element != PE_PanelLineEdit || !frame || frame->lineWidth <= 0 || base->style() != Qt::SolidPattern ||
        base->color().alpha() != 255 || !copy_is_exact(painter, option->rect)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const Key key = key_of(Kind::LineEditPanel, *frame, painter,
                           {frame->lineWidth, frame->midLineWidth, int(frame->features), int(frame->frameShape)});
    QStyleOptionFrame at_origin(*frame);
    at_origin.rect.moveTopLeft({0, 0});
    show(key, option->rect, painter, [&](QPainter *p) { QProxyStyle::drawPrimitive(element, &at_origin, p, widget); });
}

void cache_scroll_bars(QAbstractScrollArea *area) {
    PictureCacheStyle *style = picture_cache_style(area, kScrollBarPictures);
    if (!style) return;
    area->verticalScrollBar()->setStyle(style);
    area->horizontalScrollBar()->setStyle(style);
}

void cache_line_edit_panels(QWidget *root) {
    PictureCacheStyle *style = nullptr;
    for (QLineEdit *e : root->findChildren<QLineEdit *>()) {
        const QWidget *parent = e->parentWidget();
        // A spin box or a combo box draws the frame around its own line edit.
        if (!e->hasFrame() || qobject_cast<const QAbstractSpinBox *>(parent) ||
            qobject_cast<const QComboBox *>(parent) || styled_by_sheet(e))
            continue;
        if (!style && !(style = picture_cache_style(root, kLineEditPictures))) return;
        e->setStyle(style);
    }
}
