// The common part of the back-office document editors (expense, cash transfer): a
// modal form over the current row of its page's memory table, which the opener has
// put into insert or edit state. A new document holds a code reserved by a command
// word from showing until it is saved or the form closes; saving writes the date and
// posts the row (the save button or F8); any unsaved close gives the code back and
// cancels the row.
#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class DataSource;
class MemTable;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class EditorDokumen : public QDialog {
public:
    // The data source whose current row is edited; set by the opener.
    DataSource *sumber_data = nullptr;

    QLineEdit *DBEdit1 = nullptr;  // kode
    QDateEdit *DateEdit1 = nullptr;
    QPushButton *bsimpan = nullptr;
    QPushButton *Button4 = nullptr;

    void bsimpanClick();
    void done(int r) override;

protected:
    // kata_kode_baru: the command word that reserves a new code.
    EditorDokumen(QWidget *parent, const QString &kata_kode_baru);
    MemTable *tabel() const;
    // Once, when first shown: reserves the code of a new row (else takes the row's
    // date), binds the code, then lets the editor bind the rest.
    void showEvent(QShowEvent *e) override;
    virtual void FormShow() = 0;
    void keyPressEvent(QKeyEvent *e) override;
    // A cash account list bound to field: the document moves cash through it, so a
    // save without a listed account there is refused naming the list.
    void akun_kas_wajib(QComboBox *box, const QString &field);

private:
    bool akun_kas_terpilih();

    QList<QPair<QComboBox *, QString>> akun_kas_;
    bool shown_once_ = false;
    QString kata_kode_baru_;
    bool closing_ = false;
};

// Makes the editor on the page's data source and shows it modally.
template <class Editor>
void buka_editor_dokumen(DataSource *sumber_data, QWidget *parent) {
    Editor f(parent);
    f.sumber_data = sumber_data;
    f.exec();
}
