// A barcode scanner worked on every kind of control it can meet, as a shop lives it:
// the cashier or the clerk has typed something or opened something, a code is scanned
// (a scanner's burst, a slow scanner's 40 ms a key, a short code whose Enter comes
// late, a code of letters), then the person goes on (F8, OK, Enter to answer a
// message, Esc in the tender), and what was stored is read back. A scan adds its item
// to the sale on the screen (after a save, to the next sale); where codes are not
// taken a note says so and what to do; what the person typed is kept, and a scan's Enter never
// saves, answers, picks or runs anything.
#include "pindaian_layar.h"

// The till's TANGGAL. A person's date and its slips stay the date shown; a scan after
// them, or into the date, adds its item and leaves the date; F8 then stores the sale
// under the date shown with every item scanned.
TEST_F(PindaianLayar, TheTillsDate) {
    const struct {
        const char *nama;
        QString ketik;              // the person's keys into TANGGAL, after a click on its day
        QList<unsigned long> jeda;  // their pace
        unsigned long sesudah;      // from the last of them to the scan
        Pindai pindai;
        const char *barang;  // the item the scan adds
        QDate tanggal;       // stored
        bool sekaligus = false;  // the machine fell behind: the date and the scan come at once
    } kasus[] = {
        {"a fast typist's date at 35 ms, a scan 400 ms later, all keys at once", "13122026", {35}, 400, kCepat,
         "Kopi Bubuk", QDate(2026, 12, 13), true},
        {"nine digits at a person's pace, a scan 1 s later, all keys at once", "131220265", {180}, 1000, kLambat,
         "Kopi Bubuk", QDate(2026, 12, 13), true},
        {"a fast typist's date at 35 ms, a scan 400 ms later", "13122026", {35}, 400, kCepat, "Kopi Bubuk",
         QDate(2026, 12, 13)},
        {"a fast typist's date at 35 ms, a slow scan 400 ms later", "13122026", {35}, 400, kLambat, "Kopi Bubuk",
         QDate(2026, 12, 13)},
        {"a date at 150 ms with one 80 ms pair, a scan 400 ms later", "13122026", {150, 150, 150, 80, 150, 150, 150},
         400, kLambat, "Kopi Bubuk", QDate(2026, 12, 13)},
        {"a date at 180 ms, a scan 1 s later", "13122026", {180}, 1000, kCepat, "Kopi Bubuk", QDate(2026, 12, 13)},
        {"nine digits at a person's pace, a scan 1 s later", "131220265", {180}, 1000, kCepat, "Kopi Bubuk",
         QDate(2026, 12, 13)},
        {"nine digits at a person's pace, a slow scan 1 s later", "131220265", {180}, 1000, kLambat, "Kopi Bubuk",
         QDate(2026, 12, 13)},
        {"a scan alone, 5 ms a key", "", {}, 0, kCepat, "Kopi Bubuk", kHariIni},
        {"a scan alone, 40 ms a key", "", {}, 0, kLambat, "Kopi Bubuk", kHariIni},
        {"12012345 at 40 ms, its Enter 35 ms late", "", {}, 0, {"", "12012345", 40, 35}, "Teh Manis", kHariIni},
        {"89912345 at 40 ms, its Enter 35 ms late", "", {}, 0, {"", "89912345", 40, 35}, "Gula Aren", kHariIni},
    };
    di_kasir([&](Tf_tambah_penjualan *f) {
        for (const auto &k : kasus) {
            SCOPED_TRACE(k.nama);
            kas_kp(f);
            scan_code("8990001");  // Sabun Mandi, at the item input
            ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            klik_hari(f->tglpo);
            ASSERT_TRUE(f->tglpo->hasFocus());
            if (!k.ketik.isEmpty()) {
                ketuk(k.ketik, k.jeda, kPersonGap);
                if (!k.sekaligus) keys_settle();
            }
            pindai(k.pindai, k.ketik.isEmpty() ? kPersonGap : k.sesudah);
            EXPECT_TRUE(ada(f, {"Sabun Mandi", k.barang})) << barang(f).join(", ").toStdString();
            EXPECT_EQ(f->tglpo->date(), k.tanggal);
            EXPECT_EQ(tampil(f->tglpo), k.tanggal.toString("dd/MM/yyyy"));
            EXPECT_EQ(catatan(f->tglpo), "");
            EXPECT_EQ(f->Edit1->text(), "");
            const QString kode = f8_lunas(f);
            EXPECT_EQ(satu("select tanggal from penjualan where kode=\"" + kode + "\""),
                      k.tanggal.toString("yyyy-MM-dd"));
            const QString b = QString(k.barang) == "Teh Manis" ? "E1" : QString(k.barang) == "Gula Aren" ? "E2" : "K1";
            EXPECT_EQ(baris_jual(kode), "A1|1.00 ; " + b + "|1.00");
            f->tglpo->setDate(kHariIni);
        }
        // A quick person's nine digits at 60 ms, then F8 at once: the first eight are
        // the date, the ninth goes nowhere, and F8 stores the sale under that date.
        kas_kp(f);
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        klik_hari(f->tglpo);
        ketuk("131220266", {60}, kPersonGap);
        EXPECT_EQ(f->Edit1->text(), "");
        const QString kode = f8_lunas(f);
        EXPECT_EQ(satu("select tanggal from penjualan where kode=\"" + kode + "\""), "2026-12-13");
        EXPECT_EQ(baris_jual(kode), "A1|1.00");
    });
}

// Seven items on the till, F8, and the cashier scans one more into JUMLAH BAYAR: the
// tender keeps the amount typed and says the code was not taken, nothing is stored;
// Esc goes back to the sale, the scan there adds the item, and F8 stores the sale with
// it and the amount paid.
TEST_F(PindaianLayar, TheTendersAmount) {
    di_kasir([&](Tf_tambah_penjualan *f) {
        kas_kp(f);
        for (int i = 0; i < 7; ++i) scan_code("8990001");
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->s1->model()->index(1, k_qty).data().toString() == "7"; }, 60000));
        const QString kode = f->ekode->text();
        bool dilihat = false;
        QStringList catatan_tender;
        QString bayar_sesudah;
        {
            const auto t = tender(&dilihat, "", [&](Tf_pengembalian_uang &t) {
                type_as_person("100000");
                const QString diketik = t.lbayar->text();
                for (const Pindai &p : {kCepat, kLambat}) {
                    pindai(p);
                    catatan_tender << catatan(t.lbayar);
                    EXPECT_EQ(t.lbayar->text(), diketik) << p.nama;
                    EXPECT_TRUE(t.isVisible()) << p.nama;
                    EXPECT_EQ(satu("select count(*) from penjualan where kode=\"" + kode + "\""), "0") << p.nama;
                }
                bayar_sesudah = t.lbayar->text();
                press_as_person(Qt::Key_Escape);
            });
            // A message of a save the scan made is answered, and shows below.
            const auto jawab = jawab_pesan(f, &pesan);
            press_as_person(Qt::Key_F8);
            EXPECT_TRUE(QTest::qWaitFor([&] { return dilihat && QApplication::activeModalWidget() == f; }, 60000));
        }
        EXPECT_EQ(pesan, QStringList());
        const QString n = kTidakDiterima + ": tekan Esc untuk kembali ke penjualan, lalu pindai di sana";
        EXPECT_EQ(catatan_tender, (QStringList{n, n}));
        EXPECT_FALSE(bayar_sesudah.isEmpty());
        EXPECT_EQ(satu("select count(*) from penjualan where kode=\"" + kode + "\""), "0");
        EXPECT_EQ(barang(f), QStringList{"Sabun Mandi"});

        click_to_focus(f->Edit1, f->Edit1->rect().center());
        pindai(kCepat);
        ASSERT_TRUE(ada(f, {"Sabun Mandi", "Kopi Bubuk"}));
        EXPECT_EQ(f8_lunas(f), kode);
    });
    const QString kode = satu("select kode from penjualan where kode<>\"J-1\"");
    EXPECT_EQ(baris_jual(kode), "A1|7.00 ; K1|1.00");
    EXPECT_EQ(satu("select concat(bayar,'|',kembali) from penjualan where kode=\"" + kode + "\""),
              "100000.00|63000.00");
}

// PEMBAYARAN's list opened with Down, and a code scanned: the list closes on the term
// it showed, the item is added, and F8 stores the sale on that term.
TEST_F(PindaianLayar, ThePaymentTermsOpenList) {
    di_kasir([&](Tf_tambah_penjualan *f) {
        for (const Pindai &p : {kCepat, kLambat}) {
            SCOPED_TRACE(p.nama);
            kas_kp(f);
            scan_code("8990001");
            ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            const QString term = f->ebayar->text();
            click_as_seen(f->ebayar, QPoint(4, f->ebayar->height() / 2));
            ASSERT_TRUE(f->ebayar->hasFocus());
            press_as_person(Qt::Key_Down);
            ASSERT_TRUE(f->ebayar->list_open());
            pindai(p);
            EXPECT_TRUE(ada(f, {"Sabun Mandi", "Kopi Bubuk"})) << barang(f).join(", ").toStdString();
            EXPECT_FALSE(f->ebayar->list_open());
            EXPECT_EQ(f->ebayar->text(), term);
            const QString kode = f8_lunas(f);
            EXPECT_EQ(baris_jual(kode), "A1|1.00 ; K1|1.00");
            EXPECT_EQ(satu("select jt from penjualan where kode=\"" + kode + "\""), "0.00");
        }
    });
}

