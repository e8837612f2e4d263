// http_get_text against a small local HTTP server.
#include "data/http_get_text.h"
#include "link/print_qstring.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Answers every connection with one fixed response and keeps the request it read.
class OneShotServer {
public:
    // Listening without a port number lets the system pick a free one, which url() reads back. The
    // server answers from signals in the test's own thread, so it can respond only while
    // http_get_text lets events run. The handlers capture this, so the object must stay where it
    // was built.
    explicit OneShotServer(QByteArray response) : response_(std::move(response)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket *s = server_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                request += s->readAll();
                // TCP may deliver the request in pieces; the answer waits for the blank line that
                // ends the headers.
                if (!request.contains("\r\n\r\n")) return;
                s->write(response_);
                // Closing this way still sends the bytes already queued by write.
                s->disconnectFromHost();
            });
        });
    }
    QString url(const QString &path = "/cek.php") const {
        return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    QByteArray request;

private:
    QTcpServer server_;
    QByteArray response_;
};

// Content-Length counts the bytes of the body alone, so "OK" gives 2.
QByteArray http_response(const QByteArray &status, const QByteArray &body) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

TEST(HttpGetText, BodyLinesComeBackJoinedWithLineBreaks) {
    struct Case {
        const char *name;
        QByteArray body;
        QString want;
    };
    // Line ends of either kind become a single "\n" and the one closing the last line is dropped,
    // while an empty line in the middle stays.
    const std::vector<Case> cases = {
        {"CR LF lines", "satu\r\ndua\r\n", "satu\ndua"},
        {"one line", "OK", "OK"},
        {"empty line inside", "a\n\nb", "a\n\nb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OneShotServer server(http_response("200 OK", c.body));
        EXPECT_EQ(http_get_text(server.url()), c.want);
        EXPECT_TRUE(server.request.startsWith("GET /cek.php HTTP/1.1\r\n"));
        // Header names are case-insensitive, hence the lower-casing.
        EXPECT_TRUE(server.request.toLower().contains("\r\naccept: text/html\r\n"));
    }
}

// An HTTP error, a refused connection and a text that is no address all give "0"; the 404 page's
// body is not passed on.
TEST(HttpGetText, FailureGivesZero) {
    OneShotServer missing(http_response("404 Not Found", "tidak ada"));
    EXPECT_EQ(http_get_text(missing.url()), "0");

    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    // The port must be read before close(), after which serverPort() returns 0.
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_EQ(http_get_text(QString("http://127.0.0.1:%1/").arg(port)), "0");
    EXPECT_EQ(http_get_text("bukan alamat"), "0");
}

}  // namespace
