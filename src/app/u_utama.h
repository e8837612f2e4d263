// The main window: start-up, the busy bar and lamps, the side menu's entries and
// openers, and shut-down. The window has no system frame; the shell draws its
// header, window buttons and left strip, and every page is built in its content panel.
#pragma once

#include "app/flat_panel.h"
#include "base/db.h"
#include "data/run_request.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>

class ClickPanel;
class DataSource;
class QAction;
class InProcessLink;
class QCheckBox;
class QLineEdit;
class QLabel;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QThread;
class QTimer;
class TPanelWin10;
class TSettingKoneksi;
class TVDialog;

class Tf_utama : public QWidget, public RequestScreen {
    Q_OBJECT
public:
    explicit Tf_utama(QWidget *parent = nullptr);
    ~Tf_utama() override;

    // --- components of the window ---
    ClickPanel *pinto = nullptr;             // busy bar, shown while a request is pending
    ClickPanel *panel_keterangan = nullptr;  // status strip: every reply and status line, in words
    ClickPanel *Panel1 = nullptr;            // holds the Cancel button; 61 px when a request may be cancelled
    ClickPanel *Panel4 = nullptr;
    ClickPanel *p1 = nullptr;  // progress block that blinks
    ClickPanel *panelinfokoneksiputus = nullptr;
    QPushButton *bok_server_not_respon = nullptr;
    QSystemTrayIcon *TrayIcon1 = nullptr;
    QMenu *tray_menu = nullptr;
    QAction *MenuItem6 = nullptr;
    QAction *MenuItem7 = nullptr;
    TVDialog *VDialog1 = nullptr;
    Db ZConnection1;  // the main database connection, also handed to the link thread
    QTimer *Timer1 = nullptr;  // the one-shot start-up tick
    QTimer *TimerIndikatorBekerja = nullptr;
    QTimer *timer_panelinfokoneksiputus = nullptr;  // the request watchdog
    QTimer *Timer_Reconnect_Lagi = nullptr;
    QTimer *Timer_Reconnect = nullptr;

    // --- controls the connection page creates; empty until it has been built ---
    QPointer<QWidget> bkonek;
    QPointer<QWidget> bDisconnect;
    QPointer<QCheckBox> CheckBox3;  // the connection log list is shown
    QPointer<ClickPanel> indikator_bekerja;
    QPointer<ClickPanel> indikator_sedang_terima_file;
    QPointer<ClickPanel> indikator_sedang_ada_request;
    QPointer<QWidget> pindikator_work;
    QPointer<QTimer> Timer_Progress;
    QPointer<FlatButton> bcancel;  // the busy bar's Cancel button
    QPointer<QLineEdit> eUser;        // relay user of this workstation
    QPointer<QLineEdit> euser_dituju;  // relay user of the server
    QPointer<ClickPanel> pkoneksi;    // link lamp: its caption is the link state
    QStringList lbPendingCommands;  // command lines the link thread takes one at a time

    // --- fields of its own ---
    TSettingKoneksi *setting_koneksi = nullptr;  // the connection page and its handlers
    QPointer<QThread> link_thread;
    ClickPanel *content_panel = nullptr;  // `side_content_utama`, parent of every page
    int watchdog_ticks = 0;
    QString p2p_address, p2p_port, p2p_user, p2p_password, mode_server_user;
    QString log_message_set;  // "True" or "False": the connection log list is shown

    // --- hooks for the parts that are built elsewhere; each is empty until wired ---
    // Makes the link thread with this window's status procedure, terminate procedure
    // and connection, started.
    static inline std::function<QThread *(Tf_utama *)> buat_link_thread;
    // The connection page opener (the "Koneksi" entry and the first tick).
    std::function<void(QObject *sender)> bukaform_setting;
    // Brings the date and number formats in line with the server; sets format_tanggal_tersinkron.
    std::function<void()> sinkronkan_format_tanggal;
    // Builds a data or report page; true when a page was opened.
    std::function<bool(const QString &page_id, QObject *sender)> buat_halaman_data;
    std::function<bool(const QString &page_id, QObject *sender)> buat_halaman_laporan;
    // The Disconnect button's handler, run after every page opened.
    std::function<void(QObject *sender)> bDisconnectClick;
    // Writes tipe_koneksi.ini from the connection page's choice and edits at closing.
    std::function<void()> simpan_tipe_koneksi;
    // Item index of the connection page's type choice: 0 relay, 1 local, 2 network.
    std::function<int()> tipe_koneksi_terpilih;
    // The Connect button's handler (`bConnectClick`).
    std::function<void()> bConnectClick;

    // Editors and transaction forms behind the pages' Tambah and Edit, built in the
    // screen folders above the shell and wired once by the wiring unit. An empty
    // hook means that form is not in this program.
    // Master and back-office editors by page id: makes the editor on the page's data
    // source (its current row already in insert or edit state) and shows it modally.
    QHash<QString, std::function<void(DataSource *sumber_data)>> buka_editor;
    // The sales form for a kind of sale ("PENJUALAN TOKO" ...) and a sale code (empty:
    // a new sale), shown modally.
    std::function<void(const QString &jenis_penjualan, const QString &kode_penjualan_edit)>
        buka_tambah_penjualan;
    // The purchase form (empty code: a new purchase) with its goods-received flag.
    std::function<void(const QString &kode_pembelian_edit, bool barang_diterima)>
        buka_tambah_pembelian;
    // The receivable or payable payment form ("PIUTANG" ...).
    std::function<void(const QString &mode_hutang)> buka_tambah_hutang;
    // The shipping-notice form of one sale, shown without waiting.
    std::function<void(const QString &kode_penjualan_kirim)> buka_kirim_penjualan;

