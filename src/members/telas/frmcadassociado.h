#pragma once
// "Cadastro de associado": the member record with its dependants. The screen
// binds its fields to the member record and its dependants' list in memory
// (associado.h, dependentes.h); loading and saving are theirs.

#include "core/forms/frmcadpadrao.h"
#include "core/forms/vinculos.h"
#include "members/associado.h"
#include "members/dependentes.h"
#include "members/abasficha.h"

#include <map>

class QCheckBox;
class QColor;
class QComboBox;
class QLabel;
class QAction;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace velkor {

class TCampoConsulta;
class TData;
class TMemoFormatado;
class TZNCombo;
class TZNEdit;
class QuadroFoto;
class TZNStg;

class TFrmCadAssociado : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadAssociado(QWidget *owner);

    QTabWidget *pcInformacoes, *pgComplementos;
    // "&1 - Informações gerais"
    TZNEdit *edCodigo, *edContrato, *edNome, *edCpf, *edRg, *edCep, *edEndereco, *edNumero, *edReferencia, *edFone,
        *edCelular, *edWathsapp, *edEmail;
    TData *edCadastro, *edNascimento, *edDtCarencia, *edDtAux;
    QLabel *lbIdade, *LbMsnAtivo, *lbCpf, *lbRg, *lbMotivo;
    QComboBox *cbTipo, *cbSituacao, *cbEstCivil, *cbSexo, *cbCtrlDocumento;
    TZNCombo *cbEmpresa, *cbMotivoCancelamento;
    TCampoConsulta *edBairro, *edCidade, *edCobrador;
    QCheckBox *cbPendencia, *cbAtCadAssociado;
    QToolButton *btEditaNome, *btEdDtCadastro, *btEdCpf, *btVerificaCpf, *btConCep, *btMapaEndereco;
    // "&2 - Info. Empresarial" (hidden) and "&2 - Info. Convênio"
    TZNEdit *edSocio, *edRgSocio, *edSspRgSocio, *edCpfSocio, *edNaturalSocio;
    TData *edNascimentoSocio;
    TZNEdit *edContatoRelNome, *edContatoRelFone1, *edContatoRelFone2, *edContatoRelRamal, *edContatoRelCel,
        *edContatoRelEmail;
    TCampoConsulta *edConvenio, *edSetor;
    TZNEdit *edCvoResponsavel, *edCvoContrato, *edCvoCpf;
    QuadroFoto *imPessoa;
    // lower tabs
    TCampoConsulta *edPlano, *edVendedor, *edConta, *edCobBairro;
    TData *edVencimento;
    TZNEdit *edDia, *edNParcela, *edLimite, *edOrigem, *edNatural, *edProfissao, *edEmpresa, *edCobEndereco,
        *edCobNumero, *edCobFone;
    QComboBox *cbTpCarne, *cbSel, *cbLocalCobranca, *cbAppVerPreco;
    TZNCombo *cbLote;
    TMemoFormatado *mmObs, *mmMensagem;
    QTableWidget *dbgDependente;
    QLabel *lbDicaCarencia;  // the F8 hint under the dependants
    QPushButton *btIncluiDep, *btAlteraDep, *btExcluiDep;

    // the member's history on the lower tabs (frmcadassociadoabas.cpp)
    QTabWidget *PageControl1, *PageControl2, *PageControl3;
    TZNStg *dbgMensalidade, *dbgRemocao, *dbgEquipamento, *dbgHistorico, *dbgEvento, *dbgSCPC, *dbHistCobranca,
        *dbgConsulta, *dbgRequisicoes, *dbgAnexo, *rzNotificacaoApp;
    QPushButton *SbExcluirMen, *SbAbonarMensalidade, *SbExcluirRem, *btImpRem, *SbExcluirEmprestimo, *SpeedButton1,
        *SpeedButton2, *Button3, *btIncluinot;
    QAction *Cancelarremessa1, *Alterarvalordeparcela1, *ReImprimirrecibo1, *Reimprimirrecibo2, *Reimprimirrecibo3,
        *Cartadeincluso1, *Cartadeexcluso1;

