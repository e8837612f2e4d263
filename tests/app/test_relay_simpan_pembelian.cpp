// A cash purchase saved from its form on a workstation that reaches the database through
// the relay, its save's answer lost after the server stored it (the relay still out of
// reach when the form asks), lost before the server had it, or late. The words shown are
// read from the screen; saved again on the same form, changed and saved, or left and
// entered on a new form, the purchase, its stock, the supplier's payable and the cash
// are those of one save.
#include "support/kasus_terputus.h"
#include "relay_simpan.h"

#include "app/vcombo.h"
#include "backoffice/isian_pembelian.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class RelaySimpanPembelian : public RelaySimpan {
protected:
    void SetUp() override {
        RelaySimpan::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (const char *sql :
             {"delete from barang where kode='A1'", "delete from supplier where kode='S1'",
              "update kas set default_pembelian=if(kode='KP','True','False')",
              "insert into barang (kode,nama,satuan,isi,hpp,harga_toko,harga_partai,harga_cabang,toko,gudang,jenis,"
              "stok_by_ukuran_warna,kode_barcode) values "
              "('A1','Sabun Mandi','PCS',1,1000,1250,1200,1100,10,0,'BARANG','False','8991001')",
              "insert into supplier (kode,nama,alamat,saldo_piutang) values ('S1','CV Sumber Rejeki','Jl. Pasar 5',0)"})
            ASSERT_TRUE(check->exec(sql)) << sql;
    }

    // Tambah on the page, the form worked while it is shown; its code.
    QString di_form(const std::function<void(Tf_tambah_pembelian &, ModalDriver &)> &kerja) {
        QString kode;
        bool seen = false;
        const auto watch = LoggedInWindow::when_shown<Tf_tambah_pembelian>(
            [&](Tf_tambah_pembelian &f) {
                ModalDriver driver;
                kode = f.ekode->text();
                choose_supplier(f, "S1");
                const QRect sel = f.s1->visualItemRect(f.s1->item(1, 0));
                click_as_seen(f.s1->viewport(), QPoint(sel.left() + 3, sel.center().y()));
                ASSERT_EQ(f.s1->currentRow(), 1);
                kerja(f, driver);
            },
            &seen);
        click_centre(halaman->findChild<QWidget *>("btambah_f_transaksi_pembelian"));
        EXPECT_TRUE(seen);
        return kode;
    }
    // Text as the screen shows it, the boxes' line ends made one.
    static QStringList dilihat(const QStringList &boxes) {
        QStringList out;
        for (const QString &b : boxes) out << as_shown(b);
        return out;
    }
    // Esc answered yes: the question, then what became of the purchase.
    static void tinggalkan(Tf_tambah_pembelian &f) {
        QPointer<Tf_tambah_pembelian> form(&f);
        QTest::keyClick(f.Edit1, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull() || !form->isVisible(); }, 60000));
    }
};

