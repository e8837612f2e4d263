// Result archives of relayed requests: the server packs the result files of one
// request into one zip archive for the relay; the requester unpacks the archive it
// downloaded into the request's result folder. No socket, no screen.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The most bytes the results of one request may take, as their archive arrives and
// as it unpacks: every result is read whole into a memory table, several times its
// file's size, so a till holds no more than this. A test lowers it.
inline qint64 batas_ukuran_hasil = qint64(256) * 1024 * 1024;
// Why results past that bound are refused: "hasil lebih besar dari 256 MB".
QString teks_hasil_terlalu_besar();

// ".json", ".jwebson", ".webseloption" for the web formats; none for "XML" and the rest.
QString result_entry_extension(const QString &format);
// ".zip" for "AJAXJSON", "JWEBSON" and "WEBSELOPTION", ".qvix" for every other format.
QString result_archive_extension(const QString &format);

// The entry names of an archive: each result name cut at its first "~" and then at
// its first "^", plus the format's extension; empty names and "[NO_TABLE]" are
// skipped and a name met twice is added once.
QStringList result_archive_entries(const QStringList &names, const QString &format);

// Packs the entries of names, read from folder, into the archive at archive_path
// (replacing it). False, with the reason, when there is nothing to pack, an entry
// is no plain file name or cannot be read, or the archive cannot be written.
bool build_result_package(const QStringList &names, const QString &folder, const QString &format,
                          const QString &archive_path, QString *error = nullptr);

// Deletes every file in folder and its subfolders except keep; folders stay.
void clear_folder_files(const QString &folder, const QString &keep);

// Empties target (keeping the archive) and unpacks every entry of the archive into
// it, overwriting files of the same name. An entry whose name is not a plain base
// name would land outside target: the archive is refused and nothing of it is
// written; so is one that unpacks to more than batas_ukuran_hasil, found before
// and while its entries are written. A failure to open or read is tried again,
// four times in all (attempt 0 to 3), 5 ms apart. False with "extract file error
// to " + target otherwise, and in *reason what was refused or failed last.
bool unzip_package(int attempt, const QString &archive_path, const QString &target, QString *error = nullptr,
                   QString *reason = nullptr);
