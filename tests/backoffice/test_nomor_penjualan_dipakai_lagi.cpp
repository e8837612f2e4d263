// A sale's profit rows follow the sale stored under its code. Reopened from its list
// with a line changed and saved again, they are written once, as the lines now are.
// Its number goes to the next sale once it is deleted and an earlier sale saved again
// has moved the last invoice back; the sale under the freed number keeps its own
// profit rows whatever comes late for the deleted one: a till's edit opened before the
// delete, or the delete from a list read before it. The Laba Rugi report from the side
// menu counts each stored sale once.
#include "app/flat_panel.h"
#include "base/money.h"
#include "base/sql_quote.h"
#include "data/posting_rules.h"
#include "link/cmd_jaga_dokumen.h"
#include "link/cmd_jaga_penjualan.h"
#include "link/request_line.h"
#include "pos/save/batch_penjualan.h"
#include "pos/tangan_kasir.h"
#include "support/date_typing.h"
#include "support/hapus_dan_laporan_kas.h"
#include "support/header_penjualan.h"
#include "support/komputer_lain.h"
#include "support/logged_in_window.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <optional>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class NomorPenjualanDipakaiLagi : public HapusDanLaporanKas<TanganKasir<LoggedInWindow>> {
protected:
    void SetUp() override {
        HapusDanLaporanKas<TanganKasir<LoggedInWindow>>::SetUp();
        kosongkan_dokumen();
        isi_induk();
        for (const char *t : {"barang", "labarugi", "request_faktur_penjualan", "historipoint"})
            exec(QString("delete from ") + t);
        exec("update kas set default_toko='True' where kode='KP'");
        exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis) values "
             "('R01','GULA PASIR 1KG','PCS',1,12000,15000,50,'BARANG'),"
             "('R04','SABUN MANDI','PCS',1,9000,15000,50,'BARANG')");
    }

    // The code a till asks for when it opens.
    static QString kode_baru(KomputerLain &kasir) {
        const QStringList r = kasir.send("SELECT KODE PENJUALAN BARU");
        EXPECT_TRUE(r.value(0).startsWith(reply::custom_ok)) << r.join(" / ").toStdString();
        return r.value(0).mid(reply::custom_ok.size());
    }
    // A walk-in customer's cash sale of one item, as the till stores it; reopened (under
    // its own code, as loaded with mark versi) when versi is given. The reply.
    static QStringList simpan_di(KomputerLain &kasir, const QString &kode, const QString &barang,
                                 const QString &nama, const QString &hpp,
                                 const std::optional<QString> &versi = std::nullopt) {
        HeaderPenjualan h = header_tunai(kode);
        if (versi) {
            h.flag_kode_baru = false;
            h.kode_penjualan_lama = kode;
            h.versi_lama = *versi;
        }
        const Penjualan p = penjualan_satu_baris(barang, nama, "15,000", hpp);
        return kasir.send(teks_request(batch_penjualan(h, p, hitung_total(p), {}).perintah));
    }
    static QString versi(KomputerLain &kasir, const QString &kode) { return versi_penjualan(*kasir.conn, kode, false); }

    // What the Laba Rugi report of today, from the side menu, lists: code|item|profit, sorted.
    QStringList laba_rugi_hari_ini() {
        const QString id = "f_laporan_laba_rugi";
        click_menu(id);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
        QWidget *p = page(id);
        if (!p) return {};
        const QString hari_ini = QDate::currentDate().toString("ddMMyyyy");
        type_date(p->findChild<QDateEdit *>("tanggal_mulai_" + id), hari_ini);
        type_date(p->findChild<QDateEdit *>("tanggal_akhir_" + id), hari_ini);
        click(p->findChild<FlatButton *>("buttonOKPeriode_" + id));
        EXPECT_TRUE(QTest::qWaitFor([] { return !request_pending(); }, 60000));
        MemTable *t = view_dataset(id);
        QStringList out;
        for (int r = 0; t && r < t->row_count(); ++r)
            out << QStringList{t->text(r, t->field_index("kode")), t->text(r, t->field_index("kode_barang")),
                               Money::parse_or_zero(t->text(r, t->field_index("labarugi"))).to_sql()}
                       .join("|");
        out.sort();
        return out;
    }
    // The sale rows of the code, its lines and its profit rows, sorted.
    static QStringList tersimpan(const QString &kode) {
        const QString q = sql_value(kode);
        QStringList r = rows("select concat('penjualan ',jumlah,' ',jam) from penjualan where kode=" + q +
                             " union all select concat('baris ',kode_barang,' ',qty) from itempenjualan where kode=" +
                             q + " union all select concat('laba ',kode_barang,' ',penjualan,' ',hpp,' ',labarugi) "
                             "from labarugi where kode=" + q);
        r.sort();
        return r;
    }
    // The sale's columns a sales list reads and shows.
    static QString kolom_daftar(const QString &kode) {
        return rows("select concat_ws('|',kode,tanggal,pelanggan,nama_pelanggan,operator,bayar,kembali,kode_kas,"
                    "jumlah,piutang,jt,tax_rupiah,diskon_rupiah,keterangan,lunas,nama_toko) from penjualan where kode=" +
                    sql_value(kode))
            .value(0);
    }
};

}  // namespace

