/*
 * Tests how an edited or deleted row becomes statements, and what these do to a test database. A
 * test loads or makes a PostRow, changes its texts, and has build_post_request or
 * build_delete_request turn it into parts. New rows are plain SQL and can be run directly through
 * send; edits begin with a guard command and go through a KomputerLain, which answers as the
 * executor does. Results are read back from the tables, so both the text and its effect are held.
 * The last two tests take their master tables from the page registry.
 */
#include "data/posting_rules.h"

#include "base/money.h"
#include "base/sql_quote.h"
#include "data/page_registry.h"
#include "link/print_qstring.h"
#include "link/cmd_jaga_dokumen.h"
#include "support/komputer_lain.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <mysql.h>

namespace {

// Fixed user, date and time, so that the expected texts can hold kasir1, 2026-12-13 and 09:05:07.
const PostContext kCtx{"kasir1", QDate(2026, 12, 13), QTime(9, 5, 7)};

class PostingRules : public DbSuite {
protected:
    // A failed statement is a fatal failure, but it leaves just this helper; the calling test runs
    // on.
    void exec(const QString &sql) { ASSERT_TRUE(db().exec(sql)) << db().error_text().toStdString(); }
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
    // Gives -1 when the query yields no value, so a failed query cannot pass for an expected count
    // of zero.
    int count(const QString &sql) { return db().scalar(sql).value_or("-1").toInt(); }

