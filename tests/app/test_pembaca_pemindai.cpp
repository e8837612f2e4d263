// The scanner reader's rule, read over whole key streams: what a person typed reaches
// its control as typed, and only a scanner's code is read as a scan.
#include "app/pembaca_pemindai.h"

#include <gtest/gtest.h>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace {

struct Kunci {
    unsigned long t;  // when struck
    QChar c;          // '\r' Enter, '\t' Tab
};
using Aliran = QList<Kunci>;

bool ujung(QChar c) { return c == '\r' || c == '\t'; }

// What the reader makes of a stream: the person's keys in the order they reach their
// controls, and the scans. The run is judged at its Enter or Tab from its keys' times
// alone, so a machine that keeps up and one that fell behind (every key arriving at
// once with its time) read a stream alike.
struct Hasil {
    QString tangan;
    QStringList pindaian;
};
// The codes the shop of these streams knows: every code a scanner sends below.
const QSet<QString> kKodeToko = {"8991234567890", "12012345", "89912345", "899123456789", "K01",
                                 "8991001000103", "BRG001"};
Hasil baca(const Aliran &a, const QSet<QString> &dikenal = kKodeToko) {
    Hasil h;
    Aliran run;
    const auto ketukan = [&] {
        QList<Ketukan> k;
        for (const Kunci &x : run) k.append({x.t, ujung(x.c), ujung(x.c) ? QString() : QString(x.c)});
        return k;
    };
    const KodeDikenal kenal = [&dikenal](const QString &kode) { return dikenal.contains(kode); };
    const auto tangan = [&](qsizetype n) {
        for (qsizetype i = 0; i < n; ++i) h.tangan += run[i].c;
        run.remove(0, n);
    };
    for (const Kunci &k : a) {
        if (!run.isEmpty() && k.t - run.last().t > kJedaPindaiTerlama) tangan(run.size());
        if (!ujung(k.c)) {
            run.append(k);
            continue;
        }
        if (run.isEmpty()) {
            h.tangan += k.c;
            continue;
        }
        run.append(k);
        const PutusanKetukan p = putuskan_ketukan(ketukan(), true, kenal);
        if (!p.pindaian) {
            tangan(run.size());
            continue;
        }
        tangan(p.tangan);
        QString kode;
        for (const Kunci &x : run)
            if (!ujung(x.c)) kode += x.c;
        h.pindaian << kode;
        run.clear();
    }
    tangan(run.size());
    return h;
}

// Streams are built key by key, each gap after the one before.
struct Pembuat {
    Aliran a;
    unsigned long t = 1000;
    Pembuat &ketik(const QString &s, const QList<unsigned long> &jeda, unsigned long jeda_awal = 1000) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            t += i == 0 ? jeda_awal : jeda[i % jeda.size()];
            a.append({t, s[i]});
        }
        return *this;
    }
    Pembuat &akhir(QChar c, unsigned long jeda) {
        t += jeda;
        a.append({t, c});
        return *this;
    }
};

struct Langkah {
    const char *nama;
    QList<unsigned long> jeda;  // repeated over the keys
};
// A scanner's paces; the last has one faster pair, at each place in turn below.
const QList<Langkah> kPemindai = {{"2ms", {2}}, {"20ms", {20}}, {"40ms", {40}}};
// A person's paces.
const QList<Langkah> kTangan = {{"180ms", {180}},
                                {"120ms", {120}},
                                {"80ms", {80}},
                                {"80ms, uneven 72-88ms", {72, 88, 76, 84}},
                                {"fast typist 80ms avg with 30ms pairs", {130, 30}}};

const QList<std::pair<const char *, QString>> kKode = {{"EAN-13", "8991234567890"},
                                                       {"EAN-8 reading as a date", "12012345"},
                                                       {"EAN-8 not a date", "89912345"},
                                                       {"12 digits", "899123456789"},
                                                       {"letter code", "K01"}};

// A scanner's ending: its Enter or Tab a key's gap after the last character, or 35 ms late.
struct Akhiran {
    const char *nama;
    QChar c;
    long jeda;  // -1: the pace's own gap
};
const QList<Akhiran> kAkhiran = {{"Enter", '\r', -1}, {"Tab", '\t', -1}, {"Enter 35ms late", '\r', 35}};

