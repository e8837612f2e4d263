// Runs the stand-in relay: stand_in_relay_server [line port] [http port] [file area]
// with accounts from the environment: RELAY_SERVERS="NAME:pass,..." and
// RELAY_USERS="NAME:pass:SERVER,...".
#include "relay_server.h"

#include <QCoreApplication>
#include <QTextStream>

// Fills a relay with the accounts from two environment variables, opens its listeners and leaves
// the main thread in the event loop.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    StandInRelay relay;
    for (const QString &s : qEnvironmentVariable("RELAY_SERVERS").split(',', Qt::SkipEmptyParts)) {
        // No name or password can hold a comma or a colon, since both split; a field left out
        // reads as empty.
        const QStringList f = s.split(':');
        relay.add_server(f.value(0), f.value(1));
    }
    for (const QString &s : qEnvironmentVariable("RELAY_USERS").split(',', Qt::SkipEmptyParts)) {
        const QStringList f = s.split(':');
        relay.add_user(f.value(0), f.value(1), f.value(2));
    }
    // Text that is no number becomes 0, which lets the system pick a free port; the actual ports
    // are printed below.
    if (!relay.start(quint16(args.value(1, "2000").toUInt()), quint16(args.value(2, "8079").toUInt()),
                     args.value(3))) {
        QTextStream(stderr) << "cannot listen\n";
        return 1;
    }
    QTextStream(stdout) << "lines on " << relay.line_port() << ", files on " << relay.http_port() << " ("
                        << relay.file_area() << ")\n";
    return app.exec();
}
