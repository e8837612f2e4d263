// An answer is a key struck on its own. A run of characters ended by Enter, a code the
// shop knows or one it does not, at a fast scanner's 5 ms or a loaded one's 44-62 ms,
// answers no question, presses no button of a box and picks no row its text does not
// name; the person's own Esc and Enter then answer as always. And a scan taken back
// leaves a total's field or a price's margin as it stood: what is saved is what was
// typed. Keys come from timers at their moments into whatever has the focus; what was
// stored is read back.
#include "jawaban_sendiri.h"

#include "pos/u_dialog_lokasi_stok.h"

namespace {

class JawabanSendiri : public PindaianLayar {
protected:
    // Strikes the runs while a question of d is up, noting after each what the panel
    // shows and which button has the keys; then the person's key answers it.
    QStringList runs_lalu_jawab(TVDialog *d, const QList<Lari> &runs, Qt::Key jawab, const std::function<void()> &buka,
                                QString *tanya) {
        QStringList masih;
        bool selesai = false;
        QTimer jaga;
        jaga.setInterval(10);
        QObject::connect(&jaga, &QTimer::timeout, [&] {
            const QString t = teks_panel(d);
            if (t.isEmpty() || !tanya->isEmpty()) return;
            *tanya = t;
            QTimer::singleShot(0, [&] {
                // The keys go to the window that has the keyboard: the question's own.
                keyboard_window(d->current_panel());
                EXPECT_EQ(fokus_nama(), "tombol_ya");
                for (const Lari &r : runs) {
                    r.pukul();
                    keys_settle();
                    masih << QString(r.nama) + ": " + teks_panel(d) + " @" + fokus_nama();
                }
                press_as_person(jawab);
                selesai = true;
            });
        });
        jaga.start();
        buka();
        EXPECT_TRUE(QTest::qWaitFor([&] { return selesai && teks_panel(d) != *tanya; }, 60000));
        return masih;
    }
};

}  // namespace

// The sales list's "Apakah anda yakin ingin menghapus data [...]??": every run leaves
// it up with Yes focused and the sale kept; Esc says No; asked again, the runs again
// answer nothing and the person's Enter deletes the sale.
TEST_F(JawabanSendiri, NoRunAnswersTheSalesListsDeleteQuestion) {
    QString jual;
    di_kasir([&](Tf_tambah_penjualan *f) {
        f->tglpo->setDate(QDate::currentDate());
        kas_kp(f);
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        jual = f8_lunas(f);
    });
    const auto ada_jual = [&] { return satu("select count(*) from penjualan where kode=\"" + jual + "\""); };
    ASSERT_EQ(ada_jual(), "1");
    const QString id = "f_transaksi_penjualan_toko";
    ASSERT_NE(buka(id), nullptr);
    answerer.stop();
    for (const Qt::Key jawab : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(jawab == Qt::Key_Escape ? "Esc" : "Enter");
        click_row(id, "kode", jual);
        QString tanya;
        const QStringList masih = runs_lalu_jawab(w->VDialog1, semua_run(), jawab,
                                                  [&] { click(control<QWidget>("bhapus_", id)); }, &tanya);
        EXPECT_TRUE(tanya.startsWith("Apakah anda yakin ingin menghapus data [" + jual)) << tanya.toStdString();
        EXPECT_EQ(masih, tetap(semua_run(), tanya + " @tombol_ya"));
        answerer.start();
        if (jawab == Qt::Key_Escape) {
            QTest::qWait(300);
            EXPECT_EQ(ada_jual(), "1");
            EXPECT_EQ(baris_jual(jual), "A1|1.00");
            answerer.stop();
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return ada_jual() == "0"; }, 60000));
        }
    }
}

