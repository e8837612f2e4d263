#include "link/numbering.h"

#include "base/db.h"
#include "base/number_format.h"
#include "base/sql_quote.h"

#include <QSet>
#include <algorithm>
#include <mysql.h>

namespace {

constexpr unsigned kDuplicateKey = 1062;     // ER_DUP_ENTRY
constexpr unsigned kLockWaitTimeout = 1205;  // ER_LOCK_WAIT_TIMEOUT
constexpr unsigned kDeadlock = 1213;         // ER_LOCK_DEADLOCK

// What distinguishes one kind of document code from another.
struct CodeKind {
    QString document_table;     // the saved documents
    QString reservation_table;  // "request" or "request_faktur_penjualan"
    QString operator_name;      // only for request_faktur_penjualan
};

bool in_transaction(Db &db) {
    unsigned int status = 0;
    if (!db.handle() || mariadb_get_infov(db.handle(), MARIADB_CONNECTION_SERVER_STATUS, &status) != 0)
        return true;  // unknown: take the careful path
    return status & SERVER_STATUS_IN_TRANS;
}

// Runs the statements of one issue. A statement that loses a lock race to another
// till (deadlock, lock wait timeout) is undone by the server: on its own it is all
// that was undone and is run again; inside a caller's transaction everything was
// undone and the caller has to know.
class Session {
public:
    explicit Session(Db &db) : db_(db), alone_(!in_transaction(db)) {}

    bool query(const QString &sql, DbResult &out) {
        for (int attempt = 0;; ++attempt) {
            if (db_.query(sql, out)) return true;
            const unsigned e = db_.error_number();
            if (!alone_ || (e != kDeadlock && e != kLockWaitTimeout) || attempt == 20) {
                error_ = db_.error_text();
                return false;
            }
        }
    }
    bool exec(const QString &sql) {
        DbResult ignored;
        return query(sql, ignored);
    }
    // Once, without running it again: true when it went through; false with
    // *lost_race set when it lost a lock race that undid nothing but itself.
    bool exec_once(const QString &sql, bool *lost_race) {
        *lost_race = false;
        if (db_.exec(sql)) return true;
        const unsigned e = db_.error_number();
        *lost_race = alone_ && (e == kDeadlock || e == kLockWaitTimeout);
        error_ = db_.error_text();
        return false;
    }
    // First column of the first row as text; empty when there is no row or it is NULL.
    bool first_text(const QString &sql, QString &out) {
        DbResult r;
        if (!query(sql, r)) return false;
        out = r.text(0, 0);
        return true;
    }
    bool alone() const { return alone_; }
    unsigned error_number() const { return db_.error_number(); }
    unsigned long long affected_rows() const { return db_.affected_rows(); }
    const QString &error() const { return error_; }

