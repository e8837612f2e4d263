// The expense editor: a modal form over the current row of the data module's
// `tpengeluaran`, which its opener has put into insert (new expense) or edit state. A
// new expense holds a reserved code from showing until it is saved or the form
// closes; saving posts the row, and the data module sends the expense with its cash
// balance move as one request. Groups can be picked, created by name, or deleted in
// the group list.
#pragma once

#include "backoffice/editor_dokumen.h"

class MemTable;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class Tf_input_pengeluaran : public EditorDokumen {
    Q_OBJECT
public:
    explicit Tf_input_pengeluaran(QWidget *parent = nullptr);

    QComboBox *DBLookupComboBox1 = nullptr;  // kd_biaya, showing the group name
    QPushButton *Button1 = nullptr;          // the group list
    QToolButton *SpeedButton6 = nullptr;     // a new group
    QLineEdit *DBEdit2 = nullptr;            // keterangan
    QComboBox *ekode_kas = nullptr;          // kode_kas
    QLineEdit *DBEdit3 = nullptr;            // jumlah

    MemTable *tbiaya = nullptr;  // the groups offered by the lookup box
    DataSource *dsbiaya = nullptr;

    void SpeedButton6Click();
    void Button1Click();

private:
    void FormShow() override;
    void DBLookupComboBox1Change();
    void muat_biaya();
    QString file_biaya_;  // the result file of the last group request
};

// Makes the editor on the page's data source and shows it modally.
void buka_input_pengeluaran(DataSource *sumber_data, QWidget *parent);
