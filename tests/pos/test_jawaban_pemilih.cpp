// Every picker the program opens, opened as a cashier opens it, with every run of
// characters ended by Enter struck over it (a code the shop knows and one it does not,
// at 5 ms and at a loaded 44-62 ms a key): it stays up on its row and picks nothing, and
// what its opener shows stays; the person's Esc closes it picking nothing, and the
// person's keys then pick. The pickers are found in the program's sources (each class a
// screen opens as its picker): one without a case here, and not named as not swept yet,
// fails by name.
#include "jawaban_sendiri.h"

#include "backoffice/u_input_giroin.h"
#include "backoffice/u_item_bayar_giro.h"
#include "pos/penjualan_model.h"
#include "pos/u_bayar_leasing_1.h"
#include "support/offscreen_screens.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <set>

// A shop's screen: the till's header shows LEASING beside the payment field.
static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

// The picker classes the program's screens open: each class a source file makes as a
// local "picker", built on TViewPicker or a list of its own (the leasing companies).
std::set<QString> pemilih_program() {
    const QString src = qEnvironmentVariable("POS_TEST_DATA") + "/../src";
    std::set<QString> dibuka;
    const QRegularExpression buat("\\b(T\\w+)\\s+picker\\s*\\(");
    QDirIterator it(src, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString isi = QString::fromUtf8(f.readAll());
        for (auto m = buat.globalMatch(isi); m.hasNext();) dibuka.insert(m.next().captured(1));
    }
    return dibuka;
}

// The runs struck over a picker: every one; over the till's, those that are no new
// product's code scanned. That scan waits for the sale while the picker is up (the
// till's own tests follow it there) and opens the till's list of items by name once
// the picker is gone.
QList<Lari> runs_pemilih() {
    if (!qobject_cast<Tf_tambah_penjualan *>(QApplication::activeModalWidget())) return semua_run();
    QList<Lari> l;
    for (const Lari &r : semua_run())
        if (QString(r.nama) != "unknown EAN-13, 5 ms") l << r;
    return l;
}

