/*
 * Closes a page in two stages joined by a timer. btncloseOnClick finds the page, swaps it for a
 * picture and starts Timer2; each tick moves the picture and rearms the timer until finish removes
 * the page and restores the others. The page and picture are held in QPointers, which turn null if
 * either is destroyed between ticks.
 */
#include "windows/u_tutup_halaman.h"

#include "app/click_panel.h"
#include "app/panel_win10.h"
#include "app/u_utama.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace {

// The pages of the content panel: its panels, without the resize strip along its foot.
QList<QWidget *> pages(QWidget *content) {
    QList<QWidget *> out;
    for (QObject *o : content->children())
        if (auto *p = qobject_cast<ClickPanel *>(o); p && p->objectName() != "resize_strip") out << p;
    return out;
}

}  // namespace

TPageCloser &TPageCloser::of(Tf_utama &w) {
    if (auto *c = w.findChild<TPageCloser *>("page_closer", Qt::FindDirectChildrenOnly)) return *c;
    return *new TPageCloser(w);
}

TPageCloser::TPageCloser(Tf_utama &w) : QObject(&w), w_(w) {
    setObjectName("page_closer");
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(1);
    connect(Timer2, &QTimer::timeout, this, &TPageCloser::Timer2Timer);
}

void TPageCloser::btncloseOnClick(QObject *sender) {
    QWidget *content = w_.content_panel;
    if (!content) return;
    QWidget *page = nullptr;
    // Climbs from the sender to the widget directly under the content panel; a sender outside it
    // closes nothing.
    for (QObject *o = sender; o; o = o->parent())
        if (o->parent() == content && o->isWidgetType()) page = static_cast<QWidget *>(o);
    if (!page) return;
    panel_sementara = page;

    // A picture of the page taken while it still shows; without one the page just goes.
    const QPixmap picture = page->isVisible() ? page->grab() : QPixmap();
    for (QWidget *p : pages(content)) p->hide();
    delete snapshot.data();
    if (!picture.isNull()) {
        snapshot = new QLabel(content);
        snapshot->setObjectName("snapshot_halaman");
        snapshot->setPixmap(picture);
        snapshot->setGeometry(0, 0, picture.width(), picture.height());
        snapshot->show();
        snapshot->raise();
        start_width = picture.width();
        start_height = picture.height();
    }
    // Lets the window draw the picture in place of the pages before the first step.
    QApplication::processEvents();
    Timer2->start();
}

void TPageCloser::Timer2Timer() {
    Timer2->stop();
    if (!panel_sementara) return;
    if (!snapshot) return finish();
    snapshot->raise();
    const double h = start_height;
    const int top = snapshot->y();
    int step_x, step_y;
    if (top > h * 80 / 100) {
        step_x = 10;
        step_y = 10;
    } else if (top < h * 20 / 100) {
        step_x = 250;
        step_y = 250;
    } else {
        step_x = 170;
        step_y = 140;
    }
    // The left edge moves right as the width shrinks by the same amount, so the right edge stays
    // put until the width reaches 0. With a height of 600, top runs 0, 250, 390, 530, then by tens
    // to 610, where the fall ends.
    snapshot->setGeometry(snapshot->x() + step_x, top + step_y, qMax(0, snapshot->width() - step_x),
                          snapshot->height());
    if (snapshot->y() <= start_height) {
        Timer2->start();
        return;
    }
    finish();
}

void TPageCloser::finish() {
    QWidget *page = panel_sementara;
    const QString id = page ? page->objectName() : QString();
    if (page) {
        page->hide();
        // Leaves the panel's children at once, so pages() below no longer finds it; the deletion
        // itself waits for the event loop.
        page->setParent(nullptr);
        page->deleteLater();
    }
    menu_samping->select_menu_item(-2, -1);
    QWidget *content = w_.content_panel;
    QWidget *last = nullptr;
    for (QWidget *p : pages(content)) {
        QWidget *found = nullptr;
        // A panel comes back only if the window finds that very widget under its name; others stay
        // hidden.
        if (!w_.panel_sudah_ada(p->objectName(), found) || found != p) continue;
        p->show();
        last = p;
    }
    // The last page in order is in front and takes the focus.
    if (last) {
        last->raise();
        w_.focus_page_grid(last, last->objectName());
    }
    delete snapshot.data();
}
