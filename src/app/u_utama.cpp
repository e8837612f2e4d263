/*
 * Builds and runs the program's main window, and gives the request engine a narrow view of it. The
 * constructor creates the widgets, reads the settings, starts the link thread and hooks in the
 * connection page; a one-shot timer then finishes the layout once the event loop runs. A click in
 * the side menu is looked up in the menu entry table, checked for login, busy state and
 * synchronised formats, and then raises an existing page or has a new one built. Login, logout and
 * closing share the session state here, and closing must end the link thread before the database
 * connection is released.
 */
#include "app/u_utama.h"

#include "app/aplikasi.h"
#include "app/click_panel.h"
#include "app/panel_win10.h"
#include "app/page_grid.h"
#include "app/u_option_f_transaksi_penjualan_toko.h"
#include "app/u_panel_manager.h"
#include "app/u_setting_koneksi.h"
#include "app/vdialog.h"
#include "base/bgr_color.h"
#include "base/number_format.h"
#include "base/program_log.h"
#include "base/program_state.h"
#include "app/u_link_relay.h"
#include "base/relay_defaults.h"
#include "data/in_process_link.h"
#include "data/kotak_pesan.h"
#include "link/kata_balasan.h"
#include "link/link_thread.h"
#include "data/page_registry.h"
#include "data/u_dm.h"
#include "data/view_panel.h"
#include "data/settings_files.h"
#include "link/posting.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>

// Other code tests this for null before using the window; the destructor clears it only while it
// still points at the window being destroyed.
Tf_utama *f_utama = nullptr;
TPanelWin10 *menu_samping = nullptr;

namespace {

// The timer comes back stopped and owned by `owner`; whoever needs it running calls start().
QTimer *make_timer(QObject *owner, const char *name, int interval) {
    auto *t = new QTimer(owner);
    t->setObjectName(name);
    t->setInterval(interval);
    return t;
}

// Pop-up view panels get the page builder's flat buttons, grids and column setup and
// the main window's question panel; the plain parts stay for the time before the
// builder exists.
void install_view_panel_parts() {
    // The copy must be taken before the assignments below. Being static, it is filled on the first
    // call only, so a second call still finds the plain parts and the fallbacks can't end up
    // calling themselves.
    static const ViewPanelParts plain = view_panel_parts();
    ViewPanelParts &p = view_panel_parts();
    p.make_button = [](QWidget *parent, const QString &caption, int w, int h, int left, int top,
                       std::function<void()> click) -> QWidget * {
        // The page builder is tested at each call, not at installation, because it comes into
        // being only in Timer1Timer, after these hooks are set.
        if (!panel_kerja) return plain.make_button(parent, caption, w, h, left, top, click);
        FlatButton *b = panel_kerja->make_flat_button_for(parent, parent, caption, w, h, left, top);
        QObject::connect(b, &FlatButton::clicked, b, click);
        return b;
    };
    p.make_grid = [](QWidget *parent) -> QTableView * {
        return panel_kerja ? new PageGrid(parent) : plain.make_grid(parent);
    };
    p.set_columns = [](QTableView *grid, MemTable *table, const QString &spec) {
        // The grid's own type decides, not the presence of the builder: a plain grid made before
        // the builder existed keeps getting the plain column setup later on.
        auto *page_grid = qobject_cast<PageGrid *>(grid);
        if (!page_grid) return plain.set_columns(grid, table, spec);
        // A grid gets one data source, which it owns; further calls on the same grid only swap the
        // dataset behind it.
        if (!page_grid->datasource()) page_grid->set_datasource(new DataSource(page_grid));
        page_grid->datasource()->set_dataset(table);
        if (panel_kerja) panel_kerja->set_columns_ex(table, spec, page_grid, QString(), 1);
    };
    p.confirm = [](const QString &question) {
        if (!f_utama || !f_utama->VDialog1) return plain.confirm(question);
        return f_utama->VDialog1->show_message_wait(question, VmtConfirmation) == VMrYes;
    };
}

}  // namespace

