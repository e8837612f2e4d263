#include "pos/u_pengembalian_uang.h"

#include "app/isian_tanggal.h"
#include "app/vcombo.h"
#include "base/kode_pindaian.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/batas_kolom.h"
#include "data/dm_functions.h"
#include "data/form_helpers.h"
#include "data/isian_angka.h"
#include "data/kotak_pesan.h"
#include "data/run_request.h"
#include "pos/u_tambah_penjualan.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QLineEdit *isian(QWidget *parent, const QString &name, bool baca_saja = false) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(baca_saja);
    return e;
}

Money uang(const QString &text) { return baca_angka(text).value_or(Money()); }

bool enter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The big display's word on the amount received against what is due now.
QString teks_kembali(Money selisih) {
    return selisih >= Money() ? "Kembali " + format_float("Rp ###,###,###", selisih) : QString("Belum Cukup");
}

// Digits, comma, point, Backspace and Enter pass; with angka_saja only digits,
// Backspace and Enter.
bool tombol_angka(QKeyEvent *k, bool angka_saja) {
    if (enter(k->key()) || k->key() == Qt::Key_Backspace) return true;
    const QString t = k->text();
    if (t.isEmpty() || !t[0].isPrint()) return true;  // caret and command keys
    if (t[0].isDigit()) return true;
    return !angka_saja && (t[0] == ',' || t[0] == '.');
}

}  // namespace

Tf_pengembalian_uang::Tf_pengembalian_uang(Tf_tambah_penjualan *form) : QDialog(form), f_(form) {
    tolak_pindaian_pembayaran(this);
    setObjectName("f_pengembalian_uang");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(781, 400);
    auto *tumpuk = new QStackedLayout(this);

    layar1 = new QFrame(this);
    layar1->setObjectName("layar1");
    auto *g1 = new QGridLayout(layar1);
    lllltotal = isian(layar1, "lllltotal", true);
    lbayar = isian(layar1, "lbayar");
    lkembali = isian(layar1, "lkembali", true);
    lqty = new QLabel(layar1);
    lqty->setObjectName("lqty");
    g1->addWidget(new QLabel("TOTAL BELANJA (Rp)", layar1), 0, 0);
    g1->addWidget(lllltotal, 0, 1);
    g1->addWidget(new QLabel("   JUMLAH BAYAR", layar1), 1, 0);
    g1->addWidget(lbayar, 1, 1);
    g1->addWidget(new QLabel("   JUMLAH KEMBALI", layar1), 2, 0);
    g1->addWidget(lkembali, 2, 1);
    g1->addWidget(new QLabel("JUMLAH QTY", layar1), 3, 0);
    g1->addWidget(lqty, 3, 1);
    g1->addWidget(new QLabel("Tampilan standart : untuk mengganti ke mode advance tekan panah bawah", layar1), 4, 0, 1, 2);
    tumpuk->addWidget(layar1);

    layar2 = new QFrame(this);
    layar2->setObjectName("layar2");
    auto *g2 = new QGridLayout(layar2);
    Edit1 = isian(layar2, "Edit1");
    ecc = isian(layar2, "ecc");
    tandai_jenis_isian(ecc, JenisIsian::Kartu);  // read off the card by a card reader
    ecn = isian(layar2, "ecn");
    ebank = new QComboBox(layar2);
    ebank->setObjectName("ebank");
    Edit2 = isian(layar2, "Edit2");
    etotal = isian(layar2, "etotal", true);
    ebeban = isian(layar2, "ebeban", true);
    ejumbeban = isian(layar2, "ejumbeban", true);
    egrandotal = isian(layar2, "egrandotal", true);
    int r = 0;
    for (auto [judul, w] : std::initializer_list<std::pair<const char *, QWidget *>>{
             {"BAYAR : ", Edit1}, {"NO. CREDIT CARD : ", ecc}, {"CUST. NAME : ", ecn}, {"BANK : ", ebank},
             {"CASH OUT : ", Edit2}, {"TOTAL PENJUALAN : ", etotal}, {"BEBAN (%) : ", ebeban},
             {"", ejumbeban}, {"TOTAL SETELAH BEBAN : ", egrandotal}}) {
        g2->addWidget(new QLabel(judul, layar2), r, 0);
        g2->addWidget(w, r++, 1);
    }
    g2->addWidget(new QLabel("Tampilan advance : untuk mengganti ke mode standar tekan panah atas", layar2), r, 0, 1, 2);
    tumpuk->addWidget(layar2);
    tumpuk->setCurrentWidget(layar1);

    // The banks of the shop; "UANG PAS" first.
    ebank->addItem("UANG PAS");
    if (auto t = query_to_dataset("select kode from bank", "bank"))
        for (const auto &row : t->rows) ebank->addItem(row.empty() ? QString() : row[0].value_or(QString()));
    ebank->setCurrentIndex(0);

    // An amount typed that is no number or past the range of money is refused, never
    // taken as 0.
    jaga_isian_uang(lbayar, [this] { lbayarChange(); });
    jaga_isian_uang(Edit1, [this] { Edit1Change(); });
    // What is paid is stored as the sale's payment: past its column it is refused, never cut.
    batasi_isian(lbayar, "penjualan", "bayar");
    batasi_isian(Edit1, "penjualan", "bayar");
    jaga_isian_uang(Edit2, [this] { f_->cashout = uang(Edit2->text()); });
    batasi_isian(Edit2, "penjualan", "cashout");
    // The card's number and holder are stored with the sale: no more than their columns hold.
    batasi_isian(ecc, "penjualan", "nomor_visa");
    batasi_isian(ecn, "penjualan", "nama_visa");
    connect(ebank, &QComboBox::currentTextChanged, this, [this] { ebankChange(); });
    for (QWidget *w : {static_cast<QWidget *>(lbayar), static_cast<QWidget *>(lkembali),
                       static_cast<QWidget *>(lllltotal), static_cast<QWidget *>(Edit1), static_cast<QWidget *>(ecc),
                       static_cast<QWidget *>(ecn), static_cast<QWidget *>(ebank), static_cast<QWidget *>(Edit2),
                       static_cast<QWidget *>(etotal), static_cast<QWidget *>(ebeban),
                       static_cast<QWidget *>(ejumbeban), static_cast<QWidget *>(egrandotal)})
        w->installEventFilter(this);
}

