#pragma once
#include "pindaian_layar.h"
#include "pos/tombol_penjualan.h"
#include "pos/u_bayar_leasing_1.h"
#include "pos/u_isi_keterangan.h"
#include "master/view_picker.h"
#include "pos/u_tambah_pinjaman.h"
#include "windows/data_window_catalogue.h"

#include <QKeySequence>

// Every window the side menu and its pages' Tambah open, each control there that takes
// keys focused in turn (each column of a grid's line): an item's EAN-13 scanned at 5 ms
// and at a loaded 44-62 ms leaves every control of the window as it was, opens and
// answers nothing, and stores nothing; at the till, where scans go, it goes on the
// sale. Built from the program's own menu and controls, so a window or control added
// later joins it. Some controls are then given a person's value at a quick hand's pace,
// 48-57 ms a key and Enter 40-50 ms after, and F8 stores it as typed. The menu's pages
// are swept in parts, each part a test program of its own, that run side by side.
namespace {

// A new product's EAN-13, a code the shop does not know yet.
const QString kEanBaru = "8991234567891";

// What a control holds as a person sees it.
QString isi_kontrol(QWidget *c) {
    if (auto *e = qobject_cast<QLineEdit *>(c)) return e->text();
    if (auto *b = qobject_cast<QComboBox *>(c)) return QString::number(b->currentIndex()) + "|" + b->currentText();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(c)) return s->text();
    if (auto *b = qobject_cast<QAbstractButton *>(c)) return b->isChecked() ? "on" : "off";
    if (auto *t = qobject_cast<QPlainTextEdit *>(c)) return t->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(c)) return t->toPlainText();
    if (auto *t = qobject_cast<QTabBar *>(c)) return QString::number(t->currentIndex());
    if (auto *v = qobject_cast<QAbstractItemView *>(c)) {
        QStringList isi{QString("%1,%2").arg(v->currentIndex().row()).arg(v->currentIndex().column())};
        if (const QAbstractItemModel *m = v->model())
            for (int r = 0; r < std::min(m->rowCount(), 60); ++r)
                for (int k = 0; k < m->columnCount(); ++k) isi << m->index(r, k).data().toString();
        return isi.join("|");
    }
    QStringList isi;
    for (auto *e : c->findChildren<QLineEdit *>()) isi << e->text();
    return isi.join("|");
}

// A part of a control that is no control of its own: a spin box's or a drop-down's
// line, a grid's cell editor, a scroll bar.
bool bagian_kontrol(QWidget *c, QWidget *akar) {
    for (QWidget *p = c->parentWidget(); p && p != akar; p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractItemView *>(p))
            return true;
    return false;
}

// The controls of a window (or of a page in it) that take keys, as they are now.
QList<QPointer<QWidget>> kontrol_kunci(QWidget *akar) {
    QList<QPointer<QWidget>> l;
    for (QWidget *c : akar->findChildren<QWidget *>()) {
        if (!c->isVisible() || !c->isEnabled() || c->focusPolicy() == Qt::NoFocus || c->focusProxy() ||
            c->window() != akar->window() || bagian_kontrol(c, akar) || qobject_cast<QScrollBar *>(c))
            continue;
        l << c;
    }
    return l;
}

QString nama_kontrol(QWidget *c) {
    return QString(c->metaObject()->className()) + " " + (c->objectName().isEmpty() ? "(no name)" : c->objectName());
}

}  // namespace

