// The open-invoice picker: a partner's open credit invoices (a customer's sales for
// "PIUTANG", a supplier's purchases for "HUTANG"), searched by one column; Enter or a
// double click hands the chosen invoice back, Escape hands back nothing.
#pragma once

#include "master/view_picker.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLineEdit;

class Tf_view_hutang : public TViewPicker {
    Q_OBJECT
public:
    explicit Tf_view_hutang(QWidget *parent = nullptr);

    QString mode_hutang = "PIUTANG";
    QString kode_partner;
    bool hanya_cabang = false;  // only branch sales

    // The chosen invoice; faktur_pilih is empty when nothing was chosen.
    QString faktur_pilih;
    QDate tanggal_pilih;
    QString jumlah_pilih;  // open amount, without thousands separators

    QLineEdit *ecari;
    QComboBox *epilihan;  // the column searched
    QCheckBox *CheckBox1;  // only unsettled invoices

    // Lists the partner's open invoices matching the search text.
    void ecariChange();

protected:
    void showEvent(QShowEvent *e) override;
    void ambil_baris(int row) override;

private:
    bool hutang() const { return mode_hutang.toUpper() == "HUTANG"; }
    bool shown_ = false;
};
