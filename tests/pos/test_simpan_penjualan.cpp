// Saving a sale from the sales form against the real database: the checks before
// saving, the tender, and what the stored sale leaves in every table.
#include "kasir_driver.h"
#include "link/print_qstring.h"
#include "sale_fixture.h"

#include "app/vcombo.h"
#include "data/run_request.h"
#include "data/schema_upgrade.h"
#include "pos/save/batch_penjualan.h"
#include "pos/save/cetak_nota.h"
#include "support/database_gate.h"
#include "support/header_penjualan.h"
#include "support/private_cups.h"

#include <QCheckBox>
#include <QDate>
#include <QListWidget>

namespace {

// Drives the sales form against the real database and compares what a save leaves in the tables
// with literal values. A test opens the form with buka, scans items, lets a KasirDriver answer the
// tender and the messages, presses F8 and waits up to a minute before it queries. Some tests skip
// the form's save and run the statements of batch_penjualan directly. The database outlives a
// single test: SetUp here resets cash and shop stock, so a test that changes customers, packages
// or triggers has to undo that itself.
class SimpanPenjualan : public SaleFixture {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        // The prices are chosen so that sums are easy to trace: T01 costs 10,000 without discount,
        // and T03 costs 12,000 less 10 %, which is 10,800. One of both makes the 20,800 that
        // several tests expect.
        ASSERT_TRUE(db().exec(
            "insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,kode_barcode,diskon_toko,hpp,jenis) values "
            "('T01','TEH CELUP 25S','BOX',1,10000,20,5,'899000111','0',7000,'BARANG'),"
            "('T03','TEH HIJAU 25S','BOX',1,12000,3,0,'899000333','10',8000,'BARANG'),"
            "('S01','JASA ANTAR','X',1,5000,0,0,'899000444','0',0,'JASA')"));
        // P01 has a limit of 0, which does not stop its credit sales in the tests below. P02
        // already owes 90,000 of its 100,000, so 10,000 more is the most it can still buy on
        // credit.
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,max_piutang,saldo_piutang) values "
                              "('P01','BU SITI','JL MAWAR 1',0,0),('P02','PAK BUDI','JL MELATI 2',100000,90000)"));
    }
    void SetUp() override {
        SaleFixture::SetUp();
        // With every account at zero, the balance read after a save is exactly what that sale
        // brought in.
        ASSERT_TRUE(db().exec("update kas set saldo=0"));
        // There is no where clause: T01 gets 20 pieces and every other item 3, the service S01
        // included. A test that needs more than 3 of another item has to raise the stock itself.
        ASSERT_TRUE(db().exec("update barang set toko=if(kode='T01',20,3)"));
    }

    // Every row of the tables a sale writes, to compare before and after.
    QStringList keadaan() {
        // The result is one text line per row, prefixed with its query, so a failed comparison
        // shows which table differs. Of barang and pelanggan only the columns named in the queries
        // are compared; a change to another column of theirs goes unnoticed here.
        QStringList out;
        for (const char *q : {"select * from penjualan", "select * from itempenjualan", "select * from labarugi",
                              "select * from histori", "select * from kas", "select kode,toko,gudang from barang",
                              "select * from faktur_terakhir", "select * from request_faktur_penjualan",
                              "select kode,saldo_piutang from pelanggan", "select * from piutang",
                              "select * from itempiutang"}) {
            DbResult r;
            EXPECT_TRUE(db().query(q, r)) << q;
            for (const auto &row : r.rows) {
                QStringList cells;
                // A null is written as a word of its own, so a column that changes between null
                // and an empty string still counts as a difference.
                for (const DbValue &v : row) cells << v.value_or("<null>");
                out << QString(q) + ": " + cells.join('|');
            }
        }
        return out;
    }

    // The form with its print box off: these tests are about what is stored.
    Tf_tambah_penjualan *buka() {
        SaleFixture::buka();
        f->cprint_after_save->setChecked(false);
        return f;
    }
};

}  // namespace

