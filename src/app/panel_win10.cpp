/*
 * Builds a window's frame around its content: a header that drags, maximises and closes the
 * window, a scrolling side menu with foldable groups, the content panel and a corner grip for
 * resizing. build_shell has to run first, as it makes the layouts, the timer, the scroll area and
 * the marks that the other calls use. Pointer events of an entry and its pictures reach
 * item_enter, item_leave and group_toggle, which share the selected entry, subentry and page name.
 * A group opens by growing its entry, and each step of that growth goes through stack_items, which
 * places the entries anew.
 */
#include "app/panel_win10.h"

#include "app/click_panel.h"
#include "app/gambar.h"
#include "base/bgr_color.h"
#include "base/program_log.h"
#include "base/program_state.h"
#include "data/run_request.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>



namespace {

// The hover colour also marks the selected subentry at rest; the other one marks the selected
// entry and a group whose subentry was left.
const QColor kHoverColour = bgr_color(0x333333);
const QColor kSelectedItemColour = bgr_color(0x480000);

// Keeps a strip at the bottom of its panel whatever the panel's size.
class BottomStrip : public QObject {
public:
    // The strip is the parent of this object, so the filter goes away together with the strip and
    // needs no other owner. The call of place() covers the time before the panel's first resize.
    BottomStrip(QWidget *panel, QWidget *strip) : QObject(strip), panel_(panel), strip_(strip) {
        panel->installEventFilter(this);
        place();
    }
    // The panel already has its new size when the resize event arrives, so place() can read it
    // here. Returning false lets the panel handle the event as well.
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == panel_ && e->type() == QEvent::Resize) place();
        return false;
    }

private:
    void place() {
        strip_->setGeometry(0, panel_->height() - strip_->height(), panel_->width(), strip_->height());
        strip_->raise();
    }
    QWidget *panel_;
    QWidget *strip_;
};

}  // namespace

TPanelWin10::TPanelWin10(QObject *parent) : QObject(parent) { setObjectName("menu_samping"); }

// Accepts null, so the result of a failed qobject_cast can be passed in directly.
bool TPanelWin10::is_subitem(ClickPanel *p) const { return p && p->property("sub_item").toBool(); }

