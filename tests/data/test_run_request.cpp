// The request engine against the real executor and database, and against a
// stand-in relay link for what only a relayed request meets (time-out, cancel,
// replies that arrive while the screen waits).
#include "data/run_request.h"
#include "link/print_qstring.h"
#include "request_test_screen.h"
#include "support/offscreen.h"
#include "support/test_database.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTest>

namespace {
// A statement the database server refused, and a refusal that gives no reason, in words.
const QString kDitolakDatabase =
    QStringLiteral("Server database menolak perintah ini (rinciannya ada di log program)");
// Expected when PERINTAH_SQL_INVALID arrives with no text after it. With some other server text
// after the marker, the wording above is expected instead, and a duplicate key has a message of
// its own.
const QString kTanpaAlasan = QStringLiteral(
    "Server menolak perintah ini. Komputer ini dan komputer server harus menjalankan versi "
    "program yang sama: pasang versi yang sama di keduanya");
}  // namespace

namespace {

// The kind a screen message was shown with, the second value of each Shown entry. A failure is
// shown as kErr, except when the caller named an expected reply: then the same text comes as
// kInfo.
constexpr int kErr = 1, kInfo = 0;

// A user whose level holds no right at all.
inline void add_user_without_rights(Db &db) {
    // An ASSERT that fails here leaves this helper only, not its caller, so the suite would go on
    // with a user that is half set up.
    ASSERT_TRUE(db.exec("insert into level (kode,nama) values (\"TST\",\"TAMU\")"));
    DbResult cols;
    // The rights are read from the table itself, so a right column added to level later is
    // switched off too without a change here.
    ASSERT_TRUE(db.query("show columns from level", cols));
    QStringList set;
    // Each column other than kode and nama becomes one assignment: a column named abc adds
    // abc="False" to the list.
    for (size_t i = 0; i < cols.rows.size(); ++i)
        if (const QString c = cols.text(i, 0); c != "kode" && c != "nama") set << c + "=\"False\"";
    // Joined with commas into a single update. The user row comes after it, so TAMU never exists
    // with a level whose rights are still at their defaults.
    ASSERT_TRUE(db.exec("update level set " + set.join(',') + " where kode=\"TST\""));
    ASSERT_TRUE(db.exec("insert into karyawan (kode,nama,level) values (\"TAMU\",\"TAMU\",\"TST\")"));
}

// The database set-up runs once for the suite while each test gets a new screen. Rows may
// therefore outlive the test that wrote them, which is why the tests use codes of their own (K01,
// V1, Q1, RL1).
class RunRequest : public DbSuite {
protected:
    // The base set-up has to come first, as the extra user is written through db().
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        add_user_without_rights(db());
    }
    void SetUp() override { screen = std::make_unique<TestScreen>(&db()); }
    void TearDown() override { screen.reset(); }

    // A missing value becomes "<null>", so a comparison with "0" or "1" fails visibly instead of
    // meeting an empty string.
    QString scalar(const QString &sql) { return db().scalar(sql).value_or("<null>"); }

    // Declared before screen, so it is constructed earlier and destroyed later than the screen
    // that works inside it.
    TempHome home;
    std::unique_ptr<TestScreen> screen;
};

// One request and all that it must leave behind: return value, message text, messages shown and
// stored row. An empty written skips the row check, for cases that insert no kas row.
struct InProcessCase {
    const char *name;
    QString user;
    QString statements;
    QString expected;
    // silent hides the message even where announce is set, as in "insert silent". announce set to
    // false holds back only a success message: "sql error" has it off and its error is still
    // shown.
    bool silent, announce;
    bool ok;
    // Compared with pesan_request, which is filled even when nothing is shown. The exception is a
    // silent success with an expected reply: it must end empty, although the case before it left
    // "Input data sukses" there.
    QString pesan;
    std::vector<Shown> shown;
    QString written;  // a kas code the request must (ok) or must not (failed) leave behind
};