TEST_F(SimpanPenjualan, CashSaleOfTwoItemsStoresEveryRowAndReservesTheNextCode) {
    buka();
    // The code has to be read before F8: after a successful save the form shows the next reserved
    // code, and the stored rows could no longer be found through it.
    const QString kode = f->ekode->text();
    ASSERT_FALSE(kode.isEmpty());
    scan("T01");
    scan("T03");
    ASSERT_EQ(f->egrandtotal->text(), "20,800");
    KasirDriver kasir(&f);
    kasir.bayar = "50000";
    simpan_f8();
    // Waiting for simpan_berhasil alone is not enough here. The next code arrives as a separate
    // step, and the check on its reservation further down reads it from the form.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode; }, 60000))
        << kasir.pesan.join(" / ").toStdString();
    EXPECT_EQ(kasir.tender_dibuka, 1);
    EXPECT_EQ(kasir.total_tender, "20,800");
    EXPECT_EQ(kasir.pesan, QStringList{"Data telah disimpan\nTekan ENTER untuk melanjutkan transaksi"});

    const QString k = "'" + kode + "'";
    // The tender took 50,000 for 20,800, so kembali is 29,200. The date is compared inside the
    // query, by the server's own curdate().
    EXPECT_EQ(one("select concat_ws('|',tanggal=curdate(),jumlah,subtotal,bayar,kembali,lunas,jt,piutang,kode_kas,"
                  "operator,jenis,tahan,card_rupiah,diskon_rupiah,status) from penjualan where kode=" + k),
              "1|20800.00|20800.00|50000.00|29200.00|True|0.00|0.00|KP|MASTER|PENJUALAN TOKO|False|0.00|0.00|"
              "SUDAH DIKIRIM");
    EXPECT_EQ(one("select group_concat(concat_ws('|',nourut,kode_barang,nama_barang,qty,harga,diskon,diskon_rupiah,"
                  "subtotal,hpp,qty_terima,lokasistok,detail_disc_global,ekstra_nilai,ekstra_status) order by nourut "
                  "separator ' / ') from itempenjualan where kode=" + k),
              "1|T01|TEH CELUP 25S|1.00|10000.00||0.00|10000.00|7000.00|1.00|toko|0.000000|0.00|False / "
              "2|T03|TEH HIJAU 25S|1.00|12000.00|10|1200.00|10800.00|8000.00|1.00|toko|0.000000|0.00|False");
    // The sales amount is kept before the discount, and the profit takes off both cost and
    // discount: for T03 that is 12,000 - 8,000 - 1,200 = 2,800.
    EXPECT_EQ(one("select group_concat(concat_ws('|',kode_barang,penjualan,hpp,diskon,labarugi,operator,keterangan) "
                  "order by kode_barang separator ' / ') from labarugi where kode=" + k),
              "T01|10000.00|7000.00|0.00|3000.00|MASTER|PENJUALAN BARANG / "
              "T03|12000.00|8000.00|1200.00|2800.00|MASTER|PENJUALAN BARANG");
    EXPECT_EQ(one("select keterangan from histori where keterangan like '%" + kode + "%'"),
              "[MASTER] PENJUALAN TOKO No Faktur [" + kode + "]");
    // The account gains the sale's total, not the 50,000 handed over, because the change went back
    // to the customer.
    EXPECT_EQ(one("select saldo from kas where kode='KP'"), "20800.00");
    EXPECT_EQ(one("select group_concat(toko order by kode) from barang where kode in ('T01','T03')"), "19.00,2.00");
    EXPECT_EQ(one("select concat(faktur,'|',tanggal=curdate()) from faktur_terakhir"), kode + "|1");
    // Storing the sale uses up the reservation of its code, while the code now on the form has a
    // reservation of its own.
    EXPECT_EQ(one("select count(*) from request_faktur_penjualan where kode=" + k), "0");
    EXPECT_EQ(one("select count(*) from request_faktur_penjualan where kode='" + f->ekode->text() + "'"), "1");
    // The form is ready for the next customer.
    EXPECT_TRUE(sel(1, k_nama).isEmpty());
    EXPECT_EQ(f->Panel3->text(), "Kembali Rp 29,200");
}

