// The shipping form opened from the shop sales list's "Kirimkan & Isi No. Resi": the
// shipment stored with the sale and the notice posted to a stand-in message gateway.
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/u_dm.h"
#include "pos/gateway_pesan.h"
#include "pos/u_kirim_penjualan.h"
#include "support/logged_in_window.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

// A message gateway on a loopback port: keeps each request it is sent and answers
// with the status and body it is given.
class StandInGateway {
public:
    // target keeps the path and query exactly as they came over the wire, still percent-encoded,
    // so a test can check the encoding as well as the decoded values.
    struct Request {
        QByteArray method, target, body;
    };
    // No port is given to listen, so the system picks a free one. The handlers run in the test's
    // own thread, which means a request is taken in only while the test runs the event loop, as
    // QTest::qWaitFor does.
    StandInGateway() {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket *s = server.nextPendingConnection();
            auto *buffer = new QByteArray;
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                *buffer += s->readAll();
                // A request may arrive in pieces. Until the blank line that ends the headers is in
                // the buffer, the handler returns and the next readyRead carries on with what has
                // been gathered.
                const int end = buffer->indexOf("\r\n\r\n");
                if (end < 0) return;
                const QList<QByteArray> head = buffer->left(end).split('\n');
                // Stays 0 when there is no Content-Length header, so such a request counts as
                // complete at its blank line. Splitting at \n leaves a \r on the header lines,
                // which trimmed() takes off before the number is read.
                int length = 0;
                for (const QByteArray &h : head)
                    if (h.toLower().startsWith("content-length:")) length = h.mid(15).trimmed().toInt();
                // The 4 is the length of the blank-line marker itself. With headers of 200 bytes
                // and a length of 10, nothing is recorded before 214 bytes are in.
                if (buffer->size() < end + 4 + length) return;
                const QList<QByteArray> first = head.first().trimmed().split(' ');
                // The request line "POST /path?query HTTP/1.1" gives the method and the target.
                // value() yields an empty text for a missing part where an index would assert.
                requests.append({first.value(0), first.value(1), buffer->mid(end + 4, length)});
                // status and reply are read when the answer is made, so a test may change them at
                // any time before it triggers the request.
                s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
                         QByteArray::number(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply);
                s->disconnectFromHost();
                delete buffer;
            });
        });
    }
    // Holds the port the constructor obtained, so it differs from one gateway to the next and has
    // to be asked for at run time.
    QString address() const { return QString("http://127.0.0.1:%1").arg(server.serverPort()); }

    QTcpServer server;
    QVector<Request> requests;
    int status = 200;
    QByteArray reply = "{\"status\":\"terkirim\"}";
};

const QString kToken = "0123456789abcdef0123456789abcdef01234567";

// Seeds one sale of today with two items and points the program at the fixture's own gateway
// through the environment. The gateway is a member, so it is already listening when SetUp asks for
// its address.
class KirimPenjualan : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        qputenv("POS_GATEWAY_ADDRESS", gateway.address().toUtf8());
        qputenv("POS_GATEWAY_TOKEN", kToken.toUtf8());
        // A file left by an earlier test would pass for this test's answer, and would break the
        // check that a failed notice writes none.
        QFile::remove(QDir::current().filePath("response.txt"));
        // The sale must carry today's date because buka_dari_daftar switches the list to today's
        // sales.
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        for (const QString &sql :
             {QString("delete from penjualan"), QString("delete from itempenjualan"),
              "insert into penjualan (kode,tanggal,jenis,operator,po,nama_pelanggan,pelanggan,keterangan) values "
              "('TK01','" + today + "','PENJUALAN TOKO','MASTER','False','Ibu Sari','0812-3456 789, 022 1234','')",
              QString("insert into itempenjualan (kode,nama_barang) values ('TK01','KOPI BUBUK'),('TK01','GULA PASIR')")})
            ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
    }
    // The environment belongs to the whole process, so without this a later test would still see
    // the address of a gateway that is gone.
    void TearDown() override {
        qunsetenv("POS_GATEWAY_ADDRESS");
        qunsetenv("POS_GATEWAY_TOKEN");
        LoggedInWindow::TearDown();
    }

    // The shop sales list, its sale chosen, and the popup entry the cashier uses.
    Tf_kirim_penjualan *buka_dari_daftar() {
        // Needs the single sale from SetUp: it waits for exactly one row. The result is null if
        // the shipping entry or the form cannot be found, so callers assert on it before use.
        start_as("MASTER");
        const QString id = "f_transaksi_penjualan_toko";
        click_menu(id);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
        auto *hari_ini = control<QAction>("menu_tampilan_hari_ini_", id);
        if (hari_ini) hari_ini->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view_dataset(id) && view_dataset(id)->row_count() == 1; }, 60000));
        auto *kirim = control<QAction>("menu_kirim_paket_", id);
        if (!kirim) return nullptr;
        kirim->trigger();
        Tf_kirim_penjualan *f = nullptr;
        QTest::qWaitFor(
            [&] {
                // Looked up again on each poll, since the form may not exist yet. The customer
                // name in Edit4 is the sign that the sale has been loaded into it.
                f = w->findChild<Tf_kirim_penjualan *>();
                return f && f->isVisible() && f->Edit4->text() == "Ibu Sari";
            },
            10000);
        return f;
    }

    // Types key by key instead of setting the texts, so the fields' own input limits apply. The
    // values are chosen to be awkward: a slash, a comma and a space in the tracking number, a
    // thousands comma in the cost, and a day above 12 in the date.
    void isi(Tf_kirim_penjualan *f) {
        f->ekirim_via->lineEdit()->clear();
        QTest::keyClicks(f->ekirim_via->lineEdit(), "JNE - YES");
        f->enomor_resi->clear();
        QTest::keyClicks(f->enomor_resi, "JN/0042, B");
        f->ebiaya_kirim->clear();
        QTest::keyClicks(f->ebiaya_kirim, "15,000");
        f->etgl_kirim->clear();
        QTest::keyClicks(f->etgl_kirim, "14/12/2026");
    }

    StandInGateway gateway;
};

