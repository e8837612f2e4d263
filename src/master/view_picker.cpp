#include "master/view_picker.h"

#include "app/catatan_isian.h"
#include "app/page_grid.h"
#include "app/pembaca_pemindai.h"
#include "base/kode_pindaian.h"
#include "data/run_request.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Draws the grid's current row in one set of colours and every other row in another,
// in place of the selection highlight.
class RowColourDelegate : public QStyledItemDelegate {
public:
    RowColourDelegate(QTableView *grid, QColor current_bg, QColor current_fg, bool bold, QColor other_bg,
                      QColor other_fg)
        : QStyledItemDelegate(grid), grid_(grid), current_bg_(current_bg), current_fg_(current_fg),
          bold_(bold), other_bg_(other_bg), other_fg_(other_fg) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool current = index.row() == grid_->currentIndex().row();
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        option->backgroundBrush = current ? current_bg_ : other_bg_;
        option->palette.setColor(QPalette::Text, current ? current_fg_ : other_fg_);
        if (current && bold_) option->font.setBold(true);
    }

private:
    QTableView *grid_;
    QColor current_bg_, current_fg_;
    bool bold_;
    QColor other_bg_, other_fg_;
};

}  // namespace

TViewPicker::TViewPicker(QWidget *parent) : QDialog(parent) {
    setModal(true);
    MemDataset1 = new MemTable("MemDataset1", this);
    auto *source = new DataSource(this);
    source->set_dataset(MemDataset1);
    DBGrid1 = new PageGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->set_datasource(source);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { pilih(); });
    // A card or a code scanned on the picker's list picks the row of that code; one
    // scanned into its search is typed there. Any other code leaves the list as it was.
    arahkan_kode(this, [this](const QString &kode, QWidget *fokus) {
        if (pilih_pindaian(kode)) return;
        if (kode_lain_ke_pembuka() && teruskan_kode(this, kode, fokus)) return;
        // The code is not named: it may be a card's number.
        QString catatan = kolom_kode().isEmpty() ? "Kode tidak memilih baris di sini: pilih dengan panah lalu Enter"
                                                 : "Kode tidak ada di daftar";
        if (kotak_cari()) catatan += ": tekan F3 untuk mencari";
        tunjukkan_catatan_isian(DBGrid1, catatan, this);
    });
}

void TViewPicker::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // A picker's lines of text are its search: a scan into one is typed as it comes.
    for (QLineEdit *cari : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(cari->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(cari->parentWidget()))
            tandai_jenis_isian(cari, JenisIsian::Cari);
    DBGrid1->widen_to_titles();
    if (!DBGrid1->currentIndex().isValid() && MemDataset1->row_count() > 0)
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(0, 0));
    DBGrid1->setFocus();
    // The list opens at its first column, codes and names in view, also when its
    // window is laid out again after showing and a wide last column would leave it
    // scrolled to the right.
    auto ke_kolom_pertama = [grid = DBGrid1] { grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->minimum()); };
    ke_kolom_pertama();
    QTimer::singleShot(0, DBGrid1, ke_kolom_pertama);
}

void TViewPicker::reject() {
    pilih_kode.clear();
    QDialog::reject();
}

void TViewPicker::pilih() {
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || row >= MemDataset1->row_count()) return;
    ambil_baris(row);
    accept();
}

bool TViewPicker::pilih_pindaian(const QString &kode) {
    const int kolom = kolom_kode().isEmpty() ? -1 : MemDataset1->field_index(kolom_kode());
    if (kolom < 0 || kode.trimmed().isEmpty()) return false;
    int dipilih = -1;
    for (int row = 0; row < MemDataset1->row_count(); ++row) {
        if (MemDataset1->text(row, kolom).compare(kode, Qt::CaseInsensitive) != 0) continue;
        if (dipilih >= 0) return false;  // two rows so named: the scan says neither
        dipilih = row;
    }
    if (dipilih < 0) return false;
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(dipilih, 0));
    ambil_baris(dipilih);
    accept();
    return true;
}

bool TViewPicker::muat_hasil(const QString &result_name) {
    const auto rows = load_memtable_file(result_folder + result_name);
    if (!rows) return false;
    isi_daftar(*rows);
    return true;
}

void TViewPicker::isi_daftar(const MemTableData &rows) {
    MemDataset1->set_table_data(rows);
    MemDataset1->open();
    // No listed value is cut: a column too narrow for its widest value widens, and
    // what then runs past the right edge is reached with the scroll bar.
    DBGrid1->widen_to_cells();
    if (MemDataset1->row_count() > 0) {
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(0, 0));
        MemDataset1->set_current_row(0);
    }
    DBGrid1->viewport()->update();
}

void TViewPicker::warna_baris(QColor current_bg, QColor current_fg, bool current_bold, QColor other_bg,
                              QColor other_fg) {
    DBGrid1->setItemDelegate(
        new RowColourDelegate(DBGrid1, current_bg, current_fg, current_bold, other_bg, other_fg));
    // Repaint the old and the new current row when the cursor moves.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, DBGrid1,
            [this] { DBGrid1->viewport()->update(); });
}

QString TViewPicker::teks(int row, const QString &field) const {
    const int f = MemDataset1->field_index(field);
    return f < 0 ? QString() : MemDataset1->text(row, f);
}

bool TViewPicker::eventFilter(QObject *watched, QEvent *event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pilih();
            return true;
        }
        if (key == Qt::Key_F3) {
            if (QWidget *cari = kotak_cari()) cari->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
