#include "data/u_dm.h"

#include "base/number_format.h"
#include "base/program_log.h"
#include "base/sql_quote.h"
#include "data/page_registry.h"
#include "data/pembayaran_dokumen.h"
#include "data/posting_rules.h"
#include "data/run_request.h"
#include "data/simpan_dokumen.h"
#include "link/cmd_jaga_dokumen.h"
#include "link/kata_balasan.h"
#include "data/table_report.h"

#include <algorithm>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

Tdm *dm = nullptr;
QString cash_report_title;
QString cash_report_period_start;
QString cash_report_period_end;
Money cash_running_balance;

namespace {

const char *const kTables[] = {
    "tbarang", "tpelanggan", "tcabang", "tmember", "tsupplier", "tkaryawan", "tsales", "tlevel", "tkas",
    "tbiaya", "tsalessupplier", "tgroupsupplier", "tpembelian", "tpenjualantoko", "tpenjualanpartai",
    "tpenjualancabang", "tpenjualanlain", "tpenjualancanvas", "tpiutang", "tpengeluaran", "tmutasikas",
    "treturn_penjualan", "treturn_pembelian", "TGiroIN", "tlap_penjualanperiode", "tlap_penjualanpelanggan",
    "tlap_penjualanbarang", "tlap_labarugi", "tlap_pengeluaran", "tlap_kas", "tlap_gaji", "tlap_historigaji",
    "tkategori", "tgolongan", "tukuran", "twarna", "tsatuanbeli", "tsatuanjual", "tlokasi_rak", "tarea",
    "tinstansi", "trayon", "tkota", "tgroup", "tstok_ukuran_warna", "ttabunganpelanggan", "tlokasi_rak1",
};

// Data sources and the table each shows (none for the report windows' own).
const char *const kSources[][2] = {
    {"DataSource1", "tlap_historigaji"}, {"dslap_kas", "tlap_kas"}, {"DataSourceLapPenjualan", ""},
    {"dssupplier", "tsupplier"},         {"dssales", "tsales"},     {"dslevel", "tlevel"},
    {"dssalesupplier", "tsalessupplier"}, {"dsgroupsupplier", "tgroupsupplier"}, {"dspiutang", "tpiutang"},
    {"dspengeluaran", "tpengeluaran"},   {"dsmutasikas", "tmutasikas"}, {"dskategori", "tkategori"},
    {"dsgolongan", "tgolongan"},         {"dsukuran", "tukuran"},   {"dswarna", "twarna"},
    {"dssatuanbeli", "tsatuanbeli"},     {"dssatuanjual", "tsatuanjual"}, {"dslokasi_rak", "tlokasi_rak"},
    {"dsarea", "tarea"},                 {"dsinstansi", "tinstansi"}, {"dsrayon", "trayon"},
    {"dskota", "tkota"},                 {"dsgroup", "tgroup"},     {"dskas", "tkas"},
    {"dsbiaya", "tbiaya"},
};

const char *const kReports[] = {"LapPengeluaran",        "LapLabarugi",         "LapKas",
                                "LapPenjualanBarang",    "LapPenjualanPelanggan", "LapPenjualanPeriode",
                                "LapHistoriGaji"};

// The current row of a table as the posting rules read it.
PostRow row_of(const MemTable &t) {
    PostRow row{t.objectName(), t.state() == TableState::Insert, {}};
    for (int i = 0; i < t.field_count(); ++i) {
        RowField f;
        f.name = t.field(i).name;
        if (t.field(i).type == MemFieldType::Date) f.kind = RowFieldKind::Date;
        if (t.field(i).type == MemFieldType::DateTime) f.kind = RowFieldKind::DateTime;
        f.value = t.value(t.current_row(), i);
        f.original = t.original_value(i);
        row.fields << f;
    }
    return row;
}

void show_error(const QString &text) {
    if (RequestScreen *s = request_screen()) s->tampilkanpesan(text, 1);
}

QWidget *main_window() { return request_screen() ? request_screen()->main_window() : nullptr; }

}  // namespace

