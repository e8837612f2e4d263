#include "data/scroll_bar_cache.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <cmath>

ScrollBarCacheStyle::ScrollBarCacheStyle(QStyle *base) : QProxyStyle(base) {}

void ScrollBarCacheStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                             QPainter *painter, const QWidget *widget) const {
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 0;
    const QTransform &t = painter->worldTransform();
    // Only a copy at whole pixels lands exactly where the drawing would.
    const bool copy_is_exact = control == CC_ScrollBar && bar && !option->rect.isEmpty() && dpr >= 1 &&
                               dpr == std::floor(dpr) && t.type() <= QTransform::TxTranslate &&
                               t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) &&
                               painter->opacity() == 1.0 &&
                               painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
                               !proxy()->styleHint(SH_ScrollBar_Transient, option, widget);
    if (!copy_is_exact) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const Key key{option->rect.size(),
                  dpr,
                  int(bar->state),
                  int(bar->subControls),
                  int(bar->activeSubControls),
                  bar->minimum,
                  bar->maximum,
                  bar->sliderPosition,
                  bar->sliderValue,
                  bar->singleStep,
                  bar->pageStep,
                  int(bar->orientation),
                  int(bar->direction),
                  bar->upsideDown,
                  bar->palette.cacheKey(),
                  int(bar->palette.currentColorGroup())};
    auto it = std::find_if(cache_.begin(), cache_.end(), [&](const Entry &e) { return e.key == key; });
    if (it == cache_.end()) {
        QImage image(option->rect.size() * int(dpr), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QStyleOptionSlider at_origin(*bar);
        at_origin.rect.moveTopLeft({0, 0});
        {
            QPainter p(&image);
            QProxyStyle::drawComplexControl(control, &at_origin, &p, widget);
        }
        if (cache_.size() >= kMaxEntries) cache_.pop_back();
        cache_.insert(cache_.begin(), Entry{key, std::move(image)});
    } else if (it != cache_.begin()) {
        std::rotate(cache_.begin(), it, it + 1);
    }
    // In bands: the raster engine hands a copy of more than ~96 rows onto a window to
    // its thread pool and waits for it, which costs far more than the copy itself.
    const QImage &image = cache_.front().image;
    const int d = int(dpr);
    for (int y = 0; y < option->rect.height(); y += kRowsPerBand) {
        const int rows = std::min(kRowsPerBand, option->rect.height() - y);
        painter->drawImage(option->rect.topLeft() + QPoint(0, y), image, QRect(0, y * d, image.width(), rows * d));
    }
}

void cache_scroll_bars(QAbstractScrollArea *area) {
    // Fusion draws a bar from its option and palette alone (it is not a fading bar);
    // other styles may keep state of their own between drawings.
    const QString name = QApplication::style()->name();
    if (name.compare("fusion", Qt::CaseInsensitive) != 0) return;
    QStyle *base = QStyleFactory::create(name);
    if (!base) return;
    auto *style = new ScrollBarCacheStyle(base);
    style->setParent(area);
    area->verticalScrollBar()->setStyle(style);
    area->horizontalScrollBar()->setStyle(style);
}
