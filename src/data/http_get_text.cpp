/*
 * Fetches a page with a network manager made for the one call, waiting in a nested event loop, so
 * the thread's other events can run before it returns.
 */
#include "data/http_get_text.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QTimer>
#include <QUrl>

QString http_get_text(const QString &url, int timeout_ms) {
    const QUrl u(url);
    if (!u.isValid() || u.scheme().isEmpty()) return QStringLiteral("0");
    QNetworkAccessManager net;
    QNetworkRequest request(u);
    request.setRawHeader("Accept", "text/html");
    // The loop below has no timer of its own: this abort, which also emits finished, ends the wait
    // on a silent server.
    request.setTransferTimeout(timeout_ms);
    QNetworkReply *reply = net.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    QString text = QStringLiteral("0");
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 is a reply that carries no HTTP status.
    if (reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300))) {
        QString body = QString::fromUtf8(reply->readAll());
        body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        body.replace('\r', '\n');
        QStringList lines = body.split('\n');
        // Drops one closing line break: "a\r\nb\r\n" gives "a\nb", and an empty body gives "", not
        // "0".
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        text = lines.join('\n');
    }
    reply->deleteLater();
    return text;
}
