/*
 * Shows a report while its later pages are still being laid out. The constructor lays out one page
 * and starts a zero-interval timer whose slices add more until the report is complete or the user
 * stops it. Two 0-based numbers steer it: halaman_ is the page on screen, diminta_ the page asked
 * for, and they differ while a requested page is not ready. Buttons and keys go through
 * ke_halaman, and perbarui then refreshes the bar and repaints the sheet.
 */
#include "windows/u_pratinjau.h"

#include "data/table_report.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>

namespace {
// Laying out goes on in slices this long, so that keys and clicks are answered between them.
constexpr int kIrisanMs = 15;
}

// The current page on grey, as large as the window lets it stand whole.
class Tf_pratinjau::Kertas : public QWidget {
public:
    explicit Kertas(Tf_pratinjau *owner) : QWidget(owner), owner_(owner) {
        setObjectName("kertas_pratinjau");
        setMinimumSize(300, 300);
    }
    int dilukis = -1;  // the page painted last

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const ReportPages &pages = *owner_->pages_;
        const int page = owner_->halaman_;
        if (page >= pages.pages_ready()) return;
        const QSizeF inch = pages.paper(1);
        // The tighter side sets the scale, with 20 pixels kept free: an 8 x 10 inch sheet in an
        // 820 x 520 widget gives min(100, 50) = 50 dpi, so 400 x 500 pixels.
        const qreal dpi = std::min((width() - 20) / inch.width(), (height() - 20) / inch.height());
        if (dpi <= 0) return;
        const QSizeF paper = inch * dpi;
        p.translate((width() - paper.width()) / 2, (height() - paper.height()) / 2);
        p.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);
        p.setRenderHint(QPainter::TextAntialiasing);
        pages.paint(p, page, dpi);
        // Each slice repaints the sheet, so the signal goes out only when the page number changes;
        // starting at -1 lets page 0 be announced too.
        if (dilukis != page) {
            dilukis = page;
            emit owner_->halaman_tampil(page);
        }
    }

private:
    Tf_pratinjau *owner_;
};

