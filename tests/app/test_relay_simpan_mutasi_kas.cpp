// A cash transfer saved from its form through the relay, its save's answer lost after the
// server stored it, lost before the server had it, or late.
#include "relay_simpan_form.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST_F(RelaySimpanForm, ACashTransferWhoseAnswerIsLostOrLateThroughTheRelayMovesItsCashOnce) { simpan_terputus(jenis("cash transfer")); }

}  // namespace
