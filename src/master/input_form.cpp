/*
 * Runs a modal editor over the current row of one table. The tambah_ methods create the inputs and
 * note how each is to be bound; the first show loads the lookup lists, runs those bindings and
 * fills the dates. Saving takes the row through the number check, the dates, the duplicate checks
 * and sebelum_post to the post, and the dialog is accepted once the post succeeds. Closing by any
 * other way also ends in done, which cancels a row still open. Lookup lists are read from result
 * files and can gain a value from within the form.
 */
#include "master/input_form.h"

#include "app/isian_tanggal.h"
#include "base/kode_pindaian.h"
#include "base/memtable.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/data_binding.h"
#include "data/dm_functions.h"
#include "data/form_helpers.h"
#include "data/isian_angka.h"
#include "data/kotak_pesan.h"
#include "data/posting_rules.h"
#include "data/run_request.h"
#include "data/simpan_dokumen.h"
#include "data/u_dm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QDate kTanpaTanggal(1900, 1, 1);  // shown blank: the row has no date

}  // namespace

// True when the statement ran and its first result is not above 0, so the statement has to count
// the rows that would clash. An empty result converts to 0 and counts as no clash. Without a
// request screen the answer is the same, but no message is shown.
bool kunci_belum_ada(const QString &statement, const QString &message) {
    RequestScreen *s = request_screen();
    if (!run_command(statement)) {
        // The check is silent; a failed one must not let a duplicate through.
        if (s) s->tampilkanpesan(pesan_request.isEmpty() ? QString("Input Data Gagal") : pesan_request, 1);
        return false;
    }
    if (strip_thousand_separators(report_result_first()).toLongLong() > 0) {
        if (s) s->tampilkanpesan(message, 1);
        return false;
    }
    return true;
}

TInputForm::TInputForm(QWidget *parent, const QString &judul, bool saring)
    : QDialog(parent), judul_(judul), saring_(saring) {
    setModal(true);
    bsimpan = new QPushButton("SIMPAN [F8]", this);
    bsimpan->setObjectName("bsimpan");
    // Enter in an input of a dialog presses an auto-default button; with this off on both buttons,
    // Enter neither saves nor closes.
    bsimpan->setAutoDefault(false);
    Button4 = new QPushButton("KELUAR [ESC]", this);
    Button4->setObjectName("Button4");
    Button4->setAutoDefault(false);
    connect(bsimpan, &QPushButton::clicked, this, [this] { simpan(); });
    // close() leads through reject to done(), which cancels the open row. Unlike Escape, this
    // button does not go through tanya_batal first.
    connect(Button4, &QPushButton::clicked, this, &QDialog::close);
}

// Call once, after the constructor has made the buttons. With a body, that widget fills the dialog
// and null is returned; without one, the returned form is the first column and kolom_ is set for
// more.
QFormLayout *TInputForm::susun(QWidget *body) {
    auto *v = new QVBoxLayout(this);
    QFormLayout *form = nullptr;
    if (body) {
        v->addWidget(body);
    } else {
        form = new QFormLayout;
        kolom_ = new QHBoxLayout;
        kolom_->addLayout(form);
        v->addLayout(kolom_);
    }
    v->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bsimpan);
    buttons->addWidget(Button4);
    v->addLayout(buttons);
    return form;
}

// Needs a preceding susun without a body, since that is where kolom_ gets its layout.
QFormLayout *TInputForm::kolom_kanan() {
    auto *form = new QFormLayout;
    kolom_->addSpacing(20);
    kolom_->addLayout(form);
    return form;
}

MemTable *TInputForm::tabel() const { return sumber_data ? sumber_data->dataset() : nullptr; }

bool TInputForm::sedang_edit() const { return tabel() && tabel()->state() == TableState::Edit; }

QLineEdit *TInputForm::tambah_edit(QFormLayout *layout, const QString &name, const QString &caption,
                                   const QString &field) {
    auto *e = new QLineEdit(this);
    e->setObjectName(name);
    tandai_jenis_isian(e, jenis_kolom(field));
    layout->addRow(caption, e);
    pasang_kunci(e);
    // The binding is only stored here and run by bind_all. It reads sumber_data at that time, so
    // the source may be set after the inputs are made, as long as it is set before the first show.
    ikatan_ << Ikatan{e, [this, e, field] { bind_edit(e, sumber_data, field); }};
    return e;
}

