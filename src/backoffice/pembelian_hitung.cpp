/*
 * Computes a purchase's lines and totals, checks them and writes the purchase as one SQL text.
 * hitung_baris comes first for a line, because hitung_margin needs its hpp_dasar and hitung_total
 * sums its rupiah. The checks return a refusal text or cell and change nothing; batch_pembelian
 * does not call them, so the caller must do so before sending its result. Checks and batch share
 * baris_disimpan, which keeps unfinished grid rows out of both.
 */
#include "backoffice/pembelian_hitung.h"

#include "base/number_format.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/batas_kolom.h"
#include "link/cmd_jaga_dokumen.h"
#include "link/posting.h"

#include <QHash>
#include <tuple>

namespace {

const QString kPola = QStringLiteral("###,###,###.##");

// A value as the screen shows it and reads it back: two decimals.
Money dua_desimal(Money m) { return m.rounded(2); }

std::optional<Money> angka(const QString &text) { return parse_typed_amount(text); }

QString v(const QString &text) { return sql_value(text); }

}  // namespace

// A zero divisor gives zero, so a line without quantity or isi yields zero prices instead of a
// division error.
Money bagi_money(Money a, Money b) {
    if (b.units() == 0) return Money();
    return Money::mul_div(a, Money::from_int(1), b);
}

// Takes the levels off one after the other, each from what the previous one left and rounded to
// two decimals: 1000 with "10+5" goes to 900 and then 855, not 850. One unreadable level voids the
// whole discount and the rounded amount comes back undiscounted.
Money diskon_tingkat(Money amount, const QString &diskon) {
    if (diskon.trimmed().isEmpty()) return dua_desimal(amount);
    Money hasil = amount;
    for (const QString &level : diskon.split('+', Qt::SkipEmptyParts)) {
        const std::optional<Money> p = angka(level);
        if (!p) return dua_desimal(amount);
        hasil = dua_desimal(hasil - hasil.percent(p->to_sql()));
    }
    return hasil;
}

// Tests each level alone, not their sum: "60+60" passes, as 100 becomes 40 and then 16. An
// unreadable level counts as 0 here, matching diskon_tingkat, which then gives no discount. An
// empty result means the discount is accepted.
QString diskon_lewat_seratus(const QString &diskon) {
    for (const QString &level : diskon.split('+', Qt::SkipEmptyParts))
        if (angka(level).value_or(Money()) > Money::from_int(100))
            return "Diskon tidak boleh lebih dari 100 % : " + diskon;
    return {};
}

// Example: price 12000, quantity 2, isi 12 and discount "10" give gross 24000, rupiah 21600,
// harga_setelah_diskon 10800 per unit bought and hpp_dasar 1000 per base unit. hpp_dasar is taken
// from the price before discount.
void hitung_baris(BarisPembelian &b) {
    // A line with isi 0 is worth nothing: the zero price makes all the results below zero, while
    // harga_beli keeps what was entered.
    const Money harga = b.isi == Money() ? Money() : b.harga_beli;
    const Money gross = harga.times(b.qty.to_sql());
    b.rupiah = diskon_tingkat(gross, b.diskon);
    b.harga_setelah_diskon = bagi_money(b.rupiah, b.qty);
    b.hpp_dasar = bagi_money(harga, b.isi);
}

// The margin is a percentage of cost, not of the selling price: selling at 1250 with cost 1000
// gives 25. No selling price gives an empty text.
QString margin_teks(Money harga_jual, Money hpp_dasar) {
    if (harga_jual == Money()) return {};
    // Multiplying by 100 before dividing keeps two more digits of the ratio.
    const Money m = bagi_money((harga_jual - hpp_dasar).times(100), hpp_dasar);
    return format_float("###.##", m);
}

// The reverse of margin_teks, rounded to a whole amount: cost 1000 and margin "25" give 1250. An
// empty or unreadable margin counts as 0, so the price becomes the rounded cost.
Money harga_dari_margin(const QString &margin, Money hpp_dasar) {
    const Money m = angka(margin).value_or(Money());
    return (hpp_dasar.percent(m.to_sql()) + hpp_dasar).rounded(0);
}

