// The program as a user workstation on the relay, end to end: the main window with
// its link thread, the stand-in relay, and a server peer that runs the executor over
// the test database. The connection page logs in by itself from the saved relay
// settings, as on a shop's till; requests then go through the request engine.
#include "relay_workstation.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A port of this machine nobody listens on: a relay out of reach.
quint16 port_tertutup() {
    QTcpServer closed;
    if (!closed.listen(QHostAddress::LocalHost)) return 0;
    return closed.serverPort();
}

TEST_F(RelayWorkstation, TheSavedLoginConnectsAsAUserAndKeepsThePasswordOutOfTheLog) {
    start("kasir1", "kasir");
    ASSERT_TRUE(connected()) << messages.join("|").toStdString();
    EXPECT_TRUE(sudah_login);
    EXPECT_EQ(w->mode_server_user, "user");
    EXPECT_EQ(home_file("modeserveruser.txt"), "user");
    EXPECT_TRUE(menu_samping->get_menu_column()->isVisible());
    EXPECT_EQ(page().list_server->item(0)->text(), kServer);
    EXPECT_EQ(page().euser_dituju->text(), kServer);
    EXPECT_TRUE(w->bDisconnect->isVisible() || page().panel_kiri_koneksi->isHidden());
    EXPECT_FALSE(w->bkonek->isVisible());
    // The login saves the five lines, owner-readable only.
    EXPECT_EQ(home_file("server-p2p.ini").trimmed(),
              "127.0.0.1\n" + QByteArray::number(relay.line_port()) + "\nkasir1\nkasir\nTIDAK");
    EXPECT_EQ(QFile(QDir::home().filePath("server-p2p.ini")).permissions() & 0x0077, 0);
    QFile log(program_log_path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_FALSE(text.contains("#pass=kasir"));
    EXPECT_TRUE(text.contains("[status] Verifikasi sukses..."));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

// The saved relay password no longer holds: the operator empties the relay login and a
// password manager types it as a person does, only faster: the user, Tab, the
// password, Enter. The Tab goes on to the password and the Enter connects as that
// user; the password stays in its own field, shows nowhere, and is saved on the
// settings file's password line only, never as the user.
TEST_F(RelayWorkstation, APasswordManagerTypesTheRelayLoginAndConnects) {
    for (const unsigned long jeda : {5ul, 40ul}) {
        SCOPED_TRACE(jeda);
        messages.clear();
        start("KASIR1", "lama");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return messages.contains("Username dan password salah atau tidak terdaftar"); }, 60000))
            << messages.join("|").toStdString();
        QLineEdit *user = page().eUser, *password = page().ePass;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return user->isVisible() && user->isEnabled() && !QApplication::activeModalWidget(); }, 60000));
        for (QLineEdit *e : {user, password}) {
            click_to_focus(e, e->rect().center());
            press_as_person(Qt::Key_A, Qt::ControlModifier);
            press_as_person(Qt::Key_Backspace);
            ASSERT_EQ(e->text(), "");
        }
        click_to_focus(user, user->rect().center());
        strike_in_real_time("KASIR1\tkasir\r", {jeda}, kPersonGap);
        ASSERT_TRUE(connected()) << messages.join("|").toStdString();
        keys_settle();
        EXPECT_EQ(user->text(), "KASIR1");
        EXPECT_EQ(password->text(), "kasir");
        EXPECT_EQ(home_file("server-p2p.ini").trimmed(),
                  "127.0.0.1\n" + QByteArray::number(relay.line_port()) + "\nKASIR1\nkasir\nTIDAK");
        EXPECT_FALSE(shown_on_screen("kasir"));
        w.reset();
    }
}

TEST_F(RelayWorkstation, RequestsGoThroughTheServerAfterAFreshLogin) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    const int logins = relay.logins();

    // A change: answered INSERT_OK by the server.
    ASSERT_TRUE(request("insert into golongan (kode) values (\"rw1\")")) << pesan_request.toStdString();
    EXPECT_EQ(golongan("rw1"), 1);
    EXPECT_EQ(pesan_request, "Input data sukses");
    // A user workstation drops and re-establishes its link before every request.
    EXPECT_EQ(relay.logins(), logins + 1);
    EXPECT_FALSE(w->pinto->isVisible());

    // A command word answered with its value, stored before the marker it waits for.
    ASSERT_TRUE(request("SELECT KODE PENJUALAN BARU", "PROSES_TANPA_FILE_SELESAI"));
    EXPECT_FALSE(custom_select_value.isEmpty());
    EXPECT_TRUE(custom_select_value.contains('-')) << custom_select_value.toStdString();

    // A request code the relay delivers twice runs once.
    relay.deliver_next_request_twice();
    ASSERT_TRUE(request("insert into golongan (kode) values (\"rw2\")"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.received(kServer).filter("KODE_REQ_SUDAH_INPUT#").size() == 1; }));
    EXPECT_EQ(golongan("rw2"), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(RelayWorkstation, TheServerRefusesASenderWithoutRights) {
    start("TAMU1", "tamu");
    ASSERT_TRUE(connected());
    EXPECT_FALSE(request("insert into golongan (kode) values (\"rw3\")"));
    EXPECT_EQ(pesan_request, "Anda tidak mendapatkan akses untuk ini");
    EXPECT_EQ(golongan("rw3"), 0);
}

// A statement the server cannot run fails the request, and the person reads it once, in
// words: in the one message box and in the main window's strip, no protocol marker and
// no database text. A silent request leaves the telling to the screen that made it.
TEST_F(RelayWorkstation, AStatementTheServerCannotRunIsReportedOnceInWords) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    messages.clear();
    EXPECT_FALSE(run_request("insert into golongan (kolom_tidak_ada) values (\"rw6\")", QString(), "0", "0", 30, true,
                             false, w.get(), QString(), false));
    EXPECT_TRUE(request_gagal);
    const QString kata =
        "Server database menolak perintah ini (rinciannya ada di log program)";
    EXPECT_EQ(messages, QStringList{kata});
    EXPECT_EQ(pesan_request, kata);
    EXPECT_FALSE(w->pinto->isVisible());
    // The strip and the box; the connection log keeps the lines as they came.
    for (const QString &t : messages + QStringList{w->panel_keterangan->text()})
        for (const char *raw : {"PERINTAH_SQL_INVALID", "Error Report", "#ALASAN#", "kolom_tidak_ada", "Unknown column"})
            EXPECT_FALSE(t.contains(QLatin1String(raw))) << t.toStdString();

    messages.clear();
    EXPECT_FALSE(request("insert into golongan (kolom_tidak_ada) values (\"rw7\")"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(pesan_request, kata);
}

TEST_F(RelayWorkstation, AWrongPasswordIsReportedAndNothingReconnects) {
    start("KASIR1", "salah");
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.contains("Username dan password salah atau tidak terdaftar"); },
                                60000))
        << messages.join("|").toStdString();
    // The login form is offered with the refused user.
    EXPECT_TRUE(QTest::qWaitFor([&] { return messages.contains("[Login & Join to server] KASIR1"); }))
        << messages.join("|").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->pkoneksi->text() == "Disconnected"; }));
    EXPECT_FALSE(link_aktif);
    EXPECT_FALSE(w->Timer_Reconnect->isActive());
    EXPECT_FALSE(sudah_login);
    QTest::qWait(300);
    EXPECT_EQ(relay.logins(), 1);  // the server's only
}