class SapuanPindaian : public PindaianLayar {
protected:
    // What every control of the window holds, but the till's line grid and item input,
    // which a scan there is for.
    QStringList keadaan(QWidget *akar) const {
        QStringList l;
        auto *kasir = qobject_cast<Tf_tambah_penjualan *>(akar->window());
        for (const QPointer<QWidget> &c : kontrol_kunci(akar)) {
            if (kasir && (c->objectName() == "s1" || c->objectName() == "Edit1")) continue;
            // The till's figures it reckons from the lines follow the scan's item: the
            // discount's percentage where its amount was typed, and the other way round.
            if (auto *e = qobject_cast<QLineEdit *>(c.data()); kasir && e && e->isReadOnly()) continue;
            if (kasir && c == (kasir->jual.pemicu_diskon_global == "2" ? kasir->epdiskon : kasir->ejumdiskon))
                continue;
            l << nama_kontrol(c) + " = " + isi_kontrol(c);
        }
        return l;
    }
    // The windows up, in no order of their own (the application keeps them unordered).
    static QStringList jendela() {
        QStringList l;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->isVisible()) l << nama_kontrol(t);
        l.sort();
        return l;
    }
    // A window's message panel up: a scan answered or opened something.
    static QString panel_terbuka(QWidget *jendela_) {
        for (TVDialog *d : jendela_->findChildren<TVDialog *>())
            if (d->shown()) return "a message panel is up";
        return {};
    }
    QStringList isi_db() {
        if (tabel_.isEmpty()) tabel_ = rows("show tables");
        return rows("checksum table `" + tabel_.join("`,`") + "`");
    }

    // The scans into c, a control of the window akar is in, each row checked as it ends.
    void pindai_ke(QWidget *akar, QWidget *c, const QString &tempat) {
        const QPointer<QWidget> kontrol(c);
        const std::string di = (tempat + ", " + nama_kontrol(c)).toStdString();
        for (const Pemindai &p : pemindai_) {
            if (!kontrol || !kontrol->isVisible()) return;
            SCOPED_TRACE(di + ", " + p.nama);
            keyboard_window(kontrol);
            kontrol->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!kontrol->hasFocus() && !kontrol->isAncestorOf(QApplication::focusWidget())) return;
            const QStringList sebelum = keadaan(akar), jendela_sebelum = jendela();
            const double kopi_sebelum = kasir_ ? qty_kopi(kasir_) : 0;
            messages.clear();
            dijawab_penjaga_.clear();
            p.pindai(kEan, kPersonGap);
            keys_settle();
            const QStringList sesudah = keadaan(akar);
            QStringList berubah;
            for (qsizetype i = 0; i < std::max(sebelum.size(), sesudah.size()); ++i)
                if (sebelum.value(i) != sesudah.value(i)) berubah << "was " + sebelum.value(i) + ", now " + sesudah.value(i);
            EXPECT_EQ(berubah, QStringList());
            EXPECT_EQ(jendela(), jendela_sebelum);
            EXPECT_EQ(messages, QStringList());
            EXPECT_EQ(panel_terbuka(akar->window()), "");
            EXPECT_EQ(dijawab_penjaga_, QStringList()) << "left up after the scan, closed by the sweep";
            // Each scan at the till is one more Kopi Bubuk on the sale.
            if (kasir_) EXPECT_TRUE(QTest::qWaitFor([&] { return qty_kopi(kasir_) == kopi_sebelum + 1; }, 60000))
                << qty_kopi(kasir_) << " after " << kopi_sebelum << ": " << barang(kasir_).join(", ").toStdString();
            ++pindaian;
        }
    }

    // How many Kopi Bubuk the till's sale holds.
    static double qty_kopi(Tf_tambah_penjualan *f) {
        double n = 0;
        for (int r = 1; r < f->s1->model()->rowCount(); ++r)
            if (f->s1->model()->index(r, k_nama).data().toString() == "Kopi Bubuk")
                n += strip_thousand_separators(f->s1->model()->index(r, k_qty).data().toString()).toDouble();
        return n;
    }

    // Every control of akar in turn; a grid on each column of its current line.
    void sapu(QWidget *akar, const QString &tempat) {
        if (qEnvironmentVariableIsSet("POS_SAPUAN_TRACE"))
            qInfo() << "sweep:" << tempat << kontrol_kunci(akar).size() << "controls";
        const QStringList db_sebelum = isi_db();
        for (const QPointer<QWidget> &c : kontrol_kunci(akar)) {
            if (!c || !c->isVisible() || !c->isEnabled()) continue;
            auto *grid = qobject_cast<QTableWidget *>(c.data());
            const int kolom = grid ? grid->columnCount() : 1;
            const int baris = grid ? std::max(grid->currentRow(), grid->rowCount() > 1 ? 1 : 0) : 0;
            for (int k = 0; k < kolom; ++k) {
                if (!c) break;
                if (grid) {
                    if (grid->isColumnHidden(k)) continue;
                    grid->setCurrentCell(baris, k);
                }
                // A field that takes codes as typed is where a scan goes: not this sweep's.
                if (pindaian_diketik_di(c)) continue;
                pindai_ke(akar, c, grid ? tempat + QString(" column %1").arg(k) : tempat);
            }
        }
        EXPECT_EQ(isi_db(), db_sebelum) << "stored by scans into " << tempat.toStdString();
    }

    // A box, a dialog or a message panel a scan left up would hold the sweep in its wait
    // for good: one still up a good while after it opened is closed unanswered (No) and
    // named, and the scan that left it fails.
    void SetUp() override {
        PindaianLayar::SetUp();
        penjaga_.setInterval(250);
        QObject::connect(&penjaga_, &QTimer::timeout, [this] {
            QStringList kini;
            QWidget *m = QApplication::activeModalWidget();
            if (m && m != jendela_sapu_ && m->isVisible()) kini << nama_kontrol(m);
            for (QWidget *t : QApplication::topLevelWidgets())
                for (TVDialog *d : t->findChildren<TVDialog *>())
                    if (d->shown()) kini << "message panel of " + nama_kontrol(t);
            if (kini.isEmpty() || kini != terlihat_) {
                terlihat_ = kini;
                terlihat_sejak_.start();
                return;
            }
            if (terlihat_sejak_.elapsed() < 10000) return;  // a busy machine answers its boxes late
            dijawab_penjaga_ << kini;
            terlihat_.clear();
            if (m && m != jendela_sapu_) {
                if (auto *d = qobject_cast<QDialog *>(m)) d->reject();
                else m->close();
                return;
            }
            for (QWidget *t : QApplication::topLevelWidgets())
                for (TVDialog *d : t->findChildren<TVDialog *>())
                    if (d->shown()) d->press_shown(false);
        });
        penjaga_.start();
    }

    // The menu's pages whose place among them is bagian, counted modulo bagian_semua.
    void sapu_menu(int bagian, int bagian_semua);
    // Their Edit windows, each opened on the page's first row by a double click on it,
    // and swept filled (sapu_jendela_terisi).
    void sapu_edit(int bagian, int bagian_semua);
    // Works the modal window buka opens once it is up, then closes it unsaved; false
    // when none opened.
    bool di_jendela(const std::function<void()> &buka, const std::function<void(QWidget *)> &kerja);

    // A code and the scanner it comes from; orang: at that pace and unknown, the run is
    // a person's by the reader's rule (13 digits at a quick hand's pace), so its keys
    // are the person's: they may stay in the control, but answer, open and store nothing.
    struct KodePindai {
        Pemindai pemindai;
        QString kode;
        bool orang = false;
    };
    // A known and an unknown EAN-13, each at 5 ms and at a loaded 44-62 ms a key.
    static QList<KodePindai> kode_kantor() {
        const Pemindai cepat = semua_pemindai()[0];
        const Pemindai lambat{kNyata[3].nama,
                              [](const QString &kode, unsigned long awal) { pindai_nyata(kNyata[3], kode, awal); }};
        return {{cepat, kEan}, {lambat, kEan}, {cepat, kEanBaru}, {lambat, kEanBaru, true}};
    }

    // A control a person clicks to type in.
    static bool ketik_di_klik(QWidget *c) {
        return qobject_cast<QLineEdit *>(c) || qobject_cast<QPlainTextEdit *>(c) || qobject_cast<QTextEdit *>(c) ||
               qobject_cast<QAbstractSpinBox *>(c);
    }
    // A value a person would type over what the control holds: a price where it holds
    // an amount; a small number (a rate, a count, a unit's content) typed again as it
    // stands, as another would be refused; else a name.
    // Empty where a person types nothing (a list's choice, a code the reader takes).
    static QString nilai_orang(QWidget *c) {
        auto *e = qobject_cast<QLineEdit *>(c);
        if (!e || e->isReadOnly() || qobject_cast<TVCombo *>(c) || pindaian_diketik_di(c) ||
            e->echoMode() != QLineEdit::Normal)
            return {};
        bool angka = false;
        const double n = strip_thousand_separators(e->text()).toDouble(&angka);
        if (!angka) return "Sapuan";
        return std::abs(n) <= 100 ? strip_thousand_separators(e->text()) : "12500";
    }

    // The person's value (nilai_orang, or isi when given) typed into c by a click and
    // keys: over the whole text of a field; a date's digits from its day on. What was
    // typed; empty when c takes none.
    static QString beri_nilai(QWidget *c, QString isi = {}) {
        if (auto *d = qobject_cast<QDateEdit *>(c)) {
            if (isi.isEmpty()) isi = d->date().addDays(-1).toString("ddMMyyyy");
            klik_hari(d);
            type_as_person(isi);
            keys_settle();
            return isi;
        }
        if (isi.isEmpty()) isi = nilai_orang(c);
        if (isi.isEmpty()) return {};
        click_to_focus(c, c->rect().center());
        press_as_person(Qt::Key_A, Qt::ControlModifier);
        type_as_person(isi);
        keys_settle();
        return isi;
    }

    // Each control of wilayah (a window, or a tab of it) first given a person's value,
    // then every code of kode_kantor() into it; every value the window akar shows and
    // every stored row is checked as each ends.
    void sapu_terisi(QWidget *akar, QWidget *wilayah, const QString &tempat) {
        const int awal = pindaian;
        QStringList nama;
        for (const QPointer<QWidget> &c : kontrol_kunci(wilayah)) {
            if (c) nama << nama_kontrol(c) + (pindaian_diketik_di(c) ? " (takes codes)" : "");
            if (c && c->isVisible() && c->isEnabled() && !qobject_cast<QTabBar *>(c.data())) sapu_satu(akar, c, tempat);
        }
        if (qEnvironmentVariableIsSet("POS_SAPUAN_TRACE"))
            qInfo() << "filled sweep:" << tempat << nama << pindaian - awal << "scans taken back";
    }

    // Every code of kode_kantor() into c; isi: what the person typed there before,
    // typed again over a person's run (the person puts the field right).
    void pindai_kode_ke(QWidget *akar, QWidget *c, const QString &tempat, const QString &isi,
                        const std::function<void()> &ketik_lagi) {
        const QPointer<QWidget> kontrol(c);
        const std::string di = (tempat + ", " + nama_kontrol(c)).toStdString();
        for (const KodePindai &p : kode_kantor()) {
            if (!kontrol || !kontrol->isVisible()) return;
            if (p.orang && tanpa_orang_) continue;
            if (!p.orang && p.kode == kEanBaru && tanpa_kode_baru_) continue;
            SCOPED_TRACE(di + ", " + p.pemindai.nama + ", " + p.kode.toStdString());
            keyboard_window(kontrol);
            if (!kontrol->hasFocus() && !kontrol->isAncestorOf(QApplication::focusWidget())) {
                // A field is clicked; a button, a box or a list is reached by Tab, as a
                // click would press or open it.
                if (ketik_di_klik(kontrol)) click_to_focus(kontrol, kontrol->rect().center());
                else kontrol->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
            }
            if (!kontrol->hasFocus() && !kontrol->isAncestorOf(QApplication::focusWidget())) {
                ADD_FAILURE() << "a click does not give it the keys";
                return;
            }
            const QStringList sebelum = keadaan(akar), jendela_sebelum = jendela();
            messages.clear();
            dijawab_penjaga_.clear();
            p.pemindai.pindai(p.kode, kPersonGap);
            keys_settle();
            if (p.orang) {
                // A person's digits and Enter may be refused with a message, answered; the
                // window stays, and nothing is stored.
                (void)QTest::qWaitFor([&] { return jendela() == jendela_sebelum; }, 60000);
                EXPECT_EQ(jendela(), jendela_sebelum) << "a person's run closed or left a window";
            } else {
                EXPECT_EQ(jendela(), jendela_sebelum);
                EXPECT_EQ(messages, QStringList());
                EXPECT_EQ(panel_terbuka(akar->window()), "");
                EXPECT_EQ(dijawab_penjaga_, QStringList()) << "left up after the scan, closed by the sweep";
            }
            if (p.orang) {
                // The person sees the digits and types the value back.
                if (!isi.isEmpty() && kontrol && kontrol->isVisible()) ketik_lagi();
                continue;
            }
            const QStringList sesudah = keadaan(akar);
            QStringList berubah;
            for (qsizetype i = 0; i < std::max(sebelum.size(), sesudah.size()); ++i)
                if (sebelum.value(i) != sesudah.value(i)) berubah << "was " + sebelum.value(i) + ", now " + sesudah.value(i);
            EXPECT_EQ(berubah, QStringList());
            ++pindaian;
            if (p.kode == kEan) ++pindaian_dikenal;
        }
    }

    // The work of sweeping controls: one a control, one a column of a grid.
    static int berat(const QList<QPointer<QWidget>> &kontrol) {
        int n = 0;
        for (const QPointer<QWidget> &c : kontrol)
            if (c) n += qobject_cast<QTableWidget *>(c.data()) ? qobject_cast<QTableWidget *>(c.data())->columnCount() : 1;
        return n;
    }
    // A window and each tab of it: sapu_terisi on what lies outside its tabs, then on
    // each tab as a click on it shows it; giliran (when given) says for each of those in
    // turn whether it is this run's to sweep.
    void sapu_jendela_terisi(QWidget *m, const QString &tempat, const std::function<bool(int)> &giliran = {}) {
        QList<QTabWidget *> tab_tab = m->findChildren<QTabWidget *>();
        // Outside every tab page.
        if (qEnvironmentVariableIsSet("POS_SAPUAN_TRACE"))
            qInfo() << "filled sweep:" << tempat << kontrol_kunci(m).size() << "controls in all";
        const QStringList db_sebelum = isi_db();
        {
            QList<QPointer<QWidget>> luar;
            for (const QPointer<QWidget> &c : kontrol_kunci(m)) {
                bool di_tab = false;
                for (QTabWidget *t : tab_tab)
                    for (int i = 0; i < t->count(); ++i) di_tab = di_tab || t->widget(i)->isAncestorOf(c);
                if (!di_tab) luar << c;
            }
            if (!giliran || giliran(berat(luar)))
                for (const QPointer<QWidget> &c : luar)
                    if (c && c->isVisible() && c->isEnabled() && !qobject_cast<QTabBar *>(c.data())) sapu_satu(m, c, tempat);
        }
        for (QTabWidget *t : tab_tab) {
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabEnabled(i) || !t->isVisible()) continue;
                if (giliran) {
                    QList<QPointer<QWidget>> isi;
                    for (QWidget *c : t->widget(i)->findChildren<QWidget *>())
                        if (c->focusPolicy() != Qt::NoFocus && !bagian_kontrol(c, t->widget(i)) &&
                            !qobject_cast<QScrollBar *>(c))
                            isi << c;
                    if (!giliran(berat(isi))) continue;
                }
                QTabBar *bar = t->tabBar();
                click_as_seen(bar, bar->tabRect(i).center());
                if (!QTest::qWaitFor([&] { return t->currentIndex() == i; }, 60000)) {
                    ADD_FAILURE() << tempat.toStdString() << ": a click does not open its tab " << t->tabText(i).toStdString();
                    continue;
                }
                sapu_terisi(m, t->widget(i), tempat + " tab " + t->tabText(i));
            }
        }
        EXPECT_EQ(isi_db(), db_sebelum) << "stored by scans into " << tempat.toStdString();
    }
    // One control of the window m as sapu_terisi sweeps it; a grid cell by cell of its
    // current line, each cell's editor given the person's value.
    void sapu_satu(QWidget *m, QWidget *c, const QString &tempat) {
        const QPointer<QWidget> kontrol(c);
        auto *grid = qobject_cast<QTableWidget *>(c);
        if (!grid) {
            if (pindaian_diketik_di(c)) return;
            const QString isi = beri_nilai(c);
            pindai_kode_ke(m, c, tempat, isi, [c, isi] { beri_nilai(c, isi); });
            return;
        }
        const int baris = std::max(grid->currentRow(), 0);
        for (int k = 0; k < grid->columnCount(); ++k) {
            if (!kontrol) break;
            if (grid->isColumnHidden(k) || grid->rowCount() == 0) continue;
            const auto klik_sel = [grid, baris, k] {
                grid->scrollTo(grid->model()->index(baris, k));
                const QRect r = grid->visualRect(grid->model()->index(baris, k));
                click_to_focus(grid->viewport(), QPoint(r.left() + 4, r.center().y()));
                QApplication::processEvents();
                QWidget *f = QApplication::focusWidget();
                return f && f != grid && grid->isAncestorOf(f) ? f : static_cast<QWidget *>(grid);
            };
            QWidget *sel = klik_sel();
            // A cell that takes codes as typed (an item's code) is where a scan goes.
            if (pindaian_diketik_di(sel) || pindaian_diketik_di(grid)) continue;
            const QString isi = beri_nilai(sel);
            pindai_kode_ke(m, grid, tempat + QString(" column %1").arg(k), isi, [klik_sel, isi] {
                if (!isi.isEmpty()) beri_nilai(klik_sel(), isi);
            });
        }
    }

    QTimer penjaga_;
    // The window's Enter is its answer in every field (a date dialog's OK): there a
    // person's digits and Enter answer it, as they should, so the unknown code at a
    // hand's pace is left out of the sweep.
    bool tanpa_orang_ = false;
    // A dialog over the till hands every scan to the sale, where an unknown code goes as
    // from the item input (a line named by the code, its quantity to be typed): the
    // unknown code at a scanner's pace is left out there, the sale kept to known items.
    bool tanpa_kode_baru_ = false;
    QPointer<QWidget> jendela_sapu_;  // the window being swept, a modal dialog of its own
    QStringList terlihat_, dijawab_penjaga_;
    QElapsedTimer terlihat_sejak_;
    QList<Pemindai> pemindai_;
    QStringList tabel_;
    int pindaian = 0;
    int pindaian_dikenal = 0;  // of them, the scans of a code the shop knows
    Tf_tambah_penjualan *kasir_ = nullptr;
};

