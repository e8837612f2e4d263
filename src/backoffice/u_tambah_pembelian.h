// The purchase form: a purchase of goods from a supplier with its header, item
// lines, totals, the save as one request and the purchase receipt.
#pragma once

#include "backoffice/pembelian_hitung.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class MemTable;
class TVCombo;

class Tf_tambah_pembelian : public QDialog {
    Q_OBJECT
public:
    explicit Tf_tambah_pembelian(QWidget *parent = nullptr);
    ~Tf_tambah_pembelian() override;

    QString kode_pembelian_edit;  // empty: a new purchase
    bool flag_kode_baru = false;  // the code in ekode was reserved by this form
    // The mark of the stored purchase when it was opened here: its save is refused
    // once another workstation changed or deleted it since.
    QString versi_pembelian_lama;
    bool status_receive = true;   // the goods are received

    // Header.
    QLineEdit *ekode, *ekodep, *ecttref, *ehari;
    QDateEdit *tglpo;
    QLabel *lnama, *lhari, *loperator;
    TVCombo *ekode_kas, *ebayar, *elokasistok;
    // Totals.
    QLineEdit *esubtotal, *epdiskon, *ejumdiskon, *eptax, *ejumtax, *egrandtotal;
    QLabel *Panel3, *Label6;
    // Lines: the grid and the overlay editor that follows its current cell.
    QTableWidget *s1;
    QLineEdit *Edit1;
    QDateEdit *DateTimePicker1;  // the editor of the EXPIRED cell
    QPushButton *bsatuan;
    // Options kept per workstation.
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;
    QComboBox *ComboBox1, *ComboBox2;
    QPushButton *Button1, *Button2;
    QPlainTextEdit *Memo4;  // receipt text of the last save
    QWidget *panelloadingsimpan;

    std::vector<BarisPembelian> baris;  // index = grid row; 0 unused
    QString mode_hitung;

    // The save (F8). True when the purchase was stored.
    bool simpan_transaksi();
    // Item lookup of the current row by the text of the overlay editor.
    bool cariberdasarkankodebarcode(const QString &teks = {});
    void pindah_baris();
    // Both keep what the screen shows and return false when a figure would leave the
    // range of Money.
    bool kalukasikan(int row);
    bool Jumlah();
    void clear_form();
    void kosongkan_baris(int row);
    void bersihkanform();
    void kode_baru_transaksi();
    const TotalPembelian &total() const { return total_; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Writes the options, releases an unused reserved code and closes; whether it went.
    bool tutup();
    void baca_opsi();
    void tulis_opsi();
    void tempatkan_editor();
    // Column widths from the grid's width, on every resize of the grid.
    void s1Resize();
    // The width a figure column's widest cell needs among rows dari to sampai (all rows
    // by default; 0 for other columns).
    int perlu_isi_kolom(int kolom, int dari = 1, int sampai = -1) const;
    void Edit1Change(const QString &text);
    void DateTimePicker1Change(const QDate &date);
    bool tombol_form(int key);
    void supplier_enter();
    void bsatuanClick();
    void edit_barang();
    void isi_baris(int row, const struct MemTableData &t, int rec);
    // The size and colour of an item kept by them, picked as the till picks a line's;
    // false when none was chosen.
    bool pilih_ukuran_warna(BarisPembelian &b);
    // The item search panel of a code that found no item or several.
    void buka_panel_pilih();
    void tutup_panel_pilih(bool isi);
    void tampilkan_baris(int row, int kecuali_kolom = -1);
    void cetak_nota(const QStringList &nota);
    bool muat_pembelian(const QString &kode);
    void set_teks(QLineEdit *e, const QString &t);
    void pesan(const QString &text, bool error);
    HeaderPembelian header() const;

    QString nama_toko_, alamat_toko_, kota_toko_, kas_default_;
    QString nama_supplier_, alamat_supplier_;
    int kosong_atas_ = 0, kosong_bawah_ = 3;
    TotalPembelian total_;
    QPointer<QFrame> panel_pilih_barang;  // the item search panel while it is open
    MemTable *tabel_cari_barang = nullptr;
    int baris_cari_ = 0;                   // the line whose code opened the panel
    bool tertutup_ = false;
    bool menaruh_tanggal_ = false;  // the expiry editor is being given its cell's date
    bool sudah_tampil_ = false;
};

// Opens the purchase form modally over the main window's work area.
void buka_tambah_pembelian(QWidget *utama, int tinggi_header, const QString &kode_pembelian_edit,
                           bool barang_diterima);
