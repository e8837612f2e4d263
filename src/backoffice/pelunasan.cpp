#include "backoffice/pelunasan.h"

#include "base/sql_quote.h"

QStringList pelunasan_faktur(const QString &faktur, Money bayar, bool hutang) {
    const QString dok = hutang ? "pembelian" : "penjualan";
    const QString kolom = hutang ? "hutang" : "piutang";
    const QString q = sql_value(faktur);
    return {"update " + dok + " set " + kolom + "=" + kolom + "-" + bayar.to_sql() + " where kode=" + q,
            "update " + dok + " set lunas=" + sql_value("True") + " where " + kolom + "<=0 and kode=" + q,
            "update " + dok + " set lunas=" + sql_value("False") + " where " + kolom + ">0 and kode=" + q};
}

QString kurangi_saldo_piutang(const QString &pelanggan, Money bayar) {
    return "update pelanggan set saldo_piutang=saldo_piutang-" + bayar.to_sql() + " where kode=" + sql_value(pelanggan);
}
