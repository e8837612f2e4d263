// The program as a user workstation on the relay: the main window with its link
// thread, the stand-in relay, and a server peer that runs the executor over the test
// database. The connection page logs in by itself from the saved relay settings.
#pragma once

#include "app/click_panel.h"
#include "app/page_grid.h"
#include "app/panel_win10.h"
#include "app/u_daftar_akun.h"
#include "app/u_link_relay.h"
#include "app/u_setting_koneksi.h"
#include "app/u_utama.h"
#include "app/u_verifikasi_link_cabang.h"
#include "app/vdialog.h"
#include "base/memtable_file.h"
#include "base/program_log.h"
#include "base/program_state.h"
#include "base/sql_quote.h"
#include "data/run_request.h"
#include "data/posting_rules.h"
#include "data/simpan_dokumen.h"
#include "link/cmd_tanda_simpan.h"
#include "link/kata_balasan.h"
#include "data/u_dm.h"
#include "relay/relay_server.h"
#include "data/schema_upgrade.h"
#include "support/date_typing.h"
#include "support/header_penjualan.h"
#include "support/headless_link_window.h"
#include "support/local_login.h"
#include "support/message_answerer.h"
#include "support/offscreen.h"
#include "support/pointer_click.h"
#include "support/relay_window.h"
#include "support/test_database.h"
#include "support/visible_texts.h"
#include "wiring.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QLabel>
#include "data/u_log_list.h"
#include "link/result_archive.h"
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <zip.h>

class RelayWorkstation : public DbSuite {
protected:
    static void SetUpTestSuite() {
        DbSuite::SetUpTestSuite();
        seed_relay_accounts(db());
    }

