// What a user does on an open list page, against the test database: search, the
// category tree, add, edit and delete, the operator filter, period lists and closing.
#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
#include "data/page_registry.h"
#include "data/run_request.h"
#include "data/u_dm.h"
#include "support/header_penjualan.h"
#include "support/date_typing.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "windows/u_data_window.h"
#include "windows/u_dialog_tanggal.h"
#include "windows/u_tutup_halaman.h"

#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class ListPage : public LoggedInWindow {
protected:
    QWidget *open(const QString &page_id) {
        click_menu(page_id);
        QTest::qWaitFor([&] { return page(page_id) != nullptr || !messages.isEmpty(); }, 5000);
        return page(page_id);
    }
    static void exec(const QString &sql) { ASSERT_TRUE(db().exec(sql)) << sql.toStdString(); }
    static QStringList db_column(const QString &sql) {
        DbResult r;
        EXPECT_TRUE(db().query(sql, r)) << sql.toStdString();
        QStringList out;
        for (const auto &row : r.rows) out << row[0].value_or("NULL");
        return out;
    }
    // The values of one field over the rows of the page's list.
    QStringList shown(const QString &page_id, const QString &field = "kode") const {
        MemTable *t = view_dataset(page_id);
        QStringList out;
        for (int r = 0; r < t->row_count(); ++r) out << t->text(r, t->field_index(field));
        return out;
    }
    void search(const QString &page_id, const QString &text) {
        auto *cari = control<QLineEdit>("editbox_cari_", page_id);
        if (control<QWidget>("panel_bungkus_edit_cari_", page_id)->isHidden()) click(control<QWidget>("bcari_", page_id));
        type_into(cari, text);
        QTest::keyClick(cari, Qt::Key_Return);
    }
    // Clicks the row of the page's grid whose field has the value.
    void choose_row(const QString &page_id, const QString &value, const QString &field = "kode") {
        const int row = shown(page_id, field).indexOf(value);
        ASSERT_GE(row, 0) << value.toStdString();
        auto *grid = control<PageGrid>("dbgrid_", page_id);
        grid->scrollTo(grid->model()->index(row, 0));
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(view_dataset(page_id)->current_row(), row);
    }
    QString label(const QString &prefix, const QString &page_id) const {
        auto *l = control<QLabel>(prefix, page_id);
        return l ? l->text() : QString("<none>");
    }
    QAction *action(const QString &name, const QString &page_id) const {
        return control<QAction>(name, page_id);
    }
    // Stores a one-line sale of today with the statements the sales form sends.
    void jual(const QString &kode, const QString &jenis, const QString &operator_, const QString &pelanggan = {},
              const QString &nama = {}) {
        if (db().scalar("select count(*) from barang where kode=\"B1\"").value_or("0") == "0")
            exec("insert into barang (kode,nama,satuan,isi,harga_toko,harga_partai,hpp) values "
                 "(\"B1\",\"BARANG 1\",\"PCS\",1,5000,4500,3000)");
        // The save refuses selling past stock.
        exec("update barang set toko=toko+1 where kode=\"B1\"");
        HeaderPenjualan h = header_tunai(kode, jenis, operator_);
        h.pelanggan = pelanggan;
        h.nama_pelanggan = nama;
        const Penjualan p = penjualan_satu_baris("B1", "BARANG 1", "5000", "3000");
        ASSERT_TRUE(run_command(teks_request(batch_penjualan(h, p, hitung_total(p), {}).perintah)))
            << pesan_request.toStdString();
    }
    // The connection page as the operator reaches it: its side-menu entry.
    TSettingKoneksi &connection_page() {
        click_menu(TSettingKoneksi::kPageId);
        return *w->setting_koneksi;
    }
    // The button of that caption the operator sees on the connection page, or null.
    FlatButton *visible_button(const QString &caption) {
        for (FlatButton *b : page(TSettingKoneksi::kPageId)->findChildren<FlatButton *>())
            if (b->isVisible() && b->caption() == caption) return b;
        return nullptr;
    }
    // Types a login into the connection page's row of the type and presses its OK, as a
    // person does; the type is chosen first unless it is already the chosen one, so a
    // login over an open session is made with OK alone.
    void type_login(const QString &type, const QString &user, const QString &password) {
        TSettingKoneksi &koneksi = connection_page();
        for (auto *b : koneksi.radioGroupPilihKoneksi->findChildren<QRadioButton *>())
            if (b->text() == type && !b->isChecked()) click(b);
        const bool local = type == "Localhost   ";
        QList<QLineEdit *> edits = {koneksi.localhost_user, koneksi.localhost_password};
        if (!local) edits = {koneksi.jaringan_address, koneksi.jaringan_user, koneksi.jaringan_password};
        for (QLineEdit *e : edits) ASSERT_TRUE(e->isVisible() && e->isEnabled()) << e->objectName().toStdString();
        if (!local) type_into(koneksi.jaringan_address, test_server_params().host);
        type_into(edits[edits.size() - 2], user);
        type_into(edits.last(), password);
        ASSERT_EQ(visible_button("Disconnect"), nullptr);
        ASSERT_NE(visible_button("OK"), nullptr);
        click(visible_button("OK"));
    }
    void log_in_as(const QString &type, const QString &user) {
        type_login(type, user, "");
        ASSERT_TRUE(QTest::qWaitFor([] { return bool(sudah_login); }, 60000)) << messages.join("|").toStdString();
        EXPECT_EQ(w->user(), user);
        messages.clear();
    }
};

}  // namespace

