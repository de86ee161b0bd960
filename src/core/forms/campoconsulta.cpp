#include "core/forms/campoconsulta.h"

#include "core/components/comportamento.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/listagem.h"
#include "core/forms/consultaf2.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

namespace velkor {

TCampoConsulta::TCampoConsulta(QWidget *pai, const QString &nome, const QString &busca, int tipoF2)
    : QWidget(pai), m_busca(busca), m_tipoF2(tipoF2)
{
    edCodigo = new TZNEdit(this);
    edCodigo->setObjectName(nome);
    edCodigo->SomenteNumero = true;
    edCodigo->BloqueiaVirgula = true;
    edCodigo->setMaxLength(9);
    edCodigo->setMaximumWidth(90);
    DefineTag(edCodigo, 1);
    btConsulta = new QToolButton(this);
    btConsulta->setText(QStringLiteral("..."));
    btConsulta->setFocusPolicy(Qt::NoFocus);
    edCodigo->btConsulta = btConsulta;
    edDescricao = new QLineEdit(this);
    edDescricao->setObjectName(nome + QStringLiteral("Desc"));
    SomenteLeitura(edDescricao);
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(edCodigo);
    linha->addWidget(btConsulta);
    linha->addWidget(edDescricao, 1);
    setFocusProxy(edCodigo);
    connect(btConsulta, &QToolButton::clicked, this, [this] {
        if (podeConsultar && !podeConsultar()) return;
        // The code the list puts in is the user's choice, looked up as he leaves it.
        m_consultando = true;
        ConsultaF2(m_tipoF2, edCodigo, m_busca);
        m_consultando = false;
    });
    // A code the program puts in (the record shown, a default) is as loaded:
    // only what the user types or picks (the list puts it into the field he
    // is in) is his to have looked up.
    connect(edCodigo, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (!edCodigo->isModified() && !edCodigo->hasFocus() && !m_consultando) m_conferido = texto.trimmed();
    });
    // Emptied by the screen (a code being typed has no description yet, a
    // member the status check refused): the lookup fills it again.
    connect(edDescricao, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (!m_mostrando && texto.isEmpty()) m_preenchido = false;
    });
    connect(edCodigo, &TZNEdit::saiu, this, &TCampoConsulta::saiu);
}

void TCampoConsulta::aoDigitar(std::function<void()> limpa)
{
    connect(edCodigo, &QLineEdit::textEdited, this, [this, limpa = std::move(limpa)] {
        limpa();
        m_preenchido = false;
    });
}

qint64 TCampoConsulta::codigo() const { return edCodigo->text().trimmed().toLongLong(); }

void TCampoConsulta::defineCodigo(qint64 codigo)
{
    edCodigo->setText(codigo > 0 ? QString::number(codigo) : QString());
    mostra(false);
}

void TCampoConsulta::limpa()
{
    edCodigo->clear();
    edDescricao->clear();
    m_avisado.clear();
    m_conferido.clear();  // emptied by the program: any code typed next is a change
}

void TCampoConsulta::defineSomenteLeitura(bool somenteLeitura)
{
    // Disabled as well: the focus skips it, so leaving it never looks the code up again.
    edCodigo->setReadOnly(somenteLeitura);
    edCodigo->setEnabled(!somenteLeitura);
    btConsulta->setEnabled(!somenteLeitura);
}

QString TCampoConsulta::confere() const
{
    if (edCodigo->text().trimmed().isEmpty()) return {};
    const ResultadoBusca r = BuscaDescricao(m_busca, edCodigo->text());
    return r.achou ? QString() : r.mensagem;
}

void TCampoConsulta::busca() { mostra(true); }

void TCampoConsulta::mostra(bool avisa)
{
    const QString texto = edCodigo->text().trimmed();
    m_conferido = texto;
    const ResultadoBusca r = BuscaDescricao(m_busca, texto);
    m_mostrando = true;
    edDescricao->setText(r.achou ? r.texto : QString());
    m_mostrando = false;
    m_preenchido = true;
    if (r.achou || texto.isEmpty()) m_avisado.clear();
    if (avisa) emit conferido(r.achou);
    if (!avisa || r.achou || r.mensagem.isEmpty() || texto == m_avisado) return;
    m_avisado = texto;
    // Said before the focus comes back, so that a click on Gravar that left
    // the code does not say it again as the save checks the codes.
    DizRecusa(edCodigo, r.mensagem);
    edCodigo->setFocus(Qt::OtherFocusReason);
}

void TCampoConsulta::saiu()
{
    // A code the user cannot change is not his to confirm, one left for the
    // cancel is not looked up, and one he left as it was (what its lookup
    // filled still shown) changes nothing: only a changed code is looked up
    // (and what hangs on it reloaded).
    if (edCodigo->isReadOnly() || SaidaSemConferencia(edCodigo)) return;
    const QString texto = edCodigo->text().trimmed();
    if (texto != m_conferido || (!m_preenchido && !texto.isEmpty())) mostra(true);
}

namespace {
// Hidden by the screen itself; a page behind another tab is not.
bool escondido(const QWidget *w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget())) return true;
    return false;
}
}  // namespace

bool ConfereCodigos(QWidget *form, const std::function<bool(const QWidget *)> &alterado)
{
    for (TCampoConsulta *c : form->findChildren<TCampoConsulta *>()) {
        if (!c->edCodigo->isEnabled() || escondido(c) || EntradaDeLinha(c) || (alterado && !alterado(c))) continue;
        const QString recusa = c->confere();
        if (recusa.isEmpty()) continue;
        DizRecusa(c->edCodigo, recusa);
        MostraControle(c->edCodigo);
        return false;
    }
    return true;
}

}  // namespace velkor
