#include "base/memtable_file.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>
#include <mysql.h>

namespace {
const QByteArray magic = "QIBMEMTABLE";
constexpr int version = 1;

const char *type_name(MemFieldType t) {
    switch (t) {
    case MemFieldType::Text: return "text";
    case MemFieldType::Integer: return "integer";
    case MemFieldType::Decimal: return "decimal";
    case MemFieldType::Float: return "float";
    case MemFieldType::Date: return "date";
    case MemFieldType::Time: return "time";
    case MemFieldType::DateTime: return "datetime";
    }
    return "text";
}

std::optional<MemFieldType> type_from_name(QByteArrayView n) {
    for (MemFieldType t : {MemFieldType::Text, MemFieldType::Integer, MemFieldType::Decimal,
                           MemFieldType::Float, MemFieldType::Date, MemFieldType::Time,
                           MemFieldType::DateTime})
        if (n == type_name(t)) return t;
    return std::nullopt;
}

// The text with its special characters escaped; plain runs go in at once.
void put_escaped(QByteArray &out, const char *text, size_t size) {
    size_t plain = 0;
    for (size_t i = 0; i < size; ++i) {
        const char *escaped;
        switch (text[i]) {
        case '\\': escaped = "\\\\"; break;
        case '\t': escaped = "\\t"; break;
        case '\r': escaped = "\\r"; break;
        case '\n': escaped = "\\n"; break;
        default: continue;
        }
        out.append(text + plain, qsizetype(i - plain));
        out.append(escaped, 2);
        plain = i + 1;
    }
    out.append(text + plain, qsizetype(size - plain));
}

void put_number(QByteArray &out, qint64 n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, qsizetype(end - digits));
}

// ASCII, nearly every value, goes in a character at a time without a copy in UTF-8
// first; from the first other character on, the rest goes through the encoder.
void put_escaped(QByteArray &out, const QString &text) {
    const auto *d = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (; i < size && d[i] < 0x80; ++i) {
        switch (d[i]) {
        case '\\': out.append("\\\\", 2); break;
        case '\t': out.append("\\t", 2); break;
        case '\r': out.append("\\r", 2); break;
        case '\n': out.append("\\n", 2); break;
        default: out.append(char(d[i]));
        }
    }
    if (i == size) return;
    const QByteArray rest = QStringView(text).sliced(i).toUtf8();
    put_escaped(out, rest.constData(), size_t(rest.size()));
}

void put_header(QByteArray &out, const std::vector<MemField> &fields, quint64 row_count) {
    out.reserve(out.size() + 40 + qsizetype(fields.size()) * 32);
    out += magic;
    out += ' ';
    put_number(out, version);
    out += "\nfields ";
    put_number(out, qint64(fields.size()));
    out += '\n';
    for (const MemField &f : fields) {
        put_escaped(out, f.name);
        out += '\t';
        out += type_name(f.type);
        out += '\t';
        put_number(out, f.size);
        out += '\t';
        put_number(out, f.decimals);
        out += '\n';
    }
    out += "rows ";
    put_number(out, qint64(row_count));
    out += '\n';
}

void put_row(QByteArray &out, const std::vector<DbValue> &row) {
    for (size_t i = 0; i < row.size(); ++i) {
        if (i) out += '\t';
        if (row[i])
            put_escaped(out, *row[i]);
        else
            out += "\\N";
    }
    out += '\n';
}

// Puts a finished file in place of path. Swapping the two names, rather than
// renaming over the old file, keeps the file system from forcing the new data to
// disk at once (these files are remade by the next request anyway); a reader that
// opens path meanwhile gets the old file or the new one, whole.
bool put_in_place(const QString &part, const QString &path) {
    const QByteArray from = QFile::encodeName(part), to = QFile::encodeName(path);
    if (renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        std::remove(from.constData());  // now the old file
        return true;
    }
    // No file there yet, or a file system that cannot swap.
    return std::rename(from.constData(), to.constData()) == 0;
}