namespace {

// A person's value struck into a control after the scans, and how F8 stores it.
struct NilaiOrang {
    const char *halaman;  // the page whose Tambah opens the window
    const char *kontrol;
    QString isi;
    std::function<void(QWidget *jendela)> siapkan;  // what the person fills in first
    QString sql, disimpan;
};

}  // namespace

inline void SapuanPindaian::sapu_menu(int bagian, int bagian_semua) {
    pemindai_ = {semua_pemindai()[0],
                 {kNyata[3].nama, [](const QString &kode, unsigned long awal) { pindai_nyata(kNyata[3], kode, awal); }}};
    const auto isi = [](const char *nama, const QString &teks) {
        return [nama, teks](QWidget *j) {
            auto *e = j->findChild<QLineEdit *>(nama);
            ASSERT_NE(e, nullptr) << nama;
            click_to_focus(e, e->rect().center());
            type_as_person(teks);
        };
    };
    const NilaiOrang nilai[] = {
        {"f_data_pelanggan", "DBEdit5", "081234567890",
         [&](QWidget *j) {
             isi("DBEdit1", "SW1")(j);
             isi("DBEdit2", "Sapuan")(j);
         },
         "select telp from pelanggan where kode=\"SW1\"", "081234567890"},
        {"f_data_pelanggan", "DBEdit4", "SEMBAKO",
         [&](QWidget *j) {
             isi("DBEdit1", "SW2")(j);
             isi("DBEdit2", "Sapuan")(j);
         },
         "select alamat from pelanggan where kode=\"SW2\"", "SEMBAKO"},
        {"f_data_supplier", "DBEdit5", "154320",
         [&](QWidget *j) {
             isi("DBEdit1", "SW3")(j);
             isi("DBEdit2", "Sapuan")(j);
         },
         "select telp from supplier where kode=\"SW3\"", "154320"},
    };
    // Tambah on the page; kerja works the window it opens, which is then closed unsaved.
    const auto di_tambah = [&](const QString &halaman, std::function<void(QWidget *)> kerja) {
        QTimer jaga;
        jaga.setInterval(20);
        QObject::connect(&jaga, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || qobject_cast<QMessageBox *>(m) || !m->isVisible()) return;
            jaga.stop();
            jendela_sapu_ = m;
            QTimer::singleShot(0, m, [&, m = QPointer<QWidget>(m)] {
                (void)QTest::qWaitFor([] { return !request_pending(); }, 5000);
                QTest::qWait(100);
                if (m) kerja(m);
                if (auto *d = qobject_cast<QDialog *>(m.data()); d && d->isVisible()) d->done(QDialog::Rejected);
                else if (m && m->isVisible()) m->close();
            });
        });
        jaga.start();
        click(control<FlatButton>("btambah_", halaman));
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 20000);
    };
    QStringList disimpan, diharap;
    int ke = -1;
    for (const Tf_utama::MenuEntry &e : w->menu_entries()) {
        if (e.page.isEmpty() || ++ke % bagian_semua != bagian) continue;
        SCOPED_TRACE(e.page.toStdString());
        click_menu(e.page);
        if (!QTest::qWaitFor([&] { return page(e.page) != nullptr; }, 3000)) {
            ADD_FAILURE() << "the menu's page " << e.page.toStdString() << " did not open";
            continue;
        }
        if (auto *cari = control<FlatButton>("bcari_", e.page); cari && cari->isVisible()) click(cari);
        sapu(page(e.page), e.page);
        if (auto *tambah = control<FlatButton>("btambah_", e.page); tambah && tambah->isVisible()) {
            di_tambah(e.page, [&](QWidget *m) {
                kasir_ = qobject_cast<Tf_tambah_penjualan *>(m);
                if (kasir_) kas_kp(kasir_);
                sapu(m, e.page + " Tambah");
                kasir_ = nullptr;
            });
            for (const NilaiOrang &n : nilai) {
                if (e.page != n.halaman) continue;
                diharap << n.disimpan;
                di_tambah(e.page, [&](QWidget *m) {
                    auto *c = m->findChild<QWidget *>(n.kontrol);
                    if (!c) {
                        ADD_FAILURE() << "no " << n.kontrol;
                        return;
                    }
                    n.siapkan(m);
                    click_to_focus(c, c->rect().center());
                    for (const Pemindai &p : pemindai_) p.pindai(kEan, kPersonGap);
                    keys_settle();
                    tangan_48(n.isi);
                    keys_settle();
                    press_as_person(Qt::Key_F8);
                    (void)QTest::qWaitFor([&] { return !m->isVisible(); }, 5000);
                });
                disimpan << satu(n.sql);
            }
        }
        if (auto *keluar = control<FlatButton>("bkeluar_", e.page); keluar && keluar->isVisible()) click(keluar);
        QTest::qWait(50);
    }
    EXPECT_EQ(disimpan, diharap);
    EXPECT_GT(pindaian, 10);
}

