// The link thread against the stand-in relay, with a server peer made of a second
// link thread that runs the executor over the test database: login, relayed
// requests and their replies, duplicates, keep-alive, refusals and drops.
#include "base/program_state.h"
#include "base/relay_defaults.h"
#include "base/sql_quote.h"
#include "link/link_thread.h"
#include "link/pairing.h"
#include "print_qstring.h"
#include "relay/relay_server.h"
#include "support/headless_link_window.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

namespace {

using Peer = LinkPeer;

class LinkThread : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        seed_relay_accounts(db());
    }
    void SetUp() override {
        ASSERT_TRUE(start_relay(relay));
        sedang_bekerja = sedang_ada_request = sedang_terima_file = false;
        link_aktif = true;
        check = tdb().connect();
    }
    void TearDown() override { link_aktif = false; }

    // The server peer, logged in.
    Peer &server() {
        server_ = std::make_unique<Peer>(kServer, "pusat123", relay.line_port(), &db(), "server");
        server_->connect();
        EXPECT_TRUE(server_->logged_in());
        return *server_;
    }
    std::unique_ptr<Peer> user(const QString &name, const QString &password) {
        auto p = std::make_unique<Peer>(name, password, relay.line_port(), nullptr, "user");
        p->connect();
        return p;
    }
    int golongan(const QString &kode) {
        return check->scalar("select count(*) from golongan where kode=" + sql_value(kode)).value_or("-1").toInt();
    }

    StandInRelay relay;
    std::unique_ptr<Db> check;
    std::unique_ptr<Peer> server_;
};

// A relay answers the login, then accepts the nick, and lists the users only when
// asked; one that lists them first is understood too.
TEST_F(LinkThread, LoginListsTheServerAnswersVersionAndNeverShowsThePassword) {
    for (const bool list_first : {false, true}) {
        SCOPED_TRACE(list_first ? "list before the success line" : "list asked after NICK_OK");
        relay.set_list_before_login(list_first);
        auto ws = user("kasir1", "kasir");
        ASSERT_TRUE(ws->logged_in());
        EXPECT_EQ(ws->window.users, QStringList{kServer});
        EXPECT_EQ(ws->window.states.mid(0, 3), (QList<int>{3, 1, 2}));
        EXPECT_TRUE(wait_for([&] { return relay.version_of("KASIR1") == versi_program; }));
        EXPECT_TRUE(wait_for([&] { return relay.received("KASIR1").contains("LIST#SEMUA"); }));
        // The relay's NICK_OK is a peer line without an OK marker: once dealt with it
        // leaves the link free for its keep-alive.
        EXPECT_TRUE(wait_for([&] { return !sedang_bekerja; }));
        for (const QString &l : ws->window.shown)
            EXPECT_FALSE(l.contains("kasir") && l.contains("pass")) << l.toStdString();
        for (const QString &l : ws->link->terkirim()) EXPECT_FALSE(l.contains("#pass=kasir")) << l.toStdString();
    }
}

// Peer lines the workstation answers by itself leave no busy flag behind: the
// keep-alive still goes out.
TEST_F(LinkThread, APeerLineWithoutAnOkMarkerStillLetsTheKeepAliveGoOut) {
    const struct {
        const char *line;
        const char *answer;
    } cases[] = {
        {"PESAN_IN#TOKOPUSAT#d#KASIR1#k#--#i#PING", "PESAN#KASIR1#d#TOKOPUSAT#k#PONG"},
        {"PESAN_IN#HP1#d#KASIR1#k#--#i#MINTA_GABUNG#HP1#n#token", "PESAN#KASIR1#d#HP1#k#--#i#SQL Error: Gagal menyambungkan data"},
        {"PESAN_IN#RELAY#d#KASIR1#k#--#i#NICK_OK", "LIST#SEMUA"},
    };
    auto ws = user("KASIR1", "kasir");
    ASSERT_TRUE(ws->logged_in());
    ws->link->interval_ping = 200;
    ws->link->interval_ping_sekarang = 200;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        ws->window.v.ping_otomatis = false;
        const int answers = relay.received("KASIR1").count(c.answer);
        relay.say("KASIR1", c.line);
        ASSERT_TRUE(wait_for([&] { return relay.received("KASIR1").count(c.answer) > answers; }));
        const int pings = relay.received("KASIR1").count("PING");
        ws->window.v.ping_otomatis = true;
        EXPECT_TRUE(wait_for([&] { return relay.received("KASIR1").count("PING") > pings; }, 3000))
            << "bekerja " << sedang_bekerja;
    }
    ws->window.v.ping_otomatis = false;
}