TEST_F(RelayWorkstation, MissedPongsDropTheLinkAndTheReconnectTimerBringsItBack) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    const int logins = relay.logins();
    TIndyInaThread *t = link();
    ASSERT_TRUE(t);
    t->interval_ping = 100;
    t->interval_ping_sekarang = 100;
    t->interval_ping_gagal = 20;
    t->tunggu_pong = 150;
    relay.set_drop_pong(true);
    page().cpause_ping->setChecked(true);

    ASSERT_TRUE(QTest::qWaitFor([&] { return t->jumlah_ping_gagal >= 5; }, 60000))
        << relay.pongs_dropped() << " " << t->status_link() << " bekerja " << sedang_bekerja << " request "
        << sedang_ada_request << " aktif " << link_aktif << " " << w->pkoneksi->text().toStdString();
    EXPECT_GE(relay.pongs_dropped(), 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return relay.online().size() == 1; }));  // dropped: only the server
    relay.set_drop_pong(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.logins() > logins; }, 60000));
    EXPECT_TRUE(connected());
    page().cpause_ping->setChecked(false);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(RelayWorkstation, ATimedOutRequestAsksTheServerToDropItsResult) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    // The server's answers come too late for a one-second wait.
    relay.set_delay("KASIR1", 2500);
    EXPECT_FALSE(run_request("insert into golongan (kode) values (\"rw4\")", QString(), "0", "0", 1, true, true,
                             w.get(), QString(), false));
    EXPECT_EQ(pesan_request, "Request Time Out");
    EXPECT_EQ(w->caption(), "Request time out");
    EXPECT_FALSE(sedang_ada_request);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return relay.received("KASIR1").contains("MINTA_FILE_BATAL#KASIR1#d#" + kServer + "#k#"); }));
    relay.set_delay("KASIR1", 0);
}

// A server that never answers: the request's own time limit ends the wait, even
// when lines of the link itself (the relay's NICK_OK and the user list it makes the
// workstation ask for) replace the status caption meanwhile. In either order of the
// relay's login lines, the link restart before the request is the request's own.
TEST_F(RelayWorkstation, ASilentServerTimesOutAfterTheRequestsOwnLimit) {
    relay.set_delay(kServer, 200000);
    for (const bool list_first : {false, true}) {
        SCOPED_TRACE(list_first ? "list before the success line" : "list asked after NICK_OK");
        relay.set_list_before_login(list_first);
        start("KASIR1", "kasir");
        ASSERT_TRUE(connected());
        once_sent([this] { relay.say("KASIR1", "PESAN_IN#RELAY#d#KASIR1#k#--#i#NICK_OK"); });
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(run_request("insert into golongan (kode) values (\"rw7\")", QString(), "0", "0", 2, true, true,
                                 w.get(), QString(), false));
        EXPECT_EQ(pesan_request, "Request Time Out");
        EXPECT_LT(t.elapsed(), 30000);  // not the 120-second limit of a request that got a reply
        EXPECT_GE(relay.received("KASIR1").count("LIST#SEMUA"), 2);
        w.reset();
    }
}

// The relay drops the workstation while its request waits: the request ends at once,
// saying the connection was lost, and the link then logs in again by itself.
TEST_F(RelayWorkstation, ARelayDropUnderAWaitingRequestEndsItAtOnceAndTheLinkComesBack) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    relay.set_delay(kServer, 200000);
    const int logins = relay.logins();
    once_sent([this] { relay.close_socket("KASIR1"); });
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(run_request("insert into golongan (kode) values (\"rw8\")", QString(), "0", "0", 30, true, false,
                             w.get(), QString(), false));
    EXPECT_LT(t.elapsed(), 20000);  // not the request's 30-second limit
    EXPECT_EQ(pesan_request, pesan_koneksi_terputus);
    EXPECT_TRUE(messages.contains(pesan_koneksi_terputus)) << messages.join("|").toStdString();
    EXPECT_FALSE(w->pinto->isVisible());
    EXPECT_FALSE(sedang_ada_request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.logins() > logins + 1; }, 60000));  // the request's own, then the comeback
    EXPECT_TRUE(connected());
}

// The relay stops after a save's batch has passed it: the server stores the save and
// its answer never comes. The workstation is not told the save failed: once its link
// is back it asks through the relay by the save's mark and learns it is stored; the
// same save sent again is refused by its mark in words and stores nothing more.
TEST_F(RelayWorkstation, ASaveWhoseAnswerTheRelayLostIsFoundStoredAndNeverStoredTwice) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    TandaSimpan tanda;
    const QString batch = tanda.perintah() + "insert into golongan (kode) values (\"rl1\")";
    // The server's save waits on its mark, held by another connection, until the relay
    // holds the answers to the workstation; once the save is stored, the relay drops
    // the workstation with them.
    ASSERT_TRUE(check->exec("start transaction"));
    ASSERT_TRUE(check->exec("insert into kodeprocessed values (\"{-simpan-}" + tanda.tanda() + "\",curdate())"));
    once_sent([this] {
        relay.set_delay("KASIR1", 200000);
        check->exec("rollback");
    });
    const int logins = relay.logins();
    auto *poll = new QTimer(w.get());
    QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
        if (golongan("rl1") != 1) return;
        poll->deleteLater();
        poll->stop();
        relay.set_delay("KASIR1", 0);
        relay.close_socket("KASIR1");
    });
    poll->start(20);
    EXPECT_FALSE(request(batch));
    EXPECT_TRUE(request_belum_pasti());
    EXPECT_EQ(golongan("rl1"), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.logins() > logins; }, 60000));
    EXPECT_EQ(tanda.setelah_gagal(w.get()), HasilSimpan::tersimpan);

    // Sent again, as a person saving once more would.
    EXPECT_FALSE(request(batch));
    EXPECT_FALSE(request_belum_pasti());
    EXPECT_EQ(pesan_request, reply::sudah_tersimpan);
    EXPECT_EQ(tanda.setelah_gagal(w.get()), HasilSimpan::tersimpan);
    EXPECT_EQ(golongan("rl1"), 1);
    for (const QString &m : messages) EXPECT_FALSE(m.contains("PERINTAH_SQL_INVALID")) << m.toStdString();
}

// An expense posted through the relay whose answer comes after the post stopped waiting
// (5 s): the workstation asks by the save's mark before it says anything, and learns
// it is stored. No "Request Time Out" or failure is shown, the title bar says what is
// true, and the cash account moved once.
TEST_F(RelayWorkstation, AnExpenseWhoseAnswerComesLateIsToldStoredAndMovesItsCashOnce) {
    ASSERT_TRUE(check->exec("delete from kas where kode='KRL'"));
    ASSERT_TRUE(check->exec("insert into kas (kode,nama,saldo) values ('KRL','KAS RELAY',100000)"));
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    once_sent([this] { relay.set_delay("KASIR1", 7000); });
    messages.clear();
    EXPECT_TRUE(post_expense("PG-RL-1", "KRL", "25000")) << pesan_request.toStdString();
    relay.set_delay("KASIR1", 0);
    EXPECT_EQ(messages, QStringList{"Transaksi sukses"});
    EXPECT_EQ(w->panel_keterangan->text(), "Transaksi sukses");
    EXPECT_EQ(check->scalar("select count(*) from pengeluaran where kode='PG-RL-1'").value_or(""), "1");
    EXPECT_EQ(check->scalar("select saldo from kas where kode='KRL'").value_or(""), "75000.00");
}

