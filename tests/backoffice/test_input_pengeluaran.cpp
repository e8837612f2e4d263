// The expense editor, opened from the expense page's Tambah and Edit as the user
// does, against the test database: a reserved code, the cash balance moved in one
// request, an edit reversing the stored expense, groups picked, created and deleted,
// a refused amount, and an unsaved code given back.
#include "backoffice/u_data_biaya.h"
#include "backoffice/u_input_pengeluaran.h"
#include "base/memtable.h"
#include "base/money.h"
#include "base/sql_quote.h"
#include "data/page_registry.h"
#include "data/run_request.h"
#include "data/u_dm.h"
#include "link/cmd_jaga_dokumen.h"
#include "support/komputer_lain.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QTableView>
#include <QToolButton>
#include <functional>

namespace {

// Each test starts signed in as MASTER on the expense page, with KP at 500000, BCA at 100000, two
// groups, and no expense or reserved code. The balances expected later are worked out from these
// figures, so changing a figure here means recalculating them: 125000 paid from KP, for instance,
// leaves 375000.
class ExpenseEditor : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        // The tests compare whole query results, such as the full content of pengeluaran and
        // request, so one row left by an earlier test would fail them.
        exec("delete from pengeluaran");
        exec("delete from request");
        exec("delete from biaya");
        exec("delete from kas");
        // Balances are read back as text with two decimals, so 500000 here is expected as
        // 500000.00 later.
        exec("insert into kas (kode,nama,saldo) values (\"KP\",\"KAS PERUSAHAAN\",\"500000\"),"
             "(\"BCA\",\"BANK BCA\",\"100000\")");
        // Listrik goes in before Gaji, so a group list that merely kept the order of insertion
        // would not match the order by name expected in the first test.
        exec("insert into biaya (kode,nama) values (\"LST\",\"Listrik\"),(\"GJ\",\"Gaji\")");
        start_as("MASTER");
        click_menu(kPage);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can count on
        // the page being there.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(kPage) != nullptr; }, 60000));
    }
    // Clicks a page button and works the editor that opens while it is shown.
    void with_editor(const QString &button, std::function<void(Tf_input_pengeluaran &)> act) {
        // The tests fill locals such as kode inside act and read them right after the call, so
        // with_form must not return before act has run. Checks that need the open form go inside
        // act, checks on the saved result after it.
        with_form<Tf_input_pengeluaran>(button, kPage, act);
    }
    // Types text into the new-group box, answered by a driver of its own.
    static void new_group(Tf_input_pengeluaran &f, const QString &text) {
        // The driver and its text must be in place before the click, because the box is modal and
        // the expectations below count on it being answered by the time the click returns. Being
        // local, the driver records this one prompt alone.
        ModalDriver driver;
        driver.typed = {text};
        click(f.SpeedButton6);
        EXPECT_EQ(driver.titles, QStringList{"QIB Retail P2P"});
        // Matched to the letter, with the three k's and the trailing space, so a change to the
        // prompt in the editor has to be made here too.
        EXPECT_EQ(driver.inputs, QStringList{"Masukkkan Group biaya baru "});
    }
    // Returns the entries in the order shown, so comparing the result checks the sorting as well
    // as the content.
    static QStringList items(QComboBox *box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    // The same id serves for the menu entry, the page, its dataset and its buttons.
    static inline const QString kPage = "f_transaksi_pengeluaran";
};

