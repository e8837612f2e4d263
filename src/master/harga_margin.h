// The four price lists of an item (shop, wholesale, branch, other), each with a
// price and a margin per unit, and the arithmetic that keeps price and margin of one
// list and unit consistent: margin = (price - unit cost) x 100 / unit cost, where
// the unit cost is the cost of one sale unit times the unit's content.
#pragma once

#include "base/money.h"

#include <QList>
#include <QString>
#include <optional>

struct KolomHarga {
    int daftar;         // 0 shop, 1 wholesale, 2 branch, 3 other
    int satuan;         // 1..4
    QString kolom_harga, kolom_margin;    // columns of barang
    QString edit_harga, edit_margin;      // object names of the editor's edits
    QString kode_harga, kode_margin;      // codes the edits set when entered
};

// The sixteen rows: shop units 1..4, wholesale units 1..4, branch, other.
const QList<KolomHarga> &daftar_kolom_harga();
// The row whose price (is_price) or margin code this is; null for any other code.
const KolomHarga *kolom_dari_kode(const QString &code, bool *is_price = nullptr);
// The content column of a unit: "isi" .. "isi4".
QString kolom_isi(int satuan);

// Cost of one unit: the sale unit's cost times the content (unit 1 takes the cost as
// it is); rounded to four decimals.
Money biaya_satuan(Money hpp, int satuan, const QString &isi_text);
// Margin in percent, to four decimals; 0 when the unit cost is 0.
Money hitung_margin(Money harga, Money biaya);
// Price from a margin, to four decimals.
Money hitung_harga(Money margin, Money biaya);

// A result out of Money's range, or a content that is no number, throws MoneyError.
//
// The texts the editor writes into the counterpart column, as SQL number text:
// the margin with at most two decimals ("0" for a price of 0 on every row but shop
// unit 1, where it stays -100), the price as a whole number.
QString teks_margin(const KolomHarga &k, Money harga, Money biaya);
QString teks_harga(Money margin, Money biaya);
