// Two tills on one database, each with its own connection and executor, working on
// one sale or one buyer at the same moment: a sale deleted on both, two credit sales
// against one limit, a reopened sale saved on both or saved after the other deleted
// it. Each race is run with one till held between its reading and its writing while
// the other acts (both ways round), and from two threads at once many times; every
// figure afterwards is what one action alone gives, and the other till is told why.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "link/cmd_jaga_penjualan.h"
#include "link/executor.h"
#include "link/posting.h"
#include "link/posting_fixture.h"
#include "pos/save/batch_penjualan.h"
#include "print_qstring.h"
#include "support/dua_koneksi.h"
#include "support/header_penjualan.h"
#include "support/recording_host.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

// One till: its own connection and executor, sending as the shop's own user.
struct Kasir {
    explicit Kasir(const TestDatabase &t) : conn(t.connect()), exec(*conn, host) {}
    QStringList kirim(const QString &statements) {
        host.clear();
        exec.handle_sql_select_in(request(statements, {}, reply::kode_langsung, "boss"));
        return host.contents();
    }
    std::unique_ptr<Db> conn;
    RecordingHost host;
    Executor exec;
};

// Holds a till inside its request at the statement "update jeda ...", which waits for a
// row another connection keeps locked until lepas().
class Jeda {
public:
    explicit Jeda(const TestDatabase &t) : holder_(t.connect()) {
        EXPECT_TRUE(holder_->exec("start transaction"));
        EXPECT_TRUE(holder_->exec("update jeda set n=n+1 where id=1"));
    }
    ~Jeda() { lepas(); }
    void lepas() {
        if (std::exchange(held_, false)) holder_->exec("rollback");
    }
    static QString perintah() { return QStringLiteral("update jeda set n=n+1 where id=1;"); }
    // The batch with the pause put after its statement that begins with word.
    static QStringList sesudah(QStringList batch, const QString &word) {
        for (qsizetype i = 0; i < batch.size(); ++i)
            if (batch[i].startsWith(word)) {
                batch.insert(i + 1, perintah());
                return batch;
            }
        ADD_FAILURE() << "no " << word.toStdString() << " in the batch";
        return batch;
    }

private:
    std::unique_ptr<Db> holder_;
    bool held_ = true;
};

// Holds the first till that reaches the posting engine at its first statement (the
// delete word has read and locked the sale by then) until lepas().
class TahanPembalikan {
public:
    TahanPembalikan() {
        posting_statement_observer = [this](const QString &) {
            if (tertahan() || lepas_) return;
            tertahan_ = true;
            while (!lepas_) QThread::msleep(1);
        };
    }
    ~TahanPembalikan() {
        lepas();
        posting_statement_observer = nullptr;
    }
    bool tertahan() const { return tertahan_; }
    void lepas() { lepas_ = true; }

private:
    std::atomic<bool> tertahan_{false}, lepas_{false};
};

// The first till runs `pertama` and is held in it (by a Jeda, or by the observer of the
// posting engine) while the second runs `kedua`, which must then wait for the first's
// locks; the first is let go once the second waits. Both replies come back.
struct DuaBalasan {
    QStringList pertama, kedua;
};

DuaBalasan bergantian(Db &pengamat, Kasir &satu, Kasir &dua, const QString &pertama, const QString &kedua,
                      const std::function<void()> &lepas, const std::function<bool()> &tertahan) {
    DuaBalasan b;
    std::thread t1([&] { b.pertama = satu.kirim(pertama); });
    EXPECT_TRUE(tunggu_sampai(tertahan)) << "the first till was never held";
    // The second till acts between the first's reading and its writing: it waits.
    const int sudah = sibuk_di_server(pengamat);
    std::thread t2([&] { b.kedua = dua.kirim(kedua); });
    EXPECT_TRUE(tunggu_sampai([&] { return sibuk_di_server(pengamat) > sudah; }))
        << "the second till did not wait for the first";
    lepas();
    t1.join();
    t2.join();
    return b;
}

QString teks(const QStringList &perintah) { return teks_request(perintah); }

