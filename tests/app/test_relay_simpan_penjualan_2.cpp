// A cash sale saved at the till through the relay: changed and saved after its save's
// answer was lost after the server stored it; or its answer lost before the server had
// it, or late, then saved again or changed and saved (the cases and what each is held
// to are in relay_simpan_penjualan.h).
#include "relay_simpan_penjualan.h"

namespace {

TEST_F(RelaySimpanPenjualan, ASaleChangedAfterALostAnswerOrLostBeforeItsCommitOrLateIsStoredTenderedAndPrintedOnce) {
    using namespace kasus_terputus;
    setiap_kasus([](const Kasus &k) { return !(k.putus == Putus::setelah_commit && k.lalu == Lalu::sama); });
}

}  // namespace