class JawabanPemilih : public PindaianLayar {
protected:
    void SetUp() override {
        PindaianLayar::SetUp();
        for (const char *t : {"sales"})
            exec(QString("delete from ") + t);
        exec("insert into sales (kode,nama,alamat) values (\"SL1\",\"Andi\",\"Jl. Kenari\"),"
             "(\"SL2\",\"Bayu\",\"Jl. Cemara\")");
        exec("insert into pelanggan (kode,nama,alamat) values (\"P3\",\"Budiman\",\"Jl. Anggrek\")");
        exec("insert into barang (kode,nama,satuan,isi,satuan2,isi2,hpp,harga_toko,toko,jenis,kode_barcode) values "
             "(\"U1\",\"Susu Kotak\",\"PCS\",1,\"DUS\",24,3000,4000,100,\"BARANG\",\"8990077\")");
        exec("insert into pelanggan (kode,nama,alamat,rayon) values (\"L01\",\"Adira Finance\",\"Jl. Raya\",\"l_e_a\")");
        exec("insert into supplier (kode,nama,alamat,saldo_piutang) values (\"S2\",\"CV Sentosa\",\"Jl. Baru\",0)");
        // A shirt kept by size and colour, and a Kopi Bubuk at 1,000 offered with every
        // Sabun Mandi.
        for (const char *t : {"stok_per_ukuran_warna", "barang_diskon", "temp_barang_diskon"})
            exec(QString("delete from ") + t);
        exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis,kode_barcode,stok_by_ukuran_warna) "
             "values (\"KS1\",\"Kaos Polos\",\"PCS\",1,20000,40000,10,\"BARANG\",\"89900077\",\"True\")");
        exec("insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko,gudang,harga) values "
             "(\"KS1\",\"S\",\"biru\",3,0,45000),(\"KS1\",\"M\",\"merah\",4,0,47500)");
        exec("insert into barang_diskon (no,kode,satuan,isi,global,ada_periode,pilihan,operator,jum1,jum2,nilai,"
             "kode_barang,nama_barang,qty,harga,diskon) values "
             "(1,\"A1\",\"PCS\",1,\"False\",\"False\",\"Barang Vs Harga\",\">=\",1,0,0,\"K1\",\"Kopi Bubuk\",1,1000,0)");
    }

    // The picker buka opens: the runs over it pick nothing, and its opener shows what
    // nilai showed before; Esc closes it and the opener shows esc_harap (what it showed,
    // unless given); opened again, after a run, the keys pilih pick and the opener
    // shows something else. kelas is noted as swept.
    void uji(const char *kelas, const std::function<void()> &buka, const std::function<QString()> &nilai,
             const QList<Qt::Key> &pilih = {Qt::Key_Return}, const std::optional<QString> &esc_harap = {}) {
        // At the till the codes a run left waiting go on the sale once the picker is
        // gone: the cashier goes on when they are in.
        const auto tenang = [] {
            auto *f = qobject_cast<Tf_tambah_penjualan *>(QApplication::activeModalWidget());
            if (f) EXPECT_TRUE(QTest::qWaitFor([f] { return tanda(f).isEmpty() && !request_pending(); }, 60000));
            keys_settle();
        };
        SCOPED_TRACE(kelas);
        if (qEnvironmentVariableIsSet("POS_SAPUAN_TRACE")) qInfo() << "picker:" << kelas;
        answerer.stop();
        const QString awal = nilai();
        const QList<Lari> runs = runs_pemilih();
        const Jawaban esc = lari_lalu_jawab(buka, runs, {Qt::Key_Escape});
        EXPECT_TRUE(esc.tanya.startsWith(QString(kelas) + ": ")) << esc.tanya.toStdString();
        // A list hosted by its form has no pick of its own to show: its row is what counts.
        if (!QString(kelas).startsWith("list ")) EXPECT_TRUE(esc.tanya.contains("picked ''")) << esc.tanya.toStdString();
        EXPECT_EQ(esc.saat, tetap(runs, esc.tanya)) << "a run picked";
        EXPECT_TRUE(esc.dijawab) << "Esc did not close it";
        jawab_sisa();
        tenang();
        EXPECT_EQ(nilai(), esc_harap.value_or(awal)) << "Esc or a run changed what the opener shows";
        const QList<Lari> satu_run{semua_run()[3]};
        const QString sebelum = nilai();
        const Jawaban pilih_ = lari_lalu_jawab(buka, satu_run, pilih);
        EXPECT_EQ(pilih_.tanya, esc.tanya);
        EXPECT_EQ(pilih_.saat, tetap(satu_run, esc.tanya)) << "a run picked";
        EXPECT_TRUE(pilih_.dijawab) << "the person's keys did not pick";
        jawab_sisa();
        tenang();
        EXPECT_TRUE(QTest::qWaitFor([&] { return nilai() != sebelum; }, 60000))
            << "the person's pick is not shown: " << nilai().toStdString();
        answerer.start();
        diuji.insert(kelas);
    }
    std::set<QString> diuji;
};

}  // namespace

