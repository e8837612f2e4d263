// The salesperson picker: lists the salespersons whose name contains the search
// text (all at first) and hands back the chosen one's code, name and address.
#pragma once

#include "master/view_picker.h"

class QLineEdit;

class Tf_view_sales : public TViewPicker {
    Q_OBJECT
public:
    explicit Tf_view_sales(QWidget *parent = nullptr);

    QString pilih_nama, pilih_alamat;

    QLineEdit *Edit1 = nullptr;  // search text; Enter searches

protected:
    void showEvent(QShowEvent *e) override;
    void ambil_baris(int row) override;
    QWidget *kotak_cari() override;

private:
    void cari();
    bool shown_ = false;
};
