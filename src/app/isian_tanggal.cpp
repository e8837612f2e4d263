#include "app/isian_tanggal.h"

#include "app/catatan_isian.h"
#include "app/flat_panel.h"
#include "app/pembaca_pemindai.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QValidator>
#include <QWheelEvent>

#include <functional>

namespace {

constexpr QChar kBelum = u'_';       // a digit of a part not typed yet
constexpr const char *kPemilik = "isian_tanggal";  // the field's own object

struct Bagian {
    int awal, panjang;
};

// The parts of a display format ("dd/MM/yyyy"), in the order the field shows them.
QList<Bagian> bagian_dari(const QString &format) {
    QList<Bagian> out;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        int j = i;
        while (j < format.size() && format[j] == c) ++j;
        if (c == 'd' || c == 'M' || c == 'y') out << Bagian{i, j - i};
        i = j;
    }
    return out;
}

// A control that acts on a click: a button, a flat button, a panel with a click handler.
bool bertindak(QObject *o) {
    if (qobject_cast<QAbstractButton *>(o) || qobject_cast<FlatButton *>(o)) return true;
    auto *p = qobject_cast<ClickPanel *>(o);
    return p && p->on_click;
}

// The focus moved on as a window's Tab moves it, past a spin box that keeps Tab for
// its parts: to the next control in the focus chain that Tab may reach.
void lompat(QWidget *w, bool maju) {
    QWidget *ke = w;
    while ((ke = maju ? ke->nextInFocusChain() : ke->previousInFocusChain()) && ke != w) {
        if (ke->window() == w->window() && !w->isAncestorOf(ke) && !ke->focusProxy() && ke->isEnabled() &&
            ke->isVisibleTo(w->window()) && (ke->focusPolicy() & Qt::TabFocus)) {
            ke->setFocus(maju ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// The filter put on the whole program while a date field waits for what a click
// elsewhere does to it.
class Penjaga : public QObject {
public:
    Penjaga(QObject *parent, std::function<bool(QObject *, QEvent *)> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject *o, QEvent *e) override { return f_(o, e); }

private:
    std::function<bool(QObject *, QEvent *)> f_;
};

class IsianTanggal : public QObject {
public:
    explicit IsianTanggal(QDateEdit *edit)
        : QObject(edit), edit_(edit), teks_(edit->findChild<QLineEdit *>()),
          penjaga_(new Penjaga(this, [this](QObject *o, QEvent *e) { return di_tempat_lain(o, e); })) {
        setObjectName(kPemilik);
        // The date is taken when the typing is done, never from digits half typed.
        edit->setKeyboardTracking(false);
        edit->installEventFilter(this);
        if (teks_) teks_->installEventFilter(this);
        // What a scan typed into the field is taken back by the scanner reader.
        pasang_potret(edit, [this] { return potret(); });
        // A date set by the screen, the calendar or a step ends what was being typed.
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (mengambil_) return;
            selesai();
            sembunyikan_catatan();
        });
    }
    ~IsianTanggal() override { qApp->removeEventFilter(penjaga_); }

    bool di_sel = false;  // laid over a grid cell

    bool eventFilter(QObject *o, QEvent *e) override {
        if (!siap()) return false;
        switch (e->type()) {
        case QEvent::Show:
            // First among the field's filters, also those its form put on it later: its
            // Enter, Escape and command keys then act on the date the field shows.
            if (o == edit_) edit_->installEventFilter(this);
            return false;
        case QEvent::Hide:
        case QEvent::HideToParent:
            if (o == edit_ && tertunda_) kembalikan();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *m = static_cast<QMouseEvent *>(e);
            tertutup_ = false;
            if (o == teks_ && m->button() == Qt::MiddleButton) {
                // The pointer's paste is typed as the keys are.
                if (QApplication::clipboard()->supportsSelection())
                    tempel(QApplication::clipboard()->text(QClipboard::Selection));
                makan_klik_tengah_ = true;
                return true;
            }
            if (o == teks_) {
                // The part is chosen here: the line's own press would move its cursor, and
                // the spin box would read digits half typed back as a date.
                if (m->button() != Qt::LeftButton) return false;
                klik_ = teks_->cursorPositionAt(m->position().toPoint());
                return true;
            }
            // The arrows or the calendar button: they act on the date shown.
            if (!tertunda_ || selesaikan()) return false;
            makan_klik_ = true;
            perbarui_jaga();
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (o == teks_ && makan_klik_tengah_ && static_cast<QMouseEvent *>(e)->button() == Qt::MiddleButton) {
                makan_klik_tengah_ = false;
                return true;
            }
            if (o == teks_ && klik_ >= 0) {
                const int b = bagian_di(klik_);
                klik_ = -1;
                mulai(b);
                return true;
            }
            return makan_lepas_klik();
        case QEvent::MouseMove:
            // No dragging a selection across the parts.
            return o == teks_ && (static_cast<QMouseEvent *>(e)->buttons() & Qt::LeftButton);
        case QEvent::Wheel:
            tertutup_ = false;
            if (di_sel) {
                // Over a grid cell the wheel scrolls the grid, as over the other cells; it
                // never steps the date.
                if (tertunda_) selesaikan();
                e->ignore();
                return true;
            }
            return tertunda_ && !selesaikan();
        case QEvent::ContextMenu:
            if (o != edit_ && o != teks_) return false;
            menu(static_cast<QContextMenuEvent *>(e)->globalPos());
            return true;
        case QEvent::FocusIn:
            tertutup_ = false;
            makan_.clear();
            if (const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason(); r != Qt::MouseFocusReason && !tertunda_)
                QTimer::singleShot(0, this, [this, r] {
                    if (!edit_->hasFocus() || tertunda_) return;
                    // Back from the field's menu, whose Select All chose the whole date.
                    if (r == Qt::PopupFocusReason && seluruhnya_terpilih()) return;
                    // A grid cell is entered whole, as the grid's other cells are.
                    if (di_sel) pilih_seluruhnya();
                    else mulai(0);
                });
            return false;
        case QEvent::Move:
            // The cell's field moved on to another cell, keeping the focus.
            if (o == edit_ && di_sel && edit_->hasFocus())
                QTimer::singleShot(0, this, [this] {
                    if (edit_->hasFocus() && !tertunda_) pilih_seluruhnya();
                });
            return false;
        case QEvent::FocusOut: {
            const bool dikembalikan = tertunda_ && !selesaikan();
            if (dikembalikan && static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason) {
                // The click that moved the focus comes next: a button it lands on does not act.
                menunggu_klik_ = true;
                perbarui_jaga();
                QTimer::singleShot(0, this, [this] {
                    menunggu_klik_ = false;
                    perbarui_jaga();
                });
            }
            return false;
        }
        case QEvent::ShortcutOverride:
            pintasan(static_cast<QKeyEvent *>(e));
            return false;
        case QEvent::KeyPress:
            return tombol(static_cast<QKeyEvent *>(e));
        case QEvent::KeyRelease: {
            auto *k = static_cast<QKeyEvent *>(e);
            if (!makan_.contains(k->key())) return false;
            if (!k->isAutoRepeat()) makan_.remove(k->key());
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The typing as it stands, and what puts it back.
    std::function<void()> potret() {
        const QPointer<IsianTanggal> diri(this);
        const int mulai = mulai_, dari = teks_->selectionStart(), panjang = int(teks_->selectedText().size()),
                  kursor = teks_->cursorPosition();
        const QString dasar = dasar_, angka = angka_, tertulis = tertulis_, teks = teks_->text();
        const bool tertutup = tertutup_, tertunda = tertunda_, merah = merah_;
        return [=, this] {
            if (!diri) return;
            mulai_ = mulai;
            dasar_ = dasar;
            angka_ = angka;
            tertulis_ = tertulis;
            tertutup_ = tertutup;
            tertunda_ = tertunda;
            if (teks_->text() != teks) tulis(teks);
            tandai(merah);
            perbarui_jaga();
            if (panjang > 0) pilih(dari, panjang);
            else pilih(kursor, 0);
            sembunyikan_catatan();
        };
    }

    bool siap() {
        if (!teks_) return false;
        if (format_ != edit_->displayFormat()) {
            format_ = edit_->displayFormat();
            bagian_ = bagian_dari(format_);
        }
        return !bagian_.isEmpty();
    }

    // A click anywhere else in the program, while digits wait or just after they were
    // put back: the digits are settled first, and a button does not act on that click.
    bool di_tempat_lain(QObject *o, QEvent *e) {
        auto *w = qobject_cast<QWidget *>(o);  // each click also passes its window
        if (!w || w == edit_ || edit_->isAncestorOf(w)) return false;
        // Keys the person struck before the click reach the field first.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) lepas_ketukan_tertahan();
        if (e->type() == QEvent::MouseButtonRelease) return makan_lepas_klik();
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
        bool dikembalikan = menunggu_klik_;
        menunggu_klik_ = false;
        if (tertunda_) dikembalikan = !selesaikan();
        if (dikembalikan && bertindak(o)) makan_klik_ = true;
        perbarui_jaga();
        return makan_klik_;
    }
    bool makan_lepas_klik() {
        if (!makan_klik_) return false;
        makan_klik_ = false;
        perbarui_jaga();
        return true;
    }

    static bool pemisah(QChar c) { return c == '/' || c == '-' || c == '.' || c == ' '; }
    static bool dengan_pengubah(const QKeyEvent *k) {
        return k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    }
    // Digits and separators: what a date is typed with.
    static bool mengetik(const QKeyEvent *k) {
        const QString t = k->text();
        return !dengan_pengubah(k) && t.size() == 1 && (t[0].isDigit() || pemisah(t[0]));
    }
    // Any other character: no part of a date.
    static bool huruf(const QKeyEvent *k) {
        const QString t = k->text();
        return !dengan_pengubah(k) && t.size() == 1 && t[0].isPrint() && !mengetik(k);
    }
    static bool pengubah(int key) {
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
               key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
    }
    // Left and Right go between the parts; over a grid cell they go between the cells.
    bool antar_bagian(const QKeyEvent *k) const {
        return !di_sel && (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) &&
               !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    }
    static bool tab(const QKeyEvent *k) { return k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab; }
    static bool enter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
    // The keys that correct what is being typed.
    static bool koreksi(int key) {
        return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Home || key == Qt::Key_End;
    }

    // Before a key can act as a shortcut (F8 saving), the field settles its digits;
    // when they were put back, the key does not act this time.
    void pintasan(QKeyEvent *k) {
        if (makan_.contains(k->key()) || k->matches(QKeySequence::Paste)) {
            k->accept();
            return;
        }
        if (!tertunda_ || mengetik(k) || pengubah(k->key()) || antar_bagian(k) || tab(k) || koreksi(k->key())) return;
        if (k->key() == Qt::Key_Escape || huruf(k) || !selesaikan()) {
            if (k->key() != Qt::Key_Escape && !huruf(k)) makan_ << k->key();
            k->accept();  // the press comes to the field
        }
    }

    bool tombol(QKeyEvent *k) {
        const int key = k->key();
        if (makan_.contains(key)) return true;
        if (pengubah(key)) return false;
        if (k->matches(QKeySequence::Paste)) {
            tempel(QApplication::clipboard()->text());
            return true;
        }
        if (mengetik(k)) {
            if (tertutup_) return true;
            const QChar c = k->text()[0];
            if (c.isDigit()) {
                ketik(c);
            } else {
                // A separator ends the part: half typed, it is the number typed ("5/"
                // is the 5th); just filled, the cursor is already on the next one.
                const int sekarang = bagian_sekarang();
                const bool baru_penuh = !angka_.isEmpty() && !rapikan();
                pindah(sekarang + (baru_penuh ? 0 : 1));
            }
            return true;
        }
        if (antar_bagian(k) || key == Qt::Key_Home || key == Qt::Key_End) {
            tertutup_ = false;
            const int sekarang = bagian_sekarang();
            rapikan();
            if (key == Qt::Key_Home) pindah(0);
            else if (key == Qt::Key_End) pindah(int(bagian_.size()) - 1);
            else pindah(sekarang + (key == Qt::Key_Left ? -1 : 1));
            return true;
        }
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            tertutup_ = false;
            hapus(key);
            return true;
        }
        if (key == Qt::Key_Escape) {
            if (!tertunda_) return false;
            kembalikan();
            sembunyikan_catatan();
            makan_ << key;  // nor does its release reach the form
            return true;
        }
        if (tab(k)) {
            selesaikan();
            // Tab leaves the field from any part; the spin box would step through them,
            // and showing no date, it keeps Tab to itself. In a grid cell the grid
            // takes Tab on to its next cell.
            const bool maju = key == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
            if (tanpa_tanggal() && !di_sel && !di_tabel()) {
                lompat(edit_, maju);
                return true;
            }
            edit_->setCurrentSectionIndex(maju ? edit_->sectionCount() - 1 : 0);
            return false;
        }
        // A letter is no part of a date: it ends the typing as leaving does, and what
        // follows it goes nowhere until the person comes back to the field.
        if (huruf(k)) {
            selesaikan();
            tertutup_ = true;
            return true;
        }
        // Any other key (Enter, a command key, Up and Down) acts on the date the field
        // shows: digits that make no date are put back and the key does not act.
        if (!tertunda_ || selesaikan()) return false;
        makan_ << key;
        return true;
    }

    // Text put in by a paste is typed as the keys it holds are.
    void tempel(const QString &teks) {
        if (edit_->isReadOnly()) return;
        for (const QChar c : teks.trimmed()) {
            const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode();
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            tombol(&e);
        }
        // The paste is the whole of its typing: a whole date it laid is taken.
        if (tertunda_ && !teks_->text().contains(kBelum)) ambil();
    }

    // The field's own menu, where Paste types what it pastes; the entries that would
    // change the text behind the typing are left out.
    void menu(const QPoint &di) {
        QMenu *m = teks_->createStandardContextMenu();
        // The entries by their names, or by their captions where the toolkit names none.
        const auto entri = [](const QAction *a, const char *nama, const char *teks) {
            return a->objectName() == nama || a->text().section('\t', 0, 0) == QLineEdit::tr(teks);
        };
        for (QAction *a : m->actions()) {
            if (entri(a, "edit-undo", "&Undo") || entri(a, "edit-redo", "&Redo") || entri(a, "edit-cut", "Cu&t") ||
                entri(a, "edit-delete", "Delete")) {
                m->removeAction(a);
            } else if (entri(a, "select-all", "Select All")) {
                // As the select-all key: the whole date, not the part the spin box
                // narrows the line's selection to.
                disconnect(a, &QAction::triggered, teks_, nullptr);
                connect(a, &QAction::triggered, this, [this] { pilih_seluruhnya(); });
            } else if (entri(a, "edit-paste", "&Paste")) {
                a->setObjectName("edit-paste");
                a->disconnect();
                a->setEnabled(!edit_->isReadOnly() && !QApplication::clipboard()->text().isEmpty());
                connect(a, &QAction::triggered, this, [this] { tempel(QApplication::clipboard()->text()); });
            }
        }
        const QPointer<QMenu> hidup(m);
        m->exec(di);
        delete hidup.data();
    }

    // An editor a list or table view opened over one of its cells: Tab is the view's.
    bool di_tabel() const {
        QWidget *p = edit_->parentWidget();
        return p && qobject_cast<QAbstractItemView *>(p->parentWidget());
    }

    // The field shows no date: one that may be empty, at its first date.
    bool tanpa_tanggal() const { return !edit_->specialValueText().isEmpty() && edit_->date() == edit_->minimumDate(); }

    // The whole date is selected (the field's select-all, or a grid cell just entered).
    bool seluruhnya_terpilih() const {
        if (!teks_->hasSelectedText() || teks_->text().size() != format_.size()) return false;
        const int dari = teks_->selectionStart(), sampai = dari + int(teks_->selectedText().size());
        return dari <= bagian_.first().awal && sampai >= bagian_.last().awal + bagian_.last().panjang;
    }
    void pilih_seluruhnya() {
        mulai(0);
        pilih(0, int(teks_->text().size()));
    }

    // Backspace and Delete take back the last digit typed; with none typed since the
    // part was chosen, Backspace goes to the part before. A field that may show no date
    // is emptied only when its whole date is selected: a key struck to correct a part
    // never loses the date.
    void hapus(int key) {
        if (seluruhnya_terpilih() && !edit_->specialValueText().isEmpty()) {
            selesai();
            edit_->setDate(edit_->minimumDate());
            mulai(0);
            return;
        }
        if (berjalan() && !angka_.isEmpty()) {
            angka_.chop(1);
            if (angka_.isEmpty()) {
                // Back to the text the run began from; a field with no date shows its
                // empty parts again, with nothing typed.
                tulis(dasar_);
                tertulis_ = dasar_;
                tertunda_ = dasar_ != teks_tanggal() && dasar_ != bentuk_kosong();
                tandai(tertunda_ && salah(dasar_));
                perbarui_jaga();
                pilih(bagian_[mulai_].awal, bagian_[mulai_].panjang);
            } else {
                const int pos = lapiskan();
                const int bb = bagian_di(pos);
                pilih(pos, std::max(0, bagian_[bb].awal + bagian_[bb].panjang - pos));
            }
            return;
        }
        if (key == Qt::Key_Backspace && bagian_terpilih() >= 0) {
            kosongkan(bagian_terpilih());
            return;
        }
        if (key == Qt::Key_Backspace) {
            const int sekarang = bagian_sekarang();
            rapikan();
            pindah(sekarang - 1);
        }
    }

    // The part selected whole, digits shown in it; -1: none.
    int bagian_terpilih() const {
        if (!teks_->hasSelectedText() || !angka_.isEmpty()) return -1;
        for (int i = 0; i < bagian_.size(); ++i) {
            const Bagian &g = bagian_[i];
            if (teks_->selectionStart() == g.awal && teks_->selectedText().size() == g.panjang &&
                teks_->text().mid(g.awal, g.panjang) != QString(g.panjang, kBelum))
                return i;
        }
        return -1;
    }
    // Empties a part for typing it anew. The date shown is not the field's until the
    // part is typed again; left so, it is put back with its note.
    void kosongkan(int b) {
        const Bagian &g = bagian_[b];
        QString s = teks_->text();
        s.replace(g.awal, g.panjang, QString(g.panjang, kBelum));
        mulai_ = b;
        angka_.clear();
        dasar_ = s;
        tulis(s);
        tertulis_ = s;
        tertunda_ = s != bentuk_kosong();
        tandai(false);
        perbarui_jaga();
        pilih(g.awal, g.panjang);
    }

    int muat(int dari) const {
        int n = 0;
        for (int i = dari; i < bagian_.size(); ++i) n += bagian_[i].panjang;
        return n;
    }
    bool posisi_angka(int pos) const {
        for (const Bagian &b : bagian_)
            if (pos >= b.awal && pos < b.awal + b.panjang) return true;
        return false;
    }
    // The part at a cursor place: the one it lies in or ends, else the nearest.
    int bagian_di(int pos) const {
        int terdekat = 0, jarak = INT_MAX;
        for (int i = 0; i < bagian_.size(); ++i) {
            const Bagian &b = bagian_[i];
            if (pos >= b.awal && pos <= b.awal + b.panjang) return i;
            const int d = pos < b.awal ? b.awal - pos : pos - b.awal - b.panjang;
            if (d < jarak) jarak = d, terdekat = i;
        }
        return terdekat;
    }
    int bagian_sekarang() const { return bagian_di(teks_->hasSelectedText() ? teks_->selectionStart() : teks_->cursorPosition()); }

    // The text digits are laid over: what the field shows, or the shape of its format
    // with no digit typed while it shows no date (an empty date field).
    QString dasar() const {
        const QString t = teks_->text();
        if (tertunda_ || (t.size() == format_.size() && QDate::fromString(t, format_).isValid())) return t;
        return bentuk_kosong();
    }
    // The shape of the format with no digit typed.
    QString bentuk_kosong() const {
        QString kosong = format_;
        for (const Bagian &b : bagian_) kosong.replace(b.awal, b.panjang, QString(b.panjang, kBelum));
        return kosong;
    }
    // The digits shown are the ones this field laid (nothing stepped or set the date since).
    bool berjalan() const { return !dasar_.isEmpty() && teks_->text() == tertulis_; }

    // Starts typing on a part, with the part selected; a part left half typed is
    // first the number typed in it.
    void mulai(int b) {
        if (berjalan()) rapikan();
        b = std::clamp(b, 0, int(bagian_.size()) - 1);
        mulai_ = b;
        angka_.clear();
        dasar_ = dasar();
        if (teks_->text() != dasar_) tulis(dasar_);
        tertulis_ = teks_->text();
        // The spin box steps (arrows, wheel, Up and Down) the part the person is on.
        if (!tertunda_ && tanggal(tertulis_).isValid()) edit_->setCurrentSectionIndex(b);
        pilih(bagian_[b].awal, bagian_[b].panjang);
    }
    void pindah(int b) { mulai(std::clamp(b, 0, int(bagian_.size()) - 1)); }

    // The part the run's last digit went into and how many digits it has of it.
    std::pair<int, int> bagian_terakhir() const {
        int sisa = int(angka_.size()), b = mulai_;
        while (b + 1 < bagian_.size() && sisa > bagian_[b].panjang) sisa -= bagian_[b++].panjang;
        return {b, std::min(sisa, bagian_[b].panjang)};
    }
    // A part left half typed is the number typed in it: its digits right-aligned
    // behind zeros. True when there was such a part.
    bool rapikan() {
        if (angka_.isEmpty()) return false;
        const auto [b, n] = bagian_terakhir();
        const Bagian &g = bagian_[b];
        if (n >= g.panjang) return false;
        QString s = teks_->text();
        s.replace(g.awal, g.panjang, s.mid(g.awal, n).rightJustified(g.panjang, '0'));
        angka_.clear();
        dasar_.clear();
        tulis(s);
        tandai(salah(s));
        return true;
    }

    // Lays the run's digits over the text the run began from and shows them; the place
    // of the next digit.
    int lapiskan() {
        QString s = dasar_;
        int pos = bagian_[mulai_].awal;
        for (const QChar d : std::as_const(angka_)) {
            while (pos < s.size() && !posisi_angka(pos)) ++pos;
            if (pos >= s.size()) break;
            s[pos++] = d;
        }
        // The rest of a part half typed shows as not typed yet, never as old digits.
        const auto [b, n] = bagian_terakhir();
        for (int i = bagian_[b].awal + n; i < bagian_[b].awal + bagian_[b].panjang; ++i) s[i] = kBelum;
        while (pos < s.size() && !posisi_angka(pos)) ++pos;
        tertunda_ = true;
        tulis(s);
        tertulis_ = s;
        tandai(salah(s));
        perbarui_jaga();
        return pos;
    }

    // A digit typed.
    void ketik(QChar c) {
        if (seluruhnya_terpilih()) mulai(0);  // typed over the whole date: from its first part
        else if (!berjalan()) mulai(bagian_sekarang());  // after a step by the arrows, the wheel or a key
        const int penuh = muat(0);
        // A digit past a whole date goes nowhere: what ends the typing acts on the date shown.
        if (angka_.size() >= penuh) return;
        sembunyikan_catatan(true);
        angka_ += c;
        if (angka_.size() > muat(mulai_)) mulai_ = 0;  // more than fits: a whole date
        const int pos = lapiskan();
        // A whole date is taken when the typing ends, never at its last digit. One
        // that does not exist is said at once.
        if (angka_.size() == penuh && salah(teks_->text()))
            tunjukkan_catatan("Tanggal " + teks_->text() + " tidak ada");
        // The next digit's place, the rest of its part selected.
        const int bb = bagian_di(pos);
        const int akhir = bagian_[bb].awal + bagian_[bb].panjang;
        pilih(pos, std::max(0, akhir - pos));
    }

    QDate tanggal(const QString &s) const {
        const QDate d = QDate::fromString(s, format_);
        return d.isValid() && d >= edit_->minimumDate() && d <= edit_->maximumDate() ? d : QDate();
    }
    // Every digit is there and they make no date.
    bool salah(const QString &s) const { return !s.contains(kBelum) && !tanggal(s).isValid(); }

    // Makes the shown digits the field's date; false when they make none.
    bool ambil() {
        if (!tertunda_) return true;
        rapikan();
        const QString s = teks_->text();
        const QDate d = tanggal(s);
        if (!d.isValid()) return false;
        const int pos = teks_->cursorPosition();
        tertunda_ = false;
        tandai(false);
        perbarui_jaga();
        mengambil_ = true;
        edit_->setDate(d);
        mengambil_ = false;
        if (teks_->text() != s && edit_->date() == d) tulis(s);
        pilih(pos, 0);
        return true;
    }

    // The person leaves the field or acts: its digits become its date, or, when they
    // make none, the date it had comes back with a note naming what was typed. True
    // when the date was taken.
    bool selesaikan() {
        if (ambil()) {
            // The typing is over: the next digit starts anew on the part it is typed in.
            angka_.clear();
            dasar_.clear();
            return true;
        }
        const QString s = teks_->text();
        kembalikan();
        if (edit_->isVisible())
            tunjukkan_catatan("Tanggal " + s + (s.contains(kBelum) ? " belum lengkap" : " tidak ada") +
                              ", tanggal tidak diubah");
        return false;
    }

    // The text the field shows for the date it holds.
    QString teks_tanggal() const {
        const QDate d = edit_->date();
        return edit_->specialValueText().isEmpty() || d != edit_->minimumDate() ? edit_->locale().toString(d, format_)
                                                                                : edit_->specialValueText();
    }
    void kembalikan() {
        tulis(teks_tanggal());
        selesai();
        mulai(0);
    }

    void selesai() {
        tertunda_ = false;
        angka_.clear();
        dasar_.clear();
        tandai(false);
        perbarui_jaga();
    }

    // The spin box reads its text back whenever the text or its cursor moves, and
    // would take half-typed digits as its date or bend them into one (the 31st of
    // February into the 28th); what is typed is written past it and its validator.
    void tulis(const QString &s) {
        const QSignalBlocker b(teks_);
        const QPointer<const QValidator> v = teks_->validator();
        teks_->setValidator(nullptr);
        teks_->setText(s);
        teks_->setValidator(v);
    }
    void pilih(int awal, int panjang) {
        const QSignalBlocker b(teks_);
        if (panjang > 0) teks_->setSelection(awal, panjang);
        else teks_->setCursorPosition(awal);
    }

    // Digits that make no date show red.
    void tandai(bool merah) {
        if (merah && !merah_) {
            palet_ = teks_->palette();
            QPalette p = palet_;
            p.setColor(QPalette::Text, Qt::red);
            teks_->setPalette(p);
        } else if (!merah && merah_) {
            teks_->setPalette(palet_);
        }
        merah_ = merah;
    }

    // The note under the field, on its window: one for all the window's fields.
    void tunjukkan_catatan(const QString &s) { tunjukkan_catatan_isian(edit_, s, edit_); }
    // Hides this field's note, or with semua, the window's note whoever showed it.
    void sembunyikan_catatan(bool semua = false) { sembunyikan_catatan_isian(edit_, semua ? nullptr : edit_); }

    void perbarui_jaga() {
        const bool aktif = tertunda_ || menunggu_klik_ || makan_klik_;
        if (aktif == menjaga_) return;
        menjaga_ = aktif;
        if (aktif) qApp->installEventFilter(penjaga_);
        else qApp->removeEventFilter(penjaga_);
    }

    QDateEdit *edit_;
    QLineEdit *teks_;
    Penjaga *penjaga_;
    QString format_;
    QList<Bagian> bagian_;   // of format_, the field's display format
    int mulai_ = 0;          // the part this run of digits began on
    QString dasar_;          // the text the run's digits are laid over; empty: no run
    QString angka_;          // digits typed since the part was chosen
    QString tertulis_;       // the text the run last wrote
    int klik_ = -1;          // cursor place of a click in the text
    bool tertutup_ = false;  // a letter ended the typing: digits wait for the person to come back
    bool tertunda_ = false;  // the field shows typed digits its date does not hold yet
    bool menunggu_klik_ = false;  // digits were put back as a click took the focus away
    bool makan_klik_ = false;     // a click was held back: so is its release
    QSet<int> makan_;             // keys held back: so are their releases
    bool merah_ = false, menjaga_ = false, mengambil_ = false;
    bool makan_klik_tengah_ = false;  // a paste by the pointer: so is its release
    QPalette palet_;
};

}  // namespace

namespace {
IsianTanggal *isian(QDateEdit *edit) { return static_cast<IsianTanggal *>(edit->findChild<QObject *>(kPemilik, Qt::FindDirectChildrenOnly)); }
}  // namespace

void isian_tanggal_di_sel(QDateEdit *edit) {
    if (IsianTanggal *i = isian(edit)) i->di_sel = true;
}

void siapkan_isian_tanggal(QDateEdit *edit) {
    // Never the desktop's short date: a two-digit year there puts a typed day in
    // another century.
    edit->setDisplayFormat("dd/MM/yyyy");
    // The calendar takes its month and day names from the field.
    edit->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    new IsianTanggal(edit);
}
