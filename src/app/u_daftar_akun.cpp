/*
 * Runs one relay account action for each click: it posts the typed name and password to a page of
 * the relay, compares the reply with a few fixed sentences and tells the outcome in the strip at
 * the top of the dialog. mode_akun decides the labels, the page and the replies that are known. A
 * message either goes away by itself, after which Timer1Timer acts on the text it showed, or waits
 * for Button3 or Button4. akun_berhasil carries the result to the opener; tanya_pindah_server_
 * tells the OK handler whether it answers the move question or only an error message.
 */
#include "app/u_daftar_akun.h"

#include "app/isian_login.h"
#include "app/penjaga_tombol.h"
#include "data/kotak_pesan.h"

#include "base/bgr_color.h"
#include "base/program_log.h"
#include "base/program_state.h"
#include "base/relay_defaults.h"
#include "data/form_helpers.h"
#include "link/database_rerun.h"
#include "link/system_users.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>

namespace {
// Serves as a mark as well as a message: Timer1Timer compares the strip's text with it to know
// that the buttons must be enabled again.
const QString kPutus = QStringLiteral("Koneksi internet terputus atau Server HTTP down");
constexpr int kPostLimitMs = 30000;

// Messages here are joined with "\r"; the box gets "\n" instead, so both sentences of the server
// name error stand on lines of their own.
void error_box(QWidget *parent, const QString &text) {
    kotak_pesan(parent, JenisKotak::Salah, QStringLiteral("Error"), QString(text).replace('\r', '\n'));
}
}  // namespace

// Builds the widgets without the words that depend on the action: mode_akun is a plain member set
// after construction, so showEvent fills those in. db may be null; creating a user then ends in an
// error message, while the other two actions never use it.
Tf_daftar_akun::Tf_daftar_akun(QWidget *parent, Db *db, const QString &relay_address, const QString &own_server)
    : QDialog(parent), db_(db), relay_address_(relay_address), own_server_(own_server) {
    setObjectName("f_daftar_akun");
    setWindowTitle("Register New P2P User");
    // Closing also deletes the dialog, so akun_berhasil has to be read before that deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    // tampilkanpesan colours the strip through its palette's Window role, which is painted only
    // when the widget fills its own background.
    Panel1->setAutoFillBackground(true);
    // Hidden explicitly, as otherwise it would appear together with the dialog. Each later show()
    // also gives the key guard a new time to judge keys by.
    Panel1->hide();
    auto *strip = new QHBoxLayout(Panel1);
    pesan = new QLabel(Panel1);
    pesan->setObjectName("pesan");
    pesan->setStyleSheet("color: white");
    pesan->setWordWrap(true);
    strip->addWidget(pesan, 1);
    panelbungkus = new QFrame(Panel1);
    panelbungkus->setObjectName("panelbungkus");
    panelbungkus->setStyleSheet("background: white");
    auto *buttons = new QHBoxLayout(panelbungkus);
    Button3 = new QPushButton("OK", panelbungkus);
    Button3->setObjectName("Button3");
    Button4 = new QPushButton("CANCEL", panelbungkus);
    Button4->setObjectName("Button4");
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    strip->addWidget(panelbungkus);
    outer->addWidget(Panel1);
    // The strip asks with OK and CANCEL: a box, answered only by keys struck after it
    // showed (an Enter typed ahead while Create Server waited would move the server).
    tandai_kotak(Panel1);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Label2 = new QLabel("Password", this);
    Label2->setObjectName("Label2");
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setEchoMode(QLineEdit::Password);
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Edit1),
                       static_cast<QWidget *>(Label2), static_cast<QWidget *>(Edit2)})
        outer->addWidget(w);
    auto *row = new QHBoxLayout;
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    row->addWidget(Button1);
    row->addWidget(Button2);
    outer->addLayout(row);

    Timer1 = new QTimer(this);
    // The timer repeats by nature; Timer1Timer stops it first thing, so one start gives one tick,
    // a second later.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Tf_daftar_akun::Timer1Timer);
    connect(Button1, &QPushButton::clicked, this, &Tf_daftar_akun::Button1Click);
    // Enter in the password acts as the action's button, while it is offered.
    login_dengan_enter(Edit1, Edit2, [this] {
        if (Button1->isVisible() && Button1->isEnabled()) Button1->click();
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        akun_berhasil = false;
        close();
    });
    connect(Button3, &QPushButton::clicked, this, &Tf_daftar_akun::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tf_daftar_akun::Button4Click);
}

// Sets the texts at every showing from mode_akun as it is then. An empty or unknown mode counts as
// login and join, the same fallback Button1Click uses.
void Tf_daftar_akun::showEvent(QShowEvent *e) {
    set_standard_cursors(this);
    if (mode_akun == QLatin1String("CREATE_SERVER")) {
        Label1->setText("Server Name");
        Button1->setText("Create Server");
        setWindowTitle("Create new server");
    } else if (mode_akun == QLatin1String("CREATE_USER")) {
        Label1->setText("New Username");
        Button1->setText("Create User");
        setWindowTitle("Create new user");
    } else {
        Label1->setText("Username");
        Button1->setText("Login");
        setWindowTitle("Login & Join to server");
    }
    QDialog::showEvent(e);
}

