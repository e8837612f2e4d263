// Sequences of a cashier's steps on a sale, drawn from a printed seed out of the model's
// own list of steps, over items sold in one, two and three units, with the back office
// changing prices and rules between a sale's save and its reopening. Each line at the end
// is compared with a twin brought straight to its final state: a fresh line (or, back
// where a reopened line was stored, the line as stored) with the same keys typed on it.
// POS_URUTAN_SEED=<n> replays one seed; POS_URUTAN_JUMLAH=<n> runs more sequences.
#include "pos/harga_baris.h"
#include "pos/penjualan_model.h"

#include "base/number_format.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <iostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const Money &m, std::ostream *os) { *os << m.to_sql().toStdString(); }

namespace {

Money rp(qint64 n) { return Money::from_int(n); }

// One unit of an item as the back office has it.
struct Satuan {
    QString nama;
    int isi = 1;
    Money harga, harga_grup;  // list price and the customer group's (0: none)
    QList<AturanDiskon> aturan;
};

struct Barang {
    QString kode;
    QList<Satuan> satuan;
    QString diskon = "0";  // standard DSC.%
    bool nol_price = false, nol_price_diskon = false;
    QString tipe_disc_member;
    QString jum_diskon_member = "0";
};

// The buyers: "" walk-in, C1 a customer of a price group, M1 a member.
const QStringList kPembeli = {"pelanggan:", "pelanggan:C1", "member:M1"};

struct Toko {
    QList<Barang> barang;
    QString diskon_pelanggan = "0";  // C1's own discount
    // C1 deleted since: a sale stored for him keeps him, with no prices of his own.
    bool c1_dihapus = false;
    QRandomGenerator *acak;

    int antara(int a, int b) { return int(acak->bounded(a, b + 1)); }
    Money harga_acak(int isi) { return rp(qint64(antara(5, 200)) * 100 * isi); }
    AturanDiskon aturan_acak() {
        AturanDiskon a;
        a.operator_ = ">=";
        a.jum1 = rp(antara(2, 6));
        switch (antara(0, 3)) {
        case 0: a.pilihan = "Harga"; a.nilai = rp(antara(3, 150) * 100); break;
        case 1: a.pilihan = "Diskon Persen"; a.nilai = rp(antara(1, 15)); break;
        case 2: a.pilihan = "Diskon Rupiah"; a.nilai = rp(antara(1, 30) * 100); break;
        default:
            a.pilihan = "Barang Vs Diskon(%)";
            a.kode_barang = "BONUS";
            a.qty = QString::number(antara(1, 3));
            a.harga = QString::number(antara(5, 40) * 100);
            a.diskon = QString::number(antara(0, 20));
        }
        return a;
    }
    // Items of one, two and three units. An open-price item has a price of its own and
    // an open-discount item a discount of its own: what is always typed at the till is
    // the fixed table's (test_harga_baris).
    void buat() {
        diskon_pelanggan = antara(0, 1) ? "0" : "2.5";
        for (int n = 1; n <= 3; ++n) {
            Barang b;
            b.kode = "B" + QString::number(n);
            const QStringList nama = {"PCS", "BOX", "DUS"};
            int isi = 1;
            for (int l = 0; l < n; ++l) {
                Satuan s;
                s.nama = nama[l];
                s.isi = isi;
                isi *= antara(2, 12);
                b.satuan << s;
            }
            b.nol_price = antara(0, 2) == 0;
            b.nol_price_diskon = antara(0, 2) == 0;
            b.diskon = b.nol_price_diskon || antara(0, 2) == 0 ? QStringList{"5", "2+3", "10"}[antara(0, 2)] : "0";
            if (antara(0, 1)) {
                b.tipe_disc_member = antara(0, 1) ? "DISKON PERSEN" : "DISKON RUPIAH";
                b.jum_diskon_member = QString::number(antara(1, 10) * (b.tipe_disc_member == "DISKON PERSEN" ? 1 : 50));
            }
            barang << b;
        }
        ubah_harga();
    }
    // The back office's prices and rules, new each time.
    void ubah_harga() {
        for (Barang &b : barang)
            for (Satuan &s : b.satuan) {
                s.harga = harga_acak(s.isi);
                s.harga_grup = antara(0, 1) ? Money() : s.harga - rp(antara(1, 4) * 100);
                s.aturan.clear();
                for (int i = antara(0, 2); i > 0; --i) s.aturan << aturan_acak();
            }
    }
    // What a fresh line of the item's unit gets today for the buyer.
    NilaiHariIni hari_ini(int barang_ke, int level, const QString &pembeli) const {
        const Barang &b = barang[barang_ke];
        const Satuan &s = b.satuan[level - 1];
        NilaiHariIni n;
        const bool c1 = pembeli == "pelanggan:C1" && !c1_dihapus;
        n.harga = c1 && s.harga_grup > Money() ? s.harga_grup : s.harga;
        n.tanda_diskon = c1 && diskon_pelanggan != "0" ? diskon_pelanggan : b.diskon;
        n.aturan = s.aturan;
        n.pembeli_member = pembeli == "member:M1";
        n.tipe_disc_member = b.tipe_disc_member;
        n.jum_diskon_member = b.jum_diskon_member;
        n.nol_price = b.nol_price;
        n.nol_price_diskon = b.nol_price_diskon;
        return n;
    }
};

// A key typed on a line, with where the line stood when it was typed.
struct Ketikan {
    int kolom;
    QString teks;
    QString qty, pembeli;
};

// A line of the sale and what the generator knows of how it got there.
struct Garis {
    int barang = 0, level = 1;
    QString lokasi = "toko";
    BarisJual b;
    // The offer a bonus line was taken from.
    std::optional<TawaranDiambil> tawaran;
    // Keys typed since the line was made or reopened, the last price and the last
    // discount in the order they were typed.
    QList<Ketikan> ketikan;
    // The line as reopened, before any key.
    std::optional<QString> seperti_dibuka;
    // The discount in rupiah governed the line when it was last priced; as stored.
    bool rupiah = false, rupiah_simpan = false;
};

QString layar(const BarisJual &b) {
    return QStringList{b.sel[k_qty], b.sel[k_harga], b.sel[k_dsc_persen], b.sel[k_dsc_rp], b.sel[k_subtotal]}.join('|');
}

class Urutan {
public:
    Urutan(quint64 seed) : acak_(seed) {
        toko_.acak = &acak_;
        toko_.buat();
    }

