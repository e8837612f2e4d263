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
