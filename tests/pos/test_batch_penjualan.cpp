// The sale's batch and the line shares, without a screen or a server.
#include "pos/save/batch_penjualan.h"
#include "link/cmd_jaga_penjualan.h"
#include "baris_jual.h"

#include "base/sql_quote.h"
#include "base/text_functions.h"

#include <QMap>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

Money m(const char *text) { return Money::parse_or_zero(text); }

HeaderPenjualan header(const QString &bayar = "Cash") {
    HeaderPenjualan h;
    h.kode = "R43-0001";
    h.tanggal = QDate(2026, 12, 10);
    h.sekarang = QDateTime(QDate(2026, 12, 10), QTime(9, 30, 0));
    h.kode_kas = "KP";
    h.bayar = bayar;
    h.jenis_penjualan = "PENJUALAN TOKO";
    h.operator_ = "KASIR";
    return h;
}

}  // namespace

TEST(BagianBaris, SharesRoundUpAndTheLastLineTakesTheRest) {
    struct Case {
        const char *name;
        std::vector<const char *> subtotals;
        const char *diskon;  // sale discount amount
        const char *beban;   // card charge
        std::vector<const char *> diskon_out, kartu_out;
    };
    const Case cases[] = {
        {"three equal lines", {"10000", "10000", "10000"}, "100", "100", {"34", "34", "32"}, {"34", "34", "32"}},
        // 25.005 has a fraction of at most one hundredth: not rounded up.
        {"fraction at most 0.01", {"25005", "74995"}, "100", "0", {"25", "75"}, {"0", "0"}},
        {"fraction above 0.01", {"25500", "74500"}, "100", "0", {"26", "74"}, {"0", "0"}},
        {"one line takes all", {"30000"}, "1000", "580", {"1000"}, {"580"}},
    };
    for (const Case &c : cases) {
        Penjualan p;
        for (size_t i = 0; i < c.subtotals.size(); ++i) isi_baris_jual(p, int(i) + 1, "1", c.subtotals[i]);
        TotalPenjualan t = hitung_total(p);
        t.diskon = m(c.diskon);
        PembagiBeban pembagi(p, t, m(c.beban));
        for (size_t i = 0; i < c.subtotals.size(); ++i) {
            const BagianBaris b = pembagi.bagian(p.baris[i + 1], int(i) + 1);
            EXPECT_EQ(b.diskon, m(c.diskon_out[i])) << c.name << " line " << i + 1;
            EXPECT_EQ(b.kartu, m(c.kartu_out[i])) << c.name << " line " << i + 1;
            EXPECT_EQ(b.nilai, m(c.subtotals[i]) + b.kartu) << c.name;
        }
    }
}

TEST(BagianBaris, NoSubtotalGivesNoSharesAndTaxGoesOnlyToTaxedLines) {
    Penjualan p;
    isi_baris_jual(p, 1, "0", "10000");
    TotalPenjualan t = hitung_total(p);
    t.diskon = m("100");
    PembagiBeban kosong(p, t, m("50"));
    const BagianBaris b = kosong.bagian(p.baris[1], 1);
    EXPECT_EQ(b.diskon, Money());
    EXPECT_EQ(b.kartu, Money());

    Penjualan q;
    q.pajak_berlaku = true;
    q.ptax = "10";
    isi_baris_jual(q, 1, "1", "10000", true);
    isi_baris_jual(q, 2, "1", "10000", false);
    const TotalPenjualan tq = hitung_total(q);
    ASSERT_EQ(tq.ppn, m("1000"));
    PembagiBeban pajak(q, tq, Money());
    EXPECT_EQ(pajak.bagian(q.baris[1], 1).pajak, m("1000"));
    // The last line has no tax: it takes no remainder.
    EXPECT_EQ(pajak.bagian(q.baris[2], 2).pajak, Money());
}

