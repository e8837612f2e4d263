// A cash sale saved at the till through the relay, its save's answer lost after the
// server stored it, then saved again (the case and what it is held to are in
// relay_simpan_penjualan.h); and a scan that fails while the relay is down. The other
// cases run in test_relay_simpan_penjualan_2.cpp, so that neither program runs long.
#include "relay_simpan_penjualan.h"

namespace {

TEST_F(RelaySimpanPenjualan, ASaleWhoseAnswerIsLostAfterItsCommitIsStoredTenderedAndPrintedOnceWhenSavedAgain) {
    using namespace kasus_terputus;
    setiap_kasus([](const Kasus &k) { return k.putus == Putus::setelah_commit && k.lalu == Lalu::sama; });
}

// A sale stored on the server whose answer was lost, the relay still out of reach: an
// item scanned then cannot be looked up and is not added. Once the relay is back, F8
// on the sale as it was is told stored and goes on as after the save; the failed scan
// changed nothing the till sends.
TEST_F(RelaySimpanPenjualan, AScanThatFailsWhileTheRelayIsDownLeavesTheLostSaleAsItWasSent) {
    const QString id = "f_transaksi_penjualan_toko";
    buka_halaman(id);
    ASSERT_FALSE(HasFatalFailure());
    const Money kas_awal = kas_semua();
    QString kode;
    int tender = 0;
    const QStringList kata = di_form_kasir(
        [&] { click_centre(halaman->findChild<QWidget *>("btambah_" + id)); },
        [&](KasirDriver &kasir) {
            kode = f->ekode->text();
            scan("A01");
            kasir.bayar = "10000";
            atur_simpan("INSERT INTO penjualan (", [this] { relay.set_delay("KASIR1", 200000); },
                        "update barang set toko=toko where kode='A01'");
            f->Edit1->setFocus();
            key(Qt::Key_F8);
            const QString belum = as_shown(pesan_simpan_belum_diketahui("penjualan " + kode));
            ASSERT_TRUE(QTest::qWaitFor([&] { return kasir.pesan.contains(belum); }, 120000))
                << kasir.pesan.join(" / ").toStdString();
            ASSERT_EQ(rows("select count(*) from penjualan where kode=" + sql_value(kode)), QStringList{"1"});

            const qsizetype sebelum_pindai = kasir.pesan.size();
            scan("A02");
            ASSERT_TRUE(QTest::qWaitFor([&] { return kasir.pesan.size() > sebelum_pindai && !request_pending(); },
                                        120000));
            EXPECT_EQ(kasir.pesan.mid(sebelum_pindai),
                      QStringList{"Maaf, tidak bisa konek ke server p2p, cek internet anda"});
            EXPECT_FALSE(f->jual.baris[2].ada_barang()) << kasir.pesan.mid(sebelum_pindai).join(" / ").toStdString();

            // The relay back: what it held for the workstation goes with its connection.
            relay.set_delay("KASIR1", 0);
            relay.close_socket("KASIR1");
            ASSERT_TRUE(connected());
            const qsizetype sebelum = kasir.pesan.size();
            f->Edit1->setFocus();
            key(Qt::Key_F8);
            EXPECT_TRUE(selesai(kode)) << kasir.pesan.mid(sebelum).join(" / ").toStdString();
            EXPECT_EQ(kasir.pesan.value(sebelum),
                      as_shown("Penjualan " + kode + " sudah tersimpan pada penyimpanan sebelumnya\rTekan ENTER untuk "
                               "melanjutkan transaksi"))
                << kasir.pesan.mid(sebelum).join(" / ").toStdString();
            tender = kasir.tender_dibuka;
        });
    EXPECT_TRUE(f.isNull() || !f->isVisible()) << kata.join(" / ").toStdString();
    for (const QString &p : kata) EXPECT_FALSE(p.contains("perubahannya belum tersimpan")) << p.toStdString();
    EXPECT_EQ(tender, 1);
    EXPECT_EQ(rows("select group_concat(concat_ws('|',kode_barang,qty) order by kode_barang) from itempenjualan "
                   "where kode=" + sql_value(kode)),
              QStringList{"A01|1.00"});
    EXPECT_EQ(rows("select concat_ws('|',kode,toko) from barang where kode in ('A01','A02') order by kode"),
              (QStringList{"A01|99.00", "A02|50.00"}));
    EXPECT_EQ((kas_semua() - kas_awal).to_sql(), "10000");
}

}  // namespace
