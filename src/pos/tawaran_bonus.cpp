/*
 * Each function here works on temp_barang_diskon rows keyed by the sale's code. catat_tawaran
 * writes a row, muat_tawaran reads the rows back, and teks_panel_tawaran and tinggi_panel_tawaran
 * turn them into the panel's text and height. Before a save, cek_barang_tambahan_jual queries the
 * table afresh and measures the bonus lines of the grid against it. For lines that were already
 * stored it also asks jatah_bonus_tersimpan, which reads the sale in memory and not the server.
 */
#include "pos/tawaran_bonus.h"

#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/dm_functions.h"
#include "data/run_request.h"
#include "pos/penjualan_model.h"

#include <algorithm>

namespace {

// A number for a statement: the workstation's typed form turned into SQL.
QString angka_sql(const QString &text) { return sql_value(decimal_to_sql(strip_thousand_separators(text))); }

// A column the result lacks, a row out of range, a short row and a null cell all come back as an
// empty string, so callers need no checks of their own.
QString nilai(const MemTableData &t, size_t row, const QString &kolom) {
    const int c = t.column(kolom);
    if (c < 0 || row >= t.rows.size() || size_t(c) >= t.rows[row].size()) return {};
    return t.rows[row][size_t(c)].value_or(QString());
}

}  // namespace

// The old row goes first, then the item's master data is read, then the new row is inserted. The
// delete matches sale, item and source together, so offers of the same item from another source
// stay and later add up in the check.
void catat_tawaran(const QString &kode_jual, const AturanDiskon &a, const QString &sumber_asli, QWidget *kunci) {
    const QString sumber = sumber_asli.isEmpty() ? QString("GLOBAL") : sumber_asli;
    const QString kode = sql_value(kode_jual);
    run_command_ctl("delete from temp_barang_diskon where kode=" + kode + " and kode_barang=" + sql_value(a.kode_barang) +
                        " and kode_barang_sbr=" + sql_value(sumber),
                    kunci);
    run_command_ctl("select hpp,satuan,jenis,harga_toko from barang where kode=" + sql_value(a.kode_barang), kunci);
    // The indexes follow the order of the select list above, so the two must change together.
    const QString hpp = sql_result_value(0), satuan = sql_result_value(1), jenis = sql_result_value(2),
                  harga_toko = sql_result_value(3);
    // This kind of rule carries its own price and stores no discount figure. Any other kind stores
    // the shop price from barang with the rule's discount beside it, and the discount is not taken
    // off the price here.
    const bool vs_harga = a.pilihan == "Barang Vs Harga";
    const QStringList v = {kode,
                           sql_value(a.kode_barang),
                           sql_value(a.nama_barang),
                           angka_sql(a.qty),
                           vs_harga ? angka_sql(a.harga) : angka_sql(harga_toko),
                           sql_value(satuan),
                           sql_value(jenis),
                           angka_sql(hpp),
                           sql_value(sumber),
                           vs_harga ? sql_value(QString()) : angka_sql(a.diskon)};
    // The insert names no columns, so the order of v has to match the column order of the table.
    run_command_ctl("insert into temp_barang_diskon values(" + v.join(',') + ")", kunci);
}

// With no offers there is no title either; otherwise the list has one entry more than there are
// rows.
QStringList teks_panel_tawaran(const MemTableData &t) {
    if (t.rows.empty()) return {};
    QStringList out{"PERHATIAN !!!  : Anda mendapatkan barang berikut, seharga : .....tekan [F7] untuk ambil"};
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const QString awal = "(" + nilai(t, r, "qty") + ")" + nilai(t, r, "nama_barang");
        const QString harga = format_float("#,###.##", nilai(t, r, "harga"));
        const QString diskon = nilai(t, r, "diskon");
        // The discount is compared as an amount and not as text, so an empty, unreadable or zero
        // discount all give the wording without a percentage.
        if (Money::parse_or_zero(strip_thousand_separators(diskon)).units() == 0)
            out << awal + " seharga : " + harga;
        else
            out << awal + " seharga " + harga + ", Dengan diskon " + format_float("#,###.##", diskon) + "%";
    }
    return out;
}

// The fixed 34 is there even for zero offers; three offers give 34 + 39 = 73.
int tinggi_panel_tawaran(int jumlah_tawaran) { return 34 + 13 * jumlah_tawaran; }

std::optional<MemTableData> muat_tawaran(const QString &kode_jual, QWidget *kunci) {
    auto t = query_to_dataset_ctl("select * from temp_barang_diskon where kode=" + sql_value(kode_jual),
                                  "temp_barang_diskon", kunci);
    // A query without an answer and an answer without rows look the same to the caller.
    if (!t || t->rows.empty()) return std::nullopt;
    return t;
}

