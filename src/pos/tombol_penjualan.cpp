#include "pos/tombol_penjualan.h"

#include "pos/penjualan_model.h"

#include <Qt>

PerintahTombol perintah_tombol(int key, const KeadaanTombol &k) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return PerintahTombol::pilih_teks;
    case Qt::Key_F1:
        return k.dari_edit1 && k.kolom == k_satuan ? PerintahTombol::tidak_ada : PerintahTombol::catatan;
    case Qt::Key_F2:
        return PerintahTombol::sales;
    case Qt::Key_F3:
        return PerintahTombol::member;
    case Qt::Key_F4:
        return k.izin_simpan_do ? PerintahTombol::simpan_do : PerintahTombol::tidak_ada;
    case Qt::Key_F5:
        return k.kolom == k_qty ? PerintahTombol::lokasi_stok : PerintahTombol::tampil_ulang;
    case Qt::Key_F7:
        return PerintahTombol::tawaran;
    case Qt::Key_F8:
        return PerintahTombol::simpan;
    case Qt::Key_F9:
        return k.izin_tahan ? PerintahTombol::tahan : PerintahTombol::tolak_tahan;
    case Qt::Key_F11:
        return PerintahTombol::pelanggan;
    case Qt::Key_F12:
        return k.ekode_kas_aktif ? PerintahTombol::kas : PerintahTombol::tidak_ada;
    case Qt::Key_Escape:
        return PerintahTombol::keluar;
    default:  // F6, F10 and every other key
        return PerintahTombol::tidak_ada;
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
