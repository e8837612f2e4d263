// The master editors opened as the user opens them: the side-menu entry of a list
// page, then its Tambah or Edit button, keys typed into the editor, F8 to save.
#include "app/page_grid.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/db_login.h"
#include "data/u_dm.h"
#include "master/u_data_sales.h"
#include "master_fixture.h"
#include "support/date_typing.h"
#include "support/logged_in_window.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace {

struct EditorCase {
    const char *page;
    const char *table;
    const char *key;        // key column, also the grid field chosen for an edit
    const char *new_key;    // typed into "DBEdit1" for a new row
    const char *dup_key;    // a key already stored
    const char *dup_message;
    const char *edit_control;  // the edit changed in an edit, and its column
    const char *edit_column;
    const char *balance;    // a balance the server keeps
};

const EditorCase kCases[] = {
    {"f_data_pelanggan", "pelanggan", "kode", "PX1", "P1", "Maaf, kode pelanggan sudah ada\nSilahkan ganti dengan kode lain",
     "DBEdit4", "alamat", "saldo_piutang"},
    {"f_data_member", "member", "id_kartu", "555", "777",
     "Maaf, member dengan id kartu (****) sudah ada\nSilahkan ganti id yang lain", "DBEdit4", "alamat", "point"},
    {"f_data_cabang", "cabang", "kode", "CX1", "001", "Maaf, kode cabang sudah ada\nSilahkan ganti dengan kode lain",
     "DBEdit4", "alamat", "saldo_piutang"},
    {"f_data_supplier", "supplier", "kode", "SX1", "001",
     "Maaf, kode supplier sudah ada\nSilahkan ganti dengan kode lain", "DBEdit4", "alamat", "saldo_piutang"},
    {"f_data_karyawan", "karyawan", "kode", "KX1", "MASTER", "Maaf kode karyawan sudah ada", "DBEdit3", "alamat",
     "point"},
    {"f_data_kas", "kas", "kode", "KX1", "KP", "Maaf, kode kas sudah ada\nSilahkan ganti dengan kode lain", "DBEdit2",
     "nama", "saldo"},
};

class EditorsFromMenu : public LoggedInWindow {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama) values ('P1','ANI')"));
        ASSERT_TRUE(db().exec("insert into member (id_kartu,no_kartu,nama) values (md5('777'),'777','ANGGOTA')"));
    }
    QWidget *open(const QString &page_id) {
        click_menu(page_id);
        QTest::qWaitFor([&] { return page(page_id) != nullptr || !messages.isEmpty(); }, 5000);
        return page(page_id);
    }
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
    // Clicks the page's button and runs act on the editor it opens modally.
    void with_editor(const QString &button, const QString &page_id, const std::function<void(QDialog &)> &act) {
        bool ran = false;
        auto *t = new QTimer;
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [&, t] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || qobject_cast<QMessageBox *>(d) || d->findChild<QLineEdit *>("DBEdit1") == nullptr) return;
            t->stop();
            t->deleteLater();
            ran = true;
            EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 60000));
            act(*d);
            // Whatever the case left open is closed, as KELUAR does.
            if (d->isVisible()) click(d->findChild<QPushButton *>("Button4"));
        });
        t->start();
        click(control<QWidget>(button, page_id));
        EXPECT_TRUE(ran) << page_id.toStdString();
    }
    static QLineEdit *edit(QDialog &d, const char *name) { return d.findChild<QLineEdit *>(name); }
    // What a list of the editor offers: a drop-down's entries or a grid's first column.
    static QStringList offered(QDialog &d, const char *name) {
        QStringList out;
        if (auto *box = d.findChild<QComboBox *>(name))
            for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        else if (auto *grid = d.findChild<QTableView *>(name))
            for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, 0).data().toString();
        out.sort();
        return out;
    }
    static QStringList column(const QString &sql) {
        QStringList out = rows(sql);
        out.sort();
        return out;
    }
    static void type(QLineEdit *e, const QString &text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
};

