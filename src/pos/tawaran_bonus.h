// Bonus-item offers of a sale in entry (table `temp_barang_diskon`): recorded when a
// bonus rule holds for a line, listed on the form's red panel, taken with F7 and
// checked again before the sale is saved.
#pragma once

#include "base/memtable_file.h"
#include "pos/aturan_diskon.h"

#include <QString>
#include <QStringList>

class QWidget;
struct Penjualan;

// Records the offer of a bonus rule for a sale; an offer of the same bonus item from
// the same source replaces the earlier one. An empty source is "GLOBAL".
void catat_tawaran(const QString &kode_jual, const AturanDiskon &aturan, const QString &sumber, QWidget *kunci);

// The panel's lines for the offers of a sale (title first); empty when there is none.
QStringList teks_panel_tawaran(const MemTableData &tawaran);
// The panel's height for that many lines of offers.
int tinggi_panel_tawaran(int jumlah_tawaran);
// The offers of a sale as the server holds them; nullopt when there is none.
std::optional<MemTableData> muat_tawaran(const QString &kode_jual, QWidget *kunci);

// What a reopened sale's stored bonus lines of an item took, while every line it was
// stored with that is no bonus still stands in its unit at no less than its stored
// quantity: what it was given then stands, whatever the shop's offers are now. nullopt
// when none was stored or a line that earned it was cut, deleted or changed unit.
std::optional<Money> jatah_bonus_tersimpan(const Penjualan &p, const QString &kode_barang);

// Checks the bonus lines of a sale against its offers: each must still be offered by
// its source line (by any line of the sale when its source is not known, as on a
// reopened sale) and stay within the offered quantity, and the lines of one bonus
// item together within what its offers give. A reopened sale's stored bonus lines
// may also take what they were stored with (jatah_bonus_tersimpan). The message of
// the first line that fails; empty when all pass.
QString cek_barang_tambahan_jual(const Penjualan &p, const QString &kode_jual, QWidget *kunci);
