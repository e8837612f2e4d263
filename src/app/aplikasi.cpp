/*
 * Delivers events while keeping a shared stack of the input being handled. For a mouse button on a
 * widget, notify first asks sebelum_klik; then a DiTangan guard holds the entry while QApplication
 * delivers the event, and exceptions from handlers are caught inside that guard's scope.
 */
#include "app/aplikasi.h"

#include "app/vdialog.h"

#include <QKeyEvent>
#include <exception>

AntaranMasukan &antaran_masukan() {
    static AntaranMasukan a;
    return a;
}

namespace {

bool masukan(const QEvent *e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

// Scope guard for one entry in di_tangan. Nested deliveries end in reverse order, so removing the
// last entry removes its own.
struct DiTangan {
    // Counted once, as handed to a control: the window system hands input to the
    // window first, which hands it on to its control.
    DiTangan(QObject *penerima, const QEvent *e) : on(masukan(e) && penerima && !penerima->isWindowType()) {
        // The decision is kept in on, so the destructor needn't touch the receiver, which may be
        // deleted by then.
        if (!on) return;
        const QEvent::Type t = e->type();
        const bool tombol = t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
        const auto *k = tombol ? static_cast<const QKeyEvent *>(e) : nullptr;
        static quint64 nomor = 0;
        antaran_masukan().di_tangan.append({t, k ? k->key() : 0, k ? k->timestamp() : 0,
                                            QApplication::activeModalWidget(), QApplication::activePopupWidget(),
                                            panel_menunggu_orang(), e, penerima,
                                            QApplication::activeModalWidget() != nullptr, ++nomor});
    }
    ~DiTangan() {
        if (!on) return;
        AntaranMasukan &a = antaran_masukan();
        a.di_tangan.removeLast();
        // Called after the removal, so the list holds only the outer inputs still in progress.
        if (a.keluar) a.keluar();
    }
    bool on;
};

}  // namespace

bool Aplikasi::notify(QObject *receiver, QEvent *event) {
    const QEvent::Type t = event->type();
    if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) &&
        receiver && receiver->isWidgetType()) {
        const AntaranMasukan &a = antaran_masukan();
        // A taken click ends here: it gets no entry in di_tangan and keluar isn't called for it.
        if (a.sebelum_klik && a.sebelum_klik(receiver, event)) return true;
    }
    const DiTangan di_tangan(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        // Without a handler installed the exception goes on to the caller.
        if (!application_exception_handler) throw;
        application_exception_handler(receiver, QString::fromUtf8(e.what()));
    }
    return false;
}
