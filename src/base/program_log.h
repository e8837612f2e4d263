// The program log. Every subsystem reports through write_log: each text becomes a
// line of log.txt in the program folder and, through the installed sink, a line of
// the connection log list. Knows no screen; callable from any thread.
#pragma once

#include <QString>
#include <QTime>
#include <atomic>
#include <functional>

// Process-wide switches, False from start-up on: protocol chatter stays out of the
// list, and the relay host is masked there.
extern std::atomic<bool> mode_debug_log;
extern std::atomic<bool> tampilkan_host_asli;

// Opens the log at path (app_folder() + "log.txt" when empty), emptying it, and
// writes "Buka Program". The file stays open, and on disk, until close_program_log.
bool open_program_log(const QString &path = QString());
void close_program_log();
QString program_log_path();

// kind 0 information, 1 notice, 2 error; direction 0 local, 1 received, 2 sent.
// Never fails: a log that is not open or cannot be written is skipped.
void write_log(int kind, int direction, const QString &text);

// Receives every list line built by write_log, under the log's lock and in the
// order of the file; shown is false for a line that stays out of the list (the
// list still trims itself and selects its last line then). The sink must not block
// on another thread: the link thread logs too.
using LogListSink = std::function<void(const QString &line, bool shown)>;
void set_log_list_sink(LogListSink sink);  // an empty sink: no list

// The pieces of write_log, for the list and the tests.
// kind mark + direction mark + time "hh:nn:ss" + " " + text
QString log_list_line(int kind, int direction, const QTime &time, const QString &text);
// False for lines the list never shows (".qvix") or hides while mode_debug_log is off.
bool log_line_shown(const QString &line);
// The built-in relay host with ":2000" becomes "P2PServer"; then, unless
// tampilkan_host_asli, the first bare host name becomes "server".
QString mask_relay_host(const QString &line);
// Cuts relay and web-request passwords, MD5 digests and gateway tokens out of a text.
QString mask_log_secrets(const QString &text);
