// Shared fixture of the posting tests: master rows, documents written with the
// effects their saves have, and snapshots of every balance, stock and row a
// reversal touches.
#pragma once

#include "base/sql_quote.h"
#include "data/schema_upgrade.h"
#include "support/test_database.h"

#include <QStringList>
#include <functional>
#include <map>

// Rows of one table as text, sorted, so two snapshots compare with ==.
using Snapshot = std::map<QString, QStringList>;

// Runs one query and turns each row into a line of cells joined by "|". A failing query marks the
// test as failed but does not stop it, and the result is then an empty list.
inline QStringList rows_of(Db &db, const QString &sql) {
    DbResult r;
    if (!db.query(sql, r)) ADD_FAILURE() << sql.toStdString() << ": " << db.error_text().toStdString();
    QStringList out;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        QStringList cells;
        for (size_t c = 0; c < r.fields.size(); ++c) {
            const DbValue &v = r.rows[i][c];
            // NULL gets its own text so that a change between NULL and an empty string shows up as
            // a difference.
            cells << (v ? *v : QString("<null>"));
        }
        out << cells.join('|');
    }
    // The queries have no order by, so sorting here keeps the server's row order out of the
    // comparison. Duplicate rows stay in the list and count.
    out.sort();
    return out;
}

// Balances and stock by column, document tables whole. Cost columns of items
// are left out: a purchase deletion recomputes them on purpose.
inline Snapshot take_snapshot(Db &db) {
    // The query text is also the key in the snapshot. A table that a document writes to has to be
    // listed here, or a reversal that leaves its rows behind goes unnoticed.
    static const QStringList queries = {
        "select kode,saldo from kas",
        "select kode,saldo_piutang,saldo_tabungan from pelanggan",
        "select kode,saldo_piutang from cabang",
        "select id_kartu,point,saldo_piutang from member",
        "select kode,saldo_piutang from supplier",
        "select kode,point from karyawan",
        "select kode,toko,gudang from barang",
        "select * from voucher",
        "select * from stok_per_ukuran_warna",
        "select * from itemcanvas",
        "select * from expired_barang",
        "select * from serialnumber",
        "select id,saldo_deposit_order,saldo_deposit_order_sebenarnya from giroout",
        "select * from penjualan",
        "select * from itempenjualan",
        "select * from itempenjualan_paket",
        "select * from subitempenjualan",
        "select * from labarugi",
        "select * from kontribusianggota",
        "select * from tabel_angsuran",
        "select * from bayarleasing",
        "select * from historipoint",
        "select * from tabungan",
        "select * from pembelian",
        "select * from itempembelian",
        "select * from diskon_pembelian_detail",
        "select * from itemgiroout",
        "select * from item_beli_serial",
        "select * from piutang",
        "select * from itempiutang",
        "select * from giroin",
        "select * from itemgiroin",
        "select * from pengeluaran",
        "select * from mutasikas",
        "select * from postingtrx",
    };
    Snapshot s;
    for (const QString &q : queries) s[q] = rows_of(db, q);
    return s;
}

// The first differing table, for a readable failure.
inline std::string snapshot_difference(const Snapshot &a, const Snapshot &b) {
    // Walks the queries of `a` in the map's key order, so "first" means first by query text, not
    // by the order of the list. Both snapshots come from the same list and so have the same keys.
    // Equal snapshots give an empty string.
    for (const auto &[q, rows] : a) {
        auto it = b.find(q);
        if (it == b.end() || it->second != rows)
            return q.toStdString() + "\n  before: " + rows.join(" ; ").toStdString() +
                   "\n  after:  " + (it == b.end() ? "" : it->second.join(" ; ").toStdString());
    }
    return {};
}

// A failing statement is reported with its text, and the helper goes on with the next one, so one
// mistake can be followed by further failures.
inline void sql(Db &db, const QString &statement) {
    if (!db.exec(statement))
        ADD_FAILURE() << statement.toStdString() << ": " << db.error_text().toStdString();
}

// Master rows the documents use: items A and B (goods), J (a service of 2 A and
// 1 B), P (a package component), cash accounts K1 and K2, customer C1, branch
// "001" and member "M0001" from the seed (kartu_contoh()), voucher V1, canvas trip CV1,
// giro G1.
// The seed member's card as the member table keeps it: the digest of "M0001".
inline QString kartu_contoh() { return QStringLiteral("c666b86a055203ec9531e6dfa52079bd"); }

