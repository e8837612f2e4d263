// The cash-account picker: lists every cash account (code and name; the balance is
// read but never shown) and hands back the chosen account's code in `pilih_kode`.
#pragma once

#include "master/view_picker.h"

class Tf_viewkas : public TViewPicker {
    Q_OBJECT
public:
    explicit Tf_viewkas(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *e) override;
    void ambil_baris(int row) override;

private:
    void FormShow();
    bool shown_ = false;
};
