/*
 * Drives a complete window shell with simulated mouse input and checks the header, window buttons,
 * screen size flag, dragging and resizing. Shell builds a fresh window for each case, in a fixed
 * order: shell, header, content panel, then the grip placed on that content panel. The tests rely
 * on two offscreen screens that are set up before main runs; screen 0 is the large one and screen
 * 1 the small one.
 */
#include "app/click_panel.h"
#include "app/gambar.h"
#include "app/panel_win10.h"
#include "support/offscreen.h"
#include "support/offscreen_screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <memory>

// Runs during static initialisation, so the screens are described before main can create the
// application object. The result is kept for the first test to assert.
static const bool screens_ready = use_offscreen_screens({QSize(1920, 1080), QSize(1366, 768)});

namespace {

// A frameless window with a complete shell on it, on the given screen.
struct Shell {
    // Declared before shell, so it is destroyed after it: the shell is built on this window.
    QWidget w{nullptr, Qt::Window | Qt::FramelessWindowHint};
    TPanelWin10 shell;
    ClickPanel *content = nullptr;

    explicit Shell(int ppi = 96, int screen = 0, QRect geometry = QRect(100, 100, 800, 500)) {
        QScreen *s = QGuiApplication::screens().value(screen);
        w.setScreen(s);
        // The geometry is given relative to the chosen screen. Top-level positions count across
        // the whole desktop, so the screen's own origin is added.
        w.setGeometry(geometry.translated(s->geometry().topLeft()));
        shell.build_shell(&w, 0x800000, 0x333333, 0xAA0000, 0xBBBBBB, 0xFFFFFF, 0xB1B1B1);
        shell.build_header(&w, 0x727272, 0x444444, &w, 2, 3, 4, 5, 6, 7, ppi);
        content = shell.build_content_panel();
        shell.build_resize_grip(content);
        w.show();
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and can't be
        // used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    ClickPanel *find(const char *name) const { return w.findChild<ClickPanel *>(name); }
};

}  // namespace

TEST_F(WidgetTest, HeaderHeightAndWindowButtonsFollowThePixelsPerInch) {
    ASSERT_TRUE(screens_ready);
    struct Case {
        int ppi, height;
    };
    // 109 and 110 stand on either side of the switch from the 28 px header to the 32 px one.
    for (const Case &c : {Case{96, 28}, Case{109, 28}, Case{110, 32}, Case{120, 32}}) {
        Shell s(c.ppi);
        EXPECT_EQ(s.shell.get_header_panel()->height(), c.height) << c.ppi;
        const ImageList &list = c.height == 28 ? ImageList_28() : ImageList_32();
        int left = 0;
        // The last value is the button's image index at rest. The square buttons stand side by
        // side: at 28 px their lefts are 0, 28 and 56.
        for (const auto &[name, hint, normal] : {std::tuple{"image_minimize", "Minimize", 2},
                                                 std::tuple{"image_maximize", "Maximize", 4},
                                                 std::tuple{"image_close", "Close", 6}}) {
            ClickPanel *b = s.find(name);
            ASSERT_NE(b, nullptr) << name;
            EXPECT_EQ(b->hint, hint);
            EXPECT_EQ(b->geometry(), QRect(left, 0, c.height, c.height)) << name << " at " << c.ppi;
            EXPECT_EQ(b->picture().toImage(), list.get(normal).toImage()) << name;
            left += c.height;
        }
        // The content panel fills what the header and the left strip leave.
        EXPECT_EQ(s.content->geometry(), QRect(260, c.height, 800 - 260, 500 - c.height));
    }
}

TEST_F(WidgetTest, ImagesOfTheWindowButtonsFollowThePointer) {
    Shell s;
    ClickPanel *close = s.find("image_close");
    QTest::mouseMove(close, QPoint(5, 5));
    // Polls until the picture changes, for up to a minute, so the test doesn't depend on when the
    // pointer event arrives.
    EXPECT_TRUE(QTest::qWaitFor([&] { return close->picture().toImage() == ImageList_28().get(7).toImage(); }, 60000));
    QTest::mouseMove(s.content, QPoint(100, 100));
    EXPECT_TRUE(QTest::qWaitFor([&] { return close->picture().toImage() == ImageList_28().get(6).toImage(); }, 60000));
}

TEST_F(WidgetTest, SmallScreenFlagFollowsTheWorkAreaOnly) {
    struct Case {
        int screen;
        bool small;
    };
    for (const Case &c : {Case{0, false}, Case{1, true}}) {
        Shell s(96, c.screen);
        EXPECT_EQ(s.shell.small_screen(), c.small) << c.screen;
        EXPECT_TRUE(s.shell.icon_folder().endsWith("/icon/38/"));
    }
}

TEST_F(WidgetTest, HeaderDoubleClickMaximisesAndRestoresToEightyPercent) {
    Shell s;
    ClickPanel *header = s.shell.get_header_panel();
    QTest::mouseDClick(header, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_TRUE(s.shell.maximised());
    EXPECT_TRUE(s.w.windowState() & Qt::WindowMaximized);
    QTest::mouseDClick(header, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_FALSE(s.shell.maximised());
    // Restoring doesn't return to the starting 800 by 500. The width is 80 percent of 1920, and
    // the window is centred: (1920 - 1536) / 2 = 192 and (1080 - 800) / 2 = 140.
    EXPECT_EQ(s.w.geometry(), QRect(192, 140, 1536, 800));
    // The Maximize button toggles the same way.
    QTest::mouseClick(s.find("image_maximize"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(s.shell.maximised());
}

TEST_F(WidgetTest, HeaderDragMovesTheWindowWithTheLeftButtonOnly) {
    struct Case {
        Qt::MouseButton button;
        QPoint moved_by;
    };
    for (const Case &c : {Case{Qt::LeftButton, QPoint(30, 15)}, Case{Qt::RightButton, QPoint(0, 0)}}) {
        Shell s;
        ClickPanel *header = s.shell.get_header_panel();
        const QPoint before = s.w.pos();
        QTest::mousePress(header, c.button, {}, QPoint(100, 10));
        QTest::mouseMove(header, QPoint(130, 25));
        // A moved window has carried the header along under the pointer.
        QTest::mouseRelease(header, c.button, {}, QPoint(130, 25) - c.moved_by);
        EXPECT_EQ(s.w.pos() - before, c.moved_by) << int(c.button);
    }
}

TEST_F(WidgetTest, ResizeGripKeepsTheWindowAboveOneHundredByThreeHundred) {
    struct Case {
        QPoint pull;  // where the pointer goes, within the grip
        QSize expected;
    };
    // Both limits are exclusive, and failing one blocks the whole step. A pull of (-99, -99) gives
    // 301 by 101 and is accepted. (-100, -50) would make the width exactly 300, so the height
    // stays at 200 too; (-50, -100) would make the height exactly 100, so the width stays at 400.
    for (const Case &c : {Case{QPoint(50, 20), QSize(450, 220)}, Case{QPoint(-99, -99), QSize(301, 101)},
                          Case{QPoint(-100, -50), QSize(400, 200)}, Case{QPoint(-50, -100), QSize(400, 200)}}) {
        Shell s(96, 0, QRect(100, 100, 400, 200));
        ClickPanel *grip = s.find("resize_grip");
        ASSERT_NE(grip, nullptr);
        EXPECT_EQ(grip->toolTip(), "Resize");
        EXPECT_EQ(grip->mapTo(&s.w, QPoint(5, 5)), QPoint(400, 200));  // bottom right corner
        // Pressing at the grip's origin makes the later pointer position equal to the distance
        // pulled.
        QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(0, 0));
        QTest::mouseMove(grip, c.pull);
        // A grown window has carried the grip along under the pointer.
        QTest::mouseRelease(grip, Qt::LeftButton, {}, s.w.size() == QSize(400, 200) ? c.pull : QPoint(0, 0));
        EXPECT_EQ(s.w.size(), c.expected) << c.pull.x() << "," << c.pull.y();
    }
}
