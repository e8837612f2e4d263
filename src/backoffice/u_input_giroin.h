// The incoming giro editor: one customer's giro or cheque over the current row of the
// data module's `TGiroIN`, which its opener has put into insert or edit state, with
// the list of invoices the giro pays. The save writes the giro and its invoice list in
// one request; a giro saved as cleared also records the receivable payment it makes.
#pragma once

#include "base/money.h"
#include "data/simpan_dokumen.h"

#include <QDate>
#include <QDialog>
#include <array>

class DataSource;
class MemTable;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class Tf_input_giroin : public QDialog {
    Q_OBJECT
public:
    explicit Tf_input_giroin(QWidget *parent = nullptr);

    // An invoice handed over by the opener.
    bool isi_dari_faktur = false;
    QString faktur_kode;
    QDate faktur_tanggal;
    QString faktur_jumlah;
    QString faktur_bayar;
    // Clearing mode: the giro is shown read-only and cleared with "OK CAIRKAN".
    bool mode_pencairan = false;
    // True after a save.
    bool giro_tersimpan = false;

    // One invoice paid by the giro; entry 0 is unused.
    struct Faktur {
        QString kode, tanggal, jumlah, bayar, retur;
    };
    std::array<Faktur, 201> daftar;

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *ekode, *DBEdit7, *DBEdit8, *DBEdit9, *DBEdit10, *DBEdit11, *ejumlah;
    QComboBox *enama_bank, *DBComboBox2, *ekode_kas;
    QCheckBox *DBCheckBox1;
    QDateEdit *DateEdit1, *DateEdit2;
    QPushButton *Button1, *Button2, *bsimpan, *suiButton1, *bcair;
    QLabel *Panel2;

    void Button1Click();  // the customer picker
    void Button2Click();
    void bsimpanClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;

private:
    void FormShow();
    MemTable *giro() const;
    Money jumlah_giro() const;
    void cari_pelanggan();
    void DBEdit2Change();
    void ejumlahChange();
    bool simpan_sebelumnya_terjawab(bool pencairan);
    bool periksa(bool pencairan);
    void simpan(bool pencairan);
    void salah(const QString &text, QWidget *focus);

    TandaSimpan tanda_simpan_;
    bool pencairan_ = false;  // what the last try saved: the giro or its clearing
    bool closing_ = false;
    DataSource *sumber_ = nullptr;
    bool shown_once_ = false;
};

// Opens a new giro for the customer (may be empty).
void buka_giro_masuk(const QString &pelanggan, const QString &nama, const QString &alamat, QWidget *parent);
// Opens the customer's oldest uncleared giro for clearing; false when there is none.
bool buka_pencairan_giro(const QString &pelanggan, QWidget *parent);
