// The customer or branch picker of the sales form and the payment dialogs. The opener
// sets `jenis_tabel` ("pelanggan" or "cabang"), may fill the list itself (muat_hasil
// with a result name of the last request), shows it modally and reads the `pilih_*`
// fields; an empty `pilih_kode` means nothing was chosen.
#pragma once

#include "base/money.h"
#include "master/view_picker.h"

class QComboBox;
class QLineEdit;

class Tf_viewpelanggan : public TViewPicker {
    Q_OBJECT
public:
    explicit Tf_viewpelanggan(QWidget *parent = nullptr);

    // In.
    QString jenis_tabel = "pelanggan";
    bool cari_nama_kota = true;
    bool cari_nama_sales = true;

    // Out (besides pilih_kode).
    QString pilih_nama, pilih_alamat, pilih_nonpwp;
    bool pilih_kena_pajak = false;
    QString pilih_sales, pilih_nama_sales, pilih_kdgrouphrg, pilih_telp, pilih_kota, pilih_blokir_piutang_hari,
        pilih_diskn_penjualan, pilih_nama_toko;
    Money pilih_saldo_piutang;

    QLineEdit *ecari = nullptr;
    QComboBox *epilihan = nullptr;  // the column searched: "kode", "nama" or "telp"

    // Fills the list from a result file of the last request; false when it cannot be read.
    bool muat_daftar(const QString &result_name) { return muat_hasil(result_name); }

    // The tables the picker may show.
    static bool tabel_dikenal(const QString &jenis);

protected:
    void showEvent(QShowEvent *e) override;
    void ambil_baris(int row) override;
    QWidget *kotak_cari() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cari();
    // Picks the customer (or branch) whose code a scan typed into the search: from the
    // list, or read by its code; false when there is none.
    bool pilih_kode_dipindai(const QString &kode);
    bool shown_ = false;
};
