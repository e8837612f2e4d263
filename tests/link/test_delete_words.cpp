// The delete and update words through the executor: rights by kind of document,
// refusals, missing documents, replies sent last and only on success.
// Documents are written with designated initialisers that leave defaults out.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "link/cmd_deletes.h"
#include "link/cmd_jaga_dokumen.h"
#include "link/cmd_tanda_simpan.h"
#include "link/command_registry.h"
#include "link/executor.h"
#include "link/posting_fixture.h"
#include "print_qstring.h"
#include "support/recording_host.h"

namespace {

class DeleteWordsThroughExecutor : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        Db &d = db();
        write_masters(d);
        // HPSAL holds every right (the column defaults); HPSNO lacks the delete right under test.
        sql(d, "insert into level (kode,nama) values (\"HPSAL\",\"semua\"),(\"HPSNO\",\"tanpa hapus\")");
        sql(d, "insert into karyawan (kode,nama,level) values (\"boss\",\"Boss\",\"HPSAL\"),"
               "(\"kasir2\",\"Kasir 2\",\"HPSNO\")");
        // The invoice the payment case pays.
        sql(d, "insert into penjualan (kode,pelanggan,piutang,jt,lunas) values (\"W-INV\",\"C1\",500,30,\"False\")");
    }

    void SetUp() override { host.clear(); }
    void run(const QString &statements, const QString &sender) {
        executor.handle_sql_select_in(request(statements, {}, reply::kode_langsung, sender));
    }
    static QString value(const QString &statement) { return db().scalar(statement).value_or("<none>"); }

    RecordingHost host;
    CommandRegistry registry = [] {
        CommandRegistry r;
        register_delete_commands(r);
        register_document_guard_commands(r);
        register_save_mark_commands(r);
        return r;
    }();
    Executor executor{db(), host, registry};
};

struct WordCase {
    const char *name;
    std::function<void(Db &)> write;
    QString word;     // the delete word with the document's code
    QString present;  // counts 1 while the document exists
    QString right;    // the one right of level the delete needs
};

std::vector<WordCase> word_cases() {
    auto sale = [](const char *name, SaleDoc s, const QString &word, const QString &right) {
        return WordCase{name, [s](Db &d) { write_sale(d, s); }, word + s.code,
                        "select count(*) from penjualan where kode=" + sql_value(s.code), right};
    };
    return {
        sale("shop sale", {.code = "W-TOKO", .total = "1500", .lines = {{.item = "A", .qty = "1"}}},
             "DELETE PENJUALAN_BARANG#", "hapus_f_penjualan_toko"),
        sale("wholesale sale", {.code = "W-PARTAI", .jenis = "PENJUALAN PARTAI", .total = "1500",
                                .lines = {{.item = "A", .qty = "1"}}},
             "DELETE PENJUALAN_BARANG_ANGSUR#", "hapus_f_penjualan_partai"),
        sale("branch sale", {.code = "W-CABANG", .jenis = "PENJUALAN CABANG", .customer = "001", .jt = "30",
                             .total = "1500", .credit = "1500", .lines = {{.item = "A", .qty = "1"}}},
             "DELETE PENJUALAN_BARANG#", "hapus_f_penjualan_cabang"),
        sale("other sale", {.code = "W-LAIN", .jenis = "PENJUALAN LAIN", .total = "1500",
                            .lines = {{.item = "A", .qty = "1"}}},
             "DELETE PENJUALAN_BARANG_ANGSUR#", "hapus_f_penjualan_lain"),
        sale("canvas sale", {.code = "W-CANVAS", .jenis = "PENJUALAN CANVAS", .total = "1500",
                             .keterangan = "CV1", .lines = {{.item = "A", .qty = "1"}}},
             "DELETE PENJUALAN_BARANG_ANGSUR#", "hapus_f_penjualan_lain"),
        sale("shop delivery order", {.code = "W-PO", .po = true, .received = false,
                                     .lines = {{.item = "A", .qty = "1"}}},
             "DELETE PENJUALAN_BARANG#", "hapus_f_pengirimanpo"),
        {"purchase",
         [](Db &d) {
             write_purchase(d, {.code = "W-BELI", .total = "900", .lines = {{.item = "A", .qty = "1", .price = "900"}}});
         },
         "DELETE PEMBELIAN_BARANG#W-BELI", "select count(*) from pembelian where kode=\"W-BELI\"", "hapus_f_pembelian"},
        {"payment of receivables",
         [](Db &d) {
             write_payment(d, "W-BAYAR", "C1", "K1", {{"W-INV", "500"}});
         },
         "DELETE TRANSAKSI_PIUTANG#W-BAYAR", "select count(*) from piutang where kode=\"W-BAYAR\"", "hapus_f_bayar_piutang"},
        {"expense",
         [](Db &d) {
             sql(d, "insert into pengeluaran (kode,kode_kas,jumlah) values (\"W-EXP\",\"K1\",150000)");
             sql(d, "update kas set saldo=saldo-150000 where kode=\"K1\"");
         },
         "DELETE PENGELUARAN_OPERASIONAL#W-EXP", "select count(*) from pengeluaran where kode=\"W-EXP\"", "hapus_f_pengeluaran"},
        {"cash transfer",
         [](Db &d) {
             sql(d, "insert into mutasikas (kode,debet,kredit,rupiah) values (\"W-TRF\",\"K2\",\"K1\",200000)");
             sql(d, "update kas set saldo=saldo-200000 where kode=\"K1\"");
             sql(d, "update kas set saldo=saldo+200000 where kode=\"K2\"");
         },
         "DELETE MUTASIKAS_PERUSAHAAN#W-TRF", "select count(*) from mutasikas where kode=\"W-TRF\"", "hapus_f_mutasi_kas"},
    };
}

