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

private:
    bool shown_ = false;
};
