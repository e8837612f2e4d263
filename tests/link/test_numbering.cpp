#include "support/database_gate.h"
#include "support/test_database.h"

#include "base/sql_quote.h"
#include "link/numbering.h"
#include "print_qstring.h"
#include "reservation_keys.h"

#include <QSet>
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

const QDate kToday(2026, 3, 13);

struct Kind {
    const char *name;
    const char *document_table;
    const char *reservation_table;
    const char *prefix;  // as seeded in setup_perusahaan
    std::function<IssuedCode(Db &, const QDate &)> issue;
};

const std::vector<Kind> &kinds() {
    static const std::vector<Kind> k = {
        {"expense", "pengeluaran", "request", "R31",
         [](Db &db, const QDate &d) { return next_document_code(db, "pengeluaran", "kd_pengeluaran", d); }},
        {"income", "pemasukan", "request", "TPK",
         [](Db &db, const QDate &d) { return next_document_code(db, "pemasukan", "kd_pemasukan", d); }},
        {"transfer", "mutasikas", "request", "R34",
         [](Db &db, const QDate &d) { return next_document_code(db, "mutasikas", "kd_mutasi_kas", d); }},
        {"correction", "koreksi", "request", "R35",
         [](Db &db, const QDate &d) { return next_stock_correction_code(db, d); }},
        {"receivable", "piutang", "request", "R33",
         [](Db &db, const QDate &d) { return next_payment_code(db, "piutang", d); }},
        {"payable", "hutang", "request", "R32",
         [](Db &db, const QDate &d) { return next_payment_code(db, "hutang", d); }},
        {"purchase", "pembelian", "request", "R21",
         [](Db &db, const QDate &d) { return next_purchase_code(db, d); }},
        {"sale", "penjualan", "request_faktur_penjualan", "R43",
         [](Db &db, const QDate &d) { return next_sales_invoice_code(db, "KASIR1", d); }},
    };
    return k;
}

class Numbering : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        add_reservation_keys(db());
    }
    void SetUp() override {
        for (const char *t : {"request", "request_faktur_penjualan", "faktur_terakhir", "penjualan",
                              "pembelian", "pengeluaran", "pemasukan", "mutasikas", "koreksi", "piutang",
                              "hutang", "postingtrx"})
            ASSERT_TRUE(db().exec(QString("delete from ") + t)) << db().error_text().toStdString();
    }
    void save(const QString &table, const QString &kode) {
        ASSERT_TRUE(db().exec("insert into " + table + " (kode) values (" + sql_value(kode) + ")"))
            << db().error_text().toStdString();
    }
    int count(const QString &sql) { return db().scalar(sql).value_or("-1").toInt(); }
};

TEST(NumberingText, ComposesAndReadsBackRunningNumbers) {
    struct Case {
        qint64 number;
        const char *code;
    } cases[] = {{1, "R31-130326001"}, {42, "R31-130326042"}, {999, "R31-130326999"},
                 {1000, "R31-1303261000"}, {12345, "R31-13032612345"}};
    for (const auto &c : cases) {
        EXPECT_EQ(compose_document_code("R31", kToday, c.number), c.code);
        EXPECT_EQ(running_number_of(c.code), c.number) << c.code;
    }
    // Too short, no number, garbage: read as 0.
    for (const char *code : {"", "R31-130326", "R31-130326abc", "0", "R31-130326-5"})
        EXPECT_EQ(running_number_of(code), 0) << code;
}

TEST_F(Numbering, EveryKindStartsAt001AndSkipsItsOwnReservations) {
    for (const Kind &k : kinds()) {
        SCOPED_TRACE(k.name);
        SetUp();
        const QString day = QString(k.prefix) + "-130326";
        const IssuedCode first = k.issue(db(), kToday);
        ASSERT_TRUE(first.ok()) << first.error.toStdString();
        EXPECT_EQ(first.code, day + "001");
        const IssuedCode second = k.issue(db(), kToday);
        EXPECT_EQ(second.code, day + "002");
        EXPECT_EQ(count(QString("select count(*) from ") + k.reservation_table), 2);
        EXPECT_EQ(count(QString("select count(*) from ") + k.reservation_table + " where kode=" +
                        sql_value(first.code)),
                  1);
    }
}

