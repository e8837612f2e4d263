// A list read some time ago on this workstation while another workstation on the same
// database deletes a row of it and stores a new one under the freed number, or changes
// the row. The list's delete (the row clicked, Hapus, Yes) acts only on the row the
// list showed: it is refused in words, nothing stored moves, and the list is read
// again so that it shows what is stored now.
#include "backoffice/pelunasan.h"
#include "backoffice/simpan_pembelian.h"
#include "data/page_registry.h"
#include "data/posting_rules.h"
#include "link/cmd_jaga_dokumen.h"
#include "support/baris_daftar.h"
#include "support/dua_koneksi.h"
#include "support/hapus_dan_laporan_kas.h"
#include "support/header_penjualan.h"
#include "support/komputer_lain.h"
#include "support/logged_in_window.h"
#include "support/row_diff.h"
#include "windows/data_window_catalogue.h"

#include "link/cmd_jaga_penjualan.h"
#include "link/executor.h"
#include "pos/u_tambah_penjualan.h"
#include "support/recording_host.h"

#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class HapusDariDaftarLama : public HapusDanLaporanKas<LoggedInWindow> {
protected:
    void SetUp() override {
        HapusDanLaporanKas<LoggedInWindow>::SetUp();
        kosongkan_dokumen();
    }
};

// Every list page of the side menu whose table the program deletes from, from the page
// registry, the list catalogue and the delete rules: a row deleted elsewhere and its number taken by a new row, and a row
// changed elsewhere. The list's delete is refused saying so, nothing moves, and the
// list then shows the stored row.
TEST_F(HapusDariDaftarLama, EveryListRefusesToDeleteARowThatIsNoLongerWhatItShowed) {
    start_as("MASTER");
    KomputerLain other(tdb(), "MASTER");
    isi_induk();
    int n = 0, pages = 0;
    for (const DaftarHapus &daftar : daftar_yang_menghapus()) {
        const PageEntry &p = daftar.page;
        const QString &table = daftar.table;
        const Baris &b = daftar.baris;
        ++pages;
        for (const bool number_taken : {true, false}) {
            const QString code = QString("HB%1").arg(++n, 2, 10, QChar('0'));
            SCOPED_TRACE(p.page_id.toStdString() + " " + code.toStdString() +
                         (number_taken ? ": deleted, number taken" : ": changed"));
            const QString row = "insert into " + table + " " + b.insert;
            exec(row.arg(sql_value(code), "'10000'"));
            read_list(p.page_id, b.key, code);
            const QString shown = listed_value(p.page_id, b.key, code, b.column);

            // Another workstation: the row goes and a new one takes its number, or the row
            // is changed.
            if (number_taken) {
                exec("delete from " + table + " where " + b.key + "=" + sql_value(code));
                exec(row.arg(sql_value(code), "'3000'"));
            } else {
                exec("update " + table + " set " + b.column + "='3000' where " + b.key + "=" + sql_value(code));
            }
            const QStringList before = semua_baris(db());
            // The list still shows the row as it was read.
            ASSERT_EQ(listed_value(p.page_id, b.key, code, b.column), shown);

            const QStringList said = delete_from(p.page_id, code, b.key);
            EXPECT_TRUE(said.contains("Hapus Data Error\n" + pesan_baris_diubah(table, code))) << said.join(" / ").toStdString();
            EXPECT_EQ(row_diff(before, semua_baris(db())), QStringList{});
            // Read again: it shows what is stored now.
            EXPECT_TRUE(QTest::qWaitFor([&] { return listed_value(p.page_id, b.key, code, b.column) != shown; }, 60000));
            EXPECT_EQ(Money::parse_or_zero(listed_value(p.page_id, b.key, code, b.column)), Money::from_int(3000));
        }
        // A row as its list shows it is deleted: the guard compares every column a list
        // reads in the form the list holds it.
        const QString code = QString("HB%1").arg(++n, 2, 10, QChar('0'));
        SCOPED_TRACE(p.page_id.toStdString() + " " + code.toStdString() + ": as listed");
        exec(("insert into " + table + " " + b.insert).arg(sql_value(code), "'10000'"));
        read_list(p.page_id, b.key, code);
        const QStringList said = delete_from(p.page_id, code, b.key);
        for (const QString &m : said) EXPECT_FALSE(m.contains("Error")) << m.toStdString();
        EXPECT_EQ(rows("select count(*) from " + table + " where " + b.key + "=" + sql_value(code)), QStringList{"0"});
    }
    EXPECT_GT(pages, 0);
}