// Each case inserts its own kas row, so what the database holds afterwards shows
// whether the request's statements stayed or were rolled back.
TEST_F(RunRequest, InProcessOutcomeIsTheExecutorsRealAnswer) {
    // ins("K01") gives insert into kas (kode,nama,saldo) values ("K01","Kas",0). Two of them
    // joined by ";" make a batch.
    const auto ins = [](const QString &kode) {
        return "insert into kas (kode,nama,saldo) values (\"" + kode + "\",\"Kas\",0)";
    };
    // In the failing batches a valid kas insert stands before the statement that fails. K07, for
    // example, is followed by an update of a column that does not exist, so finding no K07 row
    // proves the batch did not stay half done.
    const std::vector<InProcessCase> cases = {
        {"insert announced", "MASTER", ins("K01"), "", false, true, true, "Input data sukses",
         {{"Input data sukses", kInfo}}, "K01"},
        {"insert silent", "MASTER", ins("K02"), "", true, true, true, "Input data sukses", {}, "K02"},
        {"insert not announced", "MASTER", ins("K03"), "", false, false, true, "Input data sukses", {}, "K03"},
        {"batch announced", "MASTER", ins("K04") + ";" + ins("K05"), "", false, true, true,
         "Transaksi sukses", {{"Transaksi sukses", kInfo}}, "K05"},
        {"refused", "TAMU",
         ins("K06") + ";insert into karyawan (kode,nama,level) values (\"X\",\"X\",\"MST\")", "",
         false, true, false, "Anda tidak mendapatkan akses untuk ini",
         {{"Anda tidak mendapatkan akses untuk ini", kErr}}, "K06"},
        {"refused silent", "TAMU", "insert into karyawan (kode,nama,level) values (\"X\",\"X\",\"MST\")",
         "", true, false, false, "Anda tidak mendapatkan akses untuk ini", {}, ""},
        {"sql error", "MASTER", ins("K07") + ";update kas set kolom_tidak_ada=1", "", false,
         false, false, kDitolakDatabase, {{kDitolakDatabase, kErr}}, "K07"},
        // An expected reply stands for success only when the executor did not fail.
        {"expected, success", "MASTER", ins("K08") + ";" + ins("K09"), "INSERT_OK", false, true,
         true, "Input data sukses", {{"Input data sukses", kInfo}}, "K09"},
        {"expected, silent success", "MASTER", ins("K10"), "INSERT_OK", true, true, true, "", {}, "K10"},
        {"expected, refused", "TAMU",
         "insert into karyawan (kode,nama,level) values (\"X\",\"X\",\"MST\")", "INSERT_OK", false,
         true, false, "Anda tidak mendapatkan akses untuk ini",
         {{"Anda tidak mendapatkan akses untuk ini", kInfo}}, ""},
        {"expected, sql error", "MASTER", ins("K11") + ";update kas set kolom_tidak_ada=1",
         "INSERT_OK", false, true, false, kDitolakDatabase, {{kDitolakDatabase, kInfo}},
         "K11"},
    };
    // The cases share one screen and one set of request globals, so each also checks that nothing
    // of the case before it shines through.
    for (const InProcessCase &c : cases) {
        SCOPED_TRACE(c.name);
        screen->shown.clear();
        // The executor judges rights by this name: MASTER may insert, TAMU holds the level without
        // rights.
        screen->eUser = c.user;
        QElapsedTimer t;
        t.start();
        // The arguments are the statements, the result name, the values sent as t and l, the time
        // limit in seconds, cancellable, silent, the control to lock, the expected reply and
        // announce.
        const bool ok = run_request(c.statements, "", "0", "0", 30, false, c.silent, nullptr,
                                    c.expected, c.announce);
        EXPECT_LT(t.elapsed(), 20000);  // not the request's 30-second limit
        EXPECT_EQ(ok, c.ok) << screen->captions.join(" | ").toStdString();
        // Cleared after use, so the text printed by a failing case holds only its own caption
        // lines.
        screen->captions.clear();
        // The flag must be the exact opposite of the return value, for callers that look at the
        // global instead.
        EXPECT_EQ(request_gagal, !c.ok);
        EXPECT_EQ(pesan_request, c.pesan);
        EXPECT_EQ(screen->shown, c.shown);
        EXPECT_FALSE(screen->busy_visible());
        // A count of 1 after success and 0 after failure. The codes differ per case, so a row of
        // one case cannot satisfy another.
        if (!c.written.isEmpty()) {
            EXPECT_EQ(scalar("select count(*) from kas where kode=\"" + c.written + "\""),
                      c.ok ? "1" : "0");
        }
    }
    // Three of the cases try to add this row, each as TAMU, and none may have left it.
    EXPECT_EQ(scalar("select count(*) from karyawan where kode=\"X\""), "0");
}

// The in-process line has the fixed key {-langsung-} under k and the result name under i, while a
// relayed line carries the result name under k. The statement stands last, after f.
TEST_F(RunRequest, RequestLineCarriesTheScreensFields) {
    screen->eUser = "MASTER";
    screen->euser_dituju = "srv";
    ASSERT_TRUE(run_request("select kode from kas", "kas_list", "50", "50", 30, false, true,
                            nullptr, "", false));
    // An ASSERT, because the next line reads element 0 and must not be reached with an empty list.
    ASSERT_EQ(screen->executed_lines.size(), 1);
    EXPECT_EQ(screen->executed_lines[0],
              "MASTER#d#srv#k#{-langsung-}#i#kas_list#t#50#l#50#s#XML#f#select kode from kas");
}

