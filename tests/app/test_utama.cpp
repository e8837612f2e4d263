/*
 * Drives the main window as a user does, from its first layout on two simulated screens to closing
 * with a link thread still running. A fixture creates the window, swaps its page openers and its
 * disconnect handler for recorders, and waits until the shell is built; the tests then click menu
 * entries and compare what was recorded, the colours and the geometry. The window shares global
 * flags for login, date formats, pending requests and closing, which the tests set directly and
 * must put back. Calls that block on a message are answered by timers queued beforehand. The
 * shutdown tests use a real database connection, because closing has to join the thread before
 * that connection is released.
 */
#include "app/click_panel.h"
#include "app/panel_win10.h"
#include "app/u_panel_manager.h"
#include "app/u_utama.h"
#include "app/vdialog.h"
#include "base/bgr_color.h"
#include "base/program_log.h"
#include "base/program_state.h"
#include "base/text_functions.h"
#include "support/message_answerer.h"
#include "support/offscreen.h"
#include "support/offscreen_screens.h"
#include "support/screen_check.h"
#include "support/test_database.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QResizeEvent>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>

// Two screens side by side, so the start-up layout can be seen on both sizes.
static const bool screens_ready = use_offscreen_screens({QSize(1920, 1080), QSize(1366, 768)});

namespace {

// Keeps the window, and what its hooks were asked to do, for one test. The recorders start empty
// each time, since the framework builds a new fixture object per test.
class MainWindow : public WidgetTest {
protected:
    void TearDown() override {
        w.reset();
        sudah_login = false;
        format_tanggal_tersinkron = false;
    }
    // Creates the window on the given screen, shows it and waits for the first tick.
    Tf_utama &start(int screen = 0) {
        // The new window is constructed before the assignment deletes an old one. A test that
        // calls start() in a loop therefore resets w first, so that two windows never share
        // globals such as menu_samping.
        w = std::make_unique<Tf_utama>();
        QScreen *s = QGuiApplication::screens().value(screen);
        w->setScreen(s);
        w->move(s->geometry().topLeft());
        // The hooks are set before show(), since the first tick already calls this one to open the
        // connection page.
        w->bukaform_setting = [this](QObject *sender) { setting_senders.append(sender); };
        w->buat_halaman_data = [this](const QString &page, QObject *) {
            // The prefix tells the two page builders apart, so a report page sent to the data
            // builder fails the comparison.
            opened.append("data:" + page);
            return true;
        };
        w->buat_halaman_laporan = [this](const QString &page, QObject *) {
            opened.append("laporan:" + page);
            return true;
        };
        w->bDisconnectClick = [this](QObject *) { ++disconnects; };
        w->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->content_panel != nullptr; }, 60000));
        return *w;
    }
    ClickPanel *entry(const QString &name) const { return w->findChild<ClickPanel *>(name); }
    // As a user clicks: the pointer goes onto the control first.
    static void click(QWidget *target, QPoint at = QPoint(150, 24)) {
        // The default point is the middle of an entry's 48 pixel height and lies to the right of
        // its 38 pixel icon, so the entry itself gets the click.
        QTest::mouseMove(target, at);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }
    // Takes the pointer off the menu, so that colours read afterwards come from the selection and
    // not from hovering.
    void pointer_away() const { QTest::mouseMove(w->content_panel, QPoint(300, 300)); }
    // Sets both conditions an opener checks: a logged-in user and date formats in line with the
    // server. With only the first, a click would start a synchronisation instead of opening at
    // once.
    void logged_in() {
        sudah_login = true;
        format_tanggal_tersinkron = true;
    }

    std::unique_ptr<Tf_utama> w;
    QList<QObject *> setting_senders;
    QStringList opened;
    int disconnects = 0;
};

// Event filter that notes the height of the watched widget at each change of height, which makes
// the single steps of an animation visible to a test.
class HeightRecorder : public QObject {
public:
    QList<int> heights;
    bool eventFilter(QObject *o, QEvent *e) override {
        // Only height changes: the width gives way to the menu's scroll bar.
        if (e->type() == QEvent::Resize) {
            auto *r = static_cast<QResizeEvent *>(e);
            // The widget already has its new size when the resize event arrives, so height() is
            // the height of the step just made.
            if (r->size().height() != r->oldSize().height()) heights.append(static_cast<QWidget *>(o)->height());
        }
        // False passes the event on, so the widget still reacts to it as usual.
        return false;
    }
};

}  // namespace