// Sales deleted on another workstation while this list still shows them: Edit says the
// sale is gone, opens no sales form and the list is read again; Hapus says so too and
// the list drops the row.
TEST_F(HapusDariDaftarLama, ASaleDeletedElsewhereIsDroppedFromTheListAndEditSaysItIsGone) {
    start_as("MASTER");
    KomputerLain other(tdb(), "MASTER");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    exec("insert into penjualan (kode,tanggal,pelanggan,jumlah,jenis,operator) values "
         "('J7','" + today + "','UMUM',5000,'PENJUALAN TOKO','MASTER'),('J8','" + today +
         "','UMUM',6000,'PENJUALAN TOKO','MASTER')");
    const QString page_id = "f_transaksi_penjualan_toko";
    read_list(page_id, "kode", "J7");
    ASSERT_TRUE(list_shows(page_id, "kode", "J8"));

    ASSERT_EQ(other.send("DELETE PENJUALAN_BARANG_ANGSUR#J8"), QStringList{"DELETE_OK"});
    MemTable *t = view_dataset(page_id);
    auto *grid = control<PageGrid>("dbgrid_", page_id);
    int row = -1;
    for (int r = 0; r < t->row_count(); ++r)
        if (t->text(r, t->field_index("kode")) == "J8") row = r;
    ASSERT_GE(row, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    ASSERT_EQ(t->text(t->current_row(), t->field_index("kode")), "J8");
    bool opened = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *f = qobject_cast<Tf_tambah_penjualan *>(QApplication::activeModalWidget())) {
            opened = true;
            f->close();
        }
    });
    watch.start(10);
    messages.clear();
    click(control<QWidget>("bedit_", page_id));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty() && !list_shows(page_id, "kode", "J8"); }, 60000));
    EXPECT_EQ(messages, QStringList{pesan_baris_dihapus("penjualan", "J8")});
    EXPECT_FALSE(opened);
    watch.stop();

    // J7 goes on the other workstation after the list was read again.
    ASSERT_TRUE(list_shows(page_id, "kode", "J7"));
    ASSERT_EQ(other.send("DELETE PENJUALAN_BARANG_ANGSUR#J7"), QStringList{"DELETE_OK"});
    const QStringList said = delete_from(page_id, "J7");
    EXPECT_TRUE(said.contains("Hapus Data Error\n" + pesan_penjualan_dihapus("J7"))) << said.join(" / ").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list_shows(page_id, "kode", "J7"); }, 60000));
}

// The program's save of a new expense, as its editor posts it.
QString expense_save(const QString &code, const QString &amount) {
    PostRow row{"tpengeluaran", true, {}};
    for (const auto &[name, value] : QList<QPair<QString, QString>>{
             {"kode", code}, {"tanggal", QDate::currentDate().toString("yyyy-MM-dd")}, {"kd_biaya", "LST"},
             {"kode_kas", "KP"}, {"jumlah", amount}, {"keterangan", "listrik"}})
        row.fields << RowField{name, name == "tanggal" ? RowFieldKind::Date : RowFieldKind::Data, value, {}};
    const auto req = build_post_request(row, {"MASTER", QDate::currentDate(), QTime(9, 0)});
    EXPECT_TRUE(req.has_value());
    return req ? req->statements() : QString();
}

// The payment form's save of a payment of one invoice of customer C1 into KP.
QString payment_save(const QString &code, const QString &invoice, int amount) {
    Pembayaran p;
    p.kode = code;
    p.tanggal = QDate::currentDate().toString("yyyy-MM-dd");
    p.mitra = "C1";
    p.kode_kas = "KP";
    p.operator_ = "MASTER";
    p.total = Money::from_int(amount);
    p.baris.push_back({invoice, "2026-12-01", Money::from_int(62000), Money(), Money::from_int(amount)});
    return batch_pembayaran(p).join(";");
}

// A till's cash sale of one item at 15,000, stored at the clock's second given, as the
// sales form sends it.
QString sale_save(const QString &code, const QString &item, const QString &name, const QDateTime &at) {
    HeaderPenjualan h = header_tunai(code);
    h.tanggal = at.date();
    h.sekarang = at;
    const Penjualan p = penjualan_satu_baris(item, name, "15,000", "10000");
    return teks_request(batch_penjualan(h, p, hitung_total(p), {}).perintah);
}

QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

