// Receipt composition: the fixed-width text of a saved sale, made from the sale's
// values and the shop's settings alone, so it is tested without a screen. The save
// fills NotaInput from the sales form; printing sends the lines as one raw job.
#pragma once

#include "base/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>
#include <functional>
#include <optional>

// The template selector's items, in list order; index 1 is the default.
const QStringList &daftar_template_nota();
inline const QString kTemplateDefault = "STANDART (Template 1)";
// Items of the list that nothing lays out: a receipt of theirs would be empty.
bool template_tanpa_tata_letak(const QString &template_nota);

// The shop block and the option values the receipts read.
struct NotaToko {
    QString nama_toko;
    QString alamat_toko;  // line breaks already CR LF
    QString kota_toko;
    QString npwp_toko;
    QString nonppkp_toko;
    QString footer_penjualan_toko;  // line breaks already CR LF
    QString footer_faktur, footer_faktur2;  // invoice footers, line breaks already CR LF
    QString spasi_sebelum_nama_toko = "0";  // formatdiskon.ini
    QString spasi_akhir_nota = "0";
    bool cetak_nama_toko = true;   // cetak_nama_toko.ini, first line: name on invoices
    bool cetak_nomor_nota = true;  // cetak_nama_toko.ini, second line
    bool satuan_di_nota = false;   // tmpl_nota.ini, first line

    // "(NPWP : n)" and "NPWP n"; empty without a tax number.
    QString npwp_kurung() const;
    QString npwp_label() const;
};

// One filled row of the item grid, as its cells show it.
struct BarisNota {
    int no = 0;  // the row's number in the grid
    QString nama, satuan, qty, harga, dsc_persen, dsc_rp, subtotal;
    QString kode_barang, hpp, merk, ket_detail, tipe_disc_member, isi;
};

// Everything of one sale the receipt shows, as the form holds it at saving.
struct NotaInput {
    QString template_nota = kTemplateDefault;
    QString jenis_penjualan;
    QString kode;  // ekode
    QDate tanggal;  // tglpo
    QTime jam;      // clock time of composition
    QString kasir;  // the logged-in user
    QString kode_pelanggan, nama_pelanggan, alamat_pelanggan;  // eno_member, enama, ealamat
    QString telp_pelanggan, kota_pelanggan, nonpwp_pelanggan;  // left by the customer picker
    QString spg;     // espg
    QString bayar;   // ebayar: "CASH", "KREDIT" ...
    QString hari_tempo = "0";
    QString nama_sales;
    bool pembeli_member = false;
    bool trx_vcr = false;
    Money sisa_voucher;
    Money nilai_dp;
    Money dibayar;  // payments already made on a reopened sale
    QString nomor_visa, nama_visa;
    bool panel_hutang_tampil = false;
    QString total_piutang;  // etotpiutang caption
    QString total_semua;    // etotalsemua caption: grand total plus unpaid receivables
    bool cetak_piutang_blm_bayar = false;  // cpiutangblmbayar
    QString poin_transaksi = "0";
    // The member's points before the sale, when the save has read them already.
    std::optional<QString> point_member;

    QVector<BarisNota> baris;  // filled rows, in grid order

    // Totals as the form shows them (texts), and the tender's values.
    QString subtotal, jumlah_diskon, jumlah_tax, ppn, dpp, grandtotal;
    QString persen_diskon = "0";  // epdiskon as typed
    QString jumlah_beban = "0";  // the card charge
    Money jumlah_bayar, jumlah_kembali;
    QString kontribusi_anggota = "0";
    bool ada_kontribusi_anggota = false;
    bool ada_diskon = false, ada_pajak = false;
    int hitungan_item = 0;
    QString keterangan_penjualan, keterangan_penjualan2, keterangan_penjualan3;  // the sale's note
};

// Asks the server one statement and gives the reply's values (empty when none came
// back). The totals of a member sale and two headers need one value each.
using TanyaServer = std::function<QStringList(const QString &statement)>;

// Values prepared before the header, as the save prepares them.
QString kode_nota_cetak(const NotaInput &in, const NotaToko &toko);
QString teks_jatuh_tempo(const NotaInput &in);
QString judul_faktur(const NotaInput &in);
QString npwp_dalam_kurung(const NotaToko &toko);
QString kode_pelanggan_strip(const NotaInput &in);
// The customer address cut into 16 pieces of at most 34 characters, a blank never
// starting a piece; pieces the address does not fill are empty. Nothing when the
// address needs more than 16 pieces.
std::optional<QStringList> pecah_array(const QString &alamat);

// The receipt's lines. A template without a layout, or a name the catalogue does not
// know, composes nothing: an empty receipt, which prints nothing. A value that cannot
// be read ends the block it stands in; the lines before it stay.
QStringList susun_nota(const NotaInput &in, const NotaToko &toko, const TanyaServer &tanya);

// The shop-name block: name, tax label when there is one, address, city.
void cetak_nama_toko(QStringList &memo, const NotaToko &toko);
