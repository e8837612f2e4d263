/*
 * Builds the connection settings page, logs in through one of three connection types and adapts
 * the window to the result. The constructor hangs its methods on the main window as callbacks;
 * bukaform_setting builds the page, restores the saved type and may log in at once. Types 1 and 2
 * log in directly through login_langsung, while type 0 goes through the relay object. Link states
 * reach on_link_state_changed, where state 2 means logged in. These paths share the account
 * fields, mode_server_user and link_aktif, so the page has to exist before the login handlers run.
 */
#include "app/u_setting_koneksi.h"
#include "app/u_verifikasi_link_cabang.h"

#include "app/u_daftar_akun.h"

#include "app/align_layout.h"
#include "app/click_panel.h"
#include "app/flat_panel.h"
#include "app/isian_login.h"
#include "app/panel_win10.h"
#include "app/u_panel_manager.h"
#include "app/u_utama.h"
#include "app/vdialog.h"
#include "base/bgr_color.h"
#include "base/program_log.h"
#include "app/u_link_relay.h"
#include "base/program_state.h"
#include "base/text_functions.h"
#include "data/format_sync.h"
#include "data/saved_login.h"
#include "data/settings_files.h"
#include "data/u_log_list.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// Dynamic properties on a password edit: read_tipe_koneksi sets them when the saved password is a
// digest, and password_of reads them back. The digest is not put into the field as text.
const char *const kKeptDigest = "kept_digest";
const char *const kKeptUser = "kept_user";  // the user the kept digest belongs to

// This table and the two below are indexed by connection type, 0 for P2P, 1 for localhost and 2
// for the network. A new or moved entry in kTypes needs the same change in all three.
const QString kInfo[] = {"Koneksi jarak jauh internet menggunakan server P2P",
                         "Koneksi ke database local (ambil data yang dikomputer ini)",
                         "Koneksi ke database menggunakan jaringan LAN atau WIFI"};
// These are also the object names of the type panels; radioGroupPilihKoneksiOnClick finds the
// panels by them.
const QString kPanelNames[] = {"panel_tipe_koneksi_server_p2p", "panel_tipe_koneksi_localhost",
                               "panel_tipe_koneksi_jaringan"};
const int kImageHeights[] = {134, 151, 258};

// A child made under a parent that is already visible stays hidden until it is shown, hence the
// explicit show() in these helpers.
QLabel *make_label(QWidget *parent, const QString &text) {
    auto *l = new QLabel(text, parent);
    l->show();
    return l;
}

QLineEdit *make_edit(QWidget *parent, const QString &name, int width, bool secret) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    QFont f = e->font();
    f.setPointSize(12);
    e->setFont(f);
    e->setFixedWidth(width);
    if (secret) e->setEchoMode(QLineEdit::Password);
    e->show();
    return e;
}

QCheckBox *make_check(QWidget *parent, const QString &name, const QString &text, int left) {
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->adjustSize();
    // Centres the box in the 25 high bottom bar: one 17 high goes to (25 - 17) / 2 = 4.
    // adjustSize() has to come first, since this line and the next box's left edge both use the
    // real size.
    c->move(left, (25 - c->height()) / 2);
    c->show();
    return c;
}

// A type panel lays its controls out in one row and takes their width.
QHBoxLayout *row_of(FlatPanel *panel) {
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(6);
    return row;
}

// Call it after the layout is filled: the panels are made 0 by 0, and build takes the height of
// the whole strip from the sizes set here.
void fit(FlatPanel *panel) { panel->resize(panel->layout()->sizeHint()); }

// The picture of a connection type: this workstation, the way, and where the data is.
QPixmap type_picture(int index) {
    // The index must be 0 to 2, as the table is read without a check; show_type_image tests it
    // beforehand.
    const int h = kImageHeights[index];
    QPixmap pm(450, h);
    pm.fill(bgr_color(0x2C2C2C));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(bgr_color(0xD7D7D7), 2));
    const int mid = h / 2;
    auto box = [&](int x, const QString &text) {
        const QRect r(x, mid - 25, 110, 50);
        p.drawRoundedRect(r, 6, 6);
        p.drawText(r, Qt::AlignCenter, text);
    };
    box(20, "Komputer ini");
    // Boxes are 110 wide, so the first ends at 20 + 110 = 130 and one at 170 ends at 280; the
    // lines fill the gaps up to the next box. Localhost has no station in between and needs just
    // two boxes.
    if (index == 1) {
        box(170, "MySQL");
        p.drawLine(130, mid, 170, mid);
    } else {
        box(170, index == 0 ? "Server P2P" : "LAN / Wifi");
        box(320, "MySQL");
        p.drawLine(130, mid, 170, mid);
        p.drawLine(280, mid, 320, mid);
    }
    return pm;
}

}  // namespace

// ---- radio group ----

TRadioGroup::TRadioGroup(QWidget *parent, const QStringList &items)
    : QWidget(parent), items_(items), group_(new QButtonGroup(this)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        // The item's position is its button id, which lets item_index() return checkedId() as it
        // is.
        group_->addButton(b, i);
        row->addWidget(b);
    }
    // idClicked follows user clicks, not setChecked(). A choice made with set_item_index is
    // therefore silent, and its caller has to run the click handler itself, as build does.
    connect(group_, &QButtonGroup::idClicked, this, [this] { emit clicked(); });
}

// Gives -1 when no button is checked.
int TRadioGroup::item_index() const { return group_->checkedId(); }

// An index that has no button, such as -1, clears the choice.
void TRadioGroup::set_item_index(int index) {
    if (QAbstractButton *b = group_->button(index)) {
        b->setChecked(true);
        return;
    }
    // Unchecking needs the group's exclusiveness off for a moment.
    group_->setExclusive(false);
    for (QAbstractButton *b : group_->buttons()) b->setChecked(false);
    group_->setExclusive(true);
}

// ---- page ----

TSettingKoneksi::TSettingKoneksi(Tf_utama *main_window) : QObject(main_window), w_(main_window) {
    // The window calls the page through these callbacks. They hold a bare this, so they must not
    // be called once this object is destroyed.
    w_->bukaform_setting = [this](QObject *sender) { bukaform_setting(sender); };
    w_->sinkronkan_format_tanggal = [this] { sinkronkan_format_tanggal(); };
    w_->simpan_tipe_koneksi = [this] { simpan_tipe_koneksi(); };
    w_->bDisconnectClick = [this](QObject *sender) { bDisconnectClick(sender); };
    w_->bConnectClick = [this] { bConnectClick(); };
    w_->tipe_koneksi_terpilih = [this] { return connection_type(); };
    relay = new TLinkRelay(w_, this);
}

