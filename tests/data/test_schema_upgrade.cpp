// Creating a database from a script and upgrading an existing one in place.
#include "support/database_gate.h"
#include "support/test_database.h"

#include "base/sql_quote.h"
#include "data/batas_kolom.h"
#include "data/schema.h"
#include "data/schema_upgrade.h"

#include <QCoreApplication>
#include <tuple>
#include <QRandomGenerator>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString unique_name(const QString &stem) {
    return QString("%1_%2_%3").arg(stem).arg(QCoreApplication::applicationPid()).arg(
        QRandomGenerator::global()->bounded(100000000));
}

// Drops the named database when the test ends, whatever the test left behind.
struct DropAfter {
    QString name;
    ~DropAfter() {
        Db admin;
        if (admin.connect(test_server_params())) admin.exec("DROP DATABASE IF EXISTS `" + name + "`");
    }
};

bool exists(Db &db, const QString &name) {
    bool e = false;
    EXPECT_TRUE(database_exists(db, name, &e));
    return e;
}

QString column_type(Db &db, const QString &table, const QString &column) {
    return db.scalar("select column_type from information_schema.columns where table_schema=database() and "
                     "table_name=" + sql_value(table) + " and column_name=" + sql_value(column))
        .value_or("<missing>");
}

QStringList last_columns(Db &db, const QString &table, int n) {
    DbResult r;
    EXPECT_TRUE(db.query("select column_name from information_schema.columns where table_schema=database() and "
                         "table_name=" + sql_value(table) + " order by ordinal_position desc limit " +
                         QString::number(n), r));
    QStringList out;
    for (size_t i = 0; i < r.rows.size(); ++i) out.prepend(r.text(i, 0));
    return out;
}

QString version_rows(Db &db) {
    return db.scalar("select concat(count(*),'/',sum(version='" + QString(upgrade_version) + "')) from update_database")
        .value_or("?");
}

}  // namespace

TEST(ScriptRunner, SplitsAtSemicolonsOutsideQuotesAndComments) {
    struct Case {
        QString script;
        QStringList want;
    };
    const Case cases[] = {
        {"a;b;", {"a", "b"}},
        {"insert into t values (\"x;y\");select 1", {"insert into t values (\"x;y\")", "select 1"}},
        {"insert into t values ('it''s;', \"a\\\";b\")", {"insert into t values ('it''s;', \"a\\\";b\")"}},
        {"-- a comment; still comment\ncreate table `x;y` (a int);", {"create table `x;y` (a int)"}},
        {"/* one; two */ select 1 ;\n\n  ; ", {"select 1"}},
    };
    for (const Case &c : cases) EXPECT_EQ(script_statements(c.script), c.want) << c.script.toStdString();
}

TEST(ScriptRunner, StopsAtTheFirstFailingStatement) {
    TestDatabase t(false);
    QString error;
    EXPECT_FALSE(run_script(t.db(), "create table a (x int); insert into nowhere values (1); create table b (x int);",
                            &error));
    EXPECT_TRUE(error.contains("insert into nowhere")) << error.toStdString();
    EXPECT_EQ(t.db().scalar("select group_concat(table_name) from information_schema.tables where "
                            "table_schema=database()").value_or(""),
              "a");
}

TEST(ScriptRunner, AFailedCreationLeavesNoDatabaseBehind) {
    Db db;
    ASSERT_TRUE(db.connect(test_server_params()));
    const QString name = unique_name("t_half");
    DropAfter cleanup{name};
    QString error;
    EXPECT_FALSE(create_database_from_script(
        db, name, "create table a (x int); insert into a values (1); alter table missing add y int; create table b (x int);",
        &error));
    EXPECT_TRUE(error.contains("alter table missing")) << error.toStdString();
    EXPECT_FALSE(exists(db, name));

    // A database that is already there is neither filled nor dropped.
    ASSERT_TRUE(db.exec("CREATE DATABASE `" + name + "`"));
    ASSERT_TRUE(db.exec("CREATE TABLE `" + name + "`.keep (x int)"));
    EXPECT_FALSE(create_shop_database(db, name, &error));
    EXPECT_TRUE(exists(db, name));
    EXPECT_EQ(db.scalar("select count(*) from information_schema.tables where table_schema=" + sql_value(name))
                  .value_or("?"),
              "1");

    // Names that are not plain identifiers never reach a statement.
    EXPECT_FALSE(create_shop_database(db, "x`; drop database mysql; --", &error));
}