// Fields made for a code take a scan as typed, its Enter as the person's Enter: a
// customer's card into the till's customer field chooses the customer, a cash
// account's code into KODE KAS takes the account; F8 stores the sale with both.
TEST_F(PindaianLayar, TheTillsCustomerAndCashAccountFieldsTakeAScan) {
    exec("insert into pelanggan (kode,nama,alamat,saldo_piutang) values "
         "(\"8801234567890\",\"Hendra Gunawan\",\"Jl. Melati\",0)");
    exec("insert into kas (kode,nama,saldo,default_pembelian) values (\"KAS01\",\"KAS DEPAN\",0,\"False\")");
    for (const Pindai &p : {kCepat, kLambat}) {
        SCOPED_TRACE(p.nama);
        di_kasir([&](Tf_tambah_penjualan *f) {
            keyboard_window(f);
            click_to_focus(f->eno_member, f->eno_member->rect().center());
            pindai({p.nama, "8801234567890", p.jeda}, kPersonGap);
            EXPECT_EQ(f->enama->text(), "Hendra Gunawan");
            EXPECT_TRUE(f->ekode_kas->hasFocus());
            pindai({p.nama, "KAS01", p.jeda}, kPersonGap);
            EXPECT_EQ(f->ekode_kas->text(), "KAS01");
            EXPECT_TRUE(f->ebayar->hasFocus());
            EXPECT_EQ(catatan(f), "");
            EXPECT_EQ(barang(f), QStringList());
            click_to_focus(f->Edit1, f->Edit1->rect().center());
            scan_code("8990001");
            ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            const QString kode = f8_lunas(f);
            EXPECT_EQ(satu("select concat(pelanggan,'|',nama_pelanggan,'|',kode_kas) from penjualan where kode=\"" +
                           kode + "\""),
                      "8801234567890|Hendra Gunawan|KAS01");
            EXPECT_EQ(baris_jual(kode), "A1|1.00");
        });
    }
}

// A member's card scanned into the member editor's Kode (masked) is the card typed:
// Simpan stores its digest and its number. At the till the same card scanned into the
// member box (F3) finds the member, and F8 stores the sale as the member's.
TEST_F(PindaianLayar, AMemberCardIntoTheMemberEditorThenIntoTheTillsMemberBox) {
    const QString kartu = "7788990011223";
    ASSERT_NE(buka("f_data_member"), nullptr);
    QString catatan_kode;
    with_form<Tf_input_member>("btambah_", "f_data_member", [&](Tf_input_member &f) {
        click_to_focus(f.DBEdit1, f.DBEdit1->rect().center());
        pindai({"card at 5 ms", kartu, 5}, kPersonGap);
        catatan_kode = catatan(&f);
        EXPECT_EQ(f.DBEdit1->text(), kartu);
        click_to_focus(f.DBEdit2, f.DBEdit2->rect().center());
        type_as_person("SITI");
        click_as_seen(f.bsimpan, f.bsimpan->rect().center());
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(catatan_kode, "");
    EXPECT_EQ(satu("select concat(no_kartu,'|',nama) from member where id_kartu=md5(\"" + kartu + "\")"),
              kartu + "|SITI");

    di_kasir([&](Tf_tambah_penjualan *f) {
        kas_kp(f);
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        bool dipindai = false;
        QString catatan_kotak;
        bool dilihat = false;
        // The box F3 opens over the till (itself a modal window).
        const auto kotak_kartu = when_shown<QInputDialog>(
            [&](QInputDialog &kotak) {
                EXPECT_EQ(kotak.labelText(), "Scan / ketik nomor kartu member");
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return QApplication::focusWidget() && kotak.isAncestorOf(QApplication::focusWidget()); },
                    60000));
                pindai({"card at 40 ms", kartu, 40}, kPersonGap);
                catatan_kotak = catatan(&kotak);
                dipindai = true;
            },
            &dilihat);
        press_as_person(Qt::Key_F3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dipindai && f->enama->text() == "SITI"; }, 60000));
        EXPECT_EQ(catatan_kotak, "");
        EXPECT_EQ(f->eno_member->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f->Edit1->text(), "");
        EXPECT_EQ(barang(f), QStringList{"Sabun Mandi"});
        const QString kode = f8_lunas(f);
        EXPECT_EQ(satu("select concat(pelanggan=md5(\"" + kartu +
                       "\"),'|',nama_pelanggan,'|',member) from penjualan where kode=\"" + kode + "\""),
                  "1|SITI|True");
        EXPECT_EQ(baris_jual(kode), "A1|1.00");
    });
}

// Terima Piutang: a customer's card scanned into the customer field chooses the
// customer, an invoice's code scanned into the invoice cell fills its line; the
// amount typed and F8 store the payment against that invoice.
TEST_F(PindaianLayar, ThePaymentFormsCustomerAndInvoiceFields) {
    exec("insert into pelanggan (kode,nama,alamat,saldo_piutang) values "
         "(\"8801234567890\",\"Hendra Gunawan\",\"Jl. Melati\",150000)");
    exec("insert into penjualan (kode,tanggal,pelanggan,jt,lunas,piutang) values "
         "(\"PJ-0042\",\"2026-11-20\",\"8801234567890\",30,\"False\",150000)");
    ASSERT_NE(buka("f_transaksi_piutang"), nullptr);
    answerer.stop();
    QStringList kode;
    for (const Pindai &p : {kCepat, kLambat}) {
        SCOPED_TRACE(p.nama);
        with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
            kode << f.ekode->text();
            f.etanggal->setDate(kHariIni);
            click_to_focus(f.esupplier, f.esupplier->rect().center());
            pindai({p.nama, "8801234567890", p.jeda}, kPersonGap);
            EXPECT_EQ(f.lnama->text(), "Hendra Gunawan");
            EXPECT_EQ(f.ealamat->text(), "Jl. Melati");
            EXPECT_TRUE(f.ekode_kas->hasFocus());
            pilih_kas_bayar(f, "BCA");
            const QRect r = f.s1->visualRect(f.s1->model()->index(1, 0));
            click_to_focus(f.s1->viewport(), QPoint(r.left() + 3, r.center().y()));
            ASSERT_EQ(f.s1->currentColumn(), 0);
            pindai({p.nama, "PJ-0042", p.jeda}, kPersonGap);
            EXPECT_EQ(f.s1->model()->index(1, 0).data().toString(), "PJ-0042");
            EXPECT_EQ(f.s1->currentColumn(), 4);
            EXPECT_EQ(catatan(&f), "");
            type_as_person("50000");
            press_as_person(Qt::Key_Return);
            simpan_lalu_keluar(f);
        });
    }
    ASSERT_EQ(kode.size(), 2);
    for (const QString &k : kode)
        EXPECT_EQ(rows("select concat(p.pelanggan,'|',i.kode_piutang,'|',i.jumlah) from piutang p join itempiutang i "
                       "on i.kode=p.kode where p.kode=\"" + k + "\""),
                  QStringList{"8801234567890|PJ-0042|50000.00"})
            << k.toStdString();
    EXPECT_EQ(satu("select piutang from penjualan where kode=\"PJ-0042\""), "50000.00");
}

// A password manager types the password at 5 ms a key, then Enter, into the login's
// masked field: the password is there as typed, no note names it, and OK logs in as
// that user.
TEST_F(PindaianLayar, APasswordTypedByAPasswordManagerLogsIn) {
    const QString sandi = "Rahasia#2026";
    exec("insert into karyawan (kode,nama,level,password) select \"RINA\",\"RINA\",level,md5(\"" + sandi +
         "\") from karyawan where kode=\"MASTER\"");
    w.reset();
    sudah_login = false;
    w = std::make_unique<Tf_utama>();
    TSettingKoneksi *page = open_local_login(*w);
    ASSERT_NE(page, nullptr);
    click(page->localhost_user);
    type_as_person("RINA");
    click(page->localhost_password);
    ASSERT_TRUE(page->localhost_password->hasFocus());
    ketuk(sandi + "\r", {5}, kPersonGap);
    keys_settle();
    EXPECT_EQ(page->localhost_password->text(), sandi);
    for (const QLabel *l : w->findChildren<QLabel *>()) EXPECT_FALSE(l->text().contains(sandi)) << l->objectName().toStdString();
    EXPECT_EQ(catatan(page->localhost_password), "");
    click(page->buttonkoneklocal);
    ASSERT_TRUE(QTest::qWaitFor([] { return bool(sudah_login); }, 60000));
    EXPECT_EQ(w->user(), "RINA");
}

