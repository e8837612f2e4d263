// A loaded 40 ms scanner at the till of a workstation that reaches the shop only through
// the relay, struck where the cashier's own keys take no typing: the line the cursor
// moved to after a quantity's Enter, a place of the till that shows what it holds
// without taking keys, the payment term the focus goes to after a customer picked with
// F11. There is no database to ask whether a run is a code the shop knows, yet each scan
// is its item on the sale, once, and F8 stores the sale so. Keys come from timers at
// their moments into whatever has the focus.
#include "relay_pindaian.h"

#include "base/number_format.h"
#include "pos/u_viewpelanggan.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The loaded scanner's gaps for code, its Enter 48 ms after the last character.
QList<unsigned long> jeda_pindai(const QString &kode) {
    QList<unsigned long> jeda = kPindaiSibuk.mid(0, kode.size() - 1);
    jeda << 48;
    return jeda;
}

class RelayPindaianKasir : public RelayPindaian {
protected:
    void SetUp() override {
        RelayPindaian::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (const char *sql : {"delete from pelanggan where kode in ('P1','P2')",
                                "insert into pelanggan (kode,nama,alamat,saldo_piutang) values "
                                "('P1','Budi','Jl. Mawar',0),('P2','Sari','Jl. Melati',0)"})
            ASSERT_TRUE(check->exec(sql)) << sql;
    }
    // The sale stored by F8 with its tender paid: its lines as stored, and its customer.
    QStringList simpan_dan_baca(KasirDriver &kasir) {
        const QString kode = f->ekode->text();
        kasir.bayar = "10000000";
        EXPECT_TRUE(simpan(kasir)) << kasir.pesan.join(" / ").toStdString();
        return rows("select concat_ws('|',kode_barang,qty) from itempenjualan where kode=" + sql_value(kode) +
                    " order by nourut") +
               rows("select concat('pelanggan ',ifnull(pelanggan,'')) from penjualan where kode=" + sql_value(kode));
    }
    // The quantity of the line of the item named nama; 0 when there is none.
    double qty_barang(const QString &nama) const {
        double n = 0;
        for (int r = 1; r < f->s1->model()->rowCount(); ++r)
            if (f->s1->model()->index(r, k_nama).data().toString() == nama)
                n += strip_thousand_separators(f->s1->model()->index(r, k_qty).data().toString()).toDouble();
        return n;
    }
};

// A line of soap, its QTY clicked, 3 typed and Enter struck 45 ms after it as a quick
// hand strikes it; then the coffee's barcode from a loaded scanner, its first key a
// moment after that Enter, the relay answering at once or holding the till's answer
// 1.5 s. The coffee is the sale's second line, once; the soap keeps 3; nothing is said;
// F8 stores the sale so.
TEST_F(RelayPindaianKasir, AScanRightAfterAQuantitysEnterIsItsItemOnTheSaleOnce) {
    const struct {
        const char *nama;
        int tahan_ms;          // the relay holds each answer to the till this long
        unsigned long sesudah;  // the scan's first key, after the quantity's Enter
    } kasus[] = {{"the relay answering at once", 0, 120}, {"the relay answering at once, a scan a moment later", 0, 400},
                 {"the relay holding the till's answer", 1500, 120}};
    for (const auto &k : kasus) {
        SCOPED_TRACE(k.nama);
        QStringList disimpan;
        di_kasir_baru([&](KasirDriver &kasir) {
            scan("A01");
            ASSERT_TRUE(QTest::qWaitFor([&] { return barang() == QStringList{"SABUN MANDI"} && !request_pending(); },
                                        60000));
            f->pilih_sel(1, k_qty);
            click_to_focus(f->Edit1, QPoint(4, f->Edit1->height() / 2));
            ASSERT_TRUE(f->Edit1->hasFocus());
            f->Edit1->selectAll();
            relay.set_delay("KASIR1", k.tahan_ms);
            const QString kode = "2012345678905";
            QList<unsigned long> jeda{45, k.sesudah};
            jeda << jeda_pindai(kode);
            strike_in_real_time("3\r" + kode + "\r", jeda, kPersonGap);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return barang() == QStringList({"SABUN MANDI", "KOPI BUBUK"}) && !request_pending(); }, 60000))
                << barang().join(", ").toStdString();
            relay.set_delay("KASIR1", 0);
            keys_settle();
            QTest::qWait(300);
            EXPECT_EQ(barang(), QStringList({"SABUN MANDI", "KOPI BUBUK"}));
            EXPECT_EQ(f->s1->model()->index(1, k_qty).data().toString(), "3");
            EXPECT_EQ(f->s1->model()->index(2, k_qty).data().toString(), "1");
            EXPECT_EQ(kasir.pesan, QStringList());
            disimpan = simpan_dan_baca(kasir);
        });
        EXPECT_EQ(disimpan, QStringList({"A01|3.00", "A02|1.00", "pelanggan "}));
    }
}

