/*
 * Turns protocol replies and MySQL error text into Indonesian sentences by testing the text
 * against markers and patterns in a fixed order; the first test that yields words wins. teks_strip
 * asks kata_penolakan first, which strips the front with tanpa_awalan, looks for a refusal marker
 * and passes the reason behind it to alasan_dalam_kata. An empty result from kata_penolakan means
 * no refusal was found, and teks_strip goes on to the success markers. Nothing is kept between
 * calls, so the order of the tests carries the logic.
 */
#include "link/kata_balasan.h"

#include "link/request_line.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

bool ada(const QString &text, const char *part) { return text.contains(QLatin1String(part), Qt::CaseInsensitive); }

// The beginnings of the messages a MySQL or MariaDB server sends; none of them is
// the program's own.
bool pesan_server_database(const QString &m) {
    // Anchored to the start of the text, except that the alternatives opening with .* find
    // "doesn't exist" or "command denied" further along the first line.
    static const QRegularExpression pola(
        QStringLiteral("^(You have an error in your SQL syntax|Unknown (column|table|database|system variable)|"
                       "Table |Column |Field |.*doesn't exist|Data too long|Data truncated|Out of range|Incorrect |Cannot |"
                       "Can't |Access denied|.* command denied|Subquery returns|Truncated |Operand should|"
                       "Illegal mix|Query execution was interrupted|Got error|Got a packet|Commands out of sync|"
                       "Duplicate |The total number of locks|Lock wait|Deadlock|Lost connection|MySQL server|"
                       "Error writing|Error reading|Invalid |Check constraint|Foreign key|Result consisted|"
                       "Every derived table|Not unique table|Query was empty)"),
        QRegularExpression::CaseInsensitiveOption);
    return pola.match(m.trimmed()).hasMatch();
}

// Takes the markers a reply or a relay line puts before a refusal off its front.
QString tanpa_awalan(QString text) {
    text = text.trimmed();
    // A reply line: what the person is meant to read is its content.
    if (text.startsWith(QLatin1String("PESAN#"))) {
        // The marker is three characters long, so "PESAN#A#d#B#k#7#i#[TOKO] x" leaves "[TOKO] x";
        // a line without it goes on whole.
        const qsizetype i = text.indexOf(QLatin1String("#i#"));
        if (i >= 0) text = text.mid(i + 3);
    }
    // A relay line's sender: "[TOKO] ...".
    static const QRegularExpression pengirim(QStringLiteral("^\\[[^\\]]*\\]\\s*"));
    // Each pattern here matches only at the front, so the sender must go first: "[TOKO] Error
    // Report : : Duplicate" becomes "Error Report : : Duplicate", then ": Duplicate", then
    // "Duplicate".
    text.remove(pengirim);
    static const QRegularExpression laporan(QStringLiteral("^(Error Report\\s*:\\s*)+"),
                                            QRegularExpression::CaseInsensitiveOption);
    text.remove(laporan);
    // What is left of a refusal whose marker was cut off before it: ": Duplicate ...".
    static const QRegularExpression sisa(QStringLiteral("^[:\\s]+"));
    text.remove(sisa);
    return text.trimmed();
}

const QString kVersiSama = QStringLiteral(
    "Komputer ini dan komputer server harus menjalankan versi program yang sama: pasang versi yang sama di keduanya");

}  // namespace

QString alasan_dalam_kata(const QString &alasan) {
    const QString m = alasan.trimmed();
    if (m.isEmpty()) return {};
    if (ada(m, "Duplicate entry")) {
        // Greedy, so a value holding quotes is read up to the last "' for key". "Duplicate entry
        // 'A-01' for key 'PRIMARY'" gives A-01; an empty value or a message cut short gets the
        // sentence without a code.
        static const QRegularExpression nilai(QStringLiteral("Duplicate entry '(.*)' for key"));
        const QString kode = nilai.match(m).captured(1);
        return kode.isEmpty() ? QStringLiteral("Data ini sudah tersimpan sebelumnya, tidak disimpan dua kali")
                              : "Data dengan kode " + kode + " sudah tersimpan sebelumnya, tidak disimpan dua kali";
    }
    // Deadlock and lock wait messages also match pesan_server_database, so this test must stay
    // above it or the advice to retry is lost.
    if (ada(m, "Deadlock") || ada(m, "Lock wait timeout") || ada(m, "try restarting transaction"))
        return QStringLiteral("Data yang sama sedang disimpan di komputer lain. Tunggu sebentar, lalu ulangi kembali");
    if (ada(m, "Lost connection") || ada(m, "server has gone away") ||
        ada(m, "Can't connect to") || ada(m, "Server shutdown in progress"))
        return QStringLiteral("Koneksi ke server database terputus, silahkan ulangi kembali");
    if (ada(m, "Query execution was interrupted")) return QStringLiteral("Permintaan dibatalkan");
    if (ada(m, "Data too long") || ada(m, "Out of range"))
        return QStringLiteral("Ada isian yang melebihi batas kolomnya di database, tidak disimpan");
    if (pesan_server_database(m))
        return QStringLiteral("Server database menolak perintah ini (rinciannya ada di log "
                              "program)");
    return m;
}

