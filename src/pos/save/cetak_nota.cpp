/*
 * Decides whether a receipt is printed, turns its lines into bytes and passes them through CUPS as
 * a single raw document. PrintRawString goes through create, start, write and finish in that
 * order, and a failure at start or write cancels the job it created.
 */
#include "pos/save/cetak_nota.h"

#include <QFontDatabase>
#include <cups/cups.h>

bool syarat_cetak_nota(bool cprint_after_save, bool cprint_merah, bool mode_tahan,
                       bool simpan_berhasil) {
    return cprint_after_save && !cprint_merah && !mode_tahan && simpan_berhasil;
}

QByteArray teks_cetak_nota(const QStringList &memo) {
    return memo.join('\n').toUtf8();
}

QFont huruf_pratinjau_nota() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("Lucida Console"), font.family()});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QString PrintRawString(const QByteArray &bytes) {
    if (bytes.isEmpty()) return QString();
    cups_dest_t *dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    if (n <= 0) {
        cupsFreeDests(n, dests);
        return "No printers defined!";
    }
    // The first printer of the list, as the till has always printed.
    const QByteArray printer = dests[0].name;
    // The name was copied into a QByteArray first because freeing the list releases the string it
    // pointed to.
    cupsFreeDests(n, dests);

    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.constData(), "Cetak Nota", 0, nullptr);
    if (job == 0) return QString::fromUtf8(cupsLastErrorString());
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.constData(), job, "Cetak Nota", CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        // The message is copied before the cancel, since that call is a CUPS request of its own
        // and can replace the last error.
        const QString error = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.constData(), job, 0);
        return error;
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) !=
        HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData());
        const QString error = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.constData(), job, 0);
        return error;
    }
    // Statuses up to this constant are successes, some with warnings, so only a higher one is
    // reported.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return QString::fromUtf8(cupsLastErrorString());
    return QString();
}
