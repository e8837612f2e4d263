// A new document's save sent again under another save mark (a key struck again while
// the first answer was late, a form whose mark was settled as stored): the executor
// refuses it in words by the document's code and moves nothing a second time. Every
// batch is built by the program's own builders of its document kinds.
#include "backoffice/pelunasan.h"
#include "backoffice/pembelian_hitung.h"
#include "data/posting_rules.h"
#include "link/cmd_tanda_simpan.h"
#include "link/command_registry.h"
#include "link/executor.h"
#include "link/kata_balasan.h"
#include "link/posting_fixture.h"
#include "link/print_qstring.h"
#include "support/header_penjualan.h"
#include "support/recording_host.h"

#include <functional>

namespace {

// The database is shared by the whole suite and seeded once, while each test gets its own host,
// registry and executor.
class SimpanKodeTersimpan : public DbSuite {
protected:
    // The base set-up runs first because everything after it works on db(). KP gets a balance well
    // above the 10000 that the payment to S1 and the purchase each name.
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        Db &d = db();
        write_masters(d);
        sql(d, "update kas set saldo=2000000 where kode=\"KP\"");
        sql(d, "insert into supplier (kode,nama,saldo_piutang) values (\"S1\",\"SUPPLIER 1\",0)");
        sql(d, "insert into level (kode,nama) values (\"KTSAL\",\"semua\")");
        sql(d, "insert into karyawan (kode,nama,level) values (\"ktboss\",\"Boss\",\"KTSAL\")");
        // Invoices the payments pay.
        sql(d, "insert into penjualan (kode,tanggal,pelanggan,piutang,jt,lunas) values "
               "(\"KT-INV\",\"2026-11-02\",\"C1\",50000,30,\"False\")");
        // Each partner's balance equals its one open invoice. Both are far above the 10000 paid:
        // after the first payment KT-INV still has 40000 open, so a second one of 12000 would fit.
        // A refusal must then come from the stored code, not from an invoice with nothing left to
        // pay.
        sql(d, "update pelanggan set saldo_piutang=50000 where kode=\"C1\"");
        sql(d, "insert into pembelian (kode,tanggal,supplier,hutang,jt,lunas,receive) values "
               "(\"KT-BELI0\",\"2026-11-02\",\"S1\",40000,30,\"False\",\"True\")");
        sql(d, "update supplier set saldo_piutang=40000 where kode=\"S1\"");
    }

    // Sends the batch as run_request sends a save: its mark first, in one request.
    QStringList simpan(const QString &batch) {
        // Cleared so that the returned contents are the answers to this request alone.
        host.clear();
        // Every call takes a new mark, so a batch sent twice cannot be recognised by its mark.
        executor.handle_sql_select_in(request(perintah_tanda_simpan(tanda_simpan_baru()) + ";" + batch, {},
                                              reply::kode_langsung, "ktboss"));
        return host.contents();
    }

    RecordingHost host;
    CommandRegistry registry = [] {
        CommandRegistry r;
        install_command_handlers(r);
        return r;
    }();
    // Declared after host and registry because members are initialised in that order and the
    // executor is handed both.
    Executor executor{db(), host, registry};
};

// kode must be the very code the batch stores, since the test looks for it in the refusal. batch
// is a function so that its building, and any failure in it, happens inside the running test under
// the trace of nama.
struct Jenis {
    const char *nama;
    QString kode;
    std::function<QString()> batch;
};

// The row is marked as inserted, and no field gets an original value because nothing is stored
// yet.
PostRow baris_baru(const QString &table, const QList<std::pair<QString, QString>> &isi) {
    PostRow row{table, true, {}};
    for (const auto &[name, value] : isi) {
        RowField f;
        f.name = name;
        f.value = value;
        row.fields << f;
    }
    return row;
}

// The fixed date and time make the batch the same on every run. A row that cannot be built records
// a failure and gives an empty string, on which the test stops before sending anything.
QString batch_baris(const PostRow &row) {
    QString error;
    const auto req = build_post_request(row, PostContext{"ktboss", QDate(2026, 12, 16), QTime(9, 0)}, &error);
    EXPECT_TRUE(req) << error.toStdString();
    return req ? req->statements() : QString();
}

// hutang picks the partner and the invoice together: S1 with KT-BELI0, or C1 with KT-INV. A mixed
// pair would name an invoice of someone else.
QString batch_bayar(const QString &kode, bool hutang) {
    Pembayaran p;
    p.kode = kode;
    p.tanggal = "2026-12-16";
    p.mitra = hutang ? "S1" : "C1";
    p.kode_kas = "KP";
    p.hutang = hutang;
    p.total = Money::from_int(10000);
    p.baris.push_back({hutang ? "KT-BELI0" : "KT-INV", "2026-11-02", Money::from_int(10000), Money(),
                       Money::from_int(10000)});
    return batch_pembayaran(p).join(";");
}

