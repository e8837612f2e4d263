/*
 * Turns the texts in a sale's grid cells and amount fields into Money, works out lines and totals
 * with it, and writes results back as formatted text. A line is first filled by isi_baris_baru or
 * muat_baris_tersimpan, or priced through harga_baris and pasang_harga; hitung_baris then settles
 * its discount, SUBTOTAL and tax share. hitung_total reads those finished cells rather than
 * recomputing them, so lines must be reckoned before totals are taken. The discount driver decides
 * which of two linked fields is input and which is derived. Lookup helpers choose price columns
 * and unit levels, and the refusal checks return a message, or an empty string when there is
 * nothing to refuse.
 */
#include "pos/penjualan_model.h"

#include "base/number_format.h"

#include <QStringList>

namespace {

// As divisor it makes mul_div a plain product, as multiplier a plain quotient, so every operation
// shares one rounding path.
const Money kSatu = Money::from_int(1);

// a x b, a / b and a x b / c to four decimals, rounded once; a result outside the
// range of Money throws MoneyError instead of wrapping.
Money kali(Money a, Money b) { return Money::mul_div(a, b, kSatu); }
Money bagi(Money a, Money b) { return Money::mul_div(a, kSatu, b); }
// The divisor must not be zero; persen_dari and hitung_total test for that before calling.
Money kali_bagi(Money a, Money b, Money c) { return Money::mul_div(a, b, c); }

const Money kSeratus = Money::from_int(100);

// pct percent of base, to four decimals, rounded once.
Money potong(Money base, Money pct) { return Money::mul_div(base, pct, kSeratus); }

// One level of a chain as a percentage; nullopt when it is no number.
std::optional<Money> level_persen(const QString &level) {
    // baca_angka reads an empty text as 0, so a blank level has to be caught here. "10++5"
    // therefore stops after the 10, whereas diskon_tingkat2 skips the blank and goes on to the 5.
    if (level.trimmed().isEmpty()) return std::nullopt;
    return baca_angka(level);
}

}  // namespace

QStringList judul_kolom_grid(bool tampil_kolom_expired) {
    QStringList t = {"NAMA BARANG", "SATUAN", "QTY", "HARGA", "DSC.%", "DSC.Rp", "SUBTOTAL"};
    if (tampil_kolom_expired) t << "EXPIRED";
    return t;
}

// Two more than judul_kolom_grid returns in either case, so the last two columns get no title from
// there.
int jumlah_kolom_grid(bool tampil_kolom_expired) { return tampil_kolom_expired ? 10 : 9; }

// An empty kode_barang is what makes ada_barang false, and hitung_baris and baris_minus then skip
// the row.
void BarisJual::kosongkan() {
    for (int c = 0; c <= 8; ++c) sel.t_[size_t(c)].clear();
    kode_barang.clear();
    satuan.clear();
    isi.clear();
    level_satuan = 1;
    hpp.clear();
    point.clear();
    point_m.clear();
    ket_detail.clear();
    jumlah_ppn.clear();
    komisi_spg = "False";
    komisi_sales.clear();
    stok_by_ukuran_warna = "False";
    ukuran.clear();
    warna.clear();
    kd_barang_paket.clear();
    tipe_disc_member.clear();
    jum_diskon_member.clear();
    tanda_diskon.clear();
    barang_tambahan = false;
    sudah_ppn = false;
    paket = false;
    tawaran.reset();
    // Typed and stored prices must go with the line: harga_baris hands both to the pricing, so
    // leftovers would reach the next item entered in this row.
    tangan = {};
    tersimpan.reset();
    harga_barang.reset();
    diskon_barang.clear();
}

// Clears rows 1 to 199; the title row and the spare row 200 are not touched. The tax rate text
// ptax and the cetak_piutang switch also survive for the next sale.
void Penjualan::kosongkan() {
    for (int r = 1; r < kJumlahBarisGrid; ++r) baris[size_t(r)].kosongkan();
    jumlah_baris = 1;
    baris_tersimpan = 0;
    pdiskon.clear();
    jumdiskon.clear();
    persen_beban.clear();
    // A charge left here could replace the computed one in hitung_total if the next sale had the
    // same percentage and base.
    beban_tersimpan.reset();
    kontribusi_anggota = "0";
    ada_kontribusi_anggota = false;
    ongkos_kirim.clear();
    piutang.clear();
    diterima = Money();
}