TEST(ScannerRule, ACodeAloneIsOneScanAtEveryScannerPaceAndEnding) {
    for (const auto &[nama_kode, kode] : kKode)
        for (const Langkah &l : kPemindai)
            for (const Akhiran &u : kAkhiran) {
                // A code shorter than goods carry is read at 20 ms a key or faster only:
                // at 40 a hand strikes as many keys as quickly.
                if (kode.size() < kPanjangKode && l.jeda[0] > 20) continue;
                Pembuat p;
                p.ketik(kode, l.jeda).akhir(u.c, u.jeda < 0 ? l.jeda[0] : u.jeda);
                const Hasil h = baca(p.a);
                SCOPED_TRACE(std::string(nama_kode) + " at " + l.nama + ", " + u.nama);
                EXPECT_EQ(h.pindaian, QStringList{kode});
                EXPECT_EQ(h.tangan, "");
            }
}

TEST(ScannerRule, AScannerWithOneFasterPairAnywhereInTheCodeIsStillOneScan) {
    const QString kode = "8991234567890";
    for (int i = 1; i < kode.size(); ++i) {
        Pembuat p;
        p.a.append({p.t, kode[0]});
        for (int j = 1; j < kode.size(); ++j) p.a.append({p.t += (j == i ? 25 : 40), kode[j]});
        p.akhir('\r', 40);
        SCOPED_TRACE("pair at " + std::to_string(i));
        EXPECT_EQ(baca(p.a).pindaian, QStringList{kode});
    }
}

// A slow scanner on a USB poll or a busy host: its keys 32 to 48 ms apart with one gap
// of 55 or 60 ms anywhere in the code, and its Enter on time or late.
TEST(ScannerRule, AnUnevenSlowScannerIsOneScanWhereverItsLongGapFalls) {
    const QString kode = "8991001000103";
    const QList<unsigned long> jeda = {32, 48, 35, 45, 40, 33, 47, 38, 42, 36, 44, 39};
    for (const unsigned long lama : {55ul, 60ul})
        for (int i = 1; i <= kode.size(); ++i)
            for (const unsigned long enter : {40ul, 60ul}) {
                Pembuat p;
                p.a.append({p.t, kode[0]});
                for (int j = 1; j < kode.size(); ++j) p.a.append({p.t += (j == i ? lama : jeda[j - 1]), kode[j]});
                p.akhir('\r', i == kode.size() ? lama : enter);
                SCOPED_TRACE(std::to_string(lama) + " ms gap before key " + std::to_string(i) + ", Enter after " +
                             std::to_string(enter));
                const Hasil h = baca(p.a);
                EXPECT_EQ(h.pindaian, QStringList{kode});
                EXPECT_EQ(h.tangan, "");
            }
}

// A 40 ms scanner on a loaded desktop: its keys 44 to 62 ms apart, 48 ms on average,
// one gap of 64 or 65 ms anywhere in the code, and keys the window system stamped late
// and together after a 50 ms stall; its Enter on time or late.
TEST(ScannerRule, ALoadedFortyMillisecondScannerIsOneScan) {
    const QString kode = "8991001000103";
    const QList<unsigned long> dimuat = {44, 52, 46, 62, 45, 48, 44, 50, 47, 44, 46, 48};
    struct Baris {
        std::string nama;
        QList<unsigned long> jeda;  // to each key after the first, then to the Enter
    };
    QList<Baris> baris;
    for (const unsigned long enter : {48ul, 62ul})
        baris.append({"44-62 ms, Enter after " + std::to_string(enter), dimuat + QList<unsigned long>{enter}});
    for (const unsigned long lama : {64ul, 65ul})
        for (int i = 0; i < kode.size(); ++i) {
            QList<unsigned long> j = dimuat;
            j.append(48);
            j[i] = lama;
            baris.append({std::to_string(lama) + " ms gap before " +
                              (i + 1 < kode.size() ? "key " + std::to_string(i + 2) : std::string("the Enter")),
                          j});
        }
    // Stamped as they reached a stalled desktop: 65 ms, then three together.
    baris.append({"a 50 ms stall inside the code", {44, 52, 46, 65, 1, 1, 1, 48, 62, 44, 46, 48, 50}});
    for (const Baris &b : baris) {
        Pembuat p;
        p.a.append({p.t, kode[0]});
        for (int j = 1; j < kode.size(); ++j) p.a.append({p.t += b.jeda[j - 1], kode[j]});
        p.akhir('\r', b.jeda.last());
        SCOPED_TRACE(b.nama);
        EXPECT_LE((p.a.last().t - p.a.first().t) / static_cast<unsigned long>(kode.size()), 50ul) << "the pace";
        const Hasil h = baca(p.a);
        EXPECT_EQ(h.pindaian, QStringList{kode});
        EXPECT_EQ(h.tangan, "");
    }
}

