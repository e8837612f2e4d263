// Select command words of the profit report, the cash report and the income and
// expense charts. Each builds its query from the statement's arguments, opens it
// and hands back the rows and the SQL text it opened; the executor writes the
// rows as the statement's result file.
#pragma once

#include "base/db.h"

#include <QDate>
#include <QString>
#include <functional>

class CommandRegistry;

struct ReportAnswer {
    bool ok = false;
    QString error;  // argument refusal or the server's error text
    QString sql;    // the SQL text opened for the rows
    DbResult rows;
};

// Receives the cash report's log line (the connection log of the workstation).
using ReportLog = std::function<void(const QString &line)>;

// Longest period of a daily chart and most months of the dashboard chart: each
// day or month becomes one branch of the chart query.
inline constexpr int kGrafikHariMaks = 366;
inline constexpr int kGrafikBulanMaks = 120;

// A date argument written "yyyy-mm-dd" (exactly that layout, never a locale form).
QDate parse_tanggal_argumen(const QString &text);

// "SELECT LAPORAN_LABA_RUGI_TOKO#" start "#d#" end "#s#" operator. Without open_rows
// the answer holds the statement only, for its caller to read the rows its own way.
ReportAnswer laporan_laba_rugi_toko(Db &db, const QString &statement, bool open_rows = true);

// "SELECT LAPORAN_KAS_TOKO#" start "#d#" end "#s#" cash account. The format picks
// the columns ("XML", "AJAXJSON", anything else the five-line list layout). The
// answer's sql is what the column sums word later sums over.
ReportAnswer laporan_kas_toko(Db &db, const QString &statement, const QString &format,
                              const ReportLog &log, bool open_rows = true);

// "SELECT GRAFIK_DASH_IN_OUT_COUNT#" months: income and expenses of the given
// number of months up to the month of today, oldest first.
ReportAnswer grafik_dash_in_out_count(Db &db, const QString &statement, const QDate &today);

// "SELECT GRAFIK_MASUK_PERIODE#" (sales) and "SELECT GRAFIK_KELUAR_PERIODE#"
// (expenses): start "#sampaidengan#" end, one row per day.
enum class GrafikPeriode { masuk, keluar };
ReportAnswer grafik_periode(Db &db, const QString &statement, GrafikPeriode jenis);

// "SELECT GRAFIK_MASUK_KELUAR#" year: sales and expenses per month of the year.
ReportAnswer grafik_masuk_keluar(Db &db, const QString &statement);

// "SELECT LAPORAN_GAJI_KARYAWAN_P2P#" year "#b#" month: every employee with zero
// pay; pay rules are a shop's own and are not computed here.
ReportAnswer laporan_gaji_karyawan(Db &db, const QString &statement);

// Installs the handlers of these words: each leaves its rows for the result file
// and sets the count list to its row count; the cash report also becomes the
// requester's last SQL text. An argument refusal or a database error ends the
// request. today gives the dashboard its current month.
void register_report_commands(CommandRegistry &registry,
                              std::function<QDate()> today = &QDate::currentDate);
