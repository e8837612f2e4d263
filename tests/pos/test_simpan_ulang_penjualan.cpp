// A sale's life after its first save, for every way a sale is paid and every kind of
// sale, all through the screens: the sale is made in the form from its list page and
// saved with F8; reopened from the list with Edit and saved again unchanged, every
// row and balance is what the first save wrote and no receipt is printed again; the
// same sale made next in that form is stored, booked and printed as the first was;
// deleted from the list, every balance, stock, point and receivable is back where it
// was before the sale.
#include "data/run_request.h"
#include "dialog_driver.h"
#include "jual_leasing.h"
#include "kasir_driver.h"
#include "pilih_template.h"
#include "tangan_kasir.h"

#include "app/flat_panel.h"
#include "backoffice/u_tambah_hutang.h"
#include "app/page_grid.h"
#include "app/vcombo.h"
#include "base/memtable.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/page_registry.h"
#include "data/schema_upgrade.h"
#include "data/simpan_dokumen.h"
#include "data/u_dm.h"
#include "pos/save/cetak_nota.h"
#include "pos/u_bayar_leasing_1.h"
#include "pos/u_kirim_penjualan.h"
#include "pos/u_leasing.h"
#include "pos/u_tambah_pinjaman.h"
#include "support/database_gate.h"
#include "support/header_penjualan.h"
#include "support/date_typing.h"
#include "support/form_penjualan.h"
#include "support/hapus_dan_laporan_kas.h"
#include "backoffice/giro_invoices.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "support/platform_keys.h"
#include "support/pointer_click.h"
#include "support/private_cups.h"
#include "support/row_diff.h"
#include "support/kas_bayar.h"
#include "support/kasus_terputus.h"
#include "windows/data_window_catalogue.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QTableWidget>
#include <memory>
#include <optional>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class SimpanUlangPenjualan : public HapusDanLaporanKas<JualLeasing<TanganKasir<LoggedInWindow>>> {
public:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        for (const QString &sql : {
                 QString("insert into barang (kode,nama,satuan,isi,harga_toko,harga_partai,harga_cabang,harga_lain,toko,"
                         "gudang,diskon_toko,diskon_partai,diskon_cabang,diskon_lain,hpp,jenis,point,point_m) values "
                         "('A01','SABUN MANDI','PCS',1,10000,9000,8000,9500,100,0,'0','0','0','0',6000,'BARANG',2,1),"
                         "('A02','KOPI BUBUK','PCS',1,29000,29000,29000,29000,50,0,'0','0','0','0',20000,'BARANG',0,0)"),
                 QString("insert into barang (kode,nama,satuan,isi,harga_toko,toko,diskon_toko,hpp,jenis,sudah_ppn) "
                         "values ('B01','MINYAK GORENG','PCS',1,20000,40,'0',15000,'BARANG','True')"),
                 QString("insert into pelanggan (kode,nama,alamat,sales,max_piutang,pelanggan_kena_pajak) values "
                         "('PJK','CV WAJIB PAJAK','JL PAJAK 1','',0,'True')"),
                 QString("insert into pelanggan (kode,nama,alamat,sales,max_piutang,pelanggan_kena_pajak,rayon) values "
                         "('P1','BUDI','JL MAWAR','',0,'False',NULL),"
                         "('L01','ADIRA FINANCE','JL RAYA 9','',0,'False','l_e_a')"),
                 QString("insert into cabang (kode,nama,alamat) values ('CB1','CABANG SATU','JL A')"),
                 // 1,000 carried over from earlier purchases, not yet a point.
                 QString("insert into member (id_kartu,nama,alamat,point,sisa) values ('" + kartu() +
                         "','MEMBER TUJUH','JL M',5,1000)"),
                 QString("delete from set_point_member"),
                 QString("insert into set_point_member (jumlah1,point1,berlakukelipatan) values (5000,1,'True')"),
                 QString("insert into bank (kode,beban) values ('BCA',2),('BNI',2)"),
                 QString("insert into kas (kode,nama,saldo) values ('KL','KAS LEASING',0)"),
             })
            ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
    }
    static QString kartu() { return password_digest("777"); }

    // The term picked from the combo's list with the mouse.
    void term(int index) {
        QTest::mouseClick(f->ebayar->tombol_turun(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->list_open(); }, 60000));
        QListWidget *l = f->ebayar->daftar_turun();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(index)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ebayar->text() == l->item(index)->text(); }, 60000));
    }

    // Opens the form with the action and runs the cashier's work inside it once it is
    // ready; the form is closed with Esc afterwards.
    void di_form(const std::function<void()> &buka, const std::function<void(KasirDriver &)> &kerja) {
        pesan_form << di_form_kasir(buka, kerja);
        EXPECT_TRUE(f.isNull());
    }
    bool buka_halaman(const QString &id) {
        click_menu(id);
        return QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000);
    }
    // Where the list shows the sale, once it does: the centre of its first cell.
    std::optional<QPoint> letak_baris(const QString &id, const QString &kode) {
        MemTable *t = view_dataset(id);
        int row = -1;
        (void)QTest::qWaitFor(
            [&] {
                for (int r = 0; r < t->row_count(); ++r)
                    if (t->text(r, t->field_index("kode")) == kode) row = r;
                return row >= 0;
            },
            5000);
        if (row < 0) return std::nullopt;
        auto *grid = control<PageGrid>("dbgrid_", id);
        return grid->visualRect(grid->model()->index(row, 0)).center();
    }
    // The list shows a sale stored elsewhere once Ctrl+R in its grid reloads it.
    void muat_ulang(const QString &id) {
        auto *grid = control<PageGrid>("dbgrid_", id);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); }, 60000));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_R, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([] { return !request_pending(); }, 60000));
    }
    bool pilih_baris(const QString &id, const QString &kode) {
        const std::optional<QPoint> at = letak_baris(id, kode);
        if (!at) return false;
        QTest::mouseClick(control<PageGrid>("dbgrid_", id)->viewport(), Qt::LeftButton, {}, *at);
        return true;
    }

    // What a sale may change anywhere: every balance, stock and point, and the codes
    // reserved (an open form holds its next one).
    static QStringList saldo(bool dengan_kode_dipesan = true) {
        QStringList out;
        for (const char *sql :
             {"select kode,saldo from kas order by kode", "select kode,toko,gudang,hpp from barang order by kode",
              "select kode,saldo_piutang,saldo_tabungan,sales from pelanggan order by kode",
              "select id_kartu,point,sisa,saldo_piutang from member order by id_kartu",
              "select kode,saldo_piutang from cabang order by kode", "select nama,point from karyawan order by nama"})
            out << QString(sql) + ": " + rows(sql).join(" / ");
        if (dengan_kode_dipesan) {
            const QString sql = "select count(*) from request_faktur_penjualan";
            out << sql + ": " + rows(sql).join(" / ");
        }
        return out;
    }
    // Each cash account's balance.
    static QMap<QString, Money> kas() {
        QMap<QString, Money> out;
        for (const QString &r : rows("select kode,saldo from kas"))
            out[r.section('|', 0, 0)] = Money::parse_or_zero(r.section('|', 1));
        return out;
    }
    // The stored header of a sale without its code, time and points: a sale made
    // again the same way stores the same.
    static QStringList kepala_tanpa_kode(const QString &kode) {
        QStringList out;
        for (const QString &s : baris_penjualan(kode))
            if (s.startsWith("penjualan.") && !s.startsWith("penjualan.kode=") &&
                !s.startsWith("penjualan.point_penjualan="))
                out << s;
        return out;
    }
    static QStringList kosong(const QString &kode) {
        QStringList out;
        for (const QString &s : baris_penjualan(kode))
            if (!s.endsWith(": ")) out << s;
        return out;
    }

    // A credit sale of the items to the customer on a term of two weeks, made in the
    // form opened with Tambah on the shop sales page, the first line's quantity typed
    // over when given: its code.
    QString jual_kredit(const QString &kode_pelanggan, const QStringList &barang, const QString &qty_pertama = {}) {
        const QString halaman = "f_transaksi_penjualan_toko";
        EXPECT_TRUE(buka_halaman(halaman));
        QString kode;
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    pelanggan(kode_pelanggan);
                    term(2);
                    for (const QString &b : barang) scan(b);
                    if (!qty_pertama.isEmpty()) qty(1, qty_pertama);
                    EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                });
        return kode;
    }
    // A sale of 10,000 (or of the first line's quantity of it) to the customer with 3,000
    // (or the amount given) taken down at the tender, made in the form opened with Tambah
    // on the shop sales page: its code.
    QString jual_uang_muka(const QString &kode_pelanggan, const QString &qty_pertama = {},
                           const QString &uang_muka = "3000") {
        return jual_ke(kode_pelanggan, "A01", [&](KasirDriver &k) {
            if (!qty_pertama.isEmpty()) qty(1, qty_pertama);
            k.bayar = uang_muka;  // short: the rest becomes a down payment
        });
    }
    // A sale of the item to the customer, its line changed and the tender worked as the
    // step given does, made in the form opened with Tambah on the shop sales page and
    // saved with F8: its code.
    QString jual_ke(const QString &kode_pelanggan, const QString &barang,
                    const std::function<void(KasirDriver &)> &langkah) {
        const QString halaman = "f_transaksi_penjualan_toko";
        EXPECT_TRUE(buka_halaman(halaman));
        QString kode;
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    pelanggan(kode_pelanggan);
                    scan(barang);
                    langkah(k);
                    EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                });
        return kode;
    }
    // The receivables panel as the cashier reads it, PIUTANG BLM BAYAR / TOTAL SEMUA;
    // "-" while it is hidden.
    QString panel_piutang() const {
        return f->etotpiutang->isVisibleTo(f) ? f->etotpiutang->text() + " / " + f->etotalsemua->text()
                                              : QString("-");
    }
    // The cashier puts another customer on the sale: a click into the customer field,
    // its text selected with Ctrl+A, the code typed over it and Enter.
    void ganti_pelanggan(const QString &kode) {
        click_as_seen(f->eno_member, f->eno_member->rect().center());
        QTest::keyClick(f->eno_member, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->eno_member, kode);
        QTest::keyClick(f->eno_member, Qt::Key_Return);
    }
    // Reopens the sale from the shop sales list with Edit, lets the cashier change it,
    // presses F8 (or the LEASING button) and then leaves the form: whether the sale was
    // saved again. What the form said goes to pesan_form.
    bool simpan_lagi(const QString &kode, const std::function<void(KasirDriver &)> &ubah = {},
                     bool lewat_leasing = false) {
        const QString halaman = "f_transaksi_penjualan_toko";
        bool tersimpan = false;
        pesan_form.clear();
        EXPECT_TRUE(pilih_baris(halaman, kode));
        di_form([&] { click(control<FlatButton>("bedit_", halaman)); },
                [&](KasirDriver &k) {
                    EXPECT_EQ(f->ekode->text(), kode);
                    if (ubah) ubah(k);
                    if (lewat_leasing) {
                        tersimpan = simpan_leasing(k);
                        tender_dibuka = k.tender_dibuka;
                        return;
                    }
                    f->simpan_berhasil = false;
                    const qsizetype sebelum = k.pesan.size();
                    f->Edit1->setFocus();
                    key(Qt::Key_F8);
                    // A refusal, or the save (a cash sale's says nothing).
                    EXPECT_TRUE(
                        QTest::qWaitFor([&] { return f->simpan_berhasil || k.pesan.size() > sebelum; }, 60000));
                    tersimpan = f->simpan_berhasil && selesai(kode);
                    tender_dibuka = k.tender_dibuka;
                    sisa_dp = k.sisa_dp;
                });
        return tersimpan;
    }
    // Reopens the sale, turns it Cash and pays the amount at the tender: whether it was saved.
    bool simpan_tunai(const QString &kode, const QString &bayar) {
        return simpan_lagi(kode, [&](KasirDriver &k) {
            term(0);
            k.bayar = bayar;
        });
    }
    // The sale's shipping cost recorded as the cashier does it: the sale's row clicked
    // on the shop sales list, "Kirimkan & Isi No. Resi" chosen from the grid's pop-up
    // menu, the cost typed over "Biaya Kirim" and OK, then Batal.
    void kirim_paket(const QString &kode, const QString &biaya) {
        const QString halaman = "f_transaksi_penjualan_toko";
        ASSERT_TRUE(pilih_baris(halaman, kode));
        auto *grid = control<PageGrid>("dbgrid_", halaman);
        const QPoint at = *letak_baris(halaman, kode);
        // A right click, and the context menu event the window system makes of it.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent klik_kanan(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &klik_kanan);
        QMenu *menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }, 60000));
        QAction *kirim = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == "Kirimkan && Isi No. Resi") kirim = a;
        ASSERT_NE(kirim, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(kirim).center());
        QPointer<Tf_kirim_penjualan> form;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                form = w->findChild<Tf_kirim_penjualan *>();
                return form && form->isVisible() && form->DBGrid1->rowCount() > 0;
            },
            60000));
        EXPECT_EQ(form->kode_penjualan_kirim, kode);
        click_as_seen(form->ebiaya_kirim, form->ebiaya_kirim->rect().center());
        QTest::keyClick(form->ebiaya_kirim, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form->ebiaya_kirim, biaya);
        messages.clear();
        click_as_seen(form->Button1, form->Button1->rect().center());
        // Stored, then the notice is tried (no gateway here) and what it says answered.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return messages.contains("Alamat gateway pesan belum diatur, pemberitahuan tidak terkirim"); },
            60000))
            << messages.join(" / ").toStdString();
        click_as_seen(form->Button2, form->Button2->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, 60000));
    }
    // Opens the receivable payment form with Tambah on its list page and works it while
    // the page's boxes are answered as the operator answers them; Esc leaves it.
    void di_form_bayar(const std::function<void(Tf_tambah_hutang &, ModalDriver &)> &kerja) {
        const QString halaman = "f_transaksi_piutang";
        ASSERT_TRUE(buka_halaman(halaman));
        answerer.stop();
        with_form<Tf_tambah_hutang>("btambah_", halaman, [&](Tf_tambah_hutang &b) {
            ModalDriver driver;
            type_into(b.esupplier, pembayar);
            QTest::keyClick(b.esupplier, Qt::Key_Return);
            kerja(b, driver);
            QTest::keyClick(b.esupplier, Qt::Key_Escape);
        });
        answerer.start();
    }
    // The customer pays the amount on the invoice at the receivable payment form: the
    // cash account chosen from its list by keys, invoice and amount typed into the grid,
    // F8. The payment's code.
    QString terima_piutang(const QString &faktur, const QString &jumlah, const QString &kas = "KP") {
        QString kode;
        di_form_bayar([&](Tf_tambah_hutang &b, ModalDriver &driver) {
            kode = b.ekode->text();
            pilih_kas_bayar(b, kas);
            for (const QString &ketik : {faktur, jumlah}) {
                QTest::keyClicks(b.s1, ketik);
                QTest::keyClick(b.s1, Qt::Key_Return);
            }
            QTest::keyClick(b.s1, Qt::Key_F8);
            EXPECT_EQ(driver.boxes.value(driver.boxes.size() - 1), "DATA TELAH DISIMPAN");
        });
        return kode;
    }
    // What the receivable payment form offers to pay on the invoice, typed into its grid
    // for the customer of the payment forms; the form left unsaved.
    QString sisa_terima_piutang(const QString &faktur) {
        QString sisa;
        di_form_bayar([&](Tf_tambah_hutang &b, ModalDriver &) {
            QTest::keyClicks(b.s1, faktur);
            QTest::keyClick(b.s1, Qt::Key_Return);
            sisa = b.s1->item(1, 2) ? b.s1->item(1, 2)->text() : QString();
        });
        return sisa;
    }
    // The customer hands over a giro paying the whole invoice, recorded on the payment
    // form; it waits to be cleared.
    void terima_giro(const QString &id, const QString &faktur) {
        di_form_bayar([&](Tf_tambah_hutang &b, ModalDriver &driver) {
            giro_recorded(b, id, {faktur});
            EXPECT_EQ(driver.boxes, QStringList{"Data Tersimpan"});
        });
    }
    // The customer's waiting giro cleared (CAIRKAN GIRO) into the cash account.
    void cairkan_giro(const QString &id, const QString &kas = "KP") {
        di_form_bayar([&](Tf_tambah_hutang &b, ModalDriver &driver) {
            giro_cleared(b, id, kas);
            EXPECT_EQ(driver.boxes, QStringList{"Data Tersimpan"});
        });
    }
    // The customer pays the whole invoice with a giro, recorded on the payment form and
    // then cleared (CAIRKAN GIRO) into the cash account.
    void bayar_giro(const QString &id, const QString &faktur, const QString &kas = "KP") {
        di_form_bayar([&](Tf_tambah_hutang &b, ModalDriver &driver) {
            giro_paid_and_cleared(b, id, faktur, kas);
            EXPECT_EQ(driver.boxes, (QStringList{"Data Tersimpan", "Data Tersimpan"}));
        });
    }
    // What a paid sale stands on: its buyer's balance, its open amount and flag, every
    // payment's header and lines, and every cash account.
    QStringList piutang_dan_bayar(const QString &kode) const {
        const QString k = sql_value(kode);
        QStringList out;
        for (const QString &sql :
             {"select saldo_piutang from pelanggan where kode=" + sql_value(pembayar),
              "select concat_ws('|',piutang,lunas) from penjualan where kode=" + k,
              QString("select concat_ws('|',kode,pelanggan,jumlah,kode_kas) from piutang order by kode"),
              QString("select concat_ws('|',kode,kode_piutang,jumlah) from itempiutang order by kode,kode_piutang"),
              QString("select concat_ws('|',kode,saldo) from kas order by kode")})
            out << sql + ": " + rows(sql).join(" / ");
        return out;
    }

    // A customer who owes nothing yet becomes the customer of the payment forms.
    void pembayar_baru(const QString &kode) {
        pembayar = kode;
        exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values (" + sql_value(kode) +
             ",'PEMBELI','JL ASRI','',0)");
    }

    // The tender of a sale paid by card: the advanced view, where Enter walks the fields:
    // the card's number, the holder, the bank with a 2 % charge. Back in the standard
    // view the amount due, the charge with it, is paid (or the amount given) and Enter.
    static void bayar_kartu(Tf_pengembalian_uang *t, const QString &bayar = {}) {
        QTest::keyClick(t->lbayar, Qt::Key_Down);
        EXPECT_TRUE(t->Edit1->hasFocus());
        QTest::keyClick(t->Edit1, Qt::Key_Return);
        QTest::keyClicks(t->ecc, "4111222233334444");
        QTest::keyClick(t->ecc, Qt::Key_Return);
        QTest::keyClick(t->Edit2, Qt::Key_Return);
        QTest::keyClicks(t->ecn, "ANDI WIJAYA");
        QTest::keyClick(t->ecn, Qt::Key_Return);
        EXPECT_TRUE(t->ebank->hasFocus());
        for (int i = 0; i < t->ebank->count() && t->ebank->currentText() != "BCA"; ++i)
            QTest::keyClick(t->ebank, Qt::Key_Down);
        EXPECT_EQ(t->ebank->currentText(), "BCA");
        QTest::keyClick(t->ebank, Qt::Key_Return);
        QTest::keyClick(t->etotal, Qt::Key_Up);
        EXPECT_EQ(t->lllltotal->text(), "29,580");
        QTest::keyClicks(t->lbayar, bayar.isEmpty() ? t->lllltotal->text() : bayar);
        QTest::keyClick(t->lbayar, Qt::Key_Return);
    }

    // In the tender's advanced view, the bank given chosen: Enter walks down to it, then
    // down the list with the arrow key, back up it from the list opened with the mouse.
    static void ke_bank(Tf_pengembalian_uang *t, const QString &bank) {
        if (!t->layar2->isVisible()) QTest::keyClick(t->lbayar, Qt::Key_Down);
        for (QWidget *w : {static_cast<QWidget *>(t->Edit1), static_cast<QWidget *>(t->ecc),
                           static_cast<QWidget *>(t->Edit2), static_cast<QWidget *>(t->ecn)})
            if (w->hasFocus()) QTest::keyClick(w, Qt::Key_Return);
        ASSERT_TRUE(t->ebank->hasFocus());
        const int ke = t->ebank->findText(bank);
        ASSERT_GE(ke, 0);
        while (t->ebank->currentIndex() < ke) QTest::keyClick(t->ebank, Qt::Key_Down);
        if (t->ebank->currentIndex() > ke) pick(t->ebank, bank);
        ASSERT_EQ(t->ebank->currentText(), bank);
    }
    // The arrow up in the advanced view: the standard view, the cursor on the amount.
    static void ke_standar(Tf_pengembalian_uang *t) {
        QTest::keyClick(t->Edit1, Qt::Key_Up);
        ASSERT_TRUE(t->lbayar->hasFocus());
    }
    // Paid in the advanced view: the amount typed into BAYAR, Enter down the fields to
    // TOTAL SETELAH BEBAN, where Enter pays.
    static void bayar_di_advance(Tf_pengembalian_uang *t, const QString &bayar) {
        ASSERT_TRUE(t->layar2->isVisible());
        ASSERT_TRUE(t->Edit1->hasFocus());
        QTest::keyClicks(t->Edit1, bayar);
        const QPointer<Tf_pengembalian_uang> tender(t);
        for (QWidget *w : {static_cast<QWidget *>(t->Edit1), static_cast<QWidget *>(t->ecc),
                           static_cast<QWidget *>(t->Edit2), static_cast<QWidget *>(t->ecn),
                           static_cast<QWidget *>(t->ebank), static_cast<QWidget *>(t->etotal),
                           static_cast<QWidget *>(t->ebeban), static_cast<QWidget *>(t->egrandotal)}) {
            ASSERT_TRUE(w->hasFocus());
            QTest::keyClick(w, Qt::Key_Return);
        }
        EXPECT_TRUE(tender.isNull() || !tender->isVisible());
    }

    // The schedule typed at the rate given, 3 months, flat; HITUNG, LANJUTKAN. The amount
    // financed it opened on is checked when given.
    static std::function<void(SimpanUlangPenjualan &, KasirDriver &)> jadwal_bunga(const char *bunga,
                                                                                const char *tagihan = nullptr) {
        return [=](SimpanUlangPenjualan &, KasirDriver &) {
            auto *d = new DialogDriver<Tf_tambah_pinjaman>;
            d->isi = [=](Tf_tambah_pinjaman *p) {
                if (tagihan) EXPECT_EQ(p->DBEdit12->text(), tagihan);
                QTest::keyClicks(p->DBEdit13, bunga);
                QTest::keyClick(p->DBEdit13, Qt::Key_Return);
                QTest::keyClicks(p->DBEdit14, "3");
                QTest::keyClick(p->DBEdit14, Qt::Key_Return);
                QTest::keyClick(p->DBComboBox3, Qt::Key_Up);  // flat interest
                QTest::mouseClick(p->bok, Qt::LeftButton);
                QTest::mouseClick(p->Button1, Qt::LeftButton);
                QTimer::singleShot(0, [d] { delete d; });
            };
        };
    }

    // The reopened instalment sale's schedule as it opens: its rate, months, method and
    // interest are those it was stored with, and no row's interest is below nothing;
    // LANJUTKAN takes it.
    static std::function<void(SimpanUlangPenjualan &, KasirDriver &)> jadwal_lagi_bunga(const char *jum_bunga) {
        return [jum_bunga](SimpanUlangPenjualan &, KasirDriver &) {
            auto *d = new DialogDriver<Tf_tambah_pinjaman>;
            d->isi = [d, jum_bunga](Tf_tambah_pinjaman *p) {
                EXPECT_EQ(QStringList({p->DBEdit13->text(), p->DBEdit14->text(), p->DBComboBox3->currentText(),
                                       p->DBComboBox1->currentText(), p->DBComboBox2->currentText(),
                                       p->ljumbunga->text()}),
                          QStringList({"10", "3", "Bunga Flat", "Bulanan", "PER TAHUN", jum_bunga}));
                for (int r = 0; r < p->DBGrid1->rowCount(); ++r)
                    EXPECT_FALSE(p->DBGrid1->item(r, 2)->text().startsWith('-')) << r;
                EXPECT_FALSE(p->lsyarat->isVisible());
                QTest::mouseClick(p->Button1, Qt::LeftButton);
                QTimer::singleShot(0, [d] { delete d; });
            };
        };
    }

    QStringList pesan_form;
    QString pembayar;  // the customer of the payment forms and of piutang_dan_bayar
    int tender_dibuka = 0;          // how often the tender opened in the last simpan_lagi
    QString sisa_dp;                // the down payment dialog's SISA in the last simpan_lagi
    QString tagihan;                // what a tender asked, as a test's cashier read it
};