// Two things are gathered in one pass: the stored quantity of the item's bonus lines, and the
// number of other stored lines that still stand. The first is returned if the second equals
// baris_tersimpan.
std::optional<Money> jatah_bonus_tersimpan(const Penjualan &p, const QString &kode_barang) {
    // Stays unset until a bonus line matches, which keeps "none stored" apart from a stored
    // quantity of zero.
    std::optional<Money> jatah;
    int tetap = 0;
    for (int r = 1; r < kJumlahBarisGrid; ++r) {
        const BarisJual &b = p.baris[size_t(r)];
        if (!b.tersimpan || !b.ada_barang()) continue;
        if (b.barang_tambahan) {
            if (b.kode_barang.compare(kode_barang, Qt::CaseInsensitive) == 0)
                jatah = jatah.value_or(Money()) + b.tersimpan->qty;
            // Bonus lines of any item are left out of tetap, as baris_tersimpan is compared with
            // the ordinary lines alone.
            continue;
        }
        // A raised quantity still counts as standing, and an unreadable one counts as zero. With
        // three stored lines and one cut from 5 to 4, tetap ends at 2, not 3, and the whole
        // allowance is gone.
        if (b.satuan.compare(b.tersimpan->satuan, Qt::CaseInsensitive) == 0 &&
            baca_angka(b.sel[k_qty]).value_or(Money()) >= b.tersimpan->qty)
            ++tetap;
    }
    if (tetap != p.baris_tersimpan) return std::nullopt;
    return jatah;
}

QString cek_barang_tambahan_jual(const Penjualan &p, const QString &kode_jual, QWidget *kunci) {
    std::vector<int> baris;
    // Grid rows count from 1, so row jumlah_baris is included, while kJumlahBarisGrid bounds the
    // index.
    for (int r = 1; r < p.jumlah_baris + 1 && r < kJumlahBarisGrid; ++r)
        if (p.baris[size_t(r)].terpakai() && p.baris[size_t(r)].barang_tambahan) baris.push_back(r);
    // A sale without bonus lines passes here without asking the server.
    if (baris.empty()) return {};
    // No answer at all: no offer is known, and the save stops.
    const std::optional<MemTableData> t = query_to_dataset_ctl(
        "select kode_barang,kode_barang_sbr,qty from temp_barang_diskon where kode=" + sql_value(kode_jual),
        "temp_barang_diskon", kunci);
    const auto sama = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    const auto jumlah = [](const QString &text) { return Money::parse_or_zero(strip_thousand_separators(text)); };
    // What the offers of an item give from one source, or from every source.
    const auto ditawarkan = [&](const QString &barang, const std::optional<QString> &sumber) {
        // An unset result means no offer matched, which is refused differently from an offer whose
        // quantity is too small. A missing answer skips the loop and also ends up unset.
        std::optional<Money> out;
        for (size_t row = 0; t && row < t->rows.size(); ++row) {
            if (!sama(nilai(*t, row, "kode_barang"), barang)) continue;
            if (sumber && !sama(nilai(*t, row, "kode_barang_sbr"), *sumber)) continue;
            out = out.value_or(Money()) + jumlah(nilai(*t, row, "qty"));
        }
        return out;
    };
    // The larger of two limits, either of which may not be there.
    const auto terbesar = [](std::optional<Money> a, const std::optional<Money> &b) {
        // The limits are alternatives and are not added: an offer of 2 and a stored 3 allow 3, not
        // 5. The result is unset when both are.
        if (!a || (b && *b > *a)) a = b;
        return a;
    };
    // Running totals per bonus item, built up in grid order, so the line that tips an item over
    // its limit is the one named in the message.
    std::vector<std::pair<QString, Money>> diambil_per_barang;
    for (const int r : baris) {
        const BarisJual &b = p.baris[size_t(r)];
        // A line taken with F7 knows the line whose offer it took; a reopened one does
        // not, and counts against the item's offers from every source, or takes what the
        // sale was stored with while the lines that earned it stand.
        const std::optional<QString> sumber =
            b.kode_barang_sbr.isEmpty() ? std::nullopt : std::optional<QString>(b.kode_barang_sbr);
        const std::optional<Money> jatah = jatah_bonus_tersimpan(p, b.kode_barang);
        // The stored allowance is open to a line that was itself stored; a newly added line has to
        // find a current offer.
        const std::optional<Money> boleh =
            terbesar(ditawarkan(b.kode_barang, sumber), b.tersimpan ? jatah : std::nullopt);
        if (!boleh) return "Barang tambahan " + b.sel[k_nama] + " tidak berlaku lagi" + "\r" + "Silahkan dihapus kembali";
        const Money diambil = baca_angka(b.sel[k_qty]).value_or(Money());
        // Lines of one bonus item together take no more than its offers give.
        auto ada = std::find_if(diambil_per_barang.begin(), diambil_per_barang.end(),
                                [&](const auto &x) { return sama(x.first, b.kode_barang); });
        // Inserting may move the vector's storage, so the iterator is taken again from insert.
        if (ada == diambil_per_barang.end()) ada = diambil_per_barang.insert(ada, {b.kode_barang, Money()});
        const Money semua = ada->second += diambil;
        // The second limit has a value whenever boleh has one: an offer from one source is also
        // among those from every source, and otherwise boleh came from jatah. With offers of 2
        // from one line and 1 from another, two lines taking 2 each pass the first test, but the
        // second brings the total to 4 against 3 and is refused.
        if (diambil > *boleh || semua > *terbesar(ditawarkan(b.kode_barang, std::nullopt), jatah))
            return "Qty Barang tambahan " + b.sel[k_nama] + " melebihi aturan" + "\r" + "Silahkan dikurangi QTY";
    }
    return {};
}
