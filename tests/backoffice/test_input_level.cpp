// The user level editor, opened from the level page's Tambah and Edit as the user
// does, against the test database: rights stored as ticked, a code that another level
// holds refused for a new level and for a changed code, the columns not shown kept,
// and a user of a new level refused a page it lacks.
#include "backoffice/u_input_level.h"
#include "base/memtable.h"
#include "data/page_registry.h"
#include "data/u_dm.h"
#include "support/date_typing.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "support/pointer_click.h"

#include <QCheckBox>
#include <QLineEdit>
#include <functional>

namespace {

class LevelEditor : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        exec("delete from level where kode in (\"KSR\",\"GDG\")");
        exec("insert into level (kode,nama,tampilan_stok_mst_brg,f_master_kas) values "
             "(\"GDG\",\"Gudang\",\"stok gudang\",\"False\")");
        start_as("MASTER");
        open_page();
    }
    void open_page() {
        click_menu(kPage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(kPage) != nullptr; }, 60000));
    }
    void choose_row(const QString &kode) {
        MemTable *t = view_dataset(kPage);
        const int f = t->field_index("kode");
        for (int r = 0; r < t->row_count(); ++r)
            if (t->text(r, f) == kode) t->set_current_row(r);
        ASSERT_EQ(t->field_text("kode"), kode);
    }
    // Clicks a page button and works the editor that opens while it is shown.
    void with_editor(const QString &button, std::function<void(Tf_input_level &)> act) {
        // Whatever the case left open is closed by KELUAR.
        with_form<Tf_input_level>(button, kPage, [act](Tf_input_level &f) {
            act(f);
            if (f.isVisible()) click(f.Button4);
        });
    }
    // Clicks the tick box itself (a box without caption is wider than its indicator).
    static void tick(QCheckBox *box) {
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    static inline const QString kPage = "f_data_level";
    static inline const QString kDuplicate = "Maaf, kode level sudah ada\nSilahkan ganti dengan kode lain";
};

