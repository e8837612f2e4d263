#include "app/catatan_isian.h"

#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {
constexpr int kLamaCatatan = 6000;  // ms the note stays in view
constexpr int kJarak = 2;           // px between the note and what it stands by
constexpr const char *kPemilik = "pemilik_catatan";
constexpr const char *kPanelPesan = "panel_pesan";  // a form's message panel

// The message dekat stands in: a message box, or a form's message panel; null when none.
QWidget *pesan_di(QWidget *dekat) {
    for (QWidget *p = dekat; p; p = p->parentWidget()) {
        if (qobject_cast<QMessageBox *>(p) || p->objectName() == kPanelPesan) return p;
        if (p->isWindow()) break;
    }
    return nullptr;
}

// The window the note stands on. A message box is a window of its own, too small to
// hold a note beside its text: the note goes on the window under it.
QWidget *jendela_catatan(QWidget *dekat) {
    QWidget *pesan = pesan_di(dekat);
    if (pesan && pesan->isWindow() && pesan->parentWidget()) return pesan->parentWidget()->window();
    return dekat->window();
}

QRect di_jendela(QWidget *w, QWidget *jendela) {
    if (w->isWindow() && w != jendela) return QRect(jendela->mapFromGlobal(w->frameGeometry().topLeft()), w->frameGeometry().size());
    return QRect(w->mapTo(jendela, QPoint(0, 0)), w->size());
}

// Hides the note when its form goes: a window or panel around its field hidden or
// freed, or the window laid out again at another size, which leaves the note
// pointing at a place the field has left.
class PenjagaCatatan : public QObject {
public:
    explicit PenjagaCatatan(QLabel *c) : QObject(c), c_(c) { setObjectName(kNama); }
    static constexpr const char *kNama = "penjaga_catatan";

    void jaga(QWidget *dekat, QWidget *jendela) {
        for (const QPointer<QWidget> &w : std::as_const(dijaga_))
            if (w) {
                w->removeEventFilter(this);
                disconnect(w, &QObject::destroyed, this, nullptr);
            }
        dijaga_.clear();
        jendela_ = jendela;
        QList<QWidget *> semua{jendela};
        for (QWidget *p = dekat->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
            if (!semua.contains(p)) semua << p;
        if (QWidget *pesan = pesan_di(dekat); pesan && !semua.contains(pesan)) semua << pesan;
        for (QWidget *w : semua) {
            w->installEventFilter(this);
            connect(w, &QObject::destroyed, this, [this] { c_->hide(); });
            dijaga_ << w;
        }
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (c_->isVisible()) {
            const bool ubah_ukuran = o == jendela_ && e->type() == QEvent::Resize &&
                                     static_cast<QResizeEvent *>(e)->oldSize().isValid() &&
                                     static_cast<QResizeEvent *>(e)->oldSize() != static_cast<QResizeEvent *>(e)->size();
            if (ubah_ukuran || e->type() == QEvent::Hide) c_->hide();
        }
        return false;
    }

private:
    QLabel *c_;
    QPointer<QWidget> jendela_;
    QList<QPointer<QWidget>> dijaga_;
};

QLabel *catatan(QWidget *jendela) {
    return jendela->findChild<QLabel *>(kNamaCatatanIsian, Qt::FindDirectChildrenOnly);
}

// Where the note stands: under the field (or the message it came in), else over it,
// else under or over a message on the window; never over a message, whose text it
// would hide. With no such room, under the field as far as the window allows.
QPoint tempat(const QRect &dekat, QSize ukuran, const QWidget *jendela, const QList<QRect> &pesan) {
    const auto pas = [&](QPoint p) {
        const QRect r(p, ukuran);
        if (!jendela->rect().contains(r)) return false;
        return std::none_of(pesan.begin(), pesan.end(), [&](const QRect &m) { return m.intersects(r); });
    };
    const auto rata = [&](int y) {
        return QPoint(std::clamp(dekat.x(), 0, std::max(0, jendela->width() - ukuran.width())), y);
    };
    QList<QPoint> calon{rata(dekat.bottom() + 1 + kJarak), rata(dekat.top() - ukuran.height() - kJarak)};
    for (const QRect &m : pesan) calon << rata(m.bottom() + 1 + kJarak) << rata(m.top() - ukuran.height() - kJarak);
    for (const QPoint &p : std::as_const(calon))
        if (pas(p)) return p;
    const QPoint p = calon.first();
    return {p.x(), std::clamp(p.y(), 0, std::max(0, jendela->height() - ukuran.height()))};
}
}  // namespace

void tunjukkan_catatan_isian(QWidget *dekat, const QString &teks, QObject *pemilik) {
    QWidget *w = jendela_catatan(dekat);
    QLabel *c = catatan(w);
    if (!c) {
        c = new QLabel(w);
        c->setObjectName(kNamaCatatanIsian);
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setStyleSheet("QLabel { background: #ffffe1; color: #c00000; border: 1px solid #c00000; padding: 2px 4px; }");
        // Its own clock: a field in a grid cell is gone before the note is read.
        auto *jam = new QTimer(c);
        jam->setSingleShot(true);
        QObject::connect(jam, &QTimer::timeout, c, &QWidget::hide);
        new PenjagaCatatan(c);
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
    QWidget *pesan = pesan_di(dekat);
    QList<QRect> pesan_tampil;
    if (pesan && pesan->window() != w) pesan_tampil << di_jendela(pesan, w);
    for (QWidget *p : w->findChildren<QWidget *>(kPanelPesan))
        if (p->isVisible()) pesan_tampil << di_jendela(p, w);
    c->move(tempat(di_jendela(pesan ? pesan : dekat, w), c->size(), w, pesan_tampil));
    c->show();
    c->raise();
    c->findChild<QTimer *>()->start(kLamaCatatan);
    static_cast<PenjagaCatatan *>(c->findChild<QObject *>(PenjagaCatatan::kNama))->jaga(dekat, w);
}

void sembunyikan_catatan_isian(QWidget *dekat, QObject *pemilik) {
    QLabel *c = catatan(jendela_catatan(dekat));
    if (c && (!pemilik || c->property(kPemilik).value<QObject *>() == pemilik)) c->hide();
}
