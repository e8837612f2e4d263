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

protected:
    explicit TViewPicker(QWidget *parent);

    // The first row is current when the opener filled the list; the list has the focus.
    void showEvent(QShowEvent *e) override;
    // Fills the hand-back fields from a row of MemDataset1.
    virtual void ambil_baris(int row) = 0;
    // F3 in the list: the picker's search edit, if it has one.
    virtual QWidget *kotak_cari() { return nullptr; }

    // Hands back the list's current row and closes; with no row it stays open and
    // hands back nothing.
    void pilih();
    // Hands back the listed row whose code (its kode field, else its first) is kode,
    // and closes; with none, a note says so and the picker stays open.
    void pilih_pindaian(const QString &kode);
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
