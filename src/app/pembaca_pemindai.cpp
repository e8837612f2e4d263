#include "app/pembaca_pemindai.h"

#include "app/aplikasi.h"
#include "app/catatan_isian.h"
#include "app/vdialog.h"
#include "base/kode_pindaian.h"
#include "data/isian_angka.h"
#include "data/perintah_request.h"
#include "data/run_request.h"

#include "app/click_panel.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>

PutusanKetukan putuskan_ketukan(const QList<Ketukan> &k, bool berakhir, const KodeDikenal &dikenal) {
    PutusanKetukan p;
    if (k.isEmpty()) return p;
    // The keys before the last gap no scanner leaves are a person's.
    qsizetype awal = 0;
    for (qsizetype i = 1; i < k.size(); ++i)
        if (k[i].waktu > k[i - 1].waktu && k[i].waktu - k[i - 1].waktu > kJedaPindaiTerlama) awal = i;
    p.tangan = awal;
    if (!k.last().akhir) {
        if (berakhir) p.tangan = k.size();
        return p;
    }
    const qsizetype huruf = k.size() - 1 - awal;
    const unsigned long lama = k.last().waktu >= k[awal].waktu ? k.last().waktu - k[awal].waktu : 0;
    const auto dalam = [&](unsigned long rata) { return lama <= rata * static_cast<unsigned long>(huruf); };
    if (huruf >= kPanjangPindai && dalam(kRataMesin)) {
        p.pindaian = true;
        return p;
    }
    if (huruf >= kPanjangKode && dalam(kRataPindai) && dikenal) {
        QString kode;
        for (qsizetype i = awal; i + 1 < k.size(); ++i) kode += k[i].teks;
        if (dikenal(kode)) {
            p.pindaian = true;
            return p;
        }
    }
    p.tangan = k.size();
    return p;
}

namespace {

constexpr const char *kNamaTujuan = "tujuan_pindaian";
constexpr const char *kPetunjukTolak = "pindai di kolom kode atau pencarian";

// What an area of the screen does with a scan; a child object of the area's widget,
// so it goes with it.
class TujuanPindaian : public QObject {
public:
    enum Jenis { Terima, Arahkan, Tolak };
    TujuanPindaian(QWidget *w, Jenis j) : QObject(w), jenis(j) { setObjectName(kNamaTujuan); }
    Jenis jenis;
    std::function<bool()> boleh;
    std::function<void(const QString &, QWidget *)> tujuan;
    bool menyimpan = false;  // tujuan keeps codes until its area is ready
    QString petunjuk;
};

TujuanPindaian *tujuan_di(QWidget *w) { return w->findChild<TujuanPindaian *>(kNamaTujuan, Qt::FindDirectChildrenOnly); }

TujuanPindaian *tujuan_baru(QWidget *w, TujuanPindaian::Jenis j) {
    delete tujuan_di(w);
    return new TujuanPindaian(w, j);
}

// A masked field (a password, a member card): a password manager or a card reader types
// into it, and what it types is never to be shown.
bool tersamar(const QWidget *w) {
    const auto *e = qobject_cast<const QLineEdit *>(w);
    return e && e->echoMode() != QLineEdit::Normal;
}

// Whether w takes a scan as typed, from the kind of field it is (as the builder that
// made it says): a search, a record's code, a card's number, a login, and every masked
// field. One that cannot be typed into takes none.
bool menerima_kode(const QWidget *w) {
    if (!tersamar(w) && jenis_isian(w) == JenisIsian::Biasa) return false;
    if (const auto *e = qobject_cast<const QLineEdit *>(w); e && e->isReadOnly()) return false;
    return w->isEnabled();
}

// The area that decides for a control: the first, from the control outwards (through
// the openers of dialogs and lists), that says something, or whose kind takes codes; a
// control that takes codes only at times says nothing while it does not.
TujuanPindaian *penentu(QWidget *w) {
    static TujuanPindaian *const menurut_jenis = new TujuanPindaian(nullptr, TujuanPindaian::Terima);
    for (; w; w = w->parentWidget()) {
        if (TujuanPindaian *t = tujuan_di(w); t && !(t->jenis == TujuanPindaian::Terima && t->boleh && !t->boleh()))
            return t;
        if (menerima_kode(w)) return menurut_jenis;
    }
    return nullptr;
}

// A message box: its keys are the box's.
bool di_kotak(const QWidget *w) { return w && qobject_cast<const QMessageBox *>(w->window()); }

// Whether a message box is up anywhere: one waits for its answer over every window.
bool ada_kotak() {
    for (QWidget *t : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox *>(t) && t->isVisible()) return true;
    return false;
}

// The message panel of w's form that w is in, while it waits for its button.
TVDialog *panel_di(const QWidget *w) {
    if (!w) return nullptr;
    for (TVDialog *d : w->window()->findChildren<TVDialog *>())
        if (d->pesan_tampil() && d->current_panel() && d->current_panel()->isAncestorOf(w)) return d;
    return nullptr;
}

// The area around w that has a destination or refuses scans; a field's own taking of
// codes is passed over.
TujuanPindaian *wilayah_di(QWidget *w) {
    for (; w; w = w->parentWidget())
        if (TujuanPindaian *t = tujuan_di(w); t && t->jenis != TujuanPindaian::Terima) return t;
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

// A key that sets off work of its own (a save, a command, a button pressed): under an
// earlier request it is refused, never held to run after it. Typing is no command: its
// characters, Enter and Tab into a field, the caret keys, and a field's editing chords.
bool perintah(const QKeyEvent *k, const QWidget *w) {
    const int key = k->key();
    if ((key >= Qt::Key_F1 && key <= Qt::Key_F35) || key == Qt::Key_Escape) return true;
    const bool tekan = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (tekan && qobject_cast<const QAbstractButton *>(w)) return true;
    if (!dengan_perintah(k) || pengubah(key)) return false;
    static const QList<int> suntingan = {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_Y,
                                         Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End,
                                         Qt::Key_Backspace, Qt::Key_Delete};
    return !(k->modifiers() & Qt::ControlModifier && !(k->modifiers() & Qt::AltModifier) && suntingan.contains(key));
}

// A click there presses something (a button, a flat panel that acts on its click).
bool tombol_klik(const QWidget *w) {
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QAbstractButton *>(w)) return true;
        if (const auto *p = qobject_cast<const ClickPanel *>(w); p && (p->on_click || p->on_mouse_down)) return true;
    }
    return false;
}

// The key a character is typed with.
int kunci_untuk(QChar c) {
    const ushort u = c.toUpper().unicode();
    return u >= 0x20 && u < 0x7f ? int(u) : int(Qt::Key_unknown);
}

constexpr const char *kNamaPotret = "potret_pindaian";

constexpr const char *kNamaPilihan = "pilihan_enter";

// What Enter picks in a control now; a child object of the control.
class PilihanEnter : public QObject {
public:
    PilihanEnter(QWidget *w, PilihanKini p) : QObject(w), pilihan(std::move(p)) { setObjectName(kNamaPilihan); }
    PilihanKini pilihan;
};

// How a control is put back after a scan typed into it; a child object of the control.
class PemotretIsian : public QObject {
public:
    PemotretIsian(QWidget *w, PotretIsian p) : QObject(w), potret(std::move(p)) { setObjectName(kNamaPotret); }
    PotretIsian potret;
};

// A line of text put back as it was, through its own editing, so that what follows its
// typing (a bound record, a total) follows the taking back too.
std::function<void()> potret_baris(QLineEdit *e) {
    const QPointer<QLineEdit> isian(e);
    const QString teks = e->text();
    const int kursor = e->cursorPosition(), dari = e->selectionStart(), panjang = int(e->selectedText().size());
    const bool diubah = e->isModified();
    return [isian, teks, kursor, dari, panjang, diubah] {
        if (!isian) return;
        lupakan_tolakan(isian);
        if (isian->completer() && isian->completer()->popup()) isian->completer()->popup()->hide();
        if (isian->text() != teks) {
            isian->selectAll();
            isian->insert(teks);
            if (isian->text() != teks) isian->setText(teks);  // a validator that took the keys refuses the whole
        }
        isian->setModified(diubah);
        if (panjang > 0) isian->setSelection(dari, panjang);
        else isian->setCursorPosition(kursor);
    };
}

