// TVCombo: a single-line edit with a square button at its right end that opens a list
// of fixed choices below or above the edit. Choosing a row puts its text into the
// edit; the user may also type freely.
#pragma once

#include "app/flat_panel.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStringList>

enum TCloseUp { TCUatas = 0, TCUbawah = 1 };

class TVCombo : public QLineEdit {
    Q_OBJECT
public:
    explicit TVCombo(QWidget *parent = nullptr);
    ~TVCombo() override;

    // Colours ($BBGGRR) of the button while the list is closed, and while it is open
    // or the pointer is over it.
    quint32 WarnaSebelum = 0xFF0000;
    quint32 WarnaSesudah = 0x0000FF;
    int MaximalHeight = 5;  // most rows the list shows at once
    TCloseUp Closeup = TCUbawah;
    int minus_lef = 0;  // taken off the list's left and top when it opens below
    int minus_top = 0;

    QStringList Items() const { return items_; }
    void setItems(const QStringList &items) { items_ = items; }
    int itemindex() const { return itemindex_; }
    // Works only while the edit is shown and has not been moved or resized since:
    // -1 empties the edit, a valid index shows that item, any other index empties it.
    void set_item_index(int index);

    FlatPanel *tombol_turun() const { return tombol_turun_; }
    FlatPanel *panel_turun() const { return panel_turun_; }
    QListWidget *daftar_turun() const { return daftar_turun_; }
    bool list_open() const;
    // Opens the list when it is closed and closes it when it is open.
    void toggle_list();
    // The keys a drop-down takes: Down, Alt+Down and F4 open the list; while it is
    // open, Up and Down move through it, a character typed goes to the row that starts
    // with what was typed, Enter takes the row, Esc and F4 close it.
    bool takes_key(const QKeyEvent *e) const;
    QString state() const { return state_; }

protected:
    void moveEvent(QMoveEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    static bool ketikan(const QKeyEvent *e);
    void create_parts();
    void place_button();
    void bounds_changed();
    void text_changed();
    void choose_row(int row);
    void cari_baris(const QString &huruf);
    void paint_button(quint32 bgr);
    // Position of the edit in its form, counting the edit and the panels around it.
    QPoint offset_in_form(QWidget **form) const;

    QStringList items_;
    int itemindex_ = -1;
    QString state_;
    QPointer<FlatPanel> tombol_turun_, panel_turun_;
    QPointer<QListWidget> daftar_turun_;
    QString dicari_;  // letters the open list was searched by
    QElapsedTimer waktu_cari_;
};
