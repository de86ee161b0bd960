velkor_test(core_utilitarios_test
  SOURCES textos_test.cpp validacoes_test.cpp documentos_stdnum_test.cpp extenso_test.cpp cifra_test.cpp
          datas_test.cpp aparencia_test.cpp servicos_test.cpp servidorhttp.cpp servidorhttp.h exportacao_test.cpp
  DEPENDS velkor_core)
target_link_libraries(core_utilitarios_test PRIVATE PkgConfig::LIBZIP)
velkor_test(core_utilitarios_banco_test DB SOURCES rotinasbanco_test.cpp DEPENDS velkor_core)
target_link_libraries(core_utilitarios_banco_test PRIVATE PkgConfig::LIBZIP)
