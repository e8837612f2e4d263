/*
 * Runs fixed statements on invoices, payments, giro and stock through the request engine and turns
 * the replies into values. Some functions read a returned table; others read the shared lists
 * sql_result_values and report_result_values, which belong to the last reply and so must be read
 * before the next request is sent. Amounts pass through Money and enter the statements as SQL
 * number text. The access and giro checks show their refusals themselves, through
 * request_screen().
 */
#include "data/dm_functions.h"

#include "base/number_format.h"
#include "base/program_log.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/run_request.h"

namespace {

QString value_of(const QStringList &values, int index) {
    return index >= 0 && index < values.size() ? values.at(index) : QString();
}

// A typed amount as SQL number text; nullopt when it is no number.
std::optional<QString> typed_amount(const QString &text) {
    const std::optional<Money> m = parse_typed_amount(text);
    if (!m) return std::nullopt;
    return m->to_sql();
}

// Rows and columns out of range, a negative column included, and NULL cells read as empty text, so
// callers can pass a column without checking that it was found.
QString cell(const MemTableData &t, size_t row, int col) {
    if (col < 0 || row >= t.rows.size() || size_t(col) >= t.rows[row].size()) return {};
    return t.rows[row][size_t(col)].value_or(QString());
}

}  // namespace

QString sql_result_value(int index) {
    const QString v = value_of(sql_result_values, index);
    return v == QLatin1String("0") ? QString() : v;
}

QString report_result_value(int index) {
    if (index < 0 || index >= report_result_values.size()) return QStringLiteral("0");
    return report_result_values.at(index);
}

QString report_result_first() { return report_result_value(0); }

bool authorise_user(const QString &right_column) {
    RequestScreen *s = request_screen();
    if (right_column.isEmpty()) {
        s->tampilkanpesan(QStringLiteral("Kode akses tidak ada"), 1);
        return false;
    }
    const QString user = s->user();
    write_log(0, 0, QStringLiteral("Cek File akses"));
    if (!run_request_expect("SELECT OTORISASI_USER#" + user + "#k#" + right_column, QString(), "0",
                            "50", 30, true, true, nullptr,
                            QStringLiteral("PROSES_TANPA_FILE_SELESAI")))
        return false;
    write_log(0, 0, QStringLiteral("Akhir Cek File akses"));

    const QString v = sql_result_value(0);
    if (strip_thousand_separators(v) == QLatin1String("0")) {
        write_log(0, 0, QStringLiteral("User belum terdaftar"));
        s->tampilkanpesan("Maaf, Username " + user +
                              " belum terdaftar sebagai user(karyawan) pada software\r"
                              "silahkan login dulu sebagai administrator kemudian daftarkan username ini",
                          1);
        return false;
    }
    // Any other text than a Boolean or a number is no right.
    if (str_to_bool(v).value_or(false)) return true;
    write_log(0, 0, QStringLiteral("Tidak ada akses"));
    s->tampilkanpesan("User " + user + " tidak diizinkan utk akses\rHubungi admin toko agar diberikan akses", 1);
    return false;
}

void delete_invoice_reservation(const QString &invoice_code, QWidget *lock_control) {
    run_command_ctl("delete from request_faktur_penjualan where kode=" + sql_value(invoice_code),
                    lock_control);
}

void delete_code_reservation(const QString &code, QWidget *lock_control) {
    run_command_ctl("delete from request where kode=" + sql_value(code), lock_control);
}

// Each discount applies to the price left by the one before, so the nourut order matters. A price
// of 100000 with 10 percent and then a CASHBACK of 10000 goes to 90000 and then 80000; the other
// way round it goes to 90000 and then 81000. A failed query leaves the price undiscounted.
QString purchase_discount_text(const QString &invoice, const QString &item,
                               const QString &price_text, QWidget *lock_control) {
    Money price = parse_typed_amount(price_text).value_or(Money());
    const std::optional<MemTableData> t = query_to_dataset_ctl(
        "select tipe_diskon,jumlah_diskon from diskon_pembelian_detail where no_faktur_beli=" +
            sql_value(invoice) + " and kode_barang=" + sql_value(item) + " order by nourut ASC",
        QStringLiteral("diskon_pembelian_detail"), lock_control);
    if (t) {
        const int type_col = t->column(QStringLiteral("tipe_diskon"));
        const int amount_col = t->column(QStringLiteral("jumlah_diskon"));
        for (size_t r = 0; r < t->rows.size(); ++r) {
            const QString type = cell(*t, r, type_col);
            const QString amount = cell(*t, r, amount_col);
            // Other kinds of discount are not known here and change nothing.
            if (type == QLatin1String("DISKON (%)"))
                price -= price.percent(Money::parse_or_zero(amount).to_sql());
            else if (type == QLatin1String("CASHBACK"))
                price -= Money::parse_or_zero(amount);
        }
    }
    return price.to_sql();
}

