// The data module's small document, balance and rights functions: reading the
// value results of the last request and running fixed statements on documents and
// balances through the request engine. Every batch of statements goes as one
// request, so the executor runs it in one transaction.
#pragma once

#include "base/money.h"

#include <QString>
#include <QStringList>

class QWidget;

// Value number index of the last "SQL_RESULT" reply; "" past the end, for a
// negative index and for the value "0".
QString sql_result_value(int index);
// Value number index of the last "LAPORAN_SQL" reply; "0" past the end or negative.
QString report_result_value(int index);
// The row count of the first result of the last request.
QString report_result_first();

// Asks the server whether the logged-in user holds the right column; explains a
// refusal in an error box.
bool authorise_user(const QString &right_column);

// Removes the sales-invoice reservation of an unsaved sale.
void delete_invoice_reservation(const QString &invoice_code, QWidget *lock_control);
// Removes the reservation of an unsaved expense, purchase or payment code.
void delete_code_reservation(const QString &code, QWidget *lock_control);

// The price after the item's purchase discounts ("DISKON (%)" compounding,
// "CASHBACK" a fixed amount), as plain number text. lock_control is the purchase
// form that asks.
QString purchase_discount_text(const QString &invoice, const QString &item,
                               const QString &price_text, QWidget *lock_control);

// Deletes a leasing payment and takes its fee and down payment back from the cash
// account that received them.
void delete_leasing_payment(const QString &code);
// The same as statements, for a request that writes the payment again.
QStringList leasing_payment_reversal(const QString &code);

// Changes a document's outstanding amount (column "hutang" of a purchase, else
// "piutang" of a sale) by sign ("+" or "-") and amount, then sets the settled flags
// of that table from the outstanding amounts. False when nothing was sent (a
// column, sign or amount that is not allowed) or the request failed.
bool set_settled_flags(const QString &code, const QString &amount, const QString &sign,
                       const QString &column);
// Kept for the payment form, which calls it; does nothing.
void settle_stub(const QString &code, const QString &text, int a, int b, const QString &kind);

// True, after an error box, when an uncleared giro other than giro_id uses the
// invoice. kind "HUTANG" (any case) looks at outgoing giro, else incoming.
bool giro_in_use(const QString &invoice, const QString &giro_id, const QString &kind);

// The item's shop stock summed over sizes and colours; 0 when there is none.
Money stock_by_size_colour(const QString &item_code);

// Due days of a payment term: "Custom" the typed days (empty or 0 gives 1), any other
// term its index in the list times 7.
int hari_tempo(const QString &bayar, const QStringList &daftar_bayar, const QString &hari);
