/*
 * Builds the statements behind the data pages: the opening list, the search, the period lists and
 * the rights request. Nothing is run here; callers get text. data_window_entry looks a page up in
 * a catalogue built once, and the entry's filter letter tells data_window_base_sql how to attach
 * the operator condition. Sales pages share the table penjualan and are told apart by the kind
 * that sales_kind derives from the page id. Lists of documents also carry the digest column from
 * isi_baris, which kolom_penjaga recognises.
 */
#include "windows/data_window_catalogue.h"

#include "base/sql_quote.h"
#include "data/page_registry.h"
#include "link/cmd_jaga_dokumen.h"

#include <QList>

namespace {

// The item page and its search both use this list, so they return the same columns in the same
// order. The pieces are joined as they stand: each line but the last must end with a comma.
const QString kItemFields = QStringLiteral(
    "kode,nama,kategori,golongan,subgolongan1,subgolongan2,satuanbeli,satuan,satuan2,satuan3,satuan4,isi,"
    "isi2,isi3,isi4,elektrik,sn,master,tr_saldo,nol_price,nol_price_diskon,toko,gudang,hpp,harga_toko,"
    "harga_toko2,harga_toko3,harga_toko4,harga_partai,harga_partai2,harga_partai3,harga_partai4,"
    "harga_cabang,harga_cabang2,harga_cabang3,harga_cabang4,diskon,point,point_m,jenis,sinkron,stokmin,"
    "jenis_point,point_k1,point_k2,gambar,harga_karyawan,harga_member,ukuran,kode_barcode,kode_barcode2,"
    "kode_barcode3,kode_barcode4,gambar2,margin_toko,margin_toko2,margin_toko3,margin_toko4,"
    "margin_partai,margin_partai2,margin_partai3,margin_partai4,margin_cabang,margin_cabang2,"
    "margin_cabang3,margin_cabang4,stokmax,warningstok,supplier,pajak,diskon2,tgl_terakhir,tampil,"
    "diskon_beli,warna,sudah_ppn,nilaippn,expired,ket,ada_expired_date,paket,diskon_toko,diskon_partai,"
    "diskon_cabang,komisi_spg,lokasi,merk,cek,tipe_disc_member,jum_diskon_member,jum_komisi_sales,"
    "harga_terakhir,keterangan_foto,nama2,nama3,nama4,toko_rusak,gudang_rusak,stokmin_gudang,"
    "stokmax_gudang,sisa_average,harga_lain,harga_lain2,harga_lain3,margin_lain,margin_lain2,"
    "margin_lain3,margin_lain4,harga_lain4,diskon_lain,stok_by_ukuran_warna");

// What a list of sales, purchases or payments reads beside the row, unshown: the
// digest of the document's lines that its delete's guard compares. A later document
// under a deleted one's number may match it in every column and still hold other lines.
QString isi_baris(const QString &table) {
    const QString isi = kolom_isi_baris(table, table + ".kode", false);
    // The comma comes with the column, so callers append the result straight after their field
    // list. For a table without a digest nothing is added and "select *" stays valid.
    return isi.isEmpty() ? QString() : "," + isi;
}

// The lists' PELANGGAN column shows nama_pelanggan, so the lists read it. They read the
// sale's time and the digest of its lines too, unshown: a deleted sale's number goes to
// a later sale, which may match it in every shown column, and a delete from a list read
// before must not take it.
const QString kSalesFields = QStringLiteral(
    "kode,tanggal,pelanggan,nama_pelanggan,operator,bayar,kembali,kode_kas,jumlah,piutang,jt,tax_rupiah,"
    "diskon_rupiah,keterangan,lunas,nama_toko,jam");

// The kind is placed between quotes without escaping, so pass constants only. The text ends inside
// its where clause, ready for a condition that starts with "and".
QString sales_prefix(const QString &kind) {
    return "select " + kSalesFields + isi_baris("penjualan") + " from penjualan where jenis=\"" + kind + "\" ";
}

// An entry holds page id, title, statement, result names and, for transaction pages, a filter
// letter. Statements without a letter are complete, order included. Those with a letter are left
// open, because data_window_base_sql still adds the operator condition and the order; an "order
// by" written here would end up before that condition.
QList<DataWindowEntry> build_catalogue() {
    QList<DataWindowEntry> c;
    c << DataWindowEntry{"f_data_barang", "MASTER DATA BARANG / PRODUK",
                         "select " + kItemFields + " from barang order by nama ASC",
                         "barang~kategori^kode~golongan^kode~satuanbeli^nama~satuanjual^nama~ukuran^kode~"
                         "warna^kode~lokasi^kode~supplier^nama"};
    c << DataWindowEntry{"f_data_pelanggan", "MASTER DATA PELANGGAN", "select * from pelanggan order by nama ASC",
                         "pelanggan~area~instansi~kota~rayon~sales~grouphrgpelanggan"};
    // The areas come along for the member editor's list.
    c << DataWindowEntry{"f_data_member", "MASTER DATA MEMBER", "select * from member order by nama ASC",
                         "member~area"};
    c << DataWindowEntry{"f_data_cabang", "MASTER DATA CABANG", "select * from cabang order by nama ASC",
                         view_table_name("f_data_cabang")};
    c << DataWindowEntry{"f_data_supplier", "MASTER DATA SUPPLIER", "select * from supplier order by nama ASC",
                         "supplier~sales_supplier~grouphrgsupplier"};
    c << DataWindowEntry{"f_data_karyawan", "MASTER DATA KARYAWAN", "select * from karyawan order by nama ASC",
                         "karyawan~level"};
    c << DataWindowEntry{"f_data_level", "MASTER LEVEL AKSES (JABATAN)", "select * from level order by nama ASC",
                         "level"};
    // Two statements in one request, parted by a semicolon, and two result names in the same
    // order: the list and the summed balance of the rows with kasreal "True".
    c << DataWindowEntry{"f_data_kas", "MASTER DATA KAS",
                         "select * from kas order by nama ASC;select sum(saldo) from kas where kasreal=\"True\"",
                         "kas;kasreal"};
    // The test on kode gives the statement a where clause, which form 'A' of the operator filter
    // continues with "and".
    c << DataWindowEntry{"f_transaksi_pembelian", "TRANSAKSI PEMBELIAN",
                         "select *" + isi_baris("pembelian") + " from pembelian where kode<>\"\" ", {}, 'A'};
    c << DataWindowEntry{"f_transaksi_penjualan_toko", "TRANSAKSI PENJUALAN TOKO", sales_prefix("PENJUALAN TOKO"),
                         {}, 'A'};
    c << DataWindowEntry{"f_transaksi_penjualan_partai", "TRANSAKSI PENJUALAN PARTAI",
                         sales_prefix("PENJUALAN PARTAI"), {}, 'A'};
    c << DataWindowEntry{"f_transaksi_penjualan_cabang", "TRANSAKSI PENJUALAN CABANG",
                         sales_prefix("PENJUALAN CABANG"), {}, 'A'};
    c << DataWindowEntry{"f_transaksi_penjualan_lain", "TRANSAKSI PENJUALAN LAIN", sales_prefix("PENJUALAN LAIN"),
                         {}, 'A'};
    c << DataWindowEntry{"f_transaksi_penjualan_canvas", "TRANSAKSI CANVASING", sales_prefix("PENJUALAN CANVAS"),
                         {}, 'A'};
    // Unshown, the payments list also reads member and cabang, whose balance the delete
    // gives the money back to, and ket, which marks a giro's clearing.
    c << DataWindowEntry{"f_transaksi_piutang", "TRX PENERIMAAN PIUTANG",
                         "select kode,tanggal,pelanggan,jumlah,kode_kas,operator,member,cabang,ket" +
                             isi_baris("piutang") + " from piutang where kode<>\"\" ",
                         {}, 'A'};
    // The join is wrapped as v so that form 'B' can name v.operator and open the where clause
    // itself. The left join keeps expenses whose kd_biaya has no match in biaya; their nama is
    // NULL.
    c << DataWindowEntry{"f_transaksi_pengeluaran", "TRANSAKSI PENGELUARAN",
                         "select * from (SELECT pengeluaran.*,nama FROM pengeluaran LEFT JOIN biaya ON "
                         "(pengeluaran.kd_biaya=biaya.kode) ) as v ",
                         {}, 'B'};
    // There is no where clause yet, so this entry takes form 'C', which opens one.
    c << DataWindowEntry{"f_transaksi_mutasi_kas", "TRANSAKSI MUTASI KAS", "select * from mutasikas ", {}, 'C'};
    // A transaction page's result name is the registry's.
    for (DataWindowEntry &e : c)
        if (e.filter) e.names = view_table_name(e.page_id);
    return c;
}

// The canvas page is left out on purpose of its users: shipping entry and document form go by this
// list alone, while the period lists add canvas by name.
const QStringList kSalesPages = {"f_transaksi_penjualan_toko", "f_transaksi_penjualan_partai",
                                 "f_transaksi_penjualan_cabang", "f_transaksi_penjualan_lain"};

}  // namespace

