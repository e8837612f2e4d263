/*
 * Dumps the current database as SQL text into a working file, then copies that file or packs it
 * into a zip. A relayed request enters at backup_word, which checks the right and the file name
 * before backup_database starts any work; write_database_dump then walks the base tables, and
 * dump_table streams their rows through RowWriter. Two kinds of failure are kept apart: a table
 * the server cannot deliver is logged and passed over, while a failed write ends the whole dump.
 * Error text travels up through the optional error pointer, and the command turns it into an
 * ExecError.
 */
#include "link/backup.h"

#include "base/file_name.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "link/command_registry.h"
#include "link/request_line.h"

#include <QFile>
#include <zip.h>

namespace {

const char *const kLineEnd = "\r\n";
// A statement grows by rows until it passes this many characters.
constexpr qsizetype kStatementLength = 20000;

// A backtick inside the name is doubled so that it cannot end the quoting: a`b becomes `a``b`.
QString quoted_name(const QString &name) { return "`" + QString(name).replace("`", "``") + "`"; }

// Appends a table's rows as INSERT statements, many rows to a statement.
class RowWriter : public DbRowSink {
public:
    // Keeps a reference to the file, which must stay open for as long as rows arrive.
    RowWriter(QFile &out, const QString &table) : out_(out), table_(table) {}

    // Must run before the first row: row() relies on the column count for its loop and on the
    // announced row count to know which row is the last.
    bool start(const std::vector<DbField> &fields, quint64 row_count) override {
        columns_ = fields.size();
        left_ = row_count;
        return true;
    }
    bool row(const char *const *values, const unsigned long *lengths) override {
        if (statement_.isEmpty()) statement_ = "INSERT INTO " + quoted_name(table_) + " VALUES ";
        statement_ += '(';
        for (size_t i = 0; i < columns_; ++i) {
            if (i) statement_ += ',';
            // A null pointer is SQL NULL and is written without quotes, which keeps it distinct
            // from an empty string.
            if (!values[i])
                statement_ += QLatin1String("NULL");
            else
                statement_ += sql_value(QString::fromUtf8(values[i], qsizetype(lengths[i])));
        }
        --left_;
        // The length is tested after a row has been added, so a statement can pass the limit by
        // one row. At 20000 characters with rows left the list goes on with a comma; at 20001, or
        // on the last row, it is closed and written.
        if (statement_.size() <= kStatementLength && left_ > 0) {
            statement_ += QLatin1String("),") + kLineEnd;
            return true;
        }
        statement_ += QLatin1String(");") + kLineEnd;
        // The limit counts QString characters, so the UTF-8 bytes written can be more than that.
        const QByteArray bytes = statement_.toUtf8();
        statement_.clear();
        if (out_.write(bytes) != bytes.size()) {
            failed_ = true;
            return false;
        }
        return true;
    }
    // Tells dump_table that the query stopped because of the file and not because of the database.
    bool failed_ = false;

private:
    size_t columns_ = 0;
    QFile &out_;
    QString table_;
    QString statement_;
    // Rows still to come; the row that brings it to zero closes the statement however short it is.
    quint64 left_ = 0;
};

bool write_text(QFile &out, const QString &text) {
    const QByteArray bytes = text.toUtf8();
    return out.write(bytes) == bytes.size();
}

// One table: its definition, then its rows. False only when the file fails.
bool dump_table(Db &db, QFile &out, const QString &table, const BackupLog &log) {
    DbResult create;
    if (!db.query("show create table " + quoted_name(table), create) || create.rows.empty()) {
        if (log) log("Export table " + table + " gagal : " + db.error_text());
        return true;
    }
    // The second column of "show create table" holds the statement, without its closing semicolon.
    if (!write_text(out, create.text(0, 1) + ";" + kLineEnd + kLineEnd)) return false;
    RowWriter rows(out, table);
    if (!db.query_rows("select * from " + quoted_name(table), rows)) {
        // query_rows returns false for both causes; only a failed write may stop the other tables
        // from being dumped.
        if (rows.failed_) return false;
        if (log) log("Export table " + table + " gagal : " + db.error_text());
    }
    return write_text(out, kLineEnd);
}

// Always returns false, so a caller can set the message and leave in one statement; error may be
// null.
bool fail(QString *error, const QString &text) {
    if (error) *error = text;
    return false;
}

bool zip_one_file(const QString &file, const QString &entry, const QString &archive, QString *error) {
    QFile::remove(archive);
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) return fail(error, "Archive cannot be created: " + archive);
    // Start 0 and length -1 take the whole file. libzip reads it only in zip_close, so the dump
    // must stay in place until then.
    zip_source_t *src = zip_source_file(z, QFile::encodeName(file).constData(), 0, -1);
    if (!src || zip_file_add(z, entry.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        // The archive takes over the source only when zip_file_add succeeds; after a failure it
        // still has to be freed here.
        if (src) zip_source_free(src);
        // The message belongs to the archive handle, so it is copied before zip_discard frees it.
        const QString why = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        return fail(error, why);
    }
    if (zip_close(z) < 0) {
        const QString why = QString::fromUtf8(zip_strerror(z));
        // A failed zip_close leaves the handle open, so it still has to be discarded.
        zip_discard(z);
        return fail(error, why);
    }
    return true;
}

void backup_word(ExecContext &ctx) {
    // The dump holds every user's password digest: only who may change levels gets it.
    if (!ctx.has_right(QStringLiteral("edit_f_level"))) {
        ctx.log(2, "Backup database ditolak untuk " + ctx.sender());
        ctx.refuse(reply::no_access);
        return;
    }
    const QString code = ctx.request.code;
    // backup_database makes the same check, but only after the dump is written; refusing here
    // saves that work.
    if (!is_plain_base_name(code)) {
        ctx.log(2, "Backup database ditolak, nama file tidak sah : " + code);
        ctx.refuse(reply::sql_invalid);
        return;
    }
    QString error;
    const BackupLog log = [&ctx](const QString &text) { ctx.log(0, text); };
    if (!backup_database(ctx.db, code, false, log, &error)) throw ExecError("Backup database gagal : " + error);
    ctx.request.backup_dikirim = true;
    ctx.request.nama_backup = code;
    // With an in-process host nothing is sent, and the zip simply stays in the program folder.
    if (!ctx.host.in_process() &&
        !ctx.host.send_file(program_folder() + code + ".zip", ctx.request.addressee, ctx.sender(), code))
        throw ExecError(QStringLiteral("Backup database gagal dikirim"));
    ctx.host.clear_busy();
}

}  // namespace