TEST_F(NomorPenjualanDipakaiLagi, TheSaleUnderAFreedNumberKeepsItsProfitRowsAgainstLateEditsAndStaleDeletes) {
    start_as("MASTER");
    KomputerLain kasir(tdb(), "MASTER");

    // Two sales of sugar; the first is reopened and its line changed to soap: its
    // profit rows are written again once, as the soap's.
    const QString satu = kode_baru(kasir);
    ASSERT_EQ(simpan_di(kasir, satu, "R01", "GULA PASIR 1KG", "12000"), QStringList{"ALL_PROCCESS_OK"});
    const QString a = kode_baru(kasir);
    ASSERT_EQ(simpan_di(kasir, a, "R01", "GULA PASIR 1KG", "12000"), QStringList{"ALL_PROCCESS_OK"});
    const QString jam_a = rows("select jam from penjualan where kode=" + sql_value(a)).value(0);
    ASSERT_EQ(simpan_di(kasir, satu, "R04", "SABUN MANDI", "9000", versi(kasir, satu)), QStringList{"ALL_PROCCESS_OK"});
    const QStringList satu_tersimpan = tersimpan(satu);
    EXPECT_EQ(satu_tersimpan.filter(QRegularExpression("^(baris|laba) ")),
              (QStringList{"baris R04 1.00", "laba R04 15000.00 9000.00 6000.00"}));

    // This workstation's list shows sale a; a till opens it to edit.
    read_list("f_transaksi_penjualan_toko", "kode", a);
    const QString versi_a = versi(kasir, a);
    const QString daftar_a = kolom_daftar(a);

    // Another workstation deletes a from its own list: its rows and profit rows go.
    ASSERT_EQ(kasir.send(build_delete_request(kasir.list_row("tpenjualantoko", "penjualan", a)).statement),
              QStringList{"DELETE_OK"});
    EXPECT_EQ(tersimpan(a), QStringList{});

    // The next sale gets a's number: a walk-in's cash sale of 15,000 as a was, rung a
    // moment later, of soap.
    ASSERT_EQ(kode_baru(kasir), a);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QTime::currentTime().toString("hh:mm:ss") != jam_a; }, 60000));
    ASSERT_EQ(simpan_di(kasir, a, "R04", "SABUN MANDI", "9000"), QStringList{"ALL_PROCCESS_OK"});
    ASSERT_EQ(kolom_daftar(a), daftar_a) << "the list shows the new sale as it showed the deleted one";
    const QStringList b_tersimpan = tersimpan(a);
    EXPECT_EQ(b_tersimpan.filter(QRegularExpression("^(baris|laba) ")),
              (QStringList{"baris R04 1.00", "laba R04 15000.00 9000.00 6000.00"}));

    // The edit of a opened before its delete is saved: refused, the new sale stays.
    EXPECT_NE(simpan_di(kasir, a, "R01", "GULA PASIR 1KG", "12000", versi_a), QStringList{"ALL_PROCCESS_OK"});
    EXPECT_EQ(tersimpan(a), b_tersimpan);

    // The stale list's delete of a: refused in words, the new sale stays.
    const QStringList said = delete_from("f_transaksi_penjualan_toko", a);
    EXPECT_TRUE(said.contains("Hapus Data Error\n" + pesan_baris_diubah("penjualan", a))) << said.join(" / ").toStdString();
    EXPECT_EQ(tersimpan(a), b_tersimpan);
    EXPECT_EQ(tersimpan(satu), satu_tersimpan);
    EXPECT_EQ(rows("select concat(kode,'=',toko) from barang order by kode"), (QStringList{"R01=50.00", "R04=48.00"}));

    // The report of the day: the two stored sales, each once.
    EXPECT_EQ(laba_rugi_hari_ini(), (QStringList{satu + "|R04|6000", a + "|R04|6000"}));

    // Read again, the list deletes the new sale: its rows, profit rows and stock go
    // back, and the report keeps the first sale alone.
    const QStringList said_lagi = delete_from("f_transaksi_penjualan_toko", a);
    for (const QString &m : said_lagi) EXPECT_FALSE(m.contains("Error")) << m.toStdString();
    EXPECT_EQ(tersimpan(a), QStringList{});
    EXPECT_EQ(rows("select concat(kode,'=',toko) from barang order by kode"), (QStringList{"R01=50.00", "R04=49.00"}));
    EXPECT_EQ(laba_rugi_hari_ini(), QStringList{satu + "|R04|6000"});
}