// The cashier's tender: the amount typed and Enter.
void tunai(KasirDriver &kasir, const QString &bayar) { kasir.bayar = bayar; }

}  // namespace

// A card sale as the earlier program stored it: 10,000 less 10 %, BCA's 2 % charged on
// the subtotal before the discount (200), 9,200 into KP; its code.
QString jual_kartu_program_lama(SimpanUlangPenjualan &suite) {
    HeaderPenjualan h = header_tunai("KRT-1");
    h.visa = "BCA";
    h.nomor_visa = "4111222233334444";
    h.nama_visa = "ANDI WIJAYA";
    h.persen_beban = "2";
    h.jumlah_bayar = Money::from_int(9200);
    h.nama_kasir = "CO1";
    Penjualan p = penjualan_satu_baris("A01", "SABUN MANDI", "10,000", "6000");
    p.pdiskon = "10";
    p.persen_beban = "2";
    TotalPenjualan t = hitung_total(p);
    EXPECT_EQ(t.dasar_beban.to_sql(), "9000");
    t.beban = Money::from_int(200);
    t.grandtotal = t.subtotal - t.diskon + t.beban;
    t.total_setelah_ongkir = t.grandtotal;
    EXPECT_TRUE(run_command(teks_request(batch_penjualan(h, p, t, {}).perintah)));
    suite.exec("update penjualan set biayakirim_kas=NULL where kode='KRT-1'");
    return QString("KRT-1");
}

