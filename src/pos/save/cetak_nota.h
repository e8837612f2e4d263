// Printing a composed receipt: one raw job titled "Cetak Nota" on the first printer
// of the print system's list, bytes unchanged.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

// A receipt is printed only after its sale was stored: never for a hold, never when
// the "Print" box is off or red (a reopened sale), never for a failed save.
bool syarat_cetak_nota(bool cprint_after_save, bool cprint_merah, bool mode_tahan,
                       bool simpan_berhasil);

// The receipt's bytes: its lines joined by line feeds (an address line keeps its own
// CR LF), UTF-8.
QByteArray teks_cetak_nota(const QStringList &memo);

// Sends bytes as one raw job. Empty when the job was accepted, else the print
// system's error ("No printers defined!" when there is no printer). Empty bytes send
// nothing and succeed.
QString PrintRawString(const QByteArray &bytes);

// The font a receipt is previewed in: fixed pitch, so its padded columns line up as
// the printer prints them; "Lucida Console" where the system has it.
QFont huruf_pratinjau_nota();
