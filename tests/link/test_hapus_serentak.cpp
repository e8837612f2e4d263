// Every delete and update word the program knows, sent for one document by two
// workstations at once, each with its own connection and executor. The words are
// the command registry's own: a word added later without a race here fails the
// sweep. For each, the figures afterwards are those one action alone gives (one
// workstation sending the word once on the same document) and the other workstation
// is told in words that the document was deleted or changed on another computer.
// Each race runs with one workstation held between its reading and its writing
// (both ways round) and from two threads let go together many times.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "backoffice/pembelian_hitung.h"
#include "data/posting_rules.h"
#include "link/cmd_jaga_dokumen.h"
#include "link/command_registry.h"
#include "link/executor.h"
#include "link/posting.h"
#include "link/posting_fixture.h"
#include "link/print_qstring.h"
#include "link/request_line.h"
#include "support/dua_koneksi.h"
#include "support/recording_host.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

// The member order matters: exec is built from the connection and the host, so both must be
// declared before it. A Workstation is driven by one thread at a time, because its host gathers
// the replies of whichever request is running.
struct Workstation {
    explicit Workstation(const TestDatabase &t) : conn(t.connect()), exec(*conn, host) {}
    // Sends one request as user "boss" and returns its replies. The host is emptied first, so the
    // list holds the answers to this request alone and can be compared as a whole, for example
    // with a list holding just "DELETE_OK".
    QStringList send(const QString &statements) {
        host.clear();
        exec.handle_sql_select_in(request(statements, {}, reply::kode_langsung, "boss"));
        return host.contents();
    }
    std::unique_ptr<Db> conn;
    RecordingHost host;
    Executor exec;
};

// One document kind under one word: how its save left it, what is sent for it, and
// what remains of it after one action (removed by clear).
struct RaceCase {
    QString name;
    // Compared whole with the registry's word, not as a prefix. The text sent may differ: "DELETE
    // PENJUALAN_BARANG_ANGSUR#" is raced under "DELETE PENJUALAN_BARANG".
    QString word;  // the registry's word
    // Runs twice for each race with the same code, once for the expected figures and once for the
    // race itself. It must therefore work again after the statement and clear have run, and keep
    // everything it writes under names derived from the code.
    std::function<void(Db &, const QString &code)> write;
    std::function<QString(const QString &code)> statement;
    // The reply of the one that goes through, and whether the other is refused (an
    // action whose second run changes nothing may answer alike).
    QString done = "DELETE_OK";
    bool second_refused = true;
    // The default does nothing, which suits a word that removes the whole document itself. A case
    // whose word leaves something behind must supply its own, or the next write under the same
    // code meets the remains.
    std::function<void(Db &, const QString &code)> clear = [](Db &, const QString &) {};
};

// The payment carries the code itself, so the word under test finds it, while the sale it pays is
// stored under the code with "-J". It pays 3000 of the 4500 owed, leaving 1500 open, so a partly
// paid sale is what gets raced.
void write_payment_case(Db &db, const QString &code) {
    write_sale(db, {.code = code + "-J", .jt = "30", .total = "4500", .credit = "4500",
                    .lines = {{.item = "A", .qty = "3"}}});
    write_payment(db, code, "C1", "K2", {{code + "-J", "3000"}});
}

// Deleting the payment leaves the sale it was paid against, so the sale is removed here.
void clear_payment_case(Db &db, const QString &code) {
    delete_sale(db, code + "-J", true);
}

