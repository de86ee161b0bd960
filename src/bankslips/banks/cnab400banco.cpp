/*
 * Builds CNAB 400 remittances and checks and reads CNAB 400 returns; what differs from bank to
 * bank comes in as callbacks or parameters. Writing runs through GeraRemessa400, whose callbacks
 * can chain the field helpers on one LinhaCnab by 1-based column. Reading starts with a header
 * check, which empties the container, and goes on to LeDetalhesRetorno400, which fills a title for
 * each detail line. A fault in the whole file is thrown as ErroBoleto, while a fault in a line is
 * recorded in the container and costs the file its titles.
 */
#include "bankslips/banks/cnab400banco.h"

#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/leituracnab.h"
#include "bankslips/linhacnab.h"

namespace velkor {

void ConfereTitulosRemessa(const TRLBRemessa &cobranca)
{
    if (cobranca.Titulos.Count() == 0)
        throw ErroBoleto(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
}

QString OcorrenciaInvalidaRemessa(const TRLBTitulo &titulo)
{
    return QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
        .arg(titulo.NossoNumero, titulo.SeuNumero);
}

QString Aceite(const TRLBTitulo &titulo)
{
    // Any value but adSim, an unset one included, is written as "N".
    return titulo.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("A") : QStringLiteral("N");
}

void RecusaCarteira23709(const TRLBTitulo &t, const QString &carteiras)
{
    if (t.Carteira.trimmed() == QStringLiteral("237-09"))
        throw ErroBoleto(QStringLiteral("A carteira \"237-09\" do título de nosso número %1 não é aceita: o número "
                                        "dela levaria o ano em que o boleto foi feito, e um boleto feito em dezembro "
                                        "não seria reconhecido no retorno de janeiro. Escolha %2 no cadastro da conta.")
                             .arg(t.NossoNumero.trimmed(), carteiras));
}

void ConfereBancoDoTitulo(const TRLBTitulo &titulo, const QString &banco, const QString &nome)
{
    // The code is zero-filled on the left to three digits before comparing, so an account with "1"
    // matches `banco` "001". `banco` itself must come in that three-digit form.
    if (FormatarCampo(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0') != banco)
        throw ErroBoleto(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(banco, nome));
}

void IniciaLeituraRetorno(TRLBRemessa &cobranca, const QStringList &retorno)
{
    // Clearing comes before the empty check, so a refused file doesn't leave the titles of an
    // earlier read behind. Callers rely on the throw below before they touch `retorno.front()`.
    cobranca.Titulos.Clear();
    cobranca.LinhasDosTitulos.clear();
    if (retorno.isEmpty()) throw ErroBoleto(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void ConfereCabecalhoRetorno400(TRLBRemessa &cobranca, const QStringList &retorno, const QString &banco,
                                const QString &nome, const QString &naoRetorno)
{
    IniciaLeituraRetorno(cobranca, retorno);
    const QString &cabecalho = retorno.front();
    if (!cabecalho.startsWith(QStringLiteral("02RETORNO01COBRANCA"))) throw ErroBoleto(cobranca.NomeArquivo + naoRetorno);
    // `mid` counts from 0, so 76 is column 77. A header too short to reach it gives a shorter
    // string, which differs from `banco` and is refused here.
    if (cabecalho.mid(76, 3) != banco)
        throw ErroBoleto(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(banco, nome));
    // A wrong width is recorded, not thrown, so the caller can go on and gather the faults of the
    // other lines in the same pass.
    if (cabecalho.size() != 400)
        cobranca.RejeitaLinha(1, QStringLiteral("tamanho %1, esperado 400").arg(cabecalho.size()));
}

void ConfereCabecalhoRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno, const QString &banco,
                                    const QString &nome, const QString &naoRetorno)
{
    IniciaLeituraRetorno(cobranca, retorno);
    // The width is tested before the header's text, so a 240-column file is refused for its size
    // and not for its missing signature. The layout is set before the throw, so a caller that
    // catches it still finds laOutro.
    if (retorno.front().size() != 400) {
        cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw ErroBoleto(
            QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(retorno.front().size()));
    }
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    // This empties the container a second time, which changes nothing. The layout stays laCNAB400
    // even if the signature or the bank is refused here.
    ConfereCabecalhoRetorno400(cobranca, retorno, banco, nome, naoRetorno);
}

TLayoutArquivo LayoutDoRetorno(TRLBRemessa &cobranca, const QStringList &retorno, bool temCnab240)
{
    IniciaLeituraRetorno(cobranca, retorno);
    const qsizetype largura = retorno.front().size();
    // Only the first line is measured. With `temCnab240` false, a 240-column file falls to the
    // last branch and is refused like one of any other width.
    if (largura == 400)
        cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    else if (largura == 240 && temCnab240)
        cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    else {
        cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw ErroBoleto(QStringLiteral("Tamanho de registro inválido: %1").arg(largura));
    }
    return cobranca.LayoutArquivo;
}

// Several codes share one result: 6, 21 and 22 are all liquidations. The function of the same name
// in tabelas001 reads other numbers: 9 is a data change here and a write-off there, so the
// namespace decides the meaning.
TTipoOcorrencia TipoOcorrenciaRetorno400(int codigo)
{
    using TO = TTipoOcorrencia;
    switch (codigo) {
    // 02 is the entry's confirmation and 06 its liquidation, as the banks'
    // occurrence texts say (and as the return screen settles "06").
    case 1:
    case 2: return TO::toRetornoRegistroConfirmado;
    case 6: return TO::toRetornoLiquidado;
    case 23:
    case 24: return TO::toRetornoBaixado;
    case 3: return TO::toRetornoAbatimentoConcedido;
    case 4: return TO::toRetornoAbatimentoCancelado;
    case 5: return TO::toRetornoVencimentoAlterado;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 30: return TO::toRetornoDadosAlterados;
    case 20: return TO::toRetornoTituloEmSer;
    case 21:
    case 22: return TO::toRetornoLiquidado;
    case 25: return TO::toRetornoProtestado;
    case 26: return TO::toRetornoEncaminhadoACartorio;
    case 27: return TO::toRetornoProtestoSustado;
    case 28:
    case 29: return TO::toRetornoProtestoOuSustacaoEstornado;
    case 31:
    case 32: return TO::toRetornoDebitoTarifas;
    case 33: return TO::toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return TO::toRetornoRegistroRecusado;
    default: return TO::toRetornoOutrasOcorrencias;
    }
}

TTipoInscricao InscricaoLida(QStringView codigo)
{
    // The match is on exactly two characters, so "1" or " 2" counts as tiOutro.
    return codigo == u"01"   ? TTipoInscricao::tiPessoaFisica
           : codigo == u"02" ? TTipoInscricao::tiPessoaJuridica
                             : TTipoInscricao::tiOutro;
}

QString TextoDoCodigo(const QString &codigo, QString (*texto)(int))
{
    const QString t = codigo.trimmed();
    bool numero = !t.isEmpty();
    // Only ASCII digits pass, so a sign or a letter gives no text instead of the 0 that a failed
    // `toInt` returns. "07" reaches `texto` as 7, and blanks stop at the empty test above.
    for (QChar c : t) numero = numero && c >= u'0' && c <= u'9';
    return numero ? texto(t.toInt()) : QString();
}

void LeDetalhesRetorno400(TRLBRemessa &cobranca, const QStringList &retorno, const QString &banco, int posicaoNumero,
                          int larguraNumero, const std::function<void(CamposLinha &, TRLBTitulo &)> &le,
                          QChar detalhe)
{
    CamposLinha h(retorno.front(), 1, cobranca);
    TRLBTitulo base;
    base.Cedente.Nome = h.Aparado(47, 30);
    base.Cedente.ContaBancaria.Banco.setCodigo(banco);
    const QDate data = h.Data(95, 6, QStringLiteral("data do arquivo"));
    // An unreadable date resets the field, so a container used again doesn't keep the date of its
    // earlier file.
    cobranca.DataArquivo = data.isValid() ? data.startOfDay() : QDateTime();
    cobranca.NumeroArquivo = int(h.NumeroOuZero(posicaoNumero, larguraNumero, QStringLiteral("número do arquivo")));
    PercorreRetorno(cobranca, retorno, 400, detalhe, u'9', [&](CamposLinha &l) {
        // Filled where it lies in the list; a line that fails leaves the list
        // emptied below with the rest.
        le(l, cobranca.Titulos.Acrescenta(base));
    });
    // The test waits until the whole file has been walked, so faults on several lines are reported
    // together. The titles then go as a whole: one bad line among fifty good ones leaves none.
    if (!cobranca.LinhasRejeitadas.isEmpty()) cobranca.Titulos.Clear();
}

void LeValoresRetorno400(CamposLinha &l, TRLBTitulo &t)
{
    // The six amounts are adjacent, 13 columns each: 215 + 13 = 228, and so on to 280 + 13 = 293,
    // the first column not read here.
    t.ValorIOF = l.Valor(215, 13, QStringLiteral("valor do IOF"));
    t.ValorAbatimento = l.Valor(228, 13, QStringLiteral("valor do abatimento"));
    t.ValorDesconto = l.Valor(241, 13, QStringLiteral("valor do desconto"));
    t.ValorRecebido = l.Valor(254, 13, QStringLiteral("valor pago"));
    t.ValorMoraJuros = l.Valor(267, 13, QStringLiteral("valor de juros de mora"));
    t.ValorOutrosCreditos = l.Valor(280, 13, QStringLiteral("valor de outros créditos"));
}

qint64 DiasAposVencimento(const TRLBTitulo &titulo, const QDate &data)
{
    const QDate &vencimento = titulo.DataVencimento;
    // A date equal to the due date gives 0, so the result is never negative. Due on the 10th with
    // `data` on the 15th gives 5.
    if (!data.isValid() || !vencimento.isValid() || data <= vencimento) return 0;
    return vencimento.daysTo(data);
}

LinhaCnab &VencimentoRemessa400(LinhaCnab &linha, const TRLBTitulo &t, const QString &especie)
{
    // The fields run without a gap up to 156. Columns 157 to 160 are left to the caller, since
    // ValoresRemessa400 resumes at 161.
    return linha.Data(121, 6, t.DataVencimento)
        .Valor(127, 13, t.ValorDocumento, QStringLiteral("valor do documento"))
        .N(140, 3, t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("banco"))
        .Z(143, 5)
        .Pronto(148, 2, especie)
        .A(150, 1, Aceite(t))
        .Data(151, 6, t.DataDocumento);
}

LinhaCnab &ValoresRemessa400(LinhaCnab &linha, const TRLBTitulo &t, bool comIOF)
{
    linha.Valor(161, 13, t.ValorMoraJuros, QStringLiteral("juros de mora"))
        .Data(174, 6, t.DataDesconto)
        .Valor(180, 13, t.ValorDesconto, QStringLiteral("desconto"));
    // Both branches fill the same 13 columns, so the rebate stays at 206. It ends at 218, right
    // before the payer's fields.
    comIOF ? linha.Valor(193, 13, t.ValorIOF, QStringLiteral("IOF")) : linha.Z(193, 13);
    return linha.Valor(206, 13, t.ValorAbatimento, QStringLiteral("abatimento"));
}

LinhaCnab CabecalhoRemessa400(const QString &nossoNumero)
{
    LinhaCnab l(400, nossoNumero);
    // The caller still has to fill 27 to 46 before EmpresaRemessa400 continues at 47.
    l.A(1, 11, QStringLiteral("01REMESSA01")).A(12, 15, QStringLiteral("COBRANCA"));
    return l;
}

LinhaCnab &EmpresaRemessa400(LinhaCnab &linha, const TRLBTitulo &primeiro, const QString &nomeBanco,
                             const QDate &data)
{
    return linha.A(47, 30, primeiro.Cedente.Nome)
        .N(77, 3, primeiro.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("banco"))
        .A(80, 15, nomeBanco)
        .Data(95, 6, data);
}

QString TrailerRemessa400(int numeroLinha)
{
    // The widths must add up to the line: 1 + 393 + 6 = 400.
    return LinhaCnab(400)
        .A(1, 1, QStringLiteral("9"))
        .B(2, 393)
        .N(395, 6, numeroLinha, QStringLiteral("número da linha"))
        .Texto();
}

bool GeraRemessa400(const TRLBRemessa &cobranca, QStringList &remessa,
                    const std::function<QString(const TRLBTitulo &primeiro)> &cabecalho,
                    const std::function<void(const TRLBTitulo &titulo, QStringList &linhas)> &detalhes,
                    const std::function<QString(int numeroLinha)> &trailer)
{
    // This must come first, because the header below is made from title 0.
    ConfereTitulosRemessa(cobranca);
    const int n = cobranca.Titulos.Count();
    QStringList linhas;
    linhas.reserve(n + 2);
    linhas.append(cabecalho(cobranca.Titulos.Items(0)));
    for (int i = 0; i < n; ++i) detalhes(cobranca.Titulos.Items(i), linhas);
    // The trailer counts itself. Three titles of one line each give a header and three details, so
    // the size is 4 and the trailer is number 5.
    linhas.append(trailer(int(linhas.size()) + 1));
    // Assigned last, so a callback that throws leaves the caller's lines untouched. Failure shows
    // only as an exception; the result is never false.
    remessa = linhas;
    return true;
}

LinhaCnab &SacadoRemessa400(LinhaCnab &l, const TRLPessoa &sacado, const FormaSacado400 &forma)
{
    const TRLEndereco &e = sacado.Endereco;
    l.Pronto(219, 2, InscricaoCnab(sacado.TipoInscricao))
        .N(221, 14, SemMascara(sacado.NumeroCPFCGC), QStringLiteral("CPF/CNPJ do sacado"))
        .A(235, forma.larguraNome, sacado.Nome);
    // Name and filler together take 40 columns. A width of 30 leaves 10 to fill, 265 to 274; a
    // width of 40 leaves none and the filler is skipped.
    if (const int resto = 40 - forma.larguraNome; resto > 0)
        forma.zerosAposNome ? l.Z(235 + forma.larguraNome, resto) : l.B(235 + forma.larguraNome, resto);
    QStringList endereco{e.Rua, e.Numero, e.Complemento};
    if (forma.cidadeNoEndereco) endereco << e.Bairro << e.Cidade << e.Estado();
    l.A(275, forma.larguraEndereco, endereco.join(u' '));
    if (const int resto = 40 - forma.larguraEndereco; resto > 0) l.B(275 + forma.larguraEndereco, resto);
    if (forma.cidadeNoEndereco) l.B(315, 12);
    else l.A(315, 12, e.Bairro);
    // A short postcode is filled with zeros on the right, not the left: "01310" becomes
    // "01310000".
    l.Pronto(327, 8, FormatarCampo(SemMascara(e.CEP()), 8, true, u'0'));
    if (forma.cidadeNoEndereco) return l;
    l.A(335, 15, e.Cidade);
    // A two-letter state comes out the same either way; the flag matters only for a text of
    // another length.
    return forma.estadoADireita ? l.Pronto(350, 2, FormatarCampo(e.Estado(), 2, false, u' ')) : l.A(350, 2, e.Estado());
}

}  // namespace velkor
