#include "link/cmd_codes.h"

#include "base/number_format.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "link/command_registry.h"
#include "link/numbering.h"
#include "link/request_line.h"
#include "link/statement_reader.h"


namespace {

// All item columns, for the sales screens.
const QString kolom_barang_lengkap =
    "kode,nama,kategori,golongan,subgolongan1,subgolongan2,satuanbeli,satuan,satuan2,satuan3,satuan4,"
    "isi,isi2,isi3,isi4,elektrik,sn,master,tr_saldo,nol_price,nol_price_diskon,toko,gudang,hpp,"
    "harga_toko,harga_toko2,harga_toko3,harga_toko4,harga_partai,harga_partai2,harga_partai3,"
    "harga_partai4,harga_cabang,harga_cabang2,harga_cabang3,harga_cabang4,diskon,point,point_m,jenis,"
    "sinkron,stokmin,jenis_point,point_k1,point_k2,gambar,harga_karyawan,harga_member,ukuran,"
    "kode_barcode,kode_barcode2,kode_barcode3,kode_barcode4,gambar2,margin_toko,margin_toko2,"
    "margin_toko3,margin_toko4,margin_partai,margin_partai2,margin_partai3,margin_partai4,margin_cabang,"
    "margin_cabang2,margin_cabang3,margin_cabang4,stokmax,warningstok,supplier,pajak,diskon2,"
    "tgl_terakhir,tampil,diskon_beli,warna,sudah_ppn,nilaippn,expired,ket,ada_expired_date,paket,"
    "diskon_toko,diskon_partai,diskon_cabang,komisi_spg,lokasi,merk,cek,tipe_disc_member,"
    "jum_diskon_member,jum_komisi_sales,harga_terakhir,keterangan_foto,nama2,nama3,nama4,toko_rusak,"
    "gudang_rusak,stokmin_gudang,stokmax_gudang,sisa_average,harga_lain,harga_lain2,harga_lain3,"
    "margin_lain,margin_lain2,margin_lain3,margin_lain4,harga_lain4,diskon_lain,stok_by_ukuran_warna";

// The columns the purchase screens show; the warehouse stock last, for the item search
// panel's stock column (readers take the columns by name).
const QString kolom_barang_ringkas =
    "nama,satuan,toko,hpp,harga_toko,margin_toko,harga_partai,margin_partai,harga_cabang,"
    "margin_cabang,diskon_beli,kode,isi,expired,stok_by_ukuran_warna,nama2,nama3,nama4,satuan2,"
    "satuan3,satuan4,isi2,isi3,isi4,kode_barcode,gudang";

bool run_query(CodeWordIo &io, const QString &sql, DbResult &out, QString *error) {
    if (io.db.query(sql, out)) return true;
    if (error) *error = io.db.error_text();
    return false;
}

void log_line(CodeWordIo &io, int kind, int direction, const QString &text) {
    if (io.log) io.log(kind, direction, text);
}

void send(CodeWordIo &io, const QString &content) {
    if (io.reply) io.reply(content);
}

// The error MySQL gives for a column it does not know: a name that fails the
// check is refused as the database would have refused it, without ever reaching
// a statement.
QString unknown_column(const QString &name) {
    return "Unknown column '" + name + "' in 'field list'";
}

}  // namespace

const QString &item_columns_full() { return kolom_barang_lengkap; }
const QString &item_columns_purchase() { return kolom_barang_ringkas; }

namespace code_words {
const QStringList &new_code_words() {
    static const QStringList words = {kKodePenjualanBaru,    kKodePembelianBaru,   kKodeKoreksiBaru,
                                      kKodeBayarPiutangBaru, kKodeBayarHutangBaru, kKodePengeluaranBaru,
                                      kKodeMutasiKasBaru,    kKodeMutasikasBaru};
    return words;
}
}  // namespace code_words

QString text_after_word(const QString &statement, const QString &word) {
    qsizetype start = 0;
    while (start < statement.size() && statement[start].isSpace()) ++start;
    if (statement.mid(start, word.size()).compare(word, Qt::CaseInsensitive) != 0) return {};
    return statement.mid(start + word.size());
}