// On a MySQL 8 server, which refuses the variable name tx_isolation, the till still
// gets its code when it opens, saves the sale under it and reserves the next one.
TEST_F(SimpanPenjualan, OnAServerThatRefusesTheOldIsolationVariableTheSaleGetsItsCodeAndIsSaved) {
    DatabaseGate gate;
    // The refusal is set before the gate opens and before the window connects through it, so the
    // form's first request for a code already meets it.
    gate.refuse_statements(refers_to_tx_isolation, DatabaseGate::unknown_tx_isolation());
    ASSERT_TRUE(gate.open());
    ASSERT_TRUE(w->ZConnection1.connect(gate.params(tdb()))) << w->ZConnection1.error_text().toStdString();
    buka();
    const QString kode = f->ekode->text();
    ASSERT_FALSE(kode.isEmpty()) << "the till got no code";
    scan("T01");
    KasirDriver kasir(&f);
    kasir.bayar = "10000";
    simpan_f8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode; }, 60000))
        << kasir.pesan.join(" / ").toStdString();
    EXPECT_EQ(kasir.pesan, QStringList{"Data telah disimpan\nTekan ENTER untuk melanjutkan transaksi"});
    EXPECT_EQ(one("select concat_ws('|',jumlah,lunas) from penjualan where kode='" + kode + "'"), "10000.00|True");
    EXPECT_EQ(one("select count(*) from request_faktur_penjualan where kode='" + f->ekode->text() + "'"), "1");
}

// Scanning T01 twice gives one line with quantity 2, not two lines. The whole 20,000 is owed for 7
// days, the stock falls from 20 to 18 and the cash account stays at zero.
TEST_F(SimpanPenjualan, CreditSaleToACustomerGoesToTheReceivableWithItsDueDays) {
    buka();
    const QString kode = f->ekode->text();
    pelanggan("P01");
    pilih_bayar(1);  // "1 Minggu"
    scan("T01");
    scan("T01");
    KasirDriver kasir(&f);
    simpan_f8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join(" / ").toStdString();
    EXPECT_EQ(kasir.tender_dibuka, 0);  // a credit sale is saved without the tender
    const QString k = "'" + kode + "'";
    EXPECT_EQ(one("select concat_ws('|',pelanggan,nama_pelanggan,jumlah,lunas,jt,piutang) from penjualan where kode=" + k),
              "P01|BU SITI|20000.00|False|7.00|20000.00");
    EXPECT_EQ(one("select saldo_piutang from pelanggan where kode='P01'"), "20000.00");
    EXPECT_EQ(one("select saldo from kas where kode='KP'"), "0.00");
    EXPECT_EQ(one("select concat(count(*),'|',sum(qty)) from itempenjualan where kode=" + k), "1|2.00");
    EXPECT_EQ(one("select toko from barang where kode='T01'"), "18.00");
    // SetUp does not restore customer balances. Left at 20,000, P01 would spoil the exact balance
    // that the down payment test expects.
    ASSERT_TRUE(db().exec("update pelanggan set saldo_piutang=0 where kode='P01'"));
}

// 5,000 is paid on 20,800, so 15,800 stays owed, with a term of 7 days. The down payment is booked
// as a receivable payment under "DP" plus the sale's code: its line holds the sale's total and the
// amount paid, its header the customer and the cash account.
TEST_F(SimpanPenjualan, ShortPaymentBecomesADownPaymentWithTheRestOwed) {
    buka();
    const QString kode = f->ekode->text();
    pelanggan("P01");
    scan("T01");
    scan("T03");
    KasirDriver kasir(&f);
    kasir.bayar = "5000";
    simpan_f8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join(" / ").toStdString();
    EXPECT_EQ(kasir.dp_dibuka, 1);
    EXPECT_TRUE(kasir.pesan.contains("Uang tidak cukup!!!\rLanjutkan Transaksi, DP dulu SISA dimasukkan ke Piutang??"));
    const QString k = "'" + kode + "'";
    EXPECT_EQ(one("select concat_ws('|',pelanggan,nama_pelanggan,jumlah,bayar,lunas,jt,piutang) from penjualan where "
                  "kode=" + k),
              "P01|BU SITI|20800.00|5000.00|False|7.00|15800.00");
    EXPECT_EQ(one("select concat_ws('|',kode_piutang,jumlah_piutang,jumlah) from itempiutang where kode='DP" + kode + "'"),
              kode + "|20800.00|5000.00");
    EXPECT_EQ(one("select concat_ws('|',pelanggan,jumlah,kode_kas,operator) from piutang where kode='DP" + kode + "'"),
              "P01|5000.00|KP|MASTER");
    EXPECT_EQ(one("select saldo from kas where kode='KP'"), "5000.00");
    EXPECT_EQ(one("select saldo_piutang from pelanggan where kode='P01'"), "15800.00");
    ASSERT_TRUE(db().exec("update pelanggan set saldo_piutang=0 where kode='P01'"));
}

