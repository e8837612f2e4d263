#include "link/posting.h"

#include "base/db.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "link/numbering.h"
#include "link/point_member.h"

#include <QDate>
#include <limits>

bool catat_posting = false;
bool opsi_harga_terakhir = true;
bool opsi_harga_terakhir_hapus = false;
thread_local std::function<void(const QString &)> posting_log_sink;
std::function<void(const QString &)> posting_statement_observer;

namespace {

void run(Db &db, const QString &sql) {
    if (posting_statement_observer) posting_statement_observer(sql);
    if (!db.exec(sql)) throw PostingError(db.error_text(), db.error_number());
}

DbResult fetch(Db &db, const QString &sql) {
    if (posting_statement_observer) posting_statement_observer(sql);
    DbResult r;
    if (!db.query(sql, r)) throw PostingError(db.error_text(), db.error_number());
    return r;
}

void log_line(const QString &text) {
    if (posting_log_sink) posting_log_sink(text);
}

// Reads of a document's own rows inside its delete: the latest stored rows, locked
// until the request commits, never the transaction's older snapshot.
const QString locked = QStringLiteral(" for update");

// Numbers come from decimal columns as SQL text ("1250.50"); NULL and "" are 0.
Money num(const DbResult &r, size_t row, int col) { return Money::parse_or_zero(r.text(row, col)); }
Money num(const DbResult &r, size_t row, const QString &col) {
    return Money::parse_or_zero(r.text(row, col));
}

bool reads_true(const QString &text) { return text.trimmed().toUpper() == "TRUE"; }

// "col=col+amount"; a negative amount flips the sign so the text stays plain.
QString relative(const QString &column, char sign, Money amount) {
    if (sign != '+' && sign != '-') throw PostingError("sign must be + or -");
    if (amount < Money()) {
        amount = -amount;
        sign = sign == '+' ? '-' : '+';
    }
    return column + "=" + column + QChar(sign) + amount.to_sql();
}

Money signed_amount(char sign, Money amount) { return sign == '-' ? -amount : amount; }

Money product(Money a, Money b) { return a.times(b.to_sql()); }

// a / b rounded half away from zero to two decimals, computed exactly (the
// moving average is kept to two decimals, the rest goes to sisa_average).
Money quotient_2dp(Money a, Money b) {
    __int128 num = __int128(a.units()) * 100;
    __int128 den = b.units();
    const bool neg = (num < 0) != (den < 0);
    if (num < 0) num = -num;
    if (den < 0) den = -den;
    __int128 q = num / den;
    if ((num % den) * 2 >= den) ++q;
    // An average past the range of money is refused, never wrapped into a cost.
    const __int128 units = (neg ? -q : q) * (Money::kScale / 100);
    if (units > std::numeric_limits<int64_t>::max() || units < std::numeric_limits<int64_t>::min())
        Money::overflow();
    return Money::from_units(int64_t(units));
}

void adjust(Db &db, const QString &table, const QString &column, const QString &key_column,
            const QString &key, Money amount, char sign) {
    run(db, "update " + table + " set " + relative(column, sign, amount) + " where " + key_column +
                "=" + sql_value(key));
}

}  // namespace

void posting_exec(Db &db, const QString &sql) { run(db, sql); }
DbResult posting_query(Db &db, const QString &sql) { return fetch(db, sql); }

void adjust_voucher_balance(Db &db, const QString &voucher, Money amount, char sign) {
    adjust(db, "voucher", "saldo", "kode", voucher, amount, sign);
}

void adjust_customer_savings(Db &db, const QString &customer, Money amount, char sign) {
    adjust(db, "pelanggan", "saldo_tabungan", "kode", customer, amount, sign);
}

void adjust_cash_balance(Db &db, const QString &cash_account, Money amount, char sign) {
    adjust(db, "kas", "saldo", "kode", cash_account, amount, sign);
}

void adjust_customer_receivable(Db &db, const QString &customer, Money amount, char sign) {
    adjust(db, "pelanggan", "saldo_piutang", "kode", customer, amount, sign);
}

void adjust_branch_receivable(Db &db, const QString &branch, Money amount, char sign) {
    adjust(db, "cabang", "saldo_piutang", "kode", branch, amount, sign);
}

void adjust_member_receivable(Db &db, const QString &card_id, Money amount, char sign) {
    adjust(db, "member", "saldo_piutang", "id_kartu", card_id, amount, sign);
}

