// Two instances of the program through the stand-in relay, as a shop runs them. This
// process is a user workstation, driven by keys and clicks. A second process of this
// test program is the workstation the relay lists first: the shop's server, serving
// from the test database, whose operator approves a connection request and creates a
// new relay user on its own screens.
#include "app/flat_panel.h"
#include "app/u_daftar_akun.h"
#include "app/u_setting_koneksi.h"
#include "base/program_log.h"
#include "base/text_functions.h"
#include "data/run_request.h"
#include "pos/kasir_driver.h"
#include "pos/u_tambah_penjualan.h"
#include "relay/relay_server.h"
#include "support/database_gate.h"
#include "support/headless_link_window.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"
#include "support/private_cups.h"
#include "support/relay_window.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

namespace {

// Set in the second instance's environment: its folder.
const char *const kServerRoleFolder = "POS_E2E_SERVER_FOLDER";
const char *const kServerRoleRelayPort = "POS_E2E_RELAY_PORT";
const QString kNewUser = QStringLiteral("KASIR2");
const QString kNewPassword = QStringLiteral("246810");

// ---- the server role: the second instance ---------------------------------------------

// A line for the first instance, which reads this one's output.
void tell(const QString &text) {
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// Fills the new user's form and creates it; closes the form once it has answered.
void create_new_user(Tf_utama &w) {
    QTimer driver;
    driver.setInterval(50);
    bool filled = false;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *form = qobject_cast<Tf_daftar_akun *>(QApplication::activeModalWidget());
        if (!form) return;
        if (!filled) {
            filled = true;
            type_text(form->Edit1, kNewUser);
            type_text(form->Edit2, kNewPassword);
            click_centre(form->Button1);
        } else if (form->pesan->text() == "Sukses membuat user baru" || form->Button3->isVisible()) {
            tell("create user: " + form->pesan->text());
            click_centre(form->Button3->isVisible() ? form->Button3 : form->Button2);
            if (form->isVisible()) click_centre(form->Button2);
        }
    });
    driver.start();
    click_centre(w.setting_koneksi->bcreatenewuser);
}

// Saves the full backup from the server page into file, through its save dialog.
void save_backup(Tf_utama &w, const QString &file) {
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *name = dialog ? dialog->findChild<QLineEdit *>("fileNameEdit") : nullptr;
        if (!name) return;
        driver.stop();
        type_text(name, file);
        QTest::keyClick(name, Qt::Key_Return);
    });
    driver.start();
    click_centre(w.setting_koneksi->buttonbackup);
}

// Runs only as the second instance: logs in as the shop's server and works as its
// operator until the stop file appears.
TEST(ServerRole, WorksAsTheSecondInstance) {
    const QString folder = qEnvironmentVariable(kServerRoleFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "the second instance of the two-workstation test";
    QDir::setCurrent(folder);
    qputenv("HOME", folder.toUtf8());
    auto w = open_relay_window(qEnvironmentVariable(kServerRoleRelayPort).toUShort(), kServer, "pusat123", "user");
    // The log of its own, not beside the first instance's.
    ASSERT_TRUE(open_program_log(folder + "/log.txt"));
    QStringList messages;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        const qsizetype told = messages.size();
        answer_pending_message(w.get(), messages);
        for (qsizetype i = told; i < messages.size(); ++i) tell("message: " + messages[i]);
    });
    answerer.start(50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->mode_server_user == "server"; }, 60000));
    // A socket the relay closed is let go of sooner than the shop's ten seconds.
    if (auto *link = qobject_cast<TIndyInaThread *>(w->link_thread.data())) link->batas_soket_mati = 300;
    tell("server role");

    bool user_made = false, backup_saved = false;
    while (!QFile::exists(folder + "/stop")) {
        if (auto *notice = w->findChild<ClickPanel *>("panel_notifikasi_minta_sammbungan");
            notice && notice->isVisible()) {
            tell("approving: " + notice->text());
            click_centre(notice->findChild<FlatButton *>("tombol_setujui"));
        }
        if (!user_made && QFile::exists(folder + "/create_user")) {
            user_made = true;
            create_new_user(*w);
        }
        if (!backup_saved && QFile::exists(folder + "/backup")) {
            backup_saved = true;
            save_backup(*w, folder + "/cadangan");
        }
        QTest::qWait(50);
    }
    tell("messages: " + messages.join("|"));
    w.reset();
    f_utama = nullptr;
}