// The rule itself, a row a case: a run of six keys or more ended by Enter, at a pace
// a quick hand and a loaded scanner both keep, is a scan only when it is a code the
// shop knows; faster than a hand it is a scan whatever it is; slower, a person's.
TEST(ScannerRule, ARunThatAHandAndALoadedScannerBothKeepIsDecidedByTheCode) {
    const QString ean = "8991234567890";  // an item's EAN-13 the shop stocks
    const QList<unsigned long> tangan = {48, 53, 57, 50, 55, 49, 52, 56, 51, 54, 57};  // a quick hand, 48-57 ms
    const QList<unsigned long> dimuat = {44, 52, 46, 62, 45, 48, 44, 50, 47, 44, 46, 48};  // a loaded scanner
    const struct {
        QString isi;
        QList<unsigned long> jeda;  // to each key after the first, repeated
        unsigned long enter;
        bool dikenal;
        bool pindaian;
    } baris[] = {
        {"123456", tangan, 40, false, false},
        {"123456", tangan, 50, false, false},
        {"154320", tangan, 45, false, false},
        {"081234567890", tangan, 40, false, false},
        {"081234567890", tangan, 50, false, false},
        {"SEMBAKO", tangan, 45, false, false},
        {"sembako", tangan, 45, false, false},
        {ean, dimuat, 48, true, true},
        {ean, dimuat, 62, true, true},
        {ean, {62, 44}, 62, true, true},  // the loaded scanner's slowest, near 53 on average
        // The same keys with the other answer: the code decides, not the keys.
        {"123456", tangan, 45, true, true},
        {ean, dimuat, 48, false, false},
        // Faster than 25 ms a key a scan as it always was, known or not.
        {"123456", {5}, 5, false, true},
        {ean, {5}, 5, false, true},
        {ean, {25}, 25, false, true},
        // Slower than 60 a key on average: a person's even where the code is known.
        {ean, {61, 65}, 62, true, false},
        // Fewer than six keys at a hand's pace: a person's, known or not.
        {"K0001", tangan, 45, true, false},
    };
    for (const auto &b : baris) {
        QList<Ketukan> k;
        unsigned long t = 1000;
        for (qsizetype i = 0; i < b.isi.size(); ++i) {
            if (i > 0) t += b.jeda[(i - 1) % b.jeda.size()];
            k.append({t, false, QString(b.isi[i])});
        }
        k.append({t + b.enter, true, {}});
        QStringList ditanya;
        const KodeDikenal dikenal = [&](const QString &kode) {
            ditanya << kode;
            return b.dikenal;
        };
        SCOPED_TRACE(b.isi.toStdString() + " at " + std::to_string(b.jeda[0]) + " ms, known " +
                     (b.dikenal ? "yes" : "no"));
        const PutusanKetukan p = putuskan_ketukan(k, true, dikenal);
        EXPECT_EQ(p.pindaian, b.pindaian);
        EXPECT_EQ(p.tangan, b.pindaian ? 0 : k.size());
        // What is asked is the run's characters, without its Enter.
        for (const QString &d : ditanya) EXPECT_EQ(d, b.isi);
    }
    // Nobody to ask: a run slower than a machine's is the person's.
    QList<Ketukan> k;
    unsigned long t = 1000;
    for (const QChar c : ean) k.append({t += 48, false, QString(c)});
    k.append({t + 48, true, {}});
    EXPECT_FALSE(putuskan_ketukan(k, true, {}).pindaian);
}

TEST(ScannerRule, ACodeWithoutItsEndingIsTypedAsAPersonsKeys) {
    for (const Langkah &l : kPemindai) {
        Pembuat p;
        p.ketik("8991234567890", l.jeda);
        const Hasil h = baca(p.a);
        EXPECT_TRUE(h.pindaian.isEmpty()) << l.nama;
        EXPECT_EQ(h.tangan, "8991234567890") << l.nama;
    }
}