void Tf_pengembalian_uang::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    set_standard_cursors(this);
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    etotal->setText(tampil(total_tagihan));
    lllltotal->setText(tampil(total_tagihan));
    if (const auto &kartu = f_->kartu_tersimpan) {
        // A reopened card sale starts from its card as it was stored: its bank, number,
        // holder and charge, so the amount due shown is what it was paid.
        if (ebank->findText(kartu->bank) < 0) ebank->addItem(kartu->bank);
        {
            const QSignalBlocker diam(ebank);
            ebank->setCurrentText(kartu->bank);
        }
        ecc->setText(kartu->nomor);
        ecn->setText(kartu->nama);
        if (auto &b = f_->jual.beban_tersimpan) b->berlaku = true;
        terapkan_beban(kartu->persen);
        lbayarChange();
        // Shown where a card is paid, so that no card hides behind the cash view.
        tampil_layar(true);
        return;
    }
    if (f_->beban_uang_muka()) {
        // The card that paid the down payment left its charge owed: it is due with the rest.
        terapkan_beban(persen_uang_muka());
    }
    lbayarChange();
    lbayar->setFocus();
}

void Tf_pengembalian_uang::lbayarChange() {
    Edit1->setText(lbayar->text());
    lkembali->setText(tampil(uang(lbayar->text()) - uang(lllltotal->text())));
}

void Tf_pengembalian_uang::hitung_ulang_kembali() {
    // The change follows the total: a card charge raises what is due after the amount was typed.
    lkembali->setText(tampil(uang(Edit1->text()) - uang(lllltotal->text())));
    Edit1Change();
}

void Tf_pengembalian_uang::Edit1Change() {
    // Against the amount due as it stands now: a card charge may have raised the total.
    const Money bayar = uang(Edit1->text());
    selisih_bayar_ = bayar - f_->tagihan_tunai();
    f_->jumlah_bayar = bayar;
    f_->jumlah_kembali = selisih_bayar_;
    f_->Panel3->setText(teks_kembali(selisih_bayar_));
}