// Builds the list anew on each call. The writers and statements in it run long after this function
// has returned, so the lambdas keep their documents and words by value. Entries are filled by
// position: name, word, write, statement, then the reply, the refusal flag and clear where the
// defaults do not fit.
std::vector<RaceCase> race_cases() {
    // Turns a sale without a code into a writer. The document is copied at each call and the code
    // set on the copy, so one case can be written under many codes.
    const auto sale = [](SaleDoc d) {
        return [d](Db &db, const QString &code) {
            SaleDoc s = d;
            s.code = code;
            write_sale(db, s);
        };
    };
    // Appends the code to the text: "DELETE PENJUALAN_BARANG#" with HS-1 sends "DELETE
    // PENJUALAN_BARANG#HS-1".
    const auto word = [](const QString &w) { return [w](const QString &code) { return w + code; }; };
    std::vector<RaceCase> cases;
    // A sale of each kind, deleted from its list (the list sends the instalment form)
    // and by the plain word.
    const std::vector<std::pair<QString, SaleDoc>> sales = {
        {"shop sale in cash", {.total = "4500", .lines = {{.item = "A", .qty = "2"}, {.item = "B", .qty = "1"}}}},
        {"wholesale on credit",
         {.jenis = "PENJUALAN PARTAI", .jt = "30", .total = "3000", .credit = "3000", .lines = {{.item = "A", .qty = "2"}}}},
        {"branch sale", {.jenis = "PENJUALAN CABANG", .customer = "001", .jt = "30", .total = "3000", .credit = "3000",
                         .lines = {{.item = "B", .qty = "2"}}}},
        {"member sale with points", {.customer = kartu_contoh(), .member = true, .jt = "30", .total = "4500", .credit = "4500",
                                     .points = "3", .lines = {{.item = "A", .qty = "3"}}}},
        {"other sale", {.jenis = "PENJUALAN LAIN", .total = "1500", .lines = {{.item = "A", .qty = "1"}}}},
        {"canvas sale", {.jenis = "PENJUALAN CANVAS", .total = "3000", .keterangan = "CV1",
                         .lines = {{.item = "A", .qty = "2"}}}},
    };
    // Each of the six sales gives two cases, twelve in all, which differ only in the text sent.
    for (const auto &[name, doc] : sales) {
        cases.push_back({name + " from its list", "DELETE PENJUALAN_BARANG", sale(doc),
                         word("DELETE PENJUALAN_BARANG_ANGSUR#")});
        cases.push_back({name + " by the plain word", "DELETE PENJUALAN_BARANG", sale(doc),
                         word("DELETE PENJUALAN_BARANG#")});
    }
    // The total agrees with the lines: 5 x 6000 + 2 x 6000 = 42000. Both lines are item A, told
    // apart by expiry and serial on one and by size and colour on the other. The serial number is
    // made from the code, so no two races share one.
    cases.push_back({"cash purchase with a batch, a serial number and a sized line", "DELETE PEMBELIAN_BARANG",
                     [](Db &db, const QString &code) {
                         write_purchase(db, {.code = code, .total = "42000",
                                             .lines = {{.item = "A", .qty = "5", .price = "6000", .expiry = "2027-01-31",
                                                        .serials = {code + "-SN1"}},
                                                       {.item = "A", .qty = "2", .price = "6000", .size = "L",
                                                        .colour = "MERAH"}}});
                     },
                     word("DELETE PEMBELIAN_BARANG#")});
    cases.push_back({"purchase on credit", "DELETE PEMBELIAN_BARANG",
                     [](Db &db, const QString &code) {
                         write_purchase(db, {.code = code, .jt = "30", .total = "12000",
                                             .lines = {{.item = "B", .qty = "4", .price = "3000"}}});
                     },
                     word("DELETE PEMBELIAN_BARANG#")});
    // The row and the cash balance are written by hand here, so both must carry the same amount:
    // K1 goes down by the 70000 the row records.
    cases.push_back({"expense", "DELETE PENGELUARAN_OPERASIONAL",
                     [](Db &db, const QString &code) {
                         sql(db, "insert into pengeluaran (kode,tanggal,kd_biaya,kode_kas,jumlah) values (" +
                                     sql_value(code) + ",\"2026-12-01\",\"LST\",\"K1\",70000)");
                         sql(db, "update kas set saldo=saldo-70000 where kode=\"K1\"");
                     },
                     word("DELETE PENGELUARAN_OPERASIONAL#")});
    // The debet account K2 gains what the kredit account K1 loses. Both updates must match the
    // row's 100000, or the starting figures would not balance.
    cases.push_back({"cash transfer", "DELETE MUTASIKAS_PERUSAHAAN",
                     [](Db &db, const QString &code) {
                         sql(db, "insert into mutasikas (kode,tanggal,debet,kredit,rupiah) values (" + sql_value(code) +
                                     ",\"2026-12-01\",\"K2\",\"K1\",100000)");
                         sql(db, "update kas set saldo=saldo-100000 where kode=\"K1\"");
                         sql(db, "update kas set saldo=saldo+100000 where kode=\"K2\"");
                     },
                     word("DELETE MUTASIKAS_PERUSAHAAN#")});
    // The reply and the refusal flag repeat their defaults only because clear comes after them in
    // the positional list.
    cases.push_back({"payment of receivables", "DELETE TRANSAKSI_PIUTANG", write_payment_case,
                     word("DELETE TRANSAKSI_PIUTANG#"), "DELETE_OK", true, clear_payment_case});
    // The giro's id is the code, and that same code is what the delete word is sent with. The giro
    // covers the whole 3000 of its sale, unlike the payment case above, which leaves a part open.
    cases.push_back({"payment a cleared giro wrote", "DELETE TRANSAKSI_PIUTANG",
                     [](Db &db, const QString &code) {
                         write_sale(db, {.code = code + "-J", .jt = "30", .total = "3000", .credit = "3000",
                                         .lines = {{.item = "B", .qty = "2"}}});
                         write_giro(db, {.id = code, .paid = {{code + "-J", "3000"}}}, true);
                     },
                     word("DELETE TRANSAKSI_PIUTANG#"), "DELETE_OK", true,
                     [](Db &db, const QString &code) {
                         // The giro waits again after one delete; it goes with its sale.
                         sql(db, "delete from itemgiroin where id_giro=" + sql_value(code));
                         sql(db, "delete from giroin where id=" + sql_value(code));
                         delete_sale(db, code + "-J", true);
                     }});
    const auto line_invoice = [](bool delivered) {
        return [delivered](Db &db, const QString &code) {
            write_sale(db, {.code = code, .total = "0", .po = !delivered, .received = delivered,
                            .lines = {{.item = "A", .qty = "2"}, {.item = "B", .qty = "3"},
                                      {.item = "A", .qty = "5", .isi = "12"}}});
        };
    };
    // The words on a single line leave the invoice and its other lines standing, so the rest is
    // deleted here.
    const auto clear_invoice = [](Db &db, const QString &code) { delete_sale(db, code, true); };
    cases.push_back({"a sale's line", "DELETE ITEM_PENJUALAN_BARANG", line_invoice(true),
                     [](const QString &code) { return "DELETE ITEM_PENJUALAN_BARANG#kd#" + code + "#no#2#kdbrg#B"; },
                     "DELETE_OK", true, clear_invoice});
    cases.push_back({"a sale's line changed to one quantity on both", "UPDATE ITEM_PENJUALAN_BARANG", line_invoice(true),
                     [](const QString &code) {
                         return "UPDATE ITEM_PENJUALAN_BARANG#kd#" + code + "#no#3#kdbrg#A#qty#2";
                     },
                     "INSERT_OK", false, clear_invoice});
    // This registry word ends in "#" itself, so the same text serves as the word and as the start
    // of the statement.
    cases.push_back({"an order's goods handed over", "UPDATE STOK_PENJUALAN MIN#", line_invoice(false),
                     word("UPDATE STOK_PENJUALAN MIN#"), "INSERT_OK", true, [](Db &db, const QString &code) {
                         // Its goods went: the order is taken back as a delivered one.
                         sql(db, "update penjualan set receive=\"True\" where kode=" + sql_value(code));
                         delete_sale(db, code, true);
                         // The labarugi rows under this code must be gone before the same code is
                         // written again, or the second snapshot could count them on top of the
                         // new ones.
                         sql(db, "delete from labarugi where kode=" + sql_value(code));
                     }});
    return cases;
}