class DuaKasirPenjualan : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        Db &d = db();
        write_masters(d);
        sql(d, "insert into level (kode,nama) values (\"SEMUA\",\"semua\")");
        sql(d, "insert into karyawan (kode,nama,level) values (\"boss\",\"Boss\",\"SEMUA\")");
        sql(d, "insert into pelanggan (kode,nama,max_piutang,saldo_piutang) values (\"C2\",\"PELANGGAN 2\",100000,0)");
        sql(d, "create table jeda (id int primary key, n int) engine=InnoDB");
        sql(d, "insert into jeda values (1,0)");
    }
    void TearDown() override { posting_statement_observer = nullptr; }

    static QString value(const QString &statement) { return db().scalar(statement).value_or("<none>"); }

    // A sale as the sales form stores it: cash into K1, or on credit to buyer for a week.
    static HeaderPenjualan header(const QString &kode, const QString &pembeli = {}) {
        HeaderPenjualan h = header_tunai(kode, "PENJUALAN TOKO", "Boss");
        h.kode_kas = "K1";
        if (!pembeli.isEmpty()) {
            h.bayar = "1 Minggu";
            h.pelanggan = pembeli;
        }
        return h;
    }
    // Lines of items at a price each, one piece of each.
    static Penjualan baris(const std::vector<std::pair<QString, QString>> &barang) {
        Penjualan p;
        int r = 0;
        for (const auto &[kode, harga] : barang) {
            BarisJual &b = p.baris[size_t(++r)];
            b.kode_barang = kode;
            b.satuan = "PCS";
            b.isi = "1";
            b.hpp = "1000";
            b.jenis = "BARANG";
            b.lokasistok = "toko";
            ketik_di_baris(b, k_nama, "ITEM " + kode);
            ketik_di_baris(b, k_qty, "1");
            ketik_di_baris(b, k_harga, harga);
            EXPECT_TRUE(hitung_baris(b, p));
        }
        p.jumlah_baris = r;
        return p;
    }
    static QStringList batch(const HeaderPenjualan &h, const Penjualan &p) {
        return batch_penjualan(h, p, hitung_total(p), {}).perintah;
    }
    // The sale reopened under its own code as loaded with mark versi, its lines replaced.
    static QStringList simpan_ulang(const QString &kode, const QString &versi,
                                    const std::vector<std::pair<QString, QString>> &barang) {
        HeaderPenjualan h = header(kode);
        h.flag_kode_baru = false;
        h.kode_penjualan_lama = kode;
        h.versi_lama = versi;
        return batch(h, baris(barang));
    }
    static QString versi(Kasir &k, const QString &kode) {
        const QStringList r = k.kirim(perintah_versi_penjualan(kode));
        EXPECT_FALSE(r.isEmpty());
        return r.value(0).startsWith(reply::custom_ok) ? r.value(0).mid(reply::custom_ok.size()) : QString();
    }
    static void bersihkan() {
        for (const char *t : {"penjualan", "itempenjualan", "labarugi", "histori", "historipoint"})
            sql(db(), QString("delete from ") + t + " where 1");
    }
};

// ---- a sale deleted on both tills ----------------------------------------------------

// Every figure of the shop, bar the history of deletions, as before the sale was written.
void sama_seperti_sebelum_penjualan(Db &db, const Snapshot &sebelum) {
    EXPECT_EQ(snapshot_difference(sebelum, take_snapshot(db)), "");
}

TEST_F(DuaKasirPenjualan, ASaleDeletedOnBothTillsIsTakenBackOnceAndTheSecondIsToldItIsGone) {
    // A member's credit sale with points and a cash sale, each deleted on both tills;
    // each till is the one held once.
    const std::vector<SaleDoc> sales = {
        {.code = "HD-1", .customer = kartu_contoh(), .member = true, .jt = "30", .total = "4500", .credit = "4500",
         .points = "3", .lines = {{.item = "A", .qty = "2"}, {.item = "B", .qty = "1"}}},
        {.code = "HD-2", .total = "3000", .lines = {{.item = "A", .qty = "2"}}},
    };
    Kasir satu(tdb()), dua(tdb());
    for (const SaleDoc &s : sales)
        for (int giliran = 0; giliran < 2; ++giliran) {
            SCOPED_TRACE(s.code.toStdString() + (giliran ? " till 2 held" : " till 1 held"));
            Kasir &ditahan = giliran ? dua : satu;
            Kasir &lain = giliran ? satu : dua;
            const Snapshot sebelum = take_snapshot(db());
            write_sale(db(), s);
            TahanPembalikan tahan;
            const QString word = "DELETE PENJUALAN_BARANG#" + s.code;
            const DuaBalasan b = bergantian(db(), ditahan, lain, word, word, [&] { tahan.lepas(); },
                                            [&] { return tahan.tertahan(); });
            EXPECT_EQ(b.pertama, QStringList{"DELETE_OK"});
            EXPECT_EQ(b.kedua, QStringList{"DELETE_ERROR#ALASAN#Penjualan " + s.code + " sudah dihapus di komputer lain"});
            sama_seperti_sebelum_penjualan(db(), sebelum);
        }
}

TEST_F(DuaKasirPenjualan, ASaleDeletedOnBothTillsAtOnceManyTimesIsTakenBackOnce) {
    Kasir satu(tdb()), dua(tdb());
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        const Snapshot sebelum = take_snapshot(db());
        const QString kode = QString("HB-%1").arg(i);
        write_sale(db(), {.code = kode, .customer = "C1", .jt = i % 2 ? "30" : "0", .total = "4500",
                          .credit = i % 2 ? "4500" : "0", .lines = {{.item = "A", .qty = "1"}, {.item = "B", .qty = "2"}}});
        std::atomic<int> siap{0};
        QStringList balasan[2];
        std::vector<std::thread> t;
        for (int k = 0; k < 2; ++k)
            t.emplace_back([&, k] {
                Kasir &kasir = k ? dua : satu;
                ++siap;
                while (siap < 2) std::this_thread::yield();
                balasan[k] = kasir.kirim("DELETE PENJUALAN_BARANG#" + kode);
            });
        for (auto &th : t) th.join();
        const QStringList ok{"DELETE_OK"};
        const QStringList gone{"DELETE_ERROR#ALASAN#Penjualan " + kode + " sudah dihapus di komputer lain"};
        EXPECT_TRUE((balasan[0] == ok && balasan[1] == gone) || (balasan[0] == gone && balasan[1] == ok))
            << balasan[0].join("|").toStdString() << " / " << balasan[1].join("|").toStdString();
        sama_seperti_sebelum_penjualan(db(), sebelum);
    }
}