TEST_F(SimpanPenjualan, APackageSaleStoresEveryPackagesComponentsWithTheirCostPrices) {
    ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,hpp,jenis,paket) "
                          "values ('PK1','PAKET TEH','PKT',1,25000,10,0,'0',0,'BARANG','True'),"
                          "('PK2','PAKET HEMAT','PKT',1,9000,10,0,'0',0,'BARANG','True')"));
    // The components are inserted out of package order, PK1, PK2, PK1, and T01 belongs to both
    // packages. Components taken from the wrong package or stored in plain table order would show
    // in the result.
    ASSERT_TRUE(db().exec("insert into item_barang (kode,kode_barang,nama_barang,satuan,qty,harga) values "
                          "('PK1','T03','TEH HIJAU 25S','BOX',1,7000),('PK2','T01','TEH CELUP 25S','BOX',1,9000),"
                          "('PK1','T01','TEH CELUP 25S','BOX',2,9000)"));
    buka();
    const QString kode = f->ekode->text();
    scan("PK1");
    scan("T01");
    scan("PK2");
    // 25,000 for PK1, 10,000 for T01 and 9,000 for PK2. The components' own prices do not enter
    // the total.
    ASSERT_EQ(f->egrandtotal->text(), "44,000");
    KasirDriver kasir(&f);
    kasir.bayar = "50000";
    simpan_f8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode; }, 60000))
        << kasir.pesan.join(" / ").toStdString();

    // Each package line stores its own package's components, in the package's order.
    const QString k = "'" + kode + "'";
    EXPECT_EQ(one("select group_concat(concat_ws('|',kd_barang,kode_barang,qty,harga,subtotal) separator ' / ') "
                  "from subitempenjualan where no_faktur=" + k),
              "PK1|T03|1.00|7000.00|7000.00 / PK1|T01|2.00|9000.00|18000.00 / PK2|T01|1.00|9000.00|9000.00");
    // The profit of a package is counted on its components at their own cost prices.
    EXPECT_EQ(one("select group_concat(concat_ws('|',kode_barang,penjualan,hpp,keterangan) order by penjualan,"
                  "kode_barang separator ' / ') from labarugi where kode=" + k),
              "T01|9000.00|7000.00|PENJUALAN BARANG (PAKET) / T01|10000.00|7000.00|PENJUALAN BARANG / "
              "T01|25000.00|7000.00|PENJUALAN BARANG (PAKET) / T03|25000.00|8000.00|PENJUALAN BARANG (PAKET)");
    // The packages and their components are removed so that later tests find the items
    // SetUpTestSuite made.
    ASSERT_TRUE(db().exec("delete from item_barang where kode in ('PK1','PK2')"));
    ASSERT_TRUE(db().exec("delete from barang where kode in ('PK1','PK2')"));
}

