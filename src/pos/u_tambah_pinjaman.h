// The instalment schedule of a sale paid by instalments ("Tabel Angsuran"): the
// cashier sets the rate, the number and length of the periods and the interest
// method, computes the schedule and accepts it. The schedule is only handed back:
// the sale's save stores it with the sale, so a save that stops stores none.
#pragma once

#include "pos/angsuran.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class Tf_tambah_pinjaman : public QDialog {
    Q_OBJECT
public:
    explicit Tf_tambah_pinjaman(QWidget *parent = nullptr);

    // in
    QString angsuran_kode_penjualan;
    // out
    bool angsuran_ok = false;
    QString angsuran_jangka_hari;
    JadwalAngsuran jadwal;  // as last computed; accepted when angsuran_ok

    QLineEdit *DBEdit12 = nullptr;  // amount financed, set by the opener
    QLineEdit *DBEdit13 = nullptr;  // interest %
    QLineEdit *DBEdit14 = nullptr;  // number of periods
    QComboBox *DBComboBox2 = nullptr, *DBComboBox1 = nullptr, *DBComboBox3 = nullptr;
    QDateEdit *DBDateEdit1 = nullptr;
    QLineEdit *DBEdit3 = nullptr, *DBEdit4 = nullptr, *Edit1 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QLabel *ljumpokok = nullptr, *ljumbunga = nullptr, *ljumlah = nullptr;
    QPushButton *bok = nullptr, *Button1 = nullptr, *Button2 = nullptr;
    QLabel *lsyarat = nullptr;  // says when the stored terms could not be read

    // A reopened sale's schedule starts from the terms it was stored with, computed, so
    // that LANJUTKAN takes it as it was.
    void mulai_dari(const SyaratAngsuran &s);
    // A reopened sale whose terms cannot be found again: its schedule as stored, which
    // LANJUTKAN keeps, while the amount financed is the one it was stored on; otherwise
    // the dialog says so and waits for the terms.
    void mulai_dari_tersimpan(const JadwalTersimpan &s);
    void bokClick();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void DBEdit12Change();
    // The schedule in `jadwal` into the grid and the totals; LANJUTKAN takes it.
    void tampil_jadwal();
};
