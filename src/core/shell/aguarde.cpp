/*
 * Puts a small frameless notice on top of the other windows while long work keeps the event loop
 * from running. Callers pick the message by number; the number is looked up in a fixed table and
 * the text goes to the notice's label. One window, held in a file-level guarded pointer, serves
 * the callers of MostraAguarde: the first call creates it, later calls change its text, and
 * FechaAguarde destroys it. Since the caller goes straight back to its work, showing the notice
 * ends by forcing a paint, done in a narrower way while the database is in a transaction or a
 * one-moment reading.
 */
#include "core/shell/aguarde.h"

#include "core/database/dm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QStyle>

namespace velkor {

namespace {
// Guarded because the window can also go away by being closed (WA_DeleteOnClose). The pointer then
// reads null and the next MostraAguarde builds a new window instead of touching a freed one.
QPointer<TFrmWait> g_janela;

// The position in the list is the message number callers pass, so a new text goes at the end;
// inserting one in the middle would shift the numbers after it. The empty first entry makes the
// numbering start at 1.
const QStringList &textos()
{
    static const QStringList t = {
        QString(),
        QStringLiteral("Aguarde, consultando mensalidades . . ."),  // 1
        QStringLiteral("O Sistema está gerando  as parcelas automáticamente por favor aguarde . . ."),  // 2
        QStringLiteral("Aguarde, consultando o contas a pagar . . ."),  // 3
        QStringLiteral("Aguarde, gerando o gráfico . . ."),  // 4
        QStringLiteral("Aguarde, gerando o relatório . . ."),  // 5
        QStringLiteral("Aguarde, verificando registros vinculados . . ."),  // 6
        QStringLiteral("Aguarde, Carregando dados do log de registro . . ."),  // 7
        QStringLiteral("Aguarde, Carregando lista de pacientes . . ."),  // 8
        QStringLiteral("Aguarde, Carregando Diagnósticos . . ."),  // 9
        QStringLiteral("Aguarde, Carregando Requisições . . ."),  // 10
        QStringLiteral("Aguarde, Analisando código de barras . . ."),  // 11
        QStringLiteral("Aguarde, Imprimindo comprovante . . ."),  // 12
        QStringLiteral("Aguarde, Enviando para o monitor de impressão . . ."),  // 13
        QStringLiteral("Aguarde, confirmando informações do cadastro . . ."),  // 14
        QStringLiteral("Aguarde, carregando resultado da consulta . . ."),  // 15
        QStringLiteral("Aguarde, carregando mensalidades reagendadas . . ."),  // 16
        QStringLiteral("Aguarde, Transferindo quadrante . . ."),  // 17
        QStringLiteral("Aguarde, ativando contratos . . ."),  // 18
        QStringLiteral("Aguarde, incluindo registros . . ."),  // 19
        QStringLiteral("Aguarde, consultando lançamentos . . ."),  // 20
        QStringLiteral("Aguarde, enviando SMS . . ."),  // 21
        QStringLiteral("Aguarde, exportando cadastros . . ."),  // 22
        QStringLiteral("Aguarde, Carregando especialidade . . ."),  // 23
        QStringLiteral("Aguarde, Carregando agendamentos . . ."),  // 24
        QStringLiteral("Aguarde, Carregando eventos . . ."),  // 25
        QStringLiteral("Aguarde, Carregando dependentes . . ."),  // 26
        QStringLiteral("Aguarde, Carregando consultas médicas . . ."),  // 27
        QStringLiteral("Aguarde, Carregando remoçoões . . ."),  // 28
        QStringLiteral("Aguarde, Carregando equipamentos . . ."),  // 29
        QStringLiteral("Aguarde, Carregando dados . . ."),  // 30
        QStringLiteral("Aguarde, consultando cep . . ."),  // 31
        QStringLiteral("Aguarde, carregando movimentação do caixa . . ."),  // 32
        QStringLiteral("Aguarde, gerando boletos . . ."),  // 33
        QStringLiteral("Aguarde, conectando no servidor . . ."),  // 34
        QStringLiteral("Aguarde, Carregando associados . . ."),  // 35
        QStringLiteral("Aguarde, Carregando prontuário . . ."),  // 36
        QStringLiteral("Aguarde, Carregando associado . . ."),  // 37
        QStringLiteral("Aguarde, Carregando dependente . . ."),  // 38
        QStringLiteral("Aguarde, Carregando anexo . . ."),  // 39
        QStringLiteral("Aguarde, Excluindo anexo . . ."),  // 40
        QStringLiteral("Aguarde, Incluindo anexo . . ."),  // 41
        QStringLiteral("Aguarde, carregando caixas gerados pelo tablet . . ."),  // 42
        QStringLiteral("Aguarde, carregandp SCPC . . ."),  // 43
        QStringLiteral("Aguarde, Exportando lista médica . . ."),  // 44
        QStringLiteral("Aguarde, Carregando lista . . ."),  // 45
        QStringLiteral("Aguarde, incluindo contas a pagar . . ."),  // 46
        QStringLiteral("Aguarde, carregando movimentação do conta corrente . . ."),  // 47
        QStringLiteral("Aguarde, efetuando processamento dos cheques selecionados . . ."),  // 48
        QStringLiteral("Aguarde, efetuando baixa dos títulos selecionados . . ."),  // 49
        QStringLiteral("Aguarde, efetuando fechamento de caixa . . ."),  // 50
        QStringLiteral("Aguarde, efetuando processamento da renegociação. . ."),  // 51
        QStringLiteral("Aguarde, buscando todas a parcelas baixadas para esse colaborador. . ."),  // 52
        QStringLiteral("Aguarde, Importando arquivo de extrato. . ."),  // 53
        QStringLiteral("Aguarde, Incluindo associado. . ."),  // 54
        QStringLiteral("Aguarde, gerando remessa . . ."),  // 55
        QStringLiteral("Aguarde, importando arquivo de retorno . . ."),  // 56
        QStringLiteral("Aguarde, ativando colaborador . . ."),  // 57
        QStringLiteral("Aguarde, Efetuando a pesquisa . . ."),  // 58
        QStringLiteral("Aguarde, finalizando cadastro . . ."),  // 59
        QStringLiteral("Aguarde, carregando cheques . . ."),  // 60
        QStringLiteral("Aguarde, carregando títulos . . ."),  // 61
        QStringLiteral("Aguarde, listando as baixas para o título . . ."),  // 62
        QStringLiteral("Aguarde, Carregando resumo financeiro . . ."),  // 63
        QStringLiteral("Aguarde, Atualizando historico e observação . . ."),  // 64
        QStringLiteral("Aguarde, Processando dashboard, esse processo pode levar alguns minutos . . ."),  // 65
        QStringLiteral("Aguarde, Carregando histórico . . ."),  // 66
        QStringLiteral("Aguarde, Enviando notificação . . ."),  // 67
        QStringLiteral("Aguarde, Carregando notificação . . ."),  // 68
        QStringLiteral("Aguarde, Carregando dados do caixa . . ."),  // 69
        QStringLiteral("Aguarde, Gerando gráfico . . ."),  // 70
        QStringLiteral("Aguarde, Gerando gráfico . . ."),  // 71
        QStringLiteral("Aguarde, Gravando informações do fechamento de convênio . . ."),  // 72
        QStringLiteral("Aguarde, Efetuando reabertura de convênio . . ."),  // 73
    };
    return t;
}
}  // namespace

QString TextoAguarde(int n)
{
    // The list holds 74 entries counting the empty one, so 73 is the last valid number; 0, -1 and
    // 74 give an empty string.
    if (n < 1 || n >= textos().size()) return {};
    return textos().at(n);
}

TFrmWait::TFrmWait(QWidget *owner, int mensagem)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmWait"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The height leaves room for the 32-pixel icon plus the 4-pixel margins above and below. The
    // size must be set before the centring at the end, which uses rect().
    setFixedSize(480, 41);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(101, 60, 128));
    setPalette(pal);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 8, 4);
    auto *imAviso = new QLabel(this);
    imAviso->setObjectName(QStringLiteral("imAviso"));
    imAviso->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    imAviso->setFixedSize(32, 32);
    m_lbAviso = new QLabel(this);
    m_lbAviso->setObjectName(QStringLiteral("lbAviso"));
    m_lbAviso->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    // A starting text, set before the requested one: setDisplayLabel ignores an unknown number,
    // and the label would otherwise stay blank.
    m_lbAviso->setText(TextoAguarde(3));
    layout->addWidget(imAviso);
    layout->addWidget(m_lbAviso, 1);
    setDisplayLabel(mensagem);

    // Centres on the primary screen, wherever its origin is. On a 1920x1080 screen at 0,0 the
    // centres are (959,539) and (239,20), so the window goes to (720,519).
    if (const QScreen *tela = QApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
}

