// The till read as the cashier sees it on a 1366x768 screen, with the main window
// maximised and at the size it opens with: every column title and a line with a long
// name and the largest everyday amounts show whole, so do a customer's name and
// address in the header, and the payment term's drop-down button takes a click over
// its whole face; a sale past a billion reads whole on the big display, in its line
// and in the hints under the input. The next sale in the open till is drawn as the
// first was.
#include "kasir_driver.h"
#include "tangan_kasir.h"

#include "app/flat_panel.h"
#include "data/run_request.h"
#include "pos/grid_penjualan.h"
#include "pos/u_pengembalian_uang.h"
#include "pos/u_tambah_penjualan.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"
#include "support/offscreen_screens.h"
#include "support/screen_check.h"

#include <QMessageBox>
#include <QScrollBar>
#include <QTableView>
#include <functional>

static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

class GridTerbaca : public LoggedInWindow, public ::testing::WithParamInterface<bool> {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        // A name of 30 characters and the column's largest price.
        exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,kode_barcode) values "
             "('P30','KOPI SUSU GULA AREN BOTOL 1 LT','BOTOL',1,99999999.99,5,'899000330'),"
             "('P31','KOPI SUSU GULA AREN BOTOL 2 LT','BOTOL',1,99999999.99,50,'899000331')");
        // One whose line discount the cashier types.
        exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,nol_price_diskon) values "
             "('P32','KOPI SUSU GULA AREN BOTOL 3 LT','BOTOL',1,99999999.99,50,'True')");
        // A customer's name and address as long as they come in a shop's list.
        exec("insert into pelanggan (kode,nama,alamat,max_piutang) values "
             "('A-0001','CV SUMBER REJEKI MAKMUR SENTOSA','JL. RAYA PASAR MINGGU NO. 123 JAKARTA SELATAN',0)");
    }

    // Opens the till from the shop sales page's Tambah, maximised or as the window
    // opens, and works it with act; whether it was worked.
    bool di_kasir(const std::function<void(Tf_tambah_penjualan *)> &act) {
        start_as("MASTER");
        if (GetParam()) w->showMaximized();
        auto *tambah = open_page_control<FlatButton>("f_transaksi_penjualan_toko", "btambah_");
        EXPECT_NE(tambah, nullptr);
        return tambah && di_form_penjualan([&] { click(tambah); }, act);
    }

    // F8 in the item input; the tender that opens is worked with act while F8's press
    // waits on it, then left with Esc. No message comes on the way.
    static void di_tender(Tf_tambah_penjualan *f, const std::function<void(Tf_pengembalian_uang *)> &act) {
        QPointer<Tf_tambah_penjualan> form = f;
        KasirDriver kasir(&form);
        bool dilihat = false;
        kasir.tender = [&](Tf_pengembalian_uang *tender) {
            act(tender);
            dilihat = true;
            QTest::keyClick(tender->lbayar, Qt::Key_Escape);
        };
        f->Edit1->setFocus();
        QTest::keyClick(f->Edit1, Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dilihat; }, 60000));
        EXPECT_TRUE(kasir.pesan.isEmpty()) << kasir.pesan.join("\n").toStdString();
    }
};

}  // namespace

