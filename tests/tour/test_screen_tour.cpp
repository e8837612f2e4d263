// A tour of every screen as its user reaches it, on a 1366x768 screen with the main
// window maximised and at the size it opens with: the connection page, each page of
// the side menu, the form each page's Tambah opens and whatever dialog they open on
// their way. Each screen's picture is saved beside the test program (screens/), and
// each is checked for a window off the screen or smaller than its layout, controls
// off the screen or cut by their panel, grids scrolled sideways, grid columns
// narrower than their titles and captions, edit texts and cells that are cut; the
// giro editor, level editor, note dialog, instalment schedule and leasing payment
// open centred on the main window, and a tour that did not reach the four of them
// that lie down a path of several steps fails, naming each.
// The till's own dialogs are opened by its keys, the item search panels of the till
// and the purchase form by a code that names no one item, and the payment form's
// list of open invoices by an invoice number it cannot find; there a giro of the
// customer is recorded against the open invoice and opened again to be cleared, its
// invoice list looked at holding the invoice. The till is looked at again once a
// customer is entered, and every drop-down button is checked to take a click over its
// face; a sale paid short opens its down-payment dialog and that dialog's customer
// picker, a sale by instalments opens its schedule and the sale's LEASING button its
// leasing payment. An expense and a cash transfer are saved through their editors,
// and their lists are looked at again holding them. Each list page is looked at with
// its search box open, the shop sales list with its grid's pop-up menu (whose items
// must show an "&" as written), the supplier editor on its Sales tab and the item
// editor with a date typed under the tier prices' "Mulai" and "Sampai".
#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "data/run_request.h"
#include "backoffice/u_input_giroin.h"
#include "backoffice/u_item_bayar_giro.h"
#include "backoffice/u_tambah_hutang.h"
#include "backoffice/u_view_hutang.h"
#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
#include "backoffice/u_tambah_pembelian.h"
#include "master/u_input_barang.h"
#include "master/u_input_supplier.h"
#include "pos/u_pengembalian_uang.h"
#include "pos/u_tambah_penjualan.h"
#include "support/logged_in_window.h"
#include "support/offscreen_screens.h"
#include "support/screen_check.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTableWidget>
#include <functional>

static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

struct Size {
    const char *name;
    bool maximised;
};

class ScreenTour : public LoggedInWindow, public ::testing::WithParamInterface<Size> {
protected:
    static void SetUpTestSuite() {
        LoggedInWindow::SetUpTestSuite();
        // Items the pickers find, one with a name of 30 characters and the largest
        // everyday price, so their cells are read as well as their titles.
        exec("insert into barang (kode,nama,satuan,isi,harga_toko,hpp,toko,gudang,kode_barcode) values "
             "('P30','KOPI SUSU GULA AREN BOTOL 1 LT','BOTOL',1,99999999.99,88888888.88,5,12,'899000330'),"
             "('K02','KOPI BUBUK 200 GR','PCS',1,25000,21000,40,0,'899000331')");
        // A customer and a salesperson with long names and addresses for the till's pickers.
        exec("insert into pelanggan (kode,nama,alamat,max_piutang,saldo_piutang,telp) values "
             "('A-0001','CV SUMBER REJEKI MAKMUR SENTOSA','JL. RAYA PASAR MINGGU NO. 123 JAKARTA SELATAN',"
             "999999999.99,123456789.00,'0812-3456-7890'),"
             "('A-0002','TOKO BANGUNAN MAJU JAYA ABADI','JL. PEMUDA NO. 8 SEMARANG',0,0,'0812-1111-2222')");
        // An open credit invoice of the customer for the payment form's list.
        exec("insert into penjualan (kode,tanggal,pelanggan,jt,lunas,piutang) values "
             "('R43-141126001','2026-11-14','A-0001',30,'False',999999999.99)");
        // A second cash account, for a transfer to go between two.
        exec("insert into kas (kode,nama,saldo) values ('BANK','BANK BCA',0)");
        exec("insert into sales (kode,nama,alamat,telp) values "
             "('S-0001','BAMBANG SURYANINGRAT WIBISONO','JL. KEBON JERUK RAYA NO. 45 JAKARTA BARAT','0813-1111-2222')");
    }

    void SetUp() override {
        LoggedInWindow::SetUp();
        // Message boxes are answered Yes (closing a form asks first) and seen like the
        // message panel's messages; every other dialog is a screen of the tour.
        answerer.disconnect();
        QObject::connect(&answerer, &QTimer::timeout, [this] { watch(); });
        folder = QCoreApplication::applicationDirPath() + "/screens";
    }