    void SetUp() override {
        ASSERT_TRUE(start_relay(relay));
        // Result archives come from the stand-in's web port.
        qputenv("POS_RELAY_WEB_PORT", QByteArray::number(relay.http_port()));
        server = std::make_unique<LinkPeer>(kServer, "pusat123", relay.line_port(), &db(), "server");
        server->connect();
        ASSERT_TRUE(server->logged_in());
        check = tdb().connect();
        link_aktif = false;
        sedang_bekerja = sedang_ada_request = sedang_terima_file = false;

        // Answers every message box and message panel as the operator would.
        answerer.setInterval(20);
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            // The relay account form a refused login offers is closed as the operator would.
            if (auto *form = qobject_cast<Tf_daftar_akun *>(QApplication::activeModalWidget())) {
                messages << "[" + form->windowTitle() + "] " + form->Edit1->text();
                QTest::mouseClick(form->Button2, Qt::LeftButton);
                return;
            }
            answer_pending_message(w.get(), messages);
        });
        answerer.start();
    }

    void TearDown() override {
        answerer.stop();
        w.reset();
        f_utama = nullptr;
        Tf_utama::buat_link_thread = nullptr;
        server.reset();
        sudah_login = false;
        link_aktif = false;
        format_tanggal_tersinkron = false;
    }

    // A till whose relay login was saved: the connection page logs in by itself.
    Tf_utama &start(const QString &user, const QString &password, const QString &mode = "user") {
        w = open_relay_window(relay.line_port(), user, password, mode);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->setting_koneksi->built(); }, 60000));
        return *w;
    }
    bool connected() {
        return QTest::qWaitFor([&] { return w->pkoneksi && w->pkoneksi->text() == "Connected"; }, 60000);
    }
    TSettingKoneksi &page() const { return *w->setting_koneksi; }
    TIndyInaThread *link() const { return qobject_cast<TIndyInaThread *>(w->link_thread.data()); }
    int golongan(const QString &kode) {
        return check->scalar("select count(*) from golongan where kode=" + sql_value(kode)).value_or("-1").toInt();
    }
    // A request as a screen makes it: silent, locking the main window.
    bool request(const QString &statements, const QString &expected = {}, const QString &names = {}) {
        return run_request(statements, names, "0", "0", 30, true, true, w.get(), expected, false);
    }
    // Runs what once the relay has the workstation's request (during the wait).
    void once_sent(std::function<void()> what) {
        auto *poll = new QTimer(w.get());
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, what] {
            if (relay.received("KASIR1").filter("SQL_SELECT_OUT#").isEmpty()) return;
            poll->deleteLater();
            poll->stop();
            what();
        });
        poll->start(20);
    }
    // The side menu's entry of the page clicked, its group opened first.
    void click_menu(const QString &id) {
        const Tf_utama::MenuEntry *entry = nullptr;
        for (const Tf_utama::MenuEntry &e : w->menu_entries())
            if (e.page == id) entry = &e;
        ASSERT_NE(entry, nullptr);
        auto *group = qobject_cast<ClickPanel *>(entry->panel->parentWidget()->parentWidget());
        if (entry->panel->tag > 499 && (menu_samping->get_open_group_index() !=
                                            menu_samping->items().indexOf(group) ||
                                        !menu_samping->group_open()))
            click_centre(group);
        click_centre(entry->panel);
    }
    // An expense row as the data module posts it: its statements, not silent, announcing
    // success, 5 s to wait.
    // A stored expense of 25,000 from the cash account KRH (75,000 again), and its row
    // clicked in the expense list, read again when it is not listed yet: the list's page
    // and the row the expense is on (-1 once gone).
    void expense_clicked_in_list(const QString &kode, QWidget *&page, std::function<int()> &row_of) {
        const QString id = "f_transaksi_pengeluaran";
        ASSERT_TRUE(check->exec("delete from kas where kode='KRH'"));
        ASSERT_TRUE(check->exec("delete from pengeluaran where kode='" + kode + "'"));
        ASSERT_TRUE(check->exec("insert into kas (kode,nama,saldo) values ('KRH','KAS RELAY',75000)"));
        ASSERT_TRUE(check->exec("insert into pengeluaran (kode,tanggal,kd_biaya,kode_kas,jumlah,operator) values "
                                "('" + kode + "',curdate(),'LST','KRH',25000,'KASIR1')"));
        click_menu(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->panel_sudah_ada(id, page) && !w->pinto->isVisible(); }, 60000));
        MemTable *t = view_dataset(id);
        row_of = [t, kode] {
            for (int r = 0; r < t->row_count(); ++r)
                if (t->text(r, t->field_index("kode")) == kode) return r;
            return -1;
        };
        auto *grid = page->findChild<PageGrid *>("dbgrid_" + id);
        ASSERT_NE(grid, nullptr);
        if (row_of() < 0) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_R, Qt::ControlModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return row_of() >= 0 && !w->pinto->isVisible(); }, 60000));
        }
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row_of(), 0)).center());
    }
    bool post_expense(const QString &kode, const QString &kas, const QString &jumlah) {
        PostRow row;
        row.table = "tpengeluaran";
        row.inserting = true;
        for (const auto &[name, value] : {std::pair<QString, QString>{"kode", kode}, {"tanggal", "2026-12-16"},
                                          {"kd_biaya", "LST"}, {"kode_kas", kas}, {"jumlah", jumlah},
                                          {"keterangan", "late"}}) {
            RowField f;
            f.name = name;
            f.value = value;
            row.fields << f;
        }
        const auto post = build_post_request(row, PostContext{"KASIR1", QDate(2026, 12, 16), QTime(9, 0)});
        EXPECT_TRUE(post);
        return post && run_request(post->statements(), post->names, "", "", 5, false, false, w.get(), "", true);
    }
    // The relay hands the server a request of the workstation's once more, as a relay
    // that held it on the way delivers it late; the server's answer goes to the
    // workstation as any answer does.
    void deliver_again(const QString &sent) {
        static int n = 0;
        const QString addressee = sent.section("#d#", 1).section("#k#", 0, 0).toUpper();
        relay.say(addressee, "SQL_SELECT_IN#KASIR1#d#" + addressee + "#k#RLY-LATE-" + QString::number(++n) + "#i#" +
                                 sent.section("#k#", 1));
    }
    QByteArray log_text() {
        QFile log(program_log_path());
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
    static QStringList files_in(const QString &folder) {
        QStringList l = QDir(folder).entryList(QDir::Files);
        l.sort();
        return l;
    }

    TempHome home;
    StandInRelay relay;
    std::unique_ptr<LinkPeer> server;
    std::unique_ptr<Db> check;
    std::unique_ptr<Tf_utama> w;
    QTimer answerer;
    QStringList messages;
};
