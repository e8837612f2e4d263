// A card reader's or a fast scanner's keys as an X11 display hands them on from a
// loaded desktop: the display reads the device now and then, and stamps every key it
// reads at once with the moment it read them. A release followed in the same read by a
// press of the same key carries that press's stamp, and the platform takes the two for
// a held key's repeat and marks both so ("11" or "00" on a card).
#pragma once

#include "support/date_typing.h"

#include <QList>
#include <QString>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

// Keys struck in real time, gap ms apart ('\r' Enter, '\t' Tab), the first a person's
// pause first_gap after what came before, each let go 2 ms after its press; the display
// reads them every read_ms, with the event loop running between. Returns once the last
// key is in.
inline void strike_as_x11_reader(const QString &keys, const QList<unsigned long> &gaps, unsigned long first_gap,
                                 unsigned long read_ms = 10) {
    struct Event {
        bool press;
        QChar c;
        bool repeat = false;
    };
    std::map<unsigned long, std::vector<Event>> reads;  // by the moment each read is made
    unsigned long at = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0) at += gaps[(i - 1) % gaps.size()];
        for (const auto &[press, moment] : {std::pair{true, at}, std::pair{false, at + 2}})
            reads[(moment / read_ms + 1) * read_ms].push_back({press, keys[i]});
    }
    for (auto &[moment, events] : reads)
        for (size_t i = 0; i + 1 < events.size(); ++i)
            if (!events[i].press && events[i + 1].press && events[i].c == events[i + 1].c)
                events[i].repeat = events[i + 1].repeat = true;

    QApplication::processEvents();
    const unsigned long base = key_clock_now() + first_gap;
    const qint64 base_real = real_key_clock().elapsed() + qint64(first_gap);
    const auto sent = std::make_shared<size_t>(0);  // the timers may outlive a wait that gave up
    for (const auto &[moment, events] : reads)
        QTimer::singleShot(int(first_gap + moment), Qt::PreciseTimer, qApp,
                           [events, sent, t = base + moment, struck = base_real + qint64(moment)] {
                               stamp_key_clock(t, struck);
                               as_window_system_delivers([events, sent, t] {
                                   for (const Event &e : events) {
                                       const Qt::Key key = e.c == '\r'   ? Qt::Key_Return
                                                           : e.c == '\t' ? Qt::Key_Tab
                                                                         : Qt::Key(QTest::asciiToKey(e.c.toLatin1()));
                                       deliver_key_event(e.press, key, QString(e.c), t, {}, e.repeat);
                                   }
                                   ++*sent;
                               });
                           });
    const unsigned long last = reads.empty() ? 0 : reads.rbegin()->first;
    if (!QTest::qWaitFor([&] { return *sent == reads.size(); }, int(first_gap + last) + 60000))
        ADD_FAILURE() << "keys not sent";
    lookup_answered();
    key_clock() = std::max(key_clock(), base + last);
}