TEST_F(LinkThread, WrongPasswordIsRefusedAndTheLinkStaysUnverified) {
    auto ws = user("KASIR1", "salah");
    ASSERT_TRUE(wait_for([&] { return ws->window.showed("Otorisasi server P2P gagal"); }));
    EXPECT_NE(ws->link->status_link(), 2);
    EXPECT_TRUE(relay.online().isEmpty());
}

TEST_F(LinkThread, RelayedRequestsRunOnTheServerAndAnswerTheirSender) {
    server();
    auto ws = user("KASIR1", "kasir");
    ASSERT_TRUE(ws->logged_in());

    ws->request("insert into golongan (kode) values (\"lt1\")");
    ASSERT_TRUE(ws->answered("[" + kServer + "] INSERT_OK"));
    EXPECT_EQ(golongan("lt1"), 1);
    EXPECT_TRUE(request_terkirim);
    // The server's replies are shown in order, Processing... first.
    EXPECT_TRUE(ws->window.showed("[" + kServer + "] Processing..."));

    ws->request("SELECT KODE PENJUALAN BARU");
    ASSERT_TRUE(ws->answered("PROSES_TANPA_FILE_SELESAI"));
    EXPECT_FALSE(ws->window.values.custom_select_value.isEmpty());

    // A sender the server does not know may change nothing.
    auto tamu = user("TAMU1", "tamu");
    ASSERT_TRUE(tamu->logged_in());
    tamu->request("insert into golongan (kode) values (\"lt2\")");
    ASSERT_TRUE(tamu->answered("TIDAK_ADA_AKSES"));
    EXPECT_EQ(golongan("lt2"), 0);
}

TEST_F(LinkThread, ARequestDeliveredTwiceRunsOnce) {
    server();
    auto ws = user("KASIR1", "kasir");
    ASSERT_TRUE(ws->logged_in());
    relay.deliver_next_request_twice();
    ws->request("update golongan set kategori=concat(ifnull(kategori,''),'x') where kode=\"lt3\";"
                "insert into golongan (kode,kategori) values (\"lt3\",\"\")");
    ASSERT_TRUE(ws->answered("KODE_REQ_SUDAH_INPUT#"));
    EXPECT_TRUE(ws->answered("ALL_PROCCESS_OK"));
    EXPECT_EQ(golongan("lt3"), 1);
    EXPECT_EQ(check->scalar("select kategori from golongan where kode=\"lt3\"").value_or("?"), "");
}

// Only the server role runs what peers send: a user workstation with a database
// open refuses a relayed request and logs it, whoever sends it, and tells the
// requester at once, which need not wait out its time limit.
TEST_F(LinkThread, AUserWorkstationRefusesAPeersRequestAndLogsIt) {
    Peer &srv = server();
    auto ws = std::make_unique<Peer>("KASIR1", "kasir", relay.line_port(), &db(), "user");
    ws->connect();
    ASSERT_TRUE(ws->logged_in());
    const QString refusal = "Permintaan dari " + kServer + " ditolak: komputer ini bukan server";
    srv.window.queue << "SQL_SELECT_OUT#" + kServer + "#d#KASIR1#k##t#0#l#0#s#XML#f#"
                        "insert into golongan (kode) values (\"lt9\")";
    ASSERT_TRUE(wait_for([&] { return ws->window.showed(refusal); })) << ws->window.shown.join("\n").toStdString();
    EXPECT_TRUE(wait_for([&] { return srv.window.showed("[KASIR1] PERINTAH_SQL_INVALID :" + refusal); }))
        << srv.window.shown.join("\n").toStdString();
    EXPECT_FALSE(ws->window.showed("Processing..."));
    EXPECT_EQ(golongan("lt9"), 0);

    // Nor does it make users for a joining device or office, marker or not.
    ws->link->handle_join_request = [this](TIndyInaThread &, const QString &content, QString *error) {
        return handle_join_request(db(), content, error);
    };
    ws->window.queue << "PESAN_IN#" + kServer + "#d#KASIR1#k#--#i#MINTA_GABUNG#lt_pusat#n#" + central_link_marker();
    ASSERT_TRUE(wait_for([&] { return ws->window.showed("Permintaan gabung dari " + kServer + " ditolak"); }))
        << ws->window.shown.join("\n").toStdString();
    EXPECT_TRUE(wait_for([&] {
        return relay.received("KASIR1").contains("PESAN#KASIR1#d#" + kServer + "#k#--#i#SQL Error: Gagal menyambungkan data");
    })) << relay.received("KASIR1").join("\n").toStdString();
    EXPECT_EQ(check->scalar("select count(*) from karyawan where kode=\"lt_pusat\"").value_or("?"), "0");
}