bool run_new_code_word(CodeWordIo &io, const QString &word, QString *error) {
    using namespace code_words;
    const QString w = word.trimmed().toUpper();
    IssuedCode issued;
    if (w == kKodePenjualanBaru)
        issued = next_sales_invoice_code(io.db, io.addressee);
    else if (w == kKodePembelianBaru)
        issued = next_purchase_code(io.db);
    else if (w == kKodeKoreksiBaru)
        issued = next_stock_correction_code(io.db);
    else if (w == kKodeBayarPiutangBaru)
        issued = next_payment_code(io.db, "piutang");
    else if (w == kKodeBayarHutangBaru)
        issued = next_payment_code(io.db, "hutang");
    else if (w == kKodePengeluaranBaru)
        issued = next_document_code(io.db, "pengeluaran", "kd_pengeluaran");
    else if (w == kKodeMutasiKasBaru || w == kKodeMutasikasBaru)
        issued = next_document_code(io.db, "mutasikas", "kd_mutasi_kas");
    else
        issued.error = "Bukan kata perintah kode baru: " + word;
    if (!issued.ok()) {
        if (error) *error = issued.error;
        return false;
    }
    send(io, reply::custom_ok + issued.code);
    // The expense and cash-transfer words answer through the reply alone.
    if (w != kKodePengeluaranBaru && w != kKodeMutasiKasBaru && w != kKodeMutasikasBaru) {
        io.laporan_sql += "1";
        io.sql_result += issued.code;
    }
    return true;
}

bool run_login_check_word(CodeWordIo &io, const QString &statement, QString *error) {
    const QString args = text_after_word(statement, code_words::kVerifikasiLoginUser);
    const QString employee = text_between_markers({}, "#u#", args);
    const QString password = args.contains("#u#") ? text_between_markers("#u#", {}, args) : QString();
    const QString who = "select kode from karyawan where kode=" + sql_value(employee);
    // The digest stays out of the log.
    log_line(io, 2, 1, who);
    DbResult r;
    if (!run_query(io, who + " and Password=" + sql_value(password_digest(password)), r, error)) return false;
    const QString answer = (r.rows.empty() ? reply::verifikasi_gagal : reply::verifikasi_sukses) + employee;
    send(io, answer);
    io.laporan_sql += "1";
    io.sql_result += answer;
    return true;
}

bool run_right_query_word(CodeWordIo &io, const QString &statement, QString *error) {
    const QString args = text_after_word(statement, code_words::kOtorisasiUser);
    const QString employee = text_between_markers({}, "#k#", args);
    const QString asked = args.contains("#k#") ? text_between_markers("#k#", {}, args) : QString();

    // The right column goes into a statement: it must name a column of `level`.
    std::optional<QStringList> own_columns;
    std::optional<QStringList> &columns = io.level_columns ? *io.level_columns : own_columns;
    if (!columns) {
        DbResult r;
        if (!run_query(io, "show columns from level", r, error)) return false;
        QStringList names;
        for (size_t i = 0; i < r.rows.size(); ++i) names << r.text(i, 0).toLower();
        columns = names;
    }
    const QString column = asked.trimmed();
    if (!is_plain_identifier(column) || !columns->contains(column.toLower())) {
        if (error) *error = unknown_column(asked);
        return false;
    }

    DbResult r;
    if (!run_query(io, "select level from karyawan where kode=" + sql_value(employee), r, error)) return false;
    QString value;
    if (r.rows.empty()) {
        value = "0";  // a user the server does not know; asking never creates one
    } else if (const QString level = r.text(0, 0); level.isEmpty()) {
        value = "False";
    } else {
        DbResult right;
        if (!run_query(io, "select " + column + " from level where kode=" + sql_value(level), right, error))
            return false;
        value = right.text(0, 0);
        if (value.isEmpty()) value = "False";
    }
    if (io.index != io.last_index) {
        io.laporan_sql += "1;";
        io.sql_result += value + reply::value_separator;
    } else {
        io.laporan_sql += "1";
        io.sql_result += value;
    }
    return true;
}

bool run_invoice_check_word(CodeWordIo &io, const QString &statement, QString *error) {
    const QString invoice = text_after_word(statement, code_words::kCekNomorFaktur);
    DbResult r;
    if (!run_query(io, "select kode from penjualan where kode=" + sql_value(invoice), r, error)) return false;
    const QString answer = r.rows.empty() ? reply::belum_ada : reply::sudah_ada;
    send(io, reply::custom_ok + answer);
    io.laporan_sql += "1";
    io.sql_result += answer;
    return true;
}

bool run_server_format_word(CodeWordIo &io, QString *error) {
    const ServerFormats &f = io.formats;
    const QString thousands = f.decimal_separator == "."   ? QString(",")
                              : f.decimal_separator == "," ? QString(".")
                                                           : f.thousand_separator;
    io.sql_result = QStringList{f.short_date, f.long_date, f.decimal_separator, thousands}.join(reply::value_separator);
    DbResult r;
    if (!run_query(io, "select level from karyawan where kode=" + sql_value(io.sender.toUpper()), r, error))
        return false;
    // The cashier right never fails the word: a missing level, an empty value or
    // an error all read as "False".
    if (const auto right = hak_lihat_transaksi_lain(io.db, r.text(0, 0)))
        io.sql_result = io.sql_result.trimmed() + reply::value_separator + *right;
    else
        io.sql_result += reply::value_separator + "False";
    return true;
}

