// A main window with every hook wired, logged in on the connection page against a
// fresh test database, driven as the operator drives it: side-menu clicks, keys and
// the message panel's buttons. Messages of the message panel and of message boxes
// are answered by a timer and kept in `messages`.
#pragma once

#include "app/click_panel.h"
#include "app/page_grid.h"
#include "app/panel_win10.h"
#include "app/u_setting_koneksi.h"
#include "app/u_utama.h"
#include "app/vdialog.h"
#include "base/program_state.h"
#include "data/u_dm.h"
#include "support/message_answerer.h"
#include "support/offscreen.h"
#include "support/pointer_click.h"
#include "support/query_rows.h"
#include "support/local_login.h"
#include "support/test_database.h"
#include "wiring.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

class LoggedInWindow : public WidgetTest {
public:
    static void SetUpTestSuite() { db_ = std::make_unique<TestDatabase>(); }
    static void TearDownTestSuite() { db_.reset(); }
    static TestDatabase &tdb() { return *db_; }
    static Db &db() { return db_->db(); }

    void SetUp() override {
        use_test_database(tdb().name());
        // Only a "user" workstation shows the side menu.
        QFile mode(QDir::home().filePath("modeserveruser.txt"));
        if (mode.open(QIODevice::WriteOnly)) mode.write("user");
        mode.close();
        answerer.setInterval(20);
        QObject::connect(&answerer, &QTimer::timeout, [this] { answer_pending(); });
        answerer.start();
    }
    void TearDown() override {
        answerer.stop();
        w.reset();
        f_utama = nullptr;
        for (const char *v : {"POS_MYSQL_HOST", "POS_MYSQL_PORT", "POS_MYSQL_USER", "POS_MYSQL_PASSWORD",
                              "POS_MYSQL_DATABASE"})
            qunsetenv(v);
        sudah_login = false;
        format_tanggal_tersinkron = false;
        akses_transaksi_user_lain = false;
        link_aktif = false;
    }

    // Starts the program and logs in on the local connection.
    Tf_utama &start_as(const QString &user, const QString &password = {}) {
        // One main window at a time, and the login waited for is this one's.
        w.reset();
        sudah_login = false;
        w = std::make_unique<Tf_utama>();
        EXPECT_TRUE(log_in_locally(*w, user, password)) << "login as " << user.toStdString();
        messages.clear();
        return *w;
    }

    // Starts the program and logs in on the network connection, to the test server's address.
    Tf_utama &start_on_lan_as(const QString &user, const QString &password = {}) {
        w.reset();
        sudah_login = false;
        w = std::make_unique<Tf_utama>();
        EXPECT_TRUE(log_in_on_lan(*w, user, password)) << "login as " << user.toStdString();
        messages.clear();
        return *w;
    }

    // Starts the program as a new user (password: the name and "1") of a new level
    // that holds only the named rights.
    Tf_utama &start_with_only(const QString &user, const QString &level, const QStringList &rights) {
        level_with_only(db(), level, rights);
        exec("insert into karyawan (kode,nama,level,password) values (\"" + user + "\",\"" + user + "\",\"" + level +
             "\",md5(\"" + user + "1\"))");
        return start_as(user, user + "1");
    }
    // Hapus on a page, by a user whose level lacks the delete right: the screen refuses.
    void expect_delete_refused(const QString &user, const QString &page_id) {
        messages.clear();
        click(control<QWidget>("bhapus_", page_id));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
        EXPECT_EQ(messages.value(0), "User " + user + " tidak diizinkan utk akses\nHubungi admin toko agar diberikan akses");
    }

    static void click(QWidget *target) { click_centre(target); }
    static void type_into(QLineEdit *edit, const QString &text) { type_text(edit, text); }

