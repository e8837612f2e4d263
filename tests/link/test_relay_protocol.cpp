// The relay line protocol as text: how received lines, queued commands and peer
// messages are classified, which status lines reach the log, and that no line, however
// broken, makes a parser fail.
#include "link/pairing.h"
#include "link/relay_protocol.h"
#include "link/request_line.h"
#include "print_qstring.h"
#include "support/damaged_bytes.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Several rows are near-twins, so a change in exactness or match order shows up at once. The name
// goes in as "kasir1": the login row passes only if it is upper-cased before comparing, while the
// taken-over row matches with the name in either case.
TEST(RelayProtocol, ReceivedLinesInTheirOrderOfPrecedence) {
    struct Case {
        QString line;
        ReceivedLine::Kind kind;
        // An empty value is a third state: the line says nothing about busy or idle. Comparing
        // optionals keeps it apart from false, so a PONG that reported false would fail.
        std::optional<bool> busy;
        bool show;
    } cases[] = {
        {"PONG", ReceivedLine::pong, {}, false},
        {"PONG ", ReceivedLine::other, {}, false},  // not exactly PONG
        {"KASIR1 Connected to system", ReceivedLine::login_ok, false, false},
        {"kasir1 Connected to system", ReceivedLine::other, {}, false},  // only the upper-cased user counts
        {"Ada yang login menggunakan KASIR1", ReceivedLine::taken_over, {}, false},
        {"ADA YANG LOGIN MENGGUNAKAN kasir1", ReceivedLine::taken_over, {}, false},
        {"Welcome to relay PESAN_IN", ReceivedLine::other, {}, false},
        {"PESAN_IN#S#d#K#k#1#i#Processing...", ReceivedLine::other, true, false},
        {"PESAN_IN#S#d#K#k#1#i#INSERT_OK", ReceivedLine::other, false, false},
        {"PESAN_IN#S#d#K#k#1#i#UPDATE_OK", ReceivedLine::other, false, false},
        {"SQL_SELECT_IN#K#d#S#k#1#i##t#0#l#0#s#XML#f#select 1", ReceivedLine::other, true, true},
        {"MINTA_KODE_SAMBUNG_CABANG_REPLAY#CB-1", ReceivedLine::other, true, true},
        {"SQL_SUKSES_TERKIRIM#a.qvix", ReceivedLine::other, false, true},
        {"FILE_OK", ReceivedLine::other, false, true},
        {"LIST_USER#A;B", ReceivedLine::other, {}, false},
    };
    for (const Case &c : cases) {
        const ReceivedLine r = classify_received_line(c.line, "kasir1");
        EXPECT_EQ(r.kind, c.kind) << c.line.toStdString();
        EXPECT_EQ(r.busy, c.busy) << c.line.toStdString();
        EXPECT_EQ(r.show, c.show) << c.line.toStdString();
    }
}

// The two functions judge a line at two stages, on receipt and when it leaves the queue, so
// LIST_USER#A;B is first queue and then list_user. The word ends at the first # and must match
// whole and in upper case: DELETE_OK works with or without a tail, while PINGX and pesan_in#x give
// none.
TEST(RelayProtocol, CommandWordsOfReceivedAndQueuedLines) {
    const std::pair<QString, LineAction> received[] = {
        {"SQL_SUKSES_TERKIRIM#a.qvix", LineAction::download}, {"PING", LineAction::answer_ping},
        {"VERSION", LineAction::answer_version},              {"PESAN_IN#x", LineAction::queue},
        {"SQL_SELECT_IN#x", LineAction::queue},               {"LIST_USER#A;B", LineAction::queue},
        {"REPLAY_LIST_USER_HOST#a;b", LineAction::hosted_users}, {"DELETE_OK", LineAction::delete_ok},
        {"DELETE_OK#x", LineAction::delete_ok},               {"MINTA_SAMBUNG#a#d#b", LineAction::connection_request},
        {"PINGX", LineAction::none},                          {"pesan_in#x", LineAction::none},
    };
    for (const auto &[line, action] : received) EXPECT_EQ(line_action(line), action) << line.toStdString();

    const std::pair<QString, DispatchKind> queued[] = {
        {"START_MYSQL_SERVICE#Start", DispatchKind::start_mysql},
        {"CONNECT_DB_MYSQL", DispatchKind::connect_db},
        {"SQL_SELECT_IN#K#d#S#k#1#i#", DispatchKind::sql_select_in},
        {"SQL_SELECT_OUT#K#d#S#k#", DispatchKind::sql_select_out},
        {"MINTA_KODE_SAMBUNG_CABANG#sekarang", DispatchKind::kode_cabang},
        {"MINTA_FILE_BATAL#K#d#S#k#", DispatchKind::send_unchanged},
        {"LIST_OF_USER_HOSTED#S", DispatchKind::send_unchanged},
        {"DEL_USER_HOSTED#U", DispatchKind::send_unchanged},
        {"LIST_USER#A;B", DispatchKind::list_user},
        {"BACKUP_DATABASE_FULL#/tmp/a.sql", DispatchKind::backup},
        {"PESAN_IN#S#d#K#k#1#i#INSERT_OK", DispatchKind::peer_message},
        {"CONNECT 127.0.0.1 2000", DispatchKind::link_control},
        {"nick=K#pass=x", DispatchKind::link_control},
        {"sql_select_out#K", DispatchKind::link_control},  // command words only as written
    };
    for (const auto &[line, kind] : queued) EXPECT_EQ(dispatch_kind(line), kind) << line.toStdString();
}

