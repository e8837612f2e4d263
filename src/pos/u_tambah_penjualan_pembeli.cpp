// The sales form's header entry (customer, branch or member, cash account, payment
// term, focus colours), its quantity rules and bonus offers, the stock-location and
// size/colour choices of a line, and the member points of the sale.
#include "app/vcombo.h"
#include "app/vdialog.h"
#include "base/bgr_color.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/dm_functions.h"
#include "data/isian_angka.h"
#include "data/run_request.h"
#include "pos/grid_penjualan.h"
#include "pos/tawaran_bonus.h"
#include "pos/u_dialog_lokasi_stok.h"
#include "pos/u_tambah_penjualan.h"
#include "pos/u_view_barang_diskon.h"
#include "pos/u_view_ukuran_warna_stok.h"
#include "pos/u_viewpelanggan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void fokus(QWidget *w) {
    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
}

// A discount text that reads as no discount ("", "0", "0.00") is the form's "0", so
// the item's own discount applies.
QString teks_diskon(const QString &text) {
    return Money::parse_or_zero(strip_thousand_separators(text)).units() == 0 ? QString("0") : text;
}

QString kolom(const MemTableData &t, const QString &name) {
    const int c = t.column(name);
    if (c < 0 || t.rows.empty() || size_t(c) >= t.rows[0].size()) return {};
    return t.rows[0][size_t(c)].value_or(QString());
}

bool ada_kolom(const MemTableData &t, const QString &name) { return t.column(name) >= 0; }

Money uang(const QString &text) { return Money::parse_or_zero(strip_thousand_separators(text)); }

}  // namespace

void Tf_tambah_penjualan::pasang_entri_header() {
    // The labels of the days field and of the booking date, shown with them.
    for (QLabel *l : Panel16->findChildren<QLabel *>()) {
        if (l->text() == "HARI") {
            l->setObjectName("lhari");
            lhari = l;
        }
        if (l->text() == "TIME ORDER") ltime_order = l;
    }
    for (QWidget *w : {static_cast<QWidget *>(eno_member), static_cast<QWidget *>(ekode_kas),
                       static_cast<QWidget *>(ebayar), static_cast<QWidget *>(espg), static_cast<QWidget *>(ekode),
                       static_cast<QWidget *>(ehari), static_cast<QWidget *>(tglpo),
                       static_cast<QWidget *>(DateEdit1), static_cast<QWidget *>(eno_faktur_pajak)})
        w->setAutoFillBackground(true);
    enama->setReadOnly(true);
    ealamat->setReadOnly(true);
    // Typed at the till and stored with the sale: no more than their columns hold.
    batasi_isian(ekode, "penjualan", "kode");
    batasi_isian(eno_faktur_pajak, "penjualan", "no_faktur_pajak");
    // A name or address longer than its field shows its beginning, not its end.
    for (QLineEdit *e : {enama, ealamat})
        connect(e, &QLineEdit::textChanged, e, [e] { e->setCursorPosition(0); });
    connect(ebayar, &QLineEdit::textChanged, this, [this] { ebayarChange(); });
    ebayarChange();

    panelhutang = {etotpiutang, etotalsemua, cpiutangblmbayar};
    if (auto *g = qobject_cast<QGridLayout *>(etotpiutang->parentWidget()->layout()))
        for (int row : {0, 1})
            if (QLayoutItem *i = g->itemAtPosition(row, 3); i && i->widget()) panelhutang << i->widget();
    tampil_panelhutang(false);
    connect(cpiutangblmbayar, &QCheckBox::clicked, this, [this] {
        if (Edit1->isVisible() && Edit1->isEnabled() && isVisible()) Edit1->setFocus();
    });

    // The bonus offers lie at the bottom of the grid area.
    barang_gratis->setReadOnly(true);
    barang_gratis->setFrameShape(QFrame::NoFrame);
    barang_gratis->setStyleSheet("background:red;color:white;font-weight:bold;font-size:13px");
    barang_gratis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (auto *root = qobject_cast<QVBoxLayout *>(layout())) root->insertWidget(root->indexOf(s1) + 1, barang_gratis);
    barang_gratis->hide();
}

