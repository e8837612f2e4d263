/*
 * Packs result files into a zip and unpacks such a zip again, both through libzip. Packing turns
 * the result names into entry names, queues the bytes of each entry and lets zip_close write the
 * archive at the very end, so an early return writes none. Unpacking is a loop around a single
 * try, whose outcome tells the loop whether another try makes sense; the target folder is emptied
 * before each try and after the last failed one. Both directions check that entry names are plain,
 * while the size bound is enforced on unpacking.
 */
#include "link/result_archive.h"

#include "base/file_name.h"
#include "link/request_line.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QThread>
#include <memory>
#include <zip.h>

namespace {
void set_error(QString *error, const QString &text) {
    if (error) *error = text;
}

// zip_discard drops the handle without writing pending changes, so leaving build_result_package
// early produces no archive. For the read-only handle of unpack_once it is a plain close.
struct ZipCloser {
    void operator()(zip_t *z) const {
        if (z) zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

QString zip_message(zip_t *z) { return QString::fromUtf8(zip_strerror(z)); }

// retry stands for failures that may pass, such as an archive that does not open; refused for
// content that breaks a rule and would break it again.
enum class Unpack { ok, retry, refused };

// Goes over the entries twice: names and declared sizes first, contents second. target must end in
// "/", because the entry name is appended directly. Files committed before a later entry fails
// stay in target, and unzip_package removes them.
Unpack unpack_once(const QString &archive_path, const QString &target, QString *why) {
    int code = 0;
    ZipPtr z(zip_open(QFile::encodeName(archive_path).constData(), ZIP_RDONLY, &code));
    if (!z) {
        // Without a handle there is nothing to ask for a message, so one is made from the bare
        // code. The text is copied into *why before zip_error_fini releases the error.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        *why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return Unpack::retry;
    }
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    // Every name and the sizes the archive declares are checked before anything is written.
    QStringList names;
    zip_uint64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!is_plain_base_name(name)) {
            // The name stays out of the reason, which reaches the status caption.
            *why = QStringLiteral("nama isi arsip tidak sah");
            return Unpack::refused;
        }
        zip_stat_t st;
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            // The single size is tested beside the sum because adding a huge size could wrap the
            // unsigned sum to a small number. With a bound of 256 MB, entries of 200 MB and 100 MB
            // pass singly and are refused at the sum of 300 MB.
            declared += st.size;
            if (st.size > zip_uint64_t(batas_ukuran_hasil) || declared > zip_uint64_t(batas_ukuran_hasil)) {
                *why = teks_hasil_terlalu_besar();
                return Unpack::refused;
            }
        }
        names << name;
    }
    // The declared sizes may lie: what is written is counted too.
    qint64 written = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_file_t *f = zip_fopen_index(z.get(), zip_uint64_t(i), 0);
        if (!f) {
            *why = zip_message(z.get());
            return Unpack::retry;
        }
        // names has one element per index, since the first pass either appends or returns.
        // QSaveFile puts the file in place at commit(), so a return before that drops the partial
        // entry.
        QSaveFile out(target + names[int(i)]);
        if (!out.open(QIODevice::WriteOnly)) {
            zip_fclose(f);
            *why = QStringLiteral("file hasil tidak bisa ditulis");
            return Unpack::retry;
        }
        char buffer[64 * 1024];
        zip_int64_t n = 0;
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) {
            written += n;
            if (written > batas_ukuran_hasil) {
                zip_fclose(f);
                *why = teks_hasil_terlalu_besar();
                return Unpack::refused;
            }
            // A short write leaves the loop with n still positive, which the tests below tell
            // apart from 0 (end of the entry) and a negative n (read error).
            if (out.write(buffer, n) != n) break;
        }
        zip_fclose(f);
        if (n < 0) {
            *why = QStringLiteral("isi arsip tidak terbaca");
            return Unpack::retry;
        }
        if (n > 0 || !out.commit()) {
            *why = QStringLiteral("file hasil tidak bisa ditulis");
            return Unpack::retry;
        }
    }
    return Unpack::ok;
}
}  // namespace

// Picks the largest unit that divides the bound without remainder, so the text never rounds:
// 1572864 bytes give "1536 KB", 2048 give "2 KB" and 1500 give "1500 byte".
QString teks_hasil_terlalu_besar() {
    constexpr qint64 mb = 1024 * 1024;
    const qint64 b = batas_ukuran_hasil;
    const QString size = b % mb == 0   ? QString::number(b / mb) + " MB"
                         : b % 1024 == 0 ? QString::number(b / 1024) + " KB"
                                         : QString::number(b) + " byte";
    return "hasil lebih besar dari " + size;
}