// Call this before the document writers. They change balances with "update ... where kode=", which
// succeeds without touching anything when the master row is absent, so a forgotten call would
// leave balances unmoved and unreported.
inline void write_masters(Db &db) {
    // The upgrade brings the serial-number tables.
    QString error;
    if (!update_database(db, &error)) ADD_FAILURE() << error.toStdString();
    // J has jenis JASA and no stock, so move_stock() passes it by. The shop and warehouse figures
    // differ from item to item, which shows at once if a movement hits the wrong row or column.
    sql(db, "insert into barang (kode,nama,jenis,toko,gudang,hpp,isi) values "
            "(\"A\",\"ITEM A\",\"BARANG\",100,50,1000,1),(\"B\",\"ITEM B\",\"BARANG\",40,10,2500,1),"
            "(\"J\",\"JASA J\",\"JASA\",0,0,0,1),(\"P\",\"KOMPONEN P\",\"BARANG\",30,0,500,1)");
    sql(db, "insert into detailjasa (kode,kode_barang,qty) values (\"J\",\"A\",2),(\"J\",\"B\",1)");
    // The size and colour rows of A add up to 27 in toko against 100 on the item itself; the two
    // stocks are moved by separate updates and are not expected to agree.
    sql(db, "insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko,gudang) values "
            "(\"A\",\"L\",\"MERAH\",20,5),(\"A\",\"M\",\"MERAH\",7,0)");
    sql(db, "insert into kas (kode,nama,saldo) values (\"K1\",\"KAS 1\",1000000),(\"K2\",\"KAS 2\",500000)");
    // The savings of 300000 are there for sales paid with TABUNGAN, which draw on them.
    sql(db, "insert into pelanggan (kode,nama,saldo_piutang,saldo_tabungan) values "
            "(\"C1\",\"PELANGGAN 1\",0,300000)");
    sql(db, "insert into voucher (kode,saldo) values (\"V1\",50000)");
    sql(db, "insert into karyawan (kode,nama,level,point) values (\"OP1\",\"OPERATOR\",\"MST\",5)");
    // Trip CV1 starts with 4 of 20 sold, so a canvas sale of 3 has to bring terjual to 7 and its
    // reversal back to 4, not to 0.
    sql(db, "insert into itemcanvas (kode,kode_barang,qty,terjual) values (\"CV1\",\"A\",20,4)");
    sql(db, "insert into giroout (id,saldo_deposit_order,saldo_deposit_order_sebenarnya) values "
            "(\"G1\",800000,800000)");
}

// Item stock (when the document moved goods) and size/colour stock of one line.
inline void move_stock(Db &db, const QString &item, const QString &col, char sign, const QString &qty,
                       bool item_stock, const QString &size, const QString &colour) {
    // Builds the assignment as text, for example toko=toko-(2*12), and leaves the arithmetic to
    // the server. The column name goes in unquoted, so col must be toko or gudang, and sign must
    // be + or -.
    const QString change = col + "=" + col + QChar(sign) + qty;
    if (item_stock)
        sql(db, "update barang set " + change + " where kode=" + sql_value(item) + " and jenis=\"BARANG\"");
    // item_stock has no say here: the size and colour stock moves whenever a size is given, by the
    // same change as the item.
    if (!size.isEmpty())
        sql(db, "update stok_per_ukuran_warna set " + change + " where kode_barang=" + sql_value(item) +
                    " and ukuran=" + sql_value(size) + " and warna=" + sql_value(colour));
}

// Quantities and costs are strings because they are pasted into the statements unquoted; they have
// to be valid SQL numbers.
struct SaleLine {
    QString item;
    QString qty;  // ordered, in the line's unit
    // Base units in one unit of the line. Stock moves by qty*isi, so a qty of 2 with isi 12 takes
    // 24.
    QString isi = "1";
    QString hpp = "1000";
    // Empty takes the goods from toko, while the line's row still stores the empty text.
    QString location;  // "", "toko", "gudang"
    QString size, colour;  // both set: the item keeps stock by size and colour
};

