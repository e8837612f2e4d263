#include "app/vdialog.h"

#include "app/click_panel.h"
#include "app/gambar.h"
#include "app/penjaga_tombol.h"
#include "base/bgr_color.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <utility>

namespace {
int menunggu_orang = 0;
struct MenungguOrang {
    MenungguOrang() { ++menunggu_orang; }
    ~MenungguOrang() { --menunggu_orang; }
};
}  // namespace

int panel_menunggu_orang() { return menunggu_orang; }

// One panel on the screen: a message's (built once, then kept for the next message) or a
// hosted control.
struct TVDialog::Shown {
    QPointer<ClickPanel> panel;
    QPointer<QWidget> hosted;  // hosting mode: the caller's panel
    QPushButton *yes = nullptr;
    QPushButton *no = nullptr;
    QLabel *title = nullptr;
    QLabel *icon = nullptr;
    ClickPanel *bar = nullptr;
    QPlainTextEdit *memo = nullptr;
    QTimer *slide_in_timer = nullptr;
    QTimer *close_timer = nullptr;
    bool shown = false;
    bool answering = false;  // a button was pressed: the focus may go back to the form
    QEventLoop *loop = nullptr;
    QPointer<QWidget> had_focus;  // the form's control that had the keys when the message came
    QList<QPair<QPointer<QWidget>, bool>> saved;
};

namespace {

// The icons are drawn once; each message only shows one.
QPixmap ikon(const QString &name) {
    static QHash<QString, QPixmap> drawn;
    auto it = drawn.find(name);
    if (it == drawn.end()) it = drawn.insert(name, gambar_resource(name));
    return *it;
}

}  // namespace

TVDialog::TVDialog(QWidget *owner, const QString &name)
    : QObject(owner), warnaatas(bgr_color(0xFFFFFF)), warnabawah(bgr_color(0xF0F0F0)), Parent(owner) {
    setObjectName(name);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { jaga_fokus(now); });
}

TVDialog::~TVDialog() {
    for (auto &s : panels_)
        if (s->loop) s->loop->quit();
    spare_.reset();
    holder_.reset();
}

bool TVDialog::shown() const { return !panels_.isEmpty() && panels_.last()->shown; }

bool TVDialog::pesan_tampil() const {
    return shown() && panels_.last()->panel && !panels_.last()->hosted;
}

void TVDialog::press_shown(bool yes) {
    if (panels_.isEmpty()) return;
    const std::shared_ptr<Shown> s = panels_.last();
    if (s->shown && s->panel && !s->hosted) press(s, yes);
}

ClickPanel *TVDialog::current_panel() const { return panels_.isEmpty() ? nullptr : panels_.last()->panel.data(); }

void TVDialog::set_kind_title(MessageTipe kind, const QString &text) {
    message_tipe = kind;
    switch (kind) {
    case VmtConfirmation: Judul = "Confirmation"; break;
    case VmtError: Judul = "Error"; break;
    case VmtInformation: Judul = "Information"; break;
    default: break;  // the title set last stays
    }
    Isi = text;
}

MessageResult TVDialog::show_message_wait(const QString &text, MessageTipe kind) {
    set_kind_title(kind, text);
    show_panel(true);
    return answer_;
}

void TVDialog::show_message(const QString &text, MessageTipe kind) {
    set_kind_title(kind, text);
    show_panel(false);
}

void TVDialog::show_info_wait(const QString &text) { show_message_wait(text, VmtInformation); }

