/*
 * Carries one document row through a modal form: showing it reserves or displays the code, saving
 * posts the row, and closing undoes what was not posted. The steps share the table behind
 * sumber_data, and its TableState tells a new row from a stored one and an unsaved row from a
 * saved one. The leave button, Esc and a successful save all end in done(), which is why the
 * cleanup sits there.
 */
#include "backoffice/editor_dokumen.h"

#include "app/isian_tanggal.h"
#include "base/memtable.h"
#include "base/sql_quote.h"
#include "data/data_binding.h"
#include "data/form_helpers.h"
#include "data/isian_angka.h"
#include "data/run_request.h"
#include "data/simpan_dokumen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

EditorDokumen::EditorDokumen(QWidget *parent, const QString &kata_kode_baru)
    : QDialog(parent), kata_kode_baru_(kata_kode_baru) {
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName("DBEdit1");
    // A whole reserved code shows (branch prefix, date and a running number).
    DBEdit1->setMinimumWidth(DBEdit1->fontMetrics().horizontalAdvance("MK-WW-99999999999") + 12);
    DateEdit1 = new QDateEdit(this);
    DateEdit1->setObjectName("DateEdit1");
    DateEdit1->setCalendarPopup(true);
    DateEdit1->setDisplayFormat("dd/MM/yyyy");
    siapkan_isian_tanggal(DateEdit1);
    bsimpan = new QPushButton("SIMPAN [F8]", this);
    bsimpan->setObjectName("bsimpan");
    Button4 = new QPushButton("KELUAR [ESC]", this);
    Button4->setObjectName("Button4");
    // Without this, Enter in an input could press one of the buttons, as QDialog does with
    // auto-default ones.
    for (QPushButton *b : {bsimpan, Button4}) b->setAutoDefault(false);
    connect(bsimpan, &QPushButton::clicked, this, [this] { bsimpanClick(); });
    connect(Button4, &QPushButton::clicked, this, [this] { close(); });
}

MemTable *EditorDokumen::tabel() const { return sumber_data ? sumber_data->dataset() : nullptr; }

void EditorDokumen::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // A dialog hidden and shown again gets another show event, which must not reserve a second
    // code.
    if (shown_once_) return;
    shown_once_ = true;
    set_standard_cursors(this);
    MemTable *t = tabel();
    QDate tanggal = QDate::currentDate();
    if (t && t->state() == TableState::Insert) {
        // The reserved code arrives in custom_select_value; when the command fails, the row's kode
        // is left as it was.
        if (run_command(kata_kode_baru_)) t->set_field_value("kode", custom_select_value);
    } else if (t) {
        // Only the first ten characters are parsed, so "2024-03-05 14:20:00" gives 5 March; an
        // unreadable date leaves today's.
        const QDate d = QDate::fromString(t->field_text("tanggal").left(10), "yyyy-MM-dd");
        if (d.isValid()) tanggal = d;
    }
    bind_edit(DBEdit1, sumber_data, "kode");
    DateEdit1->setDate(tanggal);
    DBEdit1->setEnabled(false);
    FormShow();
}

void EditorDokumen::akun_kas_wajib(QComboBox *box, const QString &field) {
    daftar_pilihan_di_bawah(box);
    akun_kas_ << qMakePair(box, field);
}

bool EditorDokumen::akun_kas_terpilih() {
    MemTable *t = tabel();
    for (const auto &[box, field] : akun_kas_) {
        const QString kode = t ? t->field_text(field) : QString();
        // The value must also be an entry of the list, so a stored account that is no longer
        // listed is refused like an empty one.
        if (!kode.isEmpty() && box->findText(kode) >= 0) continue;
        if (RequestScreen *s = request_screen()) s->tampilkanpesan(pesan_harus_diisi(nama_isian(box)), 1);
        box->setFocus();
        return false;
    }
    return true;
}

void EditorDokumen::bsimpanClick() {
    MemTable *t = tabel();
    if (!t || !periksa_isian_angka(this) || !akun_kas_terpilih()) return;
    // showEvent fills DateEdit1 without binding it, so the date has to be put into the row before
    // the post.
    t->set_field_value("tanggal", DateEdit1->date().toString("yyyy-MM-dd"));
    // A refused post has shown "Input Data Gagal"; the form stays with its input.
    if (t->post()) close();
}

// F8 saves, as the save button's caption tells.
void EditorDokumen::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_F8 && !e->isAutoRepeat()) {
        e->accept();
        bsimpanClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void EditorDokumen::done(int r) {
    // closing_ is set only once closing is allowed: a refused close can be tried again, and a
    // repeated done() skips the cleanup.
    if (!closing_) {
        // A save whose answer was lost is settled before the form goes: stored, the row
        // is the list's as after a save.
        if (MemTable *t = tabel(); t && t->state() != TableState::Browse) {
            const auto katakan = [](const QString &kata) {
                if (RequestScreen *s = request_screen()) s->tampilkanpesan(kata, 1);
            };
            if (!boleh_tutup_form(this, [t] { t->post(); }, katakan)) return;
        }
        closing_ = true;
        // An unsaved document gives its reserved code back.
        if (MemTable *t = tabel(); t && t->state() != TableState::Browse) {
            const QString kode = t->field_text("kode");
            if (!kode.isEmpty()) run_command("delete from request where kode=" + sql_value(kode));
            t->cancel();
        }
    }
    QDialog::done(r);
}
