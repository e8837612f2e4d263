// A year's reports at a busy shop's size through the running main window: two years
// of 82 sales a day with three lines each (about 60,000 sales and 180,000 lines) and
// 20,010 items. Each report is opened from the side menu and its period shown with
// OK, timed until its rows stand in the grid, against the report's final statement
// straight through the C API in the same run (the *_ratio counters). The year's
// sales report is then previewed: its first page on the screen, every page laid out,
// and the resident memory before, while and after the preview is open.
// Needs the private test server (scripts/mariadb-start.sh test); filling takes about
// a minute.
#include "bench_support.h"

#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "app/panel_win10.h"
#include "app/u_utama.h"
#include "data/page_registry.h"
#include "data/schema_upgrade.h"
#include "data/table_report.h"
#include "link/cmd_reports.h"
#include "support/local_login.h"
#include "support/message_answerer.h"
#include "support/test_database.h"
#include "support/year_of_documents.h"
#include "windows/u_laporan.h"
#include "windows/u_pratinjau.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

constexpr int kJualPerHari = 82;
constexpr int kBarisPerJual = 3;

TestDatabase &shop() {
    static const std::unique_ptr<TestDatabase> t = [] {
        auto p = std::make_unique<TestDatabase>();
        Db &db = p->db();
        QString error;
        if (!update_database(db, &error)) throw std::runtime_error(error.toStdString());
        for (int year : {2024, 2025}) buat_dokumen_setahun(db, year, kJualPerHari, kBarisPerJual);
        if (!db.exec("insert into barang (kode,nama,kategori,golongan,satuan,hpp,harga_toko,toko) "
                     "select concat('B',lpad(seq,7,'0')),concat('Barang ',lpad(seq,7,'0')),'UMUM','UMUM','PCS',"
                     "seq mod 997,seq mod 1999,seq mod 50 from seq_1_to_20010"))
            throw std::runtime_error(db.error_text().toStdString());
        for (const char *table : {"penjualan", "itempenjualan", "pengeluaran", "pemasukan", "barang"})
            if (!db.exec(QString("analyze table ") + table)) throw std::runtime_error(db.error_text().toStdString());
        return p;
    }();
    return *t;
}

struct Program {
    QTemporaryDir home;
    std::unique_ptr<Tf_utama> w;
    // A report opens on this month, which holds nothing: its note is answered.
    QTimer answerer;
    QStringList messages;
    Program() {
        qputenv("HOME", home.path().toUtf8());
        QDir::setCurrent(home.path());
        QFile mode(home.filePath("modeserveruser.txt"));
        if (mode.open(QIODevice::WriteOnly)) mode.write("user");
        mode.close();
        use_test_database(shop().name());
        w = std::make_unique<Tf_utama>();
        answerer.setInterval(20);
        QObject::connect(&answerer, &QTimer::timeout, [this] { answer_pending_message(w.get(), messages); });
        answerer.start();
        if (!log_in_locally(*w, "MASTER", "")) throw std::runtime_error("login failed");
        w->resize(1366, 768);
    }
    QWidget *page(const QString &id) const {
        QWidget *p = nullptr;
        return w->panel_sudah_ada(id, p) ? p : nullptr;
    }
    // Opens the report page from the side menu, its group unfolded first.
    QWidget *open(const QString &id) {
        if (QWidget *p = page(id)) return p;
        for (const Tf_utama::MenuEntry &e : w->menu_entries()) {
            if (e.page != id) continue;
            auto *group = qobject_cast<ClickPanel *>(e.panel->parentWidget()->parentWidget());
            const int index = menu_samping->items().indexOf(group);
            if (group && (menu_samping->get_open_group_index() != index || !menu_samping->group_open()))
                click_centre(group);
            QApplication::processEvents();
            click_centre(e.panel);
        }
        return page(id);
    }
    template <class T>
    T *on(QWidget *page, const QString &prefix) const {
        return page->findChild<T *>(prefix + page->objectName());
    }
};

Program &program() {
    static Program *p = new Program();
    return *p;
}

struct Laporan {
    const char *page;
    QDate from, to;
};

// The statement the page sends, as the server gets it: the command word's own
// statement for the profit report.
QString final_statement(const Laporan &l) {
    InputPeriode in;
    in.mulai = l.from;
    in.akhir = l.to;
    const LaporanHalaman *h = cari_laporan(l.page);
    const QString sql = susun_sql_laporan(l.page, h->base, h->group_by, h->order_by, in);
    if (QString(l.page) != "f_laporan_laba_rugi") return sql;
    return laporan_laba_rugi_toko(shop().db(), sql).sql;
}

