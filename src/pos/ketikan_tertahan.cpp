/*
 * Holds keys typed while closing messages show and replays them later. mulai() puts a filter on
 * the whole application, eventFilter queues the presses and answers the message shown, and
 * serahkan() removes the filter and sends the queue to the input in order.
 */
#include "pos/ketikan_tertahan.h"

#include "app/vdialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KetikanTertahan::KetikanTertahan(QWidget *form, TVDialog *pesan) : QObject(form), form_(form), pesan_(pesan) {}

KetikanTertahan::~KetikanTertahan() { berhenti(); }

void KetikanTertahan::mulai() {
    kunci_.clear();
    ditekan_.clear();
    if (!aktif_) qApp->installEventFilter(this);
    aktif_ = true;
}

void KetikanTertahan::berhenti() {
    if (aktif_) qApp->removeEventFilter(this);
    aktif_ = false;
}

void KetikanTertahan::serahkan(QWidget *input) {
    if (!aktif_) return;
    berhenti();
    // The filter is off and the queue emptied before the replay, so the keys sent below are not
    // held again. Without a visible, enabled input they are dropped.
    const QList<Kunci> kunci = std::exchange(kunci_, {});
    ditekan_.clear();
    if (!input || !input->isVisible() || !input->isEnabled()) return;
    for (const Kunci &k : kunci) {
        QKeyEvent tekan(QEvent::KeyPress, k.key, k.mod, k.text);
        QCoreApplication::sendEvent(input, &tekan);
    }
}

bool KetikanTertahan::karakter(const QKeyEvent *k) {
    return !k->text().isEmpty() && k->text().at(0).isPrint() &&
           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool KetikanTertahan::eventFilter(QObject *o, QEvent *e) {
    const QEvent::Type t = e->type();
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease) return false;
    auto *w = qobject_cast<QWidget *>(o);
    // Qt hands a key to the native window object before the widget; letting that pass means each
    // key is held once, at the widget.
    if (!w || w->window() != form_) return false;
    auto *k = static_cast<QKeyEvent *>(e);
    // A release is swallowed just when its press was held. An auto-repeat release leaves the
    // entry, since the key is still down.
    if (t == QEvent::KeyRelease)
        return k->isAutoRepeat() ? ditekan_.contains(k->key()) : ditekan_.removeOne(k->key());
    // Keys for a field of the form, typed once the messages are gone, are the field's;
    // an error the save met is read and answered as always.
    if (!pesan_->shown() && !ada()) return false;
    if (pesan_->shown() && pesan_->message_tipe == VmtError) return false;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter alone answers the message; after held keys it ends the scan.
    if (!karakter(k) && !(enter && ada())) return false;
    kunci_.append({k->key(), k->modifiers(), k->text()});
    if (!k->isAutoRepeat()) ditekan_.append(k->key());
    if (pesan_->shown()) pesan_->press_shown(true);
    return true;
}