// No field has a default. The location may be in capitals, since it is lowered before use as a
// column name, but it must not be empty: there is no fallback to toko here.
struct PackagePart {
    QString item, qty, hpp, location;
};

// The defaults describe a delivered cash sale to C1 into account K1, so a test sets only what
// differs. Nothing is derived from the lines: total, credit and points have to be given to match
// them.
struct SaleDoc {
    QString code;
    QString jenis = "PENJUALAN TOKO";
    QString customer = "C1";
    // When true, customer holds a card number and is looked up as id_kartu in the member table
    // rather than as a kode in pelanggan.
    bool member = false;
    // Exactly "0" means paid at once into the cash account; with other text the sale raises a
    // receivable. The comparison is on text, so "0.00" would count as credit.
    QString jt = "0";
    QString cash = "K1";
    QString total = "0";
    // Added to the receivable, except on a canvas sale, which adds the total instead. The text "0"
    // also marks the invoice as lunas.
    QString credit = "0";  // piutang
    // Only po without received holds back the goods and the money; for a sale that is no order,
    // received has no such effect.
    bool po = false, received = true;
    // TABUNGAN also takes the total from the customer's savings.
    QString visa = "TUNAI";
    QString points = "0";
    QString voucher, voucher_amount = "0";
    QString into_savings = "0";
    QString keterangan;  // canvas trip of a canvas sale
    std::vector<SaleLine> lines;
    std::vector<PackagePart> package;
    bool instalments = false;
    // An empty leasing_cash means no leasing, and the fee and down payment are then ignored.
    QString leasing_cash, leasing_fee = "0", leasing_down = "0";
};

