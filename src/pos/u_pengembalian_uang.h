// The tender dialog of a cash sale: the amount received and the change, and in its
// advanced view a bank or card with its charge, a card number and holder and a cash
// out. A short payment may become a down payment with the rest as a receivable (the
// down-payment dialog). Results go into the sales form's public fields.
#pragma once

#include "base/money.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Tf_tambah_penjualan;

class Tf_pengembalian_uang : public QDialog {
    Q_OBJECT
public:
    explicit Tf_pengembalian_uang(Tf_tambah_penjualan *form);

    Money total_tagihan;     // in: the amount due
    bool bayar_ok = false;   // out: the payment was confirmed

    QFrame *layar1, *layar2;
    QLineEdit *lllltotal, *lbayar, *lkembali;
    QLabel *lqty;
    QLineEdit *Edit1, *ecc, *ecn, *Edit2, *etotal, *ebeban, *ejumbeban, *egrandotal;
    QComboBox *ebank;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override {}  // Esc is handled on its release

private:
    void lbayarChange();
    void Edit1Change();
    void ebankChange();
    // The card charge of this percentage on the sale: its amount, the totals with it and
    // what is due now.
    void terapkan_beban(const QString &persen);
    // The stored charge of the card that paid a reopened sale's down payment.
    QString persen_uang_muka() const;
    void hitung_ulang_kembali();
    void konfirmasi();
    // Esc: nothing paid, the sale without the charge the tender put on it.
    void batal();
    void pindah(QObject *from);
    void tampil_layar(bool advance);

    Tf_tambah_penjualan *f_;
    Money selisih_bayar_;
    bool bank_dipilih_ = false;  // the cashier chose the bank in the advanced view
};

class Tf_pembayaran_dp : public QDialog {
    Q_OBJECT
public:
    explicit Tf_pembayaran_dp(Tf_tambah_penjualan *form);

    QDate tanggal_penjualan_dp;
    bool dp_ok = false;

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QDateEdit *DateEdit1;
    QComboBox *ComboBox1;
    QPushButton *Button1, *Button2, *Button3;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Edit1Change();
    void DateTimePicker1Change();
    void Button1Click();
    bool Button3Click();
    // Says a customer who can owe the rest is needed.
    void minta_pelanggan();

    Tf_tambah_penjualan *f_;
    bool sedang_menulis_ = false;
};