// Gives -1 until build has made the radio group, so callers must allow for no type at all.
int TSettingKoneksi::connection_type() const {
    return radioGroupPilihKoneksi ? radioGroupPilihKoneksi->item_index() : -1;
}

// A page that is still open is brought to the front with its choice widgets shown again; otherwise
// it is built, provided panel_kerja exists. The result address comes last because it needs eUser,
// which build creates.
void TSettingKoneksi::bukaform_setting(QObject *sender) {
    QWidget *open_page = nullptr;
    if (page_ && w_->panel_sudah_ada(kPageId, open_page)) {
        open_page->raise();
        select_menu_entry(sender);
        tampilkan_pilihan_koneksi();
    } else if (panel_kerja) {
        build(sender);
    }
    set_result_base_url();
}

void TSettingKoneksi::tampilkan_pilihan_koneksi() {
    paneldaftar->show();
    paneljudulkoneksi->show();
    paneljudulkoneksi->set_caption("Setting koneksi");
    radioGroupPilihKoneksi->show();
    image_koneksi->show();
}

void TSettingKoneksi::set_result_base_url() {
    // Starting from the template each time keeps the placeholder available after a change of user.
    // The name goes in as capitals, toko1 as TOKO1, and is empty before the page exists.
    result_base_url = url_web_p2p;
    result_base_url.replace("__NAMA_USER_P2P__", eUser ? eUser->text().toUpper() : QString());
}

void TSettingKoneksi::select_menu_entry(QObject *sender) {
    if (!menu_samping) return;
    auto *p = qobject_cast<ClickPanel *>(sender);
    const QList<ClickPanel *> &items = menu_samping->items();
    // The click may come from a widget inside a menu entry, so the direct parent is tried as well.
    // If that is no entry either, indexOf gives -1 and the selection stays as it was.
    if (p && !items.contains(p)) p = qobject_cast<ClickPanel *>(p->parentWidget());
    const int index = items.indexOf(p);
    if (index >= 0) menu_samping->select_menu_item(index, -1);
}

