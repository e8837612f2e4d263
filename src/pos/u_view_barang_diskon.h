// The list of bonus offers of a sale (F7): hands back the chosen offer's texts;
// `diskon_kode_barang` empty means nothing was chosen.
#pragma once

#include "master/view_picker.h"

class Tf_view_barang_diskon : public TViewPicker {
    Q_OBJECT
public:
    explicit Tf_view_barang_diskon(QWidget *parent = nullptr);

    QString kode_penjualan_diskon;  // in
    QString diskon_kode_barang, diskon_nama_barang, diskon_qty, diskon_harga, diskon_satuan, diskon_jenis, diskon_hpp,
        diskon_diskon, diskon_kode_barang_sbr;

    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void ambil_baris(int row) override;
    // An offer is named by its item (every row's kode is the sale's); another item
    // scanned is for the sale.
    QString kolom_kode() const override { return "kode_barang"; }
    bool kode_lain_ke_pembuka() const override { return true; }

private:
    bool shown_ = false;
};
