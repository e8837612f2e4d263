/*
 * Composes a receipt as a list of text lines, laid out in fixed-width columns for the chosen
 * template name. susun_nota drives it: the header, one pass over the rows, then the totals and the
 * closing, all appending to the memo of one Penyusun. The row pass also adds up the quantity and
 * the line discounts that the totals print, so it has to run first. header, baris and total return
 * false for a name they have no branch for, and an invoice counterpart is then tried. An
 * unreadable amount throws, and susun_nota catches it per section or row, so a bad value costs
 * part of the receipt, not all of it.
 */
#include "pos/save/nota.h"

#include "base/number_format.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "base/date_formats.h"

#include "pos/save/nota_bantu.h"

#include <stdexcept>

using namespace nota_rinci;

namespace nota_rinci {

// Lays the fields out as one line, widening a number that is longer than its field at the cost of
// the others. Width only moves between fields, so their sum stays the same: a number of 12
// characters in a field of 10 needs 2, and a neighbour holding 4 characters in 6 gives exactly
// those 2. The fields are taken by value because their widths are changed here.
QString kolom(QVector<Kolom> f) {
    const int n = int(f.size());
    // The blanks a field can give up without losing a character; fixed text gives none. A number
    // widened earlier has no blanks left, so a later number cannot squeeze it again.
    auto bebas = [&](int i) {
        return f[i].jenis == Kolom::Tetap ? 0 : qMax(0, f[i].lebar - int(f[i].teks.size()));
    };
    for (int i = 0; i < n; ++i) {
        if (f[i].jenis != Kolom::Angka) continue;
        int perlu = int(f[i].teks.size()) - f[i].lebar;
        // The room comes from the blanks of the nearest fields, so the columns
        // further off stay where the header has them.
        for (int jarak = 1; perlu > 0 && jarak < n; ++jarak) {
            // At equal distance the left neighbour gives first, and the right one is asked only
            // for what is still needed.
            for (const int j : {i - jarak, i + jarak}) {
                if (j < 0 || j >= n) continue;
                const int ambil = qMin(perlu, bebas(j));
                f[j].lebar -= ambil;
                f[i].lebar += ambil;
                perlu -= ambil;
            }
        }
        // Then from the end of the longest text that may be cut.
        while (perlu > 0) {
            // The blanks of all fields are used up by now, so each step cuts one character. The
            // widest text is chosen anew every time, the first one on a tie, which spreads the
            // cuts once two texts have become equally wide.
            int pilih = -1;
            for (int j = 0; j < n; ++j)
                if (f[j].jenis == Kolom::Teks && f[j].lebar > 0 && (pilih < 0 || f[j].lebar > f[pilih].lebar))
                    pilih = j;
            // No text is left to cut: the number's field stays narrower than its text, and without
            // this stop the loop would not end.
            if (pilih < 0) break;
            --f[pilih].lebar;
            ++f[i].lebar;
            --perlu;
        }
    }
    QString out;
    for (const Kolom &k : f) {
        switch (k.jenis) {
        case Kolom::Tetap: out += k.teks; break;
        case Kolom::Teks: out += k.kanan ? R(k.teks, k.lebar) : L(k.teks, k.lebar); break;
        case Kolom::Utuh:
        case Kolom::Angka: out += k.kanan ? RA(k.teks, k.lebar) : LA(k.teks, k.lebar); break;
        }
    }
    return out;
}

// Throws instead of returning zero, so an unreadable amount cannot appear on paper as a real
// figure. Where the call stands decides how much is lost: lines added before it stay in the memo,
// the rest of that section is skipped.
Money NUM(const QString &text) {
    const auto v = parse_typed_amount(text);
    if (!v) throw NotaGagal("bukan angka: " + text.toStdString());
    return *v;
}

// Plain decimal text with the workstation's decimal separator.
QString TXT(Money m) {
    // to_sql writes a point whatever the workstation uses, so 2.5 becomes 2,5 where the decimal
    // separator is a comma.
    QString s = m.to_sql();
    return s.replace('.', number_separators().decimal);
}

// Divides to a Money, rounding halves away from zero. Both operands carry the scale and it would
// cancel out, so the numerator is multiplied by it once more; that product can pass 64 bits, hence
// the 128-bit type.
Money bagi(Money a, Money b) {
    if (b.units() == 0) throw NotaGagal("pembagian dengan nol");
    __int128 n = __int128(a.units()) * Money::kScale;
    const __int128 d = b.units();
    __int128 q = n / d, r = n % d;
    // Integer division cuts toward zero and the remainder takes the numerator's sign. For 7 / 2, q
    // is 3 and r is 1; twice 1 reaches 2, so q becomes 4. For -7 / 2 the same step turns -3 into
    // -4.
    if (r != 0 && 2 * (r < 0 ? -r : r) >= (d < 0 ? -d : d)) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return Money::from_units(int64_t(q));
}

// Reads a plain whole number with blanks around it allowed. Empty text, a fraction or a thousand
// separator throws.
int baca_bulat(const QString &text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) throw NotaGagal("bukan bilangan bulat");
    return n;
}

