// Every list whose Tambah opens an editor (the program's own list of them: master rows
// and documents alike), on a workstation that reaches the database itself: while the
// save's answer is late, a second F8, a click on SIMPAN or Enter on it is refused in
// the request engine's words, and it never saves once the first answer is in. One row
// is stored and the cash moves once. Keys and clicks come from timers at their moments.
#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
#include "base/sql_quote.h"
#include "support/database_gate.h"
#include "support/date_typing.h"
#include "support/editor_halaman.h"
#include "support/hapus_dan_laporan_kas.h"
#include "support/logged_in_window.h"
#include "support/pointer_click.h"
#include "windows/data_window_catalogue.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

namespace {

const QString kTunggu = "Tunggu dulu sampai proses sebelumnya selesai";

class SimpanKedua : public EditorHalaman<HapusDanLaporanKas<LoggedInWindow>> {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        kosongkan_dokumen();
        isi_induk();
        ASSERT_TRUE(gate.lead_program());
        // While tahan is set, the server's answer to a write comes 3 s late.
        ASSERT_TRUE(gate.delay_answer_now(
            [tahan = tahan](const QByteArray &s) { return *tahan && s.contains("insert into "); }, 3000));
        start_as("MASTER");
    }
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
    QString saldo(const char *kode) { return one(QString("select saldo from kas where kode='") + kode + "'"); }

    GateForProgram gate;
    std::shared_ptr<std::atomic<bool>> tahan = std::make_shared<std::atomic<bool>>(false);
};

// How a list's editor is filled (all but the save), the row it stores and what the
// save moves: the cash accounts KP and BANK after one save.
struct Isian {
    QString table, key;
    std::function<QString(QDialog &, int)> fill;  // returns the stored key of the n-th row
    QString kp = "100000.00", bank = "0.00";
};

Isian master(const char *table, const char *code, const char *key = "kode") {
    return {table, key, [code, key](QDialog &d, int n) {
                const QString kode = code + QString::number(n);
                LoggedInWindow::type_into(d.findChild<QLineEdit *>("DBEdit1"), kode);
                LoggedInWindow::type_into(d.findChild<QLineEdit *>("DBEdit2"), "SEKALI SIMPAN " + QString::number(n));
                return QString(key) == "id_kartu"
                           ? QString::fromLatin1(QCryptographicHash::hash(kode.toLatin1(), QCryptographicHash::Md5).toHex())
                           : kode;
            }};
}

// The second strike, and the first one it follows.
struct Ketukan {
    const char *nama;
    bool pertama_klik;  // the first save by a click on SIMPAN (its button then has the keys), else F8
    std::function<void(QDialog &)> kedua;
};