TEST_F(SimpanUlangPenjualan, EverySaleSavedAgainUnchangedKeepsItsRowsAndDeletedGivesEverythingBack) {
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
    start_as("MASTER");

    using Langkah = std::function<void(SimpanUlangPenjualan &, KasirDriver &)>;
    // Another way the cashier saves the reopened sale again: what is done in the form
    // first, whether the LEASING button saves it, and the refusal it meets (none: saved).
    struct Pintu {
        const char *nama;
        Langkah ubah;
        bool lewat_leasing = false;
        const char *tolak = "";
    };
    struct Kasus {
        const char *nama;
        const char *halaman;
        Langkah isi;        // the sale entered, up to F8
        Langkah bayar;      // what the cashier does again when it is saved again
        const char *kepala; // jt|jumlah|bayar|kembali|piutang|lunas|tax_rupiah of the first save; empty: not checked
        // tax|pajak_jumhrgjual|pajak_jumpotongan|pajak_totdpp|pajak_jumpajak, then each line's item and
        // ppn flag; empty: not checked
        const char *pajak = "";
        // The shop's point rule for a member's sale (berlakukelipatan), with the points
        // of the first save and the member's remainder after it (point_penjualan|sisa).
        const char *aturan_poin = "";
        const char *poin = "";
        bool lewat_leasing = false;  // the LEASING button saves it, the first time and again
        // What happens to the sale after its first save, outside the form: the shipping
        // form, a payment, what an earlier program left on its row.
        std::function<void(SimpanUlangPenjualan &, const QString &kode)> sesudah = {};
        // A sale no door of the form makes, stored with the statements the save writes
        // for it: its code.
        std::function<QString(SimpanUlangPenjualan &)> buat = {};
        std::vector<Pintu> pintu_lain = {};
        // What the till shows as the sale's total and what the tender asks, when saved
        // again ("15,000|15,000"); empty: not checked.
        const char *layar_tender = "";
        // Its delete is refused and moves nothing: a giro pays it, which no screen takes
        // back (deleting the cleared giro's payment puts the giro back to waiting).
        bool hapus_ditolak = false;
        // The shipping its row says its save charged once saved again, where the row
        // said none or nothing before; empty: none.
        const char *ongkir_tertagih = "";
    };
    auto tender_kartu = [](SimpanUlangPenjualan &, KasirDriver &k) {
        k.tender = [](Tf_pengembalian_uang *t) { bayar_kartu(t); };
    };
    // The reopened card sale's tender: it opens on the advanced view with the sale's card
    // as it was paid, and the amount it asks is paid there.
    auto tender_kartu_lagi = [](SimpanUlangPenjualan &, KasirDriver &k) {
        k.tender = [](Tf_pengembalian_uang *t) {
            EXPECT_EQ(QStringList({t->ebank->currentText(), t->ecc->text(), t->ecn->text(), t->ebeban->text()}),
                      QStringList({"BCA", "4111222233334444", "ANDI WIJAYA", "2"}));
            bayar_di_advance(t, t->lllltotal->text());
        };
    };
    auto jadwal = jadwal_bunga("10");
    auto jadwal_lagi = jadwal_lagi_bunga("249.99");
    // A reopened schedule whose terms are not found opens on its rows as stored, with the
    // rate and months its sale stored, and says so; LANJUTKAN keeps it.
    auto jadwal_tersimpan = [](const char *bunga, const char *jum_bunga, const char *rows_jumlah) {
        return [=](SimpanUlangPenjualan &, KasirDriver &) {
            auto *d = new DialogDriver<Tf_tambah_pinjaman>;
            d->isi = [=](Tf_tambah_pinjaman *p) {
                QStringList jumlah;
                for (int r = 0; r < p->DBGrid1->rowCount(); ++r) jumlah << p->DBGrid1->item(r, 3)->text();
                // The method and period nearest to what it stored stand for a HITUNG.
                EXPECT_EQ(QStringList({p->DBEdit13->text(), p->DBEdit14->text(), p->DBComboBox3->currentText(),
                                       p->DBComboBox1->currentText(), p->ljumbunga->text(), jumlah.join(" / ")}),
                          QStringList({bunga, "3", "Bunga Flat", "Bulanan", jum_bunga, rows_jumlah}));
                EXPECT_TRUE(p->lsyarat->isVisible());
                EXPECT_TRUE(p->lsyarat->text().startsWith("Syarat angsuran yang tersimpan tidak bisa dibaca kembali"))
                    << p->lsyarat->text().toStdString();
                EXPECT_TRUE(p->Button1->isEnabled());
                // Without it, KELUAR: the save stops instead of waiting.
                QTest::mouseClick(p->Button1->isEnabled() ? p->Button1 : p->Button2, Qt::LeftButton);
                QTimer::singleShot(0, [d] { delete d; });
            };
        };
    };
    auto leasing = [](SimpanUlangPenjualan &t, KasirDriver &k) {
        EXPECT_TRUE(t.simpan_leasing(k)) << k.pesan.join(" / ").toStdString();
    };
    auto f8 = [](SimpanUlangPenjualan &t, KasirDriver &k) { ASSERT_TRUE(t.simpan(k)) << k.pesan.join(" / ").toStdString(); };
    const Kasus kasus[] = {
        {"tunai", "f_transaksi_penjualan_toko",
         [](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.scan("A01");
             t.qty(1, "2");
             tunai(k, "50000");
         },
         [](SimpanUlangPenjualan &, KasirDriver &k) { tunai(k, "50000"); },
         "0.00|20000.00|50000.00|30000.00|0.00|True|0.00", "", "", "", false, {}, {},
         // The till took its money: a leasing company would be claimed it again.
         {{"LEASING", {}, true,
           "Penjualan ini sudah dibayar dengan uang tunai 20,000, tidak bisa diubah menjadi leasing"}}},
        // Paid by card with its 2 % charge; reopened, the till shows the total it was paid
        // and the tender its card.
        {"kartu dengan beban", "f_transaksi_penjualan_toko",
         [&](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.scan("A02");
             tender_kartu(t, k);
         },
         tender_kartu_lagi, "0.00|29580.00|29580.00|0.00|0.00|True|0.00", "", "", "", false, {}, {},
         {{"LEASING", {}, true,
           "Penjualan ini sudah dibayar dengan kartu BCA 29,580, tidak bisa diubah menjadi leasing"}},
         "29,580|29,580"},
        // The term of a reopened credit sale is the term it was stored with.
        {"kredit 2 minggu", "f_transaksi_penjualan_toko",
         [](SimpanUlangPenjualan &t, KasirDriver &) {
             t.pelanggan("P1");
             t.term(2);
             t.scan("A01");
         },
         [](SimpanUlangPenjualan &t, KasirDriver &) { EXPECT_EQ(t.f->ebayar->text(), "2 Minggu"); },
         "14.00|10000.00|0.00|0.00|10000.00|False|0.00"},
        // 3,000 down on 10,000: the receivable is 7,000, also when saved again.
        {"uang muka", "f_transaksi_penjualan_toko",
         [](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.pelanggan("P1");
             t.scan("A01");
             tunai(k, "3000");
         },
         [](SimpanUlangPenjualan &, KasirDriver &) {}, "7.00|10000.00|3000.00|-7000.00|7000.00|False|0.00"},
        {"angsuran", "f_transaksi_penjualan_toko",
         [&](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.pelanggan("P1");
             t.term(6);
             t.scan("A01");
             jadwal(t, k);
         },
         jadwal_lagi, ""},
        // Multiples of 5,000: two points, one more for the item's own member point; the
        // remainder carried over is neither used nor changed.
        {"member dengan poin", "f_transaksi_penjualan_toko",
         [](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.member("777");
             t.scan("A01");
             tunai(k, "10000");
         },
         [](SimpanUlangPenjualan &, KasirDriver &k) { tunai(k, "10000"); },
         "0.00|10000.00|10000.00|0.00|0.00|True|0.00", "", "True", "3.00|1000.00"},
        // Steps of 5,000 with the remainder carried over: 1,000 + 39,000 makes eight
        // points and leaves nothing; one more for the item's own member point.
        {"member dengan sisa poin", "f_transaksi_penjualan_toko",
         [](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.member("777");
             t.scan("A01");
             t.scan("A02");
             tunai(k, "39000");
         },
         [](SimpanUlangPenjualan &, KasirDriver &k) { tunai(k, "39000"); },
         "0.00|39000.00|39000.00|0.00|0.00|True|0.00", "", "False", "9.00|0.00"},
        {"partai", "f_transaksi_penjualan_partai",
         [](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.scan("A01");
             tunai(k, "10000");
         },
         [](SimpanUlangPenjualan &, KasirDriver &k) { tunai(k, "10000"); },
         "0.00|9000.00|10000.00|1000.00|0.00|True|0.00"},
        {"cabang", "f_transaksi_penjualan_cabang",
         [](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.pelanggan("CB1");
             t.scan("A01");
             tunai(k, "10000");
         },
         [](SimpanUlangPenjualan &, KasirDriver &k) { tunai(k, "10000"); },
         "0.00|8000.00|10000.00|2000.00|0.00|True|0.00"},
        {"lain", "f_transaksi_penjualan_lain",
         [](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.scan("A01");
             tunai(k, "10000");
         },
         [](SimpanUlangPenjualan &, KasirDriver &k) { tunai(k, "10000"); },
         "0.00|9500.00|10000.00|500.00|0.00|True|0.00"},
    };
    // A taxable customer at 10 %: only the taxable item's 20,000 is taxed, 2,000 on a
    // total of 32,000; saved again the sale keeps its PPN.
    const Kasus kasus_ppn[] = {
        {"pelanggan kena pajak", "f_transaksi_penjualan_toko",
         [](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.pelanggan("PJK");
             t.scan("B01");
             t.scan("A01");
             t.f->eptax->setFocus();
             QTest::keyClicks(t.f->eptax, "10");
             tunai(k, "50000");
         },
         [](SimpanUlangPenjualan &, KasirDriver &k) { tunai(k, "50000"); },
         "0.00|32000.00|50000.00|18000.00|0.00|True|2000.00",
         "10|20000.00|0.00|20000.00|2000.00 / B01|True / A01|False"},
        // A customer who is not taxable pays no PPN on a taxable item.
        {"pelanggan tanpa pajak", "f_transaksi_penjualan_toko",
         [](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.pelanggan("P1");
             t.scan("B01");
             EXPECT_FALSE(t.f->eptax->isEnabled());
             tunai(k, "50000");
         },
         [](SimpanUlangPenjualan &, KasirDriver &k) { tunai(k, "50000"); },
         "0.00|20000.00|50000.00|30000.00|0.00|True|0.00", "0|0.00|0.00|0.00|0.00 / B01|True"},
    };
    const char *tolak_leasing = "Penjualan ini adalah penjualan leasing, simpan dengan tombol LEASING";
    // A leasing sale is saved again only by its button; F8 on it as it is (Cash: the
    // tender's door) and F8 on a credit term are refused before any dialog.
    const std::vector<Pintu> pintu_leasing = {
        {"F8", {}, false, tolak_leasing},
        {"F8 dengan tempo", [](SimpanUlangPenjualan &t, KasirDriver &) { t.term(2); }, false, tolak_leasing},
    };
    // The down payment pays part of a 10,000 sale: 20,000 is refused in the dialog.
    std::vector<Pintu> pintu_leasing_10000 = pintu_leasing;
    pintu_leasing_10000.push_back(
        {"LEASING, uang panjar melebihi total", [](SimpanUlangPenjualan &t, KasirDriver &) { t.panjar_leasing = "20000"; },
         true, "Isian \"Uang Panjar (Jika ada)\" harus antara 0 dan 10,000, bukan \"20000\""});
    const auto leasing_lagi = [&](SimpanUlangPenjualan &t, KasirDriver &k) {
        EXPECT_EQ(t.f->bbayar_leasing->text(), "LEASING : MENUNGGU");
        leasing(t, k);
    };
    // The shipping form records a cost of 5,000 for the sale.
    const auto dikirim = [](SimpanUlangPenjualan &t, const QString &kode) { t.kirim_paket(kode, "5000"); };
    const auto tunai_a01 = [](SimpanUlangPenjualan &t, KasirDriver &k) {
        t.scan("A01");
        tunai(k, "10000");
    };
    // A sale of one A01 to P1 paid from the customer's savings, with shipping and a down
    // payment into KP when given, stored as the save writes it.
    const auto tabungan = [](const char *kode, const char *ongkir, const char *dp) {
        return [=](SimpanUlangPenjualan &) {
            HeaderPenjualan h = header_tunai(kode);
            h.pelanggan = "P1";
            h.nama_pelanggan = "BUDI";
            h.alamat_pelanggan = "JL MAWAR";
            h.visa = "TABUNGAN";
            h.nama_kasir = "CO1";  // the till's name, as the form writes it
            h.nilai_dp = dp;
            if (*dp) h.kas_dp = "KP";
            Penjualan p = penjualan_satu_baris("A01", "SABUN MANDI", "10,000", "6000");
            p.ongkos_kirim = ongkir;
            EXPECT_TRUE(run_command(teks_request(batch_penjualan(h, p, hitung_total(p), {}).perintah)));
            return QString(kode);
        };
    };
    // A sale of one A01 to P1 put through LEASING the given number of days ago (ADIRA
    // FINANCE, 1,000 down and 500 admin into KL), stored with the statements the form's
    // save and the leasing dialog wrote on that day.
    const auto leasing_hari_lalu = [](const char *kode, int hari) {
        return [=](SimpanUlangPenjualan &) {
            const QDate hari_itu = QDate::currentDate().addDays(-hari);
            HeaderPenjualan h = header_tunai(kode);
            h.tanggal = hari_itu;
            h.sekarang = QDateTime(hari_itu, QTime(10, 0));
            h.pelanggan = "P1";
            h.nama_pelanggan = "BUDI";
            h.alamat_pelanggan = "JL MAWAR";
            h.nama_kasir = "CO1";
            h.visa = "LEASING-1";
            h.perintah_leasing = perintah_bayar_leasing({.kode_penjualan = kode,
                                                         .tanggal = hari_itu,
                                                         .kode_pelanggan = "P1",
                                                         .nama_pelanggan = "BUDI",
                                                         .jumlah_belanja = Money::from_int(10000),
                                                         .adm = Money::from_int(500),
                                                         .panjar = Money::from_int(1000),
                                                         .kode_leasing = "L01",
                                                         .nama_leasing = "ADIRA FINANCE",
                                                         .kode_kas = "KL"});
            h.kas_leasing = "KL";
            h.jumlah_leasing = "1,500";
            Penjualan p = penjualan_satu_baris("A01", "SABUN MANDI", "10,000", "6000");
            EXPECT_TRUE(run_command(teks_request(batch_penjualan(h, p, hitung_total(p), {}).perintah)));
            return QString(kode);
        };
    };
    // A credit sale of one A01 to the customer on a term of two weeks.
    const auto kredit = [](const char *pelanggan) {
        return [pelanggan](SimpanUlangPenjualan &t, KasirDriver &) {
            t.pelanggan(pelanggan);
            t.term(2);
            t.scan("A01");
        };
    };
    const auto tanpa_ubah = [](SimpanUlangPenjualan &, KasirDriver &) {};
    // The amount paid at the tender when the sale is saved again.
    const auto dibayar = [](const char *jumlah) {
        return [jumlah](SimpanUlangPenjualan &, KasirDriver &k) { tunai(k, jumlah); };
    };
    // A credit sale the customer pays with a giro on the payment form, cleared into KP
    // when asked.
    const auto dibayar_giro = [&](const char *nama, const char *pelanggan, const char *giro, bool cair) {
        return Kasus{.nama = nama,
                     .halaman = "f_transaksi_penjualan_toko",
                     .isi = kredit(pelanggan),
                     .bayar = tanpa_ubah,
                     .kepala = "14.00|10000.00|0.00|0.00|10000.00|False|0.00",
                     .sesudah =
                         [=](SimpanUlangPenjualan &t, const QString &kode) {
                             t.pembayar = pelanggan;
                             if (cair) t.bayar_giro(giro, kode);
                             else t.terima_giro(giro, kode);
                         },
                     .hapus_ditolak = true};
    };
    // A sale of one A01 to P1 put through LEASING, on a term of two weeks when asked.
    const auto dijual_leasing = [&](const char *nama, bool dengan_tempo) {
        return Kasus{.nama = nama,
                     .halaman = "f_transaksi_penjualan_toko",
                     .isi =
                         [&, dengan_tempo](SimpanUlangPenjualan &t, KasirDriver &k) {
                             t.pelanggan("P1");
                             if (dengan_tempo) t.term(2);
                             t.scan("A01");
                             leasing(t, k);
                         },
                     .bayar = leasing_lagi,
                     .kepala = "0.00|10000.00|0.00|0.00|0.00|True|0.00",
                     .lewat_leasing = true,
                     .pintu_lain = pintu_leasing_10000};
    };
    // A sale to P1 whose 5,000 of shipping, recorded on the shipping form, the program
    // before this one charged into the receivable when it saved the sale again, its row
    // saying biayakirim_kas as given.
    const char *kepala_kredit = "14.00|10000.00|0.00|0.00|10000.00|False|0.00";
    const char *kepala_uang_muka = "7.00|10000.00|3000.00|-7000.00|7000.00|False|0.00";
    const auto uang_muka_p1 = [](SimpanUlangPenjualan &t, KasirDriver &k) {
        t.pelanggan("P1");
        t.scan("A01");
        tunai(k, "3000");
    };
    const auto kredit_ongkir_lama = [&](const char *nama, Langkah isi, const char *kepala, const char *tercatat) {
        return Kasus{.nama = nama,
                     .halaman = "f_transaksi_penjualan_toko",
                     .isi = isi,
                     .bayar = [](SimpanUlangPenjualan &t, KasirDriver &) {
                         EXPECT_EQ(t.f->eongkoskirim->text(), "5,000");
                     },
                     .kepala = kepala,
                     .sesudah =
                         [=](SimpanUlangPenjualan &t, const QString &kode) {
                             t.kirim_paket(kode, "5000");
                             t.exec("update penjualan set piutang=piutang+5000,biayakirim_kas=" + QString(tercatat) +
                                    " where kode=" + sql_value(kode));
                             t.exec("update pelanggan set saldo_piutang=saldo_piutang+5000 where kode='P1'");
                         },
                     .ongkir_tertagih = "5000.00"};
    };
    // A card sale of 29,000 to P1 with its 2 % charge, paid in full.
    const auto kartu_p1 = [&](SimpanUlangPenjualan &t, KasirDriver &k) {
        t.pelanggan("P1");
        t.scan("A02");
        tender_kartu(t, k);
    };
    const char *kepala_kartu = "0.00|29580.00|29580.00|0.00|0.00|True|0.00";
    // 20,000 of 29,580 paid by card to P1, the rest a down payment's.
    const auto kartu_kurang = [](SimpanUlangPenjualan &t, KasirDriver &k) {
        t.pelanggan("P1");
        t.scan("A02");
        k.tender = [](Tf_pengembalian_uang *d) { bayar_kartu(d, "20000"); };
    };
    const char *kepala_kartu_kurang = "7.00|29580.00|20000.00|-9580.00|9580.00|False|0.00";
    // Reopened, the card sale is put on the term given from the list: from then on the
    // till shows it without the card charge, before F8 too.
    const auto kartu_ke_tempo = [](int index, const std::function<void(SimpanUlangPenjualan &, KasirDriver &)> &lalu) {
        return [=](SimpanUlangPenjualan &t, const QString &kode) {
            EXPECT_TRUE(t.simpan_lagi(kode, [&](KasirDriver &k) {
                EXPECT_EQ(t.f->egrandtotal->text(), "29,580");
                t.term(index);
                EXPECT_EQ(t.f->egrandtotal->text(), "29,000");
                EXPECT_EQ(t.f->Panel3->text(), "29,000");
                if (lalu) lalu(t, k);
            })) << t.pesan_form.join(" / ").toStdString();
            EXPECT_EQ(rows("select concat_ws('|',visa,card,card_rupiah,jumlah,piutang) from penjualan where kode=" +
                           sql_value(kode)),
                      QStringList{QString("UANG PAS|0.00|0.00|29000.00|") + (index == 6 ? "29725.01" : "29000.00")});
            // The schedule bills what the ledger says is owed.
            if (index == 6)
                EXPECT_EQ(rows("select sum(jumlah) from tabel_angsuran where kode=" + sql_value(kode)),
                          QStringList{"29725.01"});
        };
    };
    // A card sale of 10,000 less 10 % as the program before this one stored it: BCA's 2 %
    // taken on the subtotal before the discount (200), 9,200 paid into KP. Its row came
    // before the shipping charge was kept.
    const auto kartu_program_lama = [](SimpanUlangPenjualan &t) { return jual_kartu_program_lama(t); };
    // An instalment sale of 10,000 to P1 at 10 % flat over 3 months whose interest was
    // changed by hand afterwards: 50 more on the last instalment, the sale and the debt.
    const auto bunga_diubah = [](SimpanUlangPenjualan &t, const QString &kode) {
        const QString k = sql_value(kode);
        t.exec("update tabel_angsuran set jumlah=jumlah+50 where angsuranke=3 and kode=" + k);
        t.exec("update penjualan set bunga_angs_rp=bunga_angs_rp+50,piutang=piutang+50 where kode=" + k);
        t.exec("update pelanggan set saldo_piutang=saldo_piutang+50 where kode='P1'");
    };
    // The same sale as the program before this one stored it when 10.125 % was typed: the
    // rate kept to 10.13, the interest computed on 10.125 (253.14), the rows with it.
    const auto bunga_program_lama = [](SimpanUlangPenjualan &t, const QString &kode) {
        const QString k = sql_value(kode);
        t.exec("update tabel_angsuran set jumlah=if(angsuranke=3,3417.72,3417.71) where kode=" + k);
        t.exec("update penjualan set bunga_angs=10.13,bunga_angs_rp=253.14,piutang=piutang+3.15 where kode=" + k);
        t.exec("update pelanggan set saldo_piutang=saldo_piutang+3.15 where kode='P1'");
    };
    // Reopened, put on ANGSURAN from the term list and scheduled at 10 % flat over 3
    // months on the amount it finances; then saved again unchanged, which moves nothing.
    const auto jadi_angsuran = [](const char *tagihan, const char *jum_bunga) {
        return [=](SimpanUlangPenjualan &t, const QString &kode) {
            EXPECT_TRUE(t.simpan_lagi(kode, [&](KasirDriver &k) {
                t.term(6);
                jadwal_bunga("10", tagihan)(t, k);
            })) << t.pesan_form.join(" / ").toStdString();
            const QStringList sekali = saldo(false) + baris_penjualan(kode);
            EXPECT_TRUE(t.simpan_lagi(kode, [&](KasirDriver &k) { jadwal_lagi_bunga(jum_bunga)(t, k); }))
                << t.pesan_form.join(" / ").toStdString();
            EXPECT_EQ(row_diff(sekali, saldo(false) + baris_penjualan(kode)), QStringList{});
        };
    };
    // A credit sale of 10,000 to P1 charging 5,000 of shipping, stored with the
    // statements the save writes for it.
    const auto kredit_ongkir = [](SimpanUlangPenjualan &) {
        HeaderPenjualan h = header_tunai("ONG-ANGS-2");
        h.pelanggan = "P1";
        h.nama_pelanggan = "BUDI";
        h.alamat_pelanggan = "JL MAWAR";
        h.bayar = "2 Minggu";
        h.nama_kasir = "CO1";
        Penjualan p = penjualan_satu_baris("A01", "SABUN MANDI", "10,000", "6000");
        p.ongkos_kirim = "5000";
        EXPECT_TRUE(run_command(teks_request(batch_penjualan(h, p, hitung_total(p), {}).perintah)));
        return QString("ONG-ANGS-2");
    };
    const auto angsuran_p1 = [](const std::function<void(SimpanUlangPenjualan &, KasirDriver &)> &ketik) {
        return [=](SimpanUlangPenjualan &t, KasirDriver &k) {
            t.pelanggan("P1");
            t.term(6);
            t.scan("A01");
            ketik(t, k);
        };
    };
    const std::vector<Kasus> kasus_lain = {
        // Reopened and put on instalments, the card sale's schedule and receivable are
        // both without the charge; saved again, LANJUTKAN keeps the schedule.
        {.nama = "kartu dengan beban dijadikan angsuran",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = kartu_p1,
         .bayar = jadwal_lagi_bunga("725.01"),
         .kepala = kepala_kartu,
         // The schedule's amount financed is the total without the card charge.
         .sesudah = kartu_ke_tempo(6, jadwal_bunga("10", "29,000"))},
        {.nama = "kartu dengan beban dijadikan 2 minggu",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = kartu_p1,
         .bayar = [](SimpanUlangPenjualan &t, KasirDriver &) {
             EXPECT_EQ(t.f->ebayar->text(), "2 Minggu");
             EXPECT_EQ(t.f->egrandtotal->text(), "29,000");
         },
         .kepala = kepala_kartu,
         .sesudah = kartu_ke_tempo(2, {})},
        // 20,000 of 29,580 paid by card, the rest a down payment's: the charge stays owed,
        // and saved again unchanged the sale keeps it.
        {.nama = "kartu dibayar kurang",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = kartu_kurang,
         .bayar = [](SimpanUlangPenjualan &t, KasirDriver &) {
             EXPECT_EQ(t.f->egrandtotal->text(), "29,580");
             EXPECT_EQ(rows("select concat_ws('|',visa,card,card_rupiah,nomor_visa) from penjualan where kode=" +
                            sql_value(t.f->ekode->text())),
                       QStringList{"|2.00|580.00|4111222233334444"});
         },
         .kepala = kepala_kartu_kurang},
        // The same sale turned Cash: the card's charge on its down payment stays owed, so
        // the tender asks the 9,580 left, not 9,000.
        {.nama = "kartu dibayar kurang dijadikan Cash",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = kartu_kurang,
         .bayar = dibayar("9580"),
         .kepala = kepala_kartu_kurang,
         .sesudah =
             [](SimpanUlangPenjualan &t, const QString &kode) {
                 EXPECT_TRUE(t.simpan_lagi(kode, [&](KasirDriver &k) {
                     t.term(0);
                     EXPECT_EQ(t.f->egrandtotal->text(), "29,580");
                     k.bayar = "9580";
                 })) << t.pesan_form.join(" / ").toStdString();
                 EXPECT_EQ(rows("select concat_ws('|',visa,card,card_rupiah,jumlah,piutang,lunas) from penjualan "
                                "where kode=" + sql_value(kode)),
                           QStringList{"UANG PAS|2.00|580.00|29580.00|0.00|True"});
             },
         .layar_tender = "29,580|9,580"},
        // Turned Cash and paid short again after a bank was chosen and then UANG PAS: the
        // down payment dialog's SISA is the 4,580 the save leaves owing.
        {.nama = "kartu dibayar kurang dijadikan Cash lalu DP lagi",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = kartu_kurang,
         .bayar = tanpa_ubah,
         .kepala = kepala_kartu_kurang,
         .sesudah =
             [](SimpanUlangPenjualan &t, const QString &kode) {
                 EXPECT_TRUE(t.simpan_lagi(kode, [&](KasirDriver &k) {
                     t.term(0);
                     k.tender = [](Tf_pengembalian_uang *d) {
                         EXPECT_EQ(d->lllltotal->text(), "9,580");
                         ke_bank(d, "BCA");
                         ke_bank(d, "UANG PAS");
                         ke_standar(d);
                         EXPECT_EQ(d->lllltotal->text(), "9,580");
                         QTest::keyClicks(d->lbayar, "5000");
                         QTest::keyClick(d->lbayar, Qt::Key_Return);
                     };
                 })) << t.pesan_form.join(" / ").toStdString();
                 EXPECT_EQ(t.sisa_dp, "4,580");
                 EXPECT_EQ(rows("select concat_ws('|',visa,card,card_rupiah,jumlah,bayar,piutang,lunas) from "
                                "penjualan where kode=" + sql_value(kode)),
                           QStringList{"|2.00|580.00|29580.00|25000.00|4580.00|False"});
             }},
        {.nama = "kartu program lama dengan diskon",
         .halaman = "f_transaksi_penjualan_toko",
         .bayar = tender_kartu_lagi,
         .kepala = "0.00|9200.00|9200.00|0.00|0.00|True|0.00",
         .buat = kartu_program_lama,
         .layar_tender = "9,200|9,200"},
        // Its tender walked to another bank (charged anew: 180) and left with Esc; the
        // next tender walked to the other bank and back to the card's own: the stored
        // 200 stands each time it shows the card's bank.
        {.nama = "kartu program lama, bank lain lalu kembali",
         .halaman = "f_transaksi_penjualan_toko",
         .bayar = tender_kartu_lagi,
         .kepala = "0.00|9200.00|9200.00|0.00|0.00|True|0.00",
         .sesudah =
             [](SimpanUlangPenjualan &t, const QString &kode) {
                 EXPECT_TRUE(t.simpan_lagi(kode, [&](KasirDriver &k) {
                     k.tender = [](Tf_pengembalian_uang *d) {
                         ke_bank(d, "BNI");
                         EXPECT_EQ(d->ejumbeban->text(), "180");
                         QTest::keyClick(d->ebank, Qt::Key_Escape);
                     };
                     t.f->Edit1->setFocus();
                     t.key(Qt::Key_F8);
                     ASSERT_TRUE(QTest::qWaitFor(
                         [&] {
                             return k.tender_dibuka == 1 &&
                                    !qobject_cast<Tf_pengembalian_uang *>(QApplication::activeModalWidget());
                         },
                         60000));
                     EXPECT_EQ(t.f->egrandtotal->text(), "9,200");
                     k.tender = [](Tf_pengembalian_uang *d) {
                         EXPECT_EQ(d->lllltotal->text(), "9,200");
                         ke_bank(d, "BNI");
                         EXPECT_EQ(d->ejumbeban->text(), "180");
                         ke_bank(d, "BCA");
                         ke_standar(d);
                         EXPECT_EQ(QStringList({d->ejumbeban->text(), d->lllltotal->text()}),
                                   QStringList({"200", "9,200"}));
                         QTest::keyClicks(d->lbayar, d->lllltotal->text());
                         QTest::keyClick(d->lbayar, Qt::Key_Return);
                     };
                 })) << t.pesan_form.join(" / ").toStdString();
                 EXPECT_EQ(rows("select concat_ws('|',visa,card,card_rupiah,jumlah,bayar) from penjualan where kode=" +
                                sql_value(kode)),
                           QStringList{"BCA|2.00|200.00|9200.00|9200.00"});
             },
         .buat = kartu_program_lama,
         .layar_tender = "9,200|9,200"},
        // Typed at 10.125 % and stored as 10.13 by the program before this one: no terms
        // give back its interest.
        {.nama = "angsuran bunga 10.125 program lama",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = angsuran_p1(jadwal),
         .bayar = jadwal_tersimpan("10.13", "253.14", "3,417.71 / 3,417.71 / 3,417.72"),
         .kepala = "",
         .sesudah = bunga_program_lama},
        {.nama = "angsuran bunga diubah tangan",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = angsuran_p1(jadwal_bunga("10")),
         .bayar = jadwal_tersimpan("10", "299.99", "3,416.66 / 3,416.66 / 3,466.67"),
         .kepala = "",
         .sesudah = bunga_diubah},
        dijual_leasing("leasing tunai", false),
        // 5,000 typed at the tender, which is left with Esc; then LEASING: neither the
        // sale nor its receipt shows the amount the tender was left with.
        {.nama = "leasing setelah tender ditinggal",
         .halaman = "f_transaksi_penjualan_toko",
         .isi =
             [&](SimpanUlangPenjualan &t, KasirDriver &k) {
                 t.pelanggan("P1");
                 t.scan("A01");
                 const int dibuka = k.tender_dibuka;
                 k.tender = [](Tf_pengembalian_uang *d) {
                     QTest::keyClicks(d->lbayar, "5000");
                     QTest::keyClick(d->lbayar, Qt::Key_Escape);
                 };
                 t.f->Edit1->setFocus();
                 t.key(Qt::Key_F8);
                 ASSERT_TRUE(QTest::qWaitFor(
                     [&] {
                         return k.tender_dibuka > dibuka &&
                                !qobject_cast<Tf_pengembalian_uang *>(QApplication::activeModalWidget());
                     },
                     60000));
                 k.tender = {};
                 leasing(t, k);
                 const QStringList nota = t.f->Memo1->toPlainText().split('\n');
                 EXPECT_EQ(nota.filter(QRegularExpression("Bayar|Kembali")),
                           QStringList({"@ITEM:  1  Bayar   :            ", "           Kembali :            "}))
                     << nota.join('\n').toStdString();
             },
         .bayar = leasing_lagi,
         .kepala = "0.00|10000.00|0.00|0.00|0.00|True|0.00",
         .lewat_leasing = true},
        // The leasing company pays it: the customer owes nothing on the term.
        dijual_leasing("leasing kredit", true),
        // The shipping form's cost is the courier's: no later save charges it.
        {.nama = "tunai, ongkir dari form kirim",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = tunai_a01,
         .bayar = dibayar("10000"),
         .kepala = "0.00|10000.00|10000.00|0.00|0.00|True|0.00",
         .sesudah = dikirim,
         .layar_tender = "10,000|10,000"},
        {.nama = "kredit, ongkir dari form kirim",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = kredit("P1"),
         .bayar = tanpa_ubah,
         .kepala = "14.00|10000.00|0.00|0.00|10000.00|False|0.00",
         .sesudah = dikirim},
        // Saved again after the shipping form by the program before this one, which
        // charged the form's cost into KP with the total: the till shows it and the tender
        // asks it.
        {.nama = "tunai, ongkir ditagih saat disimpan",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = tunai_a01,
         .bayar = dibayar("15000"),
         .kepala = "0.00|10000.00|10000.00|0.00|0.00|True|0.00",
         .sesudah = [](SimpanUlangPenjualan &t, const QString &kode) {
             t.kirim_paket(kode, "5000");
             t.exec("update penjualan set biayakirim_kas=5000,bayar=15000,kembali=0 where kode=" + sql_value(kode));
             t.exec("update kas set saldo=saldo+5000 where kode='KP'");
         },
         .layar_tender = "15,000|15,000"},
        // Stored by the program before the charge was kept: its row does not say what its
        // save charged, and that save booked no shipping.
        {.nama = "baris program lama dengan ongkir dari form kirim",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = tunai_a01,
         .bayar = dibayar("10000"),
         .kepala = "0.00|10000.00|10000.00|0.00|0.00|True|0.00",
         .sesudah = [](SimpanUlangPenjualan &t, const QString &kode) {
             t.kirim_paket(kode, "5000");
             t.exec("update penjualan set biayakirim_kas=NULL where kode=" + sql_value(kode));
         },
         .layar_tender = "10,000|10,000"},
        // 3,000 down, then turned Cash with the 7,000 left paid at the tender.
        {.nama = "uang muka dijadikan Cash",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = [](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.pelanggan("P1");
             t.scan("A01");
             tunai(k, "3000");
         },
         .bayar = dibayar("7000"),
         .kepala = "7.00|10000.00|3000.00|-7000.00|7000.00|False|0.00",
         .sesudah = [](SimpanUlangPenjualan &t, const QString &kode) {
             EXPECT_TRUE(t.simpan_tunai(kode, "7000")) << t.pesan_form.join(" / ").toStdString();
         },
         .layar_tender = "10,000|7,000"},
        {.nama = "tabungan",
         .halaman = "f_transaksi_penjualan_toko",
         .bayar = tanpa_ubah,
         .kepala = "0.00|10000.00|0.00|0.00|0.00|True|0.00",
         .buat = tabungan("TBG-1", "", ""),
         // Its savings pay it whole: on a term the customer would owe it again.
         .pintu_lain = {{"kredit", [](SimpanUlangPenjualan &t, KasirDriver &) { t.term(2); }, false,
                         "Penjualan ini dibayar dengan tabungan pelanggan, pembayarannya tidak bisa diubah menjadi "
                         "2 Minggu"},
                        {"LEASING", {}, true,
                         "Penjualan ini sudah dibayar dengan tabungan 10,000, tidak bisa diubah menjadi leasing"}}},
        {.nama = "tabungan dengan ongkir",
         .halaman = "f_transaksi_penjualan_toko",
         .bayar = [](SimpanUlangPenjualan &t, KasirDriver &) {
             EXPECT_EQ(t.f->eongkoskirim->text(), "5,000");
             EXPECT_EQ(t.f->etotalsetelahongkir->text(), "15,000");
         },
         .kepala = "0.00|10000.00|0.00|0.00|0.00|True|0.00",
         .buat = tabungan("TBG-2", "5000", "")},
        {.nama = "tabungan dengan ongkir dan uang muka",
         .halaman = "f_transaksi_penjualan_toko",
         .bayar = tanpa_ubah,
         .kepala = "0.00|10000.00|0.00|0.00|0.00|True|0.00",
         .buat = tabungan("TBG-3", "5000", "3000")},
        {.nama = "tabungan dengan uang muka tanpa ongkir",
         .halaman = "f_transaksi_penjualan_toko",
         .bayar = tanpa_ubah,
         .kepala = "0.00|10000.00|0.00|0.00|0.00|True|0.00",
         .buat = tabungan("TBG-4", "", "3000"),
         .pintu_lain = {{"LEASING", {}, true,
                         "Penjualan ini sudah dibayar dengan uang muka 3,000 dan tabungan 7,000, tidak bisa diubah "
                         "menjadi leasing"}}},
        // A line added to the leasing sale and saved through LEASING: its leasing row and
        // KL follow the new total, and saved again so it changes nothing.
        {.nama = "leasing diubah satu baris",
         .halaman = "f_transaksi_penjualan_toko",
         .isi =
             [&](SimpanUlangPenjualan &t, KasirDriver &k) {
                 t.pelanggan("P1");
                 t.scan("A01");
                 leasing(t, k);
             },
         .bayar = leasing_lagi,
         .kepala = "0.00|10000.00|0.00|0.00|0.00|True|0.00",
         .lewat_leasing = true,
         .sesudah =
             [](SimpanUlangPenjualan &t, const QString &kode) {
                 EXPECT_TRUE(t.simpan_lagi(kode, [&](KasirDriver &) { t.scan("A02"); }, true))
                     << t.pesan_form.join(" / ").toStdString();
                 EXPECT_EQ(rows("select concat_ws('|',jumlahhutang,jumlahbelanja) from bayarleasing where kode=" +
                                sql_value(kode)),
                           QStringList{"39000.00|39000.00"});
             },
         .pintu_lain = pintu_leasing},
        // Made three days ago and saved again today through LEASING: its leasing row keeps
        // its day, so that day's cash report keeps the down payment.
        {.nama = "leasing disimpan lagi hari berikutnya",
         .halaman = "f_transaksi_penjualan_toko",
         .bayar = leasing_lagi,
         .kepala = "0.00|10000.00|0.00|0.00|0.00|True|0.00",
         .lewat_leasing = true,
         .buat = leasing_hari_lalu("LSG-1", 3),
         .pintu_lain = pintu_leasing_10000},
        // A credit sale a giro pays, waiting to be cleared: saved again it keeps the giro's
        // claim; no screen takes a waiting giro back, so its delete is refused.
        dibayar_giro("giro menunggu", "GT1", "GIRO-T1", false),
        // The giro cleared into KP pays the sale.
        dibayar_giro("giro dicairkan", "GT2", "GIRO-T2", true),
        // A credit and a down-payment sale whose shipping the program before this one
        // charged into the receivable, saved again after the shipping form: its row says
        // nothing of the charge, or none as the last program stored a credit sale's.
        // Saved again the debt stays, and the till shows the shipping.
        kredit_ongkir_lama("kredit, ongkir program lama", kredit("P1"), kepala_kredit, "NULL"),
        kredit_ongkir_lama("kredit, ongkir tercatat 0", kredit("P1"), kepala_kredit, "0"),
        kredit_ongkir_lama("uang muka, ongkir program lama", uang_muka_p1, kepala_uang_muka, "NULL"),
        kredit_ongkir_lama("uang muka, ongkir tercatat 0", uang_muka_p1, kepala_uang_muka, "0"),
        // 4,000 of it paid at Terima Piutang: it pays instalments. Saved again unchanged the
        // sale keeps its interest, its receivable and its schedule; a paid sale is not
        // deleted.
        {.nama = "angsuran dibayar di Terima Piutang",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = [&](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.pelanggan("GA1");
             t.term(6);
             t.scan("A01");
             jadwal(t, k);
         },
         .bayar = jadwal_lagi,
         .kepala = "",
         .sesudah = [](SimpanUlangPenjualan &t, const QString &kode) {
             t.pembayar = "GA1";
             t.terima_piutang(kode, "4000");
             const QString k = sql_value(kode);
             EXPECT_EQ(rows("select concat_ws('|',piutang,bunga_angs_rp) from penjualan where kode=" + k),
                       QStringList{"6249.99|249.99"});
             EXPECT_EQ(rows("select sum(jumlah) from tabel_angsuran where kode=" + k), QStringList{"10249.99"});
         },
         .hapus_ditolak = true},
        // 3,000 down on 10,000, then put on instalments: 7,000 financed, 174.99 of interest.
        {.nama = "uang muka dijadikan angsuran",
         .halaman = "f_transaksi_penjualan_toko",
         .isi = uang_muka_p1,
         .bayar = jadwal_lagi_bunga("174.99"),
         .kepala = kepala_uang_muka,
         .sesudah = jadi_angsuran("7,000", "174.99")},
        // 10,000 and 5,000 of shipping on a term, then put on instalments: 15,000 financed.
        {.nama = "kredit dengan ongkir dijadikan angsuran",
         .halaman = "f_transaksi_penjualan_toko",
         .bayar = jadwal_lagi_bunga("375"),
         .kepala = "",
         .sesudah = jadi_angsuran("15,000", "375"),
         .buat = kredit_ongkir},
    };

    for (const char *kode : {"GT1", "GT2", "GA1"})
        exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values (" + sql_value(kode) +
             ",'PEMBELI GIRO','JL ASRI','',0)");
    std::vector<Kasus> semua(std::begin(kasus), std::end(kasus));
    semua.insert(semua.end(), std::begin(kasus_ppn), std::end(kasus_ppn));
    semua.insert(semua.end(), kasus_lain.begin(), kasus_lain.end());
    // The cash report of every account a sale moves: its rows and its closing.
    const auto laporan = [&](const char *halaman) {
        const QStringList out = QStringList{"KP: "} + cash_report("KP") + QStringList{"KL: "} + cash_report("KL");
        EXPECT_TRUE(buka_halaman(halaman));
        return out;
    };
    for (const Kasus &c : semua) {
        SCOPED_TRACE(c.nama);
        pesan_form.clear();
        if (*c.aturan_poin) {
            ASSERT_TRUE(db().exec("update set_point_member set berlakukelipatan=" + sql_value(c.aturan_poin)));
        }
        const bool dengan_f8 = !c.lewat_leasing;  // the leasing button saves by itself
        // A sale the form did not make or that changed after its save is not made again
        // the same way in the form.
        const bool dibuat_lagi = !c.buat && !c.sesudah;
        const QStringList sebelum = saldo();
        const QStringList laporan_sebelum = laporan(c.halaman);
        const QMap<QString, Money> kas_sebelum = kas();

        QString kode;
        const int job_awal = cups.jobs_received();
        if (c.buat) {
            kode = c.buat(*this);
            muat_ulang(c.halaman);
        } else {
            di_form([&] { click(control<FlatButton>("btambah_", c.halaman)); },
                    [&](KasirDriver &k) {
                        kode = f->ekode->text();
                        c.isi(*this, k);
                        if (dengan_f8) {
                            f8(*this, k);
                        } else {
                            EXPECT_TRUE(f->simpan_berhasil) << k.pesan.join(" / ").toStdString();
                        }
                    });
        }
        ASSERT_FALSE(kode.isEmpty());
        ASSERT_EQ(rows("select count(*) from penjualan where kode=\"" + kode + "\""), QStringList{"1"})
            << pesan_form.join(" / ").toStdString();
        if (*c.kepala) {
            EXPECT_EQ(rows("select concat_ws('|',jt,jumlah,bayar,kembali,piutang,lunas,tax_rupiah) from penjualan "
                           "where kode=\"" + kode + "\""),
                      QStringList{c.kepala});
        }
        if (*c.pajak) {
            const QString k = "\"" + kode + "\"";
            EXPECT_EQ((rows("select concat_ws('|',tax,pajak_jumhrgjual,pajak_jumpotongan,pajak_totdpp,pajak_jumpajak) "
                            "from penjualan where kode=" + k) +
                       rows("select concat_ws('|',kode_barang,ppn) from itempenjualan where kode=" + k +
                            " order by nourut"))
                          .join(" / "),
                      QString(c.pajak));
        }
        if (*c.poin) {
            EXPECT_EQ(rows("select concat_ws('|',p.point_penjualan,m.sisa) from penjualan p join member m on "
                           "m.id_kartu=p.pelanggan where p.kode=\"" + kode + "\""),
                      QStringList{c.poin});
        }
        // The first save's receipt goes out; wait for it before the count is taken.
        if (!c.buat) EXPECT_TRUE(QTest::qWaitFor([&] { return cups.jobs_received() > job_awal; }, 60000));
        if (c.sesudah) {
            c.sesudah(*this, kode);
            ASSERT_TRUE(buka_halaman(c.halaman));
        }
        const int job_simpan = cups.jobs_received();
        // The codes reserved are left out: the form that saves again holds its next one.
        QStringList disimpan = saldo(false) + baris_penjualan(kode);
        // A row that did not say what its save charged says so once saved again: none,
        // or what its receivable shows charged.
        if (*c.ongkir_tertagih)
            disimpan.replaceInStrings(QRegularExpression("^penjualan\\.biayakirim_kas=(NULL|0\\.00)$"),
                                      "penjualan.biayakirim_kas=" + QString(c.ongkir_tertagih));
        else
            disimpan.replaceInStrings(QRegularExpression("^penjualan\\.biayakirim_kas=NULL$"),
                                      "penjualan.biayakirim_kas=0.00");
        const QStringList laporan_disimpan = laporan(c.halaman);
        const QMap<QString, Money> kas_disimpan = kas();
        const QStringList masuk_pertama = masuk_kas(kas_sebelum, kas_disimpan);

        // Reopened from the list and saved again unchanged; then the same sale is made
        // again in that form, as the next customer's.
        QString kode_berikut;
        QStringList setelah_simpan_ulang;
        QMap<QString, Money> kas_berikut;
        ASSERT_TRUE(pilih_baris(c.halaman, kode));
        di_form([&] { click(control<FlatButton>("bedit_", c.halaman)); },
                [&](KasirDriver &k) {
                    EXPECT_EQ(f->ekode->text(), kode);
                    EXPECT_FALSE(f->flag_kode_baru);
                    const QString layar = f->panelongkoskirim->isVisibleTo(f) ? f->etotalsetelahongkir->text()
                                                                              : f->egrandtotal->text();
                    c.bayar(*this, k);
                    if (dengan_f8) {
                        f8(*this, k);
                    } else {
                        EXPECT_TRUE(f->simpan_berhasil) << k.pesan.join(" / ").toStdString();
                    }
                    if (*c.layar_tender) EXPECT_EQ(layar + "|" + k.total_tender, QString(c.layar_tender));
                    setelah_simpan_ulang = saldo(false) + baris_penjualan(kode);
                    QTest::qWait(300);
                    EXPECT_EQ(cups.jobs_received(), job_simpan) << "a sale saved again prints no receipt";
                    if (!dibuat_lagi) return;

                    kode_berikut = f->ekode->text();
                    kas_berikut = kas();
                    c.isi(*this, k);
                    if (dengan_f8) f8(*this, k);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return cups.jobs_received() > job_simpan; }, 60000))
                        << "the next sale prints its receipt";
                });
        EXPECT_EQ(row_diff(disimpan, setelah_simpan_ulang), QStringList{}) << pesan_form.join(" / ").toStdString();
        if (dibuat_lagi) {
            ASSERT_NE(kode_berikut, kode);
            EXPECT_EQ(kepala_tanpa_kode(kode_berikut), kepala_tanpa_kode(kode)) << pesan_form.join(" / ").toStdString();
            EXPECT_EQ(masuk_kas(kas_berikut, kas()), masuk_pertama);
            // Deleted from the list, the next sale leaves everything as the first left it.
            ASSERT_TRUE(pilih_baris(c.halaman, kode_berikut));
            click(control<FlatButton>("bhapus_", c.halaman));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return rows("select count(*) from penjualan where kode=" + sql_value(kode_berikut)) == QStringList{"0"}; },
                60000))
                << messages.join(" / ").toStdString();
            EXPECT_EQ(kosong(kode_berikut), QStringList{});
        }
        EXPECT_EQ(row_diff(disimpan, saldo(false) + baris_penjualan(kode)), QStringList{});
        EXPECT_EQ(row_diff(laporan_disimpan, laporan(c.halaman)), QStringList{});

        // Every other door, the sale as it is: saved, it changes nothing; refused, it
        // says why before any dialog opens.
        for (const Pintu &pintu : c.pintu_lain) {
            SCOPED_TRACE(pintu.nama);
            const bool tersimpan = simpan_lagi(
                kode,
                [&](KasirDriver &k) {
                    if (pintu.ubah) pintu.ubah(*this, k);
                },
                pintu.lewat_leasing);
            if (*pintu.tolak) {
                EXPECT_FALSE(tersimpan);
                EXPECT_TRUE(pesan_form.contains(pintu.tolak)) << pesan_form.join(" / ").toStdString();
                EXPECT_EQ(tender_dibuka, 0);
            } else {
                EXPECT_TRUE(tersimpan) << pesan_form.join(" / ").toStdString();
            }
            EXPECT_EQ(row_diff(disimpan, saldo(false) + baris_penjualan(kode)), QStringList{});
            EXPECT_EQ(row_diff(laporan_disimpan, laporan(c.halaman)), QStringList{});
        }

        // Deleted from the list: everything as before the sale.
        if (c.hapus_ditolak) {
            const QStringList kata = delete_from(c.halaman, kode);
            EXPECT_TRUE(kata.filter(QRegularExpression("^Penjualan " + kode + " sedang dibayar dengan giro/cek ID : "
                                                       "GIRO-T|^Penjualan " + kode + " sudah dibayar dengan pembayaran "))
                            .size() == 1)
                << kata.join(" / ").toStdString();
            EXPECT_EQ(rows("select count(*) from penjualan where kode=" + sql_value(kode)), QStringList{"1"});
            EXPECT_EQ(row_diff(disimpan, saldo(false) + baris_penjualan(kode)), QStringList{});
            EXPECT_EQ(row_diff(laporan_disimpan, laporan(c.halaman)), QStringList{});
            continue;
        }
        ASSERT_TRUE(pilih_baris(c.halaman, kode));
        click(control<FlatButton>("bhapus_", c.halaman));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return rows("select count(*) from penjualan where kode=" + sql_value(kode)) == QStringList{"0"}; },
            60000))
            << messages.join(" / ").toStdString();
        EXPECT_EQ(kosong(kode), QStringList{});
        EXPECT_EQ(row_diff(sebelum, saldo()), QStringList{});
        EXPECT_EQ(row_diff(laporan_sebelum, laporan(c.halaman)), QStringList{});
    }
}

