// A relay workstation whose first expense's mark was asked (M1), then a second expense
// saved on a new form (M2) whose answer is lost, so M2 is asked in turn. The relay
// hands the server the earlier ask of M1 once more just as M2's question goes, so the
// late "SUDAH_ADA#M1" or "BELUM_ADA#M1" reaches the workstation before M2's own answer.
// It never settles M2: the form says what the server holds of M2, read from the
// screen, and each expense is stored once, the cash moved once.
#include "relay_simpan_form.h"

#include <QRegularExpression>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST_F(RelaySimpanForm, ALateAnswerToAnEarlierMarksQuestionNeverSettlesTheNextSave) {
    const Jenis &j = jenis("expense");
    buka_halaman(j.halaman);
    ASSERT_FALSE(HasFatalFailure());
    const auto tanya_terkirim = [&] { return relay.received("KASIR1").filter(tanda_words::tanya); };
    const auto pengeluaran = [&](const char *jumlah) {
        return rows(QString("select count(*) from pengeluaran where jumlah=") + jumlah).value(0);
    };
    // The late answers of the mark's question the workstation logged and left alone (the
    // log shows no mark).
    const auto diabaikan = [&](const QString &kata) {
        return log_text().count(("Jawaban terlambat, diabaikan: [" + kServer + "] " + reply::custom_ok + kata + "#").toUtf8());
    };
    for (const bool m1_tersimpan : {true, false}) {
        SCOPED_TRACE(m1_tersimpan ? "the first stored, the second not: a late SUDAH_ADA of the first"
                                  : "the first not stored, the second stored: a late BELUM_ADA of the first");
        ASSERT_TRUE(check->exec("delete from pengeluaran"));
        ASSERT_TRUE(check->exec("update kas set saldo=if(kode='KP',500000,100000) where kode in ('KP','BCA')"));
        ASSERT_TRUE(connected());

        // The first expense, of 20,000: its mark asked once its answer is held past its wait.
        const qsizetype tanya_awal = tanya_terkirim().size();
        di_form(j.halaman, [&](EditorDokumen &f) {
            j.isi(f);
            ketik_jumlah(j.jumlah(f), "20000");
            messages.clear();
            if (m1_tersimpan) {
                // Stored; its answer comes only once the mark is asked: the mark says stored.
                relay.hold_answers_until("KASIR1", tanda_words::tanya);
                QTest::keyClick(&f, Qt::Key_F8);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 120000)) << messages.join(" / ").toStdString();
                EXPECT_EQ(w->panel_keterangan->text(), "Transaksi sukses");
                return;
            }
            // Held on its way to the server: the mark says not stored, and the form is left.
            relay.hold_next_request(j.tulis, 200000);
            QTest::keyClick(&f, Qt::Key_F8);
            ASSERT_TRUE(QTest::qWaitFor([&] { return messages.contains(as_shown(pesan_simpan_tidak_tersimpan())); },
                                        120000))
                << messages.join(" / ").toStdString();
            QTest::keyClick(&f, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << messages.join(" / ").toStdString();
        });
        ASSERT_EQ(tanya_terkirim().size(), tanya_awal + 1);
        const QString tanya_m1 = tanya_terkirim().value(tanya_awal);
        static const QRegularExpression tanda(QRegularExpression::escape(tanda_words::tanya) + "([^;#~]+)");
        const QString m1 = tanda.match(tanya_m1).captured(1).trimmed();
        ASSERT_FALSE(m1.isEmpty()) << tanya_m1.toStdString();
        ASSERT_EQ(pengeluaran("20000"), m1_tersimpan ? "1" : "0");

        // The second expense, of 30,000, on a new form: its own mark.
        ASSERT_TRUE(connected());
        const qsizetype tanya_sebelum = tanya_terkirim().size();
        const qsizetype simpan_sebelum = terkirim(j.tulis);
        const QString kata_lama = m1_tersimpan ? reply::sudah_ada : reply::belum_ada;
        const qsizetype diabaikan_awal = diabaikan(kata_lama);
        bool jawaban_lama_dikirim = false;
        bool tertunda = false;
        QTimer lihat;
        lihat.setInterval(20);
        QObject::connect(&lihat, &QTimer::timeout, &lihat, [&] {
            if (jawaban_lama_dikirim) return;
            // Once the save reached the server (stored: the workstation dropped with its
            // answer), the server takes what comes next 3 s late: M2's question among it.
            if (!tertunda) {
                const bool lewat = m1_tersimpan ? terkirim(j.tulis) > simpan_sebelum : pengeluaran("30000") != "0";
                if (!lewat) return;
                tertunda = true;
                if (!m1_tersimpan) {
                    relay.close_socket("KASIR1");
                    relay.set_delay("KASIR1", 0);
                }
                relay.set_delay(kServer, 3000);
                return;
            }
            // M2's question is on its way: the earlier ask of M1 goes to the server again
            // at once, and its answer reaches the workstation first.
            if (tanya_terkirim().size() <= tanya_sebelum) return;
            relay.set_delay(kServer, 0);
            deliver_again(tanya_m1);
            jawaban_lama_dikirim = true;
        });
        di_form(j.halaman, [&](EditorDokumen &f) {
            j.isi(f);
            ketik_jumlah(j.jumlah(f), "30000");
            messages.clear();
            if (m1_tersimpan) {
                // Held on its way to the server: M2 is not stored.
                relay.hold_next_request(j.tulis, 200000);
            } else {
                // Stored on the server, its answer held and the workstation dropped.
                atur_simpan(j.tulis, [this] { relay.set_delay("KASIR1", 200000); });
            }
            lihat.start();
            QTest::keyClick(&f, Qt::Key_F8);
            if (m1_tersimpan) {
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return messages.contains(as_shown(pesan_simpan_tidak_tersimpan())) && !request_pending(); },
                    120000))
                    << messages.join(" / ").toStdString();
                EXPECT_TRUE(f.isVisible()) << "the expense stays on its form";
                EXPECT_EQ(pengeluaran("30000"), "0");
                for (const QString &m : messages) EXPECT_FALSE(m.contains("sukses")) << m.toStdString();
                EXPECT_NE(w->panel_keterangan->text(), "Transaksi sukses");
                // Saved again: stored once.
                messages.clear();
                QTest::keyClick(&f, Qt::Key_F8);
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible() && !request_pending(); }, 120000))
                << messages.join(" / ").toStdString();
            EXPECT_EQ(w->panel_keterangan->text(), "Transaksi sukses");
            for (const QString &m : messages) {
                EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
                EXPECT_FALSE(m.contains("Tidak tersimpan")) << m.toStdString();
            }
        });
        lihat.stop();
        relay.set_delay("KASIR1", 0);
        relay.set_delay(kServer, 0);
        EXPECT_TRUE(jawaban_lama_dikirim);
        EXPECT_TRUE(QTest::qWaitFor([&] { return diabaikan(kata_lama) > diabaikan_awal; }, 60000));
        // It came while M2's question waited, before M2's own answer.
        const QByteArray log = log_text();
        const QString kata_m2 = m1_tersimpan ? reply::belum_ada : reply::sudah_ada;
        EXPECT_LT(log.lastIndexOf(("diabaikan: [" + kServer + "] " + reply::custom_ok + kata_lama + "#").toUtf8()),
                  log.lastIndexOf(("[" + kServer + "] " + reply::custom_ok + kata_m2 + "#").toUtf8()));
        EXPECT_EQ(pengeluaran("20000"), m1_tersimpan ? "1" : "0");
        EXPECT_EQ(pengeluaran("30000"), "1");
        EXPECT_EQ(kas(), (QStringList{"BCA|100000.00", m1_tersimpan ? "KP|450000.00" : "KP|470000.00"}));
    }
}

}  // namespace
