#include "data/posting_rules.h"

#include "base/money.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/page_registry.h"
#include "link/cmd_jaga_dokumen.h"

#include <QDateTime>

namespace {

// The delete word of each posted document's table.
struct KataHapus { const char *table, *target, *word; };
const KataHapus kKataHapus[] = {
    {"tpenjualantoko", "penjualan", "DELETE PENJUALAN_BARANG_ANGSUR#"},
    {"tpenjualanpartai", "penjualan", "DELETE PENJUALAN_BARANG_ANGSUR#"},
    {"tpenjualancabang", "penjualan", "DELETE PENJUALAN_BARANG_ANGSUR#"},
    {"tpenjualanlain", "penjualan", "DELETE PENJUALAN_BARANG_ANGSUR#"},
    {"tpenjualancanvas", "penjualan", "DELETE PENJUALAN_BARANG_ANGSUR#"},
    {"tpiutang", "piutang", "DELETE TRANSAKSI_PIUTANG#"},
    {"tpengeluaran", "pengeluaran", "DELETE PENGELUARAN_OPERASIONAL#"},
    {"tmutasikas", "mutasikas", "DELETE MUTASIKAS_PERUSAHAAN#"},
    {"tpembelian", "pembelian", "DELETE PEMBELIAN_BARANG#"},
};

const QString kDayZero = QStringLiteral("1899-12-30");

// The memory tables whose rows are posted to the server.
const char *const kPostingTables[] = {"tbarang",        "tpelanggan", "tcabang",      "tmember", "tsupplier",
                                      "tkaryawan",      "tsales",     "tsalessupplier", "tgroupsupplier",
                                      "tlevel",         "tkas",       "tbiaya",       "tpengeluaran",
                                      "tmutasikas",     "tpiutang"};

bool is_server_balance(const QString &column) { return is_saldo_server(column); }

bool is_data(const RowField &f) { return f.kind != RowFieldKind::Calculated; }

// The key column of a master table the lists delete from; empty for another table.
QString kunci_baris(const QString &table);

// The columns of a row a guard compares with the stored row, as the row holds them now
// or as its editor opened them (asli): every column but those the server keeps moving
// through documents (a stock or a balance is no sign that the row is another) and the
// password digest, which no request line carries.
QList<QPair<QString, QString>> pembanding(const PostRow &row, bool asli) {
    QList<QPair<QString, QString>> out;
    for (const RowField &f : row.fields)
        if (f.kind != RowFieldKind::Calculated && is_plain_identifier(f.name) && !is_saldo_server(f.name) &&
            f.name.compare("password", Qt::CaseInsensitive) != 0)
            out << qMakePair(f.name, (asli ? f.original : f.value).value_or(QString()));
    return out;
}

// The row cannot be written; what names the field or part at fault.
std::nullopt_t refuse(QString *error, const QString &what) {
    if (error) *error = what;
    return std::nullopt;
}

// A document code placed unquoted after a command word must not end the statement,
// start another argument or break the line.
bool is_command_code(const QString &code) {
    for (const QChar c : code)
        if (c == ';' || c == '#' || c == '~' || c == '\r' || c == '\n' || c == QChar(0)) return false;
    return true;
}

bool blank_code(const QString &text) { return text.trimmed().isEmpty(); }

// An item's barcode left empty is no barcode: NULL, which no text equals, the empty
// one included (the server pads with blanks, so "" equals any run of them).
bool item_barcode(const PostRow &row, const RowField &f) {
    return row.table == "tbarang" && f.name.startsWith("kode_barcode", Qt::CaseInsensitive);
}
QString sql_of(const PostRow &row, const RowField &f) {
    if (!f.value && item_barcode(row, f)) return QStringLiteral("NULL");
    return sql_value(field_value_text(f));
}

QString date_text(const PostRow &row, const QString &name) {
    const int i = row.index(name);
    if (i < 0) return kDayZero;
    RowField f = row.fields[i];
    f.kind = RowFieldKind::Date;
    return field_value_text(f);
}

}  // namespace

int PostRow::index(const QString &name) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString PostRow::text(const QString &name) const {
    const int i = index(name);
    return i < 0 ? QString() : fields[i].value.value_or(QString());
}

void PostRow::set_text(const QString &name, const QString &text) {
    const int i = index(name);
    if (i >= 0) fields[i].value = text;
}

