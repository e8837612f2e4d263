/*
 * Turns a column specification string into grid columns on a built list page and checks the
 * titles, number formats, widths and remembered texts that result. The fixture fills an in-memory
 * table and builds a page over it. Each test then passes a specification to the builder's
 * set_columns or set_columns_ex and reads the outcome back through the grid, its model, the
 * table's formats and the page's labels. The builder's getters follow the page built last, so a
 * test that builds a second page has to hold on to the first grid itself.
 */
#include "app/page_grid.h"
#include "app/u_panel_manager.h"
#include "base/memtable.h"
#include "page_fixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <memory>

namespace {

class SetColumns : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        // Values go in table field order: kode, nama, harga_partai, stok, saldo, diskon. The long
        // name makes the cells of nama wider than its title, which the width test needs.
        table.append_row({QString("B1"), QString("Sabun mandi wangi sekali untuk keluarga besar"),
                          QString("12500.5"), QString("1200"), QString("3500"), QString("0.125")});
        table.append_row({QString("B2"), QString("Sikat"), QString("1234567.891"), QString("7"),
                          QString("10")});
        builder->build_list_page("f_data_barang", "Data Barang", &table, true);
        grid = builder->get_dbgrid();
    }

    QStringList titles() const {
        QStringList out;
        for (const auto &c : grid->columns()) out << c.title;
        return out;
    }
    QStringList fields() const {
        QStringList out;
        for (const auto &c : grid->columns()) out << c.field_name;
        return out;
    }
    // Reads the default display role, so the text comes back with the field's display format
    // applied.
    QString cell(int row, int column) const {
        return grid->model()->data(grid->model()->index(row, column)).toString();
    }

    PageGrid *grid = nullptr;
};

}  // namespace

TEST_F(SetColumns, ShowsTheListedFieldsInOrderUnderTheirTitles) {
    // Quoted text is the title of the field name right after it. Without one the field name
    // serves, underscores becoming spaces, and titles are upper-cased: kode_barcode gives KODE
    // BARCODE. The space after a comma and the trailing comma add no column.
    ASSERT_TRUE(builder->set_columns(&table, R"("Harga Partai"harga_partai, "KODE BARANG"kode,nama,kode_barcode,)",
                                     grid, "select * from barang"));
    EXPECT_EQ(fields(), QStringList({"harga_partai", "kode", "nama", "kode_barcode"}));
    EXPECT_EQ(titles(), QStringList({"HARGA PARTAI", "KODE BARANG", "NAMA", "KODE BARCODE"}));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "KODE BARANG");
    EXPECT_EQ(cell(1, 1), "B2");
    EXPECT_EQ(cell(1, 2), "Sikat");
    // A field the table does not have is an empty column under its title.
    EXPECT_EQ(cell(0, 3), "");
    EXPECT_EQ(builder->get_labelsetupkolom()->text(),
              R"("Harga Partai"harga_partai, "KODE BARANG"kode,nama,kode_barcode,)");
    EXPECT_EQ(builder->get_labelsqlbase()->text(), "select * from barang");
    EXPECT_FALSE(builder->get_panelproses()->isVisibleTo(content));
}

TEST_F(SetColumns, OnlyFloatingPointFieldsGetNumberFormats) {
    ASSERT_TRUE(builder->set_columns(&table, "kode,harga_partai,stok,saldo,diskon", grid, ""));
    struct Case { const char *field; const char *display, *edit; int row; const char *shown; };
    // The # digits drop needless zeros and round to two decimals: 0.125 shows as .13, and 12500.5
    // as 12,500.5. Fields without a format show their value as it is, so 1200 gets no comma.
    const Case cases[] = {
        {"harga_partai", "#,###.##", "###.##", 1, "1,234,567.89"},
        {"harga_partai", "#,###.##", "###.##", 0, "12,500.5"},
        {"stok", "", "", 0, "1200"},
        {"saldo", "", "", 0, "3500"},
        {"diskon", "#,###.##", "###.##", 0, ".13"},
        {"kode", "", "", 0, "B1"},
    };
    for (const auto &c : cases) {
        const int f = table.field_index(c.field);
        EXPECT_EQ(table.display_format(f), c.display) << c.field;
        EXPECT_EQ(table.edit_format(f), c.edit) << c.field;
        // The table's field index does not serve here: nama is left out of the specification, so
        // grid columns and table fields are numbered differently.
        const int column = fields().indexOf(c.field);
        EXPECT_EQ(cell(c.row, column), c.shown) << c.field;
    }
    // The edit format has no thousands separators but still rounds, so 1234567.891 is edited as
    // 1234567.89.
    EXPECT_EQ(grid->model()->data(grid->model()->index(1, 1), Qt::EditRole).toString(), "1234567.89");
}

