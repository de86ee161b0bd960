/*
 * Ties the names and lookup numbers by which partner screens are requested to the code that
 * creates them. Registries are handed over as a description with optional form factories, dialogs
 * as a function that returns a new window, and direct operations as an action. No screen is built
 * during registration: each lambda receives its owner, and where needed an argument, when it is
 * called.
 */
#include "partners/telas/telasparceiros.h"

#include "core/database/dm.h"
#include "core/forms/abreformulario.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultaf2.h"
#include "core/forms/frmregistros.h"
#include "core/shell/acoesmenu.h"
#include "partners/appcliente.h"
#include "partners/convenios.h"
#include "partners/guiamedico.h"
#include "partners/impressaoconvenio.h"
#include "partners/telas/frmappatualizacao.h"
#include "partners/telas/frmappcadastros.h"
#include "partners/lotesnfs.h"
#include "partners/telas/frmcadconvenio.h"
#include "partners/telas/frmexportacobcaixa.h"
#include "partners/telas/frmexportamedicossite.h"
#include "partners/telas/frmexportasoftpharma.h"
#include "partners/telas/frmexportarzn4nfs.h"
#include "partners/telas/frmlotenfs.h"
#include "partners/telas/frmmonitorexportacao.h"
#include "partners/telas/frmclinica.h"
#include "partners/telas/frmconreqconsulta.h"
#include "partners/telas/frmfechamentoconvenio.h"
#include "partners/telas/frmlistamedica.h"
#include "partners/telas/frmmedico.h"

namespace velkor {

// The string keys are the contract with whoever opens a screen, so renaming a class here must not
// change its key unless the callers change too.
void RegistraTelasParceiros()
{
    RegistraCadastro(DescricaoEspecialidade());
    // The second argument makes the editing form and the last one the list form. Registries that
    // leave one out, such as the specialities above, rely on the defaults of RegistraCadastro.
    RegistraCadastro(DescricaoClinica(), Fabrica<TFrmCadClinica>(), {},
                     [](QWidget *owner) -> TFrmListaRegistro * { return new TFrmClinica(owner); });
    RegistraAcao(QStringLiteral("TFrmMedico"),
                 [](QWidget *dono, const QVariant &) { AbreFormulario<TFrmMedico>(dono, 0, 0, 0); });
    RegistraTela(QStringLiteral("TFrmListaMedica"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmListaMedica(dono); });
    // The doctors' list is registered a second time, now as a lookup: ConsultaMedico is the number
    // that the requisition dialog gives its doctor field.
    RegistraConsultaF2(ConsultaMedico, [](QWidget *o) -> QDialog * { return new TFrmMedico(o); });
    RegistraTela(QStringLiteral("TFrmConReqConsulta"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmConReqConsulta(dono); });
    RegistraCadastro(DescricaoConvenio(), Fabrica<TFrmCadConvenio>());
    RegistraTela(QStringLiteral("TFrmFechamentoConvenio"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmFechamentoConvenio(dono); });
    // The closing screen's "Imprimir": {model, closing}.
    RegistraAcao(QStringLiteral("TFrmImpConvenio"), [](QWidget *dono, const QVariant &argumento) {
        // The argument is read by position, so {2, 57} prints model 2 of closing 57. A missing
        // element reads as 0 instead of failing, which makes the order and number of the values
        // the caller's responsibility.
        const QVariantList a = argumento.toList();
        Apresenta(VisualizaImpressaoConvenio(Dm(), a.value(0).toInt(), a.value(1).toLongLong(), dono), dono);
    });
    // The client app: its registries and its two posting dialogs.
    RegistraCadastro(DescricaoAppTipoUnidade());
    RegistraCadastro(DescricaoAppUnidade(), Fabrica<TFrmCadAppUnidade>(), {},
                     [](QWidget *owner) -> TFrmListaRegistro * { return new TFrmAppUnidade(owner); });
    RegistraCadastro(DescricaoEmpresaMail(), Fabrica<TFrmCadAppEmpresaMail>());
    RegistraTela(QStringLiteral("TFrmAppAtGuiaMedico"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmAppAtGuiaMedico(dono); });
    RegistraTela(QStringLiteral("TFrmAppAtTabMedicamento"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmAppAtTabMedicamento(dono); });
    RegistraTela(QStringLiteral("TFrmExportaCobCaixa"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmExportaCobCaixa(dono); });
    // 0 SoftPharma, 1 Concent Sistemas.
    RegistraTela(QStringLiteral("TFrmExportaSoftPharma"), [](QWidget *dono, const QVariant &modo) -> QDialog * {
        // One form serves both exports. Opened without an argument, the mode converts to 0, the
        // SoftPharma one.
        return new TFrmExportaSoftPharma(dono, modo.toInt());
    });
    // This key has a lower-case f, as its class does, unlike the other keys registered here.
    RegistraTela(QStringLiteral("TfrmExportarZn4Nfs"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TfrmExportarZn4Nfs(dono); });
    RegistraTela(QStringLiteral("TFrmMonitorExportacao"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmMonitorExportacao(dono); });
    // The editing slot is left empty on purpose of position: only the list form, the fourth
    // argument, is specific to the batches.
    RegistraCadastro(DescricaoLoteNfs(), {}, {},
                     [](QWidget *owner) -> TFrmListaRegistro * { return new TFrmLoteNfs(owner); });
    RegistraTela(QStringLiteral("TFrmExportaMedicosSite"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmExportaMedicosSite(dono); });
}

}  // namespace velkor
