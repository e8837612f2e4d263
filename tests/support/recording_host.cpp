/*
 * Stands in for an executor's host by keeping what it is handed in public lists that a test can
 * read. A sent line is recorded as a reply and a caption, then passed with values to
 * store_value_reply, while request() builds the lines a test feeds in.
 */
#include "recording_host.h"

RecordingHost::RecordingHost() = default;

void RecordingHost::send_line(const QString &line) {
    lines << line;
    captions << line;
    store_value_reply(line, values);
}

void RecordingHost::log_status(int kind, int direction, const QString &text) {
    // Kind and direction are joined without a space: 2, 1 and "ok" give "21 ok".
    logs << QString("%1%2 %3").arg(kind).arg(direction).arg(text);
}

// Counted before the attempt, so a failed reconnection counts too.
bool RecordingHost::reconnect_database(Db &db) {
    ++reconnects;
    return db.connect(db.params());
}

void RecordingHost::send_result_archive(const QStringList &, const QString &, const QString &,
                                        const QString &archive_path, const QString &,
                                        const QString &, const QString &) {
    archives << archive_path;
}

// Parsed afresh on each call, one entry per line, so indexes match those of lines.
QStringList RecordingHost::contents() const {
    QStringList out;
    for (const QString &l : lines) out << parse_request(l).content;
    return out;
}

void RecordingHost::clear() {
    lines.clear();
    captions.clear();
    logs.clear();
    archives.clear();
    values = {};
    busy_cleared = 0;
}

QString request(const QString &statements, const QString &names, const QString &code,
                const QString &sender, const QString &offset, const QString &count,
                const QString &format) {
    RequestLine r;
    r.sender = sender;
    r.addressee = "server";
    r.code = code;
    r.names = names;
    r.offset = offset;
    r.count = count;
    r.format = format;
    r.statements = statements;
    return build_request_line(r);
}
