// A customer's payment saved from its form on a workstation that reaches the database
// through the relay, its save's answer lost after the server stored it (the relay
// still out of reach when the form asks), lost before the server had it, or late. The
// words shown are read from the screen; saved again on the same form, changed and
// saved, or left and entered on a new form, the invoice, the customer and the cash are
// paid once.
#include "support/kasus_terputus.h"
#include "relay_piutang.h"

#include "backoffice/u_tambah_hutang.h"
#include "base/money.h"
#include "support/kas_bayar.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"

#include <QTableWidget>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class RelaySimpanBayar : public RelayPiutang {};

// Lost after the server stored it: the form says it cannot tell yet, never that it
// failed, and keeps the payment; once the relay is back F8 tells it stored and clears
// the form, a changed amount is not taken for the stored payment, and leaving says it
// is stored. Lost before the server had it, the form says it is not stored; F8 or a new
// form stores it once. An answer that comes late is waited for and told as a save.
TEST_F(RelaySimpanBayar, APaymentWhoseAnswerIsLostOrLateThroughTheRelayIsPaidOnce) {
    using namespace kasus_terputus;
    const QString id = "f_transaksi_piutang";
    buka_halaman(id);
    ASSERT_FALSE(HasFatalFailure());
    answerer.stop();  // the form's boxes are answered by its driver
    const auto di_form = [&](const std::function<void(Tf_tambah_hutang &)> &kerja) {
        bool seen = false;
        const auto watch = LoggedInWindow::when_shown<Tf_tambah_hutang>(kerja, &seen);
        click_centre(halaman->findChild<QWidget *>("btambah_" + id));
        EXPECT_TRUE(seen);
    };
    const auto bayar = [&](Tf_tambah_hutang &f) {
        LoggedInWindow::type_into(f.esupplier, "P1");
        QTest::keyClick(f.esupplier, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.s1->isVisible(); }, 60000));
        pilih_kas_bayar(f, "KP");
        for (const char *t : {"J-1", "40000"}) {
            QTest::keyClicks(f.s1, t);
            QTest::keyClick(f.s1, Qt::Key_Return);
        }
    };
    for (const Kasus &k : kSemua) {
        if (k.putus == Putus::terlambat && k.lalu != Lalu::sama) continue;
        SCOPED_TRACE(nama(k));
        const bool setelah_commit = k.putus == Putus::setelah_commit;
        for (const char *sql : {"delete from piutang", "delete from itempiutang",
                                "update penjualan set piutang=100000,lunas='False' where kode='J-1'",
                                "update pelanggan set saldo_piutang=100000 where kode='P1'",
                                "update kas set saldo=if(kode='KP',500000,100000) where kode in ('KP','BCA')"})
            ASSERT_TRUE(check->exec(sql)) << sql;
        ASSERT_TRUE(connected());
        QString kode;
        bool masih_belum = false;
        di_form([&](Tf_tambah_hutang &f) {
            ModalDriver driver;
            driver.panels << w->VDialog1;
            kode = f.ekode->text();
            bayar(f);
            if (k.putus == Putus::terlambat) {
                // The answer is held past the save's wait.
                atur_simpan("insert into piutang", [this] { relay.set_delay("KASIR1", 7000); });
                QTest::keyClick(f.s1, Qt::Key_F8);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.boxes.isEmpty(); }, 120000));
                relay.set_delay("KASIR1", 0);
                EXPECT_EQ(driver.boxes, QStringList{"DATA TELAH DISIMPAN"});
                EXPECT_NE(f.ekode->text(), kode) << "the form goes on to the next payment";
                ModalDriver leave;
                QTest::keyClick(f.esupplier, Qt::Key_Escape);
                return;
            }
            const QString kata = setelah_commit ? as_shown(pesan_simpan_belum_diketahui("dokumen ini"))
                                                : "PENYIMPANAN GAGAL\n" + as_shown(pesan_simpan_tidak_tersimpan());
            if (setelah_commit) {
                // Stored on the server, its answer held, and the relay still out of
                // reach when the form asks the save's mark.
                atur_simpan("insert into piutang", [this] { relay.set_delay("KASIR1", 200000); });
            } else {
                // The relay holds the save on its way to the server; the mark asked
                // once the save's wait is out passes at once.
                relay.set_delay(kServer, 200000);
                atur_simpan("insert into piutang", [this] {
                    QTimer::singleShot(1000, w.get(), [this] { relay.set_delay(kServer, 0); });
                });
            }
            QTest::keyClick(f.s1, Qt::Key_F8);
            ASSERT_TRUE(QTest::qWaitFor([&] { return driver.boxes.contains(kata); }, 120000))
                << driver.boxes.join(" / ").toStdString();
            // The relay back: what it held for the workstation goes with its connection.
            relay.set_delay("KASIR1", 0);
            relay.close_socket("KASIR1");
            EXPECT_EQ(driver.boxes.last(), kata) << driver.boxes.join(" / ").toStdString();
            for (const QString &m : driver.boxes + driver.messages) {
                EXPECT_FALSE(m.contains("DISIMPAN")) << m.toStdString();
                EXPECT_FALSE(m.contains("Time Out")) << m.toStdString();
            }
            EXPECT_EQ(rows("select count(*) from piutang where kode=" + sql_value(kode)),
                      QStringList{setelah_commit ? "1" : "0"});
            EXPECT_EQ(f.ekode->text(), kode);
            ASSERT_TRUE(connected());
            driver.boxes.clear();
            if (k.lalu == Lalu::form_baru) {
                QTest::keyClick(f.esupplier, Qt::Key_Escape);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << driver.boxes.join(" / ").toStdString();
                // The question to leave, then what became of the payment (said not
                // stored before, it goes without another word).
                EXPECT_EQ(driver.boxes.mid(1), setelah_commit ? QStringList{"DATA TELAH DISIMPAN"} : QStringList{})
                    << driver.boxes.join(" / ").toStdString();
                masih_belum = !setelah_commit;
                return;
            }
            if (k.lalu == Lalu::diubah) {
                // The amount typed again over the one shown.
                QTableWidgetItem *sel = f.s1->item(1, 4);
                ASSERT_NE(sel, nullptr);
                click_as_seen(f.s1->viewport(), f.s1->visualItemRect(sel).center());
                for (qsizetype i = sel->text().size(); i > 0; --i) QTest::keyClick(f.s1, Qt::Key_Backspace);
                QTest::keyClicks(f.s1, "45000");
                QTest::keyClick(f.s1, Qt::Key_Return);
            }
            QTest::keyClick(f.s1, Qt::Key_F8);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.boxes.isEmpty(); }, 120000));
            if (setelah_commit && k.lalu == Lalu::diubah) {
                EXPECT_EQ(driver.boxes, QStringList{as_shown(pesan_simpan_berbeda())});
                EXPECT_EQ(f.ekode->text(), kode) << "the change stays on the form";
            } else {
                EXPECT_EQ(driver.boxes, QStringList{"DATA TELAH DISIMPAN"});
                EXPECT_NE(f.ekode->text(), kode);
            }
            ModalDriver leave;
            QTest::keyClick(f.esupplier, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
            // What was stored was said once, at F8: leaving says it no more.
            EXPECT_FALSE(leave.boxes.contains(as_shown(pesan_simpan_berbeda()))) << leave.boxes.join(" / ").toStdString();
        });
        if (masih_belum)
            di_form([&](Tf_tambah_hutang &f) {
                ModalDriver driver;
                kode = f.ekode->text();
                bayar(f);
                QTest::keyClick(f.s1, Qt::Key_F8);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.boxes.isEmpty(); }, 60000));
                EXPECT_EQ(driver.boxes.value(0), "DATA TELAH DISIMPAN") << driver.boxes.join(" / ").toStdString();
                ModalDriver leave;
                QTest::keyClick(f.esupplier, Qt::Key_Escape);
            });
        const Money dibayar = Money::parse_or_zero(k.lalu == Lalu::diubah && !setelah_commit ? "45000" : "40000");
        const QString sisa = (Money::parse_or_zero("100000") - dibayar).to_sql();
        EXPECT_EQ(rows("select concat_ws('|',kode,jumlah) from piutang"), QStringList{kode + "|" + dibayar.to_sql() + ".00"});
        EXPECT_EQ(rows("select concat_ws('|',piutang,lunas) from penjualan where kode='J-1'"),
                  QStringList{sisa + ".00|False"});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='P1'"), QStringList{sisa + ".00"});
        EXPECT_EQ(kas(), (QStringList{"BCA|100000.00", "KP|" + (Money::parse_or_zero("500000") + dibayar).to_sql() + ".00"}));
    }
}

}  // namespace
