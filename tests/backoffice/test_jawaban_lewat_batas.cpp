// An expense saved from its page's form on a workstation that reaches the database
// itself, the answer of its COMMIT held past the request engine's 120 s wait bound: it
// comes after the bound, or never (the connection drops after the commit went through).
// Either way the person is told what the server holds, learned from the save's mark:
// stored, one expense, the cash moved once, and never a failure. The bound is the
// program's own; the test waits it out.
#include "data/run_request.h"
#include "simpan_terputus.h"

#include <QElapsedTimer>

namespace {

using Nasib = CommitLewatBatas::Nasib;

void pilih(QComboBox *box, const QString &teks) {
    box->setFocus();
    box->setCurrentIndex(box->findText(teks));
    emit box->activated(box->currentIndex());
}

TEST_F(SimpanTerputus, AnExpenseAnsweredPastTheWaitBoundIsToldFromItsMarkAndStoredOnce) {
    // The COMMIT's answer comes this late: past the bound by a margin a loaded machine keeps.
    const int tahan_ms = (batas_tunggu_request + 6) * 1000;
    buka_halaman("f_transaksi_pengeluaran");
    for (const Nasib nasib : {CommitLewatBatas::terlambat, CommitLewatBatas::hilang_setelah_commit}) {
        SCOPED_TRACE(nasib == CommitLewatBatas::terlambat ? "answered past the bound" : "lost after its commit, past the bound");
        exec("delete from pengeluaran");
        exec("update kas set saldo=if(kode='KP',500000,100000)");
        messages.clear();
        qint64 tunggu_ms = 0;
        bool tertutup = false;
        with_form<Tf_input_pengeluaran>("btambah_", "f_transaksi_pengeluaran", [&](Tf_input_pengeluaran &f) {
            pilih(f.DBLookupComboBox1, "Listrik");
            pilih(f.ekode_kas, "KP");
            f.DBEdit3->setFocus();
            f.DBEdit3->selectAll();
            QTest::keyClick(f.DBEdit3, Qt::Key_Delete);
            QTest::keyClicks(f.DBEdit3, "20000");
            // Lost: held longer still, and the connection dropped once the bound has passed.
            CommitLewatBatas tahan;
            ASSERT_TRUE(tahan.tahan(gate, "insert into pengeluaran(", nasib, tahan_ms));
            QElapsedTimer jam;
            jam.start();
            QTest::keyClick(&f, Qt::Key_F8);
            tertutup = QTest::qWaitFor([&] { return !f.isVisible() && !request_pending(); }, tahan_ms + 180000);
            tunggu_ms = jam.elapsed();
            EXPECT_TRUE(tertutup) << messages.join(" / ").toStdString();
        });
        ASSERT_TRUE(gate.heal());
        EXPECT_GT(tunggu_ms, batas_tunggu_request * 1000) << "the answer was held past the bound";
        EXPECT_TRUE(messages.contains("Transaksi sukses")) << messages.join(" / ").toStdString();
        for (const QString &m : messages) {
            EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
            EXPECT_FALSE(m.contains("Time Out", Qt::CaseInsensitive)) << m.toStdString();
            EXPECT_FALSE(m.contains("terputus")) << m.toStdString();
        }
        EXPECT_EQ(rows("select concat_ws('|',kode_kas,jumlah) from pengeluaran"), QStringList{"KP|20000.00"});
        EXPECT_EQ(kas(), (QStringList{"BCA|100000.00", "KP|480000.00"}));
        // The list shows the one expense.
        MemTable *daftar = view_dataset("f_transaksi_pengeluaran");
        ASSERT_NE(daftar, nullptr);
        const QString kode = rows("select kode from pengeluaran").value(0);
        int terdaftar = 0;
        for (int r = 0; r < daftar->row_count(); ++r) terdaftar += daftar->text(r, daftar->field_index("kode")) == kode;
        EXPECT_EQ(terdaftar, 1) << kode.toStdString();
    }
}

}  // namespace