ClickPanel *TPanelWin10::build_shell(QWidget *main_window, quint32 menu_colour, quint32 highlight_colour,
                                     quint32 subitem_colour, quint32 caption_colour, quint32 highlighted_text_colour,
                                     quint32 description_colour) {
    selected_page_.clear();
    // Subentries are numbered from 501 and entries from 1. Only the entries' numbers are indexes
    // into the icon and description tables.
    subitem_counter_ = 500;
    auto_collapse_ = false;

    // Only the auto-collapse timer is ever started (by the pointer leaving an entry).
    auto_collapse_timer_ = new QTimer(this);
    // The timer repeats by nature, so its handler stops it after the first timeout, half a second
    // after the last start.
    auto_collapse_timer_->setInterval(500);
    connect(auto_collapse_timer_, &QTimer::timeout, this, [this] {
        collapse_menu(false);
        auto_collapse_timer_->stop();
    });

    QScreen *screen = main_window->screen() ? main_window->screen() : QGuiApplication::primaryScreen();
    // Both conditions must hold, and the height is the one left beside task bars: a 1080-pixel
    // screen at 96 dpi with a 40-pixel bar leaves 1040 and counts as small. entry_lines then moves
    // the two text lines up and closer together.
    small_screen_ = screen && screen->logicalDotsPerInchY() <= 96 && screen->availableGeometry().height() < 1080;
    icon_folder_ = QDir::currentPath() + "/icon/38/";

    open_group_index_ = -1;
    selected_item_ = -1;
    menu_colour_ = bgr_color(menu_colour);
    highlight_colour_ = bgr_color(highlight_colour);
    subitem_colour_ = bgr_color(subitem_colour);
    caption_colour_ = bgr_color(caption_colour);
    highlighted_text_colour_ = bgr_color(highlighted_text_colour);
    description_colour_ = bgr_color(description_colour);

    // The window is laid out as header on top, then the left panel and the content
    // panel side by side; the menu column floats over the left panel.
    main_layout_ = new QVBoxLayout(main_window);
    main_layout_->setContentsMargins(0, 0, 0, 0);
    main_layout_->setSpacing(0);
    // The window's size is the start-up layout's and the grip's business, not the layout's.
    main_layout_->setSizeConstraint(QLayout::SetNoConstraint);
    body_layout_ = new QHBoxLayout;
    body_layout_->setContentsMargins(0, 0, 0, 0);
    body_layout_->setSpacing(0);
    main_layout_->addLayout(body_layout_, 1);

    // This panel only reserves the menu's room in the layout, so that the content starts to the
    // right of the floating column. stack_items keeps the two equally wide.
    left_panel_ = new ClickPanel(main_window, "panel_kiri_sebelum_content_001_xy");
    left_panel_->setFixedWidth(auto_collapse_ ? collapsed_width : expanded_width);
    left_panel_->set_colour(menu_colour_);
    body_layout_->addWidget(left_panel_);
    // Holds the content panel's place; build_content_panel takes it out again and relies on it
    // being the last item.
    body_layout_->addStretch(1);

    menu_column_ = new ClickPanel(main_window, "menu_column");
    // The column is in no layout, so it starts with the window's present height. Later changes of
    // its size reach the scroll area through eventFilter.
    menu_column_->setGeometry(0, 0, expanded_width, main_window->height());
    menu_column_->set_colour(menu_colour_);
    menu_column_->set_text_colour(description_colour_);

    // The entries scroll when they are taller than the column (open groups, small screens).
    item_scroll_ = new QScrollArea(menu_column_);
    item_scroll_->setObjectName("item_scroll");
    item_scroll_->setFrameShape(QFrame::NoFrame);
    item_scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // stack_items sets the container's size itself, and the scroll range follows from that size.
    item_scroll_->setWidgetResizable(false);
    {
        QPalette p = item_scroll_->palette();
        p.setColor(QPalette::Window, menu_colour_);
        item_scroll_->setPalette(p);
        item_scroll_->viewport()->setPalette(p);
    }
    // Made without a parent, since setWidget below takes ownership. It would therefore miss the
    // window's font, which is copied by hand because entry_lines takes the font of the entries
    // from here.
    item_container_ = new ClickPanel(nullptr, "item_container");
    item_container_->setFont(main_window->font());
    item_container_->set_text_colour(caption_colour_);
    item_container_->on_leave = [this](ClickPanel *) {
        if (reset_mode_ == 0) auto_collapse_timer_->start();
    };
    item_container_->resize(expanded_width, 0);
    item_scroll_->setWidget(item_container_);
    item_scroll_->setGeometry(menu_column_->rect());
    menu_column_->installEventFilter(this);
    // The hover marks follow their entry when the entries scroll.
    connect(item_scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hide_marks(); });

    main_window_ = main_window;
    maximised_ = false;
    open_group_index_ = -1;

    // The marks are children of the column, not of the scrolled container. Their positions are in
    // the column's coordinates and do not move with the entries, which is why row_top maps to the
    // column.
    auto mark = [this](const char *name, int width, quint32 colour) {
        auto *p = new ClickPanel(menu_column_, name);
        p->setGeometry(0, 0, width, 0);
        p->set_colour(bgr_color(colour));
        return p;
    };
    selection_bar_ = mark("selection_bar", 5, 0x0000FF);
    left_bar_ = mark("selection_left_bar", 2, 0x0000FF);
    upper_line_ = mark("selection_upper_line", 2, 0x000000);
    lower_line_ = mark("selection_lower_line", 2, 0x000000);

    item_counter_ = 0;
    return menu_column_;
}

