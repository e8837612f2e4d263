#include "app/click_panel.h"
#include "app/vdialog.h"
#include "support/offscreen.h"
#include "support/platform_keys.h"
#include "support/pointer_click.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QKeyEvent>
#include <QShortcut>
#include <QAbstractTextDocumentLayout>
#include <QTableView>
#include <QTextBlock>
#include <QTest>
#include <QTimer>
#include <functional>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A form as the screens have them: edits, a button, a label and a memo on the form,
// an edit inside a panel, a check box, and an edit that was disabled beforehand.
struct Form {
    QWidget w;
    QLineEdit *edit = new QLineEdit(&w);
    QPushButton *button = new QPushButton("Simpan", &w);
    QLabel *label = new QLabel("Kode", &w);
    QPlainTextEdit *memo = new QPlainTextEdit(&w);
    QCheckBox *check = new QCheckBox("Cetak", &w);
    QFrame *panel = new QFrame(&w);
    QLineEdit *inner = new QLineEdit(panel);
    QLineEdit *off_before = new QLineEdit(&w);
    TVDialog dialog{&w};

    explicit Form(int width = 800) {
        w.setObjectName("f_uji");
        w.resize(width, 400);
        off_before->setEnabled(false);
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    ClickPanel *panel_shown() const { return dialog.current_panel(); }
    QPushButton *yes() const { return panel_shown()->findChild<QPushButton *>("tombol_ya"); }
    QPushButton *no() const { return panel_shown()->findChild<QPushButton *>("tombol_tidak"); }
    bool arrived() const { return panel_shown() && panel_shown()->y() == dialog.Top; }
};

// Runs action once the panel has slid into place, from inside the dialog's wait.
void when_arrived(Form &f, std::function<void()> action) {
    QTimer::singleShot(0, [&f, action] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.arrived(); }, 60000));
        action();
    });
}

enum class Press { enter, click_yes, click_no };

struct KindCase {
    MessageTipe kind;
    Press press;
    const char *title;
    const char *yes_text;
    bool no_visible;
    int icon_size;
    MessageResult expected;
};

class MessagePanel : public WidgetTest, public ::testing::WithParamInterface<KindCase> {};

class MoveRecorder : public QObject {
public:
    QList<int> tops;
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Move) tops.append(static_cast<QWidget *>(o)->y());
        return false;
    }
};

}  // namespace

