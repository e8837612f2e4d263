#include "link/cmd_reports.h"

#include "base/money.h"
#include "base/number_format.h"
#include "base/sql_quote.h"
#include "link/cmd_codes.h"
#include "link/command_registry.h"
#include "link/posting.h"
#include "link/result_rows.h"

#include <QMap>
#include <QRegularExpression>
#include <optional>
#include <vector>

namespace {

const QString kKataLabaRugi = "SELECT LAPORAN_LABA_RUGI_TOKO#";
const QString kKataKas = "SELECT LAPORAN_KAS_TOKO#";
const QString kKataDash = "SELECT GRAFIK_DASH_IN_OUT_COUNT#";
const QString kKataMasukPeriode = "SELECT GRAFIK_MASUK_PERIODE#";
const QString kKataKeluarPeriode = "SELECT GRAFIK_KELUAR_PERIODE#";
const QString kKataMasukKeluar = "SELECT GRAFIK_MASUK_KELUAR#";

QString q(const QString &v) { return sql_value(v); }
QString q_tanggal(const QDate &d) { return q(d.toString("yyyy-MM-dd")); }

ReportAnswer gagal(const QString &pesan) {
    ReportAnswer a;
    a.error = pesan;
    return a;
}

// The arguments after the word that opens the statement.
std::optional<QString> setelah_kata(const QString &statement, const QString &kata) {
    const QString sisa = text_after_word(statement, kata);
    if (sisa.isEmpty()) return std::nullopt;
    return sisa;
}

// The text after the first marker, or nullopt when the marker is absent.
std::optional<QString> setelah_penanda(const QString &text, const QString &penanda) {
    const int i = text.indexOf(penanda);
    if (i < 0) return std::nullopt;
    return text.mid(i + penanda.size());
}

ReportAnswer buka(Db &db, const QString &sql, bool open_rows = true) {
    ReportAnswer a;
    a.sql = sql;
    if (!open_rows) {
        a.ok = true;
        return a;
    }
    a.ok = db.query(sql, a.rows);
    if (!a.ok) a.error = db.error_text();
    return a;
}

// First column of the first row as an amount; no row or NULL counts as 0.
bool ambil_jumlah(Db &db, const QString &sql, Money &out, QString &error) {
    DbResult r;
    if (!db.query(sql, r)) {
        error = db.error_text();
        return false;
    }
    const QString text = r.empty() ? QString() : r.text(0, 0);
    const auto m = Money::parse(text);
    if (!m) {
        error = "Nilai bukan angka: " + text;
        return false;
    }
    out = *m;
    return true;
}

// Start and end dates of a report: the 10 characters after the word and the
// 10 characters after the first "#d#".
bool ambil_periode(const QString &statement, const QString &kata, QDate &mulai, QDate &akhir,
                   QString &error) {
    const auto sisa = setelah_kata(statement, kata);
    const auto sisa_akhir = sisa ? setelah_penanda(*sisa, "#d#") : std::nullopt;
    mulai = sisa ? parse_tanggal_argumen(sisa->left(10)) : QDate();
    akhir = sisa_akhir ? parse_tanggal_argumen(sisa_akhir->left(10)) : QDate();
    if (!mulai.isValid() || !akhir.isValid()) {
        error = "Tanggal periode tidak valid (yyyy-mm-dd)";
        return false;
    }
    return true;
}

// ---- Profit report ----

struct SumberLabaRugi {
    QString pilih;   // select line
    QString dari;    // from line
    QString tanggal; // date column of the period condition
    QString kelompok;
};

// Each source reads its period through its date index. A sale, an expense, an income
// and a return are one row each under their code (the tables' primary key), so only
// the sold lines are grouped: a grouping by code would have the server walk the whole
// key in its order instead of the period's rows.
std::vector<SumberLabaRugi> sumber_laba_rugi() {
    return {
        {"select penjualan.tanggal as tanggal,penjualan.kode as kode,itempenjualan.kode_barang as kode_barang,"
         "itempenjualan.nama_barang as nama_barang,sum(qty) as quantity,sum(qty*harga) as penjualan,"
         "sum(qty*hpp) as modal,sum(itempenjualan.diskon_rupiah) as diskon,"
         "((sum(qty*harga))-sum(itempenjualan.diskon_rupiah))-sum(qty*hpp) as labarugi,"
         "penjualan.operator as operator," + q("PENJUALAN") + " as keterangan",
         "from penjualan force index (tanggal),itempenjualan where penjualan.kode=itempenjualan.kode",
         "penjualan.tanggal", " group by penjualan.kode,kode_barang,qty,satuan,hpp,harga"},
        {"select tanggal,kode," + q("--") + "," + q("DISKON GLOBAL") +
             ",1,0,0,(diskon*subtotal)/100,-((diskon*subtotal)/100),operator," + q("PENJUALAN"),
         "from penjualan force index (tanggal) where diskon>0", "tanggal", ""},
        // Every row's labarugi is penjualan - diskon - modal, so column totals agree: an
        // expense counts against sales, a return takes back its sale and its cost.
        {"select tanggal,kode,kd_biaya,keterangan,1,-jumlah,0,0,-jumlah,operator," + q("PENGELUARAN (BIAYA)"),
         "from pengeluaran force index (tanggal) where jumlah>0", "tanggal", ""},
        {"select tanggal,kode,kd_biaya,keterangan,1,jumlah,0,0,jumlah,operator," + q("PEMASUKAN"),
         "from pemasukan force index (tanggal) where jumlah>0", "tanggal", ""},
        {"select tanggal,kode,kode_barang,nama_barang,1,-(qty*harga),-(qty*hpp),0,"
         "-(qty*harga)+(qty*hpp),operator," + q("RETURN PENJUALAN"),
         "from return_penjualan force index (tanggal) where kode<>" + q(""), "tanggal", ""},
    };
}

// ---- Cash report ----

// One movement of cash. Amounts and texts are SQL expressions over the source's
// tables; the account column is the one both the opening balance and the flow
// filter on, so the two always agree.
struct SumberKas {
    QString dari;     // tables and joins
    QString tanggal;  // date column
    QString saring;   // row filter, may be empty
    QString kode, jenis, kategori, nama, alamat;
    QString jumlah;   // amount of the movement
    bool masuk;       // true: income (pendapatan), false: expense (pengeluaran)
    QString kas;      // account column
    QString operator_;
};

QString kas_join(const QString &tabel, const QString &kolom) {
    return tabel + " inner join kas on kas.kode=" + kolom;
}

const std::vector<SumberKas> &sumber_kas() {
    static const std::vector<SumberKas> s = [] {
        const QString po_terima = "(po=" + q("False") + " or (po=" + q("True") + " and receive=" + q("True") + "))";
        const QString po_terima_jual = "(penjualan.po=" + q("False") + " or (penjualan.po=" + q("True") +
                                       " and penjualan.receive=" + q("True") + "))";
        const QString giro_cair = "cair=" + q("True") + " and tanggalcair is not null and tanggalcair<>" +
                                  q("0000-00-00");
        const QString mutasi_alamat = "concat(" + q("Mutasi dari ") + ",kredit," + q(" ke ") + ",debet)";
        // A cash sale that took a down payment before it was turned Cash received only
        // the rest into its account: the down payment is its own row below.
        const QString uang_muka_jual = "(select ifnull(sum(itempiutang.jumlah),0) from itempiutang where "
                                       "itempiutang.kode=concat(" + q("DP") + ",penjualan.kode) and "
                                       "itempiutang.kode_piutang=penjualan.kode)";
        // And the shipping its save charged with it, as its delete takes back (none for a
        // row stored before the charge was kept).
        const QString ongkir_jual = "ifnull(penjualan.biayakirim_kas,0)";
        return std::vector<SumberKas>{
            {kas_join("penjualan", "penjualan.kode_kas"), "penjualan.tanggal", "jt=0 and " + po_terima,
             "penjualan.kode", q("PENDAPATAN"), q("PENJUALAN"), "nama_pelanggan", "alamat_pelanggan",
             "jumlah+pembulatan+" + ongkir_jual + "-" + uang_muka_jual, true, "penjualan.kode_kas", "operator"},
            {kas_join("pembelian", "pembelian.kode_kas"), "pembelian.tanggal", "jt=0 and " + po_terima,
             "pembelian.kode", q("PENGELUARAN"), q("PEMBELIAN"), "supplier", "supplier", "jumlah", false,
             "pembelian.kode_kas", "operator"},
            {kas_join("tabungan", "tabungan.kode_kas"), "tabungan.tanggal", "jenis=" + q("AMBIL"),
             "tabungan.kode", q("PENGELUARAN"), q("TABUNGAN PELANGGAN"), "keterangan", "keterangan", "jumlah",
             false, "tabungan.kode_kas", q("")},
            {kas_join("tabungan", "tabungan.kode_kas"), "tabungan.tanggal", "jenis=" + q("SETORAN"),
             "tabungan.kode", q("PEMASUKAN"), q("TABUNGAN PELANGGAN"), "keterangan", "keterangan", "jumlah", true,
             "tabungan.kode_kas", q("")},
            {kas_join("bayarleasing", "bayarleasing.kode_kas"), "bayarleasing.tanggal", "", "bayarleasing.kode",
             q("PEMASUKAN"), q("ADM LEASING + PANJAR"), "namapelanggan", "namapelanggan", "admleasing+panjar",
             true, "bayarleasing.kode_kas", q("")},
            {kas_join("pengeluaran", "pengeluaran.kode_kas"), "pengeluaran.tanggal", "", "pengeluaran.kode",
             q("PENGELUARAN"), "kd_biaya", "keterangan", "keterangan", "jumlah", false, "pengeluaran.kode_kas",
             "operator"},
            {kas_join("tukar_point", "tukar_point.kode_kas"), "tukar_point.tanggal", "", "tukar_point.kode",
             q("TUKAR POINT"), q("POINT KREDIT"), q("TUKAR POINT"), q("TUKAR POINT"), "point_kredit", false,
             "tukar_point.kode_kas", "operator"},
            {kas_join("pemasukan", "pemasukan.kode_kas"), "pemasukan.tanggal", "", "pemasukan.kode",
             q("PENDAPATAN"), "kd_biaya", "keterangan", "keterangan", "jumlah", true, "pemasukan.kode_kas",
             "operator"},
            {kas_join("giroin", "giroin.kode_kas"), "giroin.tanggalcair", giro_cair, "giroin.id",
             "concat(" + q("GIRO IN No. ") + ",id)", q("GIRO IN"), "namapelanggan", "alamatpelanggan", "jumlah",
             true, "giroin.kode_kas", "operator"},
            // A cashed outgoing giro pays a supplier: money leaves the account.
            {kas_join("giroout", "giroout.kode_kas"), "giroout.tanggalcair", giro_cair, "giroout.id",
             "concat(" + q("GIRO OUT No. ") + ",id)", q("GIRO OUT"), "namasupplier", "alamatsupplier", "jumlah",
             false, "giroout.kode_kas", "operator"},
            {kas_join("hutang", "hutang.kode_kas"), "hutang.tanggal", "", "hutang.kode", q("PENGELUARAN"),
             q("PEMBAYARAN HUTANG"), "supplier", "supplier", "jumlah", false, "hutang.kode_kas", "operator"},
            // A cleared giro's payment is counted by the giro above, never a second time.
            {kas_join("piutang", "piutang.kode_kas"), "piutang.tanggal",
             "not " + is_giro_clearing_payment("piutang"), "piutang.kode", q("PENDAPATAN"),
             q("PENERIMAAN PIUTANG"), "pelanggan", "pelanggan", "jumlah", true, "piutang.kode_kas", "operator"},
            // A return is paid from the return's own account, in the flow and in
            // the opening balance alike.
            {"return_penjualan inner join penjualan on penjualan.kode=return_penjualan.no_faktur",
             "return_penjualan.tanggal", "penjualan.kode_kas<>" + q("") + " and " + po_terima_jual,
             "return_penjualan.kode", q("PENGELUARAN"), q("RETURN PENJUALAN"), "penjualan.nama_pelanggan",
             "penjualan.alamat_pelanggan", "return_penjualan.jumlah", false, "return_penjualan.kode_kas",
             "return_penjualan.operator"},
            {kas_join("return_pembelian", "return_pembelian.kode_kas"), "return_pembelian.tanggal", "",
             "return_pembelian.kode", q("PENDAPATAN"), q("RETURN PEMBELIAN"), "supplier", "supplier",
             "return_pembelian.jumlah", true, "return_pembelian.kode_kas", "return_pembelian.operator"},
            {kas_join("penerimaan_return inner join return_pembelian on "
                      "return_pembelian.kode=penerimaan_return.kode_return",
                      "penerimaan_return.kode_kas"),
             "penerimaan_return.tanggal", "", "penerimaan_return.kode", q("PENGELUARAN"), q("PENERIMAAN RETURN"),
             "return_pembelian.supplier", "return_pembelian.supplier", "penerimaan_return.jumlah", false,
             "penerimaan_return.kode_kas", "penerimaan_return.operator"},
            {kas_join("mutasikas", "mutasikas.kredit"), "mutasikas.tanggal", "", "mutasikas.kode",
             q("PENGELUARAN"), q("MUTASI KAS (KREDIT)"), "keterangan", mutasi_alamat, "rupiah", false,
             "mutasikas.kredit", "operator"},
            {kas_join("mutasikas", "mutasikas.debet"), "mutasikas.tanggal", "", "mutasikas.kode",
             q("PENDAPATAN"), q("MUTASI KAS (DEBET)"), "keterangan", mutasi_alamat, "rupiah", true,
             "mutasikas.debet", "operator"},
        };
    }();
    return s;
}

// One source's rows of the account, before any date condition.
QString dari_akun(const SumberKas &s, const QString &akun) {
    QString sql = " from " + s.dari + " where " + s.kas + "=" + q(akun);
    if (!s.saring.isEmpty()) sql += " and " + s.saring;
    return sql;
}

// Movements of one account as the ten flow columns, joined by UNION ALL. The
// date condition narrows to a period, to before a day, or is empty (all time).
QString teks_arus_kas(const QString &akun, const QString &syarat_tanggal_fmt) {
    QStringList bagian;
    for (const SumberKas &s : sumber_kas()) {
        QString sql = "select " + s.tanggal + " as tanggal," + s.kode + " as kode," + s.jenis + " as jenis," +
                      s.kategori + " as kategori," + s.nama + " as nama," + s.alamat + " as alamat," +
                      (s.masuk ? s.jumlah : "0") + " as pendapatan," + (s.masuk ? "0" : s.jumlah) +
                      " as pengeluaran," + s.kas + " as kode_kas," + s.operator_ + " as operator" +
                      dari_akun(s, akun);
        if (!syarat_tanggal_fmt.isEmpty()) sql += " and " + syarat_tanggal_fmt.arg(s.tanggal);
        bagian << sql;
    }
    return bagian.join(" UNION ALL ");
}

// The net of one account's movements (income less expense) under a date
// condition: each source summed on its own, so the server reads only the amount
// of each movement through the account-and-date index instead of gathering every
// movement with its texts into one table first.
QString teks_jumlah_kas(const QString &akun, const QString &syarat_tanggal_fmt) {
    QStringList bagian;
    for (const SumberKas &s : sumber_kas()) {
        bagian << "select sum(" + (s.masuk ? s.jumlah : "-(" + s.jumlah + ")") + ") as x" + dari_akun(s, akun) +
                      " and " + syarat_tanggal_fmt.arg(s.tanggal);
    }
    return "select sum(v.x) from (" + bagian.join(" UNION ALL ") + ") as v";
}

QString daftar_kolom_kas(const QString &format) {
    if (format == "XML")
        return "select date(tanggal)as tanggal,kode,jenis,kategori,nama,alamat,pendapatan,pengeluaran,kode_kas";
    if (format == "AJAXJSON")
        return "select kode,date(tanggal)as tanggal,jenis,if(nama=" + q("") +
               ",kategori,nama) as kategori,pendapatan,pengeluaran";
    // The list layout shows the amount that moved, whatever the kind of income.
    return "SELECT kode,jenis as baris1, concat(kategori," + q(" / ") + ",kode) as baris2, " + q("") +
           " as baris3, IF(pendapatan<>0, format(pendapatan,0), format(pengeluaran,0)) as baris4, "
           "DATE_FORMAT(tanggal," + q("%d %M %Y") + ") as baris5";
}

// ---- Charts ----

// Short month names of the server's format settings.
const QStringList kBulanPendek = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                  "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
const QStringList kBulan = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                            "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

// Sums of `jumlah` per key (month "yyyymm" or day "yyyy-mm-dd") over a range.
bool jumlah_per(Db &db, const QString &tabel, const QString &kunci, const QDate &dari, const QDate &sampai,
                QMap<QString, Money> &out, QString &error) {
    DbResult r;
    const QString sql = "select " + kunci + " as k,sum(jumlah) from " + tabel + " where tanggal between " +
                        q_tanggal(dari) + " and " + q_tanggal(sampai) + " group by k";
    if (!db.query(sql, r)) {
        error = db.error_text();
        return false;
    }
    for (size_t i = 0; i < r.rows.size(); ++i) out[r.text(i, 0)] = Money::parse_or_zero(r.text(i, 1));
    return true;
}

}  // namespace

