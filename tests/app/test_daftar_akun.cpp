// The relay account forms against the stand-in relay's account pages: every reply
// text of creating a server, creating a user and checking a login, the refusals
// made before anything is sent, and the hosted-user window reached from the
// connection page of a server.
#include "app/click_panel.h"
#include "app/flat_panel.h"
#include "app/u_daftar_akun.h"
#include "app/u_list_user_hosted_server.h"
#include "app/u_setting_koneksi.h"
#include "app/u_utama.h"
#include "base/program_state.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "relay/relay_server.h"
#include "support/date_typing.h"
#include "support/headless_link_window.h"
#include "support/message_answerer.h"
#include "support/modal_driver.h"
#include "support/offscreen.h"
#include "support/pointer_click.h"
#include "support/relay_window.h"
#include "support/test_database.h"
#include "support/visible_texts.h"
#include "wiring.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The test framework builds a new fixture for each test, so a name registered on the relay lasts
// for that test only. Within a test it stays, which the cases that register a name twice depend
// on.
class AccountForms : public DbSuite {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a relay.
        ASSERT_TRUE(start_relay(relay));
        // The variable belongs to the whole process and outlives the test, so it is set again each
        // time; the dead-relay test leaves it on a closed port.
        qputenv("POS_RELAY_WEB_PORT", QByteArray::number(relay.http_port()));
    }

    // The dialog as the connection page makes it, shown, with the edits typed.
    std::unique_ptr<Tf_daftar_akun> dialog(const QString &mode, const QString &name, const QString &password,
                                           const QString &address = "127.0.0.1") {
        auto d = std::make_unique<Tf_daftar_akun>(nullptr, &db(), address, kServer);
        // The unique_ptr owns the dialog. If closing deleted it, reading akun_berhasil after the
        // close would touch freed memory, and the pointer would delete it a second time.
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        // One form serves three jobs: the mode decides whether Button1 creates a server, creates a
        // user or checks a login.
        d->mode_akun = mode;
        d->show();
        // Typed as keys rather than set as text, so the edits handle each character. An empty
        // string types nothing, which gives the empty password case.
        QTest::keyClicks(d->Edit1, name);
        QTest::keyClicks(d->Edit2, password);
        return d;
    }
    QString karyawan(const QString &kode, const QString &column) {
        return db().scalar("select " + column + " from karyawan where kode=" + sql_value(kode)).value_or("<none>");
    }

    TempHome home;
    StandInRelay relay;
};

// Success and red are separate because a reply can be neither: the server that exists gets a
// question on a blue strip, with akun_berhasil still false. The strip text is compared exactly,
// trailing blank included.
struct ReplyCase {
    const char *what;
    QString mode, name, password;
    QString strip;
    bool success;
    bool red;
};

TEST_F(AccountForms, EachReplyOfTheAccountPagesIsShownInTheStrip) {
    // Stored in capitals while the table types join1 and sandi, so the valid login also shows that
    // letter case does not matter.
    relay.add_user("JOIN1", "SANDI", kServer);
    const ReplyCase cases[] = {
        {"a new server", "CREATE_SERVER", "toko-baru1", "rahasia", "Sukses membuat server baru", true, false},
        {"a server that exists", "CREATE_SERVER", "tokopusat", "x",
         "Server ini sudah ada, apakah ingin dipindahkan ke komputer ini??", false, false},
        {"a new user", "CREATE_USER", "kasir9", "Sandi9", "Sukses membuat user baru", true, false},
        {"a user the relay has", "CREATE_USER", "kasir1", "x", "Error : User sudah ada", false, true},
        {"a valid login", "JOINT_SERVER", "join1", "sandi", "Sukses Login", true, false},
        {"a wrong password", "JOINT_SERVER", "join1", "salah", "Username terdaftar, tetapi password salah", false,
         true},
        {"an unknown user", "JOINT_SERVER", "nobody", "x", "Username tidak terdaftar ", false, true},
    };
    // Each case has its own dialog but all share one relay, so toko-baru1, created by the first
    // case, is still known to the login after the loop.
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(c.what);
        auto d = dialog(c.mode, c.name, c.password);
        QTest::mouseClick(d->Button1, Qt::LeftButton);
        // Read with no wait: the request and its reply are both finished inside the click.
        EXPECT_EQ(d->pesan->text(), c.strip);
        EXPECT_TRUE(d->Panel1->isVisible());
        EXPECT_EQ(d->akun_berhasil, c.success);
        EXPECT_EQ(d->Panel1->palette().color(QPalette::Window), c.red ? QColor(Qt::red) : QColor(Qt::blue));
    }
    // The relay now knows the new server and user, with the password upper-cased.
    auto check = dialog("JOINT_SERVER", "TOKO-BARU1", "RAHASIA");
    QTest::mouseClick(check->Button1, Qt::LeftButton);
    EXPECT_EQ(check->pesan->text(), "Sukses Login");
}