// Each price and its margin depend on each other, and mode_hitung says which side was typed. With
// "2" the shop price follows its margin while the other two margins follow their prices; a word
// not in the table recomputes all three margins. hpp_dasar must be current, so hitung_baris has to
// run before this.
void hitung_margin(BarisPembelian &b, const QString &mode_hitung) {
    const struct {
        const char *margin_diketik;
        Money BarisPembelian::*harga;
        QString BarisPembelian::*margin;
    } pasangan[] = {{"2", &BarisPembelian::harga_toko, &BarisPembelian::margin_toko},
                    {"22", &BarisPembelian::harga_partai, &BarisPembelian::margin_partai},
                    {"222", &BarisPembelian::harga_cabang, &BarisPembelian::margin_cabang}};
    for (const auto &p : pasangan) {
        // The typed margin stays as typed although the rounded price may no longer match it
        // exactly: cost 333 and margin 10 give 366.3, rounded to 366, which is really 9.91.
        if (mode_hitung == p.margin_diketik)
            b.*p.harga = harga_dari_margin(b.*p.margin, b.hpp_dasar);
        else
            b.*p.margin = margin_teks(b.*p.harga, b.hpp_dasar);
    }
}

// The quantity is not tested, so a row with quantity 0 is stored. A negative price also passes
// here, which lets baris_di_bawah_nol see the row and refuse it.
bool baris_disimpan(const BarisPembelian &b) {
    return !b.kode_barang.isEmpty() && !b.nama.isEmpty() && b.harga_beli != Money();
}

// The discount is entered either as a percentage or as an amount, and the other one is derived.
// Tax is taken on what remains after the discount. Subtotal 200000 with 5000 typed gives 2.5 per
// cent; tax "11" on 195000 is 21450 and the grand total 216450.
TotalPembelian hitung_total(const std::vector<BarisPembelian> &baris, const QString &diskon_persen,
                            std::optional<Money> diskon_rupiah_diketik, const QString &tax_persen) {
    TotalPembelian t;
    for (const BarisPembelian &b : baris)
        if (!b.nama.isEmpty()) t.subtotal += b.rupiah;
    t.diskon_persen = diskon_persen;
    // A value that is present wins over the percentage even when it is 0; only an absent one lets
    // diskon_persen decide.
    if (diskon_rupiah_diketik) {
        t.diskon_rupiah = dua_desimal(*diskon_rupiah_diketik);
        // No subtotal: no per cent to show rather than a division by zero.
        t.diskon_persen = t.subtotal == Money()
                              ? QString("0")
                              : format_float(kPola, bagi_money(t.diskon_rupiah.times(100), t.subtotal));
    } else {
        // An empty or unreadable percentage means no discount; the tax below is read the same way.
        const Money p = angka(diskon_persen).value_or(Money());
        t.diskon_rupiah = dua_desimal(t.subtotal.percent(p.to_sql()));
    }
    const Money setelah = t.subtotal - t.diskon_rupiah;
    const Money tax = angka(tax_persen).value_or(Money());
    t.tax_rupiah = dua_desimal(setelah.percent(tax.to_sql()));
    t.grandtotal = t.subtotal - t.diskon_rupiah + t.tax_rupiah;
    return t;
}

// The discount is tested first so that its own message appears when it is the cause. For totals
// from hitung_total the second test then catches a negative tax: subtotal 100000 without discount
// and tax "-150" ends at -50000.
QString total_di_bawah_nol(const TotalPembelian &t) {
    const auto tampil = [](Money m) { return m == Money() ? QString("0") : format_float(kPola, m); };
    if (t.diskon_rupiah > t.subtotal)
        return "Diskon melebihi subtotal : " + tampil(t.diskon_rupiah) + " (" + t.diskon_persen + " %)";
    if (t.grandtotal < Money()) return "Grand Total tidak boleh kurang dari 0 : " + tampil(t.grandtotal);
    return {};
}

// The quantity in base units, as the stock columns count it: 3 boxes with isi 12 are 36.
Money qty_dasar(const BarisPembelian &b) { return b.isi.times(b.qty.to_sql()); }

