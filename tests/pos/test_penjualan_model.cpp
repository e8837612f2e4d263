// The sale's arithmetic and keyboard table, without a screen.
#include "pos/penjualan_model.h"
#include "pos/tombol_penjualan.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

// Expected amounts go through Money, so "35000" in a table is compared as a number and not as
// formatted text.
Money m(const char *text) { return Money::parse_or_zero(text); }

// A line as entry leaves it: cells written, then recomputed with the sale's driver.
void baris(Penjualan &p, int r, const QString &qty, const QString &harga, const QString &dsc_persen = {},
           const QString &dsc_rp = {}, bool ppn = false) {
    // Nothing here adds rows: a fresh Penjualan must already hold row r. The tests use rows 1 and
    // 2 and leave row 0 empty.
    BarisJual &b = p.baris[size_t(r)];
    // The item code has to be in place before hitung_baris, which passes over a row without one
    // and would leave SUBTOTAL empty.
    b.kode_barang = "B" + QString::number(r);
    b.satuan = "PCS";
    ketik_di_baris(b, k_nama, "BARANG " + QString::number(r));
    ketik_di_baris(b, k_qty, qty);
    ketik_di_baris(b, k_harga, harga);
    ketik_di_baris(b, k_dsc_persen, dsc_persen);
    ketik_di_baris(b, k_dsc_rp, dsc_rp);
    // Set before the recompute below, because the line's own PPN share is worked out there.
    b.sudah_ppn = ppn;
    // Inside a helper, ASSERT_TRUE returns from this function alone; the calling test is marked
    // failed but runs on. hitung_baris also reads the sale, so a test must set pemicu_diskon and
    // the tax flags before it calls baris.
    ASSERT_TRUE(hitung_baris(b, p));
}

}  // namespace

TEST(BarisPenjualan, LineDiscountByPercentChainOrAmount) {
    // pemicu picks the governing cell: "1" works DSC.Rp out from DSC.%, "2" works DSC.% out from
    // DSC.Rp. The *_out strings are the cells as displayed, thousands commas included.
    struct Case {
        const char *pemicu, *qty, *harga, *persen, *rp;
        const char *persen_out, *rp_out, *subtotal_out;
    };
    // Percent levels apply one after the other: 2 x 50,000 = 100,000, less 10% is 90,000, less 5%
    // of that is 85,500, so DSC.Rp is 14,500 and not 15,000. The other way round, 1,500 of a gross
    // of 30,000 gives 5. In the half-cent rows 56.47% of 55,250 is 31,199.675; rounding both parts
    // up would make them add up to 55,250.01.
    const Case cases[] = {
        {"1", "3", "10,000", "", "", "", "", "30,000"},
        {"1", "2", "50,000", "10+5", "", "10+5", "14,500", "85,500"},
        {"1", "2", "50,000", "10", "", "10", "10,000", "90,000"},
        {"2", "3", "10,000", "", "1,500", "5", "1,500", "28,500"},
        {"2", "0", "10,000", "", "0", "", "0", ""},            // no gross: DSC.% empty
        {"1", "1", "10,000", "10++5", "", "10++5", "", "9,000"},  // an empty level ends the chain
        {"1", "1", "9,999", "33.33", "", "33.33", "3,332.67", "6,666.33"},
        // A half cent: DSC.Rp and SUBTOTAL as shown add up to the gross, so the line
        // worked out again from its DSC.Rp (reopened) has the same SUBTOTAL.
        {"1", "13", "4,250", "56.47", "", "56.47", "31,199.67", "24,050.33"},
        {"2", "13", "4,250", "", "31,199.67", "56.47", "31,199.67", "24,050.33"},
        {"1", "-", "10,000", "", "", "", "", ""},                // "-" is quantity 0
    };
    for (const Case &c : cases) {
        Penjualan p;
        // The driver comes before baris, whose recompute already depends on it.
        p.pemicu_diskon = c.pemicu;
        baris(p, 1, c.qty, c.harga, c.persen, c.rp);
        const BarisJual &b = p.baris[1];
        EXPECT_EQ(b.sel[k_dsc_persen], c.persen_out) << c.persen << "/" << c.rp;
        EXPECT_EQ(b.sel[k_dsc_rp], c.rp_out) << c.persen << "/" << c.rp;
        EXPECT_EQ(b.sel[k_subtotal], c.subtotal_out) << c.persen << "/" << c.rp;
        // The unit was written straight into the field satuan, yet it is read back through the
        // cell array: both names must stand for the same text.
        EXPECT_EQ(b.sel[k_satuan], "PCS");
    }
}