    void pgComplementosChange(int indice);
    void PageControl1Change(int indice);
    void PageControl2Change(int indice);
    void PageControl3Change(int indice);
    void AbreMensalidades(bool ultima);
    void AbreRemocoes();
    void AbreEquipamentos();
    void AbreHistorico();
    void AbreEventos();
    void AbreScpc();
    void AbreHistCobranca();
    void AbreConsultas();
    void AbreRequisicoes();
    void AbreAnexos();
    void AbreNotificacoes();
    void SbExcluirMenClick();
    void SbAbonarMensalidadeClick();
    void Cancelarremessa1Click();
    void Alterarvalordeparcela1Click();
    void ReImprimirrecibo1Click();
    void Reimprimirrecibo2Click();
    void Reimprimirrecibo3Click();
    void SbExcluirRemClick();
    void btImpRemClick();
    void SbExcluirEmprestimoClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void dbgHistoricoDblClick();
    void dbHistCobrancaDblClick();
    void dbgMensalidadeDblClick();
    void dbgAnexoDblClick();
    void Button3Click();
    void btIncluinotClick();
    void CartaDependente(int documento);
    void AditivoDependente(int modelo, const QString &tipo);
    // The rows a tab shows (empty until it was loaded).
    const Linhas &linhasAba(AbaFicha aba) const;
    bool abaCarregada(AbaFicha aba) const;

    CadastroDependentes &dependentes() { return m_dependentes; }
    const RegistroAssociado &registro() const { return m_registro; }

    void cbTipoChange();
    void cbTpCarneChange();
    void edCpfExit();
    void edNomeExit();
    void edCadastroExit();
    void edDtCarenciaExit();
    void edNascimentoExit();
    void edNParcelaExit();
    void edVencimentoExit();
    void btConCepClick();
    void btMapaEnderecoClick();
    void btIncluiDepClick();
    void btAlteraDepClick();
    void btExcluiDepClick();
    // The dependants tab: read once, the first time it is shown.
    void AbreDependentes();
    // The grid's keys and double click do only what the button would, when
    // the permissions left it enabled.
    void AcionaBotaoDependente(QPushButton *botao);

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;
    // On the dependants' grid: Insert/F1 include, F2 alter, Delete/F3 exclude
    // or restore, F8 the dependant's grace date.
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    QWidget *criaGeral();
    QWidget *criaEmpresarial();
    QWidget *criaConvenio();
    QWidget *criaPlano();
    QWidget *criaCompl();
    QWidget *criaDependentes();
    QWidget *criaHistorico();
    QWidget *criaMensalidades();
    QWidget *criaRemocoes();
    QWidget *criaEquipamentos();
    QWidget *criaConsultas();
    QWidget *criaAnexos();
    QWidget *criaApp();
    void ligaAbas();
    void permissoesAbas();
    // Reads a tab's list once (again when `forca`); false when it failed.
    bool carregaAba(AbaFicha aba, int aguarde, const QString &erro, const QVariant &parametro, bool forca = false);
    void mostraAba(AbaFicha aba);
    TituloFicha tituloAtual(AbaFicha aba) const;
    int linhaAtual(AbaFicha aba) const;
    void reimprimeRecibo(AbaFicha aba, int parcelaFixa);
    // A history note or collection entry in its detail dialog.
    void abreNota(AbaFicha aba, int linha);
    static QColor corDoDestaque(DestaqueFicha d);
    void imprime(int documento, const QVariant &chave, int dependente = 0);
    bool teclaAbas(QWidget *alvo, QKeyEvent *e);
    void ligaCampos();
    void AjustaTipoPessoa();
    void AjustaTipoCarne();
    void MostraIdade();
    void MarcaAbasTexto();
    void MostraDependentes();
    void travaCampo(QLineEdit *edit, QToolButton *botao);
    // False when the event was refused (the user was told why).
    bool evento(const QString &evento, const QString &texto);

    RegistroAssociado m_registro;
    CadastroDependentes m_dependentes;
    Vinculos<RegistroAssociado> m_campos;
    bool m_nomeAberto = false, m_cpfAberto = false;
    int m_abaDependentes = -1;
    AbasFicha m_fichaAbas;
    std::map<AbaFicha, TZNStg *> m_grades;
};

}  // namespace velkor
