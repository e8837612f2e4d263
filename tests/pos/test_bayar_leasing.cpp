// A sale financed by a leasing company, from the sales form's leasing command: the
// leasing dialog and its company list, and what the save stores. An earlier leasing
// payment of the sale is taken back inside the save's request, so a save that
// fails keeps it.
#include "dialog_driver.h"
#include "kasir_driver.h"
#include "sale_fixture.h"

#include "data/schema_upgrade.h"
#include "pos/u_bayar_leasing_1.h"
#include "pos/u_leasing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

namespace {

using LeasingDriver = DialogDriver<Tf_bayar_leasing_1>;
using DaftarLeasingDriver = DialogDriver<Tf_leasing>;

// A cell typed into as the user does: double click, the text, Enter.
void isi_sel(QTableWidget *g, int row, int col, const QString &text) {
    const QRect r = g->visualItemRect(g->item(row, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, g);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

void ganti(QLineEdit *e, const QString &text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

class BayarLeasing : public SaleFixture {
protected:
    static void SetUpTestSuite() {
        SaleFixture::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        ASSERT_TRUE(db().exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,kode_barcode,diskon_toko,"
                              "hpp,jenis) values ('M01','SEPEDA MOTOR','UNIT',1,1200000,5,0,'899000777','0',900000,"
                              "'BARANG')"));
        ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,rayon) values "
                              "('P01','BU SITI','JL MAWAR 1',NULL),('L01','ADIRA FINANCE','JL RAYA 9','l_e_a')"));
        ASSERT_TRUE(db().exec("insert into kas (kode,nama,saldo) values ('KL','KAS LEASING',0)"));
    }
    void SetUp() override {
        SaleFixture::SetUp();
        ASSERT_TRUE(db().exec("update kas set saldo=0"));
        SaleFixture::buka();
        f->cprint_after_save->setChecked(false);
        kode = f->ekode->text();
        f->eno_member->setFocus();
        QTest::keyClicks(f->eno_member, "P01");
        QTest::keyClick(f->eno_member, Qt::Key_Return);
        ASSERT_EQ(f->enama->text(), "BU SITI");
    }
    void leasing() { QTest::mouseClick(f->bbayar_leasing, Qt::LeftButton); }
    QString k() const { return "'" + kode + "'"; }
    QString kode;
};

}  // namespace

TEST_F(BayarLeasing, ALeasingSaleIsStoredPendingWithItsPaymentAndANewCompanyFromTheList) {
    scan("M01");
    DaftarLeasingDriver daftar;
    QStringList terdaftar;
    daftar.isi = [&](Tf_leasing *d) {
        for (int r = 0; r < d->DBGrid1->rowCount(); ++r) terdaftar << d->DBGrid1->item(r, 0)->text();
        QTest::mouseClick(d->Button1, Qt::LeftButton);  // Tambah
        EXPECT_EQ(d->Button1->text(), "Batal");
        EXPECT_FALSE(d->Button3->isEnabled());
        const int r = d->DBGrid1->rowCount() - 1;
        isi_sel(d->DBGrid1, r, 0, "L02");
        isi_sel(d->DBGrid1, r, 1, "MANDIRI FIN");
        QTest::mouseClick(d->Button2, Qt::LeftButton);  // Simpan
        EXPECT_EQ(d->Button1->text(), "Tambah");
        QTest::mouseClick(d->Button3, Qt::LeftButton);  // PILIH
    };
    LeasingDriver dialog;
    QString total_awal, belanja;
    dialog.isi = [&](Tf_bayar_leasing_1 *d) {
        total_awal = d->Edit5->text();
        belanja = d->Edit6->text();
        QTest::mouseClick(d->Button3, Qt::LeftButton);  // "[....]", worked by the list's driver
        ganti(d->Edit3, "1,000,000");
        ganti(d->Edit4, "250000");
        d->ComboBox1->setFocus();
        QTest::keyClicks(d->ComboBox1, "KL");
        ganti(d->Edit7, "BUDI");
        ganti(d->Edit8, "0812");
        EXPECT_EQ(d->Edit5->text(), "1,250,000");
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    };
    KasirDriver kasir(&f);
    leasing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join(" / ").toStdString();
    EXPECT_EQ(daftar.dibuka, 1);
    EXPECT_EQ(terdaftar, QStringList{"L01"});
    EXPECT_EQ(total_awal, "");  // empty down payment and fee: nothing
    EXPECT_EQ(belanja, "1,200,000");
    EXPECT_EQ(kasir.tender_dibuka, 0);

    EXPECT_EQ(one("select concat_ws('|',nama,rayon) from pelanggan where kode='L02'"), "MANDIRI FIN|l_e_a");
    EXPECT_EQ(one("select concat_ws('|',tanggal=curdate(),kodepelanggan,namapelanggan,jumlahhutang,admleasing,panjar,"
                  "kodeleasing,namaleasing,status,kode_kas,petugas_survei,no_hp_petugas_survei,jumlahbelanja) from "
                  "bayarleasing where kode=" + k()),
              "1|P01|BU SITI|1200000.00|250000.00|1000000.00|L02|MANDIRI FIN|MENUNGGU|KL|BUDI|0812|1200000.00");
    EXPECT_EQ(one("select concat_ws('|',visa,keterangan,kode_kas,jumlah) from penjualan where kode=" + k()),
              "LEASING-1|Masih dalam proses leasing {PENDING}||1200000.00");
    EXPECT_EQ(one("select concat_ws('|',kode_piutang,jumlah_piutang,jumlah) from itempiutang where kode='DPA" + kode +
                  "'"),
              kode + "|1200000.00|1250000.00");
    EXPECT_EQ(one("select concat_ws('|',pelanggan,jumlah,kode_kas) from piutang where kode='DPA" + kode + "'"),
              "P01|1250000.00|KL__");
    EXPECT_EQ(one("select saldo from kas where kode='KL'"), "1250000.00");
    // The goods leave with the sale, booked with their cost, as a cash sale's.
    EXPECT_EQ(one("select qty_terima from itempenjualan where kode=" + k()), "1.00");
    EXPECT_EQ(one("select toko from barang where kode='M01'"), "4.00");
    EXPECT_EQ(one("select concat_ws('|',kode_barang,penjualan,hpp) from labarugi where kode=" + k()),
              "M01|1200000.00|900000.00");
}