TEST_F(MainWindow, FirstTickLaysTheWindowOutAtEightyPercentOfItsScreen) {
    ASSERT_TRUE(screens_ready);
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    struct Case {
        int screen;
        QRect expected;  // relative to the screen
    };
    // Width is 80 percent of the screen, rounded down: 1920 gives 1536 and 1366 gives 1092. Height
    // is 36 less than 80 percent: 864 - 36 = 828 and 614 - 36 = 578. The rest is split evenly, as
    // in (1920 - 1536) / 2 = 192 and (768 - 578) / 2 = 95.
    for (const Case &c : {Case{0, QRect(192, 126, 1536, 828)}, Case{1, QRect(137, 95, 1092, 578)}}) {
        Tf_utama &f = start(c.screen);
        const QRect s = QGuiApplication::screens()[c.screen]->geometry();
        // The second screen does not begin at 0,0 of the desktop, so its origin is subtracted
        // before comparing.
        EXPECT_EQ(f.geometry().translated(-s.topLeft()), c.expected) << "screen " << c.screen;
        w.reset();
    }
}

TEST_F(MainWindow, MenuIsShownOnlyForAWorkstationModeOfExactlyUser) {
    struct Case {
        const char *file;  // nullptr: no modeserveruser.txt
        bool shown;
    };
    // "User" and "user " with a trailing blank must keep the menu hidden: the mode is compared
    // without folding case or trimming.
    for (const Case &c : {Case{nullptr, false}, Case{"user", true}, Case{"User", false}, Case{"user ", false},
                          Case{"server", false}}) {
        // The file of the previous case would otherwise still be there, and the case without a
        // file would test nothing.
        QFile::remove(QDir::home().filePath("modeserveruser.txt"));
        if (c.file) write_home_file("modeserveruser.txt", c.file);
        Tf_utama &f = start();
        EXPECT_EQ(menu_samping->get_menu_column()->isVisible(), c.shown) << (c.file ? c.file : "(none)");
        EXPECT_EQ(f.findChild<QWidget *>("panel_kiri_sebelum_content_001_xy")->isVisible(), c.shown);
        w.reset();
    }
}

