// Till receipts: every till template over three sales, byte for byte against golden
// texts, and the rules of widths, discounts and blocks that a shop would notice.
#include "base/number_format.h"
#include "pos/save/nota.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QStringList kTemplateStruk = {"SMALL",
                                    "STANDART (Template 1)",
                                    "STANDART (Template 2)",
                                    "STANDART (Template 3)",
                                    "STANDART (Template 4)",
                                    "STANDART (Template 5)",
                                    "STANDART (Template 6)",
                                    "STANDART (Template 7)",
                                    "STANDART (Template 8)",
                                    "MEDIUM",
                                    "CUSTOM"};

NotaToko toko_biasa() {
    NotaToko t;
    t.nama_toko = "TOKO MAJU JAYA";
    t.alamat_toko = "Jl. Merdeka 12";
    t.kota_toko = "Bandung";
    t.footer_penjualan_toko = "Terima kasih atas kunjungan Anda";
    return t;
}

BarisNota baris(int no, QString nama, QString satuan, QString qty, QString harga, QString persen,
                QString rp, QString subtotal, QString kode) {
    BarisNota b;
    b.no = no;
    b.nama = nama;
    b.satuan = satuan;
    b.qty = qty;
    b.harga = harga;
    b.dsc_persen = persen;
    b.dsc_rp = rp;
    b.subtotal = subtotal;
    b.kode_barang = kode;
    b.isi = "1";
    return b;
}

NotaInput dasar() {
    NotaInput in;
    in.kode = "PJ2612100001";
    in.tanggal = QDate(2026, 12, 10);
    in.jam = QTime(14, 5, 9);
    in.kasir = "ADMIN";
    return in;
}

// A walk-in customer paying cash.
NotaInput jual_tunai() {
    NotaInput in = dasar();
    in.bayar = "CASH";
    in.baris = {baris(1, "SABUN MANDI WANGI 100GR", "PCS", "2", "4,500", "0", "0", "9,000", "BRG001"),
                baris(2, "BERAS PREMIUM 5KG", "SAK", "1", "72,000", "0", "0", "72,000", "BRG002")};
    in.subtotal = "81,000";
    in.jumlah_diskon = "0";
    in.jumlah_tax = "0";
    in.ppn = "0";
    in.dpp = "0";
    in.grandtotal = "81,000";
    in.jumlah_bayar = Money::from_int(100000);
    in.jumlah_kembali = Money::from_int(19000);
    in.hitungan_item = 2;
    return in;
}

// A credit sale to a customer with a line discount, a sale discount, tax, a term and
// unpaid receivables; the shop has a tax number and prints units.
NotaInput jual_kredit() {
    NotaInput in = dasar();
    in.kode_pelanggan = "PLG001";
    in.nama_pelanggan = "CV SUMBER REJEKI";
    in.alamat_pelanggan = "Jl. Pasar Baru 45 Blok C";
    in.spg = "RINA";
    in.bayar = "KREDIT";
    in.hari_tempo = "30";
    in.nama_sales = "BUDI";
    in.panel_hutang_tampil = true;
    in.total_piutang = "50,000";
    in.nilai_dp = Money::from_int(20000);
    in.baris = {baris(1, "KOPI BUBUK 200G", "BKS", "2", "10,000", "10", "2,000", "18,000", "KP200"),
                baris(2, "GULA PASIR 1KG", "KG", "6.25", "14,000", "0", "0", "87,500", "GL1")};
    in.subtotal = "105,500";
    in.jumlah_diskon = "5,275";
    in.jumlah_tax = "11,024.75";
    in.ppn = "11,024.75";
    in.dpp = "100,225";
    in.grandtotal = "111,249.75";
    in.ada_diskon = true;
    in.ada_pajak = true;
    in.jumlah_bayar = Money::from_int(20000);
    in.jumlah_kembali = Money();
    in.hitungan_item = 2;
    return in;
}

NotaToko toko_npwp() {
    NotaToko t = toko_biasa();
    t.npwp_toko = "01.234.567.8-901.000";
    t.spasi_sebelum_nama_toko = "1";
    t.spasi_akhir_nota = "2";
    t.satuan_di_nota = true;
    return t;
}

