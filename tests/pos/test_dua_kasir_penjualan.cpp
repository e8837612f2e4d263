// One sale on two tills, through the sales form: reopened on both and saved on both,
// or saved after the other till deleted it. The later save is refused saying why, the
// other till's sale stays as it stored it, the form keeps what the cashier rang up,
// and once reopened the cashier's change is stored. A credit sale the buyer's limit
// no longer allows when it is saved is refused with the limit's own message.
#include "kasir_driver.h"
#include "sale_fixture.h"

#include "data/schema_upgrade.h"
#include "link/executor.h"
#include "pos/save/batch_penjualan.h"
#include "support/header_penjualan.h"
#include "support/recording_host.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class DuaKasirLayar : public SaleFixture {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        ASSERT_TRUE(db().exec(
            "insert into barang (kode,nama,satuan,isi,harga_toko,toko,hpp,diskon_toko,jenis) values "
            "('R01','GULA PASIR 1KG','PCS',1,15000,50,12000,'0','BARANG'),"
            "('R02','MINYAK 2L','PCS',1,32000,50,28000,'0','BARANG'),"
            "('R03','KECAP 600ML','PCS',1,22000,50,18000,'0','BARANG')"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,max_piutang,saldo_piutang) values "
                              "('P01','TOKO MAJU','JL ASIA 1',0,0),('P02','BU SITI','JL MAWAR 1',100000,0)"));
    }
    void TearDown() override {
        for (QPointer<Tf_tambah_penjualan> &g : lain)
            if (g) g->deleteLater();
        SaleFixture::TearDown();
    }

    // The other till: its own connection and executor, as a second workstation runs them.
    QStringList kasir_lain(const QString &statements) {
        auto conn = tdb().connect();
        RecordingHost host;
        Executor exec(*conn, host);
        exec.handle_sql_select_in(request(statements, {}, reply::kode_langsung, operator_name));
        return host.contents();
    }

    // A credit sale of one line stored as the sales form stores it.
    void simpan_penjualan(const QString &kode, const QString &barang, const QString &nama, const QString &harga) {
        HeaderPenjualan h = header_tunai(kode);
        h.bayar = "1 Minggu";
        h.pelanggan = "P01";
        h.nama_pelanggan = "TOKO MAJU";
        const Penjualan p = penjualan_satu_baris(barang, nama, harga, "1000");
        ASSERT_EQ(kasir_lain(teks_request(batch_penjualan(h, p, hitung_total(p), {}).perintah)),
                  QStringList{"ALL_PROCCESS_OK"});
    }

    // The sale reopened from its list on a till: the form opened with its code.
    Tf_tambah_penjualan *buka_kode(const QString &kode) {
        QPointer<Tf_tambah_penjualan> g = new Tf_tambah_penjualan(w.get());
        g->jenis_penjualan = "PENJUALAN TOKO";
        g->jenispenjualan->setText(g->jenis_penjualan);
        g->kode_penjualan_edit = kode;
        g->resize(1200, 700);
        g->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(g.data()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !request_pending(); }, 60000));
        lain << g;
        return g;
    }

    QString baris_tersimpan(const QString &kode) {
        return one("select group_concat(kode_barang order by nourut) from itempenjualan where kode='" + kode + "'");
    }
    QStringList nama_di_form() const {
        QStringList out;
        for (int r = 1; r < kJumlahBarisGrid && !sel(r, k_nama).isEmpty(); ++r) out << sel(r, k_nama);
        return out;
    }

    QList<QPointer<Tf_tambah_penjualan>> lain;
};

}  // namespace

