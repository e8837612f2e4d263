#include "link/cmd_jaga_dokumen.h"

#include "base/db.h"
#include "base/money.h"
#include "base/sql_quote.h"
#include "link/cmd_jaga_penjualan.h"
#include "link/command_registry.h"
#include "link/request_line.h"

#include <optional>

namespace {

// The documents the guards know: table names come from this list only.
struct Jenis {
    const char *nama;        // the kind as the words write it, and its header table
    const char *baris;       // its lines' table, or nullptr
    const char *sebutan;     // how the person's words name it
    const char *kolom[6];    // the columns an edit form shows, ended by nullptr
    const char *uang;        // the amount among them
};

const Jenis kJenis[] = {
    {"pembelian", "itempembelian", "Pembelian", {nullptr}, nullptr},
    {"pengeluaran", nullptr, "Pengeluaran", {"tanggal", "kd_biaya", "keterangan", "kode_kas", "jumlah", nullptr}, "jumlah"},
    {"mutasikas", nullptr, "Mutasi kas", {"tanggal", "debet", "kredit", "keterangan", "rupiah", nullptr}, "rupiah"},
};

const Jenis *cari_jenis(const QString &nama) {
    for (const Jenis &j : kJenis)
        if (nama == QLatin1String(j.nama)) return &j;
    return nullptr;
}

bool kolom_dikenal(const Jenis &j, const QString &kolom) {
    for (const char *const *k = j.kolom; *k; ++k)
        if (kolom == QLatin1String(*k)) return true;
    return false;
}

DbResult fetch(Db &db, const QString &sql) {
    DbResult r;
    if (!db.query(sql, r)) throw ExecError(db.error_text(), db.connection_lost());
    return r;
}

QString as_hex(const QString &text) { return QString::fromLatin1(text.toUtf8().toHex()); }
std::optional<QString> from_hex(const QString &hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    for (const QChar c : hex)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    return QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
}

// The "#"-separated parts after the word.
QStringList parts_after(const QString &statement, const QString &word) {
    return statement.trimmed().mid(word.size()).trimmed().split('#');
}

void refuse(ExecContext &ctx, const QString &message) {
    ctx.log(2, message);
    ctx.refuse(reply::sql_error + message);
}

// A value as the guard compares it: an amount as an amount, a date by its day; an
// empty or zero date and NULL are no value.
QString sebanding(const Jenis &j, const QString &kolom, const QString &nilai) {
    if (j.uang && kolom == QLatin1String(j.uang)) return Money::parse_or_zero(nilai.trimmed()).to_sql();
    if (kolom == QLatin1String("tanggal")) {
        const QString hari = nilai.trimmed().left(10);
        return hari.startsWith(QLatin1String("0000")) ? QString() : hari;
    }
    return nilai;
}

void versi_word(ExecContext &ctx) {
    const QStringList p = parts_after(ctx.statement, jaga_dokumen_words::versi_dokumen);
    const Jenis *j = cari_jenis(p.value(0));
    const std::optional<QString> code = p.size() == 2 ? from_hex(p[1]) : std::nullopt;
    if (!j || !code) return ctx.refuse(reply::sql_invalid);
    ctx.reply(reply::custom_ok + versi_dokumen(ctx.db, p[0], *code, false));
}

void cek_versi_word(ExecContext &ctx) {
    const QStringList p = parts_after(ctx.statement, jaga_dokumen_words::cek_versi_dokumen);
    const Jenis *j = cari_jenis(p.value(0));
    const std::optional<QString> code = p.size() == 3 ? from_hex(p[2]) : std::nullopt;
    if (!j || !code || p[1].isEmpty()) return ctx.refuse(reply::sql_invalid);
    const QString now = versi_dokumen(ctx.db, p[0], *code, true);
    if (now.isEmpty()) return refuse(ctx, pesan_dokumen_dihapus(p[0], *code));
    if (now != p[1]) return refuse(ctx, pesan_dokumen_diubah(p[0], *code));
    ctx.reply_by_rule(reply::insert_ok);
}

void cek_isi_word(ExecContext &ctx) {
    const QStringList p = parts_after(ctx.statement, jaga_dokumen_words::cek_isi_dokumen);
    const Jenis *j = cari_jenis(p.value(0));
    const std::optional<QString> code = p.size() >= 3 ? from_hex(p[1]) : std::nullopt;
    if (!j || !code) return ctx.refuse(reply::sql_invalid);
    QStringList kolom, nilai;
    for (qsizetype i = 2; i < p.size(); ++i) {
        const qsizetype eq = p[i].indexOf('=');
        const QString k = p[i].left(eq);
        const std::optional<QString> v = eq > 0 ? from_hex(p[i].mid(eq + 1)) : std::nullopt;
        if (!v || !kolom_dikenal(*j, k) || kolom.contains(k)) return ctx.refuse(reply::sql_invalid);
        kolom << k;
        nilai << *v;
    }
    const DbResult r = fetch(ctx.db, "select " + kolom.join(',') + " from " + QLatin1String(j->nama) +
                                         " where kode=" + sql_value(*code) + " for update");
    if (r.empty()) return refuse(ctx, pesan_dokumen_dihapus(p[0], *code));
    for (qsizetype c = 0; c < kolom.size(); ++c)
        if (sebanding(*j, kolom[c], r.text(0, int(c))) != sebanding(*j, kolom[c], nilai[c]))
            return refuse(ctx, pesan_dokumen_diubah(p[0], *code));
    ctx.reply_by_rule(reply::insert_ok);
}

}  // namespace

