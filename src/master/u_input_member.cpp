/*
 * Builds the member form and turns a card number typed into the code box into the digest the row
 * is keyed by. Typing raises kartu_diketik_; DBEdit1Exit lowers it and writes the digest into
 * id_kartu, either when the box loses focus, seen in eventFilter, or from cek_duplikat when a save
 * comes first. The digest has to be in place before the duplicate query is built from the box.
 */
#include "master/u_input_member.h"

#include "base/memtable.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/u_dm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>

Tf_input_member::Tf_input_member(QWidget *parent) : TInputForm(parent, "Member", true) {
    setObjectName("f_input_member");
    resize(752, 569);
    QFormLayout *f = susun();
    DBEdit1 = tambah_edit(f, "DBEdit1", "Kode", "id_kartu");
    DBEdit1->setEchoMode(QLineEdit::Password);
    DBEdit2 = tambah_edit(f, "DBEdit2", "Nama", "nama");
    DBEdit10 = tambah_edit(f, "DBEdit10", "Max Piutang", "max_piutang");
    DBEdit3 = tambah_edit(f, "DBEdit3", "Saldo Piutang", "saldo_piutang");
    DBLookupComboBox2 = tambah_lookup(f, "DBLookupComboBox2", "Area", "area", dm->source("dsarea"), "kode", "kode");
    DBEdit4 = tambah_edit(f, "DBEdit4", "Alamat", "alamat");
    DBComboBox1 = tambah_pilihan(f, "DBComboBox1", "Agama", "agama",
                                 {"ISLAM", "KATOLIK", "PROTESTAN", "HINDU", "BUDHA"});
    DBComboBox2 = tambah_pilihan(f, "DBComboBox2", "Pekerjaan", "pekerjaan",
                                 {"PNS", "RUMAH TANGGA", "WIRASWASTA", "PEDAGANG", "PETANI", "BURUH", "LAINNYA"});
    DBComboBox3 = tambah_pilihan(f, "DBComboBox3", "Jenis ID", "jenis_id",
                                 {"KTP", "KIPEM", "KTM", "VISA", "MASTER CARD", "LAINNYA"});
    DBEdit5 = tambah_edit(f, "DBEdit5", "No. ID", "no_id");
    DBEdit6 = tambah_edit(f, "DBEdit6", "Telp", "no_telp");
    DBEdit7 = tambah_edit(f, "DBEdit7", "Nomor Kartu", "no_kartu");
    DBEdit8 = tambah_edit(f, "DBEdit8", "Point", "point");
    DBEdit9 = tambah_edit(f, "DBEdit9", "E-mail", "email");
    DBEdit11 = tambah_edit(f, "DBEdit11", "Refferal ", "referal");
    DBCheckBox2 = tambah_cek(f, "DBCheckBox2", "Member Kena Pajak", "pelanggan_kena_pajak");
    DBEdit12 = tambah_edit(f, "DBEdit12", "No NPWP", "nonpwp");
    DateEdit1 = tambah_tanggal(f, "DateEdit1", "Tanggal Lahir", "tgl_lahir");
    DateEdit2 = tambah_tanggal(f, "DateEdit2", "Expired", "expired");
    pakai_lookup(dm->table("tarea"), "area");
    // Whatever is typed there is a card number, to be turned into its digest.
    connect(DBEdit1, &QLineEdit::textEdited, this, [this] { kartu_diketik_ = true; });
}

void Tf_input_member::FormShow() {
    // The key, the balance and the points can be filled in for a new member only; while an
    // existing row is edited they are shown but locked.
    DBEdit1->setEnabled(!sedang_edit());
    DBEdit3->setEnabled(!sedang_edit());
    DBEdit8->setEnabled(!sedang_edit());
}

bool Tf_input_member::eventFilter(QObject *watched, QEvent *event) {
    if (watched == DBEdit1 && event->type() == QEvent::FocusIn) {
        // clear() does not emit textEdited, so kartu_diketik_ stays down, and DBEdit1Exit does
        // nothing when the box is left again without typing.
        DBEdit1->clear();
    } else if (watched == DBEdit1 && event->type() == QEvent::FocusOut) {
        DBEdit1Exit();
    } else if (watched == DBEdit8 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        DBEdit8->setStyleSheet(event->type() == QEvent::FocusIn ? "background: yellow;" : "background: white;");
    }
    return TInputForm::eventFilter(watched, event);
}

void Tf_input_member::DBEdit1Exit() {
    if (!kartu_diketik_) return;
    // Lowered before the work, so one typing is digested at most once; a second call, as when
    // focus-out is followed by cek_duplikat, stops at the check above and cannot digest a digest.
    kartu_diketik_ = false;
    MemTable *t = tabel();
    if (!t || t->state() == TableState::Browse) return;
    const QString typed = DBEdit1->text();
    t->set_field_value("id_kartu", password_digest(typed));
    // Only a row being inserted takes the plain number; with an existing row no_kartu keeps its
    // value.
    if (t->state() == TableState::Insert) t->set_field_value("no_kartu", typed);
}

QList<TInputForm::CekDuplikat> Tf_input_member::cek_duplikat() {
    DBEdit1Exit();  // a save straight from the card field
    return {{"select id_kartu from member where id_kartu=" + sql_value(DBEdit1->text()),
             "Maaf, member dengan id kartu (****) sudah ada\rSilahkan ganti id yang lain"}};
}
