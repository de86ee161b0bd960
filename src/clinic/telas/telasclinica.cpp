/*
 * Connects names and document kinds to the code that opens the clinic's dialogs.
 * RegistraTelasClinica hands the registries factories and lambdas; each lambda unpacks its
 * QVariant argument, or an AtendimentoAberto for documents, and builds the dialog from it. Screen
 * lambdas return a new dialog parented to the given window, while document lambdas run a local
 * dialog to its end and return whether something was stored. The argument keys read here must
 * match those the openers write.
 */
#include "clinic/telas/telasclinica.h"

#include "admin/telas/agendamedicacolaborador.h"
#include "clinic/agrupamentoamb.h"
#include "clinic/compromissos.h"
#include "clinic/frequenciamedicos.h"
#include "clinic/impressoprontuario.h"
#include "clinic/procedimentos.h"
#include "clinic/telas/acoesagendamedica.h"
#include "clinic/telas/acoesmarcacao.h"
#include "clinic/telas/documentosclinicos.h"
#include "clinic/telas/frmagendamedica.h"
#include "clinic/telas/frmagrupamentoamb.h"
#include "clinic/telas/frmatendimentoclinica.h"
#include "clinic/telas/frmcadalerta.h"
#include "clinic/telas/frmcfgagmedicaesp.h"
#include "clinic/telas/frmcompromisso.h"
#include "clinic/telas/frmfinalizacaoatendimentoag.h"
#include "clinic/telas/frmprontuario.h"
#include "clinic/telas/frmrecconsulta.h"
#include "clinic/telas/frmprocedimento.h"
#include "clinic/telas/frmpreconsulta.h"
#include "clinic/telas/frmencaminhamento.h"
#include "clinic/telas/frmimpatestado.h"
#include "clinic/telas/frmprescricaomed.h"
#include "clinic/telas/frmsolicitacaoexame.h"
#include "clinic/telas/modeloagenda.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/forms/abreformulario.h"
#include "core/forms/apresenta.h"
#include "core/forms/frmregistros.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"

#include <QTableView>

