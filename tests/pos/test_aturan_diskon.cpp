// Quantity rules of an item, chained sale discounts and member points: tables of
// cases over the pure functions, the rules statement against the real server, and a
// line's rules at the till.
#include "pos/aturan_diskon.h"
#include "pos/penjualan_model.h"
#include "link/point_member.h"
#include "support/test_database.h"
#include "kasir_driver.h"
#include "tangan_kasir.h"

#include "app/flat_panel.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace {

// Lets the tables hold amounts as text, so a bound such as 9.01 or 99999.99 reaches Money without
// passing through a double.
Money m(const char *text) { return Money::parse_or_zero(text); }

// Both quantity bounds are given for every operator; rows whose operator needs one bound pass "0"
// as j2. The bonus item stays unset here, and bonus() fills it in.
AturanDiskon aturan(const char *pilihan, const char *op, const char *j1, const char *j2, const char *nilai) {
    AturanDiskon a;
    a.pilihan = pilihan;
    a.operator_ = op;
    a.jum1 = m(j1);
    a.jum2 = m(j2);
    a.nilai = m(nilai);
    return a;
}

// The baseline behind the expected results: with no rule in force a line shows the list price of
// 10,000 and the standard 5 %, which is "10,000|5|-|-".
BarisUntukAturan baris(const char *qty) {
    BarisUntukAturan b;
    b.qty = m(qty);
    b.harga_normal = m("10000");
    b.tanda_diskon = "5";
    return b;
}

// The value is "0" because such a rule changes neither price nor discount of the line. Its effect
// is the offer, recognised in the results by the item code BONUS.
AturanDiskon bonus(const char *op, const char *j1) {
    AturanDiskon a = aturan("Barang Vs Harga", op, j1, "0", "0");
    a.kode_barang = "BONUS";
    return a;
}

}  // namespace

