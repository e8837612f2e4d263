// A document's save whose answer may be lost on the way: the save carries a mark of
// its own (first in its batch), and when its request fails the screen learns whether
// the document is stored after all before it tells the person anything.
#pragma once

#include <QString>

class QWidget;

enum class HasilSimpan {
    tersimpan,        // stored: by this save, or by the earlier run of it whose answer was lost
    tidak_tersimpan,  // nothing of it is stored: it may be saved again
    belum_diketahui,  // the server cannot be asked yet (the link is still down)
};

// The mark of one document's save: made on first use and kept for every try of the
// same document, until forgotten once the document is stored.
class TandaSimpan {
public:
    // The statement that goes first in the save's batch, ended by ";".
    QString perintah();
    const QString &tanda() const { return tanda_; }
    void lupakan() { tanda_.clear(); }

    // After the save's request returned false: whether the document is stored. Asks
    // the server when the answer was lost or the connection broke while committing
    // (the request restarts the link first, as every request does).
    HasilSimpan setelah_gagal(QWidget *lock_control) const;

private:
    QString tanda_;
};

// What the person is told when the server cannot be asked yet.
QString pesan_simpan_belum_diketahui(const QString &dokumen);