TEST_F(NomorPenjualanDipakaiLagi, ASaleReopenedFromItsListWithALineChangedWritesItsProfitRowsOnce) {
    start_as("MASTER");
    const QString halaman = "f_transaksi_penjualan_toko";
    click_menu(halaman);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(halaman) != nullptr; }, 60000));

    // Two bags of sugar, paid 30,000.
    QString kode;
    di_form_kasir([&] { click(control<FlatButton>("btambah_", halaman)); },
                  [&](KasirDriver &k) {
                      kode = f->ekode->text();
                      f->cprint_after_save->setChecked(false);
                      scan("R01");
                      qty(1, "2");
                      k.bayar = "30000";
                      EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                  });
    ASSERT_FALSE(kode.isEmpty());
    EXPECT_EQ(tersimpan(kode).filter(QRegularExpression("^laba ")),
              QStringList{"laba R01 30000.00 24000.00 6000.00"});

    // Reopened twice from the list: sugar down to one and soap added, then saved again
    // as it is. Each save writes the profit rows of the lines as they are, once.
    for (int kali = 0; kali < 2; ++kali) {
        SCOPED_TRACE(kali);
        read_list(halaman, "kode", kode);
        MemTable *t = view_dataset(halaman);
        auto *grid = control<PageGrid>("dbgrid_", halaman);
        int row = -1;
        for (int r = 0; r < t->row_count(); ++r)
            if (t->text(r, t->field_index("kode")) == kode) row = r;
        ASSERT_GE(row, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
        di_form_kasir([&] { click(control<FlatButton>("bedit_", halaman)); },
                      [&](KasirDriver &k) {
                          ASSERT_EQ(f->ekode->text(), kode);
                          if (kali == 0) {
                              qty(1, "1");
                              scan("R04");
                          }
                          k.bayar = "30000";
                          EXPECT_TRUE(simpan(k)) << k.pesan.join(" / ").toStdString();
                      });
        EXPECT_EQ(tersimpan(kode),
                  (QStringList{"baris R01 1.00", "baris R04 1.00", "laba R01 15000.00 12000.00 3000.00",
                               "laba R04 15000.00 9000.00 6000.00",
                               "penjualan 30000.00 " +
                                   rows("select jam from penjualan where kode=" + sql_value(kode)).value(0)}));
        EXPECT_EQ(rows("select concat(kode,'=',toko) from barang order by kode"),
                  (QStringList{"R01=49.00", "R04=49.00"}));
        EXPECT_EQ(laba_rugi_hari_ini(), (QStringList{kode + "|R01|3000", kode + "|R04|6000"}));
    }
}