inline bool SapuanPindaian::di_jendela(const std::function<void()> &buka, const std::function<void(QWidget *)> &kerja) {
    bool terbuka = false;
    // A window opened from another swept window: that one is given back after.
    const QPointer<QWidget> di_bawah = QApplication::activeModalWidget(), disapu_dulu = jendela_sapu_;
    QTimer jaga;
    jaga.setInterval(20);
    QObject::connect(&jaga, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || m == di_bawah || qobject_cast<QMessageBox *>(m) || !m->isVisible()) return;
        jaga.stop();
        terbuka = true;
        jendela_sapu_ = m;
        QTimer::singleShot(0, m, [&, m = QPointer<QWidget>(m)] {
            (void)QTest::qWaitFor([] { return !request_pending(); }, 60000);
            QTest::qWait(100);
            if (m) kerja(m);
            if (auto *d = qobject_cast<QDialog *>(m.data()); d && d->isVisible()) d->done(QDialog::Rejected);
            else if (m && m->isVisible()) m->close();
        });
    });
    jaga.start();
    buka();
    (void)QTest::qWaitFor([&] { return terbuka; }, 5000);
    // The window under it may have closed with it (a tender the down payment finished).
    (void)QTest::qWaitFor(
        [&] {
            return QApplication::activeModalWidget() == di_bawah.data() || (di_bawah && !di_bawah->isVisible());
        },
        60000);
    jaga.stop();
    jendela_sapu_ = disapu_dulu;
    return terbuka;
}

