// File names made from outside text (result names, senders, archive entries).
#pragma once

#include <QString>

// True for a plain base name: not empty, not "." or "..", no "/" or "\" and no
// control character, so it names a file inside the folder it is joined to.
bool is_plain_base_name(const QString &name);