// Writes a sale with the effects its save has: stock taken, cash or receivable
// raised, points, voucher, savings, package parts, instalments and leasing.
inline void write_sale(Db &db, const SaleDoc &s) {
    // Already quoted, so it can be pasted into the statements as it stands. The plain code is
    // needed once more below, to form the key of the savings row.
    const QString q = sql_value(s.code);
    const bool canvas = s.jenis == "PENJUALAN CANVAS";
    const bool moved = !(s.po && !s.received);
    // The values are matched to the columns by position, so a new column needs its value at the
    // same place in the list.
    sql(db, "insert into penjualan (kode,tanggal,pelanggan,member,kode_kas,keterangan,jumlah,operator,"
            "point_penjualan,jt,visa,jenis,piutang,po,receive,trx_vcr,kd_vcr,jum_vcr,masuk_tabungan,lunas) "
            "values (" + q + ",\"2026-12-01\"," + sql_value(s.customer) + "," +
                sql_value(s.member ? "True" : "False") + "," + sql_value(s.cash) + "," +
                sql_value(s.keterangan) + "," + s.total + ",\"OPERATOR\"," + s.points + "," + s.jt + "," +
                sql_value(s.visa) + "," + sql_value(s.jenis) + "," + s.credit + "," +
                sql_value(s.po ? "True" : "False") + "," + sql_value(s.received ? "True" : "False") + "," +
                sql_value(s.voucher.isEmpty() ? "False" : "True") + "," + sql_value(s.voucher) + "," +
                s.voucher_amount + "," + s.into_savings + "," +
                sql_value(s.credit == "0" ? "True" : "False") + ")");
    int n = 0;
    for (const SaleLine &l : s.lines) {
        const bool sized = !l.size.isEmpty();
        // An order not yet delivered has nothing received on its lines.
        const QString received = moved ? l.qty : "0";
        // The price is fixed at 1500 and the server works out the subtotal: a qty of 3 gives
        // 3*1500=4500.
        sql(db, "insert into itempenjualan (nourut,kode,kode_barang,qty,harga,subtotal,hpp,isi,qty_terima,"
                "lokasistok,stok_by_ukuran_warna,ukuran,warna) values (" + QString::number(++n) + "," + q +
                    "," + sql_value(l.item) + "," + l.qty + ",1500," + l.qty + "*1500," + l.hpp + "," + l.isi +
                    "," + received + "," + sql_value(l.location) + "," + sql_value(sized ? "True" : "False") +
                    "," + sql_value(l.size) + "," + sql_value(l.colour) + ")");
        const QString col = l.location.isEmpty() ? "toko" : l.location;
        // For an undelivered order this becomes (0*isi), so the updates below still run but change
        // nothing.
        const QString base_qty = "(" + received + "*" + l.isi + ")";
        if (canvas) {
            // A canvas sale is counted against the trip named in keterangan and leaves the item's
            // own stock alone.
            sql(db, "update itemcanvas set terjual=terjual+" + base_qty + " where kode=" +
                        sql_value(s.keterangan) + " and kode_barang=" + sql_value(l.item));
        } else {
            // As the till's save: goods only, a service's components stay where they are.
            move_stock(db, l.item, col, '-', base_qty, true, l.size, l.colour);
        }
        // Uses the ordered quantity, not the received one, so an undelivered order has its profit
        // rows too.
        sql(db, "insert into labarugi (tanggal,kode,kode_barang,penjualan,hpp) values (\"2026-12-01\"," + q +
                    "," + sql_value(l.item) + "," + l.qty + "*1500," + l.hpp + ")");
    }
    if (!canvas) {
        // One fixed row in each of these tables, whatever the lines are, so that a reversal has
        // something to remove there.
        sql(db, "insert into subitempenjualan (no_faktur,kode_barang,qty) values (" + q + ",\"A\",1)");
        sql(db, "insert into kontribusianggota (kode,jumlah) values (" + q + ",0)");
    }
    const bool to_branch = s.jenis == "PENJUALAN CABANG";
    // An undelivered order moves no money yet, but a canvas sale does so whatever its order flags
    // say.
    if (moved || canvas) {
        // The order of the tests matters. Cash comes first, then canvas, which raises pelanggan by
        // the total even if member is set, then branch, then member. With jt "30", total 3000 and
        // credit 2000, an ordinary customer owes 2000 more and the cash account stays as it was.
        if (s.jt == "0")
            sql(db, "update kas set saldo=saldo+" + s.total + " where kode=" + sql_value(s.cash));
        else if (canvas)
            sql(db, "update pelanggan set saldo_piutang=saldo_piutang+" + s.total + " where kode=" +
                        sql_value(s.customer));
        else if (to_branch)
            sql(db, "update cabang set saldo_piutang=saldo_piutang+" + s.credit + " where kode=" +
                        sql_value(s.customer));
        else if (s.member)
            sql(db, "update member set saldo_piutang=saldo_piutang+" + s.credit + " where id_kartu=" +
                        sql_value(s.customer));
        else
            sql(db, "update pelanggan set saldo_piutang=saldo_piutang+" + s.credit + " where kode=" +
                        sql_value(s.customer));
    }
    // A branch sale gives no points even with member set. Otherwise they are added whether or not
    // the goods have been delivered.
    if (s.member && !to_branch) {
        sql(db, "update member set point=point+" + s.points + " where id_kartu=" + sql_value(s.customer));
        // There is no column list, so the values must follow the table's own column order.
        sql(db, "insert into historipoint values (" + sql_value(s.customer) + ",\"2026-12-01\"," +
                    sql_value(s.jenis) + "," + q + "," + s.points + ",0)");
    }
    if (!s.voucher.isEmpty())
        sql(db, "update voucher set saldo=saldo-" + s.voucher_amount + " where kode=" + sql_value(s.voucher));
    if (s.visa == "TABUNGAN") {
        sql(db, "update pelanggan set saldo_tabungan=saldo_tabungan-" + s.total + " where kode=" +
                    sql_value(s.customer));
        // This withdrawal carries the sale's own code as its key, unlike the deposit below.
        sql(db, "insert into tabungan (kode,pelanggan,jumlah,jenis) values (" + q + "," +
                    sql_value(s.customer) + "," + s.total + ",\"AMBIL\")");
    }
    if (s.into_savings != "0") {
        sql(db, "update pelanggan set saldo_tabungan=saldo_tabungan+" + s.into_savings + " where kode=" +
                    sql_value(s.customer));
        // The deposit gets a key of its own, the sale's code with -T added, and points back
        // through sumber_faktur. Sale S1 thus has the withdrawal S1 and the deposit S1-T, which do
        // not collide.
        sql(db, "insert into tabungan (kode,pelanggan,jumlah,sumber,sumber_faktur) values (" +
                    sql_value(s.code + "-T") + "," + sql_value(s.customer) + "," + s.into_savings +
                    ",\"PENJUALAN\"," + q + ")");
    }
    for (const PackagePart &p : s.package) {
        sql(db, "insert into itempenjualan_paket (kode_barang,qty,hpp,kode,lokasi) values (" +
                    sql_value(p.item) + "," + p.qty + "," + p.hpp + "," + q + "," + sql_value(p.location) + ")");
        // The row keeps the location as given, while the column name needs it in small letters:
        // TOKO becomes toko. The quantity is taken as it is, without an isi, and also for an
        // undelivered order.
        const QString col = p.location.toLower();
        sql(db, "update barang set " + col + "=" + col + "-" + p.qty + " where kode=" + sql_value(p.item));
    }
    // Two instalments of fixed size in one insert; they are not worked out from the sale's total.
    if (s.instalments)
        sql(db, "insert into tabel_angsuran (kode,angsuranke,jumlah) values (" + q + ",1,100000)," + "(" + q +
                    ",2,100000)");
    if (!s.leasing_cash.isEmpty()) {
        sql(db, "insert into bayarleasing (kode,kode_kas,admleasing,panjar) values (" + q + "," +
                    sql_value(s.leasing_cash) + "," + s.leasing_fee + "," + s.leasing_down + ")");
        // Fee and down payment go into the leasing account together, apart from the sale's own
        // cash account: 50 and 200 raise it by 250.
        sql(db, "update kas set saldo=saldo+" + s.leasing_fee + "+" + s.leasing_down + " where kode=" +
                    sql_value(s.leasing_cash));
    }
}