TEST_P(MessagePanel, KindGivesTitleIconButtonsAndAnswer) {
    const KindCase c = GetParam();
    Form f;
    f.dialog.Top = 30;
    f.dialog.Judul = "Judul lama";
    bool checked = false;
    when_arrived(f, [&] {
        checked = true;
        EXPECT_EQ(f.panel_shown()->findChild<QLabel *>("judul_pesan")->text(), c.title);
        EXPECT_EQ(f.panel_shown()->findChild<QPlainTextEdit *>("isi_pesan")->toPlainText(), "Baris satu\nBaris dua");
        EXPECT_EQ(f.panel_shown()->findChild<QLabel *>("ikon_pesan")->pixmap().width(), c.icon_size);
        EXPECT_EQ(f.yes()->text(), c.yes_text);
        EXPECT_EQ(f.no()->isVisible(), c.no_visible);
        switch (c.press) {
        case Press::enter:
            // The confirming button has the focus, so Enter presses it.
            EXPECT_EQ(QApplication::focusWidget(), f.yes());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Press::click_yes: QTest::mouseClick(f.yes(), Qt::LeftButton); break;
        case Press::click_no: QTest::mouseClick(f.no(), Qt::LeftButton); break;
        }
    });
    EXPECT_EQ(f.dialog.show_message_wait("Baris satu\rBaris dua", c.kind), c.expected);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(f.dialog.shown());
    // The panel is freed after the press has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.panel_shown() == nullptr; }, 60000));
    EXPECT_TRUE(f.w.findChildren<QPushButton *>("tombol_ya").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessagePanel,
    ::testing::Values(KindCase{VmtConfirmation, Press::enter, "Confirmation", "Yes", true, 48, VMrYes},
                      KindCase{VmtConfirmation, Press::click_yes, "Confirmation", "Yes", true, 48, VMrYes},
                      KindCase{VmtConfirmation, Press::click_no, "Confirmation", "Yes", true, 48, VMrNo},
                      KindCase{VmtError, Press::click_yes, "Error", "Ok", false, 32, VMrYes},
                      KindCase{VmtInformation, Press::enter, "Information", "Ok", false, 42, VMrYes},
                      // A kind without a title of its own keeps the title set last.
                      KindCase{VmtWarning, Press::enter, "Judul lama", "Ok", false, 32, VMrYes}));

// One dialog shows message after message: each shows its own kind, text and colours,
// starts with its text at the top and the confirming button focused, and leaves the
// form as the one before it did.
TEST_F(WidgetTest, MessagesOneAfterAnotherEachShowTheirOwnKindTextAndColours) {
    struct Step {
        MessageTipe kind;
        const char *text;
        QColor body;
        bool press_no;
        bool scroll_memo;  // the user scrolls the memo down before answering
        const char *title;
        const char *yes_text;
        bool no_visible;
        int icon_size;
        MessageResult expected;
    };
    // More lines than the form holds: the memo scrolls.
    QString lines;
    for (int i = 1; i <= 40; ++i) lines += (i > 1 ? "\r" : "") + QString::number(i);
    const QByteArray panjang_teks = lines.toUtf8();
    const char *panjang = panjang_teks.constData();
    const Step steps[] = {
        {VmtConfirmation, "Hapus data ini?", Qt::white, true, false, "Confirmation", "Yes", true, 48, VMrNo},
        {VmtError, panjang, Qt::yellow, false, true, "Error", "Ok", false, 32, VMrYes},
        // The same text again starts at its top, not where the user left it.
        {VmtError, panjang, Qt::white, false, false, "Error", "Ok", false, 32, VMrYes},
        {VmtInformation, "Data telah disimpan", Qt::white, false, false, "Information", "Ok", false, 42, VMrYes},
        {VmtConfirmation, "Cetak?", Qt::cyan, false, false, "Confirmation", "Yes", true, 48, VMrYes},
    };
    Form f;
    f.dialog.Top = 20;
    for (const Step &c : steps) {
        SCOPED_TRACE(c.text);
        f.dialog.warnaatas = c.body;
        bool checked = false;
        when_arrived(f, [&] {
            checked = true;
            ClickPanel *p = f.panel_shown();
            EXPECT_EQ(p->parentWidget(), &f.w);
            EXPECT_EQ(p->colour().name(), c.body.name());
            EXPECT_EQ(p->findChild<QLabel *>("judul_pesan")->text(), c.title);
            auto *memo = p->findChild<QPlainTextEdit *>("isi_pesan");
            EXPECT_EQ(memo->toPlainText(), QString(c.text).replace('\r', '\n'));
            EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
            EXPECT_EQ(p->findChild<QLabel *>("ikon_pesan")->pixmap().width(), c.icon_size);
            EXPECT_EQ(f.yes()->text(), c.yes_text);
            EXPECT_EQ(f.no()->isVisible(), c.no_visible);
            EXPECT_EQ(QApplication::focusWidget(), f.yes());
            EXPECT_FALSE(f.edit->isEnabled());
            if (c.scroll_memo) {
                memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
                EXPECT_GT(memo->verticalScrollBar()->value(), 0);
            }
            QTest::mouseClick(c.press_no ? f.no() : f.yes(), Qt::LeftButton);
        });
        EXPECT_EQ(f.dialog.show_message_wait(c.text, c.kind), c.expected);
        EXPECT_TRUE(checked);
        EXPECT_TRUE(f.edit->isEnabled());
        EXPECT_FALSE(f.off_before->isEnabled());
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.panel_shown() == nullptr; }, 60000));
        EXPECT_TRUE(f.w.findChildren<QPushButton *>("tombol_ya").isEmpty());
    }
    // A later message starts above its resting place again and slides down.
    f.dialog.show_message("Tersimpan", VmtInformation);
    ASSERT_NE(f.panel_shown(), nullptr);
    EXPECT_EQ(f.panel_shown()->y(), 20 - 114);
    EXPECT_TRUE(f.panel_shown()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.arrived(); }, 60000));
    QTest::mouseClick(f.yes(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.panel_shown() == nullptr; }, 60000));
}

