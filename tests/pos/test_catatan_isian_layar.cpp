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
#include "support/platform_keys.h"
#include "support/pointer_click.h"

#include <QDateEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>

namespace {

const QString kEan = "2012345678905";  // Kopi Bubuk

QLabel *catatan_di(QWidget *jendela) {
    return jendela->findChild<QLabel *>(kNamaCatatanIsian, Qt::FindDirectChildrenOnly);
}
bool tampak(QLabel *c) { return c && c->isVisible(); }
QRect di_layar(QWidget *w) { return w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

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
// ...??", and the cashier scans a code while it asks. The note naming the code stands
// on the tender beside the question, not over its text; No takes the question and the
// note away, and nothing is stored.
TEST_F(CatatanLayar, AScanWhileTheTenderAsksLeavesItsNoteBesideTheQuestion) {
    ASSERT_NE(buka("f_transaksi_penjualan_toko"), nullptr);
    bool ditanya = false;
    QRect teks_pesan, kotak_pesan, catatan_tampak;
    QString isi_catatan;
    bool hilang_dengan_pesan = false;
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
                QLabel *c = catatan_di(&t);
                ASSERT_TRUE(QTest::qWaitFor([&] { return tampak(c = catatan_di(&t)); }, 60000))
                    << "no note on the tender";
                isi_catatan = c->text();
                catatan_tampak = di_layar(c);
                kotak_pesan = di_layar(box);
                teks_pesan = di_layar(box->findChild<QLabel *>("qt_msgbox_label"));
                if (qEnvironmentVariableIsSet("GAMBAR")) {
                    QPixmap p = t.grab();
                    QPainter g(&p);
                    g.drawPixmap(t.mapFromGlobal(box->frameGeometry().topLeft()), box->grab());
                    g.end();
                    p.save("/tmp/catatan_tender.png");
                }
                click_as_seen(box->button(QMessageBox::No), box->button(QMessageBox::No)->rect().center());
                hilang_dengan_pesan = QTest::qWaitFor([&] { return !tampak(c); }, 2000);
            });
            jaga.start();
            type_as_person("1000");
            press_as_person(Qt::Key_Return);
            (void)QTest::qWaitFor([&] { return ditanya && QApplication::activeModalWidget() == &t; }, 5000);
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
    EXPECT_TRUE(isi_catatan.startsWith("Kode tidak diterima di sini")) << isi_catatan.toStdString();
    EXPECT_FALSE(teks_pesan.isEmpty());
    EXPECT_FALSE(catatan_tampak.intersects(teks_pesan)) << "the note covers the question's text";
    EXPECT_FALSE(catatan_tampak.intersects(kotak_pesan)) << "the note hides under the question";
    EXPECT_TRUE(hilang_dengan_pesan) << "the note stayed after the question was answered";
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
