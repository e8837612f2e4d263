#include "data/form_helpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

void set_standard_cursors(QWidget *form) {
    // Every control the form owns, whatever panel it sits in.
    for (QWidget *w : form->findChildren<QWidget *>()) {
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
