// The item editor over the data module's tbarang on a fresh database, with the
// executor in-process and the modal boxes answered by a driver.
#pragma once

#include "data/schema_upgrade.h"
#include "link/cmd_codes.h"
#include "master/u_input_barang.h"
#include "master_fixture.h"
#include "support/modal_driver.h"
#include "../link/print_qstring.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <memory>

class ItemEditor : public MasterSuite {
public:
    // The program upgrades every database it opens; an item's margins only fit the
    // upgraded columns, and the server's refusal of a cut value shows otherwise.
    static void SetUpTestSuite() {
        MasterSuite::SetUpTestSuite();
        QString error;
        if (!update_database(db(), &error)) FAIL() << error.toStdString();
    }
    void SetUp() override {
        MasterSuite::SetUp();
        source.set_dataset(dm->table("tbarang"));
        load_items();
    }
    void TearDown() override {
        delete form.data();
        driver.reset();
        MasterSuite::TearDown();
        dm = nullptr;
    }
    // tbarang as the item page loads it.
    void load_items() {
        load_page_table("tbarang", "select " + item_columns_full() + " from barang order by nama ASC", "barang");
    }
    MemTable *items() const { return dm->table("tbarang"); }
    bool select_item(const QString &kode) {
        MemTable *t = items();
        for (int r = 0; r < t->row_count(); ++r)
            if (t->text(r, t->field_index("kode")) == kode) {
                t->set_current_row(r);
                return true;
            }
        return false;
    }
    // Opens the editor as the item page does: the row in insert or edit state first.
    Tf_input_barang &open_new() {
        items()->insert_row();
        return show();
    }
    Tf_input_barang &open_edit(const QString &kode) {
        EXPECT_TRUE(select_item(kode));
        items()->edit();
        return show();
    }
    Tf_input_barang &show() {
        driver = std::make_unique<ModalDriver>();
        form = new Tf_input_barang;
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->sumber_data = &source;
        driver->panels << form->VDialog1;
        form->show();
        form->activateWindow();
        return *form;
    }
    QLineEdit *edit(const QString &name) const { return form->findChild<QLineEdit *>(name); }
    // Types into an edit as a user does: focus, select all, keys.
    void type(const QString &name, const QString &text) { type(edit(name), text); }
    void type(QLineEdit *e, const QString &text) {
        ASSERT_NE(e, nullptr);
        e->setFocus();
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
    }
    // Chooses an entry of a lookup box as a user does, by its text.
    void choose(QComboBox *box, const QString &text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    QStringList errors() const { return shown_texts(); }

    std::unique_ptr<ModalDriver> driver;
    DataSource source;
    QPointer<Tf_input_barang> form;
};
