// The workstation's date formats, in the pattern language the server also speaks
// ("d/m/y", "dd mmmm yyyy"). Process-wide: the format synchronisation sets them,
// every date conversion and the link thread read them.
#pragma once

#include <QString>

struct DateFormats {
    QString short_date = "d/m/y";
    QString long_date = "dd\" \"mmmm\" \"yyyy";
};

DateFormats date_formats();
void set_date_formats(const DateFormats &f);