// The order of creation matters. The type panels' fields and the radio group must exist before
// read_tipe_koneksi fills them, the account fields and the picture before the first
// radioGroupPilihKoneksiOnClick, and the check boxes before setting_mode_server. The automatic
// login comes at the end, because a successful one hides and shows widgets all over the page.
void TSettingKoneksi::build(QObject *sender) {
    TPanelForm *pf = panel_kerja;
    page_ = pf->build_page_frame(kPageId, "Setup koneksi database");
    paneljudulkoneksi = pf->get_panel_judul();
    paneljudulkoneksi->resize(paneljudulkoneksi->width(), 50);
    paneljudulkoneksi->set_font_colour(0x000000);
    {
        QFont f = paneljudulkoneksi->font();
        f.setBold(true);
        paneljudulkoneksi->setFont(f);
    }
    FlatPanel *title = paneljudulkoneksi;
    bshutdownserver = pf->make_flat_button(title, "Shutdown Server", 150, 40, 2, 5);
    bshutdownserver->setObjectName("bshutdownserver");
    // Each button starts 2 after the end of the one before, which puts the four at 2, 154, 306 and
    // 408.
    bcreatenewuser = pf->make_flat_button(title, "Create New User", 150, 40, bshutdownserver->x() + 150 + 2, 5);
    bcreatenewuser->setObjectName("bcreatenewuser");
    blistofuser = pf->make_flat_button(title, "List User", 100, 40, bcreatenewuser->x() + 150 + 2, 5);
    blistofuser->setObjectName("blistofuser");
    buttonbackup = pf->make_flat_button(title, "Backup Database", 150, 40, blistofuser->x() + 100 + 2, 5);
    buttonbackup->setObjectName("buttonbackup");
    // They stay hidden until setting_mode_server or on_link_state_changed shows the ones that fit
    // the mode.
    for (FlatButton *b : {bshutdownserver.data(), bcreatenewuser.data(), blistofuser.data(), buttonbackup.data()})
        b->hide();
    connect(bshutdownserver, &FlatButton::clicked, this, [this] { bshutdownserverOnClick(); });
    connect(bcreatenewuser, &FlatButton::clicked, this, [this] { butondaftarOnClick(bcreatenewuser); });
    connect(blistofuser, &FlatButton::clicked, this, [this] { blistofuserOnClick(); });
    connect(buttonbackup, &FlatButton::clicked, this, [this] { buttonbackupOnClick(); });

    select_menu_entry(sender);
    if (menu_samping && menu_samping->get_menu_column() &&
        menu_samping->get_menu_column()->width() > TPanelWin10::collapsed_width)
        menu_samping->collapse_menu(false);

    Timer_Ping = new QTimer(w_);
    Timer_Ping->setObjectName("Timer_Ping");
    Timer_Ping->setInterval(1000);
    Timer_Ping->start();
    auto *progress = new QTimer(w_);
    progress->setObjectName("Timer_Progress");
    progress->setInterval(100);
    connect(progress, &QTimer::timeout, w_, &Tf_utama::TimerProgressOnTimer);
    progress->start();
    // A timer fires from the event loop and not inside start(), so the window has its pointer
    // before the first TimerProgressOnTimer.
    w_->Timer_Progress = progress;

    FlatPanel *body = pf->get_panel_isi();
    panel_kiri_koneksi = pf->make_panel(body, 0x333333, Align::Left, 400, body->height(), 0, 0);
    panel_kiri_koneksi->setObjectName("panel_kiri_koneksi");
    paneldaftar = pf->make_panel(body, 0x444444, Align::None, body->width(), 60, 0, 0);
    paneldaftar->setObjectName("paneldaftar");
    paneldaftar->set_font_colour(0xFFFFFF);

    // Made 0 by 0 and without alignment: fit() gives the panel its size, and the left alignment
    // follows once the tallest panel is known.
    panel_localhost = pf->make_panel(paneldaftar, 0x444444, Align::None, 0, 0, 0, 0);
    panel_localhost->setObjectName(kPanelNames[1]);
    {
        QHBoxLayout *row = row_of(panel_localhost);
        row->addWidget(make_label(panel_localhost, "Username : "));
        localhost_user = make_edit(panel_localhost, "panel_tipe_koneksi_localhost_edit1", 120, false);
        row->addWidget(localhost_user);
        row->addWidget(make_label(panel_localhost, "Password : "));
        localhost_password = make_edit(panel_localhost, "panel_tipe_koneksi_localhost_edit2", 120, true);
        row->addWidget(localhost_password);
        buttonkoneklocal = pf->make_flat_button(panel_localhost, "OK", 60, localhost_user->sizeHint().height(), 0, 0);
        buttonkoneklocal->setObjectName("buttonkoneklocal");
        // A fixed size keeps the layout from stretching the button; its height is that of the edit
        // beside it.
        buttonkoneklocal->setFixedSize(60, localhost_user->sizeHint().height());
        row->addWidget(buttonkoneklocal);
        fit(panel_localhost);
    }
    // The handler looks up its edits by object name among the children of the sender's parent. The
    // button is therefore passed along, also from login_dengan_enter below, and the edits must
    // keep their names and stay direct children of this panel.
    connect(buttonkoneklocal, &FlatButton::clicked, this, [this] { buttonkoneklocalOnClick(buttonkoneklocal); });
    login_dengan_enter(localhost_user, localhost_password, [this] { buttonkoneklocalOnClick(buttonkoneklocal); });

    panel_jaringan = pf->make_panel(paneldaftar, 0x444444, Align::None, 0, 0, 0, 0);
    panel_jaringan->setObjectName(kPanelNames[2]);
    {
        // The caption goes above the fields, so that the row fits a small screen's window.
        auto *lines = new QVBoxLayout(panel_jaringan);
        lines->setContentsMargins(10, 8, 10, 8);
        lines->setSpacing(6);
        lines->addWidget(make_label(panel_jaringan, "Koneksi ke database MYSQL via via jaringan (IP Address)"));
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        lines->addLayout(row);
        row->addWidget(make_label(panel_jaringan, "IP addres : "));
        jaringan_address = make_edit(panel_jaringan, "panel_tipe_koneksi_jaringan_edit1", 80, false);
        row->addWidget(jaringan_address);
        row->addWidget(make_label(panel_jaringan, "Username : "));
        jaringan_user = make_edit(panel_jaringan, "panel_tipe_koneksi_jaringan_edit2", 80, false);
        row->addWidget(jaringan_user);
        row->addWidget(make_label(panel_jaringan, "Password : "));
        jaringan_password = make_edit(panel_jaringan, "panel_tipe_koneksi_jaringan_edit3", 80, true);
        row->addWidget(jaringan_password);
        buttonkonekjaringan = pf->make_flat_button(panel_jaringan, "OK", 60, 0, 0, 0);
        buttonkonekjaringan->setObjectName("buttonkonekjaringan");
        buttonkonekjaringan->setFixedSize(60, jaringan_user->sizeHint().height());
        row->addWidget(buttonkonekjaringan);
        row->addStretch(1);
        fit(panel_jaringan);
    }
    connect(buttonkonekjaringan, &FlatButton::clicked, this,
            [this] { buttonkonekjaringanOnClick(buttonkonekjaringan); });
    login_dengan_enter(jaringan_user, jaringan_password, [this] { buttonkonekjaringanOnClick(buttonkonekjaringan); });

    panel_server_p2p = pf->make_panel(paneldaftar, 0x444444, Align::None, 0, 0, 0, 0);
    panel_server_p2p->setObjectName(kPanelNames[0]);
    label_daftar123 = make_label(panel_server_p2p, "[Create server] for new account or [Join] to connect to the server");
    label_daftar123->setObjectName("label_daftar123");
    label_daftar123->move(15, 4);
    buttoncreate = pf->make_flat_button(panel_server_p2p, "Create server", 120, 38, 15, label_daftar123->height() + 8);
    buttoncreate->setObjectName("buttoncreate");
    buttonjoin = pf->make_flat_button(panel_server_p2p, "Join to server", 120, 38, buttoncreate->x() + 120 + 5,
                                      buttoncreate->y());
    buttonjoin->setObjectName("buttonjoin");
    // Reset shares the place of Join, x = 15 + 120 + 5 = 140. In server mode Join is hidden; in
    // user mode setting_mode_server moves Join to 15, the place of the hidden Create button, so
    // the two do not overlap.
    buttonreset = pf->make_flat_button(panel_server_p2p, "Reset", 120, 38, buttonjoin->x(), buttonjoin->y());
    buttonreset->setObjectName("buttonreset");
    // Wide enough for the label with 15 on both sides, and at least 15 + 2 * 125 = 265, which is
    // two buttons of 120 with a gap of 5 after each.
    panel_server_p2p->resize(qMax(label_daftar123->sizeHint().width() + 30, 15 + 2 * 125),
                             buttoncreate->y() + 38 + 8);

    radioGroupPilihKoneksi = new TRadioGroup(title, kTypes);
    radioGroupPilihKoneksi->setObjectName("radioGroupPilihKoneksi");
    {
        // Opaque over the title's own caption, in light text on the dark bar.
        QPalette p = radioGroupPilihKoneksi->palette();
        p.setColor(QPalette::Window, bgr_color(0x181818));
        p.setColor(QPalette::WindowText, Qt::white);
        radioGroupPilihKoneksi->setPalette(p);
        radioGroupPilihKoneksi->setAutoFillBackground(true);
        // On the dark bar the style's white disc with a dark dot reads as an empty
        // ring: each type gets a light ring, and the chosen one a light dot in it.
        const QString bar = bgr_color(0x181818).name();
        // The indicator is 10 wide plus a border of 2 on both sides, 14 in all, so a radius of 7
        // makes it a full circle.
        radioGroupPilihKoneksi->setStyleSheet(
            "QRadioButton { color: white; padding-right: 4px; }"
            "QRadioButton::indicator { width: 10px; height: 10px; border: 2px solid white; border-radius: 7px; "
            "background: " + bar + "; }"
            "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, "
            "fy:0.5, stop:0 white, stop:0.55 white, stop:0.65 " + bar + ", stop:1 " + bar + "); }");
    }
    // Measured after the style sheet is set, because its padding and indicator size change the
    // hint.
    radioGroupPilihKoneksi->resize(radioGroupPilihKoneksi->sizeHint().width(), 50);
    radioGroupPilihKoneksi->show();
    set_align(radioGroupPilihKoneksi, Align::Left);
    panel_info_pilihan_f_koneksi = pf->make_panel(title, 0x181818, Align::Client, 0, 50, 0, 0);
    panel_info_pilihan_f_koneksi->setObjectName("info_pilihan_f_koneksi");
    panel_info_pilihan_f_koneksi->set_font_colour(0xFFFFFF);
    panel_info_pilihan_f_koneksi->set_bold(true);
    panel_info_pilihan_f_koneksi->set_text_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel_info_pilihan_f_koneksi->set_word_wrap(true);
    connect(radioGroupPilihKoneksi, &TRadioGroup::clicked, this, [this] { radioGroupPilihKoneksiOnClick(); });

    // Sets the choice without a click signal. The click handler is called by hand further down,
    // once the widgets it uses exist.
    read_tipe_koneksi();

    int daftar_height = 0;
    // The strip takes the height of the tallest panel, so that switching the type cuts nothing
    // off: heights of 40, 70 and 68 give 70. It is measured before set_align, while the panels
    // still have the sizes of their contents.
    for (FlatPanel *p : {panel_localhost.data(), panel_jaringan.data(), panel_server_p2p.data()})
        daftar_height = qMax(daftar_height, p->height());
    // This reaches the buttons made so far; Connect and Disconnect are created later and get their
    // colour separately.
    for (FlatButton *b : page_->findChildren<FlatButton *>()) b->set_font_colour(0xFFFFFF);
    paneldaftar->resize(paneldaftar->width(), daftar_height);
    for (FlatPanel *p : {panel_server_p2p.data(), panel_localhost.data(), panel_jaringan.data()})
        set_align(p, Align::Left);
    set_align(paneldaftar, Align::Top);
    // butondaftarOnClick compares its sender with the button pointers to choose the dialog's mode,
    // so each connection passes its own button.
    connect(buttoncreate, &FlatButton::clicked, this, [this] { butondaftarOnClick(buttoncreate); });
    connect(buttonjoin, &FlatButton::clicked, this, [this] { butondaftarOnClick(buttonjoin); });
    connect(buttonreset, &FlatButton::clicked, this, [this] { buttonresetOnClick(); });

    // Relay rows: Username and Password are moved over Hostname and Port.
    panelatas = pf->make_panel(panel_kiri_koneksi, 0x333333, Align::None, 400, 4 * 35 + 50, 0, 0);
    panelatas->setObjectName("panelatas");
    panelatas->set_font_colour(0xFFFFFF);
    QLineEdit *edit = nullptr;
    pf->make_labelled_edit(panelatas, "Hostname ", 360, 35, 0, 20, 250, &edit);
    eAddress = edit;
    eAddress->setObjectName("eAddress");
    // The address field is covered by the Username row below but stays in use: butondaftarOnClick
    // hands its text to the account dialog.
    eAddress->setText(w_->p2p_address);
    pf->make_labelled_edit(panelatas, "Port ", 360, 35, 35, 20, 250, &edit);
    ePort = edit;
    ePort->setObjectName("ePort");
    ePort->setText(w_->p2p_port);
    FlatPanel *user_row = pf->make_labelled_edit(panelatas, "Username ", 360, 35, 70, 20, 250, &edit);
    eUser = edit;
    eUser->setObjectName("eUser");
    eUser->setText(w_->p2p_user);
    FlatPanel *pass_row = pf->make_labelled_edit(panelatas, "Password ", 360, 35, 105, 20, 250, &edit);
    ePass = edit;
    ePass->setObjectName("ePass");
    ePass->setEchoMode(QLineEdit::Password);
    ePass->setText(w_->p2p_password);
    login_dengan_enter(eUser, ePass, [this] { bConnectClick(); });
    w_->eUser = eUser;
    user_row->move(20, 0);
    pass_row->move(20, 35);
    user_row->raise();
    pass_row->raise();
    // Two of the four rows are covered, which leaves 190 - 70 = 120: rows at 0 and 35, then the
    // button from 80 to 120.
    panelatas->resize(panelatas->width(), panelatas->height() - 70);
    FlatButton *konek = pf->make_flat_button(panelatas, "Connect", 98, 40, 97, 80);
    konek->setObjectName("bkonek");
    // Lies exactly over Connect, so one of the two has to be hidden; on_link_state_changed swaps
    // them after a login.
    FlatButton *putus = pf->make_flat_button(panelatas, "Disconnect", 98, 40, 97, 80);
    putus->setObjectName("bDisconnect");
    connect(konek, &FlatButton::clicked, this, [this] { bConnectClick(); });
    connect(putus, &FlatButton::clicked, this, [this, putus] { bDisconnectClick(putus); });
    konek->set_font_colour(0xFFFFFF);
    putus->set_font_colour(0xFFFFFF);
    w_->bkonek = konek;
    w_->bDisconnect = putus;
    set_align(panelatas, Align::Top);

    // The first entry matters: on_link_state_changed compares it with the user's own name to tell
    // a server from an ordinary user.
    list_server = new QListWidget(panel_kiri_koneksi);
    list_server->setObjectName("list_server");
    {
        QPalette p = list_server->palette();
        p.setColor(QPalette::Base, bgr_color(0x3F3F3F));
        p.setColor(QPalette::Text, Qt::white);
        list_server->setPalette(p);
    }
    list_server->show();
    set_align(list_server, Align::Client);

    // Bottom bar: check boxes, the hidden addressee, and the four lamps at the right.
    panelbawah = pf->make_panel(body, 0x282828, Align::Bottom, body->width(), 25, 0, 0);
    panelbawah->setObjectName("panelbawah__ku");
    panelbawah->set_font_colour(0xD7D7D7);
    FlatPanel *left = pf->make_panel(panelbawah, 0x282828, Align::Left, 400, 25, 0, 0);
    euser_dituju = new QLineEdit(left);
    euser_dituju->setObjectName("euser_dituju");
    euser_dituju->hide();
    w_->euser_dituju = euser_dituju;
    struct Lamp {
        const char *name;
        const char *hint;
        int from_right;
    };
    // The distances grow by 25 for lamps 24 wide, which leaves a gap of 1 between them. Each lamp
    // keeps its distance as a property, from which place_lamps works out its position after a
    // resize.
    for (const Lamp &l : {Lamp{"indikator_sedang_ada_request", "Sedang ada request", 35},
                          Lamp{"indikator_sedang_terima_file", "Sedang terima file", 60},
                          Lamp{"indikator_bekerja", "Sedang bekerja", 85},
                          Lamp{"pindikator_work", "Thread working", 110}}) {
        auto *lamp = new ClickPanel(panelbawah, l.name);
        lamp->setToolTip(l.hint);
        lamp->hint = l.hint;
        lamp->set_colour(Tf_utama::lamp_colour(false));
        lamp->setGeometry(panelbawah->width() - l.from_right, 5, 24, 12);
        lamp->setProperty("from_right", l.from_right);
        lamp->show();
        if (QLatin1String(l.name) == QLatin1String("indikator_sedang_ada_request")) w_->indikator_sedang_ada_request = lamp;
        else if (QLatin1String(l.name) == QLatin1String("indikator_sedang_terima_file")) w_->indikator_sedang_terima_file = lamp;
        else if (QLatin1String(l.name) == QLatin1String("indikator_bekerja")) w_->indikator_bekerja = lamp;
        else w_->pindikator_work = lamp;
    }
    // The bar is a plain panel without a resize handler of its own here, so its resize events are
    // watched from outside to keep the lamps at the right end.
    panelbawah->installEventFilter(this);

    FlatPanel *log_area = pf->make_panel(body, 0x2C2C2C, Align::Client, 0, 0, 0, 0);
    log_area->setObjectName("panel_log_koneksi");
    image_koneksi = new QLabel(log_area);
    image_koneksi->setObjectName("image_koneksi");
    image_koneksi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image_koneksi->resize(450, kImageHeights[0]);
    image_koneksi->show();
    set_align(image_koneksi, Align::Top);
    listbox_log_koneksi = new TLogList(log_area);
    {
        QFont f("Courier New");
        f.setPointSize(w_->font().pointSize());
        listbox_log_koneksi->setFont(f);
        QPalette p = listbox_log_koneksi->palette();
        p.setColor(QPalette::Base, bgr_color(0x7F7F7F));
        listbox_log_koneksi->setPalette(p);
    }
    listbox_log_koneksi->attach_to_program_log();
    listbox_log_koneksi->popup_menu()->addSeparator();
    listbox_log_koneksi->popup_menu()
        ->addAction("Buat kode otorisasi cabang", this, [this] { Buatkodeotorisasicabang1Click(w_); })
        ->setObjectName("Buatkodeotorisasicabang1");
    set_align(listbox_log_koneksi, Align::Client);

    // This panel belongs to the menu and is null without one. Its text is more than display:
    // butondaftarOnClick and buttonresetOnClick wait for it to read "Disconnected".
    pkoneksi = menu_samping ? menu_samping->get_header_status_panel() : nullptr;
    w_->pkoneksi = pkoneksi;
    if (pkoneksi) pkoneksi->setText("Disconnected");
    // Stands in for the click signal that set_item_index does not send, so that the panel, caption
    // and picture match the restored type.
    if (radioGroupPilihKoneksi->item_index() >= 0) {
        show_type_image(radioGroupPilihKoneksi->item_index());
        radioGroupPilihKoneksiOnClick();
    }

    w_->CheckBox3 = make_check(left, "CheckBox3", "Tampilkan Log", 10);
    cpause_ping = make_check(left, "cpause_ping", "Ping otomatis", w_->CheckBox3->geometry().right() + 10);
    csound_aktiv = make_check(left, "csound_aktiv", "Sound notification", cpause_ping->geometry().right() + 10);
    csound_aktiv->setChecked(true);
    ctampilkanpesanping = make_check(left, "ctampilkanpesanping", "Tampilkan PING",
                                     csound_aktiv->geometry().right() + 10);
    // The strip is as wide as its check boxes, so that none is cut off.
    left->resize(ctampilkanpesanping->geometry().right() + 10, left->height());
    connect(w_->CheckBox3, &QCheckBox::toggled, this, [this] { Checkbox3OnChange(); });
    panel_kiri_koneksi->hide();
    setting_mode_server();

    // Checkbox3OnChange does nothing while the window is hidden, and toggled is not sent when the
    // value stays the same. The log's visibility is therefore set directly a few lines below.
    w_->CheckBox3->setChecked(str_to_bool(w_->log_message_set).value_or(false));
    if (pkoneksi)
        pkoneksi->on_dbl_click = [this](ClickPanel *) {
            if (listbox_log_koneksi) listbox_log_koneksi->show_large_view();
        };
    listbox_log_koneksi->setVisible(w_->CheckBox3->isChecked());
    // Lets the page be laid out and painted before a login below takes over the thread.
    QApplication::processEvents();

    // Types 1 and 2 try to log in at once with the restored fields. Type 0 does so only if user,
    // password and mode are all there; otherwise the account area is hidden and the user starts
    // with the Create or Join button.
    switch (radioGroupPilihKoneksi->item_index()) {
    case 1: buttonkoneklocalOnClick(buttonkoneklocal); break;
    case 2: buttonkonekjaringanOnClick(buttonkonekjaringan); break;
    default:
        if (!eUser->text().isEmpty() && !ePass->text().isEmpty() && !w_->mode_server_user.isEmpty()) {
            // The saved login was left connected: a relay out of reach now (the shop's
            // line still coming up after a power cut) is tried again until it answers.
            link_aktif = true;
            bConnectClick();
        } else {
            w_->bDisconnect->hide();
            panelatas->hide();
        }
    }
}

