// The window at the size it opens with on a small (1366x768) screen: every control
// of the connection page lies wholly inside the window, and the side menu scrolls
// its last entry into view whichever group is open.
#include "app/click_panel.h"
#include "app/flat_panel.h"
#include "app/panel_win10.h"
#include "app/u_setting_koneksi.h"
#include "app/u_utama.h"
#include "support/offscreen.h"
#include "support/offscreen_screens.h"
#include "wiring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QWheelEvent>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

class DefaultSize : public WidgetTest {
protected:
    void TearDown() override {
        w.reset();
        f_utama = nullptr;
    }
    // A "user" workstation, which shows the side menu beside the page.
    Tf_utama &start() {
        QFile mode(QDir::home().filePath("modeserveruser.txt"));
        EXPECT_TRUE(mode.open(QIODevice::WriteOnly));
        mode.write("user");
        mode.close();
        w = std::make_unique<Tf_utama>();
        f_utama = w.get();
        pasang_hook(*w);
        w->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->setting_koneksi->built(); }, 60000));
        return *w;
    }
    static void click(QWidget *target, QPoint at) {
        QTest::mouseMove(target, at);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }
    // The part of `c` that is clipped by the window or by any widget it lies in, as text.
    QString clipped(QWidget *c) const {
        QRect r(c->mapTo(w.get(), QPoint(0, 0)), c->size());
        QString out;
        for (QWidget *p = c->parentWidget(); p; p = p->parentWidget()) {
            const QRect outer(p->mapTo(w.get(), QPoint(0, 0)), p->size());
            if (!outer.contains(r))
                out += QString("%1 %2x%3+%4+%5 outside %6 %7x%8+%9+%10; ")
                           .arg(c->objectName().isEmpty() ? c->metaObject()->className() : c->objectName())
                           .arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y())
                           .arg(p->objectName().isEmpty() ? p->metaObject()->className() : p->objectName())
                           .arg(outer.width()).arg(outer.height()).arg(outer.x()).arg(outer.y());
            if (p == w.get()) break;
        }
        return out;
    }

    std::unique_ptr<Tf_utama> w;
};

}  // namespace

TEST_F(DefaultSize, EveryConnectionPageControlIsInsideTheWindowForEachType) {
    ASSERT_TRUE(screens_ready);
    start();
    ASSERT_EQ(w->screen()->size(), QSize(1366, 768));
    TSettingKoneksi &page = *w->setting_koneksi;
    for (const QString &type : TSettingKoneksi::kTypes) {
        SCOPED_TRACE(type.toStdString());
        QRadioButton *choice = nullptr;
        for (auto *b : page.radioGroupPilihKoneksi->findChildren<QRadioButton *>())
            if (b->text() == type) choice = b;
        ASSERT_TRUE(choice);
        click(choice, choice->rect().center());
        ASSERT_TRUE(choice->isChecked());
        int checked = 0;
        for (QWidget *c : page.page_->findChildren<QWidget *>()) {
            if (!c->isVisible()) continue;
            const bool control = qobject_cast<QLineEdit *>(c) || qobject_cast<QAbstractButton *>(c) ||
                                 qobject_cast<FlatButton *>(c) || qobject_cast<QLabel *>(c);
            if (!control) continue;
            ++checked;
            EXPECT_EQ(clipped(c).toStdString(), "");
        }
        EXPECT_GT(checked, 5);
    }
    // The network row in particular: its last edit and its button.
    EXPECT_TRUE(page.jaringan_password->isVisible());
    EXPECT_EQ(clipped(page.jaringan_password).toStdString(), "");
    EXPECT_EQ(clipped(page.buttonkonekjaringan).toStdString(), "");
}

