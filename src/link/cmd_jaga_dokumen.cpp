#include "link/cmd_jaga_dokumen.h"

#include "base/db.h"
#include "base/money.h"
#include "base/sql_quote.h"
#include "link/cmd_jaga_penjualan.h"
#include "link/cmd_tanda_simpan.h"
#include "link/command_registry.h"
#include "link/request_line.h"

#include <QHash>
#include <QRegularExpression>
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

// The tables lists delete from, their key and how the person's words name a row.
struct TabelDaftar {
    const char *nama, *kunci, *sebutan;
};
const TabelDaftar kTabelDaftar[] = {
    {"barang", "kode", "Barang"},           {"pelanggan", "kode", "Pelanggan"},
    {"cabang", "kode", "Cabang"},           {"member", "id_kartu", "Member"},
    {"supplier", "kode", "Supplier"},       {"karyawan", "kode", "Karyawan"},
    {"level", "kode", "Level"},             {"sales", "kode", "Sales"},
    {"kas", "kode", "Kas"},                 {"biaya", "kode", "Biaya"},
    {"penjualan", "kode", "Penjualan"},     {"piutang", "kode", "Pembayaran"},
    {"pengeluaran", "kode", "Pengeluaran"}, {"mutasikas", "kode", "Mutasi kas"},
    {"pembelian", "kode", "Pembelian"},
};

const TabelDaftar *cari_tabel_daftar(const QString &nama) {
    for (const TabelDaftar &t : kTabelDaftar)
        if (nama == QLatin1String(t.nama)) return &t;
    return nullptr;
}

// A value as a list shows it and as it is stored, made comparable: NULL and empty are
// one, numbers compare as amounts, an empty date as no date.
QString setara(const QString &nilai) {
    const QString t = nilai.trimmed();
    if (t.startsWith(QLatin1String("0000-00-00")) || t.startsWith(QLatin1String("1899-12-30"))) return {};
    if (const std::optional<Money> m = Money::parse(t)) return m->to_sql();
    return t;
}

// The lines whose digest a list of the table reads: their table, the column that holds
// the document's code, and every other column.
struct IsiBaris {
    const char *tabel, *baris, *kunci, *kolom;
};
const IsiBaris kIsiBaris[] = {
    {"piutang", "itempiutang", "kode", "kode_piutang,tgl_piutang,jumlah_piutang,`return`,jumlah"},
    {"pembelian", "itempembelian", "kode",
     "kode_barang,nama_barang,satuan,qty,harga_beli,harga_toko,harga_cabang,harga_partai,subtotal,isi,qty_terima,"
     "diskon,expired,diskon_toko,diskon_partai,diskon_cabang,nourut,harga_setelah_diskon,stok_by_ukuran_warna,"
     "ukuran,warna"},
    {"penjualan", "itempenjualan", "kode",
     "nourut,kode_barang,kd_barang_paket,nama_barang,satuan,qty,harga,diskon,subtotal,point,point_m,barang_tambahan,"
     "ket_detail,saldo,hpp,satuanbeli,isi,qty_terima,ppn,diskon_rupiah,jumlah_ppn,no_po,expired,komisi_spg,posting,"
     "detail_deb_cc,detail_disc_global,detail_tax,komisi_sales,lokasistok,stok_by_ukuran_warna,ukuran,warna,"
     "ekstra_nilai,ekstra_status"},
};