// Every place of the till that takes no typing, taken from the till itself: each cell of
// the soap's line and of the empty line below it where the item input stands read-only
// (reached as the cashier reaches it, a click on the line's name and Right), the soap's
// own name cell, and each read-only field the till shows. A loaded scanner's coffee
// barcode struck there is one more coffee on the sale each time; F8 stores them all.
TEST_F(RelayPindaianKasir, AScanWhereTheTillTakesNoTypingIsOneMoreItemEachTime) {
    QStringList disimpan;
    int dipindai = 0;
    const QString kode = "2012345678905";
    di_kasir_baru([&](KasirDriver &kasir) {
        scan("A01");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return barang() == QStringList{"SABUN MANDI"} && !request_pending(); }, 60000));
        const auto pindai_di = [&](const QString &tempat) {
            SCOPED_TRACE(tempat.toStdString());
            const double kopi = qty_barang("KOPI BUBUK");
            strike_in_real_time(kode + "\r", jeda_pindai(kode), kPersonGap);
            EXPECT_TRUE(QTest::qWaitFor([&] { return qty_barang("KOPI BUBUK") == kopi + 1 && !request_pending(); },
                                        60000))
                << qty_barang("KOPI BUBUK") << " after " << kopi;
            keys_settle();
            EXPECT_EQ(qty_barang("SABUN MANDI"), 1);
            EXPECT_EQ(kasir.pesan, QStringList());
            ++dipindai;
        };
        // The grid's cells, on the soap's line and on the empty line below it.
        const QAbstractItemModel *m = f->s1->model();
        for (const bool kosong : {false, true}) {
            for (int c = 0; c < m->columnCount(); ++c) {
                if (f->s1->isColumnHidden(c)) continue;
                int r = 1;
                if (kosong)
                    while (f->jual.baris[size_t(r)].ada_barang()) ++r;
                f->s1->scrollTo(m->index(r, k_nama));
                const QRect sel = f->s1->visualRect(m->index(r, k_nama));
                click_as_seen(f->s1->viewport(), QPoint(sel.left() + 4, sel.center().y()));
                ASSERT_TRUE(QTest::qWaitFor([&] { return f->baris_sekarang() == r && f->Edit1->hasFocus(); }, 60000));
                for (int i = 0; i < c; ++i) press_as_person(Qt::Key_Right);
                keys_settle();
                if (f->kolom_sekarang() != c) continue;  // no way there by keys
                // The soap's name cell takes no key but Backspace and Enter.
                const bool nama_terisi = c == k_nama && !kosong;
                if (!f->Edit1->isReadOnly() && !nama_terisi) continue;
                pindai_di(QString("%1 line, column %2").arg(kosong ? "empty" : "soap's").arg(c));
            }
        }
        // The fields of the till that show what they hold and take no keys.
        for (QLineEdit *e : f->findChildren<QLineEdit *>()) {
            if (e == f->Edit1 || !e->isVisible() || !e->isEnabled() || !e->isReadOnly() || e->focusPolicy() == Qt::NoFocus)
                continue;
            click_to_focus(e, QPoint(4, e->height() / 2));
            if (!e->hasFocus()) continue;
            pindai_di(e->objectName());
        }
        disimpan = simpan_dan_baca(kasir);
    });
    EXPECT_GE(dipindai, 8) << "the sweep reached too few places";
    EXPECT_EQ(disimpan, QStringList({"A01|1.00", "A02|" + QString::number(dipindai) + ".00", "pelanggan "}));
}