TEST(ScriptRunner, CreatesTheShopDatabaseAndFindsItByExactName) {
    Db db;
    ASSERT_TRUE(db.connect(test_server_params()));
    const QString stem = unique_name("t_ex");
    const QString name = stem + "_1_3", lookalike = stem + "x1x3";
    DropAfter c1{name}, c2{lookalike};
    ASSERT_TRUE(db.exec("CREATE DATABASE `" + lookalike + "`"));
    EXPECT_FALSE(exists(db, name));  // "_" is no wildcard
    EXPECT_FALSE(exists(db, name.toUpper()));
    EXPECT_FALSE(exists(db, stem + "%"));
    QString error;
    ASSERT_TRUE(create_shop_database(db, name, &error)) << error.toStdString();
    EXPECT_TRUE(exists(db, name));
    EXPECT_EQ(db.scalar("select count(*) from information_schema.tables where table_schema=" + sql_value(name))
                  .value_or("?"),
              "139");
    EXPECT_EQ(db.params().database, name);  // left selected for the upgrade
}

TEST(Upgrade, BringsAFreshDatabaseUpToDate) {
    TestDatabase t;
    Db &db = t.db();
    UpgradeResult res;
    QString error;
    ASSERT_TRUE(update_database(db, &error, &res)) << error.toStdString();
    EXPECT_FALSE(res.already_done);
    EXPECT_EQ(res.failed_steps, QStringList());
    EXPECT_TRUE(res.version_written);
    EXPECT_EQ(version_rows(db), "258/1");

    EXPECT_EQ(last_columns(db, "penjualan", 12),
              QStringList({"masuk_tabungan", "maintenance_sd", "ket_tambahan", "labelqib", "fitur_giro",
                           "alamat_pelanggan2", "alamat_pelanggan3", "nama_toko", "alamat_toko", "kota",
                           "komisi_sales", "biayakirim_kas"}));
    EXPECT_EQ(last_columns(db, "kas", 1), QStringList({"kasreal"}));
    // Sale lines: two trailing columns, more than 127 lines, codes and names as wide as the items'.
    EXPECT_EQ(last_columns(db, "itempenjualan", 2), QStringList({"ekstra_nilai", "ekstra_status"}));
    for (const auto &[table, column, type] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"itempenjualan", "nourut", "smallint(6)"},
             {"itempenjualan", "kode_barang", "varchar(25)"},
             {"itempenjualan", "nama_barang", "varchar(152)"},  // by size and colour: item-size-colour
             {"labarugi", "kode_barang", "varchar(25)"},
             {"labarugi", "nama_barang", "varchar(152)"}})
        EXPECT_EQ(column_type(db, table, column), type) << table << "." << column;
    EXPECT_EQ(last_columns(db, "level", 1), QStringList({"insert_f_penjualan_lain"}));  // already had its column

    struct Col {
        const char *table, *column, *type, *def;
    };
    const Col cols[] = {
        {"penjualan", "maintenance_sd", "date", "NULL"},
        {"penjualan", "labelqib", "varchar(5)", "'True'"},
        {"penjualan", "alamat_pelanggan2", "varchar(200)", "'False'"},
        {"penjualan", "alamat_toko", "text", "''"},
        {"penjualan", "komisi_sales", "decimal(15,2)", "0.00"},
        {"penjualan", "biayakirim_kas", "decimal(15,2)", "NULL"},
        {"kas", "kasreal", "varchar(5)", "'True'"},
        {"setup_perusahaan", "usr_pwd", "varchar(200)", "NULL"},
        {"barang", "margin_toko", "decimal(15,2)", "0.00"},
        {"barang", "margin_partai", "decimal(15,2)", "0.00"},
        {"barang", "margin_cabang", "decimal(15,2)", "0.00"},
        {"historiserial", "no_urut", "int(11)", "0"},
        {"historiserial", "keterangan", "varchar(100)", "NULL"},
        {"item_beli_serial", "nomor_seri", "varchar(50)", "NULL"},
        {"serialnumber", "lokasi_before", "varchar(25)", "NULL"},
        {"temp_serialnumber", "no_faktur", "varchar(25)", "NULL"},
        {"token", "hardwareid", "varchar(100)", "NULL"},
        {"user_baru_android", "kode", "varchar(40)", "NULL"},
    };
    for (const Col &c : cols) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(column_type(db, c.table, c.column), c.type);
        EXPECT_EQ(db.scalar("select ifnull(column_default,'NULL') from information_schema.columns where "
                            "table_schema=database() and table_name=" + sql_value(c.table) +
                            " and column_name=" + sql_value(c.column)).value_or("?"),
                  c.def);
    }
    // Margins keep their position in the row.
    EXPECT_EQ(db.scalar("select ordinal_position from information_schema.columns where table_schema=database() "
                        "and table_name='barang' and column_name='margin_partai'").value_or("?"),
              "64");

    // A 25 % margin is storable; the serial statements of purchases work.
    ASSERT_TRUE(db.exec("update barang set margin_toko=\"25\", margin_partai=\"12.5\" where kode=\"BRG001\""));
    EXPECT_EQ(db.scalar("select concat(margin_toko,'/',margin_partai) from barang where kode='BRG001'").value_or("?"),
              "25.00/12.50");
    ASSERT_TRUE(db.exec("insert into historiserial (no_urut,no_faktur,tanggal,kd_barang,sn,trx,lok_before,lok_after,"
                        "supplier_pelanggan,keterangan) values (\"1\",\"R21001\",\"2013-01-02\",\"BRG001\",\"SN1\","
                        "\"BELI\",\"\",\"TOKO\",\"001\",\"Beli\")"));
    EXPECT_EQ(db.scalar("select max(no_urut) from historiserial").value_or("?"), "1");
}