TEST(BarisPenjualan, NoNumberLeavesTheLineAsItWas) {
    Penjualan p;
    baris(p, 1, "2", "1,000");
    // Works on a copy of a line that was computed well, so there is an earlier SUBTOTAL that the
    // failed recompute could wrongly overwrite.
    BarisJual b = p.baris[1];
    ketik_di_baris(b, k_qty, "2x");
    EXPECT_FALSE(hitung_baris(b, p));
    // Still 2 x 1,000 from before the bad quantity: a false result must come without a
    // half-updated line.
    EXPECT_EQ(b.sel[k_subtotal], "2,000");
    // A row without item code is left alone.
    BarisJual kosong;
    // The quantity is no number here either, but with no item code the call returns true, so an
    // unused row can't block the sale.
    ketik_di_baris(kosong, k_qty, "abc");
    EXPECT_TRUE(hitung_baris(kosong, p));
    EXPECT_TRUE(kosong.sel[k_subtotal].isEmpty());
}

// A line below zero is refused, naming it; one given away (SUBTOTAL 0) is not. A
// reopened line stands below zero only exactly as stored: quantity, price and DSC.Rp.
TEST(BarisPenjualan, ALineBelowZeroIsRefusedUnlessAsStored) {
    // tersimpan is the line as it was stored, or nullopt for a newly entered one; ditolak says
    // whether baris_minus must return a message.
    struct Case {
        const char *pemicu, *qty, *harga, *persen, *rp;
        std::optional<BarisTersimpan> tersimpan;
        bool ditolak;
    };
    // 1 x 10,000 less 15,000, a stored line that stands at -5,000.
    const BarisTersimpan minus{m("1"), "PCS", "pelanggan:", m("10000"), "150", m("15000")};
    // The limit is the resulting amount, not the sum of the percents: 60+60+60 takes 10,000 to
    // 4,000, 1,600 and 640, which is allowed. One cent above a gross of 30,000 is refused. The row
    // with quantity 2 comes to 20,000 - 25,000 = -5,000, the same SUBTOTAL as the stored line, and
    // is refused all the same, so comparing subtotals alone would not be enough.
    const Case cases[] = {
        {"1", "1", "10,000", "150", "", std::nullopt, true},
        {"1", "1", "10,000", "100", "", std::nullopt, false},
        {"1", "1", "10,000", "60+60+60", "", std::nullopt, false},
        {"2", "3", "10,000", "", "30,000", std::nullopt, false},
        {"2", "3", "10,000", "", "30,000.01", std::nullopt, true},
        {"2", "-", "10,000", "", "1", std::nullopt, true},
        {"2", "1", "10,000", "", "15,000", minus, false},
        {"2", "2", "10,000", "", "25,000", minus, true},
        {"2", "1", "9,000", "", "15,000", minus, true},
        {"2", "1", "10,000", "", "16,000", minus, true},
    };
    for (const Case &c : cases) {
        Penjualan p;
        p.pemicu_diskon = c.pemicu;
        // A sound second line, so that the check over the whole sale has to pass over it and still
        // name BARANG 1.
        baris(p, 2, "1", "5,000");
        baris(p, 1, c.qty, c.harga, c.persen, c.rp);
        p.baris[1].tersimpan = c.tersimpan;
        // An empty string means the line is accepted; otherwise it is the text of the refusal.
        const QString tolak = baris_minus(p.baris[1]);
        EXPECT_EQ(!tolak.isEmpty(), c.ditolak) << c.qty << " x " << c.harga << " less " << c.persen << c.rp;
        // The overload for the whole sale must give the same answer as the one for the line, the
        // empty string included.
        EXPECT_EQ(baris_minus(p), tolak);
        if (c.ditolak) EXPECT_TRUE(tolak.startsWith("Diskon BARANG 1 melebihi harga x qty")) << tolak.toStdString();
    }
    // No discount exceeds nothing: a stored sale whose lines come below zero.
    Penjualan p;
    p.pemicu_diskon = "2";
    // Leaves the sale with a subtotal of 10,000 - 15,000 = -5,000.
    baris(p, 1, "1", "10,000", "", "15,000");
    // A discount of 0 is numerically greater than -5,000, so a bare comparison with the subtotal
    // would refuse this sale.
    EXPECT_EQ(diskon_melebihi_subtotal(hitung_total(p), "0"), "");
    // Ten percent of -5,000 is -500, again numerically above the subtotal and again not to be
    // refused.
    p.pdiskon = "10";
    EXPECT_EQ(diskon_melebihi_subtotal(hitung_total(p), "x"), "");
    // Now the typed amount governs, and a real discount of 1 on a subtotal below zero is refused.
    p.pemicu_diskon_global = "2";
    p.jumdiskon = "1";
    EXPECT_EQ(diskon_melebihi_subtotal(hitung_total(p), "1"), "Diskon melebihi subtotal : 1");
}