namespace {
// The date separator of the workstation's short date pattern ("/" by default).
QString pemisah_tanggal() {
    // Only the separator is taken from the pattern: yyyy-MM-dd lends its dash, while tanggal_teks
    // still writes day, month, year.
    for (const QChar c : date_formats().short_date)
        if (!c.isLetter()) return QString(c);
    return "/";
}
}  // namespace

QString tanggal_teks(const QDate &d, bool tahun_pendek) {
    const QString p = pemisah_tanggal();
    return d.toString(QString("dd") + p + "MM" + p + (tahun_pendek ? "yy" : "yyyy"));
}

// Without a customer name the address is left out too.
void Penyusun::pelanggan(int lebar) {
    if (in.nama_pelanggan.isEmpty()) return;
    add(L("Cust. " + in.nama_pelanggan, lebar));
    add(L(in.alamat_pelanggan, lebar));
}
// The text starts with a comma because Template 2 appends it to its number line; the layouts
// calling this method give it a line of its own.
void Penyusun::tempo() {
    if (!jatuh_tempo.isEmpty()) add(jatuh_tempo);
}

// Returns false for a name without a till layout.
bool Penyusun::header() {
    // Each branch keeps to its paper width, which its rows and rules share. In the first one, 5
    // characters of label, 17 of code and 10 of date make 32; SMALL has 5 + 13 + 10 = 28 and
    // MEDIUM 5 + 17 + 19 = 41. A changed width has to be balanced within its line.
    const QString &t = in.template_nota;
    if (is_standart1(t)) {
        add("NO : " + L(kode_cetak, 17) + R(tanggal(), 10));
        tempo();
        pelanggan(32);
        add(L("SPG : " + in.spg, 15) + R(jam(), 17));
        add(L("OPR : " + in.kasir, 32));
        if (in.trx_vcr) {
            add("Pembayaran via voucher");
            add("Sisa Saldo Voucher : " + F2(in.sisa_voucher));
        }
        if (in.panel_hutang_tampil) {
            // With 100000 owed before, a credit sale of 50000, a down payment of 10000 and 5000
            // already paid, the line shows 135000. A cash sale leaves it at 100000.
            Money saldo = NUM(in.total_piutang);
            // The sale adds what it still owes, as its open amount counts it.
            if (in.bayar.toUpper() != "CASH") saldo = saldo + NUM(in.grandtotal) - in.nilai_dp - in.dibayar;
            add("Saldo Hutang       : " + F2(saldo));
        }
        add(garis(32));
    } else if (t == "SMALL") {
        add("NO : " + L(kode_cetak, 13) + R(tanggal(), 10));
        tempo();
        pelanggan(28);
        if (!in.nomor_visa.isEmpty()) {
            add(L("Card Id  : " + in.nomor_visa, 28));
            add(L("Card Name: " + in.nama_visa, 28));
        }
        if (!in.nama_sales.isEmpty()) add(L("Sales    : " + in.nama_sales, 28));
        add(garis(28));
    } else if (t == "MEDIUM") {
        add("NO : " + L(kode_cetak, 17) + R(jam() + " " + tanggal(), 19));
        tempo();
        pelanggan(41);
        if (in.pembeli_member) {
            add("Point saat ini : " + point_setelah_penjualan());
        }
        add(garis(41));
    } else if (t == "STANDART (Template 2)") {
        add("No. Stk : " + L(kode_cetak, 13) + jatuh_tempo);
        add("Kasir   : " + L(in.kasir, 33));
        add("Nama Ang: " + L(in.nama_pelanggan + " / " + in.bayar, 33));
        add(garis(33));
    } else if (t == "STANDART (Template 3)") {
        add("Kasir: " + L(in.kasir, 8) + " " + tanggal() + " " + jam());
        add("No nota: " + kode_cetak);
        add(garis(40, '='));
    } else if (t == "STANDART (Template 4)" || t == "STANDART (Template 6)") {
        const bool empat = t == "STANDART (Template 4)";
        add("PEMBELI: " + L(in.nama_pelanggan, 42));
        add("KASIR  : " + L(in.kasir, 42));
        add("TGL    : " + tanggal());
        if (empat)
            add(L(spasi(9) + jam(), 24) + L("No." + kode_cetak, 18));
        else
            add(L(spasi(6) + jam(), 21) + L("No." + kode_cetak, 18));
        const int lebar = empat ? 42 : 39;
        add(garis(lebar, '='));
        add(empat ? "QTY Sat Nama barang       Harga      Jlh"
                  : "QTY Sat Nama barang                 Jlh");
        add(garis(lebar, '='));
    } else if (t == "STANDART (Template 5)") {
        add("NO : " + L(kode_cetak, 15) + R(tanggal() + " " + jam(), 22));
        add(garis(42));
    } else if (t == "STANDART (Template 7)") {
        add(garis(40, '='));
        add(L("Tgl   : " + tanggal(), 23) + L("Jam  : " + jam(), 17));
        add(L("Stroke: " + in.kode, 23) + L("Kasir: " + in.kasir, 17));
        add(garis(40, '='));
    } else if (t == "STANDART (Template 8)") {
        add(L(in.kasir + " " + in.kode, 20) + R(tanggal_teks(in.tanggal, true) + " " + jam(), 20));
        add(garis(40, '='));
    } else if (t == "CUSTOM") {
        // This layout needs two values from the server, so composing it runs a query. The customer
        // code goes through sql_value because it becomes part of the statement text.
        const QStringList v = tanya_server("select telp,nofax from pelanggan where kode=" +
                                           sql_value(in.kode_pelanggan));
        for (int i = 0; i < 6; ++i) add(QString());
        add(spasi(25) + in.nama_pelanggan + spasi(25) + nilai(v, 0));
        add(spasi(25) + in.nama_pelanggan + spasi(25) + nilai(v, 1));
        add(QString());
        add(QString());
    } else {
        return false;
    }
    return true;
}