TEST_F(MainWindow, StartUpBuildsShellOpensConnectionPageAndKeepsTheLogOnDisk) {
    // A result folder left over from an earlier run, made before the window starts so that
    // start-up has something to remove.
    QDir::home().mkpath("In/13122026101010");
    write_home_file("In/13122026101010/barang", "x");
    Tf_utama &f = start();

    EXPECT_EQ(f.windowTitle(), "QIB Retail-P2P");
    EXPECT_EQ(menu_samping->get_header_panel()->objectName(), "panelheader_001_name");
    EXPECT_EQ(menu_samping->get_header_panel()->text(), "   Software minimarket P2P");
    EXPECT_EQ(f.content_panel->objectName(), "side_content_utama");
    ASSERT_NE(panel_kerja, nullptr);
    EXPECT_EQ(panel_kerja->container(), f.content_panel);
    // The Cancel button fills its holder on the busy bar and cancels the pending request.
    ASSERT_NE(f.bcancel, nullptr);
    EXPECT_EQ(f.bcancel->parentWidget(), f.Panel1);
    EXPECT_EQ(f.bcancel->caption(), "Cancel");
    EXPECT_EQ(f.bcancel->geometry(), QRect(0, 0, 61, f.pinto->height()));
    EXPECT_EQ(request_screen(), &f);
    // Sets up the state of a running request by hand. One click on Cancel must then mark it
    // cancelled, clear the pending flag, hide the bar and call the disconnect hook once.
    f.set_busy_visible(true);
    sedang_ada_request = true;
    request_dibatalkan = false;
    QTest::mouseClick(f.bcancel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(request_dibatalkan);
    EXPECT_FALSE(sedang_ada_request);
    EXPECT_FALSE(f.pinto->isVisible());
    EXPECT_EQ(disconnects, 1);  // the link is dropped and comes back by itself
    // The busy bar covers the header strip.
    EXPECT_EQ(f.pinto->y(), 0);
    EXPECT_EQ(f.pinto->height(), menu_samping->get_header_panel()->height());
    EXPECT_EQ(f.panel_keterangan->text(), "  Silahkan tunggu, data sedang diproses....");
    EXPECT_FALSE(f.pinto->isVisible());
    EXPECT_EQ(menu_samping->get_menu_column()->y(), menu_samping->get_header_panel()->height());
    // The connection page is opened with the "Koneksi" entry as sender.
    ASSERT_EQ(setting_senders.size(), 1);
    EXPECT_EQ(setting_senders[0], entry("side_menu_9"));
    // Settings files are read from the home folder; the result folders are gone.
    EXPECT_EQ(QDir::currentPath(), QDir::homePath());
    EXPECT_TRUE(QFile::exists(QDir::home().filePath("server-p2p.ini")));
    EXPECT_FALSE(QDir::home().exists("In"));
    EXPECT_EQ(f.log_message_set, "True");
    // The log stays on disk for the whole run and takes every line.
    EXPECT_EQ(program_log_path(), app_folder() + "log.txt");
    // Written and read back while the window is still open, so the line must reach the disk at
    // once and not wait in a buffer until closing.
    write_log(0, 0, "penanda uji jendela utama");
    QFile log(app_folder() + "log.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.startsWith("Buka Program\n"));
    EXPECT_TRUE(text.contains("penanda uji jendela utama"));
}

TEST_F(MainWindow, SideMenuHasEveryEntryWithItsNamesTextsAndIcons) {
    start();
    struct Case {
        const char *name;
        const char *caption;
        const char *description;  // items: as stored; sub-items: their label
        const char *popup;        // sub-items: the group's pop-up panel
    };
    // The rows stand in the order in which the menu makes its entries. Groups count from 1, while
    // sub-items count from 501 straight through all groups, so inserting a sub-item shifts the
    // numbers of those after it.
    const Case cases[] = {
        {"side_menu_1", "Master", "Barang,Pelanggan,Suppier dll", nullptr},
        {"sidemenu_item_501", "Barang", "Data stok persedian barang", "PopupPanel_Master"},
        {"sidemenu_item_502", "Pelanggan", "Data pelanggan (customer)", "PopupPanel_Master"},
        {"sidemenu_item_503", "Member", "Member (Point Reward)", "PopupPanel_Master"},
        {"sidemenu_item_504", "Cabang", "Cabang (Outlet)", "PopupPanel_Master"},
        {"sidemenu_item_505", "Supplier", "Pemasok barang (distributor)", "PopupPanel_Master"},
        {"sidemenu_item_506", "User / Karyawan", "Data karyawan (User login)", "PopupPanel_Master"},
        {"sidemenu_item_507", "Level", "Level akses (Jabatan)", "PopupPanel_Master"},
        {"sidemenu_item_508", "Kas", "Data uang kas atau bank", "PopupPanel_Master"},
        {"side_menu_2", "Pembelian Langsung", "Beli barang dari supplier", nullptr},
        {"side_menu_3", "Penjualan (POS)", "Jual barang ke pelanggan", nullptr},
        {"sidemenu_item_509", "Penjualan Toko", "Barang eceran toko", "PopupPanel_Penjualan__POS_"},
        {"sidemenu_item_510", "Penjualan Partai", "Barang grosiran", "PopupPanel_Penjualan__POS_"},
        {"sidemenu_item_511", "Penjualan Cabang", "Transfer stok ke cabang", "PopupPanel_Penjualan__POS_"},
        {"sidemenu_item_512", "Penjualan Lainnya", "Penjualan lainnya", "PopupPanel_Penjualan__POS_"},
        {"sidemenu_item_513", "Canvasing", "Dijual mobil box keliling", "PopupPanel_Penjualan__POS_"},
        {"side_menu_4", "Terima Piutang", "Pembayaran piutang dari pelanggan", nullptr},
        {"side_menu_5", "Pengeluaran", "Input biaya operasional", nullptr},
        {"side_menu_6", "Mutasi kas", "Transfer (pindah kas)", nullptr},
        {"side_menu_7", "Laporan Penjualan", "Laporan Penjualan", nullptr},
        {"sidemenu_item_514", "By Periode", "Laporan Penjualan by periode", "PopupPanel_Laporan_Penjualan"},
        {"sidemenu_item_515", "By Pelanggan", "Laporan Penjualan by pelanggan", "PopupPanel_Laporan_Penjualan"},
        {"sidemenu_item_516", "By Barang", "Laporan Penjualan by barang", "PopupPanel_Laporan_Penjualan"},
        {"side_menu_8", "Laporan Keuangan", "Laporan Keuangan", nullptr},
        {"sidemenu_item_517", "Pengeluaran", "Biaya Operasional", "PopupPanel_Laporan_Keuangan"},
        {"sidemenu_item_518", "Laba Rugi", "Laporan Laba/Rugi", "PopupPanel_Laporan_Keuangan"},
        {"sidemenu_item_519", "Laporan Kas", "Arus Kas Masuk/Keluar", "PopupPanel_Laporan_Keuangan"},
        {"sidemenu_item_520", "Laporan Gaji", "Gaji & Komisi Karyawan", "PopupPanel_Laporan_Keuangan"},
        {"sidemenu_item_521", "Grafik", "Pemasukan & pengeluaran", "PopupPanel_Laporan_Keuangan"},
        {"side_menu_9", "Koneksi", "Sambungan ke server P2P", nullptr},
    };
    QStringList made;
    for (const Tf_utama::MenuEntry &e : w->menu_entries()) made << e.panel->objectName();
    QStringList expected;
    for (const Case &c : cases) expected << c.name;
    // Comparing the whole lists catches a missing, an extra and a misplaced entry alike; the loop
    // below would notice only the missing one.
    EXPECT_EQ(made, expected);

    for (const Case &c : cases) {
        ClickPanel *p = entry(c.name);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->hint, c.caption) << c.name;
        if (c.popup) {
            EXPECT_EQ(p->parentWidget()->objectName(), c.popup) << c.name;
            // The tag repeats the number at the end of the name: "sidemenu_item_" is 14 characters
            // long, so "sidemenu_item_501" yields 501.
            EXPECT_EQ(p->tag, QString(c.name).mid(14).toInt());
            const QString label = "subpanel_item_keterangan_" + QString::number(p->tag);
            auto *l = p->parentWidget()->findChild<QLabel *>(label, Qt::FindDirectChildrenOnly);
            ASSERT_NE(l, nullptr) << qPrintable(label);
            EXPECT_EQ(l->text(), c.description);
            // Rows are 48 pixels high and start again at 0 in each pop-up, so the tag of the
            // group's first sub-item is subtracted. Tag 511 belongs to the pop-up that begins at
            // 509 and lies at 48 * 2 = 96.
            EXPECT_EQ(p->geometry(), QRect(0, 48 * (p->tag <= 508   ? p->tag - 501
                                                    : p->tag <= 513 ? p->tag - 509
                                                    : p->tag <= 516 ? p->tag - 514
                                                                    : p->tag - 517),
                                           260, 48));
        } else {
            // Here the prefix "side_menu_" is 10 characters long, so "side_menu_3" yields 3.
            EXPECT_EQ(p->tag, QString(c.name).mid(10).toInt());
            EXPECT_EQ(p->height(), 48);
            EXPECT_EQ(p->findChild<ClickPanel *>("image1_")->size(), QSize(38, 38)) << c.name;
        }
    }
    // The hint carries the pop-up's full height, 48 pixels per sub-item: 8 * 48 = 384 here and 5 *
    // 48 = 240 for the sales group.
    EXPECT_EQ(entry("PopupPanel_Master")->hint, "POPUP:384");
    EXPECT_EQ(entry("PopupPanel_Penjualan__POS_")->hint, "POPUP:240");
    EXPECT_NE(entry("side_menu_1")->findChild<ClickPanel *>("image2_"), nullptr);
    EXPECT_EQ(entry("side_menu_5")->findChild<ClickPanel *>("image2_"), nullptr);  // a group without sub-items
}

TEST_F(MainWindow, GroupOpensAndClosesInThirtyPixelSteps) {
    // Without this mode the side menu stays hidden and there would be nothing to click.
    write_home_file("modeserveruser.txt", "user");
    start();
    ClickPanel *master = entry("side_menu_1");
    HeightRecorder rec;
    master->installEventFilter(&rec);

    // The heights are compared right after the click with no waiting, so the whole animation has
    // to finish inside the click handler.
    click(master);
    QList<int> opening;
    // The closed height of 48 plus the pop-up's 384 gives a target of 432. Steps of 30 from 48 run
    // 78, 108 and so on to 408, then 438.
    for (int h = 78; h <= 438; h += 30) opening << h;
    opening << 432;  // the 13th step overshoots and is cut to the target
    EXPECT_EQ(rec.heights, opening);
    EXPECT_TRUE(menu_samping->group_open());
    EXPECT_EQ(menu_samping->get_open_group_index(), 0);
    // The entries below make room.
    EXPECT_EQ(entry("side_menu_2")->y(), 432);

    rec.heights.clear();
    click(master);
    QList<int> closing;
    // From 432 down in steps of 30 the last one reaches 42, which is below the closed height and
    // is corrected to 48.
    for (int h = 402; h >= 42; h -= 30) closing << h;
    closing << 48;
    EXPECT_EQ(rec.heights, closing);
    EXPECT_FALSE(menu_samping->group_open());
    EXPECT_EQ(entry("side_menu_2")->y(), 48);

    // Opening another group closes the open one first.
    click(master);
    ClickPanel *jual = entry("side_menu_3");
    click(jual);
    EXPECT_EQ(master->height(), 48);
    // Its own row plus five sub-items: 48 + 240 = 288.
    EXPECT_EQ(jual->height(), 6 * 48);
    // Indexes count from 0, so the third group has index 2.
    EXPECT_EQ(menu_samping->get_open_group_index(), 2);
    EXPECT_EQ(menu_samping->selected_item_index(), 2);
}

TEST_F(MainWindow, OpenersPickThePageOfTheEntryOrOfItsImage) {
    write_home_file("modeserveruser.txt", "user");
    start();
    logged_in();
    struct Case {
        const char *group;  // opened first, or nullptr
        const char *entry;
        bool bullet;  // click the entry's image instead
        const char *opened;
    };
    for (const Case &c : {Case{"side_menu_1", "sidemenu_item_501", false, "data:f_data_barang"},
                          Case{"side_menu_1", "sidemenu_item_501", true, "data:f_data_barang"},
                          Case{"side_menu_1", "sidemenu_item_508", false, "data:f_data_kas"},
                          Case{"side_menu_3", "sidemenu_item_513", true, "data:f_transaksi_penjualan_canvas"},
                          Case{nullptr, "side_menu_2", false, "data:f_transaksi_pembelian"},
                          Case{nullptr, "side_menu_4", true, "data:f_transaksi_piutang"},
                          Case{nullptr, "side_menu_5", false, "data:f_transaksi_pengeluaran"},
                          Case{nullptr, "side_menu_6", true, "data:f_transaksi_mutasi_kas"},
                          Case{"side_menu_7", "sidemenu_item_514", false, "laporan:f_laporan_penjualan_periode"},
                          Case{"side_menu_8", "sidemenu_item_521", false, "laporan:f_grafik_pemasukan"},
                          // The bullet of a report entry does nothing.
                          Case{"side_menu_8", "sidemenu_item_517", true, nullptr},
                          // A group with sub-items opens its pop-up and no page.
                          Case{nullptr, "side_menu_1", false, nullptr},
                          Case{nullptr, "side_menu_8", true, nullptr}}) {
        // A group left open by the previous case would be closed by the click on its header, and
        // its sub-item would then not be visible.
        menu_samping->close_open_group();
        if (c.group) click(entry(c.group));
        // Cleared after the group was opened, so the comparison covers the click on the entry
        // alone.
        opened.clear();
        ClickPanel *p = entry(c.entry);
        // Tags above 499 are sub-items, whose image is called "bullet_"; group entries call theirs
        // "image1_".
        ClickPanel *target = c.bullet ? p->findChild<ClickPanel *>(p->tag > 499 ? "bullet_" : "image1_") : p;
        ASSERT_TRUE(target->isVisible()) << c.entry;
        // The usual point at x = 150 would miss a 38 pixel image, so images are clicked near their
        // corner.
        click(target, target == p ? QPoint(150, 24) : QPoint(10, 10));
        EXPECT_EQ(opened, c.opened ? QStringList{c.opened} : QStringList{}) << c.entry << (c.bullet ? " image" : "");
    }
}

TEST_F(MainWindow, OpenedPageIsHighlightedAndAnOpenPageIsBroughtForward) {
    write_home_file("modeserveruser.txt", "user");
    Tf_utama &f = start();
    logged_in();
    // Bare widgets that bear the pages' object names are enough to pass for open pages. The one to
    // be brought forward is created first, so it starts out behind the other.
    auto *kas = new QWidget(f.content_panel);
    kas->setObjectName("f_data_kas");
    auto *other = new QWidget(f.content_panel);
    other->setObjectName("f_data_barang");
    bool built = false;
    // Replaces the recorder from start(). The assignment doubles as the return value, so a builder
    // that is called notes it and reports success.
    f.buat_halaman_data = [&](const QString &, QObject *) { return built = true; };

    click(entry("side_menu_1"));
    click(entry("sidemenu_item_508"));
    EXPECT_FALSE(built);
    // Qt paints siblings in the order of the child list, and raising a widget moves it to the end,
    // so the last child is the one in front.
    EXPECT_EQ(f.content_panel->children().last(), kas);
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(menu_samping->selected_item_index(), 0);
    // Each sub-item is followed by its label in the count, so the 8th one, at position 7 from 0,
    // has index 7 * 2 = 14.
    EXPECT_EQ(menu_samping->selected_subitem_index(), 14);  // the 8th sub-item among sub-items and labels
    EXPECT_EQ(menu_samping->selected_page_name(), "sidemenu_item_508");
    pointer_away();
    EXPECT_TRUE(QTest::qWaitFor([&] { return entry("sidemenu_item_508")->colour() == bgr_color(0x333333); }, 60000));
    EXPECT_EQ(entry("side_menu_1")->colour(), bgr_color(0x480000));
    EXPECT_EQ(entry("sidemenu_item_508")->colour(), bgr_color(0x333333));
    EXPECT_EQ(entry("sidemenu_item_501")->colour(), bgr_color(0xAA0000));

    // Closing a page keeps the selected entry and clears the page name.
    menu_samping->select_menu_item(-2, -1);
    EXPECT_EQ(menu_samping->selected_item_index(), 0);
    EXPECT_EQ(menu_samping->selected_page_name(), "");
    EXPECT_EQ(entry("side_menu_1")->colour(), bgr_color(0x480000));

    // A plain entry is highlighted by its own index.
    click(entry("side_menu_5"));
    EXPECT_TRUE(built);
    EXPECT_EQ(menu_samping->selected_item_index(), 4);
    pointer_away();
    EXPECT_TRUE(QTest::qWaitFor([&] { return entry("side_menu_5")->colour() == bgr_color(0x480000); }, 60000));
}

TEST_F(MainWindow, OpenersRefuseBeforeLoginWhileBusyAndWithoutDateFormats) {
    write_home_file("modeserveruser.txt", "user");
    Tf_utama &f = start(1);  // 1366x768

    // Not logged in: the message panel says so, as an error.
    QString title, text;
    QTest::mouseMove(entry("side_menu_5"), QPoint(150, 24));
    // The click below does not return until the message is answered, so the answer is queued
    // first. It waits for the panel itself, since the timer may fire before the panel is up.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.VDialog1->current_panel() != nullptr; }, 60000));
        ClickPanel *panel = f.VDialog1->current_panel();
        title = panel->findChild<QLabel *>("judul_pesan")->text();
        text = panel->findChild<QPlainTextEdit *>("isi_pesan")->toPlainText();
        QTest::mouseClick(panel->findChild<QPushButton *>("tombol_ya"), Qt::LeftButton);
    });
    QTest::mouseClick(entry("side_menu_5"), Qt::LeftButton, {}, QPoint(150, 24));
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(text, "Silahkan login dulu sebelum memulai");
    EXPECT_TRUE(opened.isEmpty());

    // A pending request (busy bar shown) opens nothing: the click is told to wait, in
    // the request engine's words.
    logged_in();
    // The visible busy bar is what the openers take as a request in progress.
    f.pinto->show();
    // The box is answered as the person reads it, whenever it comes up: first looked at
    // whole on the 1366x768 screen, and its picture kept beside the test program.
    QStringList said, box_faults;
    // Declared after the lists its handler fills, so it is destroyed before them. It keeps running
    // to the end of the test, which is why said must be cleared before checking that no further
    // box came up.
    QTimer answerer;
    answerer.setInterval(10);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Most ticks find no box, or one not yet on screen, and leave it for the next tick; a
        // picture taken too early would show nothing useful.
        if (!box || !box->isVisible()) return;
        box_faults << screen_check::faults(box);
        screen_check::save_picture(box, QCoreApplication::applicationDirPath() + "/screens", "tunggu_dulu");
        answer_pending_message(&f, said);
    });
    answerer.start();
    click(entry("side_menu_5"));
    EXPECT_EQ(said, QStringList{"Tunggu dulu sampai proses sebelumnya selesai"});
    EXPECT_TRUE(box_faults.isEmpty()) << box_faults.join("\n").toStdString();
    EXPECT_TRUE(opened.isEmpty());
    // Once the bar is down the very next click opens, however soon it follows.
    f.pinto->hide();
    said.clear();
    click(entry("side_menu_5"));
    EXPECT_TRUE(said.isEmpty());
    EXPECT_EQ(opened, QStringList{"data:f_transaksi_pengeluaran"});
    opened.clear();

    // Formats not in line with the server: synchronised first, and only then opened.
    format_tanggal_tersinkron = false;
    int syncs = 0;
    bool sync_succeeds = false;
    // Like the real synchronisation, this reports its result through the global flag. The opener
    // has to read the flag again after the call: the first click synchronises in vain and opens
    // nothing, the second one succeeds and opens the page.
    f.sinkronkan_format_tanggal = [&] {
        ++syncs;
        format_tanggal_tersinkron = sync_succeeds;
    };
    click(entry("side_menu_5"));
    EXPECT_EQ(syncs, 1);
    EXPECT_TRUE(opened.isEmpty());
    sync_succeeds = true;
    click(entry("side_menu_5"));
    EXPECT_EQ(syncs, 2);
    EXPECT_EQ(opened, QStringList{"data:f_transaksi_pengeluaran"});
}

