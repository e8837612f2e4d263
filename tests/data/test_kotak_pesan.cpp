// The program's message boxes as they are seen, each kind with a title and text of
// the program's own: the box is as wide as its title bar needs to show the title
// whole (a short text under a longer title once left "Q..."), its text and its
// buttons are whole, it stands over the middle of the window it belongs to, and a
// click on its first button answers it.
#include "data/kotak_pesan.h"
#include "support/offscreen_screens.h"
#include "support/pointer_click.h"
#include "support/screen_check.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

struct Kotak {
    JenisKotak jenis;
    const char *judul;
    const char *teks;
    bool jawab;  // what its first button answers
};

}  // namespace

TEST(KotakPesan, EveryBoxShowsItsTitleTextAndButtonsWhole) {
    ASSERT_TRUE(screens_ready);
    QWidget utama;
    utama.setWindowTitle("Software minimarket P2P");
    // Away from the screen's middle, so a box placed there is told apart.
    utama.setGeometry(40, 30, 900, 560);
    utama.show();
    const Kotak kotak[] = {
        {JenisKotak::Polos, "QIB Retail-P2P", "data kosong", true},
        {JenisKotak::Tanya, "", "Hapus kategori : MINUMAN", true},
        {JenisKotak::Tanya, "QIB Retail-P2P", "Cetak Nota ??", true},
        {JenisKotak::Tanya, "Confirmation", "Hapus data pengeluaran??", true},
        {JenisKotak::Info, "Software minimarket P2P", "Data telah disimpan", true},
        {JenisKotak::Salah, "Error", "Maaf, kode level sudah ada\nSilahkan ganti dengan kode lain", true},
        {JenisKotak::Peringatan, "Pembayaran", "Kode leasing belum diisi", true},
        {JenisKotak::TanyaPeringatan, "Pembayaran",
         "Uang tidak cukup!!!\rLanjutkan Transaksi, DP dulu SISA dimasukkan ke Piutang??", true},
    };
    for (const Kotak &k : kotak) {
        const QString nama = QString("%1 / %2").arg(k.judul, k.teks);
        QStringList salah;
        bool dilihat = false;
        const bool jawab = kotak_pesan(&utama, k.jenis, k.judul, k.teks, [&](QDialog *d) {
            QTimer::singleShot(0, d, [&, d] {
                ASSERT_TRUE(QTest::qWaitForWindowExposed(d, 10000));
                QTest::qWait(50);
                dilihat = true;
                if (d->width() < lebar_judul_kotak(d, k.judul))
                    salah << QString("lebar %1, judul perlu %2").arg(d->width()).arg(lebar_judul_kotak(d, k.judul));
                salah << screen_check::faults(d);
                const QPoint geser = d->geometry().center() - utama.geometry().center();
                if (geser.manhattanLength() > 2)
                    salah << QString("tengahnya %1,%2 dari tengah jendela").arg(geser.x()).arg(geser.y());
                auto *box = qobject_cast<QMessageBox *>(d);
                ASSERT_NE(box, nullptr);
                QAbstractButton *pertama =
                    box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok);
                ASSERT_NE(pertama, nullptr);
                click_as_seen(pertama, pertama->rect().center());
            });
        });
        EXPECT_TRUE(dilihat) << nama.toStdString();
        EXPECT_EQ(jawab, k.jawab) << nama.toStdString();
        EXPECT_TRUE(salah.isEmpty()) << nama.toStdString() << ": " << salah.join("; ").toStdString();
    }
}
