// The invoice list of one giro: the invoices the giro pays, each added from the
// open-invoice picker and paid in full; the subtotal becomes the giro amount.
#pragma once

#include "base/money.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

class Tf_item_bayar_giro : public QDialog {
    Q_OBJECT
public:
    explicit Tf_item_bayar_giro(QWidget *parent = nullptr);

    QString kode_pelanggan;
    QString id_giro;
    QString mode_hutang = "PIUTANG";

    // Row 0 holds the titles, rows 1 to 200 the invoices: code, date, amount,
    // returns, paid.
    QTableWidget *s1;
    QLineEdit *esubtotal;
    QPushButton *BitBtn1, *bsimpan;

    static constexpr int kBaris = 200;

    QString sel(int row, int col) const;
    void set_sel(int row, int col, const QString &text);
    // Adds an invoice from the picker.
    void BitBtn1Click();
    Money jumlahkan();
    bool kode_sudah_ada(const QString &kode) const;

protected:
    void showEvent(QShowEvent *e) override;
};
