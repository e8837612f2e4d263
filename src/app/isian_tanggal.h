// Every date field of the program is worked the same way, as a masked date field:
//
// - A click puts the field on the part of the date under the pointer (day, month or
//   year; a click on a separator or past the text, on the part nearest to it) and
//   selects it. Coming in by Tab starts on the first part.
// - Digits replace the digits of that part from its left, then go on to the next part
//   ("13" after a click anywhere on the day makes the day 13, whatever the cursor's
//   place in it). The parts keep their widths: two digits for the day and the month,
//   four for the year.
// - Digits typed in one go after a click that are more than the clicked part and the
//   parts after it can hold are a whole date: they are laid again from the first part,
//   so "14122026" after a click anywhere gives 14/12/2026 (the digits in the order the
//   field shows its parts). A ninth digit begins the next whole date.
// - "/", "-", "." and a blank, and Left and Right, go to the next or the previous part.
// - The field takes the typed digits as its date when they make a whole date, and
//   otherwise when the person leaves the field, presses Enter or a command key, or
//   clicks anywhere else; so handlers of the date run once, with the date typed, and
//   what a screen reads is what the field shows.
// - Digits that make no date (the 31st of February, month 13, a year before the
//   field's first one) are never turned into another date: the field shows them in
//   red with a note, and while they stand it cannot be left nor saved from: the click
//   or key that would is held back. Escape puts back the date it had.
// - The calendar names months and days in Indonesian.
#pragma once

class QDateEdit;

void siapkan_isian_tanggal(QDateEdit *edit);