TEST_F(RunRequest, SelectLeavesValueResultsAndResultFileAndTheNextRequestClearsThem) {
    // 1500.5 goes in and "1500.50" is expected back: values arrive as text with the two decimals
    // of the column.
    ASSERT_TRUE(db().exec("insert into kas (kode,nama,saldo) values (\"V1\",\"Kas V\",1500.5)"));
    ASSERT_TRUE(run_query("select kode,saldo from kas where kode=\"V1\"", "kas_v"));
    EXPECT_EQ(sql_result_values, QStringList({"V1", "1500.50"}));
    // One row matched, so the first report value is 1. value(0) gives an empty string on an empty
    // list, so a missing report fails the comparison instead of stopping the program.
    EXPECT_EQ(report_result_values.value(0), "1");
    EXPECT_TRUE(QFile::exists(result_folder + "kas_v"));
    EXPECT_TRUE(result_folder.startsWith(QDir::currentPath() + "/In/"));

    // An update returns no rows. Were the lists not emptied, V1 and its saldo would read as the
    // answer to this command.
    ASSERT_TRUE(run_command("update kas set saldo=saldo+1 where kode=\"V1\""));
    EXPECT_TRUE(sql_result_values.isEmpty());
    EXPECT_TRUE(report_result_values.isEmpty());

    // A failed request leaves no values of an earlier one behind either.
    ASSERT_TRUE(run_query("select kode,saldo from kas where kode=\"V1\"", "kas_v"));
    // As TAMU the delete is refused, so the MASTER row stays and the request counts as failed. The
    // query just before it filled both lists, so there is something to clear.
    screen->eUser = "TAMU";
    EXPECT_FALSE(run_command("delete from karyawan where kode=\"MASTER\""));
    EXPECT_TRUE(sql_result_values.isEmpty());
    EXPECT_TRUE(report_result_values.isEmpty());
}

TEST_F(RunRequest, CustomSelectValueIsOnlyThatOfTheLastRequest) {
    // Here the real executor answers the command word. The code it hands out must also be recorded
    // once in request_faktur_penjualan.
    ASSERT_TRUE(run_command("SELECT KODE PENJUALAN BARU"));
    EXPECT_FALSE(custom_select_value.isEmpty());
    EXPECT_EQ(scalar("select count(*) from request_faktur_penjualan where kode=\"" + custom_select_value + "\""), "1");

    // The in-process host stores the value before the marker reaches the caption.
    InProcessHost host(*screen);
    // Wraps the content as an answer from the server to MASTER under the in-process key, as a real
    // in-process reply would be.
    const auto reply = [&](const QString &content) {
        host.send_line(build_reply_line("server", "MASTER", "{-langsung-}", content));
    };
    QString value_when_done;
    // Sends the value and the finishing marker as two replies and reads the global in between. A
    // value that was stored only once the request ended would still be empty at that point.
    screen->fake_executor = [&](const QString &) {
        reply("SELECT_SQL_CUSTOM_OK#PJ-0001");
        value_when_done = custom_select_value;
        reply("PROSES_TANPA_FILE_SELESAI");
    };
    ASSERT_TRUE(run_command_expect("SELECT KODE PENJUALAN BARU", "PROSES_TANPA_FILE_SELESAI"));
    EXPECT_EQ(value_when_done, "PJ-0001");
    EXPECT_EQ(custom_select_value, "PJ-0001");

    // The next code request fails: the earlier code must not pass for its answer.
    screen->fake_executor = [&](const QString &) { reply("PERINTAH_SQL_INVALID : lost"); };
    // This time no SELECT_SQL_CUSTOM_OK line comes. Without clearing at the start of a request,
    // PJ-0001 would still be there and could be used for a second sale.
    EXPECT_FALSE(run_command_expect("SELECT KODE PENJUALAN BARU", "PROSES_TANPA_FILE_SELESAI"));
    EXPECT_TRUE(custom_select_value.isEmpty());
}

TEST_F(RunRequest, EachRequestGetsAResultFolderOfItsOwn) {
    QStringList folders;
    // Three requests in quick succession can easily fall within the same second, so a folder name
    // made from the time alone would repeat.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run_query("select kode from kas", "kas_all"));
        folders << result_folder;
    }
    folders.removeDuplicates();
    EXPECT_EQ(folders.size(), 3);
    // The files of all three are still there at the end: a later request does not clear the folder
    // of an earlier one.
    for (const QString &f : folders) EXPECT_TRUE(QFile::exists(f + "kas_all")) << f.toStdString();
}

