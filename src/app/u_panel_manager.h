// Page builder: every list and report window is a page built at run time inside the
// content panel, its controls named prefix + page id so that any code finds a page by
// its id and its controls by name. The builder keeps references to the controls of
// the page built last only.
#pragma once

#include "app/align_layout.h"
#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "app/page_images.h"
#include "base/memtable.h"

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPointer>

class TPanelForm : public QObject {
    Q_OBJECT
public:
    // Pages are built in container (the content panel) and owned by it, so destroying
    // the builder leaves them alone.
    explicit TPanelForm(QWidget *container);

    QWidget *container() const { return container_; }
    quint32 flat_button_colour = 0x181818;

    // Page panel, title bar with its two images, hidden title label, body.
    FlatPanel *build_page_frame(const QString &page_id, const QString &title);
    // The frame, then the toolbar and everything in it; returns the toolbar.
    FlatPanel *build_page_toolbar(const QString &page_id, const QString &title, bool editable);
    // The toolbar, then the data source bound to table, the grid container, the popup
    // menu, the busy panel and the grid; returns the page panel.
    FlatPanel *build_list_page(const QString &page_id, const QString &title, MemTable *table,
                               bool editable);
    // A list page whose toolbar gives way to a print bar, with a period bar on top.
    FlatPanel *build_report_page(const QString &page_id, const QString &title, MemTable *table);

    // Small factories for other screens; what they build is owned by the latest page
    // unless an owner is given.
    FlatPanel *make_panel(QWidget *parent, quint32 colour, Align align, int width, int height,
                          int top, int left);
    FlatPanel *make_labelled_edit(QWidget *parent, const QString &caption, int width, int height,
                                  int top, int left, int edit_width, QLineEdit **edit);
    FlatButton *make_flat_button(QWidget *parent, const QString &caption, int width, int height,
                                 int left, int top);
    FlatButton *make_flat_button_for(QObject *owner, QWidget *parent, const QString &caption,
                                     int width, int height, int left, int top);
    FlatButton *make_flat_button_in(QWidget *first_parent, QWidget *parent, const QString &caption,
                                    int width, int height, int left, int top);
    FlatButton *make_hover_button(QWidget *parent, const QString &caption, int width, int height,
                                  int top, int left);

    // Column specification applied to a page grid: titles, order, widths, and the
    // number formats of the table's floating-point fields. Mode 0 is a page (records
    // the specification and base statement on the page, hides the busy panel); any
    // other mode only builds columns and formats. False when the table cannot be opened.
    bool set_columns(MemTable *table, const QString &spec, PageGrid *grid, const QString &base_sql);
    bool set_columns_ex(MemTable *table, const QString &spec, PageGrid *grid,
                        const QString &base_sql, int mode);

    // The Cari button flips the search box of its page; the Cari popup item always shows it.
    void toggle_search_box(QObject *sender);
    // Fits the search box and the paging row between Cari and Keluar: the box gives up
    // width first, then the paging text takes two lines, so that text stays whole on
    // the page. Run whenever the box shows or hides, the text changes or the row resizes.
    static void lay_out_search_row(QWidget *page);

    // Controls of the page built last.
    FlatPanel *get_page_panel() const { return page_; }
    FlatPanel *get_panel_judul() const { return panel_judul_; }
    FlatPanel *get_panel_isi() const { return panel_isi_; }
    FlatPanel *get_panel4() const { return panel4_; }
    PageGrid *get_dbgrid() const { return dbgrid_; }
    DataSource *get_datasource() const { return datasource_; }
    QLineEdit *get_editbox_cari() const { return editbox_cari_; }
    QLineEdit *get_editbox_nomor_page() const { return editbox_nomor_page_; }
    FlatButton *get_btambah() const { return btambah_; }
    FlatButton *get_bedit() const { return bedit_; }
    FlatButton *get_bhapus() const { return bhapus_; }
    FlatButton *get_bkeluar() const { return bkeluar_; }
    FlatButton *get_bcari() const { return bcari_; }
    ImageButton *get_bnext() const { return bnext_; }
    ImageButton *get_bnext_last() const { return bnext_last_; }
    ImageButton *get_bkembali() const { return bkembali_; }
    ImageButton *get_bkembali_first() const { return bkembali_first_; }
    ImageButton *get_btnsetting() const { return btnsetting_; }
    ImageButton *get_btnkategori() const { return btnkategori_; }
    QLabel *get_labelrequest_tabel() const { return labelrequest_tabel_; }
    QMenu *get_menu_utama() const { return menu_utama_; }
    QAction *get_menu_tambah() const { return menu_tambah_; }
    QAction *get_menu_edit() const { return menu_edit_; }
    QAction *get_menu_hapus() const { return menu_hapus_; }
    QAction *get_menu_cari() const { return menu_cari_; }
    QAction *get_menuitemreload() const { return menuitemreload_; }
    FlatPanel *get_panelproses() const { return panelproses_; }
    FlatPanel *get_panel2() const { return panel2_; }
    FlatPanel *get_panel_bungkus_keluar() const { return panel_bungkus_keluar_; }
    QLabel *get_labelsetupkolom() const { return labelsetupkolom_; }
    QLabel *get_labelsqlbase() const { return labelsqlbase_; }
    QLabel *get_labeltotalpage() const { return labeltotalpage_; }

    // Report page.
    FlatPanel *get_report_bar() const { return report_bar_; }
    FlatPanel *get_report_line() const { return report_line_; }
    FlatButton *get_bprint() const { return bprint_; }
    FlatButton *get_bpreview() const { return bpreview_; }
    FlatButton *get_buttonokperiode() const { return buttonokperiode_; }
    QDateEdit *get_tanggal_mulai() const { return tanggal_mulai_; }
    QDateEdit *get_tanggal_akhir() const { return tanggal_akhir_; }
    QLabel *get_label_tampilkan_tanggal() const { return label_tampilkan_tanggal_; }
    QLabel *get_label_sd() const { return label_sd_; }

private:
    // The page panel that holds w (w itself when it is one).
    QWidget *page_of(QObject *w) const;
    void own(QObject *owner, QObject *w) const;
    FlatButton *new_flat_button(QObject *owner, QWidget *parent, const QString &caption, int width,
                                int height, int left, int top);
    void reset_latest();

    QPointer<QWidget> container_;
    QPointer<FlatPanel> page_, panel_judul_, panel_isi_, panel2_, panel4_, panel_bungkus_keluar_,
        panelproses_, report_bar_, report_line_;
    QPointer<PageGrid> dbgrid_;
    QPointer<DataSource> datasource_;
    QPointer<QLineEdit> editbox_cari_, editbox_nomor_page_;
    QPointer<FlatButton> btambah_, bedit_, bhapus_, bkeluar_, bcari_, bprint_, bpreview_,
        buttonokperiode_;
    QPointer<ImageButton> bnext_, bnext_last_, bkembali_, bkembali_first_, btnsetting_, btnkategori_;
    QPointer<QLabel> labelrequest_tabel_, labelsetupkolom_, labelsqlbase_, labeltotalpage_,
        label_tampilkan_tanggal_, label_sd_;
    QPointer<QMenu> menu_utama_;
    QPointer<QAction> menu_tambah_, menu_edit_, menu_hapus_, menu_cari_, menuitemreload_;
    QPointer<QDateEdit> tanggal_mulai_, tanggal_akhir_;
};

// The builder of the process, created by the main window on its content panel.
extern TPanelForm *panel_kerja;

// First day of the month of day: where a report period starts.
QDate first_day_of_month(const QDate &day);