// A list or grid put back as it was: its current entry and selection, a cell's editor
// that the run's first key opened closed unsaved (what the cell held stays), and the
// current row's cells as they were, for a grid whose form writes each key into its
// cell itself. They go back through the model, so what the form reckons from them (a
// total) follows.
std::function<void()> potret_daftar(QAbstractItemView *v) {
    const QPointer<QAbstractItemView> daftar(v);
    const QPersistentModelIndex kini(v->currentIndex());
    const QItemSelection pilihan = v->selectionModel() ? v->selectionModel()->selection() : QItemSelection();
    QList<std::pair<QPersistentModelIndex, QVariant>> baris;
    if (const QAbstractItemModel *m = v->model(); m && kini.isValid())
        for (int c = 0; c < m->columnCount(kini.parent()); ++c) {
            const QModelIndex i = m->index(kini.row(), c, kini.parent());
            baris.append({i, i.data(Qt::EditRole)});
        }
    return [daftar, kini, pilihan, baris] {
        if (!daftar) return;
        for (QWidget *f = QApplication::focusWidget(); f && f != daftar; f = f->parentWidget())
            if (f->parentWidget() == daftar->viewport()) {
                // Closed with no commit: the model keeps what the cell held.
                emit daftar->itemDelegateForIndex(daftar->currentIndex())->closeEditor(f, QAbstractItemDelegate::NoHint);
                break;
            }
        for (const auto &[i, isi] : baris)
            if (i.isValid() && i.data(Qt::EditRole) != isi)
                daftar->model()->setData(i, isi, Qt::EditRole);
        if (QItemSelectionModel *m = daftar->selectionModel()) {
            m->setCurrentIndex(kini, QItemSelectionModel::NoUpdate);
            m->select(pilihan, QItemSelectionModel::ClearAndSelect);
        }
    };
}

// How to put w back after keys typed into it, or nothing when the reader cannot: the
// keys must then wait until their times show they are a person's.
PotretIsian pemotret(QWidget *w) {
    if (!w || !w->isEnabled()) return {};
    if (auto *p = w->findChild<PemotretIsian *>(kNamaPotret, Qt::FindDirectChildrenOnly)) return p->potret;
    // A list searches by its keys, a grid opens the current cell's editor with its first.
    if (auto *v = qobject_cast<QAbstractItemView *>(w)) return [v] { return potret_daftar(v); };
    QLineEdit *e = qobject_cast<QLineEdit *>(w);
    if (auto *c = qobject_cast<QComboBox *>(w); c && c->isEditable()) e = c->lineEdit();
    // A spin box reads its line back as its value: only one that says how is put back.
    if (!e || e->isReadOnly() || qobject_cast<QAbstractSpinBox *>(e->parentWidget())) return {};
    return [e] { return potret_baris(e); };
}

// Whether text names an entry the way a list's search does: the entry starts with it,
// or a letter struck again and again moves on to the entries that letter starts. A grid
// whose form writes each key into its cell holds the text inside the cell.
bool menamai(const QString &entri, const QString &teks) {
    if (teks.isEmpty()) return false;
    const bool berulang = teks.count(teks[0]) == teks.size();
    return entri.contains(berulang ? teks.left(1) : teks, Qt::CaseInsensitive);
}

// What an Enter into w picks now: an open list's entry, a list's or grid's current row
// (empty when there is none); nullopt when Enter there picks nothing (a field's own Enter).
std::optional<QString> pilihan_enter(QWidget *w) {
    if (auto *p = w->findChild<PilihanEnter *>(kNamaPilihan, Qt::FindDirectChildrenOnly)) return p->pilihan();
    if (auto *v = qobject_cast<QAbstractItemView *>(w)) {
        const QModelIndex i = v->currentIndex();
        return i.isValid() ? i.data(Qt::DisplayRole).toString() : QString();
    }
    return std::nullopt;
}

constexpr const char *kNamaTanpaKetikan = "tanpa_ketikan";

// Whether a control takes no typing now, as its form says; a child object of the control.
class TanpaKetikan : public QObject {
public:
    TanpaKetikan(QWidget *w, std::function<bool()> t) : QObject(w), tanpa(std::move(t)) {
        setObjectName(kNamaTanpaKetikan);
    }
    std::function<bool()> tanpa;
};

// Whether a character struck into w now does nothing: a cell whose form refuses every
// character, a line of text that is read-only with no list of it open.
bool tanpa_ketikan(QWidget *w) {
    if (!w || !w->isEnabled()) return false;
    if (auto *t = w->findChild<TanpaKetikan *>(kNamaTanpaKetikan, Qt::FindDirectChildrenOnly))
        if (t->tanpa()) return true;
    const auto *e = qobject_cast<const QLineEdit *>(w);
    return e && e->isReadOnly() && !pilihan_enter(w);
}