// A reopened sale whose save charged 5,000 shipping (as the program before this one
// stored it after the shipping form), paid short at the tender: the down payment
// dialog's SISA is what the save leaves the customer owing, the shipping with it, and
// deleted from its list the sale gives everything back.
TEST_F(SimpanUlangPenjualan, TheDownPaymentDialogsSisaIsWhatTheSaveLeavesOwing) {
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    const struct {
        const char *nama;
        const char *ongkir;   // the shipping the first save charged; empty: none
        const char *bayar;    // paid at the tender when saved again
        const char *sisa, *piutang;
    } kasus[] = {
        {"dengan ongkir", "5000", "12000", "3,000", "3000.00"},
        {"tanpa ongkir", "", "4000", "6,000", "6000.00"},
    };
    for (const auto &c : kasus) {
        SCOPED_TRACE(c.nama);
        const QStringList sebelum = saldo(false);
        const QString kode = jual_ke("P1", "A01", [](KasirDriver &k) { tunai(k, "10000"); });
        if (*c.ongkir) {
            kirim_paket(kode, c.ongkir);
            exec("update penjualan set biayakirim_kas=" + QString(c.ongkir) + " where kode=" + sql_value(kode));
            exec("update kas set saldo=saldo+" + QString(c.ongkir) + " where kode='KP'");
            ASSERT_TRUE(buka_halaman(halaman));
        }
        ASSERT_TRUE(simpan_lagi(kode, [&](KasirDriver &k) { tunai(k, c.bayar); }))
            << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(sisa_dp, c.sisa);
        EXPECT_EQ(rows("select concat_ws('|',piutang,lunas) from penjualan where kode=" + sql_value(kode)),
                  QStringList{QString(c.piutang) + "|False"});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='P1'"), QStringList{c.piutang});
        delete_from(halaman, kode);
        EXPECT_EQ(kosong(kode), QStringList{});
        EXPECT_EQ(row_diff(sebelum, saldo(false)), QStringList{});
    }
}

// Under the point steps a later sale of the member moved the remainder again before
// the earlier sale was deleted: each deletion gives back its sale's points and takes
// the sale's own share off the remainder as it then stands, so with both gone the
// member is where the first began.
TEST_F(SimpanUlangPenjualan, DeletingAMemberSaleAfterALaterOneTakesOnlyItsOwnShareOffTheRemainder) {
    ASSERT_TRUE(db().exec("update set_point_member set berlakukelipatan='False'"));
    const QString poin_sisa = "select concat_ws('|',point,sisa) from member where id_kartu='" + kartu() + "'";
    const QStringList awal = rows(poin_sisa);
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    ASSERT_TRUE(buka_halaman(halaman));
    QStringList kode, setelah;
    di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
            [&](KasirDriver &k) {
                for (int i = 0; i < 2; ++i) {
                    kode << f->ekode->text();
                    member("777");
                    scan("A02");
                    tunai(k, "29000");
                    ASSERT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                    setelah << rows(poin_sisa);
                }
            });
    // 1,000 + 29,000 makes six points and leaves nothing; the next 29,000 five, leaving 4,000.
    EXPECT_EQ(awal, QStringList{"5.00|1000.00"});
    EXPECT_EQ(setelah, (QStringList{"11.00|0.00", "16.00|4000.00"}));
    ASSERT_EQ(kode.size(), 2);
    ASSERT_TRUE(pilih_baris(halaman, kode[0]));
    click(control<FlatButton>("bhapus_", halaman));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return rows("select count(*) from penjualan where kode=\"" + kode[0] + "\"") == QStringList{"0"}; },
        60000));
    // The first had used up 1,000.
    EXPECT_EQ(rows(poin_sisa), QStringList{"10.00|5000.00"});

    ASSERT_TRUE(pilih_baris(halaman, kode[1]));
    click(control<FlatButton>("bhapus_", halaman));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return rows("select count(*) from penjualan where kode=\"" + kode[1] + "\"") == QStringList{"0"}; },
        60000));
    // The second had left 4,000.
    EXPECT_EQ(rows(poin_sisa), awal);
}

// A taxable customer opens the PPN input of a new sale; another customer closes it.
TEST_F(SimpanUlangPenjualan, ATaxableCustomerOpensThePpnInput) {
    ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,sales,pelanggan_kena_pajak) values "
                          "('PKP','CV PAJAK','JL PAJAK','','True')"));
    start_as("MASTER");
    ASSERT_TRUE(buka_halaman("f_transaksi_penjualan_toko"));
    bool ppn_pkp = false, ppn_biasa = true;
    di_form([&] { click(control<FlatButton>("btambah_", "f_transaksi_penjualan_toko")); },
            [&](KasirDriver &) {
                pelanggan("PKP");
                ppn_pkp = f->eptax->isEnabled();
                f->eno_member->selectAll();
                pelanggan("P1");
                ppn_biasa = f->eptax->isEnabled();
            });
    EXPECT_TRUE(ppn_pkp);
    EXPECT_FALSE(ppn_biasa);
}

// Once the rate is typed, the grid marks the price of the taxable item's line, and only it.
TEST_F(SimpanUlangPenjualan, TheTaxMarkStandsBesideTheTaxableLineOnly) {
    start_as("MASTER");
    ASSERT_TRUE(buka_halaman("f_transaksi_penjualan_toko"));
    QList<bool> kuning;
    di_form([&] { click(control<FlatButton>("btambah_", "f_transaksi_penjualan_toko")); },
            [&](KasirDriver &) {
                pelanggan("PJK");
                scan("B01");
                scan("A01");
                QTest::mouseClick(f->eptax, Qt::LeftButton);
                QTest::keyClicks(f->eptax, "10");
                const QImage g = f->s1->viewport()->grab().toImage();
                for (int row : {1, 2}) {
                    const QRect r = f->s1->visualRect(f->s1->model()->index(row, k_harga));
                    kuning << (QColor(g.pixel(r.right() - 2, r.top() + 3)) == QColor(Qt::yellow));
                }
            });
    EXPECT_EQ(kuning, (QList<bool>{true, false}));
}

// A reopened credit sale reads and prints its buyer's earlier debt without its own,
// which the buyer's balance already holds. A customer who owed nothing buys 11,500 on
// credit; reopened from the list, the sale shows no debt before it and its invoice
// asks for no more than the new sale's did. Made next in that form, a sale of 10,000
// with 3,000 down shows the 11,500 owed as a new sale does; reopened, it reads the
// same, not with the 7,000 it still owes itself counted again, and its TOTAL SEMUA is
// the 18,500 the buyer owes, the down payment not asked for again.
TEST_F(SimpanUlangPenjualan, AReopenedCreditSaleCountsOnlyTheDebtBeforeIt) {
    exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,diskon_toko,hpp,jenis) values "
         "('C01','SUSU KALENG','PCS',1,11500,30,'0',9000,'BARANG')");
    exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values ('P9','SARI','JL KENANGA','',0)");
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    ASSERT_TRUE(buka_halaman(halaman));

    // The invoice's lines on what the buyer owes.
    auto baris_piutang = [](const QStringList &nota) {
        QStringList out;
        for (const QString &l : nota)
            if (l.contains("Piutang Blm Bayar") || l.contains("Total Seharusnya Dibayar")) out << l;
        return out;
    };
    // Saves the new sale on the form and gives the invoice the printer got.
    auto simpan_dan_cetak = [&](KasirDriver &k) {
        const qsizetype sebelum = cups.bytes().size();
        EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
        const QByteArray nota = teks_cetak_nota(f->nota_tersusun);
        return QString::fromUtf8(cups.wait_bytes(int(sebelum + nota.size())).mid(sebelum)).split('\n');
    };
    // Reopens a sale from the list and saves it again unchanged: the panel as it opened
    // and the invoice the save composed (a sale saved again is not printed).
    auto buka_lagi = [&](const QString &kode, QString &panel_buka, QStringList &nota,
                         const std::function<void(KasirDriver &)> &lalu = {}) {
        ASSERT_TRUE(pilih_baris(halaman, kode));
        di_form([&] { click(control<FlatButton>("bedit_", halaman)); },
                [&](KasirDriver &k) {
                    ASSERT_EQ(f->ekode->text(), kode);
                    panel_buka = panel_piutang();
                    ASSERT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                    nota = f->nota_tersusun;
                    if (lalu) lalu(k);
                });
    };

    QString kode[2], panel_baru[2], panel_buka[2];
    QStringList dicetak[2], disusun[2];
    di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
            [&](KasirDriver &k) {
                pilih_template(f->ComboBox2, "FAKTUR");
                kode[0] = f->ekode->text();
                pelanggan("P9");
                term(1);
                scan("C01");
                panel_baru[0] = panel_piutang();
                dicetak[0] = simpan_dan_cetak(k);
            });
    buka_lagi(kode[0], panel_buka[0], disusun[0], [&](KasirDriver &k) {
        // The next customer's sale in that form is a new sale again.
        kode[1] = f->ekode->text();
        pelanggan("P9");
        scan("A01");
        panel_baru[1] = panel_piutang();
        tunai(k, "3000");
        dicetak[1] = simpan_dan_cetak(k);
    });
    ASSERT_EQ(rows("select concat_ws('|',piutang,jumlah) from penjualan where kode='" + kode[1] + "'"),
              QStringList{"7000.00|10000.00"});
    ASSERT_EQ(rows("select saldo_piutang from pelanggan where kode='P9'"), QStringList{"18500.00"});
    buka_lagi(kode[1], panel_buka[1], disusun[1]);

    EXPECT_EQ(panel_baru[0], "-");
    EXPECT_EQ(panel_buka[0], "-");
    EXPECT_EQ(baris_piutang(dicetak[0]), QStringList{});
    EXPECT_EQ(baris_piutang(disusun[0]), QStringList{});
    EXPECT_EQ(panel_baru[1], "11,500 / 21,500");
    EXPECT_EQ(panel_buka[1], "11,500 / 18,500");
    ASSERT_EQ(baris_piutang(dicetak[1]).size(), 2) << dicetak[1].join("\n").toStdString();
    EXPECT_TRUE(baris_piutang(dicetak[1])[0].endsWith("Piutang Blm Bayar Rp." + QString(6, ' ') + "11,500"));
    EXPECT_TRUE(baris_piutang(dicetak[1])[1].endsWith("Total Seharusnya Dibayar Rp." + QString(6, ' ') + "21,500"));
    ASSERT_EQ(baris_piutang(disusun[1]).size(), 2) << disusun[1].join("\n").toStdString();
    EXPECT_EQ(baris_piutang(disusun[1])[0], baris_piutang(dicetak[1])[0]);
    EXPECT_TRUE(baris_piutang(disusun[1])[1].endsWith("Total Seharusnya Dibayar Rp." + QString(6, ' ') + "18,500"))
        << disusun[1].join("\n").toStdString();
}

// A credit sale of 10,000 that the customer paid part or all of on the receivable
// payment form. Reopened from the list and saved again it keeps the payment and owes
// only what is left, also with a line added; no cash moves. Turned Cash it is refused
// naming the payment, and nothing changes.
TEST_F(SimpanUlangPenjualan, AReopenedSaleKeepsItsPaymentsAndOwesOnlyWhatIsLeft) {
    start_as("MASTER");
    struct Kasus {
        const char *nama, *pelanggan, *bayar;
        const char *tambah;  // an item scanned onto a new line before F8
        const char *sisa;    // the customer's balance, and the sale's piutang|lunas, after the save
    };
    const Kasus kasus[] = {
        {"dibayar sebagian", "BY1", "4000", "", "6000.00 / 6000.00|False"},
        {"dibayar lunas", "BY2", "10000", "", "0.00 / 0.00|True"},
        {"dibayar sebagian lalu ditambah", "BY3", "4000", "A02", "35000.00 / 35000.00|False"},
    };
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(c.nama);
        pembayar = c.pelanggan;
        exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values (" + sql_value(c.pelanggan) +
             ",'PEMBELI','JL ASRI','',0)");
        const QString kode = jual_kredit(c.pelanggan, {"A01"});
        const QString bayar = terima_piutang(kode, c.bayar);
        ASSERT_EQ(rows("select concat_ws('|',kode_piutang,jumlah) from itempiutang where kode=" + sql_value(bayar)),
                  QStringList{kode + "|" + c.bayar + ".00"});
        const QStringList dibayar = piutang_dan_bayar(kode);

        ASSERT_TRUE(simpan_lagi(kode, [&](KasirDriver &) {
            if (*c.tambah) scan(c.tambah);
        })) << pesan_form.join(" / ").toStdString();
        const QStringList disimpan = piutang_dan_bayar(kode);
        EXPECT_EQ(disimpan[0].section(": ", 1) + " / " + disimpan[1].section(": ", 1), QString(c.sisa));
        // The payment's rows and every cash account stand as the payment left them.
        EXPECT_EQ(disimpan.mid(2), dibayar.mid(2));

        // Paid in cash again, the till would take what the payment already brought in.
        const QStringList sebelum = piutang_dan_bayar(kode) + baris_penjualan(kode);
        EXPECT_FALSE(simpan_lagi(kode, [&](KasirDriver &k) {
            term(0);
            tunai(k, "50000");
        }));
        EXPECT_TRUE(pesan_form.contains("Penjualan ini sudah dibayar dengan pembayaran " + bayar +
                                        ", tidak bisa diubah menjadi Cash"))
            << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(row_diff(sebelum, piutang_dan_bayar(kode) + baris_penjualan(kode)), QStringList{});
    }
}

// A customer buys 10,000 on credit. Reopened from the list, the sale is checked against
// the credit limit as if it were not stored yet: unchanged it passes a limit at its
// total and is refused by one just below; with a line more it passes while the total
// stays within the limit and is refused beyond it. A new sale counts the whole balance.
TEST_F(SimpanUlangPenjualan, AReopenedSaleIsCheckedAgainstTheLimitWithoutWhatItOwesItself) {
    exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,diskon_toko,hpp,jenis) values "
         "('T05','TEH CELUP','PCS',1,5000,30,'0',3000,'BARANG'),('T06','TEH HIJAU','PCS',1,5001,30,'0',3000,'BARANG')");
    start_as("MASTER");
    struct Kasus {
        const char *nama, *pelanggan, *batas;
        const char *tambah;  // an item scanned onto a new line before F8
        bool tersimpan;
        const char *saldo;  // the customer's balance afterwards
    };
    const Kasus kasus[] = {
        {"tanpa perubahan, batas di atasnya", "LM1", "15000", "", true, "10000.00"},
        {"tanpa perubahan, tepat pada batas", "LM2", "10000", "", true, "10000.00"},
        {"tanpa perubahan, batas di bawahnya", "LM3", "9999", "", false, "10000.00"},
        {"satu baris lagi sampai batas", "LM4", "15000", "T05", true, "15000.00"},
        {"satu baris lagi melewati batas", "LM5", "15000", "T06", false, "10000.00"},
    };
    const QString tolak = "SALDO PIUTANG PELANGGAN MELEBIHI SETINGAN";
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(c.nama);
        exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values (" + sql_value(c.pelanggan) +
             ",'PEMBELI','JL ASRI','',15000)");
        const QString kode = jual_kredit(c.pelanggan, {"A01"});
        // The limit as the customer editor stores it.
        exec("update pelanggan set max_piutang=" + sql_value(c.batas) + " where kode=" + sql_value(c.pelanggan));
        const QStringList sebelum = baris_penjualan(kode);
        EXPECT_EQ(simpan_lagi(kode, [&](KasirDriver &) {
            if (*c.tambah) scan(c.tambah);
        }), c.tersimpan) << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(pesan_form.contains(tolak), !c.tersimpan) << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode=" + sql_value(c.pelanggan)),
                  QStringList{c.saldo});
        if (!c.tersimpan) EXPECT_EQ(baris_penjualan(kode), sebelum);
    }

    // LM1 owes 10,000 of its 15,000: a new sale of 10,000 is beyond it.
    const QString halaman = "f_transaksi_penjualan_toko";
    di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
            [&](KasirDriver &k) {
                pelanggan("LM1");
                term(2);
                scan("A01");
                const qsizetype sebelum = k.pesan.size();
                f->Edit1->setFocus();
                key(Qt::Key_F8);
                EXPECT_TRUE(QTest::qWaitFor([&] { return k.pesan.size() > sebelum; }, 60000));
                EXPECT_EQ(k.pesan.mid(sebelum), QStringList{tolak});
                EXPECT_FALSE(f->simpan_berhasil);
            });
    EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='LM1'"), QStringList{"10000.00"});
}

