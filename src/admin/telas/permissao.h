#pragma once
// Permission levels: 179 lines of 30 flags "0"/"1". An element's Tag, written
// with at least four digits, picks the line by its digits 2 to 4; position 1
// is access, the others depend on the Tag's first digit (the kind).

#include "core/base/sessao.h"

#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;
class QWidget;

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

// The "Tag" dynamic property of a QAction or QWidget; 0 when missing.
int TagDe(const QObject *objeto);

// At login: menu items (first level and two levels below, with Tag above 0),
// every widget below the main window with a Tag above 0 (the icons) and every
// item of the cash-desk popup are enabled by their access flag.
void AplicaPermissoesMenu(QMenuBar *menu, QWidget *janela, QMenu *popup);

// After the menus: the cash-desk elements by the user's cash mode (position 5
// of the flag string): 0 none, 1 cash desk, 2 account movement; another digit
// changes nothing.
void HabilitaMenusCaixa(int modoCaixa, QMenuBar *menu, QWidget *janela);

// The toolbar of a list screen, gated by its Tag when it opens.
struct BotoesLista {
    QWidget *btIncluir = nullptr;
    QWidget *btAlterar = nullptr;
    QWidget *btLeitura = nullptr;
    QWidget *tbexcluir = nullptr;
    QWidget *btImprimir = nullptr;
    QWidget *btAux1 = nullptr;
};
// Nothing for a Tag of 0 or less and in the support session. Without access
// (position 1 not 1) all but the auxiliary button are disabled; with it,
// positions 2 to 7 enable include, alter, read-only, delete, print, auxiliary.
void AplicaPermissoesLista(const BotoesLista &botoes, int tag);

}  // namespace velkor