// The header goes to index 0 of the main layout, above the body. Without build_shell before it
// there is no layout to join, and the window handlers below do nothing while main_window_ is null.
void TPanelWin10::build_header(QWidget *owner, quint32 header_colour, quint32, QWidget *parent, int min_normal,
                               int min_hover, int max_normal, int max_hover, int close_normal, int close_hover,
                               int ppi) {
    Q_UNUSED(owner);
    ppi_ = ppi;
    header_colour_ = bgr_color(header_colour);
    idx_min_normal_ = min_normal;
    idx_min_hover_ = min_hover;
    idx_max_normal_ = max_normal;
    idx_max_hover_ = max_hover;
    idx_close_normal_ = close_normal;
    idx_close_hover_ = close_hover;

    header_ = new ClickPanel(parent, "panelheader_001_name");
    header_->setText(tampilkan_host_asli ? "   QIB Retail p2p v " + versi_program + " on : " + os_name()
                                         : "   Software minimarket P2P");
    header_->set_text_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    header_->set_text_colour(bgr_color(0x272727));
    // The limit itself still gets the low header: 109 gives 28 pixels, 110 gives 32. The picture
    // list for the buttons is chosen by this height further down.
    const int header_height = ppi > 109 ? 32 : 28;
    header_->setFixedHeight(header_height);
    header_->set_colour(header_colour_);
    if (main_layout_) main_layout_->insertWidget(0, header_);

    auto drag_down = [this](ClickPanel *, QMouseEvent *e) {
        if (e->button() != Qt::LeftButton) return;
        dragging_ = true;
        drag_start_ = e->position().toPoint();
    };
    auto drag_move = [this](ClickPanel *, QMouseEvent *e) {
        if (!dragging_ || !main_window_) return;
        // The position is relative to the pressed panel, which moves along with the window, so
        // drag_start_ stays fixed for the whole drag. Pressed at (50,10) and moved to (57,12), the
        // window shifts by (7,2) and the pointer is at (50,10) of the panel again.
        const QPoint d = e->position().toPoint() - drag_start_;
        main_window_->move(main_window_->x() + d.x(), main_window_->y() + d.y());
    };
    auto drag_up = [this](ClickPanel *, QMouseEvent *) { dragging_ = false; };
    auto dbl = [this](ClickPanel *sender) { toggle_maximise(sender); };

    auto *strip = new ClickPanel(header_, "header_bottom_strip");
    strip->setFixedHeight(5);
    strip->set_colour(bgr_color(0x004000));
    strip->hide();

    auto *row = new QHBoxLayout(header_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);

    status_area_ = new ClickPanel(header_, "header_status_area");
    status_area_->setFixedWidth(200);
    auto *status_box = new QVBoxLayout;
    status_box->setContentsMargins(0, 4, 5, 4);
    status_box->addWidget(status_area_);
    row->addLayout(status_box);

    button_area_ = new ClickPanel(header_, "header_button_area");
    row->addWidget(button_area_);

    // The two areas cover parts of the header, so they get the same handlers and the window can be
    // dragged by them too.
    for (ClickPanel *p : {header_, status_area_, button_area_}) {
        p->on_mouse_down = drag_down;
        p->on_mouse_move = drag_move;
        p->on_mouse_up = drag_up;
        p->on_dbl_click = dbl;
    }

    const ImageList &list = header_height == 28 ? ImageList_28() : ImageList_32();
    int left = 0;
    // Each call puts its button right of the one before and advances left; with a list size of 28
    // the three sit at 0, 28 and 56 and the area becomes 84 wide. The hover handlers outlive this
    // function: they copy the picture indexes but refer to the list, which has to live as long as
    // the buttons.
    auto button = [&](const char *name, const char *hint, int normal, int hover) {
        auto *b = new ClickPanel(button_area_, name);
        b->setToolTip(hint);
        b->hint = hint;
        const QPixmap pm = list.get(normal);
        b->set_picture(pm, true);
        b->setGeometry(left, 0, list.size(), list.size());
        left += list.size();
        b->on_enter = [&list, hover](ClickPanel *s) { s->set_picture(list.get(hover), true); };
        b->on_leave = [&list, normal](ClickPanel *s) { s->set_picture(list.get(normal), true); };
        return b;
    };
    auto *bmin = button("image_minimize", "Minimize", idx_min_normal_, idx_min_hover_);
    auto *bmax = button("image_maximize", "Maximize", idx_max_normal_, idx_max_hover_);
    auto *bclose = button("image_close", "Close", idx_close_normal_, idx_close_hover_);
    button_area_->setFixedSize(left, list.size());
    bmin->on_click = [this](ClickPanel *) {
        if (main_window_) main_window_->showMinimized();
    };
    bmax->on_click = [this](ClickPanel *s) { toggle_maximise(s); };
    bclose->on_click = [this](ClickPanel *) {
        if (main_window_) main_window_->close();
    };
}

// Call this once, after build_shell and while the stretch is still the last item of the body
// layout. takeAt hands over ownership of the item it removes, hence the delete.
ClickPanel *TPanelWin10::build_content_panel() {
    content_panel_ = new ClickPanel(main_window_, "side_content_utama");
    content_panel_->set_colour(bgr_color(0x000000));
    if (body_layout_) {
        // Replaces the stretch that kept the left panel at the left.
        delete body_layout_->takeAt(body_layout_->count() - 1);
        body_layout_->addWidget(content_panel_, 1);
    }
    stack_items();
    return content_panel_;
}