TEST_F(SimpanKedua, ASecondSaveStruckWhileTheAnswerIsLateIsRefusedInWordsAndStoresOnce) {
    const QMap<QString, Isian> isian = {
        {"f_data_barang", master("barang", "BRG")},
        {"f_data_pelanggan", master("pelanggan", "PLG")},
        {"f_data_member", master("member", "99001", "id_kartu")},
        {"f_data_cabang", master("cabang", "CB")},
        {"f_data_supplier", master("supplier", "SP")},
        {"f_data_karyawan", master("karyawan", "KR")},
        {"f_data_level", master("level", "LV")},
        {"f_data_kas", master("kas", "KS")},
        {"f_transaksi_pengeluaran",
         {"pengeluaran", "kode",
          [](QDialog &d, int) {
              auto &f = dynamic_cast<Tf_input_pengeluaran &>(d);
              pick(f.DBLookupComboBox1, "Listrik");
              pick(f.ekode_kas, "KP");
              type_into(f.DBEdit3, "6000");
              return f.DBEdit1->text();
          },
          "94000.00"}},
        {"f_transaksi_mutasi_kas",
         {"mutasikas", "kode",
          [](QDialog &d, int) {
              auto &f = dynamic_cast<Tf_input_mutasi_kas &>(d);
              pick(f.DBLookupComboBox1, "KP");
              pick(f.DBLookupComboBox2, "BANK");
              type_into(f.DBEdit3, "5000");
              return f.DBEdit1->text();
          },
          "95000.00", "5000.00"}},
    };
    const QList<Ketukan> ketukan = {
        {"F8 lagi", false, [](QDialog &) { press_as_person(Qt::Key_F8); }},
        {"klik SIMPAN", false,
         [](QDialog &d) {
             QPushButton *b = tombol(d, "SIMPAN");
             click_as_seen(b, b->rect().center());
         }},
        {"Enter pada SIMPAN", true, [](QDialog &) { press_as_person(Qt::Key_Return); }},
    };
    int n = 0;
    for (const QString &page_id : halaman_dengan_editor()) {
        ASSERT_TRUE(isian.contains(page_id)) << "no case for a list that adds: " << page_id.toStdString();
        const Isian &k = isian[page_id];
        click_menu(page_id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(page_id) != nullptr && !request_pending(); }, 60000));
        for (const Ketukan &kt : ketukan) {
            SCOPED_TRACE(page_id.toStdString() + ", " + kt.nama);
            exec("delete from pengeluaran");
            exec("delete from mutasikas");
            exec("update kas set saldo=if(kode='KP',100000,0)");
            QString key;
            bool beku = false;  // the screen was frozen a second into the wait
            int tunggu = 0;              // refusals seen
            bool masih_menunggu = true;  // each was said while the first save still waited
            QTimer lihat;
            lihat.setInterval(5);
            QObject::connect(&lihat, &QTimer::timeout, [&] {
                if (messages.count(kTunggu) == tunggu) return;
                tunggu = int(messages.count(kTunggu));
                masih_menunggu = masih_menunggu && request_pending();
            });
            lihat.start();
            messages.clear();
            const bool dibuka = di_editor("btambah_", page_id, [&](QDialog &d) {
                key = k.fill(d, ++n);
                // The server's answer to the save's write comes 3 s late; a second in, the
                // person strikes again.
                *tahan = true;
                // A screen frozen under the wait takes the strike only once the answer is in:
                // the strike then never came while the save waited.
                QElapsedTimer jam;
                jam.start();
                QTimer::singleShot(1000, &d, [&kt, &d, &beku, &jam] {
                    beku = !request_pending() || jam.elapsed() > 2000;
                    if (!beku) kt.kedua(d);
                });
                if (kt.pertama_klik) {
                    QPushButton *simpan = tombol(d, "SIMPAN");
                    click_as_seen(simpan, simpan->rect().center());
                } else {
                    press_as_person(Qt::Key_F8);
                }
                // Saved: the editor closed, or (the item editor) stands on a fresh row.
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return !request_pending() && (!d.isVisible() || d.findChild<QLineEdit *>("DBEdit1")->text().isEmpty()); },
                    60000))
                    << messages.join(" / ").toStdString();
                *tahan = false;
                // Time for a save held behind the first to go out.
                QTest::qWait(1500);
            });
            EXPECT_TRUE(dibuka) << page_id.toStdString();
            *tahan = false;
            lihat.stop();
            EXPECT_FALSE(beku) << "the screen was frozen while the save's answer was late";
            EXPECT_EQ(messages.count(kTunggu), 1) << messages.join(" / ").toStdString();
            EXPECT_TRUE(masih_menunggu) << "the refusal came after the first save was done";
            for (const QString &m : messages) EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
            EXPECT_EQ(one("select count(*) from " + k.table + " where " + k.key + "=" + sql_value(key)), "1");
            EXPECT_EQ(saldo("KP"), k.kp);
            EXPECT_EQ(saldo("BANK"), k.bank);
            if (k.table == "pengeluaran" || k.table == "mutasikas") {
                EXPECT_EQ(one("select count(*) from " + k.table), "1");
            }
        }
    }
}

}  // namespace
