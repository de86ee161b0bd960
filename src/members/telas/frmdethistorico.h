#pragma once
// "Detalhamento do histórico": a new history note of the member (mode 1) or
// a note or collection entry shown read-only.

#include "core/forms/frmauxpadrao.h"

class QDialog;

namespace velkor {

class TMemoFormatado;
class TZNEdit;

class TFrmDetHistorico : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmDetHistorico(QWidget *owner, qint64 codAssoc, int modo, const QString &texto, const QString &hora,
                     const QString &data, const QString &usuario, const QString &titulo);

    TZNEdit *edData, *edHora, *edUsuario, *edTitulo;
    TMemoFormatado *edTexto;
    bool bConfirmou = false;
    qint64 iCodAssoc;

    void btGravarClick();
};

}  // namespace velkor
