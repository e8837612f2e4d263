// Connection requests and joins against the test server: the PIN check, a device's
// join with its one-use token, the central office's join by its marker, and a join
// that names a user who exists already.
#include "base/relay_defaults.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "link/pairing.h"
#include "print_qstring.h"
#include "support/test_database.h"

#include <stdexcept>

// QString in failure messages.
inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }

namespace {

class Pairing : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        Db &d = db();
        // A server that accepts joins keeps these two tables of its own.
        ASSERT_TRUE(d.exec("create table token (kode varchar(50), hardwareid varchar(50))"));
        ASSERT_TRUE(d.exec("create table user_baru_android (kode varchar(50))"));
        ASSERT_TRUE(d.exec("insert into pin_sambungan values (\"4321\")"));
    }
    void SetUp() override {
        ASSERT_TRUE(db().exec("delete from token"));
        ASSERT_TRUE(db().exec("delete from level where kode in (\"ANR\",\"LP2P\")"));
    }
    QString value(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
};

TEST_F(Pairing, ConnectionRequestFieldsAndThePinCheck) {
    const ConnectionRequest r =
        parse_connection_request("MINTA_SAMBUNG#hp-andi#d#TOKO1#k#356938035643809#n#x#l#4321");
    EXPECT_EQ(r.requester, "hp-andi");
    EXPECT_EQ(r.addressee, "TOKO1");
    EXPECT_EQ(r.imei, "356938035643809");
    EXPECT_EQ(r.pin, "4321");
    EXPECT_EQ(connection_request_caption(r), "PERMINTAAN SAMBUNGAN DARI HP-ANDI, IMEI 356938035643809");
    EXPECT_EQ(connection_reply(r.requester, r.addressee, "PIN SALAH"), "MINTA_SAMBUNG_REPLAY#hp-andi#d#TOKO1#k#PIN SALAH");

    EXPECT_FALSE(pin_not_found(db(), "4321"));
    // A wrong PIN, and one that tries to widen the check, are both not found.
    for (const QString pin : {"1234", "", "x\" or \"1\"=\"1", "43210"}) EXPECT_TRUE(pin_not_found(db(), pin)) << pin;
    // Without a database the PINs cannot be read: a failure, not a wrong PIN.
    Db closed;
    EXPECT_THROW(pin_not_found(closed, "4321"), std::runtime_error);
}

TEST_F(Pairing, ADeviceJoinsOnceWithItsToken) {
    ASSERT_TRUE(db().exec("insert into token values (\"TK-998877\",\"\")"));
    QString error;
    ASSERT_TRUE(handle_join_request(db(), "MINTA_GABUNG#hp_baru#n#TK-998877", &error)) << error;
    EXPECT_EQ(value("select level from karyawan where kode=\"hp_baru\""), "ANR");
    EXPECT_EQ(value("select password from karyawan where kode=\"hp_baru\""), password_digest("TK-998877"));
    EXPECT_EQ(value("select nama from level where kode=\"ANR\""), "ANDROID USER");
    // The level the join made grants nothing.
    EXPECT_EQ(value("select insert_f_penjualan_toko from level where kode=\"ANR\""), "False");
    EXPECT_EQ(value("select edit_f_level from level where kode=\"ANR\""), "False");
    EXPECT_EQ(value("select count(*) from token"), "0");
    EXPECT_EQ(value("select count(*) from user_baru_android where kode=\"hp_baru\""), "1");

    // The token served once.
    EXPECT_FALSE(handle_join_request(db(), "MINTA_GABUNG#hp_lain#n#TK-998877", &error));
    EXPECT_EQ(value("select count(*) from karyawan where kode=\"hp_lain\""), "0");
}