TEST_F(RunRequest, ARequestsFolderIsItsOwnAndStandsWhenTheRequestEnds) {
    // Another program's folders under the names this program would take next: for
    // this second and the next ones, the first hundred of each.
    const QString in = QDir::currentPath() + "/In/";
    QStringList foreign;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Four seconds are covered, the current one and the next three. For each, n = 1 gives the bare
    // stamp, n = 2 gives stamp_2, and so on up to stamp_100, which makes 400 folders.
    for (qint64 second = now; second < now + 4; ++second) {
        const QString stamp = QDateTime::fromSecsSinceEpoch(second).toString("ddMMyyyyHHmmss");
        for (int n = 1; n <= 100; ++n) foreign << in + (n == 1 ? stamp : stamp + "_" + QString::number(n)) + "/";
    }
    // The subfolder isi keeps each foreign folder from being empty and serves as the mark that is
    // looked for at the end.
    for (const QString &f : foreign) ASSERT_TRUE(QDir().mkpath(f + "isi"));

    // A query with a result file, a refused statement, a command word and an answer
    // that never asked the server: each ends with a folder of its own.
    InProcessHost host(*screen);
    // An empty names means that no result file is expected. asks_server set to false replaces the
    // executor with a canned answer.
    struct Case { const char *statements, *names; bool asks_server; };
    const Case cases[] = {{"select kode from kas", "kas_sendiri", true},
                          {"drop table kas", "", true},
                          {"SELECT KODE PENJUALAN BARU", "", true},
                          {"SELECT KODE PENJUALAN BARU", "", false}};
    for (const Case &c : cases) {
        if (!c.asks_server)
            screen->fake_executor = [&](const QString &) {
                host.send_line(build_reply_line("server", "MASTER", "{-langsung-}", "PROSES_TANPA_FILE_SELESAI"));
            };
        // The return value is left unchecked on purpose: the drop is there to be refused, and the
        // folder must exist whichever way a request ends.
        run_request(c.statements, c.names, "0", "0", 30, false, true, nullptr, QString(), false);
        // Back to the real executor, so that a later case is not answered by the canned reply.
        screen->fake_executor = nullptr;
        EXPECT_FALSE(foreign.contains(result_folder)) << c.statements;
        EXPECT_TRUE(QDir(result_folder).exists()) << c.statements;
        if (*c.names) EXPECT_TRUE(QFile::exists(result_folder + c.names)) << c.statements;
    }
    // Exactly one entry, isi, must be left in each: a file put in by a request would add a name,
    // and a folder that was cleared out would lose it.
    for (const QString &f : foreign) EXPECT_EQ(QDir(f).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"isi"});
}

TEST_F(RunRequest, LockControlIsDisabledWhileTheRequestWaits) {
    // Answered within the call there is nothing to wait for: no control is greyed for
    // a frame and the one with the focus keeps it.
    screen->window.show();
    screen->page_edit->setFocus();
    // Focus arrives through window events, so the test lets them run until the edit has it.
    // Otherwise the focus check after the request would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->page_edit->hasFocus(); }, 60000));
    // No kas row has the code none, so the command succeeds through the real executor without
    // changing data.
    ASSERT_TRUE(run_command("update kas set saldo=saldo where kode=\"none\""));
    EXPECT_TRUE(screen->lock_seen);
    EXPECT_TRUE(screen->page_edit->isEnabled());
    EXPECT_TRUE(screen->page_edit->hasFocus());

    // A reply that comes later: the control is disabled while the request waits for it,
    // and enabled again afterwards; other controls are left alone.
    QLineEdit other(&screen->window);
    bool other_disabled = false, page_enabled = false;
    InProcessHost host(*screen);
    screen->fake_executor = [&](const QString &) {
        QTimer::singleShot(30, [&] {
            other_disabled = !other.isEnabled();
            page_enabled = screen->page_edit->isEnabled();
            host.set_caption("INSERT_OK");
        });
    };
    ASSERT_TRUE(run_command_ctl("update kas set saldo=saldo", &other));
    EXPECT_TRUE(other_disabled);
    EXPECT_TRUE(page_enabled);
    EXPECT_TRUE(other.isEnabled());

    // Relayed: locked while the relay answers.
    screen->fake_executor = nullptr;
    screen->tipe_koneksi = 0;
    screen->relay_reply = "INSERT_OK";
    // Set back to false, so the true left by the in-process part cannot pass for a lock seen
    // during the relayed wait.
    other_disabled = false;
    QTimer::singleShot(20, [&] { other_disabled = !other.isEnabled(); });
    ASSERT_TRUE(run_command_ctl("update kas set saldo=saldo", &other));
    EXPECT_TRUE(other_disabled);
    EXPECT_TRUE(other.isEnabled());
}

TEST_F(RunRequest, ARequestStartedWhileAnAnswerIsHandledIsRefused) {
    // A timer that fires in the turn after an in-process answer meets a pending
    // request, although no busy bar shows for it.
    bool inner_ok = true, busy_bar_seen = true;
    int inner_runs = -1;
    InProcessHost host(*screen);
    screen->fake_executor = [&](const QString &) {
        host.set_caption("INSERT_OK");
        // A timer of 0 ms runs in the next turn of the event loop, when the answer is already in
        // the caption but the outer request has not yet returned.
        QTimer::singleShot(0, [&] {
            busy_bar_seen = screen->busy_visible();
            // The difference in the executed count shows that the inner statement never reached
            // the executor, not merely that its result was dropped.
            const int before = screen->executed;
            inner_ok = run_command("update kas set saldo=saldo");
            inner_runs = screen->executed - before;
        });
    };
    ASSERT_TRUE(run_command_ctl("update kas set saldo=saldo", nullptr));
    EXPECT_FALSE(busy_bar_seen);
    EXPECT_FALSE(inner_ok);
    EXPECT_EQ(inner_runs, 0);
    EXPECT_EQ(screen->shown, (std::vector<Shown>{{"Tunggu dulu sampai proses sebelumnya selesai", kErr}}));
    EXPECT_FALSE(request_pending());
}

