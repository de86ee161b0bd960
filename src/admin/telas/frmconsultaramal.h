/*
 * Gives the user a modal search over phone extensions, with one edit, one button and a grid whose
 * key presses are filtered so that typing can continue the search.
 */
#pragma once
// "Ramais": the phone-extension search.

#include "core/forms/frmauxpadrao.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velkor {

class TZNEdit;

class TFrmConsultaRamal : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmConsultaRamal(QWidget *owner);

    TZNEdit *edConteudo;
    QPushButton *btBuscar;
    QTableWidget *dbgRamal;

    void btBuscarClick();
    void btCancelarClick();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

// "Utilitários" > "Consulta ramal".
void AbreConsultaRamal(QWidget *owner);

}  // namespace velkor
