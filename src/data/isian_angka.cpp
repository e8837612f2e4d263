#include "data/isian_angka.h"

#include "base/number_format.h"
#include "data/batas_kolom.h"
#include "data/kotak_pesan.h"
#include "data/run_request.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace {

const char *const kPenanda = "isian_angka";
const char *const kNama = "nama_isian";
const char *const kDiketik = "isian_diketik";
const char *const kBaik = "isian_baik";
const char *const kTabel = "isian_tabel";
const char *const kKolom = "isian_kolom";
const char *const kTolakanKe = "isian_tolakan_ke";  // refusals so far; a box waits on the last
// Longer than any gap a scanner leaves between two keys of a code.
constexpr int kTungguKotak = 100;

void tampilkan_pesan(const TampilkanPesan &tampilkan, const QString &text) {
    if (tampilkan)
        tampilkan(text);
    else if (RequestScreen *s = request_screen())
        s->tampilkanpesan(text, 1);
}

QString teks_label(const QLabel *l) {
    QString t = l->text().trimmed();
    // Only a label with a buddy reads "&" as the mark of its shortcut ("&&" is one "&").
    if (l->buddy()) t.replace("&&", QString(QChar(0))).remove('&').replace(QChar(0), QString("&"));
    while (t.endsWith(':')) t.chop(1);
    return t.trimmed();
}

// The label before the control in the layout that holds it: the row's label of a
// form layout, the nearest label to its left in a grid or box.
QString label_di_layout(QLayout *layout, QWidget *control) {
    const int i = layout->indexOf(control);
    if (i < 0) return {};
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        auto *l = qobject_cast<QLabel *>(form->labelForField(control));
        return l ? teks_label(l) : QString();
    }
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row = 0, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(i, &row, &col, &rs, &cs);
        for (int c = col - 1; c >= 0; --c) {
            QLayoutItem *item = grid->itemAtPosition(row, c);
            if (auto *l = item ? qobject_cast<QLabel *>(item->widget()) : nullptr) return teks_label(l);
        }
        return {};
    }
    for (int j = i - 1; j >= 0; --j)
        if (auto *l = qobject_cast<QLabel *>(layout->itemAt(j)->widget())) return teks_label(l);
    return {};
}

// A layout inside layout that holds the control, searched depth first.
QLayout *layout_dengan(QLayout *layout, QWidget *control) {
    if (!layout) return nullptr;
    if (layout->indexOf(control) >= 0) return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *found = layout_dengan(layout->itemAt(i)->layout(), control)) return found;
    return nullptr;
}

// Every tab page between the control and its window comes to the front.
void tampakkan(QWidget *control) {
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget())) tabs->setCurrentWidget(w);
}

}  // namespace

void batasi_isian(QLineEdit *edit, const QString &tabel, const QString &kolom) {
    const std::optional<BatasKolom> b = batas_kolom(tabel, kolom);
    if (!b) return;
    edit->setProperty(kTabel, tabel);
    edit->setProperty(kKolom, kolom);
    if (b->panjang > 0 && edit->maxLength() != b->panjang) edit->setMaxLength(b->panjang);
}

void tandai_isian_angka(QLineEdit *edit, const QString &nama) {
    if (!nama.isEmpty()) edit->setProperty(kNama, nama);
    if (edit->property(kPenanda).toBool()) return;
    edit->setProperty(kPenanda, true);
    // Two edits may show one field; the refusal names the one typed into last.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] {
        static qint64 urutan = 0;
        edit->setProperty(kDiketik, ++urutan);
    });
}

namespace {

// The refusal of a typed text, or empty when it reads as a number or is still being
// typed. A chain ("10+5") reads level by level; an empty level is still being typed.
QString tolakan(QLineEdit *edit, const QString &text, bool rantai) {
    const QString desimal(number_separators().decimal);
    for (const QString &level : rantai ? text.split('+') : QStringList{text}) {
        if ((rantai && level.trimmed().isEmpty()) || level.trimmed() == desimal || parse_typed_amount(level)) continue;
        return typed_amount_out_of_range(level) ? pesan_terlalu_besar(text) : pesan_bukan_angka(nama_isian(edit), text);
    }
    return {};
}

CatatanBeruntun &catatan_beruntun() {
    static CatatanBeruntun c;
    return c;
}

void jaga(QLineEdit *edit, std::function<void()> hitung, const QString &nama, const TampilkanPesan &tampilkan,
          bool rantai) {
    tandai_isian_angka(edit, nama);
    edit->setProperty(kBaik, edit->text());
    const auto periksa = [edit, hitung = std::move(hitung), tampilkan, rantai](const QString &text) {
        QString tolak = tolakan(edit, text, rantai);
        if (tolak.isEmpty()) {
            try {
                if (hitung) hitung();
                edit->setProperty(kBaik, text);
                return;
            } catch (const MoneyError &) {
                tolak = pesan_terlalu_besar(text);
            } catch (const TolakanIsian &e) {
                tolak = QString::fromStdString(e.what());
            }
        }
        // Back to the last good text, which works out everything that follows it again.
        edit->setText(edit->property(kBaik).toString());
        if (sebut_saat_beruntun(edit, tolak)) {
            edit->setProperty(kTolakanKe, edit->property(kTolakanKe).toInt() + 1);
            return;
        }
        // The first key of a scanner's run is refused before anything can tell it from a
        // person's: the message waits a moment, and a next key refused in that moment
        // (noted, as a run's are) means no message at all, which would take the run's keys.
        const int ke = edit->property(kTolakanKe).toInt() + 1;
        edit->setProperty(kTolakanKe, ke);
        const QPointer<QLineEdit> isian(edit);
        QTimer::singleShot(kTungguKotak, edit, [isian, ke, tolak, tampilkan] {
            if (!isian || isian->property(kTolakanKe).toInt() != ke) return;
            if (tampilkan) {
                tampilkan(tolak);
                if (isian) isian->setFocus();
                return;
            }
            // On the field's own window: a box that opened behind a modal dialog would hold
            // the dialog up unseen.
            kotak_pesan(isian->window(), JenisKotak::Salah, isian->window()->windowTitle(), tolak);
            if (isian) isian->setFocus();
        });
    };
    QObject::connect(edit, &QLineEdit::textChanged, edit, periksa);
}

}  // namespace

