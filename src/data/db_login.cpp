/*
 * Opens the shop database and checks a user's login, on the configured server or on one at a given
 * address. Both login paths close db first, connect, upgrade the schema and only then query
 * karyawan. The local path starts from the server's "mysql" database, from where the shop database
 * can be looked up or created, while the network path selects the shop database at once. One Db is
 * passed through all the steps and keeps the text of its last error; the hooks carry log lines,
 * messages and the new state to the caller.
 */
#include "data/db_login.h"

#include "base/program_log.h"
#include "base/sql_quote.h"
#include "data/format_sync.h"
#include "data/schema.h"
#include "data/schema_upgrade.h"


namespace {

const char *const k_wrong_login = "Maaf, username atau password tidak valid";

void log(const LoginHooks &h, int kind, const QString &text) {
    if (h.log)
        h.log(kind, text);
    else
        write_log(kind, 0, text);
}

// Opens db when it is not open; the error text stays on db.
bool open(Db &db, const DbParams &params) { return db.is_open() || db.connect(params); }

// Upgrade and login check on the open shop database; false when a statement failed.
bool check_and_report(Db &db, const QString &user, const LoginPassword &password, const LoginHooks &hooks,
                      LoginOutcome *outcome) {
    // ok keeps a failed query apart from a wrong password: the first returns false and leaves
    // outcome as the caller set it, the second is a finished login and returns true.
    bool ok = false;
    const bool match = check_login(db, user, password, &ok);
    if (!ok) return false;
    if (!match) {
        if (hooks.show_message) hooks.show_message(1, k_wrong_login);
        *outcome = LoginOutcome::rejected;
        return true;
    }
    // Comes before state 2 is reported, so that akses_transaksi_user_lain already holds this
    // user's value when the hook runs.
    baca_akses_transaksi_user_lain(db, user);
    if (hooks.link_state_changed) hooks.link_state_changed(2);
    *outcome = LoginOutcome::logged_in;
    return true;
}

}  // namespace

DbLoginSettings db_login_settings() {
    DbLoginSettings s;
    s.server = mysql_settings();
    const QString database = qEnvironmentVariable("POS_MYSQL_DATABASE");
    if (!database.isEmpty()) s.database = database;
    return s;
}

bool jalankanMYSQL(Db &db, const DbParams &params, const LoginHooks &hooks) {
    if (open(db, params)) return true;
    log(hooks, 0, "Koneksi gagal ke database");
    return false;
}

// The digest is compared inside the query, so one returned row means a match and no stored
// password is read back. ok must not be null.
bool check_login(Db &db, const QString &user, const LoginPassword &password, bool *ok) {
    DbResult r;
    *ok = db.query("select kode from karyawan where kode=" + sql_value(user) +
                       " and password=" + sql_value(password.digest),
                   r);
    return *ok && !r.rows.empty();
}

// Up to three connection attempts come before the shop database is looked for: the direct one, a
// retry when it fails, and the open at the start of guarded, which does nothing when db is open
// already. outcome stays failed unless check_and_report sets it.
LoginOutcome login_local(Db &db, const DbLoginSettings &settings, const QString &user, const LoginPassword &password,
                         const LoginHooks &hooks) {
    DbParams params = settings.server;
    const QString name = settings.database;
    db.close();
    params.database = "mysql";
    log(hooks, 0, "Connecting to " + params.host);
    if (hooks.set_user) hooks.set_user(user);
    if (!db.connect(params)) {
        log(hooks, 2, "sedang mencoba koneksi kembali-1");
        jalankanMYSQL(db, params, hooks);
    }

    LoginOutcome outcome = LoginOutcome::failed;
    // Returns false at a failure of the guarded steps; true when the sequence ended
    // on its own (logged in, rejected, or stopped at the reconnection).
    auto guarded = [&]() -> bool {
        if (!open(db, params)) return false;
        log(hooks, 0, "[success] Connected to " + params.host);
        bool opened = false;
        // opened tells two failures apart. False means that finding or creating the database
        // failed, which leads to the second reconnection below; true means that the switch to the
        // shop database or its upgrade failed, which is logged and ends the login without another
        // attempt.
        if (!open_shop_database(db, params, name, "Tunggu, Sedang membuat database baru", hooks, &opened, nullptr)) {
            if (!opened) return false;
            log(hooks, 2, "tidak bisa koneksi ke database mysql " + name);
            return true;
        }
        log(hooks, 0, "Success connected to database mysql " + name);
        if (!update_database(db)) return false;
        return check_and_report(db, user, password, hooks, &outcome);
    };
    if (guarded()) return outcome;

    log(hooks, 2, "sedang mencoba koneksi kembali-2");
    // params.database may be the shop's name by now, because open_shop_database writes it into
    // params, so this attempt goes to the database last aimed at.
    jalankanMYSQL(db, params, hooks);
    // A login is reported only after its check passed; with the connection back the
    // operator simply presses OK again.
    if (!open(db, params)) {
        if (hooks.show_message)
            hooks.show_message(1, "Gagal koneksi ke " + params.host + "\r" +
                                      "Pastikan MySQL-debuginfo-5.0.95-1.glibc23.i386.rpm sudah tersintall\r" +
                                      "Dan sudah aktiv berjalan dikomputer anda\r" +
                                      "Jika belum terinstall silahkan download dari link berikut : \r" +
                                      "https://downloads.mysql.com/archives/community/");
        log(hooks, 2, "Gagal koneksi ke localhost,sedang mencoba kembali");
    }
    return LoginOutcome::failed;
}

