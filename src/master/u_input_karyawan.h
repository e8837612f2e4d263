// The employee editor: one row of `karyawan`, with the employee's level. The
// password field is never filled from the row: what is typed there is stored as its
// digest; a new employee without one gets the digest of the empty password, and an
// edit that leaves it empty keeps the stored password.
#pragma once

#include "master/input_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class Tf_input_karyawan : public TInputForm {
    Q_OBJECT
public:
    explicit Tf_input_karyawan(QWidget *parent = nullptr);

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3;
    QComboBox *DBLookupComboBox6;
    QCheckBox *DBCheckBox1;
    QLineEdit *epassword;

protected:
    void FormShow() override;
    QList<CekDuplikat> cek_duplikat() override;
    bool sebelum_post() override;
};