QString result_entry_extension(const QString &format) {
    const QString f = format.toUpper();
    if (f == result_format::json || f == result_format::ajaxjson) return QStringLiteral(".json");
    if (f == result_format::jwebson) return QStringLiteral(".jwebson");
    if (f == result_format::webseloption) return QStringLiteral(".webseloption");
    return {};
}

QString result_archive_extension(const QString &format) {
    const QString f = format.toUpper();
    // The plain json format is not among these: its entries end in ".json" while its archive ends
    // in ".qvix".
    if (f == result_format::ajaxjson || f == result_format::jwebson || f == result_format::webseloption)
        return QStringLiteral(".zip");
    return QStringLiteral(".qvix");
}

QStringList result_archive_entries(const QStringList &names, const QString &format) {
    const QString ext = result_entry_extension(format);
    QStringList entries;
    for (const QString &n : names) {
        const QString name = text_before_caret(text_before_tilde(n));
        if (name.isEmpty() || name == reply::no_table) continue;
        // Duplicates are looked for after the cuts, so "sales~1" and "sales^2" in the json format
        // give one entry, "sales.json".
        if (!entries.contains(name + ext)) entries << name + ext;
    }
    return entries;
}

// The old archive is removed before the entries are checked, so after a failure there the previous
// one is gone as well.
bool build_result_package(const QStringList &names, const QString &folder, const QString &format,
                          const QString &archive_path, QString *error) {
    if (names.isEmpty()) {
        set_error(error, QStringLiteral("Error, file yang akan di extract ga ada"));
        return false;
    }
    const QString base = folder.endsWith('/') ? folder : folder + "/";
    const QStringList entries = result_archive_entries(names, format);
    QFile::remove(archive_path);
    int code = 0;
    ZipPtr z(zip_open(QFile::encodeName(archive_path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!z) {
        set_error(error, "Archive cannot be created: " + archive_path);
        return false;
    }
    for (const QString &entry : entries) {
        if (!is_plain_base_name(entry)) {
            set_error(error, "Nama hasil tidak sah: " + entry);
            return false;
        }
        QFile f(base + entry);
        if (!f.open(QIODevice::ReadOnly)) {
            set_error(error, "FILE (file not found): " + base + entry);
            return false;
        }
        const QByteArray bytes = f.readAll();
        // The source owns a copy, so the bytes outlive this loop until the archive is written.
        void *copy = bytes.isEmpty() ? nullptr : malloc(size_t(bytes.size()));
        if (copy) memcpy(copy, bytes.constData(), size_t(bytes.size()));
        // The last argument hands the copy to the source, which frees it. If no source is made the
        // copy still belongs to this function, hence the free() below. An empty file goes in as a
        // null pointer with length 0.
        zip_source_t *src = zip_source_buffer(z.get(), copy, zip_uint64_t(bytes.size()), 1);
        if (!src) {
            free(copy);
            set_error(error, zip_message(z.get()));
            return false;
        }
        // Once added, the source belongs to the archive; on failure it is still owned here, and
        // freeing it frees the copied bytes too.
        if (zip_file_add(z.get(), entry.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(src);
            set_error(error, zip_message(z.get()));
            return false;
        }
    }
    // zip_close frees the handle on success but not on failure. The smart pointer gives it up
    // first, otherwise a successful close would be followed by a second release.
    zip_t *raw = z.release();
    if (zip_close(raw) < 0) {
        set_error(error, zip_message(raw));
        zip_discard(raw);
        return false;
    }
    return true;
}

void clear_folder_files(const QString &folder, const QString &keep) {
    // Both sides are compared as absolute paths, so keep may be relative while the iterator gives
    // paths under folder.
    const QString kept = QFileInfo(keep).absoluteFilePath();
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).absoluteFilePath() != kept) QFile::remove(path);
    }
}

// attempt is the number of the first try, not a count: 0 allows four tries, 2 allows two, and
// anything from 3 on allows a single one.
bool unzip_package(int attempt, const QString &archive_path, const QString &target, QString *error,
                   QString *reason) {
    const QString base = target.endsWith('/') ? target : target + "/";
    for (int n = attempt;; ++n) {
        // Removes what an earlier try left half done; the archive is spared because it may lie in
        // the same folder.
        clear_folder_files(base, archive_path);
        QString why;
        const Unpack r = unpack_once(archive_path, base, &why);
        if (r == Unpack::ok) return true;
        // A hostile name or size does not change between attempts; and nothing of it stays.
        if (r == Unpack::refused || n >= 3) {
            clear_folder_files(base, archive_path);
            set_error(error, "extract file error to " + base);
            set_error(reason, why);
            return false;
        }
        QThread::msleep(5);
    }
}