TEST_F(EditorsFromMenu, NewRowDuplicateRefusedAndAnEditKeepingTheServersBalance) {
    start_as("MASTER");
    for (const EditorCase &c : kCases) {
        SCOPED_TRACE(c.page);
        ASSERT_NE(open(c.page), nullptr);
        const QString where = QString(" where %1=%2").arg(c.key);
        const auto key_of = [&](const QString &typed) {
            return QString(c.key) == "id_kartu" ? password_digest(typed) : typed;
        };

        // A duplicate is refused and nothing is written; then a new key saves.
        messages.clear();
        with_editor("btambah_", c.page, [&](QDialog &d) {
            EXPECT_TRUE(d.windowTitle().startsWith("Input Data "));
            type(edit(d, "DBEdit1"), c.dup_key);
            type(edit(d, "DBEdit2"), "BARU DARI MENU");
            QTest::keyClick(edit(d, "DBEdit2"), Qt::Key_F8);
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(messages.contains(c.dup_message)) << messages.join("|").toStdString();
            type(edit(d, "DBEdit1"), c.new_key);
            QTest::keyClick(edit(d, "DBEdit1"), Qt::Key_F8);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(one(QString("select nama from %1").arg(c.table) + where.arg(sql_value(key_of(c.new_key)))),
                  "BARU DARI MENU");
        EXPECT_NE(one(QString("select nama from %1").arg(c.table) + where.arg(sql_value(key_of(c.dup_key)))),
                  "BARU DARI MENU");

        // An edit of the new row: the balance the server changed meanwhile stays.
        auto *grid = control<PageGrid>("dbgrid_", c.page);
        MemTable *t = view_dataset(c.page);
        int row = -1;
        for (int r = 0; r < t->row_count(); ++r)
            if (t->text(r, t->field_index(c.key)) == key_of(c.new_key)) row = r;
        ASSERT_GE(row, 0);
        grid->setCurrentIndex(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
        ASSERT_EQ(t->current_row(), row);
        with_editor("bedit_", c.page, [&](QDialog &d) {
            EXPECT_TRUE(d.windowTitle().startsWith("Edit Data ")) << d.windowTitle().toStdString();
            ASSERT_TRUE(db().exec(QString("update %1 set %2=%2+321").arg(c.table, c.balance) +
                                  where.arg(sql_value(key_of(c.new_key)))));
            type(edit(d, c.edit_control), "DIUBAH");
            QTest::keyClick(edit(d, c.edit_control), Qt::Key_F8);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(one(QString("select concat(%1,'|',%2) from %3").arg(c.edit_column, c.balance, c.table) +
                      where.arg(sql_value(key_of(c.new_key)))),
                  "DIUBAH|321.00");
    }
}

// The lists of the customer, member and supplier editors offer what their tables hold,
// on the page as it was opened and after a reload that brought only the page's rows.
TEST_F(EditorsFromMenu, TheCustomerMemberAndSupplierEditorsListWhatTheirTablesHold) {
    // Values as the editors' own "+" and the supplier's Sales tab store them.
    for (const char *sql : {"insert into kota (kode,nama)values(\"SBY\",\"SBY\")",
                            "insert into rayon (kode,nama)values(\"TIMUR\",\"TIMUR\")",
                            "insert into area (kode)values(\"UTARA\")", "insert into instansi (kode)values(\"PEMDA\")",
                            "insert into grouphrgsupplier (kode,nama)values(\"GS1\",\"GS1\")",
                            "insert into sales_supplier (kode_supplier,nama,telp) values (\"001\",\"RUDI\",\"0899\")"})
        exec(sql);
    struct Case {
        const char *page, *list, *sql;
    } cases[] = {
        {"f_data_pelanggan", "DBLookupComboBox6", "select nama from grouphrgpelanggan"},
        {"f_data_pelanggan", "DBLookupComboBox5", "select nama from sales"},
        {"f_data_pelanggan", "DBLookupComboBox2", "select kode from area"},
        {"f_data_pelanggan", "DBLookupComboBox3", "select kode from instansi"},
        {"f_data_pelanggan", "DBLookupComboBox1", "select nama from kota"},
        {"f_data_pelanggan", "DBLookupComboBox4", "select nama from rayon"},
        {"f_data_member", "DBLookupComboBox2", "select kode from area"},
        {"f_data_supplier", "DBLookupComboBox6", "select nama from grouphrgsupplier"},
        {"f_data_supplier", "DBGrid1", "select nama from sales_supplier"},
    };
    start_as("MASTER");
    for (const bool reloaded : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.page) + " " + c.list + (reloaded ? " after a reload" : ""));
            ASSERT_NE(open(c.page), nullptr);
            if (reloaded) {
                auto *reload = control<QAction>("menuitemreload_", c.page);
                ASSERT_NE(reload, nullptr);
                reload->trigger();
            }
            const QStringList held = column(c.sql);
            ASSERT_FALSE(held.isEmpty());
            with_editor("bedit_", c.page, [&](QDialog &d) { EXPECT_EQ(offered(d, c.list), held); });
        }
    }
}

// "+" beside the price group chooses a group the list holds, written in any letter case,
// and stores a new one; a group added so is listed and chosen when the editor opens again.
TEST_F(EditorsFromMenu, ThePlusOfThePriceGroupChoosesAGroupItHoldsAndAddsANewOne) {
    start_as("MASTER");
    ASSERT_NE(open("f_data_pelanggan"), nullptr);
    const QString groups = one("select count(*) from grouphrgpelanggan");
    click_row("f_data_pelanggan", "kode", "P1");
    const auto plus = [](QDialog &d, const QString &typed) {
        answer_next_input(typed);
        click(d.findChild<QPushButton *>("SpeedButton6"));
    };
    const auto shown = [](QDialog &d) { return d.findChild<QComboBox *>("DBLookupComboBox6")->currentText(); };
    with_editor("bedit_", "f_data_pelanggan", [&](QDialog &d) {
        plus(d, "3");
        EXPECT_EQ(shown(d), "GROUP 3");
        EXPECT_EQ(one("select count(*) from grouphrgpelanggan"), groups);
        plus(d, "GROSIR");
        EXPECT_EQ(shown(d), "GROSIR");
        QTest::keyClick(edit(d, "DBEdit5"), Qt::Key_F8);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(one("select kdgrouphrg from pelanggan where kode='P1'"), "GROSIR");
    EXPECT_EQ(one("select nama from grouphrgpelanggan where kode='GROSIR'"), "GROSIR");

    click_row("f_data_pelanggan", "kode", "P1");
    with_editor("bedit_", "f_data_pelanggan", [&](QDialog &d) {
        EXPECT_EQ(shown(d), "GROSIR");
        plus(d, "3");
        EXPECT_EQ(shown(d), "GROUP 3");
        plus(d, "grosir ");
        EXPECT_EQ(shown(d), "GROSIR");
        QTest::keyClick(edit(d, "DBEdit5"), Qt::Key_F8);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(one("select kdgrouphrg from pelanggan where kode='P1'"), "GROSIR");
    EXPECT_EQ(one("select count(*) from grouphrgpelanggan"), QString::number(groups.toInt() + 1));
    EXPECT_FALSE(messages.join("|").contains("PERINTAH_SQL_INVALID")) << messages.join("|").toStdString();
}

// Lists an editor fills itself offer what it stored when an editor opens again: a
// salesperson added on the supplier's Sales tab, a salesperson stored from the
// customer editor, and an area added by its "+", also in the member editor of a
// member page opened before.
TEST_F(EditorsFromMenu, ValuesAddedInAnEditorAreOfferedByTheNextEditorsThatListThem) {
    start_as("MASTER");
    ASSERT_NE(open("f_data_supplier"), nullptr);
    with_editor("btambah_", "f_data_supplier", [&](QDialog &d) {
        type_into(edit(d, "DBEdit1"), "SX9");
        type_into(edit(d, "DBEdit2"), "SUPPLIER SX9");
        auto *tabs = d.findChild<QTabWidget *>("PageControl1");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        ASSERT_EQ(tabs->currentIndex(), 1);
        auto *tambah = d.findChild<QPushButton *>("Button1");
        click(tambah);
        type_into(edit(d, "DBEdit6"), "BUDI");
        type_into(edit(d, "DBEdit7"), "0812");
        click(d.findChild<QPushButton *>("bsimpan"));
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(one("select count(*) from sales_supplier where nama='BUDI'"), "1");
    click_row("f_data_supplier", "kode", "001");
    with_editor("bedit_", "f_data_supplier", [&](QDialog &d) {
        EXPECT_TRUE(offered(d, "DBGrid1").contains("BUDI")) << offered(d, "DBGrid1").join("|").toStdString();
    });

    ASSERT_NE(open("f_data_member"), nullptr);
    ASSERT_NE(open("f_data_pelanggan"), nullptr);
    click_row("f_data_pelanggan", "kode", "P1");
    with_editor("bedit_", "f_data_pelanggan", [&](QDialog &d) {
        answer_next_input("SELATAN");
        click(d.findChild<QPushButton *>("SpeedButton2"));
        EXPECT_EQ(d.findChild<QComboBox *>("DBLookupComboBox2")->currentText(), "SELATAN");
        // A salesperson stored in the list the button beside "Sales" opens.
        bool seen = false;
        const auto watch = when_shown<Tf_data_sales>(
            [](Tf_data_sales &f) {
                for (auto [e, text] : {std::pair{f.DBEdit1, "S7"}, {f.DBEdit4, "SITI"}, {f.DBEdit5, "JL A"},
                                       {f.DBEdit2, "0813"}}) {
                    QTest::keyClicks(e, text);
                    QTest::keyClick(e, Qt::Key_Return);
                }
                QTest::keyClick(f.DBEdit1, Qt::Key_Escape);
            },
            &seen);
        click(d.findChild<QPushButton *>("SpeedButton5"));
        EXPECT_TRUE(seen);
        click(d.findChild<QPushButton *>("bsimpan"));
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(one("select area from pelanggan where kode='P1'"), "SELATAN");
    ASSERT_EQ(one("select nama from sales where kode='S7'"), "SITI");
    click_row("f_data_pelanggan", "kode", "P1");
    with_editor("bedit_", "f_data_pelanggan", [&](QDialog &d) {
        EXPECT_TRUE(offered(d, "DBLookupComboBox5").contains("SITI"))
            << offered(d, "DBLookupComboBox5").join("|").toStdString();
    });
    // The member page, opened before, is brought forward as it was.
    ASSERT_NE(open("f_data_member"), nullptr);
    click_row("f_data_member", "no_kartu", "777");
    with_editor("bedit_", "f_data_member", [&](QDialog &d) {
        EXPECT_TRUE(offered(d, "DBLookupComboBox2").contains("SELATAN"))
            << offered(d, "DBLookupComboBox2").join("|").toStdString();
    });
}

// The salesperson list opened from a customer editor of the customers' page, worked as
// a person works it: clicks where the pointer lands and keys to what has the focus, or
// the keys alone. The `sales` rows hold exactly what was typed and saved, and the
// customer editors, this one and the next, offer just those rows.
TEST_F(EditorsFromMenu, TheSalespersonListStoresExactlyWhatWasTypedAndSaved) {
    const auto press = [](QWidget *w) { click_to_focus(w, w->rect().center()); };
    const auto grid_row = [](Tf_data_sales &f, const QString &kode) {
        MemTable *t = dm->table("tsales");
        for (int r = 0; r < t->row_count(); ++r)
            if (t->text(r, t->field_index("kode")) == kode) {
                const QModelIndex cell = f.DBGrid1->model()->index(r, 1);
                click_to_focus(f.DBGrid1->viewport(), f.DBGrid1->visualRect(cell).center());
                return;
            }
        ADD_FAILURE() << kode.toStdString() << " is not in the list";
    };
    const QString no_code = "Isian \"Kode Sales\" harus diisi";
    struct Flow {
        const char *name;
        std::function<void(Tf_data_sales &)> work;
        QStringList rows;  // the rows of `sales` the list has stored by then
        QString refused;   // the message that refused the save, if one should
    };
    const Flow flows[] = {
        {"Tambah, then code and name by mouse",
         [&](Tf_data_sales &f) {
             press(f.Button1);
             press(f.DBEdit1);
             type_as_person("S01");
             press(f.DBEdit4);
             type_as_person("SALES SATU");
             press(f.Button3);
         },
         {"S01|SALES SATU||"}},
        {"Enter through the row",
         [&](Tf_data_sales &f) {
             for (const char *text : {"S02", "SALES DUA", "JL 2", "02"}) {
                 type_as_person(text);
                 press_as_person(Qt::Key_Return);
             }
         },
         {"S01|SALES SATU||", "S02|SALES DUA|JL 2|02"}},
        {"Simpan on the new row untouched", [&](Tf_data_sales &f) { press(f.Button3); },
         {"S01|SALES SATU||", "S02|SALES DUA|JL 2|02"}, no_code},
        {"a name without a code",
         [&](Tf_data_sales &f) {
             press(f.DBEdit4);
             type_as_person("TANPA KODE");
             press(f.Button3);
             EXPECT_EQ(f.focusWidget(), f.DBEdit1);  // the code field waits for the code
         },
         {"S01|SALES SATU||", "S02|SALES DUA|JL 2|02"}, no_code},
        {"Edit of a stored row chosen in the grid",
         [&](Tf_data_sales &f) {
             grid_row(f, "S02");
             press(f.Button2);
             EXPECT_FALSE(f.DBEdit1->isEnabled());
             EXPECT_EQ(f.DBEdit4->text(), "SALES DUA");
             press(f.DBEdit2);
             press_as_person(Qt::Key_End);
             press_as_person(Qt::Key_Backspace);
             press_as_person(Qt::Key_Backspace);
             type_as_person("0777");
             press(f.Button3);
         },
         {"S01|SALES SATU||", "S02|SALES DUA|JL 2|0777"}},
        {"an edit dropped with Batal",
         [&](Tf_data_sales &f) {
             grid_row(f, "S01");
             press(f.Button2);
             press(f.DBEdit4);
             type_as_person(" X");
             press(f.Button5);
             EXPECT_EQ(f.DBEdit4->text(), "SALES SATU");
         },
         {"S01|SALES SATU||", "S02|SALES DUA|JL 2|0777"}},
    };
    start_as("MASTER");
    ASSERT_NE(open("f_data_pelanggan"), nullptr);
    const QString sales = "select kode,nama,alamat,telp from sales";
    const QStringList before = column(sales);
    for (const Flow &flow : flows) {
        SCOPED_TRACE(flow.name);
        messages.clear();
        click_row("f_data_pelanggan", "kode", "P1");
        with_editor("bedit_", "f_data_pelanggan", [&](QDialog &d) {
            bool seen = false;
            const auto watch = when_shown<Tf_data_sales>(
                [&](Tf_data_sales &f) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return f.DBEdit1->hasFocus(); }, 60000));
                    flow.work(f);
                    press(f.Button4);  // Keluar
                },
                &seen);
            click(d.findChild<QPushButton *>("SpeedButton5"));
            EXPECT_TRUE(seen);
            // This editor offers what is stored, and no blank salesperson.
            EXPECT_EQ(offered(d, "DBLookupComboBox5"), column("select nama from sales"));
        });
        QStringList expected = before + flow.rows;
        expected.sort();
        EXPECT_EQ(column(sales), expected);
        EXPECT_EQ(messages.contains(flow.refused), !flow.refused.isEmpty()) << messages.join("|").toStdString();
        click_row("f_data_pelanggan", "kode", "P1");
        with_editor("bedit_", "f_data_pelanggan", [&](QDialog &d) {
            EXPECT_EQ(offered(d, "DBLookupComboBox5"), column("select nama from sales"));
        });
    }
}

// On a fresh start the employee editor offers the user levels whether or not the
// level page was opened before.
TEST_F(EditorsFromMenu, TheEmployeeEditorListsTheLevelsWithoutTheLevelPage) {
    start_as("MASTER");
    DbResult r;
    ASSERT_TRUE(db().query("select nama from level order by nama", r));
    QStringList levels;
    for (size_t i = 0; i < r.rows.size(); ++i) levels << r.text(i, 0);
    ASSERT_FALSE(levels.isEmpty());
    ASSERT_NE(open("f_data_karyawan"), nullptr);
    with_editor("btambah_", "f_data_karyawan", [&](QDialog &d) {
        auto *box = d.findChild<QComboBox *>("DBLookupComboBox6");
        ASSERT_NE(box, nullptr);
        QStringList listed;
        for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
        listed.sort();
        EXPECT_EQ(listed, levels);
        // Chosen by keys, the level is stored with the new employee.
        type(edit(d, "DBEdit1"), "KX2");
        type(edit(d, "DBEdit2"), "KARYAWAN BARU");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        ASSERT_GE(box->currentIndex(), 0);
        const QString level = box->currentData().toString();
        QTest::keyClick(edit(d, "DBEdit2"), Qt::Key_F8);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(one("select level from karyawan where kode='KX2'"), level);
    });
}

TEST_F(EditorsFromMenu, AnEmployeeGivenAPasswordLogsInWithItAndNotWithoutIt) {
    start_as("MASTER");
    ASSERT_NE(open("f_data_karyawan"), nullptr);
    MemTable *t = view_dataset("f_data_karyawan");
    auto *grid = control<PageGrid>("dbgrid_", "f_data_karyawan");
    const int row = [&] {
        for (int r = 0; r < t->row_count(); ++r)
            if (t->text(r, t->field_index("kode")) == "MASTER") return r;
        return -1;
    }();
    ASSERT_GE(row, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    with_editor("bedit_", "f_data_karyawan", [&](QDialog &d) {
        auto *password = d.findChild<QLineEdit *>("epassword");
        ASSERT_NE(password, nullptr);
        EXPECT_EQ(password->text(), "");
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        QTest::keyClicks(password, "kunci-rahasia");
        QTest::keyClick(password, Qt::Key_F8);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(one("select password from karyawan where kode='MASTER'"), password_digest("kunci-rahasia"));
    // The digest only: the typed password is nowhere in the memory table or the grid.
    for (int r = 0; r < t->row_count(); ++r)
        for (int f = 0; f < t->field_count(); ++f) EXPECT_NE(t->text(r, f), "kunci-rahasia");
    w.reset();
    f_utama = nullptr;
    sudah_login = false;
    start_as("MASTER", "kunci-rahasia");
    EXPECT_TRUE(sudah_login);
    bool ok = false;
    EXPECT_FALSE(check_login(db(), "MASTER", LoginPassword(""), &ok));
    EXPECT_TRUE(ok);
}

}  // namespace