std::optional<Money> baca_angka(const QString &text) { return parse_typed_amount(text.trimmed()); }

QString tampil(Money m) { return format_float("#,###.##", m); }

QString teks_desimal(Money m) {
    QString s = m.to_sql();
    if (pemisah_desimal_koma()) s.replace('.', ',');
    return s;
}

Money kali_angka(Money a, Money b) { return kali(a, b); }

// For example, 25 of 200 gives 25 x 100 / 200 = 12.5.
Money persen_dari(Money part, Money whole) {
    if (whole.units() == 0) return Money();
    // One step: part x 100 on its own may pass what money holds while the share does not.
    return kali_bagi(part, kSeratus, whole);
}

// The kind must match in exact upper case here, while kolom_harga_grup ignores case.
std::optional<KolomHarga> kolom_harga_untuk(const QString &jenis) {
    if (jenis == "PENJUALAN TOKO") return KolomHarga{"harga_toko", "diskon_toko"};
    if (jenis == "PENJUALAN PARTAI") return KolomHarga{"harga_partai", "diskon_partai"};
    if (jenis == "PENJUALAN CABANG") return KolomHarga{"harga_cabang", "diskon_cabang"};
    if (jenis == "PENJUALAN LAIN") return KolomHarga{"harga_lain", "diskon_lain"};
    return std::nullopt;
}

QString kolom_harga_grup(const QString &jenis, int level) {
    if (level < 1 || level > 3) return {};
    const QString k = jenis.toUpper();
    if (k == "PENJUALAN TOKO") return "hrg_toko_" + QString::number(level);
    if (k == "PENJUALAN PARTAI") return "hrg_partai_" + QString::number(level);
    return {};
}

QString kolom_harga_level(const QString &kolom_harga, int level) {
    if (level < 1 || level > 3) return {};
    return level == 1 ? kolom_harga : kolom_harga + QString::number(level);
}

namespace {
// Compares as numbers when both texts parse, so different spellings of one amount match; otherwise
// the trimmed texts must be identical.
bool isi_sama(const QString &a, const QString &b) {
    const std::optional<Money> x = baca_angka(a), y = baca_angka(b);
    return x && y ? *x == *y : a.trimmed() == b.trimmed();
}
}  // namespace

// With units PCS/1, BOX/10 and BOX/12, "box" holding 12 gives 3 by the exact pass, "BOX" holding
// 24 falls to the name pass and gives 2, and an unknown name gives 0. Lists shorter than three
// entries are allowed.
int level_satuan(const QString &satuan, const QString &isi, const QStringList &nama_satuan,
                 const QStringList &isi_satuan) {
    const auto nama_sama = [&](int i) {
        return i < nama_satuan.size() && !nama_satuan[i].trimmed().isEmpty() &&
               nama_satuan[i].compare(satuan, Qt::CaseInsensitive) == 0;
    };
    for (int i = 0; i < 3; ++i)
        if (nama_sama(i) && i < isi_satuan.size() && isi_sama(isi_satuan[i], isi)) return i + 1;
    for (int i = 0; i < 3; ++i)
        if (nama_sama(i)) return i + 1;
    return 0;
}

// Level 1 is the fallback, so only 2 and 3 are tested. A level is taken when its own name, content
// and price all equal those in the first unit's columns.
int level_satuan_hasil_cari(const std::function<QString(const QString &)> &nilai, const QString &kolom_harga) {
    for (int level = 2; level <= 3; ++level) {
        const QString n = QString::number(level);
        const QString nama = nilai("satuan" + n);
        if (nama.trimmed().isEmpty() || nama.compare(nilai("satuan"), Qt::CaseInsensitive) != 0) continue;
        if (!isi_sama(nilai("isi" + n), nilai("isi"))) continue;
        // Without a price column the name and content decide alone.
        if (!kolom_harga.isEmpty() && !isi_sama(nilai(kolom_harga + n), nilai(kolom_harga))) continue;
        return level;
    }
    return 1;
}

// Use the outputs only on true: without a star qty may still hold collected digits and kode is
// unchanged. Only the first star splits, so "3*A*B" gives "3" and "A*B", and "*ABC" gives an empty
// quantity.
bool pisah_qty_kode(const QString &text, QString &kode, QString &qty) {
    if (text.size() < 2) return false;
    qty.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '*') {
            kode = text.mid(i + 1);
            return true;
        }
        // isDigit also accepts digits of other scripts; the limit keeps ASCII ones only.
        if (c.isDigit() && c.unicode() < 128) qty += c;
        else if (c == ',' || c == '.') qty += c;
    }
    return false;
}