// An unknown number keeps the text already there: a notice showing message 5 still shows it after
// setDisplayLabel(0).
void TFrmWait::setDisplayLabel(int mensagem)
{
    const QString t = TextoAguarde(mensagem);
    if (!t.isEmpty()) m_lbAviso->setText(t);
}

QString TFrmWait::texto() const { return m_lbAviso->text(); }

// Cuts the window to a rectangle with corners of radius 4. The mask is worked out from the current
// rect(), so it has to be rebuilt whenever the size changes.
void TFrmWait::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    QPainterPath caminho;
    caminho.addRoundedRect(QRectF(rect()), 4, 4);
    setMask(QRegion(caminho.toFillPolygon().toPolygon()));
}

// Calls are not counted: a second call replaces the first one's text, and a single FechaAguarde
// closes the notice for both.
void MostraAguarde(int mensagem)
{
    if (g_janela) {
        g_janela->setDisplayLabel(mensagem);
    } else {
        // Created without a parent, so no other widget frees it; it lives until FechaAguarde or
        // its own closing.
        g_janela = new TFrmWait(nullptr, mensagem);
    }
    g_janela->show();
    g_janela->raise();
    // Events handled in here may close the notice, so g_janela is not used after this call.
    DeixaPintar();
}

void DeixaPintar()
{
    const TDm *dm = DmAtual();
    // A document's reading of one moment is as closed to other work as a
    // transaction: a tick's write would split it in two moments.
    if (!dm || (!dm->emTransacao() && !dm->emLeituraDeUmMomento())) {
        // Clicks and keys stay queued for later, but timers and other pending events do run, so
        // slots may execute before this returns.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    // Inside a transaction just the pending layout requests are delivered, so a changed label gets
    // its geometry before painting; timers and other queued work keep waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // repaint() draws at once, without going through the event loop.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->repaint();
}

void FechaAguarde()
{
    if (!g_janela) return;
    // Deleted directly, not through close(), whose deferred deletion would wait for the event
    // loop. Calling this with no notice open does nothing.
    delete g_janela.data();
    g_janela = nullptr;
}

// Null while no notice exists. The window stays owned here, so the pointer must not be kept past
// FechaAguarde.
TFrmWait *JanelaAguarde() { return g_janela.data(); }

}  // namespace velkor
