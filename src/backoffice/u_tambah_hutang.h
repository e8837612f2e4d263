// The payment form: one payment of a customer against up to nine of the customer's
// open credit invoices, one invoice per grid row. The code in ekode is reserved from
// showing until the form closes; F8 sends the whole payment as one request and the
// form is then emptied for the next payment under a newly reserved code.
#pragma once

#include "base/money.h"

#include <QDialog>
#include <QPointer>

class MemTable;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TVCombo;

class Tf_tambah_hutang : public QDialog {
    Q_OBJECT
public:
    explicit Tf_tambah_hutang(QWidget *parent = nullptr);

    // "PIUTANG" (receivables), the only word an opener sets; "HUTANG" selects the
    // purchase names. Any other word is taken as receivables.
    QString mode_hutang = "PIUTANG";

    // Names the mode word selects, all from a fixed list.
    QString pembelian() const;  // document table of the invoices
    QString supplier() const;   // partner column of the document table
    QString member() const;     // extra column of the payment header
    QString kolom_sisa() const;  // open-amount column of the document table

    // Header.
    QLineEdit *ekode, *esupplier, *ealamat, *eketerangan;
    QDateEdit *etanggal;
    QLabel *lnama, *Panel11, *panel_footer, *Label18;
    TVCombo *ekode_kas;
    QFrame *panelpilihkas, *panelloadingsimpan;
    QListWidget *ListBox1;
    // A customer's giro or cheque: a new one, or clearing the oldest one not cleared.
    QPushButton *bgiro, *bcairkan_giro;
    // Row 0 holds the titles, rows 1 to 9 the invoices.
    QTableWidget *s1;

    void isikan_grid(const QString &kode, const QString &tanggal, const QString &jumlah);
    // Checks the current row's paid amount and totals; false when the amount was over
    // what is open (the box said so and the cell was emptied).
    bool kalukasikan();
    Money jumlah();
    bool kode_sudah_ada(const QString &kode);
    void kosongkan_baris();
    void kode_baru_transaksi();
    void clear_form();
    // The save (F8); true when the payment was stored.
    bool simpan();
    bool grid_masih_kosong() const;

    // Text of a cell, "" when it has none.
    QString sel(int row, int col) const;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;
    void done(int r) override;

private:
    void FormShow();
    void esupplierKeyPress(int key);
    bool ekode_kasKeyPress(int key);
    void pilih_kas();
    bool s1KeyPress(QKeyEvent *k);
    bool periksa_bayar(int row);
    void s1SetEditText();
    bool cari_faktur();
    void buka_pilih_faktur();
    void tutup_pilih_faktur(bool ambil);
    void set_sel(int row, int col, const QString &text);
    Money uang(int row, int col) const;
    void atur_lebar_kolom();
    void tampilkan_grid(bool tampil);

    bool shown_once_ = false;
    bool closing_ = false;
    QPointer<QFrame> panel_faktur_;
    MemTable *tabel_faktur_ = nullptr;
};

// Makes the form in the given mode and shows it modally.
void buka_tambah_hutang(const QString &mode_hutang, QWidget *parent);
