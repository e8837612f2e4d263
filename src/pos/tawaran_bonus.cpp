#include "pos/tawaran_bonus.h"

#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/dm_functions.h"
#include "data/run_request.h"
#include "pos/penjualan_model.h"

namespace {

// A number for a statement: the workstation's typed form turned into SQL.
QString angka_sql(const QString &text) { return sql_value(decimal_to_sql(strip_thousand_separators(text))); }

QString nilai(const MemTableData &t, size_t row, const QString &kolom) {
    const int c = t.column(kolom);
    if (c < 0 || row >= t.rows.size() || size_t(c) >= t.rows[row].size()) return {};
    return t.rows[row][size_t(c)].value_or(QString());
}

}  // namespace

void catat_tawaran(const QString &kode_jual, const AturanDiskon &a, const QString &sumber_asli, QWidget *kunci) {
    const QString sumber = sumber_asli.isEmpty() ? QString("GLOBAL") : sumber_asli;
    const QString kode = sql_value(kode_jual);
    run_command_ctl("delete from temp_barang_diskon where kode=" + kode + " and kode_barang=" + sql_value(a.kode_barang) +
                        " and kode_barang_sbr=" + sql_value(sumber),
                    kunci);
    run_command_ctl("select hpp,satuan,jenis,harga_toko from barang where kode=" + sql_value(a.kode_barang), kunci);
    const QString hpp = sql_result_value(0), satuan = sql_result_value(1), jenis = sql_result_value(2),
                  harga_toko = sql_result_value(3);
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
    run_command_ctl("insert into temp_barang_diskon values(" + v.join(',') + ")", kunci);
}

QStringList teks_panel_tawaran(const MemTableData &t) {
    if (t.rows.empty()) return {};
    QStringList out{"PERHATIAN !!!  : Anda mendapatkan barang berikut, seharga : .....tekan [F7] untuk ambil"};
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const QString awal = "(" + nilai(t, r, "qty") + ")" + nilai(t, r, "nama_barang");
        const QString harga = format_float("#,###.##", nilai(t, r, "harga"));
        const QString diskon = nilai(t, r, "diskon");
        if (Money::parse_or_zero(strip_thousand_separators(diskon)).units() == 0)
            out << awal + " seharga : " + harga;
        else
            out << awal + " seharga " + harga + ", Dengan diskon " + format_float("#,###.##", diskon) + "%";
    }
    return out;
}

int tinggi_panel_tawaran(int jumlah_tawaran) { return 34 + 13 * jumlah_tawaran; }

std::optional<MemTableData> muat_tawaran(const QString &kode_jual, QWidget *kunci) {
    auto t = query_to_dataset_ctl("select * from temp_barang_diskon where kode=" + sql_value(kode_jual),
                                  "temp_barang_diskon", kunci);
    if (!t || t->rows.empty()) return std::nullopt;
    return t;
}

QString cek_barang_tambahan_jual(const Penjualan &p, const QString &kode_jual, QWidget *kunci) {
    // The offers of all taken bonus lines in one request: one part a line, numbered.
    std::vector<int> baris;
    QStringList bagian;
    for (int r = 1; r < p.jumlah_baris + 1 && r < kJumlahBarisGrid; ++r) {
        const BarisJual &b = p.baris[size_t(r)];
        if (!b.terpakai() || !b.barang_tambahan) continue;
        const QString sumber = b.kode_barang_sbr.isEmpty() ? QString("GLOBAL") : b.kode_barang_sbr;
        bagian << "select " + QString::number(baris.size()) + " as baris_ke,qty from temp_barang_diskon where kode=" +
                      sql_value(kode_jual) + " and kode_barang=" + sql_value(b.kode_barang) +
                      " and kode_barang_sbr=" + sql_value(sumber);
        baris.push_back(r);
    }
    if (baris.empty()) return {};
    const std::optional<MemTableData> t =
        query_to_dataset_ctl(bagian.join(" union all "), "temp_barang_diskon", kunci);
    for (size_t i = 0; i < baris.size(); ++i) {
        const BarisJual &b = p.baris[size_t(baris[i])];
        // No row, or no answer at all: the offer is gone and the save stops.
        bool ada = false;
        QString qty;
        for (size_t row = 0; t && row < t->rows.size() && !ada; ++row)
            if (nilai(*t, row, "baris_ke") == QString::number(i)) {
                ada = true;
                qty = nilai(*t, row, "qty");
            }
        if (!ada) return "Barang tambahan " + b.sel[k_nama] + " tidak berlaku lagi" + "\r" + "Silahkan dihapus kembali";
        const Money ditawarkan = Money::parse_or_zero(strip_thousand_separators(qty));
        const Money diambil = baca_angka(b.sel[k_qty]).value_or(Money());
        if (diambil > ditawarkan)
            return "Qty Barang tambahan " + b.sel[k_nama] + " melebihi aturan" + "\r" + "Silahkan dikurangi QTY";
    }
    return {};
}
