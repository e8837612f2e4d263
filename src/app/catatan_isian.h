// The note under a field: a short line on the field's window, so that no panel cuts
// it, that says why what was typed or scanned was not taken. One for each window;
// clicks go through it; it stays a few seconds, never over a message's text, and goes
// with its form (closed, or laid out again at another size).
#pragma once

class QObject;
class QString;
class QWidget;

// The note's object name on its window.
inline constexpr const char *kNamaCatatanIsian = "catatan_isian";

// Shows teks under (or, with no room, over) dekat; pemilik is who said it. A field of
// a message box has the note on the window under the box, beside the box.
void tunjukkan_catatan_isian(QWidget *dekat, const QString &teks, QObject *pemilik);
// Hides the note of dekat's window: only when pemilik said it, or whoever did when null.
void sembunyikan_catatan_isian(QWidget *dekat, QObject *pemilik = nullptr);
