// Whether a text is a code the shop knows, for the scanner reader: a run of keys that a
// loaded scanner and a quick hand both keep is a scan only when it is one.
//
// One look at the shop's database per question, on a connection of its own (the main
// one may be busy with a request on another thread): a single statement whose every
// part is a key or an indexed column, so it costs one round trip, about a millisecond
// on the shop's server. It is asked only at the end of such a run, so a set of every
// code kept in memory would buy nothing but codes gone stale (an item added a moment
// ago at another workstation).
//
// The question is asked by a thread of its own, and the screen waits for the answer
// only as long as the server has lately needed to answer: the thread pings the server
// while nothing is asked and keeps how long its last exchanges took. A server that
// answered in a few milliseconds a moment ago and is silent now has gone off the
// network (or takes no packets), and the screen waits only a moment for it; one that
// is busy, and has been answering in hundreds of milliseconds, gets the time it has
// been needing, up to a second. That time counts from when the thread put the question
// to the server: on a machine so busy that the thread is let run only late, the wait
// goes on (up to that second), as the server has not yet been silent at all. Without
// an answer in time the code counts as unknown, so the run's keys are the person's and
// go on, in order. While a question or a ping
// is still with the server past that time, and for a while after the server could not
// be reached, no other is asked: the answer is unknown at once.
#pragma once

#include "base/db.h"

#include <QString>
#include <memory>
#include <thread>

// The statement that answers 1 when kode is an item's code or one of its barcodes (a
// unit's barcode among them), a member's card, a customer's, a supplier's or a cash
// account's code, or a sale's or a purchase's invoice code; else 0.
QString sql_kode_dikenal(const QString &kode);

class KodeToko {
public:
    // The longest the screen waits for an answer: a healthy server answers in a
    // millisecond or two, on a machine that is busy with other work in tens or
    // hundreds; a scanner's code judged without its answer would be typed into the
    // field as a person's keys. It waits so long while it knows nothing of the
    // server's pace yet, and for a server whose last exchanges took a third of it.
    static constexpr int kTungguJawabMs = 1000;
    // The shortest: for a server that lately answered within a third of it. A key
    // struck after a run's end, while the screen waits, shows once the wait is over.
    static constexpr int kTungguPendekMs = 80;
    // Between the two, the wait is this many times the slowest of the server's last
    // kContoh exchanges (its answers and pings, a late answer among them).
    static constexpr int kKaliLama = 3;
    static constexpr int kContoh = 8;
    // While nothing is asked, the server is pinged after this long without an exchange,
    // so that its pace is known when a run ends.
    static constexpr qint64 kDenyutMs = 1000;
    // How long the thread's connect, and one read or write of its question, may take.
    static constexpr unsigned kBatasServerS = 2;
    // After the server could not be reached or answered nothing, it is tried again
    // after this long, by the thread, while the screen's questions are answered unknown.
    static constexpr qint64 kCobaLagiMs = 30000;

    explicit KodeToko(qint64 coba_lagi_ms = kCobaLagiMs);
    ~KodeToko();
    KodeToko(const KodeToko &) = delete;
    KodeToko &operator=(const KodeToko &) = delete;

    // Whether kode is known in the database that sambungan names (the main connection's
    // server, account and shop database). False when that server does not answer within
    // the wait above: the run is then the person's, whose keys are never to be lost.
    bool dikenal(const DbParams &sambungan, const QString &kode);

    struct Bersama;

private:
    std::shared_ptr<Bersama> b_;
    std::thread kerja_;
};
