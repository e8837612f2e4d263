// Picker of a field name for the column editor.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class Tf_list_available_kolom : public QDialog {
    Q_OBJECT
public:
    explicit Tf_list_available_kolom(QWidget *parent = nullptr);

    QListWidget *ListBox1;
    QString kolom_dipilih;  // empty when nothing was picked

protected:
    void showEvent(QShowEvent *e) override;

private:
    void pilih();
};