// The figures: 500000 - 125000 leaves KP at 375000. The edit to 40000 on BCA puts KP back to
// 500000 and takes BCA from 100000 to 60000. An edit that only booked the new amount would leave
// KP at 375000.
TEST_F(ExpenseEditor, NewExpenseTakesTheAmountOffItsCashAndAnEditReversesIt) {
    QString kode;
    with_editor("btambah_", [&](Tf_input_pengeluaran &f) {
        EXPECT_EQ(f.windowTitle(), "Pengeluaran");
        // The program hands out the code, so the test can only read it from the form; the later
        // checks compare the stored rows with it.
        kode = f.DBEdit1->text();
        EXPECT_FALSE(kode.isEmpty());
        EXPECT_FALSE(f.DBEdit1->isEnabled());
        EXPECT_EQ(f.DateEdit1->date(), QDate::currentDate());
        // Opening the form is enough to store the code in request, before anything is saved. The
        // save further down has to remove it again.
        EXPECT_EQ(rows("select kode from request"), QStringList{kode});
        // Groups by name, cash accounts by code.
        EXPECT_EQ(items(f.DBLookupComboBox1), QStringList({"Gaji", "Listrik"}));
        EXPECT_EQ(items(f.ekode_kas), QStringList({"BCA", "KP"}));
        choose(f.DBLookupComboBox1, "Listrik");
        choose(f.ekode_kas, "KP");
        type_into(f.DBEdit2, "bayar PLN");
        type_into(f.DBEdit3, "125000");
        // A fixed date in place of today's default gives the stored row a known text to compare,
        // and gives the edit below a date that it must keep.
        f.DateEdit1->setDate(QDate(2026, 12, 1));
        click(f.bsimpan);
        EXPECT_FALSE(f.isVisible());
    });
    // The group was chosen by its name, Listrik, but is stored by its code, LST. The operator is
    // the user signed in by SetUp.
    EXPECT_EQ(rows("select kode,tanggal,kd_biaya,kode_kas,jumlah,operator,keterangan from pengeluaran"),
              QStringList{kode + "|2026-12-01|LST|KP|125000.00|MASTER|bayar PLN"});
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|100000.00", "KP|375000.00"}));
    EXPECT_TRUE(rows("select kode from request").isEmpty());

    // Editing keeps code and date, asks no new code, and gives the old amount back first.
    with_editor("bedit_", [&](Tf_input_pengeluaran &f) {
        EXPECT_EQ(f.DBEdit1->text(), kode);
        EXPECT_EQ(f.DateEdit1->date(), QDate(2026, 12, 1));
        EXPECT_EQ(f.DBLookupComboBox1->currentText(), "Listrik");
        EXPECT_EQ(f.ekode_kas->currentText(), "KP");
        EXPECT_TRUE(rows("select kode from request").isEmpty());
        // Account and amount both change, so the reversal has to use the stored KP and 125000 and
        // not what the form shows now. Giving 125000 back to the newly chosen account would end
        // with BCA at 185000 and KP still at 375000.
        choose(f.ekode_kas, "BCA");
        // Selected first so that the typed digits replace the stored amount instead of joining it.
        f.DBEdit3->selectAll();
        type_into(f.DBEdit3, "40000");
        click(f.bsimpan);
    });
    EXPECT_EQ(rows("select kode,kode_kas,jumlah from pengeluaran"), QStringList{kode + "|BCA|40000.00"});
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|60000.00", "KP|500000.00"}));
}