// "10+5" on 100,000 leaves 90,000, then 85,500, so the discount is 14,500. With "10" on 33.33 the
// remainder 29.997 becomes 30.00 and the discount 3.33, which add up to 33.33 again.
HasilDiskonBaris diskon_tingkat(const QString &persen, Money gross) {
    if (persen.trimmed().isEmpty()) return {gross, std::nullopt};
    Money sisa = gross;
    for (const QString &level : persen.split('+')) {
        const std::optional<Money> p = level_persen(level);
        // Levels before the unreadable one still count, and this remainder is not taken to the
        // cent.
        if (!p) return {sisa, std::nullopt};
        sisa = sisa - potong(sisa, *p);
    }
    // A chain that takes nothing off, such as "0", returns a discount of zero, not an absent one.
    if (sisa == gross) return {gross, Money()};
    // The discount in whole cents, as the row stores it: a half cent goes to no one twice.
    const Money diskon = (gross - sisa.rounded(2)).rounded(2);
    return {gross - diskon, diskon};
}

// Unlike diskon_tingkat this returns the amount taken off, unrounded to the cent; hitung_total
// does that rounding.
Money diskon_tingkat2(const QString &persen, Money subtotal) {
    Money sisa = subtotal;
    QString level;
    int levels = 0;
    auto terapkan = [&](const QString &l) {
        // Blank levels are passed over and not counted, so "10@@5" equals "10+5".
        if (l.trimmed().isEmpty()) return true;
        const std::optional<Money> p = baca_angka(l);
        if (!p) return false;
        sisa = sisa - potong(sisa, *p);
        // Bounds the chain: the 200th level is still applied, then the loop stops.
        return ++levels < 200;
    };
    for (QChar c : persen) {
        if (c == '+' || c == '@') {
            if (!terapkan(level)) return subtotal - sisa;
            level.clear();
        } else {
            level += c;
        }
    }
    terapkan(level);  // the text after the last separator is the last level
    return subtotal - sisa;
}

// The sale's pemicu_diskon must already be the one meant for this line, since it selects which
// discount cell is read and which is overwritten.
bool hitung_baris(BarisJual &b, const Penjualan &p) {
    if (!b.ada_barang()) return true;
    // A quantity of "-" counts as zero, not as an unreadable cell. All inputs are parsed before
    // the first cell is written, which is what leaves the row unchanged on false.
    std::optional<Money> qty = b.sel[k_qty].trimmed() == "-" ? Money() : baca_angka(b.sel[k_qty]);
    const std::optional<Money> harga = baca_angka(b.sel[k_harga]);
    if (!qty || !harga) return false;
    const Money gross = kali(*qty, *harga);
    if (p.pemicu_diskon == "2") {
        const std::optional<Money> disc = baca_angka(b.sel[k_dsc_rp]);
        if (!disc) return false;
        // No percentage can be derived from a zero gross, so the cell is emptied. Otherwise a
        // discount of 25 on 200 gives 12.5.
        b.sel.t_[k_dsc_persen] = gross.units() == 0 ? QString() : format_float("##.##", persen_dari(*disc, gross));
        b.sel.t_[k_subtotal] = tampil(gross - *disc);
    } else {
        const HasilDiskonBaris d = diskon_tingkat(b.sel[k_dsc_persen], gross);
        b.sel.t_[k_subtotal] = tampil(d.subtotal);
        b.sel.t_[k_dsc_rp] = d.diskon_rp ? tampil(*d.diskon_rp) : QString();
    }
    // The satuan field wins over the cell, so a changed unit must be set in the field as well or
    // it is lost here.
    b.sel.t_[k_satuan] = b.satuan;
    // Takes the tax out of a price that includes it: 11,000 / 1.1 = 10,000, so the share is 1,000.
    // It is taken on the gross before discount; hitung_total removes the discount's part through
    // potongan_pajak.
    if (p.harga_termasuk_pajak && p.pajak_berlaku && b.sudah_ppn)
        b.jumlah_ppn = tampil(gross - bagi(gross, Money::parse_or_zero("1.1")));
    else
        b.jumlah_ppn.clear();
    return true;
}