TEST_F(ListPage, SearchTakesQuotesPercentAndUnderscoreAsTheTextTheyAre) {
    exec("delete from barang");
    exec("insert into barang (kode,nama) values (\"A1\",\"Diskon 50% Sabun\"),(\"A2\",\"Diskon 505 Sabun\"),"
         "(\"A3\",\"Gula_Pasir\"),(\"A4\",\"GulaXPasir\"),(\"A5\",\"Teh \\\"Botol\\\" O'neil\"),"
         "(\"A6\",\"Garam \\\\ Dapur\")");
    start_as("MASTER");
    const QString id = "f_data_barang";
    ASSERT_NE(open(id), nullptr);
    ASSERT_EQ(shown(id).size(), 6);
    struct Case {
        const char *typed;
        QStringList found;
    };
    const Case cases[] = {
        {"50%", {"A1"}},
        {"a_P", {"A3"}},
        {"\"Botol\" O'", {"A5"}},
        {"m \\ D", {"A6"}},
        {"A4", {"A4"}},  // a code typed whole
        {"", {"A1", "A2", "A3", "A4", "A5", "A6"}},
    };
    for (const Case &c : cases) {
        messages.clear();
        search(id, c.typed);
        QStringList found = shown(id);
        found.sort();
        EXPECT_EQ(found, c.found) << c.typed << " " << messages.join("|").toStdString();
        EXPECT_TRUE(messages.isEmpty()) << c.typed;
        // The search is the page's statement now, with the rights check in front.
        EXPECT_TRUE(label("labelsqlbase_", id).startsWith("SELECT OTORISASI_USER#MASTER#k#f_master_barang_qty;"));
    }
    // Text shaped like SQL finds nothing and leaves the rows as they were.
    search(id, "x\") or (\"1\"=\"1");
    EXPECT_TRUE(said("tidak ada data yang ditemukan (Data Kosong)")) << messages.join("|").toStdString();
    EXPECT_EQ(shown(id).size(), 6);
    EXPECT_EQ(db_column("select count(*) from barang"), QStringList{"6"});
}

TEST_F(ListPage, TheCategoryTreeNarrowsTheItemSearchToItsCategoryAndGroup) {
    exec("delete from barang");
    exec("delete from kategori");
    exec("delete from golongan");
    exec("insert into kategori (kode) values (\"MAKANAN\"),(\"MINUMAN\"),(\"SABUN\")");
    exec("insert into golongan (kategori,kode) values (\"MAKANAN\",\"ROTI\"),(\"MAKANAN\",\"MIE\"),"
         "(\"MINUMAN\",\"TEH\")");
    exec("insert into barang (kode,nama,kategori,golongan) values (\"B1\",\"Roti Tawar\",\"MAKANAN\",\"ROTI\"),"
         "(\"B2\",\"Mie Goreng\",\"MAKANAN\",\"MIE\"),(\"B3\",\"Teh Manis\",\"MINUMAN\",\"TEH\")");
    start_as("MASTER");
    const QString id = "f_data_barang";
    ASSERT_NE(open(id), nullptr);
    auto *tree = control<QTreeWidget>("TreeView2_", id);
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(tree->isVisible());
    click(control<QWidget>("btnkategori_", id));
    ASSERT_TRUE(tree->isVisible());
    QTreeWidgetItem *root = tree->topLevelItem(0);
    ASSERT_EQ(root->text(0), "SEMUA");
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(0)->childCount(), 2);
    EXPECT_EQ(root->child(2)->childCount(), 0) << "a category without groups has no children";
    EXPECT_TRUE(QFile::exists(result_folder + "golongan.dbf"));

    auto click_node = [&](QTreeWidgetItem *node) {
        tree->expandAll();
        const QRect r = tree->visualItemRect(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    };
    // Groups come in the order of the group table (by code).
    ASSERT_EQ(root->child(0)->child(0)->text(0), "MIE");
    click_node(root->child(0)->child(0));
    EXPECT_EQ(filter_kategori, "MAKANAN");
    EXPECT_EQ(filter_golongan, "MIE");
    EXPECT_EQ(shown(id), (QStringList{"B2"}));
    click_node(root->child(0));  // MAKANAN
    EXPECT_EQ(filter_golongan, "");
    EXPECT_EQ(shown(id), (QStringList{"B2", "B1"}));
    // A code typed whole is found outside the chosen category.
    search(id, "B3");
    EXPECT_EQ(shown(id), (QStringList{"B3"}));
    type_into(control<QLineEdit>("editbox_cari_", id), "");
    click_node(root);
    EXPECT_EQ(filter_kategori, "");
    EXPECT_EQ(shown(id).size(), 3);
    // With the tree hidden the category is ignored.
    click_node(root->child(1));
    EXPECT_EQ(shown(id), (QStringList{"B3"}));
    click(control<QWidget>("btnkategori_", id));
    search(id, "");
    EXPECT_EQ(shown(id).size(), 3);
}

