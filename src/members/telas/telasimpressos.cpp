/*
 * Connects the printouts to the names other screens call. RegistraImpressao wraps each print
 * function so that it receives a map whether the caller sent a map or a list, and turns a report
 * error into a message. The print functions then read their values with ArgumentoImpressao, which
 * accepts either of two key names. The card screen is the exception: it is registered as a dialog
 * and takes no argument.
 */
#include "members/telas/telasimpressos.h"

#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/report/saida.h"
#include "core/shell/acoesmenu.h"
#include "members/impressoassociado.h"
#include "members/impressocontrato.h"
#include "members/telas/frmimpcarterinha.h"

namespace velkor {

void RegistraImpressosAssociado()
{
    RegistraTela(QStringLiteral("TFrmImpCarterinha"),
                 [](QWidget *janela, const QVariant &) -> QDialog * { return new TFrmImpCarterinha(janela); });
    // A list has no place for "chave": its first value is stored as "codigo" and serves as the key
    // of every document. The list (77, 8) therefore prints document 8 with key 77.
    const QStringList posicoes = {QStringLiteral("codigo"), QStringLiteral("documento"), QStringLiteral("dependente"),
                                  QStringLiteral("motivo")};
    RegistraImpressao(QStringLiteral("TFrmImpAssociado"), posicoes, [](QWidget *janela, const QVariantMap &m) {
        using namespace impresso;
        const int documento = m.value(QStringLiteral("documento")).toInt();
        // The voucher, the receipt and the guide read a key of their own: removal, settlement, requisition.
        const bool chavePropria =
            documento == Remocao || documento == Recibo || documento == GuiaConsulta || documento == GuiaConsulta2;
        // "chave" counts only for those four documents. With chave 77 and codigo 12, document 8
        // uses 77 and document 9 uses 12; document 8 without a chave falls back to 12.
        const QVariant chave = chavePropria && m.value(QStringLiteral("chave")).isValid()
                                   ? m.value(QStringLiteral("chave"))
                                   : ArgumentoImpressao(m, "codigo", "pes_codigo");
        Apresenta(ImprimeImpressoAssociado(Dm(), chave.toLongLong(), documento,
                                           ArgumentoImpressao(m, "dependente", "dep_codigo").toInt(),
                                           ArgumentoImpressao(m, "motivo", "aux").toString(), janela));
    });
}

void RegistraImpressoContrato()
{
    const QStringList posicoes = {QStringLiteral("codigo"), QStringLiteral("modelo"), QStringLiteral("dependente"),
                                  QStringLiteral("finalidade")};
    RegistraImpressao(QStringLiteral("TFrmImpContrato"), posicoes, [](QWidget *janela, const QVariantMap &m) {
        // The object is a temporary destroyed at the end of this statement, so nothing can use it
        // afterwards.
        TFrmImpContrato(janela, ArgumentoImpressao(m, "codigo", "pes_codigo").toLongLong(),
                        m.value(QStringLiteral("modelo")).toInt(), ArgumentoImpressao(m, "dependente", "dep_codigo").toInt(),
                        ArgumentoImpressao(m, "finalidade", "texto").toString());
    });
}

QVariant ArgumentoImpressao(const QVariantMap &m, const char *chave, const char *alternativa)
{
    const QVariant v = m.value(QString::fromLatin1(chave));
    // The test is whether the first key holds a value, not whether that value is filled: a 0 or an
    // empty text under it still wins over the alternative.
    return v.isValid() ? v : m.value(QString::fromLatin1(alternativa));
}

void RegistraImpressao(const QString &nome, const QStringList &posicoes,
                       std::function<void(QWidget *, const QVariantMap &)> imprime)
{
    RegistraAcao(nome, [posicoes, imprime = std::move(imprime)](QWidget *janela, const QVariant &arg) {
        // A list converts to an empty map, which is then filled by position. Any other argument
        // that is not a map also leaves it empty, and the print function still runs, reading zeros
        // and empty texts.
        QVariantMap m = arg.toMap();
        if (arg.typeId() == QMetaType::QVariantList) {
            const QVariantList l = arg.toList();
            // Stops at the shorter of the two: surplus values are ignored, and names without a
            // value stay absent from the map.
            for (int i = 0; i < std::min(l.size(), posicoes.size()); ++i) m.insert(posicoes[i], l[i]);
        }
        try {
            imprime(janela, m);
        } catch (const relatorio::ErroRelatorio &e) {
            // Only report errors are handled here; an exception of another type passes on to
            // whoever ran the action.
            Mensagem(e.mensagem(), MsgErro);
        }
    });
}

}  // namespace velkor
