#include "bankslips/retorno/contaretorno.h"

#include "bankslips/banks/banco104.h"
#include "bankslips/banks/banco756.h"
#include "core/base/identidadeconta.h"
#include "core/base/textos.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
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
    // The modality a Caixa slip number carries before its 15 digits ("14"
    // for carteiras 12 and 14, "24" for 24). Registers equal in all the rest
    // are one for the file; a detail that gives it singles out among them
    // those of its modality (ContasDasLinhas), one that leaves it blank does not.
    Modalidade,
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
    {"001", 400, Linha::Detalhe, 107, 2, 0, Dado::Carteira, "carteira", nullptr, false, Forca::Confirma},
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
    // Segment T's slip number, 40-56: the modality, then the number's 15 digits.
    {"104", 240, Linha::Detalhe, 40, 2, 0, Dado::Modalidade, "modalidade", nullptr, false, Forca::Confirma},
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
    case Dado::Modalidade: {
        const QString modalidade = TRLBanco104::ModalidadeDaCarteira(conta.cta_carteira);
        return {{modalidade, {}}, modalidade.isEmpty() ? conta.cta_carteira.trimmed() : modalidade,
                QStringLiteral("Carteira")};
    }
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

// Whether the layout names something of the account on its detail lines.
bool temCampoNoDetalhe(const QString &banco, int largura)
{
    return std::any_of(std::begin(Campos), std::end(Campos), [&](const CampoCabecalho &c) {
        return banco == QLatin1String(c.banco) && largura == c.largura && c.linha == Linha::Detalhe;
    });
}

// The detail lines of the file as it was read: between the header and the
// trailer, of the layout's width and marked as details. None where the layout
// names the account on no detail line, nor in a CNAB 240 file, whose title
// is a pair of segments (and a Caixa file's lines would all pass for
// details, its bank's code beginning with the mark).
QList<QString> linhasDeDetalhe(const TRLBRemessa &retorno, const QString &banco, int largura)
{
    QList<QString> r;
    if (largura == 240 || !temCampoNoDetalhe(banco, largura)) return r;
    const QChar marca = marcaDetalhe(banco);
    for (qsizetype i = 1; i + 1 < retorno.Linhas.size(); ++i)
        if (retorno.Linhas[i].size() == largura && retorno.Linhas[i].startsWith(marca)) r << retorno.Linhas[i];
    return r;
}

// The detail line of each title: the line its reader took it from (a CNAB
// 240 title's segment T), where the reader tells it (a reader may pass lines
// over); otherwise the detail lines in turn. None where the layout names the
// account on no detail line.
QList<QString> linhasDosTitulos(const TRLBRemessa &retorno, const QString &banco, int largura)
{
    const QList<int> &origem = retorno.LinhasDosTitulos;
    if (!temCampoNoDetalhe(banco, largura)) return {};
    if (origem.isEmpty() || origem.size() != retorno.Titulos.Count()) return linhasDeDetalhe(retorno, banco, largura);
    QList<QString> detalhes;
    for (int linha : origem) detalhes << retorno.Linhas.value(linha - 1);
    return detalhes;
}

// The fields of the `indice`th title's line that name the account: where the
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
    const QList<QString> detalhes = linhasDosTitulos(retorno, banco, largura);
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

// The data a layout's fields can name, by which registers are told apart
// (not the modality, which only singles out among registers equal in these).
QList<Dado> dadosDoLeiaute(const QString &banco, int largura)
{
    QList<Dado> r;
    for (const CampoCabecalho &c : Campos)
        if (banco == QLatin1String(c.banco) && largura == c.largura && c.dado != Dado::Modalidade && !r.contains(c.dado))
            r << c.dado;
    for (const CampoDetalhe &c : CamposDetalhe)
        if (banco == QLatin1String(c.banco) && !r.contains(c.dado)) r << c.dado;
    return r;
}

