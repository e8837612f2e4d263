// Answers what the program asks the operator, as the operator would: a message box of
// the request engine is accepted, the main window's message panel gets its Yes/OK (or
// No when asked to); every text shown is kept.
#pragma once

#include "app/click_panel.h"
#include "app/u_utama.h"
#include "app/vdialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

inline void answer_pending_message(Tf_utama *w, QStringList &messages, bool answer_no = false) {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        messages << box->text();
        box->accept();
        return;
    }
    if (!w || !w->VDialog1->shown()) return;
    ClickPanel *panel = w->VDialog1->current_panel();
    if (auto *text = panel->findChild<QPlainTextEdit *>("isi_pesan")) messages << text->toPlainText();
    auto *no = panel->findChild<QPushButton *>("tombol_tidak");
    QTest::mouseClick(answer_no && no && no->isVisible() ? no : panel->findChild<QPushButton *>("tombol_ya"),
                      Qt::LeftButton);
}