void cek_hapus_word(ExecContext &ctx) {
    const QStringList p = parts_after(ctx.statement, jaga_dokumen_words::cek_hapus_baris);
    const TabelDaftar *t = cari_tabel_daftar(p.value(0));
    const std::optional<QString> key = p.size() >= 2 ? from_hex(p[1]) : std::nullopt;
    // Only right before the delete it stands for, the request's last statement, with at
    // most the delete's mark before it.
    const bool bertanda = ctx.index == 1 && ctx.request.statements.value(0).trimmed().startsWith(tanda_words::simpan);
    if (!t || !key || ctx.index != ctx.last_index - 1 || (ctx.index != 0 && !bertanda))
        return ctx.refuse(reply::sql_invalid);
    QHash<QString, QString> shown;
    for (qsizetype i = 2; i < p.size(); ++i) {
        const qsizetype eq = p[i].indexOf('=');
        const QString k = p[i].left(eq).toLower();
        const std::optional<QString> v = eq > 0 ? from_hex(p[i].mid(eq + 1)) : std::nullopt;
        // A password digest is never compared: the answer would tell a guess from the digest.
        if (!v || !is_plain_identifier(k) || shown.contains(k) || k == QLatin1String("password"))
            return ctx.refuse(reply::sql_invalid);
        shown.insert(k, *v);
    }
    ctx.request.hapus_daftar = true;
    const DbResult r = fetch(ctx.db, "select * from " + QLatin1String(t->nama) + " where " +
                                         QLatin1String(t->kunci) + "=" + sql_value(*key) + " for update");
    const auto tolak = [&](const QString &message) {
        ctx.log(2, "Hapus data error, " + message);
        ctx.refuse(reply::delete_error + reply::alasan + message);
    };
    if (r.empty()) return tolak(pesan_baris_dihapus(p[0], *key));
    int dibanding = 0;
    for (int c = 0; c < int(r.fields.size()); ++c) {
        const auto it = shown.constFind(r.fields[size_t(c)].name.toLower());
        if (it == shown.constEnd()) continue;
        ++dibanding;
        if (setara(r.text(0, c)) != setara(*it)) return tolak(pesan_baris_diubah(p[0], *key));
    }
    // The lines, when the list read their digest: a list of an older program that did
    // not is held to the row alone.
    if (const auto it = shown.constFind(nama_kolom_isi_baris); it != shown.constEnd()) {
        const QString isi = kolom_isi_baris(p[0], sql_value(*key), true);
        if (!isi.isEmpty()) {
            ++dibanding;
            if (setara(fetch(ctx.db, "select " + isi).text(0, 0)) != setara(*it))
                return tolak(pesan_baris_diubah(p[0], *key));
        }
    }
    // A guard that compared nothing would let any row of that number go.
    if (dibanding == 0) return ctx.refuse(reply::sql_invalid);
    ctx.reply_by_rule(reply::insert_ok);
}

// The columns and values after the table and key, hex decoded; none when one is not
// a plain column, is named twice or is the password digest, which is never compared:
// the answer would tell a guess from the digest.
std::optional<QHash<QString, QString>> kolom_nilai(const QStringList &p) {
    QHash<QString, QString> out;
    for (qsizetype i = 2; i < p.size(); ++i) {
        const qsizetype eq = p[i].indexOf('=');
        const QString k = p[i].left(eq).toLower();
        const std::optional<QString> v = eq > 0 ? from_hex(p[i].mid(eq + 1)) : std::nullopt;
        if (!v || !is_plain_identifier(k) || out.contains(k) || k == QLatin1String("password")) return std::nullopt;
        out.insert(k, *v);
    }
    return out;
}

// A stored value is still the one an editor opened: an empty text, no date and zero are
// one, as a number or date column stores an empty text as zero or as no date.
bool sama_dengan_dibuka(const QString &tersimpan, const QString &dibuka) {
    const auto kosong = [](const QString &v) { return setara(v).isEmpty() || Money::parse(v.trimmed()) == Money(); };
    return setara(tersimpan) == setara(dibuka) || (kosong(tersimpan) && kosong(dibuka));
}

