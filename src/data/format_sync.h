// Bringing the workstation's date and number formats in line with the server before
// the first data or report window opens. A workstation on the database itself keeps
// its own formats; one behind the relay takes the server's.
#pragma once

#include "base/db.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The text that asks the server for its formats and the reply that ends the request.
inline const QString kDateFormatRequest = QStringLiteral("SELECT DATE_FORMAT_SERVER_STATUS");
inline const QString kDateFormatReply = QStringLiteral("PROSES_TANPA_FILE_SELESAI");

// Keeps the date formats and the decimal separator; the thousands separator becomes
// "." with a decimal comma, else ",".
void sinkronkan_format_lokal();

// Applies the server's five values (short date, long date, decimal separator,
// thousands separator, the right to see other operators' transactions). Values 0 to 3
// are applied together or not at all; false, with nothing changed, when value 2 or 3
// is empty. A value "0" counts as empty, as every value result does.
bool apply_server_formats(const QStringList &values);

// The right to see other operators' documents from the text of the level's right, as
// the server's fifth value is read: true when empty or no Boolean, else its value.
bool akses_dari_hak(const QString &right);

// At a login on the database itself (Localhost, LAN): the logged-in user's level
// decides akses_transaksi_user_lain as the relay's server decides it for its users.
void baca_akses_transaksi_user_lain(Db &db, const QString &user);

// Runs the request and gives the reply's values, or nothing when it failed.
using FetchServerFormats = std::function<std::optional<QStringList>()>;
// Through the request engine: 50 s, cancellable, silent; empty while no window
// serves the engine.
FetchServerFormats fetch_server_formats_by_request();

// Settles the formats for this run and sets format_tanggal_tersinkron: type 1 or 2
// (Localhost, LAN) locally, type 0 (relay) from the server through fetch.
void sinkronkan_format_tanggal(int connection_type, const FetchServerFormats &fetch);
