// The customer editor: one row of `pelanggan` with its lookups (city, region, area,
// institution, price group, salesperson), each of which can take a new value on the
// spot. Renaming a customer that has sales renames them too, in the request that
// saves the customer.
#pragma once

#include "master/input_form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class Tf_input_pelanggan : public TInputForm {
    Q_OBJECT
public:
    explicit Tf_input_pelanggan(QWidget *parent = nullptr);

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit10, *DBEdit3, *DBEdit7, *DBEdit8,
        *DBEdit9, *DBEdit11, *DBEdit12;
    QDateEdit *DateEdit1;
    QComboBox *DBLookupComboBox6, *DBLookupComboBox2, *DBLookupComboBox3, *DBLookupComboBox1,
        *DBLookupComboBox4, *DBLookupComboBox5;
    QCheckBox *DBCheckBox2;
    QLabel *Image1;
    QPushButton *Button3;
    QPushButton *SpeedButton3, *SpeedButton1, *SpeedButton2, *SpeedButton4, *SpeedButton6, *SpeedButton5;

    void SpeedButton3Click();  // new city
    void SpeedButton1Click();  // new region
    void SpeedButton2Click();  // new area
    void SpeedButton4Click();  // new institution
    void SpeedButton6Click();  // new price group
    void SpeedButton5Click();  // the salesperson list
    void Button3Click();       // picture

protected:
    QList<CekDuplikat> cek_duplikat() override;
    bool sebelum_post() override;
    void FormShow() override;

private:
    void tampilkan_foto(const QString &path);
};
