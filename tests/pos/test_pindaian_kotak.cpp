// A code scanned at the till while a box over the main window waits for the cashier: the
// box of a search the database server could not answer, and the pick list's box of a
// search that found nothing. A 40 ms scanner on a loaded desktop (keys 44-62 ms apart,
// Enter 48 ms after) struck at it leaves the box up and unanswered; the cashier closes
// it with a click on Ok or with Enter, and the scanned item goes on the sale once. F8
// stores it.
#include "pindaian_layar.h"

#include "base/db.h"

#include <QTcpServer>

namespace {

class PindaianKotak : public PindaianLayar {
protected:
    // The main window's connection pointed at a port where nothing listens, as when the
    // server stops: every reconnect fails. The connection it had comes back with pulih.
    void server_berhenti() {
        asli_ = w->ZConnection1.params();
        QTcpServer kosong;
        ASSERT_TRUE(kosong.listen(QHostAddress::LocalHost));
        DbParams p = asli_;
        p.host = "127.0.0.1";
        p.port = kosong.serverPort();
        p.connect_timeout_s = 2;
        kosong.close();
        EXPECT_FALSE(w->ZConnection1.connect(p));
    }
    void server_pulih() { EXPECT_TRUE(w->ZConnection1.connect(asli_)); }
    DbParams asli_;
};

// How many Kopi Bubuk the sale on the till holds.
double qty_kopi(Tf_tambah_penjualan *f) {
    double n = 0;
    for (int r = 1; r < f->s1->model()->rowCount(); ++r)
        if (f->s1->model()->index(r, k_nama).data().toString() == "Kopi Bubuk")
            n += strip_thousand_separators(f->s1->model()->index(r, k_qty).data().toString()).toDouble();
    return n;
}

}  // namespace

TEST_F(PindaianKotak, AScanStruckAtABoxOverTheTillGoesOnTheSaleOnceTheBoxIsClosed) {
    struct Kasus {
        const char *nama;
        QString teks;  // what the box says
        // Brings the box up from the till's item input; pindai runs while it is up.
        std::function<void(Tf_tambah_penjualan *)> buka;
        std::function<void()> sebelum_pindai;  // done while the box is up, before the scan
        // After the box closed: what the cashier still closes for the code to go on.
        std::function<void(Tf_tambah_penjualan *)> sesudah;
    };
    const auto cari_nama = [](Tf_tambah_penjualan *f) {
        click_to_focus(f->Edit1, f->Edit1->rect().center());
        type_as_person("Kopi");
        press_as_person(Qt::Key_Return);
    };
    const Kasus kasus[] = {
        {"the database server out of reach",
         "Server database tidak dapat dihubungi. Periksa server database dan jaringannya, lalu ulangi kembali.",
         [&](Tf_tambah_penjualan *f) {
             server_berhenti();
             cari_nama(f);
         },
         [&] { server_pulih(); },
         {}},
        {"the pick list's search finding nothing", "Maaf, tidak ada data yang ditemukan",
         [](Tf_tambah_penjualan *f) {
             click_to_focus(f->Edit1, f->Edit1->rect().center());
             type_as_person("Ma");
             press_as_person(Qt::Key_Return);
             ASSERT_TRUE(QTest::qWaitFor([&] { return f->panel_pilih_barang != nullptr; }, 60000));
             auto *cari = f->panel_pilih_barang->findChild<QLineEdit *>("ecari_view_f_tambah_penjualan");
             ASSERT_NE(cari, nullptr);
             click_to_focus(cari, cari->rect().center());
             type_as_person("ZZZ");
             press_as_person(Qt::Key_Return);
         },
         {},
         // The code waits, named under the total, for the pick list: the cashier leaves
         // it with Esc.
         [](Tf_tambah_penjualan *f) {
             EXPECT_EQ(tanda(f), "Kode " + kEan + " menunggu");
             EXPECT_EQ(qty_kopi(f), 0);
             ASSERT_TRUE(f->panel_pilih_barang);
             tekan(f, Qt::Key_Escape);
             EXPECT_TRUE(QTest::qWaitFor([&] { return !f->panel_pilih_barang; }, 60000)) << "Esc left the list up";
         }},
    };
    struct Tutup {
        const char *nama;
        std::function<void(QMessageBox *)> tutup;
    };
    const Tutup tutup[] = {
        {"a click on Ok",
         [](QMessageBox *b) {
             QAbstractButton *ok = b->button(QMessageBox::Ok);
             ASSERT_NE(ok, nullptr);
             click_as_seen(ok, ok->rect().center());
         }},
        {"Enter", [](QMessageBox *) { press_as_person(Qt::Key_Return); }},
    };
    answerer.stop();
    di_kasir([&](Tf_tambah_penjualan *f) {
        for (const Kasus &k : kasus)
            for (const Tutup &t : tutup) {
                SCOPED_TRACE(std::string(k.nama) + ", closed by " + t.nama);
                kas_kp(f);
                QString saat;  // what was up once the scan was struck
                double kopi_saat = -1;
                bool ditutup = false;
                QPointer<QMessageBox> kotak;
                QTimer jaga;
                jaga.setInterval(10);
                QObject::connect(&jaga, &QTimer::timeout, [&] {
                    auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                    if (!b || !b->isVisible() || kotak) return;
                    kotak = b;
                    jaga.stop();
                    QTimer::singleShot(0, [&] {
                        if (k.sebelum_pindai) k.sebelum_pindai();
                        keyboard_window(kotak);
                        pindai_nyata(kNyata[3], kEan);
                        keys_settle();
                        // A person reads the box a moment after the scan.
                        QTest::qWait(300);
                        saat = kotak && kotak->isVisible() ? kotak->text() : QString("no box");
                        kopi_saat = qty_kopi(f);
                        if (kotak) t.tutup(kotak);
                        ditutup = true;
                    });
                });
                jaga.start();
                k.buka(f);
                ASSERT_TRUE(QTest::qWaitFor([&] { return ditutup && (!kotak || !kotak->isVisible()); }, 60000))
                    << "the box did not come or did not close";
                EXPECT_EQ(saat, k.teks) << "the scan answered the box";
                EXPECT_EQ(kopi_saat, 0) << "the item went on while the box was up";
                if (k.sesudah) k.sesudah(f);
                keyboard_window(f);
                EXPECT_TRUE(QTest::qWaitFor([&] { return qty_kopi(f) == 1; }, 60000))
                    << "lines: " << barang(f).join(", ").toStdString() << "; under the total: " << tanda(f).toStdString();
                // Once: nothing more waits to go on.
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return pindaian_di_kotak() == 0 && !request_pending() && tanda(f).isEmpty(); }, 60000));
                EXPECT_EQ(qty_kopi(f), 1);
                EXPECT_EQ(barang(f), QStringList{"Kopi Bubuk"});
                answerer.start();
                EXPECT_EQ(baris_jual(f8_lunas(f)), "K1|1.00");
                answerer.stop();
            }
    });
    answerer.start();
}