// The order matters here: the widgets come first, then the settings, the link thread, the menu
// shell and at last the connection page. Nothing that needs the final window size or the content
// panel belongs here; that waits for Timer1Timer.
Tf_utama::Tf_utama(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("f_utama");
    // The minimise box, so the window manager still offers minimising a frameless window.
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    // The timers started in here can't fire before the event loop runs, so their slots find the
    // members set further down already filled.
    build_components();

    mode_debug_log = false;
    tampilkan_host_asli = false;
    versi_program = "2.6.0";
    nama_database = "toko_1_3";

    // The log stays on disk, open, for the whole run.
    open_program_log();

    if (QSystemTrayIcon::isSystemTrayAvailable()) TrayIcon1->show();
    ZConnection1.close();

    // clear_in_folder deletes `In` below the current directory, so the directory must be settled
    // before the window is first shown.
    QDir::setCurrent(QDir::homePath());
    QFont f = QApplication::font();
    f.setPointSize(11);
    setFont(f);

    // The relay host and the web address are both derived from this one address, so a change of
    // the address has to renew all three.
    const P2pSettings p2p = with_relay_fallbacks(read_server_p2p_ini());
    p2p_address = p2p.address;
    p2p_port = p2p.port;
    p2p_user = p2p.user;
    p2p_password = p2p.password;
    versi_protokol_p2p = "2.0";
    host_relay = p2p_address;
    url_web_p2p = relay_web_url(host_relay);

    QCoreApplication::setApplicationName("QIB Retail-P2P");
    setWindowTitle("QIB Retail-P2P");
    program_ditutup = false;
    // While this is false, may_open_page asks for the formats before it lets a page open.
    format_tanggal_tersinkron = false;
    reset_koneksi_saat_batal = true;
    mode_server_user = read_mode_server_user();
    log_message_set = read_log_message_set();

    startthread();

    // The handler captures this window, which is why the destructor removes it again.
    application_exception_handler = [this](QObject *sender, const QString &message) {
        on_application_exception(sender, message);
    };

    set_number_separators(system_number_separators());
    opsi_harga_terakhir_hapus = false;
    opsi_harga_terakhir = true;
    catat_posting = false;
    opsi_input_barang_1 = true;
    opsi_input_barang_2 = true;
    opsi_input_barang_3 = false;
    opsi_input_barang_4 = true;

    menu_samping = new TPanelWin10(this);
    menu_samping->build_shell(this, 0x800000, 0x333333, 0xAA0000, 0xBBBBBB, 0xFFFFFF, 0xB1B1B1);
    // Needs the menu column made by build_shell, and runs before the connection page sets its
    // hooks, so the entry for that page must look its hook up at click time.
    build_side_menu();
    menu_samping->build_header(this, 0x727272, 0x444444, this, 2, 3, 4, 5, 6, 7, logicalDpiY());
    watchdog_ticks = 0;
    // Requests run in this process over the window's connection, or go to the link thread.
    in_process_ = std::make_unique<InProcessLink>(ZConnection1, *this);
    set_request_screen(this);
    // Both panels were created before the shell, and later siblings are stacked above earlier
    // ones; without raising, the shell would cover them.
    pinto->raise();
    panelinfokoneksiputus->raise();

    setting_koneksi = new TSettingKoneksi(this);

    Tf_option_f_transaksi_penjualan_toko::page_dataset = view_dataset;
    Tf_option_f_transaksi_penjualan_toko::builtin_columns = [](const QString &page_id) {
        return view_columns_from(page_id, true);
    };
    install_view_panel_parts();
    // The data module follows the main window.
    if (!dm) dm = new Tdm(this);
}

// The thread is stopped first, while the members it may still call into are alive. The globals are
// cleared only when they belong to this window, so another window's objects stay reachable.
Tf_utama::~Tf_utama() {
    stop_link_thread();
    if (request_screen() == this) set_request_screen(nullptr);
    application_exception_handler = nullptr;
    if (menu_samping && menu_samping->parent() == this) menu_samping = nullptr;
    if (panel_kerja && panel_kerja->parent() == this) panel_kerja = nullptr;
    if (f_utama == this) f_utama = nullptr;
}