// A member paying by card, with a percentage member discount, a contribution and an
// empty grid row between the two lines.
NotaInput jual_member() {
    NotaInput in = dasar();
    in.pembeli_member = true;
    in.kode_pelanggan = "M0007";
    in.nama_pelanggan = "SITI AMINAH";
    in.alamat_pelanggan = "Perum Griya Asri C-3";
    in.bayar = "DEBIT";
    in.poin_transaksi = "3";
    in.nomor_visa = "4111222233334444";
    in.nama_visa = "SITI A";
    BarisNota susu = baris(1, "SUSU UHT 1L", "KTK", "3", "18,500", "5", "2,775", "52,725", "SU1");
    susu.tipe_disc_member = "DISKON PERSEN";
    in.baris = {susu, baris(3, "ROTI TAWAR", "BKS", "1", "15,000", "0", "0", "15,000", "RT1")};
    in.subtotal = "67,725";
    in.jumlah_diskon = "0";
    in.jumlah_tax = "0";
    in.ppn = "0";
    in.dpp = "0";
    in.jumlah_beban = "1,355";
    in.grandtotal = "69,080";
    in.kontribusi_anggota = "2,500";
    in.ada_kontribusi_anggota = true;
    in.jumlah_bayar = Money::from_int(69080);
    in.hitungan_item = 2;
    return in;
}

// The server's answers: the member's points, the customer's phone and fax.
QStringList server(const QString &statement) {
    if (statement.startsWith("select point from member")) return {"120"};
    if (statement.startsWith("select telp,nofax")) return {"022-123", "022-456"};
    return {};
}

QString nama_file(const QString &fixture, const QString &tmpl) {
    QString n = fixture + "_" + tmpl;
    n.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
    return n + ".txt";
}

QString folder_golden() {
    const QString root = qEnvironmentVariable("POS_TEST_DATA");
    return QDir(root).filePath("pos/golden");  // ctest sets POS_TEST_DATA
}

class Separators : public ::testing::Test {
protected:
    void SetUp() override { set_number_separators({'.', ','}); }
};

using NotaGolden = Separators;

TEST_F(NotaGolden, EveryTillTemplateOverThreeSales) {
    const struct {
        QString nama;
        NotaInput in;
        NotaToko toko;
    } sales[] = {{"tunai", jual_tunai(), toko_biasa()},
                 {"kredit", jual_kredit(), toko_npwp()},
                 {"member", jual_member(), toko_biasa()}};
    const bool tulis = qEnvironmentVariableIsSet("POS_UPDATE_GOLDEN");
    for (const auto &s : sales) {
        for (const QString &t : kTemplateStruk) {
            NotaInput in = s.in;
            in.template_nota = t;
            const QByteArray got = susun_nota(in, s.toko, server).join('\n').toUtf8() + '\n';
            QFile f(QDir(folder_golden()).filePath(nama_file(s.nama, t)));
            if (tulis) {
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(got);
                continue;
            }
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            EXPECT_EQ(got.toStdString(), f.readAll().toStdString()) << s.nama.toStdString() << " / "
                                                                   << t.toStdString();
        }
    }
}

using NotaAturan = Separators;

TEST_F(NotaAturan, NamesWithoutLayoutComposeNothing) {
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
    EXPECT_EQ(daftar_template_nota().size(), 37);
    EXPECT_EQ(daftar_template_nota().at(1), kTemplateDefault);
}

TEST_F(NotaAturan, WalkInTemplateOneIsThirtyTwoWideWithFourHeaderLines) {
    const QStringList memo = susun_nota(jual_tunai(), toko_biasa(), server);
    ASSERT_GE(memo.size(), 4);
    EXPECT_TRUE(memo[0].startsWith("NO : PJ2612100001     "));
    EXPECT_TRUE(memo[1].startsWith("SPG : "));
    EXPECT_TRUE(memo[2].startsWith("OPR : ADMIN"));
    EXPECT_EQ(memo[3], QString(32, '-'));
    // Every line made of fields is exactly as wide as the paper.
    for (int i = 0; i < memo.size() - 4; ++i)
        if (memo[i] != "Terima kasih atas kunjungan Anda") EXPECT_EQ(memo[i].size(), 32) << i;
}

