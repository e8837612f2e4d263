// Whether a text is a code the shop knows, for the scanner reader: a run of keys that a
// loaded scanner and a quick hand both keep is a scan only when it is one.
//
// One look at the shop's database per question, on a connection of its own (the main
// one may be busy with a request on another thread): a single statement whose every
// part is a key or an indexed column, so it costs one round trip, about a millisecond
// on the shop's server. It is asked only at the end of such a run, so a set of every
// code kept in memory would buy nothing but codes gone stale (an item added a moment
// ago at another workstation).
#pragma once

#include "base/db.h"

#include <QElapsedTimer>
#include <QString>

// The statement that answers 1 when kode is an item's code or one of its barcodes (a
// unit's barcode among them), a member's card, a customer's, a supplier's or a cash
// account's code, or a sale's or a purchase's invoice code; else 0.
QString sql_kode_dikenal(const QString &kode);

class KodeToko {
public:
    // Whether kode is known in the database that sambungan names (the main connection's
    // server, account and shop database). False while that server cannot be reached:
    // the run is then the person's, whose keys are never to be lost.
    bool dikenal(const DbParams &sambungan, const QString &kode);

private:
    Db db_;
    QElapsedTimer gagal_;  // since the last connection failed: tried again after a while
};