// The stretch in the row pushes the grip to the right end, and BottomStrip keeps the strip at the
// panel's lower edge, so together they hold the grip in the corner.
void TPanelWin10::build_resize_grip(QWidget *panel) {
    auto *strip = new ClickPanel(panel, "resize_strip");
    strip->resize(panel->width(), 5);
    strip->set_colour(bgr_color(0x111111));
    auto *grip = new ClickPanel(strip, "resize_grip");
    grip->set_colour(menu_colour_);
    grip->setCursor(Qt::SizeFDiagCursor);
    grip->setToolTip("Resize");
    grip->hint = "Resize";
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    grip->setFixedSize(5, 5);
    row->addWidget(grip);
    new BottomStrip(panel, strip);

    grip->on_mouse_down = [this](ClickPanel *, QMouseEvent *) { resizing_ = true; };
    grip->on_mouse_move = [this](ClickPanel *, QMouseEvent *e) {
        if (!resizing_ || !main_window_) return;
        // The position is relative to the grip, which follows the corner as the window grows, so
        // each move yields only the step still missing.
        const QPoint d = e->position().toPoint();
        const int h = main_window_->height() + d.y();
        const int w = main_window_->width() + d.x();
        // A step that breaks either limit is dropped whole: a 320 by 200 window pulled by (-30,+5)
        // would be 290 wide, so its height stays at 200 too.
        if (h > 100 && w > 300) main_window_->resize(w, h);
    };
    grip->on_mouse_up = [this](ClickPanel *, QMouseEvent *) {
        resizing_ = false;
        repaint_menu_items();
    };
}

void TPanelWin10::toggle_maximise(QObject *sender) {
    // If dragging_ stayed set, the next pointer move would shift the window that has just been
    // maximised or restored.
    if (sender == header_) dragging_ = false;
    if (!main_window_) return;
    // The direction is decided by maximised_, not by the window's own state.
    if (!maximised_) {
        main_window_->setWindowState(Qt::WindowMaximized);
        maximised_ = true;
    } else {
        // The maximised state is left first, so that the rectangle set by restore_size applies to
        // a normal window.
        main_window_->setWindowState(Qt::WindowNoState);
        restore_size();
        maximised_ = false;
    }
    repaint_menu_items();
}

// Centres the window at 80 percent of the screen, after taking 80 pixels off the height. On 1920
// by 1080 that is 1536 by 800 at (192,140); s.x() and s.y() keep it on its own screen when there
// are several. The caller has checked main_window_, and without a screen the geometry stays as it
// is.
void TPanelWin10::restore_size() {
    QScreen *screen = main_window_->screen();
    if (!screen) return;
    const QRect s = screen->geometry();
    const int h = (s.height() - 80) * 80 / 100;
    const int w = s.width() * 80 / 100;
    main_window_->setGeometry(s.x() + (s.width() - w) / 2, s.y() + (s.height() - h) / 2, w, h);
}

// ---- side menu ----

ClickPanel *TPanelWin10::add_menu_item(QWidget *container, const QString &caption, const QString &description,
                                       int normal_icon, int hover_icon) {
    // With no subentries the entry gets neither popup nor arrow, and group_toggle then only
    // selects it.
    return add_menu_group(container, caption, description, normal_icon, hover_icon, 0);
}

ClickPanel *TPanelWin10::add_menu_group(QWidget *, const QString &caption, const QString &description,
                                        int normal_icon, int hover_icon, int subitem_count) {
    // Once max_items entries exist the result is null, which callers must expect before they use
    // the entry.
    if (item_counter_ >= max_items) return nullptr;
    // The number starts at 1 and serves as tag and table index, whereas items_, selected_item_ and
    // open_group_index_ count from 0: the entry with tag 3 is items_[2].
    const int n = ++item_counter_;
    auto *item = new ClickPanel(item_container_, "side_menu_" + QString::number(n));
    item->tag = n;
    item->hint = caption;
    item->setGeometry(0, 0, expanded_width, item_height);
    item->set_colour(menu_colour_);
    item->on_click = [this](ClickPanel *s) { group_toggle(s); };
    item->on_enter = [this](ClickPanel *s) { item_enter(s); };
    item->on_leave = [this](ClickPanel *s) { item_leave(s); };
    // The look is read from the property at painting time; item_enter and item_leave set it and
    // ask for an update.
    item->on_paint = [this](ClickPanel *s, QPainter &p) { draw_entry(s, p, s->property("hover_look").toBool()); };
    normal_icon_[n] = normal_icon;
    hover_icon_[n] = hover_icon;
    while (descriptions_.size() <= n) descriptions_.append(QString());
    descriptions_[n] = description;

    if (subitem_count > 0) {
        QString name = caption;
        // The caption becomes part of an object name: "Sales (daily)" turns into "Sales__daily_".
        name.replace(' ', '_').replace('(', '_').replace(')', '_');
        auto *popup = new ClickPanel(item, "PopupPanel_" + name);
        popup->set_colour(bgr_color(0x0000FF));
        // The popup lies directly below the entry's own row, outside the closed entry's height,
        // and is clipped there. Growing the entry uncovers it, so opening a group needs no show or
        // hide. Its height is also the record of how many subentries were announced, which
        // group_toggle works out again.
        popup->setGeometry(0, item_height, expanded_width, subitem_count * item_height);
        // popup_of recognises the popup by this prefix, so no other child of an entry may have a
        // hint that begins with it.
        popup->hint = "POPUP:" + QString::number(popup->height());
        last_popup_panel_ = popup;

        auto *arrow = new ClickPanel(item, "image2_");
        const QPixmap pm = ImageList_28().get(0);
        arrow->set_picture(pm, false);
        arrow->setGeometry(expanded_width - pm.width() - 5, (item_height - pm.height()) / 2, pm.width(), pm.height());
        // The arrow covers part of the entry and passes itself as sender; item_of leads from it
        // back to the entry.
        arrow->on_click = item->on_click;
        arrow->on_enter = item->on_enter;
        arrow->on_leave = item->on_leave;
        last_group_arrow_ = arrow;
    }

    // The name is what item_enter and item_leave search for when they swap the picture, so it must
    // stay the same in all three places.
    auto *icon = new ClickPanel(item, "image1_");
    icon->set_picture(ImageList_38().get(normal_icon), true);
    icon->setGeometry(0, 0, icon_size, icon_size);
    icon->on_enter = item->on_enter;
    icon->on_leave = item->on_leave;
    last_menu_item_ = icon;

    items_.append(item);
    stack_items();
    return item;
}

