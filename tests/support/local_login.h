// Opens the program's main window with its hooks wired and logs in on the connection
// page's local connection, as the operator does; the database is the one that
// POS_MYSQL_DATABASE names. Used by widget tests and benchmarks.
#pragma once

#include "app/u_setting_koneksi.h"
#include "app/u_utama.h"
#include "base/program_state.h"
#include "support/test_database.h"
#include "wiring.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

inline void click_centre(QWidget *target) {
    const QPoint at = target->rect().center();
    QTest::mouseMove(target, at);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
}

inline void type_text(QLineEdit *edit, const QString &text) {
    click_centre(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Points the program's database settings at the test server and the named database.
inline void use_test_database(const QString &name) {
    const DbParams server = test_server_params();
    qputenv("POS_MYSQL_HOST", server.host.toUtf8());
    qputenv("POS_MYSQL_PORT", QByteArray::number(server.port));
    qputenv("POS_MYSQL_USER", "root");
    qputenv("POS_MYSQL_PASSWORD", "");
    qputenv("POS_MYSQL_DATABASE", name.toUtf8());
}

// The connection page of the program's main window, shown, with the connection of that
// caption chosen (the local one unless said); null when the page was never built.
inline TSettingKoneksi *open_local_login(Tf_utama &w, const QString &jenis = "Localhost   ") {
    f_utama = &w;
    pasang_hook(w);
    w.show();
    if (!QTest::qWaitFor([&] { return w.setting_koneksi->built(); }, 60000)) return nullptr;
    TSettingKoneksi &page = *w.setting_koneksi;
    for (auto *b : page.radioGroupPilihKoneksi->findChildren<QRadioButton *>())
        if (b->text() == jenis) click_centre(b);
    return &page;
}

// True once the user is logged in.
inline bool log_in_locally(Tf_utama &w, const QString &user, const QString &password) {
    TSettingKoneksi *page = open_local_login(w);
    if (!page) return false;
    type_text(page->localhost_user, user);
    type_text(page->localhost_password, password);
    click_centre(page->buttonkoneklocal);
    return QTest::qWaitFor([] { return bool(sudah_login); }, 60000);
}

// True once the user is logged in on the network connection, the test server's address
// typed as a shop types its server's.
inline bool log_in_on_lan(Tf_utama &w, const QString &user, const QString &password) {
    TSettingKoneksi *page = open_local_login(w, "LAN / Wifi / IP Public");
    if (!page) return false;
    type_text(page->jaringan_address, test_server_params().host);
    type_text(page->jaringan_user, user);
    type_text(page->jaringan_password, password);
    click_centre(page->buttonkonekjaringan);
    return QTest::qWaitFor([] { return bool(sudah_login); }, 60000);
}