std::optional<QString> hak_lihat_transaksi_lain(Db &db, const QString &level) {
    DbResult right;
    if (db.query("select pilih_penjualan_dikasir from level where kode=" + sql_value(level), right) &&
        !right.rows.empty() && !right.text(0, 0).isEmpty())
        return right.text(0, 0);
    return std::nullopt;
}

namespace {

// Puts the unit's own name (when it has one), unit name, content and prices in the
// columns of the first unit, which are those a sale line is filled from. Stock and
// cost stay as they are: both are counted in the first unit. An item whose unit has
// no name keeps its first unit: there is no unit to sell.
void as_unit(DbResult &rows, int unit) {
    const QString n = QString::number(unit);
    const auto column = [&](const QString &name) { return rows.column(name); };
    const auto filled = [](const DbValue &v) { return !v.value_or(QString()).trimmed().isEmpty(); };
    const int satuan = column("satuan" + n);
    if (satuan < 0) return;
    const int nama = column("nama"), own = column("nama" + n);
    for (auto &row : rows.rows) {
        if (!filled(row[size_t(satuan)])) continue;
        for (const char *c : {"satuan", "isi", "harga_toko", "harga_partai", "harga_cabang", "harga_lain"}) {
            const int to = column(c), from = column(c + n);
            if (to >= 0 && from >= 0) row[size_t(to)] = row[size_t(from)];
        }
        if (nama >= 0 && own >= 0 && filled(row[size_t(own)])) row[size_t(nama)] = row[size_t(own)];
    }
}

}  // namespace

bool run_item_lookup_word(CodeWordIo &io, const QString &statement, QString *error) {
    const bool full = statement.trimmed().startsWith(code_words::kViewTabelBarang, Qt::CaseInsensitive);
    const QString text =
        text_after_word(statement, full ? code_words::kViewTabelBarang : code_words::kViewTabelBaranp);
    const QString &columns = full ? item_columns_full() : item_columns_purchase();
    const QString key = sql_value(text);
    // An empty text (or blanks, which the server pads to it) is no code: only the name
    // try runs, as the search of a list does.
    const bool no_code = text.trimmed().isEmpty();
    // The tries one after another; each statement is written out only when it is
    // logged or run (a scanned item is found by the first or the second).
    const auto try_sql = [&](int i) {
        static const QLatin1String conditions[] = {QLatin1String("kode="), QLatin1String("kode_barcode="),
                                                   QLatin1String("kode_barcode2="), QLatin1String("kode_barcode3=")};
        const QString condition =
            i < 4 ? conditions[i] + key : "nama like " + sql_value("%" + like_escape(text) + "%");
        return "select " + columns + " from barang where " + condition + " order by nama limit 0,50";
    };
    DbResult local;
    DbResult &rows = io.rows ? *io.rows : local;
    // Code and first barcode, the tries that find a scanned item, go in one
    // statement: each row says whether its code is the text; such a row comes first
    // and, when there is one, alone counts, as if the two tries had run one after
    // the other. The code is the key, so at most one row has it.
    const QString both = "select " + columns + ",kode=" + key + " as urutan_coba from barang where kode=" + key +
                         " or kode_barcode=" + key + " order by urutan_coba desc,nama limit 0,50";
    if (!no_code && !run_query(io, both, rows, error)) return false;
    const bool found = !no_code && !rows.rows.empty();
    int tried = no_code ? 4 : 2;
    if (found) {
        const DbValue by_code = rows.rows.front().back();
        tried = by_code == QStringLiteral("1") ? 1 : 2;
        std::erase_if(rows.rows, [&](const std::vector<DbValue> &r) { return r.back() != by_code; });
    }
    if (!no_code) {
        rows.fields.pop_back();
        for (auto &r : rows.rows) r.pop_back();
    }
    int hit = found ? tried - 1 : -1;  // the try that found the rows
    for (int i = 0; i < 5; ++i) {
        if (no_code && i < 4) continue;
        const QString sql = try_sql(i);
        if (full) log_line(io, 2, 0, QString::number(i + 1) + ":" + sql);
        if (i < tried) {
            if (found && i + 1 == tried) break;
            continue;
        }
        if (!run_query(io, sql, rows, error)) return false;
        if (!rows.rows.empty()) {
            hit = i;
            break;
        }
    }
    // The till sells what was scanned: the second and third barcodes are those of the
    // second and third units. The purchase form keeps the first unit.
    if (full && (hit == 2 || hit == 3)) as_unit(rows, hit);
    io.laporan_sql = QString::number(rows.rows.size());
    return true;
}

