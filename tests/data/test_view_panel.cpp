// Pop-up view panels inside a real form, driven by keys, against the request engine
// and the executor on the real database.
#include "data/view_panel.h"

#include "base/memtable.h"
#include "data/u_dm.h"
#include "link/print_qstring.h"
#include "request_test_screen.h"
#include "support/offscreen.h"
#include "support/test_database.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

namespace {

// Each test opens a panel on this form through open(), sends keys or clicks to its widgets, then
// compares the grid (codes()) and the database (one()) with what should be left. The confirm hook
// is replaced by one that records the question and returns `answer`, so a test decides the reply
// beforehand.
class ViewPanel : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        // AB2 is here to catch an unescaped underscore: as a LIKE pattern A_ would match it along
        // with A_1 and A_3. The rows are inserted once for the suite, so a test that adds a row
        // has to remove it again.
        ASSERT_TRUE(db().exec("insert into kategori (kode,description) values ('A_1','panel'),('AB2','panel'),"
                              "('A_3','panel'),('ZZ','panel')"));
    }
    void SetUp() override {
        screen = std::make_unique<TestScreen>(&db());
        module = std::make_unique<Tdm>();
        // dm is a plain pointer; module owns the object behind it.
        dm = module.get();
        form.setObjectName("f_tambah_barang");
        form.resize(800, 600);
        form.show();
        // The lambda captures this fixture object, so it is set again for each test.
        view_panel_parts().confirm = [this](const QString &q) {
            questions << q;
            return answer;
        };
    }
    void TearDown() override {
        // The panel goes before the module and the screen, since the form, a member, would
        // otherwise destroy it after them. If the panel has already freed itself, the QPointer is
        // null and the delete does nothing.
        delete panel.data();
        module.reset();
        screen.reset();
    }
    // Each call overwrites ok, cancel, table and panel, so pointers kept from an earlier panel
    // must not be used after it. An empty search or right text is passed on as it is.
    QFrame *open(const QString &del, const QString &search, const QString &right) {
        panel = create_view_panel(&form, "Kategori", "kode", &ok, &cancel, &table,
                                  "select kode from kategori where description='panel' order by kode", "kategori", 0, del, search, right);
        return panel;
    }
    // Needs an open panel, as table is null before that. QString sorts by character code, which
    // puts "AB2" before "A_1" because B (0x42) is less than _ (0x5F); the expected lists are
    // written in that order.
    QStringList codes() const {
        QStringList out;
        for (int r = 0; r < table->row_count(); ++r) out << table->text(r, 0);
        out.sort();
        return out;
    }
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }

    TempHome home;
    std::unique_ptr<TestScreen> screen;
    std::unique_ptr<Tdm> module;
    QWidget form;
    QPointer<QFrame> panel;
    QWidget *ok = nullptr, *cancel = nullptr;
    MemTable *table = nullptr;
    QStringList questions;
    bool answer = true;
};

// The percent signs stand inside the quotes around #input#, so the typed text may match anywhere
// in the code.
const QString kSearch =
    "select kode from kategori where kode like \"%#input#%\" and description=\"panel\" order by kode";
const QString kDelete = "delete from kategori where kode=\"#input#\"";

TEST_F(ViewPanel, OpensCentredWithItsNamedPartsAndRows) {
    open(kDelete, "", "hapus_f_kategori");
    EXPECT_EQ(panel->objectName(), "panel_view_f_tambah_barang");
    // The panel takes 70% of the 800x600 form each way, 560x420, and the rest is halved:
    // (800-560)/2=120 and (600-420)/2=90.
    EXPECT_EQ(panel->geometry(), QRect(120, 90, 560, 420));
    EXPECT_EQ(form.findChild<QLabel *>("label_delete_by_f_tambah_barang")->text(), kDelete);
    EXPECT_EQ(form.findChild<QLabel *>("label_tabelview_f_tambah_barang")->text(), "kategori");
    EXPECT_EQ(form.findChild<QLabel *>("label_kode_akses_f_tambah_barang")->text(), "hapus_f_kategori");
    EXPECT_EQ(table->objectName(), "tabel_view_f_tambah_barang");
    EXPECT_EQ(codes(), QStringList({"AB2", "A_1", "A_3", "ZZ"}));
    EXPECT_TRUE(ok->isEnabled());
    // Without a search template there is nothing to type into.
    EXPECT_FALSE(form.findChild<QLineEdit *>("ecari_view_f_tambah_barang")->isVisible());
}