// The statements depend on their order: check and removal of the old version, then the header,
// then the money, then the lines with their stock. jt decides between cash (0) and supplier
// credit, and h.receive decides whether money, stock and selling prices move at all; without it
// only the document and its lines are stored.
QString batch_pembelian(const HeaderPembelian &h, const std::vector<BarisPembelian> &baris,
                        const TotalPembelian &t) {
    const QString loc = stock_column(h.lokasistok);
    // The code is stripped once and reused, so header, lines and the removal of the old version
    // name the same document.
    const QString kode = strip_quotes(h.kode);
    QStringList s;
    // A stored purchase is taken back (stock, cash or supplier balance) and removed
    // before its new version is written.
    // A stored purchase is written over only as it was opened: not once another
    // workstation changed or deleted it since.
    if (!h.kode_baru) s << perintah_cek_versi_dokumen("pembelian", kode, h.versi_lama);
    if (!h.kode_baru) s << "DELETE PEMBELIAN_BARANG#" + kode;
    // A cash purchase has no instalments, so payment rows kept under this code are removed, for
    // instance when a credit purchase is edited into a cash one.
    if (h.jt == 0) s << "delete from itemhutang where kode_hutang=" + v(kode);
    const QString gt = t.grandtotal.to_sql();
    // The header's diskon and tax columns hold the percentages, not the amounts. They are parsed
    // first so that a number is stored, 0 for an empty or unreadable text.
    const QString jumlah_diskon = angka(h.diskon_persen).value_or(Money()).to_sql();
    const QString jumlah_tax = angka(h.tax_persen).value_or(Money()).to_sql();
    // The last value, hutang, is what is still owed: 0 for a settled purchase, otherwise the grand
    // total less h.dibayar, so 216450 with 50000 paid leaves 166450.
    s << "insert into pembelian (kode,tanggal,supplier,kode_kas,keterangan,lokasistok,jt,jumlah,diskon,tax,"
         "operator,visa,lunas,nama_visa,nomor_visa,po,pr,receive,hutang)values(" +
             QStringList{v(kode),
                         v(h.tanggal.toString("yyyy-MM-dd")),
                         v(strip_quotes(h.supplier)),
                         v(strip_quotes(h.kode_kas)),
                         v(strip_quotes(h.keterangan)),
                         v(h.lokasistok),
                         v(QString::number(h.jt)),
                         v(gt),
                         v(jumlah_diskon),
                         v(jumlah_tax),
                         v(strip_quotes(h.operator_)),
                         v(h.jt != 0 ? "HUTANG" : ""),
                         v(h.lunas ? "True" : "False"),
                         v(""),
                         v(""),
                         v("False"),
                         v(""),
                         v(h.receive ? "True" : "False"),
                         v(h.lunas ? "0" : (t.grandtotal - h.dibayar).to_sql())}
                 .join(',') +
             ")";
    // A credit purchase stays the supplier's, also when its payments settle it: the
    // cash already went with them, and the supplier's balance is what a later edit
    // or delete takes back.
    if (h.receive) {
        if (h.jt == 0)
            s << "update kas set saldo=saldo-" + gt + " where kode=" + v(strip_quotes(h.kode_kas));
        else
            s << "update supplier set saldo_piutang=saldo_piutang+" + gt + " where kode=" +
                     v(strip_quotes(h.supplier));
    }
    // Numbers only the stored rows, so skipped grid rows leave no gap; it can therefore differ
    // from b.baris.
    int nourut = 0;
    for (const BarisPembelian &b : baris) {
        if (!baris_disimpan(b)) continue;
        ++nourut;
        const QString item = strip_quotes(b.kode_barang);
        s << "insert into itempembelian (`nourut`,`kode`,`kode_barang`,`nama_barang`,`satuan`,`qty`,"
             "`harga_beli`,`harga_toko`,`harga_cabang`,`harga_partai`,`ukuran`,`warna`,"
             "`stok_by_ukuran_warna`,`subtotal`,`isi`,`qty_terima`,`diskon`,`expired`,"
             "`harga_setelah_diskon`)values(" +
                 QStringList{v(QString::number(nourut)),
                             v(kode),
                             v(item),
                             v(strip_quotes(b.nama)),
                             v(strip_quotes(b.satuan)),
                             v(b.qty.to_sql()),
                             v(b.harga_beli.to_sql()),
                             v(b.harga_toko.to_sql()),
                             v(b.harga_cabang.to_sql()),
                             v(b.harga_partai.to_sql()),
                             v(b.ukuran),
                             v(b.warna),
                             v(b.stok_by_ukuran_warna ? "True" : "False"),
                             v(b.rupiah.to_sql()),
                             v(b.isi.to_sql()),
                             v(b.qty.to_sql()),
                             v(strip_quotes(b.diskon)),
                             v(b.expired),
                             v(b.harga_setelah_diskon.to_sql())}
                     .join(',') +
                 ")";
        // Goods not yet received leave stock and selling prices untouched.
        if (!h.receive) continue;
        const QString n = qty_dasar(b).to_sql();
        // An item tracked by size and colour is counted twice on purpose: in its own variant row
        // here and in the item's overall stock below.
        if (b.stok_by_ukuran_warna)
            s << "update stok_per_ukuran_warna set " + loc + "=" + loc + "+" + n + " where kode_barang=" +
                     v(item) + " and ukuran=" + v(b.ukuran) + " and warna=" + v(b.warna);
        s << "update barang set " + loc + "=" + loc + "+" + n + " where kode=" + v(item);
        // When an item stands on several lines, these updates run in line order and the last
        // line's prices remain.
        if (h.update_harga)
            s << "update barang set harga_toko=" + v(b.harga_toko.to_sql()) + ",harga_partai=" +
                     v(b.harga_partai.to_sql()) + ",harga_cabang=" + v(b.harga_cabang.to_sql()) +
                     " where kode=" + v(item);
    }
    return s.join(";") + ";";
}

