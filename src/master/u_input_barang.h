// The item master editor: a modal form over the current row of the data module's
// `tbarang`, which its opener has put into insert (new item) or edit state. Its tabs
// hold the item's identity, units and stock, the four price lists with margins per
// unit, the customer- and supplier-group prices, the quantity-tier rules and the stock
// by size and colour. Saving posts the row; the data module sends it together with
// the item's group prices and tier rules as one request, so they are written
// together or not at all.
#pragma once

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DataSource;
class MemTable;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;
class QWidget;
class TVDialog;

class Tf_input_barang : public QDialog {
    Q_OBJECT
public:
    explicit Tf_input_barang(QWidget *parent = nullptr);
    ~Tf_input_barang() override;

    // The data source over `tbarang` whose current row is edited; set by the opener.
    DataSource *sumber_data = nullptr;

    // The edit that was entered last among the price and margin edits ("c111" at creation).
    static inline QString kode_edit_harga;

    bool golongan_terbuka = false;
    // Set once showing has loaded the lookups and bound the controls.
    bool siap = false;
    // Set by an edit of the group-price grids, or by a value typed or picked in the
    // tier grid (a rule-kind choice among them) or a tier row taken off; cleared by a save.
    bool harga_group_diubah = false;
    bool harga_group_supplier_diubah = false;
    bool harga_tingkat_diubah = false;

    TVDialog *VDialog1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QPushButton *bsimpan = nullptr;
    QPushButton *Button3 = nullptr;  // KELUAR [ESC]

    // Tab "Standart".
    QLineEdit *DBEdit1 = nullptr;  // kode
    QLineEdit *DBEdit2 = nullptr;  // nama
    QComboBox *DBLookupComboBox1 = nullptr;  // kategori
    QComboBox *DBLookupComboBox2 = nullptr;  // golongan
    QLineEdit *DBEdit11 = nullptr;  // kode_barcode
    QComboBox *DBLookupComboBox3 = nullptr;  // satuanbeli
    QComboBox *DBLookupComboBox4 = nullptr;  // satuan
    QLineEdit *DBEdit4 = nullptr;  // "Isi": isi2
    QLineEdit *DBEdit5 = nullptr;  // "Harga Beli": hpp
    QLineEdit *DBEdit6 = nullptr;  // "Harga Jual": harga_toko
    QLineEdit *DBEdit3 = nullptr;  // toko
    QLineEdit *DBEdit46 = nullptr;  // gudang
    QLineEdit *DBEdit8 = nullptr;  // diskon_toko
    QLineEdit *DBEdit9 = nullptr;  // point_m
    QLineEdit *DBEdit7 = nullptr;  // point
    QComboBox *DBLookupComboBox5 = nullptr;  // supplier
    QDateEdit *tgl_beli = nullptr;
    QDateEdit *tgl_expired = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr;
    QWidget *epaneltutupstok = nullptr;
    QLabel *label_tutupstok = nullptr;

    // Tab "Advance".
    QComboBox *DBLookupComboBox6 = nullptr;  // ukuran
    QComboBox *DBLookupComboBox7 = nullptr;  // warna
    QComboBox *DBLookupComboBox8 = nullptr;  // lokasi
    QLabel *label_margin = nullptr;     // the margin hint under the per-unit table
    QLabel *label_satuan_ket = nullptr;  // the footnote of the per-unit table

    // Tab "Member, Pelanggan, Sales".
    QTableWidget *s1 = nullptr;  // customer-group prices
    QTableWidget *s2 = nullptr;  // supplier-group prices
    QComboBox *DBComboBox1 = nullptr;  // tipe_disc_member
    QLineEdit *DBEdit_jum_diskon_member = nullptr;

    // Tab "Harga Bertingkat".
    QComboBox *esatuan = nullptr;
    QTableWidget *s3 = nullptr;
    QStringList isi_satuan_tingkat;
    // Bonus item of each tier row.
    struct Bonus {
        QString kode_barang, nama_barang, qty, harga, diskon;
    };
    QList<Bonus> tingkat;  // rows 0..200

    // Tab "Stok by Ukuran && Warna".
    QCheckBox *DBCheckBox6 = nullptr;
    QComboBox *ukuran_barang = nullptr;
    QComboBox *warna_barang = nullptr;
    QLineEdit *stok_ukuran_toko = nullptr;
    QLineEdit *stok_ukuran_gudang = nullptr;
    QLineEdit *eharga_ukuran = nullptr;
    QPushButton *Button1 = nullptr;  // "Input"
    QTableView *GridByUkuranWarna = nullptr;
    QWidget *panel_ukuran_warna = nullptr;

    // The edited row's table (the data source's), or null.
    MemTable *tabel() const;
    // A control by object name, for the handlers that take their edits from tables.
    QLineEdit *edit_of(const QString &name) const;

    // Save ("SIMPAN [F8]" and F8).
    void bsimpanClick();
    // The save's checks on the row before it is written: duplicate code of a new
    // item, dates, member discount, units, code and name. True when they all pass.
    bool periksa_sebelum_simpan();

