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
// Nobody waits for the answer: a thread of its own asks the questions in the order they
// came, and each answer comes back later to the thread that asked (the screen's),
// through its event loop, while the screen goes on drawing. The reader holds the run's
// end and the keys after it until then.
//
// An answer that does not come in the time the server has lately needed is given as
// unknown: the thread pings the server while nothing is asked and keeps how long its
// last exchanges took. A server that answered in a few milliseconds a moment ago and is
// silent now has gone off the network (or takes no packets), and the keys waiting on
// it wait only a moment; one that is busy, and has been answering in hundreds of
// milliseconds, gets the time it has been needing, up to kTungguJawabMs. That time
// counts from when the question went to the server, not from when it was asked: on a
// machine so busy that the thread is let run only late, a question waiting to be sent
// has not been refused by the server. And an answer that has already reached the
// machine, but that the thread has not read yet, is waited for. After the server could
// not be reached, every question is answered unknown at once for a while.
#pragma once

#include "base/db.h"

#include <QString>
#include <functional>
#include <memory>
#include <thread>

class QObject;

// The statement that answers 1 when kode is an item's code or one of its barcodes (a
// unit's barcode among them), a member's card, a customer's, a supplier's or a cash
// account's code, or a sale's or a purchase's invoice code; else 0.
QString sql_kode_dikenal(const QString &kode);

class KodeToko {
public:
    // The longest a question waits once it went to the server: a healthy server answers
    // in a millisecond or two, on a machine that is busy with other work in tens or
    // hundreds; a scanner's code judged without its answer would be typed into the
    // field as a person's keys. It waits so long while it knows nothing of the server's
    // pace yet, and for a server whose last exchanges took a third of it.
    static constexpr int kTungguJawabMs = 2000;
    // The shortest: for a server that lately answered within a third of it. A key
    // struck after a run's end shows once the answer is in or this is over.
    static constexpr int kTungguPendekMs = 80;
    // The shortest wait of every lookup in this program, kTungguPendekMs unless set. A
    // test of the reader's rules sets kTungguJawabMs: there a server held up by a busy
    // machine must not turn a known code into a person's keys, while the lookup's own
    // tests keep the program's floor.
    static void atur_tunggu_terpendek(int ms);
    static int tunggu_terpendek();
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
    // after this long, by the thread, while questions are answered unknown at once.
    static constexpr qint64 kCobaLagiMs = 30000;

    // Made on the thread that asks (the screen's): answers come back to it.
    explicit KodeToko(qint64 coba_lagi_ms = kCobaLagiMs);
    ~KodeToko();
    KodeToko(const KodeToko &) = delete;
    KodeToko &operator=(const KodeToko &) = delete;

    // Asks whether kode is known in the database that sambungan names (the main
    // connection's server, account and shop database). jawab is called once, later,
    // on the thread that made this object: false when the server did not answer in the
    // wait above. Never called once this object is gone: the asker keeps a bound of its
    // own.
    void tanya(const DbParams &sambungan, const QString &kode, std::function<void(bool dikenal)> jawab);

    struct Bersama;

private:
    std::shared_ptr<Bersama> b_;
    std::thread kerja_, penjaga_;
};