QString kata_penolakan(const QString &text) {
    const QString t = tanpa_awalan(text);
    if (t.isEmpty()) return {};
    // A marker with an empty reason does not end the search; the tests below can still supply a
    // sentence.
    if (t.contains(reply::alasan)) {
        const QString alasan = alasan_dalam_kata(refusal_reason(t));
        if (!alasan.isEmpty()) return alasan;
    }
    if (t.contains(reply::sql_error)) {
        const QString alasan = alasan_dalam_kata(t.mid(t.indexOf(reply::sql_error) + reply::sql_error.size()));
        if (!alasan.isEmpty()) return alasan;
    }
    if (t.contains(reply::delete_error)) return QStringLiteral("Hapus Data Error");
    if (t.contains(reply::no_access)) return QStringLiteral("Anda tidak mendapatkan akses untuk ini");
    if (t.contains(reply::sql_invalid))
        return QStringLiteral("Server menolak perintah ini. ") + kVersiSama;
    if (t.contains(reply::format_error)) return QStringLiteral("Permintaan tidak dikenali server. ") + kVersiSama;
    if (t.contains(reply::getting_data_error)) return QStringLiteral("Download data error, ulangi kembali");
    // The detail behind either word is not shown. "SYSTEM_ERROR : SQL Error: ..." ends here too,
    // because this test precedes the one for "SQL Error:".
    if (t.contains(QLatin1String("SQL_ERROR")) || t.contains(QLatin1String("SYSTEM_ERROR")))
        return QStringLiteral("Server tidak dapat menjalankan permintaan ini, silahkan ulangi kembali");
    // Ten is the length of "SQL Error:", so "SQL Error: Gagal menyambungkan data" yields "Gagal
    // menyambungkan data".
    if (t.contains(QLatin1String("SQL Error:")))
        return alasan_dalam_kata(t.mid(t.indexOf(QLatin1String("SQL Error:")) + 10));
    if (pesan_server_database(t)) return alasan_dalam_kata(t);
    return {};
}

// The two markers must stand directly next to each other; either one alone does not count.
bool hasil_belum_pasti(const QString &text) { return text.contains(reply::sql_error + reply::hasil_belum_pasti); }

QString teks_strip(const QString &caption) {
    // Refusals go first, so a caption holding both a refusal and a success marker is shown as
    // refused.
    if (const QString kata = kata_penolakan(caption); !kata.isEmpty()) return kata;
    const QString t = tanpa_awalan(caption);
    if (t.contains(reply::kode_sudah_input)) return QStringLiteral("Permintaan ini sudah dijalankan server");
    if (t.contains(reply::delete_ok)) return QStringLiteral("Hapus Data Sukses");
    if (t.contains(reply::insert_ok)) return QStringLiteral("Input data sukses");
    if (t.contains(reply::all_ok) || t.contains(reply::getting_data_ok)) return QStringLiteral("Transaksi sukses");
    if (t.startsWith(reply::custom_ok) || t.startsWith(reply::laporan_sql) || t.startsWith(reply::sql_result) ||
        t.contains(reply::tanpa_file_selesai) || t == reply::processing)
        return QStringLiteral("Data diterima");
    // Any other line of the protocol ("WORD#..."): the person has nothing to read in it.
    static const QRegularExpression protokol(QStringLiteral("^[A-Z_]{3,}#"));
    if (protokol.match(t).hasMatch()) return {};
    // The caption is returned untouched, not the stripped t, so "[status] Close connection" keeps
    // its bracketed front.
    return caption;
}

QString pesan_perintah_tidak_dikenal(const QString &word) {
    return "Server tidak mengenal perintah " + word.trimmed() + ". " + kVersiSama;
}
