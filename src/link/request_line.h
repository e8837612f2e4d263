// The request line that carries one request to the executor, the reply line that
// carries every answer back, the reply vocabulary and the text functions that take
// both apart. Pure text: no database, no screen.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

// Reply contents (the text after "#i#" of a reply line), exactly as peers expect them.
namespace reply {
inline const QString kode_langsung = QStringLiteral("{-langsung-}");
inline const QString processing = QStringLiteral("Processing...");
inline const QString kode_sudah_input = QStringLiteral("KODE_REQ_SUDAH_INPUT#");
inline const QString kode_web_invalid = QStringLiteral("PERINTAH_SQL_INVALID kode 12");
inline const QString insert_ok = QStringLiteral("INSERT_OK");
inline const QString all_ok = QStringLiteral("ALL_PROCCESS_OK");
inline const QString delete_ok = QStringLiteral("DELETE_OK");
inline const QString delete_error = QStringLiteral("DELETE_ERROR");
inline const QString no_access = QStringLiteral("TIDAK_ADA_AKSES");
inline const QString sql_invalid = QStringLiteral("PERINTAH_SQL_INVALID");
inline const QString sql_error = QStringLiteral("PERINTAH_SQL_INVALID :");  // + message
// The message of sql_error when the database server could not be reached at all.
inline const QString server_tak_terjangkau = QStringLiteral("Server database tidak dapat dihubungi");
// The message of sql_error when the connection broke while the request was being
// committed: it may be stored or not, and the requester finds out which.
inline const QString hasil_belum_pasti =
    QStringLiteral("Koneksi ke server database terputus saat menyimpan, hasilnya belum pasti");
// The message of sql_error when a save's mark shows it stored by an earlier run.
inline const QString sudah_tersimpan =
    QStringLiteral("Dokumen ini sudah tersimpan sebelumnya, tidak disimpan dua kali");
// The message of sql_error when a save comes after its mark was asked and found not
// stored: its requester was told so and saves again under a new mark.
inline const QString simpan_dilepas =
    QStringLiteral("Penyimpanan ini sudah dinyatakan tidak tersimpan, tidak disimpan lagi");
inline const QString format_error = QStringLiteral("FORMAT_REQUEST_ERROR");
inline const QString custom_ok = QStringLiteral("SELECT_SQL_CUSTOM_OK#");  // + value
inline const QString belum_ada = QStringLiteral("BELUM_ADA");
inline const QString sudah_ada = QStringLiteral("SUDAH_ADA");
inline const QString laporan_sql = QStringLiteral("LAPORAN_SQL#s#");  // + values joined by ";"
inline const QString sql_result = QStringLiteral("SQL_RESULT#s#");    // + values joined by "~^~"
inline const QString verifikasi_gagal = QStringLiteral("VERIFIKASI_GAGAL#");    // + employee code
inline const QString verifikasi_sukses = QStringLiteral("VERIFIKASI_SUKSES#");  // + employee code
inline const QString verifikasi_gagal_value = QStringLiteral("VERIFIKASI_GAGAL");
inline const QString tanpa_file_selesai = QStringLiteral("PROSES_TANPA_FILE_SELESAI");
inline const QString getting_data_ok = QStringLiteral("Getting data[ok]");
inline const QString getting_data_error = QStringLiteral("Getting data[error]");
inline const QString value_separator = QStringLiteral("~^~");
inline const QString no_table = QStringLiteral("[NO_TABLE]");
// A refusal may tell the person why after its marker: marker + alasan + the reason
// ("DELETE_ERROR#ALASAN#..."); a requester that reads only the marker still sees it fail.
inline const QString alasan = QStringLiteral("#ALASAN#");
}  // namespace reply

// The result formats a request may ask for.
namespace result_format {
inline const QString xml = QStringLiteral("XML");
inline const QString json = QStringLiteral("JSON");
inline const QString ajaxjson = QStringLiteral("AJAXJSON");
inline const QString jwebson = QStringLiteral("JWEBSON");
inline const QString webseloption = QStringLiteral("WEBSELOPTION");
bool is_known(const QString &format);
}  // namespace result_format

// Cuts text at every separator, left to right, never skipping a piece. An empty
// text or a negative maximum gives nothing; an empty separator gives the whole
// text; a maximum above 0 stops after that many pieces and drops the rest.
QStringList split_text(const QString &separator, const QString &text, int maximum = 0);
QString text_after_last_semicolon(const QString &text);
QString text_before_caret(const QString &text);
QString text_after_caret(const QString &text);  // trimmed; empty without "^"
QString text_before_tilde(const QString &text);
// The text after the first start marker up to the first end marker that follows
// it; an empty end marker means to the end. Empty when a marker is missing.
QString text_between_markers(const QString &start, const QString &end, const QString &text);
// The reason a refusal gives the person (the text after reply::alasan), empty when none.
QString refusal_reason(const QString &reply_text);
// "0" for an empty text; otherwise LF removed and CR written as the two characters "\n".
QString escape_newlines(const QString &text);

// A protocol line: command word before the first "#", then sender "#d#" addressee
// "#k#" code "#i#" content, each tag searched from the start of the rest.
struct ProtocolLine {
    QString command, sender, addressee, code, content, rest;
};
ProtocolLine parse_request(const QString &line);

// The result names of a one-statement request: its own name and up to ten lookup
// entries ("table^order column").
struct ResultNames {
    QString hasil;
    std::array<QString, 10> lookup;
};
ResultNames parse_request_fields(const QString &names_field);

// The fields of a request line in its in-process shape
// "<sender>#d#<addressee>#k#<code>#i#<names>#t#<offset>#l#<count>#s#<format>#f#<statements>",
// each taken by the first occurrence of its tag.
struct RequestLine {
    QString sender, addressee, code, names, offset, count, format, statements;
};
RequestLine parse_request_line(const QString &line);
// In-process form (code "{-langsung-}" for a local or network request).
QString build_request_line(const RequestLine &r);
// Form sent to the relay: no code and no "#i#"; the names follow "#k#".
QString build_select_out_line(const RequestLine &r);
// "PESAN#<responder>#d#<requester>#k#<code>#i#<content>"; a line break inside a
// field is written as the two characters "\n", so the reply stays one line.
QString build_reply_line(const QString &responder, const QString &requester, const QString &code,
                         const QString &content);

// Splits the statements field into statements: line breaks removed, one final ";"
// dropped, "~" turned into a carriage return and the text cut at ";", the last two
// only outside quoted values, so a value may hold ";" and "~".
QStringList split_statements(const QString &field);
// The statement's first word, upper-cased (leading blanks and control characters
// skipped); empty when nothing follows it.
QString first_word(const QString &statement);

// A login carried in a web requester's code: "[" employee "#" password "]" code.
struct CodeLogin {
    bool present = false;
    QString employee, password, code;
};
CodeLogin split_code_login(const QString &code);
// The request line with the password of a code login cut out, for logs and echoes.
QString mask_code_password(const QString &line);

// Values the requester keeps from value replies.
struct ValueReplies {
    QStringList sql_result_values;
    QStringList report_result_values;
    QString custom_select_value;
};
// Takes a value reply ("SQL_RESULT", "LAPORAN_SQL" or "SELECT_SQL_CUSTOM_OK") apart
// into the stores; false when the line is none of them.
bool store_value_reply(const QString &line, ValueReplies &values);
