// The connection page driven as a cashier drives it, against the private MariaDB:
// choosing the connection type, logging in, the automatic login of the next start,
// the failures the operator is told about, and what the settings file keeps.
#include "app/click_panel.h"
#include "app/flat_panel.h"
#include "app/panel_win10.h"
#include "app/u_setting_koneksi.h"
#include "app/u_utama.h"
#include "app/vdialog.h"
#include "base/program_state.h"
#include "data/run_request.h"
#include "data/u_log_list.h"
#include "support/date_typing.h"
#include "support/local_login.h"
#include "support/message_answerer.h"
#include "support/offscreen.h"
#include "support/test_database.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kWrongLogin = "Maaf, username atau password tidak valid";

bool database_exists(const QString &name) {
    Db admin;
    if (!admin.connect(test_server_params())) return false;
    DbResult r;
    return admin.query("select schema_name from information_schema.schemata where schema_name='" + name + "'", r) &&
           !r.empty();
}

void drop_database(const QString &name) {
    Db admin;
    if (admin.connect(test_server_params())) admin.exec("DROP DATABASE IF EXISTS `" + name + "`");
}

class ConnectionPage : public WidgetTest {
public:
    void SetUp() override {
        database = QString("t_koneksi_%1_%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(QRandomGenerator::global()->bounded(100000000));
        use_test_database(database);
        // Answers the message panel as the operator would, keeping what it said.
        answerer.setInterval(20);
        // A message box of the request engine is answered too, so a failure cannot hang the test.
        QObject::connect(&answerer, &QTimer::timeout, [this] { answer_pending_message(w.get(), messages); });
        answerer.start();
    }
    void TearDown() override {
        answerer.stop();
        w.reset();
        f_utama = nullptr;
        drop_database(database);
        for (const char *v : {"POS_MYSQL_HOST", "POS_MYSQL_PORT", "POS_MYSQL_USER", "POS_MYSQL_PASSWORD",
                              "POS_MYSQL_DATABASE"})
            qunsetenv(v);
        sudah_login = false;
        format_tanggal_tersinkron = false;
        link_aktif = false;
    }

    // Opens the program as the operator does and waits until the page is built (and
    // its automatic login has run).
    Tf_utama &start() {
        w = std::make_unique<Tf_utama>();
        f_utama = w.get();
        w->buat_halaman_data = [this](const QString &page, QObject *) {
            opened << page;
            return true;
        };
        w->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->setting_koneksi->built(); }, 60000));
        return *w;
    }
    TSettingKoneksi &page() const { return *w->setting_koneksi; }
    QStringList log_lines() const { return page().listbox_log_koneksi->lines(); }
    bool logged(const QString &part) const {
        for (const QString &l : log_lines())
            if (l.contains(part)) return true;
        return false;
    }

    static void click(QWidget *target) {
        const QPoint at = target->rect().center();
        QTest::mouseMove(target, at);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }
    void choose_type(const QString &text) {
        for (auto *b : page().radioGroupPilihKoneksi->findChildren<QRadioButton *>())
            if (b->text() == text) return click(b);
        ADD_FAILURE() << "no type " << text.toStdString();
    }
    static void type_into(QLineEdit *edit, const QString &text) {
        click(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    void login_local(const QString &user, const QString &password) {
        choose_type("Localhost   ");
        type_into(page().localhost_user, user);
        type_into(page().localhost_password, password);
        click(page().buttonkoneklocal);
    }
    void login_network(const QString &address, const QString &user, const QString &password) {
        choose_type("LAN / Wifi / IP Public");
        type_into(page().jaringan_address, address);
        type_into(page().jaringan_user, user);
        type_into(page().jaringan_password, password);
        click(page().buttonkonekjaringan);
    }
    ClickPanel *menu_entry(const QString &page_id) const {
        for (const Tf_utama::MenuEntry &e : w->menu_entries())
            if (e.page == page_id) return e.panel;
        return nullptr;
    }

    QString database;
    std::unique_ptr<Tf_utama> w;
    QTimer answerer;
    QStringList messages;
    QStringList opened;
};

}  // namespace

