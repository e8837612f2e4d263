// Form conveniences of the data module that need widgets.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// Every edit and date edit of the form gets the text cursor; labels, check boxes,
// combo boxes and buttons the arrow. Other controls keep theirs.
void set_standard_cursors(QWidget *form);
// The current year and the four before it, oldest first; the current year chosen.
void fill_year_list(QComboBox *box);
// The refusal of a required field left empty: "Isian "Kas" harus diisi".
QString pesan_harus_diisi(const QString &nama);
// A drop-down list whose list opens below the field instead of over it, so that
// while nothing is chosen no row of the open list stands in the field as if chosen.
void daftar_pilihan_di_bawah(QComboBox *box);
// The codes of the shop's cash accounts, in code order, for a list that takes one:
// with no account the list is empty, never the placeholder row of an empty result,
// so that nothing is booked to an account that is none.
QStringList daftar_kode_kas();
// Fills box with daftar_kode_kas(), the first chosen.
void isi_daftar_kas(QComboBox *box);
// The result name the cash account lists are read under: one without a placeholder row.
inline constexpr const char *kHasilDaftarKas = "daftar_kas";
