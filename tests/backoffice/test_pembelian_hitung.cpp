// The purchase's arithmetic, its batch of statements and the two receipt layouts.
#include "backoffice/nota_pembelian.h"
#include "backoffice/pembelian_hitung.h"
#include "base/number_format.h"
#include "data/dm_functions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// Checks purchase calculations from single rows up to printed receipts, using literal inputs and
// hand-worked results. The row helper fills a line and computes its amounts, the lines are summed
// into totals, and lines and totals together feed either the statement batch or the receipt text.
// Batches are split at semicolons and compared by position, so the order of statements is part of
// what is tested. Receipts are compared with stored golden texts and then probed for widths and
// left-out lines. The tests share one fixture under three names, which sets the number separators
// beforehand.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const Money &v, std::ostream *os) { *os << v.to_sql().toStdString(); }

namespace {

// Dereferences the parse result unchecked, so the literal has to be a valid amount.
Money m(const char *t) { return *Money::parse(t); }

class Separators : public ::testing::Test {
protected:
    // Point for decimals, comma for thousands. Percentages and margins arrive as text, so their
    // meaning depends on this setting: "12,5" reads as 125.
    void SetUp() override { set_number_separators({'.', ','}); }
};

BarisPembelian baris(int row, const char *kode, const char *nama, const char *qty, const char *harga,
                     const char *isi = "1", const char *diskon = "") {
    BarisPembelian b;
    b.baris = row;
    b.kode_barang = kode;
    b.nama = nama;
    b.satuan = "PCS";
    b.qty = m(qty);
    b.harga_beli = m(harga);
    b.isi = m(isi);
    b.diskon = diskon;
    // Must come after the inputs are set, because it derives rupiah, harga_setelah_diskon and
    // hpp_dasar from them. A test that later changes qty, price, content or discount would keep
    // stale amounts.
    hitung_baris(b);
    return b;
}

}  // namespace

using Hitung = Separators;

TEST_F(Hitung, LineAmountsNetPriceAndBaseCost) {
    const struct {
        const char *qty, *harga, *isi, *diskon;
        // Discount levels apply one after another: 100000 less 10 % is 90000, less 5 % is 85500.
        // The base cost ignores the discount and divides the price by the content, 12000 / 12 =
        // 1000. The net price comes from the already rounded amount: 999.99 less 10 % is 899.991,
        // kept as 899.99, and a third of that is 299.9967 rather than 299.997.
        const char *rupiah, *bersih, *dasar;
    } cases[] = {
        {"1", "100000", "1", "10+5", "85500", "85500", "100000"},
        {"2", "12000", "12", "", "24000", "12000", "1000"},
        {"3", "1000", "0", "", "0", "0", "0"},           // no content: no amount whatever the price
        {"0", "5000", "1", "", "0", "0", "5000"},        // no quantity: net price 0
        {"3", "1000", "1", "abc", "3000", "1000", "1000"},  // a level that is no number leaves the gross
        {"3", "333.33", "1", "10", "899.99", "299.9967", "333.33"},
    };
    for (const auto &c : cases) {
        BarisPembelian b = baris(1, "A", "A", c.qty, c.harga, c.isi, c.diskon);
        EXPECT_EQ(b.rupiah, m(c.rupiah)) << c.qty << "x" << c.harga << " " << c.diskon;
        EXPECT_EQ(b.harga_setelah_diskon, m(c.bersih)) << c.qty << "x" << c.harga;
        EXPECT_EQ(b.hpp_dasar, m(c.dasar)) << c.qty << "x" << c.harga;
    }
}

TEST_F(Hitung, MarginsFromPricesAndPricesFromMargins) {
    // Margin is measured on cost, not on the selling price: (125 - 100) / 100 gives 25.
    EXPECT_EQ(margin_teks(m("125"), m("100")), "25");
    EXPECT_EQ(margin_teks(m("0"), m("100")), "");
    EXPECT_EQ(margin_teks(m("100"), m("0")), "");  // no cost: no margin to show
    EXPECT_EQ(margin_teks(m("110"), m("30")), "266.67");
    EXPECT_EQ(harga_dari_margin("40", m("100")), m("140"));
    EXPECT_EQ(harga_dari_margin("12,5", m("1000")), m("2250"));  // the thousands comma is dropped: 125 %
    // 1001 plus 33.3 % is 1334.333, cut to 1334.
    EXPECT_EQ(harga_dari_margin("33.3", m("1001")), m("1334"));  // whole units
}

