#include "data/u_log_list.h"

#include "base/bgr_color.h"
#include "base/program_log.h"
#include "data/kotak_pesan.h"
#include "data/settings_files.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QThread>
#include <QVBoxLayout>
#include <utility>

LogLineColours log_line_colours(const QString &text, bool selected, const QColor &grey) {
    LogLineColours c{grey, std::nullopt};
    if (text.startsWith('!')) c = {bgr_color(0xFFFFFF), bgr_color(0x0000FF)};
    if (selected) c = {bgr_color(0xFFFFFF), grey};
    const QString upper = text.toUpper();
    if (text.contains("<-")) {
        c.font = bgr_color(0xE6E6E6);
        if (upper.contains("SQL_SELECT_IN") || upper.contains("REPLACE INTO")) c.background = bgr_color(0xFF0000);
    } else if (text.contains("->")) {
        c.font = bgr_color(0xBDBDBD);
    } else if (upper.contains("SUCCESS") || upper.contains("[STATUS] VERIFIKASI SUKSES...")) {
        c = {bgr_color(0xE6E6E6), bgr_color(0xFF0000)};
    } else if (upper.contains("[STATUS] CLOSE CONNECTION")) {
        c = {bgr_color(0xE6E6E6), bgr_color(0x0000FF)};
    }
    if (upper.contains("KODE_REQ_SUDAH_INPUT")) c = {bgr_color(0x000000), bgr_color(0x00FFFF)};
    return c;
}

LogLineColours log_line_colours_large(const QString &text, const QColor &grey) {
    LogLineColours c{grey, std::nullopt};
    const QString upper = text.toUpper();
    if (text.contains("<-")) {
        c.font = bgr_color(0xE6E6E6);
        if (upper.contains("INSERT INTO") || upper.contains("REPLACE INTO")) c.background = bgr_color(0xFF0000);
    } else if (text.contains("->")) {
        c.font = bgr_color(0xBDBDBD);
    }
    if (text.contains('!')) c = {bgr_color(0xFFFFFF), bgr_color(0x0000FF)};
    return c;
}

namespace {

// Draws a line as the list's canvas does: fill, then the text 2 px in and 1 px down.
class LogLineDelegate : public QStyledItemDelegate {
public:
    LogLineDelegate(bool large, QObject *parent) : QStyledItemDelegate(parent), large_(large) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const QString text = index.data().toString();
        const QColor grey = option.palette.color(QPalette::Disabled, QPalette::Text);
        const bool selected = option.state & QStyle::State_Selected;
        const LogLineColours c = large_ ? log_line_colours_large(text, grey) : log_line_colours(text, selected, grey);
        p->save();
        p->fillRect(option.rect, c.background.value_or(option.palette.color(QPalette::Base)));
        p->setPen(c.font);
        p->setFont(option.font);
        const QRect r = option.rect.adjusted(2, 1, 0, 0);
        p->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        p->restore();
    }

private:
    bool large_;
};

}  // namespace

namespace {
// The list that receives the program log, and how many batches are open (main thread).
QPointer<TLogList> g_attached_list;
int g_batches = 0;
}  // namespace

LogListBatch::LogListBatch() { ++g_batches; }

LogListBatch::~LogListBatch() {
    if (--g_batches == 0 && g_attached_list) g_attached_list->flush_pending();
}

