// A purchase, an expense and a cash transfer deleted from their lists on two
// workstations at the same moment, as a shop does it: this program's window deletes
// from the list (the row clicked, Hapus, Yes) while another workstation on the same
// database sends the same delete with its own connection and executor. Either one
// may get there first; the stock and cash end as after one delete, the one that came
// second is told in words that another computer deleted it, and the month's cash
// report agrees with the accounts.
#include "backoffice/simpan_pembelian.h"
#include "data/posting_rules.h"
#include "link/posting.h"
#include "support/hapus_dan_laporan_kas.h"
#include "support/logged_in_window.h"
#include "support/komputer_lain.h"

#include "support/dua_koneksi.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <thread>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Waits (off the main thread) until the condition holds, at most 20 seconds.
bool wait_for(const std::function<bool()> &condition) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000) {
        if (condition()) return true;
        QThread::msleep(5);
    }
    return false;
}

struct Document {
    const char *name;
    QString list;  // the list page it is deleted from
    QString code;
    std::function<QString(const QString &code)> save;  // the statements its form sends
    QString word;                                        // the delete the list sends
    QString gone;                                        // what the second is told
    QStringList one_delete;                              // stock and cash after one delete
};

const QString kFigures = "select concat(kode,'=',toko) from barang where kode='A' union all "
                         "select concat(kode,'=',saldo) from kas order by 1";

QString purchase_save(const QString &code) { return simpan_pembelian_tunai(code, "A", "BERAS", 5, 14000); }

// A new row of the expense or transfer list as its editor posts it.
QString list_row_save(const QString &memtable, const QList<QPair<QString, QString>> &values) {
    PostRow row{memtable, true, {}};
    for (const auto &[name, value] : values) {
        RowField f;
        f.name = name;
        f.value = value;
        if (name == "tanggal") f.kind = RowFieldKind::Date;
        row.fields << f;
    }
    const auto req = build_post_request(row, {"MASTER", QDate::currentDate(), QTime(9, 0)});
    EXPECT_TRUE(req.has_value());
    return req ? req->statements() : QString();
}

class HapusDiDuaKomputer : public HapusDanLaporanKas<LoggedInWindow> {
protected:
    void fresh() {
        for (const char *t : {"pembelian", "itempembelian", "diskon_pembelian_detail", "pengeluaran", "mutasikas",
                              "kas", "barang", "supplier", "biaya"})
            exec(QString("delete from ") + t);
        exec("insert into barang (kode,nama,jenis,satuan,isi,hpp,toko,gudang) values "
             "(\"A\",\"BERAS\",\"BARANG\",\"PCS\",1,14000,103,0)");
        exec("insert into supplier (kode,nama) values (\"S1\",\"SUPPLIER SATU\")");
        exec("insert into biaya (kode,nama) values (\"LST\",\"Listrik\")");
        exec("insert into kas (kode,nama,saldo) values (\"KP\",\"KAS PERUSAHAAN\",112000),(\"BANK\",\"BANK\",0)");
    }
    static QStringList figures() { return rows(kFigures); }

    static std::vector<Document> documents() {
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        return {
            {"purchase of 5 for 70,000 in cash", "f_transaksi_pembelian", "PB-DUA-1", purchase_save,
             "DELETE PEMBELIAN_BARANG#", "Pembelian PB-DUA-1 sudah dihapus di komputer lain",
             {"A=103.00", "BANK=0.00", "KP=112000.00"}},
            {"expense of 30,000", "f_transaksi_pengeluaran", "PG-DUA-1",
             [today](const QString &code) {
                 return list_row_save("tpengeluaran", {{"kode", code}, {"tanggal", today}, {"kd_biaya", "LST"},
                                                       {"kode_kas", "KP"}, {"jumlah", "30000"},
                                                       {"keterangan", "listrik"}});
             },
             "DELETE PENGELUARAN_OPERASIONAL#", "Pengeluaran PG-DUA-1 sudah dihapus di komputer lain",
             {"A=103.00", "BANK=0.00", "KP=112000.00"}},
            {"transfer of 50,000 from KP to BANK", "f_transaksi_mutasi_kas", "MK-DUA-1",
             [today](const QString &code) {
                 return list_row_save("tmutasikas", {{"kode", code}, {"tanggal", today}, {"debet", "BANK"},
                                                     {"kredit", "KP"}, {"rupiah", "50000"}, {"keterangan", "setor"}});
             },
             "DELETE MUTASIKAS_PERUSAHAAN#", "Mutasi kas MK-DUA-1 sudah dihapus di komputer lain",
             {"A=103.00", "BANK=0.00", "KP=112000.00"}},
        };
    }
};

TEST_F(HapusDiDuaKomputer, DeletedFromTheListOnBothIsTakenBackOnceAndTheSecondIsToldInWords) {
    start_as("MASTER");
    KomputerLain other(tdb(), "MASTER");
    for (const Document &d : documents())
        for (const bool window_first : {false, true}) {
            SCOPED_TRACE(std::string(d.name) + (window_first ? ", this window first" : ", the other first"));
            fresh();
            const QStringList report_before = cash_report("KP") + cash_report("BANK");
            ASSERT_EQ(other.send(d.save(d.code)).value(0), "ALL_PROCCESS_OK");
            ASSERT_NE(figures(), d.one_delete);
            QStringList other_said, window_said;
            {
                HoldReversal hold;
                std::thread helper;
                if (window_first) {
                    // The window's delete is held in its reversal while the other's waits
                    // for the document's lock, then both go on.
                    helper = std::thread([&] {
                        EXPECT_TRUE(wait_for([&] { return hold.held(); }));
                        auto watcher = tdb().connect();
                        const int before = sibuk_di_server(*watcher);
                        std::thread second([&] { other_said = other.send(d.word + d.code); });
                        EXPECT_TRUE(wait_for([&] { return sibuk_di_server(*watcher) > before; }));
                        hold.let_go();
                        second.join();
                    });
                    window_said = delete_from(d.list, d.code);
                } else {
                    helper = std::thread([&] { other_said = other.send(d.word + d.code); });
                    ASSERT_TRUE(QTest::qWaitFor([&] { return hold.held(); }, 60000));
                    // The window's delete waits for the other's lock; it is let go then.
                    std::thread release([&] {
                        auto watcher = tdb().connect();
                        EXPECT_TRUE(wait_for([&] { return sibuk_di_server(*watcher) > 0; }));
                        hold.let_go();
                    });
                    window_said = delete_from(d.list, d.code);
                    release.join();
                }
                helper.join();
            }
            EXPECT_EQ(figures(), d.one_delete);
            if (window_first) {
                for (const QString &m : window_said) EXPECT_FALSE(m.contains("Error")) << m.toStdString();
                EXPECT_EQ(other_said, QStringList{"DELETE_ERROR#ALASAN#" + d.gone});
            } else {
                EXPECT_EQ(other_said, QStringList{"DELETE_OK"});
                EXPECT_TRUE(window_said.contains("Hapus Data Error\n" + d.gone)) << window_said.join(" / ").toStdString();
                for (const QString &m : window_said) EXPECT_FALSE(m.contains("#")) << m.toStdString();
            }
            // The cash report reads the accounts as they are: nothing of the document, and
            // no difference turned into an opening balance.
            EXPECT_EQ(cash_report("KP") + cash_report("BANK"), report_before);
            EXPECT_EQ(report_before, (QStringList{"AWAL||112000|0|112000", "AWAL||0|0|0"}));
        }
}

}  // namespace
