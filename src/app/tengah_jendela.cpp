#include "app/tengah_jendela.h"

#include "app/u_utama.h"
#include "data/kotak_pesan.h"

#include <QWidget>

void tengahkan_di_jendela_utama(QWidget *dialog) {
    // Without a main window (a form opened on its own) the opener's window stands in.
    QWidget *utama = f_utama ? static_cast<QWidget *>(f_utama)
                             : dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!utama) return;
    tengahkan_di_atas(dialog, utama);
}
