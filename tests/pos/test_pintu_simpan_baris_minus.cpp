// A sale line that came below zero (a member's discount put on with the buyer after the
// item) is refused by every door of the till that stores the sale: each key the till's
// own list marks as saving, struck as the cashier strikes it, and each command button of
// the till's header, clicked where it shows. Each says why in the words F8 uses, opens
// no dialog, stores nothing, and leaves the sale on the screen as it was with the till
// ready for the next key (its header shown again).
#include "baris_layar.h"

#include "base/text_functions.h"
#include "data/schema_upgrade.h"
#include "pos/tombol_penjualan.h"
#include "pos/u_bayar_leasing_1.h"
#include "support/offscreen_screens.h"

#include <QInputDialog>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>

// A shop's screen: the till's header shows LEASING beside the payment field.
static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

class PintuBarisMinus : public BarisLayar {
protected:
    static void SetUpTestSuite() {
        BarisLayar::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        for (const QString &sql : {
                 QString("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,diskon_toko,nol_price,"
                         "nol_price_diskon,hpp,jenis,tipe_disc_member,jum_diskon_member) values "
                         "('MA','GULA AREN','PCS',1,5000,1000,100,'0','False','False',3000,'BARANG','DISKON RUPIAH',"
                         "6000)"),
                 QString("insert into member (id_kartu,nama,alamat,point,sisa) values ('" + password_digest("777") +
                         "','MEMBER TUJUH','JL M',0,0)"),
             })
            ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
    }
    void SetUp() override {
        ASSERT_TRUE(screens_ready);
        BarisLayar::SetUp();
        Tf_tambah_penjualan::izin_simpan_do = true;
        Tf_tambah_penjualan::izin_tahan = true;
        buka();
        f->cprint_after_save->setChecked(false);
        kasir = std::make_unique<KasirDriver>(&f);
        kasir->bayar = "100000000";
    }
    void TearDown() override {
        kasir.reset();
        Tf_tambah_penjualan::izin_simpan_do = false;
        Tf_tambah_penjualan::izin_tahan = false;
        BarisLayar::TearDown();
    }

    // F3 and the member's card number typed into its box at a hand's pace, then Enter.
    void member(const QString &kartu) {
        const auto selesai = std::make_shared<bool>(false);
        QTimer jaga;
        jaga.setInterval(10);
        QObject::connect(&jaga, &QTimer::timeout, [&jaga, selesai, kartu] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->focusWidget()) return;
            jaga.stop();
            QTimer::singleShot(0, [box = QPointer<QInputDialog>(box), selesai, kartu] {
                if (!box) return;
                platform_type(kartu, box);
                QTest::qWait(110);
                press_closing_dialog(box, Qt::Key_Return, [selesai] { *selesai = true; });
            });
        });
        jaga.start();
        click_as_seen(f->Edit1, f->Edit1->rect().center());
        platform_click(Qt::Key_F3, f);
        ASSERT_TRUE(QTest::qWaitFor([&] { return *selesai && f->pembeli_member && !request_pending(); }, 60000));
    }

    std::unique_ptr<KasirDriver> kasir;
};

struct Pintu {
    QString nama;
    std::function<void()> buka;
};

}  // namespace

TEST_F(PintuBarisMinus, EveryDoorThatStoresTheSaleRefusesALineBelowZero) {
    const int r = pindai("MA");
    ASSERT_EQ(layar(r), "5,000|||5,000");
    member("777");
    ASSERT_EQ(sel(r, k_subtotal), "-1,000");

    // The doors: the keys the till's list marks as saving, and the header's buttons.
    std::vector<Pintu> pintu;
    for (const TombolKasir &t : tombol_kasir())
        if (t.menyimpan)
            pintu.push_back({QKeySequence(t.key).toString(), [this, key = Qt::Key(t.key)] {
                                 click_as_seen(f->Edit1, f->Edit1->rect().center());
                                 platform_click(key, f);
                             }});
    for (QPushButton *b : f->Panel16->findChildren<QPushButton *>())
        if (b->isVisible())
            pintu.push_back({b->text(), [b] { click_as_seen(b, b->rect().center()); }});
    ASSERT_GT(pintu.size(), 1u);

    // A dialog a door opens is noted and left with Esc.
    QStringList dibuka;
    QTimer jaga;
    jaga.setInterval(20);
    QObject::connect(&jaga, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || m == f || !m->isVisible() || qobject_cast<QMessageBox *>(m) || dibuka.contains(m->objectName()))
            return;
        dibuka << m->objectName();
        QTimer::singleShot(0, [m = QPointer<QWidget>(m)] {
            if (m) press_closing_dialog(m, Qt::Key_Escape);
        });
    });
    jaga.start();

    const QString kode = f->ekode->text();
    const QString layar_awal = layar(r) + "|" + sel(r, k_qty) + "|" + f->egrandtotal->text();
    for (const Pintu &p : pintu) {
        SCOPED_TRACE(p.nama.toStdString());
        dibuka.clear();
        const qsizetype sebelum = kasir->pesan.size();
        // The cashier meets the till ready: its header is where the buttons are.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->Panel16->isVisible() && !request_pending(); }, 60000));
        p.buka();
        ASSERT_TRUE(QTest::qWaitFor([&] { return kasir->pesan.size() > sebelum || !dibuka.isEmpty(); }, 60000))
            << "the door said nothing";
        EXPECT_TRUE(kasir->pesan.value(sebelum).startsWith("Diskon GULA AREN melebihi harga x qty"))
            << "said " << kasir->pesan.mid(sebelum).join(" / ").toStdString() << "; opened "
            << dibuka.join(", ").toStdString();
        // Back at the till, ready for the next item, its header and buttons shown.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !f->VDialog1->shown() && f->Panel16->isVisible() && f->isEnabled() &&
                       f->Edit1->hasFocus() && !request_pending();
            },
            60000))
            << "the till stayed hidden or shut after the refusal";
        EXPECT_TRUE(dibuka.isEmpty()) << "opened " << dibuka.join(", ").toStdString();
        EXPECT_EQ(kasir->pesan.size(), sebelum + 1) << kasir->pesan.mid(sebelum).join(" / ").toStdString();
        EXPECT_EQ(f->ekode->text(), kode);
        EXPECT_EQ(layar(r) + "|" + sel(r, k_qty) + "|" + f->egrandtotal->text(), layar_awal);
        EXPECT_TRUE(f->pembeli_member);
        for (const char *t : {"penjualan", "itempenjualan", "bayarleasing"})
            EXPECT_EQ(one(QString("select count(*) from ") + t + " where kode='" + kode + "'"), "0") << t;
    }
}