void Tf_utama::build_components() {
    pinto = new ClickPanel(this, "pinto");
    pinto->set_colour(bgr_color(0x727272));
    pinto->hide();
    auto *pinto_row = new QHBoxLayout(pinto);
    pinto_row->setContentsMargins(0, 0, 0, 0);
    panel_keterangan = new ClickPanel(pinto, "panel_keterangan");
    // The caption is kept apart from the label text, because set_caption shows a filtered form
    // while caption() must return the full one.
    caption_ = "  Silahkan tunggu, data sedang diproses....";
    panel_keterangan->setText(caption_);
    panel_keterangan->set_text_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel_keterangan->set_text_colour(Qt::white);
    panel_keterangan->set_bold(true);
    pinto_row->addWidget(panel_keterangan);
    auto *status_row = new QHBoxLayout(panel_keterangan);
    status_row->setContentsMargins(0, 0, 0, 0);
    status_row->setSpacing(0);
    status_row->addStretch(1);
    Panel4 = new ClickPanel(panel_keterangan, "Panel4");
    Panel4->setFixedWidth(5);
    p1 = new ClickPanel(Panel4, "p1");
    p1->set_colour(bgr_color(0xFF0000));
    // The height stays 0 until Timer1Timer knows the height of the header.
    p1->setGeometry(0, 0, 5, 0);
    Panel1 = new ClickPanel(panel_keterangan, "Panel1");
    Panel1->setFixedWidth(61);
    status_row->addWidget(Panel4);
    status_row->addWidget(Panel1);

    panelinfokoneksiputus = new ClickPanel(this, "panelinfokoneksiputus");
    panelinfokoneksiputus->set_colour(bgr_color(0x0000FF));
    panelinfokoneksiputus->hide();
    auto *info_row = new QHBoxLayout(panelinfokoneksiputus);
    auto *info = new QLabel("Server tidak merespon atau koneksi terputus, lakukan koneksi ulang ", panelinfokoneksiputus);
    info->setStyleSheet("color: white;");
    bok_server_not_respon = new QPushButton("OK", panelinfokoneksiputus);
    bok_server_not_respon->setObjectName("bok_server_not_respon");
    info_row->addWidget(info, 1);
    info_row->addWidget(bok_server_not_respon);
    panelinfokoneksiputus->resize(600, 48);

    TrayIcon1 = new QSystemTrayIcon(this);
    TrayIcon1->setObjectName("TrayIcon1");
    TrayIcon1->setToolTip("Server P2P");
    tray_menu = new QMenu(this);
    MenuItem6 = tray_menu->addAction("QIB Retail P2P");
    MenuItem6->setObjectName("MenuItem6");
    MenuItem7 = tray_menu->addAction("Close");
    MenuItem7->setObjectName("MenuItem7");
    TrayIcon1->setContextMenu(tray_menu);
    connect(MenuItem6, &QAction::triggered, this, &Tf_utama::MenuItem6Click);
    connect(MenuItem7, &QAction::triggered, this, &Tf_utama::MenuItem7Click);
    // A double click on the tray icon does the same as the first menu entry; other kinds of
    // activation are ignored here.
    connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick) MenuItem6Click();
    });

    VDialog1 = new TVDialog(this, "VDialog1");
    // A starting value only: changeEvent replaces it with the header height when the window
    // becomes active.
    VDialog1->Top = 295;

    // One shot after 1 ms, which puts the second half of the setup into the running event loop,
    // after the constructor has returned.
    Timer1 = make_timer(this, "Timer1", 1);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Tf_utama::Timer1Timer);
    Timer1->start();
    // Repeats every millisecond for the whole run, so its slot must stay as cheap as setting a few
    // colours.
    TimerIndikatorBekerja = make_timer(this, "TimerIndikatorBekerja", 1);
    connect(TimerIndikatorBekerja, &QTimer::timeout, this, &Tf_utama::TimerIndikatorBekerjaTimer);
    TimerIndikatorBekerja->start();
    timer_panelinfokoneksiputus = make_timer(this, "timer_panelinfokoneksiputus", 1000);
    connect(timer_panelinfokoneksiputus, &QTimer::timeout, this, [this] { watchdog_tick(watchdog_ticks); });
    timer_panelinfokoneksiputus->start();
    connect(bok_server_not_respon, &QPushButton::clicked, this, [] { bok_server_not_respon_click(); });
    // Both reconnect timers are created stopped; the first showing of the window starts this one,
    // and stop_link_thread halts both.
    Timer_Reconnect_Lagi = make_timer(this, "Timer_Reconnect_Lagi", 1000);
    Timer_Reconnect = make_timer(this, "Timer_Reconnect", 100);
}

