// Entry of every test program: the program's own application object, offscreen, whose
// HOME (the program's working directory) is a fresh temporary folder.
#include "app/aplikasi.h"
#include "app/pembaca_pemindai.h"
#include "app/penjaga_tombol.h"
#include "data/kode_dikenal.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    QTemporaryDir runtime;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QDir::setCurrent(home.path());
    Aplikasi app(argc, argv);
    // As the program: the key guard and the scanner reader stand in front of every window.
    pasang_penjaga_tombol();
    pasang_pembaca_pemindai();
    // A known code is known however busy the machine keeps the test server: only the
    // lookup's own tests, which silence or slow the server on purpose, wait as briefly
    // as the program does.
    KodeToko::atur_tunggu_terpendek(KodeToko::kTungguJawabMs);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
