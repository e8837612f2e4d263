// The schema script against the shape the rest of the system relies on: every
// table with its column count, key and indexes, the columns whose type or default
// matters to the code, and the seed rows the program starts from.
#include "support/test_database.h"

#include "base/sql_quote.h"
#include "data/schema.h"

#include <QCryptographicHash>
#include <map>
#include <set>

namespace {

// Runs against the test database that the fixture supplies. The expectations sit in literal tables
// and are compared with what the server reports in information_schema, or with the rows it already
// holds. The list of TableFact entries drives two checks: the structural one, and the one on which
// tables start filled and which start empty. The remaining tests look closer at single columns, at
// seed values, at links between seed rows and at the defaults a fresh level receives. A schema
// change therefore usually has to be entered in several of these lists.
struct TableFact {
    const char *name;
    int columns;
    const char *primary_key;  // "" when the table has none
    const char *indexes;      // comma separated, each on the column of that name
};

// One entry per table, no duplicates: the entry count is compared with the number of distinct
// table names the server reports, so a table added to the schema fails the test until it is listed
// here. For example, the penjualan entry demands 60 columns, a primary key on kode and one
// secondary index on tanggal.
const TableFact k_tables[] = {
    {"absensi", 6, "", ""},
    {"area", 1, "kode", ""},
    {"atur_nota", 2, "", ""},
    {"auto_respon_custom", 2, "pesan", ""},
    {"bank", 2, "kode", ""},
    {"barang", 116, "kode", "kode_barcode,kode_barcode2,kode_barcode3,kode_barcode4"},
    {"barang_diskon", 20, "", ""},
    {"bayarleasing", 19, "kode", ""},
    {"biaya", 3, "kode", ""},
    {"cabang", 7, "kode", ""},
    {"canvas", 12, "kode", ""},
    {"catatan_pesanan", 5, "kode", ""},
    {"detail_diskon", 3, "", ""},
    {"detailjasa", 5, "", ""},
    {"diskon_pembelian_detail", 6, "", ""},
    {"err_sistem", 2, "", ""},
    {"expired_barang", 5, "", ""},
    {"faktur_terakhir", 2, "", ""},
    {"faktur_terakhir_canvas", 2, "", ""},
    {"giroin", 16, "id", ""},
    {"giroout", 20, "id", ""},
    {"glog", 5, "kd", ""},
    {"golongan", 2, "", ""},
    {"golongan1", 3, "", ""},
    {"golongan2", 4, "", ""},
    {"goodbs", 4, "kode", ""},
    {"grouphrgpelanggan", 2, "kode", ""},
    {"grouphrgsupplier", 2, "kode", ""},
    {"header_return_penjualan", 8, "kode", ""},
    {"histori", 2, "", ""},
    {"historipoint", 6, "", ""},
    {"hrgpergroup", 8, "", "kdgrouphrg"},
    {"hrgpergroup_supplier", 5, "", ""},
    {"hutang", 9, "kode", ""},
    {"instansi", 1, "kode", ""},
    {"internal_memo", 1, "", ""},
    {"item_barang", 10, "", "kdbuat"},
    {"item_jual_serial", 4, "", ""},
    {"item_oks", 3, "", ""},
    {"item_type", 5, "", ""},
    {"itemcanvas", 12, "", ""},
    {"itemgiroin", 7, "kode", ""},
    {"itemgiroout", 10, "kode", ""},
    {"itemgoodbs", 5, "", ""},
    {"itemhutang", 6, "", ""},
    {"itemkoreksi", 9, "", "kode,kode_barang"},
    {"itemmutasi", 5, "", ""},
    {"itempembelian", 22, "", "kode,kode_barang"},
    {"itempengambilanbarang", 6, "", ""},
    {"itempengiriman", 4, "", ""},
    {"itempengirimanpo", 4, "", ""},
    {"itempenjualan", 34, "", "kode,kode_barang"},
    {"itempenjualan_paket", 11, "", ""},
    {"itempiutang", 6, "", ""},
    {"itemproduksi", 17, "", ""},
    {"jenis_keperluan", 1, "kode", ""},
    {"karyawan", 22, "kode", ""},
    {"kas", 10, "kode", ""},
    {"kas_awal", 3, "kode_kas", ""},
    {"kasir", 2, "kode", ""},
    {"kaskaryawan", 3, "", ""},
    {"kategori", 5, "kode", ""},
    {"kodeprocessed", 2, "kode", ""},
    {"komplain", 5, "kode", ""},
    {"kontribusianggota", 7, "kode", ""},
    {"koreksi", 6, "kode", ""},
    {"kota", 2, "kode", ""},
    {"labarugi", 13, "", "kode"},
    {"leasing", 5, "kode", ""},
    {"level", 254, "kode", ""},
    {"level2", 14, "kode", ""},
    {"level_harga_toko_1", 5, "", ""},
    {"loginkaryawan", 14, "pr", ""},
    {"lokasi", 1, "kode", ""},
    {"member", 22, "id_kartu", ""},
    {"mlog", 1, "asd", ""},
    {"mutasibarang", 6, "kode", ""},
    {"mutasikas", 7, "kode", ""},
    {"nomor_seri", 4, "", ""},
    {"pajak", 3, "kode", ""},
    {"pelanggan", 27, "kode", ""},
    {"pemasukan", 10, "kode", "tanggal"},
    {"pembayaran_angsuran", 6, "kode", ""},
    {"pembelian", 26, "kode", ""},
    {"penerimaan_return", 19, "kode", ""},
    {"pengambilanbarang", 3, "kode", ""},
    {"pengeluaran", 8, "kode", "tanggal"},
    {"pengiriman", 1, "kode", ""},
    {"pengirimanpo", 9, "kode", ""},
    {"pengirimanproduksi", 9, "kode", ""},
    {"penjualan", 60, "kode", "tanggal"},
    {"pesan", 8, "kode", ""},
    {"phonebook", 2, "telp", ""},
    {"pin_sambungan", 1, "", ""},
    {"piutang", 11, "kode", ""},
    {"postingtrx", 3, "kode", ""},
    {"produksi", 17, "kode", ""},
    {"range_point", 3, "", ""},
    {"rayon", 2, "kode", ""},
    {"request", 1, "", ""},
    {"request_faktur_penjualan", 4, "", ""},
    {"return_pembelian", 20, "kode", ""},
    {"return_penjualan", 25, "kode", "tanggal"},
    {"sales", 4, "kode", ""},
    {"sales_supplier", 3, "", ""},
    {"satuanbeli", 1, "nama", ""},
    {"satuanjual", 1, "nama", ""},
    {"set_point_member", 17, "", ""},
    {"setup_perusahaan", 133, "nama", ""},
    {"stok_per_ukuran_warna", 7, "", ""},
    {"subitempenjualan", 8, "", ""},
    {"supplier", 16, "kode", ""},
    {"tabel_angsuran", 6, "", ""},
    {"tabungan", 10, "kode", ""},
    {"temp", 2, "", ""},
    {"temp_barang", 5, "", ""},
    {"temp_barang_diskon", 10, "", ""},
    {"temp_grafik", 2, "", ""},
    {"temp_grafik_tahun", 2, "", ""},
    {"temp_item_hutang", 3, "", ""},
    {"temp_item_lap_laba_rugi", 9, "", ""},
    {"temp_jurnal", 7, "", ""},
    {"temp_kartu_stok", 7, "", ""},
    {"temp_kas", 3, "", ""},
    {"temp_kategori", 2, "", ""},
    {"temp_lap_absensi", 38, "", ""},
    {"temp_lap_laba_rugi", 8, "", ""},
    {"temp_lap_mutasi_hutang_piutang", 7, "", ""},
    {"temp_pelanggan", 2, "", ""},
    {"temp_point", 8, "", ""},
    {"temp_tanggal", 1, "", ""},
    {"temp_warning_stok", 6, "", ""},
    {"tukangjahit", 4, "kode", ""},
    {"tukar_point", 16, "kode", ""},
    {"type", 6, "kode", ""},
    {"ukuran", 1, "kode", ""},
    {"update_database", 2, "", ""},
    {"voucher", 4, "kode", ""},
    {"warna", 1, "kode", ""},
};

// Shared query helpers for the tests below. Both report a failed query through EXPECT rather than
// ASSERT, because googletest's fatal assertions cannot be used in a function that returns a value.
// A test therefore carries on after a failed query, and has to check the row count itself before
// it reads a row by index.
class Schema : public DbSuite {
protected:
    // The database name as an SQL literal, ready to be appended to a where clause. Without this
    // filter the information_schema queries would also return tables of other databases on the
    // same server.
    QString schema() { return sql_value(tdb().name()); }

