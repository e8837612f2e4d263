// The program's own batches store nothing the server would change on its way in: a
// balance raised past its column, a line's share past its column, a text longer than
// its column stop the whole request with the field named, and nothing of it is
// stored. What the shop's statements rely on ("" read as 0, a date given as "", a
// fraction rounded to the column's places) is stored as always, and requests relayed
// from other workstations run as they come.
#include "base/sql_quote.h"
#include "link/executor.h"
#include "print_qstring.h"
#include "support/recording_host.h"
#include "support/test_database.h"

namespace {

// Sends SQL batches through the executor to a test database, then checks both the reply collected
// by the host and the values stored. SetUp puts three balances close to their columns' upper
// limits, so a single addition is enough to pass them. The refusal cases compare a text of the
// stored state taken before and after the request, while the other tests read the affected values
// directly. Database rows outlive a single test, so a row that SetUp does not reset has to be
// removed by the test that adds it.
class NilaiUtuh : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        level_with_only(db(), "KSR", {});
        ASSERT_TRUE(db().exec("insert into karyawan (kode,nama,level) values ('ksr1','Kasir','KSR')"));
        ASSERT_TRUE(db().exec("insert into member (id_kartu,nama) values ('M1','MEMBER SATU')"));
        ASSERT_TRUE(db().exec("insert into supplier (kode,nama) values ('S1','PT PEMASOK')"));
        ASSERT_TRUE(db().exec("insert into kas (kode,nama) values ('K1','KAS BESAR')"));
    }
    void SetUp() override {
        host.clear();
        // The room left is 9,999,999.99 for the member, 999,999,999.99 for the supplier and 0.99
        // for the cash account. The amounts added in the tests depend on these starting values, so
        // change them together.
        ASSERT_TRUE(db().exec("update member set saldo_piutang=90000000 where id_kartu='M1'"));
        ASSERT_TRUE(db().exec("update supplier set saldo_piutang=9999000000000 where kode='S1'"));
        ASSERT_TRUE(db().exec("update kas set saldo=9999999999999 where kode='K1'"));
        ASSERT_TRUE(db().exec("delete from golongan where kode like 'g%'"));
    }
    // Everything the cases may touch, to compare before and after.
    static QString keadaan() {
        // One text in a fixed order, so a single comparison covers balances and row counts. A
        // marker row kept from a half-run batch shows up as a different golongan count.
        return db().scalar("select concat_ws('|',(select saldo_piutang from member where id_kartu='M1'),"
                           "(select saldo_piutang from supplier where kode='S1'),(select saldo from kas where kode='K1'),"
                           "(select count(*) from golongan where kode like 'g%'),(select count(*) from itempenjualan),"
                           "(select count(*) from piutang))")
            .value_or("?");
    }

    RecordingHost host;
    CommandRegistry registry;
    // Members are built in the order they are declared, so host and registry must stay above the
    // executor that takes them.
    Executor executor{db(), host, registry};
};

