// The connection log list: the last 1000 lines of the program log as the operator
// sees them, drawn in the colours of their kind, with Copy, Clear and "Save to txt".
#pragma once

#include <QColor>
#include <QListWidget>
#include <QStringList>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

class QMenu;

struct LogLineColours {
    QColor font;
    std::optional<QColor> background;  // none: the list's own background
};

// Colours of one line of the list; grey is the system colour for grey text.
LogLineColours log_line_colours(const QString &text, bool selected, const QColor &grey);
// Colours of one line of the larger view.
LogLineColours log_line_colours_large(const QString &text, const QColor &grey);

class TLogList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 1000;

    explicit TLogList(QWidget *parent = nullptr);
    ~TLogList() override;

    // Receives the lines of write_log from now on (one list per process).
    void attach_to_program_log();
    // Adds a shown line, trims the list to kMaxLines and selects its last line.
    void add_log_line(const QString &line, bool shown);
    // The same for several lines at once: one trim, one selection, one scroll.
    void add_log_lines(const std::vector<std::pair<QString, bool>> &lines);

    // The pop-up menu; other parts append their items after a separator.
    QMenu *popup_menu() const { return menu_; }
    QStringList lines() const;

    // The larger view: a modal 800 x 600 copy of the list, centred on the main window.
    void show_large_view();

    // A list under the page in front is laid out when it is painted next.
    void doItemsLayout() override;

public slots:
    void copy_selected();      // "Copy"
    void save_to_txt();        // "Save to txt": log_koneksi.txt in the working directory

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    friend class LogListBatch;
    void flush_pending();
    void select_last();

    QMenu *menu_;
    bool attached_ = false;
    bool select_last_when_shown_ = false;
    bool layout_owed_ = false;
    std::mutex pending_mutex_;
    std::vector<std::pair<QString, bool>> pending_;
};

// While one is alive, lines written on the main thread wait and reach the list
// together when the last one ends. A request run in this process writes many
// lines with no event handled in between, so nobody sees the list meanwhile; one
// append lays the list out once instead of once a line.
class LogListBatch {
public:
    LogListBatch();
    ~LogListBatch();
    LogListBatch(const LogListBatch &) = delete;
    LogListBatch &operator=(const LogListBatch &) = delete;
};