// The number ends at the first comma and keeps its digits alone, so a leading comma gives an empty
// result and not the second number. Encoding works on UTF-8 bytes, which is why é becomes the two
// groups %C3%A9.
TEST(GatewayPesan, DestinationAndEncoding) {
    const struct {
        QString in, out;
    } phones[] = {{"0812-3456 789, 022 1234", "08123456789"}, {"+62 812 99", "6281299"}, {"", ""}, {",0812", ""}};
    for (const auto &c : phones) EXPECT_EQ(first_phone_number(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(percent_encode("Aa0-._~ ,/é"), "Aa0-._~%20%2C%2F%C3%A9");
}

TEST_F(KirimPenjualan, ShipmentStoredAndCustomerNotified) {
    Tf_kirim_penjualan *f = buka_dari_daftar();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Kirim Paket");
    EXPECT_EQ(f->Edit5->text(), "0812-3456 789, 022 1234");
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->DBGrid1->item(1, 0)->text(), "GULA PASIR");

    isi(f);
    // Drops what opening the form may have reported, so the later search for "gagal" covers the
    // click alone.
    messages.clear();
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gateway.requests.isEmpty(); }, 60000));

    DbResult r;
    // The columns do not match their names: status holds the tracking number and status_pengiriman
    // the shipping date as typed. There is no further wait, so the shipment must be stored by the
    // time the request has arrived.
    ASSERT_TRUE(db().query("select jasakirim,biayakirim,status,status_pengiriman from penjualan where kode='TK01'", r));
    EXPECT_EQ(r.text(0, 0), "JNE - YES");
    EXPECT_EQ(r.text(0, 1), "15000.00");
    EXPECT_EQ(r.text(0, 2), "JN/0042, B");
    EXPECT_EQ(r.text(0, 3), "14/12/2026");

    const StandInGateway::Request &req = gateway.requests.first();
    EXPECT_EQ(req.method, "POST");
    // The notice is a POST whose values all travel in the query string.
    EXPECT_TRUE(req.body.isEmpty());
    const QUrl url(QString::fromUtf8(req.target));
    EXPECT_EQ(url.path(), "/so/kirim.php");
    const QUrlQuery q(url);
    EXPECT_EQ(q.queryItemValue("token"), kToken);
    EXPECT_EQ(q.queryItemValue("dest"), "08123456789");
    EXPECT_EQ(q.queryItemValue("msg", QUrl::FullyDecoded),
              "Yth Bapak/Ibu Ibu Sari, paket sudah kami kirimkan melalui jasa : JNE - YES dengan No. resi : "
              "JN/0042, B pada tanggal : 14/12/2026");
    // Checked on the raw target, because the decoded comparison above cannot show whether the
    // slash, comma and space were escaped.
    EXPECT_TRUE(req.target.contains("JN%2F0042%2C%20B")) << req.target.toStdString();

    QFile response(QDir::current().filePath("response.txt"));
    // The gateway records a request before it answers, so the file with the answer needs a wait of
    // its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return response.exists(); }, 60000));
    ASSERT_TRUE(response.open(QIODevice::ReadOnly));
    EXPECT_EQ(response.readAll(), gateway.reply);
    EXPECT_FALSE(messages.join('|').contains("gagal")) << messages.join('|').toStdString();

    // The token is never written to the program's log.
    QFile log(app_folder() + "log.txt");
    if (log.open(QIODevice::ReadOnly)) EXPECT_FALSE(log.readAll().contains(kToken.toUtf8()));
    f->close();
}

