/*
 * Checks the list and report pages that the page builder lays out, from their geometry, colours
 * and captions to their reactions to mouse and keys. Each PageBuilder test builds pages into the
 * fixture's content widget and then reads them back, either through the builder's getters or by
 * object name. Object names are a prefix plus the page id, so several pages can stand in content
 * at once, and a test that returns to an earlier page needs a name lookup or a pointer it saved.
 * Key tests must activate the window and focus the grid first. ReportPeriod tests a plain date
 * function and needs no fixture.
 */
#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "app/page_images.h"
#include "app/u_panel_manager.h"
#include "base/bgr_color.h"
#include "base/memtable.h"
#include "page_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>

namespace {

class PageBuilder : public PageFixture {
protected:
    // Looks in two steps: the page among content's direct children, then the control at any depth
    // below that page. The first step is limited to direct children so that a deeper widget with
    // the same name can't pass for the page. Returns null when either step finds nothing.
    QWidget *page_control(const QString &id, const QString &prefix) {
        QWidget *page = content->findChild<QWidget *>(id, Qt::FindDirectChildrenOnly);
        return page ? page->findChild<QWidget *>(prefix + id) : nullptr;
    }
    // Null counts as not shown, so expecting false here accepts a control that is absent as well
    // as one that is hidden. isVisibleTo asks whether w would appear if content itself were shown,
    // so a control inside a hidden panel counts as hidden too.
    bool shown(QWidget *w) { return w && w->isVisibleTo(content); }
};

}  // namespace

TEST_F(PageBuilder, ToolbarPositionsDependOnThePageKind) {
    // The expected lefts follow from 70 px buttons with 5 px between them: 5, 80, 155, 230. The
    // wrapper starts 85 px right of Cari, for example 230 + 85 = 315. Where a button is left out
    // the later ones move up: without Edit, Hapus takes 80, Cari 155 and the wrapper 240.
    struct Case {
        const char *id;
        bool editable;
        bool tambah, edit, hapus;
        int edit_left, hapus_left, cari_left, wrapper_left;
    };
    // The last two rows use one page id with both values of editable. The flag alone hides Tambah
    // and Hapus and brings Cari back to 5, while the hidden Hapus keeps its place at 80.
    const Case cases[] = {
        {"f_data_barang", true, true, true, true, 80, 155, 230, 315},
        {"f_data_pelanggan", false, false, false, false, 80, 155, 5, 90},
        {"f_transaksi_pembelian", true, true, false, true, 80, 80, 155, 240},
        {"f_transaksi_piutang", true, true, false, true, 80, 80, 155, 240},
        {"f_transaksi_piutang", false, false, false, false, 80, 80, 5, 90},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        builder->build_list_page(c.id, "Judul", &table, c.editable);
        EXPECT_EQ(shown(builder->get_btambah()), c.tambah);
        EXPECT_EQ(shown(builder->get_bedit()), c.edit);
        EXPECT_EQ(shown(builder->get_bhapus()), c.hapus);
        // Checked on read-only pages as well: there Tambah is hidden but still has its usual
        // rectangle.
        EXPECT_EQ(builder->get_btambah()->geometry(), QRect(5, 4, 70, 35));
        EXPECT_EQ(builder->get_bedit()->x(), c.edit_left);
        EXPECT_EQ(builder->get_bhapus()->x(), c.hapus_left);
        EXPECT_EQ(builder->get_bcari()->geometry(), QRect(c.cari_left, 4, 70, 35));
        QWidget *wrapper = page_control(c.id, "panel_bungkus_cari_filter_page_");
        ASSERT_TRUE(wrapper);
        // The wrapper has to follow Cari on read-only pages too: with Cari at 5 it starts at 90.
        EXPECT_EQ(wrapper->pos(), QPoint(c.wrapper_left, 4));
        EXPECT_EQ(wrapper->height(), 35);
        // The popup offers Tambah, Edit and Hapus on editable pages only.
        EXPECT_EQ(builder->get_menu_tambah()->isVisible(), c.editable);
        // This follows the editable flag, not the toolbar: an editable transaction page has no
        // Edit button, yet its popup still offers Edit.
        EXPECT_EQ(builder->get_menu_edit()->isVisible(), c.editable);
        EXPECT_EQ(builder->get_menu_hapus()->isVisible(), c.editable);
        EXPECT_TRUE(builder->get_menu_cari()->isVisible());
        EXPECT_TRUE(builder->get_menuitemreload()->isVisible());
        // Removes the page before the next row. The piutang id occurs twice, and with the old page
        // still in content the lookup by name could return a control of the earlier build.
        delete builder->get_page_panel();
    }
}

