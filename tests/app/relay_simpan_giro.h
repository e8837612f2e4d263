// A giro recorded from the payment form, or a waiting giro cleared, on a workstation
// that reaches the database through the relay, its save's answer lost after the server
// stored it (the relay still out of reach when the form asks), lost before the server
// had it, or late. The words shown are read from the screen; saved again on the same
// form, changed and saved, or left and entered on a new form, the giro, its invoice,
// the customer and the cash move once.
#pragma once

#include "support/kasus_terputus.h"
#include "relay_piutang.h"

#include "backoffice/giro_invoices.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class RelaySimpanGiro : public RelayPiutang {
protected:
    // The payment form with the customer chosen, worked while it is shown, then left.
    void di_form_bayar(const std::function<void(Tf_tambah_hutang &, ModalDriver &)> &kerja) {
        bool seen = false;
        const auto watch = LoggedInWindow::when_shown<Tf_tambah_hutang>(
            [&](Tf_tambah_hutang &f) {
                ModalDriver driver;
                LoggedInWindow::type_into(f.esupplier, "P1");
                QTest::keyClick(f.esupplier, Qt::Key_Return);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.lnama->text() == "Budi"; }, 60000));
                kerja(f, driver);
                ModalDriver leave;
                QTest::keyClick(f.esupplier, Qt::Key_Escape);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << leave.boxes.join(" / ").toStdString();
            },
            &seen);
        click_centre(halaman->findChild<QWidget *>("btambah_f_transaksi_piutang"));
        EXPECT_TRUE(seen);
    }

    void giro_terputus(bool pencairan);
};

