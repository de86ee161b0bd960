velkor_bench(bench_parcelas SOURCES parcelas_bench.cpp copiaassociados.h bancoassociados.h DEPENDS velkor_members)
