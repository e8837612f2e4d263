// What a saved sale sends to the printer, caught from a private print server's raw
// queue: the composed bytes unchanged (a shop address and footer on two lines keep
// their CR LF) and previewed line for line in a fixed-width font, the receivables
// line only for a customer who owes (not for the walk-in after one), the note as the
// save stored it, and the template the shop chose in the sales form, kept for the
// next opening.
#include "dialog_driver.h"
#include "kasir_driver.h"
#include "link/print_qstring.h"
#include "pilih_template.h"
#include "sale_fixture.h"

#include "data/schema_upgrade.h"
#include "base/text_functions.h"
#include "pos/save/cetak_nota.h"
#include "pos/u_bayar_leasing_1.h"
#include "pos/u_isi_keterangan.h"
#include "pos/u_leasing.h"
#include "support/modal_driver.h"
#include "support/private_cups.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QInputDialog>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// What the receipt preview shows as it is shown: its lines as laid out on screen (a
// line the preview wraps counts twice), and whether its font sets every character in
// one width.
class PratinjauNota : public QObject {
public:
    explicit PratinjauNota(QPlainTextEdit *memo) : memo_(memo) { memo->installEventFilter(this); }
    bool ditampilkan = false;
    bool lebar_tetap = false;
    QStringList baris;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o != memo_ || e->type() != QEvent::Show) return false;
        ditampilkan = true;
        const QFontMetricsF fm(memo_->font());
        lebar_tetap = QFontInfo(memo_->font()).fixedPitch() &&
                      fm.horizontalAdvance("iiiiiiiiii") == fm.horizontalAdvance("WWWWWWWWWW");
        baris.clear();
        auto *layout = qobject_cast<QPlainTextDocumentLayout *>(memo_->document()->documentLayout());
        for (QTextBlock b = memo_->document()->begin(); b.isValid(); b = b.next()) {
            if (layout) layout->ensureBlockLayout(b);
            for (int i = 0; i < b.layout()->lineCount(); ++i)
                baris << b.text().mid(b.layout()->lineAt(i).textStart(), b.layout()->lineAt(i).textLength());
        }
        return false;
    }

private:
    QPlainTextEdit *memo_;
};

class CetakPenjualan : public SaleFixture {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,hpp,jenis) "
                              "values ('T01','TEH CELUP 25S','BOX',1,10000,1000,0,'0',7000,'BARANG')"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,max_piutang,saldo_piutang) values "
                              "('P01','BU SITI','JL MAWAR 1',0,0),('P02','PAK BUDI','JL MELATI 2',0,90000)"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,rayon) values "
                              "('L01','ADIRA FINANCE','JL RAYA 9','l_e_a')"));
        ASSERT_TRUE(db().exec("insert into kas (kode,nama,saldo) values ('KL','KAS LEASING',0)"));
        // The shop's settings as the back office stores them: a line break is the two
        // characters backslash and n.
        ASSERT_TRUE(db().exec("update setup_perusahaan set nama='TOKO MAJU JAYA',"
                              "alamat=concat('Jl. Merdeka 12',char(13),char(10),'Komplek Ruko A'),kota='Bandung',"
                              "footer_penjualan_toko=concat('Terima kasih',char(92),'nDatang lagi'),"
                              "footer_faktur='Barang tidak dapat dikembalikan',footer_faktur2='Transfer ke BCA 123'"));
    }

    void SetUp() override {
        SaleFixture::SetUp();
        ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
        ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
    }

    void pilih_template(const QString &nama) { ::pilih_template(f->ComboBox2, nama); }

    // Saves with F8 (or the command given), answers what the save asks, and gives the
    // bytes the printer got after `sebelum` bytes of earlier jobs.
    QByteArray simpan_dan_cetak(const QString &bayar, int sebelum = 0, const std::function<void()> &simpan = {}) {
        const QString kode = f->ekode->text();
        KasirDriver kasir(&f);
        kasir.bayar = bayar;
        if (simpan) simpan();
        else simpan_f8();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode; }, 60000))
            << kasir.pesan.join(" / ").toStdString();
        EXPECT_TRUE(kasir.pesan.contains("Cetak Struk Penjualan ??")) << kasir.pesan.join(" / ").toStdString();
        const QByteArray nota = teks_cetak_nota(f->nota_tersusun);
        return cups.wait_bytes(sebelum + int(nota.size())).mid(sebelum);
    }

    PrivateCups cups;
};

}  // namespace