ClickPanel *TPanelWin10::add_menu_subitem(ClickPanel *popup, const QString &caption, const QString &description,
                                          int position) {
    if (!popup) return nullptr;
    const int n = ++subitem_counter_;
    auto *sub = new ClickPanel(popup, "sidemenu_item_" + QString::number(n));
    sub->tag = n;
    sub->hint = caption;
    sub->setProperty("sub_item", true);
    // Positions count from 1: position 3 starts two rows down in the popup.
    sub->setGeometry(0, item_height * (position - 1), expanded_width, item_height);
    sub->on_enter = [this](ClickPanel *s) { item_enter(s); };
    sub->on_leave = [this](ClickPanel *s) { item_leave(s); };
    sub->on_paint = [this](ClickPanel *s, QPainter &p) { draw_entry(s, p, s->property("hover_look").toBool()); };

    // The hidden label only stores the description, and entry_lines finds it by the number in its
    // name. As a child of the popup it also takes a place in the child list: subentries added one
    // after the other have indexes 0, 2, 4 there, and selected_subitem_ is such an index. Another
    // child added between them shifts what a stored index means.
    auto *label = new QLabel(description, popup);
    label->setObjectName("subpanel_item_keterangan_" + QString::number(n));
    label->hide();

    auto *bullet = new ClickPanel(sub, "bullet_");
    const QPixmap pm = ImageList_28().get(1);
    bullet->set_picture(pm, false);
    bullet->setGeometry(icon_size - pm.width() + 10, (item_height - pm.height()) / 2 - 3, pm.width(), pm.height());
    last_subitem_ = bullet;

    // Gives the new subentry its resting colour, the same way as when the pointer leaves it. This
    // also colours the group above it and restarts the timer.
    item_leave(sub);
    return sub;
}

// Finds the entry or subentry a sender belongs to. Pictures are resolved by a single step to the
// parent, so they have to be direct children of their row.
ClickPanel *TPanelWin10::item_of(ClickPanel *control) const {
    if (!control) return nullptr;
    if (items_.contains(control) || is_subitem(control)) return control;
    return qobject_cast<ClickPanel *>(control->parentWidget());
}

ClickPanel *TPanelWin10::popup_of(ClickPanel *item) const {
    if (!item) return nullptr;
    for (QObject *o : item->children()) {
        auto *p = qobject_cast<ClickPanel *>(o);
        if (p && p->hint.startsWith("POPUP:")) return p;
    }
    return nullptr;
}

// Includes the scroll offset: an entry at 100 in the container, scrolled by 30, gives 70.
int TPanelWin10::row_top(ClickPanel *p) const { return p->mapTo(menu_column_, QPoint(0, 0)).y(); }