bool is_saldo_server(const QString &column) {
    static const QStringList balances = {"toko", "gudang", "toko_rusak", "gudang_rusak", "hpp",
                                         "saldo", "saldo_piutang", "saldo_tabungan", "point"};
    return balances.contains(column.toLower());
}

QStringList tabel_dokumen() {
    // The posted rows that are documents, and the header tables the forms' save
    // batches write (sale, purchase, payment of either side, giro, savings, leasing).
    QStringList out = {"penjualan", "pembelian", "piutang", "hutang", "giroin", "tabungan", "bayarleasing"};
    for (const KataHapus &w : kKataHapus)
        if (const QString t = post_table_name(QString::fromLatin1(w.table)); is_posting_table(w.table) && !out.contains(t))
            out << t;
    return out;
}

QStringList tabel_master() {
    static const QStringList out = [] {
        QStringList t;
        const QStringList dokumen = tabel_dokumen();
        for (const char *m : kPostingTables)
            if (const QString nama = post_table_name(QString::fromLatin1(m)); !dokumen.contains(nama)) t << nama;
        return t;
    }();
    return out;
}

bool is_posting_table(const QString &table) {
    for (const char *t : kPostingTables)
        if (table == QLatin1String(t)) return true;
    return false;
}

QString post_table_name(const QString &table) {
    // The registry names no table for these three; they are loaded from these.
    if (table == "tbiaya") return "biaya";
    if (table == "tsalessupplier") return "sales_supplier";
    if (table == "tgroupsupplier") return "grouphrgsupplier";
    return view_table_name(table);
}

void apply_item_defaults(PostRow &row) {
    for (const char *isi : {"isi", "isi2", "isi3"}) {
        const int i = row.index(isi);
        if (i >= 0 && Money::parse_or_zero(strip_thousand_separators(row.text(isi))) == Money())
            row.fields[i].value = "1";
    }
    if (row.index("kode_barcode") >= 0 && blank_code(row.text("kode_barcode")))
        row.set_text("kode_barcode", row.text("kode"));
    // A unit without a barcode of its own has none: the till's lookup of an empty input
    // must find no item by it.
    for (const char *b : {"kode_barcode2", "kode_barcode3", "kode_barcode4"})
        if (const int i = row.index(b); i >= 0 && blank_code(row.text(b))) row.fields[i].value.reset();
}

QString field_value_text(const RowField &field) {
    const QString text = field.value.value_or(QString());
    switch (field.kind) {
    case RowFieldKind::Date: {
        QDate d = QDate::fromString(text.left(10), "yyyy-MM-dd");
        return d.isValid() ? d.toString("yyyy-MM-dd") : kDayZero;
    }
    case RowFieldKind::DateTime: {
        QDateTime t = QDateTime::fromString(text, "yyyy-MM-dd hh:mm:ss");
        if (!t.isValid()) t = QDateTime(QDate::fromString(text.left(10), "yyyy-MM-dd"), QTime(0, 0));
        return t.isValid() ? t.toString("yyyy-MM-dd hh:mm:ss") : kDayZero + " 00:00:00";
    }
    default:
        return text;
    }
}

QString nama_field(const PostRow &row) {
    QStringList names;
    for (const RowField &f : row.fields)
        if (is_data(f)) names << f.name;
    return names.join(',');
}

QString value_field(const PostRow &row) {
    QStringList values;
    for (const RowField &f : row.fields)
        if (is_data(f)) values << sql_of(row, f);
    return values.join(',');
}

