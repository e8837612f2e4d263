// The date-range dialog: two dates, both today at first; OK hands them to the
// opener, which says whether the dialog may close (a period without rows keeps it
// open for other dates); Cancel closes it without asking anything.
#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <functional>

class QDateEdit;
class QPushButton;

class Tf_dialog_tanggal : public QDialog {
    Q_OBJECT
public:
    explicit Tf_dialog_tanggal(QWidget *parent = nullptr);

    QDateEdit *DateEdit1 = nullptr;  // "Tanggal Mulai"
    QDateEdit *DateEdit2 = nullptr;  // "Tanggal Akhir"
    QPushButton *Button1 = nullptr;  // "OK"
    QPushButton *Button2 = nullptr;  // "Cancel"
    // The page the dialog works for.
    QPointer<QWidget> panel_halaman;
    // Called by OK with the two dates; true closes the dialog.
    std::function<bool(const QDate &from, const QDate &to)> on_ok;

    void Button1Click();
    void Button2Click();
};
