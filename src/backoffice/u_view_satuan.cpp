/*
 * Offers the units in which one item is sold, each with its price and content, and hands back the
 * chosen unit. The constructor does all the loading: it queries the item, turns its filled unit
 * columns into levels_, sorts them and fills the grid. From then on a grid row number is also the
 * index into levels_, which pilih relies on. The results are public fields the caller reads after
 * the dialog closes.
 */
#include "backoffice/u_view_satuan.h"

#include "base/memtable_file.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/run_request.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

Tf_view_satuan::Tf_view_satuan(const QString &kode_barang, const QString &kolom_harga, QWidget *parent)
    : QDialog(parent) {
    setObjectName("f_view_satuan");
    setWindowTitle("Pilih Satuan");
    setWindowFlag(Qt::Tool);
    auto *v = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({"SATUAN", "HARGA", "ISI"});
    DBGrid1->setColumnWidth(0, 122);
    DBGrid1->setColumnWidth(1, 89);
    DBGrid1->setColumnWidth(2, 72);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setStyleSheet("QTableWidget::item:selected { background: #C0C0C0; color: black; }");
    v->addWidget(DBGrid1);
    auto *h = new QHBoxLayout;
    auto *ok = new QPushButton("OK", this);
    auto *batal = new QPushButton("CANCEL", this);
    h->addWidget(ok);
    h->addWidget(batal);
    v->addLayout(h);
    connect(ok, &QPushButton::clicked, this, &Tf_view_satuan::pilih);
    connect(batal, &QPushButton::clicked, this, &Tf_view_satuan::reject);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &Tf_view_satuan::pilih);
    DBGrid1->installEventFilter(this);

    // The item's unit levels; the price shown is that of the chosen list per unit.
    run_query("select satuan,satuan2,satuan3,satuan4,isi,isi2,isi3,isi4,hpp,harga_toko,harga_toko2,harga_toko3,"
              "harga_toko4 from barang where kode=" + sql_value(kode_barang),
              "satuan_barang");
    const auto t = load_memtable_file(result_folder + "satuan_barang");
    // With no item row the dialog still opens, but its list is empty and pilih has nothing to
    // accept.
    if (!t || t->rows.empty()) return;
    // A missing column and a database null both read as an empty string, so the code below needs
    // no separate case for them.
    auto nilai = [&](const QString &c) {
        const int i = t->column(c);
        return i < 0 ? QString() : t->rows[0][size_t(i)].value_or(QString());
    };
    hpp_ = Money::parse_or_zero(nilai("hpp"));
    const QString sfx[] = {"", "2", "3", "4"};
    for (const QString &s : sfx) {
        const QString satuan = nilai("satuan" + s);
        // An item may use fewer than four units; unnamed ones are left out.
        if (satuan.trimmed().isEmpty()) continue;
        Money isi = Money::parse_or_zero(nilai("isi" + s));
        // A content of zero counts as one, otherwise the cost price below would become zero and
        // the caller would get a zero content.
        if (isi == Money()) isi = Money::from_int(1);
        // Cost is kept per single piece, so it is multiplied by the content: hpp 1500 with isi 12
        // shows 18000. For any other kolom_harga the level's own shop price is taken as stored.
        const Money harga = kolom_harga == "hppkaliisi" ? hpp_.times(isi.to_sql())
                                                         : Money::parse_or_zero(nilai("harga_toko" + s));
        levels_.push_back({satuan, isi, harga});
    }
    // Smallest content first: 12, 1, 144 becomes 1, 12, 144. Levels of equal content keep their
    // column order. Sorting must come before the grid is filled, and the grid itself must not be
    // re-sorted, or rows and levels_ would no longer match.
    std::stable_sort(levels_.begin(), levels_.end(), [](const Level &a, const Level &b) { return a.isi < b.isi; });
    DBGrid1->setRowCount(int(levels_.size()));
    for (int r = 0; r < int(levels_.size()); ++r) {
        DBGrid1->setItem(r, 0, new QTableWidgetItem(levels_[size_t(r)].satuan));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(format_float("###,###,###.##", levels_[size_t(r)].harga)));
        DBGrid1->setItem(r, 2, new QTableWidgetItem(format_float("#.####", levels_[size_t(r)].isi)));
    }
    // Preselects the smallest unit, so Enter can take it at once.
    DBGrid1->setCurrentCell(0, 0);
}

// Takes the values from levels_ rather than the cells, whose text is formatted for display.
// Without a current row it does nothing and the dialog stays open.
void Tf_view_satuan::pilih() {
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= int(levels_.size())) return;
    satuan_pilih = levels_[size_t(r)].satuan;
    isi_pilih = levels_[size_t(r)].isi;
    // This is the cost as stored for the item, not multiplied by the chosen unit's content.
    hpp_pilih = hpp_;
    accept();
}

// Escape and closing the window also end here. An empty satuan_pilih marks the cancel; isi_pilih
// and hpp_pilih are not reset.
void Tf_view_satuan::reject() {
    satuan_pilih.clear();
    QDialog::reject();
}

bool Tf_view_satuan::eventFilter(QObject *o, QEvent *e) {
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pilih();
            // Consumes the key, so it doesn't travel on from the grid to the dialog's default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