namespace velkor {

namespace {
// "Criar frequencia de cid para médicos": every doctor's frequent-mark columns.
void CriaFrequenciaCidMedicos(QWidget *janela)
{
    // Asked first because the action adds columns to the database; declining leaves it untouched.
    // The outcome is presented whether it succeeded or failed.
    if (!Pergunta(QStringLiteral("Deseja criar campo no banco de dados ?"), constantes::TituloAplicacao)) return;
    Apresenta(CriaFrequenciaMedicos(Dm()), janela);
}
}  // namespace

// Must run before a screen, action or document is asked for by its name or kind. The dialogs in
// the lambdas below are built when a lambda is called, not while registering.
void RegistraTelasClinica()
{
    RegistraCadastro(DescricaoProcedimento(), Fabrica<TFrmCadProcedimento>());
    RegistraCadastro(DescricaoAgrupamentoAmb(), Fabrica<TFrmCadAgrupamentoAmb>());
    RegistraAcao(QStringLiteral("Criarfrequenciadecidparamdicos1Click"),
                 [](QWidget *janela, const QVariant &) { CriaFrequenciaCidMedicos(janela); });
    // The name the staff record opens it by (AcaoConfiguraAgendaMedica).
    RegistraTela(QStringLiteral("TFrmCfgAgMedicaEsp"), [](QWidget *janela, const QVariant &argumento) -> QDialog * {
        // The single argument carries both the specialty and the staff member, and DoArgumento
        // unpacks it into the two codes the dialog needs.
        const auto e = EspecialidadeColaborador::DoArgumento(argumento);
        return new TFrmCfgAgMedicaEsp(janela, e.espCodigo, e.colCodigo);
    });
    RegistraCadastro(DescricaoCompromisso(), Fabrica<TFrmCadCompromisso>());
    RegistraTela(QStringLiteral("TFrmAgendaMedica"),
                 [](QWidget *janela, const QVariant &) -> QDialog * { return new TFrmAgendaMedica(janela); });
    RegistraTela(QStringLiteral("TFrmAtendimentoClinica"),
                 [](QWidget *janela, const QVariant &) -> QDialog * { return new TFrmAtendimentoClinica(janela); });
    // Opened by the queue for the selected booking.
    RegistraTela(TelaProntuario, [](QWidget *janela, const QVariant &argumento) -> QDialog * {
        // A key absent from the map gives an invalid QVariant, which turns into an empty text or 0
        // rather than an error, so a misspelt key goes unnoticed here. The booking and member
        // codes are read as 64 bits, the others as int.
        const QVariantMap m = argumento.toMap();
        return new TFrmProntuario(janela, m.value(QStringLiteral("paciente")).toString(),
                                  m.value(QStringLiteral("agendamento")).toLongLong(),
                                  m.value(QStringLiteral("especialidade")).toInt(), m.value(QStringLiteral("medico")).toInt(),
                                  m.value(QStringLiteral("dependente")).toInt(),
                                  m.value(QStringLiteral("associado")).toLongLong());
    });
    // Opened by the medical record on leaving it.
    RegistraTela(QStringLiteral("TFrmFinalizacaoAtendimentoAg"), [](QWidget *janela, const QVariant &argumento) -> QDialog * {
        // Much the same map as for the medical record, but with the record's own code under
        // "prontuario" and no specialty or doctor.
        const QVariantMap m = argumento.toMap();
        return new TFrmFinalizacaoAtendimentoAg(janela, m.value(QStringLiteral("paciente")).toString(),
                                                m.value(QStringLiteral("agendamento")).toLongLong(),
                                                m.value(QStringLiteral("prontuario")).toLongLong(),
                                                m.value(QStringLiteral("dependente")).toInt(),
                                                m.value(QStringLiteral("associado")).toLongLong());
    });
    // The finish dialog's "P - Prescrição": true when a prescription was saved.
    RegistraDocumentoClinico(DocumentoClinico::Prescricao, [](QWidget *pai, const AtendimentoAberto &a) {
        // The dialog lives on the stack, so its flag has to be read before the lambda returns. The
        // flag and not the result of exec() is returned, since how the dialog was closed does not
        // say whether a prescription was saved.
        TFrmPrescricaoMed prescricao(pai, a.prontuario, a.agendamento);
        prescricao.exec();
        return prescricao.bPrescricaoGravada;
    });
    // "E - Exames", "T - Atestados" (nothing stored) and "M - Encaminhar".
    RegistraDocumentoClinico(DocumentoClinico::Exame, [](QWidget *pai, const AtendimentoAberto &a) {
        TFrmSolicitacaoExame exames(pai, a.prontuario, a.agendamento);
        exames.exec();
        // Set by the last save attempt in btGravarClick; it stays false if the dialog is closed
        // without one.
        return exames.bExameGravado;
    });
    RegistraDocumentoClinico(DocumentoClinico::Atestado, [](QWidget *pai, const AtendimentoAberto &a) {
        // Takes only the patient's name from the open attendance, neither the record nor the
        // booking code.
        TFrmImpAtestado atestado(pai, a.paciente);
        atestado.exec();
        return false;
    });
    RegistraDocumentoClinico(DocumentoClinico::Encaminhamento, [](QWidget *pai, const AtendimentoAberto &a) {
        // Needs the booking as well as the patient; the result is again the dialog's own flag.
        TFrmEncaminhamento encaminhamento(pai, a.paciente, a.agendamento);
        encaminhamento.exec();
        return encaminhamento.bEncaminhamentoGravado;
    });
    RegistraAcoesMarcacao();
    RegistraAcoesAgendaMedica();
    // Opened by the agenda's "Receber" with the booking code.
    RegistraTela(QStringLiteral("TFrmRecConsulta"), [](QWidget *janela, const QVariant &agendamento) -> QDialog * {
        // An argument that is not a number converts to 0, and the dialog then looks up booking 0.
        return new TFrmRecConsulta(janela, agendamento.toLongLong());
    });
    RegistraAcao(AcoesAgendaMedica::PreConsulta, [](QWidget *janela, const QVariant &) {
        // The cast gives null when the action is called from a window other than the agenda. That
        // case, and an agenda with no grid in sUltGrid yet, ends without doing anything.
        auto *agenda = qobject_cast<TFrmAgendaMedica *>(janela);
        if (!agenda || !agenda->sUltGrid) return;
        // The static_cast is unchecked: it holds only while the agenda's grids use ModeloAgenda
        // directly. A proxy model placed between them would make this pointer invalid.
        const auto *m = static_cast<const ModeloAgenda *>(agenda->sUltGrid->model());
        // With no current cell row() is -1, and linha() then returns a default row instead of
        // reading outside the list. l is a copy, so it stays valid even if the agenda reloads its
        // rows while the call below runs.
        const LinhaAgenda l = m->linha(agenda->sUltGrid->currentIndex().row());
        AbrePreConsultaDaAgenda(agenda, l[CaCodigo], l[CaSituacao], l[CaCadastro]);
        // Gives the keyboard back to the grid once the call has returned.
        agenda->sUltGrid->setFocus();
    });
    // Both opened from the medical record's screens.
    RegistraTela(TelaCadAlerta, [](QWidget *janela, const QVariant &argumento) -> QDialog * {
        // Only the dependent and the member identify whose alert is opened.
        const QVariantMap m = argumento.toMap();
        return new TFrmCadAlerta(janela, m.value(QStringLiteral("dependente")).toInt(),
                                 m.value(QStringLiteral("associado")).toLongLong());
    });
    RegistraAcao(AcaoImprimeProntuario, [](QWidget *janela, const QVariant &argumento) {
        const QVariantMap m = argumento.toMap();
        // The heading is taken from the caller's map, while the record itself is looked up by its
        // code. The braces fill the fields by position: name, address, city.
        const CabecalhoProntuario c{m.value(QStringLiteral("paciente")).toString(),
                                    m.value(QStringLiteral("endereco")).toString(),
                                    m.value(QStringLiteral("cidade")).toString()};
        // Not used by name, but it lives until the lambda ends and so spans both the building of
        // the report and gera(). It has to be created before the first read.
        const auto momento = LeituraDeUmMomento::DoPrograma();
        const auto r = RelatorioProntuario(Dm(), m.value(QStringLiteral("prontuario")).toLongLong(), c);
        relatorio::DestinoImpressao destino;
        // Set before the document is issued, so the output opens for viewing.
        destino.visualizar = true;
        relatorio::EmiteDocumento(r->gera(), destino, janela);
    });
}

}  // namespace velkor
