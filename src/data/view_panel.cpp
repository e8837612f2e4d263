#include "data/view_panel.h"

#include "base/kode_pindaian.h"
#include "base/column_spec.h"
#include "base/memtable.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "data/dm_functions.h"
#include "data/kotak_pesan.h"
#include "data/run_request.h"
#include "data/u_dm.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kInput = QStringLiteral("#input#");

QPointer<QWidget> panel_to_close;
QPointer<QWidget> panel_to_close_form;
bool panel_drag_active = false;
int panel_drag_left = 0, panel_drag_top = 0;
int panel_requests = 0;  // requests of panels still waiting; no panel is freed meanwhile

struct RequestGuard {
    RequestGuard() { ++panel_requests; }
    ~RequestGuard() { --panel_requests; }
};

QString color(quint32 bgr) {
    return QString("#%1%2%3").arg(bgr & 0xFF, 2, 16, QChar('0')).arg((bgr >> 8) & 0xFF, 2, 16, QChar('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QChar('0'));
}

QLabel *hidden_label(QWidget *owner, const QString &name, const QString &caption) {
    auto *l = new QLabel(caption, owner);
    l->setObjectName(name);
    l->hide();
    return l;
}

QString label_text(QWidget *panel, const QString &name) {
    auto *l = panel->findChild<QLabel *>(name);
    return l ? l->text() : QString();
}

// The outline of the panel, and the title bar that drags it.
class ViewPanelFrame : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *e) override {
        QFrame::paintEvent(e);
        QPainter p(this);
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(QRect(0, 0, width(), height()));
    }
};

class TitleBar : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent *e) override {
        if (e->button() != Qt::LeftButton) return;
        panel_drag_active = true;
        panel_drag_left = int(e->position().x());
        panel_drag_top = int(e->position().y());
    }
    void mouseMoveEvent(QMouseEvent *e) override {
        if (!panel_drag_active) return;
        QWidget *panel = parentWidget();
        panel->move(panel->x() + int(e->position().x()) - panel_drag_left,
                    panel->y() + int(e->position().y()) - panel_drag_top);
    }
    void mouseReleaseEvent(QMouseEvent *) override { panel_drag_active = false; }
};

class KeyFilter : public QObject {
public:
    KeyFilter(QObject *parent, std::function<void(bool chosen)> chosen) : QObject(parent), chosen_(std::move(chosen)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        const bool press = e->type() == QEvent::KeyPress;
        const int key = static_cast<QKeyEvent *>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        auto *edit = qobject_cast<QLineEdit *>(o);
        if (edit && press && enter) {
            ecari_view_enter(edit);
            return true;
        }
        auto *grid = qobject_cast<QTableView *>(o);
        if (!grid && !edit) return false;
        if (grid && !press && key == Qt::Key_Backspace) {
            gridview_backspace(grid);
            return true;
        }
        // A form that takes the row itself: Enter in the grid chooses, Esc in the grid
        // or the search box leaves. Esc acts when released, so its press never reaches
        // the form to close it.
        if (!chosen_) return false;
        if (grid && press && enter) {
            chosen_(true);
            return true;
        }
        if (key == Qt::Key_Escape) {
            if (!press) chosen_(false);
            return true;
        }
        return false;
    }

private:
    std::function<void(bool chosen)> chosen_;
};

void free_panel_later() {
    if (!panel_to_close) return;
    // A panel whose search or delete is still waiting goes on the next tick after it.
    if (panel_requests > 0) {
        if (dm) dm->timer_tutup_panel->start();
        return;
    }
    delete panel_to_close.data();
    panel_to_close = nullptr;
    panel_to_close_form = nullptr;
}

}  // namespace

ViewPanelParts &view_panel_parts() {
    static ViewPanelParts parts{
        [](QWidget *parent, const QString &caption, int w, int h, int left, int top, std::function<void()> click) {
            auto *b = new QPushButton(caption, parent);
            b->setFlat(true);
            b->setGeometry(left, top, w, h);
            QObject::connect(b, &QPushButton::clicked, b, click);
            return static_cast<QWidget *>(b);
        },
        [](QTableView *grid, MemTable *table, const QString &spec) {
            QStringList shown;
            for (const ColumnSpecEntry &c : parse_column_spec(spec)) shown << c.field.toLower();
            for (int i = 0; i < table->field_count(); ++i)
                grid->setColumnHidden(i, !shown.isEmpty() && !shown.contains(table->field(i).name.toLower()));
        },
        [](const QString &q) {
            return kotak_pesan(nullptr, JenisKotak::Tanya, QString(), q);
        },
        [](QWidget *parent) { return new QTableView(parent); },
    };
    return parts;
}