// 1.5 percent of 100,050 is 1,500.75, charged as 1,501. An unreadable percentage gives no charge.
Money hitung_beban_kartu(const QString &persen_beban, Money dasar) {
    const std::optional<Money> p = baca_angka(persen_beban);
    if (!p || p->units() == 0) return Money();
    return potong(dasar, *p).rounded(0);
}

// Tax-inclusive example, one taxable line of 11,000 with 1,100 off: jual_kena_pajak is 10,000,
// potongan_pajak 1,000, dpp 9,000 and ppn 900, which together make the line's SUBTOTAL of 9,900.
TotalPenjualan hitung_total(const Penjualan &p) {
    TotalPenjualan t;
    Money b_kena, f_kena, c_kena;
    for (int r = 1; r < kJumlahBarisGrid; ++r) {
        const BarisJual &l = p.baris[size_t(r)];
        if (!l.sel[k_subtotal].isEmpty()) t.subtotal += baca_angka(l.sel[k_subtotal]).value_or(Money());
        // A row without a quantity still adds its SUBTOTAL but enters neither the quantity nor the
        // tax figures. A "-" row is counted among the tax rows with quantity zero.
        if (l.sel[k_qty].isEmpty()) continue;
        const bool strip = l.sel[k_qty].trimmed() == "-";
        const Money qty = strip ? Money() : baca_angka(l.sel[k_qty]).value_or(Money());
        if (!strip) t.total_qty += qty;
        if (l.sudah_ppn && p.pajak_berlaku) {
            const Money harga = baca_angka(l.sel[k_harga]).value_or(Money());
            // jumlah_ppn is empty when prices exclude tax, so the full gross is added then.
            b_kena += kali(qty, harga) - baca_angka(l.jumlah_ppn).value_or(Money());
            f_kena += baca_angka(l.sel[k_subtotal]).value_or(Money());
            c_kena += baca_angka(l.sel[k_dsc_rp]).value_or(Money());
            ++t.baris_kena_pajak;
        } else {
            ++t.baris_tidak_kena_pajak;
        }
    }

    // The sale discount: the governing field is read, the other derived from it.
    if (p.pemicu_diskon_global == "2") {
        const std::optional<Money> d = baca_angka(p.jumdiskon);
        // On this return only the subtotal, quantity and row counts are filled, so callers must
        // look at kesalahan before using the rest.
        if (!d) {
            t.kesalahan = p.jumdiskon;
            return t;
        }
        t.diskon = *d;
        t.pdiskon = t.subtotal.units() == 0 ? QString("0") : tampil(persen_dari(*d, t.subtotal));
    } else {
        // In whole cents, what is left rounded as a line's is: the amount the sale stores
        // gives the same total when the sale is reopened.
        t.diskon = t.subtotal - (t.subtotal - diskon_tingkat2(p.pdiskon, t.subtotal)).rounded(2);
        t.pdiskon = p.pdiskon;
    }

    // With tax inside the prices the rate is fixed to match the 1.1 divisor, and ptax is not read,
    // so a bad text there cannot stop the sale.
    if (p.harga_termasuk_pajak) {
        t.rate = Money::from_int(10);
    } else {
        const std::optional<Money> r = baca_angka(p.ptax);
        if (!r) {
            t.kesalahan = p.ptax;
            return t;
        }
        t.rate = *r;
    }
    t.jual_kena_pajak = b_kena;
    // The taxable lines' share of the sale discount, whatever form it was typed in.
    const Money share = t.subtotal.units() == 0 ? Money() : kali_bagi(f_kena, t.diskon, t.subtotal);
    // If taxable lines make 60,000 of a 100,000 subtotal, a sale discount of 10,000 puts 6,000 on
    // them. Tax-inclusive discounts are divided by 1.1 to stand on the same net basis as
    // jual_kena_pajak.
    t.potongan_pajak = p.harga_termasuk_pajak ? bagi(share + c_kena, Money::parse_or_zero("1.1")) : share + c_kena;
    t.dpp = t.jual_kena_pajak - t.potongan_pajak;
    t.ppn = potong(t.dpp, t.rate);
    t.ppn_terpisah = !p.harga_termasuk_pajak;

    Money kontribusi;
    if (p.ada_kontribusi_anggota) kontribusi = baca_angka(p.kontribusi_anggota).value_or(Money());
    // Tax already inside the prices is not added again.
    t.dasar_beban = t.subtotal - t.diskon + (t.ppn_terpisah ? t.ppn : Money()) + kontribusi;
    t.beban = hitung_beban_kartu(p.persen_beban, t.dasar_beban);
    // The stored charge replaces the computed one only while percentage and base both match
    // exactly; a computed charge of zero stays zero.
    if (const auto &s = p.beban_tersimpan; s && s->berlaku && t.beban.units() != 0 && baca_angka(p.persen_beban) == s->persen &&
                                           t.dasar_beban == s->dasar)
        t.beban = s->jumlah;
    t.grandtotal = t.dasar_beban + t.beban;
    // Shipping joins after the card charge, so no charge is taken on it.
    t.total_setelah_ongkir = t.grandtotal + baca_angka(p.ongkos_kirim).value_or(Money());
    // For example, 100,000 due less 40,000 received plus 25,000 receivables gives 85,000. When not
    // printed, the value stays absent rather than zero.
    if (p.cetak_piutang) t.total_semua = t.grandtotal - p.diterima + baca_angka(p.piutang).value_or(Money());
    return t;
}

