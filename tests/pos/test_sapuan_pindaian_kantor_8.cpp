// The back office's dialogs swept control by control with a person's value in each: the
// date dialog of a list, a report's preview, the purchase form with a supplier and a
// line, and its supplier picker.
#include "sapuan_pindaian.h"

#include <QPrintPreviewDialog>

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
                               dilihat = qobject_cast<QPrintPreviewDialog *>(m) != nullptr;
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
