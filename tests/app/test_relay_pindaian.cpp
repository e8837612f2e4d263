// A loaded scanner on a workstation that reaches the shop only through the relay, the
// relay holding back its answers: the code lookup that tells a scan from a quick hand
// has no database to ask there, so a run at a pace both keep is decided at its Enter,
// as the person's keys, whatever the relay does; and once the relay answers again a
// scan at the till's item input is an item of the sale. Keys come from timers at their
// moments into whatever has the focus.
#include "relay_pindaian.h"

namespace {

// A line of the sale, then the relay holds back every answer to the till. Into the
// line's quantity a loaded scanner sends the code of an item the shop stocks, 44-62 ms
// a key, then Enter: every character shows in the quantity as struck, and the run is
// decided within the lookup's longest wait of its Enter, as the person's keys (the
// relay workstation has no database to ask), whatever the relay holds. The till's
// request after that Enter gets its answer again; then the scanner's code at the item
// input is an item of the sale.
TEST_F(RelayPindaian, ALoadedScannersRunIsDecidedAtItsEnterWhileTheRelayHoldsItsAnswers) {
    const QStringList kata = di_kasir_baru([&](KasirDriver &) {
        scan("A01");
        ASSERT_TRUE(QTest::qWaitFor([&] { return barang() == QStringList{"SABUN MANDI"} && !request_pending(); },
                                    60000));
        // Kept back until the till asks again after the quantity.
        relay.hold_answers_until("KASIR1", "barang_diskon");

        f->pilih_sel(1, k_qty);
        QLineEdit *qty = f->Edit1;
        click_to_focus(qty, QPoint(4, qty->height() / 2));
        ASSERT_TRUE(qty->hasFocus());
        qty->selectAll();
        const QString kode = "240017";
        QList<std::pair<QString, qint64>> tampil;  // the quantity as it changed, on the keys' clock
        const auto catat = QObject::connect(qty, &QLineEdit::textChanged, qty, [&tampil](const QString &t) {
            tampil.append({t, real_key_clock().elapsed()});
        });
        // The first moment the reader, the run typed, holds nothing and waits for no answer.
        qint64 diputuskan = -1;
        QTimer lihat;
        lihat.setInterval(2);
        QObject::connect(&lihat, &QTimer::timeout, [&] {
            const bool diketik = std::any_of(tampil.cbegin(), tampil.cend(), [&](const auto &t) { return t.first == kode; });
            if (diputuskan < 0 && diketik && ketukan_tertahan() == 0 && !kode_ditunggu())
                diputuskan = real_key_clock().elapsed();
        });
        lihat.start();

        QList<unsigned long> jeda = kPindaiSibuk.mid(0, kode.size() - 1);
        jeda << 48;
        QApplication::processEvents();
        const qint64 mulai = real_key_clock().elapsed();
        strike_in_real_time(kode + "\r", jeda, kPersonGap);
        ASSERT_TRUE(QTest::qWaitFor([&] { return diputuskan >= 0; }, 60000)) << "the run was never decided";
        lihat.stop();
        QObject::disconnect(catat);

        // When each key was struck, and the first moment the quantity showed it.
        qint64 dipukul = mulai + qint64(kPersonGap), paling_lama = 0;
        for (qsizetype i = 0; i < kode.size(); ++i) {
            if (i > 0) dipukul += qint64(jeda[i - 1]);
            const auto ada = std::find_if(tampil.cbegin(), tampil.cend(),
                                          [&](const auto &t) { return t.first == kode.left(i + 1); });
            ASSERT_NE(ada, tampil.cend()) << kode.left(i + 1).toStdString() << " never showed";
            paling_lama = std::max(paling_lama, ada->second - dipukul);
        }
        const qint64 enter = dipukul + qint64(jeda.last());
        EXPECT_LT(paling_lama, KodeToko::kTungguJawabMs) << "a character showed so long after its key";
        EXPECT_LT(diputuskan - enter, KodeToko::kTungguJawabMs) << "the run waited so long after its Enter";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !request_pending(); }, 60000));
        keys_settle();
        EXPECT_EQ(f->s1->model()->index(1, k_qty).data().toString(), kode) << "the quantity is not as typed";
        EXPECT_EQ(barang(), QStringList{"SABUN MANDI"}) << "the run was taken as a scan";

        // The scanner at the item input.
        f->pilih_sel(2, k_nama);
        click_to_focus(f->Edit1, QPoint(4, f->Edit1->height() / 2));
        ASSERT_TRUE(f->Edit1->hasFocus());
        strike_in_real_time("2012345678905\r", kPindaiSibuk, kPersonGap);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return barang() == QStringList({"SABUN MANDI", "KOPI BUBUK"}) && !request_pending(); }, 60000))
            << barang().join(", ").toStdString();
    });
    EXPECT_EQ(kata, QStringList()) << "the cashier was told something";
}

