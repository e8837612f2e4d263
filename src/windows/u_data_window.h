// The list pages of the side menu's master and transaction entries: opening a page
// with one request that checks the user's right and brings its first 50 rows, the
// controls every list page has and those of some pages only (category tree, cash
// total, period lists), paging, reload, search, and add, edit and delete.
//
// One object per main window, made by the wiring unit; the handlers find their page
// from the control that was used (every control of a page is named prefix + page id
// and belongs to the page panel, which carries the page id as its name).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ClickPanel;
class QDate;
class MemTable;
class PageGrid;
class QLineEdit;
class QTreeWidget;
class QWidget;
class Tf_utama;

// The category and group chosen in the item page's category tree (empty: none); the
// item search narrows to them while the tree is shown.
extern QString filter_kategori;
extern QString filter_golongan;

inline constexpr int baris_per_halaman = 50;

class TDataWindow : public QObject {
    Q_OBJECT
public:
    explicit TDataWindow(Tf_utama &w);

    // The opener of a master or transaction page (the shell has already checked the
    // login, the busy bar and the date formats, and brought an open page forward).
    // True when the page was built.
    bool bukaform_datamaster(const QString &page_id, QObject *sender);
    void build_data_window(ClickPanel *item, const QString &page_id, const QString &title, MemTable *table,
                           const QString &result_path, const QString &names);

    // Paging, reload and grid.
    void update_paging_labels(QWidget *page);
    void buttonbacknextOnClick(QObject *sender);
    void editboxnomorpageKeyPress(QObject *sender);
    void breloadOnClick(QObject *sender);
    void DBGridDblClick(QObject *sender);

    // Search.
    void editboxcariOnKeyPress(QObject *sender);
    void editboxcariOnKeyUp(QObject *sender, int key);

    // Item page's category tree.
    void btnkategoriOnClick(QObject *sender);
    void build_category_tree(QTreeWidget *tree);
    void treekategoriOnClick(QObject *sender);

    // Add, edit and delete.
    void buttontambaheditOnClick(QObject *sender);
    void buttonhapusOnClick(QObject *sender);

    // Period lists of the transaction pages and the shipping notice of a sale.
    void tampilkan_hari_ini_click(QObject *sender);
    void tampilkan_semua_click(QObject *sender);
    void tampilkan_periode_click(QObject *sender);
    void kirim_paket_click(QObject *sender);
    // The date-range dialog's OK: true when the period had rows (the dialog closes).
    bool tampilkan_periode(QWidget *page, const QDate &from, const QDate &to);

    // The page panel that holds the control (the control itself when it is one).
    QWidget *page_of(QObject *control) const;

private:
    // Reads the list again after its editor saved, keeping the title bar's words, with
    // the row whose column kolom holds kunci made current.
    void baca_ulang_daftar(QWidget *page, const QString &kolom, const QString &kunci);
    void wire_list_page(QWidget *page, const QString &page_id);
    void load_page(QWidget *page, int target);
    bool run_period_list(QWidget *page, int kind, const QDate &from, const QDate &to);
    // Loads the page's memory table from the current result folder and lays out its grid.
    void show_result(QWidget *page, const QString &statement);
    QString list_names(QWidget *page) const;
    // Notes on the page's data source the lookup lists its last request brought.
    void catat_lookup_halaman(QWidget *page);

    Tf_utama &w_;
};

// The data-window object of a main window, or null before the wiring made it.
TDataWindow *data_window_of(Tf_utama &w);
