#include "fixtureparcelas.h"
#include "servidorhttp.h"

#include "core/base/instalacao.h"
#include "core/base/mensagem.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/components/znstg.h"
#include "core/network/servicos.h"
#include "core/shell/acoesmenu.h"
#include "members/captura.h"
#include "members/consultacpf.h"
#include "members/telas/frmconsultacpf.h"
#include "members/telas/frmcadassociado.h"
#include "members/telas/frmatualizacaocadastro.h"
#include "members/telas/frmdownloadcontrato.h"
#include "members/telas/frmpessoaanexo.h"
#include "members/telas/frmtethercelular.h"
#include "members/notificacaoapp.h"
#include "core/base/cifra.h"
#include "core/base/locale.h"
#include "members/telas/telasassociado.h"
#include "core/database/linhas.h"
#include "members/anexosassociado.h"
#include "members/fichaassociado.h"
#include "members/notasassociado.h"
#include "members/precontratos.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace velkor;
using velkor::teste::FixtureParcelas;
using velkor::teste::ServidorHttp;

namespace {

const QString Tela = QStringLiteral("Cadastro de associado");

QByteArray pngDeTeste(int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png;
}

// The member of the instalment fixture with two titles of each status, a
// dependant, an attachment, an event, a note, a removal, a loan title, a
// collection entry, a booking, a requisition and an app notification.
class FichaAssociado : public FixtureParcelas {
protected:
    void SetUp() override
    {
        FixtureParcelas::SetUp();
        const QDate d(2026, 2, 10);
        titulo(1, 1, 1, 1, d);      // N
        titulo(1, 2, 1, 1, d.addMonths(1));  // N
        titulo(2, 1, 1, 1, d.addDays(-40));  // P
        titulo(2, 2, 1, 1, d.addDays(-35));  // P
        titulo(3, 1, 1, 1, d.addDays(-30));  // A
        titulo(3, 2, 1, 1, d.addDays(-25));  // A
        paga(2, 1);
        paga(2, 2);
        for (int p : {1, 2})
            dm().executa(QStringLiteral("update recpag set rpg_desconto = rpg_valor where rpg_codigo = 3 and "
                                        "rpg_parcela = ?"),
                         {p});
        dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, bxa_valor, bxa_desconto, "
                                    "bxa_dtbaixa) select gen_id(gen_Baixa,1), rpg_codigo, rpg_parcela, rpg_valor, "
                                    "rpg_valor, current_date from recpag where rpg_codigo = 3"));
        executa("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_tipo) values (500, 1, 'LIA', 0)");
        executa("insert into pessoaanexo (pes_codigo, pan_codigo, pan_titulo, pan_documento, pan_data, pan_hora, "
                "pan_ext) values (500, gen_id(gen_pessoaanexo,1), 'RG', 'abc', current_date, '10:00', '.pdf')");
        executa("insert into pessoaevento (pev_codigo, pes_codigo, pev_data, pev_hora, pev_evento, pev_mostratelacad) "
                "values (gen_id(gen_pessoaevento,1), 500, current_date, '10:00', 'INCLUSÃO DE CONTRATO', 1)");
        executa("insert into pessoahistorico (phi_codigo, pes_codigo, phi_data, phi_hora, phi_titulo, phi_texto) "
                "values (gen_id(gen_pessoahistorico,1), 500, current_date, '09:00', 'LIGACAO', 'PEDIU 2A VIA')");
        // a removal of 12,50 and a loan title
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                    "rpg_dtvencimento, rpg_dtemissao, rpg_valor, rpg_removido, rem_codigo, "
                                    "rpg_enderecoremocao) values (40, 1, 1, 2, 500, ?, ?, 12.50, 'JOSE', 9, 'RUA A')"),
                     {d, d});
        executa("insert into emprestimo (ept_codigo, pes_codigo, ept_dtemprestimo) values (1, 500, '2026-01-05')");
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                    "rpg_dtvencimento, rpg_dtemissao, rpg_valor, ept_codigo) "
                                    "values (50, 1, 1, 20, 500, ?, ?, 30, 1)"),
                     {d, d});
        executa("insert into cobranca (cob_codigo, rpg_codigo, rpg_parcela, cob_data, cob_hora, cob_obs) "
                "values (1, 1, 1, current_date, '08:00', 'PROMETEU PAGAR')");
        executa("insert into agmedica (agm_codigo, agm_data, agm_hora, col_medico, agm_pessoa, agm_status, "
                "pes_codigo) values (1, current_date, '14:00', 20, 'JOSE DA SILVA', 4, 500)");
        executa("insert into agmedica (agm_codigo, agm_data, agm_hora, col_medico, agm_pessoa, agm_status, "
                "pes_codigo) values (2, current_date, '15:00', 20, 'JOSE DA SILVA', 0, 500)");
        executa("insert into medico (med_codigo, med_nome) values (1, 'DR HOUSE')");
        executa("insert into clinica (cli_codigo, cli_nome) values (1, 'CLINICA')");
        executa("insert into requisicaomedica (rme_codigo, rme_data, rme_hora, med_codigo, cli_codigo, pes_codigo, "
                "rme_paciente, rme_valor) values (1, current_date, '10:00', 1, 1, 500, 'LIA', 80)");
        executa("insert into pessoappnotificacao (pap_codigo, pap_titulo, pap_data, pap_hora, pes_cpf) "
                "values (gen_id(gen_pessoappnotificacao,1), 'AVISO', current_date, '10:00', '123.456.789-09')");
    }

    TituloFicha tituloDe(AbaFicha aba, qint64 serie, int parcela)
    {
        const Linhas l = LeAbaFicha(dm(), aba, Membro);
        for (int i = 0; i < l.tamanho(); ++i) {
            const TituloFicha t = TituloDaLinha(l, i);
            if (t.serie == serie && t.parcela == parcela) return t;
        }
        ADD_FAILURE() << "title " << serie << "/" << parcela << " not listed";
        return {};
    }
    int titulos(qint64 serie, int parcela)
    {
        return conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and rpg_parcela = ?"),
                     {serie, parcela});
    }
    int rateios(qint64 serie, int parcela)
    {
        return conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = ?"),
                     {serie, parcela});
    }
};