// ---- the user workstation: this instance ----------------------------------------------

class TwoWorkstations : public LoggedInWindow {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,hpp,jenis,kategori) values "
             "(\"T01\",\"TEH CELUP 25S\",\"BOX\",1,10000,20,7000,\"BARANG\",\"MINUMAN\")");
        exec("insert into pin_sambungan values (\"2468\")");
        // A server that accepts joins keeps these two tables of its own.
        exec("create table token (kode varchar(50), hardwareid varchar(50))");
        exec("create table user_baru_android (kode varchar(50))");
        exec("insert into token values (\"tok-1357\",\"\")");
    }

    void SetUp() override {
        if (!qEnvironmentVariable(kServerRoleFolder).isEmpty()) GTEST_SKIP();
        LoggedInWindow::SetUp();
        relay.add_user("MASTER", "master", kServer);
        ASSERT_TRUE(start_relay(relay));
        qputenv("POS_RELAY_WEB_PORT", QByteArray::number(relay.http_port()));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kServerRoleFolder, server_folder.path());
        env.insert(kServerRoleRelayPort, QString::number(relay.line_port()));
        if (database_port) env.insert("POS_MYSQL_PORT", QString::number(database_port));
        server.setProcessEnvironment(env);
        server.setWorkingDirectory(server_folder.path());
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(QCoreApplication::applicationFilePath(),
                     {"--gtest_filter=ServerRole.WorksAsTheSecondInstance"});
        ASSERT_TRUE(server.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server_output().contains("server role"); }, 60000))
            << server_output().toStdString();
    }

    void TearDown() override {
        if (!qEnvironmentVariable(kServerRoleFolder).isEmpty()) return;
        QFile(server_folder.filePath("stop")).open(QIODevice::WriteOnly);
        if (!server.waitForFinished(15000)) server.kill();
        LoggedInWindow::TearDown();
    }

    // Whether a dump holds every table of the shop's database, and the item row.
    static void expect_whole_database(const QByteArray &dump) {
        const QStringList tables = rows("show tables");
        ASSERT_GT(tables.size(), 100);
        QStringList missing;
        for (const QString &t : tables)
            if (!dump.contains(("CREATE TABLE `" + t + "`").toUtf8())) missing << t;
        EXPECT_TRUE(missing.isEmpty()) << missing.join(",").toStdString();
        EXPECT_TRUE(dump.contains("\"T01\",\"TEH CELUP 25S\""));
    }
    static QByteArray file_bytes(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString server_output() {
        output += QString::fromUtf8(server.readAll());
        return output;
    }
    bool connected() {
        return QTest::qWaitFor([&] { return w->pkoneksi && w->pkoneksi->text() == "Connected"; }, 60000);
    }
    static QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }

    // The server workstation's connections to the database.
    static QStringList server_connections() {
        return rows("select id from information_schema.processlist where db=database() and id<>connection_id()");
    }
    // The database server drops them, as it does with ones left idle too long.
    static void drop_server_connections() {
        for (const QString &id : server_connections()) exec("kill " + id);
    }
    // A device joins with a token the server issued: it gets a program user whose
    // password is that token (a device joining again gets the new one).
    void expect_device_joins(const QString &token = "tok-1357") {
        const QString ok = "PESAN#" + kServer + "#d#HP-ANDI#k#--#i#MINTA_OK___GABUNG";
        const auto oks = [&] { return relay.received(kServer).count(ok); };
        const int before = oks();
        relay.say(kServer, "PESAN_IN#HP-ANDI#d#" + kServer + "#k#--#i#MINTA_GABUNG#HP-ANDI#n#" + token);
        EXPECT_TRUE(QTest::qWaitFor([&] { return oks() > before; }, 60000))
            << relay.received(kServer).join("\n").toStdString();
        EXPECT_EQ(one("select level from karyawan where kode='HP-ANDI'"), "ANR");
        EXPECT_EQ(one("select password from karyawan where kode='HP-ANDI'"),
                  QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Md5).toHex()));
    }

    // Two of the item sold on the sales form, saved with F8 and paid in cash, as the
    // cashier does: the sale's code, and the server workstation's database holds it.
    QString sell_two_items(const QString &bayar, const QString &kembali) {
        PrivateCups cups;
        EXPECT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
        EXPECT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
        const QString stock = one("select toko from barang where kode='T01'");
        click_menu("f_transaksi_penjualan_toko");
        EXPECT_TRUE(QTest::qWaitFor([&] { return page("f_transaksi_penjualan_toko") != nullptr; }, 60000))
            << messages.join("|").toStdString();
        QString kode;
        KasirDriver kasir(&form);
        kasir.bayar = bayar;
        in_sales_form(control<FlatButton>("btambah_", "f_transaksi_penjualan_toko"), [&] {
            kode = form->ekode->text();
            QTest::keyClicks(form->Edit1, "2*T01");
            QTest::keyClick(form->Edit1, Qt::Key_Return);
            ASSERT_EQ(form->egrandtotal->text(), "20,000");
            QTest::keyClick(form->Edit1, Qt::Key_F8);
            ASSERT_TRUE(QTest::qWaitFor([&] { return form->simpan_berhasil; }, 60000))
                << kasir.pesan.join("|").toStdString();
            QTest::keyClick(form->Edit1, Qt::Key_Escape);
        });
        EXPECT_EQ(kasir.pesan, (QStringList{"Cetak Struk Penjualan ??", "KELUAR DARI FORM INI"}));
        EXPECT_FALSE(kode.isEmpty());
        EXPECT_EQ(one("select concat_ws('|',jumlah,bayar,kembali,operator) from penjualan where kode='" + kode + "'"),
                  "20000.00|" + bayar + ".00|" + kembali + ".00|MASTER");
        EXPECT_EQ(one("select concat_ws('|',kode_barang,qty) from itempenjualan where kode='" + kode + "'"),
                  "T01|2.00");
        EXPECT_EQ(one("select toko from barang where kode='T01'").toDouble(), stock.toDouble() - 2);
        EXPECT_TRUE(cups.wait_bytes(1).contains(kode.toUtf8()));
        return kode;
    }

    // The modal sales form, driven from inside its own wait once it shows its code.
    void in_sales_form(FlatButton *tambah, const std::function<void()> &act) {
        di_form_penjualan([&] { click(tambah); },
                          [&](Tf_tambah_penjualan *f) {
                              form = f;
                              act();
                          });
    }

    StandInRelay relay;
    quint16 database_port = 0;  // the server workstation's, when not the test server's own
    QTemporaryDir server_folder;
    QProcess server;
    QString output;
    QPointer<Tf_tambah_penjualan> form;
};

