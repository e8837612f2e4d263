#include "app/isian_tanggal.h"

#include "app/flat_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QValidator>

#include <functional>

namespace {

constexpr QChar kBelum = u'_';       // a digit of a part not typed yet
constexpr int kLamaCatatan = 6000;  // ms the note stays in view
constexpr const char *kPemilik = "isian_tanggal";  // the note's property: the field it speaks of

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
        // The date is taken when the typing is done, never from digits half typed.
        edit->setKeyboardTracking(false);
        edit->installEventFilter(this);
        if (teks_) teks_->installEventFilter(this);
        // A date set by the screen, the calendar or a step ends what was being typed.
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (mengambil_) return;
            selesai();
            sembunyikan_catatan();
        });
    }
    ~IsianTanggal() override { qApp->removeEventFilter(penjaga_); }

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
            return tertunda_ && !selesaikan();
        case QEvent::FocusIn:
            tertutup_ = false;
            makan_.clear();
            if (static_cast<QFocusEvent *>(e)->reason() != Qt::MouseFocusReason && !tertunda_)
                QTimer::singleShot(0, this, [this] {
                    if (edit_->hasFocus() && !tertunda_) mulai(0);
                });
            return false;
        case QEvent::FocusOut:
            if (tertunda_ && !selesaikan() && static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason) {
                // The click that moved the focus comes next: a button it lands on does not act.
                menunggu_klik_ = true;
                perbarui_jaga();
                QTimer::singleShot(0, this, [this] {
                    menunggu_klik_ = false;
                    perbarui_jaga();
                });
            }
            return false;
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
    static bool antar_bagian(const QKeyEvent *k) {
        return (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) &&
               !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    }
    static bool tab(const QKeyEvent *k) { return k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab; }

    // Before a key can act as a shortcut (F8 saving), the field settles its digits;
    // when they were put back, the key does not act this time.
    void pintasan(QKeyEvent *k) {
        if (makan_.contains(k->key())) {
            k->accept();
            return;
        }
        if (!tertunda_ || mengetik(k) || pengubah(k->key()) || antar_bagian(k) || tab(k)) return;
        if (k->key() == Qt::Key_Escape || huruf(k) || !selesaikan()) {
            if (k->key() != Qt::Key_Escape && !huruf(k)) makan_ << k->key();
            k->accept();  // the press comes to the field
        }
    }

    bool tombol(QKeyEvent *k) {
        const int key = k->key();
        if (makan_.contains(key)) return true;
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
        if (pengubah(key)) return false;
        if (antar_bagian(k)) {
            tertutup_ = false;
            const int sekarang = bagian_sekarang();
            rapikan();
            pindah(sekarang + (key == Qt::Key_Left ? -1 : 1));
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
            // Tab leaves the field from any part; the spin box would step through them.
            const bool maju = key == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
            edit_->setCurrentSectionIndex(maju ? edit_->sectionCount() - 1 : 0);
            return false;
        }
        if (huruf(k)) {
            // A code scanned into the field: the typing ends as when leaving, and the
            // rest of the code does not go into the date.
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

    void ketik(QChar c) {
        sembunyikan_catatan(true);
        if (!berjalan()) mulai(bagian_sekarang());  // after a step by the arrows, the wheel or a key
        const int penuh = muat(0);
        if (angka_.size() >= penuh) {  // a whole date was typed: this digit begins the next
            dasar_ = dasar();
            mulai_ = 0;
            angka_.clear();
        }
        angka_ += c;
        if (angka_.size() > muat(mulai_)) mulai_ = 0;  // more than fits: a whole date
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
        if (angka_.size() == penuh && !ambil()) tunjukkan_catatan("Tanggal " + s + " tidak ada");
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
        if (ambil()) return true;
        const QString s = teks_->text();
        kembalikan();
        if (edit_->isVisible())
            tunjukkan_catatan("Tanggal " + s + (s.contains(kBelum) ? " belum lengkap" : " tidak ada") +
                              ", tanggal tidak diubah");
        return false;
    }

    void kembalikan() {
        const QDate d = edit_->date();
        const QString s = edit_->specialValueText().isEmpty() || d != edit_->minimumDate()
                              ? edit_->locale().toString(d, format_)
                              : edit_->specialValueText();
        tulis(s);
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

    // The note under the field, on its window so that no panel cuts it: one for all
    // the window's date fields. Clicks go through it; it stays a few seconds, until a
    // date is typed again.
    QLabel *catatan() const { return edit_->window()->findChild<QLabel *>(kNamaCatatanTanggal, Qt::FindDirectChildrenOnly); }
    void tunjukkan_catatan(const QString &s) {
        QWidget *w = edit_->window();
        QLabel *c = catatan();
        if (!c) {
            c = new QLabel(w);
            c->setObjectName(kNamaCatatanTanggal);
            c->setAttribute(Qt::WA_TransparentForMouseEvents);
            c->setStyleSheet("QLabel { background: #ffffe1; color: #c00000; border: 1px solid #c00000; padding: 2px 4px; }");
            // Its own clock: a field in a grid cell is gone before the note is read.
            auto *jam = new QTimer(c);
            jam->setSingleShot(true);
            connect(jam, &QTimer::timeout, c, &QWidget::hide);
        }
        c->setProperty(kPemilik, QVariant::fromValue<QObject *>(edit_));
        c->setText(s);
        c->adjustSize();
        QPoint p = edit_->mapTo(w, QPoint(0, edit_->height() + 2));
        if (p.y() + c->height() > w->height()) p.setY(edit_->mapTo(w, QPoint(0, 0)).y() - c->height() - 2);
        p.setX(std::clamp(p.x(), 0, std::max(0, w->width() - c->width())));
        c->move(p);
        c->show();
        c->raise();
        c->findChild<QTimer *>()->start(kLamaCatatan);
    }
    // Hides this field's note, or with semua, the window's note whichever field showed it.
    void sembunyikan_catatan(bool semua = false) {
        QLabel *c = catatan();
        if (c && (semua || c->property(kPemilik).value<QObject *>() == edit_)) c->hide();
    }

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
    bool tertunda_ = false;  // the field shows typed digits its date does not hold yet
    bool tertutup_ = false;  // a letter ended the typing: digits wait for the person to come back
    bool menunggu_klik_ = false;  // digits were put back as a click took the focus away
    bool makan_klik_ = false;     // a click was held back: so is its release
    QSet<int> makan_;             // keys held back: so are their releases
    bool merah_ = false, menjaga_ = false, mengambil_ = false;
    QPalette palet_;
};

}  // namespace

void siapkan_isian_tanggal(QDateEdit *edit) {
    // Never the desktop's short date: a two-digit year there puts a typed day in
    // another century.
    edit->setDisplayFormat("dd/MM/yyyy");
    // The calendar takes its month and day names from the field.
    edit->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    new IsianTanggal(edit);
}
