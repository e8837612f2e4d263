// A second F8 struck while a save's answer is late on a relay workstation: the request
// engine refuses it in its own words, in a box the person answers with Enter while the
// busy bar is still up, and it never saves once the first answer is in. One document
// is stored and every cash balance moves once. Keys come from timers at their moments.
#include "relay_simpan_form.h"

#include "support/date_typing.h"

#include <QMessageBox>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kTunggu = "Tunggu dulu sampai proses sebelumnya selesai";

TEST_F(RelaySimpanForm, ASecondF8WhileASavesAnswerIsLateIsRefusedInWordsAndTheCashMovesOnce) {
    for (const Jenis &j : jenis_dokumen()) {
        SCOPED_TRACE(j.nama);
        ASSERT_TRUE(check->exec("delete from pengeluaran"));
        ASSERT_TRUE(check->exec("delete from mutasikas"));
        ASSERT_TRUE(check->exec("update kas set saldo=if(kode='KP',500000,100000) where kode in ('KP','BCA')"));
        buka_halaman(j.halaman);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(connected());
        const qsizetype simpan_awal = terkirim(j.tulis);
        QStringList kotak;  // boxes met, read from the screen
        bool masih_menunggu = false;  // the first save still waited when the box was answered
        di_form(j.halaman, [&](EditorDokumen &f) {
            j.isi(f);
            ketik_jumlah(j.jumlah(f), "20000");
            click_to_focus(j.jumlah(f), QPoint(4, j.jumlah(f)->height() / 2));
            ASSERT_TRUE(j.jumlah(f)->hasFocus());
            messages.clear();
            // The person answers the boxes here, with Enter, a moment after each shows.
            answerer.stop();
            QTimer lihat;
            lihat.setInterval(20);
            QPointer<QMessageBox> dilihat;
            QObject::connect(&lihat, &QTimer::timeout, &lihat, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || box == dilihat) return;
                dilihat = box;
                kotak << box->text();
                QTimer::singleShot(300, box, [&] {
                    masih_menunggu = request_pending();
                    press_as_person(Qt::Key_Return);
                });
            });
            lihat.start();
            // The relay hands the save to the server 4 s late; 1.5 s after F8 the
            // person strikes it again.
            relay.set_delay(kServer, 4000);
            QTimer::singleShot(1500, &f, [] { press_as_person(Qt::Key_F8); });
            press_as_person(Qt::Key_F8);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << kotak.join(" / ").toStdString();
            relay.set_delay(kServer, 0);
            answerer.start();
        });
        // Time for a save held behind the first to go out.
        QTest::qWait(2000);
        // The refusal, then the first save's own word once its answer is in.
        EXPECT_EQ(kotak, (QStringList{kTunggu, "Transaksi sukses"}));
        EXPECT_TRUE(masih_menunggu) << "the box was not answered while the first save waited";
        EXPECT_EQ(w->panel_keterangan->text(), "Transaksi sukses");
        EXPECT_EQ(terkirim(j.tulis) - simpan_awal, 1) << "saved again";
        EXPECT_EQ(rows(j.dokumen).size(), 1);
        EXPECT_EQ(kas(), j.kas_satu_simpan);
    }
}

}  // namespace
