/*
 * Sets up widgets for the data module's forms: mouse cursors, the list of recent years and the
 * list of cash accounts. The cash accounts are queried afresh at each fill, so a box shows them as
 * they were at that moment.
 */
#include "data/form_helpers.h"

#include "data/run_request.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

void set_standard_cursors(QWidget *form) {
    // Every control the form owns, whatever panel it sits in.
    for (QWidget *w : form->findChildren<QWidget *>()) {
        // A line edit directly inside a combo box is the box's own editor and keeps the cursor it
        // has.
        if (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parent())) {
            w->setCursor(Qt::IBeamCursor);
        } else if (qobject_cast<QDateTimeEdit *>(w)) {
            w->setCursor(Qt::IBeamCursor);
        } else if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)) {
            w->setCursor(Qt::ArrowCursor);
        }
    }
}

void fill_year_list(QComboBox *box) {
    const int year = QDate::currentDate().year();
    box->clear();
    for (int y = year - 4; y <= year; ++y) box->addItem(QString::number(y));
    box->setCurrentIndex(box->count() - 1);
    box->setCurrentText(QString::number(year));
}

QString pesan_harus_diisi(const QString &nama) { return "Isian \"" + nama + "\" harus diisi"; }

void daftar_pilihan_di_bawah(QComboBox *box) { box->setStyleSheet("QComboBox { combobox-popup: 0; }"); }

QStringList daftar_kode_kas() {
    QStringList out;
    if (const auto t = query_to_dataset("select kode from kas order by kode", kHasilDaftarKas))
        for (const auto &row : t->rows)
            if (!row.empty() && row[0] && !row[0]->isEmpty()) out << *row[0];
    return out;
}

void isi_daftar_kas(QComboBox *box) {
    box->clear();
    box->addItems(daftar_kode_kas());
    if (box->count() > 0) box->setCurrentIndex(0);
}
