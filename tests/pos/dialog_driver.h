// Works each new instance of a modal dialog of one class with the test's own hands,
// once it is shown; polls from a timer, so a dialog that opens late or inside
// another dialog is met.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

template <class Dialog>
class DialogDriver {
public:
    std::function<void(Dialog *)> isi;
    int dibuka = 0;

    DialogDriver() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || d == terakhir_) return;
            terakhir_ = d;
            ++dibuka;
            // From its own timer: the script may open a further modal dialog.
            QTimer::singleShot(0, [this, d = QPointer<Dialog>(d)] {
                if (d && isi) isi(d);
            });
        });
        timer_.start();
    }

private:
    QTimer timer_;
    QPointer<QWidget> terakhir_;
};
