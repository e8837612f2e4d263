/*
 * Builds list and report pages in layers, and later fits columns and the search row to them.
 * build_report_page calls build_list_page, which calls build_page_toolbar, which calls
 * build_page_frame; that last step drops the references to the previous page, so the members then
 * describe the new page alone. Columns are applied with set_columns once the grid exists. Code
 * that must also serve older pages climbs from a control to its page and finds the siblings by
 * prefix plus page id, so changing an object name breaks those lookups.
 */
#include "app/u_panel_manager.h"

#include "app/flat_panel.h"
#include "app/isian_tanggal.h"
#include "app/page_grid.h"
#include "app/page_images.h"
#include "app/when_resized.h"
#include "base/bgr_color.h"
#include "base/column_spec.h"
#include "base/kode_pindaian.h"
#include "base/memtable.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

TPanelForm *panel_kerja = nullptr;

namespace {

// Id of the one page whose column setup button stays hidden.
const QString kSettingKoneksi = QStringLiteral("f_setting_koneksi");

// Sets two palette roles because labels draw with WindowText and edit fields with Text; one helper
// then serves both QLabel and QDateEdit.
void set_font_colour(QWidget *w, quint32 bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, bgr_color(bgr));
    p.setColor(QPalette::Text, bgr_color(bgr));
    w->setPalette(p);
}

// An edit in the colours of the panel it sits on.
void set_edit_colours(QLineEdit *e, quint32 back) {
    // The text colour is read from the parent's palette at this moment, so the edit needs a
    // parent, and that parent needs its colours, before the call.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, bgr_color(back));
    p.setColor(QPalette::Text, e->parentWidget()->palette().color(QPalette::WindowText));
    e->setPalette(p);
}

// These labels are never meant to be seen: they store strings on the page, such as its
// specification and base statement, where other code can find them by name.
QLabel *hidden_label(QWidget *parent, const QString &name) {
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->hide();
    return l;
}

// Top that centres w in parent: a 21 pixel control in a 35 pixel panel gets 7. The result is
// negative when w is the taller one by two pixels or more.
int centred_top(const QWidget *parent, const QWidget *w) {
    return (parent->contentsRect().height() - w->height()) / 2;
}

// The page is the action's parent, which frees it with the page and lets page_of() climb from a
// triggered action to the page it belongs to.
QAction *popup_item(QWidget *page, QMenu *menu, QWidget *grid, const QString &text,
                    const QKeySequence &key, const QString &name) {
    auto *a = new QAction(text, page);
    if (!name.isEmpty()) a->setObjectName(name);
    a->setShortcut(key);
    // The keys work while the grid has the focus, as the grid's popup menu does.
    a->setShortcutContext(Qt::WidgetShortcut);
    menu->addAction(a);
    // A widget shortcut fires only for a widget the action was added to, so without this line the
    // key would do nothing while the grid has the focus.
    grid->addAction(a);
    return a;
}

}  // namespace

// Steps back by the day number less one: the 17th goes back 16 days, and the 1st stays where it
// is.
QDate first_day_of_month(const QDate &day) {
    return day.addDays(-(day.day() - 1));
}

TPanelForm::TPanelForm(QWidget *container) : container_(container) {}

// Climbs the parent chain until it meets a widget that is a direct child of the container. It
// takes any QObject, so actions work as well as widgets; null, or an object outside the container,
// gives null.
QWidget *TPanelForm::page_of(QObject *w) const {
    for (QObject *o = w; o; o = o->parent())
        if (o->parent() == container_.data() && o->isWidgetType()) return static_cast<QWidget *>(o);
    return nullptr;
}

// Qt frees children with their parent; a control owned by something else than its
// parent chain goes with that owner as well.
void TPanelForm::own(QObject *owner, QObject *w) const {
    // Without an owner the control depends on its Qt parent alone. This is also the case for the
    // page-owned factories while page_ is null.
    if (!owner) return;
    for (QObject *o = w->parent(); o; o = o->parent())
        if (o == owner) return;
    // The control may die before its owner through its own parent. Using it as the connection's
    // context then drops the connection, and the guard reads null, so it is not deleted twice.
    QPointer<QObject> guard(w);
    connect(owner, &QObject::destroyed, w, [guard] { delete guard.data(); });
}

