// The point-of-sale option files of the workstation, read when a sales form is made
// and written with their defaults when missing.
#pragma once

#include <QString>

struct OpsiPenjualan {
    // autosearching.ini
    bool cauto = false;      // search while typing
    bool sensitif = true;    // "Pencarian Sensitif"
    bool kata_depan = false; // "Hanya Kata Depan"
    // kasir.ini
    QString nama_kasir = "CO1";
    QString kode_kas_kasir;
    // tmpl_piutang_blm_bayar.ini
    bool cetak_piutang = true;
    // formatdiskon.ini
    QString spasi_sebelum_nama_toko = "3";
    QString spasi_akhir_nota = "1";
    QString mode_kursor = "0";
    bool kursor_ke_bawah = false;
    bool tampil_panelbutton = false;
    bool cek_barang_tambahan = false;
    // lokasistokjual.ini (new lines always start at "toko": per-line choice is on)
    QString lokasi_stok_jual = "toko";
    // tmpl_nota.ini: line 1 the unit on item lines, line 2 the receipt template
    bool satuan_di_nota = false;
    QString template_nota = "STANDART (Template 1)";
    // tmpl_screen_nama_toko.ini
    bool tampil_nama_toko = false;
    bool nama_toko_berjalan = false;
    // tmpl_field_expired.ini
    bool tampil_kolom_expired = false;
    // cetak_nama_toko.ini
    bool cetak_nama_toko = true;
    bool cetak_nomor_nota = true;
};

OpsiPenjualan baca_opsi_penjualan();

// Rewrites autosearching.ini with the three search switches.
bool tulis_autosearching(bool cauto, bool sensitif, bool kata_depan);
// Rewrites tmpl_nota.ini with both of its lines.
bool tulis_tmpl_nota(bool satuan_di_nota, const QString &template_nota);
// Rewrites tmpl_piutang_blm_bayar.ini.
bool tulis_cetak_piutang(bool cetak);