// Lays out one row from the amounts susun_nota worked out: s is the row's subtotal, gross the
// price times the quantity, net the subtotal per unit. Most layouts print gross, so that a
// discount line below can explain the difference; Templates 7 and 8, MEDIUM and CUSTOM print the
// subtotal itself.
bool Penyusun::baris(const BarisNota &b, const Money &s, const Money &gross, const Money &net) {
    const QString &t = in.template_nota;
    const QString suffix = toko.satuan_di_nota ? " " + b.satuan : QString();
    if (is_standart1(t)) {
        add(L(b.nama, 32));
        add(kolom({T("  "), AL(b.qty + suffix, 6), T(" "), AR(b.harga, 10), T("   "), AR(F2(gross), 10)}));
    } else if (t == "STANDART (Template 2)") {
        add(L(b.kode_barang + " " + b.nama, 33));
        add(kolom({AL(b.qty + suffix, 7), T(" "), AR(b.harga, 8), T(" "), AR(F2(gross), 10)}));
    } else if (t == "STANDART (Template 3)") {
        add(kolom({TL(b.nama, 15), T(" "), AR(b.qty + b.satuan, 5), T(" "), AR(b.harga, 8), T(" "),
                   AR(F2(gross), 9)}));
    } else if (t == "STANDART (Template 4)") {
        add(kolom({AR(b.qty, 3), T(" "), TL(b.satuan, 3), T(" "), TL(b.nama, 17), T(" "),
                   AL(F2(NUM(b.harga)), 7), T(" "), AR(F2(gross), 8)}));
    } else if (t == "STANDART (Template 5)") {
        add(L(b.nama, 42));
        add(kolom({T(" **"), AL(b.qty + " " + b.satuan, 8), T(" x "), AR(b.harga, 13), T("  "),
                   AR(F2(gross), 13)}));
    } else if (t == "STANDART (Template 6)") {
        add(kolom({AR(b.qty, 3), T(" "), TL(b.satuan, 3), T(" "), TL(b.nama, 16), T("  "),
                   AR(F2(gross), 13)}));
    } else if (t == "STANDART (Template 7)") {
        add(kolom({AL(b.qty, 4), TL(b.nama, 24), AR(F2(s), 12)}));
    } else if (t == "STANDART (Template 8)") {
        add(kolom({TL(b.nama, 17), AL(b.qty, 3), AR(F2(net), 9), T(" :"), AR(F2(s), 9)}));
    } else if (t == "SMALL") {
        add(L(b.nama, 28));
        add(kolom({T(" **"), AL(b.qty, 4), T(" "), AR(b.harga, 9), T("  "), AR(F2(gross), 9)}));
    } else if (t == "MEDIUM") {
        // The quantity in front is kept whole; the name takes what is left.
        const QString depan = b.qty + suffix + " x ";
        // The quantity and the name share 21 characters. "2 PCS x " takes 8 and leaves 13 for the
        // name; a front part of 21 or more leaves none.
        const int lebar_depan = qMin(int(depan.size()), 21);
        add(kolom({AL(depan, lebar_depan), TL(b.nama, 21 - lebar_depan), AR(b.harga, 10), AR(b.subtotal, 10)}));
    } else if (t == "CUSTOM") {
        add(kolom({TL(QString::number(b.no), 3), T(" "), TL("xxx", 15), T(" "), TL(b.nama, 40), T(" "),
                   AL(" " + b.qty + " " + b.satuan, 10), T(" "), AR(b.harga, 11), T(" "), AR(F2(s), 10)}));
    } else {
        return false;
    }
    return true;
}

