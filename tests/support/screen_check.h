// What a person sees of a window, checked: the window lies on the screen and is as
// large as its layout needs, every control lies on the screen and inside its window,
// every grid shows its first column and every grid column is at least as wide as its
// title, no visible caption, button text, edit text or cell text is cut, and no
// drop-down button has another control lying over its face. Each finding names the
// control; none means the window can be read and worked as it stands.
#pragma once

#include "app/click_panel.h"
#include "app/flat_panel.h"
#include "app/vcombo.h"
#include "support/pointer_click.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QAbstractSpinBox>
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QValueAxis>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>
#include <cmath>

namespace screen_check {

inline QString name_of(const QWidget *w) {
    const QString n = w->objectName();
    return n.isEmpty() ? QString(w->metaObject()->className()) : n;
}

// The control's path below its window, so that two unnamed labels can be told apart.
inline QString path_of(const QWidget *w) {
    QStringList parts;
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() || p == w) parts.prepend(name_of(p));
    return parts.join('/');
}

// Content that is scrolled into view lies inside a scroll area's viewport; it may
// lie beyond its parent's edge.
inline bool in_scrolled_content(const QWidget *w) {
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()); area && area->viewport() == p)
            return true;
    return false;
}

// The controls a person reads or works; frames and panels that only hold them are
// judged through what they hold.
inline bool is_control(const QWidget *w) {
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QChartView *>(w) ||
           (qobject_cast<const ClickPanel *>(w) && !static_cast<const ClickPanel *>(w)->text().isEmpty());
}

// The lines of a plain text as a label shows them: "\r" breaks a line as "\n" does.
inline QStringList text_lines(const QString &text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

inline int text_width(const QFontMetrics &fm, const QString &text) {
    int widest = 0;
    for (const QString &line : text_lines(text)) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// The width and height a label's text needs.
inline QSize label_text_size(const QLabel *l) {
    const QString t = l->text();
    const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
    const int room = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(t);
        if (l->wordWrap()) doc.setTextWidth(room);
        return QSize(int(doc.idealWidth()), int(doc.size().height()));
    }
    const QFontMetrics fm(l->font());
    if (l->wordWrap()) return fm.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, t).size();
    return QSize(text_width(fm, t), fm.height() * int(text_lines(t).size()));
}

// Contrast of two colours as the web's accessibility guidelines measure it (1 to 21).
inline double contrast(const QColor &a, const QColor &b) {
    auto lum = [](const QColor &c) {
        auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// What a label is seen on: the nearest panel below it that paints a colour.
inline QColor ground_of(const QWidget *w) {
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *c = qobject_cast<const ClickPanel *>(p); c && c->colour().isValid()) return c->colour();
        if (p->autoFillBackground() || p->isWindow()) return p->palette().color(p->backgroundRole());
    }
    return {};
}

