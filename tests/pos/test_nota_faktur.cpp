// Invoices, delivery notes and the android note: paper widths, page filling, words of
// the total, the address pieces, the totals that differ by template, and the raw job.
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "pos/nota_fixture.h"
#include "pos/save/cetak_nota.h"
#include "support/private_cups.h"

namespace {

using namespace nota_uji;
using NotaFaktur = Separators;

QStringList susun(NotaInput in, const QString &t, const NotaToko &toko = toko_biasa(),
                  const TanyaServer &tanya = server) {
    in.template_nota = t;
    return susun_nota(in, toko, tanya);
}

// Printed lines: an address or footer kept with its CR LF prints as several lines.
QStringList baris_cetak(const QStringList &memo) {
    return memo.join("\r\n").split("\r\n");
}

NotaInput dengan_baris(int n) {
    NotaInput in = jual_tunai();
    in.baris.clear();
    for (int i = 0; i < n; ++i)
        in.baris << baris(i + 1, "BARANG " + QString::number(i + 1), "PCS", "1", "1,000", "0", "0", "1,000", "B");
    in.subtotal = in.grandtotal = format_float("#,###.##", Money::from_int(1000 * n));
    return in;
}

TEST_F(NotaFaktur, NoLineIsWiderThanItsPaper) {
    for (const Penjualan &s : semua_penjualan()) {
        for (const auto &[t, kertas] : kTemplateFaktur) {
            const QStringList lines = baris_cetak(susun(s.in, t, s.toko));
            ASSERT_FALSE(lines.isEmpty()) << t.toStdString();
            for (const QString &line : lines)
                EXPECT_LE(line.size(), kertas) << s.nama.toStdString() << " / " << t.toStdString() << ": "
                                               << line.toStdString();
        }
    }
}

TEST_F(NotaFaktur, PageFillingUpToTenRows) {
    const struct {
        QString tmpl;
        int items, filler;
        QString row;
    } cases[] = {
        {"FAKTUR", 3, 7, "   : " + QString(40, ' ') + ":          :           :     "},
        {"FAKTUR10", 3, 4, "   : " + QString(28, ' ') + ":        :           :    :       :           "},
        {"FAKTUR", 12, 0, ""},
        {"FAKTUR10", 7, 0, ""},
        {"FAKTUR11", 4, 6, ""},
        {"SURAT JALAN4", 9, 1, "   :                        :    :      "},
    };
    for (const auto &c : cases) {
        const QStringList memo = susun(dengan_baris(c.items), c.tmpl);
        // Whole-line patterns: the item line that names the row's item.
        const QString n = QString::number(c.items);
        const int last = int(memo.lastIndexOf(QRegularExpression("(BARANG " + n + "|.*: BARANG " + n + ") .*")));
        const int first_item = int(memo.indexOf(QRegularExpression("(BARANG 1|.*: BARANG 1) .*")));
        ASSERT_GE(last, 0) << c.tmpl.toStdString();
        ASSERT_GE(first_item, 0) << c.tmpl.toStdString();
        EXPECT_EQ(last - first_item + 1, c.items) << c.tmpl.toStdString();
        for (int i = 1; i <= c.filler; ++i) EXPECT_EQ(memo[last + i], c.row) << c.tmpl.toStdString() << " " << i;
        EXPECT_NE(memo.value(last + c.filler + 1), c.row) << c.tmpl.toStdString();
    }
    // A till receipt is never filled.
    const QStringList small = susun(dengan_baris(2), "SMALL");
    EXPECT_EQ(small.indexOf(QRegularExpression("[ :]*:[ :]*")), -1) << small.join('\n').toStdString();
}

TEST_F(NotaFaktur, TotalsInWordsFromZeroToBeyondAMilliard) {
    // A milliard and more are spelled out in full.
    NotaInput in = dengan_baris(1);
    in.grandtotal = "2,000,000,000";
    for (const QString t : {"FAKTUR", "FAKTUR2", "FAKTUR5", "FAKTUR7", "FAKTUR11", "NOTA ANDROID", "SURAT JALAN3"}) {
        const QString flat = susun(in, t).join(' ').simplified();
        EXPECT_TRUE(flat.contains("Dua Miliar Rupiah")) << t.toStdString() << "\n" << flat.toStdString();
        if (t != "SURAT JALAN3") EXPECT_TRUE(flat.contains("2,000,000,000")) << t.toStdString();
    }
    // Words longer than their field go on below, never cut.
    in.grandtotal = "2,500,000,750";
    const QStringList panjang = susun(in, "FAKTUR");
    const int i = int(panjang.indexOf(QRegularExpression("Dua Miliar.*")));
    ASSERT_GE(i, 0) << panjang.join('\n').toStdString();
    EXPECT_EQ(panjang[i], QString("Dua Miliar Lima Ratus  Juta Tujuh Ratus Lima Puluh").leftJustified(56) +
                              "Jumlah Rp.2,500,000,750");
    EXPECT_EQ(panjang[i + 1], "Rupiah");
    const QString lower = susun(in, "FAKTUR4").join(' ').simplified();
    EXPECT_TRUE(lower.contains("dua miliar lima ratus juta tujuh ratus lima puluh Jumlah Rp.")) << lower.toStdString();
    EXPECT_FALSE(lower.contains("Rupiah"));

    // Rounded to the whole rupiah; a zero total has no words.
    in.grandtotal = "1,000.5";
    EXPECT_TRUE(susun(in, "FAKTUR").join('\n').contains("Seribu Satu Rupiah"));
    in.grandtotal = "0";
    const QStringList nol = susun(in, "FAKTUR");
    EXPECT_TRUE(nol.contains(QString(" Rupiah").leftJustified(57) + "Jumlah Rp." + QString(12, ' ')))
        << nol.join('\n').toStdString();
    // FAKTUR7 reads back a total of zero as no number: its totals end after two lines.
    const QStringList f7 = susun(in, "FAKTUR7");
    const int rule = int(f7.lastIndexOf(QString(79, '-')));
    ASSERT_GE(rule, 0);
    EXPECT_EQ(f7.size(), rule + 2);

    // FAKTUR5 runs the words from the discount line (47 characters) on to the total line.
    in.grandtotal = "777,777";
    const QString words = amount_in_words(777777);
    ASSERT_GT(words.size(), 47);
    const QStringList f5 = susun(in, "FAKTUR5");
    EXPECT_TRUE(f5.join('\n').contains(words.left(47) + "       Disc (0%) Rp.")) << f5.join('\n').toStdString();
    EXPECT_TRUE(f5.join('\n').contains(words.mid(47).leftJustified(57) + "Jumlah Rp."));
}

TEST_F(NotaFaktur, AddressPiecesAreCutAfreshForEverySale) {
    // 72 characters, with blanks where the second and third pieces would begin.
    const QString alamat70 = QString(34, 'a') + " " + QString(34, 'b') + " cc";
    const auto p = pecah_array(alamat70);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->size(), 16);
    EXPECT_EQ(p->at(0), QString(34, 'a'));
    // A blank never starts a piece.
    EXPECT_EQ(p->at(1), QString(34, 'b'));
    EXPECT_EQ(p->at(2), "cc");
    EXPECT_EQ(p->at(3), "");
    EXPECT_FALSE(pecah_array(QString(16 * 34 + 1, 'x')));

