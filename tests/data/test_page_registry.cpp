/*
 * Holds the page registry to tables written out by hand: the names, rights and search field of
 * each page, the keys that lead to a source table, and the built-in column specifications. The
 * expected rows are compared with what find_page and the view_ lookups return, and the row count
 * must agree as well, so a page added to the registry needs a row here. Lookups answer an unknown
 * name with an empty text. The last test writes specification files into the home folder and
 * checks when they replace the built-in text.
 */
#include "data/page_registry.h"

#include "support/offscreen.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// One expected page. result is the answer of view_table_name for the page id, and table is its
// memory table. open, ins, edt and del are the right columns for the actions "", "ins", "edt" and
// "del". An empty text is an expected answer too: f_data_sales has no right columns, and
// f_grafik_pemasukan has no table names.
struct Row {
    const char *id, *result, *table, *open, *ins, *edt, *del, *search;
};

// The registry as the screens and rights rely on it.
const Row kRegistry[] = {
    {"f_data_barang", "barang", "tbarang", "f_master_barang_qty", "insert_f_master_barang_qty",
     "edit_f_master_barang_qty", "hapus_f_master_barang_qty", "nama"},
    {"f_data_pelanggan", "pelanggan", "tpelanggan", "f_master_pelanggan", "insert_f_master_pelanggan",
     "edit_f_master_pelanggan", "hapus_f_master_pelanggan", "nama"},
    {"f_data_member", "member", "tmember", "f_member_card", "insert_f_member_card", "edit_f_member_card",
     "hapus_f_member_card", "nama"},
    {"f_data_cabang", "cabang", "tcabang", "f_master_cabang", "insert_f_master_cabang",
     "edit_f_master_cabang", "hapus_f_master_cabang", "nama"},
    {"f_data_supplier", "supplier", "tsupplier", "f_master_supplier", "insert_f_master_supplier",
     "edit_f_master_supplier", "hapus_f_master_supplier", "nama"},
    {"f_data_karyawan", "karyawan", "tkaryawan", "f_karyawan", "insert_f_karyawan", "edit_f_karyawan",
     "hapus_f_karyawan", "nama"},
    {"f_data_level", "level", "tlevel", "f_level", "insert_f_level", "edit_f_level", "hapus_f_level", "nama"},
    {"f_data_sales", "sales", "tsales", "", "", "", "", "kode"},
    {"f_data_kas", "kas", "tkas", "f_master_kas", "insert_f_master_kas", "edit_f_master_kas",
     "hapus_f_master_kas", "nama"},
    {"f_transaksi_pembelian", "pembelian", "tpembelian", "f_pembelian", "insert_f_pembelian",
     "edit_f_pembelian", "hapus_f_pembelian", "kode"},
    {"f_transaksi_penjualan_toko", "penjualantoko", "tpenjualantoko", "f_penjualan_toko",
     "insert_f_penjualan_toko", "edit_f_penjualan_toko", "hapus_f_penjualan_toko", "kode"},
    {"f_transaksi_penjualan_partai", "penjualanpartai", "tpenjualanpartai", "f_penjualan_partai",
     "insert_f_penjualan_partai", "edit_f_penjualan_partai", "hapus_f_penjualan_partai", "kode"},
    {"f_transaksi_penjualan_cabang", "penjualancabang", "tpenjualancabang", "f_penjualan_cabang",
     "insert_f_penjualan_cabang", "edit_f_penjualan_cabang", "hapus_f_penjualan_cabang", "kode"},
    {"f_transaksi_penjualan_lain", "penjualanlain", "tpenjualanlain", "f_penjualan_lain",
     "insert_f_penjualan_lain", "edit_f_penjualan_lain", "hapus_f_penjualan_lain", "kode"},
    {"f_transaksi_penjualan_canvas", "penjualancanvas", "tpenjualancanvas", "f_penjualan_toko",
     "insert_f_penjualan_toko", "edit_f_penjualan_toko", "hapus_f_penjualan_toko", "kode"},
    {"f_transaksi_piutang", "piutang", "tpiutang", "f_bayar_piutang", "insert_f_bayar_piutang",
     "edit_f_bayar_piutang", "hapus_f_bayar_piutang", ""},
    {"f_transaksi_pengeluaran", "pengeluaran", "tpengeluaran", "f_pengeluaran", "insert_f_pengeluaran",
     "edit_f_pengeluaran", "hapus_f_pengeluaran", "keterangan"},
    {"f_transaksi_mutasi_kas", "mutasikas", "tmutasikas", "f_mutasi_kas", "insert_f_mutasi_kas",
     "edit_f_mutasi_kas", "hapus_f_mutasi_kas", ""},
    {"f_transaksi_return_penjualan", "return_penjualan", "treturn_penjualan", "f_return_penjualan",
     "f_return_penjualan", "f_return_penjualan", "f_return_penjualan", "kode"},
    {"f_transaksi_return_pembelian", "return_pembelian", "treturn_pembelian", "f_return_pembelian",
     "f_return_pembelian", "f_return_pembelian", "f_return_pembelian", "kode"},
    {"f_laporan_penjualan_periode", "lap_penjualan_periode", "tlap_penjualanperiode",
     "f_lap_penjualan_periode", "f_lap_penjualan_periode", "f_lap_penjualan_periode",
     "f_lap_penjualan_periode", ""},
    {"f_laporan_penjualan_pelanggan", "lap_penjualan_pelanggan", "tlap_penjualanpelanggan",
     "f_lap_penjualan_periode", "f_lap_penjualan_periode", "f_lap_penjualan_periode",
     "f_lap_penjualan_periode", ""},
    {"f_laporan_penjualan_barang", "lap_penjualan_barang", "tlap_penjualanbarang",
     "f_lap_penjualan_periode", "f_lap_penjualan_periode", "f_lap_penjualan_periode",
     "f_lap_penjualan_periode", ""},
    {"f_laporan_laba_rugi", "lap_laba_rugi", "tlap_labarugi", "f_lap_biaya_pengeluaran",
     "f_lap_biaya_pengeluaran", "f_lap_biaya_pengeluaran", "f_lap_biaya_pengeluaran", ""},
    {"f_laporan_pengeluaran", "lap_pengeluaran", "tlap_pengeluaran", "f_lap_biaya_pengeluaran",
     "f_lap_biaya_pengeluaran", "f_lap_biaya_pengeluaran", "f_lap_biaya_pengeluaran", ""},
    {"f_laporan_kas", "lap_kas", "tlap_kas", "f_lap_biaya_pengeluaran", "f_lap_biaya_pengeluaran",
     "f_lap_biaya_pengeluaran", "f_lap_biaya_pengeluaran", ""},
    {"f_laporan_gaji", "lap_gaji", "tlap_gaji", "f_lap_biaya_pengeluaran", "f_lap_biaya_pengeluaran",
     "f_lap_biaya_pengeluaran", "f_lap_biaya_pengeluaran", ""},
    {"f_laporan_historigaji", "lap_historigaji", "tlap_historigaji", "f_lap_biaya_pengeluaran",
     "f_lap_biaya_pengeluaran", "f_lap_biaya_pengeluaran", "f_lap_biaya_pengeluaran", ""},
    {"f_grafik_pemasukan", "", "", "f_grafik_penjualan", "f_grafik_penjualan", "f_grafik_penjualan",
     "f_grafik_penjualan", ""},
};

