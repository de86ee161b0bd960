/*
 * Reads single facts about members, and about a dependant's birth date, straight from the
 * database. Searches by contract first turn the contract into the person's code through
 * BuscaCodigoAssociado, where 0 means nobody was found; the other lookups start from that code.
 * BuscaDadosAssociado also leaves its result in the session, so each call replaces what the one
 * before left there. TextoCpfDuplicado uses the same contract lookup to leave the member being
 * edited out of its search for a repeated CPF.
 */
#include "members/buscasassociado.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"

#include <QSqlQuery>

#include <iterator>

namespace velkor {

namespace {
// The member's data in the order of DadosAssociado::campos.
const ColunasRegistro<DadosAssociado> &colunasDados()
{
    // Built on the first call and kept for the life of the program; later calls share the same
    // column map.
    static const ColunasRegistro<DadosAssociado> c = [] {
        ColunasRegistro<DadosAssociado> t;
        // The position here is the index in campos: pes_codigo goes to campos[0] and cid_uf to
        // campos[10]. Moving or inserting a name shifts what every reader of campos gets.
        const char *colunas[] = {"pes_codigo", "pes_nome",     "pes_rgie",   "pes_cpfcnpj",   "pes_cep", "pes_fone",
                                 "pes_endereco", "pes_numero", "bai_descricao", "cid_descricao", "cid_uf"};
        // The index is captured by value because the readers run long after this loop has ended.
        for (int i = 0; i < int(std::size(colunas)); ++i)
            t.leitura(QString::fromLatin1(colunas[i]),
                      [i](DadosAssociado &d, const QVariant &v) { d.campos[i] = v.toString(); });
        return t;
    }();
    return c;
}
}  // namespace

DadosAssociado BuscaDadosAssociado(const QString &contrato)
{
    DadosAssociado d;
    // Code 0 is false here, so a blank or unknown contract skips the query and leaves achou as it
    // was constructed.
    if (const qint64 codigo = BuscaCodigoAssociado(Dm(), contrato)) {
        // The left joins keep a member whose district or city is not filled in; an inner join
        // would report him as not found.
        const auto lido = colunasDados().primeiro(
            Dm(),
            QStringLiteral("select p.pes_codigo, p.pes_nome, p.pes_rgie, p.pes_cpfcnpj, p.pes_cep, p.pes_fone, "
                           "p.pes_endereco, p.pes_numero, b.bai_descricao, c.cid_descricao, c.cid_uf from pessoa p "
                           "left join bairro b on b.bai_codigo = p.bai_codigo "
                           "left join cidade c on c.cid_codigo = p.cid_codigo "
                           "where p.pes_natureza = 1 and p.pes_codigo = ?"),
            {codigo});
        if (lido) {
            d = *lido;
            d.achou = true;
        }
    }
    // Written even when nobody was found, so the session does not keep the fields of the member
    // searched before.
    sessao().RetDadosAssociado = d.campos;
    return d;
}

// Spaces around the contract are ignored and a member marked excluded is not found. The coalesce
// makes a null pes_excluido count as not excluded.
qint64 BuscaCodigoAssociado(TDm &dm, const QString &contrato)
{
    if (contrato.trimmed().isEmpty()) return 0;
    QSqlQuery q = dm.executa(QStringLiteral("select pes_codigo from pessoa where pes_natureza = 1 and "
                                            "coalesce(pes_excluido,0) = 0 and pes_contrato = ?"),
                             {contrato.trimmed()});
    return ProximaLinha(dm, q) ? q.value(0).toLongLong() : 0;
}

// The number is searched as its plain decimal text: 123 becomes "123", with no leading zeros.
qint64 BuscaCodigoAssociado(TDm &dm, qint64 contrato) { return BuscaCodigoAssociado(dm, QString::number(contrato)); }

qint64 BuscaCodigoAssociado(const QString &contrato) { return BuscaCodigoAssociado(Dm(), contrato); }

// Unlike the search by contract, this one does not test pes_excluido, so an excluded member still
// gives his contract. A null contract comes back as 0.
qint64 BuscaContratoAssociado(qint64 pesCodigo)
{
    return PrimeiroValor(Dm(),
                         QStringLiteral("select pes_contrato from pessoa where pes_natureza = 1 and pes_codigo = ?"),
                         {pesCodigo})
        .toLongLong();
}

// An empty optional means there is no such member; a member whose column is null gives 0 instead,
// so callers can tell the two apart.
std::optional<int> BuscaCobradorAssociado(qint64 pesCodigo)
{
    QSqlQuery q = Dm().executa(
        QStringLiteral("select col_codcobrador from pessoa where pes_natureza = 1 and pes_codigo = ?"), {pesCodigo});
    return ProximaLinha(Dm(), q) ? std::optional<int>(q.value(0).toInt()) : std::nullopt;
}

std::optional<int> BuscaEmpresaAssociado(qint64 pesCodigo)
{
    QSqlQuery q = Dm().executa(
        QStringLiteral("select emp_codigo from pessoa where pes_natureza = 1 and pes_codigo = ?"), {pesCodigo});
    return ProximaLinha(Dm(), q) ? std::optional<int>(q.value(0).toInt()) : std::nullopt;
}

// A null column comes back as empty text, not as "0".
QString BuscaConvenioAssociado(qint64 pesCodigo)
{
    return PrimeiroValor(Dm(),
                         QStringLiteral("select cvo_codigo from pessoa where pes_natureza = 1 and pes_codigo = ?"),
                         {pesCodigo})
        .toString();
}

int BuscaContaBoletoAssociado(qint64 pesCodigo)
{
    return PrimeiroValor(Dm(),
                         QStringLiteral("select cta_boleto from pessoa where pes_natureza = 1 and pes_codigo = ?"),
                         {pesCodigo})
        .toInt();
}

// depCodigo 0 asks for the holder's own date. For a dependant both codes are needed, since the row
// is matched on holder and dependant together. A null date gives empty text.
QString BuscaDataNascimento(qint64 pesCodigo, int depCodigo)
{
    const QVariant v =
        depCodigo != 0
            ? PrimeiroValor(
                  Dm(),
                  QStringLiteral("select dep_dtnascimento from dependente where pes_codigo = ? and dep_codigo = ?"),
                  {pesCodigo, depCodigo})
            : PrimeiroValor(
                  Dm(), QStringLiteral("select pes_dtnascimento from pessoa where pes_codigo = ? and pes_natureza = 1"),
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

namespace {
// Another holder of the CPF: a member, or a dependant with his holder.
struct DonoCpf {
    // The member search and the dependant search share this record: nome is the holder's name in
    // both, and dependente is used only after the second.
    QString contrato, nome, dependente;
    int situacao = 0;
};
const ColunasRegistro<DonoCpf> &colunasDonoCpf()
{
    static const ColunasRegistro<DonoCpf> c = [] {
        ColunasRegistro<DonoCpf> t;
        t.texto(QStringLiteral("pes_contrato"), &DonoCpf::contrato)
            .texto(QStringLiteral("pes_nome"), &DonoCpf::nome)
            .inteiro(QStringLiteral("pes_situacao"), &DonoCpf::situacao)
            .texto(QStringLiteral("dep_nome"), &DonoCpf::dependente);
        return t;
    }();
    return c;
}
}  // namespace

// Empty text means no other holder of the CPF was found. A member and a dependant can both match,
// and then the text carries both notices, the member's first. Each search reports one row, however
// many match.
QString TextoCpfDuplicado(const QString &cpf, const QString &contrato)
{
    const QVariant cpfValor = TextoValor(cpf, true);
    if (cpfValor.isNull()) return {};
    // With a blank or unknown contract this is 0, and the "<> ?" conditions then leave out no
    // member whose code is not 0, as suits someone not yet stored.
    const qint64 proprio = BuscaCodigoAssociado(contrato);
    QString texto;
    const auto associado = colunasDonoCpf().primeiro(
        Dm(),
        QStringLiteral("select pes_contrato, pes_codigo, pes_nome, pes_situacao from pessoa "
                       "where pes_natureza = 1 and pes_cpfcnpj = ? and pes_codigo <> ?"),
        {cpfValor, proprio});
    if (associado)
        texto = QStringLiteral("Já Existe um associado com esse numero de Cpf:\n\nContrato: ") + associado->contrato +
                QStringLiteral("\nNome: ") + associado->nome + QStringLiteral("\nSitução: ") +
                textoSituacao(associado->situacao);
    // Excluding the holder's code leaves out all his own dependants too, so a CPF shared within
    // one contract is not reported here. Excluded dependants, and those of an excluded holder, do
    // not count.
    const auto dependente = colunasDonoCpf().primeiro(
        Dm(),
        QStringLiteral("select p.pes_contrato, p.pes_nome, p.pes_situacao, d.dep_nome from dependente d "
                       "join pessoa p on p.pes_codigo = d.pes_codigo and p.pes_natureza = 1 "
                       "where d.dep_cpf = ? and coalesce(d.dep_excluido,0) = 0 and coalesce(p.pes_excluido,0) = 0 "
                       "and p.pes_codigo <> ?"),
        {cpfValor, proprio});
    if (dependente)
        texto += QStringLiteral("Já Existe um dependente com esse numero de Cpf:\n\nContrato: ") + dependente->contrato +
                 QStringLiteral("\nTitular: ") + dependente->nome + QStringLiteral("\nSituação: ") +
                 textoSituacao(dependente->situacao) + QStringLiteral("\nDependente: ") + dependente->dependente;
    return texto;
}

}  // namespace velkor