// "Antara" takes in both of its ends, while ">" and "<" leave the bound out: 9 lies within 5 to 9
// and 9.01 does not, but 10 is not > 10. Quantities are compared with their fractions, so 3.5 does
// not equal 3.
TEST(AturanDiskon, QuantityConditionsWithInclusiveBounds) {
    struct Case {
        const char *op, *q, *j1, *j2;
        bool holds;
    };
    // The last three rows fix what happens to an operator that is not recognised: it never holds.
    // The match is exact as to case, so "antara" fails for 5 within 5 to 9, and "<>" fails
    // although 5 and 3 differ.
    const Case cases[] = {
        {"Antara", "5", "5", "9", true},   {"Antara", "9", "5", "9", true},  {"Antara", "9.01", "5", "9", false},
        {"Antara", "4.99", "5", "9", false}, {"Antara", "7", "7", "7", true}, {">", "10", "10", "0", false},
        {">", "10.5", "10", "0", true},    {"<", "10", "10", "0", false},    {"<", "9", "10", "0", true},
        {">=", "10", "10", "0", true},     {">=", "9.99", "10", "0", false}, {"<=", "10", "10", "0", true},
        {"<=", "10.01", "10", "0", false}, {"=", "3", "3", "0", true},       {"=", "3.5", "3", "0", false},
        {"antara", "5", "5", "9", false},  {"<>", "5", "3", "0", false},     {"", "5", "5", "9", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(syarat_qty(c.op, m(c.q), m(c.j1), m(c.j2)), c.holds) << c.op << " " << c.q;
}

// The line at a quantity: its normal values, and the effect of the first rule that holds.
// Nothing here knows an earlier quantity, so the line is the same however it got there.
TEST(AturanDiskon, TheFirstRuleThatHoldsDecidesOverTheLinesNormalValues) {
    // The fields from member_percent on have defaults, so most rows stop after hasil.
    // Initialisation goes by position: a row that sets a later field must also spell out those
    // before it, as the "0" standard discount does with false, nullptr, nullptr.
    struct Case {
        const char *name;
        QList<AturanDiskon> rules;
        const char *qty;
        const char *hasil;  // HARGA|DSC.%|DSC.Rp|offer ("-": DSC.Rp does not govern)
        bool member_percent = false;
        // A null pointer means nothing was typed by hand, which is a different state from a typed
        // zero or an empty text.
        const char *harga_tangan = nullptr, *diskon_tangan = nullptr;
        const char *standar = "5";
    };
    // Rules are tried in list order, not by threshold, and their effects are not added together.
    // With a percent rule from 20 listed before a bonus from 10, a quantity of 12 fails the first
    // and earns the bonus; at 20 both hold, the percent rule is met first, and the bonus is not
    // offered. A price rule that wins also leaves the standard 5 % alone, even when a later
    // percent rule would hold.
    const Case cases[] = {
        {"no rules", {}, "5", "10,000|5|-|-"},
        {"a standard discount of nothing shows empty", {}, "5", "10,000||-|-", false, nullptr, nullptr, "0"},
        {"special price in range", {aturan("Harga", "Antara", "5", "9", "8000")}, "7", "8,000|5|-|-"},
        {"price rule out of range: the list price", {aturan("Harga", "Antara", "5", "9", "8000")}, "4", "10,000|5|-|-"},
        {"a failing rule first, the next one holds",
         {aturan("Harga", ">=", "10", "0", "7000"), aturan("Harga", "Antara", "5", "9", "8000")}, "7", "8,000|5|-|-"},
        {"two holding rules: the first wins",
         {aturan("Harga", ">=", "5", "0", "7000"), aturan("Harga", "Antara", "5", "9", "8000")}, "7", "7,000|5|-|-"},
        {"percent discount", {aturan("Diskon Persen", ">", "2", "0", "12.5")}, "3", "10,000|12.5|-|-"},
        {"percent not reached: the standard discount", {aturan("Diskon Persen", ">", "2", "0", "12.5")}, "2",
         "10,000|5|-|-"},
        {"rupiah discount", {aturan("Diskon Rupiah", "=", "4", "0", "2500")}, "4", "10,000|5|2,500|-"},
        {"rupiah not reached", {aturan("Diskon Rupiah", "=", "4", "0", "2500")}, "5", "10,000|5|-|-"},
        {"bonus offered, the line keeps its normal values", {bonus(">=", "3")}, "3", "10,000|5|-|BONUS"},
        {"bonus not reached", {bonus(">=", "3")}, "2", "10,000|5|-|-"},
        {"a kind the till does not know never holds",
         {aturan("Hadiah", ">", "0", "0", "1"), aturan("Harga", ">=", "1", "0", "7000")}, "3", "7,000|5|-|-"},
        {"a price rule that holds leaves the standard discount",
         {aturan("Harga", "Antara", "6", "11", "1200"), aturan("Diskon Persen", ">=", "5", "0", "10")}, "6",
         "1,200|5|-|-"},
        // A percent rule then a bonus rule: below both, between, past both.
        {"percent then bonus, neither", {aturan("Diskon Persen", ">=", "12", "0", "10"), bonus(">=", "24")}, "6",
         "10,000|5|-|-"},
        {"percent then bonus, the percent", {aturan("Diskon Persen", ">=", "12", "0", "10"), bonus(">=", "24")}, "12",
         "10,000|10|-|-"},
        {"percent then bonus, both: the percent", {aturan("Diskon Persen", ">=", "12", "0", "10"), bonus(">=", "24")},
         "24", "10,000|10|-|-"},
        {"bonus then percent, the percent", {bonus(">=", "24"), aturan("Diskon Persen", ">=", "12", "0", "10")}, "12",
         "10,000|10|-|-"},
        {"bonus then percent, both: the bonus", {bonus(">=", "24"), aturan("Diskon Persen", ">=", "12", "0", "10")},
         "24", "10,000|5|-|BONUS"},
        {"percent at 20 then bonus at 10, at 12: the bonus",
         {aturan("Diskon Persen", ">=", "20", "0", "10"), bonus(">=", "10")}, "12", "10,000|5|-|BONUS"},
        {"percent at 20 then bonus at 10, at 20: the percent alone",
         {aturan("Diskon Persen", ">=", "20", "0", "10"), bonus(">=", "10")}, "20", "10,000|10|-|-"},
        {"rupiah then price, both: the rupiah",
         {aturan("Diskon Rupiah", ">=", "3", "0", "1000"), aturan("Harga", ">=", "3", "0", "9000")}, "3",
         "10,000|5|1,000|-"},
        // A member whose item carries a percentage of its own: the rules end at a percent rule.
        {"member: a percent rule ends the rules",
         {aturan("Diskon Persen", ">", "2", "0", "12.5"), aturan("Harga", ">=", "1", "0", "7000")}, "3",
         "10,000|5|-|-", true},
        {"member: a price rule before it still holds",
         {aturan("Harga", ">=", "1", "0", "7000"), aturan("Diskon Persen", ">", "2", "0", "12.5")}, "3",
         "7,000|5|-|-", true},
        // What the person typed into the line stands over the rule of its kind.
        {"a hand price over a price rule", {aturan("Harga", ">=", "5", "0", "7000")}, "7", "9,000|5|-|-", false,
         "9000"},
        {"a hand price beside a bonus that holds", {bonus(">=", "3")}, "3", "9,000|5|-|BONUS", false, "9000"},
        {"a hand discount over a percent rule", {aturan("Diskon Persen", ">=", "2", "0", "10")}, "3", "10,000|3|-|-",
         false, nullptr, "3"},
        {"a hand discount over a rupiah rule", {aturan("Diskon Rupiah", ">=", "2", "0", "2500")}, "3",
         "10,000|3|-|-", false, nullptr, "3"},
        {"a hand discount beside a price rule", {aturan("Harga", ">=", "2", "0", "7000")}, "3", "7,000|3|-|-", false,
         nullptr, "3"},
    };
    for (const Case &c : cases) {
        // A new line for every case, so a typed price or a member setting from one row cannot
        // reach the next.
        BarisUntukAturan b = baris(c.qty);
        b.tanda_diskon = c.standar;
        // The member case needs both fields: the buyer is a member and the item's member discount
        // is a percentage. The text here is in capitals, unlike the rule kind "Diskon Persen".
        if (c.member_percent) {
            b.pembeli_member = true;
            b.tipe_disc_member = "DISKON PERSEN";
        }
        // Assigned only when the row gives a value, so the other rows keep the field's default
        // state of nothing typed.
        if (c.harga_tangan) b.harga_tangan = m(c.harga_tangan);
        if (c.diskon_tangan) b.diskon_tangan = QString(c.diskon_tangan);
        const HasilAturanDiskon h = terapkan_aturan_diskon(c.rules, b);
        // Flattens the result into one text, so a failure shows all four parts at once. An absent
        // rupiah discount or offer becomes "-", while an empty percentage leaves nothing between
        // its bars, as in "10,000||-|-".
        const QString hasil = QStringList{tampil(h.harga), h.dsc_persen, h.dsc_rp ? tampil(*h.dsc_rp) : QString("-"),
                                          h.tawaran ? h.tawaran->kode_barang : QString("-")}
                                  .join('|');
        EXPECT_EQ(hasil.toStdString(), c.hasil) << c.name;
        // The trigger follows from the result alone: "2" when a rupiah discount governs the line,
        // "1" otherwise, which includes a bonus and a line with no rule at all.
        EXPECT_EQ(h.pemicu_diskon(), h.dsc_rp ? "2" : "1") << c.name;
    }
}

// Each level is taken from what the earlier ones left. For 10+5 on 200,000 the first takes 20,000
// and the second 5 % of 180,000, which is 9,000, so the discount is 29,000 and not the 30,000 that
// a flat 15 % would give.
TEST(AturanDiskon, ChainedSaleDiscount) {
    struct Case {
        const char *persen, *subtotal, *diskon;
    };
    // Both "+" and "@" separate levels, and the closing "@" may be absent. In "10+x+5@" the 10 %
    // already applied is kept and the 5 % after the bad level is not reached, which gives 100 on
    // 1,000.
    const Case cases[] = {
        {"10@", "200000", "20000"},     {"10+5@", "200000", "29000"}, {"10@5@", "200000", "29000"},
        {"10+5", "200000", "29000"},    {"", "200000", "0"},          {"0@", "200000", "0"},
        {"12.5+12.5@", "1000", "234.375"}, {"10+x+5@", "1000", "100"},  // a level that is no number ends the chain
        {"33.33@", "9999", "3332.6667"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(diskon_tingkat2(c.persen, m(c.subtotal)).to_sql(), c.diskon) << c.persen;

    // Two hundred levels of 1 % are applied in full: 0.99^200 of the subtotal stays.
    QString dua_ratus;
    // Together with the "@" added below, the text ends in "+@", so an empty last level must not
    // disturb the 200 before it.
    for (int i = 0; i < 200; ++i) dua_ratus += "1+";
    const Money sisa = m("1000000") - diskon_tingkat2(dua_ratus + "@", m("1000000"));
    // About 133,980 should remain; stopping after ten levels would leave about 904,382. The
    // tolerance allows for the difference between Money arithmetic and the double power.
    EXPECT_NEAR(sisa.to_double(), 1000000 * std::pow(0.99, 200), 0.01);
}

// The point tables of the member tests: the lowest step of 100,000 alone; with a
// middle and a top step; multiples of the lowest step.
struct AturanPoin {
    SetPointMember tingkat, bertingkat, kelipatan;
};
// The order of the copies matters. Both other tables start from tingkat after its first step is
// filled, and kelipatan is copied from tingkat rather than bertingkat, so it has no middle or top
// step.
AturanPoin aturan_poin() {
    AturanPoin a;
    a.tingkat.jumlah[1] = m("100000");
    a.tingkat.point[1] = m("1");
    a.bertingkat = a.tingkat;
    // Steps 3 and 8 are filled and those between stay at their default, so the calculation also
    // has to pass over unused steps.
    a.bertingkat.jumlah[3] = m("500000");
    a.bertingkat.point[3] = m("10");
    a.bertingkat.jumlah[8] = m("1000000");
    a.bertingkat.point[8] = m("25");
    a.kelipatan = a.tingkat;
    // The switch is the text "True", not a bool.
    a.kelipatan.berlakukelipatan = "True";
    return a;
}

TEST(PointMember, StepsMultiplesAndRemainders) {
    const auto [tingkat, bertingkat, kelipatan] = aturan_poin();

    struct Case {
        const char *name;
        std::optional<SetPointMember> set;
        const char *sisa, *jumlah, *point;
        // No value means the stored remainder is left as it is. That differs from "0", which is a
        // new remainder of nothing, as when exactly one step is used up.
        std::optional<const char *> sisa_baru;
    };
    // The lowest step adds the old remainder first: 30,000 + 250,000 = 280,000 gives 2 points and
    // leaves 80,000. A middle step pays once, so 600,000 earns 10 and not a multiple. The top step
    // pays 25 for each whole 1,000,000, so 2,000,000 earns 50. In multiples mode 199,999.5 is
    // rounded to 200,000 before it is divided, and earns 2.
    const Case cases[] = {
        {"no point table", std::nullopt, "30000", "250000", "0", std::nullopt},
        {"lowest step counts multiples and keeps the rest", tingkat, "30000", "250000", "2", "80000"},
        {"a sum with cents", tingkat, "30000.50", "250000.25", "2", "80000.75"},
        {"exactly one step", tingkat, "0", "100000", "1", "0"},
        {"below every step: nothing, remainder unchanged", tingkat, "0", "99999.99", "0", std::nullopt},
        {"a middle step gives its points once", bertingkat, "0", "600000", "10", std::nullopt},
        {"the top step counts multiples", bertingkat, "100000", "2000000", "50", std::nullopt},
        {"multiples of the first step", kelipatan, "30000", "250400", "2", std::nullopt},
        {"multiples round the amount first", kelipatan, "0", "199999.5", "2", std::nullopt},
        {"multiples below the first step", kelipatan, "0", "99999", "0", std::nullopt},
    };
    for (const Case &c : cases) {
        const HasilPointMember h = hitung_point(c.set, m(c.sisa), m(c.jumlah));
        EXPECT_EQ(h.point.to_sql(), c.point) << c.name;
        // Whether a remainder is returned is checked apart from its value, and the value is read
        // only when both sides have one.
        EXPECT_EQ(h.sisa.has_value(), c.sisa_baru.has_value()) << c.name;
        if (h.sisa && c.sisa_baru) EXPECT_EQ(h.sisa->to_sql(), *c.sisa_baru) << c.name;
    }

    // A step of 0 is skipped; a first step of 0 in multiples mode earns nothing.
    SetPointMember nol = bertingkat;
    // With the 500,000 step cleared, 600,000 falls through to the lowest step and earns six times
    // 1 point instead of the 10 points given once.
    nol.jumlah[3] = Money();
    EXPECT_EQ(hitung_point(nol, Money(), m("600000")).point.to_sql(), "6");
    SetPointMember kosong;
    kosong.berlakukelipatan = "True";
    EXPECT_EQ(hitung_point(kosong, Money(), m("600000")).point.to_sql(), "0");
}

// Deleting or saving again a sale under the steps gives back the remainder it moved:
// its own share, the amount less the whole steps its points stand for, taken off the
// remainder as it stands.
TEST(PointMember, TheRemainderBeforeASaleIsWorkedBackFromItsAmountAndPoints) {
    const auto [tingkat, bertingkat, kelipatan] = aturan_poin();

    // The inverse of the table above: the first row starts from the 80,000 that hitung_point left
    // there and must arrive back at the 30,000 it began with.
    struct Case {
        const char *name;
        std::optional<SetPointMember> set;
        const char *jumlah, *point, *sisa_sekarang;
        // No value tells the caller to leave the remainder alone; "0" is a real result to be set.
        std::optional<const char *> sisa_sebelum;
    };
    // The sale's share is its amount less points times the step: 250,000 - 200,000 = 50,000, and
    // 80,000 - 50,000 = 30,000. The share can be negative: 180,000 with 2 points had drawn 20,000
    // from the remainder, so undoing it gives 20,000 back. A share of exactly zero yields no
    // value, and 20,000 - 50,000 stops at 0.
    const Case cases[] = {
        {"the lowest step moved it", tingkat, "250000", "2", "80000", "30000"},
        {"a sum with cents", tingkat, "250000.25", "2", "80000.75", "30000.5"},
        {"whole steps left it as it was", tingkat, "200000", "2", "0", std::nullopt},
        {"below every step: no points, nothing moved", tingkat, "50000", "0", "30000", std::nullopt},
        {"a middle step gave the points", bertingkat, "600000", "10", "50000", std::nullopt},
        {"the top step gave the points", bertingkat, "2000000", "50", "100000", std::nullopt},
        {"multiples carry nothing over", kelipatan, "250400", "2", "30000", std::nullopt},
        {"points that are no whole number of steps", tingkat, "250000", "2.5", "80000", std::nullopt},
        {"no point table", std::nullopt, "250000", "2", "80000", std::nullopt},
        {"it had used up a remainder", tingkat, "180000", "2", "0", "20000"},
        // A later sale changed the remainder since: this sale's share comes off what
        // stands now, never below nothing.
        {"later sale, share within what is left", tingkat, "250000", "2", "95000", "45000"},
        {"later sale, share past what is left", tingkat, "250000", "2", "20000", "0"},
    };
    for (const Case &c : cases) {
        const std::optional<Money> h = sisa_sebelum_penjualan(c.set, m(c.jumlah), m(c.point), m(c.sisa_sekarang));
        EXPECT_EQ(h.has_value(), c.sisa_sebelum.has_value()) << c.name;
        if (h && c.sisa_sebelum) {
            EXPECT_EQ(h->to_sql(), *c.sisa_sebelum) << c.name;
        }
    }
}

// The tests above are plain TEST cases on functions; those on this fixture go through db().
class AturanDiskonSql : public DbSuite {};

// The statement selects by item, unit, content, global flag and day, but not by quantity:
// thresholds of 5 and 10 both come back, and choosing among them is left to
// terapkan_aturan_diskon. The order of the rows therefore decides which rule wins.
TEST_F(AturanDiskonSql, RulesOfTheItemUnitAndDayInTheEditorsOrder) {
    ASSERT_TRUE(db().exec("delete from barang_diskon"));
    // Number 2 is inserted before number 1, so insertion order would give the wrong list. The DUS
    // row, the global row and the row of item B would each show up as an extra 1000.00 if their
    // condition were dropped.
    ASSERT_TRUE(db().exec(
        "insert into barang_diskon (no,kode,satuan,isi,global,ada_periode,periode_mulai,periode_sampai,pilihan,"
        "operator,jum1,nilai) values "
        "(2,'A','PCS',1,'False','False',null,null,'Harga','>=',10,7000),"
        "(1,'A','PCS',1,'False','True','2026-12-01','2026-12-10','Harga','Antara',5,8000),"
        "(3,'A','DUS',12,'False','False',null,null,'Harga','>=',1,1000),"
        "(4,'A','PCS',1,'True','False',null,null,'Harga','>=',1,1000),"
        "(5,'B','PCS',1,'False','False',null,null,'Harga','>=',1,1000)"));
    // Keeps the rows in the order the server returned them, so comparing the lists checks the
    // order as well as the selection.
    auto nilai = [](const QDate &d) {
        DbResult r;
        EXPECT_TRUE(db().query(sql_aturan_diskon("A", "PCS", "1", d), r));
        QStringList out;
        for (size_t i = 0; i < r.rows.size(); ++i) out << r.text(i, "nilai");
        return out;
    };
    // The first day of the period counts as inside it, and the dated rule comes first because its
    // number is 1.
    EXPECT_EQ(nilai(QDate(2026, 12, 1)), QStringList({"8000.00", "7000.00"}));
    EXPECT_EQ(nilai(QDate(2026, 12, 10)), QStringList({"8000.00", "7000.00"}));  // its last day
    EXPECT_EQ(nilai(QDate(2026, 12, 11)), QStringList({"7000.00"}));
    // One day before the period only the undated rule remains, as on the day after it.
    EXPECT_EQ(nilai(QDate(2026, 11, 30)), QStringList({"7000.00"}));
    // Typed text stays a value.
    DbResult r;
    // Put into the statement unescaped, this code would close its quotes and add a condition that
    // is true for every row. Kept as one value it matches no item, hence no rows.
    EXPECT_TRUE(db().query(sql_aturan_diskon("A\" or \"1\"=\"1", "PCS", "1", QDate(2026, 12, 1)), r));
    EXPECT_TRUE(r.rows.empty());
}

// ---------------------------------------------------------------------------
// At the till: the quantity of a line typed 12 and then 6 over a price rule (6 to 11
// at 1,200) and a discount rule (12 or more, 10 %), the rules in either order. At 6 the
// line takes the price and drops the discount 12 had given, and the sale stores that.

namespace {

class AturanDiskonKasir : public TanganKasir<LoggedInWindow> {
protected:
    // Runs once for the suite. The base set-up comes first because the inserts below need its
    // database.
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        // The standard discount is '0', so a line without a percent rule shows an empty DSC.%. The
        // branch price of 1,400 differs from the shop's 1,500, so using the wrong one would show
        // in the results.
        ASSERT_TRUE(db().exec(
            "insert into barang (kode,nama,satuan,isi,harga_toko,harga_cabang,toko,gudang,diskon_toko,hpp,jenis,"
            "point_m) values "
            "('HD1','GULA PASIR','PCS',1,1500,1400,50,0,'0',1000,'BARANG',0),"
            "('DH1','GARAM DAPUR','PCS',1,1500,1400,50,0,'0',1000,'BARANG',0),"
            "('HL1','GULA MERAH','PCS',1,1500,1400,50,0,'0',1000,'BARANG',0)"));
        // The item editor's rows: the price rule first for HD1, the discount rule first for DH1.
        ASSERT_TRUE(db().exec(
            "insert into barang_diskon (no,kode,satuan,isi,global,ada_periode,pilihan,operator,jum1,jum2,nilai,"
            "kode_barang,nama_barang,qty,harga,diskon) values "
            "(1,'HD1','PCS',1,'False','False','Harga','Antara',6,11,1200,'','',0,0,0),"
            "(2,'HD1','PCS',1,'False','False','Diskon Persen','>=',12,0,10,'','',0,0,0),"
            "(1,'DH1','PCS',1,'False','False','Diskon Persen','>=',12,0,10,'','',0,0,0),"
            "(2,'DH1','PCS',1,'False','False','Harga','Antara',6,11,1200,'','',0,0,0),"
            // HL1: the discount rule holds at 6 too, after the price rule that wins there.
            "(1,'HL1','PCS',1,'False','False','Harga','Antara',6,11,1200,'','',0,0,0),"
            "(2,'HL1','PCS',1,'False','False','Diskon Persen','>=',5,0,10,'','',0,0,0)"));
    }
    // Row 1 is the line that qty(1, ...) types into; each sale in this test has just that one.
    QString sel(int col) const { return f->s1->model()->index(1, col).data().toString(); }
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
};

}  // namespace

TEST_F(AturanDiskonKasir, ALineTypedTwelveThenSixKeepsOnlyTheRuleThatHolds) {
    start_as("MASTER");
    struct Case {
        const char *kode;
        const char *di_12, *di_6;  // HARGA|DSC.%|SUBTOTAL shown after each quantity
        const char *disimpan;      // qty|harga|diskon|subtotal stored
    };
    // At 12 the line is 12 x 1,500 = 18,000 less 10 %, or 16,200. At 6 it is 6 x 1,200 = 7,200
    // with no discount; a 10 % left over from 12 would make it 6,480. For HL1 the percent rule,
    // which starts at 5, holds at 6 as well, but the price rule is listed first.
    const Case cases[] = {
        {"HD1", "1,500|10|16,200", "1,200||7,200", "6.00|1200.00||7200.00"},
        {"DH1", "1,500|10|16,200", "1,200||7,200", "6.00|1200.00||7200.00"},
        {"HL1", "1,500|10|16,200", "1,200||7,200", "6.00|1200.00||7200.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kode);
        click_menu("f_transaksi_penjualan_toko");
        ASSERT_TRUE(QTest::qWaitFor([&] { return page("f_transaksi_penjualan_toko") != nullptr; }, 60000));
        // Declared outside the callback because the stored sale is looked up by this number after
        // the form has closed.
        QString kode;
        const bool ran = di_form_penjualan(
            [&] { click(control<FlatButton>("btambah_", "f_transaksi_penjualan_toko")); },
            [&](Tf_tambah_penjualan *form) {
                // The fixture's own pointer must be set before anything else, since sel() reads
                // the grid through it.
                f = form;
                f->cprint_after_save->setChecked(false);
                KasirDriver kasir(&f);
                kode = f->ekode->text();
                const auto baris = [&] { return QStringList{sel(k_harga), sel(k_dsc_persen), sel(k_subtotal)}.join('|'); };
                scan(c.kode);
                // The larger quantity goes first so that the discount rule has taken effect and
                // the second entry has something to undo.
                qty(1, "12");
                EXPECT_EQ(baris(), c.di_12);
                qty(1, "6");
                EXPECT_EQ(baris(), c.di_6);
                EXPECT_EQ(f->egrandtotal->text(), "7,200");
                // The payment must be in place before F8 starts the save; it equals the grand
                // total just checked.
                kasir.bayar = "7200";
                // Cleared before the key press, so the wait below can only be ended by this save.
                f->simpan_berhasil = false;
                f->Edit1->setFocus();
                key(Qt::Key_F8);
                // On failure the messages collected by the driver are printed, which shows what
                // the till said in place of saving.
                EXPECT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000))
                    << kasir.pesan.join(" / ").toStdString();
                f->Edit1->setFocus();
                key(Qt::Key_Escape);
                // The pointer turns null once the form is destroyed, so the next round does not
                // begin while this form is still closing.
                QTest::qWaitFor([&] { return f.isNull(); }, 10000);
            });
        // The expectations inside the callback count only if it ran; without this check a form
        // that did not open could go unnoticed there.
        ASSERT_TRUE(ran);
        // concat_ws leaves out NULL arguments, so the two adjoining bars in the expected text also
        // show that the discount is stored as an empty text and not as NULL.
        EXPECT_EQ(one("select concat_ws('|',qty,harga,diskon,subtotal) from itempenjualan where kode='" + kode + "'"),
                  c.disimpan);
        // The sale's own total is checked apart from its line, since a right line could still
        // stand under a total left from quantity 12.
        EXPECT_EQ(one("select jumlah from penjualan where kode='" + kode + "'"), "7200.00");
    }
}
