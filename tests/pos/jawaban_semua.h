#pragma once
// Every question the back office's pages and windows ask, each with every run of
// jawaban_sendiri.h struck over it: nothing answered, the row or the window kept; then
// the person's Esc and Enter answer it. Built from the program's own menu: every page
// that deletes rows is asked to delete its first, every window its Tambah opens is
// given a person's value and left with Esc; a page or window added later joins.
#include "jawaban_sendiri.h"
#include "sapuan_pindaian.h"

class JawabanSemua : public SapuanKantor {
protected:
    void SetUp() override {
        SapuanKantor::SetUp();
        penjaga_.stop();  // every question here is answered by the person's key
        // A document of today on every page that lists documents, for its delete.
        exec("insert into penjualan (kode,tanggal,jenis,operator,pelanggan,lunas) values "
             "(\"JT-1\",curdate(),\"PENJUALAN TOKO\",\"MASTER\",\"P1\",\"True\"),"
             "(\"JP-1\",curdate(),\"PENJUALAN PARTAI\",\"MASTER\",\"P1\",\"True\"),"
             "(\"JC-1\",curdate(),\"PENJUALAN CABANG\",\"MASTER\",\"P1\",\"True\"),"
             "(\"JL-1\",curdate(),\"PENJUALAN LAIN\",\"MASTER\",\"P1\",\"True\")");
        exec("insert into pembelian (kode,tanggal,supplier,operator) values (\"B-1\",curdate(),\"S1\",\"MASTER\")");
        exec("delete from piutang");
        exec("insert into piutang (kode,tanggal,pelanggan,jumlah,kode_kas,operator) values "
             "(\"PP-1\",curdate(),\"P1\",0,\"KP\",\"MASTER\")");
    }

    // Pages of the menu whose place among them is bagian, counted modulo bagian_semua;
    // kerja works each once it is open, and it is closed after.
    void tiap_halaman(int bagian, int bagian_semua, const std::function<void(const QString &)> &kerja) {
        int ke = -1;
        for (const Tf_utama::MenuEntry &e : w->menu_entries()) {
            if (e.page.isEmpty() || ++ke % bagian_semua != bagian) continue;
            SCOPED_TRACE(e.page.toStdString());
            click_menu(e.page);
            if (!QTest::qWaitFor([&] { return page(e.page) != nullptr; }, 60000)) {
                ADD_FAILURE() << "the menu's page " << e.page.toStdString() << " did not open";
                continue;
            }
            kerja(e.page);
            if (auto *keluar = control<FlatButton>("bkeluar_", e.page); keluar && keluar->isVisible()) click(keluar);
        }
    }

    // Each page's "Apakah anda yakin ingin menghapus data [...]??" over its first row.
    void sapu_hapus(int bagian, int bagian_semua);
    // Each Tambah window's question on leaving it with a person's value typed.
    void sapu_keluar(int bagian, int bagian_semua);
};

inline void JawabanSemua::sapu_hapus(int bagian, int bagian_semua) {
    int ditanya = 0;
    tiap_halaman(bagian, bagian_semua, [&](const QString &id) {
        auto *hapus = control<FlatButton>("bhapus_", id);
        if (!hapus || !hapus->isVisible()) return;
        auto *grid = control<PageGrid>("dbgrid_", id);
        MemTable *t = view_dataset(id);
        const QString pertama = t && t->row_count() > 0 ? t->text(0, 0) : QString();
        if (!grid || pertama.isEmpty() || QRegularExpression("^-+$").match(pertama).hasMatch() ||
            pertama == "Data Kosong") {
            ADD_FAILURE() << "the page " << id.toStdString() << " lists no row to delete";
            return;
        }
        const QModelIndex sel = grid->model()->index(0, 0);
        grid->scrollTo(sel);
        click_as_seen(grid->viewport(), grid->visualRect(sel).center());
        const QStringList db = isi_db();
        answerer.stop();
        const Jawaban esc = lari_lalu_jawab([&] { click(hapus); }, semua_run(), {Qt::Key_Escape});
        EXPECT_TRUE(esc.tanya.startsWith("panel: Apakah anda yakin ingin menghapus data [")) << esc.tanya.toStdString();
        EXPECT_EQ(esc.saat, tetap(semua_run(), esc.tanya)) << "a run answered it";
        EXPECT_TRUE(esc.dijawab) << "Esc did not answer it";
        EXPECT_EQ(w->VDialog1->answer(), VMrNo);
        EXPECT_EQ(isi_db(), db) << "deleted without the person's Yes";
        const QList<Lari> satu_run{semua_run()[3]};
        const Jawaban enter = lari_lalu_jawab([&] { click(hapus); }, satu_run, {Qt::Key_Return});
        EXPECT_EQ(enter.tanya, esc.tanya);
        EXPECT_EQ(enter.saat, tetap(satu_run, esc.tanya)) << "a run answered it";
        EXPECT_TRUE(enter.dijawab) << "Enter did not answer it";
        EXPECT_EQ(w->VDialog1->answer(), VMrYes);
        answerer.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return isi_db() != db; }, 60000)) << "the person's Yes deleted nothing";
        ++ditanya;
    });
    EXPECT_GT(ditanya, 0);
}