TEST_F(DeleteWordsThroughExecutor, EachDeleteNeedsItsRightAtEveryStatement) {
    for (const WordCase &c : word_cases()) {
        SCOPED_TRACE(c.name);
        const Snapshot before = take_snapshot(db());
        c.write(db());
        const Snapshot written = take_snapshot(db());

        // Without the right: refused, alone or after another statement, and nothing changes.
        // The sender lacks only this one right.
        sql(db(), "update level set hapus_f_penjualan_toko=\"True\",hapus_f_penjualan_partai=\"True\","
                  "hapus_f_penjualan_cabang=\"True\",hapus_f_penjualan_lain=\"True\",hapus_f_pengirimanpo=\"True\","
                  "hapus_f_pembelian=\"True\",hapus_f_bayar_piutang=\"True\",hapus_f_pengeluaran=\"True\","
                  "hapus_f_mutasi_kas=\"True\"," + c.right + "=\"False\" where kode=\"HPSNO\"");
        host.clear();
        run(c.word, "kasir2");
        EXPECT_EQ(host.contents(), QStringList{"TIDAK_ADA_AKSES"});
        host.clear();
        run("insert into golongan (kode) values (\"hapus-dulu\");" + c.word, "kasir2");
        EXPECT_EQ(host.contents(), QStringList{"TIDAK_ADA_AKSES"});
        EXPECT_EQ(snapshot_difference(written, take_snapshot(db())), "");
        EXPECT_EQ(value("select count(*) from golongan where kode=\"hapus-dulu\""), "0");

        // With it: reversed whole, answered once.
        host.clear();
        run(c.word, "boss");
        EXPECT_EQ(host.contents(), QStringList{"DELETE_OK"});
        EXPECT_EQ(value(c.present), "0");
        EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");

        // Gone: a second delete finds nothing to delete and says why.
        host.clear();
        run(c.word, "boss");
        ASSERT_EQ(host.contents().size(), 1);
        EXPECT_TRUE(host.contents()[0].startsWith("DELETE_ERROR#ALASAN#") &&
                    host.contents()[0].endsWith(" sudah dihapus di komputer lain"))
            << host.contents()[0].toStdString();
    }
}

// An edited document is sent as its delete word followed by the rows that write it
// again, as its editor sends them.
struct EditCase {
    const char *name;
    std::function<void(Db &)> write;
    QString word;     // the delete word with the document's code
    QString rewrite;  // the statements that write the same document again
    QString amount;   // the stored amount
    QString edited;   // that amount after the edit
    QString edit_right, delete_right;
};