// A sale settled by a payment on the payment form, and one paid by a giro cleared into
// the cash account: deleted from the sales list, each is refused with a message naming
// its payment, and nothing changes.
TEST_F(SimpanUlangPenjualan, DeletingAPaidSaleIsRefusedNamingItsPayment) {
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    for (const bool giro : {false, true}) {
        SCOPED_TRACE(giro ? "giro" : "pembayaran piutang");
        pembayar = giro ? "HG1" : "HP1";
        exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values (" + sql_value(pembayar) +
             ",'PEMBELI','JL ASRI','',0)");
        const QString kode = jual_kredit(pembayar, {"A01"});
        QString bayar = "GR-" + pembayar;
        if (giro) bayar_giro(bayar, kode);
        else bayar = terima_piutang(kode, "10000");
        ASSERT_EQ(rows("select concat_ws('|',kode,jumlah) from itempiutang where kode_piutang=" + sql_value(kode)),
                  QStringList{bayar + "|10000.00"});
        ASSERT_EQ(rows("select lunas from penjualan where kode=" + sql_value(kode)), QStringList{"True"});

        const QStringList sebelum = saldo() + baris_penjualan(kode) + piutang_dan_bayar(kode);
        ASSERT_TRUE(buka_halaman(halaman));
        ASSERT_TRUE(pilih_baris(halaman, kode));
        messages.clear();
        click(control<FlatButton>("bhapus_", halaman));
        const QString alasan = "Penjualan " + kode + " sudah dibayar dengan pembayaran " + bayar + ", tidak bisa dihapus";
        EXPECT_TRUE(QTest::qWaitFor([&] { return messages.contains(alasan); }, 60000))
            << messages.join(" / ").toStdString();
        EXPECT_FALSE(messages.contains("Hapus Data Error")) << messages.join(" / ").toStdString();
        EXPECT_EQ(row_diff(sebelum, saldo() + baris_penjualan(kode) + piutang_dan_bayar(kode)), QStringList{});
        MemTable *t = view_dataset(halaman);
        QStringList daftar;
        for (int r = 0; r < t->row_count(); ++r) daftar << t->text(r, t->field_index("kode"));
        EXPECT_TRUE(daftar.contains(kode));
    }
}

// A reopened sale is saved again only once its payments are read: when that read fails
// the save stops with Penyimpanan Error and stores nothing, also on credit, where it
// would otherwise be owed whole again.
TEST_F(SimpanUlangPenjualan, AReopenedSaleWhosePaymentsCannotBeReadIsNotSaved) {
    GateForProgram gate;
    ASSERT_TRUE(gate.lead_program());
    start_as("MASTER");
    pembayar = "GG1";
    exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values ('GG1','PEMBELI','JL ASRI','',0)");
    const QString kode = jual_kredit(pembayar, {"A01"});
    terima_piutang(kode, "4000");
    // From here on the database refuses the read of a sale's payments.
    gate.refuse_statements([](const QByteArray &statement) {
        return statement.contains("from itempiutang where kode_piutang=");
    });
    gate.close();
    ASSERT_TRUE(gate.open());
    const QStringList sebelum = piutang_dan_bayar(kode) + baris_penjualan(kode);
    for (const int term_ : {2, 0}) {
        SCOPED_TRACE(term_ == 0 ? "Cash" : "kredit");
        EXPECT_FALSE(simpan_lagi(kode, [&](KasirDriver &k) {
            term(term_);
            tunai(k, "50000");
        }));
        EXPECT_TRUE(pesan_form.contains("Penyimpanan Error")) << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(row_diff(sebelum, piutang_dan_bayar(kode) + baris_penjualan(kode)), QStringList{});
    }
}

// The LEASING button's save fails at the database: the sale stays on the form as it
// was, not as a leasing sale, so F8 and the tender then store it as the cash sale it
// is, with no leasing row.
TEST_F(SimpanUlangPenjualan, ALeasingSaveThatFailsLeavesTheSaleAsItWas) {
    GateForProgram gate;
    ASSERT_TRUE(gate.lead_program());
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    ASSERT_TRUE(buka_halaman(halaman));
    QString kode;
    di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
            [&](KasirDriver &k) {
                kode = f->ekode->text();
                pelanggan("P1");
                scan("A01");
                // Refused on the connections made from here on.
                gate.refuse_statements(
                    [](const QByteArray &statement) { return statement.contains("insert into bayarleasing"); });
                gate.close();
                ASSERT_TRUE(gate.open());
                EXPECT_FALSE(simpan_leasing(k));
                EXPECT_FALSE(k.pesan.filter(QRegularExpression("^Penyimpanan Error")).isEmpty())
                    << k.pesan.join(" / ").toStdString();
                EXPECT_EQ(f->bbayar_leasing->text(), "LEASING");
                gate.refuse_statements([](const QByteArray &) { return false; });
                gate.close();
                ASSERT_TRUE(gate.open());
                tunai(k, "10000");
                EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                EXPECT_EQ(k.tender_dibuka, 1);
            });
    EXPECT_EQ(rows("select concat_ws('|',visa,kode_kas,jt,lunas,piutang,keterangan) from penjualan where kode=" +
                   sql_value(kode)),
              QStringList{"UANG PAS|KP|0.00|True|0.00|"});
    EXPECT_EQ(rows("select count(*) from bayarleasing where kode=" + sql_value(kode)), QStringList{"0"});
}

// A code the item lookup found nothing for, its pick panel cancelled, stays typed on
// its row but is no line of the sale: the LEASING button stores the sale's items only,
// and a sale of nothing else is refused before the leasing dialog opens.
TEST_F(SimpanUlangPenjualan, ACodeTheLookupFoundNoItemForIsNoLineOfALeasingSale) {
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    ASSERT_TRUE(buka_halaman(halaman));
    const struct {
        const char *nama;
        bool dengan_a01;
    } kasus[] = {{"beside an item", true}, {"alone", false}};
    for (const auto &c : kasus) {
        SCOPED_TRACE(c.nama);
        QString kode;
        dialog_leasing_dibuka = 0;
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    pelanggan("P1");
                    if (c.dengan_a01) scan("A01");
                    scan("ZZZ999");
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->panel_pilih_barang.isNull(); }, 60000));
                    // Esc in the panel's list, which has the keyboard, closes it unpicked.
                    auto *daftar = f->panel_pilih_barang->findChild<QWidget *>("gridname_view_f_tambah_penjualan");
                    ASSERT_NE(daftar, nullptr);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return daftar->hasFocus(); }, 60000));
                    QTest::keyClick(daftar, Qt::Key_Escape);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return f->panel_pilih_barang.isNull(); }, 60000));
                    const int baris = c.dengan_a01 ? 2 : 1;
                    ASSERT_EQ(f->jual.baris[size_t(baris)].sel[k_nama], "ZZZ999");
                    const bool disimpan = simpan_leasing(k);
                    EXPECT_EQ(disimpan, c.dengan_a01) << k.pesan.join(" / ").toStdString();
                    EXPECT_EQ(dialog_leasing_dibuka, c.dengan_a01 ? 1 : 0);
                    if (!c.dengan_a01)
                        EXPECT_EQ(k.pesan, QStringList{"GRID MASIH KOSONG, SILAHKAN DI LENGKAPI ISIAN ANDA"});
                });
        EXPECT_EQ(rows("select concat_ws('|',kode_barang,nama_barang,qty) from itempenjualan where kode=" +
                       sql_value(kode)),
                  c.dengan_a01 ? QStringList{"A01|SABUN MANDI|1.00"} : QStringList{});
        EXPECT_EQ(rows("select count(*) from bayarleasing where kode=" + sql_value(kode)),
                  QStringList{c.dengan_a01 ? "1" : "0"});
    }
}

// A customer buys 10,000 with 3,000 down at the tender and owes 7,000. Reopened from
// the list and turned Cash, the tender asks for the 7,000 left and the till takes
// them: the sale is settled, the down payment's rows stand once and the cash accounts
// hold 10,000 for the sale in all. Saved again the same way nothing moves; deleted
// from the list, every account and the customer are back where they were.
TEST_F(SimpanUlangPenjualan, ADownPaymentSaleTurnedCashTakesOnlyWhatIsLeft) {
    start_as("MASTER");
    pembayar = "DPC";
    exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values ('DPC','PEMBELI','JL ASRI','',0)");
    const QString halaman = "f_transaksi_penjualan_toko";
    const QStringList awal = saldo(false);
    const QMap<QString, Money> kas_awal = kas();
    const QString kode = jual_uang_muka("DPC");
    ASSERT_EQ(rows("select concat_ws('|',jt,piutang,lunas) from penjualan where kode=" + sql_value(kode)),
              QStringList{"7.00|7000.00|False"});
    // The down payment's rows: its line on the sale and its receipt.
    const auto dp_sale = [&] {
        return rows("select concat_ws('|',kode,kode_piutang,jumlah) from itempiutang where kode_piutang=" +
                    sql_value(kode)) +
               rows("select concat_ws('|',kode,pelanggan,jumlah,kode_kas) from piutang where kode=" +
                    sql_value("DP" + kode));
    };
    const QStringList baris_dp = dp_sale();
    ASSERT_EQ(baris_dp, (QStringList{"DP" + kode + "|" + kode + "|3000.00", "DP" + kode + "|DPC|3000.00|KP"}));
    ASSERT_EQ(masuk_kas(kas_awal, kas()), QStringList{"KP 3000"});

    // The tender as the cashier meets it: the amount due read, the rest typed, Enter.
    QStringList tagihan;
    auto jadi_tunai = [&](KasirDriver &k) {
        term(0);
        k.tender = [&](Tf_pengembalian_uang *t) {
            tagihan << t->lllltotal->text();
            QTest::keyClicks(t->lbayar, "7000");
            QTest::keyClick(t->lbayar, Qt::Key_Return);
        };
    };
    const QStringList kepala = {"0.00|10000.00|7000.00|0.00|0.00|True"};
    const QString sql_kepala =
        "select concat_ws('|',jt,jumlah,bayar,kembali,piutang,lunas) from penjualan where kode=" + sql_value(kode);
    for (int kali = 1; kali <= 2; ++kali) {
        SCOPED_TRACE(kali == 1 ? "dijadikan Cash" : "disimpan lagi");
        ASSERT_TRUE(simpan_lagi(kode, jadi_tunai)) << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(tagihan.value(kali - 1), "7,000");
        EXPECT_EQ(masuk_kas(kas_awal, kas()), QStringList{"KP 10000"});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='DPC'"), QStringList{"0.00"});
        EXPECT_EQ(rows(sql_kepala), kepala);
        EXPECT_EQ(dp_sale(), baris_dp);
    }

    ASSERT_TRUE(pilih_baris(halaman, kode));
    click(control<FlatButton>("bhapus_", halaman));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows(sql_kepala).isEmpty(); }, 60000)) << messages.join(" / ").toStdString();
    EXPECT_EQ(kosong(kode), QStringList{});
    EXPECT_EQ(row_diff(awal, saldo(false)), QStringList{});
}

// A credit sale the customer paid part or all of on the payment form keeps its buyer,
// stays on credit and is not cut below what was paid, whichever door saves it: turned
// Cash or given another buyer and saved with the LEASING button, given another buyer
// or cut below the payment and saved with F8, each is refused naming the payment and
// nothing changes.
TEST_F(SimpanUlangPenjualan, APaidSaleKeepsItsBuyerItsCreditAndWhatWasPaidOnEveryDoor) {
    start_as("MASTER");
    enum Ubah { Cash, Pembeli, Potong };
    struct Kasus {
        const char *nama, *pelanggan;
        const char *qty;    // the first line's quantity of the sale; empty: 1
        const char *bayar;  // paid on the payment form
        Ubah ubah;
        bool leasing;       // saved with the LEASING button, else F8
        const char *alasan; // what the refusal says after the payment
    };
    const Kasus kasus[] = {
        {"Cash lewat LEASING", "PL1", "", "4000", Cash, true, ", tidak bisa diubah menjadi Cash"},
        {"pelanggan lain lewat F8", "PL2", "", "4000", Pembeli, false, ", pelanggannya tidak bisa diganti"},
        {"pelanggan lain lewat LEASING", "PL3", "", "4000", Pembeli, true, ", pelanggannya tidak bisa diganti"},
        {"dipotong di bawah yang dibayar lewat F8", "PL4", "2", "20000", Potong, false,
         ", totalnya tidak bisa kurang dari 20,000"},
        {"dipotong di bawah yang dibayar lewat LEASING", "PL5", "2", "15000", Potong, true,
         ", totalnya tidak bisa kurang dari 15,000"},
    };
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(c.nama);
        pembayar = c.pelanggan;
        exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values (" + sql_value(c.pelanggan) +
             ",'PEMBELI','JL ASRI','',0)");
        const QString kode = jual_kredit(c.pelanggan, {"A01"}, c.qty);
        const QString bayar = terima_piutang(kode, c.bayar);
        const QStringList sebelum = saldo(false) + piutang_dan_bayar(kode) + baris_penjualan(kode);
        EXPECT_FALSE(simpan_lagi(kode, [&](KasirDriver &) {
            if (c.ubah == Cash) term(0);
            if (c.ubah == Pembeli) ganti_pelanggan("P1");
            if (c.ubah == Potong) qty(1, "1");
        }, c.leasing));
        EXPECT_TRUE(pesan_form.contains("Penjualan ini sudah dibayar dengan pembayaran " + bayar + c.alasan))
            << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(row_diff(sebelum, saldo(false) + piutang_dan_bayar(kode) + baris_penjualan(kode)), QStringList{});
    }
}

// A customer buys 20,000 on credit and hands over a giro for it, recorded on the
// payment form and not yet cleared. While it waits the sale turned Cash, given another
// buyer or cut below the giro is refused naming the giro, and nothing changes. Once
// the giro is cleared the sale is settled and the cash account holds its 20,000 once,
// also after the sale is saved again.
TEST_F(SimpanUlangPenjualan, ASaleAGiroIsOnItsWayToKeepsItsBuyerAndCreditUntilItClears) {
    start_as("MASTER");
    pembayar = "GW1";
    exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values ('GW1','PEMBELI','JL ASRI','',0)");
    const QString kode = jual_kredit(pembayar, {"A01"}, "2");
    terima_giro("GW-1", kode);
    ASSERT_EQ(rows("select concat_ws('|',g.id,g.cair,i.kode_piutang,i.jum_bayar) from giroin g join itemgiroin i on "
                   "i.id_giro=g.id where g.id='GW-1'"),
              QStringList{"GW-1|False|" + kode + "|20000.00"});
    const QString sql_giro = "select concat_ws('|',id,cair,jumlah) from giroin where id='GW-1'";
    const QStringList sebelum = saldo(false) + piutang_dan_bayar(kode) + baris_penjualan(kode) + rows(sql_giro);
    const QMap<QString, Money> kas_sebelum = kas();

    struct Kasus {
        const char *nama;
        std::function<void()> ubah;
        const char *alasan;
    };
    const Kasus kasus[] = {
        {"Cash", [&] { term(0); }, ", tidak bisa diubah menjadi Cash"},
        {"pelanggan lain", [&] { ganti_pelanggan("P1"); }, ", pelanggannya tidak bisa diganti"},
        {"dipotong", [&] { qty(1, "1"); }, ", totalnya tidak bisa kurang dari 20,000"},
    };
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(c.nama);
        EXPECT_FALSE(simpan_lagi(kode, [&](KasirDriver &k) {
            c.ubah();
            tunai(k, "50000");
        }));
        EXPECT_TRUE(pesan_form.contains("Penjualan ini sudah dibayar dengan giro GW-1 yang belum dicairkan" +
                                        QString(c.alasan)))
            << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(row_diff(sebelum, saldo(false) + piutang_dan_bayar(kode) + baris_penjualan(kode) + rows(sql_giro)),
                  QStringList{});
    }

    cairkan_giro("GW-1");
    const QString sql_lunas = "select concat_ws('|',piutang,lunas) from penjualan where kode=" + sql_value(kode);
    ASSERT_EQ(rows(sql_lunas), QStringList{"0.00|True"});
    ASSERT_EQ(masuk_kas(kas_sebelum, kas()), QStringList{"KP 20000"});
    ASSERT_TRUE(simpan_lagi(kode)) << pesan_form.join(" / ").toStdString();
    EXPECT_EQ(rows(sql_lunas), QStringList{"0.00|True"});
    EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='GW1'"), QStringList{"0.00"});
    EXPECT_EQ(masuk_kas(kas_sebelum, kas()), QStringList{"KP 20000"});
}

// A customer has two "1 Minggu" sales made three weeks ago; then the customer's debts
// are set to block a day after they fall due. Reopened and saved unchanged, the first is refused for the second,
// not for itself; once the second is paid the first is saved again, while a new sale
// to the customer is still refused for the first.
TEST_F(SimpanUlangPenjualan, AnOverdueSaleCanBeSavedAgainWhileAnotherOverdueSaleStillBlocks) {
    start_as("MASTER");
    pembayar = "OD1";
    // Debts block only after 100 days while the sales are made.
    exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang,blokir_piutang_hari) values "
         "('OD1','PEMBELI','JL ASRI','',0,100)");
    const QString halaman = "f_transaksi_penjualan_toko";
    const QString tiga_minggu_lalu = QDate::currentDate().addDays(-21).toString("ddMMyyyy");
    QString kode[2];
    ASSERT_TRUE(buka_halaman(halaman));
    di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
            [&](KasirDriver &k) {
                for (QString &kd : kode) {
                    kd = f->ekode->text();
                    type_date(f->tglpo, tiga_minggu_lalu);
                    pelanggan("OD1");
                    term(1);
                    scan("A01");
                    ASSERT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                }
            });
    ASSERT_EQ(rows("select count(*) from penjualan where pelanggan='OD1' and jt=7 and tanggal=" +
                   sql_value(QDate::currentDate().addDays(-21).toString("yyyy-MM-dd"))),
              QStringList{"2"});
    // The block as the customer editor stores it.
    exec("update pelanggan set blokir_piutang_hari=1 where kode='OD1'");
    auto diblokir_oleh = [&](const QString &kd) {
        const QString awal = "Penjualan kode : " + kd + " tanggal ";
        for (const QString &p : pesan_form)
            if (p.contains("Maaf, transaksi belum bisa dilanjutkan ke pelanggan ini") && p.contains(awal)) return true;
        return false;
    };

    EXPECT_FALSE(simpan_lagi(kode[0]));
    EXPECT_TRUE(diblokir_oleh(kode[1])) << pesan_form.join(" / ").toStdString();
    EXPECT_FALSE(diblokir_oleh(kode[0])) << pesan_form.join(" / ").toStdString();

    terima_piutang(kode[1], "10000");
    EXPECT_TRUE(simpan_lagi(kode[0])) << pesan_form.join(" / ").toStdString();
    EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='OD1'"), QStringList{"10000.00"});

    // A new "1 Minggu" sale of A01 to the customer, ended as the step given ends it.
    auto jual_baru = [&](const std::function<void(KasirDriver &)> &akhir) {
        pesan_form.clear();
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    pelanggan("OD1");
                    term(1);
                    scan("A01");
                    akhir(k);
                });
    };
    jual_baru([&](KasirDriver &k) {
        f->Edit1->setFocus();
        key(Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !k.pesan.isEmpty(); }, 60000));
        EXPECT_FALSE(f->simpan_berhasil);
        pesan_form << k.pesan;
    });
    EXPECT_TRUE(diblokir_oleh(kode[0])) << pesan_form.join(" / ").toStdString();
    EXPECT_EQ(rows("select count(*) from penjualan where pelanggan='OD1'"), QStringList{"2"});

    // The block lifted: 0 days, stored as the column keeps it ("0.00"), blocks nothing.
    exec("update pelanggan set blokir_piutang_hari=0 where kode='OD1'");
    jual_baru([&](KasirDriver &k) { EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString(); });
    EXPECT_EQ(rows("select count(*) from penjualan where pelanggan='OD1'"), QStringList{"3"});
}

// A customer owes 10,000 from one sale and buys 29,000 more on credit, of which 4,000
// are paid on the payment form. Reopened from the list and saved again, the receipt's
// "Saldo Hutang" is the 35,000 the customer owes: the payment is counted as the sale's
// open amount counts it.
TEST_F(SimpanUlangPenjualan, AReopenedPartlyPaidSalePrintsTheDebtWithoutItsPayments) {
    start_as("MASTER");
    pembayar = "SH1";
    exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values ('SH1','PEMBELI','JL ASRI','',0)");
    jual_kredit(pembayar, {"A01"});
    const QString kode = jual_kredit(pembayar, {"A02"});
    terima_piutang(kode, "4000");
    ASSERT_EQ(rows("select saldo_piutang from pelanggan where kode='SH1'"), QStringList{"35000.00"});

    const QString halaman = "f_transaksi_penjualan_toko";
    QStringList nota;
    ASSERT_TRUE(pilih_baris(halaman, kode));
    di_form([&] { click(control<FlatButton>("bedit_", halaman)); },
            [&](KasirDriver &k) {
                ASSERT_EQ(f->ekode->text(), kode);
                ASSERT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                nota = f->nota_tersusun;
            });
    QStringList saldo_hutang;
    for (const QString &l : nota)
        if (l.startsWith("Saldo Hutang")) saldo_hutang << l;
    EXPECT_EQ(saldo_hutang, QStringList{"Saldo Hutang       : 35,000"}) << nota.join("\n").toStdString();
    EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='SH1'"), QStringList{"35000.00"});
}

// A customer buys 10,000 with 3,000 down and owes 7,000. Reopened and turned Cash, the
// customer has only 5,000 of the 7,000: the tender's down payment takes both, 8,000
// down with 2,000 left owing, and the cash accounts hold the 8,000 the customer paid.
TEST_F(SimpanUlangPenjualan, ADownPaymentSaleTurnedCashAndPaidShortKeepsItsFirstDownPayment) {
    start_as("MASTER");
    pembayar = "DPK";
    exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values ('DPK','PEMBELI','JL ASRI','',0)");
    const QMap<QString, Money> kas_awal = kas();
    const QString kode = jual_uang_muka("DPK");
    ASSERT_EQ(masuk_kas(kas_awal, kas()), QStringList{"KP 3000"});

    ASSERT_TRUE(simpan_tunai(kode, "5000")) << pesan_form.join(" / ").toStdString();
    EXPECT_EQ(rows("select concat_ws('|',piutang,lunas) from penjualan where kode=" + sql_value(kode)),
              QStringList{"2000.00|False"});
    EXPECT_EQ(rows("select concat_ws('|',kode,jumlah,kode_kas) from piutang where kode=" + sql_value("DP" + kode)),
              QStringList{"DP" + kode + "|8000.00|KP"});
    EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='DPK'"), QStringList{"2000.00"});
    EXPECT_EQ(masuk_kas(kas_awal, kas()), QStringList{"KP 8000"});
}

// A sale of 20,000 with 15,000 taken down, reopened and cut to 10,000: refused naming
// the down payment on F8 and on the LEASING button, and nothing changes.
TEST_F(SimpanUlangPenjualan, ADownPaymentSaleIsNotCutBelowItsDownPayment) {
    start_as("MASTER");
    pembayar = "DPP";
    exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values ('DPP','PEMBELI','JL ASRI','',0)");
    const QString kode = jual_uang_muka("DPP", "2", "15000");
    ASSERT_EQ(rows("select concat_ws('|',piutang,lunas) from penjualan where kode=" + sql_value(kode)),
              QStringList{"5000.00|False"});
    for (const bool leasing : {false, true}) {
        SCOPED_TRACE(leasing ? "LEASING" : "F8");
        const QStringList sebelum = saldo(false) + piutang_dan_bayar(kode) + baris_penjualan(kode);
        EXPECT_FALSE(simpan_lagi(kode, [&](KasirDriver &) { qty(1, "1"); }, leasing));
        EXPECT_TRUE(pesan_form.contains(
            "Penjualan ini sudah dibayar dengan uang muka 15,000, totalnya tidak bisa kurang dari 15,000"))
            << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(row_diff(sebelum, saldo(false) + piutang_dan_bayar(kode) + baris_penjualan(kode)), QStringList{});
    }
}