class PembacaPemindai : public QObject {
public:
    PembacaPemindai() : QObject(qApp) {
        jam_.setSingleShot(true);
        jam_.setTimerType(Qt::PreciseTimer);
        connect(&jam_, &QTimer::timeout, this, [this] { waktu_habis(); });
        jam_jawab_.setSingleShot(true);
        connect(&jam_jawab_, &QTimer::timeout, this, [this] { putus_sekarang(); });
        qApp->installEventFilter(this);
        jam_kotak_.setInterval(20);
        connect(&jam_kotak_, &QTimer::timeout, this, [this] { lepas_kotak(); });
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *kini) { fokus_berganti(kini); });
        jam_antaran_.setInterval(10);
        jam_antaran_.setTimerType(Qt::PreciseTimer);
        connect(&jam_antaran_, &QTimer::timeout, this, [this] { lihat_antaran(); });
        antaran_masukan().sebelum_klik = [this](QObject *o, QEvent *e) { return klik_di_bawah_permintaan(o, e); };
        antaran_masukan().keluar = [this] {
            // Its follow-ups (a focus moved on the next turn) come before the keys: the
            // next look is a turn later than any they set.
            if (tahan_antaran_ && ada_pemicu() && !pemicu_di_tangan()) jam_antaran_.start();
        };
        // A number field that refuses a key of a run says so in a note: a box would
        // take the run's next keys, and a scan's Enter would answer it.
        pasang_catatan_beruntun([this](QLineEdit *e, const QString &teks) {
            if (!beruntun_ || jejak_.isEmpty() || jejak_.last().ke != e) return false;
            tunjukkan_catatan_isian(e, teks, e);
            return true;
        });
    }

    bool eventFilter(QObject *o, QEvent *e) override {
        const QEvent::Type jenis = e->type();
        lihat_request();
        if (jenis == QEvent::FocusOut) {
            if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow()) fokus_lalu_ = w;
            return false;
        }
        if (jenis == QEvent::MouseButtonPress || jenis == QEvent::MouseButtonDblClick) {
            // A click ends a person's typing: what is held reaches its control first.
            selesai();
            return false;
        }
        if (jenis == QEvent::FocusAboutToChange) {
            // The focus about to move (a click moves it before any filter sees the
            // click): held keys go where they were typed. A scan's run goes on: its
            // first key may open a cell's editor.
            if (!tahan_.isEmpty()) lepas_semua();
            return false;
        }
        if (jenis != QEvent::ShortcutOverride && jenis != QEvent::KeyPress && jenis != QEvent::KeyRelease) return false;
        auto *w = qobject_cast<QWidget *>(o);
        // Keys the reader itself sends on (also while a parent is offered them).
        if (!w || diulang_.contains(e)) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (diteruskan(k, w)) return false;
        // A command refused under a request: its release and its repeats do nothing either.
        if (e != diputar_ && tolak_lepas_.contains(k->key()) && (jenis != QEvent::KeyPress || k->isAutoRepeat())) {
            if (jenis == QEvent::KeyRelease && !k->isAutoRepeat()) tolak_lepas_.remove(k->key());
            e->accept();
            return true;
        }
        // Qt offers a key the reader plays again as a shortcut first: that offer is
        // the played key's, and it passes as the key does; but the end of a run waiting
        // to be judged must come as its press, to be judged.
        if (jenis == QEvent::ShortcutOverride && diputar_) {
            const auto *p = static_cast<const QKeyEvent *>(diputar_);
            if (p->key() == k->key() && p->timestamp() == k->timestamp()) {
                if (!akhir(p) || jejak_.isEmpty()) return false;
                e->accept();
                return true;
            }
        }
        // The press of a key whose offer as a shortcut set the request off was struck
        // before the keys held behind that request: it goes ahead of them, as does its
        // release.
        bool didahulukan = false;
        if (e != diputar_ && jenis == QEvent::KeyPress && didahulukan_ &&
            *didahulukan_ == std::pair<int, unsigned long>{k->key(), k->timestamp()}) {
            didahulukan = true;
            didahulukan_.reset();
            lepas_didahulukan_ = k->key();
        } else if (e != diputar_ && jenis == QEvent::KeyRelease && lepas_didahulukan_ == k->key()) {
            didahulukan = true;
            lepas_didahulukan_ = 0;
        }
        // A command struck once the request has ended is no second request, however
        // soon the timer would have seen it end.
        if (e != diputar_ && !didahulukan && tahan_antaran_ && jenis != QEvent::KeyRelease && perintah(k, w))
            lihat_antaran();
        if (e != diputar_ && !didahulukan && !tertunda_.isEmpty() && !masih_bekerja()) putar();
        // A key's release follows its press: one whose press went on (an Enter that picked
        // in a list, which has closed since) goes on too while no request is out and
        // nothing waits, and holds nothing behind it.
        if (e != diputar_ && jenis == QEvent::KeyRelease && !k->isAutoRepeat() && tekan_lolos_.remove(k->key()) &&
            !request_berjalan() && tertunda_.isEmpty())
            return lepas_tombol(k);
        if (e != diputar_ && !tahan_antaran_) tahan_di_bawah_permintaan(1);
        // A box, a question or a dialog opened under the request takes the keys struck
        // at it; those struck before it keep waiting for their own controls.
        const bool untuk_kotak = tahan_antaran_ && menunggu_orang_sejak(pemicu_acara_);
        if (e != diputar_ && !didahulukan && !untuk_kotak && (masih_bekerja() || !tertunda_.isEmpty())) {
            // A key sent on is still at work (a request waits there, the window shut
            // meanwhile): keys struck now wait, in order, and come once it is done.
            if (jenis == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            if (jenis == QEvent::KeyPress) tekan_lolos_.remove(k->key());
            if (tahan_antaran_ && jenis == QEvent::KeyPress && perintah(k, w)) {
                // Never run after the request: a second F8 while a save waits would
                // save again.
                tolak_lepas_.insert(k->key());
                e->accept();
                tolak_perintah_saat_request();
                return true;
            }
            // A window its request locked has no control with the focus: its keys were
            // aimed at the one that had it.
            QWidget *ke = w;
            if (w->isWindow() && !QApplication::focusWidget() && fokus_lalu_ && fokus_lalu_->window() == w)
                ke = fokus_lalu_;
            tertunda_.append({ke, jenis, k->key(), k->modifiers(), k->text(), k->timestamp(), false, k->isAutoRepeat()});
            jadwalkan_putar();
            return true;
        }
        if (jenis == QEvent::KeyRelease) return lepas_tombol(k);
        if (!k->isAutoRepeat()) tekan_lolos_.insert(k->key());

        const unsigned long t = k->timestamp();
        const bool tekan = jenis == QEvent::KeyPress;
        if (tekan && makan_tekan_ == k->key() && waktu_makan_ == t) {
            // The scan's end, already read when it was offered as a shortcut.
            makan_tekan_ = 0;
            makan_lepas_ << k->key();
            return true;
        }
        if (t == 0 || (k->isAutoRepeat() && !dipukul_lagi(k))) {
            // No time, or a key held down: a person's key, after what is held.
            selesai();
            return false;
        }
        if (pengubah(k->key())) {
            if (tahan_.isEmpty() || !tekan) return false;
            simpan(w, k, false);  // Shift of a code's capital letter
            return true;
        }
        if (huruf(k)) {
            if (!tekan) {
                // Offered as a shortcut first: a character of a run is typing, never a
                // command; held, its press comes to be held.
                if (tahan_.isEmpty() && (langsung(w) || pemotret(w))) return false;
                e->accept();
                return true;
            }
            return ketukan_huruf(w, k);
        }
        if (akhir(k) && !jejak_.isEmpty()) {
            QList<qsizetype> indeks;
            QList<Ketukan> run = ketukan(&indeks);
            run.append({t, true, {}});
            // A field that holds codes takes any code: a new item's barcode, a new
            // supplier's code, a card not yet issued.
            static const KodeDikenal kode_apa_saja = [](const QString &) { return true; };
            // Elsewhere the lookup decides, when the rule asks it. Its answer comes
            // later: the run's end, and every key after it, wait for it in order while
            // the screen goes on; the end comes again once the answer is in.
            QString ditanya;
            const KodeDikenal dari_jawaban = [this, &ditanya](const QString &kode) {
                if (jawaban_ && jawaban_->first == kode) return jawaban_->second;
                ditanya = kode;
                return false;
            };
            // Where no lookup can tell, keys struck only where no typing is taken and
            // scans have a destination are the scanner's at a pace it keeps.
            const bool tak_tertanya = !tanya_kode_ || (bisa_tanya_ && !bisa_tanya_());
            const bool apa_saja = jejak_.last().langsung || (tak_tertanya && run_tanpa_ketikan());
            PutusanKetukan p = putuskan_ketukan(run, true,
                                                apa_saja      ? kode_apa_saja
                                                : tanya_kode_ ? dari_jawaban
                                                              : KodeDikenal());
            jawaban_.reset();
            if (!ditanya.isEmpty()) {
                // An end that came again from the waiting keys stays ahead of them.
                const Tahanan ujung{w, jenis, k->key(), k->modifiers(), k->text(), t, false};
                if (tekan && e == diputar_) tertunda_.prepend(ujung);
                else if (tekan) tertunda_.append(ujung);
                else e->accept();  // its press comes next, and waits too
                tanya(ditanya);
                return true;
            }
            p.tangan = p.tangan < indeks.size() ? indeks[p.tangan] : jejak_.size();
            if (!p.pindaian) {
                // A person's run: what is held goes on, then its end, where they go now.
                // Offered as a shortcut, the end waits for its press.
                if (!tekan && !tahan_.isEmpty()) return false;
                return teruskan_akhir(w, k, e, tekan, kata_run(t));
            }
            if (jejak_.last().langsung) {
                // The code is in its field already: its Enter is the field's, and so is
                // its Tab, sent on as the Enter a person would strike there.
                ujung_pindaian_ = {Qt::Key_Return, t};
                ganti_isian_kode(p.tangan);
                selesai();
                if (k->key() == Qt::Key_Tab) {
                    if (tekan) makan_lepas_ << k->key();
                    else {
                        makan_tekan_ = k->key();
                        waktu_makan_ = t;
                        e->accept();
                    }
                    ujung_dikirim_ = true;
                    if (QWidget *f = QApplication::focusWidget()) ketik(f, {}, Qt::Key_Return);
                    ujung_dikirim_ = false;
                    return true;
                }
                return false;
            }
            pindaian(p.tangan, k->key());
            makan_ujung(k, e, tekan);
            return true;
        }
        // A key that is no part of a code ends a person's typing.
        if (!tekan) {
            selesai();
            return false;
        }
        return teruskan(w, k);
    }

    TanyaKode tanya_kode_;
    std::function<bool()> bisa_tanya_;

    // The run's end waits for the lookup's answer on kode: held keys wait no more for
    // their own time, nothing goes on until the answer (or kTungguKode without one).
    void tanya(const QString &kode) {
        jam_.stop();
        susulan_ = 0;
        const quint64 nomor = ++nomor_tanya_;
        menunggu_ = nomor;
        kode_ditanya_ = kode;
        jam_jawab_.start(kTungguKode);
        tanya_kode_(kode, [this, nomor, kode](bool dikenal) { terima_jawab(nomor, kode, dikenal); });
    }
    // The answer is in: the run's end comes again and is judged by it, then the keys
    // that waited behind it, in order. An answer that comes too late is nobody's.
    void terima_jawab(quint64 nomor, const QString &kode, bool dikenal) {
        if (nomor != menunggu_) return;
        menunggu_ = 0;
        jam_jawab_.stop();
        jawaban_ = {kode, dikenal};
        putar();
        jawaban_.reset();
    }
    // Something the person did (a click) cannot wait for the answer: the run is judged
    // without it, as a person's, and its keys go on before that.
    void putus_sekarang() {
        if (menunggu_) terima_jawab(menunggu_, kode_ditanya_, false);
    }

    bool ditunggu() const { return menunggu_ != 0; }
    int jumlah_di_kotak() const { return int(di_kotak_.size()); }
    int tertahan() const { return int(tahan_.size() + tertunda_.size() + kerja_.size()) + (menunggu_ ? 1 : 0); }

    // Work typing into w sets off: now, when the key passing is known to be a person's;
    // else once the run is (only the last asked for w); never, for what a scan typed.
    void minta_kerja(QWidget *w, std::function<void()> kerja) {
        if (memulihkan_) return;
        const bool belum_pasti = dalam_kirim_ == 0 && !diputar_ && !jejak_.isEmpty() && jejak_.last().ke == w &&
                                 !jejak_.last().langsung && !jejak_.last().tertahan;
        for (qsizetype i = 0; i < kerja_.size(); ++i)
            if (kerja_[i].first == w) kerja_.remove(i--);
        if (belum_pasti) {
            kerja_.append({w, std::move(kerja)});
            tunggu(int(kTahanTangan));
            return;
        }
        kerja();
    }
    // What waits for w is done now, the run taken as a person's.
    void kerja_sekarang(const QWidget *w) {
        for (const auto &k : std::as_const(kerja_))
            if (k.first == w) {
                selesai();
                return;
            }
    }
    void lepas_semua() {
        jam_.stop();
        susulan_ = 0;
        lepas(qsizetype(tahan_.size()));
        for (Jejak &j : jejak_) j.tertahan = false;
    }

    void ketik(QWidget *w, const QString &teks, int ujung) {
        const QPointer<QWidget> asal(w);
        for (const QChar c : teks) kirim(asal, QEvent::KeyPress, kunci_untuk(c), {}, QString(c), 0, true);
        if (ujung) kirim(asal, QEvent::KeyPress, ujung, {}, ujung == Qt::Key_Tab ? QString("\t") : QString("\r"), 0, true);
    }

    // What a refused run typed is never named: it may be a card's number or a password.
    // The note says what to do.
    void tolak_di(const TujuanPindaian *t, QWidget *fokus) {
        const QString petunjuk = t && !t->petunjuk.isEmpty() ? t->petunjuk : kPetunjukTolak;
        tunjukkan_catatan_isian(fokus, "Kode tidak diterima di sini: " + petunjuk, this);
    }

