#include "base/program_log.h"

#include "base/relay_defaults.h"
#include "base/text_functions.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <mutex>

std::atomic<bool> mode_debug_log{false};
std::atomic<bool> tampilkan_host_asli{false};

namespace {

// Recursive: a sink running on the calling thread may itself log.
std::recursive_mutex g_mutex;
QFile *g_file = nullptr;
LogListSink g_sink;

bool is_hex(char16_t u) { return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'); }

// Whether the text holds at least n hexadecimal digits in a row. A run of n covers
// one of every n characters, so only those are looked at until one is a digit.
bool has_hex_run(const QString &text, qsizetype n) {
    const auto *d = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    for (qsizetype i = n - 1; i < size;) {
        if (!is_hex(d[i])) {
            i += n;
            continue;
        }
        qsizetype start = i, end = i + 1;
        while (start > 0 && is_hex(d[start - 1])) --start;
        while (end < size && is_hex(d[end])) ++end;
        if (end - start >= n) return true;
        i = end + n;  // a longer run begins after end
    }
    return false;
}

// The time of a list line: the local time is worked out once a second, as asking
// for it looks the time zone up again each time and costs more than the whole line.
// Called under g_mutex.
QTime time_of_line() {
    static qint64 second = -1;
    static QTime time;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        second = now;
        time = QTime::currentTime();
    }
    return time;
}

}  // namespace

bool open_program_log(const QString &path) {
    std::lock_guard lock(g_mutex);
    delete g_file;
    g_file = new QFile(path.isEmpty() ? app_folder() + "log.txt" : path);
    // Append: every line goes to the file's end as it is then, so a second copy of the
    // program started from this folder, emptying the file, leaves no run of NUL bytes
    // up to where this one had written.
    if (!g_file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Append)) {
        delete g_file;
        g_file = nullptr;
        return false;
    }
    g_file->write("Buka Program\n");
    g_file->flush();
    return true;
}

void close_program_log() {
    std::lock_guard lock(g_mutex);
    delete g_file;
    g_file = nullptr;
}

QString program_log_path() {
    std::lock_guard lock(g_mutex);
    return g_file ? g_file->fileName() : QString();
}

void set_log_list_sink(LogListSink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

QString log_list_line(int kind, int direction, const QTime &time, const QString &text) {
    static const char *const kinds[] = {"  ", "? ", "!  "};
    static const char *const directions[] = {"   ", "<- ", "-> "};
    QString line;
    line.reserve(text.size() + 16);
    if (kind >= 0 && kind <= 2) line += QLatin1String(kinds[kind]);
    if (direction >= 0 && direction <= 2) line += QLatin1String(directions[direction]);
    if (time.isValid()) {
        // What toString("HH:mm:ss") gives, without reading the pattern every line.
        const int parts[] = {time.hour(), time.minute(), time.second()};
        for (int i = 0; i < 3; ++i) {
            if (i) line += QLatin1Char(':');
            line += QLatin1Char(char('0' + parts[i] / 10));
            line += QLatin1Char(char('0' + parts[i] % 10));
        }
    } else {
        line += time.toString("HH:mm:ss");
    }
    return line + QLatin1Char(' ') + text;
}

bool log_line_shown(const QString &line) {
    if (line.contains(".qvix")) return false;
    if (mode_debug_log) return true;
    static const QLatin1String chatter[] = {
        QLatin1String("SQL_SELECT_IN#"),   QLatin1String("#i#SQL_RESULT#s#"),          QLatin1String("#i#Processing..."),
        QLatin1String("#i#LAPORAN_SQL#s#"), QLatin1String("MINTA_KODE_SAMBUNG_CABANG"), QLatin1String("TRM_FILE_V2#"),
        QLatin1String("#i#MINTA_OK___GABUNG")};
    for (const QLatin1String &c : chatter)
        if (line.contains(c)) return false;
    return !line.contains(central_link_marker());
}

QString mask_relay_host(const QString &line) {
    const QString host = default_relay_host();
    QString out = line;
    out.replace(host + ":2000", "P2PServer");
    if (!tampilkan_host_asli) {
        const int at = out.indexOf(host);
        if (at >= 0) out.replace(at, host.size(), "server");
    }
    return out;
}

QString mask_log_secrets(const QString &text) {
    // The relay login line ends with its password.
    static const QRegularExpression relay_login("(nick=[^#]*#pass=).*$",
                                                QRegularExpression::DotMatchesEverythingOption);
    // A web requester's code: "[" employee "#" password "]" in the code field.
    static const QRegularExpression web_code("(#k#\\[[^#\\]]*#)[^\\]]*\\]");
    static const QRegularExpression digest("\\b[0-9A-Fa-f]{32}\\b");
    static const QRegularExpression token("(\\btoken=)[^&#\\s]*");
    // Each pattern is tried only when the text holds what it cannot match without:
    // nearly every line holds none, and the patterns cost more than the look.
    QString out = text;
    if (out.contains(QLatin1String("nick="))) out.replace(relay_login, "\\1***");
    if (out.contains(QLatin1String("#k#["))) out.replace(web_code, "\\1***]");
    if (has_hex_run(out, 32)) out.replace(digest, "***");
    if (out.contains(QLatin1String("token="))) out.replace(token, "\\1***");
    return out;
}

void write_log(int kind, int direction, const QString &text) {
    try {
        const QString clean = mask_log_secrets(text);
        std::lock_guard lock(g_mutex);
        if (g_file) {
            g_file->write(clean.toUtf8() + '\n');
            g_file->flush();
        }
        if (!g_sink || clean.contains("REPLAY_LIST_USER_HOST")) return;
        const QString line = log_list_line(kind, direction, time_of_line(), clean);
        const bool shown = log_line_shown(line);
        g_sink(shown ? mask_relay_host(line) : QString(), shown);
    } catch (...) {
        // The log never takes its caller down.
    }
}
