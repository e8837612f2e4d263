/*
 * Reads and writes small text settings files in the process's current directory, mostly one value
 * per line in a fixed order. All writing ends in write_file, which replaces the whole content and
 * reports success as a bool; reading goes through read_whole or read_lines, where an empty
 * optional stands for a file that gave no text. Some readers create a missing file with defaults,
 * others just return a substitute.
 */
#include "data/settings_files.h"

#include "base/relay_defaults.h"
#include "base/text_functions.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Replaces the file with content. A file holding a password is created owner-only,
// and an older one with wider rights is narrowed before anything is written.
bool write_file(const QString &name, const QByteArray &content, bool holds_password) {
    QFile f(working_file(name));
    // The permissions passed to open apply only to a file it creates; one already there keeps its
    // rights, hence the check that follows.
    const bool opened = holds_password ? f.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly)
                                       : f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!opened) return false;
    if (holds_password && f.permissions() != kOwnerOnly && !f.setPermissions(kOwnerOnly)) {
        f.close();
        f.remove();  // never leave a password where others may read it
        return false;
    }
    // Flushing brings a failed buffered write out here, while it can still be returned as false.
    return f.write(content) == content.size() && f.flush();
}

// Each line followed by a line feed, as a list of lines is saved.
QByteArray lines_text(const QStringList &lines) {
    QByteArray out;
    for (const QString &l : lines) out += l.toUtf8() + '\n';
    return out;
}

std::optional<QString> read_whole(const QString &name) { return read_file_text(working_file(name)); }

std::optional<QStringList> read_lines(const QString &name) {
    const auto text = read_whole(name);
    if (!text) return std::nullopt;
    // A final line feed yields one extra empty entry: "a\nb\n" becomes a, b and an empty string.
    QStringList lines = text->split('\n');
    for (QString &l : lines)
        if (l.endsWith('\r')) l.chop(1);
    return lines;
}

QString line_at(const QStringList &lines, int i) { return i < lines.size() ? lines[i] : QString(); }

}  // namespace

QString working_file(const QString &name) { return QDir::currentPath() + "/" + name; }

P2pSettings read_server_p2p_ini() {
    const QString name = "server-p2p.ini";
    if (QFile::exists(working_file(name))) {
        // A file that exists but can't be read gives four empty fields, not the defaults, and is
        // left untouched.
        const QStringList lines = read_lines(name).value_or(QStringList());
        return P2pSettings{line_at(lines, 0), line_at(lines, 1), line_at(lines, 2), line_at(lines, 3)};
    }
    const P2pSettings fresh{default_relay_host(), kDefaultRelayPort, QString(), QString()};
    write_file(name, lines_text({fresh.address, fresh.port, fresh.user, fresh.password}), true);
    return fresh;
}

P2pSettings with_relay_fallbacks(P2pSettings s) {
    if (s.address.isEmpty()) s.address = default_relay_host();
    if (s.port.isEmpty()) s.port = kDefaultRelayPort;
    return s;
}

bool write_server_p2p_ini(const P2pSettings &s) {
    // The relay upper-cases user ids, so any spelling is the service account.
    if (s.user.compare(relay_service_account(), Qt::CaseInsensitive) == 0) return false;
    return write_file("server-p2p.ini", lines_text({s.address, s.port, s.user, s.password, "TIDAK"}), true);
}

QString read_mode_server_user() { return read_whole("modeserveruser.txt").value_or(QString()); }

bool write_mode_server_user(const QString &mode) {
    return write_file("modeserveruser.txt", mode.toUtf8(), false);
}

QString read_log_message_set() {
    const QString name = "log_message_set.txt";
    if (!QFile::exists(working_file(name))) return "True";
    return read_whole(name).value_or(QString());
}

bool write_log_message_set(bool shown) {
    return write_file("log_message_set.txt", shown ? "True" : "False", false);
}

std::optional<ConnectionTypeSettings> read_tipe_koneksi_ini() {
    const auto lines = read_lines("tipe_koneksi.ini");
    if (!lines) return std::nullopt;
    ConnectionTypeSettings s;
    bool ok = false;
    s.type = line_at(*lines, 0).trimmed().toInt(&ok);
    // toInt gives 0 on failure, and 0 is a type of its own that ensure_tipe_koneksi_ini writes, so
    // text that is no number becomes -1.
    if (!ok) s.type = -1;
    if (s.type == 1) {
        s.user = line_at(*lines, 1);
        s.password = line_at(*lines, 2);
    } else if (s.type == 2) {
        s.address = line_at(*lines, 1);
        s.user = line_at(*lines, 2);
        s.password = line_at(*lines, 3);
    }
    return s;
}

bool write_tipe_koneksi_ini(const ConnectionTypeSettings &s) {
    // The order must match read_tipe_koneksi_ini: type 2 puts the address before the user, and
    // types other than 1 and 2 store the number alone.
    QStringList lines{QString::number(s.type)};
    if (s.type == 1) lines << s.user << s.password;
    else if (s.type == 2) lines << s.address << s.user << s.password;
    return write_file("tipe_koneksi.ini", lines_text(lines), true);
}

void ensure_tipe_koneksi_ini() {
    if (!QFile::exists(working_file("tipe_koneksi.ini"))) write_file("tipe_koneksi.ini", "0", true);
}

QStringList read_option_file(const QString &name, const QStringList &defaults) {
    if (std::optional<QStringList> lines = read_lines(name)) {
        // Drops just the entry made by the final line feed, so a stored blank last line survives:
        // "a\n\n" gives a and one blank.
        if (!lines->isEmpty() && lines->last().isEmpty()) lines->removeLast();
        return *lines;
    }
    write_option_file(name, defaults);
    return defaults;
}

bool write_option_file(const QString &name, const QStringList &lines) {
    return write_file(name, lines_text(lines), false);
}

bool blank_lines_fit(const QString &number) {
    // Text that is no number passes; only a parsed number is held to 0 through
    // kMostReceiptBlankLines, so "-1" fails and "abc" passes.
    bool ok = false;
    const qlonglong n = number.trimmed().toLongLong(&ok);
    return !ok || (n >= 0 && n <= kMostReceiptBlankLines);
}
