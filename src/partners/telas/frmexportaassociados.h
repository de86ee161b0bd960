#pragma once
// The member-list export screens (Cob-Caixa, the pharmacy partners): the
// contract typed or looked up and added to the list, Delete on the list
// removing a row, "Gerar" asking the folder and writing the files, "Sair"
// asking before a list not yet written is lost, and the export's progress on top.

#include "core/base/progresso.h"
#include "core/forms/frmauxpadrao.h"
#include "partners/associadoexportacao.h"

#include <functional>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace velkor {

class TCampoConsulta;
class TZNStg;

class TFrmExportaAssociados : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmExportaAssociados(QWidget *owner, const QString &titulo, const QString &perguntaExclusao);

    QLabel *lbTitulo, *lbAndamento;
    QProgressBar *pbAndamento;
    TCampoConsulta *edAssociado;
    QPushButton *btIncluir;
    TZNStg *grdAssociados;
    QString sDestino;

    // The folder dialog "Selecionar diretório", from the folder chosen before;
    // the tests answer in place of the user.
    std::function<QString(QWidget *, const QString &)> escolhePasta;

    const ListaExportacao &lista() const { return m_lista; }
    void btIncluirClick();
    // Adds a member already read (as "Todos" does); false for a listed contract.
    bool inclui(const AssociadoExportacao &a, bool avisaRepetido);
    void excluiLinhaAtual();
    void btGerarClick();
    void btSairClick();

protected:
    // After the list and the checks of the screen: writes the files into the
    // folder and shows how it went; true when they were written.
    virtual bool gera(const QString &pasta) = 0;
    // What "Gerar" refuses before asking the folder; the focus goes where it says.
    virtual Desfecho confere() const;
    Progresso progressoNaBarra();
    void mostraLista();
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

    QVBoxLayout *m_layout;
    ListaExportacao m_lista;

private:
    void edAssociadoExit();
    QString m_perguntaExclusao;
    bool m_gravada = false;  // the list as it stands went into the files
};

}  // namespace velkor