inline void SapuanPindaian::sapu_edit(int bagian, int bagian_semua) {
    // A window and each of its tabs is one share of the work, dealt out so the item
    // editor's many tabs do not all fall to one run.
    int jendela_disapu = 0;
    // Each share goes to the run with the least work so far (the first of equals), by the
    // controls it holds: every run deals them alike, as every run opens every window.
    QList<int> beban(bagian_semua, 0);
    const auto giliran = [&](int berat_) {
        const auto ke = int(std::min_element(beban.begin(), beban.end()) - beban.begin());
        beban[ke] += std::max(berat_, 1);
        return ke == bagian;
    };
    for (const Tf_utama::MenuEntry &e : w->menu_entries()) {
        if (e.page.isEmpty()) continue;
        SCOPED_TRACE(e.page.toStdString());
        click_menu(e.page);
        if (!QTest::qWaitFor([&] { return page(e.page) != nullptr; }, 60000)) {
            ADD_FAILURE() << "the menu's page " << e.page.toStdString() << " did not open";
            continue;
        }
        auto *edit = control<FlatButton>("bedit_", e.page);
        if (edit && edit->isVisible()) {
            auto *grid = control<PageGrid>("dbgrid_", e.page);
            MemTable *t = view_dataset(e.page);
            const QString pertama = t && t->row_count() > 0 ? t->text(0, 0) : QString();
            if (qEnvironmentVariableIsSet("POS_SAPUAN_TRACE")) qInfo() << "edit page" << e.page << pertama;
            if (!sales_kind(e.page).isEmpty() && e.page != "f_transaksi_penjualan_canvas") {
                // The till on a stored sale is swept with the till's own windows.
            } else if (!grid || !t || t->row_count() == 0 || pertama.isEmpty() ||
                       QRegularExpression("^-+$").match(pertama).hasMatch() || pertama == "Data Kosong") {
                ADD_FAILURE() << "the page " << e.page.toStdString() << " lists no row to edit";
            } else {
                const QModelIndex sel = grid->model()->index(0, 0);
                grid->scrollTo(sel);
                const bool terbuka = di_jendela(
                    [&] { QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(sel).center()); },
                    [&](QWidget *m) {
                        ++jendela_disapu;
                        sapu_jendela_terisi(m, e.page + " Edit", giliran);
                    });
                EXPECT_TRUE(terbuka) << "a double click on the first row of " << e.page.toStdString()
                                     << " opened no window";
            }
        }
        if (auto *keluar = control<FlatButton>("bkeluar_", e.page); keluar && keluar->isVisible()) click(keluar);
        QTest::qWait(50);
    }
    EXPECT_GT(jendela_disapu, 0);
    EXPECT_GT(pindaian, 0);
}