// kind 1 picks the error colour, any other value the ordinary one. confirm 0 lets the message
// vanish after a second; otherwise it stays until OK, and question 1 adds CANCEL. So (text, 1, 1,
// 0) is an error to acknowledge and (text, 0, 1, 1) a question.
void Tf_daftar_akun::tampilkanpesan(const QString &text, int kind, int confirm, int question) {
    pesan->setAlignment(confirm == 0 && question == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    panelbungkus->setVisible(confirm != 0 || question != 0);
    pesan->setText(text);
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, bgr_color(kind == 1 ? 0x0000FF : 0xFF0000));
    Panel1->setPalette(p);
    Panel1->show();
    if (confirm == 0) {
        // Starting a running timer begins its second anew, so a message that follows another
        // closely is still shown for its full time.
        Timer1->start();
        Button3->hide();
        Button4->hide();
    } else {
        // A tick left over from an earlier passing message would hide the strip before the person
        // has answered it.
        Timer1->stop();
        Button3->show();
        // With the action button hidden, Enter in the password does nothing while the strip waits.
        // Button3Click and Button4Click bring both buttons back, except when the dialog closes.
        Button1->hide();
        Button2->hide();
    }
    Button4->setVisible(question == 1);
}

// Ends a passing message and does what its text calls for. A created user matches none of the
// cases, so the dialog stays open for the next one.
void Tf_daftar_akun::Timer1Timer() {
    Timer1->stop();
    Panel1->hide();
    const QString text = pesan->text();
    // These literals must stay equal to the ones Button1Click shows; a change on one side alone
    // leaves the dialog open after a success.
    if (text == QLatin1String("Sukses Login") || text == QLatin1String("Sukses membuat server baru")) close();
    if (text == kPutus) {
        Button1->setEnabled(true);
        Button2->setEnabled(true);
    }
}

// OK has two meanings. On the move question it posts nothing more: it reports success to the
// opener and closes. On an error message it only puts the action buttons back for another try.
void Tf_daftar_akun::Button3Click() {
    Button3->hide();
    Panel1->hide();
    if (tanya_pindah_server_) {
        akun_berhasil = true;
        tanya_pindah_server_ = false;
        close();
        return;
    }
    Button1->show();
    Button2->show();
}

void Tf_daftar_akun::Button4Click() {
    // Were the flag left up, OK on a later error message would count as consent to the move.
    tanya_pindah_server_ = false;
    akun_berhasil = false;
    Button1->show();
    Button2->show();
    Panel1->hide();
}

// "TOKO-1" passes, "TOKO 1" stops at the space. An empty name passes too, since the loop has
// nothing to look at; Button1Click tests for that itself afterwards.
bool Tf_daftar_akun::is_valid_server_name(const QString &name) {
    for (const QChar c : name) {
        // Plain ranges rather than QChar::isLetter, which would also let accented letters and
        // other scripts through.
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) {
            error_box(this, QString("Format servername tidak valid") + "\r" +
                                "Hanya diperbolehkan menggunakan angka dan huruf, tanpa ada SPASI atau karakter lain");
            return false;
        }
    }
    return true;
}

