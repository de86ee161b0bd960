#include "bankslips/retorno/contaretorno.h"

#include "bankslips/banks/banco756.h"
#include "core/base/identidadeconta.h"
#include "core/base/textos.h"
#include "core/database/colunas.h"

#include <QStringList>

#include <utility>

namespace velkor::retorno {

namespace {

// What of the account a field names.
enum class Dado {
    Agencia,
    AgenciaSicoob400,  // the agency as Sicoob's CNAB 400 files name it
    Conta,             // the account's number and digit, which also stand for the beneficiary code
    Convenio,          // the agreement, or the collection code of the banks without one
};

struct CampoCabecalho {
    const char *banco;
    int largura;  // of the layout's lines: 240 or 400
    int linha;    // 1 the file's header, 2 its lot header
    int posicao, tamanho;
    int digito;  // the position of the number's check digit; 0: none
    Dado dado;
    const char *nome;
    // Where the bank writes the field in either of two shapes: whether this
    // line is of the shape this entry reads; null: always.
    bool (*vale)(const QString &linha) = nullptr;
    // The account may leave it empty: the detail lines name the account too.
    bool dispensavel = false;
};

// Caixa's CNAB 240 header as its remittance lays it: the beneficiary code at
// 59-64 and zeros after it. A header without them right-aligns the number in
// 59-70 with its digit at 71, where the bank's reader takes the account.
bool codigoCaixaComZeros(const QString &linha)
{
    for (QChar c : QStringView(linha).mid(64, 8))
        if (c != u'0' && c != u' ') return false;
    return true;
}
bool contaCaixaAlinhada(const QString &linha) { return !codigoCaixaComZeros(linha); }

// Where each bank's return names the beneficiary: where the bank's reader
// takes the account from the header, there; for the others, where this
// system's remittance of the bank writes it. Santander's header names the
// office's current account beside the agency, which no slip account keeps:
// its beneficiary code is in the lot header, and without it the agency
// alone tells. An agency's check digit follows from its number and is not
// compared. Some banks leave these fields blank in their returns, and a
// blank field tells nothing.
const CampoCabecalho Campos[] = {
    {"001", 240, 1, 33, 9, 0, Dado::Convenio, "convênio"},
    {"001", 240, 1, 53, 5, 0, Dado::Agencia, "agência"},
    {"001", 240, 1, 59, 12, 71, Dado::Conta, "conta"},
    {"001", 400, 1, 27, 4, 0, Dado::Agencia, "agência"},
    {"001", 400, 1, 32, 8, 40, Dado::Conta, "conta"},
    {"033", 240, 1, 33, 4, 0, Dado::Agencia, "agência"},
    {"033", 240, 2, 58, 11, 0, Dado::Conta, "código do beneficiário"},
    {"104", 240, 1, 53, 5, 0, Dado::Agencia, "agência"},
    {"104", 240, 1, 59, 6, 0, Dado::Conta, "código do beneficiário", codigoCaixaComZeros},
    {"104", 240, 1, 59, 12, 71, Dado::Conta, "conta", contaCaixaAlinhada},
    {"104", 400, 1, 27, 4, 0, Dado::Agencia, "agência"},
    {"104", 400, 1, 31, 11, 42, Dado::Conta, "conta"},
    {"237", 400, 1, 27, 20, 0, Dado::Convenio, "código da empresa", nullptr, true},
    {"275", 400, 1, 28, 4, 0, Dado::Agencia, "agência"},
    {"275", 400, 1, 33, 7, 0, Dado::Conta, "conta"},
    {"341", 400, 1, 27, 4, 0, Dado::Agencia, "agência"},
    {"341", 400, 1, 33, 5, 38, Dado::Conta, "conta"},
    {"356", 400, 1, 28, 4, 0, Dado::Agencia, "agência"},
    {"356", 400, 1, 33, 7, 0, Dado::Conta, "conta"},
    {"399", 400, 1, 28, 4, 0, Dado::Agencia, "agência"},
    {"399", 400, 1, 38, 5, 0, Dado::Conta, "conta"},
    {"409", 400, 1, 27, 3, 0, Dado::Agencia, "agência"},
    {"409", 400, 1, 31, 6, 37, Dado::Conta, "conta"},
    {"748", 400, 1, 27, 5, 0, Dado::Convenio, "código do beneficiário"},
    {"756", 240, 1, 53, 5, 0, Dado::Agencia, "agência"},
    {"756", 240, 1, 59, 12, 71, Dado::Convenio, "convênio"},
    {"756", 400, 1, 27, 13, 0, Dado::AgenciaSicoob400, "agência"},
    {"756", 400, 1, 40, 7, 0, Dado::Conta, "código do beneficiário"},
};

// Where a bank's header names no account but its detail lines do, each
// title's beneficiary as the module read it from its line: a Bradesco
// account without its company code is still told from another.
struct CampoDetalhe {
    const char *banco;
    int tamanho;
    QString TRLContaBancaria::*numero;
    QString TRLContaBancaria::*digito;  // null: none
    Dado dado;
    const char *nome;
};
const CampoDetalhe CamposDetalhe[] = {
    {"237", 5, &TRLContaBancaria::CodigoAgencia, nullptr, Dado::Agencia, "agência"},
    {"237", 7, &TRLContaBancaria::NumeroConta, &TRLContaBancaria::DigitoConta, Dado::Conta, "conta"},
};

// The account's value of a field, as compared and as the account shows it,
// and the editor's caption of the field that holds it.
struct ValorConta {
    NumeroComDigito comparado;
    QString mostrado;
    QString campo;
};
ValorConta valorDaConta(Dado dado, const TInfoCta &conta, const TRLContaBancaria &cb)
{
    switch (dado) {
    case Dado::Agencia:
        return {{SeparaDigito(conta.cta_agencia).numero, {}}, conta.cta_agencia.trimmed(), QStringLiteral("Agência")};
    case Dado::AgenciaSicoob400:
        return {{TRLBanco756::AgenciaCnab400(cb), {}}, conta.cta_agencia.trimmed(), QStringLiteral("Agência")};
    case Dado::Conta: return {SeparaDigito(conta.cta_conta), conta.cta_conta.trimmed(), QStringLiteral("Nº Conta")};
    case Dado::Convenio:
        return {SeparaDigito(cb.Convenio), cb.Convenio.trimmed(),
                BancoUsaConvenio(conta.cta_banco.trimmed()) ? QStringLiteral("Convênio") : QStringLiteral("Cobrança")};
    }
    return {};
}

// The account's number as a field of `tamanho` digits carries it: the
// remittance keeps the rightmost ones of a longer number.
NumeroComDigito naLargura(NumeroComDigito n, int tamanho)
{
    n.numero = NumeroIdentidade(n.numero).right(tamanho);
    return n;
}

// "conta 001300123-4": a field as the file gives it.
QString doArquivo(const char *nome, const QString &numero, const QString &digito)
{
    QString t = QString::fromUtf8(nome) + u' ' + numero.trimmed();
    if (!digito.trimmed().isEmpty()) t += u'-' + digito.trimmed();
    return t;
}

QString entreAspas(const QString &t) { return u'"' + t + u'"'; }

// A field of the file that names the account, as the file gives it.
struct CampoLido {
    const char *nome;
    Dado dado;
    int tamanho;
    QString numero, digito;
    bool dispensavel;
    bool emBranco() const { return NumeroIdentidade(numero).isEmpty(); }
};

// The bank and the width of the file's lines; an empty bank for a file of no known layout.
std::pair<QString, int> bancoDoArquivo(const TRLBRemessa &retorno)
{
    const QString &cabecalho = retorno.Cabecalho;
    const int largura = int(cabecalho.size());
    if (largura != 240 && largura != 400) return {};
    return {largura == 240 ? cabecalho.left(3) : cabecalho.mid(76, 3), largura};
}

// The fields of the file's headers that name the account in its bank's layout.
QList<CampoLido> camposDoCabecalho(const TRLBRemessa &retorno, const QString &banco, int largura)
{
    QList<CampoLido> r;
    const QString *linhas[] = {&retorno.Cabecalho, &retorno.CabecalhoLote};
    for (const CampoCabecalho &c : Campos) {
        if (banco != QLatin1String(c.banco) || largura != c.largura) continue;
        const QString &linha = *linhas[c.linha - 1];
        if (linha.size() != largura || (c.vale && !c.vale(linha))) continue;
        r.push_back({c.nome, c.dado, c.tamanho, linha.mid(c.posicao - 1, c.tamanho),
                     c.digito > 0 ? linha.mid(c.digito - 1, 1) : QString(), c.dispensavel});
    }
    return r;
}

// The fields of a title's line that name the account, where the bank's header names none.
QList<CampoLido> camposDoDetalhe(const TRLBRemessa &retorno, int indice, const QString &banco)
{
    QList<CampoLido> r;
    const TRLContaBancaria &lida = retorno.Titulos.Items(indice).Cedente.ContaBancaria;
    for (const CampoDetalhe &c : CamposDetalhe)
        if (banco == QLatin1String(c.banco))
            r.push_back({c.nome, c.dado, c.tamanho, lida.*c.numero, c.digito ? lida.*c.digito : QString(), false});
    return r;
}

}  // namespace

namespace {

// A slip account's bank and the fields its returns are compared with.
const ColunasRegistro<TInfoCta> &colunasContaRetorno()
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
    return colunas;
}
const QString SelectContaRetorno = QStringLiteral(
    "select cta_codigo, cta_descricao, cta_banco, cta_agencia, cta_conta, cta_convenio, cta_cobranca from conta ");

}  // namespace