TLogList::TLogList(QWidget *parent) : QListWidget(parent), menu_(new QMenu(this)) {
    setObjectName("listbox_log_koneksi");
    setItemDelegate(new LogLineDelegate(false, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    QAction *copy = menu_->addAction("Copy", this, &TLogList::copy_selected);
    copy->setObjectName("MenuItem1");
    QAction *clear_all = menu_->addAction("Clear", this, &QListWidget::clear);
    clear_all->setObjectName("MenuItem2");
    QAction *save = menu_->addAction("Save to txt", this, &TLogList::save_to_txt);
    save->setObjectName("MenuItem4");
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { menu_->popup(viewport()->mapToGlobal(at)); });
    // A click repaints the list, so the selected line's colours follow at once.
    connect(this, &QListWidget::itemClicked, viewport(), qOverload<>(&QWidget::update));
}

TLogList::~TLogList() {
    // Waits for a sink call in progress on the link thread; none comes after.
    if (attached_) set_log_list_sink({});
}

void TLogList::attach_to_program_log() {
    attached_ = true;
    g_attached_list = this;
    set_log_list_sink([this](const QString &line, bool shown) {
        {
            std::lock_guard lock(pending_mutex_);
            pending_.emplace_back(line, shown);
        }
        if (QThread::currentThread() == thread()) {
            if (g_batches == 0) flush_pending();
        } else QMetaObject::invokeMethod(this, &TLogList::flush_pending, Qt::QueuedConnection);
    });
}

void TLogList::flush_pending() {
    std::vector<std::pair<QString, bool>> lines;
    {
        std::lock_guard lock(pending_mutex_);
        lines.swap(pending_);
    }
    // Lines reach the list only while the main window is shown.
    if (!window()->isVisible()) return;
    add_log_lines(lines);
}

void TLogList::add_log_line(const QString &line, bool shown) { add_log_lines({{line, shown}}); }

void TLogList::add_log_lines(const std::vector<std::pair<QString, bool>> &lines) {
    if (lines.empty()) return;
    for (const auto &[line, shown] : lines)
        if (shown) addItem(line);
    // The oldest lines go in one removal: one by one, the view and its selection
    // would follow each line.
    if (count() > kMaxLines) model()->removeRows(0, count() - kMaxLines);
    // A list nobody sees (hidden, or under the page in front) is laid out again only
    // when it shows: selecting and scrolling it now would lay out every line for
    // nothing, so both wait until it is painted next.
    if (!isVisible() || visibleRegion().isEmpty()) {
        select_last_when_shown_ = true;
        return;
    }
    select_last();
}

void TLogList::select_last() {
    if (count() == 0) return;
    setCurrentRow(count() - 1);
    scrollToBottom();
}

void TLogList::doItemsLayout() {
    // The view lays out every line after each change; nobody sees a list under the
    // page in front (where the cashier works), so its layout waits until it shows.
    if (isVisible() && viewport()->visibleRegion().isEmpty()) {
        layout_owed_ = true;
        return;
    }
    layout_owed_ = false;
    QListWidget::doItemsLayout();
}

void TLogList::paintEvent(QPaintEvent *e) {
    if (layout_owed_) doItemsLayout();
    if (std::exchange(select_last_when_shown_, false)) select_last();
    QListWidget::paintEvent(e);
}

QStringList TLogList::lines() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << item(i)->text();
    return out;
}

void TLogList::copy_selected() {
    if (QListWidgetItem *it = currentItem()) QApplication::clipboard()->setText(it->text());
}

void TLogList::save_to_txt() {
    const QString path = working_file("log_koneksi.txt");
    QFile f(path);
    QByteArray bytes;
    for (const QString &l : lines()) bytes += l.toUtf8() + '\n';
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
        // Reported as the program reports any unexpected error: logged, then shown.
        const QString message = path + ": " + f.errorString();
        write_log(0, 0, message);
        kotak_pesan(window(), JenisKotak::Salah, QApplication::applicationName(), message);
        return;
    }
    f.close();
    kotak_pesan(window(), JenisKotak::Info, QApplication::applicationName(),
                "telah disimpan ke " + QDir::currentPath() + "/log_koneksi.txt");
}

void TLogList::show_large_view() {
    QDialog form(window());
    form.setObjectName("form_log_besar");
    form.resize(800, 600);
    auto *layout = new QVBoxLayout(&form);
    layout->setContentsMargins(5, 5, 5, 5);
    auto *view = new QListWidget(&form);
    view->setObjectName("listbox_log_besar");
    view->setItemDelegate(new LogLineDelegate(true, view));
    view->setFont(font());
    view->setPalette(palette());
    view->addItems(lines());
    layout->addWidget(view);
    const QRect main = window()->frameGeometry();
    form.move(main.center() - QPoint(400, 300));
    form.exec();
}
