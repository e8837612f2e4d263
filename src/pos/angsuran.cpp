/*
 * Splits a financed amount into instalments with due dates, principal and interest, and turns the
 * result into SQL. The same calculation also runs backwards: the stored terms are found by
 * computing candidate schedules and comparing their interest and days with what was stored. Where
 * no terms fit, the schedule is rebuilt from its stored rows instead. Nothing here keeps state
 * between calls.
 */
#include "pos/angsuran.h"

#include "base/number_format.h"
#include "base/sql_quote.h"

namespace {

// a / n in whole cents, half away from zero.
Money bagi_sen(Money a, int64_t n) {
    // The units of one cent. Dividing by n cents at once rounds a single time: 100.00 / 3 gives
    // 33.33, 0.05 / 2 gives 0.03 and -0.05 / 2 gives -0.03. n must be positive, and the wide type
    // keeps the products from overflowing.
    const int64_t sen = Money::kScale / 100;
    const __int128 pembagi = __int128(n) * sen;
    __int128 q = a.units() / pembagi;
    const __int128 r = a.units() % pembagi;
    if (2 * (r < 0 ? -r : r) >= pembagi) q += a.units() < 0 ? -1 : 1;
    return Money::from_units(int64_t(q * sen));
}

QDate jatuh_tempo(const QDate &mulai, const QString &periode, int i) {
    // Each date counts from the start, not from the one before: 31 January 2023 gives 28 February,
    // then 31 March again.
    if (periode == "Bulanan") return mulai.addMonths(i);
    if (periode == "Harian") return mulai.addDays(i);
    if (periode == "Mingguan") return mulai.addDays(7 * i);
    return QDate();
}

}  // namespace

JadwalAngsuran hitung_angsuran(const SyaratAngsuran &s) {
    JadwalAngsuran j;
    if (s.n <= 0) return j;
    const QString rate = parse_typed_amount(s.bunga_persen).value_or(Money()).to_sql();
    // The twelfth applies to every period length, also to weeks and days. 1,200 flat at 12 percent
    // over 6 instalments bears 144 / 12 = 12.00 each, or 144 / 6 = 24.00 with the other divisor.
    const int64_t pembagi = s.perhitungan == "PER TAHUN" ? 12 : s.n;
    const Money pokok = bagi_sen(s.total, s.n);
    Money sisa = s.total;
    for (int i = 1; i <= s.n; ++i) {
        BarisAngsuran b;
        b.tanggal = jatuh_tempo(s.mulai, s.periode, i);
        b.ke = i;
        // 100.00 over 3 gives 33.33, 33.33 and 33.34.
        b.pokok = i == s.n ? sisa : pokok;
        Money setahun;
        if (s.metode == "Bunga Flat") setahun = s.total.percent(rate);
        else if (s.metode == "Bunga Efektif") setahun = sisa.percent(rate);
        // sisa still includes this row's principal here, so it must be reduced only afterwards.
        // 1,200 at 12 percent over 3, per year, bears 12.00, 8.00 and 4.00.
        b.bunga = bagi_sen(setahun, pembagi);
        b.jumlah = b.pokok + b.bunga;
        sisa -= b.pokok;
        b.sisa = sisa;
        j.jum_pokok += b.pokok;
        j.jum_bunga += b.bunga;
        j.jumlah += b.jumlah;
        j.jangka_hari = b.tanggal.isValid() ? QString::number(s.mulai.daysTo(b.tanggal)) : "0";
        j.baris << b;
    }
    return j;
}

std::optional<SyaratAngsuran> syarat_angsuran_tersimpan(Money total, const QString &bunga_persen, int n,
                                                        const QDate &mulai, int jangka_hari, Money jum_bunga) {
    SyaratAngsuran s;
    s.total = total;
    s.bunga_persen = bunga_persen;
    s.n = n;
    s.mulai = mulai;
    for (const char *periode : {"Bulanan", "Mingguan", "Harian"})
        for (const char *metode : {"Bunga Efektif", "Bunga Flat"})
            for (const char *perhitungan : {"PER TAHUN", "PER JML PERIODE"}) {
                SyaratAngsuran c = s;
                c.periode = periode;
                c.metode = metode;
                c.perhitungan = perhitungan;
                JadwalAngsuran j;
                try {
                    j = hitung_angsuran(c);
                } catch (const MoneyError &) {
                    continue;  // no schedule was ever stored from these
                }
                // The first match wins. With n = 12 both divisors give the same interest, so "PER
                // TAHUN" is returned.
                if (j.jum_bunga == jum_bunga && j.jangka_hari == QString::number(jangka_hari)) return c;
            }
    return std::nullopt;
}