void adjust_supplier_receivable(Db &db, const QString &supplier, Money amount, char sign) {
    adjust(db, "supplier", "saldo_piutang", "kode", supplier, amount, sign);
}

void adjust_member_points(Db &db, const QString &card_id, Money points, char sign,
                          const QString &transaction, const QString &document,
                          const QDateTime &when) {
    adjust(db, "member", "point", "id_kartu", card_id, points, sign);
    const bool debit = signed_amount(sign, points) > Money();
    run(db, "insert into historipoint values (" + sql_value(card_id) + "," +
                sql_value(when.date().toString("yyyy-MM-dd")) + "," + sql_value(transaction) + "," +
                sql_value(document) + "," + (debit ? points.to_sql() : QString("0")) + "," +
                (debit ? QString("0") : points.to_sql()) + ")");
}

void adjust_employee_points(Db &db, const QString &employee_name, Money points, char sign) {
    adjust(db, "karyawan", "point", "nama", employee_name, points, sign);
}

void adjust_canvas_sold(Db &db, const QString &canvas_document, const QString &item, char sign,
                        Money quantity) {
    run(db, "update itemcanvas set " + relative("terjual", sign, quantity) +
                " where kode=" + sql_value(canvas_document) + " and kode_barang=" + sql_value(item));
}

void adjust_giro_deposit(Db &db, const QString &giro_id, Money amount, char sign,
                         bool both_columns) {
    QString sql = "update giroout set " + relative("saldo_deposit_order", sign, amount);
    if (both_columns)
        sql += "," + relative("saldo_deposit_order_sebenarnya", sign, amount);
    run(db, sql + " where id=" + sql_value(giro_id));
}

void log_posting(Db &db, const QString &code, const QString &kind_word) {
    if (!catat_posting) return;
    static const QList<QPair<QString, int>> kinds = {
        {"INPUT BARANG", 1},      {"HAPUS BARANG", 2},    {"INPUT HEADER JUAL", 3},
        {"INPUT ITEM JUAL", 4},   {"DELETE TRX JUAL", 5}, {"INPUT SEMUA BARANG", 127}};
    int trx = -1;
    for (const auto &k : kinds)
        if (k.first == kind_word) trx = k.second;
    if (trx < 0) return;
    const std::optional<quint64> number = next_posting_code(db);
    if (!number) throw PostingError(db.error_text(), db.error_number());
    run(db, "insert into postingtrx values(" + QString::number(*number) + "," + QString::number(trx) +
                "," + sql_value(code) + ")");
}

QString stock_column(const QString &location) {
    const QString l = location.trimmed().toLower();
    if (l.isEmpty()) return "toko";
    if (auto n = Money::parse(l); n && *n == Money()) return "toko";
    if (l == "toko" || l == "gudang") return l;
    throw PostingError("Lokasi stok tidak dikenal: " + location);
}

namespace {
// The cost method is read once per deletion, not once per line.
using MethodCache = std::optional<QString>;

void cost_and_stock(Db &db, const QString &item, Money unit_cost, Money quantity, char sign,
                    bool price_update, const QString &location, const QString &supplier,
                    Money line_value, MethodCache &method_cache);
}  // namespace

void update_item_cost_and_stock(Db &db, const QString &item, Money unit_cost, Money quantity,
                                char sign, bool price_update, const QString &location,
                                const QString &supplier, Money line_value) {
    MethodCache method;
    cost_and_stock(db, item, unit_cost, quantity, sign, price_update, location, supplier, line_value,
                   method);
}

