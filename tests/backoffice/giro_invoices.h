// The giro editor's invoice list worked as the cashier works it: the list opened with
// its button, the invoice chosen in the open-invoice picker with Enter, the list saved.
#pragma once

#include "backoffice/u_input_giroin.h"
#include "backoffice/u_item_bayar_giro.h"
#include "backoffice/u_tambah_hutang.h"
#include "app/page_grid.h"
#include "backoffice/u_view_hutang.h"
#include "base/memtable.h"
#include "support/logged_in_window.h"

#include <QPushButton>
#include <QTableView>

// Adds the invoice through the giro's invoice list and its picker; the picker's
// invoices are added to listed when given.
inline void add_invoice(Tf_input_giroin &g, const QString &invoice, QStringList *listed = nullptr) {
    bool list_seen = false;
    const auto list = LoggedInWindow::when_shown<Tf_item_bayar_giro>(
        [&](Tf_item_bayar_giro &d) {
            bool picker_seen = false;
            const auto picker = LoggedInWindow::when_shown<Tf_view_hutang>(
                [&](Tf_view_hutang &p) {
                    QAbstractItemModel *m = p.DBGrid1->model();
                    int at = -1;
                    for (int r = 0; r < m->rowCount(); ++r) {
                        const QString kode = p.MemDataset1->text(r, 0);
                        if (listed) *listed << kode;
                        if (kode == invoice) at = r;
                    }
                    ASSERT_GE(at, 0) << invoice.toStdString();
                    p.DBGrid1->setCurrentIndex(m->index(at, 0));
                    QTest::keyClick(p.DBGrid1, Qt::Key_Return);
                },
                &picker_seen);
            LoggedInWindow::click(d.BitBtn1);
            EXPECT_TRUE(picker_seen);
            LoggedInWindow::click(d.bsimpan);
        },
        &list_seen);
    LoggedInWindow::click(g.Button2);
    EXPECT_TRUE(list_seen);
}

// On the payment form, with its customer chosen: a giro under the id paying the
// invoices, recorded with GIRO / CEK and left waiting to be cleared. The box the save
// shows is left to the caller's driver.
inline void giro_recorded(Tf_tambah_hutang &f, const QString &id, const QStringList &invoices) {
    bool seen = false;
    const auto giro = LoggedInWindow::when_shown<Tf_input_giroin>(
        [&](Tf_input_giroin &g) {
            LoggedInWindow::type_into(g.ekode, id);
            LoggedInWindow::type_into(g.DBEdit7, "NO-77");
            LoggedInWindow::type_into(g.enama_bank->lineEdit(), "BANK X");
            for (const QString &invoice : invoices) add_invoice(g, invoice);
            LoggedInWindow::click(g.bsimpan);
        },
        &seen);
    LoggedInWindow::click(f.bgiro);
    ASSERT_TRUE(seen);
}

// The customer's waiting giro under the id cleared into the cash account with
// CAIRKAN GIRO.
inline void giro_cleared(Tf_tambah_hutang &f, const QString &id, const QString &cash) {
    bool seen = false;
    const auto clearing = LoggedInWindow::when_shown<Tf_input_giroin>(
        [&](Tf_input_giroin &g) {
            ASSERT_EQ(g.ekode->text(), id);
            LoggedInWindow::pick(g.ekode_kas, cash);
            LoggedInWindow::click(g.bcair);
        },
        &seen);
    LoggedInWindow::click(f.bcairkan_giro);
    ASSERT_TRUE(seen);
}

// The giro recorded and then cleared: the boxes the two saves show are left to the
// caller's driver.
inline void giro_paid_and_cleared(Tf_tambah_hutang &f, const QString &id, const QString &invoice,
                                  const QString &cash) {
    giro_recorded(f, id, {invoice});
    giro_cleared(f, id, cash);
}
