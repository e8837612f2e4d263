/*
 * Takes in a cheque or giro from a customer, ties it to the invoices it pays, and later turns it
 * into money in a cash account. The form edits the current row of the data module's TGiroIN table,
 * which the opener must fill and put into insert or edit state before the form shows. The invoices
 * live apart from that row, in daftar, and travel to the payment form and back. Saving and
 * clearing run the same chain: settle an earlier save whose answer was lost, check, then send
 * everything as one batch. Closing ends in done(), which drops an unsaved row.
 */
#include "backoffice/u_input_giroin.h"

#include "app/isian_tanggal.h"
#include "app/tengah_jendela.h"
#include "backoffice/pelunasan.h"
#include "backoffice/u_item_bayar_giro.h"
#include "base/kode_pindaian.h"
#include "base/memtable.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/form_helpers.h"
#include "data/data_binding.h"
#include "data/dm_functions.h"
#include "data/run_request.h"
#include "data/simpan_dokumen.h"
#include "data/u_dm.h"
#include "link/cmd_payment_guards.h"
#include "pos/u_viewpelanggan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The columns of giroin, used both for the blank row of a new giro and for the insert in simpan.
// The insert builds its names and its values from this one list, so the two stay in step when a
// column is added.
const QStringList kKolom = {"id",       "nomor",       "tanggal", "pelanggan", "namapelanggan", "alamatpelanggan",
                            "tipe",     "jumlah",      "cair",    "kode_kas",  "tanggalcair",   "pembuat",
                            "penerima", "keterangan", "operator", "nama_bank"};

QString pengguna() { return request_screen() ? request_screen()->user() : QString(); }

// An amount as the invoice list shows it.
Money uang(const QString &text) { return parse_typed_amount(text).value_or(Money()); }
// An amount as the database wrote it.
QString tampil(const QString &db_text) { return format_float("###,###,###.##", Money::parse_or_zero(db_text)); }

// The first ten characters are enough for a date with a time behind it: "2024-03-05 00:00:00"
// gives 5 March 2024. Empty or unreadable text gives an invalid date, which the caller has to test
// for.
QDate tanggal_dari(const QString &text) { return QDate::fromString(text.left(10), "yyyy-MM-dd"); }

}  // namespace

