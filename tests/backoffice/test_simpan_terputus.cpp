// An expense and a cash transfer whose save's answer is lost on the way to the database
// server, worked from their pages' forms as a person works them: its answer lost after
// its commit (the network down, then back), before it, or late. Saved
// again on the same form, or changed and saved, the document, every cash balance and
// the words on the screen are those of one save.
#include "data/u_dm.h"
#include "support/kasus_terputus.h"
#include "simpan_terputus.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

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
         "insert into pengeluaran(", "select concat_ws('|',kode_kas,jumlah) from pengeluaran",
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
         "insert into mutasikas(", "select concat_ws('|',kredit,debet,rupiah) from mutasikas",
         {"BCA|120000.00", "KP|480000.00"}},
    };
    return all;
}

// Saved again on the same form after the answer was lost, the document is stored once
// and the form goes on as after a save; changed on the form first, the change is not
// taken for the stored document: the form keeps it and says the stored one differs.
// Left with Esc instead, the form says whether it is stored before it goes, and whoever
// enters it again on a new form because it is not stores it once. An answer that comes
// late is waited for and the save is told as one.
TEST_F(SimpanTerputus, AnExpenseOrTransferWhoseAnswerIsLostMovesItsCashOnce) {
    using namespace kasus_terputus;
    for (const Jenis &j : jenis_dokumen()) {
        buka_halaman(j.halaman);
        for (const Kasus &k : kSemua) {
            SCOPED_TRACE(j.nama + nama(k));
            const bool setelah_commit = k.putus == Putus::setelah_commit;
            exec("delete from pengeluaran");
            exec("delete from mutasikas");
            exec("update kas set saldo=if(kode='KP',500000,100000)");
            bool tetap = false;
            bool tersimpan_saat_keluar = false;
            const std::function<void(EditorDokumen &)> kerja = [&](EditorDokumen &f) {
                j.isi(f, "20000");
                messages.clear();
                if (k.putus == Putus::terlambat) {
                    gate.delay_answers(2500);
                    QTest::keyClick(&f, Qt::Key_F8);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << messages.join(" / ").toStdString();
                    gate.delay_answers(0);
                    for (const QString &m : messages) EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
                    return;
                }
                putus(j.tulis, setelah_commit);
                QTest::keyClick(&f, Qt::Key_F8);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
                ASSERT_TRUE(f.isVisible());
                if (setelah_commit) {
                    // Stored, but nobody can tell yet: neither "failed" nor "saved" is said.
                    EXPECT_EQ(messages, QStringList{as_shown(pesan_simpan_belum_diketahui("dokumen ini"))});
                    EXPECT_EQ(rows(j.dokumen).size(), 1);
                    EXPECT_EQ(kas(), j.kas_satu_simpan);
                } else {
                    for (const QString &m : messages) EXPECT_FALSE(m.contains("sukses")) << m.toStdString();
                    EXPECT_TRUE(rows(j.dokumen).isEmpty());
                }
                pulih();
                messages.clear();
                if (k.lalu == Lalu::form_baru) {
                    QTest::keyClick(&f, Qt::Key_Escape);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << messages.join(" / ").toStdString();
                    // Said failed before, it goes without another word.
                    if (setelah_commit) {
                        EXPECT_TRUE(messages.contains("Transaksi sukses")) << messages.join(" / ").toStdString();
                        for (const QString &m : messages) EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
                    } else {
                        EXPECT_EQ(messages, QStringList{});
                    }
                    tersimpan_saat_keluar = messages.contains("Transaksi sukses");
                    return;
                }
                if (k.lalu == Lalu::diubah) j.ubah_jumlah(f, "22000");
                QTest::keyClick(&f, Qt::Key_F8);
                if (setelah_commit && k.lalu == Lalu::diubah) {
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
                    EXPECT_EQ(messages, QStringList{as_shown(pesan_simpan_berbeda())});
                    EXPECT_TRUE(f.isVisible());
                    tetap = f.isVisible();
                    // Told once: leaving the form asks and says nothing more.
                    messages.clear();
                    QTest::keyClick(&f, Qt::Key_Escape);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
                    EXPECT_EQ(messages, QStringList{}) << messages.join(" / ").toStdString();
                } else {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << messages.join(" / ").toStdString();
                    for (const QString &m : messages) EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
                }
            };
            const auto di_form = [&](const std::function<void(EditorDokumen &)> &kerja) {
                if (j.halaman == "f_transaksi_pengeluaran")
                    with_form<Tf_input_pengeluaran>("btambah_", j.halaman, [&](Tf_input_pengeluaran &f) { kerja(f); });
                else
                    with_form<Tf_input_mutasi_kas>("btambah_", j.halaman, [&](Tf_input_mutasi_kas &f) { kerja(f); });
            };
            di_form(kerja);
            // Told it is not stored, the person enters it again.
            if (k.lalu == Lalu::form_baru && !tersimpan_saat_keluar)
                di_form([&](EditorDokumen &f) {
                    j.isi(f, "20000");
                    QTest::keyClick(&f, Qt::Key_F8);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << messages.join(" / ").toStdString();
                });
            const bool dua_puluh = setelah_commit || k.lalu != Lalu::diubah;
            EXPECT_EQ(rows(j.dokumen).size(), 1);
            // The list shows the stored document, also one whose form was left after its
            // change was refused.
            const QString kode = rows("select kode from " + j.dokumen.section(" from ", 1)).value(0);
            MemTable *daftar = view_dataset(j.halaman);
            bool terdaftar = false;
            for (int r = 0; daftar && r < daftar->row_count(); ++r)
                terdaftar = terdaftar || daftar->text(r, daftar->field_index("kode")) == kode;
            EXPECT_TRUE(terdaftar) << kode.toStdString();
            EXPECT_TRUE(rows(j.dokumen).value(0).endsWith(dua_puluh ? "20000.00" : "22000.00"))
                << rows(j.dokumen).join(",").toStdString();
            QStringList satu = j.kas_satu_simpan;
            if (!dua_puluh) satu.replaceInStrings("480000", "478000").replaceInStrings("120000", "122000");
            EXPECT_EQ(kas(), satu);
            EXPECT_EQ(tetap, setelah_commit && k.lalu == Lalu::diubah);
        }
    }
}

}  // namespace