    // Runs n steps; false with a message at the first line that differs from its twin.
    void jalan(int n, QStringList &jejak) {
        for (int i = 0; i < n; ++i) {
            const LangkahKasir l = daftar_langkah_kasir()[antara(0, int(daftar_langkah_kasir().size()) - 1)];
            jejak << langkah(l);
        }
    }

    void periksa(const QStringList &jejak) {
        Penjualan kembar;
        for (int i = 0; i < garis_.size(); ++i) {
            const Garis &g = garis_[i];
            SCOPED_TRACE("line " + std::to_string(i) + " item " + g.b.kode_barang.toStdString() + " level " +
                         std::to_string(g.level));
            const BarisJual k = buat_kembar(g);
            if (::testing::Test::HasFatalFailure()) return;
            EXPECT_EQ(layar(g.b), layar(k)) << jejak.join(' ').toStdString();
            kembar.baris[size_t(i + 1)] = k;
        }
        // The sale's totals as the twins give them.
        const TotalPenjualan t = hitung_total(jual()), tk = hitung_total(kembar);
        EXPECT_EQ(t.subtotal, tk.subtotal) << jejak.join(' ').toStdString();
        EXPECT_EQ(t.grandtotal, tk.grandtotal);
    }

private:
    QRandomGenerator acak_;
    Toko toko_;
    QList<Garis> garis_;
    QString pembeli_ = "pelanggan:";

    int antara(int a, int b) { return int(acak_.bounded(a, b + 1)); }

    Penjualan jual() const {
        Penjualan p;
        for (int i = 0; i < garis_.size(); ++i) p.baris[size_t(i + 1)] = garis_[i].b;
        return p;
    }

