/*
 * Server side of the guard words that stand in a sale's request. Each handler cuts its arguments
 * out of the statement, refuses a malformed one as invalid, and then either replies or refuses
 * with a message for the person. The checks read their rows with "for update", so what they
 * compared cannot change before the transaction ends. The stock words work as a pair through
 * ctx.request.stok_sebelum: the first records the stock, and the second compares against that
 * record later in the same request. The perintah_ functions build the statements these handlers
 * parse, so both sides must keep the same order of parts.
 */
#include "link/cmd_jaga_penjualan.h"

#include "base/db.h"
#include "base/sql_quote.h"
#include "link/command_registry.h"
#include "link/point_member.h"
#include "link/posting.h"
#include "link/request_line.h"

#include <QCryptographicHash>

namespace {

// The rows of one select as text lines, NULL told from an empty text.
QStringList rows_as_text(const DbResult &r) {
    // Each field becomes its name, then "=" and the value or a bare "#" for NULL, closed by 0x1f.
    // An empty text gives "nama=" and a NULL gives "nama#", so a change from one to the other also
    // changes the mark built from these lines.
    QStringList out;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        QString line;
        for (size_t c = 0; c < r.fields.size(); ++c) {
            const DbValue &v = r.rows[i][c];
            line += r.fields[c].name + (v ? "=" + *v : QStringLiteral("#")) + QChar(0x1f);
        }
        out << line;
    }
    return out;
}

// A failed query throws instead of returning an empty result, because callers read no rows as "not
// stored" or "moves no stock". The exception also carries whether the connection was lost.
DbResult fetch(Db &db, const QString &sql) {
    DbResult r;
    if (!db.query(sql, r)) throw ExecError(db.error_text(), db.connection_lost());
    return r;
}

// Takes the first n "#"-separated parts off the argument; the rest is the code, as
// codes are written (a code is the rest of a word's statement).
QStringList parts_of(const QString &statement, const QString &word, int n) {
    // The word is cut off by its length, so the caller must pass the same word the statement
    // starts with. With n = 1, "ab12#4131" gives "ab12" and "4131"; with n = 0 the whole rest is
    // the single part. Fewer than n separators give an empty list, which callers detect by its
    // size.
    QString rest = statement.trimmed().mid(word.size()).trimmed();
    QStringList parts;
    for (int i = 0; i < n; ++i) {
        const qsizetype hash = rest.indexOf('#');
        if (hash < 0) return {};
        parts << rest.left(hash);
        rest = rest.mid(hash + 1);
    }
    parts << rest;
    return parts;
}

// Codes travel as hex: whatever a code holds (";", "~", quotes) cannot split or
// change the statement. Anything but hex digits reads as no code.
QString as_hex(const QString &text) { return QString::fromLatin1(text.toUtf8().toHex()); }
// Only lower-case digits pass, which is what as_hex writes. The check is needed because
// QByteArray::fromHex skips characters it does not know and would quietly yield another code.
// "4131" reads as "A1" and "413" as no value, while an empty text is a valid empty code.
std::optional<QString> from_hex(const QString &hex) {
    for (const QChar c : hex)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    if (hex.size() % 2 != 0) return std::nullopt;
    return QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
}

bool starts_with_word(const QString &statement, const QString &word) {
    return statement.trimmed().startsWith(word, Qt::CaseInsensitive);
}

// For refusals the person should read: the message is logged and sent behind the sql_error prefix.
// Malformed statements go straight to ctx.refuse with sql_invalid instead.
void refuse(ExecContext &ctx, const QString &message) {
    ctx.log(2, message);
    ctx.refuse(reply::sql_error + message);
}

// Reads without a lock, since it only hands out the mark. The comparison that counts is made
// later, under lock, by cek_versi_word.
void versi_word(ExecContext &ctx) {
    const std::optional<QString> code = from_hex(parts_of(ctx.statement, jaga_words::versi_penjualan, 0).value(0));
    if (!code) return ctx.refuse(reply::sql_invalid);
    ctx.reply(reply::custom_ok + versi_penjualan(ctx.db, *code, false));
}

