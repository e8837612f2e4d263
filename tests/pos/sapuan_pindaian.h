#pragma once
#include "pindaian_layar.h"

// Every window the side menu and its pages' Tambah open, each control there that takes
// keys focused in turn (each column of a grid's line): an item's EAN-13 scanned at 5 ms
// and at a loaded 44-62 ms leaves every control of the window as it was, opens and
// answers nothing, and stores nothing; at the till, where scans go, it goes on the
// sale. Built from the program's own menu and controls, so a window or control added
// later joins it. Some controls are then given a person's value at a quick hand's pace,
// 48-57 ms a key and Enter 40-50 ms after, and F8 stores it as typed. The menu's pages
// are swept in parts, each part a test program of its own, that run side by side.
namespace {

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
        const bool kasir = qobject_cast<Tf_tambah_penjualan *>(akar->window()) != nullptr;
        for (const QPointer<QWidget> &c : kontrol_kunci(akar)) {
            if (kasir && (c->objectName() == "s1" || c->objectName() == "Edit1")) continue;
            // The till's figures it reckons from the lines follow the scan's item.
            if (auto *e = qobject_cast<QLineEdit *>(c.data()); kasir && e && e->isReadOnly()) continue;
            l << nama_kontrol(c) + " = " + isi_kontrol(c);
        }
        return l;
    }
    static QStringList jendela() {
        QStringList l;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->isVisible()) l << nama_kontrol(t);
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

    QTimer penjaga_;
    QPointer<QWidget> jendela_sapu_;  // the window being swept, a modal dialog of its own
    QStringList terlihat_, dijawab_penjaga_;
    QElapsedTimer terlihat_sejak_;
    QList<Pemindai> pemindai_;
    QStringList tabel_;
    int pindaian = 0;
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
