// The instalment schedule: interest methods and divisors, period lengths, month ends,
// the principal's remainder, and the stored rows on the test server.
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "pos/angsuran.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

Money rp(const char *text) { return *Money::parse(text); }

SyaratAngsuran syarat(const char *total, const char *bunga, int n, const QString &metode,
                      const QString &perhitungan = "PER TAHUN", const QString &periode = "Bulanan",
                      QDate mulai = QDate(2025, 1, 10)) {
    SyaratAngsuran s;
    s.total = rp(total);
    s.bunga_persen = bunga;
    s.n = n;
    s.metode = metode;
    s.perhitungan = perhitungan;
    s.periode = periode;
    s.mulai = mulai;
    return s;
}

TEST(Angsuran, PrincipalAndInterestByMethod) {
    const struct {
        const char *nama;
        SyaratAngsuran s;
        QVector<const char *> pokok, bunga, sisa;
        const char *jum_pokok;
    } cases[] = {
        {"flat per year", syarat("1200000", "12", 3, "Bunga Flat"), {"400000", "400000", "400000"},
         {"12000", "12000", "12000"}, {"800000", "400000", "0"}, "1200000"},
        {"effective per year", syarat("1200000", "12", 3, "Bunga Efektif"), {"400000", "400000", "400000"},
         {"12000", "8000", "4000"}, {"800000", "400000", "0"}, "1200000"},
        {"flat per term", syarat("1200000", "12", 3, "Bunga Flat", "PER JML PERIODE"),
         {"400000", "400000", "400000"}, {"48000", "48000", "48000"}, {"800000", "400000", "0"}, "1200000"},
        // The cents the first rows leave go to the last, so the whole amount is paid.
        {"remainder on the last", syarat("1000000", "", 3, "Bunga Flat"), {"333333.33", "333333.33", "333333.34"},
         {"0", "0", "0"}, {"666666.67", "333333.34", "0"}, "1000000"},
        {"one instalment", syarat("750000", "10", 1, "Bunga Efektif"), {"750000"}, {"6250"}, {"0"}, "750000"},
        {"no number as rate", syarat("300000", "abc", 2, "Bunga Flat"), {"150000", "150000"}, {"0", "0"},
         {"150000", "0"}, "300000"},
        {"unknown method", syarat("300000", "12", 2, "Bunga Lain"), {"150000", "150000"}, {"0", "0"},
         {"150000", "0"}, "300000"},
    };
    for (const auto &c : cases) {
        const JadwalAngsuran j = hitung_angsuran(c.s);
        ASSERT_EQ(j.baris.size(), c.pokok.size()) << c.nama;
        Money jumlah;
        for (int i = 0; i < j.baris.size(); ++i) {
            const BarisAngsuran &b = j.baris[i];
            EXPECT_EQ(b.ke, i + 1) << c.nama;
            EXPECT_EQ(b.pokok, rp(c.pokok[i])) << c.nama << " row " << i + 1;
            EXPECT_EQ(b.bunga, rp(c.bunga[i])) << c.nama << " row " << i + 1;
            EXPECT_EQ(b.jumlah, b.pokok + b.bunga) << c.nama;
            EXPECT_EQ(b.sisa, rp(c.sisa[i])) << c.nama << " row " << i + 1;
            jumlah += b.jumlah;
        }
        EXPECT_EQ(j.jum_pokok, rp(c.jum_pokok)) << c.nama;
        EXPECT_EQ(j.jumlah, jumlah) << c.nama;
        EXPECT_EQ(j.jumlah, j.jum_pokok + j.jum_bunga) << c.nama;
    }
    EXPECT_TRUE(hitung_angsuran(syarat("1000", "12", 0, "Bunga Flat")).baris.isEmpty());
    EXPECT_EQ(hitung_angsuran(syarat("1000", "12", -2, "Bunga Flat")).jangka_hari, "");
}

