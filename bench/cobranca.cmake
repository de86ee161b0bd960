velkor_bench(bench_cobranca SOURCES cobranca_bench.cpp bancoassociados.h DEPENDS velkor_reports)
