#include "link/cmd_tanda_simpan.h"

#include "base/db.h"
#include "base/sql_quote.h"
#include "link/command_registry.h"
#include "link/request_line.h"

#include <QRegularExpression>
#include <QUuid>
#include <optional>

namespace {

// Recorded beside relayed request codes, which never begin so.
const QString kAwalan = QStringLiteral("{-simpan-}");
// Beside a mark the question took before its save came: that save is never stored.
const QString kDilepas = QStringLiteral("~");

QString kunci(const QString &mark) { return sql_value(kAwalan + mark); }
QString kunci_dilepas(const QString &mark) { return sql_value(kAwalan + kDilepas + mark); }

// The mark written after the word, or nothing when it is not a mark.
std::optional<QString> mark_of(const QString &statement, const QString &word) {
    const QString mark = statement.trimmed().mid(word.size()).trimmed();
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9-]{1,40}$"));
    if (!shape.match(mark).hasMatch()) return std::nullopt;
    return mark;
}

DbResult fetch(Db &db, const QString &sql) {
    DbResult r;
    if (!db.query(sql, r)) throw ExecError(db.error_text(), db.connection_lost());
    return r;
}

// Marks are dated and let go by the database server's clock: every workstation's
// executor writes and purges them, and their clocks need not agree.
const QString kHariIni = QStringLiteral("curdate()");

void simpan_word(ExecContext &ctx) {
    const std::optional<QString> mark = mark_of(ctx.statement, tanda_words::simpan);
    if (!mark) return ctx.refuse(reply::sql_invalid);
    // Old marks go only when some are found by a plain read: the delete's range lock
    // on every save would make two tills saving at once deadlock on the marks' gap.
    const QString old_marks = "from kodeprocessed where kode like " + sql_value(like_escape(kAwalan) + "%") +
                              " and tanggal<=" + kHariIni + " - interval " + QString::number(hari_tanda_simpan) +
                              " day";
    if (!fetch(ctx.db, "select kode " + old_marks + " limit 1").empty()) ctx.exec("delete " + old_marks);
    // A second save with the mark waits here on the first one's key until it ends.
    if (!ctx.db.exec("insert into kodeprocessed values (" + kunci(*mark) + "," + kHariIni + ")")) {
        if (ctx.db.error_number() != 1062) throw ExecError(ctx.db.error_text(), ctx.db.connection_lost());
        // The key was taken by a question that found the save missing: its requester was
        // told it is not stored, so this late run stores nothing.
        if (!fetch(ctx.db, "select kode from kodeprocessed where binary kode=" + kunci_dilepas(*mark)).empty()) {
            ctx.log(2, "Penyimpanan " + *mark + " datang terlambat, tidak disimpan");
            return ctx.refuse(reply::sql_error + reply::simpan_dilepas);
        }
        ctx.log(2, "Penyimpanan " + *mark + " sudah tersimpan sebelumnya");
        return ctx.refuse(reply::sql_error + reply::sudah_tersimpan);
    }
    ctx.reply_by_rule(reply::insert_ok);
}

void tanya_word(ExecContext &ctx) {
    const std::optional<QString> mark = mark_of(ctx.statement, tanda_words::tanya);
    if (!mark) return ctx.refuse(reply::sql_invalid);
    // The answer holds: a save not stored yet takes the mark's key here, so a late run of
    // it (still on its way through the relay) is refused and cannot make "not stored" untrue.
    if (ctx.db.exec("insert into kodeprocessed values (" + kunci(*mark) + "," + kHariIni + ")")) {
        ctx.exec("insert into kodeprocessed values (" + kunci_dilepas(*mark) + "," + kHariIni + ")");
        return ctx.reply(reply::custom_ok + jawaban_tanda(reply::belum_ada, *mark));
    }
    if (ctx.db.error_number() != 1062) throw ExecError(ctx.db.error_text(), ctx.db.connection_lost());
    const DbResult r = fetch(ctx.db, "select kode from kodeprocessed where binary kode=" + kunci_dilepas(*mark));
    ctx.reply(reply::custom_ok + jawaban_tanda(r.empty() ? reply::sudah_ada : reply::belum_ada, *mark));
}

}  // namespace

void register_save_mark_commands(CommandRegistry &registry) {
    registry.set_handler(tanda_words::simpan, &simpan_word);
    registry.set_handler(tanda_words::tanya, &tanya_word);
}

QString tanda_simpan_baru() { return QUuid::createUuid().toString(QUuid::Id128); }
QString perintah_tanda_simpan(const QString &mark) { return tanda_words::simpan + mark; }
QString perintah_tanya_tanda_simpan(const QString &mark) { return tanda_words::tanya + mark; }
QString jawaban_tanda(const QString &kata, const QString &mark) { return kata + "#" + mark; }
QString bukan_tanda_simpan() { return "kode not like " + sql_value(like_escape(kAwalan) + "%"); }
