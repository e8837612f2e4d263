// The program's own question panels answered from the keyboard as a person answers
// them: every key a real press and release into the window that has the keyboard.
// While a panel waits its keys are its own: Tab and Shift+Tab go between its buttons,
// Enter and Space press the focused one, Esc says No where there is a No, and nothing
// behind it (the receipt preview, the sale's fields, the list page) takes a key.
#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "data/run_request.h"
#include "data/u_dm.h"
#include "kasir_driver.h"
#include "link/print_qstring.h"
#include "master/u_input_barang.h"
#include "pos/u_tambah_penjualan.h"
#include "support/form_penjualan.h"
#include "support/logged_in_window.h"
#include "support/offscreen_screens.h"
#include "support/platform_keys.h"
#include "support/pointer_click.h"
#include "support/private_cups.h"
#include "support/screen_check.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTextEdit>

static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

struct Kunci {
    Qt::Key key;
    Qt::KeyboardModifiers mod = {};
};

QString nama_kunci(const Kunci &k) {
    return (k.mod & Qt::ShiftModifier ? "Shift+" : "") + QKeySequence(k.key).toString();
}

// A key struck by a hand: a pause first, so that keys in a row are never a scanner's run.
void ketuk(const Kunci &k, QWidget *under) {
    QTest::qWait(110);
    platform_click(k.key, under, k.mod);
}

// What the window shows outside the panel: the text of every field, memo and list,
// the state of every box that ticks, and the windows open.
QStringList di_belakang(QWidget *window, const QWidget *panel) {
    QStringList out;
    for (QWidget *c : window->findChildren<QWidget *>()) {
        if (panel && (c == panel || panel->isAncestorOf(c))) continue;
        const QString nama = QString(c->metaObject()->className()) + " " + c->objectName() + ": ";
        if (auto *e = qobject_cast<QLineEdit *>(c)) {
            out << nama + e->text();
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(c)) {
            out << nama + m->toPlainText();
        } else if (auto *t = qobject_cast<QTextEdit *>(c)) {
            out << nama + t->toPlainText();
        } else if (auto *b = qobject_cast<QAbstractButton *>(c); b && b->isCheckable()) {
            out << nama + (b->isChecked() ? "on" : "off");
        } else if (auto *v = qobject_cast<QAbstractItemView *>(c); v && v->model()) {
            QStringList sel;
            for (int r = 0; r < v->model()->rowCount(); ++r)
                for (int k = 0; k < v->model()->columnCount(); ++k) sel << v->model()->index(r, k).data().toString();
            out << nama + sel.join('|') + " @" + QString::number(v->currentIndex().row());
        }
    }
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible()) out << "jendela " + top->objectName();
    return out;
}

bool di_panel(const TVDialog *d) {
    const QWidget *f = QApplication::focusWidget();
    return d->current_panel() && f && d->current_panel()->isAncestorOf(f);
}

QString tombol_fokus(const TVDialog *d) {
    const QWidget *f = QApplication::focusWidget();
    return f && di_panel(d) ? f->objectName() : QString("<di luar panel>");
}

bool tiba(const TVDialog *d) { return d->shown() && d->current_panel() && d->current_panel()->y() == d->Top; }

// Runs act once the panel has slid into place, from a poll that never waits itself: the
// keys that bring the panel may still be on their way. An owner gone first ends it.
void ketika_tiba(QObject *objek, std::function<TVDialog *()> d, std::function<void()> act) {
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, pemilik = QPointer<QObject>(objek), d, act] {
        if (pemilik && !tiba(d())) return;
        poll->stop();
        poll->deleteLater();
        if (pemilik) act();
    });
    poll->start();
}

// A form a failed step left open goes, so that the test ends and says why.
struct TutupKalauTerbuka {
    QPointer<QWidget> form;
    ~TutupKalauTerbuka() {
        if (form && form->isVisible()) form->deleteLater();
    }
};

// The keys after the question showed: a hand's letters, digits and erasing keys the
// panel keeps from what is behind it, then the answer's keys.
const QList<Kunci> kKetikan = {{Qt::Key_X}, {Qt::Key_7}, {Qt::Key_Backspace}, {Qt::Key_Delete}};

struct Jawaban {
    const char *nama;
    MessageTipe jenis;
    QList<Kunci> tombol;  // the last one answers, none before it does
    QStringList fokus;    // the button with the keys after each key but the last
    MessageResult hasil;
};