TEST_F(MainWindow, PointerOverAnEntryLightsItAndLeavingRestoresIt) {
    write_home_file("modeserveruser.txt", "user");
    start();
    ClickPanel *beli = entry("side_menu_2");
    QTest::mouseMove(beli, QPoint(150, 24));
    ASSERT_TRUE(QTest::qWaitFor([&] { return beli->colour() == bgr_color(0x333333); }, 60000));
    EXPECT_TRUE(menu_samping->upper_line()->isVisible());
    // The two lines frame the entry from outside: one pixel above its top edge and directly below
    // its 48 pixel height.
    EXPECT_EQ(menu_samping->upper_line()->y(), beli->y() - 1);
    EXPECT_EQ(menu_samping->lower_line()->y(), beli->y() + 48);
    pointer_away();
    ASSERT_TRUE(QTest::qWaitFor([&] { return beli->colour() == bgr_color(0x800000); }, 60000));
}

TEST_F(MainWindow, LampsFollowTheLinkFlagsAndTheProgressBlockBlinks) {
    Tf_utama &f = start();
    auto *bekerja = new ClickPanel(&f);
    auto *request = new ClickPanel(&f);
    auto *work = new QWidget(&f);
    // The connection page that would supply these lamps is replaced by a recorder in start(), so
    // the test hands the window its own.
    f.indikator_bekerja = bekerja;
    f.indikator_sedang_ada_request = request;
    f.pindikator_work = work;
    work->show();
    sedang_bekerja = true;
    sedang_ada_request = false;
    // Fresh link activity must hide the work indicator, which was shown by hand above; moving the
    // stamp 1500 ms back must bring it up again.
    last_link_activity = QDateTime::currentMSecsSinceEpoch();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bekerja->colour() == bgr_color(0x008000); }, 60000));
    EXPECT_EQ(request->colour(), bgr_color(0x282828));
    EXPECT_FALSE(work->isVisible());
    last_link_activity = QDateTime::currentMSecsSinceEpoch() - 1500;
    EXPECT_TRUE(QTest::qWaitFor([&] { return work->isVisible(); }, 60000));
    sedang_bekerja = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return bekerja->colour() == bgr_color(0x282828); }, 60000));
    // A lamp the connection page has not made (or has freed) is left alone.
    delete request;
    // Lets the event loop run so that the lamp update meets the deleted widget; the window must
    // notice that it is gone instead of using the old address.
    QTest::qWait(20);

    EXPECT_EQ(f.p1->colour(), bgr_color(0xFF0000));
    // Called directly rather than awaited, so exactly one colour change falls between two checks.
    f.TimerProgressOnTimer();
    EXPECT_EQ(f.p1->colour(), bgr_color(0xE5E5E5));
    f.TimerProgressOnTimer();
    EXPECT_EQ(f.p1->colour(), bgr_color(0xFF0000));
}