    // Units.
    bool satuantidakvalid();
    bool satuanadayangnol();
    void satuan2dan3(bool show);
    void DBEdit4Exit();

    // Prices and margins: price -> margin and margin -> price for kode_edit_harga.
    void DBEdit10Change();
    void DBEdit16Change();
    void DBCheckBox6Change();

    // Group prices.
    void isikanhargagroup();
    void isikanhargagroup_supplier();
    QStringList statements_harga_group() const;
    QStringList statements_harga_group_supplier() const;

    // Tier rules.
    void inisial_form_harga_bertingkat();
    void esatuanChange();
    void ComboBox2Change(int row, const QString &kind);
    QStringList simpan_setingan_harga_tingkat() const;
    // The first cell a tier row typed with values lacks for the till to use its rule:
    // its Operator (column 0) or its kind (column 3). Nothing when every typed row is whole.
    struct SelTingkat {
        int baris, kolom;
    };
    std::optional<SelTingkat> sel_tingkat_kosong() const;
    // Takes a rule row off the grid, the rows under it moving up; the next save
    // rewrites the unit's rules without it.
    void hapus_baris_tingkat(int row);

    // Lookups.
    void Reload_golongan_dbf();
    void DBLookupComboBox1Change();
    // Asks for a value and adds it to a lookup list (category, sub-category, units,
    // size, colour, rack location), then sets the item's column.
    void tambah_lookup(const QString &member);
    void buka_view_kategori(bool sub);

    // Size and colour stock.
    void masukkan_ukuran();
    void masukkan_warna();
    void tabel_ukuran_warna_reload();
    void Button1Click();
    void HapusItem1Click();
    // Sends a write of the size and colour stock with the shop stock worked out from
    // them in the same request, and shows the stock as stored.
    // False when the server refused the write: nothing of it is stored.
    bool tulis_stok_toko(const QString &tulis_ukuran_warna);
    void hapus_ukuran_atau_warna(bool ukuran);

    void PageControl1Change();
    void Image1Click();
    void Image2Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void done(int r) override;

private:
    void build_standart(QWidget *tab);
    void build_advance(QWidget *tab);
    void build_member(QWidget *tab);
    void build_tingkat(QWidget *tab);
    void build_ukuran_warna(QWidget *tab);
    QLineEdit *db_edit(QWidget *parent, const QString &name, const QString &field, bool read_only = false);
    QComboBox *db_lookup(QWidget *parent, const QString &name, const QString &field, const QString &list_source,
                         const QString &key, const QString &shown);
    QToolButton *speed_button(QWidget *parent, const QString &name, const QString &text,
                              std::function<void()> click, const QString &hint = {});
    // A "+" button that adds a value to the member's lookup list.
    QToolButton *tombol_tambah(QWidget *parent, const QString &name, const QString &member);
    void FormShow();
    void load_lookups();
    void bind_controls();
    void set_caption();
    void kosongkan_grid();
    void error_message(const QString &text);
    void focus(QWidget *w);
    QString teks(const QString &field) const;
    void set_field(const QString &field, const QString &value);
    bool sedang_edit() const;
    void connect_prices();
    bool harga_diketik_ = false;  // a price or margin was typed since the editor opened
    // Shows or hides what the size/colour switch governs, changing nothing in the row.
    void tampilan_ukuran_warna();

    bool shown_once_ = false;
    bool memuat_grid_ = false;
    bool closing_ = false;
    QList<QPair<QLineEdit *, QString>> edits_;
    QList<QPair<QCheckBox *, QString>> checks_;
    struct Lookup {
        QComboBox *box;
        QString field, source, key, shown;
    };
    QList<Lookup> lookups_;
    QHash<QString, QLineEdit *> edit_by_name_;
    QList<QWidget *> unit_rows_[3];  // controls of units 2, 3 and 4 in the per-unit table
    QList<QWidget *> price_edits_234_, margin_edits_234_;
    MemTable *tgolongandbf = nullptr;  // the category's sub-categories
    DataSource *dsgolongandbf = nullptr;
    MemTable *tsupplier_ = nullptr;  // the supplier list, kept apart from the supplier page's table
    DataSource *dssupplier_ = nullptr;
    MemTable *ttipe_diskon_ = nullptr;
    DataSource *dstipe_diskon_ = nullptr;
    MemTable *tabel_barang_diskon = nullptr;
    DataSource *dsstok_ukuran_warna = nullptr;
};

// A lookup list of the item editor whose "+" buttons add a value on the spot: its name,
// which tambah_lookup takes and its buttons carry as their property "tambah_lookup";
// the shop table and its key column; the item column the value is set into.
struct TambahLookup {
    QString nama, tabel_db, kunci, kolom_barang;
};
QList<TambahLookup> daftar_tambah_lookup();

extern QPointer<Tf_input_barang> f_input_barang;

// Makes the editor on the data source (its current row already in insert or edit
// state), shows it modally and returns when it has closed and freed itself.
void buka_input_barang(DataSource *sumber_data, QWidget *parent = nullptr);