TEST_F(SimpanPenjualan, AFailedBatchChangesNothingAndKeepsTheSaleOnTheForm) {
    buka();
    const QString kode = f->ekode->text();
    scan("T01");
    scan("T03");
    // Taken after the form is open and filled, because opening it reserves a code. Taken earlier,
    // the comparison would report that reservation as a change made by the failed save.
    const QStringList sebelum = keadaan();
    // The server refuses the profit rows: the request rolls back as a whole.
    ASSERT_TRUE(db().exec("create trigger tolak_laba before insert on labarugi for each row "
                          "signal sqlstate '45000' set message_text='tolak'"));
    KasirDriver kasir(&f);
    kasir.bayar = "50000";
    simpan_f8();
    // The text the trigger raises comes back in the form's message, which shows that the save
    // failed for this reason and not for another.
    ASSERT_TRUE(QTest::qWaitFor([&] { return kasir.pesan.contains("Penyimpanan Error\ntolak"); }, 60000))
        << kasir.pesan.join(" / ").toStdString();
    // The trigger lives in the database, not in the test, so it is dropped before the checks; the
    // second save below and later tests need labarugi to accept rows.
    ASSERT_TRUE(db().exec("drop trigger tolak_laba"));
    EXPECT_EQ(keadaan(), sebelum);
    EXPECT_FALSE(f->simpan_berhasil);
    EXPECT_EQ(f->ekode->text(), kode);
    EXPECT_EQ(sel(1, k_nama), "TEH CELUP 25S");
    EXPECT_EQ(sel(2, k_nama), "TEH HIJAU 25S");
    EXPECT_EQ(f->egrandtotal->text(), "20,800");

    // Saved again once the server takes it.
    simpan_f8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join(" / ").toStdString();
    // Two lines under the first code show that the retry used the same code and that the failed
    // attempt left no lines behind.
    EXPECT_EQ(one("select count(*) from itempenjualan where kode='" + kode + "'"), "2");
}

TEST_F(SimpanPenjualan, ALevelThatSellsOnlyWholesaleSavesAWholesaleSaleAndNoShopSale) {
    level_with_only(db(), "GROSR", {"insert_f_penjualan_partai"});
    ASSERT_TRUE(db().exec("insert into karyawan (kode,nama,level) values ('grosir','Grosir','GROSR')"));
    // The operator is taken from this field, as the stored sale's "grosir" confirms, so it is set
    // before the form opens.
    w->eUser->setText("grosir");
    ASSERT_TRUE(db().exec("update barang set harga_partai=9000 where kode='T01'"));
    struct Case {
        const char *jenis;
        bool saved;
    } cases[] = {{"PENJUALAN PARTAI", true}, {"PENJUALAN TOKO", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jenis);
        if (f) {  // the form of the sale before, emptied by its save
            f->close();
            // The loop opens a new form for each case, so it waits until the closed one is really
            // gone and f is null.
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, 60000));
        }
        SaleFixture::buka(c.jenis);
        f->cprint_after_save->setChecked(false);
        const QString kode = f->ekode->text();
        scan("T01");
        const QStringList sebelum = keadaan();
        KasirDriver kasir(&f);
        kasir.bayar = "50000";
        simpan_f8();
        if (c.saved) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode; }, 60000))
                << kasir.pesan.join(" / ").toStdString();
            EXPECT_EQ(one("select concat_ws('|',jenis,operator) from penjualan where kode='" + kode + "'"),
                      "PENJUALAN PARTAI|grosir");
            EXPECT_EQ(one("select count(*) from itempenjualan where kode='" + kode + "'"), "1");
        } else {
            // The refusal arrives as a save error: this level can open the shop sales form and
            // fill it, and is stopped when it saves.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return kasir.pesan.contains("Penyimpanan Error\nAnda tidak mendapatkan akses untuk ini"); }, 60000))
                << kasir.pesan.join(" / ").toStdString();
            EXPECT_EQ(keadaan(), sebelum);
            EXPECT_FALSE(f->simpan_berhasil);
            EXPECT_EQ(f->ekode->text(), kode);
            EXPECT_EQ(sel(1, k_nama), "TEH CELUP 25S");
        }
    }
}

