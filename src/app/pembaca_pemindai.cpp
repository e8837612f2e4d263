#include "app/pembaca_pemindai.h"

#include "app/catatan_isian.h"
#include "base/kode_pindaian.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

PutusanKetukan putuskan_ketukan(const QList<Ketukan> &k, bool berakhir) {
    PutusanKetukan p;
    if (k.isEmpty()) return p;
    // The keys before the last pause a hand leaves are a person's.
    qsizetype awal = 0;
    for (qsizetype i = 1; i < k.size(); ++i)
        if (k[i].waktu > k[i - 1].waktu && k[i].waktu - k[i - 1].waktu >= kJedaTangan) awal = i;
    p.tangan = awal;
    if (!k.last().akhir) {
        if (berakhir) p.tangan = k.size();
        return p;
    }
    const qsizetype huruf = k.size() - 1 - awal;
    const unsigned long lama = k.last().waktu >= k[awal].waktu ? k.last().waktu - k[awal].waktu : 0;
    if (huruf >= kPanjangPindai && lama <= kRataPindai * static_cast<unsigned long>(huruf)) {
        p.pindaian = true;
        return p;
    }
    p.tangan = k.size();
    return p;
}

namespace {

constexpr const char *kNamaTujuan = "tujuan_pindaian";

// What an area of the screen does with a scan; a child object of the area's widget,
// so it goes with it.
class TujuanPindaian : public QObject {
public:
    enum Jenis { Terima, Arahkan, Tolak };
    TujuanPindaian(QWidget *w, Jenis j) : QObject(w), jenis(j) { setObjectName(kNamaTujuan); }
    Jenis jenis;
    std::function<bool()> boleh;
    std::function<void(const QString &, QWidget *)> tujuan;
    QString petunjuk;
};

TujuanPindaian *tujuan_di(QWidget *w) { return w->findChild<TujuanPindaian *>(kNamaTujuan, Qt::FindDirectChildrenOnly); }

TujuanPindaian *tujuan_baru(QWidget *w, TujuanPindaian::Jenis j) {
    delete tujuan_di(w);
    return new TujuanPindaian(w, j);
}

// A masked field (a password, a member card) takes fast keys as typed: a password
// manager or a card reader types them, and what it types is never to be shown.
bool tersamar(const QWidget *w) {
    const auto *e = qobject_cast<const QLineEdit *>(w);
    return e && e->echoMode() != QLineEdit::Normal;
}

// The area that decides for a control: the first, from the control outwards (through
// the openers of dialogs and lists), that says something; a control that takes codes
// only at times says nothing while it does not.
TujuanPindaian *penentu(QWidget *w) {
    for (; w; w = w->parentWidget()) {
        if (w->property(kPropertiTerimaKode).toBool() && !tujuan_di(w)) terima_kode(w);
        if (tersamar(w) && !tujuan_di(w)) terima_kode(w, [w] { return tersamar(w); });
        if (TujuanPindaian *t = tujuan_di(w); t && !(t->jenis == TujuanPindaian::Terima && t->boleh && !t->boleh()))
            return t;
    }
    return nullptr;
}

bool pengubah(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}
bool dengan_perintah(const QKeyEvent *k) {
    return k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}
// A character of a code: a printable key without a command modifier.
bool huruf(const QKeyEvent *k) {
    return k->text().size() == 1 && k->text()[0].isPrint() && !dengan_perintah(k);
}
// What a scanner ends its code with.
bool akhir(const QKeyEvent *k) {
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) && !dengan_perintah(k) &&
           !(k->modifiers() & Qt::ShiftModifier);
}

// The key a character is typed with.
int kunci_untuk(QChar c) {
    const ushort u = c.toUpper().unicode();
    return u >= 0x20 && u < 0x7f ? int(u) : int(Qt::Key_unknown);
}

