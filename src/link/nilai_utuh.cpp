/*
 * Turns the database's warnings about changed values into refusals. The guard has the connection
 * keep warnings from its constructor to its destructor, and periksa() throws when one of them
 * matters, so it has to be called while the guard still lives: the destructor only stops the
 * watching. The refusal is built from the warning's text and its statement, which together lead to
 * the column's definition on the server and so to the limit the message names.
 */
#include "link/nilai_utuh.h"

#include "base/batas_tipe.h"
#include "base/sql_quote.h"
#include "link/executor_context.h"
#include "link/statement_reader.h"

#include <QRegularExpression>
#include <QStringList>

JagaNilaiUtuh::JagaNilaiUtuh(Db &db, bool on, bool setiap_pernyataan) : db_(db), on_(on) {
    if (on_) db_.watch_warnings(true, setiap_pernyataan);
}

JagaNilaiUtuh::~JagaNilaiUtuh() {
    if (on_) db_.watch_warnings(false);
}

// Unread warnings are tested before kept ones, so a request is not passed while some of its
// warnings are unknown.
void JagaNilaiUtuh::periksa() {
    if (!on_) return;
    if (db_.warnings_unread()) throw PeringatanTakTerbaca{};
    if (!db_.has_warnings()) return;
    const QString tolakan = tolakan_nilai_berubah(db_);
    if (!tolakan.isEmpty()) throw ExecError(tolakan);
}

namespace {

// "saldo_piutang" -> "Saldo Piutang".
QString nama_isian(const QString &kolom) {
    QStringList kata = kolom.split('_', Qt::SkipEmptyParts);
    // Empty parts were skipped, so k[0] exists even for "saldo__piutang".
    for (QString &k : kata) k[0] = k[0].toUpper();
    return kata.join(' ');
}

// The column a warning names: "... for column 'saldo_piutang' at row 1", or written
// with database and table as `db`.`t`.`c`.
QString kolom_peringatan(const QString &pesan) {
    static const QRegularExpression kutip(QStringLiteral("column '([^']+)'"));
    static const QRegularExpression lengkap(QStringLiteral("column `[^`]*`\\.`[^`]*`\\.`([^`]+)`"));
    if (const auto m = kutip.match(pesan); m.hasMatch()) return m.captured(1);
    if (const auto m = lengkap.match(pesan); m.hasMatch()) return m.captured(1);
    return {};
}

struct Kolom {
    QString tabel, tipe, jenis;  // jenis: the data type alone ("decimal", "date")
};

// The column among the tables the statement writes, as the server defines it.
Kolom cari_kolom(Db &db, const QString &statement, const QString &kolom) {
    const WrittenTables ditulis = written_tables(read_statement(statement));
    QStringList tabel;
    // Only the part after the last dot is kept ("toko.member" gives "member"), because the lookup
    // stays inside the current database.
    for (const QString &t : ditulis.tables) tabel << sql_value(t.section('.', -1));
    if (tabel.isEmpty() || kolom.isEmpty()) return {};
    // A failed lookup counts like no match: the warning still refuses, with no table named.
    DbResult r;
    if (!db.query("select table_name,column_type,data_type from information_schema.columns where "
                  "table_schema=database() and column_name=" + sql_value(kolom) + " and table_name in (" +
                      tabel.join(',') + ") limit 1",
                  r) ||
        r.empty())
        return {};
    return {r.text(0, 0), r.text(0, 1), r.text(0, 2).toLower()};
}

}  // namespace

QString tolakan_nilai_berubah(Db &db) {
    for (const DbWarning &w : db.take_warnings()) {
        const QString kolom = kolom_peringatan(w.message);
        const Kolom k = cari_kolom(db, w.statement, kolom);
        // A date or a choice given as "" is stored as the shop's data always had it.
        static const QStringList tanggal_pilihan = {"date", "datetime", "timestamp", "time", "year", "enum", "set"};
        // Both conditions are needed: code 1265 on a decimal column still refuses, and so does
        // another code on a date column.
        if (w.code == 1265 && tanggal_pilihan.contains(k.jenis)) continue;
        const QString nama = "\"" + nama_isian(kolom.isEmpty() ? QStringLiteral("isian") : kolom) + "\"" +
                             (k.tabel.isEmpty() ? QString() : " " + k.tabel);
        const BatasKolom batas = batas_tipe(k.tipe);
        if (batas.angka) return nama + " tidak bisa disimpan, harus " + teks_rentang(batas);
        if (batas.panjang > 0)
            return nama + " tidak bisa disimpan, paling banyak " + QString::number(batas.panjang) + " huruf";
        return nama + " tidak bisa disimpan utuh";
    }
    return {};
}
