// The cash transfer editor, opened from the transfer page's Tambah and Edit as the
// user does, against the test database: a reserved code, both balances moved in one
// request, an edit reversing the stored transfer, and an unsaved code given back.
#include "app/page_grid.h"
#include "backoffice/u_input_mutasi_kas.h"
#include "base/memtable.h"
#include "data/u_dm.h"
#include "link/cmd_jaga_dokumen.h"
#include "support/komputer_lain.h"
#include "support/logged_in_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <functional>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class TransferEditor : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        exec("delete from mutasikas");
        exec("delete from request");
        exec("delete from kas");
        exec("insert into kas (kode,nama,saldo) values (\"KP\",\"KAS PERUSAHAAN\",\"500000\"),"
             "(\"BCA\",\"BANK BCA\",\"100000\")");
        start_as("MASTER");
        click_menu(kPage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(kPage) != nullptr; }, 60000));
    }
    // Clicks a page button and works the editor that opens while it is shown.
    void with_editor(const QString &button, std::function<void(Tf_input_mutasi_kas &)> act) {
        with_form<Tf_input_mutasi_kas>(button, kPage, act);
    }
    static inline const QString kPage = "f_transaksi_mutasi_kas";
};

TEST_F(TransferEditor, NewTransferMovesTheAmountAndFreesItsReservation) {
    QString kode;
    with_editor("btambah_", [&](Tf_input_mutasi_kas &f) {
        kode = f.DBEdit1->text();
        EXPECT_FALSE(kode.isEmpty());
        EXPECT_FALSE(f.DBEdit1->isEnabled());
        EXPECT_EQ(f.DateEdit1->date(), QDate::currentDate());
        EXPECT_EQ(rows("select kode from request"), QStringList{kode});
        choose(f.DBLookupComboBox1, "KP");
        choose(f.DBLookupComboBox2, "BCA");
        type_into(f.DBEdit2, "setor bank");
        type_into(f.DBEdit3, "150000");
        f.DateEdit1->setDate(QDate(2026, 12, 1));
        click(f.bsimpan);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(rows("select kode,tanggal,kredit,debet,rupiah,keterangan,operator from mutasikas"),
              QStringList{kode + "|2026-12-01|KP|BCA|150000.00|setor bank|MASTER"});
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"),
              QStringList({"BCA|250000.00", "KP|350000.00"}));
    EXPECT_TRUE(rows("select kode from request").isEmpty());

    // Editing reverses the stored transfer before the new amount is written.
    with_editor("bedit_", [&](Tf_input_mutasi_kas &f) {
        EXPECT_EQ(f.DBEdit1->text(), kode);
        EXPECT_EQ(f.DateEdit1->date(), QDate(2026, 12, 1));
        EXPECT_EQ(f.DBLookupComboBox1->currentText(), "KP");
        f.DBEdit3->selectAll();
        type_into(f.DBEdit3, "50000");
        click(f.bsimpan);
    });
    EXPECT_EQ(rows("select kode,rupiah from mutasikas"), QStringList{kode + "|50000.00"});
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"),
              QStringList({"BCA|150000.00", "KP|450000.00"}));
}

// Opened for editing here while another computer edits the same transfer and saves
// first: the save here is refused in words, the other's transfer stays and the form
// keeps what was typed. Saved after the other deleted it, it is refused again and
// moves no money.
TEST_F(TransferEditor, ATransferEditedOrDeletedOnAnotherComputerSinceItsEditBeganIsRefusedAndStaysOnTheForm) {
    QString kode;
    with_editor("btambah_", [&](Tf_input_mutasi_kas &f) {
        kode = f.DBEdit1->text();
        choose(f.DBLookupComboBox1, "KP");
        choose(f.DBLookupComboBox2, "BCA");
        type_into(f.DBEdit3, "150000");
        click(f.bsimpan);
    });
    ASSERT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|250000.00", "KP|350000.00"}));
    KomputerLain lain(tdb(), "MASTER");
    const auto stored = [&] {
        return rows("select kode,kredit,debet,rupiah from mutasikas") + rows("select kode,saldo from kas order by kode");
    };
    with_editor("bedit_", [&](Tf_input_mutasi_kas &f) {
        PostRow row = lain.list_row("tmutasikas", "mutasikas", kode);
        row.set_text("rupiah", "20000");
        ASSERT_EQ(lain.post(row), QStringList{"ALL_PROCCESS_OK"});
        const QStringList theirs = {kode + "|KP|BCA|20000.00", "BCA|120000.00", "KP|480000.00"};
        ASSERT_EQ(stored(), theirs);

        f.DBEdit3->selectAll();
        type_into(f.DBEdit3, "50000");
        messages.clear();
        click(f.bsimpan);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(messages.contains("Input Data Gagal\n" + pesan_dokumen_diubah("mutasikas", kode)))
            << messages.join(" / ").toStdString();
        EXPECT_EQ(stored(), theirs);
        EXPECT_EQ(f.DBEdit3->text(), "50000");

        ASSERT_EQ(lain.send("DELETE MUTASIKAS_PERUSAHAAN#" + kode), QStringList{"DELETE_OK"});
        messages.clear();
        click(f.bsimpan);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(messages.contains("Input Data Gagal\n" + pesan_dokumen_dihapus("mutasikas", kode)))
            << messages.join(" / ").toStdString();
        EXPECT_EQ(stored(), QStringList({"BCA|100000.00", "KP|500000.00"}));
        EXPECT_EQ(f.DBEdit3->text(), "50000");
        click(f.Button4);
    });
}

