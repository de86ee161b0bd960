#pragma once
// "Confêrencia de caixa": the closed cash desks with their checking state.

#include "core/database/linhas.h"
#include "core/report/layout.h"

#include <QDate>

#include <memory>

namespace velkor {

class TDm;

// "TODOS", "CONFERIDO", "NÃO CONFERIDO".
enum class EstadoConferencia { Todos, Conferido, NaoConferido };
QStringList TextosEstadoConferencia();

struct FiltroConferenciaCaixa {
    QDate inicial, final;  // closing date; either may be empty
    int colaborador = 0;   // 0: every staff member
    EstadoConferencia estado = EstadoConferencia::NaoConferido;
};

// CAI_DEBITO, CAI_DINHEIRO, CAI_CHEQUE, CAI_CARTAO, CAI_SALDO,
// CAI_CONFERENCIAMICROLOG, CAI_DTCONFERENCIA, COL_NOME, CAI_DTFECHAMENTO,
// CAI_CONFERIDO ('CONFERIDO' / 'NÃO CONFERIDO'), CAI_COMISSAO, CAI_CREDITO
// (cash + cheque + card), CAI_TOTDEBITO (debit + commission); by staff name
// and closing date.
Linhas ConferenciaCaixa(TDm &dm, const FiltroConferenciaCaixa &f);

// `colaborador`: the text of the chosen entry.
std::unique_ptr<relatorio::Relatorio> RelatorioConferenciaCaixa(const Linhas &linhas, const QString &periodo,
                                                                const QString &colaborador);

}  // namespace velkor