// The words that take back or change what a save stored: every delete word, and
// every update word but the guards, locks and marks a save puts among its own
// statements (they are raced with the saves they belong to, in the two-till tests).
bool part_of_a_save(const QString &word) {
    // These are prefixes: "UPDATE CEK_" covers a whole family of words. A new update word that
    // begins with one of them is left out of the sweep, so give it such a name only if it runs
    // inside a save.
    static const QStringList save_words = {"UPDATE CEK_", "UPDATE TANDA_SIMPAN", "UPDATE KUNCI_STOK_PENJUALAN",
                                           "UPDATE POINT_MEMBER_PENJUALAN"};
    for (const QString &w : save_words)
        if (word.startsWith(w)) return true;
    return false;
}

// Delete words are taken without exception, update words only when they are not part of a save.
// Other kinds of word are not looked at.
std::vector<QString> reversing_words() {
    std::vector<QString> out;
    for (const CommandWord &w : CommandRegistry::instance().words())
        if (w.kind == WordKind::Delete || (w.kind == WordKind::Update && !part_of_a_save(w.word)))
            out.push_back(w.word);
    return out;
}

// The masters are written once for the suite, not for each test, so each race has to remove its
// own document. The employee "boss" has to exist because Workstation sends its requests under that
// name.
class DeletesOnTwoWorkstations : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        Db &d = db();
        write_masters(d);
        sql(d, "insert into level (kode,nama) values (\"SEMUA\",\"semua\")");
        sql(d, "insert into karyawan (kode,nama,level) values (\"boss\",\"Boss\",\"SEMUA\")");
    }
    // The observer is global and would outlive the test, so it is reset after each one, even one
    // that ended early.
    void TearDown() override { posting_statement_observer = nullptr; }

    // The refusal the other workstation reads: a reason in words that names the
    // document and says another computer got there first.
    static void expect_told(const QStringList &r, const QString &code) {
        // An ASSERT leaves only this helper, not the calling test. It guards the reads of r[0]
        // below against an empty list.
        ASSERT_EQ(r.size(), 1) << r.join("|").toStdString();
        // A refusal comes in two shapes. A refused delete carries a reason that refusal_reason can
        // pick out; when that finds none, the words are what follows the sql_error prefix.
        const QString reason = refusal_reason(r[0]).isEmpty() ? r[0].mid(reply::sql_error.size()) : refusal_reason(r[0]);
        EXPECT_TRUE(r[0].startsWith(reply::delete_error + reply::alasan) || r[0].startsWith(reply::sql_error))
            << r[0].toStdString();
        EXPECT_TRUE(reason.contains(code) && reason.contains("komputer lain")) << r[0].toStdString();
        // "#" separates the fields of a statement, so one in the reason would mean that raw
        // protocol text had reached the user.
        EXPECT_FALSE(reason.contains("#")) << r[0].toStdString();
    }

    // The figures one action alone leaves: the document written and the word sent once.
    static Snapshot after_one(Workstation &w, const RaceCase &c, const QString &code) {
        // The snapshot is taken before clear, just as the races take theirs, so remains such as
        // the invoice around a deleted line appear on both sides of the comparison. After clear
        // the code is free again, and the race reuses it so that rows naming the code compare
        // equal.
        c.write(db(), code);
        EXPECT_EQ(w.send(c.statement(code)), QStringList{c.done});
        const Snapshot s = take_snapshot(db());
        c.clear(db(), code);
        return s;
    }

    static void expect_one_went_through(const RaceCase &c, const QString &code, const QStringList &first,
                                        const QStringList &second) {
        // Only an exact match with the expected reply counts as going through. If both went
        // through where a refusal is due, the second is treated as the other one and fails
        // expect_told. If neither did, the check just below fails.
        const bool first_won = first == QStringList{c.done};
        EXPECT_TRUE(first_won || second == QStringList{c.done})
            << first.join("|").toStdString() << " / " << second.join("|").toStdString();
        const QStringList &other = first_won ? second : first;
        if (c.second_refused)
            expect_told(other, code);
        else
            EXPECT_EQ(other, QStringList{c.done});
    }
};