// A save or a list's delete whose answer was lost, its outcome told after asking its
// mark (stored, not stored, deleted): the earlier try then reaches the server late and
// the server's answer to it comes. The screen keeps saying what it told: the title bar
// is not rewritten, no box shows the late answer's words, and nothing moves.
TEST_F(RelayWorkstation, AnAnswerThatComesAfterTheOutcomeWasToldChangesNothingOnTheScreen) {
    ASSERT_TRUE(check->exec("insert ignore into biaya (kode,nama) values ('LST','Listrik')"));
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    const auto saldo = [&](const QString &kas) {
        return check->scalar("select saldo from kas where kode=" + sql_value(kas)).value_or("");
    };
    const auto pengeluaran = [&](const QString &kode) {
        return check->scalar("select count(*) from pengeluaran where kode=" + sql_value(kode)).value_or("");
    };
    // The earlier try comes back and the server has answered it at the workstation.
    // The link may log in again meanwhile (the relay dropped it), and its own status
    // line may then take the title bar; the late answer never does.
    const auto late_answer = [&](const QString &sent, const QString &words) {
        messages.clear();
        const QString caption = w->panel_keterangan->text();
        deliver_again(sent);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log_text().contains(words.toUtf8()); }, 60000));
        wait_turn(200);
        const QString now = w->panel_keterangan->text();
        EXPECT_TRUE(now == caption || now.startsWith("[status] ")) << now.toStdString();
        EXPECT_FALSE(now.contains(words)) << now.toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
    };
    const auto sent_saves = [&] { return relay.received("KASIR1").filter("SQL_SELECT_OUT#").filter("pengeluaran"); };

    {
        SCOPED_TRACE("a save told stored");
        ASSERT_TRUE(check->exec("delete from kas where kode='KRL'"));
        ASSERT_TRUE(check->exec("insert into kas (kode,nama,saldo) values ('KRL','KAS RELAY',100000)"));
        ASSERT_TRUE(check->exec("delete from pengeluaran where kode='PG-RL-2'"));
        const qsizetype before = sent_saves().size();
        // Stored on the server; its answer is held and the relay drops the workstation.
        once_sent([this] { relay.set_delay("KASIR1", 200000); });
        auto *poll = new QTimer(w.get());
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
            if (pengeluaran("PG-RL-2") != "1") return;
            poll->deleteLater();
            poll->stop();
            relay.set_delay("KASIR1", 0);
            relay.close_socket("KASIR1");
        });
        poll->start(20);
        messages.clear();
        EXPECT_TRUE(post_expense("PG-RL-2", "KRL", "25000")) << pesan_request.toStdString();
        EXPECT_EQ(messages, QStringList{"Transaksi sukses"});
        EXPECT_EQ(w->panel_keterangan->text(), "Transaksi sukses");
        ASSERT_EQ(sent_saves().size(), before + 1);
        late_answer(sent_saves().last(), reply::sudah_tersimpan);
        EXPECT_EQ(pengeluaran("PG-RL-2"), "1");
        EXPECT_EQ(saldo("KRL"), "75000.00");
    }
    {
        SCOPED_TRACE("a save told not stored");
        ASSERT_TRUE(check->exec("delete from kas where kode='KRN'"));
        ASSERT_TRUE(check->exec("insert into kas (kode,nama,saldo) values ('KRN','KAS RELAY',100000)"));
        ASSERT_TRUE(check->exec("delete from pengeluaran where kode='PG-RL-3'"));
        const qsizetype before = sent_saves().size();
        // The relay holds the save on its way to the server; what comes after it (the
        // mark asked once the save's 5 s are out) passes at once.
        relay.set_delay(kServer, 200000);
        auto *poll = new QTimer(w.get());
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll, before] {
            if (sent_saves().size() <= before) return;
            poll->stop();
            QTimer::singleShot(1000, poll, [&, poll] {
                relay.set_delay(kServer, 0);
                poll->deleteLater();
            });
        });
        poll->start(20);
        messages.clear();
        EXPECT_FALSE(post_expense("PG-RL-3", "KRN", "25000"));
        relay.set_delay(kServer, 0);
        EXPECT_EQ(messages, QStringList{QString(pesan_simpan_tidak_tersimpan()).replace('\r', '\n')});
        const QString told = pesan_simpan_tidak_tersimpan().section('\r', 0, 0);
        EXPECT_EQ(w->panel_keterangan->text(), told);
        ASSERT_EQ(sent_saves().size(), before + 1);
        late_answer(sent_saves().last(), reply::simpan_dilepas);
        EXPECT_EQ(pengeluaran("PG-RL-3"), "0");
        EXPECT_EQ(saldo("KRN"), "100000.00");
    }
    {
        SCOPED_TRACE("a list's delete told deleted");
        const QString id = "f_transaksi_pengeluaran";
        QWidget *page = nullptr;
        std::function<int()> row_of;
        expense_clicked_in_list("PG-RH-2", page, row_of);
        ASSERT_FALSE(HasFatalFailure());
        const auto sent_deletes = [&] { return relay.received("KASIR1").filter("CEK_HAPUS_BARIS"); };
        const qsizetype before = sent_deletes().size();
        // Deleted on the server; its answer is held and the relay drops the workstation.
        auto *poll = new QTimer(w.get());
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll, before] {
            if (sent_deletes().size() <= before) return;
            relay.set_delay("KASIR1", 200000);
            if (check->scalar("select count(*) from pengeluaran where kode='PG-RH-2'").value_or("") != "0") return;
            poll->deleteLater();
            poll->stop();
            relay.set_delay("KASIR1", 0);
            relay.close_socket("KASIR1");
        });
        poll->start(20);
        messages.clear();
        click_centre(page->findChild<QWidget *>("bhapus_" + id));
        ASSERT_TRUE(QTest::qWaitFor([&] { return row_of() < 0 && !request_pending(); }, 60000))
            << messages.join(" / ").toStdString();
        relay.set_delay("KASIR1", 0);
        EXPECT_EQ(messages.size(), 1) << messages.join(" / ").toStdString();  // the question alone
        EXPECT_EQ(w->panel_keterangan->text(), "Hapus Data Sukses");
        ASSERT_EQ(sent_deletes().size(), before + 1);
        late_answer(sent_deletes().last(), reply::sudah_tersimpan);
        EXPECT_EQ(check->scalar("select count(*) from pengeluaran where kode='PG-RH-2'").value_or(""), "0");
        EXPECT_EQ(saldo("KRH"), "100000.00");
        EXPECT_EQ(row_of(), -1);
    }
}

// An expense deleted from its list through the relay, the delete's answer lost (the
// relay drops the workstation once the server deleted it) or late (past the delete's
// 30 s): the list asks the delete's mark before it says anything and learns it is done.
// No failure and no "Request Time Out" is shown, the title bar says it, the list drops
// the row, and the cash comes back once.
TEST_F(RelayWorkstation, AnExpenseDeletedFromItsListWhoseAnswerIsLostOrLateGivesItsCashBackOnce) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    const QString id = "f_transaksi_pengeluaran";
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "answered late" : "answer lost");
        ASSERT_TRUE(check->exec("insert ignore into biaya (kode,nama) values ('LST','Listrik')"));
        QWidget *page = nullptr;
        std::function<int()> row_of;
        expense_clicked_in_list("PG-RH-1", page, row_of);
        ASSERT_FALSE(HasFatalFailure());

        // Once the relay has the delete: its answers to the workstation are held back.
        const int sent = int(relay.received("KASIR1").filter("CEK_HAPUS_BARIS").size());
        auto *poll = new QTimer(w.get());
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll, sent, late] {
            if (relay.received("KASIR1").filter("CEK_HAPUS_BARIS").size() <= sent) return;
            relay.set_delay("KASIR1", late ? 40000 : 200000);
            poll->stop();
            const int logins = relay.logins();
            auto *gone = new QTimer(poll);
            QObject::connect(gone, &QTimer::timeout, poll, [&, poll, late, logins] {
                if (late) {
                    // The delete stopped waiting and the link was made anew for the next
                    // request: what comes now comes at once.
                    if (relay.logins() <= logins) return;
                    relay.set_delay("KASIR1", 0);
                } else {
                    // Deleted on the server: the relay drops the workstation with its answer.
                    if (check->scalar("select count(*) from pengeluaran where kode='PG-RH-1'").value_or("") != "0")
                        return;
                    relay.set_delay("KASIR1", 0);
                    relay.close_socket("KASIR1");
                }
                poll->deleteLater();
            });
            gone->start(20);
        });
        poll->start(20);
        messages.clear();
        click_centre(page->findChild<QWidget *>("bhapus_" + id));
        ASSERT_TRUE(QTest::qWaitFor([&] { return row_of() < 0 && !request_pending(); }, late ? 120000 : 60000))
            << messages.join(" / ").toStdString();
        relay.set_delay("KASIR1", 0);
        EXPECT_EQ(messages.size(), 1) << messages.join(" / ").toStdString();  // the question alone
        EXPECT_TRUE(messages.value(0).startsWith("Apakah anda yakin")) << messages.join(" / ").toStdString();
        EXPECT_EQ(w->panel_keterangan->text(), "Hapus Data Sukses");
        EXPECT_EQ(check->scalar("select count(*) from pengeluaran where kode='PG-RH-1'").value_or(""), "0");
        EXPECT_EQ(check->scalar("select saldo from kas where kode='KRH'").value_or(""), "100000.00");
    }
}

