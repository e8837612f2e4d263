// The sales form's save: the save keys, the checks before saving, the tender and the
// batch that stores the sale as one request.
#include "app/u_utama.h"
#include "app/vcombo.h"
#include "app/vdialog.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/dm_functions.h"
#include "data/run_request.h"
#include "link/cmd_codes.h"
#include "link/cmd_jaga_penjualan.h"
#include "link/request_line.h"
#include "link/posting.h"
#include "pos/save/batch_penjualan.h"
#include "pos/save/cetak_nota.h"
#include "pos/save/nota.h"
#include "pos/u_bayar_leasing_1.h"
#include "pos/u_pengembalian_uang.h"
#include "pos/u_tambah_pinjaman.h"
#include "pos/u_tambah_penjualan.h"
#include "pos/u_viewpelanggan.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QComboBox>
#include <QTimer>
#include <QFont>
#include <tuple>
#include <utility>

namespace {

void fokus(QWidget *w) {
    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
}

Money uang(const QString &text) { return baca_angka(text).value_or(Money()); }

}  // namespace

bool Tf_tambah_penjualan::pilih_pelanggan(bool cabang, QString &kode, QString &nama, QString &alamat) {
    Tf_viewpelanggan picker(this);
    picker.jenis_tabel = cabang ? "cabang" : "pelanggan";
    if (run_query("select * from " + picker.jenis_tabel, picker.jenis_tabel) && report_result_first() != "0")
        picker.muat_daftar(picker.jenis_tabel);
    picker.exec();
    kode = picker.pilih_kode;
    nama = picker.pilih_nama;
    alamat = picker.pilih_alamat;
    return !kode.isEmpty();
}

bool Tf_tambah_penjualan::timerorderbelumselesaidiisi() {
    if (ebayar->text() != "TIMER ORDER" || DateEdit1->date().isValid()) return false;
    pesan("Silahkan diisi dulu tanggal pembayaran batas waktu order (booking)", VmtError);
    fokus(DateEdit1);
    return true;
}

void Tf_tambah_penjualan::simpan_dengan_tombol(int key) {
    if (key == Qt::Key_F8 && panelinputanfakturpajak->isVisible() && eno_faktur_pajak->text().isEmpty() &&
        pesan("Nomor faktur pajak belum diisikan\rApakah anda yakin ingin menyimpan transaksi", VmtConfirmation) !=
            VMrYes) {
        fokus(eno_faktur_pajak);
        return;
    }
    simpan_dengan_f8 = key == Qt::Key_F8;
    if (timerorderbelumselesaidiisi()) return;
    // A code still in the customer field buys only through the buyer door.
    if (!ambil_kode_tertinggal(true)) {
        timerenable->start();
        return;
    }
    Panel16->hide();
    if (jenis_penjualan.toUpper() == "PENJUALAN CABANG") {
        bool ada = false;
        if (!eno_member->text().isEmpty() &&
            run_command_ctl("select kode,nama,alamat from cabang where kode=" + sql_value(eno_member->text()), this) &&
            report_result_first() != "0") {
            eno_member->setText(sql_result_value(0));
            enama->setText(sql_result_value(1));
            ealamat->setText(sql_result_value(2));
            catat_pembeli();
            ada = true;
        }
        if (!ada) {
            QString kode, nama, alamat;
            pilih_pelanggan(true, kode, nama, alamat);
            // The branch picked goes on the sale as the customer field puts it, with its
            // prices; none picked leaves the sale with no buyer, at the prices of none.
            // A total the cashier has not seen is not stored.
            bool uang_berubah = false;
            if (!kode.isEmpty()) {
                uang_berubah = pembeli_saat_simpan_mengubah_uang(kode);
            } else if (pembeli_terpasang.trimmed().isEmpty() && !pembeli_member) {
                for (QLineEdit *e : {eno_member, enama, ealamat}) e->clear();
                catat_pembeli();
            } else {
                const QStringList sebelum = uang_penjualan();
                lepas_pembeli();
                uang_berubah = uang_penjualan() != sebelum;
            }
            if (uang_berubah) {
                tampil_total_baru();
                timerenable->start();
                return;
            }
        }
    }
    mode_tahan = false;
    simpandata();
}

bool Tf_tambah_penjualan::kas_penjualan_kosong() {
    if (mode_tahan) return false;
    // A voucher or a leasing company pays later: no cash comes in with the sale.
    const bool lunas = ebayar->text().toUpper() == "CASH" && !trx_vcr && visa != "LEASING-1";
    if (!(lunas && ekode_kas->text().trimmed().isEmpty()) &&
        !(uang(nilai_dp) > Money() && kas_dp.trimmed().isEmpty()))
        return false;
    pesan("KODE KAS MASIH KOSONG, SILAHKAN PILIH KODE KAS [F12]", VmtError);
    return true;
}

bool Tf_tambah_penjualan::kas_penjualan_tidak_terdaftar() {
    if (mode_tahan) return false;
    const bool lunas = ebayar->text().toUpper() == "CASH" && !trx_vcr && visa != "LEASING-1";
    if (!lunas || ekode_kas->text().trimmed().isEmpty()) return false;
    // The cash goes into an account that is there: a code no account has (an empty
    // list's placeholder among them) would move no balance. A request that cannot be
    // answered stops nothing here: the save meets the same failure and says so.
    if (!run_command_ctl("select kode from kas where kode=" + sql_value(ekode_kas->text()), this) ||
        report_result_first() != "0")
        return false;
    pesan("KODE KAS TIDAK TERDAFTAR", VmtError);
    return true;
}

namespace {
// A line below zero, whichever way it came there (a member's discount put on with the
// buyer), is never stored, by F8 or by the leasing command; a reopened line as it was
// stored is saved again so. True when refused, the cashier told why.
bool baris_minus_ditolak(Tf_tambah_penjualan *f) {
    const QString tolak = baris_minus(f->jual);
    if (tolak.isEmpty()) return false;
    f->pesan(tolak, VmtError);
    return true;
}
}  // namespace