QStringList insert_opening_documents(const QString &receivable, const QString &savings,
                                     const QString &document_code, const QString &customer_code,
                                     const QString &name, const QString &address,
                                     const PostContext &ctx) {
    QStringList out;
    const QString today = ctx.today.toString("yyyy-MM-dd");
    const Money piutang = parse_typed_amount(receivable).value_or(Money());
    if (piutang != Money()) {
        const QString amount = sql_value(piutang.to_sql());
        out << "insert into penjualan (`kode`,`tanggal`,`pelanggan`,`nama_pelanggan`,"
               "`alamat_pelanggan`,`member`,`keterangan`,`subtotal`,`jumlah`,`jt`,`operator`,"
               "`lunas`,`jenis`,`piutang`)values (" +
                   sql_value(document_code) + "," + sql_value(today) + "," + sql_value(customer_code) +
                   "," + sql_value(name) + "," + sql_value(address) + "," + sql_value("False") + "," +
                   sql_value("PITUANG AWAL PELANGGAN") + "," + amount + "," + amount + "," +
                   sql_value("-1") + "," + sql_value(ctx.user) + "," + sql_value("False") + "," +
                   sql_value("PENJUALAN TOKO") + "," + amount + ")";
    }
    const Money tabungan = parse_typed_amount(savings).value_or(Money());
    if (tabungan != Money())
        out << "insert into tabungan (`kode`,`tanggal`,`jam`,`pelanggan`,`jenis`,`keterangan`,"
               "`jumlah`)values (" +
                   sql_value("TAP-" + customer_code) + "," + sql_value(today) + "," +
                   sql_value(ctx.now.toString("hh:mm:ss")) + "," + sql_value(customer_code) + "," +
                   sql_value("DEBET") + "," + sql_value("Tabungan Awal Pelanggan") + "," +
                   sql_value(tabungan.to_sql()) + ") ";
    return out;
}

namespace {

std::optional<QStringList> opening_documents(const PostRow &row, const PostContext &ctx,
                                             QString *error) {
    QStringList out;
    if (!row.inserting) return out;
    const QString today = ctx.today.toString("yyyy-MM-dd");
    if (row.table == "tsupplier") {
        const auto saldo = parse_typed_amount(row.text("saldo_piutang"));
        if (!saldo) return refuse(error, "saldo_piutang");
        if (*saldo > Money()) {
            const QString amount = sql_value(saldo->to_sql());
            const QString kode = row.text("kode");
            out << "insert into pembelian (`kode`,`tanggal`,`supplier`,`jumlah`,`jt`,`operator`,"
                   "`lunas`,`receive`,`hutang`) values (" +
                       sql_value("has" + kode) + "," + sql_value(today) + "," + sql_value(kode) + "," +
                       amount + "," + sql_value("-1") + "," + sql_value(ctx.user) + "," +
                       sql_value("False") + "," + sql_value("True") + "," + amount + ") ";
        }
    } else if (row.table == "tpelanggan") {
        for (const char *f : {"saldo_piutang", "saldo_tabungan"})
            if (!parse_typed_amount(row.text(f))) return refuse(error, f);
        const QString kode = row.text("kode");
        out << insert_opening_documents(row.text("saldo_piutang"), row.text("saldo_tabungan"),
                                        "pap" + kode, kode, row.text("nama"), row.text("alamat"), ctx);
    } else if (row.table == "tcabang") {
        const auto saldo = parse_typed_amount(row.text("saldo_piutang"));
        if (!saldo) return refuse(error, "saldo_piutang");
        if (*saldo != Money()) {
            const QString amount = sql_value(saldo->to_sql());
            const QString kode = row.text("kode");
            out << "insert into penjualan (`kode`,`tanggal`,`pelanggan`,`nama_pelanggan`,"
                   "`alamat_pelanggan`,`member`,`keterangan`,`subtotal`,`jumlah`,`jt`,`operator`,"
                   "`lunas`,`jenis`,`piutang`) values (" +
                       sql_value("pac" + kode) + "," + sql_value(today) + "," + sql_value(kode) + "," +
                       sql_value(row.text("nama")) + "," + sql_value(row.text("alamat")) + "," +
                       sql_value("False") + "," + sql_value("PITUANG AWAL CABANG") + "," + amount + "," +
                       amount + "," + sql_value("-1") + "," + sql_value(ctx.user) + "," +
                       sql_value("False") + "," + sql_value("PENJUALAN CABANG") + "," + amount + ")";
        }
    }
    return out;
}

// The generic write of a row. A new row is written whole; a new master row only under
// a key nobody holds yet, so that an add never writes over a row another workstation
// stored under that key first. An edit writes only the columns that changed, and of a
// master row only while the stored row is still as its editor opened it.
std::optional<QStringList> generic_statement(const PostRow &row, QString *error) {
    const QString table = post_table_name(row.table);
    if (table.isEmpty()) return refuse(error, "table");
    for (const RowField &f : row.fields)
        if (is_data(f) && !is_plain_identifier(f.name)) return refuse(error, f.name);
    const bool master = tabel_master().contains(table);
    if (row.inserting) {
        // The employee editor shows a few of the columns: a new employee leaves the
        // others to the table's defaults (its quantity right among them), not empty.
        PostRow given = row;
        if (table == "karyawan") given.fields.removeIf([](const RowField &f) { return !f.value; });
        return QStringList{(master ? "insert into " : "replace into ") + table + " (" + nama_field(given) +
                           ")values(" + value_field(given) + ")"};
    }

    if (std::none_of(row.fields.cbegin(), row.fields.cend(), is_data)) return refuse(error, "fields");
    // A master row the guard found as its editor opened it is changed in place, by an
    // UPDATE of the columns that changed: an edit is the table's edit, never an insert,
    // and needs no insert right. A row whose code was changed is the same row under its
    // new code: moved, not copied, so the old code is gone (an employee is listed and logs
    // in once) and the balances the server keeps stay with it. A code another row holds is
    // refused by the key, never merged over that row.
    if (const QString kunci = master ? kunci_baris(table) : QString(); !kunci.isEmpty()) {
        const int k = row.index(kunci);
        if (k < 0) return refuse(error, kunci);
        const QString kunci_lama = row.fields[k].original.value_or(QString());
        const QString kunci_baru = row.fields[k].value.value_or(QString());
        QStringList sets;
        for (const RowField &f : row.fields)
            if (is_data(f) && f.value != f.original) sets << f.name + "=" + sql_of(row, f);
        // Saved again unchanged: the guard's check is the whole save.
        if (sets.isEmpty()) sets << kunci + "=" + kunci;
        QStringList out{perintah_cek_ubah_baris(table, kunci_lama, pembanding(row, true)),
                        "update " + table + " set " + sets.join(',') + " where " + kunci + "=" + sql_value(kunci_lama)};
        // The employees of a level go with it: a level left behind them is no level.
        if (table == "level" && kunci_baru != kunci_lama) out << perintah_level_ikut(kunci_baru, kunci_lama);
        return out;
    }

    QStringList columns, values, updates;
    for (const RowField &f : row.fields) {
        if (!is_data(f)) continue;
        const bool changed = f.value != f.original;
        if (!changed && is_server_balance(f.name)) continue;
        columns << f.name;
        values << sql_of(row, f);
        if (changed) updates << f.name + "=values(" + f.name + ")";
    }
    if (columns.isEmpty()) return refuse(error, "fields");
    if (updates.isEmpty()) updates << columns.first() + "=" + columns.first();
    return QStringList{"insert into " + table + " (" + columns.join(',') + ")values(" + values.join(',') +
                       ") on duplicate key update " + updates.join(',')};
}

}  // namespace