inline void check_text(const QWidget *w, QStringList &out) {
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().trimmed().isEmpty() || l->hasScaledContents()) return;
        // A plain label in nearly the colour of what it stands on cannot be read.
        if (l->styleSheet().isEmpty() && !Qt::mightBeRichText(l->text())) {
            const QColor ground = ground_of(l);
            const QColor ink = l->palette().color(l->foregroundRole());
            if (ground.isValid() && contrast(ink, ground) < 3)
                out << QString("%1: teks \"%2\" hampir sewarna latarnya (%3 di atas %4)")
                           .arg(path_of(w), l->text().left(40), ink.name(), ground.name());
        }
        const QSize need = label_text_size(l);
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (need.width() > room.width() + 1 || need.height() > room.height() + 2)
            out << QString("%1: teks \"%2\" terpotong (perlu %3x%4, ada %5x%6)")
                       .arg(path_of(w), l->text().left(40))
                       .arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height());
    } else if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        const QString t = e->displayText();
        // Inner margins and frame of the style's line edit.
        const int need = QFontMetrics(e->font()).horizontalAdvance(t) + 8;
        if (!t.isEmpty() && need > e->width())
            out << QString("%1: isi \"%2\" terpotong (perlu %3, ada %4)").arg(path_of(w), t.left(40)).arg(need).arg(e->width());
    } else if (auto *b = qobject_cast<const QPushButton *>(w)) {
        const int need = QFontMetrics(b->font()).horizontalAdvance(b->text().remove('&')) + 6 +
                         (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
        if (!b->text().isEmpty() && need > b->width())
            out << QString("%1: tulisan tombol \"%2\" terpotong (perlu %3, ada %4)").arg(path_of(w), b->text()).arg(need).arg(b->width());
    } else if (auto *c = qobject_cast<const QComboBox *>(w)) {
        const int need = QFontMetrics(c->font()).horizontalAdvance(c->currentText()) + 26;
        if (!c->currentText().isEmpty() && need > c->width())
            out << QString("%1: pilihan \"%2\" terpotong (perlu %3, ada %4)").arg(path_of(w), c->currentText()).arg(need).arg(c->width());
    } else if (auto *p = qobject_cast<const ClickPanel *>(w)) {
        const QFontMetrics fm(p->font());
        const QRect room = p->contentsRect();
        const int need = p->word_wrap() && fm.boundingRect(room, Qt::TextWordWrap, p->text()).height() <= room.height()
                             ? 0
                             : text_width(fm, p->text());
        if (!p->text().trimmed().isEmpty() && p->picture().isNull() && need > room.width())
            out << QString("%1: tulisan \"%2\" terpotong (perlu %3, ada %4)").arg(path_of(w), p->text().left(40)).arg(need).arg(p->contentsRect().width());
        const QRect drawn = fm.boundingRect(p->contentsRect(), int(p->text_alignment()) |
                                                           (p->word_wrap() ? Qt::TextWordWrap : Qt::TextSingleLine),
                                            p->text());
        // A caption in nearly the colour of its panel cannot be read (one that a child
        // hides whole is not seen at all).
        bool hidden = false;
        for (const QWidget *child : p->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            hidden = hidden || (child->isVisible() && child->geometry().contains(drawn));
        if (!p->text().trimmed().isEmpty() && !hidden && p->colour().isValid() &&
            contrast(p->text_colour(), p->colour()) < 3)
            out << QString("%1: tulisan \"%2\" hampir sewarna panelnya (%3 di atas %4)")
                       .arg(path_of(w), p->text().left(40), p->text_colour().name(), p->colour().name());
        // The panel's own caption lies under its children: no button may be laid over
        // it (a panel that fills the rest of a bar in its place is the bar's design).
        if (!p->text().trimmed().isEmpty())
            for (const QWidget *child : p->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (child->isVisible() && (qobject_cast<const FlatButton *>(child) || qobject_cast<const QAbstractButton *>(child)) &&
                    child->geometry().intersects(drawn)) {
                    out << QString("%1: tulisan \"%2\" tertutup %3").arg(path_of(w), p->text().left(40), name_of(child));
                    break;
                }
    }
}

// Room a cell's text needs beside it: the style's text margins on both sides.
inline int cell_margin(const QWidget *view) {
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

inline void check_table(const QTableView *t, QStringList &out) {
    const QAbstractItemModel *m = t->model();
    if (!m) return;
    const QHeaderView *h = t->horizontalHeader();
    const QFontMetrics header_fm(h->font());
    const QFontMetrics cell_fm(t->font());
    const int header_margin = 2 * t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const int first_row = std::max(0, t->rowAt(0));
    int last_row = t->rowAt(t->viewport()->height() - 1);
    if (last_row < 0) last_row = m->rowCount() - 1;
    // Columns past the right edge are reached by a scroll bar, not by arrow keys alone.
    if (t->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && t->horizontalScrollBar()->maximum() > 0)
        out << QString("%1: kolom di kanan grid tak tercapai tanpa penggulung").arg(path_of(t));
    // A grid is seen from its first column: one scrolled sideways hides its codes and names.
    if (t->horizontalScrollBar()->value() > t->horizontalScrollBar()->minimum())
        out << QString("%1: grid tergulung ke samping, kolom pertama tak terlihat").arg(path_of(t));
    for (int c = 0; c < m->columnCount(); ++c) {
        if (t->isColumnHidden(c) || t->columnWidth(c) <= 0) continue;
        const int width = t->columnWidth(c);
        const QString title = m->headerData(c, Qt::Horizontal).toString();
        if (h->isVisible() && !title.trimmed().isEmpty() && text_width(header_fm, title) + header_margin > width)
            out << QString("%1: kolom \"%2\" lebih sempit (%3) dari judulnya (%4)")
                       .arg(path_of(t), title).arg(width).arg(text_width(header_fm, title) + header_margin);
        for (int r = first_row; r <= last_row; ++r) {
            if (t->isRowHidden(r)) continue;
            const QModelIndex i = m->index(r, c);
            const QString text = i.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const QVariant f = i.data(Qt::FontRole);
            const QFontMetrics fm = f.isValid() ? QFontMetrics(f.value<QFont>()) : cell_fm;
            if (text_width(fm, text) + cell_margin(t) > width) {
                out << QString("%1: sel %2,%3 \"%4\" terpotong (perlu %5, kolom %6)")
                           .arg(path_of(t)).arg(r).arg(title.isEmpty() ? QString::number(c) : title)
                           .arg(text.left(40)).arg(text_width(fm, text) + cell_margin(t)).arg(width);
                break;  // one cut cell names the column
            }
        }
    }
}

// A chart shows its texts whole: the library cuts an axis label, a title or a legend
// entry that lacks room to "...", and a value axis whose steps are finer than its
// number format shows the same label on several lines.
inline void check_chart(const QChartView *v, QStringList &out) {
    if (!v->scene()) return;
    for (const QGraphicsItem *i : v->scene()->items()) {
        const auto *t = dynamic_cast<const QGraphicsTextItem *>(i);
        if (!t || !t->isVisible()) continue;
        const QString text = t->toPlainText();
        if (text.endsWith("...") || text.endsWith(QChar(0x2026)))
            out << QString("%1: tulisan grafik \"%2\" terpotong").arg(path_of(v), text);
    }
    for (const QAbstractAxis *a : v->chart()->axes()) {
        const auto *y = qobject_cast<const QValueAxis *>(a);
        if (!y || !y->isVisible() || !y->labelsVisible() || y->tickCount() < 2) continue;
        QStringList labels;
        const double step = (y->max() - y->min()) / (y->tickCount() - 1);
        for (int k = 0; k < y->tickCount(); ++k)
            labels << QString::asprintf(y->labelFormat().toUtf8().constData(), y->min() + k * step);
        if (QStringList(labels).removeDuplicates() > 0)
            out << QString("%1: sumbu nilai menulis label yang sama dua kali (%2)").arg(path_of(v), labels.join(" "));
    }
}

// A control that paints its own ground hides what lies under it; a bare container
// lets it be seen.
inline bool hides_what_is_under(const QWidget *w) {
    if (auto *c = qobject_cast<const ClickPanel *>(w); c && c->colour().isValid()) return true;
    return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent) || is_control(w);
}

// A drop-down button that is seen takes a click anywhere on its face: points spread
// over it are checked for a bare container lying on top, which lets the button be
// seen but takes its clicks. What a painted panel covers (a page kept beneath the
// current one, a pop-up panel over the form) is not seen, and not judged.
inline void check_clickable(const QWidget *w, QStringList &out) {
    int covered = 0, points = 0;
    bool seen_through = false;
    const QWidget *by = nullptr;
    for (int i = 1; i < 8; i += 2)
        for (int j = 1; j < 8; j += 2) {
            const QWidget *hit = under_pointer(w, QPoint(w->width() * i / 8, w->height() * j / 8));
            ++points;
            if (hit != w && !w->isAncestorOf(hit)) {
                ++covered;
                by = hit;
                seen_through = seen_through || !hides_what_is_under(hit);
            }
        }
    if (seen_through)
        out << QString("%1: %2 dari %3 titik tombol tertutup %4, tak menerima klik")
                   .arg(path_of(w)).arg(covered).arg(points).arg(path_of(by));
}

// A menu's items read as written: a lone "&" in a caption is taken as the mark of a
// shortcut letter, shown underlined instead of itself.
inline QStringList menu_faults(const QMenu *menu) {
    QStringList out;
    for (const QAction *a : menu->actions())
        if (QString(a->text()).remove("&&").contains('&'))
            out << QString("%1: tanda & pada \"%2\" tak tampil").arg(name_of(menu), a->text());
    return out;
}

// Every finding over a shown window.
inline QStringList faults(QWidget *window) {
    QStringList out;
    const QRect screen = window->screen()->geometry();
    const QRect window_rect(window->mapToGlobal(QPoint(0, 0)), window->size());
    if (!screen.contains(window_rect))
        out << QString("%1: jendela %2x%3+%4+%5 di luar layar %6x%7")
                   .arg(name_of(window)).arg(window_rect.width()).arg(window_rect.height())
                   .arg(window_rect.x()).arg(window_rect.y()).arg(screen.width()).arg(screen.height());
    // A window smaller than its layout needs squeezes or hides what it holds.
    const QSize need = window->minimumSizeHint();
    if (need.isValid() && (window->width() < need.width() || window->height() < need.height()))
        out << QString("%1: jendela %2x%3 lebih kecil dari tata letaknya (perlu %4x%5)")
                   .arg(name_of(window)).arg(window->width()).arg(window->height())
                   .arg(need.width()).arg(need.height());
    // A drop-down field's button stands beside its edit, in the edit's parent: it is
    // worked as a control though it shows no text.
    QSet<const QWidget *> buttons;
    for (const TVCombo *c : window->findChildren<TVCombo *>())
        if (c->tombol_turun()) buttons << c->tombol_turun();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window || w->width() <= 0 || w->height() <= 0) continue;
        if (!is_control(w) && !buttons.contains(w)) continue;
        // A control of a scroll area's content is reached by scrolling; what is cut of
        // its text is judged all the same.
        if (!in_scrolled_content(w)) {
            QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
            for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
                const QRect outer(p->mapTo(window, QPoint(0, 0)), p->size());
                if (!outer.contains(r)) {
                    out << QString("%1: %2x%3+%4+%5 keluar dari %6 %7x%8+%9+%10")
                               .arg(path_of(w)).arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y())
                               .arg(name_of(p)).arg(outer.width()).arg(outer.height()).arg(outer.x()).arg(outer.y());
                    break;
                }
                if (p == window) break;
            }
        }
        check_text(w, out);
        if (buttons.contains(w)) check_clickable(w, out);
        if (auto *t = qobject_cast<const QTableView *>(w)) check_table(t, out);
        if (auto *c = qobject_cast<const QChartView *>(w)) check_chart(c, out);
    }
    return out;
}

