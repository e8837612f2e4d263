/*
 * Opens the list pages of the menu and runs their paging, reload, search and category tree. An
 * opening sends the rights statement and the list statement in one request, then builds the page,
 * wires its controls and lays out its grid from the answer. After that the page carries its own
 * state in labels named prefix + page id: the current statement, the result names and the column
 * setup. A handler climbs from the used control to its page, reads those labels, runs a request,
 * and hands over to show_result, which points the page's memory table at the new result folder.
 * The result folder and the reported counts belong to the latest request, so they must be read
 * before another one runs.
 */
#include "windows/u_data_window.h"

#include "app/click_panel.h"
#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "app/panel_win10.h"
#include "app/u_panel_manager.h"
#include "app/u_utama.h"
#include "app/vdialog.h"
#include "base/bgr_color.h"
#include "base/dbase_file.h"
#include "base/memtable.h"
#include "base/money.h"
#include "base/number_format.h"
#include "base/program_log.h"
#include "base/program_state.h"
#include "data/dm_functions.h"
#include "data/page_registry.h"
#include "data/run_request.h"
#include "data/u_dm.h"
#include "windows/data_window_catalogue.h"
#include "windows/u_halaman.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <functional>

// Written by treekategoriOnClick and read by editboxcariOnKeyPress. A group set there comes with
// the category it hangs under, so filter_golongan is not filled there while filter_kategori is
// left over from another branch.
QString filter_kategori;
QString filter_golongan;

