/*
 * Installs an event filter that turns a left press or double click into selecting the whole text;
 * the filter is the input's child and goes with it.
 */
#include "app/input_sel.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

class KlikAmbilSemua : public QObject {
public:
    explicit KlikAmbilSemua(QLineEdit *input) : QObject(input), input_(input) {}

    bool eventFilter(QObject *o, QEvent *e) override {
        const QEvent::Type t = e->type();
        if (o != input_ || (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick) ||
            static_cast<QMouseEvent *>(e)->button() != Qt::LeftButton)
            return false;
        if (input_->isVisible() && input_->isEnabled()) input_->setFocus(Qt::MouseFocusReason);
        input_->selectAll();
        // The press ends here: passed on, the line edit would place its cursor and drop the
        // selection.
        return true;
    }

private:
    QLineEdit *input_;
};

}  // namespace

void pasang_input_sel(QLineEdit *input) { input->installEventFilter(new KlikAmbilSemua(input)); }