TEST_F(ViewPanel, ButtonsStandInsideTheirBarAndWideColumnsScrollIntoView) {
    form.resize(400, 300);
    panel = create_view_panel(&form, "Kategori", "kode,description", &ok, &cancel, &table,
                              "select kode,description from kategori where description='panel' order by kode",
                              "kategori", 0, kDelete, kSearch, "hapus_f_kategori");
    // Layout and scroll bars are brought up to date by events, so the loop has to run before
    // geometry is read.
    QTest::qWait(20);
    for (QWidget *b : {ok, cancel})
        EXPECT_TRUE(b->parentWidget()->rect().contains(b->geometry())) << b->geometry().x() << " in "
                                                                        << b->parentWidget()->width();
    auto *grid = form.findChild<QTableView *>("gridname_view_f_tambah_barang");
    // A column wider than the grid, as a long name makes it.
    grid->horizontalHeader()->resizeSection(0, grid->viewport()->width() + 50);
    QTest::qWait(20);
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
}

TEST_F(ViewPanel, SearchTakesTheTypedTextLiterally) {
    open(kDelete, kSearch, "hapus_f_kategori");
    auto *edit = form.findChild<QLineEdit *>("ecari_view_f_tambah_barang");
    ASSERT_TRUE(edit->isVisible());
    struct Case { const char *typed; QStringList rows; bool none; };
    // The cases share one panel and build on each other: "Z" leaves ZZ in the grid, and the three
    // searches after it find nothing and must leave that row standing.
    const Case cases[] = {
        {"A_", {"A_1", "A_3"}, false},      // "_" is no wildcard
        {"Z", {"ZZ"}, false},
        {"%", {"ZZ"}, true},                // nothing found: the rows stay
        {"\" or \"\"=\"", {"ZZ"}, true},    // a quote stays inside the value
        {"#input#", {"ZZ"}, true},
    };
    for (const Case &c : cases) {
        // Messages are counted per case, so those of the case before are dropped first.
        screen->shown.clear();
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(codes(), c.rows) << c.typed;
        EXPECT_EQ(screen->shown.size(), c.none ? 1u : 0u) << c.typed;
        if (c.none) EXPECT_EQ(screen->shown[0].text, "Maaf, tidak ada data yang ditemukan");
    }
}

TEST_F(ViewPanel, BackspaceDeletesAfterTheQuestionAndOnlyWhenTheServerDid) {
    // The quote in the code makes the delete work only if the value is escaped inside the quotes
    // of kDelete.
    ASSERT_TRUE(db().exec("insert into kategori (kode,description) values ('HAPUS\"1','panel')"));
    open(kDelete, kSearch, "hapus_f_kategori");
    auto *grid = form.findChild<QTableView *>("gridname_view_f_tambah_barang");
    int row = -1;
    for (int r = 0; r < table->row_count(); ++r)
        if (table->text(r, 0) == "HAPUS\"1") row = r;
    ASSERT_GE(row, 0);
    grid->setCurrentIndex(table->index(row, 0));
    // No separate check follows; a question raised by this key would show up as a second entry in
    // the list compared below.
    QTest::keyClick(grid, Qt::Key_Delete);  // not the delete key
    answer = false;
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(questions, QStringList({"Hapus kategori : HAPUS\"1"}));
    EXPECT_TRUE(codes().contains("HAPUS\"1"));
    answer = true;
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_FALSE(codes().contains("HAPUS\"1"));
    EXPECT_EQ(one("select count(*) from kategori where kode='HAPUS\"1'"), "0");
    // Five panel rows less the deleted one gives four, so no other row went with it.
    EXPECT_EQ(one("select count(*) from kategori where description='panel'"), "4");

    // Refused by the server (an unknown user): the row stays.
    screen->eUser = "ORANG_ASING";
    // `answer` is still true here, so the question is accepted and the row can stay only because
    // the server refused.
    grid->setCurrentIndex(table->index(0, 0));
    const QString first = table->text(0, 0);
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_TRUE(codes().contains(first));
    EXPECT_EQ(one("select count(*) from kategori where description='panel'"), "4");
}

