#include "pos/u_tambah_pinjaman.h"

#include "data/kotak_pesan.h"
#include "pos/u_tambah_penjualan.h"

#include "app/isian_tanggal.h"
#include "app/tengah_jendela.h"
#include "base/number_format.h"
#include "data/batas_kolom.h"
#include "data/form_helpers.h"
#include "data/isian_angka.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

QString rupiah(Money m) { return format_float("#,###.##", m); }

// The decimals a number column keeps: those of the largest value it holds.
int desimal_kolom(const BatasKolom &b) {
    int d = 4;
    for (int64_t satuan = 1; d > 0 && b.terbesar.units() % (satuan * 10) == 0; satuan *= 10) --d;
    return d;
}

// The refusal of a typed interest rate, or empty. A rate is a percent from 0 to 100
// with no more decimals than the sale stores it with, so the interest is computed on
// the rate that is kept. It never needs a thousands separator: "10,125" is refused as
// the decimal comma it was meant as, never read as ten thousand percent.
QString tolakan_bunga(const QString &nama, const QString &teks) {
    const QString t = teks.trimmed();
    const NumberSeparators pemisah = number_separators();
    const QString titik = "\"" + QString(pemisah.decimal) + "\"";
    if (t.contains(pemisah.thousands))
        return "Isian \"" + nama + "\" tidak memakai pemisah ribuan, pecahannya ditulis dengan " + titik +
               ", bukan \"" + teks + "\"";
    const std::optional<Money> nilai = parse_typed_amount(t);
    // Text that is no number is the number field's own refusal; empty is no interest.
    if (t.isEmpty() || !nilai) return {};
    if (*nilai < Money() || *nilai > Money::from_int(100))
        return "Isian \"" + nama + "\" harus antara 0 dan 100, bukan \"" + teks + "\"";
    const std::optional<BatasKolom> kolom = batas_kolom("penjualan", "bunga_angs");
    const int boleh = kolom && kolom->angka ? desimal_kolom(*kolom) : 2;
    QString pecahan = decimal_to_sql(strip_thousand_separators(t)).section('.', 1);
    while (pecahan.endsWith('0')) pecahan.chop(1);
    if (pecahan.size() > boleh)
        return "Isian \"" + nama + "\" paling banyak " + QString::number(boleh) + " angka di belakang " + titik +
               ", bukan \"" + teks + "\"";
    return {};
}

// The refusal of a schedule an amount of which its column cannot hold, or empty: the
// server would cut it without a word.
QString tolakan_jadwal(const JadwalAngsuran &j) {
    const auto lewat = [](const char *tabel, const char *kolom, const QString &nama, Money nilai) -> QString {
        const std::optional<BatasKolom> b = batas_kolom(tabel, kolom);
        if (!b || b->muat(nilai)) return {};
        return "Jadwal angsuran ini tidak bisa disimpan, ubah bunga atau jumlah bulannya:\n" +
               pesan_di_luar_kolom(nama, rupiah(nilai), *b);
    };
    for (const BarisAngsuran &b : j.baris)
        if (QString t = lewat("tabel_angsuran", "jumlah", "Jumlah", b.jumlah); !t.isEmpty()) return t;
    if (QString t = lewat("penjualan", "bunga_angs_rp", "Bunga", j.jum_bunga); !t.isEmpty()) return t;
    return lewat("penjualan", "piutang", "Jumlah", j.jumlah);
}

QLineEdit *isian(QWidget *parent, const char *name, bool tetap = false) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (tetap) {
        e->setEnabled(false);
        e->setReadOnly(true);
    }
    return e;
}

QComboBox *pilihan(QWidget *parent, const char *name, const QStringList &items, const QString &awal) {
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setCurrentText(awal);
    return c;
}

}  // namespace