// A join the server cannot run for a database error (here: no token table) is no
// refusal: the joining party gets the system error, under the join's code and as
// the content of the reply, where it reads errors; no user is made.
TEST_F(LinkThread, AJoinThatFailsOnTheDatabaseIsAnsweredAsASystemError) {
    Peer &srv = server();
    srv.link->handle_join_request = [this](TIndyInaThread &, const QString &content, QString *error) {
        return handle_join_request(db(), content, error);
    };
    auto ws = user("KASIR1", "kasir");
    ASSERT_TRUE(ws->logged_in());
    // The joining party's line, sent over the relay to the server.
    ws->link->send_line("PESAN#KASIR1#d#" + kServer + "#k#--#i#MINTA_GABUNG#hp_lt#n#TK-1");
    const QString answer = "PESAN#" + kServer + "#d#KASIR1#k#--#i#SYSTEM_ERROR : SQL Error: ";
    ASSERT_TRUE(wait_for([&] {
        for (const QString &l : relay.received(kServer))
            if (l.startsWith(answer) && l.contains("token")) return true;
        return false;
    })) << relay.received(kServer).join("\n").toStdString();
    EXPECT_TRUE(wait_for([&] { return ws->window.showed("[" + kServer + "] SYSTEM_ERROR : SQL Error: "); }))
        << ws->window.shown.join("\n").toStdString();
    EXPECT_FALSE(relay.received(kServer).join("\n").contains("Gagal menyambungkan data"));
    EXPECT_EQ(check->scalar("select count(*) from karyawan where kode=\"hp_lt\"").value_or("?"), "0");
}

TEST_F(LinkThread, AnswersOfAnotherPeerAreNotTakenForThePendingRequest) {
    server();
    auto ws = user("KASIR1", "kasir");
    ASSERT_TRUE(ws->logged_in());
    ws->request("SELECT KODE PENJUALAN BARU");
    ASSERT_TRUE(ws->answered("PROSES_TANPA_FILE_SELESAI"));
    const QString kode = ws->window.values.custom_select_value;
    ws->window.request_lines.clear();
    // A forged answer from someone else: shown, never stored or noted.
    ws->window.queue << "PESAN_IN#LAIN#d#KASIR1#k#X#i#SELECT_SQL_CUSTOM_OK#PALSU";
    ws->window.queue << "PESAN_IN#LAIN#d#KASIR1#k#X#i#INSERT_OK";
    ASSERT_TRUE(wait_for([&] { return ws->window.showed("[LAIN] INSERT_OK"); }));
    EXPECT_EQ(ws->window.values.custom_select_value, kode);
    EXPECT_TRUE(ws->window.request_lines.isEmpty()) << ws->window.request_lines.join("|").toStdString();
}

// A window whose request ends at its first turn after it noted its end marker, the
// turn falling just after the link thread asked whose the n-th answer since is: the
// worst moment, as a loaded machine may give it. Records what reaches the request
// after it ended.
struct WindowEndingBetweenCalls : HeadlessLinkWindow {
    int ends_at = 1;
    int asked_since_marker = 0;  // answers the link asked about since, the request ended or not
    bool marker_noted = false, ended = false;
    QStringList after_end, late;

    AnswerOf answer_of(const QString &, const QString &) override {
        if (marker_noted) ++asked_since_marker;
        if (ended) return AnswerOf::ended_request;
        if (marker_noted && asked_since_marker == ends_at)
            QMetaObject::invokeMethod(qApp, [this] { ended = true; }, Qt::QueuedConnection);
        return AnswerOf::pending_request;
    }
    void show_log_line(int kind, int direction, const QString &text, bool for_request, bool terminating) override {
        if (ended && for_request) after_end << text;
        if (for_request && text == reply::tanpa_file_selesai) marker_noted = true;
        HeadlessLinkWindow::show_log_line(kind, direction, text, for_request, terminating);
    }
    void store_value_reply(const QString &content) override {
        if (ended) after_end << content;
        HeadlessLinkWindow::store_value_reply(content);
    }
    void log_late_answer(const QString &text) override { late << text; }
};

