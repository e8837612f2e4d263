// A list page's Hapus and the side menu's cash report, worked as the operator works
// them: the row clicked, Hapus pressed and the question answered Yes; the report
// opened from the menu, its account picked from its list and its period typed.
// Mixed into a window fixture (LoggedInWindow or one built on it).
#pragma once

#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "base/memtable.h"
#include "base/money.h"
#include "data/run_request.h"
#include "data/u_dm.h"
#include "support/date_typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QTest>
#include <gtest/gtest.h>

template <class Window>
class HapusDanLaporanKas : public Window {
public:
    // No document of any list that deletes, nor the rows they name.
    void kosongkan_dokumen() {
        for (const char *t : {"kas", "biaya", "supplier", "pelanggan", "penjualan", "itempenjualan", "piutang",
                              "itempiutang", "pengeluaran", "mutasikas", "pembelian", "itempembelian"})
            this->exec(QString("delete from ") + t);
    }
    // The rows the lists' documents name: cash accounts KP (100,000) and BANK, an
    // expense kind, a supplier and a customer.
    void isi_induk() {
        this->exec("insert into kas (kode,nama,saldo) values ('KP','KAS',100000),('BANK','BANK',0)");
        this->exec("insert into biaya (kode,nama) values ('LST','Listrik')");
        this->exec("insert into supplier (kode,nama) values ('S1','SUPPLIER')");
        this->exec("insert into pelanggan (kode,nama) values ('C1','PELANGGAN')");
    }
    // Selects the row of the code on the list with a click and presses Hapus; the
    // question is answered Yes. What the list's boxes said then.
    // key: the list's field that holds the code.
    QStringList delete_from(const QString &list, const QString &code, const QString &key = "kode") {
        this->click_menu(list);
        EXPECT_TRUE(QTest::qWaitFor([&] { return this->page(list) != nullptr; }, 60000));
        MemTable *t = view_dataset(list);
        auto *grid = this->template control<PageGrid>("dbgrid_", list);
        int row = -1;
        const auto find_row = [&] {
            for (int r = 0; t && r < t->row_count(); ++r)
                if (t->text(r, t->field_index(key)) == code) row = r;
            return row >= 0;
        };
        // A page opened earlier shows its rows as they were then: Ctrl+R in its grid
        // reloads it.
        if (!QTest::qWaitFor(find_row, 1000) && grid) {
            this->w->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == this->w.get(); }, 60000));
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_R, Qt::ControlModifier);
            (void)QTest::qWaitFor(find_row, 60000);
        }
        EXPECT_GE(row, 0) << code.toStdString();
        if (row < 0 || !grid) return {};
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
        this->messages.clear();
        this->click(this->template control<QWidget>("bhapus_", list));
        // The question, then a refusal, or the row gone once the delete went through.
        const auto listed = [&] {
            for (int r = 0; r < t->row_count(); ++r)
                if (t->text(r, t->field_index(key)) == code) return true;
            return false;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return (this->messages.size() >= 2 || !listed()) && !request_pending(); },
                                    60000))
            << this->messages.join(" / ").toStdString();
        return this->messages;
    }

    // The list of the page shown now, with the row of the code: false when it is not listed.
    bool list_shows(const QString &page_id, const QString &key, const QString &code) {
        MemTable *t = view_dataset(page_id);
        for (int r = 0; t && r < t->row_count(); ++r)
            if (t->text(r, t->field_index(key)) == code) return true;
        return false;
    }
    QString listed_value(const QString &page_id, const QString &key, const QString &code, const QString &column) {
        MemTable *t = view_dataset(page_id);
        for (int r = 0; t && r < t->row_count(); ++r)
            if (t->text(r, t->field_index(key)) == code) return t->text(r, t->field_index(column));
        return "<not listed>";
    }
    // Opens the page (or reloads it with Ctrl+R in its grid) until it lists the code.
    void read_list(const QString &page_id, const QString &key, const QString &code) {
        this->click_menu(page_id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return this->page(page_id) != nullptr; }, 60000));
        if (QTest::qWaitFor([&] { return list_shows(page_id, key, code); }, 1000)) return;
        auto *grid = this->template control<PageGrid>("dbgrid_", page_id);
        ASSERT_NE(grid, nullptr);
        this->w->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == this->w.get(); }, 60000));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_R, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list_shows(page_id, key, code); }, 60000)) << code.toStdString();
    }

    // Reads the list page again as the operator does: Ctrl+R in its grid.
    void reload_list(const QString &list) {
        this->click_menu(list);
        EXPECT_TRUE(QTest::qWaitFor([&] { return this->page(list) != nullptr; }, 60000));
        auto *grid = this->template control<PageGrid>("dbgrid_", list);
        if (!grid) return;
        this->w->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == this->w.get(); }, 60000));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_R, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([] { return !request_pending(); }, 60000));
    }

    // The cash report of the account for this month, from the side menu: each row as
    // jenis|kategori|in|out|balance after it.
    QStringList cash_report(const QString &account = "KP") {
        const QString id = "f_laporan_kas";
        QWidget *p = this->page(id);
        if (!p) {
            this->click_menu(id);
            EXPECT_TRUE(QTest::qWaitFor([&] { return this->page(id) != nullptr; }, 60000));
            p = this->page(id);
            if (!p) return {};
            const QDate first = QDate::currentDate().addDays(1 - QDate::currentDate().day());
            type_date(p->findChild<QDateEdit *>("tanggal_mulai_" + id), first.toString("ddMMyyyy"));
            type_date(p->findChild<QDateEdit *>("tanggal_akhir_" + id), first.addMonths(1).addDays(-1).toString("ddMMyyyy"));
        }
        auto *kas = p->findChild<QComboBox *>("ekode_kas_" + id);
        if (kas->currentText() != account) {
            // The list opened with a click, the account reached with the arrows, Enter.
            QAbstractItemView *list = this->open_list(kas);
            EXPECT_NE(list, nullptr);
            if (list) {
                QTest::keyClick(list, Qt::Key_Home);
                for (int i = 0; i < kas->findText(account); ++i) QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
                EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 60000));
            }
        }
        EXPECT_EQ(kas->currentText(), account);
        this->click(p->findChild<FlatButton *>("buttonOKPeriode_" + id));
        EXPECT_TRUE(QTest::qWaitFor([] { return !request_pending(); }, 60000));
        MemTable *t = view_dataset(id);
        const auto money = [&](int r, const char *field) {
            return Money::parse_or_zero(t->text(r, t->field_index(field))).to_sql();
        };
        QStringList out;
        for (int r = 0; r < t->row_count(); ++r)
            out << QStringList{t->text(r, t->field_index("jenis")), t->text(r, t->field_index("kategori")),
                               money(r, "pendapatan"), money(r, "pengeluaran"), money(r, "jumlah")}
                       .join("|");
        return out;
    }
};
