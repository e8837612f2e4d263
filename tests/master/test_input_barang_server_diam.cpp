// The code lookup that tells a loaded scanner from a quick hand, when the shop's server
// goes off the network or answers late: nobody waits for it, the screen goes on, a
// known code is still a scan and the person's keys are kept, in order.
#include "item_fixture.h"

#include "app/pembaca_pemindai.h"
#include "data/kode_dikenal.h"
#include "support/database_gate.h"
#include "support/date_typing.h"
#include "support/pointer_click.h"

#include <QElapsedTimer>
#include <algorithm>
#include <tuple>

namespace {

// Long enough that a lookup waiting on the silent server would still be waiting when
// the test looks; the network then gives up, so such a lookup fails the test, not hangs it.
constexpr int kJaringanMenyerah = 20000;
// Only a screen held by the silent server takes this long (a lookup never waits past
// a second); a busy machine's delays stay well under it.
constexpr qint64 kBatasMacet = 5000;

class ServerDiam : public ItemEditor {
protected:
    void SetUp() override {
        ItemEditor::SetUp();
        // The lookup waits here as briefly as the program's does.
        KodeToko::atur_tunggu_terpendek(KodeToko::kTungguPendekMs);
        ASSERT_TRUE(gate.open());
        ASSERT_TRUE(db().exec("insert ignore into barang (kode,nama,kode_barcode) values "
                              "('DIKENAL1','Teh Kotak','8991234567895')"));
    }
    void TearDown() override {
        // The lookup of the suite goes straight to its server again.
        static KodeToko langsung;
        pasang_kode_dikenal([p = tdb().params()](const QString &kode, std::function<void(bool)> jawab) {
            langsung.tanya(p, kode, std::move(jawab));
        });
        ItemEditor::TearDown();
        KodeToko::atur_tunggu_terpendek(KodeToko::kTungguJawabMs);
    }
    // The reader asks toko, through the gate.
    void tanya_lewat_gerbang(KodeToko &toko) {
        pasang_kode_dikenal([&toko, lewat = gate.params(tdb())](const QString &kode, std::function<void(bool)> jawab) {
            toko.tanya(lewat, kode, std::move(jawab));
        });
    }
    // The item's cost typed by a person, the cursor left in it.
    QLineEdit *biaya_diketik(Tf_input_barang &f, const QString &kode) {
        type("DBEdit1", kode);
        type("DBEdit2", "Barang " + kode);
        choose(f.DBLookupComboBox3, "PCS");
        choose(f.DBLookupComboBox4, "PCS");
        type("DBEdit4", "1");
        QLineEdit *hpp = edit("DBEdit5");
        click_as_seen(hpp, QPoint(3, hpp->height() / 2));
        EXPECT_TRUE(hpp->hasFocus());
        hpp->selectAll();
        type_as_person("100000");
        EXPECT_EQ(hpp->text(), "100000");
        return hpp;
    }
    DatabaseGate gate;
};

// The lookup's answers to questions asked one after another without waiting, as the
// reader asks them, each nullopt until it came.
QList<std::optional<bool>> jawaban(KodeToko &toko, const DbParams &p, const QStringList &kode,
                                   int batas_ms = 60000) {
    auto hasil = std::make_shared<QList<std::optional<bool>>>(kode.size());
    for (qsizetype i = 0; i < kode.size(); ++i) toko.tanya(p, kode[i], [hasil, i](bool v) { (*hasil)[i] = v; });
    QTest::qWaitFor([&] { return std::all_of(hasil->cbegin(), hasil->cend(), [](const auto &v) { return v.has_value(); }); },
                    batas_ms);
    return *hasil;
}
std::optional<bool> jawaban(KodeToko &toko, const DbParams &p, const QString &kode) {
    return jawaban(toko, p, QStringList{kode}).first();
}

}  // namespace