Tf_pratinjau::Tf_pratinjau(const TableReport &report, QWidget *parent, std::function<void()> cetak)
    : QDialog(parent) {
    setObjectName("f_pratinjau");
    setWindowTitle("Preview " + report.title);
    // printer_ is declared before pages_ in the class, so the pages made for it are destroyed
    // first.
    pages_ = report.pages(&printer_);

    auto tombol = [this](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *awal = tombol("bawal", "|<"), *sebelum = tombol("bsebelum", "<"),
                *berikut = tombol("bberikut", ">"), *akhir = tombol("bakhir", ">|");
    QPushButton *print = tombol("bcetak", "Print"), *tutup = tombol("btutup", "Tutup");
    batal_ = tombol("bbatal", "Batal");
    keterangan_ = new QLabel(this);
    keterangan_->setObjectName("lhalaman");
    progres_ = new QProgressBar(this);
    progres_->setObjectName("progres_susun");
    // A 0 to 0 range would turn QProgressBar into a busy indicator, so an empty report gets a
    // maximum of 1.
    progres_->setRange(0, std::max(1, pages_->row_count()));
    progres_->setMaximumWidth(220);
    // Wide enough for its longest text, so that the bar never cuts it.
    keterangan_->setMinimumWidth(
        keterangan_->fontMetrics().horizontalAdvance("Halaman 00000 / 00000 (menyusun, menuju halaman 00000...)"));
    kertas_ = new Kertas(this);

    auto *bar = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(awal), static_cast<QWidget *>(sebelum),
                       static_cast<QWidget *>(keterangan_), static_cast<QWidget *>(berikut),
                       static_cast<QWidget *>(akhir)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(progres_);
    bar->addWidget(batal_);
    bar->addWidget(print);
    bar->addWidget(tutup);
    auto *all = new QVBoxLayout(this);
    all->addLayout(bar);
    all->addWidget(kertas_, 1);

    connect(awal, &QPushButton::clicked, this, [this] { ke_halaman(0); });
    connect(sebelum, &QPushButton::clicked, this, [this] { ke_halaman(halaman_ - 1); });
    connect(berikut, &QPushButton::clicked, this, [this] { ke_halaman(halaman_ + 1); });
    connect(akhir, &QPushButton::clicked, this, [this] { ke_halaman(INT_MAX); });
    connect(batal_, &QPushButton::clicked, this, &Tf_pratinjau::batal);
    connect(tutup, &QPushButton::clicked, this, &QDialog::reject);
    if (cetak)
        connect(print, &QPushButton::clicked, this, std::move(cetak));
    else
        print->hide();

    // The first page is laid out before the window shows; the rest in slices.
    pages_->lay_out(1);
    penyusun_ = new QTimer(this);
    penyusun_->setInterval(0);
    connect(penyusun_, &QTimer::timeout, this, &Tf_pratinjau::susun_lagi);
    // A report completed by the first call never starts the timer or emits susun_selesai, so a
    // listener has to ask sedang_menyusun first.
    if (sedang_menyusun()) penyusun_->start();
    perbarui();
    resize(900, 700);
}

// Defined here because the header only forward-declares ReportPages, and unique_ptr needs the full
// type to delete it.
Tf_pratinjau::~Tf_pratinjau() = default;

bool Tf_pratinjau::sedang_menyusun() const { return !pages_->complete() && !dibatalkan_; }

void Tf_pratinjau::susun_lagi() {
    pages_->lay_out(INT_MAX, kIrisanMs);
    if (!sedang_menyusun()) {
        penyusun_->stop();
        // The total is known now, so a request beyond it falls to the last page: INT_MAX from End
        // becomes 11 when 12 pages are ready.
        diminta_ = std::min(diminta_, pages_->pages_ready() - 1);
        emit susun_selesai();
    }
    if (diminta_ != halaman_ && diminta_ < pages_->pages_ready()) halaman_ = diminta_;
    perbarui();
}

void Tf_pratinjau::batal() {
    if (!sedang_menyusun()) return;
    // Set before perbarui, which reads it through sedang_menyusun; it is never cleared, so this
    // window does not resume laying out.
    dibatalkan_ = true;
    penyusun_->stop();
    // A page asked for that was not reached stays unshown: the last one laid out shows.
    if (diminta_ >= pages_->pages_ready()) diminta_ = halaman_ = pages_->pages_ready() - 1;
    perbarui();
    emit susun_selesai();
}

void Tf_pratinjau::ke_halaman(int page) {
    // The page count is unknown while laying out goes on, so a far request is kept in diminta_
    // until susun_lagi reaches it.
    const int last = sedang_menyusun() ? INT_MAX : pages_->pages_ready() - 1;
    diminta_ = std::clamp(page, 0, last);
    if (diminta_ < pages_->pages_ready()) halaman_ = diminta_;
    perbarui();
}

void Tf_pratinjau::perbarui() {
    const int ready = pages_->pages_ready();
    QString text = QString("Halaman %1 / %2").arg(halaman_ + 1).arg(ready);
    if (sedang_menyusun()) {
        // Adding 1 to INT_MAX would overflow, so a jump to the end shows the count so far.
        text += diminta_ != halaman_ ? QString(" (menyusun, menuju halaman %1...)").arg(diminta_ == INT_MAX ? ready : diminta_ + 1)
                                     : QString(" (menyusun...)");
    } else if (dibatalkan_) {
        text += " (dibatalkan)";
    }
    keterangan_->setText(text);
    progres_->setValue(pages_->rows_laid_out());
    progres_->setVisible(sedang_menyusun());
    batal_->setVisible(sedang_menyusun());
    kertas_->update();
}

void Tf_pratinjau::keyPressEvent(QKeyEvent *e) {
    switch (e->key()) {
    case Qt::Key_PageDown:
    // Steps count from the page on screen: with index 2 showing and 40 awaited, this asks for 3
    // and drops the 40.
    case Qt::Key_Right: ke_halaman(halaman_ + 1); return;
    case Qt::Key_PageUp:
    case Qt::Key_Left: ke_halaman(halaman_ - 1); return;
    case Qt::Key_Home: ke_halaman(0); return;
    case Qt::Key_End: ke_halaman(INT_MAX); return;
    default: QDialog::keyPressEvent(e);
    }
}
