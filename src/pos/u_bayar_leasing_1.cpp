/*
 * A dialog collects the deposit, fee, leasing company, cash account and surveyor for a sale paid
 * through leasing. The owner sets the sale's fields before showing it, because showEvent uses
 * kode_penjualan to load a payment already stored. Edits run through hitung_total, which keeps the
 * displayed total in step. OK goes through a chain of checks that each leave the dialog open on
 * failure, then builds the insert statement and leaves it in perintah_leasing, with leasing_ok
 * set, for the owner to pick up; the dialog does not run it.
 */
#include "pos/u_bayar_leasing_1.h"

#include "data/kotak_pesan.h"
#include "pos/u_tambah_penjualan.h"

#include "app/tengah_jendela.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/batas_kolom.h"
#include "data/form_helpers.h"
#include "data/isian_angka.h"
#include "data/run_request.h"
#include "pos/u_leasing.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Text that is no amount counts as zero here. That suits the running total, but a check has to
// reject such text before these values are stored.
Money uang(const QString &text) { return parse_typed_amount(text).value_or(Money()); }

// With tetap the field is read-only to the user, while the code can still fill it.
QLineEdit *isian(QWidget *parent, const char *name, bool tetap = false) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(tetap);
    return e;
}

}  // namespace

// The values are matched to the column list by position, so a new column needs its value at the
// same place. The sale's total goes into both jumlahhutang and jumlahbelanja, without the deposit
// being taken off, and the status starts as MENUNGGU.
QString perintah_bayar_leasing(const PembayaranLeasing &b) {
    auto angka = [](Money m) { return sql_value(m.to_sql()); };
    return "insert into bayarleasing (kode,tanggal,kodepelanggan,namapelanggan,jumlahhutang,admleasing,panjar,"
           "kodeleasing,namaleasing,status,kode_kas,petugas_survei,no_hp_petugas_survei,jumlahbelanja) values(" +
           QStringList{sql_value(b.kode_penjualan), sql_value(b.tanggal.toString("yyyy-MM-dd")),
                       sql_value(b.kode_pelanggan), sql_value(b.nama_pelanggan), angka(b.jumlah_belanja),
                       angka(b.adm), angka(b.panjar), sql_value(b.kode_leasing), sql_value(b.nama_leasing),
                       sql_value("MENUNGGU"), sql_value(b.kode_kas), sql_value(b.petugas_survei),
                       sql_value(b.no_hp), angka(b.jumlah_belanja)}
               .join(',') +
           ")";
}

