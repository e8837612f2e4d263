// Report windows: the report pages of the side menu, their period statements, and
// preview and print of the rows through the data module's report objects.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

class QObject;
class QWidget;
class Tf_utama;
class TableReport;
class QPrinter;

// One report page: what it shows and how its statement is put together.
struct LaporanHalaman {
    QString page_id;
    QString title;
    QString base;      // base statement (or command word with placeholders)
    QString group_by;
    QString order_by;
    QString report;    // report object of the data module; empty: no printout
};

// Every report page in side-menu order (the chart page last).
const QList<LaporanHalaman> &katalog_laporan();
const LaporanHalaman *cari_laporan(const QString &page_id);

// What the period row of a report page holds when OK is pressed.
struct InputPeriode {
    QDate mulai, akhir;
    QString kode_biaya;   // expense group's code; used when semua_biaya is false
    bool semua_biaya = true;
    QString kode_kas;
    QString tahun;        // year choice
    int bulan_index = 0;  // month choice, 0 = January
};

// The statement of a report page (not the chart page) from its stored texts and inputs.
QString susun_sql_laporan(const QString &page_id, const QString &base, const QString &group_by,
                          const QString &order_by, const InputPeriode &in);

// Builds the report page of the side-menu entry sender: right check, page, columns,
// and the rows of the default period. False when nothing was opened.
bool buat_halaman_laporan(Tf_utama &w, const QString &page_id, QObject *sender);

// OK of the period row (also pressed once when a page opens).
void bokOnPeriodeOnClick(QObject *ok_button);

// Print and Preview of a report page: the page is the button's page; Preview when the
// button's name holds "bpreview_".
void buttonpreviewOnClick(QObject *sender);

// The report object of a page bound to the page's rows, with its title, period and
// columns; null for a page without a printout.
TableReport *siapkan_laporan(const QString &page_id);

// Prints through the print dialog (page range and copies). The printer is kept
// for the program's run, so the next print starts where the last one ended.
void printreport(TableReport *report);
QPrinter &printer_laporan();

// The page panel that holds w, or null.
QWidget *halaman_dari(QObject *w);