std::optional<QString> fill_template(const QString &templ, const QString &value) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < templ.size();) {
        if (templ.mid(i, kInput.size()) == kInput) {
            if (quoted) {
                const bool like = templ.left(i).contains(QLatin1String(" like "), Qt::CaseInsensitive);
                out += sql_escape(like ? like_escape(value) : value);
            } else {
                for (const QChar c : value)
                    if (c == ';' || c == '#' || c == '~' || c == '"' || c == '\r' || c == '\n') return std::nullopt;
                out += value;
            }
            i += kInput.size();
            continue;
        }
        if (templ[i] == '"') quoted = !quoted;
        out += templ[i++];
    }
    return out;
}

QFrame *create_view_panel(QWidget *form, const QString &title, const QString &columns, QWidget **ok,
                          QWidget **cancel, MemTable **table, const QString &statement,
                          const QString &result_name, int width, const QString &delete_template,
                          const QString &search_template, const QString &access_right,
                          std::function<void(bool chosen)> chosen) {
    const QString f = form->objectName();
    auto *panel = new ViewPanelFrame(form);
    panel->setObjectName("panel_view_" + f);
    const int h = form->height() * 70 / 100;
    const int w = width != 0 ? width : form->width() * 70 / 100;
    panel->setGeometry(form->width() / 2 - w / 2, (form->height() - h) / 2, w, h);
    panel->setStyleSheet("ViewPanelFrame{background:" + color(0x7F7F7F) + "}");
    panel->setAutoFillBackground(true);
    hidden_label(panel, "label_delete_by_" + f, delete_template);
    hidden_label(panel, "label_cari_by_" + f, search_template);
    hidden_label(panel, "label_tabelview_" + f, result_name);
    hidden_label(panel, "label_kode_akses_" + f, access_right);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    auto *bar = new TitleBar(title.toUpper(), panel);
    bar->setFixedHeight(35);
    bar->setStyleSheet("background:" + color(0x7D7D7D) + ";color:white;font-weight:bold");
    auto *close = new QPushButton("x", bar);
    close->setObjectName("bclose_view");
    close->setFlat(true);
    close->setGeometry(w - 20 - 28, 3, 28, 28);
    auto closer = [panel, form, chosen](bool ok) {
        if (chosen) chosen(ok);
        else close_panel_later(panel, form);
    };
    QObject::connect(close, &QPushButton::clicked, panel, [closer] { closer(false); });
    layout->addWidget(bar);

    QTableView *grid = view_panel_parts().make_grid(panel);
    grid->setObjectName("gridname_view_" + f);
    grid->setStyleSheet("QTableView{background:black;color:white}");
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Columns past the right edge are reached with the bar, as on the list pages.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(grid, 1);

    auto *buttons = new QFrame(panel);
    buttons->setFixedHeight(45);
    buttons->setStyleSheet("QFrame{background:" + color(0x4B4B4B) + "}");
    layout->addWidget(buttons);
    // The bar lies inside the panel's 10-pixel border: the buttons keep their distance
    // from the panel's right edge without standing past the bar's.
    const int bar_width = w - 20;
    QWidget *bok = view_panel_parts().make_button(buttons, "OK", 80, 40, bar_width - 85, 2, [closer] { closer(true); });
    QWidget *bcancel =
        view_panel_parts().make_button(buttons, "Cancel", 80, 40, bar_width - 170, 2, [closer] { closer(false); });
    bok->setEnabled(false);
    bcancel->setEnabled(false);
    auto *caption = new QLabel("Cari Nama : ", buttons);
    caption->setStyleSheet("color:white");
    caption->adjustSize();
    caption->move(5, (45 - caption->height()) / 2);
    auto *search = new QLineEdit(buttons);
    search->setObjectName("ecari_view_" + f);
    tandai_jenis_isian(search, JenisIsian::Cari);
    search->move(caption->x() + caption->width() + 3, (45 - search->sizeHint().height()) / 2);
    search->resize(std::max(40, bcancel->x() - caption->width() - 10 - caption->x() - search->y()),
                   search->sizeHint().height());
    caption->setVisible(!search_template.isEmpty());
    search->setVisible(!search_template.isEmpty());
    auto *keys = new KeyFilter(panel, chosen);
    search->installEventFilter(keys);
    grid->installEventFilter(keys);

    if (!statement.isEmpty()) {
        RequestGuard busy;
        run_query(statement, result_name);
    }
    auto *t = new MemTable("tabel_view_" + f, panel);
    if (report_result_first() != "0") {
        t->close();
        t->set_file_name(result_folder + result_name);
        t->open();
    }
    if (!grid->model()) grid->setModel(t);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, t,
                     [t](const QModelIndex &i) { t->set_current_row(i.row()); });
    grid->setProperty("columns", columns);
    view_panel_parts().set_columns(grid, t, columns);
    bok->setEnabled(true);
    bcancel->setEnabled(true);
    panel->show();
    grid->setFocus();
    autoukurankolom(grid);
    if (ok) *ok = bok;
    if (cancel) *cancel = bcancel;
    if (table) *table = t;
    return panel;
}

