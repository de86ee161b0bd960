#include "admin/nivelpermissao.h"

#include "core/database/auditoria.h"
#include "core/database/dm.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sqlliterals.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace velkor {

namespace {
QString semPrimeiroE(QString texto)
{
    const int i = texto.indexOf(u'&');
    if (i >= 0) texto.remove(i, 1);
    return texto;
}

void montaSubmenu(const QMenu *menu, std::vector<NoMenuNivel> &destino)
{
    if (!menu) return;
    for (const QAction *a : menu->actions()) {
        const QString titulo = semPrimeiroE(a->text());
        if (a->isSeparator() || titulo == QStringLiteral("-") || TagDe(a) <= 0 || !a->isVisible()) continue;
        NoMenuNivel no{titulo, TagDe(a), {}};
        montaSubmenu(a->menu(), no.filhos);
        destino.push_back(std::move(no));
    }
}
}  // namespace

std::vector<NoMenuNivel> MontaArvoreMenu(const QMenuBar *menu)
{
    std::vector<NoMenuNivel> raiz;
    if (!menu) return raiz;
    for (const QAction *a : menu->actions()) {
        if (TagDe(a) <= 0 || !a->isVisible()) continue;
        NoMenuNivel no{semPrimeiroE(a->text()), TagDe(a), {}};
        montaSubmenu(a->menu(), no.filhos);
        raiz.push_back(std::move(no));
    }
    return raiz;
}

int EditorNivel::flag(int tag, int posicao) const
{
    const int linha = LinhaDaTag(tag);
    if (linha <= 0 || linha > LinhasPermissao || posicao < 1 || posicao > PosicoesPermissao) return 0;
    const QString &texto = tabela[size_t(linha)];
    return posicao <= texto.size() && texto.at(posicao - 1) == u'1' ? 1 : 0;
}

void EditorNivel::GravaPosicaoLinha(int tag, int posicao, QChar c)
{
    const int linha = LinhaDaTag(tag);
    if (linha <= 0 || linha > LinhasPermissao || posicao < 1 || posicao > PosicoesPermissao) return;
    QString texto = tabela[size_t(linha)].leftJustified(PosicoesPermissao, u'0').left(PosicoesPermissao);
    texto[posicao - 1] = c;
    tabela[size_t(linha)] = texto;
}

void EditorNivel::AlternaDireito(int tag, int posicao)
{
    if (flag(tag, posicao) == 1) {
        GravaPosicaoLinha(tag, posicao, u'0');
        return;
    }
    GravaPosicaoLinha(tag, posicao, u'1');
    if (acesso(tag) == 0) GravaPosicaoLinha(tag, 1, u'1');
}

void EditorNivel::defineTudo(const NoMenuNivel &no, QChar valor)
{
    GravaPosicaoLinha(no.tag, 1, valor);
    const int direitos = int(DireitosDoTipo(TipoDaTag(no.tag)).size());
    for (int p = 2; p <= direitos + 1; ++p) GravaPosicaoLinha(no.tag, p, valor);
    for (const NoMenuNivel &filho : no.filhos) defineTudo(filho, valor);
}

void EditorNivel::AlternaAcessoMenu(const NoMenuNivel &no)
{
    defineTudo(no, acesso(no.tag) == 1 ? u'0' : u'1');
}

std::optional<DadosNivel> CarregaNivel(TDm &dm, int codigo)
{
    QSqlQuery q = dm.executa(
        QStringLiteral("select nvp_codigo, nvp_descricao, nvp_acesso from nivelpermissao where nvp_codigo = ?"),
        {codigo});
    if (!q.next()) return std::nullopt;
    const QVariant acesso = q.value(2);
    return DadosNivel{q.value(0).toInt(), q.value(1).toString(),
                      acesso.isNull() ? QString() : QString::fromUtf8(acesso.toByteArray())};
}

bool GravaNivel(TDm &dm, int modo, int &codigo, const QString &descricao, const EditorNivel &editor,
                const QString &tela)
{
    QString sql;
    QVariantList valores;
    try {
        Transacao t(dm);
        const QVariant desc = TextoValor(descricao.toUpper(), true);
        const QVariant texto = TextoValor(editor.texto(), true);
        if (modo == 1) {
            const int novo = int(dm.GeraCodigo(QStringLiteral("gen_nivelpermissao")));
            sql = QStringLiteral("insert into nivelpermissao (nvp_codigo,nvp_descricao,nvp_acesso) values (?,?,?)");
            valores = {novo, desc, texto};
            dm.executa(sql, valores);
            GravaLogSql(sql, valores, tela);
            t.confirma();
            codigo = novo;
        } else {
            sql = QStringLiteral("update nivelpermissao set nvp_descricao = ?, nvp_acesso = ? where nvp_codigo = ?");
            valores = {desc, texto, codigo};
            dm.executa(sql, valores);
            GravaLogSql(sql, valores, tela);
            t.confirma();
        }
        return true;
    } catch (const std::exception &e) {
        try {
            GravaLogErro(QString::fromUtf8(e.what()), SqlComValores(sql, valores), QStringLiteral("FrmCadNivelPermissao"));
        } catch (const std::exception &) {
        }
        Mensagem(QStringLiteral("Erro ao concluir essa operação"), MsgErro);
        return false;
    }
}

int ColaboradoresDoNivel(TDm &dm, int codigo)
{
    QSqlQuery q = dm.executa(
        QStringLiteral("select count(*) from colaborador where nvp_codigo = ? and coalesce(col_excluido,0) = 0"),
        {codigo});
    return q.next() ? q.value(0).toInt() : 0;
}

bool ExcluiNivel(TDm &dm, int codigo, const QString &tela)
{
    // Its staff could no longer log in: the login joins the level.
    if (const int usam = ColaboradoresDoNivel(dm, codigo); usam > 0) {
        const QString quem = usam == 1 ? QStringLiteral("colaborador o utiliza")
                                       : QStringLiteral("colaboradores o utilizam");
        Mensagem(QStringLiteral("Esse nível de permissão não pode ser excluído: %1 %2.").arg(usam).arg(quem),
                 MsgInformacao);
        return false;
    }
    if (!Pergunta(QStringLiteral("Deseja excluir esse nível de permissão ?"))) return false;
    const QString sql = QStringLiteral("delete from nivelpermissao where nvp_codigo = ?");
    try {
        Transacao t(dm);
        dm.executa(sql, {codigo});
        GravaLogSql(sql, {codigo}, tela);
        t.confirma();
    } catch (const ErroBanco &e) {
        try {
            GravaLogErro(e.mensagem(), SqlComValores(sql, {codigo}), QStringLiteral("FrmNivelPermissao"));
        } catch (const std::exception &) {
        }
        Mensagem(e.mensagem(), MsgErro);
        return false;
    }
    Mensagem(QStringLiteral("Exclusão efetuada com sucesso"), MsgInformacao);
    return true;
}

}  // namespace velkor