bool Tf_tambah_penjualan::kunci_header(QObject *o, QEvent *e) {
    const QEvent::Type t = e->type();
    if (t == QEvent::FocusIn || t == QEvent::FocusOut) {
        const bool masuk = t == QEvent::FocusIn;
        auto warnai = [&](QWidget *w, quint32 warna) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, bgr_color(warna));
            w->setPalette(p);
        };
        if (o == eno_faktur_pajak) {
            warnai(eno_faktur_pajak, masuk ? 0xBBFFFF : 0xFFFFFF);
        } else if (o == eno_member || o == ekode_kas || o == ebayar || o == espg || o == ekode || o == ehari ||
                   o == tglpo || o == DateEdit1) {
            warnai(static_cast<QWidget *>(o), masuk ? 0xC0C0C0 : 0xFFE9D2);
            if (masuk) fokus_di_header = true;
            const Qt::FocusReason sebab = static_cast<QFocusEvent *>(e)->reason();
            if (!masuk && o == eno_member &&
                (sebab == Qt::TabFocusReason || sebab == Qt::BacktabFocusReason || sebab == Qt::MouseFocusReason)) {
                // Left by the cashier's hand: what the field holds is settled once the
                // focus has landed, unless a door of its own (a picker, a dialog, the
                // save) has taken over by then and settles it itself.
                QTimer::singleShot(0, this, [this] {
                    QWidget *modal = QApplication::activeModalWidget();
                    if (!isVisible() || (modal && modal != this) || VDialog1->shown()) return;
                    ambil_kode_tertinggal(false);
                });
            }
        } else if (o == Edit1 && masuk && fokus_di_header) {
            // Back at the item input the grid is drawn as a till's again: amounts to
            // the right, the stock marks, the current row shaded.
            fokus_di_header = false;
            s1->viewport()->update();
        }
        return false;
    }
    if (t != QEvent::KeyPress) return false;
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == eno_member) {
        if (k->key() == Qt::Key_Backspace) {
            hapus_pelanggan();
            return true;
        }
        if (enter) {
            eno_memberEnter();
            return true;
        }
        return false;
    }
    if (enter && (o == ebayar || o == ehari || o == espg)) {
        if (o == ebayar || ebayar->text() == "Custom") fokus(Edit1);
        else fokus(espg);
        return true;
    }
    if (o == tglpo || o == DateEdit1) {
        if (k->key() == Qt::Key_Up) {
            fokus(ekode);
            return true;
        }
        if (k->key() == Qt::Key_Down) {
            for (QWidget *w : {static_cast<QWidget *>(eno_member), static_cast<QWidget *>(enama),
                               static_cast<QWidget *>(ealamat), static_cast<QWidget *>(ekode_kas),
                               static_cast<QWidget *>(ebayar)})
                if (w->isEnabled()) {
                    fokus(w);
                    break;
                }
            return true;
        }
    }
    return false;
}

void Tf_tambah_penjualan::tampil_panelhutang(bool tampil) {
    for (QWidget *w : panelhutang) w->setVisible(tampil);
}

Money Tf_tambah_penjualan::piutang_sendiri(const QString &tabel, const QString &kode) const {
    return !flag_kode_baru && tabel == tabel_penjualan_lama && kode == pelanggan_penjualan_lama ? piutang_penjualan_lama
                                                                                                : Money();
}

void Tf_tambah_penjualan::isi_piutang(const QString &kode, Money saldo, const QString &tabel) {
    saldo = saldo - piutang_sendiri(!tabel.isEmpty()                       ? tabel
                                    : jenis_penjualan == "PENJUALAN CABANG" ? QString("cabang")
                                                                            : QString("pelanggan"),
                                    kode);
    etotpiutang->setText(tampil(saldo));
    jual.piutang = etotpiutang->text();
    tampil_panelhutang(saldo.units() > 0);
}

void Tf_tambah_penjualan::lupakan_piutang() {
    etotpiutang->clear();
    etotalsemua->clear();
    jual.piutang.clear();
    tampil_panelhutang(false);
}

void Tf_tambah_penjualan::ebayarChange() {
    const QString b = ebayar->text().toUpper();
    const bool custom = b == "CUSTOM";
    ehari->setVisible(custom);
    if (lhari) lhari->setVisible(custom);
    DateEdit1->setVisible(b == "TIMER ORDER");
    if (ltime_order) ltime_order->setVisible(b == "TIMER ORDER");
    if (const auto &s = jual.beban_tersimpan) {
        // A reopened sale's charge follows how it is paid: what the till shows, the
        // credit check and the instalments count without it once it no longer applies.
        const QString persen = beban_tersimpan_berlaku() ? teks_desimal(s->persen) : QString("0");
        if (uang(jual.persen_beban) != uang(persen)) {
            jual.persen_beban = persen;
            Jumlah();
        }
    }
}

bool Tf_tambah_penjualan::beban_uang_muka() const {
    // The card paid the down payment, which a later way of paying the rest does not
    // undo: the charge stays owed on a term and when the rest is paid in cash alike.
    return jual.beban_tersimpan && !kartu_tersimpan && !nilai_dp.isEmpty();
}

bool Tf_tambah_penjualan::beban_tersimpan_berlaku() const {
    if (!jual.beban_tersimpan) return false;
    // A card sale's charge goes with its card, which only a Cash sale's tender takes.
    return kartu_tersimpan ? ebayar->text().toUpper() == "CASH" : beban_uang_muka();
}

