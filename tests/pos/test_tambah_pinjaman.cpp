// A sale paid by instalments from the sales form: the term "ANGSURAN" opens the
// schedule when the sale is saved, and the schedule is stored with the sale, in its
// one request, or not at all.
#include "dialog_driver.h"
#include "kasir_driver.h"
#include "sale_fixture.h"

#include "app/vcombo.h"
#include "data/schema_upgrade.h"
#include "pos/u_tambah_pinjaman.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QTableWidget>

namespace {

using PinjamanDriver = DialogDriver<Tf_tambah_pinjaman>;

// Turns each row into one string with its cells joined by '|', so a whole schedule compares
// against a plain list. A cell must hold an item, because its text is read without a null check.
// An empty cell shows as nothing between the bars, and a grid without rows gives an empty list.
QStringList baris_grid(QTableWidget *g) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList sel;
        for (int c = 0; c < g->columnCount(); ++c) sel << g->item(r, c)->text();
        out << sel.join('|');
    }
    return out;
}

// Brings the sales form to the point just before saving: customer P01, term ANGSURAN and one M01
// at 1,200,000. A test then sets up its dialog drivers and presses F8.
class TambahPinjaman : public SaleFixture {
protected:
    // The base setup runs first because db() is used right after it. Item and customer are
    // inserted once for the whole suite, so a test that sells M01 has to put its stock back to 5.
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,kode_barcode,diskon_toko,"
                              "hpp,jenis) values ('M01','KULKAS 2 PINTU','UNIT',1,1200000,5,0,'899000777','0',900000,"
                              "'BARANG')"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,max_piutang,saldo_piutang) values "
                              "('P01','BU SITI','JL MAWAR 1',0,0)"));
    }
    void SetUp() override {
        SaleFixture::SetUp();
        // The tests compare the balance as an absolute amount, so it has to start from 0.
        ASSERT_TRUE(db().exec("update pelanggan set saldo_piutang=0"));
        // Each test's sale is overdue by now: an earlier one would block the customer.
        ASSERT_TRUE(db().exec("delete from penjualan"));
        SaleFixture::buka();
        f->cprint_after_save->setChecked(false);
        // Taken once the form is open, since the code comes from the form; the database checks
        // look the sale up by it.
        kode = f->ekode->text();
        // A fixed sale date makes the due dates and day counts predictable: the first instalment
        // falls on 10/02/2026.
        f->tglpo->setDate(QDate(2026, 1, 10));
        f->eno_member->setFocus();
        QTest::keyClicks(f->eno_member, "P01");
        QTest::keyClick(f->eno_member, Qt::Key_Return);
        ASSERT_EQ(f->enama->text(), "BU SITI");
        // The term is picked from the list as the cashier does.
        QTest::mouseClick(f->ebayar->tombol_turun(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->list_open(); }, 60000));
        QListWidget *l = f->ebayar->daftar_turun();
        // Checked before item(6) is used: with seven entries, index 6 is the last one, ANGSURAN.
        ASSERT_EQ(l->count(), 7);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(6)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->text() == "ANGSURAN"; }, 60000));
        scan("M01");
        ASSERT_EQ(f->egrandtotal->text(), "1,200,000");
    }
    // Starts the save from the entry field. The drivers must already exist when this is called,
    // because the save itself opens the schedule dialog and the messages they handle.
    void simpan_f8() {
        f->Edit1->setFocus();
        QTest::keyClick(f->Edit1, Qt::Key_F8);
    }
    // Rate, periods and a flat interest typed, then HITUNG.
    static void hitung_flat(Tf_tambah_pinjaman *d, const QString &bunga, const QString &n) {
        // An empty rate types nothing, which gives a schedule without interest. Meant for a
        // freshly opened dialog: the Up key further down moves one step from the entry the list
        // starts on.
        QTest::keyClicks(d->DBEdit13, bunga);
        QTest::keyClick(d->DBEdit13, Qt::Key_Return);
        QTest::keyClicks(d->DBEdit14, n);
        QTest::keyClick(d->DBEdit14, Qt::Key_Return);
        QTest::keyClick(d->DBComboBox3, Qt::Key_Up);  // "Bunga Efektif" -> "Bunga Flat"
        QTest::mouseClick(d->bok, Qt::LeftButton);
    }
    QString k() const { return "'" + kode + "'"; }

    // Kept apart from the form's field so that later queries find this sale whatever the form
    // shows by then.
    QString kode;
};

}  // namespace

