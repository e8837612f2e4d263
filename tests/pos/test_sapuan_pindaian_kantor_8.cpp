// The back office's dialogs swept control by control with a person's value in each: the
// date dialog of a list, a report's preview, the purchase form with a supplier and a
// line, and its supplier picker.
#include "sapuan_pindaian.h"

#include "windows/u_pratinjau.h"

TEST_F(SapuanKantor, TheDateDialogAndAReportPreviewGiveAScanBackWhole) {
    const QString id = "f_transaksi_pengeluaran";
    ASSERT_NE(buka(id), nullptr);
    auto *periode = page(id)->findChild<QAction *>("menu_tampilan_periode_" + id);
    ASSERT_NE(periode, nullptr) << "no By Periode entry";
    bool tanggal = false;
    EXPECT_TRUE(di_jendela([&] { periode->trigger(); },
                           [&](QWidget *m) {
                               tanggal = qobject_cast<Tf_dialog_tanggal *>(m) != nullptr;
                               tanpa_orang_ = true;
                               sapu_jendela_terisi(m, "date dialog");
                               tanpa_orang_ = false;
                           }))
        << "the date dialog did not open";
    EXPECT_TRUE(tanggal);

    const QString lap = "f_laporan_kas";
    ASSERT_NE(buka(lap), nullptr);
    auto *pratinjau = control<FlatButton>("bpreview_", lap);
    ASSERT_NE(pratinjau, nullptr) << "no Preview on " << lap.toStdString();
    bool dilihat = false;
    EXPECT_TRUE(di_jendela([&] { click(pratinjau); },
                           [&](QWidget *m) {
                               dilihat = qobject_cast<Tf_pratinjau *>(m) != nullptr;
                               sapu_jendela_terisi(m, "report preview");
                           }))
        << "the preview did not open";
    EXPECT_TRUE(dilihat);
    EXPECT_GT(pindaian, 0);
}

TEST_F(SapuanKantor, ThePurchaseFormFilledAndItsSupplierPickerGiveAScanBackWhole) {
    exec("insert into supplier (kode,nama,alamat,saldo_piutang) values (\"S2\",\"CV Makmur\",\"Jl. Pasar\",0)");
    const QString id = "f_transaksi_pembelian";
    ASSERT_NE(buka(id), nullptr);
    bool dipilih = false, terisi = false;
    const bool terbuka = di_jendela([&] { click(control<FlatButton>("btambah_", id)); }, [&](QWidget *m) {
        auto *f = qobject_cast<Tf_tambah_pembelian *>(m);
        ASSERT_NE(f, nullptr) << nama_kontrol(m).toStdString();
        // "CV" names both suppliers: Enter opens the picker.
        click_to_focus(f->ekodep, f->ekodep->rect().center());
        type_as_person("CV");
        dipilih = di_jendela([] { press_as_person(Qt::Key_Return); },
                             [&](QWidget *p) { sapu_jendela_terisi(p, "purchase supplier picker"); });
        EXPECT_EQ(f->ekodep->text(), "CV") << "the picker picked a supplier";
        click_to_focus(f->ekodep, f->ekodep->rect().center());
        press_as_person(Qt::Key_A, Qt::ControlModifier);
        type_as_person("S1");
        press_as_person(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->lnama->text() == "CV Sumber"; }, 60000));
        // A line: the item's code and Enter, 3 and Enter.
        const QRect sel = f->s1->visualRect(f->s1->model()->index(1, 0));
        click_to_focus(f->s1->viewport(), QPoint(sel.left() + 4, sel.center().y()));
        type_as_person("A1");
        press_as_person(Qt::Key_Return);
        type_as_person("3");
        press_as_person(Qt::Key_Return);
        keys_settle();
        terisi = QTest::qWaitFor(
            [&] {
                for (int k = 0; k < f->s1->columnCount(); ++k)
                    if (f->s1->item(1, k) && f->s1->item(1, k)->text() == "Sabun Mandi") return true;
                return false;
            },
            60000);
        const QRect qty = f->s1->visualRect(f->s1->model()->index(1, 2));
        click_to_focus(f->s1->viewport(), QPoint(qty.left() + 4, qty.center().y()));
        sapu_jendela_terisi(m, "purchase form with a line");
    });
    EXPECT_TRUE(terbuka) << "Tambah opened no purchase form";
    EXPECT_TRUE(dipilih) << "the supplier picker did not open";
    EXPECT_TRUE(terisi) << "the line did not take A1, Sabun Mandi";
    EXPECT_EQ(satu("select count(*) from pembelian"), "0");
}