// Lost after the server stored it: the form says it cannot tell yet, never that it
// failed, and keeps the purchase; once the relay is back F8 tells it stored and clears
// the form, a changed quantity is not taken for the stored purchase, and leaving says it
// is stored. Lost before the server had it, the form says it is not stored; F8, a change
// and F8, or a new form stores it once. An answer that comes late is waited for and told
// as a save.
TEST_F(RelaySimpanPembelian, APurchaseWhoseAnswerIsLostOrLateThroughTheRelayIsStoredOnce) {
    using namespace kasus_terputus;
    buka_halaman("f_transaksi_pembelian");
    ASSERT_FALSE(HasFatalFailure());
    answerer.stop();  // the form's boxes are answered by its driver
    for (const Kasus &k : kSemua) {
        SCOPED_TRACE(nama(k));
        const bool setelah_commit = k.putus == Putus::setelah_commit;
        for (const char *sql : {"delete from pembelian", "delete from itempembelian", "delete from request",
                                "update barang set toko=10,gudang=0 where kode='A1'",
                                "update supplier set saldo_piutang=0 where kode='S1'",
                                "update kas set saldo=if(kode='KP',500000,100000) where kode in ('KP','BCA')"})
            ASSERT_TRUE(check->exec(sql)) << sql;
        ASSERT_TRUE(connected());
        bool masih_belum = false;
        QString kode = di_form([&](Tf_tambah_pembelian &f, ModalDriver &driver) {
            enter_line(f, "A1", "10");
            ASSERT_EQ(f.ebayar->text().toUpper(), "CASH");
            ASSERT_EQ(f.ekode_kas->text(), "KP");
            if (k.putus == Putus::terlambat) {
                // The answer is held past the save's wait.
                atur_simpan("insert into pembelian (", [this] { relay.set_delay("KASIR1", 7000); });
                QTest::keyClick(f.Edit1, Qt::Key_F8);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.boxes.isEmpty(); }, 120000));
                relay.set_delay("KASIR1", 0);
                EXPECT_EQ(driver.boxes, QStringList{"Data telah disimpan"});
                EXPECT_EQ(f.s1->item(1, 0)->text(), "") << "the form goes on to the next purchase";
                tinggalkan(f);
                return;
            }
            const QString kata = as_shown(setelah_commit ? pesan_simpan_belum_diketahui("dokumen ini")
                                                         : "Penyimpanan Error\r" + pesan_simpan_tidak_tersimpan());
            if (setelah_commit) {
                // Stored on the server, its answer held, and the relay still out of
                // reach when the form asks the save's mark.
                atur_simpan("insert into pembelian (", [this] { relay.set_delay("KASIR1", 200000); });
            } else {
                // The relay holds the save on its way to the server (the cash account's
                // check before it passes); the mark asked once the save's wait is out
                // passes at once, and the save that comes after it is refused by its mark.
                relay.hold_next_request("insert into pembelian (", 200000);
            }
            QTest::keyClick(f.Edit1, Qt::Key_F8);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dilihat(driver.boxes).contains(kata); }, 120000))
                << driver.boxes.join(" / ").toStdString();
            // The relay back: what it held for the workstation goes with its connection.
            relay.set_delay("KASIR1", 0);
            relay.close_socket("KASIR1");
            // The relay out of reach is told as every request tells it, then the form's words.
            EXPECT_EQ(dilihat(driver.boxes).last(), kata) << driver.boxes.join(" / ").toStdString();
            for (const QString &m : driver.boxes) {
                EXPECT_FALSE(m.contains("Data telah disimpan")) << m.toStdString();
                EXPECT_FALSE(m.contains("Time Out")) << m.toStdString();
            }
            EXPECT_EQ(rows("select count(*) from pembelian"), QStringList{setelah_commit ? "1" : "0"});
            EXPECT_EQ(f.s1->item(1, 0)->text(), "Sabun Mandi") << "the purchase stays on the form";
            ASSERT_TRUE(connected());
            driver.boxes.clear();
            if (k.lalu == Lalu::form_baru) {
                tinggalkan(f);
                // The question to leave, then what became of the purchase (said not
                // stored before, it goes without another word).
                const QStringList kata_keluar = setelah_commit
                                                    ? QStringList{"KELUAR DARI FORM INI", "Data telah disimpan"}
                                                    : QStringList{"KELUAR DARI FORM INI"};
                EXPECT_EQ(driver.boxes, kata_keluar);
                masih_belum = !setelah_commit;
                return;
            }
            if (k.lalu == Lalu::diubah) {
                // The quantity typed again over the one shown.
                const QRect sel = f.s1->visualItemRect(f.s1->item(1, 2));
                click_as_seen(f.s1->viewport(), QPoint(sel.left() + 3, sel.center().y()));
                ASSERT_EQ(f.s1->currentColumn(), 2);
                enter_cell(f, "12");
            }
            QTest::keyClick(f.Edit1, Qt::Key_F8);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.boxes.isEmpty(); }, 120000));
            if (setelah_commit && k.lalu == Lalu::diubah) {
                EXPECT_EQ(dilihat(driver.boxes), QStringList{as_shown(pesan_simpan_berbeda())});
                EXPECT_EQ(f.s1->item(1, 2)->text().toDouble(), 12.0) << "the change stays on the form";
                // Told once: leaving asks and says nothing more.
                driver.boxes.clear();
                tinggalkan(f);
                EXPECT_EQ(driver.boxes, QStringList{"KELUAR DARI FORM INI"});
            } else {
                EXPECT_EQ(driver.boxes, QStringList{"Data telah disimpan"});
                EXPECT_EQ(f.s1->item(1, 0)->text(), "");
                driver.boxes.clear();
                tinggalkan(f);
            }
        });
        // Told it is not stored, the person enters it again.
        if (masih_belum)
            kode = di_form([&](Tf_tambah_pembelian &f, ModalDriver &driver) {
                enter_line(f, "A1", "10");
                QTest::keyClick(f.Edit1, Qt::Key_F8);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.boxes.isEmpty(); }, 60000));
                EXPECT_EQ(driver.boxes, QStringList{"Data telah disimpan"});
                tinggalkan(f);
            });
        const bool dua_belas = !setelah_commit && k.lalu == Lalu::diubah;
        EXPECT_EQ(rows("select concat_ws('|',kode,jumlah,lunas) from pembelian"),
                  QStringList{kode + (dua_belas ? "|12000.00|True" : "|10000.00|True")});
        EXPECT_EQ(rows("select sum(qty) from itempembelian"), QStringList{dua_belas ? "12.00" : "10.00"});
        EXPECT_EQ(rows("select toko+gudang from barang where kode='A1'"), QStringList{dua_belas ? "22.00" : "20.00"});
        EXPECT_EQ(rows("select saldo_piutang from supplier where kode='S1'"), QStringList{"0.00"});
        EXPECT_EQ(kas(), (QStringList{"BCA|100000.00", dua_belas ? "KP|488000.00" : "KP|490000.00"}));
    }
}

}  // namespace
