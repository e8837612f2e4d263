#pragma once
// What the scan tests share: keys struck as a scanner and a quick hand strike them, and
// a shop with a few items, a customer owing a sale, a supplier and two cash accounts,
// logged in as MASTER.
#include "app/flat_panel.h"
#include "app/vcombo.h"
#include "app/vdialog.h"
#include "backoffice/u_tambah_hutang.h"
#include "base/number_format.h"
#include "backoffice/u_tambah_pembelian.h"
#include "data/run_request.h"
#include "master/u_input_barang.h"
#include "master/u_input_member.h"
#include "master/u_input_pelanggan.h"
#include "pos/u_pengembalian_uang.h"
#include "pos/u_tambah_penjualan.h"
#include "pos/u_viewpelanggan.h"
#include "pos/penjualan_model.h"
#include "support/date_typing.h"
#include "support/kas_bayar.h"
#include "support/kasir_layar.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "support/platform_keys.h"
#include "support/pointer_click.h"
#include "support/private_cups.h"
#include "windows/u_dialog_tanggal.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QDate kHariIni(2026, 12, 14);
const QString kEan = "2012345678905";  // Kopi Bubuk

// Keys struck one after another: each gap ms after the one before ('\r' Enter, '\t'
// Tab); the first awal ms after the last key before them.
void ketuk(const QString &keys, const QList<unsigned long> &jeda, unsigned long awal) {
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys[i];
        const Qt::Key key = c == '\r' ? Qt::Key_Return : c == '\t' ? Qt::Key_Tab : QTest::asciiToKey(c.toLatin1());
        stamped_key(key, QString(c), i == 0 ? awal : jeda[(i - 1) % jeda.size()]);
    }
}

// A scanner's code at jeda ms a key, its Enter akhir ms after the last character (the
// same pace when 0), its first key awal ms after whatever came before.
struct Pindai {
    const char *nama;
    QString kode;
    unsigned long jeda;
    unsigned long akhir = 0;
};
void pindai(const Pindai &p, unsigned long awal = 1000) {
    QList<unsigned long> jeda(p.kode.size(), p.jeda);
    jeda.last() = p.akhir ? p.akhir : p.jeda;
    ketuk(p.kode + "\r", jeda, awal);
}
const Pindai kCepat{"EAN-13, 5 ms a key", kEan, 5}, kLambat{"EAN-13, 40 ms a key", kEan, 40};
// What a note says of a code not taken: never the code, and what to do.
const QString kTidakDiterima = "Kode tidak diterima di sini";
const QString kTolakSini = kTidakDiterima + ": pindai di kolom kode atau pencarian";

// A scanner's keys as the window system brings them on a desktop: each struck at its
// time and sent then, the program's loop running between them.
struct PindaiNyata {
    const char *nama;
    QList<unsigned long> jeda;  // from one character to the next, repeated; then to the Enter
    unsigned long enter;
    int sibuk_setelah = -1;  // the program is busy right after this key
    int sibuk_ms = 50;       // for so long
};
const PindaiNyata kNyata[] = {
    {"30 ms a key", {30}, 30},
    {"40 ms a key on a USB poll, 32-48 ms with one 60 ms gap", {32, 48, 35, 45, 60, 40, 33, 47, 38, 42, 36, 44}, 40},
    {"40 ms a key, the program busy 50 ms inside the code", {40}, 40, 5},
    {"40 ms on a loaded desktop, 44-62 ms apart, 48 on average", {44, 52, 46, 62, 45, 48, 44, 50, 47, 44, 46, 48}, 48},
    {"40 ms on a loaded desktop, the program busy 50 ms inside the code",
     {44, 52, 46, 62, 45, 48, 44, 50, 47, 44, 46, 48},
     48,
     5},
    {"40 ms on a loaded desktop, the program busy 100 ms right after the first key",
     {44, 52, 46, 62, 45, 48, 44, 50, 47, 44, 46, 48},
     48,
     0,
     100},
};
void pindai_nyata(const PindaiNyata &p, const QString &kode, unsigned long awal = 1000) {
    QList<unsigned long> jeda;
    for (qsizetype i = 0; i + 1 < kode.size(); ++i) jeda << p.jeda[i % p.jeda.size()];
    jeda << p.enter;
    strike_in_real_time(kode + "\r", jeda, awal, p.sibuk_setelah, p.sibuk_ms);
}