void Tf_tambah_penjualan::fokus_setelah_pelanggan() {
    if (ekode_kas->isEnabled()) fokus(ekode_kas);
    else if (ebayar->isEnabled()) fokus(ebayar);
    else fokus(Edit1);
}

void Tf_tambah_penjualan::hapus_pelanggan() {
    kode_sales.clear();
    nama_sales.clear();
    ketsales->clear();
    lepas_pembeli();
}

void Tf_tambah_penjualan::lepas_pembeli() {
    for (QLineEdit *e : {eno_member, ealamat, enama}) e->clear();
    eno_member->setEchoMode(QLineEdit::Normal);
    nonpwp_pelanggan.clear();
    kdgrouphrg_pelanggan.clear();
    telp_pelanggan.clear();
    kota_pelanggan.clear();
    blokir_piutang_hari = "0";
    diskon_pelanggan = "0";
    pembeli_member = false;
    jual.pajak_berlaku = false;
    // A walk-in owes nothing: the last customer's receivables leave the screen and the
    // receipt with him.
    lupakan_piutang();
    catat_pembeli();
    harga_ikut_pembeli();
}

void Tf_tambah_penjualan::catat_pembeli() { pembeli_terpasang = eno_member->text(); }

void Tf_tambah_penjualan::kembalikan_pembeli() {
    eno_member->setText(pembeli_terpasang);
    eno_member->setEchoMode(pembeli_member && !pembeli_terpasang.isEmpty() ? QLineEdit::Password
                                                                          : QLineEdit::Normal);
}

bool Tf_tambah_penjualan::ambil_kode_tertinggal(bool saat_simpan) {
    if (eno_member->text() == pembeli_terpasang) return true;
    const QStringList sebelum = uang_penjualan();
    const QString kode = eno_member->text().trimmed();
    if (kode.isEmpty()) {
        // An emptied field drops the buyer, as Backspace does.
        hapus_pelanggan();
    } else if (!pasang_pelanggan(kode)) {
        // No customer's code never buys: the buyer on the sale stays, and is shown again.
        kembalikan_pembeli();
        pesan(jenis_penjualan == "PENJUALAN CABANG" ? "KODE CABANG TIDAK TERDAFTAR" : "KODE PELANGGAN TIDAK TERDAFTAR",
              VmtError);
        if (!saat_simpan) fokus(eno_member);
        return false;
    }
    if (!saat_simpan || uang_penjualan() == sebelum) return true;
    // The buyer's prices are the sale's: a total the cashier has not seen is not stored.
    tampil_total_baru();
    return false;
}

QStringList Tf_tambah_penjualan::uang_penjualan() const {
    QStringList out{total.grandtotal.to_sql(), total.subtotal.to_sql(), total.diskon.to_sql(), total.ppn.to_sql(),
                    total.dpp.to_sql()};
    for (int r = 1; r <= jual.jumlah_baris && r < kJumlahBarisGrid; ++r)
        if (jual.baris[size_t(r)].terpakai())
            out << QStringList(jual.baris[size_t(r)].sel.begin(), jual.baris[size_t(r)].sel.end()).join('|');
    return out;
}

bool Tf_tambah_penjualan::pembeli_saat_simpan_mengubah_uang(const QString &kode) {
    // The same buyer put back changes nothing.
    if (kode.isEmpty() || kode == eno_member->text()) return false;
    const QStringList sebelum = uang_penjualan();
    eno_member->setText(kode);
    eno_member->setEchoMode(QLineEdit::Normal);
    eno_memberEnter();
    return uang_penjualan() != sebelum;
}

void Tf_tambah_penjualan::tampil_total_baru() {
    const QString harga = enama->text().isEmpty() ? QString("Harga penjualan tanpa pelanggan")
                                                  : "Harga penjualan mengikuti pelanggan " + enama->text();
    pesan(harga + "\rTotal penjualan menjadi " + egrandtotal->text() + "\rSilahkan periksa lalu simpan lagi",
          VmtInformation);
}

void Tf_tambah_penjualan::eno_memberEnter() {
    QString jumlah;
    if (!pasang_pelanggan(eno_member->text(), &jumlah)) {
        tampilkanformpelanggan(jumlah);
        return;
    }
    fokus_setelah_pelanggan();
}

