// A stored row opened for editing, a person's value typed over a field, a known and an
// unknown EAN-13 scanned into it at 5 ms and at a loaded 44-62 ms a key, then the
// person's value typed again at a quick hand's pace and F8: the row holds what was typed.
#include "sapuan_pindaian.h"

TEST_F(SapuanKantor, AValueTypedAfterScansIntoAnEditWindowIsStoredAsTyped) {
    // The last column is the value as the query returns it, not as typed: 7500 reads back as
    // 7500.00, while a phone number keeps its digits, leading zero included.
    const struct {
        const char *halaman, *kode, *kontrol, *isi, *sql, *disimpan;
    } kasus[] = {
        {"f_data_barang", "E1", "DBEdit6", "7500", "select harga_toko from barang where kode=\"E1\"", "7500.00"},
        {"f_data_pelanggan", "P2", "DBEdit5", "081234567890", "select telp from pelanggan where kode=\"P2\"",
         "081234567890"},
        {"f_data_supplier", "S1", "DBEdit5", "154320", "select telp from supplier where kode=\"S1\"", "154320"},
        {"f_transaksi_pengeluaran", "B-1", "DBEdit3", "150000", "select jumlah from pengeluaran where kode=\"B-1\"",
         "150000.00"},
    };
    for (const auto &k : kasus) {
        SCOPED_TRACE(std::string(k.halaman) + " " + k.kontrol);
        click_menu(k.halaman);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(k.halaman) != nullptr; }, 60000));
        click_row(k.halaman, "kode", k.kode);
        auto *grid = control<PageGrid>("dbgrid_", k.halaman);
        ASSERT_NE(grid, nullptr);
        const QModelIndex baris = grid->currentIndex();
        // Outlasts the double-click interval, so the click that selected the row cannot pair with
        // the first press of the double click below.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // Stays false if the field is missing: the ASSERT inside the lambda leaves only the
        // lambda, before F8 is struck.
        bool tertutup = false;
        const bool terbuka = di_jendela(
            [&] { QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(baris).center()); },
            [&](QWidget *m) {
                auto *e = m->findChild<QLineEdit *>(k.kontrol);
                ASSERT_NE(e, nullptr) << "no " << k.kontrol;
                click_to_focus(e, e->rect().center());
                // Selects the stored value so that typing replaces it instead of adding to it.
                press_as_person(Qt::Key_A, Qt::ControlModifier);
                type_as_person(k.isi);
                for (const KodePindai &p : kode_kantor()) {
                    SCOPED_TRACE(p.pemindai.nama + ", " + p.kode.toStdString());
                    p.pemindai.pindai(p.kode, kPersonGap);
                    keys_settle();
                    // Commas are dropped before comparing, so a field showing 7,500 still equals
                    // 7500. Codes marked orang skip this check, and the field may hold something
                    // else after them.
                    if (!p.orang) EXPECT_EQ(e->text().remove(','), k.isi);
                }
                click_to_focus(e, e->rect().center());
                // Whatever the scans left is selected and replaced; without this a kept 7500 could
                // become 75007500.
                press_as_person(Qt::Key_A, Qt::ControlModifier);
                tangan_48(k.isi, QChar());
                keys_settle();
                press_as_person(Qt::Key_F8);
                tertutup = QTest::qWaitFor([&] { return !m->isVisible(); }, 60000);
            });
        ASSERT_TRUE(terbuka) << "a double click on " << k.kode << " opened no window";
        EXPECT_TRUE(tertutup) << "F8 did not store it: " << messages.join(" | ").toStdString();
        // Read from the database after the window has closed, so it proves the stored row and not
        // just the field's text.
        EXPECT_EQ(satu(k.sql), k.disimpan);
    }
}
