/*
 * Checks the log list on the main window and the rules that colour its lines. The two
 * LogLineColours tests pass literal lines to the rules and compare the font and optional
 * background they get. The LogListTest cases write through write_log, which feeds both the log
 * file and the attached list, and then read back rows, selection, a drawn pixel, the clipboard and
 * the saved file. The fixture opens the log before the list attaches to it, and shows the window
 * because a hidden one gets no lines.
 */
#include "data/u_log_list.h"

#include "base/bgr_color.h"
#include "base/program_log.h"
#include "support/offscreen.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <thread>

namespace {

// The grey handed to the colour rules. The tables write it as 0x808080, and the loops turn that
// marker back into this colour instead of passing it to bgr_color.
const QColor kGrey(128, 128, 128);

// A shown main window holding the list, attached to a fresh program log.
class LogListTest : public WidgetTest {
protected:
    void SetUp() override {
        // A fatal failure here makes googletest skip the test body, so no test runs on a log that
        // did not open.
        ASSERT_TRUE(open_program_log(log_dir.filePath("log.txt")));
        main.resize(600, 400);
        auto *layout = new QVBoxLayout(&main);
        list = new TLogList(&main);
        layout->addWidget(list);
        list->attach_to_program_log();
        main.show();
    }
    void TearDown() override {
        close_program_log();
    }
    // Looks the action up by object name. An unknown name gives a null pointer, which the callers
    // pass straight to trigger().
    QAction *action(const char *name) { return list->popup_menu()->findChild<QAction *>(name); }

    // Runs fn on the next modal window that opens, then closes it.
    static void on_next_modal(std::function<void(QWidget *)> fn) {
        // Must be called before the step that opens the window: that step blocks in its own event
        // loop, and the timer fires inside it. The blocking also keeps the locals that fn captures
        // by reference alive.
        QTimer::singleShot(0, [fn] {
            QWidget *w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            fn(w);
            // Ends the dialog's event loop, without which the call that opened it would not return
            // and the test would hang.
            if (auto *d = qobject_cast<QDialog *>(w)) d->done(0);
        });
    }

    // Members are destroyed in reverse order: main goes first and deletes list as its child, and
    // the folder is removed last, after TearDown has closed the log in it.
    QTemporaryDir log_dir;
    QWidget main;
    TLogList *list = nullptr;
};

}  // namespace

TEST(LogLineColours, FollowTheRulesInOrder) {
    // Colours are written blue-green-red: 0x0000FF is red, 0xFF0000 blue, 0x00FFFF yellow. An
    // empty back means that the rules give no background.
    struct Case { const char *text; bool selected; quint32 font; std::optional<quint32> back; };
    const QColor g = kGrey;
    const quint32 grey = 0x808080;
    // Several lines meet two rules to fix which one wins. "!" with "[status] Close connection"
    // takes the status font 0xE6E6E6 and not the error's white, and the KODE_REQ_SUDAH_INPUT line
    // stays black on yellow even when selected.
    const Case cases[] = {
        {"     10:00:00 biasa", false, grey, std::nullopt},
        {"!     10:00:00 Gagal", false, 0xFFFFFF, 0x0000FF},
        {"     10:00:00 biasa", true, 0xFFFFFF, grey},
        {"  <- 10:00:00 SQL_SELECT_IN#a", false, 0xE6E6E6, 0xFF0000},
        {"  <- 10:00:00 replace into barang", false, 0xE6E6E6, 0xFF0000},
        {"  <- 10:00:00 insert into barang", false, 0xE6E6E6, std::nullopt},
        {"  <- 10:00:00 PONG", true, 0xE6E6E6, grey},
        {"  -> 10:00:00 PING", false, 0xBDBDBD, std::nullopt},
        {"  -> 10:00:00 success", false, 0xBDBDBD, std::nullopt},  // the direction rule wins
        {"     10:00:00 [success] Connected to localhost", false, 0xE6E6E6, 0xFF0000},
        {"     10:00:00 [status] Verifikasi sukses...", false, 0xE6E6E6, 0xFF0000},
        {"     10:00:00 [status] Close connection", true, 0xE6E6E6, 0x0000FF},
        {"!     10:00:00 [status] Close connection", false, 0xE6E6E6, 0x0000FF},
        {"  <- 10:00:00 #i#KODE_REQ_SUDAH_INPUT#", false, 0x000000, 0x00FFFF},
        {"     10:00:00 kode_req_sudah_input", true, 0x000000, 0x00FFFF},
    };
    for (const auto &c : cases) {
        const LogLineColours got = log_line_colours(c.text, c.selected, g);
        EXPECT_EQ(got.font, c.font == grey ? g : bgr_color(c.font)) << c.text;
        // Fatal, because the dereference below needs both optionals to be filled or both empty.
        ASSERT_EQ(got.background.has_value(), c.back.has_value()) << c.text;
        if (c.back) {
            EXPECT_EQ(*got.background, *c.back == grey ? g : bgr_color(*c.back)) << c.text;
        }
    }
}

