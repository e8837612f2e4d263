// What the benchmarks share: one statement straight through the C API, timing
// samples with their mean and 95th percentile, the ratio counters, and the resident
// memory a piece of work takes at its peak.
#pragma once

#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <malloc.h>
#include <mysql.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// Runs one statement on the C API and reads its whole result; the number of rows.
inline unsigned long long direct(MYSQL *m, const QString &sql) {
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(m, q.constData(), (unsigned long)q.size()) != 0) throw std::runtime_error(mysql_error(m));
    MYSQL_RES *r = mysql_store_result(m);
    if (!r) {
        if (mysql_field_count(m) != 0) throw std::runtime_error(mysql_error(m));
        return 0;
    }
    unsigned long long n = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        benchmark::DoNotOptimize(row);
        ++n;
    }
    mysql_free_result(r);
    return n;
}

// Durations of one path, in milliseconds.
class Samples {
public:
    void add(Clock::duration d) { ms_.push_back(std::chrono::duration<double, std::milli>(d).count()); }
    double mean() const {
        double s = 0;
        for (double x : ms_) s += x;
        return ms_.empty() ? 0 : s / double(ms_.size());
    }
    // The fastest: what the work itself costs, least disturbed by other load on a
    // shared machine.
    double min() const { return ms_.empty() ? 0 : *std::min_element(ms_.begin(), ms_.end()); }
    double p95() const {
        if (ms_.empty()) return 0;
        std::vector<double> v = ms_;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.95))];
    }

private:
    std::vector<double> ms_;
};

// Times ours and the bare C API's counterpart side by side: counters
// <name>_ms, <name>_c_api_ms and <name>_ratio (ours over the C API's).
inline void report_ratio(benchmark::State &state, const std::string &name, const Samples &ours,
                         const Samples &c_api) {
    state.counters[name + "_ms"] = ours.mean();
    state.counters[name + "_c_api_ms"] = c_api.mean();
    state.counters[name + "_ratio"] = c_api.mean() > 0 ? ours.mean() / c_api.mean() : 0;
}

// One line of /proc/self/status in kB ("VmRSS", "VmHWM").
inline long status_kb(const std::string &key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return -1;
}

// The resident memory, in kB, that work adds at its peak: freed memory goes back
// to the system first, and the kernel's peak mark is reset to the current size.
template <typename Work>
long peak_growth_kb(Work &&work) {
    malloc_trim(0);
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
    }
    const long before = status_kb("VmRSS");
    work();
    return status_kb("VmHWM") - before;
}

}  // namespace bench
