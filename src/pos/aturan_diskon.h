// The quantity rules of an item (table `barang_diskon`): which rule fits a line's
// quantity, and what it does to the line. Pure data in, cell texts out, so the
// rule table is tested without a screen or a server.
#pragma once

#include "base/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One rule row as the rules statement returns it.
struct AturanDiskon {
    QString pilihan;    // "Harga", "Diskon Persen", "Diskon Rupiah", "Barang Vs Harga", "Barang Vs Diskon(%)"
    QString operator_;  // "Antara", ">", "<", ">=", "<=", "="
    Money jum1, jum2;
    Money nilai;
    // The bonus item of the two bonus kinds.
    QString kode_barang, nama_barang, qty, harga, diskon;
};

// The line the rules are tested on.
struct BarisUntukAturan {
    Money qty;
    Money harga_normal;        // the line's list price (restored when a price rule fails)
    QString tanda_diskon;      // the line's standard DSC.% text (restored when a discount rule fails)
    QString tipe_disc_member;  // the item's member discount kind
    bool pembeli_member = false;
};

// What the rules did to the line. Only the cells that were written are set; a
// later write of the same cell replaces an earlier one.
struct HasilAturanDiskon {
    bool berlaku = false;  // true: the line must be recomputed
    std::optional<QString> harga, dsc_persen, dsc_rp;
    std::optional<QString> pemicu_diskon;    // the discount driver as last set
    std::optional<AturanDiskon> tawaran;     // a bonus rule that holds: its offer is recorded
};

// Whether quantity q meets a rule's condition; bounds are inclusive for "Antara".
// An operator outside the list never holds.
bool syarat_qty(const QString &op, Money q, Money jum1, Money jum2);

// Applies the rules in their order to one line: the first rule whose condition holds
// writes its effect and no later rule is applied; a rule before it that does not hold,
// and every rule after it, restores the line's normal value of its kind where the rule
// that holds wrote nothing of that kind. No rules: nothing happens.
HasilAturanDiskon terapkan_aturan_diskon(const QList<AturanDiskon> &aturan, const BarisUntukAturan &baris);

// The statement that reads the rules of an item, unit and content valid on a day,
// in the order the item editor keeps them.
QString sql_aturan_diskon(const QString &kode_barang, const QString &satuan, const QString &isi, const QDate &hari);
