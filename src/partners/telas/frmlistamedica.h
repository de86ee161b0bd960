#pragma once
// "Lista médica": the search of the accredited doctors the counter answers
// members with, the doctor's record, the printed guide and its search, and
// the guide mailed as "guiamedico.pdf".

#include "core/forms/frmauxpadrao.h"
#include "partners/listamedica.h"

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace velkor {

class TFrmEmail;
class TZNEdit;
class TZNStg;

class TFrmListaMedica : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmListaMedica(QWidget *owner);

    TZNEdit *edEspecialidade, *edMedico, *edCidade;
    QListWidget *cbRegiao;
    QPushButton *btBuscar;
    TZNStg *grdMedicos;
    QLabel *lbClinica, *lbEspecialidade, *lbFone, *lbFone2, *lbFone3, *lbCidade, *lbEndereco;
    QPushButton *btCadastro, *btImprimirGuia, *btImprimirConsulta, *btEmail;

    void Pesquisa();
    void OrdenaPor(int coluna);
    void btCadastroClick();
    void btImprimirGuiaClick();
    void btImprimirConsultaClick();
    void btEmailClick();
    const QList<LinhaListaMedica> &linhas() const { return m_linhas; }

    // How the mail composer is shown; the tests fill and send it in place of the user.
    std::function<void(TFrmEmail &)> exibeEmail;

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    FiltroListaMedica filtro() const;
    void mostraLinhas();
    void mostraComplemento();

    QList<LinhaListaMedica> m_linhas;
    int m_ordem = 1;
};

}  // namespace velkor