QCheckBox *TInputForm::tambah_cek(QFormLayout *layout, const QString &name, const QString &caption,
                                  const QString &field) {
    auto *c = new QCheckBox(caption, this);
    c->setObjectName(name);
    layout->addRow(QString(), c);
    pasang_kunci(c);
    ikatan_ << Ikatan{c, [this, c, field] { bind_check_box(c, sumber_data, field); }};
    return c;
}

QComboBox *TInputForm::tambah_lookup(QFormLayout *layout, const QString &name, const QString &caption,
                                     const QString &field, DataSource *list, const QString &key_field,
                                     const QString &list_field) {
    auto *c = new QComboBox(this);
    c->setObjectName(name);
    layout->addRow(caption, c);
    pasang_kunci(c);
    // Unlike sumber_data, the list pointer is copied now, so the list source must already exist
    // when this is called.
    ikatan_ << Ikatan{c, [=, this] { bind_lookup_box(c, sumber_data, field, list, key_field, list_field); }};
    return c;
}

QComboBox *TInputForm::tambah_pilihan(QFormLayout *layout, const QString &name, const QString &caption,
                                      const QString &field, const QStringList &items) {
    auto *c = new QComboBox(this);
    c->setObjectName(name);
    c->setEditable(true);
    // A typed value goes to the field without joining the list of choices.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    layout->addRow(caption, c);
    pasang_kunci(c);
    // The box and its inner line edit both get the filter, so the keys are caught whichever of the
    // two receives them.
    pasang_kunci(c->lineEdit());
    ikatan_ << Ikatan{c, [this, c, field] {
                          bind_edit(c->lineEdit(), sumber_data, field);
                          // A choice from the list is not typed text: write it too.
                          connect(c, &QComboBox::activated, c, [this, c, field] {
                              if (MemTable *t = tabel()) t->set_field_value(field, c->currentText());
                          });
                      }};
    return c;
}

QDateEdit *TInputForm::tambah_tanggal(QFormLayout *layout, const QString &name, const QString &caption,
                                      const QString &field) {
    auto *d = new QDateEdit(this);
    d->setObjectName(name);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    // QDateEdit shows the special text only while its date equals the minimum, so the minimum has
    // to be the placeholder date itself. The text is a blank because an empty one would turn the
    // feature off.
    d->setMinimumDate(kTanpaTanggal);
    d->setSpecialValueText(" ");
    siapkan_isian_tanggal(d);
    layout->addRow(caption, d);
    pasang_kunci(d);
    // The handler keeps an index, not a pointer: tanggal_ may move its entries in memory when
    // further dates are added. Entries must therefore not be removed or reordered.
    const int i = int(tanggal_.size());
    tanggal_ << Tanggal{d, field};
    connect(d, &QDateEdit::dateChanged, this, [this, i] { tanggal_[i].changed = true; });
    return d;
}

QPushButton *TInputForm::tombol_samping(QFormLayout *layout, QWidget *control, const QString &name,
                                        const QString &text) {
    int row = -1;
    QFormLayout::ItemRole role = QFormLayout::FieldRole;
    // The position has to be read before the control leaves the layout. The box then takes over
    // the same cell, so the caption stays beside it, and the control lives on inside the box with
    // its binding and filter. The control must already be in this layout.
    layout->getWidgetPosition(control, &row, &role);
    layout->removeWidget(control);
    auto *box = new QWidget(this);
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(control, 1);
    auto *b = new QPushButton(text, box);
    b->setObjectName(name);
    b->setAutoDefault(false);
    h->addWidget(b);
    layout->setWidget(row, role, box);
    return b;
}

void TInputForm::pasang_kunci(QWidget *control) { control->installEventFilter(this); }

void TInputForm::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // Binding happens once; hiding and showing the dialog again keeps what was typed.
    if (bound_) return;
    bound_ = true;
    // A fresh editor holds a fresh row: no earlier try is its.
    tanda_simpan().lupakan();
    set_standard_cursors(this);
    // Lists are loaded before bind_all, so the lookup boxes are bound to lists that already have
    // their rows.
    for (const auto &[table, result_name] : lookup_) muat_lookup(table, result_name);
    bind_all();
    setWindowTitle((sedang_edit() ? "Edit Data " : "Input Data ") + judul_);
    FormShow();
    // FormShow has run by now, so an input it disabled or hid is passed over and the first usable
    // one gets the focus.
    for (const Ikatan &k : ikatan_)
        if (k.control->isEnabled() && k.control->isVisibleTo(this)) {
            k.control->setFocus();
            break;
        }
}

