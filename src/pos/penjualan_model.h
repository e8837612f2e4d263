// The sale being entered, as plain data: the item grid's cells and the per-row
// values beside them, the sale-wide amounts, and the arithmetic of lines and totals.
// The sales form shows this model and the save reads it; nothing here knows a widget,
// so totals, prices and the key table are tested without a screen.
#pragma once

#include "base/money.h"
#include "pos/aturan_diskon.h"
#include "pos/harga_baris.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// Rows of the item grid: row 0 holds the titles, rows 1 to 199 the lines.
inline constexpr int kJumlahBarisGrid = 200;
// Per-row values are kept for indexes 0 to 200 (the grid's rows and one spare).
inline constexpr int kJumlahBarisData = 201;
// Stock figure of a row whose stock is not tracked (bonus rows).
inline constexpr int64_t kStokTidakDilacak = -99999;

// Grid columns.
enum KolomGrid {
    k_nama = 0,
    k_satuan = 1,
    k_qty = 2,
    k_harga = 3,
    k_dsc_persen = 4,
    k_dsc_rp = 5,
    k_subtotal = 6,
    k_expired = 7,
};

// The column titles; "EXPIRED" only with the expiry column.
QStringList judul_kolom_grid(bool tampil_kolom_expired);
// 9 columns, or 10 with the expiry column.
int jumlah_kolom_grid(bool tampil_kolom_expired);

struct BarisJual;
struct Penjualan;
struct HargaBaris;

// The grid's cell texts of a line. Everyone reads them; the texts that carry no money
// (name, unit, quantity, expiry) are written by whoever fills the line, the money cells
// (HARGA, DSC.%, DSC.Rp, SUBTOTAL) only by the sale's model below: the form hands it what
// the cashier typed, and has no way to write a line's price or discount itself.
class SelBaris {
public:
    const QString &operator[](size_t kolom) const { return t_[kolom]; }
    auto begin() const { return t_.cbegin(); }
    auto end() const { return t_.cend(); }
    void tulis_nama(const QString &s) { t_[k_nama] = s; }
    void tulis_satuan(const QString &s) { t_[k_satuan] = s; }
    void tulis_qty(const QString &s) { t_[k_qty] = s; }
    void tulis_expired(const QString &s) { t_[k_expired] = s; }

private:
    std::array<QString, 10> t_;
    friend struct BarisJual;
    friend bool hitung_baris(BarisJual &b, const Penjualan &p);
    friend QString pasang_harga(BarisJual &b, const HargaBaris &h);
    friend void ketik_di_baris(BarisJual &b, int kolom, const QString &text);
    friend void rapikan_sel(BarisJual &b, int kolom);
    friend void isi_baris_baru(BarisJual &b, const QString &nama, const QString &satuan, const QString &qty,
                               const QString &harga, const QString &diskon);
    friend void muat_baris_tersimpan(BarisJual &b, const QString &nama, const QString &satuan, const QString &qty,
                                     const QString &harga, const QString &diskon, const QString &diskon_rupiah,
                                     const QString &subtotal);
};

struct BarisJual {
    SelBaris sel;  // the grid's cell texts

    QString kode_barang;  // "PAKET" marks a package line
    QString jenis;
    QString satuan;
    QString isi;
    // The unit's level among the item's units (1 to 3): today's price and group price of
    // the line are read at it. 0: the unit is no longer among the item's.
    int level_satuan = 1;
    QString hpp;
    Money harga;  // list price before discount rules
    QString lokasistok;  // "toko" or "gudang"
    Money stok_lokasi;
    QString point, point_m;
    QString ket_detail;
    QString jumlah_ppn;
    QString komisi_spg = "False";
    QString komisi_sales;
    QString stok_by_ukuran_warna = "False";
    QString ukuran, warna;
    QString kd_barang_paket;
    QString merk;
    QString tipe_disc_member, jum_diskon_member;
    QString tanda_diskon;  // the row's standard DSC.% text
    QString kode_barang_sbr;  // of a bonus row: its source item, or "GLOBAL"
    Money diskon_tambahan;  // of a bonus row: its discount percentage
    QDate expired;  // null: no date
    bool barang_tambahan = false;
    bool sudah_ppn = false;
    bool paket = false;
    bool nol_price = false, nol_price_diskon = false;
    bool sn = false;
    // What keys struck on this form typed into the line.
    TanganBaris tangan;
    // A reopened line as it was stored, and where.
    std::optional<BarisTersimpan> tersimpan;
    // The bonus rule this line's quantity earned: its offer stands in temp_barang_diskon
    // under the line's item code, which another line of the same item shares.
    std::optional<AturanDiskon> tawaran;
    // The item's own price (or its size's) and discount for the kind of sale, before the
    // customer's: a new customer prices the line again from them.
    std::optional<Money> harga_barang;
    QString diskon_barang;