// Codes reserved twice by older workstations are cut to the first reservation of
// each code and the codes become unique, on MariaDB and on a MySQL server, which
// refuses ALTER IGNORE TABLE (5.7 and later). An upgrade that runs again (here its
// version row gone) finds the keys in place.
TEST(Upgrade, ReservationCodesBecomeUniqueOnEitherServer) {
    for (const bool mysql : {false, true}) {
        SCOPED_TRACE(mysql ? "MySQL" : "MariaDB");
        TestDatabase t;
        DatabaseGate gate;
        if (mysql)
            gate.refuse_statements([](const QByteArray &sql) {
                return sql.trimmed().toLower().simplified().startsWith("alter ignore");
            });
        ASSERT_TRUE(gate.open());
        DbParams params = t.params();
        params.host = "127.0.0.1";
        params.port = gate.port();
        Db db;
        ASSERT_TRUE(db.connect(params)) << db.error_text().toStdString();
        // Reservations as numbering wrote them, two tills on one code.
        ASSERT_TRUE(db.exec("insert into request values (\"R21-130326001\")"));
        ASSERT_TRUE(db.exec("insert into request values (\"R21-130326001\")"));
        ASSERT_TRUE(db.exec("insert into request values (\"R31-130326001\")"));
        ASSERT_TRUE(db.exec("insert into request values (\"r21-130326001\")"));
        for (const char *till : {"KASIR1", "KASIR2", "KASIR3"})
            ASSERT_TRUE(db.exec(QString("insert into request_faktur_penjualan (kode,tanggal,operator,hid) values "
                                        "(\"R43-130326001\",\"2026-03-13\",\"%1\",\"P2P\")")
                                    .arg(till)));
        ASSERT_TRUE(db.exec("insert into request_faktur_penjualan (kode,tanggal,operator,hid) values "
                            "(\"R43-130326002\",NULL,\"KASIR2\",NULL)"));
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            UpgradeResult res;
            QString error;
            ASSERT_TRUE(update_database(db, &error, &res)) << error.toStdString();
            EXPECT_EQ(res.failed_steps, QStringList());
            EXPECT_EQ(version_rows(db), "258/1");
            EXPECT_EQ(db.scalar("select group_concat(kode order by kode) from request").value_or("?"),
                      "R21-130326001,R31-130326001");
            EXPECT_EQ(db.scalar("select group_concat(concat_ws('/',kode,tanggal,operator,hid) order by kode) "
                                "from request_faktur_penjualan")
                          .value_or("?"),
                      "R43-130326001/2026-03-13/KASIR1/P2P,R43-130326002/KASIR2");
            for (const auto &[table, code] : {std::pair{"request", "r21-130326001"},
                                              std::pair{"request_faktur_penjualan", "R43-130326001"}}) {
                EXPECT_FALSE(db.exec(QString("insert into %1 (kode) values (\"%2\")").arg(table, code)));
                EXPECT_EQ(db.error_number(), 1062u) << table;  // duplicate key: numbering moves on
            }
            ASSERT_TRUE(db.exec("delete from update_database where version=" + sql_value(upgrade_version)));
        }
    }
}