bool Tf_tambah_penjualan::pasang_pelanggan(const QString &kode_pelanggan, QString *jumlah) {
    // An empty code is no customer's: the picker opens on the whole list.
    if (kode_pelanggan.trimmed().isEmpty()) {
        if (jumlah) *jumlah = "0";
        return false;
    }
    const bool cabang = jenis_penjualan == "PENJUALAN CABANG";
    const QString tabel = cabang ? "cabang" : "pelanggan";
    const QString kode = sql_value(kode_pelanggan);
    const QString sql =
        cabang ? "select kode,nama,alamat,nonpwp,nama as kdgrouphrg,saldo_piutang,pelanggan_kena_pajak,kode as telp "
                 "from cabang where kode=" + kode
               : "select kode,nama,alamat,sales,nonpwp,kdgrouphrg,saldo_piutang,telp,nama_toko,pelanggan_kena_pajak,"
                 "kota,blokir_piutang_hari from pelanggan where kode=" + kode;
    const std::optional<MemTableData> t = query_to_dataset_ctl(sql, tabel, this);
    const QString n = strip_thousand_separators(report_result_first());
    if (jumlah) *jumlah = n;
    if (!t || n != "1") return false;
    eno_member->setText(t->rows[0][0].value_or(QString()));
    eno_member->setEchoMode(QLineEdit::Normal);
    catat_pembeli();
    run_command_ctl("select diskn_penjualan from pelanggan where kode=" + sql_value(eno_member->text()), this);
    diskon_pelanggan = teks_diskon(sql_result_value(0));
    enama->setText(kolom(*t, "nama"));
    ealamat->setText(kolom(*t, "alamat"));
    nonpwp_pelanggan = kolom(*t, "nonpwp");
    kdgrouphrg_pelanggan = kolom(*t, "kdgrouphrg");

    isi_piutang(eno_member->text(), uang(kolom(*t, "saldo_piutang")));
    if (ada_kolom(*t, "telp")) telp_pelanggan = kolom(*t, "telp");
    if (ada_kolom(*t, "kota")) {
        run_command_ctl("select nama from kota where kode=" + sql_value(kolom(*t, "kota")), this);
        kota_pelanggan = sql_result_value(0);
    }
    blokir_piutang_hari = ada_kolom(*t, "blokir_piutang_hari") ? kolom(*t, "blokir_piutang_hari") : QString("0");
    // A taxable customer's sale carries PPN, as the customer's own row says.
    jual.pajak_berlaku = text_to_bool(kolom(*t, "pelanggan_kena_pajak"));
    pembeli_member = false;
    if (!cabang) {
        kode_sales = kolom(*t, "sales");
        run_command_ctl("select nama from sales where kode=" + sql_value(kode_sales), this);
        nama_sales = sql_result_value(0);
        ketsales->setText(nama_sales.isEmpty() ? QString() : "Nama Sales : " + nama_sales);
    }
    harga_ikut_pembeli();
    return true;
}

void Tf_tambah_penjualan::harga_ikut_pembeli() {
    // A value typed on a line is settled under the buyer it was typed for: put back
    // later, the line would carry that buyer's prices.
    ketikan_selesai();
    kalkulasiulang_semua_baris();
    kondisikaninputanppn();
    Jumlah();
}

void Tf_tambah_penjualan::tampilkanformpelanggan(const QString &jumlah) {
    const bool cabang = jenis_penjualan == "PENJUALAN CABANG";
    Tf_viewpelanggan picker(this);
    picker.jenis_tabel = cabang ? "cabang" : "pelanggan";
    if (jumlah.toLongLong() >= 2) {
        picker.muat_daftar(picker.jenis_tabel);
    } else {
        run_query("select * from " + picker.jenis_tabel, picker.jenis_tabel);
        if (strip_thousand_separators(report_result_first()).toLongLong() > 0) picker.muat_daftar(picker.jenis_tabel);
    }
    picker.exec();
    if (picker.pilih_kode.isEmpty()) {
        // Nothing picked changes nothing: the buyer on the sale, member or customer,
        // stays with his prices, and the field shows him again.
        kembalikan_pembeli();
        return;
    }
    eno_member->setText(picker.pilih_kode);
    eno_member->setEchoMode(QLineEdit::Normal);
    catat_pembeli();
    enama->setText(picker.pilih_nama);
    ealamat->setText(picker.pilih_alamat);
    nonpwp_pelanggan = picker.pilih_nonpwp;
    jual.pajak_berlaku = picker.pilih_kena_pajak;
    pembeli_member = false;
    if (cabang) {
        // A branch takes the same price group whether typed or picked: its name.
        kdgrouphrg_pelanggan = picker.pilih_nama;
        telp_pelanggan.clear();
        kota_pelanggan.clear();
        blokir_piutang_hari = "0";
        // What the branch owes, as for a branch typed by its code: not the last buyer's.
        isi_piutang(picker.pilih_kode, picker.pilih_saldo_piutang);
    } else {
        kode_sales = picker.pilih_sales;
        nama_sales = picker.pilih_nama_sales;
        kdgrouphrg_pelanggan = picker.pilih_kdgrouphrg;
        telp_pelanggan = picker.pilih_telp;
        kota_pelanggan = picker.pilih_kota;
        blokir_piutang_hari = picker.pilih_blokir_piutang_hari.isEmpty() ? QString("0") : picker.pilih_blokir_piutang_hari;
        ketsales->setText(nama_sales.isEmpty() ? QString() : "Nama Sales : " + nama_sales);
        isi_piutang(picker.pilih_kode, picker.pilih_saldo_piutang);
        diskon_pelanggan = teks_diskon(picker.pilih_diskn_penjualan);
    }
    harga_ikut_pembeli();
    fokus_setelah_pelanggan();
}