Tf_tambah_pinjaman::Tf_tambah_pinjaman(QWidget *parent) : QDialog(parent) {
    tolak_pindaian_pembayaran(this);
    setObjectName("f_tambah_pinjaman");
    setWindowTitle("Tabel Angsuran");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(1172, 595);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xD2, 0xE9, 0xFF));
    setPalette(pal);

    auto *tab = new QTabWidget(this);
    auto *umum = new QWidget(tab);
    tab->addTab(umum, "Data Umum");
    auto *g = new QGridLayout(umum);

    DBEdit12 = isian(umum, "DBEdit12", true);
    DBEdit13 = isian(umum, "DBEdit13");
    DBEdit14 = isian(umum, "DBEdit14");
    // Only a whole number of periods can be typed.
    DBEdit14->setValidator(new QIntValidator(0, 9999, DBEdit14));
    DBComboBox2 = pilihan(umum, "DBComboBox2", {"PER TAHUN", "PER JML PERIODE"}, "PER TAHUN");
    DBComboBox1 = pilihan(umum, "DBComboBox1", {"Harian", "Mingguan", "Bulanan"}, "Bulanan");
    DBComboBox3 = pilihan(umum, "DBComboBox3", {"Bunga Flat", "Bunga Efektif"}, "Bunga Efektif");
    DBDateEdit1 = new QDateEdit(umum);
    DBDateEdit1->setObjectName("DBDateEdit1");
    DBDateEdit1->setDisplayFormat("dd/MM/yyyy");
    siapkan_isian_tanggal(DBDateEdit1);
    DBEdit3 = isian(umum, "DBEdit3", true);
    DBEdit4 = isian(umum, "DBEdit4", true);
    Edit1 = isian(umum, "Edit1", true);

    int r = 0;
    // An input takes the width of the hint beside the rate too, so a customer's name
    // and address read whole.
    auto baris = [&](const QString &judul, QWidget *w) {
        g->addWidget(new QLabel(judul, umum), r, 0);
        g->addWidget(w, r, 1, 1, w == DBEdit13 ? 1 : 2);
        ++r;
    };
    baris("Total Tagihan (Piutang)", DBEdit12);
    baris("Bunga (%)", DBEdit13);
    g->addWidget(new QLabel("(kosongkan isian bunga jika tidak diperlukan)", umum), r - 1, 2);
    baris("Jumlah Bulan (Periode)", DBEdit14);
    baris("Perhitungan Bunga", DBComboBox2);
    baris("Periode", DBComboBox1);
    baris("Metode Bunga", DBComboBox3);
    baris("Tanggal", DBDateEdit1);
    baris("Kode Pelanggan", DBEdit3);
    baris("Nama Pelanggan", DBEdit4);
    baris("Alamat Pelanggan", Edit1);

    DBGrid1 = new QTableWidget(0, 5, umum);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({"Tanggal", "Pokok", "Bunga", "Jumlah", "Sisa"});
    for (int c = 0; c < 5; ++c) DBGrid1->setColumnWidth(c, 100);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    // All five columns in view beside the inputs.
    DBGrid1->setMinimumWidth(DBGrid1->horizontalHeader()->length() + DBGrid1->verticalScrollBar()->sizeHint().width() +
                             2 * DBGrid1->frameWidth());
    g->addWidget(DBGrid1, 0, 3, r, 4);
    ljumpokok = new QLabel("0", umum);
    ljumpokok->setObjectName("ljumpokok");
    ljumbunga = new QLabel("0", umum);
    ljumbunga->setObjectName("ljumbunga");
    ljumlah = new QLabel("0", umum);
    ljumlah->setObjectName("ljumlah");
    g->addWidget(new QLabel("TOTAL", umum), r, 3);
    g->addWidget(ljumpokok, r, 4);
    g->addWidget(ljumbunga, r, 5);
    g->addWidget(ljumlah, r, 6);
    ++r;

    bok = new QPushButton("HITUNG", umum);
    bok->setObjectName("bok");
    Button1 = new QPushButton("LANJUTKAN", umum);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("KELUAR", umum);
    Button2->setObjectName("Button2");
    for (QPushButton *b : {bok, Button1, Button2}) b->setAutoDefault(false);
    g->addWidget(bok, r, 0);
    g->addWidget(Button1, r, 1);
    g->addWidget(Button2, r, 2);
    ++r;
    lsyarat = new QLabel(umum);
    lsyarat->setObjectName("lsyarat");
    lsyarat->setWordWrap(true);
    lsyarat->hide();
    g->addWidget(lsyarat, r, 0, 1, 7);

    auto *root = new QGridLayout(this);
    root->addWidget(tab, 0, 0);

    connect(bok, &QPushButton::clicked, this, [this] { bokClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    for (QLineEdit *e : {DBEdit12, DBEdit14}) connect(e, &QLineEdit::textChanged, this, [this] { DBEdit12Change(); });
    // A rate that is no number is refused, not taken as no interest; one that is no rate
    // the sale can store is refused by HITUNG, which reads it whole.
    jaga_isian_uang(DBEdit13, [this] { DBEdit12Change(); });
    for (QComboBox *c : {DBComboBox1, DBComboBox2, DBComboBox3})
        connect(c, &QComboBox::currentTextChanged, this, [this] { DBEdit12Change(); });
    connect(DBDateEdit1, &QDateEdit::dateChanged, this, [this] { DBEdit12Change(); });
    for (QWidget *w : {static_cast<QWidget *>(DBEdit12), static_cast<QWidget *>(DBEdit13),
                       static_cast<QWidget *>(DBEdit14), static_cast<QWidget *>(DBComboBox1),
                       static_cast<QWidget *>(DBComboBox2), static_cast<QWidget *>(DBComboBox3),
                       static_cast<QWidget *>(bok), static_cast<QWidget *>(Button1), static_cast<QWidget *>(Button2),
                       static_cast<QWidget *>(DBGrid1)})
        w->installEventFilter(this);
    Button1->setEnabled(false);
}

void Tf_tambah_pinjaman::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    tengahkan_di_jendela_utama(this);
    set_standard_cursors(this);
    DBEdit13->setFocus();
}

