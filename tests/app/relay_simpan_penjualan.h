// A cash sale saved at the till (F8, then the tender) on a workstation that reaches the
// database through the relay, its save's answer lost after the server stored it (the
// relay still out of reach when the till asks), lost before the server had it, or late.
// The words shown are read from the form; saved again, or changed and saved, the sale,
// its stock and the cash are those of one save, its receipt is printed once, and a sale
// changed after an answer the till could not resolve is never tendered or printed as the
// stored one.
#pragma once

#include "support/kasus_terputus.h"
#include "relay_simpan.h"

#include "pos/tangan_kasir.h"
#include "support/private_cups.h"

#include <functional>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class RelaySimpanPenjualan : public TanganKasir<RelaySimpan> {
protected:
    // The till reads the columns the program's upgrade adds.
    static void SetUpTestSuite() {
        TanganKasir<RelaySimpan>::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
    }
    void SetUp() override {
        TanganKasir<RelaySimpan>::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (const char *sql :
             {"delete from barang where kode in ('A01','A02')", "update kas set default_toko=if(kode='KP','True','False')",
              "insert into barang (kode,nama,satuan,isi,harga_toko,harga_partai,harga_cabang,harga_lain,toko,gudang,"
              "diskon_toko,diskon_partai,diskon_cabang,diskon_lain,hpp,jenis) values "
              "('A01','SABUN MANDI','PCS',1,10000,9000,8000,9500,100,0,'0','0','0','0',6000,'BARANG'),"
              "('A02','KOPI BUBUK','PCS',1,29000,29000,29000,29000,50,0,'0','0','0','0',20000,'BARANG')"})
            ASSERT_TRUE(check->exec(sql)) << sql;
    }
    Money kas_semua() { return Money::parse_or_zero(rows("select sum(saldo) from kas").value(0)); }

    // Each case pilih takes, on a new form from the page: the sale rung up, its save's
    // answer lost or late, then saved again or changed and saved.
    void setiap_kasus(const std::function<bool(const kasus_terputus::Kasus &)> &pilih) {
        using namespace kasus_terputus;
        PrivateCups cups;
        ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
        ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
        const QString id = "f_transaksi_penjualan_toko";
        buka_halaman(id);
        ASSERT_FALSE(HasFatalFailure());
        // The server's save is held on the item's stock until the relay has it.
        const QString tulis = "INSERT INTO penjualan (";
        const QString kunci = "update barang set toko=toko where kode='A01'";
        for (const Kasus &k : kSemua) {
            // Leaving the till after a lost answer is driven in test_relay_keluar_penjualan.cpp.
            if (k.lalu == Lalu::form_baru || !pilih(k)) continue;
            SCOPED_TRACE(nama(k));
            const bool setelah_commit = k.putus == Putus::setelah_commit;
            ASSERT_TRUE(check->exec("update barang set toko=if(kode='A01',100,50) where kode in ('A01','A02')"));
            ASSERT_TRUE(connected());
            const Money kas_awal = kas_semua();
            const int cetak_awal = cups.jobs_received();
            QString kode;
            int tender = 0;
            const QStringList kata = di_form_kasir(
                [&] { click_centre(halaman->findChild<QWidget *>("btambah_" + id)); },
                [&](KasirDriver &kasir) {
                    kode = f->ekode->text();
                    scan("A01");
                    kasir.bayar = "10000";
                    const auto tanpa_cetak = [&] { EXPECT_EQ(cups.jobs_received(), cetak_awal); };
                    if (k.putus == Putus::terlambat) {
                        // The answer is held past the save's wait.
                        atur_simpan(tulis, [this] { relay.set_delay("KASIR1", 7000); }, kunci);
                        f->Edit1->setFocus();
                        key(Qt::Key_F8);
                        EXPECT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode; }, 120000))
                            << kasir.pesan.join(" / ").toStdString();
                        relay.set_delay("KASIR1", 0);
                        tender = kasir.tender_dibuka;
                        return;
                    }
                    const QString kata_putus =
                        as_shown(setelah_commit ? pesan_simpan_belum_diketahui("penjualan " + kode)
                                                : "Penyimpanan Error\rPenjualan " + kode +
                                                      " tidak tersimpan: koneksi ke server terputus sebelum penyimpanan "
                                                      "selesai\rSilahkan simpan lagi");
                    if (setelah_commit) {
                        // Stored on the server, its answer held, and the relay still out of
                        // reach when the till asks the save's mark.
                        atur_simpan(tulis, [this] { relay.set_delay("KASIR1", 200000); }, kunci);
                    } else {
                        // The relay holds the save on its way to the server (the checks before
                        // it pass); the mark asked once the save's wait is out passes at once,
                        // and the save that comes after it is refused by its mark.
                        relay.hold_next_request(tulis, 200000);
                    }
                    f->Edit1->setFocus();
                    key(Qt::Key_F8);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return kasir.pesan.contains(kata_putus); }, 120000))
                        << kasir.pesan.join(" / ").toStdString();
                    // The relay out of reach is told as every request tells it, then the form's words.
                    EXPECT_EQ(kasir.pesan.last(), kata_putus) << kasir.pesan.join(" / ").toStdString();
                    EXPECT_EQ(kasir.tender_dibuka, 1);
                    EXPECT_FALSE(f->simpan_berhasil);
                    EXPECT_EQ(f->ekode->text(), kode) << "the sale stays on the form";
                    EXPECT_EQ(rows("select count(*) from penjualan where kode=" + sql_value(kode)),
                              QStringList{setelah_commit ? "1" : "0"});
                    tanpa_cetak();
                    if (setelah_commit && k.lalu == Lalu::diubah) {
                        // F8 again while the relay is still out of reach: the mark cannot be
                        // asked, so nothing is tendered or printed.
                        const qsizetype sebelum = kasir.pesan.size();
                        f->Edit1->setFocus();
                        key(Qt::Key_F8);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return kasir.pesan.mid(sebelum).contains(kata_putus); }, 120000))
                            << kasir.pesan.mid(sebelum).join(" / ").toStdString();
                        EXPECT_EQ(kasir.tender_dibuka, 1);
                        tanpa_cetak();
                    }
                    // The relay back: what it held for the workstation goes with its connection.
                    relay.set_delay("KASIR1", 0);
                    relay.close_socket("KASIR1");
                    ASSERT_TRUE(connected());
                    const qsizetype sebelum = kasir.pesan.size();
                    if (k.lalu == Lalu::diubah) {
                        // An item added once the relay is back, the new total offered.
                        scan("A02");
                        ASSERT_TRUE(f->jual.baris[2].ada_barang()) << kasir.pesan.join(" / ").toStdString();
                        kasir.bayar = "39000";
                    }
                    f->Edit1->setFocus();
                    key(Qt::Key_F8);
                    if (setelah_commit && k.lalu == Lalu::diubah) {
                        const QString beda = as_shown("Penjualan " + kode + ": " + pesan_simpan_berbeda());
                        ASSERT_TRUE(QTest::qWaitFor([&] { return kasir.pesan.mid(sebelum).contains(beda); }, 60000))
                            << kasir.pesan.mid(sebelum).join(" / ").toStdString();
                        EXPECT_EQ(kasir.tender_dibuka, 1);
                        EXPECT_FALSE(f->simpan_berhasil);
                        EXPECT_EQ(f->ekode->text(), kode);
                        EXPECT_TRUE(f->jual.baris[2].ada_barang()) << "the change stays on the form";
                        tanpa_cetak();
                    } else {
                        EXPECT_TRUE(selesai(kode)) << kasir.pesan.mid(sebelum).join(" / ").toStdString();
                    }
                    tender = kasir.tender_dibuka;
                });
            EXPECT_TRUE(f.isNull() || !f->isVisible()) << kata.join(" / ").toStdString();
            for (const QString &p : kata) {
                EXPECT_FALSE(p.contains("Duplicate")) << p.toStdString();
                if (setelah_commit || k.putus == Putus::terlambat)
                    EXPECT_FALSE(p.contains("Penyimpanan Error")) << p.toStdString();
            }
            // Not stored, the next F8 is a new save and tenders anew; stored, nothing is
            // tendered again. The receipt goes once, and never for a changed sale.
            EXPECT_EQ(tender, k.putus == Putus::sebelum_commit ? 2 : 1) << kata.join(" / ").toStdString();
            const int cetak = setelah_commit && k.lalu == Lalu::diubah ? 0 : 1;
            if (cetak) EXPECT_TRUE(QTest::qWaitFor([&] { return cups.jobs_received() > cetak_awal; }, 60000));
            EXPECT_EQ(cups.jobs_received() - cetak_awal, cetak) << kata.join(" / ").toStdString();
            const bool dua = !setelah_commit && k.lalu == Lalu::diubah;
            EXPECT_EQ(rows("select count(*) from penjualan"), QStringList{"1"});
            EXPECT_EQ(rows("select group_concat(concat_ws('|',kode_barang,qty) order by kode_barang) from itempenjualan "
                           "where kode=" + sql_value(kode)),
                      QStringList{dua ? "A01|1.00,A02|1.00" : "A01|1.00"});
            EXPECT_EQ(rows("select concat_ws('|',kode,toko) from barang where kode in ('A01','A02') order by kode"),
                      (QStringList{"A01|99.00", dua ? "A02|49.00" : "A02|50.00"}));
            EXPECT_EQ((kas_semua() - kas_awal).to_sql(), dua ? "39000" : "10000");
            ASSERT_TRUE(check->exec("delete from penjualan"));
            ASSERT_TRUE(check->exec("delete from itempenjualan"));
        }
    }
};
