/*
 * Gives the process-wide values their start-up contents: the texts are plain QStrings without a
 * lock of their own, while flags and the activity time are atomics that threads can load and store
 * singly.
 */
#include "base/program_state.h"

QString versi_program = "2.6.0";
QString nama_database = "toko_1_3";
QString versi_protokol_p2p = "2.0";
QString host_relay;
QString url_web_p2p;
QString result_base_url;

std::atomic<bool> program_ditutup{false};
std::atomic<bool> format_tanggal_tersinkron{false};
std::atomic<bool> sudah_login{false};
std::atomic<bool> reset_koneksi_saat_batal{true};
std::atomic<bool> akses_transaksi_user_lain{false};

std::atomic<bool> opsi_input_barang_1{true};
std::atomic<bool> opsi_input_barang_2{true};
std::atomic<bool> opsi_input_barang_3{false};
std::atomic<bool> opsi_input_barang_4{true};

// Atomicity covers one flag at a time, so reading two in a row gives no joint snapshot.
std::atomic<bool> sedang_bekerja{false};
std::atomic<bool> sedang_ada_request{false};
std::atomic<bool> sedang_terima_file{false};
std::atomic<bool> request_terkirim{false};
std::atomic<bool> link_aktif{false};
std::atomic<bool> pong_diterima{false};
std::atomic<qint64> last_link_activity{0};