TEST_F(SimpanPenjualan, AFailureAtAnyStatementOfTheBatchLeavesEveryTableUnchanged) {
    buka();
    const QString kode = f->ekode->text();
    pelanggan("P01");
    scan("T01");
    scan("T03");
    // The cash header is turned into a down payment of 5,000 so that the batch also carries the
    // receivable statements and they are tested for failure too.
    HeaderPenjualan h = header_tunai(kode);
    h.pelanggan = "P01";
    h.bayar = "Custom";
    h.hari = "7";
    h.nilai_dp = "5000";
    h.kas_dp = "KP";
    const QStringList batch = batch_penjualan(h, f->jual, f->total, {}).perintah;
    // Guards the loop below: with a batch that is empty or much too short it would pass without
    // proving anything.
    ASSERT_GE(batch.size(), 12);
    const QStringList sebelum = keadaan();
    // Each round replaces one statement with an insert into a table that does not exist. With i at
    // 3, the three statements before it have already run and must be undone as well. The state is
    // compared after each round, so a leak is reported at the statement that caused it.
    for (qsizetype i = 0; i < batch.size(); ++i) {
        QStringList rusak = batch;
        rusak[i] = "insert into tabel_yang_tidak_ada values (1);";
        EXPECT_FALSE(run_command(rusak.join(""))) << i;
        EXPECT_EQ(keadaan(), sebelum) << "statement " << i << ": " << batch[i].toStdString();
    }
    // The same batch whole is stored.
    EXPECT_TRUE(run_command(batch.join("")));
    EXPECT_EQ(one("select piutang from penjualan where kode='" + kode + "'"), "15800.00");
}

TEST_F(SimpanPenjualan, ChecksBeforeSavingStopWithTheirMessage) {
    struct Case {
        const char *name;
        // Run after buka, because the steps type into the form that is open at that moment.
        std::function<void()> siapkan;
        QString pesan;
    };
    const Case cases[] = {
        {"empty grid", [] {}, "GRID MASIH KOSONG, SILAHKAN DI LENGKAPI ISIAN ANDA"},
        {"stock short",
         [this] {
             scan("T03");
             // SetUp leaves 3 pieces of T03 in the shop, so 4 is the smallest whole quantity that
             // is refused.
             ketik_di_baris(f->jual.baris[1], k_qty, "4");
         },
         "STOK TEH HIJAU 25S TIDAK MENCUKUPI PERMINTAAN"},
        {"zero quantity written as 0.00",
         [this] {
             scan("S01");
             // The quantity is zero as a number but not an empty text, so the check has to go by
             // its value.
             ketik_di_baris(f->jual.baris[1], k_qty, "0.00");
         },
         "QUANTITI JASA ANTAR MASIH KOSONG"},
        {"credit limit passed",
         [this] {
             pelanggan("P02");
             pilih_bayar(2);
             scan("T01");
             // The second piece passes the limit: 90,000 owed plus 20,000 is 110,000, above the
             // 100,000 allowed.
             scan("T01");
         },
         "SALDO PIUTANG PELANGGAN MELEBIHI SETINGAN"},
    };
    for (const Case &c : cases) {
        buka();
        const QString kode = f->ekode->text();
        c.siapkan();
        KasirDriver kasir(&f);
        kasir.bayar = "50000";
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty(); }, 60000)) << c.name;
        EXPECT_EQ(kasir.pesan.first(), c.pesan) << c.name;
        EXPECT_EQ(kasir.tender_dibuka, 0) << c.name;
        EXPECT_EQ(one("select count(*) from penjualan where kode='" + kode + "'"), "0") << c.name;
        f->close();
        // Lets the event loop run once, so the closed form can be cleaned up before the next case
        // opens its own.
        QTest::qWait(0);
    }
}