// ---- two credit sales against one limit -----------------------------------------------

TEST_F(DuaKasirPenjualan, TwoCreditSalesPastTheLimitStoreOnlyTheFirstWhicheverTillItIs) {
    Kasir satu(tdb()), dua(tdb());
    const QString refused = reply::sql_error + "SALDO PIUTANG PELANGGAN MELEBIHI SETINGAN";
    for (int giliran = 0; giliran < 2; ++giliran) {
        SCOPED_TRACE(giliran ? "till 2 held" : "till 1 held");
        bersihkan();
        sql(db(), "update pelanggan set saldo_piutang=0 where kode=\"C2\"");
        const QString stok = value("select toko from barang where kode=\"A\"");
        const QString a = QString("KR-A%1").arg(giliran), bkode = QString("KR-B%1").arg(giliran);
        const QStringList held = Jeda::sesudah(batch(header(a, "C2"), baris({{"A", "62,000"}})),
                                               jaga_words::cek_batas_piutang);
        const QStringList other = batch(header(bkode, "C2"), baris({{"A", "62,000"}}));
        Jeda jeda(tdb());
        Kasir &ditahan = giliran ? dua : satu;
        Kasir &lain = giliran ? satu : dua;
        const DuaBalasan b = bergantian(db(), ditahan, lain, teks(held), teks(other), [&] { jeda.lepas(); },
                                        [&] { return sibuk_di_server(db()) >= 1; });
        EXPECT_EQ(b.pertama, QStringList{"ALL_PROCCESS_OK"});
        EXPECT_EQ(b.kedua, QStringList{refused});
        EXPECT_EQ(value("select saldo_piutang from pelanggan where kode=\"C2\""), "62000.00");
        EXPECT_EQ(value("select group_concat(kode) from penjualan"), a);
        EXPECT_EQ(value("select count(*) from itempenjualan where kode=" + sql_value(bkode)), "0");
        EXPECT_EQ(value("select toko from barang where kode=\"A\"").toDouble(), stok.toDouble() - 1);
    }

    // Alone, a sale within the limit passes and one past it is refused the same way.
    bersihkan();
    sql(db(), "update pelanggan set saldo_piutang=38000 where kode=\"C2\"");
    EXPECT_EQ(satu.kirim(teks(batch(header("KR-PAS", "C2"), baris({{"A", "62,000"}})))),
              QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(dua.kirim(teks(batch(header("KR-LEBIH", "C2"), baris({{"A", "0.01"}})))), QStringList{refused});
    EXPECT_EQ(value("select saldo_piutang from pelanggan where kode=\"C2\""), "100000.00");
}

TEST_F(DuaKasirPenjualan, TwoCreditSalesPastTheLimitAtOnceManyTimesStoreOne) {
    Kasir satu(tdb()), dua(tdb());
    const QString refused = reply::sql_error + "SALDO PIUTANG PELANGGAN MELEBIHI SETINGAN";
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        bersihkan();
        sql(db(), "update pelanggan set saldo_piutang=0 where kode=\"C2\"");
        std::atomic<int> siap{0};
        QStringList balasan[2];
        std::vector<std::thread> t;
        for (int k = 0; k < 2; ++k)
            t.emplace_back([&, k] {
                const QString kirim = teks(batch(header(QString("KB-%1-%2").arg(i).arg(k), "C2"),
                                                 baris({{"A", "62,000"}})));
                ++siap;
                while (siap < 2) std::this_thread::yield();
                balasan[k] = (k ? dua : satu).kirim(kirim);
            });
        for (auto &th : t) th.join();
        const QStringList ok{"ALL_PROCCESS_OK"}, no{refused};
        EXPECT_TRUE((balasan[0] == ok && balasan[1] == no) || (balasan[0] == no && balasan[1] == ok))
            << balasan[0].join("|").toStdString() << " / " << balasan[1].join("|").toStdString();
        EXPECT_EQ(value("select saldo_piutang from pelanggan where kode=\"C2\""), "62000.00");
        EXPECT_EQ(value("select count(*) from penjualan"), "1");
    }
}

// ---- a reopened sale saved on both tills ---------------------------------------------------