// The fields are created first, then laid out, and connected last, after the cash list is filled.
// The closing hitung_total gives the total box its first value.
Tf_bayar_leasing_1::Tf_bayar_leasing_1(QWidget *parent) : QDialog(parent) {
    tolak_pindaian_pembayaran(this);
    setObjectName("f_bayar_leasing_1");
    setWindowTitle("Pembayaran Leasing");
    resize(660, 310);
    Edit1 = isian(this, "Edit1", true);
    Edit2 = isian(this, "Edit2", true);
    Button3 = new QPushButton("[....]", this);
    Button3->setObjectName("Button3");
    Edit3 = isian(this, "Edit3");
    Edit4 = isian(this, "Edit4");
    Edit5 = isian(this, "Edit5", true);
    Edit6 = isian(this, "Edit6", true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    Edit7 = isian(this, "Edit7");
    Edit8 = isian(this, "Edit8");
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    // Push buttons in a QDialog are auto-default, so Enter in a text field would press one of
    // them; turning this off keeps Enter from confirming or cancelling half-filled data.
    for (QPushButton *b : {Button1, Button2, Button3}) b->setAutoDefault(false);

    auto *g = new QGridLayout(this);
    int r = 0;
    g->addWidget(new QLabel("Leasing yang digunakan", this), r, 0);
    g->addWidget(Edit1, r, 1);
    g->addWidget(Edit2, r, 2);
    g->addWidget(Button3, r++, 3);
    // Puts a label and its field on the next grid row. It moves the shared r on, so the order of
    // the calls is the order on screen.
    auto baris = [&](const QString &judul, QWidget *w) {
        g->addWidget(new QLabel(judul, this), r, 0);
        g->addWidget(w, r++, 1, 1, 2);
    };
    baris("Uang Panjar (Jika ada)", Edit3);
    baris("Adm Leasing (Jika ada)", Edit4);
    baris("Total", Edit5);
    baris("Total Belanja", Edit6);
    baris("Uang yg diterima masuk sementera ke kas ", ComboBox1);
    baris("Petugas Survei", Edit7);
    baris("No. HP", Edit8);
    g->addWidget(new QLabel("setelah isi data, status order : Menunggu Persetujuan dari leasing", this), r++, 0, 1, 4);
    g->addWidget(Button1, r, 1);
    g->addWidget(Button2, r, 2);

    isi_daftar_kas(ComboBox1);

    // The down payment and the fee are amounts, and so is their total.
    for (QLineEdit *e : {Edit3, Edit4}) jaga_isian_uang(e, [this] { hitung_total(); });
    // The limits name the same bayarleasing columns that perintah_bayar_leasing fills from these
    // fields.
    batasi_isian(Edit3, "bayarleasing", "panjar");
    batasi_isian(Edit4, "bayarleasing", "admleasing");
    batasi_isian(Edit7, "bayarleasing", "petugas_survei");
    batasi_isian(Edit8, "bayarleasing", "no_hp_petugas_survei");
    for (QLineEdit *e : {Edit7, Edit8}) connect(e, &QLineEdit::textChanged, this, [this] { hitung_total(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] {
        // Cleared explicitly, since an earlier OK on the same dialog object would otherwise still
        // read as accepted.
        leasing_ok = false;
        close();
    });
    hitung_total();
}

// The query runs at every showing, so kode_penjualan must be set by then. Without a stored payment
// the fields keep what they held.
void Tf_bayar_leasing_1::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    tengahkan_di_jendela_utama(this);
    // A sale that already has a leasing payment shows it; OK replaces it.
    const auto t = query_to_dataset("select kodeleasing,namaleasing,panjar,admleasing,petugas_survei,"
                                    "no_hp_petugas_survei,kode_kas,tanggal from bayarleasing where kode=" +
                                        sql_value(kode_penjualan),
                                    "bayarleasing");
    if (t && !t->rows.empty()) {
        const auto &row = t->rows.front();
        // Indexes follow the select list above; a null or absent column becomes empty text.
        auto v = [&row](size_t i) { return i < row.size() ? row[i].value_or(QString()) : QString(); };
        Edit1->setText(v(0));
        Edit2->setText(v(1));
        Edit3->setText(v(2));
        Edit4->setText(v(3));
        Edit7->setText(v(4));
        Edit8->setText(v(5));
        ComboBox1->setCurrentText(v(6));
        // The first ten characters are the date part: "2024-05-17 10:30:00" gives 2024-05-17. It
        // is kept so that confirming again stores the payment under its first date.
        tanggal_leasing_ = QDate::fromString(v(7).left(10), "yyyy-MM-dd");
    }
    hitung_total();
    Edit3->setFocus();
}

// Deposit plus fee, so 500000 and 50000 show as 550000 in the format's grouping. The text of this
// box is also what jumlah_leasing hands out.
void Tf_bayar_leasing_1::hitung_total() {
    Edit5->setText(format_float("###,###,###.##", uang(Edit3->text()) + uang(Edit4->text())));
}

void Tf_bayar_leasing_1::Button3Click() {
    Tf_leasing picker(this);
    picker.exec();
    // Leaving the picker without a choice keeps the company already shown.
    if (!picker.dipilih) return;
    Edit1->setText(picker.kode());
    Edit2->setText(picker.nama());
}

// The checks run in order and the first failure shows its message, moves the focus and returns,
// with leasing_ok and the statement untouched.
void Tf_bayar_leasing_1::Button1Click() {
    const auto tolak = [this](const QString &pesan) {
        kotak_pesan(this, JenisKotak::Peringatan, windowTitle(), pesan);
    };
    // Has to come before the comparisons below, because uang would turn unreadable text into zero
    // and let it through.
    if (!periksa_isian_angka(this, tolak)) return;
    // The deposit pays part of the sale, never more than it asks; the admin fee is the
    // leasing's own and comes on top.
    if (uang(Edit3->text()) > uang(Edit6->text())) {
        BatasKolom sampai_total;
        sampai_total.angka = true;
        sampai_total.terbesar = uang(Edit6->text());
        tolak(pesan_di_luar_kolom(nama_isian(Edit3), Edit3->text(), sampai_total));
        Edit3->setFocus();
        Edit3->selectAll();
        return;
    }
    // Their total goes into the cash account as one receivable payment.
    PeriksaKolom kolom;
    // Deposit and fee may each fit their own column while their sum does not fit the receivable's,
    // so the sum is checked separately.
    kolom.uang("Total", uang(Edit3->text()) + uang(Edit4->text()), "itempiutang", "jumlah");
    if (!kolom.muat()) {
        tolak(kolom.tolakan());
        Edit3->setFocus();
        return;
    }
    // What is received goes into a cash account of the list: with none, none is received.
    if (uang(Edit3->text()) + uang(Edit4->text()) > Money() && ComboBox1->findText(ComboBox1->currentText()) < 0) {
        tolak(pesan_harus_diisi(nama_isian(ComboBox1)));
        ComboBox1->setFocus();
        return;
    }
    // The sale is stored waiting for the leasing company to pay it: without one, its
    // receivable names no one to collect from.
    if (Edit1->text().trimmed().isEmpty()) {
        tolak(pesan_harus_diisi(nama_isian(Edit1)));
        // Edit1 is read-only, so the focus goes to the button that opens the picker.
        Button3->setFocus();
        return;
    }
    // Reached after every check has passed, so a true leasing_ok comes with a freshly built
    // statement.
    leasing_ok = true;
    perintah_leasing = perintah_bayar_leasing(
        {.kode_penjualan = kode_penjualan,
         .tanggal = tanggal_leasing_.isValid() ? tanggal_leasing_ : QDate::currentDate(),
         .kode_pelanggan = kode_pelanggan,
         .nama_pelanggan = nama_pelanggan,
         .jumlah_belanja = uang(Edit6->text()),
         .adm = uang(Edit4->text()),
         .panjar = uang(Edit3->text()),
         .kode_leasing = Edit1->text(),
         .nama_leasing = Edit2->text(),
         .kode_kas = ComboBox1->currentText(),
         .petugas_survei = Edit7->text(),
         .no_hp = Edit8->text()});
    kas_leasing = ComboBox1->currentText();
    // This is the formatted text of the total and not a Money, so whoever calculates with it must
    // parse it first.
    jumlah_leasing = Edit5->text();
    close();
}
