/*
 * Checks how four small settings files (server-p2p.ini, tipe_koneksi.ini, modeserveruser.txt and
 * log_message_set.txt) are read and written, using real files in the working folder. Readers are
 * given raw bytes laid down by put, and what writers leave is compared byte for byte through
 * content, so a mistake shared by a reader and its writer cannot cancel out. The two .ini files
 * also have their mode bits checked. The first test needs a folder that holds none of these files;
 * the others lay down or write a file before reading it.
 */
#include "data/settings_files.h"

#include "base/relay_defaults.h"
#include "support/damaged_bytes.h"
#include "support/offscreen.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives "<missing>" and not empty bytes, so an absent file never
// passes for an empty one.
QByteArray content(const QString &name) {
    QFile f(working_file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Truncating matters because the loops below reuse one name with shorter contents. Without perms
// the mode is left as it is. A failed ASSERT here returns from this helper only; the calling test
// goes on.
void put(const QString &name, const QByteArray &bytes, QFileDevice::Permissions perms = {}) {
    QFile f(working_file(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    if (perms) f.setPermissions(perms);
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Without the mask, ReadUser and WriteUser would be in the result too, and comparing for equality
// with kOwnerOnly would fail on a correct file.
QFileDevice::Permissions perms_of(const QString &name) {
    // Only the Unix mode bits (QFile adds the "user" variants).
    return QFile(working_file(name)).permissions() &
           (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
            QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
            QFileDevice::ExeOther);
}

using SettingsFiles = WidgetTest;

}  // namespace

// The order of calls matters: reading the relay settings creates their file, while a missing
// tipe_koneksi.ini reads as no value until ensure_tipe_koneksi_ini makes it.
TEST_F(SettingsFiles, FirstStartCreatesTheRelayFileAndUsesDefaults) {
    EXPECT_EQ(working_file("x.ini"), home.file("x.ini"));
    const P2pSettings s = read_server_p2p_ini();
    EXPECT_EQ(s.address, default_relay_host());
    EXPECT_EQ(s.port, "2000");
    EXPECT_EQ(s.user, "");
    EXPECT_EQ(s.password, "");
    // Four lines, the last two being the empty user and password; a saved login has a fifth,
    // TIDAK.
    EXPECT_EQ(content("server-p2p.ini"), (default_relay_host() + "\n2000\n\n\n").toUtf8());
    EXPECT_EQ(perms_of("server-p2p.ini"), kOwnerOnly);
    EXPECT_EQ(read_mode_server_user(), "");
    EXPECT_EQ(read_log_message_set(), "True");
    EXPECT_FALSE(read_tipe_koneksi_ini().has_value());
    ensure_tipe_koneksi_ini();
    // No line end here, unlike the "0\n" that write_tipe_koneksi_ini leaves for type 0.
    EXPECT_EQ(content("tipe_koneksi.ini"), "0");
    EXPECT_EQ(perms_of("tipe_koneksi.ini"), kOwnerOnly);
    EXPECT_EQ(read_tipe_koneksi_ini()->type, 0);
    put("tipe_koneksi.ini", "1\nMASTER\n");
    ensure_tipe_koneksi_ini();  // an existing file is left alone
    EXPECT_EQ(content("tipe_koneksi.ini"), "1\nMASTER\n");
}

TEST_F(SettingsFiles, RelayFileReadsFourLinesWhateverItHolds) {
    struct Case { const char *file; P2pSettings expected; };
    // Lines are taken by position: missing ones read as empty, a fifth is ignored, and a CR before
    // the line end is dropped. The empty file stays empty in all four fields, since defaults are
    // written only when the file is absent.
    const Case cases[] = {
        {"10.0.0.5\n2100\n", {"10.0.0.5", "2100", "", ""}},
        {"h\n2000\nTOKO1\nrahasia\nTIDAK\n", {"h", "2000", "TOKO1", "rahasia"}},
        {"h\r\n2000\r\nTOKO1\r\nrahasia\r\n", {"h", "2000", "TOKO1", "rahasia"}},
        {"", {"", "", "", ""}},
    };
    for (const auto &c : cases) {
        put("server-p2p.ini", c.file);
        const P2pSettings s = read_server_p2p_ini();
        EXPECT_EQ(s.address, c.expected.address) << c.file;
        EXPECT_EQ(s.port, c.expected.port) << c.file;
        EXPECT_EQ(s.user, c.expected.user) << c.file;
        EXPECT_EQ(s.password, c.expected.password) << c.file;
        EXPECT_EQ(content("server-p2p.ini"), c.file);  // reading never rewrites an existing file
    }
    // Defaults replace an empty address or port when the settings are used, not when they are
    // read; a given address such as "a" is kept.
    const P2pSettings f = with_relay_fallbacks({"", "", "u", "p"});
    EXPECT_EQ(f.address, default_relay_host());
    EXPECT_EQ(f.port, "2000");
    EXPECT_EQ(with_relay_fallbacks({"a", "9", "", ""}).address, "a");
}

TEST_F(SettingsFiles, RelayLoginWritesFiveOwnerOnlyLinesButNeverTheServiceAccount) {
    // Starting from a file that group and others can read shows that the writer narrows the mode
    // of an existing file too.
    put("server-p2p.ini", "old\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ReadOther);
    ASSERT_TRUE(write_server_p2p_ini({"relay.example", "2000", "TOKO1", "rahasia"}));
    EXPECT_EQ(content("server-p2p.ini"), "relay.example\n2000\nTOKO1\nrahasia\nTIDAK\n");
    EXPECT_EQ(perms_of("server-p2p.ini"), kOwnerOnly);
    const P2pSettings back = read_server_p2p_ini();
    EXPECT_EQ(back.password, "rahasia");

    // The account is refused in lower case as well, and a refused write must leave the earlier
    // login intact, not a truncated file.
    for (QString account : {relay_service_account(), relay_service_account().toLower()}) {
        EXPECT_FALSE(write_server_p2p_ini({"relay.example", "2000", account, "kunci-layanan"}));
        EXPECT_EQ(content("server-p2p.ini"), "relay.example\n2000\nTOKO1\nrahasia\nTIDAK\n");
    }
}

TEST_F(SettingsFiles, SingleValueFilesHoldExactlyTheirValue) {
    for (const char *mode : {"user", "server", "User"}) {
        ASSERT_TRUE(write_mode_server_user(mode));
        EXPECT_EQ(content("modeserveruser.txt"), mode);
        EXPECT_EQ(read_mode_server_user(), mode);
    }
    put("modeserveruser.txt", "user\n");
    EXPECT_EQ(read_mode_server_user(), "user\n");  // the whole content, not a trimmed line
    for (bool shown : {false, true}) {
        ASSERT_TRUE(write_log_message_set(shown));
        EXPECT_EQ(content("log_message_set.txt"), shown ? "True" : "False");
        EXPECT_EQ(read_log_message_set(), shown ? "True" : "False");
    }
}

TEST_F(SettingsFiles, ConnectionTypeFileHasTheLinesOfItsType) {
    struct Case { ConnectionTypeSettings s; const char *file; ConnectionTypeSettings back; };
    // The type decides what each line means: the second is the address for type 2 but the user for
    // type 1. So {1, "ignored", "KASIR", ""} is stored as 1, KASIR and an empty line, and its
    // address comes back empty. Type 0 keeps nothing but itself.
    const Case cases[] = {
        {{2, "192.168.1.10", "MASTER", "pw"}, "2\n192.168.1.10\nMASTER\npw\n", {2, "192.168.1.10", "MASTER", "pw"}},
        {{1, "ignored", "KASIR", ""}, "1\nKASIR\n\n", {1, "", "KASIR", ""}},
        {{0, "a", "u", "p"}, "0\n", {0, "", "", ""}},
    };
    for (const auto &c : cases) {
        put("tipe_koneksi.ini", "", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        ASSERT_TRUE(write_tipe_koneksi_ini(c.s));
        EXPECT_EQ(content("tipe_koneksi.ini"), c.file);
        EXPECT_EQ(perms_of("tipe_koneksi.ini"), kOwnerOnly);
        const auto back = read_tipe_koneksi_ini();
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->type, c.back.type);
        EXPECT_EQ(back->address, c.back.address);
        EXPECT_EQ(back->user, c.back.user);
        EXPECT_EQ(back->password, c.back.password);
    }
    // A type that is no number still gives a value, with type -1; having no value is kept for a
    // missing file.
    put("tipe_koneksi.ini", "x\n");
    EXPECT_EQ(read_tipe_koneksi_ini()->type, -1);
    put("tipe_koneksi.ini", "2\n10.1.1.1\n");
    EXPECT_EQ(read_tipe_koneksi_ini()->user, "");
}

// Settings files are outside bytes too: cut anywhere, with a count changed or with
// bytes that are no text, each reads as the lines it still holds.
TEST_F(SettingsFiles, CutAndDamagedFilesReadAsTheLinesTheyHold) {
    const QByteArray relay = "relay.example\n2000\nTOKO1\nrahasia\nTIDAK\n";
    std::vector<DamagedBytes> cases = truncations(relay);
    for (auto &c : text_count_mutations(relay)) cases.push_back(std::move(c));
    // The length is passed because the first byte is NUL, which would otherwise end the data at
    // once.
    cases.push_back({"no text", QByteArray("\0\xff\xfe\r\r\n\x80", 7)});
    for (const DamagedBytes &c : cases) {
        put("server-p2p.ini", c.bytes);
        const P2pSettings s = read_server_p2p_ini();
        // The expected fields are worked out here from the same bytes: decode, split at LF, drop
        // one CR. A first line ending in two CRs therefore keeps one of them.
        const QStringList lines = QString::fromUtf8(c.bytes).split('\n');
        const QString got[] = {s.address, s.port, s.user, s.password};
        for (int i = 0; i < 4; ++i) {
            QString want = i < lines.size() ? lines[i] : QString();
            if (want.endsWith('\r')) want.chop(1);
            EXPECT_EQ(got[i], want) << c.what.toStdString() << " line " << i;
        }
    }
    const QByteArray type = "2\n192.168.1.10\nMASTER\npw\n";
    cases = truncations(type);
    for (auto &c : text_count_mutations(type)) cases.push_back(std::move(c));
    for (const DamagedBytes &c : cases) {
        put("tipe_koneksi.ini", c.bytes);
        const auto s = read_tipe_koneksi_ini();
        ASSERT_TRUE(s.has_value()) << c.what.toStdString();
        // Only type 2 has an address line, so once damage changes the type, the old address must
        // not show up as one.
        if (s->type != 2) EXPECT_TRUE(s->address.isEmpty()) << c.what.toStdString();
    }
}