TEST_F(JawabanPemilih, NoRunPicksInAnyPickerTheProgramOpens) {
    // The till's pickers, each opened by the cashier's key.
    const auto f_tombol = [](Tf_tambah_penjualan *f, Qt::Key k) {
        return [f, k] {
            click_to_focus(f->Edit1, f->Edit1->rect().center());
            press_as_person(k);
        };
    };
    di_kasir([&](Tf_tambah_penjualan *f) {
        kas_kp(f);
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        // LEASING at the till, then the leasing dialog's [....]: the leasing companies. The
        // sale is then Sabun Mandi alone, which the stock gives.
        bool leasing_dilihat = false;
        {
            const auto leasing = when_shown<Tf_bayar_leasing_1>(
                [&](Tf_bayar_leasing_1 &d) {
                    uji(
                        "Tf_leasing", [&d] { click_as_seen(d.Button3, d.Button3->rect().center()); },
                        [&d] { return d.Edit1->text() + "|" + d.Edit2->text(); });
                    click_as_seen(d.Button2, d.Button2->rect().center());  // Cancel
                },
                &leasing_dilihat);
            click_as_seen(f->bbayar_leasing, f->bbayar_leasing->rect().center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return leasing_dilihat && QApplication::activeModalWidget() == f; },
                                        60000));
        }
        uji("Tf_view_sales", f_tombol(f, Qt::Key_F2), [f] { return f->ketsales->text(); });
        // F12 empties the cash account before it asks: Esc leaves it empty.
        uji("Tf_viewkas", f_tombol(f, Qt::Key_F12), [f] { return f->ekode_kas->text(); }, {Qt::Key_Return}, QString());
        kas_kp(f);
        uji("Tf_viewpelanggan", f_tombol(f, Qt::Key_F11), [f] { return f->enama->text(); });
        uji(
            "Tf_dialog_lokasi_stok",
            [f] {
                klik_sel(f, 1, k_qty);
                keyboard_window(f);
                press_as_person(Qt::Key_F5);
            },
            [f] { return f->jual.baris[1].lokasistok; }, {Qt::Key_Down, Qt::Key_Return});
        // The lines but the Kopi Bubuk a known code's run puts on once a picker is gone.
        const auto baris_lain = [f] {
            QStringList l;
            for (size_t r = 1; r < f->jual.baris.size(); ++r)
                if (const BarisJual &b = f->jual.baris[r]; !b.sel[k_nama].isEmpty() && b.kode_barang != "K1")
                    l << b.sel[k_nama] + " " + b.sel[k_qty];
            return l.join(", ");
        };
        // The shirt scanned: its sizes and colours to pick from.
        uji(
            "Tf_view_ukuran_warna_stok",
            [f] {
                click_to_focus(f->Edit1, f->Edit1->rect().center());
                pindai({"Kaos Polos", "89900077", 5});
            },
            baris_lain);
        // F7 with Sabun Mandi on the sale: the offers it earns.
        const auto tawaran = [f] {
            int n = 0;
            for (const BarisJual &b : f->jual.baris) n += b.barang_tambahan ? 1 : 0;
            return QString::number(n);
        };
        uji("Tf_view_barang_diskon", f_tombol(f, Qt::Key_F7), tawaran);
        // A name two items share typed and Enter: the till's list of the items it names.
        uji(
            "list gridname_view_f_tambah_penjualan",
            [f] {
                click_to_focus(f->Edit1, f->Edit1->rect().center());
                type_as_person("Ma");
                press_as_person(Qt::Key_Return);
            },
            baris_lain);
    });

    // The purchase's supplier: a name that two suppliers share, and Enter.
    ASSERT_NE(buka("f_transaksi_pembelian"), nullptr);
    with_form<Tf_tambah_pembelian>("btambah_", "f_transaksi_pembelian", [&](Tf_tambah_pembelian &f) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
        const auto buka_ = [&] {
            click_to_focus(f.ekodep, f.ekodep->rect().center());
            press_as_person(Qt::Key_A, Qt::ControlModifier);
            type_as_person("CV");
            press_as_person(Qt::Key_Return);
        };
        uji("Tf_viewSU", buka_, [&] { return f.lnama->text(); });
        // A line's unit levels: the milk scanned onto the first line, F1 in its SATUAN.
        const auto sel = [&](int c) { return f.s1->model()->index(1, c).data().toString(); };
        const auto klik = [&](int c) {
            const QRect r = f.s1->visualRect(f.s1->model()->index(1, c));
            click_as_seen(f.s1->viewport(), QPoint(r.left() + 3, r.center().y()));
        };
        // The purchase has the keyboard again once the picker is gone, as the window
        // manager gives it back (the offscreen platform gives it to none).
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
        klik(0);
        pindai({"Susu Kotak", "8990077", 5});
        ASSERT_TRUE(QTest::qWaitFor([&] { return sel(0) == "Susu Kotak" && !request_pending(); }, 60000))
            << sel(0).toStdString() << " / " << f.s1->model()->index(2, 0).data().toString().toStdString() << " @"
            << fokus_nama().toStdString() << " " << f.s1->currentRow() << "," << f.s1->currentColumn() << " "
            << satu("select count(*) from barang where kode=\"U1\"").toStdString();
        uji(
            "Tf_view_satuan",
            [&] {
                klik(1);
                keyboard_window(&f);
                press_as_person(Qt::Key_F1);
            },
            [&] { return sel(1) + "|" + sel(3); }, {Qt::Key_Down, Qt::Key_Return});
        QTest::keyClick(f.Edit1, Qt::Key_Escape);
        ModalDriver kotak;
        kotak.yes << true;
        (void)QTest::qWaitFor([&] { return !f.isVisible(); }, 5000);
    });

    // Terima Piutang's giro: its invoice list, whose button shows once the giro has its
    // customer and its id; the list's Tambah opens the customer's open invoices.
    ASSERT_NE(buka("f_transaksi_piutang"), nullptr);
    with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
        bool giro_dilihat = false;
        {
            const auto giro = when_shown<Tf_input_giroin>(
                [&](Tf_input_giroin &g) {
                    click_to_focus(g.DBEdit1, g.DBEdit1->rect().center());
                    type_as_person("P1");
                    press_as_person(Qt::Key_Return);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return g.DBEdit2->text() == "Budi"; }, 60000));
                    click_to_focus(g.ekode, g.ekode->rect().center());
                    type_as_person("G-1");
                    ASSERT_TRUE(QTest::qWaitFor([&] { return g.Button2->isVisible(); }, 60000))
                        << "the invoice list's button is not shown";
                    bool daftar_dilihat = false;
                    {
                        const auto daftar = when_shown<Tf_item_bayar_giro>(
                            [&](Tf_item_bayar_giro &d) {
                                uji(
                                    "Tf_view_hutang", [&d] { click_as_seen(d.BitBtn1, d.BitBtn1->rect().center()); },
                                    [&d] { return d.sel(1, 0) + "|" + d.esubtotal->text(); });
                                click_as_seen(d.bsimpan, d.bsimpan->rect().center());
                            },
                            &daftar_dilihat);
                        click_as_seen(g.Button2, g.Button2->rect().center());
                        ASSERT_TRUE(QTest::qWaitFor(
                            [&] { return daftar_dilihat && QApplication::activeModalWidget() == &g; }, 60000));
                    }
                    click_as_seen(g.suiButton1, g.suiButton1->rect().center());  // Keluar
                },
                &giro_dilihat);
            click_as_seen(f.bgiro, f.bgiro->rect().center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return giro_dilihat && QApplication::activeModalWidget() == &f; },
                                        60000));
        }
        ModalDriver kotak;
        kotak.yes << true;
        QTest::keyClick(f.esupplier, Qt::Key_Escape);
        (void)QTest::qWaitFor([&] { return !f.isVisible(); }, 5000);
    });

    const QStringList belum = {};
    const std::set<QString> program = pemilih_program();
    ASSERT_FALSE(program.empty()) << "the program's sources were not found";
    std::set<QString> tanpa;
    for (const QString &k : program)
        if (!diuji.count(k)) tanpa.insert(k);
    EXPECT_EQ(QStringList(tanpa.begin(), tanpa.end()), belum) << "pickers the program opens, not swept";
    EXPECT_EQ(satu("select count(*) from penjualan"), "1") << "a picker's run or Esc stored a sale";
    EXPECT_EQ(satu("select count(*) from pembelian"), "0");
    EXPECT_EQ(satu("select count(*) from giroin where id=\"G-1\""), "0");
    EXPECT_EQ(satu("select count(*) from bayarleasing"), "0");
}