TEST_F(NotaAturan, QuantitiesAndAmountsAreNeverCut) {
    NotaInput in = jual_kredit();
    in.baris[1].qty = "6.25";
    in.baris[1].satuan = "KG";
    for (const QString &t : kTemplateStruk) {
        in.template_nota = t;
        const QString text = susun_nota(in, toko_npwp(), server).join('\n');
        EXPECT_TRUE(text.contains("6.25")) << t.toStdString();
    }
    // A total quantity wider than its three places keeps all its digits.
    NotaInput banyak = jual_tunai();
    banyak.baris = {baris(1, "PAKU 2CM", "PCS", "1250", "100", "0", "0", "125,000", "PK2")};
    banyak.subtotal = banyak.grandtotal = "125,000";
    const QStringList memo = susun_nota(banyak, toko_biasa(), server);
    EXPECT_TRUE(memo.join('\n').contains("ITEM :1250")) << memo.join('\n').toStdString();
}

TEST_F(NotaAturan, DiscountLinesByBuyer) {
    NotaInput in = jual_tunai();
    in.baris = {baris(1, "KOPI", "BKS", "2", "10,000", "10", "2,000", "18,000", "KP")};
    in.baris[0].tipe_disc_member = "DISKON PERSEN";
    const struct {
        QString tmpl;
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
    in.template_nota = "STANDART (Template 1)";
    EXPECT_FALSE(susun_nota(in, toko_biasa(), {}).join('\n').contains("DISC."));
}

TEST_F(NotaAturan, HeaderValues) {
    NotaInput in = jual_kredit();
    in.tanggal = QDate(2024, 2, 1);
    in.hari_tempo = "7";
    EXPECT_EQ(teks_jatuh_tempo(in), ", Tgl Tempo : 08/02/2024");
    in.hari_tempo = "0";
    EXPECT_EQ(teks_jatuh_tempo(in), "");

    NotaToko toko = toko_biasa();
    toko.cetak_nomor_nota = false;
    in = jual_tunai();
    EXPECT_TRUE(susun_nota(in, toko, server)[0].startsWith("NO : " + QString(17, ' ')));
    in.template_nota = "STANDART (Template 7)";
    EXPECT_TRUE(susun_nota(in, toko, server).join('\n').contains("Stroke: PJ2612100001"));

    // Receivables owed: credit adds this sale less its down payment; cash does not.
    in = jual_kredit();
    in.total_piutang = "50,000";
    in.grandtotal = "100,000";
    in.nilai_dp = Money::from_int(20000);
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
    EXPECT_FALSE(memo.contains(QString(32, '-')) && memo.indexOf(QString(32, '-')) < 5);
    EXPECT_TRUE(memo.join('\n').contains("KOPI BUBUK 200G"));
    EXPECT_TRUE(memo.join('\n').contains("Kembali"));

    // A zero quantity ends that row's lines only.
    in = jual_tunai();
    in.baris[0].qty = "0";
    const QString text = susun_nota(in, toko_biasa(), server).join('\n');
    EXPECT_FALSE(text.contains("SABUN"));
    EXPECT_TRUE(text.contains("BERAS PREMIUM 5KG"));
}

TEST_F(NotaAturan, ShopBlock) {
    QStringList memo;
    cetak_nama_toko(memo, toko_biasa());
    EXPECT_EQ(memo, QStringList({"TOKO MAJU JAYA", "Jl. Merdeka 12", "Bandung"}));
    memo.clear();
    cetak_nama_toko(memo, toko_npwp());
    EXPECT_EQ(memo, QStringList({"TOKO MAJU JAYA", "NPWP 01.234.567.8-901.000", "Jl. Merdeka 12", "Bandung"}));
}

}  // namespace