// Works out caption and description with their rectangles and fonts for draw_entry. Subentries are
// indented by another half icon. Both rectangles are a full row high and overlap, which does no
// harm as the text is aligned to the top.
QList<TPanelWin10::EntryLine> TPanelWin10::entry_lines(ClickPanel *p) const {
    const bool sub = is_subitem(p);
    const int left = sub ? icon_size + icon_size / 2 : icon_size + 2;
    const int caption_top = small_screen_ ? 3 : 6;
    const int description_top = small_screen_ ? 21 : 26;
    const int w = p->width() - left;
    QFont f = p->parentWidget() ? p->parentWidget()->font() : p->font();
    f.setBold(false);
    QList<EntryLine> lines{{QRect(left, caption_top, w, item_height), f, p->hint}};

    QString description;
    if (sub) {
        if (auto *l = p->parentWidget()->findChild<QLabel *>("subpanel_item_keterangan_" + QString::number(p->tag),
                                                             Qt::FindDirectChildrenOnly))
            description = l->text();
    } else if (p->tag < descriptions_.size()) {
        description = descriptions_[p->tag];
    }
    // A font set in pixels reports a point size of -1, so the reduction by 2 has to be made in the
    // unit the font really uses.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() - 2);
    else
        f.setPixelSize(f.pixelSize() - 2);
    lines.append({QRect(left, description_top, w, item_height), f, description});
    return lines;
}

void TPanelWin10::draw_entry(ClickPanel *p, QPainter &painter, bool hover) {
    const QList<EntryLine> lines = entry_lines(p);
    for (int i = 0; i < lines.size(); ++i) {
        painter.setFont(lines[i].font);
        painter.setPen(i == 0 ? (hover ? highlighted_text_colour_ : caption_colour_) : description_colour_);
        painter.drawText(lines[i].room, Qt::AlignLeft | Qt::AlignTop, lines[i].text);
    }
}

void TPanelWin10::hide_marks() {
    for (ClickPanel *m : {selection_bar_, left_bar_, upper_line_, lower_line_}) m->hide();
}

void TPanelWin10::raise_marks() {
    for (ClickPanel *m : {selection_bar_, left_bar_, upper_line_, lower_line_}) m->raise();
}

void TPanelWin10::item_enter(ClickPanel *sender) {
    // While a group opens or closes, entries slide beneath a resting pointer, and reacting to each
    // would leave hover looks and lines behind.
    if (opening_ || closing_) return;
    ClickPanel *p = item_of(sender);
    if (!p) return;
    hovered_ = sender;
    auto_collapse_timer_->stop();
    p->set_colour(kHoverColour);
    p->setProperty("hover_look", true);
    p->update();

    const int top = row_top(p);
    // The marks use item_height and not the entry's own height, because an open group is as tall
    // as all its rows while only its first row is framed.
    selection_bar_->setGeometry(p->width() - selection_bar_->width(), top, selection_bar_->width(), item_height);
    left_bar_->setGeometry(0, top, left_bar_->width(), item_height);
    // The menu is always expanded: the red bars stay hidden, the black lines frame the row.
    selection_bar_->hide();
    left_bar_->hide();
    // The lines lie just outside the row, one pixel above it and one directly below, so they cover
    // none of its text.
    upper_line_->setGeometry(0, top - 1, p->width(), 1);
    lower_line_->setGeometry(0, top + item_height, p->width(), 1);
    upper_line_->show();
    lower_line_->show();
    upper_line_->raise();
    lower_line_->raise();

    // Subentries have no picture that changes, and their tags from 501 up are no indexes into the
    // icon table.
    if (!is_subitem(p))
        if (auto *icon = p->findChild<ClickPanel *>("image1_", Qt::FindDirectChildrenOnly))
            icon->set_picture(ImageList_38().get(hover_icon_[p->tag]), true);
}