// The list of words comes from the registry at run time, so a newly registered delete or update
// word fails here by name until it has a race.
TEST_F(DeletesOnTwoWorkstations, EveryReversingWordOfTheRegistryHasARace) {
    const std::vector<RaceCase> cases = race_cases();
    for (const QString &w : reversing_words()) {
        bool raced = false;
        for (const RaceCase &c : cases) raced = raced || c.word == w;
        EXPECT_TRUE(raced) << w.toStdString() << " has no race case: add one to race_cases()";
    }
    for (const RaceCase &c : cases)
        EXPECT_NE(std::find(reversing_words().begin(), reversing_words().end(), c.word), reversing_words().end())
            << c.word.toStdString();
}

// Each case runs twice, once with either workstation held, and each run takes a fresh code from n
// so that no race meets the document of an earlier one.
TEST_F(DeletesOnTwoWorkstations, OneHeldBetweenItsReadAndItsWriteWhileTheOtherSendsTheSameWord) {
    Workstation one(tdb()), two(tdb());
    int n = 0;
    for (const RaceCase &c : race_cases())
        for (int turn = 0; turn < 2; ++turn) {
            SCOPED_TRACE(c.name.toStdString() + (turn ? ", workstation 2 held" : ", workstation 1 held"));
            const QString code = QString("HS-%1").arg(++n);
            Workstation &held = turn ? two : one;
            Workstation &other = turn ? one : two;
            // This has to come before the hold is set up, since it sends the same word and would
            // be stopped by it too.
            const Snapshot expected = after_one(one, c, code);
            c.write(db(), code);
            QStringList first, second;
            {
                // The block limits the hold to the race: it is gone before the figures are
                // compared, the case is cleared and the next one begins.
                HoldReversal hold;
                std::thread t1([&] { first = held.send(c.statement(code)); });
                // EXPECT is used while the threads run, not ASSERT: returning early would destroy
                // a std::thread that was not joined, and that ends the whole program.
                EXPECT_TRUE(tunggu_sampai([&] { return hold.held(); })) << "the first workstation was never held";
                // Counted once the first is held and before the second starts, so a rise above
                // this figure can be put down to the second workstation waiting.
                const int before = sibuk_di_server(db());
                std::thread t2([&] { second = other.send(c.statement(code)); });
                // The second waits for the first's lock.
                EXPECT_TRUE(tunggu_sampai([&] { return sibuk_di_server(db()) > before; }))
                    << "the second workstation did not wait for the first";
                // Must come before the joins: the held thread cannot finish until it is let go,
                // and the second waits on its lock, so joining first would hang.
                hold.let_go();
                t1.join();
                t2.join();
            }
            // The held one goes through, as a rule. When the two reads took different
            // indexes of the lines, the server may break the lock conflict by undoing the
            // held one; it runs again, finds the other's work done and is the one told.
            expect_one_went_through(c, code, first, second);
            // An empty difference means the two requests together left exactly what one alone
            // leaves. It is taken before clear, while a doubled stock or cash movement would still
            // show.
            EXPECT_EQ(snapshot_difference(expected, take_snapshot(db())), "");
            c.clear(db(), code);
        }
}