// Two accounts hold the same value of a datum: the same number, and the same
// check digit where both give one (a digit typed in one alone tells nothing).
bool mesmoValor(const ContaComparada &a, const ContaComparada &b, Dado d)
{
    const ValorConta x = a.valor(d), y = b.valor(d);
    const QString nx = NumeroIdentidade(x.comparado.numero), ny = NumeroIdentidade(y.comparado.numero);
    if (nx != ny || (nx.isEmpty() && x.mostrado.toUpper() != y.mostrado.toUpper())) return false;
    const QString dx = x.comparado.digito.trimmed().toUpper(), dy = y.comparado.digito.trimmed().toUpper();
    return dx.isEmpty() || dy.isEmpty() || dx == dy;
}

// Registers equal in every datum the file's layout can carry (those of one
// bank account kept apart for their printed form, or for a collection code
// the file never names): one account for the file, each line of it the
// register's whose title its number names.
bool iguaisParaOArquivo(const ContaComparada &a, const ContaComparada &b, const QList<Dado> &dados)
{
    return std::all_of(dados.cbegin(), dados.cend(), [&](Dado d) { return mesmoValor(a, b, d); });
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
            .texto(QStringLiteral("cta_cobranca"), &TInfoCta::cta_cobranca)
            .inteiro(QStringLiteral("cta_tpimpresso"), &TInfoCta::cta_tpImpresso);
        return t;
    }();
    return colunas;
}
const QString SelectContaRetorno =
    QStringLiteral("select cta_codigo, cta_descricao, cta_banco, cta_agencia, cta_conta, cta_carteira, cta_convenio, "
                   "cta_cobranca, coalesce(cta_tpimpresso, 0) cta_tpimpresso from conta ");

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

// The office's slip registers other than `conta` that the file's fields do
// not refuse (an account that names no bank is read by any bank's layout),
// by name: those of the slip list, and those taken off it that still hold
// titles with a slip number, whose slips the bank may still be paid. An
// account that never numbered a slip owns no line of a return.
QList<TInfoCta> registrosDoBanco(TDm &dm, int conta, const QString &banco, const QList<CampoLido> &campos)
{
    QList<TInfoCta> candidatas;
    QVariantList codigos;
    for (const TInfoCta &outra : colunasContaRetorno().lista(
             dm, SelectContaRetorno + QStringLiteral("where cta_codigo > 0 and cta_codigo <> ? "
                                                     "order by cta_descricao, cta_codigo"),
             {conta})) {
        if ((outra.cta_banco.trimmed() != banco && !outra.cta_banco.trimmed().isEmpty()) ||
            !divergencia(banco, campos, outra).isEmpty())
            continue;
        candidatas << outra;
        codigos << outra.cta_codigo;
    }
    if (candidatas.isEmpty()) return candidatas;
    const Linhas registros = LeLinhas(
        dm,
        QStringLiteral("select c.cta_codigo from conta c where c.cta_codigo in (") +
            QStringList(codigos.size(), QStringLiteral("?")).join(u',') +
            QStringLiteral(") and (coalesce(c.cta_boleto,0) = 1 or exists (select 1 from recpag r "
                           "where r.cta_codigo = c.cta_codigo and r.rpg_nossonumero is not null))"),
        codigos);
    QSet<int> deBoleto;
    for (const QVariantList &v : registros.valores) deBoleto.insert(v.value(0).toInt());
    QList<TInfoCta> r;
    for (const TInfoCta &c : std::as_const(candidatas))
        if (deBoleto.contains(c.cta_codigo)) r << c;
    return r;
}

}  // namespace

QString DivergenciaContaRetorno(const TRLBRemessa &retorno, const TInfoCta &conta)
{
    const auto [banco, largura] = bancoDoArquivo(retorno);
    if (banco.isEmpty()) return {};
    return divergencia(banco, camposDoArquivo(retorno, banco, largura), conta);
}

