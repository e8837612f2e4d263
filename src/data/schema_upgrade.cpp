#include "data/schema_upgrade.h"

#include "base/db.h"
#include "base/sql_quote.h"

#include <functional>

namespace {

enum class Probe {
    none,        // always run the change
    fails,       // run the change when the probe statement fails (column or table missing)
    returns_none // run the change when the probe returns no row
};

struct Step {
    Probe kind;
    const char *probe;
    const char *change;
    // A table whose rows that share a code are first cut to the first of them, so
    // that a unique key on the code can go in.
    const char *first_of_each_code = nullptr;
    // Run first, for what a unique key needs done to the rows already stored.
    bool (*sebelum)(Db &, QString *) = nullptr;
};

bool satu_baris_per_ukuran_warna(Db &db, QString *error_out);
bool satu_golongan_per_kategori(Db &db, QString *error_out);

// Columns that databases of earlier versions lack, then the repairs: tables that
// statements use but no earlier schema created, margins wide enough for 25 %, and
// unique codes in the reservation tables (numbering moves on at a duplicate key).
const Step k_steps[] = {
    {Probe::fails, "select pilih_penjualan_dikasir from level",
     "ALTER TABLE `level` ADD `pilih_penjualan_dikasir` VARCHAR(5) DEFAULT \"True\""},
    {Probe::fails, "select maintenance_sd from penjualan", "ALTER TABLE `penjualan` ADD `maintenance_sd` DATE"},
    {Probe::fails, "select ket_tambahan from penjualan", "ALTER TABLE `penjualan` ADD `ket_tambahan` TEXT NULL"},
    {Probe::fails, "select labelqib from penjualan",
     "ALTER TABLE `penjualan` ADD `labelqib` varchar(5) DEFAULT \"True\""},
    {Probe::fails, "select fitur_giro from penjualan",
     "ALTER TABLE `penjualan` ADD `fitur_giro` varchar(5) DEFAULT \"False\""},
    {Probe::fails, "select alamat_pelanggan2 from penjualan",
     "ALTER TABLE `penjualan` ADD `alamat_pelanggan2` varchar(200) DEFAULT \"False\""},
    {Probe::fails, "select alamat_pelanggan3 from penjualan",
     "ALTER TABLE `penjualan` ADD `alamat_pelanggan3` varchar(200) DEFAULT \"False\""},
    {Probe::fails, "select nama_toko from penjualan", "ALTER TABLE `penjualan` ADD `nama_toko` varchar(50)"},
    {Probe::fails, "select alamat_toko from penjualan", "ALTER TABLE `penjualan` ADD `alamat_toko` TEXT DEFAULT \"\""},
    {Probe::fails, "select kota from penjualan", "ALTER TABLE `penjualan` ADD `kota` varchar(50) DEFAULT \"\""},
    {Probe::fails, "select komisi_sales from penjualan",
     "ALTER TABLE `penjualan` ADD `komisi_sales` decimal(15,2) DEFAULT \"0\""},
    {Probe::fails, "select sales from penjualan", "ALTER TABLE `penjualan` ADD `sales` varchar(25) DEFAULT \"\""},
    // The shipping a sale's save charged (into cash, or into the receivable), which the
    // shipping form leaves alone: a delete or a save again takes back what came in. NULL
    // before it was kept, when a save charged none.
    {Probe::fails, "select biayakirim_kas from penjualan",
     "ALTER TABLE `penjualan` ADD `biayakirim_kas` decimal(15,2) DEFAULT NULL"},
    {Probe::fails, "select kasreal from kas", "ALTER TABLE `kas` ADD `kasreal` VARCHAR(5) DEFAULT \"True\""},
    {Probe::none, nullptr, "ALTER TABLE `setup_perusahaan` CHANGE `usr_pwd` `usr_pwd` VARCHAR(200)"},

    {Probe::none, nullptr,
     "CREATE TABLE IF NOT EXISTS `historiserial` (\n"
     "  `no_urut` int(11) Default '0',\n"
     "  `no_faktur` varchar(25) Default NULL,\n"
     "  `tanggal` date Default NULL,\n"
     "  `kd_barang` varchar(25) Default NULL,\n"
     "  `sn` varchar(50) Default NULL,\n"
     "  `trx` varchar(25) Default NULL,\n"
     "  `lok_before` varchar(25) Default NULL,\n"
     "  `lok_after` varchar(25) Default NULL,\n"
     "  `supplier_pelanggan` varchar(50) Default NULL,\n"
     "  `keterangan` varchar(100) Default NULL\n"
     ") ENGINE=InnoDB"},
    {Probe::none, nullptr,
     "CREATE TABLE IF NOT EXISTS `item_beli_serial` (\n"
     "  `kd_beli` varchar(25) Default NULL,\n"
     "  `kd_barang` varchar(25) Default NULL,\n"
     "  `nomor_seri` varchar(50) Default NULL\n"
     ") ENGINE=InnoDB"},
    {Probe::none, nullptr,
     "CREATE TABLE IF NOT EXISTS `serialnumber` (\n"
     "  `kd_barang` varchar(25) Default NULL,\n"
     "  `sn` varchar(50) Default NULL,\n"
     "  `lokasi` varchar(25) Default NULL,\n"
     "  `lokasi_before` varchar(25) Default NULL\n"
     ") ENGINE=InnoDB"},
    {Probe::none, nullptr,
     "CREATE TABLE IF NOT EXISTS `temp_serialnumber` (\n"
     "  `no_faktur` varchar(25) Default NULL\n"
     ") ENGINE=InnoDB"},
    {Probe::none, nullptr,
     "CREATE TABLE IF NOT EXISTS `token` (\n"
     "  `kode` varchar(50) NOT NULL  Default '',\n"
     "  `hardwareid` varchar(100) Default NULL,\n"
     "  PRIMARY KEY (`kode`)\n"
     ") ENGINE=InnoDB"},
    {Probe::none, nullptr,
     "CREATE TABLE IF NOT EXISTS `user_baru_android` (\n"
     "  `kode` varchar(40) Default NULL\n"
     ") ENGINE=InnoDB"},
    {Probe::none, nullptr,
     "ALTER TABLE `barang` MODIFY `margin_toko` decimal(15,2) Default '0.00', "
     "MODIFY `margin_partai` decimal(15,2) Default '0.00', MODIFY `margin_cabang` decimal(15,2) Default '0.00'"},
    {Probe::returns_none, "show index from `request` where key_name='kode'",
     "ALTER TABLE `request` ADD UNIQUE KEY `kode` (`kode`)", "request"},
    {Probe::returns_none, "show index from `request_faktur_penjualan` where key_name='kode'",
     "ALTER TABLE `request_faktur_penjualan` ADD UNIQUE KEY `kode` (`kode`)", "request_faktur_penjualan"},
    // One row per item, size and colour: two workstations entering the same size and
    // colour at once store one row, and the item's stock counts it once.
    {Probe::returns_none, "show index from `stok_per_ukuran_warna` where key_name='ukuran_warna'",
     "ALTER TABLE `stok_per_ukuran_warna` ADD UNIQUE KEY `ukuran_warna` (`kode_barang`,`ukuran`,`warna`)", nullptr,
     &satu_baris_per_ukuran_warna},
    // A sub-category is its code under its category (the editor lists a category's own,
    // and deletes one by both): two workstations adding the same one at once store one row.
    {Probe::returns_none, "show index from `golongan` where key_name='kategori_kode'",
     "ALTER TABLE `golongan` ADD UNIQUE KEY `kategori_kode` (`kategori`,`kode`)", nullptr,
     &satu_golongan_per_kategori},

    // Sale lines: the two trailing values of the line statement, more than 127 lines
    // to a sale, and item codes and names as wide as the item master's.
    {Probe::fails, "select ekstra_nilai,ekstra_status from itempenjualan",
     "ALTER TABLE `itempenjualan` ADD `ekstra_nilai` decimal(15,2) DEFAULT '0.00', "
     "ADD `ekstra_status` varchar(5) DEFAULT 'False'"},
    {Probe::returns_none,
     "select 1 from information_schema.columns where table_schema=database() and table_name='itempenjualan' "
     "and column_name='nourut' and data_type='smallint'",
     "ALTER TABLE `itempenjualan` MODIFY `nourut` smallint(6) DEFAULT '0', MODIFY `kode_barang` varchar(25) "
     "DEFAULT NULL, MODIFY `nama_barang` varchar(50) DEFAULT NULL"},
    {Probe::returns_none,
     "select 1 from information_schema.columns where table_schema=database() and table_name='labarugi' "
     "and column_name='nama_barang' and character_maximum_length>=50",
     "ALTER TABLE `labarugi` MODIFY `kode_barang` varchar(25) DEFAULT NULL, MODIFY `nama_barang` varchar(50) "
     "DEFAULT NULL"},
};

// Text columns a sale's save fills from a wider column of the shop's own, widened to
// hold it whole: the server is never left to cut it, and a value cut is a save refused.
// Each is widened only while narrower, so a column a shop made wider stays as it is.
const struct {
    const char *table, *column, *definition;
} k_lebar_kolom[] = {
    // A login (karyawan.kode) as operator and as salesperson of the floor.
    {"labarugi", "operator", "varchar(40) DEFAULT NULL"},
    {"piutang", "operator", "varchar(40) DEFAULT NULL"},
    {"kontribusianggota", "operator", "varchar(40) DEFAULT NULL"},
    {"penjualan", "spg", "varchar(40) DEFAULT NULL"},
    // A line kept by size and colour is named item-size-colour: 50 + 1 + 50 + 1 + 50.
    {"itempenjualan", "nama_barang", "varchar(152) DEFAULT NULL"},
    {"labarugi", "nama_barang", "varchar(152) DEFAULT NULL"},
    {"itempenjualan", "ukuran", "varchar(50) DEFAULT NULL"},
    {"itempenjualan", "warna", "varchar(50) DEFAULT NULL"},
    // The bank a card sale is paid through.
    {"penjualan", "visa", "varchar(50) DEFAULT NULL"},
    // A cash account (25), on a held sale behind the hold marker "____", on a leasing
    // sale's deposit behind "__".
    {"penjualan", "kode_kas", "varchar(29) DEFAULT NULL"},
    {"kontribusianggota", "kode_kas", "varchar(29) DEFAULT NULL"},
    {"bayarleasing", "kode_kas", "varchar(25) DEFAULT NULL"},
    {"piutang", "kode_kas", "varchar(27) DEFAULT NULL"},
    // A sale's code (25) behind "DP" or "DPA" as the code of its down payment.
    {"piutang", "kode", "varchar(28) NOT NULL DEFAULT ''"},
    {"itempiutang", "kode", "varchar(28) DEFAULT NULL"},
};

QString lebarkan_kolom(const char *table, const char *column, const char *definition) {
    return QString("ALTER TABLE `%1` MODIFY `%2` %3").arg(table, column, definition);
}

// Indexes the reports need to read one period, so that their cost follows the
// period and not the years stored around it: the profit report's sources by date,
// and one account's movements (the cash report and its opening balance) by account
// column, then date column.
const struct {
    const char *table, *name, *columns;
} k_period_indexes[] = {
    {"penjualan", "tanggal", "`tanggal`"},
    {"pengeluaran", "tanggal", "`tanggal`"},
    {"pemasukan", "tanggal", "`tanggal`"},
    {"return_penjualan", "tanggal", "`tanggal`"},
    {"penjualan", "kas_tanggal", "`kode_kas`,`tanggal`"},
    // The opening balance of an old month sums every sale into the account since: it
    // reads them from the index alone.
    {"penjualan", "kas_tanggal_jumlah", "`kode_kas`,`tanggal`,`jt`,`po`,`receive`,`jumlah`,`pembulatan`"},
    {"pembelian", "kas_tanggal", "`kode_kas`,`tanggal`"},
    {"tabungan", "kas_tanggal", "`kode_kas`,`tanggal`"},
    {"bayarleasing", "kas_tanggal", "`kode_kas`,`tanggal`"},
    {"pengeluaran", "kas_tanggal", "`kode_kas`,`tanggal`"},
    {"tukar_point", "kas_tanggal", "`kode_kas`,`tanggal`"},
    {"pemasukan", "kas_tanggal", "`kode_kas`,`tanggal`"},
    {"giroin", "kas_tanggalcair", "`kode_kas`,`tanggalcair`"},
    {"giroout", "kas_tanggalcair", "`kode_kas`,`tanggalcair`"},
    {"hutang", "kas_tanggal", "`kode_kas`,`tanggal`"},
    {"piutang", "kas_tanggal", "`kode_kas`,`tanggal`"},
    {"return_penjualan", "kas_tanggal", "`kode_kas`,`tanggal`"},
    {"return_pembelian", "kas_tanggal", "`kode_kas`,`tanggal`"},
    {"penerimaan_return", "kas_tanggal", "`kode_kas`,`tanggal`"},
    {"mutasikas", "kredit_tanggal", "`kredit`,`tanggal`"},
    {"mutasikas", "debet_tanggal", "`debet`,`tanggal`"},
    // A payment's lines by its code: every payments list reads their digest for each
    // row, and a delete's guard reads them locked; without it each read is the whole table.
    {"itempiutang", "kode", "`kode`"},
};

}  // namespace