// Prints the discount text susun_nota prepared, below the row it belongs to. A layout without a
// branch here prints nothing.
void Penyusun::baris_diskon(const QString &disc, const BarisNota &b) {
    const QString &t = in.template_nota;
    if (is_standart1(t)) {
        add(" **DISC." + spasi(14) + RA(disc, 10));
    } else if (t == "STANDART (Template 2)" || t == "STANDART (Template 4)" ||
               t == "STANDART (Template 6)") {
        add("DISC : " + disc);
    } else if (t == "MEDIUM") {
        // The text may be an amount that already has its minus or a percentage without one:
        // "-2000" stays as it is, "10%" becomes "-10%".
        add("  **DISC." + spasi(18) + RA(disc.startsWith('-') ? disc : "-" + disc, 14));
    } else if (t == "STANDART (Template 8)") {
        // This layout shows the row's percentage whatever kind of discount text was passed in.
        add(R("DISKON", 29) + " :" + RA("(" + b.dsc_persen + "%)", 9));
    }
}

// Prints the shop's name block after its configured blank lines, and the feed at the end when
// asked. A count that is not a whole number throws: the first one before the name is added, the
// second one after it.
void Penyusun::toko_blok(bool spasi_akhir) {
    const int sebelum = baca_bulat(toko.spasi_sebelum_nama_toko);
    for (int i = 0; i < sebelum; ++i) add(QString());
    cetak_nama_toko(memo, toko);
    if (!spasi_akhir) return;
    const int akhir = baca_bulat(toko.spasi_akhir_nota);
    for (int i = 0; i < akhir; ++i) add(QString());
}