TEST_F(ListPage, DeleteAsksFirstAndTheRowLeavesOnlyWhenTheServerDeletedIt) {
    exec("delete from cabang");
    exec("insert into cabang (kode,nama) values (\"C1\",\"Cabang Satu\"),(\"C2\",\"Cabang Dua\"),"
         "(\"C3\",\"Cabang Tiga\")");
    exec("update level set hapus_f_master_cabang=\"False\",f_master_cabang=\"True\" where kode=\"KSR\"");
    start_as("MASTER");
    const QString id = "f_data_cabang";
    ASSERT_NE(open(id), nullptr);
    choose_row(id, "C3");

    answer_no = true;
    click(control<QWidget>("bhapus_", id));
    EXPECT_TRUE(said("Apakah anda yakin ingin menghapus data [C3-Cabang Tiga]??")) << messages.join("|").toStdString();
    EXPECT_EQ(shown(id).size(), 3);
    EXPECT_EQ(db_column("select count(*) from cabang"), QStringList{"3"});
    EXPECT_TRUE(control<PageGrid>("dbgrid_", id)->hasFocus()) << "No still gives the grid the focus";

    answer_no = false;
    messages.clear();
    // The popup item (its key) deletes as the button does.
    control<PageGrid>("dbgrid_", id)->setFocus();
    QTest::keyClick(control<PageGrid>("dbgrid_", id), Qt::Key_Delete);
    EXPECT_TRUE(said("Apakah anda yakin ingin menghapus data [C3-Cabang Tiga]??"));
    EXPECT_EQ(shown(id), (QStringList{"C2", "C1"}));
    EXPECT_EQ(db_column("select kode from cabang order by kode"), (QStringList{"C1", "C2"}));

    // A user whose level may not delete branches keeps the row.
    w.reset();
    start_as("KASIR");
    ASSERT_NE(open(id), nullptr);
    choose_row(id, "C1");
    click(control<QWidget>("bhapus_", id));
    EXPECT_FALSE(said("Apakah anda yakin ingin menghapus data [C1-Cabang Satu]??"));
    EXPECT_EQ(shown(id).size(), 2);
    EXPECT_EQ(db_column("select count(*) from cabang"), QStringList{"2"});
}

TEST_F(ListPage, AddAndEditHandTheEditorTheRowInItsStateOrSayTheFormIsMissing) {
    exec("delete from cabang");
    exec("insert into cabang (kode,nama) values (\"C1\",\"Cabang Satu\"),(\"C2\",\"Cabang Dua\")");
    start_as("MASTER");
    struct Seen {
        TableState state;
        QString kode;
    };
    QList<Seen> seen;
    w->buka_editor["f_data_cabang"] = [&](DataSource *source) {
        MemTable *t = source->dataset();
        seen << Seen{t->state(), t->field_text("kode")};
        if (t->state() == TableState::Insert) {
            t->set_field_value("kode", QString("C9"));
            t->set_field_value("nama", QString("Cabang Baru"));
            t->post();
        } else {
            t->set_field_value("nama", QString("Cabang Dua Ubah"));
            t->post();
        }
    };
    const QString id = "f_data_cabang";
    ASSERT_NE(open(id), nullptr);
    click(control<QWidget>("btambah_", id));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].state, TableState::Insert);
    EXPECT_EQ(db_column("select nama from cabang where kode=\"C9\""), QStringList{"Cabang Baru"});

    // A double click on a row edits it.
    choose_row(id, "C2");
    auto *grid = control<PageGrid>("dbgrid_", id);
    const int row = shown(id).indexOf("C2");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].state, TableState::Edit);
    EXPECT_EQ(seen[1].kode, "C2");
    EXPECT_EQ(db_column("select nama from cabang where kode=\"C2\""), QStringList{"Cabang Dua Ubah"});

    // A page whose editor is not in the program says so and leaves its rows alone.
    w->buka_editor.remove("f_data_member");
    ASSERT_NE(open("f_data_member"), nullptr);
    const int members = shown("f_data_member").size();
    messages.clear();
    click(control<QWidget>("btambah_", "f_data_member"));
    EXPECT_EQ(messages, QStringList{"Form untuk halaman ini belum tersedia pada program ini"});
    EXPECT_EQ(view_dataset("f_data_member")->state(), TableState::Browse);
    EXPECT_EQ(shown("f_data_member").size(), members);
}