// A leasing sale is checked for stock as a cash sale is: what the till's stock cannot
// give is refused before the leasing dialog opens, and what another till took meanwhile
// is refused by the save itself; nothing is stored either way and the sale stays.
TEST_F(BayarLeasing, ALeasingSaleIsRefusedPastStock) {
    const struct {
        const char *nama;
        const char *qty;
        const char *stok_lain;  // the stock another till leaves once the line is entered
        const char *pesan;
        int dialog;
    } cases[] = {
        {"the till's check", "6", "5", "STOK SEPEDA MOTOR TIDAK MENCUKUPI PERMINTAAN", 0},
        {"the save's check", "2", "1", "STOK SEPEDA MOTOR DI TOKO TIDAK MENCUKUPI PERMINTAAN", 1},
    };
    scan("M01");  // five in the shop
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nama);
        f->pilih_sel(1, k_qty);
        f->Edit1->setFocus();
        f->Edit1->selectAll();
        QTest::keyClicks(f->Edit1, c.qty);
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        ASSERT_EQ(sel(1, k_qty), c.qty);
        ASSERT_TRUE(db().exec(QString("update barang set toko=%1 where kode='M01'").arg(c.stok_lain)));
        LeasingDriver dialog;
        dialog.isi = [&](Tf_bayar_leasing_1 *d) {
            QTest::mouseClick(d->Button3, Qt::LeftButton);
            ganti(d->Edit3, "100000");
            d->ComboBox1->setFocus();
            QTest::keyClicks(d->ComboBox1, "KL");
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        };
        DaftarLeasingDriver daftar;
        daftar.isi = [](Tf_leasing *d) { QTest::mouseClick(d->Button3, Qt::LeftButton); };  // PILIH
        KasirDriver kasir(&f);
        f->simpan_berhasil = false;
        leasing();
        ASSERT_TRUE(QTest::qWaitFor([&] { return kasir.pesan.contains(c.pesan) || f->simpan_berhasil; }, 60000))
            << kasir.pesan.join(" / ").toStdString();
        EXPECT_FALSE(f->simpan_berhasil);
        EXPECT_EQ(dialog.dibuka, c.dialog);
        for (const char *tabel : {"penjualan", "itempenjualan", "bayarleasing", "labarugi"})
            EXPECT_EQ(one(QString("select count(*) from %1 where kode=").arg(tabel) + k()), "0") << tabel;
        EXPECT_EQ(one("select saldo from kas where kode='KL'"), "0.00");
        EXPECT_EQ(one("select toko from barang where kode='M01'"), QString(c.stok_lain) + ".00");
        EXPECT_EQ(sel(1, k_nama), "SEPEDA MOTOR");
    }
    ASSERT_TRUE(db().exec("update barang set toko=5 where kode='M01'"));
}

