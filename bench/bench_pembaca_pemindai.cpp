// A person's key through the scanner reader: from the moment it is struck to the moment
// it reaches the control it was typed in. Keys come as the window system delivers them
// (spontaneous, stamped with the time they were struck), each from a timer in real
// time with the event loop running between them: a person at 150 ms a key and a fast
// typist at 80 ms, eight keys a word; and a cashier's quick roll on a number pad, three
// digits 45 ms apart and Enter 45 ms after. Every control here takes each key at once,
// and what a scan typed is taken back from it: a line of text, a date field, a list
// that searches by its keys, a grid's cell not yet opened, and a field whose typing sets
// off work (as the till's quantity: the work waits for the run's end, the key does not).
// Counters: mean, 95th percentile and worst, in milliseconds; a person sees a key
// arrive within 100.
#include "app/isian_tanggal.h"
#include "app/pembaca_pemindai.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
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

// Notes when a key press reaches the control or a control inside it (a grid's editor),
// after the reader: installed on the application before the reader, it sees a key only
// once the reader lets it go. A key a grid hands on to its editor is noted once.
class Sampai : public QObject {
public:
    QWidget *sasaran = nullptr;
    std::vector<double> *tiba = nullptr;
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::KeyPress || !tiba || !sasaran) return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || (w != sasaran && !sasaran->isAncestorOf(w))) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k == terakhir_ && k->timestamp() == waktu_) return false;
        terakhir_ = k;
        waktu_ = k->timestamp();
        tiba->push_back(sekarang());
        return false;
    }

private:
    const QKeyEvent *terakhir_ = nullptr;
    unsigned long waktu_ = 0;
};
Sampai *sampai = nullptr;

double p95(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.95))];
}

void BM_KeyReachesItsControl(benchmark::State &state) {
    const int jeda = int(state.range(0));
    const int jenis = int(state.range(1));  // 0 a line of text, 1 a date field, 2 a list, 3 a grid, 4 text that sets off work
    QWidget jendela;
    auto *tata = new QVBoxLayout(&jendela);
    QWidget *sasaran = nullptr;
    if (jenis == 0) {
        sasaran = new QLineEdit(&jendela);
    } else if (jenis == 1) {
        auto *d = new QDateEdit(&jendela);
        siapkan_isian_tanggal(d);
        sasaran = d;
    } else if (jenis == 2) {
        auto *l = new QListWidget(&jendela);
        l->addItems({"Anggur", "Belimbing", "Ceri", "Durian"});
        sasaran = l;
    } else if (jenis == 3) {
        auto *g = new QTableWidget(3, 3, &jendela);
        g->setEditTriggers(QAbstractItemView::AnyKeyPressed);
        g->setCurrentCell(0, 0);
        sasaran = g;
    } else {
        auto *e = new QLineEdit(&jendela);
        QObject::connect(e, &QLineEdit::textEdited, e, [e] { kerja_ketikan(e, [] {}); });
        sasaran = e;
    }
    tata->addWidget(sasaran);
    jendela.show();
    jendela.activateWindow();
    sasaran->setFocus();
    QCoreApplication::processEvents();
    sampai->sasaran = sasaran;
    // A word of eight keys; at a roll's pace, three digits and Enter.
    const QString kata = jeda < 70 ? QString("123\r") : QString("12312312");

    std::vector<double> ms;
    for (auto _ : state) {
        // A pause a hand leaves, then a word of eight keys at the pace.
        QEventLoop jeda_awal;
        QTimer::singleShot(400, &jeda_awal, &QEventLoop::quit);
        jeda_awal.exec();
        std::vector<double> ditekan, tiba;
        sampai->tiba = &tiba;
        QEventLoop tunggu;
        for (int i = 0; i < int(kata.size()); ++i) {
            QTimer::singleShot(i * jeda, Qt::PreciseTimer, &jendela, [&, i] {
                const QChar c = kata[i];
                const int key = c == '\r' ? int(Qt::Key_Return) : int(Qt::Key_0) + c.digitValue();
                const unsigned long t = 1000000ul + static_cast<unsigned long>(jam().elapsed());
                // Where the window system sends it: the control with the focus.
                QWidget *ke = QApplication::focusWidget() ? QApplication::focusWidget() : sasaran;
                ditekan.push_back(sekarang());
                kirim(ke, QEvent::KeyPress, key, QString(c), t);
                ke = QApplication::focusWidget() ? QApplication::focusWidget() : sasaran;
                kirim(ke, QEvent::KeyRelease, key, QString(c), t + 1);
            });
        }
        QTimer::singleShot(int(kata.size() - 1) * jeda + 500, &tunggu, &QEventLoop::quit);
        tunggu.exec();
        sampai->tiba = nullptr;
        if (tiba.size() != ditekan.size()) {
            state.SkipWithError(("a key never reached its control: " + std::to_string(tiba.size()) + " of " + std::to_string(ditekan.size())).c_str());
            break;
        }
        for (size_t i = 0; i < tiba.size(); ++i) ms.push_back(tiba[i] - ditekan[i]);
        if (auto *e = qobject_cast<QLineEdit *>(sasaran)) e->clear();
        if (auto *g = qobject_cast<QTableWidget *>(sasaran)) {
            g->setFocus();
            g->setCurrentCell(0, 0);
        }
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
    ->ArgsProduct({{150, 80, 45}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    sampai = new Sampai;
    app.installEventFilter(sampai);
    pasang_pembaca_pemindai();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
