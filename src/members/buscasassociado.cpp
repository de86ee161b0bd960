#include "members/buscasassociado.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/database/dm.h"

#include <QSqlQuery>

namespace velkor {

namespace {
QVariant primeiroValor(const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = Dm().executa(sql, valores);
    return q.next() ? q.value(0) : QVariant();
}
}  // namespace

DadosAssociado BuscaDadosAssociado(const QString &contrato)
{
    DadosAssociado d;
    if (!contrato.trimmed().isEmpty()) {
        QSqlQuery q = Dm().executa(
            QStringLiteral("select p.pes_codigo, p.pes_nome, p.pes_rgie, p.pes_cpfcnpj, p.pes_cep, p.pes_fone, "
                           "p.pes_endereco, p.pes_numero, b.bai_descricao, c.cid_descricao, c.cid_uf from pessoa p "
                           "left join bairro b on b.bai_codigo = p.bai_codigo "
                           "left join cidade c on c.cid_codigo = p.cid_codigo "
                           "where p.pes_natureza = 1 and coalesce(p.pes_excluido,0) = 0 and p.pes_contrato = ?"),
            {contrato.trimmed()});
        if (q.next()) {
            d.achou = true;
            for (int i = 0; i < 11; ++i) d.campos[i] = q.value(i).toString();
        }
    }
    sessao().RetDadosAssociado = d.campos;
    return d;
}

qint64 BuscaCodigoAssociado(const QString &contrato)
{
    if (contrato.trimmed().isEmpty()) return 0;
    return primeiroValor(QStringLiteral("select pes_codigo from pessoa where pes_natureza = 1 and "
                                        "coalesce(pes_excluido,0) = 0 and pes_contrato = ?"),
                         {contrato.trimmed()})
        .toLongLong();
}

qint64 BuscaContratoAssociado(qint64 pesCodigo)
{
    return primeiroValor(QStringLiteral("select pes_contrato from pessoa where pes_natureza = 1 and pes_codigo = ?"),
                         {pesCodigo})
        .toLongLong();
}

std::optional<int> BuscaCobradorAssociado(qint64 pesCodigo)
{
    QSqlQuery q = Dm().executa(
        QStringLiteral("select col_codcobrador from pessoa where pes_natureza = 1 and pes_codigo = ?"), {pesCodigo});
    return q.next() ? std::optional<int>(q.value(0).toInt()) : std::nullopt;
}

std::optional<int> BuscaEmpresaAssociado(qint64 pesCodigo)
{
    QSqlQuery q = Dm().executa(
        QStringLiteral("select emp_codigo from pessoa where pes_natureza = 1 and pes_codigo = ?"), {pesCodigo});
    return q.next() ? std::optional<int>(q.value(0).toInt()) : std::nullopt;
}

QString BuscaConvenioAssociado(qint64 pesCodigo)
{
    return primeiroValor(QStringLiteral("select cvo_codigo from pessoa where pes_natureza = 1 and pes_codigo = ?"),
                         {pesCodigo})
        .toString();
}

int BuscaContaBoletoAssociado(qint64 pesCodigo)
{
    return primeiroValor(QStringLiteral("select cta_boleto from pessoa where pes_natureza = 1 and pes_codigo = ?"),
                         {pesCodigo})
        .toInt();
}

QString BuscaDataNascimento(qint64 pesCodigo, int depCodigo)
{
    const QVariant v =
        depCodigo != 0
            ? primeiroValor(QStringLiteral("select dep_dtnascimento from dependente where pes_codigo = ? and dep_codigo = ?"),
                            {pesCodigo, depCodigo})
            : primeiroValor(QStringLiteral("select pes_dtnascimento from pessoa where pes_codigo = ? and pes_natureza = 1"),
                            {pesCodigo});
    return v.isNull() ? QString() : formataData(v.toDate());
}

namespace {
QString textoSituacao(int situacao)
{
    if (situacao == 0) return QStringLiteral("Inativo");
    if (situacao == 1) return QStringLiteral("Ativo");
    return {};
}
}  // namespace

QString TextoCpfDuplicado(const QString &cpf, const QString &contrato)
{
    const QVariant cpfValor = TextoValor(cpf, true);
    if (cpfValor.isNull()) return {};
    const qint64 proprio = BuscaCodigoAssociado(contrato);
    QString texto;
    QSqlQuery q = Dm().executa(QStringLiteral("select pes_contrato, pes_codigo, pes_nome, pes_situacao from pessoa "
                                              "where pes_natureza = 1 and pes_cpfcnpj = ? and pes_codigo <> ?"),
                               {cpfValor, proprio});
    if (q.next())
        texto = QStringLiteral("Já Existe um associado com esse numero de Cpf:\n\nContrato: ") + q.value(0).toString() +
                QStringLiteral("\nNome: ") + q.value(2).toString() + QStringLiteral("\nSitução: ") +
                textoSituacao(q.value(3).toInt());
    QSqlQuery d = Dm().executa(
        QStringLiteral("select p.pes_contrato, p.pes_nome, p.pes_situacao, d.dep_nome from dependente d "
                       "join pessoa p on p.pes_codigo = d.pes_codigo and p.pes_natureza = 1 "
                       "where d.dep_cpf = ? and coalesce(d.dep_excluido,0) = 0 and coalesce(p.pes_excluido,0) = 0 "
                       "and p.pes_codigo <> ?"),
        {cpfValor, proprio});
    if (d.next())
        texto += QStringLiteral("Já Existe um dependente com esse numero de Cpf:\n\nContrato: ") + d.value(0).toString() +
                 QStringLiteral("\nTitular: ") + d.value(1).toString() + QStringLiteral("\nSituação: ") +
                 textoSituacao(d.value(2).toInt()) + QStringLiteral("\nDependente: ") + d.value(3).toString();
    return texto;
}

}  // namespace velkor