TEST_F(BayarLeasing, ASaveThatFailsKeepsTheEarlierLeasingPaymentAndItsCash) {
    scan("M01");
    ASSERT_TRUE(db().exec("insert into bayarleasing (kode,tanggal,kodeleasing,namaleasing,panjar,admleasing,kode_kas,"
                          "petugas_survei,no_hp_petugas_survei) values (" + k() + ",'2026-01-02','L01','ADIRA FINANCE',"
                          "100000,50000,'KL','ANI','0813')"));
    ASSERT_TRUE(db().exec("update kas set saldo=150000 where kode='KL'"));
    LeasingDriver dialog;
    QStringList ditampilkan;
    dialog.isi = [&](Tf_bayar_leasing_1 *d) {
        ditampilkan << QStringList{d->Edit1->text(), d->Edit2->text(), d->Edit3->text(), d->Edit4->text(),
                                   d->Edit5->text(), d->ComboBox1->currentText(), d->Edit7->text(), d->Edit8->text()}
                           .join('|');
        ganti(d->Edit3, "200000");
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    };
    ASSERT_TRUE(db().exec("create trigger tolak_baris before insert on itempenjualan for each row "
                          "signal sqlstate '45000' set message_text='tolak'"));
    KasirDriver kasir(&f);
    leasing();
    const bool gagal = QTest::qWaitFor([&] { return kasir.pesan.contains("Penyimpanan Error\ntolak"); }, 10000);
    ASSERT_TRUE(db().exec("drop trigger tolak_baris"));
    ASSERT_TRUE(gagal) << kasir.pesan.join(" / ").toStdString();
    EXPECT_EQ(one("select concat_ws('|',count(*),sum(panjar),sum(admleasing)) from bayarleasing where kode=" + k()),
              "1|100000.00|50000.00");
    EXPECT_EQ(one("select saldo from kas where kode='KL'"), "150000.00");
    EXPECT_EQ(one("select count(*) from penjualan where kode=" + k()), "0");
    EXPECT_EQ(sel(1, k_nama), "SEPEDA MOTOR");

    // Once the server takes it, the payment is replaced and its cash taken back first.
    leasing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join(" / ").toStdString();
    const QString lama = "L01|ADIRA FINANCE|100000.00|50000.00|150,000|KL|ANI|0813";
    EXPECT_EQ(ditampilkan, (QStringList{lama, lama}));
    EXPECT_EQ(one("select concat_ws('|',count(*),sum(panjar),sum(admleasing)) from bayarleasing where kode=" + k()),
              "1|200000.00|50000.00");
    EXPECT_EQ(one("select saldo from kas where kode='KL'"), "250000.00");
}

TEST_F(BayarLeasing, CancelSavesNothingAndAnEmptySaleOpensNoDialog) {
    LeasingDriver dialog;
    dialog.isi = [&](Tf_bayar_leasing_1 *d) { QTest::mouseClick(d->Button2, Qt::LeftButton); };
    KasirDriver kasir(&f);
    leasing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty(); }, 60000));
    EXPECT_EQ(kasir.pesan, QStringList{"GRID MASIH KOSONG, SILAHKAN DI LENGKAPI ISIAN ANDA"});
    EXPECT_EQ(dialog.dibuka, 0);

    scan("M01");
    const QString visa = f->visa;
    leasing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.dibuka == 1 && !QApplication::activeModalWidget(); }, 60000));
    EXPECT_EQ(f->visa, visa);
    EXPECT_FALSE(f->simpan_berhasil);
    EXPECT_EQ(one("select count(*) from penjualan where kode=" + k()), "0");
    EXPECT_EQ(one("select count(*) from bayarleasing where kode=" + k()), "0");
    EXPECT_EQ(sel(1, k_nama), "SEPEDA MOTOR");
}

