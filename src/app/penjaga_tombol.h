// The key guard: a key acts only where it was struck, and only after what it acts on
// was there to be seen. One application-wide event filter, beside the scanner reader.
//
// - A release acts only in the place its press went to: a window, or a box inside a
//   form. A press that closed a dialog (Esc in a report preview) leaves its release to
//   the window under, where a screen acting on releases would take it as its own; that
//   release, and one whose press went to a place shown again since, acts nowhere.
// - A box (a message box, and a message panel that tandai_kotak marks) is answered only
//   by a key struck after it showed. Keys struck before it (the Enter that finished an
//   amount, keys typed ahead while the program was busy) reach the box late, and are
//   dropped there; the box stays until the person answers it.
// Keys carry the window system's times of their presses. A box records when it showed
// on this program's clock, with the last key seen before it and when that key arrived;
// a key t ms after that one was struck no later than its arrival plus t (sebelum_kotak).
// Keys without times (an on-screen keyboard, a remote desktop) are answers when they come.
#pragma once

#include <QtGlobal>

class QWidget;

// What a box knows of the keys before it: the last key struck before it showed (its
// window-system time and when it arrived on this program's clock) and when it showed.
struct WaktuKotak {
    bool ada_ketukan = false;  // a timed key was seen before the box showed
    unsigned long waktu_ketukan = 0;
    qint64 tiba_ketukan = 0;
    qint64 tampil = 0;
};

// Keys whose times lie further back than this behind the last one come from another
// clock (a device or a test driver with its own): they are judged on arrival.
inline constexpr unsigned long kJamLain = 10000;

// Whether a key struck at waktu (window-system time) was struck before the box showed.
bool sebelum_kotak(const WaktuKotak &k, unsigned long waktu);

// Puts the guard in front of every window; once per program, before the scanner reader
// is installed, so that the guard sees the keys the reader lets go on, when they go.
void pasang_penjaga_tombol();

// w, a panel inside a form, is a box: a place of its own for keys, answered only by
// keys struck after it showed. Message boxes are boxes by their kind.
void tandai_kotak(QWidget *w);
