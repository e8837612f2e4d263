// Result archives: the entries a request's archive holds, and unpacking into a
// result folder, including archives that are broken or name a file outside it.
#include "link/result_archive.h"
#include "print_qstring.h"
#include "support/damaged_bytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

void write(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QByteArray read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
QStringList files_in(const QString &folder) {
    QStringList l = QDir(folder).entryList(QDir::Files);
    l.sort();
    return l;
}

// An archive written directly with libzip, for entry names the program would never write.
void raw_zip(const QString &path, const QList<QPair<QByteArray, QByteArray>> &entries) {
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_TRUE(z);
    for (const auto &[name, body] : entries) {
        zip_source_t *s = zip_source_buffer(z, body.constData(), zip_uint64_t(body.size()), 0);
        ASSERT_GE(zip_file_add(z, name.constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

struct EntryCase {
    QStringList names;
    QString format;
    QStringList entries;
    QString archive_extension;
};

TEST(ResultArchive, EntriesAndArchiveNameByFormat) {
    const EntryCase cases[] = {
        {{"a", "b"}, "XML", {"a", "b"}, ".qvix"},
        {{"kas", "kategori^kode"}, "JSON", {"kas.json", "kategori.json"}, ".qvix"},
        {{"kas", "kategori^kode"}, "ajaxjson", {"kas.json", "kategori.json"}, ".zip"},
        {{"t"}, "JWEBSON", {"t.jwebson"}, ".zip"},
        {{"t"}, "WEBSELOPTION", {"t.webseloption"}, ".zip"},
        // Names cut at "~" then "^"; "[NO_TABLE]" and empty names give no entry; a
        // lookup table named twice is packed once.
        {{"[NO_TABLE]", "x~y", "", "g^kode", "g^nama"}, "XML", {"x", "g"}, ".qvix"},
    };
    for (const EntryCase &c : cases) {
        SCOPED_TRACE(c.names.join(',').toStdString() + " " + c.format.toStdString());
        EXPECT_EQ(result_archive_entries(c.names, c.format), c.entries);
        EXPECT_EQ(result_archive_extension(c.format), c.archive_extension);
    }
}

TEST(ResultArchive, PackedResultsUnpackIntoAFolderThatKeepsOnlyThemAndTheArchive) {
    QTemporaryDir server, requester;
    const QString from = server.path() + "/", to = requester.path() + "/";
    write(from + "barang", "rows of barang");
    write(from + "kategori", QByteArray("k\0\xff", 3));
    write(from + "golongan", "");
    const QString archive = from + "barang.qvix";
    QString error;
    ASSERT_TRUE(build_result_package({"barang", "kategori^kode", "golongan^kode", "kategori^kode"}, from, "XML",
                                     archive, &error))
        << error.toStdString();

    // The requester's folder holds an older result and a file in a subfolder.
    write(to + "barang", "stale");
    QDir().mkpath(to + "sub");
    write(to + "sub/old", "old");
    ASSERT_TRUE(QFile::copy(archive, to + "barang.qvix"));
    ASSERT_TRUE(unzip_package(0, to + "barang.qvix", to, &error)) << error.toStdString();
    EXPECT_EQ(files_in(to), (QStringList{"barang", "barang.qvix", "golongan", "kategori"}));
    EXPECT_FALSE(QFile::exists(to + "sub/old"));
    EXPECT_EQ(read(to + "barang"), "rows of barang");
    EXPECT_EQ(read(to + "kategori"), QByteArray("k\0\xff", 3));
    EXPECT_EQ(read(to + "golongan"), "");
}

TEST(ResultArchive, PackingFailsWhenAResultIsMissingOrThereIsNone) {
    QTemporaryDir d;
    const QString from = d.path() + "/";
    write(from + "a", "a");
    QString error;
    EXPECT_FALSE(build_result_package({"a", "b"}, from, "XML", from + "a.qvix", &error));
    EXPECT_TRUE(error.contains("file not found")) << error.toStdString();
    EXPECT_FALSE(build_result_package({}, from, "XML", from + "a.qvix", &error));
    EXPECT_EQ(error, "Error, file yang akan di extract ga ada");
}

// An archive arrives from the relay: cut anywhere, or with its counts and sizes
// (entries, name lengths, offsets, sizes) changed, it is refused or unpacks what it
// holds into the folder; nothing crashes and nothing lands elsewhere.
TEST(ResultArchive, CutAndDamagedArchivesAreRefusedOrUnpackOnlyTheirEntries) {
    QTemporaryDir d;
    const QString from = d.path() + "/server/", to = d.path() + "/In/req/";
    QDir().mkpath(from);
    QDir().mkpath(to);
    write(from + "hasil", "QIBMEMTABLE 1\nfields 0\nrows 0\nend\n");
    write(from + "kategori", "rows of kategori");
    ASSERT_TRUE(build_result_package({"hasil", "kategori^kode"}, from, "XML", from + "hasil.qvix"));
    const QByteArray good = read(from + "hasil.qvix");
    const qsizetype directory = good.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(directory, 0);
    std::vector<DamagedBytes> cases = truncations(good);
    for (auto &c : binary_count_mutations(good, 0, 30)) cases.push_back(std::move(c));
    for (auto &c : binary_count_mutations(good, directory, good.size())) cases.push_back(std::move(c));
    const QString archive = to + "hasil.qvix";
    int refused = 0;
    for (const DamagedBytes &c : cases) {
        write(archive, c.bytes);
        QString error;
        if (!unzip_package(0, archive, to, &error)) {
            ++refused;
            EXPECT_EQ(error, "extract file error to " + to) << c.what.toStdString();
        }
        // A damaged name may still be a plain name; it stays in the folder.
        QDirIterator all(d.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QString path = all.next();
            EXPECT_TRUE(path.startsWith(from) || path.startsWith(to) || path + "/" == from ||
                        path + "/" == to || path == d.path() + "/In")
                << c.what.toStdString() << " " << path.toStdString();
        }
        EXPECT_TRUE(QDir(to).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) << c.what.toStdString();
    }
    EXPECT_GE(refused, int(good.size())) << "every cut archive is refused";
}

TEST(ResultArchive, UnpackingRefusesBrokenArchivesAndEntriesOutsideTheFolder) {
    QTemporaryDir d;
    const QString root = d.path() + "/";
    const QString to = root + "In/req/";
    QDir().mkpath(to);
    struct Case {
        const char *what;
        std::function<void(const QString &)> make;
    };
    const Case cases[] = {
        {"an error page", [](const QString &p) { write(p, "<html>500 Internal Server Error</html>"); }},
        {"an empty body", [](const QString &p) { write(p, ""); }},
        {"a way up", [](const QString &p) { raw_zip(p, {{"ok", "fine"}, {"../x", "escaped"}}); }},
        {"a folder", [](const QString &p) { raw_zip(p, {{"ok", "fine"}, {"sub/x", "nested"}}); }},
        {"an absolute path", [&](const QString &p) { raw_zip(p, {{(root + "abs").toUtf8(), "abs"}}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = to + "r.qvix";
        c.make(archive);
        write(to + "older", "older");
        QString error;
        EXPECT_FALSE(unzip_package(0, archive, to, &error));
        EXPECT_EQ(error, "extract file error to " + to);
        // Nothing of the archive is written, inside the folder or out of it.
        EXPECT_EQ(files_in(to), QStringList{"r.qvix"});
        EXPECT_FALSE(QFile::exists(root + "In/x"));
        EXPECT_FALSE(QFile::exists(root + "abs"));
    }
}

}  // namespace
