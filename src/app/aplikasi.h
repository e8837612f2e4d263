// The application object: an error that escapes an event handler goes to the
// application's exception handler (installed by the main window) instead of ending
// the program.
#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

inline std::function<void(QObject *sender, const QString &message)> application_exception_handler;

// A person's input being handed to the windows now (keys and their shortcut offers,
// mouse buttons), innermost last. Work an input sets off may run event turns (a
// request waiting on the relay), and later input is handed on inside them.
struct AntaranMasukan {
    struct Acara {
        QEvent::Type jenis;
        int key;               // for a key
        unsigned long waktu;   // the window system's time, for a key
        QPointer<QWidget> modal;  // what waited for the person as it came: the modal window,
        QPointer<QWidget> popup;  // the popup,
        int panel;                // the question panels waiting
        const QEvent *acara;
        QPointer<QObject> penerima;  // the first it was handed to
        bool ada_modal = false;      // a modal window waited (it may have closed since)
        quint64 nomor = 0;           // this input's own number, never given again
    };
    QList<Acara> di_tangan;
    std::function<void()> keluar;  // after each has been handled
    // Sees a mouse button before the application acts on it (a click gives the focus
    // before any filter sees it); true takes it.
    std::function<bool(QObject *penerima, QEvent *acara)> sebelum_klik;
};
AntaranMasukan &antaran_masukan();

class Aplikasi : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};
