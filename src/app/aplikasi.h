// The application object: an error that escapes an event handler goes to the
// application's exception handler (installed by the main window) instead of ending
// the program.
#pragma once

#include <QApplication>
#include <functional>

inline std::function<void(QObject *sender, const QString &message)> application_exception_handler;

// Keys being handed to the windows now. A key's work may run event turns (a request
// waiting on the relay), and later keys are handed on inside them: more than one in
// hand means a key came while an earlier key's work was still running.
struct AntaranTombol {
    int dalam = 0;         // key events (press, release, shortcut offer) in hand, nested
    int tingkat_loop = 0;  // the event loop level the outermost was handed on at
    std::function<void()> selesai;  // once the outermost has been handled
};
AntaranTombol &antaran_tombol();

class Aplikasi : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};