TEST_F(ListPage, TransactionFormsGetTheirKindAndCodeAndThePageIsReloadedAfterwards) {
    exec("delete from penjualan");
    exec("insert into penjualan (kode,tanggal,jenis,operator) values (\"PJ-1\",\"2026-01-02\",\"PENJUALAN PARTAI\","
         "\"MASTER\"),(\"PJ-2\",\"2026-01-03\",\"PENJUALAN PARTAI\",\"MASTER\")");
    start_as("MASTER");
    QStringList calls;
    w->buka_tambah_penjualan = [&](const QString &jenis, const QString &kode) {
        calls << jenis + "|" + kode;
        db().exec("insert into penjualan (kode,tanggal,jenis,operator) values (\"PJ-3\",\"2026-01-04\","
                  "\"PENJUALAN PARTAI\",\"MASTER\")");
    };
    const QString id = "f_transaksi_penjualan_partai";
    ASSERT_NE(open(id), nullptr);
    choose_row(id, "PJ-1");
    click(control<QWidget>("bedit_", id));
    ASSERT_EQ(calls, QStringList{"PENJUALAN PARTAI|PJ-1"});
    // Reloaded: the search text is gone and the new sale is listed.
    EXPECT_EQ(control<QLineEdit>("editbox_cari_", id)->text(), "");
    EXPECT_TRUE(shown(id).contains("PJ-3")) << shown(id).join(",").toStdString();
    click(control<QWidget>("btambah_", id));
    EXPECT_EQ(calls.value(1), "PENJUALAN PARTAI|");

    // A page whose form is not in the program says so.
    ASSERT_NE(open("f_transaksi_pembelian"), nullptr);
    w->buka_tambah_pembelian = {};
    messages.clear();
    click(control<QWidget>("btambah_", "f_transaksi_pembelian"));
    EXPECT_EQ(messages, QStringList{"Form untuk halaman ini belum tersedia pada program ini"});
}

TEST_F(ListPage, AnOperatorSeesOnlyOwnAndOperatorlessSalesAlsoWhenSearching) {
    exec("delete from penjualan");
    exec("insert into penjualan (kode,tanggal,jenis,operator,keterangan) values "
         "(\"T1\",\"2026-01-02\",\"PENJUALAN TOKO\",\"KASIR\",\"kopi\"),"
         "(\"T2\",\"2026-01-02\",\"PENJUALAN TOKO\",\"MASTER\",\"kopi\"),"
         "(\"T3\",\"2026-01-01\",\"PENJUALAN TOKO\",NULL,\"kopi\"),"
         "(\"T4\",\"2026-01-01\",\"PENJUALAN TOKO\",\"\",\"teh\")");
    exec("update level set f_penjualan_toko=\"True\" where kode=\"KSR\"");
    start_as("KASIR");
    const QString id = "f_transaksi_penjualan_toko";
    ASSERT_NE(open(id), nullptr) << messages.join("|").toStdString();
    EXPECT_EQ(shown(id), (QStringList{"T1", "T4", "T3"}));
    search(id, "kopi");
    EXPECT_EQ(shown(id), (QStringList{"T1", "T3"}));
    // With the server's leave to see every operator's documents, all are listed.
    w.reset();
    start_as("KASIR");
    akses_transaksi_user_lain = true;
    ASSERT_NE(open(id), nullptr);
    EXPECT_EQ(shown(id).size(), 4);
}