bool Tf_tambah_penjualan::grid_masih_kosong() {
    for (int r = 1; r < kJumlahBarisGrid; ++r)
        if (jual.baris[size_t(r)].terpakai()) return false;
    return true;
}

bool Tf_tambah_penjualan::blokir_piutang_pelanggan() {
    const QString hari = strip_thousand_separators(blokir_piutang_hari);
    // No block is 0 days as the column stores it ("0.00"), not only the text "0".
    if (jenis_penjualan == "PENJUALAN CABANG" || pembeli_member || uang(hari).units() == 0) return false;
    // The due day is the sale date plus its term and the grace days, counted as dates.
    const int tenggang = int(uang(hari).units() / Money::kScale);
    // A sale saved again is no earlier debt of its own: it may be corrected.
    const QString sendiri = flag_kode_baru ? QString() : " and kode<>" + sql_value(kode_penjualan_lama);
    if (!run_command_ctl("select kode,tanggal,piutang from penjualan where " +
                             sql_value(QDate::currentDate().toString("yyyy-MM-dd")) +
                             ">date_add(tanggal,interval jt+" + QString::number(tenggang) +
                             " day) and pelanggan=" + sql_value(eno_member->text()) + " and lunas=" + sql_value("False") +
                             sendiri,
                         this))
        return true;
    if (report_result_first() == "0") return false;
    pesan("Maaf, transaksi belum bisa dilanjutkan ke pelanggan ini karena piutang sebelumnya,\rbelum dibayarkan sampai "
          "batas waktu maksimal yg telah ditentukan\rPenjualan kode : " +
              sql_result_value(0) + " tanggal " + sql_result_value(1) + " belum dilunasi sejumlah " +
              sql_result_value(2) + "\r" + "Silahkan dilunasi dulu pembayaran sebelumnya",
          VmtError);
    return true;
}

bool Tf_tambah_penjualan::harusisidatapelanggan() {
    if (mode_tahan) return false;
    const bool kredit = ebayar->text().toUpper() != "CASH";
    const bool berlaku = kredit || !simpan_dengan_f8 || visa == "TABUNGAN";
    // The walk-in customer "--" is no one who can owe: a sale that leaves a receivable
    // asks for its customer with him on it as with none.
    const auto tanpa_pembeli = [kredit](const QString &kode) {
        return kode.trimmed().isEmpty() || (kredit && kode.trimmed() == "--");
    };
    if (!berlaku || !tanpa_pembeli(eno_member->text())) return false;
    const QString alasan =
        visa == "TABUNGAN"   ? QString("Silahkan pilih pelanggan dulu sebelum melanjutkan transaksi")
        : !simpan_dengan_f8 ? QString("Maaf...Untuk transaksi DO, penjualan belum diambil barang oleh pelanggan, harus "
                                      "input data pelanggan")
                             : QString("Maaf...Untuk transaksi NON TUNAI harus memasukkan data pelanggan");
    if (pesan(alasan + "\r" + "Browse data pelanggan??", VmtConfirmation) != VMrYes) return true;
    QString kode, nama, alamat;
    const bool dipilih = pilih_pelanggan(false, kode, nama, alamat);
    timerenable->start();
    if (!dipilih) return true;
    if (tanpa_pembeli(kode)) {
        // Picked from the list he is still no one who can owe: the sale stays as it is.
        pesan(alasan, VmtError);
        return true;
    }
    // The buyer's prices are the sale's: a total the cashier has not seen is not stored.
    if (pembeli_saat_simpan_mengubah_uang(kode)) {
        tampil_total_baru();
        return true;
    }
    return false;
}

bool Tf_tambah_penjualan::saldo_piutang_overload(const QString &kode, Money jumlah) {
    if (kode.isEmpty() || kode == "--") return false;
    const QString tabel = jenis_penjualan == "PENJUALAN CABANG" ? "cabang" : pembeli_member ? "member" : "pelanggan";
    const QString kunci = pembeli_member ? "id_kartu" : "kode";
    if (!run_command_ctl("select max_piutang,saldo_piutang from  " + tabel + " where " + kunci + "=" + sql_value(kode) +
                             " limit 0,1",
                         this))
        return true;
    const Money batas = uang(sql_result_value(0));
    // A reopened sale is checked as if it were not stored yet.
    const Money saldo = uang(sql_result_value(1)) - piutang_sendiri(tabel, kode);
    if (batas.units() == 0 || batas >= saldo + jumlah) return false;
    pesan("SALDO PIUTANG " + tabel.toUpper() + " MELEBIHI SETINGAN", VmtError);
    return true;
}

bool Tf_tambah_penjualan::stoktidakada() {
    for (int r = 1; r < kJumlahBarisGrid; ++r) {
        const BarisJual &b = jual.baris[size_t(r)];
        if (!b.terpakai()) continue;
        const Money perlu = kali_angka(uang(b.sel[k_qty]), uang(b.isi));
        if (b.stok_lokasi >= perlu || b.jenis != "BARANG" || b.stok_lokasi == Money::from_int(kStokTidakDilacak))
            continue;
        pesan("STOK " + b.sel[k_nama] + " TIDAK MENCUKUPI PERMINTAAN", VmtError);
        return true;
    }
    return false;
}

bool Tf_tambah_penjualan::quantity_kosong() {
    for (int r = 1; r < kJumlahBarisGrid; ++r) {
        const BarisJual &b = jual.baris[size_t(r)];
        // "0", "0.00" and an empty cell alike: a line of nothing is never stored.
        if (!b.terpakai() || uang(b.sel[k_qty]).units() != 0) continue;
        pesan("QUANTITI " + b.sel[k_nama] + " MASIH KOSONG", VmtError);
        return true;
    }
    return false;
}

