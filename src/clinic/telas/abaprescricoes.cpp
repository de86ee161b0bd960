/*
 * Lists one patient's prescription lines in a grid, shows the observation of the current line
 * below it and prints the prescription that line belongs to. Recarrega reads the lines into
 * m_linhas and builds the grid from them row for row, so a grid row number is also an index into
 * m_linhas. The observation and the print both depend on that match, so the grid must not be
 * reordered without the list.
 */
#include "clinic/telas/abaprescricoes.h"

#include "clinic/prescricoes.h"
#include "clinic/telas/frmimpclinica.h"
#include "clinic/telas/gradeclinica.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// The titles follow the order of the cells built in Recarrega; a column added or moved here must
// change there too.
const QStringList TitulosAba{QStringLiteral("Data"),        QStringLiteral("Hora"),      QStringLiteral("Médico"),
                          QStringLiteral("Medicamento"), QStringLiteral("Posologia"), QStringLiteral("Qtde"),
                          QStringLiteral("Uso")};
}  // namespace

TAbaPrescricoes::TAbaPrescricoes(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsPrescricoes"));
    grPrescricoes = CriaGradeClinica(this, QStringLiteral("grPrescricoes"), TitulosAba);
    auto *titulo = new QLabel(QStringLiteral("Observação"), this);
    titulo->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    lbObservacao = new QLabel(this);
    lbObservacao->setObjectName(QStringLiteral("lbObservacao"));
    lbObservacao->setWordWrap(true);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btImprimir->setObjectName(QStringLiteral("btImprimir"));
    btImprimir->setToolTip(QStringLiteral("Imprimir prescrição de medicamentos."));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grPrescricoes, 1);
    layout->addWidget(titulo);
    layout->addWidget(lbObservacao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btImprimir);
    layout->addLayout(botoes);
    connect(grPrescricoes, &QTableWidget::currentCellChanged, this, &TAbaPrescricoes::mostraObservacao);
    connect(btImprimir, &QPushButton::clicked, this, &TAbaPrescricoes::Imprime);
}

void TAbaPrescricoes::Recarrega(qint64 associado, int dependente, const QString &paciente)
{
    m_paciente = paciente;
    // Replaced before the row count changes, because shrinking the grid can move the current cell
    // and so call mostraObservacao, which reads m_linhas.
    m_linhas = PrescricoesDoPaciente(Dm(), associado, dependente);
    grPrescricoes->setRowCount(m_linhas.tamanho());
    for (int r = 0; r < m_linhas.tamanho(); ++r) {
        const auto texto = [&](const char *campo) { return m_linhas.valor(r, QString::fromLatin1(campo)).toString(); };
        // A null date becomes an invalid QDate, whose text is empty, so its cell stays blank. The
        // route is tested for null first because toInt would turn a null into 0 and NomeVia would
        // be asked for route 0.
        const QStringList celulas{m_linhas.valor(r, QStringLiteral("PRE_DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                  texto("PRE_HORA"),
                                  texto("COL_NOME"),
                                  texto("MTO_DESCRICAO"),
                                  texto("PIT_POSOLOGIA"),
                                  texto("PIT_APRESENTACAO"),
                                  m_linhas.valor(r, QStringLiteral("PIT_VIA")).isNull()
                                      ? QString()
                                      : NomeVia(m_linhas.valor(r, QStringLiteral("PIT_VIA")).toInt())};
        for (int c = 0; c < celulas.size(); ++c) grPrescricoes->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
    if (m_linhas.tamanho() > 0) grPrescricoes->selectRow(0);
    // Called directly because currentCellChanged is not emitted when row 0 was already current,
    // and because an empty list has to clear the old text.
    mostraObservacao();
}

void TAbaPrescricoes::mostraObservacao()
{
    const int r = grPrescricoes->currentRow();
    lbObservacao->setText(r >= 0 ? m_linhas.valor(r, QStringLiteral("PIT_OBS")).toString() : QString());
}

void TAbaPrescricoes::Imprime()
{
    const int r = grPrescricoes->currentRow();
    if (r < 0 || r >= m_linhas.tamanho()) return;
    // The rule receives the doctor of the row and the logged-in user; a refusal shows its message,
    // returns the focus to the grid and prints nothing.
    const Desfecho pode = PodeImprimirPrescricao(m_linhas.valor(r, QStringLiteral("COL_CODIGO")).toInt(),
                                                 sessao().InfoUsuario.Usr_Codigo);
    if (!pode.ok()) {
        Mensagem(pode.texto, pode.caixa);
        grPrescricoes->setFocus();
        return;
    }
    // Printed at once through the print dialog, one copy.
    SaidaDocumentoClinico saida;
    // The form is a temporary, destroyed at the end of this statement. It is given the code of the
    // prescription, not the row.
    TFrmImpClinica(this, m_paciente, saida, 0, m_linhas.valor(r, QStringLiteral("PRE_CODIGO")).toLongLong(),
                   DocumentoImpresso::Prescricao);
}

}  // namespace velkor