TEST_F(Hitung, TotalsWithDiscountPercentOrTypedAmountAndPpn) {
    std::vector<BarisPembelian> lines = {baris(1, "A", "A", "1", "600000"), baris(2, "B", "B", "2", "200000")};
    // Tax is taken after the discount: 10 % of 1000000 - 100000 is 90000, so the grand total is
    // 900000 + 90000.
    TotalPembelian t = hitung_total(lines, "10", std::nullopt, "10");
    EXPECT_EQ(t.subtotal, m("1000000"));
    EXPECT_EQ(t.diskon_rupiah, m("100000"));
    EXPECT_EQ(t.tax_rupiah, m("90000"));
    EXPECT_EQ(t.grandtotal, m("990000"));
    // A typed amount drives the per cent.
    t = hitung_total(lines, "10", m("250000"), "");
    // 250000 of 1000000 is 25 %, which replaces the "10" passed in alongside it.
    EXPECT_EQ(t.diskon_persen, "25");
    EXPECT_EQ(t.grandtotal, m("750000"));
    // No lines: the typed amount is kept, the per cent is 0 rather than a division by zero.
    t = hitung_total({}, "", m("5000"), "");
    EXPECT_EQ(t.diskon_persen, "0");
    EXPECT_EQ(t.subtotal, Money());
}

// A listed term lasts seven days times its position in the list, so the order of daftar matters.
// Custom takes the typed days, with 1 standing in for blank or zero, and matches in either letter
// case. A word outside the list yields -7, as position -1 would.
TEST_F(Hitung, DueDaysOfEveryTerm) {
    const QStringList daftar = {"Cash", "1 Minggu", "2 Minggu", "3 Minggu", "4 Minggu", "Custom"};
    const struct {
        const char *bayar, *hari;
        int jt;
    } cases[] = {{"Cash", "", 0},  {"1 Minggu", "", 7}, {"2 Minggu", "", 14}, {"4 Minggu", "", 28},
                 {"Custom", "", 1}, {"Custom", "0", 1}, {"custom", "45", 45}, {"Lain", "", -7}};
    for (const auto &c : cases) EXPECT_EQ(hari_tempo(c.bayar, daftar, c.hari), c.jt) << c.bayar << "/" << c.hari;
}

using Batch = Separators;

TEST_F(Batch, CreditPurchaseWithSizeColourStockAndPriceUpdate) {
    HeaderPembelian h;
    h.kode = "PB-010126001";
    h.tanggal = QDate(2026, 1, 1);
    // The double quotes here and in the note are dropped from the statements, which use that
    // character to delimit values.
    h.supplier = "S\"1";
    h.kode_kas = "K1";
    h.keterangan = "nota \"x\"";
    h.lokasistok = "GUDANG";
    h.operator_ = "MASTER";
    h.jt = 14;
    h.update_harga = true;
    h.diskon_persen = "";
    h.tax_persen = "";
    // Element 0 stays blank, since purchase rows count from 1.
    std::vector<BarisPembelian> b(3);
    b[1] = baris(1, "B1", "Baju", "2", "120000", "12");
    b[1].stok_by_ukuran_warna = true;
    b[1].ukuran = "L";
    b[1].warna = "Merah";
    b[1].harga_toko = m("15000");
    b[2] = baris(2, "", "tanpa kode", "1", "5");  // no item: counted in the total, not written
    const TotalPembelian t = hitung_total(b, "", std::nullopt, "");
    // Splitting works only while no value in this data holds a semicolon.
    const QStringList s = batch_pembelian(h, b, t).split(';', Qt::SkipEmptyParts);
    ASSERT_EQ(s.size(), 6) << s.join("\n").toStdString();
    EXPECT_TRUE(s[0].startsWith("insert into pembelian ")) << s[0].toStdString();
    // 240005 is 2 x 120000 plus the 5 of the row without an item code. The purchase is not marked
    // paid, hence HUTANG, and the next statement adds the same sum to the supplier's balance.
    EXPECT_TRUE(s[0].endsWith("values(\"PB-010126001\",\"2026-01-01\",\"S1\",\"K1\",\"nota x\",\"GUDANG\",\"14\","
                              "\"240005\",\"0\",\"0\",\"MASTER\",\"HUTANG\",\"False\",\"\",\"\",\"False\",\"\","
                              "\"True\",\"240005\")"))
        << s[0].toStdString();
    EXPECT_EQ(s[1], "update supplier set saldo_piutang=saldo_piutang+240005 where kode=\"S1\"");
    EXPECT_TRUE(s[2].endsWith("values(\"1\",\"PB-010126001\",\"B1\",\"Baju\",\"PCS\",\"2\",\"120000\",\"15000\",\"0\","
                              "\"0\",\"L\",\"Merah\",\"True\",\"240000\",\"12\",\"2\",\"\",\"\",\"120000\")"))
        << s[2].toStdString();
    // Stock moves in base units: 2 packs of 12 make 24. A row kept by size and colour updates both
    // its own stock record and the item's total.
    EXPECT_EQ(s[3], "update stok_per_ukuran_warna set gudang=gudang+24 where kode_barang=\"B1\" and ukuran=\"L\" and "
                    "warna=\"Merah\"");
    EXPECT_EQ(s[4], "update barang set gudang=gudang+24 where kode=\"B1\"");
    // Written because update_harga is set. Selling prices the row leaves unset go out as 0.
    EXPECT_EQ(s[5], "update barang set harga_toko=\"15000\",harga_partai=\"0\",harga_cabang=\"0\" where kode=\"B1\"");
}