class PembacaPemindai : public QObject {
public:
    PembacaPemindai() : QObject(qApp) {
        jam_.setSingleShot(true);
        jam_.setInterval(int(kTungguPindai));
        connect(&jam_, &QTimer::timeout, this, [this] { lepas_semua(); });
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *o, QEvent *e) override {
        const QEvent::Type jenis = e->type();
        if (jenis == QEvent::MouseButtonPress || jenis == QEvent::MouseButtonDblClick ||
            jenis == QEvent::FocusAboutToChange) {
            // A click, or the focus about to move (a click moves it before any filter
            // sees the click), ends a person's typing: what is held reaches its
            // control first.
            if (!tahan_.isEmpty()) lepas_semua();
            return false;
        }
        if (jenis != QEvent::ShortcutOverride && jenis != QEvent::KeyPress && jenis != QEvent::KeyRelease) return false;
        auto *w = qobject_cast<QWidget *>(o);
        // Keys the reader itself sends on (also while a parent is offered them).
        if (!w || diulang_.contains(e)) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (diteruskan(k, w)) return false;
        if (jenis == QEvent::KeyRelease) return lepas_tombol(k);

        const unsigned long t = k->timestamp();
        const bool tekan = jenis == QEvent::KeyPress;
        if (tekan && makan_tekan_ == k->key() && waktu_makan_ == t) {
            // The scan's end, already read when it was offered as a shortcut.
            makan_tekan_ = 0;
            makan_lepas_ << k->key();
            return true;
        }
        if (t == 0 || k->isAutoRepeat()) {
            // No time: a person's key, after what is held.
            if (!tahan_.isEmpty()) lepas_semua();
            return false;
        }
        if (pengubah(k->key())) {
            if (tahan_.isEmpty() || !tekan) return false;
            simpan(w, k, false);  // Shift of a code's capital letter
            return true;
        }
        if (huruf(k)) {
            if (tahan_.isEmpty() && langsung(w)) return false;
            if (!tekan) {
                e->accept();  // the press comes to be held, not taken as a shortcut
                return true;
            }
            tahan(w, k);
            return true;
        }
        if (akhir(k) && !tahan_.isEmpty()) {
            QList<Ketukan> run = ketukan();
            run.append({t, true});
            const PutusanKetukan p = putuskan_ketukan(run, true);
            if (!p.pindaian) {
                lepas_semua();
                return false;
            }
            lepas(indeks_huruf(p.tangan));
            pindaian(k->key());
            if (tekan) {
                makan_lepas_ << k->key();
            } else {
                makan_tekan_ = k->key();
                waktu_makan_ = t;
                e->accept();
            }
            return true;
        }
        // A key that is no part of a code ends a person's typing.
        if (!tahan_.isEmpty()) lepas_semua();
        return false;
    }

    int tertahan() const { return int(tahan_.size()); }
    void lepas_semua() { lepas(qsizetype(tahan_.size())); }

    void ketik(QWidget *w, const QString &teks, int ujung) {
        const QPointer<QWidget> asal(w);
        for (const QChar c : teks) kirim(asal, QEvent::KeyPress, kunci_untuk(c), {}, QString(c), 0, true);
        if (ujung) kirim(asal, QEvent::KeyPress, ujung, {}, ujung == Qt::Key_Tab ? QString("\t") : QString("\r"), 0, true);
    }

private:
    struct Tahanan {
        QPointer<QWidget> ke;
        QEvent::Type jenis;
        int key;
        Qt::KeyboardModifiers mod;
        QString teks;
        unsigned long waktu;
        bool huruf;  // a character press: the rule counts it
    };

    // Qt offers a key that a control leaves to its parents again, with the same event.
    bool diteruskan(const QKeyEvent *k, QWidget *w) {
        const bool lanjut = k == acara_ && penerima_ && w != penerima_ && w->isAncestorOf(penerima_) &&
                            k->type() == jenis_acara_ && k->key() == kunci_acara_;
        if (!lanjut) {
            acara_ = k;
            penerima_ = w;
            jenis_acara_ = k->type();
            kunci_acara_ = k->key();
        }
        return lanjut;
    }

    bool lepas_tombol(const QKeyEvent *k) {
        if (makan_lepas_.contains(k->key())) {
            if (!k->isAutoRepeat()) makan_lepas_.remove(k->key());
            return true;
        }
        // A release after its held press stays behind it.
        if (!ditekan(k->key())) return false;
        tahan_.append({QApplication::focusWidget(), QEvent::KeyRelease, k->key(), k->modifiers(), k->text(),
                       k->timestamp(), false});
        return true;
    }

    // A press of the key is held and its release is not.
    bool ditekan(int key) const {
        int n = 0;
        for (const Tahanan &h : tahan_)
            if (h.key == key) n += h.jenis == QEvent::KeyPress ? 1 : -1;
        return n > 0;
    }

    void simpan(QWidget *w, const QKeyEvent *k, bool hrf) {
        tahan_.append({w, QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->timestamp(), hrf});
    }

    void tahan(QWidget *w, const QKeyEvent *k) {
        simpan(w, k, true);
        const PutusanKetukan p = putuskan_ketukan(ketukan(), false);
        if (p.tangan > 0) lepas(indeks_huruf(p.tangan));
        jam_.start();
    }

    QList<Ketukan> ketukan() const {
        QList<Ketukan> run;
        for (const Tahanan &h : tahan_)
            if (h.huruf) run.append({h.waktu, false});
        return run;
    }
    // Where in the held keys the n-th character is; past the last: all of them.
    qsizetype indeks_huruf(qsizetype n) const {
        for (qsizetype i = 0; i < tahan_.size(); ++i)
            if (tahan_[i].huruf && n-- == 0) return i;
        return tahan_.size();
    }