// The relay holds a save's answer past the save's limit and hands it over only once the
// workstation asks the save's mark: the held answer reaches it first, during that
// question. It is not the question's answer, whether it said stored or refused: the
// outcome told is the mark's, and what is stored equals one save.
TEST_F(RelayWorkstation, ASaveAnswerHeldUntilItsMarkIsAskedIsNotTakenAsTheQuestionsAnswer) {
    ASSERT_TRUE(check->exec("insert ignore into biaya (kode,nama) values ('LST','Listrik')"));
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    const auto held_answer_logged = [&](const QString &content) {
        return log_text().contains(("Jawaban terlambat, diabaikan: [" + kServer + "] " + content).toUtf8());
    };
    {
        SCOPED_TRACE("stored: an expense posted");
        ASSERT_TRUE(check->exec("delete from kas where kode='KRU'"));
        ASSERT_TRUE(check->exec("insert into kas (kode,nama,saldo) values ('KRU','KAS RELAY',100000)"));
        ASSERT_TRUE(check->exec("delete from pengeluaran where kode='PG-RU-1'"));
        relay.hold_answers_until("KASIR1", tanda_words::tanya);
        messages.clear();
        EXPECT_TRUE(post_expense("PG-RU-1", "KRU", "25000")) << pesan_request.toStdString();
        EXPECT_EQ(messages, QStringList{"Transaksi sukses"});
        EXPECT_EQ(w->panel_keterangan->text(), "Transaksi sukses");
        EXPECT_EQ(check->scalar("select count(*) from pengeluaran where kode='PG-RU-1'").value_or(""), "1");
        EXPECT_EQ(check->scalar("select saldo from kas where kode='KRU'").value_or(""), "75000.00");
        // The held answer did come, during the question, and was only logged.
        EXPECT_TRUE(QTest::qWaitFor([&] { return held_answer_logged(reply::all_ok); }, 60000));
    }
    {
        SCOPED_TRACE("refused: a batch whose last row the server already holds");
        TandaSimpan tanda;
        ASSERT_TRUE(check->exec("delete from pengeluaran where kode='PG-RU-2'"));
        const QString batch = tanda.perintah() +
                              "insert into pengeluaran (kode,tanggal,kd_biaya,kode_kas,jumlah,operator) values "
                              "(\"PG-RU-2\",curdate(),\"LST\",\"KRU\",5000,\"KASIR1\");"
                              "insert into kas (kode,nama) values (\"KRU\",\"KAS RELAY\")";
        relay.hold_answers_until("KASIR1", tanda_words::tanya);
        EXPECT_FALSE(run_request(batch, {}, "0", "0", 5, false, true, w.get(), {}, false));
        EXPECT_EQ(tanda.setelah_gagal(w.get()), HasilSimpan::tidak_tersimpan) << pesan_request.toStdString();
        EXPECT_EQ(kata_simpan_terakhir(), pesan_simpan_tidak_tersimpan());
        EXPECT_EQ(check->scalar("select count(*) from pengeluaran where kode='PG-RU-2'").value_or(""), "0");
        EXPECT_TRUE(QTest::qWaitFor([&] { return held_answer_logged(reply::sql_invalid); }, 60000));
    }
}

// An expense deleted from its list whose delete the relay holds on its way to the
// server past the delete's 30 s: asked by its mark, the server has not got it, so the
// list says it is not deleted and keeps the row; Hapus again deletes it once, and the
// held delete, should it still come, deletes nothing more.
TEST_F(RelayWorkstation, AnExpenseDeleteThatNeverReachedTheServerIsToldNotDeletedAndDeletesOnceWhenDoneAgain) {
    ASSERT_TRUE(check->exec("insert ignore into biaya (kode,nama) values ('LST','Listrik')"));
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    const QString id = "f_transaksi_pengeluaran";
    QWidget *page = nullptr;
    std::function<int()> row_of;
    expense_clicked_in_list("PG-RH-3", page, row_of);
    ASSERT_FALSE(HasFatalFailure());
    const auto pengeluaran = [&] {
        return check->scalar("select count(*) from pengeluaran where kode='PG-RH-3'").value_or("");
    };
    const auto saldo = [&] { return check->scalar("select saldo from kas where kode='KRH'").value_or(""); };
    const auto sent_deletes = [&] { return relay.received("KASIR1").filter("CEK_HAPUS_BARIS"); };

    // The delete waits at the relay; what comes after it (the mark asked) passes at once.
    const qsizetype before = sent_deletes().size();
    relay.hold_next_request("CEK_HAPUS_BARIS", 200000);
    messages.clear();
    click_centre(page->findChild<QWidget *>("bhapus_" + id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() >= 2 && !request_pending(); }, 120000))
        << messages.join(" / ").toStdString();
    ASSERT_EQ(sent_deletes().size(), before + 1);
    EXPECT_TRUE(messages.value(0).startsWith("Apakah anda yakin")) << messages.join(" / ").toStdString();
    EXPECT_EQ(messages.mid(1), QStringList{QString(pesan_hapus_tidak_terhapus()).replace('\r', '\n')});
    EXPECT_EQ(w->panel_keterangan->text(), pesan_hapus_tidak_terhapus().section('\r', 0, 0));
    EXPECT_EQ(pengeluaran(), "1");
    EXPECT_EQ(saldo(), "75000.00");
    ASSERT_GE(row_of(), 0);

    // Hapus again, on the row as the list still shows it.
    auto *grid = page->findChild<PageGrid *>("dbgrid_" + id);
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row_of(), 0)).center());
    messages.clear();
    click_centre(page->findChild<QWidget *>("bhapus_" + id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return row_of() < 0 && !request_pending(); }, 60000))
        << messages.join(" / ").toStdString();
    EXPECT_EQ(pengeluaran(), "0");
    EXPECT_EQ(saldo(), "100000.00");
    // The held delete reaches the server: refused by its mark, it moves nothing.
    deliver_again(sent_deletes().value(before));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log_text().contains(reply::simpan_dilepas.toUtf8()); }, 60000));
    EXPECT_EQ(saldo(), "100000.00");
}

// A delete from the list found done after its answer was lost: the list is read again,
// so an expense entered on another workstation since it was read shows, and the title
// bar still says the delete is done.
TEST_F(RelayWorkstation, AListDeleteFoundDoneAfterItsAnswerWasLostReadsTheListAgainAndKeepsItsWords) {
    ASSERT_TRUE(check->exec("insert ignore into biaya (kode,nama) values ('LST','Listrik')"));
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    const QString id = "f_transaksi_pengeluaran";
    QWidget *page = nullptr;
    std::function<int()> row_of;
    expense_clicked_in_list("PG-RH-4", page, row_of);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(check->exec("delete from pengeluaran where kode='PG-RH-5'"));
    ASSERT_TRUE(check->exec("insert into pengeluaran (kode,tanggal,kd_biaya,kode_kas,jumlah,operator) values "
                            "('PG-RH-5',curdate(),'LST','KRH',1000,'KASIR2')"));
    MemTable *t = view_dataset(id);
    const auto listed = [t](const QString &kode) {
        for (int r = 0; r < t->row_count(); ++r)
            if (t->text(r, t->field_index("kode")) == kode) return true;
        return false;
    };
    ASSERT_FALSE(listed("PG-RH-5"));

    // Deleted on the server; its answers are held and the relay drops the workstation.
    relay.hold_answers_until("KASIR1", tanda_words::tanya, "CEK_HAPUS_BARIS");
    auto *poll = new QTimer(w.get());
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        if (check->scalar("select count(*) from pengeluaran where kode='PG-RH-4'").value_or("") != "0") return;
        poll->deleteLater();
        poll->stop();
        relay.close_socket("KASIR1");
    });
    poll->start(20);
    messages.clear();
    click_centre(page->findChild<QWidget *>("bhapus_" + id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return row_of() < 0 && listed("PG-RH-5") && !request_pending(); }, 60000))
        << messages.join(" / ").toStdString();
    EXPECT_EQ(messages.size(), 1) << messages.join(" / ").toStdString();  // the question alone
    EXPECT_EQ(w->panel_keterangan->text(), "Hapus Data Sukses");
    EXPECT_EQ(check->scalar("select saldo from kas where kode='KRH'").value_or(""), "100000.00");
}

