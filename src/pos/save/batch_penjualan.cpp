#include "pos/save/batch_penjualan.h"

#include "base/number_format.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/batas_kolom.h"
#include "data/dm_functions.h"
#include "link/cmd_jaga_penjualan.h"
#include "link/posting.h"

namespace {

QString v(const QString &text) { return sql_value(text); }
QString b(bool on) { return on ? "True" : "False"; }
// A typed or shown amount as a plain number text; what is no number counts as 0.
Money uang(const QString &text) { return baca_angka(text).value_or(Money()); }
QString n(const QString &text) { return uang(text).to_sql(); }
// A field that may hold a discount chain ("10+5") is stored as its text.
QString teks_angka(const QString &text) { return decimal_to_sql(strip_thousand_separators(text)); }
// Command words take the rest of their statement as the code.
QString kode_perintah(QString kode) {
    for (QChar c : {QChar(';'), QChar('~'), QChar('\r'), QChar('\n')}) kode.remove(c);
    return kode;
}

// What the lines take from each stock row, as the till's own check counts them: a bonus
// line is given whatever the stock. The same row of several lines is taken once, by
// their sum.
std::vector<AmbilStok> ambil_stok(const Penjualan &p) {
    std::vector<AmbilStok> out;
    const auto tambah = [&out](AmbilStok a) {
        for (AmbilStok &ada : out)
            if (ada.kode_barang == a.kode_barang && ada.kolom == a.kolom && ada.ukuran_warna == a.ukuran_warna) {
                ada.qty += a.qty;
                return;
            }
        out.push_back(std::move(a));
    };
    for (int r = 1; r <= p.jumlah_baris && r < kJumlahBarisGrid; ++r) {
        const BarisJual &l = p.baris[size_t(r)];
        if (!l.terpakai() || l.barang_tambahan) continue;
        const QString kolom = stock_column(l.lokasistok.isEmpty() ? QString("toko") : l.lokasistok);
        const Money q = kali_angka(uang(l.sel[k_qty]), uang(l.isi));
        QString nama = l.sel[k_nama];
        if (l.stok_by_ukuran_warna.toUpper() == "TRUE") {
            tambah({strip_quotes(l.kode_barang), kolom, std::pair{l.ukuran, l.warna}, q, nama});
            // The item's own row is named by the item, not by one of its sizes.
            const QString ukuran_warna = "-" + l.ukuran + "-" + l.warna;
            if (nama.endsWith(ukuran_warna)) nama.chop(ukuran_warna.size());
        }
        tambah({l.kode_barang, kolom, std::nullopt, q, nama});
    }
    return out;
}

Money persen(Money bagian, Money keseluruhan) { return persen_dari(bagian, keseluruhan); }
// T x p / 100 rounded up to the whole unit unless its fraction is at most 0.01.
Money split(Money total, Money p) { return ceil_money(total.percent(p.to_sql())); }

QString label_pajak(bool tampil, Money m) { return (tampil ? m : Money()).to_sql(); }

}  // namespace

const QStringList &daftar_bayar_penjualan() {
    static const QStringList d = {"Cash", "1 Minggu", "2 Minggu", "3 Minggu", "4 Minggu", "Custom"};
    return d;
}

bool bayar_penjualan_dikenal(const QString &bayar) {
    const QString b = bayar.toUpper();
    return b == "CASH" || b == "CUSTOM" || b == "ANGSURAN" || b == "TIMER ORDER" ||
           daftar_bayar_penjualan().contains(bayar);
}

QString teks_request(const QStringList &perintah) {
    QString out;
    qsizetype panjang = 0;
    for (const QString &p : perintah) panjang += p.size();
    out.reserve(panjang);
    for (const QString &p : perintah)
        for (const QChar c : p) {
            switch (c.unicode()) {
            case u'\r':
            case u'\n':
            case QChar::LineSeparator:
            case QChar::ParagraphSeparator:
            case 0xfdd0:  // frame marks of a text document
            case 0xfdd1:
                break;
            case QChar::Nbsp:
                out += u' ';
                break;
            default:
                out += c;
            }
        }
    return out;
}

