#include "wiring.h"

#include "app/u_link_relay.h"
#include "app/panel_win10.h"
#include "app/pembaca_pemindai.h"
#include "app/u_option_f_transaksi_penjualan_toko.h"
#include "app/u_utama.h"
#include "backoffice/u_input_level.h"
#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
#include "backoffice/u_tambah_hutang.h"
#include "backoffice/u_tambah_pembelian.h"
#include "data/kode_dikenal.h"
#include "master/u_input_barang.h"
#include "master/u_input_cabang.h"
#include "master/u_input_karyawan.h"
#include "master/u_input_kas.h"
#include "master/u_input_member.h"
#include "master/u_input_pelanggan.h"
#include "master/u_input_supplier.h"
#include "pos/u_kirim_penjualan.h"
#include "pos/u_tambah_penjualan.h"
#include "windows/data_window_catalogue.h"
#include "windows/u_data_window.h"
#include "windows/u_laporan.h"

namespace {

// A master editor on the page's data source, shown modally over the main window.
template <class Editor>
std::function<void(DataSource *)> editor(Tf_utama &w) {
    return [&w](DataSource *sumber_data) {
        Editor f(&w);
        f.sumber_data = sumber_data;
        f.exec();
    };
}

}  // namespace

void pasang_hook(Tf_utama &w) {
    // A run of keys a loaded scanner and a quick hand both keep is a scan only when it is
    // a code of the shop this window is logged in to.
    static KodeToko kode_toko;
    // A workstation on the relay has no connection of its own to ask.
    const auto bisa = [utama = QPointer<Tf_utama>(&w)] { return utama && utama->ZConnection1.is_open(); };
    pasang_kode_dikenal(
        [utama = QPointer<Tf_utama>(&w)](const QString &kode, std::function<void(bool)> jawab) {
            if (!utama || !utama->ZConnection1.is_open()) return jawab(false);
            kode_toko.tanya(utama->ZConnection1.params(), kode, std::move(jawab));
        },
        bisa);
    auto *data = new TDataWindow(w);
    Tf_option_f_transaksi_penjualan_toko::kolom_tersembunyi = &kolom_penjaga;
    w.buat_halaman_data = [data](const QString &page_id, QObject *sender) {
        return data->bukaform_datamaster(page_id, sender);
    };
    w.buka_editor["f_data_barang"] = [&w](DataSource *sumber_data) { buka_input_barang(sumber_data, &w); };
    w.buka_tambah_pembelian = [&w](const QString &kode, bool diterima) {
        const int header = menu_samping && menu_samping->get_header_panel() ? menu_samping->get_header_panel()->height() : 0;
        buka_tambah_pembelian(&w, header, kode, diterima);
    };
    w.buka_editor["f_transaksi_pengeluaran"] = [&w](DataSource *sumber_data) {
        buka_input_pengeluaran(sumber_data, &w);
    };
    w.buka_editor["f_transaksi_mutasi_kas"] = [&w](DataSource *sumber_data) {
        buka_input_mutasi_kas(sumber_data, &w);
    };
    w.buka_tambah_hutang = [&w](const QString &mode) { buka_tambah_hutang(mode, &w); };
    w.buka_editor["f_data_level"] = [&w](DataSource *sumber_data) { buka_input_level(sumber_data, &w); };
    w.buat_halaman_laporan = [&w](const QString &page_id, QObject *sender) {
        return buat_halaman_laporan(w, page_id, sender);
    };
    w.buka_editor["f_data_pelanggan"] = editor<Tf_input_pelanggan>(w);
    w.buka_editor["f_data_member"] = editor<Tf_input_member>(w);
    w.buka_editor["f_data_cabang"] = editor<Tf_input_cabang>(w);
    w.buka_editor["f_data_supplier"] = editor<Tf_input_supplier>(w);
    w.buka_editor["f_data_karyawan"] = editor<Tf_input_karyawan>(w);
    w.buka_editor["f_data_kas"] = editor<Tf_input_kas>(w);
    w.buka_tambah_penjualan = [&w](const QString &jenis, const QString &kode_edit) {
        // The sales form covers the window's work area, the content panel.
        QWidget *area = w.content_panel ? static_cast<QWidget *>(w.content_panel) : static_cast<QWidget *>(&w);
        buka_form_penjualan(&w, QRect(area->mapToGlobal(QPoint(0, 0)), area->size()), jenis, kode_edit);
    };
    w.buka_kirim_penjualan = [&w](const QString &kode) { buka_kirim_penjualan(&w, kode); };
    // The link thread needs the connection page's relay side, made with the window.
    Tf_utama::buat_link_thread = &TLinkRelay::buat_link_thread;
    if (!w.link_thread) w.startthread();
}