namespace {

// The office's slip registers the file's fields may name, those equal for the
// file together: the chosen one's first, then the others by name.
struct Grupo {
    QList<TInfoCta> contas;
    ContaComparada comparada;  // its first register's
};

// Whether the groups' registers hold different values of the datum.
bool diferemEm(const QList<const Grupo *> &grupos, Dado d)
{
    return std::any_of(grupos.cbegin(), grupos.cend(),
                       [&](const Grupo *g) { return !mesmoValor(grupos.front()->comparada, g->comparada, d); });
}

// A register field and what each register holds in it:
// `"Carteira" (ITAU 109: 109; ITAU 157: 157)`.
QString campoDasContas(const QString &campo, const QList<TInfoCta> &contas,
                       const std::function<QString(const TInfoCta &)> &valor)
{
    QStringList valores;
    for (const TInfoCta &c : contas) {
        const QString v = valor(c);
        valores << c.cta_descricao.trimmed() + QStringLiteral(": ") + (v.isEmpty() ? QStringLiteral("em branco") : v);
    }
    return entreAspas(campo) + QStringLiteral(" (") + valores.join(QStringLiteral("; ")) + u')';
}

// The fields of the layout in which the groups' registers differ, each with
// what every register holds.
QStringList camposQueDiferem(const QList<const Grupo *> &grupos, const QList<Dado> &dados)
{
    QStringList partes, campos;
    QList<TInfoCta> contas;
    for (const Grupo *g : grupos) contas += g->contas;
    const QString &banco = grupos.front()->comparada.conta.cta_banco;
    for (Dado d : dados) {
        const QString campo = grupos.front()->comparada.valor(d).campo;
        if (!diferemEm(grupos, d) || campos.contains(campo)) continue;
        campos << campo;
        partes << campoDasContas(campo, contas,
                                 [&](const TInfoCta &c) { return ContaComparada(c, banco).valor(d).mostrado; });
    }
    return partes;
}

// What a line gives where the registers it may be of differ: "carteira em
// branco", "carteira 175", or that it names nothing there.
QString oQueALinhaDiz(const QList<CampoLido> &linha, const QList<const Grupo *> &grupos, const QList<Dado> &dados)
{
    QStringList dito;
    for (Dado d : dados) {
        if (!diferemEm(grupos, d)) continue;
        bool achou = false;
        for (const CampoLido &c : linha) {
            if (c.dado != d || c.alternativo) continue;
            achou = true;
            const QString t = c.emBranco() ? QString::fromUtf8(c.nome) + QStringLiteral(" em branco") : c.comoNoArquivo();
            if (!dito.contains(t)) dito << t;
        }
        if (!achou) dito << QStringLiteral("sem ") + entreAspas(grupos.front()->comparada.valor(d).campo);
    }
    return dito.join(QStringLiteral(", "));
}

// The register fields in which registers equal for the file differ (what
// keeps them apart where the file cannot).
QString diferencaDosIguais(const QList<TInfoCta> &contas)
{
    if (contas.size() < 2) return {};
    using Valor = std::function<QString(const TInfoCta &)>;
    const std::pair<const char *, Valor> campos[] = {
        {"Agência", [](const TInfoCta &c) { return c.cta_agencia.trimmed(); }},
        {"Nº Conta", [](const TInfoCta &c) { return c.cta_conta.trimmed(); }},
        {"Carteira", [](const TInfoCta &c) { return c.cta_carteira.trimmed(); }},
        {"Convênio", [](const TInfoCta &c) { return c.cta_convenio.trimmed(); }},
        {"Cobrança", [](const TInfoCta &c) { return c.cta_cobranca.trimmed(); }},
        // The printed form, as the account editor offers it.
        {"Tipo", [](const TInfoCta &c) { return c.cta_tpImpresso == 1 ? QStringLiteral("BOLETO") : QStringLiteral("CARNÊ"); }},
    };
    QStringList partes;
    for (const auto &[nome, valor] : campos) {
        const QString primeiro = valor(contas.front()).toUpper();
        if (std::any_of(contas.cbegin(), contas.cend(), [&](const TInfoCta &c) { return valor(c).toUpper() != primeiro; }))
            partes << campoDasContas(QString::fromUtf8(nome), contas, valor);
    }
    if (partes.isEmpty()) return QStringLiteral("iguais em todos os campos");
    return QStringLiteral("diferentes só em ") + enumera(partes) + QStringLiteral(", que o arquivo não traz");
}

// Whose a line is, by the places of the file where each group's numbers
// stand: the group whose places hold every other group's and more. Groups
// none of whose places another group's hold and exceed tie.
struct Veredito {
    DonoDaLinha dono = DonoDaLinha::Escolhida;
    QList<int> grupos;  // those the line may be of (Escolhida: the chosen one's)
};
Veredito julga(const QList<QSet<int>> &lugares)
{
    Veredito v;
    for (int k = 0; k < lugares.size(); ++k) {
        bool superado = false;
        for (int j = 0; j < lugares.size() && !superado; ++j)
            superado = lugares[j].size() > lugares[k].size() && lugares[j].contains(lugares[k]);
        if (!superado) v.grupos << k;
    }
    if (v.grupos == QList<int>{0}) return v;
    v.dono = v.grupos.contains(0) ? DonoDaLinha::Indefinida : DonoDaLinha::Outra;
    return v;
}

// A detail's own field: the carteira or agreement of its title, which one
// bank account may vary from title to title. The agency and account the
// details name are the file's, as the headers' are.
bool daLinha(const CampoLido &c) { return c.detalhe >= 0 && (c.dado == Dado::Carteira || c.dado == Dado::Convenio); }

// A detail's modality, which singles out among registers equal for the file
// those of that modality, a register with none (a carteira without one)
// staying among them: the line's register, the one read first when it is one
// of them, or another's; of none (every register has another) it cannot be
// told. A modality left blank, or given where one register alone may have
// the line, tells nothing.
RegistroDaLinha daModalidade(const RegistroDaLinha &d, const CampoLido *modalidade, const QString &banco)
{
    if (d.dono != DonoDaLinha::Escolhida || d.contas.size() < 2 || !modalidade || modalidade->emBranco()) return d;
    QList<TInfoCta> delas;
    for (const TInfoCta &c : d.contas) {
        const ContaComparada comparada(c, banco);
        if (NumeroIdentidade(comparada.valor(Dado::Modalidade).comparado.numero).isEmpty() ||
            comparada.confere(*modalidade))
            delas << c;
    }
    if (delas.size() == d.contas.size()) return d;
    if (delas.isEmpty()) {
        const QString campo = ContaComparada(d.contas.front(), banco).valor(Dado::Modalidade).campo;
        return {DonoDaLinha::Indefinida, d.contas,
                modalidade->comoNoArquivo() + QStringLiteral("; as contas diferem em ") +
                    campoDasContas(campo, d.contas, [](const TInfoCta &c) { return c.cta_carteira.trimmed(); })};
    }
    if (delas.front().cta_codigo == d.contas.front().cta_codigo)
        return {DonoDaLinha::Escolhida, delas, diferencaDosIguais(delas)};
    return {DonoDaLinha::Outra, delas, {}};
}

QString chaveDaLinha(const QList<CampoLido> &proprios)
{
    QString chave;
    for (const CampoLido &c : proprios) chave += QString::number(c.lugar) + u'=' + c.numero + u';';
    return chave;
}

}  // namespace