// A server workstation runs its own requests in-process while its relay link writes
// its status into the same caption: a link line shown in the turn after the answer
// neither hides the answer (the request waited its whole limit and said "Request Time
// Out" of a stored sale) nor stands for one (another peer's success for a refusal).
TEST_F(RunRequest, ARelayLinksStatusLineNeitherHidesNorStandsForAnInProcessAnswer) {
    // Starts the RL codes from nothing, so the counts below can only come from this test's
    // inserts.
    ASSERT_TRUE(db().exec("delete from golongan where kode like \"RL%\""));
    struct Case {
        const char *what, *kode, *columns;
        QString link_line;
        bool stored;
    };
    const Case cases[] = {
        {"a link that starts again", "RL1", "(kode)", "Koneksi terputus...", true},
        {"the relay's greeting", "RL2", "(kode)", "[RELAY] NICK_OK", true},
        {"a refusal shown beside another peer's success", "RL3", "(kode, tidak_ada)",
         build_reply_line("server", "KASIR1", "77", "ALL_PROCCESS_OK"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        screen->shown.clear();
        // The real handler runs the statement and gives its answer first. The link's line replaces
        // the caption one turn later, before the waiting request gets to look at it.
        screen->fake_executor = [&](const QString &line) {
            screen->link->handle_sql_select_in(line);
            QTimer::singleShot(0, [&] { screen->set_caption(c.link_line); });
        };
        QElapsedTimer took;
        took.start();
        // The comma in "(kode, tidak_ada)" selects two values, giving ("RL3",1). The second column
        // does not exist, so the database refuses that insert while the other two store one row
        // each.
        const QString values = QString(c.columns).contains(',') ? "(\"%1\",1)" : "(\"%1\")";
        // For RL3 the caption ends up holding ALL_PROCCESS_OK, addressed to KASIR1 under key 77.
        // Judging by the caption alone would report a refused insert as stored.
        EXPECT_EQ(run_command(QString("insert into golongan %1 values ").arg(c.columns) + values.arg(c.kode)), c.stored)
            << pesan_request.toStdString();
        EXPECT_LT(took.elapsed(), 30000) << "waited for an answer already given";
        EXPECT_EQ(scalar(QString("select count(*) from golongan where kode=\"%1\"").arg(c.kode)), c.stored ? "1" : "0");
        EXPECT_FALSE(request_pending());
    }
    screen->fake_executor = nullptr;
}

TEST_F(RunRequest, LockingTheMainWindowKeepsBusyBarAndCancelUsable) {
    // false locks and true unlocks. In Qt a widget also counts as disabled when a parent is, so
    // for the cancel button to stay usable the lock must not disable anything that contains it.
    lock_controls(&screen->window, false);
    EXPECT_FALSE(screen->content->isEnabled());
    EXPECT_FALSE(screen->page_edit->isEnabled());
    EXPECT_FALSE(screen->combo->isEnabled());
    EXPECT_TRUE(screen->label->isEnabled());
    EXPECT_TRUE(screen->pinto->isEnabled());
    EXPECT_TRUE(screen->bcancel->isEnabled());
    EXPECT_TRUE(screen->panel_keterangan->isEnabled());

    // A control that a page disabled itself stays disabled after the unlock.
    screen->page_edit->setEnabled(false);
    // The edit was disabled by its page between lock and unlock, so unlocking cannot simply enable
    // whatever it finds disabled.
    lock_controls(&screen->window, true);
    EXPECT_TRUE(screen->content->isEnabled());
    EXPECT_FALSE(screen->page_edit->isEnabled());
}

TEST_F(RunRequest, QueryToDatasetLoadsTheResultFileOnlyWhenRowsCameBack) {
    // Two rows with a prefix of their own. Together with the order by in the query, this makes
    // rows[1] certain to be Q2.
    ASSERT_TRUE(db().exec("insert into kas (kode,nama,saldo) values (\"Q1\",\"Kas Q1\",1),(\"Q2\",\"Kas Q2\",2)"));
    const std::optional<MemTableData> t =
        query_to_dataset("select kode,saldo from kas where kode like \"Q%\" order by kode", "daftar_q");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rows.size(), 2u);
    EXPECT_EQ(t->rows[1][size_t(t->column("kode"))], "Q2");
    EXPECT_EQ(t->rows[1][size_t(t->column("saldo"))], "2.00");

    // No match gives an empty optional, not a table with zero rows, so callers must test the
    // result before they use it.
    EXPECT_FALSE(query_to_dataset("select kode from kas where kode=\"tidak ada\"", "daftar_q"));
    // A failed query gives no table either, whatever an earlier request counted.
    EXPECT_FALSE(query_to_dataset("select kolom_tidak_ada from kas", "daftar_q"));
}

TEST_F(RunRequest, QueryToDatasetStopsWhenAStaleResultCannotBeRemoved) {
    // Run first so that result_folder names an existing folder. The obstacle is then put exactly
    // where query_to_dataset looks for an old result named terkunci.
    ASSERT_TRUE(run_query("select kode from kas", "kas_all"));
    ASSERT_TRUE(QDir().mkpath(result_folder + "terkunci/isi"));  // a folder cannot be removed as a file
    // Emptied after the preparing query, so any line found later would come from query_to_dataset.
    // It must give up before sending, or an old result could be loaded as the new one.
    screen->executed_lines.clear();
    EXPECT_FALSE(query_to_dataset("select kode from kas", "terkunci"));
    EXPECT_EQ(screen->shown, (std::vector<Shown>{{"Gagal menghapus file temporary", kErr}}));
    EXPECT_TRUE(screen->executed_lines.isEmpty());
}

// ---- what a relayed request meets ---------------------------------------------

class RelayedRequest : public WidgetTest {
protected:
    // The screen gets no database here: answers come from relay_reply or from a timer that writes
    // the caption.
    void SetUp() override {
        screen = std::make_unique<TestScreen>();
        screen->tipe_koneksi = 0;
    }
    std::unique_ptr<TestScreen> screen;
};

// reply is the whole line as the relay delivers it, and expected is the marker the caller waits
// for, or empty. With expected given, even a failure with announce off is shown, as kInfo.
struct ReplyCase {
    const char *name;
    QString reply;
    QString expected;
    bool announce;
    bool ok;
    QString pesan;
    std::vector<Shown> shown;
};

TEST_F(RelayedRequest, ReplyMarkersDecideTheOutcome) {
    // The envelope of a relayed reply. Markers are found inside the longer line, while the
    // "Getting data" lines come without an envelope.
    const QString pre = "PESAN#server#d#MASTER#k#K1#i#";
    // Text after #ALASAN# is added on a new line below the general message. From a duplicate-key
    // text only the key R43-1 is taken over; other database text is replaced by a fixed sentence.
    // Where two markers meet, DELETE_OK is taken before INSERT_OK.
    const std::vector<ReplyCase> cases = {
        {"delete wins over insert", pre + "DELETE_OK INSERT_OK", "", true, true, "Hapus Data Sukses",
         {{"Hapus Data Sukses", kInfo}}},
        {"delete error", pre + "DELETE_ERROR", "", true, false, "Hapus Data Error",
         {{"Hapus Data Error", kErr}}},
        {"delete error with its reason", pre + "DELETE_ERROR#ALASAN#Penjualan J1 sudah dihapus di komputer lain", "", true,
         false, "Hapus Data Error\nPenjualan J1 sudah dihapus di komputer lain",
         {{"Hapus Data Error\nPenjualan J1 sudah dihapus di komputer lain", kErr}}},
        {"sql invalid", pre + "PERINTAH_SQL_INVALID : Table x doesn't exist", "", true, false, kDitolakDatabase,
         {{kDitolakDatabase, kErr}}},
        {"a duplicate key", pre + "PERINTAH_SQL_INVALID :Duplicate entry 'R43-1' for key 'PRIMARY'", "", true, false,
         "Data dengan kode R43-1 sudah tersimpan sebelumnya, tidak disimpan dua kali",
         {{"Data dengan kode R43-1 sudah tersimpan sebelumnya, tidak disimpan dua kali", kErr}}},
        {"a refusal without its reason", pre + "PERINTAH_SQL_INVALID", "", true, false, kTanpaAlasan,
         {{kTanpaAlasan, kErr}}},
        {"no access", pre + "TIDAK_ADA_AKSES", "", true, false,
         "Anda tidak mendapatkan akses untuk ini", {{"Anda tidak mendapatkan akses untuk ini", kErr}}},
        {"insert ok, not announced", pre + "INSERT_OK", "", false, true, "Input data sukses", {}},
        {"all ok", pre + "ALL_PROCCESS_OK", "", true, true, "Transaksi sukses",
         {{"Transaksi sukses", kInfo}}},
        {"download ok", "Getting data[ok]", "", true, true, "Transaksi sukses",
         {{"Transaksi sukses", kInfo}}},
        {"download error", "Getting data[error]", "", true, false,
         "Download data error, ulangi kembali", {{"Download data error, ulangi kembali", kErr}}},
        {"done without file keeps the message", pre + "PROSES_TANPA_FILE_SELESAI", "", true, true,
         "before", {}},
        {"expected delete ok", pre + "DELETE_OK", "DELETE_OK", true, true, "Hapus Data Sukses",
         {{"Hapus Data Sukses", kInfo}}},
        {"expected, other success", pre + "PROSES_TANPA_FILE_SELESAI", "PROSES_TANPA_FILE_SELESAI",
         true, true, "Sukses", {{"Sukses", kInfo}}},
        {"expected, download error", "Getting data[error]", "Getting data[ok]", true, false,
         "Download data error, ulangi kembali", {{"Download data error, ulangi kembali", kInfo}}},
        {"expected, delete error", pre + "DELETE_ERROR", "DELETE_OK", false, false,
         "Hapus Data Error", {{"Hapus Data Error", kInfo}}},
        {"expected, delete error with its reason", pre + "DELETE_ERROR#ALASAN#Penjualan J1 sudah dihapus di komputer lain",
         "DELETE_OK", false, false, "Hapus Data Error\nPenjualan J1 sudah dihapus di komputer lain",
         {{"Hapus Data Error\nPenjualan J1 sudah dihapus di komputer lain", kInfo}}},
    };
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        TestScreen::reset_request_state();
        // A known text put in beforehand shows which replies leave the message alone:
        // PROSES_TANPA_FILE_SELESAI without an expected reply must still have "before" at the end.
        pesan_request = "before";
        screen->shown.clear();
        screen->relay_reply = c.reply;
        const bool ok = run_request("select 1", "x", "0", "0", 30, false, false, nullptr,
                                    c.expected, c.announce);
        EXPECT_EQ(ok, c.ok) << screen->captions.join(" | ").toStdString();
        screen->captions.clear();
        EXPECT_EQ(pesan_request, c.pesan);
        EXPECT_EQ(screen->shown, c.shown);
        EXPECT_FALSE(screen->busy_visible());
    }
    // The queue is not emptied between cases, so its first entry is the line of the first request.
    // No target was set, and d carries server.
    EXPECT_EQ(screen->lbPendingCommands.first(),
              "SQL_SELECT_OUT#MASTER#d#server#k#x#t#0#l#0#s#XML#f#select 1");
}

