#include "app/u_utama.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("QIB Retail P2P");
    Tf_utama w;
    f_utama = &w;
    w.show();
    return app.exec();
}
