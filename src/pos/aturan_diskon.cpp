#include "pos/aturan_diskon.h"

#include "base/sql_quote.h"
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
    if (aturan.isEmpty()) return h;
    h.berlaku = true;
    // Once a rule holds, later rules are not applied: each takes its kind's effect off the
    // line (left by an earlier quantity) where the rule that holds wrote nothing of its
    // own, so a line ends as it would had its quantity been typed first.
    std::optional<QString> pemenang;
    const auto menulis_harga = [](const QString &p) { return p == "Harga"; };
    const auto menulis_diskon = [](const QString &p) { return p == "Diskon Persen" || p == "Diskon Rupiah"; };
    for (const AturanDiskon &a : aturan) {
        const bool kena = syarat_qty(a.operator_, baris.qty, a.jum1, a.jum2);
        if (pemenang) {
            if (a.pilihan == "Harga" && !menulis_harga(*pemenang)) {
                h.harga = tampil(baris.harga_normal);
            } else if (menulis_diskon(a.pilihan) && !menulis_diskon(*pemenang)) {
                // A member's own percentage was never replaced by a rule.
                if (a.pilihan == "Diskon Persen" && baris.pembeli_member && baris.tipe_disc_member == "DISKON PERSEN")
                    continue;
                h.dsc_persen = baris.tanda_diskon;
                h.pemicu_diskon = "1";
            }
            continue;
        }
        if (a.pilihan == "Harga") {
            if (kena) {
                h.harga = tampil(a.nilai);
                pemenang = a.pilihan;
                continue;
            }
            h.harga = tampil(baris.harga_normal);
        } else if (a.pilihan == "Diskon Persen") {
            // A member whose item carries a percentage of its own keeps it.
            if (baris.pembeli_member && baris.tipe_disc_member == "DISKON PERSEN") {
                h.pemicu_diskon = "1";
                h.berlaku = false;
                return h;
            }
            if (kena) {
                h.dsc_persen = tampil(a.nilai);
                pemenang = a.pilihan;
                continue;
            }
            h.dsc_persen = baris.tanda_diskon;
            h.pemicu_diskon = "1";
        } else if (a.pilihan == "Diskon Rupiah") {
            h.pemicu_diskon = "2";
            if (kena) {
                h.dsc_rp = tampil(a.nilai);
                pemenang = a.pilihan;
                continue;
            }
            h.dsc_persen = baris.tanda_diskon;
            h.pemicu_diskon = "1";
        } else if (a.pilihan == "Barang Vs Harga" || a.pilihan == "Barang Vs Diskon(%)") {
            h.pemicu_diskon = "2";
            if (kena) {
                h.tawaran = a;
                pemenang = a.pilihan;
                continue;
            }
        }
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