TEST_F(NilaiUtuh, AValueTheServerWouldChangeStopsTheWholeBatchNamingTheField) {
    // Ten digits with two decimals leave eight before the point, hence 99,999,999.99. The
    // fifteen-digit limit below leaves thirteen in the same way.
    const QString kolom10 = " tidak bisa disimpan, harus antara -99,999,999.99 dan 99,999,999.99";
    const QString kolom15 = " tidak bisa disimpan, harus antara -9,999,999,999,999.99 dan 9,999,999,999,999.99";
    struct Case {
        const char *nama;
        QString statements;
        QString tolakan;
    };
    // g1 goes in before the refused statement and g2 after it, so a batch that stopped halfway or
    // carried on past the refusal would change the count in keadaan().
    const QString sebelum = "insert into golongan (kode) values ('g1');";
    const QString sesudah = ";insert into golongan (kode) values ('g2')";
    // Each amount passes its limit: 90,000,000 + 20,000,000 = 110,000,000 for the member,
    // 9,999,000,000,000 + 1,000,000,000 = 10,000,000,000,000 for the supplier, and 1,100,000,000
    // against 999,999,999.9999 for the tax share. The text case has 51 letters where 50 fit.
    const Case cases[] = {
        {"a member owing 90,000,000 buying 20,000,000 on credit",
         sebelum + "update member set saldo_piutang=saldo_piutang+20000000.0000 where id_kartu='M1'" + sesudah,
         "\"Saldo Piutang\" member" + kolom10},
        {"the same as the request's only statement",
         "update member set saldo_piutang=saldo_piutang+20000000.0000 where id_kartu='M1'",
         "\"Saldo Piutang\" member" + kolom10},
        {"a line whose tax share passes its column",
         sebelum + "insert into itempenjualan (kode,kode_barang,detail_deb_cc,detail_disc_global,detail_tax) values "
                   "('J1','A01','0','0','1100000000.0000')" + sesudah,
         "\"Detail Tax\" itempenjualan tidak bisa disimpan, harus antara -999,999,999.9999 dan 999,999,999.9999"},
        {"a credit purchase raising the supplier's balance past its column",
         sebelum + "update supplier set saldo_piutang=saldo_piutang+1000000000.0000 where kode='S1'" + sesudah,
         "\"Saldo Piutang\" supplier" + kolom15},
        {"a receivables payment raising the cash account past its column",
         sebelum + "update pelanggan set saldo_piutang=saldo_piutang-1000.0000 where kode='P1';"
                   "update kas set saldo = saldo + 1000.0000 where kode='K1'" + sesudah,
         "\"Saldo\" kas" + kolom15},
        {"a text longer than its column",
         sebelum + "insert into golongan (kode,kategori) values ('g3','" + QString(51, 'x') + "')",
         "\"Kategori\" golongan tidak bisa disimpan, paling banyak 50 huruf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nama);
        host.clear();
        const QString awal = keadaan();
        executor.handle_sql_select_in(request(c.statements));
        // The whole list is compared, so a success reply beside the refusal would fail here as
        // well.
        EXPECT_EQ(host.contents(), QStringList{"PERINTAH_SQL_INVALID :" + c.tolakan});
        EXPECT_EQ(keadaan(), awal);
        // A refused request must still end the busy state, and do so once.
        EXPECT_EQ(host.busy_cleared, 1);
    }

    // The next batch runs as before.
    host.clear();
    // The refused batches left the member at 90,000,000, so this gives exactly 99,999,999.99. The
    // limit itself is accepted; only values beyond it are refused.
    executor.handle_sql_select_in(request("update member set saldo_piutang=saldo_piutang+9999999.99 where id_kartu='M1'"));
    EXPECT_EQ(host.contents(), QStringList{"INSERT_OK"});
    EXPECT_EQ(db().scalar("select saldo_piutang from member where id_kartu='M1'").value_or("?"), "99999999.99");
}

TEST_F(NilaiUtuh, WhatTheShopsStatementsRelyOnIsStoredAsAlways) {
    // "" into a number, "" into a date, a fraction past the column's places.
    executor.handle_sql_select_in(
        request("insert into piutang (kode,tanggal,jumlah) values ('DP1','','');"
                "update member set saldo_piutang=saldo_piutang+0.123456 where id_kartu='M1';"
                "insert into golongan (kode,kategori) values ('g1','')"));
    EXPECT_EQ(host.contents(), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(db().scalar("select concat_ws('|',tanggal,jumlah) from piutang where kode='DP1'").value_or("?"),
              "0000-00-00|0.00");
    // 90,000,000 + 0.123456 is rounded to two places, giving 90,000,000.12. Losing decimals is no
    // reason for refusal, unlike passing the range.
    EXPECT_EQ(db().scalar("select saldo_piutang from member where id_kartu='M1'").value_or("?"), "90000000.12");
    // SetUp does not empty piutang. The checks above are EXPECTs, so this cleanup is reached even
    // when one of them fails.
    ASSERT_TRUE(db().exec("delete from piutang"));
}

TEST_F(NilaiUtuh, ARequestFromAnotherWorkstationRunsAsItComes) {
    // Marks the request as relayed. The fixture is built anew for each test, so the setting does
    // not carry over.
    host.in_process_ = false;
    executor.handle_sql_select_in(
        request("update member set saldo_piutang=saldo_piutang+20000000 where id_kartu='M1';"
                "insert into golongan (kode) values ('g1')",
                {}, "REQ-NU1"));
    EXPECT_EQ(host.contents(), (QStringList{"Processing...", "ALL_PROCCESS_OK"}));
    // The sum is 110,000,000, which the server cuts to the column's maximum. The same addition is
    // refused when it comes from the program itself.
    EXPECT_EQ(db().scalar("select saldo_piutang from member where id_kartu='M1'").value_or("?"), "99999999.99");
    EXPECT_EQ(db().scalar("select count(*) from golongan where kode='g1'").value_or("?"), "1");
}

}  // namespace