// The request engine disables the window's panels while a request runs and enables
// those it finds on the window afterwards: a message answered in between must not
// leave the next message's buttons disabled.
TEST_F(WidgetTest, APanelDisabledWhileItLeavesTheFormGivesTheNextMessageWorkingButtons) {
    Form f;
    when_arrived(f, [&] { QTest::mouseClick(f.yes(), Qt::LeftButton); });
    f.dialog.show_info_wait("Data telah disimpan");
    ASSERT_NE(f.panel_shown(), nullptr);
    f.panel_shown()->setEnabled(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.panel_shown() == nullptr; }, 60000));
    bool checked = false;
    when_arrived(f, [&] {
        checked = true;
        EXPECT_TRUE(f.panel_shown()->isEnabled());
        EXPECT_TRUE(f.yes()->isEnabled());
        EXPECT_TRUE(f.no()->isEnabled());
        f.panel_shown()->setEnabled(true);  // a failure above is reported, not a hang
        QTest::mouseClick(f.no(), Qt::LeftButton);
    });
    EXPECT_EQ(f.dialog.show_message_wait("Cetak?", VmtConfirmation), VMrNo);
    EXPECT_TRUE(checked);
}

TEST_F(WidgetTest, PanelSlidesDownSixPixelsPerTickAndRestsAtTop) {
    Form f;
    f.dialog.Top = 28;
    MoveRecorder recorder;
    f.dialog.show_message("Tersimpan", VmtInformation);
    ClickPanel *panel = f.panel_shown();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->y(), 28 - 114);
    panel->installEventFilter(&recorder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.arrived(); }, 60000));
    ASSERT_EQ(recorder.tops.size(), 19);  // 114 pixels in steps of 6
    for (int i = 0; i < recorder.tops.size(); ++i) EXPECT_EQ(recorder.tops[i], 28 - 114 + 6 * (i + 1));
    // Not waiting: the form stays usable.
    EXPECT_TRUE(f.edit->isEnabled());
    QTest::mouseClick(f.yes(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.panel_shown() == nullptr; }, 60000));
}

TEST_F(WidgetTest, PanelIsCentredRightOfTheLeftPanelAndShrinksOnANarrowForm) {
    struct Case {
        int form_width;
        int left_panel;  // 0: none
        int x, width;
    };
    for (const Case &c : {Case{800, 0, 150, 500}, Case{800, 260, 280, 500}, Case{700, 260, 0, 440},
                          Case{600, 260, 0, 340}}) {
        Form f(c.form_width);
        if (c.left_panel) {
            auto *left = new QFrame(&f.w);
            left->setObjectName("panel_kiri_sebelum_content_001_xy");
            left->resize(c.left_panel, 300);
        }
        f.dialog.show_message("x", VmtError);
        ASSERT_NE(f.panel_shown(), nullptr);
        EXPECT_EQ(f.panel_shown()->x(), c.x) << c.form_width << " " << c.left_panel;
        EXPECT_EQ(f.panel_shown()->width(), c.width) << c.form_width << " " << c.left_panel;
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.arrived(); }, 60000));
        QTest::mouseClick(f.yes(), Qt::LeftButton);
    }
}

// Every line of the memo is in view: nothing to scroll either way, and its laid-out
// blocks end inside the viewport.
bool whole(QPlainTextEdit *memo) {
    if (memo->verticalScrollBar()->maximum() != 0 || memo->horizontalScrollBar()->maximum() != 0) return false;
    qreal height = 0;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        height += memo->document()->documentLayout()->blockBoundingRect(b).height();
    return height <= memo->viewport()->height();
}

TEST_F(WidgetTest, ALongTextMakesThePanelTallerAsFarAsTheFormShowsBelowTop) {
    const QString kalimat = "Penjualan R43-161226001 sudah diubah di komputer lain setelah dibuka di sini, buka lagi "
                            "penjualan ini untuk melihat perubahannya";
    struct Case {
        QString text;
        int top;
        bool grows;   // taller than the panel's own 114
        bool fits;    // every line in view without scrolling
    };
    const Case cases[] = {
        {"Tersimpan", 0, false, true},
        {"Penyimpanan Error\r" + kalimat, 0, false, true},
        {"Penyimpanan Error\r" + kalimat + "\r" + kalimat + "\r" + kalimat, 0, true, true},
        {QString("Baris\r").repeated(12) + "Akhir", 20, true, true},
        // More than the form holds below Top: as tall as that, and the rest scrolls.
        {QString("Baris\r").repeated(60) + "Akhir", 20, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString());
        Form f;
        f.dialog.Top = c.top;
        f.dialog.show_message(c.text, VmtError);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.arrived(); }, 60000));
        ClickPanel *p = f.panel_shown();
        auto *memo = p->findChild<QPlainTextEdit *>("isi_pesan");
        EXPECT_EQ(p->height() > TVDialog::panel_height, c.grows) << p->height();
        EXPECT_GE(p->height(), TVDialog::panel_height);
        EXPECT_LE(p->geometry().bottom(), f.w.rect().bottom());
        EXPECT_EQ(whole(memo), c.fits);
        EXPECT_EQ(memo->toPlainText(), QString(c.text).replace('\r', '\n'));
        // The title, the icon and the button stay in the panel whatever its height.
        EXPECT_TRUE(p->rect().contains(f.yes()->mapTo(p, f.yes()->rect().bottomRight())));
        EXPECT_TRUE(f.yes()->isVisible());
        EXPECT_EQ(p->findChild<QLabel *>("judul_pesan")->mapTo(p, QPoint()).y(), 5);
        QTest::mouseClick(f.yes(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.panel_shown() == nullptr; }, 60000));
    }
}

