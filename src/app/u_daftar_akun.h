// The relay account dialog: creates a relay server, creates a relay user of this
// server (with its program login), or checks a relay login, by a form posted to the
// relay's account pages. Its own message strip answers in the dialog.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

class Db;
class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class QTimer;

class Tf_daftar_akun : public QDialog {
    Q_OBJECT
public:
    // relay_address: the connection page's relay address; own_server: its relay user
    // (the server a new user belongs to); db: this workstation's database.
    Tf_daftar_akun(QWidget *parent, Db *db, const QString &relay_address, const QString &own_server);

    QString mode_akun;           // "CREATE_SERVER", "CREATE_USER", else login and join
    // Opens db again when the database server dropped its connection; unset, the
    // new user's program login fails as the connection does.
    std::function<void(Db &)> reconnect_database;
    bool akun_berhasil = false;  // the action succeeded

    QLabel *Label1, *Label2;
    QLineEdit *Edit1, *Edit2;
    QPushButton *Button1, *Button2, *Button3, *Button4;
    QFrame *Panel1, *panelbungkus;
    QLabel *pesan;  // the strip's text
    QTimer *Timer1;

    void Button1Click();
    void tampilkanpesan(const QString &text, int kind, int confirm, int question);

    // Letters, digits and "-" only; otherwise the error box and false.
    bool is_valid_server_name(const QString &name);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Timer1Timer();
    void Button3Click();
    void Button4Click();
    QString post_form(const QString &url, const QByteArray &form);

    Db *db_;
    QString relay_address_, own_server_;
    bool tanya_pindah_server_ = false;
};
