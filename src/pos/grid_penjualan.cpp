/*
 * Shows the sale's lines as a table and paints its cells. The model keeps no copy of the lines: it
 * reads them from the sale it refers to, so code that changes a line must call baris_berubah or
 * semua_berubah for the view to follow. Row 0 holds the column titles and sale lines start at row
 * 1. The delegate takes its colours from warna_sel and the rest of its state from the form.
 */
#include "pos/grid_penjualan.h"

#include "base/bgr_color.h"
#include "pos/penjualan_model.h"
#include "pos/u_tambah_penjualan.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTableView>

ModelGridPenjualan::ModelGridPenjualan(Penjualan &jual, QObject *parent) : QAbstractTableModel(parent), jual_(jual) {}

int ModelGridPenjualan::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kJumlahBarisGrid; }

int ModelGridPenjualan::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kolom_; }

QVariant ModelGridPenjualan::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    if (index.row() == 0) return judul_.value(index.column());
    // The line and its cell are indexed without a range check, so the column count given to
    // set_judul must not exceed the cells a line has.
    return jual_.baris[size_t(index.row())].sel[size_t(index.column())];
}

QVariant ModelGridPenjualan::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return judul_.value(section);
    return section;
}

void ModelGridPenjualan::set_judul(const QStringList &judul, int kolom) {
    // A full reset, because the number of columns may change; attached views lose their selection
    // and current cell with it.
    beginResetModel();
    judul_ = judul;
    kolom_ = kolom;
    endResetModel();
}

void ModelGridPenjualan::baris_berubah(int row) {
    emit dataChanged(index(row, 0), index(row, kolom_ - 1));
}

void ModelGridPenjualan::semua_berubah() { emit dataChanged(index(0, 0), index(kJumlahBarisGrid - 1, kolom_ - 1)); }

// Later tests overwrite earlier ones: on a line with an item and a stock of 0, the price cell of a
// nol_price line ends as 0x0000FF, not 0xFF0000. Row 0 keeps the plain colour.
WarnaSel warna_sel(const Tf_tambah_penjualan &f, int row, int col) {
    WarnaSel w;
    if (row <= 0) return w;
    const BarisJual &b = f.jual.baris[size_t(row)];
    if ((b.nol_price && col == k_harga) || (b.nol_price_diskon && (col == k_dsc_persen || col == k_dsc_rp)))
        w.bgr = 0xFF0000;
    if (b.ada_barang()) {
        // The marker for untracked stock is tested before the <= 0 case, so it is not taken for a
        // shortage.
        if (b.stok_lokasi.units() == Money::from_int(kStokTidakDilacak).units()) {
            w.bgr = 0x000080;
            w.miring = true;
        } else if (b.stok_lokasi.units() <= 0) {
            w.bgr = 0x0000FF;
        }
    }
    return w;
}

GambarGridPenjualan::GambarGridPenjualan(Tf_tambah_penjualan *form) : QStyledItemDelegate(form), f_(form) {}

void GambarGridPenjualan::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const int row = index.row(), col = index.column();
    // The title row, and the whole grid while the header has the focus or Panel16 is hidden, get
    // Qt's standard drawing.
    if (f_->fokus_di_header || !f_->Panel16->isVisible() || row == 0) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    const QRect r = option.rect;
    const bool terpilih = row == f_->baris_sekarang();
    // The shade follows the form's current row rather than the view's selection state, so it
    // covers each cell of that row.
    p->fillRect(r, terpilih ? bgr_color(0xEFEFEF) : option.palette.base().color());
    const QString text = index.data().toString();
    const BarisJual &b = f_->jual.baris[size_t(row)];
    // Most cells of a till's grid are empty lines: their shade is all there is to draw.
    if (text.isEmpty() && !b.ada_barang()) return;
    p->save();
    const WarnaSel w = warna_sel(*f_, row, col);
    if (w.miring) {
        QFont font = option.font;
        font.setItalic(true);
        p->setFont(font);
    } else {
        p->setFont(option.font);
    }
    p->setPen(bgr_color(w.bgr));
    // The tax mark beside the price of a line whose price carries PPN, and the
    // stock-location mark in the quantity cell; numbers stand right-aligned, so
    // they end left of a mark instead of under it.
    const bool tanda_pajak = b.ada_barang() && col == k_harga && b.sudah_ppn && f_->jual.pajak_berlaku &&
                             f_->panelqtybarangkenapajak->isVisible() && !f_->gambar_tanda_pajak.isNull();
    const QLabel *tanda_lokasi = nullptr;
    if (b.ada_barang() && col == k_qty)
        tanda_lokasi = b.lokasistok.compare("toko", Qt::CaseInsensitive) == 0     ? f_->g_toko
                       : b.lokasistok.compare("gudang", Qt::CaseInsensitive) == 0 ? f_->g_gudang
                                                                                  : nullptr;
    // In a quantity cell 60 px wide with a location mark, 2 px go at the left and 21 at the right,
    // leaving 37 for the number; a wider text takes the left-aligned path below.
    const int kanan = tanda_lokasi ? kRuangTandaLokasi : tanda_pajak ? 6 : 2;
    QRect tr = r.adjusted(2, 2, -kanan, 0);
    // A range test on the column constants: a column placed between k_qty and k_subtotal becomes
    // right-aligned too.
    bool angka = col >= k_qty && col <= k_subtotal;
    // A quantity too long to stand left of the mark starts at the cell's left edge.
    if (tanda_lokasi && p->fontMetrics().horizontalAdvance(text) > tr.width()) {
        tr = r.adjusted(2, 2, -2, 0);
        angka = false;
    }
    p->drawText(tr, Qt::AlignTop | (angka ? Qt::AlignRight : Qt::AlignLeft), text);

    if (tanda_pajak) p->drawPixmap(r.right() - 4, r.top(), f_->gambar_tanda_pajak);
    // Drawn after the text, so where a long quantity reaches the mark, the mark lies on top.
    if (tanda_lokasi) p->drawPixmap(r.right() - 20, r.top() + 6, tanda_lokasi->pixmap());
    p->restore();
}