// Nothing is held here, so the order is left to the scheduler. Six rounds per case give different
// interleavings a chance, and either workstation may win a round.
TEST_F(DeletesOnTwoWorkstations, BothLetGoTogetherManyTimesActOnce) {
    Workstation one(tdb()), two(tdb());
    int n = 0;
    for (const RaceCase &c : race_cases()) {
        SCOPED_TRACE(c.name.toStdString());
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const QString code = QString("HB-%1").arg(++n);
            const Snapshot expected = after_one(one, c, code);
            c.write(db(), code);
            // A starting gate: each thread adds one and spins until the count is 2, so neither
            // sends while the other is still being created.
            std::atomic<int> ready{0};
            QStringList replies[2];
            std::vector<std::thread> t;
            // k is captured by value because the loop changes it while the threads run; the rest
            // is shared by reference. Each thread uses its own workstation and writes its own slot
            // of replies, so no lock is needed.
            for (int k = 0; k < 2; ++k)
                t.emplace_back([&, k] {
                    Workstation &w = k ? two : one;
                    ++ready;
                    while (ready < 2) std::this_thread::yield();
                    replies[k] = w.send(c.statement(code));
                });
            // The replies may be read only after both joins.
            for (auto &th : t) th.join();
            expect_one_went_through(c, code, replies[0], replies[1]);
            EXPECT_EQ(snapshot_difference(expected, take_snapshot(db())), "");
            c.clear(db(), code);
        }
    }
}