const DataWindowEntry *data_window_entry(const QString &page_id) {
    // Built on the first call and kept until the program ends, so the pointer returned stays
    // valid. An unknown page id gives nullptr, which callers must check.
    static const QList<DataWindowEntry> catalogue = build_catalogue();
    for (const DataWindowEntry &e : catalogue)
        if (e.page_id == page_id) return &e;
    return nullptr;
}

const QString &item_page_fields() { return kItemFields; }

// Limits a list to the user's own rows plus those with an empty or NULL operator. The letter must
// fit the statement it is joined to: 'A' continues an existing where clause, 'B' and 'C' open one,
// and 'B' reads the column through the alias v. A wrong letter gives two where clauses or none.
QString operator_filter(char form, const QString &user, bool all_operators) {
    if (all_operators) return {};
    const QString u = sql_value(user);
    switch (form) {
    case 'A': return " and ((operator=" + u + ")or(operator=\"\")or(operator is null)) ";
    case 'B': return " where ((v.operator=" + u + ")or(v.operator=\"\")or(v.operator is null)) ";
    case 'C': return " where ((operator=" + u + ")or(operator=\"\")or(operator is null)) ";
    default: return {};
    }
}

QString data_window_base_sql(const DataWindowEntry &e, const QString &user, bool all_operators) {
    if (!e.filter) return e.sql;
    // The condition has to come before the order. For form 'C' the result reads: select * from
    // mutasikas where (...) order by tanggal DESC,kode DESC.
    return e.sql + operator_filter(e.filter, user, all_operators) + " order by tanggal DESC,kode DESC";
}