// Restores the saved type and its fields. Without a settings file, or with a type outside the list
// such as 7, index stays 0 and the fields stay as they are; a missing file is also passed to
// ensure_tipe_koneksi_ini. It relies on build having made the edits and the radio group.
void TSettingKoneksi::read_tipe_koneksi() {
    const std::optional<ConnectionTypeSettings> saved = read_tipe_koneksi_ini();
    int index = 0;
    if (!saved) {
        ensure_tipe_koneksi_ini();
    } else if (saved->type >= 0 && saved->type < kTypes.size()) {
        index = saved->type;
        // A kept digest stays with its edit, for its own user; the edit itself shows nothing.
        auto put_password = [&](QLineEdit *edit) {
            if (is_saved_digest(saved->password)) {
                edit->clear();
                edit->setProperty(kKeptDigest, password_from_saved_line(saved->password).digest);
                edit->setProperty(kKeptUser, saved->user);
            } else {
                edit->setText(saved->password);
            }
        };
        if (index == 1) {
            localhost_user->setText(saved->user);
            put_password(localhost_password);
        } else if (index == 2) {
            jaringan_address->setText(saved->address);
            jaringan_user->setText(saved->user);
            put_password(jaringan_password);
        }
    }
    radioGroupPilihKoneksi->set_item_index(index);
}

