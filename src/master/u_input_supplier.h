// The supplier editor: one row of `supplier` on its first tab, and on the second the
// supplier's salespersons (`sales_supplier`), added one at a time and saved with
// the supplier's code.
#pragma once

#include "master/input_form.h"

class PageGrid;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class Tf_input_supplier : public TInputForm {
    Q_OBJECT
public:
    explicit Tf_input_supplier(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QLineEdit *DBEdit1, *DBEdit2, *DBEdit4, *DBEdit8, *DBEdit9, *DBEdit5, *DBEdit12, *DBEdit10, *DBEdit11,
        *DBEdit3;
    QComboBox *DBLookupComboBox6;
    QPushButton *SpeedButton6;
    // The Sales tab.
    PageGrid *DBGrid1;
    QLineEdit *DBEdit6, *DBEdit7;  // "Nama " and "Telp" of the salesperson being added
    QPushButton *Button1;          // "Tambah"

    void SpeedButton6Click();
    void simpansales();

    void done(int r) override;

protected:
    QList<CekDuplikat> cek_duplikat() override;
    void FormShow() override;
    void sesudah_post() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hapus_group();
    // Posts the salesperson being added (one without a name is dropped); false when
    // the post failed.
    bool simpan_sales_tertunda();
    void kondisikan_sales();
};
