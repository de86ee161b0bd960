#pragma once
// Permission levels: 179 lines of 30 flags "0"/"1". An element's Tag, written
// with at least four digits, picks the line by its digits 2 to 4; position 1
// is access, the others depend on the Tag's first digit (the kind).

#include "core/base/sessao.h"

#include <QString>
#include <QStringList>

namespace velkor {

// The digit at that position of the session line the Tag selects; 1 when the
// Tag or the position addresses nothing, or the character is no digit.
int Permissao(int posicao, int tag);
int PermissaoUsuario(int posicao, int tag);
// The same test on another table.
int Permissao(int posicao, int tag, const TTabelaPermissao &tabela);
// Line number of a Tag (0 when it addresses none).
int LinhaDaTag(int tag);
// Kind digit of a Tag (0 for Tags below 1000).
int TipoDaTag(int tag);

// Splits a level's text on CR, LF or both.
QStringList LinhasDoTexto(const QString &texto);
// At login: entry n := line n cut or padded with "0" to 30 characters, every
// character other than "1" read as "0"; a line the text lacks becomes thirty
// "0". A Tag that addresses no line at all is still allowed by Permissao.
TTabelaPermissao TabelaDoNivel(const QString &nvpAcesso);
// Loads the logged user's level into the session.
void CarregaTabelaPermissao(const QString &nvpAcesso);

// The editor's working table: every line exactly 30 "0"/"1"; lines or
// characters that cannot be read count as "0".
using TTabelaTrabalhoNivel = std::array<QString, LinhasPermissao + 1>;
TTabelaTrabalhoNivel TabelaTrabalhoDoNivel(const QString &nvpAcesso);
TTabelaTrabalhoNivel TabelaTrabalhoVazia();
// The stored text: the 179 lines separated by a carriage return, none after the last.
QString TextoDoNivel(const TTabelaTrabalhoNivel &tabela);

// Labels of positions 2.. for a kind (empty for kinds without rights).
QStringList DireitosDoTipo(int tipo);

}  // namespace velkor