// Builds and lays out the widgets without touching the giro's row. Binding waits for FormShow, so
// an opener can still set mode_pencairan or the invoice fields between construction and exec().
Tf_input_giroin::Tf_input_giroin(QWidget *parent) : QDialog(parent) {
    setObjectName("f_input_giroin");
    resize(560, 600);
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->installEventFilter(this);
        return e;
    };
    DBEdit1 = edit("DBEdit1");
    tandai_jenis_isian(DBEdit1, JenisIsian::Kode);  // the customer's code, off the customer's card
    DBEdit2 = edit("DBEdit2");
    DBEdit3 = edit("DBEdit3");
    ekode = edit("ekode");
    DBEdit7 = edit("DBEdit7");
    DBEdit8 = edit("DBEdit8");
    DBEdit9 = edit("DBEdit9");
    DBEdit10 = edit("DBEdit10");
    DBEdit11 = edit("DBEdit11");
    ejumlah = edit("ejumlah");
    for (QLineEdit *e : {DBEdit2, DBEdit3, DBEdit11, ejumlah}) e->setReadOnly(true);
    ejumlah->setEnabled(false);
    enama_bank = new QComboBox(this);
    enama_bank->setObjectName("enama_bank");
    enama_bank->setEditable(true);
    DBComboBox2 = new QComboBox(this);
    DBComboBox2->setObjectName("DBComboBox2");
    DBComboBox2->addItems({"CEK", "GIRO"});
    ekode_kas = new QComboBox(this);
    ekode_kas->setObjectName("ekode_kas");
    DBCheckBox1 = new QCheckBox("Telah Dicairkan Tanggal", this);
    DBCheckBox1->setObjectName("DBCheckBox1");
    DateEdit1 = new QDateEdit(this);
    DateEdit1->setObjectName("DateEdit1");
    DateEdit2 = new QDateEdit(this);
    DateEdit2->setObjectName("DateEdit2");
    for (QDateEdit *d : {DateEdit1, DateEdit2}) {
        d->setDisplayFormat("dd/MM/yyyy");
        d->setCalendarPopup(true);
        siapkan_isian_tanggal(d);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{enama_bank, DBComboBox2, ekode_kas}) w->installEventFilter(this);

    Button1 = new QPushButton("...", this);
    Button1->setObjectName("Button1");
    Button1->installEventFilter(this);
    Button2 = new QPushButton("Isi Piutang Yang akan dibayarkan", this);
    Button2->setObjectName("Button2");
    bsimpan = new QPushButton("Simpan", this);
    bsimpan->setObjectName("bsimpan");
    suiButton1 = new QPushButton("Keluar", this);
    suiButton1->setObjectName("suiButton1");
    bcair = new QPushButton("OK CAIRKAN", this);
    bcair->setObjectName("bcair");
    // Buttons in a QDialog are auto-default, and Enter in a field would press one of them. Here
    // Enter is used to move between the fields.
    for (QPushButton *b : {Button1, Button2, bsimpan, suiButton1, bcair}) b->setAutoDefault(false);
    for (QPushButton *b : {Button2, bcair}) b->installEventFilter(this);
    Panel2 = new QLabel("DANA SUDAH DICAIRKAN, TRANSAKSI TIDAK BISA EDIT LAGI", this);
    Panel2->setObjectName("Panel2");
    Panel2->setStyleSheet("background: red; color: white; font-weight: bold;");
    Panel2->hide();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(bsimpan, &QPushButton::clicked, this, [this] { bsimpanClick(); });
    // The steps stop at the first that fails. The true passed along makes the checks demand a cash
    // account and makes simpan write that account into the row.
    connect(bcair, &QPushButton::clicked, this, [this] {
        if (simpan_sebelumnya_terjawab(true) && periksa(true)) simpan(true);
    });
    connect(suiButton1, &QPushButton::clicked, this, [this] {
        // Cleared before close(), not after: closing may settle a save whose answer was lost, and
        // that save sets the flag to true again.
        giro_tersimpan = false;
        close();
    });

    auto *atas = new QLabel("GIRO IN\nYang Diterima Dari Pelanggan", this);
    atas->setStyleSheet("font-weight: bold;");
    auto *form = new QFormLayout;
    auto *pelanggan = new QHBoxLayout;
    pelanggan->addWidget(DBEdit1, 1);
    pelanggan->addWidget(Button1);
    form->addRow("Kd Pelanggan", pelanggan);
    form->addRow("Nama Pelanggan", DBEdit2);
    form->addRow("Alamat Pelanggan", DBEdit3);
    form->addRow("Nama Bank", enama_bank);
    form->addRow("Cek / Giro", DBComboBox2);
    form->addRow("ID Cek Giro", ekode);
    form->addRow("No. Cek Giro", DBEdit7);
    form->addRow("Tanggal", DateEdit1);
    form->addRow("Akan dicairkan tanggal", DateEdit2);
    form->addRow("Pembuat", DBEdit8);
    form->addRow("Penerima", DBEdit9);
    form->addRow("Jumlah Giro (Rp)", ejumlah);
    form->addRow("", Button2);
    form->addRow("Keterangan", DBEdit10);
    form->addRow("Operator", DBEdit11);
    auto *Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setStyleSheet("#Panel1 { background: yellow; }");
    auto *kas = new QHBoxLayout(Panel1);
    kas->addWidget(DBCheckBox1);
    kas->addWidget(new QLabel("Uang masuk ke kas", Panel1));
    kas->addWidget(ekode_kas);
    auto *tombol = new QHBoxLayout;
    tombol->addWidget(bcair);
    tombol->addStretch();
    tombol->addWidget(bsimpan);
    tombol->addWidget(suiButton1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(atas);
    v->addLayout(form);
    v->addWidget(Panel1);
    v->addWidget(Panel2);
    v->addLayout(tombol);
    v->addWidget(new QLabel("Untuk penerimaan pembayaran piutang pelanggan, menggunakan giro atau cek", this));

    // Both lists offer the cash account codes.
    const QStringList kode = daftar_kode_kas();
    ekode_kas->addItems(kode);
    enama_bank->addItems(kode);
    sumber_ = new DataSource(this);
}

