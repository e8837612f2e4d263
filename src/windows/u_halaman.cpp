#include "windows/u_halaman.h"

#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "app/page_images.h"
#include "app/panel_win10.h"
#include "app/u_utama.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

// Frees the page and shows the pages left behind it, the group of the side menu
// staying highlighted without a sub-item.
void tutup_halaman(Tf_utama &w, QWidget *page) {
    if (!page) return;
    page->hide();
    page->deleteLater();
    if (menu_samping) menu_samping->select_menu_item(-2, -1);
    if (!w.content_panel) return;
    for (QObject *o : w.content_panel->children())
        if (auto *other = qobject_cast<QWidget *>(o); other && other != page && !other->objectName().isEmpty())
            other->show();
}

// Escape released in the grid closes the page as Keluar does.
class EscapeMenutup : public QObject {
public:
    EscapeMenutup(QObject *grid, std::function<void()> tutup) : QObject(grid), tutup_(std::move(tutup)) {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) tutup_();
        return false;
    }

private:
    std::function<void()> tutup_;
};

}  // namespace

void pasang_tombol_halaman(Tf_utama &w, QWidget *page, const QString &id) {
    QPointer<QWidget> guard(page);
    auto tutup = [&w, guard] { tutup_halaman(w, guard); };
    if (auto *keluar = page->findChild<FlatButton *>("bkeluar_" + id))
        QObject::connect(keluar, &FlatButton::clicked, page, tutup);
    if (auto *setting = page->findChild<ImageButton *>("btnsetting_" + id))
        QObject::connect(setting, &ImageButton::clicked, page, [&w, setting] { w.btnsettingOnClick(setting); });
    if (auto *grid = page->findChild<PageGrid *>("dbgrid_" + id)) new EscapeMenutup(grid, tutup);
}
