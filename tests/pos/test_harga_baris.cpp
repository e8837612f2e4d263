// A line's money follows only where it ends: sequences of a cashier's steps on one line
// (quantities typed and retyped, a buyer put on, wiped and put back, a price or a
// discount typed, a bonus line's quantity), each compared with a fresh line at its
// final state, or, for a reopened line back where it was stored, with the stored line.
// Prices of the item change between the sale and its reopening in some rows.
#include "pos/harga_baris.h"
#include "pos/penjualan_model.h"

#include "base/number_format.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

Money m(const char *text) { return Money::parse_or_zero(text); }

AturanDiskon aturan(const char *pilihan, const char *dari, const char *nilai) {
    AturanDiskon a;
    a.pilihan = pilihan;
    a.operator_ = ">=";
    a.jum1 = m(dari);
    a.nilai = m(nilai);
    return a;
}

// The item as the back office has it today, for each buyer: "" no buyer, "C1" a
// customer of a price group, "M1" a member.
struct Barang {
    const char *harga;          // list price today
    const char *harga_grup;     // C1's group price
    const char *tanda_diskon;   // standard DSC.%
    QList<AturanDiskon> aturan;
    const char *diskon_member = "0";  // a member's own discount of the item
    bool nol_price = false, nol_price_diskon = false;
    const char *tipe_member = "DISKON PERSEN";  // or an amount a unit

    NilaiHariIni untuk(const QString &pembeli) const {
        NilaiHariIni n;
        n.harga = m(pembeli == "pelanggan:C1" ? harga_grup : harga);
        n.tanda_diskon = tanda_diskon;
        n.aturan = aturan;
        n.pembeli_member = pembeli.startsWith("member:") && pembeli.size() > 7;
        n.tipe_disc_member = tipe_member;
        n.jum_diskon_member = diskon_member;
        n.nol_price = nol_price;
        n.nol_price_diskon = nol_price_diskon;
        return n;
    }
};

// One line of the sale model and what the form hands it on each of the cashier's steps.
struct Garis {
    const Barang *barang;
    QString pembeli = "pelanggan:";
    BarisJual b;
    Penjualan p;

    Garis(const Barang *barang_) : barang(barang_) {
        b.kode_barang = "X";
        b.satuan = "PCS";
        ketik_di_baris(b, k_qty, "1");
    }
    Money qty() const { return *baca_angka(b.sel[k_qty]); }
    void hitung() {
        p.pemicu_diskon = pasang_harga(b, harga_baris(b, pembeli, [this] { return barang->untuk(pembeli); }));
        ASSERT_TRUE(hitung_baris(b, p));
    }
    // Step codes: "q12" quantity, "b" / "bC1" / "bM1" buyer (none, customer, member),
    // "h2000" a price typed, "p3" a DSC.% typed, "r5000" a DSC.Rp typed.
    void langkah(const QString &s) {
        const QString v = s.mid(1);
        switch (s.at(0).toLatin1()) {
        case 'q': ketik_di_baris(b, k_qty, v); break;
        case 'b': pembeli = v.startsWith('M') ? "member:" + v : "pelanggan:" + v; break;
        case 'h': catat_ketikan(b, k_harga, v); break;
        case 'p': catat_ketikan(b, k_dsc_persen, v); break;
        case 'r': catat_ketikan(b, k_dsc_rp, v); break;
        default: FAIL() << s.toStdString();
        }
        hitung();
    }
    // HARGA|DSC.%|DSC.Rp|SUBTOTAL
    QString layar() const {
        return QStringList{b.sel[k_harga], b.sel[k_dsc_persen], b.sel[k_dsc_rp], b.sel[k_subtotal]}.join('|');
    }
};

