// Kept apart from the request engine's flags: the number helpers and the program
// state both declare the decimal-comma switch.
#include "base/number_format.h"
#include "data/run_request.h"

#include <QFile>

// Runs the statements silently with a 30-second limit and loads the result file named name;
// nullopt stands for a failed request and for no rows alike.
std::optional<MemTableData> query_to_dataset_ctl(const QString &statements, const QString &name,
                                                 QWidget *lock_control) {
    // Still the previous request's folder: the request below gets its own, so the load builds its
    // path afresh.
    const QString stale = result_folder + name;
    if (!result_folder.isEmpty() && QFile::exists(stale) && !QFile::remove(stale)) {
        request_screen()->tampilkanpesan(QStringLiteral("Gagal menghapus file temporary"), 1);
        return std::nullopt;
    }
    run_request_ctl(statements, name, "0", "0", 30, false, true, lock_control);
    // The request's return value is not used; the reported row count decides. A missing count
    // reads as "0", and text that is no number converts to 0, so both end as nullopt.
    const QString rows = strip_thousand_separators(report_result_values.value(0, "0"));
    if (rows.toLongLong() <= 0) return std::nullopt;
    return load_memtable_file(result_folder + name);
}

std::optional<MemTableData> query_to_dataset(const QString &statements, const QString &name) {
    return query_to_dataset_ctl(statements, name, request_screen()->main_window());
}