    // Adds the server's error text and the statement to the failure, then hands back the result
    // whether or not the query worked.
    DbResult rows(const QString &sql) {
        DbResult r;
        EXPECT_TRUE(db().query(sql, r)) << db().error_text().toStdString() << " in " << sql.toStdString();
        return r;
    }

    // For queries that yield a single value. When there is none, the placeholder returned matches
    // no expected value in this file, so the caller's comparison fails as well as the check here.
    QString one(const QString &sql) {
        const auto v = db().scalar(sql);
        EXPECT_TRUE(v.has_value()) << db().error_text().toStdString() << " in " << sql.toStdString();
        return v.value_or("<none>");
    }
};

// Reads tables, columns and index entries with one query each, gathers them in maps keyed by table
// name, then walks k_tables once. This avoids separate metadata queries for each table.
TEST_F(Schema, HasEveryTableWithItsColumnsKeysAndIndexes) {
    const DbResult tables =
        rows("select table_name, engine from information_schema.tables where table_schema=" + schema());
    std::map<QString, QString> engine;
    for (size_t i = 0; i < tables.rows.size(); ++i) engine[tables.text(i, 0)] = tables.text(i, 1);
    // Catches tables that exist but are not listed; the loop further down catches listed tables
    // that do not exist. Both are needed, since one extra and one missing table would leave the
    // count equal.
    EXPECT_EQ(engine.size(), std::size(k_tables));

    const DbResult cols = rows("select table_name, count(*) from information_schema.columns where table_schema=" +
                               schema() + " group by table_name");
    // A name that was not reported reads as 0 from this map, which matches no entry in k_tables.
    std::map<QString, int> column_count;
    for (size_t i = 0; i < cols.rows.size(); ++i) column_count[cols.text(i, 0)] = cols.text(i, 1).toInt();

    // The statistics view has one row per column of each index, so the four barang barcode indexes
    // arrive as four rows, next to the row for its primary key.
    const DbResult stats = rows("select table_name, index_name, column_name, non_unique from "
                                "information_schema.statistics where table_schema=" + schema());
    std::map<QString, QString> primary;
    std::map<QString, std::set<QString>> indexes;
    for (size_t i = 0; i < stats.rows.size(); ++i) {
        const QString t = stats.text(i, 0), idx = stats.text(i, 1), col = stats.text(i, 2);
        if (idx == "PRIMARY") {
            // Holds one column name per table, which is why TableFact describes a primary key by a
            // single column.
            primary[t] = col;
        } else {
            // Secondary indexes must carry the name of their column. This also rules out an index
            // over several columns: it would give several rows with the same index name, and at
            // most one of them could match.
            EXPECT_EQ(idx, col) << "index named after its column on " << t.toStdString();
            // A non_unique value of 1 means duplicates are allowed. A unique index here would make
            // the server reject repeated values, such as two sales on the same tanggal.
            EXPECT_EQ(stats.text(i, 3), "1") << t.toStdString();
            // A set, so the order in which the server lists the indexes does not matter.
            indexes[t].insert(col);
        }
    }

    for (const TableFact &f : k_tables) {
        SCOPED_TRACE(f.name);
        // Fatal on purpose: the lookups below use operator[], which would create an empty entry
        // for a missing table and report several misleading mismatches. The price is that the
        // first missing table ends the whole test.
        ASSERT_TRUE(engine.count(f.name)) << "missing table";
        EXPECT_EQ(engine[f.name], "InnoDB");  // document batches must roll back
        EXPECT_EQ(column_count[f.name], f.columns);
        // For a table without a primary key the map yields a null QString, which Qt treats as
        // equal to the empty one built from "".
        EXPECT_EQ(primary[f.name], QString(f.primary_key));
        std::set<QString> want;
        // Skipping empty parts matters for tables with no index: splitting "" would otherwise give
        // one empty name, and the wanted set would hold one element instead of none.
        for (const QString &i : QString(f.indexes).split(',', Qt::SkipEmptyParts)) want.insert(i);
        EXPECT_EQ(indexes[f.name], want);
    }
}

// Only key columns (and the two listed exceptions) are NOT NULL; everything else
// takes NULL, which the positional seed statements and many INSERTs rely on.
TEST_F(Schema, OnlyKeyColumnsAreNotNull) {
    // Takes the columns declared NOT NULL and removes those belonging to a primary key, so
    // postingtrx.kode drops out while postingtrx.trx stays. Sorting is by table name only, which
    // is enough to fix the order as long as no table contributes more than one column.
    const DbResult r = rows(
        "select c.table_name, c.column_name from information_schema.columns c where c.table_schema=" + schema() +
        " and c.is_nullable='NO' and not exists (select 1 from information_schema.statistics s where "
        "s.table_schema=c.table_schema and s.table_name=c.table_name and s.column_name=c.column_name and "
        "s.index_name='PRIMARY') order by 1");
    QStringList got;
    for (size_t i = 0; i < r.rows.size(); ++i) got << r.text(i, 0) + "." + r.text(i, 1);
    EXPECT_EQ(got, QStringList({"golongan.kode", "postingtrx.trx"}));
}

TEST_F(Schema, ColumnsWhoseTypeOrDefaultMatters) {
    // One expected column. The type and default are compared as text, exactly as
    // information_schema spells them, including display widths such as int(3) and the word
    // unsigned.
    struct Col {
        const char *table, *column, *type;
        // String defaults keep their own SQL quotes, so barang.tampil expects '0' inside quotes
        // while the numeric barang.toko expects a bare 0.00.
        const char *def;  // nullptr: no default (NULL)
        // Counted from 1. Inserts without a column list depend on it, because a shifted column
        // would receive its neighbour's value.
        int position;
    };
    // Several entries name the last column of a wide table, so their position equals the column
    // count in k_tables: barang 116, penjualan 60, level 254, setup_perusahaan 133, kas 10.
    // Appending a column changes the count there; inserting one earlier also moves the positions
    // here.
    const Col cases[] = {
        {"barang", "kode", "varchar(25)", "''", 1},
        {"barang", "toko", "decimal(10,2)", "0.00", 22},
        {"barang", "gudang", "decimal(15,2)", "0.00", 23},
        {"barang", "margin_toko", "decimal(3,2)", "0.00", 60},
        {"barang", "margin_partai", "decimal(3,2)", "0.00", 64},
        {"barang", "margin_cabang", "decimal(3,2)", "0.00", 68},
        {"barang", "margin_toko2", "decimal(15,2)", "0.00", 61},
        {"barang", "tampil", "char(1)", "'0'", 73},
        {"barang", "ket_tambahan", "text", nullptr, 112},
        {"barang", "no_hp_server", "varchar(20)", nullptr, 116},
        {"penjualan", "pelanggan", "varchar(200)", "'--'", 3},
        {"penjualan", "nama_pelanggan", "varchar(50)", "'Tanpa Nama'", 4},
        {"penjualan", "status", "varchar(25)", "'BELUM DIKIRIM'", 34},
        {"penjualan", "sales", "varchar(25)", nullptr, 42},
        {"penjualan", "masuk_tabungan", "decimal(15,2)", "0.00", 60},
        {"itempenjualan", "nourut", "tinyint(4)", "0", 1},
        {"itempenjualan", "posting", "tinyint(3)", "-1", 26},
        {"itempenjualan", "expired", "date", "'0000-00-00'", 24},
        {"itempenjualan", "detail_tax", "decimal(15,6)", "0.000000", 29},
        {"pesan", "kode", "decimal(15,0)", "0", 1},
        {"postingtrx", "kode", "int(10) unsigned", "0", 1},
        {"postingtrx", "trx", "tinyint(4)", "0", 2},
        {"member", "max_piutang", "decimal(10,2) unsigned", "0.00", 16},
        {"member", "id_kartu", "varchar(200)", "''", 9},
        {"karyawan", "password", "varchar(200)", nullptr, 1},
        {"karyawan", "kode", "varchar(40)", "''", 2},
        {"level", "kode", "varchar(5)", "''", 1},
        {"level", "f_perusahaan", "varchar(5)", "'True'", 3},
        {"level", "lihat_harga_f_pembelian", "varchar(5)", "'False'", 51},
        {"level", "tampilan_stok_mst_brg", "varchar(40)", "'Default'", 241},
        {"level", "pilih_penjualan_dikasir", "varchar(5)", "'True'", 244},
        {"level", "insert_f_penjualan_lain", "varchar(5)", "'True'", 254},
        {"setup_perusahaan", "nama", "varchar(50)", "'0'", 1},
        {"setup_perusahaan", "usr_pwd", "varchar(25)", nullptr, 97},
        {"setup_perusahaan", "footer_faktur", "varchar(50)", "'** Terima Kasih **'", 99},
        {"setup_perusahaan", "formatfaktur_digit", "int(3)", "15", 94},
        {"setup_perusahaan", "md_dev", "varchar(5)", "'False'", 133},
        {"kas", "default_pengiriman_po_read_only", "varchar(5)", "'False'", 10},
        {"update_database", "Version", "varchar(25)", nullptr, 1},
        {"update_database", "Tanggal", "date", nullptr, 2},
        {"temp_lap_absensi", "jum_sakit", "decimal(10,2) unsigned", nullptr, 36},
        {"setup_perusahaan", "kode_otomatis", "varchar(5)", "'Tidak'", 69},
    };
    for (const Col &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const DbResult r = rows("select column_type, column_default, ordinal_position from information_schema.columns "
                                "where table_schema=" + schema() + " and table_name=" + sql_value(c.table) +
                                " and column_name=" + sql_value(c.column));
        // Stops before row 0 is read when the column does not exist.
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.text(0, 0), c.type);
        // A column without a default may be reported either as a real SQL NULL or as the text
        // NULL, depending on the server, so the second branch accepts both.
        if (c.def)
            EXPECT_EQ(r.text(0, 1), c.def);
        else
            EXPECT_TRUE(!r.rows[0][1].has_value() || r.text(0, 1) == "NULL") << r.text(0, 1).toStdString();
        EXPECT_EQ(r.text(0, 2).toInt(), c.position);
    }
}