TEST(TotalPenjualan, SubtotalDiscountTaxCardChargeAndGrandTotal) {
    // Each row fills a fresh sale through isi and lists what hitung_total must return. pdiskon is
    // compared as text, because it may be a chain such as 10+5 or be empty; the other results are
    // compared as Money.
    struct Case {
        const char *nama;
        std::function<void(Penjualan &)> isi;
        const char *subtotal, *diskon, *pdiskon, *ppn, *beban, *grandtotal;
    };
    const Case cases[] = {
        {"two plain lines",
         [](Penjualan &p) {
             baris(p, 1, "3", "10,000");
             baris(p, 2, "1", "5,000");
         },
         "35000", "0", "", "0", "0", "35000"},
        {"sale discount by percent",
         [](Penjualan &p) {
             baris(p, 1, "3", "10,000");
             baris(p, 2, "1", "5,000");
             // pemicu_diskon_global keeps its default, under which the percent governs: 10% of
             // 35,000 is 3,500.
             p.pdiskon = "10";
         },
         "35000", "3500", "10", "0", "0", "31500"},
        {"chained sale discount 10+5 totals",
         [](Penjualan &p) {
             baris(p, 1, "4", "50,000");
             // 200,000 less 10% is 180,000, less 5% of that is 171,000. The discount is therefore
             // 29,000, where a flat 15% would give 30,000.
             p.pdiskon = "10+5";
         },
         "200000", "29000", "10+5", "0", "0", "171000"},
        // A half cent: the amount reopened from the stored one gives the same total.
        {"sale discount by percent, a half cent",
         [](Penjualan &p) {
             baris(p, 1, "13", "4,250");
             // The exact discount is 31,199.675; the stored amount and the grand total must still
             // add up to 55,250.
             p.pdiskon = "56.47";
         },
         "55250", "31199.67", "56.47", "0", "0", "24050.33"},
        {"the same reopened, its amount governing",
         [](Penjualan &p) {
             baris(p, 1, "13", "4,250");
             // With "2" the amount is taken as it stands and the percent is derived from it:
             // 31,199.67 of 55,250 shows as 56.47.
             p.pemicu_diskon_global = "2";
             p.jumdiskon = "31,199.67";
         },
         "55250", "31199.67", "56.47", "0", "0", "24050.33"},
        {"typed rupiah discount stays as typed",
         [](Penjualan &p) {
             baris(p, 1, "3", "10,000");
             p.pemicu_diskon_global = "2";
             // 1,000 of 30,000 shows as 3.33. Working the amount out again from that rounded
             // percent would give 999, so the typed amount has to be kept.
             p.jumdiskon = "1,000";
         },
         "30000", "1000", "3.33", "0", "0", "29000"},
        {"card charge on the subtotal",
         [](Penjualan &p) {
             baris(p, 1, "1", "100,000");
             p.persen_beban = "3";
         },
         "100000", "0", "", "0", "3000", "103000"},
        {"one card charge, on what is due after the discount",
         [](Penjualan &p) {
             baris(p, 1, "3", "10,000");
             p.pemicu_diskon_global = "2";
             p.jumdiskon = "1,000";
             // 2% of 30,000 - 1,000 = 29,000 is 580; charged on the subtotal it would be 600.
             p.persen_beban = "2";
         },
         "30000", "1000", "3.33", "0", "580", "29580"},
        {"PPN added on a taxable line",
         [](Penjualan &p) {
             // Tax settings go in before the lines, since baris recomputes each line against the
             // sale as it is at that moment.
             p.pajak_berlaku = true;
             p.ptax = "10";
             baris(p, 1, "1", "10,000", {}, {}, true);
             // Not marked as taxable, so the 10% is taken on the first line's 10,000 alone: 1,000
             // and not 1,500.
             baris(p, 2, "1", "5,000");
         },
         "15000", "0", "", "1000", "0", "16000"},
        {"PPN inside tax-inclusive prices is not added again",
         [](Penjualan &p) {
             p.pajak_berlaku = true;
             // The price already contains the tax: 11,000 x 10 / 110 = 1,000 is reported as PPN,
             // while the grand total stays at 11,000.
             p.harga_termasuk_pajak = true;
             baris(p, 1, "1", "11,000", {}, {}, true);
         },
         "11000", "0", "", "1000", "0", "11000"},
        {"subtotal 0 with the amount governing",
         [](Penjualan &p) {
             // There is no subtotal to divide by when the percent is derived, and the result must
             // be "0". With the percent governing and nothing entered it is the empty string
             // instead, as in the first row.
             p.pemicu_diskon_global = "2";
             p.jumdiskon = "0";
         },
         "0", "0", "0", "0", "0", "0"},
    };
    for (const Case &c : cases) {
        Penjualan p;
        c.isi(p);
        const TotalPenjualan t = hitung_total(p);
        // Checked along with the amounts, because a field that can't be read is reported through
        // kesalahan.
        EXPECT_TRUE(t.kesalahan.isEmpty()) << c.nama;
        EXPECT_EQ(t.subtotal, m(c.subtotal)) << c.nama;
        EXPECT_EQ(t.diskon, m(c.diskon)) << c.nama;
        EXPECT_EQ(t.pdiskon, c.pdiskon) << c.nama;
        EXPECT_EQ(t.ppn, m(c.ppn)) << c.nama;
        EXPECT_EQ(t.beban, m(c.beban)) << c.nama;
        EXPECT_EQ(t.grandtotal, m(c.grandtotal)) << c.nama;
    }
}

