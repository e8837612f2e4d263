// Back-office documents whose save's answer is lost on the way to the database server,
// worked from their pages' forms as a person works them: every kind that moves cash,
// its answer lost after its commit (the network down, then back) or before it. Saved
// again on the same form, or changed and saved, the document, every cash balance and
// the words on the screen are those of one save.
#include "backoffice/editor_dokumen.h"
#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
#include "backoffice/u_tambah_hutang.h"
#include "app/vcombo.h"
#include "support/kas_bayar.h"
#include "base/sql_quote.h"
#include "data/simpan_dokumen.h"
#include "support/database_gate.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"

#include <QComboBox>
#include <QTableWidget>
#include <functional>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A box's words as the screen shows them.
QString tampak(QString s) { return s.replace("\r\n", "\n").replace('\r', '\n'); }

// A kind of document saved from a page's editor: the page, how its form is filled with
// an amount, the statement that writes it, and the rows that show what was stored.
struct Jenis {
    const char *nama;
    QString halaman;
    std::function<void(EditorDokumen &, const QString &jumlah)> isi;
    std::function<void(EditorDokumen &, const QString &jumlah)> ubah_jumlah;
    QByteArray tulis;  // the statement's start, as the database server receives it
    QString dokumen;   // a query of every stored row of the kind
    QStringList kas_satu_simpan;  // the cash balances after one save of 20,000
};

void ketik_ulang(QLineEdit *e, const QString &teks) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, teks);
}

const QList<Jenis> &jenis_dokumen() {
    static const QList<Jenis> all = {
        {"expense", "f_transaksi_pengeluaran",
         [](EditorDokumen &e, const QString &jumlah) {
             auto &f = dynamic_cast<Tf_input_pengeluaran &>(e);
             f.DBLookupComboBox1->setFocus();
             f.DBLookupComboBox1->setCurrentIndex(f.DBLookupComboBox1->findText("Listrik"));
             emit f.DBLookupComboBox1->activated(f.DBLookupComboBox1->currentIndex());
             f.ekode_kas->setFocus();
             f.ekode_kas->setCurrentIndex(f.ekode_kas->findText("KP"));
             emit f.ekode_kas->activated(f.ekode_kas->currentIndex());
             ketik_ulang(f.DBEdit3, jumlah);
         },
         [](EditorDokumen &e, const QString &jumlah) {
             ketik_ulang(dynamic_cast<Tf_input_pengeluaran &>(e).DBEdit3, jumlah);
         },
         "replace into pengeluaran(", "select concat_ws('|',kode_kas,jumlah) from pengeluaran",
         {"BCA|100000.00", "KP|480000.00"}},
        {"cash transfer", "f_transaksi_mutasi_kas",
         [](EditorDokumen &e, const QString &jumlah) {
             auto &f = dynamic_cast<Tf_input_mutasi_kas &>(e);
             for (auto [box, kas] : {std::pair{f.DBLookupComboBox1, "KP"}, std::pair{f.DBLookupComboBox2, "BCA"}}) {
                 box->setFocus();
                 box->setCurrentIndex(box->findText(kas));
                 emit box->activated(box->currentIndex());
             }
             ketik_ulang(f.DBEdit3, jumlah);
         },
         [](EditorDokumen &e, const QString &jumlah) {
             ketik_ulang(dynamic_cast<Tf_input_mutasi_kas &>(e).DBEdit3, jumlah);
         },
         "replace into mutasikas(", "select concat_ws('|',kredit,debet,rupiah) from mutasikas",
         {"BCA|120000.00", "KP|480000.00"}},
    };
    return all;
}

