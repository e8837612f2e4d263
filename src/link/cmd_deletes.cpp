#include "link/cmd_deletes.h"

#include "base/db.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "link/cmd_codes.h"
#include "link/cmd_jaga_dokumen.h"
#include "link/cmd_tanda_simpan.h"
#include "link/cmd_jaga_penjualan.h"
#include "link/cmd_payment_guards.h"
#include "link/command_registry.h"
#include "link/posting.h"
#include "link/request_line.h"
#include "link/statement_reader.h"

// ---- The statements of the words ---------------------------------------------------

namespace {
// The document's row goes; under the lock its read took it is there, so a delete that
// removes nothing means another workstation took it back first.
void remove_document(Db &db, const QString &table, const QString &code, const QString &what) {
    posting_exec(db, "delete from " + table + " where kode=" + sql_value(code));
    if (db.affected_rows() != 1) throw PostingError(what + " " + code + " sudah dihapus di komputer lain");
}
}  // namespace

// Read locked, as stored now: of two deletes at once the second waits here and then
// finds the row gone, and gives nothing back.
void delete_expense(Db &db, const QString &code) {
    const DbResult r = posting_query(db, "select jumlah,kode_kas from pengeluaran where kode=" + sql_value(code) +
                                             " for update");
    if (r.empty()) return;
    adjust_cash_balance(db, r.text(0, 1), Money::parse_or_zero(r.text(0, 0)), '+');
    remove_document(db, "pengeluaran", code, "Pengeluaran");
}

