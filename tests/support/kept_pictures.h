// What a window shows of a part of it and a fresh drawing of that part, once
// with a control's kept drawing and once with the application's style drawing
// it anew.
#pragma once

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QWidget>

struct KeptPictures {
    QImage kept_shown, kept_drawn, own_shown, own_drawn;
    bool same() const { return kept_shown == own_shown && kept_drawn == own_drawn; }
};

// window: the top-level window repainted whole (as greying and clearing it
// repaint it); area: the part compared; control: the widget (in area) whose
// style keeps pictures.
inline KeptPictures kept_pictures(QWidget *window, QWidget *area, QWidget *control) {
    const QRect at(area->mapTo(window, QPoint(0, 0)), area->size());
    auto shown = [&] {
        window->update();
        QApplication::processEvents();
        return window->screen()->grabWindow(window->winId(), at.x(), at.y(), at.width(), at.height()).toImage();
    };
    auto drawn = [&] { return area->grab().toImage(); };
    KeptPictures p;
    QStyle *kept = control->style();
    p.kept_shown = shown();
    p.kept_drawn = drawn();
    control->setStyle(nullptr);  // the application's style, drawing every time
    p.own_shown = shown();
    p.own_drawn = drawn();
    control->setStyle(kept);
    return p;
}