// Forgets the controls that a simpler page would not replace, so a getter gives null instead of a
// control of the previous page. page_, panel_judul_, panel_isi_, labelrequest_tabel_ and the two
// title images are left out because build_page_frame() assigns them on each run. The old controls
// themselves live on.
void TPanelForm::reset_latest() {
    panel2_ = panel4_ = panel_bungkus_keluar_ = panelproses_ = report_bar_ = report_line_ = nullptr;
    dbgrid_ = nullptr;
    datasource_ = nullptr;
    editbox_cari_ = editbox_nomor_page_ = nullptr;
    btambah_ = bedit_ = bhapus_ = bkeluar_ = bcari_ = bprint_ = bpreview_ = buttonokperiode_ = nullptr;
    bnext_ = bnext_last_ = bkembali_ = bkembali_first_ = nullptr;
    labelsetupkolom_ = labelsqlbase_ = labeltotalpage_ = label_tampilkan_tanggal_ = label_sd_ = nullptr;
    menu_utama_ = nullptr;
    menu_tambah_ = menu_edit_ = menu_hapus_ = menu_cari_ = menuitemreload_ = nullptr;
    tanggal_mulai_ = tanggal_akhir_ = nullptr;
}

FlatPanel *TPanelForm::build_page_frame(const QString &id, const QString &title) {
    reset_latest();
    const QFont font = container_->font();

    // From here on page_ is the new page, and everything the factories make without an explicit
    // owner is tied to it. Its object name must be the bare id, since lookups read the id back
    // from it.
    page_ = new FlatPanel(container_);
    page_->setObjectName(id);
    page_->setFont(font);
    set_align(page_, Align::Client);
    page_->show();

    panel_judul_ = new FlatPanel(page_);
    panel_judul_->setObjectName("PanelJudul_" + id);
    panel_judul_->resize(panel_judul_->width(), 32);
    panel_judul_->set_border_width(3);
    panel_judul_->set_colour(0x181818);
    panel_judul_->set_font_colour(0x727272);
    panel_judul_->set_caption(title);
    panel_judul_->setFont(font);
    panel_judul_->show();
    set_align(panel_judul_, Align::Top);

    labelrequest_tabel_ = hidden_label(page_, "labelrequest_tabel_" + id);

    panel_isi_ = new FlatPanel(page_);
    panel_isi_->setObjectName("PanelIsi_" + id);
    panel_isi_->set_colour(0x282828);
    panel_isi_->set_font_colour(0xD7D7D7);
    panel_isi_->setFont(font);
    panel_isi_->show();
    set_align(panel_isi_, Align::Client);

    btnsetting_ = new ImageButton(panel_judul_, image_list_24(), 1, 2);
    btnsetting_->setObjectName("btnsetting_" + id);
    btnsetting_->move(5, 5);
    btnsetting_->setToolTip("Setup Column");
    btnsetting_->show();
    btnsetting_->setVisible(id != kSettingKoneksi);

    btnkategori_ = new ImageButton(panel_judul_, image_list_24(), 9, 10);
    btnkategori_->setObjectName("btnkategori_" + id);
    // Placed directly to the right of the setup button, and hidden until other code shows it.
    btnkategori_->move(btnsetting_->x() + btnsetting_->width(), 5);
    btnkategori_->setToolTip("Filter kategori");
    btnkategori_->hide();
    return page_;
}