TEST_F(Pairing, WrongTokensAreRefusedAndWriteNothing) {
    ASSERT_TRUE(db().exec("insert into token values (\"TK-1\",\"\"),(\"TK-BOUND\",\"PC-7\")"));
    for (const QString content : {"MINTA_GABUNG#hp_x#n#TK-2", "MINTA_GABUNG#hp_x#n#TK-BOUND", "MINTA_GABUNG#hp_x#n#",
                                  "MINTA_GABUNG##n#TK-1"}) {
        QString error;
        EXPECT_FALSE(handle_join_request(db(), content, &error)) << content;
        EXPECT_TRUE(error.isEmpty()) << error;
    }
    EXPECT_EQ(value("select count(*) from karyawan where kode=\"hp_x\""), "0");
    EXPECT_EQ(value("select count(*) from token"), "2");
}

TEST_F(Pairing, TheCentralOfficeJoinsByItsMarkerWithoutAToken) {
    const QString token = "abc" + central_link_marker();
    QString error;
    ASSERT_TRUE(handle_join_request(db(), "MINTA_GABUNG#PUSAT01#n#" + token, &error)) << error;
    EXPECT_EQ(value("select level from karyawan where kode=\"PUSAT01\""), "LP2P");
    EXPECT_EQ(value("select password from karyawan where kode=\"PUSAT01\""), password_digest(token));
    EXPECT_EQ(value("select nama from level where kode=\"LP2P\""), "Link P2P Pusat");
    EXPECT_EQ(value("select edit_f_karyawan from level where kode=\"LP2P\""), "False");
}

TEST_F(Pairing, AnExistingUserIsNeverChangedByAJoin) {
    ASSERT_TRUE(db().exec("insert into karyawan (kode,nama,level,password) values (\"BOSS\",\"Pemilik\",\"MASTER\"," +
                          sql_value(password_digest("rahasia")) + ")"));
    ASSERT_TRUE(db().exec("insert into token values (\"TK-55\",\"\")"));
    for (const QString token : {QString("TK-55"), central_link_marker()}) {
        QString error;
        EXPECT_FALSE(handle_join_request(db(), "MINTA_GABUNG#BOSS#n#" + token, &error)) << token;
        EXPECT_EQ(value("select password from karyawan where kode=\"BOSS\""), password_digest("rahasia"));
        EXPECT_EQ(value("select level from karyawan where kode=\"BOSS\""), "MASTER");
    }
    // Refused before anything was written: the token is still there for the device.
    EXPECT_EQ(value("select count(*) from token where kode=\"TK-55\""), "1");
    EXPECT_EQ(value("select count(*) from user_baru_android where kode=\"BOSS\""), "0");
}

