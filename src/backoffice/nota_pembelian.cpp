/*
 * Builds the receipt as a list of text lines, in three stages that each look at the layout word:
 * header, item lines, totals. The helpers pad each piece to a fixed width, and the widths in one
 * printed line add up to the paper's width, so changing one piece means changing its neighbour
 * too. Amounts come ready from the caller's totals and rows, apart from the line amount of the
 * narrow layout, which is multiplied out here.
 */
#include "backoffice/nota_pembelian.h"

#include "base/number_format.h"
#include "base/text_functions.h"

namespace {

QString L(int w, const QString &t) { return pad_text(w, t); }
// Pads first and then moves the text to the right edge, so the result keeps the width w.
QString R(int w, const QString &t) { return right_align_text(pad_text(w, t)); }
QString M(Money m) { return format_float("###,###,###.##", m); }
QString tanggal(const QDate &d) { return d.toString("dd/MM/yyyy"); }

// The due date is the purchase date plus jt days: 01/03/2024 with jt 30 gives 31/03/2024. A jt of
// 0 means no term and gives an empty text.
QString teks_tempo(const InfoNotaPembelian &i) {
    return i.jt == 0 ? QString() : ", Tgl Tempo : " + tanggal(i.tanggal.addDays(i.jt));
}

QString qty_teks(Money q) { return format_float("#.####", q); }

}  // namespace

QStringList nota_pembelian(const QString &layout, const InfoNotaPembelian &i,
                           const std::vector<BarisPembelian> &baris, const TotalPembelian &t) {
    QStringList m;
    const bool sempit = layout == "STANDART";
    const bool lebar = layout == "FAKTUR";
    const QString sama(79, '='), garis(79, '-'), pendek(32, '-');
    if (sempit) {
        m << "NO : " + QString(17, ' ') + R(10, tanggal(i.tanggal));
        if (!teks_tempo(i).isEmpty()) m << teks_tempo(i);
        if (!i.nama_supplier.isEmpty()) m << L(32, "Cust. " + i.nama_supplier) << L(32, i.alamat_supplier);
        m << L(32, "OPR : " + i.user) << pendek;
    } else {
        m << L(63, i.nama_toko) + R(16, "FAKTUR PEMBELIAN") << i.alamat_toko
          << L(68, "Tanggal : " + tanggal(i.tanggal) + teks_tempo(i)) + R(11, "Kepada Yth,")
          << L(40, "Kasir : " + i.user) + R(39, i.nama_supplier) << L(18, "No. " + i.kode) + R(61, i.alamat_supplier)
          << sama << "No.: Kode/Nama Produk                        :    QTY   :    HARGA  :    JUMLAH" << sama;
    }
    int disimpan = 0;
    for (const BarisPembelian &b : baris) {
        // Rows that the purchase would not store are not printed either, and do not count towards
        // the filler rows below.
        if (!baris_disimpan(b)) continue;
        ++disimpan;
        if (lebar)
            m << L(3, QString::number(b.baris)) + ": " + L(40, b.nama) + ":" +
                     L(10, " " + qty_teks(b.qty) + " " + b.satuan) + ":" + R(11, M(b.harga_beli)) + ":" +
                     R(10, M(b.rupiah));
        else if (sempit)
            m << L(32, b.nama)
              << "  " + L(6, qty_teks(b.qty)) + " " + R(10, M(b.harga_beli)) + "   " +
                     R(10, M(b.harga_beli.times(b.qty.to_sql())));
    }
    if (lebar) {
        // Fills the item table up to ten rows so that the totals keep their place on the sheet: 3
        // items get 7 blank rows. With ten or more items nothing is added.
        for (int n = disimpan; n < 10; ++n)
            m << "   : " + QString(40, ' ') + ":" + QString(10, ' ') + ":" + QString(11, ' ') + ":" + QString(5, ' ');
        m << garis << QString(57, ' ') + R(10, "Disc Rp.") + R(12, M(t.diskon_rupiah))
          << L(57, "** Terima Kasih ** ") + R(10, "PPN  Rp.") + R(12, M(t.tax_rupiah))
          << R(67, "Total  Rp.") + R(12, M(t.grandtotal)) << R(79, "============================")
          << R(20, "Penerima,") + R(30, "Hormat Kami,");
        for (int n = 0; n < 8; ++n) m << QString();
    } else if (sempit) {
        auto baris_jumlah = [](const QString &label, const QString &jumlah) {
            // 9 + 11 + 12 makes the 32 characters of the narrow layout.
            return QString(9, ' ') + R(11, label) + R(12, jumlah);
        };
        m << pendek << baris_jumlah("Subtotal: ", M(t.subtotal));
        // Discount and tax appear only when they are not zero; the other totals are printed
        // regardless.
        if (t.diskon_rupiah != Money()) m << baris_jumlah("Disc.   : ", M(t.diskon_rupiah));
        if (t.tax_rupiah != Money()) m << baris_jumlah("Tax.    : ", M(t.tax_rupiah));
        m << baris_jumlah("Total   : ", M(t.grandtotal)) << baris_jumlah("Bayar   : ", M(i.bayar))
          << baris_jumlah("Kembali : ", M(i.kembali)) << pendek;
        for (int n = 0; n < i.baris_kosong_atas; ++n) m << QString();
        m << i.nama_toko << i.alamat_toko << i.kota_toko;
        for (int n = 0; n < i.baris_kosong_bawah; ++n) m << QString();
    }
    return m;
}