TEST_F(Schema, SeedRows) {
    // toHex produces lowercase digits and the later comparison is case-sensitive, so the stored
    // passwords must be lowercase hex too.
    const QString empty_md5 = QCryptographicHash::hash("", QCryptographicHash::Md5).toHex();
    struct Seed {
        // Must return exactly one value. In these queries concat gives NULL as soon as one part is
        // NULL, so a match also proves that every joined column is filled. Inside group_concat
        // such a row is left out instead, hence "alamat=" in the atur_nota case means an empty
        // posisi, not a NULL one.
        const char *sql;
        // A QString rather than a char pointer, so that the password cases can append the computed
        // digest.
        QString want;
    };
    // Joined values are read in select order. For level KSR, the first two rights are True, the
    // next three False, then Default, False and True, so pilih_penjualan_dikasir is seeded False
    // although its column default is True. The temp_grafik result 31/1/31/0.00 means 31 rows,
    // bulan from 1 to 31 and a qty sum of zero. The ukuran case expects kecil before L, which
    // holds only under a case-insensitive collation. Note that metodehpp and metode_hpp are
    // separate columns, seeded FIFO and LIFO.
    const Seed cases[] = {
        {"select count(*) from karyawan", "2"},
        {"select concat(nama,'/',level,'/',password) from karyawan where kode='MASTER'", "MASTER/MST/" + empty_md5},
        {"select concat(nama,'/',level,'/',password) from karyawan where kode='KASIR'", "KASIR/KSR/" + empty_md5},
        {"select group_concat(kode,'=',nama order by kode separator '|') from level",
         "KSR=KASIR|KTR=KONTROLLER|MG1=MANAGER AREA|MGG=MANAGER ACCOUNTING|MGK=MANAGER MARKETING|"
         "MGP=MANAGER PERSONALIA|MST=MASTER PROGRAM"},
        {"select concat(f_penjualan_toko,insert_f_penjualan_toko,f_pembelian,f_level,pilih_penjualan_dikasir,"
         "tampilan_stok_mst_brg,hanya_surat_jalan_ulang,f_lap_penjualan_member) from level where kode='KSR'",
         "TrueTrueFalseFalseFalseDefaultFalseTrue"},
        {"select concat(f_level,edit_f_level,lihat_harga_f_pembelian,form_kasir_otomatis,tampilan_stok_mst_brg) "
         "from level where kode='MST'",
         "TrueTrueFalseFalseDefault"},
        {"select count(*) from level2 where kode='MST' and tampilkan_hrga_jual_terakhir_pelanggan='False'", "1"},
        {"select count(*) from update_database", "257"},
        {"select count(*) from update_database where version='p2p-05'", "0"},
        {"select concat(nama,'|',alamat,'|',kd_penjualan_toko,'|',kd_pembelian,'|',kd_tukar_point,'|',metodehpp,'|',"
         "metode_hpp,'|',identitas_cabang,'|',kode,'|',formatfaktur_digit,'|',footer_faktur) from setup_perusahaan",
         "TOKO QIB|ALAMAT QIB|R43|R21|R36|FIFO|LIFO|CAB-A|001|15|Terima kasih"},
        {"select concat(preview_moda,multi_stok,stok_boleh_minus,abaikanstok,lock_diskon,md_dev,penyamaran_hpp) "
         "from setup_perusahaan",
         "TrueTrueTrueFalseFalseFalseTIDAK"},
        {"select count(distinct samar_0,samar_1,samar_2,samar_3,samar_4,samar_5,samar_6,samar_7,samar_8,samar_9,"
         "samar_titik,samar_koma) from setup_perusahaan",
         "1"},
        {"select concat(nama,'|',default_toko,default_return_pembelian,default_pembelian,default_produksi) "
         "from kas where kode='KP'",
         "KAS PERUSAHAAN|TrueTrueTrueFalse"},
        {"select concat(nama,'|',alamat,'|',sales,'|',pelanggan_kena_pajak) from pelanggan where kode='--'",
         "Pelanggan Bebas|Alamat Pelanggan|UMUM|True"},
        {"select count(*) from pelanggan", "10"},
        {"select group_concat(kode,'=',nama order by kode separator '|') from supplier",
         "--=Supplier Bebas|001=Nama Supplier|PST=PUSAT"},
        {"select group_concat(kode order by kode separator '|') from bank", "BANK BCA|BANK BNI|BANK BRI|BANK MANDIRI"},
        {"select count(*) from biaya", "15"},
        {"select nama from biaya where kode='BANG'", "ANGSURSANKREDIT"},
        {"select group_concat(kode,'=',nama order by kode separator '|') from kasir",
         "CO1=COUNTER 1|CO2=COUNTER 2|CO3=COUNTER 3|CO4=COUNTER 4"},
        {"select group_concat(kode,'=',nama order by kode separator '|') from grouphrgpelanggan",
         "1=GROUP 1|2=GROUP 2|3=GROUP 3|4=GROUP 4"},
        {"select group_concat(kode order by kode separator '|') from ukuran", "kecil|L|M|S|XL"},
        {"select concat(count(*),'/',count(distinct nama)) from satuanbeli", "40/40"},
        {"select concat(count(*),'/',count(distinct nama)) from satuanjual", "38/38"},
        {"select concat(nama,'|',alamat,'|',telp) from sales where kode='UMUM'", "SALES UMUM|---|---"},
        {"select concat(nama,'|',pelanggan_kena_pajak) from cabang where kode='001'", "CABANG 1|True"},
        {"select group_concat(kode,'=',nama order by kode separator '|') from pajak", "002=PAJAK GROSIR|003=PBB"},
        {"select group_concat(concat(cast(dari as signed),'-',cast(sampai as signed),'=',cast(komisi as signed)) order by dari separator '|') from range_point",
         "80-90=25000|90-100=30000|100-110=35000"},
        {"select group_concat(item,'=',posisi order by item separator '|') from atur_nota",
         "alamat=|barang=|faktur=|jt=|lebar=40|nama=|pembayaran=|subtotal=30|telp="},
        {"select concat(count(*),'/',cast(min(bulan) as signed),'/',cast(max(bulan) as signed),'/',sum(qty)) from temp_grafik", "31/1/31/0.00"},
        {"select faktur from faktur_terakhir", "0"},
        {"select count(*) from hrgpergroup", "4"},
        {"select count(*) from expired_barang", "20"},
        {"select count(distinct kode_barang) from expired_barang", "1"},
        {"select count(*) from kas_awal where kode_kas='KP'", "1"},
    };
    // Non-fatal, so one run lists every seed value that differs, each with its query.
    for (const Seed &c : cases) EXPECT_EQ(one(c.sql).toStdString(), c.want.toStdString()) << c.sql;

    // Every table the seed fills, and no other.
    const char *seeded[] = {"atur_nota", "bank", "barang", "biaya", "cabang", "expired_barang", "faktur_terakhir",
                            "glog", "golongan", "grouphrgpelanggan", "histori", "hrgpergroup", "internal_memo",
                            "karyawan", "kas", "kas_awal", "kasir", "kategori", "level", "level2", "member",
                            "pajak", "pelanggan", "range_point", "sales", "satuanbeli", "satuanjual",
                            "setup_perusahaan", "supplier", "temp", "temp_grafik", "temp_point", "ukuran",
                            "update_database"};
    // Walks all tables rather than just the seeded ones, so it fails both when a listed table is
    // empty and when an unlisted one has rows. A name in the list above has an effect only if
    // k_tables contains it too.
    for (const TableFact &f : k_tables) {
        // The names are compared by content; comparing the two char pointers directly would
        // compare addresses.
        const bool want = std::find_if(std::begin(seeded), std::end(seeded), [&](const char *s) {
                              return QString(s) == f.name;
                          }) != std::end(seeded);
        // The comparison in the query yields 1 or 0, so the exact number of rows is left to the
        // cases above. The backticks keep a table name from being read as an SQL keyword.
        EXPECT_EQ(one(QString("select count(*) > 0 from `%1`").arg(f.name)), want ? "1" : "0") << f.name;
    }
}