// Unlike the queued words, connect is accepted in lower case. Blanks and commas both separate
// arguments and double quotes hold one together, so the quoted row gives "a b" and "2000". A
// missing port is not refused here: the list is just shorter, so its length matters before the
// port is read.
TEST(RelayProtocol, LinkControlLines) {
    struct Case {
        QString line;
        LinkControl::Kind kind;
        // For a login line this list is no guide to the password: "nick=KASIR1#pass=dua kata" is
        // split at the blank and leaves only "kata".
        QStringList args;
    } cases[] = {
        {"CONNECT relay.example 2000", LinkControl::connect, {"relay.example", "2000"}},
        {"connect relay.example 2000", LinkControl::connect, {"relay.example", "2000"}},
        {"CONNECT relay.example", LinkControl::connect, {"relay.example"}},  // no port: the connect fails
        {"CONNECT \"a b\",2000", LinkControl::connect, {"a b", "2000"}},
        {"DISCONNECT", LinkControl::disconnect, {}},
        {"DOWNLOAD_TERMINATED", LinkControl::download_terminated, {}},
        {"PING", LinkControl::ping, {}},
        {"PROCESS", LinkControl::process, {}},
        {"nick=KASIR1#pass=dua kata", LinkControl::login, {"kata"}},  // sent whole, blank and all
        {"HELLO", LinkControl::unknown, {}},
        {"", LinkControl::unknown, {}},
    };
    for (const Case &c : cases) {
        const LinkControl l = parse_link_control(c.line);
        EXPECT_EQ(l.kind, c.kind) << c.line.toStdString();
        EXPECT_EQ(l.args, c.args) << c.line.toStdString();
    }
}

// An error marker wins over a result word in the same text, so "SQL_ERROR LAPORAN_SQL#s#1" is not
// taken for a row count. PING has to be the whole content, and empty content is other, not an
// error.
TEST(RelayProtocol, PeerContentsInTheirOrder) {
    const std::pair<QString, PeerContent> cases[] = {
        {"SQL_ERROR LAPORAN_SQL#s#1", PeerContent::error},  // an error only
        {"SYSTEM_ERROR : x", PeerContent::error},
        {"PERINTAH_SQL_INVALID :Unknown column", PeerContent::error},
        {"FORMAT_REQUEST_ERROR", PeerContent::error},
        {"DEST_OFFLINE", PeerContent::dest_offline},
        {"LAPORAN_SQL#s#3;a", PeerContent::laporan},
        {"SELECT_SQL_CUSTOM_OK#PJ-131226001", PeerContent::custom},
        {"MINTA_GABUNG#U#n#T", PeerContent::join},
        {"SQL_RESULT#s#a~^~b", PeerContent::sql_result},
        {"PING", PeerContent::ping},
        {"PING ", PeerContent::other},
        {"NICK_OK", PeerContent::nick_ok},
        {"INSERT_OK", PeerContent::other},
        {"", PeerContent::other},
    };
    for (const auto &[content, kind] : cases) EXPECT_EQ(classify_peer_content(content), kind) << content.toStdString();
    // A duplicate-key message is replaced by a fixed text, which drops the offending value; the
    // other error is kept in full behind its prefix.
    EXPECT_EQ(peer_error_text("SQL Error: Duplicate entry 'x'"), "Error sql duplicated");
    EXPECT_EQ(peer_error_text("PERINTAH_SQL_INVALID :x"), "Error Report : PERINTAH_SQL_INVALID :x");
}

