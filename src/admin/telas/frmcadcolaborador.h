#pragma once
// "Cadastro de colaborador": the staff editor. Identity and address, the
// login with its password, flags, printers, link lists, welcome message,
// working hours and goals, and the doctor's specialities. The rules live in
// admin/colaborador.h; this form gathers and shows.

#include "admin/colaborador.h"
#include "core/forms/frmcadpadrao.h"
#include "core/forms/vinculos.h"
#include "core/database/listagem.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace velkor {

class GradeMetas;
class GradeVinculo;
class TCampoConsulta;
class TData;
class TMemoFormatado;
class TZNCombo;
class TZNCompetencia;
class TZNEdit;
class TZNHora;
class TZNStg;

// A code field with its caption; the parts of the lookup field at hand.
struct CampoBusca {
    TCampoConsulta *campo = nullptr;
    TZNEdit *codigo = nullptr;
    QLineEdit *descricao = nullptr;
    QToolButton *botao = nullptr;
    QLabel *rotulo = nullptr;
};

// A link tab: its code lookup, include button and grid.
struct AbaVinculo {
    CampoBusca campo;
    QPushButton *incluir = nullptr;
    TZNStg *grade = nullptr;
    GradeVinculo *lista = nullptr;
};

class TFrmCadColaborador : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadColaborador(QWidget *owner);

    QTabWidget *pcInformacoes, *pcInfoInterna, *pcMedico;
    TZNEdit *edCodigo, *EdNome, *edCep, *edEndereco, *edNumero, *edComplemento, *edBairro, *edCpf, *edRg, *edFone,
        *edCelular, *edCnh, *edCtps, *edEleitor, *edMilitar, *edFuncao, *edEmail;
    TData *edAdmissao, *edDemissao, *edDtNascimento;
    QComboBox *cbSituacao;
    TZNCombo *cbEmpresa, *cbVisualiza;
    TZNEdit *edUsuario, *edSenha, *edSenhaTablet;
    QCheckBox *pmt1, *pmt2, *pmt3, *pmt4, *pmt6, *pmt8;
    QComboBox *pmt5;
    QCheckBox *cbGerenteExclusao, *cbNaoSolAtCadastral, *cbBxCarteira, *cbtelacobranca, *cbGeraTarefa, *cbRelGlobal,
        *cbAlteraHistorico;
    TZNEdit *edRendimento, *edComissao, *edComissaoVenda, *edCrm, *edImpReqMedica;
    CampoBusca edCidade, edPlanoConta, edEquipe, edCta, edGestor, edColForn, edNv, edRegiao, edGrupoMeta;
    QComboBox *cbImpContrato, *cbImpCarterinha, *cbImpCarne, *edImpAut;
    QComboBox *cbPreviewContrato, *cbPreviewCarterinha, *cbPreviewCarne, *cbPreviewImpAut, *cbImpAposRec;
    QToolButton *SpeedButton1;
    TMemoFormatado *edBoasVindas;
    TZNHora *edHrInicial, *edHrFinal, *edHrSabIni, *edHrSabFin;
    AbaVinculo stConta, stFornecedor, stgPlanoContasLiberado, stCCusto, stEspcialidade;
    TZNStg *stMeta;
    GradeMetas *metas;
    TZNCompetencia *edMetaMesAno;
    TZNEdit *edMetaValor;
    QPushButton *btIncMeta;
    QToolButton *btCfgAg;
    QWidget *tabMedico;

public slots:
    void pmt3Click();
    void pmt4Click();
    void pmt5Change();
    void pmt6Click();
    void pcInformacoesChange(int aba);
    void SpeedButton1Click();
    void edMetaMesAnoExit();
    void edMetaValorExit();
    void btIncMetaClick();
    // Opens the clinic's agenda set-up for the speciality of the current row.
    void btCfgAgClick();

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *criaAbaGeral();
    QWidget *criaAbaUsuario();
    QWidget *criaAbaConfiguracao();
    QWidget *criaAbaImpressora();
    QWidget *criaAbaExpediente();
    QWidget *criaAbaMeta();
    QWidget *criaAbaVinculo(AbaVinculo &aba, TipoVinculo tipo, int tipoF2, const QString &nomeEdit,
                            const QString &nomeBotao, const QString &dica, const QString &busca);
    QWidget *criaCampoBusca(QWidget *pai, CampoBusca &c, const QString &nome, const QString &rotulo, int tipoF2,
                            const QString &busca);
    void IncluiVinculo(AbaVinculo &aba);

    void CarregaImpressorasColaborador();
    void HabilitaCobrador();
    void HabilitaVendedor();
    void HabilitaCaixaSimples();
    void MostraAbaMedico();
    void HabilitaCfgAg();
    int EspecialidadeSelecionada() const;
    void HabilitaIncluirMeta();
    void ligaCampos();
    DadosColaborador MontaDados() const;

    Vinculos<DadosColaborador> m_campos;
    DadosColaborador m_dados;  // as loaded (include: a new record)
    bool m_senhaEditada = false;
    QWidget *m_tabUsuario = nullptr;
};

}  // namespace velkor
