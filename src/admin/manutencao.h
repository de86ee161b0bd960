#pragma once
// Bulk repairs and moves of member and title data. Each runs in one
// transaction of its own and returns its own result: on failure everything it
// wrote is undone and the result says so. A row a save of the same moment
// holds (a member's editor) makes the whole tool run again once it ended.

#include "core/base/progresso.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace velkor {

class TDm;

struct ResultadoManutencao {
    bool ok = false;
    int linhas = 0;     // source rows gone through
    int alteradas = 0;  // rows the statements changed
    QString mensagem;   // the tool's success text, or its failure text
    QString erro;       // the database's message on failure
    QStringList rastro;  // lines for the trace memo
};


// The owner text of a cash desk: code with three digits, " - ", name.
QString DonoCaixa(qint64 codigo, const QString &nome);

// Copies each member's notes and history, cut at 9999 characters, into
// pes_vobs and pes_vhistorico.
ResultadoManutencao CopiaHistorico(TDm &dm, const Progresso &p = {});

// Stamps of paid titles: for every cash desk holding paid receivable titles
// without a stamp, the desk owner's text goes to the titles of that desk whose
// stamp is still empty. Stamps already written are kept.
ResultadoManutencao CorrigeNomesParcelas(TDm &dm, const Progresso &p = {});

// The fixes of "Manutenção cadastral".
enum class CorrecaoEmpresa { EmpresaAssociado, EmpresaMensalidade, MicrologMensalidade };
// Lote: one prepared statement run per row (the "FB 2.5" boxes); PorLinha:
// one statement per row, each written to the trace (the "FB 2.1" boxes).
enum class ModoCorrecao { Lote, PorLinha };
ResultadoManutencao ExecutaCorrecao(TDm &dm, CorrecaoEmpresa correcao, ModoCorrecao modo, const Progresso &p = {});

// The six boxes of "Manutenção cadastral", in the order they run.
struct ItemManutencaoEmpresa {
    QString rotulo;
    CorrecaoEmpresa correcao;
    ModoCorrecao modo;
};
const std::vector<ItemManutencaoEmpresa> &ItensManutencaoEmpresa();
struct ResultadoItemManutencao {
    QString rotulo;
    ResultadoManutencao resultado;
};
// Runs the ticked boxes (indexes of ItensManutencaoEmpresa) in box order, each
// in its own transaction; a failed one does not stop the others.
std::vector<ResultadoItemManutencao> ExecutaManutencaoEmpresa(TDm &dm, const std::vector<int> &marcados,
                                                              const Progresso &p = {});
// The closing text: success only when every fix that ran succeeded,
// otherwise the fixes that were undone, each with its error.
QString ResumoManutencaoEmpresa(const std::vector<ResultadoItemManutencao> &resultados);

// A member found by contract for the transfer.
struct AssociadoTransferencia {
    qint64 codigo = 0;
    QString nome;
    int empresa = 0;
    QString nomeEmpresa;  // legal name
};
std::optional<AssociadoTransferencia> BuscaAssociadoTransferencia(TDm &dm, qint64 contrato);

// Moves the member and his open receivable titles to another company and
// writes the member event. Refuses the member's own company.
ResultadoManutencao TransfereAssociadoEmpresa(TDm &dm, const AssociadoTransferencia &a, int novaEmpresa,
                                              const QString &nomeNovaEmpresa, const QString &form,
                                              const Progresso &p = {});

// The company of a staff member; 0 when missing or unreadable.
int EmpresaDoColaborador(TDm &dm, qint64 colaborador);
// Each member (not deleted, with a collector) takes his collector's company
// when that is above 0.
ResultadoManutencao AtualizaEmpresaPeloCobrador(TDm &dm, const Progresso &p = {});

}  // namespace velkor
