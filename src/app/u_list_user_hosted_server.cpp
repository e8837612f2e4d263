/*
 * Shows hosted users and queues the deletion of a chosen one as a text line on the main window.
 * The DELETE button stays hidden until a row is clicked, and a deleted row leaves the list at
 * once, without waiting for an answer.
 */
#include "app/u_list_user_hosted_server.h"

#include "app/u_utama.h"
#include "data/form_helpers.h"

#include <QFont>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

std::atomic<bool> hosted_user_deleted{false};

Tf_list_user_hosted_server::Tf_list_user_hosted_server(Tf_utama *main_window)
    : QDialog(main_window), w_(main_window) {
    setObjectName("f_list_user_hosted_server");
    setWindowTitle("List User Hosted");
    setAttribute(Qt::WA_DeleteOnClose);
    // The flag is global, so a deletion made in an earlier dialog would still show without this
    // reset.
    hosted_user_deleted = false;
    auto *layout = new QVBoxLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    layout->addWidget(ListBox1);
    bdeleteuser = new QPushButton("DELETE", this);
    bdeleteuser->setObjectName("bdeleteuser");
    QFont bold = bdeleteuser->font();
    bold.setBold(true);
    bdeleteuser->setFont(bold);
    bdeleteuser->hide();
    layout->addWidget(bdeleteuser);
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    layout->addWidget(Button1);
    connect(ListBox1, &QListWidget::itemClicked, bdeleteuser, &QWidget::show);
    connect(bdeleteuser, &QPushButton::clicked, this, &Tf_list_user_hosted_server::bdeleteuserClick);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
}

void Tf_list_user_hosted_server::showEvent(QShowEvent *e) {
    set_standard_cursors(this);
    QDialog::showEvent(e);
}

void Tf_list_user_hosted_server::bdeleteuserClick() {
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !item->isSelected()) return;
    hosted_user_deleted = true;
    // A row reading "budi" queues "DEL_USER_HOSTED#budi"; the text must be read before the item is
    // deleted below.
    w_->lbPendingCommands.append("DEL_USER_HOSTED#" + item->text());
    // takeItem() gives up ownership, so the item must be deleted here.
    delete ListBox1->takeItem(ListBox1->row(item));
}
