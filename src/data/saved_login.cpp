/*
 * Converts a login password to its stored line and back; the mark at the front decides how a line
 * is read.
 */
#include "data/saved_login.h"

QString saved_password_line(const LoginPassword &password) { return kSavedDigestMark + password.digest; }

bool is_saved_digest(const QString &line) { return line.startsWith(kSavedDigestMark); }

LoginPassword password_from_saved_line(const QString &line) {
    if (is_saved_digest(line)) return LoginPassword::from_digest(line.mid(kSavedDigestMark.size()));
    return LoginPassword(line);
}
