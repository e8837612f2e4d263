// What the till says of a sale whose save's answer is lost, on a 1366x768 screen with
// the main window at the size it opens with and maximised: the till opened from the shop
// sales list's Tambah, an item scanned, F8 and the tender paid, the answer lost after
// the commit. The message that the save cannot be told yet, the one that the sale was
// stored before, then Esc's question whether to leave it so, each rests on the till
// whole: every line of its text in view with no scroll bar, its title and Ok inside the
// panel, the panel inside the till and the screen. Each is saved beside the test program
// (screens/).
#include "pos/kasir_driver.h"
#include "pos/tangan_kasir.h"

#include "data/simpan_dokumen.h"
#include "support/database_gate.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"
#include "support/offscreen_screens.h"
#include "support/pointer_click.h"
#include "support/screen_check.h"

#include <QCoreApplication>

static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

struct Size {
    const char *name;
    bool maximised;
};

class PesanTersimpan : public TanganKasir<LoggedInWindow>, public ::testing::WithParamInterface<Size> {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,hpp,jenis) values "
             "('A01','SABUN MANDI','PCS',1,10000,100,0,'0',6000,'BARANG'),"
             "('A02','KOPI BUBUK','PCS',1,29000,50,0,'0',20000,'BARANG')");
    }

    // Once the till's panel shows the text and has come to rest: its faults and its
    // picture, then Ok clicked where the pointer lands. Set before the key that shows it,
    // which returns once the panel is answered.
    void lihat_lalu_ok(const QString &teks, const QString &nama) {
        auto *t = new QTimer(f);
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, t, [this, t, teks, nama] {
            ClickPanel *p = f && f->VDialog1->shown() ? f->VDialog1->current_panel() : nullptr;
            auto *memo = p ? p->findChild<QPlainTextEdit *>("isi_pesan") : nullptr;
            if (!memo || memo->toPlainText() != teks || p->y() != f->VDialog1->Top) return;
            t->stop();
            t->deleteLater();
            const QString name = QString("%1_%2").arg(GetParam().name, nama);
            EXPECT_TRUE(screen_check::save_picture(f, QCoreApplication::applicationDirPath() + "/screens", name));
            for (const QString &x : screen_check::message_panel_faults(p)) found << name + ": " + x;
            seen << nama;
            auto *ok = p->findChild<QPushButton *>("tombol_ya");
            click_as_seen(ok, ok->rect().center());
        });
        t->start();
    }

    QStringList seen;
    QStringList found;
};

TEST_P(PesanTersimpan, TheTillsWordsOnASaleWhoseAnswerIsLostReadWhole) {
    ASSERT_TRUE(screens_ready);
    GateForProgram gate;
    ASSERT_TRUE(gate.lead_program());
    start_as("MASTER");
    ASSERT_EQ(w->screen()->size(), QSize(1366, 768));
    if (GetParam().maximised) w->showMaximized();
    const QString halaman = "f_transaksi_penjualan_toko";
    click_menu(halaman);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 60000));
    const bool ran = di_form_penjualan(
        [&] {
            // The till's boxes are the cashier's: the window's own answerer keeps off them.
            answerer.stop();
            click(control<FlatButton>("btambah_", halaman));
            answerer.start();
        },
        [&](Tf_tambah_penjualan *form) {
            f = form;
            KasirDriver kasir(&f);
            const QString kode = f->ekode->text();
            const QString belum = pesan_simpan_belum_diketahui("penjualan " + kode).replace('\r', '\n');
            kasir.biarkan << belum;
            scan("A01");
            kasir.bayar = "10000";
            // The answer of the sale's COMMIT is lost, and the network is down a while.
            ASSERT_TRUE(gate.cut_answers_now(answer_lost("INSERT INTO penjualan (", true)));
            lihat_lalu_ok(belum, "belum_diketahui");
            key(Qt::Key_F8);
            ASSERT_TRUE(QTest::qWaitFor([&] { return seen.contains("belum_diketahui"); }, 60000))
                << kasir.pesan.join(" / ").toStdString();
            if (!f) return;

            // An item added, then F8 once the network is back: the stored sale differs.
            ASSERT_TRUE(gate.heal());
            const QString berbeda = "Penjualan " + kode + ": " + QString(pesan_simpan_berbeda()).replace('\r', '\n');
            kasir.biarkan << berbeda;
            scan("A02");
            f->Edit1->setFocus();
            lihat_lalu_ok(berbeda, "berbeda");
            key(Qt::Key_F8);
            EXPECT_TRUE(QTest::qWaitFor([&] { return seen.contains("berbeda"); }, 60000))
                << kasir.pesan.join(" / ").toStdString();
            // Esc then asks whether to leave the stored version as it is; Yes leaves it.
            const QString keluar =
                "Penjualan " + kode + " sudah tersimpan pada penyimpanan sebelumnya\nKeluar tanpa menyimpan perubahan di sini??";
            kasir.biarkan << keluar;
            lihat_lalu_ok(keluar, "keluar_tersimpan");
            f->Edit1->setFocus();
            key(Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return seen.contains("keluar_tersimpan"); }, 60000))
                << kasir.pesan.join(" / ").toStdString();
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.isNull() || !f->isVisible(); }, 60000));
            kasir.biarkan.clear();
            tinggalkan(kasir.pesan);
        });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, PesanTersimpan,
                         ::testing::Values(Size{"awal", false}, Size{"maksimal", true}),
                         [](const ::testing::TestParamInfo<Size> &i) { return std::string(i.param.name); });

}  // namespace
