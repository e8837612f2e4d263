#include "base/program_log.h"

#include "base/relay_defaults.h"
#include "base/text_functions.h"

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

}  // namespace

bool open_program_log(const QString &path) {
    std::lock_guard lock(g_mutex);
    delete g_file;
    g_file = new QFile(path.isEmpty() ? app_folder() + "log.txt" : path);
    if (!g_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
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
    if (kind >= 0 && kind <= 2) line += QLatin1String(kinds[kind]);
    if (direction >= 0 && direction <= 2) line += QLatin1String(directions[direction]);
    return line + time.toString("HH:mm:ss") + " " + text;
}

bool log_line_shown(const QString &line) {
    if (line.contains(".qvix")) return false;
    if (mode_debug_log) return true;
    const QString chatter[] = {"SQL_SELECT_IN#", "#i#SQL_RESULT#s#", "#i#Processing...", "#i#LAPORAN_SQL#s#",
                               "MINTA_KODE_SAMBUNG_CABANG", "TRM_FILE_V2#", central_link_marker(),
                               "#i#MINTA_OK___GABUNG"};
    for (const QString &c : chatter)
        if (line.contains(c)) return false;
    return true;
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
    QString out = text;
    out.replace(relay_login, "\\1***");
    out.replace(web_code, "\\1***]");
    out.replace(digest, "***");
    out.replace(token, "\\1***");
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
        const QString line = log_list_line(kind, direction, QTime::currentTime(), clean);
        const bool shown = log_line_shown(line);
        g_sink(shown ? mask_relay_host(line) : QString(), shown);
    } catch (...) {
        // The log never takes its caller down.
    }
}
