#include "app/tengah_jendela.h"

#include "app/u_utama.h"

#include <QScreen>
#include <QWidget>

void tengahkan_di_jendela_utama(QWidget *dialog) {
    // Without a main window (a form opened on its own) the opener's window stands in.
    QWidget *utama = f_utama ? static_cast<QWidget *>(f_utama)
                             : dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!utama) return;
    QRect r(QPoint(0, 0), dialog->size());
    r.moveCenter(utama->geometry().center());
    if (QScreen *layar = utama->screen()) {
        const QRect muat = layar->availableGeometry();
        r.moveRight(std::min(r.right(), muat.right()));
        r.moveBottom(std::min(r.bottom(), muat.bottom()));
        r.moveLeft(std::max(r.left(), muat.left()));
        r.moveTop(std::max(r.top(), muat.top()));
    }
    dialog->move(r.topLeft());
}