QStringList leasing_payment_reversal(const QString &code) {
    // The amounts are read by the statements themselves, so the reversal can run
    // inside the request that writes the payment again. No row: nothing matches.
    const QString row = " from bayarleasing where kode=" + sql_value(code) + ")";
    // The update must come before the delete, because it reads the amounts and the cash account
    // from the row that the delete removes. With a fee of 50 and a down payment of 200, a balance
    // of 1000 goes back to 750. row brings the closing bracket of each subselect.
    return {"update kas set saldo=saldo-(select admleasing+panjar" + row + " where kode=(select kode_kas" + row,
            "delete from bayarleasing where kode=" + sql_value(code)};
}

void delete_leasing_payment(const QString &code) { run_command(leasing_payment_reversal(code).join(';')); }

bool set_settled_flags(const QString &code, const QString &amount, const QString &sign,
                       const QString &column) {
    const QString col = column.toLower();
    // Column and sign go into the statements unquoted, so only these fixed words may get past the
    // two checks.
    if (col != QLatin1String("hutang") && col != QLatin1String("piutang")) return false;
    if (sign != QLatin1String("+") && sign != QLatin1String("-")) return false;
    const std::optional<QString> value = typed_amount(amount);
    if (!value) return false;
    const QString table = col == QLatin1String("hutang") ? "pembelian" : "penjualan";
    // The outstanding amount changes first, as the two flag updates read it; those run over the
    // whole table and not just this document. A debt of 500 with "-" and 500 becomes 0 and sets
    // lunas to True; with 400 it stays at 100 and sets False.
    return run_command("update " + table + " set " + col + "=" + col + sign + *value +
                       " where kode=" + sql_value(code) + ";update " + table +
                       " set lunas=" + sql_value("True") + " where " + col + "<=0;update " +
                       table + " set lunas=" + sql_value("False") + " where " + col + ">0");
}

void settle_stub(const QString &, const QString &, int, int, const QString &) {}

bool giro_in_use(const QString &invoice, const QString &giro_id, const QString &kind) {
    const bool hutang = kind.toUpper() == QLatin1String("HUTANG");
    const QString column = hutang ? "kode_hutang" : "kode_piutang";
    const QString giro = hutang ? "giroout" : "giroin";
    // Joins the giro items to their giro and keeps those with cair at False, leaving out giro_id
    // so that a giro does not block its own invoices.
    query_to_dataset("select id_giro from item" + giro + "," + giro + " where " + column + "=" +
                         sql_value(invoice) + " and id_giro=" + giro + ".id and cair=" +
                         sql_value("False") + " and id<>" + sql_value(giro_id),
                     "item" + giro);
    // This is the row count of the query just made. The giro ID in the message comes from the same
    // reply, so no other request may run in between.
    if (Money::parse_or_zero(strip_thousand_separators(report_result_value(0))) <= Money())
        return false;
    request_screen()->tampilkanpesan("Nomor Faktur " + invoice +
                                         " sedang di gunakan di giro/cek dengan ID : " +
                                         sql_result_value(0) +
                                         "\rNomor faktur ini bisa digunakan sebelum giro tsb dicairkan",
                                     1);
    return true;
}

Money stock_by_size_colour(const QString &item_code) {
    const std::optional<MemTableData> t = query_to_dataset(
        "select sum(toko) from stok_per_ukuran_warna where kode_barang=" + sql_value(item_code),
        QStringLiteral("stok_per_ukuran_warna"));
    // An SQL sum over no rows still returns one row holding NULL, which cell turns into empty text
    // and parse_or_zero into 0; this test is for a failed query or an empty table.
    if (!t || t->rows.empty() || t->fields.empty()) return Money();
    return Money::parse_or_zero(cell(*t, 0, 0));
}

int hari_tempo(const QString &bayar, const QStringList &daftar_bayar, const QString &hari) {
    // This word matches in any case, while the list lookup below is case-sensitive. Text that is
    // no whole number, such as "2,5", gives 1 day, just as 0 does.
    if (bayar.toUpper() == "CUSTOM") {
        const QString h = hari.trimmed();
        bool ok = false;
        const int n = h.toInt(&ok);
        return ok && n != 0 ? n : 1;
    }
    // The list's order sets the days: its first entry gives 0, its third 14, so reordering the
    // list changes due dates.
    return int(daftar_bayar.indexOf(bayar)) * 7;
}