// A message of the till up when a code is scanned: the print question, a printer that
// refuses the receipt, a stock message. The message stays until the cashier answers it
// (Enter, or Space on its button), the code named under the total meanwhile; the scan's
// item then goes on the next sale, which F8 stores with it.
TEST_F(PindaianLayar, ATillMessageWaitsForTheCashierAndTheScanGoesOnTheNextSale) {
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
    di_kasir([&](Tf_tambah_penjualan *f) {
        f->cprint_after_save->setChecked(true);
        struct Kasus {
            std::string nama;
            bool tolak;  // the queue refuses jobs
            Pemindai pemindai;
        };
        QList<Kasus> kasus;
        for (const Pemindai &p : semua_pemindai()) kasus.append({"the print question, " + p.nama, false, p});
        for (const Pemindai &p : semua_pemindai().mid(0, 2)) kasus.append({"a printer error, " + p.nama, true, p});
        for (const auto &k : kasus) {
            SCOPED_TRACE(k.nama);
            if (k.tolak) {
                ASSERT_TRUE(cups.reject_jobs("kasir")) << cups.error().toStdString();
            }
            kas_kp(f);
            scan_code("8990001");
            ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            const QString kode = f->ekode->text();
            QString dilihat_pesan, masih, tanda_saat;
            bool dijawab = false, dibayar = false;
            const auto jaga = ketika_pesan(f, &dilihat_pesan, [&] {
                keyboard_window(f);
                k.pemindai.pindai(kEan, 1000);
                QTest::qWait(200);
                masih = pesan_kasir(f);
                tanda_saat = tanda(f);
                EXPECT_EQ(barang(f), QStringList()) << "the scan's item came before the answer";
                tekan(f, Qt::Key_Return);
                dijawab = true;
            });
            {
                const auto t = tender(&dibayar, "100000");
                press_as_person(Qt::Key_F8);
                ASSERT_TRUE(QTest::qWaitFor([&] { return dijawab && !f->VDialog1->shown(); }, 60000));
            }
            if (k.tolak) EXPECT_TRUE(dilihat_pesan.contains("not accepting jobs")) << dilihat_pesan.toStdString();
            else EXPECT_EQ(dilihat_pesan, "Cetak Struk Penjualan ??");
            EXPECT_EQ(masih, dilihat_pesan) << "the scan answered the message";
            EXPECT_EQ(tanda_saat, "Kode " + kEan + " menunggu");
            EXPECT_EQ(baris_jual(kode), "A1|1.00");
            ASSERT_TRUE(ada(f, {"Kopi Bubuk"})) << barang(f).join(", ").toStdString();
            // The message is the stored sale's, though the till was cleared: the item is on
            // the sale shown, and the till says it went on the next sale.
            EXPECT_EQ(tanda(f), "Kode " + kEan + " masuk penjualan berikutnya");
            EXPECT_NE(f->ekode->text(), kode);
            EXPECT_EQ(f->Edit1->text(), "");
            // The next sale goes on from the item scanned.
            f->cprint_after_save->setChecked(false);
            kas_kp(f);
            const QString berikut = f8_lunas(f);
            EXPECT_EQ(baris_jual(berikut), "K1|1.00");
            f->cprint_after_save->setChecked(true);
            if (k.tolak) {
                ASSERT_TRUE(cups.add_raw_queue("kasir")) << cups.error().toStdString();
            }
        }

        // Garam is out of stock: F8 says so; a letter struck at it, then Space on the
        // message's button, answer it and type nothing into the item input; the next
        // scan adds its item.
        f->cprint_after_save->setChecked(false);
        kas_kp(f);
        scan_code("8990009");
        ASSERT_TRUE(ada(f, {"Garam"}));
        QString stok;
        const auto jaga = ketika_pesan(f, &stok, [f] {
            stamped_key(Qt::Key_N, "n", kPersonGap);
            tekan(f, Qt::Key_Space);
        });
        press_as_person(Qt::Key_F8);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stok.isEmpty() && !f->VDialog1->shown(); }, 60000));
        keys_settle();
        EXPECT_EQ(stok, "STOK Garam TIDAK MENCUKUPI PERMINTAAN");
        EXPECT_EQ(f->Edit1->text(), "");
        pindai(kCepat, kPersonGap);
        EXPECT_TRUE(ada(f, {"Garam", "Kopi Bubuk"})) << barang(f).join(", ").toStdString();
        EXPECT_EQ(f->Edit1->text(), "");
    });
}

// Terima Piutang's TANGGAL: a code of letters or digits scanned into it goes nowhere,
// with a note naming it; the date the person types after it, and Tab, is the date; F8
// stores it.
TEST_F(PindaianLayar, ThePaymentFormsDate) {
    ASSERT_NE(buka("f_transaksi_piutang"), nullptr);
    answerer.stop();
    QString kode;
    QStringList catatan_tanggal;
    with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
        kode = f.ekode->text();
        f.etanggal->setDate(kHariIni);
        type_into(f.esupplier, "P1");
        QTest::keyClick(f.esupplier, Qt::Key_Return);
        pilih_kas_bayar(f, "BCA");
        QTest::keyClicks(f.s1, "J-1");
        QTest::keyClick(f.s1, Qt::Key_Return);
        QTest::keyClicks(f.s1, "100000");
        QTest::keyClick(f.s1, Qt::Key_Return);
        for (const auto &[p, kode] : semua_kode()) {
            SCOPED_TRACE(p.nama);
            klik_hari(f.etanggal);
            p.pindai(kode, kPersonGap);
            catatan_tanggal << catatan(f.etanggal);
            EXPECT_EQ(tampil(f.etanggal), "14/12/2026");
            EXPECT_TRUE(f.etanggal->hasFocus());
        }
        type_as_person("12122026");
        press_as_person(Qt::Key_Tab);
        EXPECT_FALSE(f.etanggal->hasFocus());
        EXPECT_EQ(f.etanggal->date(), QDate(2026, 12, 12));
        simpan_lalu_keluar(f);
    });
    EXPECT_EQ(catatan_tanggal, catatan_semua_kode());
    EXPECT_EQ(satu("select tanggal from piutang where kode=\"" + kode + "\""), "2026-12-12");
}

// The date-range dialog: a code scanned into its start runs nothing and the dates stay;
// OK then looks for the period shown.
TEST_F(PindaianLayar, TheDateRangeDialog) {
    exec("insert into pengeluaran (kode,tanggal,kd_biaya,keterangan,kode_kas,jumlah) values "
         "(\"B-10\",\"2026-12-10\",\"LST\",\"Listrik\",\"KP\",125000)");
    const QString id = "f_transaksi_pengeluaran";
    QWidget *halaman = buka(id);
    ASSERT_NE(halaman, nullptr);
    bool dilihat = false, ditutup = false;
    QStringList catatan_mulai;
    when_modal_opens([&](QWidget *w) {
        auto *d = qobject_cast<Tf_dialog_tanggal *>(w);
        ASSERT_NE(d, nullptr);
        dilihat = true;
        d->DateEdit1->setDate(kHariIni);
        d->DateEdit2->setDate(kHariIni);
        klik_hari(d->DateEdit1);
        type_as_person("09122026");
        const QPointer<QDialog> dialog(d);
        for (const auto &[p, kode] : semua_kode()) {
            SCOPED_TRACE(p.nama);
            messages.clear();
            p.pindai(kode, 1000);
            QTest::qWait(100);
            ASSERT_TRUE(dialog && dialog->isVisible()) << "the scan's Enter ran OK";
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
            catatan_mulai << catatan(d->DateEdit1);
            EXPECT_EQ(tampil(d->DateEdit1), "09/12/2026");
        }
        click_as_seen(d->Button1, d->Button1->rect().center());
        QTest::qWait(100);
        ditutup = !dialog || !dialog->isVisible();
    });
    halaman->findChild<QAction *>("menu_tampilan_periode_" + id)->trigger();
    EXPECT_TRUE(dilihat);
    EXPECT_EQ(catatan_mulai, catatan_semua_kode());
    EXPECT_TRUE(ditutup) << "OK found nothing in the period typed";
    MemTable *t = view_dataset(id);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->row_count(), 1);
    EXPECT_EQ(t->text(0, t->field_index("kode")), "B-10");
}

// The purchase: a supplier's code scanned into its supplier field chooses the
// supplier; a scan into its date goes nowhere and the date typed stays; a scan into
// its item cell fills the line; F8 stores all three.
TEST_F(PindaianLayar, ThePurchasesSupplierDateAndItemCell) {
    exec("insert into supplier (kode,nama,alamat,saldo_piutang) values (\"SUP-0077\",\"PT Maju Jaya\",\"Jl. Raya\",0)");
    ASSERT_NE(buka("f_transaksi_pembelian"), nullptr);
    answerer.stop();
    QString kode, catatan_supplier;
    QStringList catatan_tanggal;
    bool dilihat = false;
    ModalDriver kotak;
    {
        const auto form = when_shown<Tf_tambah_pembelian>(
            [&](Tf_tambah_pembelian &f) {
                kode = f.ekode->text();
                f.tglpo->setDate(kHariIni);
                click_to_focus(f.ekodep, f.ekodep->rect().center());
                pindai({"supplier code at 40 ms", "SUP-0077", 40}, kPersonGap);
                catatan_supplier = catatan(&f);
                EXPECT_EQ(f.lnama->text(), "PT Maju Jaya");
                klik_hari(f.tglpo);
                type_as_person("11122026");
                for (const Pindai &p : {kCepat, kLambat}) {
                    pindai(p);
                    catatan_tanggal << catatan(f.tglpo);
                    EXPECT_EQ(tampil(f.tglpo), "11/12/2026") << p.nama;
                }
                const auto sel = [&](int c) { return f.s1->model()->index(1, c).data().toString(); };
                EXPECT_EQ(sel(0), "");
                // The item cell of the first line, clicked, then the scan.
                const QRect r = f.s1->visualRect(f.s1->model()->index(1, 0));
                click_as_seen(f.s1->viewport(), QPoint(r.left() + 3, r.center().y()));
                ASSERT_EQ(f.s1->currentColumn(), 0);
                pindai(kLambat);
                EXPECT_EQ(sel(0), "Kopi Bubuk");
                EXPECT_EQ(f.s1->currentColumn(), 2);
                tiga_lalu_simpan(f, kotak);
            },
            &dilihat);
        click(control<QWidget>("btambah_", "f_transaksi_pembelian"));
    }
    EXPECT_EQ(kotak.boxes.value(0), "Data telah disimpan");
    EXPECT_EQ(catatan_tanggal, QStringList(2, kTolakSini));
    EXPECT_EQ(catatan_supplier, "");
    EXPECT_EQ(satu("select concat(supplier,'|',tanggal) from pembelian where kode=\"" + kode + "\""),
              "SUP-0077|2026-12-11");
    EXPECT_EQ(rows("select concat(kode_barang,'|',qty) from itempembelian where kode=\"" + kode + "\""),
              QStringList{"K1|3.00"});
}