    NotaInput in = jual_kredit();
    in.alamat_pelanggan = alamat70;
    const QStringList panjang = susun(in, "FAKTUR11");
    EXPECT_EQ(panjang[3], QString(44, ' ') + QString(34, 'a') + " ");
    EXPECT_EQ(panjang[5].mid(44), QString("cc").leftJustified(35));
    // The next sale's short address shows only its own piece.
    in.alamat_pelanggan = "Jl. Cempaka";
    const QStringList pendek = susun(in, "FAKTUR11");
    EXPECT_EQ(pendek[3].mid(44), QString("Jl. Cempaka").leftJustified(35));
    EXPECT_EQ(pendek[4].mid(44), QString(35, ' '));
    EXPECT_EQ(pendek[5].mid(44), QString(35, ' '));
    // An address too long to cut leaves the document without a header.
    in.alamat_pelanggan = QString(600, 'x');
    EXPECT_FALSE(susun(in, "FAKTUR17").join('\n').contains("FAKTUR PENJUALAN CASH"));
}

TEST_F(NotaFaktur, HeadersByTemplate) {
    NotaInput in = jual_kredit();
    in.jenis_penjualan = "PENJUALAN CABANG";
    EXPECT_TRUE(susun(in, "FAKTUR").contains(
        "No.: Kode/Nama Produk             :HARGA BELI:    QTY   :    HARGA  :    JUMLAH"));
    in.jenis_penjualan = "PENJUALAN TOKO";
    EXPECT_TRUE(susun(in, "FAKTUR").contains(
        "No.: Kode/Nama Produk                        :    QTY   :    HARGA  :    JUMLAH"));

    // Group 1 names the customer by code and name; a sale without a code by name alone.
    EXPECT_TRUE(susun(in, "FAKTUR")[4].endsWith("PLG001 - /CV SUMBER REJEKI"));
    in.kode_pelanggan.clear();
    EXPECT_TRUE(susun(in, "FAKTUR")[4].endsWith(" /CV SUMBER REJEKI"));

    NotaToko tanpa_nama = toko_biasa();
    tanpa_nama.cetak_nama_toko = false;
    const QStringList f5 = susun(in, "FAKTUR5", tanpa_nama);
    EXPECT_EQ(f5[0], QString(54, ' ') + "  FAKTUR PENJUALAN KREDIT");
    EXPECT_EQ(f5[1], "");
    EXPECT_EQ(f5[2], "");

    // The shop address keeps its lines, except on FAKTUR12, where it is one line.
    const NotaToko dua = toko_dua_baris();
    EXPECT_EQ(susun(in, "FAKTUR", dua)[1], "Jl. Merdeka 12\r\nKomplek Ruko Blok A");
    EXPECT_TRUE(susun(in, "FAKTUR12", dua)[1].startsWith("Jl. Merdeka 12-Komplek Ruko Blok A "));

    EXPECT_EQ(susun(in, "SURAT JALAN2")[4].size(), 80);
    // The customer's tax number is printed whole, though its field is one short.
    EXPECT_TRUE(susun(jual_kredit(), "FAKTUR7")[5].endsWith("NPWP      : 02.345.678.9-012.000"));
    in.bayar = "KREDIT";
    EXPECT_TRUE(susun(in, "FAKTUR17")[0].endsWith("FAKTUR PENJUALAN CASH"));
    in.bayar = "TIMER ORDER";
    EXPECT_EQ(judul_faktur(in), "FAKTUR TIME ORDER");
}

