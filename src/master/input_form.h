// The common part of the master editors: a modal dialog that edits the current row of
// a list page's memory table through `sumber_data` (already in insert or edit state),
// binds its data controls to it when shown, checks a new row's key against the
// server, posts the row and closes; closing with the row still in insert or edit
// state cancels it. "SIMPAN [F8]" saves, "KELUAR [ESC]" closes, Escape in a data
// control asks first.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class DataSource;
class MemTable;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class TandaSimpan;

// Runs a key check (a statement that finds the rows holding the key); shows message
// and answers false when a row was found or the check itself failed.
bool kunci_belum_ada(const QString &statement, const QString &message);

class TInputForm : public QDialog {
    Q_OBJECT
public:
    DataSource *sumber_data = nullptr;  // set by the opener before showing

    QPushButton *bsimpan = nullptr;  // "SIMPAN [F8]"
    QPushButton *Button4 = nullptr;  // "KELUAR [ESC]"

    // Runs the save: checks, post, close. False when the form stays open.
    bool simpan();

    // Closing ends the row's insert or edit state.
    void done(int r) override;

protected:
    // judul: the X of "Input Data X" / "Edit Data X". saring: the characters
    // " ' / \ cannot be typed into the data controls.
    TInputForm(QWidget *parent, const QString &judul, bool saring);

    // Lays the form out: its body (a new form layout when none is given) above the
    // button row. Returns the body's form layout.
    QFormLayout *susun(QWidget *body = nullptr);
    // A second column of fields beside the first that susun() made, for an editor
    // too tall for a small screen in one column.
    QFormLayout *kolom_kanan();

    // The memory table behind sumber_data (null when there is none).
    MemTable *tabel() const;
    bool sedang_edit() const;  // the row is being edited, not added
    // The save mark of the row's table.
    TandaSimpan &tanda_simpan();

    // Data controls, bound to sumber_data when the form is shown. Each is added with
    // its caption to the layout and gets the form's keys.
    QLineEdit *tambah_edit(QFormLayout *layout, const QString &name, const QString &caption,
                           const QString &field);
    QCheckBox *tambah_cek(QFormLayout *layout, const QString &name, const QString &caption,
                          const QString &field);
    // A lookup: the list source's key_field goes into the field, list_field is shown.
    QComboBox *tambah_lookup(QFormLayout *layout, const QString &name, const QString &caption,
                             const QString &field, DataSource *list, const QString &key_field,
                             const QString &list_field);
    // A drop-down of fixed items that also takes typed text.
    QComboBox *tambah_pilihan(QFormLayout *layout, const QString &name, const QString &caption,
                              const QString &field, const QStringList &items);
    // A date that is not bound: shown from the row at show, written back at save
    // only when the user changed it.
    QDateEdit *tambah_tanggal(QFormLayout *layout, const QString &name, const QString &caption,
                              const QString &field);
    // A small button on the right of a control already in the layout.
    QPushButton *tombol_samping(QFormLayout *layout, QWidget *control, const QString &name,
                                const QString &text);
    // Gives a control of the form's own the keys of the data controls.
    void pasang_kunci(QWidget *control);

    // A key check of a new row: the statement counts the rows found; any row found
    // shows the message and stops the save.
    struct CekDuplikat {
        QString statement;
        QString message;
    };
    virtual QList<CekDuplikat> cek_duplikat() { return {}; }
    // After the key checks, before the post; false stops the save (form stays open).
    virtual bool sebelum_post() { return true; }
    // After a successful post, before the form closes.
    virtual void sesudah_post() {}
    // Extra work when shown, after the controls are bound and the caption set.
    virtual void FormShow() {}

    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The Escape question; true when the user answered Yes.
    bool tanya_batal();
    // A Yes/No question in the standard message box.
    bool tanya(const QString &text);
    // An error in the standard message box.
    static void pesan_error(const QString &text);
    // A lookup list of the form: the data module's table, loaded when the form is
    // shown from the file of that result name last fetched (with a page's rows, or
    // again by an editor).
    void pakai_lookup(MemTable *table, const QString &result_name);
    // Loads a lookup table from the file last noted for the result name; none, or one
    // that cannot be read, leaves the table as it was.
    void muat_lookup(MemTable *table, const QString &result_name);
    // Loads a lookup table from the result of the list just fetched again, which the
    // next editors that list it offer too.
    void muat_lookup_baru(MemTable *table, const QString &result_name);

    // Adds a value to a lookup table from an input box, inserting it on the server
    // when the list does not hold it yet, and chooses it for the row's field.
    // dengan_nama: the table has a name column, which takes the value too.
    void tambah_nilai_lookup(const QString &prompt, const QString &table_name, bool dengan_nama,
                             MemTable *list, const QString &field);

private:
    QHBoxLayout *kolom_ = nullptr;
    struct Ikatan {
        QWidget *control;
        std::function<void()> bind;
    };
    struct Tanggal {
        QDateEdit *edit;
        QString field;
        bool changed = false;
    };
    void bind_all();
    void tulis_tanggal();

    QString judul_;
    bool saring_;
    bool bound_ = false;
    QList<Ikatan> ikatan_;
    QList<Tanggal> tanggal_;
    QList<std::pair<MemTable *, QString>> lookup_;
};
