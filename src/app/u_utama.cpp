#include "app/u_utama.h"

Tf_utama *f_utama = nullptr;

Tf_utama::Tf_utama(QWidget *parent) : QMainWindow(parent) {
    setObjectName("f_utama");
    setWindowTitle("QIB Retail-P2P");
}
