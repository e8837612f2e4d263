/*
 * Tells customers by message that their sale was paid or shipped. A change statement is recognised
 * by its text, the sale's code is cut out of it, the stored sale is read back for phone, name and
 * details, and a row goes into the outbox table pesan. The registry holds the entry point, which
 * works in two modes: asking whether a notice is due, and writing it.
 */
#include "link/notices.h"

#include "base/money.h"
#include "base/number_format.h"
#include "base/relay_defaults.h"
#include "base/sql_quote.h"
#include "link/command_registry.h"
#include "link/executor_context.h"

#include <QDateTime>
#include <algorithm>

namespace {

// The first two are searched in lower-cased text when a statement is not plain ASCII, so they must
// stay lower case; the third is compared with upper-cased text and must stay upper case.
const QString kShipping = QStringLiteral("update penjualan set jasakirim");
const QString kSale = QStringLiteral("insert into penjualan");
const QString kWithoutRights = QStringLiteral("DELETE PENJUALAN_BARANG_WITHOUT_AKSES#");

QString without_quotes(QString text) {
    text.remove('"');
    text.remove('\'');
    return text.trimmed();
}

// The sale code of "update penjualan set jasakirim=... where kode=<code>".
QString shipped_sale(const QString &statement) {
    // The position comes from a lower-cased copy but the code is cut from the original, which
    // keeps its case. 11 is the length of "where kode=", and everything after it is taken as the
    // code.
    const qsizetype at = statement.toLower().indexOf(QLatin1String("where kode="));
    return at < 0 ? QString() : without_quotes(statement.mid(at + 11));
}

// The first value of "insert into penjualan (...) values ("<code>","...
QString inserted_sale(const QString &statement) {
    const QString lower = statement.toLower();
    qsizetype at = lower.indexOf(QLatin1String(") values ("));
    qsizetype skip = 10;
    if (at < 0) {
        at = lower.indexOf(QLatin1String(")values("));
        skip = 8;
    }
    if (at < 0) return {};
    const QString values = statement.mid(at + skip);
    // The first value ends at the quote-comma-quote between two values: "J-01","x" gives J-01.
    // Without that separator the whole rest is taken.
    const qsizetype end = values.indexOf(QLatin1String("\",\""));
    return without_quotes(end < 0 ? values : values.left(end));
}

// A sale taken back without rights earlier in this request is the same sale saved
// again after an edit: its customer was told already.
bool saved_again(const ExecContext &ctx, const QString &code) {
    // Only statements before the current one count, and the codes must match in case as well.
    for (int i = 0; i < ctx.index && i < ctx.request.statements.size(); ++i) {
        const QString s = ctx.request.statements[i].trimmed();
        if (s.toUpper().startsWith(kWithoutRights) && without_quotes(s.mid(kWithoutRights.size())) == code)
            return true;
    }
    return false;
}

// Adds the row to the outbox under the next free code: the highest plus 10,000,
// or the one after a code another till took meanwhile.
void post_notice(ExecContext &ctx, const QString &phone, const QString &text) {
    const QString highest = ctx.scalar(QStringLiteral("select kode from pesan order by kode desc limit 1"));
    // The part before a dot counts: "120000.5" gives 130000. Text that is no number counts as 0
    // and gives 10000.
    qint64 code = highest.section('.', 0, 0).trimmed().toLongLong() + 10000;
    const QDateTime now = QDateTime::currentDateTime();
    for (int tries = 0;; ++tries, ++code) {
        const QString sql = "insert into pesan (kode,tanggal,jam,pengirim,penerima,isi,terkirim_dibaca,jenis) values (" +
                            sql_value(QString::number(code)) + "," + sql_value(now.toString("yyyy-MM-dd")) + "," +
                            sql_value(now.toString("HH:mm:ss")) + "," + sql_value("SERVER") + "," + sql_value(phone) +
                            "," + sql_value(text) + "," + sql_value("False") + "," + sql_value("OUTBOX") + ")";
        if (ctx.db.exec(sql)) return;
        // Only a duplicate key (1062) moves on to the next code, for at most 101 inserts; another
        // error throws at once and passes on whether the connection was lost.
        if (ctx.db.error_number() != 1062 || tries >= 100) throw ExecError(ctx.db.error_text(), ctx.db.connection_lost());
    }
}

QString credit() { return " (by " + maker_web_address() + ")"; }

}  // namespace