TEST_F(WidgetTest, WaitingDisablesInputControlsAndGivesEachItsOwnStateBack) {
    Form f;
    when_arrived(f, [&] {
        for (QWidget *w : std::initializer_list<QWidget *>{f.edit, f.button, f.label, f.panel, f.inner, f.off_before})
            EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
        // Memos and check boxes are not input controls of the walk.
        EXPECT_TRUE(f.memo->isEnabled());
        EXPECT_TRUE(f.check->isEnabled());
        // The panel itself stays usable.
        EXPECT_TRUE(f.yes()->isEnabled());
        QTest::keyClick(f.yes(), Qt::Key_Space);
    });
    f.dialog.show_info_wait("Data telah disimpan");
    for (QWidget *w : std::initializer_list<QWidget *>{f.edit, f.button, f.label, f.panel, f.inner, f.memo, f.check})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    // Disabled before the message, disabled after it.
    EXPECT_FALSE(f.off_before->isEnabled());
}

TEST_F(WidgetTest, SecondMessageWhileOneWaitsKeepsStatesOfBoth) {
    Form f;
    MessageResult inner = VMrYes;
    when_arrived(f, [&] {
        ClickPanel *first = f.panel_shown();
        QTimer::singleShot(0, [&f, first] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.panel_shown() != first && f.arrived(); }, 60000));
            QTest::mouseClick(f.no(), Qt::LeftButton);
        });
        inner = f.dialog.show_message_wait("Hapus data ini?", VmtConfirmation);
        // The first message still waits: the form stays disabled.
        EXPECT_FALSE(f.edit->isEnabled());
        EXPECT_TRUE(first->isVisible());
        QTest::mouseClick(first->findChild<QPushButton *>("tombol_ya"), Qt::LeftButton);
    });
    EXPECT_EQ(f.dialog.show_message_wait("Simpan?", VmtConfirmation), VMrYes);
    EXPECT_EQ(inner, VMrNo);
    EXPECT_TRUE(f.edit->isEnabled());
    EXPECT_FALSE(f.off_before->isEnabled());
}

TEST_F(WidgetTest, HostedPanelWaitsUntilItsOwnCloseButtonFreesIt) {
    Form f;
    auto *view = new QFrame;
    view->setObjectName("popup_view_f_uji");
    auto *grid = new QTableView(view);
    grid->setObjectName("gridname_view_f_uji");
    auto *close = new QPushButton("X", view);
    close->move(0, 200);
    QObject::connect(close, &QPushButton::clicked, view, &QObject::deleteLater);
    bool checked = false;
    QTimer::singleShot(0, [&] {
        checked = true;
        EXPECT_EQ(view->parentWidget(), &f.w);
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_FALSE(f.edit->isEnabled());
        // The hosted panel and what it holds stay usable.
        EXPECT_TRUE(grid->isEnabled());
        EXPECT_TRUE(close->isEnabled());
        QTest::mouseClick(close, Qt::LeftButton);
    });
    f.dialog.show_control_wait(view);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(f.w.findChildren<QFrame *>("popup_view_f_uji").isEmpty());
    EXPECT_TRUE(f.edit->isEnabled());
    EXPECT_FALSE(f.off_before->isEnabled());
}