bool Penyusun::total() {
    const QString &t = in.template_nota;
    // All five amounts are read before a line is added, so one that cannot be read drops the whole
    // block, even in a layout that would not print it.
    const Money subtotal = NUM(in.subtotal), disc = NUM(in.jumlah_diskon),
                tax = NUM(in.jumlah_tax), ppn = NUM(in.ppn), grand = NUM(in.grandtotal);
    // This compares text, not a value: after the separators are stripped, exactly 0 hides the card
    // charge.
    const bool ada_kartu = strip_thousand_separators(in.jumlah_beban) != "0";
    const bool diskon_pajak = ada_diskon || ada_pajak;
    // Adds the discount on the sale to those collected row by row. With 5000 on the sale and a row
    // of 2 x 10000 sold for 18000, the saving is 7000.
    const Money saving = disc + total_diskon_baris;
    // Label and amount as one line: blanks in front, label right-aligned in its
    // field, amount right-aligned in its own.
    auto baris_label = [&](int depan, const QString &label, int lebar_label, Money m, int lebar) {
        // The three widths of a call add up to the paper width: 9 + 11 + 12 = 32 in the first
        // layout, 10 + 20 + 11 = 41 in MEDIUM.
        add(spasi(depan) + R(label, lebar_label) + RA(F2(m), lebar));
    };
    if (is_standart1(t)) {
        add(garis(32));
        const Money kontribusi = NUM(in.kontribusi_anggota);
        if (kontribusi > Money()) baris_label(0, "Kontribusi         : ", 20, kontribusi, 12);
        if (diskon_pajak) {
            baris_label(9, "Subtotal: ", 11, subtotal, 12);
            baris_label(9, "Disc.   : ", 11, disc, 12);
            if (tax > Money()) baris_label(9, "PPN.    : ", 11, ppn, 12);
        }
        if (ada_kartu) baris_label(9, "Card.   : ", 11, NUM(in.jumlah_beban), 12);
        // ITEM is the summed quantity and @ITEM below it the number of lines sold: three lines of
        // 2, 1 and 4 pieces give 7 and 3.
        add(kolom({T("ITEM :"), AR(TXT(total_qty), 3), UR("Total   : ", 11), AR(F2(grand), 12)}));
        add(kolom({T("@ITEM:"), AR(QString::number(in.hitungan_item), 3), UR("Bayar   : ", 11),
                   AR(F2(in.jumlah_bayar), 12)}));
        baris_label(9, "Kembali : ", 11, in.jumlah_kembali, 12);
        add(garis(32));
        if (in.pembeli_member) {
            add("Member : " + in.nama_pelanggan);
            add("Total Point : " + point_setelah_penjualan());
        }
        add(toko.footer_penjualan_toko);
        toko_blok(true);
    } else if (t == "STANDART (Template 2)") {
        add(garis(33));
        if (diskon_pajak) {
            add("Subtotal: " + F2(subtotal));
            add("Disc.   : " + F2(disc));
            if (tax > Money()) add("PPN.    : " + F2(ppn));
        }
        add("Total   : " + F2(grand));
        add("Bayar   : " + F2(in.jumlah_bayar));
        add(garis(33));
        add("Kembali : " + F2(in.jumlah_kembali));
        add(garis(33));
        add(toko.footer_penjualan_toko);
        add(QString());
        add("******** TERIMAKASIH *******");
    } else if (t == "STANDART (Template 3)") {
        add(garis(40));
        if (diskon_pajak) {
            baris_label(0, "Subtotal: ", 27, subtotal, 13);
            baris_label(0, "Disc.   : ", 27, disc, 13);
            if (tax > Money()) baris_label(0, "PPN     : ", 27, ppn, 13);
        }
        add(kolom({AL("ITEM : " + TXT(total_qty), 10), UR("TOTAL   : ", 17), AR(F2(grand), 13)}));
        baris_label(0, "TUNAI   : ", 27, in.jumlah_bayar, 13);
        baris_label(0, "KEMBALI : ", 27, in.jumlah_kembali, 13);
        add(garis(40));
        add(toko.footer_penjualan_toko);
    } else if (t == "STANDART (Template 4)") {
        add(garis(42));
        if (diskon_pajak) {
            add("                     Subtotal:" + RA(F2(subtotal), 12));
            add("                        Disc :" + RA(F2(disc), 12));
            if (tax > Money()) add("                         PPN :" + RA(F2(ppn), 12));
        }
        add("        Total Qty      Total :" + RA(F2(grand), 12));
        add("        " + LA(TXT(total_qty), 9) + "      Bayar :" + RA(F2(in.jumlah_bayar), 12));
        add(spasi(32) + garis(10));
        add("                     Kembali :" + RA(F2(in.jumlah_kembali), 12));
        add(toko.footer_penjualan_toko);
        toko_blok(false);
    } else if (t == "STANDART (Template 5)") {
        add(garis(42));
        if (diskon_pajak) {
            baris_label(0, "Subtotal: ", 30, subtotal, 12);
            baris_label(0, "Disc.   : ", 30, disc, 12);
            if (tax > Money()) baris_label(0, "PPN.    : ", 30, ppn, 12);
        }
        if (ada_kartu) baris_label(0, "Card.   : ", 30, NUM(in.jumlah_beban), 12);
        baris_label(0, "Total   : ", 30, grand, 12);
        baris_label(0, "Bayar   : ", 30, in.jumlah_bayar, 12);
        baris_label(0, "Kmbl    : ", 30, in.jumlah_kembali, 12);
        add(garis(42));
        add(toko.footer_penjualan_toko);
        toko_blok(true);
    } else if (t == "STANDART (Template 6)") {
        add(garis(39));
        add("     Total Qty      Total :" + RA(F2(grand), 12));
        add("     " + LA(TXT(total_qty), 9) + "      Bayar :" + RA(F2(in.jumlah_bayar), 12));
        add(spasi(29) + garis(10));
        add("                   Kembali:" + RA(F2(in.jumlah_kembali), 12));
        add(toko.footer_penjualan_toko);
        add(spasi(17) + garis(23, '='));
        add("Terima Kasih                            ");
        add(spasi(40));
        add("Dibuat Oleh,                   Penerima,");
        for (int i = 0; i < 3; ++i) add(spasi(40));
        add("(          )                   (       )");
        add("                                Customer");
        toko_blok(false);
    } else if (t == "STANDART (Template 7)") {
        add(QString());
        baris_label(0, "Total   : ", 29, grand, 11);
        baris_label(0, "Tunai   : ", 29, in.jumlah_bayar, 11);
        baris_label(0, "Kembali : ", 29, in.jumlah_kembali, 11);
        add(garis(40));
        add(toko.footer_penjualan_toko);
        add(garis(40));
        toko_blok(true);
    } else if (t == "STANDART (Template 8)") {
        const QString kiri = spasi(17);
        add(kiri + garis(23));
        add(kiri + LA("HARGA JUAL:" + RA(F2(grand), 12), 23));
        add(kiri + garis(23));
        add(kiri + LA("TUNAI     :" + RA(F2(in.jumlah_bayar), 12), 23));
        if (saving > Money()) add(kiri + LA("ANDA HEMAT:" + RA(F2(saving), 12), 23));
        add(kiri + LA("KEMBALI   :" + RA(F2(in.jumlah_kembali), 12), 23));
        add(spasi(10) + garis(30));
        if (ppn > Money()) {
            add(LA("+PPN :DPP = " + F2(NUM(in.dpp)) + " PPN (" + F2(ppn) + ")", 40));
            add(spasi(10) + garis(30));
        }
        add(toko.footer_penjualan_toko);
    } else if (t == "SMALL") {
        add(garis(28));
        // The contribution is read only when the sale has one, so its text cannot stop the totals
        // otherwise.
        if (in.ada_kontribusi_anggota) {
            const Money kontribusi = NUM(in.kontribusi_anggota);
            if (kontribusi > Money()) baris_label(4, "Kontribusi : ", 13, kontribusi, 11);
        }
        if (saving > Money()) baris_label(4, "Anda Hemat : ", 13, saving, 11);
        if (ada_kartu) baris_label(7, "Card.   : ", 10, NUM(in.jumlah_beban), 11);
        add(kolom({T("QTY:"), AR(TXT(total_qty), 3), UR("Total   : ", 10), AR(F2(grand), 11)}));
        add(R(in.kasir, 7) + R("Bayar   : ", 10) + RA(F2(in.jumlah_bayar), 11));
        add(R(jam(), 8) + R("Kmbl   : ", 9) + RA(F2(in.jumlah_kembali), 11));
        add(garis(28));
        add(toko.footer_penjualan_toko);
        toko_blok(true);
    } else if (t == "MEDIUM") {
        add(garis(41));
        // Only a discount brings up the subtotal here; a sale with tax alone goes straight to its
        // total.
        if (ada_diskon) {
            baris_label(10, "Subtotal: ", 20, subtotal, 11);
            baris_label(10, "Disc.   : ", 20, disc, 11);
        }
        if (ada_kartu) baris_label(10, "Card.   : ", 20, NUM(in.jumlah_beban), 11);
        add(kolom({T("ITEM : "), AL(TXT(total_qty), 3), UR("Total   : ", 20), AR(F2(grand), 11)}));
        add(L(in.kasir, 10) + R("Bayar   : ", 20) + RA(F2(in.jumlah_bayar), 11));
        baris_label(10, "Kembali : ", 20, in.jumlah_kembali, 11);
        add(garis(41));
        add(toko.footer_penjualan_toko);
        toko_blok(true);
    } else {
        return false;
    }
    return true;
}

}  // namespace nota_rinci

