#include "partners/associadoexportacao.h"

#include "core/base/arquivotexto.h"
#include "core/database/dm.h"
#include "core/database/rotinasbanco.h"
#include "members/buscasassociado.h"

#include <QSqlQuery>

#include <algorithm>
#include <tuple>
#include <vector>

namespace velkor {

namespace {
const QString SqlAssociado = QStringLiteral(
    "select p.pes_codigo, p.pes_contrato, p.pes_nome, p.pes_cpfcnpj, p.pes_endereco, p.pes_numero, "
    "b.bai_descricao, c.cid_descricao, c.cid_uf, p.pes_cep, p.pes_fone, p.pes_celular, p.pes_rgie, "
    "p.pes_dtnascimento, p.pes_sexo, pl.pla_codigo, pl.pla_taxa "
    "from pessoa p join cidade c on c.cid_codigo = p.cid_codigo join bairro b on b.bai_codigo = p.bai_codigo "
    "join plano pl on pl.pla_codigo = p.pla_codigo "
    "where p.pes_natureza = 1 and coalesce(p.pes_excluido, 0) = 0 ");

AssociadoExportacao associadoDaLinha(const QSqlQuery &q)
{
    AssociadoExportacao a;
    a.codigo = q.value(0).toLongLong();
    a.contrato = q.value(1).toLongLong();
    a.nome = q.value(2).toString();
    a.cpf = q.value(3).toString();
    a.endereco = q.value(4).toString();
    a.numero = q.value(5).toString();
    a.bairro = q.value(6).toString();
    a.cidade = q.value(7).toString();
    a.uf = q.value(8).toString();
    a.cep = q.value(9).toString();
    a.fone = q.value(10).toString();
    a.celular = q.value(11).toString();
    a.rg = q.value(12).toString();
    a.nascimento = q.value(13).toDate();
    a.masculino = q.value(14).toInt() == 0;
    a.plano = q.value(15).toLongLong();
    a.taxa = Taxa::fromVariant(q.value(16));
    return a;
}
}  // namespace

Desfecho AssociadoParaExportacao(TDm &dm, qint64 contrato, AssociadoExportacao &associado)
{
    QSqlQuery q = dm.executa(SqlAssociado + QStringLiteral("and p.pes_contrato = ?"), {contrato}, true);
    if (q.next()) {
        associado = associadoDaLinha(q);
        return Desfecho::feito();
    }
    if (BuscaCodigoAssociado(dm, contrato) == 0) return Desfecho::recusado(QStringLiteral("Associado não encontrado."));
    return Desfecho::recusado(
        QStringLiteral("O associado desse contrato não tem cidade, bairro ou plano no cadastro: não pode ser exportado."));
}

QList<AssociadoExportacao> TodosAssociadosParaExportacao(TDm &dm)
{
    QList<AssociadoExportacao> todos;
    QSqlQuery q = dm.executa(SqlAssociado + QStringLiteral("and p.pes_situacao > 0 order by p.pes_codigo"), {}, true);
    while (q.next()) todos.append(associadoDaLinha(q));
    return todos;
}

bool ListaExportacao::temContrato(qint64 contrato) const
{
    return std::any_of(m_linhas.begin(), m_linhas.end(),
                       [contrato](const AssociadoExportacao &a) { return a.contrato == contrato; });
}

Desfecho ListaExportacao::inclui(const AssociadoExportacao &a)
{
    if (temContrato(a.contrato)) return Desfecho::recusado(AssociadoJaListado);
    const auto pos = std::upper_bound(m_linhas.begin(), m_linhas.end(), a.codigo,
                                      [](qint64 c, const AssociadoExportacao &l) { return c < l.codigo; });
    m_linhas.insert(pos, a);
    return Desfecho::feito();
}

void ListaExportacao::remove(qsizetype linha)
{
    if (linha >= 0 && linha < m_linhas.size()) m_linhas.removeAt(linha);
}

QString SqlMensalidadesAbertas(const QString &condicaoPessoa)
{
    // "+ 0" keeps the engine off the pending-value index: every open title of
    // the database would be read from it for each statement. No order: the
    // engine's sort costs more than reading the rows; the caller orders them.
    return QStringLiteral("select pes_codigo, rpg_dtvencimento, rpg_codigo from recpag where %1 "
                          "and rpg_tipo = 1 and rpg_natureza = 1 and rpg_vlrpendente + 0 > 0 "
                          "and coalesce(rpg_agrupamento, 0) = 0")
        .arg(condicaoPessoa);
}

namespace {
struct MensalidadeLida {
    qsizetype associado;  // the list row
    QDate vencimento;
    qint64 codigo;
    bool operator<(const MensalidadeLida &o) const
    {
        return std::tie(associado, vencimento, codigo) < std::tie(o.associado, o.vencimento, o.codigo);
    }
};
}  // namespace

void PercorreMensalidadesAbertas(TDm &dm, const QList<AssociadoExportacao> &lista,
                                 const std::function<void(const AssociadoExportacao &, const QDate &)> &titulo)
{
    std::vector<MensalidadeLida> bloco;
    for (qsizetype inicio = 0; inicio < lista.size(); inicio += AssociadosPorConsulta) {
        const qsizetype fim = std::min(lista.size(), inicio + AssociadosPorConsulta);
        const qint64 primeiro = lista[inicio].codigo, ultimo = lista[fim - 1].codigo;
        // Codes close together are read as one range (the engine tests an
        // "in" list item by item on every row); the rows of members not
        // listed are passed over below.
        QSqlQuery q;
        if (ultimo - primeiro < 2 * (fim - inicio)) {
            q = dm.executa(SqlMensalidadesAbertas(QStringLiteral("pes_codigo between ? and ?")), {primeiro, ultimo}, true);
        } else {
            QVariantList codigos;
            codigos.reserve(fim - inicio);
            for (qsizetype i = inicio; i < fim; ++i) codigos << lista[i].codigo;
            q = dm.executa(SqlMensalidadesAbertas(QStringLiteral("pes_codigo in (%1)").arg(MarcadoresSql(codigos.size()))),
                           codigos, true);
        }
        const auto primeiroDoBloco = lista.begin() + inicio, fimDoBloco = lista.begin() + fim;
        bloco.clear();
        while (q.next()) {
            const qint64 codigo = q.value(0).toLongLong();
            const auto a = std::lower_bound(primeiroDoBloco, fimDoBloco, codigo,
                                            [](const AssociadoExportacao &l, qint64 c) { return l.codigo < c; });
            if (a == fimDoBloco || a->codigo != codigo) continue;
            bloco.push_back({a - lista.begin(), q.value(1).toDate(), q.value(2).toLongLong()});
        }
        std::sort(bloco.begin(), bloco.end());
        for (const MensalidadeLida &m : bloco) titulo(lista[m.associado], m.vencimento);
    }
}

QString TextoExportacaoConcluida(qsizetype associados, qint64 substituidos)
{
    QString t = QStringLiteral("Exportação concluída com êxito.\nForam exportado(s) %1 registro(s).").arg(associados);
    if (substituidos > 0) t += u'\n' + AvisoSubstituidos(substituidos);
    return t;
}

}  // namespace velkor