// Follows one accepted schedule from the dialog to the tables. Flat interest is taken on the full
// amount: 1,200,000 at 12 % a year is 144,000, or 12,000 a month, so three months cost 36,000.
TEST_F(TambahPinjaman, TheAcceptedScheduleIsStoredWithTheSaleAndItsInterestOwed) {
    PinjamanDriver pinjaman;
    QStringList grid, total;
    // Each flag starts at the opposite of what is expected, so the checks fail if the dialog never
    // ran the callback.
    bool lanjut_awal = true, lanjut_setelah_hitung = false, lanjut_setelah_ubah = true;
    QString pelanggan, tagihan;
    // Runs while the dialog is open. The values are copied out here and checked after the save,
    // when the dialog is done.
    pinjaman.isi = [&](Tf_tambah_pinjaman *d) {
        pelanggan = d->DBEdit3->text() + "|" + d->DBEdit4->text() + "|" + d->Edit1->text();
        tagihan = d->DBEdit12->text();
        lanjut_awal = d->Button1->isEnabled();
        hitung_flat(d, "10", "3");
        lanjut_setelah_hitung = d->Button1->isEnabled();
        // A changed rate must be computed again; HITUNG twice gives one schedule.
        QTest::keyClick(d->DBEdit13, Qt::Key_Backspace);
        // Backspace leaves "1" of the "10", so the rate becomes 12 and the expected figures below
        // are those of 12 %.
        QTest::keyClicks(d->DBEdit13, "2");
        lanjut_setelah_ubah = d->Button1->isEnabled();
        QTest::mouseClick(d->bok, Qt::LeftButton);
        QTest::mouseClick(d->bok, Qt::LeftButton);
        grid = baris_grid(d->DBGrid1);
        total = {d->ljumpokok->text(), d->ljumbunga->text(), d->ljumlah->text()};
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    };
    // A schedule left under the code before is replaced, another sale's stays.
    ASSERT_TRUE(db().exec("insert into tabel_angsuran (kode,angsuranke,jumlah) values (" + k() + ",9,1),('LAIN',1,5)"));
    KasirDriver kasir(&f);
    simpan_f8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join(" / ").toStdString();
    EXPECT_EQ(pinjaman.dibuka, 1);
    // An instalment sale is saved without the payment window being opened.
    EXPECT_EQ(kasir.tender_dibuka, 0);
    EXPECT_EQ(one("select count(*) from tabel_angsuran where kode='LAIN'"), "1");
    EXPECT_EQ(pelanggan, "P01|BU SITI|JL MAWAR 1");
    EXPECT_EQ(tagihan, "1,200,000");
    EXPECT_FALSE(lanjut_awal);
    EXPECT_TRUE(lanjut_setelah_hitung);
    EXPECT_FALSE(lanjut_setelah_ubah);
    // Columns are due date, principal, interest, instalment and principal still open. 1,200,000 /
    // 3 gives 400,000 a month; in the last row the open principal is blank, not "0".
    EXPECT_EQ(grid, (QStringList{"10/02/2026|400,000|12,000|412,000|800,000",
                                 "10/03/2026|400,000|12,000|412,000|400,000",
                                 "10/04/2026|400,000|12,000|412,000|"}));
    EXPECT_EQ(total, (QStringList{"1,200,000", "36,000", "1,236,000"}));

    // The list holds exactly three rows, which also proves that the leftover instalment 9 under
    // this code is gone.
    EXPECT_EQ(one("select group_concat(concat_ws('|',angsuranke,tanggal,jumlah,dibayar) order by angsuranke "
                  "separator ' / ') from tabel_angsuran where kode=" + k()),
              "1|2026-02-10|412000.00|False / 2|2026-03-10|412000.00|False / 3|2026-04-10|412000.00|False");
    // jt counts the days to the last due date: 10 January to 10 April is 21 + 28 + 31 + 10 = 90.
    // jumlah stays the price of the goods, while piutang adds the interest: 1,200,000 + 36,000.
    EXPECT_EQ(one("select concat_ws('|',tanggal,angsuran,jt,bunga_angs,bunga_angs_rp,lunas,jumlah,piutang) from "
                  "penjualan where kode=" + k()),
              "2026-01-10|3|90.00|12.00|36000.00|False|1200000.00|1236000.00");
    EXPECT_EQ(one("select saldo_piutang from pelanggan where kode='P01'"), "1236000.00");
    EXPECT_EQ(one("select toko from barang where kode='M01'"), "4.00");
    // SetUp does not reset the stock, so the unit sold here is given back for the other tests.
    ASSERT_TRUE(db().exec("update barang set toko=5 where kode='M01'"));
}

