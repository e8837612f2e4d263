#include "link/cmd_jaga_penjualan.h"

#include "base/db.h"
#include "base/sql_quote.h"
#include "link/command_registry.h"
#include "link/request_line.h"

#include <QCryptographicHash>

namespace {

// The rows of one select as text lines, NULL told from an empty text.
QStringList rows_as_text(const DbResult &r) {
    QStringList out;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        QString line;
        for (size_t c = 0; c < r.fields.size(); ++c) {
            const DbValue &v = r.rows[i][c];
            line += r.fields[c].name + (v ? "=" + *v : QStringLiteral("#")) + QChar(0x1f);
        }
        out << line;
    }
    return out;
}

DbResult fetch(Db &db, const QString &sql) {
    DbResult r;
    if (!db.query(sql, r)) throw ExecError(db.error_text(), db.connection_lost());
    return r;
}

// Takes the first n "#"-separated parts off the argument; the rest is the code, as
// codes are written (a code is the rest of a word's statement).
QStringList parts_of(const QString &statement, const QString &word, int n) {
    QString rest = statement.trimmed().mid(word.size()).trimmed();
    QStringList parts;
    for (int i = 0; i < n; ++i) {
        const qsizetype hash = rest.indexOf('#');
        if (hash < 0) return {};
        parts << rest.left(hash);
        rest = rest.mid(hash + 1);
    }
    parts << rest;
    return parts;
}

// Codes travel as hex: whatever a code holds (";", "~", quotes) cannot split or
// change the statement. Anything but hex digits reads as no code.
QString as_hex(const QString &text) { return QString::fromLatin1(text.toUtf8().toHex()); }
std::optional<QString> from_hex(const QString &hex) {
    for (const QChar c : hex)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    if (hex.size() % 2 != 0) return std::nullopt;
    return QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
}

bool starts_with_word(const QString &statement, const QString &word) {
    return statement.trimmed().startsWith(word, Qt::CaseInsensitive);
}

void refuse(ExecContext &ctx, const QString &message) {
    ctx.log(2, message);
    ctx.refuse(reply::sql_error + message);
}

void versi_word(ExecContext &ctx) {
    const std::optional<QString> code = from_hex(parts_of(ctx.statement, jaga_words::versi_penjualan, 0).value(0));
    if (!code) return ctx.refuse(reply::sql_invalid);
    ctx.reply(reply::custom_ok + versi_penjualan(ctx.db, *code, false));
}

void cek_versi_word(ExecContext &ctx) {
    const QStringList p = parts_of(ctx.statement, jaga_words::cek_versi_penjualan, 1);
    const std::optional<QString> code = p.size() == 2 ? from_hex(p[1]) : std::nullopt;
    if (!code || p[0].isEmpty()) return ctx.refuse(reply::sql_invalid);
    const QString now = versi_penjualan(ctx.db, *code, true);
    if (now.isEmpty()) return refuse(ctx, pesan_penjualan_dihapus(*code));
    if (now != p[0]) return refuse(ctx, pesan_penjualan_diubah(*code));
    ctx.reply_by_rule(reply::insert_ok);
}

void cek_batas_word(ExecContext &ctx) {
    const QStringList p = parts_of(ctx.statement, jaga_words::cek_batas_piutang, 2);
    const std::optional<Money> amount = p.size() == 3 ? Money::parse(p[1]) : std::nullopt;
    const std::optional<QString> code = p.size() == 3 ? from_hex(p[2]) : std::nullopt;
    const QString table = p.value(0).toLower();
    if (!amount || !code || (table != "pelanggan" && table != "member" && table != "cabang"))
        return ctx.refuse(reply::sql_invalid);
    // The buyer's row stays locked to the commit: a second credit sale to the same
    // buyer reads the balance this one leaves.
    const QString key = table == "member" ? "id_kartu" : "kode";
    const DbResult r = fetch(ctx.db, "select max_piutang,saldo_piutang from " + table + " where " + key + "=" +
                                         sql_value(*code) + " limit 0,1 for update");
    const Money limit = Money::parse_or_zero(r.text(0, 0));
    const Money balance = Money::parse_or_zero(r.text(0, 1));
    if (limit.units() != 0 && limit < balance + *amount) return refuse(ctx, pesan_batas_piutang(table));
    ctx.reply_by_rule(reply::insert_ok);
}

}  // namespace

QString versi_penjualan(Db &db, const QString &code, bool locked) {
    const QString q = sql_value(code);
    const QString lock = locked ? QStringLiteral(" for update") : QString();
    const DbResult header = fetch(db, "select * from penjualan where kode=" + q + lock);
    if (header.empty()) return {};
    // Lines in a stable order whatever order the server returns them in.
    QStringList lines = rows_as_text(fetch(db, "select * from itempenjualan where kode=" + q + lock));
    lines.sort();
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(rows_as_text(header).join(QChar(0x1e)).toUtf8());
    digest.addData(QByteArrayView("\x1d"));
    digest.addData(lines.join(QChar(0x1e)).toUtf8());
    return QString::fromLatin1(digest.result().toHex());
}

QString perintah_versi_penjualan(const QString &code) { return jaga_words::versi_penjualan + as_hex(code); }

QString perintah_cek_versi_penjualan(const QString &code, const QString &versi) {
    return jaga_words::cek_versi_penjualan + versi + "#" + as_hex(code);
}

QString perintah_cek_batas_piutang(const QString &table, const QString &code, Money amount) {
    return jaga_words::cek_batas_piutang + table + "#" + amount.to_sql() + "#" + as_hex(code);
}

bool cek_versi_penjualan_untuk(const QString &statement, const QString &code) {
    if (!starts_with_word(statement, jaga_words::cek_versi_penjualan)) return false;
    const QStringList p = parts_of(statement, jaga_words::cek_versi_penjualan, 1);
    return p.size() == 2 && from_hex(p[1]) == code;
}

QString pesan_batas_piutang(const QString &table) { return "SALDO PIUTANG " + table.toUpper() + " MELEBIHI SETINGAN"; }

bool adalah_pesan_batas_piutang(const QString &text) {
    for (const char *table : {"pelanggan", "member", "cabang"})
        if (text == pesan_batas_piutang(QString::fromLatin1(table))) return true;
    return false;
}

QString pesan_penjualan_diubah(const QString &code) {
    return "Penjualan " + code + " sudah diubah di komputer lain setelah dibuka di sini, buka lagi penjualan ini "
                                 "untuk melihat perubahannya";
}

QString pesan_penjualan_dihapus(const QString &code) {
    return "Penjualan " + code + " sudah dihapus di komputer lain";
}

void register_sale_guard_commands(CommandRegistry &registry) {
    registry.set_handler(jaga_words::versi_penjualan, &versi_word);
    registry.set_handler(jaga_words::cek_versi_penjualan, &cek_versi_word);
    registry.set_handler(jaga_words::cek_batas_piutang, &cek_batas_word);
}