    // The row holds a line: its item code is set.
    bool ada_barang() const { return !kode_barang.isEmpty(); }
    // The row is in use for the screen: its name cell is not empty.
    bool terpakai() const { return !sel[k_nama].isEmpty(); }
    // Empties the cells and clears the per-row values that clearing a row clears;
    // the others (kind, price, location, stock, brand ...) keep their last values.
    void kosongkan();
};

// What a cashier does to a sale, each handed to this model by the form: a quantity, price,
// DSC.%, DSC.Rp or SUBTOTAL typed into a line (ketik_di_baris), a unit's barcode scanned
// (a new line or one more on a line of that unit), the unit, the stock place, a size and
// colour chosen, the buyer put on or wiped, F7's offer taken, a line deleted, the sale
// reopened. Tests draw sequences from this list, so a step added here joins them.
enum class LangkahKasir {
    qty,
    satuan,
    pindai,
    lokasi,
    ukuran_warna,
    pembeli,
    tawaran,
    harga,
    dsc_persen,
    dsc_rp,
    subtotal,
    hapus,
    buka_lagi,
};
const QList<LangkahKasir> &daftar_langkah_kasir();

// What the cashier typed into a line's HARGA, DSC.% or DSC.Rp cell (kolom), kept on the
// line as typed by hand; a DSC.Rp with the quantity it was typed at.
void catat_ketikan(BarisJual &b, int kolom, const QString &text);
// The one door for a cell the cashier types into: the text stands in the cell while it
// is typed, and a HARGA, DSC.% or DSC.Rp is kept as typed by hand (catat_ketikan). A
// SUBTOTAL typed changes nothing the line is priced from: the line's reckoning writes it
// again. Throws MoneyError for an amount past what money holds.
void ketik_di_baris(BarisJual &b, int kolom, const QString &text);
// Enter in a HARGA, DSC.Rp or SUBTOTAL cell: its number shown in the grid's pattern.
void rapikan_sel(BarisJual &b, int kolom);
// A line just filled from the item lookup or a bonus offer: its name, unit, quantity,
// list price and starting DSC.% (a discount of "0" shows empty), SUBTOTAL at the price
// until the line is reckoned.
void isi_baris_baru(BarisJual &b, const QString &nama, const QString &satuan, const QString &qty,
                    const QString &harga, const QString &diskon);
// A reopened line's cells as it was stored; its price is kept in tersimpan by the caller.
void muat_baris_tersimpan(BarisJual &b, const QString &nama, const QString &satuan, const QString &qty,
                          const QString &harga, const QString &diskon, const QString &diskon_rupiah,
                          const QString &subtotal);
// The line's money where it ends for the buyer pembeli (kunci_pembeli): its quantity,
// unit, what was typed on it, how it was stored, the offer it was taken from.
HargaBaris harga_baris(const BarisJual &b, const QString &pembeli, const std::function<NilaiHariIni()> &hari_ini);
// Writes it into the line's HARGA and discount cells; the driver its recomputation takes.
QString pasang_harga(BarisJual &b, const HargaBaris &h);

// The sale-wide values the totals read and write, besides the lines.
struct Penjualan {
    std::array<BarisJual, kJumlahBarisData> baris;
    int jumlah_baris = 1;  // highest row in use; 1 after clearing
    // How many lines that are no bonus a reopened sale was stored with.
    int baris_tersimpan = 0;

    // "1": DSC.% governs a row's recomputation, "2": DSC.Rp governs.
    QString pemicu_diskon = "1";
    // The same for the sale discount: "1" the percentage, "2" the amount.
    QString pemicu_diskon_global = "1";
    bool pajak_berlaku = false;
    bool harga_termasuk_pajak = false;

    // Texts of the sale's amount fields as typed or as last written.
    QString pdiskon;    // epdiskon: a percentage or a chain "10+5"
    QString jumdiskon;  // ejumdiskon
    QString ptax;       // eptax
    QString persen_beban;  // card charge percentage from the tender; empty or "0": none
    // A reopened sale's card charge as it was stored, with the percentage and the amount
    // it was taken on: it stands while neither changes, also where an earlier program
    // took it on another amount.
    struct BebanTersimpan {
        Money persen, dasar, jumlah;
        // Off while the tender shows another bank than the one it was paid with; it
        // stands again when that bank is chosen back.
        bool berlaku = true;
    };
    std::optional<BebanTersimpan> beban_tersimpan;
    QString kontribusi_anggota = "0";
    bool ada_kontribusi_anggota = false;
    QString ongkos_kirim;  // eongkoskirim
    QString piutang;       // etotpiutang: the customer's unpaid receivables
    // What a reopened sale received already (its payments and down payment): the
    // customer owes only the rest of it.
    Money diterima;
    bool cetak_piutang = false;  // cpiutangblmbayar ticked

    // Empties every line and the amounts for the next customer; the tax switches
    // and discount drivers stay as they are.
    void kosongkan();
};

