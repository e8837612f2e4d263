/*
 * Checks both outputs of the program log: the file, which takes the text of each line, and a list
 * sink, which receives the line with marks and a time plus a flag saying whether to show it. The
 * fixture opens a new log in a temporary folder and collects the sink's calls, so a test can send
 * one line through write_log and compare both ends. The sink and the two mode flags outlive a
 * single test and are put back in TearDown.
 */
#include "base/program_log.h"

#include "base/relay_defaults.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

// One call of the list sink. A line can arrive with shown false, which is different from a line
// for which the sink is not called at all.
struct Received {
    QString line;
    bool shown;
};

// Opens a fresh log in a temporary folder and records what the list sink receives.
class ProgramLog : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath("log.txt");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without an open
        // log.
        ASSERT_TRUE(open_program_log(path));
        set_log_list_sink([this](const QString &line, bool shown) { received.push_back({line, shown}); });
    }
    // The sink captures this fixture, so it has to be removed before the fixture and its received
    // vector are destroyed. The flags are global and would otherwise change what the next test
    // sees.
    void TearDown() override {
        set_log_list_sink({});
        close_program_log();
        mode_debug_log = false;
        tampilkan_host_asli = false;
    }
    // The final newline produces an empty last entry, which is dropped; an empty file therefore
    // gives an empty list. A file that cannot be opened gives "<missing>", so the comparison fails
    // with a readable message.
    QStringList file_lines() const {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {"<missing>"};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        if (lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    QTemporaryDir dir;
    QString path;
    std::vector<Received> received;
};

}  // namespace

TEST_F(ProgramLog, FileStartsWithBukaProgramAndStaysOnDiskWhileOpen) {
    write_log(0, 0, "Connecting to localhost");
    write_log(2, 1, "Koneksi gagal ke database");
    EXPECT_TRUE(QFile::exists(path));
    // The file is read while the log is still open, so this holds only if write_log has pushed
    // each line out of its buffer by the time it returns. Kind and direction do not appear in the
    // file.
    EXPECT_EQ(file_lines(), QStringList({"Buka Program", "Connecting to localhost", "Koneksi gagal ke database"}));
    EXPECT_EQ(program_log_path(), path);

    // A new run empties the file.
    ASSERT_TRUE(open_program_log(path));
    write_log(0, 0, "kedua");
    EXPECT_EQ(file_lines(), QStringList({"Buka Program", "kedua"}));

    // A closed log is skipped without failing; the list still gets the line.
    close_program_log();
    write_log(0, 0, "sesudah tutup");
    EXPECT_EQ(file_lines(), QStringList({"Buka Program", "kedua"}));
    EXPECT_TRUE(received.back().line.endsWith(" sesudah tutup"));
}

TEST_F(ProgramLog, ALogEmptiedByAnotherRunOfTheProgramGetsNoHole) {
    // A second copy started from the same folder empties log.txt and writes its own
    // first line; this run's next lines must follow what is there, not leave a run of
    // NUL bytes up to where this run had got to.
    for (int i = 0; i < 50; ++i) write_log(0, 0, QString("baris lama %1").arg(i));
    // A separate QFile empties the file without the log knowing. Calling open_program_log again
    // would reopen this run's own log as well and miss the case.
    QFile other(path);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    other.write("Buka Program\n");
    other.flush();
    other.close();
    write_log(0, 0, "baris baru");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_EQ(text.count('\0'), 0);
    EXPECT_EQ(file_lines(), QStringList({"Buka Program", "baris baru"}));
}

TEST_F(ProgramLog, ListLineCarriesKindDirectionAndTime) {
    const QTime t(14, 5, 9);
    struct Case { int kind, direction; const char *line; };
    // Two marks stand before the time. Kind 1 gives "?", kind 2 gives "!" and kind 0 gives blanks;
    // direction 1 gives "<-", direction 2 gives "->" and direction 0 gives blanks. A value outside
    // these adds nothing, not even blanks, so {-1, -1} starts directly with the time.
    const Case cases[] = {
        {2, 0, "!     14:05:09 teks"},  {0, 0, "     14:05:09 teks"}, {1, 1, "? <- 14:05:09 teks"},
        {0, 2, "  -> 14:05:09 teks"},   {3, 0, "   14:05:09 teks"},   {0, 9, "  14:05:09 teks"},
        {-1, -1, "14:05:09 teks"},
    };
    for (const auto &c : cases) EXPECT_EQ(log_list_line(c.kind, c.direction, t, "teks"), c.line) << c.kind << c.direction;

    write_log(2, 0, "Gagal");
    ASSERT_EQ(received.size(), 1u);
    // write_log stamps the current time, so just the shape of the time can be checked here; the
    // exact text is covered by log_list_line above.
    EXPECT_TRUE(QRegularExpression("^!     \\d\\d:\\d\\d:\\d\\d Gagal$").match(received[0].line).hasMatch())
        << received[0].line.toStdString();
}