namespace {

// Calls fn for every event of the watched object; fn returns true to swallow it.
class EventWatch : public QObject {
public:
    // The watched object becomes the parent, so the watch is deleted with it and callers need not
    // keep the pointer. A lambda may therefore hold the watched control itself.
    EventWatch(QObject *target, std::function<bool(QEvent *)> fn) : QObject(target), fn_(std::move(fn)) {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override { return fn_(e); }

private:
    std::function<bool(QEvent *)> fn_;
};

// Finds a control by prefix plus the page's own name: "labeltotalpage_" on f_data_kas looks for
// "labeltotalpage_f_data_kas". The result is null for a null page, a missing control or one of
// another type, so controls that only some pages have must be tested before use.
template <class T>
T *control(QWidget *page, const QString &prefix) {
    return page ? page->findChild<T *>(prefix + page->objectName()) : nullptr;
}

// A missing label reads the same as an empty one, so callers cannot tell the two apart from the
// text.
QString caption_of(QWidget *page, const QString &prefix) {
    auto *l = control<QLabel>(page, prefix);
    return l ? l->text() : QString();
}

// Text that is no whole number, the empty text included, gives 0, so a missing count is treated
// like a count of nothing.
int number_of(const QString &text) { return strip_thousand_separators(text).toInt(); }

// Accepts null, so the result of a control lookup can be passed on untested; a widget that is not
// on screen is left alone.
void focus_quietly(QWidget *w) {
    if (w && w->isVisible()) w->setFocus();
}

}  // namespace

// Relies on the object name and the parent that the constructor sets; changing either there breaks
// this lookup.
TDataWindow *data_window_of(Tf_utama &w) {
    return w.findChild<TDataWindow *>("data_window", Qt::FindDirectChildrenOnly);
}

// The main window is the parent and so deletes this object; w_ stays valid for as long as handlers
// can run from it.
TDataWindow::TDataWindow(Tf_utama &w) : QObject(&w), w_(w) { setObjectName("data_window"); }

// Climbs the parent chain until it meets a widget lying directly in the content panel. It works
// for menu actions as well as widgets, as long as their chain of parents leads through the page. A
// null or foreign object gives null.
QWidget *TDataWindow::page_of(QObject *c) const {
    QWidget *content = w_.content_panel;
    for (QObject *o = c; o; o = o->parent())
        if (o->parent() == content && o->isWidgetType()) return static_cast<QWidget *>(o);
    return nullptr;
}

// ---- opening ----

bool TDataWindow::bukaform_datamaster(const QString &page_id, QObject *sender) {
    // Both the catalogue entry and the menu entry of the sender are needed: the first gives the
    // statement, the second the highlight. Without either, nothing is sent and no message is
    // shown.
    const DataWindowEntry *e = data_window_entry(page_id);
    const Tf_utama::MenuEntry *item = w_.entry_of(sender);
    if (!e || !item) return false;
    const QString right = view_open_right(page_id);
    if (right.isEmpty()) {
        w_.VDialog1->show_message_wait("Kode akses tidak ada", VmtError);
        return false;
    }
    // The entry shows as chosen before the right is known, and stays so when refused.
    w_.highlight(*item);
    // Lets the highlight be painted before the request starts. Other waiting events are handled
    // here too, so code above this line must not leave anything half done.
    QApplication::processEvents();

    const QString user = w_.user();
    // The statements and the result names run in parallel: the rights check comes first and is
    // named lvl_cek, the list and any further results follow under the entry's names. Adding a
    // statement means adding its name at the same position.
    const QString statements =
        rights_statement(user, right) + ";" + data_window_base_sql(*e, user, akses_transaksi_user_lain);
    if (!run_request(statements, "lvl_cek;" + e->names, "0", QString::number(baris_per_halaman), 30, true, false,
                     &w_, "Getting data[ok]", false))
        return false;
    // A request that succeeded only means that an answer came. The right itself is the first value
    // of that answer, compared without regard to case.
    if (sql_result_value(0).toUpper() != "TRUE") {
        w_.VDialog1->show_message_wait("Maaf, anda tidak diberikan akses untuk membuka halaman ini", VmtError);
        write_log(0, 0, "Tidak ada akses " + right);
        return false;
    }

    // The table gets its file from the folder of the request just run, so no other request may
    // come between that one and this.
    MemTable *table = view_dataset(page_id);
    build_data_window(item->panel, page_id, e->title, table, result_folder + view_table_name(page_id), e->names);
    QWidget *page = panel_kerja->get_page_panel();
    // The grid must exist before its columns are laid out, hence after the build. The statements
    // go along with the rights check in front, the form that list_names later looks for.
    panel_kerja->set_columns(table, view_columns(page_id), panel_kerja->get_dbgrid(), statements);
    w_.focus_page_grid(page, page_id);
    w_.close_menu_on_click(sender);
    return true;
}

// Builds the page around a result that has already arrived. The common controls come first, then
// the extras of single pages, then the wiring, which needs those controls to exist.
void TDataWindow::build_data_window(ClickPanel *, const QString &id, const QString &title, MemTable *table,
                                    const QString &result_path, const QString &names) {
    // The table may still be open on the result of an earlier opening, so it is closed before it
    // gets another file.
    if (table) {
        table->close();
        table->set_file_name(result_path);
    }
    TPanelForm &b = *panel_kerja;
    b.build_list_page(id, title, table, id != "f_transaksi_penjualan_canvas");
    QWidget *page = b.get_page_panel();

    if (id == "f_data_barang") {
        ImageButton *kategori = b.get_btnkategori();
        kategori->show();
        connect(kategori, &ImageButton::clicked, this, [this, kategori] { btnkategoriOnClick(kategori); });
        auto *splitter = new FlatPanel(page);
        splitter->setObjectName("spl_ter_" + id);
        splitter->set_colour(0x181818);
        splitter->resize(5, splitter->height());
        // The splitter and the tree start hidden and are shown together by btnkategoriOnClick; the
        // search looks at the tree's visibility to know whether it counts.
        splitter->hide();
        set_align(splitter, Align::Left);
        auto *tree = new QTreeWidget(page);
        tree->setObjectName("TreeView2_" + id);
        tree->setHeaderHidden(true);
        tree->setFrameShape(QFrame::NoFrame);
        tree->setRootIsDecorated(true);
        QPalette p = tree->palette();
        p.setColor(QPalette::Base, bgr_color(0x8D8D8D));
        tree->setPalette(p);
        tree->resize(200, tree->height());
        tree->hide();
        set_align(tree, Align::Left);
        connect(tree, &QTreeWidget::itemClicked, this, [this, tree] { treekategoriOnClick(tree); });
        // The categories must be opened before build_category_tree runs, because that method only
        // reads this table when it is open. The groups it opens itself.
        if (MemTable *k = dm->table("tkategori")) {
            k->close();
            k->set_file_name(result_folder + "kategori");
            k->open();
        }
        build_category_tree(tree);
    }

    if (id == "f_data_kas") {
        FlatPanel *total = b.make_panel(b.get_panel4(), 0x181818, Align::None, b.get_panel4()->width(), 25, 0, 0);
        total->setObjectName("paneltotalkas_f_data_kas");
        total->set_font_colour(0xFFFFFF);
        total->set_text_alignment(Qt::AlignLeft | Qt::AlignVCenter);
        set_align(total, Align::Bottom);
        // The cash page's second result is read straight from the opening request's folder. A
        // missing file, no row or a null value leaves the sum empty, which the parser turns into
        // zero.
        const auto kasreal = load_memtable_file(result_folder + "kasreal");
        // The sum comes from the database, with "." as its point.
        const QString sum = kasreal && !kasreal->rows.empty() && !kasreal->rows[0].empty()
                                ? kasreal->rows[0][0].value_or(QString())
                                : QString();
        total->set_caption("Saldo kas real : " + format_float("#,###.##", Money::parse_or_zero(sum)));
    }

    wire_list_page(page, id);
    // Takes its counts from the opening request, so it has to run before anything else sends one.
    update_paging_labels(page);

    if (has_period_lists(id)) {
        QMenu *popup = b.get_menu_utama();
        auto *sub = new QMenu("Tampilkan Transaksi", popup);
        sub->setObjectName("menu_tampilan_" + id);
        popup->addMenu(sub);
        auto entry = [&](QMenu *menu, const QString &caption, const QString &name, void (TDataWindow::*fn)(QObject *)) {
            // The action is a child of the page rather than of the menu, which gives page_of a
            // direct way from the action to its page.
            auto *a = new QAction(caption, page);
            a->setObjectName(name + id);
            menu->addAction(a);
            connect(a, &QAction::triggered, this, [this, a, fn] { (this->*fn)(a); });
        };
        entry(sub, "Hari Ini", "menu_tampilan_hari_ini_", &TDataWindow::tampilkan_hari_ini_click);
        entry(sub, "By Periode", "menu_tampilan_periode_", &TDataWindow::tampilkan_periode_click);
        entry(sub, "Semua", "menu_tampilan_semua_", &TDataWindow::tampilkan_semua_click);
        if (has_shipping_entry(id)) {
            popup->addSeparator();
            // "&&" shows the ampersand itself; a single one would underline the next letter.
            entry(popup, "Kirimkan && Isi No. Resi", "menu_kirim_paket_", &TDataWindow::kirim_paket_click);
        }
    }

    // Common to every page.
    PageGrid *grid = b.get_dbgrid();
    // A scrolling view receives its mouse events on the viewport, so the watch sits there and not
    // on the grid. Returning false lets the grid handle the double click as well.
    new EventWatch(grid->viewport(), [this, grid](QEvent *e) {
        if (e->type() == QEvent::MouseButtonDblClick) DBGridDblClick(grid);
        return false;
    });
    // Keluar, Escape in the grid and Setup Column, as on the report pages.
    pasang_tombol_halaman(w_, page, id);
    // list_names and the search read the names back from this label. It must be filled before the
    // next call, which takes the lookup names from it.
    b.get_labelrequest_tabel()->setText(names);
    catat_lookup_halaman(page);
}

void TDataWindow::catat_lookup_halaman(QWidget *page) {
    // Every later request answers into a folder of its own (the Edit button's right
    // check first), so the editor is told where the lists are.
    catat_lookup(caption_of(page, "labelrequest_tabel_"));
}

// Each connection passes the used control along, since the handlers work out the page, and for
// paging also the direction, from that object. Buttons and their menu entries share one handler.
void TDataWindow::wire_list_page(QWidget *page, const QString &id) {
    TPanelForm &b = *panel_kerja;
    for (ImageButton *img : {b.get_bkembali_first(), b.get_bkembali(), b.get_bnext(), b.get_bnext_last()})
        connect(img, &ImageButton::clicked, this, [this, img] { buttonbacknextOnClick(img); });
    FlatButton *hapus = b.get_bhapus();
    connect(hapus, &FlatButton::clicked, this, [this, hapus] { buttonhapusOnClick(hapus); });
    QAction *menu_hapus = b.get_menu_hapus();
    connect(menu_hapus, &QAction::triggered, this, [this, menu_hapus] { buttonhapusOnClick(menu_hapus); });
    for (FlatButton *btn : {b.get_btambah(), b.get_bedit()})
        connect(btn, &FlatButton::clicked, this, [this, btn] { buttontambaheditOnClick(btn); });
    for (QAction *a : {b.get_menu_tambah(), b.get_menu_edit()})
        connect(a, &QAction::triggered, this, [this, a] { buttontambaheditOnClick(a); });
    QLineEdit *cari = b.get_editbox_cari();
    connect(cari, &QLineEdit::returnPressed, this, [this, cari] { editboxcariOnKeyPress(cari); });
    // Escape has no signal of its own on a line edit, so key releases are watched. The event is
    // passed on untouched.
    new EventWatch(cari, [this, cari](QEvent *e) {
        if (e->type() == QEvent::KeyRelease) editboxcariOnKeyUp(cari, static_cast<QKeyEvent *>(e)->key());
        return false;
    });
    QLineEdit *nomor = b.get_editbox_nomor_page();
    connect(nomor, &QLineEdit::returnPressed, this, [this, nomor] { editboxnomorpageKeyPress(nomor); });
    QAction *reload = b.get_menuitemreload();
    connect(reload, &QAction::triggered, this, [this, reload] { breloadOnClick(reload); });
    (void)page;
    (void)id;
}

// ---- paging, reload and grid ----

void TDataWindow::update_paging_labels(QWidget *page) {
    auto *keterangan = control<QLabel>(page, "label_keterangan_halaman_");
    auto *total_page = control<QLabel>(page, "labeltotalpage_");
    if (!keterangan || !total_page) return;
    // Value 0 of the report only decides whether there are rows; the total comes from value 1. An
    // unreadable value 0 counts as no rows.
    if (number_of(report_result_value(0)) <= 0) {
        keterangan->setText("DARI [0] HALAMAN (50 BARIS PER PAGE)");
        total_page->setText("0");
    } else {
        const QString total_text = report_result_value(1);
        const int total = number_of(total_text);
        // Rounds up to whole pages: 100 records give 2 pages, 101 give 2 plus 1 for the remainder,
        // so 3.
        const int pages = total / baris_per_halaman + (total % baris_per_halaman ? 1 : 0);
        keterangan->setText("DARI " + QString::number(pages) + " PAGE, TOTAL REC : " + total_text);
        total_page->setText(QString::number(pages));
    }
    keterangan->adjustSize();
    // The label has just changed its width, so the row around it is laid out again after
    // adjustSize.
    TPanelForm::lay_out_search_row(page);
}

// The number of names must fit the number of statements in labelsqlbase_. With the names
// "x;kasreal" and a statement that still begins with the rights check, the result is
// "lvl_cek;x;kasreal"; otherwise the page's table name alone is used.
QString TDataWindow::list_names(QWidget *page) const {
    const QString id = page->objectName();
    const QString names = caption_of(page, "labelrequest_tabel_");
    // A page that fetches a second result with its list (the cash page's total) gives
    // each statement its own name, so the total cannot overwrite the list's rows.
    if (names.contains(';') && caption_of(page, "labelsqlbase_").startsWith("SELECT OTORISASI_USER#"))
        return "lvl_cek;" + names;
    return view_table_name(id);
}

// Serves the four arrow buttons and Enter in the number box; the name of the sender decides which.
// The typed number is checked first, even for the first and last buttons, which do not use it.
void TDataWindow::buttonbacknextOnClick(QObject *sender) {
    QWidget *page = page_of(sender);
    if (!page) return;
    const QString id = page->objectName();
    auto *nomor = control<QLineEdit>(page, "editbox_nomor_page_");
    const int pages = number_of(caption_of(page, "labeltotalpage_"));
    const QString name = sender->objectName();
    bool whole = false;
    strip_thousand_separators(nomor->text()).toInt(&whole);
    if (!whole) {
        // Typed text that is no page number loads nothing.
        w_.on_application_exception(sender, "\"" + nomor->text() + "\" is an invalid integer");
        return;
    }
    int target;
    if (name == "bkembali_" + id) {
        // A number beyond the end is pulled back before the step is taken: with 7 pages and 12
        // typed, back goes to 7 and loads 6. On page 1 nothing is loaded.
        if (number_of(nomor->text()) > pages) nomor->setText(QString::number(pages));
        if (number_of(nomor->text()) == 1) return;
        target = number_of(nomor->text()) - 1;
    } else if (name == "bnext_" + id) {
        // With 7 pages and 12 typed, the box becomes 7, the target 8 lies past the end, and
        // nothing is loaded.
        if (number_of(nomor->text()) >= pages) nomor->setText(QString::number(pages));
        target = number_of(nomor->text()) + 1;
        if (target > pages) return;
    } else if (name == "bkembali_first_" + id) {
        target = 1;
    } else if (name == "bnext_last_" + id) {
        target = pages;
    } else {
        // Enter in the number box ends here and loads the typed page, held between 1 and the last:
        // of 7 pages, 12 loads 7 and 0 loads 1.
        if (number_of(nomor->text()) >= pages) nomor->setText(QString::number(pages));
        if (number_of(nomor->text()) < 1) nomor->setText("1");
        target = number_of(nomor->text());
    }
    // A list without pages has only its first page (never a negative offset).
    load_page(page, qMax(1, target));
}

// The number box bears none of the four button names, so the shared handler falls through to its
// last branch.
void TDataWindow::editboxnomorpageKeyPress(QObject *sender) { buttonbacknextOnClick(sender); }

// Expects a page number counted from 1 and a page that has the number box. The box shows the
// target before the request runs.
void TDataWindow::load_page(QWidget *page, int target) {
    const QString id = page->objectName();
    control<QLineEdit>(page, "editbox_nomor_page_")->setText(QString::number(target));
    MemTable *t = view_dataset(id);
    if (t) t->close();
    // The offset counts rows from 0: page 3 starts at (3 - 1) * 50 = 100. The page's current
    // statement is run again, so paging stays within the list it describes.
    if (!run_request_paged(caption_of(page, "labelsqlbase_"), list_names(page),
                           QString::number((target - 1) * baris_per_halaman), QString::number(baris_per_halaman), 30,
                           true))
        return;
    // The statement run was the page's own, so there is no new one to hand over. An empty result
    // is shown too, and the message follows it.
    show_result(page, QString());
    if (number_of(report_result_value(0)) == 0)
        w_.VDialog1->show_message_wait("tidak ada data yang ditemukan", VmtInformation);
}

// Call it only after a request that succeeded, as both the folder and the counts are taken from
// the latest one. The column setup comes from the page's label, not from the registry as at
// opening.
void TDataWindow::show_result(QWidget *page, const QString &statement) {
    const QString id = page->objectName();
    MemTable *t = view_dataset(id);
    if (t) {
        t->close();
        t->set_file_name(result_folder + view_table_name(id));
    }
    update_paging_labels(page);
    panel_kerja->set_columns(t, caption_of(page, "labelsetupkolom_"), control<PageGrid>(page, "dbgrid_"),
                             statement);
    catat_lookup_halaman(page);
}

void TDataWindow::breloadOnClick(QObject *sender) {
    QWidget *page = page_of(sender);
    if (!page) return;
    if (auto *cari = control<QLineEdit>(page, "editbox_cari_")) cari->clear();
    // Runs the page's current statement from the first row; the cleared search text plays no part
    // in it.
    if (!run_request_paged_opt(caption_of(page, "labelsqlbase_"), list_names(page), "0",
                               QString::number(baris_per_halaman), 30, true, true))
        return;
    // Returning here leaves the table and the grid untouched, so the former rows stay on screen,
    // unlike in load_page.
    if (number_of(report_result_value(0)) == 0) {
        w_.VDialog1->show_message_wait("tidak ada data yang ditemukan", VmtInformation);
        return;
    }
    if (MemTable *t = view_dataset(page->objectName())) {
        t->close();
        // Reload and search drop the table's old fields before the new result is shown; paging
        // keeps them.
        t->clear_fields();
    }
    show_result(page, QString());
    focus_quietly(control<PageGrid>(page, "dbgrid_"));
}

void TDataWindow::DBGridDblClick(QObject *sender) {
    QWidget *page = page_of(sender);
    // A double click counts as Edit only while the Edit button is visible, so a page that hides
    // the button does not open its editor this way.
    auto *edit = control<FlatButton>(page, "bedit_");
    if (edit && edit->isVisible()) buttontambaheditOnClick(edit);
}

// ---- search ----

void TDataWindow::editboxcariOnKeyPress(QObject *sender) {
    // Runs the search for Enter in the search box and for a click in the category tree. The
    // catalogue makes the statement; this method gathers its input and checks the answer before
    // the grid is touched.
    QWidget *page = page_of(sender);
    if (!page) return;
    const QString id = page->objectName();
    auto *cari = control<QLineEdit>(page, "editbox_cari_");
    auto *tree = control<QTreeWidget>(page, "TreeView2_");

    SearchInput in;
    in.page_id = id;
    in.text = cari->text();
    in.current_statement = caption_of(page, "labelsqlbase_");
    // Pages without the tree count as not showing it. The two filters are handed over regardless,
    // so this flag is what tells whether they apply.
    in.tree_visible = tree && tree->isVisible();
    in.kategori = filter_kategori;
    in.golongan = filter_golongan;
    in.user = w_.user();
    in.all_operators = akses_transaksi_user_lain;
    const SearchStatement s = search_statement(in);
    if (!s.trimmed_current.isEmpty()) control<QLabel>(page, "labelsqlbase_")->setText(s.trimmed_current);

    // The rights check goes in front again, and "level" is its name, put before the page's names
    // in the same order as the statements.
    const QString request = rights_statement(in.user, view_open_right(id)) + ";" + s.statement;
    if (!run_request_paged(request, "level;" + caption_of(page, "labelrequest_tabel_"), "0",
                           QString::number(baris_per_halaman), 30, true))
        return;
    // Tests the total and leaves before the table is closed, so a search without hits keeps the
    // former list and puts the cursor back in the search box.
    if (number_of(report_result_value(1)) == 0) {
        w_.VDialog1->show_message_wait("tidak ada data yang ditemukan (Data Kosong)", VmtError);
        focus_quietly(cari);
        return;
    }
    MemTable *t = view_dataset(id);
    if (t) {
        t->close();
        t->clear_fields();
    }
    // A successful request does not prove that the list's file was written, so its presence is
    // checked before the table is pointed at it.
    if (!QFile::exists(result_folder + view_table_name(id))) {
        w_.tampilkanpesan("file data tidak ditemukan", 1);
        return;
    }
    show_result(page, request);
    focus_quietly(control<PageGrid>(page, "dbgrid_"));
}

void TDataWindow::editboxcariOnKeyUp(QObject *sender, int key) {
    // Needs no test for a missing page or grid, because both helpers accept null.
    if (key == Qt::Key_Escape) focus_quietly(control<PageGrid>(page_of(sender), "dbgrid_"));
}

// ---- the item page's category tree ----

void TDataWindow::btnkategoriOnClick(QObject *sender) {
    QWidget *page = page_of(sender);
    auto *splitter = control<QWidget>(page, "spl_ter_");
    auto *tree = control<QTreeWidget>(page, "TreeView2_");
    if (!splitter || !tree) return;
    // isHidden tells whether the widget itself was hidden, whatever its parents' state, so the
    // toggle does not depend on the page being on screen. The tree then follows the splitter's new
    // state, which keeps the two together.
    splitter->setVisible(splitter->isHidden());
    tree->setVisible(!splitter->isHidden());
}

// Builds three levels, SEMUA, category and group, and treekategoriOnClick relies on exactly this
// depth. The items belong to the tree, so clear() deletes the old ones.
void TDataWindow::build_category_tree(QTreeWidget *tree) {
    tree->clear();
    auto *root = new QTreeWidgetItem(tree, {"SEMUA"});
    MemTable *kategori = dm->table("tkategori");
    MemTable *golongan = dm->table("tgolongan");
    // The groups are written once to the local dBase copy and read back from it.
    std::optional<MemTableData> groups;
    // If the table cannot be opened or the copy cannot be written, groups stays empty and the tree
    // shows categories without groups.
    if (golongan) {
        golongan->close();
        golongan->set_file_name(result_folder + "golongan");
        if (golongan->open()) {
            const QString dbf = result_folder + "golongan.dbf";
            if (write_dbase_file(dbf, golongan->table_data())) groups = read_dbase_file(dbf);
        }
    }
    for (int r = 0; kategori && kategori->is_open() && r < kategori->row_count(); ++r) {
        const QString code = kategori->text(r, 0);
        auto *node = new QTreeWidgetItem(root, {code});
        if (!groups) continue;
        const int k = groups->column("kategori");
        // The group's caption is the second field, or the first when the file has only one.
        const int second = groups->fields.size() > 1 ? 1 : 0;
        // A group is hung under a category only when the two texts are exactly equal, case and
        // spaces included. Without a kategori column no group is added.
        for (const auto &row : groups->rows)
            if (k >= 0 && row[size_t(k)].value_or(QString()) == code)
                new QTreeWidgetItem(node, {row[size_t(second)].value_or(QString())});
    }
    root->setExpanded(true);
}

void TDataWindow::treekategoriOnClick(QObject *sender) {
    auto *tree = qobject_cast<QTreeWidget *>(sender);
    QWidget *page = page_of(sender);
    if (!tree || !page) return;
    QTreeWidgetItem *node = tree->currentItem();
    if (!node) return;
    // The depth of the node chooses the filter: the root clears both, a category sets itself and
    // clears the group, and a group also takes its parent's text. Clicking group B under category
    // A gives A and B.
    if (!node->parent()) {
        filter_kategori.clear();
        filter_golongan.clear();
    } else if (!node->parent()->parent()) {
        filter_kategori = node->text(0);
        filter_golongan.clear();
    } else {
        filter_kategori = node->parent()->text(0);
        filter_golongan = node->text(0);
    }
    // Searches at once with whatever the search box holds, even nothing, so the list follows the
    // click.
    if (auto *cari = control<QLineEdit>(page, "editbox_cari_")) editboxcariOnKeyPress(cari);
}
