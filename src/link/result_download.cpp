/*
 * Fetches a URL into a file with a private network client and a local event loop, so the call
 * blocks its thread until the transfer ends. Signal handlers check the status and size while the
 * body arrives and pass it on to a QSaveFile, which replaces the target only after everything
 * succeeded. Another thread can stop the fetch through FetchAbort, whose mutex guards the pointer
 * to the running reply. THTTPDownload runs the same fetch on its own thread and keeps the outcome
 * for its owner.
 */
#include "link/result_download.h"

#include "link/result_archive.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

// The flag is set under the mutex that also guards reply_. An abort that comes before the reply is
// registered is therefore found by the fetch, and a later one finds the reply. The lock also keeps
// the fetch from clearing and deleting the reply while the call is being posted.
void FetchAbort::abort() {
    QMutexLocker lock(&mutex_);
    aborted_ = true;
    if (reply_) QMetaObject::invokeMethod(reply_, &QNetworkReply::abort, Qt::QueuedConnection);
}

bool http_fetch_to_file(const QString &url, const QString &target,
                        const QList<QPair<QByteArray, QByteArray>> &headers, int limit_ms, FetchAbort *abort,
                        QString *error) {
    // Returning without commit() discards the data written so far, so a failure leaves an existing
    // target as it was.
    auto fail = [&](const QString &why) {
        if (error) *error = why;
        return false;
    };
    const QUrl u(url);
    if (!u.isValid() || u.scheme().isEmpty()) return fail("Alamat tidak sah: " + url);
    // The body goes to the file as it arrives, so that no more than a buffer of it is
    // ever held, and it is refused as soon as it is known to be past the bound.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return fail(out.errorString());
    QNetworkAccessManager net;
    // A fresh client each time: no cookies, no cache.
    net.setCookieJar(nullptr);
    QNetworkRequest request(u);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    for (const auto &[name, value] : headers) request.setRawHeader(name, value);
    QNetworkReply *reply = net.get(request);
    // With a bounded buffer the reply stops taking data until some is read, so take_body has to
    // drain it on each call.
    reply->setReadBufferSize(64 * 1024);
    if (abort) {
        QMutexLocker lock(&abort->mutex_);
        abort->reply_ = reply;
        if (abort->aborted_) QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }
    QString refusal;  // why the body was not taken, decided while it arrived
    qint64 received = 0;
    // The first reason wins. It is stored before abort(), because abort() can emit finished() at
    // once and handlers entered from there must already see the refusal.
    auto refuse = [&](const QString &why) {
        if (refusal.isEmpty()) refusal = why;
        reply->abort();
    };
    auto check_head = [&] {
        // A status of 0 means no HTTP answer came; the network error read after the loop reports
        // that case.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An error page is no result: not read at all.
        if (status != 0 && (status < 200 || status > 299)) return refuse("HTTP " + QString::number(status));
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // An announced length allows a refusal before the body is read. When none is announced,
        // the count in take_body enforces the bound.
        if (length.isValid() && length.toLongLong() > batas_ukuran_hasil)
            refuse("Arsip " + teks_hasil_terlalu_besar());
    };
    auto take_body = [&] {
        if (!refusal.isEmpty()) return;
        check_head();
        if (!refusal.isEmpty()) return;
        const QByteArray part = reply->readAll();
        received += part.size();
        if (received > batas_ukuran_hasil) return refuse("Arsip " + teks_hasil_terlalu_besar());
        if (out.write(part) != part.size()) refuse(out.errorString());
    };
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        if (refusal.isEmpty()) check_head();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take_body);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    if (limit_ms > 0) limit.start(limit_ms);
    // A reply that has already finished would not emit finished() again, and the loop would wait
    // for ever.
    if (!reply->isFinished()) loop.exec();
    limit.stop();
    if (abort) {
        QMutexLocker lock(&abort->mutex_);
        // Cleared before the reply is deleted, so a later abort() finds no pointer to post to.
        abort->reply_ = nullptr;
    }
    if (refusal.isEmpty()) check_head();
    // Takes the bytes that came after the last readyRead. An aborted reply is closed and cannot be
    // read.
    if (refusal.isEmpty() && reply->isOpen()) take_body();
    const QNetworkReply::NetworkError code = reply->error();
    const QString why = reply->errorString();
    delete reply;
    // A requested abort is reported first, then a refusal. Both also leave a network error in the
    // reply, whose general text would hide the real reason.
    if (abort && abort->aborted()) return fail(QStringLiteral("Download dibatalkan"));
    if (!refusal.isEmpty()) return fail(refusal);
    // A transfer broken midway leaves a body that is only part of the archive.
    if (code != QNetworkReply::NoError) return fail(why);
    if (!out.commit()) return fail(out.errorString());
    return true;
}

QList<QPair<QByteArray, QByteArray>> result_download_headers() {
    return {{"Connection", "keep-alive"},
            {"Cache-Control", "no-store, no-cache, must-revalidate, post-check=0, pre-check=0"},
            {"Pragma", "no-cache"}};
}

// A query stays part of the name: "a/b.zip?x=1" gives "b.zip?x=1". An address ending in "/" gives
// an empty name.
QString file_name_from_url(const QString &url) {
    const qsizetype slash = url.lastIndexOf('/');
    return slash < 0 ? QString() : url.mid(slash + 1);
}

THTTPDownload::THTTPDownload(const QString &u, const QString &target, QObject *parent)
    : QThread(parent), url(u), tujuan(target), pesan(target + ", has been downloaded") {
    // Has to be set before start(), as a running thread keeps its stack size.
    setStackSize(4 * 1024 * 1024);
}

// Also "ERROR" before the download has finished, since sukses_ starts as false.
QString THTTPDownload::status_download() const {
    return sukses_ ? QStringLiteral("SUKSES") : QStringLiteral("ERROR");
}

// The network client is created inside the call and so belongs to this thread. The limit of 0
// leaves abort() as the way to end a stalled transfer from outside.
void THTTPDownload::run() {
    sukses_ = http_fetch_to_file(url, tujuan, result_download_headers(), 0, &abort_, &alasan_);
}
