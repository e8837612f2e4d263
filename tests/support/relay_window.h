// The program's main window on a workstation whose relay login was saved: relay
// address 127.0.0.1 and port, user and password in server-p2p.ini, the relay as
// the connection type and the workstation mode, wired and shown as main() does.
#pragma once

#include "app/u_utama.h"
#include "support/offscreen.h"
#include "wiring.h"

#include <memory>

inline std::unique_ptr<Tf_utama> open_relay_window(quint16 port, const QString &user, const QString &password,
                                                   const QString &mode) {
    write_home_file("server-p2p.ini", ("127.0.0.1\n" + QString::number(port) + "\n" + user + "\n" + password).toUtf8());
    write_home_file("tipe_koneksi.ini", "0");
    write_home_file("modeserveruser.txt", mode.toUtf8());
    auto w = std::make_unique<Tf_utama>();
    f_utama = w.get();
    pasang_hook(*w);
    w->show();
    return w;
}