TEST_F(SimpanPenjualan, CreditLimitIsReachedExactlyAndACustomerDueNextMonthIsNotOverdue) {
    // 90,000 owed of 100,000: a 10,000 sale still passes.
    {
        buka();
        pelanggan("P02");
        pilih_bayar(1);
        scan("T01");
        KasirDriver kasir(&f);
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join(" / ").toStdString();
        // P02 goes back to the 90,000 it started with, not to zero, because the credit limit case
        // depends on that debt.
        ASSERT_TRUE(db().exec("update pelanggan set saldo_piutang=90000 where kode='P02'"));
        f->close();
        QTest::qWait(0);
    }

    struct Case {
        const char *name;
        int hari_lalu;  // sale date, days before today
        int jt;
        bool diblokir;
    };
    // With 3 grace days: a sale due at the turn of the month is not overdue; one whose
    // term and grace ran out yesterday is.
    ASSERT_TRUE(db().exec("update pelanggan set blokir_piutang_hari=3 where kode='P01'"));
    const Case cases[] = {
        {"due next month", 0, 33, false},
        {"due in a day", 30, 31, false},
        {"overdue", 40, 30, true},
    };
    for (const Case &c : cases) {
        // Also removes the sale the case before has just stored for P01, so LAMA1 is the
        // customer's one earlier sale.
        ASSERT_TRUE(db().exec("delete from penjualan where pelanggan='P01'"));
        // The due day is the sale date plus jt. Sold 30 days ago on 31 days, it falls due
        // tomorrow; sold 40 days ago on 30 days, with 3 days of grace, its time ran out 7 days ago
        // and it blocks.
        ASSERT_TRUE(db().exec("insert into penjualan (kode,tanggal,pelanggan,jt,lunas,piutang) values ('LAMA1',"
                              "curdate() - interval " + QString::number(c.hari_lalu) + " day,'P01'," +
                              QString::number(c.jt) + ",'False',5000)"));
        buka();
        pelanggan("P01");
        scan("T01");
        KasirDriver k(&f);
        k.bayar = "10000";
        simpan_f8();
        // A refusal and a stored sale both end in a message, so the wait accepts either one, and
        // the first message then tells which it was.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil || !k.pesan.isEmpty(); }, 60000)) << c.name;
        ASSERT_FALSE(k.pesan.isEmpty()) << c.name;
        EXPECT_EQ(k.pesan.first().startsWith("Maaf, transaksi belum bisa dilanjutkan"), c.diblokir)
            << c.name << ": " << k.pesan.first().toStdString();
        f->close();
        QTest::qWait(0);
    }
    ASSERT_TRUE(db().exec("delete from penjualan where pelanggan='P01'"));
    ASSERT_TRUE(db().exec("update pelanggan set blokir_piutang_hari=0 where kode='P01'"));
}

TEST_F(SimpanPenjualan, LongSalesAndWideItemCodesAndNamesAreStoredWhole) {
    const QString kode25 = "KODE-BARANG-DUA-PULUH-LIM";  // 25 characters
    const QString nama50 = "NAMA BARANG YANG PANJANGNYA TEPAT LIMA PULUH HURUF";
    ASSERT_EQ(kode25.size(), 25);
    ASSERT_EQ(nama50.size(), 50);
    struct Case {
        const char *kode;
        int baris;
        QString kode_barang, nama;
    };
    const Case cases[] = {
        {"PANJANG-150", 150, "T01", "TEH CELUP 25S"},
        {"LEBAR-1", 1, kode25, nama50},
    };
    // The save refuses selling past stock: the 150 pieces are put in first.
    ASSERT_TRUE(db().exec("update barang set toko=toko+150 where kode='T01'"));
    for (const Case &c : cases) {
        // The sale is built in memory and its batch run directly, without the form. Lines start at
        // index 1, and jumlah_baris has to be set to the last one used.
        Penjualan p;
        for (int r = 1; r <= c.baris; ++r) {
            BarisJual &b = p.baris[size_t(r)];
            b.kode_barang = c.kode_barang;
            b.isi = "1";
            b.hpp = "100";
            ketik_di_baris(b, k_nama, c.nama);
            ketik_di_baris(b, k_qty, "1");
            ketik_di_baris(b, k_harga, "1,000");
            ASSERT_TRUE(hitung_baris(b, p));
        }
        p.jumlah_baris = c.baris;
        const HeaderPenjualan h = header_tunai(c.kode);
        ASSERT_TRUE(run_command(batch_penjualan(h, p, hitung_total(p), {}).perintah.join(""))) << c.kode;
        const QString k = QString("'") + c.kode + "'";
        // Count, highest number and number of distinct values must all agree: 150|150|150 means
        // that no line is lost and no line number is used twice.
        EXPECT_EQ(one("select concat(count(*),'|',max(nourut),'|',count(distinct nourut)) from itempenjualan where "
                      "kode=" + k),
                  QString("%1|%1|%1").arg(c.baris))
            << c.kode;
        // Code and name are matched in full, so a value cut short by a narrow column would not be
        // counted.
        EXPECT_EQ(one("select count(*) from itempenjualan where kode=" + k + " and kode_barang='" + c.kode_barang +
                      "' and nama_barang='" + c.nama + "'"),
                  QString::number(c.baris))
            << c.kode;
        EXPECT_EQ(one("select count(*) from labarugi where kode=" + k + " and kode_barang='" + c.kode_barang +
                      "' and nama_barang='" + c.nama + "'"),
                  QString::number(c.baris))
            << c.kode;
    }
}

