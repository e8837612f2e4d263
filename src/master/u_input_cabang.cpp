/*
 * Builds the branch form, whose inputs are each tied by name to one column of the row, and
 * supplies the query that finds a branch code already taken, paired with the message for that
 * case.
 */
#include "master/u_input_cabang.h"

#include "base/sql_quote.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

Tf_input_cabang::Tf_input_cabang(QWidget *parent) : TInputForm(parent, "Cabang", true) {
    setObjectName("f_input_cabang");
    resize(602, 353);
    QFormLayout *f = susun();
    DBEdit1 = tambah_edit(f, "DBEdit1", "Kode", "kode");
    DBEdit2 = tambah_edit(f, "DBEdit2", "Nama", "nama");
    DBEdit4 = tambah_edit(f, "DBEdit4", "Alamat", "alamat");
    DBEdit10 = tambah_edit(f, "DBEdit10", "Max Piutang", "max_piutang");
    DBEdit3 = tambah_edit(f, "DBEdit3", "Saldo Piutang", "saldo_piutang");
    DBEdit8 = tambah_edit(f, "DBEdit8", "No NPWP", "nonpwp");
    DBCheckBox2 = tambah_cek(f, "DBCheckBox2", "Cabang Kena Pajak", "pelanggan_kena_pajak");
}

QList<TInputForm::CekDuplikat> Tf_input_cabang::cek_duplikat() {
    // Built from the box's text at the time of the call: B01 typed there looks for kode B01.
    return {{"select kode from cabang where kode=" + sql_value(DBEdit1->text()),
             "Maaf, kode cabang sudah ada\rSilahkan ganti dengan kode lain"}};
}
