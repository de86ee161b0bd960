#include "bankslips/retorno/contaretorno.h"

#include "bankslips/banks/banco756.h"
#include "core/base/textos.h"
#include "core/database/colunas.h"

#include <QStringList>

namespace velkor::retorno {

namespace {

// What of the account a header field names.
enum class Dado {
    Agencia,
    AgenciaSicoob400,  // the agency as Sicoob's CNAB 400 files name it
    Conta,             // the account's number, which is also the beneficiary code
    Convenio,          // the agreement, or the collection code of the banks without one
};

struct CampoCabecalho {
    const char *banco;
    int largura;  // of the layout's lines: 240 or 400
    int posicao, tamanho;
    Dado dado;
    const char *nome;
};

// Where each bank's return header names the beneficiary, as this system's
// remittance header of the bank writes it (and its CNAB 240 readers read
// it). The headers of banks 399, 275 and 356 come blank there, and a blank
// field tells nothing.
const CampoCabecalho Campos[] = {
    {"001", 240, 33, 9, Dado::Convenio, "convênio"},
    {"001", 240, 53, 5, Dado::Agencia, "agência"},
    {"001", 240, 59, 12, Dado::Conta, "conta"},
    {"001", 400, 27, 4, Dado::Agencia, "agência"},
    {"001", 400, 32, 8, Dado::Conta, "conta"},
    {"033", 240, 33, 4, Dado::Agencia, "agência"},
    {"104", 240, 53, 5, Dado::Agencia, "agência"},
    {"104", 240, 59, 6, Dado::Conta, "código do beneficiário"},
    {"104", 400, 27, 4, Dado::Agencia, "agência"},
    {"104", 400, 31, 11, Dado::Conta, "conta"},
    {"237", 400, 27, 20, Dado::Convenio, "código da empresa"},
    {"275", 400, 28, 4, Dado::Agencia, "agência"},
    {"275", 400, 33, 7, Dado::Conta, "conta"},
    {"341", 400, 27, 4, Dado::Agencia, "agência"},
    {"341", 400, 33, 5, Dado::Conta, "conta"},
    {"356", 400, 28, 4, Dado::Agencia, "agência"},
    {"356", 400, 33, 7, Dado::Conta, "conta"},
    {"399", 400, 28, 4, Dado::Agencia, "agência"},
    {"399", 400, 38, 5, Dado::Conta, "conta"},
    {"748", 400, 27, 5, Dado::Convenio, "código do beneficiário"},
    {"756", 240, 53, 5, Dado::Agencia, "agência"},
    {"756", 240, 59, 12, Dado::Convenio, "convênio"},
    {"756", 400, 27, 13, Dado::AgenciaSicoob400, "agência"},
    {"756", 400, 40, 7, Dado::Conta, "código do beneficiário"},
};

// A number without its leading zeros; empty for a text that is blank, zero
// or no number at all (a field of a layout this table does not know).
QString numero(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    for (QChar c : t)
        if (c < u'0' || c > u'9') return {};
    qsizetype zeros = 0;
    while (zeros < t.size() && t[zeros] == u'0') ++zeros;
    return t.mid(zeros);
}

// The account's value of a field: as compared, and as the account shows it.
struct ValorConta {
    QString numero, mostrado;
};
ValorConta valorDaConta(Dado dado, const TInfoCta &conta, const TRLContaBancaria &cb)
{
    switch (dado) {
    case Dado::Agencia: return {numero(cb.CodigoAgencia), conta.cta_agencia.trimmed()};
    case Dado::AgenciaSicoob400: return {numero(TRLBanco756::AgenciaCnab400(cb)), conta.cta_agencia.trimmed()};
    case Dado::Conta: return {numero(cb.NumeroConta), conta.cta_conta.trimmed()};
    case Dado::Convenio: return {numero(ParteAntesHifen(cb.Convenio)), cb.Convenio.trimmed()};
    }
    return {};
}

}  // namespace

std::optional<TInfoCta> CarregaContaRetorno(TDm &dm, int conta)
{
    static const ColunasRegistro<TInfoCta> colunas = [] {
        ColunasRegistro<TInfoCta> t;
        t.inteiro(QStringLiteral("cta_codigo"), &TInfoCta::cta_codigo)
            .texto(QStringLiteral("cta_descricao"), &TInfoCta::cta_descricao)
            .leitura(QStringLiteral("cta_banco"),
                     [](TInfoCta &c, const QVariant &v) { c.cta_banco = CodigoBanco(v.toInt()); })
            .texto(QStringLiteral("cta_agencia"), &TInfoCta::cta_agencia)
            .texto(QStringLiteral("cta_conta"), &TInfoCta::cta_conta)
            .texto(QStringLiteral("cta_convenio"), &TInfoCta::cta_convenio)
            .texto(QStringLiteral("cta_cobranca"), &TInfoCta::cta_cobranca);
        return t;
    }();
    return colunas.primeiro(dm,
                            QStringLiteral("select cta_codigo, cta_descricao, cta_banco, cta_agencia, cta_conta, "
                                           "cta_convenio, cta_cobranca from conta where cta_codigo = ?"),
                            {conta});
}

QString DivergenciaContaRetorno(const QString &cabecalho, const TInfoCta &conta)
{
    const int largura = int(cabecalho.size());
    if (largura != 240 && largura != 400) return {};
    const QString banco = largura == 240 ? cabecalho.left(3) : cabecalho.mid(76, 3);
    const QString bancoConta = conta.cta_banco.trimmed();
    if (bancoConta.isEmpty()) return {};
    const QString nomeConta = conta.cta_descricao.trimmed();
    if (banco != bancoConta)
        return ArquivoDeOutraConta.arg(nomeConta, QStringLiteral("banco ") + banco, QStringLiteral("banco ") + bancoConta);

    // The account's fields as its slips and remittances carry them.
    TRLBTitulo titulo;
    PreencheCedenteConta(titulo, conta);
    const TRLContaBancaria &cb = titulo.Cedente.ContaBancaria;
    QStringList noArquivo, naConta;
    for (const CampoCabecalho &c : Campos) {
        if (banco != QLatin1String(c.banco) || largura != c.largura) continue;
        const QString doArquivo = cabecalho.mid(c.posicao - 1, c.tamanho);
        const QString lido = numero(doArquivo);
        const ValorConta daConta = valorDaConta(c.dado, conta, cb);
        if (lido.isEmpty() || daConta.numero.isEmpty() || lido == daConta.numero) continue;
        const QString nome = QString::fromUtf8(c.nome) + u' ';
        noArquivo << nome + doArquivo.trimmed();
        naConta << nome + daConta.mostrado;
    }
    if (noArquivo.isEmpty()) return {};
    return ArquivoDeOutraConta.arg(nomeConta, noArquivo.join(QStringLiteral(", ")), naConta.join(QStringLiteral(", ")));
}

}  // namespace velkor::retorno
