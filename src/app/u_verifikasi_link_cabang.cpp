/*
 * Shows a modal dialog that asks the relay for a branch link code and displays it. The request and
 * its answer travel through the main window: the click handler queues a command line there, then
 * polls the window's caption until the reply marker appears or the time limit passes. A nested
 * event loop keeps the screen responsive meanwhile. The opener refuses to show the dialog unless
 * the link lamp reads Connected.
 */
#include "app/u_verifikasi_link_cabang.h"

#include "app/click_panel.h"
#include "app/u_utama.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kReply = QStringLiteral("MINTA_KODE_SAMBUNG_CABANG_REPLAY#");
}

Tf_verifikasi_link_cabang::Tf_verifikasi_link_cabang(Tf_utama *main_window) : QDialog(main_window), w_(main_window) {
    setObjectName("f_verifikasi_link_cabang");
    setWindowTitle("Verifikasi Link Cabang");
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // exec() deletes a dialog carrying this attribute as it returns, so the opener allocates a new
    // one each time and never deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet("Tf_verifikasi_link_cabang { border: 4px solid red; background: white; }");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    auto *title = new QLabel("KODE OTORISASI CABANG", this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto *hint = new QLabel("Gunakan kode ini untuk verifikasi sambungan dari pusat ke komputer ini (sebagai cabang)", this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    Edit1->setAlignment(Qt::AlignCenter);
    QFont large = Edit1->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() * 2 + 4);
    Edit1->setFont(large);
    Edit1->setStyleSheet("color: blue");
    layout->addWidget(Edit1);
    auto *note = new QLabel(
        "kode yang di gengerate hanya aktiv selama 1 menit, lebih dari 1 menit lakukan generate ulang", this);
    note->setWordWrap(true);
    layout->addWidget(note);
    label_status = new QLabel(this);
    label_status->setObjectName("label_status");
    label_status->setStyleSheet("color: red");
    layout->addWidget(label_status);
    auto *buttons = new QHBoxLayout;
    Button1 = new QPushButton("Generate Code", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Keluar", this);
    Button2->setObjectName("Button2");
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &Tf_verifikasi_link_cabang::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    resize(420, 260);
}

void Tf_verifikasi_link_cabang::Button1Click() {
    // The nested loop below still delivers clicks; a second one would start another wait inside
    // this one.
    Button1->setEnabled(false);
    label_status->clear();
    w_->lbPendingCommands.append("MINTA_KODE_SAMBUNG_CABANG#sekarang");
    // Empties the caption so that a reply left from an earlier request cannot end the wait at
    // once.
    w_->set_caption(QString());
    // The relay's answer reaches the status caption; the screen stays alive meanwhile.
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    QPointer<Tf_verifikasi_link_cabang> self(this);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        // self is tested first because w_ is a member of the dialog and cannot be read once the
        // dialog is destroyed.
        if (!self || w_->caption().contains(kReply) || waited.elapsed() >= batas_tunggu_ms) loop.quit();
    });
    poll.start(20);
    loop.exec();
    if (!self) return;
    Button1->setEnabled(true);
    const QString caption = w_->caption();
    if (!caption.contains(kReply)) {
        label_status->setText("Tidak ada jawaban dari server, silahkan generate ulang");
        return;
    }
    // The marker's tail is 8 characters long: in "MINTA_KODE_SAMBUNG_CABANG_REPLAY#4821" it starts
    // at 25, so the code is taken from 33, giving "4821".
    Edit1->setText(caption.mid(caption.indexOf(QLatin1String("_REPLAY#")) + 8).trimmed());
    Edit1->setFocus();
}

void Buatkodeotorisasicabang1Click(Tf_utama *w) {
    // pkoneksi stays null until the connection page is built, which counts as not connected.
    if (!w->pkoneksi || w->pkoneksi->text() != QLatin1String("Connected")) return;
    auto *f = new Tf_verifikasi_link_cabang(w);
    f->exec();
}
