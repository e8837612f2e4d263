#pragma once

#include <QStringList>

// What changed between two snapshots of stored rows: the lines of a that b
// lacks
// ("- ") and of b that a lacks ("+ "); empty when both hold the same lines.
inline QStringList row_diff(const QStringList &a, const QStringList &b) {
  QStringList out;
  for (const QString &x : a)
    if (!b.contains(x))
      out << "- " + x;
  for (const QString &x : b)
    if (!a.contains(x))
      out << "+ " + x;
  return out;
}
