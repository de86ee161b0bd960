#pragma once
// The member warning dialog and the status check the service screens run
// when a member is chosen (VerificaSituacaoAssociado).

#include "core/shell/dialogopadrao.h"

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velkor {

class TFrmAvisoAssociado : public TDialogoPadrao {
    Q_OBJECT
public:
    // Reads the member's status: the unblock request is offered only to a blocked member.
    TFrmAvisoAssociado(QWidget *owner, const QString &codigo, const QString &nome);

    QWidget *pnImagem;
    QLabel *Label1;
    QPlainTextEdit *edObs;
    QPushButton *btDesbloqueio, *btGravar;
    QString sCodAssoc;

    // The justification of an unblock request; empty: none given. Replaced by tests.
    static std::function<QString(QWidget *owner)> PedeJustificativa;

public slots:
    void btDesbloqueioClick();
};

// Shows the warning when the member is blocked or has a record message and,
// when the review is due for this user, the registration update screen.
// True when the member is reported as blocked. `verifica` has no effect.
bool VerificaSituacaoAssociado(QWidget *owner, qint64 codigo, bool verifica = true);

// How the check shows a dialog modally; tests replace it.
using ExibeDialogo = std::function<void(QDialog &)>;
void DefineExibicaoAviso(ExibeDialogo exibe);

}  // namespace velkor