// The shop of the scan tests with a row on every page the back office edits: a member,
// an expense and a cash transfer of today; and a customer who has bought nothing yet.
class SapuanKantor : public SapuanPindaian {
protected:
    void SetUp() override {
        SapuanPindaian::SetUp();
        exec("delete from mutasikas");
        exec("delete from member where no_kartu=\"M0002\"");
        exec("insert into pelanggan (kode,nama,alamat) values (\"P2\",\"Wati\",\"Jl. Kenanga\")");
        exec("insert into member (id_kartu,no_kartu,nama,alamat,no_telp,expired) values "
             "(md5('M0002'),'M0002','Sari','Jl. Melati','0812555','2030-12-31')");
        exec("insert into pengeluaran (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah,operator) values "
             "(\"B-1\",curdate(),\"LST\",\"Listrik\",\"KP\",125000,\"MASTER\")");
        exec("insert into mutasikas (kode,tanggal,debet,kredit,keterangan,rupiah,operator) values "
             "(\"MK-1\",curdate(),\"BCA\",\"KP\",\"Setoran\",250000,\"MASTER\")");
    }
};

// The till with Sabun Mandi on its sale, KP typed as its cash account, a salesperson and
// a leasing company to pick; the dialogs its keys and its payments open, each opened as
// a cashier opens it and swept filled (sapu_jendela_terisi).
class SapuanKasir : public SapuanKantor {
protected:
    void SetUp() override {
        SapuanKantor::SetUp();
        exec("delete from sales");
        exec("insert into sales (kode,nama,alamat) values (\"SL1\",\"Rina\",\"Jl. Anggrek\")");
        exec("insert into pelanggan (kode,nama,alamat,rayon) values (\"L01\",\"Adira Finance\",\"Jl. Raya\",\"l_e_a\")");
    }
    void TearDown() override {
        Tf_tambah_penjualan::izin_simpan_do = false;
        SapuanKantor::TearDown();
    }

