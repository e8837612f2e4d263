#include "app/isian_login.h"

#include "base/kode_pindaian.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace {

// Takes Enter in the two fields before anything else sees it: in a dialog an Enter a
// field leaves goes on to the dialog's default button, which may be another one.
class EnterLogin : public QObject {
public:
    EnterLogin(QLineEdit *user, QLineEdit *password, std::function<void()> login)
        : QObject(password), user_(user), password_(password), login_(std::move(login)) {
        user->installEventFilter(this);
        password->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (o == user_) {
            if (password_) password_->setFocus(Qt::TabFocusReason);
        } else if (o == password_ && login_) {
            login_();
        } else {
            return false;
        }
        return true;
    }

private:
    QPointer<QLineEdit> user_, password_;
    std::function<void()> login_;
};

}  // namespace

void login_dengan_enter(QLineEdit *user, QLineEdit *password, std::function<void()> login) {
    tandai_jenis_isian(user, JenisIsian::Login);
    tandai_jenis_isian(password, JenisIsian::Login);
    QWidget::setTabOrder(user, password);
    new EnterLogin(user, password, std::move(login));
}
