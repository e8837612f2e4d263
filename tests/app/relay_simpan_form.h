// An expense or a cash transfer saved from its form on a workstation that reaches the
// database through the relay, its save's answer lost after the server stored it (the
// relay still out of reach when the form asks), lost before the server had it, or late. The
// words the form shows are read from the screen; saved again on the same form, changed
// and saved, or left and entered on a new form, the document and every cash balance
// are those of one save.
#pragma once

#include "support/kasus_terputus.h"
#include "relay_simpan.h"

#include "backoffice/editor_dokumen.h"
#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
#include "support/logged_in_window.h"

// A kind of document saved from a page's editor through the relay: how its form is
// filled, how the relay sees its save, and the rows that show what was stored.
struct Jenis {
    const char *nama;
    QString halaman;
    std::function<void(EditorDokumen &)> isi;  // everything but the amount
    std::function<QLineEdit *(EditorDokumen &)> jumlah;
    QString tulis;    // the save's write, as the relay passes it
    QString dokumen;  // a query of every stored row of the kind
    QStringList kas_satu_simpan;  // the cash balances after one save of 20,000
};

inline const QList<Jenis> &jenis_dokumen() {
    static const QList<Jenis> all = {
        {"expense", "f_transaksi_pengeluaran",
         [](EditorDokumen &e) {
             auto &f = dynamic_cast<Tf_input_pengeluaran &>(e);
             LoggedInWindow::pick(f.DBLookupComboBox1, "Listrik");
             LoggedInWindow::pick(f.ekode_kas, "KP");
         },
         [](EditorDokumen &e) { return dynamic_cast<Tf_input_pengeluaran &>(e).DBEdit3; },
         "insert into pengeluaran(", "select concat_ws('|',kode_kas,jumlah) from pengeluaran",
         {"BCA|100000.00", "KP|480000.00"}},
        {"cash transfer", "f_transaksi_mutasi_kas",
         [](EditorDokumen &e) {
             auto &f = dynamic_cast<Tf_input_mutasi_kas &>(e);
             LoggedInWindow::pick(f.DBLookupComboBox1, "KP");
             LoggedInWindow::pick(f.DBLookupComboBox2, "BCA");
         },
         [](EditorDokumen &e) { return dynamic_cast<Tf_input_mutasi_kas &>(e).DBEdit3; },
         "insert into mutasikas(", "select concat_ws('|',kredit,debet,rupiah) from mutasikas",
         {"BCA|120000.00", "KP|480000.00"}},
    };
    return all;
}

inline const Jenis &jenis(const char *nama) {
    for (const Jenis &j : jenis_dokumen())
        if (QString(j.nama) == nama) return j;
    ADD_FAILURE() << nama;
    return jenis_dokumen().first();
}

// The amount typed over what the field holds, as a person does.
inline void ketik_jumlah(QLineEdit *e, const QString &jumlah) {
    click_centre(e);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, jumlah);
}

class RelaySimpanForm : public RelaySimpan {
protected:
    // Tambah on the page, the editor it opens worked while it is shown.
    void di_form(const QString &id, const std::function<void(EditorDokumen &)> &kerja) {
        bool seen = false;
        const auto watch = [&] {
            if (id == "f_transaksi_pengeluaran")
                return LoggedInWindow::when_shown<Tf_input_pengeluaran>([&](Tf_input_pengeluaran &f) { kerja(f); }, &seen);
            return LoggedInWindow::when_shown<Tf_input_mutasi_kas>([&](Tf_input_mutasi_kas &f) { kerja(f); }, &seen);
        }();
        click_centre(halaman->findChild<QWidget *>("btambah_" + id));
        EXPECT_TRUE(seen);
    }

    // Lost after the server stored it, the link dropped while the form asked its mark: the
    // form says it cannot tell yet and keeps the document; once the link is back, saved
    // again it goes on as after a save, changed first it says the stored one differs and
    // keeps the change, left it says the document is stored. Lost before the server had it,
    // the form says it is not stored; saved again, changed and saved, or entered on a new
    // form, it is stored once. An answer that comes late is waited for and told as a save.
    void simpan_terputus(const Jenis &j);
};