// One name is registered three times: the first creates it, the second accepts the move with
// Button3, the third declines it with Button4. The later two get their question only because the
// first succeeded.
TEST_F(AccountForms, ASuccessClosesByTheTimerAndAMoveIsConfirmedWithOk) {
    auto made = dialog("CREATE_SERVER", "toko-baru2", "rahasia");
    QTest::mouseClick(made->Button1, Qt::LeftButton);
    // Nothing is clicked here; the wait ends as soon as the form hides itself, and the result must
    // still be readable afterwards.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !made->isVisible(); }, 60000));
    EXPECT_TRUE(made->akun_berhasil);

    auto moved = dialog("CREATE_SERVER", "toko-baru2", "rahasia");
    QTest::mouseClick(moved->Button1, Qt::LeftButton);
    ASSERT_TRUE(moved->Button3->isVisible());
    EXPECT_TRUE(moved->Button4->isVisible());
    EXPECT_FALSE(moved->Button1->isVisible());
    QTest::mouseClick(moved->Button3, Qt::LeftButton);
    EXPECT_TRUE(moved->akun_berhasil);
    EXPECT_FALSE(moved->isVisible());

    // CANCEL keeps the dialog open without success.
    auto kept = dialog("CREATE_SERVER", "toko-baru2", "rahasia");
    QTest::mouseClick(kept->Button1, Qt::LeftButton);
    QTest::mouseClick(kept->Button4, Qt::LeftButton);
    EXPECT_FALSE(kept->akun_berhasil);
    EXPECT_TRUE(kept->isVisible());
    EXPECT_TRUE(kept->Button1->isVisible());
    EXPECT_FALSE(kept->Panel1->isVisible());
}

// Creating a relay user also adds a karyawan row under the upper-cased name: baru7 becomes BARU7,
// with level P2P and the digest of Sandi7. When the row is already there, its level, password and
// name stay as they were.
TEST_F(AccountForms, ANewRelayUserGetsAProgramLoginButAnExistingOneIsKept) {
    auto d = dialog("CREATE_USER", "baru7", "Sandi7");
    QTest::mouseClick(d->Button1, Qt::LeftButton);
    ASSERT_EQ(d->pesan->text(), "Sukses membuat user baru");
    EXPECT_EQ(karyawan("BARU7", "level"), "P2P");
    EXPECT_EQ(karyawan("BARU7", "password"), password_digest("Sandi7"));
    EXPECT_TRUE(d->Edit1->text().isEmpty());
    EXPECT_TRUE(d->Edit2->text().isEmpty());
    EXPECT_EQ(d->Button2->text(), "Keluar");
    // The level the system made grants nothing.
    EXPECT_EQ(db().scalar("select nama from level where kode=\"P2P\"").value_or(""), "P2P User");
    // The rights are stored as the text False. The empty fallback makes a missing level row fail
    // the check instead of passing as a right not granted.
    EXPECT_EQ(db().scalar("select insert_f_karyawan from level where kode=\"P2P\"").value_or(""), "False");
    EXPECT_EQ(db().scalar("select f_perusahaan from level where kode=\"P2P\"").value_or(""), "False");

    // The stored password abc differs from the lain typed below, so an overwritten login would
    // show.
    ASSERT_TRUE(db().exec("insert into karyawan (kode,nama,level,password) values "
                          "(\"LAMA1\",\"Pemilik\",\"TSTAL\",\"abc\")"));
    auto again = dialog("CREATE_USER", "lama1", "lain");
    QTest::mouseClick(again->Button1, Qt::LeftButton);
    EXPECT_EQ(again->pesan->text(), "Sukses membuat user baru");
    EXPECT_EQ(karyawan("LAMA1", "level"), "TSTAL");
    EXPECT_EQ(karyawan("LAMA1", "password"), "abc");
    EXPECT_EQ(karyawan("LAMA1", "nama"), "Pemilik");
}