    // The line priced where it now is, as the form has the model do after each step.
    void hitung(Garis &g, const QString &pembeli) {
        Penjualan p;
        // Today's values at the unit level the line carries.
        const auto hari_ini = [&] { return toko_.hari_ini(g.barang, g.b.level_satuan, pembeli); };
        HargaBaris h = harga_baris(g.b, pembeli, hari_ini);
        p.pemicu_diskon = pasang_harga(g.b, h);
        g.rupiah = h.dsc_rp.has_value();
        ASSERT_TRUE(hitung_baris(g.b, p));
    }
    void hitung_semua() {
        for (Garis &g : garis_) hitung(g, pembeli_);
    }

    BarisJual baris_baru(int barang, int level) const {
        BarisJual b;
        b.kode_barang = toko_.barang[barang].kode;
        b.satuan = toko_.barang[barang].satuan[level - 1].nama;
        b.isi = QString::number(toko_.barang[barang].satuan[level - 1].isi);
        b.level_satuan = level;
        isi_baris_baru(b, b.kode_barang + " " + b.satuan, b.satuan, "1", "0", "0");
        return b;
    }

    Garis *garis_acak(bool bonus_juga = false) {
        QList<Garis *> pilihan;
        for (Garis &g : garis_)
            if (bonus_juga || !g.tawaran) pilihan << &g;
        return pilihan.isEmpty() ? nullptr : pilihan[antara(0, int(pilihan.size()) - 1)];
    }

    void ketik(Garis &g, int kolom, const QString &teks) {
        if (kolom != k_qty && kolom != k_subtotal) {
            // Only the last price and the last discount stand; their order counts.
            const bool harga = kolom == k_harga;
            g.ketikan.removeIf([&](const Ketikan &k) { return (k.kolom == k_harga) == harga; });
            g.ketikan << Ketikan{kolom, teks, g.b.sel[k_qty], pembeli_};
        }
        ketik_di_baris(g.b, kolom, teks);
        hitung(g, pembeli_);
    }

