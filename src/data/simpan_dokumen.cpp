#include "data/simpan_dokumen.h"

#include "data/run_request.h"
#include "link/cmd_tanda_simpan.h"
#include "link/request_line.h"

QString TandaSimpan::perintah() {
    if (tanda_.isEmpty()) tanda_ = tanda_simpan_baru();
    return perintah_tanda_simpan(tanda_) + ";";
}

HasilSimpan TandaSimpan::setelah_gagal(QWidget *lock_control) const {
    // The same save ran before: its mark refused this run.
    if (pesan_request.contains(reply::sudah_tersimpan)) return HasilSimpan::tersimpan;
    if (!request_belum_pasti() || tanda_.isEmpty()) return HasilSimpan::tidak_tersimpan;
    if (!run_command_ctl(perintah_tanya_tanda_simpan(tanda_), lock_control)) return HasilSimpan::belum_diketahui;
    if (custom_select_value == reply::sudah_ada) return HasilSimpan::tersimpan;
    if (custom_select_value == reply::belum_ada) return HasilSimpan::tidak_tersimpan;
    return HasilSimpan::belum_diketahui;
}

QString pesan_simpan_belum_diketahui(const QString &dokumen) {
    return "Koneksi ke server terputus sebelum jawaban penyimpanan diterima: belum dapat dipastikan " + dokumen +
           " sudah tersimpan atau belum\rPeriksa koneksinya, lalu simpan lagi: yang sudah tersimpan tidak akan "
           "disimpan dua kali";
}
