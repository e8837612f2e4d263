/*
 * Edits a page's column specification as text, one entry per line, and stores it as a single
 * comma-joined line. The opener sets file_kolom and id_halaman first; Memo1 then holds the working
 * text that the buttons act on. Default replaces that text, List available kolom appends one field
 * name to it, and Simpan writes what specification() makes of it. The static hooks may be unset,
 * so each is tested before it is called.
 */
#include "app/u_option_f_transaksi_penjualan_toko.h"

#include "app/u_list_available_kolom.h"
#include "base/bgr_color.h"
#include "base/memtable.h"
#include "data/form_helpers.h"
#include "data/kotak_pesan.h"
#include "data/settings_files.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// Turns the stored form into the memo's form, the reverse of specification(): "a,b" becomes a and
// b on two lines.
QString with_line_breaks(QString spec) { return spec.replace(',', '\n'); }

QFont bold_arial_17(QFont f) {
    f.setFamily("Arial");
    f.setPixelSize(17);
    f.setBold(true);
    return f;
}

}  // namespace

Tf_option_f_transaksi_penjualan_toko::Tf_option_f_transaksi_penjualan_toko(QWidget *parent)
    : QDialog(parent) {
    setObjectName("f_option_f_transaksi_penjualan_toko");
    setWindowTitle("Option");
    // The dialog deletes itself once closed, so it must be created with new, and a pointer to it
    // must not be used after simpan() has closed it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(812, 393);

    auto label = [this](const QString &text, int left, int top) {
        auto *l = new QLabel(text, this);
        l->move(left, top);
        l->adjustSize();
        return l;
    };
    label("Tampilkan Kolom, Header (dengan format), contoh : ", 16, 24);
    QLabel *example = label("\"KODE BARANG\"kode_barang", 368, 24);
    example->setFont(bold_arial_17(example->font()));
    example->setAutoFillBackground(true);
    QPalette p = example->palette();
    p.setColor(QPalette::Window, bgr_color(0x8AE4EE));
    example->setPalette(p);
    example->setGeometry(368, 24, 250, 19);
    label("kode_barang = nama field (kolom), sedangkan KODE BARANG = Judul / caption pada list", 16, 48);
    label("kemudian pisahkan dengan tanda koma (tanpa spasi)", 16, 72);

    auto button = [this](const QString &text, const QString &name, QRect r) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(r);
        return b;
    };
    connect(button("List available kolom", "blist_kolom", {623, 24, 166, 28}), &QPushButton::clicked, this,
            &Tf_option_f_transaksi_penjualan_toko::list_available_kolom);
    connect(button("Default", "bdefault", {623, 54, 78, 39}), &QPushButton::clicked, this,
            &Tf_option_f_transaksi_penjualan_toko::default_columns);
    QPushButton *simpan = button("Simpan", "bsimpan", {703, 54, 86, 39});
    simpan->setFont(bold_arial_17(simpan->font()));
    connect(simpan, &QPushButton::clicked, this, &Tf_option_f_transaksi_penjualan_toko::simpan);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(16, 104, 773, 276);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->installEventFilter(this);
}

bool Tf_option_f_transaksi_penjualan_toko::eventFilter(QObject *o, QEvent *e) {
    // Entries are separated by lines; a typed comma would break the format.
    if (o == Memo1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->text() == ",")
        return true;
    return QDialog::eventFilter(o, e);
}

// A final line break would leave a comma behind, so one is dropped: "a\nb\n" becomes "a,b," and
// then "a,b".
QString Tf_option_f_transaksi_penjualan_toko::specification() const {
    QString spec = Memo1->toPlainText().replace('\n', ',');
    if (spec.endsWith(',')) spec.chop(1);
    return spec;
}

void Tf_option_f_transaksi_penjualan_toko::default_columns() {
    if (builtin_columns) Memo1->setPlainText(with_line_breaks(builtin_columns(id_halaman)));
}

void Tf_option_f_transaksi_penjualan_toko::simpan() {
    // flush() pushes the buffered bytes out while an error can still be reported; without it a
    // failed write could be followed by the success message. On failure the dialog stays open and
    // the memo keeps its text.
    QFile f(working_file(file_kolom + ".ini"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write((specification() + "\n").toUtf8()) < 0 || !f.flush()) {
        kotak_pesan(this, JenisKotak::Salah, QGuiApplication::applicationDisplayName(), f.errorString());
        return;
    }
    f.close();
    kotak_pesan(this, JenisKotak::Info, QGuiApplication::applicationDisplayName(), "Data telah disimpan");
    close();
}

void Tf_option_f_transaksi_penjualan_toko::list_available_kolom() {
    auto *picker = new Tf_list_available_kolom(this);
    if (MemTable *t = page_dataset ? page_dataset(id_halaman) : nullptr)
        for (const QString &kolom : t->field_names())
            if (!kolom_tersembunyi || !kolom_tersembunyi(id_halaman, kolom)) picker->ListBox1->addItem(kolom);
    QString picked;
    // The choice is copied while the picker emits finished, so nothing reads the picker after
    // exec() returns. Capturing picked by reference works because exec() blocks until then.
    connect(picker, &QDialog::finished, this, [&picked, picker] { picked = picker->kolom_dipilih; });
    picker->exec();
    if (picked.isEmpty()) return;
    // One new last line, also when the memo already ends with an empty line.
    const QString text = Memo1->toPlainText();
    // Inserting through a cursor keeps the memo's undo history, which setPlainText() would clear.
    // With "b" picked, "a" and "a\n" both end as "a\nb", and an empty memo becomes "b".
    QTextCursor c(Memo1->document());
    c.movePosition(QTextCursor::End);
    c.insertText(text.isEmpty() || text.endsWith('\n') ? picked : "\n" + picked);
}

void Tf_option_f_transaksi_penjualan_toko::showEvent(QShowEvent *e) {
    set_standard_cursors(this);
    QDialog::showEvent(e);
}
