#pragma once
// The funeral printouts as the list asks for them: kind 0 previews the
// service contract, kind 1 one promissory note per title of the series; any
// other kind shows nothing. It lives only while the preview is shown.

#include <QObject>

class QWidget;

namespace velkor {

class TFrmImpFuneral : public QObject {
    Q_OBJECT
public:
    enum Tipo { Contrato = 0, Promissoria = 1 };
    TFrmImpFuneral(QWidget *owner, int tipo, qint64 funeraria, qint64 funeral);
};

}  // namespace velkor