TEST_F(RelayWorkstation, ALinkThreadThatEndsIsReplacedAndLogsInAgain) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    const int logins = relay.logins();
    QPointer<QThread> old = w->link_thread;
    // An unexpected failure inside the thread ends it.
    link()->tes_kirim_file = [](TIndyInaThread &) { throw 1; };
    w->lbPendingCommands << "TES_KIRIM_FILE_COBA";
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->link_thread != old && !w->link_thread.isNull(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }));  // the ended thread is released
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.logins() > logins; }, 60000));
    EXPECT_TRUE(connected());
    EXPECT_TRUE(link_aktif);
}

TEST_F(RelayWorkstation, AnOfflineServerIsNamedAndTheRequestFails) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    server.reset();  // the shop's server goes offline
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relay.online().contains(kServer); }));
    EXPECT_FALSE(request("insert into golongan (kode) values (\"rw5\")"));
    EXPECT_TRUE(messages.contains("Servername : " + kServer + " saat ini sedang offline\n"
                                  "Pastikan PC server sudah online sebelum anda akses"))
        << messages.join("|").toStdString();
    EXPECT_TRUE(request_gagal);
    EXPECT_FALSE(w->pinto->isVisible());
}

// A till started while its relay is down (the shop's line still coming up after a
// power cut): each login tries five times; the first says the link is down, and the
// till goes on trying without another word until the relay answers. A request the
// cashier makes meanwhile is told that the link is down.
TEST_F(RelayWorkstation, ARelayDownAtTheStartIsToldOnceAndJoinedOnceItAnswers) {
    server->link->batas_soket_mati = 300;
    relay.stop();
    w = open_relay_window(relay.line_port(), "KASIR1", "kasir", "user");
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.contains("Koneksi internet terputus"); }, 60000))
        << messages.join("|").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return failed_login_rounds(program_log_path()) >= 5; }, 60000));
    QFile log(program_log_path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("Sambungkan kembali ccc:5"));  // five tries a login
    EXPECT_EQ(messages, QStringList{"Koneksi internet terputus"});

    EXPECT_FALSE(request("insert into golongan (kode) values (\"rw11\")"));
    EXPECT_EQ(messages, (QStringList{"Koneksi internet terputus", "Koneksi internet terputus"}));
    ASSERT_TRUE(relay.start(relay.line_port(), relay.http_port(), relay.file_area()));
    ASSERT_TRUE(connected()) << messages.join("|").toStdString();
    EXPECT_EQ(messages.size(), 2) << messages.join("|").toStdString();
    ASSERT_TRUE(wait_for([&] { return server->link->status_link() == 0; }, 10000));
    server->connect();
    ASSERT_TRUE(server->logged_in());
    EXPECT_TRUE(request("insert into golongan (kode) values (\"rw10\")")) << pesan_request.toStdString();
}

TEST_F(RelayWorkstation, ClosingTheWindowWhileItReconnectsEndsTheTriesWithoutAMessage) {
    const quint16 port = port_tertutup();
    ASSERT_NE(port, 0);
    w = open_relay_window(port, "KASIR1", "kasir", "user");
    ASSERT_TRUE(QTest::qWaitFor([&] { return log_text().contains("Sambungkan kembali ccc:1"); }, 60000));  // retrying
    const qsizetype shown = messages.size();
    QPointer<QTimer> reconnect = w->Timer_Reconnect;
    w->hide();
    // The window's own close path: stop the link thread. A try under way gives up at once
    // instead of retrying a link that is gone, and no reconnect starts meanwhile.
    w->stop_link_thread();
    EXPECT_FALSE(reconnect->isActive());
    QTest::qWait(1500);
    EXPECT_FALSE(reconnect->isActive());
    EXPECT_EQ(messages.mid(shown), QStringList()) << messages.join("|").toStdString();
}

// A request a screen makes while the closing window waits for its link thread to end
// (its link stopping, the reconnect timers stopped) fails without a word and starts no
// reconnect: the window would otherwise try the relay again after it closed.
TEST_F(RelayWorkstation, ARequestWhileTheWindowEndsItsLinkStartsNoReconnect) {
    const quint16 port = port_tertutup();
    ASSERT_NE(port, 0);
    w = open_relay_window(port, "KASIR1", "kasir", "user");
    ASSERT_TRUE(QTest::qWaitFor([&] { return log_text().contains("Sambungkan kembali ccc:1"); }, 60000));
    const qsizetype shown = messages.size();
    QPointer<QTimer> reconnect = w->Timer_Reconnect;
    w->hide();
    // Where the window's close path stands while it waits for the thread.
    for (QTimer *t : {w->Timer_Reconnect, w->Timer_Reconnect_Lagi}) t->stop();
    ASSERT_TRUE(w->link_thread && w->link_thread->isRunning());
    w->link_thread->requestInterruption();
    EXPECT_FALSE(request("insert into golongan (kode) values (\"rw12\")"));
    EXPECT_FALSE(reconnect->isActive());
    w->stop_link_thread();
    EXPECT_FALSE(reconnect->isActive());
    EXPECT_EQ(messages.mid(shown), QStringList()) << messages.join("|").toStdString();
}

// The shop's server workstation started again while the relay is up: its saved login
// takes it back onto the relay as the server, with no refusal, and its tills'
// requests run on its database again. After the operator's Shutdown its Start Server
// button logs in the same way. The relay going down and coming back brings it back by
// itself: the outage is told once however often it tries meanwhile, and the message
// left open goes away once the link is back.
TEST_F(RelayWorkstation, AServerWorkstationGoesBackOntoTheRelayAfterARestartAndAnOutage) {
    server.reset();  // this window is the shop's server, started again
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relay.online().contains(kServer); }));
    use_test_database(tdb().name());
    const auto cleanup = qScopeGuard([&] {
        w.reset();
        for (const char *v : {"POS_MYSQL_HOST", "POS_MYSQL_PORT", "POS_MYSQL_USER", "POS_MYSQL_PASSWORD",
                              "POS_MYSQL_DATABASE"})
            qunsetenv(v);
    });
    start(kServer, "pusat123", "server");
    ASSERT_TRUE(connected()) << messages.join("|").toStdString();
    EXPECT_EQ(w->mode_server_user, "server");
    EXPECT_FALSE(menu_samping->get_menu_column()->isVisible());

    LinkPeer till("KASIR1", "kasir", relay.line_port(), nullptr, "user");
    till.link->batas_soket_mati = 300;
    const auto served = [&](const QString &kode) {
        till.window.request_lines.clear();
        till.request("insert into golongan (kode) values (\"" + kode + "\")");
        return till.answered("INSERT_OK") && golongan(kode) == 1;
    };
    till.connect();
    ASSERT_TRUE(till.logged_in());
    EXPECT_TRUE(served("rs1"));

    // The operator shuts the server down: it stays off until Start Server.
    ASSERT_TRUE(page().bshutdownserver->isVisible());
    EXPECT_EQ(page().bshutdownserver->caption(), "Shutdown server");
    click_centre(page().bshutdownserver);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->pkoneksi->text() == "Disconnected"; }));
    EXPECT_FALSE(link_aktif);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().buttoncreate->isVisible(); }));
    ASSERT_EQ(page().buttoncreate->caption(), "Start Server");
    click_centre(page().buttoncreate);
    ASSERT_TRUE(connected()) << messages.join("|").toStdString();
    EXPECT_EQ(w->mode_server_user, "server");
    EXPECT_TRUE(served("rs2"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();

    // The relay goes down. The operator is away: the message stays on the screen.
    link()->batas_soket_mati = 300;
    answerer.stop();
    ShownBoxes boxes;
    ASSERT_TRUE(relay_outage(relay, {program_log_path()}, 5, [&] {
        return w->pkoneksi->text() == "Connected" && relay.online().contains(kServer);
    })) << boxes.texts.size() << " boxes, the first: " << boxes.texts.value(0).toStdString();
    EXPECT_EQ(boxes.texts, QStringList{"Koneksi internet terputus"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(w->mode_server_user, "server");
    ASSERT_TRUE(wait_for([&] { return till.link->status_link() == 0; }, 10000));
    till.connect();
    ASSERT_TRUE(till.logged_in());
    EXPECT_TRUE(served("rs3"));
}

// The workstation the relay lists first acts as the shop's server: it connects its
// MySQL server, creates the shop database there when it is missing, and answers its
// users' requests from it, also after the server dropped its connection.
TEST_F(RelayWorkstation, TheWorkstationTheRelayListsFirstServesFromItsOwnDatabase) {
    server.reset();  // this window is the shop's server instead
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relay.online().contains(kServer); }));
    const QString name = tdb().name() + "_srv";
    ASSERT_TRUE(check->exec("drop database if exists " + name));
    use_test_database(name);
    // Saved as a user workstation, it logs in by itself; the relay's list decides.
    start(kServer, "pusat123", "user");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->mode_server_user == "server"; }, 60000))
        << messages.join("|").toStdString();
    EXPECT_EQ(home_file("modeserveruser.txt"), "server");
    EXPECT_FALSE(menu_samping->get_menu_column()->isVisible());
    const auto upgraded = [&] {
        return check->scalar("select count(*) from " + name + ".update_database where version=" +
                             sql_value(upgrade_version)).value_or("0") == "1";
    };
    ASSERT_TRUE(QTest::qWaitFor(upgraded, 60000)) << log_text().toStdString();
    EXPECT_TRUE(log_text().contains("Success connected to database mysql " + name.toUtf8()));
    ASSERT_TRUE(check->exec("insert into " + name + ".level (kode,nama) values (\"TSTAL\",\"semua\")"));
    ASSERT_TRUE(check->exec("insert into " + name +
                            ".karyawan (kode,nama,level,password) values (\"KASIR1\",\"Kasir\",\"TSTAL\",\"\")"));

    LinkPeer till("KASIR1", "kasir", relay.line_port(), nullptr, "user");
    till.connect();
    ASSERT_TRUE(till.logged_in());
    const auto golongan_in = [&](const QString &kode) {
        return check->scalar("select count(*) from " + name + ".golongan where kode=" + sql_value(kode)).value_or("-1");
    };
    till.request("insert into golongan (kode) values (\"sv1\")");
    ASSERT_TRUE(till.answered("INSERT_OK"));
    EXPECT_EQ(golongan_in("sv1"), "1");

    // The MySQL server drops the workstation's connection: the next request brings it back.
    const QString id = check->scalar("select id from information_schema.processlist where db=" + sql_value(name))
                           .value_or(QString());
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(check->exec("kill " + id));
    till.request("insert into golongan (kode) values (\"sv2\")");
    EXPECT_TRUE(wait_for([&] { return golongan_in("sv2") == "1"; }, 10000)) << log_text().toStdString();
    w.reset();
    check->exec("drop database if exists " + name);
    qunsetenv("POS_MYSQL_DATABASE");
}

