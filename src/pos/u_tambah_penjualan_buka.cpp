// Reopening a stored or held sale into the sales form, and the count of held sales.
#include "app/vcombo.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/dm_functions.h"
#include "data/run_request.h"
#include "link/cmd_jaga_penjualan.h"
#include "pos/grid_penjualan.h"
#include "pos/save/batch_penjualan.h"
#include "pos/u_tambah_penjualan.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

const QString kTandaTahan = QStringLiteral("____");

// A field's value as stored, no value for NULL.
DbValue nilai_mentah(const MemTableData &t, size_t row, const QString &name) {
    const int c = t.column(name);
    if (c < 0 || row >= t.rows.size() || size_t(c) >= t.rows[row].size()) return std::nullopt;
    return t.rows[row][size_t(c)];
}

QString nilai(const MemTableData &t, size_t row, const QString &name) {
    return nilai_mentah(t, row, name).value_or(QString());
}

Money uang(const QString &text) { return Money::parse_or_zero(strip_thousand_separators(text)); }

int bilangan(const QString &text) { return int(uang(text).to_double()); }

// The means of payment that are no card: a sale stored with any other was paid by the
// card of that bank.
const QStringList &bukan_kartu() {
    static const QStringList daftar = {"", "UANG PAS", "TABUNGAN", "LEASING-1", "GIRO, CEK"};
    return daftar;
}

}  // namespace

QString buang_prefix_tahan(const QString &text) {
    if (text.size() < 4) return text;
    // The marker stands first in every code the hold writes; the first four
    // characters go wherever it was found, as stored sales were read before.
    return text.contains(kTandaTahan) ? text.mid(4) : text;
}

void Tf_tambah_penjualan::cek_tahan() {
    run_command_ctl("select count(*) from penjualan where tahan=" + sql_value("True"), this);
    const int n = bilangan(sql_result_value(0));
    if (n != 0) {
        lswap->setText("|| F6 : HOLD(" + QString::number(n) + ")");
    } else {
        lswap->clear();
        ada_penjualan_ditahan = false;
    }
}

void Tf_tambah_penjualan::hapus_nomor_imei(const QString &kode) {
    run_command_ctl("delete from item_jual_serial where kd_jual=" + sql_value(kode), this);
}

