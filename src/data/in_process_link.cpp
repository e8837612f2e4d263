#include "data/in_process_link.h"

#include "base/program_log.h"
#include "base/program_state.h"
#include "data/run_request.h"

void InProcessHost::send_line(const QString &line) {
    store_value_results(line);
    log_status(0, 1, line);
}

void InProcessHost::log_status(int kind, int direction, const QString &text) {
    write_log(kind, direction, text);
    screen_.set_caption(text);
}

void InProcessHost::set_caption(const QString &text) { screen_.set_caption(text); }

QString InProcessHost::result_folder() const { return ::result_folder; }

bool InProcessHost::reconnect_database(Db &db) { return db.connect(db.params()); }

void InProcessHost::clear_busy() { sedang_bekerja = false; }