TEST_F(CetakPenjualan, TheJobHoldsTheComposedBytesWithTheAddressAndFooterLineBreaks) {
    buka();
    scan("T01");
    PratinjauNota pratinjau(f->Memo1);
    const QByteArray job = simpan_dan_cetak("20000");
    // The preview behind the question shows the receipt line for line as the printer
    // prints it, in a font whose padded columns line up.
    EXPECT_TRUE(pratinjau.ditampilkan);
    EXPECT_TRUE(pratinjau.lebar_tetap) << QFontInfo(f->Memo1->font()).family().toStdString();
    EXPECT_EQ(pratinjau.baris.join('\n').toStdString(),
              QString::fromUtf8(job).split(QRegularExpression("\r?\n")).join('\n').toStdString());
    EXPECT_EQ(job, teks_cetak_nota(f->nota_tersusun));
    EXPECT_TRUE(job.contains("\nTerima kasih\r\nDatang lagi\n")) << job.toStdString();
    EXPECT_TRUE(job.contains("\nTOKO MAJU JAYA\nJl. Merdeka 12\r\nKomplek Ruko A\nBandung")) << job.toStdString();
    EXPECT_EQ(cups.jobs_received(), 1);
}

TEST_F(CetakPenjualan, TheReceivablesLineIsPrintedOnlyForACustomerWhoOwes) {
    const struct {
        QString pelanggan;
        QString saldo;  // the line expected; empty: no such line
        bool dihapus = false;  // the customer taken off again with Backspace: a walk-in
        QString member = {};   // then a member's card read with F3 in his place
    } cases[] = {
        {"", ""},  // walk-in, with "print unpaid receivables" ticked as it starts
        {"P01", ""},
        {"P02", "Saldo Hutang       : 90,000"},
        {"", ""},  // the next walk-in in the same form
        {"P02", "", true},
        {"P02", "", false, "777"},  // a member who owes nothing in P02's place
        {"", "Saldo Hutang       : 3,000", false, "888"},
    };
    ASSERT_TRUE(db().exec("insert into member (id_kartu,nama,alamat,point,sisa,saldo_piutang) values ('" +
                          password_digest("777") + "','MEMBER TUJUH','JL M',0,0,0),('" + password_digest("888") +
                          "','MEMBER DELAPAN','JL D',0,0,3000)"));
    buka();
    ASSERT_TRUE(f->cpiutangblmbayar->isChecked());
    int sebelum = 0;
    for (const auto &c : cases) {
        if (!c.pelanggan.isEmpty()) pelanggan(c.pelanggan);
        // The screen tells the debt of the buyer on the sale, and of no one else.
        EXPECT_EQ(f->etotpiutang->isVisibleTo(f), c.pelanggan == "P02");
        if (c.dihapus) {
            EXPECT_EQ(f->etotpiutang->text(), "90,000");
            click_as_seen(f->eno_member, f->eno_member->rect().center());
            QTest::keyClick(f->eno_member, Qt::Key_Backspace);
            EXPECT_FALSE(f->etotpiutang->isVisibleTo(f));
            EXPECT_EQ(f->etotpiutang->text(), "");
            EXPECT_EQ(f->etotalsemua->text(), "");
            f->Edit1->setFocus();
        }
        if (!c.member.isEmpty()) {
            QTimer kartu;
            kartu.setInterval(20);
            QObject::connect(&kartu, &QTimer::timeout, [&] {
                auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
                if (!box) return;
                kartu.stop();
                QTest::keyClicks(box->findChild<QLineEdit *>(), c.member);
                QTest::keyClick(box->findChild<QLineEdit *>(), Qt::Key_Return);
            });
            kartu.start();
            f->Edit1->setFocus();
            QTest::keyClick(f->Edit1, Qt::Key_F3);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->pembeli_member && !request_pending(); }, 60000));
            EXPECT_EQ(f->etotpiutang->isVisibleTo(f), !c.saldo.isEmpty());
            f->Edit1->setFocus();
        }
        scan("T01");
        const QByteArray job = simpan_dan_cetak("20000", sebelum);
        sebelum += int(job.size());
        const QStringList baris = QString::fromUtf8(job).split('\n');
        QStringList saldo;
        for (const QString &l : baris)
            if (l.startsWith("Saldo Hutang")) saldo << l;
        EXPECT_EQ(saldo, c.saldo.isEmpty() ? QStringList() : QStringList{c.saldo}) << job.toStdString();
        if ((c.pelanggan.isEmpty() && c.member.isEmpty()) || c.dihapus) {
            // A walk-in receipt's header: the code, the assistant, the cashier, the rule.
            ASSERT_GE(baris.size(), 4);
            EXPECT_TRUE(baris[1].startsWith("SPG : ")) << job.toStdString();
            EXPECT_TRUE(baris[2].startsWith("OPR : ")) << job.toStdString();
            EXPECT_EQ(baris[3], QString(32, '-'));
        }
    }
}