// Fills the shell and the entry table side by side. The shell's get_last calls answer for the
// newest entry only, so each must be read right after its add call.
void Tf_utama::build_side_menu() {
    TPanelWin10 *shell = menu_samping;
    QWidget *column = shell->get_menu_column();
    auto datamaster = [this](ClickPanel *s) { bukaform_datamaster(s); };
    auto laporan = [this](ClickPanel *s) { bukaform_laporan(s); };

    // The image of an entry answers a click as the entry does and carries its tag.
    auto take_image = [](ClickPanel *panel, ClickPanel *image) {
        // This copies the handler as it is now, so the panel's own handler has to be assigned
        // before the image is taken.
        image->on_click = panel->on_click;
        image->tag = panel->tag;
    };
    auto group = [&](const QString &caption, const QString &description, int icon, int hover, int count) {
        ClickPanel *p = shell->add_menu_group(column, caption, description, icon, hover, count);
        take_image(p, shell->get_last_menu_item());
        menu_entries_.append({p, shell->get_last_menu_item(), QString(), MenuEntry::group});
        return shell->get_last_popup_panel();
    };
    auto item = [&](const QString &caption, const QString &description, int icon, int hover, const QString &page,
                    MenuEntry::Opener opener, int count = -1) {
        // The default count of -1 makes a plain item, while 0 makes a group without subentries:
        // "Pengeluaran" passes 0 and so goes through add_menu_group, yet still opens a page on a
        // click.
        ClickPanel *p = count < 0 ? shell->add_menu_item(column, caption, description, icon, hover)
                                  : shell->add_menu_group(column, caption, description, icon, hover, count);
        // The hook is tested inside the handler because it is still unset while the menu is being
        // built; copying it here would store an empty function.
        p->on_click = opener == MenuEntry::setting ? ClickPanel::Handler([this](ClickPanel *s) {
            if (bukaform_setting) bukaform_setting(s);
        })
                                                   : ClickPanel::Handler(datamaster);
        take_image(p, shell->get_last_menu_item());
        menu_entries_.append({p, shell->get_last_menu_item(), page, opener});
        return p;
    };
    auto sub = [&](ClickPanel *popup, const QString &caption, const QString &description, int position,
                   const QString &page, MenuEntry::Opener opener) {
        ClickPanel *p = shell->add_menu_subitem(popup, caption, description, position);
        p->on_click = opener == MenuEntry::laporan ? ClickPanel::Handler(laporan) : ClickPanel::Handler(datamaster);
        // The bullets of the report entries stay without a handler.
        ClickPanel *image = nullptr;
        // The entry of a report is stored with a null image, which entry_of has to allow for.
        if (opener != MenuEntry::laporan) {
            image = shell->get_last_subitem();
            take_image(p, image);
        }
        menu_entries_.append({p, image, page, opener});
    };

    // The count given to a group equals the number of sub calls that follow, and positions run
    // from 1, so a new entry changes both. The page id is more than a label: panel_sudah_ada
    // compares it with object names and the grid is looked up as `dbgrid_` plus the id.
    ClickPanel *master = group("Master", "Barang,Pelanggan,Suppier dll", 0, 1, 8);
    sub(master, "Barang", "Data stok persedian barang", 1, "f_data_barang", MenuEntry::datamaster);
    sub(master, "Pelanggan", "Data pelanggan (customer)", 2, "f_data_pelanggan", MenuEntry::datamaster);
    sub(master, "Member", "Member (Point Reward)", 3, "f_data_member", MenuEntry::datamaster);
    sub(master, "Cabang", "Cabang (Outlet)", 4, "f_data_cabang", MenuEntry::datamaster);
    sub(master, "Supplier", "Pemasok barang (distributor)", 5, "f_data_supplier", MenuEntry::datamaster);
    sub(master, "User / Karyawan", "Data karyawan (User login)", 6, "f_data_karyawan", MenuEntry::datamaster);
    sub(master, "Level", "Level akses (Jabatan)", 7, "f_data_level", MenuEntry::datamaster);
    sub(master, "Kas", "Data uang kas atau bank", 8, "f_data_kas", MenuEntry::datamaster);
    item("Pembelian Langsung", "Beli barang dari supplier", 2, 3, "f_transaksi_pembelian", MenuEntry::datamaster);
    ClickPanel *jual = group("Penjualan (POS)", "Jual barang ke pelanggan", 4, 5, 5);
    sub(jual, "Penjualan Toko", "Barang eceran toko", 1, "f_transaksi_penjualan_toko", MenuEntry::datamaster);
    sub(jual, "Penjualan Partai", "Barang grosiran", 2, "f_transaksi_penjualan_partai", MenuEntry::datamaster);
    sub(jual, "Penjualan Cabang", "Transfer stok ke cabang", 3, "f_transaksi_penjualan_cabang",
        MenuEntry::datamaster);
    sub(jual, "Penjualan Lainnya", "Penjualan lainnya", 4, "f_transaksi_penjualan_lain", MenuEntry::datamaster);
    sub(jual, "Canvasing", "Dijual mobil box keliling", 5, "f_transaksi_penjualan_canvas", MenuEntry::datamaster);
    item("Terima Piutang", "Pembayaran piutang dari pelanggan", 2, 3, "f_transaksi_piutang", MenuEntry::datamaster);
    item("Pengeluaran", "Input biaya operasional", 6, 7, "f_transaksi_pengeluaran", MenuEntry::datamaster, 0);
    item("Mutasi kas", "Transfer (pindah kas)", 8, 9, "f_transaksi_mutasi_kas", MenuEntry::datamaster, 0);
    ClickPanel *lap_jual = group("Laporan Penjualan", "Laporan Penjualan", 10, 11, 3);
    sub(lap_jual, "By Periode", "Laporan Penjualan by periode", 1, "f_laporan_penjualan_periode", MenuEntry::laporan);
    sub(lap_jual, "By Pelanggan", "Laporan Penjualan by pelanggan", 2, "f_laporan_penjualan_pelanggan",
        MenuEntry::laporan);
    sub(lap_jual, "By Barang", "Laporan Penjualan by barang", 3, "f_laporan_penjualan_barang", MenuEntry::laporan);
    ClickPanel *lap_uang = group("Laporan Keuangan", "Laporan Keuangan", 12, 13, 5);
    sub(lap_uang, "Pengeluaran", "Biaya Operasional", 1, "f_laporan_pengeluaran", MenuEntry::laporan);
    sub(lap_uang, "Laba Rugi", "Laporan Laba/Rugi", 2, "f_laporan_laba_rugi", MenuEntry::laporan);
    sub(lap_uang, "Laporan Kas", "Arus Kas Masuk/Keluar", 3, "f_laporan_kas", MenuEntry::laporan);
    sub(lap_uang, "Laporan Gaji", "Gaji & Komisi Karyawan", 4, "f_laporan_gaji", MenuEntry::laporan);
    sub(lap_uang, "Grafik", "Pemasukan & pengeluaran", 5, "f_grafik_pemasukan", MenuEntry::laporan);
    // Kept because Timer1Timer passes this entry as the sender when it opens the connection page
    // at start.
    menu_koneksi_ = item("Koneksi", "Sambungan ke server P2P", 14, 15, "f_setting_koneksi", MenuEntry::setting);
}

// Takes 80 percent of the width and of the height less 45, in whole numbers, and centres that on
// the full screen. A 1920 x 1080 screen at 0,0 gives w = 1536 and h = 1035 * 80 / 100 = 828,
// placed at x = 192 and y = 126.
QRect Tf_utama::start_geometry(const QRect &screen) {
    const int h = (screen.height() - 45) * 80 / 100;
    const int w = screen.width() * 80 / 100;
    return QRect(screen.x() + (screen.width() - w) / 2, screen.y() + (screen.height() - h) / 2, w, h);
}

