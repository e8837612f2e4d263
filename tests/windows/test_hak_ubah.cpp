// Every list whose Edit opens an editor (the program's own list of them), worked by a
// user whose level may see the page and change its rows but not add to it: a stored
// row opened, a field changed and saved is stored and said saved, never refused for
// the insert right the user lacks; Tambah is refused and stores nothing.
#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
#include "base/sql_quote.h"
#include "data/page_registry.h"
#include "data/run_request.h"
#include "link/print_qstring.h"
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

class HakUbah : public HapusDanLaporanKas<LoggedInWindow> {
protected:
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
    // Clicks the page's button (Tambah or Edit) and runs act on the editor it opens
    // modally; an editor left open is closed as KELUAR does. False when none opened.
    bool with_editor(const QString &button, const QString &page_id, const std::function<void(QDialog &)> &act) {
        bool ran = false;
        QTimer t;
        t.setInterval(10);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || qobject_cast<QMessageBox *>(d) || d->findChild<QLineEdit *>("DBEdit1") == nullptr) return;
            t.stop();
            ran = true;
            EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 60000));
            act(*d);
            EXPECT_TRUE(QTest::qWaitFor([] { return !request_pending(); }, 60000));
            if (d->isVisible() && d->isEnabled())
                for (QPushButton *b : d->findChildren<QPushButton *>())
                    if (b->text().startsWith("KELUAR") && b->isVisible()) {
                        click(b);
                        break;
                    }
            EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 60000)) << messages.join(" / ").toStdString();
        });
        t.start();
        click(control<QWidget>(button, page_id));
        // A refusal before the editor is a message and no editor.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran || (!messages.isEmpty() && !request_pending()); }, 60000));
        QTest::qWait(200);
        t.stop();
        return ran;
    }
};

void f8(QLineEdit *e) { QTest::keyClick(e, Qt::Key_F8); }

// A list's rows: the table and key column, how a new row is entered (returns its
// stored key), how the stored row is changed, and the column the change shows in.
struct Kasus {
    QString table, key;
    std::function<QString(QDialog &)> add;
    std::function<void(QDialog &)> change;
    QString column, changed;
};

Kasus master(const char *table, const char *code, const char *key = "kode") {
    return {table, key,
            [code, key](QDialog &d) {
                LoggedInWindow::type_into(d.findChild<QLineEdit *>("DBEdit1"), code);
                LoggedInWindow::type_into(d.findChild<QLineEdit *>("DBEdit2"), "SEBELUM DIUBAH");
                f8(d.findChild<QLineEdit *>("DBEdit2"));
                return QString(key) == "id_kartu" ? QString::fromLatin1(QCryptographicHash::hash(
                                                          QByteArray(code), QCryptographicHash::Md5).toHex())
                                                  : QString(code);
            },
            [](QDialog &d) {
                LoggedInWindow::type_into(d.findChild<QLineEdit *>("DBEdit2"), "SUDAH DIUBAH");
                f8(d.findChild<QLineEdit *>("DBEdit2"));
            },
            "nama", "SUDAH DIUBAH"};
}