std::vector<EditCase> edit_cases() {
    return {
        {"expense",
         [](Db &d) {
             sql(d, "insert into pengeluaran (kode,kode_kas,jumlah) values (\"E-EDT\",\"K1\",150000)");
             sql(d, "update kas set saldo=saldo-150000 where kode=\"K1\"");
         },
         "DELETE PENGELUARAN_OPERASIONAL#E-EDT",
         "replace into pengeluaran(kode,tanggal,kd_biaya,kode_kas,jumlah,operator,keterangan) values (\"E-EDT\","
         "\"2026-12-01\",\"LST\",\"K1\",\"40000\",\"editor\",\"\");update kas set saldo=saldo - 40000 where "
         "kode=\"K1\";delete from request where kode=\"E-EDT\"",
         "select jumlah from pengeluaran where kode=\"E-EDT\"", "40000.00", "edit_f_pengeluaran",
         "hapus_f_pengeluaran"},
        {"cash transfer",
         [](Db &d) {
             sql(d, "insert into mutasikas (kode,debet,kredit,rupiah) values (\"T-EDT\",\"K2\",\"K1\",200000)");
             sql(d, "update kas set saldo=saldo-200000 where kode=\"K1\"");
             sql(d, "update kas set saldo=saldo+200000 where kode=\"K2\"");
         },
         "DELETE MUTASIKAS_PERUSAHAAN#T-EDT",
         "replace into mutasikas(kode,tanggal,debet,kredit,rupiah,keterangan,operator) values (\"T-EDT\","
         "\"2026-12-01\",\"K2\",\"K1\",\"50000\",\"\",\"editor\");update kas set saldo=saldo - 50000 where "
         "kode=\"K1\";update kas set saldo=saldo + 50000 where kode=\"K2\";delete from request where kode=\"T-EDT\"",
         "select rupiah from mutasikas where kode=\"T-EDT\"", "50000.00", "edit_f_mutasi_kas", "hapus_f_mutasi_kas"},
        {"purchase",
         [](Db &d) {
             write_purchase(d, {.code = "P-EDT", .total = "900", .lines = {{.item = "A", .qty = "1", .price = "900"}}});
         },
         "DELETE PEMBELIAN_BARANG#P-EDT",
         "delete from itemhutang where kode_hutang=\"P-EDT\";insert into pembelian (kode,tanggal,supplier,kode_kas,"
         "keterangan,lokasistok,jt,jumlah,diskon,tax,operator,visa,lunas,nama_visa,nomor_visa,po,pr,receive,hutang)"
         "values(\"P-EDT\",\"2026-12-01\",\"001\",\"K1\",\"\",\"TOKO\",\"0\",\"1800\",\"0\",\"0\",\"editor\","
         "\"\",\"True\",\"\",\"\",\"False\",\"\",\"True\",\"0\");update kas set saldo=saldo-1800 where "
         "kode=\"K1\";insert into itempembelian (`nourut`,`kode`,`kode_barang`,`nama_barang`,`satuan`,`qty`,"
         "`harga_beli`,`harga_toko`,`harga_cabang`,`harga_partai`,`ukuran`,`warna`,`stok_by_ukuran_warna`,`subtotal`,"
         "`isi`,`qty_terima`,`diskon`,`expired`,`harga_setelah_diskon`)values(\"1\",\"P-EDT\",\"A\",\"ITEM A\","
         "\"PCS\",\"2\",\"900\",\"0\",\"0\",\"0\",\"\",\"\",\"False\",\"1800\",\"1\",\"2\",\"\",\"\","
         "\"900\");update barang set toko=toko+2 where kode=\"A\"",
         "select jumlah from pembelian where kode=\"P-EDT\"", "1800.00", "edit_f_pembelian", "hapus_f_pembelian"},
    };
}

TEST_F(DeleteWordsThroughExecutor, AnEditNeedsTheEditRightAndABareDeleteTheDeleteRight) {
    for (const EditCase &c : edit_cases()) {
        SCOPED_TRACE(c.name);
        // One level may only edit these documents, the other only delete them.
        level_with_only(db(), "EDT", {c.edit_right});
        level_with_only(db(), "HPS", {c.delete_right});
        sql(db(), "replace into karyawan (kode,nama,level) values (\"editor\",\"Editor\",\"EDT\"),"
                  "(\"penghapus\",\"Penghapus\",\"HPS\")");
        c.write(db());
        const QString code = c.word.section('#', 1);
        const Snapshot written = take_snapshot(db());

        // Not an edit of that document: the word alone, the rows of another document
        // after it, or a second row beside the rewritten one.
        QString other = c.rewrite;
        other.replace("\"" + code + "\"", "\"" + code + "-LAIN\"");
        // The document's row is the first values list of the rewrite.
        QString two_rows = c.rewrite;
        const qsizetype row_start = two_rows.indexOf('(', two_rows.indexOf("values"));
        const qsizetype row_end = two_rows.indexOf(");") + 1;
        QString second_row = two_rows.mid(row_start, row_end - row_start);
        second_row.replace("\"" + code + "\"", "\"" + code + "-DUA\"");
        two_rows.insert(row_end, "," + second_row);
        for (const QString &statements : {c.word, c.word + ";" + other, c.word + ";" + two_rows}) {
            SCOPED_TRACE(statements.toStdString());
            host.clear();
            run(statements, "editor");
            EXPECT_EQ(host.contents(), QStringList{"TIDAK_ADA_AKSES"});
        }
        // An edit by the level that may only delete.
        host.clear();
        run(c.word + ";" + c.rewrite, "penghapus");
        EXPECT_EQ(host.contents(), QStringList{"TIDAK_ADA_AKSES"});
        EXPECT_EQ(snapshot_difference(written, take_snapshot(db())), "");

        // The edit by the level that may edit, without the delete or the insert right.
        host.clear();
        run(c.word + ";" + c.rewrite, "editor");
        EXPECT_EQ(host.contents(), QStringList{"ALL_PROCCESS_OK"});
        EXPECT_EQ(value(c.amount), c.edited);

        // Deleted alone by the level that may delete.
        host.clear();
        run(c.word, "penghapus");
        EXPECT_EQ(host.contents(), QStringList{"DELETE_OK"});
        EXPECT_EQ(value(c.amount), "<none>");
    }
}