TEST_F(MainWindow, ApplicationErrorsAreShownAndLoggedExceptAnEmptyDataStream) {
    Tf_utama &f = start();
    struct Case {
        const char *message;
        const char *shown;
        bool logged;
    };
    for (const Case &c :
         {Case{"Error in data stream at position 12", "Maaf, tidak ada data \n(data yang ingin ditampilkan kosong)", false},
          Case{"Akses ditolak: penanda galat 77", "Akses ditolak: penanda galat 77", true}}) {
        QString box_text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Queued first because on_application_exception stays in the message box until it is
        // closed; the Return key below closes it and lets the call come back.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 60000));
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box_text = box->text();
            icon = box->icon();
            QTest::keyClick(box, Qt::Key_Return);
        });
        f.on_application_exception(&f, c.message);
        EXPECT_EQ(box_text, c.shown);
        EXPECT_EQ(icon, QMessageBox::Critical);
        QFile log(app_folder() + "log.txt");
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // Looks for the raw message, not the friendlier text that was shown. The two cases share
        // no wording, so an entry made by one cannot satisfy the other.
        EXPECT_EQ(QString::fromUtf8(log.readAll()).contains(c.message), c.logged) << c.message;
    }
}

namespace {

// Stands in for the link thread: it runs until the window closes, then makes one
// synchronised call onto the main thread and finishes the statement it was running
// on the window's connection, as the link thread does when it executes a request.
class StandInLinkThread : public QThread {
public:
    explicit StandInLinkThread(Tf_utama *w) : w_(w) {}
    // Written by the thread while the main thread may read it, hence atomic. The two plain flags
    // below are read after the thread has finished.
    std::atomic<bool> closing_seen{false};
    // Starts as true so that the test also fails if the call onto the main thread never runs.
    bool busy_bar_visible_at_stop = true;
    bool statement_ran = false;

protected:
    void run() override {
        while (!isInterruptionRequested() && !program_ditutup) msleep(5);
        closing_seen = program_ditutup.load();
        // Blocks this thread until the main thread has run the function. Closing must therefore
        // keep handling events while it waits for the thread; a bare wait there would leave both
        // waiting for each other.
        QMetaObject::invokeMethod(
            w_, [this] { busy_bar_visible_at_stop = w_->pinto->isVisible(); }, Qt::BlockingQueuedConnection);
        DbResult r;
        // Succeeds only if the window has not yet released its connection, which proves that
        // closing waits for the thread first.
        statement_ran = w_->ZConnection1.query("SELECT COUNT(*) FROM karyawan", r) && !r.empty();
    }

private:
    Tf_utama *w_;
};

// Gives each test the database of the suite and a temporary home folder of its own, so the
// settings and log files written at closing stay out of the real one.
class ShutDown : public DbSuite {
protected:
    TempHome home;
};

}  // namespace