bool open_shop_database(Db &db, DbParams &params, const QString &name, const QString &creating,
                        const LoginHooks &hooks, bool *opened, QString *error) {
    QString e;
    auto fail = [&](const QString &text) {
        if (error) *error = text;
        return false;
    };
    *opened = false;
    bool exists = false;
    if (!database_exists(db, name, &exists, &e)) return fail(e);
    if (!exists) {
        log(hooks, 0, creating);
        if (!create_shop_database(db, name, &e)) return fail(e);
        log(hooks, 0, "[success] Database baru selesai dibuat");
    }
    *opened = true;
    log(hooks, 0, "Reconnecting to mysql server");
    // The database is chosen when connecting, so the old connection is closed and a new one
    // opened. params belongs to the caller and keeps the new name afterwards, even when the
    // connection fails.
    db.close();
    params.database = name;
    if (!db.connect(params)) return fail(db.error_text());
    if (!update_database(db, &e)) return fail(e);
    return true;
}

bool connect_server_mysql(Db &db, const DbLoginSettings &settings, bool relay, const LoginHooks &hooks,
                          const QString &caption) {
    DbParams params = settings.server;
    params.database = "mysql";
    // A fresh connection: this also serves to come back after the server went away.
    db.close();
    if (!jalankanMYSQL(db, params, hooks)) return false;
    return !relay || ensure_shop_database(db, settings, hooks, caption);
}

bool ensure_shop_database(Db &db, const DbLoginSettings &settings, const LoginHooks &hooks, const QString &caption) {
    DbParams params = db.is_open() ? db.params() : settings.server;
    const QString name = settings.database;
    bool opened = false;
    QString error;
    if (!db.is_open() && !db.connect(params)) error = db.error_text();
    // A failed connect leaves its text in error, which skips the database step and leads to the
    // log line below.
    if (error.isEmpty() &&
        open_shop_database(db, params, name, "Tunggu, Sedang membuat database " + name + " baru", hooks, &opened,
                           &error)) {
        log(hooks, 0, "Success connected to database mysql " + name + " " + caption);
        return true;
    }
    log(hooks, 2, "tidak bisa koneksi ke database mysql " + name + " " + error);
    return false;
}

LoginOutcome login_network(Db &db, const DbLoginSettings &settings, const QString &address, const QString &user,
                           const LoginPassword &password, const LoginHooks &hooks) {
    DbParams params = settings.server;
    db.close();
    params.host = address;
    params.database = settings.database;
    log(hooks, 0, "Connecting to " + params.host);
    if (hooks.set_user) hooks.set_user(user);
    if (hooks.cancel_busy) hooks.cancel_busy();

    LoginOutcome outcome = LoginOutcome::failed;
    QString error;
    auto guarded = [&]() -> bool {
        // The comma expression stores db's error text before returning false, because the log line
        // after guarded needs it.
        if (!db.connect(params)) return (error = db.error_text(), false);
        log(hooks, 0, "[success] Connected to " + params.host);
        if (!update_database(db, &error)) return false;
        if (!check_and_report(db, user, password, hooks, &outcome)) return (error = db.error_text(), false);
        return true;
    };
    // A rejected login returns true from guarded, so a wrong password is not logged as a network
    // failure.
    if (!guarded()) log(hooks, 2, "Gagal koneksi ke jaringan, IP : " + params.host + "/" + error);
    return outcome;
}
