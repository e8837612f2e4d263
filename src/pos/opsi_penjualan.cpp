/*
 * Loads the till's options from small text files and writes some of them back. In each file an
 * option is known by its line position alone, so the readers and the tulis_ functions must agree
 * on the order. Where a value cannot be used, the option mostly keeps the default that
 * OpsiPenjualan starts with.
 */
#include "pos/opsi_penjualan.h"

#include "base/number_format.h"
#include "base/text_functions.h"
#include "data/settings_files.h"
#include "pos/save/nota.h"

#include <QFile>
#include <QStringList>

namespace {

// A file with fewer lines than expected reads as empty text there instead of running past the end
// of the list.
QString baris(const QStringList &lines, int i) { return i < lines.size() ? lines[i] : QString(); }
QString bool_teks(bool b) { return b ? "True" : "False"; }

// A blank-line count no receipt could hold gives way to the default.
QString jumlah_spasi(const QString &teks, const QString &bawaan) {
    // Separators go first, so the count is tested and returned as plain digits.
    const QString angka = strip_thousand_separators(teks);
    return blank_lines_fit(angka) ? angka : bawaan;
}

}  // namespace

OpsiPenjualan baca_opsi_penjualan() {
    OpsiPenjualan o;
    QStringList l = read_option_file("autosearching.ini", {"False", "True", "False"});
    o.cauto = text_to_bool(baris(l, 0));
    o.sensitif = text_to_bool(baris(l, 1));
    o.kata_depan = text_to_bool(baris(l, 2));

    l = read_option_file("kasir.ini", {"CO1"});
    o.nama_kasir = baris(l, 0);
    o.kode_kas_kasir = baris(l, 1);
    // Tested after the read: if there is still no file, one is written and the name is also set in
    // memory, so it holds even when the write fails.
    if (!QFile::exists(working_file("kasir.ini"))) {
        // Neither readable nor writable: the till still gets a name.
        write_option_file("kasir.ini", {"KASIR 1"});
        o.nama_kasir = "KASIR 1";
    }

    l = read_option_file("tmpl_piutang_blm_bayar.ini", {"True"});
    o.cetak_piutang = text_to_bool(baris(l, 0));

    l = read_option_file("formatdiskon.ini", {"", "3", "1", "0", "False", "False", "False"});
    // The current value passed in is the struct's own default, which stays when the file's count
    // does not fit.
    o.spasi_sebelum_nama_toko = jumlah_spasi(baris(l, 1), o.spasi_sebelum_nama_toko);
    o.spasi_akhir_nota = jumlah_spasi(baris(l, 2), o.spasi_akhir_nota);
    o.mode_kursor = strip_thousand_separators(baris(l, 3));
    o.kursor_ke_bawah = text_to_bool(baris(l, 4));
    o.tampil_panelbutton = text_to_bool(baris(l, 5));
    o.cek_barang_tambahan = text_to_bool(baris(l, 6));

    read_option_file("lokasistokjual.ini", {"toko"});
    o.lokasi_stok_jual = "toko";

    l = read_option_file("tmpl_nota.ini", {"False", kTemplateDefault});
    o.satuan_di_nota = text_to_bool(baris(l, 0));
    // A name the list does not hold, or one nothing lays out, would print nothing.
    const QString tmpl = baris(l, 1).trimmed();
    if (daftar_template_nota().contains(tmpl) && !template_tanpa_tata_letak(tmpl)) o.template_nota = tmpl;

    read_option_file("atur_nota_faktur.ini", {"False", "False", "False", "False", "False"});

    l = read_option_file("tmpl_screen_nama_toko.ini", {"False", "False"});
    o.tampil_nama_toko = text_to_bool(baris(l, 0));
    o.nama_toko_berjalan = text_to_bool(baris(l, 1));

    l = read_option_file("tmpl_field_expired.ini", {"False"});
    o.tampil_kolom_expired = text_to_bool(baris(l, 0));

    l = read_option_file("cetak_nama_toko.ini", {"True", "True"});
    o.cetak_nama_toko = text_to_bool(baris(l, 0));
    const std::optional<bool> nomor = str_to_bool(baris(l, 1).trimmed());
    // The number is left out just when the line reads as a clear false. A blank line, or a text
    // that is no boolean, prints it.
    o.cetak_nomor_nota = baris(l, 1).trimmed().isEmpty() || !nomor || *nomor;
    return o;
}

bool tulis_autosearching(bool cauto, bool sensitif, bool kata_depan) {
    return write_option_file("autosearching.ini", {bool_teks(cauto), bool_teks(sensitif), bool_teks(kata_depan)});
}

bool tulis_tmpl_nota(bool satuan_di_nota, const QString &template_nota) {
    // The template name is written unchecked; the check against the list comes when it is read
    // back.
    return write_option_file("tmpl_nota.ini", {bool_teks(satuan_di_nota), template_nota});
}

bool tulis_cetak_piutang(bool cetak) { return write_option_file("tmpl_piutang_blm_bayar.ini", {bool_teks(cetak)}); }
