// The sales form: the cashier's screen for one sale after another of one kind. Items
// are typed or scanned into the input that floats over the item grid `s1`; the grid
// shows the sale model `jual` (lines and per-row values), the total fields show
// hitung_total of it. The form reaches the database only through the request engine.
#pragma once

#include <QDateTime>

#include "base/memtable.h"
#include "data/pembayaran_dokumen.h"
#include "data/simpan_dokumen.h"
#include "pos/opsi_penjualan.h"
#include "pos/angsuran.h"
#include "pos/aturan_diskon.h"
#include "pos/layar_besar.h"
#include "pos/penjualan_model.h"
#include "pos/save/batch_penjualan.h"
#include "link/point_member.h"
#include "pos/tombol_penjualan.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class MemTable;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;
class TVCombo;
class TVDialog;
class ModelGridPenjualan;
struct HasilBatch;
struct HeaderPenjualan;
struct NotaInput;
struct NotaToko;

class Tf_tambah_penjualan : public QDialog {
    Q_OBJECT
public:
    // Creation reads the start-up data and the option files (FormCreate).
    explicit Tf_tambah_penjualan(QWidget *parent = nullptr);
    ~Tf_tambah_penjualan() override;

    // --- the sale: lines, per-row values and the amounts the totals read ---
    Penjualan jual;
    TotalPenjualan total;  // as last computed by Jumlah

    // --- controls ---
    QTableView *s1 = nullptr;  // item grid; model rows are grid rows (row 0 hidden: the titles)
    QLineEdit *Edit1 = nullptr;  // item input floating over the current cell
    QLabel *panel = nullptr;     // input hint under the input
    // Under the total: the scanned codes the till holds until it can add them, or that
    // codes held over went on the next sale; hidden otherwise.
    QLabel *lpindaian = nullptr;
    QPushButton *bisiketdetail = nullptr;  // the current line's note, at the input's right end
    QFrame *panelcari = nullptr;  // type-ahead list
    QTableView *DBGrid1 = nullptr;
    MemTable *QCari = nullptr;
    QCheckBox *cauto = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QFrame *Panel16 = nullptr;  // header panel
    QLabel *jenispenjualan = nullptr;
    QLabel *p_toko_1 = nullptr, *p_partai_1 = nullptr, *p_cabang_1 = nullptr;
    QFrame *p1 = nullptr, *p2 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *ekode = nullptr;
    QDateEdit *tglpo = nullptr, *DateEdit1 = nullptr;
    QLineEdit *eno_member = nullptr, *enama = nullptr, *ealamat = nullptr;
    QLineEdit *ekode_kas = nullptr;
    TVCombo *ebayar = nullptr;
    QPushButton *bbayar_leasing = nullptr;  // the leasing command
    QLineEdit *ehari = nullptr;
    QComboBox *espg = nullptr, *jasakirim = nullptr;
    QLineEdit *eongkoskirim = nullptr, *etotalsetelahongkir = nullptr;
    QLineEdit *esubtotal = nullptr, *epdiskon = nullptr, *ejumdiskon = nullptr;
    QLineEdit *eptax = nullptr, *ejumtax = nullptr, *egrandtotal = nullptr;
    LayarBesar *Panel3 = nullptr;  // the large total display
    QLabel *etotpiutang = nullptr, *etotalsemua = nullptr;
    QCheckBox *cpiutangblmbayar = nullptr;
    QLabel *Label27 = nullptr, *Label28 = nullptr, *Label29 = nullptr, *labeldpp = nullptr, *labelppn = nullptr;
    QLabel *Panel7 = nullptr;
    QFrame *panelinfopajak1 = nullptr, *panelinputanfakturpajak = nullptr;
    QLineEdit *eno_faktur_pajak = nullptr;
    QFrame *paneltotalppndiharga = nullptr;
    QLabel *etotalppn_diharga = nullptr;
    QFrame *panelqtybarangkenapajak = nullptr;
    QLabel *labeljumlahbarangkenapajak = nullptr;
    QLabel *panelcashback = nullptr;
    QPlainTextEdit *Memo_SQL = nullptr;  // statement buffer of the close clean-up
    QPlainTextEdit *Memo1 = nullptr;     // receipt text of the save
    QPlainTextEdit *barang_gratis = nullptr;  // pending bonus offers
    QLabel *info_harga_nol = nullptr;  // notice of a line whose price for the kind of sale is 0; never waits
    QComboBox *ComboBox2 = nullptr;      // receipt template
    QCheckBox *cprint_after_save = nullptr, *c_uang_kembali = nullptr, *spoolafterprint = nullptr;
    QLabel *Label6 = nullptr, *lswap = nullptr, *Label32 = nullptr, *ketsales = nullptr;
    QFrame *panelinfokasir = nullptr;
    QLabel *labelinfokasir = nullptr;
    QFrame *Panel21 = nullptr;  // shop logo
    QLabel *Image1 = nullptr;
    QLabel *l_lok1 = nullptr, *l_lok3 = nullptr, *g_toko = nullptr, *g_gudang = nullptr;
    QFrame *panelbutton = nullptr, *panelprinter = nullptr, *panelongkoskirim = nullptr;
    // Touch buttons on panelbutton, each running its key's command.
    QPushButton *bsimpan = nullptr, *btahan = nullptr, *bresume = nullptr, *bbayar_voucher = nullptr;
    QPushButton *bisiketerangan = nullptr, *bsales = nullptr, *bmember = nullptr, *bpelanggan = nullptr;
    QTimer *timerenable = nullptr, *Timer1 = nullptr, *timerinfokasir = nullptr;
    TVDialog *VDialog1 = nullptr;
    QPixmap gambar_tanda_pajak;

