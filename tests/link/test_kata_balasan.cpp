// What a person reads of an answer: every refusal marker and database message a reply
// can carry, put in words; the save mark that keeps a save whose answer was lost from
// being stored twice; a command word the server does not know, refused in words; and
// the clean-up of a sales form that was left, which keeps every line of a stored sale.
#include "base/sql_quote.h"
#include "data/schema_upgrade.h"
#include "link/cmd_tanda_simpan.h"
#include "link/command_registry.h"
#include "link/executor.h"
#include "link/kata_balasan.h"
#include "print_qstring.h"
#include "support/recording_host.h"
#include "support/test_database.h"

namespace {

const QString kVersi = QStringLiteral(
    "Komputer ini dan komputer server harus menjalankan versi program yang sama: pasang versi yang sama di keduanya");

TEST(KataBalasan, EveryMarkerAndDatabaseMessageReadsInWords) {
    struct Case {
        const char *name;
        QString text, words;
    } cases[] = {
        {"doubled error report with a reason", "Error Report : Error Report : #ALASAN#Penjualan R43-1 sudah dihapus",
         "Penjualan R43-1 sudah dihapus"},
        {"relay line of a delete refusal", "[SHOP] DELETE_ERROR#ALASAN#Pembayaran BP-2 sudah dihapus di komputer lain",
         "Pembayaran BP-2 sudah dihapus di komputer lain"},
        {"bare delete refusal", "[SHOP] DELETE_ERROR", "Hapus Data Error"},
        {"no access", "PESAN#SHOP#d#KASIR#k#{-langsung-}#i#TIDAK_ADA_AKSES", "Anda tidak mendapatkan akses untuk ini"},
        {"duplicate key after the marker", ": Duplicate entry 'R43-161226-0001' for key 'PRIMARY'",
         "Data dengan kode R43-161226-0001 sudah tersimpan sebelumnya, tidak disimpan dua kali"},
        {"duplicate key in a reply", "PERINTAH_SQL_INVALID :Duplicate entry 'R43-7' for key 'PRIMARY'",
         "Data dengan kode R43-7 sudah tersimpan sebelumnya, tidak disimpan dua kali"},
        {"deadlock after the retries",
         "PERINTAH_SQL_INVALID :Deadlock found when trying to get lock; try restarting transaction",
         "Data yang sama sedang disimpan di komputer lain. Tunggu sebentar, lalu ulangi kembali"},
        {"lock wait time-out", "PERINTAH_SQL_INVALID :Lock wait timeout exceeded; try restarting transaction",
         "Data yang sama sedang disimpan di komputer lain. Tunggu sebentar, lalu ulangi kembali"},
        {"lost connection", "PERINTAH_SQL_INVALID :Lost connection to server during query",
         "Koneksi ke server database terputus, silahkan ulangi kembali"},
        {"server gone", "Error Report : PERINTAH_SQL_INVALID :MySQL server has gone away",
         "Koneksi ke server database terputus, silahkan ulangi kembali"},
        {"server out of reach", "PERINTAH_SQL_INVALID :Server database tidak dapat dihubungi",
         "Server database tidak dapat dihubungi"},
        {"syntax error", "PERINTAH_SQL_INVALID :You have an error in your SQL syntax; check the manual",
         "Server database menolak perintah ini (rinciannya ada di log program)"},
        {"value past its column", "PERINTAH_SQL_INVALID :Data too long for column 'nama' at row 1",
         "Ada isian yang melebihi batas kolomnya di database, tidak disimpan"},
        {"bare invalid statement", "#i#PERINTAH_SQL_INVALID",
         "Server menolak perintah ini. " + kVersi},
        {"unknown word of a newer program",
         "PERINTAH_SQL_INVALID#ALASAN#" + pesan_perintah_tidak_dikenal("UPDATE CEK_BARU"),
         "Server tidak mengenal perintah UPDATE CEK_BARU. " + kVersi},
        {"the program's own reason", "PERINTAH_SQL_INVALID :Penjualan R1 sudah diubah di komputer lain",
         "Penjualan R1 sudah diubah di komputer lain"},
        {"a save already stored", "PERINTAH_SQL_INVALID :" + reply::sudah_tersimpan, reply::sudah_tersimpan},
        {"download error", "Getting data[error]", "Download data error, ulangi kembali"},
        {"a success is no refusal", "PESAN#SHOP#d#KASIR#k#x#i#INSERT_OK", ""},
        {"a status line is no refusal", "Sending request...", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kata_penolakan(c.text), c.words);
        const QString strip = teks_strip(c.text);
        for (const char *marker : {"#ALASAN#", "DELETE_ERROR", "Error Report", "PERINTAH_SQL_INVALID", "Duplicate",
                                   "Deadlock", "PESAN#", "TIDAK_ADA_AKSES"})
            EXPECT_FALSE(strip.contains(QLatin1String(marker))) << strip.toStdString();
    }
}

TEST(KataBalasan, TheStripShowsSuccessesAndStatusInWords) {
    struct Case {
        QString caption, shown;
    } cases[] = {
        {"PESAN#SHOP#d#KASIR#k#{-langsung-}#i#INSERT_OK", "Input data sukses"},
        {"[SHOP] ALL_PROCCESS_OK", "Transaksi sukses"},
        {"PESAN#SHOP#d#KASIR#k#{-langsung-}#i#DELETE_OK", "Hapus Data Sukses"},
        {"PESAN#SHOP#d#KASIR#k#{-langsung-}#i#SELECT_SQL_CUSTOM_OK#R43-2", "Data diterima"},
        {"PESAN#SHOP#d#KASIR#k#R1#i#KODE_REQ_SUDAH_INPUT#R1", "Permintaan ini sudah dijalankan server"},
        {"MINTA_FILE_BATAL#KASIR#d#SHOP#k#", ""},
        {"Sending request...", "Sending request..."},
        {"Restart connection", "Restart connection"},
    };
    for (const Case &c : cases) EXPECT_EQ(teks_strip(c.caption), c.shown) << c.caption.toStdString();
}

class SaveMarkTest : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        ASSERT_TRUE(db().exec("insert into level (kode,nama) values (\"TSTAL\",\"semua\")"));
        ASSERT_TRUE(db().exec("insert into karyawan (kode,nama,level,password) values (\"boss\",\"Boss\",\"TSTAL\",\"\")"));
    }
    QStringList run(const QString &statements, const QString &code = reply::kode_langsung) {
        host.clear();
        executor.handle_sql_select_in(request(statements, {}, code, "boss"));
        return host.contents();
    }
    int golongan(const QString &kode) {
        return db().scalar("select count(*) from golongan where kode=" + sql_value(kode)).value_or("-1").toInt();
    }
    QString ask(const QString &mark) {
        run(perintah_tanya_tanda_simpan(mark));
        return host.values.custom_select_value;
    }

    RecordingHost host;
    Executor executor{db(), host, CommandRegistry::instance()};
};

