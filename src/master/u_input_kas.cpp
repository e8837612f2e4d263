/*
 * Builds the cash-account form, supplies the query that finds an account code already taken, and
 * sets on showing whether the code can be typed.
 */
#include "master/u_input_kas.h"

#include "base/sql_quote.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

Tf_input_kas::Tf_input_kas(QWidget *parent) : TInputForm(parent, "Kas", false) {
    setObjectName("f_input_kas");
    resize(641, 369);
    // The QDialog selector keeps the white off the inputs inside.
    setStyleSheet("QDialog { background: white; }");
    QFormLayout *f = susun();
    DBEdit1 = tambah_edit(f, "DBEdit1", "Kode", "kode");
    DBEdit2 = tambah_edit(f, "DBEdit2", "Nama", "nama");
    DBEdit3 = tambah_edit(f, "DBEdit3", "Saldo", "saldo");
    // Each flag has its own column, so one account can carry several.
    DBCheckBox1 = tambah_cek(f, "DBCheckBox1", "Set Utk Penjualan Toko", "default_toko");
    DBCheckBox2 = tambah_cek(f, "DBCheckBox2", "Set Utk Return Pembelian", "default_return_pembelian");
    DBCheckBox3 = tambah_cek(f, "DBCheckBox3", "Set Utk Pembelian Barang", "default_pembelian");
    DBCheckBox4 = tambah_cek(f, "DBCheckBox4", "Set Utk Pengiriman Barang PO", "default_pengiriman_po");
    DBCheckBox5 = tambah_cek(f, "DBCheckBox5", "Sebenarnya", "kasreal");
}

QList<TInputForm::CekDuplikat> Tf_input_kas::cek_duplikat() {
    return {{"select kode from kas where kode=" + sql_value(DBEdit1->text()),
             "Maaf, kode kas sudah ada\rSilahkan ganti dengan kode lain"}};
}

// Set both ways: locked for an existing row, open again for a new one.
void Tf_input_kas::FormShow() { DBEdit1->setEnabled(!sedang_edit()); }