TEST_F(DuaKasirLayar, ASaleReopenedOnBothTillsAndSavedOnBothKeepsTheFirstAndRefusesTheSecondUntilReopened) {
    simpan_penjualan("J1", "R01", "GULA PASIR 1KG", "15,000");
    Tf_tambah_penjualan *satu = buka_kode("J1");
    Tf_tambah_penjualan *dua = buka_kode("J1");

    // Till 1 adds a line and saves.
    f = satu;
    f->activateWindow();
    scan("R02");
    {
        KasirDriver kasir(&f);
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && !request_pending(); }, 60000))
            << kasir.pesan.join(" / ").toStdString();
    }
    EXPECT_EQ(baris_tersimpan("J1"), "R01,R02");
    const QString stok = one("select group_concat(toko order by kode) from barang");
    const QString saldo = one("select saldo_piutang from pelanggan where kode='P01'");

    // Till 2 adds another and saves later: refused, saying why; nothing of either is lost.
    f = dua;
    f->activateWindow();
    scan("R03");
    {
        KasirDriver kasir(&f);
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty() && !request_pending(); }, 60000));
        EXPECT_EQ(kasir.pesan, QStringList{"Penyimpanan Error\nPenjualan J1 sudah diubah di komputer lain setelah "
                                           "dibuka di sini, buka lagi penjualan ini untuk melihat perubahannya"});
    }
    EXPECT_FALSE(f->simpan_berhasil);
    EXPECT_EQ(baris_tersimpan("J1"), "R01,R02");
    EXPECT_EQ(one("select group_concat(toko order by kode) from barang"), stok);
    EXPECT_EQ(one("select saldo_piutang from pelanggan where kode='P01'"), saldo);
    EXPECT_EQ(f->ekode->text(), "J1");
    EXPECT_EQ(nama_di_form(), (QStringList{"GULA PASIR 1KG", "KECAP 600ML"}));

    // Reopened on till 2, the first till's line is there; the cashier's line is added
    // again and stored with it.
    f = buka_kode("J1");
    EXPECT_EQ(nama_di_form(), (QStringList{"GULA PASIR 1KG", "MINYAK 2L"}));
    scan("R03");
    {
        KasirDriver kasir(&f);
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && !request_pending(); }, 60000))
            << kasir.pesan.join(" / ").toStdString();
    }
    EXPECT_EQ(baris_tersimpan("J1"), "R01,R02,R03");
    EXPECT_EQ(one("select toko from barang where kode='R03'"), "49.00");
    EXPECT_EQ(one("select saldo_piutang from pelanggan where kode='P01'"), "69000.00");
    ASSERT_TRUE(db().exec("update pelanggan set saldo_piutang=0"));
}

TEST_F(DuaKasirLayar, ASaleSavedAfterTheOtherTillDeletedItIsRefusedAndNothingIsStored) {
    simpan_penjualan("J2", "R01", "GULA PASIR 1KG", "15,000");
    f = buka_kode("J2");
    EXPECT_EQ(kasir_lain("DELETE PENJUALAN_BARANG#J2"), QStringList{"DELETE_OK"});
    const QString stok = one("select group_concat(toko order by kode) from barang");
    scan("R02");
    KasirDriver kasir(&f);
    simpan_f8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty() && !request_pending(); }, 60000));
    EXPECT_EQ(kasir.pesan, QStringList{"Penyimpanan Error\nPenjualan J2 sudah dihapus di komputer lain"});
    EXPECT_FALSE(f->simpan_berhasil);
    EXPECT_EQ(one("select count(*) from penjualan where kode='J2'"), "0");
    EXPECT_EQ(one("select count(*) from itempenjualan where kode='J2'"), "0");
    EXPECT_EQ(one("select group_concat(toko order by kode) from barang"), stok);
    EXPECT_EQ(one("select saldo_piutang from pelanggan where kode='P01'"), "0.00");
    EXPECT_EQ(nama_di_form(), (QStringList{"GULA PASIR 1KG", "MINYAK 2L"}));
}

// Refused as changed or deleted on the other till, the reopened sale is left with Esc
// without saving: the cashier is asked once, and the stored version stays as it is.
TEST_F(DuaKasirLayar, AReopenedSaleRefusedAsChangedElsewhereIsLeftWithEscWithoutSaving) {
    struct Case {
        const char *name, *kode;
        QString lain;     // what the other till does to the stored sale
        QString ditolak;  // the refusal of the save here
    };
    const Case cases[] = {
        {"changed", "J5", "update penjualan set keterangan='DIUBAH' where kode='J5'",
         "Penjualan J5 sudah diubah di komputer lain setelah dibuka di sini, buka lagi penjualan ini untuk melihat "
         "perubahannya"},
        {"deleted", "J6", "DELETE PENJUALAN_BARANG#J6", "Penjualan J6 sudah dihapus di komputer lain"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        simpan_penjualan(c.kode, "R01", "GULA PASIR 1KG", "15,000");
        f = buka_kode(c.kode);
        ASSERT_EQ(kasir_lain(c.lain).size(), 1);
        const QString tersimpan = "select concat_ws('|',kode,keterangan,jumlah) from penjualan where kode='" +
                                  QString(c.kode) + "' union all select concat_ws('|',kode,kode_barang,qty) from "
                                  "itempenjualan where kode='" + QString(c.kode) + "' union all select "
                                  "group_concat(toko order by kode) from barang union all select saldo_piutang "
                                  "from pelanggan where kode='P01'";
        const auto baca = [&] {
            DbResult r;
            EXPECT_TRUE(db().query(tersimpan, r));
            QStringList out;
            for (const auto &row : r.rows) out << row[0].value_or("<null>");
            return out;
        };
        const QStringList sebelum = baca();
        scan("R02");
        KasirDriver kasir(&f);
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty() && !request_pending(); }, 60000));
        EXPECT_EQ(kasir.pesan, QStringList{"Penyimpanan Error\n" + c.ditolak});

        kasir.pesan.clear();
        f->Edit1->setFocus();
        QTest::keyClick(f->Edit1, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.isNull() || !f->isVisible(); }, 60000))
            << kasir.pesan.join(" / ").toStdString();
        EXPECT_EQ(kasir.pesan, QStringList{"Penjualan " + QString(c.kode) + " sudah diubah atau dihapus di komputer "
                                           "lain\nKeluar tanpa menyimpan perubahan di sini??"});
        EXPECT_EQ(baca(), sebelum);
    }
    ASSERT_TRUE(db().exec("update pelanggan set saldo_piutang=0"));
}