    // --- public fields (openers, dialogs and the save) ---
    QString kode_penjualan_edit;
    QString jenis_penjualan;
    bool po = false;
    bool receive = false;
    QString diskon_pelanggan = "0";
    QString nilai_dp, kas_dp;
    QString visa, nomor_visa, nama_visa;
    QString perintah_leasing, kas_leasing, jumlah_leasing;  // from the leasing dialog
    std::optional<HeaderPenjualan::Kiriman> kiriman_tersimpan;  // a reopened sale's shipment as stored
    // A reopened sale paid by card, as it was stored: the tender starts from it.
    struct KartuTersimpan {
        QString bank, nomor, nama, persen;
    };
    std::optional<KartuTersimpan> kartu_tersimpan;
    // A reopened instalment sale's terms as stored: its schedule starts from them.
    std::optional<SyaratAngsuran> angsuran_tersimpan;
    // ... and its schedule as stored, when those terms cannot be found again.
    std::optional<JadwalTersimpan> jadwal_tersimpan;
    // What the till took for the reopened sale when it was stored, named for a refusal
    // ("uang tunai 10,000"); empty when it took nothing.
    QString diterima_kasir;
    QString jumlah_beban;  // card charge amount as last computed
    Money jumlah_bayar, jumlah_kembali, cashout, masuk_tabungan, pembulatan;
    QString kd_vcr;
    bool trx_vcr = false;
    QString lokasi_stok_jual = "toko";
    QString spasi_sebelum_nama_toko, spasi_akhir_nota;
    bool kursor_ke_bawah = false;