// The guard a list's delete stands behind: the delete goes only while the stored row
// holds what the list showed of it; columns a list joins in are passed over. A guard
// not alone with one delete, or one that would compare nothing or a password digest,
// is refused as an invalid statement.
TEST_F(DeleteWordsThroughExecutor, AListsDeleteGoesOnlyWhileTheRowHoldsWhatTheListShowed) {
    using Shown = QList<QPair<QString, QString>>;
    const Shown as_listed = {{"kode", "W-G1"}, {"tanggal", "2026-12-01"}, {"jumlah", "10000.00"},
                             {"kode_kas", "K1"}, {"keterangan", ""}, {"nama", "Listrik"}};
    const QString word = ";DELETE PENGELUARAN_OPERASIONAL#W-G1";
    const auto guard = [](const QString &table, const QString &code, const Shown &shown) {
        return perintah_cek_hapus_baris(table, code, shown);
    };
    Shown changed = as_listed;
    changed[2].second = "9000";
    struct Case {
        const char *name;
        QString statements;
        QStringList reply;
        bool kept;
    };
    const Case cases[] = {
        {"changed elsewhere", guard("pengeluaran", "W-G1", changed) + word,
         {"DELETE_ERROR#ALASAN#" + pesan_baris_diubah("pengeluaran", "W-G1")}, true},
        {"gone", guard("pengeluaran", "W-G9", as_listed) + ";DELETE PENGELUARAN_OPERASIONAL#W-G9",
         {"DELETE_ERROR#ALASAN#" + pesan_baris_dihapus("pengeluaran", "W-G9")}, true},
        {"alone", guard("pengeluaran", "W-G1", as_listed), {"PERINTAH_SQL_INVALID"}, true},
        {"before two statements", guard("pengeluaran", "W-G1", as_listed) + word + word, {"PERINTAH_SQL_INVALID"},
         true},
        {"a table no list deletes from", guard("itempenjualan", "W-G1", as_listed) + word, {"PERINTAH_SQL_INVALID"},
         true},
        {"nothing to compare", guard("pengeluaran", "W-G1", {{"nama", "Listrik"}}) + word, {"PERINTAH_SQL_INVALID"},
         true},
        {"a password digest", guard("karyawan", "boss", {{"kode", "boss"}, {"password", "x"}}) + word,
         {"PERINTAH_SQL_INVALID"}, true},
        {"as listed", guard("pengeluaran", "W-G1", as_listed) + word, {"DELETE_OK"}, false},
        // The delete's mark goes first: its answer is the delete's own.
        {"behind its mark", perintah_tanda_simpan("HPS-M1") + ";" + guard("pengeluaran", "W-G1", as_listed) + word,
         {"DELETE_OK"}, false},
        // The same delete again (its answer was lost): refused by its mark, even with a
        // row of that number stored again since.
        {"behind a mark it went under before",
         perintah_tanda_simpan("HPS-M1") + ";" + guard("pengeluaran", "W-G1", as_listed) + word,
         {reply::sql_error + reply::sudah_tersimpan}, true},
        {"with a mark between it and its delete",
         guard("pengeluaran", "W-G1", as_listed) + ";" + perintah_tanda_simpan("HPS-M2") + word,
         {"PERINTAH_SQL_INVALID"}, true},
        {"behind another statement", "update kas set nama=nama where kode=\"K1\";" + guard("pengeluaran", "W-G1", as_listed) + word,
         {"PERINTAH_SQL_INVALID"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sql(db(), "delete from pengeluaran");
        sql(db(), "insert into pengeluaran (kode,tanggal,kd_biaya,kode_kas,jumlah,keterangan) values "
                  "(\"W-G1\",\"2026-12-01\",\"LST\",\"K1\",10000,\"\")");
        const QString kas = value("select saldo from kas where kode=\"K1\"");
        host.clear();
        run(c.statements, "boss");
        EXPECT_EQ(host.contents(), c.reply);
        EXPECT_EQ(value("select count(*) from pengeluaran"), c.kept ? "1" : "0");
        EXPECT_EQ(Money::parse_or_zero(value("select saldo from kas where kode=\"K1\"")),
                  Money::parse_or_zero(kas) + (c.kept ? Money() : Money::from_int(10000)));
    }
    sql(db(), "delete from pengeluaran");
}

// A sales list reads, beside the sale's row, the digest of its lines, and its delete
// goes only while the lines are stored as it read them: every column of every line,
// NULL apart from empty, whatever order the lines are stored in. A list that read no
// digest is held to the row alone.
TEST_F(DeleteWordsThroughExecutor, ASalesListsDeleteGoesOnlyWhileTheLinesAreWhatTheListRead) {
    const QString word = ";DELETE PENJUALAN_BARANG_ANGSUR#W-J1";
    const QString lines = "itempenjualan where kode=\"W-J1\"";
    const auto line = [](int nourut, const QString &set) {
        return "update itempenjualan set " + set + " where kode=\"W-J1\" and nourut=" + QString::number(nourut);
    };
    struct Case {
        const char *name;
        QStringList change;  // what another workstation stores after the list was read
        bool with_digest;    // the list read the digest
        bool kept;
    };
    const Case cases[] = {
        {"as listed", {}, true, false},
        {"a line's NULL stored as empty", {line(1, "warna=\"\"")}, true, true},
        // The size was stored empty and the colour NULL.
        {"a line's NULL and empty swapped", {line(1, "ukuran=NULL,warna=\"\"")}, true, true},
        {"a line of another item", {line(2, "kode_barang=\"C\"")}, true, true},
        {"a line of another cost", {line(2, "hpp=hpp+1")}, true, true},
        {"a line more",
         {"insert into itempenjualan (nourut,kode,kode_barang,qty,harga,subtotal) values (3,\"W-J1\",\"A\",1,1500,1500)"},
         true, true},
        {"the lines stored again in another order",
         {"create temporary table w_j1 select * from " + lines, "delete from " + lines,
          "insert into itempenjualan select * from w_j1 order by nourut desc", "drop temporary table w_j1"},
         true, false},
        {"a list without the digest, a line changed", {line(2, "kode_barang=\"C\"")}, false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write_sale(db(), {.code = "W-J1", .total = "4500", .lines = {{.item = "A", .qty = "1"}, {.item = "B", .qty = "2"}}});
        sql(db(), line(1, "warna=NULL"));
        // The row as the list read it.
        DbResult r;
        ASSERT_TRUE(db().query("select kode,tanggal,pelanggan,jumlah," +
                                   kolom_isi_baris("penjualan", "penjualan.kode", false) +
                                   " from penjualan where kode=\"W-J1\"",
                               r));
        ASSERT_EQ(r.rows.size(), 1u);
        QList<QPair<QString, QString>> shown;
        for (int f = 0; f < int(r.fields.size()); ++f)
            if (c.with_digest || r.fields[size_t(f)].name != nama_kolom_isi_baris)
                shown << qMakePair(r.fields[size_t(f)].name, r.text(0, f));
        ASSERT_FALSE(r.text(0, int(r.fields.size()) - 1).isEmpty());
        for (const QString &statement : c.change) sql(db(), statement);
        host.clear();
        run(perintah_cek_hapus_baris("penjualan", "W-J1", shown) + word, "boss");
        EXPECT_EQ(host.contents(), c.kept ? QStringList{"DELETE_ERROR#ALASAN#" + pesan_baris_diubah("penjualan", "W-J1")}
                                          : QStringList{"DELETE_OK"});
        EXPECT_EQ(value("select count(*) from penjualan where kode=\"W-J1\""), c.kept ? "1" : "0");
        EXPECT_EQ(value("select count(*) from " + lines) != "0", c.kept);
        // A kept sale goes as a delete without a list takes it, before the next case.
        if (c.kept) run(word.mid(1), "boss");
        ASSERT_EQ(value("select count(*) from penjualan where kode=\"W-J1\""), "0");
    }
}

TEST_F(DeleteWordsThroughExecutor, DocumentsWithPaymentsAreKept) {
    write_sale(db(), {.code = "W-PAID", .jt = "30", .total = "1500", .credit = "1500",
                      .lines = {{.item = "A", .qty = "1"}}});
    sql(db(), "insert into itempiutang (kode,kode_piutang,jumlah) values (\"W-PAYMENT\",\"W-PAID\",500)");
    write_purchase(db(), {.code = "W-BELI-PAID", .jt = "30", .total = "900",
                          .lines = {{.item = "A", .qty = "1", .price = "900"}}});
    sql(db(), "insert into itemhutang (kode,kode_hutang,jumlah) values (\"W-HUTANG\",\"W-BELI-PAID\",900)");
    const Snapshot before = take_snapshot(db());
    for (const QString word : {"DELETE PENJUALAN_BARANG#W-PAID", "DELETE PENJUALAN_BARANG_ANGSUR#W-PAID",
                               "DELETE PEMBELIAN_BARANG#W-BELI-PAID"}) {
        SCOPED_TRACE(word.toStdString());
        host.clear();
        run(word, "boss");
        // The refusal carries its reason to the person, not only to the log.
        const QString reason = word.contains("PEMBELIAN")
                                   ? "Pembelian W-BELI-PAID sudah dibayar dengan pembayaran hutang, hapus dulu "
                                     "pembayarannya"
                                   : "Penjualan W-PAID sudah dibayar dengan pembayaran W-PAYMENT, tidak bisa dihapus";
        EXPECT_EQ(host.contents(), QStringList{"DELETE_ERROR#ALASAN#" + reason});
        EXPECT_TRUE(host.logs.join('\n').contains("Hapus data error, " + reason)) << host.logs.join("\n").toStdString();
    }
    EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");

    // Edited, a paid purchase is written again under its code and keeps its payment.
    host.clear();
    run("DELETE PEMBELIAN_BARANG#W-BELI-PAID;insert into pembelian (kode,tanggal,supplier,kode_kas,jt,jumlah,lunas,"
        "receive,hutang)values(\"W-BELI-PAID\",\"2026-12-01\",\"001\",\"\",\"30\",\"1200\",\"True\",\"True\","
        "\"0\");insert into itempembelian (`nourut`,`kode`,`kode_barang`,`qty`,`harga_beli`,`subtotal`,`isi`,"
        "`qty_terima`)values(\"1\",\"W-BELI-PAID\",\"A\",\"2\",\"600\",\"1200\",\"1\",\"2\")",
        "boss");
    EXPECT_EQ(host.contents(), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(value("select concat_ws('|',jumlah,hutang) from pembelian where kode=\"W-BELI-PAID\""), "1200.00|0.00");
    EXPECT_EQ(value("select concat_ws('|',kode,jumlah) from itemhutang where kode_hutang=\"W-BELI-PAID\""),
              "W-HUTANG|900.00");
    // Alone, the word still refuses it.
    host.clear();
    run("DELETE PEMBELIAN_BARANG#W-BELI-PAID", "boss");
    EXPECT_TRUE(host.contents().value(0).startsWith("DELETE_ERROR#ALASAN#Pembelian W-BELI-PAID sudah dibayar"));
    EXPECT_EQ(value("select count(*) from pembelian where kode=\"W-BELI-PAID\""), "1");
}

// A giro recorded against a sale is a payment on its way: the sale's delete words
// keep the sale while the giro waits, also in a request that would save it again
// under another code. Saved again under its own code, it stays the giro's.
TEST_F(DeleteWordsThroughExecutor, ASaleAWaitingGiroPaysIsKept) {
    write_sale(db(), {.code = "W-GIRO", .jt = "30", .total = "1500", .credit = "1500",
                      .lines = {{.item = "A", .qty = "1"}}});
    write_giro(db(), {.id = "WG-1", .paid = {{"W-GIRO", "1500"}}}, false);
    const Snapshot before = take_snapshot(db());
    for (const QString statements :
         {"DELETE PENJUALAN_BARANG#W-GIRO", "DELETE PENJUALAN_BARANG_ANGSUR#W-GIRO",
          "DELETE PENJUALAN_BARANG_ANGSUR#W-GIRO;INSERT INTO penjualan (`kode`,`jenis`) values "
          "(\"W-GIRO-2\",\"PENJUALAN TOKO\")"}) {
        SCOPED_TRACE(statements.toStdString());
        host.clear();
        run(statements, "boss");
        // Alone, a list's delete tells the person why; in a save, its refusal does.
        const QString reason = "Penjualan W-GIRO sedang dibayar dengan giro/cek ID : WG-1, tidak bisa dihapus";
        EXPECT_EQ(host.contents(), QStringList{statements.contains(';') ? reply::sql_error + reason
                                                                        : "DELETE_ERROR#ALASAN#" + reason});
        EXPECT_TRUE(host.logs.join('\n').contains("Hapus data error, " + reason)) << host.logs.join("\n").toStdString();
    }
    EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");

    host.clear();
    run("DELETE PENJUALAN_BARANG_WITHOUT_AKSES#W-GIRO;INSERT INTO penjualan (`kode`,`jenis`,`pelanggan`,`jt`,"
        "`jumlah`,`piutang`) values (\"W-GIRO\",\"PENJUALAN TOKO\",\"C1\",\"30\",\"1500\",\"1500\")",
        "kasir2");
    EXPECT_EQ(host.contents(), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(value("select concat_ws('|',kode,piutang) from penjualan where kode=\"W-GIRO\""), "W-GIRO|1500.00");
    EXPECT_EQ(value("select concat_ws('|',id_giro,jum_bayar) from itemgiroin where kode_piutang=\"W-GIRO\""),
              "WG-1|1500.00");
}

// Deleting the payment a giro's clearing wrote takes the clearing back whole: the
// invoices are owed again, the giro's money leaves the account it went into, and the
// giro waits to be cleared again, everything as it stood before the clearing.
TEST_F(DeleteWordsThroughExecutor, DeletingAClearedGirosPaymentTakesTheClearingBack) {
    for (const char *code : {"W-GA", "W-GB"})
        write_sale(db(), {.code = code, .jt = "30", .total = "1500", .credit = "1500",
                          .lines = {{.item = "A", .qty = "1"}}});
    const GiroDoc giro{.id = "WG-2", .cash = "K2", .paid = {{"W-GA", "1500"}, {"W-GB", "1500"}}};
    write_giro(db(), giro, false);
    const Snapshot waiting = take_snapshot(db());
    const QString k2 = value("select saldo from kas where kode=\"K2\"");
    write_giro(db(), giro, true);
    ASSERT_EQ(Money::parse_or_zero(value("select saldo from kas where kode=\"K2\"")),
              Money::parse_or_zero(k2) + Money::from_int(3000));

    host.clear();
    run("DELETE TRANSAKSI_PIUTANG#WG-2", "boss");
    EXPECT_EQ(host.contents(), QStringList{"DELETE_OK"});
    EXPECT_EQ(snapshot_difference(waiting, take_snapshot(db())), "");
}

// A sale's own down payment, written with the statements the sale's save writes ("DP"
// and the code into the account that took it; a leasing's "DPA" and the code, its
// account marked "__"), goes only with its sale: the payment word refuses it naming the
// sale and nothing moves. The sale's delete takes it along, back to before the sale.
TEST_F(DeleteWordsThroughExecutor, ASalesOwnDownPaymentIsDeletedOnlyWithItsSale) {
    const QString header = "insert into piutang (kode,tanggal,pelanggan,alamat,jumlah,kode_kas,ket,operator,member,"
                           "cabang,pr) values (";
    struct Case {
        const char *name;
        SaleDoc sale;
        QString payment;
        QStringList saved;  // the save's own statements of the down payment
    };
    const Case cases[] = {
        {"down payment", {.code = "W-DP", .jt = "7", .total = "10000", .credit = "7000", .lines = {{.item = "A", .qty = "1"}}},
         "DPW-DP",
         {"insert into itempiutang values (\"DPW-DP\",\"W-DP\",\"2026-12-01\",\"10000\",\"\",\"3000\")",
          "update kas set saldo=saldo+3000 where kode=\"K1\"",
          header + "\"DPW-DP\",\"2026-12-01\",\"C1\",\"\",\"3000\",\"K1\",\"\",\"boss\",\"False\",\"1\",\"\")"}},
        {"leasing down payment",
         {.code = "W-DPA", .cash = "", .total = "10000", .lines = {{.item = "A", .qty = "1"}}, .leasing_cash = "K2",
          .leasing_fee = "500", .leasing_down = "1000"},
         "DPAW-DPA",
         {"insert into itempiutang values (\"DPAW-DPA\",\"W-DPA\",\"2026-12-01\",\"10000\",\"\",\"1500\")",
          header + "\"DPAW-DPA\",\"2026-12-01\",\"C1\",\"\",\"1500\",\"K2__\",\"\",\"boss\",\"False\",\"1\",\"\")"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Snapshot before = take_snapshot(db());
        write_sale(db(), c.sale);
        for (const QString &statement : c.saved) sql(db(), statement);
        const Snapshot saved = take_snapshot(db());

        host.clear();
        run("DELETE TRANSAKSI_PIUTANG#" + c.payment, "boss");
        EXPECT_EQ(host.contents(), QStringList{"DELETE_ERROR#ALASAN#Pembayaran " + c.payment +
                                               " adalah uang muka penjualan " + c.sale.code +
                                               ", tidak bisa dihapus tanpa penjualannya"});
        EXPECT_EQ(snapshot_difference(saved, take_snapshot(db())), "");

        host.clear();
        run("DELETE PENJUALAN_BARANG#" + c.sale.code, "boss");
        EXPECT_EQ(host.contents(), QStringList{"DELETE_OK"});
        EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");
    }
}

TEST_F(DeleteWordsThroughExecutor, ASaleReopenedForEditingIsReversedWithoutRights) {
    write_sale(db(), {.code = "W-EDIT", .jenis = "PENJUALAN CANVAS", .total = "1500", .keterangan = "CV1",
                      .lines = {{.item = "A", .qty = "1"}}, .instalments = true});
    const QString stock = value("select toko from barang where kode=\"A\"");
    // The word comes first in the batch that saves the reopened sale again.
    run("DELETE PENJUALAN_BARANG_WITHOUT_AKSES#W-EDIT;INSERT INTO penjualan (`kode`,`jenis`) values "
        "(\"W-EDIT\",\"PENJUALAN TOKO\")",
        "kasir2");
    EXPECT_EQ(host.contents(), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(value("select jenis from penjualan where kode=\"W-EDIT\""), "PENJUALAN TOKO");
    EXPECT_EQ(value("select count(*) from tabel_angsuran where kode=\"W-EDIT\""), "0");
    // Reversed as a sale of the shop, whatever its kind: its line goes back to stock.
    EXPECT_EQ(Money::parse_or_zero(value("select toko from barang where kode=\"A\"")),
              Money::parse_or_zero(stock) + Money::from_int(1));
}

// A Cash sale's delete word takes back what its save put into the cash account: the
// total and the shipping the save booked, not the cost the shipping form stored on it
// since. A sale whose row does not record the shipping its save booked (stored before
// the charge was kept, or sent by an older till) booked none.
TEST_F(DeleteWordsThroughExecutor, ACashSalesDeleteTakesBackTheShippingItsSaveBooked) {
    const struct {
        const char *name, *code;
        QString shipping_booked;  // the header's recorded shipping; empty: not recorded
        const char *cost, *booked;  // the cost saved with the sale, what the save put into K1
        const char *shipped;        // the cost the shipping form stores afterwards; empty: not used
    } cases[] = {
        // Stored before the charge was kept: its save booked no shipping, the cost came
        // from the shipping form afterwards.
        {"not recorded", "W-KRM1", "", "0", "10000", "15000"},
        {"cost changed after the save", "W-KRM2", "15000", "15000", "25000", "20000"},
        {"cost cleared after the save", "W-KRM3", "15000", "15000", "25000", "0"},
        {"cost given after a save without it", "W-KRM4", "0", "0", "10000", "15000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Snapshot before = take_snapshot(db());
        const QString code = sql_value(c.code);
        const bool recorded = !c.shipping_booked.isEmpty();
        host.clear();
        run("INSERT INTO penjualan (`kode`,`jenis`,`kode_kas`,`jumlah`,`biayakirim`,`jt`,`lunas`" +
                QString(recorded ? ",`biayakirim_kas`" : "") + ") values (" + code + ",\"PENJUALAN TOKO\",\"K1\","
                "\"10000\",\"" + c.cost + "\",\"0\",\"True\"" + (recorded ? ",\"" + c.shipping_booked + "\"" : "") +
                ");update kas set saldo=saldo+" + c.booked + " where kode=\"K1\"",
            "boss");
        ASSERT_EQ(host.contents(), QStringList{"ALL_PROCCESS_OK"});
        if (*c.shipped) {
            host.clear();
            run(QString("update penjualan set jasakirim=\"JNE\",biayakirim=\"") + c.shipped +
                    "\",status=\"RESI-1\",status_pengiriman=\"15/12/2026\" where kode=" + code,
                "boss");
            ASSERT_EQ(host.contents(), QStringList{"INSERT_OK"});
        }
        host.clear();
        run("DELETE PENJUALAN_BARANG#" + QString(c.code), "boss");
        EXPECT_EQ(host.contents(), QStringList{"DELETE_OK"});
        EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");
    }
}

TEST_F(DeleteWordsThroughExecutor, RepliesComeLastAndOnlyForSuccess) {
    sql(db(), "insert into pengeluaran (kode,kode_kas,jumlah) values (\"W-EXP2\",\"K1\",1000)");

    // An edited expense: the delete word first, the row again after it: one reply, at the end.
    run("DELETE PENGELUARAN_OPERASIONAL#W-EXP2;replace into pengeluaran (kode,kode_kas,jumlah) values "
        "(\"W-EXP2\",\"K1\",1200);update kas set saldo=saldo-1200 where kode=\"K1\"", "boss");
    EXPECT_EQ(host.contents(), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(value("select jumlah from pengeluaran where kode=\"W-EXP2\""), "1200.00");

    // A failure half-way through a reversal: no success reply, nothing changed.
    sql(db(), "insert into penjualan (kode,jenis,jumlah,kode_kas,jt) values (\"W-FAIL\",\"PENJUALAN TOKO\",700,\"K1\",0)");
    sql(db(), "insert into labarugi (kode) values (\"W-FAIL\")");
    const Snapshot written = take_snapshot(db());
    sql(db(), "create trigger sabotage before delete on labarugi for each row "
              "signal sqlstate '45000' set message_text='injected failure'");
    host.clear();
    run("DELETE PENJUALAN_BARANG#W-FAIL", "boss");
    sql(db(), "drop trigger sabotage");
    EXPECT_EQ(host.contents(), QStringList{"PERINTAH_SQL_INVALID :injected failure"});
    EXPECT_EQ(snapshot_difference(written, take_snapshot(db())), "");

    // A typed line discount takes no part in taking a purchase back (its cost stays),
    // so one past the range of money neither wraps around nor blocks the delete.
    for (const auto &[code, price, discount] : {std::tuple{"W-HUGE1", "900", "999999999999999"},
                                                std::tuple{"W-HUGE2", "99999999", "99999999999"}}) {
        SCOPED_TRACE(code);
        write_purchase(db(), {.code = code, .total = "900",
                              .lines = {{.item = "A", .qty = "1", .price = price, .discount = discount}}});
        host.clear();
        run(QString("DELETE PEMBELIAN_BARANG#") + code, "boss");
        EXPECT_EQ(host.contents(), QStringList{"DELETE_OK"});
        EXPECT_EQ(value(QString("select count(*) from itempembelian where kode=\"") + code + "\""), "0");
    }
}

TEST_F(DeleteWordsThroughExecutor, SaleLineWords) {
    write_sale(db(), {.code = "W-LINES", .total = "0",
                      .lines = {{.item = "A", .qty = "2"}, {.item = "B", .qty = "3"}}});
    struct Case {
        QString statement, reply;
        QString lines;  // nourut:qty of the invoice after
    };
    const std::vector<Case> cases = {
        {"UPDATE ITEM_PENJUALAN_BARANG#kd#W-LINES#no#1#kdbrg#A#qty#5", "INSERT_OK", "1:5.00 2:3.00"},
        {"UPDATE ITEM_PENJUALAN_BARANG#kd#W-LINES#no#1#kdbrg#A#qty#5 or 1=1",
         "PERINTAH_SQL_INVALID :Jumlah tidak valid: 5 or 1=1", "1:5.00 2:3.00"},
        {"DELETE ITEM_PENJUALAN_BARANG#kd#W-LINES#no#2#kdbrg#B", "DELETE_OK", "1:5.00"},
        {"DELETE ITEM_PENJUALAN_BARANG#kd#W-LINES#no#2#kdbrg#B",
         "DELETE_ERROR#ALASAN#Baris 2 penjualan W-LINES sudah dihapus di komputer lain", "1:5.00"},
        // Every line is delivered already: no stock moves and no profit row is written twice.
        {"UPDATE STOK_PENJUALAN MIN#W-LINES",
         "PERINTAH_SQL_INVALID :Barang penjualan W-LINES sudah dikirim semua, mungkin di komputer lain", "1:5.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement.toStdString());
        host.clear();
        run(c.statement, "kasir2");
        EXPECT_EQ(host.contents(), QStringList{c.reply});
        EXPECT_EQ(rows_of(db(), "select concat(nourut,\":\",qty) from itempenjualan where kode=\"W-LINES\"").join(' '),
                  c.lines);
    }
}

}  // namespace
