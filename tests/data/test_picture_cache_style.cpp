// Kept drawings of scroll bars and line edit panels: wherever a copy of the
// kept picture could differ from the style's own drawing, the style draws.
#include "data/picture_cache_style.h"

#include "support/kept_pictures.h"
#include "support/offscreen.h"

#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>

namespace {

class OpenLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::initStyleOption;
    using QLineEdit::QLineEdit;
};

class OpenScrollBar : public QScrollBar {
    Q_OBJECT
public:
    using QScrollBar::initStyleOption;
    using QScrollBar::QScrollBar;
};

// A shown window of its own colour holding two line edits, a list long enough
// for a scroll bar, a spin box and a line edit styled by a style sheet; kept
// drawings given as the forms give them.
class PictureCacheStyleTest : public WidgetTest {
protected:
    void SetUp() override {
        QPalette p = window.palette();
        p.setColor(QPalette::Window, QColor(0x30, 0x60, 0x90));
        window.setPalette(p);
        window.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(other), static_cast<QWidget *>(list),
                           static_cast<QWidget *>(spin), static_cast<QWidget *>(sheet)})
            layout->addWidget(w);
        list->setVerticalScrollBar(bar);
        for (int i = 0; i < 100; ++i) list->addItem(QString("baris %1").arg(i));
        sheet->setStyleSheet("color: blue");
        cache_scroll_bars(list);
        cache_line_edit_panels(&window);
        window.resize(260, 360);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void set_base(const QBrush &base) {
        QPalette p = edit->palette();
        p.setBrush(QPalette::Base, base);
        edit->setPalette(p);
    }

    QWidget window;
    OpenLineEdit *edit = new OpenLineEdit("12,500");
    QLineEdit *other = new QLineEdit;
    QListWidget *list = new QListWidget;
    OpenScrollBar *bar = new OpenScrollBar(Qt::Vertical);
    QSpinBox *spin = new QSpinBox;
    QLineEdit *sheet = new QLineEdit;
};

}  // namespace

// The frames are kept only for the line edits the style draws on its own: not
// for one inside a spin box (the box draws its frame) nor for one styled by a
// style sheet.
TEST_F(PictureCacheStyleTest, LineEditsOfTheirOwnKeepTheirPanelOthersAreLeftToTheirStyle) {
    EXPECT_NE(qobject_cast<PictureCacheStyle *>(edit->style()), nullptr);
    EXPECT_EQ(edit->style(), other->style());
    EXPECT_EQ(qobject_cast<PictureCacheStyle *>(spin->findChild<QLineEdit *>()->style()), nullptr);
    EXPECT_EQ(qobject_cast<PictureCacheStyle *>(sheet->style()), nullptr);
    EXPECT_NE(qobject_cast<PictureCacheStyle *>(bar->style()), nullptr);
}

// Only an opaque base is kept: over a see-through one the frame's lines would
// be laid twice over the window. Each base after others, with and without
// focus.
TEST_F(PictureCacheStyleTest, ALineEditShowsWhatTheStyleDrawsWhateverItsBase) {
    QLinearGradient fading(0, 0, 0, 24);
    fading.setColorAt(0, QColor(255, 255, 255, 255));
    fading.setColorAt(1, QColor(255, 255, 255, 40));
    struct Case {
        const char *name;
        QBrush base;
        bool focused;
    };
    const Case cases[] = {
        {"white", QColor(Qt::white), false},
        {"white focused", QColor(Qt::white), true},
        {"yellow", QColor(0xff, 0xf6, 0xc8), false},
        {"see-through", QColor(255, 255, 255, 120), false},
        {"see-through focused", QColor(255, 255, 255, 120), true},
        {"fading", QBrush(fading), false},
        {"fading focused", QBrush(fading), true},
        {"yellow focused", QColor(0xff, 0xf6, 0xc8), true},
        {"white again", QColor(Qt::white), false},
    };
    for (const Case &c : cases) {
        set_base(c.base);
        (c.focused ? edit : other)->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus() == c.focused; }, 3000)) << c.name;
        EXPECT_TRUE(kept_pictures(&window, &window, edit).same()) << c.name;
    }
}

// A painter that is scaled, moved by part of a pixel, half see-through or
// laying pixels otherwise than over what is there gets the style's own drawing
// of both kinds, whether the style is called on it or the control is rendered
// through it.
TEST_F(PictureCacheStyleTest, PaintersNotAtWholePixelsOrOtherwiseLayingGetTheStylesDrawing) {
    struct Case {
        const char *name;
        std::function<void(QPainter &)> set_up;
    };
    const Case cases[] = {
        {"plain", [](QPainter &) {}},
        {"scaled", [](QPainter &p) { p.scale(1.5, 1.5); }},
        {"half a pixel in", [](QPainter &p) { p.translate(0.5, 0.5); }},
        {"half see-through", [](QPainter &p) { p.setOpacity(0.5); }},
        {"multiplying", [](QPainter &p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }},
    };
    // What control's style draws of it on a painter set up by set_up.
    auto drawn = [](QWidget *control, const std::function<void(QPainter &)> &set_up, bool rendered) {
        QImage image(control->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x90, 0x30, 0x30));
        QPainter p(&image);
        set_up(p);
        if (rendered) {
            control->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        } else if (auto *e = qobject_cast<OpenLineEdit *>(control)) {
            QStyleOptionFrame o;
            e->initStyleOption(&o);
            e->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, e);
        } else if (auto *b = qobject_cast<OpenScrollBar *>(control)) {
            QStyleOptionSlider o;
            b->initStyleOption(&o);
            b->style()->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, b);
        }
        return image;
    };
    for (const Case &c : cases) {
        for (QWidget *control : {static_cast<QWidget *>(edit), static_cast<QWidget *>(bar)}) {
            for (bool rendered : {false, true}) {
                const std::string name =
                    std::string(c.name) + (rendered ? " rendered " : " drawn ") + control->metaObject()->className();
                QStyle *kept = control->style();
                // Twice: once drawing the picture, once showing it.
                const QImage first = drawn(control, c.set_up, rendered), second = drawn(control, c.set_up, rendered);
                control->setStyle(nullptr);
                const QImage own = drawn(control, c.set_up, rendered);
                control->setStyle(kept);
                EXPECT_EQ(first, own) << name;
                EXPECT_EQ(second, own) << name;
            }
        }
    }
}

#include "test_picture_cache_style.moc"
