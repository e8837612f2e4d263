// A leasing sale (the LEASING button) at the till on a workstation that reaches the
// database through the relay, its save's answer lost, and the cashier means to leave the
// till: the line there, or deleted first, then Esc. Lost after the server stored it, the
// till stays while the relay is out of reach and, once it is back, tells him it is
// stored and goes on as after a save, taking no down payment again; lost before it, he
// is told it is not stored and leaves, and rings it up again on a new form. The sale,
// its lines, its leasing row, the stock, the cash and what the customer owes are those
// of one save.
#include "relay_keluar.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Soap put on leasing with the LEASING button.
TEST_F(RelayKeluar, ALeasingSaleWhoseAnswerIsLostThroughTheRelayIsSettledBeforeTheTillIsLeftAndStoredOnce) {
    ASSERT_FALSE(HasFatalFailure());
    Jenis j;
    j.rung_up = [this](KasirDriver &) {
        pelanggan("P1");
        scan("A01");
    };
    j.simpan = [this](KasirDriver &k) { EXPECT_FALSE(simpan_leasing(k)); };
    j.simpan_lagi = [this](KasirDriver &k) { return simpan_leasing(k); };
    j.dibayar = [this](KasirDriver &k) { return dialog_leasing_dibuka + k.tender_dibuka + k.dp_dibuka; };
    j.dicetak = [] { return -1; };
    const SekaliSimpan sekali = leasing_sekali([this] { tambah(); }, [this] {
        pelanggan("P1");
        scan("A01");
    });
    setiap_kasus(j, sekali);
}

}  // namespace
