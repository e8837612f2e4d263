/*
 * Builds a year of documents in memory as SQL value tuples, one list per table, then writes each
 * list in batches. Everything derives from two running numbers, the sale's and the day's, so the
 * same arguments give the same rows. The column lists at the end must keep the order of the values
 * in the templates.
 */
#include "support/year_of_documents.h"

#include <QDate>
#include <QStringList>
#include <stdexcept>

namespace {

void isi(Db &db, const QString &tabel, const QString &kolom, const QStringList &nilai) {
    // Sends at most 500 rows per statement, which bounds its length: 1200 rows go as 500, 500 and
    // 200. An empty list sends nothing.
    for (qsizetype i = 0; i < nilai.size(); i += 500) {
        const QString sql = "insert into " + tabel + " (" + kolom + ") values " + nilai.mid(i, 500).join(',');
        if (!db.exec(sql)) throw std::runtime_error(db.error_text().toStdString());
    }
}

}  // namespace

void buat_dokumen_setahun(Db &db, int tahun, int jual_per_hari, int baris_per_jual) {
    // Codes carry the year, so that several years can be made in one database.
    const QString y = QString::number(tahun) + '-';
    QStringList jual, item, beli, biaya, masuk, mutasi;
    // n runs on through the whole year and is not reset each day, which keeps sale codes distinct;
    // hari counts days from 0.
    int n = 0, hari = 0;
    for (QDate d(tahun, 1, 1); d.year() == tahun; d = d.addDays(1), ++hari) {
        const QString t = '"' + d.toString("yyyy-MM-dd") + '"';
        for (int i = 0; i < jual_per_hari; ++i, ++n) {
            const QString kas = n % 4 == 0 ? "\"BANK\"" : "\"KP\"";
            // Sale 1000 gets 10000 + 1000 % 977 = 10023. Every fifth sale, from number 0, owes its
            // full amount as piutang; the others owe 0.
            const int jumlah = 10000 + n % 977;
            const QString pelanggan = QString("\"P%1\"").arg(n % 7);
            jual << QString("(\"J" + y + "%1\",%2,%3,%4,%5,%6,0,0,0,\"False\",\"False\",\"kasir\",%7,\"Pelanggan %8\")")
                        .arg(n)
                        .arg(t, kas)
                        .arg(jumlah)
                        .arg(jumlah)
                        .arg(n % 5 == 0 ? jumlah : 0)
                        .arg(pelanggan)
                        .arg(n % 7);
            // Line totals are not fitted to the sale's jumlah: sale 0 has 10000, while its two
            // lines give 1 x 3333 + 2 x 3333 = 9999.
            for (int b = 0; b < baris_per_jual; ++b)
                item << QString("(\"J" + y + "%1\",\"BRG%2\",\"Barang %2\",\"PCS\",%3,%4,%5,%6,0,0,0)")
                            .arg(n)
                            .arg((n + b) % 11)
                            .arg(b + 1)
                            .arg(jumlah / 3)
                            .arg((b + 1) * (jumlah / 3))
                            .arg(jumlah / 5);
        }
        beli << QString("(\"B" + y + "%1\",%2,\"KP\",%3,0,\"False\",\"SUP\")").arg(hari).arg(t).arg(250000 + hari % 313);
        for (int e = 0; e < 2; ++e)
            biaya << QString("(\"E" + y + "%1-%2\",%3,%4,\"biaya hari %1\",\"KP\",%5,\"kasir\")")
                         .arg(hari)
                         .arg(e)
                         .arg(t, e == 0 ? "\"BAL\"" : "\"BI\"")
                         .arg(15000 + e * 2500);
        masuk << QString("(\"M" + y + "%1\",%2,\"SEWA\",\"rak\",\"BANK\",%3)").arg(hari).arg(t).arg(5000);
        mutasi << QString("(\"T" + y + "%1\",%2,\"BANK\",\"KP\",\"setor\",%3)").arg(hari).arg(t).arg(100000);
    }
    isi(db, "penjualan",
        "kode,tanggal,kode_kas,subtotal,jumlah,piutang,jt,diskon_rupiah,tax_rupiah,po,receive,operator,pelanggan,"
        "nama_pelanggan",
        jual);
    isi(db, "itempenjualan", "kode,kode_barang,nama_barang,satuan,qty,harga,subtotal,hpp,diskon_rupiah,"
                             "detail_disc_global,detail_tax", item);
    isi(db, "pembelian", "kode,tanggal,kode_kas,jumlah,jt,po,supplier", beli);
    isi(db, "pengeluaran", "kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah,operator", biaya);
    isi(db, "pemasukan", "kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah", masuk);
    isi(db, "mutasikas", "kode,tanggal,debet,kredit,keterangan,rupiah", mutasi);
    // With ignore, a BANK account already present is kept, so making a second year in the same
    // database does not fail here.
    if (!db.exec("insert ignore into kas (kode,nama,saldo) values (\"BANK\",\"Bank\",0)"))
        throw std::runtime_error(db.error_text().toStdString());
}