void Tf_pengembalian_uang::ebankChange() {
    if (!layar2->isVisible()) return;
    bank_dipilih_ = true;
    // The stored charge stands for the bank the sale was paid with: another charges
    // anew, and going back to it takes the stored charge up again.
    if (f_->kartu_tersimpan && f_->jual.beban_tersimpan)
        f_->jual.beban_tersimpan->berlaku = ebank->currentText() == f_->kartu_tersimpan->bank;
    if (ebank->currentText() == "UANG PAS") {
        // Paid in cash after all: the card the sale was paid with goes with its number
        // and holder, and no card charge stays but the one its down payment's card left owed.
        const auto &kartu = f_->kartu_tersimpan;
        if (kartu && ecc->text() == kartu->nomor && ecn->text() == kartu->nama) {
            ecc->clear();
            ecn->clear();
        }
        return terapkan_beban(f_->beban_uang_muka() ? persen_uang_muka() : "0");
    }
    auto t = query_to_dataset_ctl("select beban from bank where kode=" + sql_value(ebank->currentText()), "bank", f_);
    if (!t || t->rows.empty() || t->rows[0].empty()) return;
    terapkan_beban(t->rows[0][0].value_or("0"));
}

QString Tf_pengembalian_uang::persen_uang_muka() const {
    return teks_desimal(f_->jual.beban_tersimpan->persen);
}

void Tf_pengembalian_uang::terapkan_beban(const QString &persen) {
    ebeban->setText(persen);
    f_->jual.persen_beban = strip_thousand_separators(ebeban->text());
    f_->Jumlah();
    // The charge is the one the sale's totals computed: shown, taken and stored alike.
    ejumbeban->setText(format_float("###,###,###", f_->total.beban));
    egrandotal->setText(format_float("###,###,###", uang(etotal->text()) + f_->total.beban));
    // The amount due is what the save books: with the charge.
    lllltotal->setText(tampil(total_tagihan + f_->total.beban));
    hitung_ulang_kembali();
}

void Tf_pengembalian_uang::tampil_layar(bool advance) {
    auto *tumpuk = static_cast<QStackedLayout *>(layout());
    tumpuk->setCurrentWidget(advance ? layar2 : layar1);
    if (advance) Edit1->setFocus();
    else lbayar->setFocus();
}

void Tf_pengembalian_uang::pindah(QObject *from) {
    QWidget *urutan[] = {Edit1, ecc, Edit2, ecn, ebank, etotal, ebeban, egrandotal};
    for (size_t i = 0; i + 1 < std::size(urutan); ++i)
        if (urutan[i] == from) {
            urutan[i + 1]->setFocus();
            return;
        }
}

void Tf_pengembalian_uang::konfirmasi() {
    if (Edit1->text().isEmpty() && ebank->currentText() == "UANG PAS") return;
    if (!periksa_isian_angka(this)) return;
    // "UANG PAS" is the means of every cash payment, change or none.
    f_->visa = ebank->currentText();
    f_->nomor_visa = ecc->text();
    f_->nama_visa = ecn->text();
    const bool dp_diambil = selisih_bayar_ < Money();
    if (dp_diambil) {
        if (!kotak_pesan(this, JenisKotak::TanyaPeringatan, windowTitle(),
                         "Uang tidak cukup!!!\rLanjutkan Transaksi, DP dulu SISA dimasukkan ke Piutang??"))
            return;
        auto *dp = new Tf_pembayaran_dp(f_);
        // Short again, the sale keeps what it received before as part of its down payment.
        const Money dp_lama = f_->uang_muka_tunai();
        // The sale's whole charge, its shipping and card charge with it, so that SISA is
        // what the save leaves owing (the advanced view shows it without its cents).
        const Money tagihan = f_->tagihan_tunai();
        dp->Edit1->setText(tampil(tagihan + dp_lama));
        dp->Edit2->setText(dp_lama > Money() ? tampil(dp_lama + uang(Edit1->text())) : Edit1->text());
        dp->tanggal_penjualan_dp = f_->tglpo->date();
        dp->DateEdit1->setDate(f_->tglpo->date().addDays(7));
        dp->Edit4->setText("7");
        dp->Edit5->setText(f_->eno_member->text());
        dp->exec();
        const bool ok = dp->dp_ok;
        delete dp;
        if (!ok) {
            // The sale's money moved with the buyer named: nothing is paid at this total.
            if (f_->total_berubah_saat_simpan) batal();
            return;
        }
        // Its SISA was worked out with this tender's charge: the save books the same,
        // whatever the change of payment term did to the charge.
        f_->jual.persen_beban = strip_thousand_separators(ebeban->text());
        f_->Jumlah();
        hitung_ulang_kembali();
    }
    if (strip_thousand_separators(ebeban->text()) != "0") {
        f_->jual.persen_beban = strip_thousand_separators(ebeban->text());
        f_->Jumlah();
        hitung_ulang_kembali();
    }
    if (dp_diambil) {
        // What the sale received is its whole down payment, an earlier one with it, and
        // what it leaves owing is the rest of its total with the shipping.
        f_->jumlah_bayar = uang(f_->nilai_dp);
        f_->jumlah_kembali = f_->jumlah_bayar - f_->tagihan_tunai();
    }
    f_->tuliskepoledisplay("Kembali : " + lkembali->text(), "Terima kasih...");
    f_->masuk_tabungan = Money();
    bayar_ok = true;
    accept();
}

