// The item picker: searches items by code or name (or by note), hands the chosen
// item's main columns back in its pilih_ fields, and creates a new item with F3 in
// the item editor, on a row of its own so that an editor it was opened from keeps
// its row untouched.
#pragma once

#include "base/money.h"

#include <QDateTime>
#include <QDialog>
#include <QString>

class MemTable;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

class Tf_view_barang : public QDialog {
    Q_OBJECT
public:
    explicit Tf_view_barang(QWidget *parent = nullptr);

    // The chosen row; pilih_kode is empty when nothing was chosen.
    struct Hasil {
        QString pilih_kode, pilih_nama, pilih_satuan, pilih_satuanbeli;
        bool pilih_sn = false, pilih_tr_saldo = false, pilih_nol_price = false;
        QString pilih_jenis;
        bool pilih_nol_price_diskon = false;
        Money pilih_harga_toko, pilih_margin_toko, pilih_harga_partai, pilih_margin_partai, pilih_harga_cabang,
            pilih_margin_cabang, pilih_harga_lain, pilih_margin_lain;
        QString pilih_diskon_toko, pilih_diskon_partai, pilih_diskon_cabang, pilih_tipe_disc_member;
        Money pilih_jum_diskon_member, pilih_isi2, pilih_hpp, pilih_diskon;
        QString pilih_point_m, pilih_point;
        bool pilih_elektrik = false, pilih_paket = false, pilih_sudah_ppn = false;
        QString pilih_diskon_beli;
        QDateTime pilih_expired;
        QString pilih_komisi_spg, pilih_jum_komisi_sales, pilih_gambar, pilih_keterangan_foto, pilih_merk,
            pilih_kategori, pilih_stok_by_ukuran_warna;
    };
    const Hasil &hasil() const { return hasil_; }

    QLineEdit *ecari = nullptr;
    QComboBox *epilihan = nullptr;
    QTableView *DBGrid2 = nullptr;
    QLabel *label_baru = nullptr;  // "BARU [F3]"
    MemTable *query1 = nullptr;

    // Enter in the search edit.
    void cari();
    // Enter or a double click in the list.
    void pilih();
    // F3: a new item in the item editor.
    void barang_baru();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Hasil hasil_;
    QString cari_terakhir_;
};

// The columns the picker fetches: every item column up to the size/colour flag.
const QString &kolom_barang_cari();
