// A cashier's value typed into a dialog of the till, then a known and an unknown EAN-13
// scanned into it at 5 ms and at a loaded 44-62 ms a key, then the dialog finished as
// the cashier finishes it: the sale is stored with the value as typed.
#include "sapuan_pindaian.h"

#include "pos/u_isi_keterangan.h"

namespace {

// Every code of the scan sweep but a person's own run, scanned into the focused control;
// the unknown one only with baru (a dialog handing scans to the sale would put it on as
// the item input does).
template <class Kode>
void pindai_semua(const QList<Kode> &kode, bool baru = true) {
    for (const Kode &p : kode) {
        if (p.orang || (!baru && p.kode == kEanBaru)) continue;
        SCOPED_TRACE(p.pemindai.nama + ", " + p.kode.toStdString());
        p.pemindai.pindai(p.kode, kPersonGap);
        keys_settle();
    }
}

}  // namespace

TEST_F(SapuanKasir, AValueTypedIntoATillsDialogBeforeScansIsStoredAsTyped) {
    const auto ketik_di = [](QLineEdit *e, const QString &isi) {
        click_to_focus(e, e->rect().center());
        press_as_person(Qt::Key_A, Qt::ControlModifier);
        tangan_48(isi, QChar());
        keys_settle();
    };
    struct Kasus {
        const char *nama;
        // Works the till from its item input with Sabun Mandi on the sale to a stored
        // sale, whose code it gives; sesudah: what the control held after the scans.
        std::function<QString(Tf_tambah_penjualan *, QString *sesudah)> kerja;
        const char *isi;  // what the cashier typed
        const char *sql;  // %1 the sale's code
        QString disimpan;
    };
    const Kasus kasus[] = {
        {"the note by F1",
         [&](Tf_tambah_penjualan *f, QString *sesudah) {
             siapkan_tombol(f, PerintahTombol::catatan);
             bool dilihat = false;
             {
                 const auto w = when_shown<Tf_isi_keterangan>(
                     [&](Tf_isi_keterangan &d) {
                         ketik_di(d.Edit1, "Antar sore");
                         pindai_semua(kode_kantor(), false);
                         *sesudah = d.Edit1->text();
                         click_as_seen(d.Button1, d.Button1->rect().center());
                     },
                     &dilihat);
                 press_as_person(Qt::Key_F1);
                 EXPECT_TRUE(QTest::qWaitFor([&] { return dilihat && QApplication::activeModalWidget() == f; }, 60000));
             }
             // The known codes, handed to the sale, go on it once the note is closed.
             EXPECT_TRUE(QTest::qWaitFor([&] { return tanda(f).isEmpty() && qty_kopi(f) == 2; }, 60000))
                 << qty_kopi(f) << " Kopi Bubuk; under the total: " << tanda(f).toStdString();
             kas_kp(f);
             return f8_lunas(f);
         },
         "Antar sore", "select keterangan from penjualan where kode=\"%1\"", "Antar sore"},
        {"the amount paid in the tender",
         [&](Tf_tambah_penjualan *f, QString *sesudah) {
             kas_kp(f);
             return f8_lunas(f, [&](Tf_pengembalian_uang &t) {
                 ketik_di(t.lbayar, "50000");
                 pindai_semua(kode_kantor());
                 *sesudah = strip_thousand_separators(t.lbayar->text());
                 press_as_person(Qt::Key_Return);
             });
         },
         "50000", "select concat(bayar,'|',piutang) from penjualan where kode=\"%1\"", "50000.00|0.00"},
    };
    di_kasir_terisi([&](Tf_tambah_penjualan *f) {
        for (const Kasus &k : kasus) {
            SCOPED_TRACE(k.nama);
            aktif(f);
            if (barang(f).isEmpty()) {
                click_to_focus(f->Edit1, f->Edit1->rect().center());
                pindai({"Sabun Mandi", "8990001", 5});
                ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            }
            QString sesudah;
            const QString kode = k.kerja(f, &sesudah);
            EXPECT_EQ(sesudah, k.isi) << "after the scans";
            EXPECT_EQ(satu(QString(k.sql).arg(kode)), k.disimpan);
        }
    });
}