// Null while there is no data module, so callers test it before use.
MemTable *Tf_input_giroin::giro() const { return dm ? dm->table("TGiroIN") : nullptr; }

// Reads the amount from the row, not from the read-only edit that displays it; 0 without a table.
Money Tf_input_giroin::jumlah_giro() const {
    MemTable *t = giro();
    return t ? Money::parse_or_zero(t->field_text("jumlah")) : Money();
}

void Tf_input_giroin::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // FormShow connects signals and reloads the invoice list, so a second run would double the
    // handlers and overwrite invoices picked since.
    if (shown_once_) return;
    shown_once_ = true;
    tengahkan_di_jendela_utama(this);
    FormShow();
}

// Ties the widgets to the giro's row, loads its invoices into daftar, then locks or hides controls
// according to mode: entry, clearing, or a giro that is already cleared. The later steps read what
// the earlier ones put into the edits and the row, so their order matters.
void Tf_input_giroin::FormShow() {
    MemTable *t = giro();
    if (!t) return;
    sumber_->set_dataset(t);
    const struct {
        QLineEdit *edit;
        const char *field;
    } ikatan[] = {{DBEdit1, "pelanggan"}, {DBEdit2, "namapelanggan"}, {DBEdit3, "alamatpelanggan"},
                  {ekode, "id"},          {DBEdit7, "nomor"},          {DBEdit8, "pembuat"},
                  {DBEdit9, "penerima"},  {DBEdit10, "keterangan"},    {DBEdit11, "operator"},
                  {ejumlah, "jumlah"}};
    for (const auto &b : ikatan) bind_edit(b.edit, sumber_, b.field);
    bind_check_box(DBCheckBox1, sumber_, "cair");
    // The combo boxes show the row's text and write what is chosen or typed.
    const struct {
        QComboBox *box;
        const char *field;
    } pilihan[] = {{enama_bank, "nama_bank"}, {DBComboBox2, "tipe"}, {ekode_kas, "kode_kas"}};
    for (const auto &p : pilihan) {
        // The box is set before its signal is connected, so showing the row does not write back to
        // it. A stored text missing from the list gives index -1: a fixed list then shows blank,
        // while an editable one gets the text on the next line.
        p.box->setCurrentIndex(p.box->findText(t->field_text(p.field)));
        if (p.box->isEditable()) p.box->setEditText(t->field_text(p.field));
        const QString field = p.field;
        connect(p.box, &QComboBox::currentTextChanged, this, [t, field](const QString &text) {
            if (t->field_text(field) != text) t->set_field_value(field, text);
        });
    }
    connect(DBEdit2, &QLineEdit::textChanged, this, [this] { DBEdit2Change(); });
    connect(ekode, &QLineEdit::textChanged, this, [this] { DBEdit2Change(); });
    connect(ejumlah, &QLineEdit::textChanged, this, [this] { ejumlahChange(); });

    // Read before clearing mode writes "True" into the same field below; read later, every giro
    // opened for clearing would look already cleared and be locked.
    const bool sudah_cair = t->state() == TableState::Edit && t->field_text("cair") == "True";
    setWindowTitle(t->state() == TableState::Edit ? "Edit Giro IN" : "Input Giro IN");
    DateEdit1->setDate(tanggal_dari(t->field_text("tanggal")).isValid() ? tanggal_dari(t->field_text("tanggal"))
                                                                         : QDate::currentDate());
    DateEdit2->setDate(tanggal_dari(t->field_text("tanggalcair")).isValid()
                           ? tanggal_dari(t->field_text("tanggalcair"))
                           : QDate::currentDate());

    // Slot 0 stays empty: invoices count from 1, as the rows of the payment form do, so the same
    // index serves both.
    for (auto &f : daftar) f = {};
    if (const auto items = query_to_dataset("select * from itemgiroin where id_giro=" + sql_value(ekode->text()),
                                            "itemgiroin")) {
        // A column the result lacks and a null value both come back as empty text.
        const auto kolom = [&](const auto &row, const char *name) {
            const int c = items->column(name);
            return c < 0 ? QString() : row[c].value_or(QString());
        };
        for (size_t i = 0; i < items->rows.size() && i + 1 < daftar.size(); ++i) {
            const auto &r = items->rows[i];
            daftar[i + 1] = {kolom(r, "kode_piutang"), kolom(r, "tgl_piutang").left(10), tampil(kolom(r, "jum_piutang")),
                             tampil(kolom(r, "jum_bayar")), tampil(kolom(r, "jum_return"))};
        }
    }
    if (isi_dari_faktur) {
        // The fields run code, date, amount, payment, return. The invoice handed over by the
        // opener goes in after the stored lines are loaded, so it replaces whatever slot 1 held.
        daftar[1] = {faktur_kode, faktur_tanggal.toString("yyyy-MM-dd"), faktur_jumlah, faktur_bayar, "0"};
        t->set_field_value("jumlah", uang(faktur_jumlah).to_sql());
    }

    const QList<QWidget *> data = {DBEdit1, DBEdit2, DBEdit3, enama_bank, DBComboBox2, ekode, DBEdit7, DBEdit8,
                                   DBEdit9, DBEdit10, DBEdit11, DateEdit1, DateEdit2, Button1, Button2};
    // Clearing changes nothing about the giro itself, so its own fields are locked and the cash
    // account stays open to choice.
    for (QWidget *w : data) w->setEnabled(!mode_pencairan);
    if (mode_pencairan) {
        // simpan decides from this field, not from its parameter, whether to write the payment, so
        // clearing depends on it being set here.
        t->set_field_value("cair", "True");
        bcair->show();
        bsimpan->hide();
        suiButton1->hide();
        // A single cash account needs no choosing. With several, the box keeps what the row named,
        // and periksa refuses to clear while it is blank.
        if (ekode_kas->count() == 1) ekode_kas->setCurrentIndex(0);
        // Written directly because the box signals only when its text changes, and it may already
        // show this code. It also empties an account in the row that the list does not offer.
        t->set_field_value("kode_kas", ekode_kas->currentText());
    } else {
        bcair->hide();
        ekode_kas->setEnabled(false);
        DBCheckBox1->setEnabled(false);
        bsimpan->show();
        suiButton1->show();
    }
    // A giro stored as cleared has made its payment: it is shown, never saved again.
    if (sudah_cair) {
        for (QWidget *w : data) w->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{ekode_kas, DBCheckBox1, bsimpan, bcair})
            w->setEnabled(false);
        // Shown before ejumlahChange runs below, which reads this label's visibility to keep the
        // customer locked.
        Panel2->show();
    }
    // Both handlers are called by hand to bring the controls in line with the mode chosen above,
    // since no text change need follow it.
    ejumlahChange();
    DBEdit2Change();
    if (isi_dari_faktur) Button2->hide();
}