int recordmaksimum(const Penjualan &p) {
    int n = 0;
    for (int r = 1; r <= p.jumlah_baris && r < kJumlahBarisGrid; ++r)
        if (p.baris[size_t(r)].terpakai()) ++n;
    return n;
}

PembagiBeban::PembagiBeban(const Penjualan &p, const TotalPenjualan &t, Money beban)
    : subtotal_(t.subtotal),
      kartu_(beban),
      diskon_(t.diskon),
      pajak_(t.ppn_terpisah ? t.ppn : Money()),
      terakhir_(recordmaksimum(p)) {
    int nomor_urut = 0;
    for (int r = 1; r <= p.jumlah_baris && r < kJumlahBarisGrid; ++r) {
        const BarisJual &l = p.baris[size_t(r)];
        if (!l.terpakai()) continue;
        ++nomor_urut;
        // Only a taxed line of some value takes a part of the tax.
        const Money s = uang(l.sel[k_subtotal]);
        if (!l.sudah_ppn || s <= Money()) continue;
        kena_pajak_ += s;
        terakhir_kena_pajak_ = nomor_urut;
    }
}

BagianBaris PembagiBeban::bagian(const BarisJual &r, int nomor_urut) {
    BagianBaris h;
    const Money s = uang(r.sel[k_subtotal]);
    const Money gross = kali_angka(uang(r.sel[k_qty]), uang(r.sel[k_harga]));
    const Money p = subtotal_.units() == 0 ? Money() : persen(s, subtotal_);
    // The tax base is after the sale discount, the lines before it: a line's part of
    // the tax is its part of the taxed lines' total.
    const Money pt = kena_pajak_.units() == 0 || !r.sudah_ppn ? Money() : persen(s, kena_pajak_);
    const bool terakhir = nomor_urut == terakhir_;
    if (p > Money()) {
        h.kartu = terakhir ? kartu_ - jumlah_kartu_ : split(kartu_, p);
        jumlah_kartu_ += h.kartu;
        h.diskon = terakhir ? diskon_ - jumlah_diskon_ : split(diskon_, p);
        jumlah_diskon_ += h.diskon;
    }
    if (pt > Money()) {
        h.pajak = nomor_urut == terakhir_kena_pajak_ ? pajak_ - jumlah_pajak_ : split(pajak_, pt);
        jumlah_pajak_ += h.pajak;
    }
    h.nilai = gross + h.kartu + h.pajak;
    return h;
}

Money pokok_angsuran(Money grandtotal, const QString &ongkos_kirim, const QString &nilai_dp) {
    return (grandtotal - uang(nilai_dp)) + uang(ongkos_kirim);
}

Money pokok_piutang(Money grandtotal, const QString &ongkos_kirim, const QString &nilai_dp, Money dibayar) {
    return pokok_angsuran(grandtotal, ongkos_kirim, nilai_dp) - dibayar;
}

int hari_tempo_penjualan(const HeaderPenjualan &h) {
    const QString bayar = h.bayar.toUpper();
    if (bayar == "CASH" || h.trx_vcr || h.visa == "LEASING-1") return 0;
    if (bayar == "TIMER ORDER") return int(h.tanggal.daysTo(h.tanggal_booking));
    if (bayar == "ANGSURAN") return h.jangka_hari_angsuran.trimmed().toInt();
    return hari_tempo(h.bayar, daftar_bayar_penjualan(), h.hari);
}