// Only the server role pairs devices. A user workstation refuses a device's
// connection request at once and logs it, and opens no database for it, let alone
// makes one.
TEST_F(RelayWorkstation, AUserWorkstationRefusesAConnectionRequestAndMakesNoDatabase) {
    const QString name = tdb().name() + "_hp";
    ASSERT_TRUE(check->exec("drop database if exists " + name));
    use_test_database(name);
    const auto cleanup = qScopeGuard([&] {
        check->exec("drop database if exists " + name);
        qunsetenv("POS_MYSQL_DATABASE");
    });
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected()) << messages.join("|").toStdString();
    relay.say("KASIR1", "MINTA_SAMBUNG#HP-ANDI#d#KASIR1#k#356938035643809#n#x#l#2468");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relay.received("KASIR1").filter("MINTA_SAMBUNG_REPLAY#").isEmpty(); },
                                60000))
        << log_text().toStdString();
    EXPECT_EQ(relay.received("KASIR1").filter("MINTA_SAMBUNG_REPLAY#"),
              QStringList{"MINTA_SAMBUNG_REPLAY#HP-ANDI#d#KASIR1#k#TOLAK"});
    EXPECT_TRUE(log_text().contains("Permintaan sambungan dari HP-ANDI ditolak: komputer ini bukan server"))
        << log_text().toStdString();
    EXPECT_FALSE(w->ZConnection1.is_open());
    EXPECT_EQ(check->scalar("select count(*) from information_schema.schemata where schema_name=" + sql_value(name))
                  .value_or("?"),
              "0");
    EXPECT_EQ(w->findChild<ClickPanel *>("panel_notifikasi_minta_sammbungan"), nullptr);
}

// ---- results that come as files ----------------------------------------------------------

TEST_F(RelayWorkstation, ASelectWithTwoLookupTablesArrivesAsThreeResultFiles) {
    ASSERT_TRUE(check->exec("insert into golongan (kode,kategori) values (\"rwg\",\"Golongan \\\"A\\\"\")"));
    ASSERT_TRUE(check->exec("insert into kategori (kode) values (\"rwk\")"));
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    ASSERT_TRUE(request("select kode,kategori from golongan where kode=\"rwg\"", {}, "hasil~kategori^kode~golongan^kode"))
        << pesan_request.toStdString() << messages.join("|").toStdString();
    EXPECT_EQ(files_in(result_folder), (QStringList{"golongan", "hasil", "hasil.qvix", "kategori"}));
    const auto hasil = load_memtable_file(result_folder + "hasil");
    ASSERT_TRUE(hasil);
    ASSERT_EQ(hasil->rows.size(), 1u);
    EXPECT_EQ(hasil->rows[0][1].value_or(""), "Golongan \"A\"");
    const auto kategori = load_memtable_file(result_folder + "kategori");
    ASSERT_TRUE(kategori);
    EXPECT_FALSE(kategori->rows.empty());
    // The archive went through the relay with the three headers of a download.
    const QByteArray headers = relay.last_download_headers();
    for (const char *h : {"Connection: keep-alive",
                          "Cache-Control: no-store, no-cache, must-revalidate, post-check=0, pre-check=0",
                          "Pragma: no-cache"})
        EXPECT_TRUE(headers.contains(h)) << h << "\n" << headers.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return log_text().contains("Getting data[ok]"); }));
    EXPECT_FALSE(sedang_terima_file);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

