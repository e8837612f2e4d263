// The supplier picker. Its opener fills the list before showing it: MemDataset1
// loaded from a result file with the supplier columns kode, nama, alamat and
// kdgrouphrg. Hands back the chosen supplier's code, name, address and price group.
#pragma once

#include "master/view_picker.h"

class Tf_viewSU : public TViewPicker {
    Q_OBJECT
public:
    explicit Tf_viewSU(QWidget *parent = nullptr);

    QString pilih_nama, pilih_alamat, pilih_kdgrouphrg;

protected:
    void ambil_baris(int row) override;
};
