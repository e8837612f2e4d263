// Where a dialog opens: centred on the program's main window, moved as little as
// needed to lie wholly on that window's screen, as no window manager may do it.
#pragma once

class QWidget;

void tengahkan_di_jendela_utama(QWidget *dialog);
