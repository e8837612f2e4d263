/*
 * Tests a line edit that acts as a combo box through its public calls and simulated mouse and
 * keyboard input. The fixture builds a visible form, panel and combo afresh for each test. The
 * tests then follow the path from the button to the drop-down list and on to the edit's text and
 * item index. Table-driven tests reuse one combo across their cases, so each case starts from the
 * state the previous one left.
 */
#include "app/flat_panel.h"
#include "app/vcombo.h"
#include "support/offscreen.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

// Numbering starts at 0, so the number in a text equals its index; n = 0 gives an empty list.
QStringList items(int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QString("Pilihan %1").arg(i);
    return l;
}

// A form with a panel at (40, 30) holding the combo at (10, 20).
class VComboTest : public WidgetTest {
protected:
    // The geometry is set before show(): resizing the visible combo switches its state to "text",
    // in which set_item_index() changes nothing. A failed wait is fatal, so the test body is then
    // not run.
    void SetUp() override {
        form.resize(600, 500);
        panel = new FlatPanel(&form);
        panel->setGeometry(40, 30, 400, 300);
        combo = new TVCombo(panel);
        combo->setGeometry(10, 20, 150, 24);
        combo->MaximalHeight = 7;
        combo->WarnaSesudah = 7;
        combo->setItems({"Cash", "1 Minggu", "2 Minggu", "1 Bulan", "Custom"});
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void click_button() { QTest::mouseClick(combo->tombol_turun(), Qt::LeftButton); }

    // Owns the panel and, through it, the combo, so neither is deleted by the fixture.
    QWidget form;
    FlatPanel *panel = nullptr;
    TVCombo *combo = nullptr;
};

}  // namespace

TEST_F(VComboTest, ButtonIsASquareAtTheRightEnd) {
    EXPECT_EQ(combo->tombol_turun()->parentWidget(), panel);
    // The button is a sibling of the edit, so this is in panel coordinates: x = 10 + 150, with the
    // edit's height of 24 as its side.
    EXPECT_EQ(combo->tombol_turun()->geometry(), QRect(160, 20, 24, 24));
    EXPECT_EQ(combo->tombol_turun()->colour(), 0xFF0000u);
    EXPECT_EQ(combo->itemindex(), -1);
    EXPECT_FALSE(combo->list_open());
}

TEST_F(VComboTest, ListShowsAtMostMaximalHeightRows) {
    struct Case { int items; int rows; };
    const Case cases[] = {{6, 6}, {7, 7}, {10, 7}, {1, 1}, {0, 0}};
    for (const auto &c : cases) {
        combo->setItems(items(c.items));
        click_button();
        ASSERT_TRUE(combo->list_open()) << c.items;
        // An empty list view has no row to measure and would return -1, so 0 is used; the list
        // still opens, 5 pixels high.
        const int row_height = c.items ? combo->daftar_turun()->sizeHintForRow(0) : 0;
        EXPECT_EQ(combo->panel_turun()->height(), row_height * c.rows + 5) << c.items;
        EXPECT_EQ(combo->panel_turun()->width(), 150 + 24);
        EXPECT_EQ(combo->daftar_turun()->count(), c.items);
        click_button();
        EXPECT_FALSE(combo->list_open());
    }
}

