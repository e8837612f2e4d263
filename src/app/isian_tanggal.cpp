#include "app/isian_tanggal.h"

#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

namespace {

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

class IsianTanggal : public QObject {
public:
    explicit IsianTanggal(QDateEdit *edit)
        : QObject(edit), edit_(edit), teks_(edit->findChild<QLineEdit *>()) {
        // The date is taken when the typing is done, never from digits half typed.
        edit->setKeyboardTracking(false);
        edit->installEventFilter(this);
        if (teks_) teks_->installEventFilter(this);
        // A date set by the screen or the calendar ends what was being typed.
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (!mengambil_) selesai();
        });
    }
    ~IsianTanggal() override { jaga(false); }

    bool eventFilter(QObject *o, QEvent *e) override {
        if (!teks_) return false;
        if (format_ != edit_->displayFormat()) {
            format_ = edit_->displayFormat();
            bagian_ = bagian_dari(format_);
        }
        if (bagian_.isEmpty()) return false;
        const bool milik = o == edit_ || o == teks_;
        switch (e->type()) {
        case QEvent::Show:
            // First among the field's filters, also those its form put on it later: its
            // Enter, Escape and command keys then act on the date the field shows.
            if (o == edit_) edit_->installEventFilter(this);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!milik && !di_dalam(o)) return tertunda_ && !ambil();  // a click elsewhere
            if (o == teks_) {
                klik_ = teks_->cursorPositionAt(static_cast<QMouseEvent *>(e)->position().toPoint());
                return false;
            }
            return o == edit_ && tertunda_ && !ambil();  // the calendar's button
        case QEvent::MouseButtonRelease:
            if (o == teks_ && klik_ >= 0) {
                const int b = bagian_di(klik_);
                klik_ = -1;
                mulai(b);
            }
            return false;
        case QEvent::FocusIn:
            if (milik && static_cast<QFocusEvent *>(e)->reason() != Qt::MouseFocusReason && !tertunda_)
                QTimer::singleShot(0, this, [this] {
                    if (edit_->hasFocus() && !tertunda_) mulai(0);
                });
            return false;
        case QEvent::FocusOut:
            return milik && keluar(static_cast<QFocusEvent *>(e)->reason());
        case QEvent::ShortcutOverride:
            // A shortcut (F8 saving) waits until the field holds what it shows.
            if (milik && tertunda_ && !mengetik(static_cast<QKeyEvent *>(e)) && !ambil()) e->accept();
            return false;
        case QEvent::KeyPress:
            return milik && tombol(static_cast<QKeyEvent *>(e));
        default:
            return false;
        }
    }

