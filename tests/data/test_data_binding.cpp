// Edits, check boxes and lookup boxes bound to a memory table, driven by keys and clicks.
#include "data/data_binding.h"

#include "base/memtable.h"
#include "support/offscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Synthetic keys and clicks exercise the binding in both directions: the current row fills the
// widgets, and the operator's input goes into the row, putting the table into the Edit state. The
// fixture supplies an open two-row table behind one source and a lookup list behind another. Each
// test creates its widgets on the shown form, binds them by field name, then moves the row, posts
// or cancels and checks that the widgets follow.
class DataBinding : public WidgetTest {
protected:
    void SetUp() override {
        MemTableData d;
        d.fields = {{"kode", MemFieldType::Text, 25, 0}, {"saldo", MemFieldType::Decimal, 17, 2},
                    {"default_toko", MemFieldType::Text, 5, 0}, {"kategori", MemFieldType::Text, 25, 0}};
        // The second row differs in every column and leaves kategori null, so moving to it shows
        // that a widget follows the row, including to "no value".
        d.rows = {{QString("K1"), QString("100.00"), QString("True"), QString("B")},
                  {QString("K2"), QString("5.00"), QString("False"), std::nullopt}};
        table.set_table_data(d);
        table.open();
        MemTableData l;
        l.fields = {{"kode", MemFieldType::Text, 25, 0}, {"nama", MemFieldType::Text, 25, 0}};
        l.rows = {{QString("A"), QString("Alat")}, {QString("B"), QString("Buku")}};
        list.set_table_data(l);
        source.set_dataset(&table);
        list_source.set_dataset(&list);
        form.show();
    }
    // Members are destroyed in reverse order: the form with its bound widgets goes first, then the
    // sources, then the tables they point at. Keep the form last.
    MemTable table, list;
    DataSource source, list_source;
    QWidget form;
};

TEST_F(DataBinding, TypedAmountsAreStoredAsNumbersOfTheCurrentRow) {
    auto *kode = new QLineEdit(&form), *saldo = new QLineEdit(&form);
    bind_edit(kode, &source, "kode");
    bind_edit(saldo, &source, "saldo");
    EXPECT_EQ(kode->text(), "K1");
    EXPECT_EQ(saldo->text(), "100.00");
    // With the old text selected, the first key replaces "100.00"; otherwise the digits would be
    // added to it.
    saldo->selectAll();
    QTest::keyClicks(saldo, "1,500.25");
    EXPECT_EQ(saldo->text(), "1,500.25");  // as typed
    EXPECT_EQ(table.state(), TableState::Edit);
    // The field gets the number without its thousands comma, while the edit keeps what was typed.
    EXPECT_EQ(table.field_text("saldo"), "1500.25");
    // Nothing is selected here, so the key is added at the end of "K1".
    QTest::keyClicks(kode, "X");
    EXPECT_EQ(table.field_text("kode"), "K1X");
    ASSERT_TRUE(table.post());
    table.set_current_row(1);
    EXPECT_EQ(kode->text(), "K2");
    EXPECT_EQ(saldo->text(), "5.00");
    table.cancel();
    // A table swapped under the source shows at once.
    MemTable other;
    other.add_field("kode", MemFieldType::Text);
    other.append_row({QString("Z")});
    source.set_dataset(&other);
    EXPECT_EQ(kode->text(), "Z");
    // The new table has no saldo field, so the edit goes empty instead of keeping "5.00".
    EXPECT_EQ(saldo->text(), "");
}

TEST_F(DataBinding, CheckBoxesWriteTrueOrFalse) {
    auto *box = new QCheckBox(&form);
    bind_check_box(box, &source, "default_toko");
    EXPECT_TRUE(box->isChecked());
    // The click lands near the left edge at half height, on the box's indicator; blank space to
    // the right of the label would not toggle it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
    EXPECT_EQ(table.field_text("default_toko"), "False");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
    EXPECT_EQ(table.field_text("default_toko"), "True");
    table.cancel();
    table.set_current_row(1);
    EXPECT_FALSE(box->isChecked());
}

TEST_F(DataBinding, LookupBoxesShowTheListAndStoreTheKey) {
    auto *box = new QComboBox(&form);
    // The row's key "B" is looked up in kode, and the box shows nama of the same list row, "Buku".
    bind_lookup_box(box, &source, "kategori", &list_source, "kode", "nama");
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentText(), "Buku");
    box->setFocus();
    // Up moves from entry 1 to entry 0, whose key is "A".
    QTest::keyClick(box, Qt::Key_Up);  // choose the other entry by key
    EXPECT_EQ(table.field_text("kategori"), "A");
    EXPECT_EQ(table.state(), TableState::Edit);
    table.cancel();
    EXPECT_EQ(box->currentText(), "Buku");
    table.set_current_row(1);
    EXPECT_EQ(box->currentIndex(), -1);  // no category yet
}

}  // namespace
