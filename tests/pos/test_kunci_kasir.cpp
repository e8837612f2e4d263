// The till's keys as the platform delivers them: a picker's keys stay the picker's, and
// after a message the next scan still reaches the item input.
#include "sale_fixture.h"

#include "link/print_qstring.h"
#include "support/platform_keys.h"

namespace {

class KunciKasir : public SaleFixture {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(db().exec(
            "insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,kode_barcode,hpp,jenis) values "
            "('T01','TEH CELUP 25S','BOX',1,10000,20,5,'899000111',7000,'BARANG'),"
            "('K01','KOPI BUBUK 100G','PCS',1,2500,10,0,'899000222',1500,'BARANG'),"
            "('G01','GULA PASIR 1KG','PCS',1,15000,0,0,'899000333',12000,'BARANG')"));
        ASSERT_TRUE(db().exec(
            "insert into barang (kode,nama,satuan,isi,harga_toko,toko,kode_barcode,hpp,jenis,stok_by_ukuran_warna) "
            "values ('S01','KAOS POLOS','PCS',1,50000,10,'899000444',30000,'BARANG','True')"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values "
                              "('P1','BUDI','JL MAWAR','UMUM',0)"));
    }

    // The sale as the cashier sees it: its lines and its customer.
    QStringList keadaan() const {
        QStringList out;
        for (int r = 1; r < kJumlahBarisGrid && f->jual.baris[size_t(r)].terpakai(); ++r)
            out << sel(r, k_nama) + " x " + sel(r, k_qty);
        out << "pelanggan " + f->enama->text() + " " + f->ealamat->text();
        return out;
    }
    void klik_sel(int row, int col) {
        const QRect r = f->s1->visualRect(f->s1->model()->index(row, col));
        click_as_seen(f->s1->viewport(), QPoint(r.left() + 3, r.center().y()));
    }
    // The customer typed into its field after a click there, Enter from the keyboard.
    void ketik_pelanggan(const QString &kode) {
        click_as_seen(f->eno_member, QPoint(3, f->eno_member->height() / 2));
        for (const QChar c : kode) QTest::keyClick(keyboard_window(f), c.toLatin1());
        platform_click(Qt::Key_Return, f);
    }
    // What the till's message panel shows once it has slid into place, where the
    // person's next key or click answers it.
    QString pesan_terbuka() const {
        if (!f || !f->VDialog1->shown() || f->VDialog1->current_panel()->y() != f->VDialog1->Top) return {};
        return f->VDialog1->current_panel()->findChild<QPlainTextEdit *>("isi_pesan")->toPlainText();
    }
};

}  // namespace

TEST_F(KunciKasir, APickersEscIsItsOwnAndTheNextScanGoesOnWithTheSale) {
    enum Lalu { scan_barang, enter };
    struct Kasus {
        const char *nama;
        std::function<void()> buka;  // opens the picker from the till
        const char *picker;
        Lalu lalu;            // what the cashier does next
        int picker_dibuka;    // pickers opened in all: Enter in the customer field asks again
    };
    const Kasus kasus[] = {
        {"F11", [this] { platform_click(Qt::Key_F11, f); }, "Tf_viewpelanggan", scan_barang, 1},
        {"kode pelanggan tak dikenal", [this] { ketik_pelanggan("ZZ"); }, "Tf_viewpelanggan", enter, 2},
        {"F2", [this] { platform_click(Qt::Key_F2, f); }, "Tf_view_sales", scan_barang, 1},
        {"F7", [this] { platform_click(Qt::Key_F7, f); }, "Tf_view_barang_diskon", scan_barang, 1},
        {"ukuran dan warna", [this] { scanner("899000444", f); }, "Tf_view_ukuran_warna_stok", scan_barang, 1},
        {"F5 di QTY",
         [this] {
             klik_sel(1, k_qty);
             platform_click(Qt::Key_F5, f);
         },
         "Tf_dialog_lokasi_stok", enter, 1},
    };
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.nama);
        buka();
        scanner("899000111", f);
        ASSERT_EQ(sel(1, k_nama), "TEH CELUP 25S");
        ketik_pelanggan("P1");
        ASSERT_EQ(f->enama->text(), "BUDI");
        klik_sel(2, k_nama);
        ASSERT_TRUE(f->Edit1->hasFocus());

        // Each picker that opens is left with Esc; its release comes after it closed.
        QStringList dibuka;
        const QStringList sebelum = keadaan();
        int lepas = 0;
        QTimer jaga;
        QPointer<QWidget> terakhir;
        jaga.setInterval(10);
        QObject::connect(&jaga, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || !m->isVisible() || m == terakhir) return;
            terakhir = m;
            dibuka << m->metaObject()->className();
            press_closing_dialog(m, Qt::Key_Escape, [&] { ++lepas; });
        });
        jaga.start();

        // The cashier's next keys come once the Esc is released, or once whatever the
        // release opened waits for them.
        QStringList pesan_tampil;
        bool selesai = false;
        QTimer lalu;
        lalu.setInterval(10);
        QObject::connect(&lalu, &QTimer::timeout, [&] {
            const QString p = pesan_tampil.isEmpty() ? pesan_terbuka() : QString();
            if (lepas == 0 && p.isEmpty() && f) return;
            lalu.stop();
            if (!p.isEmpty()) pesan_tampil << p;
            if (k.lalu == scan_barang) scanner("899000222", f);
            else platform_click(Qt::Key_Return, f);
            selesai = true;
        });
        lalu.start();

        k.buka();
        ASSERT_TRUE(QTest::qWaitFor([&] { return selesai && (lepas == k.picker_dibuka || !f); }, 15000))
            << dibuka.join(", ").toStdString() << " / " << pesan_tampil.join(" | ").toStdString();
        jaga.stop();
        ASSERT_FALSE(dibuka.isEmpty());
        EXPECT_EQ(dibuka.first(), k.picker);
        EXPECT_EQ(dibuka.size(), k.picker_dibuka);
        EXPECT_EQ(pesan_tampil, QStringList());
        if (!f) {
            ADD_FAILURE() << "the till closed";
            continue;
        }
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(pesan_terbuka(), "");
        QStringList sesudah = keadaan();
        if (k.lalu == scan_barang) {
            EXPECT_EQ(sesudah.takeAt(1), "KOPI BUBUK 100G x 1");
        }
        EXPECT_EQ(sesudah, sebelum);
        EXPECT_EQ(one("select count(*) from penjualan"), "0");
        f->deleteLater();
        QTest::qWait(0);
    }
}

