/*
 * Lets the user choose one line of a list and hands its text back in kolom_dipilih. Nothing here
 * fills ListBox1; a double click and the Pilih button both end in pilih().
 */
#include "app/u_list_available_kolom.h"

#include "data/form_helpers.h"

#include <QListWidget>
#include <QPushButton>

Tf_list_available_kolom::Tf_list_available_kolom(QWidget *parent) : QDialog(parent) {
    setObjectName("f_list_available_kolom");
    setWindowTitle("List available kolom");
    // Qt deletes the dialog once it closes, and exec() does so before it returns, so kolom_dipilih
    // must be read earlier, such as in a slot on accepted().
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(413, 589);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setGeometry(36, 22, 340, 490);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &Tf_list_available_kolom::pilih);

    auto *close = new QPushButton("Close", this);
    close->setObjectName("bclose");
    close->setGeometry(112, 528, 83, 34);
    connect(close, &QPushButton::clicked, this, [this] {
        kolom_dipilih.clear();
        reject();
    });

    auto *pilih = new QPushButton("Pilih", this);
    pilih->setObjectName("bpilih");
    pilih->setGeometry(200, 528, 83, 34);
    connect(pilih, &QPushButton::clicked, this, &Tf_list_available_kolom::pilih);
}

void Tf_list_available_kolom::pilih() {
    // With no line selected there is nothing to pick; the picker stays open.
    if (ListBox1->currentRow() < 0) return;
    // Set before accept(), because slots on its signals may read the text.
    kolom_dipilih = ListBox1->currentItem()->text();
    accept();
}

void Tf_list_available_kolom::showEvent(QShowEvent *e) {
    set_standard_cursors(this);
    QDialog::showEvent(e);
}