// The member editor's birthday and expiry: a scan into either goes nowhere, the dates
// typed stay, and Simpan stores them.
TEST_F(PindaianLayar, TheMemberEditorsDates) {
    ASSERT_NE(buka("f_data_member"), nullptr);
    QStringList catatan_tanggal;
    with_form<Tf_input_member>("btambah_", "f_data_member", [&](Tf_input_member &f) {
        QTest::keyClicks(f.DBEdit1, "778899");
        type_into(f.DBEdit2, "SITI");
        f.DateEdit1->setDate(kHariIni);
        f.DateEdit2->setDate(kHariIni);
        const struct {
            QDateEdit *d;
            const char *ketik, *tampil;
        } tanggal[] = {{f.DateEdit1, "02041990", "02/04/1990"}, {f.DateEdit2, "31122027", "31/12/2027"}};
        for (const auto &t : tanggal)
            for (const Pindai &p : {kCepat, kLambat}) {
                SCOPED_TRACE(std::string(t.tampil) + ", " + p.nama);
                klik_hari(t.d);
                type_as_person(t.ketik);
                pindai(p);
                catatan_tanggal << catatan(t.d);
                EXPECT_EQ(tampil(t.d), t.tampil);
            }
        click_as_seen(f.bsimpan, f.bsimpan->rect().center());
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(catatan_tanggal, QStringList(4, kTolakSini));
    EXPECT_EQ(satu("select concat(tgl_lahir,'|',expired) from member where nama=\"SITI\""), "1990-04-02|2027-12-31");
}

// Where the cursor stands on the till, a scan adds its item at once and once: on the
// empty line's QTY that a quantity's Enter moved to (a cell that takes no typing), on a
// filled line's QTY that it moved to (the digits refused there say so in a note, never
// in a message), and on a filled line's NAMA; no word of waiting shows; F8 stores each
// item once.
TEST_F(PindaianLayar, AScanAtTheTillGoesOnAtOnceWhereverTheCursorStands) {
    const struct {
        const char *nama;
        std::function<void(Tf_tambah_penjualan *)> kursor;  // after Sabun Mandi is on the sale
        QStringList barang;                                 // on the sale after the scan
        const char *baris;                                  // stored
    } kasus[] = {
        {"after a quantity's Enter",
         [](Tf_tambah_penjualan *f) {
             klik_sel(f, 1, k_qty);
             type_as_person("3");
             press_as_person(Qt::Key_Return);
             EXPECT_EQ(f->s1->currentIndex().row(), 2);
             EXPECT_EQ(f->s1->currentIndex().column(), int(k_qty));
         },
         {"Sabun Mandi", "Kopi Bubuk"},
         "A1|3.00 ; K1|1.00"},
        {"two lines, a quantity on the first and Enter",
         [](Tf_tambah_penjualan *f) {
             scan_code("12012345");
             ASSERT_TRUE(ada(f, {"Sabun Mandi", "Teh Manis"}));
             klik_sel(f, 1, k_qty);
             type_as_person("3");
             press_as_person(Qt::Key_Return);
             EXPECT_EQ(f->s1->currentIndex().row(), 2);
             EXPECT_EQ(f->s1->currentIndex().column(), int(k_qty));
         },
         {"Sabun Mandi", "Teh Manis", "Kopi Bubuk"},
         "A1|3.00 ; E1|1.00 ; K1|1.00"},
        {"on a filled line's name cell",
         [](Tf_tambah_penjualan *f) {
             klik_sel(f, 1, k_nama);
             EXPECT_EQ(f->s1->currentIndex().row(), 1);
             EXPECT_EQ(f->s1->currentIndex().column(), int(k_nama));
         },
         {"Sabun Mandi", "Kopi Bubuk"},
         "A1|1.00 ; K1|1.00"},
    };
    // Enough soap for a sale of three at every scanner's pace, in each case.
    exec("update barang set toko=1000 where kode=\"A1\"");
    di_kasir([&](Tf_tambah_penjualan *f) {
        for (const auto &k : kasus)
            for (const Pemindai &p : semua_pemindai()) {
                SCOPED_TRACE(std::string(k.nama) + ", " + p.nama);
                kas_kp(f);
                scan_code("8990001");
                ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
                k.kursor(f);
                const QString qty = f->s1->model()->index(2, k_qty).data().toString();
                p.pindai(kEan, kPersonGap);
                // At once: the cashier does nothing between the scan and this look.
                EXPECT_EQ(barang(f), k.barang) << messages.join(" | ").toStdString();
                EXPECT_EQ(tanda(f), "");
                EXPECT_EQ(pesan_kasir(f), "");
                QTest::qWait(200);
                EXPECT_EQ(barang(f), k.barang);
                EXPECT_EQ(pesan_kasir(f), "");
                EXPECT_FALSE(f->VDialog1->shown());
                EXPECT_EQ(f->s1->model()->index(2, k_qty).data().toString(), qty.isEmpty() ? "1" : qty);
                EXPECT_EQ(f->Edit1->text(), "");
                EXPECT_EQ(baris_jual(f8_lunas(f)), k.baris);
            }
    });
}

// Sabun Mandi scanned three times, then Kopi Bubuk, at the item input and with the
// cursor on the soap's name (where the till takes no typing and a scan goes on at the
// first empty line): each repeat adds to the soap's line and leaves no row behind it,
// neither one the screen shows with no name nor one that holds an item's code under an
// empty name; F8 stores the soap three times and the coffee once, and the stock moves
// by exactly that.
TEST_F(PindaianLayar, TheSameItemScannedAgainAddsToItsLineAndLeavesNoHalfRow) {
    di_kasir([&](Tf_tambah_penjualan *f) {
        for (const Pemindai &p : semua_pemindai())
            for (const bool di_nama : {false, true}) {
                SCOPED_TRACE(p.nama + (di_nama ? ", on the soap's name" : ", at the item input"));
                exec("update barang set toko=50");
                kas_kp(f);
                for (const QString &kode : {QString("8990001"), QString("8990001"), QString("8990001"), kEan}) {
                    if (di_nama && f->jual.baris[1].terpakai()) klik_sel(f, 1, k_nama);
                    p.pindai(kode, kPersonGap);
                }
                ASSERT_TRUE(ada(f, {"Sabun Mandi", "Kopi Bubuk"})) << barang(f).join(", ").toStdString();
                EXPECT_EQ(f->s1->model()->index(1, k_qty).data().toString(), "3");
                EXPECT_EQ(f->s1->model()->index(2, k_qty).data().toString(), "1");
                // Every row of the grid as the cashier reads it, and what it carries.
                const QAbstractItemModel *m = f->s1->model();
                for (int r = 1; r < m->rowCount(); ++r) {
                    QStringList sel;
                    for (int c = 0; c < m->columnCount(); ++c) sel << m->index(r, c).data().toString();
                    const bool bernama = !sel[k_nama].isEmpty();
                    EXPECT_TRUE(bernama || sel.join("").trimmed().isEmpty()) << r << ": " << sel.join("|").toStdString();
                    EXPECT_TRUE(bernama || !f->jual.baris[size_t(r)].ada_barang())
                        << r << ": " << f->jual.baris[size_t(r)].kode_barang.toStdString();
                }
                EXPECT_EQ(baris_jual(f8_lunas(f)), "A1|3.00 ; K1|1.00");
                EXPECT_EQ(rows("select concat(kode,'|',toko) from barang where kode in (\"A1\",\"K1\") order by kode"),
                          QStringList({"A1|47.00", "K1|49.00"}));
            }
    });
}

// The pick panel open over the till (a name typed that two items carry): a scan waits,
// named under the total; the cashier's Enter picks the panel's first item, and the
// scanned one goes on after it, once; F8 stores both.
TEST_F(PindaianLayar, AScanWhileThePickPanelIsOpenWaitsShownAndGoesOnOnce) {
    di_kasir([&](Tf_tambah_penjualan *f) {
        for (const Pindai &p : {kCepat, kLambat}) {
            SCOPED_TRACE(p.nama);
            kas_kp(f);
            type_as_person("Ma");
            press_as_person(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->panel_pilih_barang != nullptr; }, 60000));
            auto *grid = f->findChild<QTableView *>("gridname_view_f_tambah_penjualan");
            ASSERT_NE(grid, nullptr);
            ASSERT_TRUE(grid->hasFocus());
            const QString dipilih = grid->model()->index(grid->currentIndex().row(), 2).data().toString();
            pindai(p, kPersonGap);
            QTest::qWait(200);
            EXPECT_EQ(barang(f), QStringList{"Ma"});
            EXPECT_TRUE(f->panel_pilih_barang);
            EXPECT_EQ(tanda(f), "Kode " + kEan + " menunggu");
            press_as_person(Qt::Key_Return);
            ASSERT_TRUE(ada(f, {dipilih, "Kopi Bubuk"})) << barang(f).join(", ").toStdString();
            QTest::qWait(200);
            EXPECT_EQ(barang(f), (QStringList{dipilih, "Kopi Bubuk"}));
            EXPECT_EQ(f->s1->model()->index(2, k_qty).data().toString(), "1");
            EXPECT_EQ(tanda(f), "");
            const QString b = dipilih == "Teh Manis" ? "E1" : "A1";
            EXPECT_EQ(baris_jual(f8_lunas(f)), b + "|1.00 ; K1|1.00");
        }
    });
}

// A sale on "1 Minggu" without a customer: F8 asks "Browse data pelanggan??", and a code
// scanned then waits, named under the total. The cashier answers Yes, picks Budi, and
// the sale is stored without it; the scanned item is on the next sale, and the till
// says so; F8 stores it there.
TEST_F(PindaianLayar, AScanDuringTheCustomerQuestionGoesOnTheNextSaleAndIsSaid) {
    di_kasir([&](Tf_tambah_penjualan *f) {
        kas_kp(f);
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        click_as_seen(f->ebayar, QPoint(4, f->ebayar->height() / 2));
        press_as_person(Qt::Key_Down);
        press_as_person(Qt::Key_Down);
        press_as_person(Qt::Key_Return);
        ASSERT_EQ(f->ebayar->text(), "1 Minggu");
        click_to_focus(f->Edit1, f->Edit1->rect().center());
        const QString kode = f->ekode->text();

        bool dipilih = false;
        const auto pilih = when_shown<Tf_viewpelanggan>([](Tf_viewpelanggan &) { press_as_person(Qt::Key_Return); },
                                                        &dipilih);
        auto p = pindai_saat_tanya(f);
        press_as_person(Qt::Key_F8);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f->ekode->text() != kode && f->isEnabled() && barang(f) == QStringList{"Kopi Bubuk"}; }, 60000))
            << barang(f).join(", ").toStdString() << " / " << pesan.join(" | ").toStdString();
        p->jawab.reset();
        EXPECT_TRUE(p->tanya.endsWith("Browse data pelanggan??")) << p->tanya.toStdString();
        EXPECT_EQ(p->tanda, "Kode " + kEan + " menunggu");
        EXPECT_EQ(p->baris, QStringList{"Sabun Mandi"});
        EXPECT_TRUE(dipilih);
        EXPECT_EQ(tanda(f), "Kode " + kEan + " masuk penjualan berikutnya");
        EXPECT_EQ(baris_jual(kode), "A1|1.00");
        EXPECT_EQ(satu("select concat(pelanggan,'|',jt) from penjualan where kode=\"" + kode + "\""), "P1|7.00");
        kas_kp(f);
        EXPECT_EQ(baris_jual(f8_lunas(f)), "K1|1.00");
    });
}

