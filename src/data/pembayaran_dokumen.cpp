/*
 * Looks up payments on a sale or purchase: each lookup builds a select, runs it, and on success
 * reads the columns from the link's current result, so no other command may run in between.
 */
#include "data/pembayaran_dokumen.h"

#include "base/sql_quote.h"
#include "data/dm_functions.h"
#include "data/run_request.h"
#include "link/posting.h"

namespace {

bool perintah(const QString &sql, QWidget *lock_control) {
    return lock_control ? run_command_ctl(sql, lock_control) : run_command(sql);
}

// Any sql passed here must select the codes first and the amount second.
std::optional<PembayaranDokumen> jalankan(const QString &sql, QWidget *lock_control) {
    if (!perintah(sql, lock_control)) return std::nullopt;
    return PembayaranDokumen{sql_result_value(0), Money::parse_or_zero(sql_result_value(1))};
}

std::optional<PembayaranDokumen> baca(const QString &tabel, const QString &kolom, const QString &kode,
                                      const QString &selain, QWidget *lock_control) {
    // Without a group by, the aggregates give one row even when nothing matches, and ifnull makes
    // that empty text and 0. Two rows of 50 under one code list it once but sum to 100.
    return jalankan("select ifnull(group_concat(distinct kode order by kode separator \", \"),\"\"),"
                    "ifnull(sum(jumlah),0) from " + tabel + " where " + kolom + "=" + sql_value(kode) + selain,
                    lock_control);
}

}  // namespace

std::optional<PembayaranDokumen> pembayaran_penjualan(const QString &kode, QWidget *lock_control) {
    // For sale J1 this leaves out DPJ1 and DPAJ1.
    return baca("itempiutang", "kode_piutang", kode,
                " and kode not in (" + sql_value("DP" + kode) + "," + sql_value("DPA" + kode) + ")", lock_control);
}

std::optional<PembayaranDokumen> pembayaran_pembelian(const QString &kode, QWidget *lock_control) {
    return baca("itemhutang", "kode_hutang", kode, QString(), lock_control);
}

std::optional<PembayaranDokumen> giro_menunggu_penjualan(const QString &kode, QWidget *lock_control) {
    return jalankan(waiting_giro_query(kode), lock_control);
}

std::optional<QString> penjualan_uang_muka(const QString &kode_bayar, QWidget *lock_control) {
    if (!perintah(own_down_payment_sale_query(kode_bayar), lock_control)) return std::nullopt;
    return sql_result_value(0);
}