void TSettingKoneksi::show_type_image(int index) {
    // The range test protects the table lookups here and in type_picture.
    if (!image_koneksi || index < 0 || index >= kTypes.size()) return;
    image_koneksi->setFixedHeight(kImageHeights[index]);
    image_koneksi->setPixmap(type_picture(index));
}

bool TSettingKoneksi::eventFilter(QObject *watched, QEvent *event) {
    if (watched == panelbawah && event->type() == QEvent::Resize) place_lamps();
    // The base filter returns false, so the bar still handles the resize itself.
    return QObject::eventFilter(watched, event);
}

void TSettingKoneksi::place_lamps() {
    for (auto *lamp : panelbawah->findChildren<ClickPanel *>(Qt::FindDirectChildrenOnly)) {
        const QVariant from_right = lamp->property("from_right");
        // On a bar 800 wide the lamp with distance 110 goes to 690. The check box panel is a
        // direct child too, but it has no such property and stays where it is.
        if (from_right.isValid()) lamp->move(panelbawah->width() - from_right.toInt(), 5);
    }
}

void TSettingKoneksi::radioGroupPilihKoneksiOnClick() {
    // Choosing a type starts over: the login flag is cleared until on_link_state_changed reports
    // state 2 again.
    sudah_login = false;
    const int index = radioGroupPilihKoneksi->item_index();
    QWidget *owner = page_;
    // Shows the chosen panel and hides the others. With an index of -1 all of them end up hidden
    // before the return below.
    for (int i = 0; i < kTypes.size(); ++i)
        if (auto *p = owner->findChild<QWidget *>(kPanelNames[i])) p->setVisible(i == index);
    if (index < 0 || index >= kTypes.size()) return;
    panel_info_pilihan_f_koneksi->set_caption(kInfo[index]);
    show_type_image(index);
    if (index == 0) {
        // Puts the relay account back, since the set_user hook of a type 1 or 2 login writes its
        // user into the same field. Text typed here but not stored in p2p_user or p2p_password is
        // lost.
        eUser->setText(w_->p2p_user);
        ePass->setText(w_->p2p_password);
        w_->eUser = eUser;
    }
}