// Leaving the dialog by Button2 after a valid computation must cancel the save quietly: no
// message, no rows, and the form keeps its line and code so the cashier can go on.
TEST_F(TambahPinjaman, KeluarStopsTheSaveAndStoresNothing) {
    PinjamanDriver pinjaman;
    pinjaman.isi = [&](Tf_tambah_pinjaman *d) {
        hitung_flat(d, "12", "3");
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    };
    KasirDriver kasir(&f);
    simpan_f8();
    // Waiting for the dialog to have opened as well as for no modal window keeps this from passing
    // before the dialog appears. The short wait after it gives a late message or save time to show
    // up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pinjaman.dibuka == 1 && !QApplication::activeModalWidget(); }, 60000));
    QTest::qWait(100);
    EXPECT_FALSE(f->simpan_berhasil);
    EXPECT_TRUE(kasir.pesan.isEmpty()) << kasir.pesan.join(" / ").toStdString();
    EXPECT_EQ(one("select count(*) from penjualan where kode=" + k()), "0");
    EXPECT_EQ(one("select count(*) from tabel_angsuran where kode=" + k()), "0");
    EXPECT_EQ(sel(1, k_nama), "KULKAS 2 PINTU");
    EXPECT_EQ(f->ekode->text(), kode);
}

// Makes the database refuse a later part of the save, to prove that the schedule does not survive
// without its sale.
TEST_F(TambahPinjaman, ASaveThatFailsAfterTheScheduleWasAcceptedLeavesNoSchedule) {
    PinjamanDriver pinjaman;
    pinjaman.isi = [&](Tf_tambah_pinjaman *d) {
        hitung_flat(d, "", "2");
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    };
    // The trigger rejects inserts into labarugi with the text "tolak", which the form then shows
    // under its own error heading.
    ASSERT_TRUE(db().exec("create trigger tolak_laba before insert on labarugi for each row "
                          "signal sqlstate '45000' set message_text='tolak'"));
    KasirDriver kasir(&f);
    simpan_f8();
    // The result is kept instead of asserted at once: a failing assertion leaves the test, and the
    // trigger would stay in the shared database and break later saves.
    const bool gagal = QTest::qWaitFor([&] { return kasir.pesan.contains("Penyimpanan Error\ntolak"); }, 10000);
    ASSERT_TRUE(db().exec("drop trigger tolak_laba"));
    ASSERT_TRUE(gagal) << kasir.pesan.join(" / ").toStdString();
    EXPECT_EQ(one("select count(*) from tabel_angsuran where kode=" + k()), "0");
    EXPECT_EQ(one("select count(*) from penjualan where kode=" + k()), "0");

    // Saved again, the schedule is asked for and stored once.
    simpan_f8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join(" / ").toStdString();
    // The count covers both saves: the schedule accepted before the failure is not reused, the
    // dialog opens again.
    EXPECT_EQ(pinjaman.dibuka, 2);
    EXPECT_EQ(one("select group_concat(concat_ws('|',angsuranke,tanggal,jumlah) order by angsuranke separator ' / ') "
                  "from tabel_angsuran where kode=" + k()),
              "1|2026-02-10|600000.00 / 2|2026-03-10|600000.00");
    // Two months from 10 January end on 10 March, 21 + 28 + 10 = 59 days. Without interest piutang
    // equals the price, 1,200,000.
    EXPECT_EQ(one("select concat_ws('|',angsuran,jt,bunga_angs_rp,piutang) from penjualan where kode=" + k()),
              "2|59.00|0.00|1200000.00");
    ASSERT_TRUE(db().exec("update barang set toko=5 where kode='M01'"));
}

