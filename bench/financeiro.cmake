velkor_bench(bench_baixas SOURCES baixas_bench.cpp copiaassociados.h bancoassociados.h DEPENDS velkor_database)
velkor_bench(bench_liquidacao SOURCES liquidacao_bench.cpp copiaassociados.h bancoassociados.h DEPENDS velkor_finance)
velkor_bench(bench_caixa SOURCES caixa_bench.cpp copiaassociados.h bancoassociados.h DEPENDS velkor_database)