// Also runs when the giro's ID changes. The payment form is given both the customer and the ID, so
// its button stays hidden until both are filled, and also when the opener supplied the invoice.
void Tf_input_giroin::DBEdit2Change() {
    Button2->setVisible(!DBEdit2->text().isEmpty() && !ekode->text().isEmpty() && !isi_dari_faktur);
}

// An amount above 0 means invoices of this customer have been chosen, so the customer can no
// longer be changed; back at 0 it opens again. isVisibleTo looks at the label's own state, whether
// or not the form is on screen.
void Tf_input_giroin::ejumlahChange() {
    const bool ada = jumlah_giro() > Money();
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit1, DBEdit2, DBEdit3, Button1})
        w->setEnabled(!ada && !mode_pencairan && !Panel2->isVisibleTo(this));
}

// Looks up the typed code and copies the customer into the row. When nothing is found or the query
// fails, the row's customer fields and the focus stay as they are.
void Tf_input_giroin::cari_pelanggan() {
    MemTable *t = giro();
    // An empty or blank code is no customer's: it finds none (not one stored under a
    // blank code, which the server compares as equal), as an unknown code finds none.
    if (DBEdit1->text().trimmed().isEmpty()) return;
    const std::optional<MemTableData> r =
        query_to_dataset("select kode,nama,alamat from pelanggan where kode=" + sql_value(DBEdit1->text()), "pelanggan");
    if (!t || !r || r->rows.empty()) return;
    // The code is written as the server stores it, which can differ from the text typed.
    t->set_field_value("pelanggan", r->rows[0][0]);
    t->set_field_value("namapelanggan", r->rows[0][1]);
    t->set_field_value("alamatpelanggan", r->rows[0][2]);
    enama_bank->setFocus();
}