    // Saves and checks a window under a name once it has settled.
    void look(QWidget *window, const QString &screen) {
        QTest::qWait(150);
        (void)QTest::qWaitFor([] { return !request_pending(); }, 5000);
        // A closed page slides away as a picture; on a busy machine it may still be on its way.
        (void)QTest::qWaitFor([window] { return !window->findChild<QWidget *>("snapshot_halaman"); }, 60000);
        const QString name = QString("%1_%2").arg(GetParam().name, screen);
        EXPECT_TRUE(screen_check::save_picture(window, folder, name)) << name.toStdString();
        for (const QString &f : screen_check::faults(window)) found << name + ": " + f;
        ++screens;
    }

    void watch() {
        if (busy_) return;
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            answer_pending_message(w.get(), messages);
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            messages << box->text();
            QAbstractButton *yes = box->button(QMessageBox::Yes);
            QTest::mouseClick(yes ? yes : box->buttons().value(0), Qt::LeftButton);
            return;
        }
        // A dialog on the stack may take the address of one seen before; a message
        // shown over a form already seen is answered as any other.
        for (const QPointer<QWidget> &s : seen_)
            if (s == modal) return answer_pending_message(w.get(), messages);
        seen_ << modal;
        reached << modal->objectName();
        if (qEnvironmentVariableIsSet("POS_TOUR_TRACE")) qInfo() << "tour dialog:" << modal;
        busy_ = true;
        QPointer<QWidget> m(modal);
        const QString name = (opened_by.isEmpty() ? QString("dialog") : opened_by) + "_" + screen_check::name_of(modal);
        look(modal, name);
        // These open centred on the main window, whichever form opened them.
        if (QStringList{"f_input_giroin", "f_input_level", "f_isi_keterangan", "f_tambah_pinjaman", "f_bayar_leasing_1"}.contains(
                modal->objectName()) &&
            (modal->geometry().center() - w->geometry().center()).manhattanLength() > 2)
            found << QString(GetParam().name) + "_" + name + QString(": tidak di tengah jendela utama (%1,%2 dari %3,%4)")
                                .arg(modal->geometry().center().x()).arg(modal->geometry().center().y())
                                .arg(w->geometry().center().x()).arg(w->geometry().center().y());
        busy_ = false;
        // The till's dialogs are reached by its keys: note, salesperson, member, customer.
        if (work_then_close<Tf_tambah_penjualan>(modal, "penjualan_toko_tambah", [this, name](auto &form) {
                // A customer whose name and address are as long as they come, read whole in the header.
                type_into(form->eno_member, "A-0001");
                QTest::keyClick(form->eno_member, Qt::Key_Return);
                if (form) look(form, name + "_pelanggan");
                for (const auto &[key, id] : {std::pair{Qt::Key_F1, "F1"}, std::pair{Qt::Key_F2, "F2"},
                                              std::pair{Qt::Key_F3, "F3"}, std::pair{Qt::Key_F11, "F11"}}) {
                    if (!form) return;
                    opened_by = name + "_" + id;
                    QTest::keyClick(form->Edit1, key);
                    (void)QTest::qWaitFor([&] { return QApplication::activeModalWidget() == form.data(); }, 5000);
                }
                if (form) cari_barang_di_kasir(form, name);
                if (form) uang_muka_di_kasir(form, name);
                if (form) angsuran_di_kasir(form, name);
                if (form) leasing_di_kasir(form, name);
            }))
            return;
        // Paid short, the tender leads to the down-payment dialog, whose Browse opens the
        // customer picker.
        if (work_then_close<Tf_pengembalian_uang>(modal, "_F8", [this, name](auto &tender) {
                opened_by = name + "_kurang";
                QTest::keyClicks(tender->lbayar, "1000");
                QTest::keyClick(tender->lbayar, Qt::Key_Return);
                // The cashier leaves the tender with Esc; it takes no other close.
                if (tender) QTest::keyClick(tender->lbayar, Qt::Key_Escape);
            }))
            return;
        if (work_then_close<Tf_pembayaran_dp>(modal, "_kurang", [this, name](auto &dp) {
                opened_by = name + "_Browse";
                click(dp->Button3);
            }))
            return;
        // The purchase form's item search panel opens on a code that names no one item.
        if (work_then_close<Tf_tambah_pembelian>(modal, "pembelian_tambah", [this, name](auto &form) {
                opened_by = name + "_cari";
                form->Edit1->selectAll();
                QTest::keyClicks(form->Edit1, "KOPI");
                QTest::keyClick(form->Edit1, Qt::Key_Return);
                if (form) lihat_panel_lalu_batal(form, name + "_cari_barang");
            }))
            return;
        // The payment form's list of open invoices opens on an invoice number it cannot
        // find, once the customer is chosen.
        if (work_then_close<Tf_tambah_hutang>(modal, "piutang_tambah", [this, name](auto &form) {
                type_into(form->esupplier, "A-0001");
                QTest::keyClick(form->esupplier, Qt::Key_Return);
                if (form && form->s1->isVisible()) {
                    QTest::keyClicks(form->s1, "XXXX999");
                    QTest::keyClick(form->s1, Qt::Key_Return);
                }
                if (form) lihat_panel_lalu_batal(form, name + "_piutang_belum_dibayar");
                // A giro of the customer is recorded, then opened again to be cleared.
                if (form) opened_by = name + "_giro";
                if (form) click(form->bgiro);
                if (form) opened_by = name + "_cairkan";
                if (form) click(form->bcairkan_giro);
            }))
            return;
        // The giro pays the open invoice, picked from its list of invoices.
        if (work_then_close<Tf_input_giroin>(modal, "_giro", [this, name](auto &giro) {
                type_into(giro->ekode, "G-0001");
                type_into(giro->DBEdit7, "CEK-778899");
                giro->enama_bank->setEditText("KP");
                opened_by = name + "_faktur";
                click(giro->Button2);
                if (giro) click(giro->bsimpan);
            }))
            return;
        if (work_then_close<Tf_item_bayar_giro>(modal, "_faktur", [this, name](auto &daftar) {
                opened_by = name + "_pilih";
                click(daftar->BitBtn1);
                if (daftar) look(daftar, name + "_terisi");
                if (daftar) click(daftar->bsimpan);
            }))
            return;
        if (work_then_close<Tf_view_hutang>(modal, "_pilih", [](auto &picker) {
                QAbstractItemModel *m = picker->DBGrid1->model();
                for (int r = 0; r < m->rowCount(); ++r)
                    if (picker->MemDataset1->text(r, 0) == "R43-141126001") {
                        picker->DBGrid1->setCurrentIndex(m->index(r, 0));
                        QTest::keyClick(picker->DBGrid1, Qt::Key_Return);
                        return;
                    }
            }))
            return;
        // The supplier editor's Sales tab, as its tab is clicked.
        if (work_then_close<Tf_input_supplier>(modal, "supplier_tambah", [this, name](auto &form) {
                klik_tab(form->PageControl1, "Sales");
                if (form) look(form, name + "_sales");
            }))
            return;
        // The item editor's tier prices, a date being typed under "Mulai" and "Sampai".
        if (work_then_close<Tf_input_barang>(modal, "barang_tambah", [this, name](auto &form) {
                // The tiers are set on an item of settled units.
                choose(form->DBLookupComboBox3, "PCS");
                choose(form->DBLookupComboBox4, "PCS");
                type_into(form->DBEdit4, "1");
                klik_tab(form->PageControl1, form->PageControl1->tabText(form->PageControl1->indexOf(
                                                 form->s3->parentWidget())));
                for (const auto &[kolom, judul] : {std::pair{5, "mulai"}, std::pair{6, "sampai"}}) {
                    if (!form) return;
                    const QRect sel = form->s3->visualRect(form->s3->model()->index(0, kolom));
                    click_as_seen(form->s3->viewport(), sel.center());
                    if (QWidget *tanggal = QApplication::focusWidget(); form && tanggal)
                        QTest::keyClicks(tanggal, "31122026");
                    if (form) look(form, name + "_tingkat_" + judul);
                }
            }))
            return;
        // An expense and a cash transfer are saved by their editors into the lists
        // opened before them, which are looked at again holding them.
        if (work_then_close<Tf_input_pengeluaran>(modal, "pengeluaran_tambah", [](auto &form) {
                choose(form->DBLookupComboBox1, "BIAYA ADMINISTRASI");
                choose(form->ekode_kas, "KP");
                type_into(form->DBEdit2, "bayar listrik");
                type_into(form->DBEdit3, "99999999.99");
                click(form->bsimpan);
            }))
            return;
        if (work_then_close<Tf_input_mutasi_kas>(modal, "mutasi_kas_tambah", [](auto &form) {
                choose(form->DBLookupComboBox1, "KP");
                choose(form->DBLookupComboBox2, "BANK");
                type_into(form->DBEdit2, "setor bank");
                type_into(form->DBEdit3, "99999999.99");
                click(form->bsimpan);
            }))
            return;
        // Closing asks first on some forms: the question is answered by the next turns.
        if (m) QTimer::singleShot(0, m, [m] {
                if (m && m->isVisible()) m->close();
            });
    }

    // Works a form of the tour on the next turn, as its user does, then closes it;
    // false when the dialog is no such form opened from that page.
    template <class Form>
    bool work_then_close(QWidget *modal, const char *opened_from, std::function<void(QPointer<Form> &)> act) {
        auto *f = qobject_cast<Form *>(modal);
        if (!f || !opened_by.endsWith(opened_from)) return false;
        QTimer::singleShot(0, f, [form = QPointer<Form>(f), act]() mutable {
            if (form) act(form);
            if (form) form->close();
        });
        return true;
    }

    // The till's item search panel, as a cashier meets it: a code that names no item,
    // then a search by name in the panel; Cancel closes it.
    void cari_barang_di_kasir(Tf_tambah_penjualan *form, const QString &name) {
        QPointer<Tf_tambah_penjualan> f(form);
        QTest::keyClicks(f->Edit1, "XXXX999");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        (void)QTest::qWaitFor([&] { return f && f->findChild<QWidget *>("panel_view_" + f->objectName()); }, 5000);
        if (!f) return;
        auto *cari = f->findChild<QLineEdit *>("ecari_view_" + f->objectName());
        if (cari && cari->isVisible()) {
            QTest::keyClicks(cari, "KOPI");
            QTest::keyClick(cari, Qt::Key_Return);
        }
        if (f) lihat_panel_lalu_batal(f, name + "_cari_barang");
    }

    // A line and F8: the sale's tender opens, to be paid short.
    void uang_muka_di_kasir(Tf_tambah_penjualan *form, const QString &name) {
        QPointer<Tf_tambah_penjualan> f(form);
        f->Edit1->setFocus();
        f->Edit1->selectAll();
        QTest::keyClicks(f->Edit1, "K02");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        if (!f) return;
        opened_by = name + "_F8";
        QTest::keyClick(f->Edit1, Qt::Key_F8);
        (void)QTest::qWaitFor([&] { return !f || QApplication::activeModalWidget() == f.data(); }, 10000);
    }

    // The term ANGSURAN picked from its list, then F8: the instalment schedule opens.
    void angsuran_di_kasir(Tf_tambah_penjualan *form, const QString &name) {
        QPointer<Tf_tambah_penjualan> f(form);
        // A buyer without an overdue invoice, which would stop the sale first.
        type_into(f->eno_member, "A-0002");
        QTest::keyClick(f->eno_member, Qt::Key_Return);
        if (!f) return;
        click(f->ebayar->tombol_turun());
        if (!QTest::qWaitFor([&] { return f && f->ebayar->list_open(); }, 3000)) {
            found << name + ": daftar pembayaran tidak terbuka";
            return;
        }
        QListWidget *daftar = f->ebayar->daftar_turun();
        const QList<QListWidgetItem *> angsuran = daftar->findItems("ANGSURAN", Qt::MatchExactly);
        if (angsuran.isEmpty()) {
            found << name + ": ANGSURAN tidak ada di daftar pembayaran";
            return;
        }
        QTest::mouseClick(daftar->viewport(), Qt::LeftButton, {}, daftar->visualItemRect(angsuran.first()).center());
        if (!QTest::qWaitFor([&] { return f && f->ebayar->text() == "ANGSURAN"; }, 3000)) {
            found << name + ": ANGSURAN tidak terpilih dari daftarnya";
            return;
        }
        opened_by = name + "_angsuran";
        f->Edit1->setFocus();
        QTest::keyClick(f->Edit1, Qt::Key_F8);
        (void)QTest::qWaitFor([&] { return !f || QApplication::activeModalWidget() == f.data(); }, 10000);
    }

    // The LEASING button of a sale holding a line: the leasing payment dialog opens.
    void leasing_di_kasir(Tf_tambah_penjualan *form, const QString &name) {
        QPointer<Tf_tambah_penjualan> f(form);
        opened_by = name + "_leasing";
        click(f->bbayar_leasing);
        (void)QTest::qWaitFor([&] { return !f || QApplication::activeModalWidget() == f.data(); }, 10000);
    }

    // Clicks the tab of that title, as a person does.
    void klik_tab(QTabWidget *tabs, const QString &title) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == title) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                if (tabs->currentIndex() != i) found << QString("tab %1 tidak terbuka").arg(title);
                return;
            }
        found << QString("tab %1 tidak ada").arg(title);
    }

    // A right click on the page's grid: its pop-up menu is saved and its items read.
    void lihat_menu_grid(const QString &page_id) {
        auto *grid = control<PageGrid>("dbgrid_", page_id);
        if (!grid) return;
        const QPoint at = grid->viewport()->rect().center();
        QContextMenuEvent klik_kanan(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &klik_kanan);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            found << page_id + ": menu grid tidak terbuka";
            return;
        }
        const QString name = QString("%1_%2_menu").arg(GetParam().name, page_id);
        EXPECT_TRUE(screen_check::save_picture(menu, folder, name)) << name.toStdString();
        for (const QString &f : screen_check::menu_faults(menu)) found << name + ": " + f;
        menu->close();
    }

    // Looks at the form with its pop-up view panel open, then closes the panel with Cancel.
    void lihat_panel_lalu_batal(QWidget *form, const QString &name) {
        QPointer<QWidget> f(form);
        const QString id = "panel_view_" + f->objectName();
        if (!QTest::qWaitFor([&] { return f && f->findChild<QWidget *>(id); }, 5000)) {
            found << name + ": panel tidak terbuka";
            return;
        }
        look(f, name);
        if (!f) return;
        if (auto *panel = f->findChild<QWidget *>(id))
            for (auto *b : panel->findChildren<FlatButton *>())
                if (b->text() == "Cancel") {
                    click(b);
                    break;
                }
        (void)QTest::qWaitFor([&] { return !f || !f->findChild<QWidget *>(id); }, 3000);
    }

    void tour() {
        ASSERT_TRUE(screens_ready);
        start_as("MASTER");
        ASSERT_EQ(w->screen()->size(), QSize(1366, 768));
        if (GetParam().maximised) w->showMaximized();
        QTest::qWait(100);
        look(w.get(), "utama");

        const QList<Tf_utama::MenuEntry> entries = w->menu_entries();
        for (const Tf_utama::MenuEntry &e : entries) {
            if (e.page.isEmpty()) continue;
            opened_by = e.page;
            if (qEnvironmentVariableIsSet("POS_TOUR_TRACE")) qInfo() << "tour:" << e.page;
            click_menu(e.page);
            (void)QTest::qWaitFor([&] { return page(e.page) != nullptr; }, 3000);
            look(w.get(), e.page);
            // The search box opened beside the paging row, then closed again.
            if (auto *cari = control<FlatButton>("bcari_", e.page); cari && cari->isVisible()) {
                click(cari);
                look(w.get(), e.page + "_cari");
                click(cari);
            }
            if (e.page == "f_transaksi_penjualan_toko") lihat_menu_grid(e.page);
            if (auto *tambah = control<FlatButton>("btambah_", e.page); tambah && tambah->isVisible()) {
                opened_by = e.page + "_tambah";
                click(tambah);
                (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000);
                if (e.page == "f_transaksi_pengeluaran" || e.page == "f_transaksi_mutasi_kas")
                    look(w.get(), e.page + "_tersimpan");
            }
            if (auto *keluar = control<FlatButton>("bkeluar_", e.page); keluar && keluar->isVisible()) click(keluar);
            QTest::qWait(50);
        }
    }

    QString folder, opened_by;
    QStringList found, reached;
    int screens = 0;

private:
    QList<QPointer<QWidget>> seen_;
    bool busy_ = false;
};

}  // namespace

TEST_P(ScreenTour, EveryScreenFitsAndReadsWhole) {
    tour();
    EXPECT_GT(screens, 1);
    // Screens reached only down a path of several steps: a break on the way would
    // otherwise go unseen.
    for (const char *screen : {"f_input_giroin", "f_input_level", "f_tambah_pinjaman", "f_bayar_leasing_1"})
        if (!reached.contains(screen)) found << QString("%1: layar %2 tidak tercapai").arg(GetParam().name, screen);
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenTour,
                         ::testing::Values(Size{"maksimal", true}, Size{"awal", false}),
                         [](const ::testing::TestParamInfo<Size> &i) { return std::string(i.param.name); });