void Tf_tambah_penjualan::ambil_member() {
    bool ok = false;
    const QString kartu = QInputDialog::getText(this, "MEMBER", "Scan / ketik nomor kartu member", QLineEdit::Password,
                                                QString(), &ok);
    if (!ok || kartu.trimmed().isEmpty()) {
        fokus(Edit1);
        return;
    }
    // A card is kept only as its digest.
    const QString id = password_digest(kartu);
    const std::optional<MemTableData> t =
        query_to_dataset_ctl("select id_kartu,nama,alamat,saldo_piutang,nonpwp from member where id_kartu=" +
                                 sql_value(id),
                             "member", this);
    if (!t) {
        pesan("KARTU MEMBER TIDAK TERDAFTAR", VmtError);
        fokus(Edit1);
        return;
    }
    eno_member->setText(id);
    eno_member->setEchoMode(QLineEdit::Password);
    catat_pembeli();
    enama->setText(kolom(*t, "nama"));
    ealamat->setText(kolom(*t, "alamat"));
    nonpwp_pelanggan = kolom(*t, "nonpwp");
    // The member's own receivables, shown while he owes something.
    isi_piutang(id, uang(kolom(*t, "saldo_piutang")), "member");
    kdgrouphrg_pelanggan.clear();
    telp_pelanggan.clear();
    kota_pelanggan.clear();
    blokir_piutang_hari = "0";
    diskon_pelanggan = "0";
    jual.pajak_berlaku = false;
    pembeli_member = true;
    // Every line takes its item's member discount.
    harga_ikut_pembeli();
    fokus_setelah_pelanggan();
}

void Tf_tambah_penjualan::kalkulasiulang_semua_baris() {
    for (int r = 1; r <= jual.jumlah_baris && r < kJumlahBarisGrid; ++r) {
        const BarisJual &b = jual.baris[size_t(r)];
        // The stored lines are priced for their buyer once the reopened sale has it.
        if (membuka_penjualan || !b.ada_barang() || !b.terpakai()) {
            jual.pemicu_diskon = "2";
            kalukasikan(r);
            continue;
        }
        cek_harga_per_qty(r);
    }
}

QString Tf_tambah_penjualan::kunci_pembeli() const {
    // The buyer on the sale, not the field's text: a code typed and left without a door
    // buys nothing.
    return (pembeli_member ? "member:" : "pelanggan:") + pembeli_terpasang.trimmed();
}

void Tf_tambah_penjualan::harga_untuk_pelanggan(int row) {
    BarisJual &b = jual.baris[size_t(row)];
    if (!b.harga_barang) return;
    b.harga = *b.harga_barang;
    // The customer's group price, where there is one, goes over a size's own price too.
    if (ada_harga_grup)
        b.harga = harga_grup(kdgrouphrg_pelanggan, b.kode_barang, jenispenjualan->text(), b.level_satuan, b.harga.to_sql());
    b.tanda_diskon = diskon_pelanggan != "0" ? diskon_pelanggan : b.diskon_barang;
}

// ---------------------------------------------------------------------------
// Quantity rules and bonus offers

QList<AturanDiskon> Tf_tambah_penjualan::aturan_baris(int row) {
    const BarisJual &b = jual.baris[size_t(row)];
    const std::optional<MemTableData> t = query_to_dataset_ctl(
        sql_aturan_diskon(b.kode_barang, b.sel[k_satuan], b.isi, QDate::currentDate()), "barang_diskon", this);
    QList<AturanDiskon> aturan;
    if (!t) return aturan;
    for (size_t r = 0; r < t->rows.size(); ++r) {
        auto v = [&](const QString &name) {
            const int c = t->column(name);
            return c < 0 || size_t(c) >= t->rows[r].size() ? QString() : t->rows[r][size_t(c)].value_or(QString());
        };
        AturanDiskon a;
        a.pilihan = v("pilihan");
        a.operator_ = v("operator");
        a.jum1 = uang(v("jum1"));
        a.jum2 = uang(v("jum2"));
        a.nilai = uang(v("nilai"));
        a.kode_barang = v("kode_barang");
        a.nama_barang = v("nama_barang");
        a.qty = v("qty");
        a.harga = v("harga");
        a.diskon = v("diskon");
        aturan << a;
    }
    return aturan;
}