struct Kasus {
    const char *nama;
    const Barang *barang;
    // A reopened line: stored at this quantity for this buyer with these values (price,
    // DSC.%, DSC.Rp); empty: a new line.
    const char *simpan_qty, *simpan_pembeli, *simpan_harga, *simpan_persen, *simpan_rp;
    QStringList langkah;
    // What the line shows at the end: the stored line's values when it is back where it
    // was stored, else a fresh line's at its final state with what was typed on it.
    const char *harapan;
};
void PrintTo(const Kasus &k, std::ostream *os) { *os << k.nama; }

// List 11,000 today (10,000 when sold).
const Barang kNaik{"11000", "11000", "0", {}};
// List 1,600 today (1,500 when sold), 1,200 from 10, open price.
const Barang kTingkat{"1600", "1600", "0", {aturan("Harga", "10", "1200")}, "0", true, false};
// List 5,000, C1's group 4,500, member 10 %.
const Barang kGrup{"5000", "4500", "0", {}, "10"};
// Open price with no price of its own: its price is always typed at the till.
const Barang kTerbuka{"0", "0", "0", {aturan("Diskon Persen", "10", "5")}, "0", true, false};
// Open discount with none of its own: its discount is always typed.
const Barang kDiskonTerbuka{"2000", "2000", "0", {}, "0", false, true};
// 10 % from 12, standard 5 %.
const Barang kPersen{"1500", "1500", "5", {aturan("Diskon Persen", "12", "10")}};
// Open price and open discount, list 15,100.
const Barang kBuka{"15100", "15100", "0", {}, "0", true, true};
// Open price and open discount, list 7,500.
const Barang kTujuhRibu{"7500", "7500", "0", {}, "0", true, true};
// Open price, a member's own discount of 450 a unit.
const Barang kMemberRupiah{"5000", "5000", "0", {}, "450", true, false, "DISKON RUPIAH"};