TEST_F(NotaFaktur, TotalsThatDifferByTemplate) {
    NotaInput in = jual_tunai();  // no discount, no tax
    const QStringList f = susun(in, "FAKTUR");
    const int rule = int(f.indexOf(QString(79, '-')));
    ASSERT_GE(rule, 0);
    EXPECT_TRUE(f[rule + 1].contains("Jumlah Rp.")) << f[rule + 1].toStdString();
    // FAKTUR12 prints its quantity and discount lines whatever the discount.
    const QStringList f12 = susun(in, "FAKTUR12");
    const int r12 = int(f12.indexOf(QString(79, '-')));
    EXPECT_EQ(f12[r12 + 1], QString(28, ' ') + "             QTY : 3" + "          Subtotal." + "      81,000");
    EXPECT_EQ(f12[r12 + 2], QString(47, ' ') + "       Disc (0%) Rp." + QString(12, ' '));

    // Receivables are printed only while their panel shows.
    NotaInput k = jual_kredit();
    EXPECT_TRUE(susun(k, "FAKTUR").join('\n').contains("Piutang Blm Bayar Rp."));
    k.panel_hutang_tampil = false;
    const QString tanpa_panel = susun(k, "FAKTUR").join('\n');
    EXPECT_FALSE(tanpa_panel.contains("Piutang Blm Bayar"));
    EXPECT_TRUE(tanpa_panel.contains("Tunai  Rp."));

    // FAKTUR2 shows as discount everything between the gross value and the total.
    EXPECT_TRUE(susun(k, "FAKTUR2").join('\n').contains("Disc (5%) Rp.   -3,749.75"));

    // FAKTUR17 asks the customer's unpaid sales, quoted as a value.
    QStringList asked;
    auto tanya = [&](const QString &sql) -> QStringList {
        asked << sql;
        return sql.startsWith("select sum(piutang)") ? QStringList{"250,000"} : QStringList{};
    };
    k = jual_tunai();
    k.kode_pelanggan = "PL\"01";
    k.grandtotal = "100,000";
    const QStringList f17 = susun(k, "FAKTUR17", toko_biasa(), tanya);
    EXPECT_TRUE(asked.contains("select sum(piutang) from penjualan where pelanggan=" + sql_value("PL\"01") +
                               " and lunas=" + sql_value("False")));
    EXPECT_TRUE(f17.contains("       Piutang Blm Bayar Rp.     150,000"));
    EXPECT_TRUE(f17.contains("Total Seharusnya Dibayar Rp.     250,000"));
    const QStringList lunas = susun(k, "FAKTUR17", toko_biasa(), [](const QString &) { return QStringList(); });
    EXPECT_TRUE(lunas.contains("       Piutang Blm Bayar Rp.           0"));
    EXPECT_TRUE(lunas.contains("Total Seharusnya Dibayar Rp.     100,000"));

    // Closing lines keep the page length: FAKTUR8 without tax ends in five empty lines,
    // FAKTUR10 with the cashier, NOTA ANDROID with nothing more.
    const QStringList f8 = susun(in, "FAKTUR8");
    ASSERT_GE(f8.size(), 7);
    EXPECT_TRUE(f8[f8.size() - 7].startsWith("Penerima,")) << f8.join('\n').toStdString();
    for (int i = f8.size() - 6; i < f8.size(); ++i) EXPECT_EQ(f8[i], "");
    EXPECT_EQ(susun(in, "NOTA ANDROID").last(), "");
    EXPECT_TRUE(susun(in, "NOTA ANDROID").at(susun(in, "NOTA ANDROID").size() - 2).startsWith("Penerima,"));
    const QStringList f10 = susun(in, "FAKTUR10");
    EXPECT_EQ(f10[f10.size() - 3], QString("ADMIN").rightJustified(57));
}

