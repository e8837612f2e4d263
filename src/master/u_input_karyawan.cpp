/*
 * Builds the employee form, loads the list of levels from disk and turns a typed password into its
 * digest. The inputs are tied to columns in the constructor, except epassword, which is a plain
 * box: its text reaches the row only through sebelum_post. FormShow refills the shared table
 * tlevel, so the levels come from a file already received and no request is sent from here.
 */
#include "master/u_input_karyawan.h"

#include "base/memtable.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/u_dm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

Tf_input_karyawan::Tf_input_karyawan(QWidget *parent) : TInputForm(parent, "Karyawan", false) {
    setObjectName("f_input_karyawan");
    setWindowTitle("Input Karyawan");
    resize(629, 309);
    QFormLayout *f = susun();
    DBEdit1 = tambah_edit(f, "DBEdit1", "Kode", "kode");
    DBEdit2 = tambah_edit(f, "DBEdit2", "Nama", "nama");
    // dm has to be set before this form is constructed, as its source is taken here.
    DBLookupComboBox6 =
        tambah_lookup(f, "DBLookupComboBox6", "Jabatan/Level", "level", dm->source("dslevel"), "kode", "nama");
    DBCheckBox1 = tambah_cek(f, "DBCheckBox1", "Tandai Sebagai SPG (tampil di list penjualan)", "spg");
    // The pay formula is stored in the column alamat, so code reading that column gets a formula.
    DBEdit3 = tambah_edit(f, "DBEdit3", "Format Gaji", "alamat");
    for (const char *hint : {"Optional : jika diperlukan , contoh 500000 + sum(komisi) - sum(pengeluaran)",
                             "field yang disediakan hanya angka, sum(komisi) dan sum(penjualan)",
                             "operator artimatika + / * - beserta persentase"})
        f->addRow(QString(), new QLabel(hint, this));
    epassword = new QLineEdit(this);
    epassword->setObjectName("epassword");
    epassword->setEchoMode(QLineEdit::Password);
    f->addRow("Password", epassword);
    pasang_kunci(epassword);
}

void Tf_input_karyawan::FormShow() {
    // The levels the employees page brought along beside its own rows (every later
    // request answers into a folder of its own), else the last saved list.
    MemTable *t = tabel();
    // Same folder as the row file: In/7/karyawan gives In/7/level.
    const QString beside = t && !t->file_name().isEmpty() ? QFileInfo(t->file_name()).dir().filePath("level") : QString();
    const QString saved = QDir::current().filePath("In/level");
    const QString file = !beside.isEmpty() && QFileInfo::exists(beside) ? beside
                         : QFileInfo::exists(saved)                    ? saved
                                                                       : QString();
    // With neither file present, tlevel keeps whatever it held before.
    if (file.isEmpty()) return;
    MemTable *levels = dm->table("tlevel");
    levels->close();
    levels->set_file_name(file);
    levels->open();
}

QList<TInputForm::CekDuplikat> Tf_input_karyawan::cek_duplikat() {
    return {{"select nama from karyawan where nama=" + sql_value(DBEdit2->text()), "Maaf nama karyawan sudah ada"},
            {"select kode from karyawan where kode=" + sql_value(DBEdit1->text()), "Maaf kode karyawan sudah ada"}};
}

bool Tf_input_karyawan::sebelum_post() {
    MemTable *t = tabel();
    const QString typed = epassword->text();
    // The text is not trimmed, so on an edit even a single space counts as typed and replaces the
    // stored digest.
    if (t->state() == TableState::Insert || !typed.isEmpty()) t->set_field_value("password", password_digest(typed));
    return true;
}