TEST_F(ConnectionPage, CashierLogsInOnAFreshWorkstationAndTheNextStartLogsInByItself) {
    ASSERT_FALSE(database_exists(database));
    start();
    // A first start: the relay type is chosen and stored, without relay credentials its rows are hidden.
    EXPECT_EQ(page().radioGroupPilihKoneksi->item_index(), 0);
    EXPECT_EQ(home_file("tipe_koneksi.ini"), "0");
    EXPECT_TRUE(page().panelatas->isHidden());
    EXPECT_TRUE(w->bDisconnect->isHidden());
    EXPECT_FALSE(sudah_login);

    choose_type("Localhost   ");
    EXPECT_EQ(page().radioGroupPilihKoneksi->item_index(), 1);
    EXPECT_TRUE(page().panel_localhost->isVisible());
    EXPECT_FALSE(page().panel_server_p2p->isVisible());
    EXPECT_FALSE(page().panel_jaringan->isVisible());
    EXPECT_EQ(page().panel_info_pilihan_f_koneksi->caption(),
              "Koneksi ke database local (ambil data yang dikomputer ini)");

    login_local("MASTER", "");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_TRUE(database_exists(database));
    EXPECT_TRUE(logged("[success] Database baru selesai dibuat"));
    EXPECT_TRUE(logged("Success connected to database mysql " + database));
    EXPECT_TRUE(sudah_login);
    EXPECT_EQ(page().eUser->text(), "MASTER");
    EXPECT_EQ(w->mode_server_user, "user");
    // Requests now run in this process on the shop database, as the logged-in user.
    ASSERT_TRUE(run_query("select kode from karyawan where kode=\"MASTER\"", "pengguna"));
    EXPECT_EQ(sql_result_values.value(0), "MASTER");

    // A data window may open now: the side menu is there and the formats settle locally.
    ASSERT_TRUE(menu_samping->get_menu_column()->isVisible());
    ClickPanel *purchases = menu_entry("f_transaksi_pembelian");
    ASSERT_TRUE(purchases);
    click(purchases);
    EXPECT_EQ(opened, QStringList{"f_transaksi_pembelian"});
    EXPECT_TRUE(format_tanggal_tersinkron);

    // Closing keeps the choice and only the digest of the password, for the owner alone.
    w->close();
    EXPECT_EQ(home_file("tipe_koneksi.ini"), "1\nMASTER\nmd5:d41d8cd98f00b204e9800998ecf8427e\n");
    const QFile::Permissions perms = QFile::permissions(QDir::home().filePath("tipe_koneksi.ini"));
    EXPECT_TRUE(perms & QFile::ReadOwner);
    EXPECT_FALSE(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    w.reset();
    sudah_login = false;

    start();
    EXPECT_TRUE(sudah_login) << log_lines().join("\n").toStdString();
    EXPECT_TRUE(logged("Success connected to database mysql " + database));
    EXPECT_FALSE(logged("Database baru")) << "the second start finds the database";
    EXPECT_EQ(page().radioGroupPilihKoneksi->item_index(), 1);
    EXPECT_EQ(page().localhost_user->text(), "MASTER");
    EXPECT_TRUE(page().localhost_password->text().isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(ConnectionPage, EachFailureGivesItsMessageAndLogsNobodyIn) {
    TestDatabase shop;  // an existing shop database with the seeded users
    struct Case {
        const char *what;
        std::function<void(ConnectionPage &)> act;
        QString message;   // what the message panel said ("" none)
        QString log_part;  // a line of the connection log that must be there
    };
    const QString server = test_server_params().host;
    const QString missing = database + "_tidak_ada";
    const Case cases[] = {
        {"local, wrong password", [](ConnectionPage &t) { t.login_local("MASTER", "salah"); }, kWrongLogin,
         "Success connected to database mysql "},
        {"local, unknown user", [](ConnectionPage &t) { t.login_local("BUKAN", ""); }, kWrongLogin, ""},
        {"network, wrong password", [&](ConnectionPage &t) { t.login_network(server, "KASIR", "x\""); },
         kWrongLogin, "[success] Connected to " + server},
        {"network, unreachable server", [](ConnectionPage &t) { t.login_network("127.0.0.2", "MASTER", ""); },
         "", "Gagal koneksi ke jaringan, IP : 127.0.0.2/"},
        {"network, no shop database there",
         [&](ConnectionPage &t) {
             qputenv("POS_MYSQL_DATABASE", missing.toUtf8());
             t.login_network(server, "MASTER", "");
         },
         "", "Gagal koneksi ke jaringan, IP : " + server + "/Unknown database"},
        {"local, server not running",
         [](ConnectionPage &t) {
             qputenv("POS_MYSQL_PORT", "1");
             t.login_local("MASTER", "");
         },
         "Gagal koneksi ke " + server + "\nPastikan MySQL-debuginfo-5.0.95-1.glibc23.i386.rpm sudah tersintall\n" +
             "Dan sudah aktiv berjalan dikomputer anda\n" +
             "Jika belum terinstall silahkan download dari link berikut : \n" +
             "https://downloads.mysql.com/archives/community/",
         "Gagal koneksi ke localhost,sedang mencoba kembali"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("POS_MYSQL_DATABASE", shop.name().toUtf8());
        qputenv("POS_MYSQL_PORT", QByteArray::number(test_server_params().port));
        messages.clear();
        start();
        c.act(*this);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->VDialog1->shown(); }, 60000));
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.log_part.isEmpty()) {
            EXPECT_TRUE(logged(c.log_part)) << log_lines().join("\n").toStdString();
        }
        EXPECT_FALSE(sudah_login);
        EXPECT_FALSE(database_exists(missing)) << "a network login never creates the database";
        w.reset();
    }
}