TEST_F(Numbering, SkipsCodesReservedOrSavedByOthers) {
    for (const Kind &k : kinds()) {
        SCOPED_TRACE(k.name);
        SetUp();
        const QString day = QString(k.prefix) + "-130326";
        // 001 saved, 002 and 003 reserved by other tills, 004 saved in lower case
        // (the server compares codes without regard to case).
        save(k.document_table, day + "001");
        save(k.reservation_table, day + "002");
        save(k.reservation_table, day + "003");
        save(k.document_table, day.toLower() + "004");
        const IssuedCode c = k.issue(db(), kToday);
        ASSERT_TRUE(c.ok()) << c.error.toStdString();
        EXPECT_EQ(c.code, day + "005");
    }
}

TEST_F(Numbering, ContinuesPast999WithALongerCode) {
    save("pengeluaran", "R31-130326998");
    save("pengeluaran", "R31-130326999");
    EXPECT_EQ(next_document_code(db(), "pengeluaran", "kd_pengeluaran", kToday).code, "R31-1303261000");
    // The greatest code in text order stays ...999, so the next issue walks past 1000.
    save("pengeluaran", "R31-1303261000");
    EXPECT_EQ(next_document_code(db(), "pengeluaran", "kd_pengeluaran", kToday).code, "R31-1303261001");

    ASSERT_TRUE(db().exec("insert into faktur_terakhir (faktur,tanggal) values (\"R43-130326999\",\"2026-03-13\")"));
    EXPECT_EQ(next_sales_invoice_code(db(), "KASIR1", kToday).code, "R43-1303261000");
    ASSERT_TRUE(db().exec("update faktur_terakhir set faktur=\"R43-1303261000\",tanggal=\"2026-03-13\""));
    save("penjualan", "R43-1303261000");
    EXPECT_EQ(next_sales_invoice_code(db(), "KASIR1", kToday).code, "R43-1303261001");
}