// An empty mark is refused as malformed, because versi_penjualan answers empty for a sale that is
// not stored. That case is tested before the comparison, so a deleted sale gets its own message
// and not the one for a changed sale.
void cek_versi_word(ExecContext &ctx) {
    const QStringList p = parts_of(ctx.statement, jaga_words::cek_versi_penjualan, 1);
    const std::optional<QString> code = p.size() == 2 ? from_hex(p[1]) : std::nullopt;
    if (!code || p[0].isEmpty()) return ctx.refuse(reply::sql_invalid);
    const QString now = versi_penjualan(ctx.db, *code, true);
    if (now.isEmpty()) return refuse(ctx, pesan_penjualan_dihapus(*code));
    if (now != p[0]) return refuse(ctx, pesan_penjualan_diubah(*code));
    ctx.reply_by_rule(reply::insert_ok);
}

// The table name goes into the SQL unquoted, so it must be one of the three names listed here
// before the query is built.
void cek_batas_word(ExecContext &ctx) {
    const QStringList p = parts_of(ctx.statement, jaga_words::cek_batas_piutang, 2);
    const std::optional<Money> amount = p.size() == 3 ? Money::parse(p[1]) : std::nullopt;
    const std::optional<QString> code = p.size() == 3 ? from_hex(p[2]) : std::nullopt;
    const QString table = p.value(0).toLower();
    if (!amount || !code || (table != "pelanggan" && table != "member" && table != "cabang"))
        return ctx.refuse(reply::sql_invalid);
    // The buyer's row stays locked to the commit: a second credit sale to the same
    // buyer reads the balance this one leaves.
    const QString key = table == "member" ? "id_kartu" : "kode";
    const DbResult r = fetch(ctx.db, "select max_piutang,saldo_piutang from " + table + " where " + key + "=" +
                                         sql_value(*code) + " limit 0,1 for update");
    // A limit of 0 means no limit. Reaching the limit exactly is allowed: with limit 1000 and
    // balance 800, a sale of 200 passes and one of 201 is refused.
    const Money limit = Money::parse_or_zero(r.text(0, 0));
    const Money balance = Money::parse_or_zero(r.text(0, 1));
    if (limit.units() != 0 && limit < balance + *amount) return refuse(ctx, pesan_batas_piutang(table));
    ctx.reply_by_rule(reply::insert_ok);
}

// ---- stock ---------------------------------------------------------------------------

QString kunci_ambil(const AmbilStok &a) {
    // Identifies a stock row by item, column and, where given, size and colour. Quantity and name
    // are left out, so the takings of the earlier lock and of the later check find each other even
    // when the quantity was edited.
    QStringList k{a.kode_barang, a.kolom};
    if (a.ukuran_warna) k << a.ukuran_warna->first << a.ukuran_warna->second;
    return k.join(QChar(0x1f));
}

// One entry per taking, joined by "#", with its fields joined by ":". Item A1 named B taken from
// the shop reads "toko:qty:4131:42"; size and colour add two more hex fields. Hex keeps both
// separators out of the free texts.
QString teks_ambil(const std::vector<AmbilStok> &ambil) {
    QStringList out;
    for (const AmbilStok &a : ambil) {
        QStringList f{a.kolom, a.qty.to_sql(), as_hex(a.kode_barang), as_hex(a.nama)};
        if (a.ukuran_warna) f << as_hex(a.ukuran_warna->first) << as_hex(a.ukuran_warna->second);
        out << f.join(':');
    }
    return out.join('#');
}

// Reverses teks_ambil, and one bad entry rejects the whole list. An empty list is rejected too,
// since splitting an empty text still gives one entry with a single field.
std::optional<std::vector<AmbilStok>> baca_ambil(const QString &statement, const QString &word) {
    const QString rest = statement.trimmed().mid(word.size()).trimmed();
    std::vector<AmbilStok> out;
    for (const QString &entry : rest.split('#')) {
        const QStringList f = entry.split(':');
        if (f.size() != 4 && f.size() != 6) return std::nullopt;
        AmbilStok a;
        a.kolom = f[0];
        // The queries in stok_terkunci read any column other than "gudang" as "toko", so an
        // unknown name has to stop here.
        if (a.kolom != "toko" && a.kolom != "gudang") return std::nullopt;
        const std::optional<Money> qty = Money::parse(f[1]);
        const std::optional<QString> kode = from_hex(f[2]), nama = from_hex(f[3]);
        if (!qty || !kode || !nama) return std::nullopt;
        a.qty = *qty;
        a.kode_barang = *kode;
        a.nama = *nama;
        if (f.size() == 6) {
            const std::optional<QString> ukuran = from_hex(f[4]), warna = from_hex(f[5]);
            if (!ukuran || !warna) return std::nullopt;
            a.ukuran_warna = std::pair{*ukuran, *warna};
        }
        out.push_back(std::move(a));
    }
    return out;
}

