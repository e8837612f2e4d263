// A sale at the till of a workstation that reaches the database through the relay:
// soap and coffee in the shop, the customer P1, the leasing company L01 and the leasing
// cash account KL, with the cashier's hands and the rows a sale writes.
#pragma once

#include "relay_simpan.h"

#include "pos/jual_leasing.h"
#include "pos/tangan_kasir.h"

class RelayJual : public JualLeasing<TanganKasir<RelaySimpan>> {
protected:
    // The till reads the columns the program's upgrade adds.
    static void SetUpTestSuite() {
        JualLeasing<TanganKasir<RelaySimpan>>::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
    }
    void SetUp() override {
        JualLeasing<TanganKasir<RelaySimpan>>::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (const char *sql :
             {"delete from barang where kode in ('A01','A02')", "delete from pelanggan where kode in ('P1','L01')",
              "delete from kas where kode='KL'", "update kas set default_toko=if(kode='KP','True','False')",
              "insert into barang (kode,nama,satuan,isi,harga_toko,harga_partai,harga_cabang,harga_lain,toko,gudang,"
              "diskon_toko,diskon_partai,diskon_cabang,diskon_lain,hpp,jenis) values "
              "('A01','SABUN MANDI','PCS',1,10000,9000,8000,9500,100,0,'0','0','0','0',6000,'BARANG'),"
              "('A02','KOPI BUBUK','PCS',1,29000,29000,29000,29000,50,0,'0','0','0','0',20000,'BARANG')",
              "insert into pelanggan (kode,nama,alamat,sales,max_piutang,pelanggan_kena_pajak,rayon) values "
              "('P1','BUDI','JL MAWAR','',0,'False',NULL),('L01','ADIRA FINANCE','JL RAYA 9','',0,'False','l_e_a')",
              "insert into kas (kode,nama,saldo) values ('KL','KAS LEASING',0)"})
            ASSERT_TRUE(check->exec(sql)) << sql;
    }
};