void Tf_tambah_penjualan::lupakan_angsuran() {
    jumlah_angsuran = 0;
    jangka_hari_angsuran.clear();
    bunga_angs.clear();
    bunga_angs_rp.clear();
    jadwal_angsuran.reset();
}

void Tf_tambah_penjualan::simpandata() {
    auto berhenti = [this] {
        // What the instalment dialog worked out is this save's: a stopped save leaves no
        // interest for the next door to store.
        lupakan_angsuran();
        timerenable->start();
    };
    if (grid_masih_kosong()) {
        pesan("GRID MASIH KOSONG, SILAHKAN DI LENGKAPI ISIAN ANDA", VmtError);
        return berhenti();
    }
    if (!ambil_kode_tertinggal(true)) return berhenti();
    if (visa == "LEASING-1") {
        // A reopened leasing sale is saved again with its leasing row and down payment, as
        // only the LEASING button writes them: F8, the tender or a down payment would drop
        // them and take the down payment back out of its account.
        pesan("Penjualan ini adalah penjualan leasing, simpan dengan tombol LEASING", VmtError);
        return berhenti();
    }
    if (visa == "TABUNGAN" && ebayar->text().toUpper() != "CASH") {
        // Its savings pay it whole: on a term the customer would owe it once more.
        pesan("Penjualan ini dibayar dengan tabungan pelanggan, pembayarannya tidak bisa diubah menjadi " +
                  ebayar->text(),
              VmtError);
        fokus(ebayar);
        return berhenti();
    }
    if (baris_minus_ditolak(this)) return berhenti();
    // A discount typed while the subtotal was larger may exceed it once lines go.
    if (const QString tolak = diskon_melebihi_subtotal(total, tampil(total.diskon)); !tolak.isEmpty()) {
        pesan(tolak, VmtError);
        return berhenti();
    }
    if (!bayar_penjualan_dikenal(ebayar->text())) {
        // An unknown term has no number of days: it is never stored as one.
        pesan("Jangka waktu pembayaran [" + ebayar->text() + "] tidak dikenal\rSilahkan pilih dari daftar", VmtError);
        return berhenti();
    }
    if (blokir_piutang_pelanggan()) return berhenti();
    if (kas_penjualan_kosong() || kas_penjualan_tidak_terdaftar()) return berhenti();
    // Told before any dialog opens; the save itself checks again.
    const std::optional<Money> dibayar = pembayaran_mengizinkan();
    if (!dibayar) return;
    tuliskepoledisplay("Total Belanja", egrandtotal->text());
    jumlah_bayar = Money();
    jumlah_kembali = Money();
    if (harusisidatapelanggan()) return berhenti();
    if (!nilai_dp.isEmpty() && ebayar->text().toUpper() != "CASH") {
        // A reopened sale keeps the down payment it was paid with, as the down-payment
        // dialog left it: no means of payment. Its change is on the total of the buyer
        // now on the sale.
        jumlah_bayar = uang(nilai_dp);
        jumlah_kembali = jumlah_bayar - total.grandtotal;
        visa.clear();
    }
    lupakan_angsuran();
    if (ebayar->text() == "ANGSURAN") {
        Tf_tambah_pinjaman f_tambah_pinjaman(this);
        f_tambah_pinjaman.DBDateEdit1->setDate(tglpo->date());
        // What was paid on the receivable pays instalments: the schedule is on the sale.
        f_tambah_pinjaman.DBEdit12->setText(tampil(pokok_angsuran(total.grandtotal, jual.ongkos_kirim, nilai_dp)));
        f_tambah_pinjaman.angsuran_kode_penjualan = ekode->text();
        f_tambah_pinjaman.DBEdit3->setText(eno_member->text());
        f_tambah_pinjaman.DBEdit4->setText(enama->text());
        f_tambah_pinjaman.Edit1->setText(ealamat->text());
        if (angsuran_tersimpan) f_tambah_pinjaman.mulai_dari(*angsuran_tersimpan);
        else if (jadwal_tersimpan) f_tambah_pinjaman.mulai_dari_tersimpan(*jadwal_tersimpan);
        f_tambah_pinjaman.exec();
        if (!f_tambah_pinjaman.angsuran_ok) return berhenti();
        jangka_hari_angsuran = f_tambah_pinjaman.angsuran_jangka_hari;
        jumlah_angsuran = f_tambah_pinjaman.DBEdit14->text().toInt();
        bunga_angs = f_tambah_pinjaman.DBEdit13->text();
        bunga_angs_rp = f_tambah_pinjaman.ljumbunga->text();
        jadwal_angsuran = f_tambah_pinjaman.jadwal;
    }
    const bool cash = ebayar->text().toUpper() == "CASH";
    if (!cash && saldo_piutang_overload(eno_member->text(), total.grandtotal - *dibayar)) return berhenti();
    if (stoktidakada()) return berhenti();
    if (quantity_kosong()) return berhenti();
    if (barangtambahangavalid()) return berhenti();
    const bool lewat_tender = cash && !mode_tahan && visa != "TABUNGAN" && c_uang_kembali->isChecked();
    if (!lewat_tender) {
        if (cash && !mode_tahan && visa != "TABUNGAN" && kartu_tersimpan) {
            // Saved Cash without the tender, the reopened card sale is paid as it was: by
            // its card, with the charge it was stored with.
            visa = kartu_tersimpan->bank;
            nomor_visa = kartu_tersimpan->nomor;
            nama_visa = kartu_tersimpan->nama;
            if (auto &b = jual.beban_tersimpan) b->berlaku = true;
            jual.persen_beban = kartu_tersimpan->persen;
            Jumlah();
        } else {
            // A card's charge is taken at the tender: a sale saved without it is paid by
            // no card, and the card a reopened sale was paid with leaves it.
            if (uang(jual.persen_beban) != Money() && !beban_uang_muka()) {
                jual.persen_beban = "0";
                Jumlah();
            }
            if (visa == "UANG PAS") {
                nomor_visa.clear();
                nama_visa.clear();
            }
        }
    }
    Panel3->setText(tampil(total.grandtotal));
    if (!lewat_tender) {
        simpan();
        return;
    }
    // The tender adds the charge of the card it is paid with, or of the card that paid
    // the down payment, to what is due without one.
    const QString persen_sebelum = jual.persen_beban;
    // A tender left with Esc leaves nothing on the sale: the means and amounts it wrote
    // while it was open go back to what they were.
    const auto cara_sebelum = std::tuple{visa, nomor_visa, nama_visa, cashout, masuk_tabungan};
    jual.persen_beban = "0";
    jumlah_beban = "0";
    Jumlah();
    Tf_pengembalian_uang tender(this);
    tuliskepoledisplay("Grandtotal", egrandtotal->text());
    tender.total_tagihan = tagihan_tunai();
    tender.lqty->setText(tampil(total.total_qty));
    total_berubah_saat_simpan = false;
    tender.exec();
    if (tender.bayar_ok) {
        simpan();
        return;
    }
    std::tie(visa, nomor_visa, nama_visa, cashout, masuk_tabungan) = cara_sebelum;
    jumlah_bayar = Money();
    jumlah_kembali = Money();
    // Nothing was paid: the sale shows the charge it had before.
    jual.persen_beban = persen_sebelum;
    Jumlah();
    // The display showed the change of an amount that was never taken.
    Panel3->setText(tampil(total.grandtotal));
    if (std::exchange(total_berubah_saat_simpan, false)) tampil_total_baru();
    berhenti();
}

