#pragma once
// "Download dos contratos": lists the contracts sold with the mobile-sales
// app and imports them as pre-contracts.

#include "core/forms/frmauxpadrao.h"

#include <QJsonObject>
#include <QList>

namespace velkor {

class TZNStg;

class TFrmDownloadContrato : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmDownloadContrato(QWidget *owner);

    QPushButton *btConectar, *Button1;
    TZNStg *dbgContratos;

    void btConectarClick();
    void btGravarClick();
    void Button1Click();
    const QList<QJsonObject> &contratos() const { return m_contratos; }

private:
    void mostraContratos();
    QList<QJsonObject> m_contratos;
};

}  // namespace velkor