// Everything the total fields show, computed from the lines and the sale's values.
struct TotalPenjualan {
    Money subtotal;        // esubtotal: the sum of the lines' SUBTOTAL
    QString pdiskon;       // epdiskon as it is to be shown (unchanged when it governs)
    Money diskon;          // ejumdiskon
    Money dasar_beban;     // the amount the card charge is taken on: due before the charge
    Money beban;           // jumlah_beban: the card charge, whole rupiah
    Money rate;            // PPN rate in percent
    Money jual_kena_pajak; // Label28
    Money potongan_pajak;  // Label29
    Money dpp;             // labeldpp
    Money ppn;             // labelppn
    bool ppn_terpisah = false;  // ejumtax holds the PPN (prices do not include it)
    Money grandtotal;
    Money total_setelah_ongkir;
    std::optional<Money> total_semua;  // still open with unpaid receivables, when they are printed
    Money total_qty;       // total_qty_grid
    int baris_kena_pajak = 0;
    int baris_tidak_kena_pajak = 0;
    // A sale-wide field that is no number; the others are then left as they were.
    QString kesalahan;
};

// A typed amount as Money (thousands separators of the workstation removed, decimal
// comma accepted); an empty text is 0. nullopt when it is no number.
std::optional<Money> baca_angka(const QString &text);
// Money in the grid's pattern "#,###.##".
QString tampil(Money m);
// Money as plain decimal text with the workstation's decimal separator.
QString teks_desimal(Money m);
// a x b to four decimals, rounded once.
Money kali_angka(Money a, Money b);
// part / whole x 100, to four decimals; 0 when whole is 0.
Money persen_dari(Money part, Money whole);

// Price column and discount column of the item lookup for a kind of sale; nullopt
// for any other kind (the columns stay as they were).
struct KolomHarga {
    QString harga;
    QString diskon;
};
std::optional<KolomHarga> kolom_harga_untuk(const QString &jenis_penjualan);
// The group-price column of a kind of sale and unit level (1..3); empty when the
// kind has no group prices.
QString kolom_harga_grup(const QString &jenis_penjualan, int level_satuan);

// The item's price column of a kind (kolom_harga_untuk) at a unit level: "harga_toko",
// "harga_toko2", "harga_toko3"; empty for a level outside 1 to 3.
QString kolom_harga_level(const QString &kolom_harga, int level_satuan);
// The level of unit satuan holding isi base units among an item's units (names and
// contents of levels 1 to 3): the first whose name and content match, else the first
// whose name matches; 0 when none does.
int level_satuan(const QString &satuan, const QString &isi, const QStringList &nama_satuan,
                 const QStringList &isi_satuan);
// The level of a line filled from one row of the item lookup: the lookup hands a second
// or third unit's row with that unit's name, content and prices in the first unit's
// columns, and the unit's own columns beside them. nilai reads a column of the row.
int level_satuan_hasil_cari(const std::function<QString(const QString &)> &nilai, const QString &kolom_harga);

// "3*ABC" -> quantity "3", code "ABC". True only when a star was found; fewer than
// two characters never have a prefix. Characters other than digits, commas and
// points before the star are skipped.
bool pisah_qty_kode(const QString &text, QString &kode, QString &qty);

// Chained row discount: DSC.% text (levels joined by "+") on base. Each level cuts
// its percentage of what the previous left, to four decimals. What is left is then taken
// to the cent, and DSC.Rp is base less it, so the two as shown (and stored) add up to
// base: a reopened line, worked out again from its DSC.Rp, shows the same SUBTOTAL.
// An empty or "0" text gives no DSC.Rp; a level that is no number ends the chain there
// with no DSC.Rp.
struct HasilDiskonBaris {
    Money subtotal;
    std::optional<Money> diskon_rp;  // empty: DSC.Rp is shown empty
};
HasilDiskonBaris diskon_tingkat(const QString &persen, Money gross);
// Chained sale discount: levels separated by "+" or "@", applied in turn on the
// subtotal; the amount taken off. A level that is no number ends the chain.
Money diskon_tingkat2(const QString &persen, Money subtotal);

// Recomputes one line's DSC.%, DSC.Rp, SUBTOTAL and SATUAN cells and its PPN share
// with the sale's driver. A row without item code is left alone. False (the row
// unchanged) when its quantity, price or DSC.Rp cell is no number.
bool hitung_baris(BarisJual &b, const Penjualan &p);

// The sale's totals from its lines and values: what the screen shows and the save
// stores.
TotalPenjualan hitung_total(const Penjualan &p);
// The refusal of a sale discount past its subtotal, which would be a sale of negative
// money, naming the discount as teks; empty when the discount fits.
QString diskon_melebihi_subtotal(const TotalPenjualan &t, const QString &teks);
// A line whose discount takes more than its price x quantity: it would be sold for less
// than nothing. A reopened line still as it was stored stands, as an earlier program
// stored it. The refusal names the line; empty when the line is sound.
QString baris_minus(const BarisJual &b);
// The first line of the sale refused so; empty when none is.
QString baris_minus(const Penjualan &p);
// The card charge: its percentage of the amount due, to the whole rupiah.
Money hitung_beban_kartu(const QString &persen_beban, Money dasar);
