// A connection request reaching the logged-in main window: a wrong PIN is answered
// at once and shows nothing; a right one shows the notice at the top of the window,
// whose buttons answer the latest request and close it.
#include "app/flat_panel.h"
#include "app/u_setting_koneksi.h"
#include "data/u_log_list.h"
#include "link/link_thread.h"
#include "support/logged_in_window.h"

namespace {

class PermintaanSambungan : public LoggedInWindow {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        ASSERT_TRUE(db().exec("insert into pin_sambungan values (\"2468\")"));
    }
    TIndyInaThread *link() { return qobject_cast<TIndyInaThread *>(w->link_thread.data()); }
    ClickPanel *notice() { return w->findChild<ClickPanel *>("panel_notifikasi_minta_sammbungan"); }
    // A line as the relay delivers it to this workstation.
    void receive(const QString &line) {
        ASSERT_TRUE(link() && link()->connection_request);
        link()->connection_request(*link(), line);
    }
    // The answer as it went out. The caption also shows the link's own status lines,
    // which may come right after the answer, so the log is read instead.
    bool answered(const QString &reply) {
        return QTest::qWaitFor([&] {
            for (const QString &l : w->setting_koneksi->listbox_log_koneksi->lines())
                if (l.endsWith(reply)) return true;
            return false;
        }, 5000);
    }
};

TEST_F(PermintaanSambungan, AWrongPinIsRefusedWithoutANotice) {
    start_as("MASTER");
    receive("MINTA_SAMBUNG#hp-budi#d#TOKO#k#111#n#x#l#0000");
    EXPECT_TRUE(answered("MINTA_SAMBUNG_REPLAY#hp-budi#d#TOKO#k#PIN SALAH"));
    QTest::qWait(50);
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(PermintaanSambungan, TheNoticeAnswersTheLatestRequestAndCloses) {
    start_as("MASTER");
    receive("MINTA_SAMBUNG#hp-andi#d#TOKO#k#356938035643809#n#x#l#2468");
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice() && notice()->isVisible(); }, 60000));
    ClickPanel *strip = notice();
    EXPECT_EQ(strip->text(), "PERMINTAAN SAMBUNGAN DARI HP-ANDI, IMEI 356938035643809");
    EXPECT_EQ(strip->height(), 50);
    // At the top of the work area, across its width, buttons at its right end.
    EXPECT_EQ(strip->y(), 0);
    EXPECT_EQ(strip->width(), w->content_panel->width());
    auto *setujui = strip->findChild<FlatButton *>("tombol_setujui");
    auto *tolak = strip->findChild<FlatButton *>("tombol_tolak");
    ASSERT_TRUE(setujui && tolak);
    EXPECT_EQ(setujui->x(), strip->width() - 105);
    EXPECT_EQ(tolak->x(), strip->width() - 210);
    EXPECT_EQ(setujui->text(), "Setujui");

    // A second request came meanwhile: the buttons answer that one.
    receive("MINTA_SAMBUNG#hp-citra#d#TOKO#k#999#n#x#l#2468");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->findChildren<ClickPanel *>("panel_notifikasi_minta_sammbungan").size() == 2; }, 60000));
    QPointer<ClickPanel> first(strip);
    click(setujui);
    EXPECT_TRUE(answered("MINTA_SAMBUNG_REPLAY#hp-citra#d#TOKO#k#APPROVED"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 60000));

    auto *second = notice();
    ASSERT_TRUE(second);
    click(second->findChild<FlatButton *>("tombol_tolak"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice() == nullptr; }, 60000));
    EXPECT_TRUE(answered("MINTA_SAMBUNG_REPLAY#hp-citra#d#TOKO#k#TOLAK"));
}

}  // namespace