// The leasing company is who the sale waits on and who pays it: OK with none picked is
// refused naming the field, on a new sale and on one whose earlier leasing payment
// names none, and nothing changes; the refusal leaves the cashier on "[....]", whose
// list gives the company, and OK then stores the sale.
TEST_F(BayarLeasing, NoLeasingCompanyIsRefusedUntilOneIsPicked) {
    struct Case {
        const char *nama;
        bool pembayaran_lama;  // the sale has a leasing payment naming no company
    };
    const QString belum_dipilih = "Isian \"Leasing yang digunakan\" harus diisi";
    for (const Case c : {Case{"penjualan baru", false}, Case{"pembayaran leasing tanpa perusahaan", true}}) {
        SCOPED_TRACE(c.nama);
        if (c.pembayaran_lama) {
            // The form of the sale before, cleared, under its next code.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f->ekode->text().isEmpty() && f->ekode->text() != kode; }, 60000));
            kode = f->ekode->text();
            f->simpan_berhasil = false;
            pelanggan("P01");
            ASSERT_TRUE(db().exec("insert into bayarleasing (kode,tanggal,kodeleasing,namaleasing,panjar,admleasing,"
                                  "kode_kas) values (" + k() + ",curdate(),'','',100000,50000,'KL')"));
            ASSERT_TRUE(db().exec("update kas set saldo=150000 where kode='KL'"));
        }
        scan("M01");
        const auto tersimpan = [&] {
            return one("select concat_ws('|',(select count(*) from penjualan where kode=" + k() +
                       "),(select group_concat(concat_ws(',',kodeleasing,panjar,admleasing)) from bayarleasing where "
                       "kode=" + k() + "),(select saldo from kas where kode='KL'))");
        };
        const QString awal = tersimpan();
        DaftarLeasingDriver daftar;
        daftar.isi = [](Tf_leasing *d) { QTest::mouseClick(d->Button3, Qt::LeftButton); };  // PILIH the first
        LeasingDriver dialog;
        QString sesudah_tolak;
        bool masih_terbuka = false;
        QString fokus;
        dialog.isi = [&](Tf_bayar_leasing_1 *d) {
            if (!c.pembayaran_lama) {
                ganti(d->Edit3, "100000");
                ganti(d->Edit4, "50000");
                d->ComboBox1->setFocus();
                QTest::keyClicks(d->ComboBox1, "KL");
            }
            QTest::mouseClick(d->Button1, Qt::LeftButton);  // OK, no company
            masih_terbuka = d->isVisible();
            sesudah_tolak = tersimpan() + "|" + sel(1, k_nama);
            // Where the dialog's focus stands once the box is gone.
            QWidget *di = d->focusWidget();
            fokus = di ? di->objectName() : QString();
            if (di) QTest::keyClick(di, Qt::Key_Space);  // "[....]" from the keyboard
            const QPointer<Tf_bayar_leasing_1> dialog(d);
            QTest::mouseClick(d->Button1, Qt::LeftButton);
            if (dialog && dialog->isVisible()) QTest::mouseClick(dialog->Button2, Qt::LeftButton);
        };
        KasirDriver kasir(&f);
        leasing();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil; }, 60000)) << kasir.pesan.join(" / ").toStdString();
        EXPECT_EQ(kasir.pesan.value(0), belum_dipilih);
        EXPECT_TRUE(masih_terbuka);
        EXPECT_EQ(sesudah_tolak, awal + "|SEPEDA MOTOR");
        EXPECT_EQ(fokus, "Button3");
        EXPECT_EQ(daftar.dibuka, 1);
        EXPECT_EQ(one("select concat_ws('|',kodeleasing,namaleasing,panjar,admleasing,kode_kas) from bayarleasing "
                      "where kode=" + k()),
                  "L01|ADIRA FINANCE|100000.00|50000.00|KL");
        EXPECT_EQ(one("select visa from penjualan where kode=" + k()), "LEASING-1");
        EXPECT_EQ(one("select saldo from kas where kode='KL'"), "150000.00");
    }
}