// Handles keys and focus for the widgets that installed it. Returning true swallows the event, so
// neither the widget nor the dialog acts on it as well.
bool Tf_input_giroin::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (o == DBEdit1 && enter) {
            cari_pelanggan();
            return true;
        }
        // With a customer already named, Backspace removes the customer whole instead of one
        // character, so a shortened code never stands beside the old name and address.
        if (o == DBEdit1 && key == Qt::Key_Backspace && !DBEdit2->text().isEmpty()) {
            if (MemTable *t = giro())
                for (const char *f : {"pelanggan", "namapelanggan", "alamatpelanggan"}) t->set_field_value(f, QString());
            return true;
        }
        if (enter) {
            // Enter moves on through the giro's fields.
            const QList<QPair<QObject *, QWidget *>> urutan = {{DBComboBox2, ekode}, {ekode, DBEdit7},
                                                               {DBEdit7, DateEdit1}, {DBEdit8, DBEdit9},
                                                               {DBEdit9, ejumlah},   {DBEdit10, bsimpan}};
            // Pairs of the field left and the field entered. A widget not listed falls through to
            // the handling below.
            for (const auto &[dari, ke] : urutan)
                if (o == dari) {
                    ke->setFocus();
                    return true;
                }
            if (o == ejumlah) {
                if (jumlah_giro() == Money())
                    Button2Click();
                else
                    DBEdit10->setFocus();
                return true;
            }
        }
        // QDialog would reject on the press of Escape. The press is swallowed here and the form
        // closes on the release instead.
        if (key == Qt::Key_Escape) return true;
    } else if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        close();
        return true;
    } else if (e->type() == QEvent::FocusOut && o == DBEdit1 && DBEdit1->isEnabled()) {
        // Leaving the field works like Enter when it holds a code, and empties name and address
        // when it is blank. A locked field was excluded by the condition above, so the customer of
        // a chosen invoice is not looked up again.
        if (!DBEdit1->text().trimmed().isEmpty())
            cari_pelanggan();
        else if (MemTable *t = giro())
            for (const char *f : {"pelanggan", "namapelanggan", "alamatpelanggan"}) t->set_field_value(f, QString());
    } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        if (o == ekode || o == DBEdit7 || o == DBComboBox2 || o == enama_bank)
            static_cast<QWidget *>(o)->setStyleSheet(e->type() == QEvent::FocusIn ? "background: #FFFF00;"
                                                                                   : "background: #FFFFFF;");
    }
    return QDialog::eventFilter(o, e);
}

void Tf_input_giroin::Button1Click() {
    Tf_viewpelanggan picker(this);
    picker.exec();
    MemTable *t = giro();
    // An empty code means the picker was left without a choice, and the row keeps its customer.
    if (!t || picker.pilih_kode.isEmpty()) return;
    t->set_field_value("pelanggan", picker.pilih_kode);
    t->set_field_value("namapelanggan", picker.pilih_nama);
    t->set_field_value("alamatpelanggan", picker.pilih_alamat);
    enama_bank->setFocus();
}

// Copies the invoices into the payment form, lets the user work there, then takes the rows and
// their total back. The result of exec() is not looked at, so the rows are read however that form
// was closed.
void Tf_input_giroin::Button2Click() {
    if (DBEdit2->text().isEmpty()) {
        salah("Data pelanggan belum diisikan", DBEdit1);
        return;
    }
    Tf_item_bayar_giro d(this);
    for (int i = 1; i <= Tf_item_bayar_giro::kBaris; ++i) {
        const Faktur &f = daftar[i];
        // The payment form's columns run code, date, amount, return, payment, while Faktur holds
        // the payment before the return. The last two are therefore swapped here and swapped back
        // when the rows are read.
        const QString isi[] = {f.kode, f.tanggal, f.jumlah, f.retur, f.bayar};
        for (int c = 0; c < 5; ++c) d.set_sel(i, c, isi[c]);
    }
    d.kode_pelanggan = DBEdit1->text();
    d.id_giro = ekode->text();
    d.mode_hutang = "PIUTANG";
    d.exec();
    for (int i = 1; i <= Tf_item_bayar_giro::kBaris; ++i)
        if (!d.sel(i, 0).isEmpty()) daftar[i] = {d.sel(i, 0), d.sel(i, 1), d.sel(i, 2), d.sel(i, 4), d.sel(i, 3)};
    if (MemTable *t = giro()) t->set_field_value("jumlah", d.jumlahkan().to_sql());
}

