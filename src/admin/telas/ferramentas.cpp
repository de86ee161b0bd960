/*
 * Opens the maintenance dialogs and makes them reachable by name. The Abre functions build a
 * dialog on the stack and block in exec() until it closes, while the registered factories allocate
 * one with new and hand the pointer to the code that asked for the screen. The history copy has no
 * dialog of its own, so it is registered as an action and not as a screen.
 */
#include "admin/telas/ferramentas.h"

#include "admin/telas/frmatempcadassoc.h"
#include "admin/telas/frmcorrecaoparcelas.h"
#include "admin/telas/frmmanutencaoempresa.h"
#include "admin/telas/frmtransfassociadoempresa.h"
#include "admin/telas/frmverificabanco.h"
#include "admin/manutencao.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "core/database/dm.h"
#include "core/base/mensagem.h"

namespace velkor {

void CopiarHistorico(QWidget *)
{
    if (!Pergunta(QStringLiteral("Deseja configurar as observações ?"))) return;
    // The question comes first, so a refusal leaves the database untouched. The result is returned
    // through the wait window and shown only after the copy has ended.
    const ResultadoManutencao r = ComAguarde(64, [] { return CopiaHistorico(Dm()); });
    Mensagem(r.mensagem, MsgInformacao);
}

void AbreCorrecaoParcelas(QWidget *owner)
{
    TFrmCorrecaoParcelas dlg(owner);
    dlg.exec();
}

void AbreManutencaoEmpresa(QWidget *owner)
{
    TFrmManutencaoEmpresa dlg(owner);
    dlg.exec();
}

void AbreAtEmpCadAssoc(QWidget *owner)
{
    TFrmAtEmpCadAssoc dlg(owner);
    dlg.exec();
}

void AbreTransfAssociadoEmpresa(QWidget *owner)
{
    TFrmTransfAssociadoEmpresa dlg(owner);
    dlg.exec();
}

void AbreVerificaBanco(QWidget *owner)
{
    TFrmVerificaBanco dlg(owner);
    dlg.exec();
}

void RegistraFerramentas()
{
    // These registrations ignore the menu's argument; only the owner reaches the tools.
    RegistraAcao(QStringLiteral("CopiarHistorico1Click"), [](QWidget *dono, const QVariant &) { CopiarHistorico(dono); });
    RegistraTela(QStringLiteral("TFrmCorrecaoParcelas"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmCorrecaoParcelas(dono); });
    RegistraTela(QStringLiteral("TFrmManutencaoEmpresa"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmManutencaoEmpresa(dono); });
    RegistraTela(QStringLiteral("TFrmAtEmpCadAssoc"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmAtEmpCadAssoc(dono); });
    RegistraTela(QStringLiteral("TFrmTransfAssociadoEmpresa"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmTransfAssociadoEmpresa(dono); });
    RegistraTela(QStringLiteral("TFrmVerificaBanco"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmVerificaBanco(dono); });
}

}  // namespace velkor