FlatPanel *TPanelForm::build_page_toolbar(const QString &id, const QString &title, bool editable) {
    build_page_frame(id, title);

    panel2_ = make_panel(panel_isi_, 0x181818, Align::Bottom, panel_isi_->width(), 50, 0, 0);
    panel2_->setObjectName("panel2_" + id);

    // The buttons stand 75 pixels apart, 70 for the button and 5 for the gap: Tambah at 5, Edit at
    // 80, Hapus at 155, Cari at 230.
    btambah_ = make_flat_button(panel2_, "Tambah", 70, 35, 5, 4);
    btambah_->setObjectName("btambah_" + id);
    bedit_ = make_flat_button(panel2_, "Edit", 70, 35, btambah_->x() + 75, 4);
    bedit_->setObjectName("bedit_" + id);
    bhapus_ = make_flat_button(panel2_, "Hapus", 70, 35, bedit_->x() + 75, 4);
    bhapus_->setObjectName("bhapus_" + id);
    for (FlatButton *b : {btambah_.data(), bedit_.data(), bhapus_.data()}) b->setVisible(editable);
    // These two pages are never edited in place.
    if (id == "f_transaksi_piutang" || id == "f_transaksi_pembelian") {
        // Hapus moves into Edit's place at 80, and Cari, which is placed relative to Hapus,
        // follows at 155.
        bedit_->hide();
        bhapus_->move(btambah_->x() + 75, 4);
    }

    // Hidden buttons keep their positions, so a page that is not editable puts Cari at 5 itself
    // instead of leaving a gap.
    bcari_ = make_flat_button(panel2_, "Cari", 70, 35, editable ? bhapus_->x() + 75 : 5, 4);
    bcari_->setObjectName("bcari_" + id);
    bcari_->setToolTip(id);
    // The button is captured by value because bcari_ will point to another page's button once the
    // next page is built.
    connect(bcari_, &FlatButton::clicked, this, [this, b = bcari_.data()] { toggle_search_box(b); });

    // This strip holds the search box on the left and the paging controls in the remaining width.
    // The box starts hidden, so paging begins at the strip's left edge until the box is shown.
    FlatPanel *cari_filter = make_panel(panel2_, 0x181818, Align::None, 0, 35, 4, bcari_->x() + 70 + 15);
    cari_filter->setObjectName("panel_bungkus_cari_filter_page_" + id);
    cari_filter->resize(panel2_->width(), 35);

    FlatPanel *edit_cari = make_panel(cari_filter, 0x181818, Align::None, 300, 35, 0, 0);
    edit_cari->setObjectName("panel_bungkus_edit_cari_" + id);
    edit_cari->set_border_width(1);
    edit_cari->hide();
    set_align(edit_cari, Align::Left);

    FlatPanel *filter_page = make_panel(cari_filter, 0x181818, Align::Client, 0, 35, 0, 0);
    filter_page->setObjectName("panel_bungkus_filter_page_" + id);

    // Callers chain the images with geometry().right() + 1 + 5. QRect::right() is the last pixel
    // inside, so an image 28 wide at 0 has right() 27 and the next one starts at 33, a gap of 5.
    auto paging_image = [&](int normal, int hover, const QString &name, int left) {
        auto *img = new ImageButton(filter_page, image_list_28(), normal, hover);
        img->setObjectName(name + id);
        img->move(left, centred_top(filter_page, img) + 2);
        img->show();
        return img;
    };
    bkembali_first_ = paging_image(2, 3, "bkembali_first_", 0);
    bkembali_ = paging_image(0, 1, "bkembali_", bkembali_first_->geometry().right() + 1 + 5);

    editbox_nomor_page_ = new QLineEdit(filter_page);
    editbox_nomor_page_->setObjectName("editbox_nomor_page_" + id);
    editbox_nomor_page_->setFrame(false);
    editbox_nomor_page_->setAlignment(Qt::AlignCenter);
    editbox_nomor_page_->setText("1");
    editbox_nomor_page_->setCursor(Qt::ArrowCursor);
    {
        QPalette p = editbox_nomor_page_->palette();
        p.setColor(QPalette::Base, filter_page->palette().color(QPalette::Window));
        p.setColor(QPalette::Text, filter_page->palette().color(QPalette::WindowText));
        editbox_nomor_page_->setPalette(p);
    }
    editbox_nomor_page_->resize(50, editbox_nomor_page_->fontMetrics().height() + 2);
    editbox_nomor_page_->move(bkembali_->geometry().right() + 1 + 5,
                              centred_top(filter_page, editbox_nomor_page_) + 2);
    editbox_nomor_page_->show();

    bnext_ = paging_image(4, 5, "bnext_", editbox_nomor_page_->geometry().right() + 1 + 5);
    bnext_last_ = paging_image(6, 7, "bnext_last_", bnext_->geometry().right() + 1 + 5);

    auto *keterangan = new QLabel(filter_page);
    keterangan->setObjectName("label_keterangan_halaman_" + id);
    set_font_colour(keterangan, 0xC0C0C0);
    QFont small = filter_page->font();
    small.setPointSizeF(qMax(1.0, small.pointSizeF() - 2));
    keterangan->setFont(small);
    keterangan->adjustSize();
    keterangan->move(bnext_last_->geometry().right() + 1 + 5, centred_top(filter_page, keterangan) + 2);
    keterangan->show();

    labelsetupkolom_ = hidden_label(filter_page, "labelsetupkolom_" + id);
    labelsqlbase_ = hidden_label(filter_page, "labelsqlbase_" + id);
    labeltotalpage_ = hidden_label(filter_page, "labeltotalpage_" + id);

    cari_filter->resize(edit_cari->width() + keterangan->geometry().right() + 1, 35);
    // The row is fitted again on each resize of the toolbar. The page is captured as a plain
    // pointer, not read from page_, so each toolbar keeps laying out its own page.
    when_resized(panel2_, [page = page_.data()] { lay_out_search_row(page); });

    editbox_cari_ = new QLineEdit(edit_cari);
    editbox_cari_->setObjectName("editbox_cari_" + id);
    tandai_jenis_isian(editbox_cari_, JenisIsian::Cari);
    set_edit_colours(editbox_cari_, 0x181818);
    editbox_cari_->setCursor(Qt::IBeamCursor);
    // 295 leaves 5 pixels free in the 300 pixel box; lay_out_search_row() keeps that difference
    // when it changes the width.
    editbox_cari_->setGeometry(0, 0, 295, editbox_cari_->sizeHint().height());
    editbox_cari_->move(0, (edit_cari->height() - editbox_cari_->height()) / 2 - 1);
    editbox_cari_->show();

    // Keluar has a panel of its own so that build_report_page() can move it to the print bar in
    // one piece.
    panel_bungkus_keluar_ = make_panel(panel2_, 0x181818, Align::None, 70, 50, 0, 0);
    panel_bungkus_keluar_->setObjectName("panel_bungkus_keluar_" + id);
    set_align(panel_bungkus_keluar_, Align::Right, QMargins(0, 0, 5, 0));

    bkeluar_ = make_flat_button(panel_bungkus_keluar_, "Keluar", 70, 35, 0, 4);
    bkeluar_->setObjectName("bkeluar_" + id);
    return panel2_;
}

