#include "bankslips/telas/telasremessa.h"

#include "bankslips/telas/frmatualizarsituacaotitulo.h"
#include "bankslips/telas/frmconsultanossonumero.h"
#include "bankslips/telas/frmgerarboleto.h"
#include "bankslips/telas/frmremessabanco.h"
#include "bankslips/telas/frmretornobanco.h"
#include "bankslips/telas/frmvencimentodiarioboleto.h"
#include "bankslips/codigobarra.h"
#include "bankslips/consultasboleto.h"
#include "bankslips/retorno/importacaoretorno.h"
#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "finance/recebimentomensalidade.h"

namespace velkor {

void RegistraTelasRemessa()
{
    RegistraTela(QStringLiteral("TFrmRemessaBanco"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmRemessaBanco(dono); });
    RegistraTela(QStringLiteral("TFrmGerarBoleto"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmGerarBoleto(dono); });
    RegistraTela(QStringLiteral("TFrmConsultaAssociadoNossoNumero"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmConsultaAssociadoNossoNumero(dono); });
    // The import opens only from the "Boleto" button of the cash-desk movements.
    RegistraTela(QStringLiteral("TFrmRetornoBanco"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmRetornoBanco(dono); });
    RegistraTela(QStringLiteral("TFrmAtualizarSituacaoTitulo"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmAtualizarSituacaoTitulo(dono); });
    RegistraTela(QStringLiteral("TFrmVencimentoDiarioBoleto"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmVencimentoDiarioBoleto(dono); });
    // At login: the booklets an interrupted return import left undone.
    RegistraAcao(QStringLiteral("ConcluiCarnesPendentes"), [](QWidget *, const QVariant &) {
        // The wait window of the return import.
        const QString texto = ComAguarde(56, [] { return retorno::ConcluiCarnesPendentes(Dm()); });
        if (!texto.isEmpty()) Mensagem(texto, MsgAlerta);
    });
    // The fee receipt's "NN" takes a slip's bar code or digitable line: the
    // slip module tells which title's slip it is.
    financeiro::DefineLeituraCodigoBoleto([](TDm &dm, const QString &digitos) -> financeiro::BoletoLido {
        const QString codigo = CodigoBarrasDosDigitos(digitos);
        if (codigo.isEmpty()) return {{}, {}, financeiro::CodigoBoletoNaoConfere};
        const QList<TituloDoCodigo> titulos = TitulosDoCodigoBarras(dm, codigo);
        if (titulos.isEmpty()) return {{}, {}, financeiro::CodigoBoletoNaoEncontrado};
        financeiro::BoletoLido lido{titulos.front().nossoNumero, {}, {}};
        for (const TituloDoCodigo &t : titulos) {
            if (t.nossoNumero != lido.nossoNumero) return {{}, {}, financeiro::CodigoBoletoDeVariosNumeros};
            lido.contas << t.conta;
        }
        // Printed before its title changed: what the slip says, to be told.
        lido.impressoAntes = titulos.front().impressoAntes;
        lido.valorImpresso = titulos.front().valorImpresso;
        lido.vencimentoImpresso = titulos.front().vencimentoImpresso;
        return lido;
    });
}

}  // namespace velkor