const Kasus kKasus[] = {
    {"reopened 3 at 10,000 less 1,000, price raised, QTY 3->4->3", &kNaik, "3", "", "10000", "3.33", "1000",
     {"q4", "q3"}, "10,000|3.33|1,000|29,000"},
    {"reopened, QTY 3 typed again", &kNaik, "3", "", "10000", "3.33", "1000", {"q3"}, "10,000|3.33|1,000|29,000"},
    {"reopened, QTY 3->4 takes today's price", &kNaik, "3", "", "10000", "3.33", "1000", {"q4"},
     "11,000|||44,000"},
    {"reopened for C1, the customer wiped and put back", &kGrup, "2", "C1", "4000", "0", "0", {"b", "bC1"},
     "4,000|||8,000"},
    {"reopened for C1, wiped: today's list price", &kGrup, "2", "C1", "4000", "0", "0", {"b"}, "5,000|||10,000"},
    {"reopened for C1, wiped, QTY 2->3->2, put back", &kGrup, "2", "C1", "4000", "0", "0",
     {"b", "q3", "q2", "bC1"}, "4,000|||8,000"},
    {"reopened member sale, F11 Esc then F3", &kGrup, "2", "M1", "4800", "10", "960", {"b", "bM1"},
     "4,800|10|960|8,640"},
    {"reopened member sale, F11 Esc: no member discount", &kGrup, "2", "M1", "4800", "10", "960", {"b"},
     "5,000|||10,000"},
    // An open price as stored may have been typed: it stands, over the list and the rules.
    {"reopened 5 at an open 1,500, list raised, typed to 12", &kTingkat, "5", "", "1500", "0", "0", {"q12"},
     "1,500|||18,000"},
    {"reopened 5 at an open 1,500, list raised, typed to 6", &kTingkat, "5", "", "1500", "0", "0", {"q6"},
     "1,500|||9,000"},
    {"reopened 1 at a typed 8,000 over a list of 7,500, QTY 2", &kTujuhRibu, "1", "", "8000", "0", "0", {"q2"},
     "8,000|||16,000"},
    {"reopened 1 at a typed 8,000, another buyer", &kTujuhRibu, "1", "", "8000", "0", "0", {"bC1"},
     "8,000|||8,000"},
    {"reopened 1 at a typed 8,000, another buyer, 500 off typed", &kTujuhRibu, "1", "", "8000", "0", "0",
     {"bC1", "r500"}, "8,000|6.25|500|7,500"},
    {"reopened 1 at a typed 8,000, QTY 2 and back, 500 off typed", &kTujuhRibu, "1", "", "8000", "0", "0",
     {"q2", "q1", "r500"}, "8,000|6.25|500|7,500"},
    // A rupiah discount that is a round percentage may have been typed as rupiah where a
    // discount is typed: a price typed keeps it, as on a fresh line.
    {"reopened 1,000 off 10,000 where a discount is typed, 12,000 typed", &kBuka, "1", "", "10000", "10", "1000",
     {"h12000"}, "12,000|8.33|1,000|11,000"},
    {"new line, 1,000 off 10,000 typed, 12,000 typed", &kBuka, "", "", "", "", "", {"h10000", "r1000", "h12000"},
     "12,000|8.33|1,000|11,000"},
    {"reopened 1,000 rupiah off 3 where a discount is typed, QTY 4", &kBuka, "3", "", "10000", "3.33", "1000",
     {"q4"}, "10,000|3.33|1,332|38,668"},
    {"reopened, a price always typed stands at another quantity", &kTerbuka, "5", "", "2000", "0", "0", {"q6"},
     "2,000|||12,000"},
    {"reopened, a price always typed stands with the rule's discount", &kTerbuka, "5", "", "2000", "0", "0",
     {"q10"}, "2,000|5|1,000|19,000"},
    {"reopened, a discount always typed stands as rupiah at its quantity", &kDiskonTerbuka, "5", "", "2000",
     "10", "1000", {"bC1"}, "2,000|10|1,000|9,000"},
    {"reopened, a discount always typed goes as its percentage elsewhere", &kDiskonTerbuka, "5", "", "2000", "10",
     "1000", {"q6"}, "2,000|10|1,200|10,800"},
    {"reopened, a price typed now at the stored quantity takes the stored percentage", &kPersen, "4", "", "1500",
     "5", "300", {"h2000"}, "2,000|5|400|7,600"},
    {"reopened 3 less 1,000 rupiah, a price typed keeps the 1,000", &kNaik, "3", "", "10000", "3.33", "1000",
     {"h10500"}, "10,500|3.17|1,000|30,500"},
    {"reopened 3 less 1,000 rupiah, a price typed, QTY away and back", &kNaik, "3", "", "10000", "3.33", "1000",
     {"h10500", "q4", "q3"}, "10,500|3.17|1,000|30,500"},
    {"reopened, price typed then QTY away and back", &kPersen, "4", "", "1500", "5", "300", {"h2000", "q13", "q4"},
     "2,000|5|400|7,600"},
    {"new line, 5,000 off typed, QTY typed again", &kGrup, "", "", "", "", "", {"q3", "r5000", "q3"},
     "5,000|33.33|5,000|10,000"},
    {"new line, 5,000 off typed, QTY 3->4->3", &kGrup, "", "", "", "", "", {"q3", "r5000", "q4", "q3"},
     "5,000|33.33|5,000|10,000"},
    {"new line, 12->6->12", &kPersen, "", "", "", "", "", {"q12", "q6", "q12"}, "1,500|10|1,800|16,200"},
    {"new line, customer then member then none", &kGrup, "", "", "", "", "", {"q2", "bC1", "bM1", "b"},
     "5,000|||10,000"},
    {"new line, 3 % typed, then to 12", &kPersen, "", "", "", "", "", {"p3", "q12"}, "1,500|3|540|17,460"},
    // A rupiah discount at another quantity is its share of the line at the price now,
    // whatever price stood when it was typed.
    {"new line, 2,000 off typed on 8,000, 10,000 typed over it, QTY 5", &kBuka, "", "", "", "", "",
     {"h8000", "r2000", "h10000", "q5"}, "10,000|20|10,000|40,000"},
    {"new line, 2,000 off typed on the list price, 10,000 typed over it, QTY 5", &kBuka, "", "", "", "", "",
     {"r2000", "h10000", "q5"}, "10,000|20|10,000|40,000"},
    {"reopened, 8,000 typed, 2,000 off, 10,000 typed over it, QTY 5", &kBuka, "1", "C1", "15100", "7", "1057",
     {"h8000", "r2000", "bM1", "h10000", "q5"}, "10,000|20|10,000|40,000"},
    {"reopened member sale, a member's 450 off a unit stays rupiah under a typed price", &kMemberRupiah, "1", "M1",
     "5000", "9", "450", {"h10150"}, "10,150|4.43|450|9,700"},
};

