#include "wiring.h"

#include "app/u_link_relay.h"
#include "app/u_utama.h"
#include "master/u_input_barang.h"
#include "windows/u_data_window.h"
#include "windows/u_laporan.h"

void pasang_hook(Tf_utama &w) {
    auto *data = new TDataWindow(w);
    w.buat_halaman_data = [data](const QString &page_id, QObject *sender) {
        return data->bukaform_datamaster(page_id, sender);
    };
    w.buka_editor["f_data_barang"] = [&w](DataSource *sumber_data) { buka_input_barang(sumber_data, &w); };
    w.buat_halaman_laporan = [&w](const QString &page_id, QObject *sender) {
        return buat_halaman_laporan(w, page_id, sender);
    };
    // The link thread needs the connection page's relay side, made with the window.
    Tf_utama::buat_link_thread = &TLinkRelay::buat_link_thread;
    if (!w.link_thread) w.startthread();
}
