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
// "UPDATE KUNCI_STOK_PENJUALAN#<takings>": before a reopened sale is taken back, locks
// the stock rows its lines take from and notes their stock as it stood.
// "UPDATE CEK_STOK_PENJUALAN#<takings>": before the lines take their stock, refuses the
// sale when it would leave a row below 0 and below what it stood at before the save,
// naming the line and the place ("STOK <name> DI TOKO TIDAK MENCUKUPI PERMINTAAN"). The
// rows stay locked to the commit: a second till decides on the stock this one leaves.
// Takings are "#"-separated "<column>:<quantity>:<item>:<name>", with ":<size>:<colour>"
// for a size and colour's own row.
// "UPDATE POINT_MEMBER_PENJUALAN#<amount>#<items' points>#<date>#<card>#<kind>#<code>":
// the member's points of the stored sale, worked out from the member's remainder as
// locked now; the points, the remainder, the sale's points and the point history are
// written from it.
#pragma once

#include "base/money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class CommandRegistry;
class Db;

namespace jaga_words {
inline const QString versi_penjualan = QStringLiteral("SELECT VERSI_PENJUALAN#");
inline const QString cek_versi_penjualan = QStringLiteral("UPDATE CEK_VERSI_PENJUALAN#");
inline const QString cek_batas_piutang = QStringLiteral("UPDATE CEK_BATAS_PIUTANG#");
inline const QString kunci_stok = QStringLiteral("UPDATE KUNCI_STOK_PENJUALAN#");
inline const QString cek_stok = QStringLiteral("UPDATE CEK_STOK_PENJUALAN#");
inline const QString point_member = QStringLiteral("UPDATE POINT_MEMBER_PENJUALAN#");
}  // namespace jaga_words

// What a sale's lines take from one stock row: the item's stock at a place, or the
// stock of one size and colour of it.
struct AmbilStok {
    QString kode_barang;
    QString kolom;  // "toko" or "gudang"
    std::optional<std::pair<QString, QString>> ukuran_warna;
    Money qty;
    QString nama;  // the line's name, as the cashier reads it
};

void register_sale_guard_commands(CommandRegistry &registry);

// The mark of a document as stored: a digest of its header row and its lines (none
// when tabel_baris is empty), empty when no header has the code. locked: read as
// stored now and held until the transaction ends. Table names come from the callers'
// fixed lists, never from a request.
QString versi_tabel(Db &db, const QString &tabel, const QString &tabel_baris, const QString &code, bool locked);
QString versi_penjualan(Db &db, const QString &code, bool locked);

// The statements that carry them; codes go as hex.
QString perintah_versi_penjualan(const QString &code);
QString perintah_cek_versi_penjualan(const QString &code, const QString &versi);
// table: "pelanggan", "member" or "cabang", the balance the sale's receivable goes to.
QString perintah_cek_batas_piutang(const QString &table, const QString &code, Money amount);
// The statement is the version guard of the sale with this code.
bool cek_versi_penjualan_untuk(const QString &statement, const QString &code);
QString perintah_kunci_stok(const std::vector<AmbilStok> &ambil);
// The statement is a stock lock: it reads and locks, and writes nothing.
bool adalah_kunci_stok(const QString &statement);
QString perintah_cek_stok(const std::vector<AmbilStok> &ambil);
QString perintah_point_member(Money jumlah, Money point_barang, const QDate &tanggal, const QString &kartu,
                              const QString &jenis, const QString &kode);

// "STOK <name> DI <PLACE> TIDAK MENCUKUPI PERMINTAAN"
QString pesan_stok_kurang(const QString &nama, const QString &kolom);
bool adalah_pesan_stok_kurang(const QString &text);

// The limit check's message for the buyer's table.
QString pesan_batas_piutang(const QString &table);
bool adalah_pesan_batas_piutang(const QString &text);
QString pesan_penjualan_diubah(const QString &code);
QString pesan_penjualan_dihapus(const QString &code);