// The stock of each taking's row as stored now, locked to the commit: by the taking's
// place in the list. A row that moves no stock (no such item, or not goods) is absent;
// of several rows of one size and colour, the lowest counts.
std::map<size_t, Money> stok_terkunci(Db &db, const std::vector<AmbilStok> &ambil) {
    // Takings with a size and colour are read from another table, so they are gathered apart. Each
    // list becomes one derived table whose n is the taking's index, letting a single query lock
    // the rows and tell which taking each belongs to.
    QStringList barang, ukuran;
    for (size_t i = 0; i < ambil.size(); ++i) {
        const AmbilStok &a = ambil[i];
        const QString n = QString::number(i);
        if (a.ukuran_warna)
            ukuran << "select " + n + " as n," + sql_value(a.kode_barang) + " as k," + sql_value(a.ukuran_warna->first) +
                          " as u," + sql_value(a.ukuran_warna->second) + " as w," + sql_value(a.kolom) + " as c";
        else
            barang << "select " + n + " as n," + sql_value(a.kode_barang) + " as k," + sql_value(a.kolom) + " as c";
    }
    std::map<size_t, Money> stok;
    const auto baca = [&](const QString &sql) {
        const DbResult r = fetch(db, sql);
        for (size_t i = 0; i < r.rows.size(); ++i) {
            const size_t n = size_t(r.text(i, 0).toULongLong());
            const Money m = Money::parse_or_zero(r.text(i, 1));
            // emplace leaves an existing entry alone, so a second row for the same taking only
            // replaces it when lower: rows of 5 and 3 give 3.
            const auto [at, baru] = stok.emplace(n, m);
            if (!baru && m < at->second) at->second = m;
        }
    };
    // The item rows in the order of their codes, as every till takes them.
    if (!barang.isEmpty())
        baca("select x.n,if(x.c='gudang',b.gudang,b.toko) from barang b join (" + barang.join(" union all ") +
             ") x on b.kode=x.k where b.jenis=" + sql_value("BARANG") + " order by b.kode for update");
    // Read after the item rows, so two requests touching both tables lock them in the same order
    // instead of each waiting for what the other holds.
    if (!ukuran.isEmpty())
        baca("select x.n,if(x.c='gudang',s.gudang,s.toko) from stok_per_ukuran_warna s join (" +
             ukuran.join(" union all ") + ") x on s.kode_barang=x.k and s.ukuran=x.u and s.warna=x.w for update");
    return stok;
}

// Must run before the stored sale is taken back, as the recorded stock is the floor cek_stok_word
// later allows. emplace keeps the first value recorded for a row, so a repeat after the stock has
// moved does not overwrite it.
void kunci_stok_word(ExecContext &ctx) {
    const std::optional<std::vector<AmbilStok>> ambil = baca_ambil(ctx.statement, jaga_words::kunci_stok);
    if (!ambil) return ctx.refuse(reply::sql_invalid);
    for (const auto &[i, stok] : stok_terkunci(ctx.db, *ambil))
        ctx.request.stok_sebelum.emplace(kunci_ambil((*ambil)[i]), stok);
    ctx.reply_by_rule(reply::insert_ok);
}

// Must run before the new sale's stock is written off, since it subtracts the quantity itself.
// Takings whose row is absent from stok_terkunci are not checked.
void cek_stok_word(ExecContext &ctx) {
    const std::optional<std::vector<AmbilStok>> ambil = baca_ambil(ctx.statement, jaga_words::cek_stok);
    if (!ambil) return ctx.refuse(reply::sql_invalid);
    for (const auto &[i, stok] : stok_terkunci(ctx.db, *ambil)) {
        const AmbilStok &a = (*ambil)[i];
        const Money sesudah = stok - a.qty;
        // A reopened sale counts what its taking back gave: only what it takes beyond
        // that must be there. A row already below 0 may stay where it was.
        const auto sebelum = ctx.request.stok_sebelum.find(kunci_ambil(a));
        // Say a row stood at -2 and taking the sale back raised it to 1. Selling 3 again ends at
        // -2 and passes; selling 4 ends at -3, below both 0 and the recorded -2, and is refused.
        // Without a record the present stock is the floor, so any positive quantity that ends
        // below 0 is refused.
        const Money batas = sebelum == ctx.request.stok_sebelum.end() ? stok : sebelum->second;
        if (sesudah < Money() && sesudah < batas) return refuse(ctx, pesan_stok_kurang(a.nama, a.kolom));
    }
    ctx.reply_by_rule(reply::insert_ok);
}