// The layout branches compare these names letter by letter, so a spelling changed here must be
// changed there too. The list is built on the first call, and the reference stays valid
// afterwards.
const QStringList &daftar_template_nota() {
    static const QStringList names = {
        "SMALL", "STANDART (Template 1)", "STANDART (Template 2)", "STANDART (Template 3)",
        "STANDART (Template 4)", "STANDART (Template 5)", "STANDART (Template 6)",
        "STANDART (Template 7)", "STANDART (Template 8)", "MEDIUM", "BIG",
        "FAKTUR (INK PRINTER)", "FAKTUR (INK PRINTER A4)", "FAKTUR", "FAKTUR2", "FAKTUR3",
        "FAKTUR4", "FAKTUR5", "FAKTUR6", "FAKTUR6(TANPA PIUTANG BLM BAYAR)", "FAKTUR7",
        "FAKTUR8", "FAKTUR9", "FAKTUR10", "FAKTUR11", "FAKTUR12", "FAKTUR13", "FAKTUR14",
        "FAKTUR15", "FAKTUR16", "FAKTUR17", "SURAT JALAN", "SURAT JALAN2", "SURAT JALAN3",
        "SURAT JALAN4", "PRINTER TINTA", "NOTA ANDROID"};
    return names;
}

QString NotaToko::npwp_kurung() const {
    return npwp_toko.isEmpty() ? QString() : "(NPWP : " + npwp_toko + ")";
}

