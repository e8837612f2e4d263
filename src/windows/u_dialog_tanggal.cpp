/*
 * Builds a modal picker for a start and an end date and, on OK, passes both to the opener's
 * callback, whose result decides whether the dialog closes.
 */
#include "windows/u_dialog_tanggal.h"

#include "app/isian_tanggal.h"
#include "data/form_helpers.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

Tf_dialog_tanggal::Tf_dialog_tanggal(QWidget *parent) : QDialog(parent) {
    setObjectName("f_dialog_tanggal");
    setWindowTitle("Pilih Tanggal");
    // The opener creates the dialog with new and never deletes it; closing does, so no field may
    // be read once exec() has returned.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(478, 205);
    auto *grid = new QGridLayout(this);
    auto date_edit = [this](const QString &name) {
        auto *d = new QDateEdit(QDate::currentDate(), this);
        d->setObjectName(name);
        d->setCalendarPopup(true);
        d->setDisplayFormat("dd/MM/yyyy");
        siapkan_isian_tanggal(d);
        return d;
    };
    DateEdit1 = date_edit("DateEdit1");
    DateEdit2 = date_edit("DateEdit2");
    grid->addWidget(new QLabel("Tanggal Mulai", this), 0, 0);
    grid->addWidget(DateEdit1, 0, 1);
    grid->addWidget(new QLabel("Tanggal Akhir", this), 1, 0);
    grid->addWidget(DateEdit2, 1, 1);
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(Button1, &QPushButton::clicked, this, &Tf_dialog_tanggal::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tf_dialog_tanggal::Button2Click);
    set_standard_cursors(this);
    // Centres on the parent: for one at 0,0 sized 1000x800, (499,399) minus (238,102) gives
    // (261,297).
    if (parent) move(parent->geometry().center() - rect().center());
}

// The callback runs before accept(), so a false result, a failed request included, keeps the
// chosen dates; with no callback set, OK simply closes.
void Tf_dialog_tanggal::Button1Click() {
    // Both bounds count; a start after the end simply finds nothing.
    if (!on_ok || on_ok(DateEdit1->date(), DateEdit2->date())) accept();
}

// Escape reaches reject() directly, so work added here would not run for it.
void Tf_dialog_tanggal::Button2Click() { reject(); }
