// Which requests carry a save mark: every document the program stores, taken from the
// program's own builders (the posted rows of its document tables, the purchase and
// payment batches), and none of the reads, reservations and master edits between them.
#include "backoffice/pelunasan.h"
#include "backoffice/pembelian_hitung.h"
#include "data/posting_rules.h"
#include "data/simpan_dokumen.h"

#include <gtest/gtest.h>

namespace {

PostRow baris_dokumen(const QString &table) {
    PostRow row;
    row.table = table;
    row.inserting = true;
    for (const auto &[name, value] :
         {std::pair{"kode", "D-1"}, {"tanggal", "2026-12-16"}, {"jumlah", "20000"}, {"rupiah", "20000"},
          {"kode_kas", "KP"}, {"kd_biaya", "LST"}, {"debet", "BCA"}, {"kredit", "KP"}, {"pelanggan", "P1"}}) {
        RowField f;
        f.name = name;
        f.value = QString(value);
        row.fields << f;
    }
    return row;
}

TEST(SimpanDokumen, EveryDocumentTheProgramStoresCarriesAMarkAndNothingElseDoes) {
    QStringList simpan;
    // Every posted row of a document table: a new one and an edit of a stored one.
    for (const QString &table : {"tpengeluaran", "tmutasikas", "tpiutang"})
        for (const bool inserting : {true, false}) {
            PostRow row = baris_dokumen(table);
            row.inserting = inserting;
            if (!inserting)
                for (RowField &f : row.fields) f.original = f.value;
            QString error;
            const auto req = build_post_request(row, PostContext{"MASTER", QDate(2026, 12, 16), QTime(9, 0)}, &error);
            ASSERT_TRUE(req) << table.toStdString() << " " << error.toStdString();
            simpan << req->statements();
        }
    Pembayaran bayar;
    bayar.kode = "BY-1";
    bayar.tanggal = "2026-12-16";
    bayar.mitra = "P1";
    bayar.kode_kas = "KP";
    bayar.total = Money::from_int(10000);
    bayar.baris.push_back({"J-1", "2026-11-02", Money::from_int(10000), Money(), Money::from_int(10000)});
    for (const bool hutang : {false, true}) {
        bayar.hutang = hutang;
        simpan << batch_pembayaran(bayar).join(";");
    }
    HeaderPembelian beli;
    beli.kode = "PB-1";
    beli.supplier = "S1";
    beli.kode_kas = "KP";
    beli.lokasistok = "GUDANG";
    beli.tanggal = QDate(2026, 12, 16);
    beli.lunas = true;
    BarisPembelian b;
    b.baris = 1;
    b.kode_barang = "A01";
    b.qty = Money::from_int(2);
    b.harga_beli = Money::from_int(5000);
    std::vector<BarisPembelian> lines{b};
    simpan << batch_pembelian(beli, lines, hitung_total(lines, "0", std::nullopt, "0"));
    for (const QString &s : simpan) EXPECT_TRUE(menyimpan_dokumen(s)) << s.toStdString();

    const QStringList bukan = {
        "select kode,nama from biaya order by nama",
        "SELECT KODE PENJUALAN BARU",
        "delete from request where kode=\"PG-1\"",
        "insert into biaya (kode,nama)values(\"X\",\"X\")",
        "update barang set nama=\"SABUN\" where kode=\"A01\"",
        // A master edit writes the balance it shows only when the person changed it.
        "update kas set saldo=100000 where kode=\"KP\"",
        // A delete stands alone: its word answers as the request's only statement.
        "DELETE PENGELUARAN_OPERASIONAL#PG-1",
        // A value that only looks like a move.
        "insert into golongan (kode) values (\"saldo=saldo+1\")",
    };
    for (const QString &s : bukan) EXPECT_FALSE(menyimpan_dokumen(s)) << s.toStdString();
}

}  // namespace