TEST(ScannerRule, APersonsTypingIsNeverAScan) {
    for (const auto &[nama_kode, kode] : kKode)
        for (const Langkah &l : kTangan)
            for (const QChar akhir : {QChar('\r'), QChar('\t'), QChar()}) {
                Pembuat p;
                p.ketik(kode, l.jeda);
                if (!akhir.isNull()) p.akhir(akhir, l.jeda[0]);
                const Hasil h = baca(p.a);
                SCOPED_TRACE(std::string(nama_kode) + " at " + l.nama);
                EXPECT_TRUE(h.pindaian.isEmpty());
                EXPECT_EQ(h.tangan, akhir.isNull() ? kode : kode + akhir);
            }
    // 150 ms a key with one 80 ms pair at each place, ended by Enter.
    const QString tanggal = "14122026";
    for (int i = 1; i <= tanggal.size(); ++i) {
        Pembuat p;
        p.a.append({p.t, tanggal[0]});
        for (int j = 1; j < tanggal.size(); ++j) p.a.append({p.t += (j == i ? 80 : 150), tanggal[j]});
        p.akhir('\r', i == tanggal.size() ? 80 : 150);
        EXPECT_EQ(baca(p.a).tangan, tanggal + '\r') << "pair at " << i;
    }
    // A pause in the middle of a date; a person's amount and a name ended by Enter.
    Pembuat jeda;
    jeda.ketik("1412", {150}).ketik("2026", {150}, 700).akhir('\r', 150);
    EXPECT_EQ(baca(jeda.a).tangan, "14122026\r");
    for (const QString &isi : {QString("98200"), QString("Budi Santoso")}) {
        Pembuat p;
        p.ketik(isi, {130, 30}).akhir('\r', 30);
        EXPECT_EQ(baca(p.a).tangan, isi + '\r');
    }
}

TEST(ScannerRule, WhatAPersonTypedBeforeOrAfterACodeStaysTheirs) {
    const QString kode = "8991234567890";
    struct Kasus {
        const char *nama;
        std::function<void(Pembuat &)> buat;
        QString tangan;
    };
    const QList<Kasus> kasus = {
        {"a date at 180ms, the code 300ms later",
         [&](Pembuat &p) { p.ketik("14122026", {180}).ketik(kode, {2}, 300).akhir('\r', 2); }, "14122026"},
        {"a date at 180ms, the code 1s later",
         [&](Pembuat &p) { p.ketik("14122026", {180}).ketik(kode, {2}, 1000).akhir('\r', 2); }, "14122026"},
        {"a fast typist's date at 35ms, no Enter, the code 400ms later",
         [&](Pembuat &p) { p.ketik("14122026", {35}).ketik(kode, {40}, 400).akhir('\r', 40); }, "14122026"},
        {"150ms with an 80ms pair, the code 400ms later",
         [&](Pembuat &p) { p.ketik("14122026", {150, 80}).ketik(kode, {5}, 400).akhir('\r', 5); }, "14122026"},
        {"a slip (nine digits at 180ms), the code 1s later",
         [&](Pembuat &p) { p.ketik("141220266", {180}).ketik(kode, {20}, 1000).akhir('\r', 20); }, "141220266"},
        {"the code, then a person's date and Tab",
         [&](Pembuat &p) { p.ketik(kode, {2}).akhir('\r', 2).ketik("12122026", {180}, 900).akhir('\t', 180); },
         "12122026\t"},
    };
    for (const Kasus &k : kasus) {
        Pembuat p;
        k.buat(p);
        const Hasil h = baca(p.a);
        SCOPED_TRACE(k.nama);
        EXPECT_EQ(h.pindaian, QStringList{kode});
        EXPECT_EQ(h.tangan, k.tangan);
    }
}