const Jawaban kJawaban[] = {
    {"Tab lalu Spasi", VmtConfirmation, {{Qt::Key_Tab}, {Qt::Key_Space}}, {"tombol_tidak"}, VMrNo},
    {"Shift+Tab lalu Spasi", VmtConfirmation, {{Qt::Key_Tab, Qt::ShiftModifier}, {Qt::Key_Space}}, {"tombol_tidak"}, VMrNo},
    {"Esc", VmtConfirmation, {{Qt::Key_Escape}}, {}, VMrNo},
    {"Tab, Esc", VmtConfirmation, {{Qt::Key_Tab}, {Qt::Key_Escape}}, {"tombol_tidak"}, VMrNo},
    {"Enter", VmtConfirmation, {{Qt::Key_Return}}, {}, VMrYes},
    {"Spasi", VmtConfirmation, {{Qt::Key_Space}}, {}, VMrYes},
    {"Tab, Tab, Enter", VmtConfirmation, {{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Return}}, {"tombol_tidak", "tombol_ya"}, VMrYes},
    {"Tab, Enter", VmtConfirmation, {{Qt::Key_Tab}, {Qt::Key_Return}}, {"tombol_tidak"}, VMrNo},
    // A message with Ok alone: Esc and Tab leave it waiting, Space answers.
    {"Ok: Esc, Tab, Spasi", VmtError, {{Qt::Key_Escape}, {Qt::Key_Tab}, {Qt::Key_Space}}, {"tombol_ya", "tombol_ya"}, VMrYes},
};

class PanelTanya : public LoggedInWindow {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        exec("insert into barang (kode,nama,satuan,isi,harga_toko,toko,gudang,hpp,jenis,kode_barcode) values "
             "('T01','TEH CELUP 25S','BOX',1,10000,100,0,7000,'BARANG','899000111')");
        exec("delete from cabang");
        exec("insert into cabang (kode,nama) values ('C1','Cabang Satu'),('C2','Cabang Dua')");
    }
    void SetUp() override {
        LoggedInWindow::SetUp();
        folder = QCoreApplication::applicationDirPath() + "/screens";
    }

    // Asks through the panel as the program asks and answers with the case's keys, each
    // struck into the window that has the keyboard. What is behind the panel, the
    // panel's waiting and its focused button are checked after every key.
    void tanya_dan_jawab(TVDialog *d, const Jawaban &j, const QString &gambar = {}) {
        SCOPED_TRACE(j.nama);
        bool dijawab = false, selesai = false;
        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitFor([&] { return tiba(d); }, 3000)) {
                ADD_FAILURE() << "the panel never came";
                return;
            }
            ClickPanel *p = d->current_panel();
            QWidget *jendela = p->window();
            const QStringList sebelum = di_belakang(jendela, p);
            EXPECT_EQ(tombol_fokus(d), "tombol_ya");
            if (!gambar.isEmpty()) lihat(jendela, gambar + "_ya");
            QList<Kunci> semua = kKetikan;
            semua += j.tombol;
            for (qsizetype i = 0; i < semua.size(); ++i) {
                ketuk(semua[i], jendela);
                if (i == semua.size() - 1) break;
                SCOPED_TRACE(nama_kunci(semua[i]).toStdString());
                EXPECT_TRUE(d->shown() && d->current_panel() == p) << "answered early";
                if (!d->shown()) return;
                const qsizetype n = i - kKetikan.size();
                EXPECT_EQ(tombol_fokus(d), n < 0 ? QString("tombol_ya") : j.fokus.value(n));
                EXPECT_EQ(di_belakang(jendela, p), sebelum);
                if (!gambar.isEmpty() && n == 0) lihat(jendela, gambar + "_" + tombol_fokus(d));
            }
            selesai = true;
        });
        // Held a moment longer than a hand's Space: a panel that never answers fails, named.
        QTimer jaga;
        jaga.setSingleShot(true);
        QObject::connect(&jaga, &QTimer::timeout, [&] {
            if (dijawab || !d->shown()) return;
            ADD_FAILURE() << "the last key did not answer";
            d->press_shown(true);
        });
        QTimer::singleShot(0, [&] { jaga.start(20000); });
        const MessageResult r = d->show_message_wait("Lanjutkan proses ini??", j.jenis);
        dijawab = true;
        EXPECT_TRUE(selesai);
        EXPECT_EQ(r, j.hasil);
    }

    // A window's picture once it has settled, beside the test program.
    void lihat(QWidget *window, const QString &nama) {
        QTest::qWait(50);
        EXPECT_TRUE(screen_check::save_picture(window, folder, nama)) << nama.toStdString();
    }

    // The question panels the window carries, found as the program made them.
    static QList<TVDialog *> panel_di(QWidget *window) { return window->findChildren<TVDialog *>(); }

    // Every answer on every panel of the window.
    void sapu(QWidget *window, const QString &tempat, QStringList &disapu) {
        const QList<TVDialog *> panel = panel_di(window);
        EXPECT_FALSE(panel.isEmpty()) << tempat.toStdString();
        for (TVDialog *d : panel) {
            SCOPED_TRACE((tempat + " " + d->objectName()).toStdString());
            disapu << tempat + " " + d->objectName();
            for (const Jawaban &j : kJawaban) tanya_dan_jawab(d, j);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !d->current_panel(); }, 60000));
        }
    }

    QString folder;
};

}  // namespace

