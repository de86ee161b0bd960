#pragma once
// "Associado": the member list. Holders or dependants are searched by
// contract, name, address or CPF; a row opens the member editor, the
// contract-state dialogs, the member printouts and utilities. In selection
// mode (the F2 lookup of members) choosing a row returns the holder's
// contract number.
//
// Screens of other parts of the program are reached by name (RegistraTela)
// with a QVariantMap argument: "pes_codigo", "pes_nome", "pes_dtvencimento",
// and for printouts "documento" (member document), "modelo" (contract model)
// or "motivo"; an item whose screen is not registered stays disabled.

#include "core/forms/frmpadrao.h"

class QAction;
class QMenu;

namespace velkor {

class ModeloLista;

class TFrmAssociado : public TFrmPadrao {
    Q_OBJECT
public:
    explicit TFrmAssociado(QWidget *owner);

    QComboBox *cbTipo;
    TZNDBGrid *dbgDependente;
    QMenu *pmImprimir, *pmUtilitario;
    QAction *mmCarne, *mmFicha, *mmDependentes, *mmDeclTransferencia, *mmDeclCancelamento;
    QList<QAction *> mmContratos;  // models 1, 3, 4, 2, 5, 6, 7, then the two addenda (9, 10)
    QAction *mmGerarMensalidade, *mmAbonar, *mmTrocarDia, *mmReagendar, *mmBloquear, *mmDesbloquear, *mmReativar,
        *mmCancelar, *mmAnexar, *mmAtualizar, *mmExportar;

    bool dependentes() const;
    int linhasDependentes() const;
    // The holder of the current row of the visible grid; 0 without rows.
    qint64 titularAtual() const;
    // Moves the dependant grid to a row of that holder and dependant.
    bool localizaDependente(qint64 titular, qint64 dependente);

    void Pesquisa() override;

public slots:
    void dbResultadoDblClick() override;
    void cbTipoChange();
    void btFiltroClick();
    void btImprimirClick();
    void mmExportarClick();
    void mmBloDesClick(int acao);
    void mmCancelarClick();
    void mmFichaClick();
    void mmDependentesClick();

protected:
    void Alterar() override;
    void SomenteLeitura() override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    void montaMenus();
    void aplicaPermissoes();
    void pesquisaDependentes();
    void abreDoTitular(ModoCadastro modo, const QString &semLinha);
    void excluiContrato();
    // A row of the member grid when it has the focus; 0 (and the message) otherwise.
    qint64 titularFocado(const QString &mensagem, bool exigeFoco = true);
    QVariantMap argumentos(qint64 codigo) const;
    // `refaz`: the list is searched again afterwards (the utilities change the member).
    void abreTela(const QString &tela, const QVariantMap &argumento, bool refaz = false);
    QString valorAtual(const QString &campo) const;

    ModeloLista *m_dependentes;
};

}  // namespace velkor