void Tf_pengembalian_uang::batal() {
    if (auto &b = f_->jual.beban_tersimpan) b->berlaku = true;
    f_->jual.persen_beban = "0";
    f_->Jumlah();
    bayar_ok = false;
    QDialog::reject();
}

bool Tf_pengembalian_uang::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (o != ecn && !tombol_angka(k, false)) return true;
        if (enter(k->key())) {
            if (o == lbayar || o == egrandotal) konfirmasi();
            else pindah(o);
            return true;
        }
        return false;
    }
    if (e->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->isAutoRepeat()) return false;
        if (k->key() == Qt::Key_Escape) {
            batal();
            return true;
        }
        if (k->key() == Qt::Key_Down && o == lbayar) {
            tampil_layar(true);
            return true;
        }
        if (k->key() == Qt::Key_Up) {
            // The standard view is paid in cash: the card the sale was paid with goes
            // unless the cashier took it in the advanced view.
            if (layar2->isVisible() && !bank_dipilih_ && f_->kartu_tersimpan &&
                ebank->currentText() == f_->kartu_tersimpan->bank)
                ebank->setCurrentText("UANG PAS");
            tampil_layar(false);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------------------

Tf_pembayaran_dp::Tf_pembayaran_dp(Tf_tambah_penjualan *form) : QDialog(form), f_(form) {
    tolak_pindaian_pembayaran(this);
    setObjectName("f_pembayaran_dp");
    setWindowTitle("Pembayaran DP dan SISA");
    auto *g = new QGridLayout(this);
    Edit1 = isian(this, "Edit1", true);
    Edit2 = isian(this, "Edit2");
    Edit3 = isian(this, "Edit3", true);
    DateEdit1 = new QDateEdit(this);
    DateEdit1->setObjectName("DateEdit1");
    DateEdit1->setDisplayFormat("dd/MM/yyyy");
    siapkan_isian_tanggal(DateEdit1);
    Edit4 = isian(this, "Edit4", true);
    Edit5 = isian(this, "Edit5", true);
    Button3 = new QPushButton("Browse", this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    Button1 = new QPushButton("OK", this);
    Button2 = new QPushButton("BATAL", this);
    g->addWidget(new QLabel("TOTAL PENJUALAN", this), 0, 0);
    g->addWidget(Edit1, 0, 1, 1, 2);
    g->addWidget(new QLabel("DP", this), 1, 0);
    g->addWidget(Edit2, 1, 1, 1, 2);
    g->addWidget(new QLabel("SISA", this), 2, 0);
    g->addWidget(Edit3, 2, 1, 1, 2);
    g->addWidget(new QLabel("TANGGAL BAYAR", this), 3, 0);
    g->addWidget(DateEdit1, 3, 1, 1, 2);
    g->addWidget(new QLabel("TEMPO", this), 4, 0);
    g->addWidget(Edit4, 4, 1);
    g->addWidget(new QLabel("HARI", this), 4, 2);
    g->addWidget(new QLabel("PELANGGAN", this), 5, 0);
    g->addWidget(Edit5, 5, 1);
    g->addWidget(Button3, 5, 2);
    g->addWidget(new QLabel("KODE KAS", this), 6, 0);
    g->addWidget(ComboBox1, 6, 1, 1, 2);
    g->addWidget(Button1, 7, 1);
    g->addWidget(Button2, 7, 2);

    isi_daftar_kas(ComboBox1);
    if (ComboBox1->findText(f_->ekode_kas->text()) >= 0) ComboBox1->setCurrentText(f_->ekode_kas->text());
    for (QLineEdit *e : {Edit5, Edit1, Edit2, Edit3}) e->clear();

    for (QLineEdit *e : {Edit1, Edit5}) connect(e, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    jaga_isian_uang(Edit2, [this] { Edit1Change(); });
    // The down payment is stored as a receivable payment's amount.
    batasi_isian(Edit2, "itempiutang", "jumlah");
    connect(DateEdit1, &QDateEdit::dateChanged, this, [this] { DateTimePicker1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] {
        dp_ok = false;
        reject();
    });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Edit3),
                       static_cast<QWidget *>(Edit4), static_cast<QWidget *>(Edit5), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(Button2), static_cast<QWidget *>(Button3)})
        w->installEventFilter(this);
}