// Extends the toolbar page with grid, popup menu and busy panel. The table is only bound here;
// set_columns_ex() opens it if needed, formats it and hides the busy panel.
FlatPanel *TPanelForm::build_list_page(const QString &id, const QString &title, MemTable *table,
                                       bool editable) {
    build_page_toolbar(id, title, editable);
    panel_isi_->set_colour(0x000000);

    datasource_ = new DataSource(page_);
    datasource_->setObjectName("datasource_" + id);
    datasource_->set_dataset(table);

    panel4_ = make_panel(panel_isi_, 0x181818, Align::None, panel_isi_->width(), panel_isi_->height(), 0, 0);
    panel4_->setObjectName("panel4_" + id);
    set_align(panel4_, Align::Client, QMargins(5, 0, 5, 5));

    menu_utama_ = new QMenu(panel4_);
    menu_utama_->setObjectName("MenuUtama_" + id);

    // Stands at the right edge of panel4_: with a width of 1000 its left is 700. The
    // processEvents() call below handles whatever is queued while dbgrid_ and the menu actions are
    // still null, so handlers reached from there cannot count on them.
    panelproses_ = make_panel(panel4_, 0x400000, Align::None, 300, 35, 0, panel4_->width() - 300);
    panelproses_->setObjectName("panelproses_" + id);
    panelproses_->set_caption("Data sedang diproses...");
    panelproses_->show();
    // Let the busy panel show before the grid is built.
    QApplication::processEvents();

    dbgrid_ = new PageGrid(panel4_);
    dbgrid_->setObjectName("dbgrid_" + id);
    dbgrid_->set_datasource(datasource_);
    dbgrid_->setFrameShape(QFrame::NoFrame);
    QFont grid_font = container_->font();
    grid_font.setStyleStrategy(QFont::PreferAntialias);
    dbgrid_->setFont(grid_font);
    {
        QPalette p = dbgrid_->palette();
        p.setColor(QPalette::Base, bgr_color(0x000000));
        p.setColor(QPalette::Window, bgr_color(0x000000));
        p.setColor(QPalette::Text, bgr_color(0xE6E6E6));
        dbgrid_->setPalette(p);
    }
    grid_font.setBold(true);
    dbgrid_->horizontalHeader()->setFont(grid_font);
    dbgrid_->horizontalHeader()->setStyleSheet(
        "QHeaderView { background-color: #000000; }"
        "QHeaderView::section { background-color: #000000; color: #ffffff; font-weight: bold; }");
    dbgrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is mapped through the
    // viewport; mapping through the grid would shift the menu by the size of the headers.
    connect(dbgrid_, &QWidget::customContextMenuRequested, menu_utama_,
            [m = menu_utama_.data(), g = dbgrid_.data()](const QPoint &pos) {
                m->popup(g->viewport()->mapToGlobal(pos));
            });

    menu_tambah_ = popup_item(page_, menu_utama_, dbgrid_, "Tambah", QKeySequence(Qt::Key_F3), {});
    menu_edit_ = popup_item(page_, menu_utama_, dbgrid_, "Edit", QKeySequence(Qt::Key_F2), {});
    menu_hapus_ = popup_item(page_, menu_utama_, dbgrid_, "Hapus", QKeySequence(Qt::Key_Delete), {});
    menu_cari_ = popup_item(page_, menu_utama_, dbgrid_, "Cari", QKeySequence(Qt::CTRL | Qt::Key_F), {});
    menuitemreload_ = popup_item(page_, menu_utama_, dbgrid_, "Reload", QKeySequence(Qt::CTRL | Qt::Key_R),
                                 "menuitemreload_" + id);
    // Qt counts a hidden action as disabled, so F3, F2 and Delete stop working together with their
    // entries.
    for (QAction *a : {menu_tambah_.data(), menu_edit_.data(), menu_hapus_.data()}) a->setVisible(editable);
    connect(menu_cari_, &QAction::triggered, this, [this, a = menu_cari_.data()] { toggle_search_box(a); });

    dbgrid_->show();
    set_align(dbgrid_, Align::Client);
    // The busy panel stays in sight over the grid until the rows are shown.
    panelproses_->raise();
    return page_;
}

