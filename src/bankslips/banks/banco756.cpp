#include "bankslips/banks/banco756.h"

#include "bankslips/banks/tabelas341.h"
#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/remessa.h"
#include "bankslips/titulo.h"
#include "core/base/textos.h"

namespace velkor {

namespace {
const QString kBanco756 = QStringLiteral("756");
const QString kNome756 = QStringLiteral("BANCOOB");

// This wallet's slip number began with the year it was made in, and the bank
// gives it no free field: no barcode, and a December slip unknown in January.
void recusaCarteira23709de756(const TRLBTitulo &t)
{
    if (t.Carteira.trimmed() == QStringLiteral("237-09"))
        throw ErroBoleto(QStringLiteral("A carteira \"237-09\" do título de nosso número %1 não é aceita: o número "
                                        "dela levaria o ano em que o boleto foi feito, e um boleto feito em dezembro "
                                        "não seria reconhecido no retorno de janeiro. Escolha a carteira 01 no "
                                        "cadastro da conta.")
                             .arg(t.NossoNumero.trimmed()));
}

QString numero756(const TRLBTitulo &t, const QString &valor, int largura, const char *campo)
{
    return FormatarNumero(valor, largura, t.NossoNumero, QString::fromUtf8(campo));
}
}  // namespace

QString TRLBanco756::GetNomeBanco() const { return kNome756; }
int TRLBanco756::GetImagem() const { return 18; }

QString TRLBanco756::TextoAntesHifen(const QString &texto) { return ParteAntesHifen(texto); }
QString TRLBanco756::TextoAposHifen(const QString &texto) { return ParteDepoisHifen(texto); }

QString TRLBanco756::CalcularDigitoNossoNumero(const TRLBTitulo &titulo) const
{
    recusaCarteira23709de756(titulo);
    const TRLCedente &c = titulo.Cedente;
    const QString base = numero756(titulo, c.ContaBancaria.CodigoAgencia, 4, "agência") +
                         numero756(titulo, c.CodigoCedente, 9, "código do cedente") +
                         numero756(titulo, c.DigitoCodigoCedente, 1, "dígito do código do cedente") +
                         numero756(titulo, titulo.NossoNumero, 7, "nosso número");
    static const QString pesos = QStringLiteral("319731973197319731973");
    int soma = 0;
    for (int i = 0; i < base.size(); ++i) soma += base[i].digitValue() * pesos[i].digitValue();
    const int digito = 11 - soma % 11;
    return QString::number(digito >= 10 ? 0 : digito);
}

QString TRLBanco756::GetCampoLivreCodigoBarra(const TRLBTitulo &titulo) const
{
    recusaCarteira23709de756(titulo);
    bool ok = false;
    const int carteira = titulo.Carteira.trimmed().toInt(&ok);
    if (!ok || carteira < 0)
        throw ErroBoleto(QStringLiteral("A carteira \"%1\" do título de nosso número %2 não é um número: o código de "
                                        "barras não foi gerado.")
                             .arg(titulo.Carteira.trimmed(), titulo.NossoNumero.trimmed()));
    const TRLCedente &c = titulo.Cedente;
    return QString::number(carteira).left(1) + numero756(titulo, c.ContaBancaria.CodigoAgencia, 4, "agência") +
           QStringLiteral("01") +
           numero756(titulo, c.CodigoCedente.trimmed() + c.DigitoCodigoCedente.trimmed(), 7, "código do cedente") +
           numero756(titulo, titulo.NossoNumero, 7, "nosso número") + titulo.DigitoNossoNumero() + QStringLiteral("001");
}

void TRLBanco756::FormatarBoleto(const TRLBTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especieDocumento) const
{
    recusaCarteira23709de756(titulo);
    const TRLCedente &c = titulo.Cedente;
    agenciaCodigoCedente = (FormatarCampo(c.ContaBancaria.CodigoAgencia.trimmed(), 4, false, u'0') + u'/' +
                            FormatarCampo(c.CodigoCedente.trimmed(), 7, false, u' ') + u'-' +
                            FormatarCampo(c.DigitoCodigoCedente.trimmed(), 1, false, u' '))
                               .trimmed();
    nossoNumero = FormatarCampo(titulo.NossoNumero.trimmed(), 7, false, u'0') + u'-' + titulo.DigitoNossoNumero();
    carteira = titulo.Carteira;
    especieDocumento = tabelas341::SiglaEspecie(titulo.EspecieDocumento);
}

QString TRLBanco756::LocalPagamento(const TRLBTitulo &) const
{
    return QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ A DATA DE VENCIMENTO.");
}

bool TRLBanco756::GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const
{
    (void)cobranca;
    (void)remessa;
    return false;
}

bool TRLBanco756::LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const
{
    (void)cobranca;
    (void)retorno;
    return false;
}

}  // namespace velkor
