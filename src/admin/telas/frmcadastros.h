#pragma once
// The registry editors that show more than their description: the plan's
// discount tab, the product's kind, the region's cities and the goal group's
// months. The other registries use the forms' own editor.

#include "admin/cadastros.h"
#include "core/forms/frmregistros.h"

class QLineEdit;
class QPushButton;

namespace velkor {

class GradeMetas;
class TCampoConsulta;
class TZNCompetencia;
class TZNEdit;
class TZNStg;

// Plan: the discount tab only when the company's flag 11 is "1".
class TFrmCadPlano : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadPlano(QWidget *owner);
};

// Product: TipoProduto (0 funeral, 1 loan) chooses what a new product is;
// a loan product has no nature.
class TFrmCadProduto : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadProduto(QWidget *owner);
    ValoresRegistro valores() const override;

protected:
    void Prepara() override;
};

// Region: its cities on the tab "Cidades".
class TFrmCadRegiao : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadRegiao(QWidget *owner);

    TCampoConsulta *edCidade;
    QPushButton *btIncCidade;
    TZNStg *stCidade;

    void btIncCidadeClick();
    // The Delete key on a city row.
    void ExcluiCidadeSelecionada();

protected:
    void Carrega() override;
    GravacaoDependente dependente() const override { return CidadesDaRegiao(m_cidades, m_cidadesLidas); }
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void mostraCidades();
    QList<CidadeRegiao> m_cidades;
    QList<CidadeRegiao> m_cidadesLidas;  // as the region was loaded
};

// Goal group: the months of the group under "Metas".
class TFrmCadGrupoMeta : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadGrupoMeta(QWidget *owner);

    TZNStg *stMeta;
    TZNCompetencia *edMetaMesAno;
    TZNEdit *edMetaValor;
    QPushButton *btIncMeta;
    GradeMetas *metas;

    void btIncMetaClick();

protected:
    void Carrega() override;
    GravacaoDependente dependente() const override;
};

// Makes the registries (with their editors), the suppliers, the phone
// extension search and the maintenance tools reachable from the main menu
// under the names it gives them, and the lists from their lookup kinds.
void RegistraTelasCadastros();

}  // namespace velkor