private:
    struct Tahanan {
        QPointer<QWidget> ke;
        QEvent::Type jenis;
        int key;
        Qt::KeyboardModifiers mod;
        QString teks;
        unsigned long waktu;
        bool huruf;  // a character press of the run
        bool ulang = false;  // a key held down, repeating
        // A click held under a request: where in ke, and with which buttons.
        QPoint titik;
        Qt::MouseButton tombol = Qt::NoButton;
        Qt::MouseButtons tombol_tombol;
    };
    // A character of the run, in or held.
    struct Jejak {
        unsigned long waktu;
        QString teks;
        QPointer<QWidget> ke;
        bool tertahan;                  // still held: it has reached nothing
        std::function<void()> pulihkan;  // puts ke back as it was before this key
        bool langsung;                   // typed into a control that takes codes as typing
        // The same key again, passed on by the control it was typed in (a grid to the
        // editor its first key opened, a date field to its line): kept for its taking
        // back, but no character of the run.
        bool ulang = false;
    };

    // A key the platform marks as a held key's repeat that is the run's last character
    // struck again at a machine's pace: a card reader's "11" or a scanner's "00", whose
    // release and next press a loaded display read together and stamped alike. A held
    // key repeats only after a delay no machine leaves between two of its keys.
    bool dipukul_lagi(const QKeyEvent *k) const {
        if (!huruf(k) || jejak_.isEmpty()) return false;
        const Jejak &lalu = jejak_.last();
        const unsigned long t = k->timestamp();
        return lalu.teks == k->text() && t >= lalu.waktu && t - lalu.waktu <= kJedaPindaiTerlama;
    }

    bool ketukan_huruf(QWidget *w, const QKeyEvent *k) {
        const unsigned long t = k->timestamp();
        // A gap no scanner leaves ends the run before it: those keys were a person's,
        // each standing on its own, and what of them is held reaches its control now.
        if (!jejak_.isEmpty() && t > jejak_.last().waktu && t - jejak_.last().waktu > kJedaPindaiTerlama) {
            const bool ada = !tahan_.isEmpty();
            selesai();
            // They may have moved the focus (opened a grid's editor): this key goes
            // where the window system would send it now.
            if (QWidget *ke = ada ? tujuan_ketik(w) : w; ke && ke != w) {
                if (!huruf_di(ke, k)) kirim(ke, QEvent::KeyPress, k->key(), k->modifiers(), k->text(), t, false);
                return true;
            }
        }
        return huruf_di(w, k);
    }

    // A character struck into w: false when it goes in at once.
    bool huruf_di(QWidget *w, const QKeyEvent *k) {
        const unsigned long t = k->timestamp();
        Jejak j{t, k->text(), w, false, {}, false, false};
        j.ulang = !jejak_.isEmpty() && jejak_.last().waktu == t && jejak_.last().teks == j.teks && jejak_.last().ke != w;
        if (tahan_.isEmpty() && langsung(w)) {
            // Typed where codes are typed: kept only to know its end, a scanner's Tab
            // being the field's Enter.
            if (!jejak_.isEmpty() && !jejak_.last().langsung) selesai();
            j.langsung = true;
            jejak_.append(std::move(j));
            return false;
        }
        if (!jejak_.isEmpty() && jejak_.last().langsung) selesai();
        // A space in a list or grid ticks or chooses its entry: it cannot be taken back.
        const bool pilih = k->key() == Qt::Key_Space && qobject_cast<QAbstractItemView *>(w);
        if (tahan_.isEmpty() && !pilih) {
            if (const PotretIsian potret = pemotret(w)) {
                // In at once; how w was before the run's first key in it is kept.
                beruntun_ = !jejak_.isEmpty();
                bool pertama = true;
                for (const Jejak &x : std::as_const(jejak_)) pertama = pertama && x.ke != w;
                if (pertama) j.pulihkan = potret();
                jejak_.append(std::move(j));
                return false;
            }
        }
        j.tertahan = true;
        jejak_.append(std::move(j));
        simpan(w, k, true);
        tunggu(int(kTahanTangan));
        return true;
    }

    void tunggu(int ms) {
        jam_.start(ms);
        sejak_.start();
    }

    // kTahanTangan passed with no key after the last held one. A timer that fired late
    // says the program was busy: keys struck meanwhile may still wait in the queue,
    // behind this timer. They come first, a moment later, and their own times decide.
    void waktu_habis() {
        constexpr qint64 kTelat = 3;
        constexpr int kSusul = 10, kSusulTerbanyak = 5;
        if (menunggu_) return;  // the answer decides what is held
        if (sejak_.elapsed() > jam_.interval() + kTelat && susulan_ < kSusulTerbanyak) {
            ++susulan_;
            tunggu(kSusul);
            return;
        }
        lepas_semua();
        // What a key typed in at once set off waits no more: the run is a person's.
        if (!kerja_.isEmpty()) selesai();
    }

    // The run reaches nothing: what is held is dropped, and the releases still to come
    // of held presses go nowhere either.
    void lupakan_run() {
        jejak_.clear();
        kerja_.clear();
        beruntun_ = false;
        for (const Tahanan &h : std::as_const(tahan_))
            if (h.jenis == QEvent::KeyPress && ditekan(h.key)) makan_lepas_ << h.key;
        tahan_.clear();
        jam_.stop();
        susulan_ = 0;
    }

    // The Enter or Tab that ended a scan goes nowhere: its press now or,
    // read at its shortcut offer, when it comes; and its release.
    void makan_ujung(const QKeyEvent *k, QEvent *e, bool tekan) {
        if (tekan) {
            makan_lepas_ << k->key();
        } else {
            makan_tekan_ = k->key();
            waktu_makan_ = k->timestamp();
            e->accept();
        }
    }

    // The run is over as a person's: what its keys typed in at once set off is done,
    // and what is held goes on.
    void selesai() {
        putus_sekarang();
        jejak_.clear();
        beruntun_ = false;
        lakukan_kerja();
        if (!tahan_.isEmpty()) lepas_semua();
    }

    // The run is over as a person's, and k, a press that was sent to w, goes on after
    // it. Held keys that went on may have moved the focus (the first key into a grid
    // opens its editor): k goes where the window system would send it now.
    bool teruskan(QWidget *w, const QKeyEvent *k) {
        const bool ada = !tahan_.isEmpty();
        selesai();
        QWidget *ke = ada ? tujuan_ketik(w) : w;
        if (!ke || ke == w) return false;
        kirim(ke, QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->timestamp(), false);
        return true;
    }

    // The characters of the run an Enter struck at t ends: those after the last gap no
    // scanner leaves; none when the Enter itself stands on its own.
    QString kata_run(unsigned long t) const {
        QString kata;
        unsigned long lalu = t;
        for (qsizetype i = jejak_.size() - 1; i >= 0; --i) {
            if (jejak_[i].ulang) continue;
            if (lalu > jejak_[i].waktu && lalu - jejak_[i].waktu > kJedaPindaiTerlama) break;
            kata.prepend(jejak_[i].teks);
            lalu = jejak_[i].waktu;
        }
        return kata;
    }

    // The end of a person's run goes on as teruskan sends it, but an Enter that ends a
    // run of characters answers nothing: an answer is a key struck on its own. Over a
    // question, a box or a button the run's characters went nowhere (a code nobody
    // knows yet, typed at a loaded scanner's pace, is such a run), and in a list or a
    // picker the Enter picks only an entry the run's text names, as a search does.
    bool teruskan_akhir(QWidget *w, const QKeyEvent *k, QEvent *e, bool tekan, const QString &kata) {
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (!enter || kata.isEmpty()) return teruskan(w, k);
        const bool ada = !tahan_.isEmpty();
        selesai();
        QWidget *ke = ada ? tujuan_ketik(w) : w;
        if (ke && bukan_jawaban(ke, kata)) {
            makan_ujung(k, e, tekan);
            return true;
        }
        if (!ke || ke == w) return false;
        kirim(ke, QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->timestamp(), false);
        return true;
    }
    // Whether an Enter into w right after the run kata would answer, press or pick what
    // the run does not name. A field's Enter is the field's: it takes what was typed.
    bool bukan_jawaban(QWidget *w, const QString &kata) const {
        if (langsung(w)) return false;
        if (const std::optional<QString> pilih = pilihan_enter(w)) return !menamai(*pilih, kata);
        if (pemotret(w)) return false;
        if (const auto *e = qobject_cast<const QLineEdit *>(w); e && qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            return false;
        if (qobject_cast<QAbstractSpinBox *>(w)) return false;
        return true;
    }

    // Qt offers a key that a control leaves to its parents again, with the same event.
    bool diteruskan(const QKeyEvent *k, QWidget *w) {
        // The program's own application object knows the key in hand and whom it was
        // handed to first, also when input came in between (a request's turns).
        if (const auto &t = antaran_masukan().di_tangan; !t.isEmpty() && t.last().acara == k) {
            const auto *p = qobject_cast<const QWidget *>(t.last().penerima.data());
            acara_ = nullptr;
            return p && w != p && w->isAncestorOf(p);
        }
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
        beruntun_ = false;  // what the press typed is worked out by now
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

    // The run's characters as the rule reads them; indeks gets where each is in jejak_.
    QList<Ketukan> ketukan(QList<qsizetype> *indeks = nullptr) const {
        QList<Ketukan> run;
        for (qsizetype i = 0; i < jejak_.size(); ++i) {
            if (jejak_[i].ulang) continue;
            run.append({jejak_[i].waktu, false, jejak_[i].teks});
            if (indeks) indeks->append(i);
        }
        return run;
    }
    // Where in the held keys the run's first n characters end.
    qsizetype indeks_tahan(qsizetype n) const {
        qsizetype tertahan = 0;
        for (qsizetype i = 0; i < n && i < jejak_.size(); ++i) tertahan += jejak_[i].tertahan ? 1 : 0;
        for (qsizetype i = 0; i < tahan_.size(); ++i)
            if (tahan_[i].huruf && tertahan-- == 0) return i;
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
            ++dalam_kirim_;
            QCoreApplication::sendEvent(ke, &ev);
            --dalam_kirim_;
            diulang_.remove(&ev);
            if (dalam_kirim_ == 0 && !tertunda_.isEmpty()) jadwalkan_putar();
            if (!lalu_lepas || j == QEvent::KeyRelease) return;
        }
    }
    // Keys go where the platform would send them now: to the control with the focus
    // (a grid's editor once a key opened it), else to the one they were typed in.
    static QWidget *tujuan_ketik(QWidget *asal) {
        QWidget *f = QApplication::focusWidget();
        if (f && (!asal || f == asal || asal->isAncestorOf(f) || f->window() == asal->window())) return f;
        // The window they were struck at has closed since (a list whose Enter picked,
        // still at its work as they came): they go where the keyboard is now.
        if (asal && !asal->window()->isVisible()) {
            if (f) return f;
            if (QWidget *m = QApplication::activeModalWidget(); m && m->focusWidget()) return m->focusWidget();
        }
        return asal;
    }

    // Keys that waited while a key sent on was at work come, in order, as they came,
    // once the work is done and what was being read when they came has been read.
    void jadwalkan_putar() {
        if (putar_dijadwalkan_) return;
        putar_dijadwalkan_ = true;
        QTimer::singleShot(0, this, [this] {
            putar_dijadwalkan_ = false;
            putar();
        });
    }
    // A key sent on is at work while the window it was typed in is shut (a request
    // waits). Work that waits for the person instead (a picker, a box, a question it
    // opened) has a control that takes keys: they go there as the platform sends them.
    bool masih_bekerja() const {
        if (menunggu_ || tahan_antaran_) return true;
        if (dalam_kirim_ == 0) return false;
        const QWidget *f = QApplication::focusWidget();
        return !f || !f->isEnabled() || !f->window()->isEnabled();
    }
    // A key that comes while an earlier key or click's request is out (its turns handing
    // input on, from the moment it is asked for: a relayed one restarts the link and is
    // handed to it before its busy bar shows): nothing acts under the bar, and the keys
    // must come after all that key or click set off, not between its requests. A request of work
    // that waits for the person (a dialog the key opened) is that work's own: keys there
    // are held only behind input given to it.
    // A request no input set off (a timer's, as a field left by Tab or a click settles
    // what it holds) holds the input struck under it the same way, until no request is
    // out, unless a box or dialog opened since it began waits for the person. sendiri:
    // the input now is in hand (a key), or not yet (a click seen before the application).
    void tahan_di_bawah_permintaan(qsizetype sendiri) {
        const AntaranMasukan &a = antaran_masukan();
        if (!request_berjalan()) {
            // An input whose work sent a request is still at work with none out: between
            // its requests, or once a list it opened has closed (the till taking the
            // customer picked). What is struck now comes after all of that work, unless
            // something opened since it came waits for the person.
            const qsizetype n = a.di_tangan.size() - sendiri;
            for (qsizetype i = 0; i < n; ++i)
                if (di_bawah_kerja_.contains(a.di_tangan[i].nomor) && !menunggu_orang_sejak(a.di_tangan[i])) {
                    tahan_antaran_ = true;
                    pemicu_acara_ = a.di_tangan[i];
                    jam_antaran_.start();
                    return;
                }
            return;
        }
        const qsizetype n = a.di_tangan.size() - sendiri;
        if (n >= 1 && !menunggu_orang_sejak(a.di_tangan[n - 1])) {
            const AntaranMasukan::Acara &p = a.di_tangan[n - 1];
            tahan_antaran_ = true;
            pemicu_acara_ = p;
            if (p.jenis == QEvent::ShortcutOverride) didahulukan_ = {p.key, p.waktu};
            jam_antaran_.start();
            return;
        }
        if (menunggu_orang_sejak(awal_request_)) return;
        tahan_antaran_ = true;
        pemicu_acara_ = awal_request_;
        jam_antaran_.start();
    }
    // What waited for the person when the request now out began; and the inputs in hand
    // then, whose work has sent a request, until each has been handled.
    void lihat_request() {
        const bool ada = request_berjalan();
        const auto &di_tangan = antaran_masukan().di_tangan;
        if (!di_bawah_kerja_.isEmpty())
            di_bawah_kerja_.removeIf([&](quint64 x) {
                return std::none_of(di_tangan.cbegin(), di_tangan.cend(), [x](const auto &d) { return d.nomor == x; });
            });
        if (ada && !ada_request_) {
            awal_request_ = {QEvent::None, 0, 0, QApplication::activeModalWidget(), QApplication::activePopupWidget(),
                             panel_menunggu_orang(), nullptr, nullptr, false};
            for (const auto &d : di_tangan)
                if (!di_bawah_kerja_.contains(d.nomor)) di_bawah_kerja_ << d.nomor;
        }
        ada_request_ = ada;
    }

    // A click under a request: on a field it is held in its place among the keys, and
    // comes after them, so that what is typed next lands where the person clicked; on a
    // button it is refused as a command is. The request's own controls (Cancel) act.
    bool klik_di_bawah_permintaan(QObject *o, QEvent *e) {
        if (diputar_klik_) return false;
        auto *w = static_cast<QWidget *>(o);
        const QEvent::Type jenis = e->type();
        auto *m = static_cast<QMouseEvent *>(e);
        if (jenis == QEvent::MouseButtonRelease && tolak_klik_lepas_ && !m->buttons()) {
            tolak_klik_lepas_ = false;
            return true;
        }
        // A request that ended since the last look holds nothing: its held input comes
        // first, and this click is judged as the time it is struck, not as the timer last saw.
        if (jenis != QEvent::MouseButtonRelease) lihat_antaran();
        if (!tahan_antaran_ && jenis != QEvent::MouseButtonRelease) tahan_di_bawah_permintaan(0);
        if (!tahan_antaran_ || menunggu_orang_sejak(pemicu_acara_) || kendali_request(w)) {
            if (!tertunda_.isEmpty() && !masih_bekerja()) putar();
            if (jenis == QEvent::MouseButtonRelease && tolak_klik_lepas_ && !m->buttons()) {
                tolak_klik_lepas_ = false;  // its press came, released, with the keys
                return true;
            }
            return false;
        }
        if (jenis != QEvent::MouseButtonRelease && tombol_klik(w)) {
            tolak_klik_lepas_ = true;
            tolak_perintah_saat_request();
            return true;
        }
        Tahanan h{w, jenis, 0, m->modifiers(), {}, 0, false};
        h.titik = m->position().toPoint();
        h.tombol = m->button();
        h.tombol_tombol = m->buttons();
        tertunda_.append(h);
        return true;
    }
    // A held click comes where it was made, the focus given as a click gives it.
    void putar_klik(const Tahanan &x) {
        QWidget *ke = x.ke;
        if (!ke || !ke->isVisible()) return;
        if (x.jenis == QEvent::MouseButtonPress) {
            QPoint titik = x.titik;
            for (QWidget *f = ke; f; f = f->parentWidget()) {
                if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus && f->rect().contains(titik)) {
                    f->setFocus(Qt::MouseFocusReason);
                    break;
                }
                if (f->isWindow()) break;
                titik += f->pos();
            }
        }
        QMouseEvent ev(x.jenis, QPointF(x.titik), ke->mapToGlobal(QPointF(x.titik)), x.tombol, x.tombol_tombol, x.mod);
        diputar_klik_ = true;
        QCoreApplication::sendEvent(ke, &ev);
        // The button still down when the request ended: released here, and the person's
        // release when it comes does nothing more.
        const bool lepas_tertahan = std::any_of(tertunda_.cbegin(), tertunda_.cend(), [](const Tahanan &t) {
            return t.jenis == QEvent::MouseButtonRelease;
        });
        if (x.jenis != QEvent::MouseButtonRelease && !lepas_tertahan && ke) {
            QMouseEvent lepas(QEvent::MouseButtonRelease, QPointF(x.titik), ke->mapToGlobal(QPointF(x.titik)), x.tombol,
                              Qt::NoButton, x.mod);
            QCoreApplication::sendEvent(ke, &lepas);
            tolak_klik_lepas_ = true;
        }
        diputar_klik_ = false;
    }
    // The held keys come once the input that set the request off has been handled and
    // no request is out; or, when its work goes on to wait for the person (a box, a
    // question or a dialog it opened runs its own turns), to that.
    void lihat_antaran() {
        if (!tahan_antaran_ || request_berjalan()) return;
        // The dialog the input came in has closed (a customer list whose Enter picked):
        // the keys wait too for the input that opened it, still at work in the window
        // under it (the till taking the customer and moving its focus on).
        const auto &di_tangan = antaran_masukan().di_tangan;
        if (ada_pemicu() && pemicu_acara_.ada_modal && pemicu_acara_.modal && !pemicu_acara_.modal->isVisible())
            for (qsizetype i = di_tangan.size() - 1; i >= 0; --i)
                if (di_tangan[i].nomor < pemicu_acara_.nomor && di_tangan[i].modal && di_tangan[i].modal->isVisible() &&
                    dibuka_di_atas(pemicu_acara_.modal, di_tangan[i].modal)) {
                    pemicu_acara_ = di_tangan[i];
                    break;
                }
        if (ada_pemicu() && pemicu_di_tangan() && !menunggu_orang_sejak(pemicu_acara_)) return;
        tahan_antaran_ = false;
        didahulukan_.reset();
        lepas_didahulukan_ = 0;
        jam_antaran_.stop();
        putar();
    }
    // Whether the keys wait behind an input (a key or a click), not behind a request no
    // input set off: only input in hand is numbered.
    bool ada_pemicu() const { return pemicu_acara_.nomor > 0; }
    // Whether the input the keys wait behind is still being handled. Told by its number:
    // once it is done, a later input handed on as deep (a key struck before the timer
    // looked) is not it.
    bool pemicu_di_tangan() const {
        const auto &di_tangan = antaran_masukan().di_tangan;
        return std::any_of(di_tangan.cbegin(), di_tangan.cend(),
                           [n = pemicu_acara_.nomor](const AntaranMasukan::Acara &d) { return d.nomor == n; });
    }
    // Whether something opened since input came waits for the person: a modal window, a
    // popup or a question panel.
    // A dialog the input came in that has closed since (a picker whose Enter picked)
    // opened nothing: what opened since is told from when the request began.
    bool menunggu_orang_sejak(const AntaranMasukan::Acara &p) const {
        if (p.ada_modal && (!p.modal || !p.modal->isVisible()) && &p != &awal_request_)
            return menunggu_orang_sejak(awal_request_);
        const QWidget *m = QApplication::activeModalWidget();
        const QWidget *u = QApplication::activePopupWidget();
        // The window a closed dialog was opened over (the till under its customer
        // list) opened nothing since: the keys struck at the dialog wait their turn.
        const bool di_bawah = m && p.modal && !p.modal->isVisible() && dibuka_di_atas(p.modal, m);
        return (m && m != p.modal && !di_bawah) || (u && u != p.popup) || panel_menunggu_orang() > p.panel;
    }
    // Whether the window x was opened over the window m.
    static bool dibuka_di_atas(const QWidget *x, const QWidget *m) {
        for (const QWidget *w = x->parentWidget(); w; w = w->parentWidget())
            if (w->window() == m) return true;
        return false;
    }
    void putar() {
        while (!tertunda_.isEmpty() && !masih_bekerja()) {
            const Tahanan x = tertunda_.takeFirst();
            if (x.jenis == QEvent::MouseButtonPress || x.jenis == QEvent::MouseButtonRelease ||
                x.jenis == QEvent::MouseButtonDblClick) {
                putar_klik(x);
                continue;
            }
            // The control a lock took the focus from has it again, as the key was aimed there.
            if (!QApplication::focusWidget() && x.ke && !x.ke->isWindow() && x.ke->isVisible() && x.ke->isEnabled() &&
                x.ke->focusPolicy() != Qt::NoFocus)
                x.ke->setFocus(Qt::OtherFocusReason);
            QWidget *ke = dalam_kirim_ > 0 || !x.ke ? QApplication::focusWidget() : tujuan_ketik(x.ke);
            if (!ke) continue;
            QKeyEvent ev(x.jenis, x.key, x.mod, x.teks, x.ulang);
            ev.setTimestamp(x.waktu);
            const QEvent *lalu = diputar_;
            diputar_ = &ev;
            QCoreApplication::sendEvent(ke, &ev);
            diputar_ = lalu;
        }
    }

    // Work set off by keys that went in at once, now that they are a person's; keys
    // struck meanwhile wait as they do for a key sent on.
    void lakukan_kerja() {
        if (kerja_.isEmpty()) return;
        if (tahan_.isEmpty()) {
            jam_.stop();
            susulan_ = 0;
        }
        const QList<QPair<QPointer<QWidget>, std::function<void()>>> semua = std::exchange(kerja_, {});
        ++dalam_kirim_;
        for (const auto &k : semua)
            if (k.first) k.second();
        --dalam_kirim_;
        if (dalam_kirim_ == 0 && !tertunda_.isEmpty()) jadwalkan_putar();
    }

    // The first n held keys are a person's: they reach their controls, in order.
    void lepas(qsizetype n) {
        if (n <= 0) return;
        const QList<Tahanan> keluar = tahan_.mid(0, n);
        tahan_.remove(0, n);
        if (tahan_.isEmpty()) {
            jam_.stop();
            susulan_ = 0;
        }
        for (const Tahanan &h : keluar)
            if (h.ke) kirim(h.ke, h.jenis, h.key, h.mod, h.teks, h.waktu, false);
    }

    // The run's characters from the tangan-th on are a scan, ended by the key ujung;
    // those before it were a person's.
    void pindaian(qsizetype tangan, int ujung) {
        lepas(indeks_tahan(tangan));
        QString kode;
        QPointer<QWidget> asal;
        for (qsizetype i = tangan; i < jejak_.size(); ++i) {
            if (jejak_[i].ulang) continue;
            kode += jejak_[i].teks;
            if (!asal) asal = jejak_[i].ke;
        }
        // What the scan typed is taken back, the last control first; the work its keys
        // would have set off never happens.
        memulihkan_ = true;
        for (qsizetype i = jejak_.size() - 1; i >= tangan; --i)
            if (jejak_[i].pulihkan) jejak_[i].pulihkan();
        memulihkan_ = false;
        lupakan_run();
        QWidget *fokus = QApplication::focusWidget();
        if (!fokus) fokus = asal;
        if (!fokus) return;
        if (simpan_di_kotak(kode, ujung, fokus)) return;
        antar(kode, ujung, fokus);
    }

    // The code goes where a scan from fokus goes.
    void antar(const QString &kode, int ujung, QWidget *fokus) {
        TujuanPindaian *t = penentu(fokus);
        if (t && t->jenis == TujuanPindaian::Terima) {
            ketik(fokus, kode, ujung);
        } else if (t && t->jenis == TujuanPindaian::Arahkan) {
            t->tujuan(kode, fokus);
        } else {
            tolak_di(t, fokus);
        }
    }

    // A scan struck at a box or a waiting message panel: false when fokus is in neither.
    // A box over another window belongs to the control that had the keys before it.
    bool simpan_di_kotak(const QString &kode, int ujung, QWidget *fokus) {
        const bool kotak = di_kotak(fokus);
        TVDialog *panel = kotak ? nullptr : panel_di(fokus);
        if (!kotak && !panel) return false;
        QWidget *bawah = kotak ? fokus_luar_.data() : fokus;
        if (TujuanPindaian *t = wilayah_di(bawah); t && t->jenis == TujuanPindaian::Arahkan && t->menyimpan) {
            t->tujuan(kode, bawah);
            return true;
        }
        di_kotak_ << DiKotak{kode, ujung, panel};
        jam_kotak_.start();
        return true;
    }

    // The kept scans go on, in order, once no box is up and no panel they were struck
    // at waits: to the control that has the keys then, or had them last outside a box.
    void lepas_kotak() {
        if (melepas_kotak_) return;
        melepas_kotak_ = true;
        while (!di_kotak_.isEmpty()) {
            const DiKotak &k = di_kotak_.first();
            if (ada_kotak() || (k.panel && k.panel->pesan_tampil())) break;
            QWidget *fokus = QApplication::focusWidget();
            if (!fokus || di_kotak(fokus) || panel_di(fokus)) fokus = fokus_luar_;
            // The box's answer closed the window it was over: the window that is up now.
            if (!fokus || !fokus->isVisible()) fokus = jendela_kini();
            // No window is up yet: wait.
            if (!fokus) break;
            const DiKotak x = di_kotak_.takeFirst();
            antar(x.kode, x.ujung, fokus);
        }
        if (di_kotak_.isEmpty()) jam_kotak_.stop();
        melepas_kotak_ = false;
    }

    // The control of the window up now that has its keys, or the window itself.
    static QWidget *jendela_kini() {
        QWidget *m = QApplication::activeModalWidget();
        if (!m) m = QApplication::activeWindow();
        if (!m)
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->isVisible() && (t->windowType() == Qt::Window || t->windowType() == Qt::Dialog) && !di_kotak(t)) {
                    m = t;
                    break;
                }
        if (!m || !m->isVisible() || di_kotak(m)) return nullptr;
        return m->focusWidget() ? m->focusWidget() : m;
    }

    // The control that had the keys last outside any box or waiting message panel.
    void fokus_berganti(QWidget *kini) {
        if (kini && !di_kotak(kini) && !panel_di(kini)) fokus_luar_ = kini;
    }

    // A scan typed into a record's code, a card's number or a search is what the field
    // holds: what it held before (a code copied there, a card read earlier, a name
    // typed into a search) is replaced, through the field's own editing so that a bound
    // record follows. The till's item input keeps a quantity typed before it ("3*").
    void ganti_isian_kode(qsizetype tangan) {
        if (tangan >= jejak_.size()) return;
        QWidget *ke = jejak_[tangan].ke;
        QLineEdit *e = qobject_cast<QLineEdit *>(ke);
        if (auto *c = qobject_cast<QComboBox *>(ke)) e = c->lineEdit();
        if (!e || e->isReadOnly()) return;
        const QWidget *jenis = qobject_cast<QComboBox *>(e->parentWidget()) ? e->parentWidget() : e;
        const JenisIsian j = jenis_isian(jenis);
        // An area that takes an item's code as typed (terima_kode): the till's input.
        const bool wilayah = j == JenisIsian::Biasa && !tersamar(e) && langsung(e);
        if (j != JenisIsian::Kode && j != JenisIsian::Kartu && j != JenisIsian::Cari && !wilayah) return;
        QString kode;
        for (qsizetype i = tangan; i < jejak_.size(); ++i) {
            if (jejak_[i].ulang) continue;
            if (jejak_[i].ke != ke) return;  // the focus moved inside the run: left as typed
            kode += jejak_[i].teks;
        }
        if (wilayah) {
            const qsizetype ujung = e->cursorPosition(), awal = ujung - kode.size();
            if (awal > 0 && e->text().mid(awal, kode.size()) == kode) {
                const QString sebelum = e->text().left(awal);
                if (const qsizetype bintang = sebelum.indexOf('*'); bintang >= 0) kode.prepend(sebelum.left(bintang + 1));
            }
        }
        if (e->text() == kode) return;
        e->selectAll();
        e->insert(kode);
    }

    bool langsung(QWidget *w) const {
        const TujuanPindaian *t = penentu(w);
        return t && t->jenis == TujuanPindaian::Terima;
    }

    // A scan struck at a box or message panel, kept until it closes.
    struct DiKotak {
        QString kode;
        int ujung;
        QPointer<TVDialog> panel;  // the panel it was struck at; none for a box
    };
    QList<DiKotak> di_kotak_;
    QTimer jam_kotak_;
    bool melepas_kotak_ = false;
    QPointer<QWidget> fokus_luar_;

    // Every character of the run struck where no typing is taken, in an area whose
    // scans go to a destination.
    bool run_tanpa_ketikan() const {
        bool ada = false;
        for (const Jejak &j : jejak_) {
            if (j.ulang) continue;
            if (!j.ke || !tanpa_ketikan(j.ke)) return false;
            const TujuanPindaian *t = penentu(j.ke);
            if (!t || t->jenis != TujuanPindaian::Arahkan) return false;
            ada = true;
        }
        return ada;
    }

    QList<Tahanan> tahan_;
    QList<Tahanan> tertunda_;  // keys struck while a key sent on was at work
    int dalam_kirim_ = 0;      // keys being sent on now
    bool putar_dijadwalkan_ = false;
    bool tahan_antaran_ = false;  // keys wait behind an earlier input's request
    AntaranMasukan::Acara pemicu_acara_{};  // the input (or the request's start) they wait behind
    QTimer jam_antaran_;
    bool ada_request_ = false;             // a request was out at the last event
    AntaranMasukan::Acara awal_request_{};  // what waited for the person when it began
    QList<quint64> di_bawah_kerja_;        // inputs in hand whose work has sent a request
    QSet<int> tolak_lepas_;                // keys refused under a request, until released
    QSet<int> tekan_lolos_;                // keys whose press went on, until released
    bool tolak_klik_lepas_ = false;        // a click refused there, until its release
    bool diputar_klik_ = false;            // a held click coming now
    QPointer<QWidget> fokus_lalu_;         // the control that had the focus last
    std::optional<std::pair<int, unsigned long>> didahulukan_;  // a key struck before those held
    int lepas_didahulukan_ = 0;                                  // and its release, once it went
    const QEvent *diputar_ = nullptr;  // a waiting key coming now
    QList<Jejak> jejak_;  // the run so far
    QList<QPair<QPointer<QWidget>, std::function<void()>>> kerja_;  // work waiting for the run's end
    bool memulihkan_ = false;  // a scan's typing being taken back
    bool beruntun_ = false;  // the key passing now follows another of its run
    QTimer jam_;
    QTimer jam_jawab_;         // the longest the run's end waits for the lookup
    quint64 nomor_tanya_ = 0;
    quint64 menunggu_ = 0;     // the question the run's end waits for; 0: none
    QString kode_ditanya_;
    std::optional<std::pair<QString, bool>> jawaban_;  // the answer the end comes again with
    QElapsedTimer sejak_;  // when jam_ was started
    int susulan_ = 0;      // times jam_ fired late and waited a moment more
    QSet<const QEvent *> diulang_;  // keys the reader is sending on
    QSet<int> makan_lepas_;  // releases of keys that were a scan's
    int makan_tekan_ = 0;    // a scan's end read at its shortcut offer: its press comes next
    unsigned long waktu_makan_ = 0;
    const QKeyEvent *acara_ = nullptr;  // the key event seen last, and where it went
    QPointer<QWidget> penerima_;
    QEvent::Type jenis_acara_ = QEvent::None;
    int kunci_acara_ = 0;