    // The row of a server table as a memory table holds it after loading (every
    // column, dates as the server gives them); an edit starts from these values.
    PostRow read_row(const QString &memtable, const QString &sql) {
        DbResult r;
        EXPECT_TRUE(db().query(sql, r)) << db().error_text().toStdString();
        // Starts as a row being edited; new_row switches inserting on afterwards.
        PostRow row{memtable, false, {}};
        for (size_t c = 0; c < r.fields.size(); ++c) {
            RowField f;
            f.name = r.fields[c].name;
            const int t = r.fields[c].type;
            // The kind decides how a value is written later: an empty Date becomes 1899-12-30,
            // whereas an empty value of the default kind would stay an empty text.
            if (t == MYSQL_TYPE_DATE || t == MYSQL_TYPE_NEWDATE) f.kind = RowFieldKind::Date;
            if (t == MYSQL_TYPE_DATETIME || t == MYSQL_TYPE_TIMESTAMP) f.kind = RowFieldKind::DateTime;
            // value and original start out equal, and an edit later writes the columns where they
            // differ. Without a row the fields are still listed, but hold no value, which new_row
            // relies on.
            if (!r.rows.empty()) f.value = f.original = r.rows[0][c];
            row.fields << f;
        }
        return row;
    }
    // A new row of a table: its columns, each with the given text or empty.
    PostRow new_row(const QString &memtable, const QString &table,
                    const QList<std::pair<QString, QString>> &values) {
        // "limit 0" brings back the column list without a row, so the new row has the table's real
        // columns in their order.
        PostRow row = read_row(memtable, "select * from " + table + " limit 0");
        row.inserting = true;
        for (RowField &f : row.fields) f.value = f.original = std::nullopt;
        for (const auto &[name, text] : values) {
            // Reports a column name that the table does not have, which would otherwise be hard to
            // tell from a rule that drops a value.
            EXPECT_GE(row.index(name), 0) << name.toStdString();
            row.set_text(name, text);
        }
        return row;
    }
    // Sends a post request's statements as the executor would: one transaction.
    void send(const PostRequest &req) {
        // Fits requests whose parts are plain SQL, as those of new rows are. An edit begins with a
        // command such as UPDATE CEK_UBAH_BARIS#, which is no SQL for the database itself.
        ASSERT_TRUE(db().begin());
        for (const QString &s : req.parts)
            ASSERT_TRUE(db().exec(s)) << s.toStdString() << ": " << db().error_text().toStdString();
        ASSERT_TRUE(db().commit());
    }
    PostRequest post(const PostRow &row) {
        QString error;
        const auto req = build_post_request(row, kCtx, &error);
        EXPECT_TRUE(req.has_value()) << error.toStdString();
        // A refused row has already been reported above; the empty request lets the caller go on
        // to its own checks without reading an empty optional.
        return req.value_or(PostRequest{});
    }
};

// Has both kinds of quote, backslashes and a ';', which also separates the statements of a
// request. Stored in a master row, it must come back character for character.
const QString kTricky = "Toko \"Maju\" C:\\gudang\\ 'satu'; ~dua";

TEST_F(PostingRules, NewItemGetsDefaultsAndKeepsQuotesAndBackslashes) {
    PostRow row = new_row("tbarang", "barang",
                          {{"kode", "BRG1"}, {"nama", kTricky}, {"isi", "0"}, {"isi2", "0.00"}, {"isi3", "12"},
                           {"kode_barcode", "     "}, {"kode_barcode2", "  "}, {"kode_barcode3", ""},
                           {"kode_barcode4", "      "},
                           {"harga_toko", "1500.50"}, {"toko", "4"}, {"expired", ""}, {"tgl_terakhir", "2026-01-31"}});
    const PostRequest req = post(row);
    ASSERT_EQ(req.parts.size(), 1);
    // A new master row never writes over a row stored under its code.
    EXPECT_TRUE(req.parts[0].startsWith("insert into barang (")) << req.parts[0].toStdString();
    // A single insert carries no part names, unlike the expense and transfer batches further down.
    EXPECT_EQ(req.names, "");
    send(req);
    DbResult r;
    // A blank first barcode is the item's code; a unit's blank barcode is none (NULL),
    // which no lookup of an empty text finds.
    ASSERT_TRUE(db().query("select nama,isi,isi2,isi3,kode_barcode,ifnull(kode_barcode2,'NULL'),"
                           "ifnull(kode_barcode3,'NULL'),ifnull(kode_barcode4,'NULL'),harga_toko,toko,"
                           "expired,tgl_terakhir from barang where kode='BRG1'", r));
    ASSERT_EQ(r.rows.size(), 1u);
    // In the order of the select list. A content of zero becomes one: isi "0" and isi2 "0.00" both
    // come back as 1.00, while isi3 keeps its 12. The empty date in expired is stored as
    // 1899-12-30.
    const QStringList expected = {kTricky, "1.00", "1.00", "12.00", "BRG1", "NULL", "NULL", "NULL", "1500.50", "4.00",
                                  "1899-12-30", "2026-01-31"};
    for (int c = 0; c < expected.size(); ++c) EXPECT_EQ(r.text(0, c), expected[c]) << r.fields[c].name.toStdString();
}

// An edit goes through the executor's guard: it writes only the columns it changed and
// never a balance read earlier, and only over the row as its editor opened it.
TEST_F(PostingRules, EditWritesOnlyChangedColumnsAndNeverAStaleBalance) {
    KomputerLain kasir(tdb(), "MASTER");
    // Sends the request as another workstation and joins its replies into one text, so a check
    // finds the wanted reply wherever it stands among them.
    const auto kirim = [&](const PostRequest &req) { return kasir.send(req.statements()).join(" / "); };
    exec("insert into pelanggan (kode,nama,alamat,saldo_piutang,saldo_tabungan,max_piutang) "
         "values ('P-ED','Lama','Jl. A',100,50,1000)");
    // Read before the balances move below, so the row holds 100 and 50 while the table goes on to
    // 350 and 55.
    PostRow row = read_row("tpelanggan", "select * from pelanggan where kode='P-ED'");
    // Sales and savings move the balances while the editor is open.
    exec("update pelanggan set saldo_piutang=saldo_piutang+250, saldo_tabungan=saldo_tabungan+5 where kode='P-ED'");
    row.set_text("nama", kTricky);
    row.set_text("max_piutang", "2000");
    PostRequest req = post(row);
    // The two parts are the guard and the write itself.
    ASSERT_EQ(req.parts.size(), 2) << req.statements().toStdString();  // no opening documents on an edit
    EXPECT_TRUE(req.parts[0].startsWith("UPDATE CEK_UBAH_BARIS#pelanggan#"));
    EXPECT_TRUE(kirim(req).contains(reply::all_ok));
    // 100 + 250 = 350 and 50 + 5 = 55. Had the edit sent back the balances it was opened with, 100
    // and 50 would stand here again.
    EXPECT_EQ(one("select concat_ws('|',nama,alamat,saldo_piutang,saldo_tabungan,max_piutang) from pelanggan "
                  "where kode='P-ED'"),
              kTricky + "|Jl. A|350.00|55.00|2000.00");
    EXPECT_EQ(count("select count(*) from penjualan where kode='papP-ED'"), 0);

    // A balance the editor did change is written.
    row = read_row("tkas", "select * from kas limit 1");
    const QString kas = row.text("kode");
    // saldo now differs from its original, so it counts as changed and is written, although it is
    // a balance.
    row.set_text("saldo", "777");
    EXPECT_TRUE(kirim(post(row)).contains(reply::all_ok));
    EXPECT_EQ(one("select saldo from kas where kode=" + sql_value(kas)), "777.00");

    // An edit without changes writes nothing but keeps the row.
    row = read_row("tpelanggan", "select * from pelanggan where kode='P-ED'");
    EXPECT_TRUE(kirim(post(row)).contains(reply::all_ok));
    EXPECT_EQ(one("select saldo_piutang from pelanggan where kode='P-ED'"), "350.00");

    // Changed elsewhere since it was opened, in any column but a balance, or deleted:
    // refused in words, and what the other workstation did stays.
    const QString sebelum = one("select concat_ws('|',nama,alamat,max_piutang) from pelanggan where kode='P-ED'");
    row = read_row("tpelanggan", "select * from pelanggan where kode='P-ED'");
    row.set_text("max_piutang", "3000");
    exec("update pelanggan set alamat='Jl. B' where kode='P-ED'");
    EXPECT_TRUE(kirim(post(row)).contains(pesan_ubah_ditolak("pelanggan", "P-ED")));
    EXPECT_EQ(one("select concat_ws('|',nama,alamat,max_piutang) from pelanggan where kode='P-ED'"),
              QString(sebelum).replace("Jl. A", "Jl. B"));
    row = read_row("tpelanggan", "select * from pelanggan where kode='P-ED'");
    // The row disappears between reading and saving. The edit must neither report success nor
    // bring the customer back, and its refusal has a message of its own.
    exec("delete from pelanggan where kode='P-ED'");
    row.set_text("alamat", "Jl. C");
    EXPECT_TRUE(kirim(post(row)).contains(pesan_baris_dihapus("pelanggan", "P-ED")));
    EXPECT_EQ(count("select count(*) from pelanggan where kode='P-ED'"), 0);
}

TEST_F(PostingRules, NewCustomerGetsOpeningDocumentsInTheSameRequest) {
    struct Case { const char *kode, *piutang, *tabungan; int sales, savings; };
    // sales and savings count the opening documents expected beside the customer row. C1 has both
    // amounts and gives 1 + 1 + 1 = 3 parts. C2 and C3 show that zero, "0.00" and an empty text
    // give none, and C4 that a negative receivable still gets its sale document.
    const Case cases[] = {
        {"C1", "1500000", "2500.5", 1, 1},
        {"C2", "0", "", 0, 0},
        {"C3", "", "0.00", 0, 0},
        {"C4", "-75", "0", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kode);
        const PostRow row = new_row("tpelanggan", "pelanggan",
                                    {{"kode", c.kode}, {"nama", kTricky}, {"alamat", "Jl. \\Satu\\"},
                                     {"saldo_piutang", c.piutang}, {"saldo_tabungan", c.tabungan}});
        const PostRequest req = post(row);
        EXPECT_EQ(req.parts.size(), 1 + c.sales + c.savings);
        EXPECT_TRUE(req.parts.first().startsWith("insert into pelanggan (")) << req.parts.first().toStdString();
        send(req);
        const QString kode = c.kode;
        EXPECT_EQ(count("select count(*) from pelanggan where kode='" + kode + "'"), 1);
        // The documents are found by codes derived from the customer's: C1 gives papC1 for the
        // sale and TAP-C1 for the savings.
        EXPECT_EQ(count("select count(*) from penjualan where kode='pap" + kode + "'"), c.sales);
        EXPECT_EQ(count("select count(*) from tabungan where kode='TAP-" + kode + "'"), c.savings);
    }
    DbResult r;
    ASSERT_TRUE(db().query("select tanggal,pelanggan,nama_pelanggan,alamat_pelanggan,member,keterangan,subtotal,"
                           "jumlah,jt,operator,lunas,jenis,piutang from penjualan where kode='papC1'", r));
    const QStringList sale = {"2026-12-13", "C1", kTricky, "Jl. \\Satu\\", "False", "PITUANG AWAL PELANGGAN",
                              "1500000.00", "1500000.00", "-1.00", "kasir1", "False", "PENJUALAN TOKO",
                              "1500000.00"};
    for (int i = 0; i < sale.size(); ++i) EXPECT_EQ(r.text(0, i), sale[i]) << r.fields[i].name.toStdString();
    ASSERT_TRUE(db().query("select tanggal,jam,pelanggan,jenis,keterangan,jumlah from tabungan where kode='TAP-C1'", r));
    const QStringList saving = {"2026-12-13", "09:05:07", "C1", "DEBET", "Tabungan Awal Pelanggan", "2500.50"};
    for (int i = 0; i < saving.size(); ++i) EXPECT_EQ(r.text(0, i), saving[i]) << r.fields[i].name.toStdString();
    EXPECT_EQ(one("select piutang from penjualan where kode='papC4'"), "-75.00");
}

TEST(OpeningDocuments, TypedAmountsLoseTheirThousandsSeparators) {
    // The sale takes its code from the third argument, while the savings code is built from the
    // customer code in the fourth: papX and TAP-X. Both statements are compared whole, so column
    // order and spacing count too.
    const QStringList s = insert_opening_documents("1,250", "2,500.75", "papX", "X", "N", "A", kCtx);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0],
              "insert into penjualan (`kode`,`tanggal`,`pelanggan`,`nama_pelanggan`,`alamat_pelanggan`,`member`,"
              "`keterangan`,`subtotal`,`jumlah`,`jt`,`operator`,`lunas`,`jenis`,`piutang`)values (\"papX\","
              "\"2026-12-13\",\"X\",\"N\",\"A\",\"False\",\"PITUANG AWAL PELANGGAN\",\"1250\",\"1250\",\"-1\","
              "\"kasir1\",\"False\",\"PENJUALAN TOKO\",\"1250\")");
    EXPECT_EQ(s[1],
              "insert into tabungan (`kode`,`tanggal`,`jam`,`pelanggan`,`jenis`,`keterangan`,`jumlah`)values "
              "(\"TAP-X\",\"2026-12-13\",\"09:05:07\",\"X\",\"DEBET\",\"Tabungan Awal Pelanggan\",\"2500.75\") ");
    // A blank amount counts as no amount, just as zero does, and leaves no document to send.
    EXPECT_TRUE(insert_opening_documents("    ", "0", "papX", "X", "N", "A", kCtx).isEmpty());
}

