// A sale at the till on a workstation that reaches the database through the relay, its
// save's answer lost, and the cashier means to leave the till: Esc with the sale's line
// there, or the line deleted first. Lost after the server stored it, Esc while the relay
// is still out of reach tells him it cannot be told yet whether the sale is stored: the
// till stays, nothing is tendered or printed. Once the relay is back, Esc tells him it
// is stored and the till goes on as after a save. Lost before the server had it, he is
// told it is not stored (at the save, or at Esc once the relay answers the save's mark)
// and Esc lets him leave; he rings the same sale up again on a new form. A sale paid
// short (its down payment taken, the rest owed): every row the sale wrote, the stock,
// the cash and what the customer owes are those of one save, and one receipt is printed
// for the sale stored as the form held it.
#include "relay_keluar.h"

#include "support/private_cups.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Soap to the customer, 3,000 of its 10,000 taken at the tender, the rest owed.
TEST_F(RelayKeluar, ASaleWhoseAnswerIsLostThroughTheRelayIsSettledBeforeTheTillIsLeftAndStoredOnce) {
    ASSERT_FALSE(HasFatalFailure());
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
    Jenis j;
    j.rung_up = [this](KasirDriver &k) {
        pelanggan("P1");
        scan("A01");
        k.bayar = "3000";
    };
    j.simpan = [this](KasirDriver &) {
        f->Edit1->setFocus();
        key(Qt::Key_F8);
    };
    j.simpan_lagi = [this](KasirDriver &k) { return simpan(k); };
    j.dibayar = [](KasirDriver &k) { return k.tender_dibuka + k.dp_dibuka; };
    j.dicetak = [&cups] { return cups.jobs_received(); };

    // The same sale saved once: what each case is held to.
    const auto awal = neraca();
    const int cetak_awal = cups.jobs_received();
    QString kode;
    QStringList ada;
    di_form_kasir([&] { tambah(); }, [&](KasirDriver &k) {
        kode = f->ekode->text();
        ada = tersimpan(kode);
        j.rung_up(k);
        ASSERT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
        EXPECT_EQ(k.tender_dibuka, 1);
        EXPECT_EQ(k.dp_dibuka, 1);
    });
    const SekaliSimpan sekali{baris_baru(ada, tersimpan(kode)), masuk_kas(awal, neraca())};
    ASSERT_TRUE(sekali.gerak.contains("piutang P1 7000")) << sekali.gerak.join(" / ").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cups.jobs_received() > cetak_awal; }, 60000));
    setiap_kasus(j, sekali);
}

}  // namespace
