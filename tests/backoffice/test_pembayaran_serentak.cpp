// Two workstations on one database, each with its own connection and executor, doing
// the same payment work at once: paying one invoice, paying one purchase, clearing one
// giro, deleting one payment. Each race runs twice in a fixed order (the second
// workstation sends its request while the first holds its transaction open just
// before committing, both ways round) and many times from two threads let go at the
// same moment. Every figure must be what one of the two actions alone gives, and the
// other workstation is refused with a reason it can show.
#include "backoffice/pelunasan.h"
#include "link/cmd_payment_guards.h"
#include "link/executor.h"
#include "link/posting_fixture.h"
#include "link/print_qstring.h"
#include "support/recording_host.h"
#include "support/test_database.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <latch>
#include <thread>

namespace {

// An executor that can hand control to a test just before it commits.
class HeldExecutor : public Executor {
public:
    using Executor::Executor;
    std::function<void()> before_commit;

protected:
    bool commit_transaction() override {
        if (auto f = std::exchange(before_commit, nullptr)) f();
        return Executor::commit_transaction();
    }
};

struct Workstation {
    explicit Workstation(const TestDatabase &tdb, const QString &user) : conn(tdb.connect()), user(user) {
        connection_id = conn->scalar("select connection_id()").value_or("");
        executor = std::make_unique<HeldExecutor>(*conn, host);
    }
    QStringList run(const QString &statements) {
        host.clear();
        executor->handle_sql_select_in(request(statements, {}, reply::kode_langsung, user));
        return host.contents();
    }
    std::unique_ptr<Db> conn;
    QString user, connection_id;
    RecordingHost host;
    std::unique_ptr<HeldExecutor> executor;
};

// One payment case: rows of its own (suffix n), the request each workstation sends,
// what the one that goes through answers and what the other is told.
struct Case {
    const char *name;
    std::function<void(Db &, Workstation &, const QString &n)> setup;
    std::function<QString(const QString &n, int workstation)> statements;
    QString done;                                         // the answer of the one that goes through
    std::function<QString(const QString &n)> refusal;     // the whole answer of the other
    std::function<QStringList(const QString &n)> after;   // the figures after one action
};

QString v(const QString &text) { return sql_value(text); }

// The invoices, customer, cash account and purchase of one run, opened as sales and a
// purchase on credit leave them: the customer owes both invoices.
void open_documents(Db &db, const QString &n) {
    sql(db, "insert into pelanggan (kode,nama,saldo_piutang) values (" + v("C" + n) + ",\"PELANGGAN\",124000)");
    sql(db, "insert into kas (kode,nama,saldo) values (" + v("K" + n) + ",\"KAS\",0)");
    sql(db, "insert into penjualan (kode,tanggal,pelanggan,jt,jumlah,piutang,lunas) values (" + v("J" + n + "a") +
                ",\"2026-12-01\"," + v("C" + n) + ",30,62000,62000,\"False\"),(" + v("J" + n + "b") +
                ",\"2026-12-02\"," + v("C" + n) + ",30,62000,62000,\"False\")");
    sql(db, "insert into supplier (kode,nama,saldo_piutang) values (" + v("S" + n) + ",\"SUPPLIER\",62000)");
    sql(db, "insert into pembelian (kode,tanggal,supplier,jt,jumlah,hutang,lunas) values (" + v("B" + n) +
                ",\"2026-12-01\"," + v("S" + n) + ",30,62000,62000,\"False\")");
}

// What the payment form sends for a payment of one invoice of 62,000.
QString payment(const QString &code, const QString &invoice, const QString &partner, const QString &cash,
                bool hutang) {
    Pembayaran p;
    p.kode = code;
    p.tanggal = "2026-12-16";
    p.mitra = partner;
    p.kode_kas = cash;
    p.operator_ = "MASTER";
    p.hutang = hutang;
    p.total = Money::from_int(62000);
    p.baris.push_back({invoice, "2026-12-01", Money::from_int(62000), Money(), Money::from_int(62000)});
    return batch_pembayaran(p).join(";");
}

GiroDoc giro_of(const QString &n) {
    return GiroDoc{.id = "G" + n, .customer = "C" + n, .cash = "K" + n, .paid = {{"J" + n + "a", "62000"}}};
}

// What the giro editor sends to clear a waiting giro: the giro written again whole,
// marked cleared, its invoice paid, the payment, the customer's balance and the cash.
QString giro_clearing(const QString &n) {
    const GiroDoc g = giro_of(n);
    const QString id = v(g.id);
    QStringList s;
    s << guard_waiting_giro(g.id) << "delete from itemgiroin where id_giro=" + id << "delete from giroin where id=" + id;
    s << "insert into giroin (id,nomor,tanggal,pelanggan,namapelanggan,alamatpelanggan,tipe,jumlah,cair,kode_kas,"
         "tanggalcair,pembuat,penerima,keterangan,operator,nama_bank) values (" + id + ",\"NO-1\",\"2026-12-03\"," +
             v(g.customer) + ",\"PELANGGAN\",\"\",\"GIRO\",\"62000\",\"True\"," + v(g.cash) +
             ",\"2026-12-10\",\"\",\"\",\"\",\"MASTER\",\"BANK X\")";
    const QString invoice = g.paid[0].first;
    s << "insert into itemgiroin (id_giro,kode_piutang,tgl_piutang,jum_piutang,jum_bayar,jum_return,kode) values(" +
             id + "," + v(invoice) + ",\"2026-12-01\",\"62000\",\"62000\",\"0\"," + v(g.id + "-1") + ")";
    s << pelunasan_faktur(invoice, Money::from_int(62000), g.customer);
    s << "insert into itempiutang (kode,kode_piutang,tgl_piutang,jumlah_piutang,`return`,jumlah) values(" + id + "," +
             v(invoice) + ",\"2026-12-01\",\"62000\",\"0\",\"62000\")";
    s << "insert into piutang (kode,tanggal,pelanggan,alamat,jumlah,ket,operator,pr)values(" + id +
             ",\"2026-12-10\"," + v(g.customer) + ",\"\",\"62000\",\"PEMBAYARAN PAKAI GIRO, CEK\",\"MASTER\",\"\")";
    s << kurangi_saldo_piutang(g.customer, Money::from_int(62000));
    s << "update kas set saldo = saldo + 62000 where kode=" + v(g.cash);
    return s.join(";");
}

// The figures of one run: invoices, purchase, balances, cash, payments and giro. Payment
// codes are left out: which workstation went through is not known beforehand.
QStringList figures(Db &db, const QString &n) {
    const QString c = v("C" + n), s = v("S" + n);
    QStringList out;
    const QStringList queries = {
        "select kode,piutang,lunas from penjualan where pelanggan=" + c,
        "select kode,saldo_piutang from pelanggan where kode=" + c,
        "select kode,hutang,lunas from pembelian where supplier=" + s,
        "select kode,saldo from kas where kode=" + v("K" + n),
        "select pelanggan,jumlah from piutang where pelanggan in (" + c + "," + s + ")",
        "select kode_piutang,jumlah from itempiutang where kode_piutang in (" + v("J" + n + "a") + "," +
            v("J" + n + "b") + ")",
        "select kode_hutang,jumlah from itemhutang where kode_hutang=" + v("B" + n),
        "select id,cair from giroin where pelanggan=" + c,
    };
    for (const QString &q : queries) out << q.section(' ', 3, 3) + ": " + rows_of(db, q).join(", ");
    return out;
}

// The figures as they stand before any payment, with the changes given per table.
QStringList opened(const QString &n, const std::map<QString, QString> &changed = {}) {
    std::map<QString, QString> f = {
        {"penjualan", "J" + n + "a|62000.00|False, J" + n + "b|62000.00|False"},
        {"pelanggan", "C" + n + "|124000.00"},
        {"pembelian", "B" + n + "|62000.00|False"},
        {"kas", "K" + n + "|0.00"},
        {"piutang", ""},
        {"itempiutang", ""},
        {"itemhutang", ""},
        {"giroin", ""},
    };
    for (const auto &[table, value] : changed) f[table] = value;
    QStringList out;
    for (const char *t : {"penjualan", "pelanggan", "pembelian", "kas", "piutang", "itempiutang", "itemhutang", "giroin"})
        out << QString(t) + ": " + f[t];
    return out;
}

const QString gone_reason = "sudah tidak ada, mungkin sudah dihapus di komputer lain";

std::vector<Case> cases() {
    return {
        {"one invoice paid on both",
         [](Db &db, Workstation &, const QString &n) { open_documents(db, n); },
         [](const QString &n, int w) {
             return payment("P" + n + "-" + QString::number(w), "J" + n + "a", "C" + n, "K" + n, false);
         },
         "ALL_PROCCESS_OK",
         [](const QString &n) {
             return reply::sql_invalid + reply::alasan + "Pembayaran faktur J" + n +
                    "a sebesar 62,000 melebihi sisa piutang sekarang: 0";
         },
         [](const QString &n) {
             return opened(n, {{"penjualan", "J" + n + "a|0.00|True, J" + n + "b|62000.00|False"},
                               {"pelanggan", "C" + n + "|62000.00"},
                               {"kas", "K" + n + "|62000.00"},
                               {"piutang", "C" + n + "|62000.00"},
                               {"itempiutang", "J" + n + "a|62000.00"}});
         }},
        {"one purchase paid on both",
         [](Db &db, Workstation &, const QString &n) { open_documents(db, n); },
         [](const QString &n, int w) {
             return payment("H" + n + "-" + QString::number(w), "B" + n, "S" + n, "K" + n, true);
         },
         "ALL_PROCCESS_OK",
         [](const QString &n) {
             return reply::sql_invalid + reply::alasan + "Pembayaran faktur B" + n +
                    " sebesar 62,000 melebihi sisa hutang sekarang: 0";
         },
         [](const QString &n) {
             return opened(n, {{"pembelian", "B" + n + "|0.00|True"},
                               {"kas", "K" + n + "|-62000.00"},
                               {"piutang", "S" + n + "|62000.00"},
                               {"itemhutang", "B" + n + "|62000.00"}});
         }},
        {"one giro cleared on both",
         [](Db &db, Workstation &, const QString &n) {
             open_documents(db, n);
             write_giro(db, giro_of(n), false);
         },
         [](const QString &n, int) { return giro_clearing(n); },
         "ALL_PROCCESS_OK",
         [](const QString &n) {
             return reply::sql_invalid + reply::alasan + "Giro/cek G" + n + " sudah dicairkan di komputer lain";
         },
         [](const QString &n) {
             return opened(n, {{"penjualan", "J" + n + "a|0.00|True, J" + n + "b|62000.00|False"},
                               {"pelanggan", "C" + n + "|62000.00"},
                               {"kas", "K" + n + "|62000.00"},
                               {"piutang", "C" + n + "|62000.00"},
                               {"itempiutang", "J" + n + "a|62000.00"},
                               {"giroin", "G" + n + "|True"}});
         }},
        {"one payment deleted on both",
         [](Db &db, Workstation &first, const QString &n) {
             open_documents(db, n);
             ASSERT_EQ(first.run(payment("P" + n, "J" + n + "a", "C" + n, "K" + n, false)),
                       QStringList{"ALL_PROCCESS_OK"});
         },
         [](const QString &n, int) { return "DELETE TRANSAKSI_PIUTANG#P" + n; },
         "DELETE_OK",
         [](const QString &n) { return reply::delete_error + reply::alasan + "Pembayaran P" + n + " " + gone_reason; },
         [](const QString &n) { return opened(n); }},
        {"one cleared giro's payment deleted on both",
         [](Db &db, Workstation &first, const QString &n) {
             open_documents(db, n);
             write_giro(db, giro_of(n), false);
             ASSERT_EQ(first.run(giro_clearing(n)), QStringList{"ALL_PROCCESS_OK"});
         },
         [](const QString &n, int) { return "DELETE TRANSAKSI_PIUTANG#G" + n; },
         "DELETE_OK",
         [](const QString &n) { return reply::delete_error + reply::alasan + "Pembayaran G" + n + " " + gone_reason; },
         [](const QString &n) { return opened(n, {{"giroin", "G" + n + "|False"}}); }},
    };
}

class PaymentsOnTwoWorkstations : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        sql(db(), "insert into level (kode,nama) values (\"SEMUA\",\"semua\")");
        sql(db(), "insert into karyawan (kode,nama,level) values (\"kasir1\",\"Kasir 1\",\"SEMUA\"),"
                  "(\"kasir2\",\"Kasir 2\",\"SEMUA\")");
    }
    void SetUp() override {
        ws[0] = std::make_unique<Workstation>(tdb(), "kasir1");
        ws[1] = std::make_unique<Workstation>(tdb(), "kasir2");
    }
    QString next_run() { return QString::number(++runs_); }

    // Whether the workstation's connection is held up in one statement: on these few
    // rows only a lock another transaction holds keeps a statement running this long.
    static bool waits_for_lock(const Workstation &w) {
        const std::optional<QString> ms = db().scalar(
            "select time_ms from information_schema.processlist where command=\"Query\" and id=" + w.connection_id);
        return ms && ms->toDouble() > 300;
    }

    std::unique_ptr<Workstation> ws[2];
    static inline int runs_ = 0;  // every run has rows of its own, across the tests
};