TEST(LogLineColours, LargerViewHasItsOwnRules) {
    struct Case { const char *text; quint32 font; std::optional<quint32> back; };
    const quint32 grey = 0x808080;
    // Differs from the list's rules: "insert into" gets a blue background here, SQL_SELECT_IN gets
    // none, and a "!" at the end of the text is enough for white on red.
    const Case cases[] = {
        {"  <- 10:00:00 insert into barang", 0xE6E6E6, 0xFF0000},
        {"  <- 10:00:00 REPLACE INTO barang", 0xE6E6E6, 0xFF0000},
        {"  <- 10:00:00 SQL_SELECT_IN#a", 0xE6E6E6, std::nullopt},
        {"  -> 10:00:00 PING", 0xBDBDBD, std::nullopt},
        {"     10:00:00 [success] Connected", grey, std::nullopt},
        {"     10:00:00 Selesai!", 0xFFFFFF, 0x0000FF},
    };
    for (const auto &c : cases) {
        const LogLineColours got = log_line_colours_large(c.text, kGrey);
        EXPECT_EQ(got.font, c.font == grey ? kGrey : bgr_color(c.font)) << c.text;
        ASSERT_EQ(got.background.has_value(), c.back.has_value()) << c.text;
        if (c.back) {
            EXPECT_EQ(*got.background, bgr_color(*c.back)) << c.text;
        }
    }
}

TEST_F(LogListTest, WriteLogAddsTheLineAndSelectsIt) {
    write_log(2, 0, "Koneksi gagal ke database");
    write_log(0, 1, "TRM_FILE_V2#arsip");  // file only
    write_log(0, 2, "PING");
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(QRegularExpression("^!     \\d\\d:\\d\\d:\\d\\d Koneksi gagal ke database$")
                    .match(list->item(0)->text()).hasMatch());
    EXPECT_TRUE(list->item(1)->text().startsWith("  -> "));
    EXPECT_EQ(list->currentRow(), 1);

    // Drawn as the rules say: an error line on red, white text.
    list->setCurrentRow(-1);
    list->clearSelection();
    QApplication::processEvents();
    const QImage img = list->viewport()->grab().toImage();
    const QRect r0 = list->visualItemRect(list->item(0));
    // Taken two pixels in from the right edge, where the short text does not reach, so the pixel
    // is background and not part of a letter.
    EXPECT_EQ(img.pixelColor(r0.right() - 2, r0.center().y()), bgr_color(0x0000FF));

    // Lines reach the list only while the main window is shown.
    main.hide();
    write_log(0, 0, "tersembunyi");
    EXPECT_EQ(list->count(), 2);
}

TEST_F(LogListTest, KeepsTheLastThousandLines) {
    // Writes one line more than the limit, so "baris 1" drops out and the rest move up a row. The
    // literal 1001 below also holds kMaxLines at 1000.
    for (int i = 1; i <= TLogList::kMaxLines + 1; ++i) write_log(0, 0, QString("baris %1").arg(i));
    ASSERT_EQ(list->count(), TLogList::kMaxLines);
    EXPECT_TRUE(list->item(0)->text().endsWith(" baris 2"));
    EXPECT_TRUE(list->item(TLogList::kMaxLines - 1)->text().endsWith(" baris 1001"));
    EXPECT_EQ(list->currentRow(), TLogList::kMaxLines - 1);
}

