#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// Times of many requests, in microseconds, and their percentiles.
class Latencies {
public:
    // Times `work` once and keeps the time.
    template <class Work>
    void Time(Work&& work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    void Add(double microseconds) { times.push_back(microseconds); }
    void Merge(const Latencies& other) { times.insert(times.end(), other.times.begin(), other.times.end()); }

    // The time below which `share` (0.5, 0.99) of them fall.
    double Percentile(double share)
    {
        if (times.empty())
            return 0;
        std::sort(times.begin(), times.end());
        const size_t at = std::min(times.size() - 1, static_cast<size_t>(share * static_cast<double>(times.size())));
        return times[at];
    }
    size_t Count() const { return times.size(); }

    // "1.23 ms" or "456 µs".
    static std::string Show(double microseconds)
    {
        char text[32];
        if (microseconds >= 1000)
            std::snprintf(text, sizeof text, "%.2f ms", microseconds / 1000);
        else
            std::snprintf(text, sizeof text, "%.0f µs", microseconds);
        return text;
    }

private:
    std::vector<double> times;
};

// One line of the Markdown table tools/bench-server prints.
inline void Row(const std::string& measure, const std::string& figure, const std::string& floor,
                const std::string& floorFigure, double ratio, const std::string& goal)
{
    std::printf("| %s | %s | %s | %s | %.2f x | %s |\n", measure.c_str(), figure.c_str(), floor.c_str(), floorFigure.c_str(),
                ratio, goal.c_str());
    std::fflush(stdout);
}

} // namespace bench
