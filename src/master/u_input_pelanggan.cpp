/*
 * Edits a customer's row, with lookup lists that can be extended from the form and a photo kept as
 * a file path. The constructor binds the widgets and hands over the lookups, FormShow then locks
 * fields by the state of the row, and cek_duplikat and sebelum_post supply the checks for a save.
 * sebelum_post compares the name with the one on earlier sales and, if the user agrees, queues an
 * update in dm->statements_after_next_post for the post that follows.
 */
#include "master/u_input_pelanggan.h"

#include "base/memtable.h"
#include "base/money.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/dm_functions.h"
#include "data/run_request.h"
#include "data/u_dm.h"
#include "master/u_data_sales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

Tf_input_pelanggan::Tf_input_pelanggan(QWidget *parent) : TInputForm(parent, "Pelanggan", true) {
    setObjectName("f_input_pelanggan");
    resize(863, 644);
    setStyleSheet("QDialog { background: white; }");
    QFormLayout *f = susun();
    DBEdit1 = tambah_edit(f, "DBEdit1", "Kode", "kode");
    DBEdit2 = tambah_edit(f, "DBEdit2", "Nama", "nama");
    DBEdit4 = tambah_edit(f, "DBEdit4", "Alamat", "alamat");
    DBEdit5 = tambah_edit(f, "DBEdit5", "Telp", "telp");
    DateEdit1 = tambah_tanggal(f, "DateEdit1", "Tgl Lahir", "tgl_lahir");
    DBEdit6 = tambah_edit(f, "DBEdit6", "Pekerjaan", "pekerjaan");
    DBEdit10 = tambah_edit(f, "DBEdit10", "Max Piutang", "max_piutang");
    DBEdit3 = tambah_edit(f, "DBEdit3", "Saldo Piutang", "saldo_piutang");
    DBEdit7 = tambah_edit(f, "DBEdit7", "Diskon Penjualan", "diskn_penjualan");
    DBEdit8 = tambah_edit(f, "DBEdit8", "No NPWP", "nonpwp");
    DBLookupComboBox6 = tambah_lookup(f, "DBLookupComboBox6", "Group Hrg Barang", "kdgrouphrg",
                                      dm->source("dsgroup"), "kode", "nama");
    DBEdit9 = tambah_edit(f, "DBEdit9", "Nama Toko", "nama_toko");
    DBEdit11 = tambah_edit(f, "DBEdit11", "Jum Tabungan", "saldo_tabungan");
    DBCheckBox2 = tambah_cek(f, "DBCheckBox2", "Pelanggan Kena Pajak", "pelanggan_kena_pajak");
    DBEdit12 = tambah_edit(f, "DBEdit12", "Blokir piutang", "blokir_piutang_hari");
    f->addRow(QString(), new QLabel("hari dari tanggal jatuh tempo penjualan", this));
    auto *blokir = new QLabel("Tidak bisa melakukan penjualan ke pelanggan ini, jika hutang tidak "
                              "dibayarkan lebih dari jatuh tempo maksimal",
                              this);
    blokir->setWordWrap(true);
    f->addRow(QString(), blokir);
    // The lookups and the photo in a second column: in one the editor is taller than
    // a 768-pixel screen.
    QFormLayout *kiri = f;
    // From here on f is the right-hand column; kiri keeps the left one, because SpeedButton6
    // belongs beside DBLookupComboBox6, which was placed there.
    f = kolom_kanan();
    DBLookupComboBox2 = tambah_lookup(f, "DBLookupComboBox2", "Area", "area", dm->source("dsarea"), "kode", "kode");
    DBLookupComboBox3 =
        tambah_lookup(f, "DBLookupComboBox3", "Instansi", "instansi", dm->source("dsinstansi"), "kode", "kode");
    DBLookupComboBox1 = tambah_lookup(f, "DBLookupComboBox1", "Kode Kota", "kota", dm->source("dskota"), "kode", "nama");
    DBLookupComboBox4 =
        tambah_lookup(f, "DBLookupComboBox4", "Kode Rayon", "rayon", dm->source("dsrayon"), "kode", "nama");
    DBLookupComboBox5 = tambah_lookup(f, "DBLookupComboBox5", "Sales", "sales", dm->source("dssales"), "kode", "nama");
    SpeedButton6 = tombol_samping(kiri, DBLookupComboBox6, "SpeedButton6", "+");
    SpeedButton2 = tombol_samping(f, DBLookupComboBox2, "SpeedButton2", "+");
    SpeedButton4 = tombol_samping(f, DBLookupComboBox3, "SpeedButton4", "+");
    SpeedButton3 = tombol_samping(f, DBLookupComboBox1, "SpeedButton3", "+");
    SpeedButton1 = tombol_samping(f, DBLookupComboBox4, "SpeedButton1", "+");
    SpeedButton5 = tombol_samping(f, DBLookupComboBox5, "SpeedButton5", "...");
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(120, 120);
    Image1->setScaledContents(true);
    f->addRow("Foto", Image1);
    Button3 = tombol_samping(f, Image1, "Button3", "...");
    f->addRow(QString(), new QLabel("kosongkan yang tidak diperlukan", this));
    connect(SpeedButton3, &QPushButton::clicked, this, &Tf_input_pelanggan::SpeedButton3Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_input_pelanggan::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tf_input_pelanggan::SpeedButton2Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tf_input_pelanggan::SpeedButton4Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &Tf_input_pelanggan::SpeedButton6Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &Tf_input_pelanggan::SpeedButton5Click);
    connect(Button3, &QPushButton::clicked, this, &Tf_input_pelanggan::Button3Click);

    // The lookups the customers page brought along; one that is missing stays as it is.
    const char *const lookups[][2] = {{"tarea", "area"}, {"tinstansi", "instansi"}, {"trayon", "rayon"},
                                      {"tkota", "kota"}, {"tgroup", "grouphrgpelanggan"}, {"tsales", "sales"}};
    // Each pair is a table of dm and the name of its lookup, which need not match: tgroup goes
    // with grouphrgpelanggan.
    for (const auto &l : lookups) pakai_lookup(dm->table(l[0]), l[1]);
}