// Shows a refusal through the request screen and puts the cursor where it can be mended; a null
// focus leaves the cursor alone. Without a request screen only the focus moves.
void Tf_input_giroin::salah(const QString &text, QWidget *focus) {
    if (RequestScreen *s = request_screen()) s->tampilkanpesan(text, 1);
    if (focus) focus->setFocus();
}

void Tf_input_giroin::bsimpanClick() {
    if (simpan_sebelumnya_terjawab(false) && periksa(false)) simpan(false);
}

// A try whose answer was lost may be stored: the mark is asked before the checks, which
// would take the stored giro for another one under the same id. Returns whether the
// save goes on through its checks.
bool Tf_input_giroin::simpan_sebelumnya_terjawab(bool pencairan) {
    // No earlier try is waiting for its answer, so nothing has to be asked of the server.
    if (!tanda_simpan_.terbuka()) return true;
    switch (tanda_simpan_.tanya(this)) {
    // The server did not store the earlier try, so this one goes through the checks like a first
    // save.
    case HasilSimpan::tidak_tersimpan:
        return true;
    case HasilSimpan::tersimpan:
        // Sent again under its mark: the server tells whether the stored giro is this
        // one (the form goes on as after the save) or an earlier version of it.
        simpan(pencairan);
        return false;
    default:
        salah(pesan_simpan_belum_diketahui("giro " + ekode->text()), nullptr);
        return false;
    }
}

// Returns true when the giro may be sent; otherwise it names the first thing missing and moves the
// cursor there. Nothing is written here.
bool Tf_input_giroin::periksa(bool pencairan) {
    MemTable *t = giro();
    if (!t) return false;
    const QString id = ekode->text();
    // An edited giro would find its own stored ID and be refused, so the question is put for a new
    // one only.
    if (t->state() != TableState::Edit) {
        const auto ada = query_to_dataset("select id from giroin where id=" + sql_value(id), "giroin");
        if (ada && !ada->rows.empty()) {
            salah("Maaf, Nomor ID " + id + " sudah sudah digunakan", ekode);
            return false;
        }
    }
    if (DBEdit2->text().isEmpty()) {
        salah("Isi dulu data pelanggan", DBEdit1);
        return false;
    }
    if (jumlah_giro() == Money()) {
        salah("Jumlah Giro yang dibayarkan belum ada", ejumlah);
        return false;
    }
    if (id.isEmpty()) {
        salah("ID Giro harus diisikan", ekode);
        return false;
    }
    if (enama_bank->currentText().isEmpty()) {
        salah("Nama Bank yang mengeluarkan Giro,Cek harus diisi", enama_bank);
        return false;
    }
    // A giro that is merely stored has moved no money yet; its account is needed once it is
    // cleared.
    if (pencairan && ekode_kas->currentText().isEmpty()) {
        salah("Kode Kas harus diisi", ekode_kas);
        return false;
    }
    return true;
}