void cek_ubah_word(ExecContext &ctx) {
    const QStringList p = parts_after(ctx.statement, jaga_dokumen_words::cek_ubah_baris);
    const TabelDaftar *t = cari_tabel_daftar(p.value(0));
    const std::optional<QString> key = p.size() >= 3 ? from_hex(p[1]) : std::nullopt;
    const std::optional<QHash<QString, QString>> dibuka = kolom_nilai(p);
    if (!t || !key || !dibuka) return ctx.refuse(reply::sql_invalid);
    // The guard opens an editor's change of the row: it is the table's edit, with the
    // edit right, whatever the plain UPDATE after it needs (a document's stock and
    // balance moves need none).
    if (const QString hak = hak_ubah_baris(QLatin1String(t->nama)); !hak.isEmpty() && !ctx.has_right(hak)) {
        ctx.log(2, "Tabel " + QLatin1String(t->nama) + " tidak ada akses utk ubah");
        return ctx.refuse(reply::no_access);
    }
    // Read locked: the row stays as compared until the edit that follows is written.
    const DbResult r = fetch(ctx.db, "select * from " + QLatin1String(t->nama) + " where " +
                                         QLatin1String(t->kunci) + "=" + sql_value(*key) + " for update");
    if (r.empty()) return refuse(ctx, pesan_baris_dihapus(p[0], *key));
    int dibanding = 0;
    for (int c = 0; c < int(r.fields.size()); ++c) {
        const auto it = dibuka->constFind(r.fields[size_t(c)].name.toLower());
        if (it == dibuka->constEnd()) continue;
        ++dibanding;
        if (!sama_dengan_dibuka(r.text(0, c), *it)) {
            ctx.log(2, "Kolom " + r.fields[size_t(c)].name + " " + QLatin1String(t->nama) + " " + *key + " sudah berubah");
            return refuse(ctx, pesan_ubah_ditolak(p[0], *key));
        }
    }
    // A guard that compared nothing would let any edit through.
    if (dibanding == 0) return ctx.refuse(reply::sql_invalid);
    ctx.reply_by_rule(reply::insert_ok);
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

namespace {
const QString kBedaDariDaftar = QStringLiteral(
    " yang tersimpan sudah berbeda dengan yang tampil di daftar (diubah atau diganti di komputer lain), tidak "
    "dihapus. Daftarnya dibaca ulang, periksa lagi sebelum menghapus");
}  // namespace

QString perintah_cek_hapus_baris(const QString &table, const QString &key,
                                 const QList<QPair<QString, QString>> &shown) {
    QString s = jaga_dokumen_words::cek_hapus_baris + table + "#" + as_hex(key);
    for (const auto &[kolom, isi] : shown) s += "#" + kolom + "=" + as_hex(isi);
    return s;
}

QString perintah_cek_ubah_baris(const QString &table, const QString &key,
                                const QList<QPair<QString, QString>> &opened) {
    QString s = jaga_dokumen_words::cek_ubah_baris + table + "#" + as_hex(key);
    for (const auto &[kolom, isi] : opened) s += "#" + kolom + "=" + as_hex(isi);
    return s;
}

QString kolom_isi_baris(const QString &table, const QString &key, bool locked) {
    for (const IsiBaris &i : kIsiBaris) {
        if (table != QLatin1String(i.tabel)) continue;
        // Each line as one text, NULL kept apart from empty; sorted, as the server
        // returns lines in no set order.
        QStringList kolom;
        for (const QString &k : QString::fromLatin1(i.kolom).split(',')) kolom << "quote(" + k + ")";
        const QString baris = "concat_ws(0x1f," + kolom.join(',') + ")";
        const QString lines = QLatin1String(i.baris);
        return "(select md5(group_concat(" + baris + " order by " + baris + " separator 0x1e)) from " + lines +
               " where " + lines + "." + QLatin1String(i.kunci) + "=" + key +
               (locked ? QStringLiteral(" for update") : QString()) + ") as " + nama_kolom_isi_baris;
    }
    return {};
}

namespace {

// The row as the person knows it. A member is keyed by its card's digest, which says
// nothing to a person and is kept off the screen: "Member ini".
QString sebutan_baris(const QString &table, const QString &key) {
    const TabelDaftar *t = cari_tabel_daftar(table);
    const QString sebutan = QString::fromLatin1(t ? t->sebutan : "Data");
    if (t && QLatin1String(t->kunci) == QLatin1String("id_kartu")) return sebutan + " ini";
    return sebutan + " " + key;
}

}  // namespace

QString hak_ubah_baris(const QString &table) {
    static const QHash<QString, QString> hak = {
        {"barang", "edit_f_master_barang_qty"}, {"pelanggan", "edit_f_master_pelanggan"},
        {"member", "edit_f_member_card"},       {"cabang", "edit_f_master_cabang"},
        {"supplier", "edit_f_master_supplier"}, {"karyawan", "edit_f_karyawan"},
        {"kas", "edit_f_master_kas"},           {"biaya", "edit_f_master_biaya"},
        {"level", "edit_f_level"},
    };
    return hak.value(table);
}

QString perintah_level_ikut(const QString &baru, const QString &lama) {
    return "update karyawan set level=" + sql_value(baru) + " where level=" + sql_value(lama);
}

bool adalah_level_ikut(const QString &statement) {
    QString s = statement.trimmed();
    while (s.endsWith(';')) s.chop(1);
    static const QRegularExpression shape(QStringLiteral(
        "^update karyawan set level=\"(?:[^\"\\\\]|\\\\.)*\" where level=\"(?:[^\"\\\\]|\\\\.)*\"$"));
    return shape.match(s).hasMatch();
}

QString pesan_baris_dihapus(const QString &table, const QString &key) {
    return sebutan_baris(table, key) + " sudah dihapus di komputer lain";
}

QString pesan_baris_diubah(const QString &table, const QString &key) {
    return sebutan_baris(table, key) + kBedaDariDaftar;
}

QString pesan_ubah_ditolak(const QString &table, const QString &key) {
    return sebutan_baris(table, key) +
           " sudah diubah di komputer lain setelah dibuka di sini, perubahan di sini tidak disimpan. Buka lagi dari "
           "daftar untuk melihat perubahannya";
}

bool adalah_pesan_basi(const QString &text) {
    return adalah_pesan_dokumen(text) || text.endsWith(QLatin1String(" sudah dihapus di komputer lain")) ||
           text.contains(QLatin1String(" sudah diubah di komputer lain")) || text.endsWith(kBedaDariDaftar) ||
           text.endsWith(QLatin1String("mungkin sudah dihapus di komputer lain"));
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
    registry.set_handler(jaga_dokumen_words::cek_hapus_baris, &cek_hapus_word);
    registry.set_handler(jaga_dokumen_words::cek_ubah_baris, &cek_ubah_word);
}