TEST_F(FichaAssociado, CadaAbaListaSuasLinhas)
{
    const Linhas m = LeAbaFicha(dm(), AbaFicha::Mensalidade, Membro);
    QString status;
    for (int i = 0; i < m.tamanho(); ++i)
        status += StatusTitulo(Money::fromVariant(m.valor(i, QStringLiteral("RPG_VALOR"))),
                               Money::fromVariant(m.valor(i, QStringLiteral("RPG_DESCONTO"))),
                               Money::fromVariant(m.valor(i, QStringLiteral("RPG_VLRPENDENTE"))));
    EXPECT_EQ(status, QStringLiteral("PPAANN"));  // by due date
    EXPECT_EQ(PrimeiraPendente(m), 4);

    struct Caso {
        AbaFicha aba;
        QVariant parametro;
        int linhas;
        const char *campo, *valor;
    };
    const Caso casos[] = {
        {AbaFicha::Remocao, Membro, 1, "RPG_REMOVIDO", "JOSE"},
        {AbaFicha::Equipamento, Membro, 1, "RPG_CODIGO", "50"},
        {AbaFicha::Historico, Membro, 1, "PHI_TITULO", "LIGACAO"},
        {AbaFicha::Evento, Membro, 1, "PEV_EVENTO", "INCLUSÃO DE CONTRATO"},
        {AbaFicha::SCPC, Membro, 0, "", ""},
        {AbaFicha::HistCobranca, Membro, 1, "COB_HORA", "08:00"},
        {AbaFicha::Consulta, Membro, 1, "COL_NOME", "COBRADOR"},
        {AbaFicha::RequisicaoConsulta, Membro, 1, "MED_NOME", "DR HOUSE"},
        {AbaFicha::Anexo, Membro, 1, "PAN_EXT", ".pdf"},
        {AbaFicha::NotificacaoApp, QStringLiteral("123.456.789-09"), 1, "PAP_TITULO", "AVISO"},
        {AbaFicha::Mensalidade, 0, 0, "", ""},
    };
    for (const Caso &c : casos) {
        const Linhas l = LeAbaFicha(dm(), c.aba, c.parametro);
        ASSERT_EQ(l.tamanho(), c.linhas) << int(c.aba);
        if (c.linhas > 0) {
            EXPECT_EQ(l.valor(0, QString::fromLatin1(c.campo)).toString(), QString::fromUtf8(c.valor)) << int(c.aba);
        }
    }
    // the list of attachments leaves the documents in the database
    EXPECT_EQ(LeAbaFicha(dm(), AbaFicha::Anexo, Membro).coluna(QStringLiteral("PAN_DOCUMENTO")), -1);
}

TEST_F(FichaAssociado, ExclusaoDeMensalidadeRecusasEAviso)
{
    QString aviso;
    const TituloFicha paga = tituloDe(AbaFicha::Mensalidade, 2, 1);
    EXPECT_EQ(ConfereExclusaoMensalidade(paga, true, {}, &aviso).texto,
              QStringLiteral("Essa parcela já foi recebida, sendo assim nâo é possível mais excluí-la."));
    TituloFicha aberta = tituloDe(AbaFicha::Mensalidade, 1, 1);
    // without the right, only on the member's keying day
    EXPECT_TRUE(ConfereExclusaoMensalidade(aberta, false, QDate::currentDate().addDays(-1), &aviso).recusou());
    EXPECT_TRUE(ConfereExclusaoMensalidade(aberta, false, QDate::currentDate(), &aviso).pedeConfirmacao());
    EXPECT_TRUE(aviso.isEmpty());
    aberta.remessa = 9;
    const Desfecho d = ConfereExclusaoMensalidade(aberta, true, {}, &aviso);
    EXPECT_TRUE(d.pedeConfirmacao());
    EXPECT_TRUE(d.texto.startsWith(QStringLiteral("Deseja excluir a MENSALIDADE\rValor : 89,90\r"))) << d.texto.toStdString();
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Essa parcela está vinculada a uma remessa")));
    aberta.convenio = 4;
    EXPECT_EQ(ConfereExclusaoMensalidade(aberta, true, {}, &aviso).texto,
              QStringLiteral("Essa parcela não pode ser excluída pois está vinculada ao fechamento de convênio nº 4"));
}

TEST_F(FichaAssociado, ExcluiMensalidadeLevaORateioEDeixaEvento)
{
    const TituloFicha t = tituloDe(AbaFicha::Mensalidade, 1, 1);
    ASSERT_EQ(rateios(1, 1), 1);
    const Desfecho d = ExcluiMensalidade(dm(), Membro, t, Tela);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Mensalidade excluída com sucesso."));
    EXPECT_EQ(titulos(1, 1), 0);
    EXPECT_EQ(rateios(1, 1), 0);
    EXPECT_TRUE(ultimoEvento(QStringLiteral("PARCELA EXCLUÍDA")).startsWith(QStringLiteral("EXCLUSÃO DE MENSALIDADE")));
    EXPECT_EQ(conta(QStringLiteral("select pev_mostratelacad from pessoaevento where pev_evento = 'PARCELA EXCLUÍDA'")),
              0);

    // a list shown before the title was paid cannot delete it
    const TituloFicha antiga = tituloDe(AbaFicha::Mensalidade, 1, 2);
    paga(1, 2);
    EXPECT_TRUE(ExcluiMensalidade(dm(), Membro, antiga, Tela).recusou());
    EXPECT_EQ(titulos(1, 2), 1);
    EXPECT_EQ(rateios(1, 2), 1);
}

