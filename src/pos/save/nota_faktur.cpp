// Invoices, delivery notes and the android note: header, item lines, page filling,
// totals and closing lines on wide paper. The till receipts are in nota.cpp.
#include "base/sql_quote.h"
#include "pos/save/nota_bantu.h"

namespace nota_rinci {

namespace {

// Built once for the 79-column layouts; the 40- and 61-column ones make their own rule of the
// matching length.
const QString kGaris79 = QString(79, '=');
const QString kTandaTangan = "============================";  // right-aligned in 79
// Five pairs of brackets that fill 79 columns exactly, 51 characters of brackets and inner blanks
// plus four gaps of 7. kJabatan is spaced to stand beneath them, with nothing under the first
// pair, so change the two strings together.
const QString kKurung =
    "(          )       (         )       (        )       (       )       (       )";
const QString kJabatan =
    "                     AM / GM         Bag. Gudang        Sopir          Customer";

// Names that share one header frame and one totals block. header_faktur and total_grup1 both ask
// here, so a name added to the list gets both at once, but it still needs its own branch in
// baris_faktur, and in isi_halaman and penutup if it wants filler rows or closing lines.
bool grup1(const QString &t) {
    static const QStringList names = {"FAKTUR",   "FAKTUR6",  "FAKTUR6(TANPA PIUTANG BLM BAYAR)",
                                      "FAKTUR12", "FAKTUR13", "FAKTUR14",
                                      "FAKTUR15", "FAKTUR16", "SURAT JALAN3"};
    return names.contains(t);
}

// The whole rupiah of an amount, as the "##0" picture rounds it.
int64_t bulat(Money m) { return m.rounded(0).units() / Money::kScale; }

// The amount in capitalised words ending in " Rupiah".
QString kata(Money m) { return amount_in_words(bulat(m)); }
// The same through the "###" picture, which leaves no digit for a zero: a zero total
// cannot be read back and ends the totals.
QString kata3(Money m) {
    // The test is made on the rounded amount, so 0.40 counts as zero as well. kata lets a zero
    // through; the layouts that call kata3 stop at the line that needs the words, and what they
    // added before it stays in memo.
    const int64_t n = bulat(m);
    if (n == 0) throw NotaGagal("jumlah nol tanpa angka");
    return amount_in_words(n);
}

// Words cut into pieces of at most lebar characters at blanks; a word longer than
// the field is split where it must.
QStringList pecah_kata(QString teks, int lebar) {
    QStringList out;
    while (teks.size() > lebar) {
        // The search starts at index lebar, one past the last character that fits, so a piece may
        // fill its field exactly. "Dua Ratus Ribu" in 9 finds the blank at index 9 and gives "Dua
        // Ratus", then "Ribu".
        int i = int(teks.lastIndexOf(' ', lebar));
        // Covers no blank at all (-1) and a blank at the very start (0); cutting at 0 would give
        // an empty piece and leave the text as long as it was.
        if (i <= 0) i = lebar;
        out << teks.left(i);
        teks = teks.mid(i);
        // The blanks at the cut are dropped, so the next piece starts with a letter and its full
        // width is free for words.
        int j = 0;
        while (j < teks.size() && teks[j] == ' ') ++j;
        teks = teks.mid(j);
    }
    out << teks;
    return out;
}

}  // namespace

// The amount stands beside the first piece, and further pieces follow below it, so long words make
// the receipt longer by a line each. The words go in as Utuh: a wide amount may take the blanks
// behind them but none of their letters.
void Penyusun::kata_dan(const QString &kata_kata, int lebar, std::initializer_list<Kolom> sisa) {
    const QStringList potong = pecah_kata(kata_kata, lebar);
    // Fields for kolom: the first piece of words, then whatever label and amount the caller
    // passes. The caller's widths and lebar have to add up to the paper's width, as in 57 + 10 +
    // 12 = 79.
    QVector<Kolom> f{UL(potong[0], lebar)};
    f += QVector<Kolom>(sisa);
    add(kolom(f));
    for (int i = 1; i < potong.size(); ++i) add(potong[i]);
}

// Picks the layout by template name and appends straight to memo, so a NotaGagal thrown midway
// leaves the lines already added. The text fields here go through L and R, which cut at the field
// width, while shop addresses and cities are often added whole because they may hold line breaks
// of their own.
bool Penyusun::header_faktur() {
    const QString &t = in.template_nota;
    const bool cabang = in.jenis_penjualan == "PENJUALAN CABANG";
    const QString nama_toko = trim_receipt_text(toko.nama_toko, false);
    const QString tgl = tanggal();
    const QString kps = kode_pelanggan_strip(in);
    const QString judul = judul_faktur(in);
    // The due date reads the term as a whole number; one that cannot be read ends
    // the header at the line that needs it.
    auto jatuh_tempo_tgl = [&] {
        // Worked out on call and not up front, so a layout that prints no due date is not stopped
        // by an unreadable term. A term of 7 on 28 January gives 4 February; the default "0" gives
        // the sale's own date.
        return tanggal_teks(in.tanggal.addDays(baca_bulat(strip_thousand_separators(in.hari_tempo))));
    };
    // Whatever the name, this branch adds nine entries: three for the shop, three for date, staff
    // and customer, then a rule, the column titles and a rule. Keep that count when changing one
    // variant, so the item rows start at the same height.
    if (grup1(t)) {
        const bool f12 = t == "FAKTUR12", f13 = t == "FAKTUR13";
        if (f12) {
            // FAKTUR12 puts its title at column 46 and underlines it on the next line, then adds
            // an empty entry to match the three shop lines of the other names.
            add(L(nama_toko + toko.npwp_kurung(), 45) + L("FAKTUR PENJUALAN", 25));
            add(L(trim_receipt_text(toko.alamat_toko, true), 45) + L("================", 16));
            add(QString());
        } else {
            add(L(nama_toko + toko.npwp_kurung(), 54) + R(judul, 25));
            add(trim_receipt_text(toko.alamat_toko, false));
            add(trim_receipt_text(toko.kota_toko, true));
        }
        if (f13) {
            add(spasi(40) + L("     Tanggal    : " + tgl, 39));
            add(L("Sales  : " + in.nama_sales, 40) + L("     Customer   : " + in.nama_pelanggan, 39));
            add(L("Faktur : " + in.kode, 40) + L("     No. HP     : " + in.telp_pelanggan, 39));
        } else if (f12) {
            // A left block of 45 and a right block of 34 make 79. The customer's code, name and
            // address stand under each other in the right block, and an address past 34 characters
            // is cut.
            add(L("Tanggal : " + tgl + jatuh_tempo, 45) + L(kps, 34));
            add(L("Kasir : " + in.kasir + ", SALES :" + in.nama_sales, 45) + L(in.nama_pelanggan, 34));
            add(L("No. " + kode_cetak, 45) + L(in.alamat_pelanggan, 34));
        } else {
            add(L("Tanggal : " + tgl + jatuh_tempo, 68) + R("Kepada Yth, ", 11));
            // Code and name share one field of 39, joined by a slash. The name comes last, so it
            // is the name that gives way when the two are too long.
            add(L("Kasir : " + in.kasir + ", SALES :" + in.nama_sales, 40) +
                R(kps + "/" + in.nama_pelanggan, 39));
            add(L("No. " + kode_cetak, 24) + R(in.alamat_pelanggan, 55));
        }
        add(kGaris79);
        // The titles must stand over the fields baris_faktur prints. The plain row is 3 + 2 + 40 +
        // 1 + 10 + 1 + 11 + 1 + 10 = 79; with a purchase price the 40 of the name is shared out as
        // 29 for the name, 1 for the colon and 10 for the price. The last else serves the two
        // FAKTUR6 names.
        if (t == "FAKTUR" || f12 || f13)
            add(cabang ? "No.: Kode/Nama Produk             :HARGA BELI:    QTY   :    HARGA  :    JUMLAH"
                       : "No.: Kode/Nama Produk                        :    QTY   :    HARGA  :    JUMLAH");
        else if (t == "FAKTUR14")
            add("No.: Banyaknya    : Kode/Nama Produk                    :    HARGA  :    JUMLAH");
        else if (t == "FAKTUR15")
            add("No.: Kode/Nama Produk               :   KET     :   QTY :    HARGA  :    JUMLAH");
        else if (t == "SURAT JALAN3")
            add("No.: Kode/Nama Produk                          :   SATUAN  :   KET     :   QTY ");
        else if (t == "FAKTUR16")
            add("No.: Kode/Nama Produk             :HRG. BELI :    QTY   :    HARGA  :    JUMLAH");
        else
            add("No.: Kode/Nama Produk               :    QTY   :    HARGA  : DISKON :    JUMLAH");
        add(kGaris79);
    } else if (t == "FAKTUR2" || t == "FAKTUR8") {
        // The two layouts differ in their item columns and in the cashier line, where FAKTUR2 also
        // names the salesperson. Name and address are right-aligned so that they end at column 79
        // under "Kepada Yth,".
        add(L(toko.nama_toko + toko.npwp_kurung(), 54) + R(judul, 25));
        add(toko.alamat_toko);
        add(L("Tanggal : " + tgl + jatuh_tempo, 68) + R("Kepada Yth,", 11));
        if (t == "FAKTUR2")
            add(L("Kasir   : " + in.kasir + ", Sales : " + in.nama_sales, 40) + R(in.nama_pelanggan, 39));
        else
            add(L("Kasir   : " + in.kasir, 40) + R(in.nama_pelanggan, 39));
        // The label takes 10 of the 28 columns, which leaves 18 for the receipt number before it
        // is cut.
        add(L("No. Trx : " + kode_cetak, 28) + R(in.alamat_pelanggan, 51));
        add(kGaris79);
        add(t == "FAKTUR2"
                ? "No.:    QTY   : Kode/Nama Barang              :   DISC  :    HARGA  :    JUMLAH"
                : "No.:    QTY   : Kode/Nama Barang                        :    HARGA  :    JUMLAH");
        add(kGaris79);
    } else if (t == "FAKTUR3") {
        add(L(toko.nama_toko + toko.npwp_kurung(), 54) + R(judul, 25));
        add(toko.alamat_toko);
        add(toko.kota_toko);
        add(L("Tanggal : " + tgl, 68) + R("Kepada Yth,", 11));
        add(L("Kasir   : " + in.kasir, 40) + R(in.nama_pelanggan, 39));
        add(L("No. Trx : " + kode_cetak, 28) + R(in.alamat_pelanggan, 51));
        add(kGaris79);
        // Put together from the same widths as the item row, 8 + 3 + 45 + 1 + 11 + 1 + 10 = 79, so
        // a change to one has to be made in the other.
        add(L("QTY SAT", 8) + " : " + L("Kode/Nama Barang", 45) + ":" + L("   HARGA   ", 11) + ":" +
            L("SUBTOTAL", 10));
        add(kGaris79);
    } else if (t == "FAKTUR4") {
        add(L(toko.nama_toko + "(" + toko.npwp_kurung() + ")", 54) + R(judul, 25));
        add(toko.alamat_toko);
        add(toko.kota_toko);
        add(L("Tanggal : " + tgl + jatuh_tempo, 68) + R("Kepada Yth,", 11));
        add(L("Kasir   : " + in.kasir, 40) + R(in.nama_pelanggan, 39));
        add(L("No. " + kode_cetak, 28) + R(in.alamat_pelanggan, 51));
        add(kGaris79);
        add("No.: Kode/Nama Produk               :   QTY   :   HARGA   : DISKON :     JUMLAH");
        add(kGaris79);
    } else if (t == "FAKTUR5" || t == "FAKTUR10") {
        const bool f5 = t == "FAKTUR5";
        // 63 columns that are used only when the shop name is wanted; the 16 beside them hold the
        // title on FAKTUR5, or city and date on FAKTUR10.
        const QString kiri = L(toko.nama_toko + npwp_dalam_kurung(toko), 63);
        // Without the shop name the title moves to the right edge and two empty lines take the
        // place of address and city, so the header keeps its three entries and what follows does
        // not move up.
        if (!toko.cetak_nama_toko) {
            add(spasi(54) + R(judul, 25));
            add(QString());
            add(QString());
        } else {
            add(kiri + R(f5 ? QString("FAKTUR PENJUALAN") : toko.kota_toko + ", " + tgl, 16));
            add(toko.alamat_toko);
            add(f5 ? toko.kota_toko : L(toko.kota_toko, 68) + L("Kepada Yth,", 11));
        }
        if (f5) {
            add(L("Tanggal : " + tgl + jatuh_tempo, 68) + R("Kepada Yth,", 11));
            add(L("Kasir   : " + in.kasir, 40) + R(in.nama_pelanggan, 39));
        } else {
            // The pick-up date is the sale's date plus the term. It is read here even when
            // jatuh_tempo is empty, so for this layout a term that cannot be read ends the header
            // at this line.
            add(L("Tanggal Pengambilan : " + jatuh_tempo_tgl(), 68) + R(in.nama_pelanggan, 11));
            add(spasi(28) + R(in.alamat_pelanggan, 51));
        }
        add(L("No. " + kode_cetak, 28) + R(f5 ? in.alamat_pelanggan : in.telp_pelanggan, 51));
        add(kGaris79);
        add("No.: Kode/Nama Produk            :  QTY   :   HARGA   :  DISKON    :     JUMLAH");
        add(kGaris79);
    } else if (t == "FAKTUR7" || t == "NOTA ANDROID") {
        // One frame for two layouts: FAKTUR7 shows the prepared number kode_cetak and the shop's
        // tax numbers, the android note shows the sale's raw code and gives date and cashier a
        // full line each.
        const bool f7 = t == "FAKTUR7";
        add(L(toko.nama_toko, 48) +
            (f7 ? L("No. Faktur: " + kode_cetak, 31) : R("No. Faktur: " + in.kode, 31)));
        add(toko.alamat_toko + toko.kota_toko);
        if (f7) {
            add(L("NPWP  : " + toko.npwp_toko, 48) + L("Tanggal   : " + tgl, 31));
            add(L("NPPKP : " + toko.nonppkp_toko, 48) + L("Kasir     : " + in.kasir, 31));
        } else {
            add(L("Tanggal   : " + tgl, 79));
            add(L("Kasir     : " + in.kasir, 79));
        }
        add("Kepada Yth---------------------FAKTUR PENJUALAN--------------------------------");
        if (f7) {
            // A tax number in full ("NPWP      : " and its 20 characters take 32).
            add(L("Nama  : " + in.nama_pelanggan, 48) + LA("NPWP      : " + in.nonpwp_pelanggan, 31));
            // An empty jatuh_tempo leaves the field blank and the term unread; the conditional
            // keeps the date from being worked out for a sale that shows no due date.
            const QString tempo_sd = jatuh_tempo.isEmpty() ? QString() : "Tempo s/d : " + jatuh_tempo_tgl();
            add(L("Alamat: " + in.alamat_pelanggan, 48) + L(tempo_sd, 31));
        } else {
            const QString tempo_sd = jatuh_tempo.isEmpty() ? QString() : "Tempo s/d : " + jatuh_tempo_tgl();
            add(L("Nama  : " + in.nama_pelanggan, 48) + R(tempo_sd, 31));
            add(L("Alamat: " + in.alamat_pelanggan, 79));
        }
        add(kGaris79);
        add("No.: Kode/Nama Produk              :   QTY   :   HARGA   : DISKON :      JUMLAH");
        add(kGaris79);
    } else if (t == "FAKTUR9") {
        // A narrower layout of 61 columns: 3 + 1 + 7 + 1 + 23 + 1 + 11 + 1 + 13. The customer's
        // name and address are right-aligned to that edge.
        add(toko.nama_toko);
        add(toko.alamat_toko);
        add(R("Kepada Yth : " + in.nama_pelanggan, 61));
        add(R(in.alamat_pelanggan, 61));
        add(QString(61, '='));
        add("NO.:  QTY  : NAMA BARANG           :    HARGA  :       JUMLAH");
        add(QString(61, '='));
    } else if (t == "FAKTUR11") {
        // The pieces are cut afresh from this sale's address: a shorter address never
        // shows pieces of the one before.
        const auto potong = pecah_array(in.alamat_pelanggan);
        // Thrown before the first line is added, so an address that needs more than 16 pieces
        // leaves this receipt without a header. Past this point the list holds 16 entries, empty
        // where the address ran out, and reading entries 0 to 2 needs no test.
        if (!potong) throw NotaGagal("alamat terlalu panjang");
        add(L(toko.nama_toko, 44) + L("Kepada Yth.", 35));
        add(toko.alamat_toko);
        add(L(toko.kota_toko, 24) + L("FAKTUR PENJUALAN", 20) + L(in.nama_pelanggan, 35));
        // Pieces hold at most 34 characters, so each fits its field of 35 whole. Three of them are
        // printed, which shows up to 102 characters of the address.
        add(spasi(44) + L(potong->at(0), 35));
        add(L("NO. FAKTUR : " + in.kode, 44) + L(potong->at(1), 35));
        add(L("TANGGAL    : " + tgl, 44) + L(potong->at(2), 35));
        add(L("PEMBAYARAN : " + in.bayar, 44) + L(in.telp_pelanggan, 35));
        // The due date is worked out before the line is added. An unreadable term therefore stops
        // the header here, with the seven lines above already in memo.
        add(L("OPERATOR   : " + in.kasir + "   JTH TEMPO " + jatuh_tempo_tgl(), 44) +
            L(in.kota_pelanggan, 35));
        add(kGaris79);
        add("NAMA BARANG                    : MEREK      :  QTY  :     HARGA  :      JUMLAH ");
        add(kGaris79);
    } else if (t == "FAKTUR17" || t == "SURAT JALAN4") {
        // The pieces themselves are not used, as this 40-column header prints no address; what
        // counts is that an address too long to cut ends the header before its first line.
        if (!pecah_array(in.alamat_pelanggan)) throw NotaGagal("alamat terlalu panjang");
        add(L(toko.nama_toko, 19) + L("FAKTUR PENJUALAN CASH", 21));
        add(toko.alamat_toko);
        add("Tanggal : " + tgl + "         Kepada Yth,");
        add("Kasir : " + QString(" ") + ", SALES : " + L(in.nama_sales, 21));
        add("No. " + in.kode);
        add(QString(40, '='));
        // Titles for rows of 40 columns: 3 + 2 + 23 + 1 + 4 + 1 + 6 on the delivery note and 7 + 2
        // + 20 + 1 + 10 on the invoice.
        add(t == "SURAT JALAN4" ? "No.: Kode/Nama Produk       :QTY :SATUAN"
                                : "QTY    : Kode/Nama Produk    :    JUMLAH");
        add(QString(40, '='));
    } else if (t == "SURAT JALAN") {
        add(L(toko.nama_toko + toko.npwp_kurung(), 63) + R("SURAT JALAN", 16));
        add(toko.alamat_toko);
        add(toko.kota_toko);
        add(L("Tanggal : " + tgl + jatuh_tempo, 68) + R("Kepada Yth,", 11));
        add(L("Kasir : " + in.kasir + ", SALES :" + in.nama_sales, 40) + R(in.nama_pelanggan, 39));
        add(L("No. " + kode_cetak, 18) + R(in.alamat_pelanggan, 61));
        add(kGaris79);
        // Delivery notes show quantity and unit but no prices, so the name gets 56 columns here.
        add("No.: Kode/Nama Produk                                           QTY :    SATUAN");
        add(kGaris79);
    } else if (t == "SURAT JALAN2") {
        add(center_text("SURAT JALAN", 79, " "));
        add(QString());
        add(L(toko.nama_toko + toko.npwp_kurung(), 52) + R("Kepada yth,", 27));
        add(spasi(52) + R(in.nama_pelanggan, 27));
        add(spasi(52) + R(in.alamat_pelanggan, 28));
        add(L("Tanggal : " + tgl + jatuh_tempo, 68));
        add(L("Kasir : " + in.kasir, 40));
        add(L("No. " + kode_cetak, 18));
        add(kGaris79);
        add(L("         QTY : SATUAN     : KODE/NAMA PRODUK", 79));
        add(kGaris79);
    } else {
        // No branch matched, so memo is still as it was and the caller can tell an unknown name
        // from an empty header.
        return false;
    }
    return true;
}

// Adds one line for one grid row. The running figures are not touched here: jumlah_item, total_qty
// and total_kotor, which the page filling and the totals read, must be kept up by the caller.
// Texts such as the name are cut to their field, while AL and AR fields widen and take the room
// from blanks elsewhere on the line. The gross value has no name because no layout here prints it.
bool Penyusun::baris_faktur(const BarisNota &b, const Money &s, const Money &, const Money &net) {
    const QString &t = in.template_nota;
    const bool cabang = in.jenis_penjualan == "PENJUALAN CABANG";
    const QString no = QString::number(b.no);
    // The leading blank sets the quantity off from the colon before it. A quantity of 12345 KARTON
    // makes 13 characters in a field of 10, and kolom finds the missing 3 among the line's blanks
    // so that it stays 79 wide.
    const QString qu = " " + b.qty + " " + b.satuan;  // (" " + QTY + " " + UNIT)
    const QString q_u = b.qty + " " + b.satuan;       // (QTY + " " + UNIT)
    const QString s2 = F2(s);
    if ((t == "FAKTUR" || t == "FAKTUR13") && cabang) {
        // A sale to a branch shows the item's code before its name, and its purchase price in a
        // column of its own.
        add(kolom({TL(no, 3), T(": "), TL(b.kode_barang + "/" + b.nama, 29), T(":"), AR(b.hpp, 10), T(":"),
                   AL(qu, 10), T(":"), AR(b.harga, 11), T(":"), AR(s2, 10)}));
    } else if (t == "FAKTUR" || t == "FAKTUR13") {
        add(kolom({TL(no, 3), T(": "), TL(b.nama, 40), T(":"), AL(qu, 10), T(":"), AR(b.harga, 11), T(":"),
                   AR(s2, 10)}));
    } else if (t == "FAKTUR2") {
        add(kolom({TL(no, 3), T(": "), AL(qu, 9), T(": "), TL(b.nama, 30), T(":"), AR(b.dsc_rp, 9), T(":"),
                   AR(b.harga, 11), T(":"), AR(s2, 10)}));
    } else if (t == "FAKTUR3") {
        // The price column holds the net value with up to three decimals, not the grid's price
        // text, so it has to be formatted here.
        add(kolom({AL(q_u, 8), T(" : "), TL(b.nama, 45), T(":"), AR(F3(net), 11), T(":"), AR(s2, 10)}));
    } else if (t == "FAKTUR4") {
        add(kolom({TL(no, 3), T(": "), TL(b.nama, 31), T(":"), AL(qu, 9), T(":"), AR(b.harga, 11), T(":"),
                   AR(b.dsc_persen, 8), T(":"), AR(s2, 11)}));
    } else if (t == "FAKTUR5" || t == "FAKTUR10") {
        // Percentage and rupiah discount stand in fields of 4 and 7 with a colon between, 12
        // columns together under the single title DISKON.
        add(kolom({TL(no, 3), T(": "), TL(b.nama, 28), T(":"), AL(q_u, 8), T(":"), AR(b.harga, 11), T(":"),
                   AR(b.dsc_persen, 4), T(":"), AR(b.dsc_rp, 7), T(":"), AR(s2, 11)}));
    } else if (t == "FAKTUR6" || t == "FAKTUR6(TANPA PIUTANG BLM BAYAR)") {
        add(kolom({TL(no, 3), T(": "), TL(b.nama, 31), T(":"), AL(qu, 10), T(":"), AR(b.harga, 11), T(":"),
                   AR(b.dsc_rp, 8), T(":"), AR(s2, 10)}));
    } else if (t == "FAKTUR7" || t == "NOTA ANDROID") {
        // The same columns; the android note shows the discount in rupiah.
        add(kolom({TL(no, 3), T(": "), TL(b.nama, 30), T(":"), AL(qu, 9), T(":"), AR(b.harga, 11), T(":"),
                   AR(t == "FAKTUR7" ? b.dsc_persen : b.dsc_rp, 8), T(":"), AR(s2, 12)}));
    } else if (t == "FAKTUR8") {
        add(kolom({TL(no, 3), T(": "), AL(qu, 9), T(": "), TL(b.nama, 40), T(":"), AR(b.harga, 11), T(":"),
                   AR(s2, 10)}));
    } else if (t == "FAKTUR9") {
        add(kolom({TL(no, 3), T(":"), AL(b.qty, 7), T(":"), TL(b.nama, 23), T(":"), AR(b.harga, 11), T(":"),
                   AR(s2, 13)}));
    } else if (t == "FAKTUR11") {
        // Quantity and unit are joined without a blank to suit a field of 5, as in "12PCS". The
        // closing blank brings the line to 79.
        add(kolom({TL(b.nama, 31), T(": "), TL(b.merk, 11), T(": "), AR(b.qty + b.satuan, 5), T(" :"),
                   AR(b.harga, 11), T(" :"), AR(s2, 12), T(" ")}));
    } else if (t == "FAKTUR12") {
        add(kolom({TL(no, 3), T(": "), TL(b.kode_barang + " - " + b.nama, 40), T(":"), AL(qu, 10), T(":"),
                   AR(b.harga, 11), T(":"), AR(s2, 10)}));
    } else if (t == "FAKTUR14") {
        // The quantity also in the item's base unit, which only the server knows.
        const QString satuan_dasar =
            nilai(tanya_server("select satuan from barang where kode=" + sql_value(b.kode_barang)), 0);
        // How many base units one sold unit holds. Two DUS of 12 PCS print as "2 DUS/24 PCS"; when
        // the factor is 1 both halves would say the same, so the base quantity stands alone.
        const Money isi = NUM(b.isi);
        // With no reply from the server satuan_dasar is empty, and the converted quantity is
        // printed without a unit.
        const QString dasar = TXT(NUM(b.qty).times(isi.to_sql())) + " " + satuan_dasar;
        const QString qty14 = isi == Money::from_int(1) ? dasar : q_u + "/" + dasar;
        add(kolom({TL(no, 3), T(": "), AL(qty14, 13), T(": "), TL(b.nama, 36), T(":"), AR(F3(net), 11), T(":"),
                   AR(s2, 10)}));
    } else if (t == "FAKTUR15") {
        add(kolom({TL(no, 3), T(": "), TL(b.nama, 31), T(":"), TL(b.ket_detail, 11), T(":"), AL(b.qty, 7),
                   T(":"), AR(b.harga, 11), T(":"), AR(s2, 10)}));
    } else if (t == "FAKTUR16") {
        // B(11) keeps the empty HARGA column in its place, so the colons still line up with the
        // titles, and its blanks can be lent to a wide amount.
        add(kolom({TL(no, 3), T(": "), TL(b.nama, 29), T(":"), AR(b.harga, 10), T(":"), AL(qu, 10), T(":"),
                   B(11), T(":"), AR(s2, 10)}));
    } else if (t == "FAKTUR17") {
        add(kolom({AL(q_u, 7), T(": "), TL(b.nama, 20), T(":"), AR(s2, 10)}));
    } else if (t == "SURAT JALAN") {
        add(kolom({TL(no, 3), T(": "), TL(b.nama, 56), T(":"), AR(b.qty, 6), T(":"), UR(b.satuan, 10)}));
    } else if (t == "SURAT JALAN2") {
        // The quantity comes first and is right-aligned in 12; the name takes the 51 columns that
        // remain and is the text cut if it is too long.
        add(kolom({AR(b.qty, 12), T(" : "), UL(b.satuan, 10), T(" : "), TL(b.nama, 51)}));
    } else if (t == "SURAT JALAN3") {
        add(kolom({TL(no, 3), T(": "), TL(b.nama, 42), T(":"), UL(b.satuan, 11), T(":"), TL(b.ket_detail, 11),
                   T(":"), AR(b.qty, 7)}));
    } else if (t == "SURAT JALAN4") {
        add(kolom({TL(no, 3), T(": "), TL(b.nama, 23), T(":"), AL(b.qty, 4), T(":"), UR(b.satuan, 6)}));
    } else {
        return false;
    }
    return true;
}

// Adds empty rows, with the column colons drawn in, until the item area has its fixed height, so
// the totals of a short sale stand where those of a full page do. It reads jumlah_item and appends
// to memo, so it has to run after the last item row and before the totals.
void Penyusun::isi_halaman() {
    const QString &t = in.template_nota;
    const bool cabang = in.jenis_penjualan == "PENJUALAN CABANG";
    QString isi;
    // Tells "no filler for this name" apart from a filler that is an empty line, as FAKTUR11 has;
    // testing isi for emptiness would mix up the two.
    bool ada = true;
    // The colons must fall where baris_faktur puts them at its normal field widths. The last field
    // may be shorter than in the item row, since only blanks follow the last colon.
    if (t == "FAKTUR" || t == "FAKTUR12" || t == "FAKTUR13")
        isi = cabang ? spasi(3) + ": " + spasi(29) + ":" + spasi(10) + ":" + spasi(10) + ":" + spasi(11) + ":" + spasi(5)
                     : spasi(3) + ": " + spasi(40) + ":" + spasi(10) + ":" + spasi(11) + ":" + spasi(5);
    else if (t == "FAKTUR2")
        isi = spasi(3) + ": " + spasi(9) + ": " + spasi(30) + ":" + spasi(9) + ":" + spasi(11) + ":" + spasi(5);
    else if (t == "FAKTUR8")
        isi = spasi(3) + ": " + spasi(9) + ": " + spasi(40) + ":" + spasi(11) + ":" + spasi(5);
    else if (t == "FAKTUR3")
        isi = spasi(8) + " : " + spasi(45) + ":" + spasi(11) + ":" + spasi(5);
    else if (t == "SURAT JALAN")
        isi = spasi(3) + ": " + spasi(56) + ":" + spasi(6) + ":" + spasi(10);
    else if (t == "SURAT JALAN2")
        isi = "             :            :                                                    ";
    else if (t == "FAKTUR4")
        isi = spasi(3) + ": " + spasi(31) + ":" + spasi(9) + ":" + spasi(11) + ":" + spasi(8) + ":" + spasi(10);
    else if (t == "FAKTUR5" || t == "FAKTUR10")
        isi = spasi(3) + ": " + spasi(28) + ":" + spasi(8) + ":" + spasi(11) + ":" + spasi(4) + ":" + spasi(7) + ":" +
              spasi(11);
    else if (t == "FAKTUR6" || t == "FAKTUR6(TANPA PIUTANG BLM BAYAR)")
        isi = spasi(3) + ": " + spasi(31) + ":" + spasi(10) + ":" + spasi(11) + ":" + spasi(8) + ":" + spasi(5);
    else if (t == "FAKTUR7")
        isi = spasi(3) + ": " + spasi(30) + ":" + spasi(9) + ":" + spasi(11) + ":" + spasi(8) + ":" + spasi(11);
    else if (t == "FAKTUR9")
        isi = spasi(3) + ":" + spasi(7) + ":" + spasi(23) + ":" + spasi(11) + ":" + spasi(13);
    else if (t == "FAKTUR11")
        isi = QString();
    else if (t == "FAKTUR14")
        isi = "   :              :                                     :           :          ";
    else if (t == "FAKTUR15")
        isi = "   :                                :           :       :           :          ";
    else if (t == "SURAT JALAN3")
        isi = "   :                                           :           :           :       ";
    else if (t == "FAKTUR16")
        isi = "   :                              :          :          :           :          ";
    else if (t == "FAKTUR17")
        isi = "       :                     :          ";
    else if (t == "SURAT JALAN4")
        isi = "   :                        :    :      ";
    else
        ada = false;
    // The android note ends here: it has no branch above, so its totals follow directly after the
    // last item.
    if (!ada) return;
    // Three items leave 7 rows to add, or 4 on FAKTUR10. Twelve items give -2 and the loop adds
    // nothing, so a long sale simply runs past the fixed height.
    const int n = (t == "FAKTUR10" ? 7 : 10) - jumlah_item;
    for (int i = 0; i < n; ++i) add(isi);
}

// Totals for the names grup1 knows. Any other name returns false before a line is added, and
// total_faktur has branches for names outside that list, so the two do not overlap.
bool Penyusun::total_grup1() {
    const QString &t = in.template_nota;
    if (!grup1(t)) return false;
    const QString pct = strip_thousand_separators(in.persen_diskon);
    // FAKTUR12 prints its quantity, subtotal and discount lines even for a sale without discount.
    // The member itself is changed, so later steps see the flag as set.
    if (t == "FAKTUR12") ada_diskon = true;
    add(garis(79));
    if (ada_diskon) {
        if (t == "FAKTUR12")
            add(kolom({B(28), UR("QTY : " + TXT(total_qty), 20), UR("Subtotal.", 19), AR(in.subtotal, 12)}));
        // The form's text is read into Money and formatted again, so the amount appears in the
        // receipt's own picture however the form wrote it. The fields are 47 + 20 + 12 = 79.
        add(kolom({B(47), UR("Disc (" + pct + "%) Rp.", 20), AR(F2(NUM(in.jumlah_diskon)), 12)}));
    }
    if (ada_pajak) add(kolom({B(47), UR("PPN Rp.", 20), AR(F2(NUM(in.ppn)), 12)}));
    const Money grand = NUM(in.grandtotal);
    // FAKTUR13 leaves labelled gaps to be filled in by hand where the other names print the amount
    // in words. The left part is 57 wide in each case, so the closing amount stays in the same
    // columns.
    if (t == "FAKTUR13")
        add(kolom({UL("DP :          Adm :          Angsuran :          ", 57), UR("Total. ", 10),
                   AR(F2(grand), 12)}));
    else if (t == "SURAT JALAN3")
        kata_dan(kata(grand), 57, {UR("Total ", 10), AR(F2(total_qty), 12)});
    else
        kata_dan(kata(grand), 57, {UR("Jumlah Rp.", 10), AR(F2(grand), 12)});

    // These two names print the footers alone, without receivables, cash or change, whatever the
    // option says.
    const bool polos = t == "FAKTUR6(TANPA PIUTANG BLM BAYAR)" || t == "FAKTUR13";
    // The order of the tests matters: unpaid receivables, when asked for and shown on the form,
    // take the place of cash and change, and also come before the plain footers of FAKTUR15 and
    // SURAT JALAN3. Each branch adds two entries, so the signature lines keep their height.
    if (in.cetak_piutang_blm_bayar && in.panel_hutang_tampil && !polos) {
        // The longer label needs 30 columns, so the footer is cut at 37 here and not at 55 as
        // beside the cash line.
        add(kolom({TL(toko.footer_faktur, 37), UR("Piutang Blm Bayar Rp.", 30), AR(F2(NUM(in.total_piutang)), 12)}));
        add(kolom({TL(toko.footer_faktur2, 37), UR("Total Seharusnya Dibayar Rp.", 30),
                   AR(F2(NUM(in.total_semua)), 12)}));
    } else if (polos) {
        add(toko.footer_faktur);
        add(toko.footer_faktur2);
    } else if (t == "FAKTUR15" || t == "SURAT JALAN3") {
        add(L(toko.footer_faktur, 55));
        add(L(toko.footer_faktur2, 55));
    } else {
        add(kolom({TL(toko.footer_faktur, 55), UR("Tunai  Rp.", 12), AR(F2(in.jumlah_bayar), 12)}));
        add(kolom({TL(toko.footer_faktur2, 55), UR("Kembali  Rp.", 12), AR(F2(in.jumlah_kembali), 12)}));
    }

    // Two entries in each branch. The blank room for signing and the brackets beneath are not
    // added here but in penutup, for the names that have them.
    if (t == "FAKTUR13") {
        add(spasi(79));
        add("Penerima,                                                           Hormat Kami");
    } else if (t == "FAKTUR15") {
        add("              Penerima,         Gudang,        Hormat kami, ");
        add(QString());
    } else if (t == "SURAT JALAN3") {
        add("              Penerima,                        Hormat kami, ");
        add(QString());
    } else {
        add(R(kTandaTangan, 79));
        add("Dibuat Oleh,       Menyetujui,       Pemeriksa,       Pengirim,       Penerima,");
    }
    return true;
}

// Totals for the names outside grup1, one branch per layout. Amounts are read and words composed
// as the lines are built, so a value that cannot be read leaves the lines before it in memo.
bool Penyusun::total_faktur() {
    const QString &t = in.template_nota;
    const QString pct = strip_thousand_separators(in.persen_diskon);
    if (t == "FAKTUR2" || t == "FAKTUR8" || t == "NOTA ANDROID") {
        ada_diskon = true;
        const Money grand = NUM(in.grandtotal);
        add(garis(79));
        // The words start on the next line, under this label. They get 47 columns there and not
        // 57, because the discount label beside them takes 20.
        add(kolom({UL("Terbilang : ", 57), UR("Total Hrg.", 10), AR(F2(total_kotor), 12)}));
        // The discount shown is all that lies between the gross value and the total.
        kata_dan(kata(grand), 47, {UR("Disc (" + pct + "%) Rp.", 20), AR(F2(total_kotor - grand), 12)});
        if (ada_pajak) add(kolom({B(47), UR("PPN Rp.", 20), AR(F2(NUM(in.ppn)), 12)}));
        add(kolom({B(57), UR("Jumlah Rp.", 10), AR(F2(grand), 12)}));
        // Both branches add three entries and share the blank line after them. FAKTUR2 has a
        // signature rule and no cash or change; the other two names print the tender.
        if (t == "FAKTUR2") {
            add(kolom({TL(toko.footer_faktur, 57), TR("==========================", 22)}));
            add(L(toko.footer_faktur2, 57));
            add(QString());
        } else {
            add(kolom({TL(toko.footer_faktur, 57), UR("Tunai Rp.", 10), AR(F2(in.jumlah_bayar), 12)}));
            add(kolom({TL(toko.footer_faktur2, 55), UR("Kembali  Rp.", 12), AR(F2(in.jumlah_kembali), 12)}));
            add(L("Penerima,", 25) + L("Hormat Kami ", 25) + R("=============================", 29));
        }
        add(QString());
    } else if (t == "FAKTUR3") {
        add(garis(79));
        // Discount and tax lines appear only when the sale has them; for each one left out penutup
        // adds a blank line, so the receipt keeps its length.
        if (ada_diskon)
            add(kolom({B(47), UR("Disc (" + pct + "%) Rp.", 20), AR(F2(NUM(in.jumlah_diskon)), 12)}));
        if (ada_pajak) add(kolom({B(47), UR("PPN Rp.", 20), AR(F2(NUM(in.ppn)), 12)}));
        add(kolom({B(57), UR("Jumlah Rp.", 10), AR(F2(NUM(in.grandtotal)), 12)}));
        add(kolom({TL(toko.footer_faktur, 57), UR("Tunai  Rp.", 10), AR(F2(in.jumlah_bayar), 12)}));
        add(kolom({TL(toko.footer_faktur2, 55), UR("Kembali  Rp.", 12), AR(F2(in.jumlah_kembali), 12)}));
        add(R(kTandaTangan, 79));
        add(spasi(50));
    } else if (t == "FAKTUR17" || t == "SURAT JALAN4") {
        const Money grand = NUM(in.grandtotal);
        add(garis(40));
        if (t == "FAKTUR17")
            add(kolom({B(18), T("Jumlah Rp."), AR(F2(grand), 12)}));
        else
            add(kolom({B(16), UL("total QTY   ", 12), AR(F2(total_qty), 12)}));
        add(QString());
        // The customer's unpaid receivables, summed by the server. The lookup runs for both names,
        // though only the invoice prints the figure.
        const QStringList v = tanya_server("select sum(piutang) from penjualan where pelanggan=" +
                                           sql_value(in.kode_pelanggan) + " and lunas=" + sql_value("False"));
        // No reply, or a sum that cannot be read as an amount, counts as nothing owed, so a failed
        // lookup does not end the totals.
        const Money belum = parse_typed_amount(nilai(v, 0)).value_or(Money());
        if (t == "FAKTUR17") {
            // On the narrow note a label gives its last letters before an amount does.
            const Kolom seharusnya = TL("Total Seharusnya Dibayar Rp.", 28);
            // The arithmetic takes this sale as already part of the sum: 250,000 owed with a sale
            // of 100,000 prints 150,000 as unpaid and 250,000 as the total due. With nothing owed
            // it prints 0 and this sale's total.
            if (belum > Money()) {
                add(kolom({B(7), TL("Piutang Blm Bayar Rp.", 21), AR(F2(belum - grand), 12)}));
                add(kolom({seharusnya, AR(F2(belum), 12)}));
            } else {
                add("       Piutang Blm Bayar Rp." + R("0", 12));
                add(kolom({seharusnya, AR(F2(grand), 12)}));
            }
            add("                 =======================");
            add("Terima Kasih                            ");
            add(QString());
        } else {
            add("Terima Kasih                            ");
            add(QString());
            add("                 =======================");
        }
        add("Dibuat Oleh,                   Penerima,");
        for (int i = 0; i < 3; ++i) add(QString());
        add("(          )                   (       )");
        add("                                Customer");
    } else if (t == "FAKTUR4") {
        add(garis(79));
        if (ada_diskon)
            add(kolom({B(47), UR("Disc (" + pct + "%) Rp.", 20), AR(F2(NUM(in.jumlah_diskon)), 12)}));
        if (ada_pajak) add(kolom({B(47), UR("PPN Rp.", 20), AR(F2(NUM(in.ppn)), 12)}));
        const Money grand = NUM(in.grandtotal);
        // Goes to number_to_words directly and not through kata, so the wording comes from a
        // different function than on the other invoices.
        kata_dan(number_to_words(bulat(grand)), 57, {UR("Jumlah Rp.", 10), AR(F2(grand), 12)});
        add(L(toko.footer_faktur, 57));
        add(L(toko.footer_faktur2, 57));
        add(R("Penerima,", 20) + R("Gudang,", 20) + R("Hormat Kami,", 20));
        add(QString());
        add(QString());
    } else if (t == "FAKTUR5" || t == "FAKTUR10") {
        add(garis(79));
        ada_diskon = true;
        const Money grand = NUM(in.grandtotal);
        const QString words = kata(grand);
        // The words run on from the discount line to the total line.
        const QString w1 = words.size() > 47 ? words.left(47) : words;
        const QString w2 = words.size() > 47 ? words.mid(47) : QString();
        add(kolom({UL(w1, 47), UR("Disc (" + pct + "%) Rp.", 20), AR(F2(NUM(in.jumlah_diskon)), 12)}));
        if (ada_pajak) add(kolom({B(47), UR("PPN Rp.", 20), AR(F2(NUM(in.ppn)), 12)}));
        // The rest gets 57 columns, so words of up to 104 characters need no extra line; beyond
        // that kata_dan continues below the total. A tax line, when there is one, falls between
        // the two halves.
        kata_dan(w2, 57, {UR("Jumlah Rp.", 10), AR(F2(grand), 12)});
        if (t == "FAKTUR5") {
            add(R("Penerima,", 20) + spasi(20) + R("Hormat Kami,", 20));
            if (!in.keterangan_penjualan.isEmpty()) add(QString());
            add(QString());
            add(QString());
        } else {
            add(L("Keterangan : " + in.keterangan_penjualan, 57));
        }
        // The second and third note lines go in whole on both layouts, and are added even when
        // empty, so they hold their place.
        add(in.keterangan_penjualan2);
        add(in.keterangan_penjualan3);
        if (t == "FAKTUR10") add(R("Penerima,", 20) + spasi(20) + R("Hormat Kami,", 20));
        add(QString());
    } else if (t == "FAKTUR7") {
        add(garis(79));
        // Labels of 11 characters and amounts of 11 form a block at the right, beside a left part
        // of 57. Discount, tax base and tax are printed whether or not the sale has any.
        add(kolom({UL("Terbilang : ", 57), T("Subtotal : "), AR(F2(NUM(in.subtotal)), 11)}));
        // kata3 runs before this line is added, so a total that rounds to zero stops here with the
        // rule and the subtotal already in memo.
        kata_dan(kata3(NUM(in.grandtotal)), 57, {T("Diskon   : "), AR(F2(NUM(in.jumlah_diskon)), 11)});
        add(kolom({B(57), T("DPP      : "), AR(F2(NUM(in.dpp)), 11)}));
        add(kolom({UL("Penerima,                  Hormat kami", 57), T("PPN      : "), AR(F2(NUM(in.ppn)), 11)}));
        add(kolom({B(57), T("Total    : "), AR(F2(NUM(in.grandtotal)), 11)}));
        add(toko.footer_faktur);
        add(toko.footer_faktur2);
        add(QString());
    } else if (t == "FAKTUR9") {
        add(garis(61));
        // The label sits at the end of a field of 48, and the amount's 13 bring the line to 61. A
        // wider amount takes the blanks before the label.
        add(kolom({UL("                                         Total.:", 48), AR(F2(NUM(in.grandtotal)), 13)}));
        add(kolom({UL("                                         Tunai.:", 48), AR(F2(in.jumlah_bayar), 13)}));
        add(kolom({UL("                                       Kembali.:", 48), AR(F2(in.jumlah_kembali), 13)}));
        add(QString());
        add(QString());
    } else if (t == "FAKTUR11") {
        add(garis(79, '='));
        add(kolom({UL("TERBILANG :                                            JUMLAH Rp :", 66),
                   AR(F2(NUM(in.subtotal)), 13)}));
        // The label of 9 after words of 57 puts the amount in the same 13 columns as the lines
        // above and below, whose left part is 66.
        kata_dan(kata3(NUM(in.grandtotal)), 57, {T(" DISKON :"), AR(F2(NUM(in.jumlah_diskon)), 13)});
        add(kolom({UL("                                                    JUMLAH TOTAL :", 66),
                   AR(F2(NUM(in.grandtotal)), 13)}));
        add(QString());
        add("PELANGGAN              DIPERIKSA OLEH             JUMLAH COLI");
        for (int i = 0; i < 4; ++i) add(QString());
        // This layout closes with the shop's sales footer; the other branches here that print a
        // footer use the two invoice footers.
        add(toko.footer_penjualan_toko);
    } else if (t == "SURAT JALAN") {
        add(garis(79));
        add(kolom({TL(toko.footer_faktur, 49), UR("Total Qty.", 17), AR(F2(total_qty), 12)}));
        add(L(toko.footer_faktur2, 49));
        add(QString());
        add(R(kTandaTangan, 79));
        add("Dibuat Oleh,       Menyetujui,       Pemeriksa,       Pengirim,       Penerima,");
    } else if (t == "SURAT JALAN2") {
        add(garis(79));
        // Label and quantity form one field that may grow, so a long total takes blanks from the
        // thanks beside it and loses no digits.
        add(kolom({AR("Total " + TXT(total_qty), 12), UR("** Terima Kasih ** ", 67)}));
        for (int i = 0; i < 3; ++i) add(QString());
        add(L("Penerima,", 20) + R("Hormat Kami,", 59));
    } else {
        return false;
    }
    return true;
}

// Closing lines and paper feed, to be added after the totals. It makes up for optional lines the
// totals left out: a FAKTUR without tax and discount gets two blanks more here than one with both,
// and the two come out equally long. A name without a branch gets nothing added.
void Penyusun::penutup() {
    const QString &t = in.template_nota;
    auto kosong = [&](int n) {
        for (int i = 0; i < n; ++i) add(QString());
    };
    auto tanpa_pajak = [&] {
        if (!ada_pajak) add(QString());
    };
    auto tanpa_diskon = [&] {
        if (!ada_diskon) add(QString());
    };
    // The blanks leave room to sign between the titles printed by total_grup1 and the brackets,
    // which is why they come before kKurung.
    if (t == "FAKTUR" || t == "FAKTUR6" || t == "FAKTUR6(TANPA PIUTANG BLM BAYAR)" || t == "FAKTUR16") {
        tanpa_pajak();
        tanpa_diskon();
        kosong(2);
        add(kKurung);
        add(kJabatan);
        kosong(1);
    } else if (t == "FAKTUR15" || t == "SURAT JALAN3") {
        // Five blanks and no brackets, plus one for each missing tax or discount line; the
        // signature titles already stand in the totals.
        tanpa_pajak();
        tanpa_diskon();
        kosong(2);
        kosong(2);
        kosong(1);
    } else if (t == "SURAT JALAN") {
        // A fixed count, since the totals of this delivery note have no lines that come and go.
        kosong(4);
        add(kKurung);
        add(kJabatan);
        kosong(1);
    } else if (t == "FAKTUR2" || t == "FAKTUR5") {
        // Only the tax line can be missing from these totals, as their discount line is printed in
        // any case; adding tanpa_diskon here would lengthen the receipt.
        tanpa_pajak();
        kosong(5);
    } else if (t == "FAKTUR8") {
        tanpa_pajak();
        kosong(4);
    } else if (t == "FAKTUR3" || t == "FAKTUR4") {
        // Here both the discount and the tax line depend on the sale, so both are made up for.
        tanpa_pajak();
        tanpa_diskon();
        kosong(5);
    } else if (t == "FAKTUR10") {
        tanpa_pajak();
        kosong(2);
        // The cashier's name stands beneath "Hormat Kami,", which the totals added as their last
        // printed words; the blanks between are the room to sign.
        add(R(in.kasir, 57));
        kosong(2);
    } else if (t == "FAKTUR7") {
        tanpa_pajak();
        tanpa_diskon();
        kosong(1);
    } else if (t == "FAKTUR9") {
        add("        Penerima");
        kosong(7);
    }
}

}  // namespace nota_rinci