bool Tf_tambah_penjualan::disimpan_lagi_dengan_kodenya() const {
    return !flag_kode_baru && !kode_penjualan_lama.isEmpty() && ekode->text() == kode_penjualan_lama;
}

bool Tf_tambah_penjualan::pembayaran_dibaca(bool leasing) const {
    // Under another code the old sale's delete refuses a sale with payments by itself,
    // but not before the leasing dialog has been worked.
    return disimpan_lagi_dengan_kodenya() || (leasing && !flag_kode_baru && !kode_penjualan_lama.isEmpty());
}

std::optional<PembayaranDokumen> Tf_tambah_penjualan::pembayaran_penjualan_lama(bool leasing) {
    if (!pembayaran_dibaca(leasing)) return PembayaranDokumen{};
    return pembayaran_penjualan(kode_penjualan_lama, this);
}

Money Tf_tambah_penjualan::uang_muka_tunai() const {
    return ebayar->text().toUpper() == "CASH" ? uang(nilai_dp) : Money();
}

Money Tf_tambah_penjualan::tagihan_tunai() const {
    // The save books the shipping the sale charges into cash with the total.
    return uang(egrandtotal->text()) + uang(jual.ongkos_kirim) - uang_muka_tunai();
}

std::optional<Money> Tf_tambah_penjualan::pembayaran_mengizinkan(bool leasing) {
    const std::optional<PembayaranDokumen> bayar = pembayaran_penjualan_lama(leasing);
    const bool dibuka_lagi = disimpan_lagi_dengan_kodenya();
    const std::optional<PembayaranDokumen> giro = bayar && pembayaran_dibaca(leasing)
                                                      ? giro_menunggu_penjualan(kode_penjualan_lama, this)
                                                      : std::optional<PembayaranDokumen>(PembayaranDokumen{});
    // Unread, the payments cannot be told absent.
    if (!bayar || !giro) {
        gagal_simpan();
        return std::nullopt;
    }
    QStringList oleh;
    if (!bayar->kode.isEmpty()) oleh << "pembayaran " + bayar->kode;
    if (!giro->kode.isEmpty()) oleh << "giro " + giro->kode + " yang belum dicairkan";
    const Money uang_muka = uang(nilai_dp);
    const auto izinkan = [&]() -> std::optional<Money> {
        if (!leasing) return bayar->jumlah;
        // The leasing company is claimed the whole total: what paid part of it already
        // would be paid twice.
        QStringList dibayar = oleh;
        if (uang_muka > Money()) dibayar << "uang muka " + tampil(uang_muka);
        if (!diterima_kasir.isEmpty()) dibayar << diterima_kasir;
        if (dibayar.isEmpty()) return bayar->jumlah;
        return tolak_perubahan_dibayar(dibayar, "tidak bisa diubah menjadi leasing", nullptr);
    };
    if (oleh.isEmpty()) {
        // A reopened sale's down payment alone still keeps it from being cut below it:
        // the rest would go negative and the customer would be owed it.
        if (!dibuka_lagi || uang_muka <= Money() || total.grandtotal + uang(jual.ongkos_kirim) >= uang_muka)
            return izinkan();
        oleh << "uang muka " + tampil(uang_muka);
        // Turned Cash, such a sale is refused as cut: the down payment is what it received.
        return tolak_perubahan_dibayar(oleh, "totalnya tidak bisa kurang dari " + tampil(uang_muka), nullptr);
    }
    const QString tabel = jenis_penjualan == "PENJUALAN CABANG" ? "cabang" : pembeli_member ? "member" : "pelanggan";
    // The down payment is stored again with the sale, and so is part of what it received.
    const Money diterima = bayar->jumlah + giro->jumlah + uang_muka;
    QString alasan;
    QWidget *ke = nullptr;
    if (ebayar->text().toUpper() == "CASH") {
        // Paid in cash again, the till would take what the payments brought in already.
        alasan = "tidak bisa diubah menjadi Cash";
        ke = ebayar;
    } else if (tabel != tabel_penjualan_lama || eno_member->text() != buang_prefix_tahan(pelanggan_penjualan_lama)) {
        // The payments stay with the buyer who made them.
        alasan = "pelanggannya tidak bisa diganti";
        ke = eno_member;
    } else if (total.grandtotal + uang(jual.ongkos_kirim) < diterima) {
        alasan = "totalnya tidak bisa kurang dari " + tampil(diterima);
    } else {
        return izinkan();
    }
    return tolak_perubahan_dibayar(oleh, alasan, ke);
}

