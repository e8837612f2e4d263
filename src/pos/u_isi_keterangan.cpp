/*
 * Takes the note of a sale in one, two or three lines, laid out anew at each showing from the line
 * mode and the receipt template. Enter walks down the visible lines and accepts after the last.
 * Esc and the OK button accept as well, and no path here clears a line, so the opener finds the
 * text as it was left.
 */
#include "pos/u_isi_keterangan.h"

#include "app/tengah_jendela.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tf_isi_keterangan::Tf_isi_keterangan(QWidget *parent, const QString &template_nota)
    : QDialog(parent), template_nota_(template_nota) {
    setObjectName("f_isi_keterangan");
    setWindowTitle("Isikan Keterangan");
    setAttribute(Qt::WA_DeleteOnClose, false);  // the opener reads the lines after closing
    setFixedWidth(735);
    Label1 = new QLabel("SILAHKAN ISI KETERANGAN", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(12, 12, 710, 24);
    // The lines start at y 44, 84 and 124, each 28 high.
    int y = 44;
    for (QLineEdit **e : {&Edit1, &Edit2, &Edit3}) {
        *e = new QLineEdit(this);
        (*e)->setGeometry(12, y, 710, 28);
        (*e)->installEventFilter(this);
        y += 40;
    }
    Edit1->setObjectName("Edit1");
    Edit2->setObjectName("Edit2");
    Edit3->setObjectName("Edit3");
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setAutoDefault(false);
    Button1->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void Tf_isi_keterangan::showEvent(QShowEvent *e) {
    int tinggi = 196;
    // In three-line mode the template FAKTUR10 offers two lines; in one-line mode the template has
    // no effect.
    const bool dua_baris = keterangan_banyak_baris && template_nota_ == "FAKTUR10";
    Edit2->setVisible(keterangan_banyak_baris);
    Edit3->setVisible(keterangan_banyak_baris && !dua_baris);
    if (keterangan_banyak_baris) tinggi = dua_baris ? 207 : 255;
    // isVisibleTo tells whether a line is shown within the dialog, without depending on the dialog
    // being on screen already.
    const QLineEdit *terakhir = Edit3->isVisibleTo(this) ? Edit3 : Edit2->isVisibleTo(this) ? Edit2 : Edit1;
    // QRect's bottom is y + height - 1, so the button goes to y 83 under Edit1 (44 + 27 + 12), 123
    // under Edit2 or 163 under Edit3.
    Button1->move(12, terakhir->geometry().bottom() + 12);
    setFixedHeight(tinggi);
    tengahkan_di_jendela_utama(this);
    QDialog::showEvent(e);
    (Edit1->isEnabled() ? Edit1 : keterangan_banyak_baris ? Edit2 : static_cast<QWidget *>(Button1))->setFocus();
}

void Tf_isi_keterangan::enter_di(QObject *watched) {
    // With one line, or on the last line or the button, Enter finishes the note.
    if (!keterangan_banyak_baris || watched == Edit3 || watched == Button1) return accept();
    if (watched == Edit1) return Edit2->setFocus();
    if (watched == Edit2) return Edit3->isVisible() ? Edit3->setFocus() : accept();
    // Reached when keyPressEvent passes the dialog itself, which is none of the widgets above.
    accept();
}

// Watches the three lines and the button. Consuming the Esc press stops QDialog from rejecting;
// the release then accepts instead.
bool Tf_isi_keterangan::eventFilter(QObject *watched, QEvent *e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enter_di(watched);
            return true;
        }
        // Esc closes on its release, as from the form itself.
        if (key == Qt::Key_Escape) return true;
    } else if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void Tf_isi_keterangan::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return enter_di(this);
    if (e->key() == Qt::Key_Escape) return;  // handled on release
    QDialog::keyPressEvent(e);
}

void Tf_isi_keterangan::keyReleaseEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) return accept();
    QDialog::keyReleaseEvent(e);
}
