// Documents saved through the relay from their forms: the relay workstation with the
// shop's cash accounts, and the server's save held until the relay has it, so that a
// test acts on the save's answer before the server gives it.
#pragma once

#include "relay_workstation.h"

class RelaySimpan : public RelayWorkstation {
protected:
    void SetUp() override {
        RelayWorkstation::SetUp();
        ASSERT_TRUE(check->exec("insert ignore into biaya (kode,nama) values ('LST','Listrik')"));
        ASSERT_TRUE(check->exec("delete from kas where kode in ('KP','BCA')"));
        ASSERT_TRUE(check->exec("insert into kas (kode,nama,saldo) values ('KP','KAS PERUSAHAAN',500000),"
                                "('BCA','BANK BCA',100000)"));
        start("KASIR1", "kasir");
        ASSERT_TRUE(connected());
    }

    QStringList rows(const QString &sql) {
        DbResult r;
        EXPECT_TRUE(check->query(sql, r)) << sql.toStdString();
        QStringList out;
        for (const auto &row : r.rows) out << row[0].value_or("NULL");
        return out;
    }
    QStringList kas() { return rows("select concat_ws('|',kode,saldo) from kas where kode in ('KP','BCA') order by kode"); }

    void buka_halaman(const QString &id) {
        click_menu(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->panel_sudah_ada(id, halaman) && !w->pinto->isVisible(); }, 60000));
    }
    qsizetype terkirim(const QString &kata) { return relay.received("KASIR1").filter(kata).size(); }

    // The server's save of the document waits on its cash account, held by another
    // connection, until the relay has the save from the workstation; then saat_terkirim
    // runs and the save goes on. A save that moves no cash is held by kunci, a write of
    // the other connection's that is let go again.
    void atur_simpan(const QString &tulis, std::function<void()> saat_terkirim, const QString &kunci = {}) {
        ASSERT_TRUE(check->exec("start transaction"));
        if (kunci.isEmpty())
            ASSERT_TRUE(check->scalar("select saldo from kas where kode='KP' for update").has_value());
        else
            ASSERT_TRUE(check->exec(kunci)) << kunci.toStdString();
        const qsizetype simpan = terkirim(tulis);
        auto *poll = new QTimer(w.get());
        QObject::connect(poll, &QTimer::timeout, poll, [=, this] {
            if (terkirim(tulis) <= simpan) return;
            poll->deleteLater();
            poll->stop();
            saat_terkirim();
            check->exec("rollback");
        });
        poll->start(20);
    }

    // Once the count of stored documents is above nought, the relay drops the
    // workstation with what it held for it.
    void putus_setelah_tersimpan(const QString &hitung) {
        auto *poll = new QTimer(w.get());
        QObject::connect(poll, &QTimer::timeout, poll, [=, this] {
            if (rows(hitung).value(0).toInt() == 0) return;
            poll->deleteLater();
            poll->stop();
            relay.close_socket("KASIR1");
        });
        poll->start(20);
    }

    QWidget *halaman = nullptr;
};
