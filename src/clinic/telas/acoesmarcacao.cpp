/*
 * Opens the booking form from the agenda, for a grid row or for a new fit-in, and opens the
 * patient search. Both booking paths fill a PedidoFormAgendamento, from which the form is created,
 * shown and then asked whether the day must be rebuilt. The way the form is shown sits in one
 * replaceable function, so every booking opened here passes through it.
 */
#include "clinic/telas/acoesmarcacao.h"

#include "admin/permissao.h"
#include "clinic/aberturaagendamento.h"
#include "clinic/telas/frmagendamedica.h"
#include "clinic/telas/frmagpesqpaciente.h"
#include "clinic/telas/frmcadagmedica.h"
#include "clinic/telas/modeloagenda.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/znstg.h"
#include "core/shell/acoesmenu.h"

#include <QTableView>

namespace velkor {

namespace {
// The function-local static is created on first use, so it can be replaced or called at any moment
// without depending on initialisation order.
ExibeFormAgendamento &exibicaoForm()
{
    static ExibeFormAgendamento e = [](TFrmCadAgMedica &f) { f.exec(); };
    return e;
}

PrecoAgendamento formaConfigurada()
{
    // Any setting other than Convenio counts as Matriz, so an unknown value still gives a usable
    // form.
    return sessao().InfoCfg.Cfg_TpAgendamento == static_cast<int>(PrecoAgendamento::Convenio)
               ? PrecoAgendamento::Convenio
               : PrecoAgendamento::Matriz;
}

void abre(TFrmAgendaMedica &agenda, const PedidoFormAgendamento &p)
{
    const auto form = CriaFormAgendamento(&agenda, p);
    exibicaoForm()(*form);
    // The flags are read after the display function returns, while form still owns the dialog; the
    // dialog is destroyed when abre ends.
    if (form->bConfirmou || form->bRecarregaAgenda) agenda.MontaAgendaDia(false);
}

int operacao(ModoCadastro m)
{
    // Everything but inclusion and alteration becomes 3, view only. Nenhum would fall there too,
    // so the caller has to leave before reaching this.
    return m == ModoCadastro::Inclusao ? 1 : m == ModoCadastro::Alteracao ? 2 : 3;
}
}  // namespace

std::unique_ptr<TFrmCadAgMedica> CriaFormAgendamento(QWidget *owner, const PedidoFormAgendamento &p)
{
    const QString dia = p.dia.toString(QStringLiteral("dd/MM/yyyy"));
    // The two pricings have separate forms with the same arguments; the second is returned through
    // the first one's type.
    if (p.forma == PrecoAgendamento::Convenio)
        return std::make_unique<TFrmCadAgMedica>(owner, p.hora, dia, p.encaixe, p.codigo, p.especialidade, p.medico,
                                                 p.operacao);
    return std::make_unique<TFrmCadAgMedica2>(owner, p.hora, dia, p.encaixe, p.codigo, p.especialidade, p.medico,
                                              p.operacao);
}

void DefineExibicaoFormAgendamento(ExibeFormAgendamento exibe)
{
    // An empty function restores the normal modal display.
    exibicaoForm() = exibe ? std::move(exibe) : [](TFrmCadAgMedica &f) { f.exec(); };
}

void AbreAgendamentoDaGrade(TFrmAgendaMedica &agenda)
{
    QTableView *grade = agenda.sUltGrid;
    if (!grade) return;
    const auto *modelo = static_cast<const ModeloAgenda *>(grade->model());
    const LinhaAgenda linha = modelo->linha(grade->currentIndex().row());
    // A grid other than StAgenda is taken as the fit-in grid, which has its own rule and does not
    // look at the day or the permission.
    const bool encaixe = grade != static_cast<QTableView *>(agenda.StAgenda);
    const AberturaAgendamento a =
        encaixe ? AbreAgendamentoEncaixe(linha)
                : AbreAgendamentoHorario(linha, agenda.dia(), QDate::currentDate(),
                                         Permissao(2, TFrmAgendaMedica::TagAgenda) == 1);
    // The message does not decide whether the form opens: it can be shown and the form still
    // follow. Only the mode Nenhum stops here.
    if (!a.mensagem.isEmpty()) Mensagem(a.mensagem, MsgInformacao);
    if (a.modo == ModoCadastro::Nenhum) return;
    PedidoFormAgendamento p;
    p.forma = formaConfigurada();
    p.hora = a.hora;
    p.dia = agenda.dia();
    p.encaixe = a.encaixe ? 1 : 0;
    p.codigo = a.codigo;
    p.especialidade = agenda.especialidade();
    p.medico = agenda.medico();
    p.operacao = operacao(a.modo);
    abre(agenda, p);
}

void NovoEncaixe(TFrmAgendaMedica &agenda)
{
    PedidoFormAgendamento p;
    // Priced as every booking of the installation: an office priced by the
    // agreements has no matrix to price a fit-in from.
    p.forma = formaConfigurada();
    // A fit-in has no slot in the agenda, so it takes the current time. The booking code keeps its
    // default of 0, as there is no booking yet.
    p.hora = horaAtual();
    p.dia = agenda.dia();
    p.encaixe = 1;
    p.especialidade = agenda.especialidade();
    p.medico = agenda.medico();
    p.operacao = 1;
    abre(agenda, p);
}

void RegistraAcoesMarcacao()
{
    // Wraps a function that takes the agenda into the signature the action registry expects;
    // called from another kind of window it does nothing.
    const auto naAgenda = [](void (*acao)(TFrmAgendaMedica &)) {
        return [acao](QWidget *janela, const QVariant &) {
            if (auto *agenda = qobject_cast<TFrmAgendaMedica *>(janela)) acao(*agenda);
        };
    };
    RegistraAcao(AcoesAgendaMedica::AbreAgendamento, naAgenda(AbreAgendamentoDaGrade));
    RegistraAcao(AcoesAgendaMedica::Encaixe, naAgenda(NovoEncaixe));
    RegistraAcao(AcoesAgendaMedica::Paciente, naAgenda([](TFrmAgendaMedica &agenda) {
                     TFrmAgPesqPaciente pesquisa(&agenda);
                     ExibePesquisaPaciente(pesquisa);
                     if (pesquisa.bDesmarcou) agenda.MontaAgendaDia(false);
                 }));
}

}  // namespace velkor