// queued tells whether the MINTA_FILE_BATAL line must be in the queue afterwards: yes for a
// request that can be cancelled, no for one that cannot.
struct TimeOutCase {
    const char *name;
    bool cancellable, silent;
    std::vector<Shown> shown;
    bool queued;
};

TEST_F(RelayedRequest, NoReplyEndsInTheTimeOutPath) {
    const std::vector<TimeOutCase> cases = {
        {"cancellable", true, false, {{"Request Time Out", kErr}}, true},
        {"not cancellable, silent", false, true, {}, false},
    };
    for (const TimeOutCase &c : cases) {
        SCOPED_TRACE(c.name);
        TestScreen::reset_request_state();
        screen->shown.clear();
        // Without this the cancel line of the first case would still be found in the second, which
        // expects none.
        screen->lbPendingCommands.clear();
        screen->relay_reply.clear();  // the server never answers
        // Set beforehand so the check below proves that the time-out path itself clears the flag.
        sedang_bekerja = true;
        QElapsedTimer t;
        t.start();
        // The limit is 0 seconds, yet the request must still wait at least one full second before
        // it gives up.
        EXPECT_FALSE(run_request("select 1", "", "0", "0", 0, c.cancellable, c.silent, nullptr, "", false));
        EXPECT_GE(t.elapsed(), 1000);
        EXPECT_LT(t.elapsed(), 20000);  // not the request's 30-second limit
        // The text is set for the silent case too; only the message on the screen is left out.
        EXPECT_EQ(pesan_request, "Request Time Out");
        EXPECT_EQ(screen->shown, c.shown);
        EXPECT_EQ(screen->caption(), "Request time out");
        EXPECT_TRUE(request_gagal);
        EXPECT_FALSE(sedang_ada_request);
        EXPECT_FALSE(sedang_bekerja);
        EXPECT_FALSE(sedang_terima_file);
        EXPECT_EQ(screen->lbPendingCommands.contains("MINTA_FILE_BATAL#MASTER#d#server#k#"), c.queued);
    }
}