// Reports the first offending row from the top, and within a row quantity, then price, then
// discount. The numbers 2, 3 and 10 are the grid columns of those cells. Zero is accepted, and
// rows that would not be stored are passed over.
std::optional<TolakanPembelian> baris_di_bawah_nol(const std::vector<BarisPembelian> &baris) {
    for (const BarisPembelian &b : baris) {
        if (!baris_disimpan(b)) continue;
        if (b.qty < Money())
            return TolakanPembelian{b.baris, 2,
                                    "Quantity " + b.nama + " tidak boleh kurang dari 0 : " + format_float("#.####", b.qty)};
        if (b.harga_beli < Money())
            return TolakanPembelian{b.baris, 3,
                                    "Harga beli " + b.nama + " tidak boleh kurang dari 0 : " + format_float(kPola, b.harga_beli)};
        if (const QString tolak = diskon_lewat_seratus(b.diskon); !tolak.isEmpty())
            return TolakanPembelian{b.baris, 10, tolak};
    }
    return std::nullopt;
}

namespace {

// The range of a quantity whose base units (quantity x isi) are added to a stock
// column after the lines before it added sebelumnya: what is left of the column's
// range, divided by isi and cut to two decimals.
BatasKolom batas_per_isi(BatasKolom b, Money isi, Money sebelumnya) {
    const auto bagi = [isi, sebelumnya](Money m) {
        // Cutting towards zero keeps both limits inside the range. With room for 100 and isi 12
        // the quotient 8.3333 is 83333 units, cut to 83300 or 8.33; that makes 99.96 base units,
        // while 8.34 would make 100.08.
        const int64_t u = Money::mul_div(m - sebelumnya, Money::from_int(1), isi).units();
        return Money::from_units(u - u % 100);
    };
    b.terbesar = bagi(b.terbesar);
    b.terkecil = bagi(b.terkecil);
    return b;
}

}  // namespace