// On a local connection the level's right to see other operators' documents decides
// the lists: the owner finds, edits and deletes what a cashier entered; the cashier,
// whose level lacks the right, sees only its own documents and those without an
// operator. Each login decides anew, whoever logged in before.
TEST_F(ListPage, OnALocalConnectionTheOwnerWorksTheCashiersDocumentsAndTheCashierOnlyItsOwn) {
    for (const char *t : {"penjualan", "itempenjualan", "pengeluaran", "mutasikas", "request"})
        exec(QString("delete from ") + t);
    exec("insert ignore into kas (kode,nama,saldo) values (\"BANK\",\"BANK BCA\",0)");
    const QString jual_id = "f_transaksi_penjualan_toko", biaya_id = "f_transaksi_pengeluaran",
                  mutasi_id = "f_transaksi_mutasi_kas";
    // An expense and a transfer saved through their editors from their lists; their codes.
    auto catat_biaya = [&](const QString &jumlah) {
        QString kode;
        if (!open(biaya_id)) return kode;
        with_form<Tf_input_pengeluaran>("btambah_", biaya_id, [&](Tf_input_pengeluaran &f) {
            kode = f.DBEdit1->text();
            choose(f.DBLookupComboBox1, "BIAYA ADMINISTRASI");
            choose(f.ekode_kas, "KP");
            type_into(f.DBEdit3, jumlah);
            click(f.bsimpan);
        });
        return kode;
    };
    auto catat_mutasi = [&](const QString &jumlah) {
        QString kode;
        if (!open(mutasi_id)) return kode;
        with_form<Tf_input_mutasi_kas>("btambah_", mutasi_id, [&](Tf_input_mutasi_kas &f) {
            kode = f.DBEdit1->text();
            choose(f.DBLookupComboBox1, "KP");
            choose(f.DBLookupComboBox2, "BANK");
            type_into(f.DBEdit3, jumlah);
            click(f.bsimpan);
        });
        return kode;
    };

    // The owner's documents, and a sale stored without an operator.
    start_as("MASTER");
    jual("R43-141226-0001", "PENJUALAN TOKO", "MASTER");
    jual("R43-141226-0002", "PENJUALAN TOKO", "");
    const QString biaya_pemilik = catat_biaya("10000");
    ASSERT_FALSE(biaya_pemilik.isEmpty());

    // The cashier's: its list holds them and those without an operator, never the owner's.
    w.reset();
    start_with_only("KASIRA", "KSRA",
                    {"f_penjualan_toko", "insert_f_penjualan_toko", "f_pengeluaran", "insert_f_pengeluaran",
                     "f_mutasi_kas", "insert_f_mutasi_kas"});
    jual("R43-141226-0003", "PENJUALAN TOKO", "KASIRA");
    const QString biaya_kasir = catat_biaya("25000"), mutasi_kasir = catat_mutasi("50000");
    ASSERT_FALSE(biaya_kasir.isEmpty());
    ASSERT_FALSE(mutasi_kasir.isEmpty());
    ASSERT_NE(open(jual_id), nullptr) << messages.join("|").toStdString();
    EXPECT_EQ(shown(jual_id), (QStringList{"R43-141226-0003", "R43-141226-0002"}));
    messages.clear();
    search(jual_id, "0001");
    EXPECT_TRUE(said("tidak ada data yang ditemukan (Data Kosong)")) << messages.join("|").toStdString();
    click(control<QWidget>("bkeluar_", biaya_id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(biaya_id) == nullptr; }, 60000));
    ASSERT_NE(open(biaya_id), nullptr);
    EXPECT_EQ(shown(biaya_id), QStringList{biaya_kasir});

    // The owner's lists hold the cashier's documents; the owner edits and deletes them.
    w.reset();
    start_as("MASTER");
    ASSERT_NE(open(jual_id), nullptr);
    EXPECT_EQ(shown(jual_id), (QStringList{"R43-141226-0003", "R43-141226-0002", "R43-141226-0001"}));
    search(jual_id, "0003");
    EXPECT_EQ(shown(jual_id), QStringList{"R43-141226-0003"});
    choose_row(jual_id, "R43-141226-0003");
    click(control<QWidget>("bhapus_", jual_id));
    EXPECT_EQ(db_column("select kode from penjualan order by kode"),
              (QStringList{"R43-141226-0001", "R43-141226-0002"}));

    ASSERT_NE(open(biaya_id), nullptr);
    EXPECT_EQ(shown(biaya_id), (QStringList{biaya_kasir, biaya_pemilik}));
    choose_row(biaya_id, biaya_kasir);
    with_form<Tf_input_pengeluaran>("bedit_", biaya_id, [&](Tf_input_pengeluaran &f) {
        EXPECT_EQ(f.DBEdit1->text(), biaya_kasir);
        f.DBEdit3->selectAll();
        type_into(f.DBEdit3, "30000");
        click(f.bsimpan);
    });
    EXPECT_EQ(db_column("select jumlah from pengeluaran where kode=\"" + biaya_kasir + "\""), QStringList{"30000.00"});

    ASSERT_NE(open(mutasi_id), nullptr);
    EXPECT_EQ(shown(mutasi_id), QStringList{mutasi_kasir});
    choose_row(mutasi_id, mutasi_kasir);
    click(control<QWidget>("bhapus_", mutasi_id));
    EXPECT_TRUE(db_column("select kode from mutasikas").isEmpty());
    EXPECT_EQ(db_column("select saldo from kas where kode=\"BANK\""), QStringList{"0.00"});
}

TEST_F(ListPage, SalesListsShowTheCustomerAndTheWholeCodeAndFindAnInvoiceByItsNumber) {
    exec("delete from penjualan");
    start_as("MASTER");
    const QStringList kode = {"R43-141226-0001", "R43-141226-0002", "R43-141226-0003"};
    jual(kode[0], "PENJUALAN TOKO", "MASTER", "P1", "ANI SUSANTI");
    jual(kode[1], "PENJUALAN TOKO", "MASTER", "P2", "BUDI");
    jual(kode[2], "PENJUALAN PARTAI", "MASTER", "P1", "ANI SUSANTI");

    struct Case {
        const char *page;
        QStringList codes, customers;
        QString found;  // what searching for the last digits of the first code lists
    };
    const Case cases[] = {
        {"f_transaksi_penjualan_toko", {kode[1], kode[0]}, {"BUDI", "ANI SUSANTI"}, kode[0]},
        {"f_transaksi_penjualan_partai", {kode[2]}, {"ANI SUSANTI"}, kode[2]},
    };
    for (const Case &c : cases) {
        const QString id = c.page;
        ASSERT_NE(open(id), nullptr) << messages.join("|").toStdString();
        auto *grid = control<PageGrid>("dbgrid_", id);
        const QList<GridColumn> columns = grid->columns();
        int kolom_kode = -1, kolom_pelanggan = -1;
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].title == "NO. FAKTUR") kolom_kode = i;
            if (columns[i].title == "PELANGGAN") kolom_pelanggan = i;
        }
        ASSERT_GE(kolom_kode, 0);
        ASSERT_GE(kolom_pelanggan, 0);
        QStringList codes, customers;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            codes << grid->model()->index(r, kolom_kode).data().toString();
            customers << grid->model()->index(r, kolom_pelanggan).data().toString();
        }
        EXPECT_EQ(codes, c.codes) << c.page;
        EXPECT_EQ(customers, c.customers) << c.page;
        // Every code is read whole, not cut to the prefix the codes share.
        const QFontMetrics fm(grid->font());
        for (const QString &k : c.codes)
            EXPECT_GT(grid->column_width(kolom_kode), fm.horizontalAdvance(k)) << c.page << " " << k.toStdString();
        search(id, c.found.right(4));
        EXPECT_EQ(shown(id), QStringList{c.found}) << c.page << " " << messages.join("|").toStdString();
        EXPECT_EQ(shown(id, "nama_pelanggan"), QStringList{"ANI SUSANTI"}) << c.page;
    }
}