TEST(TotalPenjualan, TaxInclusiveLineCarriesItsPpnAndTheRateIsTen) {
    Penjualan p;
    p.pajak_berlaku = true;
    p.harga_termasuk_pajak = true;
    baris(p, 1, "1", "11,000", {}, {}, true);
    // The line's share is kept as display text with a thousands comma, unlike the Money totals
    // below.
    EXPECT_EQ(p.baris[1].jumlah_ppn, "1,000");
    const TotalPenjualan t = hitung_total(p);
    // ptax is never set in this test, so 10 is the rate the sale uses by itself.
    EXPECT_EQ(t.rate, m("10"));
    EXPECT_EQ(t.jual_kena_pajak, m("10000"));
    // The tax base is the price without its tax: 11,000 - 1,000.
    EXPECT_EQ(t.dpp, m("10000"));
    EXPECT_EQ(t.baris_kena_pajak, 1);
    // Rows without an item must not count as untaxed lines.
    EXPECT_EQ(t.baris_tidak_kena_pajak, 0);
    // Without tax-inclusive prices the same line carries no PPN share.
    Penjualan q;
    q.pajak_berlaku = true;
    baris(q, 1, "1", "11,000", {}, {}, true);
    EXPECT_TRUE(q.baris[1].jumlah_ppn.isEmpty());
}