QDate parse_tanggal_argumen(const QString &text) {
    static const QRegularExpression pola("^(\\d{4})-(\\d{2})-(\\d{2})$");
    const auto m = pola.match(text.trimmed());
    if (!m.hasMatch()) return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

ReportAnswer laporan_laba_rugi_toko(Db &db, const QString &statement, bool open_rows) {
    QDate mulai, akhir;
    QString error;
    if (!ambil_periode(statement, kKataLabaRugi, mulai, akhir, error)) return gagal(error);
    // The operator after "#s#" is read by the report windows' word but not used.
    const QString periode = " between " + q_tanggal(mulai) + " AND " + q_tanggal(akhir);
    QStringList baris;
    const auto sumber = sumber_laba_rugi();
    for (size_t i = 0; i < sumber.size(); ++i) {
        if (i > 0) baris << "UNION ALL";
        baris << (i == 0 ? "select * from (" : "") + sumber[i].pilih;
        baris << sumber[i].dari;
        baris << "and " + sumber[i].tanggal + periode + sumber[i].kelompok +
                     (i + 1 == sumber.size() ? ") as v order by v.tanggal,v.kode" : "");
    }
    return buka(db, baris.join('\n'), open_rows);
}

ReportAnswer laporan_kas_toko(Db &db, const QString &statement, const QString &format, const ReportLog &log,
                              bool open_rows) {
    if (log) log("isi_pesan  adalah : " + statement);
    QDate mulai, akhir;
    QString error;
    if (!ambil_periode(statement, kKataKas, mulai, akhir, error)) return gagal(error);
    const auto akun_sisa = setelah_penanda(text_after_word(statement, kKataKas), "#s#");
    if (!akun_sisa) return gagal("Kode kas tidak ada");
    const QString akun = *akun_sisa;

    // Opening balance: today's balance less the movements from the first day on
    // (and the undated ones, which no period holds). Only the rows since the
    // period's start are read, never the whole history.
    Money saldo, sesudah;
    if (!ambil_jumlah(db, "select saldo from kas where kode=" + q(akun), saldo, error) ||
        !ambil_jumlah(db, teks_jumlah_kas(akun, "(%1>=" + q_tanggal(mulai) + " or %1 is null)"), sesudah, error))
        return gagal(error);
    const Money awal = saldo - sesudah;

    const QString arus = teks_arus_kas(akun, "%1 between " + q_tanggal(mulai) + " and " + q_tanggal(akhir));
    const QString sql = daftar_kolom_kas(format) + " from ( select STR_TO_DATE(" + q_tanggal(mulai) + "," +
                        q("%Y-%m-%d") + ") as tanggal," + q("--") + " as kode," + q("AWAL") + " as jenis," + q("") +
                        " as kategori," + q("") + "as nama," + q("") + " as alamat," + awal.to_sql() +
                        " as pendapatan,0 as pengeluaran," + q(akun) + " as kode_kas," + q("") +
                        " as operator UNION ALL " + arus + ") as vvv where vvv.kode_kas=" + q(akun) +
                        " order by tanggal ASC,kode ASC";
    return buka(db, sql, open_rows);
}

ReportAnswer grafik_dash_in_out_count(Db &db, const QString &statement, const QDate &today) {
    const auto sisa = setelah_kata(statement, kKataDash);
    bool angka = false;
    const int n = sisa ? strip_thousand_separators(*sisa).trimmed().toInt(&angka) : 0;
    if (!angka) return gagal("Jumlah bulan bukan bilangan bulat");
    if (n < 1 || n > kGrafikBulanMaks)
        return gagal(QString("Jumlah bulan harus 1 sampai %1").arg(kGrafikBulanMaks));
    if (!today.isValid()) return gagal("Tanggal hari ini tidak valid");

    const QDate awal_bulan(today.year(), today.month(), 1);
    const QDate dari = awal_bulan.addMonths(-(n - 1));
    const QDate sampai = awal_bulan.addMonths(1).addDays(-1);
    const QString kunci = "extract(year_month from tanggal)";
    QMap<QString, Money> pemasukan, penjualan, pengeluaran;
    QString error;
    if (!jumlah_per(db, "pemasukan", kunci, dari, sampai, pemasukan, error) ||
        !jumlah_per(db, "penjualan", kunci, dari, sampai, penjualan, error) ||
        !jumlah_per(db, "pengeluaran", kunci, dari, sampai, pengeluaran, error))
        return gagal(error);

    QStringList baris;
    for (int k = n - 1, hari = 1; k >= 0; --k, ++hari) {
        const QDate m = awal_bulan.addMonths(-k);
        const QString ym = m.toString("yyyyMM");
        const Money masuk = penjualan.value(ym) + pemasukan.value(ym);
        const Money keluar = pengeluaran.value(ym);
        baris << "select " + QString::number(hari) + " as hari, " + masuk.to_sql() + " as masuk, " +
                     keluar.to_sql() + " as keluar, " + q(kBulanPendek[m.month() - 1] + "<br/>" + m.toString("yyyy")) +
                     " as ket";
        if (k >= 1) baris << "UNION ALL";
    }
    return buka(db, baris.join('\n'));
}

ReportAnswer grafik_periode(Db &db, const QString &statement, GrafikPeriode jenis) {
    const QString &kata = jenis == GrafikPeriode::masuk ? kKataMasukPeriode : kKataKeluarPeriode;
    const QString tabel = jenis == GrafikPeriode::masuk ? "penjualan" : "pengeluaran";
    const auto sisa = setelah_kata(statement, kata);
    const int pisah = sisa ? sisa->indexOf("#sampaidengan#") : -1;
    if (pisah < 0) return gagal("Periode grafik tidak lengkap");
    QString teks_mulai = sisa->left(pisah), teks_akhir = sisa->mid(pisah + 14);
    teks_mulai.remove('\'');
    teks_akhir.remove('\'');
    const QDate mulai = parse_tanggal_argumen(teks_mulai), akhir = parse_tanggal_argumen(teks_akhir);
    if (!mulai.isValid() || !akhir.isValid()) return gagal("Tanggal periode tidak valid (yyyy-mm-dd)");
    if (mulai > akhir) return gagal("Tanggal awal sesudah tanggal akhir");
    if (mulai.daysTo(akhir) >= kGrafikHariMaks)
        return gagal(QString("Periode grafik paling lama %1 hari").arg(kGrafikHariMaks));

    QMap<QString, Money> per_hari;
    QString error;
    if (!jumlah_per(db, tabel, "date(tanggal)", mulai, akhir, per_hari, error)) return gagal(error);
    QStringList baris;
    for (QDate d = mulai; d <= akhir; d = d.addDays(1)) {
        const QString iso = d.toString("yyyy-MM-dd");
        baris << "select " + q(iso) + " as tanggal, " + per_hari.value(iso).to_sql() + " as jumlah, " +
                     q(d.toString("dd/MM/yyyy")) + " as ket";
        if (d < akhir) baris << "UNION ALL";
    }
    return buka(db, baris.join('\n'));
}

ReportAnswer grafik_masuk_keluar(Db &db, const QString &statement) {
    const auto sisa = setelah_kata(statement, kKataMasukKeluar);
    const QString tahun = sisa ? sisa->left(4) : QString();
    static const QRegularExpression empat_angka("^\\d{4}$");
    if (!empat_angka.match(tahun).hasMatch()) return gagal("Tahun tidak valid (yyyy)");

    QStringList bulan;
    for (int i = 0; i < 12; ++i)
        bulan << "select " + QString::number(i + 1) + " as kode," + q(kBulan[i]) + " as nama";
    const QString dua_belas = bulan.join(" UNION ALL ");
    const QString sql =
        "select sum(keluar)/1000000 as keluar,sum(masuk)/1000000 as masuk,v.kode as bulantahun from (select "
        "vvv.kode as kode,vvv.nama, sum(penjualan.jumlah) as masuk,0 as keluar from (" +
        dua_belas + ") as vvv" + " LEFT JOIN penjualan" +
        " on (vvv.kode = extract(month from penjualan.tanggal)) and (extract(year from penjualan.tanggal)=" +
        q(tahun) + ")" + " group by vvv.kode" + " UNION ALL" +
        " select vvv.kode as kode,vvv.nama,0 as masuk,sum(jumlah) as keluar from (" + dua_belas + ") as vvv" +
        " LEFT JOIN pengeluaran" +
        " on (vvv.kode = extract(month from pengeluaran.tanggal)) and (extract(year from pengeluaran.tanggal)=" +
        q(tahun) + ") and pengeluaran.kd_biaya<>" + q("[GAJI]") + " and pengeluaran.kd_biaya<>" + q("[PRIVATE]") +
        " group by vvv.kode ) as v group by v.kode";
    return buka(db, sql);
}

ReportAnswer laporan_gaji_karyawan(Db &db, const QString &) {
    return buka(db, "select kode as kode_karyawan,nama as nama_karyawan,0 as gaji,0 as total_posting "
                    "from karyawan order by kode");
}

namespace {

void tinggalkan_baris(ExecContext &ctx, ReportAnswer a) {
    if (!a.ok) throw ExecError(a.error, ctx.db.connection_lost());
    ctx.rows = std::move(a.rows);
    ctx.nilai_laporan_sql() = QString::number(ctx.rows.rows.size());
}

// A report of a year's rows goes to its result file as the server answers.
void baca_ke_hasil(ExecContext &ctx, const ReportAnswer &a) {
    if (!a.ok) throw ExecError(a.error, ctx.db.connection_lost());
    ctx.nilai_laporan_sql() = QString::number(query_result_rows(ctx, a.sql));
}

}  // namespace

void register_report_commands(CommandRegistry &registry, std::function<QDate()> today) {
    registry.set_handler("SELECT LAPORAN_LABA_RUGI_TOKO", [](ExecContext &ctx) {
        baca_ke_hasil(ctx, laporan_laba_rugi_toko(ctx.db, ctx.statement, false));
    });
    registry.set_handler("SELECT LAPORAN_KAS_TOKO", [](ExecContext &ctx) {
        ReportAnswer a = laporan_kas_toko(
            ctx.db, ctx.statement, ctx.format(), [&ctx](const QString &line) { ctx.log(0, line); }, false);
        if (a.ok) ctx.sql_terakhir = a.sql;
        baca_ke_hasil(ctx, a);
    });
    registry.set_handler("SELECT GRAFIK_DASH_IN_OUT_COUNT", [today](ExecContext &ctx) {
        tinggalkan_baris(ctx, grafik_dash_in_out_count(ctx.db, ctx.statement, today()));
    });
    registry.set_handler("SELECT GRAFIK_MASUK_PERIODE", [](ExecContext &ctx) {
        tinggalkan_baris(ctx, grafik_periode(ctx.db, ctx.statement, GrafikPeriode::masuk));
    });
    registry.set_handler("SELECT GRAFIK_KELUAR_PERIODE", [](ExecContext &ctx) {
        tinggalkan_baris(ctx, grafik_periode(ctx.db, ctx.statement, GrafikPeriode::keluar));
    });
    registry.set_handler("SELECT GRAFIK_MASUK_KELUAR", [](ExecContext &ctx) {
        tinggalkan_baris(ctx, grafik_masuk_keluar(ctx.db, ctx.statement));
    });
    registry.set_handler("SELECT LAPORAN_GAJI_KARYAWAN_P2P", [](ExecContext &ctx) {
        tinggalkan_baris(ctx, laporan_gaji_karyawan(ctx.db, ctx.statement));
    });
}