// Builds a complete list page first and then rearranges it: the toolbar is hidden but stays alive,
// so its controls can still be found by name.
FlatPanel *TPanelForm::build_report_page(const QString &id, const QString &title, MemTable *table) {
    build_list_page(id, title, table, false);

    FlatPanel *print_bar = make_panel(panel_isi_, 0x181818, Align::None, panel_isi_->width(), 50, 0, 0);
    print_bar->setObjectName("panel2_print_pre_" + id);
    set_align(print_bar, Align::Bottom);

    bprint_ = make_flat_button(print_bar, "Print", 85, 35, 5, 4);
    bprint_->setObjectName("bprint_" + id);
    bpreview_ = make_flat_button(print_bar, "Preview", 85, 35, bprint_->geometry().right() + 1 + 5, 4);
    bpreview_->setObjectName("bpreview_" + id);

    // Changing the parent hides a widget, hence the show(), and the alignment is set again for the
    // new parent. lay_out_search_row() notices the move by comparing parents.
    panel_bungkus_keluar_->setParent(print_bar);
    panel_bungkus_keluar_->show();
    set_align(panel_bungkus_keluar_, Align::Right, QMargins(0, 0, 5, 0));
    panel2_->hide();

    report_bar_ = make_panel(panel_isi_, 0x2B2B2B, Align::None, panel_isi_->width(), 40, 0, 0);
    report_bar_->setObjectName("panel_periode_" + id);
    // Light, not black: the bar's labels and its OK stand on dark grey and near-black.
    report_bar_->set_font_colour(0xD7D7D7);
    report_bar_->set_border_width(0);

    report_line_ = make_panel(report_bar_, 0x000080, Align::None, report_bar_->width(), 2, 0, 0);
    report_line_->setObjectName("panel_periode_garis_" + id);
    set_align(report_line_, Align::Bottom);
    // Starts hidden; get_report_line() gives other code access to it.
    report_line_->hide();

    label_tampilkan_tanggal_ = new QLabel("Tampilkan tanggal : ", report_bar_);
    label_tampilkan_tanggal_->setObjectName("label_tampilkan_tanggal_" + id);
    label_tampilkan_tanggal_->adjustSize();
    label_tampilkan_tanggal_->move(5, 10);
    label_tampilkan_tanggal_->show();

    // The field takes its top from the first label, so that label must be placed before this is
    // called.
    auto date_edit = [&](const QString &name, int left, const QDate &date) {
        auto *d = new QDateEdit(report_bar_);
        d->setObjectName(name + id);
        d->setCalendarPopup(true);
        d->setDisplayFormat("dd/MM/yyyy");
        d->setDate(date);
        siapkan_isian_tanggal(d);
        d->setCursor(Qt::ArrowCursor);
        set_font_colour(d, 0x000000);
        d->setGeometry(left, label_tampilkan_tanggal_->y(), 159, d->sizeHint().height());
        d->show();
        return d;
    };
    // Read once so that both dates belong to the same day even around midnight. On 17 March the
    // period starts as 1 March to 17 March.
    const QDate today = QDate::currentDate();
    tanggal_mulai_ = date_edit("tanggal_mulai_", label_tampilkan_tanggal_->geometry().right() + 1 + 5,
                               first_day_of_month(today));

    label_sd_ = new QLabel(" s/d ", report_bar_);
    label_sd_->setObjectName("label_sd_" + id);
    label_sd_->adjustSize();
    label_sd_->move(tanggal_mulai_->geometry().right() + 1 + 25, tanggal_mulai_->y());
    label_sd_->show();

    tanggal_akhir_ = date_edit("tanggal_akhir_", label_sd_->geometry().right() + 1 + 10, today);

    buttonokperiode_ = make_flat_button(report_bar_, "OK", 85, tanggal_akhir_->height(),
                                        tanggal_akhir_->geometry().right() + 1 + 25, tanggal_akhir_->y());
    buttonokperiode_->setObjectName("buttonOKPeriode_" + id);

    // The fields start 10 pixels down, so adding 20 leaves 10 above and 10 below: fields 24 high
    // give a bar of 44. This has to wait until the date fields have their height.
    report_bar_->resize(report_bar_->width(), tanggal_akhir_->height() + 20);
    set_align(report_bar_, Align::Top, QMargins(0, 0, 0, 10));
    return page_;
}