namespace {
void cost_and_stock(Db &db, const QString &item, Money unit_cost, Money quantity, char sign,
                    bool price_update, const QString &location, const QString &supplier,
                    Money line_value, MethodCache &method_cache) {
    if (item.isEmpty() || item == "__PA_KET__") return;
    const QString column = stock_column(location);
    // Read locked: the average cost and its remainder are written from it, so another
    // till's stock change must come before this read or after this transaction.
    const DbResult b = fetch(db, "select ((toko+gudang)*hpp),(toko+gudang),paket,jenis,hpp,"
                                 "sisa_average from barang where kode=" +
                                     sql_value(item) + " limit 0,1" + locked);
    const Money stock_value_raw = num(b, 0, 0);
    const Money stock_value = stock_value_raw == Money() ? Money() : stock_value_raw + num(b, 0, 5);
    const Money stock_qty = num(b, 0, 1);
    const Money line_cost = product(unit_cost, quantity);
    const bool plus = sign == '+';

    const Money value_after = plus ? stock_value + line_cost : stock_value - line_cost;
    const Money qty_after = plus ? stock_qty + quantity : stock_qty - quantity;

    run(db, "update barang set " + relative(column, sign, quantity) + " where kode=" +
                sql_value(item) + " and jenis=" + sql_value("BARANG"));

    // A service's components are left alone: no sale or purchase save moves them, so
    // giving them back on a delete made their stock grow with every delete.

    if (price_update && (opsi_harga_terakhir || opsi_harga_terakhir_hapus)) {
        if (!method_cache) method_cache = fetch(db, "select metode_hpp from setup_perusahaan").text(0, 0);
        const QString &method = *method_cache;
        const QString supplier_part =
            supplier.isEmpty() ? QString() : ",supplier=" + sql_value(supplier);
        if (method == "LIFO") {
            // The last price is the unit cost, as the other method writes it.
            if (unit_cost != Money())
                run(db, "update barang set hpp=" + unit_cost.to_sql() +
                            ",harga_terakhir=" + unit_cost.to_sql() + supplier_part +
                            " where kode=" + sql_value(item));
        } else {
            // Worked out only where the cost follows it: a posting that moves stock alone
            // never fails on an average it does not store.
            const Money average =
                value_after == Money() || qty_after == Money() ? Money() : quotient_2dp(value_after, qty_after);
            const Money remainder =
                (plus ? stock_value + line_value : stock_value - line_value) - product(qty_after, average);
            QString sql = "update barang set harga_terakhir=" + unit_cost.to_sql();
            if (average != Money()) sql += ",hpp=" + average.to_sql();
            sql += supplier_part + ",sisa_average=" + remainder.to_sql() +
                   " where kode=" + sql_value(item);
            run(db, sql);
        }
    }
    log_posting(db, item, "INPUT BARANG");
}
}  // namespace

void reverse_expired_batches(Db &db, const QString &expiry_date, const QString &item,
                             Money quantity, char sign) {
    const DbResult batch = fetch(db, "select qty from expired_barang where tgl_expired=" +
                                         sql_value(expiry_date) +
                                         " and kode_barang=" + sql_value(item) + " limit 0,1");
    if (batch.empty()) {
        log_line("Batch kadaluarsa " + expiry_date + " barang " + item + " tidak ditemukan");
        return;
    }
    run(db, "update expired_barang set " + relative("qty", sign, quantity) +
                " where kode_barang=" + sql_value(item) + " and tgl_expired=" + sql_value(expiry_date));
    run(db, "delete from expired_barang where qty=0");
}

void reverse_serial_numbers(Db &db, const QString &item, const QString &serial,
                            const QString &table, const QString &user_name) {
    if (table != "serialnumber" && table != "temp_serialnumber")
        throw PostingError("Tabel nomor seri tidak dikenal: " + table);
    const DbResult r = fetch(db, "select lokasi,lokasi_before from " + table + " where kd_barang=" +
                                     sql_value(item) + " and sn=" + sql_value(serial));
    run(db, "delete from " + table + " where sn=" + sql_value(serial) +
                " and kd_barang=" + sql_value(item));
    if (table == "serialnumber")
        log_serial_history(db, item, "[HAPUS]", serial, "HAPUS", r.text(0, 1), r.text(0, 0), "",
                           "Hapus SN barang", user_name);
}

void log_serial_history(Db &db, const QString &item, const QString &document,
                        const QString &serial, const QString &transaction,
                        const QString &before, const QString &after, const QString &partner,
                        const QString &note, const QString &user_name) {
    const QDateTime now = QDateTime::currentDateTime();
    const QString keterangan = "[" + now.toString("dd/MM/yyyy hh:mm:ss") + "] [" + user_name +
                               "] " + note;
    run(db, "insert into historiserial (no_urut,no_faktur,tanggal,kd_barang,sn,trx,lok_before,"
            "lok_after,supplier_pelanggan,keterangan) select ifnull(max(no_urut),0)+1," +
                sql_value(document) + "," + sql_value(now.date().toString("yyyy-MM-dd")) + "," +
                sql_value(item) + "," + sql_value(serial) + "," + sql_value(transaction) + "," +
                sql_value(before) + "," + sql_value(after) + "," + sql_value(partner) + "," +
                sql_value(keterangan) + " from historiserial");
}