// A discount equal to the subtotal passes.
QString diskon_melebihi_subtotal(const TotalPenjualan &t, const QString &teks) {
    // No discount exceeds nothing: a reopened sale whose stored lines come below zero
    // without one is saved again as it stands.
    return t.diskon > Money() && t.diskon > t.subtotal ? "Diskon melebihi subtotal : " + teks : QString();
}

// Reads the SUBTOTAL cell, so the line must have been through hitung_baris. Two at 5,000 with
// 12,000 off give -2,000, and the message shows 10,000 - (-2,000) = 12,000.
QString baris_minus(const BarisJual &b) {
    if (!b.ada_barang()) return {};
    const std::optional<Money> subtotal = baca_angka(b.sel[k_subtotal]);
    if (!subtotal || *subtotal >= Money()) return {};
    const Money qty = b.sel[k_qty].trimmed() == "-" ? Money() : baca_angka(b.sel[k_qty]).value_or(Money());
    const Money harga = baca_angka(b.sel[k_harga]).value_or(Money());
    const Money dsc_rp = baca_angka(b.sel[k_dsc_rp]).value_or(Money());
    // Changing the quantity, price or DSC.Rp ends the exemption.
    if (const auto &s = b.tersimpan; s && s->qty == qty && s->harga == harga && s->dsc_rp == dsc_rp) return {};
    const Money gross = kali(qty, harga);
    return "Diskon " + b.sel[k_nama] + " melebihi harga x qty\rDiskon Rp " + tampil(gross - *subtotal) +
           ", harga x qty Rp " + tampil(gross);
}

QString baris_minus(const Penjualan &p) {
    for (int r = 1; r < kJumlahBarisGrid; ++r)
        if (QString tolak = baris_minus(p.baris[size_t(r)]); !tolak.isEmpty()) return tolak;
    return {};
}

// A typed percentage and a typed rupiah discount exclude each other, so the last one typed wins; a
// typed price stands beside either. Unreadable amounts are recorded as zero, while the percentage
// stays text because it may be a chain.
void catat_ketikan(BarisJual &b, int kolom, const QString &text) {
    if (kolom == k_harga) {
        b.tangan.harga = baca_angka(text).value_or(Money());
    } else if (kolom == k_dsc_persen) {
        b.tangan.dsc_persen = text;
        b.tangan.dsc_rp.reset();
    } else if (kolom == k_dsc_rp) {
        b.tangan.dsc_rp =
            DiskonRupiahTangan{baca_angka(text).value_or(Money()), baca_angka(b.sel[k_qty]).value_or(Money()), {}};
        b.tangan.dsc_persen.reset();
    }
}

// Only gathers the line's state and passes it to the overload that decides the price; the line is
// not changed. Today's prices are passed on as a callback, not fetched here.
HargaBaris harga_baris(const BarisJual &b, const QString &pembeli, const std::function<NilaiHariIni()> &hari_ini) {
    const KeadaanBaris k{baca_angka(b.sel[k_qty]).value_or(Money()), b.satuan, pembeli};
    std::optional<TawaranDiambil> bonus;
    // A bonus line's offer: as taken with F7, or as its reopened line was stored.
    if (b.barang_tambahan)
        bonus = b.tersimpan ? TawaranDiambil{b.tersimpan->harga, b.tersimpan->dsc_persen}
                            : TawaranDiambil{b.harga, b.diskon_tambahan.units() == 0 ? QString("0")
                                                                                     : b.diskon_tambahan.to_sql()};
    return harga_baris(k, b.tersimpan, b.tangan, bonus, hari_ini);
}