void TSettingKoneksi::Checkbox3OnChange() {
    // Does nothing while the window is hidden; build sets the first state itself.
    if (w_->isVisible() && listbox_log_koneksi) listbox_log_koneksi->setVisible(w_->CheckBox3->isChecked());
}

// Matches buttons, label and check box to the stored mode. "server" and "user" count only when
// both account fields are filled: "server" with an empty password falls through to the last branch
// and offers Create and Join again. Callers that change mode_server_user must do so before the
// call.
void TSettingKoneksi::setting_mode_server() {
    if (!page_) return;
    const bool filled = !eUser->text().isEmpty() && !ePass->text().isEmpty();
    const QString mode = w_->mode_server_user;
    if (mode == "server" && filled) {
        buttoncreate->show();
        buttoncreate->set_caption("Start Server");
        buttonjoin->hide();
        buttonreset->show();
        buttonbackup->show();
        label_daftar123->setText("[Start server] for active server");
        if (pkoneksi) pkoneksi->show();
        cpause_ping->setChecked(true);
    } else if (mode == "user" && filled) {
        buttoncreate->hide();
        buttonjoin->show();
        buttonjoin->set_caption("Login User");
        buttonjoin->move(15, buttonjoin->y());
        buttonreset->show();
        buttonbackup->hide();
        label_daftar123->setText("[Login User] for login to server P2P");
        if (pkoneksi) pkoneksi->show();
        cpause_ping->setChecked(false);
    } else {
        buttoncreate->show();
        buttoncreate->set_caption("Create Server");
        buttonjoin->show();
        buttonjoin->set_caption("Join to server");
        // Undoes the move to 15 made for user mode; otherwise Join would lie on top of Create.
        buttonjoin->move(buttoncreate->x() + buttoncreate->width() + 5, buttonjoin->y());
        buttonreset->hide();
        buttonbackup->hide();
        label_daftar123->setText("[Create server] from new account or [Join] to connect to the server");
        label_daftar123->adjustSize();
        if (pkoneksi) pkoneksi->hide();
        cpause_ping->setChecked(false);
    }
    // The box is an indicator of the mode and not a setting: it is ticked for a server and the
    // user cannot change it.
    cpause_ping->setEnabled(false);
}