TEST(BatchPenjualan, TermsGiveTheirDaysAndTheBalanceStatement) {
    struct Case {
        const char *bayar, *hari;
        int jt;
        const char *saldo_awal;  // start of the balance statement
    };
    const Case cases[] = {
        {"Cash", "", 0, "update kas set saldo=saldo+20000 where kode=\"KP\";"},
        {"1 Minggu", "", 7, "update pelanggan set saldo_piutang=saldo_piutang+20000 where kode=\"P01\";"},
        {"3 Minggu", "", 21, "update pelanggan set saldo_piutang=saldo_piutang+20000 where kode=\"P01\";"},
        {"Custom", "0", 1, "update pelanggan set saldo_piutang=saldo_piutang+20000 where kode=\"P01\";"},
        {"Custom", "33", 33, "update pelanggan set saldo_piutang=saldo_piutang+20000 where kode=\"P01\";"},
    };
    for (const Case &c : cases) {
        Penjualan p;
        isi_baris_jual(p, 1, "2", "10000");
        HeaderPenjualan h = header(c.bayar);
        h.hari = c.hari;
        h.pelanggan = "P01";
        const HasilBatch b = batch_penjualan(h, p, hitung_total(p), {});
        EXPECT_EQ(b.hari_tempo, c.jt) << c.bayar;
        EXPECT_TRUE(b.perintah.contains(c.saldo_awal)) << c.bayar << "\n" << b.perintah.join('\n').toStdString();
        EXPECT_EQ(b.lunas, c.jt == 0);
    }
}

// The columns of the sale's header statement with the values it writes into them.
static QMap<QString, QString> kepala_penjualan(const QStringList &perintah) {
    QMap<QString, QString> out;
    for (const QString &s : perintah) {
        if (!s.startsWith("INSERT INTO penjualan (")) continue;
        const qsizetype antara = s.indexOf(") values (");
        const QStringList kolom = s.mid(23, antara - 23).remove('`').remove(' ').split(',');
        const QString isi = s.mid(antara + 11, s.size() - antara - 11 - 3);  // without the quotes and ");"
        const QStringList nilai = isi.split("\",\"");
        for (qsizetype i = 0; i < kolom.size() && i < nilai.size(); ++i) out[kolom[i]] = nilai[i];
    }
    return out;
}

// The instalment dialog's results stand on the form after a save it was opened for
// stopped; whatever term or door the sale is then saved by, only an instalment sale
// stores the count, the rate, the interest and the schedule.
TEST(BatchPenjualan, OnlyAnInstalmentSaleStoresTheInstalmentsInterestAndSchedule) {
    struct Case {
        const char *nama, *bayar, *visa, *nilai_dp;
        // angsuran|bunga_angs|bunga_angs_rp|piutang, and whether schedule rows are written
        const char *kepala;
        bool jadwal;
    };
    const Case cases[] = {
        {"angsuran", "ANGSURAN", "UANG PAS", "", "3|10|249.99|10249.99", true},
        {"tunai", "Cash", "UANG PAS", "", "0|0|0|0", false},
        {"uang muka", "Custom", "", "3000", "0|0|0|7000", false},
        {"kredit", "2 Minggu", "UANG PAS", "", "0|0|0|10000", false},
        {"leasing", "ANGSURAN", "LEASING-1", "", "0|0|0|0", false},
    };
    SyaratAngsuran syarat;
    syarat.total = m("10000");
    syarat.bunga_persen = "10";
    syarat.n = 3;
    syarat.metode = "Bunga Flat";
    syarat.mulai = QDate(2026, 12, 10);
    const JadwalAngsuran jadwal = hitung_angsuran(syarat);
    ASSERT_EQ(jadwal.jum_bunga, m("249.99"));
    for (const Case &c : cases) {
        Penjualan p;
        isi_baris_jual(p, 1, "1", "10000");
        HeaderPenjualan h = header(c.bayar);
        h.pelanggan = "P01";
        h.visa = c.visa;
        h.nilai_dp = c.nilai_dp;
        h.kas_dp = *c.nilai_dp ? "KP" : "";
        h.hari = "7";
        h.jumlah_angsuran = 3;
        h.jangka_hari_angsuran = jadwal.jangka_hari;
        h.bunga_angs = "10";
        h.bunga_angs_rp = tampil(jadwal.jum_bunga);
        h.jadwal_angsuran = jadwal;
        const HasilBatch b = batch_penjualan(h, p, hitung_total(p), {});
        const QMap<QString, QString> k = kepala_penjualan(b.perintah);
        EXPECT_EQ(QStringList({k["angsuran"], k["bunga_angs"], k["bunga_angs_rp"], k["piutang"]}).join('|').toStdString(),
                  c.kepala)
            << c.nama;
        EXPECT_EQ(b.perintah.filter("tabel_angsuran").isEmpty(), !c.jadwal) << c.nama;
        EXPECT_EQ(b.tolakan, QString()) << c.nama;
    }
}

