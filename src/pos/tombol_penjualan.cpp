#include "pos/tombol_penjualan.h"

#include "pos/penjualan_model.h"

#include <Qt>

const std::vector<TombolKasir> &tombol_kasir() {
    // F6 and F10 run nothing: their touch buttons are shown but cannot be pressed.
    static const std::vector<TombolKasir> daftar = {
        {Qt::Key_F1, PerintahTombol::catatan, true},      // the sale's note
        {Qt::Key_F2, PerintahTombol::sales, true},        // salesperson picker
        {Qt::Key_F3, PerintahTombol::member, true},       // the member's card box
        {Qt::Key_F4, PerintahTombol::simpan_do, true, true},  // the tender of a cash sale
        {Qt::Key_F5, PerintahTombol::lokasi_stok, true},  // stock-location picker
        {Qt::Key_F7, PerintahTombol::tawaran, true},      // bonus offer list
        {Qt::Key_F8, PerintahTombol::simpan, true, true},     // the tender of a cash sale
        {Qt::Key_F9, PerintahTombol::tahan, false, true},     // stored as held
        {Qt::Key_F11, PerintahTombol::pelanggan, true},  // customer picker
        {Qt::Key_F12, PerintahTombol::kas, true},        // cash-account picker
        {Qt::Key_Escape, PerintahTombol::keluar, false},
    };
    return daftar;
}

PerintahTombol perintah_tombol(int key, const KeadaanTombol &k) {
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)
        return PerintahTombol::pilih_teks;
    PerintahTombol p = PerintahTombol::tidak_ada;
    for (const TombolKasir &t : tombol_kasir())
        if (t.key == key) p = t.perintah;
    switch (p) {
    case PerintahTombol::catatan:
        return k.dari_edit1 && k.kolom == k_satuan ? PerintahTombol::tidak_ada : p;
    case PerintahTombol::simpan_do:
        return k.izin_simpan_do ? p : PerintahTombol::tidak_ada;
    case PerintahTombol::lokasi_stok:
        return k.kolom == k_qty ? p : PerintahTombol::tampil_ulang;
    case PerintahTombol::tahan:
        return k.izin_tahan ? p : PerintahTombol::tolak_tahan;
    case PerintahTombol::kas:
        return k.ekode_kas_aktif ? p : PerintahTombol::tidak_ada;
    default:
        return p;
    }
}

namespace {

bool angka(QChar ch) { return ch.unicode() >= '0' && ch.unicode() <= '9'; }

}  // namespace

bool ketikan_lolos(int kolom, JenisKetikan jenis, QChar ch, const BarisJual &b, bool boleh_edit_qty,
                   bool boleh_edit_qty_karyawan) {
    const bool enter = jenis == JenisKetikan::enter;
    const bool backspace = jenis == JenisKetikan::backspace;
    const bool karakter = jenis == JenisKetikan::karakter;
    // Figures go only into a row that holds a line: an empty row takes its item first.
    const bool baris_isi = b.ada_barang();
    const bool bilangan = baris_isi && (backspace || (karakter && (angka(ch) || ch == ',' || ch == '.')));
    switch (kolom) {
    case k_nama:
        return true;
    case k_qty:
        if (!boleh_edit_qty) return false;
        return enter || (boleh_edit_qty_karyawan && bilangan);
    case k_harga:
        return enter || (b.nol_price && bilangan);
    case k_dsc_persen:
    case k_dsc_rp:
    case k_subtotal:
        return enter || (b.nol_price_diskon && (bilangan || (baris_isi && karakter && ch == '+')));
    default:  // SATUAN, EXPIRED
        return enter;
    }
}

bool kolom_bisa_diketik(int kolom, const BarisJual &b, bool boleh_edit_qty, bool boleh_edit_qty_karyawan) {
    return ketikan_lolos(kolom, JenisKetikan::karakter, QChar('1'), b, boleh_edit_qty, boleh_edit_qty_karyawan);
}

QString teks_hint(bool input_kosong, int kolom) {
    if (input_kosong && kolom == k_nama) return "Scan Barcode, atau ketik kode atau nama barang...!!!";
    if (kolom == k_qty) return "Pilih stok (F5)";
    return "Press ENTER...!!!";
}