TEST_F(FichaAssociado, CancelamentoDeRemessa)
{
    dm().executa(QStringLiteral("update recpag set rem_codigo = 9, rpg_dtrem = current_date where rpg_codigo = 1"));
    dm().executa(QStringLiteral("update recpag set ret_codigo = 3 where rpg_codigo = 1 and rpg_parcela = 2"));
    EXPECT_EQ(ConfereCancelamentoRemessa(tituloDe(AbaFicha::Mensalidade, 2, 1)).texto,
              QStringLiteral("Essa mensalidade não está vinculada a nenhum arqiuvo de remessa."));
    EXPECT_TRUE(ConfereCancelamentoRemessa(tituloDe(AbaFicha::Mensalidade, 1, 2)).recusou());
    const TituloFicha t = tituloDe(AbaFicha::Mensalidade, 1, 1);
    ASSERT_TRUE(ConfereCancelamentoRemessa(t).pedeConfirmacao());
    ASSERT_TRUE(CancelaRemessa(dm(), Membro, t, Tela).ok());
    EXPECT_EQ(conta(QStringLiteral("select rem_codigo from recpag where rpg_codigo = 1 and rpg_parcela = 1")), 0);
    EXPECT_TRUE(campo(QStringLiteral("select rpg_dtrem from recpag where rpg_codigo = 1 and rpg_parcela = 1")).isNull());
    EXPECT_TRUE(ultimoEvento(QStringLiteral("PARCELA REMOVIDA DA REMESSA")).endsWith(QStringLiteral("REMESSA : 9")));
}

TEST_F(FichaAssociado, RemocaoEEmprestimo)
{
    TituloFicha r = tituloDe(AbaFicha::Remocao, 40, 1);
    EXPECT_EQ(r.valor.toBr(), QStringLiteral("12,50"));
    EXPECT_EQ(ConfereExclusaoRemocao(r, false).texto, QStringLiteral("Você não possui permissão para excluir remoções."));
    ASSERT_TRUE(ConfereExclusaoRemocao(r, true).pedeConfirmacao());
    TituloFicha outroValor = r;
    outroValor.valor = Money::fromInt(12);
    EXPECT_TRUE(ExcluiRemocao(dm(), Membro, outroValor, Tela).recusou());
    ASSERT_TRUE(ExcluiRemocao(dm(), Membro, r, Tela).ok());
    EXPECT_EQ(titulos(40, 1), 0);
    EXPECT_TRUE(ultimoEvento(QStringLiteral("EXCLUSÃO DE REMOÇÃO")).contains(QStringLiteral(" - REMOVIDO : JOSE")));

    const TituloFicha e = tituloDe(AbaFicha::Equipamento, 50, 1);
    EXPECT_TRUE(ConfereExclusaoEmprestimo(e, false).recusou());
    ASSERT_TRUE(ExcluiEmprestimo(dm(), Membro, e, Tela).ok());
    EXPECT_EQ(titulos(50, 1), 0);
}

TEST_F(FichaAssociado, HistoricoReciboENotas)
{
    EXPECT_TRUE(ConfereExclusaoHistorico(false, true).recusou());
    EXPECT_EQ(ConfereExclusaoHistorico(true, false).texto,
              QStringLiteral("Você não possui permissão para exclusão de histórico."));
    const qint64 nota = LeAbaFicha(dm(), AbaFicha::Historico, Membro).valor(0, QStringLiteral("PHI_CODIGO")).toLongLong();
    ASSERT_TRUE(ExcluiHistorico(dm(), nota, Tela).ok());
    EXPECT_TRUE(LeAbaFicha(dm(), AbaFicha::Historico, Membro).vazio());
    EXPECT_EQ(campo(QStringLiteral("select phi_micrologexc from pessoahistorico where phi_codigo = ?"), {nota}).toString(),
              QStringLiteral("3 - CAIXA"));

    EXPECT_EQ(IncluiHistorico(dm(), Membro, QString(), QStringLiteral("x")).campos, QStringList{QStringLiteral("Título")});
    ASSERT_TRUE(IncluiHistorico(dm(), Membro, QStringLiteral("visita"), QStringLiteral("veio ao balcão")).ok());
    const Linhas h = LeAbaFicha(dm(), AbaFicha::Historico, Membro);
    ASSERT_EQ(h.tamanho(), 1);
    EXPECT_EQ(h.valor(0, QStringLiteral("PHI_TEXTO")).toString(), QStringLiteral("VEIO AO BALCÃO"));
    EXPECT_EQ(h.valor(0, QStringLiteral("PHI_USUARIO")).toString(), QStringLiteral("3 - CAIXA"));

    EXPECT_EQ(ConfereReimpressaoRecibo(true, Money::fromInt(1)).texto,
              QStringLiteral("Não é possível imprimir recibo de um título pendente."));
    EXPECT_TRUE(BaixaDoTitulo(dm(), 2, 1).has_value());
    EXPECT_FALSE(BaixaDoTitulo(dm(), 1, 1).has_value());
}