// A page whose request has several statements (the rights check, then the rows)
// gets its lookup tables over the relay as it does on a local connection.
TEST_F(RelayWorkstation, TheItemPageOverTheRelayListsEveryCategoryInItsFilter) {
    ASSERT_TRUE(check->exec("insert into kategori (kode) values (\"RWMAKAN\"),(\"RWMINUM\")"));
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    const QString id = "f_data_barang";
    const Tf_utama::MenuEntry *entry = nullptr;
    for (const Tf_utama::MenuEntry &e : w->menu_entries())
        if (e.page == id) entry = &e;
    ASSERT_NE(entry, nullptr);
    auto *group = qobject_cast<ClickPanel *>(entry->panel->parentWidget()->parentWidget());
    if (group && (menu_samping->get_open_group_index() != menu_samping->items().indexOf(group) ||
                  !menu_samping->group_open()))
        click_centre(group);
    click_centre(entry->panel);
    QWidget *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->panel_sudah_ada(id, page); }, 60000))
        << messages.join("|").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sedang_ada_request; }, 60000));
    click_centre(page->findChild<QWidget *>("btnkategori_" + id));
    auto *tree = page->findChild<QTreeWidget *>("TreeView2_" + id);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->isVisible());
    QTreeWidgetItem *root = tree->topLevelItem(0);
    ASSERT_EQ(root->text(0), "SEMUA");
    QStringList shown;
    for (int i = 0; i < root->childCount(); ++i) shown << root->child(i)->text(0);
    EXPECT_TRUE(shown.contains("RWMAKAN") && shown.contains("RWMINUM")) << shown.join("|").toStdString();
    EXPECT_TRUE(QFile::exists(result_folder + "kategori"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

// One till in one run: the owner logs in on Localhost, then a cashier and another
// relay user log in at the relay through the connection page. Each relay user's
// lists follow that user's own right to see other operators' documents, whoever was
// logged in before; a relay reconnect of the same user asks for nothing again.
TEST_F(RelayWorkstation, EachRelayLoginAfterAnotherUsersListsByItsOwnRightToOtherOperatorsSales) {
    level_with_only(db(), "KSRB", {"f_penjualan_toko", "insert_f_penjualan_toko", "f_master_barang_qty"});
    ASSERT_TRUE(check->exec("delete from penjualan"));
    ASSERT_TRUE(check->exec("insert ignore into barang (kode,nama,satuan,isi,harga_toko,hpp,toko) values "
                            "(\"B1\",\"BARANG 1\",\"PCS\",1,5000,3000,100)"));
    ASSERT_TRUE(check->exec("insert into karyawan (kode,nama,level,password) values "
                            "(\"KSRB\",\"Kasir B\",\"KSRB\",md5(\"kasirb\"))"));
    relay.add_user("KSRB", "kasirb", kServer);
    use_test_database(tdb().name());
    const auto cleanup = qScopeGuard([&] {
        w.reset();
        check->exec("delete from penjualan");
        check->exec("delete from karyawan where kode=\"KSRB\"");
        for (const char *v : {"POS_MYSQL_HOST", "POS_MYSQL_PORT", "POS_MYSQL_USER", "POS_MYSQL_PASSWORD",
                              "POS_MYSQL_DATABASE"})
            qunsetenv(v);
        akses_transaksi_user_lain = false;
    });
    // The cashier's relay login is saved; the owner's local one is the saved choice.
    write_home_file("server-p2p.ini", "127.0.0.1\n" + QByteArray::number(relay.line_port()) + "\nKSRB\nkasirb");
    write_home_file("tipe_koneksi.ini", "1\nMASTER\n");
    write_home_file("modeserveruser.txt", "user");
    w = std::make_unique<Tf_utama>();
    f_utama = w.get();
    pasang_hook(*w);
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([] { return bool(sudah_login); }, 60000)) << messages.join("|").toStdString();

    // A sale as the sales form stores it, by the operator logged in.
    const auto jual = [&](const QString &kode, const QString &operator_) {
        const Penjualan p = penjualan_satu_baris("B1", "BARANG 1", "5000", "3000");
        EXPECT_TRUE(run_command(
            teks_request(batch_penjualan(header_tunai(kode, "PENJUALAN TOKO", operator_), p, hitung_total(p), {})
                             .perintah)))
            << kode.toStdString() << ": " << pesan_request.toStdString() << messages.join("|").toStdString()
            // Where a relayed sale stopped: the till's log and what the server's link showed.
            << "\ntill log:\n" << log_text().right(6000).toStdString() << "\nserver shown:\n"
            << server->window.shown.mid(std::max<qsizetype>(0, server->window.shown.size() - 40)).join("\n").toStdString();
    };
    const QString id = "f_transaksi_penjualan_toko";
    // The sales list as the side menu opens it: its codes, or "<not opened>".
    const auto sales_list = [&] {
        click_menu(id);
        QWidget *page = nullptr;
        if (!QTest::qWaitFor([&] { return w->panel_sudah_ada(id, page) && !w->pinto->isVisible(); }, 20000))
            return QStringList{"<not opened>"};
        MemTable *t = view_dataset(id);
        QStringList codes;
        for (int r = 0; r < t->row_count(); ++r) codes << t->text(r, t->field_index("kode"));
        return codes;
    };
    const auto format_requests = [&](const QString &user) {
        return relay.received(user).filter("SELECT DATE_FORMAT_SERVER_STATUS").size();
    };

    // The owner, on the shop's own database: its sale, one without an operator, and
    // every operator's sales in its list.
    jual("R43-141226-0001", "MASTER");
    jual("R43-141226-0002", "");
    EXPECT_EQ(sales_list(), (QStringList{"R43-141226-0002", "R43-141226-0001"})) << messages.join("|").toStdString();
    ASSERT_TRUE(akses_transaksi_user_lain);

    // The operator switches the connection page to the relay and logs in as the cashier.
    click_centre(w->menu_koneksi());
    for (auto *b : page().radioGroupPilihKoneksi->findChildren<QRadioButton *>())
        if (b->text() == "Server P2P   ") click_centre(b);
    ASSERT_TRUE(page().buttonjoin->isVisible());
    ASSERT_EQ(page().buttonjoin->caption(), "Login User");
    click_centre(page().buttonjoin);
    ASSERT_TRUE(connected()) << messages.join("|").toStdString();
    EXPECT_EQ(w->user(), "KSRB");
    EXPECT_FALSE(akses_transaksi_user_lain) << "the owner's right is not the cashier's";

    // The cashier's list: its own sale and the one without an operator, never the owner's.
    jual("R43-141226-0003", "KSRB");
    EXPECT_EQ(sales_list(), (QStringList{"R43-141226-0003", "R43-141226-0002"})) << messages.join("|").toStdString();
    EXPECT_EQ(format_requests("KSRB"), 1);
    // Every page drops the relay link and the next request logs in again as the same
    // cashier: that asks for the formats no second time.
    click_menu("f_data_barang");
    ASSERT_TRUE(QTest::qWaitFor([&] { QWidget *p = nullptr; return w->panel_sudah_ada("f_data_barang", p); }, 60000))
        << messages.join("|").toStdString();
    EXPECT_EQ(format_requests("KSRB"), 1);

    // Relay users after one another, typed on the connection page: each list is as
    // that user's level decides.
    struct Login {
        const char *user, *password;
        QStringList sales;
    };
    for (const Login &l : {Login{"KASIR1", "kasir", {"R43-141226-0003", "R43-141226-0002", "R43-141226-0001"}},
                           Login{"KSRB", "kasirb", {"R43-141226-0003", "R43-141226-0002"}}}) {
        SCOPED_TRACE(l.user);
        click_centre(w->menu_koneksi());
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->bkonek->isVisible(); }, 60000));
        type_text(page().eUser, l.user);
        type_text(page().ePass, l.password);
        click_centre(w->bkonek);
        ASSERT_TRUE(connected()) << messages.join("|").toStdString();
        EXPECT_EQ(sales_list(), l.sales) << messages.join("|").toStdString();
    }
    EXPECT_EQ(format_requests("KSRB"), 2);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

// The relay typed on the connection page is the one results are fetched from on
// the next login, not the one saved when the program started.
TEST_F(RelayWorkstation, ARelayAddressTypedBeforeALoginIsWhereResultsAreFetched) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    ASSERT_TRUE(result_base_url.startsWith("http://127.0.0.1:")) << result_base_url.toStdString();
    click_centre(w->bDisconnect);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->pkoneksi->text() == "Disconnected"; }));
    type_text(page().eAddress, "localhost");
    type_text(page().eUser, "kasir1");
    click_centre(w->bkonek);
    ASSERT_TRUE(connected()) << messages.join("|").toStdString();
    EXPECT_EQ(result_base_url, "http://localhost:" + QString::number(relay.http_port()) + "/KASIR1");
    ASSERT_TRUE(check->exec("insert into golongan (kode) values (\"rwloc\")"));
    ASSERT_TRUE(request("select kode from golongan where kode=\"rwloc\"", {}, "hasil"))
        << pesan_request.toStdString() << messages.join("|").toStdString();
    const auto hasil = load_memtable_file(result_folder + "hasil");
    ASSERT_TRUE(hasil);
    EXPECT_EQ(hasil->rows.size(), 1u);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(RelayWorkstation, ADownloadThatBringsNoArchiveFailsTheRequest) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    struct Case {
        const char *what;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"an HTTP 500", 500, "<html>Internal Server Error</html>"},
        {"a body that is no archive", 200, "<html>not here</html>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        relay.set_next_download(c.status, c.body);
        EXPECT_FALSE(request("select kode from golongan", {}, "gol"));
        EXPECT_EQ(pesan_request, "Download data error, ulangi kembali");
        EXPECT_TRUE(request_gagal);
        EXPECT_FALSE(QFile::exists(result_folder + "gol"));
        EXPECT_FALSE(sedang_terima_file);
        EXPECT_FALSE(w->pinto->isVisible());
    }
    EXPECT_TRUE(log_text().contains("Getting data[error]"));
    // The link is still there for the next request.
    EXPECT_TRUE(request("select kode from golongan", {}, "gol")) << pesan_request.toStdString();
    EXPECT_TRUE(QFile::exists(result_folder + "gol"));
}

