/*
 * Drives the column-list editor and its picker dialog with simulated clicks and keys, then checks
 * the memo text, the message boxes and the .ini file written on saving. The fixture sets static
 * hooks that supply the built-in list and the dataset fields, and opens an editor bound to them.
 * Since a modal dialog blocks the click that opens it, the answer to it has to be scheduled with
 * on_next_modal before that click.
 */
#include "app/u_list_available_kolom.h"
#include "app/u_option_f_transaksi_penjualan_toko.h"
#include "base/memtable.h"
#include "support/offscreen.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs act on the next modal dialog that opens while the event loop runs.
void on_next_modal(std::function<void(QWidget *)> act) {
    // Polling is needed because the caller is stuck inside the dialog's own event loop by the time
    // there is something to answer. If no modal opens, the timer keeps running and would act on a
    // later one.
    auto *t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, act] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // Stopped before act runs, since act may process events and a further tick would call
            // it twice. Deletion is deferred because this lambda is still being executed by the
            // timer's signal.
            t->stop();
            t->deleteLater();
            act(w);
        }
    });
    t->start();
}

// Matches the caption exactly and returns null when no button carries it.
QPushButton *button(QWidget *form, const QString &text) {
    for (auto *b : form->findChildren<QPushButton *>())
        if (b->text() == text) return b;
    return nullptr;
}

QString read_file(const QString &path) {
    QFile f(path);
    // The marker keeps an absent file distinct from one saved from an empty memo, which holds a
    // single newline.
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return QString::fromUtf8(f.readAll());
}

class ColumnEditor : public WidgetTest {
protected:
    void SetUp() override {
        table.add_field("kode", MemFieldType::Text);
        table.add_field("kode_barcode", MemFieldType::Text);
        table.add_field("harga_jual", MemFieldType::Float);
        Tf_option_f_transaksi_penjualan_toko::builtin_columns = [](const QString &id) {
            return id == "f_data_barang" ? QString(R"("KODE BARANG"kode,kode_barcode,nama)") : QString();
        };
        // The hook is static but captures this fixture, so it must not outlive the test; TearDown
        // clears it.
        Tf_option_f_transaksi_penjualan_toko::page_dataset = [this](const QString &id) {
            return id == "f_data_barang" ? &table : nullptr;
        };
        editor = new Tf_option_f_transaksi_penjualan_toko;
        editor->file_kolom = "set_kolom_f_data_barang";
        editor->id_halaman = "f_data_barang";
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    }
    void TearDown() override {
        // After a successful save the pointer is already null, and deleting null does nothing.
        delete editor.data();
        Tf_option_f_transaksi_penjualan_toko::builtin_columns = nullptr;
        Tf_option_f_transaksi_penjualan_toko::page_dataset = nullptr;
    }

    // Clicks Simpan and answers the message box; returns its text.
    QString simpan() {
        QString said;
        // Capturing said by reference works because the click below returns only once the box has
        // been closed.
        on_next_modal([&](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) said = box->text();
            QTest::keyClick(w, Qt::Key_Enter);
        });
        QTest::mouseClick(button(editor, "Simpan"), Qt::LeftButton);
        return said;
    }

    // Field order matters: the picker cases address these fields by row, 0 to 2.
    MemTable table;
    // Becomes null by itself when the editor is destroyed, which is how the tests detect that it
    // has closed.
    QPointer<Tf_option_f_transaksi_penjualan_toko> editor;
};

}  // namespace

TEST_F(ColumnEditor, SavesTheLinesAsOneSpecificationLine) {
    struct Case { const char *memo; const char *saved; };
    const Case cases[] = {
        {"\"KODE BARANG\"kode\nkode_barcode\n", "\"KODE BARANG\"kode,kode_barcode"},
        {"\"KODE BARANG\"kode\nkode_barcode", "\"KODE BARANG\"kode,kode_barcode"},
        {"kode", "kode"},
        {"", ""},
        // Only one trailing separator is dropped; the parser ignores the rest.
        {"kode\nnama\n\n", "kode,nama,"},
    };
    for (const auto &c : cases) {
        // A successful save destroys the editor, so every case after the first needs a new one;
        // the first uses the one from SetUp.
        if (!editor) {
            editor = new Tf_option_f_transaksi_penjualan_toko;
            editor->file_kolom = "set_kolom_f_data_barang";
            editor->id_halaman = "f_data_barang";
            editor->show();
        }
        editor->Memo1->setPlainText(c.memo);
        EXPECT_EQ(simpan(), "Data telah disimpan");
        // The file ends in one newline beyond the joined text. For "kode\nnama\n\n" the last line
        // break is dropped and the others become commas, giving "kode,nama,".
        EXPECT_EQ(read_file(home.file("set_kolom_f_data_barang.ini")), QString(c.saved) + "\n") << c.memo;
        QApplication::processEvents();
        EXPECT_TRUE(editor.isNull()) << "the editor closes and frees itself after saving";
    }
}

