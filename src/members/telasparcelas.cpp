/*
 * Registers the instalment dialogs under their names, with functions that read the database only
 * when a screen is opened. The argument has one of three forms: ignored, a bare member code, or a
 * list whose positions carry the meaning. Member dialogs share a wrapper that loads the member's
 * summary first, and the dialog that changes a title's value looks that title up instead. In both
 * cases a missing record ends in a message and a null dialog.
 */
#include "members/telasparcelas.h"

#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/shell/acoesmenu.h"
#include "members/frmajustesparcelas.h"
#include "members/frmgerarparcela.h"
#include "members/frmrenegociacaotitulos.h"
#include "members/parcelas.h"

namespace velkor {

namespace {
const QString NaoEncontrado = QStringLiteral("Associado não encontrado.");

// A member dialog: nothing opens for a member that is not there.
void RegistraTelaMembro(const QString &nome,
                        std::function<QDialog *(QWidget *, qint64, const ResumoMembro &)> cria)
{
    RegistraTela(nome, [cria](QWidget *dono, const QVariant &arg) -> QDialog * {
        // An argument that is not a number converts to 0, and the lookup below then decides
        // whether a dialog opens.
        const qint64 membro = arg.toLongLong();
        const auto resumo = CarregaResumoMembro(Dm(), membro);
        if (!resumo) {
            Mensagem(NaoEncontrado, MsgInformacao);
            return nullptr;
        }
        // Reached only with a loaded summary, so builders can read its fields without checking.
        // The reference ends with this call: what the dialog keeps must be copied.
        return cria(dono, membro, *resumo);
    });
}
}  // namespace

void RegistraTelasParcelas()
{
    RegistraTela(QStringLiteral("TFrmRenegociacaoTitulos"), [](QWidget *dono, const QVariant &) -> QDialog * {
        return new TFrmRenegociacaoTitulos(dono);
    });
    RegistraTela(QStringLiteral("TFrmAtVlrMensalidade"), [](QWidget *dono, const QVariant &) -> QDialog * {
        return new TFrmAtVlrMensalidade(dono);
    });
    RegistraTelaMembro(QStringLiteral("TFrmGerarParcela"), [](QWidget *dono, qint64 m, const ResumoMembro &) {
        return new TFrmGerarParcela(dono, m);
    });
    RegistraTelaMembro(QStringLiteral("TFrmAbonarParcelas"), [](QWidget *dono, qint64 m, const ResumoMembro &r) {
        return new TFrmAbonarParcelas(dono, r.nome, m);
    });
    RegistraTelaMembro(QStringLiteral("TFrmTrocaDiaCobranca"), [](QWidget *dono, qint64 m, const ResumoMembro &r) {
        return new TFrmTrocaDiaCobranca(dono, r.vencimento, r.nome, m);
    });
    RegistraTelaMembro(QStringLiteral("TFrmReagendamentoPeriodo"), [](QWidget *dono, qint64 m, const ResumoMembro &r) {
        return new TFrmReagendamentoPeriodo(dono, r.vencimento, r.nome, m);
    });
    RegistraTela(QStringLiteral("TFrmTrocaValorMensalidade"), [](QWidget *dono, const QVariant &arg) -> QDialog * {
        const QVariantList v = arg.toList();
        // The order is fixed: member, series, instalment. The list {12, 345, 2} means instalment 2
        // of series 345 for member 12. QList's value() gives an invalid QVariant past the end, so
        // a shorter list yields 0 for what is missing instead of reading out of bounds.
        const qint64 membro = v.value(0).toLongLong(), serie = v.value(1).toLongLong();
        const int parcela = v.value(2).toInt();
        const auto valor = ValorTitulo(Dm(), serie, parcela);
        if (!valor) {
            Mensagem(QStringLiteral("Parcela não encontrada."), MsgInformacao);
            return nullptr;
        }
        return new TFrmTrocaValorMensalidade(dono, *valor, membro, parcela, serie);
    });
}

}  // namespace velkor