TEST_F(SetColumns, NarrowColumnsAreWidenedToTheirTitle) {
    ASSERT_TRUE(builder->set_columns(&table, R"("Kode Barang Panjang Sekali"kode,nama,stok)", grid, ""));
    const QFontMetrics fm(grid->font()), title_fm(grid->horizontalHeader()->font());
    // Short cells under a long title: the title plus "AA", in the font the title is drawn in.
    EXPECT_EQ(grid->column_width(0), title_fm.horizontalAdvance("KODE BARANG PANJANG SEKALIAA"));
    EXPECT_EQ(grid->column_width(2), title_fm.horizontalAdvance("STOKAA"));
    // Cells wider than the title keep the width the cells need.
    const int nama = grid->column_width(1);
    EXPECT_GE(nama, fm.horizontalAdvance("Sabun mandi wangi sekali untuk keluarga besar"));
    EXPECT_NE(nama, title_fm.horizontalAdvance("NAMAAA"));
}

TEST_F(SetColumns, EmptySpecificationChangesNothing) {
    ASSERT_TRUE(builder->set_columns(&table, "kode,nama", grid, ""));
    ASSERT_TRUE(builder->get_panelproses());
    // A call with a real specification hides the busy panel, so it is shown again here; otherwise
    // the check below could not tell that an empty one leaves it alone.
    builder->get_panelproses()->show();
    const int width = grid->column_width(1);
    // An empty specification still counts as success, and the base query is recorded even though
    // columns, widths and the stored specification stay.
    EXPECT_TRUE(builder->set_columns(&table, "", grid, "select kode from barang"));
    EXPECT_EQ(fields(), QStringList({"kode", "nama"}));
    EXPECT_EQ(grid->column_width(1), width);
    EXPECT_TRUE(builder->get_panelproses()->isVisibleTo(content));  // busy panel stays
    EXPECT_EQ(builder->get_labelsetupkolom()->text(), "kode,nama");  // kept
    EXPECT_EQ(builder->get_labelsqlbase()->text(), "select kode from barang");
}

TEST_F(SetColumns, RecordsTheSpecificationOnTheGridsOwnPage) {
    PageGrid *older = grid;
    MemTable other("tsupplier");
    other.add_field("kode", MemFieldType::Text);
    builder->build_list_page("f_data_supplier", "Data Supplier", &other, true);
    // The grid passed in decides which page's labels are written, not the page built last, whose
    // labels must stay empty.
    ASSERT_TRUE(builder->set_columns(&table, "kode,nama", older, "select 1"));
    QWidget *page = content->findChild<QWidget *>("f_data_barang");
    EXPECT_EQ(page->findChild<QLabel *>("labelsetupkolom_f_data_barang")->text(), "kode,nama");
    EXPECT_EQ(page->findChild<QLabel *>("labelsqlbase_f_data_barang")->text(), "select 1");
    EXPECT_TRUE(builder->get_labelsetupkolom()->text().isEmpty());
    EXPECT_TRUE(builder->get_labelsqlbase()->text().isEmpty());
}

TEST_F(SetColumns, PopupModeTouchesNoPageState) {
    builder->get_panelproses()->show();
    // The last argument, 1, selects popup mode: columns are rebuilt, but labels and busy panel are
    // left alone.
    ASSERT_TRUE(builder->set_columns_ex(&table, "nama,kode", grid, "select 2", 1));
    EXPECT_EQ(fields(), QStringList({"nama", "kode"}));
    EXPECT_TRUE(builder->get_labelsetupkolom()->text().isEmpty());
    EXPECT_TRUE(builder->get_labelsqlbase()->text().isEmpty());
    EXPECT_TRUE(builder->get_panelproses()->isVisibleTo(content));
}

TEST_F(SetColumns, OpensAClosedTableAndReportsOneThatCannotOpen) {
    // Appending rows and building the page leave the table closed; set_columns opens it.
    EXPECT_FALSE(table.is_open());
    ASSERT_TRUE(builder->set_columns(&table, "kode", grid, ""));
    EXPECT_TRUE(table.is_open());

    MemTable empty;
    EXPECT_FALSE(builder->set_columns(&empty, "kode", grid, ""));
    EXPECT_EQ(fields(), QStringList({"kode"}));  // the columns are built all the same
}