TEST_F(NotaFaktur, BaseUnitOfFaktur14) {
    NotaInput in = jual_tunai();
    in.baris = {baris(1, "AIR MINERAL", "BOX", "2", "48,000", "0", "0", "96,000", "AIR'1")};
    in.baris[0].isi = "12";
    QStringList asked;
    auto tanya = [&](const QString &sql) -> QStringList {
        asked << sql;
        return {"BTL"};
    };
    EXPECT_TRUE(susun(in, "FAKTUR14", toko_biasa(), tanya)[9].startsWith("1  : 2 BOX/24 BTL : AIR MINERAL"));
    EXPECT_EQ(asked, QStringList{"select satuan from barang where kode=" + sql_value("AIR'1")});
    in.baris[0].isi = "1";
    EXPECT_TRUE(susun(in, "FAKTUR14", toko_biasa(), tanya)[9].startsWith("1  : 2 BTL        : AIR MINERAL"));
}

TEST_F(NotaFaktur, PrintedAsTheSameRawJob) {
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("faktur")) << cups.error().toStdString();
    const QByteArray bytes = teks_cetak_nota(susun(jual_cabang(), "FAKTUR", toko_dua_baris()));
    ASSERT_GT(bytes.size(), 1000);
    EXPECT_EQ(PrintRawString(bytes), QString());
    EXPECT_EQ(cups.wait_bytes(int(bytes.size())), bytes);
}

}  // namespace
