#include "data/kotak_pesan.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>

namespace {

// A box placed by its own hand: Qt centres a dialog but leaves the window manager free
// to place it, and one put the tender's question at the screen's top left. Placed here,
// once the box has its size, the position is the program's own and is kept.
class KotakTengah : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *e) override {
        QMessageBox::showEvent(e);
        QWidget *atas = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
        if (atas && atas != this) tengahkan_di_atas(this, atas);
    }
};

}  // namespace

void tengahkan_di_atas(QWidget *w, const QWidget *atas) {
    QRect r(QPoint(0, 0), w->size());
    r.moveCenter(atas->geometry().center());
    if (QScreen *layar = atas->screen()) {
        const QRect muat = layar->availableGeometry();
        r.moveRight(std::min(r.right(), muat.right()));
        r.moveBottom(std::min(r.bottom(), muat.bottom()));
        r.moveLeft(std::max(r.left(), muat.left()));
        r.moveTop(std::max(r.top(), muat.top()));
    }
    w->move(r.topLeft());
}

int lebar_judul_kotak(const QWidget *kotak, const QString &judul) {
    // An untitled box is shown under the program's name.
    const QString tampil = judul.isEmpty() ? QGuiApplication::applicationDisplayName() : judul;
    // Title bars write in bold and centre the title between the frame's icon and its
    // three buttons: room for three buttons on either side.
    QFont tebal = kotak->font();
    tebal.setBold(true);
    const int tombol = kotak->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, kotak);
    return QFontMetrics(tebal).horizontalAdvance(tampil) + 6 * tombol;
}

bool kotak_pesan(QWidget *induk, JenisKotak jenis, const QString &judul, const QString &teks,
                 const std::function<void(QDialog *)> &saat_tampil) {
    QMessageBox::Icon ikon = QMessageBox::Information;
    QMessageBox::StandardButtons tombol = QMessageBox::Ok;
    switch (jenis) {
    case JenisKotak::Polos: ikon = QMessageBox::NoIcon; break;
    case JenisKotak::Info: break;
    case JenisKotak::Peringatan: ikon = QMessageBox::Warning; break;
    case JenisKotak::Salah: ikon = QMessageBox::Critical; break;
    case JenisKotak::Tanya:
        ikon = QMessageBox::Question;
        tombol = QMessageBox::Yes | QMessageBox::No;
        break;
    case JenisKotak::TanyaPeringatan:
        ikon = QMessageBox::Warning;
        tombol = QMessageBox::Yes | QMessageBox::No;
        break;
    }
    KotakTengah box(ikon, judul, teks, tombol, induk);
    // The box sizes itself to its text; a short text under a longer title left the
    // title bar too narrow, and the title was cut to "Q...". A row as wide as the
    // title needs holds the box open (QMessageBox keeps its layout's width).
    if (auto *g = qobject_cast<QGridLayout *>(box.layout())) {
        const QMargins m = g->contentsMargins();
        g->addItem(new QSpacerItem(lebar_judul_kotak(&box, judul) - m.left() - m.right(), 0, QSizePolicy::Fixed,
                                   QSizePolicy::Fixed),
                   g->rowCount(), 0, 1, g->columnCount());
    }
    if (saat_tampil) saat_tampil(&box);
    const int jawab = box.exec();
    return jawab == QMessageBox::Yes || jawab == QMessageBox::Ok;
}