Tdm::Tdm(QObject *parent) : QObject(parent) {
    setObjectName("dm");
    cash_running_balance = Money();
    for (const char *name : kTables) add_table(name);
    for (const auto &s : kSources) {
        auto *ds = new DataSource(this);
        ds->setObjectName(s[0]);
        ds->set_dataset(table(s[1]));
        sources_.insert(s[0], ds);
    }
    for (const char *name : kReports) reports_.insert(name, new TableReport(name, this));
    reports_.value("LapKas")->table = table("tlap_kas");
    timer_tutup_panel = new QTimer(this);
    timer_tutup_panel->setObjectName("timer_tutup_panel");
    timer_tutup_panel->setInterval(1);
}

Tdm::~Tdm() {
    if (dm == this) dm = nullptr;
}

MemTable *Tdm::add_table(const QString &name) {
    auto *t = new MemTable(name, this);
    tables_.insert(name, t);
    order_ << t;
    t->after_post = [this](MemTable &m) { SaveTableMemoryToFile(m); };
    t->after_delete = [this](MemTable &m) { SaveTableMemoryToFile(m); };
    t->before_delete = [this](MemTable &m) { return jalankansql_sebelum_delete(m); };
    if (is_posting_table(name)) t->before_post = [this](MemTable &m) { return tbarangBeforePost(m); };
    if (name == "tbarang") t->after_insert = [this](MemTable &m) { tbarangAfterInsert(m); };
    return t;
}

void Tdm::SaveTableMemoryToFile(MemTable &table) {
    // A lookup table loaded straight from a file has no file of its own to keep.
    if (table.file_name().isEmpty()) return;
    QDir().mkpath(QFileInfo(table.file_name()).absolutePath());
    QString error;
    if (!table.save_to_file(table.file_name(), &error)) show_error(error);
}