TEST_F(DuaKasirLayar, ACreditSaleTheLimitRefusesAtItsSaveIsRefusedWithTheLimitsMessage) {
    buka();
    const QString kode = f->ekode->text();
    pelanggan("P02");
    pilih_bayar(1);  // "1 Minggu"
    scan("R02");
    scan("R02");  // 64,000 of a limit of 100,000, the balance 0 when the check before saving reads it
    const QString stok = one("select toko from barang where kode='R02'");
    // Another till's credit sale of 62,000 to the same buyer lands as this one is saved.
    ASSERT_TRUE(db().exec("create trigger kasir_lain before update on faktur_terakhir for each row "
                          "update pelanggan set saldo_piutang=saldo_piutang+62000 where kode='P02'"));
    KasirDriver kasir(&f);
    simpan_f8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty() && !request_pending(); }, 60000));
    ASSERT_TRUE(db().exec("drop trigger kasir_lain"));
    EXPECT_EQ(kasir.pesan, QStringList{"SALDO PIUTANG PELANGGAN MELEBIHI SETINGAN"});
    EXPECT_FALSE(f->simpan_berhasil);
    EXPECT_EQ(one("select count(*) from penjualan where kode='" + kode + "'"), "0");
    EXPECT_EQ(one("select saldo_piutang from pelanggan where kode='P02'"), "0.00");
    EXPECT_EQ(one("select toko from barang where kode='R02'"), stok);
    EXPECT_EQ(f->ekode->text(), kode);
    EXPECT_EQ(nama_di_form(), QStringList{"MINYAK 2L"});
}

// The last two units rung up on two tills at once: each till's own check before saving
// saw them in stock; the till that saves first sells them, and the other is told at its
// save, in the till's own words with the place, keeping what the cashier rang up.
TEST_F(DuaKasirLayar, TheLastTwoUnitsRungUpOnTwoTillsAreSoldByTheFirstSaveAndTheOtherIsTold) {
    ASSERT_TRUE(db().exec("update barang set toko=2 where kode='R01'"));
    const auto dua_unit = [&] {
        scan("R01");
        ASSERT_TRUE(QTest::qWaitFor([&] { return sel(1, k_qty) == "1" && !request_pending(); }, 60000));
        scan("R01");
        ASSERT_TRUE(QTest::qWaitFor([&] { return sel(1, k_qty) == "2" && !request_pending(); }, 60000));
        EXPECT_EQ(nama_di_form(), QStringList{"GULA PASIR 1KG"});
    };
    Tf_tambah_penjualan *satu = buka();
    lain << satu;
    dua_unit();
    Tf_tambah_penjualan *dua = buka();
    lain << dua;
    dua_unit();
    const QString kode_satu = satu->ekode->text(), kode_dua = dua->ekode->text();

    // Till 2 saves first.
    f = dua;
    f->activateWindow();
    {
        KasirDriver kasir(&f);
        kasir.bayar = "50000";
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && !request_pending(); }, 60000))
            << kasir.pesan.join(" / ").toStdString();
    }
    EXPECT_EQ(one("select toko from barang where kode='R01'"), "0.00");

    // Till 1 saves the same two units: refused, nothing of it stored, its lines kept.
    f = satu;
    f->activateWindow();
    {
        KasirDriver kasir(&f);
        kasir.bayar = "50000";
        simpan_f8();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty() && !request_pending(); }, 60000));
        EXPECT_EQ(kasir.pesan, QStringList{"STOK GULA PASIR 1KG DI TOKO TIDAK MENCUKUPI PERMINTAAN"});
    }
    EXPECT_FALSE(f->simpan_berhasil);
    EXPECT_EQ(one("select toko from barang where kode='R01'"), "0.00");
    EXPECT_EQ(one("select count(*) from penjualan where kode='" + kode_satu + "'"), "0");
    EXPECT_EQ(one("select count(*) from itempenjualan where kode='" + kode_satu + "'"), "0");
    EXPECT_EQ(f->ekode->text(), kode_satu);
    EXPECT_EQ(nama_di_form(), QStringList{"GULA PASIR 1KG"});
    EXPECT_EQ(sel(1, k_qty), "2");
    ASSERT_TRUE(db().exec("update barang set toko=50 where kode='R01'"));
}