std::shared_ptr<TVDialog::Shown> TVDialog::build_panel() {
    if (auto s = std::exchange(spare_, nullptr); s && s->panel) {
        s->panel->setParent(Parent);
        // Enabled as a new panel would be: the request engine disables the window's
        // panels while it waits and enables only those still on the window afterwards.
        s->panel->setEnabled(true);
        return s;
    }
    auto s = std::make_shared<Shown>();
    // The panel is the form's child only for placing; the control walk skips it.
    auto *panel = new ClickPanel(Parent, "panel_pesan");
    s->panel = panel;
    // Answered only by a key struck after it showed.
    tandai_kotak(panel);
    panel->hide();
    panel->resize(panel_width, panel_height);
    panel->set_frame_line(true);
    panel->setAutoFillBackground(false);

    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(60, 4, 0, 0);
    body->setSpacing(3);
    s->title = new QLabel(panel);
    s->title->setObjectName("judul_pesan");
    QFont bold = s->title->font();
    bold.setBold(true);
    s->title->setFont(bold);
    // Black text on white whatever the desktop's colours: the palette gives the look a
    // style sheet would, for a third of the cost of building the panel.
    QPalette black_text = s->title->palette();
    black_text.setColor(QPalette::WindowText, Qt::black);
    s->title->setPalette(black_text);
    s->memo = new QPlainTextEdit(panel);
    s->memo->setObjectName("isi_pesan");
    s->memo->setReadOnly(true);
    // The keys stay on the buttons; the text is still scrolled and selected by the mouse.
    s->memo->setFocusPolicy(Qt::NoFocus);
    s->memo->setFrameShape(QFrame::NoFrame);
    s->memo->viewport()->setCursor(Qt::ArrowCursor);
    s->memo->document()->setDocumentMargin(0);
    // The text wraps at the memo's width: a sideways bar would only scroll the few pixels
    // the memo keeps for its cursor, and its height would push the last line out of view.
    s->memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette white_memo = s->memo->palette();
    white_memo.setColor(QPalette::Base, bgr_color(0xFFFFFF));
    white_memo.setColor(QPalette::Text, Qt::black);
    s->memo->setPalette(white_memo);
    body->addWidget(s->title);
    body->addWidget(s->memo, 1);
    outer->addLayout(body, 1);

    auto *bar = new ClickPanel(panel, "bar_pesan");
    s->bar = bar;
    bar->setFixedHeight(33);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(3, 3, 3, 3);
    buttons->addStretch(1);
    // No/Cancel is made first and sits right; Yes/Ok to its left.
    s->no = new QPushButton(bar);
    s->no->setObjectName("tombol_tidak");
    s->yes = new QPushButton(bar);
    s->yes->setObjectName("tombol_ya");
    for (auto *b : {s->yes, s->no}) {
        b->setAutoDefault(true);  // Enter presses the focused button
        b->installEventFilter(this);
    }
    buttons->addWidget(s->yes);
    buttons->addWidget(s->no);
    outer->addWidget(bar);

    s->icon = new QLabel(panel);
    s->icon->setObjectName("ikon_pesan");

    s->slide_in_timer = new QTimer(panel);
    s->slide_in_timer->setInterval(1);
    s->close_timer = new QTimer(panel);
    s->close_timer->setInterval(1);

    std::weak_ptr<Shown> weak = s;
    connect(s->yes, &QPushButton::clicked, this, [this, weak] {
        if (auto sp = weak.lock()) press(sp, true);
    });
    connect(s->no, &QPushButton::clicked, this, [this, weak] {
        if (auto sp = weak.lock()) press(sp, false);
    });
    connect(s->slide_in_timer, &QTimer::timeout, panel, [this, panel, timer = s->slide_in_timer] {
        const int y = panel->y() + slide_step;
        if (y >= Top) {
            timer->stop();
            panel->move(panel->x(), Top);
        } else {
            panel->move(panel->x(), y);
        }
    });
    // Taken off the form after the press has returned, never inside the tick of its own timer.
    connect(s->close_timer, &QTimer::timeout, panel, [this, timer = s->close_timer, weak] {
        timer->stop();
        if (auto sp = weak.lock()) put_aside(sp);
    });
    connect(panel, &QObject::destroyed, this, [this, weak] {
        if (auto sp = weak.lock()) {
            if (sp->loop) sp->loop->quit();
            panels_.removeOne(sp);
        }
    });
    return s;
}

void TVDialog::put_aside(const std::shared_ptr<Shown> &s) {
    panels_.removeOne(s);
    if (!s->panel) return;
    if (spare_) {
        s->panel->deleteLater();
        return;
    }
    s->slide_in_timer->stop();
    // As when the panel was freed: the focus leaves it for no other control.
    if (QWidget *fw = QApplication::focusWidget(); fw && s->panel->isAncestorOf(fw)) fw->clearFocus();
    s->panel->hide();
    if (!holder_) holder_ = std::make_unique<QWidget>();
    s->panel->setParent(holder_.get());
    s->saved.clear();
    spare_ = s;
}

namespace {

// Pixels the memo's text takes when wrapped at the given width, line by line as the memo
// lays it out.
int tinggi_teks(const QPlainTextEdit *memo, const QString &text, int width) {
    const QTextOption option = memo->document()->defaultTextOption();
    qreal tinggi = 0;
    for (const QString &baris : text.split('\n')) {
        QTextLayout layout(baris, memo->document()->defaultFont());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // As the memo lays its lines out: each with its leading.
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            tinggi += line.height();
        }
        layout.endLayout();
    }
    return qCeil(tinggi);
}

}  // namespace