std::nullopt_t Tf_tambah_penjualan::tolak_perubahan_dibayar(const QStringList &oleh, const QString &alasan,
                                                            QWidget *ke) {
    Panel3->setText(tampil(total.grandtotal));
    pesan("Penjualan ini sudah dibayar dengan " + oleh.join(" dan ") + ", " + alasan, VmtError);
    fokus(ke);
    timerenable->start();
    return std::nullopt;
}

void Tf_tambah_penjualan::gagal_simpan(const QString &alasan) {
    if (!flag_kode_baru && (alasan == pesan_penjualan_diubah(kode_penjualan_lama) ||
                            alasan == pesan_penjualan_dihapus(kode_penjualan_lama)))
        ditolak_komputer_lain = true;
    // The large display goes back from the change to the amount due: no sale was stored.
    Panel3->setText(tampil(total.grandtotal));
    // The limit or the stock refused at the save tells what the check before saving tells.
    pesan(alasan.isEmpty()                                                        ? QString("Penyimpanan Error")
          : adalah_pesan_batas_piutang(alasan) || adalah_pesan_stok_kurang(alasan) ? alasan
                                                                                 : "Penyimpanan Error\r" + alasan,
          VmtError);
    timerenable->start();
}

// Every door to a save asks first whether a try whose answer was lost is stored: no
// tender or down payment takes money for a sale that will not be stored as tendered.
// Returns whether the door goes on to its dialogs.
bool Tf_tambah_penjualan::simpan_sebelumnya_terjawab() {
    if (!tanda_simpan_.terbuka()) return true;
    switch (tanda_simpan_.tanya(this)) {
    case HasilSimpan::tidak_tersimpan:
        lepas_simpan_sebelumnya();
        return true;
    case HasilSimpan::tersimpan:
        // Sent again as that try left it, the mark tells whether the stored sale is this
        // one: the form goes on as after the save, or says the sale has changed since.
        simpan();
        return false;
    default:
        simpan_belum_diketahui();
        return false;
    }
}

// The try whose answer was lost is not stored: the sale is the form's again as it was
// before that try.
void Tf_tambah_penjualan::lepas_simpan_sebelumnya() {
    if (const auto pulihkan = std::exchange(pulihkan_sebelum_leasing_, nullptr)) pulihkan();
}

void Tf_tambah_penjualan::simpan_belum_diketahui() {
    Panel3->setText(tampil(total.grandtotal));
    pesan(pesan_simpan_belum_diketahui("penjualan " + ekode->text()), VmtError);
    timerenable->start();
}

QString Tf_tambah_penjualan::pesan_tidak_tersimpan() const {
    return "Penjualan " + ekode->text() +
           " tidak tersimpan: koneksi ke server terputus sebelum penyimpanan selesai\rSilahkan simpan lagi";
}

// The till is left only once a save whose answer was lost is settled, so a sale that
// may be stored is never rung up again on another form: stored, the till goes on as
// after the save and stays for the next sale; not stored, the cashier is told so and
// may leave; not known yet, he is told so and the till stays.
bool Tf_tambah_penjualan::boleh_keluar() {
    bool tersimpan = false;
    const bool boleh = boleh_tutup_form(
        tanda_simpan_, this,
        [this, &tersimpan] {
            tersimpan = true;
            simpan();
        },
        [this](HasilSimpan h) {
            if (h != HasilSimpan::tidak_tersimpan) {
                simpan_belum_diketahui();
                return;
            }
            lepas_simpan_sebelumnya();
            pesan(pesan_tidak_tersimpan(), VmtError);
        });
    return boleh && !tersimpan;
}

