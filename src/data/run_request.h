// The request engine: the one way a screen reaches the shop database.
//
// run_request hands one request (statements or command words, result names, paging,
// a time-out and options) to the executor, in this process for a local or network
// connection or through the link thread for a relay connection, shows the busy bar
// and waits, keeping the screen alive, until a reply marker shows in the status
// caption, the request times out or the user cancels. It reports the outcome in a
// message box and returns true for success.
//
// The engine knows no window class: it reaches the main window through
// RequestScreen, which the main window implements (a test implements it with a few
// plain widgets). Everything runs on the main thread, except the statements of a
// long request (run_long_request) and of a save on this workstation's own executor,
// which run on a worker thread while the main thread keeps the window alive.
#pragma once

#include "base/memtable_file.h"

#include <QEventLoop>
#include <QString>
#include <QStringList>
#include <optional>

class QObject;
class QWidget;

// What the request engine needs of the main window.
class RequestScreen {
public:
    virtual ~RequestScreen() = default;

    // The window that "lock control f_utama" means.
    virtual QWidget *main_window() = 0;

    // Busy bar `pinto`: visible while a request is pending.
    virtual bool busy_visible() const = 0;
    virtual void set_busy_visible(bool visible) = 0;
    // Caption of `panel_keterangan`: every reply and status line lands here.
    virtual QString caption() const = 0;
    virtual void set_caption(const QString &text) = 0;
    // Width of `Panel1` (61 when the request may be cancelled, else 0) and whether
    // the Cancel button `bcancel` is visible.
    virtual void set_cancel_panel_width(int width) = 0;
    virtual void set_cancel_visible(bool visible) = 0;
    // The red panel `panelinfokoneksiputus` of the watchdog, shown and enabled or hidden.
    virtual void set_watchdog_panel_visible(bool visible) = 0;
    // The standard message box with one OK button: kind 1 an error, else information.
    // Modal in the window; a test records it.
    virtual void tampilkanpesan(const QString &text, int kind) = 0;

    // Texts of `eUser` and `euser_dituju`.
    virtual QString user() const = 0;
    virtual QString addressee() const = 0;
    // Item index of `radioGroupPilihKoneksi`: 0 relay, 1 local, 2 network.
    virtual int connection_type() const = 0;
    // Caption of the link lamp `pkoneksi` ("Disconnected" when the relay link is down).
    virtual QString link_state() const = 0;

    // `lbPendingCommands`, the link thread's queue of command lines.
    virtual void append_pending_command(const QString &line) = 0;
    // Removes the first line equal to text; false when there is none.
    virtual bool remove_pending_command(const QString &text) = 0;
    virtual void show_pending_commands() {}

    // Runs an in-process request line through the executor (`handle_sql_select_in`
    // of the link thread object); returns when the request has been handled, its
    // replies having landed in the caption and the value results.
    virtual void handle_sql_select_in(const QString &line) = 0;
    // The same off the main thread: returns once the request has been handled,
    // keeping the screen alive meanwhile; once cancelled turns true, the statement
    // under way is ended and the request rolled back. The default runs it here.
    virtual void handle_sql_select_in_background(const QString &line, const bool &cancelled) {
        (void)cancelled;
        handle_sql_select_in(line);
    }

    // The connection page's parts; a window without that page keeps the defaults.
    virtual void hide_connection_image() {}      // `image_koneksi`
    virtual bool connect_button_visible() const { return false; }  // `bkonek`
    virtual void connect_click() {}              // `Tf_utama.bConnectClick`
    // `list_server`: whether an entry is selected, and filling it from the relay's
    // user list; returns the number of entries then.
    virtual bool server_selected() const { return true; }
    virtual int fill_server_list() { return 0; }
    // `Tf_utama.bDisconnectClick`; from_connect_button: the sender was `bkonek`.
    virtual void disconnect_click(bool from_connect_button) { (void)from_connect_button; }
    // Closes the relay socket of the link thread.
    virtual void close_relay_socket() {}
    // Keeps the shell's header usable while the window is locked.
    virtual void enable_header() {}