// A save with its mark is stored once: run again (its answer was lost, the person saved
// again, the relay delivered it twice) it is refused in words and stores nothing more,
// and asked about it the server says it is stored. A save asked about before it came
// (its requester told "not stored") is refused when it comes late, so that answer stays
// true. A save that failed leaves no mark.
TEST_F(SaveMarkTest, ASaveWithItsMarkIsStoredOnceAndCanBeAskedAbout) {
    for (const QString &code : {reply::kode_langsung, QStringLiteral("RLY-MARK-1")}) {
        SCOPED_TRACE(code.toStdString());
        const QString mark = tanda_simpan_baru();
        const QString row = "m" + mark.left(8);
        const QString batch = perintah_tanda_simpan(mark) + ";insert into golongan (kode) values (" + sql_value(row) + ")";
        EXPECT_EQ(run(batch, code).last(), reply::all_ok);
        EXPECT_EQ(ask(mark), jawaban_tanda(reply::sudah_ada, mark));
        EXPECT_EQ(ask(mark), jawaban_tanda(reply::sudah_ada, mark));
        const QStringList again = run(batch, code == reply::kode_langsung ? code : code + "b");
        EXPECT_EQ(kata_penolakan(again.last()), reply::sudah_tersimpan) << again.join("|").toStdString();
        EXPECT_EQ(golongan(row), 1);

        const QString late = tanda_simpan_baru();
        const QString late_row = "l" + late.left(8);
        EXPECT_EQ(ask(late), jawaban_tanda(reply::belum_ada, late));
        const QStringList came = run(perintah_tanda_simpan(late) + ";insert into golongan (kode) values (" +
                                         sql_value(late_row) + ")",
                                     code == reply::kode_langsung ? code : code + "c");
        EXPECT_EQ(kata_penolakan(came.last()), reply::simpan_dilepas) << came.join("|").toStdString();
        EXPECT_EQ(golongan(late_row), 0);
        EXPECT_EQ(ask(late), jawaban_tanda(reply::belum_ada, late));
    }
    const QString failed = tanda_simpan_baru();
    run(perintah_tanda_simpan(failed) + ";insert into tabel_yang_tidak_ada (kode) values (\"x\")");
    EXPECT_EQ(ask(failed), jawaban_tanda(reply::belum_ada, failed));
    // Anything but a mark is refused.
    EXPECT_EQ(run("UPDATE TANDA_SIMPAN#x';drop"), QStringList{"PERINTAH_SQL_INVALID"});
}

