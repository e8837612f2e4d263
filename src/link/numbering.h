// New document codes, issued on the database side and reserved until the screen
// that asked for one saves its document or closes unsaved (the screens delete the
// reservation row themselves).
//
// A code is the kind's prefix from setup_perusahaan, "-", the day as ddmmyy and
// the running number padded to three digits (1000 and above written in full).
// Reservation is atomic: the reservation tables carry a unique key on kode, and a
// candidate whose insert hits that key is skipped like any other taken number, so
// two tills (two connections, two processes) never get one code.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

class Db;

// The outcome of one issue: the code, or the database error that stopped it (then
// nothing was reserved).
struct IssuedCode {
    QString code;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// prefix + "-" + ddmmyy + number padded with "0" to three digits.
QString compose_document_code(const QString &prefix, const QDate &day, qint64 number);

// The running number of an existing code: its characters from the 11th to the end
// as a whole number; 0 when the code is shorter or that text is no whole number.
qint64 running_number_of(const QString &code);

// Expenses, other income and cash transfers: table "pengeluaran", "pemasukan" or
// "mutasikas" with prefix column "kd_pengeluaran", "kd_pemasukan" or
// "kd_mutasi_kas"; any other pair is refused. Continues from the greatest of the
// table's codes under the kind's prefix (text order), whatever their day, else
// from 1; reserved in `request`.
IssuedCode next_document_code(Db &db, const QString &table, const QString &prefix_column,
                              const QDate &today = QDate::currentDate());

// Sales invoices: continues from today's row of faktur_terakhir (the last saved
// invoice), else from 1; reserved in `request_faktur_penjualan` under operator_name.
IssuedCode next_sales_invoice_code(Db &db, const QString &operator_name,
                                   const QDate &today = QDate::currentDate());

// Purchases: every request starts at 1 and moves past taken numbers.
IssuedCode next_purchase_code(Db &db, const QDate &today = QDate::currentDate());

// Stock corrections: continues from the greatest code of `koreksi` under its prefix.
IssuedCode next_stock_correction_code(Db &db, const QDate &today = QDate::currentDate());

// Payments: table "piutang" (receivables) or "hutang" (payables), prefix column
// "kd_bayar_" + table; continues from the greatest payment code of the table,
// whatever its day (a sale's down-payment rows there are no payment codes).
IssuedCode next_payment_code(Db &db, const QString &table,
                             const QDate &today = QDate::currentDate());

// Running number of the posting journal: the greatest kode of postingtrx moved on
// past taken numbers (so a non-empty journal yields its greatest + 1, an empty one
// 0). nullopt on a database error (left in db).
std::optional<quint64> next_posting_code(Db &db);
