// The user level editor: a modal form over the current row of the data module's
// `tlevel`, which its opener has put into insert or edit state. It shows the level's
// code and name and a grid of its rights; saving posts the whole row, so the columns
// not shown are written back as they were loaded (for a new level, as it starts).
#pragma once

#include <QDialog>

class DataSource;
class MemTable;
class QCheckBox;
class QLineEdit;
class QPushButton;

class Tf_input_level : public QDialog {
    Q_OBJECT
public:
    explicit Tf_input_level(QWidget *parent = nullptr);

    // The data source over `tlevel` whose current row is edited; set by the opener.
    DataSource *sumber_data = nullptr;

    QLineEdit *DBEdit1 = nullptr;  // kode
    QLineEdit *DBEdit2 = nullptr;  // nama
    QPushButton *bsimpan = nullptr;
    QPushButton *Button4 = nullptr;

    // The check box bound to a right column (named after the column).
    QCheckBox *kotak(const QString &column) const;

    void bsimpanClick();
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void FormShow();
    void isi_kolom_tersembunyi();
    MemTable *tabel() const;
    bool shown_once_ = false;
};

// Makes the editor on the page's data source and shows it modally.
void buka_input_level(DataSource *sumber_data, QWidget *parent);
