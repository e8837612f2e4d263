// The list pages opened from the side menu, against the test database: every master
// and transaction entry, the right check, bringing an open page forward, paging.
#include "app/page_grid.h"
#include "data/page_registry.h"
#include "data/run_request.h"
#include "data/u_dm.h"
#include "support/logged_in_window.h"

#include <QLabel>

// GoogleTest finds a PrintTo by the namespace of the argument's type, and QString lives in the
// global one, so this has to stay outside the unnamed namespace below. It makes a failed
// comparison show the text in quotes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class DataWindow : public LoggedInWindow {
protected:
    // Opens the page from its side-menu entry and waits until it is built.
    QWidget *open(const QString &page_id, bool image = false) {
        // Clicking goes through the menu even when the page exists already; the wait then ends at
        // once.
        click_menu(page_id, image);
        // A refusal shows a message and builds no page, so either one ends the wait. A message
        // left over from an earlier step would also end it, so clear `messages` before opening a
        // page after a refusal.
        QTest::qWaitFor([&] { return page(page_id) != nullptr || !messages.isEmpty(); }, 5000);
        return page(page_id);
    }
    // -1 means the page has no such grid, which keeps it apart from a grid with 0 rows.
    int grid_rows(const QString &page_id) const {
        auto *grid = control<PageGrid>("dbgrid_", page_id);
        return grid ? grid->model()->rowCount() : -1;
    }
    QString label(const QString &prefix, const QString &page_id) const {
        auto *l = control<QLabel>(prefix, page_id);
        return l ? l->text() : QString("<none>");
    }
    // ASSERT_TRUE needs a function that returns void. A failing statement is reported with its SQL
    // and leaves only this helper.
    static void exec(const QString &sql) { ASSERT_TRUE(db().exec(sql)) << sql.toStdString(); }
};

}  // namespace