void Tf_tambah_penjualan::bbayar_leasingClick() {
    if (!simpan_sebelumnya_terjawab()) return;
    // Saved without the checks before saving, but never a sale of nothing (a code whose
    // lookup found no item is no line) nor one its payments keep as it was.
    bool ada_barang = false;
    for (int r = 1; r < kJumlahBarisGrid; ++r)
        ada_barang = ada_barang || (jual.baris[size_t(r)].terpakai() && jual.baris[size_t(r)].ada_barang());
    if (!ada_barang) {
        pesan("GRID MASIH KOSONG, SILAHKAN DI LENGKAPI ISIAN ANDA", VmtError);
        timerenable->start();
        return;
    }
    if (!ambil_kode_tertinggal(true)) {
        timerenable->start();
        return;
    }
    if (!pembayaran_mengizinkan(true)) return;
    // The goods leave with the sale, as a cash sale's do: what stock cannot give, or a
    // bonus line its offer no longer gives, is refused before the leasing is worked.
    if (baris_minus_ditolak(this) || stoktidakada() || barangtambahangavalid()) {
        timerenable->start();
        return;
    }
    Tf_bayar_leasing_1 f_bayar_leasing_1(this);
    f_bayar_leasing_1.kode_penjualan = ekode->text();
    f_bayar_leasing_1.kode_pelanggan = eno_member->text();
    f_bayar_leasing_1.nama_pelanggan = enama->text();
    f_bayar_leasing_1.Edit6->setText(egrandtotal->text());
    f_bayar_leasing_1.exec();
    if (!f_bayar_leasing_1.leasing_ok) {
        timerenable->start();
        return;
    }
    // A save that does not go through leaves the sale's means of payment as it was, so
    // the next F8 is not taken for a leasing save.
    const auto sebelumnya = std::tuple{visa,          nomor_visa, nama_visa,      perintah_leasing, kas_leasing,
                                       jumlah_leasing, jumlah_bayar, jumlah_kembali, cashout,          masuk_tabungan};
    visa = "LEASING-1";
    perintah_leasing = f_bayar_leasing_1.perintah_leasing;
    kas_leasing = f_bayar_leasing_1.kas_leasing;
    jumlah_leasing = f_bayar_leasing_1.jumlah_leasing;
    // The leasing takes its deposit and fee and no tender: no card, nothing paid at the
    // till and no change, whatever a tender left before.
    nomor_visa.clear();
    nama_visa.clear();
    jumlah_bayar = Money();
    jumlah_kembali = Money();
    cashout = Money();
    masuk_tabungan = Money();
    // A save for good whatever the save keys left: a hold or a delivery order before
    // would keep the goods in stock or store the sale as held.
    mode_tahan = false;
    simpan_dengan_f8 = true;
    const auto pulihkan = [this, sebelumnya] {
        std::tie(visa, nomor_visa, nama_visa, perintah_leasing, kas_leasing, jumlah_leasing, jumlah_bayar,
                 jumlah_kembali, cashout, masuk_tabungan) = sebelumnya;
    };
    pulihkan_sebelum_leasing_ = nullptr;
    simpan();
    if (simpan_berhasil) return;
    // A try whose answer was lost may be stored: the sale stays the leasing sale it sent,
    // so the next try is known by its mark for the same sale, never for a changed one.
    if (tanda_simpan_.terbuka())
        pulihkan_sebelum_leasing_ = pulihkan;
    else
        pulihkan();
}

