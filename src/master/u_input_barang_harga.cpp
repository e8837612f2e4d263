// The item editor's customer- and supplier-group prices and its quantity-tier rules:
// the grids, their loading and the statements the save sends with the item row.
#include "master/u_input_barang.h"

#include "app/isian_tanggal.h"
#include "base/memtable.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/data_binding.h"
#include "data/dm_functions.h"
#include "data/run_request.h"
#include "master/u_view_barang.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QTableWidget>
#include <memory>
#include <QVBoxLayout>

namespace {

// Starting row count of the tier grid. esatuanChange goes back to it on each load and exceeds it
// when a unit has 99 or more stored rules.
constexpr int kBarisTingkat = 99;
// These texts are what the rule rows store in the operator column, and setEditorData finds the
// stored text again by exact match. Changing one leaves older rules opening on no entry in their
// list.
const QStringList kOperator = {"Antara", ">", "<", ">=", "<=", "="};
// Stored as they stand in the column pilihan. The last two are also compared literally in
// esatuanChange and ComboBox2Change, so a changed wording has to be changed there as well.
const QStringList kPilihan = {"Harga", "Diskon Rupiah", "Diskon Persen", "Barang Vs Harga", "Barang Vs Diskon(%)"};

// A table cell that was never filled has no item at all, so a missing item reads as empty text.
QString cell(const QTableWidget *g, int r, int c) {
    const QTableWidgetItem *i = g->item(r, c);
    return i ? i->text() : QString();
}

// Creates the item on first use and hands it to the grid, which owns it from then on. Setting text
// raises itemChanged just as typing does, which is why the group-price loaders raise memuat_grid_
// around their calls.
void set_cell(QTableWidget *g, int r, int c, const QString &text) {
    QTableWidgetItem *i = g->item(r, c);
    if (!i) g->setItem(r, c, i = new QTableWidgetItem);
    i->setText(text);
}

// A typed amount as SQL number text; an empty cell is 0.
QString angka(const QString &text) {
    // Text that does not parse as an amount also becomes 0, so the statements built from it get a
    // number in every case.
    const auto m = parse_typed_amount(text);
    return m ? m->to_sql() : QString("0");
}

// Dates in the tier grid are kept as dates; the cell shows them as every date field does.
QString teks_tanggal(const QDate &d) {
    if (!d.isValid()) return {};
    return d.toString("dd/MM/yyyy");
}

// The date editor's lowest date stands for an empty cell and shows blank.
const QDate kTanpaTanggal(1900, 1, 1);

// The cell carries the date twice: as text for the eye and as a QDate under UserRole for the code.
// set_cell goes first because it makes sure the item exists before its data is set. An invalid
// date leaves blank text and an invalid QDate.
void set_tanggal(QTableWidget *g, int r, int c, const QDate &d) {
    set_cell(g, r, c, teks_tanggal(d));
    g->item(r, c)->setData(Qt::UserRole, d);
}

// Reads the stored QDate and not the shown text; a cell without an item or without a date gives an
// invalid date.
QDate tanggal(const QTableWidget *g, int r, int c) {
    const QTableWidgetItem *i = g->item(r, c);
    return i ? i->data(Qt::UserRole).toDate() : QDate();
}

// The content of a unit as the rules are keyed by it: the data module writes an
// empty or zero content of units 1 to 3 as 1.
QString isi_kunci(const QString &text) {
    // Empty and "0" both give "1", while "12" keeps its own value in SQL form. Loading, saving and
    // the clean-up of old units all build their key here; if one of them skipped it, rules stored
    // under content 1 would not be found again for a unit whose content is blank.
    const Money m = Money::parse_or_zero(text);
    return m == Money() ? QString("1") : m.to_sql();
}

// Supplies the editors of the tier grid: lists for columns 0 and 3, date fields for 5 and 6, plain
// text for the rest. It is also where typed changes set harga_tingkat_diubah, since the grid's own
// itemChanged handler just widens columns. Values set by code therefore do not count as edits.
class TingkatDelegate : public QStyledItemDelegate {
public:
    explicit TingkatDelegate(Tf_input_barang *form) : QStyledItemDelegate(form), form_(form) {}