TEST_F(AccountForms, BadFieldsAreRefusedBeforeAnythingIsSentAndADeadRelayIsReported) {
    struct Case {
        const char *what;
        QString name, password, box;
    };
    const Case cases[] = {
        {"a blank in the name", "toko 1", "x",
         "Format servername tidak valid\nHanya diperbolehkan menggunakan angka dan huruf, tanpa ada SPASI atau "
         "karakter lain"},
        {"an empty password", "toko1", "", "Isikan dulu nama server beserta password, setelah itu baru Klik Register"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Made before the click, because the refusal is a modal box and the click returns only
        // once the driver has closed it.
        ModalDriver driver;
        auto d = dialog("CREATE_SERVER", c.name, c.password);
        QTest::mouseClick(d->Button1, Qt::LeftButton);
        EXPECT_EQ(driver.boxes, QStringList{c.box});
        EXPECT_FALSE(d->Panel1->isVisible());
        EXPECT_TRUE(d->Button1->isEnabled());
    }
    EXPECT_EQ(relay.received("TOKO1").size(), 0);

    // Listening without a port number lets the system pick a free one. The number is read before
    // close, since a closed server reports port 0; after that nothing listens there and the
    // connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    qputenv("POS_RELAY_WEB_PORT", QByteArray::number(closed.serverPort()));
    closed.close();
    auto d = dialog("JOINT_SERVER", "join1", "sandi");
    QTest::mouseClick(d->Button1, Qt::LeftButton);
    EXPECT_EQ(d->pesan->text(), "Koneksi internet terputus atau Server HTTP down");
    EXPECT_FALSE(d->Button1->isEnabled());
    // The strip's timer gives the buttons back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->Button1->isEnabled() && !d->Panel1->isVisible(); }, 60000));
}

// The connection page opens the forms; a server lists its hosted users and deletes one.
class AccountPages : public AccountForms {
protected:
    // The answering timer stops first because its handler uses the window. The globals are cleared
    // after the window is gone, so the next test starts with no stale window pointer and no login
    // carried over.
    void TearDown() override {
        answerer.stop();
        w.reset();
        f_utama = nullptr;
        Tf_utama::buat_link_thread = nullptr;
        sudah_login = false;
        link_aktif = false;
    }
    // To be called once per test: a second call would connect a second handler to the same timer.
    // The wait uses EXPECT because ASSERT cannot be used in a function that returns a value.
    Tf_utama &start(const QString &user, const QString &password) {
        w = open_relay_window(relay.line_port(), user, password, "");
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->setting_koneksi->built(); }, 60000));
        answerer.setInterval(20);
        QObject::connect(&answerer, &QTimer::timeout, [this] { answer_pending_message(w.get(), messages); });
        answerer.start();
        return *w;
    }
    TSettingKoneksi &page() const { return *w->setting_koneksi; }

    std::unique_ptr<Tf_utama> w;
    QTimer answerer;
    QStringList messages;
};

TEST_F(AccountPages, JoinOpensTheLoginFormWithTheSavedUser) {
    start("join2", "sandi");
    ASSERT_TRUE(page().buttonjoin->isVisible());
    QString caption, label, user;
    // The click on Join does not return while the form is open, so this timer reads and closes it
    // from inside that click. Ticks before the form appears find no such dialog and simply try
    // again.
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *d = qobject_cast<Tf_daftar_akun *>(QApplication::activeModalWidget());
        if (!d) return;
        // Stopped before the form is closed, so no later tick acts on it again.
        look.stop();
        caption = d->windowTitle();
        label = d->Label1->text();
        user = d->Edit1->text();
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    });
    look.start();
    QTest::mouseClick(page().buttonjoin, Qt::LeftButton);
    EXPECT_EQ(caption, "Login & Join to server");
    EXPECT_EQ(label, "Username");
    EXPECT_EQ(user, "join2");
    EXPECT_EQ(relay.logins(), 0) << "a cancelled form connects nothing";
}

