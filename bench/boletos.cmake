velkor_bench(bench_boletos SOURCES boletos_bench.cpp DEPENDS velkor_bankslips)
velkor_bench(bench_retorno SOURCES retorno_bench.cpp DEPENDS velkor_bankslips)