// ---- a document edited on both -------------------------------------------------------

// One document kind edited as its form does: opened (what the form keeps of it), then
// saved with one of two edits.
using SavedEdit = std::function<QString(int which)>;
struct EditCase {
    // kind is the name handed to the functions that build the refusal messages, so the tests can
    // demand the exact text; name only labels the trace.
    QString name, kind;
    std::function<void(Db &, const QString &code)> write;
    // Reads the document now and returns a function that builds the save later from what was read.
    // That gap lets a test change or delete the document in between, so that the save goes out
    // with stale knowledge.
    std::function<SavedEdit(Workstation &, const QString &code)> open;
    // Ends in "#", so the code is appended directly.
    QString delete_word;
};

// The purchase form: the purchase's mark read when it opens, its lines as typed.
SavedEdit open_purchase(Workstation &w, const QString &code) {
    // value(0) gives an empty string for an empty list, so a missing reply ends as an empty mark
    // and a failed check, not a read out of range.
    const QStringList r = w.send(perintah_versi_dokumen("pembelian", code));
    const QString mark = r.value(0).startsWith(reply::custom_ok) ? r.value(0).mid(reply::custom_ok.size()) : QString();
    EXPECT_FALSE(mark.isEmpty()) << r.join("|").toStdString();
    return [mark, code](int which) {
        HeaderPembelian h;
        h.kode = code;
        h.supplier = "001";
        h.kode_kas = "K1";
        h.lokasistok = "toko";
        h.operator_ = "boss";
        h.tanggal = QDate(2026, 12, 1);
        h.lunas = true;
        // The save is sent as a change to an existing purchase, together with the mark read at
        // opening. The mark is not read again here: a fresh one would hide that the other
        // workstation had saved meanwhile.
        h.kode_baru = false;
        h.versi_lama = mark;
        // Lines are counted from 1, so b[0] stays blank and the single line sits in b[1].
        std::vector<BarisPembelian> b(2);
        b[1].baris = 1;
        b[1].kode_barang = "A";
        b[1].nama = "ITEM A";
        b[1].satuan = "PCS";
        // The stored purchase has 5 pieces; edit 0 makes it 3 (18000 at 6000 each) and edit 1
        // makes it 7 (42000), so the figures show which edit was kept.
        b[1].qty = Money::from_int(which ? 7 : 3);
        b[1].harga_beli = Money::from_int(6000);
        b[1].isi = Money::from_int(1);
        // The line has to be worked out before hitung_total reads it in the return below.
        hitung_baris(b[1]);
        return batch_pembelian(h, b, hitung_total(b, "", std::nullopt, ""));
    };
}

