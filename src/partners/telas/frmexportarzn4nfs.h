#pragma once
// "Exportar para ZN4 NFS": the members of a company and batch loaded, then
// "EXPORTACAOZN4.TXT" written into the chosen folder and logged.

#include "core/forms/frmauxpadrao.h"
#include "partners/exportacaonfs.h"

#include <functional>

class QLabel;
class QProgressBar;

namespace velkor {

class TZNCombo;
class TZNStg;

class TfrmExportarZn4Nfs : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TfrmExportarZn4Nfs(QWidget *owner);

    QLabel *lbAndamento, *lbContratos, *lbValorTotal;
    QProgressBar *pbAndamento;
    TZNCombo *cbEmpresa, *cbLote;
    QPushButton *btCarregar;
    TZNStg *grdAssociados;
    QString sDestino;
    // The folder dialog "Selecionar diretório"; the tests answer in place of the user.
    std::function<QString(QWidget *, const QString &)> escolhePasta;

    void btCarregarClick();
    void btExportarClick();
    void btCancelarClick();
    const QList<AssociadoNfs> &associados() const { return m_carga.associados; }

private:
    qint64 empresa() const;
    qint64 lote() const;
    CargaNfs m_carga;
};

}  // namespace velkor