TEST_F(ConnectionPage, SavedNetworkLoginWithATypedPasswordIsUsedThenKeptAsDigest) {
    TestDatabase shop;
    qputenv("POS_MYSQL_DATABASE", shop.name().toUtf8());
    ASSERT_TRUE(shop.db().exec("update karyawan set password='" + password_digest("rahasia") + "' where kode='KASIR'"));
    // A file as older workstations wrote it: the password in clear.
    write_home_file("tipe_koneksi.ini", "2\n" + test_server_params().host.toUtf8() + "\nKASIR\nrahasia");
    start();
    EXPECT_EQ(page().radioGroupPilihKoneksi->item_index(), 2);
    EXPECT_EQ(page().jaringan_address->text(), test_server_params().host);
    EXPECT_EQ(page().jaringan_user->text(), "KASIR");
    EXPECT_TRUE(sudah_login) << log_lines().join("\n").toStdString();
    w->close();
    const QByteArray saved = home_file("tipe_koneksi.ini");
    EXPECT_FALSE(saved.contains("rahasia"));
    EXPECT_EQ(saved, "2\n" + test_server_params().host.toUtf8() + "\nKASIR\nmd5:" +
                         password_digest("rahasia").toUtf8() + "\n");
    w.reset();
    sudah_login = false;

    // The kept digest logs in again; a password typed over it replaces it.
    start();
    EXPECT_TRUE(sudah_login);
    EXPECT_TRUE(page().jaringan_password->text().isEmpty());
    login_network(test_server_params().host, "KASIR", "salah");
    EXPECT_EQ(messages, QStringList{kWrongLogin});
    EXPECT_FALSE(sudah_login) << "choosing the type again cleared the login";
}

