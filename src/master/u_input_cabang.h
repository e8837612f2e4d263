// The branch editor: one row of `cabang`. The code stays editable when editing.
#pragma once

#include "master/input_form.h"

class QCheckBox;
class QLineEdit;

class Tf_input_cabang : public TInputForm {
    Q_OBJECT
public:
    explicit Tf_input_cabang(QWidget *parent = nullptr);

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit4, *DBEdit10, *DBEdit3, *DBEdit8;
    QCheckBox *DBCheckBox2;

protected:
    QList<CekDuplikat> cek_duplikat() override;
};
