// Payments decided on what is stored when they are written. A payment's save carries,
// in front of each invoice it pays, a guard word that reads the invoice again with
// its row lock inside the request's transaction: a second workstation paying the same
// invoice waits there until the first commits, and is then refused when what it pays
// is more than the invoice owes now. A giro cleared is first checked to be still
// waiting. A payment's delete locks its header first, so only one of two deletes at
// once finds it and takes its effects back.
//
//   UPDATE CEK_SISA_FAKTUR "<PIUTANG|HUTANG>","<invoice>","<paid>","<customer|supplier>"
//   UPDATE CEK_GIRO_MENUNGGU "<giro id>"
//
// A refusal tells the person why (reply::alasan) and rolls the whole request back.
#pragma once

#include "link/executor_context.h"

#include <QString>

class CommandRegistry;

void register_payment_guard_commands(CommandRegistry &registry);

// The guard statements, as a payment's save writes them.
QString guard_open_invoice(bool hutang, const QString &invoice, const QString &paid_sql, const QString &partner);
QString guard_waiting_giro(const QString &giro_id);

// The payment of receivables under code, read with its row lock; false when it is not
// stored (deleted meanwhile, or never saved).
bool lock_payment(ExecContext &ctx, const QString &code);
// Refuses the delete of a payment that is no longer stored, saying so.
void refuse_payment_gone(ExecContext &ctx, const QString &code);
