#pragma once
// The permission-level editor without its window: the working table of 179
// lines of 30 flags, switching rights and accesses over the menu tree (which
// the screen takes from the live main menu), and saving or deleting a level.

#include "admin/permissao.h"
#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"

#include <QString>

#include <optional>
#include <vector>

namespace velkor {

class TDm;

// A node of the menu tree: a menu item with a Tag above 0, shown or not.
struct NoMenuNivel {
    QString titulo;  // caption without its first "&"
    int tag = 0;
    std::vector<NoMenuNivel> filhos;
    // Hidden in the menu now (it or an item above it), until the
    // configuration, the company or a module shows it; its right holds then.
    bool oculto = false;
};

class EditorNivel {
public:
    EditorNivel() : tabela(TabelaTrabalhoVazia()) {}
    explicit EditorNivel(const QString &nvpAcesso) : tabela(TabelaTrabalhoDoNivel(nvpAcesso)) {}

    // The flag at a position of the Tag's line; 0 when it cannot be read.
    int flag(int tag, int posicao) const;
    int acesso(int tag) const { return flag(tag, 1); }

    // Rebuilds the Tag's line with c at that position.
    void GravaPosicaoLinha(int tag, int posicao, QChar c);
    // A right of the selected item (position 2..): checked becomes unchecked
    // and the other way round; checking it also grants the item's access.
    void AlternaDireito(int tag, int posicao);
    // The opposite of the node's access, for it, every right of its kind and
    // every node below it.
    void AlternaAcessoMenu(const NoMenuNivel &no);

    QString texto() const { return TextoDoNivel(tabela); }

    TTabelaTrabalhoNivel tabela;

private:
    void defineTudo(const NoMenuNivel &no, QChar valor);
};

struct DadosNivel {
    int codigo = 0;
    QString descricao;
    QString acesso;
};
std::optional<DadosNivel> CarregaNivel(TDm &dm, int codigo);

// Include takes a new code from gen_nivelpermissao; alter writes the
// description and the permissions only where they differ from `lido` (as the
// editor loaded them; without it, from what is stored), refused when another
// desk changed the same one since. The statement goes to logsql with the
// screen's caption. The description is mandatory. On failure the work is
// undone and the error log gets a line. codigo receives the new code of an
// include.
Desfecho GravaNivel(TDm &dm, ModoCadastro modo, int &codigo, const QString &descricao, const EditorNivel &editor,
                    const QString &tela, const std::optional<DadosNivel> &lido = std::nullopt);

// Staff members (not deleted) that have the level.
int ColaboradoresDoNivel(TDm &dm, int codigo);
// Refuses a level that staff members still have (the message names how
// many); asked before the delete's question.
Desfecho PodeExcluirNivel(TDm &dm, qint64 codigo);
// Once the user confirmed: deletes the level (hard delete, recorded in
// logsql), refused like PodeExcluirNivel.
Desfecho ExcluiNivel(TDm &dm, qint64 codigo, const QString &tela);

// The levels' list screen's query.
QString ConsultaNiveis();

}  // namespace velkor
