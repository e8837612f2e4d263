// Sales and shops whose receipts the receipt tests compose: a walk-in cash sale, a
// credit sale with every optional line, a member paying by card, and a branch sale
// of twelve lines of more than a milliard that fills a page.
#pragma once

#include "base/money.h"
#include "base/number_format.h"
#include "pos/save/nota.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <QRegularExpression>

namespace nota_uji {

const QStringList kTemplateStruk = {"SMALL",
                                    "STANDART (Template 1)",
                                    "STANDART (Template 2)",
                                    "STANDART (Template 3)",
                                    "STANDART (Template 4)",
                                    "STANDART (Template 5)",
                                    "STANDART (Template 6)",
                                    "STANDART (Template 7)",
                                    "STANDART (Template 8)",
                                    "MEDIUM",
                                    "CUSTOM"};

// The invoices, delivery notes and the android note, each with its paper width in
// characters: a 79-wide form runs on 80-column paper.
const QVector<QPair<QString, int>> kTemplateFaktur = {
    {"FAKTUR", 80},       {"FAKTUR2", 80},      {"FAKTUR3", 80},      {"FAKTUR4", 80},
    {"FAKTUR5", 80},      {"FAKTUR6", 80},      {"FAKTUR6(TANPA PIUTANG BLM BAYAR)", 80},
    {"FAKTUR7", 80},      {"FAKTUR8", 80},      {"FAKTUR9", 61},      {"FAKTUR10", 80},
    {"FAKTUR11", 80},     {"FAKTUR12", 80},     {"FAKTUR13", 80},     {"FAKTUR14", 80},
    {"FAKTUR15", 80},     {"FAKTUR16", 80},     {"FAKTUR17", 40},     {"SURAT JALAN", 80},
    {"SURAT JALAN2", 80}, {"SURAT JALAN3", 80}, {"SURAT JALAN4", 40}, {"NOTA ANDROID", 80}};

inline QStringList semua_template() {
    QStringList out = kTemplateStruk;
    for (const auto &t : kTemplateFaktur) out << t.first;
    return out;
}

inline NotaToko toko_biasa() {
    NotaToko t;
    t.nama_toko = "TOKO MAJU JAYA";
    t.alamat_toko = "Jl. Merdeka 12";
    t.kota_toko = "Bandung";
    t.footer_penjualan_toko = "Terima kasih atas kunjungan Anda";
    t.footer_faktur = "Barang yang sudah dibeli tidak dapat dikembalikan";
    t.footer_faktur2 = "Transfer ke BCA 123-456-789";
    return t;
}

inline BarisNota baris(int no, QString nama, QString satuan, QString qty, QString harga, QString persen,
                QString rp, QString subtotal, QString kode) {
    BarisNota b;
    b.no = no;
    b.nama = nama;
    b.satuan = satuan;
    b.qty = qty;
    b.harga = harga;
    b.dsc_persen = persen;
    b.dsc_rp = rp;
    b.subtotal = subtotal;
    b.kode_barang = kode;
    b.isi = "1";
    return b;
}

inline NotaInput dasar() {
    NotaInput in;
    in.kode = "PJ2612100001";
    in.tanggal = QDate(2026, 12, 10);
    in.jam = QTime(14, 5, 9);
    in.kasir = "ADMIN";
    return in;
}

// A walk-in customer paying cash.
inline NotaInput jual_tunai() {
    NotaInput in = dasar();
    in.bayar = "CASH";
    in.baris = {baris(1, "SABUN MANDI WANGI 100GR", "PCS", "2", "4,500", "0", "0", "9,000", "BRG001"),
                baris(2, "BERAS PREMIUM 5KG", "SAK", "1", "72,000", "0", "0", "72,000", "BRG002")};
    in.subtotal = "81,000";
    in.jumlah_diskon = "0";
    in.jumlah_tax = "0";
    in.ppn = "0";
    in.dpp = "0";
    in.grandtotal = "81,000";
    in.jumlah_bayar = Money::from_int(100000);
    in.jumlah_kembali = Money::from_int(19000);
    in.hitungan_item = 2;
    return in;
}

// A credit sale to a customer with a line discount, a sale discount, tax, a term and
// unpaid receivables; the shop has a tax number and prints units.
inline NotaInput jual_kredit() {
    NotaInput in = dasar();
    in.kode_pelanggan = "PLG001";
    in.nama_pelanggan = "CV SUMBER REJEKI";
    in.alamat_pelanggan = "Jl. Pasar Baru 45 Blok C";
    in.spg = "RINA";
    in.bayar = "KREDIT";
    in.hari_tempo = "30";
    in.nama_sales = "BUDI";
    in.panel_hutang_tampil = true;
    in.cetak_piutang_blm_bayar = true;
    in.total_piutang = "50,000";
    in.total_semua = "161,249.75";
    in.telp_pelanggan = "0812-2233-4455";
    in.kota_pelanggan = "Cimahi";
    in.nonpwp_pelanggan = "02.345.678.9-012.000";
    in.persen_diskon = "5";
    in.nilai_dp = Money::from_int(20000);
    in.baris = {baris(1, "KOPI BUBUK 200G", "BKS", "2", "10,000", "10", "2,000", "18,000", "KP200"),
                baris(2, "GULA PASIR 1KG", "KG", "6.25", "14,000", "0", "0", "87,500", "GL1")};
    in.subtotal = "105,500";
    in.jumlah_diskon = "5,275";
    in.jumlah_tax = "11,024.75";
    in.ppn = "11,024.75";
    in.dpp = "100,225";
    in.grandtotal = "111,249.75";
    in.ada_diskon = true;
    in.ada_pajak = true;
    in.jumlah_bayar = Money::from_int(20000);
    in.jumlah_kembali = Money();
    in.hitungan_item = 2;
    return in;
}

inline NotaToko toko_npwp() {
    NotaToko t = toko_biasa();
    t.npwp_toko = "01.234.567.8-901.000";
    t.spasi_sebelum_nama_toko = "1";
    t.spasi_akhir_nota = "2";
    t.satuan_di_nota = true;
    t.footer_faktur = "Barang yang sudah dibeli\r\ntidak dapat dikembalikan";
    return t;
}

// A member paying by card, with a percentage member discount, a contribution and an
// empty grid row between the two lines.
inline NotaInput jual_member() {
    NotaInput in = dasar();
    in.pembeli_member = true;
    in.kode_pelanggan = "M0007";
    in.nama_pelanggan = "SITI AMINAH";
    in.alamat_pelanggan = "Perum Griya Asri C-3";
    in.bayar = "DEBIT";
    in.poin_transaksi = "3";
    in.nomor_visa = "4111222233334444";
    in.nama_visa = "SITI A";
    BarisNota susu = baris(1, "SUSU UHT 1L", "KTK", "3", "18,500", "5", "2,775", "52,725", "SU1");
    susu.tipe_disc_member = "DISKON PERSEN";
    in.baris = {susu, baris(3, "ROTI TAWAR", "BKS", "1", "15,000", "0", "0", "15,000", "RT1")};
    in.subtotal = "67,725";
    in.jumlah_diskon = "0";
    in.jumlah_tax = "0";
    in.ppn = "0";
    in.dpp = "0";
    in.jumlah_beban = "1,355";
    in.grandtotal = "69,080";
    in.kontribusi_anggota = "2,500";
    in.ada_kontribusi_anggota = true;
    in.jumlah_bayar = Money::from_int(69080);
    in.hitungan_item = 2;
    return in;
}

// The server's answers: the member's points, the customer's phone and fax, an item's
// base unit, the customer's unpaid credit sales.
inline QStringList server(const QString &statement) {
    if (statement.startsWith("select point from member")) return {"120"};
    if (statement.startsWith("select telp,nofax")) return {"022-123", "022-456"};
    if (statement.startsWith("select satuan from barang")) return {"PCS"};
    if (statement.startsWith("select sum(piutang) from penjualan")) return {"250,000"};
    return {};
}

inline QString nama_file(const QString &fixture, const QString &tmpl) {
    QString n = fixture + "_" + tmpl;
    n.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
    return n + ".txt";
}

inline QString folder_golden() {
    const QString root = qEnvironmentVariable("POS_TEST_DATA");
    return QDir(root).filePath("pos/golden");  // ctest sets POS_TEST_DATA
}

class Separators : public ::testing::Test {
protected:
    void SetUp() override { set_number_separators({'.', ','}); }
};


// A branch sale of twelve lines, two of them with a fractional quantity, for more
// than a milliard: page filling, branch columns, and words of a milliard.
inline NotaInput jual_cabang() {
    NotaInput in = dasar();
    in.jenis_penjualan = "PENJUALAN CABANG";
    in.kode_pelanggan = "CB02";
    in.nama_pelanggan = "CABANG SUKAJADI";
    in.alamat_pelanggan = "Jl. Sukajadi 201 Bandung Utara, belakang pasar induk Sukajadi";
    in.bayar = "KREDIT";
    in.hari_tempo = "14";
    in.nama_sales = "DEDI";
    const char *nama[] = {"SEMEN GRESIK 50KG", "BESI BETON 10MM", "CAT TEMBOK PUTIH 25KG", "PASIR BANGKA",
                          "KERAMIK 40X40 PUTIH", "PIPA PVC 3 INCI", "GENTENG METAL", "PAKU BETON 7CM",
                          "TRIPLEK 9MM", "KAWAT BENDRAT", "BATA RINGAN", "GRANIT 60X60 HITAM"};
    Money total;
    for (int i = 0; i < 12; ++i) {
        const int harga = 85000 + 12500 * i;
        const QString qty = i == 3 ? "6.25" : i == 7 ? "1.25" : QString::number(100 * (i + 1));
        const QString satuan = i == 7 ? "KG" : "PCS";
        const Money sub = Money::from_int(harga).times(qty);
        total += sub;
        BarisNota b = baris(i + 1, nama[i], satuan, qty, format_float("#,###.##", Money::from_int(harga)), "0",
                            "0", format_float("#,###.##", sub), QString("CB-%1").arg(i + 1, 3, 10, QChar('0')));
        b.hpp = QString::number(harga - 5000);
        b.merk = "MERK" + QString::number(i % 3);
        b.ket_detail = i % 2 ? "GUDANG B" : "";
        in.baris << b;
    }
    in.subtotal = in.grandtotal = format_float("#,###.##", total);
    in.jumlah_diskon = in.jumlah_tax = in.ppn = in.dpp = "0";
    in.jumlah_bayar = Money();
    in.hitungan_item = 12;
    return in;
}

// A shop whose address is stored on two lines.
inline NotaToko toko_dua_baris() {
    NotaToko t = toko_biasa();
    t.alamat_toko = "Jl. Merdeka 12\r\nKomplek Ruko Blok A";
    return t;
}

struct Penjualan {
    QString nama;
    NotaInput in;
    NotaToko toko;
};

inline QVector<Penjualan> semua_penjualan() {
    return {{"tunai", jual_tunai(), toko_biasa()},
            {"kredit", jual_kredit(), toko_npwp()},
            {"member", jual_member(), toko_biasa()},
            {"cabang", jual_cabang(), toko_dua_baris()}};
}

}  // namespace nota_uji