TEST_F(VComboTest, ButtonLightsUnderThePointerWhileTheListIsClosed) {
    QTest::mouseMove(combo->tombol_turun(), QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(combo->tombol_turun()->colour(), 7u);
    // This point is clear of the edit, the button and the list, so the pointer really leaves the
    // button.
    QTest::mouseMove(panel, QPoint(300, 250));
    QApplication::processEvents();
    EXPECT_EQ(combo->tombol_turun()->colour(), 0xFF0000u);
    // An open list keeps the button lit when the pointer leaves.
    click_button();
    QTest::mouseMove(panel, QPoint(300, 250));
    QApplication::processEvents();
    EXPECT_EQ(combo->tombol_turun()->colour(), 7u);
}

TEST_F(VComboTest, ClickingTheButtonTwiceOpensAndClosesTheList) {
    click_button();
    EXPECT_TRUE(combo->list_open());
    EXPECT_EQ(combo->tombol_turun()->colour(), 7u);
    click_button();
    EXPECT_FALSE(combo->list_open());
    EXPECT_EQ(combo->tombol_turun()->colour(), 0xFF0000u);
}

TEST_F(VComboTest, ListOpensBelowInTheFormCountingOnlyPanels) {
    // Edit inside a group box inside the panel: the group box adds nothing.
    auto *group = new QGroupBox("Bayar", panel);
    group->setGeometry(50, 60, 300, 200);
    auto *inner = new TVCombo(group);
    inner->setGeometry(7, 9, 120, 22);
    inner->setItems(items(3));
    inner->minus_lef = 4;
    inner->minus_top = 2;
    // A widget added to an already visible parent stays hidden until it is shown.
    group->show();
    inner->show();
    struct Case { TVCombo *combo; QPoint top_left; };
    const Case cases[] = {
        {combo, QPoint(40 + 10, 30 + 20 + 24)},
        {inner, QPoint(40 + 7 - 4, 30 + 9 + 22 - 2)},
    };
    for (const auto &c : cases) {
        QTest::mouseClick(c.combo->tombol_turun(), Qt::LeftButton);
        ASSERT_TRUE(c.combo->list_open());
        EXPECT_EQ(c.combo->panel_turun()->parentWidget(), &form);
        EXPECT_EQ(c.combo->panel_turun()->pos(), c.top_left);
        QTest::mouseClick(c.combo->tombol_turun(), Qt::LeftButton);
    }
}

TEST_F(VComboTest, ListOpensAboveInTheEditsParent) {
    combo->Closeup = TCUatas;
    combo->move(10, 200);
    click_button();
    ASSERT_TRUE(combo->list_open());
    QWidget *list = combo->panel_turun();
    EXPECT_EQ(list->parentWidget(), panel);
    EXPECT_EQ(list->x(), 10);
    // The + 1 makes the list overlap the button's top pixel row: with the button at y = 200 and a
    // height of 100, the list covers 101 to 200.
    EXPECT_EQ(list->y(), combo->tombol_turun()->y() - list->height() + 1);
}

TEST_F(VComboTest, ChoosingARowFillsTheEditAndClosesTheList) {
    QSignalSpy changes(combo, &QLineEdit::textChanged);
    click_button();
    QListWidget *list = combo->daftar_turun();
    // Item views take mouse input on their viewport, and visualItemRect() uses the same
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    EXPECT_EQ(combo->text(), "1 Bulan");
    EXPECT_EQ(combo->itemindex(), 3);
    EXPECT_FALSE(combo->list_open());
    EXPECT_EQ(combo->tombol_turun()->colour(), 0xFF0000u);
    EXPECT_EQ(changes.count(), 2);  // the choice is seen as two changes of the text

    // A click below the last row chooses nothing.
    click_button();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 1));
    EXPECT_EQ(combo->text(), "1 Bulan");
    EXPECT_TRUE(combo->list_open());
}

TEST_F(VComboTest, TypedTextSelectsTheMatchingItem) {
    struct Case { const char *typed; int index; };
    // Case is ignored but the whole text must match: "Custom " passes through a match at "Custom"
    // and loses it with the space.
    const Case cases[] = {
        {"Cash", 0}, {"custom", 4}, {"2 MINGGU", 2}, {"Cas", -1}, {"Custom ", -1}, {"", -1},
    };
    for (const auto &c : cases) {
        // keyClicks() adds to the present text; without clearing, the second case would read
        // "Cashcustom".
        combo->clear();
        QTest::keyClicks(combo, c.typed);
        EXPECT_EQ(combo->itemindex(), c.index) << c.typed;
    }
    // The first of equal items wins.
    combo->setItems({"TOKO", "GUDANG", "toko"});
    combo->setText("Toko");
    EXPECT_EQ(combo->itemindex(), 0);
}

TEST_F(VComboTest, SetItemIndexShowsTheItemOrEmptiesTheEdit) {
    struct Case { int index; const char *text; int itemindex; };
    // Five items make 0 to 4 valid. The -1 case follows a filled edit, so it shows that the old
    // text is removed.
    const Case cases[] = {
        {1, "1 Minggu", 1}, {4, "Custom", 4}, {-1, "", -1}, {5, "", -1}, {0, "Cash", 0}, {99, "", -1},
    };
    for (const auto &c : cases) {
        combo->set_item_index(c.index);
        EXPECT_EQ(combo->text(), c.text) << c.index;
        EXPECT_EQ(combo->itemindex(), c.itemindex) << c.index;
        EXPECT_EQ(combo->state(), "index");
    }
}

TEST_F(VComboTest, SetItemIndexIsIgnoredOnceTheEditWasMovedOrWhileHidden) {
    combo->resize(180, 24);
    EXPECT_EQ(combo->state(), "text");
    EXPECT_EQ(combo->tombol_turun()->geometry(), QRect(190, 20, 24, 24));  // follows the edit
    combo->setText("Cash");
    combo->set_item_index(2);
    // Index 0 comes from the text "Cash"; the request for item 2 left both unchanged.
    EXPECT_EQ(combo->text(), "Cash");
    EXPECT_EQ(combo->itemindex(), 0);

    // It is destroyed at the end of the test, before the panel, and so removes itself from its
    // parent in time.
    TVCombo hidden(panel);
    hidden.setItems(items(3));
    hidden.set_item_index(1);
    EXPECT_EQ(hidden.itemindex(), -1);
    EXPECT_EQ(hidden.text(), "");
}

TEST_F(VComboTest, PartsGoWithTheEdit) {
    // QPointer turns null when its object is destroyed, so the checks after the delete touch no
    // freed memory.
    QPointer<QWidget> button = combo->tombol_turun();
    QPointer<QWidget> list = combo->panel_turun();
    // Opening moves the list out of the panel, so it is no longer beside the edit and must still
    // be destroyed along with it.
    click_button();  // the list now lives in the form
    delete combo;
    EXPECT_TRUE(button.isNull());
    EXPECT_TRUE(list.isNull());
}