// As with sale lines, the numbers are pasted into the statements unquoted and must be valid SQL.
// The discount is an exception, being stored as quoted text.
struct PurchaseLine {
    QString item, qty, price, isi = "1", discount = "0";
    // Has to be set on each line when po is true, because the stock expression is built from it
    // and an empty text would break the statement.
    QString received_qty;  // purchase orders only
    QString size, colour;
    QString expiry;  // empty: no batch
    // One entry per piece. The number of entries is not compared with the quantity.
    QStringList serials;
};

// The defaults describe a received cash purchase into toko, paid from K1. As with a sale, the
// total is taken as given and not added up from the lines.
struct PurchaseDoc {
    QString code;
    QString jt = "0";
    QString cash = "K1";
    // write_masters() inserts no supplier, so this one must already be in the database for a
    // credit purchase to raise its balance.
    QString supplier = "001";
    QString total = "0";
    QString tax = "0", discount = "0";
    bool po = false, received = true;
    // Used directly as the column name in barang and in the size and colour table, so it must be
    // toko or gudang; empty is not replaced by toko.
    QString location = "toko";
    // Stored on the header as kode_deposit_giro. write_purchase() does not change the giro's own
    // balances.
    QString giro;  // paid from the deposit of this outgoing giro
    std::vector<PurchaseLine> lines;
};

