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
        for (const Run &r : runs) {
            m_tempos[r.benchmark_name()] = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                m_medianas[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Real time of the first run whose name starts with `prefixo`; 0 when none ran.
    double tempo(const std::string &prefixo) const
    {
        for (const auto &[nome, t] : m_tempos)
            if (nome.rfind(prefixo, 0) == 0) return t;
        return 0;
    }

    // Real time of the median of the repetitions of the first benchmark whose
    // name starts with `prefixo`; 0 when none ran repeated.
    double mediana(const std::string &prefixo) const
    {
        for (const auto &[nome, t] : m_medianas)
            if (nome.rfind(prefixo, 0) == 0) return t;
        return 0;
    }

private:
    std::map<std::string, double> m_tempos, m_medianas;
};

}  // namespace velkor::bench
