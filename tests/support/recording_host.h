// An executor host for tests: records reply lines, captions and log lines, keeps
// the value stores as the in-process requester does, and writes result files into
// a temporary folder.
#pragma once

#include "link/executor.h"
#include "link/request_line.h"

#include <QStringList>
#include <QTemporaryDir>

class RecordingHost : public ExecHost {
public:
    RecordingHost();

    void send_line(const QString &line) override;
    void log_status(int kind, int direction, const QString &text) override;
    void set_caption(const QString &text) override { captions << text; }
    bool in_process() const override { return in_process_; }
    QString result_folder() const override { return result_dir.path() + "/"; }
    QString working_folder() const override { return work_dir.path(); }
    bool reconnect_database(Db &db) override;
    void send_result_archive(const QStringList &names, const QString &folder, const QString &format,
                             const QString &archive_path, const QString &addressee,
                             const QString &sender, const QString &code) override;
    void clear_busy() override { ++busy_cleared; }

    // Reply contents (after "#i#") in the order sent.
    QStringList contents() const;
    void clear();

    bool in_process_ = true;
    QStringList lines, captions, logs;
    QStringList archives;  // archive paths handed over for sending
    ValueReplies values;
    int busy_cleared = 0;
    int reconnects = 0;
    QTemporaryDir result_dir, work_dir;
};

// An in-process request line from its parts (addressee "server").
QString request(const QString &statements, const QString &names = {},
                const QString &code = reply::kode_langsung, const QString &sender = "ksr1",
                const QString &offset = "0", const QString &count = "0",
                const QString &format = "XML");