QString NotaToko::npwp_label() const {
    return npwp_toko.isEmpty() ? QString() : "NPWP " + npwp_toko;
}

// With number printing switched off the code is empty, while the labels in front of it are still
// printed.
QString kode_nota_cetak(const NotaInput &in, const NotaToko &toko) {
    return toko.cetak_nomor_nota ? in.kode : QString();
}

// Text that is no whole number and a term of 0 both give an empty result, which the callers take
// as no due date. A term of 30 gives the date 30 days after the sale's.
QString teks_jatuh_tempo(const NotaInput &in) {
    bool ok = false;
    const int hari = strip_thousand_separators(in.hari_tempo).toInt(&ok);
    if (!ok || hari == 0) return QString();
    return ", Tgl Tempo : " + tanggal_teks(in.tanggal.addDays(hari));
}

// The tax number's line is left out when there is none, but address and city are added even when
// empty, so the block has three or four lines.
void cetak_nama_toko(QStringList &memo, const NotaToko &toko) {
    memo << toko.nama_toko;
    if (!toko.npwp_label().isEmpty()) memo << toko.npwp_label();
    memo << toko.alamat_toko << toko.kota_toko;
}

// The voucher test comes first, so a voucher sale counts as cash whatever its term. A term that
// matches neither name falls through to the credit title.
QString judul_faktur(const NotaInput &in) {
    const QString bayar = in.bayar.toUpper();
    if (bayar == "CASH" || in.trx_vcr) return "FAKTUR PENJUALAN CASH";
    if (bayar == "TIMER ORDER") return "FAKTUR TIME ORDER";
    return "FAKTUR PENJUALAN KREDIT";
}