// A rate is a percent from 0 to 100 with no more decimals than the sale keeps: "10,125"
// as an Indonesian writes ten and an eighth is not read as ten thousand percent, and
// 10.125 is not computed as typed and stored as 10.13. HITUNG refuses it naming the
// field and computes nothing; KELUAR then stores nothing. A rate the sale keeps whole
// is computed.
TEST_F(TambahPinjaman, ARateTheSaleCannotKeepIsRefusedAndNothingIsStored) {
    struct Kasus {
        const char *bunga;
        const char *tolak;  // the message; empty: computed
        // The default serves the refused rates, where the interest is not compared.
        const char *jum_bunga = "0";
    };
    const Kasus kasus[] = {
        {"10,125", "Isian \"Bunga (%)\" tidak memakai pemisah ribuan, pecahannya ditulis dengan \".\", bukan "
                   "\"10,125\""},
        {"10.125", "Isian \"Bunga (%)\" paling banyak 2 angka di belakang \".\", bukan \"10.125\""},
        {"100.01", "Isian \"Bunga (%)\" harus antara 0 dan 100, bukan \"100.01\""},
        {"250", "Isian \"Bunga (%)\" harus antara 0 dan 100, bukan \"250\""},
        // 1,200,000 at 10.13 % a year, flat, over 3 months; at 100 %.
        {"10.130", "", "30,390"},
        {"100", "", "300,000"},
    };
    // The rounds share one open form, which works because each ends with KELUAR and stores
    // nothing. The drivers are new in each round, so their counts and messages start afresh.
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(c.bunga);
        PinjamanDriver pinjaman;
        QStringList grid;
        bool lanjut = false;
        QString bunga;
        KasirDriver kasir(&f);
        pinjaman.isi = [&](Tf_tambah_pinjaman *d) {
            hitung_flat(d, c.bunga, "3");
            grid = baris_grid(d->DBGrid1);
            lanjut = d->Button1->isEnabled();
            bunga = d->ljumbunga->text();
            // Computed schedules are abandoned too, so the checks for an unsaved sale hold for
            // both kinds of case.
            QTest::mouseClick(d->Button2, Qt::LeftButton);
        };
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pinjaman.dibuka == 1 && !QApplication::activeModalWidget(); }, 60000));
        QTest::qWait(100);
        // Tests the first character: an empty message means the rate must be accepted. "10.130"
        // is, since its third decimal is a zero: 1,200,000 x 10.13 % x 3 / 12 = 30,390.
        if (*c.tolak) {
            EXPECT_EQ(kasir.pesan, QStringList{c.tolak});
            EXPECT_EQ(grid, QStringList{});
            EXPECT_FALSE(lanjut);
        } else {
            EXPECT_EQ(kasir.pesan, QStringList{});
            EXPECT_EQ(grid.size(), 3);
            EXPECT_TRUE(lanjut);
            EXPECT_EQ(bunga, c.jum_bunga);
        }
        EXPECT_FALSE(f->simpan_berhasil);
        EXPECT_EQ(one("select count(*) from penjualan where kode=" + k()), "0");
        EXPECT_EQ(one("select count(*) from tabel_angsuran where kode=" + k()), "0");
        EXPECT_EQ(one("select saldo_piutang from pelanggan where kode='P01'"), "0.00");
    }
}

// A schedule whose interest its column cannot hold is refused at HITUNG, not cut by the
// server: 200 machines of 90,000,000 beside the fridge at 100 % a year over 9,999 months.
TEST_F(TambahPinjaman, AScheduleItsColumnsCannotHoldIsRefused) {
    // 1,000 in stock covers the 200 sold here.
    ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,kode_barcode,diskon_toko,"
                          "hpp,jenis) values ('M99','MESIN PABRIK','UNIT',1,90000000,1000,0,'899000999','0',"
                          "80000000,'BARANG')"));
    scan("M99");
    // Row 1 holds the fridge from SetUp, so the machine is in row 2. The text is selected before
    // typing so that 200 replaces the quantity instead of being added to its digits.
    f->pilih_sel(2, k_qty);
    f->Edit1->setFocus();
    f->Edit1->selectAll();
    QTest::keyClicks(f->Edit1, "200");
    QTest::keyClick(f->Edit1, Qt::Key_Return);
    // 200 x 90,000,000 + 1,200,000. At 100 % a year that is 1,500,100,000 of interest a month, and
    // over 9,999 months 14,999,499,900,000.
    ASSERT_EQ(f->egrandtotal->text(), "18,001,200,000");
    PinjamanDriver pinjaman;
    QStringList grid;
    bool lanjut = true;
    pinjaman.isi = [&](Tf_tambah_pinjaman *d) {
        hitung_flat(d, "100", "9999");
        grid = baris_grid(d->DBGrid1);
        lanjut = d->Button1->isEnabled();
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    };
    KasirDriver kasir(&f);
    simpan_f8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pinjaman.dibuka == 1 && !QApplication::activeModalWidget(); }, 60000));
    QTest::qWait(100);
    ASSERT_EQ(kasir.pesan.size(), 1) << kasir.pesan.join(" / ").toStdString();
    // The start of the message is enough to show which field was refused; the limits that follow
    // it are not compared.
    EXPECT_TRUE(kasir.pesan[0].startsWith("Jadwal angsuran ini tidak bisa disimpan, ubah bunga atau jumlah bulannya:\n"
                                          "Isian \"Bunga\" harus antara"))
        << kasir.pesan[0].toStdString();
    EXPECT_EQ(grid, QStringList{});
    EXPECT_FALSE(lanjut);
    EXPECT_EQ(one("select count(*) from penjualan where kode=" + k()), "0");
    EXPECT_EQ(one("select count(*) from tabel_angsuran where kode=" + k()), "0");
    // The item was added inside this test, so it is removed here and not left to the rest of the
    // suite.
    ASSERT_TRUE(db().exec("delete from barang where kode='M99'"));
}