TEST(TotalPenjualan, QuantitiesShippingAndReceivables) {
    Penjualan p;
    baris(p, 1, "2.5", "1,000");
    baris(p, 2, "-", "1,000");
    p.ongkos_kirim = "500";
    p.piutang = "10,000";
    TotalPenjualan t = hitung_total(p);
    EXPECT_EQ(t.total_qty, m("2.5"));  // "-" is left out
    // 2.5 x 1,000 = 2,500, plus 500 for shipping.
    EXPECT_EQ(t.total_setelah_ongkir, m("3000"));
    // piutang is already filled in, but without cetak_piutang the combined total has no value at
    // all, which is different from zero.
    EXPECT_FALSE(t.total_semua.has_value());
    p.cetak_piutang = true;
    // The totals are a result returned by value, so a change to the sale shows only after another
    // call.
    t = hitung_total(p);
    ASSERT_TRUE(t.total_semua.has_value());
    // 2,500 + 10,000: the shipping of 500 is not part of this total.
    EXPECT_EQ(*t.total_semua, m("12500"));
    // A member contribution of a reopened sale is added.
    p.ada_kontribusi_anggota = true;
    p.kontribusi_anggota = "250";
    // 2,500 + 250: the grand total leaves out shipping and receivables too.
    EXPECT_EQ(hitung_total(p).grandtotal, m("2750"));
}

TEST(TotalPenjualan, ASaleFieldThatIsNoNumberIsReported) {
    Penjualan p;
    baris(p, 1, "1", "1,000");
    p.pemicu_diskon_global = "2";
    p.jumdiskon = "seribu";
    // kesalahan carries the offending text itself, so a caller can show what was typed; empty
    // means that the totals hold.
    EXPECT_EQ(hitung_total(p).kesalahan, "seribu");
}

TEST(HargaPenjualan, PriceAndDiscountColumnsByKindOfSale) {
    struct Case {
        const char *jenis, *harga, *diskon, *grup1, *grup3;
    };
    // Group prices have columns for TOKO and PARTAI alone; for CABANG and LAIN the group column
    // must be empty, although the sale kind itself is known.
    const Case cases[] = {
        {"PENJUALAN TOKO", "harga_toko", "diskon_toko", "hrg_toko_1", "hrg_toko_3"},
        {"PENJUALAN PARTAI", "harga_partai", "diskon_partai", "hrg_partai_1", "hrg_partai_3"},
        {"PENJUALAN CABANG", "harga_cabang", "diskon_cabang", "", ""},
        {"PENJUALAN LAIN", "harga_lain", "diskon_lain", "", ""},
    };
    for (const Case &c : cases) {
        const auto k = kolom_harga_untuk(c.jenis);
        // Needed before k is dereferenced below; a failure here ends the whole test, not just this
        // row.
        ASSERT_TRUE(k.has_value()) << c.jenis;
        EXPECT_EQ(k->harga, c.harga);
        EXPECT_EQ(k->diskon, c.diskon);
        EXPECT_EQ(kolom_harga_grup(c.jenis, 1), c.grup1);
        EXPECT_EQ(kolom_harga_grup(c.jenis, 3), c.grup3);
    }
    // An unknown kind of sale gives nullopt rather than a fallback column.
    EXPECT_FALSE(kolom_harga_untuk("CANVASING").has_value());
    // The kind is matched without regard to case.
    EXPECT_EQ(kolom_harga_grup("penjualan toko", 2), "hrg_toko_2");
    EXPECT_EQ(kolom_harga_grup("PENJUALAN TOKO", 0), "");
}

