// Every list whose Edit opens an editor (the program's own list of them), worked by a
// user whose level may see the page and change its rows but not add to it: a stored
// row opened, a field changed and saved is stored and said saved, never refused for
// the insert right the user lacks; Tambah is refused and stores nothing.
#include "base/sql_quote.h"
#include "data/page_registry.h"
#include "data/run_request.h"
#include "link/print_qstring.h"
#include "support/editor_halaman.h"
#include "support/hapus_dan_laporan_kas.h"
#include "support/logged_in_window.h"
#include "windows/data_window_catalogue.h"

#include <QDialog>
#include <QLineEdit>
#include <functional>

namespace {

class HakUbah : public EditorHalaman<HapusDanLaporanKas<LoggedInWindow>> {
protected:
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
};

// How a list's stored row is changed in its editor (then F8), and the column and value
// the change is stored as.
struct Ubahan {
    std::function<void(QDialog &)> ubah;
    QString column, changed;
};

Ubahan ubah_isian(const char *edit, const QString &text, const QString &column, const QString &changed) {
    return {[edit, text](QDialog &d) {
                LoggedInWindow::type_into(d.findChild<QLineEdit *>(edit), text);
                QTest::keyClick(d.findChild<QLineEdit *>(edit), Qt::Key_F8);
            },
            column, changed};
}

TEST_F(HakUbah, ALevelThatMayEditButNotAddSavesAnEditOfEveryListAndCannotAdd) {
    start_as("MASTER");
    kosongkan_dokumen();
    isi_induk();
    const QMap<QString, BarisBaru> baru = baris_baru_per_halaman("UB", "990021", "SEBELUM DIUBAH");
    const Ubahan nama = ubah_isian("DBEdit2", "SUDAH DIUBAH", "nama", "SUDAH DIUBAH");
    const QMap<QString, Ubahan> ubahan = {
        {"f_data_barang", nama},
        {"f_data_pelanggan", nama},
        {"f_data_member", nama},
        {"f_data_cabang", nama},
        {"f_data_supplier", nama},
        {"f_data_karyawan", nama},
        {"f_data_level", nama},
        {"f_data_kas", nama},
        {"f_transaksi_pengeluaran", ubah_isian("DBEdit3", "7000", "jumlah", "7000.00")},
        {"f_transaksi_mutasi_kas", ubah_isian("DBEdit3", "6000", "rupiah", "6000.00")},
    };
    // The rows, entered on each list by the shop's master user.
    QMap<QString, QString> kunci;
    for (const QString &page_id : halaman_dengan_editor()) {
        SCOPED_TRACE(page_id.toStdString());
        ASSERT_TRUE(baru.contains(page_id) && ubahan.contains(page_id)) << "no case for a list with an editor";
        const BarisBaru &k = baru[page_id];
        click_menu(page_id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(page_id) != nullptr && !request_pending(); }, 60000));
        messages.clear();
        EXPECT_TRUE(di_editor("btambah_", page_id, [&](QDialog &d) { kunci[page_id] = k.isi(d); }));
        ASSERT_EQ(one("select count(*) from " + k.table + " where " + k.key + "=" + sql_value(kunci[page_id])), "1")
            << messages.join(" / ").toStdString();
    }

    int n = 0;
    for (const QString &page_id : halaman_dengan_editor()) {
        SCOPED_TRACE(page_id.toStdString());
        const BarisBaru &k = baru[page_id];
        const Ubahan &u = ubahan[page_id];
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
        EXPECT_TRUE(di_editor("bedit_", page_id, [&](QDialog &d) {
            u.ubah(d);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !request_pending() && !pesan_request.isEmpty(); }, 60000));
            said = pesan_request;
        }));
        EXPECT_EQ(one("select " + u.column + where), u.changed) << messages.join(" / ").toStdString();
        EXPECT_TRUE(said == "Input data sukses" || said == "Transaksi sukses") << said.toStdString();
        for (const QString &m : messages) {
            EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
            EXPECT_FALSE(m.contains("tidak diizinkan")) << m.toStdString();
        }

        // Tambah: refused before any editor opens, nothing stored.
        const QString rows_before = one("select count(*) from " + k.table);
        messages.clear();
        EXPECT_FALSE(di_editor("btambah_", page_id, [&](QDialog &d) { k.isi(d); }));
        EXPECT_EQ(messages.value(0), "User " + user + " tidak diizinkan utk akses\nHubungi admin toko agar diberikan akses");
        EXPECT_EQ(one("select count(*) from " + k.table), rows_before);
    }
}

}  // namespace