TEST_F(FichaAssociado, AtualizacaoDeContato)
{
    auto c = CarregaContato(dm(), Membro);
    ASSERT_TRUE(c);
    EXPECT_EQ(ContatoIncompleto(*c),
              (QStringList{QStringLiteral("Cep"), QStringLiteral("Nº"), QStringLiteral("Bairro"), QStringLiteral("Fone"),
                           QStringLiteral("Endereço")}));
    c->cep = QStringLiteral("87.020-000");
    c->endereco = QStringLiteral("rua b");
    c->numero = QStringLiteral("10");
    c->bairro = 0;
    c->fone = QStringLiteral("(44) 3333-4444");
    EXPECT_TRUE(AtualizaContato(dm(), Membro, *c, {}, {}, Tela).recusou());
    EXPECT_TRUE(campo(QStringLiteral("select pes_dtultatcad from pessoa where pes_codigo = 500")).isNull());
    c->bairro = 3;
    const Desfecho d = AtualizaContato(dm(), Membro, *c, QStringLiteral("CENTRO"), QStringLiteral("MARINGA"), Tela);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(campo(QStringLiteral("select pes_dtultatcad from pessoa where pes_codigo = 500")).toDate(),
              QDate::currentDate());
    EXPECT_EQ(campo(QStringLiteral("select pes_endereco from pessoa where pes_codigo = 500")).toString(),
              QStringLiteral("RUA B"));
    EXPECT_TRUE(ultimoEvento(QStringLiteral("ATUALIZAÇÃO CADASTRAL")).contains(QStringLiteral("BAIRRO : CENTRO")));

    ASSERT_TRUE(CancelaAtualizacaoContato(dm(), Membro, Tela).ok());
    EXPECT_FALSE(ultimoEvento(QStringLiteral("CANCELAMENTO DE ATUALIZAÇÃO")).isEmpty());
}

TEST(ExtensaoSegura, SoLetrasEDigitosDoUltimoPonto)
{
    const std::pair<const char *, const char *> casos[] = {
        {"/home/ana/foto.JPG", ".JPG"}, {"sem_extensao", ""},       {"../../x.exe", ".exe"},
        {"a.tar.gz", ".gz"},            {"c:\\docs\\rg.pdf", ".pdf"}, {"x./../../evil", ""},
        {"nome.p/d\\f", ""},            {"a.ex e", ".exe"},          {"pasta.d/arquivo", ""},
    };
    for (const auto &[nome, ext] : casos)
        EXPECT_EQ(ExtensaoSegura(QString::fromUtf8(nome)), QString::fromUtf8(ext)) << nome;
    EXPECT_TRUE(ExtensaoExecutavel(QStringLiteral(".EXE")));
    EXPECT_TRUE(ExtensaoExecutavel(QStringLiteral("sh")));
    EXPECT_FALSE(ExtensaoExecutavel(QStringLiteral(".pdf")));
}