// After the upgrade the reports find one period's rows through an index, not by
// reading every document stored: the profit report's sources by date, one
// account's movements by account and then date; a payment's lines, whose digest
// each row of a payments list reads, by the payment's code. A database already upgraded by
// the version before gets them too.
// An item's size and colour is one row: rows two workstations stored for one are cut to
// the first, the item's shop stock counts it once again, and a second row is refused
// from then on. Rows of other sizes, colours and items stay as they were.
TEST(Upgrade, AnItemsSizeAndColourIsOneRow) {
    TestDatabase t;
    Db &db = t.db();
    ASSERT_TRUE(db.exec("insert into barang (kode,nama,toko) values ('B1','Kaos',33),('B2','Celana',5)"));
    // As the item editor's Input wrote them: each row's stock, then the item's the sum.
    for (const char *row : {"('B1','M','MERAH',10,1,0)", "('B1','M','MERAH',12,2,0)", "('B1','L','MERAH',11,0,0)",
                            "('B2','M','MERAH',5,0,0)"})
        ASSERT_TRUE(db.exec(QString("insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko,gudang,harga)"
                                    "values") + row));
    UpgradeResult res;
    ASSERT_TRUE(update_database(db, nullptr, &res));
    EXPECT_EQ(res.failed_steps, QStringList());
    EXPECT_EQ(db.scalar("select group_concat(concat_ws('/',kode_barang,ukuran,warna,toko,gudang) order by "
                        "kode_barang,ukuran) from stok_per_ukuran_warna")
                  .value_or("?"),
              "B1/L/MERAH/11.00/0.00,B1/M/MERAH/10.00/1.00,B2/M/MERAH/5.00/0.00");
    EXPECT_EQ(db.scalar("select group_concat(concat(kode,'=',toko) order by kode) from barang where kode like 'B_'")
                  .value_or("?"),
              "B1=21.00,B2=5.00");
    EXPECT_FALSE(db.exec("insert into stok_per_ukuran_warna (kode_barang,ukuran,warna) values ('B1','M','MERAH')"));
    EXPECT_EQ(db.error_number(), 1062u);
}

// A category's sub-category is one row: rows stored twice (two workstations adding it at
// once, or added again after a lost answer), also in other letters' case, are cut to the
// first, and a second one is refused from then on. The same code under another category,
// and rows of no category, stay as they were.
TEST(Upgrade, ACategorysSubCategoryIsOneRow) {
    TestDatabase t;
    Db &db = t.db();
    ASSERT_TRUE(db.exec("insert into update_database (version) values ('p2p-08')"));
    for (const char *row : {"('MINUMAN','SODA')", "('MINUMAN','SODA')", "('minuman','Soda')", "('MAKANAN','SODA')",
                            "('MINUMAN','TEH')", "(NULL,'LAIN')", "(NULL,'LAIN')"})
        ASSERT_TRUE(db.exec(QString("insert into golongan (kategori,kode) values ") + row));
    UpgradeResult res;
    ASSERT_TRUE(update_database(db, nullptr, &res));
    EXPECT_EQ(res.failed_steps, QStringList());
    EXPECT_TRUE(res.version_written);
    EXPECT_EQ(db.scalar("select group_concat(concat(ifnull(kategori,'NULL'),'/',kode) order by kategori,kode "
                        "separator ',') from golongan")
                  .value_or("?"),
              "NULL/LAIN,NULL/LAIN,MAKANAN/SODA,MAKANAN/UMUM,MINUMAN/SODA,MINUMAN/TEH");
    for (const char *again : {"('MINUMAN','SODA')", "('Minuman','soda')"}) {
        EXPECT_FALSE(db.exec(QString("insert into golongan (kategori,kode) values ") + again)) << again;
        EXPECT_EQ(db.error_number(), 1062u) << again;
    }
    EXPECT_TRUE(db.exec("insert into golongan (kategori,kode) values ('BUMBU DAPUR','SODA')"));
}

TEST(Upgrade, APeriodsRowsAreReadByIndex) {
    for (const char *earlier : {"", "p2p-02"}) {
        SCOPED_TRACE(std::string("earlier version: ") + earlier);
        TestDatabase t;
        Db &db = t.db();
        if (*earlier) {
            ASSERT_TRUE(db.exec(QString("insert into update_database (version) values ('%1')").arg(earlier)));
        }
        ASSERT_TRUE(update_database(db));
        const struct {
            const char *table, *first, *second;
        } sources[] = {{"penjualan", "tanggal", nullptr},          {"pengeluaran", "tanggal", nullptr},
                       {"pemasukan", "tanggal", nullptr},          {"return_penjualan", "tanggal", nullptr},
                       {"penjualan", "kode_kas", "tanggal"},       {"pengeluaran", "kode_kas", "tanggal"},
                       {"giroin", "kode_kas", "tanggalcair"},      {"return_penjualan", "kode_kas", "tanggal"},
                       {"mutasikas", "kredit", "tanggal"},         {"mutasikas", "debet", "tanggal"},
                       {"itempiutang", "kode", nullptr}};
        for (const auto &src : sources) {
            SCOPED_TRACE(std::string(src.table) + "." + src.first);
            // An index that begins with the first column, then the second.
            QString sql = QString("select count(*) from information_schema.statistics a ");
            if (src.second)
                sql += "join information_schema.statistics b using (table_schema,table_name,index_name) ";
            sql += QString("where a.table_schema=database() and a.table_name='%1' and a.seq_in_index=1 "
                           "and a.column_name='%2'")
                       .arg(src.table, src.first);
            if (src.second) sql += QString(" and b.seq_in_index=2 and b.column_name='%1'").arg(src.second);
            EXPECT_NE(db.scalar(sql).value_or("0"), "0");
        }
        // The sales into one account since a day are summed from an index alone.
        DbResult plan;
        ASSERT_TRUE(db.query("explain select sum(jumlah+pembulatan) from penjualan where kode_kas=\"KP\" and jt=0 "
                             "and (po=\"False\" or (po=\"True\" and receive=\"True\")) "
                             "and (tanggal>=\"2021-06-01\" or tanggal is null)",
                             plan));
        EXPECT_TRUE(plan.text(0, "Extra").split("; ").contains("Using index")) << plan.text(0, "Extra").toStdString();
    }
}