// The second half of the setup. It relies on the shell, the menu entries and the page hooks from
// the constructor, and until it has run there is no content panel, no page builder and no Cancel
// button.
void Tf_utama::Timer1Timer() {
    Timer1->stop();
    ClickPanel *header = menu_samping->get_header_panel();
    const int header_height = header->height();

    // The busy bar lies over the header strip, leaving the window buttons free.
    pinto->setGeometry(0, 0, width() - menu_samping->get_button_area()->width(), header_height);
    // The heights are fixed before the Cancel button is made, since that button takes its size
    // from Panel1.
    for (ClickPanel *p : {Panel1, Panel4, panel_keterangan}) p->setFixedHeight(header_height);
    p1->setGeometry(0, 0, p1->width(), header_height);
    pinto->raise();

    content_panel = menu_samping->build_content_panel();
    menu_samping->build_resize_grip(content_panel);
    panel_kerja = new TPanelForm(content_panel);
    // The builder works on the content panel but belongs to the window; the destructor compares
    // this parent before it clears the global.
    panel_kerja->setParent(this);
    bcancel = panel_kerja->make_hover_button(Panel1, "Cancel", Panel1->width(), Panel1->height(), 0, 0);
    bcancel->setObjectName("bcancel");
    bcancel->set_font_colour(0xFFFFFF);
    connect(bcancel, &FlatButton::clicked, this, [this] { buttoncancelOnClick(bcancel); });

    if (QScreen *s = screen()) setGeometry(start_geometry(s->geometry()));

    ClickPanel *column = menu_samping->get_menu_column();
    // Comes after the window's start geometry is set, because the column's height is taken from
    // the new window height.
    column->setGeometry(0, header_height, column->width(), height() - header_height);
    column->raise();
    menu_samping->reset_menu_items(1);
    // Only a "user" workstation shows the menu (the comparison is exact).
    if (mode_server_user != "user") {
        column->hide();
        menu_samping->get_left_panel()->hide();
    }
    // The content panel and the column were created or raised after the busy bar, so the bar has
    // to be brought to the top again.
    pinto->raise();
    if (bukaform_setting) bukaform_setting(menu_koneksi_);
}

// The window can be shown again from the tray. The guard limits the clearing and the timer start
// to the first time, so files put into the folder later in the run survive hiding and showing.
void Tf_utama::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (shown_once_) return;
    shown_once_ = true;
    clear_in_folder();
    Timer_Reconnect_Lagi->start();
}

// Removes the folder itself along with its contents; a folder that does not exist is no error.
void Tf_utama::clear_in_folder() { QDir(QDir::current().filePath("In")).removeRecursively(); }

void Tf_utama::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    // The event comes on losing activation as well, hence the isActiveWindow test. It can also
    // arrive before the shell has a header, so both pointers are checked.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && menu_samping && menu_samping->get_header_panel())
        VDialog1->Top = menu_samping->get_header_panel()->height();
}

void Tf_utama::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // Resizes can arrive while the constructor is still at work, before the shell exists; the
    // first layout is then left to Timer1Timer.
    if (!menu_samping || !menu_samping->get_header_panel()) return;
    ClickPanel *column = menu_samping->get_menu_column();
    const int header_height = menu_samping->get_header_panel()->height();
    column->resize(column->width(), height() - header_height);
    pinto->resize(width() - menu_samping->get_button_area()->width(), pinto->height());
    panelinfokoneksiputus->setGeometry(0, 0, width(), panelinfokoneksiputus->height());
    panelinfokoneksiputus->raise();
}

void Tf_utama::closeEvent(QCloseEvent *e) {
    if (closed_) {
        e->accept();
        return;
    }
    // Set before the thread is stopped, because stop_link_thread runs an event loop in which a
    // second close could arrive; that one is accepted at once instead of repeating the shutdown.
    closed_ = true;
    program_ditutup = true;
    pinto->hide();
    stop_link_thread();
    close_program_log();
    // Without the check box the stored value is written back, and anything but exactly "False"
    // counts as on, an empty value included.
    write_log_message_set(CheckBox3 ? CheckBox3->isChecked() : log_message_set != "False");
    if (simpan_tipe_koneksi) simpan_tipe_koneksi();
    // Only now, with the link thread gone, may the connection it used be released.
    tutup_database();
    if (TrayIcon1) TrayIcon1->hide();
    e->accept();
}