// This is a marked request with parts separated by "#", not plain SQL. search_statement looks for
// the same marker to cut the request off again, so change both together.
QString rights_statement(const QString &user, const QString &right_column) {
    return "SELECT OTORISASI_USER#" + user + "#k#" + right_column;
}

QString sales_kind(const QString &page_id) {
    const QString prefix = QStringLiteral("f_transaksi_");
    if (!page_id.startsWith(prefix + "penjualan_")) return {};
    // "f_transaksi_penjualan_toko" loses its 12-character prefix, and "penjualan_toko" becomes
    // "PENJUALAN TOKO". That is the text compared with the column jenis, so a sales page's id must
    // spell its kind exactly.
    return page_id.mid(prefix.size()).replace('_', ' ').toUpper();
}

// The item, shop sales and expense pages have statements of their own and return early. All other
// pages share the general form at the end.
SearchStatement search_statement(const SearchInput &in) {
    SearchStatement out;
    // The typed text is escaped for LIKE first and for the quoted string second. The outer % signs
    // are added afterwards, so they stay wildcards.
    const QString like = "\"%" + sql_escape(like_escape(in.text)) + "%\"";
    const QString value = sql_value(in.text);
    const DataWindowEntry *e = data_window_entry(in.page_id);
    // A transaction list keeps its operator filter while it is searched.
    const QString op = e && e->filter ? operator_filter('A', in.user, in.all_operators) : QString();

    if (in.page_id == "f_data_barang") {
        QString condition;
        // With the tree visible, name, kategori and golongan must all match, but an item with
        // exactly the typed code is found in any category: where ((nama like ..) and
        // (kategori=..)) or (kode=..) or (kode="--"). An empty kategori or golongan adds no
        // condition.
        if (in.tree_visible) {
            condition = "where ((nama like  " + like + ")";
            if (!in.kategori.isEmpty()) condition += " and (kategori=" + sql_value(in.kategori) + ")";
            if (!in.golongan.isEmpty()) condition += " and (golongan=" + sql_value(in.golongan) + ")";
            condition += ") or (kode=" + value + ") or (kode=\"--\")";
        } else {
            condition = "where (nama like  " + like + ")or(kode=" + value + ") ";
        }
        out.statement = "select " + kItemFields + " from barang " + condition + " order by nama";
        return out;
    }
    // The four alternatives stand in parentheses of their own. "and" binds tighter than "or", so
    // without them the operator filter would apply to the last one only.
    if (in.page_id == "f_transaksi_penjualan_toko") {
        // An invoice is found by its number too.
        out.statement = "select " + kSalesFields + ",nomor_visa,nama_visa" + isi_baris("penjualan") +
                        " from penjualan where ((nama_pelanggan like " +
                        like + ") or (keterangan like " + like + ")  or (pelanggan like " + like + ") or (kode like " +
                        like + "))" + op + " order by tanggal DESC, kode DESC";
        return out;
    }
    if (in.page_id == "f_transaksi_pengeluaran") {
        // Narrows the page's current statement, operator filter and earlier searches included.
        QString current = in.current_statement;
        // A rights request joined in front is dropped: "SELECT OTORISASI_USER#...;select ..."
        // keeps what follows the first semicolon. Without a semicolon indexOf gives -1, the cut
        // starts at 0 and the text stays whole.
        if (current.contains("OTORISASI_USER#")) current = current.mid(current.indexOf(';') + 1);
        out.trimmed_current = current;
        // The current statement becomes an inner table, which needs the alias vvv. If its result
        // is passed in again, a second search narrows the first: "listrik" and then "mei" leaves
        // rows containing both.
        out.statement = "select * from (" + current + ") as vvv where keterangan like " + like + " ";
        return out;
    }
    QString table = view_table_name(in.page_id);
    QString kind_filter;
    const QString kind = sales_kind(in.page_id);
    if (!kind.isEmpty()) {
        // Every sales page reads table penjualan, narrowed to its kind.
        table = "penjualan";
        // It starts with "and", as it follows the search condition, and it goes before op and the
        // order.
        kind_filter = " and jenis=" + sql_value(kind);
    }
    QString field = view_search_field(in.page_id);
    // The receivable payments and cash transfers have no search field of their own:
    // they are searched by their document code.
    if (field.isEmpty()) field = "kode";
    // The field serves both as search column and as sort order, so it must be a real column of the
    // table chosen above.
    out.statement = "select *" + isi_baris(table) + " from " + table + " where " + field + " like  " + like +
                    kind_filter + op + " order by " + field;
    return out;
}