inline void RelaySimpanForm::simpan_terputus(const Jenis &j) {
    using namespace kasus_terputus;
    {
        buka_halaman(j.halaman);
        ASSERT_FALSE(HasFatalFailure());
        for (const Kasus &k : kSemua) {
            SCOPED_TRACE(j.nama + nama(k));
            const bool setelah_commit = k.putus == Putus::setelah_commit;
            ASSERT_TRUE(check->exec("delete from pengeluaran"));
            ASSERT_TRUE(check->exec("delete from mutasikas"));
            ASSERT_TRUE(check->exec("update kas set saldo=if(kode='KP',500000,100000) where kode in ('KP','BCA')"));
            ASSERT_TRUE(connected());
            bool tetap = false;
            bool tersimpan_saat_keluar = false;
            di_form(j.halaman, [&](EditorDokumen &f) {
                j.isi(f);
                ketik_jumlah(j.jumlah(f), "20000");
                messages.clear();
                if (k.putus == Putus::terlambat) {
                    // The relay holds the save on its way past the save's wait: the mark
                    // asked then comes after it, and the save's own answer comes late.
                    relay.set_delay(kServer, 7000);
                    QTest::keyClick(&f, Qt::Key_F8);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 120000)) << messages.join(" / ").toStdString();
                    relay.set_delay(kServer, 0);
                    EXPECT_EQ(w->panel_keterangan->text(), "Transaksi sukses");
                    for (const QString &m : messages) {
                        EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
                        EXPECT_FALSE(m.contains("Time Out")) << m.toStdString();
                    }
                    return;
                }
                const QString kata = as_shown(setelah_commit ? pesan_simpan_belum_diketahui("dokumen ini")
                                                             : pesan_simpan_tidak_tersimpan());
                if (setelah_commit) {
                    // Stored on the server, its answer held and the workstation dropped,
                    // and the relay still out of reach when the form asks the save's mark.
                    atur_simpan(j.tulis, [this] { relay.set_delay("KASIR1", 200000); });
                    putus_setelah_tersimpan("select count(*) from " + j.dokumen.section(" from ", 1));
                } else {
                    // The relay holds the save on its way to the server; the mark asked
                    // once the save's wait is out passes at once.
                    relay.set_delay(kServer, 200000);
                    atur_simpan(j.tulis, [this] {
                        QTimer::singleShot(1000, w.get(), [this] { relay.set_delay(kServer, 0); });
                    });
                }
                QTest::keyClick(&f, Qt::Key_F8);
                ASSERT_TRUE(QTest::qWaitFor([&] { return messages.contains(kata); }, 120000))
                    << messages.join(" / ").toStdString();
                // The relay back: what it held for the workstation goes with its connection.
                relay.set_delay("KASIR1", 0);
                relay.close_socket("KASIR1");
                ASSERT_TRUE(f.isVisible());
                // The relay out of reach is told as every request tells it, then the form's words.
                EXPECT_EQ(messages.last(), kata) << messages.join(" / ").toStdString();
                for (const QString &m : messages) {
                    EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
                    EXPECT_FALSE(m.contains("Time Out")) << m.toStdString();
                }
                if (setelah_commit) {
                    EXPECT_EQ(rows(j.dokumen).size(), 1);
                    EXPECT_EQ(kas(), j.kas_satu_simpan);
                } else {
                    EXPECT_TRUE(rows(j.dokumen).isEmpty());
                }
                EXPECT_NE(w->panel_keterangan->text(), "Transaksi sukses");
                ASSERT_TRUE(connected());
                messages.clear();
                if (k.lalu == Lalu::form_baru) {
                    QTest::keyClick(&f, Qt::Key_Escape);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << messages.join(" / ").toStdString();
                    // Said not stored before, it goes without another word.
                    if (setelah_commit) {
                        EXPECT_TRUE(messages.contains("Transaksi sukses")) << messages.join(" / ").toStdString();
                        for (const QString &m : messages) EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
                    } else {
                        EXPECT_EQ(messages, QStringList{});
                    }
                    tersimpan_saat_keluar = messages.contains("Transaksi sukses");
                    return;
                }
                if (k.lalu == Lalu::diubah) ketik_jumlah(j.jumlah(f), "22000");
                QTest::keyClick(&f, Qt::Key_F8);
                if (setelah_commit && k.lalu == Lalu::diubah) {
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
                    EXPECT_EQ(messages, QStringList{as_shown(pesan_simpan_berbeda())});
                    tetap = f.isVisible();
                    // Told once: leaving the form asks and says nothing more.
                    messages.clear();
                    QTest::keyClick(&f, Qt::Key_Escape);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
                    EXPECT_EQ(messages, QStringList{}) << messages.join(" / ").toStdString();
                } else {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << messages.join(" / ").toStdString();
                    EXPECT_EQ(w->panel_keterangan->text(), "Transaksi sukses");
                    for (const QString &m : messages) EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
                }
            });
            // Told it is not stored, the person enters it again.
            if (k.lalu == Lalu::form_baru && !tersimpan_saat_keluar)
                di_form(j.halaman, [&](EditorDokumen &f) {
                    j.isi(f);
                    ketik_jumlah(j.jumlah(f), "20000");
                    QTest::keyClick(&f, Qt::Key_F8);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000)) << messages.join(" / ").toStdString();
                });
            const bool dua_puluh = setelah_commit || k.lalu != Lalu::diubah;
            EXPECT_EQ(rows(j.dokumen).size(), 1);
            EXPECT_TRUE(rows(j.dokumen).value(0).endsWith(dua_puluh ? "20000.00" : "22000.00"))
                << rows(j.dokumen).join(",").toStdString();
            QStringList satu = j.kas_satu_simpan;
            if (!dua_puluh) satu.replaceInStrings("480000", "478000").replaceInStrings("120000", "122000");
            EXPECT_EQ(kas(), satu);
            EXPECT_EQ(tetap, setelah_commit && k.lalu == Lalu::diubah);
        }
    }
}

