// Select command words that ask the server for what a plain query cannot give:
// new reserved document codes, a login check, one right of a user, whether an
// invoice code is taken, the server's formats, item lookups and column sums over
// the last list shown.
//
// Each word is a plain function on the request's state. A word is recognised only
// at the start of its statement, so its arguments are the rest of that statement
// after the word (never text of a later statement).
#pragma once

#include "base/db.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The date and number formats the server works with, sent to workstations that
// reach it through the relay.
struct ServerFormats {
    QString short_date = "d/m/y";
    QString long_date = "dd\" \"mmmm\" \"yyyy";
    QString decimal_separator = ".";
    QString thousand_separator = ",";
};

// What a word reads from and writes to the request it runs in.
struct CodeWordIo {
    Db &db;
    QString sender;     // the requester
    QString addressee;  // the serving account
    int index = 0;      // the statement's position from 0
    int last_index = 0;
    QString &sql_result;   // values joined by "~^~"
    QString &laporan_sql;  // values joined by ";"
    std::function<void(const QString &content)> reply;  // sent at once
    std::function<void(int kind, int direction, const QString &text)> log;
    DbResult *rows = nullptr;  // rows left for the statement's result file
    QString *sql_terakhir = nullptr;  // the requester's last plain SELECT
    ServerFormats formats;
    // The executor's list of `level` columns (lower case), read once and kept
    // across requests; unset, each right query reads them itself.
    std::optional<QStringList> *level_columns = nullptr;
};

// The item columns the lookups answer with: all of them (sales screens), or the
// ones the purchase screens show.
const QString &item_columns_full();
const QString &item_columns_purchase();

// The words of this group as they stand at the start of a statement.
namespace code_words {
inline const QString kKodePenjualanBaru = "SELECT KODE PENJUALAN BARU";
inline const QString kKodePembelianBaru = "SELECT KODE PEMBELIAN BARU";
inline const QString kKodeKoreksiBaru = "SELECT KODE KOREKSI BARU";
inline const QString kKodeBayarPiutangBaru = "SELECT KODE BAYARPIUTANG BARU";
inline const QString kKodeBayarHutangBaru = "SELECT KODE BAYARHUTANG BARU";
inline const QString kKodePengeluaranBaru = "SELECT KODE_PENGELUARAN_BARU";
inline const QString kKodeMutasiKasBaru = "SELECT KODE_MUTASI_KAS_BARU";
inline const QString kKodeMutasikasBaru = "SELECT KODE_MUTASIKAS_BARU";
inline const QString kVerifikasiLoginUser = "SELECT VERIFIKASI_LOGIN_USER#";
inline const QString kOtorisasiUser = "SELECT OTORISASI_USER#";
inline const QString kCekNomorFaktur = "SELECT CEK_NOMOR_FAKTUR#";
inline const QString kDateFormatServerStatus = "SELECT DATE_FORMAT_SERVER_STATUS";
inline const QString kViewTabelBarang = "SELECT VIEW_TABEL_BARANG#";
inline const QString kViewTabelBaranp = "SELECT VIEW_TABEL_BARANP#";
inline const QString kKolomReqSqlTerakhir = "SELECT KOLOM_REQ_SQL_TERAKHIR#";

// The eight new-code words, each answered with one reserved code.
const QStringList &new_code_words();
}  // namespace code_words

// The statement after its leading blanks and the word (compared without regard to
// case); empty when the statement does not begin with the word.
QString text_after_word(const QString &statement, const QString &word);

// Every function below returns false with the database error in *error when a
// statement failed; the caller then ends the request as failed.

// One of code_words::new_code_words(): issues and reserves the code, replies
// "SELECT_SQL_CUSTOM_OK#" + code; the first five words also add "1" and the code
// to the value lists.
bool run_new_code_word(CodeWordIo &io, const QString &word, QString *error);

// "SELECT VERIFIKASI_LOGIN_USER#" employee "#u#" password.
bool run_login_check_word(CodeWordIo &io, const QString &statement, QString *error);

// "SELECT OTORISASI_USER#" employee "#k#" right column. Never creates a user: an
// employee the server does not know is answered "0", one without a level
// "False". The right column must be a column of `level`.
bool run_right_query_word(CodeWordIo &io, const QString &statement, QString *error);

// "SELECT CEK_NOMOR_FAKTUR#" invoice code.
bool run_invoice_check_word(CodeWordIo &io, const QString &statement, QString *error);

// "SELECT DATE_FORMAT_SERVER_STATUS": the five values of the server's formats and
// the sender's cashier right.
bool run_server_format_word(CodeWordIo &io, QString *error);
// The level's right `pilih_penjualan_dikasir` (to see other operators' documents):
// the column's text; nothing when the level has no row, the text is empty or the
// query fails, which the word above answers as "False".
std::optional<QString> hak_lihat_transaksi_lain(Db &db, const QString &level);

// "SELECT VIEW_TABEL_BARANG#" / "SELECT VIEW_TABEL_BARANP#" text: items by code,
// then barcode 1 to 3, then by part of the name (at most 50 rows).
bool run_item_lookup_word(CodeWordIo &io, const QString &statement, QString *error);

// "SELECT KOLOM_REQ_SQL_TERAKHIR#" column list: one row of sums over the
// requester's last plain SELECT. Every column must be one of that result's.
bool run_column_sums_word(CodeWordIo &io, const QString &statement, QString *error);

class CommandRegistry;
// Installs the handlers of the words above and the numbering of the change path's
// placeholders.
void register_code_commands(CommandRegistry &registry);