// A leasing company is claimed a sale's whole total. A credit sale of 10,000 paid 4,000
// on the payment form, one bought with 3,000 down, and one a giro waiting to be cleared
// pays: each reopened from the list and put on leasing is refused by the LEASING
// button, naming what paid it, before the leasing dialog opens, and the sale, its
// leasing rows, the customer's balance and every cash account stay as they were. A new
// sale put on leasing is stored as before: settled, its whole total claimed.
TEST_F(SimpanUlangPenjualan, ASaleSomethingHasPaidIsNotPutOnLeasing) {
    start_as("MASTER");
    struct Kasus {
        const char *nama, *pelanggan;
        // Makes the sale through the screens and pays it: what the refusal names.
        std::function<QString()> jual_dan_bayar;
    };
    QString kode;
    const Kasus kasus[] = {
        {"dibayar sebagian", "LS1",
         [&] {
             kode = jual_kredit(pembayar, {"A01"});
             return "pembayaran " + terima_piutang(kode, "4000");
         }},
        {"uang muka saja", "LS2",
         [&] {
             kode = jual_uang_muka(pembayar);
             return QString("uang muka 3,000");
         }},
        {"giro menunggu", "LS3",
         [&] {
             kode = jual_kredit(pembayar, {"A01"});
             terima_giro("GL-" + pembayar, kode);
             return "giro GL-" + pembayar + " yang belum dicairkan";
         }},
    };
    const QString sql_leasing = "select count(*) from bayarleasing";
    const QString sql_giro = "select concat_ws('|',id,cair,jumlah) from giroin order by id";
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(c.nama);
        pembayar_baru(c.pelanggan);
        const QString oleh = c.jual_dan_bayar();
        const QStringList sebelum =
            saldo(false) + piutang_dan_bayar(kode) + baris_penjualan(kode) + rows(sql_leasing) + rows(sql_giro);
        dialog_leasing_dibuka = 0;
        EXPECT_FALSE(simpan_lagi(kode, {}, true));
        EXPECT_EQ(dialog_leasing_dibuka, 0);
        EXPECT_TRUE(pesan_form.contains("Penjualan ini sudah dibayar dengan " + oleh +
                                        ", tidak bisa diubah menjadi leasing"))
            << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(row_diff(sebelum, saldo(false) + piutang_dan_bayar(kode) + baris_penjualan(kode) +
                                        rows(sql_leasing) + rows(sql_giro)),
                  QStringList{});
    }

    SCOPED_TRACE("penjualan baru");
    pembayar_baru("LS4");
    const QMap<QString, Money> kas_awal = kas();
    const QString halaman = "f_transaksi_penjualan_toko";
    ASSERT_TRUE(buka_halaman(halaman));
    dialog_leasing_dibuka = 0;
    di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
            [&](KasirDriver &k) {
                kode = f->ekode->text();
                pelanggan("LS4");
                scan("A01");
                EXPECT_TRUE(simpan_leasing(k)) << k.pesan.join(" / ").toStdString();
            });
    EXPECT_EQ(dialog_leasing_dibuka, 1);
    EXPECT_EQ(rows("select concat_ws('|',piutang,lunas) from penjualan where kode=" + sql_value(kode)),
              QStringList{"0.00|True"});
    EXPECT_EQ(rows("select concat_ws('|',jumlahhutang,panjar,admleasing,status) from bayarleasing where kode=" +
                   sql_value(kode)),
              QStringList{"10000.00|1000.00|500.00|MENUNGGU"});
    EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='LS4'"), QStringList{"0.00"});
    EXPECT_EQ(masuk_kas(kas_awal, kas()), QStringList{"KL 1500"});
}

// A customer owes 2,500 on one sale and buys 10,000 more on credit. Reopened from the
// list, PIUTANG BLM BAYAR reads the 2,500 owed before it, and TOTAL SEMUA what the
// customer owes: the sale's total less what it received, paid on the payment form or
// taken down at the tender, with the 2,500. A new sale for the customer adds its whole
// total to what is owed.
TEST_F(SimpanUlangPenjualan, TotalSemuaOfAReopenedSaleLeavesOutWhatItReceived) {
    exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,diskon_toko,hpp,jenis) values "
         "('D25','PERMEN','PCS',1,2500,30,'0',1500,'BARANG')");
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    struct Kasus {
        const char *nama, *pelanggan;
        std::function<QString()> jual;  // the sale made and paid: its code
        const char *saldo;              // what the customer owes then
        const char *panel;              // PIUTANG BLM BAYAR / TOTAL SEMUA, reopened
        const char *panel_baru;         // the same on a new sale of 10,000
    };
    const Kasus kasus[] = {
        {"dibayar sebagian", "TS1",
         [&] {
             const QString kode = jual_kredit(pembayar, {"A01"});
             terima_piutang(kode, "4000");
             return kode;
         },
         "8500.00", "2,500 / 8,500", "8,500 / 18,500"},
        {"uang muka", "TS2", [&] { return jual_uang_muka(pembayar); }, "9500.00", "2,500 / 9,500",
         "9,500 / 19,500"},
    };
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(c.nama);
        pembayar_baru(c.pelanggan);
        jual_kredit(pembayar, {"D25"});
        const QString kode = c.jual();
        ASSERT_EQ(rows("select saldo_piutang from pelanggan where kode=" + sql_value(c.pelanggan)),
                  QStringList{c.saldo});

        QString dibuka, baru;
        ASSERT_TRUE(buka_halaman(halaman));
        ASSERT_TRUE(pilih_baris(halaman, kode));
        di_form([&] { click(control<FlatButton>("bedit_", halaman)); },
                [&](KasirDriver &) {
                    ASSERT_EQ(f->ekode->text(), kode);
                    dibuka = panel_piutang();
                });
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &) {
                    pelanggan(c.pelanggan);
                    scan("A01");
                    baru = panel_piutang();
                });
        EXPECT_EQ(dibuka, QString(c.panel));
        EXPECT_EQ(baru, QString(c.panel_baru));
    }
}

// A sale's own down payment, as the payments list shows it ("DP" and the sale's code; a
// leasing's "DPA" and the code, its account marked "__"), goes only with its sale: its
// Hapus, answered Yes, is refused naming the sale and nothing moves, while an ordinary
// payment of the same sale is still deleted and reversed. Deleted from its sales list,
// the sale takes its down payment with it: every account and the customer are back
// where they began.
TEST_F(SimpanUlangPenjualan, ASalesOwnDownPaymentIsDeletedOnlyWithItsSale) {
    start_as("MASTER");
    pembayar = "DPH";
    exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values ('DPH','PEMBELI','JL ASRI','',0)");
    const QString penjualan = "f_transaksi_penjualan_toko", pembayaran = "f_transaksi_piutang";
    struct Kasus {
        const char *nama;
        const char *awalan;                    // of the down payment's code
        std::function<QString()> jual;         // the sale made through the till: its code
        bool bayar_biasa;                      // the customer also pays 2,000 on the payment form
    };
    const Kasus kasus[] = {
        {"uang muka, kredit", "DP", [&] { return jual_uang_muka("DPH"); }, true},
        {"uang muka, dijadikan Cash", "DP",
         [&] {
             const QString kode = jual_uang_muka("DPH");
             EXPECT_TRUE(simpan_tunai(kode, "7000")) << pesan_form.join(" / ").toStdString();
             EXPECT_EQ(rows("select concat_ws('|',jt,jumlah,piutang,lunas) from penjualan where kode=" + sql_value(kode)),
                       QStringList{"0.00|10000.00|0.00|True"});
             return kode;
         },
         false},
        {"panjar leasing", "DPA",
         [&] {
             EXPECT_TRUE(buka_halaman(penjualan));
             QString kode;
             di_form([&] { click(control<FlatButton>("btambah_", penjualan)); },
                     [&](KasirDriver &k) {
                         kode = f->ekode->text();
                         pelanggan("DPH");
                         scan("A01");
                         EXPECT_TRUE(simpan_leasing(k)) << k.pesan.join(" / ").toStdString();
                     });
             EXPECT_EQ(rows("select concat_ws('|',kode_kas,jumlah) from piutang where kode=" + sql_value("DPA" + kode)),
                       QStringList{"KL__|1500.00"});
             return kode;
         },
         false},
    };
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(c.nama);
        const QStringList awal = saldo(false);
        const QString kode = c.jual();
        ASSERT_FALSE(kode.isEmpty());
        const QString uang_muka = c.awalan + kode;
        ASSERT_EQ(rows("select count(*) from itempiutang where kode=" + sql_value(uang_muka) +
                       " and kode_piutang=" + sql_value(kode)),
                  QStringList{"1"});
        const auto keadaan = [&] { return saldo(false) + piutang_dan_bayar(kode) + baris_penjualan(kode); };
        const QStringList sebelum_bayar = keadaan();
        QString bayar;
        if (c.bayar_biasa) bayar = terima_piutang(kode, "2000");

        const QStringList sebelum = keadaan();
        const QStringList kata = delete_from(pembayaran, uang_muka);
        EXPECT_TRUE(kata.contains("Pembayaran " + uang_muka + " adalah uang muka penjualan " + kode +
                                  ", tidak bisa dihapus tanpa penjualannya"))
            << kata.join(" / ").toStdString();
        EXPECT_EQ(row_diff(sebelum, keadaan()), QStringList{});

        if (!bayar.isEmpty()) {
            delete_from(pembayaran, bayar);
            EXPECT_EQ(rows("select count(*) from piutang where kode=" + sql_value(bayar)), QStringList{"0"});
            EXPECT_EQ(row_diff(sebelum_bayar, keadaan()), QStringList{});
        }

        delete_from(penjualan, kode);
        EXPECT_EQ(kosong(kode), QStringList{});
        EXPECT_EQ(row_diff(awal, saldo(false)), QStringList{});
    }
}

// A sale of 10,000 with 3,000 taken down into KP, reopened and turned Cash (the till
// takes the 7,000 left) and saved so once more: after each save the cash report of KP,
// opened from the side menu, opens at what KP held before the sale, its rows of the
// sale add up to what KP received from it and it closes at KP's balance; deleted, the
// sale leaves the report as it was before.
TEST_F(SimpanUlangPenjualan, TheCashReportCountsADownPaymentOnceAfterItsSaleIsTurnedCash) {
    // The month's report holds this sale alone: no earlier movement, no balance.
    for (const char *tabel : {"penjualan", "itempenjualan", "pembelian", "tabungan", "bayarleasing", "pengeluaran",
                              "tukar_point", "pemasukan", "giroin", "itemgiroin", "giroout", "hutang", "piutang",
                              "itempiutang", "return_penjualan", "return_pembelian", "penerimaan_return", "mutasikas"})
        exec(QString("delete from ") + tabel);
    exec("update kas set saldo=0");
    exec("update pelanggan set saldo_piutang=0");
    start_as("MASTER");
    pembayar = "DPR";
    exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values ('DPR','PEMBELI','JL ASRI','',0)");
    const auto saldo_kp = [] { return Money::parse_or_zero(rows("select saldo from kas where kode='KP'").value(0)).to_sql(); };
    const QString awal = "AWAL||0|0|0";
    ASSERT_EQ(cash_report(), QStringList{awal});

    const QString kode = jual_uang_muka("DPR");
    ASSERT_EQ(saldo_kp(), "3000");
    const QStringList laporan_dp = cash_report();
    EXPECT_EQ(laporan_dp, (QStringList{awal, "PENDAPATAN|PENERIMAAN PIUTANG|3000|0|3000"}));
    EXPECT_EQ(laporan_dp.value(laporan_dp.size() - 1).section('|', 4), saldo_kp());

    for (int kali = 1; kali <= 2; ++kali) {
        SCOPED_TRACE(kali == 1 ? "dijadikan Cash" : "disimpan lagi");
        ASSERT_TRUE(simpan_tunai(kode, "7000")) << pesan_form.join(" / ").toStdString();
        ASSERT_EQ(saldo_kp(), "10000");
        const QStringList laporan = cash_report();
        EXPECT_EQ(laporan, (QStringList{awal, "PENDAPATAN|PENERIMAAN PIUTANG|3000|0|3000",
                                        "PENDAPATAN|PENJUALAN|7000|0|10000"}));
        EXPECT_EQ(laporan.value(laporan.size() - 1).section('|', 4), saldo_kp());
    }

    delete_from("f_transaksi_penjualan_toko", kode);
    EXPECT_EQ(saldo_kp(), "0");
    EXPECT_EQ(cash_report(), QStringList{awal});
}

// A Cash sale's shipping enters its cash account with a save and leaves it with that
// save's reversal. The shipping form puts a cost on the sale without moving cash; the
// sale reopened at the till carries it and its save books it with the total; each
// save under the sale's own code takes back what the save before booked, and the sale
// deleted from the list leaves the account where it began, whatever the shipping form
// stored since. The cash report's rows of the sale follow the account all the way.
TEST_F(SimpanUlangPenjualan, ACashSalesShippingLeavesTheAccountAsItCameIn) {
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    enum Apa { Jual, Kirim, SimpanLagi, Hapus };
    struct Langkah {
        Apa apa;
        const char *masuk;       // what the accounts hold of the sale afterwards ("KP 10000"); empty: nothing
        const char *biaya = "";  // the cost typed on the shipping form
    };
    struct Kasus {
        const char *nama;
        std::vector<Langkah> langkah;
    };
    const Kasus kasus[] = {
        {"disimpan lagi tiga kali",
         {{Jual, "KP 10000"},
          {Kirim, "KP 10000", "15000"},
          {SimpanLagi, "KP 10000"},
          {SimpanLagi, "KP 10000"},
          {SimpanLagi, "KP 10000"},
          {Hapus, ""}}},
        {"ongkos diubah setelah disimpan",
         {{Jual, "KP 10000"}, {Kirim, "KP 10000", "15000"}, {SimpanLagi, "KP 10000"}, {Kirim, "KP 10000", "20000"},
          {Hapus, ""}}},
        {"ongkos dikosongkan setelah disimpan",
         {{Jual, "KP 10000"}, {Kirim, "KP 10000", "15000"}, {SimpanLagi, "KP 10000"}, {Kirim, "KP 10000", "0"},
          {Hapus, ""}}},
        {"ongkos dicatat tanpa disimpan lagi", {{Jual, "KP 10000"}, {Kirim, "KP 10000", "15000"}, {Hapus, ""}}},
    };
    // The cash report of KP closes at what KP holds and opens at what it held before
    // this month's movements: its rows of the sale move it as the sale moves KP, so no
    // step moves its opening.
    const auto awal_laporan = [&] { return cash_report().value(0); };
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(c.nama);
        const QStringList awal = saldo(false);
        const QMap<QString, Money> kas_awal = kas();
        const QString laporan_awal = awal_laporan();
        QString kode;
        int nomor = 0;
        for (const Langkah &l : c.langkah) {
            SCOPED_TRACE(++nomor);
            switch (l.apa) {
            case Jual:
                ASSERT_TRUE(buka_halaman(halaman));
                di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                        [&](KasirDriver &k) {
                            kode = f->ekode->text();
                            scan("A01");
                            tunai(k, "10000");
                            ASSERT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                        });
                break;
            case Kirim:
                kirim_paket(kode, l.biaya);
                EXPECT_EQ(rows("select biayakirim from penjualan where kode=" + sql_value(kode)),
                          QStringList{QString(l.biaya) + ".00"});
                break;
            case SimpanLagi: {
                // The shipping form's cost is the courier's: the till shows no shipping, the
                // tender asks the total it shows, and the shipment stays on the sale's row.
                QString tagihan, kembali, layar;
                const QStringList kiriman = rows("select concat_ws('|',jasakirim,biayakirim,status,status_pengiriman) "
                                                 "from penjualan where kode=" + sql_value(kode));
                ASSERT_TRUE(simpan_lagi(kode,
                                        [&](KasirDriver &k) {
                                            EXPECT_FALSE(f->panelongkoskirim->isVisibleTo(f));
                                            layar = f->egrandtotal->text();
                                            k.tender = [&](Tf_pengembalian_uang *t) {
                                                tagihan = t->lllltotal->text();
                                                QTest::keyClicks(t->lbayar, "30000");
                                                kembali = t->lkembali->text();
                                                QTest::keyClick(t->lbayar, Qt::Key_Return);
                                            };
                                        }))
                    << pesan_form.join(" / ").toStdString();
                EXPECT_EQ(layar, "10,000");
                EXPECT_EQ(tagihan, "10,000");
                EXPECT_EQ(kembali, "20,000");
                EXPECT_EQ(rows("select concat_ws('|',bayar,kembali) from penjualan where kode=" + sql_value(kode)),
                          QStringList{"30000.00|20000.00"});
                EXPECT_EQ(rows("select concat_ws('|',jasakirim,biayakirim,status,status_pengiriman) from penjualan "
                               "where kode=" + sql_value(kode)),
                          kiriman);
                break;
            }
            case Hapus:
                ASSERT_TRUE(pilih_baris(halaman, kode));
                click(control<FlatButton>("bhapus_", halaman));
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return rows("select count(*) from penjualan where kode=" + sql_value(kode)) == QStringList{"0"}; },
                    60000))
                    << messages.join(" / ").toStdString();
                break;
            }
            const QString masuk = l.masuk;
            EXPECT_EQ(masuk_kas(kas_awal, kas()), masuk.isEmpty() ? QStringList{} : QStringList{masuk});
            EXPECT_EQ(awal_laporan(), laporan_awal);
        }
        EXPECT_EQ(kosong(kode), QStringList{});
        EXPECT_EQ(row_diff(awal, saldo(false)), QStringList{});
    }
}

// A sale of 29,000 to P1 paid by card with its 2 % charge, 30,000 handed over: the
// change follows the charge. Reopened from the list, its tender opens on the card in
// the advanced view. The sale stores what pays it this time: the customer pays cash
// after all (the bank back to UANG PAS, or the standard view, where the amount due is
// 29,000), the card pays again, the shop saves it without the tender form, or it is
// taken on a term of two weeks. Cash and a term carry no card, no card number or
// holder and no charge; the card keeps the charge it was paid with. Deleted, KP and the
// customer are back where they began.
TEST_F(SimpanUlangPenjualan, AReopenedCardSaleStoresWhatPaysItThisTime) {
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    // The customer pays cash: the amount due read off the standard view and paid there.
    const auto bayar_tunai = [](SimpanUlangPenjualan &t, Tf_pengembalian_uang *d) {
        t.tagihan = d->lllltotal->text();
        QTest::keyClicks(d->lbayar, t.tagihan);
        QTest::keyClick(d->lbayar, Qt::Key_Return);
    };
    const char *tunai = "UANG PAS|0.00|0.00|29000.00|29000.00|0.00|0.00||";
    const char *kartu = "BCA|2.00|580.00|29580.00|%1|0.00|0.00|4111222233334444|ANDI WIJAYA";
    const struct {
        const char *nama;
        std::function<void(SimpanUlangPenjualan &, KasirDriver &)> ubah;
        // visa|card|card_rupiah|jumlah|bayar|kembali|piutang|nomor_visa|nama_visa, what KP
        // holds of it, P1's balance and the amount due the tender asked
        QString kepala;
        const char *masuk, *saldo, *tagihan;
    } kasus[] = {
        {"tunai, UANG PAS dipilih",
         [&](SimpanUlangPenjualan &t, KasirDriver &k) {
             k.tender = [&](Tf_pengembalian_uang *d) {
                 ke_bank(d, "UANG PAS");
                 ke_standar(d);
                 bayar_tunai(t, d);
             };
         },
         tunai, "KP 29000", "0.00", "29,000"},
        {"tunai di tampilan standar",
         [&](SimpanUlangPenjualan &t, KasirDriver &k) {
             k.tender = [&](Tf_pengembalian_uang *d) {
                 EXPECT_TRUE(d->layar2->isVisible());
                 EXPECT_EQ(QStringList({d->ebank->currentText(), d->ecc->text(), d->egrandotal->text()}),
                           QStringList({"BCA", "4111222233334444", "29,580"}));
                 ke_standar(d);
                 bayar_tunai(t, d);
             };
         },
         tunai, "KP 29000", "0.00", "29,000"},
        {"kartu lagi",
         [](SimpanUlangPenjualan &t, KasirDriver &k) {
             k.tender = [&t](Tf_pengembalian_uang *d) {
                 t.tagihan = d->lllltotal->text();
                 bayar_di_advance(d, t.tagihan);
             };
         },
         QString(kartu).arg("29580.00"), "KP 29580", "0.00", "29,580"},
        // No screen offers the box: the shop's own setting.
        {"tanpa form uang kembali",
         [](SimpanUlangPenjualan &t, KasirDriver &) { t.f->c_uang_kembali->setChecked(false); },
         QString(kartu).arg("0.00"), "KP 29580", "0.00", ""},
        {"kredit", [](SimpanUlangPenjualan &t, KasirDriver &) { t.term(2); },
         "UANG PAS|0.00|0.00|29000.00|0.00|0.00|29000.00||", "", "29000.00", ""},
    };
    for (const auto &c : kasus) {
        SCOPED_TRACE(c.nama);
        const QMap<QString, Money> kas_awal = kas();
        const QStringList piutang_awal = rows("select saldo_piutang from pelanggan where kode='P1'");
        const QString kode = jual_ke("P1", "A02", [](KasirDriver &k) {
            k.tender = [](Tf_pengembalian_uang *t) { bayar_kartu(t, "30000"); };
        });
        const QString sql = "select concat_ws('|',visa,card,card_rupiah,jumlah,bayar,kembali,piutang,nomor_visa,"
                            "nama_visa) from penjualan where kode=" + sql_value(kode);
        ASSERT_EQ(rows(sql), QStringList{"BCA|2.00|580.00|29580.00|30000.00|420.00|0.00|4111222233334444|ANDI WIJAYA"});
        ASSERT_EQ(masuk_kas(kas_awal, kas()), QStringList{"KP 29580"});

        tagihan.clear();
        ASSERT_TRUE(simpan_lagi(kode, [&](KasirDriver &k) { c.ubah(*this, k); })) << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(tagihan, c.tagihan);
        EXPECT_EQ(tender_dibuka, *c.tagihan ? 1 : 0);
        EXPECT_EQ(rows(sql), QStringList{c.kepala});
        EXPECT_EQ(masuk_kas(kas_awal, kas()), *c.masuk ? QStringList{c.masuk} : QStringList{});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='P1'"), QStringList{c.saldo});

        delete_from(halaman, kode);
        EXPECT_EQ(kosong(kode), QStringList{});
        EXPECT_EQ(masuk_kas(kas_awal, kas()), QStringList{});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='P1'"), piutang_awal);
    }
}

// An instalment sale to a customer whose credit limit it passes: ANGSURAN, the schedule
// at 10 % flat over 3 months (249.99 of interest), LANJUTKAN, and the save stops at the
// limit. The cashier then saves the sale another way: Cash with 6,000 taken at the
// tender and the rest a down payment's receivable, or through LEASING. Neither stores an
// instalment count, a rate, interest or a schedule, and the customer owes only the rest.
// Deleted, everything is back.
TEST_F(SimpanUlangPenjualan, AnInstalmentStoppedAtTheCreditLimitLeavesNoInterestOnTheSale) {
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    exec("insert into pelanggan (kode,nama,alamat,sales,max_piutang) values "
         "('BTS','PEMBELI TERBATAS','JL BATAS','',5000)");
    const struct {
        const char *nama;
        std::function<bool(SimpanUlangPenjualan &, KasirDriver &)> simpan;
        const char *kepala;  // angsuran|bunga_angs|bunga_angs_rp|jt|piutang|lunas
        const char *saldo;   // what BTS owes
    } kasus[] = {
        {"Cash dengan uang muka",
         [](SimpanUlangPenjualan &t, KasirDriver &k) {
             t.term(0);
             k.bayar = "6000";
             return t.simpan(k);
         },
         "0|0.00|0.00|7.00|4000.00|False", "4000.00"},
        {"LEASING", [](SimpanUlangPenjualan &t, KasirDriver &k) { return t.simpan_leasing(k); },
         "0|0.00|0.00|0.00|0.00|True", "0.00"},
    };
    for (const auto &c : kasus) {
        SCOPED_TRACE(c.nama);
        const QStringList sebelum = saldo();
        ASSERT_TRUE(buka_halaman(halaman));
        QString kode;
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    pelanggan("BTS");
                    term(6);
                    scan("A01");
                    jadwal_bunga("10")(*this, k);
                    const qsizetype n = k.pesan.size();
                    f->Edit1->setFocus();
                    key(Qt::Key_F8);
                    ASSERT_TRUE(QTest::qWaitFor(
                        [&] { return k.pesan.mid(n).contains("SALDO PIUTANG PELANGGAN MELEBIHI SETINGAN"); }, 60000))
                        << k.pesan.join(" / ").toStdString();
                    EXPECT_FALSE(f->simpan_berhasil);
                    EXPECT_TRUE(c.simpan(*this, k)) << k.pesan.join(" / ").toStdString();
                });
        const QString k = sql_value(kode);
        EXPECT_EQ(rows("select concat_ws('|',angsuran,bunga_angs,bunga_angs_rp,jt,piutang,lunas) from penjualan "
                       "where kode=" + k),
                  QStringList{c.kepala});
        EXPECT_EQ(rows("select count(*) from tabel_angsuran where kode=" + k), QStringList{"0"});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='BTS'"), QStringList{c.saldo});
        delete_from(halaman, kode);
        EXPECT_EQ(kosong(kode), QStringList{});
        EXPECT_EQ(row_diff(sebelum, saldo()), QStringList{});
    }
}

