// A document's save whose answer may be lost on the way. Every request that stores a
// document carries a mark first in its batch: run_request gives it (or keeps the one a
// form gave), the same for every try of the same document on the same form, and when
// the request fails it learns whether the document is stored after all before anything
// is said to the person.
#pragma once

#include <QString>
#include <functional>

class QWidget;

enum class HasilSimpan {
    tersimpan,        // stored: by this save, or by the earlier run of it whose answer was lost
    tidak_tersimpan,  // nothing of it is stored: it may be saved again
    belum_diketahui,  // the server cannot be asked yet (the link is still down)
    berbeda,          // an earlier try is stored, but the form has changed the document since
};

// Whether the request's statements store a document: they write a document's header
// table or move a balance the server keeps (stock, cash, an account) relative to what it
// holds. Built from the program's own lists, so a document added to them is marked too.
// A delete alone is not a save: its word answers as the request's only statement. A
// list's delete (the delete rules' own requests) carries a mark all the same, so that
// one whose answer was lost is told truly and never refused as gone when it went.
bool menyimpan_dokumen(const QString &statements);

// The mark of one document's save, given by a form that keeps it itself: made on first
// use and kept for every try of the same document, until forgotten once the document
// is stored. A mark asked and found not stored is let go, and the next try makes a new one.
class TandaSimpan {
public:
    // The statement that goes first in the save's batch, ended by ";".
    QString perintah();
    // The same for a row of data that is no listed master (a value added to a lookup
    // list): its save is told as data, as a master row's is.
    QString perintah_data();
    const QString &tanda() const { return tanda_; }
    void lupakan() { tanda_.clear(); }

    // After the save's request returned false: whether the document is stored, as
    // run_request found out.
    HasilSimpan setelah_gagal(QWidget *lock_control) const;

    // An earlier try under the mark may be stored: its answer was lost, or the document
    // changed since a try found stored.
    bool terbuka() const;
    // Asks the server whether the mark's save is stored: tersimpan, tidak_tersimpan (the
    // mark is let go and the next try makes a new one), or belum_diketahui.
    HasilSimpan tanya(QWidget *lock_control);

private:
    QString tanda_;
};

// A modal form that keeps no mark of its own (run_request gives its saves one): whether
// a save of its document had its answer lost and is not settled yet (a stored earlier
// version the person was told of is settled), and asking the server about it as
// TandaSimpan::tanya does.
bool simpan_form_terbuka(QWidget *form);
HasilSimpan tanya_simpan_form(QWidget *form);

// Before a form goes, a save of its document whose answer was lost is settled, so
// whoever enters the document again knows whether it is stored: stored, lagi goes on as
// after the save (sent again under its mark, which stores nothing twice); not stored,
// that is said; not known yet, that is said and the form stays to be saved again once
// the server answers. Returns whether the form may go. Every form that saves a document
// closes through one of these.
bool boleh_tutup_form(QWidget *form, const std::function<void()> &lagi,
                      const std::function<void(const QString &)> &katakan);
bool boleh_tutup_form(TandaSimpan &tanda, QWidget *form, const std::function<void()> &lagi,
                      const std::function<void(const QString &)> &katakan);
// The same, said in the form's own words: katakan is told what the server answered
// when the save is not stored or not known yet.
bool boleh_tutup_form(TandaSimpan &tanda, QWidget *form, const std::function<void()> &lagi,
                      const std::function<void(HasilSimpan)> &katakan);

// For run_request: the statements to send (the mark first), and what became of them.
struct SimpanBertanda {
    bool aktif = false;   // the request stores a document
    QString statements;   // what is sent
    QString tanda;
    QString isi;          // the document's statements without the mark
    QWidget *form = nullptr;
    QString kunci;        // the document's key on its form
    bool hapus = false;   // a list's delete: marked as a save is, told as a delete
    bool master = false;  // a master row (an item, a customer, a level...): told as data, not a document
};
SimpanBertanda mulai_simpan(const QString &statements, QWidget *lock_control);
// After the request: stored, or the true word of why not. May ask the server (a
// request of its own). Returns the outcome; sets the words.
HasilSimpan selesaikan_simpan(const SimpanBertanda &s, bool berhasil, bool belum_pasti,
                              const QString &pesan, QWidget *lock_control);

// The outcome of the last save that carried a mark, and its words when it was not a
// plain success; "ternyata": stored, learned after the answer was lost or refused.
HasilSimpan hasil_simpan_terakhir();
bool simpan_terakhir_ternyata();
// Stored, learned from the mark refusing this try (an earlier try is the stored one).
bool simpan_terakhir_sudah_dicoba();
QString kata_simpan_terakhir();
// Clears the outcome at the start of every request.
void lupakan_hasil_simpan();

// The message a form shows when its save returned false: the title and the reason
// (joined by the separator) when nothing is stored; the outcome's words alone when the
// outcome is unknown or the stored version differs, as no failure title is true then.
QString pesan_simpan_gagal(const QString &judul, const QString &pemisah, const QString &alasan);

// What the person is told when the server cannot be asked yet.
QString pesan_simpan_belum_diketahui(const QString &dokumen);
// The same of a master row, which is no document: "data ini".
QString pesan_simpan_data_belum_diketahui();
// What the person is told when an earlier try is stored and the form has changed since;
// of a master row, in words of data.
QString pesan_simpan_berbeda();
QString pesan_simpan_data_berbeda();
// What the person is told when the save's answer was lost and nothing was stored.
QString pesan_simpan_tidak_tersimpan();
// The same of a list's delete whose answer was lost: not known yet, or not deleted.
QString pesan_hapus_belum_diketahui();
QString pesan_hapus_tidak_terhapus();
// What the person is told when a list's delete could not reach the database server.
QString pesan_hapus_tak_terjangkau();