void BM_ReportOnScreen(benchmark::State &state, Laporan l) {
    Program &p = program();
    auto other = shop().connect();
    const QString sql = final_statement(l);
    QWidget *page = p.open(l.page);
    if (!page) return state.SkipWithError("the report page did not open");
    auto *from = p.on<QDateEdit>(page, "tanggal_mulai_"), *to = p.on<QDateEdit>(page, "tanggal_akhir_");
    auto *ok = p.on<FlatButton>(page, "buttonOKPeriode_");
    auto *grid = p.on<PageGrid>(page, "dbgrid_");
    bench::Samples ours, c_api, wrapper;
    unsigned long long rows = 0;
    for (auto _ : state) {
        from->setDate(l.from);
        to->setDate(l.to);
        QApplication::processEvents();
        auto t0 = bench::Clock::now();
        click_centre(ok);
        // Until the rows stand in the grid, drawn.
        grid->repaint();
        ours.add(bench::Clock::now() - t0);
        t0 = bench::Clock::now();
        rows = bench::direct(other->handle(), sql);
        c_api.add(bench::Clock::now() - t0);
        // The same through the program's database wrapper, every value as text.
        t0 = bench::Clock::now();
        DbResult kept;
        if (!other->query(sql, kept)) return state.SkipWithError("the wrapper failed");
        wrapper.add(bench::Clock::now() - t0);
        if (grid->model()->rowCount() != int(rows)) return state.SkipWithError("the grid holds other rows");
    }
    state.counters["rows"] = double(rows);
    state.counters["screen_ms"] = ours.min();
    state.counters["c_api_ms"] = c_api.min();
    state.counters["wrapper_ms"] = wrapper.min();
    state.counters["ratio"] = c_api.min() > 0 ? ours.min() / c_api.min() : 0;
}

BENCHMARK_CAPTURE(BM_ReportOnScreen, sales_year, Laporan{"f_laporan_penjualan_periode", {2025, 1, 1}, {2025, 12, 31}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportOnScreen, profit_year, Laporan{"f_laporan_laba_rugi", {2025, 1, 1}, {2025, 12, 31}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportOnScreen, profit_month, Laporan{"f_laporan_laba_rugi", {2025, 6, 1}, {2025, 6, 30}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The year's sales report previewed: until its first page is on the screen, until
// every page is laid out, and the memory before, meanwhile and after closing.
void BM_PreviewOfAYear(benchmark::State &state) {
    Program &p = program();
    QWidget *page = p.open("f_laporan_penjualan_periode");
    if (!page) return state.SkipWithError("the report page did not open");
    p.on<QDateEdit>(page, "tanggal_mulai_")->setDate({2025, 1, 1});
    p.on<QDateEdit>(page, "tanggal_akhir_")->setDate({2025, 12, 31});
    click_centre(p.on<FlatButton>(page, "buttonOKPeriode_"));
    auto *preview_button = p.on<FlatButton>(page, "bpreview_");
    bench::Samples first, whole;
    double rss_before = 0, rss_first = 0, rss_whole = 0, rss_after = 0;
    int pages = 0;
    for (auto _ : state) {
        QApplication::processEvents();
        rss_before = double(bench::status_kb("VmRSS")) / 1024;
        bench::Clock::time_point t0, shown, built;
        // The preview is watched from its showing on; it is closed once every page is laid out.
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *d = qobject_cast<Tf_pratinjau *>(QApplication::activeModalWidget());
            if (!d) return;
            if (shown == bench::Clock::time_point{} && d->property("bench_seen").isNull()) {
                d->setProperty("bench_seen", true);
                QObject::connect(d, &Tf_pratinjau::halaman_tampil, [&] {
                    if (shown == bench::Clock::time_point{}) {
                        shown = bench::Clock::now();
                        rss_first = double(bench::status_kb("VmRSS")) / 1024;
                    }
                });
            }
            if (shown != bench::Clock::time_point{} && !d->sedang_menyusun()) {
                built = bench::Clock::now();
                rss_whole = double(bench::status_kb("VmRSS")) / 1024;
                pages = d->lembar().pages_ready();
                d->reject();
            }
        });
        watch.start();
        t0 = bench::Clock::now();
        click_centre(preview_button);
        watch.stop();
        QApplication::processEvents();
        rss_after = double(bench::status_kb("VmRSS")) / 1024;
        if (shown == bench::Clock::time_point{}) return state.SkipWithError("no page was shown");
        first.add(shown - t0);
        whole.add(built - t0);
    }
    // The whole year printed, every page painted, to a PDF file.
    TableReport *r = siapkan_laporan("f_laporan_penjualan_periode");
    const QString pdf = p.home.filePath("tahun.pdf");
    const long rss_pdf_before = bench::status_kb("VmRSS");
    const auto t0 = bench::Clock::now();
    int printed = 0;
    if (!r || !r->print_to_pdf(pdf, &printed)) return state.SkipWithError("the year did not print");
    state.counters["pdf_all_pages_ms"] = std::chrono::duration<double, std::milli>(bench::Clock::now() - t0).count();
    state.counters["pdf_rss_growth_mb"] = double(bench::status_kb("VmRSS") - rss_pdf_before) / 1024;
    state.counters["pages"] = pages;
    state.counters["first_page_ms"] = first.min();
    state.counters["all_pages_ms"] = whole.min();
    state.counters["rss_before_mb"] = rss_before;
    state.counters["rss_first_page_mb"] = rss_first;
    state.counters["rss_all_pages_mb"] = rss_whole;
    state.counters["rss_after_mb"] = rss_after;
}
BENCHMARK(BM_PreviewOfAYear)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
