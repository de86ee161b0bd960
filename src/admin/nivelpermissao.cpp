/*
 * Edits the flag table of a permission level and loads, saves and deletes levels. EditorNivel
 * works in memory: its switches go through flag and GravaPosicaoLinha, which turn a Tag into a
 * line. GravaNivel turns the table back into text, inserting a new row or handing an altered one
 * to the generic row save, and logs the statement that ran. Deletion first counts the staff who
 * still have the level.
 */
#include "admin/nivelpermissao.h"

#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/gravacao.h"
#include "core/database/registros.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"

namespace velkor {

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
    // The line is brought to its full width before the write, so the index below exists even when
    // the stored line is short.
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
    // Only checking a right touches the access; unchecking one leaves the access as it was.
    if (acesso(tag) == 0) GravaPosicaoLinha(tag, 1, u'1');
}

void EditorNivel::defineTudo(const NoMenuNivel &no, QChar valor)
{
    GravaPosicaoLinha(no.tag, 1, valor);
    // Rights start at position 2, so kind 1 with its six labels covers positions 2 to 7. Positions
    // beyond the kind's labels keep their value, and a kind without rights sets the access alone.
    const int direitos = int(DireitosDoTipo(TipoDaTag(no.tag)).size());
    for (int p = 2; p <= direitos + 1; ++p) GravaPosicaoLinha(no.tag, p, valor);
    for (const NoMenuNivel &filho : no.filhos) defineTudo(filho, valor);
}

void EditorNivel::AlternaAcessoMenu(const NoMenuNivel &no)
{
    // The new value is chosen once, from this node, and passed down. Children with mixed rights
    // therefore all end up equal instead of each being flipped.
    defineTudo(no, acesso(no.tag) == 1 ? u'0' : u'1');
}

std::optional<DadosNivel> CarregaNivel(TDm &dm, int codigo)
{
    static const ColunasRegistro<DadosNivel> colunas = [] {
        ColunasRegistro<DadosNivel> t;
        t.inteiro(QStringLiteral("nvp_codigo"), &DadosNivel::codigo)
            .texto(QStringLiteral("nvp_descricao"), &DadosNivel::descricao)
            .leitura(QStringLiteral("nvp_acesso"), [](DadosNivel &d, const QVariant &v) {
                // The text arrives as bytes and is decoded as UTF-8. A null becomes an empty text,
                // which the editor turns into a table of "0".
                d.acesso = v.isNull() ? QString() : QString::fromUtf8(v.toByteArray());
            });
        return t;
    }();
    return colunas.primeiro(
        dm, QStringLiteral("select nvp_codigo, nvp_descricao, nvp_acesso from nivelpermissao where nvp_codigo = ?"),
        {codigo});
}

Desfecho GravaNivel(TDm &dm, ModoCadastro modo, int &codigo, const QString &descricao, const EditorNivel &editor,
                    const QString &tela, const std::optional<DadosNivel> &lido)
{
    if (descricao.trimmed().isEmpty()) return Desfecho::faltam({QStringLiteral("Descrição")});
    if (!Editando(modo)) return Desfecho::feito();
    QString sqlDoLog;
    OpcoesGravacao o;
    o.form = QStringLiteral("FrmCadNivelPermissao");
    o.sqlDoLog = &sqlDoLog;
    // Work goes on in a copy, so the caller's codigo changes only after the whole save has
    // succeeded.
    int chave = codigo;
    const Desfecho r = ExecutaGravacao(dm, o, [&] {
        const QVariant desc = TextoValor(EmMaiusculas(descricao), true);
        const QVariant texto = TextoValor(editor.texto(), true);
        QString sql;
        QVariantList valores;
        if (modo == ModoCadastro::Inclusao) {
            chave = int(dm.GeraCodigo(QStringLiteral("gen_nivelpermissao")));
            sql = QStringLiteral("insert into nivelpermissao (nvp_codigo,nvp_descricao,nvp_acesso) values (?,?,?)");
            valores = {chave, desc, texto};
            // Set before the statement runs, so that the text is already there for the options'
            // pointer if executa throws.
            sqlDoLog = SqlComValores(sql, valores);
            dm.executa(sql, valores);
            GravaLogSql(sql, valores, tela);
            return Desfecho::feito();
        }
        // The access text as the editor would write it: one read unchanged compares equal.
        const auto comoGravado = [](const QString &descricaoLida, const QString &acesso) {
            // Both sides of the comparison pass through the same upper-casing and line repair. A
            // stored "gerente" compared with "GERENTE" is thus no change.
            return ValoresColunas{{QStringLiteral("nvp_descricao"), TextoValor(EmMaiusculas(descricaoLida), true)},
                                  {QStringLiteral("nvp_acesso"), TextoValor(EditorNivel(acesso).texto(), true)}};
        };
        AlteracaoLinha a;
        a.tabela = QStringLiteral("nivelpermissao");
        a.chave = QStringLiteral("nvp_codigo");
        a.valorChave = chave;
        // Without lido the loaded values stay unset.
        if (lido) a.lidos = comoGravado(lido->descricao, lido->acesso);
        a.agora = {{QStringLiteral("nvp_descricao"), desc}, {QStringLiteral("nvp_acesso"), texto}};
        a.comoLidos = [&](const Linhas &l, int linha) {
            return comoGravado(LeColunaTexto(l.valor(linha, QStringLiteral("nvp_descricao"))),
                               LeColunaTexto(l.valor(linha, QStringLiteral("nvp_acesso"))));
        };
        a.rotulo = [](const QString &coluna) {
            return coluna == QStringLiteral("nvp_acesso") ? QStringLiteral("Permissões") : QStringLiteral("Descrição");
        };
        ComandoSql c;
        // An empty statement means that nothing differed: the result is still a success, but there
        // is nothing to log.
        if (Desfecho d = GravaAlteracaoLinha(dm, a, &c); !d.ok() || c.sql.isEmpty()) return d;
        GravaLogSql(c.sql, c.valores, tela);
        return Desfecho::feito();
    });
    if (r.ok()) codigo = chave;
    return r;
}

int ColaboradoresDoNivel(TDm &dm, int codigo)
{
    // A null col_excluido counts as not deleted.
    const Linhas l = LeLinhas(
        dm, QStringLiteral("select count(*) from colaborador where nvp_codigo = ? and coalesce(col_excluido,0) = 0"),
        {codigo});
    return l.vazio() ? 0 : l.valores[0].value(0).toInt();
}

Desfecho PodeExcluirNivel(TDm &dm, qint64 codigo)
{
    // Its staff could no longer log in: the login joins the level.
    const int usam = ColaboradoresDoNivel(dm, int(codigo));
    if (usam == 0) return Desfecho::feito();
    const QString quem = usam == 1 ? QStringLiteral("colaborador o utiliza") : QStringLiteral("colaboradores o utilizam");
    return Desfecho::recusado(QStringLiteral("Esse nível de permissão não pode ser excluído: %1 %2.").arg(usam).arg(quem));
}

QString ConsultaNiveis()
{
    return QStringLiteral("select nvp_codigo,nvp_descricao from nivelpermissao where nvp_codigo > 0");
}

Desfecho ExcluiNivel(TDm &dm, qint64 codigo, const QString &tela)
{
    // Asked again here because staff may have received the level since the screen's first check.
    if (const Desfecho pode = PodeExcluirNivel(dm, codigo); !pode.ok()) return pode;
    return ExcluiComAuditoria(dm, QStringLiteral("delete from nivelpermissao where nvp_codigo = ?"), codigo,
                              QStringLiteral("FrmNivelPermissao"), tela);
}

}  // namespace velkor