TEST_F(KunciKasir, AfterEveryMessageTheNextScanAddsItsItem) {
    struct Kasus {
        const char *nama;
        const char *barang;           // scanned before the message
        Qt::Key tombol;               // the key that brings the message
        const char *pesan;
        const char *jawab;            // the button the cashier's pointer clicks; empty: Enter
    };
    const Kasus kasus[] = {
        {"keluar, tidak", "899000111", Qt::Key_Escape, "KELUAR DARI FORM INI", "tombol_tidak"},
        {"tahan ditolak, klik Ok", "899000111", Qt::Key_F9,
         "Maaf, anda tidak diizinkan untuk menahan transaksi\nSilahkan hubungi administrator", "tombol_ya"},
        {"tahan ditolak, Enter", "899000111", Qt::Key_F9,
         "Maaf, anda tidak diizinkan untuk menahan transaksi\nSilahkan hubungi administrator", ""},
        {"stok tidak cukup", "899000333", Qt::Key_F8, "STOK GULA PASIR 1KG TIDAK MENCUKUPI PERMINTAAN", "tombol_ya"},
    };
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.nama);
        buka();
        scanner(k.barang, f);
        ASSERT_TRUE(f->jual.baris[1].terpakai());
        const QString pertama = sel(1, k_nama);

        QStringList pesan_tampil;
        bool dijawab = false;
        QTimer jaga;
        jaga.setInterval(10);
        QObject::connect(&jaga, &QTimer::timeout, [&] {
            const QString p = pesan_terbuka();
            if (p.isEmpty()) return;
            jaga.stop();
            pesan_tampil << p;
            // From its own turn: the answer ends the message's wait.
            QTimer::singleShot(0, [&, jawab = QString(k.jawab)] {
                if (jawab.isEmpty()) {
                    platform_click(Qt::Key_Return, f);
                } else {
                    auto *b = f->VDialog1->current_panel()->findChild<QPushButton *>(jawab);
                    click_as_seen(b, b->rect().center());
                }
                dijawab = true;
            });
        });
        jaga.start();
        platform_click(k.tombol, f);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dijawab && !f->VDialog1->shown(); }, 10000));
        EXPECT_EQ(pesan_tampil, QStringList{k.pesan});
        // The message's panel leaves the form a moment after the answer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f->VDialog1->current_panel(); }, 5000));

        scanner("899000222", f);
        EXPECT_EQ(sel(1, k_nama), pertama);
        EXPECT_EQ(sel(2, k_nama), "KOPI BUBUK 100G");
        EXPECT_TRUE(f->Edit1->hasFocus());
        EXPECT_EQ(one("select count(*) from penjualan"), "0");
        f->deleteLater();
        QTest::qWait(0);
    }
}
