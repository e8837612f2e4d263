// What tipe_koneksi.ini keeps of a password for the automatic login: its digest,
// marked so that a file holding the typed text (written before digests were kept)
// is still read.
#pragma once

#include "data/db_login.h"

#include <QString>

inline const QString kSavedDigestMark = QStringLiteral("md5:");

// The password line to write: the mark and the digest.
QString saved_password_line(const LoginPassword &password);
// The line read back: a digest when it carries the mark, else typed text.
bool is_saved_digest(const QString &line);
LoginPassword password_from_saved_line(const QString &line);