    // The till opened from its list, Sabun Mandi scanned onto the sale and KP typed.
    void di_kasir_terisi(const std::function<void(Tf_tambah_penjualan *)> &kerja) {
        di_kasir([&](Tf_tambah_penjualan *f) {
            click_to_focus(f->Edit1, f->Edit1->rect().center());
            pindai({"Sabun Mandi", "8990001", 5});
            ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            kas_kp(f);
            kerja(f);
        });
    }

    // A dialog that pays a sale refuses scans (a note says to go back to the sale); a
    // list opened from it as well. So does a picker that does not hand codes to its opener.
    static bool dialog_pembayaran(QWidget *m) {
        for (QWidget *w = m; w; w = w->parentWidget())
            if (qobject_cast<Tf_pengembalian_uang *>(w) || qobject_cast<Tf_pembayaran_dp *>(w) ||
                qobject_cast<Tf_tambah_pinjaman *>(w) || qobject_cast<Tf_bayar_leasing_1 *>(w))
                return true;
        return false;
    }

    // Where Enter in a field is the dialog's answer (an amount paid, a note, a card's
    // number), a person's digits and Enter answer it, as they should: the unknown code
    // at a hand's pace is left out there (tanpa_orang_). A picker's Enter picks only a
    // row the run names: there it is tried.
    static bool enter_menjawab(QWidget *m) {
        return dialog_pembayaran(m) || qobject_cast<Tf_isi_keterangan *>(m) || qobject_cast<QInputDialog *>(m);
    }