// A device or the central office joins again: the user an earlier join of the same
// kind made takes the new token as its password, and the token is used up. Any
// other user keeps its login, and a device token stays for its device.
TEST_F(Pairing, AUserAJoinMadeJoinsAgainWithANewToken) {
    const QString marker = central_link_marker();
    const auto issue = [](const QString &token) {
        ASSERT_TRUE(db().exec("delete from token"));
        if (!token.contains(central_link_marker())) {
            ASSERT_TRUE(db().exec("insert into token values (" + sql_value(token) + ",\"\")"));
        }
    };
    issue("TK-A1");
    ASSERT_TRUE(handle_join_request(db(), "MINTA_GABUNG#hp_ulang#n#TK-A1"));
    ASSERT_TRUE(handle_join_request(db(), "MINTA_GABUNG#PUSAT02#n#a" + marker));
    issue("TK-A2");
    ASSERT_TRUE(handle_join_request(db(), "MINTA_GABUNG#hp_naik#n#TK-A2"));
    // The shop made that device one of its people, and keyed in a user of the device level itself.
    ASSERT_TRUE(db().exec("update karyawan set level=\"MASTER\" where kode=\"hp_naik\""));
    ASSERT_TRUE(db().exec("insert into karyawan (kode,nama,level,password) values (\"hp_toko\",\"HP toko\",\"ANR\"," +
                          sql_value(password_digest("lama")) + ")"));

    const struct {
        const char *name;
        QString user, token;
        bool joins;
        QString level;
    } cases[] = {
        {"the device again", "hp_ulang", "TK-B1", true, "ANR"},
        {"the central office again", "PUSAT02", "b" + marker, true, "LP2P"},
        {"the device by the central marker", "hp_ulang", "c" + marker, false, "ANR"},
        {"the central office by a device token", "PUSAT02", "TK-B2", false, "LP2P"},
        {"a joined device the shop gave its own level", "hp_naik", "TK-B3", false, "MASTER"},
        {"a user of the device level the shop keyed in", "hp_toko", "TK-B4", false, "ANR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        issue(c.token);
        const QString password = "select password from karyawan where kode=" + sql_value(c.user);
        const QString before = value(password);
        QString error;
        EXPECT_EQ(handle_join_request(db(), "MINTA_GABUNG#" + c.user + "#n#" + c.token, &error), c.joins);
        EXPECT_TRUE(error.isEmpty()) << error;
        EXPECT_EQ(value(password), c.joins ? password_digest(c.token) : before);
        EXPECT_EQ(value("select level from karyawan where kode=" + sql_value(c.user)), c.level);
        const bool token_left = !c.joins && !c.token.contains(marker);
        EXPECT_EQ(value("select count(*) from token"), token_left ? "1" : "0");
    }
    // Each joined user is listed once, however often it joined.
    EXPECT_EQ(value("select count(*) from user_baru_android where kode in (\"hp_ulang\",\"PUSAT02\")"), "2");
    EXPECT_EQ(value("select count(*) from user_baru_android where kode=\"hp_toko\""), "0");
}

// The server's own table of joined users may name its one column as it likes:
// first joins, joins again and refusals work the same.
TEST_F(Pairing, JoinsDoNotDependOnTheNameOfTheJoinedUsersColumn) {
    struct Restore {
        ~Restore() {
            db().exec("drop table if exists user_baru_android");
            db().exec("create table user_baru_android (kode varchar(50))");
        }
    } restore;
    ASSERT_TRUE(db().exec("drop table user_baru_android"));
    ASSERT_TRUE(db().exec("create table user_baru_android (username varchar(60))"));
    ASSERT_TRUE(db().exec("insert into karyawan (kode,nama,level,password) values (\"hp_kasir\",\"HP kasir\","
                          "\"ANR\"," + sql_value(password_digest("lama")) + ")"));
    const struct {
        const char *name;
        QString user, token;
        bool joins;
    } cases[] = {
        {"a first join", "hp_gudang", "TK-C1", true},
        {"the same device again", "hp_gudang", "TK-C2", true},
        {"the same device in other letters", "HP_GUDANG", "TK-C3", true},
        {"a user of the device level no join made", "hp_kasir", "TK-C4", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("delete from token"));
        ASSERT_TRUE(db().exec("insert into token values (" + sql_value(c.token) + ",\"\")"));
        const QString password = "select password from karyawan where kode=" + sql_value(c.user);
        const QString before = value(password);
        QString error;
        EXPECT_EQ(handle_join_request(db(), "MINTA_GABUNG#" + c.user + "#n#" + c.token, &error), c.joins);
        EXPECT_TRUE(error.isEmpty()) << error;
        EXPECT_EQ(value(password), c.joins ? password_digest(c.token) : before);
    }
    EXPECT_EQ(value("select group_concat(username) from user_baru_android"), "hp_gudang");
}

TEST_F(Pairing, AJoinThatFailsHalfwayLeavesNothing) {
    ASSERT_TRUE(db().exec("insert into token values (\"TK-77\",\"\")"));
    ASSERT_TRUE(db().exec("rename table user_baru_android to user_baru_android_x"));
    QString error;
    EXPECT_FALSE(handle_join_request(db(), "MINTA_GABUNG#hp_setengah#n#TK-77", &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(db().exec("rename table user_baru_android_x to user_baru_android"));
    EXPECT_EQ(value("select count(*) from karyawan where kode=\"hp_setengah\""), "0");
    EXPECT_EQ(value("select count(*) from token where kode=\"TK-77\""), "1");
}

}  // namespace