std::optional<TInfoCta> CarregaContaRetorno(TDm &dm, int conta)
{
    return colunasContaRetorno().primeiro(dm, SelectContaRetorno + QStringLiteral("where cta_codigo = ?"), {conta});
}

QString DivergenciaContaRetorno(const TRLBRemessa &retorno, const TInfoCta &conta)
{
    const auto [banco, largura] = bancoDoArquivo(retorno);
    if (banco.isEmpty()) return {};
    const QString bancoConta = conta.cta_banco.trimmed();
    const QString nomeConta = conta.cta_descricao.trimmed();
    if (!bancoConta.isEmpty() && banco != bancoConta)
        return ArquivoDeOutraConta.arg(nomeConta, QStringLiteral("banco ") + banco, QStringLiteral("banco ") + bancoConta);

    // The account's fields as its slips and remittances carry them; an
    // account that names no bank (the banks the account editor no longer
    // offers) by the file's bank's layout.
    TInfoCta doBanco = conta;
    doBanco.cta_banco = banco;
    TRLBTitulo titulo;
    PreencheCedenteConta(titulo, doBanco);
    const TRLContaBancaria &cb = titulo.Cedente.ContaBancaria;
    QStringList noArquivo, naConta;
    QStringList faltam, faltamNoArquivo;  // what the file names and the account leaves empty
    const auto confere = [&](const CampoLido &c) {
        if (c.emBranco()) return;  // the file names nothing here
        const ValorConta daConta = valorDaConta(c.dado, doBanco, cb);
        if (NumeroIdentidade(daConta.comparado.numero).isEmpty()) {
            if (!c.dispensavel && !faltam.contains(entreAspas(daConta.campo))) {
                faltam << entreAspas(daConta.campo);
                faltamNoArquivo << doArquivo(c.nome, c.numero, c.digito);
            }
            return;
        }
        if (NumeroConfere({c.numero, c.digito}, naLargura(daConta.comparado, c.tamanho))) return;
        noArquivo << doArquivo(c.nome, c.numero, c.digito);
        naConta << QString::fromUtf8(c.nome) + u' ' + daConta.mostrado;
    };
    for (const CampoLido &c : camposDoCabecalho(retorno, banco, largura)) confere(c);
    // Every line names the same beneficiary: the first that differs is told.
    for (int i = 0; i < retorno.Titulos.Count() && noArquivo.isEmpty(); ++i)
        for (const CampoLido &c : camposDoDetalhe(retorno, i, banco)) confere(c);
    if (!noArquivo.isEmpty())
        return ArquivoDeOutraConta.arg(nomeConta, noArquivo.join(QStringLiteral(", ")),
                                       naConta.join(QStringLiteral(", ")));
    // An account that cannot be told from another is no match.
    if (!faltam.isEmpty())
        return ContaSemCampoDoArquivo.arg(nomeConta, faltam.join(QStringLiteral(", ")),
                                          faltamNoArquivo.join(QStringLiteral(", ")));
    return {};
}