// A line's unit level: today's price and group price of a line are read at it.
TEST(HargaPenjualan, UnitLevelOfALine) {
    // Level 1 is the bare column name, levels 2 and 3 append their digit, and a level outside 1 to
    // 3 gives an empty name.
    EXPECT_EQ(kolom_harga_level("harga_toko", 1), "harga_toko");
    EXPECT_EQ(kolom_harga_level("harga_partai", 2), "harga_partai2");
    EXPECT_EQ(kolom_harga_level("harga_lain", 3), "harga_lain3");
    EXPECT_EQ(kolom_harga_level("harga_toko", 0), "");
    EXPECT_EQ(kolom_harga_level("harga_toko", 4), "");

    // A stored line's unit among the item's units PCS/1, BOX/12, DUS/48.
    const QStringList nama = {"PCS", "BOX", "DUS"}, isi = {"1.00", "12.00", "48.00"};
    struct Case {
        const char *satuan, *isi;
        int level;
    };
    // Names match without regard to case, and "12" matches a stored "12.00". The result is the
    // 1-based level, with 0 for no match.
    for (const Case &c : {Case{"PCS", "1", 1}, Case{"BOX", "12", 2}, Case{"box", "12.00", 2}, Case{"DUS", "48", 3},
                          // Its content changed since: the name still tells the unit.
                          Case{"BOX", "10", 2},
                          // A unit the item no longer has.
                          Case{"PAK", "6", 0}})
        EXPECT_EQ(level_satuan(c.satuan, c.isi, nama, isi), c.level) << c.satuan << "/" << c.isi;
    // Two units of one name: the content tells them apart, else the first.
    EXPECT_EQ(level_satuan("PAK", "10", {"PCS", "PAK", "PAK"}, {"1", "6", "10"}), 3);
    // A content of 8 fits neither PAK, so the first of them, level 2, is taken.
    EXPECT_EQ(level_satuan("PAK", "8", {"PCS", "PAK", "PAK"}, {"1", "6", "10"}), 2);
    // An empty unit name is no unit.
    EXPECT_EQ(level_satuan("", "1", {"PCS", "", ""}, {"1", "1", "1"}), 0);

    // A row of the item lookup: a second or third unit's barcode hands that unit's name,
    // content and prices in the first unit's columns.
    const auto baris_cari = [](QHash<QString, QString> kolom) {
        // The map is captured by value because the returned function outlives the parameter. A
        // column that is absent reads as an empty string.
        return [kolom](const QString &k) { return kolom.value(k); };
    };
    // What the three lookup rows share: the numbered columns of the second and third unit, the
    // same whichever barcode was scanned.
    QHash<QString, QString> item = {{"satuan2", "BOX"}, {"isi2", "12.00"}, {"harga_toko2", "16800.00"},
                                    {"satuan3", "DUS"}, {"isi3", "48.00"}, {"harga_toko3", "64000.00"}};
    // Separate copies, so the inserts below don't affect each other.
    auto pcs = item, box = item, dus = item;
    pcs.insert({{"satuan", "PCS"}, {"isi", "1.00"}, {"harga_toko", "1500.00"}});
    // The unnumbered columns repeat what satuan2, isi2 and harga_toko2 hold; that agreement is
    // what marks this row as level 2.
    box.insert({{"satuan", "BOX"}, {"isi", "12.00"}, {"harga_toko", "16800.00"}});
    dus.insert({{"satuan", "DUS"}, {"isi", "48.00"}, {"harga_toko", "64000.00"}});
    EXPECT_EQ(level_satuan_hasil_cari(baris_cari(pcs), "harga_toko"), 1);
    EXPECT_EQ(level_satuan_hasil_cari(baris_cari(box), "harga_toko"), 2);
    EXPECT_EQ(level_satuan_hasil_cari(baris_cari(dus), "harga_toko"), 3);
    // An item sold in one unit only.
    EXPECT_EQ(level_satuan_hasil_cari(baris_cari({{"satuan", "PCS"}, {"isi", "1"}, {"harga_toko", "1500"}}), "harga_toko"),
              1);
}

