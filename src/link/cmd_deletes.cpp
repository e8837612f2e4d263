#include "link/cmd_deletes.h"

#include "base/db.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "link/posting.h"

// ---- The statements of the words ---------------------------------------------------

void delete_expense(Db &db, const QString &code) {
    const DbResult r =
        posting_query(db, "select jumlah,kode_kas from pengeluaran where kode=" + sql_value(code));
    if (!r.empty())
        adjust_cash_balance(db, r.text(0, 1), Money::parse_or_zero(r.text(0, 0)), '+');
    posting_exec(db, "delete from pengeluaran where kode=" + sql_value(code));
}

void delete_cash_transfer(Db &db, const QString &code) {
    const DbResult r =
        posting_query(db, "select rupiah,debet,kredit from mutasikas where kode=" + sql_value(code));
    if (!r.empty()) {
        const Money amount = Money::parse_or_zero(r.text(0, 0));
        adjust_cash_balance(db, r.text(0, 2), amount, '+');
        adjust_cash_balance(db, r.text(0, 1), amount, '-');
    }
    posting_exec(db, "delete from mutasikas where kode=" + sql_value(code));
}

namespace {
void move_sale_stock(Db &db, const QString &invoice, char sign) {
    const QString q = sql_value(invoice);
    posting_exec(db, "update barang,(select kode_barang,sum(itempenjualan.qty_terima*itempenjualan.isi) "
                     "as jum_qty,itempenjualan.kode as no_faktur from itempenjualan where kode=" + q +
                         " group by kode_barang) as v set barang.toko = barang.toko " + QChar(sign) +
                         " v.jum_qty where v.kode_barang=barang.kode and v.no_faktur=" + q);
}

QString line_condition(const QString &invoice, const QString &line_no, const QString &item) {
    return " where kode_barang=" + sql_value(item) + " and nourut=" + sql_value(line_no) +
           " and kode=" + sql_value(invoice);
}
}  // namespace

void return_sale_stock(Db &db, const QString &invoice) { move_sale_stock(db, invoice, '+'); }
void take_sale_stock(Db &db, const QString &invoice) { move_sale_stock(db, invoice, '-'); }

void delete_sale_line(Db &db, const QString &invoice, const QString &line_no, const QString &item) {
    return_sale_stock(db, invoice);
    posting_exec(db, "delete from itempenjualan" + line_condition(invoice, line_no, item));
    take_sale_stock(db, invoice);
}

void change_sale_line_quantity(Db &db, const QString &invoice, const QString &line_no,
                               const QString &item, Money quantity) {
    const QString qty = quantity.to_sql();
    return_sale_stock(db, invoice);
    posting_exec(db, "update itempenjualan set qty=" + qty + ",qty_terima=" + qty + ",subtotal=(" + qty +
                         "*harga)" + line_condition(invoice, line_no, item));
    take_sale_stock(db, invoice);
}

void deliver_sale(Db &db, const QString &invoice) {
    const QString q = sql_value(invoice);
    return_sale_stock(db, invoice);
    posting_exec(db, "update itempenjualan set qty_terima=qty where kode=" + q);
    take_sale_stock(db, invoice);
    posting_exec(db, "insert into labarugi (`tanggal`,`kode`,`kode_barang`,`nama_barang`,`penjualan`,`hpp`,"
                     "`diskon`,`labarugi`,`operator`,`keterangan`) select tanggal,penjualan.kode,kode_barang,"
                     "nama_barang,(qty*harga),(qty*hpp),itempenjualan.diskon_rupiah,(qty*harga)-(qty*hpp),"
                     "operator," + sql_value("PENJUALAN BARANG") +
                         " from itempenjualan,penjualan where penjualan.kode=itempenjualan.kode and "
                         "penjualan.kode=" + q);
}