TEST_F(FichaAssociado, AnexoIdaEVoltaByteAByteDentroDaPasta)
{
    QTemporaryDir origem;
    QTemporaryDir destino;
    DefinePastaAnexos(destino.filePath(QStringLiteral("anexos")));
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i) bytes.append(char(i * 7 % 256));
    const QString caminho = origem.filePath(QStringLiteral("contrato.PDF"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    EXPECT_EQ(IncluiAnexo(dm(), Membro, QString(), caminho, Tela).campos, QStringList{QStringLiteral("Título")});
    const Desfecho incluiu = IncluiAnexo(dm(), Membro, QStringLiteral("contrato assinado"), caminho, Tela);
    ASSERT_TRUE(incluiu.ok()) << incluiu.texto.toStdString();
    const Linhas l = LeAbaFicha(dm(), AbaFicha::Anexo, Membro);
    ASSERT_EQ(l.tamanho(), 2);
    const qint64 codigo = conta(QStringLiteral("select max(pan_codigo) from pessoaanexo"));
    EXPECT_EQ(campo(QStringLiteral("select pan_titulo from pessoaanexo where pan_codigo = ?"), {codigo}).toString(),
              QStringLiteral("CONTRATO ASSINADO"));
    QString erro;
    const QString salvo = SalvaAnexoTemporario(dm(), codigo, &erro);
    ASSERT_FALSE(salvo.isEmpty()) << erro.toStdString();
    EXPECT_EQ(QFileInfo(salvo).fileName(), QString::number(codigo) + QStringLiteral(".PDF"));
    QFile f(salvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);

    // a stored extension that tries to climb out stays inside, cleaned
    executa("insert into pessoaanexo (pes_codigo, pan_codigo, pan_titulo, pan_documento, pan_ext) "
            "values (500, 77, 'X', 'MZ', '../../x.exe')");
    const QString perigoso = SalvaAnexoTemporario(dm(), 77, &erro);
    ASSERT_FALSE(perigoso.isEmpty()) << erro.toStdString();
    EXPECT_EQ(QFileInfo(perigoso).absolutePath(), QDir(PastaAnexos()).absolutePath());
    EXPECT_EQ(QFileInfo(perigoso).fileName(), QStringLiteral("77.exe"));
    EXPECT_FALSE(QFile::exists(destino.filePath(QStringLiteral("x.exe"))));
    EXPECT_EQ(QFileInfo(PastaAnexos()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    ASSERT_TRUE(ExcluiAnexo(dm(), codigo, Tela).ok());
    EXPECT_EQ(LeAbaFicha(dm(), AbaFicha::Anexo, Membro).tamanho(), 2);  // the fixture's and the one climbing out
    EXPECT_EQ(ultimoEvento(QStringLiteral("EXCLUSÃO DE ANEXO")), QStringLiteral("CONTRATO ASSINADO"));
    DefinePastaAnexos({});
}

TEST_F(FichaAssociado, ZerarSenhaDoAppConfereAResposta)
{
    ServidorHttp servidor;
    Instalacao::defineValor(QStringLiteral("servicos/appcliente"), servidor.base());
    servidor.defineResposta(500, "erro");
    const Desfecho falhou = ZeraSenhaApp(QStringLiteral("123.456.789-09"));
    EXPECT_TRUE(falhou.falhou());
    ASSERT_EQ(servidor.pedidos().size(), 1);
    EXPECT_EQ(servidor.pedidos().last().metodo, QByteArray("POST"));
    EXPECT_EQ(servidor.pedidos().last().alvo,
              QByteArray("/ws/appcliente/6215H8/resetpassword.php?PES_CPF=123.456.789-09"));
    servidor.defineResposta(200, "ok");
    EXPECT_EQ(ZeraSenhaApp(QStringLiteral("123.456.789-09")).texto, QStringLiteral("Senha zerada com sucesso."));
    Instalacao::removeValor(QStringLiteral("servicos/appcliente"));
    EXPECT_TRUE(ZeraSenhaApp(QStringLiteral("123.456.789-09")).recusou());
}

class PreContratos : public FichaAssociado {
protected:
    int preContratos() { return conta(QStringLiteral("select count(*) from precontrato")); }
};

TEST_F(PreContratos, ImportaDoServidorSemDuplicarNemAceitarRespostaRuim)
{
    ServidorHttp servidor;
    Instalacao::defineValor(QStringLiteral("servicos/appvenda"), servidor.base());
    const QUrl url = EnderecoContratosVenda(QStringLiteral("0042"));
    EXPECT_EQ(url.path(), QStringLiteral("/ws/appvenda/0042/getanexo.php"));
    servidor.defineResposta(
        200, R"([{"PES_CODIGO":"V1","pes_nome":"MARIA O'HARA","pes_tipo":"0","PES_DTCADASTRO":"05/03/2026",)"
             R"("pes_dtnascimento":"1980-01-02","pes_vendedor":12,"pes_vendedornome":"PEDRO",)"
             R"("pes_observacao":"'); drop table pessoa; --"},)"
             R"({"pes_codigo":"V2","pes_nome":"ANA","pla_codigo":""}])");
    DownloadContratos d = BaixaContratos(url);
    ASSERT_TRUE(d.erro.isEmpty()) << d.erro.toStdString();
    ASSERT_EQ(d.contratos.size(), 2);
    const Desfecho primeira = ImportaPreContratos(dm(), d.contratos, Tela);
    ASSERT_TRUE(primeira.ok()) << primeira.texto.toStdString();
    EXPECT_EQ(preContratos(), 2);
    EXPECT_EQ(campo(QStringLiteral("select pes_nome from precontrato where pes_codigo = 'V1'")).toString(),
              QStringLiteral("MARIA O'HARA"));
    EXPECT_EQ(campo(QStringLiteral("select pes_observacao from precontrato where pes_codigo = 'V1'")).toString(),
              QStringLiteral("'); drop table pessoa; --"));
    EXPECT_EQ(campo(QStringLiteral("select pes_dtcadastro from precontrato where pes_codigo = 'V1'")).toDate(),
              QDate(2026, 3, 5));
    // a date in another format is no date
    EXPECT_TRUE(campo(QStringLiteral("select pes_dtnascimento from precontrato where pes_codigo = 'V1'")).isNull());
    EXPECT_EQ(conta(QStringLiteral("select col_vendedor from precontrato where pes_codigo = 'V1'")), 12);
    EXPECT_EQ(campo(QStringLiteral("select pes_micrologdownload from precontrato where pes_codigo = 'V1'")).toString(),
              QStringLiteral("3 - CAIXA"));

    // the same download again adds nothing
    d = BaixaContratos(url);
    const Desfecho segunda = ImportaPreContratos(dm(), d.contratos, Tela);
    ASSERT_TRUE(segunda.ok());
    EXPECT_TRUE(segunda.texto.contains(QStringLiteral("2 já importado(s) antes."))) << segunda.texto.toStdString();
    EXPECT_EQ(preContratos(), 2);

    struct Caso {
        int status;
        const char *corpo;
        bool erro;
        int contratos;
    };
    const Caso casos[] = {
        {200, "", false, 0},
        {200, "[{\"pes_codigo\":\"V3\"", true, 0},
        {200, "{\"pes_codigo\":\"V3\"}", true, 0},
        {200, "[{\"pes_codigo\":\"V3\"}, 7]", true, 0},
        {200, "[{\"pes_nome\":\"SEM CODIGO\"}]", true, 0},
        {500, "[{\"pes_codigo\":\"V3\"}]", true, 0},
    };
    for (const Caso &c : casos) {
        servidor.defineResposta(c.status, c.corpo);
        const DownloadContratos r = BaixaContratos(url);
        EXPECT_EQ(!r.erro.isEmpty(), c.erro) << c.corpo;
        EXPECT_EQ(r.contratos.size(), c.contratos) << c.corpo;
    }
    // a bad number in one contract imports none of them
    servidor.defineResposta(200, R"([{"pes_codigo":"V4"},{"pes_codigo":"V5","pla_codigo":"X1"}])");
    d = BaixaContratos(url);
    ASSERT_TRUE(d.erro.isEmpty());
    errosEsperados = true;
    EXPECT_FALSE(ImportaPreContratos(dm(), d.contratos, Tela).ok());
    EXPECT_EQ(preContratos(), 2);
    Instalacao::removeValor(QStringLiteral("servicos/appvenda"));
}

// The member record on the fixture: every list read once, when its tab is
// first shown, with the rows and colours the office reads them by.
class TelaFicha : public FichaAssociado {
protected:
    void SetUp() override
    {
        FichaAssociado::SetUp();
        sessao().InfoEmp.Emp_geradorAssoc = QStringLiteral("GEN_ASSOCIADO");
        sessao().InfoCfg.Cfg_ModAppCliente = 1;
        respostaPergunta = BotaoSim;
        f = std::make_unique<TFrmCadAssociado>(nullptr);
        f->DefineModo(ModoCadastro::Alteracao, Membro);
        f->show();
    }
    void TearDown() override
    {
        f.reset();
        FichaAssociado::TearDown();
    }
    void aba(QWidget *dentro) { f->pgComplementos->setCurrentWidget(dentro); }
    QString celula(TZNStg *g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
    std::unique_ptr<TFrmCadAssociado> f;
};

TEST_F(TelaFicha, AbasCarregamNaPrimeiraVisitaComStatusECores)
{
    EXPECT_FALSE(f->abaCarregada(AbaFicha::Mensalidade));
    aba(f->dbgMensalidade->parentWidget());
    ASSERT_EQ(f->dbgMensalidade->rowCount(), 6);
    QString status;
    for (int r = 0; r < 6; ++r) status += celula(f->dbgMensalidade, r, 3);
    EXPECT_EQ(status, QStringLiteral("PPAANN"));
    EXPECT_EQ(f->dbgMensalidade->currentRow(), 4);  // the first pending one
    EXPECT_EQ(f->dbgMensalidade->item(0, 0)->foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(f->dbgMensalidade->item(2, 0)->foreground().color(), QColor(Qt::blue));
    // due in February, shown in December: overdue
    EXPECT_EQ(f->dbgMensalidade->item(4, 0)->foreground().color(), QColor(232, 0, 0));
    EXPECT_EQ(celula(f->dbgMensalidade, 4, 2), QStringLiteral("89,90"));

    aba(f->dbgRemocao->parentWidget());
    ASSERT_EQ(f->dbgRemocao->rowCount(), 1);
    EXPECT_EQ(celula(f->dbgRemocao, 0, 6), QStringLiteral("JOSE"));
    aba(f->dbgEquipamento->parentWidget());
    EXPECT_EQ(f->dbgEquipamento->rowCount(), 1);
    aba(f->PageControl1);
    EXPECT_EQ(f->dbgHistorico->rowCount(), 1);
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(f->dbgEvento->rowCount(), 1);
    f->PageControl1->setCurrentIndex(3);
    EXPECT_EQ(celula(f->dbHistCobranca, 0, 3), QStringLiteral("08:00"));
    aba(f->PageControl2);
    f->PageControl2->setCurrentIndex(1);
    EXPECT_EQ(celula(f->dbgRequisicoes, 0, 3), QStringLiteral("DR HOUSE"));
    f->PageControl2->setCurrentIndex(0);
    EXPECT_EQ(f->dbgConsulta->rowCount(), 1);  // only the finished booking
    aba(f->dbgAnexo->parentWidget());
    EXPECT_EQ(celula(f->dbgAnexo, 0, 2), QStringLiteral("RG"));
    aba(f->PageControl3);
    f->edCpf->setText(QStringLiteral("12345678909"));
    f->PageControl3->setCurrentIndex(1);
    EXPECT_EQ(celula(f->rzNotificacaoApp, 0, 2), QStringLiteral("AVISO"));

    // a list already read is not read again by a new visit
    executa("insert into pessoahistorico (phi_codigo, pes_codigo, phi_titulo) values (900, 500, 'NOVA')");
    aba(f->dbgAnexo->parentWidget());
    aba(f->PageControl1);
    f->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(f->dbgHistorico->rowCount(), 1);
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(TelaFicha, ExcluirMensalidadePelaTelaRecarregaNaUltima)
{
    aba(f->dbgMensalidade->parentWidget());
    f->dbgMensalidade->setCurrentCell(0, 0);
    f->SbExcluirMenClick();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("Essa parcela já foi recebida, sendo assim nâo é possível mais excluí-la."));
    f->dbgMensalidade->setCurrentCell(5, 0);
    f->SbExcluirMenClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Mensalidade excluída com sucesso."));
    EXPECT_EQ(f->dbgMensalidade->rowCount(), 5);
    EXPECT_EQ(f->dbgMensalidade->currentRow(), 4);
    EXPECT_EQ(titulos(1, 2), 0);
    EXPECT_TRUE(f->SbExcluirMen->isEnabled());
}

TEST_F(TelaFicha, AnexoAbertoDaPastaDoUsuarioEExecutavelPerguntaAntes)
{
    QTemporaryDir pasta;
    DefinePastaAnexos(pasta.filePath(QStringLiteral("anexos")));
    QList<QUrl> abertos;
    DefineAbridorUrl([&](const QUrl &u) {
        abertos << u;
        return true;
    });
    executa("insert into pessoaanexo (pes_codigo, pan_codigo, pan_titulo, pan_documento, pan_data, pan_ext) "
            "values (500, 90, 'PROGRAMA', 'MZ', '2020-01-01', '.exe')");
    aba(f->dbgAnexo->parentWidget());
    ASSERT_EQ(f->dbgAnexo->rowCount(), 2);
    f->dbgAnexo->setCurrentCell(0, 0);  // the newest: the fixture's RG
    f->dbgAnexoDblClick();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos.first().toLocalFile().startsWith(PastaAnexos()));
    respostaPergunta = BotaoNao;
    f->dbgAnexo->setCurrentCell(1, 0);
    f->dbgAnexoDblClick();
    EXPECT_EQ(abertos.size(), 1);  // refused at the warning
    EXPECT_TRUE(QFile::exists(QDir(PastaAnexos()).filePath(QStringLiteral("90.exe"))));
    DefineAbridorUrl({});
    DefinePastaAnexos({});
}

TEST_F(TelaFicha, TelasRegistradasPorNome)
{
    RegistraTelasAssociado();
    for (const char *t : {"TFrmPessoaAnexo", "TFrmAtualizacaoCadastro", "TFrmDownloadContrato", "TFrmTetherCelular"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(t))) << t;
    TFrmPessoaAnexo anexos(nullptr, QStringLiteral("JOSE DA SILVA"), Membro);
    EXPECT_EQ(anexos.anexos().tamanho(), 1);
    anexos.btIncluirAnexoClick();  // nothing typed
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("[Título]")));
}

TEST_F(PreContratos, TelaDeDownloadImportaEVoltaAoInicio)
{
    ServidorHttp servidor;
    Instalacao::defineValor(QStringLiteral("servicos/appvenda"), servidor.base());
    sessao().InfoCfg.Cfg_CodCLiente = QStringLiteral("77");
    respostaPergunta = BotaoSim;
    TFrmDownloadContrato t(nullptr);
    servidor.defineResposta(500, "falhou");
    t.btConectarClick();
    EXPECT_TRUE(t.btConectar->isEnabled());
    EXPECT_FALSE(t.btGravar->isEnabled());
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("HTTP 500")));
    servidor.defineResposta(200, R"([{"pes_codigo":"A1","pes_nome":"ANA","pes_vendedornome":"PEDRO"}])");
    t.btConectarClick();
    EXPECT_EQ(servidor.pedidos().last().alvo, QByteArray("/ws/appvenda/77/getanexo.php"));
    ASSERT_EQ(t.dbgContratos->rowCount(), 1);
    EXPECT_TRUE(t.btGravar->isEnabled());
    EXPECT_FALSE(t.btConectar->isEnabled());
    t.btGravarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Pré-Contratos importados com sucesso."));
    EXPECT_EQ(preContratos(), 1);
    EXPECT_TRUE(t.btConectar->isEnabled());
    EXPECT_FALSE(t.btGravar->isEnabled());
    Instalacao::removeValor(QStringLiteral("servicos/appvenda"));
}

