#include "data/data_binding.h"

#include "base/memtable.h"
#include "base/number_format.h"
#include "base/text_functions.h"
#include "data/isian_angka.h"
#include "data/posting_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace {

// Calls refresh whenever the source's table, its current row or its values change.
void follow(QWidget *control, DataSource *source, const std::function<void()> &refresh) {
    auto rebind = std::make_shared<QList<QMetaObject::Connection>>();
    auto attach = [control, source, refresh, rebind] {
        for (const auto &c : *rebind) QObject::disconnect(c);
        rebind->clear();
        if (MemTable *t = source->dataset()) {
            *rebind << QObject::connect(t, &MemTable::current_changed, control, refresh)
                    << QObject::connect(t, &MemTable::structure_changed, control, refresh)
                    << QObject::connect(t, &QAbstractItemModel::dataChanged, control, refresh)
                    << QObject::connect(t, &QAbstractItemModel::modelReset, control, refresh)
                    << QObject::connect(t, &QAbstractItemModel::rowsRemoved, control, refresh);
        }
        refresh();
    };
    QObject::connect(source, &DataSource::dataset_changed, control, attach);
    attach();
}

}  // namespace

namespace {

bool numeric(MemFieldType type) {
    return type == MemFieldType::Integer || type == MemFieldType::Decimal || type == MemFieldType::Float;
}

}  // namespace

void bind_edit(QLineEdit *edit, DataSource *source, const QString &field) {
    QPointer<DataSource> src(source);
    follow(edit, source, [edit, src, field] {
        MemTable *t = src ? src->dataset() : nullptr;
        const int f = t ? t->field_index(field) : -1;
        const bool number = f >= 0 && numeric(t->field(f).type);
        // What is typed into a numeric field is checked before the form saves, and
        // against the column it goes into.
        if (number) tandai_isian_angka(edit);
        if (f >= 0) batasi_isian(edit, post_table_name(t->objectName()), field);
        const QString raw = f < 0 ? QString() : t->text(t->current_row(), f);
        // Typed text that is no number shows as it is, never as the number a pattern
        // makes of it, so that the save refuses what the field shows.
        const bool no_number = number && !raw.isEmpty() && !Money::parse(raw);
        const QString text = f < 0 || no_number ? raw : t->edit_text(t->current_row(), f);
        // The text being typed stays as typed while it means the stored value.
        if (edit->property("typed").toBool()) return;
        if (edit->text() != text) edit->setText(text);
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, src, field](const QString &typed) {
        MemTable *t = src ? src->dataset() : nullptr;
        const int f = t ? t->field_index(field) : -1;
        if (f < 0) return;
        const bool number = numeric(t->field(f).type);
        if (number) tandai_isian_angka(edit);
        const QString value = number ? decimal_to_sql(strip_thousand_separators(typed)) : typed;
        edit->setProperty("typed", true);
        t->set_field_value(field, value);
        edit->setProperty("typed", false);
    });
}

void bind_check_box(QCheckBox *box, DataSource *source, const QString &field) {
    QPointer<DataSource> src(source);
    follow(box, source, [box, src, field] {
        MemTable *t = src ? src->dataset() : nullptr;
        const bool on = t && text_to_bool(t->field_text(field));
        if (box->isChecked() != on) {
            const QSignalBlocker block(box);
            box->setChecked(on);
        }
    });
    QObject::connect(box, &QCheckBox::toggled, box, [src, field](bool on) {
        if (MemTable *t = src ? src->dataset() : nullptr)
            t->set_field_value(field, QString(on ? "True" : "False"));
    });
    // A new row stores what the box shows: an untouched box is "False", not empty. Set
    // when the row is added (or bound while being added), never while one is dropped.
    auto untouched = [src, field] {
        MemTable *t = src ? src->dataset() : nullptr;
        if (!t || t->state() != TableState::Insert || t->field_index(field) < 0) return;
        const QString v = t->field_text(field);
        if (v.compare("True", Qt::CaseInsensitive) != 0 && v.compare("False", Qt::CaseInsensitive) != 0)
            t->set_field_value(field, QString("False"));
    };
    auto watch = std::make_shared<QMetaObject::Connection>();
    auto attach = [box, src, watch, untouched] {
        QObject::disconnect(*watch);
        if (MemTable *t = src ? src->dataset() : nullptr)
            *watch = QObject::connect(t, &MemTable::state_changed, box, untouched);
        untouched();
    };
    QObject::connect(source, &DataSource::dataset_changed, box, attach);
    attach();
}

void bind_lookup_box(QComboBox *box, DataSource *source, const QString &field, DataSource *list,
                     const QString &key_field, const QString &list_field) {
    QPointer<DataSource> src(source), lst(list);
    auto select = [box, src, field] {
        MemTable *t = src ? src->dataset() : nullptr;
        const int i = t ? box->findData(t->field_text(field)) : -1;
        const QSignalBlocker block(box);
        box->setCurrentIndex(i);
    };
    follow(box, list, [box, lst, key_field, list_field, select] {
        const QSignalBlocker block(box);
        box->clear();
        if (MemTable *l = lst ? lst->dataset() : nullptr) {
            const int k = l->field_index(key_field), n = l->field_index(list_field);
            for (int r = 0; k >= 0 && r < l->row_count(); ++r)
                box->addItem(l->text(r, n < 0 ? k : n), l->text(r, k));
        }
        select();
    });
    follow(box, source, select);
    QObject::connect(box, &QComboBox::activated, box, [box, src, field](int i) {
        if (MemTable *t = src ? src->dataset() : nullptr)
            t->set_field_value(field, box->itemData(i).toString());
    });
}
