#include "link/numbering.h"

#include "base/db.h"
#include "base/number_format.h"
#include "base/sql_quote.h"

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

// First column of the first row as text; empty when there is no row or it is NULL.
bool first_text(Db &db, const QString &sql, QString &out, QString &error) {
    DbResult r;
    if (!db.query(sql, r)) {
        error = db.error_text();
        return false;
    }
    out = r.text(0, 0);
    return true;
}

bool has_row(Db &db, const QString &sql, bool &found, QString &error) {
    DbResult r;
    if (!db.query(sql, r)) {
        error = db.error_text();
        return false;
    }
    found = !r.rows.empty();
    return true;
}

bool read_prefix(Db &db, const QString &column, QString &prefix, QString &error) {
    return first_text(db, "select " + column + " from setup_perusahaan", prefix, error);
}

// The greatest kode of a document table in text order, as a running number.
bool last_number_of_table(Db &db, const QString &table, qint64 &last, QString &error) {
    QString kode;
    if (!first_text(db, "select kode from " + table + " order by kode DESC limit 0,1", kode, error))
        return false;
    last = running_number_of(kode);
    return true;
}

bool in_transaction(Db &db) {
    unsigned int status = 0;
    if (!db.handle() || mariadb_get_infov(db.handle(), MARIADB_CONNECTION_SERVER_STATUS, &status) != 0)
        return true;  // unknown: take the careful path
    return status & SERVER_STATUS_IN_TRANS;
}

// Moves from last + 1 upwards past every number that is reserved or saved and
// reserves the first free one.
//
// The reservation table is read before the document table: a save inserts the
// document and drops its reservation in one commit, so a code being saved is seen
// in one of the two. The insert is the atomic step: when another till reserved
// the same candidate in the meantime, the unique key refuses it and the loop moves
// on.
IssuedCode reserve_next(Db &db, const CodeKind &kind, const QString &prefix, qint64 last,
                        const QDate &today) {
    IssuedCode out;
    const bool own_transaction = !in_transaction(db);
    for (qint64 n = last + 1;; ++n) {
        const QString code = compose_document_code(prefix, today, n);
        const QString key = sql_value(code);
        bool taken = false;
        if (!has_row(db, "select kode from " + kind.reservation_table + " where kode=" + key + " limit 0,1",
                     taken, out.error))
            return out;
        if (taken) continue;
        if (!has_row(db, "select kode from " + kind.document_table + " where kode=" + key + " limit 0,1",
                     taken, out.error))
            return out;
        if (taken) continue;

        QString insert;
        if (kind.reservation_table == "request_faktur_penjualan")
            insert = "insert into request_faktur_penjualan (kode,tanggal,operator,hid) values (" + key +
                     "," + sql_value(today.toString("yyyy-MM-dd")) + "," + sql_value(kind.operator_name) +
                     "," + sql_value("P2P") + ")";
        else
            insert = "insert into request values (" + key + ")";
        if (!db.exec(insert)) {
            if (db.error_number() == kDuplicateKey) continue;
            // Two tills racing for a code whose reservation was just dropped can
            // deadlock on the key; the server undoes the loser's statement. Alone
            // that statement is all there was, so the next number is tried; inside
            // a caller's transaction everything was undone and the caller must know.
            if (own_transaction && (db.error_number() == kDeadlock || db.error_number() == kLockWaitTimeout))
                continue;
            out.error = db.error_text();
            return out;
        }
        // Inside a caller's transaction our reads may come from an older snapshot:
        // a till may have reserved and saved this very code since. The insert
        // waited for any such save to commit, and a locking read sees the latest
        // committed rows.
        if (!has_row(db, "select kode from " + kind.document_table + " where kode=" + key +
                             " limit 0,1 lock in share mode",
                     taken, out.error))
            return out;
        if (!taken) {
            out.code = code;
            return out;
        }
        if (!db.exec("delete from " + kind.reservation_table + " where kode=" + key)) {
            out.error = db.error_text();
            return out;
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
    if (!kinds.contains({table, prefix_column}))
        return failed("Jenis dokumen tidak dikenal: " + table);
    QString prefix, error;
    qint64 last = 0;
    if (!read_prefix(db, prefix_column, prefix, error) || !last_number_of_table(db, table, last, error))
        return failed(error);
    return reserve_next(db, {table, "request", {}}, prefix, last, today);
}

IssuedCode next_sales_invoice_code(Db &db, const QString &operator_name, const QDate &today) {
    QString prefix, last_saved, error;
    if (!read_prefix(db, "kd_penjualan_toko", prefix, error) ||
        !first_text(db, "select faktur from faktur_terakhir where tanggal=" +
                            sql_value(today.toString("yyyy-MM-dd")),
                    last_saved, error))
        return failed(error);
    const qint64 last = last_saved == "0" ? 0 : running_number_of(last_saved);
    return reserve_next(db, {"penjualan", "request_faktur_penjualan", operator_name}, prefix, last, today);
}

IssuedCode next_purchase_code(Db &db, const QDate &today) {
    QString prefix, error;
    if (!read_prefix(db, "kd_pembelian", prefix, error)) return failed(error);
    return reserve_next(db, {"pembelian", "request", {}}, prefix, 0, today);
}

IssuedCode next_stock_correction_code(Db &db, const QDate &today) {
    QString prefix, error;
    qint64 last = 0;
    if (!read_prefix(db, "kd_penyesuaian_stok", prefix, error) ||
        !last_number_of_table(db, "koreksi", last, error))
        return failed(error);
    return reserve_next(db, {"koreksi", "request", {}}, prefix, last, today);
}

IssuedCode next_payment_code(Db &db, const QString &table, const QDate &today) {
    if (table != "piutang" && table != "hutang") return failed("Jenis pembayaran tidak dikenal: " + table);
    QString prefix, error;
    qint64 last = 0;
    if (!read_prefix(db, "kd_bayar_" + table, prefix, error) || !last_number_of_table(db, table, last, error))
        return failed(error);
    return reserve_next(db, {table, "request", {}}, prefix, last, today);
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
