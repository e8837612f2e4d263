/*
 * Sends a notice to a customer over HTTP and waits for the answer. Address and token are read from
 * the environment at each call, and the values put into the query pass through percent_encode, so
 * a "&" or a space in a message cannot break it up. A failure comes back as text to show, a 2xx
 * reply as an empty string.
 */
#include "pos/gateway_pesan.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

QString alamat_gateway_pesan() { return qEnvironmentVariable("POS_GATEWAY_ADDRESS"); }
QString token_gateway_pesan() { return qEnvironmentVariable("POS_GATEWAY_TOKEN"); }

QString percent_encode(const QString &text) {
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    // Unsigned, because a signed byte above 127 would give a negative index into hex. "é" is the
    // bytes C3 A9 and becomes "%C3%A9".
    for (const unsigned char c : text.toUtf8()) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += QChar(c);
        } else {
            out += '%';
            out += QChar(hex[c >> 4]);
            out += QChar(hex[c & 15]);
        }
    }
    return out;
}

QString first_phone_number(const QString &text) {
    QString out;
    // "0812-345, 0899" gives "0812345"; a text without digits gives an empty string.
    for (const QChar c : text) {
        if (c == ',') break;
        if (c >= '0' && c <= '9') out += c;
    }
    return out;
}

QString kirim_pesan_gateway(const QString &dest, const QString &pesan, int timeout_ms) {
    const QString alamat = alamat_gateway_pesan();
    const QUrl url(alamat + "/so/kirim.php?token=" + percent_encode(token_gateway_pesan()) +
                   "&dest=" + percent_encode(dest) + "&msg=" + percent_encode(pesan));
    if (alamat.isEmpty() || !url.isValid() || url.scheme().isEmpty())
        return "Alamat gateway pesan belum diatur, pemberitahuan tidak terkirim";
    QNetworkAccessManager net;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    request.setTransferTimeout(timeout_ms);
    QNetworkReply *reply = net.post(request, QByteArray());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop waits while this thread's other events still run. A reply already finished would
    // never quit it, hence the test.
    if (!reply->isFinished()) loop.exec();
    // Without an HTTP answer this is 0, which picks the message without a code below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    // Qt's own error text names the address with its query: the token stays out of it.
    if (!ok)
        return status > 0 ? QString("Pemberitahuan ke pelanggan gagal terkirim (HTTP %1)").arg(status)
                          : QString("Pemberitahuan ke pelanggan gagal terkirim: gateway tidak menjawab");
    QFile f(QDir::current().filePath("response.txt"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(body);
    return QString();
}
