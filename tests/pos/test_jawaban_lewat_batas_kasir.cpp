// A cash sale at the till on a workstation that reaches the database itself, the answer
// of its COMMIT held past the request engine's 120 s wait bound: it comes after the
// bound, or never (the connection drops after the commit went through). Either way the
// cashier is told the sale is stored, learned from the save's mark, and the till goes
// on to the next sale: one sale, its line, the stock and the cash moved once, never
// "Penyimpanan Error". The bound is the program's own; the test waits it out.
#include "data/run_request.h"
#include "kasir_driver.h"
#include "tangan_kasir.h"

#include "app/flat_panel.h"
#include "base/sql_quote.h"
#include "support/database_gate.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"

#include <QElapsedTimer>

namespace {

class JawabanLewatBatasKasir : public TanganKasir<LoggedInWindow> {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        ASSERT_TRUE(db().exec(
            "insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,hpp,jenis,point_m) values "
            "('A01','SABUN MANDI','PCS',1,10000,100,0,'0',6000,'BARANG',0)"));
    }
    QString satu(const QString &sql) { return rows(sql).value(0); }
};

using Nasib = CommitLewatBatas::Nasib;

TEST_F(JawabanLewatBatasKasir, ASaleAnsweredPastTheWaitBoundIsToldStoredFromItsMarkAndStoredOnce) {
    const int tahan_ms = (batas_tunggu_request + 6) * 1000;
    GateForProgram gate;
    ASSERT_TRUE(gate.lead_program());
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    click_menu(halaman);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 60000));
    for (const Nasib nasib : {CommitLewatBatas::terlambat, CommitLewatBatas::hilang_setelah_commit}) {
        SCOPED_TRACE(nasib == CommitLewatBatas::terlambat ? "answered past the bound" : "lost after its commit, past the bound");
        const int jumlah_awal = satu("select count(*) from penjualan").toInt();
        const QString stok = satu("select toko from barang where kode='A01'");
        const QString kas_awal = satu("select sum(saldo) from kas");
        QString kode;
        QStringList dikatakan;
        qint64 tunggu_ms = 0;
        const QStringList pesan = di_form_kasir([&] { click(control<FlatButton>("btambah_", halaman)); },
                                                [&](KasirDriver &k) {
            kode = f->ekode->text();
            scan("A01");
            k.bayar = "10000";
            CommitLewatBatas tahan;
            ASSERT_TRUE(tahan.tahan(gate, "INSERT INTO penjualan (", nasib, tahan_ms));
            f->simpan_berhasil = false;
            QElapsedTimer jam;
            jam.start();
            f->Edit1->setFocus();
            key(Qt::Key_F8);
            // Stored: the form stands on the next sale's code.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return f->simpan_berhasil && f->ekode->text() != kode && !request_pending(); },
                tahan_ms + 180000))
                << k.pesan.join(" / ").toStdString();
            tunggu_ms = jam.elapsed();
            EXPECT_FALSE(f->jual.baris[1].ada_barang());
        });
        ASSERT_TRUE(gate.heal());
        EXPECT_GT(tunggu_ms, batas_tunggu_request * 1000) << "the answer was held past the bound";
        EXPECT_TRUE(pesan.contains("Penjualan " + kode + " sudah tersimpan\nTekan ENTER untuk melanjutkan transaksi"))
            << pesan.join(" / ").toStdString();
        for (const QString &p : pesan) {
            EXPECT_FALSE(p.contains("Penyimpanan Error")) << p.toStdString();
            EXPECT_FALSE(p.contains("Gagal")) << p.toStdString();
            EXPECT_FALSE(p.contains("Time Out", Qt::CaseInsensitive)) << p.toStdString();
            EXPECT_FALSE(p.contains("terputus")) << p.toStdString();
        }
        EXPECT_EQ(satu("select count(*) from penjualan").toInt(), jumlah_awal + 1);
        EXPECT_EQ(rows("select count(*) from penjualan where kode=" + sql_value(kode)), QStringList{"1"});
        EXPECT_EQ(rows("select concat_ws('|',kode_barang,qty) from itempenjualan where kode=" + sql_value(kode)),
                  QStringList{"A01|1.00"});
        EXPECT_EQ(satu("select toko from barang where kode='A01'").toDouble(), stok.toDouble() - 1);
        EXPECT_EQ(satu("select sum(saldo) from kas").toDouble() - kas_awal.toDouble(), 10000.0);
    }
}

}  // namespace