// Writes a purchase with the effects its save has: stock received, cash paid or
// payable raised, expiry batches and serial numbers recorded.
inline void write_purchase(Db &db, const PurchaseDoc &p) {
    const QString q = sql_value(p.code);
    sql(db, "insert into pembelian (kode,tanggal,supplier,kode_kas,diskon,tax,jumlah,jt,po,receive,lokasistok,"
            "kode_deposit_giro) values (" + q + ",\"2026-12-01\"," + sql_value(p.supplier) + "," +
                sql_value(p.cash) + "," + p.discount + "," + p.tax + "," + p.total + "," + p.jt + "," +
                sql_value(p.po ? "True" : "False") + "," + sql_value(p.received ? "True" : "False") + "," +
                sql_value(p.location) + "," + sql_value(p.giro) + ")");
    const QString col = p.location;
    for (const PurchaseLine &l : p.lines) {
        const bool sized = !l.size.isEmpty();
        // The quantity that enters stock: what was received for an order, the full quantity
        // otherwise.
        const QString got = p.po ? l.received_qty : l.qty;
        // For a plain purchase qty_terima is normally 0 although the goods came in, so the stock
        // movement cannot be read back from that column alone. A missing expiry is stored as NULL,
        // not as an empty text.
        sql(db, "insert into itempembelian (kode,kode_barang,qty,harga_beli,subtotal,isi,qty_terima,diskon,"
                "expired,stok_by_ukuran_warna,ukuran,warna) values (" + q + "," + sql_value(l.item) + "," +
                    l.qty + "," + l.price + "," + l.qty + "*" + l.price + "," + l.isi + "," +
                    (l.received_qty.isEmpty() ? "0" : l.received_qty) + "," + sql_value(l.discount) + "," +
                    (l.expiry.isEmpty() ? "NULL" : sql_value(l.expiry)) + "," +
                    sql_value(sized ? "True" : "False") + "," + sql_value(l.size) + "," +
                    sql_value(l.colour) + ")");
        const QString base_qty = "(" + got + "*" + l.isi + ")";
        // An order of 5 with 3 received and isi 12 adds (3*12)=36. The received flag decides only
        // about the item's stock; a sized line moves its size and colour stock either way.
        move_stock(db, l.item, col, '+', base_qty, p.received, l.size, l.colour);
        if (!l.expiry.isEmpty())
            sql(db, "insert into expired_barang values (\"False\"," + sql_value(l.item) + "," + base_qty +
                        "," + sql_value(l.expiry) + ",\"2026-12-01\")");
        // A serial number is written twice: with the purchase code, which tells which purchase
        // brought it, and in serialnumber under the item, with its place TOKO.
        for (const QString &sn : l.serials) {
            sql(db, "insert into item_beli_serial values (" + q + "," + sql_value(l.item) + "," +
                        sql_value(sn) + ")");
            sql(db, "insert into serialnumber values (" + sql_value(l.item) + "," + sql_value(sn) +
                        ",\"TOKO\",\"SUPPLIER\")");
        }
        // Written for each line, also when the discount is "0".
        sql(db, "insert into diskon_pembelian_detail (no_faktur_beli,kode_barang,jumlah_diskon) values (" +
                    q + "," + sql_value(l.item) + "," + sql_value(l.discount) + ")");
    }
    // Neither cash nor payable moves until the purchase is marked as received, whatever its jt.
    if (p.received) {
        if (p.jt == "0")
            sql(db, "update kas set saldo=saldo-" + p.total + " where kode=" + sql_value(p.cash));
        else
            sql(db, "update supplier set saldo_piutang=saldo_piutang+" + p.total + " where kode=" +
                        sql_value(p.supplier));
    }
}

// A payment of receivables: each invoice's open amount falls, the customer's
// receivable falls, the cash account receives the total.
inline void write_payment(Db &db, const QString &code, const QString &customer, const QString &cash,
                          const std::vector<std::pair<QString, QString>> &paid) {
    // Summed here because the payment's own row and the cash account need the total once, while
    // invoices and the customer's balance are lowered one amount at a time.
    Money total;
    for (const auto &[invoice, amount] : paid) {
        total += Money::parse_or_zero(amount);
        sql(db, "update penjualan set piutang=piutang-" + amount + " where kode=" + sql_value(invoice));
        // Runs after the amount has been taken off, as it reads the new balance: 2000 less 2000
        // gives 0 and "True", 2000 less 500 leaves 1500 and "False".
        sql(db, "update penjualan set lunas=if(piutang<=0,\"True\",\"False\") where kode=" + sql_value(invoice));
        sql(db, "insert into itempiutang (kode,kode_piutang,jumlah) values (" + sql_value(code) + "," +
                    sql_value(invoice) + "," + amount + ")");
        // Lowers a pelanggan balance, and the payment is stored with member "False", so the
        // invoices should be those of an ordinary customer, not of a member or a branch.
        sql(db, "update pelanggan set saldo_piutang=saldo_piutang-" + amount + " where kode=" +
                    sql_value(customer));
    }
    sql(db, "insert into piutang (kode,tanggal,pelanggan,jumlah,kode_kas,member) values (" + sql_value(code) +
                ",\"2026-12-02\"," + sql_value(customer) + "," + total.to_sql() + "," + sql_value(cash) +
                ",\"False\")");
    sql(db, "update kas set saldo=saldo+" + total.to_sql() + " where kode=" + sql_value(cash));
}