// A cashier on a number pad, a clerk in a list or a name: a few keys rolled quickly
// (different keys 40-55 ms apart, the same key again 104-130 ms, Enter or Tab 39-51 ms
// after the last) are a person's, every key of them, their end too.
TEST(ScannerRule, AQuickHandsRollIsAPersons) {
    const struct {
        QString isi;
        QList<unsigned long> jeda;  // to each key after the first, then to the end
    } baris[] = {
        {"123", {41, 54, 39}},  {"123", {54, 41, 51}},      {"250", {45, 52, 47}},       {"12", {76, 47}},
        {"12", {40, 39}},       {"12", {55, 51}},           {"3", {50}},                 {"3", {39}},
        {"5000", {48, 104, 130, 50}}, {"5000", {55, 104, 104, 39}}, {"1.5", {40, 55, 39}}, {"1.5", {55, 40, 51}},
        {"ANG", {60, 60, 60}},  {"ANG", {41, 54, 39}},      {"abc", {41, 54, 51}},       {"abc", {40, 40, 39}},
        {"12", {30, 30}},  // a typist's quickest pair
    };
    for (const auto &b : baris)
        for (const QChar akhir : {QChar('\r'), QChar('\t')}) {
            Pembuat p;
            p.a.append({p.t, b.isi[0]});
            for (qsizetype i = 1; i < b.isi.size(); ++i) p.a.append({p.t += b.jeda[i - 1], b.isi[i]});
            p.akhir(akhir, b.jeda.last());
            SCOPED_TRACE(b.isi.toStdString() + " " + std::to_string(b.jeda[0]) + " ms");
            const Hasil h = baca(p.a);
            EXPECT_TRUE(h.pindaian.isEmpty());
            EXPECT_EQ(h.tangan, b.isi + akhir);
        }
}

// What no hand does: a short code at 20 ms a key or faster; a code as long as goods
// carry from a loaded 40 ms scanner, 44-62 ms apart with one 65 ms gap.
TEST(ScannerRule, AShortCodeAtAMachinesPaceAndALoadedScannersShopCodeAreScans) {
    const struct {
        QString kode;
        QList<unsigned long> jeda;
    } baris[] = {
        {"K01", {2, 2, 2}},     {"K01", {20, 20, 20}},    {"K01", {20, 20, 35}}, {"12", {10, 10}},
        {"12", {20, 25}},       {"BRG001", {44, 52, 46, 62, 45, 48}},
        {"BRG001", {65, 44, 46, 45, 48, 50}}, {"BRG001", {44, 46, 45, 48, 50, 65}},
        {"12012345", {44, 52, 46, 62, 45, 48, 44, 50}},  {"12012345", {44, 65, 46, 62, 45, 48, 44, 50}},
    };
    for (const auto &b : baris) {
        Pembuat p;
        p.a.append({p.t, b.kode[0]});
        for (qsizetype i = 1; i < b.kode.size(); ++i) p.a.append({p.t += b.jeda[i - 1], b.kode[i]});
        p.akhir('\r', b.jeda.last());
        SCOPED_TRACE(b.kode.toStdString() + " " + std::to_string(b.jeda[0]) + " ms");
        const Hasil h = baca(p.a);
        EXPECT_EQ(h.pindaian, QStringList{b.kode});
        EXPECT_EQ(h.tangan, "");
    }
    // One key and its end is a hand's however quick; 26 ms a key is within a hand's reach.
    for (const auto &[isi, jeda] : {std::pair<QString, unsigned long>{"3", 2}, {"K01", 26}, {"12", 27}}) {
        Pembuat p;
        p.ketik(isi, {jeda}).akhir('\r', jeda);
        EXPECT_EQ(baca(p.a).tangan, isi + '\r') << isi.toStdString();
    }
}

TEST(ScannerRule, TheRowThatCouldBeEitherIsDecidedByThePaceAndTheCode) {
    // Six keys or more and Enter at a pace a hand and a loaded scanner both keep: a
    // date the shop knows as no code is the person's; a code it knows, a scan.
    Pembuat cepat;
    cepat.ketik("14122026", {35}).akhir('\r', 35);
    EXPECT_EQ(baca(cepat.a).tangan, "14122026\r");
    EXPECT_EQ(baca(cepat.a, {"14122026"}).pindaian, QStringList{"14122026"});
    Pembuat dua;
    dua.ketik("12", {30}).akhir('\r', 30);
    EXPECT_EQ(baca(dua.a).tangan, "12\r");
    // Just over a scanner's pace on average, with no gap a scanner never leaves.
    Pembuat lambat;
    lambat.ketik("8991234567890", {55, 70}).akhir('\r', 55);
    EXPECT_TRUE(baca(lambat.a).pindaian.isEmpty());
    EXPECT_EQ(baca(lambat.a).tangan, "8991234567890\r");
    // At a scanner's pace but one gap longer than any a scanner leaves: the keys
    // before it are a person's, the rest a scan.
    Pembuat celah;
    celah.ketik("12", {40}).ketik("8991234567890", {40}, 71).akhir('\r', 40);
    EXPECT_EQ(baca(celah.a).pindaian, QStringList{"8991234567890"});
    EXPECT_EQ(baca(celah.a).tangan, "12");
}

}  // namespace