// A cell or name as text; a cell without escapes is converted as it stands.
std::optional<QString> unescape(QByteArrayView cell, bool &ok) {
    if (cell == "\\N") return std::nullopt;
    if (!cell.contains('\\')) return QString::fromUtf8(cell);
    QByteArray out;
    out.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= cell.size()) {
            ok = false;
            return QString();
        }
        switch (cell[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        default: ok = false;
        }
    }
    return QString::fromUtf8(out);
}

// The bytes from at up to the next sep, or to end when there is none (then *found is
// false); at moves past the sep.
QByteArrayView take_until(const char *&at, const char *end, char sep, bool *found = nullptr) {
    const void *hit = std::memchr(at, sep, size_t(end - at));
    const char *stop = hit ? static_cast<const char *>(hit) : end;
    const QByteArrayView part(at, stop - at);
    at = hit ? stop + 1 : end;
    if (found) *found = hit != nullptr;
    return part;
}

// The lines of a file's body, each read where it stands in the file's bytes.
class LineReader {
public:
    LineReader(const char *begin, const char *end) : at_(begin), end_(end) {}
    bool next(QByteArrayView &line) {
        if (at_ >= end_) return false;
        line = take_until(at_, end_, '\n');
        return true;
    }
    qsizetype lines_left() const {
        qsizetype n = 0;
        for (const char *p = at_; p < end_; ++n) take_until(p, end_, '\n');
        return n;
    }
    qsizetype bytes_left() const { return end_ - at_; }

private:
    const char *at_;
    const char *end_;
};

// Splits a line at its tabs into at most max parts; false when it holds more.
template <size_t N>
bool split_tabs(QByteArrayView line, std::array<QByteArrayView, N> &parts, size_t &count) {
    count = 0;
    const char *at = line.data(), *end = line.data() + line.size();
    for (bool more = true; more;) {
        if (count == N) return false;
        parts[count++] = take_until(at, end, '\t', &more);
    }
    return true;
}

// A whole number as QByteArray::toInt/toLongLong read it.
template <typename T>
T to_number(QByteArrayView text, bool *ok) {
    const QByteArray raw = QByteArray::fromRawData(text.data(), text.size());
    if constexpr (sizeof(T) > sizeof(int))
        return raw.toLongLong(ok);
    else
        return raw.toInt(ok);
}

bool fail(QString *error, const QString &text) {
    if (error) *error = text;
    return false;
}
}  // namespace

int MemTableData::column(const QString &name) const { return field_position(fields, name); }

MemFieldType mem_field_type_from_mysql(int mysql_type) {
    switch (mysql_type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        return MemFieldType::Integer;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return MemFieldType::Decimal;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return MemFieldType::Float;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return MemFieldType::Date;
    case MYSQL_TYPE_TIME:
        return MemFieldType::Time;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return MemFieldType::DateTime;
    default:
        return MemFieldType::Text;
    }
}

std::vector<MemField> mem_fields_of(const std::vector<DbField> &fields) {
    std::vector<MemField> out;
    out.reserve(fields.size());
    for (const DbField &f : fields)
        out.push_back({f.name, mem_field_type_from_mysql(f.type), int(f.length), int(f.decimals)});
    return out;
}

MemTableData memtable_from_result(const DbResult &result) {
    MemTableData t;
    t.fields = mem_fields_of(result.fields);
    t.rows = result.rows;
    return t;
}

MemTableData memtable_from_result(DbResult &&result) {
    MemTableData t;
    t.fields = mem_fields_of(result.fields);
    t.rows = std::move(result.rows);
    return t;
}

QByteArray memtable_to_bytes(const MemTableData &table) {
    QByteArray out;
    put_header(out, table.fields, table.rows.size());
    for (const auto &row : table.rows) put_row(out, row);
    out += "end\n";
    return out;
}