// A code scanned while the till asks "KELUAR DARI FORM INI" waits, named under the total;
// Yes closes the till, which first says the code was not added; nothing is stored.
TEST_F(PindaianLayar, ClosingTheTillSaysWhichWaitingScanItDrops) {
    di_kasir([&](Tf_tambah_penjualan *f) {
        QPointer<Tf_tambah_penjualan> form = f;
        kas_kp(f);
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        const QString kode = f->ekode->text();
        auto p = pindai_saat_tanya(f);
        press_as_person(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.isNull() || !form->isVisible(); }, 60000))
            << pesan.join(" | ").toStdString();
        p->jawab.reset();
        EXPECT_EQ(p->tanya, "KELUAR DARI FORM INI");
        EXPECT_EQ(p->tanda, "Kode " + kEan + " menunggu");
        EXPECT_EQ(p->baris, QStringList{"Sabun Mandi"});
        EXPECT_EQ(pesan, QStringList{"Kode " + kEan + " tidak masuk penjualan: form penjualan ditutup"});
        EXPECT_EQ(satu("select count(*) from penjualan where kode=\"" + kode + "\""), "0");
        EXPECT_EQ(satu("select count(*) from itempenjualan"), "0");
    });
}


// A slower scanner struck in real time, on every control where its digits once landed:
// the till's date, the tender's amount after 100000, the down payment, a customer's
// name, the till's question to leave an unsaved sale, the purchase's date. The code
// never reaches the control and never answers; each is ended as a person ends it and
// read back from the database.
TEST_F(PindaianLayar, ASlowScannerStruckInRealTime) {
    const QString kTanggalEan = "12012345";  // Teh Manis: reads as 12/01/2345
    for (const PindaiNyata &p : kNyata) {
        SCOPED_TRACE(p.nama);
        di_kasir([&](Tf_tambah_penjualan *f) {
            // The till's date: the item goes on the sale, the date stays.
            kas_kp(f);
            scan_code("8990001");
            ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            klik_hari(f->tglpo);
            pindai_nyata(p, kTanggalEan);
            EXPECT_TRUE(ada(f, {"Sabun Mandi", "Teh Manis"})) << barang(f).join(", ").toStdString();
            EXPECT_EQ(tampil(f->tglpo), kHariIni.toString("dd/MM/yyyy"));
            QString kode = f8_lunas(f);
            EXPECT_EQ(satu("select tanggal from penjualan where kode=\"" + kode + "\""), "2026-12-14");
            EXPECT_EQ(baris_jual(kode), "A1|1.00 ; E1|1.00");

            // The tender's amount after 100000: kept, a note says the code was not taken, Enter pays.
            kas_kp(f);
            scan_code("8990001");
            ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            kode = f->ekode->text();
            QString bayar, catatan_bayar;
            bool dilihat = false;
            {
                const auto jawab = jawab_pesan(f);
                const auto t = tender(&dilihat, "", [&](Tf_pengembalian_uang &t) {
                    type_as_person("100000");
                    pindai_nyata(p, kEan);
                    bayar = t.lbayar->text();
                    catatan_bayar = catatan(t.lbayar);
                    press_as_person(Qt::Key_Return);
                });
                tekan(f, Qt::Key_F8);
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return satu("select count(*) from penjualan where kode=\"" + kode + "\"") == "1"; }, 60000));
            }
            EXPECT_EQ(strip_thousand_separators(bayar), "100000");
            EXPECT_TRUE(catatan_bayar.startsWith(kTidakDiterima)) << catatan_bayar.toStdString();
            EXPECT_EQ(satu("select concat(jumlah,'|',bayar,'|',kembali) from penjualan where kode=\"" + kode + "\""),
                      "5000.00|100000.00|95000.00");
            EXPECT_EQ(baris_jual(kode), "A1|1.00");
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->ekode->text() != kode && f->isEnabled(); }, 60000));

            // The question to leave an unsaved sale: the scan answers nothing; No keeps
            // the sale, the code then goes on it, and F8 stores both.
            kas_kp(f);
            scan_code("8990001");
            ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            QString tanya, masih;
            {
                const auto jaga = ketika_pesan(f, &tanya, [&] {
                    pindai_nyata(p, kEan);
                    QTest::qWait(150);
                    masih = pesan_kasir(f);
                    auto *tidak = f->VDialog1->current_panel()->findChild<QPushButton *>("tombol_tidak");
                    click_as_seen(tidak, tidak->rect().center());
                });
                click_to_focus(f->Edit1, f->Edit1->rect().center());
                press_as_person(Qt::Key_Escape);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !tanya.isEmpty() && !f->VDialog1->shown(); }, 60000));
            }
            EXPECT_EQ(tanya, "KELUAR DARI FORM INI");
            EXPECT_EQ(masih, tanya) << "the scan answered the question";
            ASSERT_TRUE(f->isVisible()) << "the till closed";
            EXPECT_TRUE(ada(f, {"Sabun Mandi", "Kopi Bubuk"})) << barang(f).join(", ").toStdString();
            kode = f8_lunas(f);
            EXPECT_EQ(baris_jual(kode), "A1|1.00 ; K1|1.00");

            // The down payment: 1000 paid of 5000; a scan while "Uang tidak cukup" asks
            // answers nothing, the cashier's Yes does; the DP stays 1000 with a note;
            // OK stores 4000 owed.
            kas_kp(f);
            click_to_focus(f->eno_member, f->eno_member->rect().center());
            type_as_person("P1");
            press_as_person(Qt::Key_Return);
            click_to_focus(f->Edit1, f->Edit1->rect().center());
            scan_code("8990001");
            ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            kode = f->ekode->text();
            QString dp, sisa, catatan_dp, kurang, kurang_masih;
            bool dp_dilihat = false;
            {
                // "Uang tidak cukup" is the cashier's to answer here, not the window's answerer.
                answerer.stop();
                const auto kotak = ketika_kotak([&](QMessageBox *b) {
                    const QPointer<QMessageBox> tanya(b);
                    kurang = b->text();
                    pindai_nyata(p, kEan);
                    QTest::qWait(150);
                    kurang_masih = tanya && tanya->isVisible() ? tanya->text() : QString();
                });
                const auto jawab = jawab_pesan(f);
                // The tender has the keyboard once it is up, as the window manager gives it.
                const auto t = tender(&dilihat, "", [&](Tf_pengembalian_uang &t) {
                    t.activateWindow();
                    EXPECT_TRUE(QTest::qWaitFor([&t] { return QApplication::activeWindow() == &t; }, 60000));
                    click_to_focus(t.lbayar, t.lbayar->rect().center());
                    type_as_person("1000");
                    press_as_person(Qt::Key_Return);
                });
                const auto d = when_shown<Tf_pembayaran_dp>(
                    [&](Tf_pembayaran_dp &d) {
                        click_to_focus(d.Edit2, QPoint(d.Edit2->width() - 4, d.Edit2->height() / 2));
                        pindai_nyata(p, kEan);
                        dp = d.Edit2->text();
                        sisa = d.Edit3->text();
                        catatan_dp = catatan(d.Edit2);
                        click_as_seen(d.Button1, d.Button1->rect().center());
                    },
                    &dp_dilihat);
                tekan(f, Qt::Key_F8);
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return satu("select count(*) from penjualan where kode=\"" + kode + "\"") == "1"; }, 60000))
                    << kurang.toStdString();
            }
            answerer.start();
            EXPECT_TRUE(kurang.startsWith("Uang tidak cukup!!!")) << kurang.toStdString();
            EXPECT_EQ(kurang_masih, kurang) << "the scan answered the question";
            EXPECT_TRUE(dp_dilihat);
            EXPECT_EQ(strip_thousand_separators(dp), "1000");
            EXPECT_EQ(strip_thousand_separators(sisa), "4000");
            EXPECT_TRUE(catatan_dp.startsWith(kTidakDiterima)) << catatan_dp.toStdString();
            EXPECT_EQ(satu("select concat(pelanggan,'|',jumlah,'|',bayar,'|',piutang) from penjualan where kode=\"" +
                           kode + "\""),
                      "P1|5000.00|1000.00|4000.00");
            EXPECT_EQ(baris_jual(kode), "A1|1.00");
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->ekode->text() != kode && f->isEnabled(); }, 60000));
        });
        exec("update pelanggan set saldo_piutang=100000 where kode=\"P1\"");

        // A customer's name: kept, with a note; F8 stores it.
        const QString pelanggan = QString("PN%1").arg(int(&p - kNyata));
        ASSERT_NE(buka("f_data_pelanggan"), nullptr);
        QString nama, catatan_nama;
        with_form<Tf_input_pelanggan>("btambah_", "f_data_pelanggan", [&](Tf_input_pelanggan &f) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
            type_into(f.DBEdit1, pelanggan);
            click_to_focus(f.DBEdit2, f.DBEdit2->rect().center());
            type_as_person("Hendra");
            pindai_nyata(p, kEan);
            nama = f.DBEdit2->text();
            catatan_nama = catatan(f.DBEdit2);
            press_as_person(Qt::Key_F8);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
        });
        EXPECT_EQ(nama, "Hendra");
        EXPECT_TRUE(catatan_nama.startsWith(kTidakDiterima)) << catatan_nama.toStdString();
        EXPECT_EQ(satu("select nama from pelanggan where kode=\"" + pelanggan + "\""), "Hendra");

        // The purchase's date: the date typed stays; the item cell takes the code. On its
        // line, the shop price typed, its margin and its expiry date keep what was typed
        // through a scan onto each; F8 stores them.
        ASSERT_NE(buka("f_transaksi_pembelian"), nullptr);
        answerer.stop();
        QString beli, tanggal_beli, harga, catatan_harga, margin, margin_lalu, harga_lalu, expired;
        bool beli_dilihat = false;
        ModalDriver kotak;
        {
            const auto form = when_shown<Tf_tambah_pembelian>(
                [&](Tf_tambah_pembelian &f) {
                    beli = f.ekode->text();
                    f.tglpo->setDate(kHariIni);
                    f.ekodep->setFocus();
                    QTest::keyClicks(f.ekodep, "S1");
                    QTest::keyClick(f.ekodep, Qt::Key_Return);
                    klik_hari(f.tglpo);
                    type_as_person("11122026");
                    pindai_nyata(p, kTanggalEan);
                    tanggal_beli = tampil(f.tglpo);
                    const QRect r = f.s1->visualRect(f.s1->model()->index(1, 0));
                    click_as_seen(f.s1->viewport(), QPoint(r.left() + 3, r.center().y()));
                    pindai_nyata(p, kEan);
                    EXPECT_EQ(f.s1->model()->index(1, 0).data().toString(), "Kopi Bubuk");
                    const auto sel = [&](int c) { return f.s1->model()->index(1, c).data().toString(); };
                    const auto klik = [&](int c) {
                        f.s1->scrollTo(f.s1->model()->index(1, c));
                        const QRect r = f.s1->visualRect(f.s1->model()->index(1, c));
                        click_as_seen(f.s1->viewport(), QPoint(r.left() + 3, r.center().y()));
                        QApplication::processEvents();
                    };
                    type_as_person("3");
                    press_as_person(Qt::Key_Return);
                    type_as_person("30000");
                    press_as_person(Qt::Key_Return);
                    EXPECT_EQ(f.s1->currentColumn(), 4);
                    type_as_person("41000");
                    pindai_nyata(p, kEan);
                    harga = f.Edit1->text();
                    catatan_harga = catatan(f.Edit1);
                    press_as_person(Qt::Key_Return);
                    klik(5);
                    margin = f.Edit1->text();
                    pindai_nyata(p, kEan);
                    margin_lalu = f.Edit1->text();
                    harga_lalu = sel(4);
                    klik(12);
                    EXPECT_TRUE(f.DateTimePicker1->isVisible());
                    klik_hari(f.DateTimePicker1);
                    type_as_person("31122027");
                    pindai_nyata(p, kTanggalEan);
                    expired = tampil(f.DateTimePicker1);
                    press_as_person(Qt::Key_F8);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !kotak.boxes.isEmpty(); }, 60000));
                    kotak.yes << true;
                    QTest::keyClick(f.Edit1, Qt::Key_Escape);
                },
                &beli_dilihat);
            click(control<QWidget>("btambah_", "f_transaksi_pembelian"));
        }
        EXPECT_EQ(tanggal_beli, "11/12/2026");
        EXPECT_EQ(strip_thousand_separators(harga), "41000");
        EXPECT_TRUE(catatan_harga.startsWith(kTidakDiterima)) << catatan_harga.toStdString();
        EXPECT_EQ(margin_lalu, margin);
        EXPECT_EQ(strip_thousand_separators(harga_lalu), "41000");
        EXPECT_EQ(expired, "31/12/2027");
        EXPECT_EQ(satu("select tanggal from pembelian where kode=\"" + beli + "\""), "2026-12-11");
        EXPECT_EQ(rows("select concat(kode_barang,'|',qty,'|',harga_beli,'|',harga_toko,'|',expired) from "
                       "itempembelian where kode=\"" + beli + "\""),
                  QStringList{"K1|3.00|30000.00|41000.00|2027-12-31"});
        answerer.start();
    }
}

