// A login's user and password fields. A password manager types them as a person does,
// only faster: the user, Tab (or Enter), the password, Enter. Enter in the user goes
// on to the password, Tab does too, and Enter in the password logs in, so the
// password never lands in the user field and from there in a file.
#pragma once

#include <functional>

class QLineEdit;

void login_dengan_enter(QLineEdit *user, QLineEdit *password, std::function<void()> login);
