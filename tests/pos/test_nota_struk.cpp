// Receipts: every template over four sales, byte for byte against golden texts, and
// the rules of widths, discounts and blocks of the till receipts that a shop would
// notice. The invoices' own rules are in test_nota_faktur.cpp.
#include "link/print_qstring.h"
#include "pos/nota_fixture.h"
#include "baris_jual.h"

#include <QFile>

namespace {

using namespace nota_uji;

using NotaGolden = Separators;

TEST_F(NotaGolden, EveryTemplateOverFourSales) {
    // Setting the variable turns the run into a recorder: each golden file is overwritten with the
    // present output and nothing is compared, so a passing run then proves only that the files
    // could be opened.
    const bool tulis = qEnvironmentVariableIsSet("POS_UPDATE_GOLDEN");
    for (const nota_uji::Penjualan &s : semua_penjualan()) {
        for (const QString &t : semua_template()) {
            NotaInput in = s.in;
            in.template_nota = t;
            // Lines are joined by LF and one more LF closes the text. A note ending in an empty
            // line therefore ends in two, and a change in its closing blank lines shows up too.
            const QByteArray got = susun_nota(in, s.toko, server).join('\n').toUtf8() + '\n';
            QFile f(QDir(folder_golden()).filePath(nama_file(s.nama, t)));
            if (tulis) {
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(got);
                continue;
            }
            // A golden file that is absent ends the whole test here, leaving the later sales and
            // templates uncompared, while a mere difference in the text lets the loop go on.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            EXPECT_EQ(got.toStdString(), f.readAll().toStdString()) << s.nama.toStdString() << " / "
                                                                   << t.toStdString();
        }
    }
}

using NotaAturan = Separators;

TEST_F(NotaAturan, NamesWithoutLayoutComposeNothing) {
    // Template names match exactly: "Small" and "standart (template 1)" differ only in case from
    // names that do print, yet give an empty list.
    for (const QString t : {"BIG", "FAKTUR (INK PRINTER)", "FAKTUR (INK PRINTER A4)", "PRINTER TINTA",
                            "standart (template 1)", "Small", "TIDAK ADA"}) {
        NotaInput in = jual_tunai();
        in.template_nota = t;
        EXPECT_TRUE(susun_nota(in, toko_biasa(), server).isEmpty()) << t.toStdString();
    }
}

TEST_F(NotaAturan, BareStandartIsTemplateOne) {
    NotaInput a = jual_kredit(), b = jual_kredit();
    a.template_nota = "STANDART";
    b.template_nota = "STANDART (Template 1)";
    EXPECT_EQ(susun_nota(a, toko_npwp(), server), susun_nota(b, toko_npwp(), server));
    // Adding or removing a template changes this count, and the default must keep its place at
    // index 1.
    EXPECT_EQ(daftar_template_nota().size(), 37);
    EXPECT_EQ(daftar_template_nota().at(1), kTemplateDefault);
}

TEST_F(NotaAturan, WalkInTemplateOneIsThirtyTwoWideWithFourHeaderLines) {
    const QStringList memo = susun_nota(jual_tunai(), toko_biasa(), server);
    ASSERT_GE(memo.size(), 4);
    // The number takes 12 characters and the 5 blanks fill its field of 17, the same 17 that
    // HeaderValues expects blank when the shop leaves the number out.
    EXPECT_TRUE(memo[0].startsWith("NO : PJ2612100001     "));
    EXPECT_TRUE(memo[1].startsWith("SPG : "));
    EXPECT_TRUE(memo[2].startsWith("OPR : ADMIN"));
    EXPECT_EQ(memo[3], QString(32, '-'));
    // Every line made of fields is exactly as wide as the paper.
    for (int i = 0; i < memo.size() - 4; ++i)
        if (memo[i] != "Terima kasih atas kunjungan Anda") EXPECT_EQ(memo[i].size(), 32) << i;
}

TEST_F(NotaAturan, QuantitiesAndAmountsAreNeverCut) {
    // 6.25 and 1.25 KG stand in the narrowest quantity fields of every template; a
    // unit printed against its quantity stays whole too.
    NotaInput in = jual_kredit();
    in.baris[1].qty = "6.25";
    in.baris[1].satuan = "KG";
    // Only the rows change; the sale's totals stay as jual_kredit gave them, since susun_nota
    // takes them as ready text.
    in.baris << baris(3, "TERIGU SEGITIGA BIRU", "KG", "1.25", "12,000", "0", "0", "15,000", "TR1");
    for (const QString &t : semua_template()) {
        in.template_nota = t;
        const QString text = susun_nota(in, toko_npwp(), server).join('\n');
        EXPECT_TRUE(text.contains("6.25")) << t.toStdString();
        EXPECT_TRUE(text.contains("1.25")) << t.toStdString();
        // Looks for a unit cut short: "1.25K" without its G fails, while a layout that prints no
        // unit directly after the quantity skips the check.
        if (text.contains("1.25K")) EXPECT_TRUE(text.contains("1.25KG") || text.contains("1.25 KG")) << t.toStdString();
        if (!t.startsWith("SURAT JALAN")) EXPECT_TRUE(text.contains("87,500")) << t.toStdString();
    }
    // A total quantity wider than its three places keeps all its digits.
    NotaInput banyak = jual_tunai();
    // 1250 needs four places where the label leaves three, so the digits must follow the colon
    // directly. The totals are 1250 x 100 = 125,000.
    banyak.baris = {baris(1, "PAKU 2CM", "PCS", "1250", "100", "0", "0", "125,000", "PK2")};
    banyak.subtotal = banyak.grandtotal = "125,000";
    const QStringList memo = susun_nota(banyak, toko_biasa(), server);
    EXPECT_TRUE(memo.join('\n').contains("ITEM :1250")) << memo.join('\n').toStdString();
}

// The total-quantity and item-count lines from worked examples: a total quantity of
// four characters takes its room from the label's blanks, never from the paper, and
// "@ITEM" counts the lines sold, whatever the kind of save and the sale's discount.
TEST_F(NotaAturan, ItemLinesKeepThePaperWidthAndCountTheRows) {
    const struct {
        QString tmpl;
        // The ITEM figure is the sum of these: 2.5 + 2.5 + 1.25 gives 6.25, and 1 + 1 + 1 gives 3,
        // while @ITEM stays at 3 because there are three rows either way.
        QStringList qty;  // three rows
        bool f8, diskon;
        QString item, at_item;  // expected lines; an empty @ITEM line is not looked for
    } cases[] = {
        {"STANDART (Template 1)", {"2.5", "2.5", "1.25"}, true, true,
         "ITEM :6.25 Total   :   282,112.6", "@ITEM:  3  Bayar   :     300,000"},
        {"STANDART (Template 1)", {"2.5", "2.5", "1.25"}, true, false,
         "ITEM :6.25 Total   :   282,112.6", "@ITEM:  3  Bayar   :     300,000"},
        {"STANDART (Template 1)", {"1", "1", "1"}, false, true,
         "ITEM :  3  Total   :   282,112.6", "@ITEM:  3  Bayar   :     300,000"},
        {"SMALL", {"2.5", "2.5", "1.25"}, true, true, "QTY:6.25 Total   : 282,112.6", ""},
        {"STANDART (Template 3)", {"2.5", "2.5", "1.25"}, true, true,
         "ITEM : 6.25       TOTAL   :    282,112.6", ""},
        {"STANDART (Template 3)", {"2.5", "2.5", "2.5"}, true, true,
         "ITEM : 7.5        TOTAL   :    282,112.6", ""},
        {"MEDIUM", {"2.5", "2.5", "1.25"}, true, true, "ITEM : 6.25          Total   :  282,112.6", ""},
    };
    for (const auto &c : cases) {
        // The count comes from the sale's own batch, as the save hands it over.
        ::Penjualan jual;
        NotaInput in = jual_tunai();
        in.template_nota = c.tmpl;
        in.baris.clear();
        for (int r = 1; r <= 3; ++r) {
            isi_baris_jual(jual, r, c.qty[r - 1], "10000");
            const BarisJual &b = jual.baris[size_t(r)];
            // Name, subtotal and item code are read back from the sale's row, so the note and the
            // batch describe the same goods. Rows count from 1, the quantities from 0.
            in.baris << baris(r, b.sel[k_nama], "PCS", c.qty[r - 1], "10,000", "0", "0", b.sel[k_subtotal], b.kode_barang);
        }
        // Totals are taken once all three rows are filled, and the discount is put in afterwards
        // because this assignment would replace it. It must be set before batch_penjualan reads
        // the total.
        TotalPenjualan total = hitung_total(jual);
        if (c.diskon) total.diskon = Money::from_int(1000);
        HeaderPenjualan h;
        h.kode = in.kode;
        h.tanggal = in.tanggal;
        h.sekarang = QDateTime(in.tanggal, in.jam);
        h.kode_kas = "KP";
        h.bayar = "Cash";
        h.jenis_penjualan = "PENJUALAN TOKO";
        h.simpan_dengan_f8 = c.f8;
        const HasilBatch batch = batch_penjualan(h, jual, total, {});
        in.hitungan_item = batch.hitungan_item;
        in.ada_diskon = batch.ada_diskon;
        // Set by hand and not the sum of the rows (6.25 x 10,000 would be 62,500). The expected
        // lines in the table carry this amount.
        in.grandtotal = "282,112.6";
        in.jumlah_bayar = Money::from_int(300000);

        const QStringList memo = susun_nota(in, toko_biasa(), server);
        // The label up to its first colon, such as "ITEM :" or "QTY:", picks out the line to
        // compare. "@ITEM:" does not start with it, so it is not collected, and a second line with
        // the same label fails the comparison.
        const QString kepala = c.item.left(c.item.indexOf(':') + 1);
        QStringList item;
        for (const QString &l : memo)
            if (l.startsWith(kepala)) item << l;
        EXPECT_EQ(item, QStringList{c.item}) << c.tmpl.toStdString() << "\n" << memo.join('\n').toStdString();
        // This measures the expected text in the table; with the equality above it fixes the
        // printed width as well.
        EXPECT_EQ(c.item.size(), c.tmpl == "SMALL" ? 28 : c.tmpl == "MEDIUM" ? 41 : c.tmpl.endsWith("3)") ? 40 : 32);
        if (!c.at_item.isEmpty())
            EXPECT_TRUE(memo.contains(c.at_item)) << c.tmpl.toStdString() << "\n" << memo.join('\n').toStdString();
    }
}

TEST_F(NotaAturan, DiscountLinesByBuyer) {
    NotaInput in = jual_tunai();
    // 2 x 10,000 is 20,000; 10 percent of it is 2,000, which leaves 18,000.
    in.baris = {baris(1, "KOPI", "BKS", "2", "10,000", "10", "2,000", "18,000", "KP")};
    in.baris[0].tipe_disc_member = "DISKON PERSEN";
    const struct {
        QString tmpl;
        // In Template 1 and MEDIUM a member sees the percentage and others the rupiah amount, set
        // against the right edge: 8 + 18 + 6 and 8 + 21 + 3 both make 32. Template 8 prints the
        // percentage for a buyer who is no member.
        bool member;
        QString line;
    } cases[] = {
        {"STANDART (Template 1)", false, " **DISC." + QString(18, ' ') + "-2,000"},
        {"MEDIUM", false, "  **DISC." + QString(26, ' ') + "-2,000"},
        {"STANDART (Template 1)", true, " **DISC." + QString(21, ' ') + "10%"},
        {"MEDIUM", true, "  **DISC." + QString(28, ' ') + "-10%"},
        {"STANDART (Template 2)", false, "DISC : -2,000"},
        {"STANDART (Template 8)", false, QString(23, ' ') + "DISKON :    (10%)"},
    };
    for (const auto &c : cases) {
        in.template_nota = c.tmpl;
        in.pembeli_member = c.member;
        const QStringList memo = susun_nota(in, toko_biasa(), {});
        EXPECT_TRUE(memo.contains(c.line)) << c.tmpl.toStdString() << "\n" << memo.join('\n').toStdString();
    }
    // No discount in rupiah, no discount line.
    in.baris[0].dsc_rp = "0";
    // The loop leaves Template 8 selected, so the template is set again. The row still carries its
    // 10 percent: the rupiah amount alone decides whether the line is printed.
    in.template_nota = "STANDART (Template 1)";
    EXPECT_FALSE(susun_nota(in, toko_biasa(), {}).join('\n').contains("DISC."));
}

TEST_F(NotaAturan, HeaderValues) {
    NotaInput in = jual_kredit();
    in.tanggal = QDate(2024, 2, 1);
    in.hari_tempo = "7";
    // Seven days after 1 February is 8 February, written day first.
    EXPECT_EQ(teks_jatuh_tempo(in), ", Tgl Tempo : 08/02/2024");
    in.hari_tempo = "0";
    EXPECT_EQ(teks_jatuh_tempo(in), "");

    NotaToko toko = toko_biasa();
    toko.cetak_nomor_nota = false;
    in = jual_tunai();
    EXPECT_TRUE(susun_nota(in, toko, server)[0].startsWith("NO : " + QString(17, ' ')));
    in.template_nota = "STANDART (Template 7)";
    // Template 7 prints the sale number in this line even with cetak_nomor_nota off.
    EXPECT_TRUE(susun_nota(in, toko, server).join('\n').contains("Stroke: PJ2612100001"));

    // Receivables owed: credit adds this sale less its down payment; cash does not.
    in = jual_kredit();
    in.total_piutang = "50,000";
    in.grandtotal = "100,000";
    in.nilai_dp = Money::from_int(20000);
    // 50,000 already owed + 100,000 for this sale - 20,000 paid down = 130,000. With "Cash" the
    // same input shows the 50,000 alone.
    EXPECT_TRUE(susun_nota(in, toko_biasa(), server).contains("Saldo Hutang       : 130,000"));
    in.bayar = "Cash";
    EXPECT_TRUE(susun_nota(in, toko_biasa(), server).contains("Saldo Hutang       : 50,000"));
}

TEST_F(NotaAturan, UnreadableValueEndsOnlyItsBlock) {
    NotaInput in = jual_kredit();
    in.total_piutang = "abc";
    const QStringList memo = susun_nota(in, toko_biasa(), server);
    // The header stops before the receivables line; the items and totals still follow.
    EXPECT_FALSE(memo.join('\n').contains("Saldo Hutang"));
    // The dashed rule that closes the header must be missing from the first five lines, though one
    // further down is allowed. Without the contains test, indexOf would give -1 for no rule at all
    // and the check would fail.
    EXPECT_FALSE(memo.contains(QString(32, '-')) && memo.indexOf(QString(32, '-')) < 5);
    EXPECT_TRUE(memo.join('\n').contains("KOPI BUBUK 200G"));
    EXPECT_TRUE(memo.join('\n').contains("Kembali"));

    // A zero quantity ends that row's lines only.
    in = jual_tunai();
    // The item's name goes along with its quantity, since the row prints nothing, while the next
    // row is still composed.
    in.baris[0].qty = "0";
    const QString text = susun_nota(in, toko_biasa(), server).join('\n');
    EXPECT_FALSE(text.contains("SABUN"));
    EXPECT_TRUE(text.contains("BERAS PREMIUM 5KG"));
}

TEST_F(NotaAturan, ShopBlock) {
    QStringList memo;
    cetak_nama_toko(memo, toko_biasa());
    EXPECT_EQ(memo, QStringList({"TOKO MAJU JAYA", "Jl. Merdeka 12", "Bandung"}));
    // cetak_nama_toko appends to the list it is given, so the first shop's lines have to go before
    // the second is compared.
    memo.clear();
    cetak_nama_toko(memo, toko_npwp());
    // The tax number gets its own line between the shop's name and its address.
    EXPECT_EQ(memo, QStringList({"TOKO MAJU JAYA", "NPWP 01.234.567.8-901.000", "Jl. Merdeka 12", "Bandung"}));
}

}  // namespace