// Called from closeEvent and again from the destructor. On the second call the thread has
// finished, so the loop is skipped and wait() returns at once.
void Tf_utama::stop_link_thread() {
    QThread *t = link_thread;
    if (!t) return;
    // A closing window must not start a reconnect while it waits for the thread.
    for (QTimer *timer : {Timer_Reconnect, Timer_Reconnect_Lagi})
        if (timer) timer->stop();
    // An interruption request reaches code that polls for it, while quit() ends an event loop in
    // the thread; both are sent so that either kind of thread comes to an end.
    t->requestInterruption();
    t->quit();
    if (!t->isFinished()) {
        // The thread may be waiting for a call onto this thread: keep events flowing
        // while it finishes instead of blocking on it.
        QEventLoop loop;
        // Connected before isRunning is tested: if the thread ends between the test and exec(),
        // the queued quit is waiting for the loop and it does not hang.
        connect(t, &QThread::finished, &loop, &QEventLoop::quit);
        if (t->isRunning()) loop.exec();
    }
    // The finished signal is sent from within the thread just before it ends, so wait() is still
    // needed to know that it is gone.
    t->wait();
}

// Without a factory, or when the factory returns null, the window runs without a link thread and
// the stop has nothing to do. A thread that already has a parent keeps it.
void Tf_utama::startthread() {
    if (!buat_link_thread) return;
    QThread *t = buat_link_thread(this);
    if (!t) return;
    if (!t->parent()) t->setParent(this);
    link_thread = t;
    connect(t, &QThread::finished, this, &Tf_utama::on_link_thread_terminate);
}

void Tf_utama::on_link_thread_terminate() {
    // The button is absent until the connection page is built, and the thread may end before that.
    if (bkonek) bkonek->setEnabled(true);
}

void Tf_utama::tampilkanpesan(const QString &text, int kind) {
    QString shown = text;
    // The pair must be replaced first: "a\r\nb" becomes "a\nb", whereas replacing single returns
    // first would give two line breaks.
    shown.replace("\r\n", "\n").replace('\r', '\n');
    kotak_pesan(this, kind == 1 ? JenisKotak::Salah : JenisKotak::Info, windowTitle(), shown);
}

void Tf_utama::on_application_exception(QObject *, const QString &message) {
    // This one message is shown as "no data" and is not logged; the rest are logged and shown with
    // their own text.
    if (message.contains("Error in data stream at position")) {
        tampilkanpesan("Maaf, tidak ada data \r(data yang ingin ditampilkan kosong)", 1);
        return;
    }
    write_log(0, 0, message);
    tampilkanpesan(message, 1);
}

void Tf_utama::MenuItem6Click() {
    // Clears the minimised state first, since show() alone would leave the window minimised.
    setWindowState(Qt::WindowNoState);
    show();
}

// Goes through closeEvent, so leaving by the tray runs the full shutdown.
void Tf_utama::MenuItem7Click() { close(); }

QColor Tf_utama::lamp_colour(bool on) { return bgr_color(on ? 0x008000 : 0x282828); }

void Tf_utama::TimerIndikatorBekerjaTimer() {
    // The lamps belong to the connection page and are null until it is built, while this timer
    // already runs.
    if (indikator_bekerja) indikator_bekerja->set_colour(lamp_colour(sedang_bekerja));
    if (indikator_sedang_terima_file) indikator_sedang_terima_file->set_colour(lamp_colour(sedang_terima_file));
    if (indikator_sedang_ada_request) indikator_sedang_ada_request->set_colour(lamp_colour(sedang_ada_request));
    if (pindikator_work)
        pindikator_work->setVisible(QDateTime::currentMSecsSinceEpoch() - last_link_activity >= 1000);
}

void Tf_utama::TimerProgressOnTimer() {
    p1->set_colour(p1->colour() == bgr_color(0xFF0000) ? bgr_color(0xE5E5E5) : bgr_color(0xFF0000));
}

// ---- side-menu openers ----

const Tf_utama::MenuEntry *Tf_utama::entry_of(QObject *sender) const {
    // The test of `sender` is needed because report entries hold a null image; without it a null
    // sender would match the first of them.
    for (const MenuEntry &e : menu_entries_)
        if (sender && (e.panel == sender || e.image == sender)) return &e;
    return nullptr;
}

// More than a test: it may show the login message and may ask for the formats. While a request is
// running it refuses without a message.
bool Tf_utama::may_open_page() {
    if (!sudah_login) {
        VDialog1->show_message_wait("Silahkan login dulu sebelum memulai", VmtError);
        return false;
    }
    if (pinto->isVisible()) return false;
    // The flag is read again after the call, so a page opens only if the synchronisation really
    // set it.
    if (!format_tanggal_tersinkron && sinkronkan_format_tanggal) sinkronkan_format_tanggal();
    return format_tanggal_tersinkron;
}

void Tf_utama::bukaform_datamaster(QObject *sender) {
    const MenuEntry *e = entry_of(sender);
    // An unknown sender or an entry of another kind ends here before may_open_page is asked, so it
    // causes no login message.
    if (!e || e->opener != MenuEntry::datamaster || !may_open_page()) return;
    open_page(*e, sender);
}

void Tf_utama::bukaform_laporan(QObject *sender) {
    const MenuEntry *e = entry_of(sender);
    if (!e || e->opener != MenuEntry::laporan || !may_open_page()) return;
    open_page(*e, sender);
}