    const Tf_utama::MenuEntry *menu_entry(const QString &page_id) const {
        for (const Tf_utama::MenuEntry &e : w->menu_entries())
            if (e.page == page_id) return &e;
        return nullptr;
    }
    // Clicks the side-menu entry of the page, opening its group first as a user does.
    void click_menu(const QString &page_id, bool image = false) {
        const Tf_utama::MenuEntry *e = menu_entry(page_id);
        ASSERT_NE(e, nullptr) << page_id.toStdString();
        if (e->panel->tag > 499) {
            auto *group = qobject_cast<ClickPanel *>(e->panel->parentWidget()->parentWidget());
            const int index = menu_samping->items().indexOf(group);
            if (menu_samping->get_open_group_index() != index || !menu_samping->group_open()) click(group);
        }
        click(image && e->image ? e->image : e->panel);
    }
    // Opens the page from the side menu; its control of that prefix once the page is there.
    template <class T>
    T *open_page_control(const QString &page_id, const QString &prefix) {
        click_menu(page_id);
        if (!QTest::qWaitFor([&] { return page(page_id) != nullptr; }, 60000)) return nullptr;
        return control<T>(prefix, page_id);
    }
    QWidget *page(const QString &page_id) const {
        QWidget *p = nullptr;
        return w->panel_sudah_ada(page_id, p) ? p : nullptr;
    }
    template <class T>
    T *control(const QString &prefix, const QString &page_id) const {
        QWidget *p = page(page_id);
        return p ? p->findChild<T *>(prefix + page_id) : nullptr;
    }
    bool said(const QString &text) const { return messages.contains(text); }
    // Clicks the row of the page's grid whose field holds value.
    void click_row(const QString &page_id, const QString &field, const QString &value) {
        auto *grid = control<PageGrid>("dbgrid_", page_id);
        MemTable *t = view_dataset(page_id);
        ASSERT_TRUE(grid && t) << page_id.toStdString();
        for (int r = 0; r < t->row_count(); ++r) {
            if (t->text(r, t->field_index(field)) != value) continue;
            const QModelIndex cell = grid->model()->index(r, 0);
            grid->scrollTo(cell);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            ASSERT_EQ(t->current_row(), r) << value.toStdString();
            return;
        }
        FAIL() << value.toStdString() << " is not listed on " << page_id.toStdString();
    }

    static void exec(const QString &sql) { ASSERT_TRUE(db().exec(sql)) << sql.toStdString(); }
    // The rows of a query, each as its cells joined by "|" ("NULL" for a null).
    static QStringList rows(const QString &sql) { return query_rows(db(), sql); }
    // Chooses the item of a list box shown as text, as a click in its list does.
    static void choose(QComboBox *box, const QString &text) {
        box->setFocus();
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // Opens a list box's list with a click, as a user does: the open list, or null.
    static QAbstractItemView *open_list(QComboBox *box) {
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView *list = box->view();
        return QTest::qWaitFor([list] { return list->isVisible(); }, 60000) ? list : nullptr;
    }
    // Opens the list and clicks the item shown as text.
    static void pick(QComboBox *box, const QString &text) {
        QAbstractItemView *list = open_list(box);
        ASSERT_NE(list, nullptr);
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        ASSERT_TRUE(click_list_entry(box, i));
        ASSERT_EQ(box->currentText(), text);
    }
    // Runs act on the modal form of class Form once it is shown and closes what act
    // left open; returns at once. A polling timer, so that requests made before the
    // form shows do not stall it. The poll lives as long as the watch returned: act and
    // seen point at the caller's locals, which no later dialog may reach once they are
    // gone, and a form never shown by then fails the test, named.
    class ShownWatch {
    public:
        ShownWatch(QTimer *poll, std::shared_ptr<bool> shown, const char *screen)
            : poll_(poll), shown_(std::move(shown)), screen_(screen) {}
        ShownWatch(ShownWatch &&) = default;
        ~ShownWatch() {
            if (!shown_) return;
            if (poll_) {
                poll_->stop();
                poll_->deleteLater();
            }
            if (!*shown_) ADD_FAILURE() << screen_ << " tidak pernah terbuka";
        }

    private:
        QPointer<QTimer> poll_;
        std::shared_ptr<bool> shown_;
        const char *screen_;
    };
    template <class Form>
    [[nodiscard]] static ShownWatch when_shown(std::function<void(Form &)> act, bool *seen) {
        auto *poll = new QTimer;
        poll->setInterval(10);
        auto shown = std::make_shared<bool>(false);
        QObject::connect(poll, &QTimer::timeout, [poll, act, seen, shown] {
            auto *f = qobject_cast<Form *>(QApplication::activeModalWidget());
            if (!f) return;
            poll->stop();
            poll->deleteLater();
            *seen = *shown = true;
            act(*f);
            if (f->isVisible()) f->close();
        });
        poll->start();
        return ShownWatch(poll, shown, Form::staticMetaObject.className());
    }
    // Clicks a button of a page and works the form it opens while that is shown.
    template <class Form>
    void with_form(const QString &button, const QString &page_id, std::function<void(Form &)> act) {
        bool seen = false;
        const ShownWatch watch = when_shown<Form>(act, &seen);
        click(control<QWidget>(button, page_id));
    }

    void answer_pending() { answer_pending_message(w.get(), messages, answer_no); }

    std::unique_ptr<Tf_utama> w;
    QTimer answerer;
    QStringList messages;
    bool answer_no = false;

private:
    static inline std::unique_ptr<TestDatabase> db_;
};