// Takes top before left, whereas make_flat_button() takes left before top; all are plain ints, so
// the compiler does not notice a swap. The panel goes with the latest page even if parent lies
// outside it.
FlatPanel *TPanelForm::make_panel(QWidget *parent, quint32 colour, Align align, int width, int height,
                                  int top, int left) {
    auto *p = new FlatPanel(parent);
    own(page_, p);
    p->set_colour(colour);
    p->setGeometry(left, top, width, height);
    p->show();
    if (align != Align::None) set_align(p, align);
    return p;
}

// Builds a row with the caption at the left and the edit at the right. The edit is handed back
// through the last argument, which may be null when the caller does not need it.
FlatPanel *TPanelForm::make_labelled_edit(QWidget *parent, const QString &caption, int width, int height,
                                          int top, int left, int edit_width, QLineEdit **edit) {
    FlatPanel *row = make_panel(parent, 0x333333, Align::None, width, height, top, left);
    row->set_border_width(3);

    auto *label = new QLabel(caption, row);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    QPalette lp = label->palette();
    lp.setColor(QPalette::Window, bgr_color(0x333333));
    label->setPalette(lp);
    label->adjustSize();
    label->show();
    set_align(label, Align::Left);

    auto *e = new QLineEdit(row);
    e->setTextMargins(2, 2, 2, 2);
    e->resize(edit_width, e->height());
    set_edit_colours(e, 0x333333);
    e->show();
    set_align(e, Align::Right);
    if (edit) *edit = e;
    return row;
}

