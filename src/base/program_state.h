// Process-wide values that the main window sets at start-up and that the screens,
// the request engine and the link thread read. The link flags are written by both
// the main thread and the link thread; each is one whole value, so no lock is needed.
#pragma once

#include <QString>
#include <atomic>

extern QString versi_program;       // "2.6.0"
extern QString nama_database;       // "toko_1_3"
extern QString versi_protokol_p2p;  // "2.0"
extern QString host_relay;          // the relay address in use
extern QString url_web_p2p;         // "http://" + host_relay + ":8079/__NAMA_USER_P2P__"
extern QString result_base_url;     // url_web_p2p for the relay user of this workstation

extern std::atomic<bool> program_ditutup;            // the main window is closing
extern std::atomic<bool> format_tanggal_tersinkron;  // date and number formats agree with the server
extern std::atomic<bool> sudah_login;                // a user is logged in
extern std::atomic<bool> reset_koneksi_saat_batal;
// The operator may see other operators' transactions (the server's answer for a
// relay workstation; the transaction lists show only the operator's own otherwise).
extern std::atomic<bool> akses_transaksi_user_lain;

// Switches set at start-up and changed by no screen (the posting switches are the
// posting engine's own).
extern std::atomic<bool> opsi_input_barang_1;
extern std::atomic<bool> opsi_input_barang_2;
extern std::atomic<bool> opsi_input_barang_3;
extern std::atomic<bool> opsi_input_barang_4;

// Link flags shared by the link thread and the main thread.
extern std::atomic<bool> sedang_bekerja;      // a received line is being worked on
extern std::atomic<bool> sedang_ada_request;  // a request of this workstation is pending
extern std::atomic<bool> sedang_terima_file;  // a result download is running
extern std::atomic<bool> request_terkirim;    // the pending request has been sent or run
extern std::atomic<bool> link_aktif;          // keep-alive and automatic reconnection allowed
extern std::atomic<bool> pong_diterima;       // a PONG arrived since the last PING
// When the link thread last took a pending command, in ms since the epoch (0: never).
extern std::atomic<qint64> last_link_activity;