void TVDialog::place_panel(Shown &s) {
    QWidget *left = Parent->findChild<QWidget *>("panel_kiri_sebelum_content_001_xy");
    const int l = left ? left->width() : 0;
    const int w = Parent->width();
    int x = l + (w - l - panel_width) / 2;
    int width = panel_width;
    if (w - l < width) {
        width = w - l;
        x = 0;
    }
    // A text longer than the panel's three lines makes the panel taller, as far as the
    // form shows below Top and its screen shows of the form; only past that it scrolls.
    const QMargins luar = s.panel->layout()->contentsMargins();
    // The memo's left spacing, and a few pixels the memo keeps beside the text for its cursor.
    const int lebar_teks = width - luar.left() - luar.right() - 60 - 6;
    const int di_atas_teks = luar.top() + 4 + s.title->sizeHint().height() + 3;
    const int perlu = di_atas_teks + tinggi_teks(s.memo, s.memo->toPlainText(), lebar_teks) + 4 +
                      s.bar->minimumHeight() + luar.bottom();
    int batas = Parent->height() - Top;
    if (const QScreen *layar = Parent->screen()) {
        const int bawah_layar = layar->availableGeometry().bottom() + 1;
        batas = std::min(batas, bawah_layar - Parent->mapToGlobal(QPoint(0, Top)).y());
    }
    const int height = std::max(panel_height, std::min(perlu, batas));
    s.panel->setGeometry(x, s.panel->y(), width, height);
}

void TVDialog::show_panel(bool wait) {
    if (!Parent) return;
    auto s = build_panel();
    panels_.append(s);

    const bool question = message_tipe == VmtConfirmation;
    s->yes->setText(question ? "Yes" : "Ok");
    s->no->setText(question ? "No" : "Cancel");
    s->no->setVisible(question);
    const QString icon = message_tipe == VmtInformation ? "Img_sukses2" : question ? "Img_confirm2" : "Img_error";
    const QPixmap pm = ikon(icon);
    s->icon->setPixmap(pm);
    s->icon->setGeometry((60 - pm.width()) / 2, 5, pm.width(), pm.height());
    s->title->setText(Judul);
    QString isi = Isi;
    isi.replace("\r\n", "\n").replace('\r', '\n');
    // The same message again (the till's message after each sale) keeps its laid-out text.
    if (s->memo->toPlainText() != isi)
        s->memo->setPlainText(isi);
    else
        s->memo->moveCursor(QTextCursor::Start);

    place_panel(*s);
    s->panel->set_colour(warnaatas);
    s->bar->set_colour(warnabawah);
    s->panel->move(s->panel->x(), Top - s->panel->height());
    s->panel->show();
    s->panel->raise();
    s->icon->raise();
    s->shown = true;
    s->answering = false;
    s->slide_in_timer->start();
    s->had_focus = Parent->window()->focusWidget();
    // The panel is answered from the keyboard: the focused button shows it has the keys.
    Parent->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    s->yes->setFocus();
    if (!wait) return;

    s->saved = set_controls_enabled_off(Parent, nullptr);
    QEventLoop loop;
    s->loop = &loop;
    if (s->shown && s->panel) {
        const MenungguOrang tunggu;
        loop.exec();
    }
    s->loop = nullptr;
}

void TVDialog::press(const std::shared_ptr<Shown> &s, bool yes) {
    if (!s->shown || s->answering) return;
    s->answering = true;
    s->close_timer->start();
    answer_ = yes ? VMrYes : VMrNo;
    auto &handler = yes ? on_yes : on_no;
    if (handler) handler(yes ? s->yes : s->no);
    restore_controls(s->saved);
    s->saved.clear();
    // The keys go back to the control that had them before the message, so the next key
    // or scan lands where it did; a caller that wants another field moves them after.
    QWidget *fw = QApplication::focusWidget();
    QWidget *back = s->had_focus;
    if ((!fw || s->panel->isAncestorOf(fw)) && back && back != fw && back->isVisible() && back->isEnabled() &&
        !s->panel->isAncestorOf(back))
        back->setFocus();
    s->shown = false;
    if (s->loop) s->loop->quit();
}

