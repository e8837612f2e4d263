// A customer's payment, a giro recorded on the payment form and a waiting giro cleared,
// whose save's answer is lost on the way to the database server or comes late, worked
// from the payment page's forms as a person works them.
#include "simpan_terputus.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A payment whose answer is lost is not said to have failed: after its commit the
// person is told it cannot be known yet, and F8 once the network is back tells it
// stored and clears the form; before its commit it is said not stored, and F8 stores
// it. Changed on the form after its commit, the change is not taken for the stored
// payment. Left with Esc instead, the form says whether it is stored before it goes,
// and a payment told not stored is entered again on a new form. Either way the
// invoice, the customer and the cash are paid once.
TEST_F(SimpanTerputus, APaymentWhoseAnswerIsLostIsPaidOnceAndNeverSaidToHaveFailedWhenStored) {
    enum class Lalu { sama, diubah, form_baru };
    const char *nama_lalu[] = {", saved again", ", changed and saved", ", left and entered on a new form"};
    buka_halaman("f_transaksi_piutang");
    answerer.stop();  // the form's boxes are answered by its driver
    for (const bool setelah_commit : {true, false})
        for (const Lalu lalu : {Lalu::sama, Lalu::diubah, Lalu::form_baru}) {
        SCOPED_TRACE(std::string(setelah_commit ? "lost after its commit" : "lost before it") + nama_lalu[int(lalu)]);
        exec("delete from piutang");
        exec("delete from itempiutang");
        exec("update penjualan set piutang=100000,lunas='False' where kode='J-1'");
        exec("update pelanggan set saldo_piutang=100000 where kode='P1'");
        exec("update kas set saldo=if(kode='KP',500000,100000)");
        QString kode;
        bool masih_belum = false;
        const auto bayar = [&](Tf_tambah_hutang &f) {
            type_into(f.esupplier, "P1");
            QTest::keyClick(f.esupplier, Qt::Key_Return);
            ASSERT_TRUE(f.s1->isVisible());
            pilih_kas_bayar(f, "KP");
            for (const char *t : {"J-1", "40000"}) {
                QTest::keyClicks(f.s1, t);
                QTest::keyClick(f.s1, Qt::Key_Return);
            }
        };
        with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
            kode = f.ekode->text();
            bayar(f);
            putus("insert into piutang", setelah_commit);
            {
                ModalDriver driver;
                QTest::keyClick(f.s1, Qt::Key_F8);
                if (setelah_commit) {
                    EXPECT_EQ(driver.boxes, QStringList{as_shown(pesan_simpan_belum_diketahui("dokumen ini"))});
                    EXPECT_EQ(rows("select count(*) from piutang where kode=" + sql_value(kode)), QStringList{"1"});
                } else {
                    // The server out of reach is told as every request tells it, then the form's words.
                    EXPECT_EQ(driver.boxes.value(driver.boxes.size() - 1), "PENYIMPANAN GAGAL\nServer database tidak dapat dihubungi")
                        << driver.boxes.join(" / ").toStdString();
                    EXPECT_EQ(rows("select count(*) from piutang"), QStringList{"0"});
                }
                EXPECT_EQ(f.ekode->text(), kode);
            }
            pulih();
            ModalDriver driver;
            if (lalu == Lalu::form_baru) {
                QTest::keyClick(f.esupplier, Qt::Key_Escape);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << driver.boxes.join(" / ").toStdString();
                // The question to leave, then what became of the payment (said failed
                // before, it goes without another word).
                EXPECT_EQ(driver.boxes.mid(1), setelah_commit ? QStringList{"DATA TELAH DISIMPAN"} : QStringList{})
                    << driver.boxes.join(" / ").toStdString();
                masih_belum = !setelah_commit;
                return;
            }
            if (lalu == Lalu::diubah) {
                // The amount typed again over the one shown.
                QTableWidgetItem *sel = f.s1->item(1, 4);
                ASSERT_NE(sel, nullptr);
                click_as_seen(f.s1->viewport(), f.s1->visualItemRect(sel).center());
                for (qsizetype i = sel->text().size(); i > 0; --i) QTest::keyClick(f.s1, Qt::Key_Backspace);
                QTest::keyClicks(f.s1, "45000");
                QTest::keyClick(f.s1, Qt::Key_Return);
            }
            QTest::keyClick(f.s1, Qt::Key_F8);
            if (setelah_commit && lalu == Lalu::diubah) {
                EXPECT_EQ(driver.boxes, QStringList{as_shown(pesan_simpan_berbeda())});
                EXPECT_EQ(f.ekode->text(), kode) << "the change stays on the form";
            } else {
                EXPECT_EQ(driver.boxes.value(0), "DATA TELAH DISIMPAN") << driver.boxes.join(" / ").toStdString();
                EXPECT_NE(f.ekode->text(), kode);
            }
            ModalDriver leave;
            QTest::keyClick(f.esupplier, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
            // What was stored was said once, at F8: leaving says it no more.
            EXPECT_FALSE(leave.boxes.contains(as_shown(pesan_simpan_berbeda()))) << leave.boxes.join(" / ").toStdString();
        });
        if (masih_belum)
            with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
                kode = f.ekode->text();
                bayar(f);
                ModalDriver driver;
                QTest::keyClick(f.s1, Qt::Key_F8);
                EXPECT_EQ(driver.boxes.value(0), "DATA TELAH DISIMPAN") << driver.boxes.join(" / ").toStdString();
                ModalDriver leave;
                QTest::keyClick(f.esupplier, Qt::Key_Escape);
            });
        const Money dibayar = Money::parse_or_zero(lalu == Lalu::diubah && !setelah_commit ? "45000" : "40000");
        const QString sisa = (Money::parse_or_zero("100000") - dibayar).to_sql();
        EXPECT_EQ(rows("select concat_ws('|',kode,jumlah) from piutang"), QStringList{kode + "|" + dibayar.to_sql() + ".00"});
        EXPECT_EQ(rows("select concat_ws('|',piutang,lunas) from penjualan where kode='J-1'"),
                  QStringList{sisa + ".00|False"});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='P1'"), QStringList{sisa + ".00"});
        EXPECT_EQ(kas(), (QStringList{"BCA|100000.00", "KP|" + (Money::parse_or_zero("500000") + dibayar).to_sql() + ".00"}));
    }
}

