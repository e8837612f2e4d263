/*
 * Chooses the quantity rule that shapes a sale line and builds the query that reads the candidate
 * rules. The walk stops at its first match, so its result rests on the order the query gives by
 * `no`. Values typed by hand go on after the walk and so win over what it set.
 */
#include "pos/aturan_diskon.h"

#include "base/sql_quote.h"
#include "base/number_format.h"
#include "pos/penjualan_model.h"

bool syarat_qty(const QString &op, Money q, Money jum1, Money jum2) {
    if (op == "Antara") return jum1 <= q && q <= jum2;
    if (op == ">") return q > jum1;
    if (op == "<") return q < jum1;
    if (op == ">=") return q >= jum1;
    if (op == "<=") return q <= jum1;
    if (op == "=") return q == jum1;
    return false;
}

HasilAturanDiskon terapkan_aturan_diskon(const QList<AturanDiskon> &aturan, const BarisUntukAturan &baris) {
    HasilAturanDiskon h;
    h.harga = baris.harga_normal;
    // A standard discount of nothing shows empty, as on a line just entered.
    const QString standar = strip_thousand_separators(baris.tanda_diskon);
    h.dsc_persen = standar == "0" || standar == "0.00" ? QString() : baris.tanda_diskon;
    for (const AturanDiskon &a : aturan) {
        // This stands before the quantity test, so the walk ends here even at a percent rule the
        // quantity does not meet. With a percent rule for > 10 followed by a price rule for >= 1,
        // such a member's quantity 2 keeps the normal price.
        if (a.pilihan == "Diskon Persen" && baris.pembeli_member && baris.tipe_disc_member == "DISKON PERSEN") break;
        if (!syarat_qty(a.operator_, baris.qty, a.jum1, a.jum2)) continue;
        if (a.pilihan == "Harga") h.harga = a.nilai;
        else if (a.pilihan == "Diskon Persen") h.dsc_persen = tampil(a.nilai);
        else if (a.pilihan == "Diskon Rupiah") h.dsc_rp = a.nilai;
        else if (a.pilihan == "Barang Vs Harga" || a.pilihan == "Barang Vs Diskon(%)") h.tawaran = a;
        else continue;  // a kind the till does not know never holds
        break;
    }
    if (baris.harga_tangan) h.harga = *baris.harga_tangan;
    // Dropping the rupiah amount makes pemicu_diskon() answer "1", so the typed percentage governs
    // the line.
    if (baris.diskon_tangan) {
        h.dsc_persen = *baris.diskon_tangan;
        h.dsc_rp.reset();
    }
    return h;
}

QString sql_aturan_diskon(const QString &kode_barang, const QString &satuan, const QString &isi, const QDate &hari) {
    const QString d = sql_value(hari.toString("yyyy-MM-dd"));
    return "select pilihan,jum1,jum2,operator,nilai,kode_barang,nama_barang,qty,harga,diskon from barang_diskon "
           "where global=" + sql_value("False") + " and kode=" + sql_value(kode_barang) + " and satuan=" +
           sql_value(satuan) + " and isi=" + sql_value(isi) + " and ((" + d + ">=periode_mulai and " + d +
           "<=periode_sampai) or ada_periode=" + sql_value("False") + ") order by no";
}