TEST(Upgrade, ASecondRunOnlyChecksTheVersion) {
    TestDatabase t;
    Db &db = t.db();
    ASSERT_TRUE(update_database(db));
    // Were any step to run again, this column would come back.
    ASSERT_TRUE(db.exec("ALTER TABLE penjualan DROP COLUMN kota"));
    UpgradeResult res;
    ASSERT_TRUE(update_database(db, nullptr, &res));
    EXPECT_TRUE(res.already_done);
    EXPECT_EQ(column_type(db, "penjualan", "kota"), "<missing>");
    EXPECT_EQ(version_rows(db), "258/1");
}

TEST(Upgrade, AddsOnlyTheColumnsThatAreMissing) {
    TestDatabase t;
    Db &db = t.db();
    // An older database: some columns there with their own definitions, one right missing.
    ASSERT_TRUE(db.exec("ALTER TABLE penjualan ADD kota varchar(99), ADD labelqib varchar(7) DEFAULT 'Ya'"));
    ASSERT_TRUE(db.exec("ALTER TABLE level DROP COLUMN pilih_penjualan_dikasir"));
    ASSERT_TRUE(update_database(db));
    EXPECT_EQ(column_type(db, "penjualan", "kota"), "varchar(99)");
    EXPECT_EQ(column_type(db, "penjualan", "labelqib"), "varchar(7)");
    EXPECT_EQ(last_columns(db, "penjualan", 11),
              QStringList({"kota", "labelqib", "maintenance_sd", "ket_tambahan", "fitur_giro", "alamat_pelanggan2",
                           "alamat_pelanggan3", "nama_toko", "alamat_toko", "komisi_sales", "biayakirim_kas"}));
    EXPECT_EQ(last_columns(db, "level", 1), QStringList({"pilih_penjualan_dikasir"}));
    EXPECT_EQ(db.scalar("select group_concat(distinct pilih_penjualan_dikasir) from level").value_or("?"), "True");
}

TEST(Upgrade, AFailedStepLeavesNoVersionRowAndIsTriedAgain) {
    TestDatabase t;
    Db &db = t.db();
    ASSERT_TRUE(db.exec("DROP TABLE kas"));
    UpgradeResult res;
    ASSERT_TRUE(update_database(db, nullptr, &res));  // the login goes on
    ASSERT_EQ(res.failed_steps.size(), 1);
    EXPECT_TRUE(res.failed_steps[0].contains("`kasreal`")) << res.failed_steps[0].toStdString();
    EXPECT_FALSE(res.version_written);
    EXPECT_EQ(version_rows(db), "257/0");
    EXPECT_EQ(column_type(db, "penjualan", "komisi_sales"), "decimal(15,2)");  // the other steps ran

    ASSERT_TRUE(db.exec("CREATE TABLE kas (kode varchar(25) NOT NULL DEFAULT '')"));
    ASSERT_TRUE(update_database(db, nullptr, &res));
    EXPECT_EQ(res.failed_steps, QStringList());
    EXPECT_EQ(column_type(db, "kas", "kasreal"), "varchar(5)");
    EXPECT_EQ(version_rows(db), "258/1");
}

TEST(Upgrade, AnUnreadableVersionTableIsTheCallersFailure) {
    TestDatabase t;
    Db &db = t.db();
    ASSERT_TRUE(db.exec("DROP TABLE update_database"));
    QString error;
    UpgradeResult res;
    EXPECT_FALSE(update_database(db, &error, &res));
    EXPECT_TRUE(error.contains("update_database")) << error.toStdString();
    EXPECT_EQ(column_type(db, "kas", "kasreal"), "<missing>");  // nothing ran before the check
}