class SimpanTerputus : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        for (const char *t : {"pengeluaran", "mutasikas", "request", "kas", "biaya", "piutang", "itempiutang",
                              "pelanggan", "penjualan"})
            exec(QString("delete from ") + t);
        exec("insert into kas (kode,nama,saldo) values (\"KP\",\"KAS PERUSAHAAN\",\"500000\"),"
             "(\"BCA\",\"BANK BCA\",\"100000\")");
        exec("insert into biaya (kode,nama) values (\"LST\",\"Listrik\")");
        exec("insert into pelanggan (kode,nama,alamat,saldo_piutang) values (\"P1\",\"Budi\",\"Jl. Mawar\",100000)");
        exec("insert into penjualan (kode,tanggal,pelanggan,jt,lunas,piutang) values "
             "(\"J-1\",\"2026-11-02\",\"P1\",30,\"False\",100000)");
        port_ = qgetenv("POS_MYSQL_PORT");
        ASSERT_TRUE(gate.open());
        qputenv("POS_MYSQL_PORT", QByteArray::number(gate.port()));
        start_as("MASTER");
    }
    void TearDown() override {
        w.reset();
        qputenv("POS_MYSQL_PORT", port_);
        LoggedInWindow::TearDown();
    }
    void buka_halaman(const QString &id) {
        click_menu(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
    }

    // The answers of the connection that writes the document stop after its COMMIT
    // went through, or right at the statement that writes it (before the COMMIT).
    void putus(const QByteArray &tulis, bool setelah_commit) {
        auto menulis = std::make_shared<bool>(false);
        gate.cut_answer_of([=](const QByteArray &statement) {
            if (statement.startsWith(tulis)) *menulis = true;
            return setelah_commit ? *menulis && statement == "COMMIT" : statement.startsWith(tulis);
        });
        gate.close();
        ASSERT_TRUE(gate.open());
    }
    // The network is back.
    void pulih() {
        gate.cut_answer_of(nullptr);
        ASSERT_TRUE(gate.open());
    }
    QStringList kas() { return rows("select concat_ws('|',kode,saldo) from kas order by kode"); }

    DatabaseGate gate;
    QByteArray port_;
};

// Saved again on the same form after the answer was lost, the document is stored once
// and the form goes on as after a save; changed on the form first, the change is not
// taken for the stored document: the form keeps it and says the stored one differs.
TEST_F(SimpanTerputus, AnExpenseOrTransferWhoseAnswerIsLostMovesItsCashOnce) {
    enum class Lalu { sama, diubah };
    struct Kasus {
        bool setelah_commit;
        Lalu lalu;
    };
    const Kasus kasus[] = {{true, Lalu::sama}, {true, Lalu::diubah}, {false, Lalu::sama}, {false, Lalu::diubah}};
    for (const Jenis &j : jenis_dokumen()) {
        buka_halaman(j.halaman);
        for (const Kasus &k : kasus) {
            SCOPED_TRACE(std::string(j.nama) + (k.setelah_commit ? ", lost after its commit" : ", lost before it") +
                         (k.lalu == Lalu::sama ? ", saved again" : ", changed and saved"));
            exec("delete from pengeluaran");
            exec("delete from mutasikas");
            exec("update kas set saldo=if(kode='KP',500000,100000)");
            bool tetap = false;
            const std::function<void(EditorDokumen &)> kerja = [&](EditorDokumen &f) {
                j.isi(f, "20000");
                putus(j.tulis, k.setelah_commit);
                messages.clear();
                QTest::keyClick(&f, Qt::Key_F8);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
                ASSERT_TRUE(f.isVisible());
                if (k.setelah_commit) {
                    // Stored, but nobody can tell yet: neither "failed" nor "saved" is said.
                    EXPECT_EQ(messages, QStringList{tampak(pesan_simpan_belum_diketahui("dokumen ini"))});
                    EXPECT_EQ(rows(j.dokumen).size(), 1);
                    EXPECT_EQ(kas(), j.kas_satu_simpan);
                } else {
                    for (const QString &m : messages) EXPECT_FALSE(m.contains("sukses")) << m.toStdString();
                    EXPECT_TRUE(rows(j.dokumen).isEmpty());
                }
                pulih();
                messages.clear();
                if (k.lalu == Lalu::diubah) j.ubah_jumlah(f, "22000");
                QTest::keyClick(&f, Qt::Key_F8);
                if (k.setelah_commit && k.lalu == Lalu::diubah) {
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
                    EXPECT_EQ(messages, QStringList{tampak(pesan_simpan_berbeda())});
                    EXPECT_TRUE(f.isVisible());
                    tetap = f.isVisible();
                    f.close();
                } else {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << messages.join(" / ").toStdString();
                    for (const QString &m : messages) EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
                }
            };
            if (j.halaman == "f_transaksi_pengeluaran")
                with_form<Tf_input_pengeluaran>("btambah_", j.halaman, [&](Tf_input_pengeluaran &f) { kerja(f); });
            else
                with_form<Tf_input_mutasi_kas>("btambah_", j.halaman, [&](Tf_input_mutasi_kas &f) { kerja(f); });
            const bool dua_puluh = k.setelah_commit || k.lalu == Lalu::sama;
            EXPECT_EQ(rows(j.dokumen).size(), 1);
            EXPECT_TRUE(rows(j.dokumen).value(0).endsWith(dua_puluh ? "20000.00" : "22000.00"))
                << rows(j.dokumen).join(",").toStdString();
            QStringList satu = j.kas_satu_simpan;
            if (!dua_puluh) satu.replaceInStrings("480000", "478000").replaceInStrings("120000", "122000");
            EXPECT_EQ(kas(), satu);
            EXPECT_EQ(tetap, k.setelah_commit && k.lalu == Lalu::diubah);
        }
    }
}

