// Every picker the program opens, opened as a cashier opens it, with every run of
// characters ended by Enter struck over it (a code the shop knows and one it does not,
// at 5 ms and at a loaded 44-62 ms a key): it stays up on its row and picks nothing, and
// what its opener shows stays; the person's Esc closes it picking nothing, and the
// person's keys then pick. The pickers are found in the program's sources (each class
// built on the picker's common part that some screen opens): one without a case here,
// and not named as not swept yet, fails by name.
#include "jawaban_sendiri.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <set>

namespace {

// The picker classes the program's screens open: each class built on TViewPicker that
// a source file outside its own makes as a local "picker".
std::set<QString> pemilih_program() {
    const QString src = qEnvironmentVariable("POS_TEST_DATA") + "/../src";
    std::set<QString> turunan, dibuka;
    const QRegularExpression kelas("class\\s+(\\w+)\\s*:\\s*public\\s+TViewPicker\\b");
    const QRegularExpression buat("\\b(T\\w+)\\s+picker\\s*\\(");
    QStringList isi;
    QDirIterator it(src, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        isi << QString::fromUtf8(f.readAll());
    }
    for (const QString &s : isi) {
        for (auto m = kelas.globalMatch(s); m.hasNext();) turunan.insert(m.next().captured(1));
        for (auto m = buat.globalMatch(s); m.hasNext();) dibuka.insert(m.next().captured(1));
    }
    std::set<QString> out;
    for (const QString &k : turunan)
        if (dibuka.count(k)) out.insert(k);
    return out;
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
        exec("insert into supplier (kode,nama,alamat,saldo_piutang) values (\"S2\",\"CV Sentosa\",\"Jl. Baru\",0)");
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
        EXPECT_TRUE(esc.tanya.contains("picked ''")) << esc.tanya.toStdString();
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
        QTest::keyClick(f.Edit1, Qt::Key_Escape);
        ModalDriver kotak;
        kotak.yes << true;
        (void)QTest::qWaitFor([&] { return !f.isVisible(); }, 5000);
    });

    // Not swept here yet: the till's size-and-colour picker and its bonus offers, whose
    // runs' codes are held for the sale past the picker (test_pemilih_pindaian follows
    // scans over both), and the giro's open invoices, three windows deep.
    const QStringList belum = {"Tf_view_barang_diskon", "Tf_view_hutang", "Tf_view_ukuran_warna_stok"};
    std::set<QString> tanpa;
    for (const QString &k : pemilih_program())
        if (!diuji.count(k)) tanpa.insert(k);
    EXPECT_EQ(QStringList(tanpa.begin(), tanpa.end()), belum) << "pickers the program opens, not swept";
    EXPECT_EQ(satu("select count(*) from penjualan"), "1") << "a picker's run or Esc stored a sale";
    EXPECT_EQ(satu("select count(*) from pembelian"), "0");
}