// Asked of a server that answers, the lookup knows the shop's codes, and questions
// asked together are each answered. Once the server takes no packets, a question is
// answered unknown in a moment, never after the network's wait, and so is one asked
// while the last is still unanswered; once the server is back the lookup knows the
// codes again.
TEST_F(ServerDiam, ALookupOfASilentServerAnswersUnknownInAMomentAndKnowsCodesOnceItIsBack) {
    KodeToko toko(300);
    const DbParams lewat = gate.params(tdb());
    using Jawab = QList<std::optional<bool>>;
    EXPECT_EQ(jawaban(toko, lewat, {"8991234567895", "DIKENAL1", "8990000000000"}), Jawab({true, true, false}));

    gate.go_silent(kJaringanMenyerah);
    QElapsedTimer jam;
    jam.start();
    EXPECT_EQ(jawaban(toko, lewat, {"8991234567895"}, kBatasMacet), Jawab({false}))
        << "the server stopped answering";
    EXPECT_EQ(jawaban(toko, lewat, {"8991234567895", "DIKENAL1"}, kBatasMacet), Jawab({false, false}))
        << "the last question still unanswered";
    EXPECT_LT(jam.elapsed(), kBatasMacet);

    gate.speak();
    EXPECT_TRUE(QTest::qWaitFor([&] { return jawaban(toko, lewat, "8991234567895") == true; }, 60000))
        << "the lookup never reached the server again";
    EXPECT_EQ(jawaban(toko, lewat, "8990000000000"), false);
}

// A quick hand types a cost and a price into the item editor, six digits each at 42-55
// ms a key, each ended by Tab: a pace a loaded scanner keeps too, so each run asks the
// lookup. The lookup's server answered a moment ago and has just gone off the network:
// every character shows in its field within 100 ms of its key (the first of the price
// struck while the cost's question is unanswered), both values are the person's, and
// they are what is stored.
TEST_F(ServerDiam, AQuickHandsValuesShowAtOnceAndAreStoredWhileTheLookupsServerIsSilent) {
    KodeToko toko;
    tanya_lewat_gerbang(toko);
    ASSERT_EQ(jawaban(toko, gate.params(tdb()), "000000"), false) << "the lookup's connection opens while the server answers";

    Tf_input_barang &f = open_new();
    type("DBEdit1", "DIAM1");
    type("DBEdit2", "Barang DIAM1");
    choose(f.DBLookupComboBox3, "PCS");
    choose(f.DBLookupComboBox4, "PCS");
    type("DBEdit4", "1");
    QLineEdit *hpp = edit("DBEdit5"), *harga = edit("DBEdit6");
    click_as_seen(hpp, QPoint(3, hpp->height() / 2));
    ASSERT_TRUE(hpp->hasFocus());
    hpp->selectAll();

    // When each field's text changed, on the clock the keys are struck by.
    QList<std::tuple<QLineEdit *, QString, qint64>> tampil;
    for (QLineEdit *e : {hpp, harga})
        QObject::connect(e, &QLineEdit::textChanged, e,
                         [&tampil, e](const QString &t) { tampil.append({e, t, real_key_clock().elapsed()}); });

    gate.go_silent(kJaringanMenyerah);
    const QString ketik = "100000\t125000\t";
    const QList<unsigned long> jeda = {48, 44, 55, 51, 47, 46, 42, 52, 45, 54, 49, 53, 47};
    QApplication::processEvents();
    // No later than the moment the keys below count from, so a key's delay is never
    // measured short.
    const qint64 mulai = real_key_clock().elapsed();
    strike_in_real_time(ketik, jeda, kPersonGap);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hpp->text() == "100000" && harga->text() == "125000"; }, 60000))
        << hpp->text().toStdString() << " / " << harga->text().toStdString();
    keys_settle();

    qint64 dipukul = mulai + qint64(kPersonGap), paling_lama = 0;
    QString diketik;
    QLineEdit *isian = hpp;
    for (qsizetype i = 0; i < ketik.size(); ++i) {
        if (i > 0) dipukul += qint64(jeda[i - 1]);
        if (ketik[i] == '\t') {
            isian = harga;
            diketik.clear();
            continue;
        }
        diketik += ketik[i];
        const auto ada = std::find_if(tampil.cbegin(), tampil.cend(), [&](const auto &t) {
            return std::get<0>(t) == isian && std::get<1>(t).startsWith(diketik);
        });
        ASSERT_NE(ada, tampil.cend()) << diketik.toStdString() << " never showed";
        SCOPED_TRACE(diketik.toStdString());
        paling_lama = std::max(paling_lama, std::get<2>(*ada) - dipukul);
    }
    EXPECT_LT(paling_lama, 100) << "a key's character showed so long after the key";

    click_as_seen(f.bsimpan, f.bsimpan->rect().center());
    EXPECT_EQ(driver->messages, QStringList());
    EXPECT_EQ(one("select concat_ws('|',hpp,harga_toko) from barang where kode='DIAM1'"), "100000.00|125000.00");
}

