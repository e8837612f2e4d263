// Sequences of a cashier's steps on the real form, drawn from a printed seed out of the
// sale model's own list of steps, over items sold in one, two and three units (each unit
// scanned by its own barcode), with the back office changing prices between a save and
// the reopening, and now and then deleting the sale's customer before it (the picker the
// reopening opens is left with Esc, and the sale stays his). At the end each line is
// compared on the screen with a twin item's line scanned and brought straight to its
// final state (a reopened open-price line with the price it was stored at typed on it,
// and a rupiah discount typed at the quantity it was typed at), or, back where a reopened
// line was stored, with the line as reopened; the sale is then stored at what the screen
// showed, and stored so again when reopened and saved untouched.
// POS_URUTAN_LAYAR_SEED=<n> replays one sequence; POS_URUTAN_LAYAR_JUMLAH=<n> runs more.
#include "baris_layar.h"

#include "data/schema_upgrade.h"

#include <QRandomGenerator>
#include <iostream>

namespace {

struct Item {
    QString kode;  // the path's item; its twin ends in B instead of A
    int satuan;    // units it is sold in
    bool nol_price, nol_price_diskon;
};
const Item kItem[] = {{"SA", 1, true, true}, {"DA", 2, false, true}, {"UA", 3, true, false}};

// A line of the sale as the generator follows it.
struct Garis {
    int item = 0, level = 1;
    QString lokasi = "toko";
    // Price, DSC.% and DSC.Rp typed since made or reopened, each with the QTY it was typed at.
    struct Ketikan {
        int kolom;
        QString teks, qty;
    };
    QList<Ketikan> ketikan;
    bool dibuka = false;                 // reopened
    QString qty_simpan, pembeli_simpan;  // where it was stored
    QString harga_simpan, persen_simpan, rp_simpan;  // the price and discount it was stored with
    QString seperti_dibuka;
};

class UrutanKasirLayar : public BarisLayar {
protected:
    static void SetUpTestSuite() {
        BarisLayar::SetUpTestSuite();
        ASSERT_TRUE(update_database(db()));
        QStringList rows;
        for (const Item &it : kItem)
            for (const char *t : {"A", "B"}) {
                const QString k = it.kode.left(1) + t;
                rows << "('" + k + "','BARANG " + k + "','PCS',1,1000,'" + (it.satuan > 1 ? "BOX" : "") + "'," +
                            (it.satuan > 1 ? "6" : "1") + ",5500,'" + (it.satuan > 2 ? "DUS" : "") + "'," +
                            (it.satuan > 2 ? "24" : "1") + ",21000,'" + k + "1','" + (it.satuan > 1 ? k + "2" : "") +
                            "','" + (it.satuan > 2 ? k + "3" : "") + "',100000,100000,'5','" +
                            (it.nol_price ? "True" : "False") + "','" + (it.nol_price_diskon ? "True" : "False") +
                            "',500,'BARANG','',0)";
            }
        for (const QString &sql : {
                 "insert into barang (kode,nama,satuan,isi,harga_toko,satuan2,isi2,harga_toko2,satuan3,isi3,harga_toko3,"
                 "kode_barcode,kode_barcode2,kode_barcode3,toko,gudang,diskon_toko,nol_price,nol_price_diskon,hpp,jenis,"
                 "tipe_disc_member,jum_diskon_member) values " + rows.join(','),
                 // A box of DA at 5,000 from 10 boxes; 10 % off UA's pieces from 12.
                 QString("insert into barang_diskon (no,kode,satuan,isi,global,ada_periode,pilihan,operator,jum1,jum2,"
                         "nilai,kode_barang,nama_barang,qty,harga,diskon) values "
                         "(1,'DA','BOX',6,'False','False','Harga','>=',10,0,5000,'','',0,0,0),"
                         "(1,'DB','BOX',6,'False','False','Harga','>=',10,0,5000,'','',0,0,0),"
                         "(1,'UA','PCS',1,'False','False','Diskon Persen','>=',12,0,10,'','',0,0,0),"
                         "(1,'UB','PCS',1,'False','False','Diskon Persen','>=',12,0,10,'','',0,0,0)"),
                 QString("insert into pelanggan (kode,nama,alamat,sales,kdgrouphrg,diskn_penjualan) values "
                         "('G1','TOKO GROSIR','JL PASAR','','GROSIR',0)"),
                 QString("insert into hrgpergroup (kdgrouphrg,hrg_toko_1,hrg_toko_2,hrg_toko_3,hrg_partai_1,hrg_partai_2,"
                         "hrg_partai_3,kodebarang) values "
                         "('GROSIR',900,5200,0,0,0,0,'DA'),('GROSIR',900,5200,0,0,0,0,'DB'),"
                         "('GROSIR',0,0,19000,0,0,0,'UA'),('GROSIR',0,0,19000,0,0,0,'UB')"),
             })
            ASSERT_TRUE(db().exec(sql)) << sql.toStdString();
    }