bool Tdm::tbarangBeforePost(MemTable &table) {
    PostRow row = row_of(table);
    if (row.table == "tbarang") {
        apply_item_defaults(row);
        for (const RowField &f : row.fields) table.set_field_value(f.name, f.value);
    }
    // A master row goes under its table's mark: a try whose answer was lost is asked
    // about, and sent again stores nothing twice. Sent again, it is sent as it was,
    // dated as its first try.
    const bool master = tabel_master().contains(post_table_name(row.table));
    TandaSimpan &tanda = tanda_simpan(row.table);
    if (!master || !tanda.terbuka()) waktu_[row.table] = QDateTime::currentDateTime();
    const QDateTime waktu = waktu_.value(row.table);
    const PostContext ctx{request_screen() ? request_screen()->user() : QString(), waktu.date(), waktu.time()};
    QString error;
    auto req = build_post_request(row, ctx, &error);
    if (!req) write_log(2, 0, "Input data ditolak: " + table.objectName() + " " + error);
    if (req) req->parts << statements_after_next_post;
    statements_after_next_post.clear();
    const QString kata_terpakai = std::exchange(kata_kode_terpakai, QString());
    // A row alone is an input, a row with its opening documents a transaction, as the
    // executor's answer said before the mark and the guard stood in front of them.
    const bool satu_tulisan =
        !req || std::count_if(req->parts.cbegin(), req->parts.cend(), [](const QString &p) {
                    // A renamed level's employees follow it as part of its one write.
                    return !p.trimmed().startsWith(jaga_dokumen_words::cek_ubah_baris, Qt::CaseInsensitive) &&
                           !adalah_level_ikut(p);
                }) <= 1;
    if (req && master) req->parts.prepend(tanda.perintah().chopped(1));
    if (req) {
        ++jumlah_simpan_;
        kunci_simpan_terakhir_ = {};
        for (const char *kolom : {"kode", "id_kartu"})
            if (row.index(kolom) >= 0) {
                kunci_simpan_terakhir_ = {QString::fromLatin1(kolom), row.text(kolom)};
                break;
            }
    }
    // A master row's save says what it always said, its mark and guard apart.
    // A refusal is said once, below, with what was refused.
    TolakanDikatakanPemanggil sekali;
    if (req && run_request(req->statements(), req->names, "", "", 5, false, false, main_window(), "", !master)) {
        if (master) tanda.lupakan();
        if (master && request_screen()) request_screen()->tampilkanpesan(
                satu_tulisan ? QStringLiteral("Input data sukses") : QStringLiteral("Transaksi sukses"), 0);
        // A new row is listed as stored, with the defaults the table gave it: an edit
        // begun from the list compares the stored row with what it opened.
        if (const QString kunci = kolom_kunci(row.table); master && row.inserting && !kunci.isEmpty())
            if (const auto tersimpan = query_to_dataset_ctl("select * from " + post_table_name(row.table) + " where " +
                                                                kunci + "=" + sql_value(row.text(kunci)),
                                                            post_table_name(row.table), main_window());
                tersimpan && !tersimpan->rows.empty())
                for (size_t c = 0; c < tersimpan->fields.size(); ++c)
                    if (table.field_index(tersimpan->fields[c].name) >= 0)
                        table.set_field_value(tersimpan->fields[c].name, tersimpan->rows.front()[c]);
        return true;
    }
    const QString alasan = req ? alasan_executor() : QString();
    baris_basi_ = adalah_pesan_basi(alasan);
    // An outcome found out after a lost answer was shown by the request itself; an
    // earlier version found stored is shown by the list, read again.
    if (req && !kata_simpan_terakhir().isEmpty()) {
        if (hasil_simpan_terakhir() == HasilSimpan::berbeda) baris_basi_ = true;
        dijelaskan_ = true;
        return false;
    }
    // A code another workstation stored first, whenever it did, for a new row or a row
    // whose code was changed to it: the editor's own words.
    const QString kunci = kolom_kunci(row.table);
    const int k = kunci.isEmpty() ? -1 : row.index(kunci);
    const bool kode_baru = row.inserting || (k >= 0 && QString::compare(row.fields[k].value.value_or(QString()),
                                                                        row.fields[k].original.value_or(QString()),
                                                                        Qt::CaseInsensitive) != 0);
    if (req && kode_baru && !kunci.isEmpty() &&
        alasan == alasan_dalam_kata("Duplicate entry '" + row.text(kunci) + "' for key")) {
        show_error(kata_terpakai.isEmpty() ? "Input Data Gagal\n" + alasan : kata_terpakai);
        dijelaskan_ = true;
        return false;
    }
    // A refusal is shown once, with the server's reason when the request left it unsaid
    // (a row or document changed or deleted on another computer since its edit began).
    show_error(alasan.isEmpty() || !(tolakan_ditinggalkan() || adalah_pesan_basi(alasan))
                   ? QString("Input Data Gagal")
                   : "Input Data Gagal\n" + alasan);
    // The server's reason was said: no guess is added to it.
    dijelaskan_ = !alasan.isEmpty();
    return false;
}