TEST_F(LogListTest, ALineWrittenUnderAnotherPageIsSelectedWhenTheListShowsAgain) {
    for (int i = 1; i <= 300; ++i) write_log(0, 0, QString("baris %1").arg(i));
    ASSERT_EQ(list->currentRow(), 299);

    // A page in front of the list, as when the cashier works on a sales page.
    QWidget page(&main);
    // The page covers the list while main itself stays shown, so write_log still adds the line.
    page.setAutoFillBackground(true);
    page.setGeometry(main.rect());
    page.show();
    page.raise();
    QApplication::processEvents();
    write_log(0, 0, "di balik halaman");
    EXPECT_EQ(list->count(), 301);
    EXPECT_TRUE(list->item(300)->text().endsWith(" di balik halaman"));

    // Back in front: the new last line is the selected one, scrolled into view.
    page.hide();
    // The selection may follow only after events have run, hence the wait. It ends as soon as row
    // 300 is current.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->currentRow() == 300; }, 60000));
    QApplication::processEvents();
    const QRect shown = list->viewport()->rect();
    EXPECT_TRUE(shown.contains(list->visualItemRect(list->item(300)))) << list->visualItemRect(list->item(300)).y();
}

TEST_F(LogListTest, LinesFromTheLinkThreadArriveInOrder) {
    write_log(0, 0, "utama 1");
    std::thread link([] {
        for (int i = 0; i < 50; ++i) write_log(0, 1, QString("link %1").arg(i));
    });
    // Joined before the next write, so "utama 2" has a definite place: 1 + 50 + 1 = 52 rows, with
    // the link's lines in the middle.
    link.join();
    write_log(0, 0, "utama 2");
    QTRY_COMPARE(list->count(), 52);
    EXPECT_TRUE(list->item(0)->text().endsWith("utama 1"));
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(list->item(1 + i)->text().endsWith(QString("link %1").arg(i))) << i;
    EXPECT_TRUE(list->item(51)->text().endsWith("utama 2"));
}

TEST_F(LogListTest, CopyClearAndSaveToTxt) {
    write_log(0, 0, "pertama");
    write_log(2, 0, "kedua");
    list->setCurrentRow(0);
    action("MenuItem1")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), list->item(0)->text());
    const QStringList shown = list->lines();

    QString message;
    on_next_modal([&](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) message = box->text();
    });
    action("MenuItem4")->trigger();
    EXPECT_EQ(message, "telah disimpan ke " + home.path() + "/log_koneksi.txt");
    QFile saved(home.file("log_koneksi.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), shown.join('\n') + '\n');

    action("MenuItem2")->trigger();
    EXPECT_EQ(list->count(), 0);
    // The log file holds the bare texts after its opening line, while log_koneksi.txt holds the
    // lines as the list shows them.
    QFile log(log_dir.filePath("log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()), "Buka Program\npertama\nkedua\n");  // the file is not touched
}

TEST_F(LogListTest, SaveThatFailsIsReportedAsAFailure) {
    QDir(home.path()).mkdir("log_koneksi.txt");  // a folder where the file should go
    write_log(0, 0, "isi");
    QString message;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    on_next_modal([&](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            message = box->text();
            icon = box->icon();
        }
    });
    action("MenuItem4")->trigger();
    EXPECT_FALSE(message.startsWith("telah disimpan")) << message.toStdString();
    // An empty message would pass the check above; the icon proves that a box was seen, since it
    // stays NoIcon otherwise.
    EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST_F(LogListTest, LargerViewShowsACopyOfTheLines) {
    write_log(0, 1, "insert into barang values (1)");
    write_log(0, 0, "biasa");
    QStringList copied;
    QSize size;
    on_next_modal([&](QWidget *w) {
        size = w->size();
        if (auto *view = w->findChild<QListWidget *>("listbox_log_besar"))
            for (int i = 0; i < view->count(); ++i) copied << view->item(i)->text();
    });
    list->show_large_view();
    EXPECT_EQ(copied, list->lines());
    EXPECT_EQ(size, QSize(800, 600));
    EXPECT_EQ(list->count(), 2);
}