public:
    std::pair<int, unsigned long> ujung_pindaian_{0, 0};  // the Enter that ended a scan typed into its field
    bool ujung_dikirim_ = false;  // the Enter a scan's Tab is sent on as, going now
};

PembacaPemindai *pembaca = nullptr;

}  // namespace

void pasang_pembaca_pemindai() {
    if (!pembaca) pembaca = new PembacaPemindai;
}

void pasang_kode_dikenal(TanyaKode tanya, std::function<bool()> bisa) {
    pasang_pembaca_pemindai();
    pembaca->tanya_kode_ = std::move(tanya);
    pembaca->bisa_tanya_ = std::move(bisa);
}

void terima_kode(QWidget *w, std::function<bool()> boleh) {
    tujuan_baru(w, TujuanPindaian::Terima)->boleh = std::move(boleh);
}

void arahkan_kode(QWidget *wilayah, std::function<void(const QString &, QWidget *)> tujuan, bool menyimpan) {
    TujuanPindaian *t = tujuan_baru(wilayah, TujuanPindaian::Arahkan);
    t->tujuan = std::move(tujuan);
    t->menyimpan = menyimpan;
}

void tolak_kode(QWidget *wilayah, const QString &petunjuk) {
    tujuan_baru(wilayah, TujuanPindaian::Tolak)->petunjuk = petunjuk;
}

