// The unit picker of a purchase line: the unit levels of one item with the price of
// the chosen price list, content and cost. Hands back the chosen unit, its content
// in base units and the cost of one base unit; an empty unit when cancelled.
#pragma once

#include "base/money.h"

#include <QDialog>

class QTableWidget;

class Tf_view_satuan : public QDialog {
    Q_OBJECT
public:
    Tf_view_satuan(const QString &kode_barang, const QString &kolom_harga, QWidget *parent = nullptr);
    QString satuan_pilih;
    Money isi_pilih, hpp_pilih;
    QTableWidget *DBGrid1 = nullptr;
    void pilih();

protected:
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Level {
        QString satuan;
        Money isi, harga;
    };
    std::vector<Level> levels_;
    Money hpp_;
};
