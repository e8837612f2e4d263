// The users this relay server hosts, with the deletion of one of them.
#pragma once

#include <QDialog>
#include <atomic>

class QListWidget;
class QPushButton;
class Tf_utama;

// A hosted user's deletion was asked for; the relay's "DELETE_OK" then confirms it.
extern std::atomic<bool> hosted_user_deleted;

class Tf_list_user_hosted_server : public QDialog {
    Q_OBJECT
public:
    explicit Tf_list_user_hosted_server(Tf_utama *main_window);

    QListWidget *ListBox1;
    QPushButton *Button1, *bdeleteuser;

    void bdeleteuserClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    Tf_utama *w_;
};