void Tf_tambah_penjualan::muat_harga_barang(int row) {
    BarisJual &b = jual.baris[size_t(row)];
    const std::optional<KolomHarga> kolom = kolom_harga_untuk(jenis_penjualan);
    // Today's price of the line's own unit; a unit no longer among the item's has none.
    const QString kolom_harga = kolom ? kolom_harga_level(kolom->harga, b.level_satuan) : QString();
    if (kolom_harga.isEmpty()) return;
    run_command_ctl("select " + kolom_harga + "," + kolom->diskon + " from barang where kode=" + sql_value(b.kode_barang),
                    this);
    if (report_result_first() == "0") return;  // an item gone from the master has no price today
    b.harga_barang = Money::parse_or_zero(sql_result_value(0));
    b.diskon_barang = sql_result_value(1);
    if (b.stok_by_ukuran_warna == "True") {
        // A size and colour's own price above 0 is the line's, as when it was chosen.
        run_command_ctl("select harga from stok_per_ukuran_warna where kode_barang=" + sql_value(b.kode_barang) +
                            " and ukuran=" + sql_value(b.ukuran) + " and warna=" + sql_value(b.warna),
                        this);
        if (const Money ukuran = uang(sql_result_value(0)); ukuran > Money()) b.harga_barang = ukuran;
    }
}

NilaiHariIni Tf_tambah_penjualan::nilai_hari_ini(int row) {
    BarisJual &b = jual.baris[size_t(row)];
    NilaiHariIni n;
    if (!b.harga_barang) muat_harga_barang(row);
    if (!b.harga_barang) {
        // A stored line whose item is gone from the master keeps what it shows.
        n.harga = uang(b.sel[k_harga]);
        n.tanda_diskon = b.sel[k_dsc_persen];
        return n;
    }
    harga_untuk_pelanggan(row);
    n.harga = b.harga;
    n.tanda_diskon = b.tanda_diskon;
    n.aturan = aturan_baris(row);
    n.pembeli_member = pembeli_member;
    n.tipe_disc_member = b.tipe_disc_member;
    n.jum_diskon_member = b.jum_diskon_member;
    n.nol_price = b.nol_price;
    n.nol_price_diskon = b.nol_price_diskon;
    return n;
}

bool Tf_tambah_penjualan::lepas_tawaran_baris(int row) {
    BarisJual &b = jual.baris[size_t(row)];
    if (!b.tawaran) return false;
    run_command_ctl("delete from temp_barang_diskon where kode=" + sql_value(ekode->text()) +
                        " and kode_barang_sbr=" + sql_value(b.kode_barang),
                    this);
    b.tawaran.reset();
    // An offer stands under its source line's item code, which every line of that item
    // shares (another stock location, size or unit): what the others still earn is
    // recorded again.
    for (int i = 1; i < kJumlahBarisGrid; ++i) {
        const BarisJual &lain = jual.baris[size_t(i)];
        if (lain.tawaran && lain.kode_barang.compare(b.kode_barang, Qt::CaseInsensitive) == 0)
            catat_tawaran(ekode->text(), *lain.tawaran, lain.kode_barang, this);
    }
    return true;
}

void Tf_tambah_penjualan::hapus_tawaran_baris(int row, bool ke_input_barang) {
    if (!lepas_tawaran_baris(row)) return;
    cek_tampilan_barang_diskon();
    if (ke_input_barang) fokus(Edit1);
}

bool Tf_tambah_penjualan::cek_harga_per_qty(int row) {
    if (row < 1 || row >= kJumlahBarisGrid) return false;
    BarisJual &b = jual.baris[size_t(row)];
    if (b.sel[k_nama].isEmpty() || !b.ada_barang()) return false;
    // What the line earned at its previous quantity goes with it; a quantity being
    // typed keeps the cursor in its cell, so the next digits reach it.
    hapus_tawaran_baris(row, false);
    HargaBaris h;
    try {
        h = harga_baris(b, kunci_pembeli(), [&] { return nilai_hari_ini(row); });
    } catch (const MoneyError &) {
        di_luar_jangkauan_ = true;
        return true;
    }
    jual.pemicu_diskon = pasang_harga(b, h);
    model_->baris_berubah(row);
    kalukasikan(row);
    if (h.tawaran) masuk_temp_diskon(*h.tawaran, row);
    return true;
}

