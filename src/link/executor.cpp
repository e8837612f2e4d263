#include "link/executor.h"
#include "link/cmd_jaga_dokumen.h"

#include "base/file_name.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "link/cmd_tanda_simpan.h"
#include "link/kata_balasan.h"
#include "link/nilai_utuh.h"
#include "link/result_files.h"
#include "link/result_rows.h"
#include "link/statement_reader.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QUuid>
#include <algorithm>

namespace {
const QString kodeprocessed = QStringLiteral("kodeprocessed");

bool lost_message(const QString &message) {
    return message.toUpper().contains(QLatin1String("MYSQL SERVER HAS GONE AWAY"));
}

ExecError db_error(Db &db) {
    return ExecError(db.error_text(), db.connection_lost() || lost_message(db.error_text()));
}

// Right columns of `level` for INSERT/REPLACE and plain DELETE, by upper-cased table.
const std::map<QString, QString> hak_insert_tabel = {
    {"BARANG", "insert_f_master_barang_qty"}, {"PELANGGAN", "insert_f_master_pelanggan"},
    {"MEMBER", "insert_f_member_card"},       {"CABANG", "insert_f_master_cabang"},
    {"SUPPLIER", "insert_f_master_supplier"}, {"KARYAWAN", "insert_f_karyawan"},
    {"KAS", "insert_f_master_kas"},           {"BIAYA", "insert_f_master_biaya"},
    {"PEMBELIAN", "insert_f_pembelian"},      {"PENGELUARAN", "insert_f_pengeluaran"},
    {"LEVEL", "insert_f_level"},
};
// A sale is inserted with the right of its kind (sale_insert_rights).
const std::map<QString, QString> hak_hapus_tabel = {
    {"BARANG", "hapus_f_master_barang_qty"}, {"PELANGGAN", "hapus_f_master_pelanggan"},
    {"MEMBER", "hapus_f_member_card"},       {"CABANG", "hapus_f_master_cabang"},
    {"SUPPLIER", "hapus_f_master_supplier"}, {"KARYAWAN", "hapus_f_karyawan"},
    {"KAS", "hapus_f_master_kas"},           {"BIAYA", "hapus_f_master_biaya"},
    {"LEVEL", "hapus_f_level"},
};
// UPDATEs of these tables need their edit right (hak_ubah_baris); other UPDATEs need
// none: documents move stock, prices and balances on the other master tables.
const QSet<QString> ubah_perlu_hak = {QStringLiteral("karyawan"), QStringLiteral("level")};

QString left_trimmed(const QString &s) {
    qsizetype i = 0;
    while (i < s.size() && (s[i].isSpace() || s[i].category() == QChar::Other_Control)) ++i;
    return s.mid(i);
}

// Table of a plain delete written "delete from <table> where <condition>".
QString delete_table(const QString &statement) {
    const QString s = left_trimmed(statement);
    const qsizetype w = s.indexOf(QLatin1String("where "));
    if (w < 13) return {};
    return s.mid(12, w - 13);
}

// The sale's own statement that adds a member sale's item points to the cashier
// who rang it up: exactly "update karyawan set point=point+"<amount>" where
// nama=<sender>". It needs no edit right on karyawan, which a cashier lacks; any
// other change of karyawan still does.
bool own_points_increment(const QString &statement, const QString &sender) {
    QString s = statement.trimmed();
    while (s.endsWith(';')) s.chop(1);
    const QString head = QStringLiteral("update karyawan set point=point+\"");
    const QString tail = QStringLiteral("\" where nama=") + sql_value(sender);
    if (!s.startsWith(head) || !s.endsWith(tail) || s.size() <= head.size() + tail.size()) return false;
    const QString amount = s.mid(head.size(), s.size() - head.size() - tail.size());
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return number.match(amount).hasMatch();
}

bool is_digits(const QString &s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The command word a statement is written as when it is one this program does not
// know: the first word, then upper-case words joined by "_" or blanks, ended by "#"
// or by the statement's end ("SELECT KODE_BARU_X#..."), with no SQL keyword among
// them. Empty for anything else.
QString unknown_command_word(const QString &statement) {
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(SELECT|DELETE|UPDATE|INSERT|REPLACE)\\s+([A-Z][A-Z0-9_ ]*?)\\s*(#|$)"));
    const QRegularExpressionMatch m = shape.match(statement);
    if (!m.hasMatch()) return {};
    const QString name = m.captured(2).trimmed();
    const QStringList parts = name.split(' ', Qt::SkipEmptyParts);
    static const QStringList keywords = {"FROM", "WHERE", "SET", "INTO", "VALUES", "AS", "LIMIT", "ORDER",
                                         "GROUP", "DISTINCT", "ALL", "LOW_PRIORITY", "IGNORE", "QUICK",
                                         "HIGH_PRIORITY", "SQL_CALC_FOUND_ROWS", "STRAIGHT_JOIN", "DELAYED"};
    for (const QString &part : parts)
        if (keywords.contains(part)) return {};
    // One bare word ends with the statement as plain SQL may ("SELECT NOW"): only a
    // word with "_" or "#" after it, or several words, is taken for a command word.
    if (parts.size() == 1 && m.captured(3) != QLatin1String("#") && !name.contains('_')) return {};
    return m.captured(1) + " " + name;
}

// Values of the first row for the value list.
QString first_row_text(const DbResult &r, size_t col, const QString &format) {
    const QString text = r.text(0, int(col));
    const MemFieldType type = mem_field_type_from_mysql(r.fields[col].type);
    const MemField f{r.fields[col].name, type, 0, int(r.fields[col].decimals)};
    if (!r.rows.empty() && f.is_floating() &&
        (format == result_format::ajaxjson || format == result_format::jwebson ||
         format == result_format::webseloption))
        return format_float("#,###.##", Money::parse_or_zero(text));
    QString out = text;
    out.remove('"');
    out.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return out;
}
}  // namespace

QString ExecHost::working_folder() const { return QDir::currentPath(); }

void ExecHost::send_result_archive(const QStringList &, const QString &, const QString &,
                                   const QString &, const QString &, const QString &,
                                   const QString &) {}

// ---- ExecContext -----------------------------------------------------------------

void ExecContext::check_size(const QString &sql) {
    // A statement over the server's packet limit makes the server drop the
    // connection; it fails here instead, once, and is not run again.
    constexpr qint64 surely_fits = 1024 / 3;  // the smallest limit a server takes is 1024 bytes
    if (sql.size() < surely_fits) return;
    const std::optional<qint64> max_packet = db.max_allowed_packet();
    if (!max_packet) throw db_error(db);
    const qint64 limit = *max_packet;
    if (limit <= 0 || sql.size() * 3 < limit) return;
    const qint64 bytes = sql.toUtf8().size() + 1;
    if (bytes > limit)
        throw ExecError(QStringLiteral("Perintah terlalu besar: %1 byte, server menerima paling banyak %2 byte "
                                       "(max_allowed_packet)").arg(bytes).arg(limit));
}

void ExecContext::exec(const QString &sql) {
    check_size(sql);
    if (!db.exec(sql)) throw db_error(db);
}

void ExecContext::exec_held(const QString &sql) {
    check_size(sql);
    if (!db.defer(sql)) throw db_error(db);
}

void ExecContext::query(const QString &sql, DbResult &out) {
    check_size(sql);
    if (!db.query(sql, out)) throw db_error(db);
}

QString ExecContext::scalar(const QString &sql) {
    DbResult r;
    query(sql, r);
    return r.text(0, 0);
}

void ExecContext::reply(const QString &content) { request.pending.push_back({false, content}); }

void ExecContext::reply_by_rule(const QString &marker) {
    if (answers_alone())
        reply(marker);
    else if (index == last_index)
        reply(reply::all_ok);
}

void ExecContext::refuse(const QString &content) {
    request.stopped = true;
    request.akses_ditolak = true;
    request.refusal = content;
}

void ExecContext::log(int kind, const QString &text, int direction) {
    host.log_status(kind, direction, text);
}

QString ExecContext::user_level() {
    // Empty when the user is unknown or the level row is missing. The rights come
    // with it, so that a request reads them once.
    if (!request.level) {
        DbResult r;
        query("select level.* from karyawan,level where level.kode=karyawan.level and karyawan.kode=" +
                  sql_value(request.rights_user) + " limit 1",
              r);
        request.level = r.text(0, QStringLiteral("kode"));
        request.level_row = std::move(r);
    }
    return *request.level;
}

bool ExecContext::level_has_column(const QString &column) {
    if (!request.schema->level_columns) {
        DbResult r;
        query(QStringLiteral("show columns from level"), r);
        QStringList cols;
        for (size_t i = 0; i < r.rows.size(); ++i) cols << r.text(i, 0).toLower();
        request.schema->level_columns = cols;
    }
    return is_plain_identifier(column) && request.schema->level_columns->contains(column.toLower());
}

bool ExecContext::table_exists(const QString &table) {
    if (table.isEmpty()) return false;
    if (request.schema->known_tables.contains(table)) return true;
    DbResult r;
    query("show tables like " + sql_value(like_escape(table)), r);
    for (size_t i = 0; i < r.rows.size(); ++i)
        if (r.text(i, 0) == table) {
            request.schema->known_tables.insert(table);
            return true;
        }
    return false;
}

const QStringList &ExecContext::server_databases() {
    if (!request.schema->databases) {
        DbResult r;
        query(QStringLiteral("show databases"), r);
        QStringList names;
        for (size_t i = 0; i < r.rows.size(); ++i) names << r.text(i, 0);
        request.schema->databases = names;
        request.schema->current_database = scalar(QStringLiteral("select database()"));
    }
    return *request.schema->databases;
}

const QString &ExecContext::current_database() {
    server_databases();
    return request.schema->current_database;
}

bool ExecContext::has_right(const QString &right_column) {
    const QString level = user_level();
    if (level.isEmpty() || !level_has_column(right_column)) return false;
    if (!request.level_row) {
        DbResult r;
        query("select * from level where kode=" + sql_value(level), r);
        request.level_row = std::move(r);
    }
    const QString value = request.level_row->text(0, right_column);
    return value.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// ---- Executor ----------------------------------------------------------------------

Executor::Executor(Db &db, ExecHost &host, CommandRegistry &registry)
    : db_(db), host_(host), registry_(registry) {}

Executor::~Executor() {
    if (!left_marker_.isEmpty() && db_.is_open())
        db_.exec("delete from kodeprocessed where kode=" + sql_value(left_marker_));  // a leftover does no harm
}

QString Executor::sql_terakhir(const QString &sender) const {
    const auto it = sql_terakhir_.find(sender);
    return it == sql_terakhir_.end() ? QString() : it->second;
}

void Executor::send(const RequestState &st, const QString &content) {
    host_.send_line(build_reply_line(st.addressee, st.sender, st.code, content));
}

void Executor::flush(RequestState &st) {
    for (const RequestState::Out &o : st.pending) {
        if (o.caption)
            host_.set_caption(o.text);
        else
            send(st, o.text);
    }
    st.pending.clear();
}

QString Executor::folder_peminta(const QString &sender) const {
    return host_.working_folder() + "/" + sender + "/";
}

// Request codes are compared exactly: case and trailing blanks count. A byte column
// keys them so on any MySQL or MariaDB server; where the column cannot be changed
// (no right to alter it, a busy table) every lookup still compares bytes, and the
// request runs.
void Executor::ensure_kodeprocessed() {
    if (kodeprocessed_ok_) return;
    DbResult r;
    if (!db_.query(QStringLiteral("show tables"), r)) throw db_error(db_);
    bool found = false;
    for (size_t i = 0; i < r.rows.size() && !found; ++i) found = r.text(i, 0) == kodeprocessed;
    if (!found) {
        // Another till's first request may make it between the look and this.
        if (!db_.exec(QStringLiteral("create table if not exists kodeprocessed (kode varbinary(200) not null default '',"
                                     "tanggal date,primary key (kode))")))
            throw db_error(db_);
    } else {
        const std::optional<QString> type = db_.scalar(QStringLiteral(
            "select data_type from information_schema.columns where table_schema=database() and "
            "table_name='kodeprocessed' and column_name='kode'"));
        if (type.value_or(QString()).compare(QLatin1String("varbinary"), Qt::CaseInsensitive) != 0 &&
            !db_.exec(QStringLiteral("alter table kodeprocessed modify kode varbinary(200) not null default ''")))
            host_.log_status(2, 0, "Kolom kode di kodeprocessed tetap seperti adanya: " + db_.error_text());
    }
    kodeprocessed_ok_ = true;
}

namespace {
// The condition that finds a request code in kodeprocessed, byte for byte whatever
// the column's collation.
QString kode_is(const QString &code) { return "binary kode=" + sql_value(code); }

// Every statement is one of the select words that only read, each with single
// statements whose answers do not depend on one another.
bool reads_alone(const CommandRegistry &registry, const QStringList &statements) {
    static const QStringList words = {"SELECT VIEW_TABEL_BARANG", "SELECT VIEW_TABEL_BARANP",
                                      "SELECT CEK_NOMOR_FAKTUR", "SELECT DATE_FORMAT_SERVER_STATUS"};
    if (statements.isEmpty()) return false;
    for (const QString &statement : statements) {
        if (first_word(statement) != QLatin1String("SELECT")) return false;
        const CommandWord *word = registry.find(WordKind::Select, statement);
        if (!word || word->writes || !words.contains(word->word)) return false;
    }
    return true;
}

// The server undid the whole transaction to break a lock conflict with another
// till (deadlock, lock wait time-out); nothing of the request was kept.
bool lock_conflict(const QString &message) {
    return message.contains(QLatin1String("try restarting transaction"), Qt::CaseInsensitive);
}
}  // namespace

void Executor::handle_sql_select_in(const QString &line) {
    int lock_retries = 0;
    RequestState st;
    bool committed = false;  // a COMMIT whose answer was lost went through after all
    bool setiap_peringatan = false;
    while (true) {
        Phase phase = committed ? Phase::Committed : Phase::Running;
        try {
            if (!committed) {
                st = RequestState();
                st.setiap_peringatan = setiap_peringatan;
            }
            const Attempt a = committed ? after_commit(st) : run_attempt(line, phase, st);
            if (a == Attempt::Handled) host_.clear_busy();
            return;
        } catch (const PeringatanTakTerbaca &) {
            // Nothing is committed yet: the request runs again, each write's warnings
            // read with it.
            if (db_.is_open()) db_.rollback();
            setiap_peringatan = true;
            continue;
        } catch (const ExecError &later) {
            const ExecError e = first_error(later);
            // Replies are buffered until the commit, so a request the server undid
            // before committing runs again from the start, as the server asks.
            if (phase == Phase::Running && lock_conflict(e.message()) && lock_retries < 10) {
                if (db_.is_open()) db_.rollback();
                ++lock_retries;
                QThread::msleep(unsigned(QRandomGenerator::global()->bounded(5, 25 * lock_retries)));
                continue;
            }
            // A lost connection discards the open transaction, so the request can run
            // again from the start. A loss during COMMIT leaves the outcome open: the
            // marker written inside the transaction tells whether it went through.
            // After the commit nothing runs again.
            if (e.connection_lost() && phase != Phase::Committed && restarts_ < 3) {
                if (db_.is_open()) db_.rollback();
                host_.log_status(2, 0, e.message());
                ++restarts_;
                host_.reconnect_database(db_);
                kodeprocessed_ok_ = false;
                schema_ = {};
                if (phase == Phase::Committing && !st.marker.isEmpty()) {
                    DbResult r;
                    if (!db_.query("select kode from kodeprocessed where " + kode_is(st.marker), r)) {
                        // Whether the commit went through cannot be read: the requester
                        // is told so, not that nothing was stored.
                        host_.log_status(2, 0, db_.error_text());
                        fail_request(line, reply::hasil_belum_pasti);
                        return;
                    }
                    committed = !r.empty();
                }
                continue;
            }
            // A connection lost during COMMIT leaves the outcome open; after the commit
            // the request's work is stored: its own error is told.
            if (e.connection_lost() && phase == Phase::Committing) {
                host_.log_status(2, 0, e.message());
                fail_request(line, reply::hasil_belum_pasti);
                return;
            }
            fail_request(line, e.message(), e.connection_lost() && phase != Phase::Committed);
            return;
        } catch (const std::exception &e) {
            // Anything else a handler throws ends the request the same way.
            fail_request(line, first_error(ExecError(QString::fromUtf8(e.what()))).message());
            return;
        }
    }
}

ExecError Executor::first_error(const ExecError &later) {
    if (!db_.has_deferred() || db_.flush()) return later;
    return db_error(db_);
}

void Executor::fail_request(const QString &line, const QString &message, bool lost) {
    if (db_.is_open()) db_.rollback();
    host_.log_status(2, 0, message);
    restarts_ = 0;
    const RequestLine fields = parse_request_line(line);
    host_.send_line(build_reply_line(fields.addressee, fields.sender, split_code_login(fields.code).code,
                                     reply::sql_error + (lost ? reply::server_tak_terjangkau : message)));
    host_.clear_busy();
}

Executor::Attempt Executor::run_attempt(const QString &line, Phase &phase, RequestState &st) {
    st.schema = &schema_;
    const RequestLine fields = parse_request_line(line);
    const ResultNames names = parse_request_fields(fields.names);
    const CodeLogin login = split_code_login(fields.code);
    st.sender = fields.sender;
    st.addressee = fields.addressee;
    st.code = login.code;
    st.rights_user = fields.sender;
    st.request_line = mask_code_password(line);
    st.format = fields.format.toUpper();
    st.offset = fields.offset;
    st.count = fields.count.toUpper();
    const bool relayed = st.code != reply::kode_langsung;

    // The relay gives every request a code. Without one a request could not be told
    // from its retry, and its empty code, once recorded, would stand for any other.
    if (relayed && st.code.trimmed().isEmpty()) {
        host_.log_status(2, 0, "Request tanpa kode ditolak: " + st.request_line);
        send(st, reply::sql_error + "Kode request kosong");
        return Attempt::Refused;
    }
    // A code is kept in a column of 50 characters; a longer one could not be told
    // from another that begins the same.
    if (relayed && st.code.size() > 50) {
        send(st, reply::sql_error + "Kode request lebih dari 50 karakter");
        return Attempt::Refused;
    }
    // Duplicate guard: a relayed code already recorded ran before.
    ensure_kodeprocessed();
    if (relayed) {
        DbResult r;
        if (!db_.query("select * from kodeprocessed where " + kode_is(st.code), r))
            throw db_error(db_);
        if (!r.empty()) {
            host_.log_status(2, 0, st.code + " CANCEL => " + st.request_line);
            send(st, reply::kode_sudah_input + st.code);
            return Attempt::Refused;
        }
    }
    if (st.sender.contains(QLatin1String("WEB-P2P!")) &&
        (!fields.code.contains('[') || !fields.code.contains(']'))) {
        send(st, reply::kode_web_invalid);
        return Attempt::Refused;
    }
    // Result names become file and archive names, whatever their statement.
    for (const QString &part : split_text(";", fields.names))
        for (const QString &entry : split_text("~", part)) {
            const QString name = text_before_caret(entry);
            if (!name.isEmpty() && name != reply::no_table && !is_plain_base_name(name))
                throw ExecError("Nama hasil tidak sah: " + name);
        }
    if (relayed) send(st, reply::processing);

    const QStringList statements = split_statements(fields.statements);
    st.statements = statements;
    const QStringList daftar_nama_hasil = split_text(";", fields.names);
    const int last = int(statements.size()) - 1;
    const QString last_word = last >= 0 ? first_word(statements.last()) : QString();

    // A login carried in the code is checked once, before anything runs; the request
    // then acts with that employee's level.
    if (login.present) {
        DbResult r;
        if (!db_.query("select * from karyawan where kode=" + sql_value(login.employee) +
                           " and password=" + sql_value(password_digest(login.password)),
                       r))
            throw db_error(db_);
        if (r.empty()) {
            send(st, reply::verifikasi_gagal + login.employee);
            if (last_word == QLatin1String("SELECT")) {
                send(st, reply::laporan_sql + "1");
                send(st, reply::sql_result + reply::verifikasi_gagal_value);
            }
            return Attempt::Refused;
        }
        st.rights_user = login.employee;
    }

    // A request of this workstation that only asks the lookup words reads with
    // single statements and changes nothing: it needs no transaction around it.
    const bool transaction = relayed || !reads_alone(registry_, statements);
    if (transaction && !db_.defer(QStringLiteral("START TRANSACTION"))) throw db_error(db_);
    // This workstation's own batches store nothing the server would change on its way in.
    JagaNilaiUtuh nilai_utuh(db_, transaction && !relayed, st.setiap_peringatan);
    QString &sql_terakhir = sql_terakhir_[st.sender];
    for (int i = 0; i <= last; ++i) {
        ExecContext ctx(db_, host_, st, sql_terakhir);
        ctx.statement = statements[i];
        ctx.index = i;
        ctx.last_index = last;
        ctx.first_word = first_word(ctx.statement);
        ctx.may_commit = transaction && !relayed && last == 0 && st.format == result_format::xml;
        if (st.stopped) {
            host_.log_status(2, 0, "Tidak ada akses " + ctx.statement);
            continue;
        }
        if (last > 0) {
            if (daftar_nama_hasil.size() >= 2) {
                if (i >= daftar_nama_hasil.size()) throw ExecError(QStringLiteral("Range check error"));
                ctx.nama_tabel_hasil = daftar_nama_hasil[i];
            } else if (daftar_nama_hasil.size() == 1) {
                ctx.nama_tabel_hasil = daftar_nama_hasil[0];
            }
        } else {
            ctx.nama_tabel_hasil = names.hasil;
        }
        execute_request(ctx);
        nilai_utuh.periksa();
        if (ctx.first_word != QLatin1String("SELECT") && !ctx.leaves_rights) st.level_row.reset();
        if (st.stopped || ctx.first_word != QLatin1String("SELECT")) continue;
        write_results(ctx, names);
    }

    if (st.stopped) {
        // A held statement before the refused one that fails is what the request
        // answers, as when it ran on its own.
        if (!db_.flush()) throw db_error(db_);
        if (transaction && !db_.rollback()) throw db_error(db_);
        send(st, st.refusal);
        return Attempt::Handled;
    }
    if (relayed) {
        // The code is recorded with the request's own changes, so a run after a lost
        // connection is recognised as done.
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        const QString purge = QDate::currentDate().addDays(-2).toString("yyyy-MM-dd");
        if (!db_.exec("delete from kodeprocessed where tanggal<=" + sql_value(purge) + " and " + bukan_tanda_simpan()))
            throw db_error(db_);
        if (!db_.exec("Insert into kodeprocessed values (" + sql_value(st.code) + "," +
                      sql_value(today) + ")")) {
            if (db_.error_number() != 1062) throw db_error(db_);
            db_.rollback();
            // A key that is not exact takes a code differing only in case or trailing
            // blanks for a repeat: this request did not run and is not told it did.
            DbResult same;
            if (!db_.query("select kode from kodeprocessed where " + kode_is(st.code), same)) throw db_error(db_);
            if (same.empty()) throw ExecError("Kode request bentrok dengan kode lain: " + st.code);
            host_.log_status(2, 0, st.code + " CANCEL => " + st.request_line);
            send(st, reply::kode_sudah_input + st.code);
            return Attempt::Refused;
        }
    } else if (st.writes) {
        // An in-process request leaves a marker of its own the same way. The previous
        // write's marker becomes this one, so no commit of its own removes it.
        st.marker = reply::kode_langsung + QUuid::createUuid().toString(QUuid::Id128);
        const QString today = sql_value(QDate::currentDate().toString("yyyy-MM-dd"));
        bool moved = false;
        if (!left_marker_.isEmpty()) {
            if (!db_.exec("update kodeprocessed set kode=" + sql_value(st.marker) + ",tanggal=" + today +
                          " where kode=" + sql_value(left_marker_)))
                throw db_error(db_);
            moved = db_.affected_rows() == 1;
        }
        if (!moved && !db_.exec("insert into kodeprocessed values (" + sql_value(st.marker) + "," + today + ")"))
            throw db_error(db_);
    }
    if (relayed) st.marker = st.code;
    st.names_field = fields.names;
    st.last_word = last_word;
    st.last_index = last;
    // Held statements fail here, where a lock conflict still runs the request again.
    if (!db_.flush()) throw db_error(db_);
    nilai_utuh.periksa();
    phase = Phase::Committing;
    if (transaction && !st.committed && !commit_transaction()) throw db_error(db_);
    phase = Phase::Committed;
    return after_commit(st);
}

bool Executor::commit_transaction() { return db_.commit(); }

Executor::Attempt Executor::after_commit(RequestState &st) {
    if (st.marker.startsWith(reply::kode_langsung)) left_marker_ = st.marker;
    flush(st);

    if (st.last_word != QLatin1String("SELECT")) return Attempt::Handled;
    send(st, reply::laporan_sql + st.nilai_laporan_sql);
    send(st, reply::sql_result + st.nilai_sql_result);
    if (st.nilai_sql_result == reply::verifikasi_gagal_value) return Attempt::Refused;
    const QStringList daftar_nama_hasil = split_text(";", st.names_field);
    const QString folder = folder_peminta(st.sender);
    QStringList archive_names = st.last_index == 0 ? split_text("~", st.names_field) : daftar_nama_hasil;
    // The lookup tables written beside the results go with them, after the results,
    // whatever the number of statements.
    for (const QString &entry : parse_request_fields(st.names_field).lookup)
        if (!entry.isEmpty() && !archive_names.isEmpty()) archive_names << entry;
    if (st.format == result_format::xml) {
        if (archive_names.isEmpty()) {
            send(st, reply::tanpa_file_selesai);
        } else if (archive_names.first().isEmpty()) {
            // nothing more
        } else if (host_.in_process()) {
            send(st, reply::tanpa_file_selesai);
        } else {
            host_.log_status(0, 0, QStringLiteral("Send file to server [WAITING]"));
            host_.send_result_archive(archive_names, folder, st.format,
                                      folder + archive_names.first() + ".qvix", st.addressee,
                                      st.sender, st.code);
            host_.log_status(0, 0, QStringLiteral("Send file to server [OK]"));
        }
    } else if (!host_.in_process() && !daftar_nama_hasil.isEmpty() && !daftar_nama_hasil.first().isEmpty()) {
        host_.log_status(0, 0, QStringLiteral("Send file to server [WAITING]"));
        const QString first = text_before_tilde(daftar_nama_hasil.first());
        QString archive;
        if (st.format == result_format::json)
            archive = folder + first + ".qvix";
        else if (st.format == result_format::ajaxjson || st.format == result_format::jwebson ||
                 st.format == result_format::webseloption)
            archive = folder + first + ".zip";
        if (!archive.isEmpty())
            host_.send_result_archive(archive_names, folder, st.format, archive, st.addressee,
                                      st.sender, st.code);
        host_.log_status(0, 0, QStringLiteral("Send file to server [OK]"));
        if (st.backup_dikirim) {
            send(st, "Proses Backup database telah selesai--E--Silahkan download dari link --A--" +
                         host_.backup_area_address() + "/p2pserver/" + st.sender.toUpper() + "/" +
                         st.nama_backup + ".zip==B==" + st.nama_backup + ".zip==A==");
            st.backup_dikirim = false;
        }
    }
    return Attempt::Handled;
}

// ---- one statement ---------------------------------------------------------------

void Executor::execute_request(ExecContext &ctx) {
    if (ctx.first_word.isEmpty() || ctx.statement.trimmed().isEmpty()) return;
    const qsizetype tilde = ctx.nama_tabel_hasil.indexOf('~');
    if (tilde >= 0) ctx.nama_tabel_hasil = ctx.nama_tabel_hasil.left(tilde);

    const QString &w = ctx.first_word;
    const bool select = w == QLatin1String("SELECT");
    const bool del = w == QLatin1String("DELETE");
    const bool change = w == QLatin1String("INSERT") || w == QLatin1String("UPDATE") ||
                        w == QLatin1String("REPLACE") || w == QLatin1String("ALTER");
    if (!select && !del && !change) {
        ctx.refuse(reply::sql_invalid);
        return;
    }
    const CommandWord *word =
        registry_.find(select ? WordKind::Select : del ? WordKind::Delete : WordKind::Update, ctx.statement);
    // A word of a newer version of the program is refused in words, so the requester
    // learns that the two programs differ rather than reading an SQL error.
    if (!word) {
        if (const QString unknown = unknown_command_word(ctx.statement); !unknown.isEmpty()) {
            ctx.log(2, "Perintah tidak dikenal: " + ctx.statement);
            ctx.refuse(reply::sql_invalid + reply::alasan + pesan_perintah_tidak_dikenal(unknown));
            return;
        }
    }
    // Someone unknown, or without a level, changes nothing.
    const bool writes = !select || (word && word->writes);
    if (writes) ctx.request.writes = true;
    if (writes && ctx.user_level().isEmpty()) {
        ctx.refuse(reply::no_access);
        return;
    }
    if (word)
        run_word(ctx, word);
    else if (select)
        plain_select(ctx);
    else if (del)
        delete_path(ctx);
    else
        change_path(ctx);
}

void Executor::run_word(ExecContext &ctx, const CommandWord *word) {
    if (!word->handler) {
        ctx.refuse(reply::sql_invalid);
        return;
    }
    // Words read the error numbers of their own statements.
    if (!db_.flush()) throw db_error(db_);
    word->handler(ctx);
}

namespace {
void refuse_statement(ExecContext &ctx, const QString &why) {
    ctx.log(2, "Perintah SQL ditolak (" + why + "): " + ctx.statement);
    ctx.refuse(reply::sql_invalid);
}

// The table of a plain delete or an insert must exist.
bool table_found(ExecContext &ctx, const QString &table, const QString &missing_reply) {
    if (ctx.table_exists(table)) return true;
    ctx.log(2, "Tabel " + table + " tidak ditemukan");
    ctx.refuse(missing_reply);
    return false;
}

// Whether the statement writes the table the rights are read from.
bool writes_level(const WrittenTables &written) {
    return written.tables.isEmpty() || std::any_of(written.tables.cbegin(), written.tables.cend(), [](const QString &t) {
               return t.compare(QLatin1String("level"), Qt::CaseInsensitive) == 0;
           });
}

bool every_right_held(ExecContext &ctx, const QString &table, const QStringList &rights) {
    for (const QString &right : rights)
        if (!ctx.has_right(right)) {
            ctx.log(2, "Tabel " + table + " tidak ada akses utk hapus (2)");
            ctx.refuse(reply::no_access);
            return false;
        }
    return true;
}

// A listed table needs its right.
bool right_held(ExecContext &ctx, const QString &table, const std::map<QString, QString> &rights) {
    const auto right = rights.find(table.toUpper());
    return right == rights.end() || every_right_held(ctx, table, {right->second});
}

// The rights of the sales a statement writes: each row's kind, and with REPLACE the
// kind of the sale it replaces. A statement whose kinds cannot be read needs every
// kind's right.
QStringList sale_insert_rights(ExecContext &ctx, const StatementReading &reading,
                               const std::optional<QStringList> &codes) {
    const std::optional<QStringList> kinds = inserted_rows(reading, QStringLiteral("jenis"));
    const bool replace = reading_first_word(reading) == QLatin1String("REPLACE");
    QStringList jenis;
    if (!kinds || (replace && !codes)) {
        jenis = {"PENJUALAN TOKO", "PENJUALAN PARTAI", "PENJUALAN CABANG", "PENJUALAN LAIN"};
    } else {
        jenis = *kinds;
        if (replace) {
            QStringList quoted;
            for (const QString &code : *codes) quoted << sql_value(code);
            DbResult r;
            ctx.query("select jenis from penjualan where kode in (" + quoted.join(',') + ")", r);
            for (size_t i = 0; i < r.rows.size(); ++i) jenis << r.text(i, 0);
        }
    }
    QStringList rights;
    for (const QString &kind : jenis) {
        const QString right = sale_kind_right(QStringLiteral("insert"), kind);
        if (!rights.contains(right)) rights << right;
    }
    return rights;
}

// The rights an INSERT or REPLACE needs: a document its delete word took back
// earlier in the request is written again with the edit right; a sale by its kind;
// a listed table by its right.
bool insert_rights_held(ExecContext &ctx, const QString &table, const StatementReading &reading) {
    const std::optional<QStringList> codes = inserted_rows(reading, QStringLiteral("kode"));
    const auto &rewrites = ctx.request.rewrites;
    const auto rewrite = codes && codes->size() == 1 && !codes->first().isEmpty()
                             ? rewrites.find({table.toLower(), codes->first()})
                             : rewrites.end();
    if (rewrite != rewrites.end()) return every_right_held(ctx, table, {rewrite->second});
    if (table.compare(QLatin1String("penjualan"), Qt::CaseInsensitive) == 0)
        return every_right_held(ctx, table, sale_insert_rights(ctx, reading, codes));
    return right_held(ctx, table, hak_insert_tabel);
}
}  // namespace

QString sale_kind_right(const QString &action, const QString &jenis) {
    const QString kind = jenis.toUpper();
    QString suffix = QStringLiteral("toko");
    if (kind == QLatin1String("PENJUALAN PARTAI"))
        suffix = QStringLiteral("partai");
    else if (kind == QLatin1String("PENJUALAN CABANG"))
        suffix = QStringLiteral("cabang");
    else if (kind == QLatin1String("PENJUALAN LAIN") || kind == QLatin1String("PENJUALAN CANVAS"))
        suffix = QStringLiteral("lain");
    return action + "_f_penjualan_" + suffix;
}

bool writes_again(const ExecContext &ctx, const QString &table, const QString &code) {
    if (code.isEmpty()) return false;
    const QStringList &statements = ctx.request.statements;
    for (qsizetype i = ctx.index + 1; i < statements.size(); ++i) {
        const StatementReading reading = read_statement(statements[i]);
        const QString word = reading_first_word(reading);
        if (word != QLatin1String("INSERT") && word != QLatin1String("REPLACE")) continue;
        const QStringList written = written_tables(reading).tables;
        if (written.size() != 1 || written.first().compare(table, Qt::CaseInsensitive) != 0) continue;
        if (inserted_rows(reading, QStringLiteral("kode")) == QStringList{code}) return true;
    }
    return false;
}

bool Executor::statement_allowed(ExecContext &ctx, const StatementReading &reading) {
    // Runs as written, so it must read with certainty, begin with the word it was
    // routed by, stay in the shop's database and leave the server's files alone.
    QString why = reading.fault;
    if (why.isEmpty() && reading_first_word(reading) != ctx.first_word)
        why = QStringLiteral("kata pertama tidak terbaca");
    if (why.isEmpty()) {
        const QString file = file_access(reading);
        if (!file.isEmpty()) why = "akses file server " + file;
    }
    if (why.isEmpty()) {
        const QStringList &databases = ctx.server_databases();
        for (const QString &db : databases_named(reading, databases))
            if (db.compare(ctx.current_database(), Qt::CaseInsensitive) != 0) {
                why = "database lain " + db;
                break;
            }
    }
    if (why.isEmpty()) return true;
    refuse_statement(ctx, why);
    return false;
}

void Executor::run_checked(ExecContext &ctx, const StatementReading &reading) {
    // Held for the next statement's round trip: a checked statement has no answer
    // but success, and one the reader saw no line comment in cannot swallow another.
    if (reading.line_comment)
        ctx.exec(ctx.statement);
    else
        ctx.exec_held(ctx.statement);
}

void Executor::delete_path(ExecContext &ctx) {
    // A plain delete is "delete from <table> where <condition>"; the table found at
    // that place must be the one table the statement deletes from.
    const QString table = delete_table(ctx.statement);
    if (!table_found(ctx, table, reply::delete_error)) return;
    const StatementReading reading = read_statement(ctx.statement);
    if (!statement_allowed(ctx, reading)) return;
    const WrittenTables written = written_tables(reading);
    if (!written.fault.isEmpty() || written.tables != QStringList{table}) {
        refuse_statement(ctx, written.fault.isEmpty() ? QStringLiteral("tabel yang dihapus tidak terbaca")
                                                      : written.fault);
        return;
    }
    if (!right_held(ctx, table, hak_hapus_tabel)) return;
    ctx.leaves_rights = !writes_level(written);
    run_checked(ctx, reading);
    ctx.reply_by_rule(reply::delete_ok);
}

void Executor::change_path(ExecContext &ctx) {
    const QString &w = ctx.first_word;
    if (w == QLatin1String("ALTER")) {
        // ALTER commits on its own: never inside a batch, and only with the level right.
        if (ctx.last_index > 0) {
            ctx.refuse(reply::sql_invalid);
            return;
        }
        if (!ctx.has_right(QStringLiteral("edit_f_level"))) {
            ctx.refuse(reply::no_access);
            return;
        }
        schema_ = {};
    }

    static const struct {
        const char *placeholder, *table, *column;
    } placeholders[] = {
        {"[otopengeluaran]", "pengeluaran", "kd_pengeluaran"},
        {"[otopemasukan]", "pemasukan", "kd_pemasukan"},
        {"[otomutasikas]", "mutasikas", "kd_mutasi_kas"},
    };
    QString kode_baru_dokumen;
    bool any_placeholder = false;
    for (const auto &p : placeholders) {
        if (!ctx.statement.contains(QLatin1String(p.placeholder))) continue;
        if (!any_placeholder && !db_.flush()) throw db_error(db_);  // numbering reads error numbers
        if (!registry_.next_document_code)
            throw ExecError(QStringLiteral("Penomoran dokumen belum tersedia"));
        kode_baru_dokumen = registry_.next_document_code(ctx, p.table, p.column);
        any_placeholder = true;
    }
    if (any_placeholder)
        for (const auto &p : placeholders)
            ctx.statement.replace(QLatin1String(p.placeholder), kode_baru_dokumen);

    // Rights are decided on the statement as it will run.
    const StatementReading reading = read_statement(ctx.statement);
    if (!statement_allowed(ctx, reading)) return;
    if (w != QLatin1String("ALTER")) {
        const WrittenTables written = written_tables(reading);
        if (!written.fault.isEmpty()) {
            refuse_statement(ctx, written.fault);
            return;
        }
        ctx.leaves_rights = !writes_level(written);
        if (w == QLatin1String("UPDATE")) {
            for (const QString &target : written.tables) {
                const QString tabel = target.toLower();
                if (ubah_perlu_hak.contains(tabel) && !ctx.has_right(hak_ubah_baris(tabel)) &&
                    !own_points_increment(ctx.statement, ctx.request.rights_user) &&
                    !(adalah_level_ikut(ctx.statement) && ctx.has_right(hak_ubah_baris(QStringLiteral("level"))))) {
                    ctx.log(2, "Tabel " + target + " tidak ada akses utk ubah");
                    ctx.refuse(reply::no_access);
                    return;
                }
            }
        } else {
            const QString &table = written.tables.first();
            ctx.log(2, table, 1);
            if (!table_found(ctx, table, reply::no_access) || !insert_rights_held(ctx, table, reading)) return;
        }
    }

    const bool notice = registry_.notify_shipping_payment &&
                        registry_.notify_shipping_payment(ctx, false);
    if (w == QLatin1String("ALTER"))
        ctx.exec(ctx.statement);
    else
        run_checked(ctx, reading);
    if (notice) registry_.notify_shipping_payment(ctx, true);
    ctx.reply_by_rule(reply::insert_ok);
}

QString placeholder_insert(const QString &result_name) {
    const QString name = result_name.toUpper();
    static const QStringList with_nama = {"BARANG", "PELANGGAN", "CABANG", "BIAYA", "KAS", "SUPPLIER"};
    static const QStringList kode_only = {"KATEGORI", "GOLONGAN", "SATUANBELI", "SATUANJUAL"};
    static const QStringList dated = {"PEMBELIAN", "PENJUALAN", "RETURN_PENJUALAN", "RETURN_PEMBELIAN",
                                      "PIUTANG", "HUTANG", "PENGELUARAN", "PEMASUKAN",
                                      "MUTASIKAS", "MUTASIBARANG"};
    static const std::map<QString, std::pair<QString, QString>> sales = {
        {"PENJUALANTOKO", {"-", "PENJUALAN TOKO"}},       {"PENJUALANPARTAI", {"--", "PENJUALAN PARTAI"}},
        {"PENJUALANCABANG", {"---", "PENJUALAN CABANG"}}, {"PENJUALANLAIN", {"----", "PENJUALAN LAIN"}},
        {"PENJUALANCANVAS", {"-----", "PENJUALAN CANVAS"}},
    };
    const QString table = result_name.toLower();
    if (with_nama.contains(name))
        return "insert into " + table + " (kode,nama) values (" + sql_value("--") + "," +
               sql_value("Data Kosong") + ")";
    if (kode_only.contains(name)) return "insert into " + table + " (kode) values (" + sql_value("--") + ")";
    if (name == QLatin1String("MEMBER"))
        return "insert into member (id_kartu,nama) values (" + sql_value("--") + "," +
               sql_value("Data Kosong") + ")";
    if (dated.contains(name))
        return "insert into " + table + " (kode,tanggal) values (" + sql_value("--") + "," +
               sql_value("0000-00-00") + ")";
    const auto s = sales.find(name);
    if (s != sales.end())
        return "insert into penjualan (kode,tanggal,jenis) values (" + sql_value(s->second.first) +
               "," + sql_value("0000-00-00") + "," + sql_value(s->second.second) + ")";
    return {};
}

namespace {
// Writes a SELECT's rows to its result file as they are read, keeping the first row
// as text for the request's value results. An empty answer writes nothing: its
// placeholder row is the caller's.
class ResultFileSink : public DbRowSink {
public:
    ResultFileSink(const QString &path, DbResult &first) : writer_(path), first_(first) {}
    bool start(const std::vector<DbField> &fields, quint64 row_count) override {
        first_ = DbResult{};
        first_.fields = fields;
        rows_ = row_count;
        if (row_count == 0) return true;
        started_ = writer_.start(mem_fields_of(fields), row_count);
        return started_;
    }
    bool row(const char *const *values, const unsigned long *lengths) override {
        const size_t n = first_.fields.size();
        if (first_.rows.empty()) {
            std::vector<DbValue> r(n);
            for (size_t i = 0; i < n; ++i)
                if (values[i]) r[i] = QString::fromUtf8(values[i], qsizetype(lengths[i]));
            first_.rows.push_back(std::move(r));
        }
        writer_.add_row(values, lengths, n);
        return true;
    }
    quint64 rows() const { return rows_; }
    // The file could not be begun (the query itself went through).
    bool failed() const { return rows_ > 0 && !started_; }
    bool finish(QString *error) { return writer_.finish(error); }

private:
    MemTableFileWriter writer_;
    DbResult &first_;
    quint64 rows_ = 0;
    bool started_ = false;
};
}  // namespace

quint64 query_result_rows(ExecContext &ctx, const QString &sql) {
    RequestState &st = ctx.request;
    const QString &name = ctx.nama_tabel_hasil;
    if (st.format != result_format::xml || !ctx.host.in_process() || name.isEmpty() || name == reply::no_table ||
        !is_plain_base_name(name)) {
        ctx.query(sql, ctx.rows);
        return ctx.rows.rows.size();
    }
    if (!st.result_folder) st.result_folder = ctx.host.result_folder();
    ctx.check_size(sql);
    ResultFileSink sink(*st.result_folder + name, ctx.rows);
    QString error;
    if (!ctx.db.query_rows(sql, sink)) {
        if (!sink.failed()) throw db_error(ctx.db);
        sink.finish(&error);
        throw ExecError(error);
    }
    if (sink.rows() > 0) {
        if (!sink.finish(&error)) throw ExecError(error);
        ctx.rows_in_file = true;
    }
    return sink.rows();
}

void Executor::plain_select(ExecContext &ctx) {
    RequestState &st = ctx.request;
    const QString statement = ctx.statement.trimmed();
    const StatementReading reading = read_statement(statement);
    if (!statement_allowed(ctx, reading)) return;
    // The statement is wrapped for its count and given a limit: a line comment
    // would swallow what follows it.
    if (reading.line_comment) {
        refuse_statement(ctx, QStringLiteral("komentar baris"));
        return;
    }
    const QString counted = st.format == result_format::ajaxjson
                                ? without_word(statement, reading, "SQL_CALC_FOUND_ROWS")
                                : statement;
    const QString count_sql = "select count(*) from (" + counted + ") as v";
    QString sql = statement;
    const bool paged = st.offset != QLatin1String("0") || st.count != QLatin1String("0");
    const bool limit_ok = !paged || (is_digits(st.offset) && is_digits(st.count));
    if (paged && limit_ok) sql += " limit " + st.offset + "," + st.count;

    // The count and the page go to the server in one round trip. When they are all
    // the request reads and nothing of it is recorded, its transaction ends in the
    // same trip.
    QString count;
    bool rows_read = false;
    if (limit_ok && !paged) {
        // Every row is asked for: their number is the count, and the statement runs once.
        count = QString::number(query_result_rows(ctx, sql));
        rows_read = true;
    } else if (limit_ok) {
        ctx.check_size(count_sql);
        ctx.check_size(sql);
        DbResult counted_rows;
        const QString then = ctx.may_commit ? QStringLiteral("COMMIT") : QString();
        st.committed = ctx.may_commit;
        if (!db_.query_both(count_sql, counted_rows, sql, ctx.rows, then)) {
            if (!counted_rows.fields.empty()) ctx.sql_terakhir = sql;  // the page itself failed
            throw db_error(db_);
        }
        count = counted_rows.text(0, 0);
        rows_read = true;
    } else {
        count = ctx.scalar(count_sql);
    }

    // An empty list still shows one row: the placeholder goes in under a savepoint
    // that is rolled back once the rows are read, so it reaches the result file only.
    bool placeholder = false;
    if (count.trimmed() == QLatin1String("0") && st.format == result_format::xml &&
        !ctx.nama_tabel_hasil.isEmpty() && ctx.nama_tabel_hasil != reply::no_table) {
        const QString insert = placeholder_insert(ctx.nama_tabel_hasil);
        if (!insert.isEmpty()) {
            // The placeholder is undone, so it needs a transaction around it.
            if (st.committed) {
                ctx.exec(QStringLiteral("START TRANSACTION"));
                st.committed = false;
            }
            ctx.exec(QStringLiteral("SAVEPOINT placeholder_row"));
            placeholder = true;
            rows_read = false;
            if (db_.exec(insert)) count = ctx.scalar(count_sql);
        }
    }

    const QString value = escape_newlines(count);
    if (ctx.index == 0 && ctx.last_index == 0)
        st.nilai_laporan_sql = value;
    else if (ctx.index < ctx.last_index)
        st.nilai_laporan_sql += value + ";";
    else
        st.nilai_laporan_sql += value;

    if (!limit_ok) {
        ctx.refuse(reply::sql_invalid);
        return;
    }
    ctx.sql_terakhir = sql;
    if (!rows_read) ctx.query(sql, ctx.rows);
    if (placeholder) ctx.exec(QStringLiteral("ROLLBACK TO SAVEPOINT placeholder_row"));

    const DbResult &r = ctx.rows;
    const size_t n = r.fields.size();
    for (size_t f = 0; f < n; ++f) {
        const QString text = escape_newlines(first_row_text(r, f, st.format));
        if (n == 1) {
            if (ctx.index == 0)
                st.nilai_sql_result = text + (ctx.last_index > 0 ? reply::value_separator : QString());
            else if (ctx.index < ctx.last_index)
                st.nilai_sql_result += text + reply::value_separator;
            else
                st.nilai_sql_result += text;
        } else if (f + 1 < n || ctx.index != ctx.last_index) {
            st.nilai_sql_result += text + reply::value_separator;
        } else {
            st.nilai_sql_result += text;
        }
    }
}

// ---- result files -------------------------------------------------------------------

namespace {
// An empty lookup still gives one row (first column 0), in the file only.
std::vector<DbValue> empty_lookup_row(size_t columns) {
    std::vector<DbValue> row(columns);
    row[0] = QStringLiteral("0");
    return row;
}

// Writes a lookup table's rows to its file as the server's result is read.
class LookupFileSink : public DbRowSink {
public:
    explicit LookupFileSink(const QString &path) : writer_(path) {}
    bool start(const std::vector<DbField> &fields, quint64 row_count) override {
        asked_ = true;
        columns_ = fields.size();
        empty_ = row_count == 0 && columns_ > 0;
        started_ = writer_.start(mem_fields_of(fields), empty_ ? 1 : row_count);
        if (started_ && empty_) writer_.add_row(empty_lookup_row(columns_));
        return started_;
    }
    bool row(const char *const *values, const unsigned long *lengths) override {
        writer_.add_row(values, lengths, columns_);
        return true;
    }
    // The file could not be begun (the query itself went through).
    bool failed() const { return asked_ && !started_; }
    bool finish(QString *error) { return writer_.finish(error); }

private:
    MemTableFileWriter writer_;
    size_t columns_ = 0;
    bool empty_ = false, started_ = false, asked_ = false;
};
}  // namespace

void Executor::write_results(ExecContext &ctx, const ResultNames &names) {
    RequestState &st = ctx.request;
    const QString &name = ctx.nama_tabel_hasil;
    const bool usable = !name.isEmpty() && name != reply::no_table;
    if (usable && !is_plain_base_name(name))
        throw ExecError("Nama hasil tidak sah: " + name);
    const bool in_process = host_.in_process();
    QString folder;
    if (!in_process || st.format != result_format::xml) {
        if (!is_plain_base_name(st.sender)) throw ExecError("Nama pengirim tidak sah: " + st.sender);
        folder = folder_peminta(st.sender);
        if (!QDir().mkpath(folder)) throw ExecError("Folder tidak bisa dibuat: " + folder);
    }
    const MemTableData data = memtable_from_result(std::move(ctx.rows));
    QString error;
    const auto write_text = [&](const QString &path, const QString &text) {
        if (!save_text_to_file(path, text, &error)) throw ExecError(error);
    };
    if (st.format == result_format::xml) {
        // Asked once: an in-process host answers from its own thread.
        if (!st.result_folder) st.result_folder = in_process ? host_.result_folder() : folder_peminta(st.sender);
        const QString &target = *st.result_folder;
        if (usable && !ctx.rows_in_file && !save_memtable_file(target + name, data, &error)) throw ExecError(error);
        if (in_process) st.pending.push_back({true, reply::getting_data_ok});
        export_query_result(ctx, names, target);
        return;
    }
    if (st.format == result_format::json) {
        if (usable) write_text(folder + name + ".json", dataset_to_json(data));
    } else if (st.format == result_format::ajaxjson) {
        if (usable) {
            st.found_rows = ctx.scalar(QStringLiteral("SELECT FOUND_ROWS()"));
            write_text(folder + name + ".json", dataset_to_datatables_json(data, st.found_rows));
        }
    } else if (st.format == result_format::jwebson) {
        if (usable) write_text(folder + name + ".jwebson", dataset_to_html_table(data));
    } else if (st.format == result_format::webseloption) {
        if (usable) write_text(folder + name + ".webseloption", dataset_to_select_options(data));
    } else {
        ctx.refuse(reply::format_error);
        return;
    }
    export_query_result(ctx, names, folder.chopped(1));
}

void Executor::export_query_result(ExecContext &ctx, const ResultNames &names, const QString &folder) {
    // The lookup tables of the names are the same for every statement of the
    // request: their files are written once.
    if (ctx.request.lookups_written) return;
    ctx.request.lookups_written = true;
    const QString &format = ctx.request.format;
    const QString base = folder.endsWith('/') ? folder : folder + "/";
    for (const QString &entry : names.lookup) {
        if (entry.isEmpty()) continue;
        const QString table = text_before_caret(entry);
        if (table.isEmpty()) continue;
        const QString order = text_after_caret(entry);
        // Table and order column come from the request: both must exist as named.
        if (!is_plain_identifier(table) || !ctx.table_exists(table))
            throw ExecError("Table '" + table + "' doesn't exist");
        QString sql = "select * from " + table;
        if (!order.isEmpty()) {
            auto known = ctx.request.schema->columns.constFind(table);
            if (known == ctx.request.schema->columns.cend()) {
                DbResult cols;
                ctx.query("show columns from " + table, cols);
                QStringList names_of_table;
                for (size_t i = 0; i < cols.rows.size(); ++i) names_of_table << cols.text(i, 0).toLower();
                known = ctx.request.schema->columns.insert(table, names_of_table);
            }
            if (!is_plain_identifier(order) || !known->contains(order.toLower()))
                throw ExecError("Unknown column '" + order + "' in 'order clause'");
            sql += " order by " + order;
        }
        QString error;
        bool ok = true;
        if (format != result_format::json && format != result_format::ajaxjson &&
            format != result_format::jwebson && format != result_format::webseloption) {
            // Each row goes to the file as it is read, so a large table is held once.
            ctx.check_size(sql);
            LookupFileSink sink(base + table);
            if (!db_.query_rows(sql, sink) && !sink.failed()) throw db_error(db_);
            ok = sink.finish(&error);
        } else {
            DbResult rows;
            ctx.query(sql, rows);
            MemTableData data = memtable_from_result(std::move(rows));
            if (data.rows.empty() && !data.fields.empty()) data.rows.push_back(empty_lookup_row(data.fields.size()));
            if (format == result_format::json)
                ok = save_text_to_file(base + table + ".json", dataset_to_json(data), &error);
            else if (format == result_format::ajaxjson)
                ok = save_text_to_file(base + table + ".json",
                                       dataset_to_datatables_json(data, ctx.request.found_rows), &error);
            else if (format == result_format::jwebson)
                ok = save_text_to_file(base + table + ".jwebson", dataset_to_html_table(data), &error);
            else
                ok = save_text_to_file(base + table + ".webseloption", dataset_to_select_options(data), &error);
        }
        if (!ok) throw ExecError(error);
    }
}