    // The request engine's view of this window.
    QWidget *main_window() override { return this; }
    bool busy_visible() const override;
    void set_busy_visible(bool visible) override;
    QString caption() const override;
    void set_caption(const QString &text) override;
    void set_cancel_panel_width(int width) override;
    void set_cancel_visible(bool visible) override;
    void set_watchdog_panel_visible(bool visible) override;
    QString user() const override;
    QString addressee() const override;
    int connection_type() const override;
    QString link_state() const override;
    void append_pending_command(const QString &line) override;
    bool remove_pending_command(const QString &text) override;
    void handle_sql_select_in(const QString &line) override;
    void handle_sql_select_in_background(const QString &line, const bool &cancelled) override;
    bool connect_button_visible() const override;
    void hide_connection_image() override;
    void connect_click() override;
    void disconnect_click(bool from_connect_button) override;
    void enable_header() override;
    QString workstation_mode() const override { return mode_server_user; }
    bool connect_to_p2p() override;
    bool notes_request_lines() const override { return !link_thread.isNull(); }
    void close_relay_socket() override;
    void buttoncancelOnClick(QObject *sender);

    // Shows the standard message box with one OK button: kind 1 an error, any other
    // kind information.
    void tampilkanpesan(const QString &text, int kind) override;
    void on_application_exception(QObject *sender, const QString &message);
    void MenuItem6Click();
    void MenuItem7Click();
    void startthread();
    // Ends the link thread (and any reconnecting) as the window closes.
    void stop_link_thread();
    void on_link_thread_terminate();
    void TimerIndikatorBekerjaTimer();
    void TimerProgressOnTimer();
    static QColor lamp_colour(bool on);

    // Side-menu openers: the sender is the clicked entry or its image.
    void bukaform_datamaster(QObject *sender);
    void bukaform_laporan(QObject *sender);
    // The Setup Column image of a page: edits the page's column specification, then
    // applies it to the page's grid.
    void btnsettingOnClick(QObject *sender);
    // The last panel owned by the content panel whose name is the page id.
    bool panel_sudah_ada(const QString &page_id, QWidget *&page);
    // A login as another user closes every page the last user opened but the
    // connection page: their statements filter by that user and were allowed by
    // that user's rights. A login as the same user (a reconnect) keeps them.
    // A relay login by another user than the one the formats were settled for, or
    // after a local or network login, has them settled again at the next page.
    void login_sebagai(const QString &user);
    // Logs the user out when a login typed over their session fails: a running
    // request is ended, the database connection closed, and the pages the user opened
    // go, so that nothing keeps working under the user who left.
    void akhiri_sesi();

    // A side-menu entry with the page its click opens (empty for groups).
    struct MenuEntry {
        ClickPanel *panel = nullptr;
        ClickPanel *image = nullptr;  // icon or bullet; none for report sub-items
        QString page;
        enum Opener { group, datamaster, laporan, setting } opener = group;
    };
    const QList<MenuEntry> &menu_entries() const { return menu_entries_; }
    // The entry whose panel or image is sender; null for any other control.
    const MenuEntry *entry_of(QObject *sender) const;
    // Highlights the entry in the side menu: a sub-item with its group, else the item.
    void highlight(const MenuEntry &entry);
    // Gives the page's grid `dbgrid_<page id>` the focus when it is visible.
    void focus_page_grid(QObject *owner, const QString &page_id);
    // After a page opened from sender: a top-level entry closes the open pop-up group
    // of another entry.
    void close_menu_on_click(QObject *sender);
    ClickPanel *menu_koneksi() const { return menu_koneksi_; }

    // Window size and place for a screen: 80 % of it, centred.
    static QRect start_geometry(const QRect &screen);

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void build_components();
    void build_side_menu();
    void Timer1Timer();
    void clear_in_folder();
    // Login, busy bar and date-format conditions shared by both openers.
    bool may_open_page();
    void open_page(const MenuEntry &entry, QObject *sender);
    // Closes every page but the connection page.
    void tutup_halaman_pengguna();
    // Ends a request still running off the main thread, as a cancel, then closes the
    // connection it used.
    void tutup_database();

    std::unique_ptr<InProcessLink> in_process_;
    // The caption as the replies wrote it, markers and all; the strip shows it in words.
    QString caption_;
    QList<MenuEntry> menu_entries_;
    ClickPanel *menu_koneksi_ = nullptr;
    bool shown_once_ = false;
    bool closed_ = false;
    QString pengguna_halaman_;  // the user the open pages were opened by
    // The relay user whose right akses_transaksi_user_lain holds; empty after a local
    // or network login, which reads the right itself.
    QString pengguna_akses_;
};

extern Tf_utama *f_utama;
extern TPanelWin10 *menu_samping;