// The server follows a value with its row count, its result and its own end marker;
// the request ends on the marker the link gives once the value is stored. Whichever of
// the lines after it is being taken as the request ends, it is taken whole before the
// end or only logged as late after it: never shown as the request's answer (rewriting
// the outcome the screen told) nor stored once the request ended.
TEST_F(LinkThread, AnAnswerArrivingAsItsRequestEndsIsTakenWholeOrOnlyLoggedAsLate) {
    server();
    for (const int ends_at : {1, 2, 3}) {
        SCOPED_TRACE(ends_at);
        LinkPeerOf<WindowEndingBetweenCalls> ws("KASIR1", "kasir", relay.line_port(), nullptr, "user");
        ws.window.ends_at = ends_at;
        ws.connect();
        ASSERT_TRUE(ws.logged_in());
        ws.request("SELECT KODE PENJUALAN BARU");
        ASSERT_TRUE(wait_for([&] { return ws.window.ended && ws.window.asked_since_marker == 3; }))
            << ws.window.shown.join("\n").toStdString();
        // A line from elsewhere after the last: once it is shown, the answers are dealt with.
        ws.window.queue << "PESAN_IN#LAIN#d#KASIR1#k#X#i#INSERT_OK";
        ASSERT_TRUE(wait_for([&] { return ws.window.showed("[LAIN] INSERT_OK"); }));
        EXPECT_TRUE(ws.window.after_end.isEmpty()) << ws.window.after_end.join("\n").toStdString();
        // The server's marker, when it came after the end, is logged (the values are not, on a till).
        EXPECT_EQ(ws.window.late, ends_at < 3 ? QStringList{"[" + kServer + "] " + reply::tanpa_file_selesai} : QStringList{});
        EXPECT_FALSE(ws.window.values.custom_select_value.isEmpty());
    }
}

TEST_F(LinkThread, AnOfflineServerClosesTheLink) {
    auto ws = user("KASIR1", "kasir");
    ASSERT_TRUE(ws->logged_in());
    ws->request("insert into golongan (kode) values (\"lt4\")");
    ASSERT_TRUE(wait_for([&] { return ws->window.showed("Error, Destination user offline..."); }));
    EXPECT_TRUE(wait_for([&] { return ws->link->status_link() == 0 && ws->window.closed > 0; }));
    EXPECT_TRUE(ws->window.showed("[status] Close connection"));
}

TEST_F(LinkThread, FiveMissedPongsDropTheLinkForTheReconnectTimer) {
    auto ws = user("KASIR1", "kasir");
    ASSERT_TRUE(ws->logged_in());
    ws->link->interval_ping = 100;
    ws->link->interval_ping_sekarang = 100;
    ws->link->interval_ping_gagal = 20;
    ws->link->tunggu_pong = 150;
    ws->window.v.ping_otomatis = true;
    ASSERT_TRUE(wait_for([&] { return ws->window.showed("Ping time is") || ws->link->jumlah_ping_gagal == 0; }));
    ASSERT_TRUE(wait_for([&] { return relay.received("KASIR1").count("PING") >= 1; }));
    EXPECT_EQ(ws->link->status_link(), 2);

    relay.set_drop_pong(true);
    ASSERT_TRUE(wait_for([&] { return ws->link->status_link() == 0; }, 10000));
    EXPECT_GE(ws->link->jumlah_ping_gagal, 5);
    EXPECT_GE(ws->window.shown.count("Request Time Out"), 5);
    EXPECT_TRUE(link_aktif);  // the reconnect timer brings it back
    EXPECT_TRUE(ws->window.showed("[status] Close connection"));

    relay.set_drop_pong(false);
    ws->window.v.ping_otomatis = false;
    ws->window.v.pkoneksi = "Disconnected";
    ws->connect();
    EXPECT_TRUE(ws->logged_in());
}

TEST_F(LinkThread, ASocketTheRelayClosedIsDroppedAfterItsDeadTime) {
    auto ws = user("KASIR1", "kasir");
    ASSERT_TRUE(ws->logged_in());
    ws->link->batas_soket_mati = 300;
    relay.close_socket("KASIR1");
    ASSERT_TRUE(wait_for([&] { return ws->link->status_link() == 0; }));
    EXPECT_TRUE(ws->window.showed("[status] Close connection"));
}

TEST_F(LinkThread, ALoginElsewhereEndsThisLinkWithoutReconnecting) {
    auto first = user("KASIR1", "kasir");
    ASSERT_TRUE(first->logged_in());
    auto second = user("KASIR1", "kasir");
    ASSERT_TRUE(second->logged_in());
    ASSERT_TRUE(wait_for([&] { return first->link->status_link() == 0; }));
    EXPECT_FALSE(link_aktif);
    EXPECT_TRUE(first->window.showed("Ada yang login menggunakan"));
}

