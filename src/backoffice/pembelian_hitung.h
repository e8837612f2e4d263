// The purchase's arithmetic and its batch of statements, shared by the purchase
// form's screen and its save: line amounts after chained discounts, net and base
// unit costs, margins, the document discount, PPN and grand total, the due days of
// a payment term. Knows no widgets.
#pragma once

#include "base/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// a / b rounded once to four decimals (half away from zero); 0 when b is 0.
Money bagi_money(Money a, Money b);

// Applies the chained per cents of a discount text ("10+5") one after another to the
// amount. A level that is no number leaves the amount passed in.
Money diskon_tingkat(Money amount, const QString &diskon);
// The refusal of a discount text with a level above 100 %, which would make the line
// pay the supplier back, naming the text; empty when every level fits.
QString diskon_lewat_seratus(const QString &diskon);

// One purchase line as the screen holds it.
struct BarisPembelian {
    int baris = 0;              // grid row, 1..199
    QString kode_barang;        // empty: no item on the row
    QString nama, satuan;       // name and the unit as shown
    Money qty, harga_beli;      // quantity and price of one row unit
    Money isi = Money::from_int(1);  // base units in the row unit
    Money harga_toko, harga_partai, harga_cabang;  // selling prices per base unit
    QString margin_toko, margin_partai, margin_cabang;  // as shown ("" when the price is 0)
    QString diskon;             // line discount text
    QString expired;            // "yyyy-mm-dd" or empty
    bool stok_by_ukuran_warna = false;
    QString ukuran, warna;
    // Computed by hitung_baris.
    Money rupiah;               // amount after the line discount, two decimals
    Money harga_setelah_diskon; // net price of one row unit
    Money hpp_dasar;            // cost of one base unit
};

// Amount, net price and base cost of a line.
void hitung_baris(BarisPembelian &b);
// Margin of a selling price over the base cost, as shown ("###.##"); empty when the
// price is 0.
QString margin_teks(Money harga_jual, Money hpp_dasar);
// Selling price from a typed margin, whole units.
Money harga_dari_margin(const QString &margin, Money hpp_dasar);
// The three margins after hitung_baris: each follows its selling price over the base
// cost, except the one a margin-typed mode_hitung ("2", "22", "222") names, whose
// price follows it instead.
void hitung_margin(BarisPembelian &b, const QString &mode_hitung);

// A line that the save writes: an item code, a name and a purchase price.
bool baris_disimpan(const BarisPembelian &b);

struct TotalPembelian {
    Money subtotal, diskon_rupiah, tax_rupiah, grandtotal;
    QString diskon_persen;  // per cent as shown
};
// Totals of the lines. With diskon_rupiah_diketik the typed amount drives the per
// cent; otherwise the per cent drives the amount.
TotalPembelian hitung_total(const std::vector<BarisPembelian> &baris, const QString &diskon_persen,
                            std::optional<Money> diskon_rupiah_diketik, const QString &tax_persen);
// The refusal of totals that would store a purchase of negative money, paid back by
// the supplier into cash or taken off the payable: a document discount past the
// subtotal, named as the discount shows, or any other grand total below 0. Empty
// when the totals may be stored.
QString total_di_bawah_nol(const TotalPembelian &t);


struct HeaderPembelian {
    QString kode, supplier, kode_kas, keterangan, lokasistok, operator_;
    QDate tanggal;
    int jt = 0;
    bool lunas = false;
    Money dibayar;              // payments already recorded against this code
    bool receive = true;
    bool kode_baru = true;      // false: replaces the stored purchase of this code
    QString versi_lama;         // the stored purchase's mark when the form opened it
    bool update_harga = false;  // write the rows' selling prices into the items
    QString diskon_persen, tax_persen;
};

// The whole purchase as one batch of statements, each ended by ";". A stored
// purchase is first reversed and removed by the posting engine in the same request.
// Throws std::invalid_argument for a stock location that is no stock column.
QString batch_pembelian(const HeaderPembelian &h, const std::vector<BarisPembelian> &baris,
                        const TotalPembelian &t);

// The statement of a quantity in base units: qty x isi as a plain number.
Money qty_dasar(const BarisPembelian &b);

// A value of the batch that its column cannot hold: where the screen shows it and
// the refusal that names it.
struct TolakanPembelian {
    int baris = 0;   // grid row; 0 for the header and the totals
    int kolom = -1;  // grid column; -1 for the header and the totals
    QString pesan;
};
// The first saved line, in grid order, that would buy goods for negative money or
// take them out of stock: a quantity or price below 0 (one pasted into its cell) or a
// discount level above 100 % (an item's own purchase discount). Named by the line's
// item; nullopt when every line may be stored.
std::optional<TolakanPembelian> baris_di_bawah_nol(const std::vector<BarisPembelian> &baris);

// The first value batch_pembelian would write past its column, the lines first in
// grid order, then the header and the totals; nullopt when all fit. A cell is named
// by its column's title in judul and the number the grid shows beside its row
// ("QTY baris 2").
std::optional<TolakanPembelian> periksa_kolom_pembelian(const HeaderPembelian &h,
                                                        const std::vector<BarisPembelian> &baris,
                                                        const TotalPembelian &t, const QStringList &judul,
                                                        const std::function<QString(int baris)> &nomor_baris);
