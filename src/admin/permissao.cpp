/*
 * Turns a level's stored text into a table of flag lines and answers whether a Tag is allowed.
 * LinhasDoTexto splits the text, TabelaTrabalhoDoNivel repairs each line, and
 * CarregaTabelaPermissao puts the result in the session, where the two-argument Permissao reads
 * it. The login and the editor share that repair, so both see the same rights. TextoDoNivel is the
 * way back to the stored form.
 */
#include "admin/permissao.h"

#include "core/base/textos.h"

#include <QRegularExpression>

namespace velkor {

namespace {
const QString LinhaNegada = QString(PosicoesPermissao, u'0');
}  // namespace

int LinhaDaTag(int tag)
{
    if (tag <= 0) return 0;
    const QString texto = QString::number(tag).rightJustified(4, u'0');
    return texto.mid(1, 3).toInt();
}

int TipoDaTag(int tag)
{
    if (tag <= 0) return 0;
    // The padding puts a 0 in front of Tags below 1000, and kind 0 has no rights.
    return QString::number(tag).rightJustified(4, u'0').at(0).digitValue();
}

int Permissao(int posicao, int tag, const TTabelaPermissao &tabela)
{
    const int linha = LinhaDaTag(tag);
    // An element whose Tag points at no line is not under permission control, so it is allowed. A
    // line that exists but was missing from the text holds "0" and denies.
    if (linha <= 0 || linha > LinhasPermissao) return 1;
    if (posicao < 1 || posicao > PosicoesPermissao) return 1;
    return DigitoNaPosicao(tabela[size_t(linha)], posicao, 1);
}

// Reads the session's table, so CarregaTabelaPermissao must have run for the logged user.
int Permissao(int posicao, int tag) { return Permissao(posicao, tag, sessao().TabelaPermissao); }
int PermissaoUsuario(int posicao, int tag) { return Permissao(posicao, tag); }

QStringList LinhasDoTexto(const QString &texto)
{
    // "\r\n" must be the first alternative. Otherwise each such pair would split twice, and the
    // empty lines in between would move later lines to other Tags.
    static const QRegularExpression fimLinha(QStringLiteral("\r\n|\r|\n"));
    if (texto.isEmpty()) return {};
    QStringList linhas = texto.split(fimLinha);
    if (linhas.last().isEmpty()) linhas.removeLast();  // a final line end opens no line
    return linhas;
}

// A damaged line (short, empty, holding other characters) must never grant
// more than the level says: the login reads it as the editor shows it.
TTabelaPermissao TabelaDoNivel(const QString &nvpAcesso) { return TabelaTrabalhoDoNivel(nvpAcesso); }

void CarregaTabelaPermissao(const QString &nvpAcesso) { sessao().TabelaPermissao = TabelaDoNivel(nvpAcesso); }

TTabelaTrabalhoNivel TabelaTrabalhoDoNivel(const QString &nvpAcesso)
{
    const QStringList linhas = LinhasDoTexto(nvpAcesso);
    TTabelaTrabalhoNivel tabela;
    for (int n = 1; n <= LinhasPermissao; ++n) {
        // Line n of the text is at index n - 1, while the table is indexed by n itself. Lines
        // beyond LinhasPermissao are dropped.
        QString linha = n <= linhas.size() ? linhas.at(n - 1).left(PosicoesPermissao) : QString();
        // A line "1x1" becomes "101" and is then padded with "0" to the full width.
        for (QChar &c : linha)
            if (c != u'1') c = u'0';
        tabela[size_t(n)] = linha.leftJustified(PosicoesPermissao, u'0');
    }
    return tabela;
}

TTabelaTrabalhoNivel TabelaTrabalhoVazia()
{
    TTabelaTrabalhoNivel tabela;
    for (int n = 1; n <= LinhasPermissao; ++n) tabela[size_t(n)] = LinhaNegada;
    return tabela;
}

QString TextoDoNivel(const TTabelaTrabalhoNivel &tabela)
{
    QStringList linhas;
    for (int n = 1; n <= LinhasPermissao; ++n) linhas << tabela[size_t(n)];
    // Reading this text back gives the same table: each line has its full width, so the last one
    // is never taken for a final line end.
    return linhas.join(u'\r');
}

QStringList DireitosDoTipo(int tipo)
{
    // The order is part of the stored format. The label at index i belongs to position i + 2, so
    // inserting one in the middle would give stored flags another meaning.
    const QStringList lista = {QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Leitura"),
                               QStringLiteral("Excluir"), QStringLiteral("Imprimir"), QStringLiteral("Filtro")};
    switch (tipo) {
    case 1:
        return lista;
    case 2:
        // Six common labels and these 23 make 29, which fill positions 2 to 30. The line has no
        // room for another right of this kind.
        return lista + QStringList{QStringLiteral("Imprimir carnê"),
                                   QStringLiteral("Imprimir contrato"),
                                   QStringLiteral("Gerar mensalidade"),
                                   QStringLiteral("Abonar mensalidade"),
                                   QStringLiteral("Trocar dia de cobrança"),
                                   QStringLiteral("Reagendamento de mensalidade"),
                                   QStringLiteral("Desbloquear / Bloquear associado"),
                                   QStringLiteral("Reativar / Cancelar contrato"),
                                   QStringLiteral("Excluir mensalidade"),
                                   QStringLiteral("Excluir remoção"),
                                   QStringLiteral("Incluir Dependente"),
                                   QStringLiteral("Alterar dependente"),
                                   QStringLiteral("Excluir dependente"),
                                   QStringLiteral("Alterar cobrador"),
                                   QStringLiteral("Alterar Plano"),
                                   QStringLiteral("Alterar Vendedor"),
                                   QStringLiteral("Histórico"),
                                   QStringLiteral("Observação"),
                                   QStringLiteral("Utilitários"),
                                   QStringLiteral("Cancelar remessa"),
                                   QStringLiteral("Excluir histórico"),
                                   QStringLiteral("Exportar para excel"),
                                   QStringLiteral("Alt. data cad. - Assoc/Dep")};
    case 3:
        return {QStringLiteral("Somente do dia"), QStringLiteral("Somente do seu usuário")};
    case 4:
        return {QStringLiteral("Agendar consulta"), QStringLiteral("Agendar encaixe"),
                QStringLiteral("realizar pré Consulta"), QStringLiteral("Desmarcar consulta")};
    case 5:
        return {QStringLiteral("Incluir"), QStringLiteral("Excluir"), QStringLiteral("Imprimir comprovante"),
                QStringLiteral("Transferência")};
    case 6:
        return {QStringLiteral("Solicitar senha para exclusão")};
    default:
        return {};
    }
}

}  // namespace velkor