TEST_F(TwoWorkstations, AUserWorkstationSellsThroughTheServerWorkstation) {
    // The user workstation logs in by itself from its saved relay login.
    w = open_relay_window(relay.line_port(), "MASTER", "master", "user");
    ASSERT_TRUE(connected()) << messages.join("|").toStdString();
    EXPECT_EQ(w->mode_server_user, "user");
    EXPECT_EQ(w->setting_koneksi->euser_dituju->text(), kServer);

    // The item page, with its category filter from the server's lookup tables.
    click_menu("f_data_barang");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page("f_data_barang") != nullptr; }, 60000))
        << messages.join("|").toStdString();
    click(control<QWidget>("btnkategori_", "f_data_barang"));
    auto *tree = control<QTreeWidget>("TreeView2_", "f_data_barang");
    ASSERT_TRUE(tree && tree->isVisible());
    ASSERT_EQ(tree->topLevelItem(0)->text(0), "SEMUA");
    QStringList categories;
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i) categories << tree->topLevelItem(0)->child(i)->text(0);
    // Every category of the shop's database, as a local connection lists them.
    EXPECT_EQ(categories.join(","), rows("select kode from kategori order by kode").join(","));
    EXPECT_TRUE(categories.contains("MINUMAN")) << categories.join(",").toStdString();

    // A sale, saved with F8 and paid in cash; its receipt goes to the till's printer.
    sell_two_items("50000", "30000");
    EXPECT_EQ(one("select toko from barang where kode='T01'"), "18.00");

    // A device asks the server workstation to connect with a PIN it knows: its operator approves.
    relay.say(kServer, "MINTA_SAMBUNG#HP-ANDI#d#" + kServer + "#k#356938035643809#n#x#l#2468");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return relay.received(kServer).contains("MINTA_SAMBUNG_REPLAY#HP-ANDI#d#" + kServer + "#k#APPROVED"); },
        60000))
        << server_output().toStdString();

    expect_device_joins();
    // The device joins again with a new token.
    exec("insert into token values (\"tok-2468\",\"\")");
    expect_device_joins("tok-2468");

    // Its operator creates a new relay user, which gets a program login and logs in.
    QFile(server_folder.filePath("create_user")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QTest::qWaitFor([&] { return one("select level from karyawan where kode='" + kNewUser + "'") == "P2P"; },
                                60000))
        << server_output().toStdString();
    EXPECT_EQ(one("select password from karyawan where kode='" + kNewUser + "'"),
              QString::fromLatin1(QCryptographicHash::hash(kNewPassword.toUtf8(), QCryptographicHash::Md5).toHex()));
    LinkPeer new_user(kNewUser, kNewPassword, relay.line_port(), nullptr, "user");
    new_user.connect();
    EXPECT_TRUE(new_user.logged_in());
    EXPECT_EQ(new_user.window.users, QStringList{kServer});

    // The relay drops the user workstation while a request waits: the request ends at
    // once with the lost-connection message, and the workstation logs in again by itself.
    relay.set_delay(kServer, 200000);
    const int logins = relay.logins();
    auto *poll = new QTimer(w.get());
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        if (relay.received("MASTER").filter("SQL_SELECT_OUT#").filter("rw9").isEmpty()) return;
        poll->deleteLater();
        poll->stop();
        relay.close_socket("MASTER");
    });
    poll->start(20);
    QElapsedTimer t;
    t.start();
    messages.clear();
    EXPECT_FALSE(run_request("insert into golongan (kode) values (\"rw9\")", QString(), "0", "0", 30, true, false,
                             w.get(), QString(), false));
    EXPECT_LT(t.elapsed(), 20000);  // not the request's 30-second limit
    EXPECT_EQ(pesan_request, pesan_koneksi_terputus);
    EXPECT_EQ(messages, QStringList{pesan_koneksi_terputus});
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.logins() > logins + 1; }, 60000));
    EXPECT_TRUE(connected());
    relay.set_delay(kServer, 0);
}

