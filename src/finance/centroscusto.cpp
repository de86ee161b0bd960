/*
 * Supplies the registry description of cost centres and the per-user condition that goes with it.
 * The description holds a fixed filter on positive codes and, beside it, the function that builds
 * the user's own condition. The generic registry code takes its titles, permission line, filters
 * and deletion checks from the filled structure, so a change here needs no window code in this
 * file.
 */
#include "finance/centroscusto.h"

#include "core/database/listagem.h"

namespace velkor {

QString CondicaoCentrosCustoUsuario()
{
    // A list of "3,7" gives "ctc_codigo in (3,7)"; a blank one must give no condition, since "in
    // ()" is not valid SQL.
    const QString lista = ListaCentrosCustoUsuario().trimmed();
    return lista.isEmpty() ? QString() : QStringLiteral("ctc_codigo in (") + lista + u')';
}

DescricaoRegistro DescricaoCentroCusto()
{
    DescricaoRegistro d = DescricaoPadrao(QStringLiteral("CentroCusto"), QStringLiteral("centrocusto"),
                                          QStringLiteral("ctc"));
    d.tituloLista = QStringLiteral("Centro de custo");
    d.tituloEditor = QStringLiteral("Cadastro de centro de custo");
    d.menu = QStringLiteral("Cadastro > Centro de custo");
    d.linhaPermissao = 1123;
    d.tipoConsulta = 13;
    d.condicaoLista = QStringLiteral("ctc_codigo > 0");
    // The function is stored, not its result, so building the description does not fix one user's
    // list of centres.
    d.condicaoVariavel = CondicaoCentrosCustoUsuario;
    d.perguntaExclusao = QStringLiteral("Deseja excluir esse centro de custo ?");
    d.textoEmUso = QStringLiteral("Esse centro de custo não pode ser excluído");
    // One entry per place that can hold the code; a new table with a ctc_codigo column needs its
    // entry here too.
    d.referencias = {
        {QStringLiteral("rpgctcusto"), QStringLiteral("ctc_codigo"), QStringLiteral("ctc_codigo = ?"),
         QStringLiteral("rateios de títulos")},
        {QStringLiteral("pessoa"), QStringLiteral("ctc_codigo"), QStringLiteral("ctc_codigo = ?"),
         QStringLiteral("fornecedores")},
        {QStringLiteral("empresa"), QStringLiteral("ctc_codigo"), QStringLiteral("ctc_codigo = ?"),
         QStringLiteral("empresas")},
        {QStringLiteral("colaboradorcentrocusto"), QStringLiteral("ctc_codigo"), QStringLiteral("ctc_codigo = ?"),
         QStringLiteral("centros de custo permitidos a colaboradores")},
    };
    return d;
}

}  // namespace velkor
