// The program's own batches store only what the program worked out. The session is
// lax, so the server would store a value past its column cut to the column's limit
// (a balance raised past it, a line's share of the tax) with only a warning; while a
// batch runs its warnings are watched, and one that says a value was changed on its
// way in refuses the whole batch, naming the field. Requests relayed from other
// workstations run as they come.
#pragma once

#include "base/db.h"

#include <QString>

// A statement of the request had warnings that could not be read, as it was sent
// with others: the request is rolled back and runs again with every write's warnings
// looked at.
struct PeringatanTakTerbaca {};

// Watches the warnings of the statements that write while it lives (when on): by their
// counts, or after every statement that writes.
class JagaNilaiUtuh {
public:
    JagaNilaiUtuh(Db &db, bool on, bool setiap_pernyataan = false);
    ~JagaNilaiUtuh();
    JagaNilaiUtuh(const JagaNilaiUtuh &) = delete;
    JagaNilaiUtuh &operator=(const JagaNilaiUtuh &) = delete;

    // Throws ExecError with the refusal when a statement sent so far had a value
    // changed on its way in; the request then rolls back and nothing is stored.
    // Throws PeringatanTakTerbaca when warnings went unread.
    void periksa();

private:
    Db &db_;
    bool on_;
};

// The refusal for the first kept warning that says a value was changed: ""Saldo
// Piutang" member tidak bisa disimpan, harus antara -99,999,999.99 dan
// 99,999,999.99"; empty when none says so (a date given as "" is stored as it always
// was). The warnings are taken.
QString tolakan_nilai_berubah(Db &db);