// The earlier program's card sale reopened, and paid with another bank at the same rate:
// the stored charge stood for BCA, so BNI charges anew on the amount after the discount.
TEST_F(SimpanUlangPenjualan, AnEarlierCardSalePaidWithAnotherBankIsChargedAnew) {
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    click_menu(halaman);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 60000));
    const QString kode = jual_kartu_program_lama(*this);
    muat_ulang(halaman);
    QString diminta, sesudah_bank;
    ASSERT_TRUE(simpan_lagi(kode, [&](KasirDriver &k) {
        k.tender = [&](Tf_pengembalian_uang *t) {
            diminta = t->lllltotal->text();
            QTest::keyClick(t->lbayar, Qt::Key_Down);
            for (QWidget *w : {static_cast<QWidget *>(t->Edit1), static_cast<QWidget *>(t->ecc),
                               static_cast<QWidget *>(t->Edit2), static_cast<QWidget *>(t->ecn)})
                QTest::keyClick(w, Qt::Key_Return);
            EXPECT_TRUE(t->ebank->hasFocus());
            for (int i = 0; i < t->ebank->count() && t->ebank->currentText() != "BNI"; ++i)
                QTest::keyClick(t->ebank, Qt::Key_Down);
            EXPECT_EQ(t->ebank->currentText(), "BNI");
            QTest::keyClick(t->ebank, Qt::Key_Return);
            QTest::keyClick(t->etotal, Qt::Key_Up);
            sesudah_bank = t->lllltotal->text();
            QTest::keyClicks(t->lbayar, t->lllltotal->text());
            QTest::keyClick(t->lbayar, Qt::Key_Return);
        };
    })) << pesan_form.join(" / ").toStdString();
    EXPECT_EQ(diminta, "9,200");
    EXPECT_EQ(sesudah_bank, "9,180");
    EXPECT_EQ(rows("select concat_ws('|',jumlah,bayar,kembali,visa,card,card_rupiah) from penjualan where kode=" +
                   sql_value(kode)),
              QStringList{"9180.00|9180.00|0.00|BNI|2.00|180.00"});
    EXPECT_EQ(rows("select saldo from kas where kode='KP'"), QStringList{"9180.00"});
}

// A sale put on instalments is billed by its schedule what the sale leaves owing: its
// total less the down payment, with the shipping it charges, and the interest on that.
// Reopened from the list, the sale is put on ANGSURAN from the term list and scheduled
// at 10 % flat over 3 months (10 % a year: a quarter of it); the dialog opens on what is
// owed, the schedule adds up to the sale's receivable and to what the customer's balance
// grew by. Deleted from the list, every balance is back where it was.
TEST_F(SimpanUlangPenjualan, AnInstalmentScheduleBillsWhatTheSaleLeavesOwing) {
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    struct Kasus {
        const char *nama;
        std::function<QString(SimpanUlangPenjualan &)> buat;  // the sale before it is reopened: its code
        const char *tagihan;                                 // the amount financed the dialog opens on
        const char *piutang;                                 // the receivable stored, interest with it
    };
    const Kasus kasus[] = {
        // 3,000 down at the tender on 10,000: 7,000 is left, 174.99 of interest on it.
        {"uang muka dijadikan angsuran", [](SimpanUlangPenjualan &t) { return t.jual_uang_muka("P1"); }, "7,000",
         "7174.99"},
        // A credit sale of 10,000 charging 5,000 of shipping, stored with the statements
        // the save writes for it: 15,000 is owed, 375 of interest on it.
        {"kredit dengan ongkir dijadikan angsuran",
         [](SimpanUlangPenjualan &t) {
             HeaderPenjualan h = header_tunai("ONG-ANGS");
             h.pelanggan = "P1";
             h.nama_pelanggan = "BUDI";
             h.alamat_pelanggan = "JL MAWAR";
             h.bayar = "2 Minggu";
             h.nama_kasir = "CO1";
             Penjualan p = penjualan_satu_baris("A01", "SABUN MANDI", "10,000", "6000");
             p.ongkos_kirim = "5000";
             EXPECT_TRUE(run_command(teks_request(batch_penjualan(h, p, hitung_total(p), {}).perintah)));
             t.muat_ulang("f_transaksi_penjualan_toko");
             return QString("ONG-ANGS");
         },
         "15,000", "15375.00"},
    };
    const auto saldo_p1 = [] {
        return Money::parse_or_zero(rows("select saldo_piutang from pelanggan where kode='P1'").value(0));
    };
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(c.nama);
        const QStringList awal = saldo(false);
        const Money saldo_awal = saldo_p1();
        const QString kode = c.buat(*this);
        ASSERT_FALSE(kode.isEmpty());
        ASSERT_TRUE(simpan_lagi(kode, [&](KasirDriver &k) {
            term(6);
            ASSERT_EQ(f->ebayar->text(), "ANGSURAN");
            jadwal_bunga("10", c.tagihan)(*this, k);
        })) << pesan_form.join(" / ").toStdString();
        const QString k = sql_value(kode);
        const QStringList piutang = rows("select piutang from penjualan where kode=" + k);
        EXPECT_EQ(piutang, QStringList{c.piutang});
        EXPECT_EQ(rows("select sum(jumlah) from tabel_angsuran where kode=" + k), piutang);
        EXPECT_EQ((saldo_p1() - saldo_awal).to_sql(), Money::parse_or_zero(c.piutang).to_sql());

        ASSERT_TRUE(pilih_baris(halaman, kode));
        click(control<FlatButton>("bhapus_", halaman));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return rows("select count(*) from penjualan where kode=" + k) == QStringList{"0"}; }, 60000))
            << messages.join(" / ").toStdString();
        EXPECT_EQ(kosong(kode), QStringList{});
        EXPECT_EQ(row_diff(awal, saldo(false)), QStringList{});
    }
}

// A payment taken on an instalment sale, before it was put on instalments or after,
// pays instalments: the schedule finances the sale, and the receivable is what the
// schedule bills less what was paid. The payment deleted from the payment list, the
// schedule, the receivable, the customer's balance and what Terima Piutang offers to
// pay on the invoice agree; saved again unchanged the sale keeps them, and deleted from
// its list it gives everything back.
TEST_F(SimpanUlangPenjualan, APaymentMadeOrDeletedAroundTheScheduleLeavesItAndTheDebtAgreeing) {
    start_as("MASTER");
    struct Kasus {
        const char *nama;
        const char *pelanggan;
        bool dibayar_dulu;  // paid while the sale was on a term of two weeks
    };
    const Kasus kasus[] = {{"dibayar sebelum dijadikan angsuran", "AB1", true},
                           {"dibayar sesudah dijadikan angsuran", "AB2", false}};
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(c.nama);
        pembayar_baru(c.pelanggan);
        const QStringList awal = saldo(false);
        // 29,000 on a term of two weeks; 10,000 paid; put on ANGSURAN at 10 % flat over 3
        // months: 725.01 of interest on the 29,000.
        const QString kode = jual_kredit(c.pelanggan, {"A02"});
        const QString k = sql_value(kode);
        QString bayar;
        if (c.dibayar_dulu) bayar = terima_piutang(kode, "10000");
        ASSERT_TRUE(simpan_lagi(kode, [&](KasirDriver &kd) {
            term(6);
            jadwal_bunga("10", "29,000")(*this, kd);
        })) << pesan_form.join(" / ").toStdString();
        if (!c.dibayar_dulu) bayar = terima_piutang(kode, "10000");
        ASSERT_FALSE(bayar.isEmpty());
        const auto sepakat = [&](const char *piutang, const char *sisa) {
            EXPECT_EQ(rows("select sum(jumlah) from tabel_angsuran where kode=" + k), QStringList{"29725.01"});
            EXPECT_EQ(rows("select concat_ws('|',piutang,lunas,bunga_angs_rp) from penjualan where kode=" + k),
                      QStringList{QString(piutang) + "|False|725.01"});
            EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode=" + sql_value(c.pelanggan)),
                      QStringList{piutang});
            EXPECT_EQ(sisa_terima_piutang(kode), sisa);
        };
        sepakat("19725.01", "19,725.01");
        delete_from("f_transaksi_piutang", bayar);
        ASSERT_EQ(rows("select count(*) from piutang where kode=" + sql_value(bayar)), QStringList{"0"});
        sepakat("29725.01", "29,725.01");

        const QStringList dihapus = saldo(false) + baris_penjualan(kode);
        ASSERT_TRUE(simpan_lagi(kode, [&](KasirDriver &kd) { jadwal_lagi_bunga("725.01")(*this, kd); }))
            << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(row_diff(dihapus, saldo(false) + baris_penjualan(kode)), QStringList{});

        delete_from("f_transaksi_penjualan_toko", kode);
        EXPECT_EQ(kosong(kode), QStringList{});
        EXPECT_EQ(row_diff(awal, saldo(false)), QStringList{});
    }
}

// An instalment sale reopened with a line added is scheduled again on its new amount on
// the terms it was stored with: its rate, months, method, period and divisor. A sale
// the program before this one stored at 10.125 % (kept as 10.13, no terms give back its
// interest) opens on the method and period nearest to it and asks for HITUNG.
TEST_F(SimpanUlangPenjualan, AReopenedInstalmentSaleWithALineAddedKeepsItsTerms) {
    start_as("MASTER");
    struct Kasus {
        const char *nama;
        const char *sql;       // what the program before this one left on the sale; empty: none
        const char *bunga;     // the rate it opens on
        bool hitung;           // HITUNG asked for before LANJUTKAN
        const char *jum_bunga; // the interest on 20,000, 3 months flat
    };
    const Kasus kasus[] = {
        {"bunga 10", "", "10", false, "500.01"},
        {"bunga 10.125 program lama",
         "update tabel_angsuran set jumlah=if(angsuranke=3,3417.72,3417.71) where kode=@;"
         "update penjualan set bunga_angs=10.13,bunga_angs_rp=253.14,piutang=piutang+3.15 where kode=@;"
         "update pelanggan set saldo_piutang=saldo_piutang+3.15 where kode='P1'",
         "10.13", true, "506.49"},
    };
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(c.nama);
        const QStringList awal = saldo(false);
        QString kode;
        ASSERT_TRUE(buka_halaman("f_transaksi_penjualan_toko"));
        di_form([&] { click(control<FlatButton>("btambah_", "f_transaksi_penjualan_toko")); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    pelanggan("P1");
                    term(6);
                    scan("A01");
                    jadwal_bunga("10")(*this, k);
                    ASSERT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                });
        const QString k = sql_value(kode);
        for (const QString &sql : QString(c.sql).split(';', Qt::SkipEmptyParts)) exec(QString(sql).replace("@", k));
        QStringList terbuka;
        bool diminta_hitung = false;
        ASSERT_TRUE(simpan_lagi(kode, [&](KasirDriver &) {
            scan("A01");
            auto *d = new DialogDriver<Tf_tambah_pinjaman>;
            d->isi = [&, d](Tf_tambah_pinjaman *p) {
                terbuka = {p->DBEdit12->text(), p->DBEdit13->text(), p->DBEdit14->text(),
                           p->DBComboBox3->currentText(), p->DBComboBox1->currentText(),
                           p->DBComboBox2->currentText()};
                diminta_hitung = !p->Button1->isEnabled();
                if (diminta_hitung) QTest::mouseClick(p->bok, Qt::LeftButton);
                EXPECT_EQ(p->ljumbunga->text(), c.jum_bunga);
                QTest::mouseClick(p->Button1, Qt::LeftButton);
                QTimer::singleShot(0, [d] { delete d; });
            };
        })) << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(terbuka, (QStringList{"20,000", c.bunga, "3", "Bunga Flat", "Bulanan", "PER TAHUN"}));
        EXPECT_EQ(diminta_hitung, c.hitung);
        const Money piutang = Money::from_int(20000) + Money::parse_or_zero(c.jum_bunga);
        EXPECT_EQ(rows("select piutang from penjualan where kode=" + k), QStringList{piutang.to_sql()});
        EXPECT_EQ(rows("select sum(jumlah) from tabel_angsuran where kode=" + k), QStringList{piutang.to_sql()});

        delete_from("f_transaksi_penjualan_toko", kode);
        EXPECT_EQ(kosong(kode), QStringList{});
        EXPECT_EQ(row_diff(awal, saldo(false)), QStringList{});
    }
}

namespace {

QString kurang_satu(const QString &stok) { return QString::number(stok.toDouble() - 1, 'f', 2); }

}  // namespace

// The answer of a sale's save is lost after its COMMIT: the network to the database
// server drops right then and stays down. The cashier is told the save cannot be told
// stored or not yet, and the sale stays on the form. Once the network is back, F8
// again tells the cashier the sale is stored and the form goes on to the next sale;
// or Esc tells him so before the form lets him leave, and he leaves the next sale; or the
// cashier presses F8 while the network is still down, then adds an item once it is
// back and presses F8: the stored sale is not this one, so it is neither printed nor cleared as
// stored, and the added item stays on the form; Esc then leaves it unsaved, the stored
// sale as it was. No F8 after the first opens the tender
// or the down payment dialog: what would be tendered is not what is stored.
// Every way the sale is stored once, with its line, the stock and the cash moved once.
TEST_F(SimpanUlangPenjualan, ASaleWhoseAnswerIsLostAfterItsCommitIsStoredOnceAndKeepsItsLines) {
    GateForProgram gate;
    ASSERT_TRUE(gate.lead_program());
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    ASSERT_TRUE(buka_halaman(halaman));
    enum class Lalu { f8_lagi, ditinggalkan, diubah };
    for (const Lalu lalu : {Lalu::f8_lagi, Lalu::ditinggalkan, Lalu::diubah}) {
        SCOPED_TRACE(lalu == Lalu::f8_lagi ? "F8 lagi" : lalu == Lalu::ditinggalkan ? "form ditinggalkan" : "diubah");
        const QString stok_a02 = rows("select toko from barang where kode='A02'").value(0);
        const QString stok = rows("select toko from barang where kode='A01'").value(0);
        const QMap<QString, Money> kas_awal = kas();
        QString kode;
        QStringList masuk_pertama;
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    scan("A01");
                    masuk_pertama = {f->ekode_kas->text() + " " +
                                     Money::parse_or_zero(QString(f->egrandtotal->text()).remove(',')).to_sql()};
                    tunai(k, "10000");
                    ASSERT_TRUE(gate.cut_answers_now(answer_lost("INSERT INTO penjualan (", true)));
                    // The form's message panel shows each "\\r" as a line break.
                    const QString belum = pesan_simpan_belum_diketahui("penjualan " + kode).replace('\r', '\n');
                    key(Qt::Key_F8);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return k.pesan.contains(belum); }, 60000))
                        << k.pesan.join(" / ").toStdString();
                    EXPECT_TRUE(k.pesan.filter("Penyimpanan Error").isEmpty()) << k.pesan.join(" / ").toStdString();
                    EXPECT_FALSE(f->simpan_berhasil);
                    EXPECT_EQ(f->ekode->text(), kode);
                    EXPECT_TRUE(f->jual.baris[1].ada_barang());
                    ASSERT_EQ(rows("select count(*) from penjualan where kode=" + sql_value(kode)), QStringList{"1"});
                    // The first F8 took the money once; no later F8 opens the tender again,
                    // nor (paid short) the down payment dialog.
                    ASSERT_EQ(k.tender_dibuka, 1);
                    const auto tanpa_bayar_lagi = [&] {
                        EXPECT_EQ(k.tender_dibuka, 1);
                        EXPECT_EQ(k.dp_dibuka, 0);
                    };

                    if (lalu == Lalu::diubah) {
                        // F8 again while the network is still down: the mark cannot be
                        // asked, so nothing is tendered.
                        const qsizetype sebelum = k.pesan.size();
                        f->Edit1->setFocus();
                        key(Qt::Key_F8);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return k.pesan.mid(sebelum).contains(belum); }, 60000))
                            << k.pesan.mid(sebelum).join(" / ").toStdString();
                        tanpa_bayar_lagi();
                        EXPECT_EQ(f->ekode->text(), kode);
                    }

                    // The network is back.
                    ASSERT_TRUE(gate.heal());
                    const QString sudah = "Penjualan " + kode +
                                          " sudah tersimpan pada penyimpanan sebelumnya\nTekan ENTER untuk "
                                          "melanjutkan transaksi";
                    if (lalu == Lalu::ditinggalkan) {
                        const qsizetype sebelum = k.pesan.size();
                        f->Edit1->setFocus();
                        key(Qt::Key_Escape);
                        ASSERT_TRUE(selesai(kode)) << k.pesan.mid(sebelum).join(" / ").toStdString();
                        EXPECT_EQ(k.pesan.mid(sebelum).value(0), sudah) << k.pesan.mid(sebelum).join(" / ").toStdString();
                        tanpa_bayar_lagi();
                        return;
                    }
                    if (lalu == Lalu::diubah) {
                        // An item added, paid short: no tender, no down payment.
                        scan("A02");
                        tunai(k, "1");
                        const qsizetype sebelum = k.pesan.size();
                        f->Edit1->setFocus();
                        key(Qt::Key_F8);
                        const QString beda =
                            QString("Penjualan " + kode + ": " + pesan_simpan_berbeda()).replace('\r', '\n');
                        ASSERT_TRUE(QTest::qWaitFor([&] { return k.pesan.mid(sebelum).contains(beda); }, 60000))
                            << k.pesan.mid(sebelum).join(" / ").toStdString();
                        for (const QString &p : k.pesan.mid(sebelum)) EXPECT_FALSE(p.contains("Cetak")) << p.toStdString();
                        tanpa_bayar_lagi();
                        EXPECT_FALSE(f->simpan_berhasil);
                        EXPECT_EQ(f->ekode->text(), kode);
                        EXPECT_TRUE(f->jual.baris[2].ada_barang());
                        // Esc leaves it, asked once, without saving: the stored version stays.
                        const qsizetype pergi = k.pesan.size();
                        f->Edit1->setFocus();
                        key(Qt::Key_Escape);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull() || !f->isVisible(); }, 60000))
                            << k.pesan.mid(pergi).join(" / ").toStdString();
                        EXPECT_EQ(k.pesan.mid(pergi),
                                  QStringList{"Penjualan " + kode +
                                              " sudah tersimpan pada penyimpanan sebelumnya\nKeluar tanpa menyimpan "
                                              "perubahan di sini??"});
                        tanpa_bayar_lagi();
                        return;
                    }
                    const qsizetype sebelum = k.pesan.size();
                    ASSERT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                    tanpa_bayar_lagi();
                    const QStringList setelah = k.pesan.mid(sebelum);
                    EXPECT_EQ(setelah.value(0), sudah) << setelah.join(" / ").toStdString();
                    for (const QString &p : setelah) {
                        EXPECT_FALSE(p.contains("Duplicate")) << p.toStdString();
                        EXPECT_FALSE(p.contains("Penyimpanan Error")) << p.toStdString();
                    }
                    EXPECT_NE(f->ekode->text(), kode);
                    EXPECT_FALSE(f->ekode->text().isEmpty());
                    EXPECT_FALSE(f->jual.baris[1].ada_barang());
                });
        EXPECT_EQ(rows("select count(*) from penjualan where kode=" + sql_value(kode)), QStringList{"1"});
        EXPECT_EQ(rows("select concat_ws('|',kode_barang,qty) from itempenjualan where kode=" + sql_value(kode)),
                  QStringList{"A01|1.00"});
        EXPECT_EQ(rows("select toko from barang where kode='A01'"), QStringList{kurang_satu(stok)});
        EXPECT_EQ(rows("select toko from barang where kode='A02'"), QStringList{stok_a02});
        EXPECT_EQ(masuk_kas(kas_awal, kas()), masuk_pertama);
    }
}

// A sale reopened from its list and changed, its save's answer lost after the COMMIT;
// changed again once the network is back, F8 says the stored version is the earlier
// one. Esc asks once and leaves the form without saving: the reopened version stays
// stored as it was, its stock moved once.
TEST_F(SimpanUlangPenjualan, AReopenedSaleStoredInAnEarlierVersionIsLeftWithEscAsStored) {
    GateForProgram gate;
    ASSERT_TRUE(gate.lead_program());
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    ASSERT_TRUE(buka_halaman(halaman));
    QString kode;
    di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
            [&](KasirDriver &k) {
                kode = f->ekode->text();
                scan("A01");
                tunai(k, "100000");
                EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
            });
    const QString stok_a01 = rows("select toko from barang where kode='A01'").value(0);
    const QString stok_a02 = rows("select toko from barang where kode='A02'").value(0);
    muat_ulang(halaman);
    ASSERT_TRUE(pilih_baris(halaman, kode));
    di_form([&] { click(control<FlatButton>("bedit_", halaman)); },
            [&](KasirDriver &k) {
                ASSERT_EQ(f->ekode->text(), kode);
                scan("A02");
                tunai(k, "100000");
                ASSERT_TRUE(gate.cut_answers_now(answer_lost("INSERT INTO penjualan (", true)));
                const QString belum = pesan_simpan_belum_diketahui("penjualan " + kode).replace('\r', '\n');
                key(Qt::Key_F8);
                ASSERT_TRUE(QTest::qWaitFor([&] { return k.pesan.contains(belum); }, 60000))
                    << k.pesan.join(" / ").toStdString();
                ASSERT_TRUE(gate.heal());
                scan("A02");
                qsizetype sebelum = k.pesan.size();
                f->Edit1->setFocus();
                key(Qt::Key_F8);
                const QString beda = QString("Penjualan " + kode + ": " + pesan_simpan_berbeda()).replace('\r', '\n');
                ASSERT_TRUE(QTest::qWaitFor([&] { return k.pesan.mid(sebelum).contains(beda); }, 60000))
                    << k.pesan.mid(sebelum).join(" / ").toStdString();
                sebelum = k.pesan.size();
                f->Edit1->setFocus();
                key(Qt::Key_Escape);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull() || !f->isVisible(); }, 60000))
                    << k.pesan.mid(sebelum).join(" / ").toStdString();
                EXPECT_EQ(k.pesan.mid(sebelum),
                          QStringList{"Penjualan " + kode +
                                      " sudah tersimpan pada penyimpanan sebelumnya\nKeluar tanpa menyimpan "
                                      "perubahan di sini??"});
            });
    EXPECT_EQ(rows("select concat_ws('|',kode_barang,qty) from itempenjualan where kode=" + sql_value(kode) +
                   " order by kode_barang"),
              (QStringList{"A01|1.00", "A02|1.00"}));
    EXPECT_EQ(rows("select toko from barang where kode='A01'"), QStringList{stok_a01});
    EXPECT_EQ(rows("select toko from barang where kode='A02'"), QStringList{kurang_satu(stok_a02)});
}