TEST(EntriBarang, QuantityPrefix) {
    struct Case {
        const char *text;
        bool found;
        const char *qty, *kode;
    };
    // The split is at the first *, so "3*A*B" keeps A*B as the code. Letters are dropped from the
    // quantity ("a2b" becomes 2) but a comma stays. An empty quantity or an empty code still
    // counts as found; without a * nothing is split off.
    const Case cases[] = {
        {"12*ABC", true, "12", "ABC"}, {"12*", true, "12", ""},  {"a2b*X1", true, "2", "X1"},
        {"*ABC", true, "", "ABC"},     {"7", false, "", ""},     {"12", false, "", ""},
        {"2,5*K", true, "2,5", "K"},   {"3*A*B", true, "3", "A*B"},
    };
    for (const Case &c : cases) {
        QString kode, qty;
        EXPECT_EQ(pisah_qty_kode(c.text, kode, qty), c.found) << c.text;
        // Without a * the two outputs are not part of what is promised, so they are not compared.
        if (!c.found) continue;
        EXPECT_EQ(qty, c.qty) << c.text;
        EXPECT_EQ(kode, c.kode) << c.text;
    }
}

TEST(TombolPenjualan, CommandOfEachKey) {
    struct Case {
        int key;
        KeadaanTombol k;
        PerintahTombol perintah;
    };
    KeadaanTombol biasa;
    // The flag and the column go together: with the cursor in the unit column like this, F1 must
    // do nothing.
    KeadaanTombol satuan{true, k_satuan, false, false, false};
    KeadaanTombol qty{false, k_qty, false, false, false};
    // The three trailing flags are what F4, F9 and F12 depend on. Without them F4 and F12 give
    // tidak_ada, while F9 gives its own command, tolak_tahan.
    KeadaanTombol semua{false, 0, true, true, true};
    // F5 depends on the column: stock location in the quantity column, redisplay in the default
    // state.
    const Case cases[] = {
        {Qt::Key_Up, biasa, PerintahTombol::pilih_teks},
        {Qt::Key_F1, biasa, PerintahTombol::catatan},
        {Qt::Key_F1, satuan, PerintahTombol::tidak_ada},
        {Qt::Key_F2, biasa, PerintahTombol::sales},
        {Qt::Key_F3, biasa, PerintahTombol::member},
        {Qt::Key_F4, biasa, PerintahTombol::tidak_ada},
        {Qt::Key_F4, semua, PerintahTombol::simpan_do},
        {Qt::Key_F5, qty, PerintahTombol::lokasi_stok},
        {Qt::Key_F5, biasa, PerintahTombol::tampil_ulang},
        {Qt::Key_F6, biasa, PerintahTombol::tidak_ada},
        {Qt::Key_F7, biasa, PerintahTombol::tawaran},
        {Qt::Key_F8, biasa, PerintahTombol::simpan},
        {Qt::Key_F9, biasa, PerintahTombol::tolak_tahan},
        {Qt::Key_F9, semua, PerintahTombol::tahan},
        {Qt::Key_F10, biasa, PerintahTombol::tidak_ada},
        {Qt::Key_F11, biasa, PerintahTombol::pelanggan},
        {Qt::Key_F12, biasa, PerintahTombol::tidak_ada},
        {Qt::Key_F12, semua, PerintahTombol::kas},
        {Qt::Key_Escape, biasa, PerintahTombol::keluar},
    };
    for (const Case &c : cases) EXPECT_EQ(perintah_tombol(c.key, c.k), c.perintah) << c.key;
}