TEST(Upgrade, ADatabaseOfTheEarlierVersionGetsTheNewSteps) {
    for (const char *earlier : {"p2p-01", "p2p-03", "p2p-04", "p2p-05", "p2p-06", "p2p-07", "p2p-08"}) {
        SCOPED_TRACE(earlier);
        TestDatabase t;
        Db &db = t.db();
        ASSERT_TRUE(db.exec(QString("insert into update_database (version) values ('%1')").arg(earlier)));
        UpgradeResult res;
        ASSERT_TRUE(update_database(db, nullptr, &res));
        EXPECT_FALSE(res.already_done);
        EXPECT_EQ(res.failed_steps, QStringList());
        EXPECT_EQ(column_type(db, "itempenjualan", "nourut"), "smallint(6)");
        EXPECT_EQ(column_type(db, "penjualan", "biayakirim_kas"), "decimal(15,2)");
        EXPECT_EQ(column_type(db, "labarugi", "operator"), "varchar(40)");
        EXPECT_EQ(db.scalar("select count(*) from information_schema.statistics where table_schema=database() and "
                            "table_name='golongan' and index_name='kategori_kode' and non_unique=0")
                      .value_or("?"),
                  "2");
    }
}

namespace {

int lebar(Db &db, const QString &table, const QString &column) {
    return db.scalar("select character_maximum_length from information_schema.columns where table_schema=database() "
                     "and table_name=" + sql_value(table) + " and column_name=" + sql_value(column))
        .value_or("-1")
        .toInt();
}

}  // namespace

// Every text a sale's save copies from a column of the shop's own into another fits
// the column it goes into whole, with the marks the save puts before it: a value cut
// by the server is a save refused.
TEST(Upgrade, EveryTextASaleCopiesFitsTheColumnItGoesInto) {
    TestDatabase t;
    Db &db = t.db();
    ASSERT_TRUE(update_database(db));
    // A source is "table.column", or the fixed length of a value the program makes (a
    // member card is kept as its 32-digit digest); tambahan: the characters the save
    // adds (markers, separators).
    struct Salinan {
        const char *ke;
        QStringList dari;
        int tambahan = 0;
    };
    const Salinan salinan[] = {
        {"penjualan.operator", {"karyawan.kode"}},
        {"penjualan.spg", {"karyawan.kode"}},
        {"penjualan.kasir", {}},  // the till's own name from its settings file, not a column
        {"penjualan.pelanggan", {"pelanggan.kode"}, 4},  // "____" on a held sale
        {"penjualan.pelanggan", {"cabang.kode"}, 4},
        {"penjualan.pelanggan", {"32"}, 4},
        {"penjualan.nama_pelanggan", {"pelanggan.nama"}},
        {"penjualan.nama_pelanggan", {"cabang.nama"}},
        {"penjualan.nama_pelanggan", {"member.nama"}},
        {"penjualan.alamat_pelanggan", {"pelanggan.alamat"}},
        {"penjualan.alamat_pelanggan", {"cabang.alamat"}},
        {"penjualan.alamat_pelanggan", {"member.alamat"}},
        {"penjualan.sales", {"pelanggan.sales"}},
        {"penjualan.sales", {"sales.kode"}},
        {"penjualan.kode_kas", {"kas.kode"}, 4},
        {"penjualan.visa", {"bank.kode"}},
        {"penjualan.jasakirim", {"pengiriman.kode"}},
        {"itempenjualan.kode", {"penjualan.kode"}},
        {"itempenjualan.kode_barang", {"barang.kode"}},
        {"itempenjualan.kd_barang_paket", {"barang.kode"}},
        {"itempenjualan.nama_barang", {"barang.nama", "stok_per_ukuran_warna.ukuran", "stok_per_ukuran_warna.warna"}, 2},
        {"itempenjualan.nama_barang", {"temp_barang_diskon.nama_barang"}},
        {"itempenjualan.satuan", {"barang.satuan"}},
        {"itempenjualan.satuan", {"temp_barang_diskon.satuan"}},
        {"itempenjualan.ukuran", {"stok_per_ukuran_warna.ukuran"}},
        {"itempenjualan.warna", {"stok_per_ukuran_warna.warna"}},
        {"labarugi.kode", {"penjualan.kode"}},
        {"labarugi.kode_barang", {"barang.kode"}},
        {"labarugi.nama_barang", {"itempenjualan.nama_barang"}},
        {"labarugi.operator", {"karyawan.kode"}},
        {"itempiutang.kode", {"penjualan.kode"}, 3},  // "DP" or "DPA" before the sale's code
        {"itempiutang.kode_piutang", {"penjualan.kode"}},
        {"piutang.kode", {"penjualan.kode"}, 3},
        {"piutang.pelanggan", {"pelanggan.kode"}},
        {"piutang.pelanggan", {"32"}},
        {"piutang.kode_kas", {"kas.kode"}, 2},  // "__" on a leasing sale's deposit
        {"piutang.operator", {"karyawan.kode"}},
        // "[login] kind No Faktur [code]"
        {"histori.keterangan", {"karyawan.kode", "penjualan.jenis", "penjualan.kode"}, 16},
        {"historipoint.kodemember", {"32"}},
        {"historipoint.transaksi", {"penjualan.jenis"}},
        {"historipoint.no_faktur", {"penjualan.kode"}},
        {"tabungan.kode", {"penjualan.kode"}},
        {"tabungan.pelanggan", {"pelanggan.kode"}},
        {"subitempenjualan.no_faktur", {"penjualan.kode"}},
        {"subitempenjualan.kode_barang", {"barang.kode"}},
        {"subitempenjualan.nama_barang", {"barang.nama"}},
        {"subitempenjualan.satuan", {"barang.satuan"}},
        {"subitempenjualan.kd_barang", {"barang.kode"}},
        {"kontribusianggota.kode", {"penjualan.kode"}},
        {"kontribusianggota.kode_kas", {"kas.kode"}, 4},
        {"kontribusianggota.operator", {"karyawan.kode"}},
        {"kontribusianggota.pelanggan", {"pelanggan.kode"}, 4},
        {"kontribusianggota.nama_pelanggan", {"pelanggan.nama"}},
        {"bayarleasing.kode", {"penjualan.kode"}},
        {"bayarleasing.kodepelanggan", {"pelanggan.kode"}},
        {"bayarleasing.kodepelanggan", {"32"}},
        {"bayarleasing.namapelanggan", {"pelanggan.nama"}},
        {"bayarleasing.kodeleasing", {"leasing.kode"}},
        {"bayarleasing.namaleasing", {"leasing.nama"}},
        {"bayarleasing.kode_kas", {"kas.kode"}},
        {"tabel_angsuran.kode", {"penjualan.kode"}},
    };
    for (const Salinan &c : salinan) {
        const QString ke = c.ke;
        SCOPED_TRACE((ke + " <- " + c.dari.join(" + ")).toStdString());
        const int muat = lebar(db, ke.section('.', 0, 0), ke.section('.', 1));
        ASSERT_GT(muat, 0);
        // What the program knows of the column is what the server holds: a field bound
        // to it takes no more.
        const std::optional<BatasKolom> dikenal = batas_kolom(ke.section('.', 0, 0), ke.section('.', 1));
        ASSERT_TRUE(dikenal);
        EXPECT_EQ(dikenal->panjang, muat);
        if (c.dari.isEmpty()) continue;
        int perlu = c.tambahan;
        for (const QString &d : c.dari) {
            bool angka = false;
            const int tetap = d.toInt(&angka);
            const int l = angka ? tetap : lebar(db, d.section('.', 0, 0), d.section('.', 1));
            ASSERT_GT(l, 0) << d.toStdString();
            perlu += l;
        }
        EXPECT_GE(muat, perlu);
    }
}

