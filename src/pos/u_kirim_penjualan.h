// "Kirim Paket": the courier, tracking number, cost and date of a sale's shipment,
// stored with the sale, and a notice to the customer through the message gateway.
#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class Tf_kirim_penjualan : public QWidget {
    Q_OBJECT
public:
    explicit Tf_kirim_penjualan(QWidget *main_window);

    QString kode_penjualan_kirim;

    QLineEdit *Edit4, *Edit1, *Edit2, *Edit3, *Edit5, *Edit6;
    QComboBox *ekirim_via;
    QLineEdit *enomor_resi, *ebiaya_kirim, *etgl_kirim;
    QTableWidget *DBGrid1;
    QPushButton *Button1, *Button2;

    void Button1Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void FormShow();
    QWidget *main_window_;
    bool loaded_ = false;
};

// Opens the form over the main window for one sale, without waiting.
Tf_kirim_penjualan *buka_kirim_penjualan(QWidget *main_window, const QString &kode_penjualan);
