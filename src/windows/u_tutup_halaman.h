// Closing a data or report page: every page is hidden, a snapshot of the closing
// page falls away towards the lower right of the content panel, then the page is
// freed and the pages that are left come back.
#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QTimer;
class QWidget;
class Tf_utama;

class TPageCloser : public QObject {
    Q_OBJECT
public:
    // The closer of a main window, made on first use.
    static TPageCloser &of(Tf_utama &w);

    // The page's Keluar button (or an image inside it, or the page itself).
    void btncloseOnClick(QObject *sender);
    // One step of the fall; the page goes once the snapshot has dropped below it.
    void Timer2Timer();

    QTimer *Timer2 = nullptr;              // 1 ms while a page falls away
    QPointer<QWidget> panel_sementara;     // the page in hand
    QPointer<QLabel> snapshot;             // its picture while it falls
    int start_width = 0, start_height = 0;

private:
    explicit TPageCloser(Tf_utama &w);
    void finish();
    Tf_utama &w_;
};