// The questions a person answers with a key struck on its own: the sales list's
// question to delete a sale, and the item editor's question to cancel. A slower scanner
// struck while each is up answers nothing; the person's No keeps the sale and the
// editor; read back, the sale, its lines and the stock are as they were and nothing of
// the cancelled item is stored.
namespace {
// A person's keys ended by Enter within a scanner's gap, too few or too slow for a scan.
const std::pair<QString, unsigned long> kBukanSendiri[] = {{"y\r", 30}, {"12\r", 30}, {"123\r", 65}};
}  // namespace

TEST_F(PindaianLayar, ASlowScannerNeverAnswersAQuestion) {
    // Today's sale, made at the till, is on the list.
    QString jual;
    di_kasir([&](Tf_tambah_penjualan *f) {
        f->tglpo->setDate(QDate::currentDate());
        kas_kp(f);
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        jual = f8_lunas(f);
    });
    ASSERT_EQ(satu("select count(*) from penjualan where kode=\"" + jual + "\""), "1");
    const QString stok = satu("select toko from barang where kode=\"A1\"");
    const QString id = "f_transaksi_penjualan_toko";
    ASSERT_NE(buka(id), nullptr);
    answerer.stop();
    click_row(id, "kode", jual);
    QString tanya;
    QStringList masih;
    bool dijawab = false;
    {
        QTimer jaga;
        jaga.setInterval(10);
        QObject::connect(&jaga, &QTimer::timeout, [&] {
            const QString t = teks_panel(w->VDialog1);
            if (t.isEmpty() || !tanya.isEmpty()) return;
            tanya = t;
            QTimer::singleShot(0, [&] {
                // The keys go to the window that has the keyboard: the question's, its Yes focused.
                keyboard_window(w.get());
                const QWidget *ya = QApplication::focusWidget();
                EXPECT_EQ(ya ? ya->objectName() : QString(), "tombol_ya");
                for (const Pemindai &p : pemindai_lambat()) {
                    p.pindai(kEan, 1000);
                    QTest::qWait(150);
                    masih << teks_panel(w->VDialog1);
                }
                // A quick hand's keys ended by Enter: a person's, and the question is
                // answered with its buttons, so they answer nothing.
                for (const auto &[keys, jeda] : kBukanSendiri) {
                    ketuk(keys, {jeda}, 1000);
                    QTest::qWait(150);
                    masih << teks_panel(w->VDialog1);
                }
                auto *tidak = w->VDialog1->current_panel()->findChild<QPushButton *>("tombol_tidak");
                click_as_seen(tidak, tidak->rect().center());
                dijawab = true;
            });
        });
        jaga.start();
        click(control<QWidget>("bhapus_", id));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dijawab && !w->VDialog1->shown(); }, 60000));
    }
    EXPECT_TRUE(tanya.startsWith("Apakah anda yakin ingin menghapus data [" + jual)) << tanya.toStdString();
    EXPECT_EQ(masih, QStringList(pemindai_lambat().size() + std::size(kBukanSendiri), tanya))
        << "a scan answered the question";
    EXPECT_EQ(satu("select count(*) from penjualan where kode=\"" + jual + "\""), "1");
    EXPECT_EQ(baris_jual(jual), "A1|1.00");
    EXPECT_EQ(satu("select toko from barang where kode=\"A1\""), stok);

    // The item editor: a new item's code and name typed, Esc; the question stays through
    // the scans, No keeps the editor, and Esc and Yes then close it storing nothing.
    ASSERT_NE(buka("f_data_barang"), nullptr);
    QString batal;
    QStringList batal_masih;
    bool tetap = false;
    with_form<Tf_input_barang>("btambah_", "f_data_barang", [&](Tf_input_barang &f) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
        type_into(f.DBEdit1, "BATAL1");
        click_to_focus(f.DBEdit2, f.DBEdit2->rect().center());
        type_as_person("Teh Hijau");
        {
            QTimer jaga;
            jaga.setInterval(10);
            QPointer<QMessageBox> kotak;
            bool selesai = false;
            QObject::connect(&jaga, &QTimer::timeout, [&] {
                auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!b || kotak) return;
                kotak = b;
                batal = b->text();
                QTimer::singleShot(0, [&] {
                    for (const Pemindai &p : pemindai_lambat()) {
                        p.pindai(kEan, 1000);
                        QTest::qWait(150);
                        batal_masih << (kotak && kotak->isVisible() ? kotak->text() : QString());
                    }
                    if (kotak) {
                        QAbstractButton *tidak = kotak->button(QMessageBox::No);
                        click_as_seen(tidak, tidak->rect().center());
                    }
                    selesai = true;
                });
            });
            jaga.start();
            press_as_person(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return selesai; }, 60000));
        }
        tetap = f.isVisible();
        EXPECT_EQ(f.DBEdit2->text(), "Teh Hijau");
        const auto ya = ketika_kotak([](QMessageBox *) {});
        click_to_focus(f.DBEdit2, f.DBEdit2->rect().center());
        press_as_person(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
    });
    answerer.start();
    EXPECT_EQ(batal, "Batalkan Input/Edit data  ??");
    EXPECT_EQ(batal_masih, QStringList(pemindai_lambat().size(), batal)) << "a scan answered the question";
    EXPECT_TRUE(tetap) << "the editor closed";
    EXPECT_EQ(satu("select count(*) from barang where kode=\"BATAL1\""), "0");
}

