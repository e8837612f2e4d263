/*
 * Builds and answers the guard statements a payment's save puts ahead of its writes, and locks a
 * receivable payment's header for its delete. The guard functions write a word and its quoted
 * values; the handler registered for that word takes the values apart, reads the stored row "for
 * update" and replies insert_ok or refuses with a reason. The row locks last only as long as the
 * transaction, so a guard must run in the same one as the writes it protects.
 */
#include "link/cmd_payment_guards.h"

#include "base/money.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "link/command_registry.h"
#include "link/request_line.h"
#include "link/statement_reader.h"

namespace {

const QString kInvoiceWord = QStringLiteral("UPDATE CEK_SISA_FAKTUR");
const QString kGiroWord = QStringLiteral("UPDATE CEK_GIRO_MENUNGGU");

QString amount_text(Money m) { return format_float(QStringLiteral("#,##0.##"), m); }

// The reason goes both to the log and, behind the marker and reply::alasan, into the refusal
// itself.
void refuse_with_reason(ExecContext &ctx, const QString &marker, const QString &reason) {
    ctx.log(2, reason);
    ctx.refuse(marker + reply::alasan + reason);
}

// The quoted values after the word, separated by commas; nullopt when the statement
// holds anything else or not exactly count of them.
std::optional<QStringList> word_values(const ExecContext &ctx, int count) {
    const StatementReading reading = read_statement(ctx.statement);
    if (!reading.readable() || reading.tokens.size() < 2) return std::nullopt;
    QStringList values;
    bool want_value = true;
    // Values start at token 2, after the two words of the guard, and must alternate with commas.
    for (size_t i = 2; i < reading.tokens.size(); ++i) {
        const SqlToken &t = reading.tokens[i];
        if (want_value && t.kind == SqlToken::Text)
            values << t.text;
        else if (want_value || !t.is_symbol(','))
            return std::nullopt;
        want_value = !want_value;
    }
    // want_value is still true when no value came or the list ends in a comma: "a", leaves it true
    // and is refused.
    if (want_value || values.size() != count) return std::nullopt;
    return values;
}

void check_open_invoice(ExecContext &ctx) {
    const std::optional<QStringList> v = word_values(ctx, 4);
    const QString kind = v ? v->at(0).toUpper() : QString();
    const std::optional<Money> paid = v ? Money::parse(v->at(2)) : std::nullopt;
    if (!v || (kind != "PIUTANG" && kind != "HUTANG") || !paid) return ctx.refuse(reply::sql_invalid);
    const bool hutang = kind == "HUTANG";
    // Names from the fixed pair only.
    const QString table = hutang ? "pembelian" : "penjualan";
    // The column names also appear in the refusal texts, so changing them changes what the person
    // reads.
    const QString open_column = hutang ? "hutang" : "piutang";
    const QString partner_column = hutang ? "supplier" : "pelanggan";
    const QString &invoice = v->at(1);
    const QString &partner = v->at(3);
    DbResult r;
    ctx.query("select " + open_column + "," + partner_column + " from " + table + " where kode=" +
                  sql_value(invoice) + " for update",
              r);
    if (r.empty())
        return refuse_with_reason(ctx, reply::sql_invalid,
                                  "Faktur " + invoice + " tidak ditemukan, mungkin sudah dihapus di komputer lain");
    // Both codes go through code_key, so they are compared by key and not as raw text.
    if (code_key(r.text(0, 1)) != code_key(partner))
        return refuse_with_reason(ctx, reply::sql_invalid,
                                  "Faktur " + invoice + " bukan milik " + partner_column + " " + partner);
    // An amount that does not parse counts as 0, so a payment above 0 is then refused.
    const Money owed = Money::parse_or_zero(r.text(0, 0));
    // Paying exactly the rest passes: with 100000 owed, 100000 is accepted and 100001 refused.
    if (*paid > owed)
        return refuse_with_reason(ctx, reply::sql_invalid,
                                  "Pembayaran faktur " + invoice + " sebesar " + amount_text(*paid) +
                                      " melebihi sisa " + open_column + " sekarang: " + amount_text(owed));
    ctx.reply_by_rule(reply::insert_ok);
}

void check_waiting_giro(ExecContext &ctx) {
    const std::optional<QStringList> v = word_values(ctx, 1);
    if (!v) return ctx.refuse(reply::sql_invalid);
    const QString &id = v->first();
    DbResult r;
    ctx.query("select cair from giroin where id=" + sql_value(id) + " for update", r);
    if (r.empty())
        return refuse_with_reason(ctx, reply::sql_invalid,
                                  "Giro/cek " + id + " tidak ditemukan, mungkin sudah dihapus di komputer lain");
    // Only "True", in any letter case, counts as cleared; other text leaves the giro waiting.
    if (r.text(0, 0).trimmed().compare("True", Qt::CaseInsensitive) == 0)
        return refuse_with_reason(ctx, reply::sql_invalid, "Giro/cek " + id + " sudah dicairkan di komputer lain");
    ctx.reply_by_rule(reply::insert_ok);
}

}  // namespace

void register_payment_guard_commands(CommandRegistry &registry) {
    registry.set_handler(kInvoiceWord, &check_open_invoice);
    registry.set_handler(kGiroWord, &check_waiting_giro);
}

QString guard_open_invoice(bool hutang, const QString &invoice, const QString &paid_sql, const QString &partner) {
    // The order must match the positions check_open_invoice reads: kind, invoice, paid, partner.
    return kInvoiceWord + " " + sql_value(hutang ? "HUTANG" : "PIUTANG") + "," + sql_value(invoice) + "," +
           sql_value(paid_sql) + "," + sql_value(partner);
}

QString guard_waiting_giro(const QString &giro_id) { return kGiroWord + " " + sql_value(giro_id); }

bool lock_payment(ExecContext &ctx, const QString &code) {
    DbResult r;
    ctx.query("select kode from piutang where kode=" + sql_value(code) + " for update", r);
    return !r.empty();
}

// Meant for when lock_payment returns false; it answers with the delete's marker, where the guards
// use sql_invalid.
void refuse_payment_gone(ExecContext &ctx, const QString &code) {
    refuse_with_reason(ctx, reply::delete_error,
                       "Pembayaran " + code + " sudah tidak ada, mungkin sudah dihapus di komputer lain");
}
