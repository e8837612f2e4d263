/*
 * Sets the date formats, the number separators and the flag for access to other users'
 * transactions, which are program-wide state. sinkronkan_format_tanggal decides by connection type
 * whether to use the local settings or a server reply, and format_tanggal_tersinkron records
 * whether that worked. The reply is read by position: 0 and 1 are the date formats, 2 the decimal
 * sign, 3 the thousands separator and 4 the access right.
 */
#include "data/format_sync.h"

#include "base/date_formats.h"
#include "base/number_format.h"
#include "base/program_log.h"
#include "base/program_state.h"
#include "base/text_functions.h"
#include "base/sql_quote.h"
#include "data/run_request.h"
#include "link/cmd_codes.h"

namespace {

QString value_at(const QStringList &values, int i) {
    const QString v = i < values.size() ? values[i] : QString();
    return v == "0" ? QString() : v;
}

}  // namespace

void sinkronkan_format_lokal() {
    NumberSeparators s = number_separators();
    // Keeps the two separators different: a decimal "." gives "," for thousands, any other decimal
    // sign gives ".".
    s.thousands = s.decimal == '.' ? QChar(',') : QChar('.');
    set_number_separators(s);
}

bool apply_server_formats(const QStringList &values) {
    const QString decimal = value_at(values, 2);
    const QString thousands = value_at(values, 3);
    // Checked before anything is set, so a reply without both separators changes no setting.
    if (decimal.isEmpty() || thousands.isEmpty()) return false;
    set_date_formats({value_at(values, 0), value_at(values, 1)});
    set_number_separators({decimal[0], thousands[0]});

    akses_transaksi_user_lain = akses_dari_hak(value_at(values, 4));
    return true;
}

bool akses_dari_hak(const QString &right) {
    return right.isEmpty() ? true : str_to_bool(right).value_or(true);
}

void baca_akses_transaksi_user_lain(Db &db, const QString &user) {
    DbResult r;
    const QString level = db.query("select level from karyawan where kode=" + sql_value(user), r) && !r.rows.empty()
                              ? r.text(0, 0)
                              : QString();
    // A lookup that yields no right must become "False" here, since akses_dari_hak counts empty
    // text as access.
    akses_transaksi_user_lain = akses_dari_hak(hak_lihat_transaksi_lain(db, level).value_or("False"));
}

FetchServerFormats fetch_server_formats_by_request() {
    // Without a request screen nothing can be sent; the empty function returned makes
    // sinkronkan_format_tanggal treat the values as missing.
    if (!request_screen()) return nullptr;
    return []() -> std::optional<QStringList> {
        if (!run_request_until_reply(kDateFormatRequest, QString(), "0", "50", 50, true, true, kDateFormatReply))
            return std::nullopt;
        return sql_result_values;
    };
}

void sinkronkan_format_tanggal(int connection_type, const FetchServerFormats &fetch) {
    if (connection_type == 1 || connection_type == 2) {
        format_tanggal_tersinkron = true;
        sinkronkan_format_lokal();
        return;
    }
    // Other connection types leave the formats and the flag as they were.
    if (connection_type != 0) return;
    const std::optional<QStringList> values = fetch ? fetch() : std::nullopt;
    if (!values) {
        format_tanggal_tersinkron = false;
        return;
    }
    if (!apply_server_formats(*values)) {
        write_log(2, 0, "Gagal sinkronkan date format dari server");
        format_tanggal_tersinkron = false;
        return;
    }
    format_tanggal_tersinkron = true;
}