// The expense and transfer editors: the list's row as loaded, edited, posted.
SavedEdit open_list_row(Db &conn, const QString &memtable, const QString &table, const QString &code,
                        const QString &amount_column, const QString &account_column) {
    // Reads the row straight through the connection, not as a request, and turns each column into
    // a field. If no row is found, the fields keep empty values.
    DbResult r;
    EXPECT_TRUE(conn.query("select * from " + table + " where kode=" + sql_value(code), r));
    PostRow row{memtable, false, {}};
    for (size_t c = 0; c < r.fields.size(); ++c) {
        RowField f;
        f.name = r.fields[c].name;
        if (f.name == "tanggal") f.kind = RowFieldKind::Date;
        // The loaded value is stored both as value and as original, so the row still carries what
        // was read at opening after an edit.
        if (!r.rows.empty()) f.value = f.original = r.rows[0][c];
        row.fields << f;
    }
    return [row, amount_column, account_column](int which) {
        // The edit is made on a copy, so the opened row stays as loaded however often the function
        // is called.
        PostRow edited = row;
        // The two edits differ in amount, account and note alike: 30000, K1, "pertama" against
        // 90000, K2, "kedua". A result mixed from both would match neither expected snapshot.
        edited.set_text(amount_column, which ? "90000" : "30000");
        edited.set_text(account_column, which ? "K2" : "K1");
        edited.set_text("keterangan", which ? "kedua" : "pertama");
        QString error;
        const auto req = build_post_request(edited, {"boss", QDate(2026, 12, 1), QTime(9, 0)}, &error);
        EXPECT_TRUE(req.has_value()) << error.toStdString();
        return req ? req->statements() : QString();
    };
}

std::vector<EditCase> edit_cases() {
    return {
        {"purchase", "pembelian",
         [](Db &db, const QString &code) {
             write_purchase(db, {.code = code, .total = "30000",
                                 .lines = {{.item = "A", .qty = "5", .price = "6000"}}});
         },
         open_purchase, "DELETE PEMBELIAN_BARANG#"},
        {"expense", "pengeluaran",
         [](Db &db, const QString &code) {
             sql(db, "insert into pengeluaran (kode,tanggal,kd_biaya,kode_kas,jumlah,keterangan) values (" +
                         sql_value(code) + ",\"2026-12-01\",\"LST\",\"K1\",70000,\"awal\")");
             sql(db, "update kas set saldo=saldo-70000 where kode=\"K1\"");
         },
         [](Workstation &w, const QString &code) {
             return open_list_row(*w.conn, "tpengeluaran", "pengeluaran", code, "jumlah", "kode_kas");
         },
         "DELETE PENGELUARAN_OPERASIONAL#"},
        {"cash transfer", "mutasikas",
         [](Db &db, const QString &code) {
             sql(db, "insert into mutasikas (kode,tanggal,debet,kredit,rupiah,keterangan) values (" + sql_value(code) +
                         ",\"2026-12-01\",\"K2\",\"K1\",100000,\"awal\")");
             sql(db, "update kas set saldo=saldo-100000 where kode=\"K1\"");
             sql(db, "update kas set saldo=saldo+100000 where kode=\"K2\"");
         },
         [](Workstation &w, const QString &code) {
             return open_list_row(*w.conn, "tmutasikas", "mutasikas", code, "rupiah", "debet");
         },
         "DELETE MUTASIKAS_PERUSAHAAN#"},
    };
}

// Reuses the setup and the refusal check of the delete races. The inherited suite setup runs again
// for this suite, but the delete tests do not.
class EditsOnTwoWorkstations : public DeletesOnTwoWorkstations {
protected:
    // A save answers with several replies, so success needs ALL_PROCCESS_OK as an entry of its own
    // and no error text in any of them. A batch that reports both counts as not stored.
    static bool stored(const QStringList &r) {
        return r.contains("ALL_PROCCESS_OK") && !r.join("|").contains(reply::sql_error) &&
               !r.join("|").contains(reply::delete_error);
    }
    // The figures one edit alone leaves, the document gone again after.
    static Snapshot after_edit(Workstation &w, const EditCase &c, const QString &code, int which) {
        // Goes through opening and saving as the tests do, with nobody else at work. The snapshot
        // comes before the delete, which then frees the code for the race.
        c.write(db(), code);
        const SavedEdit save = c.open(w, code);
        EXPECT_TRUE(stored(w.send(save(which))));
        const Snapshot s = take_snapshot(db());
        EXPECT_EQ(w.send(c.delete_word + code), QStringList{"DELETE_OK"});
        return s;
    }
};