// A payment whose answer is lost is not said to have failed: after its commit the
// person is told it cannot be known yet, and F8 once the network is back tells it
// stored and clears the form; before its commit it is said not stored, and F8 stores
// it. Either way the invoice, the customer and the cash are paid once.
TEST_F(SimpanTerputus, APaymentWhoseAnswerIsLostIsPaidOnceAndNeverSaidToHaveFailedWhenStored) {
    buka_halaman("f_transaksi_piutang");
    answerer.stop();  // the form's boxes are answered by its driver
    for (const bool setelah_commit : {true, false}) {
        SCOPED_TRACE(setelah_commit ? "lost after its commit" : "lost before it");
        exec("delete from piutang");
        exec("delete from itempiutang");
        exec("update penjualan set piutang=100000,lunas='False' where kode='J-1'");
        exec("update pelanggan set saldo_piutang=100000 where kode='P1'");
        exec("update kas set saldo=if(kode='KP',500000,100000)");
        QString kode;
        with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
            kode = f.ekode->text();
            type_into(f.esupplier, "P1");
            QTest::keyClick(f.esupplier, Qt::Key_Return);
            ASSERT_TRUE(f.s1->isVisible());
            pilih_kas_bayar(f, "KP");
            for (const char *t : {"J-1", "40000"}) {
                QTest::keyClicks(f.s1, t);
                QTest::keyClick(f.s1, Qt::Key_Return);
            }
            putus("insert into piutang", setelah_commit);
            {
                ModalDriver driver;
                QTest::keyClick(f.s1, Qt::Key_F8);
                if (setelah_commit) {
                    EXPECT_EQ(driver.boxes, QStringList{tampak(pesan_simpan_belum_diketahui("dokumen ini"))});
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
            QTest::keyClick(f.s1, Qt::Key_F8);
            EXPECT_EQ(driver.boxes.value(0), "DATA TELAH DISIMPAN") << driver.boxes.join(" / ").toStdString();
            EXPECT_NE(f.ekode->text(), kode);
            ModalDriver leave;
            QTest::keyClick(f.esupplier, Qt::Key_Escape);
        });
        EXPECT_EQ(rows("select concat_ws('|',kode,jumlah) from piutang"), QStringList{kode + "|40000.00"});
        EXPECT_EQ(rows("select concat_ws('|',piutang,lunas) from penjualan where kode='J-1'"),
                  QStringList{"60000.00|False"});
        EXPECT_EQ(rows("select saldo_piutang from pelanggan where kode='P1'"), QStringList{"60000.00"});
        EXPECT_EQ(kas(), (QStringList{"BCA|100000.00", "KP|540000.00"}));
    }
}

}  // namespace