void TSettingKoneksi::butondaftarOnClick(QObject *sender) {
    // Ignored while pinto is shown, the panel that the cancel_busy hook closes when work is under
    // way.
    if (w_->pinto->isVisible()) return;
    auto *button = qobject_cast<FlatButton *>(sender);
    // The caption decides what the button does, so these two texts must stay identical to the ones
    // setting_mode_server assigns.
    const QString caption = button ? button->caption() : QString();
    // The saved account logs in again; the relay's list tells whether it is the server.
    if (caption == "Start Server" || caption == "Login User") {
        // Passing bDisconnect makes this a deliberate disconnect, which stops the reconnect
        // timers. The command is only queued, so the new connection waits until the status text
        // has changed; events are processed meanwhile because the change needs them.
        if (pkoneksi && pkoneksi->text() == "Connected") bDisconnectClick(w_->bDisconnect);
        while (pkoneksi && pkoneksi->text() != "Disconnected") QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        bConnectClick();
    } else {
        auto *d = new Tf_daftar_akun(w_, &w_->ZConnection1, eAddress->text(), eUser->text());
        d->reconnect_database = [this](Db &db) {
            if (relay) relay->connect_server_mysql(db);
        };
        // The sender's pointer selects the mode; a sender that is neither of these two buttons
        // means joining.
        d->mode_akun = sender == buttoncreate.data()      ? QStringLiteral("CREATE_SERVER")
                       : sender == bcreatenewuser.data() ? QStringLiteral("CREATE_USER")
                                                          : QStringLiteral("JOINT_SERVER");
        // A new user's dialog starts empty, whereas creating or joining a server starts from the
        // account in the fields.
        if (d->mode_akun != QLatin1String("CREATE_USER")) {
            d->Edit1->setText(eUser->text());
            d->Edit2->setText(ePass->text());
        }
        // Freed here, once its outcome is read.
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        d->exec();
        const bool ok = d->akun_berhasil;
        const QString user = d->Edit1->text(), password = d->Edit2->text();
        delete d;
        // Only creating or joining a server changes this computer's login. A user added with
        // Create New User leaves the current account as it is.
        if (ok && (sender == buttoncreate.data() || sender == buttonjoin.data())) {
            eUser->setText(user);
            ePass->setText(password);
            // The window's copies are updated as well, because radioGroupPilihKoneksiOnClick
            // refills the fields from them.
            w_->p2p_user = user;
            w_->p2p_password = password;
            bConnectClick();
        }
    }
}

// Queued commands are written as a name, a '#' and the argument, here the current user.
void TSettingKoneksi::blistofuserOnClick() { w_->lbPendingCommands.append("LIST_OF_USER_HOSTED#" + eUser->text()); }

