#include "app/aplikasi.h"
#include "app/pembaca_pemindai.h"
#include "app/penjaga_tombol.h"
#include "app/u_utama.h"
#include "wiring.h"

int main(int argc, char **argv) {
    Aplikasi app(argc, argv);
    QApplication::setApplicationName("QIB Retail P2P");
    // The guard first: it then sees the keys the reader lets go on, when they go.
    pasang_penjaga_tombol();
    pasang_pembaca_pemindai();
    Tf_utama w;
    f_utama = &w;
    pasang_hook(w);
    w.show();
    return app.exec();
}
