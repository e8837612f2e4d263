// The expense-group list: the groups of the editor's last group request, where a
// group can be deleted; the data module removes a deleted group on the server.
#pragma once

#include <QDialog>

class QPushButton;
class QTableView;

class Tf_data_biaya : public QDialog {
    Q_OBJECT
public:
    // file: the result file holding the groups to list.
    explicit Tf_data_biaya(const QString &file, QWidget *parent = nullptr);

    QTableView *DBGrid1 = nullptr;
    QPushButton *Button1 = nullptr;  // Hapus
    QPushButton *Button2 = nullptr;  // Keluar

    void Button1Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString file_;
    bool shown_once_ = false;
};
