// The message panel: a panel that slides down into a form with a title, an icon, the
// message and one or two buttons, disables the form's input controls while it waits,
// and returns which button was pressed. It can also host a caller's panel (a pop-up
// data view) and wait until that panel is closed.
// While a message waits its keys are the panel's alone: Tab and Shift+Tab go from one
// button to the other, Enter and Space press the focused one, Esc presses No or Cancel
// where it is shown, and no key reaches the form behind (a memo left enabled there, the
// receipt preview, keeps its text; the form's commands do not run).
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class ClickPanel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

// How many panels wait for a person's answer now, each in its own event turns.
int panel_menunggu_orang();

enum MessageTipe { VmtWarning = 0, VmtError = 1, VmtInformation = 2, VmtConfirmation = 3, VmtCustom = 4 };
// VMrYes: the confirming button (Yes or Ok); VMrNo: the other one (No or Cancel).
enum MessageResult { VMrYes = 0, VMrNo = 1 };
enum PosisiBox { VPBAtas = 0, VPBBawah = 1 };

class TVDialog : public QObject {
    Q_OBJECT
public:
    // The owner is the form the panel slides into (it becomes `Parent`).
    explicit TVDialog(QWidget *owner, const QString &name = "VDialog1");
    ~TVDialog() override;

    static constexpr int panel_width = 500;
    static constexpr int panel_height = 114;
    static constexpr int slide_step = 6;

    QString Judul;
    QString Isi;
    QColor warnaatas;
    QColor warnabawah;
    MessageTipe message_tipe = VmtInformation;
    QWidget *Parent = nullptr;
    PosisiBox posisi_box = VPBAtas;  // kept, read by nothing
    int Top = 0;  // where the panel comes to rest, in the form
    // Called with the pressed button when set.
    std::function<void(QPushButton *)> on_yes, on_no;

    // Shows the message and waits for a button; callers go on when it is VMrYes.
    MessageResult show_message_wait(const QString &text, MessageTipe kind);
    // The same without waiting: the panel stays until a button is pressed.
    void show_message(const QString &text, MessageTipe kind);
    void show_info_wait(const QString &text);
    // Hosts the caller's panel in the form instead of a message and waits until the
    // panel is gone.
    void show_control_wait(QWidget *control);

    MessageResult answer() const { return answer_; }
    // Answers the message that waits as a press of its button does; nothing when none waits.
    void press_shown(bool yes);
    // True while the panel built last waits for a button.
    bool shown() const;
    // True while a message (not a hosted control) waits for its button.
    bool pesan_tampil() const;
    // The panel shown last, while it is on the form.
    ClickPanel *current_panel() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Shown;
    // The focus goes to the panel's next (or previous) shown button.
    static void pindah_tombol(Shown &s, bool maju);
    // Keeps the focus inside the message that waits.
    void jaga_fokus(QWidget *now);
    void set_kind_title(MessageTipe kind, const QString &text);
    std::shared_ptr<Shown> build_panel();
    void place_panel(Shown &s);
    void show_panel(bool wait);
    void press(const std::shared_ptr<Shown> &s, bool yes);
    // Disables the form's input controls and remembers how each one was, so that
    // restoring gives every control back the state it had before.
    QList<QPair<QPointer<QWidget>, bool>> set_controls_enabled_off(QWidget *form, QWidget *except);
    static void restore_controls(const QList<QPair<QPointer<QWidget>, bool>> &saved);

    // A message's panel once its answer is in: off the form, kept for the next message.
    void put_aside(const std::shared_ptr<Shown> &s);

    MessageResult answer_ = VMrYes;
    QList<std::shared_ptr<Shown>> panels_;
    // Building a panel (its memo above all) costs more than filling one, so the panel
    // of the last message waits here, parented to a hidden holder, not to the form.
    std::unique_ptr<QWidget> holder_;
    std::shared_ptr<Shown> spare_;
};