// What is wrong with a form's message panel once it has come to rest: it lies inside
// its form and the screen, its title, text and Ok button are in view, and its text is
// read whole without scrolling, no line wider or lower than the text's room.
inline QStringList message_panel_faults(const QWidget *panel) {
    QStringList out;
    if (!panel) return {"tidak ada panel"};
    const QWidget *form = panel->parentWidget();
    const QRect screen = panel->screen()->availableGeometry();
    const QRect global(panel->mapToGlobal(QPoint()), panel->size());
    if (!screen.contains(global)) out << QString("panel %1x%2+%3+%4 di luar layar").arg(global.width()).arg(global.height()).arg(global.x()).arg(global.y());
    if (form && !form->rect().contains(panel->geometry())) out << "panel keluar dari form";
    auto *memo = panel->findChild<QPlainTextEdit *>("isi_pesan");
    if (!memo) return out << "tidak ada teks pesan";
    if (memo->verticalScrollBar()->isVisible() || memo->horizontalScrollBar()->isVisible() ||
        memo->verticalScrollBar()->maximum() != 0)
        out << "teks harus digulung";
    qreal tinggi = 0, lebar = 0;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        tinggi += memo->document()->documentLayout()->blockBoundingRect(b).height();
        if (const QTextLayout *l = b.layout())
            for (int i = 0; i < l->lineCount(); ++i) lebar = std::max(lebar, l->lineAt(i).naturalTextWidth());
    }
    if (tinggi > memo->viewport()->height())
        out << QString("teks setinggi %1 di memo setinggi %2").arg(tinggi).arg(memo->viewport()->height());
    if (lebar > memo->viewport()->width())
        out << QString("baris teks selebar %1 di memo selebar %2").arg(lebar).arg(memo->viewport()->width());
    for (const QWidget *w : {static_cast<const QWidget *>(memo), panel->findChild<const QWidget *>("judul_pesan"),
                             panel->findChild<const QWidget *>("tombol_ya")})
        if (!w || !w->isVisible() || !panel->rect().contains(QRect(w->mapTo(panel, QPoint()), w->size())))
            out << (w ? name_of(w) : QString("?")) + " keluar dari panel";
    return out;
}

// The window's picture, saved as <folder>/<name>.png.
inline bool save_picture(QWidget *window, const QString &folder, const QString &name) {
    QDir().mkpath(folder);
    return window->grab().save(QDir(folder).filePath(name + ".png"));
}

}  // namespace screen_check