// The till's "KELUAR DARI FORM INI" over an unsaved sale: no run of a code nobody knows
// leaves the till (before, its Enter said Yes at a loaded scanner's pace), Esc
// keeps it with its line; asked again, the person's Enter leaves it, storing nothing.
TEST_F(JawabanSendiri, NoRunLeavesTheTillAtItsExitQuestion) {
    QStringList lain;
    buka_kasir([&](Tf_tambah_penjualan *f) {
        QPointer<Tf_tambah_penjualan> form(f);
        // What the till says of the codes the fast runs left waiting is answered with
        // Enter; the exit question is the test's.
        QTimer jawab_lain;
        jawab_lain.setInterval(10);
        QObject::connect(&jawab_lain, &QTimer::timeout, [&, dijawab = QPointer<ClickPanel>()]() mutable {
            if (!form) return;
            const QString p = pesan_kasir(form);
            if (p.isEmpty() || p == "KELUAR DARI FORM INI" || form->VDialog1->current_panel() == dijawab) return;
            dijawab = form->VDialog1->current_panel();
            lain << p;
            QTimer::singleShot(0, [form] {
                if (form) tekan(form, Qt::Key_Return);
            });
        });
        jawab_lain.start();
        kas_kp(f);
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        for (const Qt::Key jawab : {Qt::Key_Escape, Qt::Key_Return}) {
            SCOPED_TRACE(jawab == Qt::Key_Escape ? "Esc" : "Enter");
            click_to_focus(f->Edit1, f->Edit1->rect().center());
            QString tanya;
            // A known code over the question waits for the sale: those are another test's.
            const QList<Lari> runs = run_asing();
            const QStringList masih =
                runs_lalu_jawab(f->VDialog1, runs, jawab, [&] { press_as_person(Qt::Key_Escape); }, &tanya);
            EXPECT_EQ(tanya, "KELUAR DARI FORM INI");
            EXPECT_EQ(masih, tetap(runs, tanya + " @tombol_ya"));
            if (jawab == Qt::Key_Escape) {
                QTest::qWait(300);
                ASSERT_TRUE(form && form->isVisible()) << "a run left the till";
                EXPECT_EQ(barang(f).value(0), "Sabun Mandi");
                kode_menunggu_selesai(f);
            } else {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !form || !form->isVisible(); }, 60000));
            }
        }
    });
    EXPECT_EQ(satu("select count(*) from penjualan where kode<>\"J-1\""), "0");
    for (const QString &p : lain) EXPECT_TRUE(p.contains(kAsing)) << p.toStdString();
}

// The item editor's "Batalkan Input/Edit data  ??" message box: no run presses its
// buttons; Esc keeps the editor; asked again, the person's Enter (Yes) leaves it.
TEST_F(JawabanSendiri, NoRunPressesAMessageBoxsButtons) {
    ASSERT_NE(buka("f_data_barang"), nullptr);
    answerer.stop();
    QStringList masih;
    bool tetap_terbuka = false;
    with_form<Tf_input_barang>("btambah_", "f_data_barang", [&](Tf_input_barang &f) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
        type_into(f.DBEdit1, "BATAL1");
        click_to_focus(f.DBEdit2, f.DBEdit2->rect().center());
        type_as_person("Teh Hijau");
        for (const Qt::Key jawab : {Qt::Key_Escape, Qt::Key_Return}) {
            QPointer<QMessageBox> kotak;
            bool selesai = false;
            QTimer jaga;
            jaga.setInterval(10);
            QObject::connect(&jaga, &QTimer::timeout, [&] {
                auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!b || kotak) return;
                kotak = b;
                QTimer::singleShot(0, [&] {
                    for (const Lari &r : semua_run()) {
                        r.pukul();
                        keys_settle();
                        masih << QString(r.nama) + ": " + (kotak && kotak->isVisible() ? kotak->text() : QString());
                    }
                    press_as_person(jawab);
                    selesai = true;
                });
            });
            jaga.start();
            click_to_focus(f.DBEdit2, f.DBEdit2->rect().center());
            press_as_person(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return selesai && (!kotak || !kotak->isVisible()); }, 60000));
            if (jawab == Qt::Key_Escape) {
                QTest::qWait(200);
                tetap_terbuka = f.isVisible();
                EXPECT_EQ(f.DBEdit2->text(), "Teh Hijau");
            }
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
    });
    answerer.start();
    QStringList harap;
    for (int i = 0; i < 2; ++i)
        for (const Lari &r : semua_run()) harap << QString(r.nama) + ": Batalkan Input/Edit data  ??";
    EXPECT_EQ(masih, harap) << "a run pressed a button of the box";
    EXPECT_TRUE(tetap_terbuka) << "Esc closed the editor";
    EXPECT_EQ(satu("select count(*) from barang where kode=\"BATAL1\""), "0");
}