TEST_F(LinkThread, LinkCommandsGoOutAsTheRelayExpectsThem) {
    server();
    auto ws = user("KASIR1", "kasir");
    ASSERT_TRUE(ws->logged_in());
    ws->window.queue << "MINTA_KODE_SAMBUNG_CABANG#sekarang"
                     << "MINTA_FILE_BATAL#KASIR1#d#" + kServer + "#k#"
                     << "PROCESS";
    ASSERT_TRUE(wait_for([&] { return ws->window.showed("MINTA_KODE_SAMBUNG_CABANG_REPLAY#CB-000001"); }));
    ASSERT_TRUE(wait_for([&] { return relay.received("KASIR1").contains("MINTA_FILE_BATAL#KASIR1#d#" + kServer + "#k#"); }));
    EXPECT_TRUE(relay.received("KASIR1").contains("MINTA_KODE_SAMBUNG_CABANG###]"));

    server_->window.queue << "LIST_OF_USER_HOSTED#" + kServer;
    ASSERT_TRUE(wait_for([&] { return !server_->window.hosted.isEmpty(); }));
    EXPECT_EQ(server_->window.hosted, "KASIR1\rTAMU1");
}

TEST_F(LinkThread, AFreshThreadLogsTheClosedLinkAndWaitsForConnect) {
    Peer idle("KASIR1", "kasir", relay.line_port(), nullptr, "user");
    ASSERT_TRUE(wait_for([&] { return idle.window.showed("Koneksi terputus..."); }));
    QTest::qWait(100);
    EXPECT_EQ(idle.link->status_link(), 0);
    EXPECT_TRUE(relay.online().isEmpty());
    idle.link->requestInterruption();
    ASSERT_TRUE(wait_for([&] { return idle.link->isFinished(); }));
    EXPECT_EQ(idle.window.restarts, 1);  // the window decides whether a new one starts
    EXPECT_TRUE(idle.window.showed("Keluar dari thread..."));
}

// ---- result archives from the server ----------------------------------------------------

TEST_F(LinkThread, TheServerUploadsExactlyTheAnnouncedBytesAndKeepsALineThatCameFirst) {
    server();
    auto ws = user("KASIR1", "kasir");
    ASSERT_TRUE(ws->logged_in());
    // The relay says something else before its go-ahead: the server answers it later.
    relay.set_upload_preface("PING");
    ws->request("select kode from golongan", "hasil~kategori^kode");
    const QString uploaded = relay.file_area() + "/KASIR1/hasil.qvix";
    ASSERT_TRUE(wait_for([&] { return relay.received(kServer).filter("TRM_FILE_V2#").size() == 1; }));
    const QString line = relay.received(kServer).filter("TRM_FILE_V2#").first();
    ASSERT_TRUE(wait_for([&] { return QFileInfo(uploaded).size() > 0 && relay.received(kServer).contains("PONG"); }))
        << relay.received(kServer).join("\n").toStdString();
    QFile local(QDir::currentPath() + "/KASIR1/hasil.qvix"), remote(uploaded);
    ASSERT_TRUE(local.open(QIODevice::ReadOnly) && remote.open(QIODevice::ReadOnly));
    const QByteArray bytes = local.readAll();
    EXPECT_EQ(remote.readAll(), bytes);
    EXPECT_TRUE(line.startsWith("TRM_FILE_V2#" + kServer + "#d#KASIR1#k#hasil.qvix#n#" + QString::number(bytes.size()) +
                                "#s#RLY"))
        << line.toStdString();
    EXPECT_TRUE(line.endsWith("#x#")) << line.toStdString();
    // Nothing follows the bytes: the relay read the next line as a line.
    EXPECT_TRUE(relay.received(kServer).indexOf("PONG") > relay.received(kServer).indexOf(line));
}

TEST_F(LinkThread, AnUploadTheRelayNeverAcceptsIsReportedToTheRequester) {
    server();
    server_->link->tunggu_ack_file = 300;
    auto ws = user("KASIR1", "kasir");
    ASSERT_TRUE(ws->logged_in());
    relay.set_ignore_uploads(true);
    ws->request("select kode from golongan", "hasil");
    ASSERT_TRUE(ws->answered("SYSTEM_ERROR : File hasil gagal dikirim"));
    EXPECT_TRUE(wait_for([&] { return ws->window.failures > 0; }));
    EXPECT_FALSE(QFile::exists(relay.file_area() + "/KASIR1/hasil.qvix"));
}

}  // namespace