// Both callers have checked the entry's kind, so only data and report entries arrive here and the
// choice between the two builders is complete.
void Tf_utama::open_page(const MenuEntry &entry, QObject *sender) {
    QWidget *page = nullptr;
    bool opened = false;
    if (panel_sudah_ada(entry.page, page)) {
        // Brought forward as it is: no request, the rows stay.
        page->raise();
        highlight(entry);
        focus_page_grid(page, entry.page);
        close_menu_on_click(sender);
        opened = true;
    } else {
        const auto &build = entry.opener == MenuEntry::laporan ? buat_halaman_laporan : buat_halaman_data;
        // Pages that are not built yet open nothing.
        opened = build && build(entry.page, sender);
    }
    // A page that could not be built leaves the menu mark where it was.
    if (!opened) return;
    highlight(entry);
    if (bDisconnectClick) bDisconnectClick(bDisconnect.data());
}

void Tf_utama::highlight(const MenuEntry &entry) {
    ClickPanel *p = entry.panel;
    const QList<ClickPanel *> &items = menu_samping->items();
    // Tags from 500 up mark entries inside a group's popup, the same border close_menu_on_click
    // uses. Their group is found as the parent of the popup, so the nesting of entry, popup and
    // group must stay as it is.
    if (p->tag > 499) {
        QWidget *popup = p->parentWidget();
        const int group = items.indexOf(qobject_cast<ClickPanel *>(popup->parentWidget()));
        // The position counts every direct child widget of the popup, not just the entries, so it
        // must not be taken for the position number given in build_side_menu.
        const int position = popup->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).indexOf(p);
        menu_samping->select_menu_item_ex(group, position, p->objectName());
    } else {
        menu_samping->select_menu_item(items.indexOf(p), -1);
    }
}

void Tf_utama::focus_page_grid(QObject *owner, const QString &page_id) {
    if (!owner) return;
    auto *grid = owner->findChild<QWidget *>("dbgrid_" + page_id);
    // A hidden grid is left alone, so the focus does not go to something the operator can't see.
    if (grid && grid->isVisible()) grid->setFocus();
}

void Tf_utama::close_menu_on_click(QObject *sender) {
    const MenuEntry *e = entry_of(sender);
    if (!e) return;
    menu_samping->collapse_menu(true);
    ClickPanel *item = e->panel;
    const int index = menu_samping->items().indexOf(item);
    // A top-level entry closes whichever other group is open, but not its own; an entry from a
    // popup has a tag of 500 or more and leaves its group open.
    if (item->tag < 500 && menu_samping->get_open_group_index() != index) menu_samping->close_open_group();
}

void Tf_utama::btnsettingOnClick(QObject *sender) {
    auto *image = qobject_cast<QWidget *>(sender);
    // The page is the grandparent of the clicked image, and its object name serves as the page id
    // for the columns, the dataset and the grid.
    QWidget *page = image && image->parentWidget() ? image->parentWidget()->parentWidget() : nullptr;
    if (!page) return;
    const QString id = page->objectName();
    auto *editor = new Tf_option_f_transaksi_penjualan_toko(this);
    editor->file_kolom = "set_kolom_" + id;
    // The columns are edited one per line: "a,b" is shown as two lines.
    editor->Memo1->setPlainText(view_columns(id).replace(',', '\n'));
    editor->id_halaman = id;
    editor->exec();
    auto *grid = page->findChild<PageGrid *>("dbgrid_" + id);
    // The columns are asked for again after the dialog has closed rather than reusing the text
    // from before, and are applied only if the page has its grid.
    if (grid && panel_kerja) panel_kerja->set_columns(view_dataset(id), view_columns(id), grid, QString());
}

// Looks at direct children only and does not stop at a hit, so with equal names the last child
// wins. `page` is set to null first and stays so when nothing is found or the content panel does
// not exist yet.
bool Tf_utama::panel_sudah_ada(const QString &page_id, QWidget *&page) {
    page = nullptr;
    if (!content_panel) return false;
    for (QObject *o : content_panel->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w->objectName() == page_id) page = w;
    return page != nullptr;
}

void Tf_utama::login_sebagai(const QString &user) {
    // Names are compared trimmed and in capitals, so " kasir1 " and "KASIR1" are the same user and
    // the open pages stay. The first login of a session finds no previous name and closes nothing.
    const QString baru = user.trimmed().toUpper();
    const bool lain = !pengguna_halaman_.isEmpty() && pengguna_halaman_ != baru;
    pengguna_halaman_ = baru;
    if (lain) tutup_halaman_pengguna();
    // Forgetting the name here makes the next relay login, even by the same user, drop the access
    // right and fetch the formats anew.
    if (connection_type() != 0) {
        pengguna_akses_.clear();
        return;
    }
    // On the relay the right to see other operators' documents comes with the
    // server's formats: another user's value must not stay until they are asked for.
    if (pengguna_akses_ == baru) return;
    pengguna_akses_ = baru;
    akses_transaksi_user_lain = false;
    // Makes may_open_page ask for the formats again before this user's first page.
    format_tanggal_tersinkron = false;
}

// The login flag falls first, so no page can be opened while the old ones are taken down. The
// relay access name is kept: the same user logging in again on the relay keeps the formats already
// fetched.
void Tf_utama::akhiri_sesi() {
    sudah_login = false;
    pengguna_halaman_.clear();
    tutup_halaman_pengguna();
    tutup_database();
}

