// The statements that store one sale: the reversal of a reopened sale, the down
// payment, the header, the history line, savings, balances, the lines with their
// stock, profit and package components, the contribution, the points and the
// clean-up. They are sent as one request, which the executor runs in one
// transaction. Composed from plain values, so the batch is tested without a screen.
#pragma once

#include "base/money.h"
#include "pos/angsuran.h"
#include "pos/penjualan_model.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// Payment terms of the sales form, in list order.
const QStringList &daftar_bayar_penjualan();
// The term is one the save can turn into days: a list entry, an instalment or a timed order.
bool bayar_penjualan_dikenal(const QString &bayar);

// Everything of the sale the batch reads besides the lines and the totals.
struct HeaderPenjualan {
    QString kode;                 // ekode
    QString kode_penjualan_lama;  // the reopened sale's code
    bool flag_kode_baru = true;   // a new sale: nothing to take back
    QString versi_lama;           // the reopened sale's mark as it was loaded (empty: not checked)
    Money dibayar;                // payments already recorded against the reopened sale
    QDate tanggal;                // tglpo
    QDateTime sekarang;           // the clock when the batch is built
    QString pelanggan, nama_pelanggan, alamat_pelanggan;  // eno_member, enama, ealamat
    QString spg, kode_kas, sales;
    QString bayar;   // ebayar's text
    QString hari;    // ehari, the days of a "Custom" term
    QDate tanggal_booking;  // DateEdit1, for "TIMER ORDER"
    QString jenis_penjualan;
    QString nilai_dp, kas_dp;  // down payment and its cash account
    QString visa, nomor_visa, nama_visa;
    // A "LEASING-1" sale: the leasing payment's statement, the cash account taking its
    // down payment and fee, and their total as typed.
    QString perintah_leasing, kas_leasing, jumlah_leasing;
    QString persen_beban;  // card charge percentage
    Money jumlah_bayar, jumlah_kembali, masuk_tabungan, cashout, pembulatan;
    bool po = false, receive = false, trx_vcr = false;
    QString kd_vcr;
    bool mode_tahan = false;
    bool simpan_dengan_f8 = true;
    bool pembeli_member = false;
    QString keterangan;
    int jumlah_angsuran = 0;
    QString jangka_hari_angsuran, bunga_angs, bunga_angs_rp;
    std::optional<JadwalAngsuran> jadwal_angsuran;  // stored with an "ANGSURAN" sale, replacing any earlier
    QString nama_kasir;
    QString operator_;  // the logged-in user
    QString no_faktur_pajak;
    QString jasakirim;
    // A reopened sale's shipment as stored (carrier, tracking number, shipping date, and
    // the cost the shipping form recorded when it is not what the sale charged): it stays
    // with the sale when it is saved again. No value: the column held NULL.
    struct Kiriman {
        std::optional<QString> jasakirim, status, status_pengiriman, biayakirim;
        bool biayakirim_tercatat = false;  // the shipping form's cost differs from the charge
    };
    std::optional<Kiriman> kiriman;
    QString poin_transaksi = "0";  // the member's points of this sale, as the till worked them out
    bool catat_posting = false;
    bool tampil_kolom_expired = false;
    bool barang_gratis_tampil = false;  // bonus offers of this sale are pending
};

// A component of a package item, with its cost price.
struct KomponenPaket {
    QString kode_barang, nama_barang, satuan;
    Money qty, harga, hpp;
};
// The components of a package item; the save asks the server before the batch is built.
using CariKomponenPaket = std::function<std::vector<KomponenPaket>(const QString &kode_barang)>;

// One line's parts of the sale's card charge, discount and tax, and its value with
// them.
struct BagianBaris {
    Money kartu, diskon, pajak, nilai;
};

// Spreads the sale's card charge, discount and tax over its lines in line order: a
// share is its percentage of the whole, rounded up to the whole rupiah unless the
// fraction is at most one hundredth; the last line takes what is left. The tax goes
// over the taxed lines alone, by their part of the taxed lines' total, and the last
// taxed line takes what is left of it, so the lines' tax adds up to the sale's.
class PembagiBeban {
public:
    PembagiBeban(const Penjualan &p, const TotalPenjualan &t, Money beban);
    // nomor_urut counts the filled rows from 1.
    BagianBaris bagian(const BarisJual &b, int nomor_urut);

private:
    Money subtotal_, kena_pajak_, kartu_, diskon_, pajak_;
    Money jumlah_kartu_, jumlah_diskon_, jumlah_pajak_;
    int terakhir_ = 0, terakhir_kena_pajak_ = 0;
};

struct HasilBatch {
    QStringList perintah;  // one statement per entry, each ending with ";"
    QString judul_faktur;
    QString keterangan;  // the sale's note as stored, after the save put its own in
    int hari_tempo = 0;
    bool lunas = false;
    Money piutang;     // the receivable of a credit sale
    Money total_qty;
    bool ada_diskon = false, ada_pajak = false;
    int hitungan_item = 0;  // the lines sold, whatever the kind of save: the receipt's "@ITEM"
    // Why the batch must not be sent: an amount it writes, typed or worked out, that its
    // column cannot hold. Empty when every amount fits.
    QString tolakan;
};

// The payment term in days: 0 for cash and for a leasing sale (the leasing company
// pays it, not the customer), the days to the booking date for a timed order, the
// instalment days, the typed days of "Custom" (at least 1), or the week count of the
// list position.
int hari_tempo_penjualan(const HeaderPenjualan &h);

// What an instalment schedule finances, and what its stored terms are found again on:
// the sale's total less its own down payment, with the shipping it charges. Payments
// taken on the receivable since are not taken off: they pay instalments, and a payment
// made or deleted later must not change the interest the customer agreed to.
Money pokok_angsuran(Money grandtotal, const QString &ongkos_kirim, const QString &nilai_dp);

// What a credit sale leaves owing before any instalment interest: what a schedule
// finances less what was paid on it already. The receivable is built on it.
Money pokok_piutang(Money grandtotal, const QString &ongkos_kirim, const QString &nilai_dp, Money dibayar);

// The whole sale as one batch; an amount past its column refuses it (tolakan). Throws
// for a stock location that is no stock column.
HasilBatch batch_penjualan(const HeaderPenjualan &h, const Penjualan &p, const TotalPenjualan &t,
                           const CariKomponenPaket &komponen);

// The number of filled rows (a name in the first cell) up to the highest row in use.
int recordmaksimum(const Penjualan &p);

// The statements as one request's text, as the sale's statement buffer has always
// sent them: line and paragraph breaks dropped, a non-breaking space a plain space.
QString teks_request(const QStringList &perintah);