void Tf_pembayaran_dp::Edit1Change() {
    Edit3->setText(format_float("###,###,###.##", uang(Edit1->text()) - uang(Edit2->text())));
}

void Tf_pembayaran_dp::DateTimePicker1Change() {
    if (sedang_menulis_) return;
    if (DateEdit1->date() <= tanggal_penjualan_dp) {
        kotak_pesan(this, JenisKotak::Salah, windowTitle(), "Tanggal pembayaran harus melewati tanggal penjualan");
        sedang_menulis_ = true;
        DateEdit1->setDate(tanggal_penjualan_dp.addDays(7));
        sedang_menulis_ = false;
    }
    Edit4->setText(QString::number(tanggal_penjualan_dp.daysTo(DateEdit1->date())));
}

namespace {

// The walk-in customer "--" is no one who can owe the rest.
bool tanpa_pelanggan(const QString &kode) { return kode.trimmed().isEmpty() || kode.trimmed() == "--"; }

}  // namespace

void Tf_pembayaran_dp::minta_pelanggan() {
    kotak_pesan(this, JenisKotak::Peringatan, windowTitle(), "Silahkan isi identitas pelanggan!!!");
}

bool Tf_pembayaran_dp::Button3Click() {
    QString kode, nama, alamat;
    if (!f_->pilih_pelanggan(false, kode, nama, alamat)) return false;
    if (tanpa_pelanggan(kode)) {
        // Picked or typed alike, the walk-in customer owes nothing: the field stays.
        minta_pelanggan();
        return false;
    }
    Edit5->setText(kode);
    return true;
}

void Tf_pembayaran_dp::Button1Click() {
    const auto tolak = [this](const QString &pesan) {
        kotak_pesan(this, JenisKotak::Peringatan, windowTitle(), pesan);
    };
    if (!periksa_isian_angka(this, tolak)) return;
    // A down payment above what the sale asks would leave a rest the shop owes.
    if (uang(Edit2->text()) > uang(Edit1->text())) {
        BatasKolom sampai_total;
        sampai_total.angka = true;
        sampai_total.terbesar = uang(Edit1->text());
        Edit2->setFocus();
        Edit2->selectAll();
        tolak(pesan_di_luar_kolom(nama_isian(Edit2), Edit2->text(), sampai_total));
        Edit2->setFocus();
        Edit2->selectAll();
        return;
    }
    // The down payment goes into a cash account of the list: none, none is paid.
    if (uang(Edit2->text()) > Money() && ComboBox1->findText(ComboBox1->currentText()) < 0) {
        tolak(pesan_harus_diisi(nama_isian(ComboBox1)));
        ComboBox1->setFocus();
        return;
    }
    if (tanpa_pelanggan(Edit5->text())) {
        minta_pelanggan();
        if (!Button3Click()) return;
    }
    // The buyer named here goes on the sale as the customer field puts one, with his
    // prices; when they change the sale's money its total is shown before it is saved.
    if (f_->pembeli_saat_simpan_mengubah_uang(Edit5->text())) {
        f_->total_berubah_saat_simpan = true;
        dp_ok = false;
        reject();
        return;
    }
    // The rest is owed only by the customer now on the sale.
    if (f_->eno_member->text() != Edit5->text()) return;
    f_->ebayar->setText("Custom");
    f_->ehari->setText(Edit4->text());
    f_->nilai_dp = Edit2->text();
    f_->kas_dp = ComboBox1->currentText();
    if (strip_thousand_separators(Edit1->text()) != "0") f_->visa.clear();
    dp_ok = true;
    accept();
}

bool Tf_pembayaran_dp::eventFilter(QObject *o, QEvent *e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    if ((o == Edit2 || o == Edit4) && !tombol_angka(k, true)) return true;
    if (enter(k->key())) {
        Button1Click();
        return true;
    }
    return false;
}