TEST(BatchPenjualan, ReopenedSaleIsTakenBackFirstAndAHoldMarksItsCodes) {
    Penjualan p;
    isi_baris_jual(p, 1, "1", "10000");
    HeaderPenjualan h = header();
    h.flag_kode_baru = false;
    h.kode_penjualan_lama = "R43-0001";
    // Only its version guard and the lock of the stock rows its lines take from come
    // before: their stock as it stood. The stock check follows the taking back. A sale
    // whose mark was not read when it was opened is guarded as changed.
    const std::vector<AmbilStok> ambil = {{"B1", "toko", std::nullopt, m("1"), "BARANG 1"}};
    for (const QString versi : {"", "abc123"}) {
        SCOPED_TRACE(versi.toStdString());
        h.versi_lama = versi;
        h.kode_penjualan_lama = "R43-0001";
        const QStringList lagi = batch_penjualan(h, p, hitung_total(p), {}).perintah;
        ASSERT_GE(lagi.size(), 4);
        EXPECT_EQ(lagi.mid(0, 4),
                  (QStringList{perintah_cek_versi_penjualan("R43-0001", versi.isEmpty() ? "0" : versi) + ";",
                               perintah_kunci_stok(ambil) + ";", "DELETE PENJUALAN_BARANG_WITHOUT_AKSES#R43-0001;",
                               perintah_cek_stok(ambil) + ";"}));
        h.kode_penjualan_lama = "R43-0000";
        EXPECT_EQ(batch_penjualan(h, p, hitung_total(p), {}).perintah.value(2), "DELETE PENJUALAN_BARANG_ANGSUR#R43-0000;");
    }

    HeaderPenjualan tahan = header();
    tahan.mode_tahan = true;
    tahan.simpan_dengan_f8 = false;
    tahan.pelanggan = "P01";
    const QString batch = batch_penjualan(tahan, p, hitung_total(p), {}).perintah.join('\n');
    EXPECT_TRUE(batch.contains("\"Transaksi ditahan sementara\"")) << batch.toStdString();
    EXPECT_TRUE(batch.contains("update kas set saldo=saldo+10000 where kode=\"____KP\";"));
    EXPECT_TRUE(batch.contains("\"____P01\""));
    // A hold moves no stock and writes no profit.
    EXPECT_FALSE(batch.contains("update barang"));
    EXPECT_FALSE(batch.contains("labarugi"));
}

// The stock check counts what the lines take from each stock row, as the till's own
// check does: in the item's base unit, the lines of one row summed, a bonus line not at
// all; a size and colour line takes from its own row and from the item's. A sale that
// takes no stock (delivered later) is not checked.
TEST(BatchPenjualan, TheStockCheckCountsWhatTheLinesTakeFromEachRow) {
    Penjualan p;
    isi_baris_jual(p, 1, "2", "10000");
    isi_baris_jual(p, 2, "3", "10000");
    p.baris[2].kode_barang = "B1";
    isi_baris_jual(p, 3, "1", "10000");
    p.baris[3].kode_barang = "B1";
    p.baris[3].lokasistok = "gudang";
    isi_baris_jual(p, 4, "2", "10000");
    p.baris[4].isi = "12";
    isi_baris_jual(p, 5, "1", "0");
    p.baris[5].kode_barang = "B1";
    p.baris[5].barang_tambahan = true;
    isi_baris_jual(p, 6, "1", "10000");
    ketik_di_baris(p.baris[6], k_nama, "KAOS-L-MERAH");
    p.baris[6].stok_by_ukuran_warna = "True";
    p.baris[6].ukuran = "L";
    p.baris[6].warna = "MERAH";
    const std::vector<AmbilStok> ambil = {
        {"B1", "toko", std::nullopt, m("5"), "BARANG 1"},
        {"B1", "gudang", std::nullopt, m("1"), "BARANG 3"},
        {"B4", "toko", std::nullopt, m("24"), "BARANG 4"},
        {"B6", "toko", std::pair<QString, QString>{"L", "MERAH"}, m("1"), "KAOS-L-MERAH"},
        {"B6", "toko", std::nullopt, m("1"), "KAOS"},
    };
    const QStringList s = batch_penjualan(header(), p, hitung_total(p), {}).perintah;
    EXPECT_EQ(s.first(), perintah_cek_stok(ambil) + ";");
    EXPECT_EQ(s.filter("STOK_PENJUALAN#").size(), 1);

    HeaderPenjualan diantar = header("1 Minggu");
    diantar.pelanggan = "P01";
    diantar.simpan_dengan_f8 = false;
    EXPECT_TRUE(batch_penjualan(diantar, p, hitung_total(p), {}).perintah.filter("STOK_PENJUALAN#").isEmpty());
}