// Shared by the button factories that set an owner. flat_button_colour is read at creation, so it
// must be changed before the buttons that should have it are made.
FlatButton *TPanelForm::new_flat_button(QObject *owner, QWidget *parent, const QString &caption, int width,
                                        int height, int left, int top) {
    auto *b = new FlatButton(parent);
    own(owner, b);
    b->set_colour(flat_button_colour);
    b->set_caption(caption);
    b->setGeometry(left, top, width, height);
    b->show();
    return b;
}

FlatButton *TPanelForm::make_flat_button(QWidget *parent, const QString &caption, int width, int height,
                                         int left, int top) {
    return new_flat_button(page_, parent, caption, width, height, left, top);
}

// For buttons that must not be tied to the latest page: they go with owner, or with parent alone
// when owner is null.
FlatButton *TPanelForm::make_flat_button_for(QObject *owner, QWidget *parent, const QString &caption,
                                             int width, int height, int left, int top) {
    FlatButton *b = new_flat_button(owner, parent, caption, width, height, left, top);
    b->set_font_colour(0xFFFFFF);
    return b;
}

// Ownership is settled against first_parent, before the move. If that lies inside the latest page
// no extra link is made, and the button then lives as long as its new parent.
FlatButton *TPanelForm::make_flat_button_in(QWidget *first_parent, QWidget *parent, const QString &caption,
                                            int width, int height, int left, int top) {
    FlatButton *b = make_flat_button(first_parent, caption, width, height, left, top);
    b->setParent(parent);
    b->show();
    return b;
}

// Sets neither flat_button_colour nor an owner, so this button goes with its parent only. It takes
// top before left.
FlatButton *TPanelForm::make_hover_button(QWidget *parent, const QString &caption, int width, int height,
                                          int top, int left) {
    auto *b = new FlatButton(parent, false);
    b->set_caption(caption);
    b->setGeometry(left, top, width, height);
    b->show();
    return b;
}

// Finds its controls by name because it runs for any page, not just the latest. Worked case: room
// 500, paging controls 200, text 250 on one line or 130 on two. The box first gets 50, raised to
// 100; that leaves 200 for the text, too little for one line, so the box is reckoned again as 500
// - 200 - 130 = 170 and the text wraps at 130.
void TPanelForm::lay_out_search_row(QWidget *page) {
    const QString id = page->objectName();
    auto *strip = page->findChild<QWidget *>("panel_bungkus_cari_filter_page_" + id);
    auto *box = page->findChild<QWidget *>("panel_bungkus_edit_cari_" + id);
    auto *edit = page->findChild<QLineEdit *>("editbox_cari_" + id);
    auto *paging = page->findChild<QWidget *>("panel_bungkus_filter_page_" + id);
    auto *text = page->findChild<QLabel *>("label_keterangan_halaman_" + id);
    // A page without a toolbar has none of these controls and is left as it is.
    if (!strip || !box || !edit || !paging || !text) return;
    QWidget *row = strip->parentWidget();
    auto *keluar = page->findChild<QWidget *>("panel_bungkus_keluar_" + id);
    // Keluar limits the row only while it is still in it; on a report page it sits in the print
    // bar, and the full row width counts.
    const int right = (keluar && keluar->parentWidget() == row ? keluar->x() : row->width()) - 5;
    const int room = right - strip->x();
    // The text is later moved back to this same x, so repeated runs start from the same value.
    const int before_text = text->x();  // the paging buttons and the page number
    const QFontMetrics fm(text->font());
    const int one_line = fm.horizontalAdvance(text->text()) + 2;
    // The narrowest width at which the text takes two lines.
    int two_lines = one_line;
    // Counts the lines of the text wrapped at width w. The loop below narrows in steps of 4 while
    // two lines still suffice, and stops at 40 or less.
    const auto lines_at = [&](int w) {
        return fm.boundingRect(QRect(0, 0, w, 1000), Qt::TextWordWrap, text->text()).height() / fm.lineSpacing();
    };
    while (two_lines > 40 && lines_at(two_lines - 4) <= 2) two_lines -= 4;
    const int kotak_terkecil = 100;
    // isHidden() tells whether the box itself was hidden, so the answer is right even while the
    // whole page is out of sight. A hidden box takes no width.
    int search = box->isHidden() ? 0 : std::clamp(room - before_text - one_line, kotak_terkecil, 300);
    if (search > 0 && room - before_text - search < one_line)
        search = std::clamp(room - before_text - two_lines, kotak_terkecil, 300);
    // The text keeps at least its two-line width, even when the room is smaller than that.
    const int text_room = std::max(two_lines, room - search - before_text);
    text->setWordWrap(one_line > text_room);
    const int width = std::min(one_line, text_room);
    // Wrapping is switched on before this line because a label only computes a height for a width
    // when it wraps.
    text->resize(width, text->wordWrap() ? text->heightForWidth(width) : fm.height());
    // A wrapped text can be taller than the paging panel; it then starts at 0 instead of above the
    // edge.
    text->move(before_text, std::max(0, centred_top(paging, text) + 2));
    if (search > 0) {
        box->resize(search, box->height());
        edit->resize(search - 5, edit->height());
    }
    strip->resize(search + before_text + width + 1, strip->height());
}