QString versi_dokumen(Db &db, const QString &jenis, const QString &code, bool locked) {
    const Jenis *j = cari_jenis(jenis);
    if (!j) return {};
    return versi_tabel(db, QLatin1String(j->nama), j->baris ? QLatin1String(j->baris) : QString(), code, locked);
}

QString perintah_versi_dokumen(const QString &jenis, const QString &code) {
    return jaga_dokumen_words::versi_dokumen + jenis + "#" + as_hex(code);
}

QString perintah_cek_versi_dokumen(const QString &jenis, const QString &code, const QString &versi) {
    // A document whose mark could not be read is taken as changed.
    return jaga_dokumen_words::cek_versi_dokumen + jenis + "#" + (versi.isEmpty() ? QStringLiteral("0") : versi) +
           "#" + as_hex(code);
}

QString perintah_cek_isi_dokumen(const QString &jenis, const QString &code,
                                 const QList<QPair<QString, QString>> &nilai) {
    QString s = jaga_dokumen_words::cek_isi_dokumen + jenis + "#" + as_hex(code);
    for (const auto &[kolom, isi] : nilai) s += "#" + kolom + "=" + as_hex(isi);
    return s;
}

QString pesan_dokumen_dihapus(const QString &jenis, const QString &code) {
    const Jenis *j = cari_jenis(jenis);
    return QString::fromLatin1(j ? j->sebutan : "Dokumen") + " " + code + " sudah dihapus di komputer lain";
}

QString pesan_dokumen_diubah(const QString &jenis, const QString &code) {
    const Jenis *j = cari_jenis(jenis);
    const QString nama = QString::fromLatin1(j ? j->sebutan : "Dokumen");
    return nama + " " + code + " sudah diubah di komputer lain setelah dibuka di sini, buka lagi " + nama.toLower() +
           " ini untuk melihat perubahannya";
}

bool adalah_pesan_dokumen(const QString &text) {
    for (const Jenis &j : kJenis) {
        const QString awal = QString::fromLatin1(j.sebutan) + " ";
        if (!text.startsWith(awal)) continue;
        // The code is what stands between the kind and the rest of the words.
        for (const QString &contoh : {pesan_dokumen_dihapus(QLatin1String(j.nama), QStringLiteral("\x1f")),
                                      pesan_dokumen_diubah(QLatin1String(j.nama), QStringLiteral("\x1f"))}) {
            const QString akhir = contoh.mid(contoh.indexOf(QChar(0x1f)) + 1);
            if (text.size() > awal.size() + akhir.size() && text.endsWith(akhir)) return true;
        }
    }
    return false;
}

void register_document_guard_commands(CommandRegistry &registry) {
    registry.set_handler(jaga_dokumen_words::versi_dokumen, &versi_word);
    registry.set_handler(jaga_dokumen_words::cek_versi_dokumen, &cek_versi_word);
    registry.set_handler(jaga_dokumen_words::cek_isi_dokumen, &cek_isi_word);
}