    QWidget *buat_editor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const {
        const int c = index.column();
        if (c == 0 || c == 3) {
            // The signal activated used below comes from a person's pick and not from
            // setCurrentIndex, so filling the box in setEditorData does not mark the rules as
            // changed.
            auto *box = new QComboBox(parent);
            box->setObjectName(c == 0 ? "ComboBox1" : "ComboBox2");
            box->addItems(c == 0 ? kOperator : kPilihan);
            // A list cell left as its list first shows it changes nothing by itself.
            QObject::connect(box, &QComboBox::activated, box, [f = form_] { f->harga_tingkat_diubah = true; });
            if (c == 3) {
                // Row and text are copied out now because the box may be gone when the queued call
                // runs. The form is the receiver, so Qt drops the call if the form is destroyed
                // first.
                const int row = index.row();
                // The choice is taken once the editor has handed its text over.
                QObject::connect(box, &QComboBox::activated, box, [this, box, row](int) {
                    const QString kind = box->currentText();
                    QMetaObject::invokeMethod(form_, [f = form_, row, kind] { f->ComboBox2Change(row, kind); },
                                              Qt::QueuedConnection);
                });
            }
            return box;
        }
        if (c == 5 || c == 6) {
            auto *d = new QDateEdit(parent);
            d->setObjectName("DateTimePicker1");
            // A QDateEdit shows its special text when it stands on its minimum date, so this pair
            // makes the lowest date look blank. The text is one space because an empty string
            // would switch the feature off.
            d->setMinimumDate(kTanpaTanggal);
            d->setSpecialValueText(" ");
            d->setCalendarPopup(true);
            siapkan_isian_tanggal(d);
            return d;
        }
        auto *e = new QLineEdit(parent);
        e->setObjectName("Edit3");
        return e;
    }
    // The row delete key reaches the form from inside an editor too, before the editor
    // takes it as its own (Ctrl+Del deletes a word in a text edit).
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QWidget *editor = buat_editor(parent, option, index);
        editor->installEventFilter(form_);
        // A date field passes its typing to an inner line edit, so a filter on the outer widget
        // alone would miss those keys.
        for (QWidget *w : editor->findChildren<QWidget *>()) w->installEventFilter(form_);
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        if (auto *d = qobject_cast<QDateEdit *>(editor)) {
            // A cell without a date opens on the lowest date, which the editor shows as blank and
            // setModelData recognises on the way back.
            const QDate v = index.data(Qt::UserRole).toDate();
            d->setDate(v.isValid() ? v : kTanpaTanggal);
            return;
        }
        if (auto *b = qobject_cast<QComboBox *>(editor)) {
            // An empty cell opens on no entry: the list's first would be stored as if chosen.
            b->setCurrentIndex(index.data().toString().isEmpty() ? -1 : b->findText(index.data().toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        // Whatever a person typed marks the rules for the save, not the kind box alone.
        if (auto *d = qobject_cast<QDateEdit *>(editor)) {
            // An empty cell left without a date typed stays empty.
            if (d->date() == kTanpaTanggal) return;
            // Compared before the cell is written; afterwards both dates would be equal and the
            // change would go unnoticed.
            if (d->date() != index.data(Qt::UserRole).toDate()) form_->harga_tingkat_diubah = true;
            // Both roles are needed: the save reads the date from UserRole, and the grid paints
            // the text.
            model->setData(index, d->date(), Qt::UserRole);
            model->setData(index, teks_tanggal(d->date()));
            return;
        }
        if (auto *b = qobject_cast<QComboBox *>(editor)) {
            // Passed through without a pick, an empty cell stays empty.
            if (b->currentIndex() >= 0) model->setData(index, b->currentText());
            return;
        }
        // The test runs before the base class stores the text, so passing through a cell without
        // altering it leaves the rules unmarked.
        if (auto *e = qobject_cast<QLineEdit *>(editor); e && e->text() != index.data().toString())
            form_->harga_tingkat_diubah = true;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    Tf_input_barang *form_;
};

}  // namespace

// Builds the two group-price grids empty, with no rows; isikanhargagroup and
// isikanhargagroup_supplier add one row per group. The member discount and sales commission fields
// are tied to columns of the item row through db_lookup and db_edit.
void Tf_input_barang::build_member(QWidget *tab) {
    auto *grid = new QGridLayout(tab);
    auto *g1 = new QGroupBox("Harga Jual Per Pelanggan", tab);
    auto *l1 = new QGridLayout(g1);
    l1->addWidget(new QLabel("Harga Penjualan Toko", g1), 0, 1);
    l1->addWidget(new QLabel("Harga Penjualan Partai", g1), 0, 2);
    s1 = new QTableWidget(0, 8, g1);
    s1->setObjectName("s1");
    s1->horizontalHeader()->setDefaultSectionSize(75);
    s1->verticalHeader()->setDefaultSectionSize(22);
    s1->verticalHeader()->hide();
    // Column 7 holds the group's code out of sight. The price query and the insert statements take
    // their key from it, while the person sees the name in column 0.
    s1->setColumnHidden(7, true);
    l1->addWidget(s1, 1, 0, 1, 3);
    grid->addWidget(g1, 0, 0);

    auto *g2 = new QGroupBox("Harga Beli Per Supplier", tab);
    auto *l2 = new QVBoxLayout(g2);
    s2 = new QTableWidget(0, 5, g2);
    s2->setObjectName("s2");
    const int widths[] = {75, 78, 69, 68, 1};
    for (int c = 0; c < 5; ++c) s2->setColumnWidth(c, widths[c]);
    // Here the hidden group code sits in column 4, as this grid has three prices per group instead
    // of six.
    s2->setColumnHidden(4, true);
    s2->verticalHeader()->hide();
    l2->addWidget(s2);
    grid->addWidget(g2, 0, 1);
    // itemChanged fires for cells filled by code as well as for typed ones. The loading flag tells
    // them apart, so opening the tab does not count as an edit.
    connect(s1, &QTableWidget::itemChanged, this, [this] {
        if (!memuat_grid_) harga_group_diubah = true;
    });
    connect(s2, &QTableWidget::itemChanged, this, [this] {
        if (!memuat_grid_) harga_group_supplier_diubah = true;
    });

    auto *dm_box = new QGroupBox("Diskon Untuk Penjualan ke Member", tab);
    auto *l3 = new QGridLayout(dm_box);
    // The two discount kinds live in a small memory table so that they can be offered through the
    // same lookup helper as other lists. Each text is 13 characters long and fits the field width
    // of 15.
    ttipe_diskon_ = new MemTable("ttipe_diskon", this);
    ttipe_diskon_->add_field("nama", MemFieldType::Text, 15);
    ttipe_diskon_->open();
    ttipe_diskon_->append_row({QString("DISKON RUPIAH")});
    ttipe_diskon_->append_row({QString("DISKON PERSEN")});
    dstipe_diskon_ = new DataSource(this);
    dstipe_diskon_->set_dataset(ttipe_diskon_);
    // Key and shown column are both nama, so the item row stores the wording itself; changing a
    // wording would no longer match rows already saved.
    DBComboBox1 = db_lookup(dm_box, "DBComboBox1", "tipe_disc_member", "dstipe_diskon", "nama", "nama");
    DBEdit_jum_diskon_member = db_edit(dm_box, "DBEdit_jum_diskon_member", "jum_diskon_member");
    l3->addWidget(new QLabel("Tipe Diskon", dm_box), 0, 0);
    l3->addWidget(DBComboBox1, 0, 1);
    l3->addWidget(new QLabel("Jumlah Diskon", dm_box), 1, 0);
    l3->addWidget(DBEdit_jum_diskon_member, 1, 1);
    grid->addWidget(dm_box, 1, 0);
    auto *kom = new QGroupBox("Komisi Untuk Sales Untuk Barang Ini", tab);
    auto *l4 = new QGridLayout(kom);
    l4->addWidget(new QLabel("Jumlah Komisi", kom), 0, 0);
    l4->addWidget(db_edit(kom, "DBEdit_jum_komisi_sales", "jum_komisi_sales"), 0, 1);
    grid->addWidget(kom, 1, 1);
    grid->setRowStretch(0, 1);
}

void Tf_input_barang::build_tingkat(QWidget *tab) {
    auto *v = new QVBoxLayout(tab);
    for (const char *t : {"Sebelum nge set harga bertingkat, mohon benar2 di fix kan dulu setingan satuan dan isi "
                          "di tab Standart atau Advance, karena setingan harga bertingkat",
                          "Tergantung dari setingan satuan dan isi, jika satuan dan isi diganti maka setingan harga "
                          "bertingkat utk barang ini akan hilang dan diulang kembali set nya",
                          "Sangat disarankan pengisian harga bertingkat dilakukan setelah atribut di master barang "
                          "sudah pasti, dan tdk ada berubahan lagi pada satuan dan isi"})
        v->addWidget(new QLabel(t, tab));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel("SATUAN", tab));
    esatuan = new QComboBox(tab);
    esatuan->setObjectName("esatuan");
    row->addWidget(esatuan);
    row->addStretch(1);
    v->addLayout(row);
    // The rows exist from the start and stay blank until used. Their number is restored on each
    // load and kept when a rule is taken off, so the row number can serve as the index into
    // tingkat.
    s3 = new QTableWidget(kBarisTingkat, 8, tab);
    s3->setObjectName("s3");
    s3->setHorizontalHeaderLabels({"Operator", "Jum 1", "Jum 2", "Pilihan", "Nilai", "Mulai", "Sampai", "Keterangan"});
    const int widths[] = {103, 47, 43, 103, 55, 72, 93, 278};
    for (int c = 0; c < 8; ++c) s3->setColumnWidth(c, widths[c]);
    auto *delegate = new TingkatDelegate(this);
    s3->setItemDelegate(delegate);
    // A date being typed under "Mulai" or "Sampai" reads whole in its editor.
    {
        // A throwaway editor for column 5, made just to be measured; the cast relies on
        // buat_editor returning a QDateEdit for that column. The pointer deletes it at the end of
        // the block, which also takes it off the viewport.
        std::unique_ptr<QWidget> tanggal(delegate->createEditor(s3->viewport(), {}, s3->model()->index(0, 5)));
        static_cast<QDateEdit *>(tanggal.get())->setDate(QDate(2026, 12, 31));
        // Its size hint leaves the text no room for the margins its edit keeps.
        const int perlu = tanggal->sizeHint().width() + 8;
        // The wider of the set width and the measured one wins, so 72 and 93 act as lower limits.
        for (int c : {5, 6}) s3->setColumnWidth(c, std::max(s3->columnWidth(c), perlu));
    }
    // Merely moving onto a cell opens its editor. This is why the delegate takes care that an
    // empty list or date cell passed through stays empty.
    s3->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // A column widens to a value loaded or typed into it, so a stored "1400.00" reads
    // whole under "Nilai"; it never becomes narrower than it starts.
    connect(s3, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        // Item views keep the focus frame margin plus one pixel free on each side of a text. With
        // a frame margin of 2 that is 2 * (2 + 1) = 6 pixels, and two more are added as slack
        // below.
        const int margin = 2 * (s3->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, s3) + 1);
        const int perlu = s3->fontMetrics().horizontalAdvance(i->text()) + margin + 2;
        if (perlu > s3->columnWidth(i->column())) s3->setColumnWidth(i->column(), perlu);
    });
    // A rule row is taken off by the grid's menu or by Ctrl+Del, as a data grid's record.
    s3->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Qt shows the part after the tab in the menu's shortcut column but binds no key to it. The
    // key itself has to arrive through the event filters on the grid and on its editors.
    auto *hapus = new QAction("Hapus Baris\tCtrl+Del", s3);
    hapus->setObjectName("HapusBarisTingkat");
    s3->addAction(hapus);
    connect(hapus, &QAction::triggered, this, [this] { hapus_baris_tingkat(s3->currentRow()); });
    s3->installEventFilter(this);
    v->addWidget(s3, 1);
    // activated is silent when code sets the index, so inisial_form_harga_bertingkat calls
    // esatuanChange itself after choosing the first unit.
    connect(esatuan, &QComboBox::activated, this, [this] { esatuanChange(); });
}

