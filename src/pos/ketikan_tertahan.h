// The next customer's first scan often comes while the till still shows what the last
// save said. Those messages' answers change nothing, so the scan must not be spent on
// them: from its first key it is held, the waiting message is answered, and once the
// till is ready for the next sale the held keys go to the item input as typed.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QKeyEvent;
class QWidget;
class TVDialog;

class KetikanTertahan : public QObject {
public:
    // form: the till's window; pesan: its message panel.
    KetikanTertahan(QWidget *form, TVDialog *pesan);
    ~KetikanTertahan() override;

    // The save's closing messages are about to show.
    void mulai();
    // A scan has begun while they showed.
    bool ada() const { return !kunci_.isEmpty(); }
    // The till is ready: stop holding and type what was held into the input.
    void serahkan(QWidget *input);
    // A key that types a character (a scan's digit or letter), no command key held.
    static bool karakter(const QKeyEvent *k);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Kunci {
        int key;
        Qt::KeyboardModifiers mod;
        QString text;
    };
    void berhenti();

    QWidget *form_;
    TVDialog *pesan_;
    bool aktif_ = false;
    QList<Kunci> kunci_;
    QList<int> ditekan_;  // held presses whose release is still to come
};
