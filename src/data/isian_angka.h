// Number fields: line edits whose text must read as a number before a form saves.
// Text that is no number is refused with a message naming the field, never cut to
// its leading digits nor stored as 0.
#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class QLineEdit;
class QTableWidget;
class QWidget;

// Thrown by a field's work-out to refuse the typed text; what() is the message shown.
class TolakanIsian : public std::runtime_error {
public:
    explicit TolakanIsian(const QString &pesan) : std::runtime_error(pesan.toStdString()) {}
};

// Shows a refusal; the default is the request screen's error box.
using TampilkanPesan = std::function<void(const QString &)>;

// Marks an edit as a number field. An edit bound to a numeric field is one already.
// nama: how the message names it; by default the caption beside it.
void tandai_isian_angka(QLineEdit *edit, const QString &nama = {});
// Ties an edit to the column its text is stored in: an edit of a text column takes
// no more characters than the column holds; a number field is refused when its
// number is past the column's range. A column the schema does not know ties nothing.
void batasi_isian(QLineEdit *edit, const QString &tabel, const QString &kolom);
// An amount field that only ever holds an amount, checked as it is typed. Text that
// is no number, a number past the range of money, or one that takes what hitung
// works out from it past that range (hitung throws MoneyError) is refused with a
// message ("Angka terlalu besar : <text>", or the field's refusal), as is one hitung
// refuses for a reason of its own (it throws TolakanIsian with the message); the field goes
// back to its last good text; hitung runs after every good change. Empty text and a
// lone decimal separator are still being typed and count as good. The message goes to
// tampilkan, by default a box on the field's own window.
void jaga_isian_uang(QLineEdit *edit, std::function<void()> hitung, const QString &nama = {},
                     const TampilkanPesan &tampilkan = {});
// The same for a chain of percentages ("10+5"): each level between the plus signs is
// checked as an amount.
void jaga_isian_persen_bertingkat(QLineEdit *edit, std::function<void()> hitung, const QString &nama = {},
                                  const TampilkanPesan &tampilkan = {});
// While keys come into a field at a scanner's pace, a refusal of what they typed is
// said without a box that would take the keys after it: the scanner reader sets how
// (a note under the field), answering false when the keys are not such a run.
using CatatanBeruntun = std::function<bool(QLineEdit *edit, const QString &teks)>;
void pasang_catatan_beruntun(CatatanBeruntun catatan);
// A form that checks its own number field says a refusal through this first: true when
// the keys were such a run and the note said it.
bool sebut_saat_beruntun(QLineEdit *edit, const QString &teks);
// Keys taken back from the field (a scan's): a refusal of them still waiting to be
// said is dropped.
void lupakan_tolakan(QLineEdit *edit);

// The caption the user reads beside a control ("Harga Jual"), or its object name.
QString nama_isian(QWidget *control);
// The refusal of a field: "Isian "Harga Jual" harus berupa angka, bukan "12x00"".
QString pesan_bukan_angka(const QString &nama, const QString &teks);
// The refusal of a number past the range of money: "Angka terlalu besar : 99999...".
QString pesan_terlalu_besar(const QString &teks);

// True when every number field of the form reads as a number within its column.
// Otherwise shows the refusal of the one typed into last of those that do not,
// brings it into view with its text selected, and answers false.
bool periksa_isian_angka(QWidget *form, const TampilkanPesan &tampilkan = {});
// The same for the cells of a grid that dipakai picks (every cell when empty); the
// message names the column's title and the row. With a table, kolom names the column
// of it that a grid column goes into, and a number past that column is refused too.
using SelDipakai = std::function<bool(int baris, int kolom)>;
using KolomSel = std::function<QString(int kolom)>;
bool periksa_sel_angka(QTableWidget *grid, const SelDipakai &dipakai, const TampilkanPesan &tampilkan = {},
                       const QString &tabel = {}, const KolomSel &kolom = {});
