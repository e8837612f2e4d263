#include "app/catatan_isian.h"

#include <QLabel>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {
constexpr int kLamaCatatan = 6000;  // ms the note stays in view
constexpr const char *kPemilik = "pemilik_catatan";

QLabel *catatan(QWidget *dekat) {
    return dekat->window()->findChild<QLabel *>(kNamaCatatanIsian, Qt::FindDirectChildrenOnly);
}
}  // namespace

void tunjukkan_catatan_isian(QWidget *dekat, const QString &teks, QObject *pemilik) {
    QWidget *w = dekat->window();
    QLabel *c = catatan(dekat);
    if (!c) {
        c = new QLabel(w);
        c->setObjectName(kNamaCatatanIsian);
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setStyleSheet("QLabel { background: #ffffe1; color: #c00000; border: 1px solid #c00000; padding: 2px 4px; }");
        // Its own clock: a field in a grid cell is gone before the note is read.
        auto *jam = new QTimer(c);
        jam->setSingleShot(true);
        QObject::connect(jam, &QTimer::timeout, c, &QWidget::hide);
    }
    c->setProperty(kPemilik, QVariant::fromValue<QObject *>(pemilik));
    c->setText(teks);
    c->setMinimumWidth(0);
    c->setMaximumWidth(QWIDGETSIZE_MAX);
    c->setWordWrap(false);
    c->adjustSize();
    if (c->width() > w->width()) {
        c->setWordWrap(true);
        c->setFixedWidth(w->width());
        c->adjustSize();
    }
    QPoint p = dekat->mapTo(w, QPoint(0, dekat->height() + 2));
    if (p.y() + c->height() > w->height()) p.setY(dekat->mapTo(w, QPoint(0, 0)).y() - c->height() - 2);
    p.setX(std::clamp(p.x(), 0, std::max(0, w->width() - c->width())));
    p.setY(std::clamp(p.y(), 0, std::max(0, w->height() - c->height())));
    c->move(p);
    c->show();
    c->raise();
    c->findChild<QTimer *>()->start(kLamaCatatan);
}

void sembunyikan_catatan_isian(QWidget *dekat, QObject *pemilik) {
    QLabel *c = catatan(dekat);
    if (c && (!pemilik || c->property(kPemilik).value<QObject *>() == pemilik)) c->hide();
}