void lupakan_tolakan(QLineEdit *edit) { edit->setProperty(kTolakanKe, edit->property(kTolakanKe).toInt() + 1); }

void pasang_catatan_beruntun(CatatanBeruntun catatan) { catatan_beruntun() = std::move(catatan); }

bool sebut_saat_beruntun(QLineEdit *edit, const QString &teks) {
    return catatan_beruntun() && catatan_beruntun()(edit, teks);
}

void jaga_isian_uang(QLineEdit *edit, std::function<void()> hitung, const QString &nama,
                     const TampilkanPesan &tampilkan) {
    jaga(edit, std::move(hitung), nama, tampilkan, false);
}

void jaga_isian_persen_bertingkat(QLineEdit *edit, std::function<void()> hitung, const QString &nama,
                                  const TampilkanPesan &tampilkan) {
    jaga(edit, std::move(hitung), nama, tampilkan, true);
}

QString nama_isian(QWidget *control) {
    const QString nama = control->property(kNama).toString();
    if (!nama.isEmpty()) return nama;
    // A control inside a small box of its own (an edit with a button beside it) has
    // its caption beside the box.
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        if (QLayout *l = parent ? layout_dengan(parent->layout(), w) : nullptr) {
            const QString t = label_di_layout(l, w);
            if (!t.isEmpty()) return t;
        }
    }
    return control->objectName();
}

QString pesan_bukan_angka(const QString &nama, const QString &teks) {
    return "Isian \"" + nama + "\" harus berupa angka, bukan \"" + teks + "\"";
}

QString pesan_terlalu_besar(const QString &teks) { return "Angka terlalu besar : " + teks; }

namespace {

// The refusal of a number field's text, or empty when it reads as a number its
// column holds.
QString tolakan_isian(QLineEdit *e) {
    const QString tabel = e->property(kTabel).toString();
    const std::optional<BatasKolom> b =
        tabel.isEmpty() ? std::nullopt : batas_kolom(tabel, e->property(kKolom).toString());
    const std::optional<Money> nilai = parse_typed_amount(e->text());
    // A number past the range of money is past every number column too.
    if (!nilai && b && b->angka && typed_amount_out_of_range(e->text()))
        return pesan_di_luar_kolom(nama_isian(e), e->text(), *b);
    if (!nilai) return pesan_bukan_angka(nama_isian(e), e->text());
    return !b || b->muat(*nilai) ? QString() : pesan_di_luar_kolom(nama_isian(e), e->text(), *b);
}

}  // namespace

bool periksa_isian_angka(QWidget *form, const TampilkanPesan &tampilkan) {
    QLineEdit *e = nullptr;
    QString tolak;
    for (QLineEdit *c : form->findChildren<QLineEdit *>()) {
        if (!c->property(kPenanda).toBool()) continue;
        if (e && c->property(kDiketik).toLongLong() <= e->property(kDiketik).toLongLong()) continue;
        if (const QString t = tolakan_isian(c); !t.isEmpty()) {
            e = c;
            tolak = t;
        }
    }
    if (e) {
        // Focused before the message, so that closing the message returns to it.
        tampakkan(e);
        e->setFocus();
        e->selectAll();
        tampilkan_pesan(tampilkan, tolak);
        e->setFocus();
        e->selectAll();
        return false;
    }
    return true;
}

bool periksa_sel_angka(QTableWidget *grid, const SelDipakai &dipakai, const TampilkanPesan &tampilkan,
                       const QString &tabel, const KolomSel &kolom) {
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem *i = grid->item(r, c);
            if (!i || (dipakai && !dipakai(r, c))) continue;
            const std::optional<Money> nilai = parse_typed_amount(i->text());
            const std::optional<BatasKolom> b =
                nilai && kolom && !tabel.isEmpty() ? batas_kolom(tabel, kolom(c)) : std::nullopt;
            if (nilai && (!b || b->muat(*nilai))) continue;
            const QTableWidgetItem *judul = grid->horizontalHeaderItem(c);
            const QString nama = (judul ? judul->text() : QString::number(c + 1)) + " baris " + QString::number(r + 1);
            // Moving the cursor may close a cell editor, which can replace the item.
            const QString teks = i->text();
            tampakkan(grid);
            grid->setCurrentCell(r, c);
            grid->setFocus();
            tampilkan_pesan(tampilkan, nilai ? pesan_di_luar_kolom(nama, teks, *b) : pesan_bukan_angka(nama, teks));
            grid->setFocus();
            return false;
        }
    return true;
}