TEST_F(DefaultSize, SideMenuScrollsItsLastEntryIntoViewWithEachGroupOpen) {
    ASSERT_TRUE(screens_ready);
    start();
    QWidget *column = menu_samping->get_menu_column();
    ASSERT_TRUE(column->isVisible());
    auto *scroll = column->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    const QList<ClickPanel *> &items = menu_samping->items();
    ClickPanel *last = items.last();
    ASSERT_EQ(last->hint, "Koneksi");
    for (ClickPanel *group : items) {
        if (!group->findChild<ClickPanel *>("image2_")) continue;  // not a group with sub-items
        SCOPED_TRACE(group->hint.toStdString());
        scroll->verticalScrollBar()->setValue(0);
        click(group, QPoint(150, 24));
        ASSERT_TRUE(menu_samping->group_open());
        // Taller than its column: only scrolling brings the end into view.
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
        // As the operator does: the wheel over the menu until the end.
        for (int i = 0; i < 40 && scroll->verticalScrollBar()->value() < scroll->verticalScrollBar()->maximum(); ++i) {
            const QPoint at = scroll->viewport()->rect().center();
            QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(scroll->viewport(), &wheel);
        }
        const QRect shown(last->mapTo(column, QPoint(0, 0)), last->size());
        EXPECT_TRUE(column->rect().contains(shown)) << shown.y() << " of " << column->height();
        const QRect in_window(column->mapTo(w.get(), QPoint(0, 0)), column->size());
        EXPECT_TRUE(w->rect().contains(in_window));
        // The entry answers a click where it is now shown.
        click(last, QPoint(150, 24));
        EXPECT_EQ(menu_samping->selected_item_index(), items.size() - 1);
    }
}

// With a group open the menu scrolls; its bar must take no room from the entries'
// texts, and the black lines that frame the selected entry follow it as it scrolls.
TEST_F(DefaultSize, SideMenuTextsStayWholeBesideItsScrollBarAndTheFrameFollowsTheScroll) {
    ASSERT_TRUE(screens_ready);
    start();
    QWidget *column = menu_samping->get_menu_column();
    auto *scroll = column->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    const QList<ClickPanel *> &items = menu_samping->items();
    for (ClickPanel *group : items) {
        if (!group->findChild<ClickPanel *>("image2_")) continue;
        SCOPED_TRACE(group->hint.toStdString());
        scroll->verticalScrollBar()->setValue(0);
        click(group, QPoint(150, 24));
        ASSERT_TRUE(menu_samping->group_open());
        ASSERT_TRUE(scroll->verticalScrollBar()->isVisible());

        QList<ClickPanel *> entries;
        for (ClickPanel *item : items) {
            entries << item;
            for (ClickPanel *sub : item->findChildren<ClickPanel *>(QRegularExpression("^sidemenu_item_")))
                if (sub->isVisibleTo(column)) entries << sub;
        }
        for (ClickPanel *e : entries) {
            // What of the entry the viewport shows, and left of a group's arrow.
            int right = scroll->viewport()->width() - e->mapTo(scroll->viewport(), QPoint(0, 0)).x();
            if (auto *arrow = e->findChild<ClickPanel *>("image2_", Qt::FindDirectChildrenOnly))
                right = std::min(right, arrow->x());
            for (const TPanelWin10::EntryLine &line : menu_samping->entry_lines(e)) {
                const int need = line.room.left() + QFontMetrics(line.font).horizontalAdvance(line.text);
                EXPECT_LE(need, std::min(right, line.room.right() + 1)) << line.text.toStdString();
            }
        }

        // The clicked group is the selected entry: scrolled to the end and the pointer
        // gone past an entry to the page, the frame lines stand at its row as shown.
        for (int i = 0; i < 40 && scroll->verticalScrollBar()->value() < scroll->verticalScrollBar()->maximum(); ++i) {
            const QPoint at = scroll->viewport()->rect().center();
            QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(scroll->viewport(), &wheel);
        }
        ASSERT_GT(scroll->verticalScrollBar()->value(), 0);
        ClickPanel *last = items.last();
        QTest::mouseMove(last, QPoint(150, 24));
        QTest::mouseMove(menu_samping->get_left_panel()->parentWidget(), QPoint(900, 400));
        QApplication::processEvents();
        ClickPanel *upper = menu_samping->upper_line();
        if (upper->isVisible()) {
            EXPECT_EQ(upper->y(), group->mapTo(column, QPoint(0, 0)).y());
        }
        click(group, QPoint(150, 24));  // closes it again
    }
}