TEST_F(DuaKasirPenjualan, AReopenedSaleSavedOnBothKeepsTheFirstAndRefusesTheSecondUntilReopened) {
    Kasir satu(tdb()), dua(tdb());
    for (int giliran = 0; giliran < 2; ++giliran) {
        SCOPED_TRACE(giliran ? "till 2 held" : "till 1 held");
        bersihkan();
        const QString kode = QString("RO-%1").arg(giliran);
        ASSERT_EQ(satu.kirim(teks(batch(header(kode), baris({{"A", "1,000"}})))), QStringList{"ALL_PROCCESS_OK"});
        const QString stok_a = value("select toko from barang where kode=\"A\"");
        const QString stok_b = value("select toko from barang where kode=\"B\"");
        const QString stok_p = value("select toko from barang where kode=\"P\"");
        const QString kas = value("select saldo from kas where kode=\"K1\"");
        // Both tills reopen the sale; each adds a line of its own.
        const QString v1 = versi(satu, kode), v2 = versi(dua, kode);
        ASSERT_FALSE(v1.isEmpty());
        ASSERT_EQ(v1, v2);
        Kasir &ditahan = giliran ? dua : satu;
        Kasir &lain = giliran ? satu : dua;
        const QStringList held = Jeda::sesudah(simpan_ulang(kode, v1, {{"A", "1,000"}, {"B", "2,000"}}),
                                               "DELETE PENJUALAN_BARANG_WITHOUT_AKSES#");
        const QStringList other = simpan_ulang(kode, v2, {{"A", "1,000"}, {"P", "500"}});
        Jeda jeda(tdb());
        const DuaBalasan b = bergantian(db(), ditahan, lain, teks(held), teks(other), [&] { jeda.lepas(); },
                                        [&] { return sibuk_di_server(db()) >= 1; });
        EXPECT_EQ(b.pertama, QStringList{"ALL_PROCCESS_OK"});
        EXPECT_EQ(b.kedua, QStringList{reply::sql_error + "Penjualan " + kode +
                                       " sudah diubah di komputer lain setelah dibuka di sini, buka lagi "
                                       "penjualan ini untuk melihat perubahannya"});
        EXPECT_EQ(value("select group_concat(kode_barang order by nourut) from itempenjualan where kode=" +
                        sql_value(kode)),
                  "A,B");
        EXPECT_EQ(value("select operator from penjualan where kode=" + sql_value(kode)), "Boss");
        EXPECT_EQ(value("select toko from barang where kode=\"A\""), stok_a);
        EXPECT_EQ(value("select toko from barang where kode=\"B\"").toDouble(), stok_b.toDouble() - 1);
        EXPECT_EQ(value("select toko from barang where kode=\"P\""), stok_p);
        EXPECT_EQ(value("select saldo from kas where kode=\"K1\"").toDouble(), kas.toDouble() + 2000);

        // Reopened, the refused till's change is stored over the first's.
        const QStringList lagi = simpan_ulang(kode, versi(lain, kode), {{"A", "1,000"}, {"B", "2,000"}, {"P", "500"}});
        EXPECT_EQ(lain.kirim(teks(lagi)), QStringList{"ALL_PROCCESS_OK"});
        EXPECT_EQ(value("select group_concat(kode_barang order by nourut) from itempenjualan where kode=" +
                        sql_value(kode)),
                  "A,B,P");
        EXPECT_EQ(value("select toko from barang where kode=\"P\"").toDouble(), stok_p.toDouble() - 1);
        EXPECT_EQ(value("select saldo from kas where kode=\"K1\"").toDouble(), kas.toDouble() + 2500);
    }
}

// A reopened sale whose mark could not be read when it was opened is not saved over
// what is stored: it is refused as changed, and stored once reopened with its mark.
TEST_F(DuaKasirPenjualan, AReopenedSaleWithoutItsMarkIsRefusedAsChanged) {
    Kasir satu(tdb());
    bersihkan();
    ASSERT_EQ(satu.kirim(teks(batch(header("RM-1"), baris({{"A", "1,000"}})))), QStringList{"ALL_PROCCESS_OK"});
    const QString kas = value("select saldo from kas where kode=\"K1\"");
    EXPECT_EQ(satu.kirim(teks(simpan_ulang("RM-1", "", {{"A", "1,000"}, {"B", "2,000"}}))),
              QStringList{reply::sql_error + "Penjualan RM-1 sudah diubah di komputer lain setelah dibuka di sini, buka "
                                             "lagi penjualan ini untuk melihat perubahannya"});
    EXPECT_EQ(value("select group_concat(kode_barang order by nourut) from itempenjualan where kode=\"RM-1\""), "A");
    EXPECT_EQ(value("select saldo from kas where kode=\"K1\""), kas);
    EXPECT_EQ(satu.kirim(teks(simpan_ulang("RM-1", versi(satu, "RM-1"), {{"A", "1,000"}, {"B", "2,000"}}))),
              QStringList{"ALL_PROCCESS_OK"});
}

