// The till left after a sale's save whose answer was lost through the relay: the cases,
// and each driven on new forms from the sales page as the cashier goes through them.
#pragma once

#include "relay_jual.h"

namespace relay_keluar {

// What became of the save on its way, the relay out of reach once it has the save
// (the workstation dropped, its logins unanswered) but where the mark is answered.
enum class Putus {
    setelah_commit,              // stored on the server
    sebelum_commit,              // held at the relay; the mark answered at once
    sebelum_commit_tak_dijawab,  // held at the relay, and the mark asked while it is out of reach
};

struct Kasus {
    const char *nama;
    Putus putus;
    bool hapus_baris;  // the line deleted before Esc
};

const Kasus kKasus[] = {
    {"lost after its commit, Esc with the line there", Putus::setelah_commit, false},
    {"lost after its commit, the line deleted, then Esc", Putus::setelah_commit, true},
    {"lost before it, the line deleted, then Esc", Putus::sebelum_commit, true},
    {"lost before it and the mark unanswered, the line deleted, then Esc", Putus::sebelum_commit_tak_dijawab, true},
};

}  // namespace relay_keluar

class RelayKeluar : public RelayJual {
protected:
    void SetUp() override {
        RelayJual::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        buka_halaman(kHalaman);
    }

    void tambah() { click_centre(halaman->findChild<QWidget *>("btambah_" + QString(kHalaman))); }