    QRandomGenerator acak;
    QList<std::optional<Garis>> garis;  // by grid row - 1
    QString pembeli_ = "";
    bool g1_dihapus = false;  // the back office deleted G1 since the sequence began

    // Reopened: a sale of the deleted G1 opens the customer picker, left with Esc.
    void buka_lagi_penjualan(const QString &kode) {
        const bool pemilih = g1_dihapus && pembeli_ == "G1";
        const auto dibuka = pemilih ? pemilih_pelanggan({}) : nullptr;
        buka_lagi(kode);
        if (pemilih) ASSERT_TRUE(QTest::qWaitFor([&] { return *dibuka && !request_pending(); }, 60000));
    }

    int antara(int a, int b) { return int(acak.bounded(a, b + 1)); }

    // Prices and the standard discount anew. An open-discount item keeps a discount of
    // its own: one that is always typed at the till is the fixed rows' (test_harga_baris).
    void harga_baru() {
        const QString sql = QString("update barang set harga_toko=%1,harga_toko2=%2,harga_toko3=%3,diskon_toko='%4' "
                                    "where kode like '%5_'")
                                .arg(antara(8, 14) * 100)
                                .arg(antara(50, 70) * 100)
                                .arg(antara(200, 260) * 100)
                                .arg(QStringList{"10", "5", "2+3"}[antara(0, 2)]);
        for (const Item &it : kItem) ASSERT_TRUE(db().exec(sql.arg(it.kode.left(1))));
    }

