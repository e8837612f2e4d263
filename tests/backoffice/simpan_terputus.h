// Back-office documents saved from their pages' forms with the database reached
// through a gate that loses or delays the save's answer: the shop's cash accounts, an
// expense group and a customer owing one invoice.
#pragma once

#include "backoffice/editor_dokumen.h"
#include "backoffice/giro_invoices.h"
#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
#include "backoffice/u_tambah_hutang.h"
#include "app/vcombo.h"
#include "support/kas_bayar.h"
#include "base/money.h"
#include "base/sql_quote.h"
#include "data/simpan_dokumen.h"
#include "support/database_gate.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "support/pointer_click.h"
#include "support/visible_texts.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <functional>

class SimpanTerputus : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        for (const char *t : {"pengeluaran", "mutasikas", "request", "kas", "biaya", "piutang", "itempiutang",
                              "pelanggan", "penjualan"})
            exec(QString("delete from ") + t);
        exec("insert into kas (kode,nama,saldo) values (\"KP\",\"KAS PERUSAHAAN\",\"500000\"),"
             "(\"BCA\",\"BANK BCA\",\"100000\")");
        exec("insert into biaya (kode,nama) values (\"LST\",\"Listrik\")");
        exec("insert into pelanggan (kode,nama,alamat,saldo_piutang) values (\"P1\",\"Budi\",\"Jl. Mawar\",100000)");
        exec("insert into penjualan (kode,tanggal,pelanggan,jt,lunas,piutang) values "
             "(\"J-1\",\"2026-11-02\",\"P1\",30,\"False\",100000)");
        ASSERT_TRUE(gate.lead_program());
        start_as("MASTER");
    }
    void buka_halaman(const QString &id) {
        click_menu(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
    }

    // The answers of the connection that writes the document stop after its COMMIT
    // went through, or right at the statement that writes it (before the COMMIT).
    void putus(const QByteArray &tulis, bool setelah_commit) {
        ASSERT_TRUE(gate.cut_answers_now(answer_lost(tulis, setelah_commit)));
    }
    // The network is back.
    void pulih() { ASSERT_TRUE(gate.heal()); }
    QStringList kas() { return rows("select concat_ws('|',kode,saldo) from kas order by kode"); }

    GateForProgram gate;
};