// Puts a row back to its resting look, judged by the current selection. Besides the pointer, the
// selection, reset and group functions call it to recolour rows, so they must store the new
// selection before the call.
void TPanelWin10::item_leave(ClickPanel *sender) {
    ClickPanel *p = item_of(sender);
    if (!p) return;
    // A reset sets reset_mode_ so that the rows it goes through do not start the timer one after
    // another.
    if (reset_mode_ == 0 && auto_collapse_timer_) auto_collapse_timer_->start();
    if (is_subitem(p)) {
        const QList<QWidget *> parts = p->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        p->set_colour(parts.indexOf(p) == selected_subitem_ ? kHoverColour : subitem_colour_);
        // From a subentry the first parent is the popup and the second the group's entry.
        if (auto *group = qobject_cast<ClickPanel *>(p->parentWidget()->parentWidget())) {
            group->set_colour(kSelectedItemColour);
            group->update();
        }
    } else {
        // indexOf gives -1 for a panel that is not in the list, which would equal a selected_item_
        // of -1; the second test keeps that from counting as selected.
        p->set_colour(items_.indexOf(p) == selected_item_ && selected_item_ >= 0 ? kSelectedItemColour : menu_colour_);
        if (auto *icon = p->findChild<ClickPanel *>("image1_", Qt::FindDirectChildrenOnly))
            icon->set_picture(ImageList_38().get(normal_icon_[p->tag]), true);
    }
    p->setProperty("hover_look", false);
    p->update();

    // The marks go back to the selected row. If the selected page is found in the popup, the row
    // lies item_height plus the page's y further down, as the popup begins below the entry's own
    // row. Marks are only moved here, not shown, and with nothing selected they stay where they
    // are.
    if (selected_item_ >= 0 && selected_item_ < items_.size()) {
        ClickPanel *sel = items_[selected_item_];
        int top = row_top(sel);
        if (!selected_page_.isEmpty())
            if (ClickPanel *popup = popup_of(sel))
                if (auto *page = popup->findChild<QWidget *>(selected_page_, Qt::FindDirectChildrenOnly))
                    top += item_height + page->y();
        selection_bar_->move(selection_bar_->x(), top);
        left_bar_->move(left_bar_->x(), top);
        upper_line_->move(upper_line_->x(), top);
        lower_line_->move(lower_line_->x(), top + left_bar_->height());
        raise_marks();
    }
}

void TPanelWin10::select_menu_item(int item_index, int subitem_index) {
    select_menu_item_ex(item_index, subitem_index, QString());
}

// A negative item_index keeps the selected entry. A subitem_index of -1 clears the page name, one
// from 0 up selects that child of the popup, and lower values leave the subentry as it was.
void TPanelWin10::select_menu_item_ex(int item_index, int subitem_index, const QString &page_name) {
    auto_collapse_timer_->stop();
    const int previous = selected_item_;
    // Stored before the previous entry is left, since item_leave compares with selected_item_ and
    // would otherwise give the old entry the selected colour again.
    if (item_index >= 0) selected_item_ = item_index;
    if (previous >= 0 && previous < items_.size()) item_leave(items_[previous]);

    ClickPanel *item = item_index >= 0 && item_index < items_.size() ? items_[item_index] : nullptr;
    ClickPanel *popup = popup_of(item);
    if (subitem_index == -1) {
        selected_page_.clear();
    } else if (subitem_index >= 0) {
        const int previous_sub = selected_subitem_;
        // The same order as above: the new index has to be in place when item_leave chooses the
        // old subentry's colour.
        selected_subitem_ = subitem_index;
        selected_page_ = page_name;
        if (popup && previous_sub >= 0) {
            // The list holds the description labels too, so the cast below passes over an index
            // that points to one of them.
            const QList<QWidget *> parts = popup->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            if (previous_sub < parts.size())
                if (auto *old = qobject_cast<ClickPanel *>(parts[previous_sub])) item_leave(old);
        }
    }
    if (popup && subitem_index >= 0) {
        const QList<QWidget *> parts = popup->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        if (subitem_index < parts.size()) {
            const int top = row_top(item) + item_height + parts[subitem_index]->y();
            selection_bar_->move(selection_bar_->x(), top);
            left_bar_->move(left_bar_->x(), top);
            item->set_colour(kSelectedItemColour);
            item->update();
        }
    }
}

// A mode other than 0 keeps the timer stopped while the rows are put back; it holds only for this
// call.
void TPanelWin10::reset_menu_items(int mode) {
    reset_mode_ = mode;
    auto_collapse_timer_->stop();
    item_container_->show();
    for (int i = items_.size() - 1; i >= 0; --i) item_leave(items_[i]);
    reset_mode_ = 0;
}

void TPanelWin10::set_item_height(ClickPanel *item, int h) {
    item->resize(item->width(), h);
    stack_items();
}

