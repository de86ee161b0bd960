#pragma once
// The collectors' tablet closings (tables the tablet program fills), their
// instalments and deposits; putting a closing back to pending and deleting a
// wrong deposit line, both recorded in logsql. And the closing e-mail: each
// closed desk of a day mailed to its cashier as "caixa.pdf", every desk
// reported as sent or failed.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "core/network/email.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace velkor {
class TDm;
}

namespace velkor::financeiro {

enum class SituacaoTablet { Qualquer, Pendente, Baixado, ComErro };

struct FiltroTablet {
    QDate de, ate;
    SituacaoTablet situacao = SituacaoTablet::Qualquer;
    int colaborador = 0;        // 0 any
    std::vector<int> empresas;  // empty: any
};

struct FechamentoTablet {
    int caixa = 0;
    QDate data;
    QString hora;
    int colaborador = 0;
    QString nome;
    Money total;
    QDateTime lancado;
    int situacao = 0;
    QString versao;
};
std::vector<FechamentoTablet> FechamentosTablet(TDm &dm, const FiltroTablet &f);

struct MensalidadeTablet {
    QString contrato, associado, coordenada, hora;
    QDate baixa;
    Money pagoTablet;
    bool encontrada = false;  // the title instalment exists in recpag
    Money pagoSistema;
    int caixaBaixa = 0;
    QString quemBaixou;
};
std::vector<MensalidadeTablet> MensalidadesTablet(TDm &dm, int caixa);

struct DepositoTablet {
    qint64 codigo = 0;
    QString conta;
    Money valor;
    QString autenticacao;
};
std::vector<DepositoTablet> DepositosTablet(TDm &dm, int caixa);

Desfecho VoltaTabletParaPendente(TDm &dm, int caixa, const QString &tela);
Desfecho ExcluiDepositoTablet(TDm &dm, qint64 deposito, const QString &tela);

// Closing e-mail.
struct CaixaEmail {
    int caixa = 0;
    int colaborador = 0;
    QString nome;
    QString email;
};
// Closed desks of the day whose cashier has an address; `colaboradores` empty: every one.
std::vector<CaixaEmail> CaixasParaEmail(TDm &dm, const QDate &dia, const std::vector<int> &colaboradores);

// "14 DE DEZEMBRO DE 2026".
QString PeriodoPorExtenso(const QDate &dia);
// The desk's printout as a PDF file.
void GravaPdfCaixa(TDm &dm, const CaixaEmail &c, const QDate &dia, const QString &arquivo);

struct EnvioCaixa {
    CaixaEmail caixa;
    bool enviado = false;
    QString erro;
};
using ProgressoEnvio = std::function<void(int atual, int total)>;
// One mail per desk with its PDF, written in a temporary folder and removed
// afterwards; a failure goes on with the next desk.
std::vector<EnvioCaixa> EnviaCaixasPorEmail(TDm &dm, const ContaEmail &conta, const QDate &dia,
                                            const std::vector<CaixaEmail> &caixas, const QString &login,
                                            const ProgressoEnvio &progresso = {});
// "Caixas enviados com sucesso." when all went; else which went and which failed.
QString ResumoEnvio(const std::vector<EnvioCaixa> &envios);

inline const QString SemFechamentosTablet = QStringLiteral("Não foram encontrados caixas enviados com esse filtro.");
inline const QString SelecioneCaixaPendente = QStringLiteral("Selecione um caixa para voltar como pendente.");
inline const QString ErroAtualizarSituacao = QStringLiteral("Erro ao atualizar situação.");
inline const QString DepositoExcluido = QStringLiteral("Lançamento excluído com sucesso.");
inline const QString ErroExcluirDeposito = QStringLiteral("Erro ao excluir registro, tente novamente mais tarde.");
inline const QString SemCaixaParaEmail = QStringLiteral("Não existe caixa com esse filtro para ser enviado.");
inline const QString CaixasEnviados = QStringLiteral("Caixas enviados com sucesso.");

}  // namespace velkor::financeiro