TEST_F(DuaKasirPenjualan, AReopenedSaleSavedOnBothAtOnceManyTimesStoresOneVersionWhole) {
    Kasir satu(tdb()), dua(tdb());
    const std::vector<std::pair<QString, QString>> versi_satu = {{"A", "1,000"}, {"B", "2,000"}};
    const std::vector<std::pair<QString, QString>> versi_dua = {{"A", "1,000"}, {"P", "500"}};
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        bersihkan();
        const QString kode = QString("RB-%1").arg(i);
        ASSERT_EQ(satu.kirim(teks(batch(header(kode), baris({{"A", "1,000"}})))), QStringList{"ALL_PROCCESS_OK"});
        const double kas = value("select saldo from kas where kode=\"K1\"").toDouble();
        const QString v = versi(satu, kode);
        std::atomic<int> siap{0};
        QStringList balasan[2];
        std::vector<std::thread> t;
        for (int k = 0; k < 2; ++k)
            t.emplace_back([&, k] {
                const QString kirim = teks(simpan_ulang(kode, v, k ? versi_dua : versi_satu));
                ++siap;
                while (siap < 2) std::this_thread::yield();
                balasan[k] = (k ? dua : satu).kirim(kirim);
            });
        for (auto &th : t) th.join();
        const QStringList ok{"ALL_PROCCESS_OK"};
        ASSERT_TRUE((balasan[0] == ok) != (balasan[1] == ok))
            << balasan[0].join("|").toStdString() << " / " << balasan[1].join("|").toStdString();
        const int menang = balasan[0] == ok ? 0 : 1;
        EXPECT_TRUE(balasan[1 - menang].value(0).contains("sudah diubah di komputer lain"));
        EXPECT_EQ(value("select group_concat(kode_barang order by nourut) from itempenjualan where kode=" +
                        sql_value(kode)),
                  menang ? "A,P" : "A,B");
        EXPECT_EQ(value("select saldo from kas where kode=\"K1\"").toDouble(), kas + (menang ? 500 : 2000));
    }
}

// ---- a reopened sale saved after the other till deleted it -------------------------------

TEST_F(DuaKasirPenjualan, AReopenedSaleSavedAfterTheOtherDeletedItIsRefusedAndNothingIsStored) {
    Kasir satu(tdb()), dua(tdb());
    bersihkan();
    const Snapshot sebelum = take_snapshot(db());
    ASSERT_EQ(satu.kirim(teks(batch(header("RD-1"), baris({{"A", "1,000"}})))), QStringList{"ALL_PROCCESS_OK"});
    const QString v = versi(satu, "RD-1");

    // Till 2's delete is held in its reversal while till 1 saves its reopened version.
    TahanPembalikan tahan;
    const DuaBalasan b = bergantian(db(), dua, satu, "DELETE PENJUALAN_BARANG#RD-1",
                                    teks(simpan_ulang("RD-1", v, {{"A", "1,000"}, {"B", "2,000"}})),
                                    [&] { tahan.lepas(); }, [&] { return tahan.tertahan(); });
    EXPECT_EQ(b.pertama, QStringList{"DELETE_OK"});
    EXPECT_EQ(b.kedua, QStringList{reply::sql_error + "Penjualan RD-1 sudah dihapus di komputer lain"});
    sama_seperti_sebelum_penjualan(db(), sebelum);

    // One after the other, too: the save of a sale deleted since it was loaded stores nothing.
    ASSERT_EQ(satu.kirim(teks(batch(header("RD-2"), baris({{"A", "1,000"}})))), QStringList{"ALL_PROCCESS_OK"});
    const QString v2 = versi(satu, "RD-2");
    EXPECT_EQ(dua.kirim("DELETE PENJUALAN_BARANG#RD-2"), QStringList{"DELETE_OK"});
    EXPECT_EQ(satu.kirim(teks(simpan_ulang("RD-2", v2, {{"B", "2,000"}}))),
              QStringList{reply::sql_error + "Penjualan RD-2 sudah dihapus di komputer lain"});
    sama_seperti_sebelum_penjualan(db(), sebelum);
}

// ---- the last units sold on two tills -------------------------------------------------------

// A sale of qty pieces of one item, of the given kind; a reopened sale when versi is set.
struct JualStok {
    const char *nama;
    std::function<void(HeaderPenjualan &, Penjualan &)> jenis;
    QString stok;  // the row the sale takes from
    QString pesan;  // the refusal naming the line and its place
};