QStringList upgrade_column_statements() {
    QStringList out;
    for (const Step &step : k_steps) out << QString::fromUtf8(step.change);
    for (const auto &k : k_lebar_kolom) out << lebarkan_kolom(k.table, k.column, k.definition);
    return out;
}

namespace {

bool change_needed(Db &db, const Step &step) {
    if (step.kind == Probe::none) return true;
    DbResult r;
    const bool ok = db.query(step.probe, r);
    if (step.kind == Probe::fails) return !ok;
    return !ok || r.rows.empty();
}

// Cuts the rows of table that share the values of columns to the first of them: the
// first written, which a table without a key reads first. Each value's rows go and its
// first comes back in one transaction, followed by what sesudah gives for them, so the
// value stays taken throughout. Plain statements that every MySQL and MariaDB server
// runs (MySQL refuses ALTER IGNORE TABLE).
bool keep_first_of_each(Db &db, const QString &table, const QStringList &columns,
                        const std::function<QString(const QStringList &)> &sesudah, QString *error_out) {
    DbResult shared;
    // Values left NULL never clash on a key.
    if (!db.query("select " + columns.join(',') + " from `" + table + "` where " + columns.join(" is not null and ") +
                      " is not null group by " + columns.join(',') + " having count(*)>1",
                  shared))
        return (*error_out = db.error_text(), false);
    for (size_t i = 0; i < shared.rows.size(); ++i) {
        QStringList values, conditions;
        for (int c = 0; c < columns.size(); ++c) {
            values << shared.text(i, c);
            conditions << columns[c] + "=" + sql_value(values.last());
        }
        const QString where = " where " + conditions.join(" and ");
        DbResult rows;
        if (!db.query("select * from `" + table + "`" + where, rows)) return (*error_out = db.error_text(), false);
        if (rows.rows.size() < 2) continue;
        QStringList first;
        for (const DbValue &value : rows.rows.front()) first << (value ? sql_value(*value) : QStringLiteral("NULL"));
        const QString after = sesudah ? sesudah(values) : QString();
        if (!db.begin() || !db.exec("delete from `" + table + "`" + where) ||
            !db.exec("insert into `" + table + "` values (" + first.join(',') + ")") ||
            (!after.isEmpty() && !db.exec(after)) || !db.commit()) {
            const QString error = db.error_text();
            db.rollback();
            *error_out = error;
            return false;
        }
    }
    return true;
}

bool keep_first_of_each_code(Db &db, const QString &table, QString *error_out) {
    return keep_first_of_each(db, table, {"kode"}, {}, error_out);
}

// An item's rows of one size and colour cut to the first, and its shop stock the sum of
// its rows again, as every entry of a size and colour sets it: a second row stored by a
// second workstation was counted in it twice.
bool satu_baris_per_ukuran_warna(Db &db, QString *error_out) {
    return keep_first_of_each(
        db, "stok_per_ukuran_warna", {"kode_barang", "ukuran", "warna"},
        [](const QStringList &v) {
            const QString barang = sql_value(v[0]);
            return "update barang set toko=(select ifnull(sum(toko),0) from stok_per_ukuran_warna where kode_barang=" +
                   barang + ") where kode=" + barang;
        },
        error_out);
}

// A category's sub-categories of one code cut to the first: the rows are alike but for
// the letters' case, and items name a sub-category by its code alone.
bool satu_golongan_per_kategori(Db &db, QString *error_out) {
    return keep_first_of_each(db, "golongan", {"kategori", "kode"}, {}, error_out);
}

}  // namespace