bool teruskan_kode(QWidget *wilayah, const QString &kode, QWidget *fokus) {
    for (QWidget *w = wilayah ? wilayah->parentWidget() : nullptr; w; w = w->parentWidget()) {
        TujuanPindaian *t = tujuan_di(w);
        if (!t || t->jenis == TujuanPindaian::Terima) continue;
        if (t->jenis == TujuanPindaian::Arahkan) {
            t->tujuan(kode, fokus);
        } else {
            pasang_pembaca_pemindai();
            pembaca->tolak_di(t, fokus);
        }
        return true;
    }
    return false;
}

void pasang_pilihan_enter(QWidget *w, PilihanKini pilihan) {
    delete w->findChild<PilihanEnter *>(kNamaPilihan, Qt::FindDirectChildrenOnly);
    new PilihanEnter(w, std::move(pilihan));
}

void pasang_tanpa_ketikan(QWidget *w, std::function<bool()> tanpa) {
    delete w->findChild<TanpaKetikan *>(kNamaTanpaKetikan, Qt::FindDirectChildrenOnly);
    new TanpaKetikan(w, std::move(tanpa));
}

void pasang_potret(QWidget *w, PotretIsian potret) {
    delete w->findChild<PemotretIsian *>(kNamaPotret, Qt::FindDirectChildrenOnly);
    new PemotretIsian(w, std::move(potret));
}

