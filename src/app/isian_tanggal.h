// Every date field of the program is worked the same way, as a masked date field:
//
// - It shows and takes "dd/MM/yyyy", whatever the desktop's language.
// - A click puts the field on the part of the date under the pointer (day, month or
//   year; a click on a separator or past the text, on the part nearest to it) and
//   selects it. Coming in by Tab starts on the first part; after a step by the
//   field's arrows, the wheel or Up and Down, on the part that was stepped.
// - Digits replace the digits of that part from its left, then go on to the next part
//   ("13" after a click anywhere on the day makes the day 13, whatever the cursor's
//   place in it). The parts keep their widths: two digits for the day and the month,
//   four for the year. A part half typed shows its missing digits as "_", so the
//   field never shows a date it will not take.
// - Digits typed in one go after a click that are more than the clicked part and the
//   parts after it can hold are a whole date: they are laid again from the first part,
//   so "14122026" after a click anywhere gives 14/12/2026 (the digits in the order the
//   field shows its parts).
// - "/", "-", "." and a blank, and Left and Right, go to the next or the previous part;
//   a part left half typed is then the number typed ("5/" is the 5th).
// - The field takes the typed digits as its date when the typing ends: the person
//   leaves it (Tab, a click elsewhere) or strikes any other key (Enter, Up, Down, a
//   command key); a paste ends with what it holds. Never at a whole date's last digit,
//   which more digits could follow. So handlers of the date run once, with the date
//   typed, and what a screen reads is what the field shows.
// - Digits that make no date (the 31st of February, month 13, a year before the
//   field's first one) are never turned into another date: the field shows them in
//   red, and when the person leaves it, puts back the date it had and says in a note
//   which date does not exist. The key or the button that left it (F8, Enter, OK)
//   does not act on that press, so nothing is saved or run with a date the person did
//   not see. Escape puts back the date without a note.
// - Backspace and Delete take back the last digit typed, Home and End go to the first
//   and the last part; none of them takes a date half typed. A part chosen whole (a
//   click on it) is emptied by Backspace, to be typed anew; with no digit typed in a
//   part not chosen whole, Backspace goes to the part before. A field that may show no date is emptied only
//   on purpose: its whole date selected (the select-all key or menu entry; a grid
//   cell is entered with its whole date selected), then Delete or Backspace.
// - A paste (its keys, the field's menu, the pointer's middle button) is typed as the
//   keys it holds are.
// - Eight digits make a whole date; a digit past it goes nowhere, and what ends the
//   typing acts on the date shown. A letter ends the typing as leaving does; it and
//   the digits after it go nowhere until the person comes back to the field. What a
//   barcode scanner types never reaches the field: the program's scanner reader
//   (pembaca_pemindai.h) sends a scan where the screen takes codes.
// - The calendar names months and days in Indonesian.
#pragma once

#include "app/catatan_isian.h"

#include <functional>

class QDateEdit;
class QWidget;

void siapkan_isian_tanggal(QDateEdit *edit);

// A field laid over a grid cell: the arrows move between the cells as in the grid's
// other columns, after the date typed is taken, and the wheel scrolls the grid
// instead of stepping the date.
void isian_tanggal_di_sel(QDateEdit *edit);

// The note a date field shows when digits make no date is the window's field note.
inline constexpr const char *kNamaCatatanTanggal = kNamaCatatanIsian;
