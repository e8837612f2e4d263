// The delete and update command words: a document deleted by the executor takes
// its effects on stock, cash and balances back with it; a sale line deleted or
// changed, or a sale delivered later, moves the shop stock.
//
// The word handlers check the rights and the document and then run the routines
// below (and those of link/posting.h) inside the request's transaction; the reply
// is given only after everything has run.
#pragma once

#include "base/money.h"

#include <QString>

class CommandRegistry;
class Db;

// Installs the handlers of the delete and update words.
void register_delete_commands(CommandRegistry &registry);

// The cash account the expense was paid from gets its amount back; the expense goes.
void delete_expense(Db &db, const QString &code);
// The account the money left gets it back, the one it reached gives it up.
void delete_cash_transfer(Db &db, const QString &code);

// Shop stock of an invoice's items from its delivered lines (base units): Return
// puts it back, Take takes it off. A line change is made between the two.
void return_sale_stock(Db &db, const QString &invoice);
void take_sale_stock(Db &db, const QString &invoice);

void delete_sale_line(Db &db, const QString &invoice, const QString &line_no, const QString &item);
void change_sale_line_quantity(Db &db, const QString &invoice, const QString &line_no,
                               const QString &item, Money quantity);
// Goods of a sale handed over later: delivered quantities become the ordered ones,
// the stock follows and profit rows are written for the lines.
void deliver_sale(Db &db, const QString &invoice);
