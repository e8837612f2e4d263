// The item list as a user opens and searches it, with 100,000 and with 1,000,000
// items: the running main window (logged in, side-menu click, search edit and Enter)
// against the same statements sent straight through the C API, in one run; the
// counters show both times, their ratio, and the program's resident memory with the
// list open. Needs the private test server (scripts/mariadb-start.sh test).
#include "bench_support.h"

#include "app/panel_win10.h"
#include "app/u_utama.h"
#include "data/run_request.h"
#include "support/local_login.h"
#include "support/test_database.h"
#include "windows/data_window_catalogue.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <mysql.h>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

TestDatabase &bench_db() {
    static const auto tdb = std::make_unique<TestDatabase>();
    return *tdb;
}

// Tops the item table up to n rows.
void fill_items(int n) {
    static int filled = 0;
    if (filled >= n) return;
    Db &db = bench_db().db();
    const QString sql = QString("insert into barang (kode,nama,kategori,golongan,satuan,hpp,harga_toko,toko) "
                                "select concat('B',lpad(seq,7,'0')),concat('Barang ',lpad(seq,7,'0')),'UMUM',"
                                "'UMUM','PCS',seq mod 997,seq mod 1999,seq mod 50 from seq_%1_to_%2")
                            .arg(filled + 1)
                            .arg(n);
    if (!db.exec(sql)) throw std::runtime_error(db.error_text().toStdString());
    filled = n;
}

void direct(MYSQL *m, const QString &sql) {
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(m, q.constData(), (unsigned long)q.size()) != 0) throw std::runtime_error(mysql_error(m));
    if (MYSQL_RES *r = mysql_store_result(m)) {
        while (mysql_fetch_row(r)) {
        }
        mysql_free_result(r);
    }
}

// What the executor runs for one list request: the right, then per SELECT its count
// and its first 50 rows, and the lookup tables whole.
void direct_list(MYSQL *m, const QString &statement, const QStringList &lookups) {
    direct(m, "START TRANSACTION");
    direct(m, "select level from karyawan where kode=\"MASTER\"");
    direct(m, "select f_master_barang_qty from level where kode=\"MST\"");
    direct(m, "select count(*) from (" + statement + ") as v");
    direct(m, statement + " limit 0,50");
    for (const QString &l : lookups) direct(m, l);
    direct(m, "COMMIT");
}

struct Program {
    QTemporaryDir home;
    std::unique_ptr<Tf_utama> w;
    Program() {
        qputenv("HOME", home.path().toUtf8());
        QDir::setCurrent(home.path());
        QFile mode(home.filePath("modeserveruser.txt"));
        if (mode.open(QIODevice::WriteOnly)) mode.write("user");
        mode.close();
        use_test_database(bench_db().name());
        w = std::make_unique<Tf_utama>();
        if (!log_in_locally(*w, "MASTER", "")) throw std::runtime_error("login failed");
    }
    ClickPanel *item_entry() const {
        for (const Tf_utama::MenuEntry &e : w->menu_entries())
            if (e.page == "f_data_barang") return e.panel;
        return nullptr;
    }
    QWidget *page() const {
        QWidget *p = nullptr;
        return w->panel_sudah_ada("f_data_barang", p) ? p : nullptr;
    }
    // The "Master" group unfolds (an animation, kept out of the timings).
    void show_group() {
        if (!menu_samping->group_open()) click_centre(menu_samping->items().value(0));
    }
    // Opens the item page from the side menu; false when it did not open.
    bool open() {
        click_centre(item_entry());
        return page() != nullptr;
    }
    void close_page() {
        delete page();
    }
    // What the last step left to draw is drawn before the next is timed, as a person
    // sees the window before acting again: no timing holds the painting of what an
    // earlier step showed or uncovered.
    static void settle() { QApplication::processEvents(); }
};

Program &program() {
    static Program *p = new Program();
    return *p;
}

const QStringList kLookups = {
    "select * from kategori order by kode",     "select * from golongan order by kode",
    "select * from satuanbeli order by nama",   "select * from satuanjual order by nama",
    "select * from ukuran order by kode",       "select * from warna order by kode",
    "select * from lokasi order by kode",       "select * from supplier order by nama"};

// Opening the list (the page is freed after each opening so the next one asks
// again), then searching it by name on the open page.
void BM_ItemList(benchmark::State &state) {
    const int items = int(state.range(0));
    fill_items(items);
    Program &p = program();
    auto other = bench_db().connect();
    MYSQL *m = other->handle();
    const QString statement = data_window_base_sql(*data_window_entry("f_data_barang"), "MASTER", true);
    Clock::duration open_time{}, open_raw{}, search_time{}, search_raw{};
    int n = 0;
    for (auto _ : state) {
        ++n;
        p.show_group();
        Program::settle();
        auto t0 = Clock::now();
        if (!p.open()) {
            state.SkipWithError("the item page did not open");
            return;
        }
        open_time += Clock::now() - t0;
        if (n == 1) state.counters["rss_open_mb"] = double(bench::status_kb("VmRSS")) / 1024;

        auto *edit = p.page()->findChild<QLineEdit *>("editbox_cari_f_data_barang");
        const QString text = QString("Barang %1").arg(n * 7919 % items, 7, 10, QChar('0')).left(11);
        edit->setText(text);
        Program::settle();
        t0 = Clock::now();
        QTest::keyClick(edit, Qt::Key_Return);
        search_time += Clock::now() - t0;
        p.close_page();

        t0 = Clock::now();
        direct_list(m, statement, kLookups);
        open_raw += Clock::now() - t0;
        SearchInput in;
        in.page_id = "f_data_barang";
        in.text = text;
        t0 = Clock::now();
        direct_list(m, search_statement(in).statement, {});
        search_raw += Clock::now() - t0;
    }
    const auto ms = [n](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / n; };
    state.counters["rss_peak_mb"] = double(bench::status_kb("VmHWM")) / 1024;
    state.counters["open_ms"] = ms(open_time);
    state.counters["open_c_api_ms"] = ms(open_raw);
    state.counters["open_ratio"] = ms(open_raw) > 0 ? ms(open_time) / ms(open_raw) : 0;
    state.counters["search_ms"] = ms(search_time);
    state.counters["search_c_api_ms"] = ms(search_raw);
    state.counters["search_ratio"] = ms(search_raw) > 0 ? ms(search_time) / ms(search_raw) : 0;
}
BENCHMARK(BM_ItemList)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