// ---- member points -----------------------------------------------------------------------

void point_member_word(ExecContext &ctx) {
    // Five parts are split off and the sixth is the sale's code. With too few separators the list
    // is empty, each value stays unset and the date is invalid, so the one test below catches it.
    const QStringList p = parts_of(ctx.statement, jaga_words::point_member, 5);
    const std::optional<Money> jumlah = p.size() == 6 ? Money::parse(p[0]) : std::nullopt;
    const std::optional<Money> point_barang = p.size() == 6 ? Money::parse(p[1]) : std::nullopt;
    const QDate tanggal = QDate::fromString(p.value(2), "yyyy-MM-dd");
    const std::optional<QString> kartu = p.size() == 6 ? from_hex(p[3]) : std::nullopt;
    const std::optional<QString> jenis = p.size() == 6 ? from_hex(p[4]) : std::nullopt;
    const std::optional<QString> kode = p.size() == 6 ? from_hex(p[5]) : std::nullopt;
    if (!jumlah || !point_barang || !tanggal.isValid() || !kartu || !jenis || !kode)
        return ctx.refuse(reply::sql_invalid);
    const QString q_kartu = sql_value(*kartu);
    // The member's row stays locked to the commit: a second sale to the card counts
    // from the remainder this one leaves.
    const DbResult member = fetch(ctx.db, "select sisa from member where id_kartu=" + q_kartu + " limit 0,1 for update");
    const DbResult aturan = fetch(ctx.db, "select * from set_point_member limit 0,1");
    // Without a stored rule row, set stays empty and is handed to hitung_point that way.
    std::optional<SetPointMember> set;
    if (!aturan.empty()) set = baca_set_point_member([&](const QString &c) { return aturan.text(0, c); });
    const HasilPointMember h = hitung_point(set, Money::parse_or_zero(member.text(0, 0)), *jumlah);
    // Points from the amount and points from the items are summed first. Only a positive total is
    // added to the member, but the sale and the history receive the total whatever its sign.
    const Money point = h.point + *point_barang;
    if (point > Money())
        ctx.exec_held("update member set point=point+" + sql_value(point.to_sql()) + " where id_kartu=" + q_kartu);
    if (h.sisa)
        ctx.exec_held("update member set sisa=" + sql_value(h.sisa->to_sql()) + " where id_kartu=" + q_kartu);
    // This changes a column of the sale's own row, which versi_penjualan digests, so a mark read
    // before a new value is written here no longer matches.
    ctx.exec_held("update penjualan set point_penjualan=" + sql_value(point.to_sql()) + " where kode=" + sql_value(*kode));
    // The insert names no columns, so the order of values must follow the table's. A total of 5
    // puts 5 in the fifth value and 0 in the sixth; a total of -5 puts 0 in the fifth and -5 in
    // the sixth.
    ctx.exec_held("insert into historipoint values (" +
                  QStringList{q_kartu, sql_value(tanggal.toString("yyyy-MM-dd")), sql_value(*jenis), sql_value(*kode),
                              sql_value(point > Money() ? point.to_sql() : QString("0")),
                              sql_value(point > Money() ? QString("0") : point.to_sql())}
                      .join(',') +
                  ")");
    ctx.reply_by_rule(reply::insert_ok);
}

}  // namespace

// The mark is a SHA-1 over every column of the header and its lines, so a change in any column, or
// a column added to either table, gives another mark. Table names enter the SQL unquoted and must
// be fixed names from the code. An empty tabel_baris means a document without lines.
QString versi_tabel(Db &db, const QString &tabel, const QString &tabel_baris, const QString &code, bool locked) {
    const QString q = sql_value(code);
    const QString lock = locked ? QStringLiteral(" for update") : QString();
    const DbResult header = fetch(db, "select * from " + tabel + " where kode=" + q + lock);
    if (header.empty()) return {};
    // Lines in a stable order whatever order the server returns them in.
    QStringList lines;
    if (!tabel_baris.isEmpty()) lines = rows_as_text(fetch(db, "select * from " + tabel_baris + " where kode=" + q + lock));
    // The query has no "order by", so without sorting the same stored lines could give different
    // marks.
    lines.sort();
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(rows_as_text(header).join(QChar(0x1e)).toUtf8());
    // Separates header from lines, so text moving from one to the other cannot leave the digested
    // bytes the same.
    digest.addData(QByteArrayView("\x1d"));
    digest.addData(lines.join(QChar(0x1e)).toUtf8());
    return QString::fromLatin1(digest.result().toHex());
}

