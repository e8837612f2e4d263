/*
 * Collects the invoices a giro pays in a grid whose cells are the only store of the list. `sel`
 * and `set_sel` read and write the cells. Adding an invoice runs from the picker through the
 * checks to the first blank row, and the subtotal is then worked out afresh from the Bayar column.
 */
#include "backoffice/u_item_bayar_giro.h"

#include "backoffice/u_view_hutang.h"
#include "base/number_format.h"
#include "data/dm_functions.h"
#include "data/run_request.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

Tf_item_bayar_giro::Tf_item_bayar_giro(QWidget *parent) : QDialog(parent) {
    setObjectName("f_item_bayar_giro");
    setWindowTitle("Pembayaran");
    // Row 0 carries the headings in place of the hidden header, hence the extra row; invoices
    // occupy rows 1 to kBaris.
    s1 = new QTableWidget(kBaris + 1, 5, this);
    s1->setObjectName("s1");
    s1->horizontalHeader()->hide();
    s1->verticalHeader()->hide();
    s1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // An invoice number and an amount read whole: each column takes the width of one.
    const int margin = 2 * (s1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, s1) + 1) + 4;
    const int kode = s1->fontMetrics().horizontalAdvance("R43-000000000") + margin;
    const int uang = s1->fontMetrics().horizontalAdvance("999,999,999.99") + margin;
    // The fixed numbers are lower limits: a measured code width of 80 still gives 97, while 120
    // gives 120. The date column alone does not follow the font.
    const int lebar[] = {std::max(97, kode), 95, std::max(90, uang), std::max(85, uang), std::max(84, uang)};
    const char *judul[] = {"No. Faktur", "Tanggal", "Piutang", "Return", "Bayar"};
    int semua = 0;
    for (int c = 0; c < 5; ++c) {
        s1->setColumnWidth(c, lebar[c]);
        set_sel(0, c, judul[c]);
        semua += lebar[c];
    }
    esubtotal = new QLineEdit(this);
    esubtotal->setObjectName("esubtotal");
    esubtotal->setReadOnly(true);
    BitBtn1 = new QPushButton("Tambah", this);
    BitBtn1->setObjectName("BitBtn1");
    bsimpan = new QPushButton("OK", this);
    bsimpan->setObjectName("bsimpan");
    for (QPushButton *b : {BitBtn1, bsimpan}) b->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(bsimpan, &QPushButton::clicked, this, [this] { accept(); });
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel("Isikan daftar piutang / hutang yang akan dibayarkan", this));
    v->addWidget(s1, 1);
    auto *bawah = new QHBoxLayout;
    bawah->addWidget(BitBtn1);
    bawah->addStretch();
    bawah->addWidget(new QLabel("Subtotal : ", this));
    bawah->addWidget(esubtotal);
    bawah->addWidget(bsimpan);
    v->addLayout(bawah);
    // Wide enough for every column beside the scroll bar.
    const QMargins m = v->contentsMargins();
    resize(std::max(520, semua + s1->verticalScrollBar()->sizeHint().width() + 2 * s1->frameWidth() + m.left() +
                             m.right() + 8),
           420);
}

// A cell that was never written has no item and reads as empty text, which is how a blank row is
// recognised.
QString Tf_item_bayar_giro::sel(int row, int col) const {
    const QTableWidgetItem *it = s1->item(row, col);
    return it ? it->text() : QString();
}

void Tf_item_bayar_giro::set_sel(int row, int col, const QString &text) {
    if (QTableWidgetItem *it = s1->item(row, col))
        it->setText(text);
    else
        s1->setItem(row, col, new QTableWidgetItem(text));
}

void Tf_item_bayar_giro::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // Rows filled in before the dialog is shown are counted here.
    jumlahkan();
}

// Adds up column 4 over all invoice rows, taking a blank or unreadable amount as zero. Rows paying
// 1,500,000 and 250,000 give 1,750,000, which is both displayed and returned.
Money Tf_item_bayar_giro::jumlahkan() {
    Money total;
    for (int r = 1; r <= kBaris; ++r) total += parse_typed_amount(sel(r, 4)).value_or(Money());
    esubtotal->setText(format_float("###,###,###.##", total));
    return total;
}

// Ignores case, so "r43-000000012" matches "R43-000000012". An empty code would match the first
// blank row, so the caller has to rule it out beforehand.
bool Tf_item_bayar_giro::kode_sudah_ada(const QString &kode) const {
    for (int r = 1; r <= kBaris; ++r)
        if (sel(r, 0).toUpper() == kode.toUpper()) return true;
    return false;
}

void Tf_item_bayar_giro::BitBtn1Click() {
    Tf_view_hutang picker(this);
    picker.mode_hutang = mode_hutang;
    picker.kode_partner = kode_pelanggan;
    picker.exec();
    const QString kode = picker.faktur_pilih;
    if (kode.isEmpty()) return;
    // Both checks come before any cell is written, so a refused invoice leaves the grid and
    // subtotal as they were.
    if (giro_in_use(kode, id_giro, mode_hutang)) return;
    if (kode_sudah_ada(kode)) {
        if (RequestScreen *s = request_screen()) s->tampilkanpesan("Kode Piutang ini sudah dimasukkan", 1);
        return;
    }
    // A full list takes no more invoices.
    for (int r = 1; r <= kBaris; ++r) {
        if (!sel(r, 0).isEmpty()) continue;
        // The picked amount fills Piutang and also Bayar, so the invoice starts as paid in full
        // with no return. An amount that cannot be parsed becomes zero.
        const QString jumlah = format_float("###,###,###.##", Money::parse_or_zero(picker.jumlah_pilih));
        set_sel(r, 0, kode);
        set_sel(r, 1, picker.tanggal_pilih.toString("yyyy-MM-dd"));
        set_sel(r, 2, jumlah);
        set_sel(r, 3, QString());
        set_sel(r, 4, jumlah);
        s1->setCurrentCell(r, 4);
        // Without this stop the same invoice would go into every remaining blank row.
        break;
    }
    jumlahkan();
}