TEST_F(RelayedRequest, AStatusLineWithoutMarkerWaitsForTheReplyPastTheTimeOut) {
    screen->relay_reply.clear();
    // With a limit of 0 the request would end after about a second. This line at 300 ms holds no
    // marker, so it decides nothing, but it shows the server is at work and keeps the request
    // waiting for the answer at 1600 ms.
    QTimer::singleShot(300, [&] { screen->set_caption("Processing..."); });
    QTimer::singleShot(1600, [&] { screen->set_caption("PESAN#s#d#u#k#1#i#INSERT_OK"); });
    EXPECT_TRUE(run_request("insert", "", "0", "0", 0, false, true, nullptr, "", false));
}

TEST_F(RelayedRequest, CancelEndsTheRequestAndDropsTheLink) {
    screen->relay_reply.clear();
    // Fires while run_request waits, so the click reaches the button through the request's own
    // event handling. An ASSERT in here leaves only the lambda; the request would then run to its
    // limit and fail the time check below.
    QTimer::singleShot(200, [&] {
        ASSERT_TRUE(screen->bcancel->isVisible());
        QTest::mouseClick(screen->bcancel, Qt::LeftButton);
    });
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(run_request("select 1", "", "0", "0", 30, true, false, nullptr, "", false));
    EXPECT_LT(t.elapsed(), 20000);  // not the request's 30-second limit
    // A cancel leaves the same message as a time-out, so this flag is what tells the two apart.
    EXPECT_TRUE(request_dibatalkan);
    EXPECT_EQ(pesan_request, "Request Time Out");
    EXPECT_EQ(screen->shown, (std::vector<Shown>{{"Request Time Out", kErr}}));
    EXPECT_FALSE(sedang_ada_request);
    EXPECT_EQ(screen->socket_closes, 1);
    EXPECT_EQ(screen->disconnects, 1);
    EXPECT_TRUE(screen->lbPendingCommands.contains("MINTA_FILE_BATAL#MASTER#d#server#k#"));
}

