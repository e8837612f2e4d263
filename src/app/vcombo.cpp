#include "app/vcombo.h"

#include "app/align_layout.h"
#include "app/flat_panel.h"
#include "app/pembaca_pemindai.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <algorithm>

namespace {

// Plain containers count as panels; group boxes, tab pages and the like do not.
bool is_panel(const QWidget *w) {
    return qobject_cast<const FlatPanel *>(w) || w->metaObject() == &QWidget::staticMetaObject ||
           w->metaObject() == &QFrame::staticMetaObject;
}

}  // namespace

TVCombo::TVCombo(QWidget *parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &TVCombo::text_changed);
    if (parent) create_parts();
    // What a scan typed is taken back: the text, and the row its letters searched for
    // in the open list.
    pasang_potret(this, [this] {
        const QPointer<TVCombo> kotak(this);
        const QString teks = text();
        const int baris = daftar_turun_ ? daftar_turun_->currentRow() : -1;
        return [kotak, teks, baris] {
            if (!kotak) return;
            if (kotak->text() != teks) kotak->setText(teks);
            kotak->dicari_.clear();
            if (kotak->daftar_turun_ && kotak->daftar_turun_->currentRow() != baris)
                kotak->daftar_turun_->setCurrentRow(baris);
        };
    });
    // Enter picks the open list's current entry.
    pasang_pilihan_enter(this, [this]() -> std::optional<QString> {
        if (!list_open()) return std::nullopt;
        const QListWidgetItem *i = daftar_turun_->currentItem();
        return i ? i->text() : QString();
    });
}

TVCombo::~TVCombo() {
    delete daftar_turun_.data();
    delete panel_turun_.data();
    delete tombol_turun_.data();
}

void TVCombo::create_parts() {
    QWidget *parent = parentWidget();
    if (tombol_turun_) {
        tombol_turun_->setParent(parent);
        tombol_turun_->show();
        if (Closeup == TCUatas || !list_open()) panel_turun_->setParent(parent);
        place_button();
        return;
    }
    tombol_turun_ = new FlatPanel(parent);
    tombol_turun_->set_colour(WarnaSebelum);
    tombol_turun_->installEventFilter(this);
    tombol_turun_->show();

    panel_turun_ = new FlatPanel(parent);
    daftar_turun_ = new QListWidget(panel_turun_);
    daftar_turun_->setFrameShape(QFrame::NoFrame);
    connect(daftar_turun_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choose_row(daftar_turun_->row(item)); });
    daftar_turun_->hide();
    panel_turun_->hide();
    place_button();
}

void TVCombo::place_button() {
    if (!tombol_turun_ || !isVisibleTo(parentWidget())) return;
    tombol_turun_->setGeometry(x() + width(), y(), height(), height());
    // A neighbour laid out over the edit's right end must not take the button's clicks.
    tombol_turun_->raise();
}

void TVCombo::paint_button(quint32 bgr) {
    if (tombol_turun_) tombol_turun_->set_colour(bgr);
}

bool TVCombo::list_open() const { return panel_turun_ && !panel_turun_->isHidden(); }

QPoint TVCombo::offset_in_form(QWidget **form) const {
    QPoint at;
    const QWidget *w = this;
    while (w && !w->isWindow()) {
        if (w == this || is_panel(w)) at += w->pos();
        w = w->parentWidget();
    }
    *form = const_cast<QWidget *>(w);
    return at;
}

void TVCombo::toggle_list() {
    if (!tombol_turun_) return;
    if (list_open()) {
        panel_turun_->hide();
        paint_button(WarnaSebelum);
        return;
    }
    daftar_turun_->clear();
    daftar_turun_->addItems(items_);
    dicari_.clear();  // letters typed in the list before are no part of a new search
    if (!items_.isEmpty()) daftar_turun_->setCurrentRow(std::max(0, itemindex_));
    daftar_turun_->show();
    set_align(daftar_turun_, Align::Client);

    const int width = tombol_turun_->width() + this->width();
    const int rows = int(qMin<qsizetype>(items_.size(), MaximalHeight));
    auto height_for = [&](int row_height) { return row_height * rows + 5; };
    int row_height = items_.isEmpty() ? 0 : daftar_turun_->sizeHintForRow(0);

    if (Closeup == TCUbawah) {
        QWidget *form = nullptr;
        const QPoint at = offset_in_form(&form);
        panel_turun_->setParent(form);
        if (row_height <= 0) row_height = this->height();
        panel_turun_->setGeometry(at.x() - minus_lef, at.y() + this->height() - minus_top, width,
                                  height_for(row_height));
    } else {
        panel_turun_->setParent(parentWidget());
        if (row_height <= 0) row_height = this->height();
        const int h = height_for(row_height);
        panel_turun_->setGeometry(x(), tombol_turun_->y() - h + 1, width, h);
    }
    panel_turun_->show();
    panel_turun_->raise();
    realign(panel_turun_);
    paint_button(WarnaSesudah);
}

