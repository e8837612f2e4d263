/*
 * Builds one fixed list of page entries on first use and answers lookups from it: rights, search
 * field, column specification and result name by page id. The lookups for rights, search field and
 * columns go through find_page, while view_table_name asks a hash built once from the same list.
 * Apart from the column text, which a file in the working folder can replace at each call, the
 * answers do not change while the program runs. An unknown key mostly gives an empty text, which a
 * known page with an empty field gives too.
 */
#include "data/page_registry.h"

#include "base/text_functions.h"

#include <QDir>
#include <QHash>

namespace {

// Shared by the five sale pages, so a change here changes all their grids. In a specification the
// entries are parted by commas, and a quoted text stands directly before the field it belongs to.
// build_registry copies this text, so it must be constructed first: a static initializer in
// another source file must not ask for the registry.
const QString kSalesColumns = QStringLiteral(
    "\"NO. FAKTUR\"kode,tanggal,\"PELANGGAN\"nama_pelanggan,operator,jumlah,Bayar,kembali,piutang,"
    "\"TEMPO\"tempo,\"PPN\"tax_rupiah,\"DISKON\"diskon_rupiah,subtotal,kode_kas,\"KIRIM VIA\"jasakirim,"
    "\"BIAYA KIRIM\"biayakirim,keterangan,\"Tempo\"jt,\"Lunas\"lunas");

// For a page whose actions each have a right of their own, derived from the right to open by a
// prefix. With right "f_master_kas" the others become "insert_f_master_kas", "edit_f_master_kas"
// and "hapus_f_master_kas". The right is passed apart from the page id because the two often
// differ.
PageEntry own(const char *id, const char *result, const char *table, const char *right,
              const char *search, const QString &columns) {
    const QString r = QString::fromLatin1(right);
    // The values are matched to PageEntry's fields by position. Most of them are QString, so two
    // swapped values, or a new text field put between the others, would still compile and land in
    // the wrong place.
    return {QString::fromLatin1(id), QString::fromLatin1(result), QString::fromLatin1(table), r,
            "insert_" + r, "edit_" + r, "hapus_" + r, false, QString::fromLatin1(search), columns};
}

// For a page with one right for everything: the three action rights stay empty and same_right is
// true, which makes view_right_column give the right to open whatever the action.
PageEntry same(const char *id, const char *result, const char *table, const char *right,
               const char *search, const QString &columns) {
    return {QString::fromLatin1(id), QString::fromLatin1(result), QString::fromLatin1(table),
            QString::fromLatin1(right), {}, {}, {}, true, QString::fromLatin1(search), columns};
}

QList<PageEntry> build_registry() {
    QList<PageEntry> r;
    r << own("f_data_barang", "barang", "tbarang", "f_master_barang_qty", "nama",
             "\"KODE BARANG\"kode,kode_barcode,nama,kategori,golongan,\"Satuan Beli\"satuanbeli,"
             "\"Satuan Jual\"satuan,\"Konversi Isi\"isi,\"Harga Beli\"hpp,\"Stok Toko\"toko,"
             "\"Stok Gudang\"gudang,\"Harga Toko\"harga_toko,\"Harga Partai\"harga_partai, "
             "\"Harga Cabang\"harga_cabang,\"Lokasi\"lokasi,\"Ukuran\"ukuran,\"Warna\"warna,"
             "\"Supplier\"kode_supplier,\"OPEN PRICE\"nol_price,\"OPEN DISKON\"nol_price_diskon");
    r << own("f_data_pelanggan", "pelanggan", "tpelanggan", "f_master_pelanggan", "nama",
             "\"KODE PELANGGAN\"kode,nama,alamat,\"Saldo Piutang\"saldo_piutang,\"No. Telepon\"telp,"
             "kota,area,pekerjaan,email,\"Tanggal Lahir\"tgl_lahir,\"NO. NPWP\"nonpwp,"
             "\"No. Fax\"nofax,\"Kode Rayon\"rayon,\"Max Piutang\"max_piutang,"
             "\"Saldo Tabungan\"saldo_tabungan");
    r << own("f_data_member", "member", "tmember", "f_member_card", "nama",
             "\"NO ID MEMBER\"no_id,nama,alamat,agama,pekerjaan,\"No. Telepon\"no_telp,area,"
             "\"Referal\"referal,expired,\"Jumlah Point\"point");
    r << own("f_data_cabang", "cabang", "tcabang", "f_master_cabang", "nama",
             "\"KODE CABANG\"kode,nama,alamat,\"Max Piutang\"max_piutang,\"Saldo Piutang\"saldo_piutang");
    r << own("f_data_supplier", "supplier", "tsupplier", "f_master_supplier", "nama",
             "\"KODE SUPPLIER\"kode,nama,alamat,\"No. Telepon\"telp,\"No. Fax\"fax,email,"
             "\"No. NPWP\"no_npwp,kota,\"Max Piutang\"max_piutang,\"Saldo Piutang\"saldo_piutang");
    r << own("f_data_karyawan", "karyawan", "tkaryawan", "f_karyawan", "nama",
             "\"KODE KARYAWAN\"kode,nama,level,\"Login Terakhir\"login_terakhir,\"Point\"point,"
             "alamat,\"Sebagai Spg\"spg,\"Jam Masuk\"jammasuk,\"Jam Keluar\"jamkeluar,\"Status\"status");
    // The fields from insert_f_master_barang_qty on are themselves right columns, spelled as own()
    // builds them. Renaming a right in another entry means renaming it here as well.
    r << own("f_data_level", "level", "tlevel", "f_level", "nama",
             "\"KODE AKSES\"kode,\"NAMA JABATAN (AKSES)\"nama,"
             "\"Tambah Barang\"insert_f_master_barang_qty,\"Edit Barang\"edit_f_master_barang_qty,"
             "\"Tambah Barang\"hapus_f_master_barang_qty,\"Input Pelanggan\"insert_f_master_pelanggan,"
             "\"Tambah Karyawan\"insert_f_karyawan,\"Tambah Penjualan\"insert_f_penjualan_toko,"
             "\"Edit Penjualan\"edit_f_penjualan_toko,\"Hapus Penjualan\"hapus_f_penjualan_toko");
    // The salespersons' page is guarded by no right at all.
    r << PageEntry{"f_data_sales", "sales", "tsales", {}, {}, {}, {}, false, "kode", {}};
    r << own("f_data_kas", "kas", "tkas", "f_master_kas", "nama",
             "\"KODE KAS\"kode,nama,\"Saldo Kas\"saldo");
    r << own("f_transaksi_pembelian", "pembelian", "tpembelian", "f_pembelian", "kode",
             "\"NO. FAKTUR\"kode,tanggal,\"SUPPLIER\"supplier,operator,jumlah,hutang,subtotal,"
             "\"KIRIM VIA\"jasakirim,\"BIAYA KIRIM\"biayakirim,keterangan,\"Tempo\"jt,\"Lunas\"lunas");
    r << own("f_transaksi_penjualan_toko", "penjualantoko", "tpenjualantoko", "f_penjualan_toko",
             "kode", kSalesColumns);
    r << own("f_transaksi_penjualan_partai", "penjualanpartai", "tpenjualanpartai",
             "f_penjualan_partai", "kode", kSalesColumns);
    r << own("f_transaksi_penjualan_cabang", "penjualancabang", "tpenjualancabang",
             "f_penjualan_cabang", "kode", kSalesColumns);
    r << own("f_transaksi_penjualan_lain", "penjualanlain", "tpenjualanlain", "f_penjualan_lain",
             "kode", kSalesColumns);
    // The canvas sale page shares the rights of the shop sale page.
    r << own("f_transaksi_penjualan_canvas", "penjualancanvas", "tpenjualancanvas",
             "f_penjualan_toko", "kode", kSalesColumns);
    // The empty search field is passed on as it is: view_search_field gives an empty text for this
    // page, just as for an unknown one.
    r << own("f_transaksi_piutang", "piutang", "tpiutang", "f_bayar_piutang", "",
             "\"NO. FAKTUR\"kode,tanggal,pelanggan,jumlah,kode_kas,operator");
    r << own("f_transaksi_pengeluaran", "pengeluaran", "tpengeluaran", "f_pengeluaran", "keterangan",
             "\"NO. FAKTUR\"kode,tanggal,\"Jenis biaya\"nama,keterangan,kode_kas,jumlah");
    r << own("f_transaksi_mutasi_kas", "mutasikas", "tmutasikas", "f_mutasi_kas", "",
             // A transfer's amount is `rupiah`; it names its accounts in debet and kredit
             // and has no cash account column of its own.
             "\"NO. FAKTUR\"kode,tanggal,debet,kredit,keterangan,\"JUMLAH\"rupiah");
    r << same("f_transaksi_return_penjualan", "return_penjualan", "treturn_penjualan",
              "f_return_penjualan", "kode",
              "\"NO. FAKTUR\"kode,tanggal,\"PELANGGAN\"nama_pelanggan,operator,kode_barang,"
              "nama_barang,satuan,qty,harga,diskon,jumlah,kode_kas,\"TIPE RETURN\"tipe,lokasistok,"
              "ukuran,warna");
    r << same("f_transaksi_return_pembelian", "return_pembelian", "treturn_pembelian",
              "f_return_pembelian", "kode",
              "\"NO. FAKTUR\"kode,tanggal,\"SUPPLIER\"nama_supplier,operator,kode_barang,"
              "nama_barang,satuan,qty,harga,diskon,jumlah,kode_kas,\"TIPE RETURN\"tipe,lokasistok,"
              "ukuran,warna");
    // The three sales reports share this one right, so whoever may open one may open the others.
    r << same("f_laporan_penjualan_periode", "lap_penjualan_periode", "tlap_penjualanperiode",
              "f_lap_penjualan_periode", "",
              "\"No. Faktur\"kode,\"Tanggal\"tanggal,\"Kd. Pelanggan\"pelanggan,"
              "\"Nama Pelanggan\"nama_pelanggan,kode_kas,\"Keterangan\"keterangan,subtotal,"
              "\"Diskon\"diskon_rupiah,\"PPN\"tax_rupiah,\"Grandtotal\"jumlah,\"PIUTANG\"piutang,operator");
    r << same("f_laporan_penjualan_pelanggan", "lap_penjualan_pelanggan", "tlap_penjualanpelanggan",
              "f_lap_penjualan_periode", "", "pelanggan,nama_pelanggan,sales,operator,jumlah,piutang");
    r << same("f_laporan_penjualan_barang", "lap_penjualan_barang", "tlap_penjualanbarang",
              "f_lap_penjualan_periode", "",
              "kode_barang,nama_barang,tanggal,qty,satuan,harga,diskon,ppn,subtotal");
    // The five reports from here to the wage history hang on the same right and cannot be granted
    // apart.
    r << same("f_laporan_laba_rugi", "lap_laba_rugi", "tlap_labarugi", "f_lap_biaya_pengeluaran", "",
              "tanggal,kode,kode_barang,nama_barang,quantity,penjualan,modal,diskon,labarugi,operator,"
              "keterangan");
    r << same("f_laporan_pengeluaran", "lap_pengeluaran", "tlap_pengeluaran",
              "f_lap_biaya_pengeluaran", "",
              "tanggal,kode,\"KD BIAYA\"kd_biaya,keterangan,operator,kode_kas,jumlah");
    r << same("f_laporan_kas", "lap_kas", "tlap_kas", "f_lap_biaya_pengeluaran", "",
              "tanggal,kode,jenis,kategori,pendapatan,pengeluaran,kode_kas,jumlah");
    r << same("f_laporan_gaji", "lap_gaji", "tlap_gaji", "f_lap_biaya_pengeluaran", "",
              "kode_karyawan,nama_karyawan,gaji");
    // With no built-in columns, view_columns gives a text for this page only when its set_kolom
    // file supplies one.
    r << same("f_laporan_historigaji", "lap_historigaji", "tlap_historigaji",
              "f_lap_biaya_pengeluaran", "", {});
    // This page has neither a result name nor a memory table; only its id and its right are filled
    // in.
    r << same("f_grafik_pemasukan", "", "", "f_grafik_penjualan", "", {});
    return r;
}

// Maps both the page id and the memory table's name to the result name: "f_data_kas" and "tkas"
// both give "kas". It reads page_registry, so build_registry must never call view_table_name, or
// the registry's static would be entered again while it is still being built.
QHash<QString, QString> build_table_names() {
    QHash<QString, QString> names;
    for (const PageEntry &p : page_registry()) {
        // Without this skip a page lacking a memory table would add an entry under the empty key.
        if (p.result_name.isEmpty()) continue;
        names.insert(p.page_id, p.result_name);
        names.insert(p.memtable, p.result_name);
    }
    // The three sales reports are known under a spelling of their own, not under
    // their memory tables' names.
    for (const char *t : {"tlap_penjualanperiode", "tlap_penjualanpelanggan", "tlap_penjualanbarang"})
        names.remove(QString::fromLatin1(t));
    // These must agree with the result names in the registry by hand. Afterwards
    // "tlap_penjualan_periode" gives "lap_penjualan_periode", "tlap_penjualanperiode" gives an
    // empty text, and the page id "f_laporan_penjualan_periode" still works.
    names.insert("tlap_penjualan_periode", "lap_penjualan_periode");
    names.insert("tlap_penjualan_pelanggan", "lap_penjualan_pelanggan");
    names.insert("tlap_penjualan_barang", "lap_penjualan_barang");
    return names;
}

}  // namespace