void delete_cash_transfer(Db &db, const QString &code) {
    const DbResult r = posting_query(db, "select rupiah,debet,kredit from mutasikas where kode=" + sql_value(code) +
                                             " for update");
    if (r.empty()) return;
    const Money amount = Money::parse_or_zero(r.text(0, 0));
    adjust_cash_balance(db, r.text(0, 2), amount, '+');
    adjust_cash_balance(db, r.text(0, 1), amount, '-');
    remove_document(db, "mutasikas", code, "Mutasi kas");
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

namespace {
// What the delivered quantity of an invoice's line puts into the shop stock, read
// locked as stored now, and the sum of its unit sizes; none when no line matches.
struct LineStock {
    Money delivered, sizes;
    bool found = false;
};

LineStock locked_line(Db &db, const QString &invoice, const QString &line_no, const QString &item) {
    const DbResult r = posting_query(db, "select ifnull(sum(qty_terima*isi),0),ifnull(sum(isi),0),count(*) from "
                                         "itempenjualan" + line_condition(invoice, line_no, item) + " for update");
    return {Money::parse_or_zero(r.text(0, 0)), Money::parse_or_zero(r.text(0, 1)), r.text(0, 2).toInt() > 0};
}

void move_shop_stock(Db &db, const QString &item, Money change) {
    if (change == Money()) return;
    const char sign = change < Money() ? '-' : '+';
    const Money amount = change < Money() ? -change : change;
    posting_exec(db, "update barang set toko=toko" + QString(QChar(sign)) + amount.to_sql() +
                         " where kode=" + sql_value(item));
}
}  // namespace

// The line's delivered goods go back to the shop; from the line as stored now, so that
// a line another workstation deleted or changed meanwhile is counted as it is.
void delete_sale_line(Db &db, const QString &invoice, const QString &line_no, const QString &item) {
    const LineStock line = locked_line(db, invoice, line_no, item);
    if (!line.found) return;
    posting_exec(db, "delete from itempenjualan" + line_condition(invoice, line_no, item));
    if (db.affected_rows() == 0) throw PostingError("Baris penjualan " + invoice + " sudah dihapus di komputer lain");
    move_shop_stock(db, item, line.delivered);
}

void change_sale_line_quantity(Db &db, const QString &invoice, const QString &line_no,
                               const QString &item, Money quantity) {
    const LineStock line = locked_line(db, invoice, line_no, item);
    if (!line.found) return;
    const QString qty = quantity.to_sql();
    posting_exec(db, "update itempenjualan set qty=" + qty + ",qty_terima=" + qty + ",subtotal=(" + qty +
                         "*harga)" + line_condition(invoice, line_no, item));
    move_shop_stock(db, item, line.delivered - line.sizes.times(qty));
}

void deliver_sale(Db &db, const QString &invoice) {
    const QString q = sql_value(invoice);
    // Read locked as stored now: a sale another workstation delivered meanwhile has
    // nothing left to hand over, and its profit rows are not written twice.
    const DbResult waiting = posting_query(db, "select count(*) from itempenjualan where kode=" + q +
                                                   " and qty_terima<>qty for update");
    if (waiting.text(0, 0).toInt() == 0) return;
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

// ---- The word handlers -----------------------------------------------------------

namespace {

// Lines the posting engine logs go to the request's log while a word runs.
class PostingLogToRequest {
public:
    explicit PostingLogToRequest(ExecContext &ctx) {
        posting_log_sink = [&ctx](const QString &line) { ctx.log(2, line); };
    }
    ~PostingLogToRequest() { posting_log_sink = nullptr; }
};

// Runs the reversal; a failing statement ends the request like any database error.
template <typename F>
void posting(ExecContext &ctx, F &&work) {
    PostingLogToRequest log(ctx);
    try {
        work(ctx.db);
    } catch (const PostingError &e) {
        // A refusal of the engine's own (number 0) never means a lost connection;
        // otherwise the statement that failed was the connection's last.
        throw ExecError(e.text(), e.number() != 0 && ctx.db.connection_lost());
    }
}

// The argument of a word: the rest of the statement after the word and its "#".
QString argument_after(const ExecContext &ctx, const QString &word_with_hash) {
    return text_after_word(ctx.statement, word_with_hash).trimmed();
}

// Arguments of a sale-line word: "<word>#kd#" invoice "#no#" line "#kdbrg#" item ["#qty#" quantity].
struct LineArguments {
    QString invoice, line_no, item, quantity;
    bool ok = false;
};

LineArguments line_arguments(const ExecContext &ctx, const QString &word, bool with_quantity) {
    LineArguments a;
    QString rest = argument_after(ctx, word + "#kd#");
    const int no = rest.indexOf("#no#");
    const int kdbrg = rest.indexOf("#kdbrg#");
    if (no < 0 || kdbrg < no) return a;
    a.invoice = rest.left(no);
    a.line_no = rest.mid(no + 4, kdbrg - no - 4);
    rest = rest.mid(kdbrg + 7);
    if (with_quantity) {
        const int qty = rest.indexOf("#qty#");
        if (qty < 0) return a;
        a.item = rest.left(qty);
        a.quantity = rest.mid(qty + 5);
    } else {
        a.item = rest;
    }
    a.ok = true;
    return a;
}

bool exists(ExecContext &ctx, const QString &sql) {
    DbResult r;
    ctx.query(sql, r);
    return !r.empty();
}

// The right a sale's deletion needs: a delivery order by its own right, else by kind.
QString sale_delete_right(const QString &po, const QString &jenis) {
    if (po.toUpper() != "FALSE") return "hapus_f_pengirimanpo";
    return sale_kind_right("hapus", jenis);
}

// The right a document's delete word needs. In a request that writes the document
// again it is the first half of an edit: the edit right counts, and the rewrite is
// made with it too. Alone it is a delete, made with the delete right.
bool document_right_held(ExecContext &ctx, const QString &table, const QString &code, const QString &form,
                         bool *rewriting = nullptr) {
    const bool again = writes_again(ctx, table, code);
    if (rewriting) *rewriting = again;
    const QString right = (again ? "edit_" : "hapus_") + form;
    if (!ctx.has_right(right)) {
        ctx.refuse(reply::no_access);
        return false;
    }
    if (again) ctx.request.rewrites[{table, code}] = right;
    return true;
}

// A document that is not there (another workstation deleted it, or took it back for
// its own edit) is refused saying so. Alone, the word is a list's delete; in a batch,
// an edit's save.
void refuse_gone(ExecContext &ctx, const QString &message) {
    ctx.log(2, "Hapus data error, " + message);
    ctx.refuse(ctx.answers_alone() ? reply::delete_error + reply::alasan + message : reply::sql_error + message);
}

void refuse_gone_sale(ExecContext &ctx, const QString &code) { refuse_gone(ctx, pesan_penjualan_dihapus(code)); }

// A delete the document's payments forbid: the person learns why, whether the list's
// own look found them first or they came in while the delete was on its way.
void refuse_paid(ExecContext &ctx, const QString &message) {
    ctx.log(2, "Hapus data error, " + message);
    ctx.refuse(ctx.answers_alone() ? reply::delete_error + reply::alasan + message : reply::sql_error + message);
}

// The document's header, read with its row lock: a second workstation deleting or
// saving the same document waits here until this request ends, then finds what it
// left. The delete's reads that follow see the document as stored now.
bool lock_document(ExecContext &ctx, const QString &table, const QString &code) {
    DbResult r;
    ctx.query("select kode from " + table + " where kode=" + sql_value(code) + " for update", r);
    return !r.empty();
}

// The word that takes a reopened sale back to write it again stands first in its
// request, after the save's mark, the sale's own version guard and the lock of its
// stock rows at most.
bool first_but_its_guard(const ExecContext &ctx, const QString &code) {
    for (int i = 0; i < ctx.index; ++i) {
        const QString statement = ctx.request.statements.value(i);
        if (i == 0 && statement.trimmed().startsWith(tanda_words::simpan, Qt::CaseInsensitive)) continue;
        if (!cek_versi_penjualan_untuk(statement, code) && !adalah_kunci_stok(statement)) return false;
    }
    return true;
}

void delete_sale_word(ExecContext &ctx) {
    const QString upper = ctx.statement.trimmed().toUpper();
    enum { Plain, Instalment, WithoutRights } variant;
    QString code;
    if (upper.startsWith("DELETE PENJUALAN_BARANG_ANGSUR#")) {
        variant = Instalment;
        code = argument_after(ctx, "DELETE PENJUALAN_BARANG_ANGSUR#");
        ctx.log(2, "Hapus data penjualan kode + angsuran -> " + code);
    } else if (upper.startsWith("DELETE PENJUALAN_BARANG_WITHOUT_AKSES#")) {
        variant = WithoutRights;
        code = argument_after(ctx, "DELETE PENJUALAN_BARANG_WITHOUT_AKSES#");
        ctx.log(0, "Hapus data penjualan tanpa akses, kode -> " + code);
        // Only a reopened sale saved again under its own code is taken back
        // without a right: first in its request, which writes that code again.
        if (!first_but_its_guard(ctx, code) || !writes_again(ctx, "penjualan", code)) {
            ctx.log(2, "Hapus data penjualan tanpa akses ditolak, kode " + code + " tidak disimpan ulang");
            ctx.refuse(reply::no_access);
            return;
        }
    } else if (upper.startsWith("DELETE PENJUALAN_BARANG#")) {
        variant = Plain;
        code = argument_after(ctx, "DELETE PENJUALAN_BARANG#");
        ctx.log(0, "Hapus data penjualan kode->" + code);
    } else {
        ctx.refuse(reply::sql_invalid);
        return;
    }

    // Locked as stored now: a second till deleting or saving the sale at the same
    // moment waits here and then finds what this one left.
    DbResult sale;
    ctx.query("select jt,kode_kas,jumlah,pelanggan,po,receive,jenis from penjualan where kode=" +
                  sql_value(code) + " for update", sale);
    if (sale.empty()) return refuse_gone_sale(ctx, code);
    const QString jenis = sale.text(0, "jenis");
    bool canvas = false;
    if (variant != WithoutRights) {
        if (!ctx.has_right(sale_delete_right(sale.text(0, "po"), jenis))) {
            ctx.refuse(reply::no_access);
            return;
        }
        // A receivable that has received payments keeps its sale; the down payments
        // the sale's own save wrote go with it.
        if (const QString bayar = ctx.scalar("select kode from itempiutang where kode_piutang=" + sql_value(code) +
                                             " and kode not in (" + sql_value("DP" + code) + "," +
                                             sql_value("DPA" + code) + ") limit 1 lock in share mode");
            !bayar.isEmpty())
            return refuse_paid(ctx, "Penjualan " + code + " sudah dibayar dengan pembayaran " + bayar +
                                        ", tidak bisa dihapus");
        // So does a giro recorded against it and not yet cleared: its clearing would
        // pay a sale that is gone.
        if (const QString giro = ctx.scalar(waiting_giro_query(code)); !giro.isEmpty())
            return refuse_paid(ctx, "Penjualan " + code + " sedang dibayar dengan giro/cek ID : " + giro +
                                        ", tidak bisa dihapus");
        canvas = jenis.toUpper() == "PENJUALAN CANVAS";
    }
    posting(ctx, [&](Db &db) {
        if (canvas)
            delete_canvas_sale(db, code);
        else
            delete_sale(db, code, variant != Plain);
    });
    ctx.reply_by_rule(reply::delete_ok);
}

void delete_expense_word(ExecContext &ctx) {
    ctx.log(0, "execute : " + ctx.statement);
    const QString code = argument_after(ctx, "DELETE PENGELUARAN_OPERASIONAL#");
    if (!document_right_held(ctx, "pengeluaran", code, "f_pengeluaran")) return;
    if (!lock_document(ctx, "pengeluaran", code)) return refuse_gone(ctx, pesan_dokumen_dihapus("pengeluaran", code));
    posting(ctx, [&](Db &db) { delete_expense(db, code); });
    ctx.reply_by_rule(reply::delete_ok);
}

void delete_purchase_word(ExecContext &ctx) {
    const QString code = argument_after(ctx, "DELETE PEMBELIAN_BARANG#");
    bool rewriting = false;
    if (!document_right_held(ctx, "pembelian", code, "f_pembelian", &rewriting)) return;
    if (!lock_document(ctx, "pembelian", code)) return refuse_gone(ctx, pesan_dokumen_dihapus("pembelian", code));
    // A payable that has received payments keeps its purchase. An edit writes the
    // purchase again under its code, so its payments stay with the new version.
    if (!rewriting && exists(ctx, "select kode from itemhutang where kode_hutang=" + sql_value(code) +
                                      " lock in share mode")) {
        return refuse_paid(ctx, "Pembelian " + code + " sudah dibayar dengan pembayaran hutang, hapus dulu "
                                "pembayarannya");
    }
    posting(ctx, [&](Db &db) { delete_purchase(db, code, ctx.request.addressee); });
    ctx.reply_by_rule(reply::delete_ok);
}

void delete_payment_word(ExecContext &ctx) {
    const QString code = argument_after(ctx, "DELETE TRANSAKSI_PIUTANG#");
    if (!ctx.has_right("hapus_f_bayar_piutang")) return ctx.refuse(reply::no_access);
    // Locked as it is read: of two deletes at once, the second waits here and then
    // finds the payment gone, so it is taken back once.
    if (!lock_payment(ctx, code)) return refuse_payment_gone(ctx, code);
    if (const QString sale = ctx.scalar(own_down_payment_sale_query(code)); !sale.isEmpty()) {
        return refuse_paid(ctx, "Pembayaran " + code + " adalah uang muka penjualan " + sale +
                                    ", tidak bisa dihapus tanpa penjualannya");
    }
    posting(ctx, [&](Db &db) { delete_payment(db, code, "piutang"); });
    ctx.reply_by_rule(reply::delete_ok);
}

void delete_transfer_word(ExecContext &ctx) {
    ctx.log(0, "execute : " + ctx.statement);
    const QString code = argument_after(ctx, "DELETE MUTASIKAS_PERUSAHAAN#");
    if (!document_right_held(ctx, "mutasikas", code, "f_mutasi_kas")) return;
    if (!lock_document(ctx, "mutasikas", code)) return refuse_gone(ctx, pesan_dokumen_dihapus("mutasikas", code));
    posting(ctx, [&](Db &db) { delete_cash_transfer(db, code); });
    ctx.reply_by_rule(reply::delete_ok);
}

void delete_sale_line_word(ExecContext &ctx) {
    ctx.log(2, "Perintah item delete");
    const LineArguments a = line_arguments(ctx, "DELETE ITEM_PENJUALAN_BARANG", false);
    if (!a.ok) return ctx.refuse(reply::sql_invalid);
    // Locked as stored now: of two deletes of the line at once the second finds it gone.
    if (!exists(ctx, "select kode from itempenjualan" + line_condition(a.invoice, a.line_no, a.item) + " for update"))
        return refuse_gone(ctx, "Baris " + a.line_no + " penjualan " + a.invoice + " sudah dihapus di komputer lain");
    posting(ctx, [&](Db &db) { delete_sale_line(db, a.invoice, a.line_no, a.item); });
    ctx.reply_by_rule(reply::delete_ok);
}

void change_sale_line_word(ExecContext &ctx) {
    ctx.log(0, "Kembalikan stok");
    const LineArguments a = line_arguments(ctx, "UPDATE ITEM_PENJUALAN_BARANG", true);
    if (!a.ok) return ctx.refuse(reply::sql_invalid);
    // The quantity is typed on a screen; it enters the statement only as a number.
    const auto quantity = Money::parse(decimal_to_sql(strip_thousand_separators(a.quantity)));
    if (!quantity) throw ExecError("Jumlah tidak valid: " + a.quantity);
    // Locked first: a change of the same line on another workstation waits for this one
    // and then starts from the quantity it left.
    exists(ctx, "select kode from itempenjualan" + line_condition(a.invoice, a.line_no, a.item) + " for update");
    posting(ctx, [&](Db &db) { change_sale_line_quantity(db, a.invoice, a.line_no, a.item, *quantity); });
    ctx.reply_by_rule(reply::insert_ok);
}

void deliver_sale_word(ExecContext &ctx) {
    const QString invoice = argument_after(ctx, "UPDATE STOK_PENJUALAN MIN#");
    if (!lock_document(ctx, "penjualan", invoice)) return refuse_gone_sale(ctx, invoice);
    DbResult waiting;
    ctx.query("select count(*) from itempenjualan where kode=" + sql_value(invoice) + " and qty_terima<>qty for update",
              waiting);
    if (waiting.text(0, 0).toInt() == 0) {
        const QString message = "Barang penjualan " + invoice + " sudah dikirim semua, mungkin di komputer lain";
        ctx.log(2, message);
        return ctx.refuse(reply::sql_error + message);
    }
    posting(ctx, [&](Db &db) { deliver_sale(db, invoice); });
    ctx.reply_by_rule(reply::insert_ok);
}

}  // namespace

void register_delete_commands(CommandRegistry &registry) {
    registry.set_handler("DELETE PENJUALAN_BARANG", &delete_sale_word);
    registry.set_handler("DELETE PENGELUARAN_OPERASIONAL", &delete_expense_word);
    registry.set_handler("DELETE PEMBELIAN_BARANG", &delete_purchase_word);
    registry.set_handler("DELETE TRANSAKSI_PIUTANG", &delete_payment_word);
    registry.set_handler("DELETE MUTASIKAS_PERUSAHAAN", &delete_transfer_word);
    registry.set_handler("DELETE ITEM_PENJUALAN_BARANG", &delete_sale_line_word);
    registry.set_handler("UPDATE STOK_PENJUALAN MIN#", &deliver_sale_word);
    registry.set_handler("UPDATE ITEM_PENJUALAN_BARANG", &change_sale_line_word);
}
