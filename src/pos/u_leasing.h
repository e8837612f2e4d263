// The leasing companies ("Data Leasing"): customers of the area "l_e_a", listed to
// pick one, with a row added and stored in place.
#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

class Tf_leasing : public QDialog {
    Q_OBJECT
public:
    explicit Tf_leasing(QWidget *parent = nullptr);

    bool dipilih = false;  // out: a row was chosen
    QString kode() const;  // of the current row
    QString nama() const;

    QTableWidget *DBGrid1 = nullptr;
    QPushButton *Button1 = nullptr;  // "Tambah" / "Batal"
    QPushButton *Button2 = nullptr;  // "Simpan"
    QPushButton *Button3 = nullptr;  // "PILIH"

    void muat();
    void Button1Click();
    void Button2Click();
    void pilih();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void atur_edit(bool edit);
    QString sel(int col) const;
    bool edit_ = false;
};