void Tf_utama::tutup_halaman_pengguna() {
    if (!content_panel) return;
    // The pages are collected before any is removed, because detaching a child changes the list
    // being walked.
    QList<QWidget *> lama;
    for (QObject *o : content_panel->children())
        if (auto *p = qobject_cast<ClickPanel *>(o);
            p && p->objectName() != "resize_strip" && p->objectName() != TSettingKoneksi::kPageId)
            lama << p;
    for (QWidget *p : lama) {
        p->hide();
        // Detaching at once keeps panel_sudah_ada from finding a page that is only waiting for
        // deletion; the deletion itself is deferred because a handler of that page may still be on
        // the stack.
        p->setParent(nullptr);
        p->deleteLater();
    }
    if (!lama.isEmpty() && menu_samping) menu_samping->select_menu_item(-2, -1);
}

// A running request is marked as cancelled before it is ended, and the connection closes last, so
// the request does not lose it while still counted as valid.
void Tf_utama::tutup_database() {
    if (in_process_ && in_process_->running()) {
        request_dibatalkan = true;
        in_process_->end_running_request();
    }
    ZConnection1.close();
}

// ---- the request engine's view of this window ----

bool Tf_utama::busy_visible() const { return pinto->isVisible(); }

// The visible bar is also a lock: may_open_page refuses pages as long as it shows.
void Tf_utama::set_busy_visible(bool visible) {
    pinto->setVisible(visible);
    if (visible) pinto->raise();
}

QString Tf_utama::caption() const { return caption_; }

// The request engine reads the replies' markers from the caption; the strip shows
// the person only what is meant for them.
void Tf_utama::set_caption(const QString &text) {
    caption_ = text;
    panel_keterangan->setText(teks_strip(text));
}

void Tf_utama::set_cancel_panel_width(int width) { Panel1->setFixedWidth(width); }

void Tf_utama::set_cancel_visible(bool visible) {
    if (bcancel) bcancel->setVisible(visible);
}

void Tf_utama::set_watchdog_panel_visible(bool visible) {
    panelinfokoneksiputus->setVisible(visible);
    if (!visible) return;
    // Enabled on every showing, so the OK button answers even if the panel was disabled in
    // between.
    panelinfokoneksiputus->setEnabled(true);
    panelinfokoneksiputus->raise();
}

// Empty until the connection page has created its edits, as is the addressee below.
QString Tf_utama::user() const { return eUser ? eUser->text() : QString(); }

QString Tf_utama::addressee() const { return euser_dituju ? euser_dituju->text() : QString(); }

// Gives -1 while no hook is set. login_sebagai treats that like a local or network connection,
// since only 0 stands for the relay.
int Tf_utama::connection_type() const { return tipe_koneksi_terpilih ? tipe_koneksi_terpilih() : -1; }

QString Tf_utama::link_state() const { return pkoneksi ? pkoneksi->text() : QString(); }

void Tf_utama::append_pending_command(const QString &line) { lbPendingCommands << line; }

// Removes the first equal line only, so a command queued twice stays pending once; returns false
// when there is none.
bool Tf_utama::remove_pending_command(const QString &text) { return lbPendingCommands.removeOne(text); }

void Tf_utama::handle_sql_select_in(const QString &line) { in_process_->handle_sql_select_in(line); }

// The flag is handed on by reference, so a change made during the run can be seen; it must outlive
// the call.
void Tf_utama::handle_sql_select_in_background(const QString &line, const bool &cancelled) {
    in_process_->handle_sql_select_in_background(line, cancelled);
}

bool Tf_utama::connect_button_visible() const { return bkonek && bkonek->isVisible(); }

void Tf_utama::hide_connection_image() {
    if (setting_koneksi && setting_koneksi->image_koneksi) setting_koneksi->image_koneksi->hide();
}

void Tf_utama::connect_click() {
    if (bConnectClick) bConnectClick();
}

void Tf_utama::disconnect_click(bool from_connect_button) {
    // From Connect: automatic reconnection stays on; otherwise as the operator's Disconnect.
    if (bDisconnectClick) bDisconnectClick(from_connect_button ? static_cast<QObject *>(this) : bDisconnect.data());
}

bool Tf_utama::connect_to_p2p() { return setting_koneksi && setting_koneksi->relay->connect_to_p2p(); }

void Tf_utama::close_relay_socket() {
    // Does nothing when there is no thread or when the factory supplied another type of thread.
    if (auto *t = qobject_cast<TIndyInaThread *>(link_thread.data())) t->close_relay_socket();
}

void Tf_utama::enable_header() {
    if (menu_samping && menu_samping->get_header_panel()) menu_samping->get_header_panel()->setEnabled(true);
}

// Tells a cancel coming from the Connect button apart from one by the Cancel button; a null sender
// counts as the latter, even while the Connect button does not exist.
void Tf_utama::buttoncancelOnClick(QObject *sender) { buttoncancel_click(sender && sender == bkonek.data()); }
