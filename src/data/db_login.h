// Connecting to the shop database and logging in, locally or over the network.
// Knows no widget: the connection page passes what it typed and a LoginHooks.
#pragma once

#include "base/db.h"
#include "base/text_functions.h"

#include <QString>
#include <functional>

// Name of the shop database.
inline constexpr const char *mysql_database = "toko_1_3";

// What the login needs from the window around it. Every member may be empty; an
// empty log writes to the program log (write_log, direction 0).
struct LoginHooks {
    std::function<void(int kind, const QString &text)> log;
    std::function<void(int kind, const QString &text)> show_message;  // message panel, waits for the answer
    std::function<void(int state)> link_state_changed;               // 2: logged in
    std::function<void(const QString &user)> set_user;               // the workstation's user (eUser)
    std::function<void()> cancel_busy;  // cancel a pending request and hide the busy bar
};

// The MySQL account and server (mysql_settings()) and the shop database's name
// (POS_MYSQL_DATABASE when set, so tests can use a database of their own).
struct DbLoginSettings {
    DbParams server;
    QString database = mysql_database;
};
DbLoginSettings db_login_settings();

enum class LoginOutcome { logged_in, rejected, failed };

// One attempt to open db with params; true also when it is open already. A failure
// writes "Koneksi gagal ke database".
bool jalankanMYSQL(Db &db, const DbParams &params, const LoginHooks &hooks);

// A password as the login check needs it: its digest. Typed text converts on its
// own; the automatic login keeps only the digest, never the text.
struct LoginPassword {
    LoginPassword(const QString &typed = QString()) : digest(password_digest(typed)) {}
    LoginPassword(const char *typed) : LoginPassword(QString::fromUtf8(typed)) {}
    static LoginPassword from_digest(const QString &digest) {
        LoginPassword p;
        p.digest = digest;
        return p;
    }
    QString digest;
};

// Whether user and password match a row of karyawan. False with ok=false when the
// query failed.
bool check_login(Db &db, const QString &user, const LoginPassword &password, bool *ok);

// Local login: creates the shop database when it is missing, upgrades it, checks the
// user and reports state 2 when the check passes.
LoginOutcome login_local(Db &db, const DbLoginSettings &settings, const QString &user, const LoginPassword &password,
                         const LoginHooks &hooks);

// Makes sure the shop database settings.database exists on the server db is connected
// to (created from the schema script when missing, logging creating), then reconnects
// to it with params and upgrades it. Returns false with *error set: *opened tells
// whether the failure came after the reconnection began.
bool open_shop_database(Db &db, DbParams &params, const QString &name, const QString &creating,
                        const LoginHooks &hooks, bool *opened, QString *error);

// The server role's database, for a workstation that serves relayed requests: one
// attempt to connect the MySQL server afresh on its system database and, for a relay
// connection, ensure_shop_database. True when the shop database is open.
bool connect_server_mysql(Db &db, const DbLoginSettings &settings, bool relay, const LoginHooks &hooks,
                          const QString &caption);
// Creates the shop database when it is missing, selects it and upgrades it; every
// step is logged, a failure too (caption: the main window's, for the log).
bool ensure_shop_database(Db &db, const DbLoginSettings &settings, const LoginHooks &hooks, const QString &caption);

// Network login to the server at address: upgrades the shop database there, checks
// the user and reports state 2 when the check passes. Never creates the database.
LoginOutcome login_network(Db &db, const DbLoginSettings &settings, const QString &address, const QString &user,
                           const LoginPassword &password, const LoginHooks &hooks);