namespace {

// Under the point steps a sale moved the member's remainder by what its amount left
// over; it is given back while the remainder is still what the sale left.
void restore_member_remainder(Db &db, const QString &card_id, const QString &quoted_code, Money amount,
                              Money points) {
    const DbResult rule = fetch(db, "select * from set_point_member limit 0,1");
    const DbResult member = fetch(db, "select sisa from member where id_kartu=" + sql_value(card_id) + locked);
    if (rule.empty() || member.empty()) return;
    const DbResult items =
        fetch(db, "select ifnull(sum(qty*isi*point_m),0) from itempenjualan where kode=" + quoted_code + locked);
    const SetPointMember set = baca_set_point_member([&](const QString &c) { return rule.text(0, c); });
    const std::optional<Money> before =
        sisa_sebelum_penjualan(set, amount, points - num(items, 0, 0), num(member, 0, 0));
    if (before)
        run(db, "update member set sisa=" + sql_value(before->to_sql()) + " where id_kartu=" + sql_value(card_id));
}

// The header goes last of what the reversal decided on; under its lock it is there.
void remove_sale_header(Db &db, const QString &quoted_code) {
    run(db, "delete from penjualan where kode=" + quoted_code);
    if (db.affected_rows() != 1) throw PostingError("Penjualan " + quoted_code + " sudah dihapus");
}

}  // namespace

