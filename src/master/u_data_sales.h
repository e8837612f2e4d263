// The salesperson list: every row of the data module's `tsales` in a grid, with a
// row of input fields above it to add or edit one salesperson at a time. Saving a
// row posts it (the data module sends it and keeps the table in "In/sales") and
// starts the next new row.
#pragma once

#include <QDialog>

class MemTable;
class PageGrid;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

class Tf_data_sales : public QDialog {
    Q_OBJECT
public:
    explicit Tf_data_sales(QWidget *parent = nullptr);

    // False when `tsales` could be neither found open nor loaded: the list cannot
    // be shown (the error has been reported).
    bool siap = true;

    QGroupBox *GroupBox1;
    QWidget *forminput, *panelinput;
    QLineEdit *DBEdit1, *DBEdit4, *DBEdit5, *DBEdit2;
    PageGrid *DBGrid1;
    QPushButton *Button1, *Button2, *Button5, *Button3, *Button4;

    void Button1Click();  // Tambah
    void Button2Click();  // Edit
    void Button5Click();  // Batal
    void Button3Click();  // Simpan

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MemTable *tsales() const;
    void ikuti_baris();
    // Checks and posts the pending row; false when it was refused (and said why).
    bool simpan_baris();
    bool shown_ = false;
};