void Tf_tambah_penjualan::tampilkan() {
    const QString kode = ekode->text();
    // The stored lines are priced for the buyer the sale is stored with.
    membuka_penjualan = true;
    const auto selesai = qScopeGuard([this] { membuka_penjualan = false; });
    // A sale saved again is not printed again, for as long as the form stays open.
    cprint_merah = true;
    kosongkan_semua_baris();
    jual.jumlah_baris = 0;
    jual.baris_tersimpan = 0;

    // The mark is read before the sale: a change stored between the two makes the
    // save refuse a sale that is still current, never store over a newer one.
    ditolak_komputer_lain = false;
    tersimpan_sebelum_diubah = false;
    versi_penjualan_lama = run_command_ctl(perintah_versi_penjualan(kode), this) ? custom_select_value : QString();
    const std::optional<MemTableData> h = query_to_dataset_ctl(
        "select tanggal,pelanggan,member,kode_kas,jt,diskon,tax,visa,nama_visa,nomor_visa,spg,nama_pelanggan,"
        "alamat_pelanggan,sales,keterangan,tahan,piutang,diskon_rupiah,angsuran,jasakirim,biayakirim,"
        "hrg_termasuk_pajak,trx_vcr,biayakirim_kas,status,status_pengiriman,card,card_rupiah,jumlah,bunga_angs,bunga_angs_rp "
        "from penjualan where kode=" + sql_value(kode) + " limit 0,1",
        "penjualan", parentWidget() ? parentWidget()->window() : this);
    QString pelanggan;
    bool ditahan = false;
    if (h && !h->rows.empty()) {
        const auto v = [&](const char *name) { return nilai(*h, 0, name); };
        kode_penjualan_lama = kode;
        flag_kode_baru = false;

        if (run_command_ctl("select jumlah from kontribusianggota where kode=" + sql_value(kode), this)) {
            jual.kontribusi_anggota = sql_result_value(0);
            jual.ada_kontribusi_anggota = uang(jual.kontribusi_anggota).units() > 0;
        } else {
            jual.kontribusi_anggota = "0";
            jual.ada_kontribusi_anggota = false;
        }

        const QDate tanggal = QDate::fromString(v("tanggal").left(10), "yyyy-MM-dd");
        tglpo->setDate(tanggal);
        trx_vcr = text_to_bool(v("trx_vcr"));
        kode_sales = v("sales");
        run_command_ctl("select nama from sales where kode=" + sql_value(kode_sales), this);
        nama_sales = sql_result_value(0);
        ketsales->setText(nama_sales.isEmpty() ? QString() : "Nama Sales : " + nama_sales);

        ditahan = text_to_bool(v("tahan"));
        pelanggan = v("pelanggan");
        const bool cabang = jenis_penjualan == "PENJUALAN CABANG";
        // What the sale still owes sits in its buyer's balance as stored: a held sale's
        // marked code, a member's card among the members.
        pelanggan_penjualan_lama = pelanggan;
        tabel_penjualan_lama = cabang ? "cabang" : text_to_bool(v("member")) ? "member" : "pelanggan";
        piutang_penjualan_lama = uang(v("piutang"));
        // The stored text still carries a held sale's marker, so nothing is found for it.
        run_command_ctl(cabang ? "select nonpwp,nama as kdgrouphrg,saldo_piutang,pelanggan_kena_pajak,'' as telp,"
                                 "'' as kota from cabang where kode=" + sql_value(pelanggan)
                               : "select nonpwp,kdgrouphrg,saldo_piutang,pelanggan_kena_pajak,telp,kota "
                                 "from pelanggan where kode=" + sql_value(pelanggan),
                        this);
        telp_pelanggan = sql_result_value(4);
        nonpwp_pelanggan = sql_result_value(0);
        jual.pajak_berlaku = text_to_bool(sql_result_value(3));
        kdgrouphrg_pelanggan = cabang ? QString() : sql_result_value(1);
        const QString kota = sql_result_value(5);
        run_command_ctl("select nama from kota where kode=" + sql_value(kota), this);
        kota_pelanggan = sql_result_value(0);

        pembeli_member = !cabang && text_to_bool(v("member"));
        enama->setText(v("nama_pelanggan"));
        ealamat->setText(v("alamat_pelanggan"));
        keterangan_penjualan = v("keterangan");
        ekode_kas->setText(ditahan ? buang_prefix_tahan(v("kode_kas")) : v("kode_kas"));

        const int jt = bilangan(v("jt"));
        const int angsuran = bilangan(v("angsuran"));
        // The term's text is written directly: the combo takes no item index once the
        // layout has placed it, and a term left empty would be stored as -7 days.
        const QStringList &daftar = daftar_bayar_penjualan();
        if (jt == 0) {
            ebayar->setText("Cash");
        } else if (angsuran < 1) {
            if (jt % 7 == 0 && jt / 7 <= 4) {
                ebayar->setText(daftar[jt / 7]);
            } else {
                // Any other number of days comes back as typed days, so saving again keeps them.
                ebayar->setText(daftar[5]);
                ehari->setText(QString::number(jt));
            }
        } else {
            ebayar->setText("ANGSURAN");
            ehari->setText(QString::number(jt));
        }
        ebayarChange();
        if (keterangan_penjualan == "TIMER ORDER (BOOKING)") {
            ebayar->setText("TIMER ORDER");
            ebayarChange();
            DateEdit1->setDate(tanggal.addDays(jt));
        }

        jual.pemicu_diskon_global = "2";
        jual.pdiskon = v("diskon");
        jual.jumdiskon = v("diskon_rupiah");
        jual.ptax = v("tax");
        // The down payment the sale was stored with is stored again with it: without
        // it the whole total would become the receivable.
        run_command_ctl("select jumlah,kode_kas from piutang where kode=" + sql_value("DP" + kode), this);
        const QString dp = sql_result_value(0);
        nilai_dp = uang(dp).units() > 0 ? dp : QString();
        kas_dp = nilai_dp.isEmpty() ? QString() : sql_result_value(1);
        // What the sale received is no longer owed: TOTAL SEMUA counts only the rest.
        const std::optional<PembayaranDokumen> bayar = pembayaran_penjualan(kode, this);
        jual.diterima = (bayar ? bayar->jumlah : Money()) + uang(nilai_dp);

        // The shipping the sale's save charged: a cost the shipping form recorded since is
        // the courier's and stays on the sale's row, charged by no later save.
        Money ongkir = uang(v("biayakirim_kas"));
        // A row that does not say what its save charged, or says none, was stored by an
        // earlier program or before the charge was kept for a sale on credit. A credit or
        // down-payment row still tells it by its own amounts: its receivable, with what
        // was paid on it, is its total and instalment interest and the shipping charged.
        // A Cash row cannot tell and charged none.
        if (ongkir.units() == 0 && jt != 0 && v("visa") != "LEASING-1")
            ongkir = std::max(Money(), uang(v("piutang")) + jual.diterima - uang(v("jumlah")) -
                                           uang(v("bunga_angs_rp")));
        jual.ongkos_kirim = ongkir.units() != 0 ? tampil(ongkir) : QString();
        kiriman_tersimpan = HeaderPenjualan::Kiriman{
            .jasakirim = nilai_mentah(*h, 0, "jasakirim"),
            .status = nilai_mentah(*h, 0, "status"),
            .status_pengiriman = nilai_mentah(*h, 0, "status_pengiriman"),
            .biayakirim = nilai_mentah(*h, 0, "biayakirim"),
            .biayakirim_tercatat = uang(v("biayakirim")) != ongkir};
        epdiskon->setText(jual.pdiskon);
        ejumdiskon->setText(jual.jumdiskon);
        eptax->setText(jual.ptax);
        jasakirim->setCurrentText(v("jasakirim"));
        eongkoskirim->setText(jual.ongkos_kirim);

        visa = v("visa");
        nama_visa = v("nama_visa");
        nomor_visa = v("nomor_visa");
        if (visa == "LEASING-1") {
            run_command_ctl("select status from bayarleasing where kode=" + sql_value(kode), this);
            tampil_leasing(sql_result_value(0));
        }
        if (!bukan_kartu().contains(visa)) {
            // Paid by card: the total shows its charge as stored, and the tender takes the
            // card up again.
            kartu_tersimpan = KartuTersimpan{visa, nomor_visa, nama_visa, teks_desimal(uang(v("card")))};
            jual.persen_beban = kartu_tersimpan->persen;
        } else if (!nilai_dp.isEmpty() && uang(v("card")).units() != 0) {
            // A card paid its down payment (the dialog leaves no means of payment): the
            // charge stays on the sale, also once its rest was paid in cash.
            jual.persen_beban = teks_desimal(uang(v("card")));
        }
        if (jt == 0 && !ditahan && !trx_vcr && visa != "LEASING-1" && !v("kode_kas").trimmed().isEmpty()) {
            // Settled at the till: its cash account took the total, the shipping it charged
            // and what a down payment left.
            const QString diterima = tampil(uang(v("jumlah")) + ongkir - uang(nilai_dp));
            diterima_kasir = visa == "TABUNGAN" ? "tabungan " + diterima
                             : kartu_tersimpan ? "kartu " + visa + " " + diterima
                                               : "uang tunai " + diterima;
        }
        if (angsuran >= 1) {
            const QString bunga = teks_desimal(uang(v("bunga_angs")));
            // Found again on what the schedule financed when it was stored, as the dialog
            // finances it: payments taken since do not move it.
            const Money pokok = pokok_angsuran(uang(v("jumlah")), jual.ongkos_kirim, nilai_dp);
            angsuran_tersimpan =
                syarat_angsuran_tersimpan(pokok, bunga, angsuran, tanggal, jt, uang(v("bunga_angs_rp")));
            // Terms that give back none of it are not guessed: its rows are offered as stored.
            if (!angsuran_tersimpan) {
                QVector<BarisAngsuran> baris;
                if (const std::optional<MemTableData> t = query_to_dataset_ctl(
                        "select angsuranke,tanggal,jumlah from tabel_angsuran where kode=" + sql_value(kode) +
                            " order by angsuranke",
                        "tabel_angsuran", this))
                    for (size_t i = 0; i < t->rows.size(); ++i)
                        baris << BarisAngsuran{
                            .tanggal = QDate::fromString(nilai(*t, i, "tanggal").left(10), "yyyy-MM-dd"),
                            .ke = bilangan(nilai(*t, i, "angsuranke")),
                            .jumlah = uang(nilai(*t, i, "jumlah"))};
                jadwal_tersimpan = JadwalTersimpan{
                    bunga, angsuran, jadwal_dari_baris(pokok, uang(v("bunga_angs_rp")), jt, baris),
                    syarat_angsuran_terdekat(pokok, bunga, angsuran, tanggal, jt, uang(v("bunga_angs_rp")))};
            }
        }
        espg->setCurrentText(v("spg"));

        jual.harga_termasuk_pajak = text_to_bool(v("hrg_termasuk_pajak"));
        kondisikanhargasudahincludepajak();
        caption_grid();

        isi_baris_tersimpan(kode);
        Jumlah();
        if (uang(jual.persen_beban).units() != 0) {
            // The charge as stored stands until its lines, bank or rate change.
            jual.beban_tersimpan =
                Penjualan::BebanTersimpan{uang(jual.persen_beban), total.dasar_beban, uang(v("card_rupiah"))};
            Jumlah();
        }
        tampil_ongkir();
    }

    eno_member->setText(ditahan ? buang_prefix_tahan(pelanggan) : pelanggan);
    // The stored buyer is the sale's until a door changes him, and each line was stored
    // for him: also where he is no longer found.
    catat_pembeli();
    const QString kunci_tersimpan = kunci_pembeli();
    for (BarisJual &b : jual.baris)
        if (b.tersimpan) b.tersimpan->pembeli = kunci_tersimpan;
    if (pembeli_member && !eno_member->text().isEmpty()) {
        // A member's card is no customer code: looking it up as one would open the
        // customer picker. The member's name and address came with the sale.
        eno_member->setEchoMode(QLineEdit::Password);
    } else if (!eno_member->text().isEmpty()) {
        // Entering the customer switches PPN off; a sale stored with PPN keeps it.
        const bool pajak = jual.pajak_berlaku;
        eno_memberEnter();
        if (pajak && !jual.pajak_berlaku) {
            jual.pajak_berlaku = true;
            kalkulasiulang_semua_baris();
            kondisikaninputanppn();
            Jumlah();
        }
        if (pembeli_member) eno_member->setEchoMode(QLineEdit::Password);
    }
    membuka_penjualan = false;
    // Another buyer picked on the way in (the stored customer was deleted since) buys at
    // his own prices, as one put on the reopened sale later does.
    if (kunci_pembeli().compare(kunci_tersimpan, Qt::CaseInsensitive) != 0) harga_ikut_pembeli();
    pindah_baris(true);
    kondisikaninputanppn();
}

