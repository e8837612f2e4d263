/*
 * Answers a stock request for an item list that lies on the relay as a zip. The list is downloaded
 * and unpacked into a folder named after this server's relay user, and its codes are looked up one
 * at a time in barang. The figures are then joined into one SELECT made of literals, so the answer
 * reaches ctx.rows as an ordinary query result. A failing step throws ExecError, which ends the
 * request before any rows are set.
 */
#include "link/cmd_branch_stock.h"

#include "base/file_name.h"
#include "base/program_state.h"
#include "base/sql_quote.h"
#include "link/command_registry.h"
#include "link/executor_context.h"
#include "link/request_line.h"
#include "link/result_archive.h"
#include "link/result_download.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Ends in "#" because it serves as the opening marker of the folder name; the registered word has
// no "#".
const QString kWord = QStringLiteral("SELECT STOK_BARANG_PER_CABANG#");

void branch_stock(ExecContext &ctx) {
    const QString folder = text_between_markers(kWord, QStringLiteral("#s#"), ctx.statement);
    const QString posisi = text_between_markers(QStringLiteral("#s#"), QStringLiteral("#k#"), ctx.statement);
    // Both names become parts of a path: a folder of the relay and one of ours.
    if (!is_plain_base_name(folder)) throw ExecError("Nama folder tidak sah: " + folder);
    const QString own = ctx.host.relay_user();
    if (!is_plain_base_name(own)) throw ExecError("Nama user P2P tidak sah: " + own);

    const QString url = "http://" + host_relay + "/p2pserver/" + folder + "/barang.zip";
    const QString target_folder = ctx.host.working_folder() + "/" + own + "/";
    if (!QDir().mkpath(target_folder)) throw ExecError("Folder tidak bisa dibuat: " + target_folder);
    const QString archive = target_folder + "barang.zip";
    ctx.log(2, url, 1);
    QString error;
    // A list that did not arrive must not be read from an older one.
    QFile::remove(target_folder + "barang.json");
    if (!http_fetch_to_file(url, archive, result_download_headers(), batas_unduh_stok_cabang_ms, nullptr, &error)) {
        ctx.log(2, reply::getting_data_error);
        throw ExecError("Getting data[error] " + error);
    }
    if (!unzip_package(0, archive, target_folder, &error)) throw ExecError("Getting data[error] " + error);
    ctx.log(0, reply::getting_data_ok);

    QFile file(target_folder + "barang.json");
    if (!file.open(QIODevice::ReadOnly)) throw ExecError("File tidak ada: " + file.fileName());
    QString text = QString::fromUtf8(file.readAll());
    // The list carries a placeholder where a colon and number belong: "draw"__DRAW would become
    // "draw":1. This must happen before parsing, since the raw text is not valid JSON.
    text.replace(QLatin1String("__DRAW"), QLatin1String(":1"));
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject())
        throw ExecError("JSON tidak sah: " + parse.errorString());
    // A missing "data", or one that is not an array, gives an empty array and so ends in the same
    // error as an empty list.
    const QJsonArray data = doc.object().value(QStringLiteral("data")).toArray();
    if (data.isEmpty()) throw ExecError(QStringLiteral("Query was empty"));

    QStringList parts;
    for (const QJsonValue &item : data) {
        // The code is the first element of each entry. Going through QVariant accepts numbers as
        // well as strings, so 105 becomes "105".
        const QString kode = item.toArray().at(0).toVariant().toString();
        const QString stok = ctx.scalar("select (toko+gudang) from barang where kode=" + sql_value(kode));
        parts << "select " + sql_value(kode) + " as kode," + sql_value(stok) + " as stok," + sql_value(posisi) +
                     " as posisi_kolom ";
    }
    // UNION ALL keeps a code that is listed twice as two rows, where a plain UNION would merge
    // equal ones.
    ctx.query(parts.join(QStringLiteral("\nUNION ALL\n")), ctx.rows);
    ctx.nilai_laporan_sql() = QString::number(ctx.rows.rows.size());
}

}  // namespace

void register_branch_stock_command(CommandRegistry &registry) {
    registry.set_handler(QStringLiteral("SELECT STOK_BARANG_PER_CABANG"), &branch_stock);
}
