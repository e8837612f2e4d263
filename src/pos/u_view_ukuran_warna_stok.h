// The size and colour picker of an item kept by size and colour: its rows of
// `stok_per_ukuran_warna` by colour, then size. Hands back the chosen size, colour
// and the row's price; size and colour empty when nothing was chosen.
#pragma once

#include "base/money.h"
#include "master/view_picker.h"

class QPushButton;

class Tf_view_ukuran_warna_stok : public TViewPicker {
    Q_OBJECT
public:
    explicit Tf_view_ukuran_warna_stok(QWidget *parent = nullptr);

    QString kode_barang_stok;  // in
    QString pilih_ukuran, pilih_warna;
    Money pilih_harga;

    QPushButton *bok = nullptr, *bcancel = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void ambil_baris(int row) override;
    // Every row carries the item's own code: a scan names no size or colour. The item
    // scanned again is the next unit for the sale.
    QString kolom_kode() const override { return {}; }
    bool kode_lain_ke_pembuka() const override { return true; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool shown_ = false;
};
