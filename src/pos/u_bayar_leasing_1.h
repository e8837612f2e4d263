// A sale financed by a leasing company ("Pembayaran Leasing"): the company, the down
// payment and fee the customer pays now, the cash account taking them and the survey
// officer. It hands back the sale's leasing payment as one statement, which the
// save runs in the sale's request after taking back any earlier payment.
#pragma once

#include "base/money.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// A sale's leasing payment as the dialog takes it, and the statement that stores it.
struct PembayaranLeasing {
    QString kode_penjualan;
    QDate tanggal;
    QString kode_pelanggan, nama_pelanggan;
    Money jumlah_belanja, adm, panjar;
    QString kode_leasing, nama_leasing, kode_kas, petugas_survei, no_hp;
};
QString perintah_bayar_leasing(const PembayaranLeasing &b);

class Tf_bayar_leasing_1 : public QDialog {
    Q_OBJECT
public:
    explicit Tf_bayar_leasing_1(QWidget *parent = nullptr);

    // in
    QString kode_penjualan, kode_pelanggan, nama_pelanggan;
    // out
    bool leasing_ok = false;
    QString perintah_leasing, kas_leasing, jumlah_leasing;

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;  // leasing code and name
    QPushButton *Button3 = nullptr;                // "[....]"
    QLineEdit *Edit3 = nullptr;  // down payment
    QLineEdit *Edit4 = nullptr;  // admin fee
    QLineEdit *Edit5 = nullptr;  // their total
    QLineEdit *Edit6 = nullptr;  // the sale's grand total
    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit7 = nullptr, *Edit8 = nullptr;  // survey officer and phone
    QPushButton *Button1 = nullptr, *Button2 = nullptr;  // OK, Cancel

    void Button1Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void hitung_total();
    // The day of the sale's own leasing row when it has one: the row that replaces it
    // keeps it, so the cash report of that day keeps its down payment.
    QDate tanggal_leasing_;
};