TEST(CapturaCelular, CodigoSemNoveEPrimeiroPedidoNoQuartoTique)
{
    for (int i = 0; i < 200; ++i) {
        const QString c = CodigoCaptura();
        ASSERT_EQ(c.size(), 6);
        for (QChar d : c) ASSERT_TRUE(d >= u'0' && d <= u'8') << c.toStdString();
    }
    const QByteArray png = pngDeTeste(4, 4);
    EXPECT_EQ(ImagemDaCaptura(R"({"sic_imgbase64":")" + png.toBase64() + R"("})"), png);
    EXPECT_TRUE(ImagemDaCaptura(R"({"outra":"x"})").isEmpty());
    EXPECT_TRUE(ImagemDaCaptura("nao e json").isEmpty());

    ServidorHttp servidor;
    QTemporaryDir pasta;
    Instalacao::defineArquivo(pasta.filePath(QStringLiteral("instalacao.ini")));
    Instalacao::defineValor(QStringLiteral("servicos/captura"), servidor.base());
    DefineArquivoCaptura(pasta.filePath(QStringLiteral("foto.jpg")));
    servidor.defineResposta(200, R"({"SIC_IMGBASE64":")" + png.toBase64() + R"("})");
    TFrmTetherCelular t(nullptr);
    t.Timer1->stop();
    for (int i = 0; i < 3; ++i) t.Timer1Timer();
    EXPECT_TRUE(servidor.pedidos().isEmpty());
    t.Timer1Timer();
    ASSERT_EQ(servidor.pedidos().size(), 1);
    EXPECT_EQ(servidor.pedidos().first().alvo,
              QByteArray("/ws/dornixMobile/getimgdornixcapture.php?SIC_CODIGO=") + t.codigo().toLatin1());
    EXPECT_EQ(t.imagem(), png);
    EXPECT_FALSE(t.Timer1->isActive());
    t.btGerarClick();
    QFile f(ArquivoCaptura());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), png);
    DefineArquivoCaptura({});
    Instalacao::defineArquivo({});
}