    QString langkah(LangkahKasir l) {
        switch (l) {
        case LangkahKasir::pindai: {
            // A scan of one unit's barcode: one more on a line of that item, unit and place,
            // else a new line.
            const int barang = antara(0, 2);
            const int level = antara(1, int(toko_.barang[barang].satuan.size()));
            for (Garis &g : garis_)
                if (!g.tawaran && g.barang == barang && g.level == level && g.lokasi == "toko") {
                    const Money q = baca_angka(g.b.sel[k_qty]).value_or(Money()) + rp(1);
                    ketik(g, k_qty, teks_desimal(q));
                    return "scan" + QString::number(barang + 1) + "/" + QString::number(level) + "+";
                }
            if (garis_.size() >= 6) return "scan-full";
            Garis g;
            g.barang = barang;
            g.level = level;
            g.b = baris_baru(barang, level);
            garis_ << g;
            hitung(garis_.last(), pembeli_);
            return "scan" + QString::number(barang + 1) + "/" + QString::number(level);
        }
        case LangkahKasir::qty: {
            Garis *g = garis_acak(true);
            if (!g) return "qty-";
            // A bonus line up to its offer's quantity.
            const int q = g->tawaran ? antara(1, 3) : antara(1, 14);
            ketik(*g, k_qty, QString::number(q));
            return "qty" + QString::number(q);
        }
        case LangkahKasir::lokasi: {
            // The store room: the line's money stays, a scan no longer joins it.
            Garis *g = garis_acak();
            if (!g) return "room-";
            g->lokasi = g->lokasi == "toko" ? "gudang" : "toko";
            g->b.lokasistok = g->lokasi;
            hitung(*g, pembeli_);
            return "room";
        }
        case LangkahKasir::pembeli: {
            // A deleted customer is no longer found: no door puts him on again.
            do pembeli_ = kPembeli[antara(0, 2)];
            while (toko_.c1_dihapus && pembeli_ == "pelanggan:C1");
            hitung_semua();
            return "buyer" + pembeli_.section(':', 1);
        }
        case LangkahKasir::harga: {
            Garis *g = garis_acak();
            if (!g || !toko_.barang[g->barang].nol_price) return "price-";
            const QString v = QString::number(antara(1, 300) * 50);
            ketik(*g, k_harga, v);
            return "price" + v;
        }
        case LangkahKasir::dsc_persen:
        case LangkahKasir::dsc_rp: {
            Garis *g = garis_acak();
            if (!g || !toko_.barang[g->barang].nol_price_diskon) return "disc-";
            const bool persen = l == LangkahKasir::dsc_persen;
            const QString v = persen ? QString::number(antara(0, 30)) : QString::number(antara(0, 40) * 100);
            ketik(*g, persen ? k_dsc_persen : k_dsc_rp, v);
            return (persen ? "pct" : "rp") + v;
        }
        case LangkahKasir::subtotal: {
            Garis *g = garis_acak();
            if (!g || !toko_.barang[g->barang].nol_price_diskon) return "sub-";
            const QString v = QString::number(antara(1, 9));
            ketik(*g, k_subtotal, v);
            return "sub" + v;
        }
        case LangkahKasir::tawaran: {
            // F7 takes the offer a line earns where it stands.
            for (Garis &g : garis_) {
                if (g.tawaran) continue;
                const HargaBaris h =
                    harga_baris(g.b, pembeli_, [&] { return toko_.hari_ini(g.barang, g.level, pembeli_); });
                if (!h.tawaran) continue;
                if (garis_.size() >= 6) return "offer-full";
                Garis bonus;
                bonus.barang = g.barang;
                bonus.tawaran = TawaranDiambil{baca_angka(h.tawaran->harga).value_or(Money()), h.tawaran->diskon};
                bonus.b = baris_baru(g.barang, 1);
                bonus.b.kode_barang = "BONUS";
                bonus.b.barang_tambahan = true;
                bonus.b.harga = bonus.tawaran->harga;
                bonus.b.diskon_tambahan = baca_angka(h.tawaran->diskon).value_or(Money());
                bonus.tawaran->diskon = bonus.b.diskon_tambahan.units() == 0 ? "0" : bonus.b.diskon_tambahan.to_sql();
                garis_ << bonus;
                hitung(garis_.last(), pembeli_);
                return "offer";
            }
            return "offer-";
        }
        case LangkahKasir::hapus: {
            if (garis_.isEmpty()) return "del-";
            garis_.removeAt(antara(0, int(garis_.size()) - 1));
            return "del";
        }
        case LangkahKasir::buka_lagi: {
            // Saved, the back office changes prices and rules, and the sale is reopened:
            // every line as stored, for the buyer it was stored for.
            for (Garis &g : garis_) {
                const BarisJual &s = g.b;
                g.rupiah_simpan = g.rupiah;
                BarisJual b = s;
                b.tangan = {};
                b.tersimpan = BarisTersimpan{baca_angka(s.sel[k_qty]).value_or(Money()), s.satuan, pembeli_,
                                             baca_angka(s.sel[k_harga]).value_or(Money()), s.sel[k_dsc_persen],
                                             baca_angka(s.sel[k_dsc_rp]).value_or(Money())};
                muat_baris_tersimpan(b, s.sel[k_nama], s.satuan, s.sel[k_qty], s.sel[k_harga], s.sel[k_dsc_persen],
                                     s.sel[k_dsc_rp], s.sel[k_subtotal]);
                g.b = b;
                g.ketikan.clear();
                if (g.tawaran) g.tawaran = TawaranDiambil{g.b.tersimpan->harga, g.b.tersimpan->dsc_persen};
                // Reopened, the stored rupiah discount governs.
                Penjualan p;
                p.pemicu_diskon = "2";
                EXPECT_TRUE(hitung_baris(g.b, p));
                hitung(g, pembeli_);
                g.seperti_dibuka = layar(g.b);
            }
            toko_.ubah_harga();
            if (!toko_.c1_dihapus && antara(0, 3) == 0) {
                toko_.c1_dihapus = true;
                return "reopen-C1-deleted";
            }
            return "reopen";
        }
        case LangkahKasir::satuan:
        case LangkahKasir::ukuran_warna:
            // The grid offers no change of a line's unit (a unit is scanned), and these
            // items are kept by neither size nor colour: the form's sequences have both.
            return "-";
        }
        ADD_FAILURE() << "a step of the model this test does not take";
        return "?";
    }