// The stock-location picker (F5 on QTY) stays on its first row through every run, and
// picks nothing; Down and Enter take GUDANG. A quick "ANG" and Enter in PEMBAYARAN's
// open list still picks ANGSURAN.
TEST_F(JawabanSendiri, NoRunPicksARowItsTextDoesNotName) {
    di_kasir([&](Tf_tambah_penjualan *f) {
        kas_kp(f);
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        // A quick hand's "ANG" and Enter in PEMBAYARAN's open list names ANGSURAN.
        click_as_seen(f->ebayar, QPoint(4, f->ebayar->height() / 2));
        ASSERT_TRUE(f->ebayar->hasFocus());
        press_as_person(Qt::Key_Down);
        ASSERT_TRUE(f->ebayar->list_open());
        tangan_cepat("ANG", {41, 54, 39});
        keys_settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f->ebayar->list_open(); }, 60000));
        EXPECT_EQ(f->ebayar->text(), "ANGSURAN");
        f->ebayar->set_item_index(0);
        QStringList saat;
        bool dilihat = false;
        {
            QTimer jaga;
            jaga.setInterval(10);
            QPointer<Tf_dialog_lokasi_stok> sudah;
            QObject::connect(&jaga, &QTimer::timeout, [&] {
                auto *p = qobject_cast<Tf_dialog_lokasi_stok *>(QApplication::activeModalWidget());
                if (!p || p == sudah || !p->isVisible()) return;
                sudah = p;
                QTimer::singleShot(0, [&, p = QPointer<Tf_dialog_lokasi_stok>(p)] {
                    dilihat = true;
                    if (!QTest::qWaitFor([&] { return !p || p->DBGrid1->hasFocus(); }, 60000) || !p) {
                        ADD_FAILURE() << "the picker's list never took the keys";
                        if (p) p->reject();
                        return;
                    }
                    for (const Lari &r : semua_run()) {
                        r.pukul();
                        keys_settle();
                        saat << QString(r.nama) + ": " +
                                    (p && p->isVisible() ? QString("@%1 '%2'").arg(p->DBGrid1->currentIndex().row()).arg(p->pilih_lokasi)
                                                         : QString("closed"));
                    }
                    press_as_person(Qt::Key_Down);
                    press_as_person(Qt::Key_Return);
                });
            });
            jaga.start();
            klik_sel(f, 1, k_qty);
            keyboard_window(f);
            press_as_person(Qt::Key_F5);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->jual.baris[1].lokasistok == "gudang"; }, 60000));
        }
        EXPECT_TRUE(dilihat);
        QStringList harap;
        for (const Lari &r : semua_run()) harap << QString(r.nama) + ": @0 ''";
        EXPECT_EQ(saat, harap) << "a run picked a location";
        // The scans over the picker were items for the sale, taken once it closed.
        kode_menunggu_selesai(f);
        EXPECT_EQ(barang(f).mid(0, 2), (QStringList{"Sabun Mandi", "Kopi Bubuk"}));

        f->ebayar->set_item_index(0);
    });
}

