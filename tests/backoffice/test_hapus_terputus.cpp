// A list's delete whose answer is lost on the way from the database server, worked from
// every list that deletes as a person works it (the row clicked, Hapus, Yes): lost after
// its commit, lost before it, or late. The list asks the delete's mark before it says
// anything, the box and the title bar say the same, and Hapus again on the same row is
// told done, never "deleted on another computer". What is stored in the end, stock and
// cash with it, is what one delete of the row stores.
#include "base/sql_quote.h"
#include "data/page_registry.h"
#include "data/posting_rules.h"
#include "data/simpan_dokumen.h"
#include "support/baris_daftar.h"
#include "support/database_gate.h"
#include "support/hapus_dan_laporan_kas.h"
#include "support/logged_in_window.h"
#include "support/row_diff.h"
#include "support/visible_texts.h"
#include "windows/data_window_catalogue.h"

#include <QRegularExpression>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Every stored row but the requests' own markers, which differ from run to run, with the
// time of day masked: what two deletes of the same row both store compares equal.
QStringList tersimpan(Db &db) {
    QStringList out;
    static const QRegularExpression jam(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    for (const QString &r : semua_baris(db))
        if (!r.startsWith(QLatin1String("kodeprocessed: "))) out << QString(r).replace(jam, "hh:mm:ss");
    return out;
}

enum class Putus { setelah_commit, sebelum_commit, terlambat };

class HapusTerputus : public HapusDanLaporanKas<LoggedInWindow> {
protected:
    void SetUp() override {
        HapusDanLaporanKas<LoggedInWindow>::SetUp();
        kosongkan_dokumen();
        isi_induk();
        ASSERT_TRUE(gate.lead_program());
        start_as("MASTER");
    }

    // The answers of the connection that runs the delete stop after its COMMIT went
    // through, or at the request's own marker, written after the delete and before the
    // COMMIT; the network stays down until pulih().
    void putus(bool setelah_commit) {
        auto bertanda = std::make_shared<bool>(false);
        ASSERT_TRUE(gate.cut_answers_now([=](const QByteArray &statement) {
            if (statement.startsWith("insert into kodeprocessed") && statement.contains("{-simpan-}"))
                *bertanda = true;
            if (!*bertanda) return false;
            return setelah_commit ? statement == "COMMIT"
                                  : statement.contains("kodeprocessed") && statement.contains("{-langsung-}");
        }));
    }
    void pulih() { ASSERT_TRUE(gate.heal()); }
    QString judul() const { return w->panel_keterangan->text(); }

    GateForProgram gate;
};

// Every list page of the side menu whose rows its Hapus deletes, from the page registry,
// the list catalogue and the delete rules.
TEST_F(HapusTerputus, EveryListsDeleteWhoseAnswerIsLostIsToldTrulyAndDeletesOnce) {
    struct Kasus {
        Putus putus;
        const char *nama;
    };
    const Kasus kasus[] = {{Putus::setelah_commit, "lost after its commit"},
                           {Putus::sebelum_commit, "lost before its commit"},
                           {Putus::terlambat, "answered late"}};
    int n = 0, pages = 0;
    for (const DaftarHapus &daftar : daftar_yang_menghapus()) {
        const PageEntry &p = daftar.page;
        const QString &table = daftar.table;
        const Baris &b = daftar.baris;
        ++pages;
        // One code a list, so that every case's delete stores what the plain one did.
        const QString code = QString("HT%1").arg(++n, 2, 10, QChar('0'));
        const auto siapkan = [&] {
            exec("update kas set saldo=if(kode='KP',100000,0)");
            exec("delete from " + table + " where " + b.key + "=" + sql_value(code));
            exec(("insert into " + table + " " + b.insert).arg(sql_value(code), "'10000'"));
            read_list(p.page_id, b.key, code);
        };
        const auto tanpa_kata_salah = [](const QStringList &said) {
            for (const QString &m : said)
                EXPECT_FALSE(m.contains("Error") || m.contains("Time Out") || m.contains("komputer lain") ||
                             m.contains("Tidak terhapus") || m.contains("belum dapat dipastikan"))
                    << m.toStdString();
        };

        // One plain delete: what it stores is what every case below must store.
        SCOPED_TRACE(p.page_id.toStdString());
        siapkan();
        QStringList before = tersimpan(db());
        tanpa_kata_salah(delete_from(p.page_id, code, b.key));
        const QStringList satu = row_diff(before, tersimpan(db()));
        ASSERT_FALSE(satu.isEmpty());

        for (const Kasus &k : kasus) {
            SCOPED_TRACE(k.nama);
            siapkan();
            before = tersimpan(db());
            if (k.putus == Putus::terlambat)
                gate.delay_answers(150);
            else
                putus(k.putus == Putus::setelah_commit);
            const QStringList said = delete_from(p.page_id, code, b.key);
            if (k.putus == Putus::terlambat) {
                gate.delay_answers(0);
                tanpa_kata_salah(said);
                EXPECT_FALSE(list_shows(p.page_id, b.key, code));
                EXPECT_EQ(judul(), "Hapus Data Sukses");
                EXPECT_EQ(row_diff(before, tersimpan(db())), satu);
                continue;
            }
            // Deleted and nobody can tell yet, or surely not deleted: said so, the box
            // and the title bar alike, and the row stays listed.
            const QString kata = k.putus == Putus::setelah_commit ? pesan_hapus_belum_diketahui()
                                                                   : pesan_hapus_tak_terjangkau();
            EXPECT_EQ(said.value(said.size() - 1), as_shown(kata)) << said.join(" / ").toStdString();
            EXPECT_EQ(said.size(), 2) << said.join(" / ").toStdString();
            EXPECT_EQ(judul(), kata.section('\r', 0, 0));
            EXPECT_TRUE(list_shows(p.page_id, b.key, code));
            EXPECT_EQ(row_diff(before, tersimpan(db())), k.putus == Putus::setelah_commit ? satu : QStringList{});

            // The network back, Hapus again on the same row: done, and done once.
            pulih();
            tanpa_kata_salah(delete_from(p.page_id, code, b.key));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !list_shows(p.page_id, b.key, code); }, 60000));
            EXPECT_EQ(judul(), "Hapus Data Sukses");
            EXPECT_EQ(row_diff(before, tersimpan(db())), satu);
        }
    }
    EXPECT_GT(pages, 0);
}

}  // namespace