TEST(TombolPenjualan, KeysEachColumnTakes) {
    BarisJual tetap;  // prices fixed
    BarisJual bebas;
    tetap.kode_barang = bebas.kode_barang = "T01";
    // These two flags open the price, discount and SUBTOTAL cells to typing.
    bebas.nol_price = bebas.nol_price_diskon = true;
    // Copied from bebas so that the flags stay set: the missing item code alone must be enough to
    // close the number columns.
    BarisJual kosong = bebas;  // a row whose line was removed: no item, the flags of its last one
    kosong.kode_barang.clear();
    struct Case {
        int kolom;
        const BarisJual *b;
        bool edit_qty, edit_qty_karyawan;
        JenisKetikan jenis;
        char ch;
        bool lolos;
    };
    using J = JenisKetikan;
    // Which characters pass depends on the column: + is accepted in DSC.%, where it joins chain
    // levels, but not in quantity or price. Without edit_qty not even Enter passes in the quantity
    // column; without edit_qty_karyawan Enter still does, but digits don't. On an empty row the
    // name column stays open, so that an item can be entered.
    const Case cases[] = {
        {k_nama, &tetap, true, true, J::karakter, 'x', true},
        {k_satuan, &bebas, true, true, J::karakter, '1', false},
        {k_satuan, &bebas, true, true, J::enter, 0, true},
        {k_qty, &tetap, false, true, J::enter, 0, false},  // no key at all without the right
        {k_qty, &tetap, true, false, J::karakter, '1', false},
        {k_qty, &tetap, true, false, J::enter, 0, true},
        {k_qty, &tetap, true, true, J::karakter, '1', true},
        {k_qty, &tetap, true, true, J::karakter, '+', false},
        {k_qty, &tetap, true, true, J::karakter, 'a', false},
        {k_harga, &tetap, true, true, J::karakter, '1', false},
        {k_harga, &bebas, true, true, J::karakter, '.', true},
        {k_harga, &bebas, true, true, J::karakter, '+', false},
        {k_dsc_persen, &bebas, true, true, J::karakter, '+', true},
        {k_dsc_rp, &tetap, true, true, J::backspace, 0, false},
        {k_subtotal, &bebas, true, true, J::backspace, 0, true},
        {k_expired, &bebas, true, true, J::karakter, '1', false},
        {k_nama, &kosong, true, true, J::karakter, '1', true},
        {k_qty, &kosong, true, true, J::karakter, '1', false},
        {k_qty, &kosong, true, true, J::backspace, 0, false},
        {k_qty, &kosong, true, true, J::enter, 0, true},
        {k_harga, &kosong, true, true, J::karakter, '5', false},
        {k_dsc_persen, &kosong, true, true, J::karakter, '+', false},
        {k_subtotal, &kosong, true, true, J::karakter, '9', false},
    };
    // For Enter and Backspace ch is 0, since the kind of key decides and not a character.
    for (const Case &c : cases)
        EXPECT_EQ(ketikan_lolos(c.kolom, c.jenis, QChar(c.ch), *c.b, c.edit_qty, c.edit_qty_karyawan), c.lolos)
            << c.kolom << " " << c.ch;
    EXPECT_EQ(teks_hint(true, k_nama), "Scan Barcode, atau ketik kode atau nama barang...!!!");
    EXPECT_EQ(teks_hint(true, k_qty), "Pilih stok (F5)");
    // With false as first argument the name column shows the general prompt instead of the
    // scanning hint.
    EXPECT_EQ(teks_hint(false, k_nama), "Press ENTER...!!!");
}