TEST(PageRegistry, EveryPageGivesItsNamesRightsAndSearchField) {
    // Catches a page that the registry has and kRegistry lacks; the loop below catches the
    // opposite case through find_page.
    EXPECT_EQ(page_registry().size(), qsizetype(std::size(kRegistry)));
    for (const Row &r : kRegistry) {
        SCOPED_TRACE(r.id);
        const PageEntry *p = find_page(r.id);
        // Fatal, because p is dereferenced on the next line.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->memtable, r.table);
        EXPECT_EQ(view_table_name(r.id), r.result);
        EXPECT_EQ(view_open_right(r.id), r.open);
        // The empty action asks for the right to open the page, so this must agree with
        // view_open_right.
        EXPECT_EQ(view_right_column(r.id, ""), r.open);
        EXPECT_EQ(view_right_column(r.id, "ins"), r.ins);
        EXPECT_EQ(view_right_column(r.id, "edt"), r.edt);
        EXPECT_EQ(view_right_column(r.id, "del"), r.del);
        EXPECT_EQ(view_search_field(r.id), r.search);
        // Rights that do not depend on the action answer any action text.
        const bool same = QString(r.ins) == r.open;
        // For f_data_barang the insert right differs from the open right, so the unknown action
        // "xyz" gives an empty text. For f_laporan_kas both are f_lap_biaya_pengeluaran, and "xyz"
        // gets that as well. f_data_sales compares two empty texts, and its answer is empty either
        // way.
        EXPECT_EQ(view_right_column(r.id, "xyz"), same ? QString(r.open) : QString());
        // Actions are matched with their letter case: "INS" counts as unknown, although "ins" has
        // a right of its own on most pages.
        EXPECT_EQ(view_right_column(r.id, "INS"), same ? QString(r.open) : QString());
    }
}