// Without a right column the delete is refused; without a delete statement there is
// nothing to delete, whatever the right: no question, and the row stays.
TEST_F(ViewPanel, DeleteWithoutARightColumnOrAStatementDoesNothing) {
    struct Case {
        QString del, right;
        std::vector<Shown> shown;
    };
    const Case cases[] = {
        {kDelete, "", {{"Maaf, kode akses tidak ada", 1}}},
        {"", "hapus_f_kategori", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.right.toStdString());
        screen->shown.clear();
        // Panels use the same object names, so an old one left on the form could be what findChild
        // returns. On the first pass the pointer is null.
        delete panel.data();
        open(c.del, "", c.right);
        auto *grid = form.findChild<QTableView *>("gridname_view_f_tambah_barang");
        grid->setCurrentIndex(table->index(0, 0));
        QTest::keyClick(grid, Qt::Key_Backspace);
        EXPECT_EQ(screen->shown, c.shown);
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_EQ(codes(), QStringList({"AB2", "A_1", "A_3", "ZZ"}));
    }
}

TEST_F(ViewPanel, ClosingFreesThePanelOnTheNextTick) {
    for (const char *button : {"OK", "Cancel"}) {
        open(kDelete, "", "x");
        QWidget *b = QString(button) == "OK" ? ok : cancel;
        QTest::mouseClick(b, Qt::LeftButton);
        // Freeing the panel within the click would destroy the button while its own handler is
        // still running.
        EXPECT_FALSE(panel.isNull());  // not inside the click
        // The wait ends as soon as the pointer is null; 60000 ms is just the upper limit.
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isNull(); }, 60000));
        EXPECT_EQ(form.findChild<QLabel *>("label_delete_by_f_tambah_barang"), nullptr);
    }
}

TEST(FillTemplate, ValuesInsideQuotesAreQuotedOutsideChecked) {
    struct Case { const char *templ, *value; std::optional<QString> out; };
    // Under LIKE, _ and % get two backslashes: the string literal uses up one and LIKE needs the
    // other. Under = the underscore stays and a backslash is doubled. Outside quotes "sabun mandi"
    // passes, while a value with a semicolon gives nullopt. In the last case the value equals the
    // placeholder and must not be replaced again.
    const Case cases[] = {
        {"select * from kategori where kode like \"%#input#%\"", "a_b%\"", "select * from kategori where kode like \"%a\\\\_b\\\\%\\\"%\""},
        {"delete from kategori where kode=\"#input#\"", "a_\\b", "delete from kategori where kode=\"a_\\\\b\""},
        {"SELECT VIEW_TABEL_BARANG##input#", "sabun mandi", "SELECT VIEW_TABEL_BARANG#sabun mandi"},
        {"SELECT VIEW_TABEL_BARANG##input#", "x;delete from kas", std::nullopt},
        {"x=\"#input#\" or y=\"#input#\"", "#input#", "x=\"#input#\" or y=\"#input#\""},
    };
    for (const Case &c : cases) EXPECT_EQ(fill_template(c.templ, c.value), c.out) << c.templ;
}

}  // namespace
