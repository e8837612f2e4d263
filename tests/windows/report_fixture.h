// The logged-in program against a test database that holds a leap year (2024) of
// generated documents; report pages are opened from the side menu as the user opens
// them. Besides the messages, dialogs the program opens are recorded and answered
// through `on_dialog` (closed when it is unset).
#pragma once

#include "support/logged_in_window.h"
#include "support/year_of_documents.h"

#include <QDialog>
#include <functional>

class ReportFixture : public LoggedInWindow {
public:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        buat_dokumen_setahun(db(), 2024, 10);
    }

    void SetUp() override {
        LoggedInWindow::SetUp();
        answerer.disconnect();
        QObject::connect(&answerer, &QTimer::timeout, [this] { answer(); });
    }

    Tf_utama &start() { return start_as("MASTER"); }

    // Clicks the side-menu entry of a report page; the page, or null.
    QWidget *open_report(const QString &page_id) {
        click_menu(page_id);
        return page(page_id);
    }

    template <class T>
    static T *on_page(QWidget *page, const QString &prefix) {
        return page ? page->findChild<T *>(prefix + page->objectName()) : nullptr;
    }

    void answer() {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || qobject_cast<QMessageBox *>(dialog)) return answer_pending();
        dialogs << dialog->metaObject()->className();
        if (on_dialog)
            on_dialog(dialog);
        else
            dialog->reject();
    }

    QStringList dialogs;
    std::function<void(QDialog *)> on_dialog;
};
