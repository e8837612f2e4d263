// The till's keys as the platform delivers them: a picker's keys stay the picker's, and
// after a message the next scan still reaches the item input.
#include "kasir_driver.h"
#include "sale_fixture.h"

#include "data/schema_upgrade.h"
#include "link/print_qstring.h"
#include "support/platform_keys.h"
#include "support/private_cups.h"

#include <QCheckBox>

namespace {

class KunciKasir : public SaleFixture {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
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
        platform_type(kode, f);
        platform_click(Qt::Key_Return, f);
    }
    // A scanner at a steady pace into whatever has the keyboard, each key stamped with
    // its moment however late a busy machine delivers it; 0: one burst.
    void scanner_berjeda(const QString &code, int jeda_ms) {
        if (jeda_ms > 0) platform_strike(code + '\r', {static_cast<unsigned long>(jeda_ms)}, f);
        else scanner(code, f);
    }
    // The payment term chosen by keys from the field the customer's Enter leads to.
    void termin_dengan_tombol(int turun) {
        if (f->ekode_kas->hasFocus()) platform_click(Qt::Key_Return, f);  // the till's cash account
        ASSERT_TRUE(f->ebayar->hasFocus());
        for (int i = 0; i < turun; ++i) platform_click(Qt::Key_Down, f);
        platform_click(Qt::Key_Return, f);
        ASSERT_FALSE(f->ebayar->list_open());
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
        int picker_dibuka;    // pickers opened in all
    };
    const Kasus kasus[] = {
        {"F11", [this] { platform_click(Qt::Key_F11, f); }, "Tf_viewpelanggan", scan_barang, 1},
        // Esc shows the buyer on the sale again: the next Enter takes him, no picker.
        {"kode pelanggan tak dikenal", [this] { ketik_pelanggan("ZZ"); }, "Tf_viewpelanggan", enter, 1},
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return selesai && (lepas == k.picker_dibuka || !f); }, 60000))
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return dijawab && !f->VDialog1->shown(); }, 60000));
        EXPECT_EQ(pesan_tampil, QStringList{k.pesan});
        // The message's panel leaves the form a moment after the answer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f->VDialog1->current_panel(); }, 60000));

        scanner("899000222", f);
        EXPECT_EQ(sel(1, k_nama), pertama);
        EXPECT_EQ(sel(2, k_nama), "KOPI BUBUK 100G");
        EXPECT_TRUE(f->Edit1->hasFocus());
        EXPECT_EQ(one("select count(*) from penjualan"), "0");
        f->deleteLater();
        QTest::qWait(0);
    }
}

// The next customer's first scan comes while the till still asks whether to print (or
// still says a credit sale was stored): the scan is the new sale's, at any pace. The
// question's answer changes nothing, so the scan's first key answers it and the code
// with its Enter goes to the item input once the till is ready. A payment term chosen
// by Down, Down, Enter leaves the keyboard in its field, and a scan there is the
// sale's too.
// The next customer's first item, scanned while the save's message or print question
// still shows, waits for the cashier to answer it and then goes to the next sale.
TEST_F(KunciKasir, TheFirstScanAfterASaveOrATermChosenByKeysGoesToTheNextSale) {
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
    const QString disimpan = "Data telah disimpan\nTekan ENTER untuk melanjutkan transaksi";
    const QString cetak = "Cetak Struk Penjualan ??";
    struct Kasus {
        const char *nama;
        bool kredit;        // to P1 on "1 Minggu", the term chosen by keys
        QString saat;       // the message on the form when the next scan comes
        int jeda_ms;        // between the scanner's keys
        QStringList pesan;  // every message of the save, in order
    };
    const Kasus kasus[] = {
        {"tunai, scanner cepat", false, cetak, 0, {cetak}},
        {"tunai, scanner 40 ms", false, cetak, 40, {cetak}},
        {"kredit, scanner cepat", true, cetak, 0, {disimpan, cetak}},
        {"kredit, scanner 40 ms", true, cetak, 40, {disimpan, cetak}},
        // Scanned over the stored-sale message: the cashier answers it, and the print
        // question after it, before the scan's item goes to the next sale.
        {"kredit, scan saat pesan disimpan", true, disimpan, 30, {disimpan, cetak}},
    };
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.nama);
        buka();
        f->cprint_after_save->setChecked(true);
        scanner("899000111", f);
        ASSERT_EQ(sel(1, k_nama), "TEH CELUP 25S");
        if (k.kredit) {
            ketik_pelanggan("P1");
            ASSERT_EQ(f->enama->text(), "BUDI");
            termin_dengan_tombol(2);
            EXPECT_EQ(f->ebayar->text(), "1 Minggu");
            scanner_berjeda("899000222", k.jeda_ms);
            EXPECT_EQ(keadaan(), (QStringList{"TEH CELUP 25S x 1", "KOPI BUBUK 100G x 1", "pelanggan BUDI JL MAWAR"}));
            EXPECT_TRUE(f->Edit1->hasFocus());
        }
        const QString kode = f->ekode->text();

        KasirDriver kasir(&f);
        kasir.bayar = "20000";
        kasir.biarkan = {k.saat};
        bool discan = false, masih_terbuka = false;
        QTimer jaga;
        jaga.setInterval(10);
        QObject::connect(&jaga, &QTimer::timeout, [&] {
            if (pesan_terbuka() != k.saat) return;
            jaga.stop();
            QTimer::singleShot(0, [&] {
                scanner_berjeda("899000222", k.jeda_ms);
                // The scan answers no message: it waits for the cashier, who reads the
                // message and answers it with Enter a moment later.
                QTest::qWait(300);
                masih_terbuka = pesan_terbuka() == k.saat;
                discan = true;
                platform_click(Qt::Key_Return, f);
            });
        });
        jaga.start();
        platform_click(Qt::Key_F8, f);
        ASSERT_TRUE(QTest::qWaitFor([&] { return discan && f && !f->VDialog1->shown() && f->jual.baris[1].terpakai(); },
                                    60000))
            << kasir.pesan.join(" / ").toStdString();
        EXPECT_EQ(kasir.pesan, k.pesan);
        EXPECT_TRUE(masih_terbuka) << "the scan answered the message";
        EXPECT_EQ(one("select count(*) from itempenjualan where kode_barang='K01' and kode='" + kode + "'"),
                  k.kredit ? "1" : "0");
        EXPECT_EQ(one("select count(*) from penjualan where kode='" + kode + "'"), "1");
        const QString kode_berikut = f->ekode->text();
        EXPECT_NE(kode_berikut, kode);
        EXPECT_EQ(keadaan(), (QStringList{"KOPI BUBUK 100G x 1", "pelanggan  "}));
        EXPECT_TRUE(f->Edit1->hasFocus());
        EXPECT_EQ(f->Edit1->text(), "");

        // The next sale goes on from the scanned item and is stored with it.
        scanner("899000111", f);
        EXPECT_EQ(keadaan(), (QStringList{"KOPI BUBUK 100G x 1", "TEH CELUP 25S x 1", "pelanggan  "}));
        kasir.biarkan.clear();
        kasir.pesan.clear();
        platform_click(Qt::Key_F8, f);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode_berikut; }, 60000))
            << kasir.pesan.join(" / ").toStdString();
        EXPECT_EQ(one("select group_concat(concat_ws('|',kode_barang,qty) order by nourut separator ' / ') from "
                      "itempenjualan where kode='" + kode_berikut + "'"),
                  "K01|1.00 / T01|1.00");
        f->deleteLater();
        QTest::qWait(0);
    }
}
