// Back-office documents whose save's answer is lost on the way to the database server,
// worked from their pages' forms as a person works them: every kind that moves cash,
// its answer lost after its commit (the network down, then back) or before it. Saved
// again on the same form, or changed and saved, the document, every cash balance and
// the words on the screen are those of one save.
#include "backoffice/editor_dokumen.h"
#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 5000));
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
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 30000));
                    EXPECT_EQ(messages, QStringList{tampak(pesan_simpan_berbeda())});
                    EXPECT_TRUE(f.isVisible());
                    tetap = f.isVisible();
                    f.close();
                } else {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 30000)) << messages.join(" / ").toStdString();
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

}  // namespace
