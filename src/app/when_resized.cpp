/*
 * Hangs an event filter on the widget and makes it the filter's owner, so the callback lives as
 * long as the widget and runs ahead of its resizeEvent.
 */
#include "app/when_resized.h"

#include <QEvent>
#include <QWidget>

namespace {

class ResizeWatch : public QObject {
public:
    ResizeWatch(QWidget *w, std::function<void()> act) : QObject(w), act_(std::move(act)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Resize) act_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> act_;
};

}  // namespace

void when_resized(QWidget *w, std::function<void()> act) { new ResizeWatch(w, std::move(act)); }