// While logged in, the login row stays open to typing with its OK: the next user logs
// in over the session with OK alone. The kept digest serves only the user it was kept
// for, and a login that fails over a session leaves nobody logged in.
TEST_F(ConnectionPage, AnotherUserLogsInOverTheSessionWithOkAlone) {
    TestDatabase shop;
    qputenv("POS_MYSQL_DATABASE", shop.name().toUtf8());
    ASSERT_TRUE(shop.db().exec("update karyawan set password='" + password_digest("rahasia") + "' where kode='KASIR'"));
    write_home_file("tipe_koneksi.ini", "2\n" + test_server_params().host.toUtf8() + "\nKASIR\nmd5:" +
                                            password_digest("rahasia").toUtf8() + "\n");
    start();
    ASSERT_TRUE(sudah_login) << log_lines().join("\n").toStdString();
    ASSERT_EQ(w->user(), "KASIR");

    // Reopened while logged in, the row reads what was used and takes typing; OK stands
    // at its end and no Disconnect beside it.
    click(w->menu_koneksi());
    EXPECT_TRUE(page().panel_jaringan->isVisible());
    for (QLineEdit *e : {page().jaringan_address.data(), page().jaringan_user.data(), page().jaringan_password.data()})
        EXPECT_TRUE(e->isEnabled()) << e->objectName().toStdString();
    EXPECT_TRUE(page().buttonkonekjaringan->isVisible());
    for (FlatPanel *row : {page().panel_localhost.data(), page().panel_jaringan.data()}) {
        QStringList captions;
        for (FlatButton *b : row->findChildren<FlatButton *>()) captions << b->caption();
        EXPECT_EQ(captions, QStringList{"OK"}) << row->objectName().toStdString();
    }

    // MASTER's password is empty, and the digest kept for KASIR does not stand in for it.
    type_into(page().jaringan_user, "MASTER");
    click(page().buttonkonekjaringan);
    EXPECT_TRUE(sudah_login);
    EXPECT_EQ(w->user(), "MASTER");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();

    // A wrong password over MASTER's session: nobody stays logged in, least of all the
    // user typed; the row stays for the next try.
    click(w->menu_koneksi());
    type_into(page().jaringan_user, "KASIR");
    type_into(page().jaringan_password, "salah");
    click(page().buttonkonekjaringan);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->VDialog1->shown(); }, 60000));
    EXPECT_EQ(messages, QStringList{kWrongLogin});
    EXPECT_FALSE(sudah_login);
    EXPECT_TRUE(page().buttonkonekjaringan->isVisible());
    type_into(page().jaringan_password, "rahasia");
    click(page().buttonkonekjaringan);
    EXPECT_TRUE(sudah_login);
    EXPECT_EQ(w->user(), "KASIR");
}

TEST_F(ConnectionPage, UnreadableTypeFallsBackToTheRelayAndReopeningRebuildsNothing) {
    write_home_file("tipe_koneksi.ini", "abc\nMASTER\n");
    write_home_file("server-p2p.ini", "relay.example\n2000\ntoko01\nsandi\n");
    start();
    EXPECT_EQ(page().radioGroupPilihKoneksi->item_index(), 0);
    EXPECT_EQ(page().eUser->text(), "toko01");
    EXPECT_EQ(result_base_url, "http://relay.example:8079/TOKO01");
    // Relay credentials without a workstation mode: no automatic relay login.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(page().panelatas->isHidden());

    // The relay's formats cannot be fetched while its link is down: no page opens, and
    // the silent request shows nothing.
    sudah_login = true;
    w->bukaform_datamaster(menu_entry("f_transaksi_pembelian"));
    EXPECT_FALSE(format_tanggal_tersinkron);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(w->pinto->isVisible());

    QWidget *built = page().page_;
    choose_type("Localhost   ");
    EXPECT_FALSE(sudah_login) << "changing the type logs the operator out";
    page().paneljudulkoneksi->set_caption("x");
    page().eUser->setText("toko02");
    url_web_p2p = "http://h:8079/__NAMA_USER_P2P__/x/__NAMA_USER_P2P__";
    w->bukaform_setting(w->menu_koneksi());
    EXPECT_EQ(page().page_.data(), built);
    EXPECT_EQ(w->findChildren<QWidget *>(TSettingKoneksi::kPageId).size(), 1);
    EXPECT_EQ(page().paneljudulkoneksi->caption(), "Setting koneksi");
    EXPECT_EQ(result_base_url, "http://h:8079/TOKO02/x/TOKO02");
    EXPECT_FALSE(sudah_login) << "reopening does not log in again";
}

// The connection types as the operator sees them on the dark title bar: each has a
// ring, and only the chosen one a light dot in it, whichever type was clicked.
TEST_F(ConnectionPage, TheChosenTypeIsDrawnAsChosen) {
    start();
    const QList<QRadioButton *> types = page().radioGroupPilihKoneksi->findChildren<QRadioButton *>();
    ASSERT_EQ(types.size(), 3);
    for (QRadioButton *chosen : types) {
        SCOPED_TRACE(chosen->text().toStdString());
        choose_type(chosen->text());
        for (QRadioButton *b : types) {
            QStyleOptionButton option;
            option.initFrom(b);
            const QRect indicator = b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, b);
            const QImage seen = b->grab().toImage();
            const int middle = seen.pixelColor(indicator.center()).lightness();
            const int ring = seen.pixelColor(indicator.left() + 1, indicator.center().y()).lightness();
            EXPECT_GT(ring, 160) << b->text().toStdString() << ": no ring";
            if (b == chosen)
                EXPECT_GT(middle, 160) << b->text().toStdString() << " is not drawn as chosen";
            else
                EXPECT_LT(middle, 96) << b->text().toStdString() << " is drawn as chosen";
        }
    }
}