TEST_F(HakUbah, ALevelThatMayEditButNotAddSavesAnEditOfEveryListAndCannotAdd) {
    start_as("MASTER");
    kosongkan_dokumen();
    isi_induk();
    const QMap<QString, Kasus> kasus = {
        {"f_data_barang", master("barang", "BRGUB")},
        {"f_data_pelanggan", master("pelanggan", "PLGUB")},
        {"f_data_member", master("member", "990021", "id_kartu")},
        {"f_data_cabang", master("cabang", "CBUB")},
        {"f_data_supplier", master("supplier", "SPUB")},
        {"f_data_karyawan", master("karyawan", "KRUB")},
        {"f_data_level", master("level", "LVUB")},
        {"f_data_kas", master("kas", "KSUB")},
        {"f_transaksi_pengeluaran",
         {"pengeluaran", "kode",
          [](QDialog &d) {
              auto &f = dynamic_cast<Tf_input_pengeluaran &>(d);
              pick(f.DBLookupComboBox1, "Listrik");
              pick(f.ekode_kas, "KP");
              type_into(f.DBEdit3, "6000");
              f8(f.DBEdit3);
              return f.DBEdit1->text();
          },
          [](QDialog &d) {
              auto &f = dynamic_cast<Tf_input_pengeluaran &>(d);
              type_into(f.DBEdit3, "7000");
              f8(f.DBEdit3);
          },
          "jumlah", "7000.00"}},
        {"f_transaksi_mutasi_kas",
         {"mutasikas", "kode",
          [](QDialog &d) {
              auto &f = dynamic_cast<Tf_input_mutasi_kas &>(d);
              pick(f.DBLookupComboBox1, "KP");
              pick(f.DBLookupComboBox2, "BANK");
              type_into(f.DBEdit3, "5000");
              f8(f.DBEdit3);
              return f.DBEdit1->text();
          },
          [](QDialog &d) {
              auto &f = dynamic_cast<Tf_input_mutasi_kas &>(d);
              type_into(f.DBEdit3, "6000");
              f8(f.DBEdit3);
          },
          "rupiah", "6000.00"}},
    };
    // The rows, entered on each list by the shop's master user.
    QMap<QString, QString> kunci;
    for (const QString &page_id : halaman_dengan_editor()) {
        SCOPED_TRACE(page_id.toStdString());
        ASSERT_TRUE(kasus.contains(page_id)) << "no case for a list with an editor";
        const Kasus &k = kasus[page_id];
        click_menu(page_id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(page_id) != nullptr && !request_pending(); }, 60000));
        messages.clear();
        EXPECT_TRUE(with_editor("btambah_", page_id, [&](QDialog &d) { kunci[page_id] = k.add(d); }));
        ASSERT_EQ(one("select count(*) from " + k.table + " where " + k.key + "=" + sql_value(kunci[page_id])), "1")
            << messages.join(" / ").toStdString();
    }

    int n = 0;
    for (const QString &page_id : halaman_dengan_editor()) {
        SCOPED_TRACE(page_id.toStdString());
        const Kasus &k = kasus[page_id];
        const QString user = "UBAH" + QString::number(++n);
        QStringList rights = {view_right_column(page_id, ""), view_right_column(page_id, "edt")};
        // A document list shows another operator's documents only to a level that may see them.
        if (k.table == "pengeluaran" || k.table == "mutasikas") rights << "pilih_penjualan_dikasir";
        ASSERT_FALSE(rights.contains(view_right_column(page_id, "ins")));
        start_with_only(user, "LU" + QString::number(n), rights);
        click_menu(page_id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(page_id) != nullptr && !request_pending(); }, 60000));
        const QString where = " from " + k.table + " where " + k.key + "=" + sql_value(kunci[page_id]);

        // The stored row, opened from the list, changed and saved.
        click_row(page_id, k.key, kunci[page_id]);
        messages.clear();
        pesan_request.clear();
        QString said;
        EXPECT_TRUE(with_editor("bedit_", page_id, [&](QDialog &d) {
            k.change(d);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !request_pending() && !pesan_request.isEmpty(); }, 60000));
            said = pesan_request;
        }));
        EXPECT_EQ(one("select " + k.column + where), k.changed) << messages.join(" / ").toStdString();
        EXPECT_TRUE(said == "Input data sukses" || said == "Transaksi sukses") << said.toStdString();
        for (const QString &m : messages) {
            EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
            EXPECT_FALSE(m.contains("tidak diizinkan")) << m.toStdString();
        }

        // Tambah: refused before any editor opens, nothing stored.
        const QString rows_before = one("select count(*) from " + k.table);
        messages.clear();
        EXPECT_FALSE(with_editor("btambah_", page_id, [&](QDialog &d) { k.add(d); }));
        EXPECT_EQ(messages.value(0), "User " + user + " tidak diizinkan utk akses\nHubungi admin toko agar diberikan akses");
        EXPECT_EQ(one("select count(*) from " + k.table), rows_before);
    }
}

}  // namespace