void Tf_tambah_pinjaman::DBEdit12Change() {
    // The schedule must be computed again before it can be accepted.
    Button1->setEnabled(false);
    bok->setEnabled(true);
}

void Tf_tambah_pinjaman::mulai_dari(const SyaratAngsuran &s) {
    DBEdit14->setText(QString::number(s.n));
    DBComboBox2->setCurrentText(s.perhitungan);
    DBComboBox1->setCurrentText(s.periode);
    DBComboBox3->setCurrentText(s.metode);
    if (const QString t = tolakan_bunga(nama_isian(DBEdit13), s.bunga_persen); !t.isEmpty()) {
        // Stored by an earlier program: not taken as no interest, nor computed again.
        lsyarat->setText(t + "\nSilahkan isi syarat angsuran lalu tekan HITUNG");
        lsyarat->show();
        return;
    }
    // An empty rate reads as none, as the hint beside it says.
    DBEdit13->setText(parse_typed_amount(s.bunga_persen).value_or(Money()).units() == 0 ? QString() : s.bunga_persen);
    bokClick();
}

void Tf_tambah_pinjaman::bokClick() {
    if (DBComboBox2->currentText().isEmpty() || DBEdit14->text().isEmpty() || DBComboBox3->currentText().isEmpty())
        return;
    const auto tolak = [this](const QString &pesan, QWidget *isian) {
        kotak_pesan(this, JenisKotak::Salah, windowTitle(), pesan);
        isian->setFocus();
    };
    if (const QString t = tolakan_bunga(nama_isian(DBEdit13), DBEdit13->text()); !t.isEmpty())
        return tolak(t, DBEdit13);
    SyaratAngsuran s;
    s.total = parse_typed_amount(DBEdit12->text()).value_or(Money());
    s.bunga_persen = DBEdit13->text();
    s.n = DBEdit14->text().toInt();
    s.periode = DBComboBox1->currentText();
    s.metode = DBComboBox3->currentText();
    s.perhitungan = DBComboBox2->currentText();
    s.mulai = DBDateEdit1->date();
    JadwalAngsuran baru;
    try {
        baru = hitung_angsuran(s);
    } catch (const MoneyError &) {
        // The interest of this rate is past the range of money: no schedule is made of it.
        return tolak(pesan_terlalu_besar(DBEdit13->text()), DBEdit13);
    }
    if (const QString t = tolakan_jadwal(baru); !t.isEmpty()) return tolak(t, DBEdit14);
    jadwal = baru;
    angsuran_jangka_hari = jadwal.jangka_hari;
    lsyarat->hide();
    tampil_jadwal();
}

