// The memory-table file: rows and field definitions of one table, as the executor
// writes result files and the data module saves and loads its memory tables.
//
// Layout (UTF-8, "\n" line ends):
//   QIBMEMTABLE 1
//   fields <n>
//   <name> TAB <type> TAB <size> TAB <decimals>        (n lines)
//   rows <m>
//   <value> TAB <value> ...                             (m lines, one value per field)
//   end
// A value is its text with "\" "TAB" CR LF written as \\ \t \r \n; SQL NULL is \N.
// Values keep the database's text form (dates "yyyy-mm-dd", decimals with "."), so
// a save and a load give back exactly what was saved.
#pragma once

#include "base/db.h"

#include <QFile>
#include <QString>
#include <optional>
#include <vector>

enum class MemFieldType { Text, Integer, Decimal, Float, Date, Time, DateTime };

struct MemField {
    QString name;
    MemFieldType type = MemFieldType::Text;
    int size = 0;
    int decimals = 0;

    // A floating-point field: FLOAT/DOUBLE, or a decimal with places after the point.
    bool is_floating() const {
        return type == MemFieldType::Float || (type == MemFieldType::Decimal && decimals > 0);
    }
    bool operator==(const MemField &) const = default;
};

struct MemTableData {
    std::vector<MemField> fields;
    std::vector<std::vector<DbValue>> rows;

    int column(const QString &name) const;  // -1 when absent (case-insensitive)
    bool operator==(const MemTableData &) const = default;
};

MemFieldType mem_field_type_from_mysql(int mysql_type);
MemTableData memtable_from_result(const DbResult &result);
MemTableData memtable_from_result(DbResult &&result);  // takes the rows over
std::vector<MemField> mem_fields_of(const std::vector<DbField> &fields);

QByteArray memtable_to_bytes(const MemTableData &table);
std::optional<MemTableData> memtable_from_bytes(const QByteArray &bytes, QString *error = nullptr);

// Replaces the file; false with error text when it cannot be written.
bool save_memtable_file(const QString &path, const MemTableData &table, QString *error = nullptr);

// Writes a memory-table file row by row, so that a large table is never held whole
// in memory. The file is written beside its target and swapped in by finish(): a
// reader of the target sees the previous file or the new one, never part of one.
class MemTableFileWriter {
public:
    explicit MemTableFileWriter(const QString &path);
    ~MemTableFileWriter();  // a file not finished is removed
    MemTableFileWriter(const MemTableFileWriter &) = delete;
    MemTableFileWriter &operator=(const MemTableFileWriter &) = delete;

    // The header; exactly row_count rows must follow.
    bool start(const std::vector<MemField> &fields, quint64 row_count);
    void add_row(const std::vector<DbValue> &row);
    // Values in UTF-8 with their byte lengths; nullptr is NULL.
    void add_row(const char *const *values, const unsigned long *lengths, size_t count);
    // Closes the file and puts it in place; false with error text on any failure.
    bool finish(QString *error = nullptr);

private:
    static constexpr qsizetype kBufferBytes = 64 * 1024;
    bool fail(const QString &why);
    bool drain(qsizetype keep_below);

    QString path_, part_;
    QByteArray part_name_;  // part_ as the file system spells it
    int fd_ = -1;
    QByteArray buffer_;
    quint64 declared_ = 0, written_ = 0;
    bool started_ = false, failed_ = false;
    QString error_;
};
std::optional<MemTableData> load_memtable_file(const QString &path, QString *error = nullptr);