// With no cash account the leasing dialog offers none, not the empty list's
// placeholder, and money received in it is refused naming the list; the sale's own
// account gone, F8 is refused before any dialog: nothing is stored, and no account is
// credited.
TEST_F(BayarLeasing, WithNoCashAccountNeitherDialogTakesMoneyIntoNone) {
    scan("M01");
    ASSERT_TRUE(db().exec("create table kas_simpan as select * from kas"));
    ASSERT_TRUE(db().exec("delete from kas"));
    struct Pulihkan {
        ~Pulihkan() {
            db().exec("insert into kas select * from kas_simpan");
            db().exec("drop table kas_simpan");
        }
    } pulihkan;
    KasirDriver kasir(&f);

    LeasingDriver dialog;
    QStringList daftar_leasing;
    dialog.isi = [&](Tf_bayar_leasing_1 *d) {
        for (int i = 0; i < d->ComboBox1->count(); ++i) daftar_leasing << d->ComboBox1->itemText(i);
        ganti(d->Edit3, "100000");
        QTest::mouseClick(d->Button1, Qt::LeftButton);
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    };
    leasing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.dibuka == 1 && !QApplication::activeModalWidget(); }, 60000));
    EXPECT_EQ(daftar_leasing, QStringList());
    EXPECT_EQ(kasir.pesan, QStringList{"Isian \"Uang yg diterima masuk sementera ke kas\" harus diisi"});

    // F8: the till's account went with the others, and a sale's cash goes into no
    // account that is not there: refused before the tender or a down payment opens.
    kasir.pesan.clear();
    kasir.bayar = "100000";
    f->Edit1->setFocus();
    QTest::keyClick(f->Edit1, Qt::Key_F8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kasir.pesan.isEmpty() && !f->VDialog1->shown(); }, 60000));
    EXPECT_EQ(kasir.pesan, QStringList{"KODE KAS TIDAK TERDAFTAR"});
    EXPECT_EQ(kasir.tender_dibuka, 0);
    EXPECT_EQ(kasir.dp_dibuka, 0);
    EXPECT_FALSE(f->simpan_berhasil);
    EXPECT_TRUE(f->kas_dp.isEmpty());
    for (const char *tabel : {"penjualan", "bayarleasing", "piutang", "itempiutang"})
        EXPECT_EQ(one(QString("select count(*) from %1 where kode like '%%2'").arg(tabel, kode)), "0") << tabel;
    EXPECT_EQ(one("select count(*) from kas"), "0");
}

// A sale that took the shop's last pieces is saved again: what its stored lines took
// comes back to it before it takes, and the stock moves once. A leasing sale through
// LEASING, a cash sale through F8 and the tender.
TEST_F(BayarLeasing, ASaleOfTheLastPiecesIsSavedAgainAndMovesThemOnce) {
    const struct {
        const char *nama;
        bool leasing;
    } cases[] = {{"leasing", true}, {"tunai", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nama);
        ASSERT_TRUE(db().exec("update barang set toko=2 where kode='M01'"));
        const auto simpan = [&] {
            LeasingDriver dialog;
            dialog.isi = [&](Tf_bayar_leasing_1 *d) {
                if (d->Edit1->text().isEmpty()) {
                    QTest::mouseClick(d->Button3, Qt::LeftButton);
                    ganti(d->Edit3, "100000");
                    d->ComboBox1->setFocus();
                    QTest::keyClicks(d->ComboBox1, "KL");
                }
                QTest::mouseClick(d->Button1, Qt::LeftButton);
            };
            DaftarLeasingDriver daftar;
            daftar.isi = [](Tf_leasing *d) { QTest::mouseClick(d->Button3, Qt::LeftButton); };  // PILIH
            KasirDriver kasir(&f);
            kasir.bayar = "10000000";
            f->simpan_berhasil = false;
            if (c.leasing)
                leasing();
            else
                simpan_f8();
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->simpan_berhasil && f->ekode->text() != kode; }, 60000))
                << kasir.pesan.join(" / ").toStdString();
        };
        scan("M01");
        f->pilih_sel(1, k_qty);
        f->Edit1->setFocus();
        f->Edit1->selectAll();
        QTest::keyClicks(f->Edit1, "2");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        simpan();
        EXPECT_EQ(one("select toko from barang where kode='M01'"), "0.00");

        // Reopened as its list's Edit opens it, and saved again the same way.
        f->deleteLater();
        QTest::qWait(0);
        f = new Tf_tambah_penjualan(w.get());
        f->jenis_penjualan = "PENJUALAN TOKO";
        f->jenispenjualan->setText(f->jenis_penjualan);
        f->kode_penjualan_edit = kode;
        f->resize(1200, 700);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.data()));
        f->cprint_after_save->setChecked(false);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f->ekode->text() == kode && f->jual.baris[1].kode_barang == "M01" && !request_pending(); }, 5000));
        simpan();
        EXPECT_EQ(one("select toko from barang where kode='M01'"), "0.00");
        EXPECT_EQ(one("select qty_terima from itempenjualan where kode=" + k()), "2.00");

        // The next case on a new sale.
        f->deleteLater();
        QTest::qWait(0);
        SaleFixture::buka();
        f->cprint_after_save->setChecked(false);
        kode = f->ekode->text();
        pelanggan("P01");
    }
    ASSERT_TRUE(db().exec("update barang set toko=5 where kode='M01'"));
}