// Marks are dated and let go by the database server's clock, whatever the clock of the
// workstation whose executor writes or purges them says: a workstation whose clock is
// days off neither dates a mark into another's purge nor purges another's marks, and a
// mark is kept for hari_tanda_simpan days, past any answer the program waits for. The
// relayed codes' own purge (two days by the executor's clock) leaves marks alone.
TEST_F(SaveMarkTest, MarksAreDatedAndLetGoByTheDatabaseServersClock) {
    // The server's clock as this workstation's executor sees it: days from now.
    const auto server_di = [](int hari) {
        ASSERT_TRUE(db().exec(hari == 0 ? QStringLiteral("set timestamp=default")
                                        : "set timestamp=unix_timestamp(now() + interval " + QString::number(hari) +
                                              " day)"));
    };
    struct Kasus {
        const char *nama;
        int simpan_di, tanya_di;  // the server's day of the save, and of the next save and question
        bool tersimpan;
    };
    const Kasus kasus[] = {
        {"asked the next day", 0, 1, true},
        {"the saving workstation's day is 10 days behind the others'", -10, 0, true},
        {"asked after a long holiday", 0, hari_tanda_simpan - 1, true},
        {"past the days a mark is kept", 0, hari_tanda_simpan + 1, false},
    };
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(k.nama);
        const QString mark = tanda_simpan_baru();
        const QString row = "d" + mark.left(8);
        server_di(k.simpan_di);
        EXPECT_EQ(run(perintah_tanda_simpan(mark) + ";insert into golongan (kode) values (" + sql_value(row) + ")")
                      .last(),
                  reply::all_ok);
        EXPECT_EQ(db().scalar("select datediff(tanggal,curdate()) from kodeprocessed where kode like " +
                              sql_value("%" + mark)),
                  "0");
        server_di(0);
        // A relayed request on a workstation with the right clock purges its old codes.
        run("insert into golongan (kode) values (" + sql_value("r" + mark.left(8)) + ")", "RLY-" + mark.left(12));
        // Another save on the day of the question purges the old marks.
        server_di(k.tanya_di);
        run(perintah_tanda_simpan(tanda_simpan_baru()) + ";insert into golongan (kode) values (" +
            sql_value("n" + mark.left(8)) + ")");
        EXPECT_EQ(ask(mark), jawaban_tanda(k.tersimpan ? reply::sudah_ada : reply::belum_ada, mark));
        server_di(0);
    }
}