const QList<PageEntry> &page_registry() {
    // Built at the first call, once even when several threads arrive together, and const from then
    // on. References and pointers into it therefore stay valid until the program's statics are
    // destroyed.
    static const QList<PageEntry> registry = build_registry();
    return registry;
}

// Walks the list from the front, so with a repeated id the first entry would win. The pointer goes
// into the registry's own list: the caller must not delete it, and must test it for null.
const PageEntry *find_page(const QString &page_id) {
    for (const PageEntry &p : page_registry())
        if (p.page_id == page_id) return &p;
    return nullptr;
}

QString view_table_name(const QString &key) {
    static const QHash<QString, QString> names = build_table_names();
    return names.value(key);
}

// For "f_data_kas", "del" gives "hapus_f_master_kas"; for "f_laporan_kas" it gives
// "f_lap_biaya_pengeluaran", the right to open.
QString view_right_column(const QString &page_id, const QString &action) {
    const PageEntry *p = find_page(page_id);
    // Empty stands for an unknown page here, but also for the salespersons' page, which has no
    // right. A caller that must tell them apart has to ask find_page.
    if (!p) return {};
    // This test comes before the action's name is looked at, so a same_right page answers even an
    // unknown action with its right to open, where other pages answer it with an empty text.
    if (p->same_right || action.isEmpty()) return p->open_right;
    if (action == "ins") return p->insert_right;
    if (action == "edt") return p->edit_right;
    if (action == "del") return p->delete_right;
    return {};
}

QString view_open_right(const QString &page_id) { return view_right_column(page_id, {}); }

QString view_search_field(const QString &page_id) {
    const PageEntry *p = find_page(page_id);
    return p ? p->search_field : QString();
}

QString view_columns(const QString &page_id) { return view_columns_from(page_id, false); }

// With builtin_only the working folder is not looked at, so the registry's own text comes back
// even where a set_kolom file replaces it.
QString view_columns_from(const QString &page_id, bool builtin_only) {
    if (!builtin_only) {
        // The file is read anew at each call, so an edit shows at the next one, and the path
        // follows the process's current folder. It is tried before the registry, so it counts even
        // for an id that has no entry.
        const QString own =
            read_text_file_if_exists(QDir::currentPath() + "/set_kolom_" + page_id + ".ini");
        // A text of 3 characters or fewer, a missing file's empty one among them, falls through to
        // the built-in columns. A longer one is returned whole and unchecked, not merged with
        // them.
        if (own.size() > 3) return own;
    }
    const PageEntry *p = find_page(page_id);
    return p ? p->columns : QString();
}

QString read_text_file_if_exists(const QString &path) { return read_file_text(path).value_or(QString()); }