std::optional<PostRequest> build_post_request(const PostRow &source, const PostContext &ctx, QString *error) {
    if (!is_posting_table(source.table)) return refuse(error, "table");
    PostRow row = source;
    if (row.table == "tbarang") apply_item_defaults(row);

    const QString kode = row.text("kode");
    const bool editing = !row.inserting;
    if (row.table == "tpengeluaran" || row.table == "tmutasikas") {
        if (editing && !is_command_code(kode)) return refuse(error, "kode");
        const bool expense = row.table == "tpengeluaran";
        const auto amount = parse_typed_amount(row.text(expense ? "jumlah" : "rupiah"));
        if (!amount) return refuse(error, expense ? "jumlah" : "rupiah");
        const QString tanggal = date_text(row, "tanggal");
        const QString ket = sql_value(strip_quotes(row.text("keterangan")));
        const QString jumlah = sql_value(amount->to_sql());
        QStringList s;
        QString names;
        // Written by a plain insert: an edit has taken the stored one back first, and a new
        // document whose code is stored already (a save sent again under another mark) is
        // refused by the key, its cash moved once.
        // An edit is written over the stored document only while it still holds what
        // this row held when its edit began: not over another workstation's edit or
        // delete made since.
        if (editing) {
            static const char *const shown[2][5] = {{"tanggal", "debet", "kredit", "keterangan", "rupiah"},
                                                    {"tanggal", "kd_biaya", "keterangan", "kode_kas", "jumlah"}};
            QList<QPair<QString, QString>> held;
            for (const char *column : shown[expense ? 1 : 0])
                if (const int i = row.index(column); i >= 0)
                    held << qMakePair(QString::fromLatin1(column), row.fields[i].original.value_or(QString()));
            s << perintah_cek_isi_dokumen(expense ? "pengeluaran" : "mutasikas", kode, held);
        }
        if (expense) {
            if (editing) s << "DELETE PENGELUARAN_OPERASIONAL#" + kode;
            s << "insert into pengeluaran(kode,tanggal,kd_biaya,kode_kas,jumlah,operator,keterangan) values (" +
                     sql_value(kode) + "," + sql_value(tanggal) + "," + sql_value(row.text("kd_biaya")) + "," +
                     sql_value(row.text("kode_kas")) + "," + jumlah + "," + sql_value(ctx.user) + "," + ket + ")";
            s << "update kas set saldo=saldo - " + amount->to_sql() + " where kode=" + sql_value(row.text("kode_kas"));
            names = "pengeluaran;kas;request";
            if (editing) names.prepend("cek;ope;");
        } else {
            if (editing) s << "DELETE MUTASIKAS_PERUSAHAAN#" + kode;
            s << "insert into mutasikas(kode,tanggal,debet,kredit,rupiah,keterangan,operator) values (" +
                     sql_value(kode) + "," + sql_value(tanggal) + "," + sql_value(row.text("debet")) + "," +
                     sql_value(row.text("kredit")) + "," + jumlah + "," + ket + "," + sql_value(ctx.user) + ")";
            s << "update kas set saldo=saldo - " + amount->to_sql() + " where kode=" + sql_value(row.text("kredit"));
            s << "update kas set saldo=saldo + " + amount->to_sql() + " where kode=" + sql_value(row.text("debet"));
            names = "mutasikas;kas;kas2;request";
            if (editing) names.prepend("cek;ope;");
        }
        s << "delete from request where kode=" + sql_value(kode);
        return PostRequest{s, names};
    }

    const auto opening = opening_documents(row, ctx, error);
    if (!opening) return std::nullopt;
    const auto statement = generic_statement(row, error);
    if (!statement) return std::nullopt;
    // The row first: an add refused because its code is taken is refused by the row's
    // own key, before its opening documents.
    QStringList s = *statement;
    s << *opening;
    return PostRequest{s, QString()};
}

