/*
 * Wires the header buttons of a page, found by name plus page id; a button the page lacks is
 * skipped. The close action is one lambda shared by the button and the grid's Escape filter.
 */
#include "windows/u_halaman.h"

#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "app/page_images.h"
#include "app/u_utama.h"
#include "windows/u_tutup_halaman.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

// Escape released in the grid acts as the page's Keluar button.
class EscapeMenutup : public QObject {
public:
    // The grid becomes the parent, so Qt deletes this filter together with it.
    EscapeMenutup(QObject *grid, std::function<void()> tutup) : QObject(grid), tutup_(std::move(tutup)) {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) tutup_();
        // False lets the event go on to the grid, so its own key handling still runs.
        return false;
    }

private:
    std::function<void()> tutup_;
};

}  // namespace

void pasang_tombol_halaman(Tf_utama &w, QWidget *page, const QString &id) {
    auto *keluar = page->findChild<FlatButton *>("bkeluar_" + id);
    if (keluar) {
        auto tutup = [&w, keluar] { TPageCloser::of(w).btncloseOnClick(keluar); };
        QObject::connect(keluar, &FlatButton::clicked, page, tutup);
        if (auto *grid = page->findChild<PageGrid *>("dbgrid_" + id)) new EscapeMenutup(grid, tutup);
    }
    if (auto *setting = page->findChild<ImageButton *>("btnsetting_" + id))
        QObject::connect(setting, &ImageButton::clicked, page, [&w, setting] { w.btnsettingOnClick(setting); });
}