void delete_sale(Db &db, const QString &code, bool with_instalments) {
    const QString q = sql_value(code);
    MethodCache method;
    // The sale's rows are read locked, as stored now: a second till deleting or saving
    // the same sale waits for this one, then finds it as this one left it. Only the
    // call that removes the header takes its effects back.
    const DbResult h = fetch(db, "select kode_kas,piutang,jt,pelanggan,jenis,member,po,receive,"
                                 "operator,point_penjualan,jumlah,kd_vcr,trx_vcr,jum_vcr,visa,"
                                 "masuk_tabungan,ifnull(biayakirim_kas,0) as ongkir_kas from penjualan "
                                 "where kode=" + q + locked);
    if (h.empty()) return;
    const QString kode_kas = h.text(0, "kode_kas");
    const QString pelanggan = h.text(0, "pelanggan");
    const Money jumlah = num(h, 0, "jumlah");

    if (h.text(0, "visa") == "TABUNGAN") {
        // What the save took from the savings (the total less its down payment, with its
        // shipping), as its own withdrawal row records it.
        const DbResult diambil = fetch(db, "select ifnull(sum(jumlah),0) from tabungan where kode=" + q +
                                               " and jenis=" + sql_value("AMBIL") + locked);
        adjust_customer_savings(db, pelanggan, num(diambil, 0, 0), '+');
        run(db, "delete from tabungan where kode=" + q);
    }

    const Money points = num(h, 0, "point_penjualan");
    const Money into_savings = num(h, 0, "masuk_tabungan");
    const bool po = reads_true(h.text(0, "po"));
    const bool received = reads_true(h.text(0, "receive"));
    const bool voucher_used = reads_true(h.text(0, "trx_vcr"));
    const bool to_branch = h.text(0, "jenis") == "PENJUALAN CABANG";
    const bool to_member = !to_branch && reads_true(h.text(0, "member"));
    // An order not yet delivered took no goods, cash or receivable.
    const bool moved_goods = !(po && !received);

    const DbResult lines = fetch(db, "select kode_barang,hpp/isi,qty_terima*isi,subtotal,lokasistok,"
                                     "stok_by_ukuran_warna,ukuran,warna from itempenjualan where kode=" + q + locked);
    for (size_t i = 0; i < lines.rows.size(); ++i) {
        const QString item = lines.text(i, 0);
        const Money cost = num(lines, i, 1);
        const Money qty = num(lines, i, 2);
        const QString column = stock_column(lines.text(i, 4));
        if (reads_true(lines.text(i, 5)))
            run(db, "update stok_per_ukuran_warna set " + relative(column, '+', qty) +
                        " where kode_barang=" + sql_value(item) + " and ukuran=" +
                        sql_value(lines.text(i, 6)) + " and warna=" + sql_value(lines.text(i, 7)));
        if (moved_goods)
            cost_and_stock(db, item, cost, qty, '+', opsi_harga_terakhir_hapus, column, QString(),
                           product(cost, qty), method);
    }

    // The down payment the save took with the sale ("DP") and a leasing's down payment
    // ("DPA") are payments of this sale alone: their cash goes back out (a leasing's
    // account carries a suffix that matches none) and their rows go with the sale.
    const QString dp = sql_value("DP" + code), dpa = sql_value("DPA" + code);
    const DbResult down = fetch(db, "select p.kode_kas,i.jumlah,p.kode from piutang p join itempiutang i on "
                                    "i.kode=p.kode where p.kode in (" + dp + "," + dpa + ") and i.kode_piutang=" + q + locked);
    Money own_down_payment;
    for (size_t i = 0; i < down.rows.size(); ++i)
        if (down.text(i, 2) == "DP" + code) own_down_payment += num(down, i, 1);

    if (moved_goods) {
        // A sale turned Cash after its down payment took only the rest into its account,
        // with the shipping its save charged; a row that does not say what its save
        // charged was stored before the charge was kept, when a save booked none.
        if (num(h, 0, "jt") == Money())
            adjust_cash_balance(db, kode_kas, jumlah + num(h, 0, "ongkir_kas") - own_down_payment, '-');
        else if (to_branch)
            adjust_branch_receivable(db, pelanggan, num(h, 0, "piutang"), '-');
        else if (to_member)
            adjust_member_receivable(db, pelanggan, num(h, 0, "piutang"), '-');
        else
            adjust_customer_receivable(db, pelanggan, num(h, 0, "piutang"), '-');
    }

    if (to_member) {
        adjust_member_points(db, pelanggan, points, '-', "HAPUS PENJUALAN", code,
                             QDateTime::currentDateTime());
        // The employee earned the lines' item points with this member's sale; they go back too.
        const DbResult earned = fetch(db, "select ifnull(sum(point),0) from itempenjualan where kode=" + q + locked);
        adjust_employee_points(db, h.text(0, "operator"), num(earned, 0, 0), '-');
        restore_member_remainder(db, pelanggan, q, jumlah, points);
    }
    if (voucher_used) adjust_voucher_balance(db, h.text(0, "kd_vcr"), num(h, 0, "jum_vcr"), '+');
    if (into_savings > Money()) {
        run(db, "delete from tabungan where sumber=" + sql_value("PENJUALAN") +
                    " and sumber_faktur=" + q);
        adjust_customer_savings(db, pelanggan, into_savings, '-');
    }

    const DbResult package =
        fetch(db, "select kode_barang,hpp,qty,lokasi from itempenjualan_paket where kode=" + q + locked);
    for (size_t i = 0; i < package.rows.size(); ++i) {
        const Money cost = num(package, i, 1);
        const Money qty = num(package, i, 2);
        cost_and_stock(db, package.text(i, 0), cost, qty, '+', true, package.text(i, 3), QString(),
                       product(qty, cost), method);
    }

    remove_sale_header(db, q);
    run(db, "delete from historipoint where no_faktur=" + q);
    run(db, "delete from itempenjualan where kode=" + q);
    run(db, "delete from subitempenjualan where no_faktur=" + q);
    run(db, "delete from labarugi where kode=" + q);
    run(db, "delete from itempenjualan_paket where kode=" + q);
    run(db, "delete from kontribusianggota where kode=" + q);
    if (with_instalments) run(db, "delete from tabel_angsuran where kode=" + q);

    for (size_t i = 0; i < down.rows.size(); ++i)
        adjust_cash_balance(db, down.text(i, 0), num(down, i, 1), '-');
    run(db, "delete from piutang where kode in (" + dp + "," + dpa + ") and kode in (select kode from itempiutang "
            "where kode_piutang=" + q + ")");
    run(db, "delete from itempiutang where kode in (" + dp + "," + dpa + ") and kode_piutang=" + q);

    const DbResult leasing =
        fetch(db, "select kode,kode_kas,admleasing+panjar from bayarleasing where kode=" + q + locked);
    if (!leasing.empty()) {
        adjust_cash_balance(db, leasing.text(0, 1), num(leasing, 0, 2), '-');
        run(db, "delete from bayarleasing where kode=" + q);
    }
    log_posting(db, code, "DELETE TRX JUAL");
}