TEST_F(SimpanPenjualan, TheReceiptIsPrintedOnlyAfterTheSaleIsStoredAndThePrinterNeverStopsTheNextCode) {
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();

    // A stored cash sale: no message, one raw job holding the receipt, then its preview question.
    buka();
    f->cprint_after_save->setChecked(true);
    const QString kode = f->ekode->text();
    scan("T01");
    {
        // The driver lives in a block of its own, so its messages and counts cover this one save
        // and the next save starts with an empty list.
        KasirDriver kasir(&f);
        kasir.bayar = "20000";
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode; }, 60000))
            << kasir.pesan.join(" / ").toStdString();
        EXPECT_EQ(kasir.pesan, QStringList{"Cetak Struk Penjualan ??"});
    }
    const QByteArray nota = teks_cetak_nota(f->nota_tersusun);
    EXPECT_TRUE(nota.contains(kode.toUtf8())) << nota.toStdString();
    EXPECT_TRUE(nota.contains("TEH CELUP 25S")) << nota.toStdString();
    // The bytes that reach the queue must equal the composed receipt exactly, not merely contain
    // it.
    EXPECT_EQ(cups.wait_bytes(nota.size()), nota);
    EXPECT_EQ(cups.jobs_received(), 1);
    EXPECT_FALSE(f->Memo1->isVisible());

    // A failed save prints nothing.
    scan("T01");
    ASSERT_TRUE(db().exec("create trigger tolak_laba before insert on labarugi for each row "
                          "signal sqlstate '45000' set message_text='tolak'"));
    {
        KasirDriver kasir(&f);
        kasir.bayar = "20000";
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return kasir.pesan.contains("Penyimpanan Error\ntolak"); }, 60000));
        EXPECT_EQ(kasir.pesan, QStringList{"Penyimpanan Error\ntolak"});
    }
    ASSERT_TRUE(db().exec("drop trigger tolak_laba"));
    // Gives a wrongly sent job time to arrive; without the pause the count could be read too early
    // and pass.
    QTest::qWait(200);
    EXPECT_EQ(cups.jobs_received(), 1);

    // A printer that refuses the job: the sale stays stored and the next code is fetched.
    ASSERT_TRUE(cups.reject_jobs("kasir")) << cups.error().toStdString();
    // The failed save kept its code and its T01 line on the form, so this save needs no new scan
    // and stores that same sale.
    const QString kode2 = f->ekode->text();
    {
        KasirDriver kasir(&f);
        kasir.bayar = "20000";
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode2; }, 60000))
            << kasir.pesan.join(" / ").toStdString();
        // The printer's refusal gives exactly one message. Its wording is left open; it just must
        // not be the preview question that follows a printed receipt.
        ASSERT_EQ(kasir.pesan.size(), 1);
        EXPECT_NE(kasir.pesan[0], "Cetak Struk Penjualan ??");
    }
    EXPECT_EQ(one("select count(*) from penjualan where kode='" + kode2 + "'"), "1");
    EXPECT_EQ(one("select count(*) from request_faktur_penjualan where kode='" + f->ekode->text() + "'"), "1");
    EXPECT_EQ(cups.jobs_received(), 1);
}
