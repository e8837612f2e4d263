// The payments already recorded against a stored sale or purchase. A document saved
// again keeps them and owes only the rest; cash cannot pay a paid part twice, and a
// paid document is not deleted.
#pragma once

#include "base/money.h"

#include <QString>
#include <optional>

class QWidget;

struct PembayaranDokumen {
    QString kode;  // the payments' codes, ", " between them; empty when none
    Money jumlah;  // what they paid on this document
};

// Nothing when the lookup failed: unread, the payments cannot be told absent. The
// down payments a sale's own save writes ("DP", "DPA" and the code) are not among a
// sale's payments: they go and come back with the sale.
std::optional<PembayaranDokumen> pembayaran_penjualan(const QString &kode, QWidget *lock_control = nullptr);
std::optional<PembayaranDokumen> pembayaran_pembelian(const QString &kode, QWidget *lock_control = nullptr);
// The incoming giros naming the sale that are not cleared yet: payments on their way,
// by id, with what they pay on it.
std::optional<PembayaranDokumen> giro_menunggu_penjualan(const QString &kode, QWidget *lock_control = nullptr);
// The sale whose own down payment ("DP" or "DPA" and its code) the payment is: empty
// when it is none; nothing when the lookup failed.
std::optional<QString> penjualan_uang_muka(const QString &kode_bayar, QWidget *lock_control = nullptr);
