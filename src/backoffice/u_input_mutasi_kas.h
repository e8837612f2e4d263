// The cash transfer editor: a modal form over the current row of the data module's
// `tmutasikas`, which its opener has put into insert (new transfer) or edit state. A
// new transfer holds a reserved code from showing until it is saved or the form
// closes; saving posts the row, and the data module sends the transfer with both
// balance moves as one request.
#pragma once

#include "backoffice/editor_dokumen.h"

class QComboBox;
class QLineEdit;

class Tf_input_mutasi_kas : public EditorDokumen {
    Q_OBJECT
public:
    explicit Tf_input_mutasi_kas(QWidget *parent = nullptr);

    QComboBox *DBLookupComboBox1 = nullptr;  // kredit: the account the money leaves
    QComboBox *DBLookupComboBox2 = nullptr;  // debet: the account the money goes to
    QLineEdit *DBEdit2 = nullptr;  // keterangan
    QLineEdit *DBEdit3 = nullptr;  // rupiah

private:
    void FormShow() override;
};

// Makes the editor on the page's data source and shows it modally.
void buka_input_mutasi_kas(DataSource *sumber_data, QWidget *parent);