void Tf_input_pelanggan::FormShow() {
    const bool edit = sedang_edit();
    DBEdit1->setEnabled(!edit);
    DBEdit11->setEnabled(!edit);
    DBEdit3->setEnabled(!edit);
    // The test on edit comes first, so tabel() is dereferenced here only for a row being edited. A
    // balance of 250000 makes owes true and locks name and address; a balance of 0, or a new
    // customer, leaves them open.
    const bool owes = edit && Money::parse_or_zero(strip_thousand_separators(tabel()->field_text("saldo_piutang"))) > Money();
    DBEdit2->setEnabled(!owes);
    DBEdit4->setEnabled(!owes);
    // Without a table the path is empty, the same as for a customer without a photo, and
    // kosong.jpg from the current working directory is tried.
    const QString foto = tabel() ? tabel()->field_text("foto") : QString();
    tampilkan_foto(foto.isEmpty() ? QDir::current().filePath("kosong.jpg") : foto);
}

void Tf_input_pelanggan::tampilkan_foto(const QString &path) {
    QPixmap p;
    // A file that cannot be loaded leaves the label with the picture it had.
    if (p.load(path)) Image1->setPixmap(p);
}

QList<TInputForm::CekDuplikat> Tf_input_pelanggan::cek_duplikat() {
    return {{"select kode from pelanggan where kode=" + sql_value(DBEdit1->text()),
             "Maaf, kode pelanggan sudah ada\rSilahkan ganti dengan kode lain"}};
}

// Guards the name that earlier sales carry. False means the save must not go on: the query failed,
// or the user declined to rename the sales; both ways leave nothing queued.
bool Tf_input_pelanggan::sebelum_post() {
    const QString kode = sql_value(DBEdit1->text());
    if (!run_command("select nama_pelanggan from penjualan where pelanggan=" + kode)) {
        pesan_error(pesan_request.isEmpty() ? QString("Input Data Gagal") : pesan_request);
        return false;
    }
    // The first report value is used as the count of sales found; at zero or below the code has no
    // sales and the name is free.
    if (strip_thousand_separators(report_result_first()).toLongLong() <= 0) return true;
    const QString sold_as = sql_result_value(0);
    // Letter case is ignored, so MAWAR on the sales and Mawar in the box count as the same name
    // and no question is asked.
    if (sold_as.toUpper() == DBEdit2->text().toUpper()) return true;
    // Agreeing rewrites name and address, both in capitals, on all sales with this customer code
    // and lets the save go on.
    if (!tanya("Maaf, kode pelanggan ini sudah pernah melakukan transaksi penjualan dengan nama =" + sold_as + "\r" +
               "Data tidak bisa disimpan dengan nama yang lain" + "\r" +
               "Apakah anda ingin melanjutkan transaksi dengan mengupdate semua penjualan??"))
        return false;
    // Sent with the customer's own post, so the sales and the customer change together.
    dm->statements_after_next_post << "update penjualan set nama_pelanggan=" + sql_value(DBEdit2->text().toUpper()) +
                            ",alamat_pelanggan=" + sql_value(DBEdit4->text().toUpper()) + " where pelanggan=" + kode;
    return true;
}

void Tf_input_pelanggan::Button3Click() {
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), "Gambar (*.jpg *.jpeg *.png *.bmp)");
    if (file.isEmpty() || !tabel()) return;
    tampilkan_foto(file);
    // The row stores the path, not the image; FormShow loads the picture from there when the form
    // is next shown.
    tabel()->set_field_value("foto", file);
}

// In this handler and the four like it below, the second argument is the lookup name given to
// pakai_lookup and the last is the column the combo box is bound to.
void Tf_input_pelanggan::SpeedButton3Click() {
    tambah_nilai_lookup("Masukkkan kota ", "kota", true, dm->table("tkota"), "kota");
}

void Tf_input_pelanggan::SpeedButton1Click() {
    tambah_nilai_lookup("Masukkkan rayon ", "rayon", true, dm->table("trayon"), "rayon");
}

void Tf_input_pelanggan::SpeedButton2Click() {
    tambah_nilai_lookup("Masukkkan Area ", "area", false, dm->table("tarea"), "area");
}

void Tf_input_pelanggan::SpeedButton4Click() {
    tambah_nilai_lookup("Masukkkan Instansi ", "instansi", false, dm->table("tinstansi"), "instansi");
}

void Tf_input_pelanggan::SpeedButton6Click() {
    // The two names differ here: the list is grouphrgpelanggan, while the customer row holds the
    // choice in kdgrouphrg.
    tambah_nilai_lookup("Masukkkan Group baru pelanggan ", "grouphrgpelanggan", true, dm->table("tgroup"), "kdgrouphrg");
}

void Tf_input_pelanggan::SpeedButton5Click() {
    Tf_data_sales f_data_sales(this);
    if (!f_data_sales.siap) return;
    // The blank row is inserted before exec(), so the list opens with a salesperson ready to be
    // typed; when siap is false tsales is left untouched.
    dm->table("tsales")->insert_row();
    f_data_sales.exec();
}