// Adds up the heights, decides on the scroll bar, then places the entries without gaps: heights of
// 40, 160 and 40 start at 0, 40 and 200 in a container 240 high.
void TPanelWin10::stack_items() {
    // Taller than the column, the entries scroll; the column and the strip beside it
    // grow by the bar's width, so that the bar covers no entry's text.
    int total = 0;
    for (ClickPanel *item : items_) total += item->height();
    const bool bar = total > menu_column_->height();
    item_scroll_->setVerticalScrollBarPolicy(bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int w = expanded_width;
    const int column_width = w + (bar ? item_scroll_->verticalScrollBar()->sizeHint().width() : 0);
    if (!auto_collapse_ && left_panel_->width() != column_width) left_panel_->setFixedWidth(column_width);
    // The resize comes back through eventFilter into this function. The comparison ends that
    // recursion, because the nested call finds the width already right.
    if (menu_column_->width() != column_width) menu_column_->resize(column_width, menu_column_->height());
    int y = 0;
    for (ClickPanel *item : items_) {
        item->setGeometry(0, y, w, item->height());
        if (ClickPanel *popup = popup_of(item)) {
            popup->resize(w, popup->height());
            for (QObject *o : popup->children())
                if (auto *sub = qobject_cast<ClickPanel *>(o); is_subitem(sub)) sub->resize(w, sub->height());
        }
        // Keeps the arrow 5 pixels from the entry's right edge, whatever the width of its picture.
        if (auto *arrow = item->findChild<ClickPanel *>("image2_", Qt::FindDirectChildrenOnly))
            arrow->move(w - arrow->width() - 5, arrow->y());
        y += item->height();
    }
    item_container_->resize(w, y);
}

bool TPanelWin10::eventFilter(QObject *watched, QEvent *event) {
    if (watched == menu_column_ && event->type() == QEvent::Resize) {
        item_scroll_->setGeometry(menu_column_->rect());
        stack_items();
    }
    return false;
}

// Shrinks the open group step by step with a pause in between. The loop runs until the height is
// below one row and is then corrected: from 100 with a row of 40 and a step of 15 it passes 85,
// 70, 55, 40 and 25 before it is set to 40. closing_ keeps item_enter quiet meanwhile, and the
// marks are hidden because the rows beneath them move.
void TPanelWin10::close_open_group() {
    if (!group_open_ || open_group_index_ < 0 || open_group_index_ >= items_.size()) return;
    ClickPanel *item = items_[open_group_index_];
    closing_ = true;
    do {
        set_item_height(item, item->height() - group_step);
        wait_turn(group_step_ms);
        hide_marks();
    } while (item->height() >= item_height);
    set_item_height(item, item_height);
    group_open_ = false;
    open_group_index_ = -1;
    closing_ = false;
}

// The counterpart of close_open_group, overshooting in the same way: from 40 to a target of 120 in
// steps of 15 it reaches 130 and is set back to 120. The caller records the index of the opened
// group.
void TPanelWin10::open_menu_group(ClickPanel *item, int target_height) {
    opening_ = true;
    do {
        set_item_height(item, item->height() + group_step);
        wait_turn(group_step_ms);
    } while (item->height() <= target_height);
    set_item_height(item, target_height);
    group_open_ = true;
    opening_ = false;
    // The opened group's entries come into view, its own row first.
    item_scroll_->ensureVisible(0, item->y() + item->height() - 1, 0, 0);
    // Comes second so that it wins when the group is taller than the view: the lower end may then
    // be cut off, but the group's own row is visible.
    item_scroll_->ensureVisible(0, item->y(), 0, 0);
}

void TPanelWin10::collapse_menu(bool) {
    // Auto-collapse is never switched on, so the menu always stays expanded.
    if (!auto_collapse_) return;
}

// Selects an entry and, if it has a popup, opens or closes it. At most one group is meant to be
// open, so another one is closed first; that clears group_open_, and the test further down then
// opens the clicked group. If the clicked group is itself the open one, the flag is still set and
// it closes.
void TPanelWin10::group_toggle(ClickPanel *sender) {
    ClickPanel *item = item_of(sender);
    const int index = items_.indexOf(item);
    if (index < 0) return;
    if (group_open_ && open_group_index_ != index) close_open_group();
    if (ClickPanel *popup = popup_of(item)) {
        selected_page_.clear();
        // Cleared before the loop, so that item_leave gives no subentry the selected colour.
        selected_subitem_ = -1;
        popup->move(0, item_height);
        popup->set_colour(bgr_color(0x008000));
        popup->raise();
        for (QObject *o : popup->children())
            if (auto *sub = qobject_cast<ClickPanel *>(o); is_subitem(sub)) item_leave(sub);
        if (selected_item_ >= 0 && selected_item_ < items_.size()) {
            items_[selected_item_]->set_colour(menu_colour_);
            hide_marks();
        }
        // With nothing selected, an item_leave during the movement leaves the marks alone. The
        // real index is stored at the end.
        selected_item_ = -1;
        // Recovers the number of subentries from the popup's height. The target adds the entry's
        // own row: three subentries give four rows.
        const int subitems = popup->height() / item_height;
        if (group_open_)
            close_open_group();
        else
            open_menu_group(item, (subitems + 1) * item_height);
        // Also set after closing, so the index counts only while group_open_ is true.
        open_group_index_ = index;
    }
    selected_item_ = index;
}