// Works on the page of the sender, whichever page was built last. The row is laid out after the
// visibility changes, since the box's width depends on it, and the edit gets the focus only if the
// box ends up shown.
void TPanelForm::toggle_search_box(QObject *sender) {
    QWidget *page = page_of(sender);
    if (!page) return;
    const QString id = page->objectName();
    auto *wrapper = page->findChild<QWidget *>("panel_bungkus_edit_cari_" + id);
    if (!wrapper) return;
    if (qobject_cast<QAction *>(sender))
        wrapper->show();
    else
        wrapper->setVisible(wrapper->isHidden());
    lay_out_search_row(page);
    if (!wrapper->isHidden())
        if (auto *edit = page->findChild<QLineEdit *>("editbox_cari_" + id)) edit->setFocus();
}

bool TPanelForm::set_columns(MemTable *table, const QString &spec, PageGrid *grid, const QString &base_sql) {
    return set_columns_ex(table, spec, grid, base_sql, 0);
}

bool TPanelForm::set_columns_ex(MemTable *table, const QString &spec, PageGrid *grid,
                                const QString &base_sql, int mode) {
    // An empty spec or base_sql keeps the text recorded earlier, so a caller can update one
    // without the other.
    if (mode == 0) {
        // Recorded on the grid's own page, which need not be the page built last.
        if (QWidget *page = page_of(grid)) {
            const QString id = page->objectName();
            if (!spec.isEmpty())
                if (auto *l = page->findChild<QLabel *>("labelsetupkolom_" + id)) l->setText(spec);
            if (!base_sql.isEmpty())
                if (auto *l = page->findChild<QLabel *>("labelsqlbase_" + id)) l->setText(base_sql);
        }
    }
    // With no specification the grid, the table and the busy panel are left untouched, and the
    // call counts as successful.
    if (spec.isEmpty()) return true;

    // Every column is sized below, once the rows and their patterns stand.
    const PageGrid::SizingHeld held(grid);
    grid->apply_list_options();
    // The grid shows the columns in the order of the specification's entries.
    QList<GridColumn> shown;
    for (const ColumnSpecEntry &e : parse_column_spec(spec)) shown.append({e.field, e.title});
    grid->set_columns(shown);

    // The rows are read and formatted before the columns are sized, so a column is as
    // wide as the values it shows.
    const bool open = !table || table->is_open() || table->open();
    // No table at all counts as open, so columns can be set up without one. If opening fails, the
    // formats are skipped, but the columns are still set and sized and false is returned.
    if (table && open)
        for (int f = 0; f < table->field_count(); ++f)
            if (table->field(f).is_floating()) {
                table->set_display_format(f, "#,###.##");
                table->set_edit_format(f, "###.##");
            }
    grid->auto_size_columns();
    grid->widen_to_titles();

    // Hidden whether or not the table could be opened, so a failed read does not leave the busy
    // message standing.
    if (mode == 0 && panelproses_ && !panelproses_->isHidden()) panelproses_->hide();
    return open;
}
