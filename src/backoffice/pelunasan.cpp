/*
 * Turns a payment into an ordered list of SQL statements and runs none of them itself.
 * batch_pembayaran frames the settlement of each invoice, taken from pelunasan_faktur, with the
 * payment's header and the cash movement. The hutang flag picks the table and column names and the
 * direction of the cash.
 */
#include "backoffice/pelunasan.h"

#include "base/sql_quote.h"
#include "link/cmd_payment_guards.h"

QStringList pelunasan_faktur(const QString &faktur, Money bayar, const QString &mitra, bool hutang) {
    const QString dok = hutang ? "pembelian" : "penjualan";
    const QString kolom = hutang ? "hutang" : "piutang";
    const QString q = sql_value(faktur);
    // The guard has to come before the subtraction, since it compares the payment with the amount
    // still open. The flags come after it because they test what is left: 500 open and 500 paid
    // leaves 0, so lunas becomes True; 200 paid leaves 300 and False.
    return {guard_open_invoice(hutang, faktur, bayar.to_sql(), mitra),
            "update " + dok + " set " + kolom + "=" + kolom + "-" + bayar.to_sql() + " where kode=" + q,
            "update " + dok + " set lunas=" + sql_value("True") + " where " + kolom + "<=0 and kode=" + q,
            "update " + dok + " set lunas=" + sql_value("False") + " where " + kolom + ">0 and kode=" + q};
}

QString kurangi_saldo_piutang(const QString &pelanggan, Money bayar) {
    return "update pelanggan set saldo_piutang=saldo_piutang-" + bayar.to_sql() + " where kode=" + sql_value(pelanggan);
}

QStringList batch_pembayaran(const Pembayaran &p) {
    const QString kolom = p.hutang ? "hutang" : "piutang";
    QStringList batch;
    batch << "insert into piutang (kode,tanggal,pelanggan,alamat,kode_kas,jumlah,ket,member,operator)values (" +
                 QStringList{sql_value(p.kode), sql_value(p.tanggal), sql_value(p.mitra), sql_value(p.alamat),
                             sql_value(p.kode_kas), sql_value(p.total.to_sql()), sql_value(p.keterangan),
                             sql_value("False"), sql_value(p.operator_)}
                     .join(",") +
                 ")";
    for (const BarisPembayaran &b : p.baris) {
        batch << pelunasan_faktur(b.faktur, b.bayar, p.mitra, p.hutang);
        batch << "insert into item" + kolom + " values(" +
                     QStringList{sql_value(p.kode), sql_value(b.faktur), sql_value(b.tanggal),
                                 sql_value(b.jumlah.to_sql()), sql_value(b.retur.to_sql()), sql_value(b.bayar.to_sql())}
                         .join(",") +
                     ")";
        batch << kurangi_saldo_piutang(p.mitra, b.bayar);
    }
    // The cash moves once by p.total, which the caller supplies; it is not summed from the rows
    // here.
    batch << "update kas set saldo = saldo " + QString(p.hutang ? "- " : "+ ") + p.total.to_sql() +
                 " where kode=" + sql_value(p.kode_kas);
    batch << "delete from request where kode=" + sql_value(p.kode);
    return batch;
}
