#pragma once
// What one run of the program knows about its session: who is logged in, the
// configuration row, his company, the mail accounts, the versions the update
// service reported, his permission lines and a few hand-over values between
// screens. Plain records, filled by the login and the loaders; nothing here is
// written back anywhere.

#include "core/base/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>

namespace velkor {

struct TInfoUsuario {
    int Usr_Codigo = 0;  // 0 = nobody logged in (before login, support session)
    int Usr_EmpCodigo = 0;
    int Usr_TpCaixa = 0;  // 0 none, 1 simple cash desk, 2 global cash desk
    QString Usr_Nome;     // login name
    QString Usr_nomeCompleto;
    QString Usr_EmpVisualiza;  // comma-separated company codes
    QString Usr_CC;            // own cash account
    int Usr_CaiCodigo = -1;    // today's open cash desk, -1 when none
    QString Usr_ImpContrato;
    QString Usr_impCarterinha;
    QString Usr_hrInicial;
    QString Usr_hrFinal;
    QString usr_hrsabInicial;
    QString usr_hrsabfinal;
    QString Usr_impCarne;
    QString Usr_MiniImpressora;
    int Usr_Cobrador = 0;
    int Usr_AlteraHist = 0;
    Taxa Usr_Comissao;
    int Usr_CodForn = 0;
    int Usr_Plc = 0;
    int Usr_BxCarteira = 0;
    int Usr_telaCobranca = 0;
    QString Usr_ComputadorImpGuia;
    QString Usr_crm;
    QDate Usr_Dtnascimento;
    QString Usr_MsgBoasVindas;
    int Usr_PreviewContrato = 0;
    int Usr_PreviewCarterinha = 0;
    int Usr_PreviewCarne = 0;
    int Usr_PreviewRemRecAut = 0;
    int Usr_SolAtCadastral = 0;
    int Usr_ImpAposRecebimento = 1;
    // The typed password is never kept: the password change checks the
    // current one against the stored hash instead.
};

struct TInfoCfg {
    int Cfg_PclRecebimento = 0;
    int Cfg_PclFuneral = 0;
    int Cfg_PclRemocao = 0;
    int Cfg_PclTxAdesao = 0;
    int Cfg_PlcRenegociacao = 0;
    int Cfg_PlcEmprestimo = 0;
    int Cfg_PlcTarBancaria = 0;
    int Cfg_QtdePclAut = 0;
    int Cfg_idadeLimite = 0;
    int Cfg_DescontoRec = 0;
    int Cfg_HrExpediente = 0;
    QString Cfg_PrtFilho;
    QString Cfg_CodCLiente;
    QString Cfg_registro;  // from the update service, not a column
    QString Cfg_wsSms;     // deciphered
    int Cfg_cpfObrigatorio = 0;
    int Cfg_ModAgenda = 0;
    int Cfg_ModAppCliente = 0;
    int Cfg_plcAbonoPcl = 0;
    int Cfg_fechaCaixaNeg = 0;
    QString Cfg_PreConsulta;
    int Cfg_TpAgendamento = 0;
    int Cfg_SmsBoasVindas = 0;
    int Cfg_VerLocBd = 0;
    int Cfg_TrazerTodosAssoc = 0;
    int Cfg_ReaberturaCaixa = 0;
    int Cfg_PermLctoRetroativo = 0;
    int Cfg_VersaoSistema = 0;  // program version without dots: 2.1.4.7 -> 2147
    int Cfg_QtdePclImpCarne = 0;
    int Cfg_QtdeDiaAtCad = 0;
    int Cfg_AltDtCarencia = 0;
    int Cfg_ImpReciboRec = 0;
    int Cfg_tpOrdemCarne = 0;
    QDate cfg_dtatual;  // the server's date at load time
    int Cfg_DtVctoDiaMovCc = 0;
    int Cfg_DtConcTransf = 0;  // 0: a money transfer in simple cash-desk mode is not reconciled
};

struct TInfoEmp {
    QString Emp_Razao;
    QString Emp_Logradouro;
    QString Emp_Bairro;
    QString Emp_Fone;
    QString Emp_CidadeUF;
    QString Emp_Cep;
    QString Emp_Parametro;  // 17 flags
    QString Emp_cnpj;
    QString Emp_Cidade;
    QString Emp_UF;
    Money Emp_VlrTxAdesao;
    Money Emp_VlrRemocao;
    int Emp_ModGuiaConsulta = 0;
    QString Emp_geradorAssoc;
    int Chs_padrao = 0;
    int Chs_Devolvido = 0;
    int Chs_transito = 0;
    int Chs_baixado = 0;
    int Chs_repasse = 0;
    int Ctc_codigo = 0;
    int Emp_AlteraTxAdesao = 0;
    int Emp_DocAuxAssociado = 0;
    int Emp_qtdeViaRecibo = 0;     // receipt copies; a company that never set them has 1
};

// A mail account: the maker's default one (error reports) or the company's.
struct TInfoMail {
    int Mail_Port = 0;
    QString Mail_host;
    QString Mail_userName;
    QString Mail_password;
    QString Mail_Adress;
    QString Mail_text;
    bool Mail_SSL = false;
    bool Mail_TLS = false;
};
using TInfoMailCliente = TInfoMail;

struct TInfoReg {
    int Reg_VersaoSis = 0;
    int Reg_VersaoBD = 0;
    int Reg_VersaoAux = 0;
};

// Member data by contract: code, name, RG, CPF/CNPJ, postcode, phone, street,
// number, district, city and state, in that order.
using TRetDadosAssociado = QStringList;

constexpr int LinhasPermissao = 179;
constexpr int PosicoesPermissao = 30;
// Entry n (1..179) is line n of the user's permission level; index 0 unused.
using TTabelaPermissao = std::array<QString, LinhasPermissao + 1>;

// The member list's extra filter: the readable text the user composed and
// the condition (" and ..." with "?" placeholders) with the values it binds.
struct TFiltroAdicional {
    QString texto;
    QString condicao;
    QVariantList valores;
    bool vazio() const { return condicao.isEmpty(); }
};

struct Sessao {
    TInfoUsuario InfoUsuario;
    TInfoCfg InfoCfg;
    TInfoEmp InfoEmp;
    TInfoMail InfoMail;
    TInfoMailCliente InfoMailCliente;
    TInfoReg InfoReg;
    TRetDadosAssociado RetDadosAssociado;
    TTabelaPermissao TabelaPermissao;
    // Set only by the support login and by the start on a database without
    // any login name: the session that no permission line gates. A staff
    // member's name (even "SUPORTE") never grants it.
    bool SessaoSuporte = false;