TEST(BatchPenjualan, AStockLocationThatIsNoStockColumnNeverReachesAStatement) {
    Penjualan p;
    isi_baris_jual(p, 1, "1", "10000");
    p.baris[1].lokasistok = "toko=0,harga_toko";
    EXPECT_ANY_THROW(batch_penjualan(header(), p, hitung_total(p), {}));
}

TEST(BatchPenjualan, AMembersPointsAreWorkedOutByTheSaveFromTheSaleAndItsItems) {
    Penjualan p;
    isi_baris_jual(p, 1, "2", "10000");
    p.baris[1].point = "2";
    p.baris[1].point_m = "1.5";
    HeaderPenjualan h = header();
    h.pembeli_member = true;
    h.pelanggan = "M01";
    h.poin_transaksi = "3";
    const QStringList s = batch_penjualan(h, p, hitung_total(p), {}).perintah;
    // The sale's amount and its items' points (2 pieces of 1.5): the save counts the
    // amount's points from the member's remainder as it stands then.
    EXPECT_TRUE(s.contains(perintah_point_member(m("20000"), m("3"), QDate(2026, 12, 10), "M01", "PENJUALAN TOKO",
                                                 "R43-0001") + ";"))
        << s.join('\n').toStdString();
    EXPECT_FALSE(s.join('\n').contains("update member set"));
    EXPECT_TRUE(s.contains("update karyawan set point=point+\"2\" where nama=\"KASIR\";"));
    // A member sale never renames the customer's salesperson.
    h.sales = "S1";
    EXPECT_FALSE(batch_penjualan(h, p, hitung_total(p), {}).perintah.join('\n').contains("update pelanggan set sales"));
}

TEST(BatchPenjualan, TheRequestTextIsTheStatementsAsTheirBufferGaveThem) {
    // Values typed with line breaks, non-breaking spaces and other rare characters
    // reach the request exactly as they did through the form's statement buffer.
    QString ganjil;
    for (char16_t c = 1; c < 0x80; ++c) ganjil += QChar(c);
    for (char16_t c : {0x85, 0xa0, 0xad, 0x2028, 0x2029, 0x200b, 0xfdd0, 0xfdd1, 0xfeff, 0xfffc, 0xfffd})
        ganjil += QChar(c);
    ganjil += QString::fromUtf8("\xF0\x9F\x98\x80 akhir");
    const QStringList kasus[] = {
        {"insert into penjualan (kode) values (" + sql_value("R43-0001") + ");"},
        {"update pelanggan set alamat=" + sql_value("JL MAWAR\r\nNO 5\rRT 1\nRW 2") + ";",
         "insert into histori (ket) values (" + sql_value(QString("A") + QChar(0xa0) + "B") + ");"},
        {"insert into histori (ket) values (" + sql_value(ganjil) + ");",
         "delete from request where kode=" + sql_value("\r\n") + ";"},
    };
    for (const QStringList &perintah : kasus) {
        QPlainTextEdit buffer;
        buffer.setPlainText(perintah.join('\n'));
        EXPECT_EQ(teks_request(perintah), strip_newlines(buffer.toPlainText())) << perintah.join(' ').toStdString();
    }
}
