// The connection page `f_setting_koneksi`: the choice of how this workstation reaches
// the shop database (relay, a MySQL server on this machine, or one on the network),
// the logins, the relay rows, the bottom bar with its check boxes and lamps, and the
// connection log. Built once per run in the content panel and brought forward after.
// The main window's handlers of this page call into it; its controls live as long as
// the main window, because the request engine and the link use them long after.
#pragma once

#include "data/db_login.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class ClickPanel;
class FlatButton;
class FlatPanel;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;
class TLinkRelay;
class TLogList;
class Tf_utama;

// A row of radio buttons with one choice, as an item index (-1: none).
class TRadioGroup : public QWidget {
    Q_OBJECT
public:
    TRadioGroup(QWidget *parent, const QStringList &items);

    int item_index() const;
    // Sets the choice without a click; an index outside the items chooses nothing.
    void set_item_index(int index);
    QStringList items() const { return items_; }

signals:
    // The operator chose an item.
    void clicked();

private:
    QStringList items_;
    QButtonGroup *group_;
};

class TSettingKoneksi : public QObject {
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("f_setting_koneksi");
    // The connection types in the order of the radio group, trailing blanks included.
    static inline const QStringList kTypes = {"Server P2P   ", "Localhost   ", "LAN / Wifi / IP Public"};

    // Hands the main window's page, format and closing hooks to this page.
    explicit TSettingKoneksi(Tf_utama *main_window);

    // --- the main window's handlers of this page ---
    void bukaform_setting(QObject *sender);
    void radioGroupPilihKoneksiOnClick();
    void Checkbox3OnChange();
    void setting_mode_server();
    void butondaftarOnClick(QObject *sender);
    void blistofuserOnClick();
    void buttonbackupOnClick();
    void buttonresetOnClick();
    void bshutdownserverOnClick();
    void buttonkoneklocalOnClick(QObject *sender);
    void buttonkonekjaringanOnClick(QObject *sender);
    void bConnectClick();
    void bDisconnectClick(QObject *sender);
    void sinkronkan_format_tanggal();
    // The status procedure's part for the logins: state 2 marks the operator logged in.
    void on_link_state_changed(int state);
    // Writes tipe_koneksi.ini from the choice and the chosen panel's edits (at closing).
    void simpan_tipe_koneksi();
    // Stores the workstation mode and shows the tray icon exactly for "server".
    void set_mode_server_user(const QString &mode);

    // The chosen type: 0 relay, 1 local, 2 network, -1 before the page is built.
    int connection_type() const;
    bool built() const { return page_ != nullptr; }

    // --- controls, named as the rest of the program finds them ---
    QPointer<FlatPanel> page_;
    QPointer<FlatPanel> paneljudulkoneksi;
    QPointer<FlatButton> bshutdownserver, bcreatenewuser, blistofuser, buttonbackup;
    QPointer<TRadioGroup> radioGroupPilihKoneksi;
    QPointer<FlatPanel> panel_info_pilihan_f_koneksi;
    QPointer<FlatPanel> panel_kiri_koneksi, paneldaftar, panelatas;
    QPointer<FlatPanel> panel_localhost, panel_jaringan, panel_server_p2p;
    QPointer<QLineEdit> localhost_user, localhost_password;
    QPointer<QLineEdit> jaringan_address, jaringan_user, jaringan_password;
    QPointer<FlatButton> buttonkoneklocal, buttonkonekjaringan;
    QPointer<QLabel> label_daftar123;
    QPointer<FlatButton> buttoncreate, buttonjoin, buttonreset;
    QPointer<QLineEdit> eAddress, ePort, eUser, ePass, euser_dituju;
    QPointer<QListWidget> list_server;
    QPointer<FlatPanel> panelbawah;
    QPointer<QCheckBox> cpause_ping, csound_aktiv, ctampilkanpesanping;
    QPointer<QLabel> image_koneksi;
    QPointer<TLogList> listbox_log_koneksi;
    QPointer<ClickPanel> pkoneksi;
    QPointer<QTimer> Timer_Ping;
    // The relay login, the link state shown here and the link thread's procedures.
    TLinkRelay *relay = nullptr;
    // Result files are fetched below `url_web_p2p` in the folder of the typed user.
    void set_result_base_url();

private:
    void build(QObject *sender);
    void select_menu_entry(QObject *sender);
    void read_tipe_koneksi();
    // The type choice with the chosen type's login row, as the page shows on reopening.
    void tampilkan_pilihan_koneksi();
    void place_lamps();
    void show_type_image(int index);
    // The typed password, or the kept digest while the edit was not touched since and
    // the user is the one it was kept for.
    LoginPassword password_of(QLineEdit *edit, const QString &user) const;
    // Runs a local or network login typed on the page, over an open session or not.
    void login_langsung(const std::function<LoginOutcome()> &login);
    LoginHooks login_hooks();
    bool eventFilter(QObject *watched, QEvent *event) override;

    Tf_utama *w_;
    bool sesi_ = false;  // a user logged in here and their pages may be open
};
