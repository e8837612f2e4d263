// Shared fixture of the master-data screen tests: the request engine over the real
// test database (executor in-process), the data module, a home folder of its own,
// and a way to answer the modal boxes a form opens.
#pragma once

#include "base/memtable.h"
#include "data/request_test_screen.h"
#include "link/print_qstring.h"
#include "data/u_dm.h"
#include "support/offscreen.h"
#include "support/test_database.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// Runs act on the next modal dialog (other than skip) that becomes active while the
// event loop runs.
inline void on_next_modal(std::function<void(QWidget *)> act, QWidget *skip = nullptr) {
    auto *t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, act, skip] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w != skip && (qobject_cast<QMessageBox *>(w) || qobject_cast<QInputDialog *>(w))) {
            t->stop();
            t->deleteLater();
            act(w);
        }
    });
    t->start();
}

// Runs act on the next modal form of class Form once it is the active window; ran
// tells whether it did.
template <class Form>
void on_next_form(std::function<void(Form &)> act, bool *ran = nullptr) {
    auto *t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, act, ran] {
        auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
        if (!form) return;
        t->stop();
        t->deleteLater();
        EXPECT_TRUE(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }, 60000));
        if (ran) *ran = true;
        act(*form);
    });
    t->start();
}

// Answers the next question box with Yes or No and records its text into said.
inline void answer_next_question(bool yes, QString *said = nullptr) {
    on_next_modal([yes, said](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) return;
        if (said) *said = box->text();
        QAbstractButton *b = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
        if (b) QTest::mouseClick(b, Qt::LeftButton);
        else box->reject();
    });
}

// Types text into the next input box and presses Enter.
inline void answer_next_input(const QString &text, QString *prompt = nullptr, QString *title = nullptr) {
    on_next_modal([text, prompt, title](QWidget *w) {
        auto *box = qobject_cast<QInputDialog *>(w);
        if (!box) return;
        if (prompt) *prompt = box->labelText();
        if (title) *title = box->windowTitle();
        auto *edit = box->findChild<QLineEdit *>();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

// Shows a top-level form and waits until it is the active window, as a form the
// user opened is.
inline void show_active(QWidget *form) {
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }, 60000));
}

class MasterSuite : public DbSuite {
protected:
    void SetUp() override {
        screen = std::make_unique<TestScreen>(&db());
        module = std::make_unique<Tdm>();
        dm = module.get();
        // The main window settles first, so the forms opened above it keep the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen->main_window()));
    }
    void TearDown() override {
        module.reset();
        screen.reset();
    }
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
    // Loads a memory table of the data module as its list page does: the page's
    // statement through the request engine, then the result file.
    MemTable *load_page_table(const QString &table, const QString &statement, const QString &names) {
        MemTable *t = dm->table(table);
        EXPECT_TRUE(run_request(statement, names, "0", "50", 30, false, true, screen->main_window(), "", false));
        t->close();
        t->set_file_name(result_folder + names.section(QRegularExpression("[~;]"), 0, 0));
        EXPECT_TRUE(t->open()) << t->last_error().toStdString();
        return t;
    }
    // Messages the request engine or a form showed through the main window.
    QStringList shown_texts() const {
        QStringList out;
        for (const Shown &s : screen->shown) out << s.text;
        return out;
    }

    TempHome home;
    std::unique_ptr<TestScreen> screen;
    std::unique_ptr<Tdm> module;
};

// An editor form opened on a data-module table as a list page opens it: the page's
// rows loaded, the current row put into insert (or edit) state, the form shown.
template <class Editor>
class EditorSuite : public MasterSuite {
protected:
    void TearDown() override {
        delete form.data();
        MasterSuite::TearDown();
    }
    // row < 0: a new row; otherwise the row whose field key holds value is edited.
    Editor &open(const QString &table, const QString &statement, const QString &names,
                 const QString &key = QString(), const QString &value = QString()) {
        MemTable *t = load_page_table(table, statement, names);
        source = new DataSource(module.get());
        source->set_dataset(t);
        catat_lookup(names);  // as the page notes the lists it brought
        if (key.isEmpty()) {
            t->insert_row();
        } else {
            const int f = t->field_index(key);
            for (int r = 0; r < t->row_count(); ++r)
                if (t->text(r, f) == value) t->set_current_row(r);
            EXPECT_EQ(t->field_text(key), value);
            t->edit();
        }
        form = new Editor(screen->main_window());
        form->sumber_data = source;
        show_active(form.data());
        return *form;
    }
    MemTable *table() const { return source->dataset(); }
    // Clears an edit and types into it as the user does.
    static void type(QLineEdit *edit, const QString &text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void save_with_f8(QWidget *in) { QTest::keyClick(in, Qt::Key_F8); }

    QPointer<Editor> form;
    DataSource *source = nullptr;
};