// The sweep: every question panel of the windows that carry one, each answered every
// way; the main window with a list page open, the till with a sale on it and the item
// editor with an item being typed.
TEST_F(PanelTanya, EveryPanelTakesOnlyItsOwnKeysAndAnswersByTabSpaceEscAndEnter) {
    start_as("MASTER");
    w->showMaximized();
    answerer.stop();
    QStringList disapu;

    click_menu("f_data_cabang");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page("f_data_cabang") != nullptr; }, 60000));
    control<PageGrid>("dbgrid_", "f_data_cabang")->setFocus();
    sapu(w.get(), "utama", disapu);

    const QString id = "f_transaksi_penjualan_toko";
    click_menu(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
    bool di_kasir = false;
    di_form_penjualan([&] { click(control<QWidget>("btambah_", id)); }, [&](Tf_tambah_penjualan *form) {
        QPointer<Tf_tambah_penjualan> f(form);
        const TutupKalauTerbuka tutup{form};
        scanner("899000111", f);
        EXPECT_EQ(f->s1->model()->index(1, k_nama).data().toString(), "TEH CELUP 25S");
        ASSERT_TRUE(f->Edit1->hasFocus());
        sapu(f, "kasir", disapu);
        di_kasir = true;
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->Edit1->hasFocus());
        // The till goes as it came: Esc, and Enter on its question.
        ketika_tiba(f, [&] { return f->VDialog1; }, [&] { ketuk({Qt::Key_Return}, f); });
        ketuk({Qt::Key_Escape}, f);
    });
    EXPECT_TRUE(di_kasir);
    ASSERT_TRUE(QTest::qWaitFor([] { return !f_tambah_penjualan; }, 60000));

    const QString barang = "f_data_barang";
    click_menu(barang);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(barang) != nullptr; }, 60000));
    bool di_editor = false;
    // Leaving the editor asks in a message box: Yes.
    QTimer kotak;
    kotak.setInterval(20);
    QObject::connect(&kotak, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) box->done(QMessageBox::Yes);
    });
    kotak.start();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (di_editor || !f_input_barang || !f_input_barang->siap) return;
        di_editor = true;
        poll.stop();
        QPointer<Tf_input_barang> e(f_input_barang);
        click_centre(e->findChild<QLineEdit *>("DBEdit2"));
        platform_type("KOPI", e);
        sapu(e, "barang", disapu);
        if (e) click(e->Button3);
    });
    poll.start();
    click(control<QWidget>("btambah_", barang));
    EXPECT_TRUE(QTest::qWaitFor([] { return !f_input_barang; }, 60000));
    kotak.stop();
    EXPECT_TRUE(di_editor);
    // The sweep reached the panels of the three windows that carry one.
    EXPECT_EQ(disapu, (QStringList{"utama VDialog1", "kasir VDialog1", "barang VDialog1"}));
}