QFrame *open_view_panel(QWidget *form, const QString &title, const QString &columns, const QString &statement,
                        const QString &result_name, int, const QString &delete_template,
                        const QString &search_template, const QString &access_right) {
    return create_view_panel(form, title, columns, nullptr, nullptr, nullptr, statement, result_name, 0,
                             delete_template, search_template, access_right);
}

void close_panel_later(QWidget *panel, QWidget *form) {
    // A panel still waiting to be freed goes now, so none stays on screen unreleased.
    if (panel_to_close && panel_to_close != panel && panel_requests == 0) delete panel_to_close.data();
    panel_to_close = panel;
    panel_to_close_form = form;
    if (!dm) return;
    dm->timer_tutup_panel->disconnect();
    dm->timer_tutup_panel->setSingleShot(true);
    QObject::connect(dm->timer_tutup_panel, &QTimer::timeout, dm, free_panel_later);
    dm->timer_tutup_panel->start();
}

void release_view_panel(QPointer<QFrame> &panel, MemTable *&table, QWidget *form) {
    QFrame *p = panel;
    panel = nullptr;
    table = nullptr;
    if (!p) return;
    p->hide();
    close_panel_later(p, form);
}

void autoukurankolom(QTableView *grid) {
    auto *h = grid->horizontalHeader();
    int sum = 0, last = -1;
    for (int c = 0; c < h->count(); ++c)
        if (!grid->isColumnHidden(c)) sum += grid->columnWidth(c), last = c;
    if (last >= 0 && sum < grid->width())
        grid->setColumnWidth(last, grid->width() - (sum - grid->columnWidth(last)) - 20);
}

void ecari_view_enter(QWidget *search_edit) {
    QWidget *panel = search_edit->parentWidget()->parentWidget();
    const QString f = panel->parentWidget()->objectName();
    auto *edit = qobject_cast<QLineEdit *>(search_edit);
    auto *grid = panel->findChild<QTableView *>("gridname_view_" + f);
    auto *t = panel->findChild<MemTable *>("tabel_view_" + f);
    const QString name = "view_" + label_text(panel, "label_tabelview_" + f);
    const auto statement = fill_template(label_text(panel, "label_cari_by_" + f), edit->text());
    if (statement) {
        RequestGuard busy;
        run_query(*statement, name);
    }
    if (!statement || strip_thousand_separators(report_result_first()).toLongLong() <= 0) {
        if (RequestScreen *s = request_screen()) s->tampilkanpesan("Maaf, tidak ada data yang ditemukan", 0);
        return;
    }
    t->close();
    t->set_file_name(result_folder + name);
    t->open();
    view_panel_parts().set_columns(grid, t, grid->property("columns").toString());
    autoukurankolom(grid);
}

void gridview_backspace(QTableView *grid) {
    QWidget *panel = grid->parentWidget();
    const QString f = panel->parentWidget()->objectName();
    const QString right = label_text(panel, "label_kode_akses_" + f);
    if (right.isEmpty()) {
        if (RequestScreen *s = request_screen()) s->tampilkanpesan("Maaf, kode akses tidak ada", 1);
        return;
    }
    // A panel without a delete statement deletes nothing, whatever the right.
    if (label_text(panel, "label_delete_by_" + f).isEmpty()) return;
    auto *t = panel->findChild<MemTable *>("tabel_view_" + f);
    if (!t || t->current_row() < 0) return;
    {
        RequestGuard busy;
        if (!authorise_user(right)) return;
    }
    const QString value = t->text(t->current_row(), 0);
    const auto statement = fill_template(label_text(panel, "label_delete_by_" + f), value);
    if (!statement) return;
    if (!view_panel_parts().confirm("Hapus " + label_text(panel, "label_tabelview_" + f) + " : " + value)) return;
    bool done = false;
    {
        RequestGuard busy;
        done = run_command(*statement);
    }
    // The row leaves the panel only when the server took the delete.
    if (!done) return;
    t->before_delete = nullptr;
    t->delete_row();
    if (!t->file_name().isEmpty()) t->save_to_file(t->file_name());
    grid->setFocus();
}
