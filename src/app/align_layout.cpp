/*
 * Keeps docked children laid out along the edges of their parent. Each host widget carries one
 * AlignHost, a child object that is created by the first set_align and goes away with the host.
 * Docking records the child in that object's list, and an event filter on the host and on the
 * docked children runs relayout over the same list whenever a size, visibility or parent changes.
 */
#include "app/align_layout.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// The pointer turns null when the widget is deleted, so a stale entry stays in the list and is
// merely skipped by relayout.
struct Docked {
    QPointer<QWidget> w;
    Align align;
    QMargins spacing;
};

class AlignHost : public QObject {
public:
    explicit AlignHost(QWidget *host) : QObject(host), host_(host) {
        setObjectName("align_host");
        host->installEventFilter(this);
    }

    // With create false a lookup leaves an undocked host untouched.
    static AlignHost *of(QWidget *host, bool create) {
        for (QObject *o : host->children())
            if (auto *h = dynamic_cast<AlignHost *>(o)) return h;
        return create ? new AlignHost(host) : nullptr;
    }

    void dock(QWidget *w, Align a, QMargins spacing) {
        for (auto &d : items_)
            if (d.w == w) {
                // Docking again changes the entry in place: the widget keeps its turn in the order
                // and gets no second entry.
                d.align = a;
                d.spacing = spacing;
                relayout();
                return;
            }
        items_.append({w, a, spacing});
        w->installEventFilter(this);
        relayout();
    }

    Align align_of(const QWidget *w) const {
        for (const auto &d : items_)
            if (d.w == w) return d.align;
        return Align::None;
    }

    // Hands out the free rectangle r edge by edge: top and bottom take the full width first, left
    // and right share the height that remains, and Client gets the rest. Within one edge, the
    // child docked earlier lies further out.
    void relayout() {
        // setGeometry below sends resize events that come back through the filter; the flag stops
        // that recursion.
        if (busy_) return;
        busy_ = true;
        QRect r = host_->contentsRect();
        for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
            for (const auto &d : items_) {
                QWidget *w = d.w;
                // isVisibleTo asks whether the child would show once the host does, so a layout
                // made before the host is shown already counts it.
                if (!w || d.align != pass || w->parentWidget() != host_ || !w->isVisibleTo(host_))
                    continue;
                const QMargins m = d.spacing;
                switch (pass) {
                case Align::Top:
                    w->setGeometry(r.left() + m.left(), r.top() + m.top(),
                                   qMax(0, r.width() - m.left() - m.right()), w->height());
                    r.setTop(r.top() + m.top() + w->height() + m.bottom());
                    break;
                case Align::Bottom:
                    // QRect's bottom() is the last row inside. With r from 0 to 99, height 20 and
                    // no spacing, the child goes to y 80 and r then ends at 79.
                    w->setGeometry(r.left() + m.left(), r.bottom() + 1 - m.bottom() - w->height(),
                                   qMax(0, r.width() - m.left() - m.right()), w->height());
                    r.setBottom(r.bottom() - m.bottom() - w->height() - m.top());
                    break;
                case Align::Left:
                    w->setGeometry(r.left() + m.left(), r.top() + m.top(), w->width(),
                                   qMax(0, r.height() - m.top() - m.bottom()));
                    r.setLeft(r.left() + m.left() + w->width() + m.right());
                    break;
                case Align::Right:
                    w->setGeometry(r.right() + 1 - m.right() - w->width(), r.top() + m.top(),
                                   w->width(), qMax(0, r.height() - m.top() - m.bottom()));
                    r.setRight(r.right() - m.right() - w->width() - m.left());
                    break;
                case Align::Client:
                    // r isn't reduced here, so two Client children would get the same area.
                    w->setGeometry(r.left() + m.left(), r.top() + m.top(),
                                   qMax(0, r.width() - m.left() - m.right()),
                                   qMax(0, r.height() - m.top() - m.bottom()));
                    break;
                case Align::None: break;
                }
            }
        }
        busy_ = false;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ContentsRectChange:
        case QEvent::ParentChange:
            if (o == host_ || !busy_) relayout();
            break;
        default: break;
        }
        return false;
    }

private:
    QWidget *host_;
    QList<Docked> items_;
    bool busy_ = false;
};

}  // namespace

void set_align(QWidget *w, Align a, QMargins spacing) {
    QWidget *host = w->parentWidget();
    // A widget without a parent has no edge to dock to, so the parent must be set first.
    if (!host) return;
    AlignHost::of(host, true)->dock(w, a, spacing);
}

Align align_of(const QWidget *w) {
    QWidget *host = w->parentWidget();
    if (!host) return Align::None;
    AlignHost *h = AlignHost::of(host, false);
    return h ? h->align_of(w) : Align::None;
}

void realign(QWidget *host) {
    if (AlignHost *h = AlignHost::of(host, false)) h->relayout();
}