    QString barcode(int item, int level, bool kembar = false) const {
        return kItem[item].kode.left(1) + (kembar ? "B" : "A") + QString::number(level);
    }
    int baris_acak() {
        QList<int> isi;
        for (int i = 0; i < garis.size(); ++i)
            if (garis[i]) isi << i + 1;
        return isi.isEmpty() ? 0 : isi[antara(0, int(isi.size()) - 1)];
    }
    void pembeli(const QString &kode) {
        click_as_seen(f->eno_member, f->eno_member->rect().center());
        if (kode.isEmpty()) {
            QTest::keyClick(f->eno_member, Qt::Key_Backspace);
        } else {
            QTest::keyClick(f->eno_member, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->eno_member, kode);
            QTest::keyClick(f->eno_member, Qt::Key_Return);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !request_pending(); }, 60000));
        pembeli_ = kode;
    }

    QString langkah(LangkahKasir l) {
        switch (l) {
        case LangkahKasir::pindai: {
            const int item = antara(0, 2), level = antara(1, kItem[item].satuan);
            const int r = pindai(barcode(item, level));
            // Joined to a line of its unit, the row it went to is left half filled.
            if (f->jual.baris[size_t(r)].ada_barang() && f->jual.baris[size_t(r)].terpakai()) {
                while (garis.size() < r) garis << std::nullopt;
                Garis g;
                g.item = item;
                g.level = level;
                garis[r - 1] = g;
            }
            return "scan" + barcode(item, level);
        }
        case LangkahKasir::qty: {
            const int r = baris_acak();
            if (!r) return "qty-";
            const QString q = QString::number(antara(1, 13));
            ketik_sel(r, k_qty, q);
            return "qty" + q + "@" + QString::number(r);
        }
        case LangkahKasir::lokasi: {
            const int r = baris_acak();
            if (!r || garis[r - 1]->lokasi == "gudang") return "room-";
            ke_gudang(r);
            garis[r - 1]->lokasi = "gudang";
            return "room@" + QString::number(r);
        }
        case LangkahKasir::pembeli: {
            if (pembeli_.isEmpty() && g1_dihapus) return "buyer-";
            const QString p = pembeli_.isEmpty() ? "G1" : "";
            pembeli(p);
            return "buyer" + p;
        }
        case LangkahKasir::harga:
        case LangkahKasir::dsc_persen:
        case LangkahKasir::dsc_rp: {
            const int r = baris_acak();
            const int kolom = l == LangkahKasir::harga ? k_harga : l == LangkahKasir::dsc_persen ? k_dsc_persen : k_dsc_rp;
            if (!r || !(kolom == k_harga ? kItem[garis[r - 1]->item].nol_price : kItem[garis[r - 1]->item].nol_price_diskon))
                return "typed-";
            // A rupiah discount below the cheapest price a line can have.
            const QString v = kolom == k_harga      ? QString::number(antara(5, 90) * 100)
                              : kolom == k_dsc_persen ? QString::number(antara(1, 20))
                                                      : QString::number(antara(1, 8) * 25);
            garis[r - 1]->ketikan << Garis::Ketikan{kolom, v, sel(r, k_qty).remove(',')};
            ketik_sel(r, kolom, v);
            return (kolom == k_harga ? "price" : kolom == k_dsc_persen ? "pct" : "rp") + v + "@" + QString::number(r);
        }
        case LangkahKasir::subtotal: {
            const int r = baris_acak();
            if (!r || !kItem[garis[r - 1]->item].nol_price_diskon) return "sub-";
            ketik_sel(r, k_subtotal, "7");
            return "sub@" + QString::number(r);
        }
        case LangkahKasir::hapus: {
            const int r = baris_acak();
            if (!r) return "del-";
            klik_sel(r, 0);
            platform_click(Qt::Key_Backspace, f);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f->jual.baris[size_t(r)].ada_barang(); }, 60000));
            garis[r - 1].reset();
            return "del@" + QString::number(r);
        }
        case LangkahKasir::buka_lagi: {
            if (baris_acak() == 0) return "reopen-";
            const QString kode = simpan();
            harga_baru();
            QString dihapus;
            if (pembeli_ == "G1" && !g1_dihapus && antara(0, 1) == 0) {
                EXPECT_TRUE(db().exec("delete from pelanggan where kode='G1'"));
                g1_dihapus = true;
                dihapus = "-G1-deleted";
            }
            buka_lagi_penjualan(kode);
            // A reopened customer's sale has its customer again.
            QList<std::optional<Garis>> dibuka;
            int r = 0;
            for (auto &g : garis) {
                if (!g) continue;
                ++r;
                g->dibuka = true;
                g->ketikan.clear();
                g->qty_simpan = sel(r, k_qty);
                g->pembeli_simpan = pembeli_;
                g->harga_simpan = sel(r, k_harga).remove(',');
                g->persen_simpan = sel(r, k_dsc_persen);
                g->rp_simpan = sel(r, k_dsc_rp).remove(',');
                g->seperti_dibuka = layar(r);
                dibuka << g;
            }
            garis = dibuka;
            return "reopen" + dihapus;
        }
        case LangkahKasir::satuan:
        case LangkahKasir::ukuran_warna:
        case LangkahKasir::tawaran:
            // No change of a line's unit on the grid (a unit is scanned); these items are
            // kept by no size or colour and earn no offer.
            return "-";
        }
        ADD_FAILURE() << "a step of the model this test does not take: " << int(l);
        return "?";
    }
};

