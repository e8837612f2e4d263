// A person's key through the scanner reader: from the press, delivered as the window
// system delivers it (spontaneous, stamped with the time it was struck), to the moment
// the focused field's text changes. In a field that takes no codes the reader holds the
// key until it knows no scanner's key follows; in one that takes codes it passes at
// once; a fast typist's next key, struck before the reader let the first go, holds
// both. Real time, one key (or pair) at a time after a person's pause. Counters: mean, 95th
// percentile and worst, in milliseconds; a person notices 50.
#include "app/pembaca_pemindai.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

// The window system's clock: milliseconds of a monotonic clock.
unsigned long sekarang_ms() {
    static QElapsedTimer jam = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return 1000000ul + static_cast<unsigned long>(jam.elapsed());
}

void kirim(QWidget *w, QEvent::Type jenis, int key, const QString &teks) {
    QKeyEvent e(jenis, key, Qt::NoModifier, teks);
    e.setTimestamp(sekarang_ms());
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
}

double p95(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.95))];
}

void BM_KeyReachesItsField(benchmark::State &state) {
    const bool ambil_kode = state.range(0) == 1;
    const bool pasangan = state.range(0) == 2;  // a fast typist's second key 30 ms after the first
    QWidget jendela;
    auto *isian = new QLineEdit(&jendela);
    auto *lain = new QLineEdit(&jendela);
    auto *tata = new QVBoxLayout(&jendela);
    tata->addWidget(isian);
    tata->addWidget(lain);
    if (ambil_kode) terima_kode(isian);
    jendela.show();
    jendela.activateWindow();
    isian->setFocus();
    QCoreApplication::processEvents();

    using clock = std::chrono::steady_clock;
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        const QChar c('0' + i++ % 10);
        isian->clear();
        // A person's pause before the key: the reader holds nothing from the last one.
        {
            QEventLoop jeda;
            QTimer::singleShot(120, &jeda, &QEventLoop::quit);
            jeda.exec();
        }
        QEventLoop tunggu;
        clock::time_point t1;
        const auto sambung = QObject::connect(isian, &QLineEdit::textChanged, [&] {
            t1 = clock::now();
            tunggu.quit();
        });
        QTimer batas;
        batas.setSingleShot(true);
        QObject::connect(&batas, &QTimer::timeout, &tunggu, &QEventLoop::quit);
        batas.start(1000);
        const auto t0 = clock::now();
        kirim(isian, QEvent::KeyPress, Qt::Key_0 + c.digitValue(), QString(c));
        if (pasangan)
            QTimer::singleShot(30, isian, [isian] { kirim(isian, QEvent::KeyPress, Qt::Key_A, "a"); });
        if (isian->text().isEmpty()) tunggu.exec();
        QObject::disconnect(sambung);
        if (!isian->text().startsWith(c)) {
            state.SkipWithError("the key never reached its field");
            break;
        }
        kirim(isian, QEvent::KeyRelease, Qt::Key_0 + c.digitValue(), QString(c));
        if (pasangan) {
            QEventLoop sisa;
            QTimer::singleShot(100, &sisa, &QEventLoop::quit);
            sisa.exec();
            kirim(isian, QEvent::KeyRelease, Qt::Key_A, "a");
        }
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    double jumlah = 0;
    for (double x : ms) jumlah += x;
    state.counters["mean_ms"] = ms.empty() ? 0 : jumlah / double(ms.size());
    state.counters["p95_ms"] = p95(ms);
    state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}
// 0: a field that takes no codes (the key is held); 1: one that takes codes; 2: a field
// that takes no codes, the key followed 30 ms later by the typist's next.
BENCHMARK(BM_KeyReachesItsField)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pasang_pembaca_pemindai();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