// Seed rows that refer to each other must agree, or the first sale fails.
TEST_F(Schema, SeedRowsAgreeWithEachOther) {
    // The left join keeps each employee and leaves l.kode NULL where no level matches, so the
    // count is the number of employees without a valid level; an employee whose level is NULL
    // counts as well. The next four checks use the same pattern. On its own it would also pass on
    // an empty table, but SeedRows requires karyawan, barang, hrgpergroup and expired_barang to
    // hold rows.
    EXPECT_EQ(one("select count(*) from karyawan k left join level l on l.kode=k.level where l.kode is null"), "0");
    EXPECT_EQ(one("select count(*) from barang b left join kategori k on k.kode=b.kategori where k.kode is null"), "0");
    EXPECT_EQ(one("select count(*) from barang b left join satuanjual s on s.nama=b.satuan where s.nama is null"), "0");
    EXPECT_EQ(one("select count(*) from hrgpergroup h left join barang b on b.kode=h.kodebarang where b.kode is null"), "0");
    EXPECT_EQ(one("select count(*) from expired_barang e left join barang b on b.kode=e.kode_barang where b.kode is null"),
              "0");
    // Here the inner join has to find a partner, so the expected count is 1 rather than 0. Since
    // kode is the primary key of kas and of supplier, one settings row cannot match twice.
    EXPECT_EQ(one("select count(*) from setup_perusahaan s join kas k on k.kode=s.kode_kas_otomatis"), "1");
    EXPECT_EQ(one("select count(*) from setup_perusahaan s join supplier p on p.kode=s.kode_supplier_otomatis"), "1");
}