// The lookup's server is busy and answers late, pings and questions alike, as a loaded
// machine's may: a few hundred milliseconds, and more than a second. Into the cost a
// person typed, a loaded scanner's codes of an item the shop stocks, 44-62 ms a key,
// one or several in a row, each struck while the answer on the one before is still to
// come: each is a scan, taken back out of the field. Then a quick hand types the price
// at that pace, a code the shop does not know: the person's, typed as struck. The keys
// after each run wait for its answer and come in order: what is stored is what the
// person typed.
TEST_F(ServerDiam, ALoadedScannersKnownCodesAreScansAndAQuickHandsValueIsTypedWhileTheLookupsServerAnswersLate) {
    const QList<unsigned long> jeda = {52, 44, 61, 47, 58, 45, 62, 50, 55, 46, 60, 49, 53};
    struct Kasus {
        int lambat_ms;
        int pindaian;  // codes scanned in a row, a person's pause between them
    };
    const Kasus kasus[] = {{350, 1}, {350, 3}, {1200, 2}};
    int n = 0;
    for (const Kasus &k : kasus) {
        const QString kode = QString("LAMBAT%1").arg(++n);
        SCOPED_TRACE(kode.toStdString() + ": " + std::to_string(k.lambat_ms) + " ms late, " +
                     std::to_string(k.pindaian) + " scans");
        gate.delay_answers(k.lambat_ms);
        KodeToko toko;
        tanya_lewat_gerbang(toko);
        ASSERT_EQ(jawaban(toko, gate.params(tdb()), "000000"), false) << "the lookup's connection opens";

        Tf_input_barang &f = open_new();
        QLineEdit *hpp = biaya_diketik(f, kode);
        QString kunci;
        QList<unsigned long> jeda_kunci;
        for (int i = 0; i < k.pindaian; ++i) {
            if (i > 0) jeda_kunci << kPersonGap;
            kunci += "8991234567895\r";
            jeda_kunci.append(jeda);
        }
        strike_in_real_time(kunci, jeda_kunci, kPersonGap);
        keys_settle();
        EXPECT_EQ(hpp->text(), "100000") << "a scan was typed into the cost";
        EXPECT_TRUE(hpp->hasFocus());

        QLineEdit *harga = edit("DBEdit6");
        click_as_seen(harga, QPoint(3, harga->height() / 2));
        ASSERT_TRUE(harga->hasFocus());
        harga->selectAll();
        strike_in_real_time("125000\t", jeda, kPersonGap);
        keys_settle();
        EXPECT_EQ(harga->text(), "125000");
        EXPECT_FALSE(harga->hasFocus()) << "the Tab that ended the price stayed in it";

        click_as_seen(f.bsimpan, f.bsimpan->rect().center());
        EXPECT_EQ(driver->messages, QStringList());
        EXPECT_EQ(one("select concat_ws('|',hpp,harga_toko) from barang where kode='" + kode + "'"),
                  "100000.00|125000.00");
        delete form.data();
    }
    gate.delay_answers(0);
}