    // The relay link. The workstation mode ("server", "user" or empty) and the relay
    // login `Tf_utama.connect_to_p2p` (true when the link ends up "Connected").
    virtual QString workstation_mode() const { return {}; }
    virtual bool connect_to_p2p() { return false; }
    // True when the status lines of the pending relayed request are noted for it
    // (note_request_line): its reply markers are then read from those alone, so a
    // later status line cannot hide one and another peer cannot forge one.
    virtual bool notes_request_lines() const { return false; }
};

// A status line that answers or concerns the pending request, noted by the link.
void note_request_line(const QString &text);
// A line the in-process executor reported for the pending request: its answer is read
// from these alone, never from the caption, which a relay link's own status may take.
void note_in_process_line(const QString &text);
// True while a relayed request waits for its reply.
bool relay_request_waiting();
// Whose a relayed answer is, by the code the relay gave its request and its content:
// the pending request's, one of a request that has ended, or not known yet.
enum class PemilikJawaban { request_ini, request_selesai, belum_dikenal };
// Whether the answer under code is one of the pending relayed request's, as
// pemilik_jawaban found it: false once that request has ended.
bool answer_pending(const QString &code);
PemilikJawaban pemilik_jawaban(const QString &code, const QString &content);
// The relay link closed while a relayed request waited: its reply can no longer come,
// so the request ends at once as failed, saying the connection was lost.
void request_link_lost();
// The last request may have been stored although its answer never came or said the
// connection broke while it was committed: the caller finds out whether its document
// is stored before it tells the person anything.
bool request_belum_pasti();
inline const QString pesan_koneksi_terputus = QStringLiteral("Koneksi ke server terputus, silahkan ulangi kembali");

// The main window's implementation; set by the main window when it is made.
RequestScreen *request_screen();
// True while a request runs: its busy bar shows, or its answer is being handled.
bool request_pending();
void set_request_screen(RequestScreen *screen);

// Process-wide state of the request engine (main thread).
extern QString result_folder;      // folder of the current request, ending with "/"
// The current request's folder once it exists on disk (a request answered in this
// process has it made while its statements run); main thread.
QString request_result_folder();
extern QString pesan_request;      // outcome message of the last request
extern bool request_gagal;         // the last request failed
extern bool request_dibatalkan;    // the user cancelled it
// Value results of the last request, from its value replies.
extern QStringList sql_result_values;     // "SQL_RESULT#s#" values
extern QStringList report_result_values;  // "LAPORAN_SQL#s#" values; value 0 of a SELECT is its row count
extern QString custom_select_value;       // "SELECT_SQL_CUSTOM_OK#" value (a new document number)

// The files of the lookup lists that editors offer, by result name. The list fetched
// last is offered, whichever page or editor fetched it, so a value one editor added
// is offered by every editor that lists it.
//
// Notes the lookup lists that the last request brought beside its rows: the lookup
// tables of names (a request's result names) found in result_folder.
void catat_lookup(const QString &names);
// Notes the file of a list just fetched; an empty path forgets the list.
void catat_lookup_file(const QString &result_name, const QString &path);
// The file of the list last noted under the result name; empty when none.
QString lookup_file(const QString &result_name);

// The executor's own words of why the last request stored nothing (a value past its
// column, a document changed or paid on another workstation, a database out of
// reach); empty when it gave none.
QString alasan_executor();
// Those words when given, else what the request engine made of the reply.
QString alasan_request_gagal();

// Stores a value reply line into the value results; false when it is none.
bool store_value_results(const QString &line);

// Seconds after which a wait ends whatever the caption says.
inline constexpr int batas_tunggu_request = 120;