// Posts the form and waits in a local event loop, so it reads like a blocking call while the
// window goes on painting and taking clicks. A failed transfer, a file that can't be written or
// read and an empty body all come back as empty text.
QString Tf_daftar_akun::post_form(const QString &url, const QByteArray &form) {
    QNetworkAccessManager net;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // Ends the wait on a server that takes the connection and then stays silent; without it the
    // loop below might never quit.
    request.setTransferTimeout(kPostLimitMs);
    QNetworkReply *reply = net.post(request, form);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If the reply had already finished, its signal would be past and the loop would have nothing
    // left to end it.
    if (!reply->isFinished()) loop.exec();
    const bool ok = reply->error() == QNetworkReply::NoError;
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    if (!ok) return {};
    // The reply is kept as the relay's pages left it, beside the other settings.
    QFile f(QDir::current().filePath("response.txt"));
    // A short write, as on a full disk, counts as a failure, so half an answer is never compared
    // with the known sentences.
    if (!f.open(QIODevice::WriteOnly) || f.write(body) != body.size()) return {};
    f.close();
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Checks the input, posts it and sorts the reply by mode. The steps before the post return with
// the button still enabled; after it, each outcome goes through tampilkanpesan.
void Tf_daftar_akun::Button1Click() {
    const QString typed_name = Edit1->text();
    result_base_url = QString(url_web_p2p).replace("__NAMA_USER_P2P__", typed_name.toUpper());
    const QString response = QDir::current().filePath("response.txt");
    if (QFile::exists(response)) QFile::remove(response);
    // Looking again is how a failed removal is noticed: an answer left by an earlier request stops
    // this one before anything is posted.
    if (QFile::exists(response)) {
        error_box(this, QStringLiteral("Gagal Hapus chace, silahkan coba kembali"));
        return;
    }
    if (!is_valid_server_name(typed_name)) return;
    if (typed_name.isEmpty() || Edit2->text().isEmpty()) {
        error_box(this, QStringLiteral("Isikan dulu nama server beserta password, setelah itu baru Klik Register"));
        return;
    }
    // Events keep flowing inside post_form, and a second click or Enter would post the form again.
    // After an empty reply the button stays disabled until Timer1Timer has taken the message away.
    Button1->setEnabled(false);
    const QByteArray name = QUrl::toPercentEncoding(typed_name.toUpper());
    // Encoding keeps a character such as & from ending the field: "a&b" travels as A%26B. The
    // relay gets the password in capitals, whereas create_local_p2p_user below gets it as typed.
    const QByteArray pass = QUrl::toPercentEncoding(Edit2->text().toUpper());
    const QString base = "http://" + relay_address_ + ":" + relay_web_port();
    QString url;
    QByteArray form;
    if (mode_akun == QLatin1String("CREATE_SERVER")) {
        write_log(0, 0, "Create server " + typed_name);
        url = base + "/createserver_user.php";
        form = "servername=" + name + "&tipe=" + QUrl::toPercentEncoding(mode_akun) + "&pass=" + pass;
    } else if (mode_akun == QLatin1String("CREATE_USER")) {
        write_log(0, 0, "Create User " + typed_name);
        url = base + "/createserver_user.php";
        form = "servername=" + name + "&servername_asli=" + QUrl::toPercentEncoding(own_server_.toUpper()) +
               "&tipe=" + QUrl::toPercentEncoding(mode_akun) + "&pass=" + pass;
    } else {
        write_log(0, 0, "Login User " + typed_name);
        url = base + "/cekuser.php";
        form = "username=" + name + "&pass=" + pass;
    }
    const QString reply = post_form(url, form);
    if (reply.isEmpty()) {
        tampilkanpesan(kPutus, 1, 0, 0);
        return;
    }
    Button1->setEnabled(true);
    const QString answer = reply.trimmed().toUpper();
    // answer is trimmed and in capitals for comparing; the text shown keeps the relay's own
    // spelling, with each backslash followed by n turned into a real line break.
    const QString shown_error = "Error : " + QString(reply).replace(QLatin1String("\\n"), QLatin1String("\n"));
    if (mode_akun == QLatin1String("CREATE_SERVER")) {
        if (answer == QLatin1String("CREATE SERVER SUCCESS")) {
            akun_berhasil = true;
            tampilkanpesan("Sukses membuat server baru", 0, 0, 0);
        } else if (answer == QLatin1String("SERVER SUDAH ADA, GUNAKAN INI??")) {
            // Set before the strip appears, because Button3Click reads it to tell this question
            // from an error message.
            tanya_pindah_server_ = true;
            tampilkanpesan("Server ini sudah ada, apakah ingin dipindahkan ke komputer ini??", 0, 1, 1);
        } else {
            tampilkanpesan(shown_error, 1, 1, 0);
        }
    } else if (mode_akun == QLatin1String("CREATE_USER")) {
        if (answer == QLatin1String("CREATE USER SUCCESS")) {
            bool existed = false;
            const QString user = typed_name.toUpper();
            // The relay has the user now: a connection the database server dropped
            // meanwhile must not leave it without its program login.
            const QString error =
                !db_ ? QStringLiteral("Tidak ada koneksi database")
                     : run_once_more_when_dropped(
                           db_,
                           [&] {
                               // The failure leaves the lambda as an exception, since its return
                               // value and e are not seen outside; the text ends up in error.
                               QString e;
                               if (!create_local_p2p_user(*db_, user, Edit2->text(), &existed, &e))
                                   throw std::runtime_error(e.toStdString());
                           },
                           [this] {
                               if (reconnect_database) reconnect_database(*db_);
                           },
                           [](const QString &text) { write_log(2, 0, text); });
            if (!error.isEmpty()) {
                akun_berhasil = false;
                tampilkanpesan("Error : " + error, 1, 1, 0);
                return;
            }
            // A program user of that code keeps its own password and level.
            if (existed) write_log(1, 0, "User program " + user + " sudah ada, tidak diubah");
            akun_berhasil = true;
            tampilkanpesan("Sukses membuat user baru", 0, 0, 0);
            // Cleared only now, as the password field was still read for the program login above.
            Edit1->clear();
            Edit2->clear();
            Button2->setText("Keluar");
        } else {
            akun_berhasil = false;
            tampilkanpesan(shown_error, 1, 1, 0);
        }
    } else {
        akun_berhasil = false;
        if (answer == QLatin1String("VALID")) {
            akun_berhasil = true;
            tampilkanpesan("Sukses Login", 0, 0, 0);
            // The button was enabled again after the reply; it goes off once more so that no
            // second login starts in the second before Timer1Timer closes the dialog.
            Button1->setEnabled(false);
        } else if (answer == QLatin1String("PASSWORD SALAH")) {
            tampilkanpesan("Username terdaftar, tetapi password salah", 1, 1, 0);
        } else {
            tampilkanpesan("Username tidak terdaftar ", 1, 1, 0);
        }
    }
}