void TInputForm::bind_all() {
    if (!sumber_data) return;
    for (const Ikatan &k : ikatan_) k.bind();
    MemTable *t = tabel();
    for (Tanggal &d : tanggal_) {
        // Only the date part is read: "2024-05-31 08:15:00" gives 2024-05-31. Empty text or
        // "0000-00-00" is no valid date and shows as the blank placeholder.
        const QDate date = t ? QDate::fromString(t->field_text(d.field).left(10), "yyyy-MM-dd") : QDate();
        // Filling the editor is not an edit: dateChanged is held back and the flag cleared, so a
        // date nobody touches is not written on save.
        const QSignalBlocker block(d.edit);
        d.edit->setDate(date.isValid() ? date : kTanpaTanggal);
        d.changed = false;
    }
}

void TInputForm::tulis_tanggal() {
    MemTable *t = tabel();
    if (!t) return;
    for (const Tanggal &d : tanggal_) {
        // An untouched date keeps its stored text, including a time part that the yyyy-MM-dd form
        // would drop. A date set back to the placeholder is written as an empty value.
        if (!d.changed) continue;
        const QDate date = d.edit->date();
        t->set_field_value(d.field, date == kTanpaTanggal ? MemTable::Value() : MemTable::Value(date.toString("yyyy-MM-dd")));
    }
}

bool TInputForm::simpan() {
    MemTable *t = tabel();
    if (!t || t->state() == TableState::Browse) return false;
    if (!periksa_isian_angka(this)) return false;
    // Dates are not bound to the row as the other inputs are, so they must be written before the
    // checks and sebelum_post, which may read the row.
    tulis_tanggal();
    QString kata_terpakai;
    // A row whose code was changed takes a code as a new row does: the key's check
    // (the last) holds for it too, never the others, which would find the row itself.
    const int f = t->field_index(kolom_kunci(t->objectName()));
    // Letter case does not count as a change: "A01" to "a01" runs no check, "A01" to "A02" runs
    // the key's check alone.
    const bool kode_diganti = t->state() == TableState::Edit && f >= 0 &&
                              QString::compare(t->original_value(f).value_or(QString()), t->text(t->current_row(), f),
                                               Qt::CaseInsensitive) != 0;
    if (t->state() == TableState::Insert || kode_diganti) {
        QList<CekDuplikat> cek = cek_duplikat();
        if (kode_diganti && !cek.isEmpty()) cek = {cek.last()};
        // A try whose answer was lost is settled by its mark: the code it may have
        // stored itself is no other's.
        if (!tanda_simpan().terbuka())
            for (const CekDuplikat &c : cek)
                if (!kunci_belum_ada(c.statement, c.message)) return false;
        // The key's check comes last; its words say a code taken after it, too.
        if (!cek.isEmpty()) kata_terpakai = cek.last().message;
    }
    // A false from here stops the save with the row still open for editing. sesudah_post, in turn,
    // runs after a successful post and before the dialog closes.
    if (!sebelum_post()) return false;
    // A refused post has said why; the row keeps its state.
    if (dm) dm->kata_kode_terpakai = kata_terpakai;
    if (!t->post()) return false;
    sesudah_post();
    accept();
    return true;
}

// The mark belongs to the table's name, not to this dialog, which is why showEvent and done both
// clear it. Without a data module or table a shared static stands in, so callers need no null
// check.
TandaSimpan &TInputForm::tanda_simpan() {
    static TandaSimpan tanpa_tabel;
    return dm && tabel() ? dm->tanda_simpan(tabel()->objectName()) : tanpa_tabel;
}

void TInputForm::done(int r) {
    MemTable *t = tabel();
    if (t && t->state() != TableState::Browse) {
        // A save whose answer was lost is settled before the editor goes: stored, the
        // list shows it; not known yet, the editor stays to be saved again.
        if (!boleh_tutup_form(tanda_simpan(), this, [t] { t->post(); }, [](const QString &kata) { pesan_error(kata); }))
            return;
        // The callback above may have posted the row, so the state is looked at again and only a
        // row still open is cancelled.
        if (t->state() != TableState::Browse) t->cancel();
    }
    // Reached only when the dialog really goes; the early return above keeps the mark for the next
    // try.
    tanda_simpan().lupakan();
    QDialog::done(r);
}