bool run_column_sums_word(CodeWordIo &io, const QString &statement, QString *error) {
    const QString list = text_after_word(statement, code_words::kKolomReqSqlTerakhir);
    QString last = io.sql_terakhir ? *io.sql_terakhir : QString();
    last = without_word(last, read_statement(last), "SQL_CALC_FOUND_ROWS");
    if (io.sql_terakhir) *io.sql_terakhir = last;

    // The names go into a statement: each must be a column of the last result.
    DbResult shape;
    if (!run_query(io, "select * from (" + last + ") as sql_terakhir limit 0", shape, error)) return false;
    QStringList sums;
    for (const QString &item : list.split(',')) {
        const int col = shape.column(item.trimmed());
        if (col < 0) {
            if (error) *error = unknown_column(item);
            return false;
        }
        // As typed when it is a plain name (the sum's column keeps the name the
        // screen asked for), otherwise the result's own name quoted.
        const QString name = is_plain_identifier(item.trimmed())
                                 ? item.trimmed()
                                 : "`" + QString(shape.fields[size_t(col)].name).replace("`", "``") + "`";
        sums << "sum(" + name + ")";
    }
    DbResult local;
    DbResult &rows = io.rows ? *io.rows : local;
    if (!run_query(io, "select " + sums.join(',') + " from (" + last + ") as sql_terakhir", rows, error))
        return false;
    io.laporan_sql = QString::number(rows.rows.size());
    return true;
}

namespace {

// The request's state as the words of this group see it.
CodeWordIo word_io(ExecContext &ctx) {
    CodeWordIo io{ctx.db,
                  ctx.sender(),
                  ctx.request.addressee,
                  ctx.index,
                  ctx.last_index,
                  ctx.nilai_sql_result(),
                  ctx.nilai_laporan_sql(),
                  [&ctx](const QString &content) { ctx.reply(content); },
                  [&ctx](int kind, int direction, const QString &text) { ctx.log(kind, text, direction); },
                  &ctx.rows,
                  &ctx.sql_terakhir,
                  {},
                  &ctx.request.schema->level_columns};
    const NumberSeparators seps = number_separators();
    io.formats.decimal_separator = seps.decimal;
    io.formats.thousand_separator = seps.thousands;
    return io;
}

void raise(ExecContext &ctx, const QString &error) { throw ExecError(error, ctx.db.connection_lost()); }

CommandHandler statement_word(bool (*run)(CodeWordIo &, const QString &, QString *)) {
    return [run](ExecContext &ctx) {
        CodeWordIo io = word_io(ctx);
        QString error;
        if (!run(io, ctx.statement, &error)) raise(ctx, error);
    };
}

}  // namespace

void register_code_commands(CommandRegistry &r) {
    using namespace code_words;
    bool all = true;
    for (const QString &word : new_code_words())
        all &= r.set_handler(word, [word](ExecContext &ctx) {
            CodeWordIo io = word_io(ctx);
            QString error;
            if (!run_new_code_word(io, word, &error)) raise(ctx, error);
        });
    all &= r.set_handler(kVerifikasiLoginUser, statement_word(&run_login_check_word));
    // The vocabulary lists these words without their "#".
    all &= r.set_handler("SELECT OTORISASI_USER", statement_word(&run_right_query_word));
    all &= r.set_handler("SELECT CEK_NOMOR_FAKTUR", statement_word(&run_invoice_check_word));
    all &= r.set_handler(kDateFormatServerStatus, [](ExecContext &ctx) {
        CodeWordIo io = word_io(ctx);
        QString error;
        if (!run_server_format_word(io, &error)) raise(ctx, error);
    });
    all &= r.set_handler("SELECT VIEW_TABEL_BARANG", statement_word(&run_item_lookup_word));
    all &= r.set_handler("SELECT VIEW_TABEL_BARANP", statement_word(&run_item_lookup_word));
    all &= r.set_handler("SELECT KOLOM_REQ_SQL_TERAKHIR", statement_word(&run_column_sums_word));
    Q_ASSERT(all);
    (void)all;

    // Codes of the placeholders in expense, income and transfer statements.
    r.next_document_code = [](ExecContext &ctx, const QString &table, const QString &column) {
        const IssuedCode c = next_document_code(ctx.db, table, column);
        if (!c.ok()) raise(ctx, c.error);
        return c.code;
    };
}
