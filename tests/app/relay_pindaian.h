// The till of a workstation that reaches the shop only through the relay, opened by
// Tambah on the shop sales page, with the items its scan tests sell; and a 40 ms
// scanner on a loaded desktop, whose keys come from timers at their moments.
#pragma once

#include "relay_simpan.h"

#include "app/pembaca_pemindai.h"
#include "data/kode_dikenal.h"
#include "pos/tangan_kasir.h"
#include "support/date_typing.h"

#include <QMessageBox>
#include <QRegularExpression>

#include <algorithm>

// A 40 ms scanner on a loaded desktop: its keys 44-62 ms apart, its Enter 48 ms after the last.
inline const QList<unsigned long> kPindaiSibuk = {44, 52, 46, 62, 45, 48, 44, 50, 47, 44, 46, 48};

class RelayPindaian : public TanganKasir<RelaySimpan> {
protected:
    static void SetUpTestSuite() {
        TanganKasir<RelaySimpan>::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
    }
    void SetUp() override {
        TanganKasir<RelaySimpan>::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (const char *sql :
             {"delete from barang where kode in ('A01','A02','240017')",
              "update kas set default_toko=if(kode='KP','True','False')",
              "insert into barang (kode,nama,satuan,isi,harga_toko,harga_partai,harga_cabang,harga_lain,toko,gudang,"
              "diskon_toko,diskon_partai,diskon_cabang,diskon_lain,hpp,jenis,kode_barcode) values "
              "('A01','SABUN MANDI','PCS',1,10000,9000,8000,9500,100,0,'0','0','0','0',6000,'BARANG','8991234567895'),"
              "('A02','KOPI BUBUK','PCS',1,29000,29000,29000,29000,50,0,'0','0','0','0',20000,'BARANG',"
              "'2012345678905'),"
              "('240017','TEH KOTAK','PCS',1,5000,5000,5000,5000,50,0,'0','0','0','0',3000,'BARANG','')"})
            ASSERT_TRUE(check->exec(sql)) << sql;
    }
    // A new sale, opened by Tambah on the shop sales page; what the cashier was told.
    template <class F> QStringList di_kasir_baru(F &&isi) {
        const QString id = "f_transaksi_penjualan_toko";
        buka_halaman(id);
        if (HasFatalFailure()) return {};
        return di_form_kasir([&] { click_centre(halaman->findChild<QWidget *>("btambah_" + id)); },
                             std::forward<F>(isi));
    }
    // The names on the sale's lines, in order.
    QStringList barang() const {
        QStringList out;
        for (int r = 1; r < f->s1->model()->rowCount(); ++r)
            if (const QString n = f->s1->model()->index(r, k_nama).data().toString(); !n.isEmpty()) out << n;
        return out;
    }
};

// The first empty line of the sale, its item input clicked as the cashier does.
// A code scanned there at a loaded scanner's pace, its Enter 48 ms after the last
// digit, from first_gap ms on; when that Enter is struck.
inline unsigned long pindai_dari(const QString &kode, unsigned long first_gap, QList<unsigned long> *jeda_keluar = nullptr) {
    QList<unsigned long> jeda = kPindaiSibuk.mid(0, kode.size() - 1);
    jeda << 48;
    unsigned long enter = first_gap;
    for (const unsigned long j : jeda) enter += j;
    if (jeda_keluar) *jeda_keluar = jeda;
    return enter;
}