// view_table_name takes memory table names beside page ids, but not simply the registry's memtable
// field. f_laporan_penjualan_periode has the memory table tlap_penjualanperiode, yet that key
// gives an empty text, and tlap_penjualan_periode is the one that gives lap_penjualan_periode.
TEST(PageRegistry, TableNamesAreKnownUnderTheMemoryTableNames) {
    struct Case { const char *key, *result; };
    const Case cases[] = {
        {"tbarang", "barang"},
        {"tmember", "member"},
        {"tpenjualancanvas", "penjualancanvas"},
        {"tpiutang", "piutang"},
        {"treturn_pembelian", "return_pembelian"},
        // The sales reports only under their own spelling.
        {"tlap_penjualan_periode", "lap_penjualan_periode"},
        {"tlap_penjualanperiode", ""},
        {"tlap_penjualan_pelanggan", "lap_penjualan_pelanggan"},
        {"tlap_penjualanpelanggan", ""},
        {"tlap_penjualan_barang", "lap_penjualan_barang"},
        {"tlap_penjualanbarang", ""},
        {"tlap_labarugi", "lap_laba_rugi"},
        {"tlap_kas", "lap_kas"},
        {"tlap_historigaji", "lap_historigaji"},
        // Tables the registry does not name, and keys in the wrong case.
        {"tbiaya", ""},
        {"tsalessupplier", ""},
        {"tgroupsupplier", ""},
        {"tkategori", ""},
        {"F_DATA_BARANG", ""},
        {"Tbarang", ""},
        {"", ""},
    };
    for (const Case &c : cases) EXPECT_EQ(view_table_name(c.key), c.result) << c.key;
    // An unknown page gives an empty right column and no failure. The known page f_data_sales
    // answers the same, so an empty right does not by itself mean that the page is unknown.
    EXPECT_EQ(view_right_column("f_data_nope", ""), "");
    EXPECT_EQ(view_search_field("f_data_nope"), "");
}