TEST_F(ProgramLog, ProtocolChatterReachesTheFileButNotTheList) {
    // reaches_sink says whether the sink is called at all, the other two whether the line is to be
    // shown in normal and in debug mode. Debug mode reveals most hidden lines, but "a.qvix siap"
    // stays hidden and the LIST#SEMUA line does not reach the sink in either mode.
    struct Case { const char *text; bool reaches_sink; bool shown; bool shown_when_debugging; };
    const Case cases[] = {
        {"LIST#SEMUA REPLAY_LIST_USER_HOST#x", false, false, false},
        {"TRM_FILE_V2#arsip", true, false, true},
        {"a.qvix siap", true, false, false},
        {"SQL_SELECT_IN#A#d#B#k#1#i#x", true, false, true},
        {"PESAN#A#d#B#k#1#i#SQL_RESULT#s#1~^~2", true, false, true},
        {"PESAN#A#d#B#k#1#i#Processing...", true, false, true},
        {"PESAN#A#d#B#k#1#i#LAPORAN_SQL#s#3", true, false, true},
        {"MINTA_KODE_SAMBUNG_CABANG###]", true, false, true},
        {"PESAN#A#d#B#k#--#i#MINTA_OK___GABUNG", true, false, true},
        {"token LINK_PUSAT_P2P_00000", true, false, true},
        {"[status] Verifikasi sukses...", true, true, true},
    };
    for (bool debugging : {false, true}) {
        mode_debug_log = debugging;
        for (const auto &c : cases) {
            // Cleared for each line so that the size below counts the calls for this line alone.
            received.clear();
            write_log(0, 1, c.text);
            EXPECT_EQ(file_lines().last(), c.text);
            // ASSERT, because received[0] below would read past the end if the sink had not been
            // called.
            ASSERT_EQ(received.size(), c.reaches_sink ? 1u : 0u) << c.text;
            if (c.reaches_sink) {
                EXPECT_EQ(received[0].shown, debugging ? c.shown_when_debugging : c.shown) << c.text << debugging;
            }
        }
    }
}

TEST_F(ProgramLog, RelayHostIsMaskedInTheListOnly) {
    const QString host = default_relay_host();
    // Host and port 2000 are replaced as one unit by "P2PServer", at each place they occur in the
    // line.
    write_log(0, 0, "Connect to " + host + ":2000 dan " + host + ":2000");
    EXPECT_TRUE(received.back().line.endsWith(" Connect to P2PServer dan P2PServer"));
    write_log(0, 0, host + " lalu " + host + ":8079");
    EXPECT_TRUE(received.back().line.endsWith(" server lalu " + host + ":8079")) << received.back().line.toStdString();
    EXPECT_EQ(file_lines().last(), host + " lalu " + host + ":8079");
    // The flag brings back the bare host name in the list, but the host with port 2000 is still
    // replaced.
    tampilkan_host_asli = true;
    write_log(0, 0, host + ":2000 " + host);
    EXPECT_TRUE(received.back().line.endsWith(" P2PServer " + host));
    write_log(0, 0, host.toUpper() + ":2000");  // case-sensitive
    EXPECT_TRUE(received.back().line.endsWith(" " + host.toUpper() + ":2000"));
}