std::optional<MemTableData> memtable_from_bytes(const QByteArray &bytes, QString *error) {
    // The closing line shows that the file was written to its end.
    if (bytes != "end\n" && !bytes.endsWith("\nend\n")) {
        fail(error, "file tabel terpotong");
        return std::nullopt;
    }
    // The body is read in place, line by line and cell by cell, without copying it.
    LineReader lines(bytes.constData(), bytes.constData() + bytes.size() - 4);
    QByteArrayView line;
    if (!lines.next(line) || !line.startsWith(magic + ' ')) {
        fail(error, "bukan file tabel");
        return std::nullopt;
    }
    if (to_number<int>(line.sliced(magic.size() + 1), nullptr) != version) {
        fail(error, "versi file tabel tidak dikenal: " + QString::fromUtf8(line));
        return std::nullopt;
    }
    bool ok = true;
    if (!lines.next(line) || !line.startsWith("fields ")) {
        fail(error, "daftar field rusak");
        return std::nullopt;
    }
    const int nfields = to_number<int>(line.sliced(7), &ok);
    // Each field takes a line of at least three tabs: a count beyond that is damage,
    // refused before anything is reserved for it.
    if (!ok || nfields < 0 || nfields > lines.bytes_left() / 4) {
        fail(error, "daftar field rusak");
        return std::nullopt;
    }
    MemTableData t;
    t.fields.reserve(size_t(nfields));
    for (int i = 0; i < nfields; ++i) {
        std::array<QByteArrayView, 4> parts;
        size_t count = 0;
        const bool fits = lines.next(line) && split_tabs(line, parts, count);
        const auto type = fits && count == 4 ? type_from_name(parts[1]) : std::nullopt;
        bool ok_name = true, ok_size = false, ok_dec = false;
        MemField f;
        if (type) {
            f.name = unescape(parts[0], ok_name).value_or(QString());
            f.type = *type;
            f.size = to_number<int>(parts[2], &ok_size);
            f.decimals = to_number<int>(parts[3], &ok_dec);
        }
        if (!type || !ok_name || !ok_size || !ok_dec) {
            fail(error, "field rusak");
            return std::nullopt;
        }
        t.fields.push_back(f);
    }
    if (!lines.next(line) || !line.startsWith("rows ")) {
        fail(error, "jumlah baris rusak");
        return std::nullopt;
    }
    const qsizetype nrows = to_number<qlonglong>(line.sliced(5), &ok);
    if (!ok || nrows < 0 || nrows != lines.lines_left()) {
        fail(error, "jumlah baris rusak");
        return std::nullopt;
    }
    t.rows.reserve(size_t(nrows));
    // A column often holds the same value row after row (the day of a report sorted by
    // date, the operator, the account, a zero amount): such a cell shares the text of the
    // cell above instead of being converted into a text of its own.
    std::vector<QByteArrayView> above(static_cast<size_t>(nfields));
    std::vector<DbValue> above_value(static_cast<size_t>(nfields));
    for (qsizetype r = 0; r < nrows; ++r) {
        lines.next(line);
        std::vector<DbValue> row;
        if (nfields > 0) {
            if (line.count('\t') != nfields - 1) {
                fail(error, "baris rusak");
                return std::nullopt;
            }
            row.reserve(size_t(nfields));
            const char *at = line.data(), *end = line.data() + line.size();
            for (size_t c = 0; c < size_t(nfields); ++c) {
                const QByteArrayView cell = take_until(at, end, '\t');
                if (r == 0 || cell != above[c]) {
                    above[c] = cell;
                    above_value[c] = unescape(cell, ok);
                }
                row.push_back(above_value[c]);
            }
            if (!ok) {
                fail(error, "baris rusak");
                return std::nullopt;
            }
        } else if (!line.isEmpty()) {
            fail(error, "baris rusak");
            return std::nullopt;
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

bool save_memtable_file(const QString &path, const MemTableData &table, QString *error) {
    MemTableFileWriter w(path);
    if (w.start(table.fields, table.rows.size()))
        for (const auto &row : table.rows) w.add_row(row);
    return w.finish(error);
}

namespace {
QString system_error() { return QString::fromLocal8Bit(std::strerror(errno)); }
}  // namespace

MemTableFileWriter::MemTableFileWriter(const QString &path)
    : path_(path), part_(path + ".part"), part_name_(QFile::encodeName(part_)) {}

MemTableFileWriter::~MemTableFileWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(part_name_.constData());
    }
}

bool MemTableFileWriter::fail(const QString &why) {
    if (!failed_) error_ = why;
    failed_ = true;
    return false;
}

// Hands the buffer to the file once it holds enough to be worth a write; a small
// file goes in one write when it is finished.
bool MemTableFileWriter::drain(qsizetype keep_below) {
    if (buffer_.size() < keep_below) return true;
    const char *at = buffer_.constData();
    qsizetype left = buffer_.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, at, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(system_error());
        at += n;
        left -= n;
    }
    buffer_.resize(0);  // keeps its room for the next rows
    return true;
}