// ---------------------------------------------------------------------------
// Group prices

void Tf_input_barang::isikanhargagroup() {
    // Raised for the whole fill and lowered at the end. A return added in between would have to
    // lower it too, or later edits of the group prices would go unmarked.
    memuat_grid_ = true;
    const QString n1 = teks("satuan"), n2 = teks("satuan2"), n3 = teks("satuan3");
    s1->setHorizontalHeaderLabels({"Group", "Hrg (" + n1 + ")", "Hrg (" + n2 + ")", "Hrg (" + n3 + ")",
                                   "Hrg (" + n1 + ")", "Hrg (" + n2 + ")", "Hrg (" + n3 + ")", ""});
    s1->setColumnWidth(6, 76);
    // Dropping the old rows first lets the method run again, for instance after a change of units,
    // without listing a group twice.
    s1->setRowCount(0);
    const auto groups = query_to_dataset("select * from grouphrgpelanggan where nama<>\"\"", "grouphrgpelanggan");
    if (groups) {
        const int kode = groups->column("kode"), nama = groups->column("nama");
        // The order matches grid columns 1 to 6: entry c fills column c + 1, so hrg_partai_1 at
        // index 3 goes to column 4. statements_harga_group writes the columns in the same order.
        const char *cols[] = {"hrg_toko_1", "hrg_toko_2", "hrg_toko_3", "hrg_partai_1", "hrg_partai_2", "hrg_partai_3"};
        for (const auto &g : groups->rows) {
            const int r = s1->rowCount();
            s1->insertRow(r);
            set_cell(s1, r, 0, g[size_t(nama)].value_or(QString()));
            // The code has to be in place before the price query below, which reads it back from
            // this cell.
            set_cell(s1, r, 7, g[size_t(kode)].value_or(QString()));
            // Without the editable flag the group name can be selected but not typed over.
            s1->item(r, 0)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            s1->item(r, 0)->setTextAlignment(Qt::AlignCenter);
            s1->item(r, 0)->setBackground(palette().button());
            for (int c = 1; c <= 6; ++c) {
                set_cell(s1, r, c, QString());
                // Shop prices get a light blue ground and wholesale prices a grey one, matching
                // the two captions above the grid.
                s1->item(r, c)->setBackground(QColor(c <= 3 ? 0xDF : 0xE8, c <= 3 ? 0xEF : 0xE8, c <= 3 ? 0xFF : 0xE8));
            }
            // One query per group. A group with no stored prices for this item keeps its six blank
            // cells.
            const auto prices = query_to_dataset("select * from hrgpergroup where kodebarang=" + sql_value(DBEdit1->text()) +
                                                     " and kdgrouphrg=" + sql_value(cell(s1, r, 7)),
                                                 "hrgpergroup");
            if (prices && !prices->rows.empty())
                for (int c = 0; c < 6; ++c)
                    set_cell(s1, r, c + 1,
                             format_float("###,###,###.##", prices->rows[0][size_t(prices->column(cols[c]))].value_or("0")));
        }
    }
    memuat_grid_ = false;
}

