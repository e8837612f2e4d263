// Every list whose Tambah opens an editor on the list's own rows (the program's own list
// of them): a row added there and saved is deleted at once from the same list, as a
// cashier who entered it by mistake does; the delete compares the list's row with the
// stored one and finds it the same, so it goes through.
#include "base/sql_quote.h"
#include "support/editor_halaman.h"
#include "support/hapus_dan_laporan_kas.h"
#include "support/logged_in_window.h"
#include "windows/data_window_catalogue.h"

#include <QDialog>

namespace {

class TambahLaluHapus : public EditorHalaman<HapusDanLaporanKas<LoggedInWindow>> {
protected:
    QString one(const QString &sql) { return db().scalar(sql).value_or("<none>"); }
};

TEST_F(TambahLaluHapus, ARowJustAddedIsDeletedAtOnceFromTheSameList) {
    start_as("MASTER");
    kosongkan_dokumen();
    isi_induk();
    const QMap<QString, BarisBaru> kasus = baris_baru_per_halaman("HPS", "990011", "DIHAPUS SEGERA");
    const QString kas_awal = one("select group_concat(saldo order by kode) from kas where kode in ('KP','BANK')");
    for (const QString &page_id : halaman_dengan_editor()) {
        SCOPED_TRACE(page_id.toStdString());
        ASSERT_TRUE(kasus.contains(page_id)) << "no case for a list that adds";
        const BarisBaru &k = kasus[page_id];
        click_menu(page_id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(page_id) != nullptr && !request_pending(); }, 60000));
        QString key;
        messages.clear();
        EXPECT_TRUE(di_editor("btambah_", page_id, [&](QDialog &d) { key = k.isi(d); })) << page_id.toStdString();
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
