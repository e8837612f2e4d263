// The preview of a report: the first page shows at once and the others are laid out
// in the background while the person reads or pages, with their progress and a
// button that stops it; a page asked for before it is laid out shows once it is.
// Pages are painted from the report's table when shown, so the preview holds no
// page as a picture and closing it frees what it took.
#pragma once

#include <QDialog>
#include <QPrinter>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class ReportPages;
class TableReport;

class Tf_pratinjau : public QDialog {
    Q_OBJECT
public:
    // cetak: what the print button does.
    Tf_pratinjau(const TableReport &report, QWidget *parent, std::function<void()> cetak = {});
    ~Tf_pratinjau() override;

    int halaman() const { return halaman_; }
    const ReportPages &lembar() const { return *pages_; }
    bool sedang_menyusun() const;
    bool dibatalkan() const { return dibatalkan_; }
    // Shows a page (0-based), or waits for it while it is being laid out.
    void ke_halaman(int page);

signals:
    // A page was painted on the screen.
    void halaman_tampil(int page);
    // Every page is laid out, or laying out was stopped.
    void susun_selesai();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    class Kertas;
    void susun_lagi();
    void batal();
    void perbarui();

    QPrinter printer_{QPrinter::HighResolution};
    std::unique_ptr<ReportPages> pages_;
    Kertas *kertas_ = nullptr;
    QLabel *keterangan_ = nullptr;
    QProgressBar *progres_ = nullptr;
    QPushButton *batal_ = nullptr;
    QTimer *penyusun_ = nullptr;
    int halaman_ = 0;
    int diminta_ = 0;
    bool dibatalkan_ = false;
};
