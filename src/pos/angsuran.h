// The instalment schedule of a sale paid in instalments: a pure computation, so the
// dialog that shows it and the save that stores it share one result.
#pragma once

#include "base/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

struct BarisAngsuran {
    QDate tanggal;  // due date; empty for a period length the schedule does not know
    int ke = 0;     // instalment number, from 1
    Money pokok, bunga, jumlah, sisa;
};

struct JadwalAngsuran {
    QVector<BarisAngsuran> baris;
    Money jum_pokok, jum_bunga, jumlah;
    QString jangka_hari;  // days from the start to the last due date; empty without rows
};

struct SyaratAngsuran {
    Money total;             // the amount financed
    QString bunga_persen;    // interest in percent per year or per term, as typed; empty is 0
    int n = 0;               // number of instalments
    QString periode = "Bulanan";          // "Harian", "Mingguan" or "Bulanan"
    QString metode = "Bunga Efektif";     // "Bunga Flat" or "Bunga Efektif"
    QString perhitungan = "PER TAHUN";    // "PER TAHUN" (interest / 12) or "PER JML PERIODE" (/ n)
    QDate mulai;             // the sale date
};

// Principal and interest are whole cents, as they are stored; the last instalment
// carries what the cents of the others leave of the principal, so the principal
// adds up to the amount financed. Months count from the start date, so a start on the
// 31st falls due on the last day of a shorter month. A rate that is no number and
// an interest method the schedule does not know give no interest. No rows for n <= 0.
JadwalAngsuran hitung_angsuran(const SyaratAngsuran &s);

// The terms a stored schedule was computed with: its rate and number of instalments as
// stored, with the period length, interest method and divisor that give back, on the
// amount financed from the start date, its total interest and its days to the last
// instalment. Nothing when none does.
std::optional<SyaratAngsuran> syarat_angsuran_tersimpan(Money total, const QString &bunga_persen, int n,
                                                        const QDate &mulai, int jangka_hari, Money jum_bunga);

// The terms nearest to a stored schedule whose own cannot be found again (a rate kept
// to fewer decimals than it was typed with, an amount changed by hand): the period
// length that gives back its days, else "Bulanan", and the interest method and divisor
// whose interest on the amount financed comes closest to the one stored.
SyaratAngsuran syarat_angsuran_terdekat(Money total, const QString &bunga_persen, int n, const QDate &mulai,
                                        int jangka_hari, Money jum_bunga);

// A stored schedule whose terms cannot be found again, as it was stored: the rate and
// number of instalments of its sale, its rows, and the terms nearest to them.
struct JadwalTersimpan {
    QString bunga_persen;
    int n = 0;
    JadwalAngsuran jadwal;
    SyaratAngsuran terdekat;
};
// The stored rows (due date, number and amount of each) of a schedule on the amount
// financed, with the total interest and the days its sale stored: each row's principal
// as the schedule splits it, its interest the rest of its amount.
JadwalAngsuran jadwal_dari_baris(Money total, Money jum_bunga, int jangka_hari, QVector<BarisAngsuran> baris);

// The statements that store a schedule for a sale, replacing any it had: every value
// quoted.
QStringList pernyataan_angsuran(const QString &kode_penjualan, const JadwalAngsuran &jadwal);
