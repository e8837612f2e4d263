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

// The line the rules are worked out for: its quantity and the values it has whatever
// its quantity, so the rules give the same line however that quantity was reached.
struct BarisUntukAturan {
    Money qty;
    Money harga_normal;        // the item's price for the customer, kind of sale and unit
    QString tanda_diskon;      // the item's standard DSC.% for the customer
    // What the person typed into this line: it stands over the rules of its kind.
    std::optional<Money> harga_tangan;
    std::optional<QString> diskon_tangan;  // as a DSC.% text
    QString tipe_disc_member;  // the item's member discount kind
    bool pembeli_member = false;
};

// The line's price and discount at its quantity, and the offer it earns there.
struct HasilAturanDiskon {
    Money harga;
    // The discount: the rupiah amount when it governs the line (driver "2"), else the
    // DSC.% text (driver "1").
    QString dsc_persen;
    std::optional<Money> dsc_rp;
    std::optional<AturanDiskon> tawaran;  // a bonus rule that holds: its offer is recorded
    QString pemicu_diskon() const { return dsc_rp ? QString("2") : QString("1"); }
};

// Whether quantity q meets a rule's condition; bounds are inclusive for "Antara".
// An operator outside the list never holds.
bool syarat_qty(const QString &op, Money q, Money jum1, Money jum2);

// The line worked out from its normal values and the rules, taken in their order: the
// first rule whose condition holds decides (a price, a percent or rupiah discount, or a
// bonus offer) and no later rule is looked at; what it does not decide keeps its normal
// value. A percent rule met by a member whose item carries a percentage of its own ends
// the rules there. A hand-typed price or discount stands over the rule of its kind.
HasilAturanDiskon terapkan_aturan_diskon(const QList<AturanDiskon> &aturan, const BarisUntukAturan &baris);

// The statement that reads the rules of an item, unit and content valid on a day,
// in the order the item editor keeps them.
QString sql_aturan_diskon(const QString &kode_barang, const QString &satuan, const QString &isi, const QDate &hari);
