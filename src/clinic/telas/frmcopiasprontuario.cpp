/*
 * Lists a record's stored copies beside a read-only view of the current one, and can restore it.
 * The constructor loads the list once and keeps the codes in m_codigos, in the same order as the
 * grid rows. Moving through the grid fetches that copy's text from the database, one at a time.
 * Restoring asks first and closes the dialog only if it succeeds.
 */
#include "clinic/telas/frmcopiasprontuario.h"

#include "clinic/copiasprontuario.h"
#include "clinic/prontuario.h"
#include "clinic/telas/gradeclinica.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/report/textorico.h"
#include "core/shell/aparencia.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velkor {

TFrmCopiasProntuario::TFrmCopiasProntuario(QWidget *owner, qint64 prontuario, qint64 selecionada)
    : TFrmAuxPadrao(owner), iCodProntuario(prontuario)
{
    setObjectName(QStringLiteral("FrmCopiasProntuario"));
    setWindowTitle(constantes::TituloSistema);
    btGravar->setText(QStringLiteral("Restaurar"));
    btGravar->setToolTip(QStringLiteral("Colocar esta cópia de volta no prontuário."));
    btCancelar->setText(QStringLiteral("Fechar"));

    stCopias = CriaGradeClinica(corpo, QStringLiteral("stCopias"),
                                {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Usuário"),
                                 QStringLiteral("Motivo")},
                                {80, 50, 160, 240});
    edCopia = new QTextEdit(corpo);
    edCopia->setObjectName(QStringLiteral("edCopia"));
    edCopia->setReadOnly(true);

    auto *lado = new QHBoxLayout;
    lado->addWidget(stCopias, 2);
    lado->addWidget(edCopia, 3);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Cópias do prontuário")));
    layout->addLayout(lado, 1);
    resize(1000, 560);

    const QList<clinica::CopiaProntuario> copias = clinica::CopiasProntuario(Dm(), iCodProntuario);
    stCopias->setRowCount(int(copias.size()));
    int linha = 0;
    for (int r = 0; r < copias.size(); ++r) {
        const clinica::CopiaProntuario &c = copias.at(r);
        const QString textos[] = {formataData(c.data), c.hora, c.usuario, clinica::DescricaoMotivoCopia(c.motivo)};
        for (int col = 0; col < 4; ++col) stCopias->setItem(r, col, CelulaGrade(textos[col]));
        // One code is added per row, so the row number is the index into m_codigos; sorting the
        // grid alone would break that match.
        m_codigos << c.codigo;
        // A code that is 0 or not in the list matches no row, and linha stays at the first.
        if (c.codigo == selecionada) linha = r;
    }
    // Connected before the first selection, because that selection is what loads the first text
    // into edCopia.
    connect(stCopias, &QTableWidget::currentCellChanged, this, &TFrmCopiasProntuario::mostraCopia);
    if (!copias.isEmpty()) stCopias->setCurrentCell(linha, 0);
    btGravar->setEnabled(!copias.isEmpty());

    connect(btGravar, &QPushButton::clicked, this, &TFrmCopiasProntuario::btRestaurarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

qint64 TFrmCopiasProntuario::copiaAtual() const
{
    const int r = stCopias->currentRow();
    // Zero stands for no copy: it is returned when the grid has no current row, and
    // btRestaurarClick stops on it.
    return r >= 0 && r < m_codigos.size() ? m_codigos.at(r) : 0;
}

void TFrmCopiasProntuario::mostraCopia()
{
    const std::optional<QByteArray> texto = clinica::TextoCopiaProntuario(Dm(), iCodProntuario, copiaAtual());
    // When no text is found an empty one is loaded, so the view does not go on showing the
    // previous copy.
    relatorio::LeTextoRico(texto.value_or(QByteArray()), *edCopia->document());
}

void TFrmCopiasProntuario::btRestaurarClick()
{
    // The code is taken before the question, so the copy restored is the one that was current at
    // the click.
    const qint64 copia = copiaAtual();
    if (copia == 0) return;
    if (!Pergunta(QStringLiteral("Deseja colocar esta cópia de volta no prontuário ? O texto atual ficará guardado "
                                 "nas cópias.")))
        return;
    btGravar->setEnabled(false);
    const Desfecho d = clinica::RestauraCopiaProntuario(Dm(), iCodProntuario, copia);
    btGravar->setEnabled(true);
    // After a failure the dialog stays open with the same copy selected, ready for another try.
    if (!Apresenta(d, this)) return;
    accept();
}

}  // namespace velkor