TEST_F(CetakPenjualan, AnInvoiceChosenInTheFormIsPrintedForACreditSale) {
    buka();
    pilih_template("FAKTUR");
    EXPECT_EQ(home_file("tmpl_nota.ini"), "False\nFAKTUR\n");
    pelanggan("P01");
    pilih_bayar(1);  // "1 Minggu"
    scan("T01");
    const QByteArray job = simpan_dan_cetak("");
    EXPECT_EQ(job, teks_cetak_nota(f->nota_tersusun));
    const QStringList baris = QString::fromUtf8(job).split('\n');
    ASSERT_GE(baris.size(), 10) << job.toStdString();
    EXPECT_EQ(baris[0], "TOKO MAJU JAYA" + QString(40, ' ') + "  FAKTUR PENJUALAN KREDIT");
    EXPECT_EQ(baris[1], "Jl. Merdeka 12\r");
    EXPECT_EQ(baris[2], "Komplek Ruko A");
    EXPECT_TRUE(baris[4].startsWith("Tanggal : ")) << job.toStdString();
    EXPECT_TRUE(baris[4].endsWith("Kepada Yth,")) << job.toStdString();
    EXPECT_TRUE(baris[5].endsWith("P01 - /BU SITI")) << job.toStdString();
    EXPECT_EQ(baris[7], QString(79, '='));
    EXPECT_TRUE(job.contains("TEH CELUP 25S")) << job.toStdString();
    EXPECT_TRUE(job.contains("Barang tidak dapat dikembalikan")) << job.toStdString();
}

TEST_F(CetakPenjualan, TheChosenTemplateIsKeptForTheNextOpeningAndPrintsADeliveryNote) {
    buka();
    pilih_template("SURAT JALAN");
    f->close();
    f->deleteLater();
    QTest::qWait(0);

    buka();
    EXPECT_EQ(f->ComboBox2->currentText(), "SURAT JALAN");
    pelanggan("P01");
    pilih_bayar(1);
    scan("T01");
    const QByteArray job = simpan_dan_cetak("");
    EXPECT_EQ(job, teks_cetak_nota(f->nota_tersusun));
    const QStringList baris = QString::fromUtf8(job).split('\n');
    ASSERT_GE(baris.size(), 10) << job.toStdString();
    EXPECT_EQ(baris[0], "TOKO MAJU JAYA" + QString(49, ' ') + "     SURAT JALAN");
    EXPECT_EQ(baris[8], "No.: Kode/Nama Produk                                           QTY :    SATUAN");
    EXPECT_TRUE(baris[10].contains("TEH CELUP 25S")) << job.toStdString();
}

TEST_F(CetakPenjualan, TheSalesTwoLineNoteReachesTheInvoiceThatAsksForIt) {
    buka();
    pilih_template("FAKTUR10");
    when_modal_opens([](QWidget *w) {
        auto *d = qobject_cast<Tf_isi_keterangan *>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->Edit1->hasFocus(); }, 60000));
        QTest::keyClicks(d->Edit1, "Kirim lewat pintu belakang");
        QTest::keyClick(d->Edit1, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->Edit2->hasFocus(); }, 60000));
        QTest::keyClicks(d->Edit2, "Hubungi Pak Udin");
        QTest::keyClick(d->Edit2, Qt::Key_Return);
    });
    QTest::keyClick(f->Edit1, Qt::Key_F1);
    pelanggan("P01");
    pilih_bayar(1);
    scan("T01");
    const QStringList baris = QString::fromUtf8(simpan_dan_cetak("")).split('\n');
    const qsizetype i = baris.indexOf("Keterangan : Kirim lewat pintu belakang" + QString(18, ' '));
    ASSERT_GE(i, 0) << baris.join('\n').toStdString();
    EXPECT_EQ(baris.value(i + 1), "Hubungi Pak Udin");
}

