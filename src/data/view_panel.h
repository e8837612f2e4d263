// Pop-up view panels: a movable list drawn inside a form to look up and pick a row,
// search again on the server and, where a right allows, delete a row. The parts are
// found again by names made of a prefix and the form's name, so a form holds at most
// one panel at a time. A closed panel is freed one timer tick later, never inside
// the click that closed it.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class MemTable;
class QFrame;
class QTableView;
class QWidget;

// What a form screen supplies to the panels; the defaults use plain widgets.
struct ViewPanelParts {
    // A flat button with its caption, placed in parent.
    std::function<QWidget *(QWidget *parent, const QString &caption, int width, int height, int left, int top,
                            std::function<void()> click)>
        make_button;
    // Grid columns of the table from a column specification.
    std::function<void(QTableView *grid, MemTable *table, const QString &spec)> set_columns;
    // The Yes/No question before a delete.
    std::function<bool(const QString &question)> confirm;
    // The panel's grid; a grid that brings its own model keeps it.
    std::function<QTableView *(QWidget *parent)> make_grid;
};
ViewPanelParts &view_panel_parts();

// chosen, when given, answers OK and Enter in the grid (true), Cancel, the close box
// and Esc in the grid or the search box (false) in place of closing the panel: the
// form takes the row and closes the panel itself.
QFrame *create_view_panel(QWidget *form, const QString &title, const QString &columns, QWidget **ok,
                          QWidget **cancel, MemTable **table, const QString &statement,
                          const QString &result_name, int width, const QString &delete_template,
                          const QString &search_template, const QString &access_right,
                          std::function<void(bool chosen)> chosen = {});
QFrame *open_view_panel(QWidget *form, const QString &title, const QString &columns, const QString &statement,
                        const QString &result_name, int ignored, const QString &delete_template,
                        const QString &search_template, const QString &access_right);
// Frees the panel on the next tick of the data module's timer.
void close_panel_later(QWidget *panel, QWidget *form);
// A form has taken its row from its panel (or none): the panel is hidden at once, the
// form's references to it and its table cleared, and the panel freed on the next tick.
void release_view_panel(QPointer<QFrame> &panel, MemTable *&table, QWidget *form);

// The statement of a template with every "#input#" replaced by a value: quoted by the
// one quoting helper where the placeholder stands inside a quoted value (LIKE
// wildcards escaped there too), else placed as it is when it cannot end or split
// the statement. nullopt when it could.
std::optional<QString> fill_template(const QString &templ, const QString &value);

// Handlers of the panel's parts.
void ecari_view_enter(QWidget *search_edit);
void gridview_backspace(QTableView *grid);
void autoukurankolom(QTableView *grid);
