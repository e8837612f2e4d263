// The window shell: a flat header with the title, a status area and the window
// buttons, dragging and a resize grip, the left strip with the side-menu column that
// floats over it, and the content panel `side_content_utama` every page is built in.
// One shell per process (`menu_samping`); the main window builds it in its
// constructor and finishes it on its first tick.
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QFont>
#include <QRect>
#include <QStringList>
#include <array>

class ClickPanel;
class QHBoxLayout;
class QPainter;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class QWidget;

class TPanelWin10 : public QObject {
    Q_OBJECT
public:
    explicit TPanelWin10(QObject *parent = nullptr);

    static constexpr int collapsed_width = 48;
    static constexpr int expanded_width = 260;
    static constexpr int icon_size = 38;
    static constexpr int item_height = icon_size + 10;
    static constexpr int max_items = 200;  // the per-item arrays hold tags 1 to 200
    static constexpr int group_step = 30;  // pixels per step of the group animation
    static constexpr int group_step_ms = 10;

    // Builds the left panel, the menu column, its item container and the selection
    // marks on the main window and returns the menu column. Colours are $BBGGRR.
    ClickPanel *build_shell(QWidget *main_window, quint32 menu_colour, quint32 highlight_colour,
                            quint32 subitem_colour, quint32 caption_colour, quint32 highlighted_text_colour,
                            quint32 description_colour);
    // Image indexes: Minimize normal/hover, Maximize normal/hover, Close normal/hover.
    void build_header(QWidget *owner, quint32 header_colour, quint32 second_colour, QWidget *parent, int min_normal,
                      int min_hover, int max_normal, int max_hover, int close_normal, int close_hover, int ppi);
    ClickPanel *build_content_panel();
    void build_resize_grip(QWidget *panel);

    // Side menu. The container argument is not used: items always go into the item container.
    ClickPanel *add_menu_item(QWidget *container, const QString &caption, const QString &description,
                              int normal_icon, int hover_icon);
    ClickPanel *add_menu_group(QWidget *container, const QString &caption, const QString &description,
                               int normal_icon, int hover_icon, int subitem_count);
    ClickPanel *add_menu_subitem(ClickPanel *popup, const QString &caption, const QString &description,
                                 int position);
    void select_menu_item(int item_index, int subitem_index);
    void select_menu_item_ex(int item_index, int subitem_index, const QString &page_name);
    void reset_menu_items(int mode);
    void repaint_menu_items() { reset_menu_items(0); }
    void close_open_group();
    void open_menu_group(ClickPanel *item, int target_height);
    void collapse_menu(bool immediately);
    // A click on a group item, its icon or its arrow.
    void group_toggle(ClickPanel *sender);
    // Header double click and the Maximize button.
    void toggle_maximise(QObject *sender);

    ClickPanel *get_menu_column() const { return menu_column_; }
    ClickPanel *get_left_panel() const { return left_panel_; }
    ClickPanel *get_header_panel() const { return header_; }
    ClickPanel *get_header_panel_2() const { return header_; }
    ClickPanel *get_header_status_panel() const { return status_area_; }
    ClickPanel *get_button_area() const { return button_area_; }
    QColor get_menu_colour() const { return menu_colour_; }
    QColor get_hover_colour() const { return highlight_colour_; }
    int get_open_group_index() const { return open_group_index_; }
    ClickPanel *get_last_menu_item() const { return last_menu_item_; }
    ClickPanel *get_last_subitem() const { return last_subitem_; }
    ClickPanel *get_last_popup_panel() const { return last_popup_panel_; }
    ClickPanel *get_last_group_arrow() const { return last_group_arrow_; }
    static QString os_name() { return "Linux Kernel "; }

    // Selection state, for the openers and the tests.
    int selected_item_index() const { return selected_item_; }
    int selected_subitem_index() const { return selected_subitem_; }
    QString selected_page_name() const { return selected_page_; }
    bool group_open() const { return group_open_; }
    bool small_screen() const { return small_screen_; }
    bool maximised() const { return maximised_; }
    QString icon_folder() const { return icon_folder_; }
    // The item panels in the order they were made.
    const QList<ClickPanel *> &items() const { return items_; }
    ClickPanel *selection_bar() const { return selection_bar_; }
    ClickPanel *upper_line() const { return upper_line_; }
    ClickPanel *lower_line() const { return lower_line_; }

    // The two lines an entry draws of itself: its caption and its description, each
    // with the room, font and text it is drawn in.
    struct EntryLine {
        QRect room;
        QFont font;
        QString text;
    };
    QList<EntryLine> entry_lines(ClickPanel *p) const;

    // The pointer entering and leaving an entry; leaving also repaints it in its normal look.
    void item_enter(ClickPanel *sender);
    void item_leave(ClickPanel *sender);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    ClickPanel *item_of(ClickPanel *control) const;
    ClickPanel *popup_of(ClickPanel *item) const;
    bool is_subitem(ClickPanel *p) const;
    int row_top(ClickPanel *p) const;
    void set_item_height(ClickPanel *item, int h);
    void stack_items();
    void draw_entry(ClickPanel *p, QPainter &painter, bool hover);
    void hide_marks();
    void raise_marks();
    void restore_size();

    ClickPanel *selection_bar_ = nullptr, *upper_line_ = nullptr, *lower_line_ = nullptr, *left_bar_ = nullptr;
    ClickPanel *menu_column_ = nullptr;
    ClickPanel *last_popup_panel_ = nullptr, *last_menu_item_ = nullptr, *last_subitem_ = nullptr,
               *last_group_arrow_ = nullptr;
    ClickPanel *item_container_ = nullptr;
    QScrollArea *item_scroll_ = nullptr;
    int item_counter_ = 0;
    bool dragging_ = false;
    QPoint drag_start_;
    int subitem_counter_ = 500;
    bool auto_collapse_ = false;
    bool group_open_ = false;
    int idx_max_hover_ = 0, idx_max_normal_ = 0, idx_min_hover_ = 0, idx_min_normal_ = 0, idx_close_hover_ = 0,
        idx_close_normal_ = 0;
    std::array<int, max_items + 1> hover_icon_{}, normal_icon_{};
    QStringList descriptions_;
    ClickPanel *header_ = nullptr, *button_area_ = nullptr, *status_area_ = nullptr;
    ClickPanel *content_panel_ = nullptr, *left_panel_ = nullptr;
    QString icon_folder_;

    QColor menu_colour_, highlight_colour_, subitem_colour_, caption_colour_, highlighted_text_colour_,
        description_colour_, header_colour_;
    int ppi_ = 96;
    bool small_screen_ = false;
    QTimer *auto_collapse_timer_ = nullptr;
    int open_group_index_ = -1;
    int selected_item_ = -1;
    int selected_subitem_ = -1;
    QString selected_page_;
    bool maximised_ = false;
    bool resizing_ = false;
    bool opening_ = false, closing_ = false;
    int reset_mode_ = 0;
    QPointer<QWidget> main_window_;
    QPointer<QWidget> hovered_;
    QVBoxLayout *main_layout_ = nullptr;
    QHBoxLayout *body_layout_ = nullptr;
    QList<ClickPanel *> items_;
};