const std::vector<JualStok> &jenis_jual_stok() {
    static const std::vector<JualStok> j = {
        {"cash", [](HeaderPenjualan &, Penjualan &) {}, "select toko from barang where kode=\"B\"",
         "STOK ITEM B DI TOKO TIDAK MENCUKUPI PERMINTAAN"},
        {"card",
         [](HeaderPenjualan &h, Penjualan &) {
             h.visa = "BCA";
             h.nomor_visa = "4111";
             h.nama_visa = "PEMBELI";
         },
         "select toko from barang where kode=\"B\"", "STOK ITEM B DI TOKO TIDAK MENCUKUPI PERMINTAAN"},
        {"credit",
         [](HeaderPenjualan &h, Penjualan &) {
             h.bayar = "2 Minggu";
             h.pelanggan = "C1";
         },
         "select toko from barang where kode=\"B\"", "STOK ITEM B DI TOKO TIDAK MENCUKUPI PERMINTAAN"},
        {"instalments",
         [](HeaderPenjualan &h, Penjualan &) {
             h.bayar = "ANGSURAN";
             h.pelanggan = "C1";
             h.jangka_hari_angsuran = "90";
             h.jumlah_angsuran = 3;
         },
         "select toko from barang where kode=\"B\"", "STOK ITEM B DI TOKO TIDAK MENCUKUPI PERMINTAAN"},
        {"shipped", [](HeaderPenjualan &, Penjualan &p) { p.ongkos_kirim = "15,000"; },
         "select toko from barang where kode=\"B\"", "STOK ITEM B DI TOKO TIDAK MENCUKUPI PERMINTAAN"},
        {"from the store room", [](HeaderPenjualan &, Penjualan &p) { p.baris[1].lokasistok = "gudang"; },
         "select gudang from barang where kode=\"B\"", "STOK ITEM B DI GUDANG TIDAK MENCUKUPI PERMINTAAN"},
        {"by size and colour",
         [](HeaderPenjualan &, Penjualan &p) {
             BarisJual &b = p.baris[1];
             b.kode_barang = "A";
             ketik_di_baris(b, k_nama, "ITEM A-M-MERAH");
             b.stok_by_ukuran_warna = "True";
             b.ukuran = "M";
             b.warna = "MERAH";
         },
         "select toko from stok_per_ukuran_warna where kode_barang=\"A\" and ukuran=\"M\"",
         "STOK ITEM A-M-MERAH DI TOKO TIDAK MENCUKUPI PERMINTAAN"},
    };
    return j;
}

class DuaKasirStok : public DuaKasirPenjualan {
protected:
    // Two units left of every row the kinds take from.
    static void sisa_dua() {
        sql(db(), "update barang set toko=2,gudang=2 where kode=\"B\"");
        sql(db(), "update stok_per_ukuran_warna set toko=2 where kode_barang=\"A\" and ukuran=\"M\"");
    }
    static QStringList jual(const JualStok &j, const QString &kode, const QString &qty) {
        HeaderPenjualan h = header(kode);
        Penjualan p = baris({{"B", "1,000"}});
        ketik_di_baris(p.baris[1], k_qty, qty);
        j.jenis(h, p);
        EXPECT_TRUE(hitung_baris(p.baris[1], p));
        return batch(h, p);
    }
};

TEST_F(DuaKasirStok, TheLastTwoUnitsSoldOnTwoTillsGoToOneAndTheOtherIsRefusedNamingTheItemAndPlace) {
    Kasir satu(tdb()), dua(tdb());
    for (const JualStok &j : jenis_jual_stok())
        for (int giliran = 0; giliran < 2; ++giliran) {
            SCOPED_TRACE(std::string(j.nama) + (giliran ? " till 2 held" : " till 1 held"));
            bersihkan();
            sisa_dua();
            const QString a = QString("ST-A%1").arg(giliran), bkode = QString("ST-B%1").arg(giliran);
            // The first till is held with its stock rows locked, once it decided.
            const QStringList held = Jeda::sesudah(jual(j, a, "2"), jaga_words::cek_stok);
            Jeda jeda(tdb());
            Kasir &ditahan = giliran ? dua : satu;
            Kasir &lain = giliran ? satu : dua;
            const DuaBalasan b = bergantian(db(), ditahan, lain, teks(held), teks(jual(j, bkode, "2")),
                                            [&] { jeda.lepas(); }, [&] { return sibuk_di_server(db()) >= 1; });
            EXPECT_EQ(b.pertama, QStringList{"ALL_PROCCESS_OK"});
            EXPECT_EQ(b.kedua, QStringList{reply::sql_error + j.pesan});
            EXPECT_EQ(value(j.stok), "0.00");
            EXPECT_EQ(value("select group_concat(kode) from penjualan"), a);
            EXPECT_EQ(value("select count(*) from itempenjualan where kode=" + sql_value(bkode)), "0");
        }
}

TEST_F(DuaKasirStok, TheLastTwoUnitsSoldOnTwoTillsAtOnceManyTimesGoToOne) {
    Kasir satu(tdb()), dua(tdb());
    for (const JualStok &j : jenis_jual_stok())
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(std::string(j.nama) + " " + std::to_string(i));
            bersihkan();
            sisa_dua();
            std::atomic<int> siap{0};
            QStringList balasan[2];
            std::vector<std::thread> t;
            for (int k = 0; k < 2; ++k)
                t.emplace_back([&, k] {
                    const QString kirim = teks(jual(j, QString("SB-%1-%2").arg(i).arg(k), "2"));
                    ++siap;
                    while (siap < 2) std::this_thread::yield();
                    balasan[k] = (k ? dua : satu).kirim(kirim);
                });
            for (auto &th : t) th.join();
            const QStringList ok{"ALL_PROCCESS_OK"}, no{reply::sql_error + j.pesan};
            EXPECT_TRUE((balasan[0] == ok && balasan[1] == no) || (balasan[0] == no && balasan[1] == ok))
                << balasan[0].join("|").toStdString() << " / " << balasan[1].join("|").toStdString();
            EXPECT_EQ(value(j.stok), "0.00");
            EXPECT_EQ(value("select count(*) from penjualan"), "1");
        }
}