HasilBatch batch_penjualan(const HeaderPenjualan &h, const Penjualan &p, const TotalPenjualan &t,
                           const CariKomponenPaket &komponen) {
    HasilBatch hasil;
    QStringList &s = hasil.perintah;
    // Every amount written is checked against its column as the batch is built.
    PeriksaKolom kolom;
    auto tambah = [&s](const QString &statement) { s << statement + ";"; };
    const QString tanggal = h.tanggal.toString("yyyy-MM-dd");
    const QString kode = h.kode;
    const QString kode_garis = strip_quotes(kode);
    const Money grandtotal = t.grandtotal;
    const Money ongkir = uang(p.ongkos_kirim);
    const Money dp = uang(h.nilai_dp);
    const Money beban = strip_thousand_separators(p.persen_beban) == "0" ? Money() : t.beban;

    // Where the shop refuses selling past stock the save decides, on the stock rows as
    // they stand when it writes; the till's check before saving read them earlier.
    const std::vector<AmbilStok> ambil = h.simpan_dengan_f8 ? ambil_stok(p) : std::vector<AmbilStok>();
    // A reopened sale is taken back first, under its own code or the old one.
    if (!h.flag_kode_baru) {
        // Stored as it was loaded, or another till changed or deleted it meanwhile: then
        // nothing of this save is stored and the other till's version stays. A sale whose
        // mark could not be read when it was opened is taken as changed, never written
        // over whatever is stored now.
        tambah(perintah_cek_versi_penjualan(kode_perintah(h.kode_penjualan_lama),
                                            h.versi_lama.isEmpty() ? QStringLiteral("0") : h.versi_lama));
        // Its stock as it stood before it is given back: the save may take what it gives
        // back, and no more than is there beyond it.
        if (!ambil.empty()) tambah(perintah_kunci_stok(ambil));
        if (kode == h.kode_penjualan_lama)
            tambah("DELETE PENJUALAN_BARANG_WITHOUT_AKSES#" + kode_perintah(h.kode_penjualan_lama));
        else
            tambah("DELETE PENJUALAN_BARANG_ANGSUR#" + kode_perintah(h.kode_penjualan_lama));
    }
    if (!ambil.empty()) tambah(perintah_cek_stok(ambil));

    if (dp > Money()) {
        kolom.uang("DP", dp, "itempiutang", "jumlah");
        kolom.uang("DP", dp, "piutang", "jumlah");
        tambah("insert into itempiutang values (" +
               QStringList{v("DP" + kode), v(kode), v(tanggal), v(grandtotal.to_sql()), v("0"), v(dp.to_sql())}.join(',') +
               ")");
        tambah("update kas set saldo=saldo+" + dp.to_sql() + " where kode=" + v(h.kas_dp));
        tambah("insert into piutang (kode,tanggal,pelanggan,alamat,jumlah,kode_kas,ket,operator,member,cabang,pr) "
               "values (" +
               QStringList{v("DP" + kode), v(tanggal), v(h.pelanggan), v(""), v(dp.to_sql()), v(h.kas_dp), v(""),
                           v(h.operator_), v("False"), v("1"), v("")}
                   .join(',') +
               ")");
    }

    const bool leasing = h.visa == "LEASING-1";
    const Money bayar_leasing = uang(h.jumlah_leasing);
    if (leasing && bayar_leasing > Money()) {
        kolom.uang("Uang Panjar + Adm Leasing", bayar_leasing, "itempiutang", "jumlah");
        kolom.uang("Uang Panjar + Adm Leasing", bayar_leasing, "piutang", "jumlah");
        tambah("insert into itempiutang values (" +
               QStringList{v("DPA" + kode), v(kode), v(tanggal), v(grandtotal.to_sql()), v("0"),
                           v(bayar_leasing.to_sql())}
                   .join(',') +
               ")");
        tambah("insert into piutang (kode,tanggal,pelanggan,alamat,jumlah,kode_kas,ket,operator,member,cabang,pr) "
               "values (" +
               QStringList{v("DPA" + kode), v(tanggal), v(h.pelanggan), v(""), v(bayar_leasing.to_sql()),
                           v(h.kas_leasing + "__"), v(""), v(h.operator_), v("False"), v("1"), v("")}
                   .join(',') +
               ")");
    }

    QString keterangan = h.keterangan;
    if (strip_thousand_separators(keterangan) == "0" && h.visa == "TABUNGAN")
        keterangan = "Pembayaran dengan tabungan pelanggan";
    // A leasing sale takes its goods with it and waits only on its leasing company.
    if (!h.simpan_dengan_f8 || leasing)
        keterangan = h.mode_tahan ? "Transaksi ditahan sementara"
                     : leasing ? "Masih dalam proses leasing {PENDING}"
                                             : "Barang belum diambil";
    if (!h.mode_tahan && keterangan == "Transaksi ditahan sementara") keterangan.clear();
    if (h.bayar == "TIMER ORDER") keterangan = "TIMER ORDER (BOOKING)";
    hasil.keterangan = keterangan;

    // A held sale's customer and cash account carry the hold marker in every statement.
    const QString pelanggan = h.mode_tahan ? "____" + h.pelanggan : h.pelanggan;
    QString kode_kas = h.mode_tahan ? "____" + h.kode_kas : h.kode_kas;
    if (h.trx_vcr || leasing) kode_kas.clear();

    hasil.hari_tempo = hari_tempo_penjualan(h);
    const QString bayar = h.bayar.toUpper();
    // The interest, the rate and the schedule are the instalment term's: whatever the
    // dialog worked out before the sale went another way, no other sale stores them.
    const bool angsuran = h.bayar == "ANGSURAN" && !h.trx_vcr && !leasing;
    const Money bunga = angsuran ? uang(h.bunga_angs_rp) : Money();
    // What a leasing sale still owes comes from its leasing company, through its leasing
    // row: the customer owes nothing on any term, or the shop would expect it twice.
    hasil.lunas = bayar == "CASH" || h.trx_vcr || leasing;
    hasil.judul_faktur = hasil.lunas              ? "FAKTUR PENJUALAN CASH"
                         : bayar == "TIMER ORDER" ? "FAKTUR TIME ORDER"
                                                  : "FAKTUR PENJUALAN KREDIT";
    if (hasil.lunas) hasil.hari_tempo = 0;
    else hasil.piutang = pokok_piutang(grandtotal, p.ongkos_kirim, h.nilai_dp, h.dibayar) + bunga;
    // A reopened credit sale keeps the payments made on it and owes only the rest; what
    // they paid beyond a smaller total stays on it, so deleting them later gives the
    // total back. Settled by them, it takes nothing from cash.
    const bool lunas_dibayar = !hasil.lunas && h.dibayar > Money() && hasil.piutang <= Money();

    const bool pajak_tampil = p.harga_termasuk_pajak || t.ppn.units() != 0;
    const QString waktu = h.sekarang.toString("hh:mm:ss");
    tambah("update faktur_terakhir set faktur=" + v(kode) + ",tanggal=" + v(h.sekarang.toString("yyyy-MM-dd")));
    tambah("INSERT INTO penjualan (`kode`,`tanggal`,`jam`,`spg`,`po`,`receive`,`status`,`keterangan`,`angsuran`,"
           "`pelanggan`,`nama_pelanggan`,`alamat_pelanggan`,`masuk_tabungan`,`sales`,`member`,`kode_kas`,`bayar`,"
           "`kembali`,`subtotal`,`hrg_termasuk_pajak`, `no_faktur_pajak`,`pajak_jumhrgjual`,`pajak_jumpotongan`,"
           "`pajak_totdpp`,`pajak_jumpajak`,`shif`,`pr`,`jenis`,`tahan`,`card`,`card_rupiah`,`jumlah`,`pembulatan`,"
           "`biayakirim`,`jasakirim`,`diskon`,`diskon_rupiah`,`tax`,`tax_rupiah`,`operator`,`bunga_angs`,"
           "`bunga_angs_rp`,`trx_vcr`,`kd_vcr`,`jum_vcr`,`cashout`,`point_penjualan`,`kasir`,`visa`,`nomor_visa`,"
           "`nama_visa`,`jt`,`lunas`,`piutang`,`biayakirim_kas`) values (" +
           QStringList{v(kode),
                       v(tanggal),
                       v(waktu),
                       v(h.spg),
                       v(b(h.po)),
                       v(b(h.receive)),
                       v("SUDAH DIKIRIM"),
                       v(keterangan),
                       v(angsuran ? QString::number(h.jumlah_angsuran) : QString("0")),
                       v(pelanggan),
                       v(h.nama_pelanggan),
                       v(h.alamat_pelanggan),
                       v(h.masuk_tabungan.to_sql()),
                       v(h.sales),
                       v(b(h.pembeli_member)),
                       v(kode_kas),
                       v(h.jumlah_bayar.to_sql()),
                       v(h.jumlah_kembali.to_sql()),
                       v(t.subtotal.to_sql()),
                       v(b(p.harga_termasuk_pajak)),
                       v(strip_quotes(h.no_faktur_pajak)),
                       v(label_pajak(pajak_tampil, t.jual_kena_pajak)),
                       v(label_pajak(pajak_tampil, t.potongan_pajak)),
                       v(label_pajak(pajak_tampil, t.dpp)),
                       v(label_pajak(pajak_tampil, t.ppn)),
                       v(""),
                       v(""),
                       v(h.jenis_penjualan),
                       v(b(h.mode_tahan)),
                       v(n(h.persen_beban)),
                       v(beban.to_sql()),
                       v(grandtotal.to_sql()),
                       v(h.pembulatan.to_sql()),
                       v(ongkir.to_sql()),
                       v(h.jasakirim),
                       v(teks_angka(t.pdiskon)),
                       v(t.diskon.to_sql()),
                       v(teks_angka(p.ptax)),
                       v((t.ppn_terpisah ? t.ppn : Money()).to_sql()),
                       v(h.operator_),
                       v(angsuran ? n(h.bunga_angs) : QString("0")),
                       v(bunga.to_sql()),
                       v(b(h.trx_vcr)),
                       v(h.kd_vcr),
                       v("0"),
                       v(h.cashout.to_sql()),
                       v(n(h.poin_transaksi)),
                       v(h.nama_kasir),
                       v(h.visa),
                       v(h.nomor_visa),
                       v(h.nama_visa),
                       v(QString::number(hasil.hari_tempo)),
                       v(b(hasil.lunas || lunas_dibayar)),
                       v(hasil.lunas ? QString("0") : hasil.piutang.to_sql()),
                       // The shipping this save charges, into cash or into the receivable
                       // below: the shipping form may record another cost later, but the
                       // sale's delete takes back this and a save again charges this.
                       v(ongkir.to_sql())}
               .join(',') +
           ")");

    if (h.kiriman) {
        const auto nilai = [](const std::optional<QString> &t) { return t ? v(*t) : QString("NULL"); };
        QStringList isi = {"jasakirim=" + nilai(h.kiriman->jasakirim), "status=" + nilai(h.kiriman->status),
                           "status_pengiriman=" + nilai(h.kiriman->status_pengiriman)};
        if (h.kiriman->biayakirim_tercatat) isi << "biayakirim=" + nilai(h.kiriman->biayakirim);
        tambah("update penjualan set " + isi.join(',') + " where kode=" + v(kode));
    }

    if (angsuran && h.jadwal_angsuran)
        for (const QString &statement : pernyataan_angsuran(kode, *h.jadwal_angsuran)) tambah(statement);

    tambah("insert into histori values(" +
           QStringList{v(h.sekarang.toString("yyyy-MM-dd hh:mm:ss")),
                       v("[" + h.operator_ + "] " + h.jenis_penjualan + " No Faktur [" + kode + "]")}
               .join(',') +
           ")");
    if (h.visa == "TABUNGAN") {
        const QString a = ((grandtotal - dp) + ongkir).to_sql();
        tambah("update pelanggan set saldo_tabungan=saldo_tabungan-" + a + " where kode=" + v(pelanggan));
        tambah("insert into tabungan (kode,tanggal,jam,pelanggan,jumlah,jenis,keterangan,kode_kas)values(" +
               QStringList{v(kode), v(tanggal), v(waktu), v(pelanggan), v(a), v("AMBIL"),
                           v("Bayar penjualan via tabungan"), v("________")}
                   .join(',') +
               ")");
    }

    // A down payment the sale received before it was turned Cash is booked above with
    // its own account: the till takes the rest.
    // The buyer's limit is checked again on the balance as stored when the receivable
    // goes on it: the balance plus what this sale leaves owing (a down payment taken
    // at the tender is not owed).
    if (!hasil.lunas)
        tambah(perintah_cek_batas_piutang(h.jenis_penjualan == "PENJUALAN CABANG" ? "cabang"
                                          : h.pembeli_member                      ? "member"
                                                                                  : "pelanggan",
                                          pelanggan, hasil.piutang));
    if (hasil.lunas)
        tambah("update kas set saldo=saldo+" + (grandtotal + ongkir - dp).to_sql() + " where kode=" + v(kode_kas));
    else if (h.jenis_penjualan == "PENJUALAN CABANG")
        tambah("update cabang set saldo_piutang=saldo_piutang+" + hasil.piutang.to_sql() + " where kode=" + v(pelanggan));
    else if (h.pembeli_member)
        tambah("update member set saldo_piutang=saldo_piutang+" + hasil.piutang.to_sql() +
               " where id_kartu=" + v(pelanggan));
    else
        tambah("update pelanggan set saldo_piutang=saldo_piutang+" + hasil.piutang.to_sql() +
               " where kode=" + v(pelanggan));

    hasil.ada_diskon = t.diskon.units() != 0;
    hasil.ada_pajak = t.ppn_terpisah && t.ppn.units() != 0;

    // The lines.
    PembagiBeban pembagi(p, t, beban);
    int nomor_urut = 0;
    Money poin_karyawan;
    const QString kolom_laba = "(`tanggal`,`kode`,`kode_barang`,`nama_barang`,`penjualan`,`hpp`,`diskon`,`labarugi`,"
                               "`operator`,`keterangan`)";
    for (int r = 1; r <= p.jumlah_baris && r < kJumlahBarisGrid; ++r) {
        const BarisJual &l = p.baris[size_t(r)];
        if (!l.terpakai()) continue;
        ++nomor_urut;
        const BagianBaris bagian = pembagi.bagian(l, nomor_urut);
        const QString lokasi = l.lokasistok.isEmpty() ? QString("toko") : l.lokasistok;
        const Money qty = uang(l.sel[k_qty]);
        const Money isi = uang(l.isi);
        const Money hpp = uang(l.hpp);
        const Money dsc_rp = uang(l.sel[k_dsc_rp]);
        const QString ke = " baris " + QString::number(r);
        kolom.uang("QTY" + ke, qty, "itempenjualan", "qty");
        kolom.uang("HARGA" + ke, uang(l.sel[k_harga]), "itempenjualan", "harga");
        kolom.uang("DSC.Rp" + ke, dsc_rp, "itempenjualan", "diskon_rupiah");
        kolom.uang("SUBTOTAL" + ke, uang(l.sel[k_subtotal]), "itempenjualan", "subtotal");
        kolom.uang("SUBTOTAL" + ke, bagian.nilai, "labarugi", "penjualan");
        kolom.uang("HPP" + ke, kali_angka(isi, hpp), "itempenjualan", "hpp");
        if (!l.paket) {
            const Money biaya = kali_angka(kali_angka(qty, hpp), isi);
            kolom.uang("HPP" + ke, biaya, "labarugi", "hpp");
            kolom.uang("Laba" + ke, bagian.nilai - biaya - dsc_rp, "labarugi", "labarugi");
        }
        tambah("insert into itempenjualan (`nourut`,`kode`,`kode_barang`,`kd_barang_paket`,`nama_barang`,`satuan`,"
               "`qty`,`harga`,`diskon`,`subtotal`,`point`,`point_m`,`barang_tambahan`,`ket_detail`,`saldo`,`hpp`,"
               "`satuanbeli`,`isi`,`qty_terima`,`ppn`,`diskon_rupiah`,`jumlah_ppn`,`no_po`,`expired`,`komisi_spg`,"
               "`posting`,`detail_deb_cc`,`detail_disc_global`,`detail_tax`,`komisi_sales`,`lokasistok`,"
               "`stok_by_ukuran_warna`,`ukuran`,`warna`,`ekstra_nilai`,`ekstra_status`) values(" +
               QStringList{v(QString::number(nomor_urut)),
                           v(kode_garis),
                           v(strip_quotes(l.kode_barang)),
                           v(strip_quotes(l.kd_barang_paket)),
                           v(strip_quotes(l.sel[k_nama])),
                           v(strip_quotes(l.sel[k_satuan])),
                           v(qty.to_sql()),
                           v(n(l.sel[k_harga])),
                           v(l.sel[k_dsc_persen]),
                           v(n(l.sel[k_subtotal])),
                           v(n(l.point)),
                           v(n(l.point_m)),
                           v(b(l.barang_tambahan)),
                           v(l.ket_detail),
                           v("0"),  // what "" always stored, without the server's warning
                           v(kali_angka(isi, hpp).to_sql()),
                           v("KECIL"),
                           v(isi.to_sql()),
                           v(h.simpan_dengan_f8 ? qty.to_sql() : QString("0")),
                           v(b(l.sudah_ppn)),
                           v(dsc_rp.to_sql()),
                           v(p.harga_termasuk_pajak && p.pajak_berlaku ? n(l.jumlah_ppn) : QString("0")),
                           v(""),
                           v(h.tampil_kolom_expired && !l.sel[k_expired].isEmpty() ? l.sel[k_expired]
                                                                                    : QString("0000-00-00")),
                           v(l.komisi_spg),
                           h.catat_posting ? v("0") : QString("NULL"),
                           v(bagian.kartu.to_sql()),
                           v(bagian.diskon.to_sql()),
                           v(bagian.pajak.to_sql()),
                           v(n(l.komisi_sales)),
                           v(lokasi),
                           v(l.stok_by_ukuran_warna),
                           v(l.ukuran),
                           v(l.warna),
                           v("0"),
                           v("False")}
                   .join(',') +
               ")");
        hasil.total_qty += qty;
        poin_karyawan += uang(l.point);

        std::vector<KomponenPaket> isi_paket;
        if (l.paket && komponen) isi_paket = komponen(l.kode_barang);
        if (h.simpan_dengan_f8) {
            const QString kolom = stock_column(lokasi);
            const Money q = kali_angka(qty, isi);
            if (l.stok_by_ukuran_warna.toUpper() == "TRUE")
                tambah("update stok_per_ukuran_warna set " + kolom + "=" + kolom + "-" + q.to_sql() +
                       " where kode_barang=" + v(strip_quotes(l.kode_barang)) + " and ukuran=" + v(l.ukuran) +
                       " and warna=" + v(l.warna));
            tambah("update barang set " + kolom + "=" + kolom + "-" + q.to_sql() + " where kode=" + v(l.kode_barang) +
                   " and jenis=" + v("BARANG"));
            if (!l.paket) {
                const Money biaya = kali_angka(kali_angka(qty, hpp), isi);
                tambah("insert into labarugi " + kolom_laba + "values(" +
                       QStringList{v(tanggal), v(kode), v(l.kode_barang), v(l.sel[k_nama]), v(bagian.nilai.to_sql()),
                                   v(biaya.to_sql()), v(dsc_rp.to_sql()), v((bagian.nilai - biaya - dsc_rp).to_sql()),
                                   v(h.operator_), v("PENJUALAN BARANG")}
                           .join(',') +
                       ")");
            } else {
                for (const KomponenPaket &k : isi_paket) {
                    const Money biaya = kali_angka(qty, k.hpp);
                    tambah("insert into labarugi " + kolom_laba + "values(" +
                           QStringList{v(tanggal), v(kode), v(k.kode_barang), v(k.nama_barang),
                                       v(bagian.nilai.to_sql()), v(biaya.to_sql()), v("0"),
                                       v((bagian.nilai - biaya).to_sql()), v(h.operator_),
                                       v("PENJUALAN BARANG (PAKET)")}
                               .join(',') +
                           ")");
                }
            }
        }
        ++hasil.hitungan_item;
        // The components are stored once, whatever the kind of save.
        for (const KomponenPaket &k : isi_paket) {
            const Money q = kali_angka(k.qty, qty);
            tambah("insert into subitempenjualan values(" +
                   QStringList{v(kode), v(k.kode_barang), v(k.nama_barang), v(k.satuan), v(q.to_sql()),
                               v(k.harga.to_sql()), v(kali_angka(k.harga, q).to_sql()), v(l.kode_barang)}
                       .join(',') +
                   ")");
        }
    }

    if (p.ada_kontribusi_anggota)
        tambah("insert into kontribusianggota (kode,tanggal,jumlah,kode_kas,operator,pelanggan,nama_pelanggan)values(" +
               QStringList{v(kode), v(tanggal), v(n(p.kontribusi_anggota)), v(kode_kas), v(h.operator_), v(pelanggan),
                           v(h.nama_pelanggan)}
                   .join(',') +
               ")");
    if (h.pembeli_member) {
        if (poin_karyawan > Money())
            tambah("update karyawan set point=point+" + v(poin_karyawan.to_sql()) + " where nama=" + v(h.operator_));
        // The points hang on the member's remainder: the save works them out from the
        // member's row as it locks it, so two sales to one card at once count as one
        // after the other. The items' own points are the lines'.
        Money poin_barang;
        for (int r = 1; r <= p.jumlah_baris && r < kJumlahBarisGrid; ++r) {
            const BarisJual &l = p.baris[size_t(r)];
            if (l.kode_barang.isEmpty()) continue;
            poin_barang += kali_angka(kali_angka(uang(l.sel[k_qty]), uang(l.isi)), uang(l.point_m));
        }
        tambah(perintah_point_member(grandtotal, poin_barang, h.sekarang.date(), pelanggan, h.jenis_penjualan,
                                     kode));
    }

    if (leasing && !h.perintah_leasing.isEmpty()) {
        // An earlier payment of this sale is taken back in this request, so a save
        // that fails keeps it.
        for (const QString &statement : leasing_payment_reversal(kode)) tambah(statement);
        tambah(h.perintah_leasing);
        tambah("update kas set saldo=saldo+" + bayar_leasing.to_sql() + " where kode=" + v(h.kas_leasing));
    }
    if (h.barang_gratis_tampil) tambah("delete from temp_barang_diskon where kode=" + v(kode));
    tambah("delete from request_faktur_penjualan where kode=" + v(kode));
    // The sale's own amounts after its lines', so that a line past its column is named.
    for (const auto &[nama, nilai, k] :
         {std::tuple{"Total", grandtotal, "jumlah"}, std::tuple{"Subtotal", t.subtotal, "subtotal"},
          std::tuple{"Jumlah Bayar", h.jumlah_bayar, "bayar"}, std::tuple{"Kembali", h.jumlah_kembali, "kembali"},
          std::tuple{"Beban Kartu", beban, "card_rupiah"}, std::tuple{"Diskon", t.diskon, "diskon_rupiah"},
          std::tuple{"PPN", t.ppn, "tax_rupiah"}, std::tuple{"Ongkos Kirim", ongkir, "biayakirim"},
          std::tuple{"Bunga Angsuran", bunga, "bunga_angs_rp"},
          std::tuple{"Cash Out", h.cashout, "cashout"}, std::tuple{"Masuk Tabungan", h.masuk_tabungan, "masuk_tabungan"},
          std::tuple{"Pembulatan", h.pembulatan, "pembulatan"}, std::tuple{"Piutang", hasil.piutang, "piutang"}})
        kolom.uang(nama, nilai, "penjualan", k);
    // The balances move by these amounts; one past the balance's column moves nothing true.
    if (hasil.lunas)
        kolom.uang("Total", grandtotal + ongkir - dp, "kas", "saldo");
    else
        kolom.uang("Piutang", hasil.piutang,
                   h.jenis_penjualan == "PENJUALAN CABANG" ? "cabang" : h.pembeli_member ? "member" : "pelanggan",
                   "saldo_piutang");
    if (angsuran && h.jadwal_angsuran)
        for (const BarisAngsuran &a : h.jadwal_angsuran->baris)
            kolom.uang("Angsuran ke-" + QString::number(a.ke), a.jumlah, "tabel_angsuran", "jumlah");
    hasil.tolakan = kolom.tolakan();
    if (!h.sales.isEmpty() && h.jenis_penjualan != "PENJUALAN CABANG" && !pelanggan.isEmpty() && !h.pembeli_member)
        tambah("update pelanggan set sales=" + v(h.sales) + " where kode=" + v(pelanggan));
    return hasil;
}