inline void RelaySimpanGiro::giro_terputus(bool pencairan) {
    using namespace kasus_terputus;
    buka_halaman("f_transaksi_piutang");
    ASSERT_FALSE(HasFatalFailure());
    answerer.stop();  // the forms' boxes are answered by their driver
    for (const Kasus &k : kSemua) {
        SCOPED_TRACE(std::string(pencairan ? "clearing" : "giro") + nama(k));
        const bool setelah_commit = k.putus == Putus::setelah_commit;
        for (const char *sql : {"delete from giroin", "delete from itemgiroin", "delete from piutang",
                                "delete from itempiutang",
                                "update penjualan set jumlah=100000,piutang=100000,lunas='False' where kode='J-1'",
                                "update pelanggan set saldo_piutang=100000 where kode='P1'",
                                "update kas set saldo=if(kode='KP',500000,100000) where kode in ('KP','BCA')"})
            ASSERT_TRUE(check->exec(sql)) << sql;
        ASSERT_TRUE(connected());
        if (pencairan) {
            di_form_bayar([&](Tf_tambah_hutang &f, ModalDriver &driver) {
                giro_recorded(f, "G-1", {"J-1"});
                EXPECT_EQ(driver.boxes, QStringList{"Data Tersimpan"});
            });
            ASSERT_EQ(rows("select concat_ws('|',jumlah,cair) from giroin"), QStringList{"100000.00|False"});
        }
        // The server's save is held until the relay has it: a clearing on the cash account
        // it moves, a new giro on its id (taken by an open insert, let go again).
        const auto tahan = [&](std::function<void()> saat_terkirim) {
            atur_simpan("insert into giroin", std::move(saat_terkirim),
                        pencairan ? QString() : "insert into giroin (id) values ('G-1')");
        };
        // Changed on the form: the bank's number of the giro, or the account it clears into.
        const bool ubahan_tersimpan = k.lalu == Lalu::diubah && !setelah_commit;
        const QString nomor = ubahan_tersimpan && !pencairan ? "NO-78" : "NO-77";
        const QString kas_cair = ubahan_tersimpan && pencairan ? "BCA" : "KP";
        di_form_bayar([&](Tf_tambah_hutang &f, ModalDriver &driver) {
            bool seen = false;
            {
                const auto giro = LoggedInWindow::when_shown<Tf_input_giroin>(
                    [&](Tf_input_giroin &g) {
                        if (pencairan) {
                            LoggedInWindow::pick(g.ekode_kas, "KP");
                        } else {
                            LoggedInWindow::type_into(g.ekode, "G-1");
                            LoggedInWindow::type_into(g.DBEdit7, "NO-77");
                            LoggedInWindow::type_into(g.enama_bank->lineEdit(), "BANK X");
                            add_invoice(g, "J-1");
                        }
                        QPushButton *simpan = pencairan ? g.bcair : g.bsimpan;
                        driver.boxes.clear();
                        driver.messages.clear();
                        if (k.putus == Putus::terlambat) {
                            // The answer is held past the save's wait.
                            tahan([this] { relay.set_delay("KASIR1", 7000); });
                            LoggedInWindow::click(simpan);
                            EXPECT_TRUE(QTest::qWaitFor([&] { return !g.isVisible(); }, 120000))
                                << driver.boxes.join(" / ").toStdString();
                            relay.set_delay("KASIR1", 0);
                            EXPECT_EQ(driver.boxes, QStringList{"Data Tersimpan"});
                            return;
                        }
                        if (setelah_commit) {
                            // Stored on the server, its answer held, and the relay still
                            // out of reach when the form asks the save's mark.
                            tahan([this] { relay.set_delay("KASIR1", 200000); });
                        } else {
                            // The relay holds the save on its way to the server; the mark
                            // asked once the save's wait is out passes at once.
                            relay.set_delay(kServer, 200000);
                            tahan([this] { QTimer::singleShot(1000, w.get(), [this] { relay.set_delay(kServer, 0); }); });
                        }
                        const QString kata = as_shown(setelah_commit ? pesan_simpan_belum_diketahui("dokumen ini")
                                                                     : pesan_simpan_tidak_tersimpan());
                        LoggedInWindow::click(simpan);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return driver.boxes.contains(kata); }, 120000))
                            << driver.boxes.join(" / ").toStdString();
                        // The relay back: what it held for the workstation goes with its connection.
                        relay.set_delay("KASIR1", 0);
                        relay.close_socket("KASIR1");
                        // The relay out of reach is told as every request tells it, then the form's words.
                        EXPECT_EQ(driver.boxes.last(), kata) << driver.boxes.join(" / ").toStdString();
                        for (const QString &m : driver.boxes + driver.messages) {
                            EXPECT_FALSE(m.contains("Tersimpan")) << m.toStdString();
                            EXPECT_FALSE(m.contains("Error")) << m.toStdString();
                            EXPECT_FALSE(m.contains("Time Out")) << m.toStdString();
                        }
                        EXPECT_EQ(rows("select count(*) from giroin where cair='True'"),
                                  QStringList{pencairan && setelah_commit ? "1" : "0"});
                        EXPECT_EQ(rows("select count(*) from giroin"),
                                  QStringList{pencairan || setelah_commit ? "1" : "0"});
                        ASSERT_TRUE(g.isVisible());
                        ASSERT_TRUE(connected());
                        driver.boxes.clear();
                        if (k.lalu == Lalu::form_baru) {
                            // The person leaves: whether it is stored is said before the
                            // form goes (said not stored before, it goes without a word).
                            g.close();
                            EXPECT_TRUE(QTest::qWaitFor([&] { return !g.isVisible(); }, 60000))
                                << driver.boxes.join(" / ").toStdString();
                            EXPECT_EQ(driver.boxes, setelah_commit ? QStringList{"Data Tersimpan"} : QStringList{});
                            return;
                        }
                        if (k.lalu == Lalu::diubah) {
                            if (pencairan) LoggedInWindow::pick(g.ekode_kas, "BCA");
                            else LoggedInWindow::type_into(g.DBEdit7, "NO-78");
                        }
                        LoggedInWindow::click(simpan);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.boxes.isEmpty(); }, 120000));
                        if (setelah_commit && k.lalu == Lalu::diubah) {
                            EXPECT_EQ(driver.boxes, QStringList{as_shown(pesan_simpan_berbeda())});
                            EXPECT_TRUE(g.isVisible()) << "the change stays on the form";
                            // Told once: leaving asks and says nothing more.
                            driver.boxes.clear();
                            g.close();
                            EXPECT_TRUE(QTest::qWaitFor([&] { return !g.isVisible(); }, 60000));
                            EXPECT_FALSE(driver.boxes.contains(as_shown(pesan_simpan_berbeda())))
                                << driver.boxes.join(" / ").toStdString();
                        } else {
                            EXPECT_EQ(driver.boxes, QStringList{"Data Tersimpan"});
                            EXPECT_TRUE(QTest::qWaitFor([&] { return !g.isVisible(); }, 60000));
                        }
                    },
                    &seen);
                LoggedInWindow::click(pencairan ? f.bcairkan_giro : f.bgiro);
                ASSERT_TRUE(seen);
            }
            if (k.lalu != Lalu::form_baru || k.putus == Putus::terlambat) return;
            // Entered again on a new form: the stored giro is refused by its id or is no
            // longer waiting.
            driver.boxes.clear();
            if (!pencairan) {
                giro_recorded(f, "G-1", {"J-1"});
                EXPECT_EQ(driver.boxes, QStringList{setelah_commit ? "Maaf, Nomor ID G-1 sudah sudah digunakan"
                                                                   : "Data Tersimpan"});
            } else if (setelah_commit) {
                LoggedInWindow::click(f.bcairkan_giro);
                EXPECT_EQ(driver.boxes, QStringList{"data kosong"});
            } else {
                giro_cleared(f, "G-1", "KP");
                EXPECT_EQ(driver.boxes, QStringList{"Data Tersimpan"});
            }
        });
        EXPECT_EQ(rows("select concat_ws('|',id,nomor,jumlah,cair) from giroin"),
                  QStringList{"G-1|" + nomor + "|100000.00|" + (pencairan ? "True" : "False")});
        EXPECT_EQ(rows("select concat_ws('|',kode_piutang,jum_bayar) from itemgiroin"), QStringList{"J-1|100000.00"});
        EXPECT_EQ(rows("select concat_ws('|',kode,jumlah) from piutang"),
                  pencairan ? QStringList{"G-1|100000.00"} : QStringList{});
        EXPECT_EQ(rows("select concat_ws('|',kode,kode_piutang,jumlah) from itempiutang"),
                  pencairan ? QStringList{"G-1|J-1|100000.00"} : QStringList{});
        EXPECT_EQ(rows("select concat_ws('|',piutang,lunas) from penjualan where kode='J-1'"),
                  QStringList{pencairan ? "0.00|True" : "100000.00|False"});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='P1'"),
                  QStringList{pencairan ? "0.00" : "100000.00"});
        QStringList satu = {"BCA|100000.00", "KP|500000.00"};
        if (pencairan) satu[kas_cair == "KP" ? 1 : 0] = kas_cair == "KP" ? "KP|600000.00" : "BCA|200000.00";
        EXPECT_EQ(kas(), satu);
    }
}