void Tf_tambah_penjualan::simpan() {
    simpan_berhasil = false;
    // A code whose lookup found no item (the server out of reach) is no line of the
    // sale: it is never stored as a line of nothing, and a sale sent again after a lost
    // answer is the sale that try sent.
    bool tanpa_barang = false;
    for (int r = 1; r < kJumlahBarisGrid; ++r)
        if (jual.baris[size_t(r)].terpakai() && !jual.baris[size_t(r)].ada_barang())
            tanpa_barang = kosongkan_baris(r) || tanpa_barang;
    if (tanpa_barang && grid_masih_kosong()) {
        pesan("GRID MASIH KOSONG, SILAHKAN DI LENGKAPI ISIAN ANDA", VmtError);
        timerenable->start();
        return;
    }
    // The leasing command and the down payment come here past the checks before saving.
    if (kas_penjualan_kosong()) {
        Panel3->setText(tampil(total.grandtotal));
        timerenable->start();
        return;
    }
    // Every door comes here: F8 past its tender and down payment, and the leasing command.
    // The buyer stored is the one on the sale, never a code no door took.
    if (!ambil_kode_tertinggal(true)) {
        Panel3->setText(tampil(total.grandtotal));
        timerenable->start();
        return;
    }
    const std::optional<Money> dibayar = pembayaran_mengizinkan(visa == "LEASING-1");
    if (!dibayar) return;
    HeaderPenjualan h;
    h.kode = ekode->text();
    h.kode_penjualan_lama = kode_penjualan_lama;
    h.flag_kode_baru = flag_kode_baru;
    h.versi_lama = versi_penjualan_lama;
    h.dibayar = *dibayar;
    h.tanggal = tglpo->date();
    if (tanda_simpan_.tanda().isEmpty() || !waktu_simpan_.isValid()) waktu_simpan_ = QDateTime::currentDateTime();
    h.sekarang = waktu_simpan_;
    h.pelanggan = eno_member->text();
    h.nama_pelanggan = enama->text();
    h.alamat_pelanggan = ealamat->text();
    h.spg = espg->currentText();
    h.kode_kas = ekode_kas->text();
    h.sales = kode_sales;
    h.bayar = ebayar->text();
    h.hari = ehari->text();
    h.tanggal_booking = DateEdit1->date();
    h.jenis_penjualan = jenis_penjualan;
    h.nilai_dp = nilai_dp;
    h.kas_dp = kas_dp;
    h.visa = visa;
    h.nomor_visa = nomor_visa;
    h.nama_visa = nama_visa;
    h.perintah_leasing = perintah_leasing;
    h.kas_leasing = kas_leasing;
    h.jumlah_leasing = jumlah_leasing;
    h.persen_beban = jual.persen_beban;
    h.jumlah_bayar = jumlah_bayar;
    h.jumlah_kembali = jumlah_kembali;
    h.masuk_tabungan = masuk_tabungan;
    h.cashout = cashout;
    h.pembulatan = pembulatan;
    h.po = po;
    h.receive = receive;
    h.trx_vcr = trx_vcr;
    h.kd_vcr = kd_vcr;
    h.mode_tahan = mode_tahan;
    h.simpan_dengan_f8 = simpan_dengan_f8;
    h.pembeli_member = pembeli_member;
    h.keterangan = keterangan_penjualan;
    h.jumlah_angsuran = jumlah_angsuran;
    h.jangka_hari_angsuran = jangka_hari_angsuran;
    h.bunga_angs = bunga_angs;
    h.bunga_angs_rp = bunga_angs_rp;
    h.jadwal_angsuran = jadwal_angsuran;
    h.nama_kasir = nama_kasir;
    h.operator_ = request_screen() ? request_screen()->user() : QString();
    h.no_faktur_pajak = eno_faktur_pajak->text();
    h.jasakirim = jasakirim->currentText();
    h.kiriman = kiriman_tersimpan;
    poin_transaksi = "0";
    std::optional<QString> point_member;
    if (pembeli_member) {
        // For the receipt; the save works them out again from the member's row as stored.
        const HasilPointMember poin = hitung_point_member(total.grandtotal, point_member);
        poin_transaksi = poin.point.to_sql();
    }
    h.poin_transaksi = poin_transaksi;
    h.catat_posting = catat_posting;
    h.tampil_kolom_expired = tampil_kolom_expired;
    h.barang_gratis_tampil = barang_gratis->isVisible();

    // The components of every package on the sale and their cost prices, asked in
    // one request before the batch is built: one part a package, each selected as
    // when it was asked on its own, numbered to tell them apart.
    QStringList paket;
    for (int r = 1; r <= jual.jumlah_baris && r < kJumlahBarisGrid; ++r) {
        const BarisJual &l = jual.baris[size_t(r)];
        if (l.terpakai() && l.paket && !paket.contains(l.kode_barang)) paket << l.kode_barang;
    }
    std::vector<std::vector<KomponenPaket>> isi_paket(size_t(paket.size()));
    if (!paket.isEmpty()) {
        QStringList bagian;
        for (qsizetype i = 0; i < paket.size(); ++i)
            bagian << "select " + QString::number(i) +
                          " as paket_ke,i.kode_barang,i.nama_barang,i.satuan,i.qty,i.harga,b.hpp from item_barang i "
                          "left join barang b on b.kode=i.kode_barang where i.kode=" + sql_value(paket[i]);
        if (auto t = query_to_dataset_ctl(bagian.join(" union all "), "item_barang", this))
            for (const auto &row : t->rows) {
                auto teks = [&row](size_t i) { return i < row.size() ? row[i].value_or(QString()) : QString(); };
                bool angka = false;
                const int ke = teks(0).toInt(&angka);
                if (!angka || ke < 0 || ke >= paket.size()) continue;
                isi_paket[size_t(ke)].push_back({teks(1), teks(2), teks(3), Money::parse_or_zero(teks(4)),
                                                 Money::parse_or_zero(teks(5)), Money::parse_or_zero(teks(6))});
            }
    }
    auto komponen = [&paket, &isi_paket](const QString &kode) {
        const qsizetype i = paket.indexOf(kode);
        return i < 0 ? std::vector<KomponenPaket>() : isi_paket[size_t(i)];
    };

    HasilBatch batch;
    try {
        batch = batch_penjualan(h, jual, total, komponen);
    } catch (const std::exception &) {
        gagal_simpan();
        return;
    }
    // An amount past its column would be cut by the server: the sale stays on the form.
    if (!batch.tolakan.isEmpty()) {
        gagal_simpan(batch.tolakan);
        return;
    }
    // The receipt is composed before the batch is sent: its questions see the
    // database as it was before the sale.
    NotaInput nota = masukan_nota(h, batch);
    nota.point_member = point_member;
    nota_tersusun = susun_nota(nota, toko_nota(), [this](const QString &statement) {
        QStringList nilai;
        if (run_command_ctl(statement, this))
            for (int i = 0; i < 4; ++i) nilai << sql_result_value(i);
        return nilai;
    });
    Memo1->setPlainText(nota_tersusun.join('\n'));
    setEnabled(true);
    // The next sale's code is reserved by the same request, once the sale is in:
    // one round trip less, and a sale that fails reserves nothing.
    // The save's mark goes first: a try whose answer was lost is found stored by it,
    // and a try after one that was stored is refused by it before anything is written.
    QString kode_berikut;
    QString tersimpan_ternyata;
    if (run_command(tanda_simpan_.perintah() + teks_request(batch.perintah) + code_words::kKodePenjualanBaru)) {
        kode_berikut = custom_select_value;
        // Stored after all, this very sale (a changed one is never taken for it): the
        // form goes on as after the save.
        if (simpan_terakhir_ternyata())
            tersimpan_ternyata = simpan_terakhir_sudah_dicoba()
                                     ? "Penjualan " + h.kode + " sudah tersimpan pada penyimpanan sebelumnya"
                                     : "Penjualan " + h.kode + " sudah tersimpan";
    } else {
        const QString alasan = alasan_request_gagal();
        const bool terputus = !kata_simpan_terakhir().isEmpty();
        switch (tanda_simpan_.setelah_gagal(this)) {
        case HasilSimpan::tersimpan:
            break;
        case HasilSimpan::berbeda:
            // An earlier try is stored and the cashier changed the sale since: it is
            // neither printed nor cleared as stored, and the change stays on the form.
            tersimpan_sebelum_diubah = true;
            Panel3->setText(tampil(total.grandtotal));
            pesan("Penjualan " + h.kode + ": " + pesan_simpan_berbeda(), VmtError);
            timerenable->start();
            return;
        case HasilSimpan::belum_diketahui:
            // Neither stored nor failed as far as anyone can tell: the sale stays on the
            // form, and saving it again stores it once.
            simpan_belum_diketahui();
            return;
        case HasilSimpan::tidak_tersimpan:
            // Nothing was stored: the sale stays on the form to be saved again, unprinted;
            // the cashier learns why on the form, which stands in front of the main window.
            gagal_simpan(terputus ? pesan_tidak_tersimpan() : alasan);
            return;
        }
    }
    tanda_simpan_.lupakan();
    waktu_simpan_ = QDateTime();
    simpan_berhasil = true;
    if (!tersimpan_ternyata.isEmpty())
        pesan(tersimpan_ternyata + "\rTekan ENTER untuk melanjutkan transaksi", VmtInformation);
    // A cash sale whose receipt is printed needs no message: the receipt says it.
    else if (batch.hari_tempo != 0 || mode_tahan || !cprint_after_save->isChecked())
        pesan("Data telah disimpan\rTekan ENTER untuk melanjutkan transaksi", VmtInformation);
    // A sale saved again is not printed again; the next one is.
    const bool tanpa_cetak = cprint_merah;
    clear_form(false);
    if (syarat_cetak_nota(cprint_after_save->isChecked(), tanpa_cetak, mode_tahan, true)) {
        // The receipt's questions belong to the sale just stored: a code scanned while
        // one is up is said to go on the next sale.
        const QScopedValueRollback cetak(mencetak_nota_, true);
        for (int i = 0; i < jumlah_cetak_nota; ++i) {
            const QString salah = cetak_nota();
            if (salah.isEmpty()) continue;
            // The sale is stored: the till goes on to the next code all the same.
            pesan(salah, VmtError);
            break;
        }
    }
    // The next code came with the save's answer; after a lost answer it is asked anew.
    if (kode_berikut.isEmpty())
        kode_baru_transaksi_penjualan();
    else
        ekode->setText(kode_berikut);
    timerenable->start();
}

