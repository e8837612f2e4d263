// What a person reads of an answer: the protocol's markers taken off and the database
// server's own messages put in the program's words. Every refusal shown on a screen,
// in a message box or in the main window's status strip passes through here. Pure
// text: no database, no screen.
#pragma once

#include <QString>

// The reason a refusal gives, in words: a database server's message (a duplicate key,
// a deadlock, a lost connection, a statement it refused) becomes the program's own
// sentence; the program's own reasons stay as they are.
QString alasan_dalam_kata(const QString &alasan);

// The words of a refusal or failure carried by a reply or status text ("DELETE_ERROR",
// "TIDAK_ADA_AKSES", "PERINTAH_SQL_INVALID :...", "...#ALASAN#...", "Error Report : ...",
// a relay line's "[SENDER] " before them); empty when the text holds none.
QString kata_penolakan(const QString &text);

// Whether the text is a reply whose outcome is open: the connection to the database
// server broke while the request was being committed, so it may be stored or not.
bool hasil_belum_pasti(const QString &text);

// What the main window's status strip shows for a caption: a refusal in words, a
// success in words, and a status line as it is, never a protocol line.
QString teks_strip(const QString &caption);

// The sentence for a command word the server does not know: the workstation and
// the server workstation run different versions of the program.
QString pesan_perintah_tidak_dikenal(const QString &word);