TEST_F(ListPage, ALoginAsAnotherUserClosesThePagesTheLastUserOpened) {
    exec("delete from penjualan");
    exec("update level set f_penjualan_toko=\"True\" where kode=\"KSR\"");
    start_as("MASTER");
    jual("R43-141226-0011", "PENJUALAN TOKO", "MASTER");
    jual("R43-141226-0012", "PENJUALAN TOKO", "KASIR");
    const QString id = "f_transaksi_penjualan_toko", level = "f_data_level";
    for (const QString type : {"Localhost   ", "LAN / Wifi / IP Public"}) {
        SCOPED_TRACE(type.toStdString());
        log_in_as(type, "MASTER");
        ASSERT_NE(open(id), nullptr) << messages.join("|").toStdString();
        ASSERT_NE(open(level), nullptr) << messages.join("|").toStdString();
        // The owner's level may see every operator's sales; the cashier's may not.
        EXPECT_EQ(shown(id), (QStringList{"R43-141226-0012", "R43-141226-0011"}));
        // Logging in again as the same user keeps the pages.
        log_in_as(type, "MASTER");
        EXPECT_NE(page(id), nullptr);

        // The next user logs in over the session with OK alone: the last user's pages
        // go, and the new user's lists are their own, checked against their own rights.
        log_in_as(type, "KASIR");
        EXPECT_EQ(page(id), nullptr);
        EXPECT_EQ(page(level), nullptr);
        EXPECT_NE(page(TSettingKoneksi::kPageId), nullptr);
        ASSERT_NE(open(id), nullptr) << messages.join("|").toStdString();
        EXPECT_EQ(shown(id), QStringList{"R43-141226-0012"});
        EXPECT_TRUE(label("labelsqlbase_", id).startsWith("SELECT OTORISASI_USER#KASIR#k#f_penjualan_toko;"))
            << label("labelsqlbase_", id).toStdString();
        EXPECT_EQ(open(level), nullptr);
        EXPECT_TRUE(said("Maaf, anda tidak diberikan akses untuk membuka halaman ini"))
            << messages.join("|").toStdString();

        // A login that fails over the session leaves nobody logged in: the pages go and
        // nothing opens until a login passes.
        messages.clear();
        type_login(type, "MASTER", "salah");
        ASSERT_TRUE(QTest::qWaitFor([&] { return said("Maaf, username atau password tidak valid"); }, 60000))
            << messages.join("|").toStdString();
        EXPECT_FALSE(sudah_login);
        EXPECT_EQ(page(id), nullptr);
        messages.clear();
        EXPECT_EQ(open(id), nullptr);
        EXPECT_TRUE(said("Silahkan login dulu sebelum memulai")) << messages.join("|").toStdString();
    }
}

