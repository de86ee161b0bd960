#pragma once
// The staff record (colaborador) without windows: load, the password rule,
// the checks before saving, the save with its link lists and goals in one
// transaction, the soft delete and the forced logout of the staff list.

#include "admin/logoff.h"
#include "admin/metas.h"
#include "admin/parametrocolaborador.h"
#include "admin/vinculoscolaborador.h"
#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/base/money.h"
#include "core/database/edicao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace velkor {

class TDm;

// The shown value of an existing password: never the hash itself.
inline const QString SenhaMascara = QStringLiteral("MOCHILAX");

struct ImpressorasColaborador {
    QString contrato, carterinha, carne, autenticacao;  // printer names
    int previewContrato = 0, previewCarterinha = 0, previewCarne = 0, previewAutenticacao = 0;  // 0 print, 1 preview
};

// The record as the editor shows it; texts as typed (masks included), codes
// 0 for none.
struct DadosColaborador {
    int codigo = 0;
    QString nome, cep, endereco, numero, complemento, bairro;
    int cidade = 0;
    QString cpf, rg, fone, celular, cnh, ctps, titEleitor, ctMilitar, funcao, email;
    QDate dtAdmissao, dtDemissao, dtNascimento;
    int situacao = 1;  // 0 INATIVO, 1 ATIVO, 2 BLOQUEADO
    int empresa = 0;
    QList<int> empVisualiza;
    QString usuario;
    QString senhaTablet;
    ParametroColaborador parametro;
    int nivel = 0;
    bool gerenteExclusao = false, solAtCadastral = false;
    Money rendimento;
    bool bxCarteira = false, telaCobranca = false, geraTarefa = false;
    int planoConta = 0;
    Taxa comissao;
    int fornecedor = 0, regiao = 0, gestor = 0, equipe = 0;
    Taxa comissaoVenda;
    int conta = 0;
    bool relGlobal = true, alteraHist = false;
    ImpressorasColaborador impressoras;
    int impAposReceber = 1;  // 0 "NÃO IMPRIMIR APÓS REC", 1 "IMPRIMIR APÓS REC"
    QString pcImpReq;
    QString hrInicial, hrFinal, hrSabInicial, hrSabFinal;
    QString msgBoas;
    int grupoMeta = 0;
    QString crm;

    // The stored hash of the record being edited (empty for a new one), and
    // the password field: whether it was edited and what it holds then.
    QString senhaGuardada;
    bool senhaEditada = false;
    QString senhaDigitada;
    Lido<DadosColaborador> lido;  // as CarregaColaborador read him
};

// The edited lists that the save writes with the record.
struct ListasColaborador {
    ListaVinculo contas{TipoVinculo::Conta};
    ListaVinculo fornecedores{TipoVinculo::Fornecedor};
    ListaVinculo planosConta{TipoVinculo::PlanoConta};
    ListaVinculo centrosCusto{TipoVinculo::CentroCusto};
    ListaVinculo especialidades{TipoVinculo::Especialidade};
    ListaMetas metas;
    bool gravaEspecialidades = false;  // only while the doctor tab is shown
};

// A new record: admission today, "ATIVO", "Relatório Global" ticked.
DadosColaborador NovoColaborador(const QDate &hoje);
// The row; a collector's fields are emptied when he is no collector, the team
// when he is no seller. Nothing when the row is missing.
std::optional<DadosColaborador> CarregaColaborador(TDm &dm, int codigo);
// The record's link lists and goals (the specialities only for a doctor shown).
ListasColaborador CarregaListasColaborador(TDm &dm, int codigo, bool carregaEspecialidades);

// col_senha to write: the stored hash while the field was not edited; after
// an edit the hash of the typed text (null for an empty field of a record
// without a password).
QVariant ValorSenhaColaborador(const QString &senhaGuardada, bool editada, const QString &digitada);

// "1,2,5"
QString TextoEmpresasVisualiza(const QList<int> &empresas);
QList<int> LeEmpresasVisualiza(const QString &texto);