// A loaded scanner at the till's item input of a relay workstation, the relay slow to
// answer: the first item's code is looked up through the relay (the busy bar up, the
// link being made again), and 400 ms after its Enter the next item is scanned. Nothing
// those keys would do happens under the busy bar; once the till has its answer and has
// put the first item on the sale, the keys come in order and the second item is a line
// of the sale too, once.
TEST_F(RelayPindaian, KeysStruckWhileTheRelayHoldsTheTillsAnswerComeInOrderOnceItAnswers) {
    const QStringList kata = di_kasir_baru([&](KasirDriver &) {
        f->pilih_sel(1, k_nama);
        click_to_focus(f->Edit1, QPoint(4, f->Edit1->height() / 2));
        ASSERT_TRUE(f->Edit1->hasFocus());

        // What the item input and the sale's second line showed while a request was out.
        QStringList di_bawah_bar;
        const auto catat = QObject::connect(f->Edit1, &QLineEdit::textChanged, f->Edit1, [&](const QString &t) {
            if (request_pending() && t.startsWith("20")) di_bawah_bar << t;
        });
        const auto baris = QObject::connect(f->s1->model(), &QAbstractItemModel::dataChanged, f->s1,
                                            [&](const QModelIndex &a, const QModelIndex &) {
                                                if (request_pending() && a.row() >= 2) di_bawah_bar << "baris 2";
                                            });
        relay.set_delay("KASIR1", 2500);
        // Two codes at 44-62 ms a key, each ended 48 ms after its last digit, 400 ms apart.
        QList<unsigned long> jeda;
        jeda << kPindaiSibuk << 48 << 400 << kPindaiSibuk << 48;
        strike_in_real_time("8991234567895\r2012345678905\r", jeda, kPersonGap);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return barang() == QStringList({"SABUN MANDI", "KOPI BUBUK"}) && !request_pending(); }, 60000))
            << barang().join(", ").toStdString();
        relay.set_delay("KASIR1", 0);
        keys_settle();
        QObject::disconnect(catat);
        QObject::disconnect(baris);
        EXPECT_EQ(di_bawah_bar, QStringList()) << "keys acted while the busy bar was up";
        EXPECT_EQ(barang().join(", "), "SABUN MANDI, KOPI BUBUK");
        for (const int r : {1, 2}) EXPECT_EQ(f->s1->model()->index(r, k_qty).data().toString(), "1") << r;
    });
    EXPECT_EQ(kata, QStringList()) << "the cashier was told something";
}

// On a relay workstation the relay answers the till 2.5 s late. A code is scanned into
// the item input; under the busy bar of its lookup the cashier clicks DISC. (or the
// customer's code) and types there. Once the till has its answer the item is a line of
// the sale, and what was typed is in the field clicked, not in the next item cell.
TEST_F(RelayPindaian, AClickOnAFieldUnderTheBusyBarThenTypingLandInTheFieldClicked) {
    di_kasir_baru([&](KasirDriver &) {
        scan("A01");
        ASSERT_TRUE(QTest::qWaitFor([&] { return barang() == QStringList{"SABUN MANDI"} && !request_pending(); },
                                    60000));
        struct Kasus {
            const char *nama;
            QLineEdit *isian;
            QString ketik;
            QString kode;
            QStringList barang;
        };
        for (const Kasus &k : {Kasus{"DISC.", f->epdiskon, "10", "2012345678905", {"SABUN MANDI", "KOPI BUBUK"}},
                               Kasus{"PELANGGAN", f->eno_member, "P001", "240017",
                                     {"SABUN MANDI", "KOPI BUBUK", "TEH KOTAK"}}}) {
            SCOPED_TRACE(k.nama);
            int r = 1;
            while (f->jual.baris[size_t(r)].ada_barang()) ++r;
            f->pilih_sel(r, k_nama);
            click_to_focus(f->Edit1, QPoint(4, f->Edit1->height() / 2));
            ASSERT_TRUE(f->Edit1->hasFocus());
            QStringList di_bawah_bar;
            for (QLineEdit *e : {f->Edit1, k.isian})
                QObject::connect(e, &QLineEdit::textChanged, w.get(), [&di_bawah_bar, e](const QString &t) {
                    if (request_pending()) di_bawah_bar << e->objectName() + ":" + t;
                });
            relay.set_delay("KASIR1", 2500);
            QList<unsigned long> jeda;
            const unsigned long enter = pindai_dari(k.kode, kPersonGap, &jeda);
            // 500 ms after the scan's Enter the click, 200 ms later the typing at a quick hand's pace.
            QLineEdit *isian = k.isian;
            QTimer::singleShot(int(enter) + 500, w.get(), [isian] { click_as_seen(isian, QPoint(4, isian->height() / 2)); });
            QTimer::singleShot(int(enter) + 700, w.get(), [ketik = k.ketik] { strike_in_real_time(ketik, {48, 46, 50}, 0); });
            strike_in_real_time(k.kode + "\r", jeda, kPersonGap);
            EXPECT_TRUE(QTest::qWaitFor([&] { return isian->text() == k.ketik && !request_pending(); }, 60000))
                << isian->text().toStdString() << " / " << barang().join(", ").toStdString();
            relay.set_delay("KASIR1", 0);
            keys_settle();
            for (QLineEdit *e : {f->Edit1, k.isian}) QObject::disconnect(e, nullptr, w.get(), nullptr);
            EXPECT_EQ(isian->text(), k.ketik);
            EXPECT_TRUE(isian->hasFocus());
            EXPECT_EQ(barang(), k.barang);
            EXPECT_EQ(di_bawah_bar, QStringList()) << "keys acted while the busy bar was up";
        }
    });
}