// Works as isikanhargagroup does, with one price for each of three units and the group code in
// column 4.
void Tf_input_barang::isikanhargagroup_supplier() {
    memuat_grid_ = true;
    s2->setHorizontalHeaderLabels({"Group", "Hrg (" + teks("satuan") + ")", "Hrg (" + teks("satuan2") + ")",
                                   "Hrg (" + teks("satuan3") + ")", ""});
    s2->setRowCount(0);
    const auto groups = query_to_dataset("select * from grouphrgsupplier where nama<>\"\"", "grouphrgsupplier");
    if (groups) {
        const int kode = groups->column("kode"), nama = groups->column("nama");
        for (const auto &g : groups->rows) {
            const int r = s2->rowCount();
            s2->insertRow(r);
            set_cell(s2, r, 0, g[size_t(nama)].value_or(QString()));
            set_cell(s2, r, 4, g[size_t(kode)].value_or(QString()));
            s2->item(r, 0)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            for (int c = 1; c <= 3; ++c) set_cell(s2, r, c, QString());
            const auto prices = query_to_dataset("select * from hrgpergroup_supplier where kodebarang=" +
                                                     sql_value(DBEdit1->text()) + " and kdgrouphrg=" + sql_value(cell(s2, r, 4)),
                                                 "hrgpergroup_supplier");
            if (prices && !prices->rows.empty())
                for (int c = 0; c < 3; ++c) {
                    // The first unit's column has no number in its name, so the names cannot be
                    // built from the index alone.
                    const char *col = c == 0 ? "harga" : c == 1 ? "harga2" : "harga3";
                    set_cell(s2, r, c + 1,
                             format_float("###,###,###.##", prices->rows[0][size_t(prices->column(col))].value_or("0")));
                }
        }
    }
    memuat_grid_ = false;
}