// Opened for editing here while another computer edits the same expense and saves
// first: the save here is refused in words, the other's amount stays and the form
// keeps what was typed. Saved after the other deleted it, it is refused again and
// writes nothing.
TEST_F(ExpenseEditor, AnExpenseEditedOrDeletedOnAnotherComputerSinceItsEditBeganIsRefusedAndStaysOnTheForm) {
    QString kode;
    with_editor("btambah_", [&](Tf_input_pengeluaran &f) {
        kode = f.DBEdit1->text();
        choose(f.DBLookupComboBox1, "Listrik");
        choose(f.ekode_kas, "KP");
        type_into(f.DBEdit3, "125000");
        click(f.bsimpan);
    });
    ASSERT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|100000.00", "KP|375000.00"}));
    KomputerLain lain(tdb(), "MASTER");
    with_editor("bedit_", [&](Tf_input_pengeluaran &f) {
        // The other computer reads and saves the row while the editor is already open here. The
        // order matters: this form then holds the expense as it was before that save, which is
        // what the refusal depends on.
        PostRow row = lain.list_row("tpengeluaran", "pengeluaran", kode);
        row.set_text("jumlah", "90000");
        row.set_text("kode_kas", "BCA");
        ASSERT_EQ(lain.post(row), QStringList{"ALL_PROCCESS_OK"});
        // The other's save gives KP its 125000 back, so 500000, and takes 90000 from BCA, so
        // 10000.
        const QStringList theirs = {kode + "|BCA|90000.00", "BCA|10000.00", "KP|500000.00"};
        // Reads the expense and the balances together, expense rows first, so a single comparison
        // shows that a refused save touched neither.
        const auto stored = [&] {
            return rows("select kode,kode_kas,jumlah from pengeluaran") + rows("select kode,saldo from kas order by kode");
        };
        ASSERT_EQ(stored(), theirs);

        f.DBEdit3->selectAll();
        type_into(f.DBEdit3, "40000");
        // Emptied before each save so that the message found afterwards can only come from that
        // save.
        messages.clear();
        click(f.bsimpan);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(messages.contains("Input Data Gagal\n" + pesan_dokumen_diubah("pengeluaran", kode)))
            << messages.join(" / ").toStdString();
        // The form still has KP and 40000. Had the save gone through, the row would show those,
        // with BCA back at 100000 and KP at 460000.
        EXPECT_EQ(stored(), theirs);
        EXPECT_EQ(f.DBEdit3->text(), "40000");

        // Sent while the refused form is still open, so the second save meets a deleted row
        // instead of a changed one. The delete returns 90000 to BCA, 10000 + 90000 = 100000.
        ASSERT_EQ(lain.send("DELETE PENGELUARAN_OPERASIONAL#" + kode), QStringList{"DELETE_OK"});
        messages.clear();
        click(f.bsimpan);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(messages.contains("Input Data Gagal\n" + pesan_dokumen_dihapus("pengeluaran", kode)))
            << messages.join(" / ").toStdString();
        // The second save must not bring the deleted expense back as a new row.
        EXPECT_EQ(rows("select count(*) from pengeluaran"), QStringList{"0"});
        EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|100000.00", "KP|500000.00"}));
        EXPECT_EQ(f.DBEdit3->text(), "40000");
        // Both saves were refused, so the editor is still open and is left by its own button.
        click(f.Button4);
    });
}

// After the program said the expense changed on another computer, its list shows the
// stored amount, not what was typed and refused; Edit on an expense deleted there
// since the list was read says so, opens no editor and the list drops it.
TEST_F(ExpenseEditor, AListShowsTheStoredExpenseAfterARefusalAndEditOnADeletedOneSaysSo) {
    QString kode;
    with_editor("btambah_", [&](Tf_input_pengeluaran &f) {
        kode = f.DBEdit1->text();
        choose(f.DBLookupComboBox1, "Listrik");
        choose(f.ekode_kas, "KP");
        type_into(f.DBEdit3, "125000");
        click(f.bsimpan);
    });
    // The pointer is taken once and read for the rest of the test, so the page has to refill this
    // same dataset when it reads its list again.
    MemTable *list = view_dataset(kPage);
    // Looks the row up anew on each call. The marker for a missing row is no amount, so it cannot
    // pass for a listed one. The return type is spelled out because the two returns have different
    // types, which a lambda could not deduce.
    const auto listed = [&]() -> QString {
        for (int r = 0; r < list->row_count(); ++r)
            if (list->text(r, list->field_index("kode")) == kode) return list->text(r, list->field_index("jumlah"));
        return "<not listed>";
    };
    // Compared as Money, so the way the list writes its decimals does not matter.
    const auto amount = [&] { return Money::parse_or_zero(listed()); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return amount() == Money::from_int(125000); }, 60000)) << listed().toStdString();

    KomputerLain lain(tdb(), "MASTER");
    // Unlike in the test above, the other computer saves before the editor opens here. The refusal
    // is expected all the same, since the list on this page was read when the amount was 125000.
    PostRow row = lain.list_row("tpengeluaran", "pengeluaran", kode);
    row.set_text("jumlah", "90000");
    ASSERT_EQ(lain.post(row), QStringList{"ALL_PROCCESS_OK"});
    with_editor("bedit_", [&](Tf_input_pengeluaran &f) {
        f.DBEdit3->selectAll();
        type_into(f.DBEdit3, "40000");
        messages.clear();
        click(f.bsimpan);
        EXPECT_TRUE(messages.contains("Input Data Gagal\n" + pesan_dokumen_diubah("pengeluaran", kode)))
            << messages.join(" / ").toStdString();
        click(f.Button4);
    });
    // Three amounts are possible here: 125000 as first listed, 40000 as typed and refused, and
    // 90000 as stored. Only the stored one is right, and the wait gives the list time to read it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return amount() == Money::from_int(90000); }, 60000)) << listed().toStdString();

    ASSERT_EQ(lain.send(build_delete_request(lain.list_row("tpengeluaran", "pengeluaran", kode)).statement),
              QStringList{"DELETE_OK"});
    // Confirms that the deleted expense is still listed when Edit is clicked. Without a stale row
    // the check below would not be tested.
    ASSERT_EQ(amount(), Money::from_int(90000));
    // Watches for the editor opening; it would be closed unsaved.
    bool opened = false;
    // No editor is expected, so with_editor cannot be used. If one did open, the click could stay
    // in its modal loop; the timer still fires there, notes the editor and closes it. The flag is
    // declared before the timer, so it outlives the handler that writes to it.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *f = qobject_cast<Tf_input_pengeluaran *>(QApplication::activeModalWidget())) {
            opened = true;
            f->close();
        }
    });
    watch.start(10);
    messages.clear();
    click(control<QWidget>("bedit_", kPage));
    // Waits for the message and for the end of the request, so that the check on opened is made
    // after the answer has been dealt with.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty() && !request_pending(); }, 60000));
    EXPECT_EQ(messages, QStringList{pesan_baris_dihapus("pengeluaran", kode)});
    EXPECT_FALSE(opened);
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == "<not listed>"; }, 60000)) << listed().toStdString();
    // Only the amount was changed on the other computer, so the deleted expense was still on KP:
    // 500000 - 90000 = 410000, and the delete makes it 500000 again.
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|100000.00", "KP|500000.00"}));
}