QString Tf_tambah_penjualan::cetak_nota() {
    const QString salah = PrintRawString(teks_cetak_nota(nota_tersusun));
    if (!salah.isEmpty()) return salah;
    static const QStringList tanpa_pratinjau = {"BIG", "BIG2", "PRINTER TINTA", "FAKTUR (INK PRINTER)"};
    if (!tanpa_pratinjau.contains(ComboBox2->currentText().toUpper())) {
        Memo1->setFont(huruf_pratinjau_nota());
        // One receipt line is one line of the preview, however wide.
        Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
        Memo1->setGeometry(rect());
        Memo1->raise();
        Memo1->show();
    }
    pesan("Cetak Struk Penjualan ??", VmtConfirmation);
    Memo1->hide();
    return {};
}

NotaToko Tf_tambah_penjualan::toko_nota() const {
    NotaToko t;
    t.nama_toko = nama_toko;
    t.alamat_toko = alamat_toko;
    t.kota_toko = kota_toko;
    t.npwp_toko = npwp_toko;
    t.nonppkp_toko = nonppkp_toko;
    t.footer_penjualan_toko = footer_penjualan_toko;
    t.footer_faktur = footer_faktur;
    t.footer_faktur2 = footer_faktur2;
    t.cetak_nama_toko = cetak_nama_toko;
    t.spasi_sebelum_nama_toko = spasi_sebelum_nama_toko;
    t.spasi_akhir_nota = spasi_akhir_nota;
    t.cetak_nomor_nota = cetak_nomor_nota;
    t.satuan_di_nota = satuan_di_nota;
    return t;
}

NotaInput Tf_tambah_penjualan::masukan_nota(const HeaderPenjualan &h, const HasilBatch &b) const {
    NotaInput in;
    in.template_nota = ComboBox2->currentText();
    in.jenis_penjualan = jenis_penjualan;
    in.kode = h.kode;
    in.tanggal = h.tanggal;
    in.jam = h.sekarang.time();
    in.kasir = h.operator_;
    in.kode_pelanggan = h.pelanggan;
    in.nama_pelanggan = h.nama_pelanggan;
    in.alamat_pelanggan = h.alamat_pelanggan;
    in.spg = h.spg;
    in.bayar = h.bayar;
    in.hari_tempo = QString::number(b.hari_tempo);
    in.nama_sales = nama_sales;
    in.pembeli_member = pembeli_member;
    in.trx_vcr = trx_vcr;
    in.nilai_dp = uang(h.nilai_dp);
    in.dibayar = h.dibayar;
    in.nomor_visa = nomor_visa;
    in.nama_visa = nama_visa;
    in.telp_pelanggan = telp_pelanggan;
    in.kota_pelanggan = kota_pelanggan;
    in.nonpwp_pelanggan = nonpwp_pelanggan;
    // The customer's receivables are printed only while their panel is shown, that is
    // for a customer who owes something; the check box only adds them to invoices. A
    // sale stored with no buyer owes for no one.
    in.panel_hutang_tampil = !h.pelanggan.trimmed().isEmpty() && etotpiutang->isVisibleTo(this);
    in.total_piutang = etotpiutang->text();
    in.total_semua = etotalsemua->text();
    in.cetak_piutang_blm_bayar = cpiutangblmbayar->isChecked();
    // The invoices print the note as the sale is stored with it.
    in.keterangan_penjualan = b.keterangan;
    in.keterangan_penjualan2 = keterangan_penjualan2;
    in.keterangan_penjualan3 = keterangan_penjualan3;
    in.poin_transaksi = h.poin_transaksi;
    for (int r = 1; r <= jual.jumlah_baris && r < kJumlahBarisGrid; ++r) {
        const BarisJual &l = jual.baris[size_t(r)];
        if (!l.terpakai()) continue;
        in.baris.push_back({r, l.sel[k_nama], l.sel[k_satuan], l.sel[k_qty], l.sel[k_harga], l.sel[k_dsc_persen],
                            l.sel[k_dsc_rp], l.sel[k_subtotal], l.kode_barang, l.hpp, l.merk, l.ket_detail,
                            l.tipe_disc_member, l.isi});
    }
    in.subtotal = esubtotal->text();
    in.jumlah_diskon = ejumdiskon->text();
    in.persen_diskon = epdiskon->text().isEmpty() ? QString("0") : epdiskon->text();
    in.jumlah_tax = ejumtax->text();
    in.ppn = labelppn->text();
    in.dpp = labeldpp->text();
    in.grandtotal = egrandtotal->text();
    in.jumlah_beban = jumlah_beban.isEmpty() ? QString("0") : jumlah_beban;
    in.jumlah_bayar = jumlah_bayar;
    in.jumlah_kembali = jumlah_kembali;
    in.kontribusi_anggota = jual.kontribusi_anggota;
    in.ada_kontribusi_anggota = jual.ada_kontribusi_anggota;
    in.ada_diskon = b.ada_diskon;
    in.ada_pajak = b.ada_pajak;
    in.hitungan_item = b.hitungan_item;
    return in;
}
