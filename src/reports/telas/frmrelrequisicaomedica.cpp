/*
 * Lists medical requisitions by period, speciality and doctor, in a layout the user picks. The
 * constructor adds the two lookup fields and the model combo. GeraRelatorio checks the typed
 * codes, runs one query and gives the rows to the chosen model, which therefore affects the
 * printed report and not which rows are read.
 */
#include "reports/telas/frmrelrequisicaomedica.h"

#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/aguarde.h"
#include "partners/guiamedico.h"
#include "reports/requisicoesmedicas.h"
#include "reports/telas/avisorelatorio.h"
#include "reports/telas/filtrostela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace velkor {

TFrmRelRequisicaoMedica::TFrmRelRequisicaoMedica(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelRequisicaoMedica"));
    setWindowTitle(QStringLiteral("Requisições médicas"));
    AdicionaPeriodo(false);
    edEspecialidade = new TCampoConsulta(corpo, QStringLiteral("edEspecialidade"), QStringLiteral("Especialidade"),
                                         ConsultaEspecialidade);
    LinhaFiltro(this, QStringLiteral("Especialidade :"), edEspecialidade, edEspecialidade->edCodigo);
    edMedico = new TCampoConsulta(corpo, QStringLiteral("edMedico"), QStringLiteral("Medico"), ConsultaMedico);
    LinhaFiltro(this, QStringLiteral("Médico :"), edMedico, edMedico->edCodigo);
    cbModelo = CriaCombo(corpo, QStringLiteral("cbModelo"), TextosModeloRequisicoes());
    // Selected by enum value, so the texts from TextosModeloRequisicoes must be in the order of
    // ModeloRequisicoes. The cast in GeraRelatorio relies on the same match.
    cbModelo->setCurrentIndex(int(ModeloRequisicoes::QuemEmitiu));
    LinhaFiltro(this, QStringLiteral("Modelo :"), cbModelo);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelRequisicaoMedica::GeraRelatorio()
{
    if (!ConfereCodigos(this)) return;
    FiltroRequisicoesMedicas f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    // Both codes are copied without looking at the description, so an empty field sends whatever
    // codigo() returns for it.
    f.especialidade = edEspecialidade->codigo();
    f.medico = edMedico->codigo();
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return RequisicoesMedicas(Dm(), f); });
    // With no rows the run ends here and edInicial is passed along with the message.
    if (!TemLinhasOuAvisa(linhas.tamanho(), QStringLiteral("Não existe requisição com esse filtro."), edInicial)) return;
    const auto r = RelatorioRequisicoes(linhas, static_cast<ModeloRequisicoes>(cbModelo->currentIndex()),
                                        {TextoPeriodo(), edEspecialidade->edDescricao->text(),
                                         edMedico->edDescricao->text()});
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
