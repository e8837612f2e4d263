// Long refusals on a 1366x768 screen, as the cashier meets them: the till's message
// panel and the main window's message box lie inside the screen with their title, every
// line of their text and their button in view.
#include "sale_fixture.h"

#include "data/schema_upgrade.h"
#include "support/offscreen_screens.h"
#include "support/screen_check.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace with QString. A failed comparison then prints the text in quotes, for list elements
// too.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Runs during static initialization, before main, so the screen size is settled before the tests
// build any window. The result is kept for SetUp to assert on.
static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

// The tests share teks and temuan with the timer that periksa_panel_lalu_ok starts: the timer
// appends to them and the test bodies clear and compare them.
class PesanPanjang : public SaleFixture {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,hpp,jenis) "
                              "values ('T01','TEH CELUP','PAK',1,10000,100,0,'0',8000,'BARANG')"));
        // With blokir_piutang_hari at 3, a debt of forty days is far past the limit, while a
        // customer with no debt yet can still buy on credit.
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang,blokir_piutang_hari) "
                              "values ('P01','TOKO SUMBER REJEKI MAKMUR','JL MAWAR','',0,3)"));
    }
    void SetUp() override {
        SaleFixture::SetUp();
        ASSERT_TRUE(screens_ready);
        w->showMaximized();
    }
    // The till over the window's work area, as the menu opens it.
    void buka_seperti_menu() {
        buka();
        f->setGeometry(f->screen()->availableGeometry());
        f->cprint_after_save->setChecked(false);
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f.data(); }, 60000));
    }
    // Once the form's panel has come to rest: its faults and text, then Ok clicked where
    // the pointer lands.
    void periksa_panel_lalu_ok() {
        // The timer must be running before the message appears, because the call that shows it may
        // hold the test until Ok is clicked. As a child of the form it cannot outlive it.
        QTimer *t = new QTimer(f);
        QObject::connect(t, &QTimer::timeout, t, [this, t] {
            ClickPanel *p = f->VDialog1->current_panel();
            // A panel still on its way has a y other than Top; measuring it then would report
            // faults of position that the cashier never sees at rest.
            if (!f->VDialog1->shown() || !p || p->y() != f->VDialog1->Top) return;
            // Stopped before the click, so one call reads and answers exactly one panel; a second
            // message needs a second call.
            t->stop();
            t->deleteLater();
            // Text and faults are taken before Ok is clicked, while the panel is still up.
            teks << p->findChild<QPlainTextEdit *>("isi_pesan")->toPlainText();
            temuan << screen_check::message_panel_faults(p);
            auto *ok = p->findChild<QPushButton *>("tombol_ya");
            click_as_seen(ok, ok->rect().center());
        });
        t->start(10);
    }
    QStringList teks, temuan;
};

TEST_F(PesanPanjang, AnOverdueCustomersRefusalShowsWholeOnTheTill) {
    // A week's credit rung up at the till, forty days ago.
    buka_seperti_menu();
    pelanggan("P01");
    pilih_bayar(1);
    scan("T01");
    periksa_panel_lalu_ok();
    simpan_f8();
    // Both conditions are needed: the sale is stored and the first panel has been read, so its
    // timer cannot answer a later one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && !teks.isEmpty(); }, 60000)) << teks.join('/').toStdString();
    const QString lama = one("select kode from penjualan where pelanggan='P01'");
    // The stored sale is moved back in time, which turns it into an overdue debt: 40 days against
    // the 3 allowed.
    ASSERT_TRUE(db().exec("update penjualan set tanggal=curdate() - interval 40 day where kode='" + lama + "'"));
    f->close();
    QTest::qWait(0);

    buka_seperti_menu();
    pelanggan("P01");
    pilih_bayar(1);
    scan("T01");
    // The lists still hold the first sale's panel. Left uncleared, the wait below could end on
    // that old text.
    teks.clear();
    temuan.clear();
    periksa_panel_lalu_ok();
    simpan_f8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !teks.isEmpty() && !f->VDialog1->shown(); }, 60000));
    EXPECT_FALSE(f->simpan_berhasil);
    ASSERT_TRUE(teks.first().startsWith("Maaf, transaksi belum bisa dilanjutkan ke pelanggan ini karena piutang "
                                        "sebelumnya,\nbelum dibayarkan sampai batas waktu maksimal"))
        << teks.first().toStdString();
    EXPECT_TRUE(teks.first().contains("Penjualan kode : " + lama));
    EXPECT_TRUE(teks.first().endsWith("\nSilahkan dilunasi dulu pembayaran sebelumnya"));
    EXPECT_EQ(temuan, QStringList());
}

TEST_F(PesanPanjang, TheRefusalsOfASaveShowWholeOnTheTillAndInTheMessageBox) {
    // The texts mix carriage returns, newlines, quotes, long numbers and a single short line, so
    // both wrapping and line breaks are exercised.
    const QStringList refusals = {
        "Penyimpanan Error\rPenjualan R43-161226001 sudah diubah di komputer lain setelah dibuka di sini, buka lagi "
        "penjualan ini untuk melihat perubahannya",
        "Penyimpanan Error\rPenjualan R43-161226001 sudah dihapus di komputer lain",
        "Penyimpanan Error\r\"Saldo Piutang\" member tidak bisa disimpan, harus antara -99,999,999.99 dan "
        "99,999,999.99",
        "SALDO PIUTANG PELANGGAN MELEBIHI SETINGAN",
        "Input Data Gagal\nPembayaran faktur J-1 sebesar 100,000 melebihi sisa piutang sekarang: 40,000",
        "Isian \"Uang Panjar (Jika ada)\" harus antara 0 dan 10,000, bukan \"100008997000000\"",
    };
    buka_seperti_menu();
    for (const QString &r : refusals) {
        SCOPED_TRACE(r.toStdString());
        teks.clear();
        temuan.clear();
        periksa_panel_lalu_ok();
        f->VDialog1->show_message_wait(r, VmtError);
        // A carriage return has to appear as a line break: "Penyimpanan Error\rPenjualan ..."
        // reads as two lines. Comparing with a one-element list also proves that one panel came up
        // per message.
        EXPECT_EQ(teks, QStringList{QString(r).replace('\r', '\n')});
        EXPECT_EQ(temuan, QStringList());
    }
    f->close();
    QTest::qWait(0);

    // The main window's box, which the request engine and the back-office forms use.
    for (const QString &r : refusals) {
        SCOPED_TRACE(r.toStdString());
        QStringList faults;
        QString shown;
        // Queued before the box opens, because tampilkanpesan does not return until the box is
        // answered; the lambda then runs inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            QMessageBox *box = nullptr;
            EXPECT_TRUE(QTest::qWaitFor([&] {
                box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                return box && box->isVisible();
            }, 60000));
            if (!box) return;
            shown = box->text();
            faults = screen_check::faults(box);
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            click_as_seen(ok, ok->rect().center());
        });
        w->tampilkanpesan(r, 1);
        EXPECT_EQ(shown, QString(r).replace('\r', '\n'));
        EXPECT_EQ(faults, QStringList());
    }
}

}  // namespace
