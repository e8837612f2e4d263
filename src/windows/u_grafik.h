// The income and expense chart page: six chart modes chosen on the title bar, the
// month and year of the period row, bars or lines, and saving the chart as a picture.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QObject;
class QWidget;

inline const QString kHalamanGrafik = QStringLiteral("f_grafik_pemasukan");

// The month row of the staff pay and chart pages (month label and choice, year
// choice) in place of the two dates; returns the year choice.
QComboBox *baris_bulan_tahun(QWidget *page, const QString &page_id);

// Chart, series, picture buttons and mode buttons of the chart page built last;
// ends in the first mode.
void bangun_halaman_grafik(QWidget *page, const QString &page_id);

// The chart statement of a mode for a year and month (1..12), and the number of
// points it draws (rows of the reply in the expense-group mode: -1). Empty for an
// unknown mode.
QString susun_sql_grafik(const QString &mode, const QString &tahun, int bulan, int *jumlah_titik = nullptr);

// The points of the last drawing of a chart page.
struct DataGrafik {
    QString mode;
    QString judul;
    QList<double> masuk, keluar;
    QStringList label;
};
const DataGrafik *data_grafik(QWidget *page);

// Handlers of the chart page.
void btngrafikOnClick(QObject *button);
void grafik_ok(QWidget *page);
void chart_kind_click(QObject *image);
void chart_save_image_click(QObject *image);
// Saves the chart of a page as a picture in file (format by its suffix) and says where.
void simpan_gambar_grafik(QWidget *page, const QString &file);