    // --- state of the open sale shared by entry and save ---
    QString kode_penjualan_lama;
    bool flag_kode_baru = false;
    // The reopened sale's mark as it was loaded: its save is refused when another till
    // changed or deleted it since.
    QString versi_penjualan_lama;
    // The reopened sale's save was refused: another workstation changed or deleted it
    // since it was opened. The form may then be left without saving.
    bool ditolak_komputer_lain = false;
    // An earlier try of this sale is stored and the sale was changed here since: that
    // stored version stays, and the form may be left without saving the change.
    bool tersimpan_sebelum_diubah = false;
    // A reopened sale's buyer as it was stored, the table of that buyer's balance
    // ("pelanggan", "member", "cabang") and what the sale still owes on it: the
    // balance already holds it.
    QString pelanggan_penjualan_lama, tabel_penjualan_lama;
    Money piutang_penjualan_lama;
    // What the reopened sale still owes on the balance of that table and buyer; nothing
    // for a new sale or another buyer.
    Money piutang_sendiri(const QString &tabel, const QString &kode) const;
    // Whether the reopened sale's payments are read: saved again under its code, or
    // put on leasing under any code.
    bool pembayaran_dibaca(bool leasing) const;
    // The payments recorded against the reopened sale when they are read; none for a
    // new sale. Nothing when they could not be read.
    std::optional<PembayaranDokumen> pembayaran_penjualan_lama(bool leasing);
    // The form holds a stored sale that is being saved again under its own code.
    bool disimpan_lagi_dengan_kodenya() const;
    // What the reopened sale was paid with keeps it as it was paid: neither turned Cash
    // nor given another buyer nor cut below what it received, on whichever door it is
    // saved; put on leasing, nothing may have paid it. The payments made on it when the
    // save may go on; nothing when it stops (told why, naming the payments, the down
    // payment or the giros on their way).
    std::optional<Money> pembayaran_mengizinkan(bool leasing = false);
    std::nullopt_t tolak_perubahan_dibayar(const QStringList &oleh, const QString &alasan, QWidget *ke);
    // The down payment a sale turned Cash already received: the till takes the rest.
    Money uang_muka_tunai() const;
    // What the tender asks in cash: the total shown and the shipping the save books with
    // it, less a down payment the sale received already.
    Money tagihan_tunai() const;
    bool mode_tahan = false;
    bool simpan_dengan_f8 = false;
    bool ada_penjualan_ditahan = false;
    QString keterangan_penjualan, keterangan_penjualan2, keterangan_penjualan3;
    bool tambah_qty_jika_sama = true;
    QString kode_sales, nama_sales;
    bool pembeli_member = false;
    QString kdgrouphrg_pelanggan, telp_pelanggan, kota_pelanggan, nonpwp_pelanggan;
    QString blokir_piutang_hari = "0";
    int jumlah_angsuran = 0;
    QString bunga_angs, bunga_angs_rp, jangka_hari_angsuran;
    std::optional<JadwalAngsuran> jadwal_angsuran;  // accepted in the instalment dialog, stored by the save
    // The instalment dialog's count, days, rate, interest and schedule forgotten.
    void lupakan_angsuran();
    bool barang_tambahan_diambil = false;
    bool pakai_kas_kasir = false;
    bool fokus_di_header = false;
    QString kode_kas_default;
    // Lookup columns of the kind of sale, kept for the pick panel.
    QString kolom_nama = "nama", kolom_isi = "isi", kolom_harga, kolom_diskon;
    MemTable *tabel_cari_barang = nullptr;
    QPointer<QFrame> panel_pilih_barang;  // the pick panel while it is open

    // --- settings read at creation ---
    OpsiPenjualan opsi;
    QString nama_toko, alamat_toko, kota_toko, header_toko;
    QString footer_penjualan_toko, footer_faktur, footer_faktur2;
    QString npwp_kurung, npwp_label, npwp_toko, nonppkp_toko;
    bool diskon_global_jika_blm_diskon_detail = false;
    bool ada_harga_grup = false;
    bool boleh_edit_qty = true;
    bool boleh_edit_qty_karyawan = false;
    QString nama_kasir, kode_kas_kasir, mode_kursor;
    bool cek_barang_tambahan = false, satuan_di_nota = false;
    bool tampil_nama_toko = false, nama_toko_berjalan = false, tampil_kolom_expired = false;
    bool cetak_nama_toko = true, cetak_nomor_nota = true;

    // Both start False and nothing in the program sets them.
    static inline bool izin_tahan = false;
    static inline bool izin_simpan_do = false;

