// The mark of one document save, so that a save whose answer was lost is never stored
// twice and its requester can ask whether it was stored.
//
// "UPDATE TANDA_SIMPAN#<mark>": first in a save's batch; records the mark in
// `kodeprocessed` inside the save's transaction, so the mark is stored exactly when
// the document is. A mark already recorded refuses the request with
// reply::sudah_tersimpan: the same save ran before and nothing is stored twice.
// "SELECT TANDA_SIMPAN#<mark>": answers "SUDAH_ADA#<mark>" when the save with that mark
// is stored, "BELUM_ADA#<mark>" when it is not, as a custom value: the answer names
// the mark, so a late answer to an earlier question never settles another save. "BELUM_ADA" lets the mark go
// for good: the save, should it still arrive late, is refused with
// reply::simpan_dilepas, so the answer stays true and the document is saved again
// under a new mark.
//
// A mark is letters, digits and "-" only, at most 40 of them. Marks are dated by the
// database server's clock and let go after hari_tanda_simpan days by it: far past the
// slowest answer the program waits for, and past a form left open over a long holiday
// with its save unsettled.
#pragma once

#include <QString>

class CommandRegistry;

namespace tanda_words {
inline const QString simpan = QStringLiteral("UPDATE TANDA_SIMPAN#");
inline const QString tanya = QStringLiteral("SELECT TANDA_SIMPAN#");
}  // namespace tanda_words

inline constexpr int hari_tanda_simpan = 30;

void register_save_mark_commands(CommandRegistry &registry);

// A new mark for a save.
QString tanda_simpan_baru();
QString perintah_tanda_simpan(const QString &mark);
QString perintah_tanya_tanda_simpan(const QString &mark);
// The question's answer of a mark: kata is reply::sudah_ada or reply::belum_ada.
QString jawaban_tanda(const QString &kata, const QString &mark);
// The condition on kodeprocessed that leaves the save marks out: relayed request
// codes are let go sooner, by their own rule.
QString bukan_tanda_simpan();
