// A person's key through the scanner reader: from the moment it is struck to the moment
// it reaches the control it was typed in. Keys come as the window system delivers them
// (spontaneous, stamped with the time they were struck), each from a timer in real
// time with the event loop running between them: a person at 150 ms a key and a fast
// typist at 80 ms, eight keys a word. A line of text and a date field take each key at
// once (what a scan typed is taken back from them); a list, which a key acts on at
// once, gets it when the keys' times show no scanner sent it. Counters: mean, 95th
// percentile and worst, in milliseconds; a person sees a key arrive within 100.
#include "app/isian_tanggal.h"
#include "app/pembaca_pemindai.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

QElapsedTimer &jam() {
    static QElapsedTimer t = [] {
        QElapsedTimer j;
        j.start();
        return j;
    }();
    return t;
}
double sekarang() { return double(jam().nsecsElapsed()) / 1e6; }

void kirim(QWidget *w, QEvent::Type jenis, int key, const QString &teks, unsigned long waktu) {
    QKeyEvent e(jenis, key, Qt::NoModifier, teks);
    e.setTimestamp(waktu);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
}

// Notes when a key press reaches the control, after the reader.
class Sampai : public QObject {
public:
    std::vector<double> *tiba = nullptr;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::KeyPress && tiba) tiba->push_back(sekarang());
        return false;
    }
};

double p95(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.95))];
}

void BM_KeyReachesItsControl(benchmark::State &state) {
    const int jeda = int(state.range(0));
    const int jenis = int(state.range(1));  // 0 a line of text, 1 a date field, 2 a list
    QWidget jendela;
    auto *tata = new QVBoxLayout(&jendela);
    QWidget *sasaran = nullptr;
    if (jenis == 0) {
        sasaran = new QLineEdit(&jendela);
    } else if (jenis == 1) {
        auto *d = new QDateEdit(&jendela);
        siapkan_isian_tanggal(d);
        sasaran = d;
    } else {
        auto *l = new QListWidget(&jendela);
        l->addItems({"Anggur", "Belimbing", "Ceri", "Durian"});
        sasaran = l;
    }
    tata->addWidget(sasaran);
    jendela.show();
    jendela.activateWindow();
    sasaran->setFocus();
    QCoreApplication::processEvents();
    Sampai sampai;
    sasaran->installEventFilter(&sampai);

    std::vector<double> ms;
    for (auto _ : state) {
        // A pause a hand leaves, then a word of eight keys at the pace.
        QEventLoop jeda_awal;
        QTimer::singleShot(400, &jeda_awal, &QEventLoop::quit);
        jeda_awal.exec();
        std::vector<double> ditekan, tiba;
        sampai.tiba = &tiba;
        QEventLoop tunggu;
        for (int i = 0; i < 8; ++i) {
            QTimer::singleShot(i * jeda, Qt::PreciseTimer, &jendela, [&, i] {
                const QChar c('1' + i % 3);
                const unsigned long t = 1000000ul + static_cast<unsigned long>(jam().elapsed());
                ditekan.push_back(sekarang());
                kirim(sasaran, QEvent::KeyPress, Qt::Key_0 + c.digitValue(), QString(c), t);
                kirim(sasaran, QEvent::KeyRelease, Qt::Key_0 + c.digitValue(), QString(c), t + 1);
            });
        }
        QTimer::singleShot(7 * jeda + 300, &tunggu, &QEventLoop::quit);
        tunggu.exec();
        sampai.tiba = nullptr;
        if (tiba.size() != ditekan.size()) {
            state.SkipWithError("a key never reached its control");
            break;
        }
        for (size_t i = 0; i < tiba.size(); ++i) ms.push_back(tiba[i] - ditekan[i]);
        if (auto *e = qobject_cast<QLineEdit *>(sasaran)) e->clear();
        if (auto *d = qobject_cast<QDateEdit *>(sasaran)) {
            kirim(d, QEvent::KeyPress, Qt::Key_Escape, {}, 0);
            kirim(d, QEvent::KeyRelease, Qt::Key_Escape, {}, 0);
        }
    }
    double jumlah = 0;
    for (double x : ms) jumlah += x;
    state.counters["mean_ms"] = ms.empty() ? 0 : jumlah / double(ms.size());
    state.counters["p95_ms"] = p95(ms);
    state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}
BENCHMARK(BM_KeyReachesItsControl)
    ->ArgNames({"gap_ms", "control"})
    ->ArgsProduct({{150, 80}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);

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