// Replaces the item's group prices as a whole: one delete, then one insert per listed group. The
// delete has to stay first, or it would remove the new rows. Blank cells are written as 0, so a
// group with just 15000 typed for the first unit gets a row of 15000 and five zeros.
QStringList Tf_input_barang::statements_harga_group() const {
    const QString kode = sql_value(DBEdit1->text());
    QStringList out{"delete from hrgpergroup where kodebarang=" + kode};
    for (int r = 0; r < s1->rowCount(); ++r) {
        if (cell(s1, r, 0).isEmpty()) continue;
        // The values follow the insert's column list: group code, six prices, then the item code,
        // which is already quoted and is added as it stands.
        QStringList v{sql_value(cell(s1, r, 7))};
        for (int c = 1; c <= 6; ++c) v << sql_value(angka(cell(s1, r, c)));
        v << kode;
        out << "insert into hrgpergroup (kdgrouphrg,hrg_toko_1,hrg_toko_2,hrg_toko_3,hrg_partai_1,hrg_partai_2,"
               "hrg_partai_3,kodebarang) values(" + v.join(',') + ")";
    }
    return out;
}

// Same replace-all scheme as for the customer groups: the delete leads, and each listed group gets
// a row with its three prices, blanks as 0.
QStringList Tf_input_barang::statements_harga_group_supplier() const {
    const QString kode = sql_value(DBEdit1->text());
    QStringList out{"delete from hrgpergroup_supplier where kodebarang=" + kode};
    for (int r = 0; r < s2->rowCount(); ++r) {
        if (cell(s2, r, 0).isEmpty()) continue;
        QStringList v{sql_value(cell(s2, r, 4))};
        for (int c = 1; c <= 3; ++c) v << sql_value(angka(cell(s2, r, c)));
        v << kode;
        out << "insert into hrgpergroup_supplier (kdgrouphrg,harga,harga2,harga3,kodebarang) values(" + v.join(',') + ")";
    }
    return out;
}

// ---------------------------------------------------------------------------
// Quantity tiers