// The relay goes down and comes back. The server workstation logs in again by itself
// as the shop's server, and the cashier's next sale goes through it. However many
// times each workstation tries meanwhile, each tells the outage once; the cashier
// leaves the message on the screen, and it goes away once the link is back.
TEST_F(TwoWorkstations, AfterARelayOutageTheServerWorkstationIsBackAndASaleGoesThrough) {
    w = open_relay_window(relay.line_port(), "MASTER", "master", "user");
    ASSERT_TRUE(connected()) << messages.join("|").toStdString();
    auto *link = qobject_cast<TIndyInaThread *>(w->link_thread.data());
    ASSERT_TRUE(link);
    link->batas_soket_mati = 300;
    const QString server_log = server_folder.filePath("log.txt");
    const qsizetype server_log_from = file_size_of(server_log);
    const int logins = relay.logins();

    answerer.stop();
    ShownBoxes boxes;
    ASSERT_TRUE(relay_outage(relay, {program_log_path(), server_log}, 5, [&] {
        return relay.online().contains(kServer) && relay.online().contains("MASTER") &&
               w->pkoneksi->text() == "Connected";
    })) << boxes.texts.size() << " boxes, the first: " << boxes.texts.value(0).toStdString() << "\n"
      << server_output().toStdString();
    EXPECT_GE(relay.logins(), logins + 2);
    EXPECT_EQ(boxes.texts, QStringList{"Koneksi internet terputus"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The server workstation took up its role again: its database connected anew.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return file_bytes(server_log).mid(server_log_from).contains("Success connected to database mysql"); },
        60000))
        << file_bytes(server_log).mid(server_log_from).toStdString();
    EXPECT_EQ(server_output().count("message: "), 1) << server_output().toStdString();
    EXPECT_TRUE(server_output().contains("message: Koneksi internet terputus")) << server_output().toStdString();

    answerer.start();
    sell_two_items("20000", "0");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(server_output().count("message: "), 1) << server_output().toStdString();
}