// A sale of 37,000 with 5,000 typed in DISC. Rp and the cursor in DISC. %: Kopi Bubuk
// scanned there at each pace goes on the sale and the discount stays 5,000 of the new
// subtotal; F8 stores 5,000 as typed.
TEST_F(JawabanSendiri, AScanInDiscPercentKeepsTheRupiahDiscountTyped) {
    di_kasir([&](Tf_tambah_penjualan *f) {
        kas_kp(f);
        type_as_person("7*8990001");
        press_as_person(Qt::Key_Return);
        scan_code(kEan);
        ASSERT_TRUE(ada(f, {"Sabun Mandi", "Kopi Bubuk"}));
        ASSERT_EQ(f->esubtotal->text(), "37,000");
        click_to_focus(f->ejumdiskon, f->ejumdiskon->rect().center());
        press_as_person(Qt::Key_A, Qt::ControlModifier);
        type_as_person("5000");
        ASSERT_EQ(f->epdiskon->text(), "13.51");
        const QStringList subtotal = {"39,000", "41,000"};
        for (qsizetype i = 0; i < 2; ++i) {
            const Lari &r = semua_run()[i];
            SCOPED_TRACE(r.nama);
            click_to_focus(f->epdiskon, f->epdiskon->rect().center());
            r.pukul();
            keys_settle();
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->esubtotal->text() == subtotal[i]; }, 60000))
                << f->esubtotal->text().toStdString();
            EXPECT_EQ(strip_thousand_separators(f->ejumdiskon->text()), "5000");
            EXPECT_EQ(f->jual.pemicu_diskon_global, "2");
        }
        // 35,000 + 3 x 2,000 less 5,000.
        EXPECT_EQ(f->egrandtotal->text(), "36,000");
        const QString kode = f8_lunas(f);
        EXPECT_EQ(satu("select concat(subtotal,'|',diskon_rupiah) from penjualan where kode=\"" + kode + "\""),
                  "41000.00|5000.00");
    });
}

// An item of cost 270,000 given the price 300,000: a scan into its shop margin at each
// pace leaves the margin and the price as they were; F8 stores the price as typed.
TEST_F(JawabanSendiri, AScanInTheMarginKeepsThePriceTyped) {
    exec("insert into barang (kode,nama,satuan,satuanbeli,isi,hpp,harga_toko,toko,jenis) values "
         "(\"M1\",\"Minyak Goreng\",\"PCS\",\"PCS\",1,270000,290000,5,\"BARANG\")");
    const QString id = "f_data_barang";
    ASSERT_NE(buka(id), nullptr);
    click_row(id, "kode", "M1");
    answerer.stop();
    QStringList saat;
    bool dibuka = false;
    ModalDriver kotak;
    with_form<Tf_input_barang>("bedit_", id, [&](Tf_input_barang &f) {
        dibuka = true;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
        click_to_focus(f.DBEdit6, f.DBEdit6->rect().center());
        press_as_person(Qt::Key_A, Qt::ControlModifier);
        type_as_person("300000");
        QTabBar *bar = f.PageControl1->tabBar();
        click_as_seen(bar, bar->tabRect(1).center());
        auto *harga = f.findChild<QLineEdit *>("DBEdit10");
        auto *margin = f.findChild<QLineEdit *>("DBEdit16");
        ASSERT_TRUE(QTest::qWaitFor([&] { return margin->isVisible(); }, 60000));
        ASSERT_EQ(margin->text(), "11.11");
        click_to_focus(margin, margin->rect().center());
        for (const Lari &r : semua_run().mid(0, 2)) {
            r.pukul();
            keys_settle();
            saat << QString(r.nama) + ": " + margin->text() + " " + strip_thousand_separators(harga->text()) + " " +
                        (margin->hasFocus() ? "fokus" : "lepas");
        }
        press_as_person(Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
    });
    answerer.start();
    EXPECT_TRUE(dibuka);
    EXPECT_EQ(saat, (QStringList{"known EAN-13, 5 ms: 11.11 300000 fokus", "known EAN-13, 44-62 ms: 11.11 300000 fokus"}));
    EXPECT_EQ(satu("select concat(hpp,'|',harga_toko,'|',margin_toko) from barang where kode=\"M1\""),
              "270000.00|300000.00|11.11");
}