TEST(PageRegistry, BuiltInColumnsAreTheExactTexts) {
    struct Case { const char *id, *columns; };
    // In a specification a quoted label stands directly before its field name, and a field without
    // a label stands alone: the text of f_data_kas names the three columns kode, nama and saldo.
    // Neighbouring string literals are joined by the compiler, so a label split over two source
    // lines, such as "Satuan Beli" followed by "Satuan Jual", is one unbroken text. Spaces and
    // letter case count in the comparison.
    const Case cases[] = {
        {"f_data_barang",
         "\"KODE BARANG\"kode,kode_barcode,nama,kategori,golongan,\"Satuan Beli\"satuanbeli,\"Satuan "
         "Jual\"satuan,\"Konversi Isi\"isi,\"Harga Beli\"hpp,\"Stok Toko\"toko,\"Stok Gudang\"gudang,"
         "\"Harga Toko\"harga_toko,\"Harga Partai\"harga_partai, \"Harga Cabang\"harga_cabang,"
         "\"Lokasi\"lokasi,\"Ukuran\"ukuran,\"Warna\"warna,\"Supplier\"kode_supplier,\"OPEN PRICE\"nol_price,"
         "\"OPEN DISKON\"nol_price_diskon"},
        {"f_data_level",
         "\"KODE AKSES\"kode,\"NAMA JABATAN (AKSES)\"nama,\"Tambah Barang\"insert_f_master_barang_qty,"
         "\"Edit Barang\"edit_f_master_barang_qty,\"Tambah Barang\"hapus_f_master_barang_qty,"
         "\"Input Pelanggan\"insert_f_master_pelanggan,\"Tambah Karyawan\"insert_f_karyawan,"
         "\"Tambah Penjualan\"insert_f_penjualan_toko,\"Edit Penjualan\"edit_f_penjualan_toko,"
         "\"Hapus Penjualan\"hapus_f_penjualan_toko"},
        {"f_data_kas", "\"KODE KAS\"kode,nama,\"Saldo Kas\"saldo"},
        {"f_transaksi_penjualan_canvas",
         "\"NO. FAKTUR\"kode,tanggal,\"PELANGGAN\"nama_pelanggan,operator,jumlah,Bayar,kembali,piutang,"
         "\"TEMPO\"tempo,\"PPN\"tax_rupiah,\"DISKON\"diskon_rupiah,subtotal,kode_kas,\"KIRIM VIA\"jasakirim,"
         "\"BIAYA KIRIM\"biayakirim,keterangan,\"Tempo\"jt,\"Lunas\"lunas"},
        {"f_transaksi_return_pembelian",
         "\"NO. FAKTUR\"kode,tanggal,\"SUPPLIER\"nama_supplier,operator,kode_barang,nama_barang,satuan,qty,"
         "harga,diskon,jumlah,kode_kas,\"TIPE RETURN\"tipe,lokasistok,ukuran,warna"},
        {"f_laporan_kas", "tanggal,kode,jenis,kategori,pendapatan,pengeluaran,kode_kas,jumlah"},
        {"f_laporan_gaji", "kode_karyawan,nama_karyawan,gaji"},
        {"f_data_sales", ""},
        {"f_laporan_historigaji", ""},
        {"f_grafik_pemasukan", ""},
        {"f_data_nope", ""},
    };
    for (const Case &c : cases) {
        // Both values of the second argument must give the same text for these pages, and an empty
        // text for pages without a specification.
        EXPECT_EQ(view_columns_from(c.id, true), c.columns) << c.id;
        EXPECT_EQ(view_columns_from(c.id, false), c.columns) << c.id;
    }
    // The five sale pages share one specification.
    for (const char *id : {"f_transaksi_penjualan_toko", "f_transaksi_penjualan_partai",
                           "f_transaksi_penjualan_cabang", "f_transaksi_penjualan_lain"})
        EXPECT_EQ(view_columns(id), view_columns("f_transaksi_penjualan_canvas")) << id;
}

using PageColumnsFile = WidgetTest;

// The file is looked for in the home folder as set_kolom_, the page id and .ini. The fixture is
// needed for its home member, where the test writes these files.
TEST_F(PageColumnsFile, OwnSpecificationWinsOnlyWhenLongerThanThreeCharacters) {
    // Taken before a file exists, as the text that view_columns has to fall back to.
    const QString builtin = view_columns_from("f_data_kas", true);
    struct Case { QByteArray file; QString expected; };
    const Case cases[] = {
        {"a,b", builtin},
        {"", builtin},
        {"kode,nama", "kode,nama"},
        {"kode\nnama\n", "kode\nnama\n"},  // line breaks stay
        {"ab,\xc3\xa9", "ab,\u00e9"},
    };
    for (const Case &c : cases) {
        QFile f(home.file("set_kolom_f_data_kas.ini"));
        // The cases share one file name, so each must replace the whole content; otherwise a short
        // text would keep the tail of a longer one before it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        // Closed before the lookup, so that the buffered text has reached the file when
        // view_columns reads it.
        f.close();
        // The same page gives a new answer after each rewrite, so view_columns must not hold on to
        // the text of an earlier call.
        EXPECT_EQ(view_columns("f_data_kas"), c.expected) << c.file.constData();
        // view_columns_from keeps giving the built-in text while the file is there; the choice
        // between the two belongs to view_columns.
        EXPECT_EQ(view_columns_from("f_data_kas", true), builtin);
    }
    // A page without a built-in specification takes the file as well.
    QFile f(home.file("set_kolom_f_data_sales.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kode,nama,telp");
    f.close();
    // The built-in text of this page is empty, so what comes back can only be the file's.
    EXPECT_EQ(view_columns("f_data_sales"), "kode,nama,telp");
    // A file that does not exist reads as an empty text, the same as an empty file.
    EXPECT_EQ(read_text_file_if_exists(home.file("missing.ini")), "");
}

}  // namespace