TEST_F(ShutDown, RequestsRunInProcessOverTheWindowsConnection) {
    auto w = std::make_unique<Tf_utama>();
    // Type 1 is the local connection on the connection page; with it, requests run in this process
    // instead of going over the relay.
    w->tipe_koneksi_terpilih = [] { return 1; };
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->content_panel != nullptr; }, 60000));
    ASSERT_TRUE(w->ZConnection1.connect(tdb().params()));
    const std::optional<MemTableData> rows = query_to_dataset("select kode from karyawan order by kode", "uji_karyawan");
    ASSERT_TRUE(rows.has_value()) << qPrintable(pesan_request);
    EXPECT_EQ(rows->rows.size(), size_t(2));
    // A finished request must leave nothing behind: the bar is down again and no command is still
    // waiting.
    EXPECT_FALSE(w->pinto->isVisible());
    EXPECT_TRUE(w->lbPendingCommands.isEmpty());
}

TEST_F(ShutDown, ClosingHidesTheBusyBarThenJoinsTheLinkThreadBeforeReleasingItsConnection) {
    StandInLinkThread *thread = nullptr;
    // The constructor calls this static hook, so it has to be set before the window is made. It is
    // cleared straight after, because it captures a local variable and would otherwise be used by
    // the next window.
    Tf_utama::buat_link_thread = [&](Tf_utama *w) {
        thread = new StandInLinkThread(w);
        thread->start();
        return thread;
    };
    auto w = std::make_unique<Tf_utama>();
    Tf_utama::buat_link_thread = nullptr;
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(w->link_thread, thread);
    // Turns null by itself when the thread object is deleted, which the raw pointer could not show
    // after the window is gone.
    QPointer<StandInLinkThread> alive(thread);
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->content_panel != nullptr; }, 60000));
    ASSERT_TRUE(w->ZConnection1.connect(tdb().params()));
    // Shown on purpose: the thread later finds the bar hidden only if closing took it down before
    // waiting for the thread.
    w->pinto->show();  // a request is pending

    EXPECT_TRUE(w->close());
    EXPECT_TRUE(program_ditutup);
    EXPECT_TRUE(thread->isFinished());
    EXPECT_TRUE(thread->closing_seen);
    EXPECT_FALSE(thread->busy_bar_visible_at_stop);
    EXPECT_TRUE(thread->statement_ran);
    // Together with the statement that succeeded, this fixes the order: the thread ends first,
    // then the connection is closed.
    EXPECT_FALSE(w->ZConnection1.is_open());
    EXPECT_TRUE(program_log_path().isEmpty());  // the log is closed
    EXPECT_EQ(QFile(QDir::home().filePath("log_message_set.txt")).size(), 4);  // "True"
    w.reset();
    EXPECT_TRUE(alive.isNull());  // the window owned the thread
    program_ditutup = false;
}
