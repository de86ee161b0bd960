#pragma once
// The member record (a person row of nature 1) as its editor loads and saves
// it: the contract number from the company's generator, the age-limit block,
// the member's events and the audit row of an update. The dependants kept in
// memory while the member is edited (dependentes.h) are written by the same
// save, in the same transaction.

#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/base/money.h"
#include "core/database/edicao.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace velkor {

class TDm;
class CadastroDependentes;

inline constexpr int NaturezaAssociado = 1;
// The longest observation the editor keeps (the column's size).
inline constexpr int TamanhoObservacao = 10000;

// pes_situacao
enum SituacaoAssociado { Cancelado = 0, Ativo = 1, Bloqueado = 2, BloqueadoFuneral = 3, BloqueadoFarmacia = 4 };
// pes_natbloqueio: why a member is "BLOQUEADO"
enum MotivoBloqueio { SemMotivo = 0, MensalidadesPendentes = 1, BloqueadoPorUsuario = 2, IdadeExcedida = 3 };

struct RegistroAssociado {
    qint64 codigo = 0;
    qint64 contrato = 0;
    int empresa = 0;           // written by the insert only
    QDate dtCadAux;            // the day the member was keyed in; insert only
    QDate dtCancelamento;      // written back as loaded
    int natBloqueioCarregado = 0;
    qint64 motivoCarregado = 0;  // the cancellation reason read at load

    int tipo = 0;  // 0 "FÍSICA", 1 "JURÍDICA"
    QString nome, endereco, numero, referencia, cep, fone, celular, whatsapp, email;
    QString rgIe, cpfCnpj, naturalidade, profissao, proEmpresa;
    QDate nascimento, cadastro, carencia, vencimento;
    int diaCobranca = 0;  // pes_diacobranca, his billing day; 0: none stored
    int estCivil = 0, sexo = 0, situacao = Ativo, ctrlDocumento = 0, sel = 0, tpCarne = 0, appVerPreco = 0;
    int localCobranca = -1;  // no entry chosen
    qint64 plano = 0, bairro = 0, cidade = 0, vendedor = 0, cobrador = 0, cobBairro = 0, convenio = 0, setor = 0,
           contaBoleto = 0, lote = 0;
    qint64 motivoCancelamento = 0;  // 0: the combo holds no entry of the list
    int qtdeParcelas = 0;
    Money limite;
    bool pendencia = false, atualizar = false;
    QString cobEndereco, cobNumero, cobFone, origem, mensagem, observacao;
    QString socioNome, socioRg, socioSsp, socioCpf, socioNatural;
    QDate socioNascimento;
    QString contatoNome, contatoFone1, contatoFone2, contatoRamal, contatoCelular, contatoEmail;
    QString cvoResponsavel, cvoContrato, cvoCpf;
    // The stored picture as read; replaced only when a new one is taken or it
    // is removed, so a picture the screen cannot show is kept.
    QByteArray foto;
    Lido<RegistroAssociado> lido;  // as CarregaAssociado read him
};

std::optional<RegistroAssociado> CarregaAssociado(TDm &dm, qint64 codigo);

// The billing day the record saves (and "Dia" shows): the day loaded while
// the next due date stays as loaded or falls on that day (a shorter month's
// last day standing for a later one); otherwise the day of the date typed,
// the day the member chooses. A member stored without a day takes his
// date's.
int DiaCobrancaDoRegistro(const RegistroAssociado &a);

// The configured age limit is exceeded (a member exactly at it is not).
// 0 or less: no limit.
bool IdadeLimiteExcedida(const QDate &nascimento, int idadeLimite, const QDate &hoje = QDate::currentDate());

// The age label of a birth date: "N anos", shown only for 1 to 110 years.
QString TextoIdade(const QDate &nascimento, const QDate &hoje = QDate::currentDate());

// The caption of a birth date in the holder's and the dependant's editors.
inline const QString RotuloNascimento = QStringLiteral("Nasc.");
// A birth date typed (at the include, or changed from the one loaded), the
// holder's or his company partner's, is never after today: refused naming
// "Nasc.". A date stored before and left as it was is no typing of this save.
Desfecho ConfereNascimentos(const RegistroAssociado &a, const QDate &hoje = QDate::currentDate());

// The status and block reason a save writes.
struct SituacaoGravada {
    int situacao;
    int motivo;
};
SituacaoGravada SituacaoAoGravar(ModoCadastro modo, const RegistroAssociado &a, int idadeLimite,
                                 const QDate &hoje = QDate::currentDate());

// The company's contract generator, trimmed; empty when none is set.
QString GeradorContratoEmpresa();
inline const QString GeradorNaoConfigurado = QStringLiteral(
    "O Gerador de código para o associado para essa empresa ainda não foi configurado, por favor configure para "
    "continuar.");
// Why no contract can be numbered: the session has no company (the user's
// company is missing, inactive or has no city), or the company has no generator.
QString MotivoSemGerador();
inline const QString IdadeLimiteAviso = QStringLiteral(
    "O limite de idade foi excedido, é necessário a liberação,\raté que a liberação seja efetuada o associado "
    "ficará bloqueado.");

// The member's save in the caller's transaction (ExecutaGravacao): insert
// (new code and contract number, event "INCLUSÃO DE CONTRATO") or update of
// the fields that differ from `lido` (without it, from what is stored),
// refused whole when another desk changed one of them since (audited in
// logsql under `tela`), then the dependants' pending changes.
// Include fills a.codigo and a.contrato. Done with the age-limit warning when
// the member was blocked for his age.
Desfecho GravaAssociado(TDm &dm, ModoCadastro modo, RegistroAssociado &a, CadastroDependentes *dependentes,
                        const QString &tela);
// The whole save as the editor runs it: one transaction; on failure nothing
// stays and the error log gets a line.
Desfecho SalvaAssociado(TDm &dm, ModoCadastro modo, RegistroAssociado &a, CadastroDependentes *dependentes,
                        const QString &tela);

// A member event written at once in a transaction of its own (the changes
// of name, CPF, registration and grace dates), shown on the record.
Desfecho GravaEventoAssociado(TDm &dm, qint64 codigo, const QString &tela, const QString &evento,
                              const QString &texto);

// The CPF/CNPJ typed, as the field's exit checks it when the configuration
// makes it mandatory: empty is accepted; a person's eleven digits and a
// company's fourteen must pass their check digits.
Desfecho ConfereDocumento(int tipo, const QString &documento);

}  // namespace velkor