void TSettingKoneksi::buttonbackupOnClick() {
    QFileDialog dialog(w_);
    dialog.setObjectName("SaveDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: toko becomes toko.sql.
    dialog.setDefaultSuffix("sql");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    w_->lbPendingCommands.append("BACKUP_DATABASE_FULL#" + dialog.selectedFiles().first());
}

void TSettingKoneksi::buttonresetOnClick() {
    bDisconnectClick(w_->bDisconnect);
    while (pkoneksi && pkoneksi->text() != "Disconnected") QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The mode is dropped only after the link reads "Disconnected". With an empty mode
    // setting_mode_server offers Create and Join again, and the last call stores the empty mode
    // and hides the tray icon. The account fields keep their text.
    w_->mode_server_user.clear();
    setting_mode_server();
    set_mode_server_user(QString());
}

void TSettingKoneksi::bshutdownserverOnClick() { bDisconnectClick(w_->bDisconnect); }

void TSettingKoneksi::bConnectClick() { relay->connect_to_p2p(); }

void TSettingKoneksi::bDisconnectClick(QObject *sender) {
    // Only the Disconnect button means that the link should stay down; handlers for Shutdown
    // Server and Reset pass it for that reason. Any other sender, null included, leaves the link
    // marked as wanted. The null test keeps a null sender from matching a missing button.
    if (sender && sender == w_->bDisconnect.data()) {
        link_aktif = false;
        w_->Timer_Reconnect->stop();
        w_->Timer_Reconnect_Lagi->stop();
    } else {
        link_aktif = true;
    }
    // Types 1 and 2 do not use the relay, so nothing is queued for them.
    if (connection_type() == 0) w_->lbPendingCommands.append("DISCONNECT");
}

// Keeps the stored mode, the window's copy and the tray icon in step. The icon is shown for a
// server only, and only where the desktop has a tray.
void TSettingKoneksi::set_mode_server_user(const QString &mode) {
    write_mode_server_user(mode);
    w_->mode_server_user = mode;
    if (w_->TrayIcon1) w_->TrayIcon1->setVisible(mode == "server" && QSystemTrayIcon::isSystemTrayAvailable());
}

// The kept digest counts only while the edit is untouched and empty and the user is the saved one.
// With a digest kept for kasir, an empty password logs kasir in by digest, but for admin it is
// taken as an empty password. The name comparison is case-sensitive.
LoginPassword TSettingKoneksi::password_of(QLineEdit *edit, const QString &user) const {
    const QVariant kept = edit->property(kKeptDigest);
    if (kept.isValid() && !edit->isModified() && edit->text().isEmpty() && edit->property(kKeptUser).toString() == user)
        return LoginPassword::from_digest(kept.toString());
    return LoginPassword(edit->text());
}

void TSettingKoneksi::login_langsung(const std::function<LoginOutcome()> &login) {
    // Read before the attempt, because a link_state_changed hook with state 2 sets sesi_ during
    // login(). The copy tells whether somebody was logged in earlier; if kasir was and an attempt
    // as admin fails, the session of kasir ends too. A first failed login has nothing to end.
    const bool sesi = sesi_;
    if (login() == LoginOutcome::logged_in || !sesi) return;
    // The typed user took the last one's place before the check failed: nobody stays
    // logged in, and the last user's pages go, so that nothing runs under a user whose
    // password was not checked.
    sesi_ = false;
    w_->akhiri_sesi();
    // State 0 also sends the page through setting_mode_server again.
    on_link_state_changed(0);
}

// The callbacks through which the login functions reach the window, so they need no access to its
// widgets. They capture this and must not outlive the page object.
LoginHooks TSettingKoneksi::login_hooks() {
    LoginHooks h;
    h.show_message = [this](int kind, const QString &text) {
        w_->VDialog1->show_message_wait(text, kind == 1 ? VmtError : VmtInformation);
    };
    h.link_state_changed = [this](int state) { on_link_state_changed(state); };
    // Makes eUser hold the current user for direct logins too, where the name was typed into
    // another field.
    h.set_user = [this](const QString &user) {
        if (eUser) eUser->setText(user);
    };
    // Cancels by the button's own handler first, if it is visible, and hides the panel only if
    // that left it open.
    h.cancel_busy = [this] {
        if (!w_->pinto->isVisible()) return;
        if (w_->bcancel && w_->bcancel->isVisible()) w_->buttoncancelOnClick(w_->bcancel);
        if (w_->pinto->isVisible()) w_->pinto->hide();
    };
    return h;
}

// Finds the two edits next to the sender by their object names. If the sender, its parent or an
// edit is missing, it returns without a login or a message.
void TSettingKoneksi::buttonkoneklocalOnClick(QObject *sender) {
    QObject *owner = sender ? sender->parent() : nullptr;
    if (!owner) return;
    auto *user = owner->findChild<QLineEdit *>("panel_tipe_koneksi_localhost_edit1", Qt::FindDirectChildrenOnly);
    auto *password = owner->findChild<QLineEdit *>("panel_tipe_koneksi_localhost_edit2", Qt::FindDirectChildrenOnly);
    if (!user || !password) return;
    // Capturing by reference is enough, since login_langsung runs the function before it returns.
    // The settings and the password are read at that moment.
    login_langsung([&] {
        return login_local(w_->ZConnection1, db_login_settings(), user->text(), password_of(password, user->text()),
                           login_hooks());
    });
}

void TSettingKoneksi::buttonkonekjaringanOnClick(QObject *sender) {
    QObject *owner = sender ? sender->parent() : nullptr;
    if (!owner) return;
    auto *address = owner->findChild<QLineEdit *>("panel_tipe_koneksi_jaringan_edit1", Qt::FindDirectChildrenOnly);
    auto *user = owner->findChild<QLineEdit *>("panel_tipe_koneksi_jaringan_edit2", Qt::FindDirectChildrenOnly);
    auto *password = owner->findChild<QLineEdit *>("panel_tipe_koneksi_jaringan_edit3", Qt::FindDirectChildrenOnly);
    // The address field is required to exist, but its text is passed on unchecked, as is the user
    // name.
    if (!address || !user || !password) return;
    login_langsung([&] {
        return login_network(w_->ZConnection1, db_login_settings(), address->text(), user->text(),
                             password_of(password, user->text()), login_hooks());
    });
}

// Handles link states from the login hooks and from login_langsung. States other than 2 are left
// to the relay object to display; state 2 sets up the page for a server or for an ordinary user.
// Once the program is closing it does nothing, as the widgets may be on their way out.
void TSettingKoneksi::on_link_state_changed(int state) {
    if (program_ditutup) return;
    if (state != 2) relay->show_link_state(state);
    if (state == 2) {
        // Events already queued run before the user and list_server are read below.
        QApplication::processEvents();
        sudah_login = true;
        sesi_ = true;
        w_->login_sebagai(w_->user());
        if (w_->bkonek) w_->bkonek->hide();
        if (w_->bDisconnect) w_->bDisconnect->show();
        for (QLineEdit *e : {eUser.data(), ePass.data(), eAddress.data(), ePort.data()})
            if (e) e->setEnabled(false);
        if (paneldaftar) paneldaftar->hide();
        if (panel_kiri_koneksi) panel_kiri_koneksi->hide();
        w_->pinto->hide();
        // Marks the link as wanted; a click on Disconnect is what clears it.
        link_aktif = true;
        if (image_koneksi) image_koneksi->hide();

        // A server is a type 0 login whose name in capitals is first in the list: toko1 matches
        // TOKO1, whereas TOKO1 in first place makes kasir an ordinary user. The count is tested
        // first because item(0) is null for an empty list.
        const bool server = connection_type() == 0 && list_server && list_server->count() > 0 &&
                            list_server->item(0)->text() == eUser->text().toUpper();
        if (server) {
            radioGroupPilihKoneksi->hide();
            panel_info_pilihan_f_koneksi->hide();
            paneljudulkoneksi->set_caption("Server : " + eUser->text() + ", Online " +
                                           QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss"));
            menu_samping->get_left_panel()->hide();
            menu_samping->get_menu_column()->hide();
            bshutdownserver->set_caption("Shutdown server");
            bshutdownserver->show();
            buttonbackup->show();
            bcreatenewuser->show();
            // Has to come before setting_mode_server at the end, which reads the mode to choose
            // the buttons.
            set_mode_server_user("server");
            blistofuser->show();
            // Queued like the other commands, so it has not run yet when this method goes on.
            w_->lbPendingCommands.append("START_MYSQL_SERVICE#Start");
            cpause_ping->show();
        } else {
            // setup_user_mode
            if (radioGroupPilihKoneksi) radioGroupPilihKoneksi->hide();
            if (menu_samping) {
                menu_samping->get_left_panel()->show();
                menu_samping->get_menu_column()->show();
                menu_samping->get_menu_column()->raise();
            }
            if (bshutdownserver) {
                bshutdownserver->set_caption("Disconnect");
                bshutdownserver->hide();
                buttonbackup->hide();
                bcreatenewuser->hide();
            }
            // Logins of types 1 and 2 come through here as well, so they store "user" too.
            set_mode_server_user("user");
            if (blistofuser) blistofuser->hide();
            // setting_mode_server below shows this panel again in user mode; the width of 0 keeps
            // it out of sight while its text can still be read.
            if (pkoneksi) pkoneksi->setFixedWidth(0);
            if (cpause_ping) cpause_ping->hide();
            if (paneljudulkoneksi) paneljudulkoneksi->hide();
            if (csound_aktiv) csound_aktiv->setChecked(false);
        }
    }
    // Runs for every state handled here, after the mode is stored, so the buttons match it.
    setting_mode_server();
}

// The leading :: in the body picks the free function of the same name. Without it the member would
// hide that function and the call with two arguments would not compile.
void TSettingKoneksi::sinkronkan_format_tanggal() {
    ::sinkronkan_format_tanggal(connection_type(), fetch_server_formats_by_request());
}

void TSettingKoneksi::simpan_tipe_koneksi() {
    // Without a page the type would be -1 and overwrite the saved choice, so nothing is written.
    if (!page_) return;
    ConnectionTypeSettings s;
    s.type = connection_type();
    if (s.type == 1) {
        s.user = localhost_user->text();
        // password_of returns the kept digest for an untouched field; saving the field's empty
        // text instead would lose the stored password. For type 0 only the type is set, with no
        // user or password.
        s.password = saved_password_line(password_of(localhost_password, s.user));
    } else if (s.type == 2) {
        s.address = jaringan_address->text();
        s.user = jaringan_user->text();
        s.password = saved_password_line(password_of(jaringan_password, s.user));
    }
    // A failed write is reported with the file's path, and the choice stays in effect for this
    // run.
    if (!write_tipe_koneksi_ini(s))
        w_->on_application_exception(this, "Tidak bisa menyimpan " + working_file("tipe_koneksi.ini"));
}
