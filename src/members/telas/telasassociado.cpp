/*
 * Registers member screens under the names by which the rest of the program opens them. Each
 * registration stores a factory that builds its dialog only on request, with the requesting widget
 * as parent. Screens that need no member ignore the argument, while the two side dialogs go
 * through RegistraDialogoMembro, which works out the member's code and name first.
 */
#include "members/telas/telasassociado.h"

#include "core/database/dm.h"
#include "core/forms/consultaf2.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/inicio.h"
#include "members/telas/consultasassociado.h"
#include "members/telas/frmarqassoccancelado.h"
#include "members/telas/frmassociado.h"
#include "members/telas/frmativaassociadobloqueado.h"
#include "members/telas/frmatualizacaocadastro.h"
#include "members/telas/frmdownloadcontrato.h"
#include "members/telas/frmpessoaanexo.h"
#include "members/telas/frmtethercelular.h"
#include "members/parcelas.h"
#include "members/telas/frmcadscpc.h"
#include "members/telas/frmcobranca.h"
#include "members/telas/frmtarefa.h"
#include "members/telas/frmsolicitacaodesbassoc.h"

namespace velkor {

namespace {
// A side dialog of one member: the list hands over his code (and name).
void RegistraDialogoMembro(const QString &nome, std::function<QDialog *(QWidget *, qint64, const QString &)> cria)
{
    RegistraTela(nome, [cria](QWidget *dono, const QVariant &arg) -> QDialog * {
        const QVariantMap m = arg.toMap();
        // The argument is either a map or the bare code: 123 converts to an empty map, so the
        // number itself is used, while a map is read by "pes_codigo". An empty map falls to the
        // first case and gives 0.
        const qint64 membro = m.isEmpty() ? arg.toLongLong() : m.value(QStringLiteral("pes_codigo")).toLongLong();
        QString nomeMembro = m.value(QStringLiteral("pes_nome")).toString();
        // The database is read only when the caller sent no name, so a name in the map is used as
        // it came, without checking that the member exists.
        if (nomeMembro.isEmpty()) {
            const auto r = CarregaResumoMembro(Dm(), membro);
            if (!r) {
                AvisaAssociadoNaoEncontrado(nullptr);
                // With no such member the user is told and the factory returns null in place of a
                // dialog.
                return nullptr;
            }
            nomeMembro = r->nome;
        }
        return cria(dono, membro, nomeMembro);
    });
}
}  // namespace

void RegistraTelasAssociado()
{
    RegistraTela(QStringLiteral("TFrmAssociado"), [](QWidget *dono, const QVariant &) -> QDialog * {
        auto *f = new TFrmAssociado(dono);
        // The list opened by name goes through PreparaFormulario before it is returned; the F2
        // lookup below builds the same class without that step.
        PreparaFormulario(f, 0, 0, 0);
        return f;
    });
    // Adapts a factory that takes only the parent to the registered signature: it drops the
    // argument and converts each screen's own pointer type to QDialog *.
    const auto tela = [](auto criar) {
        return [criar](QWidget *dono, const QVariant &) -> QDialog * { return criar(dono); };
    };
    RegistraTela(QStringLiteral("TFrmSolicitacaodesbAssoc"), tela([](QWidget *d) { return new TFrmSolicitacaodesbAssoc(d); }));
    RegistraTela(QStringLiteral("TFrmAtivaAssociadoBloqueado"),
                 tela([](QWidget *d) { return new TFrmAtivaAssociadoBloqueado(d); }));
    RegistraTela(QStringLiteral("TFrmArqAssocCancelado"), tela([](QWidget *d) { return new TFrmArqAssocCancelado(d); }));
    RegistraTela(QStringLiteral("TFrmCadSCPC"), tela([](QWidget *d) { return new TFrmCadSCPC(d); }));
    RegistraDialogoMembro(QStringLiteral("TFrmPessoaAnexo"), [](QWidget *d, qint64 m, const QString &nome) {
        // The constructor takes the name before the code, the reverse of the order in which the
        // factory receives them.
        return new TFrmPessoaAnexo(d, nome, m);
    });
    RegistraDialogoMembro(QStringLiteral("TFrmAtualizacaoCadastro"), [](QWidget *d, qint64 m, const QString &nome) {
        return new TFrmAtualizacaoCadastro(d, nome, m);
    });
    RegistraTela(QStringLiteral("TFrmDownloadContrato"), tela([](QWidget *d) { return new TFrmDownloadContrato(d); }));
    RegistraTela(QStringLiteral("TFrmTetherCelular"), tela([](QWidget *d) { return new TFrmTetherCelular(d); }));
    RegistraConsultaF2(8, [](QWidget *owner) -> QDialog * { return new TFrmAssociado(owner); });
    RegistraTelasCobranca();
    RegistraTelaTarefa();
}

}  // namespace velkor