void Tf_tambah_penjualan::isi_baris_tersimpan(const QString &kode) {
    if (!run_query_ctl("select nama_barang,satuan,qty,harga,diskon,diskon_rupiah,subtotal,kode_barang,point,isi,"
                       "jumlah_ppn as aaa1,expired,barang_tambahan as ttt1,barang_tambahan,komisi_spg,komisi_sales,"
                       "jumlah_ppn,lokasistok,point_m,ket_detail,stok_by_ukuran_warna,ukuran,warna,ppn from itempenjualan "
                       "where kode=" + sql_value(kode) + " order by nourut",
                       "itempenjualan", this))
        return;
    const std::optional<MemTableData> t = load_memtable_file(result_folder + "itempenjualan");
    if (!t || t->rows.empty()) return;

    // The lines' items in one query rather than one per line.
    QStringList kode_barang;
    for (size_t i = 0; i < t->rows.size() && i + 1 < size_t(kJumlahBarisGrid); ++i) {
        const QString k = nilai(*t, i, "kode_barang");
        if (!kode_barang.contains(k)) kode_barang << k;
    }
    QStringList daftar;
    for (const QString &k : kode_barang) daftar << sql_value(k);
    QHash<QString, QStringList> barang;
    if (const std::optional<MemTableData> b = query_to_dataset_ctl(
            "select kode,toko,gudang,nol_price,hpp,nol_price_diskon,paket,gambar,tipe_disc_member,jum_diskon_member,"
            "sudah_ppn,satuan,satuan2,satuan3,isi,isi2,isi3 from barang where kode in (" + daftar.join(',') + ")",
            "barang_penjualan", this)) {
        for (size_t i = 0; i < b->rows.size(); ++i) {
            QStringList values;
            for (const char *name : {"toko", "gudang", "nol_price", "hpp", "nol_price_diskon", "paket", "gambar",
                                     "tipe_disc_member", "jum_diskon_member", "sudah_ppn", "satuan", "satuan2",
                                     "satuan3", "isi", "isi2", "isi3"})
                values << nilai(*b, i, name);
            barang.insert(nilai(*b, i, "kode"), values);
        }
    }

    jual.pemicu_diskon = "2";
    for (size_t i = 0; i < t->rows.size(); ++i) {
        const int row = int(i) + 1;
        if (row >= kJumlahBarisGrid) break;  // the grid holds no more lines
        const auto v = [&](const char *name) { return nilai(*t, i, name); };
        jual.jumlah_baris = std::max(jual.jumlah_baris, row);
        BarisJual &b = jual.baris[size_t(row)];
        muat_baris_tersimpan(b, v("nama_barang"), v("satuan"), v("qty"), v("harga"), v("diskon"), v("diskon_rupiah"),
                             v("subtotal"));
        // The line stands as stored while its quantity, unit and buyer are where they were
        // stored; elsewhere it is priced as a fresh line.
        b.tersimpan = BarisTersimpan{uang(v("qty")), v("satuan"), QString(), uang(v("harga")), v("diskon"),
                                     uang(v("diskon_rupiah"))};
        b.harga = uang(v("harga"));
        if (tampil_kolom_expired) {
            const QDate expired = QDate::fromString(v("expired").left(10), "yyyy-MM-dd");
            b.sel.tulis_expired(expired.isValid() ? expired.toString("yyyy-MM-dd") : QString());
        }
        b.kode_barang = v("kode_barang");
        b.satuan = v("satuan");
        b.barang_tambahan = text_to_bool(v("barang_tambahan"));
        if (!b.barang_tambahan) ++jual.baris_tersimpan;
        b.komisi_spg = v("komisi_spg");
        b.komisi_sales = v("komisi_sales");
        b.lokasistok = v("lokasistok").isEmpty() ? QString("toko") : v("lokasistok");
        b.isi = v("isi");
        b.point = v("point");
        b.point_m = v("point_m");
        b.ket_detail = v("ket_detail");
        b.jumlah_ppn = "0";
        b.stok_by_ukuran_warna = v("stok_by_ukuran_warna");
        b.ukuran = v("ukuran");
        b.warna = v("warna");

        // An item no longer in the master gives empty values and no stock.
        const QStringList item = barang.value(b.kode_barang, QStringList(16));
        // The stored unit's level among the item's units: a box line is priced as a box
        // once it leaves where it was stored.
        b.level_satuan = b.barang_tambahan ? 1 : level_satuan(b.satuan, b.isi, item.mid(10, 3), item.mid(13, 3));
        if (b.barang_tambahan)
            b.stok_lokasi = Money::from_int(kStokTidakDilacak);
        else
            b.stok_lokasi = uang(b.lokasistok.toUpper() == "TOKO" ? item[0] : item[1]);
        b.nol_price = text_to_bool(item[2]);
        b.hpp = item[3];
        b.nol_price_diskon = text_to_bool(item[4]);
        b.paket = text_to_bool(item[5]);
        b.tipe_disc_member = item[7];
        b.jum_diskon_member = item[8];
        // A line keeps the tax mark it was stored with, so a taxable sale saved again keeps its
        // PPN; a tax-inclusive line stored with its PPN share is taxable too.
        b.sudah_ppn = text_to_bool(v("ppn")) || uang(v("jumlah_ppn")).units() > 0;

        jual.pemicu_diskon = "2";
        model_->baris_berubah(row);
        kalukasikan(row);
    }
}