QString npwp_dalam_kurung(const NotaToko &toko) {
    return toko.npwp_toko.isEmpty() ? QString() : "(" + toko.npwp_kurung() + ")";
}

// A member's code is not shown, only the dash that separates it from what follows.
QString kode_pelanggan_strip(const NotaInput &in) {
    if (in.pembeli_member) return " - ";
    return in.kode_pelanggan.isEmpty() ? QString() : in.kode_pelanggan + " - ";
}

// Cuts the address every 34 characters, in the middle of a word if need be, and skips spaces at
// the start of a piece. An unbroken text of 40 gives pieces of 34 and 6 and then 14 empty ones, so
// a caller can index all 16. More than 16 pieces gives no value instead of a shortened address.
std::optional<QStringList> pecah_array(const QString &alamat) {
    QStringList potongan;
    QString kini;
    for (const QChar c : alamat) {
        if (kini.isEmpty() && c == ' ') continue;
        kini += c;
        if (kini.size() == 34) {
            potongan << kini;
            kini.clear();
        }
    }
    if (!kini.isEmpty()) potongan << kini;
    if (potongan.size() > 16) return std::nullopt;
    while (potongan.size() < 16) potongan << QString();
    return potongan;
}

// Points supplied with the sale win; the server is asked only when there are none.
QString Penyusun::point_member() const {
    if (in.point_member) return *in.point_member;
    return nilai(tanya_server("select point from member where id_kartu=" + sql_value(in.kode_pelanggan)), 0);
}

bool template_tanpa_tata_letak(const QString &template_nota) {
    static const QStringList tanpa = {"BIG", "FAKTUR (INK PRINTER)", "FAKTUR (INK PRINTER A4)", "PRINTER TINTA"};
    return tanpa.contains(template_nota);
}

QStringList susun_nota(const NotaInput &in, const NotaToko &toko, const TanyaServer &tanya) {
    // The initialiser is positional, so it has to follow the member order of Penyusun.
    Penyusun p{in, toko, tanya, {}, kode_nota_cetak(in, toko), teks_jatuh_tempo(in)};
    p.ada_diskon = in.ada_diskon;
    p.ada_pajak = in.ada_pajak;
    try {
        if (!p.header() && !p.header_faktur()) return {};
    } catch (const std::exception &) {
        // The header stops at the value it could not read; the lines stand.
    }
    for (const BarisNota &b : in.baris) {
        // Counted before anything is parsed, so a row that cannot be read still has its number.
        ++p.jumlah_item;
        try {
            const Money s = NUM(b.subtotal);
            const Money qty = NUM(b.qty);
            // A quantity of zero throws here, before a line of the row is added.
            const Money net = bagi(s, qty);
            const Money gross = NUM(b.harga).times(qty.to_sql());
            if (!p.baris(b, s, gross, net)) p.baris_faktur(b, s, gross, net);
            p.total_kotor += gross;
            if (strip_thousand_separators(b.dsc_rp) != "0") {
                p.total_diskon_baris += gross - s;
                // For 2 x 10000 sold at 18000 a buyer who is no member sees -2000. A member sees
                // the row's percentage instead, unless the discount type is the rupiah one.
                const QString disc = (!in.pembeli_member || b.tipe_disc_member == "DISKON RUPIAH")
                                         ? "-" + F2(gross - s)
                                         : b.dsc_persen + "%";
                p.baris_diskon(disc, b);
            }
        } catch (const std::exception &) {
            // This row's remaining lines are left out; the next row goes on.
        }
        // This stands outside the try block, so a row that failed above still adds its quantity if
        // that can be read. NUM would throw out of the whole function here, hence the parser that
        // returns no value.
        if (const auto q = parse_typed_amount(b.qty)) p.total_qty += *q;
    }
    try {
        p.isi_halaman();
        // The first of these that has a layout for the template prints the totals and the others
        // are not called. If one throws, penutup is skipped as well.
        if (!p.total_grup1() && !p.total()) p.total_faktur();
        p.penutup();
    } catch (const std::exception &) {
        // The rest of the receipt is left out; what stands is printed.
    }
    return p.memo;
}
