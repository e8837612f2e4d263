// A main window with its hooks, logged in as MASTER on the connection page against a
// test database that holds a leap year (2024) of generated documents. The report
// entries are clicked in the side menu as the user clicks them; messages, message
// boxes and dialogs are answered and recorded.
#pragma once

#include "app/click_panel.h"
#include "app/panel_win10.h"
#include "app/u_setting_koneksi.h"
#include "app/u_utama.h"
#include "app/vdialog.h"
#include "base/program_state.h"
#include "support/offscreen.h"
#include "support/test_database.h"
#include "support/year_of_documents.h"
#include "wiring.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class ReportFixture : public WidgetTest {
public:
    static void SetUpTestSuite() {
        suite_db = std::make_unique<TestDatabase>();
        buat_dokumen_setahun(suite_db->db(), 2024, 10);
    }
    static void TearDownTestSuite() { suite_db.reset(); }
    static Db &db() { return suite_db->db(); }

    void SetUp() override {
        const DbParams server = test_server_params();
        qputenv("POS_MYSQL_HOST", server.host.toUtf8());
        qputenv("POS_MYSQL_PORT", QByteArray::number(server.port));
        qputenv("POS_MYSQL_USER", "root");
        qputenv("POS_MYSQL_PASSWORD", "");
        qputenv("POS_MYSQL_DATABASE", suite_db->name().toUtf8());
        QFile f(QDir::home().filePath("modeserveruser.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("user");
        f.close();
        answerer.setInterval(20);
        QObject::connect(&answerer, &QTimer::timeout, [this] { answer(); });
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
        link_aktif = false;
    }

    // The program as main() makes it, logged in on the connection page.
    Tf_utama &start() {
        w = std::make_unique<Tf_utama>();
        f_utama = w.get();
        pasang_hook(*w);
        w->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->setting_koneksi && w->setting_koneksi->built(); }, 5000));
        TSettingKoneksi &page = *w->setting_koneksi;
        for (auto *b : page.radioGroupPilihKoneksi->findChildren<QRadioButton *>())
            if (b->text() == "Localhost   ") click(b);
        type_into(page.localhost_user, "MASTER");
        type_into(page.localhost_password, "");
        click(page.buttonkoneklocal);
        EXPECT_TRUE(QTest::qWaitFor([] { return bool(sudah_login); }, 10000)) << messages.join("\n").toStdString();
        messages.clear();
        return *w;
    }

    static void click(QWidget *target, QPoint at = {}) {
        if (at.isNull()) at = target->rect().center();
        QTest::mouseMove(target, at);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }
    static void type_into(QLineEdit *edit, const QString &text) {
        click(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Clicks the side-menu entry of a report page, its group first.
    QWidget *open_report(const QString &page_id) {
        const QList<Tf_utama::MenuEntry> &entries = w->menu_entries();
        ClickPanel *entry = nullptr;
        for (const Tf_utama::MenuEntry &e : entries)
            if (e.page == page_id) entry = e.panel;
        if (!entry) return nullptr;
        auto *group = qobject_cast<ClickPanel *>(entry->parentWidget()->parentWidget());
        menu_samping->close_open_group();
        click(group, QPoint(150, 24));
        click(entry, QPoint(150, 24));
        QWidget *page = nullptr;
        w->panel_sudah_ada(page_id, page);
        return page;
    }

    template <class T>
    static T *on_page(QWidget *page, const QString &prefix) {
        return page ? page->findChild<T *>(prefix + page->objectName()) : nullptr;
    }

    // Answers what the program asks: the message panel and message boxes with their
    // confirming button; other dialogs through `on_dialog`, or by closing them.
    void answer() {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            messages << box->text();
            box->accept();
            return;
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialogs << dialog->metaObject()->className();
            if (on_dialog)
                on_dialog(dialog);
            else
                dialog->reject();
            return;
        }
        if (!w || !w->VDialog1->shown()) return;
        ClickPanel *panel = w->VDialog1->current_panel();
        if (auto *text = panel->findChild<QPlainTextEdit *>("isi_pesan")) messages << text->toPlainText();
        QTest::mouseClick(panel->findChild<QPushButton *>("tombol_ya"), Qt::LeftButton);
    }

    static inline std::unique_ptr<TestDatabase> suite_db;
    std::unique_ptr<Tf_utama> w;
    QTimer answerer;
    QStringList messages;
    QStringList dialogs;
    std::function<void(QDialog *)> on_dialog;
};
