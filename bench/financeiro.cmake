velkor_bench(bench_baixas SOURCES baixas_bench.cpp DEPENDS velkor_database)
