#pragma once
// "Grupo de meta": the goal-group list (lookup kind 25, permission line 1176)
// and its editor "Cadastro de grupo de meta" with the months of the group.

#include "core/forms/frmcadpadrao.h"
#include "core/forms/frmpadrao.h"

class QLineEdit;
class QPushButton;

namespace velkor {

class GradeMetas;
class TZNEdit;
class TZNStg;

class TfrmGrupoMeta : public TFrmPadrao {
    Q_OBJECT
public:
    explicit TfrmGrupoMeta(QWidget *owner);

protected:
    void Excluir() override;
};

class TFrmCadGrupoMeta : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadGrupoMeta(QWidget *owner);

    TZNEdit *edCodigo;
    TZNEdit *edDescricao;
    TZNStg *stMeta;
    QLineEdit *edMetaMesAno;
    TZNEdit *edMetaValor;
    QPushButton *btIncMeta;
    GradeMetas *metas;

public slots:
    void btGravarClick() override;
    void btIncMetaClick();

protected:
    void FormShow() override;
};

// The menu item "Cadastro" > "Grupo de meta".
void AbreGruposMeta(QWidget *owner);

}  // namespace velkor