void Tf_tambah_penjualan::masuk_temp_diskon(const AturanDiskon &aturan, int row) {
    BarisJual &b = jual.baris[size_t(row)];
    catat_tawaran(ekode->text(), aturan, b.kode_barang, this);
    b.tawaran = aturan;
    cek_tampilan_barang_diskon();
}

void Tf_tambah_penjualan::cek_tampilan_barang_diskon() {
    const std::optional<MemTableData> t = muat_tawaran(ekode->text(), this);
    if (!t) {
        barang_gratis->hide();
        return;
    }
    // Sized before it shows: shown at a text box's own height it would squeeze the grid
    // for a moment, and the grid would scroll its first lines out of sight for good.
    const QStringList baris = teks_panel_tawaran(*t);
    barang_gratis->setPlainText(baris.join('\n'));
    barang_gratis->setFixedHeight(tinggi_panel_tawaran(int(baris.size()) - 1));
    barang_gratis->show();
}

std::optional<AturanDiskon> Tf_tambah_penjualan::tawaran_baris_sekarang(int row) {
    const BarisJual &b = jual.baris[size_t(row)];
    const KeadaanBaris k{baca_angka(b.sel[k_qty]).value_or(Money()), b.satuan, kunci_pembeli()};
    // Only the rules and the member's discount decide an offer: the line's own price
    // and what it was stored with are left as they are.
    return harga_baris(k, std::nullopt, TanganBaris{}, std::nullopt, [&] {
               NilaiHariIni n;
               n.aturan = aturan_baris(row);
               n.pembeli_member = pembeli_member;
               n.tipe_disc_member = b.tipe_disc_member;
               n.jum_diskon_member = b.jum_diskon_member;
               return n;
           })
        .tawaran;
}

void Tf_tambah_penjualan::catat_ulang_tawaran() {
    run_command_ctl("delete from temp_barang_diskon where kode=" + sql_value(ekode->text()), this);
    for (int r = 1; r <= jual.jumlah_baris && r < kJumlahBarisGrid; ++r) {
        BarisJual &b = jual.baris[size_t(r)];
        if (!b.terpakai() || b.barang_tambahan || !b.ada_barang()) {
            b.tawaran.reset();
            continue;
        }
        b.tawaran = tawaran_baris_sekarang(r);
        if (b.tawaran) catat_tawaran(ekode->text(), *b.tawaran, b.kode_barang, this);
    }
    cek_tampilan_barang_diskon();
}

bool Tf_tambah_penjualan::barangtambahangavalid() {
    // Every sale with a bonus line, also one reopened: its bonus lines were not taken
    // with F7 on this form, and the lines that earned them may have changed since.
    bool ada_tambahan = false;
    for (int r = 1; r <= jual.jumlah_baris && r < kJumlahBarisGrid; ++r)
        ada_tambahan = ada_tambahan || (jual.baris[size_t(r)].terpakai() && jual.baris[size_t(r)].barang_tambahan);
    if (!ada_tambahan) return false;
    catat_ulang_tawaran();
    const QString salah = cek_barang_tambahan_jual(jual, ekode->text(), this);
    if (salah.isEmpty()) return false;
    pesan(salah, VmtError);
    return true;
}

void Tf_tambah_penjualan::ambil_barang_diskon() {
    Tf_view_barang_diskon picker(this);
    picker.kode_penjualan_diskon = ekode->text();
    picker.exec();
    if (picker.diskon_kode_barang.isEmpty()) {
        fokus(Edit1);
        return;
    }
    barang_tambahan_diambil = true;
    lompat();
    const int r = baris_sekarang();
    // The offer already stands in a line for the same source line: nothing to add.
    for (int i = 1; i < kJumlahBarisGrid; ++i) {
        const BarisJual &ada = jual.baris[size_t(i)];
        if (i != r && ada.barang_tambahan && ada.kode_barang == picker.diskon_kode_barang &&
            ada.kode_barang_sbr == picker.diskon_kode_barang_sbr) {
            fokus(Edit1);
            return;
        }
    }
    BarisJual &b = jual.baris[size_t(r)];
    b.barang_tambahan = true;
    tambah_qty_jika_sama = false;
    b.kode_barang_sbr = picker.diskon_kode_barang_sbr;
    b.hpp = strip_thousand_separators(picker.diskon_hpp);
    b.harga = uang(picker.diskon_harga);
    b.diskon_tambahan = uang(picker.diskon_diskon);
    b.satuan = picker.diskon_satuan;
    b.isi = "1";
    b.stok_lokasi = Money::from_int(kStokTidakDilacak);
    if (b.lokasistok.isEmpty()) b.lokasistok = lokasi_stok_jual;
    b.sudah_ppn = b.nol_price = b.nol_price_diskon = false;
    b.kode_barang = picker.diskon_kode_barang;
    b.jenis = picker.diskon_jenis;
    jual.pemicu_diskon = "1";
    isikan_grid(picker.diskon_nama_barang, b.satuan, "1", tampil(b.harga),
                b.diskon_tambahan.units() == 0 ? QString("0") : b.diskon_tambahan.to_sql());
    // The line's discount counts in the totals from the start.
    kalukasikan(r);
    pindah_baris(false);
    jual.jumlah_baris = std::max(jual.jumlah_baris, r);
    fokus(Edit1);
}

