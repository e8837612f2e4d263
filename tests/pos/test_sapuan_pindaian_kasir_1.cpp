// Each dialog a key of the till opens, taken from the till's own list of its keys, opened
// by that key as the cashier strikes it; each control there given a value a cashier
// would type, then a known and an unknown EAN-13 at 5 ms and at a loaded 44-62 ms a key:
// every value shown and every stored row stays as it was, and each known code goes on
// the sale once (from the tender, which refuses scans, none). F8 then stores the sale
// with those lines.
#include "sapuan_pindaian.h"

TEST_F(SapuanKasir, EveryDialogTheTillsKeysOpenGivesAScanBackWhole) {
    // A till whose level may save a delivery order: F4 opens the tender too.
    Tf_tambah_penjualan::izin_simpan_do = true;
    QString kode;
    double kopi = 0;
    di_kasir_terisi([&](Tf_tambah_penjualan *f) {
        int dibuka = 0;
        for (const TombolKasir &t : tombol_kasir()) {
            if (!t.dialog) continue;
            siapkan_tombol(f, t.perintah);
            if (sapu_dialog_kasir(f, nama_tombol(t.key), [&] { press_as_person(Qt::Key(t.key)); })) ++dibuka;
        }
        EXPECT_GT(dibuka, 0);
        EXPECT_EQ(satu("select count(*) from penjualan where kode<>\"J-1\""), "0");
        kopi = qty_kopi(f);
        EXPECT_GT(kopi, 0) << "no dialog handed a known code to the sale";
        kas_kp(f);
        kode = f8_lunas(f);
    });
    EXPECT_EQ(baris_jual(kode), "A1|1.00 ; K1|" + QString::number(kopi, 'f', 2));
}
