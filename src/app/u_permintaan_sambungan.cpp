/*
 * Shows an incoming connection request as a strip with an approve and a reject button, and sends
 * the answer back over the link. show_join_request_panel stores the request in a global and binds
 * each button to one of the two public functions. Both end in answer, which sends its word for the
 * request stored at that moment and then shrinks the strip until it is freed.
 */
#include "app/u_permintaan_sambungan.h"

#include "app/align_layout.h"
#include "app/flat_panel.h"
#include "app/panel_win10.h"
#include "app/u_utama.h"
#include "link/link_thread.h"

#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

ConnectionRequest permintaan_sambungan;

namespace {

constexpr int kHeight = 50;

// Keeps its two buttons at the right end while the window is resized.
class NoticePanel : public FlatPanel {
public:
    using FlatPanel::FlatPanel;
    FlatButton *setujui = nullptr, *tolak = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override {
        FlatPanel::resizeEvent(e);
        // At the full height of 50 the 40 high buttons sit at (50 - 40) / 2 = 5; on a strip 600
        // wide they start at 495 and 390. The pointers are null until both buttons are made.
        const int top = (height() - (kHeight - 10)) / 2;
        if (setujui) setujui->move(width() - 105, top);
        if (tolak) tolak->move(width() - 210, top);
    }
};

void answer(Tf_utama *w, ClickPanel *notice, const QString &word) {
    if (auto *link = qobject_cast<TIndyInaThread *>(w->link_thread.data()))
        link->send_line(connection_reply(permintaan_sambungan.requester, permintaan_sambungan.addressee, word));
    if (!notice) return;
    // The strip shrinks away, then is freed.
    auto *timer = new QTimer(notice);
    QPointer<ClickPanel> strip(notice);
    QObject::connect(timer, &QTimer::timeout, notice, [strip] {
        if (!strip) return;
        // Four ticks take the height from 50 to 10 and the fifth hides the strip. The timer is its
        // child, so both are freed together.
        if (strip->height() <= 10) {
            strip->hide();
            strip->deleteLater();
            return;
        }
        strip->setFixedHeight(strip->height() - 10);
    });
    timer->start(10);
}

}  // namespace

ClickPanel *show_join_request_panel(Tf_utama *w, const ConnectionRequest &request) {
    permintaan_sambungan = request;
    QWidget *parent = w->content_panel ? static_cast<QWidget *>(w->content_panel) : static_cast<QWidget *>(w);
    auto *panel = new NoticePanel(parent);
    panel->setObjectName("panel_notifikasi_minta_sammbungan");
    panel->setFixedHeight(kHeight);
    const QColor menu = menu_samping ? menu_samping->get_menu_colour() : QColor(0x2C, 0x2C, 0x2C);
    // The packed value has blue in the high byte and red in the low one: red 0x10, green 0x20,
    // blue 0x30 gives 0x302010.
    panel->set_colour(quint32(menu.blue()) << 16 | quint32(menu.green()) << 8 | quint32(menu.red()));
    panel->set_font_colour(0xFFFFFF);
    panel->set_bold(true);
    panel->set_text_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->setContentsMargins(10, 0, 0, 0);
    panel->set_caption(connection_request_caption(request));
    // The window may be gone before a click, so the handlers hold a guarded pointer and do nothing
    // once it is null.
    QPointer<Tf_utama> window(w);
    auto button = [&](const QString &caption, void (*on_click)(Tf_utama *, ClickPanel *)) {
        auto *b = new FlatButton(panel);
        b->setObjectName("tombol_" + caption.toLower());
        b->set_caption(caption);
        b->resize(100, kHeight - 10);
        QObject::connect(b, &FlatButton::clicked, panel, [window, b, on_click] {
            if (window) on_click(window, qobject_cast<ClickPanel *>(b->parentWidget()));
        });
        return b;
    };
    panel->setujui = button(QStringLiteral("Setujui"), &approve_connection_request);
    panel->tolak = button(QStringLiteral("Tolak"), &reject_connection_request);
    set_align(panel, Align::Top);
    panel->show();
    panel->raise();
    return panel;
}

void approve_connection_request(Tf_utama *w, ClickPanel *notice) { answer(w, notice, QStringLiteral("APPROVED")); }

void reject_connection_request(Tf_utama *w, ClickPanel *notice) { answer(w, notice, QStringLiteral("TOLAK")); }
