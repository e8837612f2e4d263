#include "app/aplikasi.h"

#include <QThread>
#include <exception>

AntaranTombol &antaran_tombol() {
    static AntaranTombol a;
    return a;
}

namespace {

bool tombol(const QEvent *e) {
    const QEvent::Type t = e->type();
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

struct DiAntar {
    explicit DiAntar(bool on) : on(on) {
        if (!on) return;
        AntaranTombol &a = antaran_tombol();
        if (a.dalam++ == 0) a.tingkat_loop = QThread::currentThread()->loopLevel();
    }
    ~DiAntar() {
        if (!on) return;
        AntaranTombol &a = antaran_tombol();
        if (--a.dalam == 0 && a.selesai) a.selesai();
    }
    bool on;
};

}  // namespace

bool Aplikasi::notify(QObject *receiver, QEvent *event) {
    const DiAntar diantar(tombol(event));
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        if (!application_exception_handler) throw;
        application_exception_handler(receiver, QString::fromUtf8(e.what()));
    }
    return false;
}