bool kolom_penjaga(const QString &page_id, const QString &field) {
    // The digest counts on any page, but jam only on sales pages, canvas included; elsewhere jam
    // is an ordinary column.
    return field == nama_kolom_isi_baris || (!sales_kind(page_id).isEmpty() && field == QLatin1String("jam"));
}

// Each page named here has a branch in period_statement, which returns an empty text for other
// pages. Keep the two in step when adding a page.
bool has_period_lists(const QString &page_id) {
    return kSalesPages.contains(page_id) || page_id == "f_transaksi_penjualan_canvas" ||
           page_id == "f_transaksi_pengeluaran" || page_id == "f_transaksi_mutasi_kas" ||
           page_id == "f_transaksi_pembelian";
}

bool has_shipping_entry(const QString &page_id) { return kSalesPages.contains(page_id); }

QString period_statement(const QString &page_id, PeriodList kind, const QDate &today, const QDate &from,
                         const QDate &to, const QString &user, bool all_operators) {
    const QString u = sql_value(user);
    const QString op = all_operators ? QString() : " and ((operator=" + u + ")or(operator=\"\")) ";
    const QString v_op = all_operators ? QString() : " where ((v.operator=" + u + ")or(v.operator=\"\")) ";
    // Takes rows that are no po, and po rows only once receive is "True". The outer parentheses
    // keep the "or" together when other conditions are joined with "and".
    const QString po = QStringLiteral("((po=\"False\") or ((po=\"True\") and (receive=\"True\")))");
    const QString day = sql_value(today.toString("yyyy-MM-dd"));
    // Both ends belong to the period: from and to on the same day list that day, and a from later
    // than to matches nothing.
    const QString lo = sql_value(from.toString("yyyy-MM-dd"));
    const QString hi = sql_value(to.toString("yyyy-MM-dd"));
    // All three texts are built at each call and one is returned; any kind other than HariIni and
    // ByPeriode gets the full list.
    auto pick = [kind](const QString &hari_ini, const QString &periode, const QString &semua) {
        return kind == PeriodList::HariIni ? hari_ini : kind == PeriodList::ByPeriode ? periode : semua;
    };
    // A blank stands between the parts exactly as in the shop's own statements; the
    // operator filter brings its own blanks.
    if (page_id == "f_transaksi_pembelian") {
        // op starts with "and", so in each variant it has to follow a condition; the full list
        // therefore puts the po test first.
        const QString dari = "select *" + isi_baris("pembelian") + " from pembelian where ";
        return pick(dari + "tanggal=" + day + " " + op + " and " + po + " order by tanggal DESC",
                    dari + "tanggal>=" + lo + " and tanggal<=" + hi + " " + op + " and " + po +
                        " order by tanggal DESC",
                    dari + po + " " + op);
    }
    if (kSalesPages.contains(page_id) || page_id == "f_transaksi_penjualan_canvas") {
        // The kind comes from the page id, so the four sales pages and canvas share this branch.
        const QString jenis = sql_value(sales_kind(page_id));
        const QString dari = "select *" + isi_baris("penjualan") + " from penjualan where ";
        return pick(dari + "jenis=" + jenis + " " + op + " and tanggal=" + day + " and " + po + " order by tanggal DESC",
                    dari + "tanggal>=" + lo + " and tanggal<=" + hi + " " + op + " and jenis=" + jenis + " and " + po +
                        " order by tanggal DESC",
                    dari + po + " and jenis=" + jenis + " " + op);
    }
    // The day and period lists read pengeluaran directly. The full list uses the join with biaya,
    // which adds nama, and therefore takes v_op, which opens its own where clause.
    if (page_id == "f_transaksi_pengeluaran")
        return pick("select * from pengeluaran where tanggal=" + day + " " + op + " order by tanggal DESC",
                    "select * from pengeluaran where tanggal>=" + lo + " and tanggal<=" + hi + " " + op +
                        " order by tanggal DESC",
                    "select * from (SELECT pengeluaran.*,nama FROM pengeluaran LEFT JOIN biaya ON "
                    "(pengeluaran.kd_biaya=biaya.kode) ) as v " +
                        v_op + " order by tanggal DESC,kode DESC");
    // In the full list the test on kode is there so that op has a where clause to continue.
    if (page_id == "f_transaksi_mutasi_kas")
        return pick("select * from mutasikas where tanggal=" + day + " " + op + " order by tanggal DESC",
                    "select * from mutasikas where tanggal>=" + lo + " and tanggal<=" + hi + " " + op +
                        " order by tanggal DESC",
                    "select * from mutasikas where kode<>\"\" " + op);
    return {};
}

// The master data pages, expenses and cash transfers belong here; sales, purchases and receivable
// payments are in halaman_dengan_form_dokumen. No page is in both lists, and canvas is in neither.
const QStringList &halaman_dengan_editor() {
    static const QStringList pages = {"f_data_barang", "f_data_pelanggan", "f_data_member",
                                      "f_data_cabang", "f_data_supplier",  "f_data_karyawan",
                                      "f_data_level",  "f_data_kas",       "f_transaksi_pengeluaran",
                                      "f_transaksi_mutasi_kas"};
    return pages;
}

const QStringList &halaman_dengan_form_dokumen() {
    // The sales pages are copied before the other two are appended, so kSalesPages keeps its four
    // entries for the checks that use it.
    static const QStringList pages = QStringList(kSalesPages) << "f_transaksi_pembelian" << "f_transaksi_piutang";
    return pages;
}