bool update_database(Db &db, QString *error, UpgradeResult *result) {
    UpgradeResult local;
    UpgradeResult &res = result ? *result : local;
    res = UpgradeResult{};
    DbResult r;
    if (!db.query("select * from update_database where version=" + sql_value(upgrade_version), r)) {
        if (error) *error = db.error_text();
        return false;
    }
    if (!r.rows.empty()) {
        res.already_done = true;
        return true;
    }
    const auto run = [&](const Step &step) {
        if (!change_needed(db, step)) return;
        QString error;
        if ((step.first_of_each_code &&
             !keep_first_of_each_code(db, QString::fromLatin1(step.first_of_each_code), &error)) ||
            (step.sebelum && !step.sebelum(db, &error)))
            res.failed_steps << QString(step.change) + ": " + error;
        else if (!db.exec(step.change))
            res.failed_steps << QString(step.change) + ": " + db.error_text();
    };
    for (const Step &step : k_steps) run(step);
    for (const auto &k : k_lebar_kolom) {
        const QString lebar = QString::fromLatin1(k.definition).section('(', 1).section(')', 0, 0);
        const QByteArray probe =
            ("select 1 from information_schema.columns where table_schema=database() and table_name=" +
             sql_value(k.table) + " and column_name=" + sql_value(k.column) + " and character_maximum_length>=" + lebar)
                .toUtf8();
        const QByteArray change = lebarkan_kolom(k.table, k.column, k.definition).toUtf8();
        run({Probe::returns_none, probe.constData(), change.constData()});
    }
    for (const auto &index : k_period_indexes) {
        const QString table = QString::fromLatin1(index.table), name = QString::fromLatin1(index.name);
        const QByteArray probe = ("show index from `" + table + "` where key_name=" + sql_value(name)).toUtf8();
        const QByteArray change =
            ("ALTER TABLE `" + table + "` ADD INDEX `" + name + "` (" + index.columns + ")").toUtf8();
        run({Probe::returns_none, probe.constData(), change.constData()});
    }
    // The sample member's card as the member editor keeps one, as its digest, so the
    // till finds it: only the sample row as it came, with nothing booked on it. Where a
    // member of that card was added meanwhile the sample row is left as it is.
    run({Probe::none, nullptr,
         "UPDATE IGNORE member SET id_kartu=md5('M0001') WHERE id_kartu='M0001' and no_kartu='M0001' and point=0 "
         "and saldo_piutang=0 and sisa=0"});
    // A barcode stored as empty text (or blanks) is none: the server pads with blanks,
    // so the till's lookup of an empty input would find that item and sell it.
    for (const char *column : {"kode_barcode", "kode_barcode2", "kode_barcode3", "kode_barcode4"}) {
        const QByteArray change = QString("UPDATE barang SET %1=NULL WHERE trim(%1)=''").arg(column).toUtf8();
        run({Probe::none, nullptr, change.constData()});
    }
    if (!res.failed_steps.isEmpty()) return true;
    if (!db.exec("insert into update_database (version)values(" + sql_value(upgrade_version) + ")")) {
        if (error) *error = db.error_text();
        return false;
    }
    res.version_written = true;
    return true;
}
