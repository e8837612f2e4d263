// What the main window hands the data layer at start-up: the data module, the column
// editor's page lookups and the parts of the pop-up view panels.
#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "app/u_option_f_transaksi_penjualan_toko.h"
#include "app/u_panel_manager.h"
#include "app/u_utama.h"
#include "app/vdialog.h"
#include "app/click_panel.h"
#include "base/program_state.h"
#include "data/page_registry.h"
#include "data/u_dm.h"
#include "data/view_panel.h"
#include "support/offscreen.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Runs the real main window with its connection page switched off, so that start-up wires the data
// layer without a login attempt getting in the way.
class StartUpLinks : public WidgetTest {
protected:
    void TearDown() override {
        // The two flags are globals that outlive the window. Left set, they would make a later
        // test in the same process begin as if already logged in.
        w.reset();
        sudah_login = false;
        format_tanggal_tersinkron = false;
    }
    Tf_utama &start() {
        w = std::make_unique<Tf_utama>();
        f_utama = w.get();
        // Must be replaced before show(), because start-up opens the connection page through this
        // hook.
        w->bukaform_setting = [](QObject *) {};
        w->show();
        // The shell is built after show() returns, from the event loop; content_panel turning
        // non-null is the sign that it exists.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->content_panel != nullptr; }, 60000));
        return *w;
    }
    static QStringList titles(QTableView *grid) {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    std::unique_ptr<Tf_utama> w;
};

}  // namespace

TEST_F(StartUpLinks, DataModuleLivesAsLongAsTheMainWindow) {
    ASSERT_EQ(dm, nullptr);
    start();
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->parent(), w.get());
    ASSERT_NE(view_dataset("f_data_barang"), nullptr);
    EXPECT_EQ(view_dataset("f_data_barang"), dm->table("tbarang"));
    w.reset();
    // The window is the parent of the data module and deletes it. The global has to be null
    // afterwards, or later code would follow a dangling pointer.
    EXPECT_EQ(dm, nullptr);
}

TEST_F(StartUpLinks, SetupColumnEditsThePageSpecificationAndDefaultGivesTheBuiltInOne) {
    start();
    const QString id = "f_data_barang";
    QFile ini(QDir::current().filePath("set_kolom_" + id + ".ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // One column under a made-up title, so the stored specification cannot be mistaken for the
    // built-in one.
    ini.write("\"KODE SAJA\"kode_barang\n");
    ini.close();
    panel_kerja->build_list_page(id, "Barang", view_dataset(id), true);
    ImageButton *setting = panel_kerja->get_btnsetting();
    PageGrid *grid = panel_kerja->get_dbgrid();
    EXPECT_EQ(Tf_option_f_transaksi_penjualan_toko::page_dataset(id), dm->table("tbarang"));

    QString shown, after_default;
    bool seen = false;
    // Queued before the editor is opened, because btnsettingOnClick returns only once the editor
    // is closed; this handler runs in the editor's own event loop.
    QTimer::singleShot(0, w.get(), [&] {
        auto *editor = w->findChild<Tf_option_f_transaksi_penjualan_toko *>();
        if (!editor) return;
        seen = true;
        EXPECT_EQ(editor->file_kolom, "set_kolom_" + id);
        shown = editor->Memo1->toPlainText();
        QTest::mouseClick(editor->findChild<QPushButton *>("bdefault"), Qt::LeftButton);
        after_default = editor->Memo1->toPlainText();
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    w->btnsettingOnClick(setting);

    ASSERT_TRUE(seen);
    EXPECT_EQ(shown, "\"KODE SAJA\"kode_barang\n");
    const QString builtin = find_page(id)->columns;
    ASSERT_FALSE(builtin.isEmpty());
    // The editor shows one column per line where the built-in text separates them by commas. The
    // copy is needed because replace() changes the string it is called on.
    EXPECT_EQ(after_default, QString(builtin).replace(',', '\n'));
    // Closing without saving re-applies the page's specification as it stands.
    EXPECT_EQ(titles(grid), QStringList{"KODE SAJA"});
}

TEST_F(StartUpLinks, ViewPanelsUseFlatButtonsColumnTitlesAndTheQuestionPanel) {
    start();
    // On the stack but with a parent: it is destroyed at the end of the test body, before TearDown
    // deletes the window, so the parent never tries to delete it.
    QWidget form(w->content_panel);
    form.setObjectName("f_tambah_barang");
    form.resize(700, 500);
    form.show();
    QFrame *panel = open_view_panel(&form, "Kategori", "\"KODE\"kode,\"KETERANGAN\"description", QString(),
                                    "kategori", 0, QString(), QString(), QString());
    ASSERT_NE(panel, nullptr);
    QList<FlatButton *> buttons = panel->findChildren<FlatButton *>();
    QStringList captions;
    for (FlatButton *b : buttons) captions << b->text();
    // Sorted so that the check does not depend on the order in which the buttons were created.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Cancel", "OK"}));
    auto *grid = panel->findChild<QTableView *>("gridname_view_f_tambah_barang");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(titles(grid), (QStringList{"KODE", "KETERANGAN"}));

    for (const bool yes : {true, false}) {
        // Confirm() blocks until it is answered, so the click is queued first and lands while the
        // question is up.
        QTimer::singleShot(0, w.get(), [&] {
            ClickPanel *question = w->VDialog1->current_panel();
            ASSERT_NE(question, nullptr);
            QTest::mouseClick(question->findChild<QPushButton *>(yes ? "tombol_ya" : "tombol_tidak"),
                              Qt::LeftButton);
        });
        EXPECT_EQ(view_panel_parts().confirm("Hapus kategori : A_1"), yes);
    }
    delete panel;
}