void TVCombo::choose_row(int row) {
    if (row < 0 || row >= daftar_turun_->count()) return;
    setText(daftar_turun_->item(row)->text());
    daftar_turun_->hide();
    panel_turun_->hide();
    paint_button(WarnaSebelum);
    // Forms see the choice as a second change of the text.
    emit textChanged(text());
}

void TVCombo::text_changed() {
    itemindex_ = -1;
    for (int i = 0; i < items_.size(); ++i)
        if (items_[i].compare(text(), Qt::CaseInsensitive) == 0) {
            itemindex_ = i;
            break;
        }
}

void TVCombo::set_item_index(int index) {
    if (!isVisible() || state_ == "text") return;
    state_ = "index";
    if (index >= 0 && index < items_.size()) {
        itemindex_ = index;
        setText(items_[index]);
    } else {
        clear();
        itemindex_ = -1;
    }
}

void TVCombo::bounds_changed() {
    // The button follows the edit wherever it is placed; only a shown edit that moves
    // stops taking item indexes.
    if (isVisible()) state_ = "text";
    place_button();
}

void TVCombo::moveEvent(QMoveEvent *e) {
    QLineEdit::moveEvent(e);
    bounds_changed();
}

void TVCombo::resizeEvent(QResizeEvent *e) {
    QLineEdit::resizeEvent(e);
    bounds_changed();
}

bool TVCombo::event(QEvent *e) {
    if (e->type() == QEvent::ParentChange && parentWidget()) create_parts();
    if (e->type() == QEvent::Show) place_button();
    return QLineEdit::event(e);
}

bool TVCombo::takes_key(const QKeyEvent *e) const {
    if (!tombol_turun_ || !isEnabled()) return false;
    const int key = e->key();
    if (!list_open()) return key == Qt::Key_Down || key == Qt::Key_F4;
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_F4 || key == Qt::Key_Escape ||
           key == Qt::Key_Return || key == Qt::Key_Enter || ketikan(e);
}

// A character typed without a command key: while the list is open it searches the list.
bool TVCombo::ketikan(const QKeyEvent *e) {
    return e->text().size() == 1 && e->text()[0].isPrint() &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void TVCombo::keyPressEvent(QKeyEvent *e) {
    if (!takes_key(e)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    e->accept();
    const int key = e->key();
    if (!list_open() || key == Qt::Key_F4 || key == Qt::Key_Escape ||
        (key == Qt::Key_Up && e->modifiers().testFlag(Qt::AltModifier))) {
        toggle_list();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        choose_row(daftar_turun_->currentRow());
    } else if (ketikan(e)) {
        cari_baris(e->text());
    } else {
        const int row = daftar_turun_->currentRow() + (key == Qt::Key_Down ? 1 : -1);
        if (row >= 0 && row < daftar_turun_->count()) daftar_turun_->setCurrentRow(row);
    }
}

// The row that starts with the letters typed since the list opened, gathered while each
// follows the last within the platform's interval, as a list's search gathers them. A
// letter alone, or the same letter again, moves on to the next row it starts.
void TVCombo::cari_baris(const QString &huruf) {
    if (!waktu_cari_.isValid() || waktu_cari_.elapsed() > QApplication::keyboardInputInterval()) dicari_.clear();
    waktu_cari_.start();
    dicari_ += huruf;
    const bool berulang = dicari_.count(dicari_[0]) == dicari_.size();
    const QString awal = berulang ? dicari_.left(1) : dicari_;
    const int n = daftar_turun_->count(), kini = daftar_turun_->currentRow();
    const int mulai = berulang ? kini + 1 : std::max(kini, 0);
    for (int j = 0; j < n; ++j) {
        const int i = (mulai + j) % n;
        if (daftar_turun_->item(i)->text().startsWith(awal, Qt::CaseInsensitive)) {
            daftar_turun_->setCurrentRow(i);
            return;
        }
    }
}

bool TVCombo::eventFilter(QObject *o, QEvent *e) {
    if (o == tombol_turun_) {
        switch (e->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
                // The list opened with the button takes the keys typed next, as one
                // opened from the keyboard does: the edit gets the focus.
                if (!list_open() && isEnabled()) setFocus(Qt::MouseFocusReason);
                toggle_list();
            }
            return true;
        case QEvent::Enter: paint_button(WarnaSesudah); break;
        case QEvent::Leave:
            if (!list_open()) paint_button(WarnaSebelum);
            break;
        default: break;
        }
    }
    return QLineEdit::eventFilter(o, e);
}
