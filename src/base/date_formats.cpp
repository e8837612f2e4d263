/*
 * Keeps one shared copy of the date formats; a mutex covers both reading and replacing it, so no
 * reader gets a half-changed pair.
 */
#include "base/date_formats.h"

#include <mutex>

namespace {
std::mutex g_mutex;
DateFormats g_formats;
}  // namespace

DateFormats date_formats() {
    std::lock_guard lock(g_mutex);
    return g_formats;
}

void set_date_formats(const DateFormats &f) {
    std::lock_guard lock(g_mutex);
    g_formats = f;
}
