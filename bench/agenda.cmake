velkor_bench(bench_agenda SOURCES agenda_bench.cpp DEPENDS velkor_clinic)