// The full backup comes from the server workstation's own database: a user
// workstation asks for it and its archive arrives, and the server's operator
// saves one from the server page; each holds every table of the shop's database.
TEST_F(TwoWorkstations, TheFullBackupComesFromTheServerWorkstationsDatabase) {
    w = open_relay_window(relay.line_port(), "MASTER", "master", "user");
    ASSERT_TRUE(connected()) << messages.join("|").toStdString();
    EXPECT_TRUE(run_request("SELECT BACKUP_DB_QIB_P2P", QString(), "0", "0", 60, true, false, w.get(), QString(),
                            false))
        << pesan_request.toStdString() << messages.join("|").toStdString();
    expect_whole_database(file_bytes(result_folder + "backup.sql"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();

    // The database server has dropped the server workstation's connection meanwhile,
    // as it does with one left idle too long: the backup connects again.
    drop_server_connections();
    QFile(server_folder.filePath("backup")).open(QIODevice::WriteOnly);
    const QString server_log = server_folder.filePath("log.txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return file_bytes(server_log).contains("Backup database end..."); }, 60000))
        << server_output().toStdString() << file_bytes(server_log).toStdString();
    EXPECT_FALSE(file_bytes(server_log).contains("Backup database gagal"));
    expect_whole_database(file_bytes(server_folder.filePath("cadangan.sql")));
}

// The server workstation reaches its database through a gate the test can close.
class TwoWorkstationsBehindADatabaseGate : public TwoWorkstations {
protected:
    void SetUp() override {
        if (!qEnvironmentVariable(kServerRoleFolder).isEmpty()) GTEST_SKIP();
        ASSERT_TRUE(gate.open());
        database_port = gate.port();
        TwoWorkstations::SetUp();
    }
    DatabaseGate gate;
};

// The server workstation's own database work outside the requests it runs: a
// device's PIN check and join, and a new relay user's program login. A dropped
// database connection is opened again for each, and a database out of reach is told
// to the device as a failure, never as a wrong PIN.
TEST_F(TwoWorkstationsBehindADatabaseGate, TheServerWorkstationsPinJoinAndNewUserOutliveItsDatabaseConnection) {
    const QString request = "MINTA_SAMBUNG#HP-ANDI#d#" + kServer + "#k#356938035643809#n#x#l#2468";
    const QString reply = "MINTA_SAMBUNG_REPLAY#HP-ANDI#d#" + kServer + "#k#";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server_connections().isEmpty(); }, 60000))
        << server_output().toStdString();

    // The database server drops the idle connection, as it does overnight.
    drop_server_connections();
    relay.say(kServer, request);
    EXPECT_TRUE(QTest::qWaitFor([&] { return relay.received(kServer).contains(reply + "APPROVED"); }, 60000))
        << relay.received(kServer).join("\n").toStdString() << server_output().toStdString();

    // A device joins, and the operator creates a new relay user, each after the
    // connection was dropped again: each gets its program user.
    drop_server_connections();
    expect_device_joins();
    drop_server_connections();
    QFile(server_folder.filePath("create_user")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server_output().contains("create user: "); }, 60000));
    EXPECT_TRUE(server_output().contains("create user: Sukses membuat user baru")) << server_output().toStdString();
    EXPECT_EQ(one("select level from karyawan where kode='" + kNewUser + "'"), "P2P");

    // The database server is out of reach.
    gate.close();
    relay.say(kServer, request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relay.received(kServer).filter(reply + "SYSTEM_ERROR").isEmpty(); },
                                60000))
        << relay.received(kServer).join("\n").toStdString();
    EXPECT_TRUE(relay.received(kServer).filter(reply + "PIN SALAH").isEmpty())
        << relay.received(kServer).join("\n").toStdString();
}

}  // namespace