// The till as the cashier works it: a sale saved with F8 and paid in the tender, the
// receipt previewed behind "Cetak Struk Penjualan ??" while letters, digits and Tab
// are struck, answered No by Tab and Space; the sale is stored once, its one receipt
// job went to the printer before the question and nothing more is printed. Then Esc
// asks "KELUAR DARI FORM INI": No by Tab and Space, No by Esc, Yes by Enter.
TEST_F(PanelTanya, TheTillsPrintAndExitQuestionsAreAnsweredNoByTabAndSpace) {
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
    start_as("MASTER");
    w->showMaximized();
    answerer.stop();
    const QString id = "f_transaksi_penjualan_toko";
    click_menu(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
    const QString cetak = "Cetak Struk Penjualan ??";
    QString kode;
    QStringList keluar;
    bool ran = false;
    di_form_penjualan([&] { click(control<QWidget>("btambah_", id)); }, [&](Tf_tambah_penjualan *form) {
        QPointer<Tf_tambah_penjualan> f(form);
        const TutupKalauTerbuka tutup{form};
        KasirDriver kasir(&f);
        kasir.bayar = "20000";
        kasir.biarkan = {cetak};
        kode = f->ekode->text();
        scanner("899000111", f);
        ASSERT_EQ(f->s1->model()->index(1, k_nama).data().toString(), "TEH CELUP 25S");

        bool dijawab = false;
        QString pratinjau_sebelum, pratinjau_sesudah;
        int job_saat_tanya = -1;
        ketika_tiba(f, [&] { return f->VDialog1; }, [&] {
            EXPECT_TRUE(kasir.pesan.contains(cetak)) << kasir.pesan.join(" / ").toStdString();
            EXPECT_TRUE(QTest::qWaitFor([&] { return cups.jobs_received() == 1; }, 60000));
            job_saat_tanya = cups.jobs_received();
            ClickPanel *p = f->VDialog1->current_panel();
            EXPECT_TRUE(f->Memo1->isVisible());
            pratinjau_sebelum = f->Memo1->toPlainText();
            const QStringList sebelum = di_belakang(f, p);
            for (const Kunci &k : kKetikan) ketuk(k, f);
            // The till has the keyboard again once the tender has gone: Yes shows it has the keys.
            EXPECT_EQ(tombol_fokus(f->VDialog1), "tombol_ya");
            lihat(f, "kasir_cetak_struk_ya");
            // A click into the preview leaves the keys with the question.
            click_as_seen(f->Memo1->viewport(), QPoint(40, 40));
            for (const Kunci &k : QList<Kunci>{{Qt::Key_A}, {Qt::Key_5}, {Qt::Key_Tab}}) ketuk(k, f);
            EXPECT_TRUE(f->VDialog1->shown());
            EXPECT_EQ(tombol_fokus(f->VDialog1), "tombol_tidak");
            EXPECT_EQ(di_belakang(f, p), sebelum);
            lihat(f, "kasir_cetak_struk_tidak");
            pratinjau_sesudah = f->Memo1->toPlainText();
            ketuk({Qt::Key_Space}, f);
            dijawab = true;
        });
        QTest::qWait(110);
        platform_click(Qt::Key_F8, f);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return dijawab && f && !f->VDialog1->shown() && f->ekode->text() != kode; }, 60000))
            << kasir.pesan.join(" / ").toStdString();
        EXPECT_EQ(kasir.pesan, QStringList{cetak});
        EXPECT_FALSE(pratinjau_sebelum.isEmpty());
        EXPECT_TRUE(pratinjau_sebelum.contains(kode));
        EXPECT_EQ(pratinjau_sesudah, pratinjau_sebelum);
        EXPECT_FALSE(f->Memo1->isVisible());
        EXPECT_EQ(job_saat_tanya, 1);
        QTest::qWait(500);
        EXPECT_EQ(cups.jobs_received(), 1);
        EXPECT_EQ(f->Edit1->text(), "");

        // Esc on the empty till asks before the form goes.
        kasir.biarkan = {"KELUAR DARI FORM INI"};
        struct Keluar {
            const char *nama;
            QList<Kunci> tombol;
            bool tutup;
        };
        for (const Keluar &k : {Keluar{"Tab lalu Spasi", {{Qt::Key_Tab}, {Qt::Key_Space}}, false},
                                Keluar{"Esc", {{Qt::Key_Escape}}, false},
                                Keluar{"Enter", {{Qt::Key_Return}}, true}}) {
            SCOPED_TRACE(k.nama);
            bool selesai = false;
            ketika_tiba(f, [&] { return f->VDialog1; }, [&] {
                keluar << f->VDialog1->current_panel()->findChild<QPlainTextEdit *>("isi_pesan")->toPlainText();
                const QStringList sebelum = di_belakang(f, f->VDialog1->current_panel());
                for (const Kunci &x : kKetikan) ketuk(x, f);
                EXPECT_EQ(di_belakang(f, f->VDialog1->current_panel()), sebelum);
                for (const Kunci &x : k.tombol) ketuk(x, f);
                selesai = true;
            });
            ketuk({Qt::Key_Escape}, f);
            ASSERT_TRUE(QTest::qWaitFor([&] { return selesai && (!f || !f->VDialog1->shown()); }, 60000));
            if (k.tutup) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !f || !f->isVisible(); }, 60000));
            } else {
                QTest::qWait(300);
                ASSERT_TRUE(f && f->isVisible());
                EXPECT_TRUE(f->Edit1->hasFocus());
            }
        }
        ran = true;
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(keluar, QStringList(3, "KELUAR DARI FORM INI"));
    EXPECT_EQ(db().scalar("select count(*) from penjualan where kode='" + kode + "'").value_or(""), "1");
    EXPECT_EQ(db().scalar("select count(*) from penjualan").value_or(""), "1");
    EXPECT_EQ(db().scalar("select group_concat(concat_ws('|',kode_barang,qty)) from itempenjualan").value_or(""),
              "T01|1.00");
    EXPECT_EQ(cups.jobs_received(), 1);
}