// Only digits starting with 08 or 628 pass, once +62 has become 62: "+62812" passes, "0812 3" and
// "021" do not.
bool is_phone_number(const QString &text) {
    QString t = text;
    t.replace(QLatin1String("+62"), QLatin1String("62"));
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < '0' || c > '9') return false;
    return t.startsWith(QLatin1String("08")) || t.startsWith(QLatin1String("628"));
}

// Keeps what stands before the first comma, without spaces: "0812 3,0856" gives "08123".
QString remove_blanks(const QString &text) {
    QString t = text.left(text.indexOf(',') < 0 ? text.size() : text.indexOf(','));
    t.remove(' ');
    return t;
}

bool notify_shipping_payment(ExecContext &ctx, bool write) {
    // Every change statement of a request comes here. In plain ASCII, the usual
    // case, a comparison without case finds what lower-casing finds, without a copy.
    const QString &statement = ctx.statement;
    const bool ascii =
        std::all_of(statement.cbegin(), statement.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const QString lower = ascii ? QString() : statement.toLower();
    const auto has = [&](const QString &pattern) {
        return ascii ? statement.contains(pattern, Qt::CaseInsensitive) : lower.contains(pattern);
    };
    if (has(kShipping)) {
        // The asking mode answers true for every shipping update without a query; whether the sale
        // exists and has a usable phone number is looked at only when writing.
        if (!write) return true;
        const QString code = shipped_sale(ctx.statement);
        DbResult sale;
        // Courier and tracking number as stored by the statement that just ran.
        ctx.query("select pelanggan,nama_pelanggan,jasakirim,status from penjualan where kode=" + sql_value(code), sale);
        if (sale.rows.empty()) return false;
        const QString phone = sale.text(0, 0);
        if (!is_phone_number(phone)) return false;
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        post_notice(ctx, phone,
                    "Yth bapak/ibu : " + sale.text(0, 1) + ", Paket telah dikirim via : " + without_quotes(sale.text(0, 2)) +
                        ", No resi : " + without_quotes(sale.text(0, 3)) + ", pada tanggal : " + today + credit());
        return true;
    }
    if (has(kSale)) {
        const QString code = inserted_sale(ctx.statement);
        if (code.isEmpty()) return false;
        DbResult sale;
        ctx.query("select pelanggan,nama_pelanggan,jumlah from penjualan where kode=" + sql_value(code), sale);
        // This answer is worth something only before the insert has run, since afterwards the sale
        // is found and the result is false. The writing call does not repeat the saved_again test,
        // so the caller has to keep the earlier answer.
        if (!write) return sale.rows.empty() && !saved_again(ctx, code);
        if (sale.rows.empty()) return false;
        const QString phone = sale.text(0, 0);
        if (!is_phone_number(phone)) return false;
        // Rounded to whole units before formatting, so the optional decimals of the format have
        // nothing to show.
        const Money amount = Money::parse_or_zero(sale.text(0, 2)).rounded(0);
        ctx.log(2, "mengirim pesan ke : " + phone);
        post_notice(ctx, remove_blanks(phone),
                    "Yth bapak/ibu : " + sale.text(0, 1) + ", pembayaran sebesar " + format_float("#,###.##", amount) +
                        " telah kami terima, order telah kami proses" + credit());
        return true;
    }
    // Other change statements end here without having cost a query.
    return false;
}

void register_customer_notices(CommandRegistry &registry) { registry.notify_shipping_payment = &notify_shipping_payment; }
