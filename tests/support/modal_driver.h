// Answers the modal boxes a screen opens while a test drives it, as a user would:
// message boxes (Yes/No or OK), input boxes (typed text or Cancel) and the in-form
// message panel of a form. What each box said is recorded in order.
#pragma once

#include "app/click_panel.h"
#include "app/vdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class ModalDriver {
public:
    ModalDriver() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }

    // Answers of the next message boxes, in order; without one a box gets Yes or OK.
    QList<bool> yes;
    // Texts typed into the next input boxes; a null text cancels.
    QStringList typed;
    // Called with any other modal dialog (a picker); true when it took care of it.
    std::function<bool(QWidget *)> other;
    // Message panels of these forms are answered with their first button.
    QList<QPointer<TVDialog>> panels;

    QStringList boxes;    // texts of the message boxes
    QStringList inputs;   // labels of the input boxes
    QStringList titles;   // titles of the input boxes
    QStringList messages;  // texts of the message panels

private:
    void tick() {
        for (const QPointer<TVDialog> &d : panels) {
            if (!d || !d->shown() || !d->current_panel()) continue;
            auto *ok = d->current_panel()->findChild<QPushButton *>("tombol_ya");
            if (!ok || !ok->isVisible()) continue;
            messages << d->Isi;
            ok->click();
            return;
        }
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == handled_) return;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            handled_ = w;
            boxes << box->text();
            const bool answer = yes.isEmpty() ? true : yes.takeFirst();
            QAbstractButton *b = box->button(answer ? QMessageBox::Yes : QMessageBox::No);
            if (!b) b = box->button(QMessageBox::Ok);
            if (!b) b = box->buttons().value(0);
            QTimer::singleShot(0, b, &QAbstractButton::click);
        } else if (auto *in = qobject_cast<QInputDialog *>(w)) {
            handled_ = w;
            inputs << in->labelText();
            titles << in->windowTitle();
            const QString text = typed.isEmpty() ? QString() : typed.takeFirst();
            if (text.isNull()) {
                QTimer::singleShot(0, in, &QDialog::reject);
            } else {
                in->setTextValue(text);
                QTimer::singleShot(0, in, &QDialog::accept);
            }
        } else if (other && other(w)) {
            handled_ = w;
        }
    }

    QTimer timer_;
    QPointer<QWidget> handled_;
};

// Runs fn once on the next modal window that opens: one that was not up when this was
// called (a window already up counts again once it has closed and opens anew). Polls
// instead of firing once, so a window that opens late under load is still caught; the
// poller dies with its call.
inline void when_modal_opens(std::function<void(QWidget *)> fn) {
    auto *poll = new QTimer;
    poll->setInterval(5);
    // The window up now, and whether it has been seen closed since; a filter on it sees
    // it close between two polls.
    struct Closed : QObject {
        bool closed = false;
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::Hide) closed = true;
            return false;
        }
    };
    QPointer<QWidget> up = QApplication::activeModalWidget();
    auto *closed = new Closed;
    closed->setParent(poll);
    if (up) up->installEventFilter(closed);
    QObject::connect(poll, &QTimer::timeout, [poll, fn, up, closed] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || (w == up && !closed->closed)) return;
        poll->stop();
        poll->deleteLater();
        if (up) up->removeEventFilter(closed);
        QPointer<QWidget> opened = w;
        fn(w);
        // A failed assertion leaves fn early: close the window it was meant to close, so the
        // test reports the failure instead of waiting on the window for ever.
        if (::testing::Test::HasFatalFailure() && opened && opened->isVisible()) opened->close();
    });
    poll->start();
}