TEST(Angsuran, DueDatesByPeriodLength) {
    const struct {
        QString periode;
        QDate mulai;
        int n;
        QVector<QDate> tanggal;
        QString jangka;
    } cases[] = {
        {"Bulanan", QDate(2025, 1, 10), 3, {{2025, 2, 10}, {2025, 3, 10}, {2025, 4, 10}}, "90"},
        // Each due date counts from the start: the 31st falls on the last day of a
        // shorter month and comes back on the next long one.
        {"Bulanan", QDate(2025, 1, 31), 3, {{2025, 2, 28}, {2025, 3, 31}, {2025, 4, 30}}, "89"},
        {"Bulanan", QDate(2024, 1, 31), 1, {{2024, 2, 29}}, "29"},
        {"Bulanan", QDate(2025, 12, 15), 2, {{2026, 1, 15}, {2026, 2, 15}}, "62"},
        {"Mingguan", QDate(2025, 3, 3), 2, {{2025, 3, 10}, {2025, 3, 17}}, "14"},
        {"Harian", QDate(2025, 2, 27), 3, {{2025, 2, 28}, {2025, 3, 1}, {2025, 3, 2}}, "3"},
        {"Tahunan", QDate(2025, 1, 1), 2, {QDate(), QDate()}, "0"},
    };
    for (const auto &c : cases) {
        const JadwalAngsuran j = hitung_angsuran(syarat("900000", "12", c.n, "Bunga Flat", "PER TAHUN", c.periode, c.mulai));
        ASSERT_EQ(j.baris.size(), c.tanggal.size()) << c.periode.toStdString();
        for (int i = 0; i < c.tanggal.size(); ++i)
            EXPECT_EQ(j.baris[i].tanggal, c.tanggal[i]) << c.periode.toStdString() << " " << i + 1;
        EXPECT_EQ(j.jangka_hari, c.jangka) << c.periode.toStdString() << " " << c.mulai.toString().toStdString();
    }
}

// A stored schedule's terms are found again from what its sale stored: its rate and
// count, its total interest and its days to the last instalment. The schedule made of
// them is the stored one, row by row.
TEST(Angsuran, StoredTermsGiveBackTheStoredSchedule) {
    const SyaratAngsuran cases[] = {
        syarat("1200000", "12", 3, "Bunga Flat"),
        syarat("1200000", "12", 3, "Bunga Efektif"),
        syarat("1200000", "12", 3, "Bunga Flat", "PER JML PERIODE"),
        syarat("1000000", "7.5", 4, "Bunga Efektif", "PER JML PERIODE", "Mingguan"),
        syarat("500000", "10", 5, "Bunga Flat", "PER TAHUN", "Harian"),
        syarat("900000", "", 3, "Bunga Flat", "PER TAHUN", "Mingguan"),
    };
    for (const SyaratAngsuran &s : cases) {
        const QString nama = s.metode + " " + s.perhitungan + " " + s.periode;
        const JadwalAngsuran j = hitung_angsuran(s);
        const std::optional<SyaratAngsuran> t =
            syarat_angsuran_tersimpan(s.total, s.bunga_persen, s.n, s.mulai, j.jangka_hari.toInt(), j.jum_bunga);
        ASSERT_TRUE(t) << nama.toStdString();
        const JadwalAngsuran k = hitung_angsuran(*t);
        ASSERT_EQ(k.baris.size(), j.baris.size()) << nama.toStdString();
        for (int i = 0; i < j.baris.size(); ++i) {
            EXPECT_EQ(k.baris[i].tanggal, j.baris[i].tanggal) << nama.toStdString() << " row " << i + 1;
            EXPECT_EQ(k.baris[i].jumlah, j.baris[i].jumlah) << nama.toStdString() << " row " << i + 1;
        }
    }
}

