velkor_bench(bench_inicio SOURCES inicio_bench.cpp DEPENDS velkor_shell)