TEST_P(GridTerbaca, TitlesAndALongLineShowWholeInEveryColumn) {
    ASSERT_TRUE(screens_ready);
    QStringList faults;
    QMap<QString, int> lebar;
    const bool ran = di_kasir([&](Tf_tambah_penjualan *f) {
        QTest::keyClicks(f->Edit1, "P30");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        EXPECT_EQ(f->s1->model()->index(1, 0).data().toString(), "KOPI SUSU GULA AREN BOTOL 1 LT");
        type_into(f->eno_member, "A-0001");
        QTest::keyClick(f->eno_member, Qt::Key_Return);
        ASSERT_EQ(f->enama->text(), "CV SUMBER REJEKI MAKMUR SENTOSA");
        for (const QString &fault : screen_check::faults(f))
            if (fault.startsWith("s1:") || fault.startsWith("Panel16/")) faults << fault;
        // The drop-down button opens the list from any point of its face.
        QWidget *tombol = f->ebayar->tombol_turun();
        for (const QPoint titik : {QPoint(2, 2), tombol->rect().center(), QPoint(tombol->width() - 3, tombol->height() - 3)}) {
            click_as_seen(tombol, titik);
            if (!f->ebayar->list_open())
                faults << QString("daftar PEMBAYARAN tak terbuka oleh klik di %1,%2").arg(titik.x()).arg(titik.y());
            else
                click_as_seen(tombol, titik);  // and closes it again
        }
        // A price and a line total of 999,999,999.00 fit their columns, and every
        // column lies within the grid as it opens, none beyond its right edge.
        const QFontMetrics fm(f->s1->font());
        const int perlu = fm.horizontalAdvance("999,999,999.00") + screen_check::cell_margin(f->s1);
        auto judul = [&](int c) { return f->s1->model()->headerData(c, Qt::Horizontal).toString(); };
        for (int c : {3, 6})
            if (f->s1->columnWidth(c) < perlu)
                faults << QString("kolom %1: %2 < %3").arg(judul(c)).arg(f->s1->columnWidth(c)).arg(perlu);
        for (int c = 0; c <= 6; ++c)
            if (f->s1->columnViewportPosition(c) + f->s1->columnWidth(c) > f->s1->viewport()->width())
                faults << QString("kolom %1 keluar dari grid").arg(judul(c));
        // The line's stock-location mark sits in the QTY cell beside its number, never
        // over it: no stroke of the number lies right of the mark's left edge.
        ASSERT_EQ(f->jual.baris[1].lokasistok.toLower(), "toko");
        const QRect sel = f->s1->visualRect(f->s1->model()->index(1, k_qty));
        const QImage gambar = f->s1->viewport()->grab(sel).toImage();
        const int tanda_kiri = sel.width() - 20;
        for (int y = 0; y < gambar.height(); ++y)
            for (int x = tanda_kiri; x < gambar.width(); ++x)
                if (qGray(gambar.pixel(x, y)) < 80 && qRed(gambar.pixel(x, y)) < 80 && qGreen(gambar.pixel(x, y)) < 80) {
                    faults << QString("angka QTY tertutup tanda lokasi stok (titik %1,%2)").arg(x).arg(y);
                    y = gambar.height();
                    break;
                }
        screen_check::save_picture(f, QCoreApplication::applicationDirPath(),
                                   GetParam() ? "penjualan_maksimal" : "penjualan_awal");
        // Paid in the tender, the big display reads the change whole: "Kembali " and
        // the amount.
        QString layar;
        QPointer<Tf_tambah_penjualan> form = f;
        KasirDriver kasir(&form);
        kasir.tender = [&](Tf_pengembalian_uang *tender) {
            QTest::keyClicks(tender->lbayar, "199999999");
            layar = f->Panel3->text();
            screen_check::save_picture(f, QCoreApplication::applicationDirPath(),
                                       GetParam() ? "kembali_maksimal" : "kembali_awal");
            for (const QString &fault : screen_check::faults(f))
                if (fault.contains("Panel3")) faults << fault;
            QTest::keyClick(tender->lbayar, Qt::Key_Escape);
        };
        f->Edit1->setFocus();
        QTest::keyClick(f->Edit1, Qt::Key_F8);
        // The tender is worked and closed while F8's press waits on it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !layar.isEmpty(); }, 60000));
        EXPECT_EQ(kasir.tender_dibuka, 1);
        EXPECT_TRUE(kasir.pesan.isEmpty()) << kasir.pesan.join("\n").toStdString();
        EXPECT_EQ(layar, "Kembali Rp 99,999,999");
        f->close();
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Twelve of the largest price make a line total above a billion: the SUBTOTAL column
// widens to show it whole, as the till draws it and as the grid is drawn while the
// tender is open, maximised and in the window as it opens. A column too narrow
// dropped the total's leading "1," (the till right-aligns it) or cut it to "1,...";
// the line's 30-character name shows whole beside it.
TEST_P(GridTerbaca, ALineTotalAboveABillionShowsWhole) {
    ASSERT_TRUE(screens_ready);
    QStringList faults;
    const bool ran = di_kasir([&](Tf_tambah_penjualan *f) {
        QTest::keyClicks(f->Edit1, "P31");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        ASSERT_EQ(f->s1->model()->index(1, 0).data().toString(), "KOPI SUSU GULA AREN BOTOL 2 LT");
        // The cashier clicks the line's QTY cell and types the new quantity over it.
        click_as_seen(f->s1->viewport(), f->s1->visualRect(f->s1->model()->index(1, k_qty)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->Edit1->hasFocus() && f->kolom_sekarang() == k_qty; }, 10000));
        f->Edit1->selectAll();
        QTest::keyClicks(f->Edit1, "12");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        ASSERT_EQ(f->s1->model()->index(1, k_subtotal).data().toString(), "1,199,999,999.88");
        // Maximised and in the window as it opens, every column keeps its room: there the
        // discount columns, holding no figure, leave the name what its 30 characters need
        // (it lost " LT" to them).
        auto grid_faults = [&](const QString &when) {
            for (const QString &fault : screen_check::faults(f))
                if (fault.startsWith("s1:")) faults << when + ": " + fault;
            for (int c = 0; c <= 6; ++c)
                if (f->s1->columnViewportPosition(c) + f->s1->columnWidth(c) > f->s1->viewport()->width() &&
                    f->s1->horizontalScrollBar()->maximum() == 0)
                    faults << QString("%1: kolom %2 keluar dari grid").arg(when).arg(c);
        };
        grid_faults("di kasir");
        // The figure's ink reaches the cell's left part: no leading digit is cut away.
        const QRect sel = f->s1->visualRect(f->s1->model()->index(1, k_subtotal));
        const QImage gambar = f->s1->viewport()->grab(sel).toImage();
        int kiri = gambar.width();
        for (int y = 0; y < gambar.height(); ++y)
            for (int x = 0; x < gambar.width(); ++x)
                if (qGray(gambar.pixel(x, y)) < 80) kiri = std::min(kiri, x);
        const int lebar_teks = QFontMetrics(f->s1->font()).horizontalAdvance("1,199,999,999.88");
        if (kiri == 0 || gambar.width() - kiri < lebar_teks - 2)
            faults << QString("SUBTOTAL tergambar selebar %1 dari %2").arg(gambar.width() - kiri).arg(lebar_teks);
        di_tender(f, [&](Tf_pengembalian_uang *) { grid_faults("saat bayar"); });
        f->close();
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// A typed code that matches nothing opens the pick panel over the till; the cashier
// clicks the middle of its Cancel, maximised and in the window as it opens: the click
// lands on Cancel, not on the search box beside it, the panel closes and the sale
// stays as it was.
TEST_P(GridTerbaca, CancelOfThePickPanelTakesAClickAtItsMiddle) {
    ASSERT_TRUE(screens_ready);
    const bool ran = di_kasir([&](Tf_tambah_penjualan *f) {
        QTest::keyClicks(f->Edit1, "P30");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        ASSERT_EQ(f->s1->model()->index(1, 0).data().toString(), "KOPI SUSU GULA AREN BOTOL 1 LT");
        const QString total = f->egrandtotal->text();
        QTest::keyClicks(f->Edit1, "XXXX999");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        ASSERT_TRUE(f->panel_pilih_barang);
        QWidget *batal = nullptr;
        for (auto *b : f->panel_pilih_barang->findChildren<FlatButton *>())
            if (b->caption() == "Cancel") batal = b;
        ASSERT_NE(batal, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return batal->isVisible() && batal->isEnabled(); }, 10000));
        screen_check::save_picture(f, QCoreApplication::applicationDirPath(),
                                   GetParam() ? "panel_pilih_maksimal" : "panel_pilih_awal");
        QWidget *kena = under_pointer(batal, batal->rect().center());
        EXPECT_TRUE(kena == batal || batal->isAncestorOf(kena)) << screen_check::path_of(kena).toStdString();
        click_as_seen(batal, batal->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f->panel_pilih_barang; }, 10000));
        EXPECT_TRUE(f->jual.baris[2].kode_barang.isEmpty());
        EXPECT_EQ(f->s1->model()->index(1, 0).data().toString(), "KOPI SUSU GULA AREN BOTOL 1 LT");
        EXPECT_EQ(f->egrandtotal->text(), total);
        f->close();
    });
    EXPECT_TRUE(ran);
}

// Paid short in the tender, the question whether to take a down payment stands
// centred over the tender, maximised and in the window as it opens. Left to the
// window manager, it stood at the screen's top left, away from where the cashier
// looks; the box's own place is its parent's middle.
TEST_P(GridTerbaca, TheShortPaymentQuestionStandsOverTheTender) {
    ASSERT_TRUE(screens_ready);
    const bool ran = di_kasir([&](Tf_tambah_penjualan *f) {
        QTest::keyClicks(f->Edit1, "P30");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        ASSERT_EQ(f->s1->model()->index(1, 0).data().toString(), "KOPI SUSU GULA AREN BOTOL 1 LT");
        QPointer<Tf_pengembalian_uang> tender;
        QRect tender_di, kotak_di;
        QString tanya;
        bool diketik = false;
        // What opens while F8's press waits is met from a timer, as the cashier meets it.
        QTimer jaga;
        jaga.setInterval(20);
        QObject::connect(&jaga, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *t = qobject_cast<Tf_pengembalian_uang *>(modal); t && t->isVisible() && !diketik) {
                diketik = true;
                tender = t;
                QTimer::singleShot(0, t, [t] {
                    QTest::keyClicks(t->lbayar, "1000");
                    QTest::keyClick(t->lbayar, Qt::Key_Return);
                });
            } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible() && tanya.isEmpty()) {
                tanya = box->text();
                QTimer::singleShot(0, box, [&, box] {
                    (void)QTest::qWaitForWindowExposed(box, 10000);
                    QTest::qWait(100);
                    tender_di = tender->frameGeometry();
                    kotak_di = box->frameGeometry();
                    QAbstractButton *tidak = box->button(QMessageBox::No);
                    click_as_seen(tidak, tidak->rect().center());
                    // Back in the tender, Esc leaves it unpaid.
                    QTimer::singleShot(0, tender, [&] { QTest::keyClick(tender->lbayar, Qt::Key_Escape); });
                });
            }
        });
        jaga.start();
        // The boxes are the cashier's: the window's own answerer keeps off them.
        answerer.stop();
        f->Edit1->setFocus();
        QTest::keyClick(f->Edit1, Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !tanya.isEmpty() && !tender; }, 60000));
        jaga.stop();
        answerer.start();
        EXPECT_TRUE(tanya.startsWith("Uang tidak cukup")) << tanya.toStdString();
        const QPoint geser = kotak_di.center() - tender_di.center();
        // Its middle is the tender's, give or take the window manager's title bar.
        EXPECT_TRUE(std::abs(geser.x()) <= 8 && std::abs(geser.y()) <= 20) << geser.x() << "," << geser.y();
        f->close();
    });
    EXPECT_TRUE(ran);
}