// A cashier's quick hand on a number pad, struck in real time: different keys 41-54 ms
// apart, the same key again 104-130 ms, and the end (Enter unless given) 39-51 ms after
// the last (none when akhir is null); or at the gaps given.
void tangan_cepat(const QString &isi, const QList<unsigned long> &jeda_tetap = {}, QChar akhir = '\r') {
    static const QList<unsigned long> beda = {41, 54, 47, 44, 52}, sama = {104, 130, 117}, ujung = {47, 39, 51};
    QList<unsigned long> jeda = jeda_tetap;
    if (jeda.isEmpty()) {
        for (qsizetype i = 1; i < isi.size(); ++i) jeda << (isi[i] == isi[i - 1] ? sama[i % 3] : beda[i % 5]);
        jeda << ujung[isi.size() % 3];
    }
    strike_in_real_time(akhir.isNull() ? isi : isi + akhir, jeda, kPersonGap);
}

// A quick hand at the pace a loaded scanner keeps: different keys 48-57 ms apart, the
// same key again 104-130 ms, the end (Enter unless given) 40-50 ms after the last.
void tangan_48(const QString &isi, QChar akhir = '\r') {
    static const QList<unsigned long> beda = {48, 53, 57, 50, 55, 49, 52, 56, 51, 54}, sama = {104, 130, 117},
                                      ujung = {40, 45, 50};
    QList<unsigned long> jeda;
    for (qsizetype i = 1; i < isi.size(); ++i) jeda << (isi[i] == isi[i - 1] ? sama[i % 3] : beda[i % 10]);
    jeda << ujung[isi.size() % 3];
    strike_in_real_time(akhir.isNull() ? isi : isi + akhir, jeda, kPersonGap);
}

// A scanner however it comes: a row of kNyata, or one of the stamped paces above.
struct Pemindai {
    std::string nama;
    std::function<void(const QString &kode, unsigned long awal)> pindai;
};
// The slower scanners: 40 ms a key, and each row struck in real time.
QList<Pemindai> pemindai_lambat() {
    QList<Pemindai> l{{kLambat.nama, [](const QString &kode, unsigned long awal) {
                           pindai({kLambat.nama, kode, kLambat.jeda}, awal);
                       }}};
    for (const PindaiNyata &p : kNyata)
        l.append({p.nama, [&p](const QString &kode, unsigned long awal) { pindai_nyata(p, kode, awal); }});
    return l;
}
// A scanner's burst as well.
QList<Pemindai> semua_pemindai() {
    return QList<Pemindai>{{kCepat.nama, [](const QString &kode, unsigned long awal) {
                                pindai({kCepat.nama, kode, kCepat.jeda}, awal);
                            }}} +
           pemindai_lambat();
}
// A short code of letters at 20 ms, then the EAN-13 at every pace; and the notes they leave.
QList<std::pair<Pemindai, QString>> semua_kode() {
    QList<std::pair<Pemindai, QString>> l{
        {{"K01", [](const QString &kode, unsigned long awal) { pindai({"K01", kode, 20}, awal); }}, "K01"}};
    for (const Pemindai &p : semua_pemindai()) l.append({p, kEan});
    return l;
}
QStringList catatan_semua_kode() { return QStringList(semua_kode().size(), kTolakSini); }

// What a window's message panel shows once in place, where the next key answers it;
// empty while none.
QString teks_panel(TVDialog *d) {
    ClickPanel *p = d && d->shown() ? d->current_panel() : nullptr;
    if (!p || p->y() != d->Top) return {};
    auto *t = p->findChild<QPlainTextEdit *>("isi_pesan");
    return t ? t->toPlainText() : QString();
}

// Once a message box is up, lalu gets it from a turn of its own (the person acts while
// the box waits); every box after it is answered Yes with a click.
std::unique_ptr<QTimer> ketika_kotak(std::function<void(QMessageBox *)> lalu) {
    auto t = std::make_unique<QTimer>();
    t->setInterval(10);
    QObject::connect(t.get(), &QTimer::timeout, [lalu, dijawab = QPointer<QWidget>(), pertama = true]() mutable {
        auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!b || b == dijawab) return;
        dijawab = b;
        const bool ini = std::exchange(pertama, false);
        QTimer::singleShot(0, [b = QPointer<QMessageBox>(b), ini, lalu] {
            if (b && ini) lalu(b);
            if (!b || !b->isVisible()) return;
            QAbstractButton *ya = b->button(QMessageBox::Yes);
            if (!ya) ya = b->button(QMessageBox::Ok);
            if (ya) click_as_seen(ya, ya->rect().center());
        });
    });
    t->start();
    return t;
}

// The purchase's line: 3 and Enter in its quantity, F8, Yes to what it says, Esc leaves.
void tiga_lalu_simpan(Tf_tambah_pembelian &f, ModalDriver &kotak) {
    type_as_person("3");
    press_as_person(Qt::Key_Return);
    press_as_person(Qt::Key_F8);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !kotak.boxes.isEmpty(); }, 60000));
    kotak.yes << true;
    QTest::keyClick(f.Edit1, Qt::Key_Escape);
}