// A database stored before the widening keeps every row whole; a column a shop made
// wider than the upgrade's stays as wide.
TEST(Upgrade, WideningKeepsTheRowsAndAShopsWiderColumn) {
    TestDatabase t;
    Db &db = t.db();
    ASSERT_TRUE(db.exec("ALTER TABLE itempenjualan MODIFY `warna` varchar(60) DEFAULT NULL"));
    const QString nama35 = QString("N").repeated(35), op25 = QString("O").repeated(25);
    ASSERT_TRUE(db.exec("insert into labarugi (tanggal,kode,kode_barang,nama_barang,penjualan,operator) values "
                        "('2026-01-02','R1','K1'," + sql_value(nama35) + ",1500.50," + sql_value(op25) + ")"));
    ASSERT_TRUE(db.exec("insert into itempenjualan (nourut,kode,kode_barang,nama_barang,qty,ukuran,warna) values "
                        "(1,'R1','K1'," + sql_value(nama35) + ",2,'XL','" + QString("W").repeated(60) + "')"));
    ASSERT_TRUE(db.exec("insert into penjualan (kode,tanggal,visa,kode_kas,spg,jumlah) values "
                        "('R1','2026-01-02','" + QString("B").repeated(15) + "','KAS1','SPG1',1500.50)"));
    ASSERT_TRUE(db.exec("insert into piutang (kode,tanggal,kode_kas,operator,jumlah) values "
                        "('DPR1','2026-01-02','KAS1'," + sql_value(op25) + ",100)"));
    const QString sebelum = "select concat_ws('|',(select concat_ws(',',kode,kode_barang,nama_barang,penjualan,operator) "
                            "from labarugi),(select concat_ws(',',nama_barang,qty,ukuran,warna) from itempenjualan),"
                            "(select concat_ws(',',visa,kode_kas,spg,jumlah) from penjualan),"
                            "(select concat_ws(',',kode,kode_kas,operator,jumlah) from piutang))";
    const QString isi = db.scalar(sebelum).value_or("?");
    UpgradeResult res;
    ASSERT_TRUE(update_database(db, nullptr, &res));
    EXPECT_EQ(res.failed_steps, QStringList());
    EXPECT_EQ(db.scalar(sebelum).value_or("?"), isi);
    for (const auto &[table, column, type] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"labarugi", "operator", "varchar(40)"},
             {"labarugi", "nama_barang", "varchar(152)"},
             {"itempenjualan", "nama_barang", "varchar(152)"},
             {"itempenjualan", "ukuran", "varchar(50)"},
             {"itempenjualan", "warna", "varchar(60)"},
             {"penjualan", "visa", "varchar(50)"},
             {"penjualan", "spg", "varchar(40)"},
             {"piutang", "kode", "varchar(28)"}})
        EXPECT_EQ(column_type(db, table, column), type) << table << "." << column;
    // The code stays the receivable's key.
    EXPECT_FALSE(db.exec("insert into piutang (kode) values ('DPR1')"));
}

