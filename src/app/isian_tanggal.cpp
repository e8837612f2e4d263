#include "app/isian_tanggal.h"

#include <QDateEdit>
#include <algorithm>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The nearest date the field can show for typed digits that are no date: day and
// month brought into their range, the date into the field's own.
QDate tanggal_terdekat(const QString &teks, const QDateEdit *edit) {
    const QString f = edit->displayFormat();
    const auto angka = [&](QChar c) {
        const qsizetype i = f.indexOf(QString(c) + c);
        const qsizetype n = c == 'y' ? 4 : 2;
        return i < 0 ? -1 : teks.mid(i, n).toInt();
    };
    const int tahun = angka('y'), bulan = std::clamp(angka('M'), 1, 12);
    if (tahun < 1) return edit->date();
    const QDate awal(tahun, bulan, 1);
    const QDate d(tahun, bulan, std::clamp(angka('d'), 1, awal.daysInMonth()));
    return std::clamp(d, edit->minimumDate(), edit->maximumDate());
}

class KetikTanggal : public QObject {
public:
    explicit KetikTanggal(QDateEdit *edit) : QObject(edit), edit_(edit), teks_(edit->findChild<QLineEdit *>()) {
        QObject::connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (!menulis_) tertunda_.clear();
        });
    }

    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::FocusOut) tertunda_.clear();
        if (e->type() != QEvent::KeyPress || !teks_) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        const QString t = k->text();
        if (t.size() != 1 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            tertunda_.clear();
            return false;
        }
        QString s = teks_->text();
        if (!tertunda_.isEmpty() && s == tampil_) s = tertunda_;
        int pos = teks_->hasSelectedText() ? teks_->selectionStart() : teks_->cursorPosition();
        const auto lewati_pemisah = [&] {
            while (pos < s.size() && !s[pos].isDigit()) ++pos;
        };
        if (t[0].isDigit()) {
            lewati_pemisah();
            if (pos < s.size()) {
                s[pos++] = t[0];
                lewati_pemisah();
                tulis(s, pos);
            }
            return true;
        }
        // A separator goes on to the next part, unless the cursor has just come to it.
        if (t[0].isPunct()) {
            if (pos > 0 && pos <= s.size() && s[pos - 1].isDigit()) {
                while (pos < s.size() && s[pos].isDigit()) ++pos;
                lewati_pemisah();
            }
            teks_->setCursorPosition(pos);
            return true;
        }
        tertunda_.clear();
        return false;
    }

private:
    void tulis(const QString &s, int pos) {
        const QDate d = QDate::fromString(s, edit_->displayFormat());
        const bool tanggal = d.isValid() && d >= edit_->minimumDate() && d <= edit_->maximumDate();
        menulis_ = true;
        edit_->setDate(tanggal ? d : tanggal_terdekat(s, edit_));
        menulis_ = false;
        tertunda_ = tanggal ? QString() : s;
        tampil_ = teks_->text();
        teks_->setCursorPosition(pos);
    }

    QDateEdit *edit_;
    QLineEdit *teks_;
    QString tertunda_, tampil_;  // typed digits that are no date yet, and what the field shows for them
    bool menulis_ = false;
};

}  // namespace

void siapkan_isian_tanggal(QDateEdit *edit) {
    // The calendar takes its month and day names from the field.
    edit->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    edit->installEventFilter(new KetikTanggal(edit));
}
