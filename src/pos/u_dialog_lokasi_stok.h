// The stock-location picker of a sale line: "TOKO" or "GUDANG". Hands back the
// chosen location in lower case in `pilih_lokasi`; empty when nothing was chosen.
#pragma once

#include "master/view_picker.h"

class QPushButton;

class Tf_dialog_lokasi_stok : public TViewPicker {
    Q_OBJECT
public:
    explicit Tf_dialog_lokasi_stok(QWidget *parent = nullptr);

    QString pilih_lokasi;
    QPushButton *Button1 = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void ambil_baris(int row) override;
    // An item scanned while the location is asked is for the sale.
    bool kode_lain_ke_pembuka() const override { return true; }
};