// A working-hours edit that is blank or still shows its empty mask; 00:00
// is a time like any other.
bool HoraExpedienteVazia(const QString &hora);
// Why the end of a day's working hours cannot be saved, naming it by
// `rotulo`; empty when it can. An end at "00:00" is refused: the login and
// the hours' watch read it as no hours set, so a day worked up to midnight
// ends at 23:59. So is an end not after its start: the hours begin and end
// on the same day.
QString RecusaFimExpediente(const QString &inicio, const QString &fim, const QString &rotulo);
// Captions of the mandatory fields left empty: a collector's chart account
// and supplier, a seller's team, and the own cash account of anyone with a
// cash-desk type.
QStringList ObrigatoriosColaborador(const DadosColaborador &d);

// The captions of the fields a refusal puts the focus on.
inline const QString RotuloVisualiza = QStringLiteral("Visualiza");
inline const QString RotuloUsuario = QStringLiteral("Usuário");
inline const QString RotuloSenha = QStringLiteral("senha");
// The staff member's own cash account, beside "Tipo de caixa".
inline const QString RotuloContaCaixa = QStringLiteral("Conta do caixa");
// The four working hours, as the mandatory check and the refusals name them.
inline const QString RotuloHoraInicial = QStringLiteral("Hora inicial (Segunda a Sexta)");
inline const QString RotuloHoraFinal = QStringLiteral("Hora final (Segunda a Sexta)");
inline const QString RotuloHoraSabInicial = QStringLiteral("Hora inicial (Sabado)");
inline const QString RotuloHoraSabFinal = QStringLiteral("Hora final (Sabado)");
// The birth date, never after today.
inline const QString RotuloNascimentoColaborador = QStringLiteral("Nascimento");

// The support login's name, refused as a staff member's login.
bool LoginReservado(const QString &usuario);
// The first character of the login name (as the edit gives it, in capitals)
// that the column would store otherwise ("'" becomes "´", a curly quote a
// plain one) or cannot store (what Latin-1 lacks), so that the typed name
// would never match; empty when it is kept as is.
QString CaractereAlteradoNoLogin(const QString &usuario);
// True when the staff member is the only one left who can log in (a login
// name, a password, "ATIVO", not deleted, an existing level): without him
// nobody could log in any more.
bool UltimoUsuarioAtivo(TDm &dm, int codigo);
// Refused for the last active user; asked before the delete's question.
Desfecho PodeExcluirColaborador(TDm &dm, qint64 codigo);

// The save of include and alter: the checks (no company to see; the
// mandatory fields; a login name that is reserved, that the column would
// change or that another staff member has; a login without a password; the
// last user who can log in left unable to), then in one transaction the row, the link lists, the
// goals and the specialities. An alter writes only the fields, links and
// goals that differ from what was loaded (`lido`; without it, from what is
// stored), refused whole when another desk changed one of those fields or
// goals since. The row's statement goes to logsql without the password
// values. When the record is the logged user's own, his session printers
// follow it. On success `d` is the staff member as stored (with the new code
// after an include).
Desfecho GravaColaborador(TDm &dm, ModoCadastro modo, DadosColaborador &d, const ListasColaborador &listas,
                          const QString &tela);

// Once the user confirmed: the soft delete, in logsql; refused like
// PodeExcluirColaborador.
Desfecho ExcluiColaborador(TDm &dm, qint64 codigo, const QString &tela);

// "Deslogar" of the staff list for the selected row ("SIM"/"NÃO" as shown):
// asks first; done when the list should be searched again. The release's
// write runs under espera (see DeslogaUsuario).
Desfecho DeslogaColaborador(int codigo, const QString &logadoNaLista, bool confirmado,
                            const EsperaDeslogar &espera = {});

// The staff list's query (code, name, logged, status, login, level).
extern const QString SqlListaColaborador;

}  // namespace velkor