    // The session's isolation level: whether a locking read of a missing key also
    // locks the gap where it would go. The variable is tx_isolation on MariaDB 10.x
    // and transaction_isolation on MySQL 8 (which no longer knows the old name);
    // SHOW VARIABLES lists whichever the server has, and both servers answer it.
    bool read_isolation() {
        DbResult r;
        if (!query("show session variables where variable_name in "
                   "('tx_isolation','transaction_isolation')",
                   r))
            return false;
        const QString level = r.text(0, 1);
        gap_locks_ = level == QLatin1String("REPEATABLE-READ") || level == QLatin1String("SERIALIZABLE");
        return true;
    }
    bool gap_locks() const { return gap_locks_; }

private:
    Db &db_;
    bool alone_;
    bool gap_locks_ = false;
    QString error_;
};


// The kind's prefix (column of setup_perusahaan), and with it in the same round trip
// the value of the one-value select also, when given; then the session's isolation.
// Each is the first row's; the select has no table of its own, so it always answers.
bool read_prefix(Session &s, const QString &column, QString &prefix, const QString &also = {},
                 QString *also_value = nullptr) {
    DbResult r;
    QString sql = "select (select " + column + " from setup_perusahaan limit 0,1)";
    if (!also.isEmpty()) sql += ",(" + also + " limit 0,1)";
    if (!s.query(sql, r)) return false;
    prefix = r.text(0, 0);
    if (also_value) *also_value = r.text(0, 1);
    return s.read_isolation();
}

// The kind's prefix and the greatest running number of its codes: the greatest kode
// in text order that begins with the prefix, whatever its day. Other rows of the
// table (a sale's down payment stands in `piutang` under "DP" and the sale's code)
// are no codes of the kind. Past 999 text order no longer follows the number
// ("...999" comes after "...1000"), so the counters of that kode's day are then
// followed width by width: within one width text order is number order, and the
// greatest code of a width is one backward step through the key (past the day's
// shorter codes that sort above it, never the whole day). A wider counter is looked
// for once the narrower width is full (...999, ...9999) or the wider one has begun
// (its first number, 1000, 10000..., is taken).
bool prefix_and_last_number(Session &s, const QString &prefix_column, const QString &table, QString &prefix,
                            qint64 &last) {
    if (!read_prefix(s, prefix_column, prefix)) return false;
    QString kode;
    if (!s.first_text("select kode from " + table + " where kode like " + sql_value(like_escape(prefix + "-") + "%") +
                          " order by kode DESC limit 0,1",
                      kode))
        return false;
    last = running_number_of(kode);
    if (last < 999) return true;
    const QString stem = kode.left(10);
    const auto first_of_width = [&](qsizetype width) { return stem + "1" + QString(width - 1, '0'); };
    const auto full = [](qint64 n) { return QString::number(n + 1).size() > QString::number(n).size(); };
    qsizetype width = QString::number(last).size() + 1;  // the width looked at next
    bool begun = full(last);
    DbResult r;
    for (;;) {
        const QString first = first_of_width(width), after = first_of_width(width + 1);
        if (first.size() > 25) return true;  // no kode column holds more
        // The width's greatest code, and whether the width after it has begun.
        QString probe = "(select kode from " + table + " where kode like " + sql_value(like_escape(stem) + "%") +
                        " and char_length(kode)=" + QString::number(first.size());
        if (!begun) probe += " and exists(select 1 from " + table + " where kode=" + sql_value(first) + ")";
        probe += " order by kode DESC limit 0,1) union all (select kode from " + table + " where kode=" +
                 sql_value(after) + ")";
        if (!s.query(probe, r)) return false;
        bool after_taken = false;
        for (size_t i = 0; i < r.rows.size(); ++i) {
            const QString code = r.text(i, 0);
            if (code.size() == after.size())
                after_taken = true;
            else
                last = std::max(last, running_number_of(code));
        }
        if (after_taken) {
            last = std::max(last, running_number_of(after));
        } else if (!full(last) || QString::number(last).size() != width) {
            return true;
        }
        ++width;
        begun = true;
    }
}

// The codes among candidates that are reserved or saved. One statement, so that it
// reads both tables at one moment: a save inserts the document and drops its
// reservation in one commit, so a code being saved shows in one of the two.
// Inside a caller's transaction a plain read sees the snapshot taken at its first
// read, often before it waited for a lock (a sale's save waits for faktur_terakhir);
// a locking read sees what other tills reserved and saved meanwhile.
bool read_taken(Session &s, const CodeKind &kind, const QStringList &candidates, QSet<QString> &taken) {
    QStringList values;
    for (const QString &c : candidates) values << sql_value(c);
    const QString in = " where kode in (" + values.join(',') + ")";
    const QString lock = s.alone() ? QString() : QStringLiteral(" lock in share mode");
    DbResult r;
    if (!s.query("(select kode from " + kind.reservation_table + in + lock + ") union all (select kode from " +
                     kind.document_table + in + lock + ")",
                 r))
        return false;
    for (size_t i = 0; i < r.rows.size(); ++i) taken.insert(code_key(r.text(i, 0)));
    return true;
}

// The first number after last whose code is neither reserved nor saved, reserved.
//
// Past the first candidate, candidates are looked up a few at a time, the next few
// twice as many, so that a long run of taken codes (many tills at once, or a walk
// from 1 over a busy day) stays a few statements. The insert is the atomic step: a
// candidate another till reserved meanwhile is refused by the unique key and the
// walk moves on.
IssuedCode reserve_next(Session &s, const CodeKind &kind, const QString &prefix, qint64 last,
                        const QDate &today) {
    IssuedCode out;
    // On its own, the number after the greatest saved one is usually free: it is
    // tried at once. Inside a save the other tills' codes reserved while this one
    // waited lie just above it, as many as there are tills: they are looked up first.
    bool look_up = last == 0 || !s.alone();
    qint64 from = last + 1, window = !s.alone() ? 32 : look_up ? 4 : 1;
    for (;; from += window, window = look_up ? std::min<qint64>(window * 2, 1024) : 4, look_up = true) {
        QStringList candidates;
        for (qint64 n = from; n < from + window; ++n) candidates << compose_document_code(prefix, today, n);
        QSet<QString> taken;
        if (look_up && !read_taken(s, kind, candidates, taken)) {
            out.error = s.error();
            return out;
        }
        for (const QString &code : candidates) {
            if (taken.contains(code_key(code))) continue;
            const QString key = sql_value(code);
            QString row;
            if (kind.reservation_table == "request_faktur_penjualan")
                row = key + "," + sql_value(today.toString("yyyy-MM-dd")) + "," + sql_value(kind.operator_name) +
                      "," + sql_value("P2P");
            else
                row = key;
            const QString columns = kind.reservation_table == "request_faktur_penjualan"
                                        ? QStringLiteral(" (kode,tanggal,operator,hid)")
                                        : QString();
            // The lookup above may be older than a save: a till may have reserved and
            // saved this very code since (and, inside a caller's transaction, the
            // lookup reads an older snapshot). A locking read sees the latest committed
            // rows and waits for a save under way.
            const QString saved_read =
                "select kode from " + kind.document_table + " where kode=" + key + " limit 0,1 lock in share mode";
            // Where that read of a code not saved also locks the gap the code would go
            // in, no till can save the code until the reservation is in: the two go in
            // one statement, which reserves nothing when the code is saved.
            const bool at_once = s.gap_locks();
            const QString insert = at_once ? "insert into " + kind.reservation_table + columns + " select " + row +
                                                 " from dual where not exists (" + saved_read + ")"
                                           : "insert into " + kind.reservation_table + columns + " values (" +
                                                 row + ")";
            // Tills racing for one candidate can deadlock on its key; the loser moves
            // on as it does when the key is already there.
            bool lost_race = false;
            if (!s.exec_once(insert, &lost_race)) {
                if (lost_race || s.error_number() == kDuplicateKey) continue;
                out.error = s.error();
                return out;
            }
            if (at_once) {
                if (s.affected_rows() == 0) continue;  // saved meanwhile
                out.code = code;
                return out;
            }
            // Otherwise the read follows the insert, which waited for any save of
            // the code to commit.
            DbResult saved;
            if (!s.query(saved_read, saved)) {
                out.error = s.error();
                return out;
            }
            if (saved.rows.empty()) {
                out.code = code;
                return out;
            }
            if (!s.exec("delete from " + kind.reservation_table + " where kode=" + key)) {
                out.error = s.error();
                return out;
            }
        }
    }
}

IssuedCode failed(const QString &error) {
    IssuedCode out;
    out.error = error;
    return out;
}

}  // namespace