// Here the sale's pelanggan column holds a customer code, and the phone comes from that customer's
// telp. In the SetUp sale the same column holds the phone text itself.
TEST_F(KirimPenjualan, NoticeGoesToThePhoneOfTheSaleCustomer) {
    ASSERT_TRUE(db().exec("delete from pelanggan"));
    ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,telp) values ('PLG9','Ibu Sari','0813-1111 222')"));
    ASSERT_TRUE(db().exec("update penjualan set pelanggan='PLG9' where kode='TK01'"));
    Tf_kirim_penjualan *f = buka_dari_daftar();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Edit5->text(), "0813-1111 222");
    isi(f);
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gateway.requests.isEmpty(); }, 60000));
    EXPECT_EQ(QUrlQuery(QUrl(QString::fromUtf8(gateway.requests.first().target))).queryItemValue("dest"),
              "08131111222");
    f->close();
}

TEST_F(KirimPenjualan, FailedNoticeIsShown) {
    // The case without an address has to stay last: it unsets the variable and nothing sets it
    // again within this test.
    const struct {
        bool address;
        int status;
        QString message;
    } cases[] = {
        {true, 500, "Pemberitahuan ke pelanggan gagal terkirim (HTTP 500)"},
        {false, 200, "Alamat gateway pesan belum diatur, pemberitahuan tidak terkirim"},
    };
    for (const auto &c : cases) {
        gateway.status = c.status;
        if (!c.address) qunsetenv("POS_GATEWAY_ADDRESS");
        Tf_kirim_penjualan *f = buka_dari_daftar();
        ASSERT_NE(f, nullptr);
        isi(f);
        messages.clear();
        QTest::mouseClick(f->Button1, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return messages.contains(c.message); }, 60000))
            << messages.join('|').toStdString();
        EXPECT_FALSE(messages.join('|').contains(kToken));
        // The shipment itself is stored; the form stays open for another try.
        EXPECT_EQ(db().scalar("select status from penjualan where kode='TK01'"), "JN/0042, B");
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(QFile::exists(QDir::current().filePath("response.txt")));
        f->close();
        // Destroys the main window with its forms, so the next findChild cannot pick up the form
        // of this case.
        w.reset();
    }
}

// What the form stores is what it shows: a cost that is no number, or one past what
// the sale's cost column holds, is refused naming "Biaya Kirim" before anything is
// stored or sent; a tracking number, courier or date takes no more characters than
// its column holds.
TEST_F(KirimPenjualan, ACostThatIsNoNumberIsRefusedAndTextsFitTheirColumns) {
    // The first two costs are not numbers, the second because of its two decimal points. The third
    // is a number, but its 14 digits exceed the 13 allowed before the decimal point. An empty cost
    // is accepted and stored as 0.00.
    const struct {
        const char *biaya;
        QString pesan;  // the refusal; empty: stored
    } cases[] = {
        {"15rb", "Isian \"Biaya Kirim\" harus berupa angka, bukan \"15rb\""},
        {"12.5.0", "Isian \"Biaya Kirim\" harus berupa angka, bukan \"12.5.0\""},
        {"99999999999999", "Isian \"Biaya Kirim\" harus antara -9,999,999,999,999.99 dan 9,999,999,999,999.99, "
                           "bukan \"99999999999999\""},
        {"", ""},
    };
    const auto tersimpan = [&](const QString &kolom) {
        return db().scalar("select " + kolom + " from penjualan where kode='TK01'").value_or("<none>").toStdString();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.biaya);
        // Gives known starting values, so finding them unchanged after a refusal proves that
        // neither the cost nor the tracking number was written.
        ASSERT_TRUE(db().exec("update penjualan set biayakirim=0,status='' where kode='TK01'"));
        Tf_kirim_penjualan *f = buka_dari_daftar();
        ASSERT_NE(f, nullptr);
        isi(f);
        f->ebiaya_kirim->clear();
        QTest::keyClicks(f->ebiaya_kirim, c.biaya);
        // 37 characters, of which the field takes the first 25: "RESI-0123456789-012345678".
        const QString panjang = "RESI-0123456789-0123456789-0123456789";
        f->enomor_resi->clear();
        QTest::keyClicks(f->enomor_resi, panjang);
        // The gateway outlives the cases, so its list is emptied to count what this click sends.
        gateway.requests.clear();
        messages.clear();
        QTest::mouseClick(f->Button1, Qt::LeftButton);
        if (c.pesan.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !gateway.requests.isEmpty(); }, 60000))
                << messages.join('|').toStdString();
            // What the fields showed, every character of it.
            EXPECT_EQ(tersimpan("concat_ws('|',biayakirim,status,jasakirim,status_pengiriman)"),
                      ("0.00|" + f->enomor_resi->text() + "|JNE - YES|14/12/2026").toStdString());
            EXPECT_EQ(f->enomor_resi->text().toStdString(), panjang.left(25).toStdString());
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return messages.contains(c.pesan); }, 60000))
                << messages.join('|').toStdString();
            // An absent request cannot be waited for. The pause gives one sent by mistake time to
            // arrive before the list is checked.
            QTest::qWait(200);
            EXPECT_TRUE(gateway.requests.isEmpty());
            EXPECT_EQ(tersimpan("concat_ws('|',biayakirim,status)"), "0.00|");
        }
        f->close();
        w.reset();
    }
}

}  // namespace