// The first workstation runs its request up to its commit; there the second sends
// its own and is let run until it waits for a lock the first holds (or has finished);
// then the first commits.
TEST_F(PaymentsOnTwoWorkstations, TheSecondActingBeforeTheFirstCommitsIsRefused) {
    for (const Case &c : cases())
        for (int first : {0, 1}) {
            const int second = 1 - first;
            const QString n = next_run();
            SCOPED_TRACE(std::string(c.name) + ", workstation " + std::to_string(first + 1) + " first, run " +
                         n.toStdString());
            c.setup(db(), *ws[0], n);
            QStringList answers[2];
            std::atomic<bool> second_done = false;
            std::thread other;
            bool held = false;
            ws[first]->executor->before_commit = [&] {
                held = true;
                other = std::thread([&] {
                    answers[second] = ws[second]->run(c.statements(n, second));
                    second_done = true;
                });
                QElapsedTimer t;
                t.start();
                while (!second_done && !waits_for_lock(*ws[second]) && t.elapsed() < 20000) QThread::msleep(2);
                EXPECT_FALSE(second_done) << "the second went through while the first held its rows";
            };
            answers[first] = ws[first]->run(c.statements(n, first));
            if (other.joinable()) other.join();
            EXPECT_TRUE(held);
            EXPECT_EQ(answers[first], QStringList{c.done});
            EXPECT_EQ(answers[second], QStringList{c.refusal(n)});
            EXPECT_EQ(figures(db(), n), c.after(n));
        }
}

// Both workstations let go at the same moment, many times: whichever goes through,
// the other is refused and the figures are those of one action.
TEST_F(PaymentsOnTwoWorkstations, BothAtTheSameMomentGoThroughOnce) {
    for (const Case &c : cases())
        for (int i = 0; i < 20; ++i) {
            const QString n = next_run();
            SCOPED_TRACE(std::string(c.name) + ", run " + n.toStdString());
            c.setup(db(), *ws[0], n);
            QStringList answers[2];
            std::latch start(2);
            std::vector<std::thread> tills;
            for (int w : {0, 1})
                tills.emplace_back([&, w] {
                    const QString statements = c.statements(n, w);
                    start.arrive_and_wait();
                    answers[w] = ws[w]->run(statements);
                });
            for (auto &t : tills) t.join();
            const int through = answers[0] == QStringList{c.done} ? 0 : 1;
            EXPECT_EQ(answers[through], QStringList{c.done}) << answers[0].join("|").toStdString();
            EXPECT_EQ(answers[1 - through], QStringList{c.refusal(n)});
            EXPECT_EQ(figures(db(), n), c.after(n));
        }
}

}  // namespace