TEST_F(ColumnEditor, DefaultThenSimpanWritesTheBuiltInList) {
    // Starting text that Default must replace rather than extend; the built-in list comes back
    // with its commas turned into line breaks.
    editor->Memo1->setPlainText("nama");
    QTest::mouseClick(button(editor, "Default"), Qt::LeftButton);
    EXPECT_EQ(editor->Memo1->toPlainText(), "\"KODE BARANG\"kode\nkode_barcode\nnama");
    EXPECT_FALSE(QFile::exists(home.file("set_kolom_f_data_barang.ini")));  // Default saves nothing
    simpan();
    EXPECT_EQ(read_file(home.file("set_kolom_f_data_barang.ini")), "\"KODE BARANG\"kode,kode_barcode,nama\n");
}

TEST_F(ColumnEditor, TypedCommasAreIgnored) {
    editor->Memo1->setFocus();
    // Sent as key presses because the filter concerns typing. A comma separates columns in the
    // saved line, so one inside a memo line would split it.
    QTest::keyClicks(editor->Memo1, "kode,nama");
    EXPECT_EQ(editor->Memo1->toPlainText(), "kodenama");
}

// The memos differ in how they end: "kode" needs a line break before the new name, "kode\n"
// already has one, and an empty memo must not gain a blank first line. Close leaves the memo alone
// even with a row selected.
TEST_F(ColumnEditor, PickerAppendsExactlyOneLine) {
    struct Case { const char *memo; const char *press; int row; const char *result; };
    const Case cases[] = {
        {"kode", "Pilih", 2, "kode\nharga_jual"},
        {"kode\n", "Pilih", 1, "kode\nkode_barcode"},
        {"", "Pilih", 0, "kode"},
        {"kode", "Close", 1, "kode"},
        {"kode", "double click", 1, "kode\nkode_barcode"},
    };
    for (const auto &c : cases) {
        editor->Memo1->setPlainText(c.memo);
        QStringList offered;
        on_next_modal([&](QWidget *w) {
            auto *picker = qobject_cast<Tf_list_available_kolom *>(w);
            ASSERT_TRUE(picker);
            for (int i = 0; i < picker->ListBox1->count(); ++i) offered << picker->ListBox1->item(i)->text();
            QListWidget *list = picker->ListBox1;
            // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not
            // to the list itself.
            const QPoint at = list->visualItemRect(list->item(c.row)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            if (QString(c.press) == "double click")
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            else
                QTest::mouseClick(button(picker, c.press), Qt::LeftButton);
        });
        QTest::mouseClick(button(editor, "List available kolom"), Qt::LeftButton);
        EXPECT_EQ(offered, QStringList({"kode", "kode_barcode", "harga_jual"}));
        EXPECT_EQ(editor->Memo1->toPlainText(), c.result) << c.press << " " << c.memo;
    }
}

TEST_F(ColumnEditor, PilihWithoutASelectedLineKeepsThePickerOpen) {
    Tf_list_available_kolom picker;
    // The list is filled so that the missing selection, not a lack of rows, is what stops Pilih.
    picker.ListBox1->addItems({"kode", "nama"});
    picker.show();
    QTest::mouseClick(button(&picker, "Pilih"), Qt::LeftButton);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_TRUE(picker.kolom_dipilih.isEmpty());
}

TEST_F(ColumnEditor, AFailedWriteKeepsTheEditorOpenAndSaysWhy) {
    // The folder does not exist, so the file cannot be created.
    editor->file_kolom = "no_such_folder/set_kolom_f_data_barang";
    editor->Memo1->setPlainText("kode");
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString said;
    on_next_modal([&](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            icon = box->icon();
            said = box->text();
        }
        QTest::keyClick(w, Qt::Key_Enter);
    });
    QTest::mouseClick(button(editor, "Simpan"), Qt::LeftButton);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_NE(said, "Data telah disimpan");
    // Gives a queued close or deletion the chance to happen, so the checks below would notice it.
    QApplication::processEvents();
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
}