void Tf_tambah_pinjaman::mulai_dari_tersimpan(const JadwalTersimpan &s) {
    DBEdit14->setText(QString::number(s.n));
    // The nearest terms stand for those it was stored with, for a HITUNG on a changed sale.
    DBComboBox2->setCurrentText(s.terdekat.perhitungan);
    DBComboBox1->setCurrentText(s.terdekat.periode);
    DBComboBox3->setCurrentText(s.terdekat.metode);
    // A stored rate this dialog would refuse is left for the cashier to type.
    if (tolakan_bunga(nama_isian(DBEdit13), s.bunga_persen).isEmpty())
        DBEdit13->setText(parse_typed_amount(s.bunga_persen).value_or(Money()).units() == 0 ? QString()
                                                                                         : s.bunga_persen);
    const Money total = parse_typed_amount(DBEdit12->text()).value_or(Money());
    lsyarat->show();
    // Rows that do not add up to the amount financed and the sale's interest belong to
    // another amount: kept, they would bill what the sale does not owe.
    if (s.jadwal.baris.isEmpty() || total != s.jadwal.jum_pokok ||
        s.jadwal.jumlah != s.jadwal.jum_pokok + s.jadwal.jum_bunga) {
        lsyarat->setText("Syarat angsuran yang tersimpan tidak bisa dibaca kembali.\nSilahkan isi syarat angsuran "
                         "lalu tekan HITUNG");
        return;
    }
    lsyarat->setText("Syarat angsuran yang tersimpan tidak bisa dibaca kembali: jadwal ditampilkan seperti "
                     "tersimpan.\nLANJUTKAN menyimpannya tetap, HITUNG menghitung ulang dari isian di atas");
    jadwal = s.jadwal;
    angsuran_jangka_hari = jadwal.jangka_hari;
    tampil_jadwal();
}

void Tf_tambah_pinjaman::tampil_jadwal() {
    DBGrid1->setRowCount(0);
    for (const BarisAngsuran &b : jadwal.baris) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        const QStringList sel = {b.tanggal.toString("dd/MM/yyyy"), rupiah(b.pokok), rupiah(b.bunga),
                                 rupiah(b.jumlah), rupiah(b.sisa)};
        for (int c = 0; c < sel.size(); ++c) {
            auto *item = new QTableWidgetItem(sel[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, item);
        }
    }
    const bool ada = !jadwal.baris.isEmpty();
    ljumpokok->setText(ada ? rupiah(jadwal.jum_pokok) : "0");
    ljumbunga->setText(ada ? rupiah(jadwal.jum_bunga) : "0");
    ljumlah->setText(ada ? rupiah(jadwal.jumlah) : "0");
    Button1->setEnabled(true);
}

void Tf_tambah_pinjaman::Button1Click() {
    angsuran_ok = true;
    close();
}

void Tf_tambah_pinjaman::Button2Click() {
    angsuran_ok = false;
    close();
}

bool Tf_tambah_pinjaman::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        // Esc in the grid leaves without touching the flag; elsewhere it is KELUAR.
        if (o == DBGrid1) close();
        else Button2Click();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Escape) return true;  // acted on at its release
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget *lanjut = o == DBEdit12 ? static_cast<QWidget *>(DBEdit13)
                              : o == DBEdit13 ? static_cast<QWidget *>(DBEdit14)
                              : o == DBEdit14 ? static_cast<QWidget *>(DBComboBox3)
                                              : nullptr;
            if (lanjut) {
                lanjut->setFocus();
                return true;
            }
        }
    }
    if (o == DBComboBox1 && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        DBComboBox1->setStyleSheet(e->type() == QEvent::FocusIn ? "background-color: #FFFFD2;" : QString());
    return QDialog::eventFilter(o, e);
}
