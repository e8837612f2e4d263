// Guards of an edit of a purchase, an expense or a cash transfer. Such an edit takes
// the stored document back with its delete word and writes it again; written over a
// version another workstation stored or deleted since it was opened here, it would
// undo that workstation's work without a word. The guard stands before the delete
// word in the edit's request, reads the document locked and refuses the request
// when it is no longer as it was opened.
//
// Kinds are "pembelian", "pengeluaran" and "mutasikas"; codes and values travel as
// hex of their UTF-8 bytes, so that nothing they hold can split the statement.
// "SELECT VERSI_DOKUMEN#<kind>#<code>": the mark of the document as stored now (its
// header and lines), answered as a custom value; empty when it is not stored.
// "UPDATE CEK_VERSI_DOKUMEN#<kind>#<mark>#<code>": refuses the request unless the
// document is still stored with that mark.
// "UPDATE CEK_ISI_DOKUMEN#<kind>#<code>#<column>=<value>#...": refuses the request
// unless the stored row still holds those values (amounts compared as amounts, dates
// by their day); a list's row is edited as the list read it.
// "UPDATE CEK_UBAH_BARIS#<table>#<key>#<column>=<value>#...": stands before the write of
// a master row's edit: the edit goes only while the stored row still holds what its
// editor opened (the balances the server moves apart), so a stale editor never brings
// back a row deleted elsewhere nor writes over a change made there.
// "UPDATE CEK_HAPUS_BARIS#<table>#<key>#<column>=<value>#...": stands before a list's
// delete, alone with it in the request but for the delete's mark, which goes first. Numbers of deleted documents are issued again
// and a row may have been edited since the list was read, so the delete goes only
// while the stored row still holds what the list showed; the delete then answers as
// it does alone.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class CommandRegistry;
class Db;

namespace jaga_dokumen_words {
inline const QString versi_dokumen = QStringLiteral("SELECT VERSI_DOKUMEN#");
inline const QString cek_versi_dokumen = QStringLiteral("UPDATE CEK_VERSI_DOKUMEN#");
inline const QString cek_isi_dokumen = QStringLiteral("UPDATE CEK_ISI_DOKUMEN#");
inline const QString cek_hapus_baris = QStringLiteral("UPDATE CEK_HAPUS_BARIS#");
inline const QString cek_ubah_baris = QStringLiteral("UPDATE CEK_UBAH_BARIS#");
}  // namespace jaga_dokumen_words

void register_document_guard_commands(CommandRegistry &registry);

// The mark of a stored document, empty when it is not stored. locked: read as stored
// now and held until the transaction ends.
QString versi_dokumen(Db &db, const QString &jenis, const QString &code, bool locked);

QString perintah_versi_dokumen(const QString &jenis, const QString &code);
QString perintah_cek_versi_dokumen(const QString &jenis, const QString &code, const QString &versi);
// nilai: the editor's columns with the values the row held when its edit began.
QString perintah_cek_isi_dokumen(const QString &jenis, const QString &code,
                                 const QList<QPair<QString, QString>> &nilai);

// The guard of a list's delete of a row of table (one the lists delete from), as the
// list shows it: columns and their values. Columns the table does not have (a name a
// list joins in) are passed over.
QString perintah_cek_hapus_baris(const QString &table, const QString &key,
                                 const QList<QPair<QString, QString>> &shown);
// The guard of an edit of a master row of table (one the lists delete from): columns and
// the values the editor opened them with.
QString perintah_cek_ubah_baris(const QString &table, const QString &key,
                                const QList<QPair<QString, QString>> &opened);
// The unshown column isi_baris that a list of sales, payments or purchases reads beside
// each row, and that the guard of its delete compares: a digest of the document's lines
// as stored. A document stored later under a deleted one's number may match it in every
// column of its row and still sell or buy other items or pay other invoices. key: the
// statement's expression of the document's code; locked: read as stored now and
// held, as the guard reads it. Empty for a table whose lists read no such column.
QString kolom_isi_baris(const QString &table, const QString &key, bool locked);
// That column's name.
inline const QString nama_kolom_isi_baris = QStringLiteral("isi_baris");
// A level's rename carries its employees along, in the rename's own batch: the one
// statement that does it, and whether a statement is exactly that (it needs the
// level's edit right, which already decides what those employees may do).
QString perintah_level_ikut(const QString &baru, const QString &lama);
bool adalah_level_ikut(const QString &statement);
// The edit right of a master table's rows (the level column), by table name in lower
// case; empty for a table whose rows no right guards.
QString hak_ubah_baris(const QString &table);

// The person's words for a row of a list that is gone or changed since it was read.
QString pesan_baris_dihapus(const QString &table, const QString &key);
QString pesan_baris_diubah(const QString &table, const QString &key);
// The person's words for an edit refused as its row was changed elsewhere since its
// editor opened it.
QString pesan_ubah_ditolak(const QString &table, const QString &key);
// The text says a document or a list's row was changed or deleted on another
// workstation: a list that shows it is read again.
bool adalah_pesan_basi(const QString &text);

// The person's words for a document that another workstation deleted or changed.
QString pesan_dokumen_dihapus(const QString &jenis, const QString &code);
QString pesan_dokumen_diubah(const QString &jenis, const QString &code);
// The text is one of those words, of any kind and code.
bool adalah_pesan_dokumen(const QString &text);
