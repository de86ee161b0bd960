/*
 * Searches the disease codes and hands the chosen one back in sCodCid. Typing, toggling the filter
 * and marking a code all end in Pesquisa, which rebuilds both m_itens and the grid; row i of the
 * grid is item i of the list, and choosing or marking depends on that match. The marks belong to
 * the logged doctor, so without a doctor or the column for the marks the filter and its button are
 * switched off and m_medico stays at zero or below.
 */
#include "clinic/telas/frmconcid.h"

#include "clinic/colunasmedico.h"
#include "clinic/tabelacid.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/shell/aparencia.h"
#include "core/base/textos.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmConCid::TFrmConCid(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmConCid"));
    setWindowTitle(constantes::TituloAplicacao);
    resize(820, 520);
    auto *raiz = new QVBoxLayout(corpo);
    raiz->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Consulta CID")));
    auto *filtro = new QWidget(corpo);
    auto *h = new QHBoxLayout(filtro);
    h->setContentsMargins(0, 0, 0, 0);
    edDescricao = CriaEdit(filtro, QStringLiteral("edDescricao"), 150, true);
    auto *rotulo = new QLabel(QStringLiteral("Descrição"), filtro);
    rotulo->setBuddy(edDescricao);
    cbFrequente = CriaCaixa(filtro, QStringLiteral("cbFrequente"), QStringLiteral("Frequente"));
    // Ticked before the signals are connected, so no search runs while the dialog is still being
    // built.
    cbFrequente->setChecked(true);
    btFrequente = CriaBotao(filtro, QStringLiteral("btFrequente"), QStringLiteral("Frequente"));
    btFrequente->setToolTip(QStringLiteral("Incluir procedimento na tabela de frequentes."));
    h->addWidget(rotulo);
    h->addWidget(edDescricao, 1);
    h->addWidget(cbFrequente);
    h->addWidget(btFrequente);
    raiz->addWidget(filtro);
    stCid = CriaGrade(corpo, QStringLiteral("stCid"), {QStringLiteral("CID"), QStringLiteral("Descrição"),
                                                       QStringLiteral("Frequente")},
                      {51, 619, 70});
    raiz->addWidget(stCid, 1);
    btGravar->setText(QStringLiteral("OK"));
    btGravar->setToolTip(QStringLiteral("Selecionar o CID."));
    btCancelar->setToolTip(QStringLiteral("Sair sem selecionar."));

    // textEdited reports only the user's own edits, not setText, so code that sets the text must
    // call Pesquisa itself.
    connect(edDescricao, &QLineEdit::textEdited, this, [this] { Pesquisa(); });
    connect(cbFrequente, &QCheckBox::toggled, this, [this] { Pesquisa(); });
    connect(btFrequente, &QPushButton::clicked, this, &TFrmConCid::btFrequenteClick);
    connect(stCid, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
    connect(btGravar, &QPushButton::clicked, this, &TFrmConCid::Escolhe);
    // The code is cleared before closing, so a caller that looks only at sCodCid sees the cancel.
    connect(btCancelar, &QPushButton::clicked, this, [this] {
        sCodCid.clear();
        reject();
    });

    // The doctor's own column first, outside any write; without it (or
    // without a doctor) the list shows no marks.
    m_medico = sessao().InfoUsuario.Usr_Codigo;
    if (m_medico > 0) {
        const Desfecho d = CriaColunasMedico(Dm(), {ColunaFrequenteCid()}, m_medico);
        if (!d.ok()) {
            Apresenta(d, this);
            // Dropping the doctor sends a failed creation into the block below, the same path as a
            // user without a doctor's code.
            m_medico = 0;
        }
    }
    if (m_medico <= 0) {
        // Unticking fires toggled and so runs Pesquisa at once; m_medico must have its final value
        // by this point.
        cbFrequente->setChecked(false);
        cbFrequente->setEnabled(false);
        btFrequente->setEnabled(false);
    }
    Pesquisa();
}

void TFrmConCid::Pesquisa()
{
    // value() gives a default item when no row is current (index -1), so atual is then empty
    // instead of the read going out of range.
    const QString atual = m_itens.value(stCid->currentRow()).codigo;
    m_itens = PesquisaCid(Dm(), edDescricao->text(), cbFrequente->isChecked(), m_medico);
    stCid->clearContents();
    stCid->setRowCount(int(m_itens.size()));
    int linha = 0;
    for (int i = 0; i < m_itens.size(); ++i) {
        const ItemFrequente &c = m_itens[i];
        stCid->setItem(i, 0, CelulaGrade(c.codigo));
        stCid->setItem(i, 1, CelulaGrade(c.descricao));
        stCid->setItem(i, 2, CelulaGrade(c.frequente ? QStringLiteral("SIM") : QStringLiteral("NÃO")));
        // The selection follows the code, not the row number: if the current code moved from row 4
        // to row 1, row 1 is selected. If it is gone, linha stays 0 and the first row is taken.
        if (c.codigo == atual) linha = i;
    }
    if (!m_itens.isEmpty()) stCid->setCurrentCell(linha, 0);
}

void TFrmConCid::Escolhe()
{
    const int linha = stCid->currentRow();
    // With an empty list or no current row the dialog is still accepted, with an empty code.
    sCodCid = linha >= 0 && linha < m_itens.size() ? m_itens[linha].codigo : QString();
    accept();
}

void TFrmConCid::btFrequenteClick()
{
    const int linha = stCid->currentRow();
    if (m_itens.isEmpty() || linha < 0 || linha >= m_itens.size()) {
        Mensagem(QStringLiteral("Não existe CID para marcar como frequente."), MsgInformacao);
        return;
    }
    // The button is off during the write, so the toggle cannot be started again before it
    // finishes.
    btFrequente->setEnabled(false);
    const Desfecho d = AlternaFrequenteCid(Dm(), m_itens[linha].codigo, m_medico);
    btFrequente->setEnabled(true);
    if (!d.ok()) Apresenta(d, this);
    // The list is read again even after a failure, so the marks shown are those stored. With the
    // filter ticked, a code just unmarked drops out.
    Pesquisa();
}

bool TFrmConCid::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == stCid) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            Escolhe();
            return true;
        }
        // A letter typed on the list goes on the search.
        const QString t = e->text();
        if (t.size() == 1 && t.at(0).isLetter()) {
            // The letter replaces the earlier search text; the cursor goes to the end so that
            // further typing continues after it.
            edDescricao->setText(EmMaiusculas(t));
            edDescricao->setFocus();
            edDescricao->setCursorPosition(int(edDescricao->text().size()));
            Pesquisa();
            return true;
        }
    }
    // Other keys, and every key on other widgets, keep the base form's handling.
    return TFrmAuxPadrao::FormKeyDown(alvo, e);
}

}  // namespace velkor
