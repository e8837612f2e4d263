// Statements of a receivable payment shared by the payment form and the giro editor.
#pragma once

#include "base/money.h"

#include <QStringList>

// Takes the amount paid off an invoice's open amount (column "piutang" of a sale, or
// "hutang" of a purchase when payables) and sets that invoice's settled flag from
// what is left. Only the invoice paid changes its flag.
QStringList pelunasan_faktur(const QString &faktur, Money bayar, bool hutang = false);
// Takes the amount paid off the customer's receivable balance.
QString kurangi_saldo_piutang(const QString &pelanggan, Money bayar);
