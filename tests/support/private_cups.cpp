/*
 * Runs a throwaway cupsd from config files written into a temporary folder and gathers what its
 * queues print on a loopback socket. The constructor works in a fixed order: the catcher listens,
 * folders and config are written, the daemon starts, CUPS_SERVER is set, and a connection is
 * awaited; a step that fails leaves its reason in error_. The queue calls run command-line tools,
 * which inherit CUPS_SERVER and so reach this daemon. Bytes arrive through signals, so they gather
 * only while the Qt event loop turns.
 */
#include "private_cups.h"

#include <QDir>
#include <cups/cups.h>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <grp.h>
#include <unistd.h>

namespace {

bool write_file(const QString &path, const QString &text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(text.toUtf8());
    return true;
}

// Port 0 lets the system choose an unused port; the probe closes on return, which frees the number
// for cupsd to bind.
int free_port() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

}  // namespace

PrivateCups::PrivateCups() : old_server_(qgetenv("CUPS_SERVER")) {
    QObject::connect(&catcher_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket *s = catcher_.nextPendingConnection()) {
            ++connections_;
            // All connections append to one buffer, so successive jobs stand one after another in
            // it.
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] { caught_ += s->readAll(); });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    if (!catcher_.listen(QHostAddress::LocalHost, 0)) {
        error_ = "catcher cannot listen";
        return;
    }
    const QString cupsd = "/usr/sbin/cupsd";
    if (!QFile::exists(cupsd)) {
        error_ = "cupsd is not installed (package cups)";
        return;
    }
    // QTemporaryDir makes its folder for the owner alone; a daemon started as root runs its jobs
    // as another user, who must be able to enter it.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther);
    QDir d(dir_.path());
    for (const char *sub : {"spool", "cache", "state", "log", "tmp", "etc/ppd"}) d.mkpath(sub);
    port_ = free_port();
    // The scheduler refuses to run its jobs as root; as root it takes its default
    // user, else it runs as whoever started it.
    const group *g = getgrgid(getgid());
    const QString system_group = g ? QString::fromLocal8Bit(g->gr_name) : "root";
    write_file(d.filePath("etc/cupsd.conf"),
               QString("Listen 127.0.0.1:%1\nLogLevel warn\nWebInterface no\nBrowsing off\n"
                       "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                       "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                       "  </Limit>\n</Policy>\n")
                   .arg(port_));
    write_file(d.filePath("etc/cups-files.conf"),
               QString("ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                       "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
                       "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                       "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nSystemGroup %2\n"
                       "Sandboxing Relaxed\n")
                   .arg(dir_.path(), system_group));
    // With -f cupsd stays in the foreground, so cupsd_ holds the daemon itself and the
    // destructor's terminate() reaches it.
    cupsd_.start(cupsd, {"-f", "-c", d.filePath("etc/cupsd.conf"), "-s", d.filePath("etc/cups-files.conf")});
    if (!cupsd_.waitForStarted(5000)) {
        error_ = "cupsd did not start";
        return;
    }
    qputenv("CUPS_SERVER", QString("127.0.0.1:%1").arg(port_).toUtf8());
    // The print library keeps the server it first met; make it read the setting again.
    cupsSetServer(nullptr);
    // A started process may not be listening yet, so connections are tried until one is accepted
    // or ten seconds pass.
    const bool up = QTest::qWaitFor(
        [&] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, quint16(port_));
            return s.waitForConnected(100);
        },
        10000);
    if (!up) {
        QFile log(d.filePath("log/error_log"));
        log.open(QIODevice::ReadOnly);
        error_ = "cupsd does not answer: " + QString::fromUtf8(log.readAll());
    }
}

PrivateCups::~PrivateCups() {
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(5000)) cupsd_.kill();
    }
    // Null means the variable was not set at construction; it is then removed, not left behind as
    // an empty value.
    if (old_server_.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", old_server_);
    cupsSetServer(nullptr);
}

bool PrivateCups::run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000) || p.exitCode() != 0) {
        error_ = program + ": " + QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    return true;
}

// The -E must follow -p to enable the queue and let it accept jobs; ahead of it, lpadmin takes it
// as a wish for encryption.
bool PrivateCups::add_raw_queue(const QString &name) {
    return run("lpadmin", {"-p", name, "-E", "-v",
                           QString("socket://127.0.0.1:%1").arg(catcher_.serverPort()), "-m", "raw"});
}

bool PrivateCups::reject_jobs(const QString &name) { return run("cupsreject", {name}); }

// Counts from construction, not from the last call: after a job of 40 bytes, waiting for one of 30
// more takes n = 70. On a timeout it returns what has come so far.
QByteArray PrivateCups::wait_bytes(int n, int timeout_ms) {
    (void)QTest::qWaitFor([&] { return caught_.size() >= n; }, timeout_ms);
    return caught_;
}
