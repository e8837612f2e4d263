// Posting engine: the balance adjusters and the reversing deletes of sales,
// purchases and payments of receivables.
//
// Every balance change is one relative UPDATE ("saldo=saldo-150000"); the amount
// is a Money written as a plain SQL number, never a value read earlier. None of
// these routines opens or ends a transaction: the executor runs them inside the
// request's transaction, and a failing statement throws PostingError so that the
// whole request is rolled back and nothing is left half-reversed.
#pragma once

#include "base/money.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <stdexcept>

class Db;
struct DbResult;

// A statement of a posting routine failed (or a value read could not be used).
// number is the server's error number, 0 for a refusal of our own.
class PostingError : public std::runtime_error {
public:
    PostingError(const QString &text, unsigned number = 0)
        : std::runtime_error(text.toStdString()), text_(text), number_(number) {}
    const QString &text() const { return text_; }
    unsigned number() const { return number_; }

private:
    QString text_;
    unsigned number_;
};

// Process-wide switches, set at start-up and changed by no screen.
extern bool catat_posting;              // write the posting journal (off)
extern bool opsi_harga_terakhir;        // purchases update cost and last price (on)
extern bool opsi_harga_terakhir_hapus;  // restocking a deleted sale updates cost (off)

// Receives log lines of the posting engine (a missing expiry batch, a serial
// number removed). The executor points it at its log; unset, lines are dropped. Each
// thread has its own: two executors may post at once.
extern thread_local std::function<void(const QString &)> posting_log_sink;

// Sees every statement the engine sends, in order (for measurements).
extern std::function<void(const QString &)> posting_statement_observer;

// One statement of the engine; a failure throws PostingError.
void posting_exec(Db &db, const QString &sql);
DbResult posting_query(Db &db, const QString &sql);

// --- Balance adjusters: sign is '+' or '-'. A key that matches no row changes nothing.
void adjust_voucher_balance(Db &db, const QString &voucher, Money amount, char sign);
void adjust_customer_savings(Db &db, const QString &customer, Money amount, char sign);
void adjust_cash_balance(Db &db, const QString &cash_account, Money amount, char sign);
void adjust_customer_receivable(Db &db, const QString &customer, Money amount, char sign);
void adjust_branch_receivable(Db &db, const QString &branch, Money amount, char sign);
void adjust_member_receivable(Db &db, const QString &card_id, Money amount, char sign);
void adjust_supplier_receivable(Db &db, const QString &supplier, Money amount, char sign);
// Also writes one historipoint row: a positive signed amount as debit, else as credit.
void adjust_member_points(Db &db, const QString &card_id, Money points, char sign,
                          const QString &transaction, const QString &document,
                          const QDateTime &when);
void adjust_employee_points(Db &db, const QString &employee_name, Money points, char sign);
void adjust_canvas_sold(Db &db, const QString &canvas_document, const QString &item, char sign,
                        Money quantity);
void adjust_giro_deposit(Db &db, const QString &giro_id, Money amount, char sign,
                         bool both_columns);

// Posting journal: one postingtrx row when catat_posting is on and the kind word
// is known ("INPUT BARANG", "HAPUS BARANG", "INPUT HEADER JUAL", "INPUT ITEM JUAL",
// "DELETE TRX JUAL", "INPUT SEMUA BARANG").
void log_posting(Db &db, const QString &code, const QString &kind_word);

// The stock column a location names: "toko" or "gudang"; empty or zero means
// "toko". Any other location throws: it must never become part of a statement.
QString stock_column(const QString &location);

// Adds (sign '+') or removes (sign '-') quantity of an item at a stock location,
// and of each component of a service item; with price_update (and one of the two
// switches on) recomputes the cost: the last price for method "LIFO", otherwise
// the moving average rounded to two decimals with its remainder in sisa_average.
// Empty codes and "__PA_KET__" change nothing.
void update_item_cost_and_stock(Db &db, const QString &item, Money unit_cost, Money quantity,
                                char sign, bool price_update, const QString &location,
                                const QString &supplier, Money line_value);

// Takes a deleted purchase line off its expiry batch. A batch that does not exist
// is logged, never created.
void reverse_expired_batches(Db &db, const QString &expiry_date, const QString &item,
                             Money quantity, char sign);
// Removes a serial number from table ("serialnumber" or "temp_serialnumber") and,
// for serialnumber, records the removal in historiserial under user_name.
void reverse_serial_numbers(Db &db, const QString &item, const QString &serial,
                            const QString &table, const QString &user_name);
void log_serial_history(Db &db, const QString &item, const QString &document,
                        const QString &serial, const QString &transaction,
                        const QString &before, const QString &after, const QString &partner,
                        const QString &note, const QString &user_name);

// Reversing deletes. Each reads the document and takes back its effects, then
// removes its rows. A code with no document changes no balance.
void delete_sale(Db &db, const QString &code, bool with_instalments);
void delete_canvas_sale(Db &db, const QString &code);
// user_name: this workstation's relay user, written into the serial history.
void delete_purchase(Db &db, const QString &code, const QString &user_name);
// True (as SQL) when the row of `piutang` named by the table or alias is the payment
// that clearing an incoming giro wrote. The cleared giro is the money's movement
// into its account; such a payment moves no cash of its own, also where an earlier
// version stamped the row with the account.
QString is_giro_clearing_payment(const QString &payment);
// A select of one row: the ids of the incoming giros not yet cleared that pay the
// sale, ", " between them (empty when none waits), and what they pay on it. Such a
// giro is a payment on its way, which the sale must outlive.
QString waiting_giro_query(const QString &sale);
// A select of one value: the sale whose own down payment the payment is (the "DP" or
// "DPA" row and the sale's code that the sale's save wrote), empty when it is none. Such
// a payment goes and comes back with its sale, never alone.
QString own_down_payment_sale_query(const QString &payment);
// kind "piutang": a payment of receivables (the only kind the executor deletes). The
// payment a giro's clearing wrote takes the clearing with it: the giro's money out of
// its account and the giro waiting again.
void delete_payment(Db &db, const QString &code, const QString &kind = "piutang");
void reverse_payment_items(Db &db, const QString &invoice, Money amount, char sign,
                           const QString &kind = "piutang");