void ketik_ke(QWidget *w, const QString &teks, int akhir) {
    pasang_pembaca_pemindai();
    pembaca->ketik(w, teks, akhir);
}

void lepas_ketukan_tertahan() {
    if (!pembaca) return;
    pembaca->putus_sekarang();
    pembaca->lepas_semua();
}

void kerja_ketikan(QWidget *w, std::function<void()> kerja) {
    pasang_pembaca_pemindai();
    pembaca->minta_kerja(w, std::move(kerja));
}

void kerja_ketikan_sekarang(const QWidget *w) {
    if (pembaca) pembaca->kerja_sekarang(w);
}

int ketukan_tertahan() { return pembaca ? pembaca->tertahan() : 0; }

bool pindaian_diketik_di(QWidget *w) {
    const TujuanPindaian *t = penentu(w);
    return t && t->jenis == TujuanPindaian::Terima;
}

int pindaian_di_kotak() { return pembaca ? pembaca->jumlah_di_kotak() : 0; }

bool kode_ditunggu() { return pembaca && pembaca->ditunggu(); }

bool akhir_pindaian(const QKeyEvent *k) {
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab;
    if (!pembaca || !enter) return false;
    if (k->timestamp() == 0) return pembaca->ujung_dikirim_;
    return pembaca->ujung_pindaian_.second == k->timestamp();
}