TEST_F(ExpenseEditor, ALevelThatMayAddAndEditButNotDeleteExpensesEditsOneAndCannotDeleteIt) {
    // The three rights have none for deleting. An edit gives the old amount back before booking
    // the new one, and that must go through without such a right.
    start_with_only("ubah", "EDBY", {"f_pengeluaran", "insert_f_pengeluaran", "edit_f_pengeluaran"});
    // SetUp opened the page for MASTER; the new sign-in has to open it for itself.
    click_menu(kPage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(kPage) != nullptr; }, 60000));
    QString kode;
    with_editor("btambah_", [&](Tf_input_pengeluaran &f) {
        kode = f.DBEdit1->text();
        choose(f.DBLookupComboBox1, "Listrik");
        choose(f.ekode_kas, "KP");
        type_into(f.DBEdit3, "125000");
        click(f.bsimpan);
    });
    with_editor("bedit_", [&](Tf_input_pengeluaran &f) {
        EXPECT_EQ(f.DBEdit1->text(), kode);
        f.DBEdit3->selectAll();
        type_into(f.DBEdit3, "40000");
        click(f.bsimpan);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(rows("select kode,kode_kas,jumlah,operator from pengeluaran"), QStringList{kode + "|KP|40000.00|ubah"});
    // 500000 - 125000 + 125000 - 40000 = 460000, all on KP.
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|100000.00", "KP|460000.00"}));

    expect_delete_refused("ubah", kPage);
    // The refused delete must leave the edited row as it was.
    EXPECT_EQ(rows("select kode,jumlah from pengeluaran"), QStringList{kode + "|40000.00"});
}

TEST_F(ExpenseEditor, ClosingUnsavedGivesTheCodeBackAndWritesNothing) {
    // Each case pairs a way of closing with a label that names it in a failure.
    const struct {
        const char *how;
        std::function<void(Tf_input_pengeluaran &)> close;
    } cases[] = {
        {"KELUAR", [](Tf_input_pengeluaran &f) { click(f.Button4); }},
        {"Escape in a field", [](Tf_input_pengeluaran &f) { QTest::keyClick(f.DBEdit3, Qt::Key_Escape); }},
    };
    for (const auto &c : cases) {
        with_editor("btambah_", [&](Tf_input_pengeluaran &f) {
            // Shows that a code was really reserved; otherwise finding request empty after closing
            // would prove nothing.
            EXPECT_EQ(rows("select count(*) from request"), QStringList{"1"}) << c.how;
            // Gives the form something unsaved to throw away.
            type_into(f.DBEdit3, "1000");
            c.close(f);
            EXPECT_FALSE(f.isVisible()) << c.how;
        });
        EXPECT_TRUE(rows("select kode from request").isEmpty()) << c.how;
        EXPECT_TRUE(rows("select kode from pengeluaran").isEmpty()) << c.how;
        // Back in Browse, the page's dataset no longer holds the row begun for the closed editor,
        // so the next pass can start a new one.
        EXPECT_EQ(view_dataset(kPage)->state(), TableState::Browse) << c.how;
    }
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|100000.00", "KP|500000.00"}));
}

TEST_F(ExpenseEditor, AnAmountThatIsNoNumberIsRefusedNamingTheFieldWithTheButtonOrF8) {
    // The second text begins like a number, so a reader that stopped at the first bad character
    // would accept it as an amount.
    const struct {
        const char *how, *typed;
        std::function<void(Tf_input_pengeluaran &)> save;
    } cases[] = {
        {"SIMPAN", "sepuluh", [](Tf_input_pengeluaran &f) { click(f.bsimpan); }},
        {"F8", "10.000x", [](Tf_input_pengeluaran &f) { QTest::keyClick(f.DBEdit3, Qt::Key_F8); }},
    };
    for (const auto &c : cases) {
        with_editor("btambah_", [&](Tf_input_pengeluaran &f) {
            choose(f.DBLookupComboBox1, "Gaji");
            choose(f.ekode_kas, "KP");
            type_into(f.DBEdit3, c.typed);
            messages.clear();
            c.save(f);
            EXPECT_TRUE(f.isVisible()) << c.how;
            // The whole list is compared: one message and no other, quoting the text exactly as
            // typed.
            EXPECT_EQ(messages, QStringList{QString("Isian \"Jumlah\" harus berupa angka, bukan \"%1\"").arg(c.typed)})
                << c.how;
            EXPECT_EQ(f.focusWidget(), f.DBEdit3) << c.how;
            // The refused form keeps its reservation, as the mended expense is saved from the same
            // form.
            EXPECT_EQ(rows("select count(*) from request"), QStringList{"1"}) << c.how;
            EXPECT_EQ(rows("select count(*) from pengeluaran where kode=" + sql_value(f.DBEdit1->text())),
                      QStringList{"0"}) << c.how;
            // Mended, the same key or button saves.
            f.DBEdit3->selectAll();
            type_into(f.DBEdit3, "10000");
            c.save(f);
            EXPECT_FALSE(f.isVisible()) << c.how;
        });
    }
    EXPECT_EQ(rows("select kd_biaya,jumlah from pengeluaran"), QStringList({"GJ|10000.00", "GJ|10000.00"}));
    // Nothing is emptied between the cases, so both mended saves count: 500000 - 2 x 10000 =
    // 480000.
    EXPECT_EQ(rows("select kode,saldo from kas order by kode"), QStringList({"BCA|100000.00", "KP|480000.00"}));
}

// A shop with one cash account: its open list must not look as if the account were
// chosen, and an expense without its account is refused, since it would move no cash.
TEST_F(ExpenseEditor, AnExpenseWithoutItsCashAccountIsRefusedNamingTheList) {
    // Removed before the editor opens, so that its list of accounts holds KP alone.
    exec("delete from kas where kode=\"BCA\"");
    with_editor("btambah_", [&](Tf_input_pengeluaran &f) {
        choose(f.DBLookupComboBox1, "Listrik");
        type_into(f.DBEdit3, "125000");
        // The list opens below the field with no account marked, and Esc leaves it empty.
        QAbstractItemView *list = open_list(f.ekode_kas);
        ASSERT_NE(list, nullptr);
        // Global positions are compared because the list is a window of its own. Its top edge must
        // lie below the middle of the field, so a list laid over the field fails.
        EXPECT_GT(list->window()->mapToGlobal(QPoint(0, 0)).y(),
                  f.ekode_kas->mapToGlobal(f.ekode_kas->rect().center()).y());
        EXPECT_FALSE(list->selectionModel()->hasSelection());
        // Sent to the list and not to a field of the form, where Escape would close the whole
        // editor.
        QTest::keyClick(list, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 60000));
        EXPECT_EQ(f.ekode_kas->currentText(), "");

        messages.clear();
        // Pressed in the amount field, so the focus found on the cash list afterwards shows that
        // the refusal moved it there.
        QTest::keyClick(f.DBEdit3, Qt::Key_F8);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(messages, QStringList{"Isian \"Kas\" harus diisi"});
        EXPECT_EQ(f.focusWidget(), f.ekode_kas);
        EXPECT_EQ(rows("select count(*) from pengeluaran"), QStringList{"0"});
        EXPECT_EQ(rows("select count(*) from request"), QStringList{"1"});

        // Chosen in the list, the same key saves.
        pick(f.ekode_kas, "KP");
        QTest::keyClick(f.DBEdit3, Qt::Key_F8);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(rows("select kd_biaya,kode_kas,jumlah from pengeluaran"), QStringList{"LST|KP|125000.00"});
    EXPECT_EQ(rows("select kode,saldo from kas"), QStringList{"KP|375000.00"});
}

TEST_F(ExpenseEditor, NewGroupsAreStoredAsTypedAndAnExistingCodeIsOnlySelected) {
    QString kode;
    with_editor("btambah_", [&](Tf_input_pengeluaran &f) {
        kode = f.DBEdit1->text();
        // An existing code selects its group and adds none.
        new_group(f, "GJ");
        EXPECT_EQ(f.DBLookupComboBox1->currentText(), "Gaji");
        EXPECT_EQ(rows("select count(*) from biaya"), QStringList{"2"});
        // A new one keeps its case, with the text as code and name.
        new_group(f, "Sewa toko");
        EXPECT_EQ(rows("select kode,nama from biaya where kode=\"Sewa toko\""), QStringList{"Sewa toko|Sewa toko"});
        EXPECT_EQ(items(f.DBLookupComboBox1), QStringList({"Gaji", "Listrik", "Sewa toko"}));
        EXPECT_EQ(f.DBLookupComboBox1->currentText(), "Sewa toko");
        // A name with quotes stays text.
        new_group(f, "a\"b'c");
        // The name holds both kinds of quote, so an insert that failed to escape it would break
        // whichever quote it used. The backslash in this query escapes the single quote for the
        // same reason.
        EXPECT_EQ(rows("select nama from biaya where kode='a\"b\\'c'"), QStringList{"a\"b'c"});
        // Typed again to select the existing group, since the last one added was the name with
        // quotes. The expense is then booked on Sewa toko.
        new_group(f, "Sewa toko");
        choose(f.ekode_kas, "BCA");
        type_into(f.DBEdit3, "75000");
        click(f.bsimpan);
    });
    EXPECT_EQ(rows("select kd_biaya,kode_kas,jumlah from pengeluaran"), QStringList{"Sewa toko|BCA|75000.00"});
}

TEST_F(ExpenseEditor, TheGroupListDeletesAGroupAfterConfirmation) {
    with_editor("btambah_", [&](Tf_input_pengeluaran &f) {
        bool seen = false;
        // Set up before the click on Button1 that opens the list. The flag seen proves that the
        // list appeared; had it never opened, the checks inside would not run and could not fail.
        const auto list = when_shown<Tf_data_biaya>(
            [&](Tf_data_biaya &l) {
                EXPECT_EQ(l.windowTitle(), "Biaya");
                auto *grid = l.DBGrid1;
                ASSERT_EQ(grid->model()->rowCount(), 2);
                // Row 0 is Gaji, so row 1, selected below for deletion, is Listrik with the code
                // LST.
                EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "Gaji");
                // Answered No, nothing goes; answered Yes, the chosen group does.
                answerer.stop();
                // This driver has to answer alone, hence the fixture's answerer is stopped first.
                // Its answers are used in order: No for the first click on Button1, Yes for the
                // second.
                ModalDriver driver;
                driver.yes = {false, true};
                grid->selectRow(1);
                click(l.Button1);
                EXPECT_EQ(driver.boxes, QStringList{"Hapus data pengeluaran??"});
                EXPECT_EQ(rows("select kode from biaya order by kode"), QStringList({"GJ", "LST"}));
                click(l.Button1);
                EXPECT_EQ(rows("select kode from biaya"), QStringList{"GJ"});
                EXPECT_EQ(grid->model()->rowCount(), 1);
                click(l.Button2);
                EXPECT_FALSE(l.isVisible());
            },
            &seen);
        click(f.Button1);
        EXPECT_TRUE(seen);
        // Closing the group list must leave the expense editor below it open.
        EXPECT_TRUE(f.isVisible());
    });
}

}  // namespace
