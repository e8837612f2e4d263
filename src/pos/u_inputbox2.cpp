/*
 * Asks for one line of text in a modal box and returns it as a plain string. An event filter on
 * the line edit takes Enter, Esc and, in numeric mode, unwanted characters before the edit sees
 * them. The dialog's result code is not used: the text left in Edit1 is the whole answer, so Esc
 * has to empty it.
 */
#include "pos/u_inputbox2.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

Tf_inputbox2::Tf_inputbox2(QWidget *parent) : QDialog(parent) {
    setObjectName("f_inputbox2");
    setWindowTitle("Masukkan Jumlah QTY");
    QFont tebal = font();
    tebal.setBold(true);
    Label1 = new QLabel("Masukkan Jumlah QTY", this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(tebal);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setFont(tebal);
    Edit1->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
}

void Tf_inputbox2::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // With a parent window centred at (500, 400) and a box of 200 by 100, rect().center() is (99,
    // 49) and the box goes to (401, 351).
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
    Edit1->setFocus();
    Edit1->setCursorPosition(Edit1->text().size());
    // The activation that follows the showing puts the caret after the first character.
    QTimer::singleShot(0, this, [this] {
        if (!Edit1->text().isEmpty()) Edit1->setCursorPosition(1);
    });
}

bool Tf_inputbox2::eventFilter(QObject *watched, QEvent *e) {
    if (watched == Edit1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
        // Swallowing the press keeps QDialog from rejecting on it, which would close the box with
        // its text still in place.
        if (k->key() == Qt::Key_Escape) return true;  // acted on at its release
        // Keys without text, such as the arrows, pass; Backspace is named because it carries a
        // control character as its text.
        if (hanya_angka && k->key() != Qt::Key_Backspace && !k->text().isEmpty()) {
            const QChar c = k->text().at(0);
            const bool boleh = (c >= '0' && c <= '9') || c == ',' || c == '.';
            if (!boleh) return true;
        }
    } else if (watched == Edit1 && e->type() == QEvent::KeyRelease &&
               static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        Edit1->clear();
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// Handles an Esc release that reaches the dialog itself; one on Edit1 is consumed by the filter.
void Tf_inputbox2::keyReleaseEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        Edit1->clear();
        return reject();
    }
    QDialog::keyReleaseEvent(e);
}

// Confirming an empty box gives the same "" as Esc, so the caller cannot tell them apart.
QString input_box(const QString &prompt, const QString &default_text, bool hanya_angka, QWidget *parent) {
    Tf_inputbox2 f(parent ? parent : QApplication::activeWindow());
    f.hanya_angka = hanya_angka;
    f.setWindowTitle(prompt);
    f.Label1->setText(prompt);
    f.Edit1->setText(default_text);
    f.exec();
    return f.Edit1->text();
}
