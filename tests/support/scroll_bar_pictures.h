// What a window shows of a scroll area and a fresh drawing of it, once with its
// scroll bar's kept drawing and once with the application's style drawing the bar anew.
#pragma once

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

struct ScrollBarPictures {
    QImage kept_shown, kept_drawn, own_shown, own_drawn;
    bool same() const { return kept_shown == own_shown && kept_drawn == own_drawn; }
};

// window: the top-level window repainted whole (as greying and clearing it repaint it).
inline ScrollBarPictures scroll_bar_pictures(QWidget *window, QWidget *area, QScrollBar *bar) {
    const QRect at(area->mapTo(window, QPoint(0, 0)), area->size());
    auto shown = [&] {
        window->update();
        QApplication::processEvents();
        return window->screen()->grabWindow(window->winId(), at.x(), at.y(), at.width(), at.height()).toImage();
    };
    auto drawn = [&] { return area->grab().toImage(); };
    ScrollBarPictures p;
    QStyle *kept = bar->style();
    p.kept_shown = shown();
    p.kept_drawn = drawn();
    bar->setStyle(nullptr);  // the application's style, drawing every time
    p.own_shown = shown();
    p.own_drawn = drawn();
    bar->setStyle(kept);
    return p;
}