TEST_F(ListPage, PeriodListsShowTodayAPeriodOrAllAndALongPeriodStillPages) {
    exec("delete from penjualan");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QStringList rows;
    for (int i = 1; i <= 60; ++i)
        rows << QString("(\"P%1\",\"2026-02-%2\",\"PENJUALAN PARTAI\",\"MASTER\",\"False\")")
                    .arg(i, 2, 10, QChar('0'))
                    .arg(1 + i % 20, 2, 10, QChar('0'));
    rows << "(\"PX\",\"" + today + "\",\"PENJUALAN PARTAI\",\"MASTER\",\"False\")";
    rows << "(\"PO\",\"" + today + "\",\"PENJUALAN PARTAI\",\"MASTER\",\"True\")";  // an order not received
    rows << "(\"TX\",\"" + today + "\",\"PENJUALAN TOKO\",\"MASTER\",\"False\")";
    exec("insert into penjualan (kode,tanggal,jenis,operator,po) values " + rows.join(","));
    start_as("MASTER");
    const QString id = "f_transaksi_penjualan_partai";
    ASSERT_NE(open(id), nullptr);
    ASSERT_NE(action("menu_tampilan_hari_ini_", id), nullptr);
    ASSERT_NE(action("menu_kirim_paket_", id), nullptr);

    action("menu_tampilan_hari_ini_", id)->trigger();
    EXPECT_EQ(shown(id), QStringList{"PX"});

    // By Periode through the dialog: an empty period keeps it open, a long one pages.
    auto choose_period = [&](const QDate &from, const QDate &to, bool expect_closed) {
        bool seen = false;
        when_modal_opens([&](QWidget *w) {
            auto *d = qobject_cast<Tf_dialog_tanggal *>(w);
            ASSERT_NE(d, nullptr);
            seen = true;
            // Typed as digits over the day, month and year of today; the click on OK ends
            // the typing of the second.
            type_date(d->DateEdit1, from.toString("ddMMyyyy"));
            type_date(d->DateEdit2, to.toString("ddMMyyyy"));
            EXPECT_EQ(d->DateEdit1->date(), from);
            EXPECT_EQ(d->DateEdit2->findChild<QLineEdit *>()->text(), to.toString("dd/MM/yyyy"));
            click(d->Button1);
            if (!expect_closed) {
                EXPECT_EQ(d->DateEdit2->date(), to);
                EXPECT_TRUE(d->isVisible()) << "an empty period keeps the dialog open";
                click(d->Button2);
            }
        });
        action("menu_tampilan_periode_", id)->trigger();
        EXPECT_TRUE(seen);
    };
    messages.clear();
    choose_period(QDate(2026, 3, 1), QDate(2026, 2, 1), false);
    EXPECT_TRUE(said("Maaf, tidak ada yang ditemukan")) << messages.join("|").toStdString();
    EXPECT_EQ(shown(id), QStringList{"PX"});

    choose_period(QDate(2026, 2, 1), QDate(2026, 2, 28), true);
    EXPECT_EQ(shown(id).size(), 50);
    EXPECT_EQ(label("label_keterangan_halaman_", id), "DARI 2 PAGE, TOTAL REC : 60");
    click(control<QWidget>("bnext_", id));
    EXPECT_EQ(shown(id).size(), 10);
    EXPECT_FALSE(shown(id).contains("PX"));

    // Semua lists every partai sale but the unreceived order.
    action("menu_tampilan_semua_", id)->trigger();
    EXPECT_EQ(shown(id).size(), 50);
    EXPECT_FALSE(shown(id).contains("TX"));

    // The canvas page has the period lists but no shipping entry; receivables have neither.
    ASSERT_NE(open("f_transaksi_penjualan_canvas"), nullptr);
    EXPECT_NE(action("menu_tampilan_semua_", "f_transaksi_penjualan_canvas"), nullptr);
    EXPECT_EQ(action("menu_kirim_paket_", "f_transaksi_penjualan_canvas"), nullptr);
    ASSERT_NE(open("f_transaksi_piutang"), nullptr);
    EXPECT_EQ(action("menu_tampilan_semua_", "f_transaksi_piutang"), nullptr);
}

TEST_F(ListPage, KeluarAndEscapeCloseThePageAndTheOthersComeBack) {
    start_as("MASTER");
    ASSERT_NE(open("f_data_cabang"), nullptr);
    ASSERT_NE(open("f_data_supplier"), nullptr);
    click(control<QWidget>("bkeluar_", "f_data_supplier"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page("f_data_supplier") == nullptr; }, 60000));
    ASSERT_NE(page("f_data_cabang"), nullptr);
    EXPECT_TRUE(page("f_data_cabang")->isVisible());
    auto *grid = control<PageGrid>("dbgrid_", "f_data_cabang");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page("f_data_cabang") == nullptr; }, 60000));
    // A closed page opens again with a fresh request.
    EXPECT_NE(open("f_data_cabang"), nullptr);
}

TEST_F(ListPage, TheFallingSnapshotDropsFastThenSlowAndThePageGoesOnceItIsBelow) {
    start_as("MASTER");
    ASSERT_NE(open("f_data_cabang"), nullptr);
    TPageCloser &closer = TPageCloser::of(*w);
    click(control<QWidget>("bkeluar_", "f_data_cabang"));
    closer.Timer2->stop();
    ASSERT_NE(closer.snapshot, nullptr);
    const int h = closer.start_height;
    ASSERT_GT(h, 0);
    EXPECT_FALSE(page("f_data_cabang")->isVisible()) << "every page hides while its snapshot falls";
    int steps = 0;
    while (closer.panel_sementara && steps < 1000) {
        const int top = closer.snapshot->y();
        closer.Timer2Timer();
        closer.Timer2->stop();
        ++steps;
        if (!closer.snapshot) {
            EXPECT_GT(top + (top > h * 0.8 ? 10 : top < h * 0.2 ? 250 : 140), h);
            break;
        }
        const int expected = top > h * 0.8 ? 10 : top < h * 0.2 ? 250 : 140;
        EXPECT_EQ(closer.snapshot->y() - top, expected) << "from " << top << " of " << h;
    }
    QTest::qWait(50);
    EXPECT_EQ(page("f_data_cabang"), nullptr);
}

