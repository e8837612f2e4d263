#include "data/kode_dikenal.h"

#include "base/sql_quote.h"
#include "base/text_functions.h"

QString sql_kode_dikenal(const QString &kode) {
    const QString k = sql_value(kode);
    const QString ada[] = {
        "barang where kode=" + k,
        "barang where kode_barcode=" + k,
        "barang where kode_barcode2=" + k,
        "barang where kode_barcode3=" + k,
        "barang where kode_barcode4=" + k,
        // A member's card is kept as its digest.
        "member where id_kartu=" + sql_value(password_digest(kode)),
        "pelanggan where kode=" + k,
        "supplier where kode=" + k,
        "kas where kode=" + k,
        "penjualan where kode=" + k,
        "pembelian where kode=" + k,
    };
    QStringList bagian;
    for (const QString &a : ada) bagian << "exists(select 1 from " + a + ")";
    return "select " + bagian.join(" or ");
}

bool KodeToko::dikenal(const DbParams &sambungan, const QString &kode) {
    constexpr qint64 kCobaLagi = 30000;
    if (kode.isEmpty() || sambungan.database.isEmpty()) return false;
    const DbParams &p = db_.params();
    const bool sama = db_.is_open() && p.host == sambungan.host && p.port == sambungan.port &&
                      p.user == sambungan.user && p.database == sambungan.database &&
                      p.unix_socket == sambungan.unix_socket;
    if (!sama) {
        if (gagal_.isValid() && gagal_.elapsed() < kCobaLagi) return false;
        DbParams baru = sambungan;
        baru.connect_timeout_s = 2;
        if (!db_.connect(baru)) {
            gagal_.start();
            return false;
        }
        gagal_.invalidate();
    }
    std::optional<QString> jawab = db_.scalar(sql_kode_dikenal(kode));
    if (!jawab && db_.connection_lost() && db_.connect(db_.params())) jawab = db_.scalar(sql_kode_dikenal(kode));
    return jawab && *jawab == "1";
}
