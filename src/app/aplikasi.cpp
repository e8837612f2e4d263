#include "app/aplikasi.h"

#include <exception>

bool Aplikasi::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        if (!application_exception_handler) throw;
        application_exception_handler(receiver, QString::fromUtf8(e.what()));
    }
    return false;
}