    // Sends a key on where the platform would send it now; with lalu_lepas, its release after it.
    void kirim(const QPointer<QWidget> &asal, QEvent::Type jenis, int key, Qt::KeyboardModifiers mod,
               const QString &teks, unsigned long t, bool lalu_lepas) {
        for (const QEvent::Type j : {jenis, QEvent::KeyRelease}) {
            QWidget *ke = tujuan_ketik(asal);
            if (!ke) return;
            QKeyEvent ev(j, key, mod, teks);
            ev.setTimestamp(t);
            diulang_.insert(&ev);
            QCoreApplication::sendEvent(ke, &ev);
            diulang_.remove(&ev);
            if (!lalu_lepas || j == QEvent::KeyRelease) return;
        }
    }
    // Keys go where the platform would send them now: to the control with the focus
    // (a grid's editor once a key opened it), else to the one they were typed in.
    static QWidget *tujuan_ketik(QWidget *asal) {
        QWidget *f = QApplication::focusWidget();
        if (f && (!asal || f == asal || asal->isAncestorOf(f) || f->window() == asal->window())) return f;
        return asal;
    }

    // The first n held keys are a person's: they reach their controls, in order.
    void lepas(qsizetype n) {
        if (n <= 0) return;
        const QList<Tahanan> keluar = tahan_.mid(0, n);
        tahan_.remove(0, n);
        if (tahan_.isEmpty()) jam_.stop();
        for (const Tahanan &h : keluar)
            if (h.ke) kirim(h.ke, h.jenis, h.key, h.mod, h.teks, h.waktu, false);
    }

    // The held keys are a scan, ended by the key ujung.
    void pindaian(int ujung) {
        QString kode;
        QPointer<QWidget> asal;
        bool rahasia = false;  // keys typed into a masked field: never named in a note
        for (const Tahanan &h : std::as_const(tahan_)) {
            if (!h.huruf) continue;
            kode += h.teks;
            if (!asal) asal = h.ke;
            rahasia = rahasia || tersamar(h.ke);
        }
        // Presses whose releases are still to come: those go nowhere either.
        for (const Tahanan &h : std::as_const(tahan_))
            if (h.jenis == QEvent::KeyPress && ditekan(h.key)) makan_lepas_ << h.key;
        tahan_.clear();
        jam_.stop();
        QWidget *fokus = QApplication::focusWidget();
        if (!fokus) fokus = asal;
        if (!fokus) return;
        TujuanPindaian *t = penentu(fokus);
        if (t && t->jenis == TujuanPindaian::Terima) {
            ketik(fokus, kode, ujung);
        } else if (t && t->jenis == TujuanPindaian::Arahkan) {
            t->tujuan(kode, fokus);
        } else {
            QString teks = "Kode " + (rahasia || tersamar(fokus) ? QString() : kode + " ") + "tidak diterima di sini";
            if (t && !t->petunjuk.isEmpty()) teks += ": " + t->petunjuk;
            tunjukkan_catatan_isian(fokus, teks, this);
        }
    }

    bool langsung(QWidget *w) const {
        const TujuanPindaian *t = penentu(w);
        return t && t->jenis == TujuanPindaian::Terima;
    }

    QList<Tahanan> tahan_;
    QTimer jam_;
    QSet<const QEvent *> diulang_;  // keys the reader is sending on
    QSet<int> makan_lepas_;  // releases of keys that were a scan's
    int makan_tekan_ = 0;    // a scan's end read at its shortcut offer: its press comes next
    unsigned long waktu_makan_ = 0;
    const QKeyEvent *acara_ = nullptr;  // the key event seen last, and where it went
    QPointer<QWidget> penerima_;
    QEvent::Type jenis_acara_ = QEvent::None;
    int kunci_acara_ = 0;
};

PembacaPemindai *pembaca = nullptr;

}  // namespace

void pasang_pembaca_pemindai() {
    if (!pembaca) pembaca = new PembacaPemindai;
}

void terima_kode(QWidget *w, std::function<bool()> boleh) {
    tujuan_baru(w, TujuanPindaian::Terima)->boleh = std::move(boleh);
}

void arahkan_kode(QWidget *wilayah, std::function<void(const QString &, QWidget *)> tujuan) {
    tujuan_baru(wilayah, TujuanPindaian::Arahkan)->tujuan = std::move(tujuan);
}

void tolak_kode(QWidget *wilayah, const QString &petunjuk) {
    tujuan_baru(wilayah, TujuanPindaian::Tolak)->petunjuk = petunjuk;
}

void ketik_ke(QWidget *w, const QString &teks, int akhir) {
    pasang_pembaca_pemindai();
    pembaca->ketik(w, teks, akhir);
}

void lepas_ketukan_tertahan() {
    if (pembaca) pembaca->lepas_semua();
}

int ketukan_tertahan() { return pembaca ? pembaca->tertahan() : 0; }