// A giro recorded on the payment form, and a waiting giro cleared, whose save's answer
// is lost after its commit or before it. Saved again on the same form, the form asks
// the save's mark before its own checks: stored, it goes on as after the save (not
// "the id is taken"); changed first, it says the stored giro differs and keeps the
// change; entered again on a new form, the stored giro is refused by its id or is no
// longer waiting. The giro, its invoice, the customer and the cash move once.
TEST_F(SimpanTerputus, AGiroOrItsClearingWhoseAnswerIsLostIsStoredOnce) {
    enum class Lalu { sama, diubah, form_baru };
    struct Kasus {
        bool pencairan;
        bool setelah_commit;
        Lalu lalu;
    };
    std::vector<Kasus> kasus;
    for (const bool pencairan : {false, true})
        for (const bool setelah_commit : {true, false})
            for (const Lalu lalu : {Lalu::sama, Lalu::diubah, Lalu::form_baru}) kasus.push_back({pencairan, setelah_commit, lalu});
    buka_halaman("f_transaksi_piutang");
    answerer.stop();  // the form's boxes are answered by its driver
    const char *nama_lalu[] = {"saved again", "changed and saved", "entered again on a new form"};
    for (const Kasus &k : kasus) {
        SCOPED_TRACE(std::string(k.pencairan ? "clearing" : "giro") +
                     (k.setelah_commit ? ", lost after its commit, " : ", lost before it, ") + nama_lalu[int(k.lalu)]);
        for (const char *t : {"giroin", "itemgiroin", "piutang", "itempiutang"}) exec(QString("delete from ") + t);
        exec("update penjualan set jumlah=100000,piutang=100000,lunas='False' where kode='J-1'");
        exec("update pelanggan set saldo_piutang=100000 where kode='P1'");
        exec("update kas set saldo=if(kode='KP',500000,100000)");
        const auto di_form_bayar = [&](const std::function<void(Tf_tambah_hutang &, ModalDriver &)> &kerja) {
            with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
                ModalDriver driver;
                type_into(f.esupplier, "P1");
                QTest::keyClick(f.esupplier, Qt::Key_Return);
                ASSERT_EQ(f.lnama->text(), "Budi");
                kerja(f, driver);
                ModalDriver leave;
                QTest::keyClick(f.esupplier, Qt::Key_Escape);
            });
        };
        if (k.pencairan) {
            di_form_bayar([&](Tf_tambah_hutang &f, ModalDriver &driver) {
                giro_recorded(f, "G-1", {"J-1"});
                EXPECT_EQ(driver.boxes, QStringList{"Data Tersimpan"});
            });
            ASSERT_EQ(rows("select concat_ws('|',jumlah,cair) from giroin"), QStringList{"100000.00|False"});
        }
        // Changed on the form: the bank's number of the giro, or the account it clears into.
        const bool ubahan_tersimpan = k.lalu == Lalu::diubah && !k.setelah_commit;
        const QString nomor = ubahan_tersimpan && !k.pencairan ? "NO-78" : "NO-77";
        const QString kas_cair = ubahan_tersimpan && k.pencairan ? "BCA" : "KP";
        di_form_bayar([&](Tf_tambah_hutang &f, ModalDriver &driver) {
            bool seen = false;
            {
                const auto giro = when_shown<Tf_input_giroin>(
                    [&](Tf_input_giroin &g) {
                        if (k.pencairan) {
                            pick(g.ekode_kas, "KP");
                        } else {
                            type_into(g.ekode, "G-1");
                            type_into(g.DBEdit7, "NO-77");
                            type_into(g.enama_bank->lineEdit(), "BANK X");
                            add_invoice(g, "J-1");
                        }
                        QPushButton *simpan = k.pencairan ? g.bcair : g.bsimpan;
                        putus("insert into giroin", k.setelah_commit);
                        driver.boxes.clear();
                        click(simpan);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.boxes.isEmpty(); }, 60000));
                        if (k.setelah_commit)
                            EXPECT_EQ(driver.boxes, QStringList{as_shown(pesan_simpan_belum_diketahui("dokumen ini"))});
                        else
                            for (const QString &m : driver.boxes) EXPECT_FALSE(m.contains("Tersimpan")) << m.toStdString();
                        ASSERT_TRUE(g.isVisible());
                        pulih();
                        if (k.lalu == Lalu::form_baru) {
                            // The person leaves: whether it is stored is said before the
                            // form goes (said not stored before, it goes without a word).
                            driver.boxes.clear();
                            // Closed from its title bar.
                            g.close();
                            EXPECT_TRUE(QTest::qWaitFor([&] { return !g.isVisible(); }, 60000));
                            EXPECT_EQ(driver.boxes, k.setelah_commit ? QStringList{"Data Tersimpan"} : QStringList{});
                            return;
                        }
                        if (k.lalu == Lalu::diubah) {
                            if (k.pencairan) pick(g.ekode_kas, "BCA");
                            else type_into(g.DBEdit7, "NO-78");
                        }
                        driver.boxes.clear();
                        click(simpan);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.boxes.isEmpty(); }, 60000));
                        if (k.setelah_commit && k.lalu == Lalu::diubah) {
                            EXPECT_EQ(driver.boxes, QStringList{as_shown(pesan_simpan_berbeda())});
                            EXPECT_TRUE(g.isVisible());
                        } else {
                            EXPECT_EQ(driver.boxes, QStringList{"Data Tersimpan"});
                            EXPECT_TRUE(QTest::qWaitFor([&] { return !g.isVisible(); }, 60000));
                        }
                    },
                    &seen);
                click(k.pencairan ? f.bcairkan_giro : f.bgiro);
                ASSERT_TRUE(seen);
            }
            if (k.lalu != Lalu::form_baru) return;
            driver.boxes.clear();
            if (!k.pencairan) {
                giro_recorded(f, "G-1", {"J-1"});
                EXPECT_EQ(driver.boxes, QStringList{k.setelah_commit ? "Maaf, Nomor ID G-1 sudah sudah digunakan"
                                                                     : "Data Tersimpan"});
            } else if (k.setelah_commit) {
                click(f.bcairkan_giro);  // no giro of the customer waits any more
                EXPECT_EQ(driver.boxes, QStringList{"data kosong"});
            } else {
                giro_cleared(f, "G-1", "KP");
                EXPECT_EQ(driver.boxes, QStringList{"Data Tersimpan"});
            }
        });
        const bool cair = k.pencairan;
        EXPECT_EQ(rows("select concat_ws('|',id,nomor,jumlah,cair) from giroin"),
                  QStringList{"G-1|" + nomor + "|100000.00|" + (cair ? "True" : "False")});
        EXPECT_EQ(rows("select concat_ws('|',kode_piutang,jum_bayar) from itemgiroin"), QStringList{"J-1|100000.00"});
        EXPECT_EQ(rows("select concat_ws('|',kode,jumlah) from piutang"),
                  cair ? QStringList{"G-1|100000.00"} : QStringList{});
        EXPECT_EQ(rows("select concat_ws('|',kode,kode_piutang,jumlah) from itempiutang"),
                  cair ? QStringList{"G-1|J-1|100000.00"} : QStringList{});
        EXPECT_EQ(rows("select concat_ws('|',piutang,lunas) from penjualan where kode='J-1'"),
                  QStringList{cair ? "0.00|True" : "100000.00|False"});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='P1'"),
                  QStringList{cair ? "0.00" : "100000.00"});
        QStringList satu = {"BCA|100000.00", "KP|500000.00"};
        if (cair) satu[kas_cair == "KP" ? 1 : 0] = kas_cair == "KP" ? "KP|600000.00" : "BCA|200000.00";
        EXPECT_EQ(kas(), satu);
    }
}