// An expense, a payment, a purchase or a sale deleted on another workstation, whose
// number then went to a new one there: of another amount, or matching it in every
// column its list reads but paying another invoice or buying or selling another item
// (a sale rung in the same second). The stale list's delete leaves the new document,
// the invoices, the stock, the cash and the profit rows as they are, and says why;
// read again, the list deletes the new document, once.
TEST_F(HapusDariDaftarLama, TheNewDocumentUnderAFreedNumberIsNotDeletedFromAStaleList) {
    start_as("MASTER");
    KomputerLain other(tdb(), "MASTER");
    isi_induk();
    for (const char *t : {"labarugi", "request_faktur_penjualan", "historipoint"}) exec(QString("delete from ") + t);
    exec("update pelanggan set saldo_piutang=124000 where kode='C1'");
    exec("insert into penjualan (kode,tanggal,pelanggan,jt,jumlah,piutang,lunas,jenis) values "
         "('J1','2026-12-01','C1',30,62000,62000,'False','PENJUALAN TOKO'),"
         "('J2','2026-12-01','C1',30,62000,62000,'False','PENJUALAN TOKO')");
    exec("delete from barang");
    exec("insert into barang (kode,nama,satuan,isi,hpp,toko,jenis) values "
         "('R01','BARANG R01','PCS',1,10000,5,'BARANG'),('R04','BARANG R04','PCS',1,10000,5,'BARANG')");
    // In no order of the server's.
    const auto figures = [this] {
        return sorted(rows("select concat(kode,'=',saldo) from kas union all "
                           "select concat(kode,'=',saldo_piutang) from pelanggan union all "
                           "select concat(kode,'=',piutang,'/',lunas) from penjualan union all "
                           "select concat(kode,'=',toko) from barang union all "
                           "select concat(kode,'=',jumlah) from pengeluaran union all "
                           "select concat(kode,'=',jumlah) from piutang union all "
                           "select concat(kode,'>',kode_piutang,'=',jumlah) from itempiutang union all "
                           "select concat(kode,'=',jumlah) from pembelian union all "
                           "select concat(kode,'>',kode_barang,'=',qty) from itempembelian union all "
                           "select concat(kode,'=',jumlah,'@',jam) from penjualan where jam is not null union all "
                           "select concat(kode,'>',kode_barang,'=',qty,'/',subtotal) from itempenjualan union all "
                           "select concat(kode,'>',kode_barang,'=',labarugi) from labarugi"));
    };
    const QStringList before = figures();
    ASSERT_EQ(before, sorted({"KP=100000.00", "BANK=0.00", "C1=124000.00", "J1=62000.00/False", "J2=62000.00/False",
                              "R01=5.00", "R04=5.00"}));
    const QStringList unmoved = {"BANK=0.00", "R01=5.00"};
    // Both sales are rung in one second of today's clock.
    const QTime now = QTime::currentTime();
    const QDateTime rung(QDate::currentDate(), QTime(now.hour(), now.minute(), now.second()));
    const QString jam = rung.toString("hh:mm:ss");
    struct Case {
        const char *name, *page, *memtable, *table, *code;
        QString first, second;  // the document saved first, and the one under its number after its delete
        bool same_row;          // the second matches the first in every column the list reads
        QStringList after;      // the figures that move with only the second one stored
    };
    const Case cases[] = {
        {"expense of 10,000 then of 3,000", "f_transaksi_pengeluaran", "tpengeluaran", "pengeluaran", "PG-L1",
         expense_save("PG-L1", "10000"), expense_save("PG-L1", "3000"), false,
         {"KP=97000.00", "C1=124000.00", "J1=62000.00/False", "J2=62000.00/False", "R04=5.00", "PG-L1=3000.00"}},
        {"payment of 10,000 on J1 then of 12,000 on J2", "f_transaksi_piutang", "tpiutang", "piutang", "BP-L1",
         payment_save("BP-L1", "J1", 10000), payment_save("BP-L1", "J2", 12000), false,
         {"KP=112000.00", "C1=112000.00", "J1=62000.00/False", "J2=50000.00/False", "R04=5.00", "BP-L1=12000.00",
          "BP-L1>J2=12000.00"}},
        {"payment of 10,000 on J1 then of 10,000 on J2", "f_transaksi_piutang", "tpiutang", "piutang", "BP-L2",
         payment_save("BP-L2", "J1", 10000), payment_save("BP-L2", "J2", 10000), true,
         {"KP=110000.00", "C1=114000.00", "J1=62000.00/False", "J2=52000.00/False", "R04=5.00", "BP-L2=10000.00",
          "BP-L2>J2=10000.00"}},
        {"purchase of R01 for 10,000 then of R04 for 10,000", "f_transaksi_pembelian", "tpembelian", "pembelian",
         "PB-L2", simpan_pembelian_tunai("PB-L2", "R01", "BARANG R01", 1, 10000),
         simpan_pembelian_tunai("PB-L2", "R04", "BARANG R04", 1, 10000), true,
         {"KP=90000.00", "C1=124000.00", "J1=62000.00/False", "J2=62000.00/False", "R04=6.00", "PB-L2=10000.00",
          "PB-L2>R04=1.00"}},
        {"sale of R01 for 15,000 then of R04 for 15,000 in the same second", "f_transaksi_penjualan_toko",
         "tpenjualantoko", "penjualan", "JL-S1", sale_save("JL-S1", "R01", "BARANG R01", rung),
         sale_save("JL-S1", "R04", "BARANG R04", rung), true,
         {"KP=115000.00", "C1=124000.00", "J1=62000.00/False", "J2=62000.00/False", "R04=4.00", "JL-S1=0.00/True",
          "JL-S1=15000.00@" + jam, "JL-S1>R04=1.00/15000.00", "JL-S1>R04=5000.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList after = sorted(unmoved + c.after);
        ASSERT_EQ(other.send(c.first).value(0), "ALL_PROCCESS_OK");
        read_list(c.page, "kode", c.code);
        // The row's columns the list reads, but the digest of its lines, as stored.
        QString row;
        QStringList listed;
        if (c.same_row) {
            MemTable *t = view_dataset(c.page);
            QStringList columns;
            for (int f = 0; f < t->field_count(); ++f)
                if (t->field(f).name != "isi_baris") columns << t->field(f).name;
            row = "select concat_ws('|'," + columns.join(',') + ") from " + c.table +
                  " where kode=" + sql_value(c.code);
            listed = rows(row);
        }

        // The other workstation deletes it from its own list and saves the next
        // document, which gets the freed number.
        ASSERT_EQ(other.send(build_delete_request(other.list_row(c.memtable, c.table, c.code)).statement),
                  QStringList{"DELETE_OK"});
        ASSERT_EQ(figures(), before);
        ASSERT_EQ(other.send(c.second).value(0), "ALL_PROCCESS_OK");
        ASSERT_EQ(figures(), after);
        if (c.same_row) ASSERT_EQ(rows(row), listed) << "the new document matches the deleted one in every column";

        const QStringList said = delete_from(c.page, c.code);
        EXPECT_TRUE(said.contains("Hapus Data Error\n" + pesan_baris_diubah(c.table, c.code)))
            << said.join(" / ").toStdString();
        EXPECT_EQ(figures(), after);

        // Read again, the list deletes the new document, once.
        reload_list(c.page);
        const QStringList said_again = delete_from(c.page, c.code);
        for (const QString &m : said_again) EXPECT_FALSE(m.contains("Error")) << m.toStdString();
        EXPECT_EQ(figures(), before);
        EXPECT_FALSE(list_shows(c.page, "kode", c.code));
    }
}

// An executor that hands control to the test just before it commits.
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

// A credit sale deleted from its list at the moment another workstation takes a payment
// on it: the payment is in, the sale stays, and the person is told why in words.
TEST_F(HapusDariDaftarLama, ASaleDeletedWhileAPaymentIsTakenOnItIsRefusedInWords) {
    start_as("MASTER");
    exec("insert into kas (kode,nama,saldo) values ('KP','KAS',100000)");
    exec("insert into pelanggan (kode,nama,saldo_piutang) values ('C1','PELANGGAN',62000)");
    exec("insert into penjualan (kode,tanggal,pelanggan,jt,jumlah,piutang,lunas,jenis,operator) values "
         "('J3','" + QDate::currentDate().toString("yyyy-MM-dd") + "','C1',30,62000,62000,'False','PENJUALAN TOKO','MASTER')");
    const QString page_id = "f_transaksi_penjualan_toko";
    read_list(page_id, "kode", "J3");

    auto conn = tdb().connect();
    RecordingHost host;
    HeldExecutor other(*conn, host);
    std::atomic<bool> held{false}, go{false};
    other.before_commit = [&] {
        held = true;
        while (!go) QThread::msleep(1);
    };
    // The payment holds the sale's row until it commits.
    std::thread payment([&] {
        other.handle_sql_select_in(request(payment_save("BP-J3", "J3", 10000), {}, reply::kode_langsung, "MASTER"));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.load(); }, 60000));
    // Let go once the list's delete waits for the sale.
    std::thread release([&] {
        auto watcher = tdb().connect();
        EXPECT_TRUE(tunggu_sampai([&] { return sibuk_di_server(*watcher) > 0; }));
        go = true;
    });
    const QStringList said = delete_from(page_id, "J3");
    release.join();
    payment.join();
    EXPECT_EQ(host.contents(), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_TRUE(said.contains("Hapus Data Error\n" + pesan_baris_diubah("penjualan", "J3"))) << said.join(" / ").toStdString();
    EXPECT_EQ(rows("select concat(kode,'=',piutang) from penjualan union all select concat(kode,'=',saldo) from kas "
                   "union all select concat(kode_piutang,'=',jumlah) from itempiutang"),
              QStringList({"J3=52000.00", "KP=110000.00", "J3=10000.00"}));
}

}  // namespace
