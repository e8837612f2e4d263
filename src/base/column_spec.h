// Column specification of a page grid: one line of entries separated by ",", each a
// field name optionally preceded by its title in double quotes:
//   "KODE BARANG"kode,kode_barcode,nama
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct ColumnSpecEntry {
    QString field;
    QString title;  // as the grid shows it: upper case, "_" shown as blank
};

struct ColumnSpecLists {
    QStringList fields;
    QStringList captions;
};

// The two lists the specification holds, each trimmed, split at "," and without
// empty pieces. A quoted title takes the place of its field name in the captions.
ColumnSpecLists split_column_spec(const QString &spec);

// One entry per field, in order. A field takes the caption at the position where it
// first occurs in the field list, so a field listed twice gets its first title both
// times; a field with no caption at that position is shown under its own name.
QList<ColumnSpecEntry> parse_column_spec(const QString &spec);

// "Satuan Beli" -> "SATUAN BELI", "kode_barcode" -> "KODE BARCODE".
QString column_title(const QString &caption);