QString ContaIndistintaRetorno(TDm &dm, const TRLBRemessa &retorno, const TInfoCta &conta)
{
    const auto [banco, largura] = bancoDoArquivo(retorno);
    if (banco.isEmpty()) return {};
    QList<CampoLido> campos = camposDoCabecalho(retorno, banco, largura);
    if (retorno.Titulos.Count() > 0) campos += camposDoDetalhe(retorno, 0, banco);
    QStringList emBranco, nomeados;
    for (const CampoLido &c : campos) {
        const QString nome = QString::fromUtf8(c.nome);
        if (!c.emBranco())
            nomeados << doArquivo(c.nome, c.numero, c.digito);
        else if (!emBranco.contains(nome))
            emBranco << nome;
    }
    // A file that names all its layout names is told apart by the check itself.
    if (emBranco.isEmpty()) return {};

    // The office's other slip accounts of the file's bank that would take it as well.
    QStringList tambem;
    for (const TInfoCta &outra : colunasContaRetorno().lista(
             dm,
             SelectContaRetorno + QStringLiteral("where cta_codigo > 0 and cta_codigo <> ? and "
                                                 "coalesce(cta_boleto,0) = 1 order by cta_descricao, cta_codigo"),
             {conta.cta_codigo}))
        if (outra.cta_banco.trimmed() == banco && DivergenciaContaRetorno(retorno, outra).isEmpty())
            tambem << outra.cta_descricao.trimmed();
    if (tambem.isEmpty()) return {};
    return ArquivoDeContaIndistinta.arg(emBranco.join(QStringLiteral(" e ")),
                                        nomeados.isEmpty() ? QStringLiteral("banco ") + banco
                                                           : nomeados.join(QStringLiteral(", ")),
                                        conta.cta_descricao.trimmed(), tambem.join(QStringLiteral(" e da conta ")));
}

}  // namespace velkor::retorno