// A list page's delete question on the main window: No by Tab and Space and by Esc
// keeps the row, Enter deletes it.
TEST_F(PanelTanya, TheDeleteQuestionIsAnsweredNoByTabAndSpaceAndByEsc) {
    start_as("MASTER");
    w->showMaximized();
    answerer.stop();
    const QString id = "f_data_cabang";
    click_menu(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(id) != nullptr; }, 60000));
    auto *grid = control<PageGrid>("dbgrid_", id);
    MemTable *t = view_dataset(id);
    const auto baris = [&] {
        QStringList out;
        for (int r = 0; r < t->row_count(); ++r) out << t->text(r, t->field_index("kode"));
        out.sort();
        return out;
    };
    ASSERT_EQ(baris(), (QStringList{"C1", "C2"}));
    int c2 = 0;
    while (c2 < t->row_count() && t->text(c2, t->field_index("kode")) != "C2") ++c2;
    click_as_seen(grid->viewport(), grid->visualRect(grid->model()->index(c2, 0)).center());
    ASSERT_EQ(t->text(t->current_row(), t->field_index("kode")), "C2");
    struct Kasus {
        const char *nama;
        QList<Kunci> tombol;
        QStringList sisa;
    };
    QStringList ditanya;
    for (const Kasus &k : {Kasus{"Tab lalu Spasi", {{Qt::Key_Tab}, {Qt::Key_Space}}, {"C1", "C2"}},
                           Kasus{"Esc", {{Qt::Key_Escape}}, {"C1", "C2"}},
                           Kasus{"Enter", {{Qt::Key_Return}}, {"C1"}}}) {
        SCOPED_TRACE(k.nama);
        bool selesai = false;
        ketika_tiba(w.get(), [&] { return w->VDialog1; }, [&] {
            ClickPanel *p = w->VDialog1->current_panel();
            ditanya << p->findChild<QPlainTextEdit *>("isi_pesan")->toPlainText();
            const QStringList sebelum = di_belakang(w.get(), p);
            if (k.tombol.size() == 2) lihat(w.get(), "utama_hapus_ya");
            for (const Kunci &x : kKetikan) ketuk(x, w.get());
            for (qsizetype i = 0; i + 1 < k.tombol.size(); ++i) ketuk(k.tombol[i], w.get());
            EXPECT_EQ(di_belakang(w.get(), p), sebelum);
            if (k.tombol.size() == 2) lihat(w.get(), "utama_hapus_tidak");
            ketuk(k.tombol.last(), w.get());
            selesai = true;
        });
        click(control<QWidget>("bhapus_", id));
        ASSERT_TRUE(QTest::qWaitFor([&] { return selesai && !w->VDialog1->shown() && !request_pending(); }, 60000));
        QTest::qWait(200);
        EXPECT_EQ(baris(), k.sisa);
        EXPECT_EQ(rows("select kode from cabang order by kode"), k.sisa);
    }
    EXPECT_EQ(ditanya, QStringList(3, "Apakah anda yakin ingin menghapus data [C2-Cabang Dua]??"));
}