void delete_canvas_sale(Db &db, const QString &code) {
    const QString q = sql_value(code);
    const DbResult h =
        fetch(db, "select jt,pelanggan,kode_kas,jumlah,keterangan from penjualan where kode=" + q + locked);
    if (h.empty()) return;
    // keterangan of the header holds the canvassing trip the goods came from.
    const DbResult lines = fetch(db, "select kode_barang,qty*isi from itempenjualan where kode=" + q + locked);
    for (size_t i = 0; i < lines.rows.size(); ++i)
        adjust_canvas_sold(db, h.text(0, "keterangan"), lines.text(i, 0), '-', num(lines, i, 1));
    if (num(h, 0, "jt") == Money())
        adjust_cash_balance(db, h.text(0, "kode_kas"), num(h, 0, "jumlah"), '-');
    else
        adjust_customer_receivable(db, h.text(0, "pelanggan"), num(h, 0, "jumlah"), '-');
    remove_sale_header(db, q);
    run(db, "delete from itempenjualan where kode=" + q);
    run(db, "delete from labarugi where kode=" + q);
}

void delete_purchase(Db &db, const QString &code, const QString &user_name) {
    const QString q = sql_value(code);
    MethodCache method;
    const DbResult h = fetch(db, "select receive,po,lokasistok,tax,diskon,jumlah,kode_deposit_giro,"
                                 "kode_kas,jt,supplier from pembelian where kode=" + q + locked);
    const bool received = reads_true(h.text(0, "receive"));
    const bool order = reads_true(h.text(0, "po"));
    const QString column = h.empty() ? QString("toko") : stock_column(h.text(0, "lokasistok"));
    const Money jumlah = num(h, 0, "jumlah");
    // A purchase order books what was received of it.
    const QString qty_expr = order ? "qty_terima*isi" : "qty*isi";

    const DbResult lines = fetch(db, "select kode_barang,harga_beli/isi," + qty_expr +
                                         ",subtotal,qty*harga_beli as qty_harga,diskon,ukuran,warna,"
                                         "stok_by_ukuran_warna,expired from itempembelian where kode=" + q + locked);
    for (size_t i = 0; i < lines.rows.size(); ++i) {
        const QString item = lines.text(i, 0);
        const Money qty = num(lines, i, 2);
        const Money unit_cost = num(lines, i, 1).rounded(2);

        // The saves write item codes into the size/colour stock without quotes.
        if (reads_true(lines.text(i, 8)))
            run(db, "update stok_per_ukuran_warna set " + relative(column, '-', qty) +
                        " where kode_barang=" + sql_value(strip_quotes(item)) +
                        " and ukuran=" + sql_value(lines.text(i, 6)) +
                        " and warna=" + sql_value(lines.text(i, 7)));
        // Stock only: a purchase's save moves stock but never costs it in, so taking
        // its cost back out would move the item's cost with every edit or delete.
        if (received)
            cost_and_stock(db, item, unit_cost, qty, '-', false, column, QString(), Money(), method);
    }

    if (received) {
        if (num(h, 0, "jt") == Money())
            adjust_cash_balance(db, h.text(0, "kode_kas"), jumlah, '+');
        else
            adjust_supplier_receivable(db, h.text(0, "supplier"), jumlah, '-');
    }

    for (size_t i = 0; i < lines.rows.size(); ++i) {
        const QString expiry = lines.text(i, 9);
        // Lines without an expiry date were never put into a batch.
        if (expiry.isEmpty() || expiry.startsWith("0000")) continue;
        reverse_expired_batches(db, expiry, lines.text(i, 0), num(lines, i, 2), '-');
    }

    const DbResult serials =
        fetch(db, "select kd_barang,nomor_seri from item_beli_serial where kd_beli=" + q + locked);
    for (size_t i = 0; i < serials.rows.size(); ++i)
        reverse_serial_numbers(db, serials.text(i, 0), serials.text(i, 1), "serialnumber", user_name);

    run(db, "delete from item_beli_serial where kd_beli=" + q);
    run(db, "delete from pembelian where kode=" + q);
    // Only the call that removes the header has taken its effects back.
    if (!h.empty() && db.affected_rows() != 1) throw PostingError("Pembelian " + code + " sudah dihapus di komputer lain");
    run(db, "delete from itempembelian where kode=" + q);
    run(db, "delete from diskon_pembelian_detail where no_faktur_beli=" + q);
    run(db, "delete from itemgiroout where kode=" + q);
    if (!h.empty()) adjust_giro_deposit(db, h.text(0, "kode_deposit_giro"), jumlah, '-', true);
}

