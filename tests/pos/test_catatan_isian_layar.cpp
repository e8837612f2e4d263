// The note a refused scan leaves, on the real windows a person sees: it stands beside
// a question that is up, never over its text, and goes away with its form.
#include "app/catatan_isian.h"
#include "app/vdialog.h"
#include "pos/penjualan_model.h"
#include "pos/u_pengembalian_uang.h"
#include "pos/u_tambah_penjualan.h"
#include "support/date_typing.h"
#include "support/kasir_layar.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "support/offscreen_screens.h"
#include "support/platform_keys.h"
#include "support/pointer_click.h"
#include "support/screen_check.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QMessageBox>

static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

const QString kEan = "2012345678905";  // Kopi Bubuk

QLabel *catatan_di(QWidget *jendela) {
    return jendela->findChild<QLabel *>(kNamaCatatanIsian, Qt::FindDirectChildrenOnly);
}
bool tampak(QLabel *c) { return c && c->isVisible(); }

class CatatanLayar : public KasirLayar {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        for (const char *t : {"barang", "penjualan", "itempenjualan", "request"}) exec(QString("delete from ") + t);
        exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis,kode_barcode) values "
             "(\"A1\",\"Sabun Mandi\",\"PCS\",1,1000,50000,50,\"BARANG\",\"8990001\"),"
             "(\"K1\",\"Kopi Bubuk\",\"PCS\",1,1000,2000,50,\"BARANG\",\"" + kEan + "\")");
        start_as("MASTER");
        answerer.stop();  // the questions are answered by the person below
        w->resize(1366, 768);
    }
};

}  // namespace