class HargaBarisJalan : public ::testing::TestWithParam<Kasus> {};

}  // namespace

TEST_P(HargaBarisJalan, ALineIsWhatItsFinalStateGives) {
    const Kasus &c = GetParam();
    SCOPED_TRACE(c.nama);
    Garis g{c.barang};
    if (*c.simpan_qty) {
        ketik_di_baris(g.b, k_qty, c.simpan_qty);
        g.pembeli = QString(c.simpan_pembeli).startsWith('M') ? "member:" + QString(c.simpan_pembeli)
                                                              : "pelanggan:" + QString(c.simpan_pembeli);
        g.b.tersimpan = BarisTersimpan{g.qty(), "PCS", g.pembeli, m(c.simpan_harga), c.simpan_persen, m(c.simpan_rp)};
    }
    g.hitung();
    const QString awal = g.layar();
    for (const QString &s : c.langkah) g.langkah(s);
    EXPECT_EQ(g.layar(), c.harapan);

    const KeadaanBaris akhir{g.qty(), "PCS", g.pembeli};
    const bool di_tempat = g.b.tersimpan && di_tempat_tersimpan(akhir, *g.b.tersimpan);
    if (di_tempat && !g.b.tangan.ada()) {
        // Back where it was stored: the line as reopened.
        EXPECT_EQ(g.layar(), awal);
    } else if (!g.b.tersimpan) {
        // A fresh line typed straight to the final state.
        Garis baru{c.barang};
        baru.pembeli = g.pembeli;
        ketik_di_baris(baru.b, k_qty, g.b.sel[k_qty]);
        baru.hitung();
        const TanganBaris &t = g.b.tangan;
        if (t.harga) baru.langkah("h" + t.harga->to_sql());
        if (t.dsc_persen) baru.langkah("p" + *t.dsc_persen);
        // A rupiah discount typed where it was typed.
        if (t.dsc_rp) {
            baru.langkah("q" + t.dsc_rp->qty.to_sql());
            baru.langkah("r" + t.dsc_rp->rp.to_sql());
            baru.langkah("q" + g.b.sel[k_qty]);
        }
        EXPECT_EQ(g.layar(), baru.layar());
    }
}

INSTANTIATE_TEST_SUITE_P(Jalan, HargaBarisJalan, ::testing::ValuesIn(kKasus),
                         [](const auto &info) { return "k" + std::to_string(info.index); });

// A bonus line keeps its offer's price and discount at any quantity up to the offer's.
TEST(HargaBaris, ABonusLineKeepsItsOffersPriceAndDiscount) {
    const Barang b{"700", "700", "0", {aturan("Diskon Persen", "1", "50")}};
    for (const char *q : {"1", "2", "3"}) {
        SCOPED_TRACE(q);
        Garis g{&b};
        g.b.barang_tambahan = true;
        g.b.harga = m("500");
        g.b.diskon_tambahan = m("10");
        g.hitung();
        g.langkah(QString("q") + q);
        g.langkah("bC1");
        EXPECT_EQ(g.b.sel[k_harga], "500");
        EXPECT_EQ(Money::parse_or_zero(g.b.sel[k_dsc_persen]), m("10"));
        EXPECT_EQ(g.b.sel[k_subtotal], tampil(kali_angka(m(q), m("450"))));
    }
}