// A word this program does not know (one a newer version sends) is refused with a
// reason that tells the two programs differ; plain SQL of that look is not taken for
// one.
TEST_F(SaveMarkTest, AnUnknownCommandWordIsRefusedInWords) {
    for (const QString &word : {QStringLiteral("UPDATE CEK_STOK_BARU#A01#2"), QStringLiteral("SELECT KODE RETUR BARU"),
                                QStringLiteral("DELETE RETUR_PENJUALAN#R-1")}) {
        const QStringList replies = run(word);
        ASSERT_EQ(replies.size(), 1) << word.toStdString();
        EXPECT_TRUE(replies.first().startsWith(reply::sql_invalid + reply::alasan)) << replies.first().toStdString();
        EXPECT_EQ(kata_penolakan(replies.first()), pesan_perintah_tidak_dikenal(word.section('#', 0, 0)))
            << word.toStdString();
    }
    EXPECT_FALSE(run("SELECT KODE FROM golongan").join("|").contains(reply::alasan));
}

// The clean-up of a sales or purchase form that is left, as the form sends it: the rows
// of a document never stored go, those of a stored one stay, whatever the form holds.
TEST_F(SaveMarkTest, AFormsCleanUpKeepsTheRowsOfAStoredDocument) {
    ASSERT_TRUE(db().exec("insert into penjualan (kode,tanggal,jumlah) values (\"CU-1\",curdate(),7000)"));
    ASSERT_TRUE(db().exec("insert into itempenjualan (kode,kode_barang,qty) values (\"CU-1\",\"A01\",1),"
                          "(\"CU-2\",\"A01\",1)"));
    ASSERT_TRUE(db().exec("insert into pembelian (kode,tanggal,jumlah) values (\"CB-1\",curdate(),7000)"));
    ASSERT_TRUE(db().exec("insert into itempembelian (kode,kode_barang,qty) values (\"CB-1\",\"A01\",1),"
                          "(\"CB-2\",\"A01\",1)"));
    const auto sale = [](const QString &k) {
        const QString tanpa_header = " and not exists (select 1 from penjualan where kode=" + k + ")";
        return "delete from item_jual_serial where kd_jual=" + k + tanpa_header +
               ";delete from itempenjualan_paket where kode=" + k + tanpa_header +
               ";delete from itempenjualan where kode=" + k + tanpa_header +
               ";delete from request_faktur_penjualan where kode=" + k;
    };
    const auto purchase = [](const QString &k) {
        const QString tanpa_header = " and not exists (select 1 from pembelian where kode=" + k + ")";
        return "delete from itempembelian where kode=" + k + tanpa_header +
               ";delete from diskon_pembelian_detail where no_faktur_beli=" + k + tanpa_header +
               ";delete from request where kode=" + k + ";delete from temp_serialnumber where no_faktur=" + k +
               tanpa_header;
    };
    for (const QString &kode : {QStringLiteral("CU-1"), QStringLiteral("CU-2")})
        EXPECT_EQ(run(sale(sql_value(kode))).last(), reply::all_ok);
    for (const QString &kode : {QStringLiteral("CB-1"), QStringLiteral("CB-2")})
        EXPECT_EQ(run(purchase(sql_value(kode))).last(), reply::all_ok);
    EXPECT_EQ(db().scalar("select group_concat(kode order by kode) from itempenjualan where kode like "
                          "\"CU-%\"").value_or("?"),
              "CU-1");
    EXPECT_EQ(db().scalar("select group_concat(kode order by kode) from itempembelian where kode like "
                          "\"CB-%\"").value_or("?"),
              "CB-1");
}

}  // namespace