// The purchase form's payment list, opened by its arrow, and its item search, opened by a
// barcode two items carry: a scan at every pace picks no term, no item for the line, and
// leaves the search open.
TEST_F(SapuanKantor, ThePurchasePaymentListAndItemSearchPickNothingOnAScan) {
    exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis,kode_barcode) values "
         "(\"A2\",\"Sabun Mandi Isi 3\",\"PACK\",1,2800,3500,4,\"BARANG\",\"8990001\")");
    const QString id = "f_transaksi_pembelian";
    ASSERT_NE(buka(id), nullptr);
    bool dicari = false, didaftar = false;
    const bool terbuka = di_jendela([&] { click(control<FlatButton>("btambah_", id)); }, [&](QWidget *m) {
        auto *f = qobject_cast<Tf_tambah_pembelian *>(m);
        ASSERT_NE(f, nullptr) << nama_kontrol(m).toStdString();
        click_to_focus(f->ekodep, f->ekodep->rect().center());
        type_as_person("S1");
        press_as_person(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->lnama->text() == "CV Sumber"; }, 60000));

        // The payment list opened by its arrow: the term stays as it was.
        const QString bayar = f->ebayar->text();
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        click_to_focus(f->ebayar->tombol_turun(), f->ebayar->tombol_turun()->rect().center());
        didaftar = QTest::qWaitFor([&] { return f->ebayar->list_open(); }, 60000);
        for (const KodePindai &p : kode_kantor()) {
            if (!f->ebayar->list_open()) break;
            SCOPED_TRACE(p.pemindai.nama + ", " + p.kode.toStdString());
            keyboard_window(f);
            const QString fokus = QApplication::focusWidget() ? nama_kontrol(QApplication::focusWidget()) : "none";
            p.pemindai.pindai(p.kode, kPersonGap);
            keys_settle();
            EXPECT_EQ(f->ebayar->text(), bayar) << "keys into " << fokus.toStdString();
        }
        // The arrow again closes it.
        if (f->ebayar->list_open())
            click_to_focus(f->ebayar->tombol_turun(), f->ebayar->tombol_turun()->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f->ebayar->list_open(); }, 60000)) << "the arrow left the list open";
        EXPECT_EQ(f->ebayar->text(), bayar);

        // The barcode of A1 and A2 in the item cell: the search panel lists both.
        const QRect sel = f->s1->visualRect(f->s1->model()->index(1, 0));
        click_to_focus(f->s1->viewport(), QPoint(sel.left() + 4, sel.center().y()));
        type_as_person("8990001");
        press_as_person(Qt::Key_Return);
        QFrame *panel = nullptr;
        dicari = QTest::qWaitFor(
            [&] {
                panel = f->findChild<QFrame *>("panel_view_f_tambah_pembelian");
                return panel && panel->isVisible();
            },
            60000);
        if (!dicari) return;
        sapu_terisi(m, panel, "purchase item search");
        EXPECT_TRUE(panel->isVisible()) << "a scan closed the search";
        for (int k = 0; k < f->s1->columnCount(); ++k)
            EXPECT_FALSE(f->s1->item(1, k) && f->s1->item(1, k)->text().startsWith("Sabun Mandi"))
                << "a scan picked an item for the line";
    });
    EXPECT_TRUE(terbuka) << "Tambah opened no purchase form";
    EXPECT_TRUE(didaftar) << "the payment list did not open";
    EXPECT_TRUE(dicari) << "the item search did not open";
    EXPECT_EQ(satu("select count(*) from pembelian"), "0");
}

// The login, opened from its menu entry over the session: its type, its rows and their
// OK each given what a person types, then the scans; the user stays logged in as he
// was. Its user and password fields take codes as typed (a card's number).
TEST_F(SapuanKantor, TheLoginGivesAScanBackWhole) {
    click(w->menu_koneksi());
    TSettingKoneksi &login = *w->setting_koneksi;
    ASSERT_TRUE(QTest::qWaitFor([&] { return login.built() && login.panel_localhost->isVisible(); }, 60000));
    // A login's Enter is its answer: a person's digits and Enter log in as typed.
    tanpa_orang_ = true;
    for (QWidget *bagian : std::initializer_list<QWidget *>{login.radioGroupPilihKoneksi.data(), login.panel_localhost.data(),
                                                              login.panel_jaringan.data()})
        if (bagian && bagian->isVisible()) sapu_terisi(w.get(), bagian, "login " + bagian->objectName());
    tanpa_orang_ = false;
    EXPECT_TRUE(sudah_login);
    EXPECT_EQ(w->user(), "MASTER");
    EXPECT_GT(pindaian, 0);
}
