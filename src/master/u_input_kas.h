// The cash-account editor: one row of `kas`, with its default-use flags.
#pragma once

#include "master/input_form.h"

class QCheckBox;
class QLineEdit;

class Tf_input_kas : public TInputForm {
    Q_OBJECT
public:
    explicit Tf_input_kas(QWidget *parent = nullptr);

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3;
    QCheckBox *DBCheckBox1, *DBCheckBox2, *DBCheckBox3, *DBCheckBox4, *DBCheckBox5;

protected:
    QList<CekDuplikat> cek_duplikat() override;
    void FormShow() override;
};