// Where no terms give back what the sale stored (its rate kept to two decimals of one
// typed with three, an interest or days changed by hand), none are guessed. Its rows as
// stored then make the schedule: each row's principal as the schedule splits it, its
// interest the rest of its amount, the sale's own interest and days.
TEST(Angsuran, TermsThatGiveBackNoneOfTheStoredScheduleAreNotGuessed) {
    const SyaratAngsuran s = syarat("10000", "10.125", 3, "Bunga Flat");
    const JadwalAngsuran j = hitung_angsuran(s);
    ASSERT_EQ(j.jum_bunga.to_sql(), "253.14");
    const struct {
        const char *nama, *bunga_persen;
        int jangka_hari;
        const char *jum_bunga;
    } cases[] = {
        {"rate stored to two decimals", "10.13", j.jangka_hari.toInt(), "253.14"},
        {"interest changed by hand", "10.125", j.jangka_hari.toInt(), "260"},
        {"days changed by hand", "10.125", j.jangka_hari.toInt() + 1, "253.14"},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(syarat_angsuran_tersimpan(s.total, c.bunga_persen, s.n, s.mulai, c.jangka_hari,
                                               Money::parse_or_zero(c.jum_bunga)))
            << c.nama;

    QVector<BarisAngsuran> tersimpan;
    for (const BarisAngsuran &b : j.baris) tersimpan << BarisAngsuran{.tanggal = b.tanggal, .ke = b.ke, .jumlah = b.jumlah};
    tersimpan[2].jumlah = Money::parse_or_zero("3340");  // changed by hand
    const JadwalAngsuran k = jadwal_dari_baris(s.total, Money::parse_or_zero("260"), 90, tersimpan);
    QStringList baris;
    for (const BarisAngsuran &b : k.baris)
        baris << b.tanggal.toString("yyyy-MM-dd") + "|" + QString::number(b.ke) + "|" + b.pokok.to_sql() + "|" +
                     b.bunga.to_sql() + "|" + b.jumlah.to_sql() + "|" + b.sisa.to_sql();
    EXPECT_EQ(baris, (QStringList{"2025-02-10|1|3333.33|84.38|3417.71|6666.67",
                                  "2025-03-10|2|3333.33|84.38|3417.71|3333.34",
                                  "2025-04-10|3|3333.34|6.66|3340|0"}));
    EXPECT_EQ(QStringList({k.jum_pokok.to_sql(), k.jum_bunga.to_sql(), k.jumlah.to_sql(), k.jangka_hari}),
              QStringList({"10000", "260", "10175.42", "90"}));
}

// Terms typed with a rate of three decimals and stored with two are not found again;
// the nearest stand for them: the period length whose days it stored, the method and
// divisor whose interest on the rate kept comes closest to the interest it stored.
TEST(Angsuran, TheNearestTermsKeepThePeriodMethodAndDivisorOfAScheduleNotFoundAgain) {
    const SyaratAngsuran cases[] = {
        syarat("10000", "10.125", 3, "Bunga Flat"),
        syarat("10000", "10.125", 3, "Bunga Efektif"),
        syarat("49000", "10.125", 6, "Bunga Efektif", "PER JML PERIODE", "Mingguan"),
        syarat("49000", "10.125", 6, "Bunga Flat", "PER JML PERIODE", "Harian"),
        syarat("1000000", "7.555", 12, "Bunga Flat", "PER TAHUN", "Mingguan"),
    };
    for (const SyaratAngsuran &s : cases) {
        const QString nama = s.metode + " " + s.perhitungan + " " + s.periode;
        const JadwalAngsuran j = hitung_angsuran(s);
        const QString disimpan = Money::parse_or_zero(s.bunga_persen).rounded(2).to_sql();
        const SyaratAngsuran t =
            syarat_angsuran_terdekat(s.total, disimpan, s.n, s.mulai, j.jangka_hari.toInt(), j.jum_bunga);
        EXPECT_EQ(QStringList({t.bunga_persen, QString::number(t.n), t.periode, t.metode, t.perhitungan}),
                  QStringList({disimpan, QString::number(s.n), s.periode, s.metode, s.perhitungan}))
            << nama.toStdString();
    }
}

class AngsuranTersimpan : public DbSuite {};

TEST_F(AngsuranTersimpan, RowsReplaceTheSaleEarlierSchedule) {
    const QString kode = "PJ\"01'x";
    const JadwalAngsuran tiga = hitung_angsuran(syarat("1000000", "12", 3, "Bunga Efektif"));
    for (const QString &sql : pernyataan_angsuran(kode, tiga)) ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
    ASSERT_TRUE(db().exec("insert into tabel_angsuran (kode,angsuranke,jumlah) values ('LAIN',1,5)"));
    const JadwalAngsuran dua = hitung_angsuran(syarat("1000000", "12", 2, "Bunga Flat"));
    for (const QString &sql : pernyataan_angsuran(kode, dua)) ASSERT_TRUE(db().exec(sql)) << sql.toStdString();

    DbResult r;
    ASSERT_TRUE(db().query("select angsuranke,tanggal,jumlah,dibayar from tabel_angsuran where kode=" +
                               sql_value(kode) + " order by angsuranke",
                           r));
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.text(0, 0), "1");
    EXPECT_EQ(r.text(0, 1), "2025-02-10");
    EXPECT_EQ(r.text(0, 2), "510000.00");
    EXPECT_EQ(r.text(1, 1), "2025-03-10");
    EXPECT_EQ(r.text(1, 3), "False");
    EXPECT_EQ(db().scalar("select count(*) from tabel_angsuran where kode='LAIN'"), "1");
}

}  // namespace