TEST_F(TelaFicha, ConsultaCpfDesligadaSemEnderecoELigadaContraOServico)
{
    EXPECT_FALSE(ConsultaCpfLigada());
    EXPECT_FALSE(f->btVerificaCpf->isEnabled());

    ServidorHttp servidor;
    Instalacao::defineValor(QStringLiteral("servicos/consultacpf"), servidor.base());
    EXPECT_TRUE(ConsultaCpfLigada());
    const QByteArray png = pngDeTeste(40, 12);
    servidor.defineResposta(200, png);
    QLineEdit nome;
    TFrmConsultaCPF c(nullptr, &nome, QStringLiteral("01/02/1980"), QStringLiteral("123.456.789-09"));
    QEventLoop espera;
    QTimer::singleShot(300, &espera, &QEventLoop::quit);
    espera.exec();  // the captcha is fetched once the dialog is up
    ASSERT_EQ(servidor.pedidos().size(), 1);
    EXPECT_EQ(servidor.pedidos().first().alvo, QByteArray("/captcha"));
    EXPECT_FALSE(c.Image1->pixmap().isNull());
    servidor.defineResposta(200, R"({"nome":"jose da silva"})");
    c.btConsultarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("É necessário digitar o captcha."));
    c.EditCaptcha->setText(QStringLiteral("AB12"));
    c.btConsultarClick();
    EXPECT_EQ(nome.text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(servidor.pedidos().last().alvo, QByteArray("/consulta"));
    EXPECT_TRUE(servidor.pedidos().last().corpo.contains("\"captcha\":\"AB12\""));
    servidor.defineResposta(200, R"({"erro":"Captcha incorreto"})");
    nome.clear();
    c.btConsultarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Captcha incorreto"));
    EXPECT_TRUE(nome.text().isEmpty());
    Instalacao::removeValor(QStringLiteral("servicos/consultacpf"));
}

TEST_F(TelaFicha, ImpressoesPedidasATelaDeImpressaoPeloNome)
{
    QList<QVariantMap> pedidos;
    RegistraAcao(QStringLiteral("TFrmImpAssociado"),
                 [&](QWidget *, const QVariant &a) { pedidos << a.toMap(); });
    f->DefineModo(ModoCadastro::Alteracao, Membro);  // the actions follow what is registered
    aba(f->dbgMensalidade->parentWidget());
    f->dbgMensalidade->setCurrentCell(4, 0);
    f->ReImprimirrecibo1Click();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Não é possível imprimir recibo de um título pendente."));
    f->dbgMensalidade->setCurrentCell(0, 0);
    f->ReImprimirrecibo1Click();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos.last().value(QStringLiteral("documento")).toInt(), 8);
    EXPECT_EQ(pedidos.last().value(QStringLiteral("chave")).toLongLong(),
              campo(QStringLiteral("select bxa_codigo from baixa where rpg_codigo = 2 and rpg_parcela = 1")).toLongLong());
    aba(f->dbgRemocao->parentWidget());
    f->dbgRemocao->setCurrentCell(0, 0);
    f->btImpRemClick();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos.last().value(QStringLiteral("documento")).toInt(), 4);
    EXPECT_EQ(pedidos.last().value(QStringLiteral("chave")).toLongLong(), 9);
    aba(f->dbgDependente->parentWidget());
    f->dbgDependente->setCurrentCell(0, 1);
    f->CartaDependente(10);
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(pedidos.last().value(QStringLiteral("dep_codigo")).toInt(), 1);
    RemoveAcao(QStringLiteral("TFrmImpAssociado"));
}

