// The mark of one document save, so that a save whose answer was lost is never stored
// twice and its requester can ask whether it was stored.
//
// "UPDATE TANDA_SIMPAN#<mark>": first in a save's batch; records the mark in
// `kodeprocessed` inside the save's transaction, so the mark is stored exactly when
// the document is. A mark already recorded refuses the request with
// reply::sudah_tersimpan: the same save ran before and nothing is stored twice.
// "SELECT TANDA_SIMPAN#<mark>": answers "SUDAH_ADA" when the save with that mark is
// stored, "BELUM_ADA" when it is not, as a custom value. "BELUM_ADA" lets the mark go
// for good: the save, should it still arrive late, is refused with
// reply::simpan_dilepas, so the answer stays true and the document is saved again
// under a new mark.
//
// A mark is letters, digits and "-" only, at most 40 of them; recorded marks are
// let go after two days, as relayed request codes are.
#pragma once

#include <QString>

class CommandRegistry;

namespace tanda_words {
inline const QString simpan = QStringLiteral("UPDATE TANDA_SIMPAN#");
inline const QString tanya = QStringLiteral("SELECT TANDA_SIMPAN#");
}  // namespace tanda_words

void register_save_mark_commands(CommandRegistry &registry);

// A new mark for a save.
QString tanda_simpan_baru();
QString perintah_tanda_simpan(const QString &mark);
QString perintah_tanya_tanda_simpan(const QString &mark);