    // --- operations ---
    // The form as freshly opened for the next sale: lines, buyer, payment, cash account
    // and print mark.
    void clear_form(bool ask_new_code);
    // The cash account a new sale starts with into its field.
    void isi_kas_bawaan();
    // Empties a row; true when it held something.
    bool kosongkan_baris(int row);
    void kosongkan_semua_baris();
    void isikan_grid(const QString &nama, const QString &satuan, const QString &qty, const QString &harga,
                     const QString &diskon);
    void kode_baru_transaksi_penjualan();
    void caption_grid();
    void tuliskepoledisplay(const QString &line1, const QString &line2);
    void infoprinter();
    void ceknamatokobergerak();
    // The grid's current row and column.
    int baris_sekarang() const;
    int kolom_sekarang() const;
    void pilih_sel(int row, int col);
    // Repaints one grid row (its shading follows the cursor).
    void perbarui_baris(int row);
    // Writes one cell of the model and shows it.
    void tulis_sel(int row, int col, const QString &text);
    QString sel(int row, int col) const { return jual.baris[size_t(row)].sel[size_t(col)]; }

    // Item entry.
    bool cariberdasarkankodebarcode(const QString &level);
    void masukkan_ke_grid_coi(MemTable &data, int data_row, const QString &qty);
    bool kode_sudah_ada(const QString &kode, const QString &nama, const QString &isi, const QString &lokasi);
    Money harga_grup(const QString &grup, const QString &kode, const QString &jenis, int level_satuan,
                     const QString &harga);
    void cekpointmember(int row);
    void pindah_baris(bool ke_baris_kosong);
    void lompat();
    void tampilhint();
    void tempatkan_hint();

    // Totals.
    void kalukasikan(int row);
    void Jumlah();
    void kondisikaninputanppn();
    void kondisikanhargasudahincludepajak();

    // Key commands; the save and the pickers of other screens plug in here.
    void jalankan_tombol(int key, QObject *sender);
    // F8 and F4: the pre-save checks and the save.
    void simpan_dengan_tombol(int key);
    // F9 (when holding is allowed): the hold save.
    void simpandata();
    bool simpan_sebelumnya_terjawab();
    void lepas_simpan_sebelumnya();
    // What the cashier is told of a try whose answer was lost: not known yet, or not stored.
    void simpan_belum_diketahui();
    QString pesan_tidak_tersimpan() const;
    // Esc and the close: whether the till may be left.
    bool boleh_keluar();
    // Enter in the cash-account field (also F12 on an emptied field).
    void ekode_kasEnter();
    // The cash-account picker; the chosen code, empty when none was chosen.
    QString pilih_kas();
    // The customer picker (the branch picker for a branch); false when nothing was chosen.
    bool pilih_pelanggan(bool cabang, QString &kode, QString &nama, QString &alamat);

    // Pre-save checks: each shows its own message and returns true when the save
    // must stop. A check whose request fails stops the save too.
    bool grid_masih_kosong();
    bool blokir_piutang_pelanggan();
    bool harusisidatapelanggan();
    bool saldo_piutang_overload(const QString &kode, Money jumlah);
    bool stoktidakada();
    bool quantity_kosong();
    bool timerorderbelumselesaidiisi();
    // Cash the sale takes (paid in full, or its down payment) with no account to book it to.
    bool kas_penjualan_kosong();
    // A cash sale's account that no account row has: said, and the save stops.
    bool kas_penjualan_tidak_terdaftar();
    // Stores the sale as one request; on success the form is cleared for the next
    // customer, on failure the sale stays as it was.
    void simpan();
    // A save that stored nothing: told with its reason when there is one, the sale kept
    // on the form as it was.
    void gagal_simpan(const QString &alasan = {});
    // A sale financed by a leasing company: its dialog, then the save at once.
    void bbayar_leasingClick();
    // The LEASING button says so while the sale on the form is a leasing sale, with its
    // leasing row's status.
    void tampil_leasing(const QString &status = {});
    // The shipping panel shows while the sale charges shipping: the tender asks it.
    void tampil_ongkir();
    QString poin_transaksi = "0";  // the member's points of the sale being saved
    bool simpan_berhasil = false;  // outcome of the last save
    // The mark every try of saving the sale on the form carries, until it is stored.
    TandaSimpan tanda_simpan_;
    // The time of the sale's first try while its outcome is open: a try again of the same
    // sale sends what the first sent, so it is known for the same sale.
    QDateTime waktu_simpan_;
    // A leasing save whose answer was lost keeps the sale's leasing on the form, so that
    // the next try sends what it sent; this puts back the means of payment before it,
    // once that try is found not stored.
    std::function<void()> pulihkan_sebelum_leasing_;
    // The print box turns red when a stored sale is reopened: its receipts are not printed.
    bool cprint_merah = false;
    static inline constexpr int jumlah_cetak_nota = 1;
    // The last composed receipt, line by line as composition made it: the printer gets
    // these bytes (an address's CR LF included), Memo1 only shows them.
    QStringList nota_tersusun;
    // Prints the composed receipt as one raw job and previews it in Memo1 with a
    // question; the print system's error, empty when it was printed.
    QString cetak_nota();