TEST_F(ConnectionPage, RelayButtonsFollowTheWorkstationMode) {
    struct Case {
        const char *mode;
        const char *user;
        bool create, join, reset;
        QString create_caption, join_caption, label;
    };
    for (const Case &c :
         {Case{"server", "toko01", true, false, true, "Start Server", "", "[Start server] for active server"},
          Case{"user", "toko01", false, true, true, "", "Login User", "[Login User] for login to server P2P"},
          Case{"user", "", true, true, false, "Create Server", "Join to server",
               "[Create server] from new account or [Join] to connect to the server"}}) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.user);
        write_home_file("modeserveruser.txt", c.mode);
        write_home_file("server-p2p.ini", QByteArray("relay.example\n2000\n") + c.user + "\nsandi\n");
        messages.clear();
        start();
        TSettingKoneksi &p = page();
        EXPECT_EQ(!p.buttoncreate->isHidden(), c.create);
        EXPECT_EQ(!p.buttonjoin->isHidden(), c.join);
        EXPECT_EQ(!p.buttonreset->isHidden(), c.reset);
        if (c.create) {
            EXPECT_EQ(p.buttoncreate->caption(), c.create_caption);
        }
        if (c.join) {
            EXPECT_EQ(p.buttonjoin->caption(), c.join_caption);
        }
        EXPECT_EQ(p.label_daftar123->text(), c.label);
        EXPECT_FALSE(p.cpause_ping->isEnabled());
        EXPECT_EQ(p.cpause_ping->isChecked(), QString(c.mode) == "server" && *c.user);
        // With all relay credentials the page tries the relay, as a server as well as a
        // user: it cannot connect without a link thread, and says so.
        EXPECT_EQ(messages, *c.user ? QStringList{"Maaf, tidak bisa konek ke server p2p, cek internet anda"}
                                    : QStringList{});
        EXPECT_FALSE(sudah_login);
        w.reset();
    }
}

// A database login is typed as a person or a password manager types it: Enter in the
// user goes on to the password (and not into the user as text), Enter in the password
// logs in. The password never lands in the user field.
TEST_F(ConnectionPage, EnterInADatabaseLoginsUserGoesToItsPasswordAndEnterThereLogsIn) {
    TestDatabase shop;
    qputenv("POS_MYSQL_DATABASE", shop.name().toUtf8());
    ASSERT_TRUE(
        shop.db().exec("update karyawan set password='" + password_digest("Rahasia#26") + "' where kode='KASIR'"));
    const struct {
        const char *type;
        QPointer<QLineEdit> TSettingKoneksi::*user;
        QPointer<QLineEdit> TSettingKoneksi::*password;
        bool network;
    } forms[] = {
        {"Localhost   ", &TSettingKoneksi::localhost_user, &TSettingKoneksi::localhost_password, false},
        {"LAN / Wifi / IP Public", &TSettingKoneksi::jaringan_user, &TSettingKoneksi::jaringan_password, true},
    };
    for (const auto &f : forms) {
        SCOPED_TRACE(f.type);
        w.reset();
        sudah_login = false;
        start();
        choose_type(f.type);
        ASSERT_FALSE(sudah_login);
        if (f.network) type_into(page().jaringan_address, test_server_params().host);
        QLineEdit *user = page().*f.user, *password = page().*f.password;
        type_into(user, "");
        type_into(password, "");
        click(user);
        type_as_person("KASIR");
        press_as_person(Qt::Key_Return);
        EXPECT_TRUE(password->hasFocus());
        type_as_person("Rahasia#26");
        press_as_person(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([] { return bool(sudah_login); }, 60000)) << messages.join("|").toStdString();
        EXPECT_EQ(w->user(), "KASIR");
        EXPECT_EQ(user->text(), "KASIR");
        EXPECT_EQ(password->text(), "Rahasia#26");
    }
}