bool Tdm::jalankansql_sebelum_delete(MemTable &table) {
    const DeleteRequest del = build_delete_request(row_of(table));
    if (del.rule == DeleteRule::NoRule) {
        show_error("Fungsi delete tabel ini belum tersedia");
        return false;
    }
    if (del.rule == DeleteRule::BadValue) {
        write_log(2, 0, "Hapus data ditolak: " + table.objectName() + " " + table.field_text("kode"));
        return false;
    }
    // The server keeps a sale its payments paid in part or whole, or a giro not yet
    // cleared pays; the person is told which, where the server's refusal would only
    // say that it failed.
    if (del.delete_part.startsWith("DELETE PENJUALAN_BARANG")) {
        const QString kode = table.field_text("kode");
        if (const auto bayar = pembayaran_penjualan(kode); bayar && !bayar->kode.isEmpty()) {
            show_error("Penjualan " + kode + " sudah dibayar dengan pembayaran " + bayar->kode +
                       ", tidak bisa dihapus");
            return false;
        }
        if (const auto giro = giro_menunggu_penjualan(kode); giro && !giro->kode.isEmpty()) {
            show_error("Penjualan " + kode + " sedang dibayar dengan giro/cek ID : " + giro->kode + ", tidak bisa dihapus");
            return false;
        }
    }
    // A sale's own down payment goes with its sale (its delete or its re-save): alone,
    // the sale would owe what it was paid, or its delete would take the money twice.
    if (del.delete_part.startsWith("DELETE TRANSAKSI_PIUTANG")) {
        const QString kode = table.field_text("kode");
        if (const auto jual = penjualan_uang_muka(kode); jual && !jual->isEmpty()) {
            show_error("Pembayaran " + kode + " adalah uang muka penjualan " + *jual +
                       ", tidak bisa dihapus tanpa penjualannya");
            return false;
        }
    }
    if (run_request(del.statement, "", "", "", 30, false, false, main_window(), "", false)) return true;
    baris_basi_ = adalah_pesan_basi(alasan_executor());
    return false;
}

void Tdm::tbarangAfterInsert(MemTable &table) { table.set_field_value("jenis", QString("BARANG")); }

void Tdm::frReportLaporanKasGetValue(const QString &name, QVariant &value) {
    const QString key = name.toUpper();
    if (key == "JUDUL") {
        value = "Laporan kas " + cash_report_title;
    } else if (key == "PERIODE") {
        value = "Periode " + cash_report_period_start + " s/d " + cash_report_period_end;
    } else if (key == "SALDO_KAS") {
        MemTable *kas = table("tlap_kas");
        cash_running_balance = cash_running_balance + Money::parse_or_zero(kas->field_text("pendapatan")) -
                               Money::parse_or_zero(kas->field_text("pengeluaran"));
        value = cash_running_balance.to_sql();
    } else if (key == "TOTAL_SALDO") {
        value = cash_running_balance.to_sql();
    }
}

TableReport *Tdm::prepare_cash_report() {
    TableReport *r = reports_.value("LapKas");
    MemTable *kas = table("tlap_kas");
    QVariant v;
    frReportLaporanKasGetValue("judul", v);
    r->title = v.toString();
    frReportLaporanKasGetValue("periode", v);
    r->period = v.toString();
    // The balance after every row, worked out once in row order.
    auto balances = std::make_shared<QStringList>();
    const QList<Money> saldo = cash_balances(*kas, cash_running_balance);
    for (const Money &m : saldo) *balances << format_float("#,###.##", m);
    if (!saldo.isEmpty()) cash_running_balance = saldo.last();
    r->columns.clear();
    for (const char *f : {"tanggal", "kode", "jenis", "kategori", "keterangan", "pendapatan", "pengeluaran"})
        if (kas->field_index(f) >= 0) {
            const QString name(f);
            r->columns << ReportColumn{name, name.toUpper(), name == "pendapatan" || name == "pengeluaran", {},
                                       name == "kategori" || name == "keterangan"};
        }
    r->columns << ReportColumn{"saldo_kas", "SALDO", false, [balances](int row) { return balances->value(row); }};
    return r;
}

QList<Money> cash_balances(const MemTable &kas, Money start) {
    QList<Money> out;
    const int masuk = kas.field_index("pendapatan");
    const int keluar = kas.field_index("pengeluaran");
    for (int row = 0; row < kas.row_count(); ++row) {
        start = start + Money::parse_or_zero(kas.text(row, masuk)) - Money::parse_or_zero(kas.text(row, keluar));
        out << start;
    }
    return out;
}

MemTable *view_dataset(const QString &page_id) {
    const PageEntry *p = find_page(page_id);
    return p && dm ? dm->table(p->memtable) : nullptr;
}