void Tf_input_giroin::simpan(bool pencairan) {
    // Kept for done(), which may have to send this same save again and must do so in the same
    // mode.
    pencairan_ = pencairan;
    MemTable *t = giro();
    if (!t) return;
    // The date boxes are not bound to the row, so their values enter it here, before the insert
    // reads the row.
    t->set_field_value("tanggal", DateEdit1->date().toString("yyyy-MM-dd"));
    t->set_field_value("tanggalcair", DateEdit2->date().toString("yyyy-MM-dd"));
    // Taken from the row, where FormShow set it for clearing. It decides whether the payment
    // statements join the batch.
    const bool cair = t->field_text("cair") == "True";
    const QString id = ekode->text();
    const Money jumlah = jumlah_giro();
    if (pencairan) t->set_field_value("kode_kas", ekode_kas->currentText());
    // The operator who entered the giro stays on it; the current user fills in only when the field
    // is empty. The payment written further down names the current user in either case.
    t->set_field_value("operator", t->field_text("operator").isEmpty() ? pengguna() : t->field_text("operator"));
    QStringList batch;
    // An edited giro is written again whole, its invoice list too.
    if (t->state() == TableState::Edit) {
        const int f = t->table_data().column("id");
        // The ID as stored, since the form's ID may have been changed during the edit. The guard
        // and both deletes must aim at the stored one.
        const QString lama = t->original_value(f).value_or(id);
        // Written again only while it still waits as stored: a giro cleared meanwhile on
        // another workstation has made its payment.
        batch << guard_waiting_giro(lama);
        // The deletes stand before the insert: with an unchanged ID, a later delete would take
        // away the giro just written.
        batch << "delete from itemgiroin where id_giro=" + sql_value(lama) << "delete from giroin where id=" + sql_value(lama);
    }
    QStringList nilai;
    for (const QString &k : kKolom)
        nilai << (k == "jumlah" ? sql_value(jumlah.to_sql()) : sql_value(t->field_text(k)));
    batch << "insert into giroin (" + kKolom.join(",") + ") values (" + nilai.join(",") + ")";
    for (int i = 1; i < int(daftar.size()); ++i) {
        const Faktur &f = daftar[i];
        if (f.kode.isEmpty()) continue;
        // The list keeps amounts as displayed, with thousands separators; uang turns them back
        // into numbers, and text it cannot read counts as 0.
        const Money bayar = uang(f.bayar);
        const QString baris = QStringList{sql_value(id), sql_value(f.kode), sql_value(f.tanggal),
                                          sql_value(uang(f.jumlah).to_sql()), sql_value(bayar.to_sql()),
                                          sql_value(uang(f.retur).to_sql())}
                                  .join(",");
        // The line's own code is the giro's ID and its slot. Empty slots are skipped without
        // renumbering: giro "G7" with slots 1 and 3 filled writes "G7-1" and "G7-3".
        batch << "insert into itemgiroin (id_giro,kode_piutang,tgl_piutang,jum_piutang,jum_bayar,jum_return,kode) "
                 "values(" +
                     baris + "," + sql_value(id + "-" + QString::number(i)) + ")";
        // A waiting giro records just which invoices it is meant to pay. The settling of the
        // invoice and the payment line below belong to a cleared one.
        if (!cair) continue;
        batch << pelunasan_faktur(f.kode, bayar, DBEdit1->text());
        batch << "insert into itempiutang (kode,kode_piutang,tgl_piutang,jumlah_piutang,`return`,jumlah) values(" +
                     QStringList{sql_value(id), sql_value(f.kode), sql_value(f.tanggal),
                                 sql_value(uang(f.jumlah).to_sql()), sql_value(uang(f.retur).to_sql()),
                                 sql_value(bayar.to_sql())}
                         .join(",") +
                     ")";
    }
    // Once per giro, after the lines per invoice. A cleared giro of 500000 with payments of 300000
    // and 200000 writes two itempiutang rows with those amounts, then one piutang row of 500000,
    // and the cash account rises by 500000.
    if (cair) {
        const QString kas = t->field_text("kode_kas");
        // The payment names no cash account: the cleared giro is the money's one
        // movement into its account, and the cash report counts it there.
        batch << "insert into piutang (kode,tanggal,pelanggan,alamat,jumlah,ket,operator,pr)values(" +
                     QStringList{sql_value(id), sql_value(DateEdit2->date().toString("yyyy-MM-dd")),
                                 sql_value(DBEdit1->text()), sql_value(DBEdit3->text()), sql_value(jumlah.to_sql()),
                                 sql_value("PEMBAYARAN PAKAI GIRO, CEK"), sql_value(pengguna()), sql_value("")}
                         .join(",") +
                     ")";
        // Takes the giro's whole amount in one statement, outside the loop, so the number of
        // invoices does not multiply it.
        batch << kurangi_saldo_piutang(DBEdit1->text(), jumlah);
        // The cleared money is in the cash account the giro was paid into.
        batch << "update kas set saldo = saldo + " + jumlah.to_sql() + " where kode=" + sql_value(kas);
    }
    // The giro stays in the form to try again; what the server found stored when it
    // wrote (the giro cleared, an invoice paid meanwhile) is said.
    // The mark goes first: every try of this giro on this form carries the same one.
    if (!run_command(tanda_simpan_.perintah() + batch.join(";"))) {
        // Every refusal is said, also one that gives no reason of its own.
        const QString alasan = alasan_request_gagal();
        salah(alasan.isEmpty() ? QStringLiteral("Penyimpanan Error") : alasan, nullptr);
        return;
    }
    // Done only after the server accepted the batch, and before close(), because done() cancels a
    // row that is still being edited.
    t->post();
    // With an invoice from the opener no message is shown; giro_tersimpan is then the sign that
    // the save went through.
    if (!isi_dari_faktur && request_screen()) request_screen()->tampilkanpesan("Data Tersimpan", 0);
    giro_tersimpan = true;
    close();
}

