// A waiting giro cleared from the payment form through the relay, its save's answer lost
// after the server stored it, lost before the server had it, or late.
#include "relay_simpan_giro.h"

namespace {

TEST_F(RelaySimpanGiro, AGiroClearingWhoseAnswerIsLostOrLateThroughTheRelayPaysOnce) { giro_terputus(true); }

}  // namespace