// A sale of 50,000 with 1,000 paid: the tender asks "Uang tidak cukup!!! ... DP dulu
// ...??", and the cashier scans a code while it asks. The code never answers the
// question and leaves nothing over it: it is kept while the question is up. Once No
// has taken the question away it reaches the tender, which takes no code, and the note
// saying where to scan stands on the tender; nothing is stored.
TEST_F(CatatanLayar, AScanWhileTheTenderAsksIsKeptUntilTheQuestionIsAnsweredAndThenToldOnTheTender) {
    ASSERT_TRUE(screens_ready);
    ASSERT_EQ(w->screen()->size(), QSize(1366, 768));
    ASSERT_NE(buka("f_transaksi_penjualan_toko"), nullptr);
    QStringList salah_layar;
    bool ditanya = false;
    QString isi_catatan, teks_sesudah_pindaian;
    bool catatan_selama_tanya = false, tanya_bertahan = false, catatan_sesudah = false;
    const auto tender = when_shown<Tf_pengembalian_uang>(
        [&](Tf_pengembalian_uang &t) {
            QTimer jaga;
            jaga.setInterval(10);
            QObject::connect(&jaga, &QTimer::timeout, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box) return;
                jaga.stop();
                ditanya = box->text().startsWith("Uang tidak cukup!!!");
                scan_code(kEan);
                // The run is over and kept: the question is still up, unanswered.
                (void)QTest::qWaitFor([] { return pindaian_di_kotak() > 0; }, 5000);
                QTest::qWait(200);
                catatan_selama_tanya = tampak(catatan_di(&t));
                tanya_bertahan = QApplication::activeModalWidget() == box && box->isVisible();
                teks_sesudah_pindaian = tanya_bertahan ? box->text() : QString();
                if (tanya_bertahan)
                    click_as_seen(box->button(QMessageBox::No), box->button(QMessageBox::No)->rect().center());
            });
            jaga.start();
            type_as_person("1000");
            press_as_person(Qt::Key_Return);
            (void)QTest::qWaitFor([&] { return ditanya && QApplication::activeModalWidget() == &t; }, 60000);
            catatan_sesudah = QTest::qWaitFor([&] { return tampak(catatan_di(&t)); }, 60000);
            if (catatan_sesudah) {
                QLabel *c = catatan_di(&t);
                isi_catatan = c->text();
                // The note is read whole on the tender, on the screen the till is used on.
                salah_layar = screen_check::faults(&t);
                if (!t.rect().contains(c->geometry())) salah_layar << "catatan keluar dari form";
                const QSize perlu = screen_check::label_text_size(c);
                if (perlu.width() > c->width() || perlu.height() > c->height())
                    salah_layar << QString("catatan %1x%2 untuk teks %3x%4")
                                       .arg(c->width()).arg(c->height()).arg(perlu.width()).arg(perlu.height());
                EXPECT_TRUE(screen_check::save_picture(&t, QCoreApplication::applicationDirPath() + "/screens",
                                                       "catatan_di_pembayaran"));
            }
            t.activateWindow();
            (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == &t; }, 2000);
            press_as_person(Qt::Key_Escape);
        },
        &ditanya);
    EXPECT_TRUE(di_form_penjualan([&] { click(control<QWidget>("btambah_", "f_transaksi_penjualan_toko")); },
                                  [&](Tf_tambah_penjualan *f) {
                                      keyboard_window(f);
                                      type_into(f->ekode_kas, "KP");
                                      click_to_focus(f->Edit1, f->Edit1->rect().center());
                                      scan_code("8990001");
                                      ASSERT_TRUE(QTest::qWaitFor([&] { return f->s1->model()->index(1, k_nama).data() == "Sabun Mandi"; }, 60000));
                                      press_as_person(Qt::Key_F8);
                                      ASSERT_TRUE(QTest::qWaitFor([&] { return ditanya && QApplication::activeModalWidget() == f; }, 60000));
                                      QPointer<Tf_tambah_penjualan> form = f;
                                      ModalDriver keluar;
                                      keluar.panels << f->VDialog1;
                                      click_to_focus(f->Edit1, f->Edit1->rect().center());
                                      press_as_person(Qt::Key_Escape);
                                      EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull() || !form->isVisible(); }, 60000));
                                  }));
    EXPECT_TRUE(ditanya);
    EXPECT_TRUE(tanya_bertahan) << "the scan answered the question";
    EXPECT_TRUE(teks_sesudah_pindaian.startsWith("Uang tidak cukup!!!")) << teks_sesudah_pindaian.toStdString();
    EXPECT_FALSE(catatan_selama_tanya) << "a note stood by the question while the code was kept";
    EXPECT_TRUE(catatan_sesudah) << "the kept code was lost without a word";
    EXPECT_TRUE(isi_catatan.startsWith("Kode tidak diterima di sini")) << isi_catatan.toStdString();
    EXPECT_TRUE(salah_layar.isEmpty()) << salah_layar.join("\n").toStdString();
    EXPECT_EQ(satu("select count(*) from penjualan"), "0");
}

// A code scanned into the start date of a sales report leaves its note on the main
// window; the note goes when the window is laid out at another size, and when the
// report page is closed.
TEST_F(CatatanLayar, ANoteGoesWithItsForm) {
    answerer.start();
    const QString id = "f_laporan_penjualan_periode";
    const struct {
        const char *nama;
        std::function<void(CatatanLayar &)> pergi;
    } kasus[] = {
        {"the window resized", [](CatatanLayar &t) { t.w->resize(1280, 720); }},
        {"the page closed", [id](CatatanLayar &t) { t.click(t.control<QWidget>("bkeluar_", id)); }},
    };
    for (const auto &k : kasus) {
        SCOPED_TRACE(k.nama);
        w->resize(1366, 768);
        ASSERT_NE(buka(id), nullptr);
        auto *mulai = control<QDateEdit>("tanggal_mulai_", id);
        click_to_focus(mulai, QPoint(4, mulai->height() / 2));
        ASSERT_TRUE(mulai->hasFocus());
        scan_code(kEan);
        QLabel *c = catatan_di(w.get());
        ASSERT_TRUE(QTest::qWaitFor([&] { return tampak(c = catatan_di(w.get())); }, 60000));
        EXPECT_TRUE(c->text().startsWith("Kode tidak diterima di sini")) << c->text().toStdString();
        k.pergi(*this);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !c->isVisibleTo(w.get()); }, 60000)) << "the note stayed";
    }
}