bool write_database_dump(Db &db, const QString &path, const BackupLog &log, QString *error) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(error, "File tidak bisa ditulis: " + path);
    DbResult tables;
    if (!db.query(QStringLiteral("show full tables"), tables)) return fail(error, db.error_text());
    const QString name = db.scalar(QStringLiteral("select database()")).value_or(QString());
    // A plain name goes in bare; any other is quoted so that both header statements stay valid.
    const QString database = is_plain_identifier(name) ? name : quoted_name(name);
    bool ok = write_text(out, "create database " + database + ";" + kLineEnd + "use " + database + ";" + kLineEnd +
                                  "/*!40101 SET NAMES utf8mb4 */;" + kLineEnd);
    if (log) log(QStringLiteral("Create header database"));
    for (size_t i = 0; ok && i < tables.rows.size(); ++i) {
        // Views hold no rows of their own.
        if (tables.text(i, 1).compare(QLatin1String("BASE TABLE"), Qt::CaseInsensitive) != 0) continue;
        const QString table = tables.text(i, 0);
        if (log) log("Export table " + table);
        ok = dump_table(db, out, table, log);
    }
    // QFile buffers its writes, so a full disk may show only at the flush; the error state is read
    // once more after closing.
    if (ok) ok = out.flush();
    out.close();
    if (!ok || out.error() != QFileDevice::NoError) return fail(error, "File tidak bisa ditulis: " + path);
    return true;
}

bool backup_database(Db &db, const QString &target, bool copy, const BackupLog &log, QString *error) {
    const QString dump = program_folder() + "temp.SQL";
    if (!write_database_dump(db, dump, log, error)) return false;
    if (copy) {
        // QFile::copy never overwrites, so an existing target has to go first.
        if (QFile::exists(target) && !QFile::remove(target)) return fail(error, "File tidak bisa diganti: " + target);
        if (!QFile::copy(dump, target)) return fail(error, "File tidak bisa disalin ke " + target);
        return true;
    }
    if (!is_plain_base_name(target)) return fail(error, "Nama file tidak sah: " + target);
    return zip_one_file(dump, QStringLiteral("backup.sql"), program_folder() + target + ".zip", error);
}

void register_backup_command(CommandRegistry &registry) {
    registry.set_handler(QStringLiteral("SELECT BACKUP_DB_QIB_P2P"), &backup_word);
}