TEST_F(Batch, AStoredPurchaseIsReversedFirstAndAStrangeLocationIsRefused) {
    HeaderPembelian h;
    h.kode = "PB-1";
    h.tanggal = QDate(2026, 1, 1);
    h.kode_kas = "K1";
    h.lokasistok = "TOKO";
    h.lunas = true;
    h.kode_baru = false;
    h.versi_lama = "ab12";
    std::vector<BarisPembelian> b(2);
    b[1] = baris(1, "A", "A", "1", "1000");
    const QStringList s = batch_pembelian(h, b, hitung_total(b, "", std::nullopt, "")).split(';', Qt::SkipEmptyParts);
    // Guards the indexing up to s[4] below.
    ASSERT_GE(s.size(), 5);
    // Written over only as it was opened here.
    EXPECT_EQ(s[0], "UPDATE CEK_VERSI_DOKUMEN#pembelian#ab12#50422d31");
    EXPECT_EQ(s[1], "DELETE PEMBELIAN_BARANG#PB-1");
    EXPECT_EQ(s[2], "delete from itemhutang where kode_hutang=\"PB-1\"");
    // A paid purchase takes its total, 1 x 1000, out of the cash account instead of adding to a
    // supplier's debt.
    EXPECT_EQ(s[4], "update kas set saldo=saldo-1000 where kode=\"K1\"");
    // The location serves as a column name in the stock updates, where quoting cannot contain it,
    // so an unknown one has to throw before a batch is built.
    h.lokasistok = "toko=0,hpp";
    EXPECT_ANY_THROW(batch_pembelian(h, b, hitung_total(b, "", std::nullopt, "")));
}

// ---- receipts ----