namespace {

// What a label shows of its text, as QLabel lays a one-line text out: inside its
// contents rectangle less its margin and, framed (a style sheet's padding frames it)
// without an indent of its own, half an "x" beside the side it is aligned to. Empty
// when the text stands whole.
QString label_terpotong(const QLabel *l) {
    const QFontMetrics fm(l->font());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0) indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
    QRect ruang = l->contentsRect().adjusted(l->margin(), 0, -l->margin(), 0);
    if (l->alignment() & Qt::AlignRight) ruang.setRight(ruang.right() - std::max(0, indent));
    if (l->alignment() & Qt::AlignLeft) ruang.setLeft(ruang.left() + std::max(0, indent));
    const int perlu = fm.horizontalAdvance(l->text());
    if (!l->isVisible()) return QString("%1 \"%2\" tak terlihat").arg(l->objectName(), l->text());
    if (perlu > ruang.width())
        return QString("%1 \"%2\" terpotong (perlu %3, ada %4)").arg(l->objectName(), l->text()).arg(perlu).arg(ruang.width());
    return {};
}

// The big display's figure as drawn: its green ink starts inside the display, clear
// of the edge that clips it, and is as wide as the figure's glyphs.
QString layar_terpotong(QLabel *layar) {
    const QImage g = layar->grab().toImage();
    const QRect isi = layar->contentsRect();
    int kiri = g.width(), kanan = -1;
    for (int y = isi.top(); y <= isi.bottom(); ++y)
        for (int x = isi.left(); x <= isi.right(); ++x)
            if (qGreen(g.pixel(x, y)) > 128 && qRed(g.pixel(x, y)) < 100) {
                kiri = std::min(kiri, x);
                kanan = std::max(kanan, x);
            }
    const int lebar = QFontMetrics(layar->font()).boundingRect(layar->text()).width();
    if (kanan < 0 || kiri <= isi.left() || kanan - kiri + 1 < lebar - 2)
        return QString("layar \"%1\" tergambar %2..%3 di isi %4..%5 (perlu %6)")
            .arg(layar->text()).arg(kiri).arg(kanan).arg(isi.left()).arg(isi.right()).arg(lebar);
    return {};
}

