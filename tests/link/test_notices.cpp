// Customer notices in the outbox: a new sale with a telephone gets a payment notice,
// a shipped sale a shipping notice, each written with its request and gone with it
// when the request fails; other telephones and a sale saved again after an edit get
// none.
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "base/relay_defaults.h"
#include "data/schema_upgrade.h"
#include "link/command_registry.h"
#include "link/executor.h"
#include "link/notices.h"
#include "print_qstring.h"
#include "support/recording_host.h"
#include "support/test_database.h"

#include <QDate>

// QString in failure messages.
inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }

namespace {

// Checks which texts count as telephone numbers, then sends sales and shipping updates through the
// executor and reads the messages they leave in pesan. SetUp empties that table but keeps the
// sales, so every sale needs a code not used elsewhere in the suite unless a repeat is the point
// of the test. The sender's web name comes from the environment and ends up in the message text,
// so it is set before each test and removed afterwards.
TEST(PhoneNumber, AcceptedForms) {
    const struct {
        const char *text;
        bool phone;
    } cases[] = {
        {"081234567890", true}, {"6281234567890", true}, {"+6281234567890", true}, {"0812", true},
        {"81234567890", false}, {"0712345", false},        {"62712345", false},     {"0812-3456-789", false},
        {"0812 345", false},    {"", false},              {"--", false},           {"Tanpa Nama", false},
        {"+62+628", false},      {"628", true},            {"６２８１", false},
    };
    // The accepted texts start with 08, 628 or +628 and go on with plain digits or nothing.
    // Full-width digits are decoded properly here and still refused.
    for (const auto &c : cases) EXPECT_EQ(is_phone_number(QString::fromUtf8(c.text)), c.phone) << c.text;
    // Blanks between digits go, and so does everything from the comma on, so the 021 in the remark
    // is not joined to the number.
    EXPECT_EQ(remove_blanks("0812 3456 789, rumah 021"), "08123456789");
    EXPECT_EQ(remove_blanks(" 0812 "), "0812");
}

class Notices : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        Db &d = db();
        // Upgraded, as every login leaves the shop database.
        ASSERT_TRUE(update_database(d));
        ASSERT_TRUE(d.exec("insert into level (kode,nama) values (\"NTALL\",\"semua\")"));
        // run() sends its requests under this employee's code, so the two must stay the same.
        ASSERT_TRUE(d.exec("insert into karyawan (kode,nama,level,password) values (\"kasir7\",\"Kasir\",\"NTALL\"," +
                           sql_value(password_digest("x")) + ")"));
    }
    void SetUp() override {
        // One test sends a DELETE PENJUALAN_BARANG command, which is not SQL and needs its handler
        // registered.
        install_command_handlers(registry);
        ASSERT_TRUE(db().exec("delete from pesan"));
        qputenv("POS_MAKER_WEB", "toko.example");
    }
    // The environment belongs to the whole process, so the value would otherwise reach tests of
    // other suites.
    void TearDown() override { qunsetenv("POS_MAKER_WEB"); }

    void run(const QString &statements) {
        // Cleared first, so the last message a test looks at belongs to this request.
        host.clear();
        executor.handle_sql_select_in(request(statements, {}, reply::kode_langsung, "kasir7"));
    }
    // The telephone is stored in the pelanggan column and the customer's name in nama_pelanggan;
    // the notice takes its receiver from the first and its greeting from the second.
    static QString sale(const QString &kode, const QString &phone, const QString &jumlah = "150000.50") {
        return "insert into penjualan (kode,tanggal,pelanggan,nama_pelanggan,jumlah) values (" + sql_value(kode) +
               ",\"2024-05-01\"," + sql_value(phone) + ",\"Andi\"," + sql_value(jumlah) + ")";
    }
    // Checks the columns that are the same for every notice while reading, and returns only code,
    // receiver and text for the tests to compare. The date expected is today's, not the 2024-05-01
    // of the sale.
    QStringList outbox() {
        DbResult r;
        EXPECT_TRUE(db().query("select kode,pengirim,penerima,isi,terkirim_dibaca,jenis,tanggal from pesan order by kode", r));
        QStringList out;
        for (size_t i = 0; i < r.rows.size(); ++i) {
            EXPECT_EQ(r.text(i, 1), "SERVER");
            EXPECT_EQ(r.text(i, 4), "False");
            EXPECT_EQ(r.text(i, 5), "OUTBOX");
            EXPECT_EQ(r.text(i, 6), QDate::currentDate().toString("yyyy-MM-dd"));
            out << r.text(i, 0) + " " + r.text(i, 2) + " " + r.text(i, 3);
        }
        return out;
    }

    RecordingHost host;
    CommandRegistry registry;
    Executor executor{db(), host, registry};
};

