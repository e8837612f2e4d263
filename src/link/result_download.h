// The download of a result archive that the relay announced, on a thread of its own
// (`THTTPDownload`), and the plain fetch it is made of, which the executor also uses
// on its own thread with a time limit.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QThread>
#include <atomic>

class QNetworkReply;

// Lets another thread abort a running fetch. The reply is touched only on the
// fetching thread; the abort is posted to it and reaches it only while it lives.
class FetchAbort {
public:
    void abort();
    bool aborted() const { return aborted_; }

private:
    friend bool http_fetch_to_file(const QString &, const QString &, const QList<QPair<QByteArray, QByteArray>> &,
                                   int, FetchAbort *, QString *);
    QMutex mutex_;
    QNetworkReply *reply_ = nullptr;
    std::atomic<bool> aborted_{false};
};

// GETs url with the given request headers and saves the whole body to target.
// True only for a completed exchange with an HTTP status of 2xx: an error page is
// not saved as a result. limit_ms bounds the whole exchange (0: no limit).
bool http_fetch_to_file(const QString &url, const QString &target,
                        const QList<QPair<QByteArray, QByteArray>> &headers, int limit_ms, FetchAbort *abort,
                        QString *error = nullptr);

// The three request headers of a result download, in their order.
QList<QPair<QByteArray, QByteArray>> result_download_headers();

// The part after the last "/"; empty when there is none.
QString file_name_from_url(const QString &url);

// One download of an announced archive. Frees nothing itself: the owner deletes it
// once finished() was handled.
class THTTPDownload : public QThread {
    Q_OBJECT
public:
    THTTPDownload(const QString &url, const QString &target, QObject *parent = nullptr);
    // Any thread: the GET fails and the status becomes "ERROR".
    void abort() { abort_.abort(); }
    // "SUKSES" or "ERROR" once finished.
    QString status_download() const;
    // Why it failed, once finished (empty on success).
    QString alasan() const { return alasan_; }
    const QString url, tujuan;
    QString pesan;  // "<target>, has been downloaded"

protected:
    void run() override;

private:
    FetchAbort abort_;
    std::atomic<bool> sukses_{false};
    QString alasan_;  // written by the download's thread before it finishes
};
