velkor_test(core_inicio_test DB
  SOURCES inicio_test.cpp conexao_test.cpp menu_test.cpp principal_test.cpp dmassociado_test.cpp
          servidor_test.cpp janelas_test.cpp ambienteinicio.cpp servidorfirebird.cpp
  DEPENDS velkor_core)
velkor_test(core_janela_admin_test DB SOURCES janelaadmin_test.cpp DEPENDS velkor_admin)