    // The form idle at the sale, as a person sees it once a message is answered.
    bool diam() {
        return QTest::qWaitFor(
            [&] {
                return !f->VDialog1->shown() && !request_pending() && f->isEnabled() && !f->timerenable->isActive() &&
                       (!f_utama || !f_utama->pinto || !f_utama->pinto->isVisible());
            },
            120000);
    }
    // The sale's one line taken off: its quantity cell clicked, then Backspace.
    void hapus_baris_pertama() {
        ASSERT_TRUE(diam());
        const QRect r = f->s1->visualRect(f->s1->model()->index(1, k_qty));
        click_as_seen(f->s1->viewport(), QPoint(r.left() + 3, r.center().y()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->baris_sekarang() == 1; }, 60000));
        key(Qt::Key_Backspace);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f->jual.baris[1].ada_barang(); }, 60000));
    }
    // Esc in the entry field: the words the form says from then until the till is left or
    // selesai_kata holds of them.
    QStringList esc(KasirDriver &k, const std::function<bool(const QStringList &)> &selesai_kata) {
        const qsizetype sebelum = k.pesan.size();
        f->Edit1->setFocus();
        key(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.isNull() || !f->isVisible() || selesai_kata(k.pesan.mid(sebelum)); },
                                    180000))
            << k.pesan.mid(sebelum).join(" / ").toStdString();
        return k.pesan.mid(sebelum);
    }
    // The relay out of reach: the workstation dropped, its logins unanswered.
    void relay_terputus() {
        relay.set_delay("KASIR1", 900000);
        relay.close_socket("KASIR1");
    }
    // The relay back: what it held for the workstation goes with its connection.
    void relay_kembali() {
        relay.set_delay("KASIR1", 0);
        relay.close_socket("KASIR1");
        ASSERT_TRUE(connected());
    }

    // One kind of sale: how it is rung up and saved, and what its save takes and prints.
    struct Jenis {
        std::function<void(KasirDriver &)> rung_up;      // the sale as the cashier rings it up
        std::function<void(KasirDriver &)> simpan;       // its save whose answer is lost
        std::function<bool(KasirDriver &)> simpan_lagi;  // its save on a new form: whether stored
        std::function<int(KasirDriver &)> dibayar;       // how often money was taken for it
        std::function<int()> dicetak;                    // receipts printed so far (-1: not counted)
    };

    // Each case on a new form from the page: the sale rung up, its save's answer lost,
    // the cashier's Esc before and after the relay is back, and where the till let him
    // go, the sale rung up again on a new form. Held to the sale saved once.
    void setiap_kasus(const Jenis &j, const SekaliSimpan &sekali) {
        using namespace relay_keluar;
        const QString tulis = "INSERT INTO penjualan (";
        // The server's save is held on the item's stock until the relay has it.
        const QString kunci = "update barang set toko=toko where kode='A01'";
        for (const Kasus &c : kKasus) {
            SCOPED_TRACE(c.nama);
            ASSERT_TRUE(connected());
            const bool setelah = c.putus == Putus::setelah_commit;
            const auto awal = neraca();
            const int jumlah_awal = baris_query("select count(*) from penjualan").value(0).toInt();
            const int cetak_awal = j.dicetak();
            QString kode;
            QStringList ada;  // the rows under the sale's code before it is saved
            bool ditinggalkan = false;
            QStringList kata_esc;
            const QStringList kata = di_form_kasir([&] { tambah(); }, [&](KasirDriver &k) {
                kode = f->ekode->text();
                ada = tersimpan(kode);
                j.rung_up(k);
                const QString belum = as_shown(pesan_simpan_belum_diketahui("penjualan " + kode));
                const QString tidak = as_shown("Penjualan " + kode +
                                               " tidak tersimpan: koneksi ke server terputus sebelum penyimpanan "
                                               "selesai\rSilahkan simpan lagi");
                const QString sudah = as_shown("Penjualan " + kode +
                                               " sudah tersimpan pada penyimpanan sebelumnya\rTekan ENTER untuk "
                                               "melanjutkan transaksi");
                const QString berbeda = as_shown("Penjualan " + kode + ": " + pesan_simpan_berbeda());
                // Stored on the server, or held at the relay on its way there; the relay out
                // of reach once it has the save, but where the mark is answered at once.
                if (c.putus != Putus::setelah_commit) relay.hold_next_request(tulis, 900000);
                if (c.putus != Putus::sebelum_commit)
                    atur_simpan(tulis, [this] { relay_terputus(); }, kunci);
                j.simpan(k);
                const QString kata_putus = c.putus == Putus::sebelum_commit ? "Penyimpanan Error\n" + tidak : belum;
                ASSERT_TRUE(QTest::qWaitFor([&] { return k.pesan.contains(kata_putus); }, 180000))
                    << k.pesan.join(" / ").toStdString();
                EXPECT_EQ(k.pesan.last(), kata_putus) << k.pesan.join(" / ").toStdString();
                EXPECT_EQ(baris_query("select count(*) from penjualan where kode=" + sql_value(kode)),
                          QStringList{setelah ? "1" : "0"});
                const int dibayar = j.dibayar(k);
                const auto tetap = [&](const char *saat) {
                    SCOPED_TRACE(saat);
                    EXPECT_TRUE(f && f->isVisible()) << "the till stays";
                    if (!f) return;
                    EXPECT_FALSE(f->simpan_berhasil);
                    EXPECT_EQ(f->ekode->text(), kode) << "the sale stays on the form";
                    EXPECT_EQ(j.dibayar(k), dibayar) << "no money is taken again";
                    EXPECT_EQ(j.dicetak(), cetak_awal) << "nothing is printed";
                };
                tetap("after the save");

                if (c.hapus_baris) hapus_baris_pertama();
                if (setelah) {
                    // The relay still out of reach: the till cannot ask the save's mark.
                    ASSERT_TRUE(diam());
                    const QStringList kata = esc(k, [&](const QStringList &l) { return l.contains(belum); });
                    EXPECT_EQ(kata.value(kata.size() - 1), belum) << kata.join(" / ").toStdString();
                    EXPECT_TRUE(kata.filter("KELUAR").isEmpty()) << kata.join(" / ").toStdString();
                    tetap("Esc with the relay out of reach");
                    EXPECT_EQ(f->jual.baris[1].ada_barang(), !c.hapus_baris);
                    EXPECT_EQ(baris_query("select count(*) from penjualan where kode=" + sql_value(kode)),
                              QStringList{"1"});
                }
                if (c.putus != Putus::sebelum_commit) {
                    relay_kembali();
                    ASSERT_FALSE(HasFatalFailure());
                }
                ASSERT_TRUE(diam());
                if (setelah) {
                    // Stored: the words of the stored sale, the one on the form or the one
                    // it held before its line went, and the till stays.
                    const QString disimpan = c.hapus_baris ? berbeda : sudah;
                    kata_esc = esc(k, [&](const QStringList &l) { return l.contains(disimpan); });
                    EXPECT_EQ(kata_esc.value(0), disimpan) << kata_esc.join(" / ").toStdString();
                    ASSERT_TRUE(f && f->isVisible()) << kata_esc.join(" / ").toStdString();
                    if (c.hapus_baris) {
                        EXPECT_EQ(f->ekode->text(), kode);
                        EXPECT_FALSE(f->simpan_berhasil);
                    } else {
                        EXPECT_TRUE(selesai(kode)) << kata_esc.join(" / ").toStdString();
                    }
                    EXPECT_EQ(j.dibayar(k), dibayar) << "no money is taken again";
                    return;
                }
                // Not stored: said once the mark is answered (at the save, or now), then
                // the question of an empty till.
                kata_esc = esc(k, [](const QStringList &) { return false; });
                ditinggalkan = f.isNull() || !f->isVisible();
                const QStringList harap = c.putus == Putus::sebelum_commit
                                              ? QStringList{"KELUAR DARI FORM INI"}
                                              : QStringList{tidak, "KELUAR DARI FORM INI"};
                EXPECT_EQ(kata_esc, harap);
                EXPECT_EQ(j.dibayar(k), dibayar) << "no money is taken again";
            });
            EXPECT_TRUE(f.isNull() || !f->isVisible()) << kata.join(" / ").toStdString();
            for (const QString &p : kata) EXPECT_FALSE(p.contains("Duplicate")) << p.toStdString();
            EXPECT_EQ(ditinggalkan, !setelah) << kata_esc.join(" / ").toStdString();
            if (ditinggalkan) {
                // Told it is not stored, the cashier rings it up again.
                di_form_kasir([&] { tambah(); }, [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    ada = tersimpan(kode);
                    j.rung_up(k);
                    EXPECT_TRUE(j.simpan_lagi(k)) << k.pesan.join(" / ").toStdString();
                });
            }
            seperti_sekali(sekali, ada, kode, awal, jumlah_awal);
            // One receipt for the one sale stored as the form held it; none for a sale
            // changed since it was stored.
            if (cetak_awal >= 0) {
                const int cetak = setelah && c.hapus_baris ? 0 : 1;
                if (cetak) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return j.dicetak() > cetak_awal; }, 60000));
                }
                EXPECT_EQ(j.dicetak() - cetak_awal, cetak);
            }
        }
    }

    static constexpr const char *kHalaman = "f_transaksi_penjualan_toko";
};
