// Statements of a receivable payment shared by the payment form and the giro editor.
#pragma once

#include "base/money.h"

#include <QStringList>
#include <vector>

// Takes the amount paid off an invoice's open amount (column "piutang" of a sale, or
// "hutang" of a purchase when payables) and sets that invoice's settled flag from
// what is left. Only the invoice paid changes its flag. The server first reads the
// invoice again with its lock and refuses the whole payment when the invoice is not
// the partner's (customer, or supplier when payables) or owes less than is paid now.
QStringList pelunasan_faktur(const QString &faktur, Money bayar, const QString &mitra, bool hutang = false);
// Takes the amount paid off the customer's receivable balance.
QString kurangi_saldo_piutang(const QString &pelanggan, Money bayar);

// One payment as the payment form stores it: the header, and for each invoice row its
// settlement, its item row and the partner's balance; then the cash and the release
// of the reserved code.
struct BarisPembayaran {
    QString faktur, tanggal;  // tanggal: as the grid shows it
    Money jumlah, retur, bayar;  // open amount plus returns, returns, paid now
};
struct Pembayaran {
    QString kode, tanggal;  // tanggal "yyyy-MM-dd"
    QString mitra, alamat, kode_kas, keterangan, operator_;
    bool hutang = false;  // payables: the purchase's open amount, cash out
    Money total;
    std::vector<BarisPembayaran> baris;
};
QStringList batch_pembayaran(const Pembayaran &p);
