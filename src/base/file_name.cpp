/*
 * Looks at every character, so one separator or control character anywhere refuses the name.
 */
#include "base/file_name.h"

bool is_plain_base_name(const QString &name) {
    if (name.isEmpty() || name == "." || name == "..") return false;
    for (const QChar c : name)
        if (c == '/' || c == '\\' || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return true;
}
