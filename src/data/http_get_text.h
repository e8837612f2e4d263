// A plain HTTP GET for the small text pages the system reads.
#pragma once

#include <QString>

// The body of url fetched with the one header "Accept: text/html", its lines joined
// again with line breaks; "0" when the fetch fails. Keeps the screen alive while it
// waits, at most timeout_ms.
QString http_get_text(const QString &url, int timeout_ms = 30000);