// Tests the values of the batch against the ranges of their columns, so that the user is sent to a
// cell instead of meeting a database error. The first failure is kept in tolak and the later
// checks do nothing, so the order of the calls decides which one is reported.
std::optional<TolakanPembelian> periksa_kolom_pembelian(const HeaderPembelian &h,
                                                        const std::vector<BarisPembelian> &baris,
                                                        const TotalPembelian &t, const QStringList &judul,
                                                        const std::function<QString(int baris)> &nomor_baris) {
    const QString loc = stock_column(h.lokasistok);
    std::optional<TolakanPembelian> tolak;
    // Each check names the cell or field, the text it shows, and where the value goes.
    const auto angka = [&](int r, int c, const QString &nama, const QString &teks, Money nilai, const char *tabel,
                           const QString &kolom) {
        if (tolak) return;
        // A column for which batas_kolom gives no limits is not checked.
        const std::optional<BatasKolom> b = batas_kolom(tabel, kolom);
        if (b && !b->muat(nilai)) tolak = TolakanPembelian{r, c, pesan_di_luar_kolom(nama, teks, *b)};
    };
    // Lines of one item add up in its stock.
    QHash<QString, Money> stok;
    const auto tambah_stok = [&](int r, const QString &nama, const QString &teks, const BarisPembelian &b,
                                 const char *tabel, const QString &kunci) {
        // The table name is part of the key, which keeps an item's overall sum apart from the sums
        // of its variants. The sums start at zero and count what this purchase adds: lines of 36
        // and 24 base units are tested as 36 and then 60.
        Money &jumlah = stok[QString(tabel) + '\n' + kunci];
        // Copied before the addition, because jumlah is a reference into the hash and the message
        // needs the room left before this line.
        const Money sebelumnya = jumlah;
        jumlah += qty_dasar(b);
        if (tolak) return;
        const std::optional<BatasKolom> k = batas_kolom(tabel, loc);
        // A line with isi 0 adds nothing to a sum that fitted before, so it does not reach the
        // division by isi in batas_per_isi.
        if (k && !k->muat(jumlah))
            tolak = TolakanPembelian{r, 2, pesan_di_luar_kolom(nama, teks, batas_per_isi(*k, b.isi, sebelumnya))};
    };
    const auto teks = [&](int r, int c, const QString &nama, const QString &isi, const char *tabel,
                          const char *kolom) {
        if (tolak) return;
        const std::optional<BatasKolom> b = batas_kolom(tabel, kolom);
        if (b && !b->muat(isi)) tolak = TolakanPembelian{r, c, pesan_di_luar_kolom(nama, isi, *b)};
    };
    const auto tampil = [](Money m) { return format_float(kPola, m); };
    for (const BarisPembelian &b : baris) {
        if (!baris_disimpan(b)) continue;
        const int r = b.baris;
        // Names a cell by its column title and the row number the user sees, which nomor_baris
        // derives from the row index.
        const auto sel = [&](int c) { return judul.value(c) + " baris " + nomor_baris(r); };
        const QString qty = format_float("#.####", b.qty);
        // Texts are measured after strip_quotes, as the batch stores them. The item code is
        // reported at column 0, the cell of the name.
        teks(r, 0, "Kode barang baris " + nomor_baris(r), strip_quotes(b.kode_barang), "itempembelian",
             "kode_barang");
        teks(r, 0, sel(0), strip_quotes(b.nama), "itempembelian", "nama_barang");
        teks(r, 1, sel(1), strip_quotes(b.satuan), "itempembelian", "satuan");
        angka(r, 2, sel(2), qty, b.qty, "itempembelian", "qty");
        // Stock is tested only when the batch will add to it.
        if (h.receive) {
            tambah_stok(r, sel(2), qty, b, "barang", b.kode_barang);
            if (b.stok_by_ukuran_warna)
                tambah_stok(r, sel(2), qty, b, "stok_per_ukuran_warna", b.kode_barang + '\n' + b.ukuran + '\n' + b.warna);
        }
        angka(r, 3, sel(3), tampil(b.harga_beli), b.harga_beli, "itempembelian", "harga_beli");
        // The discounted price is derived, so a refusal points at the purchase price cell and
        // shows the text found there.
        angka(r, 3, sel(3), tampil(b.harga_beli), b.harga_setelah_diskon, "itempembelian", "harga_setelah_diskon");
        for (const auto &[c, harga, kolom] : {std::tuple{4, b.harga_toko, "harga_toko"},
                                              std::tuple{6, b.harga_partai, "harga_partai"},
                                              std::tuple{8, b.harga_cabang, "harga_cabang"}}) {
            angka(r, c, sel(c), tampil(harga), harga, "itempembelian", kolom);
            // The same price also goes to the item's master row when prices are updated, and that
            // column may have a range of its own.
            if (h.receive && h.update_harga) angka(r, c, sel(c), tampil(harga), harga, "barang", kolom);
        }
        teks(r, 10, sel(10), strip_quotes(b.diskon), "itempembelian", "diskon");
        angka(r, 11, sel(11), tampil(b.rupiah), b.rupiah, "itempembelian", "subtotal");
    }
    // Header fields follow the rows, so a faulty row is reported first. Row 0 with column -1
    // stands for a field outside the grid.
    teks(0, -1, "SUPPLIER", strip_quotes(h.supplier), "pembelian", "supplier");
    teks(0, -1, "KODE KAS", strip_quotes(h.kode_kas), "pembelian", "kode_kas");
    teks(0, -1, "KET", strip_quotes(h.keterangan), "pembelian", "keterangan");
    const QString gt = tampil(t.grandtotal);
    angka(0, -1, "Grand Total", gt, t.grandtotal, "pembelian", "jumlah");
    if (h.receive) {
        if (h.lunas)
            angka(0, -1, "Grand Total", gt, t.grandtotal, "kas", "saldo");
        else
            angka(0, -1, "Grand Total", gt, t.grandtotal, "supplier", "saldo_piutang");
    }
    return tolak;
}