// The network drops before the sale's COMMIT: nothing of it is stored and the cashier
// is told so; F8 once the network is back stores it once.
TEST_F(SimpanUlangPenjualan, ASaleLostBeforeItsCommitIsStoredOnceByTheNextF8) {
    GateForProgram gate;
    ASSERT_TRUE(gate.lead_program());
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    ASSERT_TRUE(buka_halaman(halaman));
    const QString stok = rows("select toko from barang where kode='A01'").value(0);
    QString kode;
    di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
            [&](KasirDriver &k) {
                kode = f->ekode->text();
                scan("A01");
                tunai(k, "10000");
                ASSERT_TRUE(gate.cut_answers_now(answer_lost("INSERT INTO penjualan (", false)));
                key(Qt::Key_F8);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !k.pesan.filter("Penyimpanan Error").isEmpty(); }, 60000))
                    << k.pesan.join(" / ").toStdString();
                EXPECT_EQ(k.pesan.filter("Penyimpanan Error").value(0),
                          "Penyimpanan Error\nServer database tidak dapat dihubungi");
                EXPECT_EQ(rows("select count(*) from penjualan where kode=" + sql_value(kode)), QStringList{"0"});
                EXPECT_EQ(f->ekode->text(), kode);
                ASSERT_TRUE(gate.heal());
                ASSERT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
            });
    EXPECT_EQ(rows("select count(*) from penjualan where kode=" + sql_value(kode)), QStringList{"1"});
    EXPECT_EQ(rows("select concat_ws('|',kode_barang,qty) from itempenjualan where kode=" + sql_value(kode)),
              QStringList{"A01|1.00"});
    EXPECT_EQ(rows("select toko from barang where kode='A01'"), QStringList{kurang_satu(stok)});
}

// A sale whose save's answer was lost, and the cashier means to leave the till: its
// line still there, or the line deleted first. Lost after its commit, the till asks the
// save's mark before it lets him go: the sale is stored, he is told so and the till
// stays. Lost before it, he was told it is not stored and Esc lets him go. Wherever the
// till let him leave, he rings the same sale up again on a new form. Every row the sale
// wrote, the stock, the cash and what the customer owes are those of one save.
TEST_F(SimpanUlangPenjualan, ASaleWhoseAnswerIsLostIsSettledBeforeTheTillIsLeftAndStoredOnce) {
    GateForProgram gate;
    ASSERT_TRUE(gate.lead_program());
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    ASSERT_TRUE(buka_halaman(halaman));
    // Soap to the customer, 3,000 of its 10,000 taken at the tender: the rest he owes.
    const auto rung_up = [&](KasirDriver &k) {
        pelanggan("P1");
        scan("A01");
        k.bayar = "3000";
    };
    QStringList ada;  // the rows under the sale's code before it is saved
    QString kode;
    const auto awal_sekali = neraca();
    di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
            [&](KasirDriver &k) {
                kode = f->ekode->text();
                ada = tersimpan(kode);
                rung_up(k);
                ASSERT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
            });
    // The same sale saved once: what each case is held to.
    const QStringList baris_sekali = baris_baru(ada, tersimpan(kode));
    const QStringList gerak_sekali = masuk_kas(awal_sekali, neraca());
    ASSERT_TRUE(gerak_sekali.contains("piutang P1 7000")) << gerak_sekali.join(" / ").toStdString();

    const auto as_shown = [](QString s) { return s.replace('\r', '\n'); };
    const struct {
        const char *nama;
        bool setelah_commit;
        bool hapus_baris;
        bool ditinggalkan;  // whether Esc lets the cashier leave
    } kasus[] = {
        {"lost after its commit, Esc with the line there", true, false, false},
        {"lost after its commit, the line deleted, then Esc", true, true, false},
        {"lost before it, the line deleted, then Esc", false, true, true},
    };
    for (const auto &c : kasus) {
        SCOPED_TRACE(c.nama);
        const auto awal = neraca();
        const int jumlah_awal = rows("select count(*) from penjualan").value(0).toInt();
        bool ditinggalkan = false;
        QStringList kata_esc;
        QString kata_pertama;  // what Esc says first
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    ada = tersimpan(kode);
                    rung_up(k);
                    ASSERT_TRUE(gate.cut_answers_now(answer_lost("INSERT INTO penjualan (", c.setelah_commit)));
                    key(Qt::Key_F8);
                    const QString putus = c.setelah_commit
                                              ? as_shown(pesan_simpan_belum_diketahui("penjualan " + kode))
                                              : QString("Penyimpanan Error\nServer database tidak dapat dihubungi");
                    ASSERT_TRUE(QTest::qWaitFor([&] { return k.pesan.contains(putus); }, 60000))
                        << k.pesan.join(" / ").toStdString();
                    ASSERT_EQ(rows("select count(*) from penjualan where kode=" + sql_value(kode)),
                              QStringList{c.setelah_commit ? "1" : "0"});
                    ASSERT_TRUE(gate.heal());
                    if (c.hapus_baris) {
                        // Once the message is answered and the form is back at its empty line,
                        // as a person sees it.
                        ASSERT_TRUE(QTest::qWaitFor(
                            [&] {
                                return !f->VDialog1->shown() && !request_pending() && f->isEnabled() &&
                                       !f->timerenable->isActive() && f->baris_sekarang() == 2;
                            },
                            60000));
                        const QModelIndex i = f->s1->model()->index(1, k_qty);
                        const QRect r = f->s1->visualRect(i);
                        click_as_seen(f->s1->viewport(), QPoint(r.left() + 3, r.center().y()));
                        ASSERT_TRUE(QTest::qWaitFor([&] { return f->baris_sekarang() == 1; }, 60000));
                        key(Qt::Key_Backspace);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return !f->jual.baris[1].ada_barang(); }, 60000));
                    }
                    const qsizetype sebelum = k.pesan.size();
                    f->Edit1->setFocus();
                    key(Qt::Key_Escape);
                    // Stored: the words of a stored sale, of the one on the form or of the
                    // one it held before the line went.
                    const QString disimpan =
                        c.hapus_baris ? as_shown("Penjualan " + kode + ": " + pesan_simpan_berbeda())
                                      : "Penjualan " + kode +
                                            " sudah tersimpan pada penyimpanan sebelumnya\nTekan ENTER untuk "
                                            "melanjutkan transaksi";
                    kata_pertama = c.setelah_commit ? disimpan : QString("KELUAR DARI FORM INI");
                    EXPECT_TRUE(QTest::qWaitFor(
                        [&] { return f.isNull() || !f->isVisible() || k.pesan.mid(sebelum).contains(disimpan); },
                        60000))
                        << k.pesan.mid(sebelum).join(" / ").toStdString();
                    kata_esc = k.pesan.mid(sebelum);
                    ditinggalkan = f.isNull() || !f->isVisible();
                    // No money is taken again for a sale already stored.
                    EXPECT_EQ(k.tender_dibuka, 1);
                    EXPECT_EQ(k.dp_dibuka, 1);
                });
        EXPECT_EQ(kata_esc.value(0), kata_pertama) << kata_esc.join(" / ").toStdString();
        EXPECT_EQ(ditinggalkan, c.ditinggalkan) << kata_esc.join(" / ").toStdString();
        if (ditinggalkan) {
            // Left the till with the sale not stored as far as he knows: he rings it up again.
            di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                    [&](KasirDriver &k) {
                        if (!c.setelah_commit) {
                            kode = f->ekode->text();
                            ada = tersimpan(kode);
                        }
                        rung_up(k);
                        EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                    });
        }
        EXPECT_EQ(rows("select count(*) from penjualan").value(0).toInt(), jumlah_awal + 1);
        EXPECT_EQ(row_diff(baris_sekali, baris_baru(ada, tersimpan(kode))), QStringList{});
        EXPECT_EQ(masuk_kas(awal, neraca()), gerak_sekali);
    }
}

// A leasing sale takes its goods from the shop at its save, on every list a sale is
// made from: saved again from the list through LEASING it moves them once, and the
// list's Hapus gives back exactly what it took.
TEST_F(SimpanUlangPenjualan, ALeasingSaleTakesItsGoodsOnceAndEveryListsDeleteGivesThemBack) {
    start_as("MASTER");
    const auto toko = [] { return rows("select toko from barang where kode='A01'").value(0); };
    int halaman_dicoba = 0;
    for (const PageEntry &p : page_registry()) {
        const QString jenis = sales_kind(p.page_id);
        // A canvas trip's list opens no sales form: its goods leave the van, not the shop.
        if (jenis.isEmpty() || jenis == "PENJUALAN CANVAS") continue;
        ++halaman_dicoba;
        const QString halaman = p.page_id;
        SCOPED_TRACE(halaman.toStdString());
        ASSERT_TRUE(buka_halaman(halaman));
        const QString sebelum = toko();
        const Money stok_awal = Money::parse_or_zero(sebelum);
        QString kode;
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    pelanggan(jenis == "PENJUALAN CABANG" ? "CB1" : "P1");
                    scan("A01");
                    qty(1, "3");
                    EXPECT_TRUE(simpan_leasing(k)) << k.pesan.join(" / ").toStdString();
                });
        ASSERT_EQ(rows("select concat_ws('|',visa,qty,qty_terima) from penjualan p join itempenjualan i on "
                       "i.kode=p.kode where p.kode=" + sql_value(kode)),
                  QStringList{"LEASING-1|3.00|3.00"})
            << pesan_form.join(" / ").toStdString();
        EXPECT_EQ(Money::parse_or_zero(toko()), stok_awal - Money::from_int(3));

        ASSERT_TRUE(pilih_baris(halaman, kode));
        di_form([&] { click(control<FlatButton>("bedit_", halaman)); },
                [&](KasirDriver &k) {
                    EXPECT_EQ(f->ekode->text(), kode);
                    EXPECT_TRUE(simpan_leasing(k)) << k.pesan.join(" / ").toStdString();
                });
        EXPECT_EQ(Money::parse_or_zero(toko()), stok_awal - Money::from_int(3));
        EXPECT_EQ(rows("select qty_terima from itempenjualan where kode=" + sql_value(kode)), QStringList{"3.00"});

        delete_from(halaman, kode);
        EXPECT_EQ(rows("select count(*) from penjualan where kode=" + sql_value(kode)), QStringList{"0"})
            << messages.join(" / ").toStdString();
        EXPECT_EQ(toko(), sebelum);
    }
    EXPECT_EQ(halaman_dicoba, 4);

    // A leasing sale an earlier version stored as an order never delivered took nothing:
    // saved again through LEASING it takes its goods, once, and its delete gives them back.
    const QString halaman = "f_transaksi_penjualan_toko";
    const QString sebelum = toko();
    const QString kode = "LSG-LAMA";
    {
        HeaderPenjualan h = header_tunai(kode);
        h.pelanggan = "P1";
        h.visa = "LEASING-1";
        h.simpan_dengan_f8 = false;
        Penjualan p = penjualan_satu_baris("A01", "SABUN MANDI", "10,000", "6000");
        ASSERT_TRUE(run_command(teks_request(batch_penjualan(h, p, hitung_total(p), {}).perintah)));
    }
    ASSERT_EQ(toko(), sebelum);
    ASSERT_TRUE(buka_halaman(halaman));
    muat_ulang(halaman);
    for (int kali = 0; kali < 2; ++kali) {
        ASSERT_TRUE(pilih_baris(halaman, kode));
        di_form([&] { click(control<FlatButton>("bedit_", halaman)); },
                [&](KasirDriver &k) { EXPECT_TRUE(simpan_leasing(k)) << k.pesan.join(" / ").toStdString(); });
        EXPECT_EQ(Money::parse_or_zero(toko()), Money::parse_or_zero(sebelum) - Money::from_int(1)) << kali;
        EXPECT_EQ(rows("select qty_terima from itempenjualan where kode=" + sql_value(kode)), QStringList{"1.00"});
    }
    delete_from(halaman, kode);
    EXPECT_EQ(rows("select count(*) from penjualan where kode=" + sql_value(kode)), QStringList{"0"})
        << messages.join(" / ").toStdString();
    EXPECT_EQ(toko(), sebelum);
}

// A leasing sale (the LEASING button) whose save's answer is lost after its COMMIT,
// before it, or comes late, and the cashier goes on: LEASING again on the same form,
// an item added and LEASING, or the form left (and, told not stored, the sale rung up
// again on a new one). The sale, its lines, its leasing row, the stock, the cash and
// what the customer owes are those of one save of what is stored, measured against a
// leasing sale saved once; the cashier's words are read from the form, and the leasing
// dialog never takes a down payment again for a sale already stored. A stored sale's
// form is not left before Esc has told the cashier it is stored.
TEST_F(SimpanUlangPenjualan, ALeasingSaleWhoseAnswerIsLostOrLateIsStoredOnceAsOneSave) {
    using namespace kasus_terputus;
    GateForProgram gate;
    ASSERT_TRUE(gate.lead_program());
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    ASSERT_TRUE(buka_halaman(halaman));
    const auto rung_up = [&](bool dengan_a02) {
        pelanggan("P1");
        scan("A01");
        if (dengan_a02) scan("A02");
    };
    // One leasing sale saved once, of A01 and of A01 and A02: what each case is held to.
    std::map<bool, SekaliSimpan> sekali;
    for (const bool dengan_a02 : {false, true})
        sekali[dengan_a02] =
            leasing_sekali([&] { click(control<FlatButton>("btambah_", halaman)); }, [&] { rung_up(dengan_a02); });
    QStringList ada;  // the rows under the sale's code before it is saved

    for (const Kasus &c : kSemua) {
        SCOPED_TRACE(nama(c));
        const bool setelah = c.putus == Putus::setelah_commit;
        const auto awal = neraca();
        const QString jumlah_awal = rows("select count(*) from penjualan").value(0);
        QString kode;
        bool dengan_a02 = false;  // what is stored
        dialog_leasing_dibuka = 0;
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    ada = tersimpan(kode);
                    rung_up(false);
                    if (c.putus == Putus::terlambat) {
                        // The commit's answer comes late: waited for and told as a save.
                        ASSERT_TRUE(gate.delay_answer_now(answer_lost("INSERT INTO penjualan (", true), 2500));
                        QElapsedTimer waktu;
                        waktu.start();
                        const bool disimpan = simpan_leasing(k);
                        EXPECT_GE(waktu.elapsed(), 2500) << "the answer came late";
                        ASSERT_TRUE(gate.heal());
                        EXPECT_TRUE(disimpan) << k.pesan.join(" / ").toStdString();
                        EXPECT_EQ(dialog_leasing_dibuka, 1);
                        return;
                    }
                    ASSERT_TRUE(gate.cut_answers_now(answer_lost("INSERT INTO penjualan (", setelah)));
                    EXPECT_FALSE(simpan_leasing(k));
                    // Lost after the commit it cannot be told stored or not while the network
                    // is down; lost before it, the commit was never sent.
                    const QString kata = setelah
                                             ? pesan_simpan_belum_diketahui("penjualan " + kode).replace('\r', '\n')
                                             : QString("Penyimpanan Error\nServer database tidak dapat dihubungi");
                    EXPECT_TRUE(QTest::qWaitFor([&] { return k.pesan.contains(kata); }, 60000))
                        << k.pesan.join(" / ").toStdString();
                    EXPECT_EQ(rows("select count(*) from penjualan where kode=" + sql_value(kode)),
                              QStringList{setelah ? "1" : "0"});
                    EXPECT_EQ(f->ekode->text(), kode);
                    EXPECT_TRUE(f->jual.baris[1].ada_barang());
                    ASSERT_EQ(dialog_leasing_dibuka, 1);
                    ASSERT_TRUE(gate.heal());
                    if (c.lalu == Lalu::form_baru && setelah) {
                        // Esc tells the cashier the sale is stored before the form lets him
                        // go: the form goes on to the next sale, and he enters none again.
                        const qsizetype sebelum = k.pesan.size();
                        f->Edit1->setFocus();
                        key(Qt::Key_Escape);
                        ASSERT_TRUE(selesai(kode)) << k.pesan.mid(sebelum).join(" / ").toStdString();
                        EXPECT_EQ(k.pesan.mid(sebelum).value(0),
                                  "Penjualan " + kode +
                                      " sudah tersimpan pada penyimpanan sebelumnya\nTekan ENTER untuk "
                                      "melanjutkan transaksi")
                            << k.pesan.mid(sebelum).join(" / ").toStdString();
                        EXPECT_EQ(dialog_leasing_dibuka, 1);
                    }
                    if (c.lalu == Lalu::form_baru) return;

                    if (c.lalu == Lalu::diubah) scan("A02");
                    const qsizetype sebelum = k.pesan.size();
                    const bool disimpan = simpan_leasing(k);
                    const QStringList lalu = k.pesan.mid(sebelum);
                    if (!setelah) {
                        // Nothing was stored: this is its first save, of what the form holds.
                        EXPECT_TRUE(disimpan) << lalu.join(" / ").toStdString();
                        EXPECT_EQ(dialog_leasing_dibuka, 2);
                        dengan_a02 = c.lalu == Lalu::diubah;
                        return;
                    }
                    // Stored already: no down payment is taken again.
                    EXPECT_EQ(dialog_leasing_dibuka, 1);
                    if (c.lalu == Lalu::sama) {
                        EXPECT_TRUE(disimpan) << lalu.join(" / ").toStdString();
                        EXPECT_EQ(lalu.value(0), "Penjualan " + kode +
                                                     " sudah tersimpan pada penyimpanan sebelumnya\nTekan ENTER untuk "
                                                     "melanjutkan transaksi")
                            << lalu.join(" / ").toStdString();
                        return;
                    }
                    // The stored sale is not the one on the form: neither printed nor cleared as
                    // stored, and the added item stays.
                    EXPECT_FALSE(disimpan);
                    EXPECT_EQ(lalu, QStringList{QString("Penjualan " + kode + ": " + pesan_simpan_berbeda())
                                                    .replace('\r', '\n')});
                    EXPECT_EQ(f->ekode->text(), kode);
                    EXPECT_TRUE(f->jual.baris[2].ada_barang());
                });
        if (c.lalu == Lalu::form_baru && !setelah) {
            // Told it is not stored, the cashier rings it up again.
            di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                    [&](KasirDriver &k) {
                        kode = f->ekode->text();
                        ada = tersimpan(kode);
                        rung_up(false);
                        EXPECT_TRUE(simpan_leasing(k)) << k.pesan.join(" / ").toStdString();
                    });
        }
        seperti_sekali(sekali[dengan_a02], ada, kode, awal, jumlah_awal.toInt());
    }
}

// A cash sale whose save's answer comes late, or is lost before its COMMIT and then
// changed (an item added) or left and rung up again on a new form. Late, the till waits
// for it and goes on as after a save; lost before the commit, nothing is stored and the
// next save stores what the form then holds. The sale, its lines, the stock and the
// cash are those of one save, measured against the same sale saved once, and one
// receipt is printed.
TEST_F(SimpanUlangPenjualan, ASaleLostBeforeItsCommitOrAnsweredLateIsStoredAndPrintedOnceAsTheFormHoldsIt) {
    using namespace kasus_terputus;
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
    GateForProgram gate;
    ASSERT_TRUE(gate.lead_program());
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    ASSERT_TRUE(buka_halaman(halaman));
    const auto rung_up = [&](KasirDriver &k, bool dengan_a02) {
        scan("A01");
        if (dengan_a02) scan("A02");
        tunai(k, "50000");
    };
    // The receipts printed until the printer has been quiet a while.
    const auto dicetak = [&](int sejak) {
        int n = cups.jobs_received();
        while (QTest::qWaitFor([&] { return cups.jobs_received() != n; }, 1500)) n = cups.jobs_received();
        return n - sejak;
    };
    // The same sale saved once, of A01 and of A01 and A02: what each case is held to.
    struct SekaliSimpan {
        QStringList baris, gerak;
    };
    std::map<bool, SekaliSimpan> sekali;
    QStringList ada;  // the rows under the sale's code before it is saved
    for (const bool dengan_a02 : {false, true}) {
        const auto awal = neraca();
        const int job_awal = cups.jobs_received();
        QString kode;
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    ada = tersimpan(kode);
                    rung_up(k, dengan_a02);
                    ASSERT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                });
        ASSERT_EQ(dicetak(job_awal), 1);
        sekali[dengan_a02] = {baris_baru(ada, tersimpan(kode)), masuk_kas(awal, neraca())};
    }

    const Kasus kasus[] = {{Putus::terlambat, Lalu::sama},
                           {Putus::sebelum_commit, Lalu::diubah},
                           {Putus::sebelum_commit, Lalu::form_baru}};
    for (const Kasus &c : kasus) {
        SCOPED_TRACE(nama(c));
        const auto awal = neraca();
        const int job_awal = cups.jobs_received();
        const int jumlah_awal = rows("select count(*) from penjualan").value(0).toInt();
        QString kode;
        bool dengan_a02 = false;  // what is stored
        di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                [&](KasirDriver &k) {
                    kode = f->ekode->text();
                    ada = tersimpan(kode);
                    rung_up(k, false);
                    if (c.putus == Putus::terlambat) {
                        // The commit's answer comes late: waited for, told and printed as a save.
                        ASSERT_TRUE(gate.delay_answer_now(answer_lost("INSERT INTO penjualan (", true), 2500));
                        QElapsedTimer waktu;
                        waktu.start();
                        EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                        EXPECT_GE(waktu.elapsed(), 2500) << "the answer came late";
                        ASSERT_TRUE(gate.heal());
                        for (const QString &p : k.pesan) {
                            EXPECT_FALSE(p.contains("Penyimpanan Error")) << p.toStdString();
                            EXPECT_FALSE(p.contains("terputus")) << p.toStdString();
                        }
                        EXPECT_EQ(k.tender_dibuka, 1);
                        return;
                    }
                    ASSERT_TRUE(gate.cut_answers_now(answer_lost("INSERT INTO penjualan (", false)));
                    key(Qt::Key_F8);
                    ASSERT_TRUE(QTest::qWaitFor(
                        [&] { return k.pesan.contains("Penyimpanan Error\nServer database tidak dapat dihubungi"); },
                        60000))
                        << k.pesan.join(" / ").toStdString();
                    EXPECT_EQ(rows("select count(*) from penjualan where kode=" + sql_value(kode)), QStringList{"0"});
                    EXPECT_EQ(f->ekode->text(), kode);
                    ASSERT_TRUE(gate.heal());
                    if (c.lalu == Lalu::form_baru) return;
                    // An item added: the tender takes the new total, the save stores it.
                    scan("A02");
                    tunai(k, "50000");
                    EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                    EXPECT_EQ(k.tender_dibuka, 2);
                    dengan_a02 = true;
                });
        if (c.lalu == Lalu::form_baru) {
            // Told it is not stored, the cashier rings it up again.
            di_form([&] { click(control<FlatButton>("btambah_", halaman)); },
                    [&](KasirDriver &k) {
                        kode = f->ekode->text();
                        ada = tersimpan(kode);
                        rung_up(k, false);
                        EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                    });
        }
        EXPECT_EQ(rows("select count(*) from penjualan").value(0).toInt(), jumlah_awal + 1);
        EXPECT_EQ(row_diff(sekali[dengan_a02].baris, baris_baru(ada, tersimpan(kode))), QStringList{});
        EXPECT_EQ(masuk_kas(awal, neraca()), sekali[dengan_a02].gerak);
        EXPECT_EQ(dicetak(job_awal), 1);
    }
}
