// The item grid's model over the sale's lines, and its drawing: the selected row,
// the colours that warn of missing stock, typed prices and untracked stock, the tax
// mark and the stock-location mark.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <functional>

// Room at the right of a QTY cell that its stock-location mark takes (the mark
// stands 20 px from the cell's right edge).
constexpr int kRuangTandaLokasi = 21;

struct Penjualan;
class Tf_tambah_penjualan;

class ModelGridPenjualan : public QAbstractTableModel {
    Q_OBJECT
public:
    ModelGridPenjualan(Penjualan &jual, QObject *parent);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    void set_judul(const QStringList &judul, int kolom);
    // The row's cells changed in the model.
    void baris_berubah(int row);
    void semua_berubah();

private:
    Penjualan &jual_;
    QStringList judul_;
    int kolom_ = 9;
};

class GambarGridPenjualan : public QStyledItemDelegate {
public:
    explicit GambarGridPenjualan(Tf_tambah_penjualan *form);
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Tf_tambah_penjualan *f_;
};

// The colour and style the text of a cell is drawn in, from the row's state; what
// the drawing decides, apart from the painter.
struct WarnaSel {
    quint32 bgr = 0x000000;
    bool miring = false;
};
WarnaSel warna_sel(const Tf_tambah_penjualan &f, int row, int col);
