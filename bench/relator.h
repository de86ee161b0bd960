#pragma once
// A console reporter that keeps the real time of every run, so a benchmark
// can print the ratio of a measured run to its baseline of the same process.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace velkor::bench {

class Relator : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) m_tempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Real time of the first run whose name starts with `prefixo`; 0 when none ran.
    double tempo(const std::string &prefixo) const
    {
        for (const auto &[nome, t] : m_tempos)
            if (nome.rfind(prefixo, 0) == 0) return t;
        return 0;
    }

private:
    std::map<std::string, double> m_tempos;
};

}  // namespace velkor::bench