void Tf_input_barang::inisial_form_harga_bertingkat() {
    // Two parallel lists: the content at index i belongs to the unit name at index i. An unnamed
    // unit is left out of both. With PCS, a blank second unit and DUS holding 12, they become PCS,
    // DUS and 1, 12, so index 1 still finds 12.
    QStringList nama_satuan, isi_satuan;
    for (int s = 1; s <= 3; ++s) {
        const QString n = s == 1 ? QString() : QString::number(s);
        const QString nama = teks("satuan" + n);
        if (nama.isEmpty()) continue;
        nama_satuan << nama;
        isi_satuan << isi_kunci(teks("isi" + n));
    }
    QStringList ditampilkan;
    for (int i = 0; i < esatuan->count(); ++i) ditampilkan << esatuan->itemText(i);
    // Rules typed and not saved yet stay on the tab, also when a refused save brings it
    // forward, for as long as the units they are kept by stay as they are.
    if (harga_tingkat_diubah && nama_satuan == ditampilkan && isi_satuan == isi_satuan_tingkat) return;
    esatuan->clear();
    esatuan->addItems(nama_satuan);
    isi_satuan_tingkat = isi_satuan;
    // An item without a named unit has no key to store rules under. The grid is locked, and
    // simpan_setingan_harga_tingkat returns no statements while the box is empty.
    if (esatuan->count() == 0) {
        s3->setEnabled(false);
        return;
    }
    esatuan->setCurrentIndex(0);
    esatuanChange();
}

// Fills the grid and the bonus list with the stored rules of the chosen unit. Rules are found by
// item code, unit name and unit content together, so the same unit with another content is a
// different set.
void Tf_input_barang::esatuanChange() {
    s3->setEnabled(true);
    memuat_grid_ = true;
    s3->clearContents();
    // clearContents keeps the row count, so a grid that had grown for another unit is brought back
    // to its usual length here.
    s3->setRowCount(kBarisTingkat);
    // Bonus items are kept beside the grid and are not touched by clearContents. Left over, they
    // would be saved with the new unit's rows.
    for (Bonus &b : tingkat) b = Bonus{};
    const int u = esatuan->currentIndex();
    if (u >= 0) {
        tabel_barang_diskon->close();
        // no is the grid row plus one at the time of saving, so rules come back in the order they
        // were typed. Blank rows between them close up: rules saved from rows 1 and 3 load into
        // the first two rows.
        const QString sql = "select * from barang_diskon where kode=" + sql_value(DBEdit1->text()) +
                            " and satuan=" + sql_value(esatuan->currentText()) +
                            " and isi=" + sql_value(isi_satuan_tingkat.value(u)) + " order by no,jum1 ASC";
        // Every rule of the unit is loaded, so a save never drops the ones past a page.
        if (run_request_paged(sql, "barang_diskon", "0", "0", 30, true) && report_result_value(0) != "0") {
            tabel_barang_diskon->set_file_name(result_folder + "barang_diskon");
            if (tabel_barang_diskon->open()) {
                MemTable *t = tabel_barang_diskon;
                // Leaves at least one blank row under the rules: 98 rules fit the 99 rows, while
                // 99 rules make it 100.
                if (t->row_count() >= s3->rowCount()) s3->setRowCount(t->row_count() + 1);
                // Row r keeps its bonus at r + 1, so the highest index used equals the number of
                // rules and the list needs one entry more than that.
                if (t->row_count() >= tingkat.size()) tingkat.resize(t->row_count() + 1);
                auto f = [t](int r, const char *name) { return t->text(r, t->field_index(name)); };
                for (int r = 0; r < t->row_count(); ++r) {
                    set_cell(s3, r, 0, f(r, "operator"));
                    set_cell(s3, r, 1, f(r, "jum1"));
                    set_cell(s3, r, 2, f(r, "jum2"));
                    set_cell(s3, r, 3, f(r, "pilihan"));
                    set_cell(s3, r, 4, f(r, "nilai"));
                    // The first ten characters drop any time of day. The zero date written for an
                    // empty period does not parse to a valid date and therefore shows as blank.
                    set_tanggal(s3, r, 5, QDate::fromString(f(r, "periode_mulai").left(10), "yyyy-MM-dd"));
                    set_tanggal(s3, r, 6, QDate::fromString(f(r, "periode_sampai").left(10), "yyyy-MM-dd"));
                    // The bonus list counts from 1, so entry 0 is not used by any row.
                    // ComboBox2Change, hapus_baris_tingkat and the save use the same shift.
                    Bonus &b = tingkat[r + 1];
                    b = Bonus{f(r, "kode_barang"), f(r, "nama_barang"), f(r, "qty"), f(r, "harga"), f(r, "diskon")};
                    const QString kind = f(r, "pilihan");
                    // The two kinds that give an item have no amount of their own. The value cell
                    // shows "n/a", and column 7 is composed from the bonus, since the table stores
                    // the parts and not the sentence.
                    if (kind == "Barang Vs Harga") {
                        set_cell(s3, r, 4, "n/a");
                        set_cell(s3, r, 7, "Dapat Barang " + b.nama_barang + " Seharga " + b.harga);
                    } else if (kind == "Barang Vs Diskon(%)") {
                        set_cell(s3, r, 4, "n/a");
                        set_cell(s3, r, 7, "Dapat Barang " + b.nama_barang + " Diskon " + b.diskon + "%");
                    }
                }
            }
        }
    }
    memuat_grid_ = false;
}