// Every figure of the grid's line r in the room a cell gives its text as the style
// draws it (while a header field has the focus): the cell less its grid line and the
// style's margins, measured at the text's fractional width.
QStringList baris_terpotong(const QTableView *grid, int r) {
    QStringList out;
    const QFontMetricsF fm(grid->font());
    const int tepi = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString teks = grid->model()->index(r, c).data().toString();
        if (grid->isColumnHidden(c) || teks.isEmpty()) continue;
        const int ruang = grid->columnWidth(c) - (grid->showGrid() ? 1 : 0) - tepi;
        if (fm.horizontalAdvance(teks) > ruang)
            out << QString("sel %1,%2 \"%3\" terpotong (perlu %4, ada %5)").arg(r).arg(c).arg(teks).arg(fm.horizontalAdvance(teks)).arg(ruang);
    }
    return out;
}

}  // namespace

// A sale past a billion, typed the cashier's way: the hint under the input shows whole
// in every column it stands under (under QTY and the discounts it is wider than its
// cell: as wide as the cell, it lost "Pilih stok" and showed "(F5)"), the big display
// shows the total whole (it kept the label's indent out of its reckoning and lost the
// leading "1" in the window as it opens), the line's figures show whole while the
// sale's discount is typed in the header (the total was cut to "1,..." there, short
// of a fraction of a pixel), and in the tender both the tender and the change on the
// display read whole. Maximised and in the window as it opens.
TEST_P(GridTerbaca, HintsTheBigDisplayAndTheFiguresOfABillionSaleShowWhole) {
    ASSERT_TRUE(screens_ready);
    QStringList faults;
    auto catat = [&](const QString &when, const QString &fault) {
        if (!fault.isEmpty()) faults << when + ": " + fault;
    };
    const bool ran = di_kasir([&](Tf_tambah_penjualan *f) {
        // The input and its hint under the cell the cursor is in.
        auto hint = [&](const QString &when, int kolom, const QString &teks) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->kolom_sekarang() == kolom && f->panel->text() == teks; }, 10000))
                << when.toStdString() << ": " << f->panel->text().toStdString();
            catat(when, label_terpotong(f->panel));
        };
        auto klik_sel = [&](int kolom) {
            click_as_seen(f->s1->viewport(), f->s1->visualRect(f->s1->model()->index(1, kolom)).center());
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->Edit1->hasFocus() && f->kolom_sekarang() == kolom; }, 10000));
        };
        hint("kolom nama", k_nama, "Scan Barcode, atau ketik kode atau nama barang...!!!");
        QTest::keyClicks(f->Edit1, "P32");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        ASSERT_EQ(f->s1->model()->index(1, k_nama).data().toString(), "KOPI SUSU GULA AREN BOTOL 3 LT");
        klik_sel(k_qty);
        hint("kolom QTY", k_qty, "Pilih stok (F5)");
        f->Edit1->selectAll();
        QTest::keyClicks(f->Edit1, "12");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        ASSERT_EQ(f->s1->model()->index(1, k_subtotal).data().toString(), "1,199,999,999.88");
        EXPECT_EQ(f->Panel3->text(), "1,199,999,999.88");
        catat("total", label_terpotong(f->Panel3));
        catat("total", layar_terpotong(f->Panel3));
        // The line's discount, typed in its cell.
        klik_sel(k_dsc_persen);
        hint("kolom DSC.%", k_dsc_persen, "Press ENTER...!!!");
        f->Edit1->selectAll();
        QTest::keyClicks(f->Edit1, "2.5");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        EXPECT_EQ(f->s1->model()->index(1, k_dsc_persen).data().toString(), "2.5");
        EXPECT_EQ(f->s1->model()->index(1, k_subtotal).data().toString(), "1,169,999,999.88");
        klik_sel(k_dsc_rp);
        hint("kolom DSC.Rp", k_dsc_rp, "Press ENTER...!!!");
        // The customer, typed in the header: the grid is drawn plainly meanwhile.
        type_into(f->eno_member, "A-0001");
        QTest::keyClick(f->eno_member, Qt::Key_Return);
        ASSERT_EQ(f->enama->text(), "CV SUMBER REJEKI MAKMUR SENTOSA");
        EXPECT_TRUE(f->fokus_di_header);
        for (const QString &fault : baris_terpotong(f->s1, 1)) catat("pelanggan", fault);
        // The sale's discount, and the display shows its amount.
        click_to_focus(f->epdiskon, f->epdiskon->rect().center());
        QTest::keyClicks(f->epdiskon, "7.25");
        QTest::keyClick(f->epdiskon, Qt::Key_Return);
        EXPECT_EQ(f->Panel3->text(), f->ejumdiskon->text());
        catat("diskon jual", label_terpotong(f->Panel3));
        for (const QString &fault : baris_terpotong(f->s1, 1)) catat("diskon jual", fault);
        screen_check::save_picture(f, QCoreApplication::applicationDirPath(),
                                   GetParam() ? "milyar_maksimal" : "milyar_awal");
        const QString total = f->egrandtotal->text();
        ASSERT_TRUE(total.startsWith("1,0")) << total.toStdString();
        di_tender(f, [&](Tf_pengembalian_uang *tender) {
            EXPECT_EQ(tender->lllltotal->text(), total);
            QTest::keyClicks(tender->lbayar, "1500000000");
            EXPECT_TRUE(f->Panel3->text().startsWith("Kembali Rp ")) << f->Panel3->text().toStdString();
            catat("kembali", label_terpotong(f->Panel3));
            catat("kembali", layar_terpotong(f->Panel3));
            for (const QString &fault : screen_check::faults(tender)) catat("bayar", fault);
            screen_check::save_picture(tender, QCoreApplication::applicationDirPath(),
                                       GetParam() ? "milyar_bayar_maksimal" : "milyar_bayar_awal");
        });
        f->close();
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Three lines of 30-character names, one of them past a billion, and a rupiah
// discount typed on another, in the window as it opens and maximised: every name and
// figure shows whole and the grid needs no sideways scrolling, as the till draws it
// and as it is drawn plainly while the customer is typed. In the window as it opens
// the name lost its last letters: the price, the quantity and the unit kept room for
// values wider than any they held, and the name's room was reckoned for an average
// name, not for the widest one held.
TEST_P(GridTerbaca, LongNamesKeepTheirRoomBesideABillionTotalAndATypedDiscount) {
    ASSERT_TRUE(screens_ready);
    QStringList faults;
    const bool ran = di_kasir([&](Tf_tambah_penjualan *f) {
        auto ketik_sel = [&](int row, int kolom, const QString &teks) {
            click_as_seen(f->s1->viewport(), f->s1->visualRect(f->s1->model()->index(row, kolom)).center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->Edit1->hasFocus() && f->kolom_sekarang() == kolom; }, 10000));
            f->Edit1->selectAll();
            QTest::keyClicks(f->Edit1, teks);
            QTest::keyClick(f->Edit1, Qt::Key_Return);
        };
        auto periksa = [&](const QString &when) {
            for (const QString &fault : screen_check::faults(f))
                if (fault.startsWith("s1:")) faults << when + ": " + fault;
            for (int r = 1; r <= 3; ++r)
                for (const QString &fault : baris_terpotong(f->s1, r)) faults << when + ": " + fault;
            if (f->s1->horizontalScrollBar()->maximum() > 0) faults << when + ": grid bergulung ke samping";
        };
        for (const char *kode : {"P30", "P31", "P32"}) {
            QTest::keyClicks(f->Edit1, kode);
            QTest::keyClick(f->Edit1, Qt::Key_Return);
        }
        ASSERT_EQ(f->s1->model()->index(3, k_nama).data().toString(), "KOPI SUSU GULA AREN BOTOL 3 LT");
        ketik_sel(2, k_qty, "12");
        ketik_sel(3, k_dsc_rp, "12345678.9");
        ASSERT_EQ(f->s1->model()->index(2, k_subtotal).data().toString(), "1,199,999,999.88");
        ASSERT_EQ(f->s1->model()->index(3, k_dsc_rp).data().toString(), "12,345,678.9");
        periksa("di kasir");
        type_into(f->eno_member, "A-0001");
        QTest::keyClick(f->eno_member, Qt::Key_Return);
        ASSERT_TRUE(f->fokus_di_header);
        periksa("pelanggan");
        screen_check::save_picture(f, QCoreApplication::applicationDirPath(),
                                   GetParam() ? "nama_panjang_maksimal" : "nama_panjang_awal");
        f->close();
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ukuran, GridTerbaca, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Maksimal" : "Awal"; });

namespace {

class GridPenjualanBerikut : public TanganKasir<LoggedInWindow> {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko) values ('K25','KOPI SACHET','PCS',1,2500,50)");
        exec("insert into pelanggan (kode,nama,alamat,max_piutang) values ('B-01','BU TINI','JL DAHLIA 3',0)");
    }

    // A line's amounts and its stock mark as the grid draws them: for each amount
    // column, what is amiss with where its ink stands; an empty list reads right.
    QStringList baris_terbaca(int row) {
        QStringList salah;
        for (int c : {k_qty, k_harga, k_subtotal}) {
            const QRect sel = f->s1->visualRect(f->s1->model()->index(row, c));
            const QImage g = f->s1->viewport()->grab(sel).toImage();
            int kiri = g.width(), kanan = -1;
            bool tanda = false;
            for (int y = 0; y < g.height(); ++y)
                for (int x = 0; x < g.width(); ++x) {
                    const QColor p = g.pixelColor(x, y);
                    if (p.red() < 80 && p.green() < 80 && p.blue() < 80) {
                        kiri = std::min(kiri, x);
                        kanan = std::max(kanan, x);
                    }
                    // The shop's mark is a green square.
                    tanda = tanda || (p.green() > 100 && p.red() < 60 && p.blue() < 60);
                }
            const QString judul = f->s1->model()->headerData(c, Qt::Horizontal).toString();
            // A number stands at the right of its cell, left of the quantity's mark.
            const int ruang = c == k_qty ? kRuangTandaLokasi : 0;
            if (kanan < 0)
                salah << judul + ": tak tertulis";
            else if (g.width() - ruang - kanan > kiri)
                salah << QString("%1: rata kiri (tinta %2..%3 di sel selebar %4)").arg(judul).arg(kiri).arg(kanan).arg(g.width());
            if (c == k_qty && !tanda) salah << judul + ": tanpa tanda lokasi stok";
        }
        return salah;
    }
};

}  // namespace