// The money leaves one account and comes into another: a transfer missing either is
// refused naming that list, and nothing moves.
// The list shows what the transfer moved under JUMLAH, right after the save and
// when the list is opened again; no column stands empty for a field transfers lack.
TEST_F(TransferEditor, TheListShowsASavedTransfersAmountUnderJumlah) {
    QString kode;
    with_editor("btambah_", [&](Tf_input_mutasi_kas &f) {
        kode = f.DBEdit1->text();
        choose(f.DBLookupComboBox1, "KP");
        choose(f.DBLookupComboBox2, "BCA");
        type_into(f.DBEdit2, "setor bank");
        type_into(f.DBEdit3, "1250000");
        click(f.bsimpan);
    });
    // The row of the transfer in the page's grid, each cell after its column's title.
    auto shown = [&] {
        QStringList cells;
        auto *grid = control<PageGrid>("dbgrid_", kPage);
        if (!grid) return cells;
        const QList<GridColumn> columns = grid->columns();
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            if (grid->model()->index(r, 0).data().toString() != kode) continue;
            for (int c = 0; c < columns.size(); ++c)
                cells << columns[c].title + "=" + grid->model()->index(r, c).data().toString();
        }
        return cells;
    };
    const QStringList expected{"NO. FAKTUR=" + kode, "TANGGAL=" + QDate::currentDate().toString("yyyy-MM-dd"),
                               "DEBET=BCA",         "KREDIT=KP",
                               "KETERANGAN=setor bank", "JUMLAH=1,250,000"};
    EXPECT_EQ(shown(), expected);
    click(control<QWidget>("bkeluar_", kPage));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(kPage) == nullptr; }, 60000));
    click_menu(kPage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(kPage) != nullptr; }, 60000));
    EXPECT_EQ(shown(), expected);
}

TEST_F(TransferEditor, ATransferWithoutEitherAccountIsRefusedNamingThatList) {
    const struct {
        const char *kredit, *debet, *message;
    } cases[] = {
        {"", "", "Isian \"Kredit (Dari ...)\" harus diisi"},
        {"KP", "", "Isian \"Debet (Ke ...)\" harus diisi"},
        {"", "BCA", "Isian \"Kredit (Dari ...)\" harus diisi"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        with_editor("btambah_", [&](Tf_input_mutasi_kas &f) {
            if (*c.kredit) pick(f.DBLookupComboBox1, c.kredit);
            if (*c.debet) pick(f.DBLookupComboBox2, c.debet);
            type_into(f.DBEdit3, "150000");
            messages.clear();
            QTest::keyClick(f.DBEdit3, Qt::Key_F8);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(messages, QStringList{c.message});
            EXPECT_EQ(f.focusWidget(), *c.kredit ? f.DBLookupComboBox2 : f.DBLookupComboBox1);
            click(f.Button4);
        });
    }
    EXPECT_TRUE(rows("select kode from mutasikas").isEmpty());
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|100000.00", "KP|500000.00"}));
    // Both chosen in their lists, it saves.
    with_editor("btambah_", [&](Tf_input_mutasi_kas &f) {
        pick(f.DBLookupComboBox1, "KP");
        pick(f.DBLookupComboBox2, "BCA");
        type_into(f.DBEdit3, "150000");
        QTest::keyClick(f.DBEdit3, Qt::Key_F8);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|250000.00", "KP|350000.00"}));
}

TEST_F(TransferEditor, ALevelThatMayAddAndEditButNotDeleteTransfersEditsOneAndCannotDeleteIt) {
    start_with_only("ubah", "EDMK", {"f_mutasi_kas", "insert_f_mutasi_kas", "edit_f_mutasi_kas"});
    click_menu(kPage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(kPage) != nullptr; }, 60000));
    QString kode;
    with_editor("btambah_", [&](Tf_input_mutasi_kas &f) {
        kode = f.DBEdit1->text();
        choose(f.DBLookupComboBox1, "KP");
        choose(f.DBLookupComboBox2, "BCA");
        type_into(f.DBEdit3, "150000");
        click(f.bsimpan);
    });
    with_editor("bedit_", [&](Tf_input_mutasi_kas &f) {
        EXPECT_EQ(f.DBEdit1->text(), kode);
        f.DBEdit3->selectAll();
        type_into(f.DBEdit3, "50000");
        click(f.bsimpan);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(rows("select kode,rupiah,operator from mutasikas"), QStringList{kode + "|50000.00|ubah"});
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|150000.00", "KP|450000.00"}));

    expect_delete_refused("ubah", kPage);
    EXPECT_EQ(rows("select kode,rupiah from mutasikas"), QStringList{kode + "|50000.00"});
}

TEST_F(TransferEditor, AnAmountThatIsNoNumberIsRefusedAndClosingUnsavedGivesTheCodeBack) {
    with_editor("btambah_", [&](Tf_input_mutasi_kas &f) {
        EXPECT_EQ(rows("select count(*) from request"), QStringList{"1"});
        choose(f.DBLookupComboBox1, "KP");
        choose(f.DBLookupComboBox2, "BCA");
        // An amount that is no number is refused and the editor stays.
        type_into(f.DBEdit3, "seribu");
        messages.clear();
        click(f.bsimpan);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(messages, QStringList{"Isian \"Jumlah\" harus berupa angka, bukan \"seribu\""});
        EXPECT_EQ(f.focusWidget(), f.DBEdit3);
        click(f.Button4);
    });
    EXPECT_TRUE(rows("select kode from request").isEmpty());
    EXPECT_TRUE(rows("select kode from mutasikas").isEmpty());
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"),
              QStringList({"BCA|100000.00", "KP|500000.00"}));
    EXPECT_EQ(view_dataset(kPage)->state(), TableState::Browse);
}

}  // namespace
