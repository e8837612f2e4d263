// A sale put on leasing with the LEASING button, and every row and balance a sale's
// save writes, read so that the same sale saved another time can be held to it.
// Mixed into a fixture with the cashier's hands (TanganKasir) on a window fixture that
// gives the test database as db().
#pragma once

#include "dialog_driver.h"
#include "kasir_driver.h"

#include "base/money.h"
#include "base/sql_quote.h"
#include "pos/u_bayar_leasing_1.h"
#include "pos/u_leasing.h"
#include "support/pointer_click.h"
#include "support/query_rows.h"
#include "support/row_diff.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

template <class Base>
class JualLeasing : public Base {
public:
    // The LEASING button: the first leasing company picked, 1,000 down and 500 admin
    // into KL typed where the sale has no leasing yet (the down payment typed over it
    // when panjar_leasing says so), OK; refused, Cancel. Whether the sale was saved; a
    // refusal is among the cashier's messages.
    bool simpan_leasing(KasirDriver &k) {
        DialogDriver<Tf_leasing> daftar;
        daftar.isi = [](Tf_leasing *l) { QTest::mouseClick(l->Button3, Qt::LeftButton); };  // PILIH
        DialogDriver<Tf_bayar_leasing_1> d;
        d.isi = [this](Tf_bayar_leasing_1 *b) {
            if (b->Edit1->text().isEmpty()) {
                QTest::mouseClick(b->Button3, Qt::LeftButton);
                b->Edit3->setFocus();
                QTest::keyClicks(b->Edit3, "1000");
                b->Edit4->setFocus();
                QTest::keyClicks(b->Edit4, "500");
                b->ComboBox1->setCurrentText("KL");
            }
            if (!panjar_leasing.isEmpty()) {
                click_as_seen(b->Edit3, b->Edit3->rect().center());
                QTest::keyClick(b->Edit3, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(b->Edit3, panjar_leasing);
            }
            const QPointer<Tf_bayar_leasing_1> dialog(b);
            QTest::mouseClick(b->Button1, Qt::LeftButton);
            if (dialog && dialog->isVisible()) QTest::mouseClick(dialog->Button2, Qt::LeftButton);
        };
        auto &f = this->f;
        const QString kode = f->ekode->text();
        f->simpan_berhasil = false;
        const qsizetype sebelum = k.pesan.size();
        QTest::mouseClick(f->bbayar_leasing, Qt::LeftButton);
        const bool tersimpan =
            QTest::qWaitFor([&] { return f->simpan_berhasil || k.pesan.size() > sebelum; }, 60000) &&
            f->simpan_berhasil && this->selesai(kode);
        dialog_leasing_dibuka += d.dibuka;
        panjar_leasing.clear();
        return tersimpan;
    }

    // The rows of a query, each as its cells joined by "|" ("NULL" for a null).
    static QStringList baris_query(const QString &sql) { return query_rows(Base::db(), sql); }
    // What each cash account received between two readings ("KP 20000.00").
    static QStringList masuk_kas(const QMap<QString, Money> &dulu, const QMap<QString, Money> &kini) {
        QStringList out;
        for (auto i = kini.begin(); i != kini.end(); ++i)
            if (i.value() != dulu.value(i.key())) out << i.key() + " " + (i.value() - dulu.value(i.key())).to_sql();
        return out;
    }
    // Every row the save of the sale writes; the time of day of the header left out.
    static QStringList baris_penjualan(const QString &kode) {
        const QString k = "\"" + kode + "\"";
        QStringList out;
        DbResult h;
        EXPECT_TRUE(Base::db().query("select * from penjualan where kode=" + k, h));
        for (const auto &row : h.rows)
            for (size_t c = 0; c < row.size() && c < h.fields.size(); ++c)
                if (h.fields[c].name != "jam") out << "penjualan." + h.fields[c].name + "=" + row[c].value_or("NULL");
        for (const QString &sql :
             {"select * from itempenjualan where kode=" + k + " order by nourut",
              "select * from labarugi where kode=" + k + " order by kode_barang",
              "select * from subitempenjualan where no_faktur=" + k,
              "select * from itempenjualan_paket where kode=" + k,
              "select * from kontribusianggota where kode=" + k,
              "select * from tabel_angsuran where kode=" + k + " order by angsuranke",
              "select * from itempiutang where kode_piutang=" + k + " order by kode",
              "select * from piutang where kode in (\"DP" + kode + "\",\"DPA" + kode + "\") order by kode",
              "select * from historipoint where no_faktur=" + k, "select * from bayarleasing where kode=" + k,
              // The time of day of a savings withdrawal is the save's, as the header's.
              "select kode,tanggal,pelanggan,jumlah,jenis,keterangan,kode_kas,sumber,sumber_faktur from tabungan "
              "where kode=" + k})
            out << sql + ": " + baris_query(sql).join(" / ");
        return out;
    }
    // Every balance a sale may move, by name: each cash account, the shop stock of each
    // item, what each customer owes.
    static QMap<QString, Money> neraca() {
        QMap<QString, Money> out;
        const std::pair<const char *, const char *> daftar[] = {{"kas ", "select kode,saldo from kas"},
                                                                {"toko ", "select kode,toko from barang"},
                                                                {"piutang ", "select kode,saldo_piutang from pelanggan"}};
        for (const auto &[awalan, sql] : daftar)
            for (const QString &r : baris_query(sql))
                out[awalan + r.section('|', 0, 0)] = Money::parse_or_zero(r.section('|', 1));
        return out;
    }
    // Every row the save of the sale wrote, its code put aside: a sale made again the
    // same way stores the same.
    static QStringList tersimpan(const QString &kode) {
        QStringList out;
        for (QString s : baris_penjualan(kode)) out << s.replace(kode, "<kode>");
        return out;
    }
    // What tersimpan gives after a save that was not there before it: rows an earlier
    // sale left under a code the program issues again are not the save's.
    static QStringList baris_baru(const QStringList &sebelum, const QStringList &sesudah) {
        // By query: the header's fields are lines of their own only once it is stored.
        QMap<QString, QStringList> ada;
        const auto isi = [](const QString &s) { return s.section(": ", 1).split(" / ", Qt::SkipEmptyParts); };
        for (const QString &s : sebelum)
            if (s.startsWith("select ")) ada[s.section(": ", 0, 0)] = isi(s);
        QStringList out;
        for (const QString &s : sesudah) {
            if (!s.startsWith("select ")) {
                out << s;
                continue;
            }
            const QString query = s.section(": ", 0, 0);
            QStringList baru = isi(s);
            for (const QString &r : ada.value(query)) baru.removeOne(r);
            out << query + ": " + baru.join(" / ");
        }
        return out;
    }

    // What one leasing sale saved once wrote and moved: every row under its code, what
    // each balance received. A sale saved under a lost answer is held to it.
    struct SekaliSimpan {
        QStringList baris, gerak;
    };
    // The sale rung up by isi on the form buka opens, saved once with LEASING.
    SekaliSimpan leasing_sekali(const std::function<void()> &buka, const std::function<void()> &isi) {
        const auto awal = neraca();
        QString kode;
        QStringList ada;
        this->di_form_kasir(buka, [&](KasirDriver &k) {
            kode = this->f->ekode->text();
            ada = tersimpan(kode);
            isi();
            EXPECT_TRUE(simpan_leasing(k)) << k.pesan.join(" / ").toStdString();
        });
        EXPECT_EQ(baris_query("select concat_ws('|',visa,panjar,admleasing) from penjualan p join bayarleasing b on "
                              "b.kode=p.kode where p.kode=" + sql_value(kode)),
                  QStringList{"LEASING-1|1000.00|500.00"});
        return {baris_baru(ada, tersimpan(kode)), masuk_kas(awal, neraca())};
    }
    // After a case: one sale more than jumlah_awal, whose rows (ada: those under its code
    // before) and balances since awal are those of the sale saved once.
    static void seperti_sekali(const SekaliSimpan &sekali, const QStringList &ada, const QString &kode,
                               const QMap<QString, Money> &awal, int jumlah_awal) {
        EXPECT_EQ(baris_query("select count(*) from penjualan").value(0).toInt(), jumlah_awal + 1);
        EXPECT_EQ(row_diff(sekali.baris, baris_baru(ada, tersimpan(kode))), QStringList{});
        EXPECT_EQ(masuk_kas(awal, neraca()), sekali.gerak);
    }

    QString panjar_leasing;  // typed over the leasing dialog's down payment by simpan_leasing
    int dialog_leasing_dibuka = 0;  // how often the LEASING button opened its dialog
};
