#include "bankslips/retorno/contaretorno.h"

#include "bankslips/banks/banco756.h"
#include "core/base/identidadeconta.h"
#include "core/base/textos.h"
#include "core/database/colunas.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <utility>

namespace velkor::retorno {

namespace {

// What of the account a field names.
enum class Dado {
    Agencia,
    AgenciaSicoob400,  // the agency as Sicoob's CNAB 400 files name it
    Conta,             // the account's number and digit, which also stand for the beneficiary code
    Convenio,          // the agreement, or the collection code of the banks without one
    Carteira,
};

// What a field the file fills says of an account.
enum class Forca {
    // Another number there is another account's file.
    Confronta,
    // The same number there names the account; another one tells nothing:
    // the account's register may keep the number in another form (Santander's
    // "Nº Conta" as the beneficiary code or as the current account), or the
    // field names what one account may vary (the carteira of a title, an
    // agreement under the leading one). It tells apart two accounts that
    // agree on everything else.
    Confirma,
    // A detail line's field: held against the account as Confronta where
    // the file's headers leave that datum blank, otherwise as Confirma (the
    // headers, where this system's remittance writes the account, tell).
    ConfrontaSemCabecalho,
};

// Where the field lies: the file's header, its lot header, or each detail line.
enum class Linha { Cabecalho = 1, Lote = 2, Detalhe = 3 };

struct CampoCabecalho {
    const char *banco;
    int largura;  // of the layout's lines: 240 or 400
    Linha linha;
    int posicao, tamanho;
    int digito;  // the position of the number's check digit; 0: none
    Dado dado;
    const char *nome;
    // Where the bank writes the field in either of two shapes: whether this
    // line is of the shape this entry reads; null: always.
    bool (*vale)(const QString &linha) = nullptr;
    // The account may leave it empty: the detail lines name the account too.
    bool dispensavel = false;
    Forca forca = Forca::Confronta;
    // Another reading of positions another field reads: named to the user
    // only when an account's number is found there.
    bool alternativo = false;
};
// The first character of a detail line of the layout.
QChar marcaDetalhe(const QString &banco) { return banco == QLatin1String("001") ? u'7' : u'1'; }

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
// takes the account from the header and the detail lines, there; for the
// others, where this system's remittance of the bank writes it; and the
// carteira of each title where the layout gives it whole. An agency's check
// digit follows from its number and is not compared. Some banks leave these
// fields blank in their returns, and a blank field tells nothing.
const CampoCabecalho Campos[] = {
    {"001", 240, Linha::Cabecalho, 33, 9, 0, Dado::Convenio, "convênio"},
    {"001", 240, Linha::Cabecalho, 53, 5, 0, Dado::Agencia, "agência"},
    {"001", 240, Linha::Cabecalho, 59, 12, 71, Dado::Conta, "conta"},
    {"001", 400, Linha::Cabecalho, 27, 4, 0, Dado::Agencia, "agência"},
    {"001", 400, Linha::Cabecalho, 32, 8, 40, Dado::Conta, "conta"},
    {"001", 400, Linha::Detalhe, 18, 4, 0, Dado::Agencia, "agência", nullptr, false, Forca::ConfrontaSemCabecalho},
    {"001", 400, Linha::Detalhe, 23, 8, 31, Dado::Conta, "conta", nullptr, false, Forca::ConfrontaSemCabecalho},
    // The agreement of each title: the header names the leading one.
    {"001", 400, Linha::Detalhe, 64, 7, 0, Dado::Convenio, "convênio", nullptr, false, Forca::Confirma},
    {"033", 240, Linha::Cabecalho, 33, 4, 0, Dado::Agencia, "agência"},
    {"033", 240, Linha::Lote, 58, 11, 0, Dado::Conta, "código do beneficiário"},
    // The current account as the bank's header gives it, or the beneficiary
    // code as this system's remittance writes it there: an account keeps
    // either in "Nº Conta".
    {"033", 240, Linha::Cabecalho, 38, 9, 47, Dado::Conta, "conta", nullptr, false, Forca::Confirma},
    {"033", 240, Linha::Cabecalho, 37, 11, 0, Dado::Conta, "código do beneficiário", nullptr, false, Forca::Confirma,
     true},
    {"104", 240, Linha::Cabecalho, 53, 5, 0, Dado::Agencia, "agência"},
    {"104", 240, Linha::Cabecalho, 59, 6, 0, Dado::Conta, "código do beneficiário", codigoCaixaComZeros},
    {"104", 240, Linha::Cabecalho, 59, 12, 71, Dado::Conta, "conta", contaCaixaAlinhada},
    {"104", 240, Linha::Cabecalho, 33, 15, 48, Dado::Conta, "código do beneficiário", nullptr, false,
     Forca::Confirma},
    {"104", 400, Linha::Cabecalho, 27, 4, 0, Dado::Agencia, "agência"},
    {"104", 400, Linha::Cabecalho, 31, 11, 42, Dado::Conta, "conta"},
    {"104", 400, Linha::Detalhe, 18, 4, 0, Dado::Agencia, "agência", nullptr, false, Forca::ConfrontaSemCabecalho},
    {"104", 400, Linha::Detalhe, 22, 11, 33, Dado::Conta, "conta", nullptr, false, Forca::ConfrontaSemCabecalho},
    {"104", 400, Linha::Detalhe, 107, 2, 0, Dado::Carteira, "carteira", nullptr, false, Forca::Confirma},
    {"237", 400, Linha::Cabecalho, 27, 20, 0, Dado::Convenio, "código da empresa", nullptr, true},
    {"237", 400, Linha::Detalhe, 22, 3, 0, Dado::Carteira, "carteira", nullptr, false, Forca::Confirma},
    {"275", 400, Linha::Cabecalho, 28, 4, 0, Dado::Agencia, "agência"},
    {"275", 400, Linha::Cabecalho, 33, 7, 0, Dado::Conta, "conta"},
    {"341", 400, Linha::Cabecalho, 27, 4, 0, Dado::Agencia, "agência"},
    {"341", 400, Linha::Cabecalho, 33, 5, 38, Dado::Conta, "conta"},
    {"341", 400, Linha::Detalhe, 18, 4, 0, Dado::Agencia, "agência", nullptr, false, Forca::ConfrontaSemCabecalho},
    {"341", 400, Linha::Detalhe, 24, 5, 29, Dado::Conta, "conta", nullptr, false, Forca::ConfrontaSemCabecalho},
    {"341", 400, Linha::Detalhe, 83, 3, 0, Dado::Carteira, "carteira", nullptr, false, Forca::Confirma},
    {"356", 400, Linha::Cabecalho, 28, 4, 0, Dado::Agencia, "agência"},
    {"356", 400, Linha::Cabecalho, 33, 7, 0, Dado::Conta, "conta"},
    {"399", 400, Linha::Cabecalho, 28, 4, 0, Dado::Agencia, "agência"},
    {"399", 400, Linha::Cabecalho, 38, 5, 0, Dado::Conta, "conta"},
    {"409", 400, Linha::Cabecalho, 27, 3, 0, Dado::Agencia, "agência"},
    {"409", 400, Linha::Cabecalho, 31, 6, 37, Dado::Conta, "conta"},
    {"409", 400, Linha::Detalhe, 18, 4, 0, Dado::Agencia, "agência", nullptr, false, Forca::Confirma},
    {"409", 400, Linha::Detalhe, 22, 6, 28, Dado::Conta, "conta", nullptr, false, Forca::Confirma},
    {"748", 400, Linha::Cabecalho, 27, 5, 0, Dado::Convenio, "código do beneficiário"},
    {"748", 400, Linha::Detalhe, 18, 4, 0, Dado::Agencia, "agência"},
    {"748", 400, Linha::Detalhe, 107, 2, 0, Dado::Carteira, "carteira", nullptr, false, Forca::Confirma},
    {"756", 240, Linha::Cabecalho, 53, 5, 0, Dado::Agencia, "agência"},
    {"756", 240, Linha::Cabecalho, 59, 12, 71, Dado::Convenio, "convênio"},
    {"756", 240, Linha::Cabecalho, 33, 16, 0, Dado::Convenio, "código do beneficiário", nullptr, false,
     Forca::Confirma},
    {"756", 400, Linha::Cabecalho, 27, 13, 0, Dado::AgenciaSicoob400, "agência"},
    {"756", 400, Linha::Cabecalho, 40, 7, 0, Dado::Conta, "código do beneficiário"},
    // The detail's agency is the cooperative's own number, which the header
    // may give in another form.
    {"756", 400, Linha::Detalhe, 18, 4, 0, Dado::Agencia, "agência", nullptr, false, Forca::Confirma},
    {"756", 400, Linha::Detalhe, 107, 2, 0, Dado::Carteira, "carteira", nullptr, false, Forca::Confirma},
};

// Where a bank's header names no account but its detail lines do, each
// title's beneficiary as the module read it from its line: a Bradesco
// account without its company code, or an HSBC or Real account (their
// returns' headers are blank there), is still told from another.
struct CampoDetalhe {
    const char *banco;
    int tamanho;
    // The field as the line gives it; no number where the line names nothing here.
    NumeroComDigito (*le)(const TRLContaBancaria &lida);
    Dado dado;
    const char *nome;
};
NumeroComDigito agenciaLida(const TRLContaBancaria &l) { return {l.CodigoAgencia, {}}; }
NumeroComDigito contaLida(const TRLContaBancaria &l) { return {l.NumeroConta, l.DigitoConta}; }
// HSBC's line: "0" and the agency at 18-22, then at 25-35 the agency again,
// the account's five digits and its two check digits. A line that does not
// repeat the agency there (as some lines of rejected titles) names neither.
// The check digits are not compared: the remittance writes an account typed
// "12345-6" with "06", and the agency and number tell two accounts apart.
bool contaHsbcInteira(const TRLContaBancaria &l)
{
    const QString &n = l.NumeroConta;
    if (n.size() != 11 || l.CodigoAgencia.size() < 4) return false;
    for (QChar c : n)
        if (!c.isDigit()) return false;
    return n.left(4) == l.CodigoAgencia.right(4);
}
NumeroComDigito agenciaHsbc(const TRLContaBancaria &l)
{
    return contaHsbcInteira(l) ? NumeroComDigito{l.CodigoAgencia, {}} : NumeroComDigito{};
}
NumeroComDigito contaHsbc(const TRLContaBancaria &l)
{
    return contaHsbcInteira(l) ? NumeroComDigito{l.NumeroConta.mid(4, 5), {}} : NumeroComDigito{};
}
const CampoDetalhe CamposDetalhe[] = {
    {"237", 5, agenciaLida, Dado::Agencia, "agência"},
    {"237", 7, contaLida, Dado::Conta, "conta"},
    {"275", 4, agenciaLida, Dado::Agencia, "agência"},
    {"275", 7, contaLida, Dado::Conta, "conta"},
    {"356", 4, agenciaLida, Dado::Agencia, "agência"},
    {"356", 7, contaLida, Dado::Conta, "conta"},
    {"399", 5, agenciaHsbc, Dado::Agencia, "agência"},
    {"399", 5, contaHsbc, Dado::Conta, "conta"},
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
    case Dado::Carteira: return {{conta.cta_carteira, {}}, conta.cta_carteira.trimmed(), QStringLiteral("Carteira")};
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

// "a, b e c".
QString enumera(const QStringList &itens)
{
    if (itens.size() < 2) return itens.join(QString());
    return itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + itens.back();
}

// A field of the file that names the account, as the file gives it.
struct CampoLido {
    const char *nome;
    Dado dado;
    int tamanho;
    QString numero, digito;
    bool dispensavel;
    Forca forca;
    bool alternativo;
    int lugar;    // the same field on every detail line has the same place
    int detalhe;  // the title's line it was read from, counted from 0; -1: a header
    bool emBranco() const { return NumeroIdentidade(numero).isEmpty(); }
    QString comoNoArquivo() const { return doArquivo(nome, numero, digito); }
};

// The bank and the width of the file's lines; an empty bank for a file of no known layout.
std::pair<QString, int> bancoDoArquivo(const TRLBRemessa &retorno)
{
    const QString &cabecalho = retorno.Cabecalho;
    const int largura = int(cabecalho.size());
    if (largura != 240 && largura != 400) return {};
    return {largura == 240 ? cabecalho.left(3) : cabecalho.mid(76, 3), largura};
}

CampoLido lido(const CampoCabecalho &c, const QString &linha, int lugar, int detalhe = -1)
{
    return {c.nome,
            c.dado,
            c.tamanho,
            linha.mid(c.posicao - 1, c.tamanho),
            c.digito > 0 ? linha.mid(c.digito - 1, 1) : QString(),
            c.dispensavel,
            c.forca,
            c.alternativo,
            lugar,
            detalhe};
}

// The fields of the file's headers that name the account in its bank's layout.
QList<CampoLido> camposDoCabecalho(const TRLBRemessa &retorno, const QString &banco, int largura)
{
    QList<CampoLido> r;
    const QString *linhas[] = {&retorno.Cabecalho, &retorno.CabecalhoLote};
    for (int i = 0; i < int(std::size(Campos)); ++i) {
        const CampoCabecalho &c = Campos[i];
        if (banco != QLatin1String(c.banco) || largura != c.largura || c.linha == Linha::Detalhe) continue;
        const QString &linha = *linhas[int(c.linha) - 1];
        if (linha.size() != largura || (c.vale && !c.vale(linha))) continue;
        r.push_back(lido(c, linha, i));
    }
    return r;
}

// The detail lines of the file as it was read: between the header and the
// trailer, of the layout's width and marked as details. None where the layout
// names the account on no detail line (every CNAB 240 one): a Caixa file's
// lines would all pass for details, its bank's code beginning with the mark.
QList<QString> linhasDeDetalhe(const TRLBRemessa &retorno, const QString &banco, int largura)
{
    QList<QString> r;
    if (std::none_of(std::begin(Campos), std::end(Campos), [&](const CampoCabecalho &c) {
            return banco == QLatin1String(c.banco) && largura == c.largura && c.linha == Linha::Detalhe;
        }))
        return r;
    const QChar marca = marcaDetalhe(banco);
    for (qsizetype i = 1; i + 1 < retorno.Linhas.size(); ++i)
        if (retorno.Linhas[i].size() == largura && retorno.Linhas[i].startsWith(marca)) r << retorno.Linhas[i];
    return r;
}

// The fields of the `indice`th detail line that name the account: where the
// layout lays them, and as the bank's module read them from the title's line.
QList<CampoLido> camposDoDetalhe(const TRLBRemessa &retorno, const QList<QString> &detalhes, int indice,
                                 const QString &banco, int largura)
{
    QList<CampoLido> r;
    if (indice < retorno.Titulos.Count()) {
        const TRLContaBancaria &conta = retorno.Titulos.Items(indice).Cedente.ContaBancaria;
        for (int i = 0; i < int(std::size(CamposDetalhe)); ++i) {
            const CampoDetalhe &c = CamposDetalhe[i];
            if (banco != QLatin1String(c.banco)) continue;
            const NumeroComDigito n = c.le(conta);
            r.push_back({c.nome, c.dado, c.tamanho, n.numero, n.digito, false, Forca::Confronta, false,
                         int(std::size(Campos)) + i, indice});
        }
    }
    if (indice < detalhes.size())
        for (int i = 0; i < int(std::size(Campos)); ++i) {
            const CampoCabecalho &c = Campos[i];
            if (banco == QLatin1String(c.banco) && largura == c.largura && c.linha == Linha::Detalhe)
                r.push_back(lido(c, detalhes[indice], i, indice));
        }
    return r;
}

// Every field of the file that names the account: the headers', then each
// detail line's in turn.
QList<CampoLido> camposDoArquivo(const TRLBRemessa &retorno, const QString &banco, int largura)
{
    QList<CampoLido> r = camposDoCabecalho(retorno, banco, largura);
    QSet<int> nosCabecalhos;
    for (const CampoLido &c : std::as_const(r))
        if (!c.emBranco()) nosCabecalhos.insert(int(c.dado));
    const QList<QString> detalhes = linhasDeDetalhe(retorno, banco, largura);
    const qsizetype n = std::max<qsizetype>(detalhes.size(), retorno.Titulos.Count());
    for (int i = 0; i < n; ++i)
        for (CampoLido c : camposDoDetalhe(retorno, detalhes, i, banco, largura)) {
            if (c.forca == Forca::ConfrontaSemCabecalho)
                c.forca = nosCabecalhos.contains(int(c.dado)) ? Forca::Confirma : Forca::Confronta;
            r.push_back(c);
        }
    return r;
}

// The account's fields as its slips and remittances carry them; an account
// that names no bank (the banks the account editor no longer offers) by the
// file's bank's layout.
struct ContaComparada {
    TInfoCta conta;
    TRLContaBancaria cb;
    ContaComparada(const TInfoCta &c, const QString &banco) : conta(c)
    {
        conta.cta_banco = banco;
        TRLBTitulo titulo;
        PreencheCedenteConta(titulo, conta);
        cb = titulo.Cedente.ContaBancaria;
    }
    ValorConta valor(Dado dado) const { return valorDaConta(dado, conta, cb); }
    bool confere(const CampoLido &c) const
    {
        const ValorConta v = valor(c.dado);
        return !NumeroIdentidade(v.comparado.numero).isEmpty() &&
               NumeroConfere({c.numero, c.digito}, naLargura(v.comparado, c.tamanho));
    }
};

// Two registers of the same bank account, carteira and agreement: whichever
// the office chooses, its titles are looked up in it alone.
bool mesmoRegistro(const ContaComparada &a, const ContaComparada &b)
{
    for (Dado d : {Dado::Agencia, Dado::Conta, Dado::Convenio, Dado::Carteira}) {
        const NumeroComDigito x = a.valor(d).comparado, y = b.valor(d).comparado;
        if (NumeroIdentidade(x.numero) != NumeroIdentidade(y.numero) ||
            x.digito.trimmed().toUpper() != y.digito.trimmed().toUpper())
            return false;
    }
    return true;
}

// The places of the file whose number is the account's: a field of the detail
// lines counts when every line that fills it names the account.
QSet<int> lugaresQueConferem(const QList<CampoLido> &campos, const ContaComparada &conta)
{
    QSet<int> sim, nao;
    for (const CampoLido &c : campos) {
        if (c.emBranco()) continue;
        (conta.confere(c) ? sim : nao).insert(c.lugar);
    }
    return sim - nao;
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
            .texto(QStringLiteral("cta_carteira"), &TInfoCta::cta_carteira)
            .texto(QStringLiteral("cta_convenio"), &TInfoCta::cta_convenio)
            .texto(QStringLiteral("cta_cobranca"), &TInfoCta::cta_cobranca);
        return t;
    }();
    return colunas;
}
const QString SelectContaRetorno =
    QStringLiteral("select cta_codigo, cta_descricao, cta_banco, cta_agencia, cta_conta, cta_carteira, cta_convenio, "
                   "cta_cobranca from conta ");

}  // namespace

std::optional<TInfoCta> CarregaContaRetorno(TDm &dm, int conta)
{
    return colunasContaRetorno().primeiro(dm, SelectContaRetorno + QStringLiteral("where cta_codigo = ?"), {conta});
}

namespace {

// DivergenciaContaRetorno on the fields already read from the file: the
// other accounts are each held against the same fields.
QString divergencia(const QString &banco, const QList<CampoLido> &campos, const TInfoCta &conta)
{
    const QString bancoConta = conta.cta_banco.trimmed();
    const QString nomeConta = conta.cta_descricao.trimmed();
    if (!bancoConta.isEmpty() && banco != bancoConta)
        return ArquivoDeOutraConta.arg(nomeConta, QStringLiteral("banco ") + banco, QStringLiteral("banco ") + bancoConta);

    const ContaComparada comparada(conta, banco);
    QStringList noArquivo, naConta;
    QStringList faltam, faltamNoArquivo;  // what the file names and the account leaves empty
    // Every line names the same beneficiary: when the headers name another
    // account, they tell it; otherwise the first line that differs.
    int linhaQueDiverge = -1;
    for (const CampoLido &c : campos) {
        if (c.emBranco() || c.forca != Forca::Confronta) continue;  // the file names nothing here to hold against it
        if (c.detalhe >= 0 && !noArquivo.isEmpty() && c.detalhe != linhaQueDiverge) break;
        const ValorConta daConta = comparada.valor(c.dado);
        if (NumeroIdentidade(daConta.comparado.numero).isEmpty()) {
            if (!c.dispensavel && !faltam.contains(entreAspas(daConta.campo))) {
                faltam << entreAspas(daConta.campo);
                faltamNoArquivo << c.comoNoArquivo();
            }
            continue;
        }
        if (comparada.confere(c)) continue;
        const QString dito = c.comoNoArquivo();
        if (noArquivo.contains(dito)) continue;
        noArquivo << dito;
        naConta << QString::fromUtf8(c.nome) + u' ' + daConta.mostrado;
        linhaQueDiverge = c.detalhe;
    }
    if (!noArquivo.isEmpty())
        return ArquivoDeOutraConta.arg(nomeConta, noArquivo.join(QStringLiteral(", ")),
                                       naConta.join(QStringLiteral(", ")));
    // An account that cannot be told from another is no match.
    if (!faltam.isEmpty())
        return ContaSemCampoDoArquivo.arg(nomeConta, faltam.join(QStringLiteral(", ")),
                                          faltamNoArquivo.join(QStringLiteral(", ")));
    return {};
}

}  // namespace

QString DivergenciaContaRetorno(const TRLBRemessa &retorno, const TInfoCta &conta)
{
    const auto [banco, largura] = bancoDoArquivo(retorno);
    if (banco.isEmpty()) return {};
    return divergencia(banco, camposDoArquivo(retorno, banco, largura), conta);
}

QString ContaIndistintaRetorno(TDm &dm, const TRLBRemessa &retorno, const TInfoCta &conta)
{
    const auto [banco, largura] = bancoDoArquivo(retorno);
    if (banco.isEmpty()) return {};
    const QList<CampoLido> campos = camposDoArquivo(retorno, banco, largura);

    // The office's other slip accounts of the file's bank that its fields do
    // not refuse, and where in the file each account's numbers stand.
    struct Candidata {
        TInfoCta conta;
        QSet<int> conferem;
    };
    const ContaComparada escolhida(conta, banco);
    const QSet<int> daEscolhida = lugaresQueConferem(campos, escolhida);
    QList<Candidata> outras;
    for (const TInfoCta &outra : colunasContaRetorno().lista(
             dm,
             SelectContaRetorno + QStringLiteral("where cta_codigo > 0 and cta_codigo <> ? and "
                                                 "coalesce(cta_boleto,0) = 1 order by cta_descricao, cta_codigo"),
             {conta.cta_codigo}))
        // An account that names no bank is read by any bank's layout.
        if ((outra.cta_banco.trimmed() == banco || outra.cta_banco.trimmed().isEmpty()) &&
            divergencia(banco, campos, outra).isEmpty()) {
            const ContaComparada comparada(outra, banco);
            if (!mesmoRegistro(comparada, escolhida)) outras.push_back({outra, lugaresQueConferem(campos, comparada)});
        }

    // Another account whose numbers stand wherever the chosen one's do, and
    // in more places: the file is rather that one's.
    for (const Candidata &o : std::as_const(outras)) {
        if (o.conferem.size() <= daEscolhida.size() || !o.conferem.contains(daEscolhida)) continue;
        QStringList noArquivo, naConta;
        for (const CampoLido &c : campos) {
            if (c.emBranco() || !o.conferem.contains(c.lugar) || daEscolhida.contains(c.lugar)) continue;
            const QString dito = c.comoNoArquivo();
            if (noArquivo.contains(dito)) continue;
            noArquivo << dito;
            const QString mostrado = escolhida.valor(c.dado).mostrado;
            naConta << QString::fromUtf8(c.nome) + u' ' + (mostrado.isEmpty() ? QStringLiteral("em branco") : mostrado);
        }
        return ArquivoDeOutraConta.arg(conta.cta_descricao.trimmed(), noArquivo.join(QStringLiteral(", ")),
                                       naConta.join(QStringLiteral(", ")));
    }

    // The accounts nothing in the file tells from the chosen one.
    QStringList tambem;
    QSet<int> conferidos = daEscolhida;
    for (const Candidata &o : std::as_const(outras))
        if (!(o.conferem.size() < daEscolhida.size() && daEscolhida.contains(o.conferem))) {
            tambem << o.conta.cta_descricao.trimmed();
            conferidos += o.conferem;
        }
    if (tambem.isEmpty()) return {};

    // What the file names, and the account fields that hold it.
    QStringList nomeados, captions;
    for (const CampoLido &c : campos) {
        if (c.emBranco() || (c.alternativo && !conferidos.contains(c.lugar))) continue;
        const QString dito = c.comoNoArquivo();
        if (!nomeados.contains(dito)) nomeados << dito;
        const QString campo = entreAspas(escolhida.valor(c.dado).campo);
        if (!captions.contains(campo)) captions << campo;
    }
    if (captions.isEmpty())
        captions << entreAspas(QStringLiteral("Agência")) << entreAspas(QStringLiteral("Nº Conta"));
    return ArquivoDeContaIndistinta.arg(
        conta.cta_descricao.trimmed(), tambem.join(QStringLiteral(" e da conta ")),
        nomeados.isEmpty() ? QStringLiteral("banco ") + banco : nomeados.join(QStringLiteral(", ")),
        (captions.size() == 1 ? QStringLiteral("o campo ") : QStringLiteral("os campos ")) + enumera(captions));
}

}  // namespace velkor::retorno