// A customer's cash sale is saved and the next customer's line scanned in the same
// open till: its amounts stand to the right and its quantity carries the shop's stock
// mark, as in the first sale.
TEST_F(GridPenjualanBerikut, TheNextSaleInTheOpenTillIsDrawnAsTheFirst) {
    ASSERT_TRUE(screens_ready);
    start_as("MASTER");
    auto *tambah = open_page_control<FlatButton>("f_transaksi_penjualan_toko", "btambah_");
    ASSERT_NE(tambah, nullptr);
    QStringList salah, pesan;
    // The form's boxes are the cashier's: the window's own answerer keeps off them.
    answerer.stop();
    const bool ran = di_form_penjualan([&] { click(tambah); }, [&](Tf_tambah_penjualan *form) {
        f = form;
        KasirDriver kasir(&f);
        kasir.bayar = "5000";
        for (int jual = 0; jual < 2; ++jual) {
            // The till is back for the next customer.
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->Panel16->isVisible() && f->Edit1->isEnabled(); }, 60000));
            scan("K25");
            ASSERT_EQ(f->s1->model()->index(1, k_nama).data().toString(), "KOPI SACHET");
            for (const QString &s : baris_terbaca(1)) salah << QString("penjualan %1: %2").arg(jual + 1).arg(s);
            if (jual == 1) screen_check::save_picture(f, QCoreApplication::applicationDirPath(), "penjualan_berikut");
            // The first buyer is a customer, entered after the line.
            if (jual == 0) pelanggan("B-01");
            const QString kode = f->ekode->text();
            f->simpan_berhasil = false;
            key(Qt::Key_F8);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return f->simpan_berhasil && f->ekode->text() != kode && !request_pending(); }, 60000))
                << kasir.pesan.join(" / ").toStdString();
        }
        pesan = kasir.pesan;
        QTest::qWait(0);
        if (f) key(Qt::Key_Escape);
    });
    answerer.start();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(salah.isEmpty()) << salah.join("\n").toStdString() << "\n" << pesan.join(" / ").toStdString();
}
