// The application object: an error that escapes an event handler goes to the
// application's exception handler (installed by the main window) instead of ending
// the program.
#pragma once

#include <QApplication>
#include <functional>

inline std::function<void(QObject *sender, const QString &message)> application_exception_handler;

class Aplikasi : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};
