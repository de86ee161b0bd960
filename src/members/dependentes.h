#pragma once
// A member's dependants while his record is edited: read when the tab opens,
// added, changed, excluded or restored in memory, and written by the
// member's save in its transaction (a cancel leaves the database as it was).
// New dependants are numbered by the save from the highest number the member
// ever had, excluded ones included, so a number is never reused.

#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace velkor {

class TDm;

// dep_tipo
inline const QStringList &TiposDependente()
{
    static const QStringList t = {QStringLiteral("DEPENDENTE"), QStringLiteral("ADICIONAL"),
                                  QStringLiteral("ADICIONAL + 2"), QStringLiteral("DEFICIENTE"),
                                  QStringLiteral("FALECIDO(A)")};
    return t;
}

// A dependant is saved with a kinship; a new database has none until the
// office registers its own.
inline const QString SemParentesco = QStringLiteral(
    "Escolha o parentesco do dependente. Se a lista estiver vazia, os parentescos precisam ser cadastrados antes "
    "(\"Cadastro\" > \"Parentesco\").");

struct RegistroDependente {
    qint64 pesCodigo = 0;  // 0 until the member's save for a row added here
    int codigo = 0;
    qint64 parentesco = 0;
    QString nome;
    QDate nascimento, cadastro, carencia;
    int qtdeRemocao = 0;
    int tipo = 0, sexo = 0, estCivil = 0, appVerPreco = 0;
    QString obs, endereco, numero, profissao, cep, fone, celular, email, rg, cpf;
    qint64 bairro = 0, cidade = 0;
    Money limite;
    bool excluido = false;
    QByteArray foto;  // empty: no picture (stored as null)
    // read with the row
    QString parentescoDescricao;
};

// "select coalesce(max(dep_codigo),0) ..." of the member: every row counts.
int UltimoCodigoDependente(TDm &dm, qint64 pesCodigo);

class CadastroDependentes {
public:
    // The member's rows by number; excluded ones with `comExcluidos` (the
    // member's editor lists them, to restore one).
    void carrega(TDm &dm, qint64 pesCodigo, bool comExcluidos);
    bool carregado() const { return m_carregado; }
    int ultimoCodigo() const { return m_ultimo; }
    const QList<RegistroDependente> &linhas() const { return m_linhas; }

    // The dialog's save: the name is mandatory; the grace date follows the
    // registration date by the company's rule. A new row takes the next number.
    Desfecho inclui(TDm &dm, int empresa, RegistroDependente d);
    Desfecho altera(TDm &dm, int empresa, int linha, RegistroDependente d);

    // The question before excluding (or restoring an excluded) row.
    QString perguntaExclusao(int linha) const;
    // After yes: a saved row is marked excluded (or restored) with its event
    // for the save; a row added since the tab opened just goes.
    void alternaExclusao(int linha);

    // In the caller's transaction, after the member's row: the rows changed
    // since the tab opened (only their changed columns, each while another
    // desk left it as loaded: otherwise refused naming it), the new ones
    // numbered after the member's highest, and the pending events.
    Desfecho grava(TDm &dm, qint64 pesCodigo, const QString &tela);
    bool pendente() const;

private:
    enum class Estado { Salvo, Novo, Alterado };
    struct Evento {
        QString evento, texto;
    };
    Desfecho prepara(TDm &dm, int empresa, RegistroDependente &d) const;

    QList<RegistroDependente> m_linhas;
    QList<RegistroDependente> m_lidas;  // as the tab loaded them
    QList<Estado> m_estados;
    QList<Evento> m_eventos;
    int m_ultimo = 0;
    bool m_carregado = false;
};

}  // namespace velkor