// An incoming giro of the customer paying the invoices in full, each given with its
// open amount, into the cash account.
struct GiroDoc {
    QString id;
    QString customer = "C1";
    QString cash = "K1";
    // Invoice code and amount. The amount is written both as the open sum and as the sum paid, so
    // a part payment would be recorded with the wrong open sum.
    std::vector<std::pair<QString, QString>> paid;
};

// The statements the giro editor writes: recorded, the giro and its invoice list;
// cleared, the giro written again whole and marked cleared, each invoice paid, the
// payment without a cash account, the customer's receivable less the giro and the
// account more.
inline void write_giro(Db &db, const GiroDoc &g, bool cleared) {
    const QString id = sql_value(g.id);
    Money total;
    // The total is needed before the loop further down, since the giro's header is written ahead
    // of its invoice rows.
    for (const auto &[invoice, amount] : g.paid) total += Money::parse_or_zero(amount);
    // Removes what an earlier call with cleared=false has written, the invoice rows before their
    // giro. Without such a call the deletes match nothing, which is no error, so a giro can also
    // be written as cleared straight away.
    if (cleared) {
        sql(db, "delete from itemgiroin where id_giro=" + id);
        sql(db, "delete from giroin where id=" + id);
    }
    sql(db, "insert into giroin (id,nomor,tanggal,pelanggan,namapelanggan,alamatpelanggan,tipe,jumlah,cair,kode_kas,"
            "tanggalcair,pembuat,penerima,keterangan,operator,nama_bank) values (" + id + ",\"NO-1\",\"2026-12-03\"," +
                sql_value(g.customer) + ",\"PELANGGAN 1\",\"\",\"GIRO\"," + sql_value(total.to_sql()) + "," +
                sql_value(cleared ? "True" : "False") + "," + sql_value(g.cash) +
                ",\"2026-12-10\",\"\",\"\",\"\",\"OP1\",\"BANK X\")");
    int i = 0;
    for (const auto &[invoice, amount] : g.paid) {
        const QString inv = sql_value(invoice);
        const QString paid = sql_value(Money::parse_or_zero(amount).to_sql());
        // The row key is the giro's id with a running number, such as G7-1 and G7-2. Clearing
        // produces the same keys again, which is why the old rows are deleted first.
        sql(db, "insert into itemgiroin (id_giro,kode_piutang,tgl_piutang,jum_piutang,jum_bayar,jum_return,kode) "
                "values(" + id + "," + inv + ",\"2026-12-01\"," + paid + "," + paid + ",\"0\"," +
                    sql_value(g.id + "-" + QString::number(++i)) + ")");
        // A giro that is merely recorded leaves invoices and balances untouched.
        if (!cleared) continue;
        sql(db, "update penjualan set piutang=piutang-" + Money::parse_or_zero(amount).to_sql() + " where kode=" + inv);
        // Of this update and the next just one matches the invoice, depending on the balance left
        // by the statement before them.
        sql(db, "update penjualan set lunas=\"True\" where piutang<=0 and kode=" + inv);
        sql(db, "update penjualan set lunas=\"False\" where piutang>0 and kode=" + inv);
        // The payment's lines use the giro's id as their kode. The column `return` needs backticks
        // because it is a reserved word in MySQL.
        sql(db, "insert into itempiutang (kode,kode_piutang,tgl_piutang,jumlah_piutang,`return`,jumlah) values(" + id +
                    "," + inv + ",\"2026-12-01\"," + paid + ",\"0\"," + paid + ")");
    }
    if (!cleared) return;
    // The payment has the same code as the giro and names no cash account; the account stands on
    // the giro's row, where a reversal has to look it up.
    sql(db, "insert into piutang (kode,tanggal,pelanggan,alamat,jumlah,ket,operator,pr)values(" + id +
                ",\"2026-12-10\"," + sql_value(g.customer) + ",\"\"," + sql_value(total.to_sql()) +
                ",\"PEMBAYARAN PAKAI GIRO, CEK\",\"OP1\",\"\")");
    // The customer's balance falls once by the whole giro, not per invoice: two invoices of 2000
    // and 1500 take off 3500, and the account below rises by the same sum.
    sql(db, "update pelanggan set saldo_piutang=saldo_piutang-" + total.to_sql() + " where kode=" + sql_value(g.customer));
    sql(db, "update kas set saldo = saldo + " + total.to_sql() + " where kode=" + sql_value(g.cash));
}
