// A customer owing on one credit sale, for the payment and giro forms on a workstation
// that reaches the database through the relay.
#pragma once

#include "relay_simpan.h"

class RelayPiutang : public RelaySimpan {
protected:
    void SetUp() override {
        RelaySimpan::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (const char *sql :
             {"delete from pelanggan where kode='P1'", "delete from penjualan where kode='J-1'",
              "insert into pelanggan (kode,nama,alamat,saldo_piutang) values ('P1','Budi','Jl. Mawar',100000)",
              "insert into penjualan (kode,tanggal,pelanggan,jt,lunas,jumlah,piutang) values "
              "('J-1','2026-11-02','P1',30,'False',100000,100000)"})
            ASSERT_TRUE(check->exec(sql)) << sql;
    }
};