// F11 on a sale of soap, the customer list's second customer picked by Down and Enter,
// then a loaded scanner's coffee barcode, its first key from the moment of that Enter to
// well after it: while the list still takes the customer, while the list and the till
// ask the shop for the customer's details and prices one request after another, and once
// they have done; and struck the moment each of those requests is being handed to the
// relay, before its busy bar shows. The coffee is a line of the sale, once, whole: no
// part of its code typed anywhere, no code said to wait; the customer picked is the
// sale's, nothing is said; F8 stores the sale with both lines and its customer.
TEST_F(RelayPindaianKasir, AScanRightAfterACustomerPickedWithF11IsItsItemOnTheSaleOnce) {
    const struct {
        const char *nama;
        unsigned long sesudah;  // the scan's first key, after the picker's Enter
        int saat_kirim = 0;     // else at the first moment this request after the pick is being sent
    } kasus[] = {{"with the Enter", 0},
                 {"100 ms after", 100},
                 {"at once", 120},
                 {"200 ms after", 200},
                 {"300 ms after", 300},
                 {"400 ms after", 400},
                 {"500 ms after", 500},
                 {"700 ms after", 700},
                 {"as the first request after the pick is sent", 0, 1},
                 {"as the second request after the pick is sent", 0, 2},
                 {"as the third request after the pick is sent", 0, 3}};
    for (const auto &k : kasus) {
        SCOPED_TRACE(k.nama);
        QStringList disimpan;
        QString dipilih;
        di_kasir_baru([&](KasirDriver &kasir) {
            scan("A01");
            ASSERT_TRUE(QTest::qWaitFor([&] { return barang() == QStringList{"SABUN MANDI"} && !request_pending(); },
                                        60000));
            click_to_focus(f->Edit1, QPoint(4, f->Edit1->height() / 2));
            ASSERT_TRUE(f->Edit1->hasFocus());
            // Once the list stands, Down and Enter as a hand strikes them, then the scanner.
            const QString kode = "2012345678905";
            const auto terkirim = std::make_shared<int>(0);
            const QString keys = QString("\x1f\r") + kode + "\r";
            QTimer lihat, kirim;
            qsizetype sebelum = 0;
            lihat.setInterval(20);
            QObject::connect(&lihat, &QTimer::timeout, &lihat, [&] {
                auto *p = qobject_cast<Tf_viewpelanggan *>(QApplication::activeModalWidget());
                if (!p || !p->isVisible() || request_pending() || p->MemDataset1->row_count() < 2 ||
                    !p->DBGrid1->hasFocus())
                    return;
                lihat.stop();
                dipilih = p->MemDataset1->text(1, 0);
                if (k.saat_kirim > 0) {
                    sebelum = relay.received("KASIR1").filter("SQL_SELECT_OUT#").size();
                    strike_from_now("\x1f\r", {kPersonGap}, kPersonGap, terkirim);
                    kirim.start();
                    return;
                }
                QList<unsigned long> jeda{kPersonGap, k.sesudah};
                jeda << jeda_pindai(kode);
                strike_from_now(keys, jeda, kPersonGap, terkirim);
            });
            // Once Down is in, the scanner struck when the request asked for is on its way
            // to the relay, its bar not up; sebelum: what the relay had before the pick.
            // (The Enter counts as sent only once the list has taken the customer.)
            kirim.setInterval(1);
            kirim.setTimerType(Qt::PreciseTimer);
            QObject::connect(&kirim, &QTimer::timeout, &kirim, [&] {
                if (*terkirim < 1) return;
                const qsizetype dikirim = relay.received("KASIR1").filter("SQL_SELECT_OUT#").size();
                if (!relay_request_waiting() || request_pending() || dikirim - sebelum != k.saat_kirim - 1) return;
                kirim.stop();
                strike_from_now(kode + "\r", jeda_pindai(kode), 0, terkirim);
            });
            lihat.start();
            press_as_person(Qt::Key_F11);
            EXPECT_TRUE(QTest::qWaitFor([&] { return *terkirim == int(keys.size()); }, 60000)) << "keys not sent";
            lookup_answered();
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return barang() == QStringList({"SABUN MANDI", "KOPI BUBUK"}) && !request_pending(); }, 60000))
                << barang().join(", ").toStdString();
            keys_settle();
            QTest::qWait(300);
            EXPECT_EQ(barang(), QStringList({"SABUN MANDI", "KOPI BUBUK"}));
            for (const int r : {1, 2}) EXPECT_EQ(f->s1->model()->index(r, k_qty).data().toString(), "1") << r;
            // No part of the code was left typed, nor said to wait.
            EXPECT_EQ(f->Edit1->text(), "");
            EXPECT_FALSE(shown_on_screen("menunggu"));
            EXPECT_FALSE(shown_on_screen("tidak diterima"));
            EXPECT_EQ(f->panel_pilih_barang, nullptr);
            for (QLineEdit *e : f->findChildren<QLineEdit *>())
                EXPECT_FALSE(e->text().contains("2012") || e->text().contains("8905")) << e->objectName().toStdString();
            ASSERT_FALSE(dipilih.isEmpty()) << "the customer list never stood";
            EXPECT_EQ(f->eno_member->text(), dipilih);
            EXPECT_EQ(kasir.pesan, QStringList());
            disimpan = simpan_dan_baca(kasir);
        });
        EXPECT_EQ(disimpan, QStringList({"A01|1.00", "A02|1.00", "pelanggan " + dipilih}));
    }
}

}  // namespace