// While one stands, a refusal of the server's (a row changed or deleted elsewhere, a
// code taken) is left to the caller, who says it once in its own words with what was
// refused; the request engine does not say it first.
class TolakanDikatakanPemanggil {
public:
    TolakanDikatakanPemanggil();
    ~TolakanDikatakanPemanggil();
    TolakanDikatakanPemanggil(const TolakanDikatakanPemanggil &) = delete;
    TolakanDikatakanPemanggil &operator=(const TolakanDikatakanPemanggil &) = delete;

private:
    bool sebelumnya_;
};
// Whether the last request's refusal was left to its caller, unsaid.
bool tolakan_ditinggalkan();

// Runs one request. lock_control (may be null) is disabled meanwhile. Returns true
// when the request was neither cancelled nor failed.
bool run_request(const QString &statements, const QString &names, const QString &offset,
                 const QString &count, int timeout_s, bool cancellable, bool silent,
                 QWidget *lock_control, const QString &expected, bool announce);

// The short forms; those without a lock control lock the main window.
bool run_request_expect(const QString &statements, const QString &names, const QString &offset,
                        const QString &count, int timeout_s, bool cancellable, bool silent,
                        QWidget *lock_control, const QString &expected);
bool run_request_ctl(const QString &statements, const QString &names, const QString &offset,
                     const QString &count, int timeout_s, bool cancellable, bool silent,
                     QWidget *lock_control);
bool run_request_until_reply(const QString &statements, const QString &names,
                             const QString &offset, const QString &count, int timeout_s,
                             bool cancellable, bool silent, const QString &expected);
bool run_request_expect_silent(const QString &statements, const QString &names,
                               const QString &offset, const QString &count, int timeout_s,
                               bool cancellable, const QString &expected);
bool run_request_paged_opt(const QString &statements, const QString &names, const QString &offset,
                           const QString &count, int timeout_s, bool cancellable, bool silent);
bool run_request_paged(const QString &statements, const QString &names, const QString &offset,
                       const QString &count, int timeout_s, bool cancellable);
bool run_command_expect(const QString &statements, const QString &expected);
bool run_query_ctl(const QString &statements, const QString &names, QWidget *lock_control);
bool run_query(const QString &statements, const QString &names);
bool run_command_ctl(const QString &statements, QWidget *lock_control);
bool run_command(const QString &statements);
// A request that may keep the server busy for long (a report): cancellable, the lock
// control disabled meanwhile, a failure shown unless silent. In-process its
// statements run off the main thread, so the window repaints and Cancel ends the
// statement under way.
bool run_long_request(const QString &statements, const QString &names, QWidget *lock_control,
                      bool silent = false);

// Runs a one-result query and returns its rows loaded from the result file, or
// nothing when the row count is 0 or the file cannot be read.
std::optional<MemTableData> query_to_dataset_ctl(const QString &statements, const QString &name,
                                                 QWidget *lock_control);
std::optional<MemTableData> query_to_dataset(const QString &statements, const QString &name);

// Enables or disables a control. The main window stands for its panels, edits,
// string grids and combo boxes, but never the busy bar, the caption, the Cancel
// button or the panels `Panel4` and `Panel1`, so a request can still be watched
// and cancelled.
void lock_controls(QWidget *control, bool enabled);

// `Tf_utama.reset_form`: hides the busy bar and marks the request failed.
void reset_form();
// `Tf_utama.buttoncancelOnClick`; from_connect_button: the sender was `bkonek`.
void buttoncancel_click(bool from_connect_button = false);
// `Tf_utama.timer_panelinfokoneksiputusTimer`, every second: the red panel shows on
// the 31st second in a row of a result download for a pending request.
void watchdog_tick(int &watchdog_ticks);
// `Tf_utama.bok_server_not_responClick`: the red panel's OK.
void bok_server_not_respon_click();

// Keeps the screen alive for one short turn without spinning a processor core:
// waits for events of the kinds flags let through, at most ms milliseconds; with
// ms 0 it only handles what is pending.
void wait_turn(int ms = 10, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
