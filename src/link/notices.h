// Customer notices that the executor leaves in the outbox table `pesan` for the
// message gateway: "package shipped" when a sale's courier and tracking number are
// stored, "payment received" when a new sale is stored. Written with the statement
// that calls for them, inside its request's transaction.
#pragma once

#include <QString>

class CommandRegistry;
struct ExecContext;

// "08..." or "628..." (a "+62" read as "62"), digits only.
bool is_phone_number(const QString &text);
// The text before its first ",", without blanks.
QString remove_blanks(const QString &text);

// write=false: whether the statement calls for a notice (asked before it runs);
// write=true: writes the notice (after it ran). Database errors throw ExecError.
bool notify_shipping_payment(ExecContext &ctx, bool write);

void register_customer_notices(CommandRegistry &registry);
