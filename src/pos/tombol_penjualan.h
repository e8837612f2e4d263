// The sales form's keyboard as a table: which key runs which command, which typed
// keys a grid column takes, and the input hint. Plain functions of the form's state,
// so the table is tested without a screen.
#pragma once

#include <QChar>
#include <QString>
#include <vector>

struct BarisJual;

enum class PerintahTombol {
    tidak_ada,
    pilih_teks,     // arrows: the input's whole text is selected
    catatan,        // F1: the sale's note
    sales,          // F2: salesperson picker
    member,         // F3: a member's card for the sale
    simpan_do,      // F4: save as delivery order
    lokasi_stok,    // F5 in QTY: stock location of the row
    tampil_ulang,   // F5 elsewhere: redisplay of the settings
    tawaran,        // F7: bonus offer into a new row
    simpan,         // F8: save
    tahan,          // F9: hold the sale
    tolak_tahan,    // F9 without the permission: refused
    pelanggan,      // F11: customer entry from scratch
    kas,            // F12: cash-account entry from scratch
    keluar,         // Esc: leaving the form
};

struct KeadaanTombol {
    bool dari_edit1 = false;  // the key came from the item input
    int kolom = 0;            // the grid's current column
    bool izin_simpan_do = false;
    bool izin_tahan = false;
    bool ekode_kas_aktif = false;
};

// A command key of the till: the command it runs where the till's state allows it,
// whether that command opens a dialog over the till (a box, a picker, the tender), and
// whether it stores the sale (every check before saving is that door's too).
struct TombolKasir {
    int key;
    PerintahTombol perintah;
    bool dialog;
    bool menyimpan = false;
};
// The till's command keys in the order of their keys, Esc last; perintah_tombol answers
// from it.
const std::vector<TombolKasir> &tombol_kasir();

// The command of a released key (a Qt key code). Shift, Ctrl and Alt do not matter.
PerintahTombol perintah_tombol(int key, const KeadaanTombol &k);

// Whether a key typed into the item input passes in the grid column. enter and
// backspace name those keys; otherwise ch is the typed character.
enum class JenisKetikan { enter, backspace, karakter };
bool ketikan_lolos(int kolom, JenisKetikan jenis, QChar ch, const BarisJual &b, bool boleh_edit_qty,
                   bool boleh_edit_qty_karyawan);
// Whether the column takes any typing at all for the row.
bool kolom_bisa_diketik(int kolom, const BarisJual &b, bool boleh_edit_qty, bool boleh_edit_qty_karyawan);

// The caption of the hint under the input.
QString teks_hint(bool input_kosong, int kolom);
