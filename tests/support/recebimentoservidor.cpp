/*
 * Puts the cashier ANA into the database and into the session: the two database functions run
 * plain inserts on the caller's `dm`, the two session functions set fields of the process-wide
 * `sessao()`, which keep their values until something sets them again.
 */
#include "recebimentoservidor.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"

#include <QString>

namespace velkor::teste {

void CadastraAnaDoCaixa(TDm &dm)
{
    dm.executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (1, 'CAIXA', 0)"));
    dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario, cta_codigo) "
                              "values (3, 'ANA', 'ANA', 1)"));
}

void AbreCaixaDaAna(TDm &dm, int caixa)
{
    // The 3 is the `col_codigo` that CadastraAnaDoCaixa writes and SessaoDaAna sets, so change it
    // in all three.
    dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                              "values (?, 3, current_date, '08:00')"),
               {caixa});
}

void SessaoDaAna()
{
    sessao().InfoUsuario.Usr_Codigo = 3;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
}

void SessaoDosCarnes()
{
    auto &s = sessao();
    s.InfoUsuario.Usr_EmpCodigo = 1;
    s.InfoCfg.Cfg_PclRecebimento = 11;
    s.InfoCfg.Cfg_QtdePclAut = 2;
}

}  // namespace velkor::teste