TEST_F(EditsOnTwoWorkstations, TheSecondEditIsRefusedAndTheFirstKept) {
    Workstation one(tdb()), two(tdb());
    int n = 0;
    for (const EditCase &c : edit_cases()) {
        SCOPED_TRACE(c.name.toStdString());
        const QString code = QString("ED-%1").arg(++n);
        const Snapshot first_alone = after_edit(one, c, code, 0);
        c.write(db(), code);
        // Both forms are opened before either saves, so they start from the same state, and the
        // first save makes the second form stale.
        const SavedEdit on_one = c.open(one, code), on_two = c.open(two, code);
        EXPECT_TRUE(stored(one.send(on_one(0))));
        const QStringList refused = two.send(on_two(1));
        expect_told(refused, code);
        // The exact message is required, so a document that was changed is not reported as
        // deleted.
        EXPECT_EQ(refused.value(0), reply::sql_error + pesan_dokumen_diubah(c.kind, code));
        EXPECT_EQ(snapshot_difference(first_alone, take_snapshot(db())), "");
        EXPECT_EQ(one.send(c.delete_word + code), QStringList{"DELETE_OK"});
    }
}

TEST_F(EditsOnTwoWorkstations, AnEditSavedAfterTheOtherDeletedItStoresNothing) {
    Workstation one(tdb()), two(tdb());
    int n = 0;
    for (const EditCase &c : edit_cases()) {
        SCOPED_TRACE(c.name.toStdString());
        const QString code = QString("EH-%1").arg(++n);
        // Taken before the document exists. The other workstation's delete should lead back to
        // this state, so a refused save that still wrote a row or moved a balance would show as a
        // difference.
        const Snapshot before = take_snapshot(db());
        c.write(db(), code);
        // Opened while the document is still there; only the save comes after the delete.
        const SavedEdit on_two = c.open(two, code);
        EXPECT_EQ(one.send(c.delete_word + code), QStringList{"DELETE_OK"});
        const QStringList refused = two.send(on_two(1));
        EXPECT_EQ(refused, QStringList{reply::sql_error + pesan_dokumen_dihapus(c.kind, code)});
        EXPECT_EQ(snapshot_difference(before, take_snapshot(db())), "");
    }
}

TEST_F(EditsOnTwoWorkstations, BothSavedTogetherManyTimesStoreOneWhole) {
    Workstation one(tdb()), two(tdb());
    int n = 0;
    for (const EditCase &c : edit_cases()) {
        SCOPED_TRACE(c.name.toStdString());
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const QString code = QString("EB-%1").arg(++n);
            // Elements in braces are evaluated from left to right, so the first edit is measured
            // and its document deleted before the second is written under the same code.
            const Snapshot alone[2] = {after_edit(one, c, code, 0), after_edit(one, c, code, 1)};
            c.write(db(), code);
            // Both forms are opened here, before the threads start, so that neither can read what
            // the other has already saved.
            const SavedEdit forms[2] = {c.open(one, code), c.open(two, code)};
            std::atomic<int> ready{0};
            QStringList replies[2];
            std::vector<std::thread> t;
            for (int k = 0; k < 2; ++k)
                t.emplace_back([&, k] {
                    Workstation &w = k ? two : one;
                    // Built before the gate, so that only the sending takes part in the race.
                    const QString batch = forms[k](k);
                    ++ready;
                    while (ready < 2) std::this_thread::yield();
                    replies[k] = w.send(batch);
                });
            for (auto &th : t) th.join();
            // If neither save was stored, winner falls to 1 and the check below fails. If both
            // were, workstation 1 counts as the winner and the other's success fails expect_told.
            const int winner = stored(replies[0]) ? 0 : 1;
            EXPECT_TRUE(stored(replies[winner])) << replies[0].join("|").toStdString() << " / "
                                                 << replies[1].join("|").toStdString();
            expect_told(replies[1 - winner], code);
            // Workstation k sends edit k, so the winner's index also picks the snapshot of the
            // edit that should stand, whole and with nothing of the other.
            EXPECT_EQ(snapshot_difference(alone[winner], take_snapshot(db())), "");
            EXPECT_EQ(one.send(c.delete_word + code), QStringList{"DELETE_OK"});
        }
    }
}

}  // namespace