// A report's start date: a slower scanner's code that reads as a date (12012345),
// struck after a date typed, fills nothing; the date typed stays, with a note, and Tab
// takes it.
TEST_F(PindaianLayar, AReportsStartDate) {
    const QString id = "f_laporan_penjualan_periode";
    w->resize(1366, 768);
    ASSERT_NE(buka(id), nullptr);
    auto *mulai = control<QDateEdit>("tanggal_mulai_", id);
    ASSERT_NE(mulai, nullptr);
    mulai->setDate(kHariIni);
    for (const Pemindai &p : pemindai_lambat()) {
        SCOPED_TRACE(p.nama);
        klik_hari(mulai);
        type_as_person("01122026");
        p.pindai("12012345", 1000);
        EXPECT_EQ(tampil(mulai), "01/12/2026");
        EXPECT_TRUE(catatan(mulai).startsWith(kTidakDiterima)) << catatan(mulai).toStdString();
        // The person's Tab takes the date typed.
        press_as_person(Qt::Key_Tab);
        EXPECT_EQ(mulai->date(), QDate(2026, 12, 1));
        mulai->setDate(kHariIni);
    }
}

// An amount past what a sale stores as its payment, typed into JUMLAH BAYAR: Enter is
// refused naming the field, nothing is stored, and the amount typed anew pays.
TEST_F(PindaianLayar, AnAmountPastWhatTheSaleStoresIsRefused) {
    di_kasir([&](Tf_tambah_penjualan *f) {
        kas_kp(f);
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        const QString kode = f->ekode->text();
        bool dilihat = false;
        QStringList ditolak;
        {
            const auto jawab = jawab_pesan(f);
            const auto t = tender(&dilihat, "", [&](Tf_pengembalian_uang &t) {
                messages.clear();
                type_as_person("100000899100100");
                press_as_person(Qt::Key_Return);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
                ditolak = messages;
                EXPECT_TRUE(t.isVisible());
                EXPECT_EQ(satu("select count(*) from penjualan where kode=\"" + kode + "\""), "0");
                click_to_focus(t.lbayar, t.lbayar->rect().center());
                t.lbayar->selectAll();
                type_as_person("100000");
                press_as_person(Qt::Key_Return);
            });
            tekan(f, Qt::Key_F8);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return satu("select count(*) from penjualan where kode=\"" + kode + "\"") == "1"; }, 60000));
        }
        ASSERT_EQ(ditolak.size(), 1);
        EXPECT_TRUE(ditolak[0].contains("100000899100100")) << ditolak[0].toStdString();
        EXPECT_TRUE(ditolak[0].contains("JUMLAH BAYAR")) << ditolak[0].toStdString();
        EXPECT_EQ(satu("select concat(bayar,'|',kembali) from penjualan where kode=\"" + kode + "\""),
                  "100000.00|95000.00");
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->ekode->text() != kode && f->isEnabled(); }, 60000));
    });
}

// A cashier's quick hand at the till: a value typed into a line's QTY, HARGA or
// DISC. (%) and Enter as quickly, the tender's amount too; the line shows it, and F8
// stores it as typed.
TEST_F(PindaianLayar, AQuickHandsValuesAtTheTillAreStoredAsTyped) {
    // Its price and discount are the cashier's to type.
    exec("update barang set toko=1000000,nol_price=\"True\",nol_price_diskon=\"True\" where kode=\"A1\"");
    const struct {
        const char *nama;
        int kolom;
        QString isi;
        QList<unsigned long> jeda;  // the hand's own gaps, when given
        QString bayar;              // typed into the tender as quickly
        QString disimpan;           // qty|harga|diskon|bayar
        bool klik = false;          // no Enter: HARGA clicked right after the last key
    } kasus[] = {
        {"QTY", k_qty, "12", {}, "100000", "12.00|5000.00||100000.00"},
        {"QTY, 76 ms apart and Enter 47 ms after", k_qty, "12", {76, 47}, "100000", "12.00|5000.00||100000.00"},
        {"QTY", k_qty, "3", {}, "100000", "3.00|5000.00||100000.00"},
        {"QTY", k_qty, "123", {}, "1000000", "123.00|5000.00||1000000.00"},
        {"HARGA", k_harga, "250", {}, "250", "1.00|250.00||250.00"},
        {"HARGA", k_harga, "123", {}, "5000", "1.00|123.00||5000.00"},
        {"DISC. (%)", k_dsc_persen, "1.5", {}, "5000", "1.00|5000.00|1.5|5000.00"},
        {"DISC. (%)", k_dsc_persen, "12", {}, "5000", "1.00|5000.00|12|5000.00"},
        {"QTY, then HARGA clicked at once", k_qty, "12", {41}, "100000", "12.00|5000.00||100000.00", true},
        {"QTY, then HARGA clicked at once", k_qty, "3", {}, "100000", "3.00|5000.00||100000.00", true},
        // Six digits at a loaded scanner's pace, which is no code of the shop.
        {"QTY, 48-57 ms apart", k_qty, "123456", {48, 53, 57, 50, 55, 45}, "700000000",
         "123456.00|5000.00||700000000.00"},
        {"HARGA, 48-57 ms apart", k_harga, "154320", {48, 53, 57, 50, 55, 45}, "200000",
         "1.00|154320.00||200000.00"},
    };
    di_kasir([&](Tf_tambah_penjualan *f) {
        for (const auto &k : kasus) {
            SCOPED_TRACE(std::string(k.nama) + " " + k.isi.toStdString());
            kas_kp(f);
            scan_code("8990001");
            ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
            klik_sel(f, 1, k.kolom);
            if (k.klik) {
                tangan_cepat(k.isi, k.jeda, QChar());
                klik_sel(f, 1, k_harga);
            } else {
                tangan_cepat(k.isi, k.jeda);
            }
            keys_settle();
            EXPECT_EQ(strip_thousand_separators(f->s1->model()->index(1, k.kolom).data().toString()), k.isi);
            EXPECT_EQ(catatan(f), "");
            EXPECT_EQ(barang(f), QStringList{"Sabun Mandi"});
            const QString kode = f8_lunas(f, [&](Tf_pengembalian_uang &) { tangan_cepat(k.bayar); });
            EXPECT_EQ(satu("select concat(i.qty,'|',i.harga,'|',i.diskon,'|',p.bayar) from penjualan p join "
                           "itempenjualan i on i.kode=p.kode where p.kode=\"" + kode + "\""),
                      k.disimpan)
                << pesan.join(" | ").toStdString();
        }
        // A quantity and its Enter struck quickly, then a scan: both stay.
        kas_kp(f);
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        klik_sel(f, 1, k_qty);
        tangan_cepat("2");
        pindai_nyata(kNyata[3], kEan);
        EXPECT_TRUE(ada(f, {"Sabun Mandi", "Kopi Bubuk"})) << barang(f).join(", ").toStdString();
        EXPECT_EQ(baris_jual(f8_lunas(f)), "A1|2.00 ; K1|1.00");
    });
}

// A quick "ANG" and Enter in PEMBAYARAN's open list picks ANGSURAN; no item is looked
// up or added.
TEST_F(PindaianLayar, AQuickHandPicksFromThePaymentTermsList) {
    di_kasir([&](Tf_tambah_penjualan *f) {
        kas_kp(f);
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        for (const QList<unsigned long> &jeda : {QList<unsigned long>{60, 60, 60}, QList<unsigned long>{41, 54, 39}}) {
            SCOPED_TRACE(std::to_string(jeda[0]) + " ms");
            click_as_seen(f->ebayar, QPoint(4, f->ebayar->height() / 2));
            ASSERT_TRUE(f->ebayar->hasFocus());
            press_as_person(Qt::Key_Down);
            ASSERT_TRUE(f->ebayar->list_open());
            tangan_cepat("ANG", jeda);
            keys_settle();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f->ebayar->list_open(); }, 60000));
            EXPECT_EQ(f->ebayar->text(), "ANGSURAN");
            EXPECT_EQ(barang(f), QStringList{"Sabun Mandi"});
            EXPECT_EQ(catatan(f), "");
            QTest::qWait(100);
            EXPECT_EQ(QApplication::activeModalWidget(), f);
            f->ebayar->set_item_index(0);
        }
    });
}

// Terima Piutang's ANGSURAN PIUTANG: an amount typed quickly, the same digit again
// 104-130 ms apart and Enter 50 ms after, is stored as typed and the receivable falls
// by it.
TEST_F(PindaianLayar, AQuickHandsAmountInTerimaPiutang) {
    ASSERT_NE(buka("f_transaksi_piutang"), nullptr);
    answerer.stop();
    const struct {
        QString isi;
        const char *jumlah, *sisa;
    } kasus[] = {{"5000", "5000.00", "95000.00"}, {"250", "250.00", "94750.00"}, {"1.5", "1.50", "94748.50"}};
    for (const auto &k : kasus) {
        SCOPED_TRACE(k.isi.toStdString());
        QString kode;
        with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
            kode = f.ekode->text();
            f.etanggal->setDate(kHariIni);
            click_to_focus(f.esupplier, f.esupplier->rect().center());
            type_as_person("P1");
            press_as_person(Qt::Key_Return);
            pilih_kas_bayar(f, "BCA");
            const QRect r = f.s1->visualRect(f.s1->model()->index(1, 0));
            click_to_focus(f.s1->viewport(), QPoint(r.left() + 3, r.center().y()));
            type_as_person("J-1");
            press_as_person(Qt::Key_Return);
            ASSERT_EQ(f.s1->currentColumn(), 4);
            tangan_cepat(k.isi, k.isi == "5000" ? QList<unsigned long>{48, 104, 130, 50} : QList<unsigned long>{});
            keys_settle();
            EXPECT_EQ(catatan(&f), "");
            simpan_lalu_keluar(f);
        });
        EXPECT_EQ(rows("select concat(i.kode_piutang,'|',i.jumlah) from itempiutang i where i.kode=\"" + kode + "\""),
                  QStringList{QString("J-1|") + k.jumlah});
        EXPECT_EQ(satu("select piutang from penjualan where kode=\"J-1\""), k.sisa);
    }
}

