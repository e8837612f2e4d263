#include "app/penjaga_tombol.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

bool sebelum_kotak(const WaktuKotak &k, unsigned long waktu) {
    if (!k.ada_ketukan || waktu == 0) return false;
    const qint64 selisih = qint64(waktu) - qint64(k.waktu_ketukan);
    if (selisih < -qint64(kJamLain)) return false;
    // The last key before the box was struck no later than it arrived; this one selisih
    // ms after it.
    return selisih <= 0 || k.tiba_ketukan + selisih < k.tampil;
}

namespace {

// A window, or a box inside a form: where a key was struck.
struct Tempat {
    quint64 seri = 0;  // its showing: a place shown again is another place for keys
    bool kotak = false;
    WaktuKotak waktu;
};

// Where a press went, so that its release acts there only.
struct Tekan {
    QPointer<QObject> tempat;
    quint64 seri = 0;
    bool dibuang = false;  // the press acted nowhere: nor does its release
};

class PenjagaTombol : public QObject {
public:
    PenjagaTombol() : QObject(qApp) {
        jam_.start();
        qApp->installEventFilter(this);
    }

    void tandai(QWidget *w) { tempat_baru(w).kotak = true; }

    bool eventFilter(QObject *o, QEvent *e) override {
        const QEvent::Type jenis = e->type();
        if (jenis == QEvent::Show) {
            if (auto *w = qobject_cast<QWidget *>(o)) tampil(w);
            return false;
        }
        if (jenis != QEvent::ShortcutOverride && jenis != QEvent::KeyPress && jenis != QEvent::KeyRelease) return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        QObject *t = tempat_dari(w);
        if (jenis == QEvent::KeyRelease) {
            if (!lepas_boleh(k, t)) return buang(e);
            return false;
        }
        const bool boleh = tekan_boleh(k, t);
        if (jenis == QEvent::KeyPress) {
            catat_ketukan(k);
            Tekan &p = tekan_[k->key()];
            if (!k->isAutoRepeat() || !boleh) p = Tekan{t, t ? tempat_.value(t).seri : 0, !boleh};
        }
        return boleh ? false : buang(e);
    }

private:
    static bool buang(QEvent *e) {
        e->accept();
        return true;
    }

    Tempat &tempat_baru(QObject *o) {
        auto it = tempat_.find(o);
        if (it != tempat_.end()) return *it;
        connect(o, &QObject::destroyed, this, [this](QObject *mati) { tempat_.remove(mati); });
        return *tempat_.insert(o, Tempat{});
    }

    void tampil(QWidget *w) {
        if (!w->isWindow() && !tempat_.contains(w)) return;
        Tempat &t = tempat_baru(w);
        t.seri = ++seri_;
        if (!t.kotak && qobject_cast<QMessageBox *>(w)) t.kotak = true;
        if (t.kotak) t.waktu = WaktuKotak{ada_, waktu_, tiba_, jam_.elapsed()};
    }

    // The nearest box around w, else its window.
    QObject *tempat_dari(QWidget *w) const {
        for (QWidget *p = w; p; p = p->parentWidget()) {
            if (p->isWindow()) return p;
            if (auto it = tempat_.constFind(p); it != tempat_.cend() && it->kotak) return p;
        }
        return nullptr;
    }

    bool tekan_boleh(const QKeyEvent *k, QObject *t) const {
        if (k->isAutoRepeat()) {
            // A key held down goes on only where it was first pressed.
            const auto it = tekan_.constFind(k->key());
            return it != tekan_.cend() && sama(*it, t);
        }
        const auto it = t ? tempat_.constFind(t) : tempat_.cend();
        return it == tempat_.cend() || !it->kotak || !sebelum_kotak(it->waktu, k->timestamp());
    }

    bool lepas_boleh(const QKeyEvent *k, QObject *t) {
        const auto it = tekan_.find(k->key());
        // A release without a press the guard saw (one before the program's start)
        // goes on as it always did.
        if (it == tekan_.end()) return true;
        const bool boleh = sama(*it, t);
        if (!k->isAutoRepeat()) tekan_.erase(it);
        return boleh;
    }

    bool sama(const Tekan &p, QObject *t) const {
        return !p.dibuang && p.tempat && p.tempat == t && tempat_.value(t).seri == p.seri;
    }

    void catat_ketukan(const QKeyEvent *k) {
        const unsigned long t = k->timestamp();
        if (t == 0 || k->isAutoRepeat()) return;
        if (ada_ && t < waktu_ && waktu_ - t <= kJamLain) return;  // a key held back and sent on late
        ada_ = true;
        waktu_ = t;
        tiba_ = jam_.elapsed();
    }

    QElapsedTimer jam_;
    QHash<QObject *, Tempat> tempat_;
    QHash<int, Tekan> tekan_;
    quint64 seri_ = 0;
    // The last timed key seen, and when it arrived.
    bool ada_ = false;
    unsigned long waktu_ = 0;
    qint64 tiba_ = 0;
};

PenjagaTombol *penjaga = nullptr;

}  // namespace

void pasang_penjaga_tombol() {
    if (!penjaga) penjaga = new PenjagaTombol;
}

void tandai_kotak(QWidget *w) {
    pasang_penjaga_tombol();
    penjaga->tandai(w);
}
