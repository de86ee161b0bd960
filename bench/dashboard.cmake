velkor_bench(bench_dashboard SOURCES dashboard_bench.cpp bancoassociados.h pdfbench.h DEPENDS velkor_reports_telas)