bool TVDialog::eventFilter(QObject *o, QEvent *e) {
    const QEvent::Type t = e->type();
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride) return false;
    std::shared_ptr<Shown> s;
    for (const auto &p : std::as_const(panels_))
        if (p->yes == o || p->no == o) s = p;
    if (!s || !s->shown || s->answering) return false;
    // No shortcut of the form behind runs, and no key goes on to it from the button.
    e->accept();
    if (t == QEvent::ShortcutOverride) return true;
    auto *k = static_cast<QKeyEvent *>(e);
    const int key = k->key();
    const bool perintah = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Space and Enter are the focused button's own: it is pressed.
    if (!perintah && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) return false;
    if (t != QEvent::KeyPress || perintah) return true;
    switch (key) {
    case Qt::Key_Tab:
        pindah_tombol(*s, !(k->modifiers() & Qt::ShiftModifier));
        break;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up:
        pindah_tombol(*s, false);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        pindah_tombol(*s, true);
        break;
    case Qt::Key_Escape:
        if (!k->isAutoRepeat() && s->no->isVisible()) press(s, false);
        break;
    default: break;
    }
    return true;
}

void TVDialog::pindah_tombol(Shown &s, bool maju) {
    QList<QPushButton *> tombol;
    for (QPushButton *b : {s.yes, s.no})
        if (b->isVisible() && b->isEnabled()) tombol << b;
    if (tombol.size() < 2) return;
    const int i = int(tombol.indexOf(QApplication::focusWidget()));
    const int n = int(tombol.size());
    const int ke = i < 0 ? 0 : (i + (maju ? 1 : n - 1)) % n;
    tombol[ke]->setFocus(maju ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TVDialog::jaga_fokus(QWidget *now) {
    if (!now || panels_.isEmpty()) return;
    const std::shared_ptr<Shown> s = panels_.last();
    if (!s->shown || s->answering || !s->loop || s->hosted || !s->panel) return;
    if (s->panel->isAncestorOf(now) || now->window() != s->panel->window()) return;
    // A click into the form behind (a memo there stays enabled) leaves the keys here.
    QWidget *b = s->panel->focusWidget();
    if (!b || !b->isVisible() || !b->isEnabled()) b = s->yes;
    b->setFocus(Qt::OtherFocusReason);
}

void TVDialog::show_control_wait(QWidget *control) {
    if (!Parent || !control) return;
    auto s = std::make_shared<Shown>();
    s->hosted = control;
    s->shown = true;
    panels_.append(s);
    control->setParent(Parent);
    control->show();
    control->raise();
    if (auto *grid = control->findChild<QWidget *>("gridname_view_" + Parent->objectName())) grid->setFocus();
    s->saved = set_controls_enabled_off(Parent, control);

    QEventLoop loop;
    s->loop = &loop;
    connect(control, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (s->hosted) {
        const MenungguOrang tunggu;
        loop.exec();
    }
    s->loop = nullptr;
    restore_controls(s->saved);
    s->saved.clear();
    s->shown = false;
    panels_.removeOne(s);
}

namespace {

enum class Jenis { memo, container, input, other };

// Panels, scroll boxes and group boxes are walked into; edits, combo boxes, buttons,
// labels and grids are switched; memos and every other kind are left alone.
Jenis jenis_kontrol(QWidget *w) {
    if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)) return Jenis::memo;
    if (qobject_cast<QLabel *>(w) || qobject_cast<QTableView *>(w) || qobject_cast<QLineEdit *>(w) ||
        qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QPushButton *>(w) ||
        qobject_cast<QToolButton *>(w))
        return Jenis::input;
    if (qobject_cast<QScrollArea *>(w) || qobject_cast<QGroupBox *>(w)) return Jenis::container;
    if (qobject_cast<QAbstractScrollArea *>(w)) return Jenis::memo;  // list boxes and the like
    if (qobject_cast<QFrame *>(w) || w->metaObject() == &QWidget::staticMetaObject) return Jenis::container;
    return Jenis::other;
}

}  // namespace

QList<QPair<QPointer<QWidget>, bool>> TVDialog::set_controls_enabled_off(QWidget *form, QWidget *except) {
    QList<QPair<QPointer<QWidget>, bool>> saved;
    std::function<void(QWidget *)> walk = [&](QWidget *parent) {
        for (QObject *o : parent->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w->isWindow() || w == except) continue;
            bool own_panel = false;
            for (auto &s : panels_)
                if (s->panel == w) own_panel = true;
            if (own_panel) continue;
            const Jenis j = jenis_kontrol(w);
            if (j == Jenis::memo) continue;
            if (j != Jenis::other) {
                // The control's own switch, not the one inherited from a disabled parent.
                saved.append({w, !w->testAttribute(Qt::WA_ForceDisabled)});
                w->setEnabled(false);
            }
            if (j != Jenis::input) walk(w);
        }
    };
    walk(form);
    return saved;
}

void TVDialog::restore_controls(const QList<QPair<QPointer<QWidget>, bool>> &saved) {
    for (auto it = saved.crbegin(); it != saved.crend(); ++it)
        if (it->first) it->first->setEnabled(it->second);
}