TEST_F(PostingRules, NewSupplierAndBranchOpeningBalances) {
    // doc_sql carries the expected amounts and flags in its where clause, so the count checks the
    // content of the document as well as its presence.
    struct Case { const char *memtable, *table, *kode, *saldo, *doc_sql; int docs; };
    const Case cases[] = {
        {"tsupplier", "supplier", "S1", "900", "select count(*) from pembelian where kode='hasS1' and hutang=900 "
                                               "and jumlah=900 and receive='True' and lunas='False' and jt='-1'", 1},
        {"tsupplier", "supplier", "S2", "-900", "select count(*) from pembelian where kode='hasS2'", 0},
        {"tsupplier", "supplier", "S3", "0", "select count(*) from pembelian where kode='hasS3'", 0},
        {"tcabang", "cabang", "B1", "-500", "select count(*) from penjualan where kode='pacB1' and piutang=-500 "
                                            "and keterangan='PITUANG AWAL CABANG' and jenis='PENJUALAN CABANG'", 1},
        {"tcabang", "cabang", "B2", "0.00", "select count(*) from penjualan where kode='pacB2'", 0},
    };
    // The sign matters for a supplier but not for a branch: S1 with 900 gets a purchase, S2 with
    // -900 gets none, while B1 with -500 does get its sale document.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kode);
        PostRow row = new_row(c.memtable, c.table,
                              {{"kode", c.kode}, {"nama", "Nama"}, {"alamat", "Alamat"}, {"saldo_piutang", c.saldo}});
        send(post(row));
        EXPECT_EQ(count(c.doc_sql), c.docs);
        // The column shows two decimals. "900" becomes 900.00 by adding ".00", but "0.00" has its
        // decimals already, so amounts that parse to zero are expected as 0.00 directly.
        EXPECT_EQ(one(QString("select saldo_piutang from ") + c.table + " where kode='" + c.kode + "'"),
                  Money::parse(c.saldo)->to_sql() == "0" ? "0.00" : QString(c.saldo) + ".00");
        // An edit of the same row sends no opening document again.
        row.inserting = false;
        // Makes the row look as if it had been loaded again after saving, so nama is the one
        // column that differs in the edit below.
        for (RowField &f : row.fields) f.original = f.value;
        row.set_text("nama", "Nama Baru");
        EXPECT_EQ(post(row).parts.size(), 2);  // its guard and the write
    }
}