TEST_F(ProgramLog, NoPasswordDigestOrTokenReachesTheLog) {
    struct Case { const char *text; const char *logged; };
    // Just the secret is replaced and the text around it stays readable. In a bracketed key the
    // part after "#" is masked, so [K001#sandi] becomes [K001#***], while [NO_TABLE] has no such
    // part and is left alone. Sixteen hex digits are also kept, since a digest has 32.
    const Case cases[] = {
        {"nick=TOKO1#pass=rahasia#1", "nick=TOKO1#pass=***"},
        {"SQL_SELECT_IN#WEB#d#TOKO#k#[K001#sandi]77#i#hasil#f#select 1",
         "SQL_SELECT_IN#WEB#d#TOKO#k#[K001#***]77#i#hasil#f#select 1"},
        {"update karyawan set password=\"d47674ac2c7e54972b55dccb0338e717\" where kode=\"K1\"",
         "update karyawan set password=\"***\" where kode=\"K1\""},
        {"POST /so/kirim.php?token=AbC123&dest=0812&msg=x", "POST /so/kirim.php?token=***&dest=0812&msg=x"},
        {"kode 0123456789abcdef (16 digit) tetap", "kode 0123456789abcdef (16 digit) tetap"},
        {"#k#[NO_TABLE] tetap", "#k#[NO_TABLE] tetap"},
    };
    mode_debug_log = true;  // every line reaches the list
    for (const auto &c : cases) {
        write_log(0, 1, c.text);
        EXPECT_EQ(file_lines().last(), c.logged);
        EXPECT_TRUE(received.back().line.endsWith(c.logged)) << received.back().line.toStdString();
    }
}

TEST_F(ProgramLog, TwoThreadsNeverInterleaveAndTheListSeesTheFileOrder) {
    constexpr int kLines = 400;
    auto writer = [](const char *who) {
        // The fixed tail of fifty "x" makes a torn or merged line visible: it would no longer
        // match the whole-line pattern below.
        for (int i = 0; i < kLines; ++i) write_log(0, 0, QString("%1 baris %2 %3").arg(who).arg(i).arg(QString(50, 'x')));
    };
    std::thread a(writer, "link");
    std::thread b(writer, "main");
    a.join();
    b.join();
    QStringList lines = file_lines();
    // One line for "Buka Program" plus 400 from each thread, 801 in all.
    ASSERT_EQ(lines.size(), 1 + 2 * kLines);
    lines.removeFirst();
    const QRegularExpression whole("^(link|main) baris \\d+ x{50}$");
    for (const QString &l : lines) EXPECT_TRUE(whole.match(l).hasMatch()) << l.toStdString();
    ASSERT_EQ(received.size(), size_t(2 * kLines));
    // Entry i of the sink must be line i of the file, so writing and notifying have to happen as
    // one step. The received vector has no lock of its own and relies on write_log calling the
    // sink from one thread at a time.
    for (int i = 0; i < lines.size(); ++i) EXPECT_TRUE(received[i].line.endsWith(" " + lines[i])) << i;
}

TEST(ProgramLogMask, ADigestIsFoundWhereverItStandsInALongLine) {
    // The quick look for a run of digits before the pattern must never miss what the
    // pattern alone would mask: wherever the digest stands, and after a shorter run of
    // digits just before it.
    const QRegularExpression digest_pattern("\\b[0-9A-Fa-f]{32}\\b");
    // The plain pattern serves as the reference; the faster function has to give the same text for
    // every input.
    const auto masked_by_pattern = [&](QString text) { return text.replace(digest_pattern, "***"); };
    const QString digest = "d47674ac2c7e54972b55dccb0338e717";
    // The leading dots move the digest through 70 start positions. With gap 0 the short run joins
    // it: 5 + 32 gives 37 hex digits, which the word boundaries reject, while 1 + 31 gives exactly
    // 32, which is masked.
    for (const int short_run : {0, 1, 5, 31})
        for (int before = 0; before < 70; ++before)
            for (int gap = 0; gap < 3; ++gap) {
                const QString head = QString(before, '.') + QString(short_run, 'a') + QString(gap, ' ');
                for (const QString &text : {head + digest, head + digest + " akhir", head + digest.left(31) + " akhir",
                                            head + digest + "0 akhir", QString(1250, 'x') + " " + head + digest})
                    EXPECT_EQ(mask_log_secrets(text), masked_by_pattern(text)) << text.toStdString();
            }
    EXPECT_EQ(mask_log_secrets("kata " + digest + " " + digest), "kata *** ***");
}