// A reopened sale takes what it gave back and only its change must be in stock: saved
// unchanged it always goes (even with the stock below 0 by other documents), and raised
// while another till sells the last unit, one of them is refused.
TEST_F(DuaKasirStok, AReopenedSaleIsCheckedOnWhatItsChangeTakes) {
    Kasir satu(tdb()), dua(tdb());
    const JualStok &tunai = jenis_jual_stok().front();
    const auto ubah_batch = [&](const QString &kode, const QString &versi, const QString &qty) {
        HeaderPenjualan h = header(kode);
        h.flag_kode_baru = false;
        h.kode_penjualan_lama = kode;
        h.versi_lama = versi;
        Penjualan p = baris({{"B", "1,000"}});
        ketik_di_baris(p.baris[1], k_qty, qty);
        EXPECT_TRUE(hitung_baris(p.baris[1], p));
        return batch(h, p);
    };
    const auto ubah = [&](const QString &kode, const QString &versi, const QString &qty) {
        return teks(ubah_batch(kode, versi, qty));
    };
    bersihkan();
    sisa_dua();
    ASSERT_EQ(satu.kirim(teks(jual(tunai, "SU-1", "2"))), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(value(tunai.stok), "0.00");
    // Unchanged, and cut to one: stored.
    ASSERT_EQ(satu.kirim(ubah("SU-1", versi(satu, "SU-1"), "2")), QStringList{"ALL_PROCCESS_OK"});
    ASSERT_EQ(satu.kirim(ubah("SU-1", versi(satu, "SU-1"), "1")), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(value(tunai.stok), "1.00");
    // Raised by two with one left: refused, nothing moved.
    EXPECT_EQ(satu.kirim(ubah("SU-1", versi(satu, "SU-1"), "3")), QStringList{reply::sql_error + tunai.pesan});
    EXPECT_EQ(value(tunai.stok), "1.00");
    EXPECT_EQ(value("select qty from itempenjualan where kode=\"SU-1\""), "1.00");
    // Below 0 by another document, it is still saved as it stands, but not raised.
    sql(db(), "update barang set toko=-3 where kode=\"B\"");
    EXPECT_EQ(satu.kirim(ubah("SU-1", versi(satu, "SU-1"), "1")), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(value(tunai.stok), "-3.00");
    EXPECT_EQ(satu.kirim(ubah("SU-1", versi(satu, "SU-1"), "2")), QStringList{reply::sql_error + tunai.pesan});
    EXPECT_EQ(value(tunai.stok), "-3.00");
    sql(db(), "update barang set toko=1 where kode=\"B\"");

    // One unit left: the reopened sale raised by one and a new sale of one, on two
    // tills; each document the one held once.
    for (int giliran = 0; giliran < 2; ++giliran) {
        SCOPED_TRACE(giliran ? "the new sale held" : "the reopened sale held");
        const QString baru = QString("SU-N%1").arg(giliran);
        const QStringList naik = ubah_batch("SU-1", versi(satu, "SU-1"), "2");
        const QStringList lain = jual(tunai, baru, "1");
        Jeda jeda(tdb());
        const DuaBalasan b = bergantian(db(), satu, dua, teks(Jeda::sesudah(giliran ? lain : naik, jaga_words::cek_stok)),
                                        teks(giliran ? naik : lain), [&] { jeda.lepas(); },
                                        [&] { return sibuk_di_server(db()) >= 1; });
        EXPECT_EQ(b.pertama, QStringList{"ALL_PROCCESS_OK"});
        EXPECT_EQ(b.kedua, QStringList{reply::sql_error + tunai.pesan});
        EXPECT_EQ(value(tunai.stok), "0.00");
        EXPECT_EQ(value("select qty from itempenjualan where kode=\"SU-1\""), giliran ? "1.00" : "2.00");
        // Back to one unit left, the reopened sale at one.
        if (giliran == 0)
            ASSERT_EQ(satu.kirim(ubah("SU-1", versi(satu, "SU-1"), "1")), QStringList{"ALL_PROCCESS_OK"});
        else
            ASSERT_EQ(satu.kirim("DELETE PENJUALAN_BARANG#" + baru), QStringList{"DELETE_OK"});
        EXPECT_EQ(value(tunai.stok), "1.00");
    }
}

// ---- two member sales on one card ----------------------------------------------------------

class DuaKasirPoint : public DuaKasirPenjualan {
protected:
    void SetUp() override {
        bersihkan();
        // A point for each full 10,000; the rest is carried in the member's remainder.
        sql(db(), "delete from set_point_member");
        sql(db(), "insert into set_point_member (jumlah1,point1,berlakukelipatan) values (10000,1,\"False\")");
        sql(db(), "update member set point=0,sisa=0 where id_kartu=\"" + kartu_contoh() + "\"");
    }
    void TearDown() override {
        sql(db(), "delete from set_point_member");
        DuaKasirPenjualan::TearDown();
    }
    // A cash sale of 15,000 to the member's card, of its own item.
    static QStringList jual_member(const QString &kode, const QString &barang) {
        HeaderPenjualan h = header(kode);
        h.pembeli_member = true;
        h.pelanggan = kartu_contoh();
        h.poin_transaksi = "1";  // what the till worked out from the remainder it read
        return batch(h, baris({{barang, "15,000"}}));
    }
    static QString member() { return value("select concat_ws('|',point,sisa) from member where id_kartu=\"" + kartu_contoh() + "\""); }
    static QString point_penjualan() {
        return value("select group_concat(point_penjualan order by point_penjualan) from penjualan");
    }
    static QString histori() {
        return value("select group_concat(debet order by debet) from historipoint where kodemember=\"" + kartu_contoh() + "\"");
    }
};

TEST_F(DuaKasirPoint, TwoSalesToOneCardAtOnceEarnPointsAsOneAfterTheOther) {
    Kasir satu(tdb()), dua(tdb());
    // One after the other: 15,000 earns 1 and carries 5,000; the next 15,000 makes
    // 20,000 of it, 2 points and nothing carried.
    ASSERT_EQ(satu.kirim(teks(jual_member("PM-1", "A"))), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(member(), "1.00|5000.00");
    ASSERT_EQ(dua.kirim(teks(jual_member("PM-2", "B"))), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(member(), "3.00|0.00");
    EXPECT_EQ(point_penjualan(), "1.00,2.00");
    EXPECT_EQ(histori(), "1.00,2.00");

    for (int giliran = 0; giliran < 2; ++giliran) {
        SCOPED_TRACE(giliran ? "till 2 held" : "till 1 held");
        SetUp();
        const QStringList held = Jeda::sesudah(jual_member(QString("PH-A%1").arg(giliran), "A"), jaga_words::point_member);
        Jeda jeda(tdb());
        Kasir &ditahan = giliran ? dua : satu;
        Kasir &lain = giliran ? satu : dua;
        const DuaBalasan b = bergantian(db(), ditahan, lain, teks(held),
                                        teks(jual_member(QString("PH-B%1").arg(giliran), "B")), [&] { jeda.lepas(); },
                                        [&] { return sibuk_di_server(db()) >= 1; });
        EXPECT_EQ(b.pertama, QStringList{"ALL_PROCCESS_OK"});
        EXPECT_EQ(b.kedua, QStringList{"ALL_PROCCESS_OK"});
        EXPECT_EQ(member(), "3.00|0.00");
        EXPECT_EQ(point_penjualan(), "1.00,2.00");
        EXPECT_EQ(histori(), "1.00,2.00");
    }

    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        SetUp();
        std::atomic<int> siap{0};
        QStringList balasan[2];
        std::vector<std::thread> t;
        for (int k = 0; k < 2; ++k)
            t.emplace_back([&, k] {
                const QString kirim = teks(jual_member(QString("PB-%1-%2").arg(i).arg(k), k ? "B" : "A"));
                ++siap;
                while (siap < 2) std::this_thread::yield();
                balasan[k] = (k ? dua : satu).kirim(kirim);
            });
        for (auto &th : t) th.join();
        EXPECT_EQ(balasan[0], QStringList{"ALL_PROCCESS_OK"});
        EXPECT_EQ(balasan[1], QStringList{"ALL_PROCCESS_OK"});
        EXPECT_EQ(member(), "3.00|0.00");
        EXPECT_EQ(point_penjualan(), "1.00,2.00");
    }
}

// The mark sees every change a till can make to a stored sale, and nothing else.
TEST_F(DuaKasirPenjualan, TheMarkOfASaleFollowsItsHeaderAndLines) {
    Kasir satu(tdb());
    bersihkan();
    ASSERT_EQ(satu.kirim(teks(batch(header("VM-1"), baris({{"A", "1,000"}, {"B", "2,000"}})))),
              QStringList{"ALL_PROCCESS_OK"});
    const QString awal = versi(satu, "VM-1");
    EXPECT_EQ(awal.size(), 40);
    EXPECT_EQ(versi(satu, "VM-1"), awal);
    EXPECT_EQ(versi(satu, "VM-TIDAK-ADA"), "");
    // Another sale or another item's stock changes nothing of it.
    ASSERT_EQ(satu.kirim(teks(batch(header("VM-2"), baris({{"A", "1,000"}})))), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(versi(satu, "VM-1"), awal);
    for (const QString change : {"update penjualan set status=\"TERKIRIM\" where kode=\"VM-1\"",
                                 "update itempenjualan set qty_terima=0 where kode=\"VM-1\" and nourut=2",
                                 "update penjualan set piutang=piutang-1 where kode=\"VM-1\""}) {
        SCOPED_TRACE(change.toStdString());
        const QString sebelum = versi(satu, "VM-1");
        sql(db(), change);
        EXPECT_NE(versi(satu, "VM-1"), sebelum);
    }
    // A code that would split or change the statement travels as hex.
    EXPECT_EQ(perintah_cek_versi_penjualan("X;delete from kas", "ab"), "UPDATE CEK_VERSI_PENJUALAN#ab#583b64656c6574652066726f6d206b6173");
    EXPECT_EQ(satu.kirim("UPDATE CEK_VERSI_PENJUALAN#" + awal + "#zz"), QStringList{"PERINTAH_SQL_INVALID"});
}

}  // namespace
