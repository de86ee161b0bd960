/*
 * Gives list tests a ready member list over the pessoa table, whose editor and deletion leave
 * traces instead of doing work. The configuration function ties the query, the columns and the
 * editor factory together, and the list form hands it to its base.
 */
#pragma once
// A small member list on the list base, with an editor that only says it saved.

#include "core/forms/frmcadpadrao.h"
#include "core/forms/frmpadrao.h"

namespace velkor::teste {

class TFrmCadPessoaTeste : public TFrmCadPadrao {
public:
    explicit TFrmCadPessoaTeste(QWidget *owner) : TFrmCadPadrao(owner)
    {
        setWindowTitle(QStringLiteral("Cadastro de pessoa"));
    }
    // Static because the factory in the configuration creates the editor, so a test may hold no
    // pointer to it. The values outlive the editor and stay until the next Prepara.
    static inline ModoCadastro modoVisto = ModoCadastro::Nenhum;
    static inline qint64 chaveVista = 0;

protected:
    void Prepara() override
    {
        modoVisto = modo();
        chaveVista = codigo();
    }
};

inline ConfiguracaoLista ListaPessoasTeste(int tagPermissao)
{
    ConfiguracaoLista c;
    c.nome = QStringLiteral("FrmPessoaTeste");
    c.titulo = QStringLiteral("Pessoa");
    c.sql = QStringLiteral("select pes_codigo, pes_nome, pes_cpfcnpj from pessoa where pes_natureza = 1");
    c.campos = {Campo(QStringLiteral("PES_CODIGO"), QStringLiteral("Código"), 1),
                Campo(QStringLiteral("PES_NOME"), QStringLiteral("Nome"), 2),
                Campo(QStringLiteral("PES_CPFCNPJ"), QStringLiteral("CPF"), 2)};
    c.chave = QStringLiteral("PES_CODIGO");
    c.permissao = tagPermissao;
    c.editor = [](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadPessoaTeste(owner); };
    return c;
}

class TFrmPessoaTeste : public TFrmPadrao {
public:
    explicit TFrmPessoaTeste(QWidget *owner, int tagPermissao = 0) : TFrmPadrao(owner, ListaPessoasTeste(tagPermissao))
    {
    }
    int excluidos = 0;

protected:
    // Counts the request without calling the base, so no person is deleted.
    void Excluir() override { ++excluidos; }
};

}  // namespace velkor::teste
