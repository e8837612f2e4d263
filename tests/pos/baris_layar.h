// A sale's lines on the screen as a cashier works them: a cell clicked and typed over,
// an item scanned, F5's stock place, F7's offer, the sale saved with F8 and reopened;
// what a line shows and what its row stores.
#pragma once

#include "kasir_driver.h"
#include "sale_fixture.h"

#include "pos/u_dialog_lokasi_stok.h"
#include "pos/u_view_barang_diskon.h"
#include "pos/u_viewpelanggan.h"
#include "support/platform_keys.h"

#include <QCheckBox>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class BarisLayar : public SaleFixture {
protected:
    // The cashier clicks the line's cell.
    void klik_sel(int row, int col) {
        kasir_kembali();
        const QModelIndex i = f->s1->model()->index(row, col);
        f->s1->scrollTo(i);
        const QRect r = f->s1->visualRect(i);
        click_as_seen(f->s1->viewport(), QPoint(r.left() + 3, r.center().y()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->kolom_sekarang() == col && f->baris_sekarang() == row; }, 60000));
    }
    // ... and types over it at a hand's pace, then Enter.
    void ketik_sel(int row, int col, const QString &teks) {
        klik_sel(row, col);
        platform_type(teks, f);
        QTest::qWait(110);
        platform_click(Qt::Key_Return, f);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !request_pending(); }, 60000));
    }
    void ketik_qty(int row, int q) { ketik_sel(row, k_qty, QString::number(q)); }
    void buka_lagi(const QString &kode_jual) {
        f->deleteLater();
        QTest::qWait(0);
        f = new Tf_tambah_penjualan(w.get());
        f->jenis_penjualan = "PENJUALAN TOKO";
        f->jenispenjualan->setText(f->jenis_penjualan);
        f->kode_penjualan_edit = kode_jual;
        f->resize(1200, 700);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.data()));
        f->cprint_after_save->setChecked(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->ekode->text() == kode_jual && !request_pending(); }, 60000));
    }
    // Scanned into the first empty row; the row it went to.
    int pindai(const QString &kode) {
        int r = 1;
        while (f->jual.baris[size_t(r)].ada_barang()) ++r;
        f->pilih_sel(r, 0);
        f->Edit1->setFocus();
        scanner(kode, f);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !request_pending(); }, 60000));
        return r;
    }
    int baris_barang(const QString &kode) const {
        for (int r = 1; r < kJumlahBarisGrid; ++r)
            if (f->jual.baris[size_t(r)].kode_barang == kode) return r;
        return -1;
    }
    // HARGA|DSC.%|DSC.Rp|SUBTOTAL as shown.
    QString layar(int row) const {
        return QStringList{sel(row, k_harga), sel(row, k_dsc_persen), sel(row, k_dsc_rp), sel(row, k_subtotal)}.join('|');
    }
    QString tersimpan(const QString &jual, const QString &kode) {
        return one("select concat_ws('|',qty,harga,diskon,diskon_rupiah,subtotal) from itempenjualan where kode='" +
                   jual + "' and kode_barang='" + kode + "'");
    }
    // The key opens a picker of kind Form; once it has the keyboard, lihat sees it and the
    // keys are struck there, the last one closing it.
    template <class Form>
    void di_pemilih(Qt::Key buka, const QList<Qt::Key> &tombol, std::function<void(Form &)> lihat = {}) {
        const auto selesai = std::make_shared<bool>(false);
        QTimer jaga;
        jaga.setInterval(10);
        QObject::connect(&jaga, &QTimer::timeout, [&jaga, selesai, tombol, lihat] {
            auto *p = qobject_cast<Form *>(QApplication::activeModalWidget());
            if (!p || !p->isVisible() || !p->DBGrid1->hasFocus()) return;
            jaga.stop();
            QTimer::singleShot(0, [p = QPointer<Form>(p), selesai, tombol, lihat] {
                if (!p) return;
                if (lihat) lihat(*p);
                for (qsizetype i = 0; i + 1 < tombol.size(); ++i) platform_click(tombol[i], p);
                press_closing_dialog(p, tombol.last(), [selesai] { *selesai = true; });
            });
        });
        jaga.start();
        platform_click(buka, f);
        ASSERT_TRUE(QTest::qWaitFor([&] { return *selesai && !request_pending(); }, 60000));
    }
    // F5 in the line's QTY, then Down and Enter in the picker: the store room.
    void ke_gudang(int row) {
        klik_sel(row, k_qty);
        di_pemilih<Tf_dialog_lokasi_stok>(Qt::Key_F5, {Qt::Key_Down, Qt::Key_Return});
        EXPECT_EQ(f->jual.baris[size_t(row)].lokasistok, "gudang");
    }
    // F7, and Enter takes the first offer of the list: the row it went to, and the offers
    // the list held as "item|qty|price|source".
    int ambil_tawaran(QStringList &daftar) {
        const int r = f->baris_sekarang();
        di_pemilih<Tf_view_barang_diskon>(Qt::Key_F7, {Qt::Key_Return}, [&](Tf_view_barang_diskon &w) {
            for (int i = 0; i < w.MemDataset1->row_count(); ++i)
                daftar << QStringList{w.MemDataset1->text(i, w.MemDataset1->field_index("kode_barang")),
                                      w.MemDataset1->text(i, w.MemDataset1->field_index("qty")),
                                      w.MemDataset1->text(i, w.MemDataset1->field_index("harga")),
                                      w.MemDataset1->text(i, w.MemDataset1->field_index("kode_barang_sbr"))}
                              .join('|');
        });
        return r;
    }
    // The customer picker, once it opens, searched by name and its row taken with Enter;
    // an empty name leaves it with Esc. Whether it opened.
    std::shared_ptr<bool> pemilih_pelanggan(const QString &nama) {
        auto dibuka = std::make_shared<bool>(false);
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, nama, dibuka] {
            auto *p = qobject_cast<Tf_viewpelanggan *>(QApplication::activeModalWidget());
            if (!p || !p->isVisible()) return;
            t->stop();
            t->deleteLater();
            *dibuka = true;
            if (nama.isEmpty()) {
                QTest::keyClick(p->DBGrid1, Qt::Key_Escape);
                return;
            }
            click_as_seen(p->ecari, p->ecari->rect().center());
            QTest::keyClicks(p->ecari, nama);
            QTest::keyClick(p->ecari, Qt::Key_Return);
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        });
        t->start();
        return dibuka;
    }
    // F8, paid in cash in full; the code the sale was stored under.
    QString simpan() {
        const QString kode = f->ekode->text();
        KasirDriver kasir(&f);
        kasir.bayar = "100000000";
        f->simpan_berhasil = false;
        simpan_f8();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return f->simpan_berhasil && f->ekode->text() != kode && !request_pending(); }, 60000))
            << kasir.pesan.join(" / ").toStdString();
        return kode;
    }
};
