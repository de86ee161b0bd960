/*
 * Runs the agenda's commands on the booking selected in the grid last used. Each booking command
 * follows the same path: take the row, let a rule of the clinic check it, ask the user where the
 * rule wants it, write, then show the outcome. The rules answer with a Desfecho, which carries
 * both the text and the kind of answer, so the decisions stay in the rules and only the dialogue
 * is here. The day is rebuilt only after an outcome that may have changed it; otherwise the focus
 * usually goes back to the grid.
 */
#include "clinic/telas/acoesagendamedica.h"

#include "clinic/acoesagenda.h"
#include "clinic/recebimentoconsulta.h"
#include "clinic/telas/frmagendamedica.h"
#include "clinic/telas/frmrecconsulta.h"
#include "clinic/telas/modeloagenda.h"
#include "core/base/mensagem.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/forms/apresenta.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "finance/telas/janelascaixa.h"

#include <QPushButton>
#include <QTableView>
#include <QTime>

#include <optional>

namespace velkor {

namespace {

const QString TituloSistema = QStringLiteral("ZN4-Sistemas");
const QString TituloConfirmacao = QStringLiteral("Confirmação");

// The button stays disabled while its action runs.
class BotaoOcupado {
public:
    explicit BotaoOcupado(QPushButton *b) : m_botao(b) { m_botao->setEnabled(false); }
    // Runs on every way out of the action, so an early return cannot leave the button disabled.
    ~BotaoOcupado() { m_botao->setEnabled(true); }
    BotaoOcupado(const BotaoOcupado &) = delete;
    BotaoOcupado &operator=(const BotaoOcupado &) = delete;

private:
    QPushButton *m_botao;
};

TFrmAgendaMedica *agenda(QWidget *janela) { return qobject_cast<TFrmAgendaMedica *>(janela); }

// The current row of the grid last clicked; none (and the message) when no grid was.
std::optional<LinhaAgenda> linhaAtual(TFrmAgendaMedica *a)
{
    if (!a->sUltGrid) {
        Mensagem(SelecionePaciente, MsgInformacao);
        return std::nullopt;
    }
    // The cast relies on both agenda grids being given a ModeloAgenda when the screen is built.
    const auto *m = static_cast<const ModeloAgenda *>(a->sUltGrid->model());
    return m->linha(a->sUltGrid->currentIndex().row());
}

void focaGrade(TFrmAgendaMedica *a)
{
    if (a->sUltGrid) a->sUltGrid->setFocus();
}

using Conferencia = Desfecho (*)(const LinhaAgenda &, AcaoAgenda &);

// Checks the row, asks, writes and rebuilds the day when the booking's state is known anew.
void mudaAgendamento(QWidget *janela, Conferencia confere, const QString &titulo)
{
    TFrmAgendaMedica *a = agenda(janela);
    if (!a) return;
    const std::optional<LinhaAgenda> l = linhaAtual(a);
    if (!l) return;
    // The rule receives acao by reference to say which write to perform; it is used only after the
    // rule has asked for confirmation and the user has agreed.
    AcaoAgenda acao{};
    const Desfecho d = confere(*l, acao);
    // An outcome that asks nothing ends here with its own message, and nothing is written.
    if (!d.pedeConfirmacao()) {
        Apresenta(d, a);
        focaGrade(a);
        return;
    }
    if (!Pergunta(d.texto, titulo)) {
        focaGrade(a);
        return;
    }
    const Desfecho r = ExecutaAcaoAgenda(Dm(), acao, (*l)[CaCodigo].toLongLong(), QTime::currentTime());
    Apresenta(r, a);
    // False keeps the week settings already read, since the doctor has not changed.
    if (RecompoeAgenda(r)) a->MontaAgendaDia(false);
}

// The user's cash desk of today must be open; false after telling why not.
bool caixaAberto()
{
    // An empty text means the desk may be used; otherwise the text is the reason shown to the
    // user.
    const QString motivo = MensagemPortaoCaixa(VerificaSituacaoCaixa(), QDate::currentDate());
    if (motivo.isEmpty()) return true;
    Mensagem(motivo, MsgInformacao);
    return false;
}

void enviaSms(QWidget *janela)
{
    TFrmAgendaMedica *a = agenda(janela);
    if (!a) return;
    const std::optional<LinhaAgenda> l = linhaAtual(a);
    if (!l) return;
    const Desfecho d = ConfereSms(*l);
    if (d.recusou()) {
        Apresenta(d, a);
        focaGrade(a);
        return;
    }
    // Only an outcome that asks for it brings up the question; one that neither refuses nor asks
    // goes straight to sending.
    if (d.pedeConfirmacao() && !Pergunta(d.texto, TituloConfirmacao)) return;
    const QString texto = TextoSmsConsulta(a->cbMedico->currentText(), a->dia(), (*l)[CaHora]);
    const Desfecho r =
        ComAguarde(21, [&] { return EnviaSmsConsulta(Dm(), (*l)[CaCodigo].toLongLong(), (*l)[CaTelefone], texto); });
    if (r.ok()) {
        // The row shows the mark at once; the day is not built again for it.
        auto *m = static_cast<ModeloAgenda *>(a->sUltGrid->model());
        const int linha = a->sUltGrid->currentIndex().row();
        // The list is copied, marked and handed back whole to the model. The row is then made
        // current again so that the next command still finds the same booking.
        QList<LinhaAgenda> linhas = m->linhas();
        if (linha >= 0 && linha < linhas.size()) {
            linhas[linha][CaSms] = QStringLiteral("1");
            m->defineLinhas(linhas);
            a->sUltGrid->setCurrentIndex(m->index(linha, 0));
        }
    }
    Apresenta(r, a);
}

void recebe(QWidget *janela)
{
    TFrmAgendaMedica *a = agenda(janela);
    if (!a) return;
    // Held until the function returns, so the button stays disabled while the charging dialog is
    // open.
    const BotaoOcupado ocupado(a->btReceber);
    const std::optional<LinhaAgenda> l = linhaAtual(a);
    if (!l) return;
    const Desfecho d = ConfereRecebimento(*l);
    if (!d.ok()) {
        Apresenta(d, a);
        focaGrade(a);
        return;
    }
    // Tested after the booking, so a row that cannot be charged is reported before the state of
    // the cash desk is looked at.
    if (!caixaAberto()) return;
    TFrmRecConsulta dialogo(a, (*l)[CaCodigo].toLongLong());
    dialogo.exec();
    // The dialog can change the agenda without being confirmed, so either flag rebuilds the day.
    if (dialogo.bConfirmou || dialogo.bAgendaMudou)
        a->MontaAgendaDia(false);
    else
        focaGrade(a);
}

// A charge made by mistake is undone here, its unpaid title cancelled; a
// title already received is reversed at the cash desk.
void estornaRecebimento(QWidget *janela)
{
    TFrmAgendaMedica *a = agenda(janela);
    if (!a) return;
    const std::optional<LinhaAgenda> l = linhaAtual(a);
    if (!l) return;
    const Desfecho d = ConfereEstornoRecebimento(Dm(), *l);
    if (!d.pedeConfirmacao()) {
        Apresenta(d, a);
        focaGrade(a);
        return;
    }
    QString autorizadoPor;
    // The authorisation comes first, and a refused one skips the question because of the short
    // circuit. Refusing either leaves the charge as it was.
    if (!AutorizaEstorno(a, autorizadoPor) || !Pergunta(d.texto, TituloConfirmacao)) {
        focaGrade(a);
        return;
    }
    const Desfecho r = EstornaRecebimento(Dm(), (*l)[CaCodigo].toLongLong(), autorizadoPor);
    Apresenta(r, a);
    if (RecompoeAgenda(r)) a->MontaAgendaDia(false);
}

}  // namespace

// Must run before the agenda screen is built, because the screen enables its buttons and menu
// entries then, according to the names already registered.
void RegistraAcoesAgendaMedica()
{
    RegistraAcao(AcoesAgendaMedica::Desmarcar, [](QWidget *janela, const QVariant &) {
        TFrmAgendaMedica *a = agenda(janela);
        if (!a) return;
        const BotaoOcupado ocupado(a->btDesmarcar);
        mudaAgendamento(a, ConfereDesmarcar, TituloSistema);
    });
    RegistraAcao(AcoesAgendaMedica::Chegada, [](QWidget *janela, const QVariant &) {
        TFrmAgendaMedica *a = agenda(janela);
        if (!a) return;
        const BotaoOcupado ocupado(a->btChegada);
        mudaAgendamento(a, ConfereChegada, TituloSistema);
    });
    // This command and the next are started from the agenda's menu, so there is no button to hold
    // disabled.
    RegistraAcao(AcoesAgendaMedica::Finalizar,
                 [](QWidget *janela, const QVariant &) { mudaAgendamento(janela, ConfereFinalizar, TituloConfirmacao); });
    RegistraAcao(AcoesAgendaMedica::EmitiuNfse,
                 [](QWidget *janela, const QVariant &) { mudaAgendamento(janela, ConfereNfse, TituloConfirmacao); });
    RegistraAcao(AcoesAgendaMedica::Sms, [](QWidget *janela, const QVariant &) { enviaSms(janela); });
    RegistraAcao(AcoesAgendaMedica::Receber, [](QWidget *janela, const QVariant &) { recebe(janela); });
    RegistraAcao(AcoesAgendaMedica::EstornaRecebimento,
                 [](QWidget *janela, const QVariant &) { estornaRecebimento(janela); });
    // The cash movement window opens only when caixaAberto accepts; otherwise the user has already
    // been told why.
    RegistraAcao(AcoesAgendaMedica::Caixa, [](QWidget *janela, const QVariant &) {
        if (caixaAberto()) ExecutaAcao(QStringLiteral("TFrmMovCaixa"), janela);
    });
}

}  // namespace velkor