TEST_F(Notices, ANewSaleWithATelephoneGetsOnePaymentNotice) {
    const struct {
        QString kode, phone;
        bool notice;
    } cases[] = {
        {"PN-1", "081234567890", true}, {"PN-2", "+6281298765432", true}, {"PN-3", "0812-555", false},
        {"PN-4", "--", false},          {"PN-5", "5551234", false},
    };
    for (const auto &c : cases) {
        // With the table empty the first notice gets code 10000, which the expected text below
        // relies on.
        ASSERT_TRUE(db().exec("delete from pesan"));
        run(sale(c.kode, c.phone));
        // The sale itself must succeed in every case; an unusable telephone only means that no
        // notice is written.
        ASSERT_EQ(host.contents().last(), "INSERT_OK") << c.kode;
        const QStringList rows = outbox();
        if (!c.notice) {
            EXPECT_TRUE(rows.isEmpty()) << c.phone << rows.join('|');
            continue;
        }
        ASSERT_EQ(rows.size(), 1) << c.phone;
        // The amount is shown without decimals and with thousands separators: 150000.50 rounds up
        // to 150,001.
        QString expected = "10000 " + c.phone + " Yth bapak/ibu : Andi, pembayaran sebesar 150,001 telah kami "
                                                "terima, order telah kami proses (by toko.example)";
        EXPECT_EQ(rows.first(), expected);
    }
}

// The sale is recognised however its statement is written: in any case, and with
// text beyond plain ASCII in it.
TEST_F(Notices, ASaleIsRecognisedInAnyCaseAndAnyText) {
    const struct {
        QString head, name;
    } cases[] = {
        {"INSERT INTO penjualan", "Andi"},
        {"Insert Into penjualan", "Andi"},
        {"insert into penjualan", "Ändi Müller"},
        {"iNSERT iNTO penjualan", "Siti \u00c5sa"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE((c.head + " " + c.name).toStdString());
        ASSERT_TRUE(db().exec("delete from pesan"));
        // Sales of earlier cases stay in the table, so a repeated code would no longer be a new
        // sale.
        const QString kode = "PK-" + QString::number(++n);
        run(c.head + " (kode,tanggal,pelanggan,nama_pelanggan,jumlah) values (" + sql_value(kode) +
            ",\"2024-05-01\",\"081234567890\"," + sql_value(c.name) + ",\"1000\")");
        ASSERT_EQ(host.contents().last(), "INSERT_OK");
        const QStringList rows = outbox();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_TRUE(rows.first().contains("Yth bapak/ibu : " + c.name + ", pembayaran sebesar 1,000 ")) << rows.first();
    }
}

TEST_F(Notices, CodesFollowTheHighestAndAFailedRequestLeavesNoNotice) {
    // Codes go up in steps of 10000 from the highest one present, so after 70000 the next notice
    // must get 80000.
    ASSERT_TRUE(db().exec("insert into pesan (kode,isi) values (\"70000\",\"lama\")"));
    run(sale("PC-1", "081111"));
    EXPECT_TRUE(db().scalar("select count(*) from pesan where kode=80000 and penerima=\"081111\"").value_or("") == "1");

    // The sale's request fails after the sale statement: neither sale nor notice stays.
    run(sale("PC-2", "082222") + ";insert into tabel_tidak_ada (kode) values (\"x\")");
    // The sale statement is valid and runs first; the missing table then fails the request, and
    // the sale has to be undone together with its notice.
    EXPECT_EQ(db().scalar("select count(*) from penjualan where kode=\"PC-2\"").value_or(""), "0");
    EXPECT_EQ(db().scalar("select count(*) from pesan where penerima=\"082222\"").value_or(""), "0");
}

TEST_F(Notices, ASaleStoredAgainOrTwiceGetsNoSecondNotice) {
    run(sale("PA-1", "083333"));
    ASSERT_EQ(outbox().size(), 1);
    // A reopened sale is taken back and saved under its own code in one request.
    run("DELETE PENJUALAN_BARANG_WITHOUT_AKSES#PA-1;" + sale("PA-1", "083333", "99000"));
    // The new amount proves that the second save really took place. Without this check, a failed
    // save would also leave one notice and the test would pass for the wrong reason.
    EXPECT_EQ(db().scalar("select jumlah from penjualan where kode=\"PA-1\"").value_or(""), "99000.00")
        << host.contents().join('|');
    EXPECT_EQ(outbox().size(), 1);
}

TEST_F(Notices, AShippedSaleGetsItsShippingNotice) {
    run(sale("PS-1", "6285550001") + ";" + sale("PS-2", "bukan nomor"));
    // Drops the payment notice of PS-1, so that only shipping notices are left to compare and
    // their codes start at 10000 again.
    ASSERT_TRUE(db().exec("delete from pesan"));
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    for (const QString kode : {"PS-1", "PS-2"})
        run("update penjualan set jasakirim=\"JNE \\\"REG\\\"\",biayakirim=\"18000\",status=\"RESI-77\","
            "status_pengiriman=" + sql_value(today) + " where kode=" + sql_value(kode));
    // The courier is stored as JNE "REG" and appears in the notice without its quotes. The receipt
    // number comes from status and the date from status_pengiriman. Comparing the whole list also
    // shows that PS-2, whose customer is not a telephone number, got nothing.
    EXPECT_EQ(outbox(), QStringList{"10000 6285550001 Yth bapak/ibu : Andi, Paket telah dikirim via : JNE REG, "
                                    "No resi : RESI-77, pada tanggal : " + today + " (by toko.example)"});
}

}  // namespace