TEST_F(PostingRules, ExpenseAndTransferBatches) {
    exec("insert into kas (kode,nama,saldo) values ('K1','Kas 1',1000),('K2','Kas 2',1000)");
    // Rows under the two document codes, which the batches are expected to delete when they store
    // their documents.
    exec("insert into request (kode) values ('R31-1'),('R34-1')");
    PostRow expense = new_row("tpengeluaran", "pengeluaran",
                              {{"kode", "R31-1"}, {"tanggal", "2026-12-01"}, {"kd_biaya", "LISTRIK"},
                               {"kode_kas", "K1"}, {"jumlah", "250.5"}, {"keterangan", "Bayar \"PLN\" 'des'*"}});
    PostRequest req = post(expense);
    // One name for each part, in the order of the parts and separated by ';'.
    EXPECT_EQ(req.names, "pengeluaran;kas;request");
    ASSERT_EQ(req.parts.size(), 3);
    EXPECT_TRUE(req.parts[0].startsWith("insert into pengeluaran(kode,tanggal,kd_biaya,kode_kas,jumlah,operator,"
                                        "keterangan) values ("));
    send(req);
    // The remark loses its quotes, apostrophes and star here, unlike a master row's text, which is
    // kept as typed. The operator is not set in the row and comes from kCtx.
    EXPECT_EQ(one("select concat_ws('|',tanggal,kd_biaya,kode_kas,jumlah,operator,keterangan) from pengeluaran "
                  "where kode='R31-1'"),
              "2026-12-01|LISTRIK|K1|250.50|kasir1|Bayar PLN des");
    // 1000 - 250.50 = 749.50 in the cash account that the expense names.
    EXPECT_EQ(one("select saldo from kas where kode='K1'"), "749.50");
    EXPECT_EQ(count("select count(*) from request where kode='R31-1'"), 0);

    // An edit first reverses the stored expense on the server.
    expense.inserting = false;
    req = post(expense);
    // The order matters: the guard must pass before anything is undone, and the stored expense
    // must be undone before the new amount is taken, or the account would be charged twice.
    EXPECT_EQ(req.names, "cek;ope;pengeluaran;kas;request");
    ASSERT_EQ(req.parts.size(), 5);
    // Only over the expense as the row held it when the edit began.
    EXPECT_TRUE(req.parts[0].startsWith("UPDATE CEK_ISI_DOKUMEN#pengeluaran#5233312d31#tanggal=")) << req.parts[0].toStdString();
    EXPECT_EQ(req.parts[1], "DELETE PENGELUARAN_OPERASIONAL#R31-1");

    PostRow transfer = new_row("tmutasikas", "mutasikas",
                               {{"kode", "R34-1"}, {"tanggal", "2026-12-02"}, {"debet", "K2"}, {"kredit", "K1"},
                                {"rupiah", "100"}, {"keterangan", "Setor"}});
    req = post(transfer);
    EXPECT_EQ(req.names, "mutasikas;kas;kas2;request");
    send(req);
    // debet names the account that receives and kredit the one that pays: K1 goes from 749.50 to
    // 649.50, and K2 from 1000 to 1100.
    EXPECT_EQ(one("select saldo from kas where kode='K1'"), "649.50");
    EXPECT_EQ(one("select saldo from kas where kode='K2'"), "1100.00");
    EXPECT_EQ(one("select concat_ws('|',tanggal,debet,kredit,rupiah,keterangan,operator) from mutasikas "
                  "where kode='R34-1'"),
              "2026-12-02|K2|K1|100.00|Setor|kasir1");
    transfer.inserting = false;
    req = post(transfer);
    EXPECT_EQ(req.names, "cek;ope;mutasikas;kas;kas2;request");
    // value() gives an empty text when there are too few parts, so a short request fails the check
    // instead of reading past the end of the list.
    EXPECT_TRUE(req.parts.value(0).startsWith("UPDATE CEK_ISI_DOKUMEN#mutasikas#5233342d31#tanggal="));
    EXPECT_EQ(req.parts.value(1), "DELETE MUTASIKAS_PERUSAHAAN#R34-1");
}