// mode_user hides SQL traffic, even when the word stands behind a "[S] " mark, and tampilkan_ping
// lets PING through. The login row runs with both flags at their most permissive, so it shows that
// neither switch lets the password into the log.
TEST(RelayProtocol, StatusLineFilters) {
    struct Case {
        QString text;
        bool mode_user, tampilkan_ping, passes;
    } cases[] = {
        {"nick=KASIR1#pass=rahasia", false, true, false},  // the login line is never logged
        {"   ", false, false, false},
        {"SQL_SELECT_OUT#K#d#S#k#", true, false, false},
        {"SQL_SELECT_OUT#K#d#S#k#", false, false, true},
        {"[S] LAPORAN_SQL#s#1", true, false, false},
        {"[S] SQL_RESULT#s#1", true, false, false},
        {"PING", false, false, false},
        {"PING", false, true, true},
        {"[S] INSERT_OK", true, false, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(log_status_passes(c.text, c.mode_user, c.tampilkan_ping), c.passes) << c.text.toStdString();
    // The first true argument decides the reason, so (true, true, true) names the request and
    // (false, true, true) the work in progress. An empty text means the ping is not refused.
    EXPECT_EQ(ping_refusal(true, true, true), "gagal send, sedang_ada_request");
    EXPECT_EQ(ping_refusal(false, true, true), "gagal send, sedang_bekerja");
    EXPECT_EQ(ping_refusal(false, false, true), "gagal send, sedang_terima_file");
    EXPECT_EQ(ping_refusal(false, false, false), "");
}

// Names follow the # and are separated by semicolons. Empty entries are dropped, so "TOKO;" yields
// one name and not two.
TEST(RelayProtocol, UserLists) {
    EXPECT_EQ(relay_user_list("LIST_USER#TOKO;KASIR1"), (QStringList{"TOKO", "KASIR1"}));
    EXPECT_EQ(relay_user_list("LIST_USER#TOKO;"), QStringList{"TOKO"});
    EXPECT_EQ(relay_user_list("LIST_USER#"), QStringList{});
    EXPECT_EQ(relay_user_list("LIST_USER"), QStringList{});
}

// Random lines, and every prefix of real ones, through every parser of received
// and queued lines: nothing may crash or hang.
TEST(RelayProtocol, BrokenLinesNeverBreakTheParsers) {
    // The samples mix nested separators, quotes and counts, so a cut can land inside a field, an
    // open quote or a number.
    const QStringList real = {
        "SQL_SELECT_IN#KASIR1#d#TOKO#k#RLY1#i#kas~kategori^nama#t#0#l#50#s#XML#f#select * from kas",
        "PESAN_IN#TOKO#d#KASIR1#k#RLY1#i#SELECT_SQL_CUSTOM_OK#PJ-1",
        "PESAN_IN#TOKO#d#KASIR1#k#RLY1#i#SQL_RESULT#s#a~^~b",
        "PESAN_IN#TOKO#d#KASIR1#k#RLY1#i#LAPORAN_SQL#s#2;x",
        "LIST_USER#TOKO;KASIR1;",
        "CONNECT \"relay example\",2000",
        "nick=KASIR1#pass=a,b \"c",
        "TRM_FILE_V2#TOKO#d#KASIR1#k#a.qvix#n#12#s#RLY1#x#",
        "MINTA_SAMBUNG#HP1#d#TOKO#k#358240051111110#n#x#l#1234",
    };
    // Separators and letters of command words make random lines reach the splitting code more
    // often than arbitrary text would. QStringLiteral takes its length from the literal, so the
    // closing NUL belongs to the alphabet; a string built from a plain char pointer would end
    // before it.
    const QString alphabet = QStringLiteral("#dkiltsfnx~^;\" ,=PESAN_INSQL_OUTPONG\r\n\t\\é\u0000");
    auto exercise = [](const QString &line) {
        (void)relay_command_word(line);
        (void)classify_received_line(line, "KASIR1");
        (void)line_action(line);
        (void)dispatch_kind(line);
        (void)parse_link_control(line);
        // Later parsers get the pieces cut out here (content, rest and code), so they see broken
        // input as well.
        const ProtocolLine p = parse_request(line);
        (void)classify_peer_content(p.content);
        (void)parse_request_line(p.rest);
        (void)parse_request_fields(p.content);
        (void)log_status_passes(line, true, false);
        (void)relay_user_list(line);
        (void)split_statements(parse_request_line(p.rest).statements);
        (void)split_code_login(p.code);
        (void)parse_connection_request(line);
        ValueReplies v;
        (void)store_value_reply(line, v);
    };
    for (const QString &line : real) {
        for (qsizetype n = 0; n <= line.size(); ++n) exercise(line.left(n));
        // Offsets, counts and codes far beyond anything the line could carry.
        for (const DamagedBytes &d : text_count_mutations(line.toUtf8())) exercise(QString::fromUtf8(d.bytes));
    }
    // The fixed seed yields the same lines on every run, so a failure can be repeated.
    QRandomGenerator rng(20261213);
    for (int i = 0; i < 20000; ++i) {
        QString line;
        const int length = int(rng.bounded(80));
        for (int j = 0; j < length; ++j) line += alphabet[int(rng.bounded(int(alphabet.size())))];
        exercise(line);
        // left() returns the whole text when asked for more than it has, so a short sample such as
        // the LIST_USER line is often complete before the random tail.
        exercise(real[int(rng.bounded(int(real.size())))].left(int(rng.bounded(90))) + line);
    }
    SUCCEED();
}

}  // namespace
