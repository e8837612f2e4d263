// Form conveniences of the data module that need widgets.
#pragma once

class QComboBox;
class QWidget;

// Every edit and date edit of the form gets the text cursor; labels, check boxes,
// combo boxes and buttons the arrow. Other controls keep theirs.
void set_standard_cursors(QWidget *form);
// The current year and the four before it, oldest first; the current year chosen.
void fill_year_list(QComboBox *box);