QString versi_penjualan(Db &db, const QString &code, bool locked) {
    return versi_tabel(db, QStringLiteral("penjualan"), QStringLiteral("itempenjualan"), code, locked);
}

QString perintah_versi_penjualan(const QString &code) { return jaga_words::versi_penjualan + as_hex(code); }

// The mark can stand before the "#" because it is plain hex digits.
QString perintah_cek_versi_penjualan(const QString &code, const QString &versi) {
    return jaga_words::cek_versi_penjualan + versi + "#" + as_hex(code);
}

QString perintah_cek_batas_piutang(const QString &table, const QString &code, Money amount) {
    return jaga_words::cek_batas_piutang + table + "#" + amount.to_sql() + "#" + as_hex(code);
}

// The word matches in any letter case but the code must match exactly. A code that is not valid
// hex has no value and so equals no code.
bool cek_versi_penjualan_untuk(const QString &statement, const QString &code) {
    if (!starts_with_word(statement, jaga_words::cek_versi_penjualan)) return false;
    const QStringList p = parts_of(statement, jaga_words::cek_versi_penjualan, 1);
    return p.size() == 2 && from_hex(p[1]) == code;
}

QString perintah_kunci_stok(const std::vector<AmbilStok> &ambil) { return jaga_words::kunci_stok + teks_ambil(ambil); }

bool adalah_kunci_stok(const QString &statement) { return starts_with_word(statement, jaga_words::kunci_stok); }

QString perintah_cek_stok(const std::vector<AmbilStok> &ambil) { return jaga_words::cek_stok + teks_ambil(ambil); }

QString perintah_point_member(Money jumlah, Money point_barang, const QDate &tanggal, const QString &kartu,
                              const QString &jenis, const QString &kode) {
    return jaga_words::point_member + QStringList{jumlah.to_sql(), point_barang.to_sql(), tanggal.toString("yyyy-MM-dd"),
                                                  as_hex(kartu), as_hex(jenis), as_hex(kode)}
                                          .join('#');
}

QString pesan_stok_kurang(const QString &nama, const QString &kolom) {
    return "STOK " + nama + " DI " + kolom.toUpper() + " TIDAK MENCUKUPI PERMINTAAN";
}

// Recognises the message by the fixed start and end that pesan_stok_kurang writes, so the wording
// must change in both places together. Text with a line break is not taken for it.
bool adalah_pesan_stok_kurang(const QString &text) {
    return text.startsWith("STOK ") && text.endsWith(" TIDAK MENCUKUPI PERMINTAAN") && !text.contains('\n') &&
           !text.contains('\r');
}

QString pesan_batas_piutang(const QString &table) { return "SALDO PIUTANG " + table.toUpper() + " MELEBIHI SETINGAN"; }

// Rebuilds each possible message and compares it whole. The names are those cek_batas_word
// accepts, so a table added there must be added here too.
bool adalah_pesan_batas_piutang(const QString &text) {
    for (const char *table : {"pelanggan", "member", "cabang"})
        if (text == pesan_batas_piutang(QString::fromLatin1(table))) return true;
    return false;
}

QString pesan_penjualan_diubah(const QString &code) {
    return "Penjualan " + code + " sudah diubah di komputer lain setelah dibuka di sini, buka lagi penjualan ini "
                                 "untuk melihat perubahannya";
}

QString pesan_penjualan_dihapus(const QString &code) {
    return "Penjualan " + code + " sudah dihapus di komputer lain";
}

// The handlers are local to this file and are reached through these entries. Each must be bound to
// the same word it passes to parts_of or baca_ambil, because that word's length decides where the
// arguments begin.
void register_sale_guard_commands(CommandRegistry &registry) {
    registry.set_handler(jaga_words::versi_penjualan, &versi_word);
    registry.set_handler(jaga_words::cek_versi_penjualan, &cek_versi_word);
    registry.set_handler(jaga_words::cek_batas_piutang, &cek_batas_word);
    registry.set_handler(jaga_words::kunci_stok, &kunci_stok_word);
    registry.set_handler(jaga_words::cek_stok, &cek_stok_word);
    registry.set_handler(jaga_words::point_member, &point_member_word);
}
