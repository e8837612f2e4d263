// A year of generated documents for report tests and benchmarks: every day the same
// number of sales (each with two lines), one purchase, two expenses in alternating
// groups, one other income and one transfer between the cash accounts KP and BANK.
// Amounts follow the document number, so sums can be checked with plain SQL.
#pragma once

#include "base/db.h"

// Throws std::runtime_error with the server's text when an insert fails.
// baris_per_jual: lines of each sale (a busy shop's sales hold about three).
void buat_dokumen_setahun(Db &db, int tahun, int jual_per_hari, int baris_per_jual = 2);