bool MemTableFileWriter::start(const std::vector<MemField> &fields, quint64 row_count) {
    fd_ = ::open(part_name_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) return fail(system_error());
    started_ = true;
    declared_ = row_count;
    put_header(buffer_, fields, row_count);
    return true;
}

void MemTableFileWriter::add_row(const std::vector<DbValue> &row) {
    if (failed_ || !started_) return;
    put_row(buffer_, row);
    ++written_;
    drain(kBufferBytes);
}

void MemTableFileWriter::add_row(const char *const *values, const unsigned long *lengths, size_t count) {
    if (failed_ || !started_) return;
    for (size_t i = 0; i < count; ++i) {
        if (i) buffer_ += '\t';
        if (values[i])
            put_escaped(buffer_, values[i], lengths[i]);
        else
            buffer_ += "\\N";
    }
    buffer_ += '\n';
    ++written_;
    drain(kBufferBytes);
}

bool MemTableFileWriter::finish(QString *error) {
    if (!started_ && !failed_) fail(QStringLiteral("file tabel belum dimulai"));
    if (!failed_ && written_ != declared_) fail(QStringLiteral("jumlah baris tidak sesuai"));
    if (!failed_) {
        buffer_ += "end\n";
        drain(0);
    }
    if (fd_ >= 0 && ::close(fd_) != 0) fail(system_error());
    fd_ = -1;
    if (!failed_ && !put_in_place(part_, path_)) fail("tidak bisa menulis " + path_);
    if (failed_) {
        ::unlink(part_name_.constData());
        if (error) *error = error_;
        return false;
    }
    return true;
}

std::optional<MemTableData> load_memtable_file(const QString &path, QString *error) {
    // Read with plain system calls: a result file is small and read once, and
    // QFile's own checks cost more than the read itself.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // QFile says why in its own words.
        QFile f(path);
        fail(error, f.open(QIODevice::ReadOnly) ? QStringLiteral("file tabel tidak terbaca") : f.errorString());
        return std::nullopt;
    }
    QByteArray bytes;
    struct stat st {};
    // One byte more than the file holds, so the read that finds its end needs no room.
    const qsizetype want = ::fstat(fd, &st) == 0 && st.st_size > 0 ? qsizetype(st.st_size) + 1 : 16384;
    qsizetype have = 0;
    for (;;) {
        if (bytes.size() <= have) bytes.resize(std::max(want, have * 2));
        const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const QString why = system_error();
            ::close(fd);
            fail(error, why);
            return std::nullopt;
        }
        if (n == 0) break;
        have += n;
    }
    bytes.resize(have);
    ::close(fd);
    return memtable_from_bytes(bytes, error);
}