    QString SufixoPerfil;
    QString TextoPesquisaInicial;
    TFiltroAdicional FiltroAdicional;
    qint64 CodigoSelecionado = 0;
    QString HoraRelogio;
    int VigiaExpediente = 0;
    int AvisoDezMinutos = 0;
    bool MensagemExibida = false;
    bool ReagendamentoVerificado = false;
    QString ArquivoAtualizacao;
    QString PastaAtualizacao;
    QString PastaFtp;
    int TipoProduto = 0;  // 0 funeral products, 1 loan products
    QString NomeMedicamento;
    QString NomeAutorizador;
    QString CodigoAutorizador = QStringLiteral("0");
};

// The session of this run.
Sessao &sessao();
// Back to the state of a fresh start (a new login, tests).
void reiniciaSessao();

// Named constants shared by the screens.
namespace constantes {
inline const QString TituloSistema = QStringLiteral("Velkor - Gerenciamento para planos de assistência familiar");
inline const QString TituloAplicacao = QStringLiteral("Velkor - Gerenciamento para plano de assistência familiar");
inline const QString TituloCurto = QStringLiteral("ZN4 - Velkor");
inline const QString TituloConfirmacao = QStringLiteral("Confirmação");
inline const QString FonteTitulo = QStringLiteral("Segoe UI");
constexpr int LimiteTagCancelamento = 9999999;
constexpr int CaixaNenhum = -1;
inline const QString ExtensaoFoto = QStringLiteral("jpg");
inline const QString FonteRelatorio = QStringLiteral("tahoma");

// Title origins (rpg_origem).
namespace origem {
constexpr int GeracaoManual = 1;
constexpr int LancamentoManual = 3;
constexpr int ReceberDigitadoFuneral = 4;
constexpr int ConsultaClinica = 5;
constexpr int Pagar = 6;
constexpr int Renegociacao = 10;
constexpr int Emprestimo = 20;
constexpr int GeracaoAutomatica = 30;
}  // namespace origem

// Title natures (rpg_natureza).
namespace natureza {
constexpr int Mensalidade = 1;
constexpr int Remocao = 2;
constexpr int TaxaAdesao = 3;
constexpr int Funeral = 4;
constexpr int ConsultaOuComissao = 5;
constexpr int Digitado = 7;
constexpr int Renegociacao = 8;
constexpr int Emprestimo = 20;
}  // namespace natureza
}  // namespace constantes

}  // namespace velkor
