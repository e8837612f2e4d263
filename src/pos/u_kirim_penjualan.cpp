/*
 * Shows a sale's shipment data, stores what the user changes of it and then tells the customer by
 * message. The first showing loads the sale and its items by kode_penjualan_kirim, which therefore
 * has to be set beforehand. OK checks the numbers, updates the sale and, once that has succeeded,
 * sends a notice built from the texts on the form. A failed update ends the step before any
 * message goes out, while a failed message leaves the update in place.
 */
#include "pos/u_kirim_penjualan.h"

#include "base/memtable.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/dm_functions.h"
#include "data/form_helpers.h"
#include "data/isian_angka.h"
#include "data/kotak_pesan.h"
#include "data/run_request.h"
#include "pos/gateway_pesan.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Qt::Window makes this a window of its own although it has a parent; the main window still owns
// it and is also handed to run_request.
Tf_kirim_penjualan::Tf_kirim_penjualan(QWidget *main_window)
    : QWidget(main_window, Qt::Window | Qt::WindowStaysOnTopHint), main_window_(main_window) {
    setObjectName("f_kirim_penjualan");
    setWindowTitle("Kirim Paket");
    // Closing destroys the form, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *form = new QFormLayout;
    auto edit = [&](const QString &name, const QString &label) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        form->addRow(label, e);
        return e;
    };
    Edit4 = edit("Edit4", "Nama Pelanggan");
    Edit1 = edit("Edit1", "Alamat Pelanggan");
    // Edit2 and Edit3 continue the address begun in Edit1, hence their empty labels.
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    form->addRow(QString(), Edit2);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName("Edit3");
    form->addRow(QString(), Edit3);
    Edit5 = edit("Edit5", "No. Telepon");
    Edit6 = edit("Edit6", "Keterangan");
    ekirim_via = new QComboBox(this);
    ekirim_via->setObjectName("ekirim_via");
    // Editable, so that a courier outside the list can be typed and a stored one shown.
    ekirim_via->setEditable(true);
    ekirim_via->addItems({"TIKI - REGULER", "TIKI - YES", "TIKI", "JNE - REGULER", "JNE - YES", "JNE",
                          "POS EXPRESS", "POS", ""});
    batasi_isian(ekirim_via->lineEdit(), "penjualan", "jasakirim");
    form->addRow("Kirimkan via", ekirim_via);
    enomor_resi = edit("enomor_resi", "No. Resi");
    ebiaya_kirim = edit("ebiaya_kirim", "Biaya Kirim");
    etgl_kirim = edit("etgl_kirim", "Tanggal Kirim");
    // Stored as shown: the cost is a number its column holds, the texts no longer than theirs.
    tandai_isian_angka(ebiaya_kirim, "Biaya Kirim");
    batasi_isian(ebiaya_kirim, "penjualan", "biayakirim");
    batasi_isian(enomor_resi, "penjualan", "status");
    batasi_isian(etgl_kirim, "penjualan", "status_pengiriman");

    DBGrid1 = new QTableWidget(0, 1, this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({"Nama_Barang"});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The items are for reading; nothing in this form writes them back.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Batal", this);
    Button2->setObjectName("Button2");
    connect(Button1, &QPushButton::clicked, this, &Tf_kirim_penjualan::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(new QLabel("Barang yang dipesan", this));
    v->addWidget(DBGrid1);
    v->addLayout(buttons);
    resize(560, 560);
}

void Tf_kirim_penjualan::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // A window can get further show events, for instance when restored from minimised. Loading
    // again then would overwrite what the user has typed.
    if (loaded_) return;
    loaded_ = true;
    FormShow();
}