SyaratAngsuran syarat_angsuran_terdekat(Money total, const QString &bunga_persen, int n, const QDate &mulai,
                                        int jangka_hari, Money jum_bunga) {
    SyaratAngsuran s;
    s.total = total;
    s.bunga_persen = bunga_persen;
    s.n = n;
    s.mulai = mulai;
    for (const char *periode : {"Bulanan", "Mingguan", "Harian"}) {
        SyaratAngsuran c = s;
        c.periode = periode;
        c.bunga_persen.clear();  // the days do not hang on the rate
        if (hitung_angsuran(c).jangka_hari == QString::number(jangka_hari)) {
            s.periode = periode;
            break;
        }
    }
    // Empty until one combination computes, so that one is taken whatever its distance; on a tie
    // the earlier stays. For 1,200 at 12 percent over 6 the four give 42, 84, 72 and 144, so a
    // stored 70 picks "Bunga Flat" with "PER TAHUN".
    std::optional<Money> selisih_terkecil;
    SyaratAngsuran terdekat = s;
    for (const char *metode : {"Bunga Efektif", "Bunga Flat"})
        for (const char *perhitungan : {"PER TAHUN", "PER JML PERIODE"}) {
            SyaratAngsuran c = s;
            c.metode = metode;
            c.perhitungan = perhitungan;
            Money selisih;
            try {
                selisih = hitung_angsuran(c).jum_bunga - jum_bunga;
            } catch (const MoneyError &) {
                continue;
            }
            if (selisih < Money()) selisih = Money() - selisih;
            if (!selisih_terkecil || selisih < *selisih_terkecil) {
                selisih_terkecil = selisih;
                terdekat = c;
            }
        }
    return terdekat;
}

JadwalAngsuran jadwal_dari_baris(Money total, Money jum_bunga, int jangka_hari, QVector<BarisAngsuran> baris) {
    JadwalAngsuran j;
    const int n = int(baris.size());
    if (n == 0) return j;
    const Money pokok = bagi_sen(total, n);
    Money sisa = total;
    for (int i = 0; i < n; ++i) {
        BarisAngsuran &b = baris[i];
        // The rows must come in instalment order, as the last one takes the rest of the principal.
        // An amount lowered by hand below its principal gives negative interest.
        b.pokok = i == n - 1 ? sisa : pokok;
        b.bunga = b.jumlah - b.pokok;
        sisa -= b.pokok;
        b.sisa = sisa;
        j.jum_pokok += b.pokok;
        j.jumlah += b.jumlah;
    }
    // The interest its sale stored, also where a row's amount was changed by hand.
    j.jum_bunga = jum_bunga;
    j.jangka_hari = QString::number(jangka_hari);
    j.baris = std::move(baris);
    return j;
}

QStringList pernyataan_angsuran(const QString &kode_penjualan, const JadwalAngsuran &jadwal) {
    const QString kode = sql_value(kode_penjualan);
    // The delete must run before the inserts, and an empty schedule leaves only the delete. Each
    // new row starts with dibayar "False", so storing again drops what the old rows held there.
    QStringList out{"delete from tabel_angsuran where kode=" + kode};
    for (const BarisAngsuran &b : jadwal.baris) {
        const QString tanggal = b.tanggal.isValid() ? sql_value(b.tanggal.toString("yyyy-MM-dd")) : "NULL";
        out << "insert into tabel_angsuran (kode,angsuranke,tanggal,jumlah,dibayar)values(" + kode + "," +
                   sql_value(QString::number(b.ke)) + "," + tanggal + "," + sql_value(b.jumlah.to_sql()) + "," +
                   sql_value("False") + ")";
    }
    return out;
}