    // The twin: a line of the same item and unit brought straight to the final state.
    BarisJual buat_kembar(const Garis &g) {
        Garis k;
        k.barang = g.barang;
        k.level = g.level;
        k.tawaran = g.tawaran;
        const QString qty_akhir = g.b.sel[k_qty];
        const auto pada = [&](const QString &qty, const QString &pembeli) {
            ketik_di_baris(k.b, k_qty, qty);
            hitung(k, pembeli);
        };
        if (g.b.tersimpan) {
            const BarisTersimpan &s = *g.b.tersimpan;
            const bool di_tempat = di_tempat_tersimpan({baca_angka(qty_akhir).value_or(Money()), g.b.satuan, pembeli_}, s);
            if (di_tempat && g.ketikan.isEmpty()) {
                // Back where it was stored, nothing typed: the line as reopened.
                EXPECT_EQ(layar(g.b), *g.seperti_dibuka);
                return g.b;
            }
            // A key typed while the line stood where it was stored was typed on the stored
            // line: the twin starts from it too.
            const bool diketik_di_tempat = std::any_of(g.ketikan.begin(), g.ketikan.end(), [&](const Ketikan &t) {
                return di_tempat_tersimpan({baca_angka(t.qty).value_or(Money()), g.b.satuan, t.pembeli}, s);
            });
            const bool semua_di_tempat = std::all_of(g.ketikan.begin(), g.ketikan.end(), [&](const Ketikan &t) {
                return di_tempat_tersimpan({baca_angka(t.qty).value_or(Money()), g.b.satuan, t.pembeli}, s);
            });
            if (di_tempat && semua_di_tempat && !g.tawaran) {
                // Every key typed on the stored line where it was stored: a fresh line with
                // the stored price and discount typed on it, each in the form it governed
                // the line, then the same keys. A rupiah discount that is an exact
                // percentage of the stored line, to the cent the row stores, reads back as
                // that percentage (the stored row keeps no mark of which of the two was
                // typed), which gives the same money at the stored price; where the item's
                // discount is typed at the till a round rupiah amount reads back as the
                // rupiah it may have been typed as.
                k.b = baris_baru(g.barang, g.level);
                pada(teks_desimal(s.qty), s.pembeli);
                ketik_di_baris(k.b, k_harga, s.harga.to_sql());
                hitung(k, s.pembeli);
                const std::optional<Money> dari_persen =
                    diskon_tingkat(s.dsc_persen, kali_angka(s.qty, s.harga)).diskon_rp;
                const bool bulat = dari_persen && dari_persen->rounded(2) == s.dsc_rp;
                const bool rupiah = (g.rupiah_simpan && !bulat) ||
                                    (toko_.barang[g.barang].nol_price_diskon && s.dsc_rp.units() != 0 &&
                                     s.dsc_rp == s.dsc_rp.rounded(0));
                ketik_di_baris(k.b, rupiah ? k_dsc_rp : k_dsc_persen, rupiah ? s.dsc_rp.to_sql() : s.dsc_persen);
                hitung(k, s.pembeli);
            } else if (di_tempat || g.tawaran || diketik_di_tempat) {
                // The reopened line itself, with the same keys typed where they were.
                k.b = g.b;
                k.b.tangan = {};
                muat_baris_tersimpan(k.b, g.b.sel[k_nama], s.satuan, teks_desimal(s.qty), s.harga.to_sql(), s.dsc_persen,
                                     s.dsc_rp.to_sql(), QString());
                Penjualan p;
                p.pemicu_diskon = "2";
                hitung_baris(k.b, p);
                hitung(k, s.pembeli);
            }
        }
        if (!k.b.ada_barang()) {
            k.b = baris_baru(g.barang, g.level);
            if (g.tawaran) {
                k.b.kode_barang = "BONUS";
                k.b.barang_tambahan = true;
                k.b.harga = g.b.harga;
                k.b.diskon_tambahan = g.b.diskon_tambahan;
            } else if (const auto &s = g.b.tersimpan) {
                // A reopened line taken elsewhere keeps what may have been typed on it when
                // it was sold: an open price as stored, and a rupiah discount no percentage
                // gives back where the discount is typed, at its stored quantity, and as the
                // percentage stored with it anywhere else.
                const Barang &barang = toko_.barang[g.barang];
                pada(teks_desimal(s->qty), s->pembeli);
                if (barang.nol_price) {
                    ketik_di_baris(k.b, k_harga, s->harga.to_sql());
                    hitung(k, s->pembeli);
                }
                const std::optional<Money> dari_persen =
                    diskon_tingkat(s->dsc_persen, kali_angka(s->qty, s->harga)).diskon_rp;
                if (barang.nol_price_diskon && s->dsc_rp.units() != 0 &&
                    (!dari_persen || dari_persen->rounded(2) != s->dsc_rp.rounded(2))) {
                    const bool di_qty = baca_angka(qty_akhir).value_or(Money()) == s->qty;
                    ketik_di_baris(k.b, di_qty ? k_dsc_rp : k_dsc_persen, di_qty ? s->dsc_rp.to_sql() : s->dsc_persen);
                    hitung(k, s->pembeli);
                }
            }
        }
        for (const Ketikan &t : g.ketikan) {
            pada(t.qty, t.pembeli);
            ketik_di_baris(k.b, t.kolom, t.teks);
            hitung(k, t.pembeli);
        }
        pada(qty_akhir, pembeli_);
        return k.b;
    }