QString is_giro_clearing_payment(const QString &payment) {
    // Never NULL, so that its negation keeps every other payment.
    return "exists (select 1 from giroin where giroin.id=" + payment + ".kode and giroin.cair=" +
           sql_value("True") + " and " + payment + ".ket=" + sql_value("PEMBAYARAN PAKAI GIRO, CEK") + ")";
}

QString waiting_giro_query(const QString &sale) {
    return "select ifnull(group_concat(distinct giroin.id order by giroin.id separator \", \"),\"\"),"
           "ifnull(sum(itemgiroin.jum_bayar),0) from itemgiroin,giroin where itemgiroin.kode_piutang=" + sql_value(sale) +
           " and itemgiroin.id_giro=giroin.id and ifnull(giroin.cair,\"\")<>" + sql_value("True");
}

QString own_down_payment_sale_query(const QString &payment) {
    return "select ifnull(max(penjualan.kode),\"\") from itempiutang,penjualan where itempiutang.kode=" +
           sql_value(payment) + " and penjualan.kode=itempiutang.kode_piutang and itempiutang.kode in (concat(" +
           sql_value("DP") + ",penjualan.kode),concat(" + sql_value("DPA") + ",penjualan.kode))";
}

void delete_payment(Db &db, const QString &code, const QString &kind) {
    if (kind != "piutang") throw PostingError("Jenis pembayaran tidak dikenal: " + kind);
    const QString q = sql_value(code);
    // The header is read with its lock: a delete of the same payment at the same moment
    // waits here, then finds it gone and takes nothing back.
    if (fetch(db, "select kode from piutang where kode=" + q + " for update").empty()) {
        run(db, "delete from itempiutang where kode=" + q);
        return;
    }
    // The payment a giro's clearing wrote goes with the clearing: read before its row goes.
    const DbResult cleared = fetch(db, "select kode_kas,jumlah from giroin where id=" + q +
                                           " and exists (select 1 from piutang where piutang.kode=" + q + " and " +
                                           is_giro_clearing_payment("piutang") + ")");
    const DbResult r = fetch(db, "select kode_piutang,itempiutang.jumlah,kode_kas,pelanggan,member,"
                                 "cabang," + is_giro_clearing_payment("piutang") +
                                 " from itempiutang,piutang where piutang.kode=" + q +
                                 " and itempiutang.kode=" + q);
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const Money amount = num(r, i, 1);
        const QString partner = r.text(i, 3);
        reverse_payment_items(db, r.text(i, 0), amount, '+', kind);
        // The receivable goes back to whoever the payment was made for.
        if (reads_true(r.text(i, 5)))
            adjust_branch_receivable(db, partner, amount, '+');
        else if (reads_true(r.text(i, 4)))
            adjust_member_receivable(db, partner, amount, '+');
        else
            adjust_customer_receivable(db, partner, amount, '+');
        // A cleared giro's payment moves no cash of its own: the clearing does, below.
        if (r.text(i, 6) != "1") adjust_cash_balance(db, r.text(i, 2), amount, '-');
    }
    run(db, "delete from itempiutang where kode=" + q);
    run(db, "delete from piutang where kode=" + q);
    // Only the call that removes the header has taken its effects back.
    if (db.affected_rows() != 1) throw PostingError("Pembayaran " + code + " sudah tidak ada");
    // The clearing is taken back whole: the giro's money leaves the account it went
    // into, and the giro waits to be cleared again.
    if (!cleared.empty()) {
        adjust_cash_balance(db, cleared.text(0, 0), num(cleared, 0, 1), '-');
        run(db, "update giroin set cair=" + sql_value("False") + " where id=" + q);
    }
}

void reverse_payment_items(Db &db, const QString &invoice, Money amount, char sign,
                           const QString &kind) {
    if (kind != "piutang") throw PostingError("Jenis pembayaran tidak dikenal: " + kind);
    run(db, "update penjualan set " + relative("piutang", sign, amount) +
                " where kode=" + sql_value(invoice));
    // Only the invoice paid changes its settled flag.
    run(db, "update penjualan set lunas=if(piutang<=0," + sql_value("True") + "," +
                sql_value("False") + ") where kode=" + sql_value(invoice));
}
