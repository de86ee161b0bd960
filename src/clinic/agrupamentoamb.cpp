/*
 * Describes the exam group register to the generic record screens and links it to its exams
 * through the ambagrupada table. Reading goes straight to the database, while saving is handed
 * over as a function that the group's own save calls.
 */
#include "clinic/agrupamentoamb.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/edicao.h"


#include <QSqlQuery>

namespace velkor {

DescricaoRegistro DescricaoAgrupamentoAmb()
{
    // The defaults come from the table and its column prefix; the lines below replace what differs
    // for this register.
    DescricaoRegistro d = DescricaoPadrao(QStringLiteral("AgrupamentoAMB"), QStringLiteral("exameagrupamento"),
                                          QStringLiteral("egr"));
    d.classeEditor = QStringLiteral("TFrmCadAgrupamentoAmb");
    d.tamanhoDescricao = 60;
    d.tituloLista = QStringLiteral("Agrupamento AMB");
    d.tituloEditor = QStringLiteral("Cadastro de agrupamento da tabela AMB");
    d.linhaPermissao = PermissaoAgrupamentoAmb;
    d.tipoConsulta = ConsultaAgrupamentoAmb;
    // Keeps groups with code 0 or below out of the list.
    d.condicaoLista = QStringLiteral("egr_codigo > 0");
    d.perguntaExclusao = QStringLiteral("Deseja excluir esse agrupamento ?");
    return d;
}

QList<ExameAgrupado> ExamesAgrupamento(TDm &dm, qint64 grupo)
{
    QList<ExameAgrupado> exames;
    // The inner join leaves out a link whose exam no longer exists in amb.
    QSqlQuery q = dm.executa(QStringLiteral("select amb.amb_codigo, amb.amb_descricao from ambagrupada "
                                            "join amb on amb.amb_codigo = ambagrupada.amb_codigo "
                                            "where ambagrupada.egr_codigo = ? order by amb.amb_descricao"),
                             {grupo});
    while (ProximaLinha(dm, q)) exames.append({q.value(0).toLongLong(), q.value(1).toString()});
    return exames;
}

GravacaoDependente ExamesDoAgrupamento(const QList<qint64> &exames, const std::optional<QList<qint64>> &lidos)
{
    GravacaoDependente g;
    // Both lists are captured by copy because the function runs later, when the caller's lists may
    // be gone. The group's code arrives as an argument, so it need not be known here.
    g.grava = [exames, lidos](TDm &dm, qint64 grupo) {
        return GravaCodigosLigados(dm, QStringLiteral("ambagrupada"), QStringLiteral("Exames vinculados"),
                                   {{QStringLiteral("egr_codigo"), grupo}}, QStringLiteral("amb_codigo"), exames, lidos);
    };
    return g;
}

}  // namespace velkor