// A database made from an earlier script holds the sample member's card in clear,
// where the till finds none: the upgrade keeps it as its digest, as the member editor
// stores a card, but only while the sample row is as it came. A row with a balance
// on it, or a card of that number added meanwhile, is left as it is.
TEST(Upgrade, TheSampleMembersClearCardBecomesItsDigestOnlyWhileUntouched) {
    const QString digest = "c666b86a055203ec9531e6dfa52079bd";  // md5 of M0001
    struct Case {
        const char *name;
        const char *before;  // run on the row the earlier script wrote
        const char *cards;   // id_kartu of each row of no_kartu M0001 afterwards, in order
    };
    const Case cases[] = {
        {"as it came", "", "c666b86a055203ec9531e6dfa52079bd"},
        {"points booked", "update member set point=3 where id_kartu='M0001'", "M0001"},
        {"a receivable", "update member set saldo_piutang=1500 where id_kartu='M0001'", "M0001"},
        {"a remainder", "update member set sisa=2000 where id_kartu='M0001'", "M0001"},
        {"another card number", "update member set no_kartu='M0009' where id_kartu='M0001'", ""},
        {"the card added in the editor",
         "insert into member (id_kartu,no_kartu,nama) values (md5('M0001'),'M0001','SITI')",
         "c666b86a055203ec9531e6dfa52079bd,M0001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase t;
        Db &db = t.db();
        ASSERT_TRUE(db.exec("update member set id_kartu='M0001' where id_kartu=" + sql_value(digest)));
        ASSERT_TRUE(db.exec("insert into update_database (version) values ('p2p-05')"));
        if (*c.before) {
            ASSERT_TRUE(db.exec(c.before)) << c.before;
        }
        UpgradeResult res;
        ASSERT_TRUE(update_database(db, nullptr, &res));
        EXPECT_EQ(res.failed_steps, QStringList());
        EXPECT_TRUE(res.version_written);
        EXPECT_EQ(db.scalar("select ifnull(group_concat(id_kartu order by id_kartu),'') from member where "
                            "no_kartu='M0001'")
                      .value_or("?"),
                  c.cards);
        EXPECT_EQ(db.scalar("select count(*) from member where id_kartu='M0001' or id_kartu=" + sql_value(digest))
                      .value_or("?"),
                  QString::number(QString(c.cards).isEmpty() ? 1 : QString(c.cards).split(',').size()));
    }
}

// Barcodes that earlier versions stored as empty text or blanks are none after the
// upgrade: the lookup of an empty input would have found that item. A barcode of its
// own and one already none stay as they are.
TEST(Upgrade, StoredEmptyBarcodesBecomeNone) {
    TestDatabase t;
    Db &db = t.db();
    ASSERT_TRUE(db.exec("delete from barang"));
    ASSERT_TRUE(db.exec("insert into barang (kode,nama,kode_barcode,kode_barcode2,kode_barcode3,kode_barcode4) values "
                        "('A1','SUSU','',' ','   ',NULL),('B1','KOPI','8990001','8990002',NULL,'')"));
    ASSERT_TRUE(db.exec("insert into update_database (version) values ('p2p-07')"));
    UpgradeResult res;
    ASSERT_TRUE(update_database(db, nullptr, &res));
    EXPECT_EQ(res.failed_steps, QStringList());
    EXPECT_TRUE(res.version_written);
    DbResult r;
    ASSERT_TRUE(db.query("select concat_ws('|',kode,ifnull(kode_barcode,'NULL'),ifnull(kode_barcode2,'NULL'),"
                         "ifnull(kode_barcode3,'NULL'),ifnull(kode_barcode4,'NULL')) from barang order by kode", r));
    QStringList rows;
    for (size_t i = 0; i < r.rows.size(); ++i) rows << r.text(i, 0);
    EXPECT_EQ(rows, QStringList({"A1|NULL|NULL|NULL|NULL", "B1|8990001|8990002|NULL|NULL"}));
}