// On a busy day the greatest counter is found as a number, at every width, and the
// next code follows it.
TEST_F(Numbering, BusyDayFollowsTheGreatestCounterAsANumber) {
    struct Case {
        QStringList saved;
        QString next;
    } cases[] = {
        {{"R31-130326999", "R31-1303261000", "R31-1303261001", "R31-1303261002"}, "R31-1303261003"},
        {{"R31-1303269999", "R31-13032610000"}, "R31-13032610001"},
        // Another day's longer codes do not count for the greatest code's day.
        {{"R31-120326999", "R31-1203261000", "R31-130326999"}, "R31-1303261000"},
        // An earlier day's counter past 999 goes on today.
        {{"R31-120326998", "R31-120326999", "R31-1203261000"}, "R31-1303261001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.next.toStdString());
        SetUp();
        for (const QString &code : c.saved) save("pengeluaran", code);
        EXPECT_EQ(next_document_code(db(), "pengeluaran", "kd_pengeluaran", kToday).code, c.next);
    }
}

// The greatest counter past 999 across gaps and width boundaries, and a long run of
// codes reserved by other tills above it.
TEST_F(Numbering, BusyDayAcrossGapsWidthsAndLongRuns) {
    const QString day = "R31-130326";
    QStringList run_of_40;
    for (int n = 1001; n <= 1040; ++n) run_of_40 << day + QString::number(n);
    struct Case {
        const char *name;
        QStringList saved, reserved;
        QString next;
    } cases[] = {
        {"a gap below the greatest stays", {day + "999", day + "1000", day + "1005"}, {}, day + "1006"},
        {"the wider width begun, the narrower not full", {day + "999", day + "9998", day + "10000"}, {}, day + "10001"},
        {"a full width goes on to the wider", {day + "999", day + "9999"}, {}, day + "10000"},
        {"a wider code alone", {day + "999", day + "99999"}, {}, day + "100000"},
        {"forty reserved above the greatest", {day + "999", day + "1000"}, run_of_40, day + "1041"},
        {"a saved code within the reserved run", {day + "999", day + "1000", day + "1020"},
         run_of_40.mid(0, 19) + run_of_40.mid(20), day + "1041"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const QString &code : c.saved) save("pengeluaran", code);
        for (const QString &code : c.reserved) save("request", code);
        const IssuedCode issued = next_document_code(db(), "pengeluaran", "kd_pengeluaran", kToday);
        ASSERT_TRUE(issued.ok()) << issued.error.toStdString();
        EXPECT_EQ(issued.code, c.next);
    }
}

// A kind's number continues from the greatest of its own codes in text order,
// whatever their date: rows of another document in the same table and another
// prefix's codes do not count.
TEST_F(Numbering, TheKindsOwnGreatestCodeCountsWhateverItsDate) {
    // A down-payment sale's rows in piutang, as the sale's save writes them: its own
    // down payment ("DP" + the sale's code) and a leasing's ("DPA" + the code).
    const auto down_payment = [](const char *kode) {
        return QString("insert into piutang (kode,tanggal,pelanggan,alamat,jumlah,kode_kas,ket,operator,member,"
                       "cabang,pr) values (\"%1\",\"2026-03-13\",\"P01\",\"\",\"5000\",\"KP\",\"\","
                       "\"MASTER\",\"False\",\"1\",\"\")")
            .arg(kode);
    };
    const auto saved = [](const char *table, const char *kode) {
        return QString("insert into %1 (kode) values (\"%2\")").arg(table, kode);
    };
    struct Case {
        const char *name, *kind;
        QDate day;
        QStringList rows;  // statements run first
        QString next;
    } cases[] = {
        {"a sale's down payment", "receivable", kToday, {down_payment("DPR43-130326001")}, "R33-130326001"},
        {"down payments beside the day's payments", "receivable", kToday,
         {down_payment("DPR43-130326004"), down_payment("DPAR43-130326005"), saved("piutang", "R33-130326002")},
         "R33-130326003"},
        {"another prefix's codes", "expense", kToday, {saved("pengeluaran", "X31-130326050")}, "R31-130326001"},
        {"yesterday's code", "expense", kToday.addDays(1), {saved("pengeluaran", "R31-130326007")},
         "R31-140326008"},
        // Text order, not the newest: the 31st of last month beats the 2nd of this month.
        {"the 31st of last month and the 2nd of this month", "correction", QDate(2026, 2, 2),
         {saved("koreksi", "R35-310126040"), saved("koreksi", "R35-020226003")}, "R35-020226041"},
        {"a code of today that exists is skipped", "correction", QDate(2026, 2, 2),
         {saved("koreksi", "R35-310126040"), saved("koreksi", "R35-020226003"), saved("koreksi", "R35-020226041")},
         "R35-020226042"},
        {"an earlier day's payments beside today's down payment", "receivable", QDate(2026, 2, 2),
         {saved("piutang", "R33-310126040"), down_payment("DPR43-020226009")}, "R33-020226041"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const QString &sql : c.rows) ASSERT_TRUE(db().exec(sql)) << db().error_text().toStdString();
        const Kind &k = *std::find_if(kinds().begin(), kinds().end(),
                                      [&](const Kind &x) { return QString(x.name) == c.kind; });
        const IssuedCode issued = k.issue(db(), c.day);
        ASSERT_TRUE(issued.ok()) << issued.error.toStdString();
        EXPECT_EQ(issued.code, c.next);
    }
}

TEST_F(Numbering, SalesAndPurchasesRestartEveryDay) {
    const QDate tomorrow = kToday.addDays(1);
    // Sales restart every day: yesterday's last invoice does not count.
    ASSERT_TRUE(db().exec("insert into faktur_terakhir (faktur,tanggal) values (\"R43-130326041\",\"2026-03-13\")"));
    EXPECT_EQ(next_sales_invoice_code(db(), "KASIR1", kToday).code, "R43-130326042");
    EXPECT_EQ(next_sales_invoice_code(db(), "KASIR1", tomorrow).code, "R43-140326001");
    EXPECT_EQ(count("select count(*) from request_faktur_penjualan where tanggal=\"2026-03-14\" and "
                    "operator=\"KASIR1\" and hid=\"P2P\""),
              1);
    // A last invoice of "0" (the seed row) starts at 1.
    ASSERT_TRUE(db().exec("update faktur_terakhir set faktur=\"0\",tanggal=\"2026-03-15\""));
    EXPECT_EQ(next_sales_invoice_code(db(), "KASIR1", kToday.addDays(2)).code, "R43-150326001");

    // Purchases start at 1 on every request and walk past the day's ten purchases.
    for (int i = 1; i <= 10; ++i) save("pembelian", compose_document_code("R21", kToday, i));
    EXPECT_EQ(next_purchase_code(db(), kToday).code, "R21-130326011");
    EXPECT_EQ(next_purchase_code(db(), tomorrow).code, "R21-140326001");
}

TEST_F(Numbering, UnknownKindsAndDatabaseErrorsReserveNothing) {
    EXPECT_FALSE(next_document_code(db(), "penjualan; drop table barang", "kd_pengeluaran", kToday).ok());
    EXPECT_FALSE(next_document_code(db(), "pengeluaran", "kd_pemasukan", kToday).ok());
    EXPECT_FALSE(next_payment_code(db(), "kas", kToday).ok());

    ASSERT_TRUE(db().exec("rename table koreksi to koreksi_x"));
    const IssuedCode c = next_stock_correction_code(db(), kToday);
    ASSERT_TRUE(db().exec("rename table koreksi_x to koreksi"));
    EXPECT_FALSE(c.ok());
    EXPECT_TRUE(c.error.contains("koreksi")) << c.error.toStdString();
    EXPECT_EQ(count("select count(*) from request"), 0);
}

// A MySQL 8 server no longer knows the variable tx_isolation (it is
// transaction_isolation there), while MariaDB 10 knows only that name: every kind
// of code is issued on a server that refuses the old name, inside a save's
// transaction too, where the isolation decides how a code is reserved.
TEST_F(Numbering, EveryKindIsIssuedOnAServerThatRefusesTheOldIsolationVariable) {
    DatabaseGate gate;
    gate.refuse_statements(refers_to_tx_isolation, DatabaseGate::unknown_tx_isolation());
    ASSERT_TRUE(gate.open());
    Db mysql8;
    ASSERT_TRUE(mysql8.connect(gate.params(tdb()))) << mysql8.error_text().toStdString();
    ASSERT_FALSE(mysql8.exec("select @@tx_isolation")) << "the gate answers as MySQL 8 does";
    EXPECT_EQ(mysql8.error_number(), 1193u);
    for (const bool in_save : {false, true}) {
        for (const Kind &k : kinds()) {
            SCOPED_TRACE(std::string(k.name) + (in_save ? " inside a save" : " alone"));
            if (in_save) {
                ASSERT_TRUE(mysql8.exec("START TRANSACTION"));
            }
            const IssuedCode c = k.issue(mysql8, kToday);
            EXPECT_TRUE(c.ok()) << c.error.toStdString();
            EXPECT_EQ(c.code, compose_document_code(k.prefix, kToday, in_save ? 2 : 1));
            if (in_save) {
                ASSERT_TRUE(mysql8.exec("COMMIT"));
            }
            EXPECT_EQ(count(QString("select count(*) from ") + k.reservation_table + " where kode=" +
                            sql_value(c.code)),
                      1);
        }
    }
}

// Several tills ask for codes at the same moment on their own connections: only
// asking; saving every other document at once; or, as the sales form does, saving
// each sale and reserving the next code in the save's own transaction, which waits
// for the row of faktur_terakhir and reads before that wait (the executor's rights
// check). Every code is issued once, every save of an issued code succeeds, and a
// code reserved inside a save costs one reservation insert: what the other tills
// reserved while this one waited is seen, not found by a refused insert.
TEST_F(Numbering, ConcurrentTillsNeverShareACode) {
    constexpr int kTills = 32, kEach = 20;
    enum class Mode { issuing, saving, issuing_in_save };
    struct Case {
        const char *kind;
        Mode mode;
        const char *label;
    };
    for (const Case &cs : {Case{"sale", Mode::issuing, "issuing"}, Case{"sale", Mode::saving, "saving"},
                           Case{"sale", Mode::issuing_in_save, "issuing in the save"},
                           Case{"expense", Mode::issuing, "issuing"}, Case{"expense", Mode::saving, "saving"}}) {
        SCOPED_TRACE(std::string(cs.kind) + " " + cs.label);
        SetUp();
        const Kind &k = *std::find_if(kinds().begin(), kinds().end(),
                                      [&](const Kind &x) { return QString(x.name) == cs.kind; });
        const bool sale = QString(cs.kind) == "sale";
        if (sale) {
            ASSERT_TRUE(db().exec("insert into faktur_terakhir (faktur,tanggal) values (\"0\",\"2026-03-13\")"));
        }
        std::vector<std::unique_ptr<Db>> conns;
        for (int i = 0; i < kTills; ++i) conns.push_back(tdb().connect());
        std::vector<QStringList> issued(kTills);
        std::vector<QString> errors(kTills);
        std::vector<int> excess_inserts(kTills, 0);
        // In the save, each till starts from a code of its own, issued before the rush.
        for (int t = 0; cs.mode == Mode::issuing_in_save && t < kTills; ++t) {
            const IssuedCode c = k.issue(*conns[size_t(t)], kToday);
            ASSERT_TRUE(c.ok()) << c.error.toStdString();
            issued[size_t(t)] << c.code;
        }
        const auto inserts = [](Db &db) {
            return db
                .scalar("select sum(variable_value) from information_schema.session_status "
                        "where variable_name in ('COM_INSERT','COM_INSERT_SELECT')")
                .value_or("0")
                .toInt();
        };
        std::vector<std::thread> threads;
        for (int t = 0; t < kTills; ++t)
            threads.emplace_back([&, t] {
                Db &db = *conns[size_t(t)];
                QStringList &mine = issued[size_t(t)];
                for (int i = 0; i < kEach; ++i) {
                    if (cs.mode != Mode::issuing_in_save) {
                        const IssuedCode c = k.issue(db, kToday);
                        if (!c.ok()) {
                            errors[size_t(t)] = c.error;
                            return;
                        }
                        mine << c.code;
                        if (cs.mode == Mode::issuing || i % 2) continue;
                    }
                    // A save that loses a lock race is undone by the server and
                    // saved again, as the cashier would; a shared code would fail
                    // on the document's key every time.
                    const QString key = sql_value(mine.last());
                    bool saved = false;
                    QString error;
                    for (int attempt = 0; attempt < 5 && !saved; ++attempt) {
                        const int before = inserts(db);
                        IssuedCode next;
                        saved = db.begin() && db.scalar("select count(*) from karyawan") &&
                                (!sale || db.exec("update faktur_terakhir set faktur=" + key +
                                                  ",tanggal=\"2026-03-13\"")) &&
                                db.exec("insert into " + QString(k.document_table) + " (kode) values (" + key +
                                        ")") &&
                                db.exec("delete from " + QString(k.reservation_table) + " where kode=" + key);
                        if (saved && cs.mode == Mode::issuing_in_save) {
                            next = k.issue(db, kToday);
                            saved = next.ok();
                            if (!saved) error = next.error;
                        }
                        saved = saved && db.commit();
                        if (saved) {
                            if (cs.mode == Mode::issuing_in_save) {
                                mine << next.code;
                                // One insert for the document, one for the reservation.
                                excess_inserts[size_t(t)] += inserts(db) - before - 2;
                            }
                            break;
                        }
                        if (error.isEmpty()) error = db.error_text();
                        const bool lost_race = db.error_number() == 1213;
                        db.rollback();
                        if (!lost_race) break;
                        error.clear();
                    }
                    if (!saved) {
                        errors[size_t(t)] = "save of " + mine.last() + ": " + error;
                        return;
                    }
                }
            });
        for (auto &th : threads) th.join();
        QSet<QString> all;
        int total = 0;
        for (int t = 0; t < kTills; ++t) {
            EXPECT_TRUE(errors[size_t(t)].isEmpty()) << errors[size_t(t)].toStdString();
            EXPECT_EQ(excess_inserts[size_t(t)], 0) << "refused reservation inserts of till " << t;
            total += int(issued[size_t(t)].size());
            for (const QString &c : issued[size_t(t)]) all.insert(c);
        }
        EXPECT_EQ(total, kTills * (cs.mode == Mode::issuing_in_save ? kEach + 1 : kEach));
        EXPECT_EQ(int(all.size()), total) << "a code was issued twice";
        EXPECT_EQ(count(QString("select count(*) from ") + k.reservation_table) +
                      count(QString("select count(*) from ") + k.document_table),
                  total);
    }
}

// The executor issues codes inside the request's transaction, whose reads may
// come from a snapshot older than another till's save of the very next code.
TEST_F(Numbering, IssuingInsideATransactionSeesSavesMadeSinceItsSnapshot) {
    for (const Kind &k : kinds()) {
        if (QString(k.name) != "sale" && QString(k.name) != "expense") continue;
        SCOPED_TRACE(k.name);
        SetUp();
        std::unique_ptr<Db> late = tdb().connect();
        ASSERT_TRUE(late->begin());
        ASSERT_TRUE(late->scalar("select count(*) from karyawan"));  // the snapshot starts here

        // Meanwhile another till takes 001 and saves it.
        const IssuedCode first = k.issue(db(), kToday);
        ASSERT_EQ(first.code, QString(k.prefix) + "-130326001");
        save(k.document_table, first.code);
        ASSERT_TRUE(db().exec(QString("delete from ") + k.reservation_table + " where kode=" + sql_value(first.code)));

        const IssuedCode second = k.issue(*late, kToday);
        ASSERT_TRUE(second.ok()) << second.error.toStdString();
        EXPECT_EQ(second.code, QString(k.prefix) + "-130326002");
        ASSERT_TRUE(late->commit());
        EXPECT_EQ(count(QString("select count(*) from ") + k.reservation_table), 1);
    }
}

// A till saves the code another till is about to take (its reservation and the
// document change in one transaction, in either order) while the other, on an old
// view of the saved codes, tries that very code: at either isolation level the
// other waits for the save and takes the next code, and no reservation is left on
// the saved one.
TEST_F(Numbering, ASaveUnderWayIsWaitedForAtEitherIsolationAndInEitherOrder) {
    for (const char *kind : {"expense", "sale"})
        for (const char *isolation : {"REPEATABLE READ", "READ COMMITTED"})
            for (const bool document_first : {true, false}) {
                SCOPED_TRACE(std::string(kind) + " " + isolation +
                             (document_first ? " document first" : " reservation first"));
                SetUp();
                const Kind &k = *std::find_if(kinds().begin(), kinds().end(),
                                              [&](const Kind &x) { return QString(x.name) == kind; });
                const QString code = compose_document_code(k.prefix, kToday, 2);
                const QString key = sql_value(code);
                // 001 saved, 002 reserved by the saving till.
                save(k.document_table, compose_document_code(k.prefix, kToday, 1));
                if (QString(kind) == "sale") {
                    const QString first_code = sql_value(compose_document_code(k.prefix, kToday, 1));
                    ASSERT_TRUE(db().exec("insert into faktur_terakhir (faktur,tanggal) values (" + first_code +
                                          ",\"2026-03-13\")"));
                    ASSERT_TRUE(db().exec("insert into request_faktur_penjualan (kode,tanggal,operator,hid) values (" +
                                          key + ",\"2026-03-13\",\"KASIR2\",\"P2P\")"));
                } else {
                    ASSERT_TRUE(db().exec("insert into request values (" + key + ")"));
                }
                const QStringList saving = {
                    "insert into " + QString(k.document_table) + " (kode) values (" + key + ")",
                    "delete from " + QString(k.reservation_table) + " where kode=" + key};
                const QString first = saving[document_first ? 0 : 1], second = saving[document_first ? 1 : 0];

                std::unique_ptr<Db> saver = tdb().connect(), other = tdb().connect();
                ASSERT_TRUE(other->exec(QString("set session transaction isolation level ") + isolation));
                const QString other_id = other->scalar("select connection_id()").value_or("0");
                ASSERT_TRUE(saver->begin() && saver->exec(first)) << saver->error_text().toStdString();
                std::atomic<bool> done = false;
                IssuedCode issued;
                std::thread till([&] {
                    issued = k.issue(*other, kToday);
                    done = true;
                });
                // The other till either finds the reservation and moves on, or waits
                // for the saving till's locks: its statement stays under way.
                const QString waiting = "select count(*) from information_schema.processlist where id=" +
                                        sql_value(other_id) + " and info like 'insert%' and time_ms>100";
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (!done && std::chrono::steady_clock::now() < deadline &&
                       db().scalar(waiting).value_or("0") == "0")
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // A save that loses a lock race to the waiting till is made again.
                bool saved = saver->exec(second) && saver->commit();
                for (int attempt = 0; !saved && saver->error_number() == 1213 && attempt < 5; ++attempt) {
                    saver->rollback();
                    saved = saver->begin() && saver->exec(first) && saver->exec(second) && saver->commit();
                }
                const QString save_error = saver->error_text();
                till.join();
                ASSERT_TRUE(saved) << save_error.toStdString();
                ASSERT_TRUE(issued.ok()) << issued.error.toStdString();
                EXPECT_EQ(issued.code, compose_document_code(k.prefix, kToday, 3));
                EXPECT_EQ(count(QString("select count(*) from ") + k.document_table + " where kode=" + key), 1);
                EXPECT_EQ(count(QString("select count(*) from ") + k.reservation_table + " where kode=" + key), 0);
                EXPECT_EQ(count(QString("select count(*) from ") + k.reservation_table), 1);
            }
}

TEST_F(Numbering, PostingCodes) {
    EXPECT_EQ(next_posting_code(db()), 0u);
    ASSERT_TRUE(db().exec("insert into postingtrx (kode,trx,kodeasli) values (5,1,\"a\"),(9,1,\"b\")"));
    EXPECT_EQ(next_posting_code(db()), 10u);
}

}  // namespace