inline void JawabanSemua::sapu_keluar(int bagian, int bagian_semua) {
    QStringList tanpa_tanya;
    int ditanya = 0;
    tiap_halaman(bagian, bagian_semua, [&](const QString &id) {
        auto *tambah = control<FlatButton>("btambah_", id);
        if (!tambah || !tambah->isVisible()) return;
        const bool terbuka = di_jendela([&] { click(tambah); }, [&](QWidget *m) {
            const QPointer<QWidget> jendela(m);
            const auto tutup = [&] { return !jendela || !jendela->isVisible(); };
            // A known code at the till is an item for the sale, once the question is gone:
            // there the runs are the codes nobody knows.
            const bool kasir = qobject_cast<Tf_tambah_penjualan *>(m) != nullptr;
            if (kasir) kas_kp(qobject_cast<Tf_tambah_penjualan *>(m));
            const QList<Lari> runs = kasir ? run_asing() : semua_run();
            // The person types a value first, so that leaving loses something.
            for (const QPointer<QWidget> &c : kontrol_kunci(m))
                if (c && !nilai_orang(c).isEmpty()) {
                    beri_nilai(c);
                    break;
                }
            const QStringList sebelum = keadaan(m), db = isi_db();
            answerer.stop();
            // Esc where the person leaves from: the till's item input, else the window.
            const auto esc_ditekan = [&] {
                if (kasir) click_to_focus(qobject_cast<Tf_tambah_penjualan *>(m)->Edit1, QPoint(4, 4));
                else keyboard_window(m);
                press_as_person(Qt::Key_Escape);
            };
            const Jawaban esc = lari_lalu_jawab(esc_ditekan, runs, {Qt::Key_Escape}, tutup);
            if (esc.tanya.isEmpty()) {
                // A window that Esc leaves without asking asks nothing to be answered.
                EXPECT_TRUE(tutup()) << "Esc neither asked nor left the window";
                tanpa_tanya << id;
                answerer.start();
                return;
            }
            EXPECT_EQ(esc.saat, tetap(runs, esc.tanya)) << "a run answered it";
            EXPECT_TRUE(esc.dijawab) << "Esc did not answer it";
            if (kasir) jawab_sisa();
            ASSERT_FALSE(tutup()) << "Esc over the question left the window";
            if (!kasir) EXPECT_EQ(keadaan(m), sebelum) << "the window is not as the person left it";
            EXPECT_EQ(isi_db(), db) << "stored by a run or Esc over the question";
            const QList<Lari> satu_run{runs[1]};
            const Jawaban enter = lari_lalu_jawab(esc_ditekan, satu_run, {Qt::Key_Return}, tutup);
            EXPECT_EQ(enter.tanya, esc.tanya);
            EXPECT_EQ(enter.saat, tetap(satu_run, esc.tanya)) << "a run answered it";
            EXPECT_TRUE(QTest::qWaitFor(tutup, 60000)) << "the person's Enter did not leave the window";
            answerer.start();
            ++ditanya;
        });
        EXPECT_TRUE(terbuka) << "Tambah opened no window";
        if (!answerer.isActive()) answerer.start();
    });
    if (qEnvironmentVariableIsSet("POS_SAPUAN_TRACE")) qInfo() << "left without a question:" << tanpa_tanya;
    EXPECT_GT(ditanya, 0);
}