TEST_F(DataWindow, EveryMasterAndTransactionEntryOpensItsPageWithItsFirstRows) {
    // The leading blanks sort this name ahead of names that begin with a letter; the test later
    // expects P1 in row 0.
    exec("insert into pelanggan (kode,nama) values (\"P1\",\"  Pelanggan Pertama\")");
    exec("insert into penjualan (kode,tanggal,jenis,operator) values (\"PJ-1\",\"2026-01-02\",\"PENJUALAN PARTAI\","
         "\"MASTER\")");
    start_as("MASTER");
    struct Case {
        // `right` is the name expected in the page's authorisation request. It can't be derived
        // from the page id: the canvas page, for one, shares f_penjualan_toko with the shop sales
        // page.
        const char *page, *title, *right;
    };
    const Case cases[] = {
        {"f_data_barang", "MASTER DATA BARANG / PRODUK", "f_master_barang_qty"},
        {"f_data_pelanggan", "MASTER DATA PELANGGAN", "f_master_pelanggan"},
        {"f_data_member", "MASTER DATA MEMBER", "f_member_card"},
        {"f_data_cabang", "MASTER DATA CABANG", "f_master_cabang"},
        {"f_data_supplier", "MASTER DATA SUPPLIER", "f_master_supplier"},
        {"f_data_karyawan", "MASTER DATA KARYAWAN", "f_karyawan"},
        {"f_data_level", "MASTER LEVEL AKSES (JABATAN)", "f_level"},
        {"f_data_kas", "MASTER DATA KAS", "f_master_kas"},
        {"f_transaksi_pembelian", "TRANSAKSI PEMBELIAN", "f_pembelian"},
        {"f_transaksi_penjualan_toko", "TRANSAKSI PENJUALAN TOKO", "f_penjualan_toko"},
        {"f_transaksi_penjualan_partai", "TRANSAKSI PENJUALAN PARTAI", "f_penjualan_partai"},
        {"f_transaksi_penjualan_cabang", "TRANSAKSI PENJUALAN CABANG", "f_penjualan_cabang"},
        {"f_transaksi_penjualan_lain", "TRANSAKSI PENJUALAN LAIN", "f_penjualan_lain"},
        {"f_transaksi_penjualan_canvas", "TRANSAKSI CANVASING", "f_penjualan_toko"},
        {"f_transaksi_piutang", "TRX PENERIMAAN PIUTANG", "f_bayar_piutang"},
        {"f_transaksi_pengeluaran", "TRANSAKSI PENGELUARAN", "f_pengeluaran"},
        {"f_transaksi_mutasi_kas", "TRANSAKSI MUTASI KAS", "f_mutasi_kas"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        messages.clear();
        QWidget *p = open(c.page);
        // Fatal, because the checks below dereference controls of this page.
        ASSERT_NE(p, nullptr) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        EXPECT_EQ(control<FlatPanel>("PanelJudul_", c.page)->caption(), c.title);
        EXPECT_GT(grid_rows(c.page), 0);
        // For f_data_kas the text must begin with SELECT OTORISASI_USER#MASTER#k#f_master_kas; and
        // the closing semicolon keeps a longer right with the same beginning from matching.
        EXPECT_TRUE(label("labelsqlbase_", c.page).startsWith(QString("SELECT OTORISASI_USER#MASTER#k#") + c.right + ";"))
            << label("labelsqlbase_", c.page).toStdString();
        EXPECT_TRUE(label("label_keterangan_halaman_", c.page).startsWith("DARI 1 PAGE, TOTAL REC : "));
        EXPECT_FALSE(label("labelsetupkolom_", c.page).isEmpty());
    }
    // The customer and the partai sale are in their lists.
    MemTable *pelanggan = view_dataset("f_data_pelanggan");
    EXPECT_EQ(pelanggan->text(0, pelanggan->field_index("kode")), "P1");
    MemTable *partai = view_dataset("f_transaksi_penjualan_partai");
    EXPECT_EQ(partai->text(0, 0), "PJ-1");
    // Canvasing has no Tambah, Edit or Hapus.
    EXPECT_FALSE(control<FlatButton>("btambah_", "f_transaksi_penjualan_canvas")->isVisible());
    // The counter-check: a button hidden on every page would satisfy the line above. Pages opened
    // later may cover this one, but Qt still counts a covered widget as visible.
    EXPECT_TRUE(control<FlatButton>("btambah_", "f_data_kas")->isVisible());
    // The cash page shows the total of the real cash accounts.
    EXPECT_TRUE(control<FlatPanel>("paneltotalkas_", "f_data_kas")->caption().startsWith("Saldo kas real : "));
}

TEST_F(DataWindow, AnOpenPageIsBroughtForwardWithoutARequestAndItsIconOpensItToo) {
    start_as("MASTER");
    ASSERT_NE(open("f_data_cabang", true), nullptr) << "the bullet image opens the page as its entry does";
    ASSERT_NE(open("f_data_supplier"), nullptr);
    // Taken after both pages are built. An unchanged result folder is how these tests tell that no
    // request was made.
    const QString folder = result_folder;
    QWidget *cabang = open("f_data_cabang");
    EXPECT_EQ(result_folder, folder) << "no request for a page that is open";
    // Brought to the front: the last child of the content panel among the pages.
    QList<QWidget *> pages;
    // Qt moves a raised widget to the end of its parent's child list, so the order of children is
    // the stacking order. The panel may have other children, hence the filter by name.
    for (QObject *o : w->content_panel->children())
        if (auto *p = qobject_cast<QWidget *>(o); p && (p->objectName() == "f_data_cabang" ||
                                                       p->objectName() == "f_data_supplier"))
            pages << p;
    // Two also means that the second click on f_data_cabang built no duplicate, and it keeps
    // last() off an empty list.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.last(), cabang);
}

TEST_F(DataWindow, AUserWhoseLevelLacksTheRightIsRefusedAndGetsNoRows) {
    // Rights are stored as text in the level's row, and both are set before the login. The
    // lower-case "true" of the next statement is what the last check of this test relies on.
    exec("update level set f_master_pelanggan=\"False\" where kode=\"KSR\"");
    exec("update level set f_master_supplier=\"true\" where kode=\"KSR\"");
    start_as("KASIR");
    EXPECT_EQ(open("f_data_pelanggan"), nullptr);
    EXPECT_TRUE(said("Maaf, anda tidak diberikan akses untuk membuka halaman ini")) << messages.join("|").toStdString();
    // The data set can be asked even though its page was never built.
    EXPECT_EQ(view_dataset("f_data_pelanggan")->is_open(), false);
    // The refused entry stays highlighted.
    EXPECT_EQ(menu_samping->selected_item_index(), 0);
    // A right written in another letter case still lets the page open.
    messages.clear();
    EXPECT_NE(open("f_data_supplier"), nullptr) << messages.join("|").toStdString();
}

TEST_F(DataWindow, PagingWalksThroughOneHundredAndTwentyRowsInStepsOfFifty) {
    // Emptied first, so that the total is exactly 120 and C001 is the first row.
    exec("delete from cabang");
    QStringList values;
    // Both %1 take the number padded to three digits, so 7 gives C007 and Cabang 007. The padding
    // makes text order equal number order; without it C10 would come before C2.
    for (int i = 1; i <= 120; ++i) values << QString("(\"C%1\",\"Cabang %1\")").arg(i, 3, 10, QChar('0'));
    exec("insert into cabang (kode,nama) values " + values.join(","));
    start_as("MASTER");
    const QString id = "f_data_cabang";
    ASSERT_NE(open(id), nullptr);
    // 120 rows at 50 a page make 50 + 50 + 20, so 3 pages.
    EXPECT_EQ(label("label_keterangan_halaman_", id), "DARI 3 PAGE, TOTAL REC : 120");
    EXPECT_EQ(label("labeltotalpage_", id), "3");
    EXPECT_EQ(grid_rows(id), 50);
    MemTable *t = view_dataset(id);
    // The first code tells which page is loaded: page n starts at row (n - 1) * 50 + 1, so page 2
    // starts at C051.
    auto first_code = [&] { return t->text(0, t->field_index("kode")); };
    auto *nomor = control<QLineEdit>("editbox_nomor_page_", id);
    auto image = [&](const char *prefix) { return control<QWidget>(prefix, id); };

    EXPECT_EQ(first_code(), "C001");
    QString folder = result_folder;
    click(image("bkembali_"));
    EXPECT_EQ(result_folder, folder) << "Previous on page 1 sends nothing";

    // The results are checked right after the click without waiting, so the load has to finish
    // within it.
    click(image("bnext_"));
    EXPECT_EQ(nomor->text(), "2");
    EXPECT_EQ(first_code(), "C051");
    click(image("bnext_last_"));
    EXPECT_EQ(nomor->text(), "3");
    EXPECT_EQ(grid_rows(id), 20);
    EXPECT_EQ(first_code(), "C101");
    // Taken anew, since the two clicks above loaded pages.
    folder = result_folder;
    click(image("bnext_"));
    EXPECT_EQ(result_folder, folder) << "Next on the last page sends nothing";
    click(image("bkembali_"));
    // Also shows that the ignored Next left the page at 3: from a page 4, Previous would have
    // shown C101.
    EXPECT_EQ(first_code(), "C051");
    click(image("bkembali_first_"));
    EXPECT_EQ(first_code(), "C001");

    // A typed page number beyond the last loads the last; 0 loads the first.
    struct Typed {
        const char *typed, *shown, *first;
    };
    // The order matters: "2" comes last, so page 2 with C051 is what the refused text below must
    // leave in place.
    for (const Typed &c : {Typed{"9", "3", "C101"}, Typed{"0", "1", "C001"}, Typed{"2", "2", "C051"}}) {
        type_into(nomor, c.typed);
        QTest::keyClick(nomor, Qt::Key_Return);
        EXPECT_EQ(nomor->text(), c.shown) << c.typed;
        EXPECT_EQ(first_code(), c.first) << c.typed;
    }
    // Text that is no page number is refused and loads nothing.
    messages.clear();
    folder = result_folder;
    type_into(nomor, "abc");
    QTest::keyClick(nomor, Qt::Key_Return);
    EXPECT_TRUE(said("\"abc\" is an invalid integer")) << messages.join("|").toStdString();
    EXPECT_EQ(result_folder, folder);
    EXPECT_EQ(first_code(), "C051");
    // Reload shows the first 50 rows again, keeping the page number shown.
    control<QAction>("menuitemreload_", id)->trigger();
    // The list stood at C051 before, so C001 can only come from a new load.
    EXPECT_EQ(first_code(), "C001");
    EXPECT_EQ(grid_rows(id), 50);
}

TEST_F(DataWindow, TheCashPageKeepsItsAccountsWhenPagedOrReloaded) {
    exec("delete from kas");
    // Only accounts with kasreal True count: 1500.50 + 1000000 = 1001500.5, shown with thousands
    // separators and no trailing zero. Counting K3 as well would give 1,001,570.5.
    exec("insert into kas (kode,nama,saldo,kasreal) values (\"K1\",\"Kas Satu\",\"1500.50\",\"True\"),"
         "(\"K2\",\"Bank\",\"1000000\",\"True\"),(\"K3\",\"Titipan\",\"70\",\"False\")");
    start_as("MASTER");
    ASSERT_NE(open("f_data_kas"), nullptr);
    EXPECT_EQ(control<FlatPanel>("paneltotalkas_", "f_data_kas")->caption(), "Saldo kas real : 1,001,500.5");
    EXPECT_EQ(grid_rows("f_data_kas"), 3);
    control<QAction>("menuitemreload_", "f_data_kas")->trigger();
    MemTable *t = view_dataset("f_data_kas");
    ASSERT_EQ(grid_rows("f_data_kas"), 3) << "the total's statement does not replace the accounts";
    // The rows follow the name, not the code: Bank (K2) comes before Kas Satu (K1) and Titipan
    // (K3).
    EXPECT_EQ(t->text(0, t->field_index("kode")), "K2");
}
