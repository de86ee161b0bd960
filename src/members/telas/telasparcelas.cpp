/*
 * Fills the shell's registry with the instalment dialogs, each under a fixed name paired with a
 * function that builds it from an owner and an argument. Nothing is opened at registration: the
 * database is read when a registered function runs. Dialogs tied to a member go through one
 * wrapper that turns the argument into a code, loads the member's summary and passes both on. A
 * function that finds no record shows a message and returns null, so whoever opens a screen by
 * name must accept null.
 */
#include "members/telas/telasparcelas.h"

#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/shell/acoesmenu.h"
#include "members/telas/consultasassociado.h"
#include "members/telas/frmajustesparcelas.h"
#include "members/telas/frmgerarparcela.h"
#include "members/telas/frmrenegociacaotitulos.h"
#include "members/parcelas.h"

namespace velkor {

namespace {
// The member list hands over a map ("pes_codigo", ...); a plain code also serves.
QVariant valorDoArgumento(const QVariant &arg, const char *chave)
{
    if (arg.typeId() == QMetaType::QVariantMap) return arg.toMap().value(QString::fromLatin1(chave));
    // A plain value answers for "pes_codigo" alone; another key gets an invalid QVariant, which
    // converts to 0. With the plain argument 12, "pes_codigo" gives 12 and "rpg_parcela" gives 0.
    return QString::fromLatin1(chave) == QStringLiteral("pes_codigo") ? arg : QVariant();
}

// A member dialog: nothing opens for a member that is not there.
void RegistraTelaMembro(const QString &nome,
                        std::function<QDialog *(QWidget *, qint64, const ResumoMembro &)> cria)
{
    // The builder is captured by value because the lambda runs after this function has returned
    // and its parameter is gone.
    RegistraTela(nome, [cria](QWidget *dono, const QVariant &arg) -> QDialog * {
        const qint64 membro = valorDoArgumento(arg, "pes_codigo").toLongLong();
        const auto resumo = CarregaResumoMembro(Dm(), membro);
        if (!resumo) {
            AvisaAssociadoNaoEncontrado(nullptr);
            return nullptr;
        }
        // The summary is a local of this call, so a builder must copy what it needs from the
        // reference, not keep it.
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
        return new TFrmTrocaDiaCobranca(dono, r.dia, r.nome, m);
    });
    RegistraTelaMembro(QStringLiteral("TFrmReagendamentoPeriodo"), [](QWidget *dono, qint64 m, const ResumoMembro &r) {
        return new TFrmReagendamentoPeriodo(dono, r.dia, r.nome, m);
    });
    RegistraTela(QStringLiteral("TFrmTrocaValorMensalidade"), [](QWidget *dono, const QVariant &arg) -> QDialog * {
        const qint64 membro = valorDoArgumento(arg, "pes_codigo").toLongLong();
        const qint64 serie = valorDoArgumento(arg, "rpg_codigo").toLongLong();
        const int parcela = valorDoArgumento(arg, "rpg_parcela").toInt();
        // The series and the instalment together pick the title. A map with pes_codigo 12,
        // rpg_codigo 345 and rpg_parcela 2 looks up instalment 2 of series 345; the 12 is only
        // passed on to the dialog.
        const auto valor = ValorTitulo(Dm(), serie, parcela);
        if (!valor) {
            Mensagem(QStringLiteral("Parcela não encontrada."), MsgInformacao);
            return nullptr;
        }
        return new TFrmTrocaValorMensalidade(dono, *valor, membro, parcela, serie);
    });
}

}  // namespace velkor
