// Every message box the program shows is made by kotak_pesan: one place that builds it,
// so the key guard and the scanner reader treat every box alike (a run of keys struck
// over it answers nothing, and a scan struck at it goes on once it is closed) and a box
// added later is no exception. A form's own message
// panel (app/vdialog.h) is the other way the program asks.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

enum class JenisKotak {
    Polos,            // a message without an icon: Ok
    Info,             // Ok
    Peringatan,       // Ok
    Salah,            // Ok
    Tanya,            // Yes and No
    TanyaPeringatan,  // Yes and No, under a warning's icon
};

// Shows the box over induk and waits for the answer: true for Ok or Yes. saat_tampil,
// when given, gets the box before it waits, so that it can be closed from elsewhere.
bool kotak_pesan(QWidget *induk, JenisKotak jenis, const QString &judul, const QString &teks,
                 const std::function<void(QDialog *)> &saat_tampil = {});

// Moves w so that its middle is atas's, as little further as keeps it wholly on atas's
// screen.
void tengahkan_di_atas(QWidget *w, const QWidget *atas);

// The width a box needs for its title bar to show judul whole (the program's name
// when judul is empty).
int lebar_judul_kotak(const QWidget *kotak, const QString &judul);
