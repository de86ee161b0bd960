#pragma once
// The login gate and the completion of an accepted login, without windows:
// the login window gathers the two texts, calls imEntrarClick and moves the
// focus as told. Messages go through Mensagem.

#include "core/base/desfecho.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace velkor {

class TDm;

// The staff row the login query found, as read.
struct LinhaLogin {
    int col_codigo = 0;
    int emp_codigo = 0;
    QString col_paramentro;
    QString col_usuario;
    QString col_nome;
    QString col_senha;
    QString emp_visualiza;
    QString cta_codigo;
    int plc_codigo = 0;
    int pes_codigo = 0;
    QVariant col_comissao;
    QString col_impcontrato, col_impcarterinha, col_impcarne, col_miniimpressora;
    QString col_hrinicial, col_hrfinal, col_hrsabinicial, col_hrsabfinal;
    QString col_crm;
    int col_atsolicitacaocad = 0;
    int col_bxcarteira = 0;
    int col_telacobranca = 0;
    int col_alterahist = 0;
    QString col_pcimpreq;
    QString col_msgboas;
    int col_previewcontrato = 0, col_previewcarne = 0, col_previewcarterinha = 0, col_previewremautrec = 0;
    int col_impaposreceber = 1;
    int col_situacao = 0;
    int col_logado = 0;
    int col_excluido = 0;
    QDate col_dtnascimento;
    QString nvp_acesso;
    QString nvp_descricao;
};

enum class ResultadoLogin {
    Recusado,   // the window stays open with what was typed
    Suporte,    // support session opened: the window closes
    Concluido,  // staff session started: the window closes
    Encerrado,  // the mandatory password change was cancelled: the program ends
};
enum class FocoLogin { Nenhum, Usuario, Senha };

struct RespostaLogin {
    ResultadoLogin resultado = ResultadoLogin::Recusado;
    FocoLogin foco = FocoLogin::Nenhum;
    QString mensagem;  // why it was refused, for the window to show
};

// Arguments of the mandatory password change.
struct PedidoTrocaSenha {
    QString login;
    int colCodigo = 0;
    QString hashAtual;
};

class TLogin {
public:
    explicit TLogin(TDm &dm);

    // The mandatory change; returns whether a new password was stored. The
    // login window shows TFrmTrocaSenha (mandatory) here; without it the
    // change is not made and the program ends.
    std::function<bool(const PedidoTrocaSenha &)> TrocaSenhaObrigatoria;

    // "ENTRAR": the gate, then the completion.
    RespostaLogin imEntrarClick(const QString &usuario, const QString &senha);

    // The row that owns the login name (an active one first, then the lowest
    // code), when the password matches it.
    std::optional<LinhaLogin> BuscaUsuario(const QString &usuario, const QString &senha);

private:
    RespostaLogin ConcluiLogin(const LinhaLogin &linha, const QString &usuario);
    RespostaLogin CompletaSessao(const LinhaLogin &linha, const QString &usuario);
    // Claims the single session's mark: refused when another login holds it,
    // an error when it could not be written.
    Desfecho MarcaLogado(int colCodigo);
    void LiberaMarca(int colCodigo);
    // Every login starts from an empty user, company and level.
    void NovaSessao();
    // The user's screen profiles and the companies he may see.
    void CarregaListasUsuario();
    void CarregaUsuarioSessao(const LinhaLogin &linha);
    void AbreSessaoSuporte();
    int AtualizaCobrancasHoje();

    TDm &m_dm;
};

// Position n (1-based) of the flag string as a digit; throws a clear error
// when it is missing or no digit.
int PosicaoParametro(const QString &parametro, int posicao);

// The last login name remembered on this workstation, and writing it.
QString UltimoUsuario();
void GravaUltimoUsuario(const QString &usuario);

}  // namespace velkor