// Can be entered again while it runs: settling a lost save may call simpan, which closes the form
// and so comes back here. closing_ lets that inner call skip the question and finish the closing.
void Tf_input_giroin::done(int r) {
    if (!closing_) {
        // A save whose answer was lost is settled before the form goes: stored, it goes
        // on as after the save (which closes the form itself).
        closing_ = true;
        if (!boleh_tutup_form(tanda_simpan_, this, [this] { simpan(pencairan_); },
                              [this](const QString &kata) { salah(kata, nullptr); })) {
            // The form stays open, so the next attempt to close must ask again.
            closing_ = false;
            return;
        }
        // The inner call has already closed the form; going on would finish the dialog a second
        // time.
        if (isHidden()) return;
    }
    // Reached with a row still in insert or edit state when the form is left without a save. A
    // saved giro was posted before and is not cancelled.
    if (MemTable *t = giro(); t && t->state() != TableState::Browse) t->cancel();
    QDialog::done(r);
}

// Starts a new giro for the given customer: an empty table with the columns of kKolom and one
// inserted row holding the starting values. Because the row is inserted and not edited, periksa
// checks its ID against the stored ones and simpan deletes nothing.
void buka_giro_masuk(const QString &pelanggan, const QString &nama, const QString &alamat, QWidget *parent) {
    MemTable *t = dm ? dm->table("TGiroIN") : nullptr;
    if (!t) return;
    MemTableData kosong;
    for (const QString &k : kKolom) kosong.fields.push_back(MemField{k});
    t->set_table_data(kosong);
    t->open();
    t->insert_row();
    const QList<QPair<QString, QString>> awal = {{"pelanggan", pelanggan}, {"namapelanggan", nama},
                                                 {"alamatpelanggan", alamat}, {"tipe", "GIRO"},
                                                 {"cair", "False"},           {"jumlah", "0"},
                                                 {"operator", pengguna()}};
    // The values must be in the row before the form shows, as FormShow fills the boxes from it.
    for (const auto &[k, v] : awal) t->set_field_value(k, v);
    Tf_input_giroin f(parent);
    f.exec();
}

// Opens the customer's earliest waiting giro for clearing. False means there was nothing to show:
// no data module, a failed query or no waiting giro. True says that the form was shown, not that
// the giro was cleared.
bool buka_pencairan_giro(const QString &pelanggan, QWidget *parent) {
    MemTable *t = dm ? dm->table("TGiroIN") : nullptr;
    if (!t) return false;
    const std::optional<MemTableData> rows = query_to_dataset(
        "select * from giroin where pelanggan=" + sql_value(pelanggan) + " and cair=" + sql_value("False") +
            " order by tanggal,id",
        "giroin");
    if (!rows || rows->rows.empty()) return false;
    t->set_table_data(*rows);
    t->open();
    // The query orders by date and then ID, so the first row is the earliest. The others are
    // loaded but not offered in this call.
    t->set_current_row(0);
    // Edit state makes simpan replace the stored giro under its guard; as a new row it would be
    // refused for an ID already in use.
    t->edit();
    Tf_input_giroin f(parent);
    // Set before exec(), since FormShow reads it once, at the first show.
    f.mode_pencairan = true;
    f.exec();
    return true;
}