// ---------------------------------------------------------------------------
// Stock location and size/colour of a line

void Tf_tambah_penjualan::pilih_lokasi_stok() {
    const int r = baris_sekarang();
    Tf_dialog_lokasi_stok picker(this);
    picker.exec();
    // The picker hands back only "toko" or "gudang": both are stock columns.
    if (picker.pilih_lokasi != "toko" && picker.pilih_lokasi != "gudang") {
        fokus(Edit1);
        return;
    }
    BarisJual &b = jual.baris[size_t(r)];
    b.lokasistok = picker.pilih_lokasi;
    run_command_ctl("select " + picker.pilih_lokasi + " from barang where kode=" + sql_value(b.kode_barang), this);
    b.stok_lokasi = uang(sql_result_value(0));
    model_->baris_berubah(r);
    s1->viewport()->update();
    fokus(Edit1);
}

bool Tf_tambah_penjualan::pilih_ukuran_warna(BarisJual &b, QString &nama) {
    Tf_view_ukuran_warna_stok picker(this);
    picker.kode_barang_stok = b.kode_barang;
    picker.exec();
    if (picker.pilih_ukuran.isEmpty() && picker.pilih_warna.isEmpty()) return false;
    nama = nama + "-" + picker.pilih_ukuran + "-" + picker.pilih_warna;
    b.ukuran = picker.pilih_ukuran;
    b.warna = picker.pilih_warna;
    // A size and colour's own price above 0 is the line's; 0 means the item's price.
    if (picker.pilih_harga > Money()) b.harga = picker.pilih_harga;
    b.stok_by_ukuran_warna = "True";
    return true;
}

// ---------------------------------------------------------------------------
// Member points

HasilPointMember Tf_tambah_penjualan::hitung_point_member(Money jumlah, std::optional<QString> &point_sebelum) {
    // One request: the member's remainder and points ride on the point table's row,
    // which the outer join gives even when the table is empty.
    const QString kartu = sql_value(eno_member->text());
    const QString dari_member = " from member where id_kartu=" + kartu + " limit 0,1)";
    // A stored sale of this member saved again is taken back first, remainder and all:
    // its points are worked out from the remainder it started with.
    const QString lama = sql_value(flag_kode_baru ? QString() : kode_penjualan_lama);
    const QString dari_lama = " from penjualan where kode=" + lama + " and member=" + sql_value("True") +
                              " and pelanggan=" + kartu + " limit 0,1)";
    const std::optional<MemTableData> t = query_to_dataset_ctl(
        "select (select sisa" + dari_member + " as sisa_member_penjualan,(select point" + dari_member +
            " as point_member_penjualan,(select jumlah" + dari_lama + " as jumlah_penjualan_lama,(select point_penjualan" +
            dari_lama + " as point_penjualan_lama,(select ifnull(sum(qty*isi*point_m),0) from itempenjualan where kode=" +
            lama + ") as point_barang_lama,s.* from (select 1 as satu) as satu left join set_point_member s on 1=1",
        "set_point_member", this);
    point_sebelum.reset();
    if (t) point_sebelum = kolom(*t, "point_member_penjualan");
    Money sisa = t ? uang(kolom(*t, "sisa_member_penjualan")) : Money();
    std::optional<SetPointMember> set;
    if (t) {
        set = baca_set_point_member([&](const QString &c) { return kolom(*t, c); });
        if (!kolom(*t, "point_penjualan_lama").isEmpty())
            sisa = sisa_sebelum_penjualan(set, uang(kolom(*t, "jumlah_penjualan_lama")),
                                          uang(kolom(*t, "point_penjualan_lama")) -
                                              uang(kolom(*t, "point_barang_lama")),
                                          sisa)
                       .value_or(sisa);
    }
    HasilPointMember h = hitung_point(set, sisa, jumlah);
    // The items' own member points.
    for (int r = 1; r <= jual.jumlah_baris && r < kJumlahBarisGrid; ++r) {
        const BarisJual &b = jual.baris[size_t(r)];
        if (b.kode_barang.isEmpty()) continue;
        const Money qty = baca_angka(b.sel[k_qty]).value_or(Money());
        h.point += kali_angka(kali_angka(qty, uang(b.isi)), uang(b.point_m));
    }
    return h;
}