TEST_F(PostingRules, RowsThatCannotBeWrittenAreRefused) {
    struct Case { const char *memtable, *table; bool inserting; QList<std::pair<QString, QString>> values; };
    const Case cases[] = {
        // An amount that is no number never reaches a balance update.
        {"tpengeluaran", "pengeluaran", true, {{"kode", "E1"}, {"jumlah", "1 where 1=1"}}},
        {"tmutasikas", "mutasikas", true, {{"kode", "M1"}, {"rupiah", "abc"}}},
        {"tpelanggan", "pelanggan", true, {{"kode", "P1"}, {"saldo_tabungan", "1;2"}}},
        // A code that would end the command word.
        {"tpengeluaran", "pengeluaran", false, {{"kode", "E1;delete from kas"}, {"jumlah", "1"}}},
        {"tmutasikas", "mutasikas", false, {{"kode", "M1#x"}, {"rupiah", "1"}}},
        // Tables without a posting rule.
        {"tkategori", "kategori", true, {{"kode", "K"}}},
        {"treturn_penjualan", "penjualan", true, {{"kode", "K"}}},
    };
    for (const Case &c : cases) {
        PostRow row = new_row(c.memtable, c.table, c.values);
        // new_row always marks its row as new, so the case's own flag is put in place here. The
        // cases with ';' or '#' in the code need an edit, since that is where the code is placed
        // in a command after a '#'.
        row.inserting = c.inserting;
        QString error;
        EXPECT_FALSE(build_post_request(row, kCtx, &error).has_value()) << c.memtable;
        // A refusal must come with a reason.
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(is_posting_table("tkategori"));
    // Not being named in the registry does not keep a table from having a posting rule.
    EXPECT_TRUE(is_posting_table("tgroupsupplier"));
}

TEST_F(PostingRules, TablesTheRegistryLeavesUnnamedPostToTheirSources) {
    // The source cannot be had by dropping the leading t: tsalessupplier posts to sales_supplier
    // and tgroupsupplier to grouphrgsupplier. The sales_supplier row is given no code, so it is
    // looked up by name.
    struct Case { const char *memtable, *table; QList<std::pair<QString, QString>> values; const char *check; };
    const Case cases[] = {
        {"tbiaya", "biaya", {{"kode", "B-1"}, {"nama", "Listrik"}}, "select nama from biaya where kode='B-1'"},
        {"tsalessupplier", "sales_supplier", {{"nama", "Andi"}, {"telp", "0812"}, {"kode_supplier", "S1"}},
         "select telp from sales_supplier where nama='Andi'"},
        {"tgroupsupplier", "grouphrgsupplier", {{"kode", "G1"}, {"nama", "Grosir"}},
         "select nama from grouphrgsupplier where kode='G1'"},
    };
    // Matched with cases by index, so the two lists must keep the same order and length.
    const char *expected[] = {"Listrik", "0812", "Grosir"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        send(post(new_row(cases[i].memtable, cases[i].table, cases[i].values)));
        EXPECT_EQ(one(cases[i].check), expected[i]) << cases[i].memtable;
    }
}

TEST(FieldValues, DatesTimesAndEmptyValues) {
    // text is the expected form before any quoting. A missing, empty or all-zero date becomes
    // 1899-12-30, and a DateTime given without a time gets 00:00:00.
    struct Case { RowFieldKind kind; std::optional<QString> value; const char *text; };
    const Case cases[] = {
        {RowFieldKind::Date, "2026-02-03", "2026-02-03"},
        {RowFieldKind::Date, std::nullopt, "1899-12-30"},
        {RowFieldKind::Date, "0000-00-00", "1899-12-30"},
        {RowFieldKind::DateTime, "2026-02-03 04:05:06", "2026-02-03 04:05:06"},
        {RowFieldKind::DateTime, "2026-02-03", "2026-02-03 00:00:00"},
        {RowFieldKind::DateTime, "", "1899-12-30 00:00:00"},
        {RowFieldKind::Data, std::nullopt, ""},
        {RowFieldKind::Data, "a\"b\\c", "a\"b\\c"},  // quoting is the statement's business
    };
    for (const Case &c : cases) EXPECT_EQ(field_value_text({"f", c.kind, c.value, {}}), c.text) << c.text;

    // The calculated field has no column to go to and must be left out of both lists. If just one
    // of them dropped it, the names and values of an insert would no longer pair up.
    PostRow row{"tkas", true, {{"kode", RowFieldKind::Data, "K\"1", {}},
                               {"hitung", RowFieldKind::Calculated, "x", {}},
                               {"tgl", RowFieldKind::Date, std::nullopt, {}}}};
    EXPECT_EQ(nama_field(row), "kode,tgl");
    // Values are put in double quotes, and a quote inside one gets a backslash: K"1 is written as
    // "K\"1".
    EXPECT_EQ(value_field(row), "\"K\\\"1\",\"1899-12-30\"");
}

TEST_F(PostingRules, DeleteStatementsRemoveTheRightRow) {
    // One code is the beginning of the other, so a delete that cut the value at its quote would
    // remove A instead of A"1.
    exec("insert into barang (kode,nama) values ('A\"1','x'),('A','y')");
    // Four backslashes in the source are two in the SQL text and one in the stored card number,
    // ID\1. Its neighbour ID shows whether the backslash was lost on the way.
    exec("insert into member (id_kartu,nama) values ('ID\\\\1','m'),('ID','n')");
    DeleteRequest d = build_delete_request(read_row("tbarang", "select * from barang where kode='A\"1'"));
    ASSERT_EQ(d.rule, DeleteRule::Statement);
    // The list's delete stands behind the guard of the row as the list showed it.
    const auto after_guard = [](const DeleteRequest &r) {
        EXPECT_TRUE(r.statement.startsWith("UPDATE CEK_HAPUS_BARIS#")) << r.statement.toStdString();
        // The guard must not contain a ';' itself, since the first one marks where the delete
        // begins. The part behind it is plain SQL for these tables and can be run without the
        // executor.
        EXPECT_EQ(r.statement.mid(r.statement.indexOf(';') + 1), r.delete_part);
        return r.delete_part;
    };
    EXPECT_TRUE(after_guard(d).startsWith("delete from barang where kode=")) << d.statement.toStdString();
    exec(after_guard(d));
    EXPECT_EQ(count("select count(*) from barang where kode in ('A\"1','A')"), 1);
    // The key of a member is id_kartu and not kode, and the delete must use it.
    d = build_delete_request(read_row("tmember", "select * from member where id_kartu='ID\\\\1'"));
    ASSERT_EQ(d.rule, DeleteRule::Statement);
    EXPECT_TRUE(after_guard(d).startsWith("delete from member where id_kartu=")) << d.statement.toStdString();
    exec(after_guard(d));
    EXPECT_EQ(one("select group_concat(id_kartu) from member where id_kartu like 'ID%'"), "ID");

    struct Case { const char *table; DeleteRule rule; const char *statement; };
    // Master tables are deleted by key with plain SQL, while documents go out as a DELETE command
    // with their code behind '#'. The five kinds of sale share one command. Tables without a rule
    // give an empty statement.
    const Case cases[] = {
        {"tpelanggan", DeleteRule::Statement, "delete from pelanggan where kode=\"K-9\""},
        {"tcabang", DeleteRule::Statement, "delete from cabang where kode=\"K-9\""},
        {"tsupplier", DeleteRule::Statement, "delete from supplier where kode=\"K-9\""},
        {"tkaryawan", DeleteRule::Statement, "delete from karyawan where kode=\"K-9\""},
        {"tlevel", DeleteRule::Statement, "delete from level where kode=\"K-9\""},
        {"tsales", DeleteRule::Statement, "delete from sales where kode=\"K-9\""},
        {"tkas", DeleteRule::Statement, "delete from kas where kode=\"K-9\""},
        {"tbiaya", DeleteRule::Statement, "delete from biaya where kode=\"K-9\""},
        {"tpenjualantoko", DeleteRule::Statement, "DELETE PENJUALAN_BARANG_ANGSUR#K-9"},
        {"tpenjualanpartai", DeleteRule::Statement, "DELETE PENJUALAN_BARANG_ANGSUR#K-9"},
        {"tpenjualancabang", DeleteRule::Statement, "DELETE PENJUALAN_BARANG_ANGSUR#K-9"},
        {"tpenjualanlain", DeleteRule::Statement, "DELETE PENJUALAN_BARANG_ANGSUR#K-9"},
        {"tpenjualancanvas", DeleteRule::Statement, "DELETE PENJUALAN_BARANG_ANGSUR#K-9"},
        {"tpiutang", DeleteRule::Statement, "DELETE TRANSAKSI_PIUTANG#K-9"},
        {"tpengeluaran", DeleteRule::Statement, "DELETE PENGELUARAN_OPERASIONAL#K-9"},
        {"tmutasikas", DeleteRule::Statement, "DELETE MUTASIKAS_PERUSAHAAN#K-9"},
        {"tpembelian", DeleteRule::Statement, "DELETE PEMBELIAN_BARANG#K-9"},
        {"treturn_penjualan", DeleteRule::NoRule, ""},
        {"treturn_pembelian", DeleteRule::NoRule, ""},
        {"TGiroIN", DeleteRule::NoRule, ""},
        {"tkategori", DeleteRule::NoRule, ""},
        {"tsalessupplier", DeleteRule::NoRule, ""},
        {"tgroupsupplier", DeleteRule::NoRule, ""},
        {"tlap_kas", DeleteRule::NoRule, ""},
    };
    for (const Case &c : cases) {
        const DeleteRequest r = build_delete_request(PostRow{c.table, false, {{"kode", RowFieldKind::Data, "K-9", {}}}});
        EXPECT_EQ(r.rule, c.rule) << c.table;
        // A request without a rule has no guard to take off, so its statement is compared as it
        // is.
        EXPECT_EQ(r.rule == DeleteRule::Statement ? after_guard(r) : r.statement, c.statement) << c.table;
    }
    const DeleteRequest bad =
        build_delete_request(PostRow{"tpiutang", false, {{"kode", RowFieldKind::Data, "X;delete from kas", {}}}});
    // BadValue sets a code that must not be placed in a command apart from a table that has no
    // delete rule.
    EXPECT_EQ(bad.rule, DeleteRule::BadValue);
}

// The master rows the editors change, from the registry's own pages: a page added
// later joins. Its table, memory table, key, and the page's insert and edit rights.
struct MasterBaris {
    QString page, memtable, table, kunci, hak_tambah, hak_ubah;
};
// Walks the registry and keeps the pages whose memory table can be posted, whose source counts as
// a master table and whose key column is known.
QList<MasterBaris> master_dengan_kunci() {
    QList<MasterBaris> out;
    for (const PageEntry &p : page_registry()) {
        const QString table = post_table_name(p.memtable), kunci = kolom_kunci(p.memtable);
        if (!is_posting_table(p.memtable) || !tabel_master().contains(table) || kunci.isEmpty()) continue;
        // Two pages may lead to the same table; the first one in the registry stands for it, with
        // its rights.
        if (std::any_of(out.cbegin(), out.cend(), [&](const MasterBaris &m) { return m.table == table; })) continue;
        out << MasterBaris{p.page_id, p.memtable, table, kunci, view_right_column(p.page_id, "ins"),
                           view_right_column(p.page_id, "edt")};
    }
    return out;
}

// An edit of a master row is the table's edit: a level that may change the rows but not
// add them saves it, a level that may add them but not change them is refused and the
// row stays; an add still needs the insert right and never writes over a stored row.
TEST_F(PostingRules, AMasterEditNeedsTheEditRightAndNeverTheInsertRight) {
    const QList<MasterBaris> tables = master_dengan_kunci();
    QStringList named;
    for (const MasterBaris &m : tables) named << m.table;
    // The list is derived, so it could shrink unnoticed and leave the loop below with little to
    // do. These eight tables must be in it.
    for (const char *t : {"barang", "pelanggan", "member", "cabang", "supplier", "karyawan", "level", "kas"})
        EXPECT_TRUE(named.contains(t)) << t;
    KomputerLain master(tdb(), "MASTER");
    int n = 0;
    for (const MasterBaris &m : tables) {
        SCOPED_TRACE(m.page.toStdString());
        // A page whose every action asks the right to open it has no edit right of its own.
        if (m.hak_tambah.isEmpty() || m.hak_ubah.isEmpty()) continue;
        // Numbers the codes of each round, so the levels, employees and rows of one table do not
        // clash with those of another. The first round uses LT1, LU1, TAMBAH1, UBAH1, HK1 and HL1.
        const QString nomor = QString::number(++n);
        level_with_only(db(), "LT" + nomor, {m.hak_tambah});
        level_with_only(db(), "LU" + nomor, {m.hak_ubah});
        // The level column ties each employee to the level with the single right, and the two
        // workstations below work under these employee codes.
        exec("insert into karyawan (kode,nama,level) values ('TAMBAH" + nomor + "','T','LT" + nomor + "'),('UBAH" +
             nomor + "','U','LU" + nomor + "')");
        KomputerLain tambah(tdb(), "TAMBAH" + nomor), ubah(tdb(), "UBAH" + nomor);
        const QString kode = "HK" + nomor;
        const QString where = " from " + m.table + " where " + m.kunci + "=" + sql_value(kode);
        PostRow baru = new_row(m.memtable, m.table, {{m.kunci, kode}, {"nama", "ASAL"}});
        // Fatal, because the rest of the round edits this row.
        ASSERT_TRUE(master.post(baru).join(" ").contains(reply::insert_ok));

        // Changed by a level with the edit right alone: stored, said saved.
        PostRow row = read_row(m.memtable, "select *" + where);
        // Changes nama alone, so the level is tested on an ordinary edit that leaves the key as it
        // was.
        row.set_text("nama", "DIUBAH");
        EXPECT_TRUE(ubah.post(row).join(" ").contains(reply::all_ok)) << ubah.host.contents().join(" ").toStdString();
        EXPECT_EQ(one("select nama" + where), "DIUBAH");
        // Saved again unchanged: still saved.
        row = read_row(m.memtable, "select *" + where);
        EXPECT_TRUE(ubah.post(row).join(" ").contains(reply::all_ok)) << ubah.host.contents().join(" ").toStdString();
        EXPECT_EQ(one("select nama" + where), "DIUBAH");

        // By a level with the insert right alone: refused, the row as it was.
        row.set_text("nama", "TANPA HAK");
        // The row was read after the last save and nothing has changed it since, so the guard has
        // no reason to refuse. What stops the edit is the missing right.
        EXPECT_TRUE(tambah.post(row).join(" ").contains(reply::no_access)) << tambah.host.contents().join(" ").toStdString();
        EXPECT_EQ(one("select nama" + where), "DIUBAH");

        // An add needs the insert right, and a stored code is never written over.
        const QString lain = "HL" + nomor;
        EXPECT_TRUE(ubah.post(new_row(m.memtable, m.table, {{m.kunci, lain}, {"nama", "BARU"}}))
                        .join(" ")
                        .contains(reply::no_access));
        // The reply alone is not enough: the refused row must not be in the table either.
        EXPECT_EQ(count("select count(*) from " + m.table + " where " + m.kunci + "=" + sql_value(lain)), 0);
        // This level does have the insert right, so what must stop the add is the code HK already
        // stored, and the name must stay DIUBAH.
        EXPECT_FALSE(tambah.post(new_row(m.memtable, m.table, {{m.kunci, kode}, {"nama", "TIMPA"}}))
                         .join(" ")
                         .contains(reply::insert_ok));
        EXPECT_EQ(one("select nama" + where), "DIUBAH");
    }
}

// A code changed only in its letters' case ("c1" to "C1") is the same row under the new
// spelling: one row after, the balances the server keeps stay with it.
TEST_F(PostingRules, ACodeChangedOnlyInItsCaseIsOneRowUnderTheNewSpellingWithItsBalance) {
    KomputerLain master(tdb(), "MASTER");
    int n = 0;
    for (const MasterBaris &m : master_dengan_kunci()) {
        SCOPED_TRACE(m.page.toStdString());
        // For the first table this gives ck1 and CK1.
        const QString lama = "ck" + QString::number(++n), baru = lama.toUpper();
        ASSERT_TRUE(master.post(new_row(m.memtable, m.table, {{m.kunci, lama}, {"nama", "HURUF"}}))
                        .join(" ")
                        .contains(reply::insert_ok));
        // A balance moved by documents since the row was added.
        QString saldo;
        // Picks the first of the three balance columns that the table has, by asking the database.
        // saldo stays empty for a table with none of them, and the balance checks are then left
        // out.
        for (const char *kolom : {"saldo_piutang", "saldo", "toko"})
            if (count("select count(*) from information_schema.columns where table_schema=database() and table_name=" +
                      sql_value(m.table) + " and column_name='" + kolom + "'") == 1) {
                saldo = kolom;
                break;
            }
        if (!saldo.isEmpty())
            exec("update " + m.table + " set " + saldo + "=125000 where " + m.kunci + "=" + sql_value(lama));
        // Read after the balance was set, so the row holds the 125000 and the key is the one
        // column the edit changes.
        PostRow row = read_row(m.memtable, "select * from " + m.table + " where " + m.kunci + "=" + sql_value(lama));
        row.set_text(m.kunci, baru);
        EXPECT_TRUE(master.post(row).join(" ").contains(reply::all_ok)) << master.host.contents().join(" ").toStdString();
        // The comparison ignores letter case, so the old spelling finds the row under its new one.
        // The binary value shows the spelling as stored, and group_concat would list a second row
        // if the edit had added one.
        EXPECT_EQ(one("select group_concat(binary " + m.kunci + ") from " + m.table + " where " + m.kunci + "=" +
                      sql_value(lama)),
                  baru);
        if (!saldo.isEmpty()) {
            // A row deleted and added anew would have lost the 125000 set above.
            EXPECT_EQ(one("select " + saldo + " from " + m.table + " where " + m.kunci + "=" + sql_value(baru)),
                      "125000.00");
        }
    }
}

}  // namespace