namespace {

// The master tables the lists delete from, and their key.
struct BarisMaster { const char *table, *target, *key; };
const BarisMaster kBarisMaster[] = {
    {"tbarang", "barang", "kode"},       {"tpelanggan", "pelanggan", "kode"},
    {"tcabang", "cabang", "kode"},       {"tmember", "member", "id_kartu"},
    {"tsupplier", "supplier", "kode"},   {"tkaryawan", "karyawan", "kode"},
    {"tlevel", "level", "kode"},         {"tsales", "sales", "kode"},
    {"tkas", "kas", "kode"},             {"tbiaya", "biaya", "kode"},
};

// What the list shows of the row, for the delete's guard.
QString guard_of_shown(const PostRow &row, const char *table, const char *key) {
    return perintah_cek_hapus_baris(QString::fromLatin1(table), row.text(key), pembanding(row, false));
}

QString kunci_baris(const QString &table) {
    for (const BarisMaster &b : kBarisMaster)
        if (table == QLatin1String(b.target)) return QString::fromLatin1(b.key);
    return {};
}

}  // namespace

QString kolom_kunci(const QString &memtable) {
    for (const BarisMaster &b : kBarisMaster)
        if (memtable == QLatin1String(b.table)) return QString::fromLatin1(b.key);
    return {};
}

DeleteRequest build_delete_request(const PostRow &row) {
    for (const BarisMaster &p : kBarisMaster) {
        if (row.table == p.table) {
            const QString del = QString("delete from ") + p.target + " where " + p.key + "=" + sql_value(row.text(p.key));
            return {DeleteRule::Statement, guard_of_shown(row, p.target, p.key) + ";" + del, del};
        }
    }

    for (const KataHapus &w : kKataHapus)
        if (row.table == w.table) {
            const QString kode = row.text("kode");
            if (!is_command_code(kode)) return {DeleteRule::BadValue, {}};
            return {DeleteRule::Statement, guard_of_shown(row, w.target, "kode") + ";" + w.word + kode, w.word + kode};
        }
    return {DeleteRule::NoRule, {}};
}

bool is_list_delete(const QString &statements) {
    return statements.trimmed().startsWith(jaga_dokumen_words::cek_hapus_baris);
}