TEST_F(LevelEditor, ANewLevelStoresItsTicksAndItsUserIsRefusedAPageItLacks) {
    with_editor("btambah_", [&](Tf_input_level &f) {
        EXPECT_EQ(f.windowTitle(), "Level akses");
        EXPECT_TRUE(f.DBEdit1->isEnabled());
        // The canvassing line has no right, the purchase edit box is out of sight.
        EXPECT_FALSE(f.kotak("kotak_canvasing")->isEnabled());
        EXPECT_FALSE(f.kotak("edit_f_pembelian")->isVisibleTo(&f));
        EXPECT_EQ(f.kotak("edit_f_bayar_piutang"), nullptr);
        type_into(f.DBEdit1, "KSR");
        type_into(f.DBEdit2, "Kasir");
        tick(f.kotak("f_master_barang_qty"));
        tick(f.kotak("insert_f_master_barang_qty"));
        tick(f.kotak("f_master_kas"));
        tick(f.kotak("f_master_kas"));  // ticked and unticked again
        tick(f.kotak("pilih_penjualan_dikasir"));
        click(f.bsimpan);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(rows("select kode,nama,f_master_barang_qty,insert_f_master_barang_qty,f_master_kas,"
                     "pilih_penjualan_dikasir from level where kode=\"KSR\""),
              QStringList{"KSR|Kasir|True|True|False|True"});
    // A box never touched stores what it showed, unticked, as a tick taken back does.
    EXPECT_EQ(rows("select hapus_f_master_barang_qty,f_mutasi_kas,hapus_f_mutasi_kas,f_grafik_penjualan "
                   "from level where kode=\"KSR\""),
              QStringList{"False|False|False|False"});

    exec("update karyawan set level=\"KSR\" where kode=\"KASIR\"");
    w.reset();
    start_as("KASIR");
    click_menu("f_data_kas");
    EXPECT_TRUE(QTest::qWaitFor([&] { return said("Maaf, anda tidak diberikan akses untuk membuka halaman ini"); },
                                60000))
        << messages.join("|").toStdString();
    EXPECT_EQ(page("f_data_kas"), nullptr);
}

TEST_F(LevelEditor, AnotherLevelsCodeIsRefusedForANewLevelAndForAChangedCode) {
    const QStringList before = rows("select * from level order by kode");
    with_editor("btambah_", [&](Tf_input_level &f) {
        type_into(f.DBEdit1, "GDG");
        type_into(f.DBEdit2, "Pengganti");
        messages.clear();
        click(f.bsimpan);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(messages, QStringList{kDuplicate});
    });
    EXPECT_EQ(rows("select * from level order by kode"), before);

    with_editor("btambah_", [&](Tf_input_level &f) {
        type_into(f.DBEdit1, "KSR");
        type_into(f.DBEdit2, "Kasir");
        click(f.bsimpan);
        EXPECT_FALSE(f.isVisible());
    });
    const QStringList with_ksr = rows("select * from level order by kode");
    choose_row("KSR");
    with_editor("bedit_", [&](Tf_input_level &f) {
        EXPECT_EQ(f.DBEdit1->text(), "KSR");
        f.DBEdit1->selectAll();
        type_into(f.DBEdit1, "GDG");
        messages.clear();
        click(f.bsimpan);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(messages, QStringList{kDuplicate});
    });
    EXPECT_EQ(rows("select * from level order by kode"), with_ksr);
}

TEST_F(LevelEditor, AnEditedLevelIsSavedWithoutTheCheckAndKeepsTheColumnsNotShown) {
    choose_row("GDG");
    with_editor("bedit_", [&](Tf_input_level &f) {
        EXPECT_EQ(f.DBEdit2->text(), "Gudang");
        EXPECT_FALSE(f.kotak("f_master_kas")->isChecked());
        f.DBEdit2->selectAll();
        type_into(f.DBEdit2, "Gudang Pusat");
        tick(f.kotak("f_master_kas"));
        messages.clear();
        click(f.bsimpan);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(said(kDuplicate)) << messages.join("|").toStdString();
    });
    EXPECT_EQ(rows("select nama,f_master_kas,tampilan_stok_mst_brg from level where kode=\"GDG\""),
              QStringList{"Gudang Pusat|True|stok gudang"});
}

// Every field of the editor, the keys in it, a change made there and F8: the level is
// stored with that change and the editor closes, as "SIMPAN [F8]" says.
TEST_F(LevelEditor, F8SavesFromEveryField) {
    QStringList fields;
    with_editor("btambah_", [&](Tf_input_level &f) {
        for (QWidget *w : f.findChildren<QWidget *>())
            if (w->isVisibleTo(&f) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w)))
                fields << w->objectName();
    });
    ASSERT_GT(fields.size(), 60);
    // A changed code writes a row of its own: last, so the others edit GDG.
    fields.move(fields.indexOf("DBEdit1"), fields.size() - 1);
    for (const QString &field : fields) {
        SCOPED_TRACE(field.toStdString());
        choose_row("GDG");
        QString expected;
        with_editor("bedit_", [&](Tf_input_level &f) {
            QWidget *w = f.findChild<QWidget *>(field);
            ASSERT_NE(w, nullptr);
            if (auto *box = qobject_cast<QCheckBox *>(w)) {
                click_to_focus(box, QPoint(6, box->height() / 2));
                expected = box->isChecked() ? "True" : "False";
            } else {
                auto *edit = static_cast<QLineEdit *>(w);
                click_to_focus(edit, edit->rect().center());
                press_as_person(Qt::Key_End);
                // The code edit takes a letter the code keeps (GDGX), the name one more.
                type_as_person("X");
                expected = edit->text();
            }
            ASSERT_TRUE(w->hasFocus());
            press_as_person(Qt::Key_F8);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << messages.join("|").toStdString();
        });
        const QString column = field == "DBEdit1" ? "kode" : field == "DBEdit2" ? "nama" : field;
        const QString kode = field == "DBEdit1" ? expected : QString("GDG");
        EXPECT_EQ(rows("select " + column + " from level where kode=\"" + kode + "\""), QStringList{expected});
        if (HasFatalFailure()) return;
    }
}

// Esc over ticked rights asks, as every editor asks before its input is given up: No
// keeps the editor with its ticks, and F8 then stores them; Yes leaves nothing stored.
TEST_F(LevelEditor, EscAsksBeforeTheTicksAreGivenUp) {
    answerer.stop();
    const QStringList before = rows("select * from level order by kode");
    choose_row("GDG");
    ModalDriver answers;
    answers.yes = {true};
    with_editor("bedit_", [&](Tf_input_level &f) {
        tick(f.kotak("f_master_kas"));
        press_as_person(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
    });
    EXPECT_EQ(answers.boxes, QStringList{"Batalkan Input/Edit data  ??"});
    EXPECT_EQ(rows("select * from level order by kode"), before);

    choose_row("GDG");
    answers.yes = {false};
    with_editor("bedit_", [&](Tf_input_level &f) {
        tick(f.kotak("f_master_kas"));
        press_as_person(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answers.boxes.size() == 2; }, 60000));
        QTest::qWait(50);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.kotak("f_master_kas")->isChecked());
        click_to_focus(f.DBEdit2, f.DBEdit2->rect().center());
        press_as_person(Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
    });
    EXPECT_EQ(rows("select f_master_kas from level where kode=\"GDG\""), QStringList{"True"});
}

}  // namespace