// SUBTOTAL is still the old one afterwards: put the returned driver into the sale, then run
// hitung_baris. Without a rupiah discount the DSC.Rp cell keeps its old text until that
// recomputation.
QString pasang_harga(BarisJual &b, const HargaBaris &h) {
    b.sel.t_[k_harga] = tampil(h.harga);
    b.sel.t_[k_dsc_persen] = h.dsc_persen;
    if (h.dsc_rp) b.sel.t_[k_dsc_rp] = tampil(*h.dsc_rp);
    return h.pemicu_diskon();
}

void ketik_di_baris(BarisJual &b, int kolom, const QString &text) {
    // A column outside the ten cells is ignored instead of indexing past the array.
    if (kolom < 0 || kolom >= int(b.sel.t_.size())) return;
    // Recorded before the cell changes, so a throw leaves the line as it was; a DSC.Rp
    // keeps the quantity the line shows.
    if (kolom == k_harga || kolom == k_dsc_persen || kolom == k_dsc_rp) catat_ketikan(b, kolom, text);
    b.sel.t_[size_t(kolom)] = text;
}

// Text that is no number stays as typed, and DSC.% is not among the columns reformatted.
void rapikan_sel(BarisJual &b, int kolom) {
    if (kolom != k_harga && kolom != k_dsc_rp && kolom != k_subtotal) return;
    if (const std::optional<Money> m = baca_angka(b.sel.t_[size_t(kolom)])) b.sel.t_[size_t(kolom)] = tampil(*m);
}

// SUBTOTAL starts at the price of one unit: three at 5,000 show 5,000 until hitung_baris makes it
// 15,000. Only cells are written, so the caller must set the satuan field too.
void isi_baris_baru(BarisJual &b, const QString &nama, const QString &satuan, const QString &qty, const QString &harga,
                    const QString &diskon) {
    const QString harga_tampil = tampil(baca_angka(harga).value_or(Money()));
    b.sel.t_[k_nama] = nama;
    b.sel.t_[k_satuan] = satuan;
    b.sel.t_[k_qty] = tampil(baca_angka(qty).value_or(Money()));
    b.sel.t_[k_harga] = harga_tampil;
    const QString d = strip_thousand_separators(diskon);
    b.sel.t_[k_dsc_persen] = d == "0" || d == "0.00" ? QString() : diskon;
    b.sel.t_[k_subtotal] = harga_tampil;
}

// Nothing is reckoned here: the stored SUBTOTAL is shown as it was, and quantity and DSC.% are
// taken over as text.
void muat_baris_tersimpan(BarisJual &b, const QString &nama, const QString &satuan, const QString &qty,
                          const QString &harga, const QString &diskon, const QString &diskon_rupiah,
                          const QString &subtotal) {
    const auto uang = [](const QString &t) { return Money::parse_or_zero(strip_thousand_separators(t)); };
    b.sel.t_[k_nama] = nama;
    b.sel.t_[k_satuan] = satuan;
    b.sel.t_[k_qty] = qty;
    b.sel.t_[k_harga] = tampil(uang(harga));
    b.sel.t_[k_dsc_persen] = diskon;
    b.sel.t_[k_dsc_rp] = tampil(uang(diskon_rupiah));
    b.sel.t_[k_subtotal] = tampil(uang(subtotal));
}

// The list is built once, on the first call, and the reference stays valid afterwards. It is kept
// by hand in the order of the enum, so a new step must be added in both places.
const QList<LangkahKasir> &daftar_langkah_kasir() {
    static const QList<LangkahKasir> daftar = {
        LangkahKasir::qty,      LangkahKasir::satuan,     LangkahKasir::pindai, LangkahKasir::lokasi,
        LangkahKasir::ukuran_warna, LangkahKasir::pembeli, LangkahKasir::tawaran, LangkahKasir::harga,
        LangkahKasir::dsc_persen, LangkahKasir::dsc_rp,   LangkahKasir::subtotal, LangkahKasir::hapus,
        LangkahKasir::buka_lagi,
    };
    return daftar;
}
