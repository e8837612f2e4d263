// Guards of a sale's save that two tills on one database need: the save decides on
// the rows as stored at the moment it writes, inside its own transaction, and holds
// them locked until it commits, so a second till decides after the first.
//
// Codes are written as hex of their UTF-8 bytes.
// "SELECT VERSI_PENJUALAN#<code>": the mark of the sale as stored now (its header and
// lines), answered as a custom value; empty when no sale has the code. A reopened sale
// keeps the mark it was loaded with.
// "UPDATE CEK_VERSI_PENJUALAN#<mark>#<code>": refuses the request unless the sale is
// still stored as it was when it was loaded, telling whether it was changed or deleted.
// "UPDATE CEK_BATAS_PIUTANG#<table>#<amount>#<code>": refuses a credit sale that the
// buyer's receivable limit no longer allows, with the limit check's own message.
#pragma once

#include "base/money.h"

#include <QString>
#include <optional>

class CommandRegistry;
class Db;

namespace jaga_words {
inline const QString versi_penjualan = QStringLiteral("SELECT VERSI_PENJUALAN#");
inline const QString cek_versi_penjualan = QStringLiteral("UPDATE CEK_VERSI_PENJUALAN#");
inline const QString cek_batas_piutang = QStringLiteral("UPDATE CEK_BATAS_PIUTANG#");
}  // namespace jaga_words

void register_sale_guard_commands(CommandRegistry &registry);

// The mark of a sale as stored: a digest of its header and lines, empty when no sale
// has the code. locked: read as stored now and held until the transaction ends.
QString versi_penjualan(Db &db, const QString &code, bool locked);

// The statements that carry them; codes go as hex.
QString perintah_versi_penjualan(const QString &code);
QString perintah_cek_versi_penjualan(const QString &code, const QString &versi);
// table: "pelanggan", "member" or "cabang", the balance the sale's receivable goes to.
QString perintah_cek_batas_piutang(const QString &table, const QString &code, Money amount);
// The statement is the version guard of the sale with this code.
bool cek_versi_penjualan_untuk(const QString &statement, const QString &code);

// The limit check's message for the buyer's table.
QString pesan_batas_piutang(const QString &table);
bool adalah_pesan_batas_piutang(const QString &text);
QString pesan_penjualan_diubah(const QString &code);
QString pesan_penjualan_dihapus(const QString &code);
