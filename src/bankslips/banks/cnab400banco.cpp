#include "bankslips/banks/cnab400banco.h"

#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/linhacnab.h"

namespace velkor {

void ConfereTitulosRemessa(const TRLBRemessa &cobranca)
{
    if (cobranca.Titulos.Count() == 0)
        throw ErroBoleto(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
}

void ConfereBancoDoTitulo(const TRLBTitulo &titulo, const QString &banco, const QString &nome)
{
    if (FormatarCampo(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0') != banco)
        throw ErroBoleto(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(banco, nome));
}

void IniciaLeituraRetorno(TRLBRemessa &cobranca, const QStringList &retorno)
{
    cobranca.Titulos.Clear();
    if (retorno.isEmpty()) throw ErroBoleto(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void ConfereCabecalhoRetorno400(TRLBRemessa &cobranca, const QStringList &retorno, const QString &banco,
                                const QString &nome, const QString &naoRetorno)
{
    IniciaLeituraRetorno(cobranca, retorno);
    const QString &cabecalho = retorno.front();
    if (!cabecalho.startsWith(QStringLiteral("02RETORNO01COBRANCA"))) throw ErroBoleto(cobranca.NomeArquivo + naoRetorno);
    if (cabecalho.mid(76, 3) != banco)
        throw ErroBoleto(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(banco, nome));
    if (cabecalho.size() != 400)
        cobranca.RejeitaLinha(1, QStringLiteral("tamanho %1, esperado 400").arg(cabecalho.size()));
}

TLayoutArquivo LayoutDoRetorno(TRLBRemessa &cobranca, const QStringList &retorno, bool temCnab240)
{
    IniciaLeituraRetorno(cobranca, retorno);
    const qsizetype largura = retorno.front().size();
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

QString TrailerRemessa400(int numeroLinha)
{
    return LinhaCnab(400)
        .A(1, 1, QStringLiteral("9"))
        .B(2, 393)
        .N(395, 6, numeroLinha, QStringLiteral("número da linha"))
        .Texto();
}

}  // namespace velkor