// Each kind has its own code, because the documents stay in the shared database while the later
// kinds run. The amounts are tied to the replacements in the test below: change one here and the
// altered copy may turn out equal to the first batch.
const QList<Jenis> &jenis_dokumen() {
    static const QList<Jenis> all = {
        {"expense", "KT-PG1",
         [] {
             return batch_baris(baris_baru("tpengeluaran", {{"kode", "KT-PG1"}, {"tanggal", "2026-12-16"},
                                                            {"kd_biaya", "LST"}, {"kode_kas", "K1"},
                                                            {"jumlah", "6000"}, {"keterangan", "listrik"}}));
         }},
        {"cash transfer", "KT-MK1",
         [] {
             return batch_baris(baris_baru("tmutasikas", {{"kode", "KT-MK1"}, {"tanggal", "2026-12-16"},
                                                          {"kredit", "K1"}, {"debet", "K2"}, {"rupiah", "5000"},
                                                          {"keterangan", "setor"}}));
         }},
        {"payment of receivables", "KT-BY1", [] { return batch_bayar("KT-BY1", false); }},
        {"payment of payables", "KT-BH1", [] { return batch_bayar("KT-BH1", true); }},
        {"purchase", "KT-PB1",
         [] {
             HeaderPembelian h;
             h.kode = "KT-PB1";
             h.supplier = "S1";
             h.kode_kas = "KP";
             h.lokasistok = "GUDANG";
             h.tanggal = QDate(2026, 12, 16);
             h.lunas = true;
             h.operator_ = "ktboss";
             BarisPembelian b;
             b.baris = 1;
             b.kode_barang = "A";
             b.nama = "ITEM A";
             b.satuan = "PCS";
             b.isi = Money::from_int(1);
             b.qty = Money::from_int(2);
             b.harga_beli = Money::from_int(5000);
             // Has to run before b is copied into lines, as the copy would not see a later change.
             hitung_baris(b);
             const std::vector<BarisPembelian> lines{b};
             return batch_pembelian(h, lines, hitung_total(lines, "0", std::nullopt, "0"));
         }},
        {"sale", "KT-JL1",
         [] {
             const Penjualan p = penjualan_satu_baris("A", "ITEM A", "7500", "1000");
             return teks_request(batch_penjualan(header_tunai("KT-JL1", "PENJUALAN TOKO", "ktboss"), p,
                                                 hitung_total(p), {})
                                     .perintah);
         }},
    };
    return all;
}

TEST_F(SimpanKodeTersimpan, ANewDocumentWhoseCodeIsStoredIsRefusedInWordsAndMovesNothingAgain) {
    for (const Jenis &j : jenis_dokumen()) {
        SCOPED_TRACE(j.nama);
        const QString batch = j.batch();
        ASSERT_FALSE(batch.isEmpty());
        // Taken anew for each kind, so that what earlier kinds moved does not count as a change of
        // this one.
        const Snapshot awal = take_snapshot(db());
        const QStringList pertama = simpan(batch);
        const Snapshot sekali = take_snapshot(db());
        // The first save must really change the database; otherwise the later check that nothing
        // moved would pass for a batch that never stored anything.
        ASSERT_NE(sekali, awal) << pertama.join(" / ").toStdString();
        for (const QString &c : pertama) EXPECT_FALSE(c.contains(reply::sql_error)) << c.toStdString();

        // The same document sent again under a new mark, and a new one of its code with
        // another amount: both refused, every balance and row as after the first save.
        for (const QString &lagi : {batch, QString(batch).replace("10000", "12000").replace("6000", "6500")
                                                 .replace("5000", "5500").replace("7500", "8000")}) {
            // The second text is a copy with other amounts: an expense of 6000 becomes 6500, a
            // transfer of 5000 becomes 5500, a payment of 10000 becomes 12000.
            const QStringList kedua = simpan(lagi);
            // Both repeats are compared with the state after the first save, not with each other,
            // so a change made by either one shows.
            EXPECT_EQ(take_snapshot(db()), sekali) << snapshot_difference(sekali, take_snapshot(db()));
            // One answer with the words is enough, but it must carry this document's code; a
            // refusal for another reason does not count.
            bool dikatakan = false;
            for (const QString &c : kedua)
                if (kata_penolakan(c).contains(j.kode + " sudah tersimpan sebelumnya")) dikatakan = true;
            EXPECT_TRUE(dikatakan) << kedua.join(" / ").toStdString();
        }
    }
}

}  // namespace