    // The dialog buka opens over the till f, siapkan (when given) filling what the cashier
    // fills first, swept filled, then lanjut (when given) worked in it, and closed
    // unanswered unless lanjut answered it. The codes the shop knows scanned into a dialog that
    // hands scans to the sale are then on it once each, when the dialog has closed; a
    // payment dialog's, or a picker's that keeps them, are nowhere. False when no
    // dialog opened.
    bool sapu_dialog_kasir(Tf_tambah_penjualan *f, const QString &nama, const std::function<void()> &buka,
                           const std::function<void(QWidget *)> &lanjut = {},
                           const std::function<void(QWidget *)> &siapkan = {}) {
        SCOPED_TRACE(nama.toStdString());
        const double kopi = qty_kopi(f);
        const int dikenal = pindaian_dikenal;
        bool menolak = false;
        const bool terbuka = di_jendela(buka, [&](QWidget *m) {
            // A picker hands the sale only what it says it does; a payment dialog nothing.
            auto *pemilih = qobject_cast<TViewPicker *>(m);
            menolak = dialog_pembayaran(m) || (pemilih && !pemilih->kode_lain_ke_pembuka());
            tanpa_orang_ = enter_menjawab(m);
            tanpa_kode_baru_ = !menolak;
            if (siapkan) siapkan(m);
            sapu_jendela_terisi(m, nama);
            if (lanjut) lanjut(m);
            tanpa_orang_ = tanpa_kode_baru_ = false;
            if (qEnvironmentVariableIsSet("POS_SAPUAN_TRACE"))
                qInfo() << "after" << nama << "under the total:" << tanda(f) << "Kopi Bubuk:" << qty_kopi(f);
        });
        QWidget *fokus = QApplication::focusWidget();
        EXPECT_TRUE(terbuka) << nama.toStdString() << " opened no dialog; the till says \""
                             << pesan_kasir(f).toStdString() << "\", the keys at "
                             << (fokus ? nama_kontrol(fokus) : QString("none")).toStdString() << "; messages "
                             << messages.join(" | ").toStdString();
        aktif(f);
        if (!terbuka) return false;
        const double harap = kopi + (menolak ? 0 : pindaian_dikenal - dikenal);
        EXPECT_TRUE(QTest::qWaitFor([&] { return tanda(f).isEmpty() && qty_kopi(f) == harap; }, 60000))
            << "Kopi Bubuk on the sale " << qty_kopi(f) << ", expected " << harap << " after " << nama.toStdString()
            << "; under the total: " << tanda(f).toStdString();
        return true;
    }

    // Where the cashier is when he strikes the key of the command p: in the item input,
    // or for the stock location on the first line's QTY; Sabun Mandi on the sale.
    static void siapkan_tombol(Tf_tambah_penjualan *f, PerintahTombol p) {
        aktif(f);
        if (p == PerintahTombol::lokasi_stok) {
            f->s1->scrollTo(f->s1->model()->index(1, k_qty));
            const QRect sel = f->s1->visualRect(f->s1->model()->index(1, k_qty));
            click_as_seen(f->s1->viewport(), QPoint(sel.left() + 4, sel.center().y()));
        } else {
            // A save needs the cash account the cash-account picker may have left empty;
            // a delivery order its customer.
            if ((p == PerintahTombol::simpan || p == PerintahTombol::simpan_do) && f->ekode_kas->text().isEmpty())
                kas_kp(f);
            if (p == PerintahTombol::simpan_do && f->eno_member->text() != "P1") pelanggan_budi(f);
            click_to_focus(f->Edit1, f->Edit1->rect().center());
        }
        QApplication::processEvents();
    }
    // Budi (P1) typed into the customer field and Enter: true once the till names him.
    static bool pelanggan_budi(Tf_tambah_penjualan *f) {
        click_to_focus(f->eno_member, f->eno_member->rect().center());
        type_as_person("P1");
        press_as_person(Qt::Key_Return);
        const bool dinamai = QTest::qWaitFor([&] { return f->enama->text() == "Budi"; }, 60000);
        EXPECT_TRUE(dinamai) << "the customer field did not take P1";
        return dinamai;
    }
    // In the tender t, 1,000 typed as paid, Enter, and Yes to "Uang tidak cukup": the
    // down payment that opens is worked by kerja. False when none opened.
    bool dp_dari_tender(Tf_pengembalian_uang *t, const std::function<void(QWidget *)> &kerja) {
        click_to_focus(t->lbayar, t->lbayar->rect().center());
        press_as_person(Qt::Key_A, Qt::ControlModifier);
        type_as_person("1000");
        answerer.stop();
        auto kotak = ketika_kotak([](QMessageBox *) {});
        const bool dibuka = di_jendela([] { press_as_person(Qt::Key_Return); }, [&](QWidget *d) {
            kotak.reset();
            answerer.start();
            kerja(d);
        });
        kotak.reset();
        answerer.start();
        return dibuka;
    }
    static QString nama_tombol(int key) { return QKeySequence(key).toString(); }
    // The till has the keyboard again, as the window manager gives it back when a dialog
    // over it has closed (the offscreen platform gives it to none).
    static void aktif(Tf_tambah_penjualan *f) {
        if (QApplication::activeWindow() == f) return;
        QWidget *m = QApplication::activeModalWidget();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (QApplication::activeWindow() != f && f->isVisible()) f->activateWindow();
                return QApplication::activeWindow() == f;
            },
            60000))
            << "the till did not get the keyboard back; up: " << (m ? nama_kontrol(m) : QString("none")).toStdString()
            << ", " << jendela().join(", ").toStdString();
    }
};