void TInputForm::keyPressEvent(QKeyEvent *e) {
    // QDialog would close on Escape without asking, so the key is handled before the base class
    // sees it.
    if (e->key() == Qt::Key_Escape) {
        if (tanya_batal()) close();
        return;
    }
    if (e->key() == Qt::Key_F8) {
        simpan();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TInputForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // The length test matters: keys such as the arrows carry empty text, which contains()
        // finds in any string, and they would be swallowed too.
        if (saring_ && k->text().size() == 1 && QString("\"'/\\").contains(k->text())) return true;
        // Handled here as well as in keyPressEvent so that the control with the focus cannot use
        // up the key first. Returning true ends the event, so one press does not save twice.
        if (k->key() == Qt::Key_F8) {
            simpan();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            if (tanya_batal()) close();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TInputForm::tanya_batal() { return tanya("Batalkan Input/Edit data  ??"); }

bool TInputForm::tanya(const QString &text) {
    QString shown = text;
    // The pair is replaced first; the other way round "\r\n" would become two line breaks.
    shown.replace("\r\n", "\n").replace('\r', '\n');
    return kotak_pesan(this, JenisKotak::Tanya, "Confirmation", shown);
}

void TInputForm::pesan_error(const QString &text) {
    if (RequestScreen *s = request_screen()) s->tampilkanpesan(text, 1);
}

namespace {

void muat_dari(MemTable *table, const QString &path) {
    // A missing file leaves the table open with the rows it has instead of emptying it.
    if (!table || path.isEmpty() || !QFileInfo::exists(path)) return;
    table->close();
    table->set_file_name(path);
    table->open();
}

}  // namespace

// Only queues the list; showEvent does the loading, so this must be called before the first show.
void TInputForm::pakai_lookup(MemTable *table, const QString &result_name) { lookup_.append({table, result_name}); }

void TInputForm::muat_lookup(MemTable *table, const QString &result_name) {
    muat_dari(table, lookup_file(result_name));
}

// Reads the file straight from the result folder and records its path under result_name. When the
// file is not there, nothing is recorded and the list keeps its rows.
void TInputForm::muat_lookup_baru(MemTable *table, const QString &result_name) {
    const QString path = result_folder + result_name;
    if (QFileInfo::exists(path)) catat_lookup_file(result_name, path);
    muat_dari(table, path);
}

void TInputForm::tambah_nilai_lookup(const QString &prompt, const QString &table_name, bool dengan_nama,
                                     MemTable *list, const QString &field) {
    MemTable *t = tabel();
    if (!t || !list) return;
    const QString value = QInputDialog::getText(this, "QIB Retail P2P", prompt);
    // Cancelling the prompt also returns empty text, so both end here.
    if (value.isEmpty()) return;
    // A value the list holds is chosen, not inserted again: the server would refuse
    // it as a duplicate key, which it compares as it compares codes.
    auto choose = [&] {
        // The field gets the code as the list spells it, not as it was typed. A list without a
        // kode column gives k -1 and matches nothing.
        const int k = list->field_index("kode");
        for (int r = 0; k >= 0 && r < list->row_count(); ++r)
            if (code_key(list->text(r, k)) == code_key(value)) {
                list->set_current_row(r);
                t->set_field_value(field, list->text(r, k));
                return true;
            }
        return false;
    };
    if (choose()) return;
    // table_name goes into the statement as it is, so callers must pass a fixed table name; only
    // the typed value is quoted. With dengan_nama the value serves as both code and name.
    const QString insert = dengan_nama ? "insert into " + table_name + " (kode,nama)values(" + sql_value(value) + "," +
                                             sql_value(value) + ")"
                                       : "insert into " + table_name + " (kode)values(" + sql_value(value) + ")";
    if (!run_request_paged(insert, "", "0", "50", 30, true)) return;
    if (!run_request_paged("SELECT * from " + table_name + " order by kode ASC", table_name, "0", "2000", 30, true))
        return;
    muat_lookup_baru(list, table_name);
    // The reloaded list is searched again to select the new row; if it is not among the rows, the
    // field stays as it was.
    choose();
}