QString NomesDasContas(const QList<TInfoCta> &contas, const QString &separador)
{
    QStringList nomes;
    for (const TInfoCta &c : contas) nomes << c.cta_descricao.trimmed();
    return nomes.join(separador);
}

ContasDoArquivo ContasDasLinhas(TDm &dm, const TRLBRemessa &retorno, const TInfoCta &conta)
{
    ContasDoArquivo r;
    const int titulos = retorno.Titulos.Count();
    const auto [banco, largura] = bancoDoArquivo(retorno);
    const RegistroDaLinha daEscolhida{DonoDaLinha::Escolhida, {conta}, {}};
    if (banco.isEmpty()) {
        r.linhas.fill(daEscolhida, titulos);
        return r;
    }
    const QList<CampoLido> campos = camposDoArquivo(retorno, banco, largura);
    const QList<Dado> dados = dadosDoLeiaute(banco, largura);

    // The office's slip registers of the file's bank that its fields do not
    // refuse, those equal for the file together: those of the slip list, and
    // those taken off it whose slips may still be paid.
    QList<Grupo> grupos{{{conta}, ContaComparada(conta, banco)}};
    for (const TInfoCta &outra : registrosDoBanco(dm, conta.cta_codigo, banco, campos)) {
        const ContaComparada comparada(outra, banco);
        const auto igual = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo &g) {
            return iguaisParaOArquivo(g.comparada, comparada, dados);
        });
        if (igual != grupos.end())
            igual->contas << outra;
        else
            grupos.push_back({{outra}, comparada});
    }
    for (const Grupo &g : std::as_const(grupos)) r.outras += g.contas;
    r.outras.removeFirst();
    const RegistroDaLinha propria{DonoDaLinha::Escolhida, grupos.front().contas,
                                  diferencaDosIguais(grupos.front().contas)};
    // Each title's modality, which chooses among registers equal for the file.
    QList<const CampoLido *> modalidades(titulos, nullptr);
    for (const CampoLido &c : campos)
        if (c.dado == Dado::Modalidade && c.detalhe >= 0 && c.detalhe < titulos) modalidades[c.detalhe] = &c;
    // Every line the register read may be of names the same registers: each
    // modality the lines give is judged once.
    QHash<QString, RegistroDaLinha> porModalidade;
    const auto comModalidade = [&] {
        for (int i = 0; i < r.linhas.size(); ++i) {
            const CampoLido *modalidade = modalidades[i];
            if (!modalidade || r.linhas[i].dono != DonoDaLinha::Escolhida) continue;
            auto j = porModalidade.constFind(modalidade->numero);
            if (j == porModalidade.cend())
                j = porModalidade.insert(modalidade->numero, daModalidade(r.linhas[i], modalidade, banco));
            r.linhas[i] = *j;
        }
    };
    if (grupos.size() == 1) {
        r.linhas.fill(propria, titulos);
        comModalidade();
        return r;
    }

    // The fields that name the bank account (the headers', and the details'
    // agency and account, a place counting where every line that fills it
    // names the register), and each title's own carteira or agreement. A file
    // whose titles could not be read is judged whole.
    QList<CampoLido> daConta;
    QList<QList<CampoLido>> proprios(std::max(titulos, 1));
    for (const CampoLido &c : campos) {
        if (c.dado == Dado::Modalidade) continue;
        if (titulos > 0 && daLinha(c)) {
            if (c.detalhe < titulos) proprios[c.detalhe] << c;
        } else {
            daConta << c;
        }
    }
    QList<QSet<int>> doArquivo;
    for (const Grupo &g : std::as_const(grupos)) doArquivo << lugaresQueConferem(daConta, g.comparada);
    const auto lugaresDaLinha = [&](const QList<CampoLido> &linha) {
        QList<QSet<int>> lugares = doArquivo;
        for (int k = 0; k < grupos.size(); ++k) lugares[k] += lugaresQueConferem(linha, grupos[k].comparada);
        return lugares;
    };

    // Most lines repeat another's carteira or agreement: each is judged once.
    QHash<QString, std::pair<Veredito, RegistroDaLinha>> julgadas;
    QList<Veredito> vereditos;
    for (const QList<CampoLido> &linha : std::as_const(proprios)) {
        const QString chave = chaveDaLinha(linha);
        auto j = julgadas.constFind(chave);
        if (j == julgadas.cend()) {
            const Veredito v = julga(lugaresDaLinha(linha));
            RegistroDaLinha d{v.dono, {}, {}};
            QList<const Grupo *> dela;
            for (int k : v.grupos) {
                d.contas += grupos[k].contas;
                dela << &grupos[k];
            }
            if (v.dono == DonoDaLinha::Escolhida)
                d = propria;
            else if (v.dono == DonoDaLinha::Indefinida)
                d.motivo = oQueALinhaDiz(daConta + linha, dela, dados) + QStringLiteral("; as contas diferem em ") +
                           enumera(camposQueDiferem(dela, dados));
            j = julgadas.insert(chave, {v, d});
        }
        vereditos << j->first;
        if (titulos > 0) r.linhas << j->second;
    }

    // The file whole is another register's when each of its lines is, and
    // no register's when none of them can be told.
    const bool todasDeOutra = std::all_of(vereditos.cbegin(), vereditos.cend(),
                                          [](const Veredito &v) { return v.dono == DonoDaLinha::Outra; });
    const bool nenhuma = std::all_of(vereditos.cbegin(), vereditos.cend(),
                                     [](const Veredito &v) { return v.dono == DonoDaLinha::Indefinida; });
    if (!todasDeOutra && !nenhuma) {
        comModalidade();
        return r;
    }
    r.linhas.clear();
    const ContaComparada &escolhida = grupos.front().comparada;
    QStringList noArquivo, naConta;
    QList<const Grupo *> empatados{&grupos.front()};
    QSet<int> conferidos;
    QSet<QString> vistas;
    for (int i = 0; i < vereditos.size(); ++i) {
        if (vistas.contains(chaveDaLinha(proprios[i]))) continue;
        vistas.insert(chaveDaLinha(proprios[i]));
        const QList<QSet<int>> lugares = lugaresDaLinha(proprios[i]);
        conferidos += lugares[0];
        for (int k : vereditos[i].grupos) {
            conferidos += lugares[k];
            if (!empatados.contains(&grupos[k])) empatados << &grupos[k];
            if (!todasDeOutra) continue;
            for (const CampoLido &c : daConta + proprios[i]) {
                if (c.emBranco() || !lugares[k].contains(c.lugar) || lugares[0].contains(c.lugar)) continue;
                const QString dito = c.comoNoArquivo();
                if (noArquivo.contains(dito)) continue;
                noArquivo << dito;
                const QString mostrado = escolhida.valor(c.dado).mostrado;
                const QString nosso =
                    QString::fromUtf8(c.nome) + u' ' + (mostrado.isEmpty() ? QStringLiteral("em branco") : mostrado);
                if (!naConta.contains(nosso)) naConta << nosso;
            }
        }
    }
    if (todasDeOutra) {
        r.recusa = ArquivoDeOutraConta.arg(conta.cta_descricao.trimmed(), noArquivo.join(QStringLiteral(", ")),
                                           naConta.join(QStringLiteral(", ")));
        return r;
    }

    // What the file names, and where the registers it cannot tell apart differ.
    QStringList nomeados;
    for (const CampoLido &c : campos) {
        if (c.emBranco() || (c.alternativo && !conferidos.contains(c.lugar))) continue;
        const QString dito = c.comoNoArquivo();
        if (!nomeados.contains(dito)) nomeados << dito;
    }
    QList<TInfoCta> tambem;
    for (const Grupo *g : empatados.mid(1)) tambem += g->contas;
    const QStringList diferem = camposQueDiferem(empatados, dados);
    r.recusa = ArquivoDeContaIndistinta.arg(
        conta.cta_descricao.trimmed(), NomesDasContas(tambem, QStringLiteral(" e da conta ")),
        nomeados.isEmpty() ? QStringLiteral("banco ") + banco : nomeados.join(QStringLiteral(", ")),
        (diferem.size() == 1 ? QStringLiteral("o campo ") : QStringLiteral("os campos ")) + enumera(diferem));
    return r;
}

}  // namespace velkor::retorno
