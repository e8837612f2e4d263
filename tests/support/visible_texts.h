// Every text a person can read on the screen: labels, buttons, unmasked fields, text
// boxes, list and grid cells, window titles and tips; to tell that a secret shows nowhere.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

// A box's words as the screen shows them: its line breaks, however written, as one.
inline QString as_shown(QString s) { return s.replace("\r\n", "\n").replace('\r', '\n'); }

inline QStringList visible_texts() {
    QStringList out;
    for (QWidget *w : QApplication::allWidgets()) {
        if (!w->isVisible()) continue;
        if (auto *l = qobject_cast<QLabel *>(w)) out << l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w)) out << b->text();
        else if (auto *e = qobject_cast<QLineEdit *>(w); e && e->echoMode() == QLineEdit::Normal) out << e->text();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) out << p->toPlainText();
        else if (auto *t = qobject_cast<QTextEdit *>(w)) out << t->toPlainText();
        else if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model())
            for (int r = 0; r < v->model()->rowCount(); ++r)
                for (int c = 0; c < v->model()->columnCount(); ++c) out << v->model()->index(r, c).data().toString();
        out << w->windowTitle() << w->toolTip();
    }
    return out;
}

inline bool shown_on_screen(const QString &secret) {
    for (const QString &t : visible_texts())
        if (t.contains(secret)) return true;
    return false;
}