// Completes a rule after its kind was picked. For the two item kinds it asks for an item and then
// for its price or discount, and stores both in the row's bonus entry; for the others it just
// tidies the cells those kinds had filled.
void Tf_input_barang::ComboBox2Change(int row, const QString &kind) {
    harga_tingkat_diubah = true;
    set_cell(s3, row, 3, kind);
    Bonus &b = tingkat[row + 1];
    const bool price = kind == "Barang Vs Harga";
    if (price || kind == "Barang Vs Diskon(%)") {
        auto *picker = new Tf_view_barang(this);
        picker->exec();
        const Tf_view_barang::Hasil h = picker->hasil();
        b.kode_barang = h.pilih_kode;
        b.nama_barang = h.pilih_nama;
        b.qty = "1";
        // The picked item's own shop price or discount is offered as the starting value.
        const QString bawaan = format_float("###,###,###.##", price ? h.pilih_harga_toko : h.pilih_diskon);
        const QString answer =
            QInputDialog::getText(this, price ? "Masukkan Harga Jual" : "Masukkan Diskon(%)",
                                  price ? "Silahkan Masukkan Harga Jual : " : "Silahkan Masukkan Diskon(%) Penjualan : ",
                                  QLineEdit::Normal, bawaan);
        // A cancelled input dialog returns a null string, and then the offered value stands.
        const QString value = answer.isNull() ? bawaan : answer;
        if (price) {
            b.harga = value;
            // The opposite amount is set to 0, so a rule switched from discount to price does not
            // carry its earlier discount into the save.
            b.diskon = "0";
            set_cell(s3, row, 7, "Dapat Barang " + b.nama_barang + " Seharga " + b.harga);
        } else {
            b.diskon = value;
            b.harga = "0";
            set_cell(s3, row, 7, "Dapat Barang " + b.nama_barang + " Diskon " + b.diskon);
        }
        set_cell(s3, row, 4, "n/a");
        return;
    }
    // The other kinds take their amount from the value cell. The note goes, and "n/a" is cleared
    // to make room for a number, but an amount already typed is kept.
    set_cell(s3, row, 7, QString());
    if (cell(s3, row, 4) == "n/a") set_cell(s3, row, 4, QString());
}

namespace {

// A tier row holds a value besides its operator: an amount, a value or a period. A row
// with no more than its operator (a list cell clicked through) is no rule.
bool baris_tingkat_berisi(const QTableWidget *g, int r) {
    // The "n/a" of an item rule counts as content in column 4, so such a rule is recognised even
    // with no quantity typed. One valid date out of the two is enough as well.
    for (int c : {1, 2, 4})
        if (!cell(g, r, c).isEmpty()) return true;
    return tanggal(g, r, 5).isValid() || tanggal(g, r, 6).isValid();
}

}  // namespace

// Rows are searched from the top and the operator before the kind. A row at index 2 with a
// quantity but neither choice made gives {2, 0}. Rows without any value are passed over, even if a
// list cell was picked.
std::optional<Tf_input_barang::SelTingkat> Tf_input_barang::sel_tingkat_kosong() const {
    for (int r = 0; r < s3->rowCount(); ++r) {
        if (!baris_tingkat_berisi(s3, r)) continue;
        for (int c : {0, 3})
            if (cell(s3, r, c).isEmpty()) return SelTingkat{r, c};
    }
    return std::nullopt;
}