    friend class UrutanKasirModel;
};

quint64 seed_awal() {
    bool ok = false;
    const quint64 s = qEnvironmentVariable("POS_URUTAN_SEED").toULongLong(&ok);
    return ok ? s : QRandomGenerator::global()->generate64();
}

// One sequence drawn from seed s, checked at its end; false (its steps printed) when a
// line differs from its twin.
bool sequence_holds(quint64 s) {
    SCOPED_TRACE("POS_URUTAN_SEED=" + std::to_string(s));
    const ::testing::TestResult &r = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int sebelum = r.total_part_count();
    const auto gagal = [&] {
        for (int i = sebelum; i < r.total_part_count(); ++i)
            if (r.GetTestPartResult(i).failed()) return true;
        return false;
    };
    Urutan u(s);
    QStringList jejak;
    u.jalan(int(QRandomGenerator(s).bounded(5, 40)), jejak);
    if (::testing::Test::HasFatalFailure()) return false;
    u.periksa(jejak);
    if (!gagal()) return true;
    std::cout << "failing sequence, POS_URUTAN_SEED=" << s << ": " << jejak.join(' ').toStdString() << std::endl;
    return false;
}

}  // namespace

TEST(UrutanKasirModel, EveryLineIsWhatItsFinalStateGives) {
    const quint64 seed = seed_awal();
    const bool satu = qEnvironmentVariableIsSet("POS_URUTAN_SEED");
    const int jumlah = satu ? 1 : qEnvironmentVariableIntValue("POS_URUTAN_JUMLAH") > 0
                                      ? qEnvironmentVariableIntValue("POS_URUTAN_JUMLAH")
                                      : 400;
    std::cout << "seed " << seed << " (POS_URUTAN_SEED=<seed of a sequence> replays it)" << std::endl;
    QRandomGenerator benih(seed);
    for (int i = 0; i < jumlah; ++i)
        if (!sequence_holds(satu ? seed : benih.generate64())) return;
}

// Sequences that once failed, kept: each names the path it took.
TEST(UrutanKasirModel, SequencesThatOnceFailedHold) {
    const quint64 seeds[] = {
        // A box line's percentage discount, its rupiah rounded to the cent when stored,
        // reopened and its price typed over: the rupiah kept as if it had been typed.
        18014490322937041501ULL,
        2629433191776720647ULL,
        // The same on a piece line of a customer's price, moved to the store room.
        9671599187424705058ULL,
    };
    for (const quint64 s : seeds) sequence_holds(s);
}