// A click before the day of a date field, where the pointer puts the cursor there.
void klik_hari(QDateEdit *d) {
    QLineEdit *t = d->findChild<QLineEdit *>();
    for (int x = 0; x < t->width(); ++x)
        if (t->cursorPositionAt(QPoint(x, t->height() / 2)) == 0) {
            click_as_seen(t, QPoint(x + 1, t->height() / 2));
            QApplication::processEvents();
            return;
        }
}
QString tampil(QDateEdit *d) { return d->findChild<QLineEdit *>()->text(); }

// A person's key into the window that has the keyboard; when a dialog closed left none
// with it, the window under gets it back first, as the window manager gives it.
void tekan(QWidget *bawah, Qt::Key key) {
    keyboard_window(bawah);
    press_as_person(key);
}

class PindaianLayar : public KasirLayar {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        for (const char *t : {"barang", "penjualan", "itempenjualan", "piutang", "itempiutang", "request", "kas",
                              "pelanggan", "pengeluaran", "biaya", "member", "pembelian", "itempembelian", "supplier"})
            exec(QString("delete from ") + t);
        exec("insert into barang (kode,nama,satuan,isi,hpp,harga_toko,toko,jenis,kode_barcode) values "
             "(\"A1\",\"Sabun Mandi\",\"PCS\",1,1000,5000,50,\"BARANG\",\"8990001\"),"
             "(\"K1\",\"Kopi Bubuk\",\"PCS\",1,1000,2000,50,\"BARANG\",\"" + kEan + "\"),"
             "(\"E1\",\"Teh Manis\",\"PCS\",1,1000,3000,50,\"BARANG\",\"12012345\"),"
             "(\"E2\",\"Gula Aren\",\"PCS\",1,1000,4000,50,\"BARANG\",\"89912345\"),"
             "(\"G1\",\"Garam\",\"PCS\",1,500,1000,0,\"BARANG\",\"8990009\")");
        exec("insert into kas (kode,nama,saldo,default_pembelian) values (\"BCA\",\"BANK BCA\",0,\"False\"),"
             "(\"KP\",\"KAS\",1000000,\"True\")");
        exec("insert into biaya (kode,nama) values (\"LST\",\"Listrik\")");
        exec("insert into pelanggan (kode,nama,alamat,saldo_piutang) values (\"P1\",\"Budi\",\"Jl. Mawar\",100000)");
        exec("insert into penjualan (kode,tanggal,pelanggan,jt,lunas,piutang) values "
             "(\"J-1\",\"2026-11-02\",\"P1\",30,\"False\",100000)");
        exec("insert into supplier (kode,nama,alamat,saldo_piutang) values (\"S1\",\"CV Sumber\",\"Jl. Pasar\",0)");
        exec("update level set edittgljual=\"True\"");
        start_as("MASTER");
    }

    // The till opened with Tambah from its list; kerja works it, then Esc and Yes leave it.
    void di_kasir(const std::function<void(Tf_tambah_penjualan *)> &kerja) {
        buka_kasir([&](Tf_tambah_penjualan *f) {
            QPointer<Tf_tambah_penjualan> form = f;
            f->tglpo->setDate(kHariIni);
            kerja(f);
            // A till its work has closed already is not left again.
            if (!form || !form->isVisible()) return;
            ModalDriver keluar;
            keluar.panels << f->VDialog1;
            tinggalkan_kasir(f);
        });
    }
    // The tender's work when it opens next: the amount typed and Enter, unless kerja
    // is given.
    static LoggedInWindow::ShownWatch tender(bool *dilihat, const QString &bayar,
                                             std::function<void(Tf_pengembalian_uang &)> kerja = {}) {
        return when_shown<Tf_pengembalian_uang>(
            [bayar, kerja](Tf_pengembalian_uang &t) {
                if (kerja) return kerja(t);
                type_as_person(bayar);
                press_as_person(Qt::Key_Return);
            },
            dilihat);
    }
    // F8 at the till, the tender paid with 100,000: the code the sale is stored under.
    // With bayar, the cashier pays so in the tender instead.
    QString f8_lunas(Tf_tambah_penjualan *f, std::function<void(Tf_pengembalian_uang &)> bayar = {}) {
        const QString kode = f->ekode->text();
        bool dilihat = false;
        pesan.clear();
        {
            const auto jawab = jawab_pesan(f, &pesan);
            const auto t = tender(&dilihat, "100000", bayar);
            QWidget *fw = QApplication::focusWidget();
            const QString fokus = fw ? QString(fw->metaObject()->className()) + " " + fw->objectName() : "none";
            tekan(f, Qt::Key_F8);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return satu("select count(*) from penjualan where kode=\"" + kode + "\"") == "1"; }, 60000))
                << "focus " << fokus.toStdString() << ", messages " << pesan.join(" | ").toStdString();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->ekode->text() != kode && f->isEnabled(); }, 60000));
        f->activateWindow();
        (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, 5000);
        return kode;
    }
    QStringList pesan;  // the till's messages the cashier answered in the last save
    // A click on a cell of the till's grid, where the pointer lands on it.
    static void klik_sel(Tf_tambah_penjualan *f, int row, int col) {
        const QRect r = f->s1->visualRect(f->s1->model()->index(row, col));
        click_as_seen(f->s1->viewport(), QPoint(r.left() + 4, r.center().y()));
        // The cashier sees the cell taken before typing into it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->kolom_sekarang() == col && f->baris_sekarang() == row; }, 60000));
    }
    // F8 in Terima Piutang: the payment is stored; Esc then leaves the form.
    static void simpan_lalu_keluar(Tf_tambah_hutang &f) {
        {
            ModalDriver disimpan;
            press_as_person(Qt::Key_F8);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !disimpan.boxes.isEmpty(); }, 60000));
            EXPECT_EQ(disimpan.boxes.value(0), "DATA TELAH DISIMPAN");
        }
        ModalDriver keluar;
        QTest::keyClick(f.esupplier, Qt::Key_Escape);
    }
    static QString baris_jual(const QString &kode) {
        return rows("select concat(kode_barang,'|',qty) from itempenjualan where kode=\"" + kode + "\" order by nourut")
            .join(" ; ");
    }
    // What the till's message panel shows once in place, where the next key answers
    // it; empty while none.
    static QString pesan_kasir(Tf_tambah_penjualan *f) {
        ClickPanel *p = f->VDialog1->shown() ? f->VDialog1->current_panel() : nullptr;
        if (!p || p->y() != f->VDialog1->Top) return {};
        auto *t = p->findChild<QPlainTextEdit *>("isi_pesan");
        return t ? t->toPlainText() : QString();
    }
    // Once a message of the till is up: its text, then lalu from a turn of its own (the
    // person acts while the message waits).
    static std::unique_ptr<QTimer> ketika_pesan(Tf_tambah_penjualan *f, QString *teks, std::function<void()> lalu) {
        auto t = std::make_unique<QTimer>();
        t->setInterval(10);
        QObject::connect(t.get(), &QTimer::timeout, [f, teks, lalu, jaga = t.get()] {
            const QString p = pesan_kasir(f);
            if (p.isEmpty()) return;
            jaga->stop();
            *teks = p;
            QTimer::singleShot(0, lalu);
        });
        t->start();
        return t;
    }
    // A code scanned once a question of the till is up; what the till shows a moment
    // later; then the cashier's Yes, and Enter to every message after it.
    struct PindaianSaatTanya {
        QString tanya, tanda;  // the question; the word under the total
        QStringList baris;     // the sale's lines meanwhile
        std::unique_ptr<QTimer> jaga, jawab;
    };
    std::unique_ptr<PindaianSaatTanya> pindai_saat_tanya(Tf_tambah_penjualan *f) {
        auto p = std::make_unique<PindaianSaatTanya>();
        p->jaga = ketika_pesan(f, &p->tanya, [this, f, p = p.get()] {
            keyboard_window(f);
            pindai(kCepat);
            QTest::qWait(200);
            p->tanda = tanda(f);
            p->baris = barang(f);
            tekan(f, Qt::Key_Return);
            p->jawab = jawab_pesan(f, &pesan);
        });
        return p;
    }
    // While it lives, each message of the till is answered by the cashier's Enter.
    static std::unique_ptr<QTimer> jawab_pesan(Tf_tambah_penjualan *f, QStringList *dijawab_teks = nullptr) {
        auto t = std::make_unique<QTimer>();
        t->setInterval(10);
        QObject::connect(t.get(), &QTimer::timeout, [f, dijawab_teks, dijawab = QPointer<ClickPanel>()]() mutable {
            const QString p = pesan_kasir(f);
            if (p.isEmpty() || f->VDialog1->current_panel() == dijawab) return;
            dijawab = f->VDialog1->current_panel();
            if (dijawab_teks) *dijawab_teks << p;
            // From its own turn: the answer ends the message's wait.
            QTimer::singleShot(0, [f] { tekan(f, Qt::Key_Return); });
        });
        t->start();
        return t;
    }
};

}  // namespace
