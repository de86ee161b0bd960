#pragma once
// The closing's title picker: the open titles of one member; "OK" adds the
// current one to the closing's rows (refused when it is there already, in
// any state) and closes.

#include "core/forms/frmcadpadrao.h"
#include "partners/fechamentoconvenio.h"

class QLabel;

namespace velkor {

class TZNStg;

class TFrmFechamentoConvenioSelTitulo : public TFrmCadPadrao {
    Q_OBJECT
public:
    TFrmFechamentoConvenioSelTitulo(QWidget *owner, QList<LinhaFechamento> &linhas, const QList<int> &naturezas,
                                    const QString &nome, qint64 membro, qint64 fechamento);

    QLabel *lbTitulo;
    TZNStg *grdParcelas;

    void OkClick();

private:
    QList<LinhaFechamento> &m_linhas;
    QList<LinhaFechamento> m_titulos;
};

}  // namespace velkor
