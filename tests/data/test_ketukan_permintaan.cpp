// Keys struck while a key's or a click's request waits on the relay (the busy bar up,
// the screen taking turns meanwhile): nothing they would do happens under the bar, and
// once the input that set the request off has been handled (its follow-up on the next
// turn included) they come, in order, where the focus is then. Work that goes on to wait
// for the person (a dialog the key opened) takes keys as before: a request inside it
// holds them only until that request's own key has been handled, never until the dialog
// closes. Keys come from timers at their moments.
#include "data/run_request.h"
#include "request_test_screen.h"
#include "support/date_typing.h"
#include "support/offscreen.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A 40 ms scanner or a quick hand on a loaded desktop: keys 44-62 ms apart.
const QList<unsigned long> kCepat = {44, 52, 46, 62, 45, 48};

class KetukanPermintaan : public WidgetTest {
protected:
    void SetUp() override {
        screen = std::make_unique<TestScreen>();
        screen->tipe_koneksi = 0;  // through the relay
        screen->relay_reply = "PESAN#server#d#MASTER#k#K1#i#INSERT_OK";
        screen->reply_after_ms = 600;
        auto *l = new QVBoxLayout(&w);
        for (QLineEdit *e : {&a, &b}) l->addWidget(e);
        tombol.setFocusPolicy(Qt::NoFocus);  // a toolbar's button: the keys stay in the field
        l->addWidget(&tombol);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // What the fields showed while a request was out.
        for (QLineEdit *e : {&a, &b})
            QObject::connect(e, &QLineEdit::textChanged, e, [this, e](const QString &t) {
                if (request_pending()) di_bawah_bar << e->objectName() + ":" + t;
            });
        a.setObjectName("a");
        b.setObjectName("b");
    }
    // The request a key or a click sets off, then, on the next turn, the focus on to b,
    // as the till moves on to the next line once a line's request is answered.
    void minta_lalu_pindah() {
        ASSERT_TRUE(run_request("insert into kas values ()", "", "0", "0", 30, false, true, nullptr, "", false));
        QTimer::singleShot(1, &b, [this] { b.setFocus(); });
    }
    std::unique_ptr<TestScreen> screen;
    QWidget w;
    QLineEdit a, b;
    QPushButton tombol{"Simpan"};
    QStringList di_bawah_bar;
};

TEST_F(KetukanPermintaan, KeysStruckUnderAKeysOrAClicksRequestComeAfterItWhereTheFocusHasMoved) {
    struct Kasus {
        const char *nama;
        bool klik;
    };
    for (const Kasus k : {Kasus{"Enter", false}, Kasus{"klik", true}}) {
        SCOPED_TRACE(k.nama);
        a.clear();
        b.clear();
        di_bawah_bar.clear();
        QObject::disconnect(&a, &QLineEdit::returnPressed, &w, nullptr);
        QObject::disconnect(&tombol, &QPushButton::clicked, &w, nullptr);
        if (k.klik)
            QObject::connect(&tombol, &QPushButton::clicked, &w, [this] { minta_lalu_pindah(); });
        else
            QObject::connect(&a, &QLineEdit::returnPressed, &w, [this] { minta_lalu_pindah(); });
        click_to_focus(&a, QPoint(4, a.height() / 2));
        ASSERT_TRUE(a.hasFocus());

        // The click 100 ms in, or Enter; then "123" from 250 ms after it, while the
        // relay takes 600 ms to answer.
        if (k.klik) {
            QTimer::singleShot(100, &w, [this] { click_as_seen(&tombol, tombol.rect().center()); });
            strike_in_real_time("123", kCepat, 350);
        } else {
            QList<unsigned long> jeda{250};
            jeda << kCepat;
            strike_in_real_time("\r123", jeda, kPersonGap);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return b.text() == "123" && !request_pending(); }, 60000))
            << "a: " << a.text().toStdString() << ", b: " << b.text().toStdString();
        keys_settle();
        EXPECT_EQ(a.text(), "");
        EXPECT_EQ(b.text(), "123");
        EXPECT_EQ(di_bawah_bar, QStringList()) << "keys acted while the busy bar was up";
    }
}

// Enter opens a dialog that waits for the person; there Enter sets off a request and,
// once it is answered, marks the field. Keys struck under that request come after the
// mark, while the dialog is still up, and the person's Esc closes it.
TEST_F(KetukanPermintaan, InADialogAKeyOpenedKeysWaitOnlyForTheRequestOfTheirOwnDialog) {
    QDialog d(&w);
    QLineEdit c(&d);
    c.setObjectName("c");
    QObject::connect(&c, &QLineEdit::textChanged, &c, [&](const QString &t) {
        if (request_pending()) di_bawah_bar << "c:" + t;
    });
    QObject::connect(&c, &QLineEdit::returnPressed, &d, [&] {
        ASSERT_TRUE(run_request("insert into kas values ()", "", "0", "0", 30, false, true, nullptr, "", false));
        c.insert("*");
    });
    // The person at the dialog, in its own turns.
    bool ditandai = false, masih_terbuka = false;
    const auto di_dialog = [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.isVisible() && c.hasFocus(); }, 60000));
        QList<unsigned long> jeda{250};
        jeda << kCepat;
        strike_in_real_time("\r45", jeda, kPersonGap);
        ditandai = QTest::qWaitFor([&] { return c.text() == "*45" && !request_pending(); }, 60000);
        keys_settle();
        masih_terbuka = d.isVisible();
        press_as_person(Qt::Key_Escape);
    };
    bool tutup = false;
    QObject::connect(&a, &QLineEdit::returnPressed, &w, [&] {
        QTimer::singleShot(0, &d, di_dialog);
        d.exec();
        tutup = true;
    });
    click_to_focus(&a, QPoint(4, a.height() / 2));
    ASSERT_TRUE(a.hasFocus());
    type_as_person("\r");
    EXPECT_TRUE(ditandai) << c.text().toStdString();
    EXPECT_TRUE(masih_terbuka) << "the dialog closed";
    EXPECT_EQ(di_bawah_bar, QStringList()) << "keys acted while the busy bar was up";
    EXPECT_TRUE(tutup) << "the person's Esc did not close the dialog";
    EXPECT_EQ(a.text(), "");
}

}  // namespace