    // Reopening: the sale whose code is in ekode loaded into the form (header, lines,
    // buyer) with a held sale's marks removed; the next save replaces it.
    void tampilkan();
    void isi_baris_tersimpan(const QString &kode);
    // Counts the held sales into the legend.
    void cek_tahan();
    void hapus_nomor_imei(const QString &kode);

    // The message panel of the form; its answer.
    int pesan(const QString &text, int kind);

    // --- who buys: customer, branch or member; the payment term ---
    QLabel *lhari = nullptr;
    QLabel *ltime_order = nullptr;
    // The customer's unpaid receivables with their two captions and the print switch,
    // shown exactly while the buyer owes something.
    QList<QWidget *> panelhutang;
    void tampil_panelhutang(bool tampil);
    // The buyer's unpaid receivables into the panel, shown while above nothing; for a
    // reopened sale of that buyer without what the sale itself still owes. tabel: the
    // buyer's balance ("member"); empty: the customer's or the branch's by kind of sale.
    void isi_piutang(const QString &kode, Money saldo, const QString &tabel = {});
    // No buyer's receivables: the panel hidden and emptied, none counted in TOTAL SEMUA.
    void lupakan_piutang();
    // Enter in the customer field: the typed code looked up, else the picker.
    void eno_memberEnter();
    // Backspace in the customer field: the customer is dropped.
    void hapus_pelanggan();
    // The buyer dropped and the lines priced for no one; the salesperson stays.
    void lepas_pembeli();
    // The customer field's text as the last buyer door left it: the buyer on the sale.
    // Text typed after it is no buyer until a door takes it.
    QString pembeli_terpasang;
    void catat_pembeli();
    // The field back to the buyer on the sale, masked again for a member's card.
    void kembalikan_pembeli();
    // A code typed into the customer field and left without Enter (Tab, a click, the
    // save) is taken through the buyer door or not at all: an unknown code is said and
    // the field goes back to the buyer on the sale. True when the field holds the buyer
    // on the sale and the sale's money did not move; saat_simpan: a save is asking.
    bool ambil_kode_tertinggal(bool saat_simpan);
    // A buyer named while the sale is being saved (asked for at the save, or in the
    // down-payment dialog) put on the sale as the customer field puts one; true when
    // that changed the sale's money, and the save must stop to show it.
    bool pembeli_saat_simpan_mengubah_uang(const QString &kode);
    // Set when the down-payment dialog's buyer changed the sale's money: the tender and
    // the save stop, and the new total is shown.
    bool total_berubah_saat_simpan = false;
    // Says the sale's money moved with its buyer: the new total, and save again.
    void tampil_total_baru();
    // The sale's money as it would be stored: totals and every line's cells.
    QStringList uang_penjualan() const;
    // The customer or branch picker; jumlah is the row count of the code lookup.
    void tampilkanformpelanggan(const QString &jumlah);
    // F3: a member's card makes the sale a member sale.
    void ambil_member();
    // F1: the sale's note, one line or three by the receipt template.
    void isi_catatan();
    // The note of the current line, asked in a text box; Cancel leaves it empty.
    void bisiketdetailClick();
    void ebayarChange();
    // A reopened sale's stored card charge applies on the way it is now paid: a card sale
    // Cash, a down payment by card however its rest is paid.
    bool beban_tersimpan_berlaku() const;
    // The down payment of a reopened sale was paid by card, and its charge stays owed.
    bool beban_uang_muka() const;
    // Puts the customer (a branch on a branch sale) of that code on the sale and prices
    // every line for it: the customer field's Enter and every other door that names a
    // customer by code. False when there is no such code (the sale unchanged); jumlah
    // then gets how many rows the lookup found.
    bool pasang_pelanggan(const QString &kode, QString *jumlah = nullptr);
    // After the buyer changed, at whichever door: every line priced again for it, the
    // tax inputs and totals following.
    void harga_ikut_pembeli();
    void kalkulasiulang_semua_baris();
    // Who buys, as a reopened line remembers it: a member's card or a customer's code.
    QString kunci_pembeli() const;
    // A stored sale is being reopened: its lines keep what they were stored with.
    bool membuka_penjualan = false;
    // The line's normal price and standard discount for the buyer, from its item's own.
    void harga_untuk_pelanggan(int row);
    // The line's money where it ends (harga_baris) written into it and recomputed,
    // with the offer it earns there. False for a row without item.
    bool cek_harga_per_qty(int row);
    QList<AturanDiskon> aturan_baris(int row);
    // What a fresh line of the row's item gets today for the buyer now.
    NilaiHariIni nilai_hari_ini(int row);
    // A reopened line's item's own price and discount for the kind of sale.
    void muat_harga_barang(int row);
    // Drops the offers a line earned, leaving those of the item's other lines; true when
    // it had any.
    bool lepas_tawaran_baris(int row);
    void hapus_tawaran_baris(int row, bool ke_input_barang = true);
    // Bonus offers: recorded for a line, shown on the red panel, taken with F7,
    // checked before the save (true blocks it).
    void masuk_temp_diskon(const AturanDiskon &aturan, int row);
    void cek_tampilan_barang_diskon();
    // The offer the line earns where it stands now, as a fresh line of its item would.
    std::optional<AturanDiskon> tawaran_baris_sekarang(int row);
    // The sale's offers recorded again from its lines as they stand: a reopened line
    // earned its offer when it was sold, and one cut or deleted since earns none.
    void catat_ulang_tawaran();
    bool barangtambahangavalid();
    void ambil_barang_diskon();
    // F5 in QTY: the stock location of the current line.
    void pilih_lokasi_stok();
    // A member's points for the sale's amount, with the member's new remainder;
    // point_sebelum: the member's points before the sale, when they could be read.
    HasilPointMember hitung_point_member(Money jumlah, std::optional<QString> &point_sebelum);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The receipt's shop block and the sale as the receipt shows it.
    NotaToko toko_nota() const;
    NotaInput masukan_nota(const HeaderPenjualan &h, const HasilBatch &b) const;
    void build_controls();
    void FormCreate();
    void FormShow();
    void muat_data_awal();
    void tempatkan_input();
    // The input takes the text of the cell under it.
    void muat_input();
    void s1KeyPress(QKeyEvent *e, bool &consumed);
    void s1KeyDown(QKeyEvent *e);
    void Edit1Change(const QString &text);
    void ketikan_sel(int r, int c, const QString &text);
    // A typed cell's text written and its line and the totals recomputed.
    void ubah_sel_diketik(int row, int col, const QString &text);
    void enter_di_grid();
    void cari_ketik(const QString &text);
    void tampilkan_total();
    void buka_panel_pilih();
    void tutup_panel_pilih(bool isi);
    void DBGrid1_pilih();
    void cauto_klik();
    void s1Resize();
    // The width a column's widest value needs (the name, the unit and the figures up
    // to the line total), among rows dari to sampai (all rows by default; 0 for other
    // columns), and the resize when a changed cell has outgrown its column: only the
    // changed rows are measured.
    int perlu_isi_kolom(int kolom, int dari = 1, int sampai = kJumlahBarisGrid - 1) const;
    void lebarkan_kolom(const QModelIndex &a, const QModelIndex &b);
    void s1Click(const QModelIndex &index);
    void pasang_tombol(QWidget *w);
    void pasang_entri_header();
    // Header keys, focus colours and date-field arrows; true when the event was used.
    bool kunci_header(QObject *o, QEvent *e);
    void fokus_setelah_pelanggan();
    // A size and colour for an item kept by them; false when none was chosen.
    bool pilih_ukuran_warna(BarisJual &b, QString &nama);
    // Clean-up of an unsaved code; true when the form may close.
    bool FormClose();

