/*
 * Two tabs list a patient's exam requests and referrals and print the chosen one. In each,
 * Recarrega keeps the rows in m_linhas and copies their texts into the grid, and Imprime goes back
 * from the grid's current row to the same index in m_linhas. That link holds only while the grid
 * shows the rows in the order they were loaded. Printing first passes a check of the document's
 * doctor against the logged user.
 */
#include "clinic/telas/abadocumentos.h"

#include "clinic/encaminhamentos.h"
#include "clinic/exames.h"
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

#include <functional>

namespace velkor {

namespace {

QPushButton *botaoImprimir(QWidget *aba, const QString &dica)
{
    auto *b = new QPushButton(QStringLiteral("Imprimir"), aba);
    b->setObjectName(QStringLiteral("btImprimir"));
    b->setToolTip(dica);
    return b;
}

// The layout is created without a parent; the addLayout call of the tab takes ownership of it.
QHBoxLayout *aDireita(QWidget *w)
{
    auto *l = new QHBoxLayout;
    l->addStretch();
    l->addWidget(w);
    return l;
}

// The rows into the grid, the first one chosen.
void preenche(TZNStg *g, const Linhas &linhas, const std::function<QStringList(int)> &celulas)
{
    // Setting the row count also drops the rows left over from a longer list. The grid owns the
    // items given to setItem, and replacing one deletes the old item.
    g->setRowCount(linhas.tamanho());
    for (int r = 0; r < linhas.tamanho(); ++r) {
        const QStringList c = celulas(r);
        for (int k = 0; k < c.size(); ++k) g->setItem(r, k, new QTableWidgetItem(c[k]));
    }
    if (linhas.tamanho() > 0) g->selectRow(0);
}

// The document's doctor must be the logged one; the refusal is shown.
bool podeImprimir(const Desfecho &pode, QWidget *grade)
{
    // On a refusal the focus goes back to the grid, so the user can choose another row at once.
    if (pode.ok()) return true;
    Mensagem(pode.texto, pode.caixa);
    grade->setFocus();
    return false;
}

QString dataDaLinha(const Linhas &l, int r, const QString &campo)
{
    // A null date becomes an invalid QDate, whose text is empty, so the cell stays blank.
    return l.valor(r, campo).toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

TAbaExames::TAbaExames(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsExames"));
    grExames = CriaGradeClinica(this, QStringLiteral("grExames"),
                        {QStringLiteral("Data"), QStringLiteral("Médico"), QStringLiteral("Exame")});
    btImprimir = botaoImprimir(this, QStringLiteral("Imprimir solicitação de exames."));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grExames, 1);
    layout->addLayout(aDireita(btImprimir));
    connect(btImprimir, &QPushButton::clicked, this, &TAbaExames::Imprime);
}

void TAbaExames::Recarrega(qint64 associado, int dependente, const QString &paciente)
{
    m_paciente = paciente;
    // Dm() is asked for the rows at each reload; the patient's name is only kept for the printed
    // document.
    m_linhas = ExamesDoPaciente(Dm(), associado, dependente);
    preenche(grExames, m_linhas, [this](int r) {
        return QStringList{dataDaLinha(m_linhas, r, QStringLiteral("EXS_DATA")),
                           m_linhas.valor(r, QStringLiteral("COL_NOME")).toString(),
                           m_linhas.valor(r, QStringLiteral("AMB_DESCRICAO")).toString()};
    });
}

void TAbaExames::Imprime()
{
    const int r = grExames->currentRow();
    // An empty grid has current row -1, so the button then does nothing.
    if (r < 0 || r >= m_linhas.tamanho()) return;
    if (!podeImprimir(PodeImprimirExame(m_linhas.valor(r, QStringLiteral("COL_CODIGO")).toInt(),
                                        sessao().InfoUsuario.Usr_Codigo),
                      grExames))
        return;
    // The form is a temporary, built and destroyed within this statement. The exam goes by its
    // code, with the output options left at their defaults.
    TFrmImpClinica(this, m_paciente, SaidaDocumentoClinico{}, m_linhas.valor(r, QStringLiteral("EXS_CODIGO")).toLongLong(),
                   0, DocumentoImpresso::Exame);
}

TAbaEncaminhamentos::TAbaEncaminhamentos(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsEncaminhamentos"));
    grEncaminhamentos = CriaGradeClinica(this, QStringLiteral("grEncaminhamentos"),
                                 {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Médico"),
                                  QStringLiteral("Encaminhou para")});
    auto *titulo = new QLabel(QStringLiteral("Observação"), this);
    titulo->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    lbObservacao = new QLabel(this);
    lbObservacao->setObjectName(QStringLiteral("lbObservacao"));
    lbObservacao->setWordWrap(true);
    btImprimir = botaoImprimir(this, QStringLiteral("Imprimir encaminhamento."));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grEncaminhamentos, 1);
    layout->addWidget(titulo);
    layout->addWidget(lbObservacao);
    layout->addLayout(aDireita(btImprimir));
    // The observation has no column of its own, so it follows the current row. The row is -1 when
    // no cell is current, for instance when the grid is emptied, and the label is then blank.
    connect(grEncaminhamentos, &QTableWidget::currentCellChanged, this, [this](int r) {
        lbObservacao->setText(r >= 0 && r < m_linhas.tamanho() ? m_linhas.valor(r, QStringLiteral("ENC_OBS")).toString()
                                                               : QString());
    });
    // The signal's row and column are dropped by the connection; Imprime takes the current row
    // instead, as it does for the button.
    connect(grEncaminhamentos, &QTableWidget::cellDoubleClicked, this, &TAbaEncaminhamentos::Imprime);
    connect(btImprimir, &QPushButton::clicked, this, &TAbaEncaminhamentos::Imprime);
}

void TAbaEncaminhamentos::Recarrega(qint64 associado, int dependente, const QString &paciente)
{
    m_paciente = paciente;
    // The rows must be replaced before the grid is filled: changing the grid can move the current
    // cell, and the handler for that reads m_linhas at once.
    m_linhas = EncaminhamentosDoPaciente(Dm(), associado, dependente);
    // Cleared first, so the previous patient's observation does not stay on the screen when the
    // new one has no referrals.
    lbObservacao->clear();
    preenche(grEncaminhamentos, m_linhas, [this](int r) {
        return QStringList{dataDaLinha(m_linhas, r, QStringLiteral("ENC_DATA")),
                           m_linhas.valor(r, QStringLiteral("ENC_HORA")).toString(),
                           m_linhas.valor(r, QStringLiteral("COL_NOME")).toString(),
                           m_linhas.valor(r, QStringLiteral("ENC_ENCAMINHOUPARA")).toString()};
    });
}

void TAbaEncaminhamentos::Imprime()
{
    const int r = grEncaminhamentos->currentRow();
    if (r < 0 || r >= m_linhas.tamanho()) return;
    if (!podeImprimir(PodeImprimirEncaminhamento(m_linhas.valor(r, QStringLiteral("COL_CODIGO")).toInt(),
                                                 sessao().InfoUsuario.Usr_Codigo),
                      grEncaminhamentos))
        return;
    SaidaDocumentoClinico saida;
    // Unlike the exam, the referral sets `tela` in the output options.
    saida.tela = true;
    // The referral is printed from the texts already loaded, the observation, patient and
    // destination, and not from its code.
    TFrmImpClinica(this, m_linhas.valor(r, QStringLiteral("ENC_OBS")).toString(), m_paciente,
                   m_linhas.valor(r, QStringLiteral("ENC_ENCAMINHOUPARA")).toString(), saida);
}

}  // namespace velkor