void Tf_kirim_penjualan::FormShow() {
    const QString kode = sql_value(kode_penjualan_kirim);
    // The sale's customer field holds the customer's code: the notice goes to the
    // phone of that customer's record, and to the field itself only when no record
    // names a phone (a number typed in place of a customer).
    run_command("select nama_pelanggan,alamat_pelanggan,alamat_pelanggan2,alamat_pelanggan3,jasakirim,"
                "biayakirim,status,status_pengiriman,pelanggan,keterangan from penjualan where kode=" +
                kode + ";select p.telp from pelanggan p join penjualan j on j.pelanggan=p.kode where j.kode=" +
                kode);
    // The first select yields ten columns, values 0 to 9, so the phone from the second statement
    // is value 10. A column added to the first select shifts this index.
    const QString telp = sql_result_value(10);
    Edit4->setText(sql_result_value(0));
    Edit1->setText(sql_result_value(1));
    Edit2->setText(sql_result_value(2));
    Edit3->setText(sql_result_value(3));
    // setEditText shows the stored courier even when it is not among the list's items.
    ekirim_via->setEditText(sql_result_value(4));
    ebiaya_kirim->setText(sql_result_value(5));
    // The column status holds the tracking number and status_pengiriman the shipping date,
    // matching the update in Button1Click.
    enomor_resi->setText(sql_result_value(6));
    etgl_kirim->setText(sql_result_value(7));
    Edit5->setText(telp.trimmed().isEmpty() ? sql_result_value(8) : telp);
    Edit6->setText(sql_result_value(9));
    set_standard_cursors(this);
    const auto items =
        query_to_dataset("select nama_barang as Nama_Barang from itempenjualan where kode=" + kode, "itempenjualan");
    // Without the item list the sale's fields above stay filled and usable; the grid just remains
    // empty.
    if (!items) return;
    MemTable t;
    t.set_table_data(*items);
    DBGrid1->setRowCount(t.row_count());
    for (int r = 0; r < t.row_count(); ++r) DBGrid1->setItem(r, 0, new QTableWidgetItem(t.text(r, 0)));
}

// Nothing here closes the form after a successful OK; the user does that with Batal or the
// window's own button.
void Tf_kirim_penjualan::Button1Click() {
    if (!periksa_isian_angka(this, [this](const QString &pesan) { kotak_pesan(this, JenisKotak::Salah, "Error", pesan); }))
        return;
    // The cost is shown as formatted text, so its separators are removed and its decimals
    // converted before it is quoted for the statement.
    const QString biaya = decimal_to_sql(strip_thousand_separators(ebiaya_kirim->text()));
    // Four shipment columns are written. A changed name or phone serves the notice alone and is
    // not stored with the sale, and changes to the address or note go nowhere.
    const QString sql = "update penjualan set jasakirim=" + sql_value(ekirim_via->currentText()) +
                        ",biayakirim=" + sql_value(biaya) + ",status=" + sql_value(enomor_resi->text()) +
                        ",status_pengiriman=" + sql_value(etgl_kirim->text()) +
                        " where kode=" + sql_value(kode_penjualan_kirim);
    if (!run_request(sql, "penjualan", "", "", 5, false, false, main_window_, "", true)) {
        // Returning here keeps the customer from being told of a shipment that was not recorded.
        kotak_pesan(this, JenisKotak::Salah, "Error", "Input Data Gagal");
        return;
    }
    const QString pesan = "Yth Bapak/Ibu " + Edit4->text() + ", paket sudah kami kirimkan melalui jasa : " +
                          ekirim_via->currentText() + " dengan No. resi : " + enomor_resi->text() +
                          " pada tanggal : " + etgl_kirim->text();
    // A notice that does not reach the customer is said, so the cashier can tell them.
    const QString gagal = kirim_pesan_gateway(first_phone_number(Edit5->text()), pesan);
    // kirim_pesan_gateway hands back an error text, empty when it has none to report. The sale is
    // already updated by now, so this is a warning and undoes nothing.
    if (!gagal.isEmpty()) kotak_pesan(this, JenisKotak::Peringatan, "Error", gagal);
}

// The code is assigned before show(), because the first show event loads the sale with it. The
// returned form deletes itself on closing, so the caller must not keep the pointer past that.
Tf_kirim_penjualan *buka_kirim_penjualan(QWidget *main_window, const QString &kode_penjualan) {
    auto *f = new Tf_kirim_penjualan(main_window);
    f->kode_penjualan_kirim = kode_penjualan;
    f->show();
    return f;
}
