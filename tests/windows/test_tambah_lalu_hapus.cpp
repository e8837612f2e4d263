// Every list whose Tambah opens an editor on the list's own rows (the program's own list
// of them): a row added there and saved is deleted at once from the same list, as a
// cashier who entered it by mistake does; the delete compares the list's row with the
// stored one and finds it the same, so it goes through.
#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
#include "base/sql_quote.h"
#include "support/hapus_dan_laporan_kas.h"
#include "support/logged_in_window.h"
#include "windows/data_window_catalogue.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

class TambahLaluHapus : public HapusDanLaporanKas<LoggedInWindow> {
protected:
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
    // Clicks the page's Tambah and runs act on the editor it opens modally.
    void with_editor(const QString &page_id, const std::function<void(QDialog &)> &act) {
        bool ran = false;
        auto *t = new QTimer;
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [&, t] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || qobject_cast<QMessageBox *>(d) || d->findChild<QLineEdit *>("DBEdit1") == nullptr) return;
            t->stop();
            t->deleteLater();
            ran = true;
            EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 60000));
            act(*d);
            // An editor that stays for the next row after a save is closed as KELUAR does.
            EXPECT_TRUE(QTest::qWaitFor([] { return !request_pending(); }, 60000));
            if (d->isVisible() && d->isEnabled())
                for (QPushButton *b : d->findChildren<QPushButton *>())
                    if (b->text().startsWith("KELUAR") && b->isVisible()) {
                        click(b);
                        break;
                    }
            EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 60000)) << messages.join(" / ").toStdString();
        });
        t->start();
        click(control<QWidget>("btambah_", page_id));
        EXPECT_TRUE(ran) << page_id.toStdString();
    }
    static QLineEdit *edit(QDialog &d, const char *name) { return d.findChild<QLineEdit *>(name); }
};

struct Kasus {
    QString table, key;  // the stored row is the table's row whose column key is what fill returns
    std::function<QString(QDialog &)> fill;  // fills the editor, saves with F8, returns the key
};

// A master row: its code and name typed, F8.
Kasus master(const char *table, const char *code, const char *key = "kode") {
    return {table, key, [code, key](QDialog &d) {
                LoggedInWindow::type_into(d.findChild<QLineEdit *>("DBEdit1"), code);
                LoggedInWindow::type_into(d.findChild<QLineEdit *>("DBEdit2"), "DIHAPUS SEGERA");
                QTest::keyClick(d.findChild<QLineEdit *>("DBEdit2"), Qt::Key_F8);
                return QString(key) == "id_kartu" ? QString::fromLatin1(QCryptographicHash::hash(
                                                          QByteArray(code), QCryptographicHash::Md5).toHex())
                                                  : QString(code);
            }};
}

TEST_F(TambahLaluHapus, ARowJustAddedIsDeletedAtOnceFromTheSameList) {
    start_as("MASTER");
    kosongkan_dokumen();
    isi_induk();
    const QMap<QString, Kasus> kasus = {
        {"f_data_barang", master("barang", "BRGHPS")},
        {"f_data_pelanggan", master("pelanggan", "PLGHPS")},
        {"f_data_member", master("member", "990011", "id_kartu")},
        {"f_data_cabang", master("cabang", "CBHPS")},
        {"f_data_supplier", master("supplier", "SPHPS")},
        {"f_data_karyawan", master("karyawan", "KRHPS")},
        {"f_data_level", master("level", "LVHPS")},
        {"f_data_kas", master("kas", "KSHPS")},
        {"f_transaksi_pengeluaran",
         {"pengeluaran", "kode",
          [](QDialog &d) {
              auto &f = dynamic_cast<Tf_input_pengeluaran &>(d);
              pick(f.DBLookupComboBox1, "Listrik");
              pick(f.ekode_kas, "KP");
              type_into(f.DBEdit3, "6000");
              QTest::keyClick(f.DBEdit3, Qt::Key_F8);
              return f.DBEdit1->text();
          }}},
        {"f_transaksi_mutasi_kas",
         {"mutasikas", "kode",
          [](QDialog &d) {
              auto &f = dynamic_cast<Tf_input_mutasi_kas &>(d);
              pick(f.DBLookupComboBox1, "KP");
              pick(f.DBLookupComboBox2, "BANK");
              type_into(f.DBEdit3, "5000");
              QTest::keyClick(f.DBEdit3, Qt::Key_F8);
              return f.DBEdit1->text();
          }}},
    };
    const QString kas_awal = one("select group_concat(saldo order by kode) from kas where kode in ('KP','BANK')");
    for (const QString &page_id : halaman_dengan_editor()) {
        SCOPED_TRACE(page_id.toStdString());
        ASSERT_TRUE(kasus.contains(page_id)) << "no case for a list that adds";
        const Kasus &k = kasus[page_id];
        click_menu(page_id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(page_id) != nullptr && !request_pending(); }, 60000));
        QString key;
        messages.clear();
        with_editor(page_id, [&](QDialog &d) { key = k.fill(d); });
        const QString where = " from " + k.table + " where " + k.key + "=" + sql_value(key);
        ASSERT_EQ(one("select count(*)" + where), "1") << messages.join(" / ").toStdString();
        ASSERT_TRUE(QTest::qWaitFor([] { return !request_pending(); }, 60000));

        // At once: the row the editor saved is the list's current one; Hapus, Yes.
        MemTable *t = view_dataset(page_id);
        ASSERT_GE(t->current_row(), 0);
        EXPECT_EQ(t->text(t->current_row(), t->field_index(k.key)), key);
        messages.clear();
        click(control<QWidget>("bhapus_", page_id));
        EXPECT_TRUE(QTest::qWaitFor([&] { return one("select count(*)" + where) == "0" && !request_pending(); },
                                    60000))
            << messages.join(" / ").toStdString();
        for (const QString &m : messages) EXPECT_FALSE(m.contains("komputer lain")) << m.toStdString();
    }
    // Each document's cash moved once and was given back once.
    EXPECT_EQ(one("select group_concat(saldo order by kode) from kas where kode in ('KP','BANK')"), kas_awal);
}

}  // namespace