void Tf_input_barang::hapus_baris_tingkat(int row) {
    // currentRow is -1 when no cell is current, and the menu can still be opened on a grid that is
    // locked for lack of units.
    if (!s3->isEnabled() || row < 0 || row >= s3->rowCount()) return;
    // Taken before the removal, which can move the current cell; with no current column the first
    // one is used.
    const int kolom = std::max(0, s3->currentColumn());
    // The row's open editor goes with it, uncommitted.
    s3->removeRow(row);
    // A blank row at the bottom keeps the grid at its length.
    s3->insertRow(s3->rowCount());
    // The bonus list has to shift along with the rows, or each rule below would take over its
    // neighbour's item. Taking off row 4 removes entry 5, and the blank entry appended keeps the
    // size.
    if (row + 1 < tingkat.size()) {
        tingkat.removeAt(row + 1);
        tingkat.append(Bonus{});
    }
    // Removing a row passes through no editor, so the change has to be marked here.
    harga_tingkat_diubah = true;
    s3->setFocus();
    s3->setCurrentCell(row, kolom);
    // Setting the current cell may already have opened an editor through the grid's triggers; it
    // is opened by hand when that did not happen, for example because the cell was current before.
    if (!s3->indexWidget(s3->currentIndex())) s3->edit(s3->currentIndex());
}

// Returns the statements in the order they have to run: clear the shown unit's rules, insert the
// grid's rows, then remove rules of units the item no longer has. Rules of its other current units
// are left as stored.
QStringList Tf_input_barang::simpan_setingan_harga_tingkat() const {
    const int u = esatuan->currentIndex();
    // Without a chosen unit there is no key, and the empty list leaves the stored rules alone.
    if (u < 0 || esatuan->count() == 0) return {};
    const QString kode = sql_value(DBEdit1->text());
    const QString satuan = sql_value(esatuan->currentText());
    const QString isi = sql_value(isi_satuan_tingkat.value(u));
    QStringList out{"delete from barang_diskon where kode=" + kode + " and satuan=" + satuan + " and isi=" + isi};
    // An empty date is written as the zero date, which esatuanChange reads back as blank.
    auto date_sql = [this](int r, int c) {
        const QDate d = tanggal(s3, r, c);
        return d.isValid() ? d.toString("yyyy-MM-dd") : QString("0000-00-00");
    };
    for (int r = 0; r < s3->rowCount(); ++r) {
        // The operator decides whether a row is written; sel_tingkat_kosong reports rows that have
        // values but lack it.
        if (cell(s3, r, 0).isEmpty()) continue;
        // An operator alone, its kind never chosen, is no rule the till could use.
        if (cell(s3, r, 3).isEmpty() && !baris_tingkat_berisi(s3, r)) continue;
        // "n/a" is display text; turned into an empty string it goes through angka and is stored
        // as 0.
        const QString nilai = cell(s3, r, 4) == "n/a" ? QString() : cell(s3, r, 4);
        // The period flag needs both ends. A single date is still stored in its column, with the
        // flag at False.
        const bool periode = tanggal(s3, r, 5).isValid() && tanggal(s3, r, 6).isValid();
        // value() gives an empty bonus when the index lies past the list's end, where a plain
        // subscript would not be allowed.
        const Bonus b = tingkat.value(r + 1);
        // Eighteen values in exactly the order of the column list below. kode, satuan and isi were
        // quoted above and are not quoted again.
        const QStringList v = {QString::number(r + 1),
                               kode,
                               sql_value(cell(s3, r, 0)),
                               sql_value(angka(cell(s3, r, 1))),
                               sql_value(angka(cell(s3, r, 2))),
                               sql_value(cell(s3, r, 3)),
                               sql_value(angka(nilai)),
                               sql_value(date_sql(r, 5)),
                               sql_value(date_sql(r, 6)),
                               sql_value(b.kode_barang),
                               sql_value(angka(b.qty)),
                               sql_value(angka(b.harga)),
                               sql_value(b.nama_barang),
                               sql_value(periode ? "True" : "False"),
                               sql_value(angka(b.diskon)),
                               sql_value("False"),
                               satuan,
                               isi};
        out << "insert into barang_diskon (no,kode,operator,jum1,jum2,pilihan,nilai,periode_mulai,periode_sampai,"
               "kode_barang,qty,harga,nama_barang,ada_periode,diskon,global,satuan,isi)values(" + v.join(',') + ")";
    }
    // Each round adds a condition that the rule differs from that unit in name or in content, so a
    // rule is deleted when it matches none of the three. If DUS changes from 12 to 24, rules kept
    // under DUS with 12 go, while those under PCS with 1 stay.
    QString keep;
    for (int s = 1; s <= 3; ++s) {
        const QString n = s == 1 ? QString() : QString::number(s);
        keep += "and (barang_diskon.satuan<>" + sql_value(teks("satuan" + n)) +
                " or barang_diskon.isi<>" + sql_value(isi_kunci(teks("isi" + n))) + ")";
    }
    // Placed after the inserts, this spares the new rows as long as the unit chosen in the box is
    // still one of the item's units with the same content.
    out << "delete from barang_diskon where kode=" + kode + keep;
    return out;
}