TEST_F(ListPage, ColumnSetUpOfAnOlderPageChangesOnlyThatPage) {
    start_as("MASTER");
    ASSERT_NE(open("f_data_cabang"), nullptr);
    ASSERT_NE(open("f_data_supplier"), nullptr);
    const QString supplier_spec = label("labelsetupkolom_", "f_data_supplier");
    when_modal_opens([&](QWidget *editor) {
        editor->findChild<QPlainTextEdit *>("Memo1")->setPlainText("\"KODE\"kode\nnama");
        click(editor->findChild<QPushButton *>("bsimpan"));
    });
    click(control<QWidget>("btnsetting_", "f_data_cabang"));
    EXPECT_EQ(label("labelsetupkolom_", "f_data_cabang").trimmed(), "\"KODE\"kode,nama");
    auto *grid = control<PageGrid>("dbgrid_", "f_data_cabang");
    ASSERT_EQ(grid->columns().size(), 2);
    EXPECT_EQ(grid->columns()[0].title, "KODE");
    EXPECT_EQ(label("labelsetupkolom_", "f_data_supplier"), supplier_spec);
    EXPECT_GT(control<PageGrid>("dbgrid_", "f_data_supplier")->columns().size(), 2);
}

// The lists of sales, payments and purchases read, beside each row, what only the guard
// of their delete compares (the digest of the document's lines, a sale's time). List
// available kolom of Setup Column offers the columns of the row, and not those: also
// after a sales page's period list, which reads every column of the sale.
TEST_F(ListPage, TheColumnEditorDoesNotOfferWhatAListReadsOnlyForItsDeletesGuard) {
    start_as("MASTER");
    jual("R43-171226-0001", "PENJUALAN TOKO", "MASTER");
    struct Case {
        const char *page;
        const char *period;  // the popup's period list read first, or none
        QStringList guard;   // read by the list, not offered
        QStringList offered; // some of the row's columns that are offered
    };
    const Case cases[] = {
        {"f_transaksi_penjualan_toko", nullptr, {"isi_baris", "jam"}, {"kode", "nama_pelanggan", "jumlah"}},
        {"f_transaksi_penjualan_toko", "menu_tampilan_semua_", {"isi_baris", "jam"}, {"kode", "subtotal", "kasir"}},
        {"f_transaksi_penjualan_partai", "menu_tampilan_hari_ini_", {"isi_baris", "jam"}, {"kode", "jumlah"}},
        {"f_transaksi_piutang", nullptr, {"isi_baris"}, {"kode", "pelanggan", "member", "ket"}},
        {"f_transaksi_pembelian", nullptr, {"isi_baris"}, {"kode", "supplier", "jumlah"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.page) + (c.period ? std::string(" ") + c.period : std::string()));
        ASSERT_NE(open(c.page), nullptr);
        if (c.period) {
            action(c.period, c.page)->trigger();
            ASSERT_TRUE(QTest::qWaitFor([] { return !request_pending(); }, 60000));
        }
        MemTable *t = view_dataset(c.page);
        for (const QString &f : c.guard) ASSERT_GE(t->field_index(f), 0) << "the list reads " << f.toStdString();
        QStringList offered;
        bool picked = false;
        when_modal_opens([&](QWidget *editor) {
            when_modal_opens([&](QWidget *picker) {
                auto *list = picker->findChild<QListWidget *>();
                ASSERT_NE(list, nullptr);
                for (int i = 0; i < list->count(); ++i) offered << list->item(i)->text();
                picked = true;
                for (auto *b : picker->findChildren<QPushButton *>())
                    if (b->text() == "Close") click(b);
            });
            click(editor->findChild<QPushButton *>("blist_kolom"));
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        click(control<QWidget>("btnsetting_", c.page));
        ASSERT_TRUE(picked);
        for (const QString &f : c.guard) EXPECT_FALSE(offered.contains(f)) << f.toStdString();
        for (const QString &f : c.offered) EXPECT_TRUE(offered.contains(f)) << f.toStdString();
        // Every other field the list read is offered.
        EXPECT_EQ(offered.size() + c.guard.size(), t->field_names().size());
    }
}

TEST_F(ListPage, EscapeInTheSearchEditGoesToTheGrid) {
    start_as("MASTER");
    ASSERT_NE(open("f_data_cabang"), nullptr);
    click(control<QWidget>("bcari_", "f_data_cabang"));
    auto *cari = control<QLineEdit>("editbox_cari_", "f_data_cabang");
    ASSERT_TRUE(cari->hasFocus());
    QTest::keyClick(cari, Qt::Key_A);
    EXPECT_TRUE(cari->hasFocus()) << "other keys stay in the edit";
    QTest::keyClick(cari, Qt::Key_Escape);
    EXPECT_TRUE(control<PageGrid>("dbgrid_", "f_data_cabang")->hasFocus());
}