    ModelGridPenjualan *model_ = nullptr;
    bool sedang_menulis_ = false;  // the form writes into the input or a total field itself
    bool menunda_jumlah_ = false;  // rows are emptied together; the totals follow once
    // A line or total left the range of Money since the flag was last cleared; what
    // it would have shown was not written.
    bool di_luar_jangkauan_ = false;
    // Runs an edit of one line; when it takes a figure out of the range of Money, or
    // with tolak_minus leaves the line below zero, the line gets back what it held and
    // the cashier is told. False then.
    bool ubah_baris(int row, const QString &ketikan, const std::function<void()> &ubah, bool tolak_minus = false);
    // A cell being typed into and its line as it stood before the first key there: a
    // value is typed through smaller ones (a price 9,000 passes 9), so whether it leaves
    // the line below zero is asked once it is entered, and then the line goes back to this.
    struct AwalKetikan {
        int row = 0, kolom = 0;
        BarisJual baris;
        QString pemicu_diskon;
    };
    std::optional<AwalKetikan> awal_ketikan_;
    // Enter in, or leaving, the cell typed into: a line left below zero goes back to
    // awal_ketikan_ and the cashier is told. False then.
    bool ketikan_selesai();
    bool boleh_tutup_ = false;
    int kunci_ebayar_ = 0;  // a key the payment term's drop-down took; its release runs no command
    QSet<int> ditekan_;     // command and arrow keys whose press this form took, until their release
    // Codes scanned while the till was busy (a message, a save, the pick panel, a dialog
    // over it): each goes to the item input once the till is ready for it. With each, the
    // sale that was on the screen when it came, counted by clear_form.
    struct PindaianMenunggu {
        QString kode;
        int penjualan = 0;
    };
    QList<PindaianMenunggu> pindaian_menunggu_;
    int penjualan_ke_ = 0;
    bool mencetak_nota_ = false;  // the stored sale's receipt is being printed; the form is the next sale's
    QTimer *jam_pindaian_ = nullptr;
    QTimer *jam_kabar_pindaian_ = nullptr;  // how long the word on a code taken later stays
    void terima_pindaian(const QString &kode);
    void serahkan_pindaian();
    bool siap_pindaian() const;
    void tampilkan_pindaian_menunggu();
    void kabar_pindaian(const QString &teks);
    // The closing till says which waiting codes it drops.
    void buang_pindaian_menunggu();
    // The cursor to the first line without an item, where a scan adds its item.
    void ke_baris_kosong();
    QString teks_baik_;  // the input's last text that was a number, in a number column
};

extern Tf_tambah_penjualan *f_tambah_penjualan;

// Marks a dialog that pays or saves the sale: a code scanned into it is not taken (an
// amount or a schedule is never a code), and the note says where to scan it.
void tolak_pindaian_pembayaran(QWidget *dialog);

// A held sale's codes start with the hold marker "____": the text without its first
// four characters when the marker is in it; shorter texts and unmarked ones as they are.
QString buang_prefix_tahan(const QString &text);


// Makes the form for a kind of sale and a sale code (empty: a new sale), sized over
// the main window's work area, and shows it modally.
void buka_form_penjualan(QWidget *main_window, const QRect &work_area, const QString &jenis,
                         const QString &kode_edit);