TEST_F(FichaAssociado, NotificacaoGravadaEEnviadaSoMarcadaQuandoAceita)
{
    ServidorHttp servidor;
    Instalacao::defineValor(QStringLiteral("servicos/appcliente"), servidor.base());
    Instalacao::defineValor(QStringLiteral("servicos/appclientechave"), QStringLiteral("abc"));
    sessao().InfoCfg.Cfg_CodCLiente = QStringLiteral("0042");
    NotificacaoApp n;
    n.cpf = QStringLiteral("123.456.789-09");
    n.data = QDate(2026, 12, 1);
    n.hora = QStringLiteral("10:30");
    n.titulo = QStringLiteral("Boleto \"novo\"");
    n.descricao = QStringLiteral("Seu boleto & carnê");
    servidor.defineResposta(200, "");
    qint64 codigo = 0;
    const Desfecho d = IncluiNotificacaoApp(dm(), n, &codigo);
    EXPECT_EQ(d.texto, QStringLiteral("Notificação incluida com sucesso.")) << logErro().toStdString();
    ASSERT_EQ(servidor.pedidos().size(), 1);
    const auto &p = servidor.pedidos().last();
    EXPECT_EQ(p.alvo, QByteArray("/ws/appcliente/0042/setnotificaapp.php"));
    const auto campos = velkor::teste::parametros("?" + p.corpo);
    ASSERT_EQ(campos.size(), 2);
    EXPECT_EQ(campos[0].second, GeraMd5(QStringLiteral("abc") + formataData(QDate::currentDate())));
    EXPECT_TRUE(campos[1].second.contains(QStringLiteral("\"not_descricao\":\"Seu boleto & carnê\""))) << campos[1].second.toStdString();
    EXPECT_TRUE(campos[1].second.contains(QStringLiteral("\"not_excluida\":\"0\"")));
    EXPECT_FALSE(campo(QStringLiteral("select pap_dthrenvioweb from pessoappnotificacao where pap_codigo = ?"), {codigo})
                     .isNull());

    // refused by the service: stored, not marked, and said so
    servidor.defineResposta(200, "chave invalida");
    const Desfecho recusada = IncluiNotificacaoApp(dm(), n, &codigo);
    EXPECT_TRUE(recusada.ok());
    EXPECT_TRUE(recusada.texto.contains(QStringLiteral("chave invalida")));
    EXPECT_TRUE(campo(QStringLiteral("select pap_dthrenvioweb from pessoappnotificacao where pap_codigo = ?"), {codigo})
                    .isNull());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoappnotificacao where pes_cpf = '123.456.789-09'")), 3);
    Instalacao::removeValor(QStringLiteral("servicos/appcliente"));
    Instalacao::removeValor(QStringLiteral("servicos/appclientechave"));
}

TEST_F(TelaFicha, InclusaoListasVaziasENotificacaoRecusada)
{
    TFrmCadAssociado novo(nullptr);
    novo.DefineModo(ModoCadastro::Inclusao, 0);
    novo.show();
    novo.pgComplementos->setCurrentWidget(novo.dbgMensalidade->parentWidget());
    EXPECT_TRUE(novo.abaCarregada(AbaFicha::Mensalidade));
    EXPECT_EQ(novo.dbgMensalidade->rowCount(), 0);
    novo.edCpf->setText(QStringLiteral("12345678909"));
    novo.edNome->setText(QStringLiteral("ANA"));
    novo.btIncluinotClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Para enviar notificação a pessoa tem que obrigatóriamente ser um "
                                                     "associado já cadastrado, e possuir cpf."));
    novo.SpeedButton1Click();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Só é possível lançar históricos após o cadastro ter sido feito."));
}

TEST_F(FichaAssociado, DialogoDeAtualizacaoCadastral)
{
    executa("insert into bairro (bai_codigo, bai_descricao) values (3, 'CENTRO')");
    executa("update pessoa set pes_cep = '87.020-000', pes_endereco = 'RUA A', pes_numero = '5', bai_codigo = 3, "
            "pes_fone = '(44) 3333-4444' where pes_codigo = 500");
    respostaPergunta = BotaoSim;
    {
        TFrmAtualizacaoCadastro a(nullptr, QStringLiteral("JOSE DA SILVA"), Membro);
        EXPECT_EQ(a.edEndereco->text(), QStringLiteral("RUA A"));
        EXPECT_EQ(a.edBairro->codigo(), 3);
        a.btCancelarClick();
        EXPECT_FALSE(ultimoEvento(QStringLiteral("CANCELAMENTO DE ATUALIZAÇÃO")).isEmpty());
        EXPECT_TRUE(campo(QStringLiteral("select pes_dtultatcad from pessoa where pes_codigo = 500")).isNull());
    }
    TFrmAtualizacaoCadastro a(nullptr, QStringLiteral("JOSE DA SILVA"), Membro);
    a.edNumero->setText(QStringLiteral("77"));
    a.btGravarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Cadastro atualizado com sucesso."));
    EXPECT_EQ(campo(QStringLiteral("select pes_numero from pessoa where pes_codigo = 500")).toString(),
              QStringLiteral("77"));
    EXPECT_TRUE(ultimoEvento(QStringLiteral("ATUALIZAÇÃO CADASTRAL")).contains(QStringLiteral("BAIRRO : CENTRO")));
}

}  // namespace