TEST_F(RelayedRequest, SecondRequestIsRefusedAndChangesNothingOfTheFirst) {
    screen->relay_reply = "PESAN#server#d#MASTER#k#K1#i#INSERT_OK";
    // The answer comes at 400 ms, which leaves the timer at 150 ms time to start the second
    // request while the first is still waiting.
    screen->reply_after_ms = 400;
    bool second = true;
    QString folder_during, folder_after;
    std::vector<Shown> shown_then;
    QTimer::singleShot(150, [&] {
        // Read before and after the refused call: a refusal that had already made a new folder
        // would send the first request's caller to the wrong place.
        folder_during = result_folder;
        second = run_command("update kas set saldo=0");
        folder_after = result_folder;
        // Copied at once, so the check sees what the refusal showed and nothing that came later.
        shown_then = screen->shown;
    });
    EXPECT_TRUE(run_request("insert into kas values ()", "", "0", "0", 30, false, true, nullptr, "", false));
    EXPECT_FALSE(second);
    // Shown even though the second request is silent.
    EXPECT_EQ(shown_then, (std::vector<Shown>{{"Tunggu dulu sampai proses sebelumnya selesai", kErr}}));
    EXPECT_EQ(folder_after, folder_during);
    // The refusal's own text must not remain here, because the caller of the first request reads
    // this message as its result.
    EXPECT_EQ(pesan_request, "Input data sukses");
    EXPECT_EQ(screen->lbPendingCommands.filter("SQL_SELECT_OUT#").size(), 1);
}

TEST_F(RelayedRequest, RelayLinkDownRefusesBeforeAnythingIsQueued) {
    // The state is looked at before the request line is built into the queue. A line queued while
    // the link is down could otherwise be sent after a reconnect, long after the user was told it
    // failed.
    screen->pkoneksi = "Disconnected";
    EXPECT_FALSE(run_request("select 1", "", "0", "0", 30, false, false, nullptr, "", false));
    EXPECT_EQ(pesan_request, "Koneksi putus, silahkan reconnect dulu");
    EXPECT_EQ(screen->shown, (std::vector<Shown>{{"Koneksi putus, silahkan reconnect dulu", kErr}}));
    EXPECT_TRUE(screen->lbPendingCommands.isEmpty());
}

TEST_F(RelayedRequest, PingIsTakenOffTheQueueBeforeARequest) {
    // Two are queued and one must remain, so a request takes off a single PING and not all of
    // them.
    screen->lbPendingCommands << "X" << "PING" << "PING";
    screen->relay_reply = "INSERT_OK";
    EXPECT_TRUE(run_command("x"));
    EXPECT_EQ(screen->lbPendingCommands.count("PING"), 1);
}

TEST_F(RelayedRequest, WatchdogShowsTheRedPanelOnThe31stSecondOfADownload) {
    // The count belongs to the caller and is changed by reference. Calling the tick directly lets
    // the test pass 31 seconds without waiting for them.
    int ticks = 0;
    screen->set_busy_visible(true);
    sedang_ada_request = true;
    sedang_terima_file = true;
    // The busy bar, a pending request and a running download are all present, yet 30 ticks must
    // not be enough; the panel comes with the next one.
    for (int i = 1; i <= 30; ++i) watchdog_tick(ticks);
    EXPECT_FALSE(screen->red_panel);
    watchdog_tick(ticks);
    EXPECT_TRUE(screen->red_panel);
    sedang_terima_file = false;  // the download ended
    watchdog_tick(ticks);
    EXPECT_FALSE(screen->red_panel);
    EXPECT_EQ(ticks, 0);

    // Any one condition missing restarts the count.
    sedang_terima_file = true;
    // 20 ticks, then one with the busy bar hidden, then 30 more. Without the restart the count
    // would pass 30 on the way and show the panel.
    for (int i = 0; i < 20; ++i) watchdog_tick(ticks);
    screen->set_busy_visible(false);
    watchdog_tick(ticks);
    screen->set_busy_visible(true);
    for (int i = 0; i < 30; ++i) watchdog_tick(ticks);
    EXPECT_FALSE(screen->red_panel);
}

TEST_F(RelayedRequest, RedPanelOkEndsTheWaitingRequest) {
    screen->relay_reply.clear();
    // Plays a download that hangs and then stops 100 ms later, with the panel's OK clicked in
    // between, all while the request below is waiting.
    QTimer::singleShot(200, [&] {
        sedang_terima_file = true;
        QTimer::singleShot(100, [] { sedang_terima_file = false; });  // the download stops
        screen->set_watchdog_panel_visible(true);
        bok_server_not_respon_click();
    });
    // Neither failed nor cancelled: the request returns true, as the busy bar was taken away.
    EXPECT_TRUE(run_request("select 1", "", "0", "0", 30, true, false, nullptr, "", false));
    // Tells the other side that the download was given up. The link is then dropped once, as after
    // a cancel.
    EXPECT_TRUE(screen->lbPendingCommands.contains("DOWNLOAD_TERMINATED"));
    EXPECT_FALSE(screen->red_panel);
    EXPECT_FALSE(sedang_ada_request);
    EXPECT_FALSE(sedang_bekerja);
    EXPECT_EQ(screen->disconnects, 1);
}

}  // namespace