// Every command key of the till, from the till's own list of them (its touch buttons,
// each named with its key), struck 500 ms after a scanned item's Enter while the relay
// holds the till's answer 2 s: each is refused in the request engine's words, and none
// acts once the answer is in (no tender, no picker, no dialog, no held sale).
TEST_F(RelayPindaian, EveryCommandKeyOfTheTillStruckUnderTheBusyBarIsRefusedInWordsAndNeverActsAfter) {
    const QString tunggu = "Tunggu dulu sampai proses sebelumnya selesai";
    di_kasir_baru([&](KasirDriver &kasir) {
        scan("A01");
        ASSERT_TRUE(QTest::qWaitFor([&] { return barang() == QStringList{"SABUN MANDI"} && !request_pending(); },
                                    60000));
        QList<std::pair<QString, int>> kunci;
        for (const QPushButton *b : f->panelbutton->findChildren<QPushButton *>())
            if (const QRegularExpressionMatch m = QRegularExpression(R"(\(F(\d+)\))").match(b->text()); m.hasMatch())
                kunci.append({b->text(), Qt::Key_F1 + m.captured(1).toInt() - 1});
        ASSERT_FALSE(kunci.isEmpty()) << "the till's command keys were not found";
        // Windows other than the till and its boxes that showed meanwhile.
        QStringList dibuka;
        QTimer jaga;
        jaga.setInterval(10);
        QObject::connect(&jaga, &QTimer::timeout, &jaga, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (m && m != f.data() && !qobject_cast<QMessageBox *>(m) && !dibuka.contains(m->metaObject()->className()))
                dibuka << m->metaObject()->className();
        });
        jaga.start();
        const bool ditahan_awal = f->jual.baris[1].ada_barang();
        int kopi = 0;
        for (const auto &[nama, key] : kunci) {
            SCOPED_TRACE(nama.toStdString());
            const qsizetype sebelum = kasir.pesan.size();
            int r = 1;
            while (f->jual.baris[size_t(r)].ada_barang()) ++r;
            f->pilih_sel(r, k_nama);
            click_to_focus(f->Edit1, QPoint(4, f->Edit1->height() / 2));
            ASSERT_TRUE(f->Edit1->hasFocus());
            relay.set_delay("KASIR1", 2000);
            QList<unsigned long> jeda;
            const unsigned long enter = pindai_dari("2012345678905", kPersonGap, &jeda);
            QTimer::singleShot(int(enter) + 500, w.get(), [k = key] { press_as_person(Qt::Key(k)); });
            strike_in_real_time("2012345678905\r", jeda, kPersonGap);
            EXPECT_TRUE(QTest::qWaitFor([&] { return kasir.pesan.size() > sebelum && !request_pending(); }, 60000));
            relay.set_delay("KASIR1", 0);
            keys_settle();
            QTest::qWait(500);
            EXPECT_EQ(kasir.pesan.mid(sebelum), QStringList{tunggu});
            // The item scanned is on the sale once more.
            EXPECT_EQ(barang(), (QStringList{"SABUN MANDI", "KOPI BUBUK"}));
            EXPECT_EQ(f->s1->model()->index(2, k_qty).data().toString(), QString::number(++kopi));
        }
        jaga.stop();
        EXPECT_EQ(dibuka, QStringList());
        EXPECT_EQ(kasir.tender_dibuka, 0);
        EXPECT_EQ(f->jual.baris[1].ada_barang(), ditahan_awal) << "the sale was held";
    });
}

}  // namespace