// On a workstation with no relay login yet, Join opens the account form and a password
// manager fills it as a person does, only faster: the user, Tab, the password, Enter.
// The Enter logs in; the page connects with that user, and the password is in no user
// field, shows nowhere and is saved on the settings file's password line only.
TEST_F(AccountPages, APasswordManagerLogsInThroughTheAccountFormAndThePageConnects) {
    relay.add_user("JOIN3", "RAHASIA9", kServer);
    start("", "");
    ASSERT_TRUE(page().buttonjoin->isVisible());
    QString user_typed, password_typed, strip;
    bool password_shown = true;
    // The parameter w is the opened form and hides the fixture's main window of the same name
    // inside this callback.
    when_modal_opens([&](QWidget *w) {
        auto *d = qobject_cast<Tf_daftar_akun *>(w);
        ASSERT_NE(d, nullptr);
        // The keys below name no target and go to whatever has the focus, so the form must be the
        // active window and Edit1 focused first.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == d; }, 60000));
        click_to_focus(d->Edit1, d->Edit1->rect().center());
        strike_in_real_time("JOIN3\tRAHASIA9\r", {5}, kPersonGap);
        keys_settle();
        // Copied out while the form is still up, since it closes by itself after a successful
        // login.
        user_typed = d->Edit1->text();
        password_typed = d->Edit2->text();
        strip = d->pesan->text();
        password_shown = shown_on_screen("RAHASIA9");
    });
    QTest::mouseClick(page().buttonjoin, Qt::LeftButton);
    EXPECT_EQ(user_typed, "JOIN3");
    EXPECT_EQ(password_typed, "RAHASIA9");
    EXPECT_EQ(strip, "Sukses Login");
    EXPECT_FALSE(password_shown);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->pkoneksi && w->pkoneksi->text() == "Connected"; }, 60000))
        << messages.join("|").toStdString();
    EXPECT_EQ(page().eUser->text(), "JOIN3");
    EXPECT_EQ(page().ePass->text(), "RAHASIA9");
    // The relay's port differs between runs, so the expected file is put together here; trimmed
    // drops a line end after the last line.
    EXPECT_EQ(home_file("server-p2p.ini").trimmed(),
              "127.0.0.1\n" + QByteArray::number(relay.line_port()) + "\nJOIN3\nRAHASIA9\nTIDAK");
    EXPECT_FALSE(shown_on_screen("RAHASIA9"));
}

TEST_F(AccountPages, AServerListsItsHostedUsersAndDeletesOne) {
    relay.add_server("TOKO2", "pusat2");
    relay.add_user("U2A", "a", "TOKO2");
    relay.add_user("U2B", "b", "TOKO2");
    start("TOKO2", "pusat2");
    // Only the connection is started here; the list button is waited for afterwards, since it
    // shows once the page is in server mode.
    page().bConnectClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->mode_server_user == "server"; }, 60000))
        << messages.join("|").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().blistofuser->isVisible(); }));
    QTest::mouseClick(page().blistofuser, Qt::LeftButton);
    Tf_list_user_hosted_server *list = nullptr;
    // The list window is looked up among the main window's children and kept by the same condition
    // that waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (list = w->findChild<Tf_list_user_hosted_server *>()) != nullptr; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    // Fatal on a wrong count, because item(0) of an empty list is null and is used next.
    ASSERT_EQ(list->ListBox1->count(), 2);
    EXPECT_EQ(list->ListBox1->item(0)->text(), "U2A");
    EXPECT_FALSE(list->bdeleteuser->isVisible());
    // DELETE without a chosen user does nothing; after a click it deletes that one.
    QTest::mouseClick(list->ListBox1->viewport(), Qt::LeftButton, {},
                      list->ListBox1->visualItemRect(list->ListBox1->item(0)).center());
    ASSERT_TRUE(list->bdeleteuser->isVisible());
    QTest::mouseClick(list->bdeleteuser, Qt::LeftButton);
    // The row is gone as soon as the click returns, while the relay's confirmation arrives later
    // and has to be waited for.
    EXPECT_EQ(list->ListBox1->count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return messages.contains("Hapus data user sukses"); }, 60000))
        << messages.join("|").toStdString();
    EXPECT_TRUE(relay.received("TOKO2").contains("DEL_USER_HOSTED#U2A"));
    // A confirmation nobody asked for shows nothing.
    messages.clear();
    relay.say("TOKO2", "DELETE_OK");
    // That nothing appears cannot be waited for, so a fixed time is given: 300 ms is about 15
    // ticks of the 20 ms answering timer, which would have recorded a box.
    QTest::qWait(300);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

}  // namespace
