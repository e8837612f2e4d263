#include "link/result_download.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

void FetchAbort::abort() {
    QMutexLocker lock(&mutex_);
    aborted_ = true;
    if (reply_) QMetaObject::invokeMethod(reply_, &QNetworkReply::abort, Qt::QueuedConnection);
}

bool http_fetch_to_file(const QString &url, const QString &target,
                        const QList<QPair<QByteArray, QByteArray>> &headers, int limit_ms, FetchAbort *abort,
                        QString *error) {
    auto fail = [&](const QString &why) {
        if (error) *error = why;
        return false;
    };
    const QUrl u(url);
    if (!u.isValid() || u.scheme().isEmpty()) return fail("Alamat tidak sah: " + url);
    QNetworkAccessManager net;
    // A fresh client each time: no cookies, no cache.
    net.setCookieJar(nullptr);
    QNetworkRequest request(u);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    for (const auto &[name, value] : headers) request.setRawHeader(name, value);
    QNetworkReply *reply = net.get(request);
    if (abort) {
        QMutexLocker lock(&abort->mutex_);
        abort->reply_ = reply;
        if (abort->aborted_) QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    if (limit_ms > 0) limit.start(limit_ms);
    if (!reply->isFinished()) loop.exec();
    limit.stop();
    if (abort) {
        QMutexLocker lock(&abort->mutex_);
        abort->reply_ = nullptr;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError code = reply->error();
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    const QString why = reply->errorString();
    delete reply;
    if (abort && abort->aborted()) return fail(QStringLiteral("Download dibatalkan"));
    if (status != 0 && (status < 200 || status > 299)) return fail("HTTP " + QString::number(status));
    // A transfer broken midway leaves a body that is only part of the archive.
    if (code != QNetworkReply::NoError) return fail(why);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size() || !out.commit())
        return fail(out.errorString());
    return true;
}

QList<QPair<QByteArray, QByteArray>> result_download_headers() {
    return {{"Connection", "keep-alive"},
            {"Cache-Control", "no-store, no-cache, must-revalidate, post-check=0, pre-check=0"},
            {"Pragma", "no-cache"}};
}

QString file_name_from_url(const QString &url) {
    const qsizetype slash = url.lastIndexOf('/');
    return slash < 0 ? QString() : url.mid(slash + 1);
}

THTTPDownload::THTTPDownload(const QString &u, const QString &target, QObject *parent)
    : QThread(parent), url(u), tujuan(target), pesan(target + ", has been downloaded") {
    setStackSize(4 * 1024 * 1024);
}

QString THTTPDownload::status_download() const {
    return sukses_ ? QStringLiteral("SUKSES") : QStringLiteral("ERROR");
}

void THTTPDownload::run() {
    sukses_ = http_fetch_to_file(url, tujuan, result_download_headers(), 0, &abort_);
}