TEST_F(RelayWorkstation, CancellingAStalledDownloadAbortsItWithoutHarm) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    relay.set_stall_downloads(true);
    QTimer operator_;
    operator_.setInterval(20);
    QObject::connect(&operator_, &QTimer::timeout, [&] {
        if (relay.downloads() == 0 || !sedang_terima_file || !w->bcancel || !w->bcancel->isVisible()) return;
        operator_.stop();
        QTest::mouseClick(w->bcancel, Qt::LeftButton);
    });
    operator_.start();
    EXPECT_FALSE(request("select kode from golongan", {}, "gol"));
    EXPECT_FALSE(operator_.isActive()) << "the download never started";
    EXPECT_FALSE(sedang_terima_file);
    EXPECT_TRUE(QTest::qWaitFor([&] { return log_text().contains("Getting data[error]"); }));
    EXPECT_FALSE(QFile::exists(result_folder + "gol"));
    relay.set_stall_downloads(false);
    // Once the cancelled link is back, the operator's next request gets its files.
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected() && w->lbPendingCommands.isEmpty(); }, 60000));
    EXPECT_TRUE(request("select kode from golongan", {}, "gol")) << pesan_request.toStdString();
    EXPECT_TRUE(QFile::exists(result_folder + "gol"));
}

TEST_F(RelayWorkstation, AnArchiveNamingAFileOutsideTheResultFolderIsRefused) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    QByteArray zip;
    {
        // An archive whose entry climbs out of the folder.
        QTemporaryDir d;
        int code = 0;
        zip_t *z = zip_open(QFile::encodeName(d.path() + "/x.zip").constData(), ZIP_CREATE, &code);
        ASSERT_TRUE(z);
        static const char body[] = "escaped";
        zip_file_add(z, "../x", zip_source_buffer(z, body, sizeof body - 1, 0), 0);
        ASSERT_EQ(zip_close(z), 0);
        QFile f(d.path() + "/x.zip");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        zip = f.readAll();
    }
    relay.set_next_download(200, zip);
    EXPECT_FALSE(request("select kode from golongan", {}, "gol"));
    EXPECT_EQ(pesan_request, "Download data error, ulangi kembali");
    const QString in = QDir(result_folder).filePath("..");
    EXPECT_FALSE(QFile::exists(in + "/x"));
    EXPECT_TRUE(log_text().contains("Getting data[error] extract file error to "));
}

// An archive of one entry, made as a zip writer makes it.
QByteArray zip_of(const char *name, const QByteArray &bytes) {
    QTemporaryDir d;
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(d.path() + "/x.zip").constData(), ZIP_CREATE, &code);
    if (!z) return {};
    zip_file_add(z, name, zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0), 0);
    if (zip_close(z) != 0) return {};
    QFile f(d.path() + "/x.zip");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray random_bytes(qsizetype n) {
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(b.data()), n / 4);
    return b;
}

// Results are read whole into memory tables: an archive, or what it unpacks to,
// past the bound is refused while it arrives, with the reason in the log, and
// nothing of it stays; a cut archive or transfer fails the same way.
TEST_F(RelayWorkstation, AResultArchiveTooLargeOrCutShortIsRefused) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    const qint64 normal = batas_ukuran_hasil;
    const auto restore = qScopeGuard([normal] { batas_ukuran_hasil = normal; });
    batas_ukuran_hasil = 64 * 1024;
    const QString too_large = "lebih besar dari 64 KB";
    const QByteArray archive = zip_of("gol", random_bytes(20000));
    ASSERT_FALSE(archive.isEmpty());
    struct Case {
        const char *what;
        QString statement;              // the request
        std::function<void()> serve;    // how the relay's file area answers it
        QString reason;                 // in the log after "Getting data[error]"
        bool archive_kept;              // a complete download stays beside the results
    };
    const Case cases[] = {
        {"the server's own archive, larger than the bound",
         "select md5(seq) as kode from seq_1_to_4000", [] {}, too_large, false},
        {"a body without a length that runs past the bound", "select kode from golongan",
         [&] {
             relay.set_next_download_unsized();
             relay.set_next_download(200, random_bytes(200 * 1024));
         },
         too_large, false},
        {"an archive whose entry unpacks past the bound", "select kode from golongan",
         [&] { relay.set_next_download(200, zip_of("gol", QByteArray(8 * 1024 * 1024, '\0'))); }, too_large, true},
        {"an archive cut in half", "select kode from golongan",
         [&] { relay.set_next_download(200, archive.left(archive.size() / 2)); }, "extract file error to", true},
        {"a transfer that breaks off halfway", "select kode from golongan",
         [&] {
             relay.set_cut_downloads(true);
             relay.set_next_download(200, archive);
         },
         "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype logged = log_text().size();
        c.serve();
        EXPECT_FALSE(request(c.statement, {}, "gol"));
        relay.set_cut_downloads(false);
        EXPECT_EQ(pesan_request, "Download data error, ulangi kembali");
        EXPECT_FALSE(QFile::exists(result_folder + "gol"));
        EXPECT_EQ(QFile::exists(result_folder + "gol.qvix"), c.archive_kept);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QByteArray added = log_text().mid(logged);
            return added.contains("Getting data[error]") && added.contains(c.reason.toUtf8());
        })) << log_text().mid(logged).toStdString();
        EXPECT_FALSE(sedang_terima_file);
    }
    batas_ukuran_hasil = normal;
    // The link serves the next request as before.
    EXPECT_TRUE(request("select md5(seq) as kode from seq_1_to_4000", {}, "gol")) << pesan_request.toStdString();
    const auto gol = load_memtable_file(result_folder + "gol");
    ASSERT_TRUE(gol);
    EXPECT_EQ(gol->rows.size(), 4000u);
}

TEST_F(RelayWorkstation, AnAnnouncementNoRequestWaitsForIsIgnored) {
    start("KASIR1", "kasir");
    ASSERT_TRUE(connected());
    const int before = relay.downloads();
    relay.say("KASIR1", "SQL_SUKSES_TERKIRIM#hasil.qvix");
    EXPECT_TRUE(QTest::qWaitFor([&] { return log_text().contains("hasil.qvix"); }));
    QTest::qWait(200);
    EXPECT_EQ(relay.downloads(), before);
    EXPECT_FALSE(log_text().contains("Getting data[waiting]"));
    EXPECT_FALSE(sedang_terima_file);
}

TEST_F(RelayWorkstation, TheBranchCodeComesFromTheRelayOrTheDialogSaysItDidNot) {
    start("KASIR1", "kasir");
    auto *item = page().listbox_log_koneksi->popup_menu()->findChild<QAction *>("Buatkodeotorisasicabang1");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), "Buat kode otorisasi cabang");
    ASSERT_TRUE(connected());
    relay.set_branch_code("CB-424242");

    // The operator generates a code, then, with the relay slow, one that does not come in time.
    QStringList shown;
    int step = 0;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *f = qobject_cast<Tf_verifikasi_link_cabang *>(QApplication::activeModalWidget());
        if (!f || !f->Button1->isEnabled()) return;
        if (step == 0) {
            step = 1;
            QTimer::singleShot(0, f->Button1, &QPushButton::click);
        } else if (step == 1 && !f->Edit1->text().isEmpty()) {
            shown << f->Edit1->text();
            step = 2;
            f->batas_tunggu_ms = 300;
            relay.set_delay("KASIR1", 3000);
            QTimer::singleShot(0, f->Button1, &QPushButton::click);
        } else if (step == 2 && !f->label_status->text().isEmpty()) {
            shown << f->label_status->text();
            step = 3;
            QTimer::singleShot(0, f->Button2, &QPushButton::click);
        }
    });
    driver.start();
    item->trigger();
    driver.stop();
    relay.set_delay("KASIR1", 0);
    EXPECT_EQ(shown, (QStringList{"CB-424242", "Tidak ada jawaban dari server, silahkan generate ulang"}));
    EXPECT_TRUE(relay.received("KASIR1").contains("MINTA_KODE_SAMBUNG_CABANG###]"));

    // Without a connected link the item does nothing.
    w->pkoneksi->setText("Disconnected");
    item->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
