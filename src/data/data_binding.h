// Edits, check boxes and lookup boxes bound to a field of a memory table's current
// row: they show the row's value and write what the user changes into it (which
// begins an edit of the row, as data-aware controls do).
#pragma once

#include <QString>

class DataSource;
class QCheckBox;
class QComboBox;
class QLineEdit;

// Numbers are stored as the database writes them: a typed amount loses its
// thousands separators and gets "." as its point. An edit of a numeric field is a
// number field (data/isian_angka.h), checked when its form saves.
void bind_edit(QLineEdit *edit, DataSource *source, const QString &field);
// Checked when the value is "True"; a click writes "True" or "False".
void bind_check_box(QCheckBox *box, DataSource *source, const QString &field);
// Offers the rows of the list source, showing list_field; choosing one writes its
// key_field into the bound field.
void bind_lookup_box(QComboBox *box, DataSource *source, const QString &field, DataSource *list,
                     const QString &key_field, const QString &list_field);
