#pragma once
// The two posting dialogs of the client app: "Atualiza informações do APP"
// (the eight tables of the guide update, each step's label bold while it is
// posted) and "Atualizar tabela de medicamentos" (the price file loaded,
// then posted). Both post to the service the installation settings name.

#include "core/forms/frmauxpadrao.h"
#include "partners/postagemapp.h"

#include <QList>

#include <functional>

class QLabel;
class QProgressBar;
class QToolButton;

namespace velkor {

class TZNEdit;

class TFrmAppAtGuiaMedico : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmAppAtGuiaMedico(QWidget *owner);

    QList<QLabel *> lbEtapas;  // one per step, in posting order

    void btGravarClick();
};

class TFrmAppAtTabMedicamento : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmAppAtTabMedicamento(QWidget *owner);

    TZNEdit *edArquivo;
    QToolButton *btDiretorio;
    QLabel *lbStatus;
    QProgressBar *pbProgresso;
    // The file the user picks ("" when none); tests replace it.
    std::function<QString(QWidget *dono)> escolheArquivo;

    void btDiretorioClick();
    void btGravarClick();
    const QList<parceiros::Medicamento> &medicamentos() const { return m_medicamentos; }

private:
    QList<parceiros::Medicamento> m_medicamentos;
};

}  // namespace velkor