// A level created with only its code and name gets every right but the ten that
// default to "False" (the level editor relies on the column defaults).
TEST_F(Schema, NewLevelTakesTheColumnDefaults) {
    // Names only two columns, so the server fills the other 252 from their defaults.
    ASSERT_TRUE(db().exec("insert into level (kode, nama) values (\"TST\", \"TEST\")"));
    // The star matters: fields then come back in table order, and a right added to the table later
    // is checked without changing the query.
    const DbResult r = rows("select * from level where kode='TST'");
    ASSERT_EQ(r.rows.size(), 1u);
    QStringList falses;
    // Starts at 2 to skip kode and nama, which the insert set itself; f_perusahaan, at position 3
    // in the table, is index 2 here.
    for (size_t c = 2; c < r.fields.size(); ++c) {
        const QString v = r.text(0, int(c));
        // Sorts each column into one of three cases: False is collected for the list below,
        // tampilan_stok_mst_brg must be Default, and anything else must be True. With 252 columns
        // that makes 10 False, 1 Default and 241 True. An unexpected value, NULL included, ends up
        // in the last branch and is reported with its column name.
        if (v == "False") falses << r.fields[c].name;
        else if (r.fields[c].name == "tampilan_stok_mst_brg") EXPECT_EQ(v, "Default");
        else EXPECT_EQ(v, "True") << r.fields[c].name.toStdString();
    }
    // Compared as an ordered list, so the names must stand in column order. A new right that
    // defaults to False has to be added here at its place in the table; one that defaults to True
    // needs no entry.
    EXPECT_EQ(falses, QStringList({"lihat_harga_f_pembelian", "option_karyawan", "atur_f_master_barang",
                                   "boleh_lihat_modal_jual", "editqtyjual_negatif", "delete_jual_via_password",
                                   "hidden_harga_saat_pembelian", "edit_jum_point_member", "form_kasir_otomatis",
                                   "hanya_surat_jalan_ulang"}));
    // Guards the loop above against a shortened table, and must change together with the level
    // entry in k_tables.
    EXPECT_EQ(r.fields.size(), 254u);
}

}  // namespace
