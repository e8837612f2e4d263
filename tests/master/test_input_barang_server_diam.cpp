// The code lookup that tells a loaded scanner from a quick hand, when the shop's server
// goes off the network: the screen goes on and the person's keys are kept.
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
        ASSERT_TRUE(gate.open());
        ASSERT_TRUE(db().exec("insert ignore into barang (kode,nama,kode_barcode) values "
                              "('DIKENAL1','Teh Kotak','8991234567895')"));
    }
    void TearDown() override {
        // The lookup of the suite goes straight to its server again.
        static KodeToko langsung;
        pasang_kode_dikenal([p = tdb().params()](const QString &kode) { return langsung.dikenal(p, kode); });
        ItemEditor::TearDown();
    }
    DatabaseGate gate;
};

}  // namespace

// Asked of a server that answers, the lookup knows the shop's codes. Once the server
// takes no packets, a question costs the screen a moment, never the network's wait;
// a question asked while the last is still unanswered is not asked at all; and once
// the server is back the lookup knows the codes again.
TEST_F(ServerDiam, ALookupOfASilentServerAnswersUnknownInAMomentAndKnowsCodesOnceItIsBack) {
    KodeToko toko(300);
    const DbParams lewat = gate.params(tdb());
    EXPECT_TRUE(toko.dikenal(lewat, "8991234567895"));
    EXPECT_TRUE(toko.dikenal(lewat, "DIKENAL1"));
    EXPECT_FALSE(toko.dikenal(lewat, "8990000000000"));

    gate.go_silent(kJaringanMenyerah);
    for (const char *keadaan : {"the server stopped answering", "the last question still unanswered"}) {
        SCOPED_TRACE(keadaan);
        QElapsedTimer jam;
        jam.start();
        EXPECT_FALSE(toko.dikenal(lewat, "8991234567895"));
        EXPECT_LT(jam.elapsed(), kBatasMacet);
    }

    gate.speak();
    EXPECT_TRUE(QTest::qWaitFor([&] { return toko.dikenal(lewat, "8991234567895"); }, 60000))
        << "the lookup never reached the server again";
    EXPECT_FALSE(toko.dikenal(lewat, "8990000000000"));
}

// A quick hand types a cost and a price into the item editor, six digits each at 42-55
// ms a key, each ended by Tab: a pace a loaded scanner keeps too, so each run asks the
// lookup. The lookup's server answered a moment ago and has just gone off the network:
// every character shows in its field within 100 ms of its key (the first of the price
// struck while the cost's question is unanswered), both values are the person's, and
// they are what is stored.
TEST_F(ServerDiam, AQuickHandsValuesShowAtOnceAndAreStoredWhileTheLookupsServerIsSilent) {
    KodeToko toko;
    const DbParams lewat = gate.params(tdb());
    pasang_kode_dikenal([&toko, lewat](const QString &kode) { return toko.dikenal(lewat, kode); });
    ASSERT_FALSE(toko.dikenal(lewat, "000000")) << "the lookup's connection opens while the server answers";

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

// The lookup's server is busy and answers a few hundred milliseconds late, pings and
// questions alike, as a loaded machine's may. A loaded scanner's code of an item the
// shop stocks, 44-62 ms a key into the cost a person typed, is still a scan: taken back
// out of the field, which keeps the person's value, and that value is what is stored.
TEST_F(ServerDiam, ALoadedScannersKnownCodeIsAScanWhileTheLookupsServerAnswersLate) {
    gate.delay_answers(350);
    KodeToko toko;
    const DbParams lewat = gate.params(tdb());
    pasang_kode_dikenal([&toko, lewat](const QString &kode) { return toko.dikenal(lewat, kode); });
    ASSERT_FALSE(toko.dikenal(lewat, "000000")) << "the lookup's connection opens";

    Tf_input_barang &f = open_new();
    type("DBEdit1", "LAMBAT1");
    type("DBEdit2", "Barang LAMBAT1");
    choose(f.DBLookupComboBox3, "PCS");
    choose(f.DBLookupComboBox4, "PCS");
    type("DBEdit4", "1");
    QLineEdit *hpp = edit("DBEdit5");
    click_as_seen(hpp, QPoint(3, hpp->height() / 2));
    ASSERT_TRUE(hpp->hasFocus());
    hpp->selectAll();
    type_as_person("100000");
    ASSERT_EQ(hpp->text(), "100000");

    strike_in_real_time("8991234567895\r", {52, 44, 61, 47, 58, 45, 62, 50, 55, 46, 60, 49, 53}, kPersonGap);
    keys_settle();
    EXPECT_EQ(hpp->text(), "100000") << "the scan was typed into the cost";
    EXPECT_TRUE(hpp->hasFocus());

    type("DBEdit6", "125000");
    click_as_seen(f.bsimpan, f.bsimpan->rect().center());
    EXPECT_EQ(driver->messages, QStringList());
    EXPECT_EQ(one("select concat_ws('|',hpp,harga_toko) from barang where kode='LAMBAT1'"), "100000.00|125000.00");
}