// A payment, a giro recorded on the payment form and a waiting giro cleared, whose
// save's answer comes late: the form waits for it and says the save as a save, never
// that it failed, and goes on as after one. The invoice, the customer and the cash
// move once.
TEST_F(SimpanTerputus, APaymentGiroOrClearingAnsweredLateIsToldSavedAndStoredOnce) {
    enum class Dokumen { pembayaran, giro, pencairan };
    const char *nama[] = {"payment", "giro", "clearing"};
    buka_halaman("f_transaksi_piutang");
    answerer.stop();  // the form's boxes are answered by its driver
    for (const Dokumen d : {Dokumen::pembayaran, Dokumen::giro, Dokumen::pencairan}) {
        SCOPED_TRACE(nama[int(d)]);
        for (const char *t : {"giroin", "itemgiroin", "piutang", "itempiutang"}) exec(QString("delete from ") + t);
        exec("update penjualan set jumlah=100000,piutang=100000,lunas='False' where kode='J-1'");
        exec("update pelanggan set saldo_piutang=100000 where kode='P1'");
        exec("update kas set saldo=if(kode='KP',500000,100000)");
        const auto di_form_bayar = [&](const std::function<void(Tf_tambah_hutang &, ModalDriver &)> &kerja) {
            with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
                ModalDriver driver;
                type_into(f.esupplier, "P1");
                QTest::keyClick(f.esupplier, Qt::Key_Return);
                ASSERT_EQ(f.lnama->text(), "Budi");
                kerja(f, driver);
                ModalDriver leave;
                QTest::keyClick(f.esupplier, Qt::Key_Escape);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << leave.boxes.join(" / ").toStdString();
            });
        };
        if (d == Dokumen::pencairan) {
            di_form_bayar([&](Tf_tambah_hutang &f, ModalDriver &driver) {
                giro_recorded(f, "G-1", {"J-1"});
                EXPECT_EQ(driver.boxes, QStringList{"Data Tersimpan"});
            });
            ASSERT_EQ(rows("select concat_ws('|',jumlah,cair) from giroin"), QStringList{"100000.00|False"});
        }
        QString kode;
        di_form_bayar([&](Tf_tambah_hutang &f, ModalDriver &driver) {
            if (d == Dokumen::pembayaran) {
                kode = f.ekode->text();
                ASSERT_TRUE(f.s1->isVisible());
                pilih_kas_bayar(f, "KP");
                for (const char *t : {"J-1", "40000"}) {
                    QTest::keyClicks(f.s1, t);
                    QTest::keyClick(f.s1, Qt::Key_Return);
                }
                driver.boxes.clear();
                gate.delay_answers(2500);
                QTest::keyClick(f.s1, Qt::Key_F8);
                gate.delay_answers(0);
                EXPECT_EQ(driver.boxes.value(0), "DATA TELAH DISIMPAN") << driver.boxes.join(" / ").toStdString();
                EXPECT_NE(f.ekode->text(), kode) << "the form goes on to the next payment";
                return;
            }
            bool seen = false;
            const auto giro = when_shown<Tf_input_giroin>(
                [&](Tf_input_giroin &g) {
                    if (d == Dokumen::pencairan) {
                        pick(g.ekode_kas, "KP");
                    } else {
                        type_into(g.ekode, "G-1");
                        type_into(g.DBEdit7, "NO-77");
                        type_into(g.enama_bank->lineEdit(), "BANK X");
                        add_invoice(g, "J-1");
                    }
                    driver.boxes.clear();
                    gate.delay_answers(2500);
                    click(d == Dokumen::pencairan ? g.bcair : g.bsimpan);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !g.isVisible(); }, 60000)) << driver.boxes.join(" / ").toStdString();
                    gate.delay_answers(0);
                    EXPECT_EQ(driver.boxes, QStringList{"Data Tersimpan"});
                },
                &seen);
            click(d == Dokumen::pencairan ? f.bcairkan_giro : f.bgiro);
            ASSERT_TRUE(seen);
        });
        gate.delay_answers(0);
        if (d == Dokumen::pembayaran) {
            EXPECT_EQ(rows("select concat_ws('|',kode,jumlah) from piutang"), QStringList{kode + "|40000.00"});
            EXPECT_EQ(rows("select concat_ws('|',piutang,lunas) from penjualan where kode='J-1'"), QStringList{"60000.00|False"});
            EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='P1'"), QStringList{"60000.00"});
            EXPECT_EQ(kas(), (QStringList{"BCA|100000.00", "KP|540000.00"}));
            continue;
        }
        const bool cair = d == Dokumen::pencairan;
        EXPECT_EQ(rows("select concat_ws('|',id,nomor,jumlah,cair) from giroin"),
                  QStringList{"G-1|NO-77|100000.00|" + QString(cair ? "True" : "False")});
        EXPECT_EQ(rows("select concat_ws('|',kode_piutang,jum_bayar) from itemgiroin"), QStringList{"J-1|100000.00"});
        EXPECT_EQ(rows("select concat_ws('|',kode,kode_piutang,jumlah) from itempiutang"),
                  cair ? QStringList{"G-1|J-1|100000.00"} : QStringList{});
        EXPECT_EQ(rows("select concat_ws('|',piutang,lunas) from penjualan where kode='J-1'"),
                  QStringList{cair ? "0.00|True" : "100000.00|False"});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='P1'"), QStringList{cair ? "0.00" : "100000.00"});
        EXPECT_EQ(kas(), (QStringList{"BCA|100000.00", cair ? "KP|600000.00" : "KP|500000.00"}));
    }
}

}  // namespace