namespace {

// With the variable unset, the path is relative to the working directory.
QString folder_golden() { return QDir(qEnvironmentVariable("POS_TEST_DATA")).filePath("backoffice/golden"); }

struct Nota {
    InfoNotaPembelian info;
    std::vector<BarisPembelian> baris;
    TotalPembelian total;
};

Nota nota_kredit() {
    Nota n;
    // Filled by position, so reordering the fields of InfoNotaPembelian would silently shift these
    // values.
    n.info = {"TOKO MAJU JAYA", "Jl. Merdeka 10", "Bandung", "CV Sumber Rejeki", "Jl. Pasar Baru 5",
              "MASTER", "PB-010226001", QDate(2026, 2, 1), 14, 1, 3, {}, {}};
    // Elements 0 and 3 stay blank; the gap at 3 shows that empty rows are skipped without
    // renumbering row 4.
    n.baris.resize(5);
    // At 46 characters the name is longer than the wide layout's 41-character column.
    n.baris[1] = baris(1, "A1", "Sabun Mandi Wangi Sekali Ukuran Keluarga Besar", "24", "3500");
    n.baris[2] = baris(2, "B2", "Gula Pasir", "2", "150000", "50", "10");
    n.baris[2].satuan = "KARUNG";
    n.baris[4] = baris(4, "C4", "Teh Celup", "10", "4250.5");
    n.total = hitung_total(n.baris, "5", std::nullopt, "11");
    return n;
}

Nota nota_tunai() {
    Nota n;
    n.info = {"TOKO MAJU JAYA", "Jl. Merdeka 10", "Bandung", "", "", "KASIR", "PB-010226002",
              QDate(2026, 2, 1), 0, 0, 3, {}, {}};
    n.baris.resize(2);
    n.baris[1] = baris(1, "A1", "Kopi", "3", "1000");
    n.total = hitung_total(n.baris, "", std::nullopt, "");
    return n;
}

}  // namespace

using NotaPembelian = Separators;

TEST_F(NotaPembelian, BothLayoutsAgainstGoldenTexts) {
    // When set, the run rewrites the golden files and compares nothing. The folder must already
    // exist, because opening a QFile does not create it.
    const bool tulis = qEnvironmentVariableIsSet("POS_UPDATE_GOLDEN");
    const struct {
        const char *nama;
        Nota nota;
    } cases[] = {{"kredit", nota_kredit()}, {"tunai", nota_tunai()}};
    for (const auto &c : cases) {
        for (const QString layout : {"STANDART", "FAKTUR"}) {
            // Files are opened without text translation, so the comparison is exact to the byte,
            // line ends and final newline included.
            const QByteArray got =
                nota_pembelian(layout, c.nota.info, c.nota.baris, c.nota.total).join('\n').toUtf8() + '\n';
            QFile f(QDir(folder_golden()).filePath(QString(c.nama) + "_" + layout + ".txt"));
            if (tulis) {
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(got);
                continue;
            }
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            EXPECT_EQ(got.toStdString(), f.readAll().toStdString()) << c.nama << " " << layout.toStdString();
        }
    }
}

TEST_F(NotaPembelian, LineWidthsFillerAndOmittedLines) {
    const Nota k = nota_kredit();
    const QStringList lebar = nota_pembelian("FAKTUR", k.info, k.baris, k.total);
    // The first eight lines are the wide header, and the shop address is the one line exempt from
    // the fixed width.
    for (const QString &l : lebar.mid(0, 8))
        if (l != k.info.alamat_toko) EXPECT_EQ(l.size(), 79) << l.toStdString();
    // Three saved lines leave seven filler lines; rows keep their grid numbers.
    EXPECT_EQ(lebar.filter(QRegularExpression("^   : {41}:")).size(), 7);
    // Index 10 is the third item row after eight header lines, yet it prints grid number 4.
    EXPECT_TRUE(lebar[10].startsWith("4  : Teh Celup")) << lebar[10].toStdString();
    EXPECT_TRUE(lebar[2].startsWith("Tanggal : 01/02/2026, Tgl Tempo : 15/02/2026 ")) << lebar[2].toStdString();
    const QStringList sempit = nota_pembelian("STANDART", k.info, k.baris, k.total);
    // The narrow layout gives the due date, 1 February plus 14 days, a line of its own. The cash
    // receipt lacks it, so the operator moves up to index 1.
    EXPECT_EQ(sempit[1], ", Tgl Tempo : 15/02/2026");
    EXPECT_EQ(sempit[2], "Cust. CV Sumber Rejeki          ");
    // Cash without a supplier: no due date, no supplier lines, no discount or tax lines.
    const Nota t = nota_tunai();
    const QStringList tunai = nota_pembelian("STANDART", t.info, t.baris, t.total);
    EXPECT_TRUE(tunai[1].startsWith("OPR : KASIR"));
    EXPECT_TRUE(tunai.filter("Disc.").isEmpty());
    EXPECT_TRUE(tunai.filter("Tax.").isEmpty());
    // Another layout word gives the wide header only.
    EXPECT_EQ(nota_pembelian("LAIN", t.info, t.baris, t.total).size(), 8);
}
