// The common part of the small modal pickers: a read-only list over the picker's own
// memory table, Enter or a double click hands the current row back in public fields
// and closes, Esc empties `pilih_kode` and closes. The opener owns the picker (one
// fresh instance per use, usually on the stack), shows it with exec() and reads the
// hand-back fields afterwards; an empty `pilih_kode` means nothing was chosen.
#pragma once

#include "base/memtable.h"

#include <QColor>
#include <QDialog>
#include <QString>

class PageGrid;

class TViewPicker : public QDialog {
    Q_OBJECT
public:
    QString pilih_kode;  // code of the chosen row; empty when cancelled

    MemTable *MemDataset1 = nullptr;  // the list's rows
    PageGrid *DBGrid1 = nullptr;

    // Esc: nothing chosen.
    void reject() override;
    // A code that names no row goes on to the opener (at the till: an item for the
    // sale, waiting until the picker closes) instead of being refused here. Only a
    // picker whose rows are never scanned cards says so: a card's number not listed
    // must not land anywhere else.
    virtual bool kode_lain_ke_pembuka() const { return false; }

protected:
    explicit TViewPicker(QWidget *parent);

    // The first row is current when the opener filled the list; the list has the focus.
    void showEvent(QShowEvent *e) override;
    // Fills the hand-back fields from a row of MemDataset1.
    virtual void ambil_baris(int row) = 0;
    // F3 in the list: the picker's search edit, if it has one.
    virtual QWidget *kotak_cari() { return nullptr; }
    // The field that names a row, which a scan picks by; empty when no field does (a
    // scan then picks nothing).
    virtual QString kolom_kode() const { return "kode"; }

    // Hands back the list's current row and closes; with no row it stays open and
    // hands back nothing.
    void pilih();
    // Hands back the one listed row whose kolom_kode is kode, and closes; false, and the
    // picker as it was, when no row or more than one is so named.
    bool pilih_pindaian(const QString &kode);
    // Replaces the list's rows by the result file of the last request; false when
    // it cannot be read (the list then keeps its rows).
    bool muat_hasil(const QString &result_name);
    // Replaces the list's rows; the first row becomes current.
    void isi_daftar(const MemTableData &rows);
    // How the current row and the other rows are drawn; without a call the grid's
    // own colours are kept.
    void warna_baris(QColor current_bg, QColor current_fg, bool current_bold, QColor other_bg,
                     QColor other_fg);

    QString teks(int row, const QString &field) const;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