QString compose_document_code(const QString &prefix, const QDate &day, qint64 number) {
    return prefix + "-" + day.toString("ddMMyy") + QString::number(number).rightJustified(3, '0');
}

qint64 running_number_of(const QString &code) {
    bool ok = false;
    const qint64 n = strip_thousand_separators(code.mid(10)).toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

IssuedCode next_document_code(Db &db, const QString &table, const QString &prefix_column,
                              const QDate &today) {
    // Both names go into statements: only the three known pairs pass.
    static const QList<QPair<QString, QString>> kinds = {
        {"pengeluaran", "kd_pengeluaran"}, {"pemasukan", "kd_pemasukan"}, {"mutasikas", "kd_mutasi_kas"}};
    if (!kinds.contains({table, prefix_column})) return failed("Jenis dokumen tidak dikenal: " + table);
    Session s(db);
    QString prefix;
    qint64 last = 0;
    if (!prefix_and_last_number(s, prefix_column, table, prefix, last)) return failed(s.error());
    return reserve_next(s, {table, "request", {}}, prefix, last, today);
}

IssuedCode next_sales_invoice_code(Db &db, const QString &operator_name, const QDate &today) {
    Session s(db);
    QString prefix, last_saved;
    if (!read_prefix(s, "kd_penjualan_toko", prefix,
                     "select faktur from faktur_terakhir where tanggal=" + sql_value(today.toString("yyyy-MM-dd")),
                     &last_saved))
        return failed(s.error());
    const qint64 last = last_saved == "0" ? 0 : running_number_of(last_saved);
    return reserve_next(s, {"penjualan", "request_faktur_penjualan", operator_name}, prefix, last, today);
}

IssuedCode next_purchase_code(Db &db, const QDate &today) {
    Session s(db);
    QString prefix;
    if (!read_prefix(s, "kd_pembelian", prefix)) return failed(s.error());
    return reserve_next(s, {"pembelian", "request", {}}, prefix, 0, today);
}

IssuedCode next_stock_correction_code(Db &db, const QDate &today) {
    Session s(db);
    QString prefix;
    qint64 last = 0;
    if (!prefix_and_last_number(s, "kd_penyesuaian_stok", "koreksi", prefix, last))
        return failed(s.error());
    return reserve_next(s, {"koreksi", "request", {}}, prefix, last, today);
}

IssuedCode next_payment_code(Db &db, const QString &table, const QDate &today) {
    if (table != "piutang" && table != "hutang") return failed("Jenis pembayaran tidak dikenal: " + table);
    Session s(db);
    QString prefix;
    qint64 last = 0;
    if (!prefix_and_last_number(s, "kd_bayar_" + table, table, prefix, last))
        return failed(s.error());
    return reserve_next(s, {table, "request", {}}, prefix, last, today);
}

std::optional<quint64> next_posting_code(Db &db) {
    DbResult r;
    if (!db.query("select kode from postingtrx order by kode DESC limit 0,1", r)) return std::nullopt;
    quint64 candidate = r.text(0, 0).toULongLong();
    for (;;) {
        if (!db.query("select kode from postingtrx where kode=" + QString::number(candidate), r))
            return std::nullopt;
        if (r.rows.empty()) return candidate;
        ++candidate;
    }
}
