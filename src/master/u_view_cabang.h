// The branch picker: the branches whose name contains the search text (at most 50),
// read again at every change of the text. Hands back the chosen branch's code, name,
// address, tax number and whether it is taxed. F2 adds a new branch.
#pragma once

#include "master/view_picker.h"

class QLineEdit;

class Tf_view_cabang : public TViewPicker {
    Q_OBJECT
public:
    explicit Tf_view_cabang(QWidget *parent = nullptr);

    QString pilih_nama, pilih_alamat, pilih_nonpwp;
    bool pilih_pelanggan_kena_pajak = false;

    QLineEdit *Edit2 = nullptr;  // search text

protected:
    void showEvent(QShowEvent *e) override;
    void ambil_baris(int row) override;
    QWidget *kotak_cari() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cari();
    void cabang_baru();
    bool shown_ = false;
};
