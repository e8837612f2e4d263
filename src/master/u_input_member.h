// The member editor: one row of `member`. The card number typed into the masked
// code field is kept only as its digest in `id_kartu` (the key); a new member's
// plain number goes to `no_kartu`.
#pragma once

#include "master/input_form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

class Tf_input_member : public TInputForm {
    Q_OBJECT
public:
    explicit Tf_input_member(QWidget *parent = nullptr);

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit10, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8,
        *DBEdit9, *DBEdit11, *DBEdit12;
    QComboBox *DBLookupComboBox2, *DBComboBox1, *DBComboBox2, *DBComboBox3;
    QCheckBox *DBCheckBox2;
    QDateEdit *DateEdit1, *DateEdit2;

protected:
    QList<CekDuplikat> cek_duplikat() override;
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DBEdit1Exit();
    bool kartu_diketik_ = false;
};