private:
    static bool pemisah(QChar c) { return c == '/' || c == '-' || c == '.' || c == ' '; }
    static bool mengetik(const QKeyEvent *k) {
        const QString t = k->text();
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        return t.size() == 1 && (t[0].isDigit() || pemisah(t[0]));
    }

    bool tombol(QKeyEvent *k) {
        if (mengetik(k)) {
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
        switch (k->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) break;
            {
                const int sekarang = bagian_sekarang();
                rapikan();
                pindah(sekarang + (k->key() == Qt::Key_Left ? -1 : 1));
            }
            return true;
        case Qt::Key_Escape:
            if (!tertunda_) break;
            kembalikan();
            return true;
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            return false;
        default:
            break;
        }
        // Any other key (Enter, Tab, a command key, stepping with Up and Down) works on
        // the date the field shows; digits that make no date hold it back.
        return tertunda_ && !ambil();
    }

    // Leaving the field takes the date typed; digits that make no date keep the person
    // in it, except when another window takes over, which puts the date back.
    bool keluar(Qt::FocusReason alasan) {
        if (!tertunda_ || ambil()) return false;
        if (alasan == Qt::ActiveWindowFocusReason || alasan == Qt::PopupFocusReason || !edit_->isVisible()) {
            kembalikan();
            return false;
        }
        // Back into the field once the click is over, the digits in view as typed and
        // the note beside them (a click closes notes shown before it).
        const QString s = teks_->text();
        QTimer::singleShot(0, this, [this, s] {
            if (!edit_->isVisible() || !tertunda_) return;
            edit_->setFocus(Qt::OtherFocusReason);
            tulis(s);
            tandai(true, true);
        });
        return true;
    }

    bool di_dalam(QObject *o) const {
        for (auto *w = qobject_cast<QWidget *>(o); w; w = w->parentWidget())
            if (w == edit_) return true;
        return false;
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

    // The text digits are laid over: what the field shows, or zeros in the shape of
    // its format while it shows no date (an empty date field).
    QString dasar() const {
        const QString f = edit_->displayFormat(), t = teks_->text();
        if (t.size() == f.size() && QDate::fromString(t, f).isValid()) return t;
        if (tertunda_) return t;
        QString nol = f;
        for (const Bagian &b : bagian_) nol.replace(b.awal, b.panjang, QString(b.panjang, '0'));
        return nol;
    }

    // Starts typing on a part, with the part selected.
    void mulai(int b) {
        b = std::clamp(b, 0, int(bagian_.size()) - 1);
        mulai_ = b;
        angka_.clear();
        dasar_ = dasar();
        if (teks_->text() != dasar_) tulis(dasar_);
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
        tulis(s);
        tandai(!tanggal(s).isValid(), false);
        return true;
    }

    void ketik(QChar c) {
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
        while (pos < s.size() && !posisi_angka(pos)) ++pos;
        tertunda_ = true;
        tulis(s);
        tandai(!tanggal(s).isValid(), false);
        jaga(true);
        if (angka_.size() == penuh) ambil();
        // The next digit's place, the rest of its part selected.
        const int b = bagian_di(pos);
        const int akhir = bagian_[b].awal + bagian_[b].panjang;
        pilih(pos, std::max(0, akhir - pos));
    }

    QDate tanggal(const QString &s) const {
        const QDate d = QDate::fromString(s, edit_->displayFormat());
        return d.isValid() && d >= edit_->minimumDate() && d <= edit_->maximumDate() ? d : QDate();
    }

    // Makes the shown digits the field's date; false (and the note shown) when they
    // make none.
    bool ambil() {
        if (!tertunda_) return true;
        rapikan();
        const QString s = teks_->text();
        const QDate d = tanggal(s);
        if (!d.isValid()) {
            tandai(true, true);
            return false;
        }
        const int pos = teks_->cursorPosition();
        mengambil_ = true;
        edit_->setDate(d);
        mengambil_ = false;
        tertunda_ = false;
        tandai(false, false);
        jaga(false);
        if (teks_->text() != s && edit_->date() == d) tulis(s);
        pilih(pos, 0);
        return true;
    }

    void kembalikan() {
        const QDate d = edit_->date();
        const QString s = edit_->specialValueText().isEmpty() || d != edit_->minimumDate()
                              ? edit_->locale().toString(d, edit_->displayFormat())
                              : edit_->specialValueText();
        tulis(s);
        selesai();
        mulai(0);
    }

    void selesai() {
        tertunda_ = false;
        angka_.clear();
        tandai(false, false);
        jaga(false);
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

    // Digits that make no date show red; when they hold something back, a note says so.
    void tandai(bool salah, bool catatan) {
        if (salah && !merah_) {
            palet_ = teks_->palette();
            QPalette p = palet_;
            p.setColor(QPalette::Text, Qt::red);
            teks_->setPalette(p);
        } else if (!salah && merah_) {
            teks_->setPalette(palet_);
            QToolTip::hideText();
        }
        merah_ = salah;
        if (catatan)
            QToolTip::showText(teks_->mapToGlobal(QPoint(0, teks_->height())),
                               "Tanggal " + teks_->text() + " tidak ada", teks_);
    }

    // While typed digits wait, a click anywhere in the program first takes them.
    void jaga(bool aktif) {
        if (aktif == menjaga_) return;
        menjaga_ = aktif;
        if (aktif) qApp->installEventFilter(this);
        else qApp->removeEventFilter(this);
    }

    QDateEdit *edit_;
    QLineEdit *teks_;
    QString format_;
    QList<Bagian> bagian_;  // of format_, the field's display format
    int mulai_ = 0;         // the part this run of digits began on
    QString dasar_;         // the text the run's digits are laid over
    QString angka_;         // digits typed since the part was chosen
    int klik_ = -1;         // cursor place of a click in the text
    bool tertunda_ = false;  // the field shows typed digits its date does not hold yet
    bool merah_ = false, menjaga_ = false, mengambil_ = false;
    QPalette palet_;
};

}  // namespace

void siapkan_isian_tanggal(QDateEdit *edit) {
    // The calendar takes its month and day names from the field.
    edit->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    new IsianTanggal(edit);
}