quint64 seed_awal() {
    bool ok = false;
    const quint64 s = qEnvironmentVariable("POS_URUTAN_LAYAR_SEED").toULongLong(&ok);
    return ok ? s : QRandomGenerator::global()->generate64();
}

}  // namespace

TEST_F(UrutanKasirLayar, EveryLineIsWhatItsFinalStateGives) {
    const auto uang = [](const QString &t) { return Money::parse_or_zero(QString(t).remove(',')); };
    const quint64 seed = seed_awal();
    const bool satu = qEnvironmentVariableIsSet("POS_URUTAN_LAYAR_SEED");
    const int jumlah = satu ? 1 : qEnvironmentVariableIntValue("POS_URUTAN_LAYAR_JUMLAH") > 0
                                      ? qEnvironmentVariableIntValue("POS_URUTAN_LAYAR_JUMLAH")
                                      : 24;
    std::cout << "seed " << seed << " (POS_URUTAN_LAYAR_SEED=<seed of a sequence> replays it)" << std::endl;
    QRandomGenerator benih(seed);
    for (int n = 0; n < jumlah; ++n) {
        const quint64 s = satu ? seed : benih.generate64();
        SCOPED_TRACE("POS_URUTAN_LAYAR_SEED=" + std::to_string(s));
        acak.seed(s);
        garis.clear();
        pembeli_.clear();
        ASSERT_TRUE(db().exec("update barang set harga_toko=1000,harga_toko2=5500,harga_toko3=21000,diskon_toko='5'"));
        if (g1_dihapus)
            ASSERT_TRUE(db().exec("insert into pelanggan (kode,nama,alamat,sales,kdgrouphrg,diskn_penjualan) values "
                                  "('G1','TOKO GROSIR','JL PASAR','','GROSIR',0)"));
        g1_dihapus = false;
        if (f) {
            f->deleteLater();
            QTest::qWait(0);
        }
        buka();
        f->cprint_after_save->setChecked(false);
        QStringList jejak;
        // Steps that do something: one drawn where it cannot act (no line, an item whose
        // price is not typed ...) is drawn again.
        const int langkah_n = antara(6, 14);
        for (int i = 0, coba = 0; i < langkah_n && coba < 60 && !HasFatalFailure(); ++coba) {
            const QString l = langkah(daftar_langkah_kasir()[antara(0, int(daftar_langkah_kasir().size()) - 1)]);
            if (l.endsWith('-')) continue;
            jejak << l;
            ++i;
        }
        if (HasFatalFailure()) return;
        const std::string jalan = jejak.join(' ').toStdString();

        // Each line against its twin, one at a time, the twin taken off again after.
        QStringList akhir;
        for (int i = 0; i < garis.size(); ++i) {
            if (!garis[i]) continue;
            const Garis &g = *garis[i];
            const int r = i + 1;
            const QString dilihat = layar(r);
            akhir << sel(r, k_qty) + "|" + dilihat;
            if (g.dibuka && uang(sel(r, k_qty)) == uang(g.qty_simpan) && pembeli_ == g.pembeli_simpan) {
                // Back where it was stored.
                if (g.ketikan.isEmpty()) {
                    EXPECT_EQ(dilihat, g.seperti_dibuka) << "row " << r << ": " << jalan;
                }
                continue;
            }
            const int t = pindai(barcode(g.item, g.level, true));
            ASSERT_TRUE(f->jual.baris[size_t(t)].ada_barang()) << jalan;
            if (g.lokasi == "gudang") ke_gudang(t);
            const QString qty_akhir = sel(r, k_qty).remove(',');
            ketik_sel(t, k_qty, qty_akhir);
            // An open price as stored is the line's own, as if typed when it was sold; so is
            // a rupiah discount no percentage gives back, where the discount is typed: at
            // its stored QTY, and as the percentage stored with it at any other.
            if (g.dibuka && kItem[g.item].nol_price) ketik_sel(t, k_harga, g.harga_simpan);
            if (g.dibuka && kItem[g.item].nol_price_diskon && uang(g.rp_simpan).units() != 0) {
                const Money gross = kali_angka(uang(g.qty_simpan), uang(g.harga_simpan));
                const std::optional<Money> dari_persen = diskon_tingkat(g.persen_simpan, gross).diskon_rp;
                if (!dari_persen || dari_persen->rounded(2) != uang(g.rp_simpan).rounded(2)) {
                    if (uang(qty_akhir) == uang(g.qty_simpan)) ketik_sel(t, k_dsc_rp, g.rp_simpan);
                    else ketik_sel(t, k_dsc_persen, g.persen_simpan);
                }
            }
            // Each key at the QTY it was typed at, then the line to its final QTY.
            for (const Garis::Ketikan &k : g.ketikan) {
                if (k.kolom == k_dsc_rp) ketik_sel(t, k_qty, k.qty);
                ketik_sel(t, k.kolom, k.teks);
            }
            ketik_sel(t, k_qty, qty_akhir);
            EXPECT_EQ(dilihat, layar(t)) << "row " << r << ": " << jalan;
            klik_sel(t, 0);
            platform_click(Qt::Key_Backspace, f);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f->jual.baris[size_t(t)].ada_barang(); }, 60000));
        }
        if (akhir.isEmpty()) {
            if (!HasFailure()) continue;
            std::cout << "failing sequence, POS_URUTAN_LAYAR_SEED=" << s << ": " << jalan << std::endl;
            return;
        }
        // Stored at what the screen showed: its lines, its total and the cash it took.
        const Money total = f->total.grandtotal;
        const QString kode = simpan();
        // Both read as money: "2.00" stored is the "2" shown.
        const auto uang_baris = [](const QString &baris) {
            QStringList s;
            for (const QString &x : baris.split('|')) s << Money::parse_or_zero(QString(x).remove(',')).to_sql();
            return s.join('|');
        };
        const auto disimpan = [&] {
            QStringList d;
            for (const QString &b : one("select group_concat(concat_ws('|',qty,harga,diskon_rupiah,subtotal) order by "
                                        "nourut separator ' ') from itempenjualan where kode='" + kode + "'")
                                        .split(' '))
                d << uang_baris(b);
            return d;
        };
        QStringList dilihat;
        for (const QString &a : akhir) {
            const QStringList v = a.split('|');
            dilihat << uang_baris(QStringList{v[0], v[1], v[3], v[4]}.join('|'));
        }
        EXPECT_EQ(disimpan(), dilihat) << jalan;
        EXPECT_EQ(Money::parse_or_zero(one("select jumlah from penjualan where kode='" + kode + "'")), total) << jalan;
        EXPECT_EQ(Money::parse_or_zero(one("select piutang from penjualan where kode='" + kode + "'")), Money()) << jalan;
        // Reopened and saved again untouched: the same lines and the same money.
        buka_lagi_penjualan(kode);
        EXPECT_EQ(simpan(), kode) << jalan;
        EXPECT_EQ(disimpan(), dilihat) << "saved again unchanged: " << jalan;
        EXPECT_EQ(Money::parse_or_zero(one("select jumlah from penjualan where kode='" + kode + "'")), total)
            << "saved again unchanged: " << jalan;
        if (HasFailure()) {
            std::cout << "failing sequence, POS_URUTAN_LAYAR_SEED=" << s << ": " << jalan << std::endl;
            return;
        }
    }
}