// The invoices that print the sale's note print it as the save stored it: a leasing
// sale is stored waiting for the leasing company, with no note typed.
TEST_F(CetakPenjualan, TheInvoicesPrintTheNoteTheSaveStored) {
    const QString catatan = "Masih dalam proses leasing {PENDING}";
    DialogDriver<Tf_leasing> daftar;
    daftar.isi = [](Tf_leasing *l) { QTest::mouseClick(l->Button3, Qt::LeftButton); };  // PILIH the first
    DialogDriver<Tf_bayar_leasing_1> leasing;
    leasing.isi = [](Tf_bayar_leasing_1 *b) {
        QTest::mouseClick(b->Button3, Qt::LeftButton);
        b->Edit3->setFocus();
        QTest::keyClicks(b->Edit3, "1000");
        b->ComboBox1->setCurrentText("KL");
        QTest::mouseClick(b->Button1, Qt::LeftButton);
    };
    buka();
    int sebelum = 0;
    for (const char *nama : {"FAKTUR10", "FAKTUR5"}) {
        SCOPED_TRACE(nama);
        const QString t = nama;
        pilih_template(t);
        pelanggan("P01");
        scan("T01");
        const QString kode = f->ekode->text();
        const QByteArray job = simpan_dan_cetak("", sebelum, [&] { QTest::mouseClick(f->bbayar_leasing, Qt::LeftButton); });
        sebelum += int(job.size());
        EXPECT_EQ(one("select keterangan from penjualan where kode='" + kode + "'"), catatan);
        const QStringList baris = QString::fromUtf8(job).split('\n');
        if (t == "FAKTUR10") {
            EXPECT_TRUE(baris.contains(("Keterangan : " + catatan).leftJustified(57))) << job.toStdString();
        } else {
            // A note gives its empty line after the signatures, before the two of every
            // invoice, the two further note lines, one more and the five closing lines.
            const qsizetype i = baris.indexOf(QString(11, ' ') + "Penerima," + QString(28, ' ') + "Hormat Kami,");
            ASSERT_GE(i, 0) << job.toStdString();
            EXPECT_EQ(baris.mid(i + 1), QStringList(12, QString())) << job.toStdString();
        }
    }
}

TEST_F(CetakPenjualan, AnInvoiceShowsTheUnpaidReceivablesWhileTheirBoxIsTicked) {
    const QString footer = "Barang tidak dapat dikembalikan", footer2 = "Transfer ke BCA 123";
    const struct {
        bool centang;
        QStringList baris;  // the two footer lines
    } cases[] = {
        {true,
         {footer + QString(6, ' ') + QString(9, ' ') + "Piutang Blm Bayar Rp." + QString(6, ' ') + "90,000",
          footer2 + QString(18, ' ') + "  Total Seharusnya Dibayar Rp." + QString(5, ' ') + "100,000"}},
        {false,
         {footer + QString(24, ' ') + "  Tunai  Rp." + QString(6, ' ') + "20,000",
          footer2 + QString(36, ' ') + "Kembali  Rp." + QString(6, ' ') + "10,000"}},
    };
    buka();
    pilih_template("FAKTUR");
    int sebelum = 0;
    for (const auto &c : cases) {
        pelanggan("P02");
        ASSERT_TRUE(f->cpiutangblmbayar->isVisible());
        if (f->cpiutangblmbayar->isChecked() != c.centang) {
            QTest::mouseClick(f->cpiutangblmbayar, Qt::LeftButton, {}, QPoint(8, f->cpiutangblmbayar->height() / 2));
            ASSERT_EQ(f->cpiutangblmbayar->isChecked(), c.centang);
        }
        scan("T01");
        const QByteArray job = simpan_dan_cetak("20000", sebelum);
        sebelum += int(job.size());
        const QStringList baris = QString::fromUtf8(job).split('\n');
        const qsizetype i = baris.indexOf(c.baris[0]);
        ASSERT_GE(i, 0) << c.centang << "\n" << job.toStdString();
        EXPECT_EQ(baris.value(i + 1), c.baris[1]) << c.centang;
    }
}

TEST_F(CetakPenjualan, TemplatesWithoutALayoutCannotBeChosen) {
    write_home_file("tmpl_nota.ini", "False\nBIG\n");
    buka();
    EXPECT_EQ(f->ComboBox2->currentText(), "STANDART (Template 1)");
    EXPECT_EQ(f->ComboBox2->count(), 37);
    auto *items = qobject_cast<QStandardItemModel *>(f->ComboBox2->model());
    ASSERT_TRUE(items);
    for (const QString t : {"BIG", "FAKTUR (INK PRINTER)", "FAKTUR (INK PRINTER A4)", "PRINTER TINTA"})
        EXPECT_FALSE(items->item(f->ComboBox2->findText(t))->isEnabled()) << t.toStdString();
    EXPECT_TRUE(items->item(f->ComboBox2->findText("NOTA ANDROID"))->isEnabled());
}