namespace {

// A form that counts what reaches it: its own keys, its shortcut, and a memo behind the
// panel holding text, as the till's receipt preview does.
struct KeyForm : Form {
    int shortcut_fired = 0;
    QStringList keys_to_form;
    struct Watch : QObject {
        QStringList *keys;
        explicit Watch(QStringList *k) : keys(k) {}
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::KeyPress) keys->append(QKeySequence(static_cast<QKeyEvent *>(e)->key()).toString());
            return false;
        }
    } watch{&keys_to_form};
    KeyForm() {
        memo->setPlainText("STRUK\nTEH 10,000");
        memo->setGeometry(0, 150, 400, 200);
        memo->show();
        edit->setText("123");
        auto *s = new QShortcut(QKeySequence(Qt::Key_F8), &w);
        QObject::connect(s, &QShortcut::activated, [this] { ++shortcut_fired; });
        w.installEventFilter(&watch);
    }
    QStringList behind() const {
        return {edit->text(), memo->toPlainText(), check->isChecked() ? "on" : "off", inner->text()};
    }
};

}  // namespace

// Keys struck while a panel waits, each a press and a release into the window: Tab and
// Shift+Tab go between its buttons and never leave it, Space and Enter press the focused
// one, Esc presses No where it shows; letters, digits, erasing keys, the form's shortcut
// and a click into the memo behind reach nothing behind the panel.
TEST_F(WidgetTest, KeysWhileAPanelWaitsAreThePanelsAlone) {
    struct Case {
        const char *name;
        MessageTipe kind;
        QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys;  // the last one answers
        const char *focus_before_last;
        MessageResult expected;
    };
    const Case cases[] = {
        {"Tab Space", VmtConfirmation, {{Qt::Key_Tab, {}}, {Qt::Key_Space, {}}}, "tombol_tidak", VMrNo},
        {"Shift+Tab Space", VmtConfirmation, {{Qt::Key_Tab, Qt::ShiftModifier}, {Qt::Key_Space, {}}}, "tombol_tidak", VMrNo},
        {"Tab Tab Tab Enter", VmtConfirmation, {{Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Return, {}}},
         "tombol_tidak", VMrNo},
        {"Right Left Space", VmtConfirmation, {{Qt::Key_Right, {}}, {Qt::Key_Left, {}}, {Qt::Key_Space, {}}}, "tombol_ya", VMrYes},
        {"Esc", VmtConfirmation, {{Qt::Key_Escape, {}}}, "tombol_ya", VMrNo},
        {"Enter", VmtConfirmation, {{Qt::Key_Return, {}}}, "tombol_ya", VMrYes},
        {"Ok: Esc Tab Enter", VmtInformation, {{Qt::Key_Escape, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Return, {}}}, "tombol_ya", VMrYes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KeyForm f;
        f.edit->setFocus();
        const QStringList before = f.behind();
        bool checked = false;
        when_arrived(f, [&] {
            checked = true;
            const auto focus_name = [&] {
                QWidget *fw = QApplication::focusWidget();
                return fw && f.panel_shown()->isAncestorOf(fw) ? fw->objectName() : QString("<outside>");
            };
            const auto strike = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) {
                QTest::qWait(110);  // a hand's pace: never a scanner's run
                platform_click(k, &f.w, m);
            };
            for (Qt::Key k : {Qt::Key_X, Qt::Key_7, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_F8}) strike(k);
            click_as_seen(f.memo->viewport(), QPoint(20, 20));
            EXPECT_EQ(focus_name(), "tombol_ya");
            strike(Qt::Key_A);
            for (qsizetype i = 0; i + 1 < c.keys.size(); ++i) {
                strike(c.keys[i].first, c.keys[i].second);
                EXPECT_TRUE(f.dialog.shown());
            }
            EXPECT_EQ(focus_name(), c.focus_before_last);
            EXPECT_EQ(f.behind(), before);
            strike(c.keys.last().first, c.keys.last().second);
        });
        // A last key that answers nothing fails the case, named, instead of waiting for ever.
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [&] {
            ADD_FAILURE() << "the last key did not answer";
            f.dialog.press_shown(true);
        });
        QTimer::singleShot(0, [&] { stuck.start(15000); });
        EXPECT_EQ(f.dialog.show_message_wait("Cetak Struk Penjualan ??", c.kind), c.expected);
        stuck.stop();
        EXPECT_TRUE(checked);
        QTest::qWait(150);  // the last key's release lands where the platform sends it
        EXPECT_EQ(f.behind(), before);
        EXPECT_EQ(f.shortcut_fired, 0);
        EXPECT_EQ(f.keys_to_form, QStringList());
        // The keys go back to the field that had them.
        EXPECT_EQ(QApplication::focusWidget(), f.edit);
    }
}
