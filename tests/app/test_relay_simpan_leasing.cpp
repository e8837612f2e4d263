// A leasing sale (the LEASING button) at the till on a workstation that reaches the
// database through the relay, its save's answer lost after the server stored it (the
// relay still out of reach when the till asks), lost before the server had it, or
// late; then LEASING again as it is, or an item added and LEASING. The sale, its
// lines, its leasing row, the stock, the cash and what the customer owes are those of
// one save of what is stored, measured against a leasing sale saved once; the words
// are read from the form, and the leasing dialog never opens again for a sale already
// stored.
#include "support/kasus_terputus.h"
#include "relay_jual.h"

#include <map>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class RelaySimpanLeasing : public RelayJual {};

TEST_F(RelaySimpanLeasing, ALeasingSaleWhoseAnswerIsLostOrLateThroughTheRelayIsStoredOnceAsOneSave) {
    using namespace kasus_terputus;
    const QString id = "f_transaksi_penjualan_toko";
    buka_halaman(id);
    ASSERT_FALSE(HasFatalFailure());
    const auto tambah = [&] { click_centre(halaman->findChild<QWidget *>("btambah_" + id)); };
    const auto rung_up = [&](bool dengan_a02) {
        pelanggan("P1");
        scan("A01");
        if (dengan_a02) scan("A02");
    };
    // The server's save is held on the item's stock until the relay has it.
    const QString tulis = "INSERT INTO penjualan (";
    const QString kunci = "update barang set toko=toko where kode='A01'";

    // One leasing sale saved once, of A01 and of A01 and A02: what each case is held to.
    std::map<bool, SekaliSimpan> sekali;
    for (const bool dengan_a02 : {false, true}) sekali[dengan_a02] = leasing_sekali(tambah, [&] { rung_up(dengan_a02); });
    QStringList ada;  // the rows under the sale's code before it is saved

    for (const Kasus &c : kSemua) {
        // Leaving the till after a lost answer is driven in test_relay_keluar_leasing.cpp.
        if (c.lalu == Lalu::form_baru) continue;
        SCOPED_TRACE(nama(c));
        const bool setelah = c.putus == Putus::setelah_commit;
        ASSERT_TRUE(connected());
        const auto awal = neraca();
        const int jumlah_awal = baris_query("select count(*) from penjualan").value(0).toInt();
        QString kode;
        bool dengan_a02 = false;  // what is stored
        dialog_leasing_dibuka = 0;
        const QStringList kata = di_form_kasir(tambah, [&](KasirDriver &k) {
            kode = f->ekode->text();
            ada = tersimpan(kode);
            rung_up(false);
            if (c.putus == Putus::terlambat) {
                // The answer is held past the save's wait: waited for and told as a save.
                atur_simpan(tulis, [this] { relay.set_delay("KASIR1", 7000); }, kunci);
                const bool disimpan = simpan_leasing(k);
                relay.set_delay("KASIR1", 0);
                EXPECT_TRUE(disimpan) << k.pesan.join(" / ").toStdString();
                EXPECT_EQ(dialog_leasing_dibuka, 1);
                return;
            }
            const QString kata_putus =
                as_shown(setelah ? pesan_simpan_belum_diketahui("penjualan " + kode)
                                 : "Penyimpanan Error\rPenjualan " + kode +
                                       " tidak tersimpan: koneksi ke server terputus sebelum penyimpanan "
                                       "selesai\rSilahkan simpan lagi");
            if (setelah) {
                // Stored on the server, its answer held, and the relay still out of reach
                // when the till asks the save's mark.
                atur_simpan(tulis, [this] { relay.set_delay("KASIR1", 200000); }, kunci);
            } else {
                // The relay holds the save on its way to the server; the mark asked once
                // the save's wait is out passes at once, and the save that comes after it
                // is refused by its mark.
                relay.hold_next_request(tulis, 200000);
            }
            EXPECT_FALSE(simpan_leasing(k));
            ASSERT_TRUE(QTest::qWaitFor([&] { return k.pesan.contains(kata_putus); }, 120000))
                << k.pesan.join(" / ").toStdString();
            // The relay out of reach is told as every request tells it, then the form's words.
            EXPECT_EQ(k.pesan.last(), kata_putus) << k.pesan.join(" / ").toStdString();
            EXPECT_EQ(dialog_leasing_dibuka, 1);
            EXPECT_FALSE(f->simpan_berhasil);
            EXPECT_EQ(f->ekode->text(), kode) << "the sale stays on the form";
            EXPECT_EQ(baris_query("select count(*) from penjualan where kode=" + sql_value(kode)),
                      QStringList{setelah ? "1" : "0"});
            // The relay back: what it held for the workstation goes with its connection.
            relay.set_delay("KASIR1", 0);
            relay.close_socket("KASIR1");
            ASSERT_TRUE(connected());

            if (c.lalu == Lalu::diubah) {
                scan("A02");
                ASSERT_TRUE(f->jual.baris[2].ada_barang()) << k.pesan.join(" / ").toStdString();
            }
            const qsizetype sebelum = k.pesan.size();
            const bool disimpan = simpan_leasing(k);
            if (!setelah) {
                // Nothing was stored: this is its first save, of what the form holds.
                EXPECT_TRUE(disimpan) << k.pesan.mid(sebelum).join(" / ").toStdString();
                EXPECT_EQ(dialog_leasing_dibuka, 2);
                dengan_a02 = c.lalu == Lalu::diubah;
                return;
            }
            // Stored already: no down payment is taken again.
            EXPECT_EQ(dialog_leasing_dibuka, 1);
            if (c.lalu == Lalu::sama) {
                EXPECT_TRUE(disimpan) << k.pesan.mid(sebelum).join(" / ").toStdString();
                EXPECT_EQ(k.pesan.value(sebelum), "Penjualan " + kode +
                                                      " sudah tersimpan pada penyimpanan sebelumnya\nTekan ENTER "
                                                      "untuk melanjutkan transaksi")
                    << k.pesan.mid(sebelum).join(" / ").toStdString();
                return;
            }
            // The stored sale is not the one on the form: neither cleared as stored nor
            // put on leasing again, and the added item stays.
            EXPECT_FALSE(disimpan);
            const QString beda = as_shown("Penjualan " + kode + ": " + pesan_simpan_berbeda());
            EXPECT_TRUE(QTest::qWaitFor([&] { return k.pesan.mid(sebelum).contains(beda); }, 60000))
                << k.pesan.mid(sebelum).join(" / ").toStdString();
            EXPECT_EQ(k.pesan.mid(sebelum), QStringList{beda});
            EXPECT_FALSE(f->simpan_berhasil);
            EXPECT_EQ(f->ekode->text(), kode);
            EXPECT_TRUE(f->jual.baris[2].ada_barang()) << "the change stays on the form";
        });
        EXPECT_TRUE(f.isNull() || !f->isVisible()) << kata.join(" / ").toStdString();
        for (const QString &p : kata) {
            EXPECT_FALSE(p.contains("Duplicate")) << p.toStdString();
            if (c.putus != Putus::sebelum_commit) {
                EXPECT_FALSE(p.contains("Penyimpanan Error")) << p.toStdString();
            }
        }
        seperti_sekali(sekali[dengan_a02], ada, kode, awal, jumlah_awal);
    }
}

}  // namespace