TEST_F(PageBuilder, EveryControlIsNamedAfterItsPage) {
    builder->build_list_page("f_data_barang", "Data Barang", &table, true);
    builder->build_list_page("f_data_supplier", "Data Supplier", &table, true);
    const char *prefixes[] = {
        "PanelJudul_", "labelrequest_tabel_", "PanelIsi_", "btnsetting_", "btnkategori_", "panel2_",
        "btambah_", "bedit_", "bhapus_", "bcari_", "panel_bungkus_cari_filter_page_",
        "panel_bungkus_edit_cari_", "editbox_cari_", "panel_bungkus_filter_page_", "bkembali_first_",
        "bkembali_", "editbox_nomor_page_", "bnext_", "bnext_last_", "label_keterangan_halaman_",
        "labelsetupkolom_", "labelsqlbase_", "labeltotalpage_", "panel_bungkus_keluar_", "bkeluar_",
        "panel4_", "MenuUtama_", "panelproses_", "dbgrid_",
    };
    for (const QString id : {"f_data_barang", "f_data_supplier"}) {
        QWidget *page = content->findChild<QWidget *>(id, Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(page) << id.toStdString();
        for (const char *prefix : prefixes) {
            auto *w = page->findChild<QWidget *>(prefix + id);
            EXPECT_TRUE(w) << prefix << id.toStdString();
            // Nothing of one page is reachable from the other.
            QString other = id == "f_data_barang" ? "f_data_supplier" : "f_data_barang";
            EXPECT_FALSE(page->findChild<QWidget *>(prefix + other)) << prefix;
        }
        EXPECT_TRUE(page->findChild<DataSource *>("datasource_" + id));
        // A QAction is not a QWidget, so the prefix loop above can't cover it and it needs a
        // lookup by its own type.
        EXPECT_TRUE(page->findChild<QAction *>("menuitemreload_" + id));
    }
    // The getters answer for the page built last.
    const QString id = "f_data_supplier";
    EXPECT_EQ(builder->get_page_panel(), content->findChild<QWidget *>(id));
    // Pairs of base pointers let widgets, the data source and a menu action share one table;
    // objectName is all that is compared, and QObject has it.
    const std::pair<QObject *, const char *> got[] = {
        {builder->get_panel_judul(), "PanelJudul_"},
        {builder->get_panel_isi(), "PanelIsi_"},
        {builder->get_panel4(), "panel4_"},
        {builder->get_dbgrid(), "dbgrid_"},
        {builder->get_datasource(), "datasource_"},
        {builder->get_editbox_cari(), "editbox_cari_"},
        {builder->get_editbox_nomor_page(), "editbox_nomor_page_"},
        {builder->get_btambah(), "btambah_"},
        {builder->get_bedit(), "bedit_"},
        {builder->get_bhapus(), "bhapus_"},
        {builder->get_bkeluar(), "bkeluar_"},
        {builder->get_bnext(), "bnext_"},
        {builder->get_bnext_last(), "bnext_last_"},
        {builder->get_bkembali(), "bkembali_"},
        {builder->get_bkembali_first(), "bkembali_first_"},
        {builder->get_btnsetting(), "btnsetting_"},
        {builder->get_btnkategori(), "btnkategori_"},
        {builder->get_labelrequest_tabel(), "labelrequest_tabel_"},
        {builder->get_menu_utama(), "MenuUtama_"},
        {builder->get_menuitemreload(), "menuitemreload_"},
    };
    for (const auto &[obj, prefix] : got) {
        // Stops at the first null getter, since the next line reads the object's name through the
        // pointer.
        ASSERT_TRUE(obj) << prefix;
        EXPECT_EQ(obj->objectName(), prefix + id);
    }
    EXPECT_EQ(builder->get_datasource()->dataset(), &table);
    // Grid and data source must refer to the same table that was passed to the build call.
    EXPECT_EQ(builder->get_dbgrid()->dataset(), &table);
}

TEST_F(PageBuilder, FrameAndToolbarLookAsSpecified) {
    builder->build_list_page("f_data_barang", "Data Barang", &table, true);
    FlatPanel *judul = builder->get_panel_judul();
    EXPECT_EQ(judul->caption(), "Data Barang");
    EXPECT_EQ(judul->height(), 32);
    EXPECT_EQ(judul->y(), 0);
    EXPECT_EQ(judul->colour(), 0x181818u);
    EXPECT_EQ(builder->get_panel_isi()->colour(), 0x000000u);
    EXPECT_EQ(builder->get_page_panel()->geometry(), content->rect());

    FlatPanel *toolbar = builder->get_panel2();
    EXPECT_EQ(toolbar->height(), 50);
    // Both rectangles are in the coordinates of the content part of the page, so equal bottoms
    // mean that the toolbar touches its lower edge with no gap.
    EXPECT_EQ(toolbar->geometry().bottom(), builder->get_panel_isi()->rect().bottom());
    // The close button sits at the right end of the toolbar, 5 px from the edge.
    FlatPanel *keluar = builder->get_panel_bungkus_keluar();
    // QRect::right() is the last column inside the rectangle, left + width - 1. In a toolbar 800
    // px wide the expected value is 794, which leaves columns 795 to 799 free.
    EXPECT_EQ(keluar->geometry().right(), toolbar->width() - 1 - 5);
    EXPECT_EQ(builder->get_bkeluar()->geometry(), QRect(0, 4, 70, 35));
    EXPECT_EQ(builder->get_bkeluar()->caption(), "Keluar");
    EXPECT_EQ(builder->get_bcari()->toolTip(), "f_data_barang");

    // Grid container: 5 px from the sides and bottom, none on top; the toolbar below it.
    FlatPanel *panel4 = builder->get_panel4();
    EXPECT_EQ(panel4->x(), 5);
    EXPECT_EQ(panel4->y(), 0);
    EXPECT_EQ(panel4->geometry().right(), builder->get_panel_isi()->width() - 1 - 5);
    // toolbar->y() - 1 is the last row above the toolbar, and taking 5 more leaves five empty rows
    // between the grid container and the toolbar.
    EXPECT_EQ(panel4->geometry().bottom(), toolbar->y() - 1 - 5);
    EXPECT_EQ(builder->get_dbgrid()->geometry(), panel4->rect());

    // The busy panel shows right-aligned over the grid until rows are shown.
    FlatPanel *busy = builder->get_panelproses();
    EXPECT_TRUE(shown(busy));
    EXPECT_EQ(busy->caption(), "Data sedang diproses...");
    EXPECT_EQ(busy->size(), QSize(300, 35));
    EXPECT_EQ(busy->y(), 0);
    EXPECT_EQ(busy->x(), panel4->width() - 300);
    // childAt returns the topmost child at a point, so this proves the stacking order: if the grid
    // lay over the busy panel, the grid would be found. mapTo turns the panel's own coordinates
    // into content's, which childAt expects.
    EXPECT_EQ(content->childAt(busy->mapTo(content, QPoint(10, 10))), busy);

    // Paging row: images 5 px apart, the page edit showing "1".
    QWidget *first = builder->get_bkembali_first();
    QWidget *prev = builder->get_bkembali();
    QLineEdit *nomor = builder->get_editbox_nomor_page();
    QWidget *next = builder->get_bnext();
    QWidget *last = builder->get_bnext_last();
    EXPECT_EQ(first->x(), 0);
    // Adding 6 to right() gives a 5 px gap, because right() is still inside the image. The first
    // image is 28 px wide at 0, so its right is 27, the next one starts at 33 and columns 28 to 32
    // stay free.
    EXPECT_EQ(prev->x(), first->geometry().right() + 6);
    EXPECT_EQ(nomor->x(), prev->geometry().right() + 6);
    EXPECT_EQ(next->x(), nomor->geometry().right() + 6);
    EXPECT_EQ(last->x(), next->geometry().right() + 6);
    EXPECT_EQ(nomor->width(), 50);
    EXPECT_EQ(nomor->text(), "1");
    EXPECT_EQ(first->size(), QSize(28, 28));
    // Search box hidden; the state labels hidden.
    EXPECT_FALSE(shown(page_control("f_data_barang", "panel_bungkus_edit_cari_")));
    // The casts give the braced list a single element type, which the range loop needs in order to
    // deduce it.
    for (QWidget *l : {(QWidget *)builder->get_labelsetupkolom(), (QWidget *)builder->get_labelsqlbase(),
                       (QWidget *)builder->get_labeltotalpage(), (QWidget *)builder->get_labelrequest_tabel()})
        EXPECT_FALSE(shown(l)) << l->objectName().toStdString();
    EXPECT_TRUE(shown(builder->get_btnsetting()));
    EXPECT_FALSE(shown(builder->get_btnkategori()));
    EXPECT_EQ(builder->get_btnsetting()->toolTip(), "Setup Column");
    EXPECT_EQ(builder->get_btnkategori()->toolTip(), "Filter kategori");
    // The category button keeps its place directly against the settings button, with no gap, even
    // while it is hidden.
    EXPECT_EQ(builder->get_btnkategori()->x(), builder->get_btnsetting()->geometry().right() + 1);
}

TEST_F(PageBuilder, ConnectionPageHasNoColumnSetup) {
    // Passes a null dataset, so the build must also work for a page without a table.
    builder->build_list_page("f_setting_koneksi", "Koneksi", nullptr, false);
    EXPECT_FALSE(shown(builder->get_btnsetting()));
}

TEST_F(PageBuilder, CariButtonFlipsTheSearchBoxAndThePopupItemOnlyShowsIt) {
    builder->build_list_page("f_data_barang", "Data Barang", &table, true);
    QWidget *search = page_control("f_data_barang", "panel_bungkus_edit_cari_");
    QWidget *paging = page_control("f_data_barang", "panel_bungkus_filter_page_");
    ASSERT_TRUE(search && paging);
    // Saved here because the getter changes its answer once a second page is built, and this
    // button is clicked again after that.
    QWidget *cari = builder->get_bcari();

    QTest::mouseClick(cari, Qt::LeftButton);
    EXPECT_TRUE(shown(search));
    EXPECT_EQ(search->geometry(), QRect(0, 0, 300, 35));
    EXPECT_EQ(paging->x(), 300);  // paging controls move right of the search box
    // Asks the window and not the application for the focus widget, so the answer doesn't depend
    // on the window being active.
    EXPECT_EQ(window.focusWidget(), builder->get_editbox_cari());
    QTest::mouseClick(cari, Qt::LeftButton);
    EXPECT_FALSE(shown(search));
    EXPECT_EQ(paging->x(), 0);

    // Ctrl+F in the grid runs the Cari popup item: it shows, twice, and never hides.
    window.activateWindow();
    // The key has to start from the grid: the first click left the search edit as the window's
    // focus widget.
    builder->get_dbgrid()->setFocus();
    for (int i = 0; i < 2; ++i) {
        // The box is closed when the loop starts, so the first round must open it. A handler that
        // toggled would pass that round and close the box in the second.
        QTest::keyClick(builder->get_dbgrid(), Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(shown(search)) << i;
    }
    // The button of an older page works on its own page.
    builder->build_list_page("f_data_supplier", "Data Supplier", &table, false);
    // Ctrl+F left the first page's box open, so one click on that page's button must close it. A
    // handler that acted on the page built last would open the supplier's box instead, which the
    // last check rules out.
    QTest::mouseClick(cari, Qt::LeftButton);
    EXPECT_FALSE(shown(search));
    EXPECT_FALSE(shown(page_control("f_data_supplier", "panel_bungkus_edit_cari_")));
}

TEST_F(PageBuilder, PopupKeysWorkInTheGrid) {
    builder->build_list_page("f_data_barang", "Data Barang", &table, true);
    struct Case { QAction *item; Qt::Key key; Qt::KeyboardModifiers mods; };
    // Each row pairs an item with the key that must trigger it while the grid has the focus. The
    // page is built as editable because the first three items are hidden on read-only pages.
    const Case cases[] = {
        {builder->get_menu_tambah(), Qt::Key_F3, Qt::NoModifier},
        {builder->get_menu_edit(), Qt::Key_F2, Qt::NoModifier},
        {builder->get_menu_hapus(), Qt::Key_Delete, Qt::NoModifier},
        {builder->get_menuitemreload(), Qt::Key_R, Qt::ControlModifier},
    };
    // Qt matches shortcuts against the active window, so without this step the key clicks below
    // might trigger no action.
    window.activateWindow();
    builder->get_dbgrid()->setFocus();
    for (const auto &c : cases) {
        int fired = 0;
        auto link = QObject::connect(c.item, &QAction::triggered, [&] { ++fired; });
        QTest::keyClick(builder->get_dbgrid(), c.key, c.mods);
        // Exactly one: a key that does nothing gives 0. Two enabled actions sharing a key in the
        // same scope are ambiguous to Qt, which then triggers neither.
        EXPECT_EQ(fired, 1) << c.item->text().toStdString();
        // The lambda refers to fired, which ends with this round, so the connection must not
        // outlive it.
        QObject::disconnect(link);
    }
    const QStringList order = [&] {
        QStringList l;
        // Takes every action, visible or not. A separator would add an empty text and break the
        // comparison, so the menu is pinned to these five entries.
        for (QAction *a : builder->get_menu_utama()->actions()) l << a->text();
        return l;
    }();
    EXPECT_EQ(order, QStringList({"Tambah", "Edit", "Hapus", "Cari", "Reload"}));
}

TEST_F(PageBuilder, FlatButtonsLightUpUnlessTheirHintSaysNot) {
    builder->build_list_page("f_data_barang", "Data Barang", &table, true);
    FlatButton *tambah = builder->get_btambah();
    FlatButton *keep = builder->make_flat_button(builder->get_panel2(), "Tetap", 70, 35, 600, 4);
    // This hint text is the marker that switches the colour change off: the button has to keep
    // 0x181818 even under the pointer.
    keep->setToolTip("[jng_ubah_warna]");
    FlatButton *hover = builder->make_hover_button(builder->get_panel2(), "Cancel", 70, 35, 4, 700);
    // A hover button starts without any colour of its own, unlike the flat button, and gets one
    // only after the pointer has visited.
    EXPECT_FALSE(hover->colour().has_value());

    // Passes the pointer over each button in turn so that each one is entered and then left.
    // Processing events after each move delivers the pending enter and leave events before the
    // next one.
    for (FlatButton *b : {tambah, keep, hover}) {
        QTest::mouseMove(b, QPoint(10, 10));
        QApplication::processEvents();
    }
    // A free spot of the toolbar: Tambah covers x from 5 and y from 4 to 38, so (2, 45) lies
    // outside it and the pointer rests on the panel.
    QTest::mouseMove(builder->get_panel2(), QPoint(2, 45));
    QApplication::processEvents();
    EXPECT_EQ(tambah->colour(), 0x181818u);
    EXPECT_EQ(keep->colour(), 0x181818u);
    EXPECT_EQ(hover->colour(), 0x181818u);  // coloured once the pointer has passed

    QTest::mouseMove(tambah, QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_EQ(tambah->colour(), 0xFF0000u);
    // Compares the palette as well as the stored number, so a button that only remembered its new
    // colour without applying it would fail.
    EXPECT_EQ(tambah->palette().color(QPalette::Window), bgr_color(0xFF0000));
    QTest::mouseMove(keep, QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_EQ(keep->colour(), 0x181818u);
    // Moving on to the neighbour is also what makes Tambah go back to its resting colour.
    EXPECT_EQ(tambah->colour(), 0x181818u);
}

TEST_F(PageBuilder, FactoriesPlaceAndOwnTheirControls) {
    builder->build_list_page("f_data_barang", "Data Barang", &table, true);
    QWidget *isi = builder->get_panel_isi();
    // The panel factory takes top before left: the arguments 7, 9 give a panel at x 9, y 7. The
    // labelled edit below has the same order, with 50 as top and 10 as left.
    FlatPanel *p = builder->make_panel(isi, 0x333333, Align::None, 120, 40, 7, 9);
    EXPECT_EQ(p->geometry(), QRect(9, 7, 120, 40));
    EXPECT_EQ(p->colour(), 0x333333u);
    EXPECT_TRUE(p->caption().isEmpty());

    QLineEdit *edit = nullptr;
    // Returns the row panel and hands the edit back through the last argument.
    FlatPanel *row = builder->make_labelled_edit(isi, "Nama", 300, 30, 50, 10, 180, &edit);
    ASSERT_TRUE(edit);
    EXPECT_EQ(row->geometry(), QRect(10, 50, 300, 30));
    EXPECT_EQ(row->colour(), 0x333333u);
    EXPECT_EQ(edit->width(), 180);
    // In a row 300 px wide the right edge comes to 296, so the 180 px edit starts at 117.
    EXPECT_EQ(edit->geometry().right(), row->width() - 1 - 3);  // right-aligned inside the border
    EXPECT_TRUE(edit->text().isEmpty());
    auto *label = row->findChild<QLabel *>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Nama");
    EXPECT_EQ(label->x(), 3);

    // Here left comes before top, the reverse of make_panel: 11 is x and 12 is y.
    FlatButton *b = builder->make_flat_button(isi, "Simpan", 80, 30, 11, 12);
    EXPECT_EQ(b->geometry(), QRect(11, 12, 80, 30));
    EXPECT_EQ(b->caption(), "Simpan");

    // Built in one parent, then moved into another, keeping its place.
    FlatButton *moved = builder->make_flat_button_in(isi, builder->get_panel4(), "Pindah", 60, 25, 3, 4);
    EXPECT_EQ(moved->parentWidget(), builder->get_panel4());
    EXPECT_EQ(moved->geometry(), QRect(3, 4, 60, 25));
    // QWidget::setParent hides the widget it moves, so this fails unless the factory shows the
    // button again afterwards.
    EXPECT_TRUE(shown(moved));

    // A button owned by something other than its parent goes with its owner.
    auto *owner = new QObject;
    // QPointer turns null when its object is destroyed, so the check after the delete never
    // touches a dead button. The parent is still alive at that point, so only the owner can have
    // taken the button with it.
    QPointer<FlatButton> owned = builder->make_flat_button_for(owner, isi, "Milik", 50, 20, 0, 0);
    EXPECT_EQ(owned->palette().color(QPalette::WindowText), bgr_color(0xFFFFFF));
    delete owner;
    EXPECT_TRUE(owned.isNull());

    // Clicking a flat button reports a click.
    int clicks = 0;
    QObject::connect(b, &FlatButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PageBuilder, DestroyingTheBuilderLeavesThePages) {
    builder->build_list_page("f_data_barang", "Data Barang", &table, true);
    // The pages hang in content's widget tree and must survive. Only the getters are lost with the
    // builder, so the grid is looked up by name.
    builder.reset();
    EXPECT_TRUE(content->findChild<QWidget *>("dbgrid_f_data_barang"));
}

TEST(ReportPeriod, StartsOnTheFirstOfTheMonth) {
    // The rows take a day inside a month, the first itself, a leap day and the last day of a year,
    // where a slip into a neighbouring month or year would show.
    struct Case { QDate today, start; };
    const Case cases[] = {
        {{2026, 3, 15}, {2026, 3, 1}},
        {{2026, 3, 1}, {2026, 3, 1}},
        {{2024, 2, 29}, {2024, 2, 1}},
        {{2026, 12, 31}, {2026, 12, 1}},
    };
    for (const auto &c : cases) EXPECT_EQ(first_day_of_month(c.today), c.start) << c.today.toString().toStdString();
}

TEST_F(PageBuilder, ReportPageHasPrintAndPeriodBars) {
    const QString id = "f_laporan_kas";
    builder->build_report_page(id, "Laporan Kas", &table);

    // No list toolbar: no Tambah, Edit, Hapus, Cari or paging.
    for (const char *prefix : {"btambah_", "bedit_", "bhapus_", "bcari_", "bnext_", "bkembali_",
                               "editbox_nomor_page_", "panel2_"})
        EXPECT_FALSE(shown(page_control(id, prefix))) << prefix;
    QStringList popup;
    // Hidden actions are skipped here, unlike in the list page's order check, because the report
    // page may keep the editing items as long as they are not visible.
    for (QAction *a : builder->get_menu_utama()->actions())
        if (a->isVisible()) popup << a->text();
    EXPECT_EQ(popup, QStringList({"Cari", "Reload"}));

    QWidget *print_bar = page_control(id, "panel2_print_pre_");
    ASSERT_TRUE(print_bar);
    EXPECT_EQ(print_bar->height(), 50);
    EXPECT_EQ(print_bar->geometry().bottom(), builder->get_panel_isi()->rect().bottom());
    EXPECT_EQ(builder->get_bprint()->geometry(), QRect(5, 4, 85, 35));
    // Preview starts 5 px after Print ends: 5 + 85 + 5 = 95.
    EXPECT_EQ(builder->get_bpreview()->geometry(), QRect(95, 4, 85, 35));
    EXPECT_EQ(builder->get_bprint()->caption(), "Print");
    EXPECT_EQ(builder->get_bpreview()->caption(), "Preview");
    // Keluar moved to the right end of the print bar.
    QWidget *keluar = builder->get_panel_bungkus_keluar();
    // The panel now has another parent, so its position below is measured in the print bar and no
    // longer in the list toolbar.
    EXPECT_EQ(keluar->parentWidget(), print_bar);
    EXPECT_TRUE(shown(builder->get_bkeluar()));
    EXPECT_EQ(keluar->geometry().right(), print_bar->width() - 1 - 5);

    // Period bar on top: 20 px higher than the date edits, 10 px above the grid.
    FlatPanel *bar = builder->get_report_bar();
    QDateEdit *mulai = builder->get_tanggal_mulai();
    QDateEdit *akhir = builder->get_tanggal_akhir();
    FlatButton *ok = builder->get_buttonokperiode();
    ASSERT_TRUE(bar && mulai && akhir && ok);
    EXPECT_EQ(bar->y(), 0);
    EXPECT_EQ(bar->height(), akhir->height() + 20);
    EXPECT_EQ(bar->colour(), 0x2B2B2Bu);
    // The bar starts at 0, so its height plus 10 leaves ten free rows above the grid container.
    EXPECT_EQ(builder->get_panel4()->y(), bar->height() + 10);
    EXPECT_FALSE(shown(builder->get_report_line()));
    EXPECT_EQ(builder->get_report_line()->colour(), 0x000080u);

    QLabel *tampilkan = builder->get_label_tampilkan_tanggal();
    QLabel *sd = builder->get_label_sd();
    EXPECT_EQ(tampilkan->text(), "Tampilkan tanggal : ");
    EXPECT_EQ(tampilkan->pos(), QPoint(5, 10));
    // The gaps along the row are one less than the numbers added to right(): 5 px before the first
    // date, 25 before the separator text, 10 before the second date and 25 before OK.
    EXPECT_EQ(mulai->pos(), QPoint(tampilkan->geometry().right() + 6, 10));
    EXPECT_EQ(mulai->width(), 159);
    EXPECT_EQ(sd->text(), " s/d ");
    EXPECT_EQ(sd->pos(), QPoint(mulai->geometry().right() + 26, 10));
    EXPECT_EQ(akhir->pos(), QPoint(sd->geometry().right() + 11, 10));
    EXPECT_EQ(akhir->width(), 159);
    EXPECT_EQ(ok->geometry(), QRect(akhir->geometry().right() + 26, akhir->y(), 85, akhir->height()));
    EXPECT_EQ(ok->caption(), "OK");

    const QDate today = QDate::currentDate();
    EXPECT_EQ(akhir->date(), today);
    // The first of the month is worked out here without first_day_of_month, so an error in that
    // function can't hide itself.
    EXPECT_EQ(mulai->date(), QDate(today.year(), today.month(), 1));

    EXPECT_EQ(bar->objectName(), "panel_periode_" + id);
    EXPECT_EQ(ok->objectName(), "buttonOKPeriode_" + id);
    EXPECT_EQ(mulai->objectName(), "tanggal_mulai_" + id);
    EXPECT_EQ(akhir->objectName(), "tanggal_akhir_" + id);
    EXPECT_EQ(builder->get_bprint()->objectName(), "bprint_" + id);
    EXPECT_EQ(builder->get_bpreview()->objectName(), "bpreview_" + id);
    EXPECT_TRUE(page_control(id, "dbgrid_"));
}
