// The workstation's settings files: small plain text files in the working directory
// (the user's home folder), one value per line, created with defaults when missing.
// Files that hold a password are readable by their owner only.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// "<working directory>/" + name.
QString working_file(const QString &name);

// server-p2p.ini: relay address, port, user, password (a fifth line "TIDAK" is
// written by the relay login and never read).
struct P2pSettings {
    QString address;
    QString port;
    QString user;
    QString password;
};

// Reads the first four lines (a missing line reads as empty). A missing file is
// created with the default relay host, "2000" and two empty lines, and those
// values are returned. Errors are swallowed.
P2pSettings read_server_p2p_ini();
// An empty address becomes the default relay host, an empty port "2000".
P2pSettings with_relay_fallbacks(P2pSettings s);
// Writes the five lines of a relay login, replacing the file. Nothing is written
// for the relay service account, whose credentials are never stored. False when
// nothing was written.
bool write_server_p2p_ini(const P2pSettings &s);

// modeserveruser.txt: "server" or "user" as the whole content. Missing or
// unreadable: empty.
QString read_mode_server_user();
bool write_mode_server_user(const QString &mode);

// log_message_set.txt: "True" or "False", whether the connection log list is
// shown. Missing: "True"; unreadable: empty.
QString read_log_message_set();
bool write_log_message_set(bool shown);

// tipe_koneksi.ini: line 1 the connection type (0 relay, 1 local, 2 network), then
// for 1 user and password, for 2 address, user and password.
struct ConnectionTypeSettings {
    int type = 0;
    QString address;
    QString user;
    QString password;
};
// nullopt when the file is missing or unreadable. A missing line reads as empty;
// a first line that is no number reads as type -1.
std::optional<ConnectionTypeSettings> read_tipe_koneksi_ini();
bool write_tipe_koneksi_ini(const ConnectionTypeSettings &s);
// Writes the single line "0" when the file does not exist yet.
void ensure_tipe_koneksi_ini();

// An option file of one value per line. Missing or unreadable: it is written with
// the default lines and those are returned (also when the write fails). A text
// file's last line break ends its last line; it adds no empty line.
QStringList read_option_file(const QString &name, const QStringList &defaults);
// Replaces the file with the lines, each followed by a line feed.
bool write_option_file(const QString &name, const QStringList &lines);

// Blank lines a receipt option file asks for around the shop's lines (formatdiskon.ini
// lines 2 and 3). A whole number outside 0 to kMostReceiptBlankLines is damage: no
// receipt holds it, so it is never composed line by line. Other text fits.
inline constexpr int kMostReceiptBlankLines = 100;
bool blank_lines_fit(const QString &number);
