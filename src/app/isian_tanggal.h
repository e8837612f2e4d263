// A date field of the report pages: its calendar speaks Indonesian, and digits typed
// into it take the place of the digits from the text cursor on, passing over the
// separators ("15122026" typed from the start gives 15/12/2026), as in a masked
// date field. While the typed digits are no date yet (the 29th before a leap year's
// February is typed complete) the field shows the nearest date and keeps the typed
// digits, so that the rest of them still makes the typed date.
#pragma once

class QDateEdit;

void siapkan_isian_tanggal(QDateEdit *edit);