// Terima Piutang's ANGSURAN PIUTANG, a cell the form writes key by key: an item's code
// scanned into it, at a scanner's burst and at a loaded scanner's pace, leaves the cell
// and the total as they were, the cursor on it and a note that the code was not taken;
// 5000 typed after it, and Enter, is what F8 stores.
TEST_F(PindaianLayar, AScanIntoTerimaPiutangsAmountIsTakenBack) {
    ASSERT_NE(buka("f_transaksi_piutang"), nullptr);
    answerer.stop();
    const Pemindai pemindai[] = {
        semua_pemindai()[0],
        {kNyata[3].nama, [](const QString &kode, unsigned long awal) { pindai_nyata(kNyata[3], kode, awal); }},
        {kNyata[4].nama, [](const QString &kode, unsigned long awal) { pindai_nyata(kNyata[4], kode, awal); }},
    };
    exec("update penjualan set piutang=100000,lunas=\"False\" where kode=\"J-1\"");
    for (const Pemindai &p : pemindai)
        for (const QString &sebelum : {QString(), QString("1000")}) {
            SCOPED_TRACE(p.nama + ", the cell holding \"" + sebelum.toStdString() + "\"");
            QString kode, sel_lalu, total_sebelum, total_lalu, catatan_lalu;
            int kolom_lalu = -1;
            with_form<Tf_tambah_hutang>("btambah_", "f_transaksi_piutang", [&](Tf_tambah_hutang &f) {
                kode = f.ekode->text();
                f.etanggal->setDate(kHariIni);
                click_to_focus(f.esupplier, f.esupplier->rect().center());
                type_as_person("P1");
                press_as_person(Qt::Key_Return);
                pilih_kas_bayar(f, "BCA");
                const QRect r = f.s1->visualRect(f.s1->model()->index(1, 0));
                click_to_focus(f.s1->viewport(), QPoint(r.left() + 3, r.center().y()));
                type_as_person("J-1");
                press_as_person(Qt::Key_Return);
                ASSERT_EQ(f.s1->currentColumn(), 4);
                if (!sebelum.isEmpty()) type_as_person(sebelum);
                total_sebelum = f.Panel11->text();
                p.pindai(kEan, 1000);
                keys_settle();
                sel_lalu = f.s1->model()->index(1, 4).data().toString();
                total_lalu = f.Panel11->text();
                kolom_lalu = f.s1->currentColumn();
                catatan_lalu = catatan(&f);
                for (qsizetype i = 0; i < sebelum.size(); ++i) press_as_person(Qt::Key_Backspace);
                tangan_48("5000");
                keys_settle();
                simpan_lalu_keluar(f);
            });
            EXPECT_EQ(sel_lalu, sebelum);
            EXPECT_EQ(total_lalu, total_sebelum);
            EXPECT_EQ(kolom_lalu, 4);
            EXPECT_TRUE(catatan_lalu.startsWith(kTidakDiterima)) << catatan_lalu.toStdString();
            EXPECT_EQ(rows("select concat(i.kode_piutang,'|',i.jumlah) from itempiutang i where i.kode=\"" + kode + "\""),
                      QStringList{"J-1|5000.00"});
            EXPECT_EQ(satu("select piutang from penjualan where kode=\"J-1\""), "95000.00");
            exec("update penjualan set piutang=100000,lunas=\"False\" where kode=\"J-1\"");
        }
}

// A phone number typed into the customer editor by a quick hand, 48-57 ms a key and
// Enter 40-50 ms after, reaches the field whole: F8 stores it as typed.
TEST_F(PindaianLayar, AQuickHandsPhoneNumberInTheCustomerEditor) {
    ASSERT_NE(buka("f_data_pelanggan"), nullptr);
    QString telp, catatan_telp;
    with_form<Tf_input_pelanggan>("btambah_", "f_data_pelanggan", [&](Tf_input_pelanggan &f) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
        type_into(f.DBEdit1, "TLP1");
        type_into(f.DBEdit2, "Sinta");
        click_to_focus(f.DBEdit5, f.DBEdit5->rect().center());
        tangan_48("081234567890");
        keys_settle();
        telp = f.DBEdit5->text();
        catatan_telp = catatan(f.DBEdit5);
        press_as_person(Qt::Key_F8);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
    });
    EXPECT_EQ(telp, "081234567890");
    EXPECT_EQ(catatan_telp, "");
    EXPECT_EQ(satu("select concat(nama,'|',telp) from pelanggan where kode=\"TLP1\""), "Sinta|081234567890");
}

// The purchase's line: QTY, the buying price and HGA TOKO each typed quickly with Enter;
// F8 stores them as typed.
TEST_F(PindaianLayar, AQuickHandsValuesInThePurchasesLine) {
    ASSERT_NE(buka("f_transaksi_pembelian"), nullptr);
    answerer.stop();
    QString kode;
    bool dilihat = false;
    ModalDriver kotak;
    {
        const auto form = when_shown<Tf_tambah_pembelian>(
            [&](Tf_tambah_pembelian &f) {
                kode = f.ekode->text();
                f.tglpo->setDate(kHariIni);
                click_to_focus(f.ekodep, f.ekodep->rect().center());
                type_as_person("S1");
                press_as_person(Qt::Key_Return);
                const QRect r = f.s1->visualRect(f.s1->model()->index(1, 0));
                click_as_seen(f.s1->viewport(), QPoint(r.left() + 3, r.center().y()));
                scan_code("8990001");
                ASSERT_EQ(f.s1->model()->index(1, 0).data().toString(), "Sabun Mandi");
                ASSERT_EQ(f.s1->currentColumn(), 2);
                tangan_cepat("123");
                tangan_cepat("250");
                EXPECT_EQ(f.s1->currentColumn(), 4);
                tangan_cepat("5000", {48, 104, 130, 50});
                keys_settle();
                EXPECT_EQ(catatan(&f), "");
                press_as_person(Qt::Key_F8);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !kotak.boxes.isEmpty(); }, 60000));
                kotak.yes << true;
                QTest::keyClick(f.Edit1, Qt::Key_Escape);
            },
            &dilihat);
        click(control<QWidget>("btambah_", "f_transaksi_pembelian"));
    }
    answerer.start();
    EXPECT_TRUE(dilihat);
    EXPECT_EQ(rows("select concat(kode_barang,'|',qty,'|',harga_beli,'|',harga_toko) from itempembelian where kode=\"" +
                   kode + "\""),
              QStringList{"A1|123.00|250.00|5000.00"});
}

// The tender's DP: 250 paid of 5000, typed quickly; the DP typed as quickly; OK
// stores what was typed.
TEST_F(PindaianLayar, AQuickHandsDownPayment) {
    di_kasir([&](Tf_tambah_penjualan *f) {
        kas_kp(f);
        click_to_focus(f->eno_member, f->eno_member->rect().center());
        type_as_person("P1");
        press_as_person(Qt::Key_Return);
        click_to_focus(f->Edit1, f->Edit1->rect().center());
        scan_code("8990001");
        ASSERT_TRUE(ada(f, {"Sabun Mandi"}));
        const QString kode = f->ekode->text();
        QString dp;
        bool dilihat = false, dp_dilihat = false;
        {
            // "Uang tidak cukup" is answered Yes with a click.
            answerer.stop();
            const auto kotak = ketika_kotak([](QMessageBox *) {});
            const auto jawab = jawab_pesan(f);
            const auto t = tender(&dilihat, "", [&](Tf_pengembalian_uang &t) {
                t.activateWindow();
                EXPECT_TRUE(QTest::qWaitFor([&t] { return QApplication::activeWindow() == &t; }, 60000));
                click_to_focus(t.lbayar, t.lbayar->rect().center());
                tangan_cepat("250");
            });
            const auto d = when_shown<Tf_pembayaran_dp>(
                [&](Tf_pembayaran_dp &d) {
                    click_to_focus(d.Edit2, d.Edit2->rect().center());
                    d.Edit2->selectAll();
                    tangan_cepat("123", {}, QChar());
                    keys_settle();
                    dp = d.Edit2->text();
                    click_as_seen(d.Button1, d.Button1->rect().center());
                },
                &dp_dilihat);
            tekan(f, Qt::Key_F8);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return satu("select count(*) from penjualan where kode=\"" + kode + "\"") == "1"; }, 60000));
        }
        answerer.start();
        EXPECT_TRUE(dp_dilihat);
        EXPECT_EQ(strip_thousand_separators(dp), "123");
        EXPECT_EQ(satu("select concat(jumlah,'|',bayar,'|',piutang) from penjualan where kode=\"" + kode + "\""),
                  "5000.00|123.00|4877.00");
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->ekode->text() != kode && f->isEnabled(); }, 60000));
    });
}

// A name typed quickly into the item editor, and Enter, stays as typed; nothing is
// taken for a code.
TEST_F(PindaianLayar, AQuickHandsNameInTheItemEditor) {
    ASSERT_NE(buka("f_data_barang"), nullptr);
    with_form<Tf_input_barang>("btambah_", "f_data_barang", [&](Tf_input_barang &f) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }, 60000));
        type_into(f.DBEdit1, "ABC1");
        click_to_focus(f.DBEdit2, f.DBEdit2->rect().center());
        tangan_cepat("abc");
        keys_settle();
        EXPECT_EQ(f.DBEdit2->text(), "abc");
        EXPECT_EQ(f.DBEdit1->text(), "ABC1");
        EXPECT_EQ(catatan(f.DBEdit2), "");
        answerer.stop();
        const auto ya = ketika_kotak([](QMessageBox *) {});
        click_to_focus(f.DBEdit2, f.DBEdit2->rect().center());
        press_as_person(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
    });
    answerer.start();
}

